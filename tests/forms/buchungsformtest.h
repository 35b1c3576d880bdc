#pragma once

// What the tests of the booking forms share: the tables their fixtures add
// to the lookups' tables, and the rows of a statement as texts.
#include "platform/db/session.h"
#include "tests/klassen/suchentest.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace vz::test {

inline const char *buchungsformDictionary()
{
    static const std::string text =
        std::string(suchtabellen()) +
        dictionaryTables({"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "artieinh", "zpla", "info",
                          "fumakost", "auft", "artibest", "ustc", "teba", "zpau", "zras", "zmodtage", "zeitperi",
                          "zeit", "zeitstem", "zkar", "purl"})
            .toStdString();
    return text.c_str();
}

// Each row "a|b|c": dates ISO, numbers without trailing zeros, texts trimmed.
inline QStringList zeilenTexte(vz::db::Session &sitzung, const char *sql)
{
    QStringList out;
    auto r = sitzung.query(vz::db::Query(QString::fromLatin1(sql)));
    EXPECT_TRUE(r.ok()) << sql;
    if (!r)
        return out;
    for (const auto &z : r->rows) {
        QStringList teile;
        for (const QVariant &v : z)
            teile.append(v.typeId() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                         : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                           : v.toString().trimmed());
        out.append(teile.join(u'|'));
    }
    return out;
}

} // namespace vz::test
