// The month overview's figures and the period close on both engines: person
// and day figures agree with the engine's sums and balances over a fixture
// month; the close's balances, carry-overs, overwrite question (both ways),
// moved dates and a repeated close; the second and clock balances only when
// set up; a close whose transaction fails leaves all of it unwritten, one
// refused sole use writes nothing more; the year-end of the working-time
// accounts with its refusals, its booking and a failing booking that moves
// nothing.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "platform/db/connection.h"
#include "programs/mtutil/mtmonat.h"
#include "programs/mtutil/mtperiodenabschluss.h"
#include "programs/mtutil/mtzeitwert.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <unistd.h>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;
using Ausgang = MtPeriodenabschluss::Ausgang;

namespace {

// ---- a child process (mtkinder.h) in the role "periodenabschluss": it closes
// January 2026 and is killed inside the close's transaction, once the first
// balance's rows are written

int kindAbschluss(QTextStream &out)
{
    // The session is presumably the one the parent set up for this process, so without it the
    // child leaves with 2 instead of testing anything.
    const auto s = vz::test::mtKindSitzung();
    if (!s)
        return 2;
    // The environment is handed over by address, so it has to outlive the close below; being a
    // local of this function, it does.
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::db::setCurrentSession(s);
    // SIGKILL cannot be caught, so no destructor and no rollback runs in the child. The database
    // itself has to discard the open transaction, which is the case under test.
    vz::db::setTestHook([](const char *punkt) {
        if (QLatin1String(punkt) == QLatin1String("periodenabschluss.saldoGeschrieben"))
            ::kill(::getpid(), SIGKILL);
    });
    vz::mt::Kontext k(*s, vz::mt::Meldemodus::Sammeln);
    (void)mtPeriodenabschluss(k, QDate(2026, 1, 31), {});
    // Reached only if the hook did not fire. The process then ends normally, and the parent's
    // CrashExit expectation fails.
    out << "fertig\n";
    return 0;
}

// Initialising this variable registers the role before main runs, which GoogleTest needs for a
// global environment; GoogleTest also takes ownership of the object. The pointer itself is not
// used again. The role name must equal the one given to mtKindProzess in the kill test.
[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("periodenabschluss"), kindAbschluss));

