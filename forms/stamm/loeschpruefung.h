#pragma once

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
};

// The message of a refused deletion of a `wort` ("Sachkonto", "Lager", ...).
QString loeschsperreMeldung(const QString &wort, const QStringList &orte);

// The names of the places that name `wert`, in the order given (each once);
// nothing after a message when one could not be read.
std::optional<QStringList> fundstellenSuchen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen);

// The whole check: true when the deletion may go on; otherwise the message
// was shown (the refusal, or the error of a place that could not be read).
// `weitereOrte` are places found otherwise (a setting that holds the key).
bool loeschenErlaubt(vz::db::Session *sitzung, const QString &wort, const QVariant &wert,
                     const QList<Fundstelle> &stellen, const QStringList &weitereOrte = {});

} // namespace vz::stamm
