#pragma once

#include <QDate>
#include <QString>

namespace vz::ui {

// What the print panels use of a scheduler widget: the period it shows, the
// titles of its print and the print itself. The scheduler widget of the
// overviews implements it; a print sets the period it wants, prints and then
// gives the widget back the period it had, so that the page shows it again.
class Terminplaner {
public:
    virtual ~Terminplaner() = default;
    // The first and the last day shown.
    virtual QDate zeitraumAnfang() const = 0;
    virtual QDate zeitraumEnde() const = 0;
    // Shows the days from `anfang` to `ende`, both included.
    virtual void setZeitraum(const QDate &anfang, const QDate &ende) = 0;
    // The title and the subtitle of the next print.
    virtual void setDrucktitel(const QString &titel, const QString &untertitel) = 0;
    // Prints the period shown; false when nothing was printed.
    virtual bool terminplanDrucken() = 0;
};

} // namespace vz::ui
