// The positions of a fixed-price booking: the measurement formula (values,
// precedence, rounding per line, every kind of line that is no expression)
// and the typed rows (kinds, offer reference, sum, check, removing).

#include "programs/buchutil/aufmass.h"
#include "programs/buchutil/festpreise.h"

#include <gtest/gtest.h>

using namespace vz::buch;

namespace {

struct Fall {
    const char *formel;
    double wert;
};

TEST(Aufmass, ExpressionsAreComputedWithTheUsualPrecedence)
{
    // Binary operators of equal rank group from the left: 10/4/5 is 2.5/5 = 0.5 and 10-4-3 is 3. A
    // result is rounded to two places, half away from zero, so 0,005 gives 0.01 and -0,005 gives
    // -0.01. Comma and point both serve as decimal sign, and digits may be missing on one side of
    // it, as in ",5 + 1.".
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
        // The joined error texts are printed on failure, so a wrongly refused formula names its
        // reason.
        EXPECT_TRUE(a.ok) << f.formel << ": " << a.fehler().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(a.menge, f.wert) << f.formel;
    }
}

TEST(Aufmass, EachLineIsRoundedBeforeTheSumAndEmptyLinesCountNothing)
{
    // CR LF, LF and a lone CR each end a line here. Rounding per line gives 3.75 + 3 + 0.33 + 0.33
    // = 7.41, while rounding only the sum would give 7.42.
    const Aufmass a = aufmassBerechnen(QStringLiteral("2,5*1,5\r\n\r\n3\n1/3\r1/3"));
    ASSERT_TRUE(a.ok);
    // The blank line leaves no entry in zeilen, so five lines of text make four.
    ASSERT_EQ(a.zeilen.size(), 4);
    EXPECT_DOUBLE_EQ(a.menge, 3.75 + 3 + 0.33 + 0.33);
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2,5*1,5 = 3,75"), QStringLiteral("3 = 3,00"), QStringLiteral("1/3 = 0,33"),
                           QStringLiteral("1/3 = 0,33")}));

    const Aufmass leer = aufmassBerechnen(QStringLiteral(" \n\t\n"));
    // Text of nothing but blanks, tabs and line ends is no error: it is ok with quantity 0, and
    // leer() tells it from a formula whose result is 0.
    EXPECT_TRUE(leer.ok);
    EXPECT_TRUE(leer.leer());
    EXPECT_DOUBLE_EQ(leer.menge, 0);
}

TEST(Aufmass, ALineThatIsNoExpressionFailsWithItsDescriptionAndNothingIsRun)
{
    // Places count from 1 and include blanks, so the x in "3 x 4" stands at 3. A letter where a
    // value is due is "unerlaubt"; anything that follows a finished value without an operator is
    // "unerwartet", which also covers "1e5" (no exponents) and "1 2" (a blank does not join
    // digits). Division is judged by the computed divisor, so 5/(2-2) fails like 5/0.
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
    // The brackets are balanced around a value, so the depth is the one reason left to refuse this
    // formula.
    EXPECT_FALSE(formelAuswerten(tief).ok);

    // Every failed line is named once with its line in the memo; the quantity
    // is not given.
    const Aufmass a = aufmassBerechnen(QStringLiteral("2\n3*b\n\n4/0"));
    EXPECT_FALSE(a.ok);
    // The valid first line would give 2, but a single failed line holds back the whole quantity.
    EXPECT_DOUBLE_EQ(a.menge, 0);
    EXPECT_EQ(a.fehler(), (QStringList{QStringLiteral("Zeile 2 („3*b“): Unerlaubtes Zeichen „b“ an Stelle 3."),
                                       QStringLiteral("Zeile 4 („4/0“): Division durch null.")}));
    // A failed line is shown as typed, without "=" and a result; the blank line is left out.
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2 = 2,00"), QStringLiteral("3*b"), QStringLiteral("4/0")}));
}

} // namespace

// ---- the positions of a fixed-price booking ----------------------------------


