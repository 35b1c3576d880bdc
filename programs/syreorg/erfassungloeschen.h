#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::db {
class Session;
}

// Clearing the capture data of mobile devices and document scanners up to a
// day (the form `vedelpack`, mode "SCAN"): the scanner import file, an xBase
// file of the scanner's program, is copied beside itself and emptied; the
// scanner batches' correction copy `mob_korr` and the seven capture tables
// lose their rows up to the limit day.

// The scanner import file as the settings name it: `mobilimportpfad` (with a
// backslash appended when it has none) and `mobilimportstapel`, as text.
QString scanDateiText();

// The capture tables in the order they are cleared, each with the column
// compared with the limit day and the texts shown while it is cleared.
struct Erfassungstabelle {
    QString tabelle;
    QString spalte;
    bool zeitstempel; // a datetime column: compared with the limit day at 00:00:00
    QString wartetext;
    QString fortschritt;
};
const QList<Erfassungstabelle> &erfassungstabellen();

struct Erfassungsloeschung {
    QString scanDatei;  // the scanner import file as shown (scanDateiText())
    QDate grenze;       // the limit day
    QDate heute;        // the day in the copy's name; empty: today
};

struct ErfassungsloeschungErgebnis {
    bool abgebrochen = false; // a question answered with no: nothing touched
    QString kopie;            // the copy of the scanner file, when it was made
    QStringList fortschritt;  // the progress lines, in order
    QStringList behalten;     // files and tables that kept their rows, with the reason
};

// The deletion: when the scanner file exists and holds rows not yet taken
// into a batch (empty `stapel`), asks "Es sind noch Datensätze (SCAN)
// vorhanden, die nicht übernommen wurden!" / "Soll dennoch gelöscht werden?"
// (default no); when `mob_scan` holds batches up to the limit that are not
// booked, asks the same of them. No cancels everything. Then the scanner file
// is copied to "<name>_dd.mm.yyyy" (its memo file beside it likewise) and
// emptied under its file lock, and each capture table loses, in a level of its
// own and held for sole use, its rows whose column is not later than the limit
// (an empty date counts as earliest). A file or table that cannot be had keeps
// its rows and the run goes on. The closing message is "Tabellen wurden
// gelöscht und komprimiert!" when everything was cleared, otherwise it names
// what kept its rows. `fortschritt` is told each progress line as it comes.
ErfassungsloeschungErgebnis DeleteScan(vz::db::Session &sitzung, const Erfassungsloeschung &auftrag,
                                       const std::function<void(const QString &)> &fortschritt = {});
