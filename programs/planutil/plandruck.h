#pragma once

#include "platform/db/condition.h"
#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The plan print ("Drucken Planung", forms/planung/awauftplan): the
// selection condition over `auftplan`, the period entries, the sort lists of
// the three grouping levels, and the print records `curDrucken` and
// `curDruckenVariablen` the layouts std_auftplan (job sheet) and
// std_auftplanue (plan list) print from. The rules are functions over values;
// plan_fuellenplan reads what a record names and writes the two cursors.

// ---- the sort labels and the group rules ----------------------------------

// The time entries "Tag", "Woche", "Monat" of the sort lists.
QStringList plan_zeiteintraege();

// What a sort label groups by.
enum class PlanGruppenregel {
    Keine, Tag, Woche, Monat, Mitarbeiter, TeamPersonen, TeamFuhrpark, Betrieb, Taetigkeit, Auftrag, Objekt,
    Strasse, Ort, Kostenstelle
};

// The rule of a sort label: the time entries, the who labels "Mitarbeiter",
// "Team Personen", "Team Fuhrpark", "Betrieb", "Tätigkeit", the where labels
// "Auftrag", `labObje`, "Straße", "Ort", `labKost` (the settings' values,
// compared without surrounding blanks); Keine for anything else, also for an
// empty label.
PlanGruppenregel plan_orderby(const QString &pcOrderBy, const QString &labObje, const QString &labKost);

// Group key (up to 20 characters) and label (up to 100) of a print record
// under a rule: "Tag", "Woche", "Monat" the end day as yyyymmdd (blanks when
// empty) with the day, the week (plan_woche) or the month as two characters
// right-aligned (" 0" when empty); "Ort" the district number as text ("0"
// without district); the others the record's key field and its name field.
struct PlanGruppe {
    QString nr;
    QString bez;
};
PlanGruppe plan_gruppe(PlanGruppenregel regel, const vz::db::RowValues &satz);

// The week number of a day: weeks begin on Sunday, week 1 holds 1 January
// (0 for the empty date).
int plan_woche(const QDate &tag);

// ---- the sort lists ----------------------------------------------------------

// The three sort combos: their lists and which one is enabled (1 to 3).
struct PlanSortlisten {
    QStringList liste[3];
    int aktiv = 1;
};

// The lists after a change of the who or where column, from the values the
// first two combos held before: combo 1 the time entries, `sort2value` and
// `sort3value`; combo 2 `sort2value` alone when combo 1 held a time entry,
// else the time entries and `sort2value`; combo 3 `sort3value` alone when
// combo 1 or 2 held a time entry, else the time entries and `sort3value`.
// Combo 1 enabled. Entries that are empty are left out.
PlanSortlisten plan_sortlistenNeu(const QString &sort2value, const QString &sort3value, const QString &wert1,
                                  const QString &wert2);

// The lists after a choice was confirmed in combo `combo` (1 to 3), with the
// values the first two combos hold then: combo 1 decides the list of combo 2
// (and of 3 for a who or where label), combo 2 that of combo 3; the next
// combo is enabled in the turn 1, 2, 3, 1. A value that is neither a time
// entry nor one of the two labels leaves the lists as they are. A combo
// whose list changes shows its first entry.
PlanSortlisten plan_sortWahl(const PlanSortlisten &vorher, int combo, const QString &sort2value,
                             const QString &sort3value, const QString &wert1, const QString &wert2);

// ---- the period entries ---------------------------------------------------------

// The entries of the period combo.
QStringList plan_druckzeitraeume();

// The from- and to-date of a period entry (an invalid date is the empty
// date); weeks begin on Monday. No value for an entry the list lacks.
struct PlanZeitraum {
    QDate von;
    QDate bis;
};
std::optional<PlanZeitraum> plan_druckzeitraum(const QString &eintrag, const QDate &heute);

// ---- the selection condition --------------------------------------------------

// One criterion of the who or where column: the plan field compared and the
// keys of the Von and Bis lookups (texts, or the district as a number). An
// empty Bis key (0 for the district) sets no upper bound.
struct PlanDruckKriterium {
    QString feld;
    QVariant von;
    QVariant bis;
};

struct PlanDruckAuswahl {
    QDate von; // empty: no lower bound
    QDate bis; // empty: plans without end day only
    std::optional<PlanDruckKriterium> wer;
    std::optional<PlanDruckKriterium> wo;
    bool geplant = true;         // status 1
    bool zurueckgestellt = true; // status 7
    bool erledigt = false;       // status 9
    // only plans whose end day is set and lies before `heute` and whose status
    // is not 9
    bool nurUeberschritten = false;
    QDate heute;
};

// The condition over `auftplan`, every value bound: the plan's whole period
// in the range (start on or after the from-date, end on or before the
// to-date; the empty date lower than every date), each criterion between
// its keys, the status among those ticked (no status box: every status).
vz::db::Condition plan_druckbedingung(const PlanDruckAuswahl &auswahl);

