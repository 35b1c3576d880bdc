/*
 * Replaces a batch's working cursors one by one; the first refusal ends the run and leaves the
 * cursors already made open.
 */
#include "programs/stapelutil/arbeitscursor.h"

#include "platform/db/cursor.h"

namespace vz::stap {

vz::db::Status cursorformenAnlegen(vz::db::Session &sitzung, const QList<Cursorform> &formen)
{
    for (const Cursorform &f : formen) {
        const QString alias(f.alias);
        if (sitzung.cursor(alias))
            sitzung.close(alias);
        auto c = sitzung.createCursor(alias, QString::fromLatin1(f.felder), f.tags);
        if (!c)
            return c.error();
        // `ordnung` must not be null, because its first character is read.
        if (*f.ordnung)
            if (vz::db::Status st = (*c)->setOrder(QString::fromLatin1(f.ordnung)); !st)
                return st;
    }
    return {};
}

} // namespace vz::stap
