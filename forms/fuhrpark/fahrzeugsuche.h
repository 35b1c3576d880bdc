#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vz::kl {
class suchenfeld;
}

// The vehicle lookup of the vehicle cost and planning forms (`suchenfuma`,
// named getSuchenFuma): it searches the kind `satzart` ("A": every kind) and
// calls `gewaehlt` with kind and number of a vehicle the user chose in it.
vz::kl::suchenfeld *fahrzeugSuche(QWidget *form, const QString &satzart,
                                  std::function<void(const QString &satzart, const QString &nr)> gewaehlt);
// Shows a vehicle (kind and number) in that lookup.
void fahrzeugZeigen(vz::kl::suchenfeld &suche, const QString &satzart, const QString &nr);
