// The preprocessing run and the automatic run at start-up on both engines:
// the catch-up from the day after `info.vvdat` up to today, the marker file
// only while it works, `info.vvdat` moved only by it and only forward, the
// range checks, a failed save in mid-run (the person rolled back, the run
// stopped, `info.vvdat` kept), the application lock (held elsewhere: the
// run is skipped; two processes at once: one carry-over, one reminder), the
// year change across New Year and its leave entitlements, and a failing
// year change that leaves everything as it was.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "platform/db/applock.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "programs/mtutil/mtzeitwert.h"

#include <QFile>
#include <QSet>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

using Ausgang = MtAutomatischerLauf::Ausgang;

// ---- child processes (mtkinder.h) in the role "jahreswechsel": each makes
// the automatic run of 2 January 2026 at the same moment

int kindJahreswechsel(QTextStream &out)
{
    // Without a session of its own the child ends with code 2, before any global has been changed.
    const auto s = vz::test::mtKindSitzung();
    if (!s)
        return 2;
    // `env` and the session are locals of this function while the program reaches them through
    // globals, so both are set before the run and cleared again before this function returns. An
    // early return between the two would leave the globals pointing at destroyed objects.
    projektumgebung env;
    setProjektUmgebung(&env);
    // The business year is 2026 here, so the first day to be caught up, 1 January 2026 after a
    // last run on 31 December 2025, lies inside it and passes the range check.
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    env.set(QStringLiteral("setpath"), qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER") + u'/'); // the log book's folder
    glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
    vz::db::setCurrentSession(s);
    // The child collects its messages instead of using the default mode of the tests below.
    vz::mt::Kontext k(*s, vz::mt::Meldemodus::Sammeln);
    const MtAutomatischerLauf a =
        mtVorverarbeitungAutomatisch(k, QDate(2026, 1, 2), qEnvironmentVariable("VAZIDO_MT_CHILD_FOLDER"));
    vz::db::setCurrentSession(nullptr);
    glSetAktuelleDatenbankPfad({});
    setProjektUmgebung(nullptr);
    // Just these two outcomes count as a failure. The child that comes second may find the lock
    // held or the date already moved on, depending on timing, and both are proper results for it.
    if (a.ausgang == Ausgang::Fehler || a.ausgang == Ausgang::Abgewiesen) {
        out << "ausgang " << int(a.ausgang) << "\n";
        return 1;
    }
    out << "fertig\n";
    return 0;
}

// Registered during static initialisation, so the role is known before the tests are run.
// GoogleTest owns the object and deletes it; the pointer is kept just to have an initialiser that
// runs.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("jahreswechsel"), kindJahreswechsel));

// Each test starts from the same state: three persons on one weekly model, a last run on 16 March
// 2026 and the business year 2026. The tests shift `info.vvdat` and `aktujahr` from there, call
// automatisch() and compare what is stored afterwards through the small text readers of this
// class.
class MtLaufTest : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller receives a bare pointer into the buffer; a local array would
        // be gone on return.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "jaab", "gltodo"});
        return text.constData();
    }

    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base SetUp() ends just that function, so it has to be
        // asked for here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The range checks take the start of the business year from this date: with 31 December
        // 2026 the earliest permitted day is 1 January 2026. Tests that process days of the old
        // year set it back to 2025.
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        zeilen("zmod", {R({{"zmod_nr", "WOCHE"}, {"bez", "Arbeitswoche"}, {"tage", 7}})});
        QList<RowValues> tage;
        // Days 1 to 5 of the model are working days, 6 and 7 are free.
        for (int t = 1; t <= 7; ++t)
            tage.append(R({{"zmod_nr", "WOCHE"}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? "NORMAL" : "FREI"}}));
        zeilen("zmodtage", tage);
        auto person = [](const char *nr, const char *name) {
            return R({{"pers_nr", nr}, {"name1", name}, {"name2", "Vorname"}, {"eindat", QDate(2020, 1, 1)},
                      {"pzmod_nr1", "WOCHE"}, {"pzmod_nr1d", QDate(2020, 1, 1)}});
        };
        zeilen("pers", {person("P1", "Zett"), person("P2", "Ypsilon"), person("P3", "Alpha")});
        // With the last run on 16 March, a start on 19 March has three days to do: 17, 18 and 19.
        zeilen("info", {R({{"name1", "Bauhof"}, {"pvondat", QDate(2025, 1, 1)}, {"vvdat", QDate(2026, 3, 16)}})});
        // The year 2025 has all its flags set, while 2026 has no row at all, so funktion(2026)
        // answers "keine" until a year change creates it.
        zeilen("jaab", {R({{"jahr", 2025}, {"funktion", QString(100, u'1').toUtf8().constData()}})});
    }

    QString marker() const { return folder().folder() + QStringLiteral("/vvdat.dmy"); }
    // The durability settings of the session's connection: SQLite
    // "synchronous/wal_autocheckpoint", PostgreSQL synchronous_commit.
    QString dauerhaftigkeit()
    {
        Connection &c = sitzung->connection();
        // Answers "?" when the statement cannot be prepared or executed, a text that matches none
        // of the expected settings, so a failed read shows up as a failed comparison.
        auto wert = [&](const char *sql) {
            auto q = c.prepared(QString::fromLatin1(sql));
            if (!q || !c.exec(**q).ok())
                return QStringLiteral("?");
            // The value is taken out before finish() ends the result.
            const QString v = (*q)->next() ? (*q)->value(0).toString() : QString();
            (*q)->finish();
            return v;
        };
        if (c.engine() == Engine::Postgres)
            return wert("SELECT current_setting('synchronous_commit')");
        return wert("PRAGMA synchronous") + u'/' + wert("PRAGMA wal_autocheckpoint");
    }
    // For SQLite this is synchronous FULL (2) and a checkpoint every 1000 pages.
    QString volleDauerhaftigkeit() const { return engine() == Engine::Postgres ? QStringLiteral("on") : QStringLiteral("2/1000"); }

    MtAutomatischerLauf automatisch(const QDate &heute, const MtFortschritt &f = {})
    {
        // A fresh context for each call, so that several calls in one test act like several
        // program starts on the same database.
        vz::mt::Kontext k(*sitzung);
        return mtVorverarbeitungAutomatisch(k, heute, folder().folder(), f);
    }

    QDate vvdat()
    {
        // A failed query or an empty table gives an invalid date, which equals none of the dates
        // the tests expect.
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"vvdat\" FROM {info}")));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDate() : QDate();
    }

    void setzeVvdat(const QDate &d)
    {
        // Changes the stored date alone; `vvdat` in the project environment is not touched here.
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"vvdat\" = ?"), {d})));
    }

    // "person|first day|last day|days" of the stored day headers
    QStringList koepfe()
    {
        // First day, last day and count belong together: 17 to 19 March with a count of 3 shows
        // that no day in between is missing, which the two dates alone would not.
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"pers_nr\", min(\"datum\"), max(\"datum\"), count(*) FROM "
                                                     "{zeit} GROUP BY \"pers_nr\" ORDER BY \"pers_nr\"")));
        // The failure is recorded without ending the function; the check on `r` below then keeps
        // the rows of a failed query from being read.
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1|%2|%3|%4")
                               .arg(z[0].toString().trimmed(), z[1].toDate().toString(Qt::ISODate),
                                    z[2].toDate().toString(Qt::ISODate))
                               .arg(z[3].toInt()));
        return out;
    }

    QStringList urlaubszeilen()
    {
        return zeilenText("SELECT \"pers_nr\", \"jahr\", \"ansp_u1\", \"ansp_u2\", \"ansp_vj1\", \"ansp_vj2\" FROM "
                          "{purl} ORDER BY \"pers_nr\", \"jahr\"");
    }
    QStringList erinnerungen()
    {
        return zeilenText("SELECT \"gltodo_nr\", \"erledigt\", \"vondatum\", \"betreff\", \"text\" FROM {gltodo} "
                          "ORDER BY \"gltodo_nr\"");
    }
    QString funktion(int jahr)
    {
        // "keine" stands for a missing row and so stays distinct from a row whose flags are empty
        // or all zero.
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"funktion\" FROM {jaab} WHERE \"jahr\" = ?"), {jahr}));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toString() : QStringLiteral("keine");
    }

    // refuses inserts into `tabelle` of the person (a save failing in mid-run)
    void ablehnenFuer(const char *tabelle, const char *pers)
    {
        // The triggers compare the trimmed number, so the match also holds when the column is
        // padded with blanks. Call this at most once per test: the names are fixed, and creating
        // them a second time would fail.
        const QString t = QString::fromLatin1(tabelle), p = QString::fromLatin1(pers);
        // SQLite takes the condition and the refusal in the trigger itself. PostgreSQL needs a
        // trigger function, which has to exist before the trigger that names it. In both cases
        // just inserts for this one person fail; other persons are saved normally.
        if (engine() == Engine::Sqlite)
            andere({QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON \"%1\" WHEN trim(NEW.pers_nr) = '%2' BEGIN "
                                   "SELECT RAISE(ABORT, 'abgewiesen'); END")
                        .arg(t, p)});
        else
            andere({QStringLiteral("CREATE FUNCTION nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                                   "trim(NEW.pers_nr) = '%1' THEN RAISE EXCEPTION 'abgewiesen'; END IF; RETURN NEW; END $$")
                        .arg(p),
                    QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON \"%1\" FOR EACH ROW EXECUTE FUNCTION nein()").arg(t)});
    }
};

} // namespace

