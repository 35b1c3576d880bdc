#pragma once

#include "programs/austausch/webexport.h"

#include <QDate>

// The older export of veexposql: three fixed steps, each replacing its web
// tables as webexport.h describes (work table, bound statements, one RENAME
// TABLE per table once all its rows went through):
//   WEBSTAMM  the master tables (webstammTabellen()), every row, every field
//             but the passwords; the budget posts without kind B
//   WEBDISP   the booking view of the business year (buchungsansichtBauen),
//             built at every export
//   WEBRECH   the invoice register (one row per attachment of an issued
//             invoice), then the web table rechanla: created when missing,
//             emptied and refilled with every local attachment in one
//             transaction with bound values, so a failing refill keeps the
//             attachments it had
// Scripts: webstamm.sql, webdisp.sql, webrech.sql in the folder of setting
// `fxppfad`.
namespace vz::austausch {

struct DumpAuswahl {
    bool stammdaten = true;
    bool buchungen = true;
    bool rechnungen = true;
    bool anfragen = false; // the local requests join the master tables
};

// The master tables of the step, in order (auft last, with `anfragen`).
QStringList webstammTabellen(bool anfragen);

struct Zeitraum {
    QDate von;
    QDate bis;
};

// From 1 January of the year of the business-year end info.jaabdatum to that
// day; an empty period when info holds no end.
Zeitraum buchungszeitraum(vz::db::Session &session);

// The booking view as working cursor `alias`: one row per disposition dated
// in the period, in the order of date, order and number, with the names of
// its keys looked up (empty where the key is empty or not found), the staff
// hours of bhDispPersstd and the order number in 20 characters. The German
// reason when a table cannot be read.
std::optional<QString> buchungsansichtBauen(vz::db::Session &session, const Zeitraum &zeitraum, const QString &alias);

// Runs the ticked steps; the log-book entry "Export in WEBDatenbank" first.
// Without a connection the scripts are written and nothing is sent. Shows the
// closing message (exportMeldung).
Exportergebnis webDumpAusfuehren(vz::db::Session &session, const DumpAuswahl &auswahl, const Zeitraum &zeitraum,
                                 const ExportAnzeige &anzeige = {});

} // namespace vz::austausch
