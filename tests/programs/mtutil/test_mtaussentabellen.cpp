// The tables of the outside time-clock system in the folder of `zedatpfad`:
// found without regard to case, the day's attendance, rows written in place,
// the transfer table and its index.

#include "programs/mtutil/mtaussentabellen.h"

#include "platform/db/xbase.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vz::db;

namespace {

// Short builders for field definitions. Date and logical fields pass width 0, because the xBase
// format itself fixes their size.
FieldDef c(const char *name, int width) { return {QString::fromLatin1(name), FieldType::Character, width, 0, false}; }
FieldDef n(const char *name, int width, int decimals = 0)
{
    return {QString::fromLatin1(name), FieldType::Numeric, width, decimals, false};
}
FieldDef d(const char *name) { return {QString::fromLatin1(name), FieldType::Date, 0, 0, false}; }
FieldDef l(const char *name) { return {QString::fromLatin1(name), FieldType::Logical, 0, 0, false}; }

// An empty file and one that cannot be opened both give an empty array, so a comparison that
// relies on the content should also check the size or read the table.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own folder with PERS.DBF and Bpkt.dbf, and `env` points the code under test
// there. The tables hold a few decoys (a deleted row, another account, another day, a similar
// person number), each with its own minutes, so a wrong match shows in the number.
class MtAussentabellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("zedatpfad"), dir.path() + QLatin1Char('/'));
        // the outside system's files, in its own case
        auto pers = XbaseTable::create(dir.file(QStringLiteral("PERS.DBF")),
                                       {n("nr", 7), c("laart", 30), c("name", 20), l("abwper"), n("taantg", 5, 1),
                                        n("tavptg", 5, 1), n("regntg", 5, 1), c("geheim", 8)},
                                       XbaseFamily::FoxPro);
        ASSERT_TRUE(pers.ok()) << pers.error().text.toStdString();
        // The order of the rows matters: 4711 comes second, and the tests below read and expect
        // record 2. The numbers 12, 4711, 99 are out of sequence on purpose for the index check.
        // `P001` is padded to ten characters before "Lohnart 3", and `P0011` begins with the same
        // four characters.
        for (const RowValues &r : QList<RowValues>{
                 {{QStringLiteral("nr"), 12}, {QStringLiteral("laart"), QStringLiteral("P002")}, {QStringLiteral("name"), QStringLiteral("Huber")}},
                 {{QStringLiteral("nr"), 4711},
                  {QStringLiteral("laart"), QStringLiteral("P001      Lohnart 3")},
                  {QStringLiteral("name"), QStringLiteral("Müller")},
                  {QStringLiteral("taantg"), 30},
                  {QStringLiteral("geheim"), QStringLiteral("xyz")}},
                 {{QStringLiteral("nr"), 99}, {QStringLiteral("laart"), QStringLiteral("P0011")}}})
            ASSERT_TRUE((*pers)->append(r).ok());
        auto bpkt = XbaseTable::create(dir.file(QStringLiteral("Bpkt.dbf")),
                                       {n("nr", 7), d("tagdat"), n("zk", 3), n("zkwert", 5)}, XbaseFamily::DBase3);
        ASSERT_TRUE(bpkt.ok());
        const auto wert = [&](int nr, const QDate &tag, int zk, int minuten) {
            return RowValues{{QStringLiteral("nr"), nr}, {QStringLiteral("tagdat"), tag}, {QStringLiteral("zk"), zk}, {QStringLiteral("zkwert"), minuten}};
        };
        ASSERT_TRUE((*bpkt)->append(wert(4711, QDate(2026, 3, 16), 100, 999), true).ok()); // deleted
        for (const RowValues &r : {wert(4711, QDate(2026, 3, 16), 7, 30), wert(4711, QDate(2026, 3, 16), 100, 480),
                                   wert(4711, QDate(2026, 3, 17), 100, 450), wert(12, QDate(2026, 3, 16), 100, 300),
                                   wert(99, QDate(2026, 3, 16), 100, 1)})
            ASSERT_TRUE((*bpkt)->append(r).ok());
    }
    // `env` is a member of the fixture and is destroyed after this call, so the global pointer to
    // it has to be taken back here.
    void TearDown() override { setProjektUmgebung(nullptr); }

    vz::test::TempDir dir;
    projektumgebung env;
};

} // namespace

