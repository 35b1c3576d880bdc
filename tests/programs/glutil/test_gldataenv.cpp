// The set-up of data environments: the search path as the only link to the
// data folder, cut designed paths, read-only forms, the data settings applied
// to a form's set of tables (empty and 0 not applied), the fixed date rules,
// comparisons inside and outside queries, glDelDatabase and the lock-wait
// bound - on both engines.

#include "tests/programs/gldatentest.h"

#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "tests/support/tempdir.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

using namespace vz::db;
using vz::test::GlDatenTest;

namespace {

// The two tables stand for the two ways in which a designed cursor names its table: kunde through
// a database, auft as a file with a path. A second data folder is created from the same text
// further down, so a change here affects both.
const char *const kTabellen = R"(
table kunde
kind shared
field kd_nr   C 6
field name    C 20
tag kunde_1   kd_nr unique
tag kunde_2   name
end
table auft
kind free
field auft_nr C 20
field bez     C 30
tag auft_1    auft_nr unique
end
)";

// The number is read as Latin-1 and the name as UTF-8, so only names may contain umlauts.
RowValues kunde(const char *nr, const char *name)
{
    return {{QStringLiteral("kd_nr"), QString::fromLatin1(nr)}, {QStringLiteral("name"), QString::fromUtf8(name)}};
}

class GlDataEnv : public GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    // Meier is the beginning of Meierhofer. The comparison tests rely on this pair and on there
    // being no third name.
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("kunde"), {kunde("K1", "Meier"), kunde("K2", "Meierhofer")}},
                {QStringLiteral("auft"),
                 {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("bez"), QStringLiteral("Dach")}}}}};
    }

    // A form designed against the folder it was built in.
    static void designed(DataEnvironment &de)
    {
        // The paths lead to folders that do not exist in the test. The tables can only be opened
        // once glSetDataEnv has cut the paths and left the search path to find the files.
        CursorObject c1;
        c1.name = QStringLiteral("Cursor1");
        c1.database = QStringLiteral("..\\..\\vazido\\dat\\vazido.dbc");
        c1.cursorSource = QStringLiteral("kunde");
        c1.order = QStringLiteral("kunde_1");
        CursorObject c2;
        c2.name = QStringLiteral("Cursor2");
        c2.cursorSource = QStringLiteral("..\\dat\\auft.dbf");
        c2.order = QStringLiteral("auft_1");
        de.cursors() = {c1, c2};
    }

    // The field has a fixed width of 20, so the value is trimmed before it is compared.
    QString name(Cursor &c) { return c.value(QStringLiteral("name")).toString().trimmed(); }
};

TEST_P(GlDataEnv, ADesignedFormOpensTheDatabaseOfTheFirstFolderOfTheSearchPath)
{
    // Starts with an empty search path, so that the folders found later can only come from the
    // setpath setting.
    setDataSearchPath({});
    const QString anlagen = folder().dir().file(QStringLiteral("AU00"));
    // The setting is given in Windows form, with backslashes, a trailing one after the first
    // folder and a semicolon between the two. The search path must come out as two plain folder
    // names.
    env.set(QStringLiteral("setpath"), QDir::toNativeSeparators(folder().folder()).replace(u'/', u'\\')
                                           + QStringLiteral("\\;") + anlagen);
    DataEnvironment de;
    designed(de);

    EXPECT_TRUE(glSetDataEnv(&de, 2));

    EXPECT_EQ(dataSearchPath(), (QStringList{folder().folder(), anlagen}));
    // Only the folder part is cut: the database keeps its extension, as does the file name of the
    // free table, which still gets the alias auft.
    EXPECT_EQ(de.cursors()[0].database, QStringLiteral("vazido.dbc"));
    EXPECT_EQ(de.cursors()[0].cursorSource, QStringLiteral("kunde"));
    EXPECT_EQ(de.cursors()[1].database, QString());
    EXPECT_EQ(de.cursors()[1].cursorSource, QStringLiteral("auft.dbf"));
    ASSERT_TRUE(de.tablesOpen());
    ASSERT_TRUE(de.session());
    EXPECT_EQ(QDir(de.session()->dataFolder()), QDir(folder().folder()));
    Cursor *auft = de.session()->cursor(QStringLiteral("auft"));
    ASSERT_NE(auft, nullptr);
    EXPECT_EQ(auft->value(QStringLiteral("bez")).toString().trimmed(), QStringLiteral("Dach"));
    EXPECT_EQ(de.session()->cursor(QStringLiteral("kunde"))->order(), QStringLiteral("kunde_1"));
    EXPECT_TRUE(boxes().isEmpty());

    // glDBCPfad answers the folder of the current session's database
    env.set(QStringLiteral("setpath"), anlagen);
    setCurrentSession(de.session());
    // canonicalPath() ends without a slash, so the one added here is part of the expected answer.
    EXPECT_EQ(glDBCPfad(), QDir(folder().folder()).canonicalPath() + u'/');
}

