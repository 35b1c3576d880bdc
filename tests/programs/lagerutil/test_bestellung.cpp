// Purchase orders on both engines: totals, numbers drawn in the writing level
// (also by two workstations at once), the save of header, lines and new
// storage places as one write, the copy that leaves its source alone, and
// deleting an order with its lines.

#include "tests/programs/bhtest.h"
#include "tests/support/environment.h"
#include "tests/support/gleichzeitig.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/lagerutil/bestellung.h"
#include "programs/lagerutil/bestelltabellen.h"

#include <array>

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

// Tests the order totals and the purchase proposal as plain values, and creating, saving, copying,
// loading and deleting orders against stored tables on both engines. The database tests seed rows
// with speichern, call the function and read the tables back; wort and zeilen turn what was read
// into trimmed text. Clock and user are fixed before each of them, because new orders take date
// and user from there. The last test has two child processes run kindLegtAn against one database
// and compares the numbers they print.
QString wort(const QList<QVariant> &werte)
{
    // value(0) of an empty list is an invalid QVariant and gives empty text, so a missing row
    // fails the comparison instead of ending the program.
    return werte.value(0).toString().trimmed();
}

TEST(Bestellsummen, Tabelle)
{
    // gesamtOhneSkonto is the total after the cash discount has been taken off; it is compared
    // with abzglSkonto.
    struct Soll {
        double netto, mwst, gesamt, skonto, gesamtOhneSkonto;
    };
    struct Fall {
        const char *was;
        QList<std::array<double, 3>> zeilen; // quantity, price, discount
        double fracht, versich, mwst, skonto;
        Soll soll;
    };
    // Third case: 3 × 1.111 becomes 3.33, plus freight 1 is 4.33, and 2 % of it is 0.09. Fourth: 3
    // × 0.335 less 10 % is 0.9045, so 0.90, and the line of 0.005 becomes 0.01, together 0.91.
    // Last: 10 % of 100.05 is 10.005, so 10.01, and 2.5 % of 110.06 is 2.75.
    const Fall faelle[] = {
        {"no lines: freight and insurance", {}, 12.5, 2.5, 19, 0, {15, 2.85, 17.85, 0, 17.85}},
        {"quantity 0 counts as 1", {{0, 10, 0}, {2, 10, 0}}, 0, 0, 0, 0, {30, 0, 30, 0, 30}},
        {"VAT 0: gross is the net", {{3, 1.111, 0}}, 1, 0, 0, 2, {4.33, 0, 4.33, 0.09, 4.24}},
        {"line discount, each line rounded", {{3, 0.335, 10}, {1, 0.005, 0}}, 0, 0, 0, 0, {0.91, 0, 0.91, 0, 0.91}},
        {"VAT and cash discount, halves away from zero", {{1, 100.05, 0}}, 0, 0, 10, 2.5,
         {100.05, 10.01, 110.06, 2.75, 107.31}},
    };
    for (const Fall &f : faelle) {
        QList<Positionswert> zeilen;
        for (const auto &[menge, preis, rabatt] : f.zeilen) {
            Positionswert p;
            p.menge = menge;
            p.epreis = preis;
            p.rabattproz = rabatt;
            zeilen.append(p);
        }
        Kopfwerte kopf;
        kopf.fracht = f.fracht;
        kopf.versicherung = f.versich;
        kopf.mwstproz = f.mwst;
        kopf.skontoproz = f.skonto;
        const Belegsummen s = belegSummen(zeilen, kopf);
        EXPECT_DOUBLE_EQ(s.netto, f.soll.netto) << f.was;
        EXPECT_DOUBLE_EQ(s.mwstbetrag, f.soll.mwst) << f.was;
        EXPECT_DOUBLE_EQ(s.gesamt, f.soll.gesamt) << f.was;
        EXPECT_DOUBLE_EQ(s.skontobetrag, f.soll.skonto) << f.was;
        EXPECT_DOUBLE_EQ(s.abzglSkonto, f.soll.gesamtOhneSkonto) << f.was;
    }
}

