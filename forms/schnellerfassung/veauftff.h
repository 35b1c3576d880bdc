#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/buchutil/schnellerfassunganlagen.h"
#include "programs/buchutil/schnellerfassungfahrzeuge.h"
#include "programs/buchutil/schnellerfassunglayouts.h"
#include "programs/buchutil/schnellerfassungeintrag.h"
#include "programs/buchutil/schnellerfassungliste.h"
#include "programs/buchutil/schnellerfassungsaetze.h"
#include "programs/buchutil/schnellerfassungspeichern.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"
#include "programs/buchutil/schnellerfassungzeiten.h"

#include <QDate>
#include <QHash>
#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class cmdbutton;
class geteingabefeld;
class getdatum;
class getzeit;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class butuebabverloe;
class suchenfeld;
}
namespace vz::mt {
class Kontext;
}
namespace vz::buch {
class Schnellerfassungsspeicher;
struct Speichereingabe;
}

// What the forms on this class do differently: the quick entry `veauftff`
// and the older single-entry form, which fills its own record.
struct Schnellerfassungsoptionen {
    QString formName = QStringLiteral("veauftff");
    QString programmname = QStringLiteral("veauftff");
    QString titel = QStringLiteral("Schnellerfassung");
    // Each default is the quick entry's rule; the older form switches them
    // (veauftmob.cpp, `veauftmobOptionen`).
    bool layouts = true;      // the layout of the mask code and its template
    bool team = true;         // team booking, its picker and the search of bookings
    bool listeFuellen = true; // the list filled from the stored bookings (continuation date, person change)
    // The older form's frame: its own buttons (cancel, copy, day overview),
    // no paging, help, machines, month or clock-time buttons, its captions
    // of the take-over group, the delete menu's rebooking, the booking menu's
    // month overview without date and surcharges at rate 0, no checks on
    // closing, the header's older rules (no special-day message, the
    // activity's hint without its list, the object's cost centre always, the
    // street from object or order only, the closing box "Arbeit erledigt").
    bool einzelrahmen = false;
    // The older slot rules: the kilometres never set to 0, only the hours
    // warning against the person's hours, a cost vehicle never mandatory and
    // of the activity's kind as stored; a partial clear keeps the vehicle
    // hours and kilometres, and no setting blanks the vehicles on every clear.
    bool aeltereFahrzeugregeln = false;
    // The older surcharge rules: a value above 24 hours refused, a kilometre
    // account's picture without "KM".
    bool aeltereZuschlagsregeln = false;
    // After a take-over the next entry moves a day on for every row of the end
    // date from the one that fills the day (`VEAUFTFFStundenProTag`) onward,
    // the presets read for each day; off: one day once the day is full.
    bool tagJeVollerZeile = false;
    // The older time rules: the overlap notice at every computation (not once
    // per entry), times computed without an entry date (no message), the
    // setting `VeauftffZktoDel` not read, surcharge slot 1 never given the
    // duration, the duration copied into the vehicles in every installation
    // and mode.
    bool aeltereZeitregeln = false;
    bool pauseDezimal = false;     // the pause field in decimal hours whatever the setting
    // ---- the save (veauftffspeichern.cpp): the rules of the save unit. Its
    // `saldenBisTag` also takes the form's day recomputation up to the day (not
    // today), `zuschlaegeJeTag` the form's surcharge amounts, `mehrarbeitEntfernen`
    // the notice after the commit, `protokoll` the usage line and the trace too.
    vz::buch::Speicherregeln speichern;
    bool abhakenAus = true;    // `cmdAbhaken` off after the save until the next load
};

// The quick entry of bookings (form object `schnellerfassung`): one person's
// bookings of a date range listed by day beside an entry mask that is taken
// over, not saved field by field. A take-over books the entry for the mask
// person or every active member of the team list, every day of its range, in
// one transaction through the one disposition writer; every check and
// question runs before it, the notices after the commit. Nothing stays
// pending between two actions. Other forms open by name through the table of
// forms.
class schnellerfassung : public frmstammdaten {
    Q_OBJECT

public:
    enum class Modus { Neu, Aendern };

