#pragma once

#include "programs/buchutil/buchungsentwurf.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vz::db {
class Session;
} // namespace vz::db

// The save of a staged disposition: the one writer that the booking form, its
// plan variant and later booking forms and imports call with a draft read as
// values. It writes the disposition with its cost totals, the vehicle cost
// ledger row, the time values, the staff, vehicle and material lines with
// their stock movements, the persons' balances and the order's and request's
// status in one transaction level, nested in any the caller holds, and saves
// what it wrote with one Session::tableUpdate inside that level. It shows no
// box (the procedures' messages go to the log book) and never changes the
// draft: after the commit the caller applies the outcome
// (Buchungsentwurf::gespeichert).
namespace vz::buch {

// The tour booking's differences (tourbuchung.h), one field per rule; each
// default is the writer's rule for the other forms.
struct Tourschreibregeln {
    // The order: below 2 becomes 2; no request feedback, no closing.
    bool auftragDisponieren = false;
};

struct Schreiboptionen {
    // The plan variant's rules: plan and request numbers of a new disposition
    // 0 and of a stored one kept, the disposition sought without lifting a
    // filter, the staged VAT codes, the outside-invoice total on every save,
    // an order below 2 set to 2 without feedback, closing without the other
    // dispositions and with request state 6.
    bool plan = false;
    // The answer to the plan question the form asked before (planFrage): yes
    // sets the planned job to done (9).
    bool planErledigen = false;
    // The disposition's planned job is closed on every save, new or stored
    // (`plan_StatErledigt`: status 9, today, the user), without the plan
    // question; planFrage then never asks.
    bool planSchliessen = false;
    // Empty: the logged-in user (glUser_Name) and today (vz::Clock).
    QString userName;
    QDate heute;

    // The order of a new disposition as the form's pick allows it, checked
    // again in the save's level under the order row's lock (another
    // workstation may have closed the order since the pick; a closing at the
    // same moment either commits first and is seen, or waits for this save):
    // an order the pick refuses is refused with the pick's message "Dieser
    // Auftrag ist bereits als erledigt gekennzeichnet!", nothing written. Set
    // by the forms that pick the order (the booking forms, the tours, the
    // quick entry); the batches keep their own rules and leave it `Alle`.
    enum class Auftragswahl {
        Alle,          // any status
        OhneErledigte, // a closed order (status 3) refused
        NurOffene,     // an order in work, closed or with its work done (status above 2) refused: the plan variant
    };
    Auftragswahl auftragswahl = Auftragswahl::Alle;

    // ---- what the booking forms save differently (each default is the booking
    // form's rule; programs/buchutil/README.md "Booking library" names which
    // form sets which)

    // Which cost totals the save writes. Empty: staff, surcharges, vehicles,
    // machines and material always, fixed prices and outside invoices on a new
    // disposition only (the plan variant: outside invoices always). Set: these
    // totals (`summe::` bits) on a new and a stored disposition alike; every
    // other total keeps its stored value (0 on a new disposition).
    std::optional<unsigned> summen;
    // The surcharge total from the slot values: each of the booking's time
    // values with an amount counts its slot value (the stored value by the time
    // engine's unit rule `mtWertInZuschlag`: hundredths for unit kinds 4 and 5,
    // else minutes as hours, not rounded to minutes) times its amount, rounded
    // to cents. Off: the minutes made hours rounded to whole minutes first.
    bool zuschlagAusSlotwerten = false;
    // The vehicle and machine totals summed over every vehicle and machine line
    // of the disposition as it stands after the save (lines the draft does not
    // hold, such as one booked in the vehicle form, included). Off: over the
    // staged lines.
    bool fahrzeugsummenGespeichert = false;

    // The vehicle cost ledger row (`fumakost`) of the disposition.
    enum class Kostenzeile {
        // The disposition's vehicle (or `kostenFahrzeug`); the row holds the
        // ledger share as stored after the save (the seven totals unless
        // `kostenzeilenAnteil` names others).
        Summe,
        // The disposition's vehicle; the row's amount moves by the difference
        // of the ledger share before and after the save (relative to the
        // stored amount); a new row gets the new share, a row without vehicle
        // goes.
        Differenz,
        // The order's own vehicle (`auftkopf.fuma_nr`) where the order has one,
        // by the difference as above; else the disposition's (cost) vehicle,
        // whose row holds the whole new share, and without it the row goes.
        Auftragsfahrzeug,
    };
    Kostenzeile kostenzeile = Kostenzeile::Summe;
    // The totals (`summe::` bits) of the ledger share. Empty: for Summe the
    // seven totals, for Differenz and Auftragsfahrzeug the totals the save
    // writes.
    std::optional<unsigned> kostenzeilenAnteil;
    // The vehicle whose ledger row takes the share (kind, number) in place of
    // the disposition's (Summe and Differenz). Empty number: the
    // disposition's.
    QString kostenSatzart, kostenFumaNr;
    // Fuel and oil: the ledger row carries the quantities of the staged lines
    // whose article is of cost type 1 (`spritt`) or 2 (`oel`); a new row is
    // marked "V" when either is booked, else "M"; a stored row becomes "V"
    // when either is booked and keeps its marker otherwise. Off: marker "E",
    // no quantities.
    bool kraftstoffUndOel = false;

