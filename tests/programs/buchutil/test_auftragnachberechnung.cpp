// The recalculation of order header totals from the stored dispositions: one
// order or a range, one transaction per order, a refused order reported while
// the others are saved, the count of changed orders - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/buchutil/auftragnachberechnung.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Stores order headers with known totals beside dispositions that confirm or contradict them, runs
// the recalculation and reads the headers back from the database. The fixture's four orders cover
// a wrong total, a right one, an order without dispositions and an order outside the range.
// `auftraegeImBereich` supplies the padded keys that `auftraegeNachberechnen` works through, and
// its result feeds the message text. The second test adds a trigger that refuses one header, to
// show that the orders around it are still saved.
RowValues kopf(const char *nr, double pers)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)}, {QStringLiteral("epersbg"), pers}};
}

// `mat` defaults to 0, so only the first disposition of A1 brings a material amount.
RowValues disp(const char *nr, int dispNr, double pers, double mat = 0)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("disp_nr"), dispNr},
            {QStringLiteral("eperskostbg"), pers},
            {QStringLiteral("ematkostbg"), mat}};
}

class AuftraegeNachberechnen : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("auftkopf"), QStringLiteral("auftdisp")}; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A1 stale, A2 right, A3 without dispositions, B1 stale outside the range
        speichern(QStringLiteral("auftkopf"), {kopf("A1", 1), kopf("A2", 30), kopf("A3", 7), kopf("B1", 0)});
        // A1 adds up to 10 + 20 = 30 staff cost and 2.5 material against a stored 1. A2 already
        // has its 30. A3 has nothing to add up, so its 7 must fall to 0.
        speichern(QStringLiteral("auftdisp"), {disp("A1", 1, 10, 2.5), disp("A1", 2, 20), disp("A2", 1, 30),
                                               disp("B1", 1, 4)});
        // Opened in key order after the rows are stored; the range functions get this form.
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
    }
    // Reads the stored header and not the form's cursor, so a total that was only computed but
    // never saved would not pass.
    double pers(const char *nr)
    {
        return gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("epersbg"),
                               gleich("auft_nr", QString::fromLatin1(nr)));
    }
};

TEST_P(AuftraegeNachberechnen, ARangeOfOrdersAndTheCountOfChangedOnes)
{
    // Both ends belong to the range, and the keys come back filled to 20 characters.
    EXPECT_EQ(auftraegeImBereich(form(), QStringLiteral("A1"), QStringLiteral("A3")),
              (QStringList{QStringLiteral("A1").leftJustified(20), QStringLiteral("A2").leftJustified(20),
                           QStringLiteral("A3").leftJustified(20)}));
    // An empty limit leaves that end open: up to A1 finds one order, from A2 on finds A2, A3 and
    // B1.
    EXPECT_EQ(auftraegeImBereich(form(), QString(), QStringLiteral("A1")).size(), 1);
    EXPECT_EQ(auftraegeImBereich(form(), QStringLiteral("A2"), QString()).size(), 3);

    QList<std::pair<int, int>> schritte;
    // The callback gets the position, counted from 1, and the number of orders. It is called for
    // the unchanged A2 too.
    const Nachberechnung e = auftraegeNachberechnen(auftraegeImBereich(form(), QStringLiteral("A1"), QStringLiteral("A3")),
                                                    [&](int pos, int n) { schritte.append({pos, n}); });
    EXPECT_EQ(e.auftraege, 3);
    // A1 and A3 change; A2 is worked through but not counted.
    EXPECT_EQ(e.geaendert, 2);
    EXPECT_EQ(e.fehlgeschlagen, 0);
    EXPECT_EQ(schritte, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_DOUBLE_EQ(pers("A1"), 30);
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("ematbg"), gleich("auft_nr", "A1")), 2.5);
    EXPECT_DOUBLE_EQ(pers("A2"), 30);
    EXPECT_DOUBLE_EQ(pers("A3"), 0);
    EXPECT_DOUBLE_EQ(pers("B1"), 0) << "outside the range";
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(nachberechnungMeldung(e), QStringLiteral("Es wurden 2 Aufträge geändert."));
    EXPECT_EQ(nachberechnungMeldung({1, 1, 0}), QStringLiteral("Es wurde 1 Auftrag geändert."));
}

TEST_P(AuftraegeNachberechnen, ARefusedOrderIsReportedAndTheOthersAreSaved)
{
    // the database refuses the change of A2's header only
    if (engine() == Engine::Sqlite)
        andere({QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON \"auftkopf\" WHEN NEW.\"auft_nr\" = 'A2' "
                               "BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END")});
    else
        andere({QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                               "'abgewiesen'; END $$"),
                QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON \"auftkopf\" FOR EACH ROW WHEN "
                               "(NEW.\"auft_nr\" = 'A2') EXECUTE FUNCTION nein()")});
    // A2 made stale so that its header is written
    speichern(QStringLiteral("auftdisp"), {disp("A2", 2, 5)});
    // A2 now adds up to 30 + 5 = 35, so its header has to be written and meets the trigger. It
    // stands between two good orders, which shows that the loop goes on after a refusal.
    const Nachberechnung e = auftraegeNachberechnen(
        {QStringLiteral("A1").leftJustified(20), QStringLiteral("A2").leftJustified(20), QStringLiteral("A3").leftJustified(20)});
    // The refused order counts as worked through, but not as changed.
    EXPECT_EQ(e.auftraege, 3);
    EXPECT_EQ(e.fehlgeschlagen, 1);
    EXPECT_EQ(e.geaendert, 2);
    EXPECT_DOUBLE_EQ(pers("A1"), 30);
    EXPECT_DOUBLE_EQ(pers("A2"), 30) << "left as it was";
    EXPECT_DOUBLE_EQ(pers("A3"), 0);
    EXPECT_EQ(interaction().shown().size(), 1) << "the refusal reported once";
    // A pending change of A2 would otherwise go out with the next save of this table.
    EXPECT_TRUE(form().cursor(QStringLiteral("auftkopf"))->changedRows().isEmpty()) << "no change of A2 left behind";
    // The second line of the message appears only when an order failed.
    EXPECT_EQ(nachberechnungMeldung(e),
              QStringLiteral("Es wurden 2 Aufträge geändert.\n1 von 3 Aufträgen konnten nicht gespeichert werden."));
}

TEST(NachberechnungDirekt, TheKeyOfOneOrder)
{
    // The prefix is cut off and the rest filled to 20 characters. A text without the prefix, or an
    // empty one, gives no key.
    EXPECT_EQ(nachberechnungDirekt(QStringLiteral("DIREKT26/0815")), QStringLiteral("26/0815").leftJustified(20));
    EXPECT_EQ(nachberechnungDirekt(QStringLiteral("26/0815")), std::nullopt);
    EXPECT_EQ(nachberechnungDirekt(QString()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftraegeNachberechnen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
