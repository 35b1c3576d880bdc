// Opening stock on both engines: the movements of a saved row as a table, the
// rows read from stock and lines (all, or the lines without position), which
// rows a save writes, the save as one level (lines, positions, stock, prices),
// refusals that write nothing, an injected failure and its retry.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/lagerutil/anfangsbestand.h"
#include "programs/lagerutil/lagerbeleg.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

// The opening-stock document that SetUp stores. Its leading digits match the year of aktujahr in
// SetUp; once the last test moves aktujahr to 2027, the new document is numbered 2027000002.
constexpr qint64 kNr = 2026000002;

// eekdsjahr and eespreis come back in the rows that are read: eespreis as eekpreis, and eekdsjahr
// as epreis where a stock row has no line. B with 2 and 2.2 then reads as "B/L1 0 2 2.2 0 2".
RowValues artikel(const char *nr, double bestand, double eekdsjahr, double eespreis)
{
    return {{QStringLiteral("arti_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("bez"), QStringLiteral("Artikel ") + QString::fromLatin1(nr)},
            {QStringLiteral("bestand"), bestand},
            {QStringLiteral("eekdsjahr"), eekdsjahr},
            {QStringLiteral("eespreis"), eespreis}};
}

RowValues platz(const char *lort, const char *arti, double bestand)
{
    return {{QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
            {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
            {QStringLiteral("bestand"), bestand},
            {QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}};
}

// Position 0 stands for a line without position, and jaab marks a carried-over line. The line
// value is the plain product, so callers pass quantities and prices whose product needs no
// rounding.
RowValues linie(int pos, const char *arti, const char *lort, double menge, double preis, bool jaab = false)
{
    return {{QStringLiteral("liefkopf_nr"), kNr},
            {QStringLiteral("posnr"), pos},
            {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
            {QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
            {QStringLiteral("menge"), menge},
            {QStringLiteral("epreis"), preis},
            {QStringLiteral("eendpreis"), menge * preis},
            {QStringLiteral("jaab"), jaab}};
}

// Finds a line by article and place, not by position: two of the fixture's lines share position 0,
// and a save changes that position.
Condition zeileVon(const char *arti, const char *lort)
{
    return gleich("liefkopf_nr", kNr) && gleich("arti_nr", QString::fromLatin1(arti))
        && gleich("lort_nr", QString::fromLatin1(lort));
}

// Gives a pointer into the caller's list, so edits through it reach the rows that are saved. Use
// it at once: appending to or sorting the list can move the rows. The tests dereference the result
// unchecked, so the pair has to be in the list.
Anfangsbestandszeile *finden(QList<Anfangsbestandszeile> &zeilen, const char *arti, const char *lort)
{
    for (Anfangsbestandszeile &z : zeilen)
        if (z.arti_nr == QLatin1String(arti) && z.lort_nr == QLatin1String(lort))
            return &z;
    return nullptr;
}

// Needs no database: the movements, the decision to save and the sums are computed from the values
// handed in.
TEST(Anfangsbestandsbewegungen, GespeicherterStandZurueckDannNeuerHinein)
{
    const auto zeile = [](double menge, double preis) {
        Anfangsbestandszeile z;
        z.menge = menge;
        z.epreis = preis;
        return z;
    };
    using B = Anfangsbestandsbewegung;
    // An empty gespeichert means that no line is stored for the row. The expected movements are
    // quantity, price and value, in the order they are booked: first the stored line out, then the
    // new row in.
    struct Fall {
        const char *was;
        std::optional<Anfangsbestandsstand> gespeichert;
        Anfangsbestandszeile z;
        QList<B> erwartet;
    };
    // In the carried-over case 9 is entered but the stored 5 goes back in, and just the price
    // changes. In the last case 3 x 0.33335 = 1.00005 becomes 1.0001 and 3 x 0.12345 = 0.37035
    // becomes 0.3704, while the prices themselves keep five decimals.
    const Fall faelle[] = {
        {"no line yet: the row goes in", std::nullopt, zeile(4, 2.5), {{4, 2.5, 10}}},
        {"quantity changed: the stored line out at its price", Anfangsbestandsstand{10, 1.5, false}, zeile(12, 1.5),
         {{-10, 1.5, -15}, {12, 1.5, 18}}},
        {"price only: the same quantity out and in again", Anfangsbestandsstand{10, 1.5, false}, zeile(10, 2),
         {{-10, 1.5, -15}, {10, 2, 20}}},
        {"a carried-over line keeps its stored quantity", Anfangsbestandsstand{5, 1, true}, zeile(9, 3),
         {{-5, 1, -5}, {5, 3, 15}}},
        {"values to four decimals", Anfangsbestandsstand{3, 0.33335, false}, zeile(3, 0.12345),
         {{-3, 0.33335, -1.0001}, {3, 0.12345, 0.3704}}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(anfangsbestandBewegungen(f.gespeichert, f.z), f.erwartet) << f.was;

    struct Speichern {
        const char *was;
        double menge, preis, altmenge, altpreis;
        bool erwartet;
    };
    // The columns are quantity, price, then both as loaded. A difference in either one makes a row
    // worth saving, except that quantity 0 is not saved although it differs from the loaded 10.
    const Speichern welche[] = {
        {"untouched", 10, 1.5, 10, 1.5, false}, {"quantity", 11, 1.5, 10, 1.5, true},
        {"price", 10, 2, 10, 1.5, true},        {"quantity set to 0", 0, 1.5, 10, 1.5, false},
        {"a new row with a quantity", 4, 1.5, 0, 1.5, true},
    };
    for (const Speichern &s : welche) {
        Anfangsbestandszeile z = zeile(s.menge, s.preis);
        z.altmenge = s.altmenge;
        z.altepreis = s.altpreis;
        EXPECT_EQ(anfangsbestandZuSpeichern(z), s.erwartet) << s.was;
    }

    // each product rounded to cents before it is added
    Anfangsbestandszeile a = zeile(1, 0.005), b = zeile(1, 0.005);
    // The prices lie on both sides of half a cent. 1 x 0.005 gives 0.01 per row and so 0.02, where
    // rounding the total would give 0.01; 1 x 0.004 gives 0 per row, where the total 0.008 would
    // round to 0.01.
    a.eekpreis = b.eekpreis = 0.004;
    const Anfangsbestandssummen summen = anfangsbestandSummen({a, b});
    EXPECT_DOUBLE_EQ(summen.durchschnitt, 0.02);
    EXPECT_DOUBLE_EQ(summen.einkauf, 0);
}

// The stock: A on L1 (10) and L2 (5), B on L1 (3); the opening-stock document holds A/L1 (position 1), a line of B
// on L1 without position and a carried-over line of A on L2 (position 3), and a line of C on a place without stock row.
class Anfangsbestand : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("arti"), QStringLiteral("artibest"), QStringLiteral("liefkopf"),
                QStringLiteral("liefbewe"), QStringLiteral("auftarti"), QStringLiteral("info")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // aktujahr holds the last day of the financial year. With 31 December 2026 the year begins
        // on 1 January 2026, which is also the date of the document below.
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        speichern(QStringLiteral("info"), {{{QStringLiteral("liefkopf_nr"), 0}}});
        // The stock of an article equals the sum over its places: A has 15 = 10 + 5, B has 3 and C
        // has 0 because it has no place. Keep both tables in step when changing these figures, as
        // the save test checks both.
        speichern(QStringLiteral("arti"), {artikel("A", 15, 1.5, 1.8), artikel("B", 3, 2, 2.2), artikel("C", 0, 4, 4.4)});
        speichern(QStringLiteral("artibest"), {platz("L1", "A", 10), platz("L2", "A", 5), platz("L1", "B", 3)});
        speichern(QStringLiteral("liefkopf"), {{{QStringLiteral("liefkopf_nr"), kNr},
                                                {QStringLiteral("art"), 3},
                                                {QStringLiteral("status"), 1},
                                                {QStringLiteral("lsdatum"), QDate(2026, 1, 1)}}});
        // Positions 1 and 3 are taken, so the next lines to get a position receive 4 and then 5.
        // The order matters little, since the tests look lines up by article and place.
        speichern(QStringLiteral("liefbewe"), {linie(1, "A", "L1", 10, 1.5), linie(0, "B", "L1", 3, 2),
                                               linie(3, "A", "L2", 5, 1.5, true), linie(0, "C", "L9", 2, 4)});
        // The save runs with both stock tables open on the form. The failure test later asks these
        // same cursors whether unsaved changes were left behind.
        oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
        oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_2"));
    }
    // A failed read is recorded as a test failure and yields an empty list, so the error text is
    // reported instead of an absent value being dereferenced.
    QList<Anfangsbestandszeile> lesen(bool nurNeue)
    {
        auto z = anfangsbestandLesen(form(), kNr, nurNeue);
        EXPECT_TRUE(z.ok()) << (z.ok() ? std::string() : text(z.error()));
        return z.ok() ? *z : QList<Anfangsbestandszeile>{};
    }
    double bestand(const char *arti, const char *lort)
    {
        return gespeichertZahl(QStringLiteral("artibest"), QStringLiteral("bestand"),
                               gleich("arti_nr", QString::fromLatin1(arti)) && gleich("lort_nr", QString::fromLatin1(lort)));
    }
    double artikelwert(const char *arti, const char *feld)
    {
        return gespeichertZahl(QStringLiteral("arti"), QString::fromLatin1(feld), gleich("arti_nr", QString::fromLatin1(arti)));
    }
    // Returns a list of the values found for the condition. Comparing it with a one-element list
    // therefore checks the number of lines for the article and place as well as the value.
    QList<QVariant> zeile(const char *arti, const char *lort, const char *feld)
    {
        return gespeichert(QStringLiteral("liefbewe"), QString::fromLatin1(feld), zeileVon(arti, lort));
    }
};

TEST_P(Anfangsbestand, ZeilenAusBestandUndBeleg)
{
    // Prints article/place, quantity, price, eekpreis, then quantity and price as loaded. The jaab
    // mark brings its own leading space, so rows without it end right after the last number.
    const auto zeigen = [](const QList<Anfangsbestandszeile> &zeilen) {
        QStringList out;
        for (const Anfangsbestandszeile &z : zeilen)
            out.append(QStringLiteral("%1/%2 %3 %4 %5 %6 %7%8")
                           .arg(z.arti_nr, z.lort_nr)
                           .arg(z.menge)
                           .arg(z.epreis)
                           .arg(z.eekpreis)
                           .arg(z.altmenge)
                           .arg(z.altepreis)
                           .arg(z.jaab ? QStringLiteral(" jaab") : QString()));
        return out;
    };
    // Rows come by article, then place. C/L9 has a line but no stock row and is still listed. The
    // loaded values equal the current ones, so a row just read does not count as changed.
    EXPECT_EQ(zeigen(lesen(false)), QStringList({"A/L1 10 1.5 1.8 10 1.5", "A/L2 5 1.5 1.8 5 1.5 jaab",
                                                 "B/L1 3 2 2.2 3 2", "C/L9 2 4 4.4 2 4"}));
    EXPECT_EQ(zeigen(lesen(true)), QStringList({"B/L1 3 2 2.2 3 2", "C/L9 2 4 4.4 2 4"}))
        << "only the lines without position";

    // a stock row without line: quantity 0 at the article's average price of the year
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("DELETE FROM {liefbewe} WHERE \"arti_nr\" = 'B'"))));
    QList<Anfangsbestandszeile> zeilen = lesen(false);
    // B now comes from its stock row alone. The stock of 3 is not offered as a quantity, and the
    // price 2 is also the loaded price, so the row stays unchanged until somebody enters
    // something.
    EXPECT_EQ(zeigen({*finden(zeilen, "B", "L1")}), QStringList({"B/L1 0 2 2.2 0 2"}));
    EXPECT_EQ(zeilen[0].arti_bez, QStringLiteral("Artikel A"));
    const Anfangsbestandssummen s = anfangsbestandSummen(zeilen);
    // B has quantity 0 and adds nothing: 15 + 7.5 + 8 = 30.5 at the average price, and 18 + 9 +
    // 8.8 = 35.8 at eekpreis.
    EXPECT_DOUBLE_EQ(s.durchschnitt, 10 * 1.5 + 5 * 1.5 + 2 * 4);
    EXPECT_DOUBLE_EQ(s.einkauf, 10 * 1.8 + 5 * 1.8 + 2 * 4.4);
    // By place the order is A/L1, B/L1, A/L2, C/L9, so B moves to index 1. By article it is A/L1,
    // A/L2, B/L1, C/L9 again, which puts L2 there.
    anfangsbestandNachLagerort(zeilen);
    EXPECT_EQ(zeilen[1].arti_nr, QStringLiteral("B"));
    anfangsbestandNachArtikel(zeilen);
    EXPECT_EQ(zeilen[1].lort_nr, QStringLiteral("L2"));
}

TEST_P(Anfangsbestand, SpeichernSchreibtZeilenUndBestandInEinerEbene)
{
    QList<Anfangsbestandszeile> zeilen = lesen(false);
    // Stored after the first read, so the list does not hold this row yet. The second read gives
    // A/L1, A/L2, B/L1, B/L3, C/L9, and index 3 is the new one.
    speichern(QStringLiteral("artibest"), {platz("L3", "B", 0)});
    zeilen.append(lesen(false).value(3)); // B on L3, a new stock row
    ASSERT_EQ(zeilen.last().lort_nr, QStringLiteral("L3"));
    finden(zeilen, "A", "L1")->epreis = 2;    // price only
    finden(zeilen, "A", "L2")->menge = 9;     // carried over: keeps its quantity
    finden(zeilen, "A", "L2")->epreis = 3;
    finden(zeilen, "B", "L1")->menge = 4;     // without position
    finden(zeilen, "C", "L9")->menge = 0;     // set to 0: not saved
    zeilen.last().menge = 6;                  // no line yet
    // Taken before the save because the test checks the change in the year's value and not its
    // absolute figure.
    const double ebgVorher = artikelwert("A", "ebgzujahr");

    auto r = anfangsbestandSpeichern(form(), kNr, zeilen);
    ASSERT_TRUE(r.ok()) << text(r.error());
    // A/L1, A/L2, B/L1 and B/L3 are saved. C/L9 was set to 0 and is left out of the count.
    EXPECT_EQ(*r, 4);

    EXPECT_EQ(zeile("A", "L1", "menge"), QList<QVariant>({10.0}));
    EXPECT_EQ(zeile("A", "L1", "eendpreis"), QList<QVariant>({20.0}));
    EXPECT_EQ(bestand("A", "L1"), 10) << "a changed price keeps the quantity in stock";
    // A/L1 goes out at 15 and in at 20, which adds 5. A/L2 goes out at 7.5 and in at 15, which
    // adds 7.5. Together that is 12.5, although no quantity of A changed.
    EXPECT_DOUBLE_EQ(artikelwert("A", "ebgzujahr") - ebgVorher, 10 * 0.5 + 5 * 1.5) << "the values moved";
    EXPECT_EQ(zeile("A", "L2", "menge"), QList<QVariant>({5.0}));
    EXPECT_EQ(zeile("A", "L2", "epreis"), QList<QVariant>({3.0}));
    EXPECT_EQ(bestand("A", "L2"), 5);
    EXPECT_EQ(artikelwert("A", "bestand"), 15);

    EXPECT_EQ(zeile("B", "L1", "posnr"), QList<QVariant>({4})) << "a line without position takes highest + 1";
    EXPECT_EQ(zeile("B", "L1", "menge"), QList<QVariant>({4.0}));
    EXPECT_EQ(bestand("B", "L1"), 4);
    // B/L1 stands before B/L3 in the list and took 4, so the new line follows with 5.
    EXPECT_EQ(zeile("B", "L3", "posnr"), QList<QVariant>({5}));
    EXPECT_EQ(zeile("B", "L3", "eendpreis"), QList<QVariant>({12.0}));
    EXPECT_EQ(bestand("B", "L3"), 6);
    // The old stock 3, plus 1 for the line raised from 3 to 4, plus 6 for the new line on L3.
    EXPECT_EQ(artikelwert("B", "bestand"), 3 + 1 + 6);

    // The skipped row leaves its stored line as it was, with quantity 2 and without a position.
    // That is why one line without position remains at the end.
    EXPECT_EQ(zeile("C", "L9", "menge"), QList<QVariant>({2.0}));
    EXPECT_EQ(zeile("C", "L9", "posnr"), QList<QVariant>({0}));
    EXPECT_EQ(gespeichert(QStringLiteral("arti"), QStringLiteral("zudatum"), gleich("arti_nr", QStringLiteral("B")))
                  .value(0)
                  .toDate(),
              vz::Clock::today())
        << "moved on the day of saving, not the document's date";

    EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L2")->menge, 5) << "the rows hold what is stored";
    EXPECT_DOUBLE_EQ(finden(zeilen, "B", "L1")->altmenge, 4);
    // The first save set the loaded values in the rows to what it stored. Saving the same list
    // again finds no difference and books nothing; without that step the stock would move a second
    // time.
    auto wieder = anfangsbestandSpeichern(form(), kNr, zeilen);
    ASSERT_TRUE(wieder.ok());
    EXPECT_EQ(*wieder, 0);
    EXPECT_EQ(bestand("B", "L1"), 4);
    EXPECT_EQ(lesen(true).size(), 1) << "saved lines have a position now";
}

TEST_P(Anfangsbestand, GespeicherteZeileWirdZurueckgenommenNichtDieGeladene)
{
    QList<Anfangsbestandszeile> zeilen = lesen(false);
    // another workstation saved A on L1 as 14 meanwhile: its line and its stock
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("UPDATE {liefbewe} SET \"menge\" = 14 WHERE \"arti_nr\" = 'A' "
                                                        "AND \"lort_nr\" = 'L1'"))));
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("UPDATE {artibest} SET \"bestand\" = 14 WHERE \"arti_nr\" = 'A' "
                                                        "AND \"lort_nr\" = 'L1'"))));
    // The row was loaded with 10, but the stored line now says 14. Taking the stored line back
    // gives 14 - 14 + 12 = 12; taking back the loaded 10 would leave 16 in stock beside a line of
    // 12.
    finden(zeilen, "A", "L1")->menge = 12;
    auto r = anfangsbestandSpeichern(form(), kNr, zeilen);
    ASSERT_TRUE(r.ok()) << text(r.error());
    EXPECT_EQ(zeile("A", "L1", "menge"), QList<QVariant>({12.0}));
    EXPECT_EQ(bestand("A", "L1"), 12) << "the stock equals the stored line";
}

