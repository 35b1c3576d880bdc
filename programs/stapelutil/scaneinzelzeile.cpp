#include "programs/stapelutil/scaneinzelzeile.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapeldauer.h"

#include <cmath>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

QString einzelzeileMaximumText(double maxStunden)
{
    const qint64 hundertstel = qRound64(maxStunden * 100.0);
    if (hundertstel < 0 || hundertstel > 9999)
        return QStringLiteral("****");
    return QString::number(hundertstel).rightJustified(4, u' ');
}

double einzelzeileMaximum(const QString &text)
{
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok) / 100.0;
    return ok && wert > 0 ? wert : 10.0;
}

Einzelpruefung einzelzeilePruefen(const Einzelzeilenregeln &regeln, const Einzelzeile &z, double maximum)
{
    Einzelpruefung p;
    const auto leer = [](const QString &s) { return s.trimmed().isEmpty(); };
    if (regeln.aok && (leer(z.obje_nr) || leer(z.auft_nr)))
        p.ok = false;
    if (leer(z.aart_nr))
        p.ok = false;
    if (regeln.objektPflicht && leer(z.obje_nr))
        p.ok = false;
    if (!z.dispdat.isValid())
        p.ok = false;
    if (z.dispanzstd == 0)
        p.ok = false;
    if (z.dispanzstd > maximum) {
        p.ok = false;
        p.fehler << kEinzelZeitZuGross.toString();
    }
    if (regeln.stundenMinuten && !stundenMinutenGueltig(z.dispanzstd)) {
        p.ok = false;
        p.fehler << kEinzelUngueltigeUhrzeit.toString();
    }
    return p;
}

double einzelzeileDauer(const QString &von, const QString &bis)
{
    if (uhrzeitLeer(von) || uhrzeitLeer(bis))
        return 0;
    return mtMinutenInStunden(mtDauerInMinuten(von, bis));
}

Status einzelzeileSpeichern(Session &sitzung, const Einzelzeilenregeln &regeln, Einzelmodus modus, const Einzelzeile &z,
                            qint64 markiert)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;

    // batch and persons: the first row for a new line, else the marked one
    if (Status st = modus == Einzelmodus::Neu ? c.first() : c.go(markiert); !st)
        return st;
    if (!c.onRow())
        return vz::db::Error{0, QStringLiteral("Die Zeile des Stapels ist nicht mehr vorhanden."), {}, {}};
    const RowValues quelle = c.row();

    RowValues neu;
    const auto setzen = [&](const char *feld, const QVariant &wert) { neu.insert(QString::fromLatin1(feld), wert); };
    setzen("auft_nr", z.auft_nr.trimmed());
    setzen("auft_text", z.auft_text);
    setzen("aart_nr", z.aart_nr.trimmed());
    setzen("aart_bez", z.aart_bez);
    setzen("dispdat", z.dispdat.isValid() ? QVariant(z.dispdat) : QVariant(QMetaType(QMetaType::QDate)));
    setzen("dispanzstd", z.dispanzstd);
    setzen("dispvonuhr", z.dispvonuhr);
    setzen("dispbisuhr", z.dispbisuhr);
    setzen("obje_nr", z.obje_nr.trimmed());
    setzen("obje_bez", z.obje_bez);
    setzen("auftobje", z.auftobje.trimmed());
    for (const char *feld : {"stapel", "pers_nr", "pers_nr2", "pers_nr3", "pers_nr4", "pers_nr5"})
        setzen(feld, quelle.value(QString::fromLatin1(feld)));

    // the cost centre: the order's where the installation takes it, else the
    // line's own (a new line has none)
    if (regeln.kostAusAuft) {
        auto r = sitzung.query(Query(QStringLiteral("SELECT a.\"kost_nr\", k.\"bez\" FROM {auftkopf} a LEFT JOIN {kost} k "
                                                    "ON k.\"kost_nr\" = a.\"kost_nr\" WHERE a.\"auft_nr\" = ?"),
                                     {z.auft_nr.trimmed()}));
        if (!r)
            return r.error();
        const bool da = !r->rows.isEmpty();
        setzen("kost_nr", da ? r->rows.first().value(0).toString().trimmed() : QString());
        setzen("kost_bez", da ? r->rows.first().value(1).toString().trimmed() : QString());
    } else if (modus == Einzelmodus::Neu) {
        setzen("kost_nr", QString());
        setzen("kost_bez", QString());
    } else {
        setzen("kost_nr", quelle.value(QStringLiteral("kost_nr")));
        setzen("kost_bez", quelle.value(QStringLiteral("kost_bez")));
    }

    for (int n = 1; n <= 4; ++n) {
        const Einzelzeile::Fahrzeug &f = z.fahrzeuge[size_t(n - 1)];
        const bool belegt = !f.fm.trimmed().isEmpty();
        neu.insert(QStringLiteral("fmart%1").arg(n), belegt ? f.fmart.trimmed() : QString());
        neu.insert(QStringLiteral("fm%1").arg(n), f.fm.trimmed());
        neu.insert(QStringLiteral("fmbez%1").arg(n), belegt ? f.fmbez : QString());
        neu.insert(QStringLiteral("fmstd%1").arg(n), belegt ? z.dispanzstd : 0.0);
    }

    if (modus == Einzelmodus::Bearbeiten)
        return c.replace(neu);
    return c.append(neu);
}

} // namespace vz::stap
