#pragma once
// The fixture of the booking rules' tests: the time-accounting tables of
// MtTest with the rate tables `lobe` and `aart`; the staff table opened as
// `pers` (the test positions it with auf()) and `mtPers`, `lobe` and `aart`
// in record order, no second balance. And the rate sets of a vehicle.

#include "tests/programs/mttest.h"

#include "platform/db/cursor.h"

namespace vz::test {

inline QString c10(const char *text)
{
    return QString::fromLatin1(text).leftJustified(10, u' ');
}

class BuchRegelTest : public MtTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart"});
        return text.constData();
    }
    // Opens the tables the rules read (after the test's rows are written).
    void regeltabellenOeffnen()
    {
        pers = &use(*sitzung, QStringLiteral("pers"), db::CursorOptions::ordered(QStringLiteral("pers_1")));
        use(*sitzung, QStringLiteral("pers"), db::CursorOptions::ordered(QStringLiteral("pers_1")),
            QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("lobe"), db::CursorOptions::ordered({}));
        use(*sitzung, QStringLiteral("aart"), db::CursorOptions::ordered({}));
        env.set(QStringLiteral("zkto_saldo2"), QString());
    }
    void auf(const char *nr)
    {
        auto r = pers->seek(c10(nr), db::SeekMode::Exact, false);
        ASSERT_TRUE(r.ok() && *r) << nr;
    }

    db::Cursor *pers = nullptr;
};

// A row of `fumavesa` of vehicle `fumaNr` valid from `giltab`: in set n (1
// internal, 2 external, 3 internal 2, 4 external 2, 5 internal II, 6 its
// second) the flat amount 10n + 1, the hour rate 10n + 2, the km rate 10n +
// 3; standby 1 internal, 2 external, 3 internal II.
inline db::RowValues fahrzeugsaetze(const char *fumaNr, const QDate &giltab)
{
    db::RowValues r{{QStringLiteral("satzart"), QStringLiteral("F")},
                    {QStringLiteral("fuma_nr"), QString::fromLatin1(fumaNr)},
                    {QStringLiteral("giltab"), giltab},
                    {QStringLiteral("ebereit_in"), 1},
                    {QStringLiteral("ebereit_ex"), 2},
                    {QStringLiteral("ebereit3_in"), 3}};
    const char *gruppen[] = {"1_in", "1_ex", "2_in", "2_ex", "3_in", "4_in"};
    for (int g = 0; g < 6; ++g) {
        const QString s = QString::fromLatin1(gruppen[g]);
        r.insert(QStringLiteral("epausch") + s, 10 * (g + 1) + 1);
        r.insert(QStringLiteral("estd") + s, 10 * (g + 1) + 2);
        r.insert(QStringLiteral("ekm") + s, 10 * (g + 1) + 3);
    }
    return r;
}

} // namespace vz::test