// The supplier slots of an article propose order number, quantity and price.
TEST(Bestellvorschlag, Tabelle)
{
    // The first key is padded with blanks and still has to match "L1". Its price of 0 counts as no
    // price, so eespreis, 9.99, takes its place.
    const RowValues arti{{QStringLiteral("lief_nr1"), QStringLiteral("L1        ")},
                         {QStringLiteral("bestnr1"), QStringLiteral("B-1")},
                         {QStringLiteral("bestmenge1"), 10},
                         {QStringLiteral("eekpreis1"), 0},
                         {QStringLiteral("lief_nr2"), QStringLiteral("L2")},
                         {QStringLiteral("bestnr2"), QStringLiteral("B-2")},
                         {QStringLiteral("bestmenge2"), 20},
                         {QStringLiteral("eekpreis2"), 2.5},
                         {QStringLiteral("lief_nr3"), QStringLiteral("L3")},
                         {QStringLiteral("bestnr3"), QStringLiteral("B-3")},
                         {QStringLiteral("bestmenge3"), 30},
                         {QStringLiteral("eekpreis3"), 3.25},
                         {QStringLiteral("eespreis"), 9.99}};
    // L2 now stands in slots 2 and 3. Slot 2 has to win with 20 at 2.50, not slot 3 with 30 at
    // 3.25.
    RowValues zweimal = arti;
    zweimal.insert(QStringLiteral("lief_nr3"), QStringLiteral("L2"));
    struct Fall {
        const char *was;
        RowValues arti;
        const char *lief;
        Bestellvorschlag soll;
    };
    // This is what the line holds before the proposal. Without a matching slot, number and
    // quantity stay as entered and only the price is filled in.
    const Bestellvorschlag eingabe{QStringLiteral("EIGEN"), 4, 0};
    // In the last case supplier and slot fields are both empty. Comparing them as they are would
    // match and replace EIGEN with an empty order number, so an empty supplier must match no slot.
    const Fall faelle[] = {
        {"third slot", arti, "L3", {QStringLiteral("B-3"), 30, 3.25}},
        {"the first matching slot wins", zweimal, "L2", {QStringLiteral("B-2"), 20, 2.5}},
        {"slot without price: last purchase price", arti, "L1", {QStringLiteral("B-1"), 10, 9.99}},
        {"no slot: entry kept, last purchase price", arti, "L9", {QStringLiteral("EIGEN"), 4, 9.99}},
        {"no supplier matches no empty slot", {{QStringLiteral("eespreis"), 1.0}}, "", {QStringLiteral("EIGEN"), 4, 1.0}},
    };
    for (const Fall &f : faelle) {
        const Bestellvorschlag v = bestellvorschlag(f.arti, QString::fromLatin1(f.lief), eingabe);
        EXPECT_EQ(v.liefbestnr, f.soll.liefbestnr) << f.was;
        EXPECT_DOUBLE_EQ(v.menge, f.soll.menge) << f.was;
        EXPECT_DOUBLE_EQ(v.preis, f.soll.preis) << f.was;
    }
}

// Fixture for the database tests, one run per engine. It sets up the clock and the user that new
// orders are stamped with, and takes the fixed clock back after each test.
class Bestellung : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("bestkopf"), QStringLiteral("bestbewe"), QStringLiteral("artibest"), QStringLiteral("lort"),
                QStringLiteral("artieinh"), QStringLiteral("arti")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before going on. GoogleTest calls TearDown in that case too.
        if (IsSkipped() || HasFatalFailure())
            return;
        // New orders and copies are expected to carry this date, 4 May 2026, and the user EINKAUF.
        vz::Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        env.set(QStringLiteral("user_nr"), QStringLiteral("EINKAUF"));
    }
    void TearDown() override
    {
        // The fixed clock is shared by the whole process; left in place, it would also apply to
        // the tests that run afterwards.
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }
    // Builds a line as bestellungSpeichern takes it: pos is the stored position, or 0 for a line
    // not stored yet. The order number is not part of the line; it comes from Bestellspeicherung.
    // Price 2.5 and unit 1 are the same for each line.
    static Bestellzeile zeile(qint64 pos, const QString &arti, double menge, const QString &lort = {})
    {
        return {{QStringLiteral("posnr"), pos},         {QStringLiteral("arti_nr"), arti},
                {QStringLiteral("bez"), arti + QStringLiteral(" Bez")}, {QStringLiteral("menge"), menge},
                {QStringLiteral("preis"), 2.5},          {QStringLiteral("lort_nr"), lort},
                {QStringLiteral("einheit"), 1}};
    }
    // The stored lines of an order as "pos:article:quantity", in position order.
    QStringList zeilen(qint64 nr)
    {
        // The tests compare the result as a list, and SQL promises no row order without ORDER BY.
        auto r = session().query(Query(QStringLiteral("SELECT \"posnr\", \"arti_nr\", \"menge\" FROM {bestbewe} "
                                                      "WHERE \"best_nr\" = ? ORDER BY \"posnr\""),
                                       {nr}));
        // ASSERT_TRUE needs a function returning void, so a failed query is recorded here and the
        // check on r below keeps its rows from being read.
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1:%2:%3")
                               .arg(z.value(0).toLongLong())
                               .arg(z.value(1).toString().trimmed())
                               .arg(z.value(2).toDouble()));
        return out;
    }
};

