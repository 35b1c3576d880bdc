// The year calendar's rules without widgets: the day under a point of the
// grid (label extents, leap and impossible days, points outside), the marks
// of weekends and holidays, and the range rule at and past each bound.

#include "programs/personaltag/kalender.h"

#include <gtest/gtest.h>

namespace {

// Month labels 20 high from top 40, day labels 24 wide from left 100 (one
// pixel apart, so a point on the gap belongs to no label).
QList<PtKalenderAusdehnung> monate()
{
    QList<PtKalenderAusdehnung> out;
    for (int m = 0; m < 12; ++m)
        out.append({40 + m * 21, 20});
    return out;
}
QList<PtKalenderAusdehnung> tage()
{
    QList<PtKalenderAusdehnung> out;
    for (int t = 0; t < 31; ++t)
        out.append({100 + t * 25, 24});
    return out;
}

TEST(PersonalKalender, DerTagUnterDemPunkt)
{
    struct Fall {
        QPoint punkt;
        int jahr;
        QDate erwartet; // invalid: an empty date
        bool getroffen;
    };
    const int feb = 40 + 21, apr = 40 + 3 * 21;
    const auto spalte = [](int tag) { return 100 + (tag - 1) * 25; };
    for (const Fall &f : {
             Fall{{spalte(1), 40}, 2026, QDate(2026, 1, 1), true},           // top-left corner of the first cell
             Fall{{spalte(31) + 24, 40 + 11 * 21 + 20}, 2026, QDate(2026, 12, 31), true}, // bottom-right edge
             Fall{{spalte(29) + 5, feb + 5}, 2024, QDate(2024, 2, 29), true},  // leap year
             Fall{{spalte(29) + 5, feb + 5}, 2026, QDate(), true},             // no 29 February
             Fall{{spalte(30) + 5, feb + 5}, 2024, QDate(), true},
             Fall{{spalte(31) + 5, apr + 5}, 2026, QDate(), true},             // no 31 April
             Fall{{99, 45}, 2026, QDate(), false},                            // left of the day labels
             Fall{{spalte(31) + 25, 45}, 2026, QDate(), false},               // right of them
             Fall{{110, 39}, 2026, QDate(), false},                           // above the month labels
             Fall{{110, 40 + 11 * 21 + 21}, 2026, QDate(), false},            // below them
         }) {
        SCOPED_TRACE(testing::Message() << f.punkt.x() << "," << f.punkt.y() << " " << f.jahr);
        const auto z = ptKalenderZelle(monate(), tage(), f.punkt);
        ASSERT_EQ(z.has_value(), f.getroffen);
        if (z) {
            EXPECT_EQ(ptKalenderTag(f.jahr, z->monat, z->tag), f.erwartet);
        }
    }
}

TEST(PersonalKalender, MarkenDesJahres)
{
    const QList<QDate> feiertage{QDate(2026, 4, 3), QDate(2026, 4, 5), QDate(2026, 4, 4)};
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 3), feiertage), QStringLiteral("Fe")); // a Friday
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 4), feiertage), QStringLiteral("Fe")) << "over Saturday";
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 5), feiertage), QStringLiteral("Fe")) << "over Sunday";
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 11), feiertage), QStringLiteral("Sa"));
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 12), feiertage), QStringLiteral("So"));
    EXPECT_EQ(ptKalenderMarke(QDate(2026, 4, 13), feiertage), QString());
    EXPECT_EQ(ptKalenderMarke(QDate(), feiertage), QString()) << "an impossible day gets no mark";
}

TEST(PersonalKalender, DerBereichAnUndHinterJederGrenze)
{
    const QDate heute(2026, 3, 16);
    const QString nein = QStringLiteral("Bitte überprüfen Sie die Datumsfelder!");
    struct Fall {
        QDate von, bis;
        bool gut;
    };
    for (const Fall &f : {
             Fall{heute, heute, true},
             Fall{QDate(2026, 1, 1), QDate(2027, 1, 1), true},   // bis − von = 365: 366 days
             Fall{QDate(2026, 1, 1), QDate(2027, 1, 2), false},  // one day more
             Fall{heute.addDays(-730), heute.addDays(-730), true},
             Fall{heute.addDays(-731), heute.addDays(-731), false},
             Fall{QDate(2026, 3, 20), QDate(2026, 3, 10), false}, // dragged backwards
             Fall{QDate(), heute, false},                         // an impossible day left the field empty
             Fall{heute, QDate(), false},
         }) {
        SCOPED_TRACE(testing::Message() << f.von.toString(Qt::ISODate).toStdString() << " "
                                        << f.bis.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ptKalenderBereichPruefen(f.von, f.bis, heute), f.gut ? QString() : nein);
    }
}

} // namespace
