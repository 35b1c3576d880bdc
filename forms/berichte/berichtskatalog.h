#pragma once

#include <QList>
#include <QString>

// The texts of the report catalogue (`glrepo`, `glregr`) as the launcher and
// the selection forms read them.

// The report key: the group number padded with blanks (or cut) to 10, then
// the entry number padded (or cut) to 6.
QString glRepoKey(const QString &regr_nr, const QString &repo_nr);

// One layout a catalogue entry offers.
struct glRepoLayout {
    QString name;        // file name in the lists folder, without extension (may end in ".frx")
    QString bezeichnung; // description shown to the user
    QString parameter;   // handed to the parameter form
};

// The layouts of an entry, in order:
// - each non-empty line of `berichte` (lines end with CR, LF or CR LF): the
//   layout name, ";", the description and optionally ";" and the parameter
//   (the rest of the line); every part without surrounding blanks; a line
//   without ";" is a bare layout name, described by itself;
// - when `berichte` holds no line: the layout `bericht`, described by the
//   entry's `bez` and with the entry's `parameter`; a comma list in `bericht`
//   offers one layout per name, each described and parametrised so; an empty
//   `bericht` is one layout without a name.
QList<glRepoLayout> glRepoLayouts(const QString &bericht, const QString &berichte, const QString &bez,
                                  const QString &parameter);

// The layout's file name: the name with ".frx" added unless it ends in
// ".frx" in any letter case; "" for an empty name.
QString glRepoDateiname(const QString &name);

// The layout file as the settings name paths: setting `listenpfad` with a
// trailing backslash (unless it ends in a separator) + glRepoDateiname(name);
// "" for an empty name.
QString glRepoReport(const QString &name);

// The sort options of a layout in the memo `sorts`: the lines of the section
// whose header line is "[" + bezeichnung + "]", each followed by CR, empty
// lines included; "" when there is none. A line beginning with "[" opens a
// section (surrounding blanks aside); lines before the first header belong to
// no layout.
QString glRepoSortierungen(const QString &sorts, const QString &bezeichnung);

// The lines of a memo text (CR LF, LF or CR end a line); the empty piece after
// a final line end is no line.
QList<QString> glRepoZeilen(const QString &text);