TEST_P(Bestellung, NummerNurInDerSchreibendenEbeneUndKopfSofort)
{
    EXPECT_FALSE(bestellNummerZiehen(form()).ok()) << "never outside a level";
    // The same form was refused a number just before, so bestellungAnlegen has to open the writing
    // level itself.
    auto erste = bestellungAnlegen(form());
    ASSERT_TRUE(erste.ok()) << text(erste.error());
    EXPECT_EQ(*erste, 1) << "an empty table starts at 1";
    // The next number follows the highest stored one: after 41 comes 42, and the gap from 2 to 40
    // is not filled.
    speichern(QStringLiteral("bestkopf"), {{{QStringLiteral("best_nr"), 41}}});
    auto naechste = bestellungAnlegen(form());
    ASSERT_TRUE(naechste.ok());
    EXPECT_EQ(*naechste, 42);
    // Only bestellungAnlegen has run so far, with no save after it, so the header must already be
    // in the table with its date, user and status 1.
    EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("datum"), gleich("best_nr", 42)),
              QList<QVariant>{QDate(2026, 5, 4)});
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("user_nr"), gleich("best_nr", 42))),
              QStringLiteral("EINKAUF"));
    EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("status"), gleich("best_nr", 42)).value(0).toInt(), 1);
}

// Removing stored line 2 of 3 and adding one: the lines are stored 1, 2, 3
// again, a stored line keeps its article, the agreed storage place is
// written with them; a stored order keeps its status.
TEST_P(Bestellung, SpeichernSchreibtKopfZeilenUndLagerplatzZusammen)
{
    speichern(QStringLiteral("bestkopf"), {{{QStringLiteral("best_nr"), 7}, {QStringLiteral("status"), 3},
                                            {QStringLiteral("user_nr"), QStringLiteral("ALT")}}});
    speichern(QStringLiteral("bestbewe"), {{{QStringLiteral("best_nr"), 7}, {QStringLiteral("posnr"), 1},
                                            {QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("menge"), 1}},
                                           {{QStringLiteral("best_nr"), 7}, {QStringLiteral("posnr"), 2},
                                            {QStringLiteral("arti_nr"), QStringLiteral("B")}, {QStringLiteral("menge"), 2}},
                                           {{QStringLiteral("best_nr"), 7}, {QStringLiteral("posnr"), 3},
                                            {QStringLiteral("arti_nr"), QStringLiteral("C")}, {QStringLiteral("menge"), 3}}});
    // This stock of 5 must survive the save, which names the same article and storage place again.
    speichern(QStringLiteral("artibest"), {{{QStringLiteral("arti_nr"), QStringLiteral("A")},
                                            {QStringLiteral("lort_nr"), QStringLiteral("R1")},
                                            {QStringLiteral("bestand"), 5}}});
    Bestellspeicherung b;
    // A number set here means an existing order; the copy test leaves it unset and gets a new one.
    b.best_nr = 7;
    // The header asks for status 1 while 3 is stored, and 3 has to remain. It does not name
    // user_nr, so ALT has to remain too.
    b.kopf = {{QStringLiteral("lief_nr"), QStringLiteral("L1")}, {QStringLiteral("datum"), QDate(2026, 5, 1)},
              {QStringLiteral("egesamtbg"), 17.85}, {QStringLiteral("status"), 1}};
    Bestellzeile umbenannt = zeile(1, QStringLiteral("X"), 4); // a stored line keeps its article
    // The position tells which stored line is meant. Position 2 is missing and is therefore
    // deleted, and 0 stands for the new line.
    b.zeilen = {umbenannt, zeile(3, QStringLiteral("C"), 6), zeile(0, QStringLiteral("D"), 1, QStringLiteral("R2"))};
    // The first entry is new and has to be inserted. The second is already stored, and its empty
    // third value and missing stock must not overwrite the row.
    b.lagerplaetze = {{QStringLiteral("D"), QStringLiteral("R2"), QStringLiteral("HAUPT")},
                      {QStringLiteral("A"), QStringLiteral("R1"), QString()}}; // stored meanwhile: kept as is
    auto nr = bestellungSpeichern(form(), b);
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    EXPECT_EQ(*nr, 7);
    EXPECT_EQ(zeilen(7), QStringList({QStringLiteral("1:A:4"), QStringLiteral("2:C:6"), QStringLiteral("3:D:1")}));
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("lief_nr"))), QStringLiteral("L1"));
    EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("status")).value(0).toInt(), 3)
        << "editing keeps the stored status";
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("user_nr"))), QStringLiteral("ALT"));
    // Counts the rows for D: the new storage place is stored exactly once.
    EXPECT_EQ(gespeichert(QStringLiteral("artibest"), QStringLiteral("lage_nr"), gleich("arti_nr", QStringLiteral("D"))).size(), 1);
    EXPECT_EQ(gespeichert(QStringLiteral("artibest"), QStringLiteral("bestand"), gleich("arti_nr", QStringLiteral("A"))),
              QList<QVariant>{5.0});
}

