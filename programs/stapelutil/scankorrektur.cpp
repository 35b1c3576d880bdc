#include "programs/stapelutil/scankorrektur.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

QString scanFelder()
{
    QString f = QStringLiteral("PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),DATUM D,"
                               "AUFT_NR C (20),AART_NR C (10),KOST_NR C (10),OBJE_NR C (10),AUFTOBJE C (10),STD N (6,2),"
                               "VONUHR C (5),BISUHR C (5),DAUER N (6,2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",FM%1 C (20),FMART%1 C (1),FMSTD%1 N (6,2)").arg(n);
    f += QStringLiteral(",ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),ZKSTD2 B (2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",ZKT%1 C (10),ZKTSTD%1 B (2)").arg(n);
    f += QStringLiteral(",TOUR_NR C (10),STAPEL I");
    return f;
}

QString stapelFelder(Scanvariante variante)
{
    QString f = QStringLiteral("AUFT_NR C (20),AUFT_TEXT C (100),AART_NR C (10),AART_BEZ C (100),DISPDAT D,DISPANZSTD B (2),"
                               "DISPVONUHR C (5),DISPBISUHR C (5),OBJE_NR C (20),OBJE_BEZ C (100),KOST_NR C (20),"
                               "KOST_BEZ C (100),ORTS_NR I,ORTS_BEZ C (100),STRA_NR C (10),STRA_BEZ C (100),AUFTOBJE C (%1),"
                               "PERS_NR C (10),PERS_NR2 C (10),PERS_NR3 C (10),PERS_NR4 C (10),PERS_NR5 C (10),"
                               "VONUHR C (5),BISUHR C (5)")
                    .arg(variante == Scanvariante::Opticon ? 40 : 10);
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",FMART%1 C (1),FM%1 C (20),FMBEZ%1 C (50),FMSTD%1 B (2)").arg(n);
    f += QStringLiteral(",ZK1 C (10),ZKSTD1 B (2),ZK2 C (10),ZKSTD2 B (2)");
    for (int n = 1; n <= 4; ++n)
        f += QStringLiteral(",ZKT%1 C (10),ZKTSTD%1 B (2)").arg(n);
    f += QStringLiteral(",FUMABUCH L,ZKTOBUCH L,STATUS C (1),TOUR_NR C (10),STAPEL I");
    return f;
}

QList<vz::db::WorkingTag> stapelTags(Scanvariante variante)
{
    if (variante == Scanvariante::Opticon)
        return {{QStringLiteral("curStap_1"), QStringLiteral("STR(stapel,6)+DTOS(dispdat)+dispvonuhr")}};
    return {{QStringLiteral("curStap_1"), QStringLiteral("stapel")}};
}

} // namespace

QString scancursorFelder(QLatin1StringView alias, Scanvariante variante)
{
    if (alias == kCurScan)
        return variante == Scanvariante::Opticon ? QString() : scanFelder();
    if (alias == kCurScanStapel)
        return stapelFelder(variante);
    return {};
}

Status scancursorAnlegen(Session &sitzung, Scanvariante variante)
{
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel})
        if (sitzung.cursor(QString(alias)))
            sitzung.close(QString(alias));
    if (variante != Scanvariante::Opticon) {
        auto scan = sitzung.createCursor(QString(kCurScan), scanFelder());
        if (!scan)
            return scan.error();
    }
    auto stapel = sitzung.createCursor(QString(kCurScanStapel), stapelFelder(variante), stapelTags(variante));
    if (!stapel)
        return stapel.error();
    return (*stapel)->setOrder(QStringLiteral("curStap_1"));
}

Status scancursorLeeren(Session &sitzung)
{
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel}) {
        Cursor *c = sitzung.cursor(QString(alias));
        if (!c)
            continue;
        if (Status st = c->setFilter({}); !st)
            return st;
        QList<qint64> saetze;
        Status st = c->first();
        for (; st && !c->eof(); st = c->skip())
            saetze.append(c->recno());
        if (!st)
            return st;
        if (!saetze.isEmpty())
            if (Status weg = c->removeRecords(saetze); !weg)
                return weg;
    }
    return {};
}

quint64 scancursorStand(Session &sitzung)
{
    quint64 stand = 0;
    for (const QLatin1StringView alias : {kCurScan, kCurScanStapel})
        if (const Cursor *c = sitzung.cursor(QString(alias)))
            stand += c->changeSerial();
    return stand;
}

bool istTourzeile(const RowValues &zeile)
{
    return !zeile.value(QStringLiteral("tour_nr")).toString().trimmed().isEmpty();
}

bool istAbfeiernzeile(const RowValues &zeile)
{
    return zeile.value(QStringLiteral("aart_nr")).toString().trimmed() == kAbfeiernTaetigkeit;
}

QString abfeiernKonto(const RowValues &zeile)
{
    return zeile.value(QStringLiteral("auft_nr")).toString().mid(1, 10).trimmed();
}

QString datumFehltFrage()
{
    return QStringLiteral("In diesem Stapel fehlt das Datum. Eingabe: TT.MM.JJJJ");
}

QString jahrFehltFrage()
{
    return QStringLiteral("In einigen Buchungen fehlt das Jahr. Bitte geben Sie das zu buchende Jahr ein:");
}

QString fahrzeugkostenMeldung()
{
    return QStringLiteral("In diesem Stapel sind Tätigkeiten angegeben, die Kosten auf Fahrzeuge buchen.\n"
                          "Bei diesen Buchungen wird immer nur das 1. Fahrzeug gebucht.\n\nBitte prüfen Sie den Stapel!");
}

// ---- filled in below (line rules)

Result<Fahrzeugslot> fahrzeugSlot(Session &, const QString &, const QDate &)
{
    return vz::db::Error{0, QStringLiteral("noch nicht gebaut"), {}, {}};
}

Status scanzeileFuellen(Session &, const Scanregeln &, RowValues &)
{
    return vz::db::Error{0, QStringLiteral("noch nicht gebaut"), {}, {}};
}

Result<Scanfuellung> cursorfuellen(Session &, const Scanregeln &, const Scanfuellangaben &)
{
    return vz::db::Error{0, QStringLiteral("noch nicht gebaut"), {}, {}};
}

Result<Scanfuellung> opticonFuellen(Session &, const Scanregeln &)
{
    return vz::db::Error{0, QStringLiteral("noch nicht gebaut"), {}, {}};
}

} // namespace vz::stap
