// Work bound to a cursor's pending changes (run inside the save's level,
// before or after the rows) and outside effects run once after the outermost
// commit - on both engines.

#include "tests/support/dbsession.h"

#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/statementrecorder.h"

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

// nr is the unique key that seeks and UPDATE statements go by, menge is the figure the movements
// change, and txt and preis are the columns no movement touches. That split lets a test tell what
// a row writes itself from what its work writes.
const char *const kLager = R"(
table lager
kind shared
field nr      C 4
field txt     C 10
field menge   N 10 2
field preis   N 10 2
tag lager_1   nr unique
end
)";

// Most tests follow one path: bewegen queues work and changes the buffer, andereAendert may alter
// the table underneath, save runs the work, and gespeichert reads the outcome from outside the
// saving session.
class PendingWorkTest : public DbSessionTest {
protected:
    const char *dictionary() const override { return kLager; }
    QList<SeedRows> seeds() const override
    {
        // The expected figures below start from A = 10 and B = 5, so changing a seed means
        // recalculating them.
        return {{QStringLiteral("lager"),
                 {{{QStringLiteral("nr"), QStringLiteral("A")}, {QStringLiteral("menge"), 10}},
                  {{QStringLiteral("nr"), QStringLiteral("B")}, {QStringLiteral("menge"), 5}}}}};
    }

    // menge of a row as a connection of its own sees it (committed rows)
    double gespeichert(const QString &nr)
    {
        // A further session is taken instead of the test's own, so a figure still buffered or not
        // yet committed does not show up here.
        Session &andere = session();
        auto r = andere.query(Query(QStringLiteral("SELECT \"menge\" FROM {lager} WHERE \"nr\" = ?"), {nr}));
        EXPECT_TRUE(r.ok());
        // -1 stands for a failed query or a missing row. No test expects a negative stock, so
        // neither can pass as a match.
        return r && !r->rows.isEmpty() ? r->rows.front().front().toDouble() : -1;
    }

    // What another workstation stores meanwhile.
    void andereAendert(const QString &nr, double menge)
    {
        // Sets an absolute figure rather than a movement. No transaction is opened here, so the
        // new value is stored before the helper returns.
        QSqlDatabase c = otherConnection(QStringLiteral("andere"));
        {
            // The inner block destroys the query before its connection is closed; Qt wants no
            // query left on a connection that is being removed.
            QSqlQuery q(c);
            ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE \"lager\" SET \"menge\" = ? WHERE \"nr\" = ?")));
            q.addBindValue(menge);
            q.addBindValue(nr);
            ASSERT_TRUE(q.exec());
        }
        c.close();
        // Drops the last handle to the connection, since removeDatabase warns while a QSqlDatabase
        // copy still refers to it. Removing the name lets the next call use it again.
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("andere"));
    }

    // A movement of `delta`: the buffer shows the caller's figure at once, the
    // save writes it relative to the stored one; `wirkungen` counts the
    // effects run after a commit.
    Status bewegen(Cursor &c, double delta, int *wirkungen = nullptr, WorkStage stufe = WorkStage::AfterRows,
                   const QString &schluessel = {})
    {
        // Copied now because the work runs at save time, when the cursor may already stand on
        // another row.
        const QString nr = c.value(QStringLiteral("nr")).toString();
        PendingWork w;
        w.stage = stufe;
        // Names menge as written by the work, so the save leaves it out of the row's own write.
        // Otherwise the buffered figure would be stored as an absolute value and overwrite what
        // others had saved meanwhile.
        w.ownFields = {QStringLiteral("menge")};
        // Works on the session it is handed and captures its values by copy, so it can run again
        // after a failed or rolled back save. An error from addToField becomes the save's error.
        w.run = [nr, delta](Session &s) -> Status {
            auto v = addToField(s, QStringLiteral("lager"), QStringLiteral("menge"), delta,
                                Condition::eq(QStringLiteral("nr"), nr));
            return v ? Status() : Status(v.error());
        };
        if (wirkungen)
            w.afterCommit = [wirkungen] { ++*wirkungen; };
        w.effectKey = schluessel;
        // The work is queued before the buffer changes, so if it is refused the row keeps its old
        // figure.
        if (const Status s = c.addPendingWork(std::move(w)); !s)
            return s;
        // Adds to the buffered figure, so movements accumulate: a row appended with 1 shows 7
        // after +6 and 9 after a further +2.
        return c.replace(QStringLiteral("menge"), c.value(QStringLiteral("menge")).toDouble() + delta);
    }
};

} // namespace

