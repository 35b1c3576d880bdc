// The selection form over dispositions, opened by name through the table of
// forms, on both engines: kinds of cost, rent bookings, the date and the day,
// the order-number and text patterns, the material lines of material mode,
// and the 26-character key.
#include "forms/buchen/buchungsauswahl.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// The fixture hands the base class its tables and rows through two overrides and registers the
// form once the base is set up. The rows differ in cost column, status, date and rent flag, so a
// filter that stops working lets a wrong order number into the list.
class BuchungAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftdisp"_s, u"aart"_s, u"auftkopf"_s, u"auftarti"_s};
    }
    QList<SeedRows> seeds() const override
    {
        // Builds one disposition. kosten names the cost column that gets 10.0, which the kinds of
        // cost select by; nullptr leaves every cost column unset, as for FP. The place of work
        // holds a line break, which the list has to turn into a single blank.
        auto disp = [](const char *auft, int nr, QDate dat, const char *text, const char *kosten, int status = 0,
                       bool miete = false) {
            RowValues r{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"disp_nr"_s, nr},    {u"dispdat"_s, dat},
                        {u"text"_s, QString::fromUtf8(text)},    {u"auftstatus"_s, status}, {u"miete"_s, miete},
                        {u"einsatzort"_s, u"Markt\r\nplatz"_s}};
            if (kosten)
                r.insert(QString::fromLatin1(kosten), 10.0);
            return r;
        };
        // Only this row carries an activity. Its name Kolonne stands in aart and not in the text,
        // so a search for it has to reach the name behind the number.
        RowValues mitTaetigkeit = disp("47", 1, QDate(2026, 3, 2), "Pflaster legen", "efuhrkostbg", 2);
        mitTaetigkeit.insert(u"aart_nr"_s, u"T1"_s);
        return {{u"auftdisp"_s,
                 {mitTaetigkeit, disp("470", 2, QDate(2026, 3, 1), "Rinne", "ematkostbg", 4),
                  disp("4711", 1, QDate(2026, 3, 16), "Hecke schneiden", "eperskostbg"),
                  disp("48", 1, QDate(2026, 3, 1), "Schnee", "efrekostbg"),
                  disp("M1", 1, QDate(2026, 3, 1), "Miete Bagger", "emaskostbg", 0, true),
                  disp("FP", 1, QDate(2026, 2, 1), "Festpreis", nullptr)}},
                {u"aart"_s, {RowValues{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}}}},
                {u"auftkopf"_s, {RowValues{{u"auft_nr"_s, u"FP"_s}, {u"wiesatz"_s, 3}}}},
                {u"auftarti"_s,
                 {RowValues{{u"auft_nr"_s, u"470"_s}, {u"disp_nr"_s, 2}, {u"arti_nr"_s, u"SAND"_s},
                            {u"bez"_s, u"Sand grob"_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here; otherwise the form would be registered on a fixture that is not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        buchungAuswahlAnmelden();
    }
};

TEST_P(BuchungAuswahl, DispositionsByKindDatePatternAndRent)
{
    struct Fall {
        const char *was;
        // In order: mode, search text, kind, date, rent, and whether the date opens a range or
        // means a single day. Kind 99 leaves the kind of cost open: with it mode 1 finds 47, 470
        // and 4711 although their cost columns differ.
        QVariantList argumente;
        QStringList liste; // empty: the no-row message
    };
    // Kind 0 leaves out 470, whose status is 4, and M1, which is a rent booking; 47 with status 2
    // still counts as open. With the from-date 02.03.2026 the rows come by text, so Hecke
    // schneiden (4711) stands before Pflaster legen (47).
    const QList<Fall> faelle{
        {"mode 1: the orders beginning with 47, by order", {1, u"47"_s, 99}, {"47", "470", "4711"}},
        {"one disposition still shows", {1, u"48"_s, 99}, {"48"}},
        {"kind 1: vehicles", {3, QString(), 1}, {"47"}},
        {"kind 3: material", {3, QString(), 3}, {"470"}},
        {"kind 4: every disposition of fixed-price orders", {3, QString(), 4}, {"FP"}},
        {"kind 0: open dispositions", {3, QString(), 0}, {"47", "4711", "48", "FP"}},
        {"rent mode: rent bookings only", {3, QString(), 99, QDate(), true}, {"M1"}},
        {"mode 5 without a date: the first of the month only, by text", {5, QString(), 99}, {"470", "48"}},
        {"mode 5: the date as search text", {5, u"16.03.2026"_s, 99}, {"4711"}},
        {"a from-date", {5, QString(), 99, QDate(2026, 3, 2), false, true}, {"4711", "47"}},
        {"that day only", {5, QString(), 99, QDate(2026, 3, 2), false, false}, {"47"}},
        {"mode 2: text, activity and place of work", {2, u"kolonne"_s, 99}, {"47"}},
        {"mode 2: the place of work made one line", {2, u"markt platz"_s, 6}, {"4711"}},
        {"material mode: an article of a line", {2, u"grob"_s, 3}, {"470"}},
        {"no disposition: the message", {1, u"zz"_s, 99}, {}},
        {"LIKE characters stay text", {1, u"4_"_s, 99}, {}},
        {"without a kind: vehicles", {5, u"01.03.2026"_s}, {}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(u"toauftdispaw"_s, f.argumente);
        // A single hit also shows the list here, so an empty expectation stands for the message
        // alone.
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        if (!f.liste.isEmpty()) {
            EXPECT_EQ(lauf.titel, u"Auswahl Buchungen"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, 0) << f.was;
        } else {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Dispositionen gefunden !"_s}) << f.was;
            EXPECT_EQ(lauf.ergebnis, QString()) << f.was;
        }
    }
    // the columns and the 26-character key of the chosen row
    QStringList zellen;
    const Lauf lauf = laufen(u"toauftdispaw"_s, {1, u"47"_s, 99}, [&](Auswahlform &f) {
        // Read while the form is still open. Column 8 is the key itself: the order number padded
        // to 20 characters, then the disposition number right-aligned to 6.
        for (int s = 1; s <= 8; ++s)
            zellen << f.auswahlListe()->CellText(0, s);
        // Rows count from 0, so index 2 is 4711, after 47 and 470.
        f.auswahlListe()->setListIndex(2);
        f.Weiter();
    });
    EXPECT_EQ(zellen, (QStringList{breit(u"47"_s, 20), u"     1"_s, u"02.03.2026"_s, u"Pflaster legen"_s,
                                   u"Markt platz"_s, u"Kolonne"_s, u"20260302"_s, breit(u"47"_s, 20) + u"     1"_s}));
    EXPECT_EQ(lauf.ergebnis, breit(u"4711"_s, 20) + u"     1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, BuchungAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
