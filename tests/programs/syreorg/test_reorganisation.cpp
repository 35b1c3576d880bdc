// The database reorganisation on both engines: the question, the skip rule,
// the log book, a table another workstation holds, rows kept, the tags
// rebuilt; and the reorganisation at the first start of a day.

#include "tests/programs/bhtest.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/syreorg/reorganisation.h"

#include <QSqlQuery>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

class Reorganisation : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {u"info"_s, u"jaab"_s, u"mob_tour"_s, u"mob_zeit"_s, u"stat"_s}; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        speichern(u"stat"_s, {{{u"stat_nr"_s, u"A"_s}, {u"bez"_s, u"eins"_s}}, {{u"stat_nr"_s, u"B"_s}}});
        speichern(u"mob_tour"_s, {{{u"datum"_s, QDate(2026, 3, 1)}}});
        // PostgreSQL's rebuild beside other work waits for the transactions other sessions of the database
        // have open (other tests of the same server among them): a wait long enough for theirs to end
        form().settings().lockWaitMs = 5000;
    }
    qint64 zeilen(const QString &tabelle)
    {
        auto r = form().query(Query(u"SELECT COUNT(*) FROM {%1}"_s.arg(tabelle)));
        EXPECT_TRUE(r.ok());
        return r ? r->rows.front().front().toLongLong() : -1;
    }
};

TEST(ReorganisationRegel, SkipsTheInstallationRecordAndTheThreeOtherGroups)
{
    for (const char *t : {"info", "INFO2", " Info", "jaab", "JAABX", "afan_x", "kgst", "KgstRest"})
        EXPECT_TRUE(reorganisationUebergeht(QString::fromLatin1(t))) << t;
    for (const char *t : {"auft", "mob_info", "stat", "xinfo"})
        EXPECT_FALSE(reorganisationUebergeht(QString::fromLatin1(t))) << t;
}

TEST_P(Reorganisation, ANoTouchesNothingAndWritesNoLogLine)
{
    interaction().answer(Answer::No);
    const Reorganisationsergebnis e = syreorg(form(), false);
    EXPECT_FALSE(e.gelaufen);
    EXPECT_TRUE(e.reorganisiert.isEmpty());
    EXPECT_TRUE(logbuch().isEmpty());
    EXPECT_EQ(boxes(), QStringList{u"Wollen Sie die Datenbank reorganisieren?"_s});
}

TEST_P(Reorganisation, EveryTableButTheSkippedOnesIsRebuiltAndKeepsItsRows)
{
    interaction().answer(Answer::Yes);
    const Reorganisationsergebnis e = syreorg(form(), false);
    ASSERT_TRUE(e.gelaufen);
    EXPECT_EQ(e.reorganisiert, (QStringList{u"mob_zeit"_s, u"stat"_s})) << "a free table is no table of the database's own";
    EXPECT_TRUE(e.nichtExklusiv.isEmpty());
    EXPECT_TRUE(e.fehlgeschlagen.isEmpty());
    EXPECT_EQ(e.verdichtet, engine() == Engine::Sqlite);
    EXPECT_EQ(zeilen(u"stat"_s), 2);
    EXPECT_EQ(zeilen(u"mob_tour"_s), 1);
    EXPECT_EQ(zeilen(u"mob_zeit"_s), 0);
    EXPECT_EQ(logbuch(), QStringList{u"Reorganisation durchgeführt"_s});
    EXPECT_EQ(boxes(), (QStringList{u"Wollen Sie die Datenbank reorganisieren?"_s, u"Reorganisation beendet!"_s}));
    EXPECT_EQ(interaction().statusText(), QString());
}

TEST_P(Reorganisation, UnattendedItAsksNothingAndSaysNothingAtTheEnd)
{
    const Reorganisationsergebnis e = syreorg(form(), true);
    EXPECT_TRUE(e.gelaufen);
    EXPECT_EQ(e.reorganisiert.size(), 2);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(logbuch(), QStringList{u"Reorganisation durchgeführt"_s});
}

TEST_P(Reorganisation, ATableHeldElsewhereIsLeftWithItsMessageAndNamedInTheLogBook)
{
    // another workstation holds mob_zeit for its sole use
    form().settings().lockWaitMs = 300;
    QSqlDatabase c = otherConnection(u"halter"_s);
    QSqlQuery q(c);
    if (engine() == Engine::Sqlite) {
        ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
    } else {
        ASSERT_TRUE(q.exec(u"BEGIN"_s));
        ASSERT_TRUE(q.exec(u"LOCK TABLE \"mob_zeit\" IN EXCLUSIVE MODE"_s));
    }
    const Reorganisationsergebnis e = syreorg(form(), true);
    q.exec(u"ROLLBACK"_s);
    q.finish();
    c.close();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"halter"_s);

    // SQLite holds the whole database for a writer: every table waits in vain
    const QStringList gehalten =
        engine() == Engine::Sqlite ? QStringList{u"mob_zeit"_s, u"stat"_s} : QStringList{u"mob_zeit"_s};
    // (PostgreSQL: with the short wait a table may also wait in vain for another session's open transaction)
    if (engine() == Engine::Sqlite)
        EXPECT_EQ(e.nichtExklusiv, gehalten);
    else
        EXPECT_TRUE(e.nichtExklusiv.contains(u"mob_zeit"_s)) << e.nichtExklusiv.join(u", "_s).toStdString();
    EXPECT_EQ(boxes(), QStringList(e.nichtExklusiv.size(), u"Sie müssen die Datei exklusiv öffnen!!!"_s));
    EXPECT_EQ(zeilen(u"stat"_s), 2);
    const QStringList log = logbuch();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.front(), u"Reorganisation durchgeführt"_s);
    EXPECT_TRUE(log.last().contains(u"nicht exklusiv zu öffnen: "_s + e.nichtExklusiv.join(u", "_s))) << log.last().toStdString();
    if (engine() == Engine::Sqlite) {
        EXPECT_FALSE(e.verdichtet);
        EXPECT_TRUE(log.join(u'\n').contains(u"nicht verdichtet"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Reorganisation, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
