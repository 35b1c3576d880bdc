#pragma once

#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class labfuehrungstext;
class zsontag;

namespace vz::db {
class Session;
}

// The year grid of the planning calendars: the month labels labMonat1 to
// labMonat12 ("Januar" … "Dezember") one below the other, the day labels
// labTag1 to labTag31 side by side, and below and beside them the 372 day
// cells (zsontag, month by month, day 1 to 31). A cell is found by the
// labels' extents (programs/personaltag/kalender.h): a point in the form's
// coordinates stands for the month whose label row and the day whose label
// column hold it, the first half of a day is its left one. A day the month
// does not have is an empty date and its cell stays hidden, without mark or
// plan. The cells report the mouse to the active form's VonBisDatum(x, y,
// vonBis), which asks datumBei.
class jahresraster : public QWidget {
    Q_OBJECT
public:
    explicit jahresraster(QWidget *parent = nullptr);

    QList<labfuehrungstext *> labMonat; // 12
    QList<labfuehrungstext *> labTag;   // 31

    // The cell of day `tag` (1..31) of month `monat` (1..12).
    zsontag *zelle(int monat, int tag) const;

    // The day under `punkt`, given in the coordinates of `bezug` (the form):
    // none outside the label rows and columns; an invalid date for a day the
    // month of `jahr` lacks.
    std::optional<QDate> datumBei(const QPoint &punkt, const QWidget *bezug, int jahr) const;

    // The year's cells and marks as the fixed-cell calendars show them: a
    // cell for every real day, "Sa"/"So" on weekends, only "Fe" on a holiday.
    void jahrZeigen(int jahr, const QList<QDate> &feiertage);
    int jahr() const { return m_jahr; }

private:
    QList<zsontag *> m_zellen;
    int m_jahr = 0;
};

// The year spinner of the planning calendars: each step (arrows, keys, wheel)
// reports its direction once the value changed, and entering it is told to
// the form.
class jahresspinner : public getspnjahr {
public:
    using getspnjahr::getspnjahr;
    std::function<void(int)> geschritten;
    std::function<void()> betreten;

    void stepBy(int schritte) override;

protected:
    void focusInEvent(QFocusEvent *e) override;
};

// The holidays of `jahr` (every day of the calendar `zkal` in it, once, in
// order) as the planning calendars mark them.
vz::db::Result<QList<QDate>> jahresFeiertage(vz::db::Session &sitzung, int jahr);
