#pragma once

#include "programs/glutil/glsql.h"

#include <QString>
#include <QStringList>

namespace vz::db {
class Cursor;
}

// The web mirror helpers: how a local value is written into the web
// database (MySQL or MariaDB, data source of setting `odbcweb`), the lists of
// the statements that mirror a record, the replacement of one web record,
// the rewrite of a device's export lines and the rebuild of the master
// tables.
//
// Value encoding (what the web module reads), by the kind of the field:
//   character  the text trimmed of blanks; then ' becomes `, CR and LF a
//              blank each, ? the word FRAGEZ, " is removed, and the
//              two-character sequences \r and \n (backslash and letter)
//              become a blank
//   memo       the same; in the update list (glfld_update) a CR is removed
//              instead, so a CR LF line break is one blank there and two
//              blanks in the insert list
//   numeric, integer  the number as stored
//   double     the number rounded to two decimals
//   date       the text yyyymmdd; the empty date eight blanks
//   logical    1 or 0
//   date and time, bytes  no value: *** stands in place of the marker, so
//              the database refuses the statement (and glSQLExec logs it)
// Every value is bound to a marker; a text goes as a text parameter and the
// database converts it to the column's type.
//
// The insert lists leave out the fields indiziert and exportiert and name
// iuser_nr loginname; the update list takes every field under its own name.
// The second field of a table or cursor named "user", a character field, is
// its password: it is sent as the MD5 digest of its text (see dbf2sql.h),
// computed here and bound as a value, in the insert and in the update list;
// a salted password hash of this system is not sent at all (the column is
// left out of the lists).

// Whether a table or column name can stand in a statement to the web
// database as it is: a letter or "_" first, then letters, digits and "_"
// (ASCII only). The web statements are built only from names that pass.
bool glSqlName(const QString &name);
// The name in backquotes, as the web database quotes names.
QString glInBackquotes(const QString &name);

// The lists read the current record of `tabelle`, or without it of the
// selected table of the current data session (empty lists when none is
// selected).
// The column list of an insertion of the current record.
QString glfld_names(const vz::db::Cursor &tabelle);
QString glfld_names();
// The value list of that insertion: a marker per column of glfld_names (or
// ***), joined by commas, and the encoded values in the same order.
SqlListe glfld_content(const vz::db::Cursor &tabelle);
SqlListe glfld_content();
// The assignment list of an update: for every field "name=?" (or "name=***"),
// joined by commas, and the encoded values in the same order.
SqlListe glfld_update(const vz::db::Cursor &tabelle);
SqlListe glfld_update();

// Replaces the record of the web table pcTabelle whose field pcFeld holds
// pcWert by the current record of the table of that name that the caller has
// open in the current data session (and which is selected afterwards), with
// the lists of the text writer (fld_names, fld_werte): the delete and the
// insert run in one transaction, so the web row is either
// replaced or left as it was. The installations DmsD3, OhneWebabgleich, Orvik
// and GeraetezeileMitVerantwortlichem (programs/umgebung/installation.h) skip it. No box is shown: a missing connection, a
// table that is not open or has no current record, a name that is no name
// and a refused statement are written to the log book.
void glPruefeWebdatenbank(const QString &pcTabelle, const QString &pcFeld, const QString &pcWert);

// Rewrites one line of the export content (`inhalt`) of the rows of web table
// mob_expo with the kind pcArt (`bez`) and the device pnUnit (`unit_id`). Lines
// end at a CR. The key column pcSpalte is a field number counted from 1 (the
// field n is the text between the (n-1)-th and the n-th ";"), or two such
// numbers separated by ";" with pcWert split at its first ";"; a line matches
// when its key fields equal the key values, trailing blanks ignored. Each
// matching line is replaced by pcZeile (which may be empty); no line is added
// or removed. The read and the write run in one transaction with the rows
// locked. When no row came nothing is written. The selected table stays
// selected. False when the web database cannot be reached (after the message
// of glSQLConnect) or the read is refused; true otherwise (a refused write is
// logged).
bool glMobUpdate(const QString &pcArt, const QString &pcSpalte, const QString &pcWert, const QString &pcZeile,
                 const QString &pnUnit);

// The master tables of exportweb, numbered 1 to 13 in this order.
const QStringList &glWebStammtabellen();

// Rebuilds master table pnNummer (1 to 13) or, for 0, all thirteen in the web
// database from the local tables, each opened in the current data session
// (under its name, or name + "_web" when that alias is taken) and closed
// again. The statements are written into the script "webstamm.sql" in the
// folder of setting `fxppfad` (through dbf2sql, for work tables "vz_neu_" +
// name) and sent line by line; only when every statement went through are
// the work tables swapped in for the web tables in one RENAME TABLE (the old
// ones dropped), and "Der Export war erfolgreich!" is shown. Otherwise every
// refused statement is in the log book, the work tables are dropped, the web
// tables stay as they were and "Der Export ist fehlgeschlagen!" is shown with
// the number of refused statements. Without a connection: "Es konnte keine
// ODBC-Verbindung zur Datenbank hergestellt werden." True on success.
bool exportweb(int pnNummer);
