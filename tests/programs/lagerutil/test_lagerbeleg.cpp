// Stock documents on both engines: numbers per year band, the header written
// at once and deleted while empty, states, the closing-inventory freeze and
// the cancellation copy written into the caller's level.

#include "tests/programs/bhtest.h"
#include "tests/support/gleichzeitig.h"

#include "platform/db/session.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lieferbelegtabellen.h"
#include "programs/glutil/gltable.h"

using namespace vz::db;
using namespace vz::lager;
using vz::test::gleich;
using vz::test::text;

namespace {

// Checks the stock-document functions by what they return and by what ends up stored. SetUp puts
// the working year at 2026 and the noted number at 0; tests plant headers and lines with kopf()
// and zeile(), call a function on form(), and read back with info(), nummern() and gespeichert().
// The cancellation copy is written inside a Transaction the test opens, and calls that lack such a
// level are expected to be refused. The last test is the parent of two child processes, which run
// kindLegtAn(), wait for each other and print the numbers they drew for comparison.
class Lagerbeleg : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("liefkopf"), QStringLiteral("liefbewe"), QStringLiteral("info")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be asked for here. Without the check the inserts below would run on a fixture that is
        // not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        env.set(QStringLiteral("user_nr"), QStringLiteral("LAGER"));
        // Starting from 0 lets a test see from info() still reading 0 that a refused call has
        // noted no number.
        speichern(QStringLiteral("info"), {{{QStringLiteral("liefkopf_nr"), 0}}});
    }
    // Plants a header directly, without drawing a number, so info keeps its value. The kind
    // defaults to 1; closing inventories pass art 4 together with abinve.
    void kopf(qint64 nr, RowValues weitere = {})
    {
        weitere.insert(QStringLiteral("liefkopf_nr"), nr);
        if (!weitere.contains(QStringLiteral("art")))
            weitere.insert(QStringLiteral("art"), 1);
        speichern(QStringLiteral("liefkopf"), {weitere});
    }
    // The unit price is fixed at 1.25 while the value is free. Quantity 4 with value 5 agrees with
    // it, quantity 0 with value 7.5 makes a line that carries money but no goods.
    void zeile(qint64 nr, int pos, double menge, double wert)
    {
        speichern(QStringLiteral("liefbewe"), {{{QStringLiteral("liefkopf_nr"), nr},
                                                {QStringLiteral("posnr"), pos},
                                                {QStringLiteral("arti_nr"), QStringLiteral("SCHRAUBE")},
                                                {QStringLiteral("menge"), menge},
                                                {QStringLiteral("epreis"), 1.25},
                                                {QStringLiteral("eendpreis"), wert},
                                                {QStringLiteral("lort_nr"), QStringLiteral("R1")}}});
    }
    qint64 info() { return gespeichert(QStringLiteral("info"), QStringLiteral("liefkopf_nr")).value(0).toLongLong(); }
    QList<qint64> nummern()
    {
        QList<qint64> out;
        for (const QVariant &v : gespeichert(QStringLiteral("liefkopf"), QStringLiteral("liefkopf_nr")))
            out.append(v.toLongLong());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_P(Lagerbeleg, NummernJeJahrImBandUndKopfSofortGeschrieben)
{
    // a stored document of an earlier and of a later year: each band counts alone
    kopf(2025000007);
    kopf(2027000004);
    struct Fall {
        int jahr;
        qint64 erwartet;
    };
    // The order of the cases matters, because each call adds a header from which the next one in
    // the same band counts on. An empty band starts at 2, as 2026 and 2028 show, and 2025 goes
    // from the planted 7 to 8. Returning to 2026 after 2028 gives 4, since the first two cases
    // took 2 and 3.
    const Fall faelle[] = {{0, 2026000002}, {0, 2026000003}, {2025, 2025000008}, {2028, 2028000002}, {2026, 2026000004}};
    for (const Fall &f : faelle) {
        NeuerBeleg b;
        b.jahr = f.jahr;
        auto nr = belegAnlegen(form(), b);
        ASSERT_TRUE(nr.ok()) << text(nr.error());
        EXPECT_EQ(*nr, f.erwartet) << "year " << f.jahr;
        // The note follows the latest draw even downwards, from 2026000003 to 2025000008. The next
        // number of a band can therefore not be taken as info plus one.
        EXPECT_EQ(info(), f.erwartet) << "the last number drawn is noted";
        // committed: another session sees the header with kind, user and booking date
        EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("user_nr"), gleich("liefkopf_nr", *nr))
                      .value(0).toString().trimmed(),
                  QStringLiteral("LAGER"));
        EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("art"), gleich("liefkopf_nr", *nr)), 1);
    }
    EXPECT_EQ(belegJahr(2025000008), 2025);
    // drawing alone needs the level that writes the header
    EXPECT_FALSE(belegNummerZiehen(form(), 2026).ok());
}

