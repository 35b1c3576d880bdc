#pragma once

#include "platform/db/fields.h"

#include <QList>
#include <QString>
#include <QVariant>

// SQL pass-through to outside databases over ODBC (the web database of
// setting `odbcweb`, the request database "AmexusDB"): a connection is opened
// for one task and closed at its end; statements carry parameter markers and
// their values are bound in order, never written into the statement text.
// Texts travel to the database as utf8mb4 (the connection string asks for
// that character set).

// ---- Working cursors --------------------------------------------------------

// A table or working cursor held in memory: its alias, its fields in field
// order, its rows (values as a program holds them: C padded to its width,
// ...) and the current record. The result cursors of glSQLExec have this
// form; the web helpers read the current record of one.
struct Arbeitscursor {
    QString alias;
    QList<vz::db::FieldDef> felder;
    QList<QList<QVariant>> zeilen;
    int satz = 0; // the current record; zeilen.size() stands past the last

    bool eof() const { return satz < 0 || satz >= zeilen.size(); }
    // The index of a field (name without regard to case), -1 when none.
    int feld(const QString &name) const;
    // The value of a field of the current record; invalid when there is no
    // current record or no such field.
    QVariant wert(const QString &name) const;
    QVariant wert(int feld) const;
};

// The open tables and cursors the procedures of this library find by alias
// (names without regard to case): the result cursors of glSQLExec and the
// tables a caller opens for glPruefeWebdatenbank.
Arbeitscursor *glCursor(const QString &alias);
// Opens `cursor` under its alias; one of the same alias is replaced.
Arbeitscursor &glCursorOeffnen(Arbeitscursor cursor);
void glCursorSchliessen(const QString &alias);

// ---- Connections and statements ---------------------------------------------

// Opens a connection to the ODBC data source pcDSN (trimmed; the login is the
// one stored in the data source) and answers its handle, a number above 0.
// When no connection can be made it shows through glFehler "Es konnte keine
// ODBC-Verbindung zur Datenbank <name> hergestellt werden." and answers -1; a
// name that could change the connection string (";", "=", braces, ...) is
// refused the same way.
int glSQLConnect(const QString &pcDSN);

// As glSQLConnect, without a message: -1 when no connection could be made.
int glSQLVerbinden(const QString &pcDSN);

// Sends one statement over the connection, the values bound to its parameter
// markers in order. With a cursor name (trimmed) the rows of the result go
// into the working cursor of that name, typed after the result's columns (a
// column the database returns as null holds a null value); a cursor of that
// name is closed first, so it is open afterwards only when the statement
// succeeded. True when the database accepted the statement.
// Nothing is sent and false answered for the handle -1, a handle that is not
// open, or an empty statement. A refused statement (and a cursor name that is
// no name) is written to the log book: one record "Fehler bei dem Export zur
// Datenbank:" + cursor name + " SQL-Statement: ", then the statement text in
// pieces of 70 characters, one record each; the values are not logged and
// no message is shown.
bool glSQLExec(int pnHandle, const QString &pcSQL, const QString &pcCursor = {}, const QList<QVariant> &paWerte = {});

// Closes the connection (an open transaction is rolled back); -1 and a handle
// that is not open do nothing.
void glSQLDisconnect(int pnHandle);

// Transactions on a connection: after glSQLTransaktion the statements wait
// for glSQLCommit (true when it went through) or glSQLRollback.
bool glSQLTransaktion(int pnHandle);
bool glSQLCommit(int pnHandle);
void glSQLRollback(int pnHandle);

// Turns the nulls of the current record of the open table or cursor pcAlias
// into the empty values of their kind: numbers (N, I, B) 0, logical fields
// false, character and memo fields the empty text, dates the empty date; a
// null of another kind (date and time, bytes) stays. False when no table or
// cursor of that name is open.
bool glNULLKonv(const QString &pcAlias);

// The statement text of a refused statement as the log book receives it: the
// heading, then the pieces (70 characters each, the last one shorter).
QStringList glSQLLogZeilen(const QString &pcCursor, const QString &pcSQL);

// ---- Lists for statements with bound values ---------------------------------

// The list of a statement (markers, or name=marker assignments) and the values
// for its markers, in order.
struct SqlListe {
    QString liste;
    QList<QVariant> werte;
};