// Fixture for the month figures, the period close and the year-end. It sets up two persons and the
// open period January 2026, but no time values: a test calls januar() or writes its own rows, so
// that it can also start from an empty month.
class MtMonatTest : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base class returns only from its own SetUp. Without
        // this check the rows below would be written without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Assigns an account to each role that the figures and the close look up. The settings for
        // the second balance are left out on purpose, because SecondAndClockBalancesOnlyWhenSetUp
        // adds them step by step.
        for (const char *k : {"zkto_soll=1200", "zkto_anwesend=0100", "zkto_fehl=0301", "zkto_saldo=SALDO",
                              "zkto_glsaldo=GLSALDO", "zkto_vortrag=VORTRAG", "zkto_summehr=SUM_MEHR",
                              "zkto_sumabwesend=SUM_FEHL", "zkto_übertrag=ÜBERTRAG"}) {
            // fromUtf8 keeps the umlaut in the key zkto_übertrag intact. An entry must hold
            // exactly one equals sign, since just the first two parts are used.
            const QStringList t = QString::fromUtf8(k).split(u'=');
            env.set(t[0], t[1]);
        }
        // Overtime is the sum of account 0200; absence adds 0301 and URL, with the two parts
        // separated by a line break. With januar() this gives 90 minutes of overtime and 30 + 480
        // = 510 minutes of absence.
        zeilen("zktosumm", {R({{"zkto_nr", "SUM_MEHR"}, {"beweg", "+0200"}}),
                            R({{"zkto_nr", "SUM_FEHL"}, {"beweg", "+0301\r\n+URL"}})});
        // The names sort in the opposite order to the numbers, so the order of the overwrite
        // questions shows that the close goes by person number.
        zeilen("pers", {person("P1", "Zett"), person("P2", "Ypsilon")});
        // The open period is January 2026. vvdat lies outside it on purpose: the period close must
        // leave this date alone, while the booking of the year-end moves it.
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2026, 1, 1)}, {"bvondatum", QDate(2026, 1, 1)},
                           {"pbisdat", QDate(2026, 1, 31)}, {"vvdat", QDate(2026, 3, 16)}})});
    }

    static RowValues person(const char *nr, const char *name)
    {
        return R({{"pers_nr", nr}, {"name1", name}, {"name2", "Vorname"}, {"eindat", QDate(2020, 1, 1)}});
    }
    // One value in minutes with status 1. The status matters, because vortraege() selects status 0
    // and so sees the rows the close writes but not those of the fixture.
    static RowValues wert(const char *pers, const QDate &d, const char *konto, double minuten)
    {
        return R({{"pers_nr", pers}, {"datum", d}, {"zkto_nr", konto}, {"wert", minuten}, {"status", 1}});
    }

    // P1 in January 2026: carried forward 12 hours, day balances of -3 hours.
    void januar()
    {
        // In minutes, planned time is 480 + 480 = 960, presence 450 + 330 = 780, and the day
        // balances are -30 - 150 = -180. With the 720 carried forward, the month ends at 540, or 9
        // hours. P2 has no values at all.
        zeilen("zeitwert", {wert("P1", QDate(2026, 1, 1), "VORTRAG", 720), wert("P1", QDate(2026, 1, 5), "1200", 480),
                            wert("P1", QDate(2026, 1, 5), "0100", 450), wert("P1", QDate(2026, 1, 5), "0301", 30),
                            wert("P1", QDate(2026, 1, 5), "SALDO", -30), wert("P1", QDate(2026, 1, 6), "1200", 480),
                            wert("P1", QDate(2026, 1, 6), "0100", 330), wert("P1", QDate(2026, 1, 6), "SALDO", -150),
                            wert("P1", QDate(2026, 1, 7), "0200", 90), wert("P1", QDate(2026, 1, 8), "URL", 480)});
    }

    // All period values as "person|date|account|minutes", whatever their status. The sorting lets
    // a test compare the whole table with one list on both engines.
    QStringList perioden()
    {
        return zeilenText("SELECT \"pers_nr\", \"datum\", \"zkto_nr\", \"wert\" FROM {zeitperi} ORDER BY \"pers_nr\", "
                    "\"datum\", \"zkto_nr\"");
    }
    // Selects by status and not by account, so it also shows the second and clock balances and the
    // JAZVOR rows of the year-end.
    QStringList vortraege()
    {
        return zeilenText("SELECT \"pers_nr\", \"datum\", \"zkto_nr\", \"wert\" FROM {zeitwert} WHERE \"status\" = 0 ORDER BY "
                    "\"pers_nr\", \"datum\", \"zkto_nr\"");
    }
    // The dates in the order pvondat, pbisdat, bvondatum, vvdat. value(0) yields an empty string
    // if there is no row, so a comparison fails without an index error.
    QString infoDaten()
    {
        return zeilenText("SELECT \"pvondat\", \"pbisdat\", \"bvondatum\", \"vvdat\" FROM {info}").value(0);
    }

    // Runs a close on the fixture's session and answers every overwrite question with the same ja,
    // which is No by default. Pass fragen to record the wording; without it the questions are
    // answered but not kept.
    MtPeriodenabschluss abschluss(const QDate &bis, QStringList *fragen = nullptr, bool ja = false)
    {
        vz::mt::Kontext k(*sitzung);
        return mtPeriodenabschluss(k, bis, [&](const QString &f) {
            if (fragen)
                fragen->append(f);
            return ja;
        });
    }
};

} // namespace

