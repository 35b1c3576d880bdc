#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

namespace vz::db {
class Database;
}

// The import of the outside clock AIDA: its file "Personen.csv" in the
// folder of setting `zedatpfad` (found without regard to case) is text in
// Windows-1252, one person and day per line, fields separated by ";" (no
// quoting): 1 the day (dd.mm.yyyy), 2 the badge key (`pers.pzekey`), 3 the
// target H:MM, 4 to 6 carried into the list only, 7 Kommen HH:MM, 8 Gehen
// HH:MM, 9 an absence reason (`zson.ref_ze`). A line whose first five
// characters are "DATUM" in any case is a header.
namespace vz::pt {

// Field n (from 1) of a line; empty when the line has fewer.
QString aussenuhrFeld(const QString &zeile, int n);
bool aussenuhrKopfzeile(const QString &zeile);

struct Aussenuhrzeile {
    QDate datum;
    QString pzekey, sollzeit, gewertet, summe, datum2, kommen, gehen, abwgrund;
    double sollminuten = 0; // the target: hours and minutes around the separator
};
// One line read, or the German reason why it does not read: a date that is
// none, a time outside 00:00 to 23:59, a target that is not hours and
// minutes, a field longer than its column.
std::variant<Aussenuhrzeile, QString> aussenuhrZeileLesen(const QString &zeile);

// Whether the installation takes the outside clock's file (postal code 128
// and the in-program clock, `zess` "99").
bool aussenuhrAktiv();
// The file's path as the folder setting names it (for the button's tool tip),
// and the file found there without regard to case ("" when there is none).
QString aussenuhrPfad();
QString aussenuhrDatei();

struct Aussenuhrergebnis {
    bool gelesen = false;        // the file was opened
    int uebernommen = 0;         // lines imported
    QStringList fehler;          // "Zeile n: reason" of each line not imported
    QStringList unbekannt;       // badge keys without a person
};

// The import, in a session of its own on `db` (the day book's held changes
// are not touched): `info.aidaimport` set to now; from today − 60 days (not
// before 1 January of the year of `info.jaabdatum`) each line is shown as a
// transient note and is one transaction level: the person's Kommen and Gehen times go into the first
// stamp of that key whose terminal is "AIDA" (its status kept), and a stamp
// (`lfd_nr` 1, status 0, terminal "AIDA") is appended only when the person
// has no stamp of that key that day, so a hand entry is never overwritten;
// an absence reason with a special-day kind becomes the day plan's full day
// with its time values and balances (bhaida.h; the day's target from the
// file is written before the credit, so that a day without a plan row is
// credited the target on the first import as on the next). A line that does not read
// or fails is rolled back alone and named with its line number and reason,
// in one message after the import and in the log book; the rest goes on.
// The file missing or unreadable: "Die Buchungsdatei konnte nicht zum Lesen
// geöffnet werden!" and the path, `info.aidaimport` kept. With
// `unbekannteZeigen` the working cursor `zepers` of the keys met (unknown
// ones as "FEHLT") is shown in the read-only list window after an unknown
// key. Running it again with the same file leaves the same rows.
Aussenuhrergebnis aussenuhrImportieren(const std::shared_ptr<vz::db::Database> &db, bool unbekannteZeigen);

} // namespace vz::pt