    explicit schnellerfassung(Schnellerfassungsoptionen optionen = {}, QWidget *parent = nullptr);
    ~schnellerfassung() override;

    // ---- state
    Modus modus() const { return m_modus; }
    // Sets the mode: the take-over button's caption and colour, the delete
    // button, the plan button's caption follow it.
    void setModus(Modus m);
    const vz::buch::Schnellerfassungsanlage &anlage() const { return m_anlage; }
    // The status of the rights check: 1 read only, 2 full.
    bool nurLesen() const;
    // The continuation date the last list fill found.
    QDate fortsetzungsdatum() const { return m_fortsetzung; }

    // ---- steps
    bool Init() override;
    bool unmodal() override;
    bool QueryUnload() override;
    // The controls redrawn: the surcharge slots as their refresh says.
    void Refresh() override;

    // ---- verbs
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool NaechsterSatz() override;
    Q_INVOKABLE bool VorherigerSatz() override;
    Q_INVOKABLE bool geaendert() override;
    // Fills `curBuchen` and the list with the person's bookings of the search
    // range and prepares the next entry on the continuation date.
    Q_INVOKABLE bool CursorFuellen() override;
    // Takes the entry over (F10, the take-over button, Enter in an empty
    // vehicle slot); true when it was booked.
    Q_INVOKABLE bool uebernehmen(bool plF10 = true);
    // Loads the list's selected row into the mask (change mode).
    Q_INVOKABLE bool MaskeFuellen();
    // Clears the mask for the next entry (a partial clear keeps person,
    // dates, order, activity, vehicles and surcharge amounts; it empties
    // times, hours, vehicle hours and kilometres, surcharge accounts and
    // hours, place, planned job and cost vehicle); `komplett` also order,
    // activity, dates and vehicles, `fahrzeugeLoeschen` the vehicles. An
    // order the last entry closed goes too.
    Q_INVOKABLE void MaskeLoeschen(bool komplett = false, bool fahrzeugeLoeschen = false);
    // The delete button: the menu `loeumsto`, then delete or rebook.
    Q_INVOKABLE void loeschenKlick();
    // Deletes the booking loaded in the mask (after the delete question).
    Q_INVOKABLE bool loeschen();
    // Next and previous person in name order (without leaving date).
    Q_INVOKABLE void naechstePerson(bool vorwaerts = true);
    // The booking menu `veauftffbu` and what its choice opens.
    Q_INVOKABLE void buchungsmenue();
    // Sets the mask's person (as the person field does when confirmed).
    Q_INVOKABLE bool personSetzen(const QString &persNr);