    // Further fields of the staged disposition row the save writes on a new
    // and a stored disposition (such as `dispanzstd`, `dispvonuhr`,
    // `dispbisuhr`, `dispvonfv`, `dispbisfv`, `zkto_nraar`, `pers_nr`). The
    // booking form's fields are always written.
    QStringList dispFelder;
    // Further fields of the staged staff lines the save writes on a new line
    // (such as the time stamp `ts`).
    QStringList persFelder;
    // Further fields of the staged vehicle and machine lines the save writes
    // on a changed line (such as the standby amount `ebereitsatz`).
    QStringList fumaFelder;

    // Closing the order (the staged order row in status 3, the stored one not).
    enum class Abschlussdatum {
        // `erldat` and the closed dispositions the disposition's date, the
        // request's state 7 with today as finish date.
        Gemischt,
        // All three the disposition's date (a save over several days stages
        // the closing on the last one).
        Buchungstag,
        // All three today.
        Heute,
    };
    Abschlussdatum abschlussdatum = Abschlussdatum::Gemischt;
    // Closing the order also closes every plan of the order (planstatus 9,
    // `plan_StatErledigt`) in the save's level.
    bool abschlussMitPlaenen = false;

    // The material or fixed-price kinds (`artiart`) whose lines the save
    // replaces: every stored line of the disposition of these kinds goes
    // (stock of kinds below 4 given back: kind 5 for a stored rent line, else
    // 2), then the staged lines of these kinds (states 0 to 2, in staging
    // order) are written anew with `lfd_nr` 1 to n (passing over a number a
    // line of another kind holds) and all their staged fields, kinds below 4
    // issued from stock. Lines of other kinds and their stock stay. Empty: each
    // staged line by its state, fixed-price lines (kind 4) never written.
    QList<int> ersetzteArten;
    // Rent: the disposition in status 4 with `miete`, replaced lines with
    // `miete` and issued with kind 5; no check against today's date.
    bool miete = false;

    // The catalogue item whose ticked-off pass was taken back: its counter
    // moves by -1 (`bhDurchgangZuruecknehmen`) and the disposition's `karb_nr`
    // is emptied. Empty: nothing.
    QString karbZurueck;
    // The order's status stays as it is: not raised to "in Arbeit" and no
    // request feedback (the older staff booking form).
    bool auftragsstatusBleibt = false;
    // The persons' running balances up to the booking date (not today).
    bool saldenBisBuchungstag = false;
    // The persons' running balances are left to the caller, which saves
    // several dispositions in one level of its own (a tour's lines): the save
    // writes none and names its persons in Schreibergebnis::saldenOffen, and
    // the caller writes them once with `saldenSchreiben` before its level's
    // commit, after its last save. Off: each save writes its persons'.
    bool saldenDemAufrufer = false;
    // The lines' tax code by customer and office only, without the rules by
    // order kind and cost kind (the older staff booking form).
    bool steuerOhneAuftragsart = false;

    // ---- the fixed-price booking's total
    // The fixed-price total as the form's list sums it (a row taken over from
    // an offer or a request counts its source's stored total until it is
    // saved); empty: quantity × unit price of the staged kind 4 and 5 lines.
    std::optional<double> festpreissumme;
    // The tour booking's rules (all off: the rules above).
    Tourschreibregeln tour;
    // The caller's cursors of the procedures' fixed aliases are left where
    // the save put them (order, filter, record), for a caller that saves
    // several dispositions one after the other and puts them back once
    // (`Aufrufercursor`) or not at all. Off: put back after each save.
    bool aufrufercursorLassen = false;

