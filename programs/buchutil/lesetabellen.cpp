/*
 * Walks a fixed list of alias and order tag and opens what is absent, returning the first error;
 * cursors opened before a failure are not closed here.
 */
#include "programs/buchutil/lesetabellen_p.h"

#include "platform/db/session.h"

#include <utility>

namespace vz::buch::intern {

vz::db::Status lesetabellenOeffnen(vz::db::Session &s)
{
    const std::pair<const char *, const char *> tabellen[] = {
        {"pers", "pers_1"}, {"mtpers", "pers_1"},       {"lobe", ""}, {"aart", "aart_1"},
        {"fuma", "fuma_1"}, {"fumavesa", "fumavesa_1"}, {"zson", ""}};
    for (const auto &[alias, tag] : tabellen) {
        const QString a = QString::fromLatin1(alias);
        // `mtpers` is a second cursor on `pers`, so the existence test below must ask for the
        // table, not the alias.
        const QString tabelle = a == QLatin1String("mtpers") ? QStringLiteral("pers") : a;
        if (s.cursor(a) || !s.tableDef(tabelle))
            continue;
        const auto optionen = *tag ? vz::db::CursorOptions::ordered(QString::fromLatin1(tag)) : vz::db::CursorOptions{};
        if (auto c = s.use(tabelle, a, optionen); !c)
            return c.error();
    }
    return {};
}

} // namespace vz::buch::intern
