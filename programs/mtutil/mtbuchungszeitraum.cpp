#include "programs/mtutil/mtbuchungszeitraum.h"

#include "platform/core/localpath.h"
#include "platform/core/runden.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltk.h"
#include "programs/mtutil/mtaussentabellen.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using vz::db::Query;
using vz::db::RowValues;
using vz::db::Transaction;
using vz::mt::Kontext;
namespace in = vz::mt::intern;

namespace {

const QString kCr = QStringLiteral("\r");

bool melden(Kontext &k, const vz::db::Status &s)
{
    if (!s)
        k.datenfehler(s.error());
    return s.ok();
}

bool infoSetzen(Kontext &k, const QString &feld, const QDate &wert)
{
    auto r = k.sitzung().execute(Query(QStringLiteral("UPDATE {info} SET \"%1\" = ?").arg(feld), {wert}));
    if (!r)
        k.datenfehler(r.error());
    return r.ok();
}

// The stored row of `info` (read anew: another dialog may have moved a date
// since the context read it); empty after a reported failure or without one.
RowValues infoLesen(Kontext &k)
{
    auto r = k.sitzung().query(Query(QStringLiteral("SELECT * FROM {info}")));
    if (!r) {
        k.datenfehler(r.error());
        return {};
    }
    RowValues out;
    if (!r->rows.isEmpty())
        for (int c = 0; c < r->fields.size(); ++c)
            out.insert(r->fields[c].name, r->rows.front().value(c));
    return out;
}

// The transfer rows of a period: person, account, day and the day's sum.
struct Uebertragung {
    QString pers_nr, zkto_nr;
    QDate tag;
    double summe = 0;
};

std::optional<QList<Uebertragung>> uebertragungLesen(Kontext &k, const QDate &von, const QDate &bis)
{
    auto r = k.sitzung().query(Query(
        QStringLiteral("SELECT \"pers_nr\", \"zkto_nr\", \"datum\", sum(\"wert\") FROM {zeitwert} WHERE rtrim(\"zkto_nr\") "
                       "IN ('0210', '0201') AND \"datum\" >= ? AND \"datum\" <= ? GROUP BY \"pers_nr\", \"zkto_nr\", "
                       "\"datum\" ORDER BY \"pers_nr\", \"datum\", \"zkto_nr\""),
        {von, bis}));
    if (!r) {
        k.datenfehler(r.error());
        return std::nullopt;
    }
    QList<Uebertragung> out;
    for (const auto &z : r->rows)
        out.append({z.value(0).toString(), z.value(1).toString(), z.value(2).toDate(), z.value(3).toDouble()});
    return out;
}

QString uebertragungsSchluessel(const QString &satzart, const QString &pers, const QString &konto, const QDate &tag)
{
    return satzart.trimmed() + u'|' + vz::db::trimRight(pers) + u'|' + vz::db::trimRight(konto) + u'|'
           + vz::db::xDtos(tag);
}

// Appends the rows to the open transfer table; -1 after a reported failure.
int uebertragen(Kontext &k, vz::db::XbaseTable &tabelle, const QList<Uebertragung> &werte)
{
    auto alle = tabelle.readAll();
    if (!alle) {
        k.fehler(alle.error().text);
        return -1;
    }
    const int satzart = tabelle.fieldIndex(QStringLiteral("satzart")), pers = tabelle.fieldIndex(QStringLiteral("pers_nr")),
              konto = tabelle.fieldIndex(QStringLiteral("zkto_nr")), von = tabelle.fieldIndex(QStringLiteral("vondatum"));
    if (satzart < 0 || pers < 0 || konto < 0 || von < 0) {
        k.fehler(QStringLiteral("Der Übergabetabelle %1 fehlen Felder (satzart, pers_nr, zkto_nr, vondatum).")
                     .arg(QDir::toNativeSeparators(tabelle.path())));
        return -1;
    }
    QSet<QString> vorhanden;
    for (const vz::db::XbaseRecord &z : *alle)
        if (!z.deleted)
            vorhanden.insert(uebertragungsSchluessel(z.values[satzart].toString(), z.values[pers].toString(),
                                                     z.values[konto].toString(), z.values[von].toDate()));
    int neu = 0;
    for (const Uebertragung &w : werte) {
        const int minuten = qRound(w.summe);
        if (minuten == 0)
            continue;
        const QString art = minuten > 0 ? QStringLiteral("120") : QStringLiteral("220");
        const QString schluessel = uebertragungsSchluessel(art, w.pers_nr, w.zkto_nr, w.tag);
        if (vorhanden.contains(schluessel))
            continue;
        auto r = tabelle.append({{QStringLiteral("satzart"), art},
                                 {QStringLiteral("pers_nr"), vz::db::trimRight(w.pers_nr)},
                                 {QStringLiteral("zkto_nr"), vz::db::trimRight(w.zkto_nr)},
                                 {QStringLiteral("vondatum"), w.tag},
                                 {QStringLiteral("anztage"), 0},
                                 {QStringLiteral("vonht"), QStringLiteral("M")},
                                 {QStringLiteral("bisdatum"), w.tag},
                                 {QStringLiteral("bisht"), QStringLiteral("A")},
                                 {QStringLiteral("dauer"), std::abs(minuten)},
                                 {QStringLiteral("exstap"), 0}});
        if (!r) {
            k.fehler(r.error().text);
            return -1;
        }
        vorhanden.insert(schluessel);
        ++neu;
    }
    return neu;
}

} // namespace

