#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// Request files: files "AN*.xml" in the import folder, each one XML document
// whose rows hold fields of the request table `auft`. And the rule for files
// that arrive by mail and go into that folder.
namespace vz::anfr {

// The subfolder of the import folder that takes the files read.
inline const QString kVerarbeitet = QStringLiteral("verarbeitet");

// The name an attachment gets in the import folder: its base name (what
// follows the last "/" or "\"), without the characters file names cannot hold
// (glDateiNameOhneSonderzeichen). Refused, with *fehler in German, when it
// holds control characters or comes out empty, "." or "..".
std::optional<QString> anhangDateiname(const QString &name, QString *fehler);

// Writes `daten` as a new file into `ordner` (made when missing) under
// anhangDateiname(name); when a file of that name exists, "_1", "_2", ... go
// before the extension ("AN12.xml", "AN12_1.xml"), so no file is ever
// overwritten and a request file stays "AN*.xml". The full path written, or
// nothing and *fehler in German (a part written is removed again).
std::optional<QString> anhangAblegen(const QString &ordner, const QString &name, const QByteArray &daten,
                                     QString *fehler);

// The request files of the folder ("AN*.xml", case ignored), by name.
QStringList anfrageDateien(const QString &ordner);

struct DateiErgebnis {
    enum class Art {
        Angelegt,      // the rows were added
        Ueberschrieben, // the request held was set from the file's first row
        Erledigt,      // the request held is in status 5 or above: left alone
        Fehler,        // nothing written; the file stays
    };
    Art art = Art::Fehler;
    qint64 anfrageNr = 0;
    // German: what happened, for the user and the log book; empty when the
    // file was read as it should be.
    QString meldung;
    // German: the columns that are no fields of `auft` (ignored), for the log
    // book; empty when there are none.
    QString unbekannteSpalten;
};

// Reads one request file and writes it in one transaction: the request number
// of its first row not yet held: all its rows are added; held in a status
// below 5: that request is set field by field from the first row; held in
// status 5 or above (taken over, in work, done, ...): nothing changes and the
// file is named. Only fields of `auft` are set, each converted by its type in
// the dictionary (N, I, B: a number with a decimal point; L: true, false,
// 1, 0, .T., .F.; D: yyyy-mm-dd or dd.mm.yyyy; C: not longer than the field).
// A file that is no XML, gives no row, has no request number in its first row
// or a value that does not convert writes nothing and stays. Must run outside
// a transaction level. The file itself is not moved.
DateiErgebnis anfrageDateiEinlesen(vz::db::Session &session, const QString &pfad);

struct DateienErgebnis {
    int eingelesen = 0;     // files written (added or overwritten)
    QStringList meldungen;  // German, one line per file named
};

// Every request file of the folder in turn: each read (or named as a request
// in status 5 or above) moves into the subfolder "verarbeitet" (never over a
// file there); a file named with an error stays. Each named line and each
// list of unknown columns also goes into the log book. A failure of one file
// does not stop the next.
DateienErgebnis anfrageDateienEinlesen(vz::db::Session &session, const QString &ordner);

} // namespace vz::anfr
