#pragma once

// Helpers shared by the number procedures of this library.

#include "platform/db/result.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace vz::db {
class Query;
class Session;
} // namespace vz::db

namespace bhnummern {

// The current data session, or nullptr.
std::shared_ptr<vz::db::Session> sitzung();
// "Es ist keine Datenbank geöffnet."
vz::db::Error keineDatenbank();
// True while no transaction level is open on this thread (boxes may be shown).
bool ohneEbene();
// A message (glMeldung) or error (glFehler, glError); while a transaction
// level is open they go to the log book instead of a box.
void meldung(const QString &text);
void fehler(const QString &text);
void fehler(const vz::db::Error &e);
// A whole number from a value as the engines and the data layer give it.
std::optional<qint64> ganzeZahl(const QVariant &v);
// A text without its trailing blanks.
QString ohneEndblanks(const QString &text);
// The value as the column of table.field stores it.
vz::db::Result<QVariant> gespeichert(vz::db::Session &s, const QString &table, const QString &field,
                                     const QVariant &value);
// The highest value a query gives as its second column, with the number of
// rows it looked at as its first ("SELECT count(x), max(x) ..."); nothing when
// it looked at none.
vz::db::Result<std::optional<qint64>> hoechste(vz::db::Session &s, const vz::db::Query &q);

} // namespace bhnummern