QDate mtBuchungszeitraumVorschlag(const QDate &bvondatum)
{
    if (!bvondatum.isValid())
        return {};
    return QDate(bvondatum.year(), bvondatum.month(), 1).addMonths(1);
}

int mtPrimionUebertragen(Kontext &kontext, const QDate &von, const QDate &bis, const QString &ordner)
{
    const auto werte = uebertragungLesen(kontext, von, bis);
    if (!werte)
        return -1;
    auto tabelle = mtAussentabelleOeffnen(QStringLiteral("zezetrans"), true, ordner);
    if (!tabelle) {
        kontext.fehler(tabelle.error().text);
        return -1;
    }
    return uebertragen(kontext, **tabelle, *werte);
}

MtUmstellung mtBuchungszeitraumUmstellen(Kontext &kontext, const QDate &neu, const QDate &heute)
{
    const RowValues info = infoLesen(kontext);
    if (kontext.hatteDatenfehler())
        return MtUmstellung::Fehler;
    const QDate jaab = in::datum(info, "jaabdatum");
    const QDate beginn = jaab.isValid() ? jaab.addDays(1).addMonths(-12) : QDate();
    bool vorjahr = false;
    if (beginn.isValid() && neu < beginn) {
        const QString frage = QStringLiteral("Die eingestelle Buchungsperiode befindet sich in ") + kCr
                              + QStringLiteral("einem bereits abgeschlossenem Buchungsjahr!") + kCr + kCr
                              + QStringLiteral("Wollen Sie die Buchungsperiode dennoch umstellen?") + kCr;
        if (!glFrageJN(frage))
            return MtUmstellung::Abgelehnt;
        glLogbuch(frage + QStringLiteral(" Buchungsperiode auf Vorjahr eingestellt "));
        vorjahr = true;
    } else if (neu.year() * 12 + neu.month() > heute.year() * 12 + heute.month()) {
        const QString frage = QStringLiteral("Die eingestelle Buchungsperiode befindet sich in der") + kCr
                              + QStringLiteral("Zukunft!") + kCr + kCr
                              + QStringLiteral("Wollen Sie die Buchungsperiode dennoch umstellen?");
        if (!glFrageJN(frage))
            return MtUmstellung::Abgelehnt;
        glLogbuch(frage + QStringLiteral(" Buchungsperiode auf Zukunft eingestellt "));
    }

    // the transfer of the closed period to the outside clock system: read and
    // opened before the period moves, so a missing table leaves it where it was
    const QDate von = in::datum(info, "bvondatum");
    const QDate bis = neu.addDays(-1);
    std::unique_ptr<vz::db::XbaseTable> trans;
    std::optional<QList<Uebertragung>> werte;
    const bool primion = vz::installationAus(info.value(QStringLiteral("plz"))) == vz::Installation::Primion;
    if (primion && von.isValid() && bis.isValid()) {
        werte = uebertragungLesen(kontext, von, bis);
        if (!werte)
            return MtUmstellung::Fehler;
        auto t = mtAussentabelleOeffnen(QStringLiteral("zezetrans"), true);
        if (!t) {
            kontext.fehler(t.error().text);
            return MtUmstellung::Fehler;
        }
        trans = std::move(*t);
    } else if (primion) {
        const QString text = QStringLiteral("Datum Buchungsperiode INFO nicht gefüllt - Schnittstelle Primion kann "
                                            "nicht erstellt werden");
        glFehler(text);
        glLogbuch(text);
    }
    if (trans) {
        bhWartenFenster(QStringLiteral("Schnittstelle PRIMION wird gefüllt"));
        const int n = uebertragen(kontext, *trans, *werte);
        bhWartenFenster(QString(), 0);
        trans.reset();
        if (n < 0)
            return MtUmstellung::Fehler;
    }
    if (!infoSetzen(kontext, QStringLiteral("bvondatum"), neu))
        return MtUmstellung::Fehler;
    ProjektUmgebung().set(QStringLiteral("buchungsperiode"), neu);
    if (vorjahr)
        glMeldung(QStringLiteral("Achtung! Der Wechsel der Buchungsperiode ist nicht") + kCr
                  + QStringLiteral("gleichbedeutend mit dem Wechsel des Buchungsjahres!") + kCr + kCr);
    return MtUmstellung::Umgestellt;
}