TEST_P(MtLaufTest, CatchesUpFromTheDayAfterTheLastRunToTodayOnce)
{
    env.set(QStringLiteral("zkto_soll"), QStringLiteral("1200"));
    env.set(QStringLiteral("zkto_saldo"), QStringLiteral("SALDO"));
    env.set(QStringLiteral("zkto_vortrag"), QStringLiteral("VORTRAG"));
    // The balance adds account 0100 and subtracts 1200, the account named as `zkto_soll` above.
    // With a target of 480 minutes the three days give 500 − 480 = 20, 400 − 480 = −80 and 480 −
    // 480 = 0.
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}})});
    auto wert = [](const QDate &d, const char *konto, double minuten) {
        return R({{"pers_nr", "P1"}, {"datum", d}, {"zkto_nr", konto}, {"wert", minuten}, {"status", 1}});
    };
    zeilen("zeitwert", {wert(QDate(2025, 1, 1), "VORTRAG", 90), wert(QDate(2026, 3, 2), "SALDO", 30),
                        wert(QDate(2026, 3, 17), "0100", 500), wert(QDate(2026, 3, 18), "0100", 400),
                        wert(QDate(2026, 3, 19), "0100", 480)});
    // a break of two days: 17, 18 and today 19 March; the marker while it runs
    QList<bool> markerDa;
    QStringList titel;
    // The progress callback is the one place where the test can look at the marker file while the
    // run is still working.
    const MtAutomatischerLauf a = automatisch(QDate(2026, 3, 19), [&](qint64 pos, qint64 gesamt, const QString &t) {
        markerDa.append(QFile::exists(marker()));
        titel.append(QStringLiteral("%1/%2 %3").arg(pos).arg(gesamt).arg(t));
    });
    EXPECT_EQ(a.ausgang, Ausgang::Fertig);
    EXPECT_FALSE(a.jahreswechsel);
    EXPECT_EQ(a.lauf.personen, 3);
    // Three persons with three days each.
    EXPECT_EQ(a.lauf.tage, 9);
    EXPECT_EQ(koepfe(), (QStringList{"P1|2026-03-17|2026-03-19|3", "P2|2026-03-17|2026-03-19|3",
                                     "P3|2026-03-17|2026-03-19|3"}));
    EXPECT_EQ(vvdat(), QDate(2026, 3, 19));
    // The run updates the project environment as well as the table, so the running program sees
    // the new date too.
    EXPECT_EQ(ProjektUmgebung().date(QStringLiteral("vvdat")), QDate(2026, 3, 19));
    // Needed next to the following check, since an empty list contains no `false` either and would
    // pass it without a single progress call.
    EXPECT_FALSE(markerDa.isEmpty());
    EXPECT_FALSE(markerDa.contains(false));
    EXPECT_FALSE(QFile::exists(marker()));
    // The first report comes before any day is done, hence 0 of 9. P1 (Zett) comes first because
    // the order is by number here; the order by name needs `OrderByBezPers`.
    EXPECT_EQ(titel.front(), QStringLiteral("0/9 Vorverarbeitung Tageszeiten 17.03.2026 (Zett, Vorname)"));
    // the balance the run carried from day to day is the running balance of
    // the period: carried forward 90, an earlier day's 30, then +20, −80, 0
    vz::mt::Kontext k(*sitzung);
    auto saldo = sitzung->query(Query(QStringLiteral("SELECT \"saldo\" FROM {pers} WHERE \"pers_nr\" = 'P1'")));
    ASSERT_TRUE(saldo.ok());
    // 90 + 30 + 20 − 80 + 0 = 60.
    EXPECT_EQ(saldo->rows[0][0].toDouble(), 60);
    EXPECT_EQ(saldo->rows[0][0].toDouble(),
              mtSaldobis(k, QStringLiteral("zeitwert"), QStringLiteral("SALDO"), QStringLiteral("P1"), QDate(2026, 3, 19)));

    // a second start that day, and a start on an earlier day: nothing, and
    // info.vvdat never moves back
    const QStringList vorher = koepfe();
    // The day after the last run would be 20 March, which is later than today, so there is nothing
    // to do.
    EXPECT_EQ(automatisch(QDate(2026, 3, 19)).ausgang, Ausgang::Aktuell);
    EXPECT_EQ(automatisch(QDate(2026, 3, 18)).ausgang, Ausgang::Aktuell);
    EXPECT_EQ(koepfe(), vorher);
    EXPECT_EQ(vvdat(), QDate(2026, 3, 19));
}