TEST_P(MtMonatTest, PersonAndDayFiguresAgreeWithTheEngine)
{
    januar();
    zeilen("zkto", {konto("KRANK", "Krank")});
    zeilen("zson", {R({{"zson_nr", "KRANK"}, {"bez", "Krankheit mit langem Namen"}, {"zbez", "K"}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 8)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "KRANK"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 9)}, {"zson_nr2", "KRANK"}})});
    // Status 1 on the 6th, 9 on the 7th and 0 on the 5th. The table of cases below expects a
    // remark for the first two and none for 0.
    zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 6)}, {"status", 1}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 7)}, {"status", 9}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 5)}, {"status", 0}})});
    vz::mt::Kontext &k = kontext();
    // The padded name parts check that blanks are trimmed before the two are joined.
    const MtMonatPerson p = mtMonatPerson(k, "P1", "Zett  ", " Vorname", QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_EQ(p.name, "Zett Vorname");
    EXPECT_DOUBLE_EQ(p.soll, 16.0);
    EXPECT_DOUBLE_EQ(p.ist, 13.0);
    // The balance includes the carried-forward value: 720 - 180 = 540 minutes, or 9 hours. The
    // next line compares it with the engine's own running balance, which is in minutes and
    // therefore divided by 60.
    EXPECT_DOUBLE_EQ(p.saldo, 9.0);
    EXPECT_DOUBLE_EQ(p.saldo, mtSaldobis(k, "zeitwert", {}, "P1", QDate(2026, 1, 31)) / 60);
    EXPECT_DOUBLE_EQ(p.mehr, 1.5);
    // 30 minutes on 0301 plus 480 on URL are 8.5 hours. The missing hours below count 0301 alone,
    // which gives 0.5.
    EXPECT_DOUBLE_EQ(p.abwesend, 8.5);
    EXPECT_DOUBLE_EQ(p.fehl, 0.5);
    EXPECT_EQ(p.status, "abweichend    0,50");
    EXPECT_FALSE(p.mitFehlzeiten);

    const QList<MtMonatTag> tage = mtMonatTage(k, "P1", false, QDate(2026, 1, 1), QDate(2026, 1, 31));
    // A day without any values still gets an entry, so the index is the day of the month minus 1.
    // This has to be an ASSERT, since the at() calls below rely on the size.
    ASSERT_EQ(tage.size(), 31);
    double soll = 0, ist = 0, saldo = 0, mehr = 0, abwesend = 0;
    for (const MtMonatTag &t : tage) {
        soll += t.soll;
        ist += t.ist;
        saldo += t.saldo;
        mehr += t.mehr;
        abwesend += t.abwesend;
    }
    EXPECT_DOUBLE_EQ(soll, p.soll);
    EXPECT_DOUBLE_EQ(ist, p.ist);
    EXPECT_DOUBLE_EQ(saldo, -3.0) << "the day balances, without the carried-forward value";
    EXPECT_DOUBLE_EQ(mehr, p.mehr);
    EXPECT_DOUBLE_EQ(abwesend, p.abwesend);

    // The day status starts with a capital and has a blank after the first part, unlike the
    // person's status above. In the last column the name KRANK is cut to 12 characters, "Krankheit
    // mi", and the slash stays even if the first special day is empty, as on the 9th.
    struct Fall {
        int tag;
        const char *wochentag;
        const char *status;
        const char *sondertag;
    } const faelle[] = {
        {5, "Mo", "Abweichend    0,50 ", ""},
        {6, "Di", "OK falsch gestempelt", ""},
        {7, "Mi", "OK in Ordnung - geprüft", ""},
        {8, "Do", "OK ", "Urlaub/Krankheit mi"},
        {9, "Fr", "OK ", "/Krankheit mi"},
        {10, "Sa", "OK ", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tag);
        const MtMonatTag &t = tage.at(f.tag - 1);
        EXPECT_EQ(t.datum, QDate(2026, 1, f.tag));
        EXPECT_EQ(t.tag, QString::fromUtf8(f.wochentag));
        EXPECT_EQ(t.status, QString::fromUtf8(f.status));
        EXPECT_EQ(t.sondertag, QString::fromUtf8(f.sondertag));
    }
    // Index 5 is 6 January: -150 minutes are -2.5 hours. The same day read as a flexitime day
    // gives 0, because the fixture has no GLSALDO values.
    EXPECT_DOUBLE_EQ(tage.at(5).saldo, -2.5);
    EXPECT_DOUBLE_EQ(mtMonatTag(k, "P1", true, QDate(2026, 1, 6)).saldo, 0.0) << "a flexitime day reads GLSALDO";

    // a period that ends before the open period: the carried-forward value alone
    const MtMonatPerson dezember = mtMonatPerson(k, "P1", "Zett", "Vorname", QDate(2025, 12, 1), QDate(2025, 12, 31));
    // 720 minutes carried forward are 12 hours; the January day balances must not leak into
    // December.
    EXPECT_DOUBLE_EQ(dezember.saldo, 12.0);
    EXPECT_EQ(dezember.status, "OK");

    // the absence sums are computed once SUM_ABF is defined
    zeilen("zktosumm", {R({{"zkto_nr", "SUM_ABF"}, {"beweg", "+URL"}})});
    // SUM_ABF was added after the first context had been used, so the check is made with a new
    // one.
    vz::mt::Kontext &neu = neuerKontext();
    ASSERT_TRUE(mtMonatFehlzeitinfo(neu));
    const MtMonatPerson mit = mtMonatPerson(neu, "P1", "Zett", "Vorname", QDate(2026, 1, 1), QDate(2026, 1, 31), true);
    EXPECT_TRUE(mit.mitFehlzeiten);
    // SUM_ABF is the first absence sum and takes in URL alone: 480 minutes are 8 hours.
    EXPECT_DOUBLE_EQ(mit.fehlzeiten[0], 8.0);
}

