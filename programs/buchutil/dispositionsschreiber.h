#pragma once

#include "programs/buchutil/buchungsentwurf.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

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
    // Only the staff, vehicle and machine totals are written (the surcharge,
    // material, fixed-price and outside-invoice totals stay 0).
    bool nurPersonalFahrzeugMaschine = false;
    // The ledger row goes on this vehicle (the order's) with the staff cost
    // alone; empty number: the disposition's own vehicle with all its costs.
    QString kostenSatzart, kostenFumaNr;
    // The order: below 2 becomes 2; no request feedback, no closing.
    bool auftragDisponieren = false;
    // Written besides the fixed fields, as staged: the disposition's
    // `tour_nr` and `dispanzstd`, the staff lines' `ts`.
    bool tourfelder = false;
    // The persons' running balances up to the booking date (not today).
    bool saldenBisBuchungstag = false;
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
    // Empty: the logged-in user (glUser_Name) and today (vz::Clock).
    QString userName;
    QDate heute;
    // The tour booking's rules (all off: the rules above).
    Tourschreibregeln tour;
};

struct Schreibergebnis {
    bool ok = false;
    // The refusal text (shown by the caller) when not ok.
    QString meldung;
    int dispNr = 0;
    bool neu = false;
    Kosten kosten;
    // The running numbers the save gave the new material lines, by their
    // record in the staging cursor (moved up when another workstation stored
    // one meanwhile).
    QHash<qint64, int> materialLfd;
    // Messages of the time engine collected during the save, for the caller
    // to show after the commit.
    QStringList hinweise;
};

// A new disposition dated before the open booking period (setting
// `BuchungsPeriode`) or after today is refused with the date part's messages,
// whatever date the mask kept from a disposition shown before; a stored
// disposition invoiced meanwhile (status above 5) is refused as the mask does.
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

    Schreibergebnis schreiben(const Entwurfswerte &entwurf, const Schreiboptionen &optionen);

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
};

} // namespace vz::buch