    // ---- controls
    geteingabefeld *getPerson = nullptr;
    QLabel *labPerson = nullptr;
    getdatum *getsuchenVonDatum = nullptr;
    getdatum *getsuchenBisDatum = nullptr;
    olelistbox *oleListbox = nullptr;
    getdatum *getVonDatum = nullptr;
    getdatum *getBisDatum = nullptr;
    geteingabefeld *getAuftrag = nullptr;
    geteingabefeld *getAart = nullptr;
    geteingabefeld *getKost = nullptr;
    geteingabefeld *getObje = nullptr;
    geteingabefeld *getStra = nullptr;
    geteingabefeld *getOrts = nullptr;
    geteingabefeld *getText = nullptr;
    getzeit *getZeitVon = nullptr;
    getzeit *getZeitBis = nullptr;
    geteingabefeld *getPause = nullptr;
    geteingabefeld *getAnzStd = nullptr;
    geteingabefeld *getMenge = nullptr;
    geteingabefeld *getStdSatz = nullptr;
    // the vehicle slots: lookups of class `suchenfuma` on handles of their
    // own (`fuma1` ... `fuma6`), kind "A"
    std::array<vz::kl::suchenfeld *, 6> getFM{};
    std::array<geteingabefeld *, 6> getFumaStd{};
    std::array<geteingabefeld *, 6> getFumaKm{};
    std::array<geteingabefeld *, 5> getZkto{};
    std::array<geteingabefeld *, 5> getZktoWert{};
    std::array<geteingabefeld *, 5> getZktoBetrag{};
    QCheckBox *getctrlTeamBuch = nullptr;
    vz::kl::butuebabverloe *butUebverloe = nullptr;
    cmdbutton *butBuchenTouren = nullptr;
    cmdbutton *Cmdnaechster1 = nullptr;
    cmdbutton *Cmdvorheriger1 = nullptr;
    cmdbutton *Cmdhelp = nullptr;
    cmdbutton *butFahrzeuge = nullptr;
    cmdbutton *butMaschinen = nullptr;
    cmdbutton *butMaterial = nullptr;
    cmdbutton *butTag = nullptr;
    cmdbutton *Cmdbutton3 = nullptr;
    QFrame *Shape1 = nullptr; // frame of the time fields
    QFrame *Shape4 = nullptr; // frame of the time accounts

    // ---- the layout by mask code (veauftfflayout.cpp)
    // Applies the layout of mask code `pcMaske` ("1" to "6", "99", the full
    // layout "7" to "9" with the installation's active template of that
    // number): each control's place, enabled, shown, tab stop, mandatory,
    // the tab order, the list's object column. Run once by `unmodal`.
    void maskeeinstellen(const QString &pcMaske);
    // The mask code of this opening (set by `unmodal`).
    QString maskencode() const { return m_layout.code; }
    const vz::buch::Maskenlayout &maskenlayout() const { return m_layout; }
    // The form's control of a name of the layout table (none: nullptr).
    QWidget *layoutSteuerung(const QString &name) const;

    // The entry of the mask as one record (hours decimal).
    vz::buch::Schnellerfassungseintrag eintrag() const;

    // The persons of the team list: (active, number, name), in cursor order.
    struct Teammitglied {
        bool aktiv = true;
        QString pers_nr, name;
    };
    QList<Teammitglied> team() const;
    // The name the team list shows for a person: "name1, name2", or
    // ">>>>> Fehlt <<<<<" for a number not in the staff table.
    QString personName(const QString &persNr) const;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    bool arbeitscursorAnlegen();
    void teamZuruecksetzen(const QString &persNr);
    void uebernahmeHinweiseZeigen(const vz::buch::Schnellerfassungseintrag &e);
    // The save's input from the mask and the form's state.
    vz::buch::Speichereingabe speichereingabe(const vz::buch::Schnellerfassungseintrag &e);
    double stundenWert(const geteingabefeld *f) const;
    void stundenSetzen(geteingabefeld *f, double dezimal);
    // The focus on the field (not while the date was just changed, unless `immer`).
    void fokus(vz::buch::Eintragsfeld feld, bool immer = false);
    // The date rules of a date field (open period, not ahead of today): a
    // refused date is corrected and keeps the focus.
    bool datumGueltig(getdatum *feld);
    void datumPruefenBeimVerlassen(getdatum *feld);
    void tourenButton();
    // Vehicles ("F"), machines ("M") or material (""): the entry taken over,
    // then the booking form of that disposition, then the list read again.
    void eintragsformOeffnen(const QString &satzart);
    // Installation 131 on closing: the staff rows without person in the list window.
    void personloseZeilenZeigen();
    QDate aufrufDatum() const;
    int zeileVonSatzid(int satzid) const;

