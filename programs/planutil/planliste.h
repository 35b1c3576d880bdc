#pragma once

#include "platform/db/result.h"
#include "programs/planutil/plandialoge.h"
#include "programs/planutil/planutil.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// The rules of the plan list of "Planung Aufträge" over values: the period
// entries, the tests a plan passes to be listed (in their order), the
// orders that no longer exist (one statement over the listed cursor), the
// columns and colour of a row, and the key by which a row is found again.
// The form fills its list control from these and decides nothing itself.
namespace vz::plan {

// ---- period -----------------------------------------------------------------------

// A period of the list: an invalid day is an empty field. An empty end day
// switches the period test off.
struct PlanZeitraum {
    QDate von;
    QDate bis;
};

// The entries of the period combo in their order ("Alle" first).
QStringList planZeitraumEintraege();

// The two days an entry sets, from `heute` (weeks start on Monday): "Alle"
// empty to 31.12.2099, "ohne Termin" both empty, "Heute", "Morgen", "akt.
// Woche" and "nächste Woche" (Monday to Sunday), "2 Wochen" (this Monday and
// 13 days), "Monat" and "Jahr" (the calendar month and year). An unknown
// entry answers nothing.
std::optional<PlanZeitraum> planZeitraum(const QString &eintrag, const QDate &heute);

// The end day "Alle" sets (also when the option "Alle" is chosen).
QDate planZeitraumAlleBis();

// ---- the tests of the fill --------------------------------------------------------

// The boxes and fields of the list that decide which plans it shows.
struct PlanListenFilter {
    PlanZeitraum zeitraum;
    bool geplant = true;
    bool zurueckgestellt = true;
    bool erledigt = false;
    bool terminueberschreitung = false;
    bool nurEigene = true;
    QString userNr;  // the logged-in user (setting `user_nr`)
    QDate heute;
};

// The values of one plan the list reads (a row of `auftplan`).
struct PlanWerte {
    QString auft_nr;
    int plan_nr = 0;
    QDate plandat;
    int planstatus = 0;
    QDate vonplandat;
    QDate bisplandat;
    double plananzstd = 0;
    QString text;
    QString einsatzort;
    QString aart_nr;
    QString anpers_nr;
    QString teamp_nr;
    QString teamfm_nr;
    QString user_nr;
    QString user_name;
    QDate druckdat;
    int wichtig = 0;
    bool material = false;
    bool tgrup = false;
};

// The values of the current row of a cursor with the fields of `auftplan`.
PlanWerte planWerte(const vz::db::Cursor &plaene);

// The test a plan fails first, in the order the fill applies them.
enum class PlanProbe {
    Gezeigt,       // every test passed
    Zeitraum,      // neither its start day nor its end day lies in the period
    Termin,        // "Terminüberschreitung": not overdue
    Status,        // its status box is unticked
    NurEigene,     // "nur Eigene": another user's plan
    OhneAuftrag,   // its order no longer exists
};

// True when the plan's end day is set, lies before today and it is not done.
bool planUeberfaellig(const PlanWerte &plan, const QDate &heute);

// The first test the plan fails: the period (either day inside, both
// bounds included; an empty day is earlier than every day; off without an
// end day), "Terminüberschreitung" (only overdue plans), the status boxes
// (status 1, 7, 9; status 2 is never removed by them), "nur Eigene" (the
// plan's `user_nr` is the user's), then the order's existence
// (`auftragVorhanden`).
PlanProbe planListenProbe(const PlanListenFilter &filter, const PlanWerte &plan, bool auftragVorhanden);

// The order numbers (trailing blanks removed) of the rows of the cursor
// `alias` in the session whose order is not in table `auftkopf`: one
// statement, whatever the number of rows.
vz::db::Result<QSet<QString>> planFehlendeAuftraege(vz::db::Session &sitzung, const QString &alias);

// The log-book text for a plan whose order is gone: "Auftrag <order> -
// <plan right-aligned in 10> nicht mehr vorhanden!".
QString planOhneAuftragLogtext(const Plan &plan);

// The message after a fill that met plans without order: "Auftrag nicht
// angelegt: " and one line per plan ("<order> - <plan right-aligned in 10>").
QString planOhneAuftragMeldung(const QList<Plan> &plaene);

// ---- columns ----------------------------------------------------------------------

// What a row shows of others' tables.
struct PlanNachschlag {
    bool anlageGespeichert = false;       // an `auftanla` row of the plan exists
    std::optional<QString> aartName;      // the activity's name, when in `aart`
    std::optional<QString> persVorname;   // `pers.name2` of the responsible person, when in `pers`
    QString persNachname;                 // `pers.name1`
};

// The status picture of column 2.
enum class PlanStatusBild { Keins, Geplant, Zurueckgestellt, Erledigt };

// A row of the list: `spalten` holds the texts of columns 1 to 20 at index
// 0 to 19 (columns 1 to 3 are pictures and stay empty there).
struct PlanListenZeile {
    bool anlage = false;
    PlanStatusBild status = PlanStatusBild::Keins;
    bool ueberfaellig = false;
    QStringList spalten;
    int rot = 0;
    int gruen = 0;
    int blau = 0;
    QString tipp;
};

PlanListenZeile planListenZeile(const PlanWerte &plan, const PlanNachschlag &nachschlag, const QDate &heute);

// The column a list sorted by `spalte` (from 1) sorts on: column 8 (the
// creation day) by column 19, every other by itself.
int planSortierSpalte(int spalte);

// The plan a row's key (column 20) names: the order number (20 characters,
// trailing blanks removed) and the plan number; nothing for a text that is
// no key.
std::optional<Plan> planAusSchluessel(const QString &schluessel);

// ---- the fill ----------------------------------------------------------------------

// What a fill shows: its rows in cursor order and the plans met whose order
// is gone (for the closing message, shown only when a row is shown).
struct PlanListe {
    QList<PlanListenZeile> zeilen;
    QList<Plan> ohneAuftrag;
};

// Fills the list from the working cursor `alias` (every field of
// `auftplan`; its stored rows, read in one statement in row-number order):
// each row runs the tests of planListenProbe in order, a row that fails one
// leaves the cursor; a plan whose order is gone is written to
// the log book (planOhneAuftragLogtext) and named in the answer. The rows
// shown read the activity names (`aart`), the person names (`pers`) and the
// attachment rows (`auftanla`) in one statement each, whatever the number of
// rows. A refused read or removal is answered; the cursor then may hold
// rows the list would not show.
vz::db::Result<PlanListe> planListeFuellen(vz::db::Session &sitzung, const QString &alias,
                                           const PlanListenFilter &filter);

// ---- print ------------------------------------------------------------------

// The seek word the job-sheet print is given for one plan: "PLAN" and the
// row's key (column 20).
QString planDruckSeek(const QString &schluessel);

// What the list's print buttons hand to the report start: the catalogue
// entry (`ToRepoKey`) and, for the job sheet, the seek word of the selected
// row (`ToRepoSeek`). The overview takes setting `DruckAuftplanue` ("PLANUNG
// 102" when the setting does not exist), the job sheet `DruckAuftplan`
// ("PLANUNG   101"); an empty setting answers the German message.
struct PlanDruckStart {
    QString repoKey;
    QString repoSeek;
};
std::variant<PlanDruckStart, QString> planDruckStart(bool arbeitszettel, const QString &schluessel);

// ---- actions on the marked rows ----------------------------------------------

// Each action takes the keys (column 20) of the marked rows and the dialog's
// result, and changes every plan found in one level through the plan
// procedures (planutil.h). True when plans were changed; false when the
// dialog was cancelled (nothing changed); a refusal, or an unreadable
// result with a German message, is answered (nothing changed). Keys that
// name no plan are skipped.

// The status dialog's result "1", "7" or "9"; empty or "0" is cancelled.
vz::db::Result<bool> planStatusAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                       const QString &ergebnis, bool anfrageErledigen);

// The date dialog's result (read by planTerminLesen, plandialoge.h: a
// start after the end is written as given); plans of status 9 keep their
// days.
vz::db::Result<bool> planTermineAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                        const QString &ergebnis);

// The staff dialog's result (read by planPersonenLesen); plans of status 9
// keep their persons.
vz::db::Result<bool> planPersonenAendern(vz::db::Session &sitzung, const QStringList &schluessel,
                                         const QString &ergebnis);

} // namespace vz::plan