    // ---- the delivery-note card's bookings on orders
    // A line of a delivery note (document kind 1) booked on its order through
    // the material booking: in the save's level, under the number lock on
    // (`liefbewe`, document) that every writer of the document's lines takes,
    // the line is read again; one gone is refused, one whose `disp_nr` is no
    // longer 0 with "Dieser Zugang wurde bereits auf einen Auftrag gebucht!".
    // The line is received into stock (`bhArtiAbZu` kind 1 at its storage
    // place with its quantity, unit price and value as stored, on `datum`),
    // the disposition written with its material lines and their issue, and
    // the line's `disp_nr` set to the disposition's number, all in that one
    // level. Empty: no delivery-note line.
    struct Lieferscheinzeile {
        qint64 beleg = 0;  // liefkopf_nr
        int position = 0;  // posnr
        QDate datum;       // the delivery-note date (`lsdatum`)
    };
    std::optional<Lieferscheinzeile> lieferscheinzeile;
    // The new material lines are copies that move no stock (the negated line
    // a delivery note's cancellation appends to the disposition its line was
    // booked on): written with all their staged fields, no stock movement;
    // costs, ledger row and order status follow as for any line.
    bool kopienOhneBestand = false;

    // ---- an outside invoice booked on the disposition
    // The invoice as the booking form holds it. The save writes the
    // disposition's booking fields (date, text, object, street, district,
    // cost centre, activity, vehicle and kind, person, budget posts, office,
    // customer, ledger account, plan and request references; a stored
    // disposition keeps its plan and request references when none are staged
    // and its ledger account when none is typed), `efrekostbg` = the total
    // and `auftstatus` 5, and no other total; staff, vehicle and material
    // lines and time values are neither read from the draft nor rewritten.
    // The disposition's invoice row (`auftrech`) is added when it has none,
    // else takes the invoice's values (order, number, split key, cancel and
    // batch fields unchanged; one integrated meanwhile is refused); the
    // vehicle cost row is the invoice's own (bhFumaKostSchreiben with the
    // invoice, kind fremdrechnungKostenart, text fremdrechnungKostentext), the
    // disposition's other rows stay. The order's status 2 or lower becomes 4
    // with the request's state 6, in the same level, its web row after the
    // commit. Amounts by `rechnungsbetrag` (fremdrechnung.h).
    struct Fremdrechnung {
        QString lief_nr;
        QString rgnr;
        QDate rgdat;
        QDate faelligdat;
        // `ergbetrag`: the net amount as typed (a split position: up to four decimals)
        double netto = 0;
        QString ustc_nr;
        double ustproz = 0;
        double skontoproz = 0;
        double aufproz = 0;
        // false: a split position that does not take the invoice's discount (stored 0)
        bool mitSkonto = true;
        // a new split position's `splittkey` (41 characters); empty for a single invoice
        QString splittkey;
        // the vehicle cost row's `ebrutto` is the gross before discount and
        // surcharge (the split form); off: the total, on a new and a changed
        // booking alike
        bool kostenzeileBrutto = false;
    };
    std::optional<Fremdrechnung> fremdrechnung;
};

// The bits of Schreiboptionen::summen and kostenzeilenAnteil.
namespace summe {
constexpr unsigned Pers = 1, Zus = 2, Fuhr = 4, Mas = 8, Mat = 16, Fes = 32, Fre = 64;
constexpr unsigned Alle = Pers | Zus | Fuhr | Mas | Mat | Fes | Fre;
} // namespace summe

struct Schreibergebnis {
    bool ok = false;
    // The refusal text (shown by the caller) when not ok.
    QString meldung;
    int dispNr = 0;
    bool neu = false;
    Kosten kosten;
    // The running numbers the save gave the new material lines, by their
    // record in the staging cursor (moved up when another workstation stored
    // one meanwhile), and those of every line of a replaced kind.
    QHash<qint64, int> materialLfd;
    // Messages of the time engine collected during the save, for the caller
    // to show after the commit.
    QStringList hinweise;
    // The persons whose balances the save left to the caller
    // (Schreiboptionen::saldenDemAufrufer), sorted, and the day they run to.
    QStringList saldenOffen;
    QDate saldenBis;
};

struct Cursorstand;

// The caller's cursors of the procedures' fixed aliases (`auftkopf`,
// `auftdisp`, `fumakost`, `zeitwert`, `arti`, `artibest`, `auft`, `karb`) as
// they stand when it is made (order, filter, record), put back as the writer
// puts them back when it goes: for a caller whose saves leave them
// (Schreiboptionen::aufrufercursorLassen).
class Aufrufercursor {
public:
    explicit Aufrufercursor(vz::db::Session &sitzung);
    ~Aufrufercursor();
    Aufrufercursor(const Aufrufercursor &) = delete;
    Aufrufercursor &operator=(const Aufrufercursor &) = delete;

private:
    vz::db::Session &m_sitzung;
    std::vector<Cursorstand> m_staende;
};

class Dispositionsschreiber {
public:
    // The writer's own cursors (aliases "dsw...") stay open in the session
    // from its first save until it goes.
    explicit Dispositionsschreiber(std::shared_ptr<vz::db::Session> sitzung);
    ~Dispositionsschreiber();
    Dispositionsschreiber(const Dispositionsschreiber &) = delete;
    Dispositionsschreiber &operator=(const Dispositionsschreiber &) = delete;