TEST_P(Anfangsbestand, VerweigertUndFehlschlagSchreibenNichtsUndDieWiederholungBuchtEinmal)
{
    // nr is the document the save is asked to write to. weitererKopf is a further document stored
    // beforehand; when it is empty, nothing is added.
    struct Fall {
        const char *was;
        qint64 nr;
        RowValues weitererKopf;
        QString meldung;
    };
    const Fall faelle[] = {
        {"gone", 2026000099, {}, QStringLiteral("Der Anfangsbestand 2026000099 ist nicht mehr vorhanden.")},
        {"a closing inventory", kNr,
         {{QStringLiteral("liefkopf_nr"), 2026000007}, {QStringLiteral("art"), 4}, {QStringLiteral("abinve"), true}},
         abschlussinventurMeldung()},
    };
    for (const Fall &f : faelle) {
        if (!f.weitererKopf.isEmpty())
            speichern(QStringLiteral("liefkopf"), {f.weitererKopf});
        // The rows are read from kNr in both cases, even where the save gets another number. The
        // refusal thus comes from the document and not from the rows.
        QList<Anfangsbestandszeile> zeilen = lesen(false);
        finden(zeilen, "A", "L1")->menge = 12;
        auto r = anfangsbestandSpeichern(form(), f.nr, zeilen);
        ASSERT_FALSE(r.ok()) << f.was;
        EXPECT_EQ(r.error().text, f.meldung);
        EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->menge, 12) << "the entry stays";
        EXPECT_EQ(bestand("A", "L1"), 10);
        // No change may stay pending in the cursor, or a later update of the form could write part
        // of a refused save.
        EXPECT_FALSE(form().cursor(QStringLiteral("artibest"))->hasChanges());
    }
    // While the closing inventory exists, saves are refused with its message. It has to go before
    // the cases below can reach the checks they are about.
    VZ_ASSERT_OK(session().execute(Query(QStringLiteral("DELETE FROM {liefkopf} WHERE \"art\" = 4"))));
    {
        // a line value beyond its field: refused naming the row, before anything is written
        QList<Anfangsbestandszeile> zeilen = lesen(false);
        // 99999999 x 999999 = 99999899000001 has fourteen digits before the decimal separator. The
        // field has fourteen in total, four of them decimals, which leaves ten.
        finden(zeilen, "B", "L1")->menge = 99999999;
        finden(zeilen, "B", "L1")->epreis = 999999;
        // A valid change on a row that comes before B in the list. Its stock staying at 10 shows
        // that B is checked before the first row is written.
        finden(zeilen, "A", "L1")->menge = 12;
        auto r = anfangsbestandSpeichern(form(), kNr, zeilen);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text.toStdString(), QStringLiteral("Artikel B, Lagerort L1: Die Zahl 99999899000001,0000 ist zu groß für das "
                                                 "Feld „eendpreis“ (14 Stellen, davon 4 nach dem Komma).").toStdString());
        EXPECT_EQ(bestand("A", "L1"), 10);
    }

    QList<Anfangsbestandszeile> zeilen = lesen(false);
    finden(zeilen, "A", "L1")->menge = 12;
    finden(zeilen, "B", "L1")->menge = 5;
    // Limits the rename to the first hit of the hook point and later shows that the hook ran at
    // all.
    bool einmal = true;
    // Once the first table is written, the hook renames artibest so that the next write to it
    // fails. The rename runs on the form's own session, inside the level of the save, so the
    // rollback undoes it too. The retry below therefore finds the table under its name again.
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(form().execute(Query(QStringLiteral("ALTER TABLE {artibest} RENAME TO artibest_weg"))).ok());
        }
    });
    auto r = anfangsbestandSpeichern(form(), kNr, zeilen);
    // The hook refers to locals of this test and must not outlive them. It also has to be gone
    // before the retry.
    setTestHook({});
    EXPECT_FALSE(einmal) << "the failure fell between the two tables";
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(zeile("A", "L1", "menge"), QList<QVariant>({10.0}));
    // The position given during the failed save is undone as well, so the line still counts as one
    // without position.
    EXPECT_EQ(zeile("B", "L1", "posnr"), QList<QVariant>({0}));
    EXPECT_EQ(bestand("A", "L1"), 10);
    EXPECT_EQ(artikelwert("A", "bestand"), 15);
    EXPECT_FALSE(form().cursor(QStringLiteral("arti"))->hasChanges());
    EXPECT_FALSE(form().cursor(QStringLiteral("artibest"))->hasChanges());
    EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->menge, 12) << "the grid keeps the entry";
    // The entry 12 beside the loaded 10 keeps the row marked as changed. If the failed save had
    // already updated the loaded quantity, the retry would skip the row.
    EXPECT_DOUBLE_EQ(finden(zeilen, "A", "L1")->altmenge, 10);

    auto wieder = anfangsbestandSpeichern(form(), kNr, zeilen);
    ASSERT_TRUE(wieder.ok()) << text(wieder.error());
    EXPECT_EQ(zeile("A", "L1", "menge"), QList<QVariant>({12.0}));
    EXPECT_EQ(bestand("A", "L1"), 12) << "booked once";
    EXPECT_EQ(bestand("B", "L1"), 5);
    // 15 - 10 + 12 = 17. Had the failed attempt left its movement behind, the article would show
    // 19.
    EXPECT_EQ(artikelwert("A", "bestand"), 17);
    EXPECT_EQ(zeile("B", "L1", "posnr"), QList<QVariant>({4}));
}

