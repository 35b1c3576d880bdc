#pragma once

#include "platform/db/fields.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vz::db {
class Cursor;
}

// What the web helpers and the SQL text writer share: which fields an
// insertion keeps, the column names, the password rule of the stem "user".
namespace vz::glweb {

// The width an integer field is written with (xBase: 4 bytes).
inline constexpr int integerBreite = 4;
// The width of a double field: its own, 8 when the layout gives none.
inline int doubleBreite(const db::FieldDef &f)
{
    return f.width > 0 ? f.width : 8;
}

// The text that stands where a field of an unmapped kind would have its
// value, so that the database refuses the statement.
inline QString ohneWert()
{
    return QStringLiteral("***");
}

// The current record of a table or cursor as the lists read it.
struct Satz {
    QString alias;
    QList<db::FieldDef> felder;
    QList<QVariant> werte;
    QVariant wert(int feld) const { return feld >= 0 && feld < werte.size() ? werte.at(feld) : QVariant(); }
};
Satz satzVon(const db::Cursor &cursor);
// The selected table or cursor of the current data session; nullptr when none.
db::Cursor *ausgewaehlt();

// False for the fields indiziert and exportiert (name trimmed, lower case).
bool behalten(const db::FieldDef &f);
// The column name of an insertion: lower case, iuser_nr as loginname.
QString spaltenName(const db::FieldDef &f);
// True for the second field of the layout of the stem "user" when it is a
// character field.
bool istPasswortFeld(const QString &stamm, int feld, const db::FieldDef &f);
// The MD5 digest (32 lower-case hexadecimal digits) of the password text:
// unscrambled with glCrypt, trimmed, apostrophes as backticks, UTF-8 bytes.
// Nothing when the value is a salted hash of this system.
std::optional<QString> passwortDigest(const QVariant &wert);

} // namespace vz::glweb