// The way of a lookup: P001 is matched against `laart` in PERS, which gives number 4711; the row
// of Bpkt with that number, the day and account 100 then gives 480 minutes.
TEST_F(MtAussentabellen, AnwesenheitAusKonto100DerPersonDesTages)
{
    mtAussenZeiterfassung ze;
    struct Fall {
        const char *person;
        QDate tag;
        int minuten;
    };
    // An unknown person, an empty one and a day without a row all count as 0 minutes with a
    // successful result; errors are kept for tables that cannot be read.
    const Fall faelle[] = {
        {"P001", QDate(2026, 3, 16), 480},     // not the deleted row, not account 7
        {"P001      ", QDate(2026, 3, 17), 450}, // the person number padded as the system holds it
        {"P001", QDate(2026, 3, 18), 0},      // no row that day
        {"P002", QDate(2026, 3, 16), 300},
        {"P0011", QDate(2026, 3, 16), 1},     // the first ten characters of laart decide
        {"P999", QDate(2026, 3, 16), 0},      // not in the outside system
        {"", QDate(2026, 3, 16), 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.person);
        auto a = ze.anwesenheit(QString::fromLatin1(f.person), f.tag);
        ASSERT_TRUE(a.ok()) << a.error().text.toStdString();
        EXPECT_EQ(*a, f.minuten);
    }
    auto nr = ze.personNr(QStringLiteral("P001"));
    ASSERT_TRUE(nr.ok());
    // The result can succeed and still hold no number; -1 makes that case differ from 4711.
    EXPECT_EQ(nr->value_or(-1), 4711);
    // the named order of the persons
    auto zepers = ze.ordnung(QStringLiteral("zepers"), QStringLiteral("PERS_1"));
    ASSERT_TRUE(zepers.ok()) << zepers.error().text.toStdString();
    // Sorted by number the persons are 12, 99, 4711. The first one not below 100 is 4711, which
    // stands in record 2 of the file.
    EXPECT_EQ((*zepers)->recno((*zepers)->lowerBound(100)), 2);
}

TEST_F(MtAussentabellen, FehlenderOrdnerUndFehlendeDateiWerdenMitNamenGemeldet)
{
    // PERS.DBF stays in place, so the person is still found and the error has to come from the
    // second table.
    QFile::remove(dir.file(QStringLiteral("Bpkt.dbf")));
    mtAussenZeiterfassung ze;
    auto a = ze.anwesenheit(QStringLiteral("P001"), QDate(2026, 3, 16));
    ASSERT_FALSE(a.ok());
    EXPECT_TRUE(a.error().text.contains(QLatin1String("zebpkt"))) << a.error().text.toStdString();
    EXPECT_TRUE(a.error().text.contains(QLatin1String("bpkt.dbf"))) << a.error().text.toStdString();

    env.set(QStringLiteral("zedatpfad"), QString());
    EXPECT_TRUE(mtZeDatPfad().isEmpty());
    auto t = mtAussentabelleOeffnen(QStringLiteral("zepers"));
    ASSERT_FALSE(t.ok());
    EXPECT_TRUE(t.error().text.contains(QLatin1String("ZEDATPFAD"))) << t.error().text.toStdString();
    // A folder is passed explicitly here, so the failure comes from the unknown alias and not from
    // the empty path set above.
    EXPECT_FALSE(mtAussentabelleOeffnen(QStringLiteral("zeunbekannt"), false, dir.path()).ok());
}