TEST_P(MtMonatTest, StatusTextsOfMissingHours)
{
    EXPECT_EQ(mtMonatStatus(0), "OK");
    // Negative missing hours count as none, so no deviation is shown for them.
    EXPECT_EQ(mtMonatStatus(-1), "OK");
    EXPECT_EQ(mtMonatStatus(0.5), "abweichend    0,50");
    // The number is right-aligned in 8 places with German separators. 1.234,50 fills them exactly,
    // which is why no blank follows the word here.
    EXPECT_EQ(mtMonatStatus(1234.5), "abweichend1.234,50");
    EXPECT_EQ(mtMonatStatus(2, QStringLiteral("Abweichend")), "Abweichend    2,00");
    // 100 minutes are 1.666… hours; the conversion rounds to two decimals.
    EXPECT_DOUBLE_EQ(mtMonatStunden(100), 1.67);
}

TEST_P(MtMonatTest, ClosesThePeriodWithCarryOversAndMovesTheDates)
{
    januar();
    const MtPeriodenabschluss a = abschluss(QDate(2026, 1, 31));
    EXPECT_EQ(a.ausgang, Ausgang::Fertig);
    // P2 counts although there are no values for that person; the lists below show a carry-over of
    // 0 for P2 as well.
    EXPECT_EQ(a.personen, 2);
    EXPECT_EQ(a.fragen, 0);
    // The day values are summed per account and dated to the first day of the period. ÜBERTRAG is
    // the closing balance, 720 - 180 = 540, and the same amount appears as VORTRAG on the day
    // after the close.
    EXPECT_EQ(perioden(), (QStringList{"P1|2026-01-01|0100|780", "P1|2026-01-01|0200|90", "P1|2026-01-01|0301|30",
                                       "P1|2026-01-01|1200|960", "P1|2026-01-01|SALDO|-180", "P1|2026-01-01|URL|480",
                                       "P1|2026-01-01|VORTRAG|720", "P1|2026-01-01|ÜBERTRAG|540",
                                       "P2|2026-01-01|ÜBERTRAG|0"}));
    EXPECT_EQ(vortraege(), (QStringList{"P1|2026-02-01|VORTRAG|540", "P2|2026-02-01|VORTRAG|0"}));
    // The next period starts the day after the close and runs to the end of that month, 28
    // February. vvdat is unchanged.
    EXPECT_EQ(infoDaten(), "2026-02-01|2026-02-28|2026-02-01|2026-03-16");
    // the running balance starts from the new carried-forward value
    EXPECT_DOUBLE_EQ(mtSaldobis(neuerKontext(), "zeitwert", {}, "P1", QDate(2026, 2, 10)), 540);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u" | ").toStdString();

    // a repeated close at the same date: an empty period, every carry-over 0,
    // each stored carried-forward row asked about; "Nein" keeps it
    QStringList fragen;
    const MtPeriodenabschluss b = abschluss(QDate(2026, 1, 31), &fragen, false);
    EXPECT_EQ(b.ausgang, Ausgang::Fertig);
    // The period now starts on 1 February, one day after the requested end, so no value falls into
    // it and the new carry-over is 0.
    EXPECT_EQ(b.von, QDate(2026, 2, 1));
    // The question shows hours, so the stored 540 minutes read as 9,00. It is also asked when old
    // and new value are equal, as for P2.
    EXPECT_EQ(fragen, (QStringList{"Soll der Wert zur Person Zett Vorname von     9,00 auf     0,00 überschrieben werden?",
                                   "Soll der Wert zur Person Ypsilon Vorname von     0,00 auf     0,00 überschrieben werden?"}));
    EXPECT_EQ(vortraege(), (QStringList{"P1|2026-02-01|VORTRAG|540", "P2|2026-02-01|VORTRAG|0"}));
    // No protects the carried-forward row in zeitwert alone; the ÜBERTRAG row in zeitperi is
    // written regardless.
    EXPECT_TRUE(perioden().contains("P1|2026-02-01|ÜBERTRAG|0"));
    EXPECT_EQ(infoDaten(), "2026-02-01|2026-02-28|2026-02-01|2026-03-16");
}