// Deleting has three outcomes: true for a header that was removed, an error when lines hang on it,
// and a successful false when the header is no longer there. Callers have to check ok() first and
// then the value.
TEST_P(Lagerbeleg, NurEinLeererKopfWirdGeloescht)
{
    kopf(2026000002);
    kopf(2026000003);
    zeile(2026000003, 1, 4, 5);
    auto leer = leerenBelegLoeschen(form(), 2026000002);
    ASSERT_TRUE(leer.ok()) << text(leer.error());
    EXPECT_TRUE(*leer);
    auto mitZeilen = leerenBelegLoeschen(form(), 2026000003);
    ASSERT_FALSE(mitZeilen.ok());
    EXPECT_EQ(mitZeilen.error().text, QStringLiteral("Der Beleg 2026000003 hat Positionen und kann nicht gelöscht werden."));
    auto weg = leerenBelegLoeschen(form(), 2026000002);
    ASSERT_TRUE(weg.ok());
    EXPECT_FALSE(*weg) << "a header no longer stored";
    EXPECT_EQ(nummern(), QList<qint64>({2026000003}));
}

TEST_P(Lagerbeleg, ZustaendeUndAbschlussinventur)
{
    struct Fall {
        Belegstand stand;
        Belegzustand erwartet;
    };
    // Neighbouring rows show the precedence. The last flag alone turns Leer into Gebucht, the
    // entry ST7 turns Gebucht into Integriert, and stornonr 5 turns that into Storniert although
    // ST7 is still set. The last row is the counterpart of the fourth: document 5 cancels document
    // 1.
    const Fall faelle[] = {
        {{1, false, 0, {}, false}, Belegzustand::Leer},
        {{1, false, 0, {}, true}, Belegzustand::Gebucht},
        {{1, false, 0, QStringLiteral("ST7"), true}, Belegzustand::Integriert},
        {{1, false, 5, QStringLiteral("ST7"), true}, Belegzustand::Storniert},
        {{5, true, 1, {}, true}, Belegzustand::Storno},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(belegZustand(f.stand), f.erwartet) << f.stand.liefkopf_nr << " " << f.stand.stornonr;

    auto keine = abschlussinventurNummer(form());
    ASSERT_TRUE(keine.ok());
    EXPECT_EQ(*keine, 0);
    EXPECT_FALSE(vorAbschlussinventur(2026000002, 0)) << "no closing inventory blocks nothing";
    kopf(2026000009, {{QStringLiteral("art"), 4}, {QStringLiteral("abinve"), true}});
    // A later inventory must not move the limit. If 2026000020 were taken instead of 2026000009,
    // the number 2026000010 checked below would be frozen as well.
    kopf(2026000020, {{QStringLiteral("art"), 4}, {QStringLiteral("abinve"), true}});
    auto erste = abschlussinventurNummer(form());
    ASSERT_TRUE(erste.ok());
    EXPECT_EQ(*erste, 2026000009) << "the first closing inventory";
    EXPECT_TRUE(vorAbschlussinventur(2026000009, *erste)) << "its own number is frozen too";
    EXPECT_FALSE(vorAbschlussinventur(2026000010, *erste));
    EXPECT_EQ(abschlussinventurMeldung().split(u'\n'),
              QStringList({QStringLiteral(" Es ist bereits eine Abschlussinventur durchgeführt worden!"), QString(),
                           QStringLiteral(" Änderungen, die den Zeitraum vor der Inventur betreffen,"), QString(),
                           QStringLiteral("können nicht mehr durchgeführt werden!")}));
}

TEST_P(Lagerbeleg, StornokopieAlsWerte)
{
    const RowValues kopf{{QStringLiteral("liefkopf_nr"), 2025000011LL},
                         {QStringLiteral("lief_nr"), QStringLiteral("L1")},
                         {QStringLiteral("rgnr"), QStringLiteral("R234567890123456789X")},
                         {QStringLiteral("efrachtbg"), 12.5},
                         {QStringLiteral("eversbg"), 3.0},
                         {QStringLiteral("egesamtbg"), 119.0},
                         {QStringLiteral("eskontobg"), 2.38},
                         {QStringLiteral("stap_nr"), QStringLiteral("ST1")},
                         {QStringLiteral("stap_bez"), QStringLiteral("Stapel")},
                         {QStringLiteral("user_nr"), QStringLiteral("ALT")}};
    // Works on values alone, without a session. The copy takes the new number and points back
    // through stornonr; total and discount change sign, 119 to -119 and 2.38 to -2.38, while
    // freight and insurance stay positive.
    const RowValues k = stornoKopf(kopf, 2025000020);
    EXPECT_EQ(k.value(QStringLiteral("liefkopf_nr")).toLongLong(), 2025000020);
    EXPECT_EQ(k.value(QStringLiteral("stornonr")).toLongLong(), 2025000011);
    EXPECT_TRUE(k.value(QStringLiteral("storno")).toBool());
    EXPECT_EQ(k.value(QStringLiteral("rgnr")).toString(), QStringLiteral("R234567890123456789")) << "cut to 19";
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("egesamtbg")).toDouble(), -119.0);
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("eskontobg")).toDouble(), -2.38);
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("efrachtbg")).toDouble(), 12.5) << "freight kept";
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("eversbg")).toDouble(), 3.0) << "insurance kept";
    EXPECT_TRUE(k.value(QStringLiteral("stap_nr")).toString().isEmpty());
    EXPECT_TRUE(k.value(QStringLiteral("stap_bez")).toString().isEmpty());
    EXPECT_EQ(k.value(QStringLiteral("user_nr")).toString(), QStringLiteral("ALT"));

    struct Fall {
        double menge, wert;
    };
    for (const Fall f : {Fall{4, 5.2}, Fall{0, 7.5}, Fall{-2, -1.5}}) {
        const RowValues z = stornoZeile({{QStringLiteral("liefkopf_nr"), 2025000011LL},
                                         {QStringLiteral("posnr"), 3},
                                         {QStringLiteral("menge"), f.menge},
                                         {QStringLiteral("epreis"), 1.3},
                                         {QStringLiteral("eendpreis"), f.wert}},
                                        2025000020);
        EXPECT_EQ(z.value(QStringLiteral("liefkopf_nr")).toLongLong(), 2025000020);
        EXPECT_EQ(z.value(QStringLiteral("posnr")).toInt(), 3) << "positions kept";
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("menge")).toDouble() + f.menge, 0);
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("eendpreis")).toDouble(), -f.wert);
        // With the quantity negated and the price left alone, the product still gives the value:
        // -4 times 1.3 is -5.2. Turning both signs would give plus 5.2.
        EXPECT_DOUBLE_EQ(z.value(QStringLiteral("epreis")).toDouble(), 1.3) << "unit price kept";
    }
}

