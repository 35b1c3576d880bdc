#pragma once

#include "platform/db/cursor.h"
#include "platform/db/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// What the article master decides without a widget: which fields of `arti`
// are figures (the stock, the prices the receipts, issues and inventories
// compute, the year's receipt and issue figures), which the master shows and
// never lets anyone type, and what a copy of an article takes over.
namespace vz::lager {

// The figures of an article, in the order of the table: kept by the stock
// mover, the delivery-note and purchase-order saves, the inventories and the
// stock recomputation, never by the article master.
const QStringList &artikelKennzahlen();

// Whether `feld` is one of the figures (names compared without regard to case).
bool istArtikelKennzahl(const QString &feld);

// The values a copy of the article `arti_nr` starts with: every field of the
// stored row but the number and the figures (those stay empty, as in a new
// article), the hidden columns left out. No value when no such article is
// stored; the read error when the table could not be read. The copy has no
// stock rows: the master creates those one by one.
vz::db::Result<std::optional<vz::db::RowValues>> artikelVorlage(vz::db::Session &sitzung, const QString &arti_nr);

} // namespace vz::lager