    Schnellerfassungsoptionen m_optionen;
    vz::buch::Schnellerfassungsanlage m_anlage;
    QString m_anlageName;
    Modus m_modus = Modus::Neu;
    // The new entry as the form last prepared it (a clear, a take-over): it
    // counts as changed only once it differs from that.
    vz::buch::Schnellerfassungseintrag m_bereitgestellt;
    QDate m_fortsetzung;
    QDate m_geladenesDatum;
    int m_geladeneSatzid = 0;
    QString m_geladenAuftrag;
    int m_geladenDisp = 0;
    double m_geladenStunden = 0;
    int m_geladenStatus = 0;
    bool m_planSchliessen = false;
    QString m_letzterAuftrag;
    QHash<QString, int> m_dispJePerson; // the disposition each person got in the last take-over
    QList<int> m_gebuchteDisps;         // the mask person's dispositions of the last take-over
    bool m_mehrarbeitEntfernt = false;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
    vz::buch::Maskenlayout m_layout;
    QHash<QString, QLabel *> m_layoutLabels;    // the layout's labels by name in lower case
    QList<std::pair<QWidget *, QLabel *>> m_feldLabels; // the designed labels of the layout's fields
    QList<QWidget *> m_unterhalb;               // what stands below the entry area
    int m_untererBereich = 380;                 // its top

    // ---- the take-over's save and the header steps (veauftffkopf.cpp)
    // The form's save with its one disposition writer and one draft, made in
    // Init, for every take-over.
    std::unique_ptr<vz::buch::Schnellerfassungsspeicher> m_speicher;
    void kopfAnlegen();
    // Enter (1) and Ctrl+Enter (2) in the search of bookings; true when taken.
    bool kopfTaste(QObject *objekt, QEvent *e);
    QStringList auftragsTaetigkeiten(const QString &auftNr) const;
    QString m_kopfAuftrag; // the order the last order choice found
    // The order field's check: a closed order is refused for a new entry.
    bool auftragPruefen();
    // The header's set-up that follows the layout (run once from it).
    void kopfNachLayout();
    // Places the cost vehicle and the rate under the activity; the bottom edge.
    int kopfPlatzieren();
    void bisDatumPruefen();
    bool m_zeitEin = false;
    // The focus the form moves after a take-over: the field left checks
    // nothing against the emptied entry.
    bool m_fokusNachUebernahme = false;
    bool m_sondertag = false; // the day figures shown have a special day

    // ---- the older single-entry form's frame (veauftmob.cpp)
public:
    cmdbutton *Butabbrechen1 = nullptr; // "A\<bbrechen": leaves the form
    cmdbutton *Butkopie1 = nullptr;     // "\<Kopieren": clears the mask as "\<Neu", saves nothing
    cmdbutton *Cmdbutton2 = nullptr;    // "\<Tagesübers.": the staff day book
    geteingabefeld *Geteingabefeld1 = nullptr, *Geteingabefeld2 = nullptr; // read by no step
    const Schnellerfassungsoptionen &optionen() const { return m_optionen; }

private:
    // Builds the older form's own controls and hides what it lacks (constructor).
    void einzelerfassungEinrichten();
    // Its first show: the designed arrangement, the linked person (unmodal).
    void einzelerfassungZeigen();
    // "Übernehmen + \<Abhaken": the take-over, then the pass of the saved
    // disposition ticked off.
    void einzelAbhaken();
    // ---- the entry's rules (veauftffregeln.cpp): times and pauses, rates
public:
    // Leaving a time field (`plPause` false) or the pause field (true): the
    // duration is the span less the pause, the pause from the day model's
    // rules unless typed, the grid surcharges in the slots; the overlap
    // notice once per entry.
    Q_INVOKABLE void zeitenrechnen(bool plPause = false);
    // The presets of the entry date: the pause rules of the person's day
    // model, the holiday's grid, the entry and leaving date's messages.
    Q_INVOKABLE void ermittlezeitvorgaben();
    const vz::buch::Zeitvorgaben &zeitvorgabenAktuell() const { return m_zeitvorgaben; }
    // Setting `VEAUFTFFEingabeInStundenMinuten` "1": hours fields in hours.minutes.
    bool stundenMinuten() const;
    // The staff hour rate of a person on a day by the order's rate kind and
    // the mask's activity; nothing for another rate kind (the field's rate stands).
    std::optional<double> stundensatzFuer(const QString &persNr, const QDate &tag) const;
    vz::buch::Zuschlagsslots zuschlagsslots() const;
    void zuschlagsslotsSetzen(const vz::buch::Zuschlagsslots &z);