TEST_P(PendingWorkTest, DieArbeitSchreibtRelativZumGespeichertenWertUndDerCursorLiestIhnZurueck)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    int wirkungen = 0;
    VZ_ASSERT_OK(bewegen(c, -3, &wirkungen));
    // txt is not among the work's own fields, so this row has a write of its own beside the work.
    VZ_ASSERT_OK(c.replace(QStringLiteral("txt"), QStringLiteral("geändert")));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 7) << "the caller sees its figure at once";
    EXPECT_EQ(c.pendingWorkCount(), 1);

    // The buffer holds 10 - 3 = 7 while the table now holds 20. The save must give 20 - 3 = 17; 7
    // would mean the other movement was lost.
    andereAendert(QStringLiteral("A"), 20); // another workstation's movement meanwhile
    VZ_ASSERT_OK(c.save());
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 17) << "relative to what the table held";
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 17) << "the row as stored";
    // trimmed() takes off any padding of the fixed-width C field.
    EXPECT_EQ(c.value(QStringLiteral("txt")).toString().trimmed(), QStringLiteral("geändert"));
    EXPECT_EQ(wirkungen, 1);
    EXPECT_EQ(c.pendingWorkCount(), 0);
    EXPECT_FALSE(c.hasChanges());
}

TEST_P(PendingWorkTest, ZeilenOhneEigenesSchreibenZeigenNachDemSpeichernDenGespeichertenWert)
{
    // rows whose work writes every changed field: the save neither writes nor
    // reads them itself; each shows the stored figure when visited after it
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    VZ_ASSERT_OK(bewegen(c, -3));
    // Kept to confirm below that first() lands on A, the lowest key in lager_1.
    const qint64 a = c.recno();
    ASSERT_TRUE(*c.seek(QStringLiteral("B")));
    VZ_ASSERT_OK(bewegen(c, -2));
    andereAendert(QStringLiteral("A"), 20);
    andereAendert(QStringLiteral("B"), 30);
    VZ_ASSERT_OK(c.save());
    // No move lies between the save and this check, so the cursor's own row must already show 30 -
    // 2 = 28, not the buffered 3.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 28) << "the current row as stored";
    // A was not the current row during the save. Visiting it must give 20 - 3 = 17 instead of the
    // buffered 7.
    VZ_ASSERT_OK(c.first());
    EXPECT_EQ(c.recno(), a);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 17);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 17);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("B")), 28);
    EXPECT_FALSE(c.hasChanges());
}

TEST_P(PendingWorkTest, DieAktuelleZeileOhneEigenesSchreibenWirdNachDerArbeitEinmalGelesen)
{
    // the current row's changes are all its work's: the save reads it once,
    // after the work, and shows what another workstation stored beside it
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    VZ_ASSERT_OK(bewegen(c, -3));
    {
        QSqlDatabase o = otherConnection(QStringLiteral("andere"));
        QSqlQuery q(o);
        // preis changes along with menge, so the read after the work must bring in a column this
        // cursor never touched, as well as 12 - 3 = 9.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE \"lager\" SET \"preis\" = 4.5, \"menge\" = 12 WHERE \"nr\" = 'A'")));
        q.finish();
        o.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("andere"));
    int gelesen = 0;
    // The recorder holds a reference to the local counter, so it must be detached before the test
    // function can return.
    setStatementRecorder([&](const RecordedStatement &a) {
        // Counts only SELECTs that fetch a row by its record number; other statements of the save
        // do not matter here.
        if (a.sql.startsWith(QStringLiteral("SELECT")) && a.sql.contains(QStringLiteral("\"vz_recno\" = ")))
            ++gelesen;
    });
    // The status is kept and asserted only after the recorder is gone, because a failing assert
    // would leave the function with it still attached.
    const Status gespeichertStatus = c.save();
    setStatementRecorder({});
    VZ_ASSERT_OK(gespeichertStatus);
    EXPECT_EQ(gelesen, 1);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("preis")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 9);
}