TEST_P(GlDataEnv, PointingTheSearchPathElsewhereMovesFormsSetUpAfterwards)
{
    vz::test::EngineFolder other(GetParam(), QStringLiteral("vorjahr"));
    {
        // The block ends the life of this database object before a form opens the same folder. The
        // single row has the key K1 as well, so only the name tells the two folders apart.
        auto db2 = Database::open(other.config(), OpenMode::Create);
        VZ_ASSERT_OK(db2);
        VZ_ASSERT_OK(createDatabase(**db2, vz::test::parsedDictionary(kTabellen),
                                    {{QStringLiteral("kunde"), {kunde("K1", "Vorjahr")}}}));
    }
    DataEnvironment dieses;
    designed(dieses);
    // This form is set up before the setting changes, so it has its tables open in the first
    // folder.
    ASSERT_TRUE(glSetDataEnv(&dieses, 2));

    env.set(QStringLiteral("setpath"), other.folder());
    DataEnvironment vorjahr;
    designed(vorjahr);
    vorjahr.cursors().removeLast();
    ASSERT_TRUE(glSetDataEnv(&vorjahr, 2));

    EXPECT_EQ(name(*vorjahr.session()->cursor(QStringLiteral("kunde"))), QStringLiteral("Vorjahr"));
    EXPECT_EQ(name(*dieses.session()->cursor(QStringLiteral("kunde"))), QStringLiteral("Meier"))
        << "tables already open stay where they are";
    // Without the refresh the row could still come from memory. Reading it again shows that the
    // cursor itself stays with its folder.
    VZ_ASSERT_OK(dieses.session()->cursor(QStringLiteral("kunde"))->refresh());
    EXPECT_EQ(name(*dieses.session()->cursor(QStringLiteral("kunde"))), QStringLiteral("Meier"));
}

TEST_P(GlDataEnv, AnUnmappedDriveInTheSearchPathIsReportedAndTheSearchPathStays)
{
    env.set(QStringLiteral("setpath"), QStringLiteral("X:\\vazido\\dat\\"));
    // An unreachable folder does not make the set-up fail: it returns true, shows one message and
    // keeps the search path it had.
    EXPECT_TRUE(glSetDataEnv());
    EXPECT_EQ(dataSearchPath(), QStringList{folder().folder()});
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(QStringLiteral("laufwerke")));
}