    // Shows the mask person's day figures, balances, special days and stamps
    // of the entry date; writes nothing.
    Q_INVOKABLE void TagesZeitkonten();
    // Recomputes the person's sum accounts and balances of the day and stores
    // `zeitwert` and `pers` together under the person's lock (one level);
    // false after a refusal, which is shown and leaves nothing pending.
    Q_INVOKABLE bool ZeitkontenSummenBerechnen(const QString &persNr, const QDate &datum);
    geteingabefeld *saySoll = nullptr;
    geteingabefeld *sayAnwesend = nullptr;
    geteingabefeld *sayGestempelt = nullptr;
    geteingabefeld *saySaldo = nullptr;
    geteingabefeld *saySaldo2 = nullptr;
    geteingabefeld *saySaldoGesamt = nullptr;
    geteingabefeld *saySaldo2Gesamt = nullptr;
    geteingabefeld *getFehl = nullptr;
    geteingabefeld *getZkto_Fehl = nullptr;
    QFrame *rahmenFehlzeit = nullptr;
    labfuehrungstext *labU1 = nullptr;
    labfuehrungstext *labU2 = nullptr;
    labfuehrungstext *labDazwischen = nullptr;
    labfuehrungstext *LabVonBisZeitstem = nullptr;

    // Re-reads the vehicle slots of a disposition (kind "F" or "M") after the
    // vehicle booking form: its rows in vehicle order into slots 1, 2, ...
    Q_INVOKABLE void fumanachlesen(const QString &satzart, const QString &auftNr, int dispNr);
    // The kind letter of a slot's vehicle ("F", "M", "I"; "" empty).
    QString slotSatzart(int slot) const;
    // The vehicle number of a slot (trimmed; "" empty).
    QString slotNummer(int slot) const;
    // The vehicle the entry's costs go to (`suchenfuma` on the form's `fuma`):
    // the activity's flag `fumabuch` enables it, sets its kind and, with "a",
    // makes it mandatory; it starts with the order's vehicle.
    vz::kl::suchenfeld *getFuma_Nr = nullptr;
    // Shows a vehicle in the cost-vehicle field (kind and number; empty: none).
    void kostenfahrzeugSetzen(const QString &satzart, const QString &fumaNr);

