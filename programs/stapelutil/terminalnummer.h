#pragma once

#include "platform/db/result.h"

#include <QString>

namespace vz::db {
class Session;
}

// The numbers of text batches, drawn from the one row of `vrinfo` that every
// workstation shares. Drawing and giving back are each one transaction level
// of their own under the number lock on (`vrinfo`): the row is read again
// after the lock is taken and moved relative to what it holds (`addToField`),
// so two workstations never get one number and a give-back never undoes
// another workstation's draw.
namespace vz::stap {

// The message when the counter cannot be had within the data layer's bounded
// lock wait; nothing has changed then.
inline constexpr const char16_t kStapelnummerBelegt[] = u"Die Stapelnummer kann zur Zeit nicht vergeben werden.";

// Draws the next batch number: the larger of the counter and the highest
// `stapko_nr` stored, plus one (heads that an import copied in do not move the
// counter); the counter then holds it. A missing counter row is made (0). A
// lock not had within the wait is answered with kStapelnummerBelegt
// (error 109).
vz::db::Result<qint64> stapelnummerZiehen(vz::db::Session &sitzung);

// Gives back the number of a new batch that is discarded before it was
// saved, only while the counter still holds it (minus one): true when given
// back, false when another workstation drew meanwhile (the number stays a
// gap).
vz::db::Result<bool> stapelnummerZurueckgeben(vz::db::Session &sitzung, qint64 nummer);

} // namespace vz::stap