TEST_P(MtMonatTest, TheOverwriteQuestionDecidesBothWays)
{
    januar();
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 16)}, {"zkto_nr", "VORTRAG"}, {"wert", 100},
                           {"status", 0}})});
    // No has to come first: it leaves the stored 100 minutes in place, so the second round meets
    // the same question. After a Yes the row would hold 540 and the text would name 9,00 as the
    // old value.
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        QStringList fragen;
        ASSERT_EQ(abschluss(QDate(2026, 1, 15), &fragen, ja).ausgang, Ausgang::Fertig);
        // 100 minutes are shown as 1,67 hours. All values of januar() lie before the 15th, so the
        // mid-month close reaches the full 540 as well.
        EXPECT_EQ(fragen.value(0),
                  "Soll der Wert zur Person Zett Vorname von     1,67 auf     9,00 überschrieben werden?");
        EXPECT_EQ(vortraege().value(0), ja ? "P1|2026-01-16|VORTRAG|540" : "P1|2026-01-16|VORTRAG|100");
        EXPECT_TRUE(perioden().contains("P1|2026-01-01|ÜBERTRAG|540")) << "the carried-over row gets the new value";
        // Closing on the 15th opens a period from the 16th to the end of the same month.
        EXPECT_EQ(infoDaten(), "2026-01-16|2026-01-31|2026-01-16|2026-03-16");
        // Puts the start back to 1 January so that the second round closes the same period and not
        // an empty one.
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"pvondat\" = ?"), {QDate(2026, 1, 1)})));
    }
}

TEST_P(MtMonatTest, SecondAndClockBalancesOnlyWhenSetUp)
{
    // The second balance comes to 60 + 30 = 90 minutes and the clock balance to 10 + 5 = 15. Both
    // sets of values are there from the start, so what decides below is the setup and not missing
    // data.
    zeilen("zeitwert", {wert("P1", QDate(2026, 1, 1), "VORTRAG2", 60), wert("P1", QDate(2026, 1, 5), "SALDO2", 30),
                        wert("P1", QDate(2026, 1, 1), "VORTRAGZE", 10), wert("P1", QDate(2026, 1, 5), "SALDOZE", 5)});
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    env.set(QStringLiteral("zkto_übertrag2"), QStringLiteral("ÜBERTRAG2"));
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    // without zkto_vortrag2 and without the account SALDOZE: neither
    ASSERT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::Fertig);
    // The plain balance is 0 here, as no SALDO or VORTRAG values exist, yet it is still carried
    // over. The 90 and 15 minutes are left out.
    EXPECT_EQ(vortraege(), (QStringList{"P1|2026-02-01|VORTRAG|0", "P2|2026-02-01|VORTRAG|0"}));

    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"pvondat\" = ?"), {QDate(2026, 1, 1)})));
    // Removes the carried-forward rows of the first close; otherwise the second one would ask
    // about them. Together with the reset start date this gives the same starting point again.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitwert} WHERE \"status\" = 0"))));
    // The two missing pieces, the setting for the second balance and the account for the clock
    // balance, are supplied together, so both balances appear in the next close.
    env.set(QStringLiteral("zkto_vortrag2"), QStringLiteral("VORTRAG2"));
    zeilen("zkto", {konto("SALDOZE", "Saldo Zeiterfassung")});
    ASSERT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::Fertig);
    EXPECT_EQ(vortraege(), (QStringList{"P1|2026-02-01|VORTRAG|0", "P1|2026-02-01|VORTRAG2|90", "P1|2026-02-01|VORTRAGZE|15",
                                        "P2|2026-02-01|VORTRAG|0", "P2|2026-02-01|VORTRAG2|0", "P2|2026-02-01|VORTRAGZE|0"}));
    const QStringList p = perioden();
    EXPECT_TRUE(p.contains("P1|2026-01-01|ÜBERTRAG2|90"));
    EXPECT_TRUE(p.contains("P1|2026-01-01|ÜBERTRAGZE|15"));
}

