#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace vz::db {
class Session;
}

// The plan overview without widgets: the two years its time line covers, the
// plans of the listed orders, which of them the status boxes show, one row per
// order with a bar per shown plan, the bars' colours and texts, and the
// holidays drawn across every row. Every bar is read-only; the form only hands
// rows and bars to the scheduler control.
namespace vz::plan {

// A colour as red, green, blue.
struct UebersichtFarbe {
    int rot = 0, gruen = 0, blau = 0;
    friend bool operator==(const UebersichtFarbe &, const UebersichtFarbe &) = default;
};

// The business year shown and the time line's range: from 30 December of the
// year before it to 31 December of the year after it. The business year is
// the calendar year of its first day, the day after the same date one year
// before `aktujahr` (the business year's last day); an empty `aktujahr`
// counts as the year of `heute`.
struct UebersichtBereich {
    int jahr = 0;
    QDate von, bis;
};
UebersichtBereich planUebersichtBereich(const QDate &aktujahr, const QDate &heute);

// A plan of a listed order as the overview reads it from `auftplan`.
struct UebersichtPlan {
    QString auft_nr; // trailing blanks removed
    int plan_nr = 0;
    int planstatus = 0;
    QDate vonplandat, bisplandat;
    QString text;
    double plananzstd = 0;
};

// The four boxes of the form: the statuses 1, 7 and 9 shown, the planned
// period or only the end day.
struct UebersichtAuswahl {
    bool geplant = true, zurueckgestellt = true, erledigt = true;
    bool zeitraum = false;
};

// A bar from `startMinute` of day `von` to `endMinute` of day `bis`, its back
// and border colour and its text (the tool tip). Always read-only.
struct UebersichtBalken {
    QDate von, bis;
    int startMinute = 0, endMinute = 1440;
    UebersichtFarbe farbe;
    QString text;
};

// A row of the time line: its heading (the order number, a line feed and the
// first 200 characters of its first shown plan's text made single-line) and
// its plans' bars in end-day order.
struct UebersichtZeile {
    QString auft_nr;
    QString text;
    QList<UebersichtBalken> balken;
};

// Whether a plan of this status is shown: 1, 7 and 9 as their boxes say,
// every other status always.
bool planUebersichtGezeigt(int planstatus, const UebersichtAuswahl &auswahl);

// The bar colour of a status (7 yellow, 9 green, any other blue) and of a
// holiday.
UebersichtFarbe planUebersichtFarbe(int planstatus);
UebersichtFarbe planUebersichtFeiertagsfarbe();

// The bar text of a plan: "dd.mm.yyyy - dd.mm.yyyy / geplant:" with the hours
// in "###.## Std." (hours too wide for the picture are written whole), a
// carriage return and the text made single-line, cut to 400 characters and
// trimmed.
QString planUebersichtBalkentext(const UebersichtPlan &plan);

// The rows of the overview: the plans ordered by order, then end day (plans
// without an end day after those of their order, then by plan number), one
// row per order with at least one shown plan. A shown plan without an end day
// counts for its order's row (and gives its text when it is the order's only
// shown plan) but draws no bar. A plan bar runs from minute 1 to minute 720,
// over the planned period with `zeitraum` (from its end day where it has no
// start day or the start lies after the end), else on the end day only.
QList<UebersichtZeile> planUebersichtZeilen(QList<UebersichtPlan> plaene, const UebersichtAuswahl &auswahl);

// The holiday bars of the business year `jahr` and the year after it, in date
// order, from the calendar's days (date, name) in any order: minute 0 to
// 1,440 of the day, the holiday colour, the name as text.
QList<UebersichtBalken> planUebersichtFeiertage(const QList<std::pair<QDate, QString>> &kalender, int jahr);

// Reads every plan of the orders (as the plan list holds them; each order
// once) from `auftplan` in the session, whatever the list's own filters hide.
vz::db::Result<QList<UebersichtPlan>> planUebersichtLesen(vz::db::Session &sitzung, const QStringList &auftraege);

// Reads the holiday calendar `zkal` (date, name) of the year `jahr` and the
// year after it.
vz::db::Result<QList<std::pair<QDate, QString>>> planUebersichtKalender(vz::db::Session &sitzung, int jahr);

} // namespace vz::plan