// The copy is numbered in the year of the original, not in the working year. With 2025000011 and
// 2026000005 stored and 2026 as working year, it gets 2025000012 and not 2026000006.
TEST_P(Lagerbeleg, StornoImJahrDesBelegsInDerEbeneDesAufrufers)
{
    kopf(2025000011, {{QStringLiteral("rgnr"), QStringLiteral("R234567890123456789X")},
                      {QStringLiteral("egesamtbg"), 50.0}});
    zeile(2025000011, 1, 4, 5);
    zeile(2025000011, 2, 0, 7.5);
    kopf(2026000005);
    {
        Transaction t(form());
        auto kopie = stornoKopieSchreiben(form(), 2025000011);
        ASSERT_TRUE(kopie.ok()) << text(kopie.error());
        EXPECT_EQ(kopie->liefkopf_nr, 2025000012) << "the earlier year's band";
        ASSERT_EQ(kopie->zeilen.size(), 2);
        VZ_ASSERT_OK(t.commit());
    }
    // The link runs both ways: the original names its copy and the copy names the original. The
    // call therefore changes the original's row too, in the same level as the new rows.
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("stornonr"), gleich("liefkopf_nr", 2025000011)),
              2025000012);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("stornonr"), gleich("liefkopf_nr", 2025000012)),
              2025000011);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("liefkopf"), QStringLiteral("egesamtbg"), gleich("liefkopf_nr", 2025000012)),
              -50);
    EXPECT_EQ(gespeichert(QStringLiteral("liefbewe"), QStringLiteral("menge"), gleich("liefkopf_nr", 2025000012)),
              QList<QVariant>({-4.0, 0.0}));
    EXPECT_EQ(gespeichert(QStringLiteral("liefbewe"), QStringLiteral("eendpreis"), gleich("liefkopf_nr", 2025000012)),
              QList<QVariant>({-5.0, -7.5}));
    EXPECT_EQ(info(), 2025000012);
}