TEST_P(MtMonatTest, TheCloseReadsThePeriodValuesFromThePeriodsFirstDay)
{
    januar();
    // 10 January lies after every value of januar(). A close that began reading at erstvvdat would
    // find nothing, so the 540 shows that it reads from pvondat.
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"erstvvdat\" = ?"), {QDate(2026, 1, 10)})));
    ASSERT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::Fertig);
    EXPECT_EQ(vortraege().value(0), "P1|2026-02-01|VORTRAG|540");
}

TEST_P(MtMonatTest, ARepeatedCloseRemovesAPeriodValueThatNowSumsToZero)
{
    januar();
    // an earlier call for the same period that did not complete
    zeilen("zeitperi", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 1)}, {"zkto_nr", "ALT"}, {"wert", 77}, {"status", 0}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 1)}, {"zkto_nr", "HAND"}, {"wert", 5}, {"status", 1}}),
                        R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 1)}, {"zkto_nr", "1200"}, {"wert", 1}, {"status", 0}})});
    ASSERT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::Fertig);
    const QStringList p = perioden();
    EXPECT_FALSE(p.contains("P1|2026-01-01|ALT|77"));
    EXPECT_TRUE(p.contains("P1|2026-01-01|HAND|5")) << "a value entered by hand stays";
    EXPECT_TRUE(p.contains("P1|2026-01-01|1200|960"));
    // contains() alone would also pass if the old row with 1 minute had stayed beside the new one
    // with 960.
    EXPECT_EQ(p.filter(QStringLiteral("|1200|")).size(), 1);
}

TEST_P(MtMonatTest, AFailingCloseLeavesCarryOversAndDatesUnwritten)
{
    januar();
    // Makes the database refuse updates of info, so the close fails when it moves the dates and
    // its other writes have to be rolled back.
    ablehnen(QStringLiteral("info"), QStringLiteral("UPDATE"));
    const MtPeriodenabschluss a = abschluss(QDate(2026, 1, 31));
    EXPECT_EQ(a.ausgang, Ausgang::Fehler);
    EXPECT_TRUE(vortraege().isEmpty()) << "no carried-forward row stays";
    // ÜBERTRAG rows stand in the same table as the period values but belong to the close's
    // transaction. They vanish with it, while the sums saved beforehand remain.
    EXPECT_FALSE(perioden().join(u',').contains(u"ÜBERTRAG"));
    EXPECT_TRUE(perioden().contains("P1|2026-01-01|SALDO|-180")) << "the period values stay saved";
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
    EXPECT_FALSE(boxes().isEmpty());
}

