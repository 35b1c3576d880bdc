#pragma once

#include "programs/lagerutil/lagerbeleg.h"

#include <QList>
#include <QString>

namespace vz::db {
class Session;
}
namespace vz::kl {
class suchenfeld;
}

// The cards' question when a stock article is put on a storage place it has
// no stock row on: "Ja" notes the row for the card's save (in `vorgemerkt`),
// "Nein" empties the place lookup. True when the place stands (a row there,
// noted before or now); false after "Nein" or a read failure (shown).
bool lagerplatzAbfragen(vz::db::Session &sitzung, vz::kl::suchenfeld *getLort, const QString &arti_nr,
                        const QString &lort_nr, QList<vz::lager::Lagerplatz> &vorgemerkt);
