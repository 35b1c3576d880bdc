#pragma once

// What the tests of the booking forms share: the tables their fixtures add
// to the lookups' tables, and the rows of a statement as texts.
#include "platform/db/session.h"
#include "tests/klassen/suchentest.h"

#include "klassen/projekt/startdienste.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <functional>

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

// Fakes entered in the table of forms by name: each records its call as
// "name(arg,arg)" (arguments as trimmed texts) in `geoeffnet` and runs `tun`;
// `abmelden` takes them out again (the fixture's TearDown).
struct Formfakes {
    QStringList angemeldet;
    QStringList geoeffnet;

    void fake(const QString &name, std::function<void(const QVariantList &)> tun = {})
    {
        angemeldet << name;
        kl::formAnmelden(name, [this, name, tun](const QVariantList &a) {
            QStringList teile;
            for (const QVariant &v : a)
                teile << v.toString().trimmed();
            geoeffnet << name + QStringLiteral("(") + teile.join(u',') + QStringLiteral(")");
            if (tun)
                tun(a);
        });
    }
    void abmelden()
    {
        for (const QString &n : angemeldet)
            kl::formAnmelden(n, {});
        angemeldet.clear();
    }
};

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