TEST_P(MtMonatTest, ACloseKilledBetweenItsWritesLeavesAllOrNothing)
{
    januar();
    const QString start = folder().dir().file(QStringLiteral("start-periodenabschluss"));
    // The role name selects kindAbschluss in the child process. The child gets the start file's
    // path, and the file is created below once the process is running.
    auto kind = vz::test::mtKindProzess(QStringLiteral("periodenabschluss"), 1, engine(), folder(), start,
                                        folder().dir().file(QStringLiteral("periodenabschluss.txt")));
    ASSERT_TRUE(kind->waitForStarted(60000));
    {
        QFile f(start);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(kind->waitForFinished(120000));
    // Qt reports a process ended by a signal as CrashExit. A normal exit would mean that the hook
    // point was not reached, and the checks below would then prove nothing.
    EXPECT_EQ(kind->exitStatus(), QProcess::CrashExit) << "killed inside the transaction";
    // a new connection sees the period values and nothing of the close
    EXPECT_EQ(storedCount(QStringLiteral("zeitperi"), QStringLiteral("\"zkto_nr\" = 'SALDO'")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("zeitperi"), QStringLiteral("\"zkto_nr\" = 'ÜBERTRAG'")), 0);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("\"status\" = 0")), 0);
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
    // and the close can be made again
    EXPECT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::Fertig);
    // The result equals that of an undisturbed close: the killed attempt left no carried-forward
    // row to ask about and no moved date.
    EXPECT_EQ(vortraege(), (QStringList{"P1|2026-02-01|VORTRAG|540", "P2|2026-02-01|VORTRAG|0"}));
}

TEST_P(MtMonatTest, SoleUseNotHadWritesNothingMore)
{
    januar();
    // A short lock wait, so that the close gives up soon instead of holding up the test until the
    // usual wait is over.
    sitzung->settings().lockWaitMs = 300;
    const QString name = QStringLiteral("halter");
    QSqlDatabase halter = otherConnection(name);
    QSqlQuery q(halter);
    // The hook steps in after the period values are saved and before the close gets sole use. It
    // captures locals by reference and must therefore be removed before this test ends.
    setTestHook([&](const char *punkt) {
        if (QLatin1String(punkt) != QLatin1String("periodenabschluss.periodenwerteGespeichert"))
            return;
        // another workstation writes time values and keeps its transaction open
        if (engine() == Engine::Sqlite)
            EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
        else
            EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
        // The open insert is what blocks the close. On PostgreSQL it holds a lock on the table
        // until the transaction ends; on SQLite, BEGIN IMMEDIATE has already taken the write lock.
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO \"zeitwert\" (\"pers_nr\", \"zkto_nr\", \"wert\") VALUES ('P9', 'X', 1)")))
            << q.lastError().text().toStdString();
    });
    const MtPeriodenabschluss a = abschluss(QDate(2026, 1, 31));
    setTestHook({});
    q.exec(QStringLiteral("ROLLBACK"));
    // Qt wants the query finished, the connection closed and the last QSqlDatabase copy dropped
    // before removeDatabase; otherwise it warns that the connection is still in use.
    q.finish();
    halter.close();
    halter = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(a.ausgang, Ausgang::NichtExklusiv);
    EXPECT_EQ(boxes(), QStringList{"Datei konnte nicht exclusiv geöffnet werden!"});
    EXPECT_TRUE(vortraege().isEmpty());
    EXPECT_TRUE(perioden().contains("P1|2026-01-01|SALDO|-180")) << "the period values stay saved";
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
}

TEST_P(MtMonatTest, PeriodValuesThatCannotBeSavedStopTheClose)
{
    januar();
    ablehnen(QStringLiteral("zeitperi"), QStringLiteral("INSERT"));
    const MtPeriodenabschluss a = abschluss(QDate(2026, 1, 31));
    // An outcome of its own, separate from Fehler: the close stops before its transaction begins.
    // The start of the period is filled in even so.
    EXPECT_EQ(a.ausgang, Ausgang::Periodenwerte);
    EXPECT_EQ(a.von, QDate(2026, 1, 1));
    EXPECT_TRUE(perioden().isEmpty());
    EXPECT_TRUE(vortraege().isEmpty());
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
    EXPECT_FALSE(boxes().isEmpty()) << "the failure is reported";
}

TEST_P(MtMonatTest, WithoutPersonsNothingIsWritten)
{
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {pers}"))));
    EXPECT_EQ(abschluss(QDate(2026, 1, 31)).ausgang, Ausgang::KeinePersonen);
    EXPECT_TRUE(perioden().isEmpty());
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
}