TEST_P(MtLaufTest, UserRunRecomputesDaysAndVacationButKeepsTheLastRunDate)
{
    // The entitlement is 30 + 4 = 34 days. With 19 March as today, the full day of 2 March counts
    // in `url_gen` as 1 and the half day of 30 March, still ahead, in `url_ver` as 0.5.
    zeilen("purl", {R({{"pers_nr", "P2"}, {"jahr", 2026}, {"ansp_u1", 30}, {"ansp_vj1", 4}})});
    zeilen("zpla", {R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 2)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 30)}, {"zson_nr1", "URLAUB"}})});
    vz::mt::Kontext k(*sitzung);
    // the persons' commits do not wait for the disk during the run, every
    // later save does
    QSet<QString> waehrend;
    // Calls the run directly, not through the automatic start, with today as a separate argument:
    // the range ends on 6 March, but leave is judged as of 19 March.
    const MtLaufErgebnis e = mtVorverarbeitungslauf(k, {QStringLiteral("P2")}, QDate(2026, 3, 2), QDate(2026, 3, 6),
                                                    QDate(2026, 3, 19),
                                                    [&](qint64, qint64, const QString &) { waehrend.insert(dauerhaftigkeit()); });
    EXPECT_TRUE(e.ok);
    // A set keeps each different setting once, so equality with a single entry shows that the
    // relaxed setting was in force at every progress call.
    EXPECT_EQ(waehrend, (QSet<QString>{engine() == Engine::Postgres ? QStringLiteral("off") : QStringLiteral("1/16384")}));
    EXPECT_EQ(dauerhaftigkeit(), volleDauerhaftigkeit());
    EXPECT_EQ(koepfe(), (QStringList{"P2|2026-03-02|2026-03-06|5"}));
    EXPECT_EQ(zeilenText("SELECT \"pers_nr\", \"url_ans\", \"url_gen\", \"url_ver\" FROM {pers} WHERE \"pers_nr\" = 'P2'"),
              (QStringList{"P2|34|1|0.5"}));
    // Still the date from SetUp(), since just the automatic run moves it.
    EXPECT_EQ(vvdat(), QDate(2026, 3, 16));
}

