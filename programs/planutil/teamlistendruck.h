#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vz::db {
class Session;
}

// The print of team lists (tables `teli`, `teliposi`): the rows of the print
// cursor `curDrucken` the layout std_teamliste (Orvik_teamliste,
// Quenta_teamliste at their installations) reads, built from the sections'
// entries with the names of their master rows. Rules over values; the
// reading writes nothing but the working cursor.
namespace vz::plan {

// The layout by the installation's postal code (setting `plz`, compared
// without blanks): 142 "Orvik_teamliste", 148 "Quenta_teamliste", every other
// code "std_teamliste".
QString teamlistenLayout(const QString &plz);

// One master row of a section's entries: its key (the line as stored), the
// two parts of its description and three group levels (key and name).
struct TeamlistenEintrag {
    QString key;
    QString bez1;
    QString bez2;
    QString grupNr[3];
    QString gruppe[3];
};

// One section in the order the print visits it, with its list's name and
// its entries already read (in the order they print).
struct TeamlistenAbschnitt {
    QString teliNr;
    QString titel; // teli.bez
    int lfdNr = 0;
    QString bez;   // the section's title
    bool druck = false;
    QList<TeamlistenEintrag> eintraege;
};

// One row of curDrucken.
struct TeamlistenDruckzeile {
    QString teliNr;
    QString titel;
    int lfdNr = 0;
    QString gruppe;
    int pagebreak = 0;
    QString grupNr[3];
    QString grupName[3];
    QString key;
    QString bez1;
    bool operator==(const TeamlistenDruckzeile &o) const;
};

// The rows of the sections in print order: a section with `druck` raises
// the page group (one counter over every list of the run, also for a
// section without entries), one without joins the group before it (0 before
// the first); the description is bez1, a blank and bez2 (each without outer
// blanks) when bez2 is not empty, else bez1. The rows are ordered by list
// number, page group and section number as numbers, then the three group
// keys (trailing blanks not counting); equal rows keep the order of adding.
QList<TeamlistenDruckzeile> teamlistenZeilen(const QList<TeamlistenAbschnitt> &abschnitte);

// The field list of curDrucken (as glFelder gives it).
QString teamlistenDruckfelder();

// Reads the sections of the lists `listen` (list numbers in the order of
// the list of lists; each list's sections by sort number, then section
// number) and their entries' master rows, shows each section's title as the
// transient text while it is read (cleared after each list), and builds
// curDrucken in the session anew, on its first row. Answers the number of
// rows. Lines whose master row does not exist give no row; an empty section
// gives none. Writes no table.
vz::db::Result<int> teamlistenDruckcursor(vz::db::Session &sitzung, const QStringList &listen);

} // namespace vz::plan