TEST_P(PendingWorkTest, EineMisslungeneArbeitLaesstAllesOffenUndDieWiederholungLaeuftEinmal)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    int wirkungen = 0;
    VZ_ASSERT_OK(bewegen(c, 4, &wirkungen));
    // Captured by reference, so the same queued work refuses the first save and lets the second
    // through without being queued again.
    bool abweisen = true;
    ASSERT_TRUE(*c.seek(QStringLiteral("B")));
    PendingWork pruefung;
    // The refusal comes from B's work before the rows are written, yet it must also hold back A's
    // movement, which belongs to the later stage.
    pruefung.stage = WorkStage::BeforeRows;
    pruefung.run = [&abweisen](Session &) -> Status {
        return abweisen ? Status(makeError(errc::Engine, QStringLiteral("abgewiesen"))) : Status();
    };
    VZ_ASSERT_OK(c.addPendingWork(std::move(pruefung)));
    VZ_ASSERT_OK(c.replace(QStringLiteral("txt"), QStringLiteral("neu")));

    const Status erster = c.save();
    ASSERT_FALSE(erster.ok());
    EXPECT_EQ(erster.error().text, QStringLiteral("abgewiesen"));
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 10) << "nothing of the save stays";
    EXPECT_EQ(wirkungen, 0) << "no effect of a failed save";
    // Two pieces remain: A's movement and B's check.
    EXPECT_EQ(c.pendingWorkCount(), 2) << "the work stays queued with the changes";

    abweisen = false;
    VZ_ASSERT_OK(c.save());
    // 10 + 4 = 14. A movement left over from the failed save would make it 18.
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 14) << "the movement once";
    EXPECT_EQ(wirkungen, 1);
}

TEST_P(PendingWorkTest, DieWirkungFolgtDemAeussersten_CommitUndGehtMitDemRollback)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    int wirkungen = 0;
    VZ_ASSERT_OK(bewegen(c, 2, &wirkungen));
    {
        // With this level open, the save is nested and its own end is not yet the outermost
        // commit.
        Transaction t(s);
        ASSERT_TRUE(t.ok());
        VZ_ASSERT_OK(c.save());
        EXPECT_EQ(wirkungen, 0) << "not while a level is open";
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_EQ(wirkungen, 0) << "rolled back: no effect";
    EXPECT_EQ(c.pendingWorkCount(), 1) << "pending again with its work";
    // The cursor shows its buffered 10 + 2 again, although the table is back at 10.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 12);
    {
        Transaction t(s);
        ASSERT_TRUE(t.ok());
        // bewegen is not called again: the work restored by the rollback is what runs here, giving
        // 12 and not 14.
        VZ_ASSERT_OK(c.save());
        EXPECT_EQ(wirkungen, 0);
        VZ_ASSERT_OK(t.commit());
    }
    EXPECT_EQ(wirkungen, 1);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 12) << "the movement once";
}

TEST_P(PendingWorkTest, VerwerfenNimmtArbeitUndWirkungMit)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    int wirkungen = 0;
    VZ_ASSERT_OK(bewegen(c, 2, &wirkungen));
    // +2 and -2 bring menge back to 10, but both pieces of work stay queued, because pending work
    // is not judged by whether the figure differs.
    VZ_ASSERT_OK(bewegen(c, -2, &wirkungen)); // the same figure again: the work stays
    EXPECT_EQ(c.pendingWorkCount(), 2);
    ASSERT_TRUE(*c.seek(QStringLiteral("B")));
    VZ_ASSERT_OK(bewegen(c, 1, &wirkungen));
    // Only B's work goes with its row; the two pieces on A remain of the three.
    c.revertRow(c.recno());
    EXPECT_EQ(c.pendingWorkCount(), 2);
    c.revert();
    EXPECT_EQ(c.pendingWorkCount(), 0);
    // With nothing left pending, save still succeeds and writes nothing.
    VZ_ASSERT_OK(c.save());
    EXPECT_EQ(wirkungen, 0);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 10);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("B")), 5);
}

TEST_P(PendingWorkTest, EineNeueZeileSchreibtDenAusgangswertUndDieArbeitDanachRelativ)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    // The insert has to store this 1, not the buffered 9. Inserting 9 and then running both
    // movements would end at 17.
    VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QStringLiteral("C")}, {QStringLiteral("menge"), 1}}));
    VZ_ASSERT_OK(bewegen(c, 6));
    VZ_ASSERT_OK(bewegen(c, 2));
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 9);
    VZ_ASSERT_OK(c.save());
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("C")), 9) << "1 inserted, then +6 and +2";
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 9);
}