TEST_P(MtLaufTest, RangeChecksInTheirOrder)
{
    const QDate heute(2026, 3, 19);
    // The second range breaks two rules at once, starting before the business year and ending
    // after today, and must get the message about the start. That pins down the order of these two
    // checks.
    const struct {
        QDate von, bis;
        const char *meldung;
    } faelle[] = {
        {QDate(2025, 12, 31), QDate(2026, 3, 1), "Das Von-Datum darf nicht vor dem Beginn des Wirtschaftsjahres liegen!"},
        {QDate(2025, 12, 31), QDate(2026, 3, 20), "Das Von-Datum darf nicht vor dem Beginn des Wirtschaftsjahres liegen!"},
        {QDate(2026, 1, 1), QDate(2026, 3, 20), "Das Bis-Datum darf nicht in der Zukunft liegen!"},
        {QDate(2026, 3, 10), QDate(2026, 3, 9), "Das Bis-Datum darf nicht kleiner als das VonDatum sein!"},
        {QDate(2026, 1, 1), heute, ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(mtVorverarbeitungPruefen(f.von, f.bis, heute), QString::fromUtf8(f.meldung)) << f.von.toString().toStdString();

    // an automatic run whose first day lies before the business year
    setzeVvdat(QDate(2025, 12, 20));
    // After a last run on 20 December 2025 the first day due is 21 December, before the business
    // year 2026 begins. The run is refused as a whole; it does not start at the first permitted
    // day instead.
    EXPECT_EQ(automatisch(heute).ausgang, Ausgang::Abgewiesen);
    EXPECT_TRUE(koepfe().isEmpty());
    EXPECT_EQ(vvdat(), QDate(2025, 12, 20));
    EXPECT_FALSE(QFile::exists(marker()));
    EXPECT_EQ(boxes(), (QStringList{"Das Von-Datum darf nicht vor dem Beginn des Wirtschaftsjahres liegen!"}));
}

TEST_P(MtLaufTest, FailedSaveRollsThePersonBackStopsTheRunAndKeepsTheLastRunDate)
{
    // P3 (Alpha) first by name, then P2 (Ypsilon), whose day header is refused
    env.set(QStringLiteral("OrderByBezPers"), QStringLiteral("1"));
    // The refused insert hits the second person in the order, so the test sees one person finished
    // before the failure and one, P1, who is not reached any more.
    ablehnenFuer("zeit", "P2");
    const MtAutomatischerLauf a = automatisch(QDate(2026, 3, 19));
    EXPECT_EQ(a.ausgang, Ausgang::Fehler);
    EXPECT_FALSE(a.lauf.ok);
    EXPECT_EQ(a.lauf.fehlerPers_nr.trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(a.lauf.personen, 1);
    EXPECT_EQ(dauerhaftigkeit(), volleDauerhaftigkeit()) << "full durability again after the stopped run";
    EXPECT_EQ(koepfe(), (QStringList{"P3|2026-03-17|2026-03-19|3"}));
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("pers_nr <> 'P3'")), 0);
    // Because the date stays at 16 March, the next start begins again at 17 March and covers all
    // persons, including P3, who was already saved.
    EXPECT_EQ(vvdat(), QDate(2026, 3, 16));
    EXPECT_FALSE(QFile::exists(marker()));
    const QStringList b = boxes();
    // Searches all messages, as the failure may be reported along with others.
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const QString &t) {
        return t.contains(QStringLiteral("Person P2 konnte nicht gespeichert werden"));
    })) << b.join(u'\n').toStdString();
}

