// The positions of a fixed-price booking: the measurement formula (values,
// precedence, rounding per line, every kind of line that is no expression)
// and the typed rows (kinds, offer reference, sum, check, removing).

#include "programs/buchutil/aufmass.h"
#include "programs/buchutil/festpreise.h"
#include "programs/buchutil/festpreisuebernahme.h"

#include <gtest/gtest.h>

using namespace vz::buch;

namespace {

// One formula with the quantity expected after rounding to two decimals, so "1/3" stands with
// 0.33.
struct Fall {
    const char *formel;
    double wert;
};

// Runs formulas of one line through aufmassBerechnen(), so the expected values include the
// rounding of the line as well as the arithmetic.
TEST(Aufmass, ExpressionsAreComputedWithTheUsualPrecedence)
{
    // Some rows pin the grouping: "10/4/5" must go from left to right, (10/4)/5 = 0.5, where the
    // other way would give 12.5, and "10-4-3" is 3, not 9. Comma and point both work as decimal
    // mark, and digits may be missing on one side of it, as in ",5" and "1.". The two rows with
    // 0,005 fix that half a cent rounds away from zero in both directions.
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
    // The memo mixes the line ends \r\n, \n and a lone \r. All three must split it, and the blank
    // line in between is dropped, which leaves four lines.
    const Aufmass a = aufmassBerechnen(QStringLiteral("2,5*1,5\r\n\r\n3\n1/3\r1/3"));
    ASSERT_TRUE(a.ok);
    ASSERT_EQ(a.zeilen.size(), 4);
    // The parts add up to 7.41. Adding the unrounded values first would give 7.4167 and so 7.42,
    // which is how a change in the order of rounding shows up here.
    EXPECT_DOUBLE_EQ(a.menge, 3.75 + 3 + 0.33 + 0.33);
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2,5*1,5 = 3,75"), QStringLiteral("3 = 3,00"), QStringLiteral("1/3 = 0,33"),
                           QStringLiteral("1/3 = 0,33")}));

    // A memo of nothing but white space is valid and has the quantity 0. The ok flag therefore
    // does not tell whether there is a formula at all; leer() does.
    const Aufmass leer = aufmassBerechnen(QStringLiteral(" \n\t\n"));
    EXPECT_TRUE(leer.ok);
    EXPECT_TRUE(leer.leer());
    EXPECT_DOUBLE_EQ(leer.menge, 0);
}

TEST(Aufmass, ALineThatIsNoExpressionFailsWithItsDescriptionAndNothingIsRun)
{
    // Positions count from 1 and include blanks, so the x in "3 x 4" is at 3. The wording depends
    // on what was expected: a letter where a value should start is "Unerlaubtes Zeichen", as in
    // "2*a", while one after a finished value is "Unerwartetes Zeichen", as in "1e5", which also
    // shows that there is no exponent notation. The divisor is checked after it is computed, so
    // "5/(2-2)" fails like "5/0".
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
    // formelAuswerten() takes a single line and its message knows no line number; the "Zeile n"
    // prefix appears only in the messages of aufmassBerechnen() further down.
    for (const auto &f : faelle) {
        const Formelwert w = formelAuswerten(QString::fromUtf8(f.formel));
        EXPECT_FALSE(w.ok) << f.formel;
        EXPECT_EQ(w.fehler, QString::fromUtf8(f.fehler)) << f.formel;
    }

    // Deep nesting is refused, not a stack overflow.
    const QString tief = QString(5000, u'(') + u'1' + QString(5000, u')');
    // The brackets are balanced and enclose a plain 1, so the depth alone causes the refusal; the
    // small case "((2))" above is accepted.
    EXPECT_FALSE(formelAuswerten(tief).ok);

    // Every failed line is named once with its line in the memo; the quantity
    // is not given.
    const Aufmass a = aufmassBerechnen(QStringLiteral("2\n3*b\n\n4/0"));
    EXPECT_FALSE(a.ok);
    // The first line, "2", is valid by itself, yet its value is not handed out as a partial sum.
    EXPECT_DOUBLE_EQ(a.menge, 0);
    EXPECT_EQ(a.fehler(), (QStringList{QStringLiteral("Zeile 2 („3*b“): Unerlaubtes Zeichen „b“ an Stelle 3."),
                                       QStringLiteral("Zeile 4 („4/0“): Division durch null.")}));
    // In the display a failed line stays as typed, without " = " and a value, and the empty line
    // is left out.
    EXPECT_EQ(aufmassAnzeige(a),
              (QStringList{QStringLiteral("2 = 2,00"), QStringLiteral("3*b"), QStringLiteral("4/0")}));
}

} // namespace

