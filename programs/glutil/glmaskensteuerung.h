#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace vz::db {
class Session;
}

// The screen settings of the input forms (mask control): table `mast` holds
// one row per form (`mast_nr`, the form's name in capitals) and mask variant
// (`mask_nr`), its lines of settings in the memo `mini`. This is the one
// reading and writing of those lines; the forms that apply them and the forms
// that edit them both go through it.
//
// The memo is a sequence of lines, each ended by CR (CR LF and LF are read
// too). Each line is taken trimmed of blanks. Three kinds count, every other
// line is ignored:
//   - a comment line begins with ";";
//   - a form-size line: "FORMBREITE;" width ";" or "FORMHOEHE;" height ";",
//     recognised by its first 10 (9) characters in any case; the value is the
//     text between the first and the second ";" (to the end of the line when
//     there is no second one); an empty value is 0;
//   - a control line: "MASKE" (exactly) and up to twelve fields, each after a
//     ";", closed by a final ";":
//        2 object name (up to 30 characters, looked up without regard to case)
//        3 enabled, 4 visible, 5 tab stop, 6 mandatory: "1" and nothing else
//          means yes (a sixth field that ends the line without ";" counts by
//          its first character only)
//        7 x, 8 y: pixels, 0 keeps the designed position
//        9 default value (30), 10 label (30), 11 tool tip (200): empty keeps
//          the designed one
//       12 width, 13 height: pixels, empty or 0 keeps the designed size
//     Fields 5 to 13 may be missing at the end of the line (older
//     installations wrote "MASKE;getZeitVon;1;1;1;0"): flags then read "0",
//     numbers 0, texts empty.
//
// A control line is faulty - and is reported and never applied - when it is
// longer than the memo line width in force (setting `setmemowidth`), has no
// enabled or visible field, has an empty object name, a position or size that
// is not a whole number of 0 or more, a text longer than its field allows, or
// more than thirteen fields (a ";" inside a text shifts every later field).
// A form-size line whose value is not such a number is faulty as well.

// One control line.
struct MastZeile {
    QString objektname; // as stored (the editing form keeps it in capitals)
    bool enabled = false;
    bool visible = false;
    bool tabstop = false;
    bool pflicht = false;
    int x = 0;
    int y = 0;
    QString defaultwert;
    QString caption;
    QString tooltip;
    int breite = 0;
    int hoehe = 0;
    // The number of the memo line it was read from (from 1; 0 when made by
    // the program).
    int zeile = 0;

    bool operator==(const MastZeile &) const = default;
};

// A faulty line: its number (from 1), its text and why it is faulty.
struct MastFehler {
    int zeile = 0;
    QString text;
    QString grund;

    bool operator==(const MastFehler &) const = default;
};

// What a memo `mini` holds.
struct MastMaske {
    QList<MastZeile> steuerzeilen; // in the order of the memo
    std::optional<int> formbreite; // from the last width line
    std::optional<int> formhoehe;  // from the last height line
    QList<MastFehler> fehler;      // the faulty lines, in order
};

// The widths of the text fields of a control line.
inline constexpr int kMastNameLaenge = 30;
inline constexpr int kMastDefaultLaenge = 30;
inline constexpr int kMastCaptionLaenge = 30;
inline constexpr int kMastTooltipLaenge = 200;

// Reads a memo `mini`. `memobreite` is the memo line width in force: a
// control line longer than that is faulty.
MastMaske glMastLesen(const QString &mini, int memobreite = 255);

// The control line of `z` as the editing form writes it: all thirteen fields
// and the closing ";", the object name and the texts trimmed, the flags as "1"
// or "0", `yPlus` added to y, numbers without blanks; no line end.
QString glMastZeile(const MastZeile &z, int yPlus = 0);

// A whole memo as the editing form writes it, every line ended by CR: the
// thirteen comment lines that name the columns, the width and the height
// line, an empty line, then the control lines in the order given (each with
// `yPlus` added to y). Lines of other kinds are not written.
QString glMastSchreiben(int formbreite, int formhoehe, const QList<MastZeile> &zeilen, int yPlus = 0);

// Why `z` cannot be written as a control line that every reader reads back
// as it is: a text holding ";" or a line break, a text longer than its field,
// a negative position or size, or a line (with `yPlus`) longer than the memo
// line width. Empty when it can.
QString glMastZeilePruefen(const MastZeile &z, int yPlus, int memobreite);

// The message for the faulty lines of the row of form `mastNr` and variant
// `maskNr`: "Die Maskensteuerung „…“ Nummer … enthält fehlerhafte Zeilen:"
// and one line per fault ("Zeile n: „text“ – reason"), lines separated by CR.
QString glMastFehlerText(const QString &mastNr, int maskNr, const QList<MastFehler> &fehler);

// ---- reading table `mast`

// A row of `mast`: the variant and its description.
struct MastVariante {
    int maskNr = 0;
    QString bez; // trimmed
    bool operator==(const MastVariante &) const = default;
};

// The memo `mini` of the row of `mastNr` (compared in capitals, trailing
// blanks aside) with number `maskNr`, or without a number the first row of
// that form in number order. No value when there is no such row. With
// `gefunden` the number of the row read goes there.
vz::db::Result<std::optional<QString>> glMastMini(vz::db::Session &sitzung, const QString &mastNr,
                                                  std::optional<int> maskNr = std::nullopt, int *gefunden = nullptr);

// The active rows (`aktiv`) of `mastNr` in number order: the variants a form
// offers.
vz::db::Result<QList<MastVariante>> glMastVarianten(vz::db::Session &sitzung, const QString &mastNr);
