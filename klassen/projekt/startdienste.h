#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

// What the start masks, their flyouts and the standard toolbar need to open
// the forms of the system, and the few procedures of the domain rules they
// call.

// The kind of vehicle a vehicle form works on ("F" vehicles, "M" machines,
// "I" inventory, "A" all kinds): the entry that opens the form sets it just
// before and clears it once the form has closed; the form reads it while it
// is open. Empty while no such entry runs.
extern QString cFumaSatzart;
// The kind of the vehicle groups ("F" or "M") that the group form `stfmgp`
// reads, set in the same way by the group entries.
extern QString cFmgpSatzart;
// The program code of the report program: "VR_REPORT" while the report
// program runs (its start program sets it), empty in every other program.
// Master-data overviews test it and then withhold their editing functions;
// the cost-centre lookup leaves setting `Kost` alone there.
extern QString cExeReport;

namespace vz::kl {

// ---- the table of forms

// Opens a form of the system by its name ("veauftff", "stdaauft", ...) with
// the arguments the calling entry passes, modally (a form opened from inside
// a form): it returns once the form has closed. The subsystems that build the
// forms enter them here (formAnmelden); a name nobody entered says so in one
// German line, "Die Maske „<name>“ ist in dieser Version noch nicht
// enthalten.", and nothing else happens. Answers true when the form was
// opened.
using FormOeffner = std::function<void(const QVariantList &argumente)>;
bool oeffneForm(const QString &name, const QVariantList &argumente = {});
// The same for an entry nobody waits on: an entry of a start mask or of its
// flyouts, a bar of a main menu, a button of the main window's toolbars, the
// first form of a small program. The form opens modeless (unless it is modal
// itself, vz::ui::ModelessOpening): the main window's toolbars and menus and
// the other open forms stay usable while it is open. It still returns once
// the form has closed, so the entry's remaining steps run after it.
bool oeffneFormAusEintrag(const QString &name, const QVariantList &argumente = {});
// Enters (or, with an empty function, withdraws) the opener of a form. Names
// compare without regard to case.
void formAnmelden(const QString &name, FormOeffner oeffner);
bool formAngemeldet(const QString &name);

// The same table for a form that answers a value when it closes (the older
// selection forms): opens it by name with the arguments and answers its value,
// or none when the form is not entered (its line is shown), did not open or
// gives no value. Opened with oeffneForm, its value is dropped.
using FormWertOeffner = std::function<QVariant(const QVariantList &argumente)>;
std::optional<QVariant> oeffneFormWert(const QString &name, const QVariantList &argumente = {});
// Enters (or withdraws) the opener of a form that answers a value; an invalid
// value is none.
void formMitWertAnmelden(const QString &name, FormWertOeffner oeffner);

// The line shown for a form that is not part of this version.
QString formFehltText(const QString &name);

// A form that entries open but that no part of this system describes (its
// callers' Parts leave it open and no master table stands behind it): entered
// with formNichtImSystemAnmelden, opening it shows the one line
// formNichtImSystemText, "Die Maske „<name>“ ist nicht Bestandteil dieses
// Systems.", and nothing else happens.
QString formNichtImSystemText(const QString &name);
void formNichtImSystemAnmelden(const QString &name);

// Sets one of the kind variables above for the life of the object and puts
// back the former value after (the entry's click).
class SatzartSetzen {
public:
    SatzartSetzen(QString &variable, const QString &wert) : m_variable(variable), m_alt(variable)
    {
        m_variable = wert;
    }
    ~SatzartSetzen() { m_variable = m_alt; }
    SatzartSetzen(const SatzartSetzen &) = delete;
    SatzartSetzen &operator=(const SatzartSetzen &) = delete;

private:
    QString &m_variable;
    QString m_alt;
};

// ---- procedures of the domain rules the start masks call

// The program right test of the start masks: the `glprog` row with `typ`
// pcProg and the name pcName (upper case, padded to 10 characters). When the
// row exists and the logged-in user's digit of `rechteprog` at its `byte` is
// "0" or blank, "Sie haben keine Berechtigung für diesen Programmteil !" is
// shown and the answer is false; otherwise (also without such a row) true.
// Without a data session the answer is true: nothing can be looked up.
bool bhPruefRecht(const QString &pcProg, const QString &pcName);

// The single export of changed master data to the mobile devices (a queue
// word such as "E Pers"): with setting `mobil_pb` "1" it goes to the
// synchronisation program of the mobile link (bhImExportVarerarez,
// klassen/projekt/mobilabgleich.h); otherwise nothing happens.
void bhExportEinzeln(const QString &pcEinzeln);
// Runs what a form queued in setting `mobil_ExportEinzeln`: a non-empty value
// goes to bhExportEinzeln once and the setting is emptied. Answers true when
// something was queued.
bool einzelExportAusfuehren();
// Queues the single export of the mobile devices' table `tabelle` ("Aart",
// "Obje") in setting `mobil_ExportEinzeln`: "E " and the table when nothing
// is queued, the table added to the queued word otherwise ("E Pers Aart"),
// nothing when the word names it already.
void einzelExportVormerken(const QString &tabelle);

} // namespace vz::kl
