#pragma once

#include "platform/db/condition.h"

#include <QString>
#include <QVariant>

// Looking records up in the open tables of the current data session without
// disturbing the caller, and the field helpers of the global library.
//
// The tables are the cursors of the current session (the active form's set of
// open tables), addressed by alias; each has a current record, an order (one
// of its tags) or none, and one of them is selected.
//
// Refusals - a value of the wrong type or longer than the key, a condition on
// a field the table lacks, an alias that is not open, a tag the table does
// not have - are reported with glError (see glDatenfehler, gltable.h); the
// searched table then stays where it was, with its order, and the selected
// table stays selected. The answer is then false.

// Searches `pxWert` in the table `pcAlias` (default: the selected one) under
// the tag `pcTag` (default: its order). The key must match as the session's
// setexact says (on: trailing blanks of the stored key do not count, a
// shorter value does not find a longer key that begins with it; off: the
// value finds the first key that begins with it). Found, the table stands on
// the record; not found, at its end (or, with setnear on, on the next record
// in order). Afterwards the table selected before is selected again, with its
// order; when none was selected, the searched table stays selected. With
// `pcTag`, the searched table gets its order back - or keeps `pcTag` when it
// had none. Callers pass the complete key, texts of fixed width ("order
// number of 20 characters followed by the disposition number in six").
bool glSeek(const QVariant &pxWert, const QString &pcAlias = {}, const QString &pcTag = {});

// The same, with the search replaced by a scan of the table in its order
// (switched to `pcTag` when given) from its first record to the first one
// that satisfies `pcFor` (records marked deleted are skipped while setdeleted
// is on). The condition is built from values - Condition::eq("kat_nr",
// eingabe) - so that what a user typed is compared as a value and never
// becomes part of a statement; texts compare as setexact says.
bool glLocate(const vz::db::Condition &pcFor, const QString &pcAlias = {}, const QString &pcTag = {});

// Runs the query of a view (a cursor filled by a query, vz::db::openView)
// again - table `cAlias`, default the selected one - and goes back to the
// position it stood on, its n-th row (the last row when the new result has
// fewer; the first row when it stood before the first or after the last). A
// table that is not a view is left unchanged. True; false after a refusal
// (reported), for instance while the view holds changes not saved.
bool glRequery(const QString &cAlias = {});

// The field list of a table, field names in upper case, in their stored
// order, joined by "," without blanks; the table becomes the selected one.
//   glFelder(alias): each field its name, one blank and its definition:
//     " C (w)", " N (w,d)", " B (8)", " M", " D", " L", " I", " T" -
//     "NAME  C (20),NR  N (6,0)"; the text can create a working cursor.
//   glFelder(alias, buchstabe): the same, each entry preceded by buchstabe.
//   glFelder(alias, buchstabe, plAlias): names only - with plAlias each entry
//     is buchstabe, the alias, "." and the name; without, buchstabe, the name
//     and one blank.
// An alias that is not open is reported; the answer is then empty.
QString glFelder(const QString &pcAlias);
QString glFelder(const QString &pcAlias, const QString &pcBuchstabe);
QString glFelder(const QString &pcAlias, const QString &pcBuchstabe, bool plAlias);

// The caption the database defines for a field named "table.field" (the
// table by alias or by name). The table dictionary defines no captions, so
// the answer is empty; a table or field that does not exist is reported.
QString glFeldBez(const QString &cFeld);

// The one-letter type of a field, named "alias.field" or, for the selected
// table, "field": C, N, I, B, L, D, T or M (also for memos holding bytes);
// "U" when there is no such field.
QString glFeldTyp(const QString &cFeld);

// The size of the file in bytes; 0 when it does not exist (or is a folder).
qint64 glFSize(const QString &cDatei);

// The number shown in a list cell: the text trimmed, every "_" and "."
// removed (mask fillers and thousands points), then read as a number with
// the decimal point of the data settings (the comma): "1.234,56" gives
// 1234.56, "__12,50" 12.5, "" 0, "12.5" 125. The number is read from the
// beginning of the text as far as it goes; a text without one gives 0.
double glListVal(const QString &pcZahl);

// Shows "Daten werden gespeichert!" as a notice that goes away by itself.
// Always true.
bool glspeichern();

// Toggles the check mark of bar `nBar` of the menu `cPopup` (through
// vz::ui::menuMarks(), which the shell implements); answers the new state.
bool glPopMark(int nBar, const QString &cPopup);