TEST_P(GlDataEnv, TheReadRightMakesEveryCursorReadOnly)
{
    // The right has to reach the cursors both when glSetDataEnv opens the tables itself and when
    // the form opens them later through openTables().
    for (const bool automatisch : {true, false}) {
        SCOPED_TRACE(automatisch ? "tables open with the form" : "tables opened by the form");
        DataEnvironment de;
        designed(de);
        de.setAutoOpenTables(automatisch);
        // The second argument is the user's right. With 1 the cursors become read-only; the other
        // tests pass 2 and can write.
        ASSERT_TRUE(glSetDataEnv(&de, 1));
        EXPECT_EQ(de.tablesOpen(), automatisch);
        if (!automatisch)
            VZ_ASSERT_OK(de.openTables());
        EXPECT_TRUE(de.editableCursorNames().isEmpty()) << "the form's list of tables to save is empty";
        Cursor &k = *de.session()->cursor(QStringLiteral("kunde"));
        EXPECT_TRUE(k.isReadOnly());
        EXPECT_TRUE(de.session()->cursor(QStringLiteral("auft"))->isReadOnly());
        const Status refused = k.replace(QStringLiteral("name"), QStringLiteral("Neu"));
        ASSERT_FALSE(refused.ok());
        // The refusal has to come from the cursor with its own error number, not later from the
        // database when the change is saved.
        EXPECT_EQ(refused.error().number, errc::ReadOnly);

        // Without an alias, glTableUpdate goes by the active form, so the environment is wrapped
        // in one. The form is a local object and only its address is handed over, so it has to be
        // taken back before the round ends.
        glDatenumgebungsForm form(de);
        glSetAktiveForm(&form);
        EXPECT_TRUE(glTableUpdate()) << "read-only cursors write nothing and count as written";
        glSetAktiveForm(nullptr);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlDataEnv, DataSettingsAreAppliedButNotEmptyOrZeroValues)
{
    const vz::test::TempDir hilfe;
    // The extension is in capitals while the check for help files must still accept it. The second
    // file exists as well, so only its extension can be the reason for turning it down.
    const QString chm = hilfe.write(QStringLiteral("vr_start.CHM"), "x");
    const QString txt = hilfe.write(QStringLiteral("vr_start.txt"), "x");
    struct Case {
        const char *setting;
        QString value;
        std::function<bool(const DataSettings &)> holds;
        const char *what;
    };
    // Each case sets one value and tests one member. Values that must not be applied are
    // recognised by the start values set in the loop: 0 decimals leave 7, and a lock wait of 0
    // leaves 4321. A lock wait of 3 is read as seconds and becomes 3000 milliseconds.
    const QList<Case> cases = {
        {"setdecimals", QStringLiteral("0"), [](const DataSettings &s) { return s.decimals == 7; }, "0 is not applied"},
        {"setdecimals", QStringLiteral("2"), [](const DataSettings &s) { return s.decimals == 2; }, "applied"},
        {"setreprocess", QStringLiteral("0"), [](const DataSettings &s) { return s.lockWaitMs == 4321; },
         "0 leaves the engine's bound"},
        {"setreprocess", QStringLiteral("3"), [](const DataSettings &s) { return s.lockWaitMs == 3000; },
         "the lock-wait bound in seconds"},
        {"setmemowidth", QStringLiteral("80"), [](const DataSettings &s) { return s.memoWidth == 80; }, "applied"},
        {"sethours", QStringLiteral("12"), [](const DataSettings &s) { return s.hours == 12; }, "applied"},
        {"setpoint", QStringLiteral("."), [](const DataSettings &s) { return s.point == u'.'; }, "applied"},
        {"setseparator", QStringLiteral(","), [](const DataSettings &s) { return s.separator == u','; }, "applied"},
        {"setdate", QStringLiteral("ansi"),
         [](const DataSettings &s) { return s.dateFormat == QStringLiteral("ansi"); }, "applied"},
        {"setmarkto", QString(), [](const DataSettings &s) { return s.markTo == QStringLiteral("-"); },
         "empty is not applied"},
        {"setexact", QStringLiteral("off"), [](const DataSettings &s) { return !s.exact; }, "applied"},
        {"setansi", QStringLiteral("on"), [](const DataSettings &s) { return s.ansi; }, "applied"},
        {"setnear", QStringLiteral("on"), [](const DataSettings &s) { return s.nearSeek; }, "applied"},
        {"setdeleted", QStringLiteral("off"), [](const DataSettings &s) { return !s.deleted; }, "applied"},
        {"sethelp", hilfe.file(QStringLiteral("fehlt.chm")),
         [](const DataSettings &s) { return s.text(QStringLiteral("sethelp")) == QStringLiteral("alt.chm"); },
         "a file that does not exist is not applied"},
        {"sethelp", txt,
         [](const DataSettings &s) { return s.text(QStringLiteral("sethelp")) == QStringLiteral("alt.chm"); },
         "a name not ending in HLP or CHM is not applied"},
        {"sethelp", chm, [chm](const DataSettings &s) { return s.text(QStringLiteral("sethelp")) == chm; },
         "an existing help file"},
        {"setdatabase", QString(),
         [](const DataSettings &s) { return s.text(QStringLiteral("setdatabase")) == QStringLiteral("vazido"); },
         "empty: the application's database"},
    };
    Session &s = current();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " \"" + c.value.toStdString() + "\": " + c.what);
        // A new set of settings for each case keeps the values of earlier cases out. It needs the
        // search path again, since it begins without one.
        projektumgebung frisch;
        setProjektUmgebung(&frisch);
        frisch.set(QStringLiteral("setpath"), folder().folder());
        frisch.set(QLatin1String(c.setting), c.value);
        // The settings are replaced as a whole first and the start values are filled in
        // afterwards; the other way round they would be lost.
        s.settings() = DataSettings();
        s.settings().decimals = 7;
        s.settings().lockWaitMs = 4321;
        s.settings().markTo = QStringLiteral("-");
        s.settings().apply(QStringLiteral("sethelp"), QStringLiteral("alt.chm"));
        glSetAnwendungsDatenbank(QStringLiteral("vazido"));
        EXPECT_TRUE(glSetDataEnv());
        EXPECT_TRUE(c.holds(s.settings()));
        // The settings of this round are a local object, so the shared ones are put back before it
        // goes out of scope.
        setProjektUmgebung(&env);
    }
    EXPECT_TRUE(boxes().isEmpty());

    // a named database becomes the application's database
    glSetAnwendungsDatenbank(QString());
    // The application's database was emptied just before, so the name found afterwards can only
    // come from this setting.
    env.set(QStringLiteral("setdatabase"), QStringLiteral("vazido"));
    EXPECT_TRUE(glSetDataEnv());
    EXPECT_EQ(glAnwendungsDatenbank(), QStringLiteral("vazido"));
}

