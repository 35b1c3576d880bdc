#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the single outside-invoice booking form decides before and after its
// save, without a widget: the installations' rules, the checks of an entry in
// their order with their messages and the field that takes the focus, the
// ledger row's cost kind and text, and what the form and its caller get after
// a save or the delete step. The save itself is the disposition writer with
// Schreiboptionen::fremdrechnung (dispositionsschreiber.h).
namespace vz::buch {

// The installations' rules of the invoice booking, one table keyed by the
// installation's code (setting `plz`).
struct Fremdrechnungsregeln {
    // 121: a named staff booking's expense budget post stays open to change.
    bool ausgabestelleBeiBenannterDisposition = false;
    // 122 to 125: the ledger account is typed (on, caption bold and blue),
    // the expense budget post is off.
    bool kontoStattAusgabestelle = false;
    // 122: the ledger account must begin with "6".
    bool kontoMitSechs = false;
    // 126: activity "0100" books consumption costs ("V") on the vehicle.
    bool verbrauchBeiAart0100 = false;
};
Fremdrechnungsregeln fremdrechnungsregeln(int plz);
// The rules of the running program's installation.
Fremdrechnungsregeln fremdrechnungsregeln();

// The cost kind of the invoice's vehicle cost row: "F", or "V" for activity
// "0100" where the installation books it as consumption.
QString fremdrechnungKostenart(const QString &aartNr, const Fremdrechnungsregeln &regeln = fremdrechnungsregeln());
// The text of the invoice's vehicle cost row: the booking text without
// surrounding blanks, with " (Betrag mit Skonto)" when a discount rate is given.
QString fremdrechnungKostentext(const QString &text, double skontoProz);

// The fields a refused check puts the focus on.
enum class Fremdrechnungsfeld {
    Keines,
    Konto,
    Lieferant,
    Buchungsdatum,
    Netto,
    Kostenstelle,
    Taetigkeit,
    Rechnungsnummer,
    Rechnungsdatum,
    Faelligkeitsdatum,
    Ausgabehaushaltsstelle,
};

// An entry as the mask holds it.
struct Fremdrechnungseingabe {
    // The change state (a shown disposition is changed), with that
    // disposition's status and its invoice row's batch number.
    bool aenderung = false;
    int dispStatus = 0;
    QString stapNr;
    QString hsakoNr, liefNr, kostNr, aartNr, rgNr, uhstNr;
    QDate dispDat, rgDat, faelligDat;
    double gesamt = 0;
    // an internal order (not `typ`)
    bool internerAuftrag = true;
    // setting `Kost`
    QString kost;
};

struct Fremdrechnungspruefung {
    bool ok = true;
    QString meldung;
    Fremdrechnungsfeld fokus = Fremdrechnungsfeld::Keines;
};

// The checks of the save in their order; the first that fails answers its
// message and focus (the two of the change state move no focus). The invoice
// date outside the business year is a warning (`bhCheckBuchjahr`, shown
// through the interaction service) and the checks go on.
Fremdrechnungspruefung fremdrechnungPruefen(const Fremdrechnungseingabe &e,
                                            const Fremdrechnungsregeln &regeln = fremdrechnungsregeln());

// How the form was opened: its mode ("N", "B", "L" or empty), what the
// caller named (`was` 0 to 4), the multiple booking, and whether
// `StammdatenModus` was "N" at opening.
struct Fremdrechnungsaufruf {
    QString modus;
    int was = 0;
    bool mehrfach = false;
    bool neuBeiOeffnung = false;
};

// What follows a committed save or the delete step: whether the form closes,
// the `ToAwKey` it leaves (none: unchanged), the `Disp_Nr` (none: unchanged)
// and the form's mode from now on (none: unchanged; the multiple booking goes
// on in mode "B" with the saved booking shown).
struct Fremdrechnungsrueckgabe {
    bool schliessen = false;
    std::optional<QString> toAwKey;
    std::optional<int> dispNr;
    std::optional<QString> modus;
};

inline const QString kFremdrechnungMehrfach = QStringLiteral("MEHRFACH");
inline const QString kFremdrechnungGeloescht = QStringLiteral("!!!DELETED!!!");

// After a committed save of disposition `dispNr` of `auftrag`.
Fremdrechnungsrueckgabe fremdrechnungGespeichert(const Fremdrechnungsaufruf &a, const QString &auftrag, int dispNr);

// Whether the delete step offers its menu ("Disposition <Löschen",
// "Disposition <Umbuchen/Stornieren"): a disposition not invoiced whose
// invoice is not integrated. Otherwise, and after a dismissed menu, the step
// goes on to the rebook/cancel form.
bool fremdrechnungLoeschmenue(int dispStatus, const QString &stapNr);

// The delete step's outcome: deleted (bhDispositionLoeschenRech), rebooked or
// cancelled (veauftumbu handed back a key), or nothing.
enum class Loeschausgang { Nichts, Geloescht, Umgebucht };
Fremdrechnungsrueckgabe fremdrechnungNachDemLoeschen(const Fremdrechnungsaufruf &a, Loeschausgang ausgang);

} // namespace vz::buch
