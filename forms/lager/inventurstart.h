#pragma once

#include <QDate>
#include <QString>

class getdatum;
class QWidget;

namespace vz::db {
class Session;
}
namespace vz::kl {
class suchenfeld;
}

// What the inventory overview `veartiinveue` and the start dialog
// `veartiinko` share before the count form starts an inventory: the date
// field's business-year check, the store lookup's notice and its hold on the
// place lookup, and the start's checks. The rules are
// programs/lagerutil/inventur.h's; here they are shown.
namespace vz::lager {

// The date field refuses a date before the business year with its message
// (the field keeps the focus).
void inventurDatumPruefen(getdatum *datum);

// After a store is chosen in `lage`: the notice of a store whose closing
// inventory is done (the choice stays), then the place lookup restricted to
// the store and emptied.
void inventurLagerKoppeln(vz::kl::suchenfeld *lage, vz::kl::suchenfeld *lort);
// Shows the store `lage_nr` (empty: none) and restricts the emptied place
// lookup to it.
void inventurLagerSetzen(vz::kl::suchenfeld *lage, vz::kl::suchenfeld *lort, const QString &lage_nr);
// Empties a lookup.
void suchfeldLeeren(vz::kl::suchenfeld *feld);

// The checks of a start in order, each with its message and the focus on its
// field: no date, no store, a date before the business year, the store's
// closing inventory done, an inventory of the store in progress. True when
// it may start.
bool inventurStartFrei(vz::db::Session &sitzung, const QDate &datum, const QString &lage_nr, QWidget *datumFeld,
                       QWidget *lagerFeld);
// The question before a closing inventory starts (default "Nein").
bool abschlussinventurBeginnen();

} // namespace vz::lager
