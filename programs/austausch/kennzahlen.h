#pragma once

#include "platform/db/result.h"

#include <QDate>

#include <array>

namespace vz::db {
class Session;
}

// The key figures of the current business year: how many orders of each kind
// are in which state, how many requests in which state, and how many booking
// lines of each cost kind fall into a period. Every figure is counted by the
// database, one grouped count per table; nothing is stored.
namespace vz::austausch {

// The kinds of orders, in the order the key figures show them. An order falls
// into the first that fits: a yard order (rgart "B") whatever its other marks,
// else a standing order (kz), else a single order (typ false), else an
// external one.
enum class Auftragsart { Dauer = 0, Einzel = 1, Extern = 2, Vazido = 3 };

struct Auftragszahlen {
    qint64 gesamt = 0;      // every order of the kind, whatever its status
    qint64 angelegt = 0;    // status 1
    qint64 inArbeit = 0;    // status 2 (disponiert) or 4
    qint64 arbErledigt = 0; // status 5
    qint64 erledigt = 0;    // status 3
    // The orders that pass into the next year: not yet closed.
    qint64 naechstesJahr() const { return angelegt + inArbeit + arbErledigt; }
};

struct Auftragskennzahlen {
    std::array<Auftragszahlen, 4> art; // by Auftragsart
    const Auftragszahlen &operator[](Auftragsart a) const { return art[static_cast<int>(a)]; }
    qint64 gesamt() const;
};

// Requests by status; status 4 and those outside 1 to 8 count in `gesamt` only.
struct Anfragekennzahlen {
    qint64 gesamt = 0;
    qint64 angelegt = 0;    // 1
    qint64 freigabe1 = 0;   // 2
    qint64 freigabe2 = 0;   // 3
    qint64 uebernommen = 0; // 5
    qint64 inArbeit = 0;    // 6
    qint64 erledigt = 0;    // 7
    qint64 abgelehnt = 0;   // 8
};

// Booking lines whose dispdat lies in the period, both ends included. An empty
// date stands before every date: an empty "von" also counts the lines without
// a date, an empty "bis" with a filled "von" counts none, a "bis" before the
// "von" counts none.
struct Buchungskennzahlen {
    qint64 auftrag = 0;     // auftdisp
    qint64 mitarbeiter = 0; // auftpers
    qint64 fahrzeuge = 0;   // auftfuma
    qint64 material = 0;    // auftarti
    qint64 rechnungen = 0;  // auftrech
};

// Each counts in the session (its open aliases of these tables or the
// tables of its database), reading only the stored rows.
vz::db::Result<Auftragskennzahlen> auftraegeZaehlen(vz::db::Session &sitzung);
vz::db::Result<Anfragekennzahlen> anfragenZaehlen(vz::db::Session &sitzung);
vz::db::Result<Buchungskennzahlen> buchungenZaehlen(vz::db::Session &sitzung, const QDate &von, const QDate &bis);

// The last day of the current business year (info.jaabdatum); an empty date
// when the installation record has none.
vz::db::Result<QDate> geschaeftsjahresende(vz::db::Session &sitzung);

} // namespace vz::austausch
