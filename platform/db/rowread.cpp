/*
 * Reads one column of a row, trying the engine's UTF-8 bytes first and falling back to the
 * converted QVariant.
 */
#include "platform/db/rowread.h"

#include "platform/db/storedform.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"

namespace vz::db {

QString rowText(const Statement &row, int column, int width)
{
    QByteArrayView bytes;
    QString t = row.utf8Text(column, bytes) ? QString::fromUtf8(bytes)
                : row.isNull(column)        ? QString()
                                            : row.value(column).toString();
    // The default width of -1 switches the cut off.
    if (width >= 0 && t.size() > width)
        t = cutText(t, width);
    return t;
}

QDate rowDate(Engine engine, const Statement &row, int column)
{
    static const FieldDef tag{QStringLiteral("datum"), FieldType::Date};
    QByteArrayView bytes;
    // Without bytes, or with bytes that do not parse as a stored date, the value goes through
    // fromStorage below.
    if (QDate d; row.utf8Text(column, bytes) && storedDateBytes(bytes, d))
        return d;
    return row.isNull(column) ? QDate() : fromStorage(engine, tag, row.value(column)).toDate();
}

} // namespace vz::db