// ---------------------------------------------------------------- weekly close

QString mtWochenabschlussHinweis()
{
    return QStringLiteral("A - Abfeiern, B = Bezahlt , K = Kombiniert, X =keine Prüfung auf Stunden   - ESC = Weiter");
}

QString mtWochenabschlussFalschesKennzeichen()
{
    return QStringLiteral("Spalte Buchenals darf nur die Kennzeichen B(ezahlt),A(bfeiern),K(ombination) oder X (keine "
                          "Prüfung auf Stunden) beinhalten");
}

namespace {

bool kennzeichenGueltig(QList<MtWochenzeile> &zeilen)
{
    bool gut = true;
    for (MtWochenzeile &z : zeilen) {
        z.buchenAls = z.buchenAls.trimmed().toUpper();
        if (z.buchenAls.size() != 1 || !QStringLiteral("ABKX").contains(z.buchenAls))
            gut = false;
    }
    return gut;
}

// The accounts a flag books the excess to.
QStringList buchungskonten(const QString &kennzeichen)
{
    if (kennzeichen == u"B")
        return {QStringLiteral("ZEMEZUB"), QStringLiteral("ZEMEBEZ")};
    if (kennzeichen == u"A")
        return {QStringLiteral("ZEMEZUS")};
    if (kennzeichen == u"K")
        return {QStringLiteral("ZEMEZUB")};
    return {};
}

// The flags and rebookings in one transaction; false after a reported
// failure, with nothing written.
bool buchen(Kontext &k, const QList<MtWochenzeile> &zeilen, const QDate &bis)
{
    vz::db::Session &s = k.sitzung();
    const bool eigenerCursor = !s.cursor(QStringLiteral("zeitwert"));
    if (eigenerCursor) {
        auto c = s.use(QStringLiteral("zeitwert"), QStringLiteral("zeitwert"),
                       vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
        if (!c) {
            k.datenfehler(c.error());
            return false;
        }
    }
    const auto modus = k.meldemodus();
    k.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut;
    {
        Transaction t(s);
        gut = melden(k, t.status());
        bhWartenFenster(QStringLiteral("Personalstamm Kenzzeichen Updaten"));
        for (const MtWochenzeile &z : zeilen) {
            if (!gut)
                break;
            auto r = s.execute(Query(QStringLiteral("UPDATE {pers} SET \"ogr5\" = ? WHERE rtrim(\"pers_nr\") = ?"),
                                     {z.buchenAls, vz::db::trimRight(z.pers_nr)}));
            if (!r) {
                k.datenfehler(r.error());
                gut = false;
            }
        }
        bhWartenFenster(QStringLiteral("Umbuchungen durchführen"));
        for (const MtWochenzeile &z : zeilen) {
            if (!gut || z.buch_STD == 0)
                continue;
            const int minuten = mtStundenInMinuten(z.buch_STD);
            for (const QString &konto : buchungskonten(z.buchenAls))
                gut = gut
                      && mt_zeitwert_Ins_Upd(k, z.pers_nr, bis, QString(20, u' '), in::code(konto), minuten,
                                             QString(30, u' '), 1)
                      && !k.hatteDatenfehler();
        }
        gut = gut && melden(k, s.tableUpdate({QStringLiteral("zeitwert")})) && melden(k, t.commit());
        if (!gut && t.isOpen())
            t.abandon();
        bhWartenFenster(QString(), 0);
    }
    if (!gut)
        s.abandonChanges({QStringLiteral("zeitwert")});
    if (eigenerCursor)
        s.close(QStringLiteral("zeitwert"));
    k.setMeldemodus(modus);
    k.gesammelteZeigen();
    return gut;
}

// The rows as the working cursor curWoPeAb of the session (the protocol's data).
bool protokollCursor(Kontext &k, const QList<MtWochenzeile> &zeilen)
{
    vz::db::Session &s = k.sitzung();
    if (s.cursor(QStringLiteral("curWoPeAb")))
        s.close(QStringLiteral("curWoPeAb"));
    QString felder = QStringLiteral("BuchenAls C(1), pers_nr C(10), name C(50), buch_STD N(6,2)");
    for (int i = 1; i <= 6; ++i)
        felder += QStringLiteral(", woche%1_STD N(6,2)").arg(i);
    for (int i = 1; i <= 6; ++i)
        felder += QStringLiteral(", saldo%1_STD N(6,2)").arg(i);
    auto c = s.createCursor(QStringLiteral("curWoPeAb"), felder);
    if (!c) {
        k.datenfehler(c.error());
        return false;
    }
    for (const MtWochenzeile &z : zeilen) {
        RowValues r{{QStringLiteral("BuchenAls"), z.buchenAls},
                    {QStringLiteral("pers_nr"), z.pers_nr},
                    {QStringLiteral("name"), z.name},
                    {QStringLiteral("buch_STD"), z.buch_STD}};
        for (int i = 0; i < 6; ++i) {
            r.insert(QStringLiteral("woche%1_STD").arg(i + 1), z.woche[i]);
            r.insert(QStringLiteral("saldo%1_STD").arg(i + 1), z.saldo[i]);
        }
        if (!melden(k, (*c)->append(r)))
            return false;
    }
    return true;
}

void protokoll(Kontext &k, const QList<MtWochenzeile> &zeilen, const QDate &von, const QDate &bis,
               const MtProtokollDruck &druck)
{
    if (!protokollCursor(k, zeilen))
        return;
    const QString name = QStringLiteral("std_wopeab.frx");
    const QString listen = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed());
    const QString layout = listen.isEmpty() ? QString() : vz::findExisting(QDir(listen).filePath(name));
    if (!layout.isEmpty() && QFileInfo(layout).isFile()) {
        if (druck)
            druck(layout, zeilen, von, bis);
        return;
    }
    const QString einstellung = ProjektUmgebung().text(QStringLiteral("exportpfad")).trimmed();
    const QString ordner = einstellung.isEmpty() ? QString() : glLokalerOrdner(einstellung);
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        glFehler(QStringLiteral("Der Exportordner '%1' ist nicht vorhanden.").arg(ordner.isEmpty() ? einstellung : ordner));
        return;
    }
    const auto vorher = vz::db::currentSession();
    vz::db::setCurrentSession(k.sitzung().shared_from_this()); // the spreadsheet writer reads through it
    const bool geschrieben = tkTabelleSchreiben(
        QDir(ordner).filePath(QStringLiteral("WOPEAB-") + vz::db::xDtos(bis) + QStringLiteral(".xlsx")),
        QStringLiteral("curWoPeAb"));
    vz::db::setCurrentSession(vorher);
    if (geschrieben)
        glMeldung(QStringLiteral("Die Liste ") + name.toUpper()
                  + QStringLiteral(" befindet sich nicht in Ihrem Listen-Verzeichnis!") + kCr
                  + QStringLiteral("Eine Logdatei wurde im Exportverzeichnis als Exceldatei abgelegt"));
}

} // namespace

