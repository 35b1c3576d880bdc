#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <QStringList>

#include <optional>

namespace vz::db {
class Session;
}

// The delete guard of the master forms: a record is not deleted while a
// stored row names it. Each place is a field of a table (an existence query
// on that field) or the members of the groups of one kind (a line of a
// `grup.beweg` memo of that kind, compared at the member's full key width).
struct Zuordnungsort {
    // The place's German name as the message shows it ("Aufträge").
    QString name;
    // The table and its field that hold the key; an empty field with
    // `gruppenart` set: the members of the groups of that kind.
    QString tabelle;
    QString feld;
    QString gruppenart;
};

// True when none of `orte` names `schluessel` (a text key compared at full
// width, trailing blanks aside). Otherwise false after one message: `wort`
// (the German word for the record, "Kostenstelle") followed by " bereits
// zugeordnet bei", two line breaks, each place found on a line of its own, a
// line break and "Der Löschvorgang wird abgebrochen!". A place that cannot be
// read is reported and refuses the delete as well: without the check nothing
// is deleted.
bool zuordnungenPruefen(vz::db::Session &sitzung, const QString &wort, const QList<Zuordnungsort> &orte,
                        const QString &schluessel);

// Whether a row of `tabelle` holds `werte` in `felder` (texts compared without
// trailing blanks); nullopt after the message when the table cannot be read.
std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                                  const QList<QVariant> &werte);

// The same as a check of a form's field: true when the record exists or `wert`
// is empty; otherwise false after "<was> <wert> ist nicht vorhanden!" (or the
// read error).
bool verweisPruefen(vz::db::Session &sitzung, const QString &was, const QString &tabelle, const QString &feld,
                    const QString &wert);

// The installation's word of a setting (`labUhst`, `labKost`, ...), trimmed;
// `standard` where the setting is empty.
QString installationsWort(const char *einstellung, const char *standard);

// Whether the key of a new record (`werte` in `felder` of `tabelle`) is still
// free: false after "Diese Nummer ist bereits angelegt !" when a stored row
// holds it, or after the read error.
bool schluesselFrei(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                    const QList<QVariant> &werte);

// Whether `nr` is a stored budget post of kind `typ`: false after "<wort> <nr>
// ist nicht vorhanden!" when it is not, or after the read error.
bool haushaltsstellePruefen(vz::db::Session &sitzung, const QString &typ, const QString &nr, const QString &wort);