TEST_P(MtMonatTest, TheWorkingTimeYearEndRefusesAndBooksInOneTransaction)
{
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"jaabdatum\" = ?, \"plz\" = 102"),
                                        {QDate(2026, 12, 31)})));
    vz::mt::Kontext &k = kontext();
    int jahr = 0;
    QString frage, meldung;
    // The date would be late enough, so this refusal comes from the missing zess setting alone.
    EXPECT_FALSE(mtJahresabschlussPruefen(k, QDate(2027, 1, 5), jahr, frage, meldung));
    EXPECT_EQ(meldung, "Das Programm kann nur mit KORVA Zeiterfassung durchgeführt werden!");
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    // The last day of the year is still refused, and 1 January below is the first day accepted.
    EXPECT_FALSE(mtJahresabschlussPruefen(k, QDate(2026, 12, 31), jahr, frage, meldung));
    EXPECT_EQ(meldung, "Das Jahresende kann frühestens Anfang 2027 durchgeführt werden!");
    ASSERT_TRUE(mtJahresabschlussPruefen(k, QDate(2027, 1, 1), jahr, frage, meldung));
    EXPECT_EQ(jahr, 2026);
    EXPECT_EQ(frage, "Jahresabschluß Arbeitzeitkonten:\r\rBeginn: 01.01.2026\rEnde: 31.12.2026\r\rMorlinghof:\r"
                     "Umbuchen der Überstunden auf Jahresarbeitszeitkonto (JAZVOR) \r"
                     "Die Buchbungen in der Zeiterfassung (Korrekturen, usw)\rmüssen abgeschlossen sein!\r\r"
                     "Soll der Abschluss durchgeführt werden?");

    // without the account nothing is booked
    EXPECT_FALSE(mtJazvorBuchen(k, 2026, {{"P1", 90}}));
    EXPECT_EQ(boxes().value(0), "JAZVOR ist nicht als Zeitkonto angelegt.\r\rBuchungen können nicht durchgeführt werden!");
    EXPECT_TRUE(vortraege().isEmpty());

    zeilen("zkto", {konto("JAZVOR", "Jahresarbeitszeit")});
    // P2 already holds 5 minutes on the booking date, so the test covers both an insert for P1 and
    // an overwrite for P2.
    zeilen("zeitwert", {R({{"pers_nr", "P2"}, {"datum", QDate(2027, 1, 1)}, {"zkto_nr", "JAZVOR"}, {"wert", 5}, {"status", 0}})});
    // a failing booking moves nothing
    ablehnen(QStringLiteral("info"), QStringLiteral("UPDATE"));
    EXPECT_FALSE(mtJazvorBuchen(k, 2026, {{"P1", 90}, {"P2", -30}}));
    // P1's new row is gone and P2 is back at 5, although the refused write concerned a different
    // table.
    EXPECT_EQ(vortraege(), QStringList{"P2|2027-01-01|JAZVOR|5"});
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-03-16");
    // PostgreSQL needs the table name to drop a trigger, whereas SQLite does not accept one.
    andere({engine() == Engine::Sqlite ? QStringLiteral("DROP TRIGGER nein") : QStringLiteral("DROP TRIGGER nein ON \"info\"")});
    EXPECT_TRUE(mtJazvorBuchen(k, 2026, {{"P1", 90}, {"P2", -30}}));
    // The booking replaces a stored value and does not add to it: P2 ends at -30, not at -25. The
    // rows are dated 1 January of the following year.
    EXPECT_EQ(vortraege(), (QStringList{"P1|2027-01-01|JAZVOR|90", "P2|2027-01-01|JAZVOR|-30"}));
    // Of the four dates just vvdat moves, to the last day of the closed year; the open period
    // stays as it was.
    EXPECT_EQ(infoDaten(), "2026-01-01|2026-01-31|2026-01-01|2026-12-31");
}

// Runs every test once per engine. The parameter decides which database the fixture opens, and
// engineName puts the engine into the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, MtMonatTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