// A write refused in the middle (a quantity wider than its field) leaves
// header, lines and storage places as stored; the same save corrected
// writes everything once.
TEST_P(Bestellung, EinFehlerSchreibtNichtsUndDerNeueVersuchAllesEinmal)
{
    speichern(QStringLiteral("bestkopf"), {{{QStringLiteral("best_nr"), 3}, {QStringLiteral("bsnr"), QStringLiteral("ALT")}}});
    speichern(QStringLiteral("bestbewe"), {{{QStringLiteral("best_nr"), 3}, {QStringLiteral("posnr"), 1},
                                            {QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("menge"), 1}}});
    Bestellspeicherung b;
    b.best_nr = 3;
    b.kopf = {{QStringLiteral("bsnr"), QStringLiteral("NEU")}, {QStringLiteral("datum"), QDate(2026, 5, 1)}};
    // The first line could be stored by itself. It must still be undone together with the refused
    // second one, so A keeps quantity 1 and does not become 2.
    b.zeilen = {zeile(1, QStringLiteral("A"), 2), zeile(0, QStringLiteral("B"), 1e13)};
    b.lagerplaetze = {{QStringLiteral("B"), QStringLiteral("R9"), QString()}};
    EXPECT_FALSE(bestellungSpeichern(form(), b).ok());
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("bsnr"))), QStringLiteral("ALT"));
    EXPECT_EQ(zeilen(3), QStringList{QStringLiteral("1:A:1")});
    // The storage place of the refused line must not stay behind either.
    EXPECT_TRUE(gespeichert(QStringLiteral("artibest"), QStringLiteral("arti_nr")).isEmpty());

    // insert replaces the quantity under the existing key. The rest of b goes in again as it was,
    // with position 0 for B, which now gets position 2.
    b.zeilen.last().insert(QStringLiteral("menge"), 5);
    ASSERT_TRUE(bestellungSpeichern(form(), b).ok());
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("bsnr"))), QStringLiteral("NEU"));
    EXPECT_EQ(zeilen(3), QStringList({QStringLiteral("1:A:2"), QStringLiteral("2:B:5")}));
    EXPECT_EQ(gespeichert(QStringLiteral("artibest"), QStringLiteral("arti_nr")).size(), 1);

    // an order deleted meanwhile is not written again
    ASSERT_TRUE(bestellungLoeschen(session(), 3).ok());
    const auto weg = bestellungSpeichern(form(), b);
    ASSERT_FALSE(weg.ok());
    // The refusal is a check error with a text for the user, not a failure of the database.
    EXPECT_EQ(weg.error().number, errc::CheckRefused);
    EXPECT_TRUE(text(weg.error()).find("nicht mehr vorhanden") != std::string::npos) << text(weg.error());
    EXPECT_TRUE(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("best_nr")).isEmpty());
    EXPECT_TRUE(zeilen(3).isEmpty());
}