namespace {

// Builds a database row as a saved position would supply it. The three offer fields are filled
// together or are all 0, depending on angekopf.
vz::db::RowValues gespeichert(const char *artiNr, int angekopf, int artiart)
{
    return {{QStringLiteral("arti_nr"), QString::fromLatin1(artiNr)}, {QStringLiteral("angekopf_nr"), angekopf},
            {QStringLiteral("angedisp_nr"), angekopf ? 12 : 0}, {QStringLiteral("poskey"), angekopf ? 3 : 0},
            {QStringLiteral("artiart"), artiart}, {QStringLiteral("lfd_nr"), 2},
            {QStringLiteral("liefermenge"), 2.5}, {QStringLiteral("eeinzelpreis"), 10.125},
            {QStringLiteral("text"), QStringLiteral("lang")}, {QStringLiteral("aufmass"), QStringLiteral("2,5")}};
}

TEST(Festpreise, AStoredLineComesBackAsTheKindItsFieldsSay)
{
    // A catalogue number decides first and gives "LV" even when an offer is referenced; without
    // one, an offer number gives "AN", and with neither the row is "SP". Each row is stored with
    // artiart 4, so the 5 expected for "AN" must come from the fields and not from the stored
    // value.
    const struct {
        const char *artiNr;
        int angekopf;
        const char *art;
        int artiart;
    } faelle[] = {
        {"LV-1", 0, "LV", 4}, // an "SP" given a catalogue number
        {"", 0, "SP", 4},     // an "AN" typed in by hand
        {"", 7, "AN", 5},
        {"LV-2", 7, "LV", 4},
    };
    for (const auto &f : faelle) {
        const Festpreisposition p = festpreisAusZeile(gespeichert(f.artiNr, f.angekopf, 4));
        EXPECT_EQ(p.art, QString::fromLatin1(f.art)) << f.artiNr << f.angekopf;
        EXPECT_EQ(festpreisArtiart(p), f.artiart) << f.artiNr << f.angekopf;
    }
    const Festpreisposition an = festpreisAusZeile(gespeichert("", 7, 5));
    // The reference is three right-aligned numbers in widths 6, 6 and 4: offer 7, 12 and 3.
    // Without an offer the same 16 places are blank and show no zeros.
    EXPECT_EQ(an.angebotsbezug(), QStringLiteral("     7    12   3"));
    EXPECT_EQ(festpreisAusZeile(gespeichert("", 0, 4)).angebotsbezug(), QString(16, u' '));
    EXPECT_DOUBLE_EQ(an.gesamt(), 25.31) << "2.5 × 10.125 rounded half away from zero";
    EXPECT_EQ(an.text, QStringLiteral("lang"));
    EXPECT_EQ(an.aufmass, QStringLiteral("2,5"));
}

TEST(Festpreise, TheSumTheCheckAndRemovingKeepEachRowsOwnTexts)
{
    QList<Festpreisposition> liste;
    // Each row is worth 2 × 10 = 20, and its number is written into both texts, so a later check
    // can tell which row survived a removal.
    for (int i = 1; i <= 3; ++i) {
        Festpreisposition p;
        p.art = QStringLiteral("SP");
        p.lfdNr = i;
        p.menge = 2;
        p.epreis = 10;
        p.text = QStringLiteral("Text %1").arg(i);
        p.aufmass = QStringLiteral("%1*2").arg(i);
        liste.append(p);
    }
    EXPECT_DOUBLE_EQ(festpreissumme(liste), 60);
    // The second row now counts 30, so the sum is 20 + 30 + 20 = 70.
    liste[1].menge = 3;
    EXPECT_DOUBLE_EQ(festpreissumme(liste), 70) << "a changed row moves the sum by its own difference";

    // The return value is the index to select next. Removing index 1 of three rows moves the third
    // up to 1; removing the last of two steps back to 0; removing the only row gives -1.
    EXPECT_EQ(festpreisEntfernen(liste, 1), 1) << "the row now at that place";
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[1].text, QStringLiteral("Text 3"));
    EXPECT_EQ(liste[1].aufmass, QStringLiteral("3*2"));
    EXPECT_EQ(festpreisEntfernen(liste, 1), 0) << "the last row when the removed one was last";
    EXPECT_EQ(festpreisEntfernen(liste, 0), -1);
    EXPECT_TRUE(liste.isEmpty());

    // This call breaks both rules at once, a missing catalogue number and a quantity of 0, to fix
    // which message comes first.
    EXPECT_EQ(festpreisPruefen(QStringLiteral("LV"), QString(), 0), QStringLiteral("Sie müssen einen Festpreis auswählen!"))
        << "the catalogue before the quantity";
    // "SP" needs no catalogue number, so the same empty input gets as far as the quantity.
    EXPECT_EQ(festpreisPruefen(QStringLiteral("SP"), QString(), 0), QStringLiteral("Sie müssen die Menge eintragen!"));
    // An empty result means the position is accepted.
    EXPECT_EQ(festpreisPruefen(QStringLiteral("LV"), QStringLiteral("LV-1"), 1), QString());
    EXPECT_EQ(festpreisMengenmaske(true), QStringLiteral("99,999.999"));
    // The trailing blanks belong to the code, so a trimmed "0" would not equal it.
    EXPECT_EQ(ohneUmsatzsteuer(), QStringLiteral("0         "));
}

} // namespace
