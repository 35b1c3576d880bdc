#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vz::db {
class Cursor;
}

namespace vz::kl {

// The web mirror of master data. With setting `Webauftrag` "1", every saved
// insertion or change of a master row and every deletion is sent at once to
// the web database (ODBC data source of setting `ODBCWEB`) as one statement
// with bound values, after the local change has been committed. The web table
// is named like the local table in lower case; its key column is the first
// four letters of the table name followed by "_nr" (kund: kund_nr). Budget
// posts and groups exist under one number in several kinds: their web rows
// are identified by the kind and the number (hhst: typ + hhst_nr, grup: typ +
// grup_nr), and so are vehicles, machines and inventory items (fuma: satzart +
// fuma_nr). The columns and value forms are those of glfld_names,
// glfld_content and glfld_update (programs/glutil/glweb.h).
//
// A statement the web database refuses is written to the log book only; a
// web database that cannot be reached gives the message of glSQLConnect. The
// local change stands either way and the web database is not updated later.

// One statement with the values for its markers, in order. Empty: nothing to
// send.
struct WebAnweisung {
    QString sql;
    QList<QVariant> werte;
    bool leer() const { return sql.isEmpty(); }
};

// Whether the mirror is switched on (setting `Webauftrag` "1").
bool webauftragAn();

// The key column of the web table of `tabelle`: its first four letters in
// lower case followed by "_nr".
QString webSchluesselspalte(const QString &tabelle);
// Every column that identifies a web row of `tabelle`: "typ" and the key
// column for hhst and grup, "satzart" and the key column for fuma, the key
// column alone otherwise.
QStringList webSchluesselspalten(const QString &tabelle);
// The values of those columns in the current row of `tabelle` (empty when it
// stands on no row or lacks one of them).
QList<QVariant> webSchluessel(const vz::db::Cursor &tabelle);

// The insertion of the current row of `tabelle` into its web table.
WebAnweisung webEinfuegen(const vz::db::Cursor &tabelle);
// The update of every column of the web row whose key columns equal
// `schluessel` (one value per column of webSchluesselspalten, in order) with
// the values of the current row of `tabelle`. A key of another length sends
// nothing (a log-book line): it would change the rows of other kinds.
WebAnweisung webAendern(const vz::db::Cursor &tabelle, const QList<QVariant> &schluessel);
WebAnweisung webAendern(const vz::db::Cursor &tabelle, const QVariant &schluessel);
// The deletion of the rows of the web table of `tabelle` whose key columns
// equal `schluessel`, checked as webAendern checks it.
WebAnweisung webLoeschen(const QString &tabelle, const QList<QVariant> &schluessel);
WebAnweisung webLoeschen(const QString &tabelle, const QVariant &schluessel);
// The key as it is bound: a text trimmed of blanks (the web database keeps
// texts trimmed), a number as it is.
QVariant webSchluesselwert(const QVariant &schluessel);

// Sends the statement over a connection of its own (glSQLConnect, glSQLExec,
// glSQLDisconnect). An empty statement returns at once (true). False when no
// connection could be made (after the message of glSQLConnect) or the
// statement was refused (logged, not shown).
bool webAktualisieren(const WebAnweisung &anweisung);

} // namespace vz::kl
