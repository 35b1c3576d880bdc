// The measurement formula of a fixed-price position: values, precedence,
// rounding per line, and every kind of line that is no expression.

#include "programs/buchutil/aufmass.h"

#include <gtest/gtest.h>

using namespace vz::buch;

namespace {

struct Fall {
    const char *formel;
    double wert;
};

TEST(Aufmass, ExpressionsAreComputedWithTheUsualPrecedence)
{
    const Fall faelle[] = {
        {"12,25 *10 + 10,5", 133.0},
        {"2,5*1,5", 3.75},
        {"2.5 * 1.5", 3.75},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10/4/5", 0.5},
        {"10-4-3", 3},
        {"-3 + 5", 2},
        {"2*-3", -6},
        {"((2))", 2},
        {",5 + 1.", 1.5},
        {"  7  ", 7},
        {"1/3", 0.33},
        {"0,005", 0.01},
        {"-0,005", -0.01},
    };
    for (const Fall &f : faelle) {
        const Aufmass a = aufmassBerechnen(QString::fromUtf8(f.formel));
        EXPECT_TRUE(a.ok) << f.formel << ": " << a.fehler().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(a.menge, f.wert) << f.formel;
    }
}

TEST(Aufmass, EachLineIsRoundedBeforeTheSumAndEmptyLinesCountNothing)
{
    const Aufmass a = aufmassBerechnen(QStringLiteral("2,5*1,5\r\n\r\n3\n1/3\r1/3"));
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.zeilen.size(), 4);
    EXPECT_DOUBLE_EQ(a.menge, 3.75 + 3 + 0.33 + 0.33);
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2,5*1,5 = 3,75"), QStringLiteral("3 = 3,00"), QStringLiteral("1/3 = 0,33"),
                           QStringLiteral("1/3 = 0,33")}));

    const Aufmass leer = aufmassBerechnen(QStringLiteral(" \n\t\n"));
    EXPECT_TRUE(leer.ok);
    EXPECT_TRUE(leer.leer());
    EXPECT_DOUBLE_EQ(leer.menge, 0);
}

TEST(Aufmass, ALineThatIsNoExpressionFailsWithItsDescriptionAndNothingIsRun)
{
    const struct {
        const char *formel;
        const char *fehler;
    } faelle[] = {
        {"2*a", "Unerlaubtes Zeichen „a“ an Stelle 3."},
        {"3 x 4", "Unerwartetes Zeichen „x“ an Stelle 3."},
        {"2+", "Fehlender Wert am Ende der Zeile."},
        {"*2", "Fehlender Wert vor „*“ an Stelle 1."},
        {"(1+2", "Fehlende schließende Klammer am Ende der Zeile."},
        {"1+2)", "Zu viele schließende Klammern „)“ an Stelle 4."},
        {"()", "Fehlender Wert vor „)“ an Stelle 2."},
        {"5/0", "Division durch null."},
        {"5/(2-2)", "Division durch null."},
        {"1,2,3", "Zweites Dezimalzeichen „,“ an Stelle 4."},
        {"1 2", "Unerwartetes Zeichen „2“ an Stelle 3."},
        {",", "Zahl ohne Ziffern „,“ an Stelle 1."},
        {"system(\"rm\")", "Unerlaubtes Zeichen „s“ an Stelle 1."},
        {"1e5", "Unerwartetes Zeichen „e“ an Stelle 2."},
    };
    for (const auto &f : faelle) {
        const Formelwert w = formelAuswerten(QString::fromUtf8(f.formel));
        EXPECT_FALSE(w.ok) << f.formel;
        EXPECT_EQ(w.fehler, QString::fromUtf8(f.fehler)) << f.formel;
    }

    // Deep nesting is refused, not a stack overflow.
    const QString tief = QString(5000, u'(') + u'1' + QString(5000, u')');
    EXPECT_FALSE(formelAuswerten(tief).ok);

    // Every failed line is named once with its line in the memo; the quantity
    // is not given.
    const Aufmass a = aufmassBerechnen(QStringLiteral("2\n3*b\n\n4/0"));
    EXPECT_FALSE(a.ok);
    EXPECT_DOUBLE_EQ(a.menge, 0);
    EXPECT_EQ(a.fehler(), (QStringList{QStringLiteral("Zeile 2 („3*b“): Unerlaubtes Zeichen „b“ an Stelle 3."),
                                       QStringLiteral("Zeile 4 („4/0“): Division durch null.")}));
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2 = 2,00"), QStringLiteral("3*b"), QStringLiteral("4/0")}));
}

} // namespace