    // Whether the save will touch a planned job not yet done, so that the
    // form asks its question first ("Solle der Status der Planung dieses
    // Auftrags auf Erledigt gesetzt werden?"; the plan variant: "Wollen Sie das
    // geplante Budget zu diesem Auftrag jetzt ausbuchen?").
    bool planFrage(const Entwurfswerte &entwurf, const Schreiboptionen &optionen) const;

    // The save, one step after the other (each a function of its own in
    // dispositionsschreiber.cpp, named here); a step that refuses ends the
    // save with its message, nothing written (`ebeneVerwerfen`: the level
    // rolled back, what the cursors hold of it dropped).
    //
    // The date (`datumPruefen`): a new disposition dated before the open
    // booking period (setting `BuchungsPeriode`) or after today (rent: any
    // day) is refused with the date part's messages, whatever date the mask
    // kept from a disposition shown before.
    //
    // The tables (`tabellenOeffnen`), opened before the level begins, each
    // standing on the order, the first person and the day of the draft; then
    // the level (`ebeneBeginnen`), nested in any the caller holds.
    //
    // A delivery-note line (Schreiboptionen::lieferscheinzeile;
    // `lieferscheinzeileLesen`), first in the level: the lock on (`liefbewe`,
    // document), the line read again (gone or booked meanwhile: refused) and
    // its receipt; after the disposition is written its number goes into the
    // line (`lieferscheinzeileVerknuepfen`).
    //
    // The order (`auftragLesen`), read in the level: one gone is refused.
    //
    // The disposition (`dispositionSchreiben`): a new one (`dispositionAnlegen`)
    // draws its number under the order's number lock, then its order is
    // checked against the pick (Schreiboptionen::auftragswahl), the booking's
    // staged time values take the number and the row is appended; a stored one
    // (`dispositionAendern`) is read, refused when invoiced meanwhile (status
    // above 5) as the mask does, its fields replaced and its planned job set
    // done when the plan question was answered so (planErledigen).
    //
    // The planned job closed on every save (planSchliessen) and the catalogue
    // item's pass taken back (karbZurueck): `planUndDurchgang`.
    //
    // The cost totals (`kostenSchreiben`) into the disposition row, the
    // outside invoice's row (`rechnungSchreiben`, Schreiboptionen::fremdrechnung),
    // then the vehicle cost ledger row (`kostenzeileSchreiben`) from the totals
    // as stored (or the invoice's own row).
    //
    // The time values (`zeitwerteSchreiben`), then the staff lines
    // (`personalzeilenSchreiben`), then the persons' locks in one sorted order
    // and their balances, or the persons named for the caller
    // (`saldenBuchen`).
    //
    // The vehicle and machine lines (`fahrzeugzeilenSchreiben`), the material
    // lines with their stock movements (`materialzeilenSchreiben`; copies
    // without stock with Schreiboptionen::kopienOhneBestand) and the replaced
    // kinds (`ersetzteArtenSchreiben`).
    //
    // The order's status, the request's feedback and the staged closing of the
    // order (`auftragsstatusSchreiben`); a request gone meanwhile is said
    // after the commit.
    //
    // The save (`ebeneSchreiben`): every cursor holding changes in one
    // Session::tableUpdate inside the level, and the level committed. The
    // time engine's messages and those said after the commit go to
    // Schreibergebnis::hinweise.
    Schreibergebnis schreiben(const Entwurfswerte &entwurf, const Schreiboptionen &optionen);

    // The running balances of the persons (`saldo`, and `saldo2` when the
    // second balance account is set) up to `bis`, under the persons' locks,
    // as a save writes them; a person without row is passed over. For the
    // balances saves left to their caller (Schreiboptionen::saldenDemAufrufer):
    // called inside the caller's level after its last save.
    Schreibergebnis saldenSchreiben(const QStringList &personen, const QDate &bis);

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
};

} // namespace vz::buch