// A copy is a new order: the next number, today, this user, status 1 and
// every line; the source keeps its header and lines.
TEST_P(Bestellung, KopieIstEinNeuerBestellschein)
{
    // Besides lief_nr, text and az, which belong in a copy, the source has values that must not be
    // carried over: date, user, status 4, vorg_nr 88 and anfragedat.
    const RowValues quelle{{QStringLiteral("best_nr"), 5},
                           {QStringLiteral("lief_nr"), QStringLiteral("L1")},
                           {QStringLiteral("datum"), QDate(2025, 1, 2)},
                           {QStringLiteral("user_nr"), QStringLiteral("ALT")},
                           {QStringLiteral("status"), 4},
                           {QStringLiteral("vorg_nr"), 88},
                           {QStringLiteral("anfragedat"), QDate(2025, 1, 3)},
                           {QStringLiteral("text"), QStringLiteral("Kopf")},
                           {QStringLiteral("az"), QStringLiteral("AZ-7")}};
    speichern(QStringLiteral("bestkopf"), {quelle});
    speichern(QStringLiteral("bestbewe"), {{{QStringLiteral("best_nr"), 5}, {QStringLiteral("posnr"), 1},
                                            {QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("menge"), 1}},
                                           {{QStringLiteral("best_nr"), 5}, {QStringLiteral("posnr"), 2},
                                            {QStringLiteral("arti_nr"), QStringLiteral("B")}, {QStringLiteral("menge"), 2}}});
    // bestellKopie only turns row values into new ones; nothing is stored until
    // bestellungSpeichern gets them.
    const RowValues kopie = bestellKopie(quelle);
    EXPECT_EQ(kopie.value(QStringLiteral("datum")).toDate(), QDate(2026, 5, 4));
    EXPECT_EQ(kopie.value(QStringLiteral("user_nr")).toString(), QStringLiteral("EINKAUF"));
    EXPECT_EQ(kopie.value(QStringLiteral("vorg_nr")).toInt(), 0);
    EXPECT_FALSE(kopie.value(QStringLiteral("anfragedat")).toDate().isValid());

    // best_nr stays unset, so the save draws a new number: 6, one above the source's 5.
    Bestellspeicherung b;
    b.kopf = kopie;
    // The lines keep positions 1 and 2 but are stored as new ones under order 6, since that order
    // has no stored lines yet.
    b.zeilen = {zeile(1, QStringLiteral("A"), 1), zeile(2, QStringLiteral("B"), 2)};
    auto nr = bestellungSpeichern(form(), b);
    ASSERT_TRUE(nr.ok()) << text(nr.error());
    EXPECT_EQ(*nr, 6);
    EXPECT_EQ(zeilen(6), QStringList({QStringLiteral("1:A:1"), QStringLiteral("2:B:2")}));
    EXPECT_EQ(zeilen(5), QStringList({QStringLiteral("1:A:1"), QStringLiteral("2:B:2")})) << "the source's lines stay";
    // One header field with its expected value in the source and in the copy. The values are
    // compared as text, so it does not matter in which type the engine returns them.
    struct Feld {
        const char *feld;
        QVariant quelle, kopie;
    };
    for (const Feld &f : {Feld{"datum", QDate(2025, 1, 2), QDate(2026, 5, 4)},
                          Feld{"status", 4, 1},
                          Feld{"vorg_nr", 88, 0}}) {
        EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QString::fromLatin1(f.feld), gleich("best_nr", 5)).value(0).toString(),
                  f.quelle.toString())
            << f.feld;
        EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QString::fromLatin1(f.feld), gleich("best_nr", 6)).value(0).toString(),
                  f.kopie.toString())
            << f.feld;
    }
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("user_nr"), gleich("best_nr", 6))),
              QStringLiteral("EINKAUF"));
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("text"), gleich("best_nr", 6))), QStringLiteral("Kopf"));
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("az"), gleich("best_nr", 6))), QStringLiteral("AZ-7"));
}