// ---- the positions of a fixed-price booking ----------------------------------


namespace {

// Builds a stored row in which only the catalogue number, the offer number and the stored artiart
// vary. The other two parts of the offer reference, 12 and 3, are filled only together with an
// offer number, so 0 means a row without any reference.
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
    // The catalogue number decides first: with one the row is "LV" even if it also refers to an
    // offer. Without it an offer number makes it "AN", and with neither it is "SP". The stored
    // artiart is 4 in all four calls, so the 5 expected for "AN" can only come from the kind
    // worked out again.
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
    // The reference has 16 characters: offer number and second part right-aligned in six places,
    // then the third part with zeros in four, here 7, 12 and 0003. A row without an offer gives
    // blanks of the same width.
    EXPECT_EQ(an.angebotsbezug(), QStringLiteral("     7    120003"));
    EXPECT_EQ(festpreisAusZeile(gespeichert("", 0, 4)).angebotsbezug(), QString(16, u' '));
    EXPECT_DOUBLE_EQ(an.gesamt(), 25.31) << "2.5 × 10.125 rounded half away from zero";
    EXPECT_EQ(an.text, QStringLiteral("lang"));
    EXPECT_EQ(an.aufmass, QStringLiteral("2,5"));
}

TEST(Festpreise, TheSumTheCheckAndRemovingKeepEachRowsOwnTexts)
{
    // Three rows of 2 × 10 that differ in their texts, so that after a removal the texts show
    // which rows are left.
    QList<Festpreisposition> liste;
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
    liste[1].menge = 3;
    EXPECT_DOUBLE_EQ(festpreissumme(liste), 70) << "a changed row moves the sum by its own difference";

    // The second argument is an index, and the list passed in is changed. The result is the index
    // to go on with: after removing 1 of three rows the former third one sits at 1, and removing
    // the end row steps back by one. When nothing is left the result is -1, which must not be used
    // as an index.
    EXPECT_EQ(festpreisEntfernen(liste, 1), 1) << "the row now at that place";
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[1].text, QStringLiteral("Text 3"));
    EXPECT_EQ(liste[1].aufmass, QStringLiteral("3*2"));
    EXPECT_EQ(festpreisEntfernen(liste, 1), 0) << "the last row when the removed one was last";
    EXPECT_EQ(festpreisEntfernen(liste, 0), -1);
    EXPECT_TRUE(liste.isEmpty());

    EXPECT_EQ(festpreisPruefen(QStringLiteral("LV"), QString(), 0), QStringLiteral("Sie müssen einen Festpreis auswählen!"))
        << "the catalogue before the quantity";
    // A free position ("SP") needs no catalogue number, so the same empty input now gets as far as
    // the quantity check.
    EXPECT_EQ(festpreisPruefen(QStringLiteral("SP"), QString(), 0), QStringLiteral("Sie müssen die Menge eintragen!"));
    // An empty message means that nothing is missing.
    EXPECT_EQ(festpreisPruefen(QStringLiteral("LV"), QStringLiteral("LV-1"), 1), QString());
    EXPECT_EQ(festpreisMengenmaske(true), QStringLiteral("99,999.999"));
    EXPECT_EQ(ohneUmsatzsteuer(), QStringLiteral("0         "));
}

} // namespace

