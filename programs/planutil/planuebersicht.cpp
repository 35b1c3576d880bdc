/*
 * Turns stored plans and holidays into rows and bars for a time line. The two reading functions
 * query the session and return plain values; the others compute from their arguments alone and
 * touch no database. Plans read for a list of orders go, together with the chosen boxes, into the
 * row builder, which sorts, filters and groups them and takes colour and text from the helpers.
 * Holidays take a separate path from calendar rows to bars spanning whole days.
 */
#include "programs/planutil/planuebersicht.h"

#include "platform/core/xbild.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

#include <QSet>

#include <algorithm>

using vz::db::Query;

namespace vz::plan {

namespace {

// Orders per statement when the plans of many orders are read.
constexpr int kAuftraegeJeAnweisung = 200;

// Asterisks in the result mean that the number does not fit the picture, as with 1234.5 and its
// four digits before the point; it is then formatted without a picture, rounded to two decimals.
QString stunden(double std)
{
    const QString bild = vz::db::xTransform(std, u"###.##");
    if (!bild.contains(QLatin1Char('*')))
        return bild + QStringLiteral(" Std.");
    return vz::xbildRounded(std, 2).value_or(QString()) + QStringLiteral(" Std.");
}

} // namespace

UebersichtBereich planUebersichtBereich(const QDate &aktujahr, const QDate &heute)
{
    UebersichtBereich b;
    // The day is added first so that the step back starts from the first day of the next business
    // year: 30 June 2024 gives 1 July 2024, then 1 July 2023, so 2023. With 31 December 2024 the
    // result is 2024.
    b.jahr = aktujahr.isValid() ? aktujahr.addDays(1).addMonths(-12).year() : heute.year();
    b.von = QDate(b.jahr - 1, 12, 30);
    b.bis = QDate(b.jahr + 1, 12, 31);
    return b;
}

bool planUebersichtGezeigt(int planstatus, const UebersichtAuswahl &auswahl)
{
    switch (planstatus) {
    case 1:
        return auswahl.geplant;
    case 7:
        return auswahl.zurueckgestellt;
    case 9:
        return auswahl.erledigt;
    default:
        return true;
    }
}

// Status 1 has no case of its own and shares the default blue with unknown statuses.
UebersichtFarbe planUebersichtFarbe(int planstatus)
{
    switch (planstatus) {
    case 7:
        return {255, 240, 100};
    case 9:
        return {150, 200, 170};
    default:
        return {0, 128, 192};
    }
}

UebersichtFarbe planUebersichtFeiertagsfarbe()
{
    return {255, 255, 128};
}

QString planUebersichtBalkentext(const UebersichtPlan &plan)
{
    // The text is cut before it is trimmed, so blanks at the cut disappear and the result can be
    // shorter than 400 characters.
    return vz::xbildDate(plan.vonplandat) + QStringLiteral(" - ") + vz::xbildDate(plan.bisplandat)
           + QStringLiteral(" / geplant:") + stunden(plan.plananzstd) + QLatin1Char('\r')
           + glMemofilter(plan.text).left(400).trimmed();
}

QList<UebersichtZeile> planUebersichtZeilen(QList<UebersichtPlan> plaene, const UebersichtAuswahl &auswahl)
{
    // Grouping below relies on the plans of an order standing together. The list is a by-value
    // parameter, so the caller's order is untouched.
    std::stable_sort(plaene.begin(), plaene.end(), [](const UebersichtPlan &a, const UebersichtPlan &b) {
        if (a.auft_nr != b.auft_nr)
            return a.auft_nr < b.auft_nr;
        if (a.bisplandat.isValid() != b.bisplandat.isValid())
            return a.bisplandat.isValid();
        if (a.bisplandat != b.bisplandat)
            return a.bisplandat < b.bisplandat;
        return a.plan_nr < b.plan_nr;
    });
    QList<UebersichtZeile> zeilen;
    QString auftrag;
    // Tells "no row yet" from a row whose order number is empty, which comparing with the
    // initially empty `auftrag` could not.
    bool offen = false;
    for (const UebersichtPlan &p : std::as_const(plaene)) {
        // Tested before a row is opened, so a hidden plan neither creates a row nor supplies its
        // heading.
        if (!planUebersichtGezeigt(p.planstatus, auswahl))
            continue;
        if (!offen || p.auft_nr != auftrag) {
            auftrag = p.auft_nr;
            offen = true;
            zeilen.append({p.auft_nr, p.auft_nr + QLatin1Char('\n') + glMemofilter(p.text).left(200), {}});
        }
        // Skipped only after the row was opened, which keeps an order visible even if none of its
        // plans has an end day.
        if (!p.bisplandat.isValid())
            continue;
        UebersichtBalken b;
        b.bis = p.bisplandat;
        // A plan from 3 to 7 May spans both days with `zeitraum` and only 7 May without it. A
        // start after the end falls back to the end day, so no bar runs backwards.
        b.von = auswahl.zeitraum && p.vonplandat.isValid() && p.vonplandat <= p.bisplandat ? p.vonplandat
                                                                                          : p.bisplandat;
        b.startMinute = 1;
        b.endMinute = 720;
        b.farbe = planUebersichtFarbe(p.planstatus);
        b.text = planUebersichtBalkentext(p);
        // The last row belongs to this plan's order, because the sort keeps orders together.
        zeilen.last().balken.append(b);
    }
    return zeilen;
}

QList<UebersichtBalken> planUebersichtFeiertage(const QList<std::pair<QDate, QString>> &kalender, int jahr)
{
    QList<std::pair<QDate, QString>> tage;
    // Filtered here as well as in planUebersichtKalender, so a calendar from elsewhere may hold
    // empty days or other years.
    for (const auto &t : kalender)
        if (t.first.isValid() && (t.first.year() == jahr || t.first.year() == jahr + 1))
            tage.append(t);
    // Stable, so two holidays on the same day keep the order they came in.
    std::stable_sort(tage.begin(), tage.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<UebersichtBalken> out;
    for (const auto &t : std::as_const(tage))
        out.append({t.first, t.first, 0, 1440, planUebersichtFeiertagsfarbe(), vz::db::trimRight(t.second)});
    return out;
}

vz::db::Result<QList<UebersichtPlan>> planUebersichtLesen(vz::db::Session &sitzung, const QStringList &auftraege)
{
    QStringList liste;
    QSet<QString> gesehen;
    // Duplicates are recognised after trimming. Without this, an order repeated in two batches
    // would have its plans read twice.
    for (const QString &a : auftraege) {
        const QString t = vz::db::trimRight(a);
        if (!t.isEmpty() && !gesehen.contains(t)) {
            gesehen.insert(t);
            liste.append(t);
        }
    }
    QList<UebersichtPlan> out;
    // Batches limit the parameters per statement: 450 orders make statements with 200, 200 and 50.
    // An empty list runs none and gives an empty result.
    for (qsizetype i = 0; i < liste.size(); i += kAuftraegeJeAnweisung) {
        const QStringList teil = liste.mid(i, kAuftraegeJeAnweisung);
        QVariantList werte;
        for (const QString &a : teil)
            werte.append(a);
        // One placeholder per order of this batch, matching `werte`, so the last, shorter batch
        // gets a shorter IN list.
        QStringList fragen(teil.size(), QStringLiteral("?"));
        const auto r = sitzung.query(Query(QStringLiteral("SELECT \"auft_nr\", \"plan_nr\", \"planstatus\", \"vonplandat\", "
                                                          "\"bisplandat\", \"text\", \"plananzstd\" FROM {auftplan} "
                                                          "WHERE \"auft_nr\" IN (%1)")
                                               .arg(fragen.join(QStringLiteral(", "))),
                                           werte));
        if (!r)
            return r.error();
        // Values are taken by position and must follow the column order of the SELECT. The rows
        // come unsorted; planUebersichtZeilen orders them.
        for (const auto &z : r->rows)
            out.append({vz::db::trimRight(z.at(0).toString()), z.at(1).toInt(), z.at(2).toInt(), z.at(3).toDate(),
                        z.at(4).toDate(), z.at(5).toString(), z.at(6).toDouble()});
    }
    return out;
}

vz::db::Result<QList<std::pair<QDate, QString>>> planUebersichtKalender(vz::db::Session &sitzung, int jahr)
{
    // Both bounds are inclusive: 2024 reads from 1 January 2024 to 31 December 2025.
    const auto r = sitzung.query(Query(
        QStringLiteral("SELECT \"datum\", \"bez\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? ORDER BY \"datum\""),
        {QDate(jahr, 1, 1), QDate(jahr + 1, 12, 31)}));
    if (!r)
        return r.error();
    QList<std::pair<QDate, QString>> out;
    for (const auto &z : r->rows)
        out.append({z.at(0).toDate(), vz::db::trimRight(z.at(1).toString())});
    return out;
}

} // namespace vz::plan