TEST_P(MtLaufTest, AFailedWriteOfTheDaysValuesRollsThePersonBackAndStopsTheRun)
{
    // P3 (Alpha) first by name, then P2 (Ypsilon), whose time values are refused
    env.set(QStringLiteral("OrderByBezPers"), QStringLiteral("1"));
    // Names the target account, so that the run has time values to write for each person and the
    // trigger has something to refuse.
    env.set(QStringLiteral("zkto_soll"), QStringLiteral("1200"));
    ablehnenFuer("zeitwert", "P2");
    const MtAutomatischerLauf a = automatisch(QDate(2026, 3, 19));
    EXPECT_EQ(a.ausgang, Ausgang::Fehler);
    EXPECT_EQ(a.lauf.fehlerPers_nr.trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(a.lauf.personen, 1);
    // No trigger refuses P2's day headers here; they are absent because headers and values of a
    // person stand or fall together.
    EXPECT_EQ(koepfe(), (QStringList{"P3|2026-03-17|2026-03-19|3"}));
    // Shows that the run does write time values, without which the zero count for the other
    // persons would prove nothing.
    EXPECT_GT(storedCount(QStringLiteral("zeitwert"), QStringLiteral("pers_nr = 'P3'")), 0);
    EXPECT_EQ(storedCount(QStringLiteral("zeitwert"), QStringLiteral("pers_nr <> 'P3'")), 0);
    EXPECT_EQ(vvdat(), QDate(2026, 3, 16));
    const QStringList b = boxes();
    EXPECT_TRUE(std::any_of(b.begin(), b.end(), [](const QString &t) {
        return t.contains(QStringLiteral("Person P2 konnte nicht gespeichert werden"));
    })) << b.join(u'\n').toStdString();
}

TEST_P(MtLaufTest, RunHeldElsewhereIsSkippedWithALogLine)
{
    // Lock name and marker path have to be the ones the run itself uses, otherwise the two would
    // not collide. The lock is held through the test's own session, and the run on that session is
    // still turned away.
    auto fremd = ApplicationLock::tryTake(*sitzung, QStringLiteral("vorverarbeitung"), marker());
    ASSERT_TRUE(fremd.ok());
    // ok() says that the attempt met no error; this second check says that the lock was really
    // obtained.
    ASSERT_TRUE(*fremd);
    EXPECT_EQ(automatisch(QDate(2026, 3, 19)).ausgang, Ausgang::Gesperrt);
    EXPECT_TRUE(koepfe().isEmpty());
    EXPECT_EQ(vvdat(), QDate(2026, 3, 16));
    EXPECT_TRUE(logbook().join(u'\n').contains(QStringLiteral("Die Vorverarbeitung läuft an einem anderen Arbeitsplatz")));
    // Gives the lock back. The skipped run left the date alone, so the same days are still due and
    // the next call does them.
    fremd->reset();
    EXPECT_EQ(automatisch(QDate(2026, 3, 19)).ausgang, Ausgang::Fertig);
}

TEST_P(MtLaufTest, YearChangeIsJudgedFromTheLastRunUpToTheDayBeforeToday)
{
    env.set(QStringLiteral("aktujahr"), QDate(2025, 12, 31)); // the data folder of the year that ended
    // The change is due when 1 January lies between the last run and the day before today, both
    // included. From 31 December to 1 January the span ends on 31 December: not due. From 1 to 2
    // January it is just 1 January: due. From 2 to 5 January it starts too late.
    const struct {
        QDate letzter, heute;
        bool wechsel;
    } faelle[] = {
        {QDate(2025, 12, 31), QDate(2026, 1, 1), false},
        {QDate(2025, 12, 31), QDate(2026, 1, 2), true},
        {QDate(2025, 12, 30), QDate(2026, 1, 2), true},
        {QDate(2026, 1, 1), QDate(2026, 1, 2), true},
        {QDate(2026, 1, 2), QDate(2026, 1, 5), false},
    };
    for (const auto &f : faelle) {
        // Each case needs a clean start: the flag left by an earlier case would suppress the
        // carry-over and its reminder would be counted again.
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {jaab} WHERE \"jahr\" = 2026"))));
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {gltodo}"))));
        setzeVvdat(f.letzter);
        const MtAutomatischerLauf a = automatisch(f.heute);
        EXPECT_EQ(a.ausgang, Ausgang::Fertig) << f.heute.toString().toStdString();
        EXPECT_EQ(a.jahreswechsel, f.wechsel) << f.letzter.toString().toStdString();
        EXPECT_EQ(erinnerungen().size(), f.wechsel ? 1 : 0) << f.letzter.toString().toStdString();
        // A year change without an existing row creates one of 100 characters with just the second
        // flag set.
        EXPECT_EQ(funktion(2026), f.wechsel ? QString(u'0') + u'1' + QString(98, u'0') : QStringLiteral("keine"));
    }
}