TEST_P(Lagerbeleg, StornoVerweigertSchreibtNichts)
{
    kopf(2026000002, {{QStringLiteral("stornonr"), 2026000003}});
    kopf(2026000003, {{QStringLiteral("storno"), true}, {QStringLiteral("stornonr"), 2026000002}});
    kopf(2026000004, {{QStringLiteral("stap_nr"), QStringLiteral("ST1")}});
    // This inventory freezes the numbers up to 2026000006, so the three documents above lie in the
    // frozen range too. That they are refused as cancelled or integrated shows that those checks
    // come before the freeze.
    kopf(2026000006, {{QStringLiteral("art"), 4}, {QStringLiteral("abinve"), true}});
    kopf(2026000007);
    for (qint64 nr : {2026000002LL, 2026000003LL, 2026000004LL, 2026000006LL, 2026000099LL})
        zeile(nr, 1, 2, 3);
    struct Fall {
        qint64 nr;
        QString meldung;
    };
    const Fall faelle[] = {
        {2026000002, QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!")},
        {2026000003, QStringLiteral("Diese/r Lieferschein/Rechnung ist bereits storniert!")},
        {2026000004, integriertMeldung()},
        {2026000006, abschlussinventurMeldung()},
        {2026000099, QStringLiteral("Der Beleg 2026000099 ist nicht mehr vorhanden.")},
    };
    for (const Fall &f : faelle) {
        Transaction t(form());
        auto kopie = stornoKopieSchreiben(form(), f.nr);
        ASSERT_FALSE(kopie.ok()) << f.nr;
        EXPECT_EQ(kopie.error().text, f.meldung);
        t.abandon();
    }
    EXPECT_EQ(nummern(), QList<qint64>({2026000002, 2026000003, 2026000004, 2026000006, 2026000007}));
    EXPECT_EQ(info(), 0);
    // without the caller's level nothing is written either
    EXPECT_FALSE(stornoKopieSchreiben(form(), 2026000007).ok());
    EXPECT_EQ(nummern().size(), 5);
}

// ---- two workstations start delivery notes at the same time

const QString kPraefix = QStringLiteral("VAZIDO_LAGER");
// Counted per child process; two of them make 40 documents, 2026000002 to 2026000041.
constexpr int kBelegeJeProzess = 20;

// Body of a child process. It prints one number per line, which the parent parses. The result is 0
// on success, 1 when a document could not be created and 2 when the database or the session did
// not open.
int kindLegtAn(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    env.set(QStringLiteral("user_nr"), QStringLiteral("P") + qEnvironmentVariable("VAZIDO_LAGER_PROZESS"));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    c.lockWaitMs = 5 * 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    // Database and session are opened before this point so that the processes start drawing
    // together. Connecting after the wait would spread out the starts, and the draws might not
    // overlap.
    vz::test::kindBereitUndWarten(kPraefix);
    for (int i = 0; i < kBelegeJeProzess; ++i) {
        const auto nr = belegAnlegen(**s, NeuerBeleg{});
        if (!nr) {
            // The error text goes where the numbers go. The parent converts it to 0, as it is not
            // a number, and its comparison fails.
            out << nr.error().text << '\n';
            return 1;
        }
        out << *nr << '\n';
    }
    setProjektUmgebung(nullptr);
    return 0;
}

// The variable exists for its initialiser, which registers the child role before main runs.
// kPraefix stands further up in the same file and is therefore initialised first. GoogleTest takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindLegtAn));

TEST_P(Lagerbeleg, ZweiArbeitsplaetzeZiehenNieEineNummerDoppelt)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "two workstations at once on the server engine";
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    // The filter has to match the suite as instantiated below, prefix Engines and fixture
    // Lagerbeleg. Renaming either one means changing it here too.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/Lagerbeleg.*"), e);
    ASSERT_EQ(aus.size(), 2);
    QList<qint64> gezogen;
    for (const QString &a : aus)
        for (const QString &z : a.split(u'\n', Qt::SkipEmptyParts))
            gezogen.append(z.toLongLong());
    std::sort(gezogen.begin(), gezogen.end());
    QList<qint64> erwartet;
    for (qint64 n = 2026000002; n < 2026000002 + 2 * kBelegeJeProzess; ++n)
        erwartet.append(n);
    // Which process draws which number is left to chance, so the merged list is sorted first. A
    // repeated number then shows as two equal neighbours, a skipped one pushes the end past
    // 2026000041.
    EXPECT_EQ(gezogen, erwartet) << "each number once, none left out";
    EXPECT_EQ(nummern(), erwartet) << "every header written with its number";
    EXPECT_EQ(gespeichert(QStringLiteral("liefkopf"), QStringLiteral("user_nr"), gleich("user_nr", QStringLiteral("P1"))).size(),
              kBelegeJeProzess);
}

INSTANTIATE_TEST_SUITE_P(Engines, Lagerbeleg, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
