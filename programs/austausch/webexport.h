#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// Exports of local tables to the web and mobile databases (data source of
// setting `odbcweb`), GUI-free; the forms veexposql1 and veexposql show them.
//
// A data set replaces the web table of its name whole, and only whole: its
// rows are written with the text writer (dbf2sql) into the pass's script in
// the folder of setting `fxppfad`, for the work table "vz_neu_" + name, and
// sent as statements with bound values (the same values the script holds as
// literals). Only when every statement of the data set went through is the
// work table swapped in with one RENAME TABLE (the old table becomes
// "vz_alt_" + name and is dropped), so a reader of the web database sees the
// old table or the new one, never a missing or half filled one. A refused
// statement is logged by glSQLExec without its values; the data set then
// keeps its web table and its work table is dropped. Passwords never leave:
// the fields of webPasswortfelder() are in no script and no statement.
namespace vz::austausch {

// ---- the export list --------------------------------------------------------

// One row of the export list (working cursor curFiles of the form).
struct Datensatz {
    QString tabelle;   // caption shown in the grids
    QString curname;   // name of the working cursor, shown only
    QString filename;  // the local table, also the web table it replaces
    bool logExport = true;
    bool logIndiv = false;
    int anzsatz = 0;   // rows the condition found at the last export
    int ausgabeNr = 1; // pass 1 to 4
    QString cwhere;    // condition (fixed expression grammar), empty: all rows
    QString cFields;   // field list, comma-separated, empty: all fields

    bool operator==(const Datensatz &) const = default;
};

enum class Exportmodus { Auft, Mob };

// "AUFT" or "MOB" (trimmed, any case); nothing for any other parameter.
std::optional<Exportmodus> exportmodusAus(const QString &parameter);

// The check boxes of mode AUFT.
struct Exportauswahl {
    bool stammdaten = true;
    bool buchungen = false;
    bool rechnungen = false;
    bool anfragen = false;
};

struct Exportliste {
    QList<Datensatz> saetze;
    int durchgaenge = 1; // highest pass of the ticked boxes
};

// Builds the list of a mode: the data sets of the ticked boxes (mode AUFT) or
// the fixed list of mode MOB, each with its standard condition, then the
// installation's branches (135, 151: setting `plz`). With no box ticked the
// list is empty and the pass count is `bisherigeDurchgaenge`.
Exportliste exportlisteBauen(Exportmodus modus, const Exportauswahl &auswahl, int bisherigeDurchgaenge = 1);

// The fields that never leave the house (table, field), lower case.
const QList<std::pair<QString, QString>> &webPasswortfelder();

// Checks a data set as it may have been typed in the editing grid: the table
// is a table of the session's dictionary whose name can stand in a statement,
// the field list names fields of it (no password field), the condition reads
// by the fixed grammar over the table's fields as a logical value, calls no
// function and names nothing else, and the pass is 1 to 4. The German line
// that names the data set and what is wrong, or nothing.
std::optional<QString> datensatzPruefen(const vz::db::Session &session, const Datensatz &satz);

// ---- running an export ------------------------------------------------------

// Whether the data source of `odbcweb` answers now (the connection is closed
// again at once).
bool webVerbindungTesten();

// What the forms show while an export runs.
struct ExportAnzeige {
    // an entry of the activity log (put in front of the earlier ones)
    std::function<void(const QString &)> protokoll;
    // statement `zeile` of `zeilen` of the data set in hand was sent
    std::function<void(int zeile, int zeilen)> fortschritt;
};

// What became of an export.
struct Exportergebnis {
    bool verbunden = false;      // a connection to the web database was had
    QStringList getauscht;       // web tables replaced
    QStringList ohneZeilen;      // data sets that found no row: web table untouched
    QStringList unveraendert;    // data sets whose web table was kept, each with why
    QStringList skripte;         // the script files written
    bool abgebrochen = false;    // ended before the data sets (a script could not be made, "Nein")

    bool vollstaendig() const { return verbunden && !abgebrochen && unveraendert.isEmpty(); }
};

// Runs the export of veexposql1 over the current list: connects to
// `odbcweb` (without a connection it asks whether the scripts shall be
// written anyway; "Nein" ends it), then for each pass 1 to `durchgaenge`
// creates export_web<n>.sql (mode MOB: export_mob1.sql) and takes the data
// sets of that pass whose export flag is set, in list order: the rows the
// condition finds (deleted rows not seen; staff who left and vehicles sold
// before today and, with the check flag at installation 135, the articles
// stocked at place HA are removed after counting), written into the script
// and sent and swapped as described above. A data set whose condition finds
// no row leaves its web table alone and writes no line. A data set refused by
// datensatzPruefen is not exported; its line goes to the log and the result.
// `anzsatz` of each exported data set is set. Writes the log-book entries of
// the export and shows the closing message: "Export abgeschlossen" only when
// every data set was swapped in, otherwise the data sets whose web tables were
// left as they were.
Exportergebnis webExportAusfuehren(vz::db::Session &session, Exportmodus modus, QList<Datensatz> &liste,
                                   int durchgaenge, const ExportAnzeige &anzeige = {});

// ---- the pieces the older export shares ------------------------------------

// The rows of table `satz.filename` as the working cursor `alias` of the
// session: the fields of the field list (all but the password fields when
// empty), the rows that meet the condition. Refused like datensatzPruefen;
// the German reason on failure.
std::optional<QString> datensatzLesen(vz::db::Session &session, const Datensatz &satz, const QString &alias,
                                      int *gefunden);

// Sends the rows of `quelle` to the web database over connection `h` for
// table `tabelle` and swaps them in (work table, bound inserts, one RENAME
// TABLE). The reason when the web table was kept (it is then as it was), or
// nothing when it was replaced. The source stands past its last row.
std::optional<QString> webTabelleErsetzen(int h, vz::db::Session &session, vz::db::Cursor &quelle,
                                          const QString &tabelle, const ExportAnzeige &anzeige = {});

// The closing message of an export.
QString exportMeldung(const Exportergebnis &ergebnis);

} // namespace vz::austausch