    // The five surcharge amounts per unit by the person's rates (0 on a
    // fixed price or outside the installation's forestry condition).
    Q_INVOKABLE void zuschlagsbetraegeermitteln();
    // The mask's surcharge slots with their amounts for a person, day and rate.
    vz::buch::Zuschlagsslots zuschlagsbetraegeFuer(const QString &persNr, const QDate &tag, double satz) const;
    // The picture of a surcharge slot's value by its account's unit kind.
    QString zuschlagsbild(int slot) const { return m_zuschlagsbild.at(std::size_t(slot)); }

private:
    // Leaving a slot's account (its lookup); `nachschlagen` false: the form
    // put the account there itself (the activity's), a refresh of the slot.
    bool zuschlagskontoVerlassen(int slot, bool nachschlagen = true);
    // When the five amounts are worked out after a slot shows an account: the
    // quick entry at every lookup and refresh of a slot, the older form at
    // the refresh of slot 1 and the lookup of slots 2 to 5 only.
    bool betraegeBei(int slot, bool nachschlagen) const;
    // A slot redrawn after the form filled or emptied it: with an account its
    // value's picture by the account's unit kind, without one the value 0 and
    // the hours picture (the quick entry's slot 1 drops the activity's
    // account); true when the amounts are due (`betraegeBei`).
    bool zuschlagsslotAuffrischen(int slot);
    // The five amounts at the rate the rate field shows.
    void zuschlagsbetraegeAmSatz();
    bool zuschlagswertVerlassen(int slot);
    // Leaving the missing-time account: another account than setting
    // `zkto_fehl` asks, then moves the day's missing time onto it.
    bool fehlkontoVerlassen();
    // Runs `schritt` on the form's buffered `zeitwert` and `pers` and stores
    // both in one level under the person's lock; a refusal is shown and
    // leaves nothing pending.
    bool personentagSpeichern(const QString &persNr, const std::function<bool()> &schritt);
    std::array<QString, 5> m_zuschlagsbild;
    QString m_aartZkto;
    // A key in the text field of vehicle slot `slot` (0 to 5); true when it
    // is consumed.
    bool fahrzeugtaste(int slot, QKeyEvent *taste);
    // After the lookup class has looked the slot's vehicle up: the hours,
    // the sale-date refusal; true when the slot holds the found vehicle.
    bool fahrzeugGesucht(int slot, bool gefunden, int suchmodus);
    // The refusal of a vehicle sold before the from-date ("" when it passes;
    // the slot emptied, its hours kept).
    QString fahrzeugAbgang(vz::buch::Fahrzeugslot &f) const;
    vz::kl::suchenfeld *fahrzeugslotAnlegen(int slot, const QRect &geo);
    void kostenfahrzeugAnlegen();
    bool kostenfahrzeugKlicken(int modus);
    // The activity's flag `fumabuch` on the cost vehicle (and the order's vehicle).
    void kostenfahrzeugNachTaetigkeit(const QString &fumabuch);
    bool m_kostenfahrzeugPflicht = false;
    vz::buch::Fahrzeugslot fahrzeugslot(int slot) const;
    void fahrzeugslotSetzen(int slot, const vz::buch::Fahrzeugslot &f);
    bool fahrzeugstundenVerlassen(int slot);
    // The display of the day accounts beside the entry header (constructor).
    void tageskontenAnlegen();
    // Connects the time, pause and duration fields to their rules (constructor).
    void regelnVerbinden();
    bool zeitfeldVerlassen();
    bool pauseVerlassen();
    bool dauerVerlassenPruefen();
    // The order's rate kind (`auftkopf.wiesatz`; 0 unknown order).
    int wiesatz(const QString &auftNr) const;
    // The mask's activity's record (nothing for an empty or unknown one).
    std::optional<vz::db::RowValues> taetigkeit() const;
    // The staff rate of the mask person on the entry date into the rate field.
    void stundensatzZeigen();
    bool m_hinweisZeit = false;
    vz::buch::Zeitvorgaben m_zeitvorgaben;

public:
    // The Person button: the pending entry taken over, then the person
    // search by number (by name on a right click).
    void personKnopf(bool nachName);
    // The search of a person's bookings (mode 1 by number, 2 by text).
    void buchungenSuchen(int modus);
    // The order choice: its activity list, then the planned job.
    void auftragGewaehlt();
    // The activity choice by the order's activity list and setting
    // `auftaart`; true when the activity was found.
    bool taetigkeitGewaehlt();
    // The place chain: an object brings its street, district and (into an
    // empty field) cost centre; a street its district.
    void objektGewaehlt();
    void strasseGewaehlt();
    cmdbutton *Cmdbutton1 = nullptr;       // "<Person"
    // The order's buttons, the closing box and its label, the clock-time
    // switch (veauftffkopf.cpp).
    cmdbutton *Cmdneu1 = nullptr;          // a new order through the menu `auftrag`
    cmdbutton *butInfoAuftrag = nullptr;   // the one-order overview `veauftueau`, page 2
    // "Auftrag erledigen": ticked and enabled, the take-over closes the order
    // on the last day it books.
    QCheckBox *getctrlErledigt = nullptr;
    QLabel *labErledigt = nullptr;         // "Arbeit erledigt" for an order whose work is done
    QLabel *LabMengeEH = nullptr;          // the activity's unit of the quantity
    // The quantity by the activity's unit (`aart.einheit` in `artieinh`):
    // found, its name beside the quantity and the field enabled; a unit not
    // found sets the quantity to 0; without a unit the field stays disabled.
    void mengeNachTaetigkeit(const std::optional<vz::db::RowValues> &satz);
    cmdbutton *butZeit = nullptr;          // "Ze\<it Aus" / "Ze\<it Ein"
    // Whether clock times are typed (the switch reads "Ze\<it Ein").
    bool zeitEingabe() const { return m_zeitEin; }
    // The switch: the clock-time fields become tab stops (focus on the
    // from-time) or leave the tab order (focus on the duration).
    void zeitSchalten();
    // The text modules chosen in `totebaaw` appended to the booking text.
    void textbausteine();
    // The one-order overview, after the save question for unsaved changes.
    void auftragsuebersicht();
    void neuerAuftrag();
    // The closing box: disabled in the booking-only program and without
    // function right 10; otherwise enabled unless the order `auftNr` is
    // closed (status 3 shows it checked and disabled).
    void erledigtFreigeben(const QString &auftNr = {});
    geteingabefeld *getAuftPers = nullptr; // search of the person's bookings
    int anfrage_nr = 0;                    // the request of the planned job picked
    QString aart_auftrag;                  // setting `auftaart` at the form's start
    QStringList mxAart;                    // the order's activity list (empty: none)

