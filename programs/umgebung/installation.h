#pragma once

#include <QVariant>

#include <initializer_list>

class umgebung;

// The installation a program runs at, told apart by its code: the setting
// `plz` (copied at start from the installation record's `info.plz`, a number
// like a postal code). Every place that behaves differently at one
// installation asks here and names the installation; the rule tables keyed by
// installation (time accounting, staff bookings, quick entry, daily
// surcharges) are keyed by these names too.
//
// Each name says what the installation is where the code knows it (a place
// whose hooks or captions carry its name), otherwise what differs there; the
// code stands beside it. A code without a name is still an installation: it
// compares equal to nothing named and gets every rule's default.
namespace vz {

enum class Installation : int {
    // No installation of its own (the class default 0, or no number).
    Keine = 0,

    // Time accounts: the pause is stored, taken per stamp pair, and a day
    // without pause stamps gets its pause from the gaps between the pairs.
    PauseNachLuecken = 101,
    // Hook `morlinghof_VvVorZE` before the clock evaluation; the year-end books
    // overtime onto the annual account (JAZVOR); the day book keeps the plus,
    // minus and correction values of a day without attendance.
    Morlinghof = 102,
    // Outside clock system: the special-day import `exprimion` and the
    // transfer of a closed booking period.
    Primion = 103,
    // The staff card shows the time-recording key.
    PersonalZeSchluessel = 104,
    // The staff card offers the budget post instead of the cost centre; the
    // vehicle card says "AG-Nr."; the quick entry's daily surcharges follow a
    // take-over, only for organisation group "FORST" on outside orders.
    Haushaltsstellen = 105,
    // The toolbar's document button "DMS D3"; no web database check; no web
    // order update from the order card; closing the quick entry and the
    // material booking checks the dispositions for duplicate keys.
    DmsD3 = 106,
    // No web database check; no web order update from the order card; the
    // order's device line names the responsible person and the creating user.
    GeraetezeileMitVerantwortlichem = 107,
    // The order-number pool dialog "Auftragsnummern Molvaren".
    Molvaren = 108,
    // The order-number pool dialog "Auftragsnummern Wexlingen" (four digits).
    Wexlingen = 109,
    // Hook `bfvw_VvVorZE` before the clock evaluation and at the end of the
    // preprocessing; printer button on the start mask; extra fields of a new
    // order; debitor captions on the customer card; the service list's tab order.
    Bfvw = 110,
    // A mobile order saved on the order card is checked into the web database.
    WebauftragMobil = 111,
    // An order made from an offer takes the offer's full text; the service
    // list books positions only.
    AngebotVolltext = 112,
    // Hook `harlgau_vvvorVorVerarb` first in every preprocessing call.
    Harlgau = 113,
    // Hook `kolmerstedt_VvVorZE`; no notice of more hours booked than stamped.
    Kolmerstedt = 114,
    // Hook `ruvenbrok_VvVorZE`; the pause is stored, a day without pause
    // stamps gets a weekday pause; no notice of more hours booked than stamped.
    Ruvenbrok = 115,
    // Time accounts: the pause is stored.
    PauseGespeichert = 116,
    // Time accounts: the pause is stored and taken per stamp pair.
    PauseJePaar = 117,
    // The special-day import `ZeTisotUlmor` (a missing program is shown).
    ZeTisotUlmor = 118,
    // The service list's report "UMRO_ARTILV"; material quantities with three
    // decimals; a surcharge taken out of an entry is kept.
    Umro = 119,
    // The order selection lists objects with their site, works, street and town.
    AuswahlMitObjekten = 120,
    // A surcharge taken out of an entry is kept; the quick entry's daily
    // surcharges follow a take-over.
    ZuschlagBehalten = 127,
    // The outside clock's files (with the system's own time recording).
    Aussenuhr = 128,
    // The transfer form starts with the head settings taken over.
    UmbuchenMitKopf = 129,
    // The quick entry's save writes its trace log.
    SchnellerfassungProtokoll = 130,
    // Closing the quick entry lists the staff rows without person number.
    PersonloseZeilen = 131,
    // The booking-only program: mask from the setting, tour button on, day
    // overview off; a user linked to a person may book others.
    BuchenMitTouren = 132,
    // The booking-only program: mask from the setting, day overview off.
    BuchenEigeneMaske = 133,
    // A user linked to a person may book others.
    AndereBuchen = 134,
    // A user linked to a person may book others unless the installation is
    // named "Liegenschaftsmanagement"; the planning's mobile export.
    AndereBuchenAusserLiegenschaft = 135,
    // The quick entry in change mode copies no duration into the vehicle slots.
    DauerNichtInFahrzeuge = 136,
    // The quick entry's daily surcharges follow a take-over; the surcharge form
    // types hours as h,mm with the mask "##.##".
    ZuschlagNachUebernahme = 137,
    // The request desk's opening offers released requests again that the web
    // database marks exported and the local table lacks, before the web pull.
    AnfragenNeuExport = 139,
    // The request desk's refresh asks, then pushes the local statuses of the
    // requests into the web database.
    AnfragenStatusabgleich = 140,
    // No web database check.
    OhneWebabgleich = 141,
    // No web database check.
    Orvik = 142,
    // Closing an order's plans asks first; the short planning of an order
    // takes typed budgets and shows the order card's rest budgets.
    PlanAbschlussFrage = 143,
    // The order overview's previous-years button; the customer card's
    // salutations of "Stadtentwässerung Tarvenau".
    Vorjahresinfo = 144,
    // The surcharge form's text column and h,mm mask; the planning's mobile export.
    ZuschlagTextspalte = 145,
    // The surcharge form types hours as h,mm with the mask "##.##".
    ZuschlagStundenmaske = 146,
    // Leaving the order overview's services checks invoice numbers against
    // the disposition states.
    RechnungsnummernPruefen = 147,
    // A batch's tour duration is held in hours.
    StapelInStunden = 148,
    // The plan list sorts its plans by plan number.
    PlanlisteNachNummer = 149,
    // Plans set to done report their request done.
    PlanAnfrageErledigen = 150,
    // The planning's mobile export.
    PlanungExportMobil = 151,
    // The mobile batch overview with a works restriction always lists the
    // batches to be corrected at start.
    StapelKorrekturImmer = 170,
};

// The numeric code of an installation (as `info.plz` holds it).
constexpr int installationsCode(Installation a)
{
    return static_cast<int>(a);
}

// The installation of a stored code: a number, or a text holding one (blanks
// around it, decimal point or comma), rounded to whole; anything else (empty,
// no number, a date, out of range) is `Keine`.
Installation installationAus(const QVariant &code);

// The installation of a settings object (setting `plz`).
Installation installation(const umgebung &settings);
// The installation of the running program (the settings object
// ProjektUmgebung(); a changed setting is seen at the next call).
Installation installation();

// Whether the running program is at installation `a`, or at one of `eine`.
bool istInstallation(Installation a);
bool istInstallation(std::initializer_list<Installation> eine);

} // namespace vz