TEST_P(GlDataEnv, DatesHaveFourDigitYearsAndTwoDigitYearsArePlacedByFixedRules)
{
    env.set(QStringLiteral("setcentury"), QStringLiteral("off"));
    DataEnvironment de;
    designed(de);
    ASSERT_TRUE(glSetDataEnv(&de, 2));
    const DataSettings &s = de.settings();
    EXPECT_EQ(s.dateText(QDate(1999, 12, 31)), QStringLiteral("31.12.1999")) << "setcentury is not read";
    // Two-digit years up to 49 belong to 2000 and those from 50 on to 1900, so 31.12.49 is in 2049
    // and the next day of the list, 01.01.50, is in 1950. Four typed digits are taken as they are:
    // 0049 is the year 49.
    const struct {
        const char *typed;
        QDate date;
    } cases[] = {
        {"31.12.49", QDate(2049, 12, 31)}, {"01.01.50", QDate(1950, 1, 1)}, {"16.3.00", QDate(2000, 3, 16)},
        {"16.03.99", QDate(1999, 3, 16)},  {"16.03.0049", QDate(49, 3, 16)}, {"16.03.2026", QDate(2026, 3, 16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto d = s.parseDate(QString::fromLatin1(c.typed));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(*d, c.date);
    }
}

TEST_P(GlDataEnv, TextsCompareExactlyOutsideQueriesAndByTheirBeginningInQueries)
{
    DataEnvironment de;
    designed(de);
    ASSERT_TRUE(glSetDataEnv(&de, 2));
    setCurrentSession(de.session());
    Session &s = *de.session();
    // Returns the number of rows found, or -1 if the query fails, which matches none of the
    // expected counts.
    auto inQuery = [&](const char *value) {
        auto r = s.query(Query(QStringLiteral("SELECT \"kd_nr\" FROM {kunde} WHERE "))
                             .condition(Condition::eq(QStringLiteral("name"), QString::fromLatin1(value)),
                                        QStringLiteral("kunde")));
        EXPECT_TRUE(r.ok());
        return r.ok() ? r->rows.size() : -1;
    };

    EXPECT_TRUE(glLocate(Condition::eq(QStringLiteral("name"), QStringLiteral("Meier   ")), QStringLiteral("kunde")))
        << "trailing blanks do not count";
    EXPECT_FALSE(glLocate(Condition::eq(QStringLiteral("name"), QStringLiteral("Mei")), QStringLiteral("kunde")))
        << "a text and a longer text that begins with it are unequal";
    EXPECT_EQ(inQuery("Meier"), 2) << "in a query the longer text and its beginning are equal (setansi off)";
    // The comparison goes one way only: the longer text does not find the shorter name Meier.
    EXPECT_EQ(inQuery("Meierhofer"), 1);

    env.set(QStringLiteral("setansi"), QStringLiteral("on"));
    env.set(QStringLiteral("setexact"), QStringLiteral("off"));
    ASSERT_TRUE(glSetDataEnv(&de, 2));
    // After the second set-up the current session and the reference are both taken from the
    // environment again; s belongs to the first set-up.
    setCurrentSession(de.session());
    Session &t = *de.session();
    auto r = t.query(Query(QStringLiteral("SELECT \"kd_nr\" FROM {kunde} WHERE "))
                         .condition(Condition::eq(QStringLiteral("name"), QStringLiteral("Meier")), QStringLiteral("kunde")));
    VZ_ASSERT_OK(r);
    EXPECT_EQ(r->rows.size(), 1) << "setansi on: padded and equal";
    EXPECT_TRUE(glLocate(Condition::eq(QStringLiteral("name"), QStringLiteral("Mei")), QStringLiteral("kunde")))
        << "setexact off: the right side decides how far is compared";
}

TEST_P(GlDataEnv, DelDatabaseLetsTablesOpenByTheirNamesUnlessStandaloneIsZero)
{
    // Only the value 0 keeps the database name. An empty setting counts like 1 and clears it.
    const struct {
        const char *standalone;
        bool cleared;
    } cases[] = {{"0", false}, {"", true}, {"1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("standalone \"") + c.standalone + "\"");
        env.set(QStringLiteral("standalone"), QString::fromLatin1(c.standalone));
        DataEnvironment de;
        designed(de);
        // This runs before glSetDataEnv, while the cursors still carry their designed paths. The
        // set-up that follows has to open kunde in all three cases, with or without a database
        // name.
        glDelDatabase(de);
        EXPECT_EQ(de.cursors()[0].database.isEmpty(), c.cleared);
        EXPECT_EQ(de.cursors()[1].cursorSource, QStringLiteral("..\\dat\\auft.dbf")) << "a free table keeps its path";
        ASSERT_TRUE(glSetDataEnv(&de, 2));
        Cursor *k = de.session()->cursor(QStringLiteral("kunde"));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(name(*k), QStringLiteral("Meier"));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlDataEnv, TheLockWaitBoundComesFromSetreprocess)
{
    env.set(QStringLiteral("setreprocess"), QStringLiteral("1"));
    DataEnvironment de;
    designed(de);
    ASSERT_TRUE(glSetDataEnv(&de, 2));
    // The setting is in seconds and the bound in milliseconds.
    EXPECT_EQ(de.settings().lockWaitMs, 1000);
    setCurrentSession(de.session());
    Cursor &k = *de.session()->cursor(QStringLiteral("kunde"));
    VZ_ASSERT_OK(k.seek(QStringLiteral("K1")));
    // The change is only held in the cursor for now; it is glTableUpdate that tries to write it
    // and meets the lock.
    VZ_ASSERT_OK(k.replace(QStringLiteral("name"), QStringLiteral("Neu")));

    const QString name = QStringLiteral("vz_sperre");
    {
        // The connection and its query live in this block because Qt requires both to be gone
        // before removeDatabase is called with their name.
        QSqlDatabase other = otherConnection(name);
        QSqlQuery q(other);
        // SQLite locks the whole database for writing, so an immediate transaction is enough.
        // PostgreSQL locks single rows, so the other side has to hold the very row K1 that is
        // being changed.
        if (engine() == Engine::Sqlite) {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM \"kunde\" WHERE \"kd_nr\" = 'K1' FOR UPDATE")))
                << q.lastError().text().toStdString();
        }

        // The other connection keeps its lock throughout, so the call can only end by running into
        // the bound of one second.
        EXPECT_FALSE(glTableUpdate(QStringLiteral("kunde")));

        q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral(" 109 "))) << boxes().front().toStdString();
    // A refused write must not lose the input. The change stays in the cursor, and the same call
    // succeeds once the lock has been released.
    EXPECT_TRUE(k.hasChanges());
    EXPECT_TRUE(glTableUpdate(QStringLiteral("kunde"))) << "once the other workstation is done";
}

// Runs each test of this class once for each of the two engines.
INSTANTIATE_TEST_SUITE_P(Engines, GlDataEnv, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
