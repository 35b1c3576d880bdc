#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// Moving stored dispositions to another order and cancelling an invoiced one.
// Both run in the caller's session in one transaction level (nested in any the
// caller holds): all they change is stored together or nothing is. They show
// no box; a refusal comes back as its German text. No stock and no balance is
// moved by either.
namespace vz::buch {

// A move of one or several dispositions of one order.
struct Umbuchung {
    QString altAuftrag;
    // the dispositions, in the order they are moved (each gets the next free
    // number of the new order in turn)
    QList<int> dispositionen;
    QString neuAuftrag;
    // the text every moved disposition gets
    QString text;
    // object, street and district from the new order wherever its field is
    // filled (without: the object only when the disposition has none)
    bool kopfEinstellungen = false;
    // the VAT code the moved staff, vehicle and material lines get ("0" and
    // nine blanks: none)
    QString ustcNr;
};

struct Umbuchungsergebnis {
    bool ok = false;
    QString meldung;
    // the new numbers, in the order of Umbuchung::dispositionen
    QList<int> neueNummern;
    // a material line took its article's own VAT code
    bool ustGeaendert = false;
};

// Moves each disposition with its staff, vehicle, material and outside-invoice
// lines, its vehicle cost ledger rows and its time values to the new order
// under a new number and deletes the old row; all in one level. Each
// disposition is locked and read again inside the level (lock-only call on
// `auftdisp`, order + number): one that is gone is refused with "Fehler beim
// Lesen der Buchung !", one invoiced meanwhile (status above 5) with the
// writer's message; any refusal leaves every disposition where it was. The new
// disposition takes office, budget posts and customer of the new order (the
// cost centre with setting `Kost` "1" or "3"); a move to another order clears
// its plan number, which named a plan of the old order. A fixed-price target
// order (`wiesatz` 3) zeroes the external staff, vehicle and machine totals and
// the listed rates and amounts of the staff and vehicle lines; the vehicle
// cost ledger row of the disposition loses those totals relative to what it
// holds. With a new order subject to VAT, a material line whose article has a
// VAT code of its own takes that code.
Umbuchungsergebnis dispositionenUmbuchen(vz::db::Session &sitzung, const Umbuchung &umbuchung);

// Cancels an invoiced disposition (status above 5, not cancelled already):
// it gets status 8, and a negated copy (totals and quantity × -1, status 8,
// dated `heute`, not invoiced) comes under the next free number of its own
// order with `text`; the plan of the disposition, when it exists, gets a
// negated copy under the order's next plan number; each vehicle cost ledger row
// of the disposition's day and each outside invoice get negated copies, the
// invoices the cancel marks. Staff, vehicle, material and time-value lines
// stay as they are. The result's first new number is the copy's.
Umbuchungsergebnis dispositionStornieren(vz::db::Session &sitzung, const QString &auftrag, int dispNr,
                                          const QString &text, const QDate &heute);

// The log-book line of a moved or cancelled disposition: "Umbuchen von " the
// old order, " - ", its number right-aligned in six, " auf ", the new order,
// " - ", the new number right-aligned in six.
QString umbuchungsLogzeile(const QString &altAuftrag, int altNr, const QString &neuAuftrag, int neuNr);

} // namespace vz::buch
