#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace vz::db {
class Session;
}

// Saves a new record whose number is "the highest so far + 1" without two
// workstations ever drawing the same number: in one transaction the number
// is taken from the stored rows of the table (under the number lock, see
// vz::db::nextNumber), written into the appended current row of `pcAlias`,
// and the buffered changes of `pcAlias` are saved. A form shows the number it
// expects while the record is entered; the one saved may be higher when
// another workstation saved a record meanwhile.
//
// With `praefix` the number runs within the rows whose fields hold those
// values (a running number under a code: the bank id under its bank code).
//
// The cursor must stand on its appended row. Answers the number saved; on a
// refusal nothing of it stays written, the row keeps the user's entries and
// the refusal is reported with glDatenfehler after the rollback (no value).
std::optional<qint64> glSpeichernMitNeuerNummer(const std::shared_ptr<vz::db::Session> &sitzung,
                                                const QString &pcAlias, const QString &pcFeld, qint64 erste = 1,
                                                const QHash<QString, QVariant> &praefix = {});
