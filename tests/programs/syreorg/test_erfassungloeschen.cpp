// Clearing the capture data up to a day on both engines: the limit compared
// per column kind, the scanner file copied and emptied, the questions that
// stop everything, and tables or files that keep their rows named at the end.

#include "tests/programs/bhtest.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/xbase.h"
#include "programs/syreorg/erfassungloeschen.h"
#include "tests/support/tempdir.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

const QString kFertig = u"Tabellen wurden gelöscht und komprimiert!"_s;

class Erfassungloeschen : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        // The progress counts below rest on these eight tables, with one step for each.
        return {u"mob_korr"_s, u"mob_tour"_s, u"mob_zeit"_s, u"mob_arti"_s,
                u"mob_fuma"_s, u"mob_pers"_s, u"mob_disp"_s, u"mob_scan"_s};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"mobilimportpfad"_s, import.path());
        env.set(u"mobilimportstapel"_s, u"scan.dbf"_s);
        // Keeps the run against the held table short: a lock that is not free is given up after
        // 200 ms.
        form().settings().lockWaitMs = 200;
        // on the limit day 15.03.2024: dates of the day go, stamps of the day stay
        speichern(u"mob_zeit"_s, {{{u"datum"_s, QDate(2024, 3, 15)}, {u"unit_nr"_s, u"a"_s}},
                                  {{u"datum"_s, QDate(2024, 3, 16)}, {u"unit_nr"_s, u"b"_s}},
                                  {{u"unit_nr"_s, u"leer"_s}}});
        // For stamps the limit is the start of the limit day, itself included: with 15.03.2024 the
        // row of 00:00 goes, as does 14.03. 23:59, and 10:00 stays. Row c is there to hold that
        // boundary.
        speichern(u"mob_disp"_s, {{{u"disp_ts"_s, QDateTime(QDate(2024, 3, 15), QTime(10, 0))}, {u"unit_nr"_s, u"a"_s}},
                                  {{u"disp_ts"_s, QDateTime(QDate(2024, 3, 14), QTime(23, 59))}, {u"unit_nr"_s, u"b"_s}},
                                  {{u"disp_ts"_s, QDateTime(QDate(2024, 3, 15), QTime(0, 0))}, {u"unit_nr"_s, u"c"_s}}});
        speichern(u"mob_tour"_s, {{{u"datum"_s, QDate(2024, 3, 1)}}});
        // Batch 1 lies before the limit with status B and goes without a question. Batch 2, of
        // 01.04.2024 with status K, is out of reach until a test moves the limit past it.
        speichern(u"mob_scan"_s, {{{u"stapel"_s, 1}, {u"import_ts"_s, QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
                                   {u"status"_s, u"B"_s}},
                                  {{u"stapel"_s, 2}, {u"import_ts"_s, QDateTime(QDate(2024, 4, 1), QTime(8, 0))},
                                   {u"status"_s, u"K"_s}}});
    }
    QString scanDatei() const { return import.path() + u"/scan.dbf"_s; }
    void scanAnlegen(const QStringList &stapel)
    {
        auto t = XbaseTable::create(scanDatei(), {{u"stapel"_s, FieldType::Character, 10, 0, false},
                                                  {u"auft_nr"_s, FieldType::Character, 10, 0, false}});
        ASSERT_TRUE(t.ok()) << vz::test::text(t.error());
        for (const QString &s : stapel)
            ASSERT_TRUE((*t)->append({{u"stapel"_s, s}, {u"auft_nr"_s, u"A1"_s}}).ok());
    }
    // Gives -1 for a file that cannot be opened, so that it is not mistaken for an emptied file
    // with 0 rows.
    qint64 scanZeilen() const
    {
        auto t = XbaseTable::open(scanDatei());
        return t ? (*t)->recordCount() : -1;
    }
    QStringList units(const QString &tabelle)
    {
        QStringList out;
        for (const QVariant &v : gespeichert(tabelle, u"unit_nr"_s))
            out << v.toString().trimmed();
        return out;
    }
    Erfassungsloeschung auftrag() const
    {
        Erfassungsloeschung a;
        a.scanDatei = scanDateiText();
        a.grenze = QDate(2024, 3, 15);
        return a;
    }
    vz::test::TempDir import;
};

