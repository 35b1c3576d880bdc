#pragma once

#include "platform/db/result.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// Interface definitions (table imex): the record layout text of a definition
// and the checks of the definition's fields before a save.
//
// The layout text describes the records of the file an outside interface
// writes. It is read here and never carried out: a record line's fill
// expression is kept as text.
namespace vz::austausch {

// The width at which a line of the layout text is read; a longer line goes
// on as a further line.
inline constexpr int kZeilenbreite = 300;

// The lines of a layout text: ended by CR, CR LF or LF; each cut into pieces
// of at most kZeilenbreite characters.
QStringList layoutZeilen(const QString &text);

// One field entry of the layout text: its ";#" line and the record line after
// it.
struct Schnittstelleneintrag {
    int posnr = 0;         // running number from 1, in the order of the text
    QChar satzart;         // 'P', 'V' or 'N'; null while no record line followed
    QString bez;           // the description of the ";#" line, trimmed
    QString laenge;        // the text between the first "(" and the first ","
    QString befehl;        // the fill expression: between the first "," and the last ")"
    QString kopfLaenge;    // the record length declared before the entry
};

struct Satzbeschreibung {
    QList<Schnittstelleneintrag> eintraege;
    // The values of the first line holding "TRENNZEICHEN" and of the first
    // line holding "POSSATZLAENGE" (both upper case, anywhere in the line):
    // the text after the line's first "=", trimmed; none without such a line.
    std::optional<QString> trennzeichen;
    std::optional<QString> satzlaenge;
};

// Reads the layout text. Line kinds, tested in this order: ";K"/";k" comment
// and ";N"/";n" note (ignored); "POSSATZLAENGE" in any case in the first 13
// characters: the record length of the entries that follow (the text from the
// 15th character on); ";#": a new entry (the description from the 6th
// character on; characters 3 to 5 are its printed number, which is ignored);
// first character "P", "V" or "N" (upper case): the record line of the entry
// opened last (one before the first entry is ignored, a second one replaces
// the first); any other line is ignored.
Satzbeschreibung memoLesen(const QString &text);

// True when the text holds as many "(" as ")".
bool klammercheck(const QString &funktion);

// The numeric value of a length text: the trimmed text as a whole number
// 0 or more; any other text counts 0.
qint64 laengeWert(const QString &laenge);

// The start positions of the entries (the first at 1, each next after the
// previous entry's length) and their total length, the computed record length.
struct Startpositionen {
    QList<qint64> start;
    qint64 summe = 0;
};
Startpositionen startpositionen(const QList<Schnittstelleneintrag> &eintraege);

// The record length shown beside the entries: the declared one when the text
// declares a non-empty one, else the computed one; `abweichend` when a
// declared length differs from the computed one (shown in red).
struct Satzlaenge {
    QString text;
    bool abweichend = false;
};
Satzlaenge satzlaengeAnzeigen(const Satzbeschreibung &satz, const Startpositionen &pos);

// The keyword of a record kind: POSSATZ, VLSATZ, NLSATZ ("" for no kind).
QString satzartWort(QChar satzart);

// The layout text a new definition starts with: seven comment lines (the
// description in the first), each ended by CR, and an empty line.
QString neuerLayoutkopf(const QString &bez);

// The kinds an editor offers, in their order, with their captions; and the
// start places.
struct Auswahlwert {
    QString code;
    QString text;
};
QList<Auswahlwert> schnittstellenarten();
QList<Auswahlwert> startorte();
// The start place preset for a kind: L for L, B for K and M, J otherwise.
QString startortVorgabe(const QString &typ);

// The fields of a definition as the editor shows them.
struct Schnittstelle {
    QString imexNr;
    QString typ;
    QString bez;
    QString programm;
    QString startwo;
    QString pfad;
    QString namedatei;
    bool geprueft = false;
    int anztage = 0;
};

// The checks before a save: number, description and kind given; no other
// definition with this number and kind (`eigene`: the record number of the
// definition being changed, 0 for a new one; definitions already stored
// twice stay as they are). Answers the German message of the first check
// that fails, "" when the save may go on; a failed read is the error.
vz::db::Result<QString> schnittstellePruefen(vz::db::Session &sitzung, const Schnittstelle &s, qint64 eigene);

// The program of a definition from a chosen file: the part of `datei` below
// the base folder `basis` (setting DatenPfad), without its extension, with "\"
// between folders. A file outside the base folder, and a part longer than the
// field takes (50 characters), give the German message instead.
struct Programmwahl {
    QString programm;
    QString fehler; // "" when `programm` holds the choice
};
Programmwahl programmImDatenpfad(const QString &datei, const QString &basis);


// The fields of the working list of a shown definition (curMemo, one row per
// entry; also the rows of the printed list "glimex"), as glFelder writes them.
QString curMemoFelder();

// Fills the working list `curMemo` (emptied first) from the entries of `satz`
// and the fields of the current row of `imex` (cut at the list's widths).
vz::db::Status curMemoFuellen(vz::db::Cursor &curMemo, const vz::db::Cursor &imex, const Satzbeschreibung &satz);

// Stores a definition in the alias "imex" of the current session after
// schnittstellePruefen: `satz` 0 appends it (both dates today, the layout text
// `layout`), otherwise the row of that record number gets the fields and
// upddatum today (its layout text stays). Saved through glTableUpdate("imex");
// a refused save is reported there and its buffered change thrown away, so the
// table holds what is stored while the mask keeps what was typed. Answers the
// message of a failed check (shown by the caller), "" when it was stored, or
// the error of a failed read or write (reported already).
struct Speicherung {
    bool gespeichert = false;
    QString meldung; // the check that refused, for the caller to show
};
Speicherung schnittstelleSpeichern(vz::db::Session &sitzung, const Schnittstelle &s, qint64 satz,
                                   const QString &layout = {});

// Stores a new layout text into the row `satz` of alias "imex" of the current
// session (glTableUpdate; a refusal thrown away from the buffer). True when
// stored.
bool layoutSpeichern(vz::db::Session &sitzung, qint64 satz, const QString &layout);

// Deletes the row `satz` of alias "imex" of the current session and saves
// (glTableUpdate; a refusal thrown away from the buffer). True when deleted.
bool schnittstelleLoeschen(vz::db::Session &sitzung, qint64 satz);

} // namespace vz::austausch