TEST_P(MtLaufTest, YearChangeBuildsMissingEntitlementsAndRemindsOnce)
{
    // P1 with last year's row (28 days, 2 carried over, 1 reduced) and one
    // planned day of leave kind 1 last year; P2 without a row, half a day
    // planned; P3 already has this year's row
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 28}, {"ansp_u2", 3}, {"ansp_vj1", 2},
                       {"ansp_vj2", 1}, {"minus_u1", 1}}),
                    R({{"pers_nr", "P3"}, {"jahr", 2026}, {"ansp_u1", 25}, {"ansp_vj1", 7}})});
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2025, 7, 1)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P2"}, {"datum", QDate(2025, 7, 2)}, {"zson_nr2", "URLAUB"}})});
    // The flags at positions 0 and 5 are set beforehand to show that the year change adds its own
    // at position 1 and keeps the others.
    QString f = QString(100, u'0');
    f[0] = u'1';
    f[5] = u'1';
    zeilen("jaab", {R({{"jahr", 2026}, {"funktion", f.toUtf8().constData()}})});
    // An existing reminder numbered 7, so the new one has to take number 8 and leave this one
    // unchanged.
    zeilen("gltodo", {R({{"gltodo_nr", 7}, {"betreff", "Anderes"}})});
    setzeVvdat(QDate(2025, 12, 30));
    env.set(QStringLiteral("aktujahr"), QDate(2025, 12, 31));

    EXPECT_TRUE(automatisch(QDate(2026, 1, 2)).jahreswechsel);
    // P1 carries over 28 + 2 − 1 − 1 planned day = 28 of the first kind and 3 + 1 = 4 of the
    // second. P2 has no old row, so the half day gives −0.5; a negative rest is carried too. P3's
    // row for 2026 exists already and stays as it is.
    EXPECT_EQ(urlaubszeilen(), (QStringList{"P1|2025|28|3|2|1", "P1|2026|30|3|28|4", "P2|2026|0|0|-0.5|0",
                                            "P3|2026|25|0|7|0"}));
    EXPECT_EQ(erinnerungen(), (QStringList{"7|0||Anderes|", "8|0|2026-01-01|URLAUBSVORTRAG|Bitte überprüfen Sie den "
                                                             "Urlaubsanspruch für das Jahr 2026"}));
    f[1] = u'1';
    EXPECT_EQ(funktion(2026), f);
    // These totals still belong to the business year 2025: P1 has 28 + 3 + 2 + 1 − 1 = 33, and P3
    // has 0 although the row for 2026 holds 25 and 7.
    EXPECT_EQ(zeilenText("SELECT \"pers_nr\", \"url_ans\" FROM {pers} ORDER BY \"pers_nr\""),
              (QStringList{"P1|33", "P2|0", "P3|0"}));

    // the flag stops a second carry-over and a second reminder
    setzeVvdat(QDate(2025, 12, 31));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {purl} WHERE \"pers_nr\" = 'P2'"))));
    // The run is on the left of `&&` and so is executed in any case. The check fails just when a
    // year change is reported and P2 has a row again; the reported flag alone is not judged.
    EXPECT_FALSE(automatisch(QDate(2026, 1, 3)).jahreswechsel && storedCount(QStringLiteral("purl"), QStringLiteral("pers_nr = 'P2'")) > 0);
    EXPECT_EQ(erinnerungen().size(), 2);
    EXPECT_EQ(storedCount(QStringLiteral("purl"), QStringLiteral("pers_nr = 'P2'")), 0);
}