TEST_F(MtAussentabellen, EineGeschriebeneZeileBehaeltDieUebrigenBytes)
{
    const QString datei = mtAussentabelleDatei(QStringLiteral("zepers"), mtZeDatPfad());
    ASSERT_TRUE(datei.endsWith(QLatin1String("/PERS.DBF"))) << datei.toStdString();
    // The bytes before the write are the yardstick for everything the write must leave alone.
    const QByteArray vorher = bytesOf(datei);
    {
        auto t = mtAussentabelleOeffnen(QStringLiteral("zepers"), true);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        auto o = mtAussentabelleOrdnung(**t, QStringLiteral("zepers"), QStringLiteral("pers_1"));
        ASSERT_TRUE(o.ok());
        // `find` returns a position within the order, negative if the key is missing; `recno`
        // turns it into the record number that `write` needs.
        const qsizetype p = o->find(4711);
        ASSERT_GE(p, 0);
        ASSERT_TRUE((*t)->write(o->recno(p), {{QStringLiteral("tavptg"), 12.5}, {QStringLiteral("regntg"), -2}}).ok());
    }
    const QByteArray nachher = bytesOf(datei);
    // This must hold before the loop, which uses the old length to index both arrays.
    ASSERT_EQ(nachher.size(), vorher.size());
    qsizetype anders = 0;
    for (qsizetype i = 0; i < vorher.size(); ++i)
        anders += vorher[i] != nachher[i];
    // Both fields are five bytes wide, which makes ten at most; bytes that happen to stay the same
    // are not counted.
    EXPECT_LE(anders, 10) << "only the ten bytes of the two fields";
    auto t = mtAussentabelleOeffnen(QStringLiteral("zepers"));
    ASSERT_TRUE(t.ok());
    auto r = (*t)->read(2);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r->values[(*t)->fieldIndex(QStringLiteral("tavptg"))].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(r->values[(*t)->fieldIndex(QStringLiteral("regntg"))].toDouble(), -2);
    EXPECT_EQ(r->values[(*t)->fieldIndex(QStringLiteral("geheim"))].toString().trimmed(), QStringLiteral("xyz"));
    EXPECT_EQ(r->values[(*t)->fieldIndex(QStringLiteral("name"))].toString().trimmed(), QStringLiteral("Müller"));
}

TEST_F(MtAussentabellen, DieUebergabetabelleBekommtSaetzeNurOhneEigeneIndexdatei)
{
    auto neu = XbaseTable::create(dir.file(QStringLiteral("ZETRANS.DBF")),
                                  {c("satzart", 3), c("pers_nr", 10), c("zekey", 10), c("zkto_nr", 10), c("lohnart", 10),
                                   c("zson_nr", 10), d("vondatum"), c("vonht", 1), d("bisdatum"), c("bisht", 1),
                                   n("dauer", 6), n("anztage", 5, 1), d("exdat"), n("exstap", 6)},
                                  XbaseFamily::FoxPro);
    ASSERT_TRUE(neu.ok());
    // Lets go of the table just created, so that the openings by alias below start from the
    // finished file.
    neu->reset();
    const RowValues satz = {{QStringLiteral("satzart"), QStringLiteral("120")}, {QStringLiteral("pers_nr"), QStringLiteral("P001")},
                            {QStringLiteral("zkto_nr"), QStringLiteral("0210")}, {QStringLiteral("vondatum"), QDate(2026, 3, 16)},
                            {QStringLiteral("vonht"), QStringLiteral("M")}, {QStringLiteral("bisdatum"), QDate(2026, 3, 16)},
                            {QStringLiteral("bisht"), QStringLiteral("A")}, {QStringLiteral("dauer"), 90}};
    {
        auto t = mtAussentabelleOeffnen(QStringLiteral("zezetrans"), true);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        auto nr = (*t)->append(satz);
        ASSERT_TRUE(nr.ok()) << nr.error().text.toStdString();
        EXPECT_EQ(*nr, 1);
    }
    // The index file is empty and its name differs in case from the table's. Its mere presence
    // beside the table must be enough to refuse the append.
    QFile index(dir.file(QStringLiteral("zetrans.cdx")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    // Taken after the first append, so equal bytes later mean that neither a row nor the record
    // count in the header has changed.
    const QByteArray vorher = bytesOf(dir.file(QStringLiteral("ZETRANS.DBF")));
    auto t = mtAussentabelleOeffnen(QStringLiteral("zezetrans"), true);
    // Opening for writing still succeeds; only the append is refused, and reading goes on working.
    ASSERT_TRUE(t.ok());
    auto nr = (*t)->append(satz);
    ASSERT_FALSE(nr.ok());
    EXPECT_TRUE(nr.error().text.contains(QLatin1String("ZETRANS.DBF"))) << nr.error().text.toStdString();
    EXPECT_TRUE(nr.error().text.contains(QLatin1String("zetrans.cdx"))) << nr.error().text.toStdString();
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("ZETRANS.DBF"))), vorher);
    auto r = (*t)->read(1);
    ASSERT_TRUE(r.ok());
    // Positions 0, 6 and 10 are `satzart`, `vondatum` and `dauer` in the field list above.
    EXPECT_EQ(r->values[0].toString(), QStringLiteral("120"));
    EXPECT_EQ(r->values[6].toDate(), QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(r->values[10].toDouble(), 90);
}
