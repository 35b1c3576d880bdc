#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz::db {
class Session;
}

// The recalculation of order header totals (`syaunare`): the seven cost
// totals of `auftkopf` (staff, vehicles, machines, material, fixed prices,
// outside invoices, surcharges) taken again from the order's stored
// dispositions by bhAuftkopfWerteFuellen, one transaction per order.
namespace vz::buchen {

// The order that a key of `ToAwKey` names: "DIREKT" followed by the order
// number (20 characters); nothing for any other key.
std::optional<QString> nachberechnungDirekt(const QString &toAwKey);

// The order numbers of the stored headers from `von` to `bis` (both included,
// compared as 20-character texts; an empty bound leaves that side open), in
// order.
QStringList auftraegeImBereich(vz::db::Session &sitzung, const QString &von, const QString &bis);

struct Nachberechnung {
    int auftraege = 0;      // orders worked on
    int geaendert = 0;      // orders whose totals changed
    int fehlgeschlagen = 0; // orders whose save was refused (reported, left as they were)
};

// Recalculates the orders in turn on the current session's buffered cursor
// `auftkopf` (the calling form's): each order's header is written in a
// transaction of its own; a refused save is reported, its changes are thrown
// away and the next order follows. `fortschritt` (may be empty) hears the
// position and the count after each order.
Nachberechnung auftraegeNachberechnen(const QStringList &auftNrn,
                                      const std::function<void(int position, int anzahl)> &fortschritt = {});

// The closing message of a run: "Es wurden <n> Aufträge geändert." ("1
// Auftrag" for one), with the refused ones named when there are any.
QString nachberechnungMeldung(const Nachberechnung &ergebnis);

} // namespace vz::buchen