TEST_P(MtLaufTest, FailingYearChangeLeavesAllAsItWasAndTheCarryOverDue)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 28}})});
    // Refuses the reminder, so the year change fails although the entitlements themselves could be
    // stored.
    ablehnen(QStringLiteral("gltodo"), QStringLiteral("INSERT"));
    setzeVvdat(QDate(2025, 12, 31));
    const MtAutomatischerLauf a = automatisch(QDate(2026, 1, 2));
    EXPECT_EQ(a.ausgang, Ausgang::Fehler);
    EXPECT_FALSE(a.jahreswechsel);
    // No rows for 2026 remain, and the flag row is missing as well: entitlements, flag and
    // reminder are kept or dropped together. With the date still at 31 December, the next start
    // finds the change due again.
    EXPECT_EQ(urlaubszeilen(), (QStringList{"P1|2025|28|0|0|0"}));
    EXPECT_EQ(funktion(2026), QStringLiteral("keine"));
    EXPECT_EQ(vvdat(), QDate(2025, 12, 31));
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_P(MtLaufTest, TwoProcessesStartingAtOnceMakeOneCarryOverAndOneReminder)
{
    zeilen("purl", {R({{"pers_nr", "P1"}, {"jahr", 2025}, {"ansp_u1", 28}})});
    setzeVvdat(QDate(2025, 12, 31));
    // The children work through sessions of their own, so what keeps them apart has to be the lock
    // and the stored state, nothing inside one process.
    vz::test::mtKinderLaufen(QStringLiteral("jahreswechsel"), 2, engine(), folder());
    EXPECT_EQ(erinnerungen().size(), 1);
    // One row per person for 2026. P1 has no leave planned in 2025 and carries over the full 28;
    // P2 and P3 have no row for 2025 and start at zero.
    EXPECT_EQ(urlaubszeilen(), (QStringList{"P1|2025|28|0|0|0", "P1|2026|30|0|28|0", "P2|2026|0|0|0|0",
                                            "P3|2026|0|0|0|0"}));
    EXPECT_EQ(vvdat(), QDate(2026, 1, 2));
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_P(MtLaufTest, WithoutPersonsNoYearChangeButTheDateMovesAndTheOutsideImportIsLookedFor)
{
    env.set(QStringLiteral("aktujahr"), QDate(2025, 12, 31));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {pers}"))));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"plz\" = 103"))));
    setzeVvdat(QDate(2025, 12, 30));
    // By its dates this start would need a year change, as 1 January lies in the span. It is left
    // out because there are no persons, and no flag is written for 2026 either.
    const MtAutomatischerLauf a = automatisch(QDate(2026, 1, 2));
    EXPECT_EQ(a.ausgang, Ausgang::Fertig);
    EXPECT_FALSE(a.jahreswechsel);
    EXPECT_EQ(funktion(2026), QStringLiteral("keine"));
    EXPECT_EQ(vvdat(), QDate(2026, 1, 2));
    // The log line shows that the run still reaches this step when there is no person to process.
    EXPECT_TRUE(logbook().join(u'\n').contains(QStringLiteral("Exprimion ist nicht vorhanden!")));
}

// Every test above runs once per engine, with the engine's name in the test name; engine() tells a
// test which one it is on.
INSTANTIATE_TEST_SUITE_P(Engines, MtLaufTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