TEST_P(Bestellung, LoeschenNimmtKopfUndZeilen)
{
    // Both orders have a line at position 1, so a delete that went by position instead of order
    // number would also take the line of order 2.
    speichern(QStringLiteral("bestkopf"), {{{QStringLiteral("best_nr"), 1}}, {{QStringLiteral("best_nr"), 2}}});
    speichern(QStringLiteral("bestbewe"), {{{QStringLiteral("best_nr"), 1}, {QStringLiteral("posnr"), 1}},
                                           {{QStringLiteral("best_nr"), 2}, {QStringLiteral("posnr"), 1}}});
    auto weg = bestellungLoeschen(form(), 1);
    ASSERT_TRUE(weg.ok());
    // The call succeeds whether or not the order exists; the value inside tells whether something
    // was deleted. The second delete of the same number therefore gives ok with false.
    EXPECT_TRUE(*weg);
    EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("best_nr")), QList<QVariant>{2});
    EXPECT_EQ(gespeichert(QStringLiteral("bestbewe"), QStringLiteral("best_nr")), QList<QVariant>{2});
    auto nochmal = bestellungLoeschen(form(), 1);
    ASSERT_TRUE(nochmal.ok());
    EXPECT_FALSE(*nochmal);
}

// The card's line cursor mirrors the stored fields with their types, so a
// value the grid holds is one the save can store; its rows save as lines.
TEST_P(Bestellung, ZeilencursorWieDieGespeichertenFelder)
{
    // This gives a cursor with the columns of the card's grid and no rows yet; its field
    // definitions are compared first, then a row is appended.
    auto c = Bestelltabellen::zeilencursorAnlegen(form());
    ASSERT_TRUE(c.ok()) << text(c.error());
    Cursor &zeilen = oeffnen(QStringLiteral("bestbewe"));
    Cursor &lort = oeffnen(QStringLiteral("lort"));
    Cursor &einheit = oeffnen(QStringLiteral("artieinh"));
    // Pairs a grid column with the table and field it stands for. Some names differ, as arti_bez
    // for bez and epreis for preis, and two columns come from other tables: lort_bez from lort and
    // einheitbez from artieinh.
    struct Spalte {
        const char *spalte;
        Cursor *tabelle;
        const char *feld;
    };
    for (const Spalte &s : {Spalte{"posnr", &zeilen, "posnr"}, Spalte{"arti_nr", &zeilen, "arti_nr"},
                            Spalte{"arti_bez", &zeilen, "bez"}, Spalte{"menge", &zeilen, "menge"},
                            Spalte{"epreis", &zeilen, "preis"}, Spalte{"eendpreis", &zeilen, "eendpreis"},
                            Spalte{"mwstproz", &zeilen, "mwstproz"}, Spalte{"rabattproz", &zeilen, "rabattproz"},
                            Spalte{"lort_nr", &zeilen, "lort_nr"}, Spalte{"lort_bez", &lort, "bez"},
                            Spalte{"auft_nr", &zeilen, "auft_nr"}, Spalte{"disp_nr", &zeilen, "disp_nr"},
                            Spalte{"kost_nr", &zeilen, "kost_nr"}, Spalte{"ahst_nr", &zeilen, "ahst_nr"},
                            Spalte{"liefbestnr", &zeilen, "liefbestnr"}, Spalte{"einheit", &zeilen, "einheit"},
                            Spalte{"einheitbez", &einheit, "bez"}}) {
        const FieldDef *ist = (*c)->table().field(QString::fromLatin1(s.spalte));
        const FieldDef *soll = s.tabelle->table().field(QString::fromLatin1(s.feld));
        // field gives a pointer that is tested before it is used, so a misspelt or removed column
        // ends the test with its name.
        ASSERT_TRUE(ist && soll) << s.spalte;
        // Type, width and decimals must all agree: a grid column wider than its field would accept
        // a quantity that the save then refuses.
        EXPECT_EQ(ist->type, soll->type) << s.spalte;
        EXPECT_EQ(ist->width, soll->width) << s.spalte;
        EXPECT_EQ(ist->decimals, soll->decimals) << s.spalte;
    }

    speichern(QStringLiteral("bestkopf"), {{{QStringLiteral("best_nr"), 9}}});
    // The row uses the grid's column names. gespeicherteZeile has to translate them to the table's
    // names, and lort_bez and einheitbez have no field of that name in bestbewe.
    const RowValues reihe{{QStringLiteral("posnr"), 1},           {QStringLiteral("arti_nr"), QStringLiteral("A")},
                          {QStringLiteral("arti_bez"), QStringLiteral("Schraube")},
                          {QStringLiteral("menge"), 0},           {QStringLiteral("epreis"), 1.5},
                          {QStringLiteral("rabattproz"), 10},     {QStringLiteral("lort_bez"), QStringLiteral("Halle")},
                          {QStringLiteral("einheitbez"), QStringLiteral("Stück")}};
    ASSERT_TRUE((*c)->append(reihe).ok());
    Bestellspeicherung b;
    b.best_nr = 9;
    // After append the cursor stands on the new row, so row() returns it here and again below.
    b.zeilen = {Bestelltabellen::gespeicherteZeile((*c)->row())};
    ASSERT_TRUE(bestellungSpeichern(form(), b).ok());
    EXPECT_EQ(wort(gespeichert(QStringLiteral("bestbewe"), QStringLiteral("bez"))), QStringLiteral("Schraube"));
    EXPECT_EQ(gespeichert(QStringLiteral("bestbewe"), QStringLiteral("preis")), QList<QVariant>{1.5});
    // 1 × 1.50 less 10 % is 1.35. The empty header adds no freight, insurance or tax.
    EXPECT_DOUBLE_EQ(belegSummen({Bestelltabellen::posten((*c)->row())}, {}).netto, 1.35)
        << "quantity 0 as 1, less 10 %";
}

