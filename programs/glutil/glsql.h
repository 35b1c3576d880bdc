#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// SQL pass-through to outside databases over ODBC (the web database of
// setting `odbcweb`, the request database "AmexusDB"): a connection is opened
// for one task and closed at its end; statements carry parameter markers and
// their values are bound in order, never written into the statement text.
// Texts travel to the database as utf8mb4 (the connection string asks for
// that character set).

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

// What every session with the web database runs under, the connections of
// glSQLVerbinden as the scripts of the text writer (dbf2sql.h): texts in the
// character set utf8mb4, and the server's SQL mode without the strict modes
// (the web encoding writes an empty date as eight blanks, which a strict
// server refuses) and without NO_BACKSLASH_ESCAPES (the scripts' texts are
// escaped with backslashes). The character set's name and the statement that
// sets the mode.
QString glSQLZeichensatz();
QString glSQLModusAnweisung();

// Sends one statement over the connection, the values bound to its parameter
// markers in order. With a cursor name (trimmed) the rows of the result go
// into a working cursor of that name among the open tables of the current
// data session (vz::db::currentSession()), typed after the result's columns
// (a column the database returns as null holds a null value), standing on its
// first row and selected; whatever that session had open under the name is
// closed first, so a cursor of that name is open afterwards only when the
// statement succeeded. True when the database accepted the statement.
// Nothing is sent and false answered for the handle -1, a handle that is not
// open, or an empty statement. A refused statement - and one whose rows
// cannot become the cursor (no current session, an open transaction level) -
// is written to the log book: one record "Fehler bei dem Export zur
// Datenbank:" + cursor name + " SQL-Statement: ", then the statement text in
// pieces of 70 characters, one record each; the values are not logged and no
// message is shown.
bool glSQLExec(int pnHandle, const QString &pcSQL, const QString &pcCursor = {}, const QList<QVariant> &paWerte = {});

// Closes the connection (an open transaction is rolled back); -1 and a handle
// that is not open do nothing.
void glSQLDisconnect(int pnHandle);

// Transactions on a connection: after glSQLTransaktion the statements wait
// for glSQLCommit (true when it went through) or glSQLRollback (a rollback
// that fails goes to the log; nothing of the transaction is kept).
bool glSQLTransaktion(int pnHandle);
bool glSQLCommit(int pnHandle);
void glSQLRollback(int pnHandle);

// Turns the nulls of the current record of the table or cursor pcAlias open
// in the current data session into the empty values of their kind: numbers
// (N, I, B) 0, logical fields false, character and memo fields the empty text,
// dates the empty date; a null of another kind (date and time, bytes) stays.
// False when no table or cursor of that name is open (or a value cannot be
// written); the selected table stays selected.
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