TEST_P(Erfassungloeschen, RowsUpToTheLimitGoPerColumnKindAndTheScannerFileIsCopiedAndEmptied)
{
    scanAnlegen({u"12"_s, u"13"_s});
    const ErfassungsloeschungErgebnis e = DeleteScan(form(), auftrag());
    ASSERT_FALSE(e.abgebrochen);
    EXPECT_EQ(units(u"mob_zeit"_s), QStringList{u"b"_s}) << "the limit day and the empty date go";
    EXPECT_EQ(units(u"mob_disp"_s), QStringList{u"a"_s}) << "a stamp later on the limit day stays";
    EXPECT_TRUE(gespeichert(u"mob_tour"_s, u"datum"_s).isEmpty());
    EXPECT_EQ(gespeichert(u"mob_scan"_s, u"stapel"_s), QList<QVariant>{2});
    // the copy beside the file, named with today, and the file empty
    EXPECT_EQ(e.kopie, scanDatei() + u"_16.03.2026"_s);
    // Two rows in the copy and none in the file: the copy has to be made before the emptying, or
    // it would be empty as well.
    auto kopie = XbaseTable::open(e.kopie);
    ASSERT_TRUE(kopie.ok());
    EXPECT_EQ((*kopie)->recordCount(), 2);
    EXPECT_EQ(scanZeilen(), 0);
    EXPECT_EQ(boxes(), QStringList{kFertig}) << "no question: every scanner row has its batch";
    EXPECT_EQ(e.fortschritt.first(), u"Scanner Datei wird kopiert"_s);
    EXPECT_EQ(e.fortschritt.last(), u"MOB_SCAN Datei wird gelöscht"_s);
    // Two steps for the scanner file and one for each table, mob_scan last. The run without a
    // scanner file below counts 8.
    EXPECT_EQ(e.fortschritt.size(), 2 + 8);

    // a second run of the day keeps the first copy
    QFile::remove(scanDatei());
    scanAnlegen({u"14"_s});
    const ErfassungsloeschungErgebnis zweite = DeleteScan(form(), auftrag());
    // The day's name is taken, so _1 is added. The first copy still has two rows; overwritten, it
    // would have the one row of the new file.
    EXPECT_EQ(zweite.kopie, scanDatei() + u"_16.03.2026_1"_s);
    auto erste = XbaseTable::open(e.kopie);
    ASSERT_TRUE(erste.ok());
    EXPECT_EQ((*erste)->recordCount(), 2);
}

TEST_P(Erfassungloeschen, ANoToEitherQuestionTouchesNothing)
{
    struct Fall {
        const char *was;
        QStringList scan;
        QDate grenze;
        QString frage;
    };
    // The first case leaves one scanner row without a batch under the usual limit. The second
    // gives its row a batch but moves the limit to 02.04.2024, past batch 2 with status K.
    const Fall faelle[] = {
        {"scanner rows without batch", {u"12"_s, u""_s}, QDate(2024, 3, 15), u"Es sind noch Datensätze (SCAN)"_s},
        {"batches not booked", {u"12"_s}, QDate(2024, 4, 2), u"Es sind noch Stapel (MOB_SCAN) bis zum 02.04.2024"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(scanDatei());
        scanAnlegen(f.scan);
        // Drops the boxes of the round before, so that the count of one below belongs to this
        // round.
        interaction().clear();
        interaction().answer(Answer::No);
        Erfassungsloeschung a = auftrag();
        a.grenze = f.grenze;
        const ErfassungsloeschungErgebnis e = DeleteScan(form(), a);
        EXPECT_TRUE(e.abgebrochen);
        // A single box: after the No, neither the other question nor a closing message follows.
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().front().startsWith(f.frage)) << boxes().front().toStdString();
        // File, copy and tables are checked together, because the questions have to come before
        // the first change to either.
        EXPECT_EQ(scanZeilen(), f.scan.size());
        EXPECT_FALSE(QFileInfo::exists(scanDatei() + u"_16.03.2026"_s));
        EXPECT_EQ(units(u"mob_zeit"_s).size(), 3);
        EXPECT_EQ(gespeichert(u"mob_scan"_s, u"stapel"_s).size(), 2);
    }
}

