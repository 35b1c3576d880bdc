#pragma once

#include "programs/glutil/glsql.h"

#include <QIODevice>
#include <QStringList>
#include <QString>

namespace vz::db {
class Cursor;
}

// The table-to-SQL text writer: a table or working cursor as SQL text for the
// web database (MySQL, MariaDB), one statement per line, each line ended by
// CR LF, texts in UTF-8 (the character set of the tables and of the
// connection). A script runner sends such a file line by line; the
// command-line client loads it as it is.
//
// The source is a cursor of a data session, or without one the selected
// table or cursor of the current data session (nothing is written, and the
// lists are empty, when none is selected). Rows are visited from the first
// to the last in the cursor's order; rows marked deleted are not seen.
//
// The stem of a source is its alias in lower case; the stem "user" selects
// the password rule. Kept fields are all but those named indiziert and
// exportiert (names compared trimmed, in lower case).
//
// Password rule (stem "user", second field of the layout, a character field):
// the value is unscrambled with glCrypt, trimmed, each apostrophe becomes a
// backtick, and the MD5 digest of the UTF-8 bytes of that text is written as
// 32 lower-case hexadecimal digits - what the database's MD5() gives for the
// text over a utf8mb4 connection; the password stands neither in a script nor
// in a statement. A value that is a salted password hash of this system
// (vz::isPasswordHash) has no plain text to digest: the column is then left
// out of the insertion (names and values).

// The creation line's column definitions of all fields, separated by commas:
// the name in capitals, a blank, the type text, a type that holds every value
// of the field exactly -
//   C w      char(w)      w left-aligned in three characters: char(10 ), char(1  )
//   N w 0    int(w) up to width 9, bigint(w) up to 18, decimal(w,0) above
//   N w d    decimal(w,d) with d in two characters: decimal(10 ,2 )
//   I        int(4  )     D date     M longtext     B double
//   L        int (1) NOT NULL DEFAULT "0"
//   T, MB    ***          (the database refuses the line)
QString fld_setup(const vz::db::Cursor &quelle);
QString fld_setup();

// The column names of an insertion: the kept fields in lower case, in field
// order, separated by commas; iuser_nr is written as loginname.
QString fld_names(const vz::db::Cursor &quelle);
QString fld_names();

// The value list of the current record for an insertion, separated by commas
// and trimmed of blanks at both ends. No value is written as NULL.
//   C   trimmed, in single quotes: ' becomes `, CR "+", ? "FRAGEZ", " is
//       removed, the four characters \r\n are removed
//   M   as C, but a CR is removed (a line feed stays)
//   N, I  the number with the field's decimals and a point, padded with blanks
//       to the field's width (never cut)
//   D   'yyyymmdd', the empty date eight blanks in quotes
//   L   1 or 0      B  the number with two decimals, left-aligned in 20, in quotes
//   T, MB  ***
// Inside the quotes the text is escaped as MySQL and MariaDB read a quoted
// text (with backslash escapes, which the session of a script keeps on):
// backslash, NUL, line feed, CR and Ctrl-Z get a backslash escape, and an
// apostrophe is doubled, so that no value can end its quotes whatever the
// session's mode and every statement stays on one line.
QString fld_content(const vz::db::Cursor &quelle);
QString fld_content();

// The same values for a statement that binds them: one marker per kept
// field (*** in place of the marker for T and MB), joined by commas, and the
// texts of the values before quoting (numbers and logical values as their
// text, without the padding).
SqlListe fld_werte(const vz::db::Cursor &quelle);

// Writes the creation line for pctabelle, then one insertion line per row
// from the first to the last: "CREATE TABLE IF NOT EXISTS <name> (<fld_setup>)
// CHARACTER SET utf8mb4;" and "insert into <name>(<fld_names>) values
// (<fld_content>);". Written at the start of the device (a new script), the
// lines of dbf2sqlKopf come first, so that the script runs under the session
// of glSQLVerbinden whoever loads it. The device stays open; afterwards the
// source stands past its last row. False when a line could not be written
// whole or a row could not be read.
bool dbf2sql(QIODevice &pnhandle, vz::db::Cursor &quelle, const QString &pctabelle);
bool dbf2sql(QIODevice &pnhandle, const QString &pctabelle);

// The first lines of a script (without their CR LF): the character set
// utf8mb4 for what the client sends and receives (what SET NAMES utf8mb4 sets)
// and the statement of glSQLModusAnweisung, so that the texts arrive whole,
// their backslash escapes are read as written and an empty date is taken.
QStringList dbf2sqlKopf();

// A text as the content of a quoted MySQL text (without the quotes): an
// apostrophe doubled, backslash, NUL, LF, CR and Ctrl-Z as backslash escapes.
QString sqlTextLiteral(const QString &text);
