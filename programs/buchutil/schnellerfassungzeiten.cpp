/*
 * Carries the quick entry's times from the unit of the input fields into decimal hours, has them
 * calculated, and converts the results back. Beside that it supplies the presets of a date, passes
 * a typed duration on to vehicles and surcharges, and decides on overlaps, full days and date
 * moves. Presets have to be fetched for the entry's date before calculating, since pause rules and
 * holiday grid enter the calculation as plain input.
 */
#include "programs/buchutil/schnellerfassungzeiten.h"

#include "platform/db/cursor.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtzeit.h"

namespace vz::buch {

namespace {

// A setting's number: decimal point or comma; nothing for another text.
std::optional<double> zahl(const QString &text)
{
    bool ok = false;
    const double wert = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

QString datumText(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

double stundenDezimal(double wert, bool stdMin)
{
    return stdMin ? mtStdMinInDez(wert) : wert;
}

double stundenEingabe(double dezimal, bool stdMin)
{
    return stdMin ? mtDezInStdMin(dezimal) : dezimal;
}

Schnellzeitergebnis schnellZeitenrechnen(vz::mt::Kontext &kontext, const Schnellzeiten &s)
{
    Zeiteneingabe e;
    e.von = s.von;
    e.bis = s.bis;
    // Pause and duration can be in different units: with `stdMin` and `pauseDezimal` set, a
    // duration of 7.30 becomes 7.5 while a pause of 0.50 stays as it is.
    e.pause = stundenDezimal(s.pause, s.stdMin && !s.pauseDezimal);
    e.ist = stundenDezimal(s.dauer, s.stdMin);
    e.pauseGetippt = s.pauseGetippt;
    e.zpau1 = s.zpau1;
    e.zpau2 = s.zpau2;
    e.aartZkto = s.aartZkto;
    e.zsonZras = s.zsonZras;
    e.pers_nr = s.pers_nr;
    e.datum = s.datum;
    e.zuschlaege = s.zuschlaege;
    e.eineZeitReicht = true;
    e.aartOhneFrage = true;
    e.zuschlaegeLeeren = s.zuschlaegeLeeren;
    const Zeitenergebnis r = zeitenrechnen(kontext, e);

    Schnellzeitergebnis out;
    out.bisfv = r.bisfv;
    // The condition must match the one used on the way in, or the pause field would change its
    // unit with each calculation.
    out.pause = stundenEingabe(glTimeExact(r.pause), s.stdMin && !s.pauseDezimal);
    out.dauer = stundenEingabe(r.ist, s.stdMin);
    out.zuschlaege = r.zuschlaege;
    return out;
}

Zeitvorgaben zeitvorgaben(vz::mt::Kontext &kontext, const QString &persAlias, const QDate &datum,
                          const Zeitvorgaben &vorher)
{
    // Starting from the previous presets is what keeps the old pause rules when none can be read
    // for the date.
    Zeitvorgaben v = vorher;
    if (vz::db::Cursor *pers = kontext.tabelle(persAlias); pers && pers->onRow())
        mtPersTesten(datum, pers->value(QStringLiteral("eindat")).toDate(), pers->value(QStringLiteral("ausdat")).toDate(),
                     true);
    if (const auto regeln = pausenregeln(kontext, persAlias, datum)) {
        v.zpau1 = regeln->first;
        v.zpau2 = regeln->second;
    }
    // Unlike the pause rules, the grid must not survive a change of date, or an ordinary day would
    // get the surcharges of the holiday before it.
    v.zsonZras.clear();
    const QString sondertag = mtFeiertag(kontext, datum);
    v.feiertag = !sondertag.isEmpty();
    if (v.feiertag)
        if (const auto zson = kontext.stammzeile(QStringLiteral("zson"), QStringLiteral("zson_1"), sondertag, true))
            v.zsonZras = zson->value(QStringLiteral("zras_nr")).toString().trimmed();
    return v;
}

void dauerVerlassen(double dauer, bool stdMin, Fahrzeugslots &fahrzeuge, Zuschlagsslots &zuschlaege,
                    bool fahrzeugeBehalten, bool zuschlagBehalten)
{
    if (!fahrzeugeBehalten)
        for (Fahrzeugslot &f : fahrzeuge)
            if (f.belegt())
                f.std = dauer;
    // Hours already entered in the slot are kept; only a 0 is filled. Vehicles take the duration
    // unconverted, the surcharge in decimal hours: 7.30 in hours and minutes gives 7.30 there and
    // 7.5 here.
    if (!zuschlagBehalten && zuschlaege[0].belegt() && zuschlaege[0].menge == 0)
        zuschlaege[0].menge = stundenDezimal(dauer, stdMin);
}

bool zeitueberschneidung(const QList<Tageszeit> &tag, const QString &von, const QString &bis)
{
    for (const Tageszeit &t : tag) {
        if (!zeitGefuellt(t.von) || !zeitGefuellt(t.bis))
            continue;
        // Start and end are joined from five characters of time and one day flag, so `von` and
        // `bis` must arrive in that same form. Spans that merely touch, one ending at 12:00 and
        // the next starting then, share 0 minutes and do not count.
        if (mtZeitpaarSchnitt(t.von.left(5) + t.vonfv.left(1), t.bis.left(5) + t.bisfv.left(1), von, bis) > 0)
            return true;
    }
    return false;
}

double stundenProTag(const QString &einstellung)
{
    return einstellung.trimmed().isEmpty() ? 16.0 : zahl(einstellung).value_or(16.0);
}

bool tagVoll(const QList<double> &stundenDesTages, const QString &einstellung, bool team)
{
    if (team)
        return false;
    double summe = 0;
    for (double s : stundenDesTages)
        summe += s;
    // Reaching the limit is enough: two bookings of 8 hours fill a day of 16.
    return summe >= stundenProTag(einstellung);
}

int volleTage(const QList<double> &stundenDesTages, const QString &einstellung)
{
    const double grenze = stundenProTag(einstellung);
    double summe = 0;
    int tage = 0;
    // Counting goes on after the limit is reached: rows of 10, 6 and 2 hours against 16 give sums
    // of 10, 16 and 18, hence 2 days. The order of the rows therefore affects the result.
    for (double s : stundenDesTages) {
        summe += s;
        if (summe >= grenze)
            ++tage;
    }
    return tage;
}

std::optional<QString> verschiebungsfrage(bool aenderungsmodus, const QString &tagAlt, const QDate &neu)
{
    const QDate alt = QDate::fromString(tagAlt.trimmed(), QStringLiteral("yyyyMMdd"));
    // An empty or unreadable remembered date also means no question, as there is nothing to move
    // from.
    if (!aenderungsmodus || !alt.isValid() || !neu.isValid() || alt == neu)
        return std::nullopt;
    return QStringLiteral("Wollen Sie die Daten vom ") + datumText(alt) + QStringLiteral(" auf den ") + datumText(neu)
           + QStringLiteral(" verschieben ?");
}

QDate datumNachVerschiebung(const Verschiebung &v, bool ja, bool uebernommen)
{
    return ja && uebernommen ? v.neu : v.alt;
}

} // namespace vz::buch
