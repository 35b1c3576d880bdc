#pragma once

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vz::db {
class Session;
}

// The check that refuses deleting a master record while stored rows still
// name it. Each place is one field of one table (optionally only the rows of
// one kind), looked at by one indexed existence query with the record's key
// bound (a text without its trailing blanks, so keys compare at full width).
// The message lists every place found by its German name:
//   "<Wort> bereits zugeordnet bei", two line breaks, each place followed by a
//   line break, then a line break and "Der Löschvorgang wird abgebrochen!".
// A place that cannot be read refuses the deletion (reported), so that
// nothing is deleted without the check.
namespace vz::stamm {

struct Fundstelle {
    QString tabelle;
    QString feld;
    // the German name of the place ("Aufträge", "Objekte", ...)
    QString ort;
    // only rows whose `artfeld` holds `artwert` (empty: every row)
    QString artfeld{};
    QVariant artwert{};
    // set: the place is the member lines of the groups of this kind
    // (`grup.typ`); `tabelle` and `feld` are not used
    QString gruppenart{};
};

// The message of a refused deletion of a `wort` ("Sachkonto", "Lager", ...).
QString loeschsperreMeldung(const QString &wort, const QStringList &orte);

// Whether a row of the place holds `wert` (one existence query); nothing
// after a message when the table could not be read. Also the check that a
// referenced record exists.
std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const Fundstelle &stelle, const QVariant &wert);

// Whether a row of `tabelle` holds `werte` in `felder` (a key of several
// fields, texts compared without trailing blanks); nothing after a message
// when the table could not be read.
std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                                  const QList<QVariant> &werte);

// The names of the places that name `wert`, in the order given (each once);
// nothing after a message when one could not be read.
std::optional<QStringList> fundstellenSuchen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen);
// The same without a message, the read error handed back: the check repeated
// inside a deletion's transaction level, where no box may show.
vz::db::Result<QStringList> fundstellenLesen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen);

// The whole check: true when the deletion may go on; otherwise the message
// was shown (the refusal, or the error of a place that could not be read).
// `weitereOrte` are places found otherwise (a setting that holds the key).
bool loeschenErlaubt(vz::db::Session *sitzung, const QString &wort, const QVariant &wert,
                     const QList<Fundstelle> &stellen, const QStringList &weitereOrte = {});

// The check of a form's field naming a record: true when `wert` is empty or
// a row of `tabelle` holds it in `feld`; otherwise false after "<was> <wert>
// ist nicht vorhanden!" (or the read error).
bool verweisPruefen(vz::db::Session &sitzung, const QString &was, const QString &tabelle, const QString &feld,
                    const QString &wert);

// Whether `nr` is a stored budget post of kind `typ`: false after "<wort> <nr>
// ist nicht vorhanden!" when it is not, or after the read error.
bool haushaltsstellePruefen(vz::db::Session &sitzung, const QString &typ, const QString &nr, const QString &wort);

// Whether the key of a new record (`werte` in `felder` of `tabelle`) is still
// free: false after "Diese Nummer ist bereits angelegt !" when a stored row
// holds it, or after the read error.
bool schluesselFrei(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                    const QList<QVariant> &werte);

} // namespace vz::stamm