// New rows with and without work of their own go in one save (the engine may
// insert them together): each is stored with its own values.
TEST_P(PendingWorkTest, NeueZeilenMitUndOhneArbeitInEinemSpeichern)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    // erwartet is menge plus bewegung, for example E: 2 + 4 = 6 and G: 4 - 1 = 3. Rows with and
    // without work alternate, so values slipping from one row to its neighbour would show.
    const struct {
        const char *nr;
        double menge;
        double bewegung; // 0: no work
        double erwartet;
    } zeilen[] = {
        {"D", 1, 0, 1}, {"E", 2, 4, 6}, {"F", 3, 0, 3}, {"G", 4, -1, 3}, {"H", 5, 0, 5},
    };
    for (const auto &z : zeilen) {
        VZ_ASSERT_OK(c.append({{QStringLiteral("nr"), QString::fromLatin1(z.nr)},
                               {QStringLiteral("txt"), QStringLiteral("neu ") + QLatin1String(z.nr)},
                               {QStringLiteral("menge"), z.menge}}));
        if (z.bewegung != 0)
            VZ_ASSERT_OK(bewegen(c, z.bewegung));
    }
    VZ_ASSERT_OK(c.save());
    for (const auto &z : zeilen) {
        const QString nr = QString::fromLatin1(z.nr);
        EXPECT_DOUBLE_EQ(gespeichert(nr), z.erwartet) << z.nr;
        // F and G both end at 3, so menge alone could not reveal a mix-up between them; txt
        // carries each row's own key.
        auto r = s.query(Query(QStringLiteral("SELECT \"txt\" FROM {lager} WHERE \"nr\" = ?"), {nr}));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->rows.size(), 1) << z.nr;
        EXPECT_EQ(r->rows.front().front().toString().trimmed(), QStringLiteral("neu ") + nr);
    }
}

TEST_P(PendingWorkTest, VonWirkungenEinesSchluesselsLaeuftDieLetzte)
{
    Session &s = session();
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::buffered(Buffering::Table, QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("A")));
    int a = 0, b = 0;
    VZ_ASSERT_OK(bewegen(c, 1, &a, WorkStage::AfterRows, QStringLiteral("mail A")));
    VZ_ASSERT_OK(bewegen(c, 1, &b, WorkStage::AfterRows, QStringLiteral("mail A")));
    VZ_ASSERT_OK(c.save());
    // The later effect with the same key replaces the earlier one. The key governs effects only:
    // both movements still run, 10 + 1 + 1 = 12.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("A")), 12);
}

TEST_P(PendingWorkTest, OhnePufferungLaeuftDieArbeitSofort)
{
    Session &s = session();
    // These options ask for no buffering, so addPendingWork itself runs the work and no save
    // follows.
    Cursor &c = use(s, QStringLiteral("lager"), CursorOptions::ordered(QStringLiteral("lager_1")));
    ASSERT_TRUE(*c.seek(QStringLiteral("B")));
    int wirkungen = 0;
    PendingWork w;
    w.run = [](Session &ss) -> Status {
        auto v = addToField(ss, QStringLiteral("lager"), QStringLiteral("menge"), 3,
                            Condition::eq(QStringLiteral("nr"), QStringLiteral("B")));
        return v ? Status() : Status(v.error());
    };
    w.afterCommit = [&wirkungen] { ++wirkungen; };
    VZ_ASSERT_OK(c.addPendingWork(std::move(w)));
    // 5 + 3 = 8 seen from another session means the work is already committed. The cursor's own
    // row is brought up to date too.
    EXPECT_DOUBLE_EQ(gespeichert(QStringLiteral("B")), 8);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("menge")).toDouble(), 8);
    EXPECT_EQ(wirkungen, 1);
}

TEST_P(PendingWorkTest, WirkungenEinerEbeneWartenAufDieAeussersteUndVerfallenBeimRollback)
{
    Session &s = session();
    Connection &conn = s.connection();
    int n = 0;
    // The increments 1, 10 and 100 differ so that the total tells which effects ran.
    conn.atCommit([&n] { ++n; });
    EXPECT_EQ(n, 1) << "without a level at once";
    {
        Transaction aussen(s);
        {
            Transaction innen(s);
            conn.atCommit([&n] { n += 10; });
            // Committing the inner level hands its effect on to the outer one; n must still be 1
            // afterwards.
            VZ_ASSERT_OK(innen.commit());
        }
        {
            Transaction innen(s);
            conn.atCommit([&n] { n += 100; });
            // Rolling back the inner level discards its effect for good, even though the outer
            // level commits later.
            VZ_ASSERT_OK(innen.rollback());
        }
        EXPECT_EQ(n, 1);
        VZ_ASSERT_OK(aussen.commit());
    }
    // 1 + 10 = 11; a surviving effect of the rolled back level would give 111.
    EXPECT_EQ(n, 11);
}

// Each test runs once per engine, and engineName supplies the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, PendingWorkTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
