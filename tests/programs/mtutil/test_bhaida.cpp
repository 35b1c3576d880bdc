// Absence days from the outside time-capture system: taking back the old
// special day, crediting the new one, the day's standard values and the
// person's balances, and a failed day that leaves every table as it was.

#include "tests/programs/mttest.h"
#include "tests/support/environment.h"

#include "platform/core/clock.h"
#include "programs/mtutil/bhaida.h"

using namespace vz::db;
using vz::test::R;

namespace {

// Runs the import of one absence day against a small seeded database and compares the stored rows
// afterwards. SetUp() fixes the clock, names the accounts and gives the formulas that feed the
// balances. A test then seeds zeitwert through zeilen(), reopens the working tables with oeffnen()
// and calls the bhAida functions. tagImportieren() chains them inside one transaction, in the
// order take back, credit, standard values, staff balances. tag() and persWert() read the outcome
// back with queries.
const QDate D(2026, 3, 17); // a Tuesday

class BhAida : public vz::test::MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends only that function, so the derived
        // one has to look for it before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(D.addDays(3), QTime(8, 0)));
        env.set(QStringLiteral("zkto_soll"), QStringLiteral("SOLL"));
        env.set(QStringLiteral("zkto_fehl"), QStringLiteral("FEHL"));
        env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
        env.set(QStringLiteral("zkto_glsaldo"), QStringLiteral("GLSALDO"));
        zeilen("zson", {wochentage(R({{"zson_nr", "KRANK"}, {"bez", "Krank"}, {"zkto_nr", "KRANKKTO"}}), false)});
        // Each beweg line is a sign and an account. With attendance 30, credit 420 and target 420,
        // SALDO comes to 30 + 420 - 420 = 30 and FEHL to 420 - 30 - 420 = -30.
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+ANW\r\n+KRANKKTO\r\n-SOLL"}}),
                            R({{"zkto_nr", "GLSALDO"}, {"beweg", "+ANW\r\n+KRANKKTO\r\n-SOLL\r\n-KERN"}}),
                            R({{"zkto_nr", "FEHL"}, {"beweg", "+SOLL\r\n-ANW\r\n-KRANKKTO"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+ANW"}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
        // the day model of the day, from the day plan
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", D}, {"ztag_nr", "NORMAL"}, {"zson_nr1", "KRANK"}}),
                        R({{"pers_nr", "P2"}, {"datum", D}, {"ztag_nr", "NORMAL"}})});
    }
    void TearDown() override
    {
        vz::test::restoreTestClock();
        MtTest::TearDown();
    }

    // The caller's tables as the importing form has them.
    void oeffnen()
    {
        // pers is opened twice below, as a buffered table and under the alias mtPers without that
        // buffering. All four aliases are closed first so that a repeated call in one test starts
        // from fresh cursors.
        for (const char *alias : {"zeitwert", "pers", "mtPers", "zpla"})
            sitzung->close(QString::fromLatin1(alias));
        use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::buffered(Buffering::Table));
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1"), Buffering::Table));
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")), QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("zpla"), CursorOptions::buffered(Buffering::Table));
    }

    static RowValues wert(const char *pers, const char *konto, double minuten)
    {
        return R({{"pers_nr", pers}, {"datum", D}, {"zkto_nr", konto}, {"wert", minuten}, {"status", 1}});
    }

    // The stored values of the person's day, by account.
    QMap<QString, double> tag(const char *pers = "P1")
    {
        // There is no condition on the date, and a later row for the same account replaces the
        // earlier one in the map. The helper therefore fits while the person has rows for a single
        // day; values of a second day need a query of their own, as zweiter() has.
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"zkto_nr\", \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = '%1'")
                                          .arg(QString::fromLatin1(pers))));
        EXPECT_TRUE(r.ok());
        QMap<QString, double> out;
        if (r)
            for (const auto &z : r->rows)
                out.insert(z[0].toString().trimmed(), z[1].toDouble());
        return out;
    }
    double persWert(const char *pers, const char *feld)
    {
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"%1\" FROM {pers} WHERE \"pers_nr\" = '%2'")
                                          .arg(QString::fromLatin1(feld), QString::fromLatin1(pers))));
        EXPECT_TRUE(r.ok() && r->rows.size() == 1);
        return r && !r->rows.isEmpty() ? r->rows.front().front().toDouble() : -1;
    }

    // One imported day as the importing form runs it, in one level.
    bool tagImportieren(const char *pers, const char *alt, const char *neu, double soll)
    {
        const QString p = QString::fromLatin1(pers);
        Transaction t(*sitzung);
        if (!t.ok())
            return false;
        // The && chain stops at the first step that fails. commit() is then not reached and t goes
        // out of scope uncommitted, so the earlier steps are undone as well.
        bool ok = bhAidaZeitWertLoeschen(p, D, QString::fromLatin1(alt), QString::fromLatin1(alt), 999)
                  && bhAidaZeitWertAendern(p, D, QString::fromLatin1(neu), QString::fromLatin1(neu))
                  && bhAidaStandardZktoRechnen(p, D, soll) && bhAidaPersUpdate(p);
        if (ok)
            ok = t.commit().ok();
        return ok;
    }
};

} // namespace