// Loading an order: lines in position order, an article line with the
// article's current unit, a free line (and one whose article is gone) with
// its stored unit, the units' texts and the storage places' names.
TEST_P(Bestellung, ZeilenLadenMitEinheitUndLagerort)
{
    // The article now has unit 2, while its line below was stored with unit 1; loading has to show
    // 2, Meter.
    speichern(QStringLiteral("arti"), {{{QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("einheit"), 2}}});
    speichern(QStringLiteral("artieinh"), {{{QStringLiteral("artieinh_nr"), 1}, {QStringLiteral("bez"), QStringLiteral("Stück")}},
                                           {{QStringLiteral("artieinh_nr"), 2}, {QStringLiteral("bez"), QStringLiteral("Meter")}},
                                           {{QStringLiteral("artieinh_nr"), 3}, {QStringLiteral("bez"), QStringLiteral("Sack")}}});
    speichern(QStringLiteral("lort"), {{{QStringLiteral("lort_nr"), QStringLiteral("R1")}, {QStringLiteral("bez"), QStringLiteral("Halle 1")}}});
    // Builds rows as the table stores them, with their order number, unlike the fixture's zeile,
    // which this local name hides.
    auto zeile = [](int pos, const char *arti, int einheit, const char *lort) {
        return RowValues{{QStringLiteral("best_nr"), 8},          {QStringLiteral("posnr"), pos},
                         {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
                         {QStringLiteral("bez"), QStringLiteral("Zeile %1").arg(pos)},
                         {QStringLiteral("preis"), 1.25},         {QStringLiteral("einheit"), einheit},
                         {QStringLiteral("lort_nr"), QString::fromLatin1(lort)}};
    };
    // The lines are stored in the order 3, 1, 2, so the sorting has work to do. Article WEG and
    // storage place R9 have no row in their tables: the stored unit stays and the name is empty.
    // The line of order 9 must not appear.
    speichern(QStringLiteral("bestbewe"), {zeile(3, "", 3, ""), zeile(1, "A", 1, "R1"), zeile(2, "WEG", 1, "R9"),
                                           {{QStringLiteral("best_nr"), 9}, {QStringLiteral("posnr"), 1}}});
    auto c = Bestelltabellen::zeilenLaden(form(), 8);
    ASSERT_TRUE(c.ok()) << text(c.error());
    QStringList ist;
    Status s = (*c)->first();
    // An error from first or skip ends the loop as the end of the rows does; the rows not read
    // then show up as a difference in the list.
    while (s && (*c)->onRow()) {
        const RowValues r = (*c)->row();
        ist.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.value(QStringLiteral("posnr")).toInt())
                       .arg(r.value(QStringLiteral("arti_bez")).toString().trimmed())
                       .arg(r.value(QStringLiteral("einheit")).toInt())
                       .arg(r.value(QStringLiteral("einheitbez")).toString().trimmed())
                       .arg(r.value(QStringLiteral("lort_bez")).toString().trimmed())
                       .arg(r.value(QStringLiteral("epreis")).toDouble()));
        s = (*c)->skip();
    }
    // An empty storage place name leaves two blanks before the price.
    EXPECT_EQ(ist, QStringList({QStringLiteral("1 Zeile 1 2 Meter Halle 1 1.25"), QStringLiteral("2 Zeile 2 1 Stück  1.25"),
                                QStringLiteral("3 Zeile 3 3 Sack  1.25")}));
}