    // ---- the take-over's save (veauftffspeichern.cpp)
    // The vehicle the work is charged to (kind letter, number; empty: none),
    // demanded by an activity whose `fumabuch` is "a".
    QString kostenSatzart, kostenFumaNr;

private:
    // The older form's list: the rows of the take-over just saved (a changed
    // booking's row replaced), sorted on their key.
    void gebuchteZeilenListen(const vz::buch::Schnellerfassungseintrag &e);
    // The quick entry's list after a take-over: the rows of the days booked
    // read again in place of theirs, the rest kept (a moved booking: the list
    // filled anew).
    void gebuchteTageListen(const vz::buch::Schnellerfassungseintrag &e, bool verschoben);
    // After that refill the current row is the mask person's booking of the
    // last day booked (found by its key cell).
    void gebuchteZeileWaehlen(const vz::buch::Schnellerfassungseintrag &e);
    // Appends read bookings to `curBuchen` (held, one level), numbered on
    // from `satzid`; answers their list rows.
    vz::db::Result<QList<QStringList>> listenzeilenAnhaengen(QList<vz::buch::Gelesenebuchung> &gelesen, int satzid);
    // Shows the rows sorted with their day headings, the last one current,
    // and sets the next entry's date from `curBuchen` (the mask cleared).
    void listeZeigen(QList<QStringList> zeilen);

public:
    // Form-level state shared by the steps.
    // The running program: "VR_BUCHEN" is the booking-only program (the
    // application's flag `LE`), "VR_PLANUNG" the planning program.
    QString programm;
    QString pers_nr;
    int neuedisp_nr = 0;
    int plan_nr = 0;
    bool lDatumGeaendert = false;
    int nurPersNrBuchen = 0;
    bool lTrack = false;
};

// Enters `veauftff` in the table of forms.
void schnellerfassungAnmelden();

// The options of the older single-entry form `veauftmob` (veauftmob.cpp).
Schnellerfassungsoptionen veauftmobOptionen();
// Enters `veauftmob` in the table of forms (nothing in the system opens it).
void veauftmobAnmelden();