// ---- positions from the order's offer and request ------------------------------

namespace {

// Offer 7 with two items. The first has references, totals and lines of four kinds; the second has
// one line and no references, so the ways of taking over an offer give different rows.
Angebot beispielangebot()
{
    // Fills what the lines have in common. Hours, kilometres or quantity with their rates are set
    // afterwards by kind, and the invoice line gets none, so it comes over as 1 × 10.
    auto zeile = [](Angebotszeile::Art art, int key, const char *pos, const char *bez, double egesamt) {
        Angebotszeile z;
        z.art = art;
        z.key = key;
        z.pos = QString::fromLatin1(pos);
        z.bez = QString::fromUtf8(bez);
        z.egesamt = egesamt;
        z.text = QStringLiteral("Text ") + z.bez;
        return z;
    };
    Angebot a;
    a.nr = 7;
    a.ustcNr = QStringLiteral("19");
    Angebotsposten p1;
    p1.nr = 1;
    p1.pos = QStringLiteral(" 10 ");
    // A reference is a kind followed by the key of a line. Among the usable ones stand "x", which
    // is too short, "9   9" with an unknown kind, and "1   7", which names a line this item does
    // not have.
    p1.posi = QStringLiteral("1   1\r\n2   2\r\nx\r\n3   3\r\n9   9\r\n4   4\r\n1   7");
    p1.dispText = QStringLiteral("Pflaster;\r\nlegen");
    // These totals add up to 160, while the lines below add up to 150. The 160 of the condensed
    // row thus proves that it comes from the item's totals and not from its lines.
    p1.ebgpers = 100, p1.ebgfuma = 20, p1.ebgarti = 30, p1.ebgrech = 10;
    Angebotszeile pers = zeile(Angebotszeile::Person, 1, "1", "Pflasterer", 90);
    pers.anzstd = 2, pers.estdsatz = 45;
    Angebotszeile fuma = zeile(Angebotszeile::Fahrzeug, 2, "2", "Lkw", 20);
    fuma.km = 40, fuma.ekmsatz = 0.5;
    Angebotszeile arti = zeile(Angebotszeile::Material, 3, "3", "Pflastersteine", 30);
    arti.menge = 12, arti.einheit = 2, arti.eeinzelpreis = 2.5;
    Angebotszeile rech = zeile(Angebotszeile::Fremdrechnung, 4, "4", "Entsorgung", 10);
    // Material stands first here on purpose for the test: rows expected to begin with staff cannot
    // simply follow the stored order.
    p1.zeilen = {arti, pers, fuma, rech};
    Angebotsposten p2;
    p2.nr = 2;
    p2.pos = QStringLiteral("20");
    p2.menge = 4;
    p2.ebgpers = 10;
    p2.zeilen = {zeile(Angebotszeile::Person, 5, "1", "Helfer", 10)};
    a.posten = {p1, p2};
    return a;
}

// Puts a row into one string, including the computed gesamt() and angebotsbezug(), so that a whole
// list is compared at once and a mismatch prints readable rows.
QStringList zeilen(const QList<Festpreisposition> &l)
{
    QStringList out;
    for (const Festpreisposition &p : l)
        out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(p.lfdNr)
                       .arg(p.art, p.pos, p.bez)
                       .arg(p.menge)
                       .arg(p.einheit)
                       .arg(p.epreis)
                       .arg(p.gesamt())
                       .arg(p.angebotsbezug()));
    return out;
}

