#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The batch number of a mobile, scanner or terminal batch. The batch tables
// keep it in three forms, as their layouts stand: text of six digits with
// leading zeros in `mob_disp`, text in `mob_stapel_korr` and a whole number in
// every other table (`mob_scan`, the capture and correction tables, `mob_korr`,
// `mob_tour`, `mob_opti`). Every read and write of a batch field goes through
// these two functions, so no caller compares a number with a text.
namespace vz::stap {

// The value to store in the batch field of `tabelle` (name without folder).
QVariant stapelFeldwert(const QString &tabelle, qint64 stapel);

// The batch number a stored field holds, whatever its form; empty when the
// field is empty or does not read as a whole number from 1 to 999999.
std::optional<qint64> stapelAusFeld(const QVariant &wert);

} // namespace vz::stap