TEST_P(Anfangsbestand, NeuerBelegImBandDesGeschaeftsjahrs)
{
    EXPECT_EQ(geschaeftsjahrBeginn(), QDate(2026, 1, 1));
    // A financial year that does not follow the calendar: it ends on 30 June 2027 and so begins on
    // 1 July 2026.
    env.set(QStringLiteral("aktujahr"), QDate(2027, 6, 30));
    EXPECT_EQ(geschaeftsjahrBeginn(), QDate(2026, 7, 1));
    auto neu = anfangsbestandAnlegen(form(), geschaeftsjahrBeginn());
    ASSERT_TRUE(neu.ok()) << text(neu.error());
    // The leading digits follow the year in which the financial year ends, 2027, although the
    // document's date lies in 2026.
    EXPECT_EQ(neu->liefkopf_nr, 2027000002);
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("status"), gleich("liefkopf_nr", neu->liefkopf_nr)),
              QList<QVariant>({1}));
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("lsdatum"), gleich("liefkopf_nr", neu->liefkopf_nr))
                  .value(0)
                  .toDate(),
              QDate(2026, 7, 1));
    // The counter in info starts at 0 in SetUp and now holds the number just given.
    EXPECT_EQ(gespeichertZahl(QStringLiteral("info"), QStringLiteral("liefkopf_nr"), Condition()), 2027000002);
    auto belege = anfangsbestandsbelege(form());
    ASSERT_TRUE(belege.ok());
    ASSERT_EQ(belege->size(), 2);
    EXPECT_EQ(belege->front().liefkopf_nr, kNr) << "in number order";
    EXPECT_EQ(belege->front().lsdatum, QDate(2026, 1, 1));
}

// Runs the TEST_P cases once per engine. The movement test at the top is a plain TEST and runs
// once, outside this suite.
INSTANTIATE_TEST_SUITE_P(Engines, Anfangsbestand, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