TEST_P(BhAida, TakingBackTheOldCreditByTheDaysTarget)
{
    struct Fall {
        const char *art;
        double gutschrift;
        QMap<QString, double> danach; // the special day's account and the day balance
    };
    // The day model's target is 480. A credit of 480 is used up and its row goes, 600 leaves 600 -
    // 480 = 120, and SALDO follows through its + KRANKKTO. In the last two cases no account is
    // found for the kind, so the credit stays at 600, yet SALDO is still computed and written.
    const QList<Fall> faelle = {
        {"KRANK", 480, {{"SALDO", 0}}},                               // at most the target: deleted
        {"KRANK", 600, {{"KRANKKTO", 120}, {"SALDO", 120}}},          // larger: reduced
        {"NIXDA", 600, {{"KRANKKTO", 600}, {"SALDO", 600}}},          // a kind zson does not hold
        {"URLAUB", 600, {{"KRANKKTO", 600}, {"SALDO", 600}}},         // a kind without account
    };
    for (const Fall &f : faelle) {
        sitzung->close(QStringLiteral("zeitwert"));
        ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitwert}"))).ok());
        sitzung->close(QStringLiteral("zeitwert"));
        zeilen("zeitwert", {wert("P1", "KRANKKTO", f.gutschrift)});
        oeffnen();
        EXPECT_TRUE(bhAidaZeitWertLoeschen(QStringLiteral("P1"), D, QString::fromLatin1(f.art), QString(), 0));
        EXPECT_EQ(tag(), f.danach) << f.art << " " << f.gutschrift;
        // bhAidaPersUpdate() is not called here: taking back a day already carries the balance
        // into pers.
        EXPECT_EQ(persWert("P1", "saldo"), f.danach.value(QStringLiteral("SALDO")));
    }
    EXPECT_EQ(bhAidaSollminuten(QStringLiteral("P1"), D), 480) << "the day model's target without a target value";
}