TEST(Festpreise, AnOffersLinesByReferenceCondensedOrFirstOfEachKind)
{
    // The same offer is read in three ways: by its references, condensed to one row per item, and,
    // with opos set, from the lines themselves.
    Angebot a = beispielangebot();
    EXPECT_EQ(zeilen(angebotspositionen(a, false)),
              (QStringList{QStringLiteral("1|AN|10.1|Pflasterer|2|6|45|90|     7     10001"),
                           QStringLiteral("2|AN|10.2|Lkw|40|10|0.5|20|     7     10002"),
                           QStringLiteral("3|AN|10.3|Pflastersteine|12|2|2.5|30|     7     10003"),
                           QStringLiteral("4|AN|10.4|Entsorgung|1|1|10|10|     7     10004")}))
        << "unknown kinds, short lines and missing lines give no row; item 2 has no references";
    const QList<Festpreisposition> erste = angebotspositionen(a, false);
    EXPECT_EQ(erste.at(0).text, QStringLiteral("Text Pflasterer"));
    EXPECT_EQ(erste.at(0).ustcNr, QStringLiteral("0         ")) << "a line without VAT code";
    EXPECT_EQ(festpreisArtiart(erste.at(0)), 5);

    // Condensed, a row takes its name from the item's text on one line, and the unit price is the
    // total divided by the quantity: 10 / 4 = 2.5 for item 20. The last four digits of the
    // reference are the running number of the row.
    EXPECT_EQ(zeilen(angebotspositionen(a, true)),
              (QStringList{QStringLiteral("1|AN|10|Pflaster  legen|1|1|160|160|     7     10001"),
                           QStringLiteral("2|AN|20||4|1|2.5|10|     7     20002")}))
        << "an item of quantity 4 gets the unit price that gives its total";
    // A condensed row carries the VAT code of the offer, whereas the rows taken line by line above
    // do not inherit it.
    EXPECT_EQ(angebotspositionen(a, true).at(0).ustcNr, QStringLiteral("19"));

    // With opos set the references no longer matter, so item 20 now gives a row too. Its line has
    // neither hours nor a rate, and still the total is 10, because the stored total is taken over
    // and not multiplied out.
    a.opos = true;
    EXPECT_EQ(zeilen(angebotspositionen(a, false)),
              (QStringList{QStringLiteral("1|AN|10.1|Pflasterer|2|6|45|90|     7     10001"),
                           QStringLiteral("2|AN|10.2|Lkw|40|10|0.5|20|     7     10002"),
                           QStringLiteral("3|AN|10.3|Pflastersteine|12|2|2.5|30|     7     10003"),
                           QStringLiteral("4|AN|10.4|Entsorgung|1|1|10|10|     7     10004"),
                           QStringLiteral("5|AN|20.1|Helfer|0|6|0|10|     7     20005")}))
        << "staff, vehicle, material, invoice in that order, keyed by the running number";
}

TEST(Festpreise, ARequestsLinesAndTheTakenOverTotalUntilTheRowChanges)
{
    // Texts and numbers are stored with blanks around them, which must be gone in the position.
    // The running number 3 is kept although this is the only row.
    Anfragezeile z;
    z.lfdNr = 3;
    z.pos = QStringLiteral(" 1 ");
    z.karbNr = QStringLiteral(" LV-9 ");
    z.bez = QStringLiteral(" Rasen mähen ");
    z.menge = 3;
    z.epreis = 1.333;
    z.gpreis = 4;
    z.ustcNr = QStringLiteral(" 7 ");
    QList<Festpreisposition> l = anfragepositionen({z});
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(zeilen(l), QStringList{QStringLiteral("3|LV|1|Rasen mähen|3|0|1.333|4|                ")});
    EXPECT_EQ(l[0].karbNr, QStringLiteral("LV-9"));
    EXPECT_EQ(l[0].ustcNr, QStringLiteral("7"));
    EXPECT_EQ(festpreisArtiart(l[0]), 4);
    // While uebernommeneSumme is set, gesamt() returns the total taken over. Clearing it, as after
    // a change of the row, makes gesamt() compute from quantity and price again.
    l[0].uebernommeneSumme.reset();
    EXPECT_DOUBLE_EQ(l[0].gesamt(), 4.0) << "3 × 1.333 = 3.999, rounded to cents";
}

} // namespace