// ---- two workstations create purchase orders at the same time

const QString kPraefix = QStringLiteral("VAZIDO_BESTELLUNG");
// Each of the two processes creates 20 orders, so the numbers expected in the end are 1 to 40.
constexpr int kJeProzess = 20;

// The work of one child process. It has no fixture and sets up its own environment, database and
// session. It returns 0 when done, 1 when an order was refused and 2 when database or session
// could not be opened. The parent reads the numbers from out, one on each line.
int kindLegtAn(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("user_nr"), QStringLiteral("P") + qEnvironmentVariable("VAZIDO_BESTELLUNG_PROZESS"));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    // Five minutes. Both children want the next number at the same time, and the one that comes
    // second has to wait for the lock instead of failing.
    c.lockWaitMs = 5 * 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    // Waits only once the session is open, so that the time taken to connect does not separate the
    // two loops and they really compete for the numbers.
    vz::test::kindBereitUndWarten(kPraefix);
    for (int i = 0; i < kJeProzess; ++i) {
        // every second one as a copy saved with its lines
        Result<qint64> nr = i % 2 == 0 ? bestellungAnlegen(**s) : [&] {
            Bestellspeicherung b;
            b.kopf = {{QStringLiteral("lief_nr"), QStringLiteral("L1")}};
            b.zeilen = {{{QStringLiteral("arti_nr"), QStringLiteral("A")}, {QStringLiteral("menge"), 1}}};
            return bestellungSpeichern(**s, b);
        }();
        // The error text goes where the parent expects a number. A text that is no number reads as
        // 0 there, so the comparison with 1 to 40 fails.
        if (!nr) {
            out << nr.error().text << '\n';
            return 1;
        }
        // A number is printed only after its order was saved.
        out << *nr << '\n';
    }
    // env is local to this function, so the pointer to it is withdrawn before it goes out of
    // scope.
    setProjektUmgebung(nullptr);
    return 0;
}

// The initialiser registers the child role before main runs, as GoogleTest needs it before
// RUN_ALL_TESTS. GoogleTest owns the object from then on, and the variable exists only to make the
// call happen.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindLegtAn));

TEST_P(Bestellung, ZweiArbeitsplaetzeBekommenVerschiedeneNummern)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    // The children take their database settings from environment variables that start with
    // kPraefix, the same prefix kindLegtAn reads them with.
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    // The filter has to fit the test names: Engines comes from the instantiation at the end,
    // Bestellung from the fixture. Renaming either means changing it here too.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Bestellung.*"), e);
    ASSERT_EQ(aus.size(), 2);
    QList<qint64> gezogen;
    // The two outputs are read one after the other, while the numbers were drawn in turns. Only
    // sorting makes them comparable with the plain sequence.
    for (const QString &a : aus)
        for (const QString &z : a.split(u'\n', Qt::SkipEmptyParts))
            gezogen.append(z.toLongLong());
    std::sort(gezogen.begin(), gezogen.end());
    QList<qint64> erwartet;
    // The sequence shows both kinds of error: a number drawn twice appears twice, and one lost in
    // a gap pushes a number above 40 into the list.
    for (qint64 n = 1; n <= 2 * kJeProzess; ++n)
        erwartet.append(n);
    EXPECT_EQ(gezogen, erwartet) << "each number once, none left out";
    EXPECT_EQ(gespeichert(QStringLiteral("bestkopf"), QStringLiteral("best_nr")).size(), 2 * kJeProzess);
    // Every second order has one line: 2 × 10 is 20, the same as kJeProzess.
    EXPECT_EQ(gespeichert(QStringLiteral("bestbewe"), QStringLiteral("best_nr")).size(), kJeProzess);
}

// The prefix Engines is part of the test names and is used in the filter for the child processes.
INSTANTIATE_TEST_SUITE_P(Engines, Bestellung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