int mtWochenabschluss(Kontext &kontext, const QDate &von, const QDate &bis, QList<MtWochenzeile> &zeilen,
                      const MtKennzeichenWahl &wahl, const MtProtokollDruck &druck)
{
    zeilen.clear();
    auto r = kontext.sitzung().query(Query(
        QStringLiteral("SELECT z.\"pers_nr\", z.\"datum\", z.\"wert\", p.\"name1\", p.\"name2\", p.\"ogr5\" FROM "
                       "{zeitwert} z LEFT JOIN {pers} p ON p.\"pers_nr\" = z.\"pers_nr\" WHERE rtrim(z.\"zkto_nr\") = "
                       "'ANWZE' AND z.\"datum\" >= ? AND z.\"datum\" <= ? ORDER BY z.\"pers_nr\", z.\"datum\""),
        {von, bis}));
    if (!r) {
        kontext.datenfehler(r.error());
        return -1;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Für diesen Zeitraum konnten keine Datensätze gefunden werden."));
        return 0;
    }
    QList<std::array<double, 6>> minuten;
    for (const auto &z : r->rows) {
        const QDate tag = z.value(1).toDate();
        const qint64 woche = von.daysTo(tag) / 7;
        if (woche < 0 || woche > 5) {
            zeilen.clear();
            glMeldung(QStringLiteral("Fehler bei Ermittlung der Bucchungswoche!"));
            return -1;
        }
        const QString pers = z.value(0).toString();
        if (zeilen.isEmpty() || zeilen.back().pers_nr != pers) {
            MtWochenzeile neu;
            neu.pers_nr = pers;
            neu.name = z.value(3).toString().trimmed() + QStringLiteral(", ") + z.value(4).toString().trimmed();
            neu.buchenAls = z.value(5).toString();
            zeilen.append(neu);
            minuten.append(std::array<double, 6>{});
        }
        minuten.back()[size_t(woche)] += z.value(2).toDouble();
    }
    for (qsizetype p = 0; p < zeilen.size(); ++p) {
        MtWochenzeile &z = zeilen[p];
        for (size_t i = 0; i < 6; ++i) {
            z.woche[i] = vz::runden(minuten[p][i] / 60.0, 2);
            z.saldo[i] = z.woche[i] > 45 ? vz::runden(z.woche[i] - 45, 2) : 0;
            z.buch_STD += z.saldo[i];
        }
        z.buch_STD = vz::runden(z.buch_STD, 2);
    }
    if (wahl) {
        for (;;) {
            wahl(zeilen);
            if (kennzeichenGueltig(zeilen))
                break;
            glMeldung(mtWochenabschlussFalschesKennzeichen());
        }
    } else if (!kennzeichenGueltig(zeilen)) {
        glMeldung(mtWochenabschlussFalschesKennzeichen());
        return -1;
    }
    if (!buchen(kontext, zeilen, bis))
        return -1;
    protokoll(kontext, zeilen, von, bis, druck);
    return 1;
}

int mtWochenabschlussWeiter(Kontext &kontext, const QDate &bis, const MtKennzeichenWahl &wahl,
                            const MtProtokollDruck &druck)
{
    const RowValues info = infoLesen(kontext);
    if (kontext.hatteDatenfehler())
        return -1;
    const QDate von = in::datum(info, "wbisdat").addDays(1);
    QList<MtWochenzeile> zeilen;
    const int ergebnis = mtWochenabschluss(kontext, von, bis, zeilen, wahl, druck);
    if (ergebnis < 0) {
        glLogbuch(QStringLiteral("Fehler beim Periodenende Wochen"));
        glMeldung(QStringLiteral("Fehler beim Periodenende Wochen"));
        return ergebnis;
    }
    if (glFrageJN(QStringLiteral("Soll die neue Periode eingetragen werden?"))) {
        auto r = kontext.sitzung().execute(
            Query(QStringLiteral("UPDATE {info} SET \"wvondat\" = ?, \"wbisdat\" = ?"), {von, bis}));
        if (!r) {
            kontext.datenfehler(r.error());
            return -1;
        }
    }
    return ergebnis;
}