TEST_P(Erfassungloeschen, WhatCannotBeHadKeepsItsRowsAndIsNamedInTheClosingMessage)
{
    scanAnlegen({u"12"_s});
    // the scanner's program has its file open for itself; another workstation holds mob_tour
    XbaseOptions o;
    o.readOnly = false;
    o.exclusive = true;
    auto fremd = XbaseTable::open(scanDatei(), o);
    ASSERT_TRUE(fremd.ok());
    QSqlDatabase c = otherConnection(u"halter"_s);
    QSqlQuery q(c);
    // SQLite has no lock for a single table: BEGIN IMMEDIATE takes the write lock of the whole
    // database. PostgreSQL locks mob_tour alone; EXCLUSIVE mode still lets others read it but
    // blocks their deletes.
    if (engine() == Engine::Sqlite) {
        ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s));
    } else {
        ASSERT_TRUE(q.exec(u"BEGIN"_s));
        ASSERT_TRUE(q.exec(u"LOCK TABLE \"mob_tour\" IN EXCLUSIVE MODE"_s));
    }
    const ErfassungsloeschungErgebnis e = DeleteScan(form(), auftrag());
    q.exec(u"ROLLBACK"_s);
    // The query and the database handle must be gone before removeDatabase, or Qt warns that the
    // connection is still in use.
    q.finish();
    c.close();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"halter"_s);
    // The foreign handle has to close before scanZeilen() opens the file, which would otherwise
    // return -1.
    fremd->reset();

    EXPECT_EQ(scanZeilen(), 1);
    ASSERT_FALSE(e.behalten.isEmpty());
    EXPECT_TRUE(e.behalten.front().startsWith(u"Scanner Datei: "_s));
    EXPECT_EQ(gespeichert(u"mob_tour"_s, u"datum"_s).size(), 1);
    // On PostgreSQL the file and mob_tour are kept, 2 entries; on SQLite the file and eight
    // tables, 9. A table that fails does not stop the ones after it.
    if (engine() == Engine::Postgres) {
        EXPECT_EQ(e.behalten.size(), 2);
        EXPECT_EQ(units(u"mob_zeit"_s), QStringList{u"b"_s}) << "the other tables are cleared";
    } else {
        EXPECT_EQ(e.behalten.size(), 1 + 8) << "SQLite holds the whole database for the other writer";
    }
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_FALSE(boxes().front() == kFertig);
    EXPECT_TRUE(boxes().front().contains(u"mob_tour: "_s)) << boxes().front().toStdString();
}

TEST_P(Erfassungloeschen, WithoutAScannerFileTheTablesAreClearedAllTheSame)
{
    const ErfassungsloeschungErgebnis e = DeleteScan(form(), auftrag());
    EXPECT_FALSE(e.abgebrochen);
    EXPECT_TRUE(e.kopie.isEmpty());
    // Eight steps, with those for the file left out, and the closing message is the plain one: an
    // absent scanner file is not listed as kept.
    EXPECT_EQ(e.fortschritt.size(), 8);
    EXPECT_EQ(units(u"mob_disp"_s), QStringList{u"a"_s});
    EXPECT_EQ(boxes(), QStringList{kFertig});
}

INSTANTIATE_TEST_SUITE_P(Engines, Erfassungloeschen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