TEST_P(BhAida, AnImportedDayCreditsTheTargetAndComputesItsStandardValues)
{
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    zeilen("zeitwert", {wert("P1", "ANW", 0), wert("P2", "ANW", 30), wert("P2", "SOLL", 420)});
    oeffnen();
    ASSERT_TRUE(sitzung->select(QStringLiteral("zpla")).ok());
    EXPECT_TRUE(bhAidaZeitWertAendern(QStringLiteral("P1"), D, QStringLiteral("KRANK"), QStringLiteral("KRANK")));
    EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("zpla"));
    // The credit of the call above is taken back first and then given again, so KRANKKTO stays at
    // 480 instead of reaching 960.
    ASSERT_TRUE(tagImportieren("P1", "KRANK", "KRANK", 480)) << "a day imported twice ends as once";
    EXPECT_EQ(tag("P1"), (QMap<QString, double>{{"ANW", 0}, {"KRANKKTO", 480}, {"SOLL", 480}, {"FEHL", 0},
                                                 {"SALDO", 0}, {"SALDO2", 0}}))
        << "taking back writes the second balance even as 0";
    // the target value of the day counts; missing time below 0 is 0
    ASSERT_TRUE(tagImportieren("P2", "", "KRANK", 480));
    // The stored SOLL of 420 wins over the 480 passed in, for the credit too. FEHL would be 420 -
    // 30 - 420 = -30 and is held at 0, while SALDO is 30.
    EXPECT_EQ(tag("P2"), (QMap<QString, double>{{"ANW", 30}, {"KRANKKTO", 420}, {"SOLL", 420}, {"FEHL", 0},
                                                 {"SALDO", 30}, {"SALDO2", 30}}));
    EXPECT_EQ(persWert("P1", "saldo"), 0);
    EXPECT_EQ(persWert("P2", "saldo"), 30);
    EXPECT_EQ(persWert("P2", "saldo2"), 30);
    // the standard values insert a second balance only with a value and allesaldengleich
    const QDate d2 = D.addDays(1);
    zeilen("zeitwert", {R({{"pers_nr", "P2"}, {"datum", d2}, {"zkto_nr", "ANW"}, {"wert", 45}, {"status", 1}})});
    oeffnen();
    // Returns -1 when the row does not exist, which keeps a missing row apart from one that holds
    // 0.
    const auto zweiter = [&]() {
        auto r = sitzung->query(Query(QStringLiteral(
            "SELECT \"wert\" FROM {zeitwert} WHERE \"pers_nr\" = 'P2' AND \"zkto_nr\" = 'SALDO2' AND \"datum\" = '2026-03-18'")));
        return r && !r->rows.isEmpty() ? r->rows.front().front().toDouble() : -1.0;
    };
    EXPECT_TRUE(bhAidaStandardZktoRechnen(QStringLiteral("P2"), d2, 480));
    EXPECT_EQ(zweiter(), -1.0) << "no new row without allesaldengleich";
    env.set(QStringLiteral("allesaldengleich"), QStringLiteral("1"));
    EXPECT_TRUE(bhAidaStandardZktoRechnen(QStringLiteral("P2"), d2, 480));
    EXPECT_EQ(zweiter(), 45);
    // pers still holds 30 in saldo2 from the import above, so the 0 checked below shows that the
    // field is overwritten, not skipped, when no second account is set.
    env.set(QStringLiteral("zkto_saldo2"), QString());
    EXPECT_TRUE(bhAidaPersUpdate(QStringLiteral("P2")));
    EXPECT_EQ(persWert("P2", "saldo2"), 0) << "without a second balance";
    EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("pers"));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(BhAida, AFailedSaveLeavesTheWholeDayAsItWas)
{
    zeilen("zeitwert", {wert("P1", "KRANKKTO", 600), wert("P1", "ANW", 60)});
    oeffnen();
    {
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        EXPECT_TRUE(bhAidaZeitWertLoeschen(QStringLiteral("P1"), D, QStringLiteral("KRANK"), QString(), 0));
        EXPECT_TRUE(bhAidaZeitWertAendern(QStringLiteral("P1"), D, QStringLiteral("KRANK"), QString()));
        EXPECT_TRUE(bhAidaStandardZktoRechnen(QStringLiteral("P1"), D, 480));
        // a stray edit of the caller's staff table that the last save refuses
        Cursor *pers = sitzung->cursor(QStringLiteral("pers"));
        // The append goes through because the table is buffered; the second P1 is refused when
        // bhAidaPersUpdate() saves that buffer.
        VZ_ASSERT_OK(pers->append({{QStringLiteral("pers_nr"), QStringLiteral("P1")}}));
        EXPECT_FALSE(bhAidaPersUpdate(QStringLiteral("P1")));
        // the importing form ends the day: its level rolls back
    }
    EXPECT_EQ(tag(), (QMap<QString, double>{{"KRANKKTO", 600}, {"ANW", 60}})) << "nothing of the day stays";
    EXPECT_EQ(persWert("P1", "saldo"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BhAida, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