// The plan of a direct print: the selector "PLAN" + order number (20) + plan
// number (6, right-aligned) as the plan list hands it in `toRepoSeek` (its
// first four characters are not examined). No value for an empty selector.
struct PlanDirektdruck {
    QString auft_nr;
    int plan_nr = 0;
};
std::optional<PlanDirektdruck> plan_direktdruck(const QString &toRepoSeek);
vz::db::Condition plan_direktbedingung(const PlanDirektdruck &plan);

// Reads the plans that meet the condition into the working cursor `curPlan`
// of the session (made anew), with every field of `auftplan`, ordered by
// `plandat`, `auft_nr`, `aart_nr`. Answers the number of plans.
vz::db::Result<int> plan_druckplaeneLesen(vz::db::Session &sitzung, const vz::db::Condition &bedingung);

// ---- the texts of a print record -------------------------------------------------

// A quantity with two decimals and the thousands point of the German number
// format, without blanks: 1.234,50; a quantity wider than "999,999.99" is
// shown whole (1.234.567,00).
QString plan_mengentext(double menge);

// One line of `material`: the quantity text, one tab when it is longer than 9
// characters, two when longer than 4, else three; the unit's name without
// its padding, a blank and a tab; the article text without surrounding blanks, a blank and a
// tab; "(Nr.: " + article number + " )" when there is one; a carriage return.
QString plan_materialzeile(double menge, const QString &einheit, const QString &bez, const QString &arti_nr);

// A memo list and the barcode texts beside it, each line ended by a carriage
// return.
struct PlanListe {
    QString text;
    QString barcodes;
};

// The activity list of a plan (one activity number per line): for each line
// whose number (padded or cut to 10) `name` knows, the number and the name
// without surrounding blanks, a blank between, in `text`; "*T" + number + "*"
// in `barcodes`. Lines whose number is unknown add nothing.
PlanListe plan_taetigkeiten(const QString &aartmemo,
                            const std::function<std::optional<QString>(const QString &aart_nr)> &name);

// The members of a team as bhTeamErmitteln lists them (each line beginning
// with the member's number of `breite` characters): the numbers as they
// stand (trailing blanks kept) in `text`, `praefix` ("*P", "*F") + number
// without blanks + "*" in `barcodes`.
PlanListe plan_teamliste(const QString &mitglieder, int breite, const QString &praefix);

// The responsible person's name: first name, a blank and surname, each
// without surrounding blanks; "----" when the person was not found (also for
// a plan without person).
QString plan_personname(const std::optional<std::pair<QString, QString>> &name1name2);

// A postal code as five digits with leading zeros ("00000" for none).
QString plan_plz(const QVariant &plz);

// ---- the attachments ------------------------------------------------------------

// The pictures of the plans' attachment archives during a print run: each
// archive is written and unpacked into a new sub-folder of the temporary
// folder of its own, named after the archive's name cut to a file name, so
// that no stored name reaches outside it; all of them are removed by
// aufraeumen (the form's closing) and by the destructor.
class PlanAnlagen {
public:
    // `tempOrdner`: the temporary folder (glTempPfad()).
    explicit PlanAnlagen(QString tempOrdner);
    ~PlanAnlagen();
    PlanAnlagen(const PlanAnlagen &) = delete;
    PlanAnlagen &operator=(const PlanAnlagen &) = delete;

    // Writes the archive `inhalt` under the file name of `bez`, unpacks it
    // (glUnZip) and answers the path of the last picture (extension "JPG" in
    // any case, by name) of the work folder, or "" when it holds none or
    // cannot be made (reported).
    QString entpacken(const QString &bez, const QByteArray &inhalt);
    // Removes every work folder made so far with its files.
    void aufraeumen();
    // The work folders made so far.
    QStringList ordner() const { return m_ordner; }

private:
    QString m_temp;
    QStringList m_ordner;
};

// The last part of a stored archive name after every folder separator ("\",
// "/") and drive, without control characters; "anlagen.zip" when nothing
// usable is left ("", ".", "..").
QString plan_anlagenDateiname(const QString &bez);

// ---- the print records --------------------------------------------------------

// What a print run takes of the form: the values of the three sort combos,
// the two period fields and the settings `labObje` and `labKost`.
struct PlanDrucklauf {
    QString sort[3];
    QDate vonDatum;
    QDate bisDatum;
    QString labObje = QStringLiteral("Objekt");
    QString labKost = QStringLiteral("Kostenstelle");
};

// The field lists of the two cursors (as glFelder gives them).
QString plan_druckfelder();
QString plan_druckvariablenfelder();

// Builds `curDruckenVariablen` (one row) and `curDrucken` (one record per
// plan of `curPlan`, in its order) in the session, anew, and leaves
// `curDrucken` in the order of its tag `curdruck_1` (the three group keys;
// equal keys keep the plans' order) on its first row. Reads the plans'
// orders (only those not closed), ordering parties, requests, names,
// teams, material lines and attachment archives; writes no table.
vz::db::Status plan_fuellenplan(vz::db::Session &sitzung, const PlanDrucklauf &lauf, PlanAnlagen &anlagen);

