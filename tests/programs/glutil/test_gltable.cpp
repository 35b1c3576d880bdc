// Saving and reverting the buffered tables of a form: the aliases written
// without an argument (UpdateTables, or every "Cursor" member), the report of
// a refusal after the level was rolled back, edits kept pending, the caller's
// own transaction, and forced saves from two workstations - on both engines.

#include "tests/programs/gldatentest.h"

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "programs/glutil/gltable.h"

using namespace vz::db;
using vz::test::GlDatenTest;

namespace {

// ta, tb and tc share one layout, so rows from nr() fit any of them and a test can move a failure
// from one table to another. The unique tag on the key is what makes a save fail: appending a key
// that is already stored violates it.
const char *const kTabellen = R"(
table ta
kind shared
field nr      C 4
field txt     C 10
tag ta_1      nr unique
end
table tb
kind shared
field nr      C 4
field txt     C 10
tag tb_1      nr unique
end
table tc
kind shared
field nr      C 4
field txt     C 10
tag tc_1      nr unique
end
table kunde
kind shared
field kd_nr   C 6
field name    C 30
field ort     C 30
tag kunde_1   kd_nr unique
end
)";

// Leaving txt out gives a row with an empty text, which is why a stored row later reads "B/" with
// nothing after the slash. The text is decoded as UTF-8 so that umlauts survive, while the key is
// expected to be plain ASCII.
RowValues nr(const char *n, const char *txt = "")
{
    return {{QStringLiteral("nr"), QString::fromLatin1(n)}, {QStringLiteral("txt"), QString::fromUtf8(txt)}};
}

// Expected in two places: as the whole text of a message box, and as the end of a log book entry,
// where something else may precede it.
const QString kDoppelt = QStringLiteral("1884 Ein Datensatz mit diesem Schlüssel ist bereits angelegt !");

class GlTable : public GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    // Each table starts with a single record. Later counts rest on this: a stored count of 1 means
    // that nothing arrived, 2 that one append did. The seeded keys S, X, Q and K1 are the ones
    // tests reuse to provoke a duplicate or to find a record.
    QList<SeedRows> seeds() const override
    {
        return {{QStringLiteral("ta"), {nr("S", "alt")}},
                {QStringLiteral("tb"), {nr("X")}},
                {QStringLiteral("tc"), {nr("Q")}},
                {QStringLiteral("kunde"),
                 {{{QStringLiteral("kd_nr"), QStringLiteral("K1")}, {QStringLiteral("name"), QStringLiteral("Alt")},
                   {QStringLiteral("ort"), QStringLiteral("Ulm")}}}}};
    }

    // A form whose data environment runs in `s` and lists `objects`.
    std::unique_ptr<DataEnvironment> environment(Session &s, const QList<CursorObject> &objects)
    {
        auto de = std::make_unique<DataEnvironment>(sessionPtr(s));
        de->cursors() = objects;
        // Checked with EXPECT because this function returns a value; the ASSERT macros of
        // GoogleTest contain a plain return and compile only in functions returning void.
        const Status opened = de->openTables();
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? std::string() : vz::test::text(opened.error()));
        return de;
    }
    QList<CursorObject> threeCursors() const
    {
        return {cursorObject("Cursor1", "ta", false, "ta_1"), cursorObject("Cursor2", "tb", false, "tb_1"),
                cursorObject("Cursor3", "tc", false, "tc_1")};
    }

    // Reads the stored text with a query in a session taken from session(), not through the cursor
    // under test, so that pending edits and stored data can be told apart.
    QString storedTxt(const char *table, const char *key)
    {
        Session &s = session();
        // The table name is put into the statement text because a placeholder can stand only for a
        // value; the key is bound to the question mark.
        auto r = s.query(Query(QStringLiteral("SELECT \"txt\" FROM {%1} WHERE \"nr\" = ?").arg(QLatin1String(table)),
                               {QString::fromLatin1(key)}));
        EXPECT_TRUE(r.ok());
        // Trimmed because character fields may come back padded to their width. The marker
        // "(keiner)" keeps a missing record distinct from a record whose text is empty.
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toString().trimmed() : QStringLiteral("(keiner)");
    }

    // Counts the aliases a save has written before it went on to the next.
    int written = 0;
    // Installs a hook that counts how often the save passes the point "tableUpdate.aliasWritten".
    // The counter is not reset here or between two saves of one test, so later expectations are
    // sums over the saves so far.
    void countWrites()
    {
        setTestHook([this](const char *point) {
            if (qstrcmp(point, "tableUpdate.aliasWritten") == 0)
                ++written;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture is destroyed;
        // otherwise a later save would call into a dead object.
        setTestHook({});
        GlDatenTest::TearDown();
    }
};

TEST_P(GlTable, ThreeEditableCursorsTheSecondViolatesAUniqueIndex)
{
    Session &s = current();
    auto de = environment(s, threeCursors());
    glDatenumgebungsForm form(*de);
    glSetAktiveForm(&form);
    Cursor &a = *s.cursor(QStringLiteral("ta"));
    Cursor &b = *s.cursor(QStringLiteral("tb"));
    Cursor &c = *s.cursor(QStringLiteral("tc"));
    VZ_ASSERT_OK(a.seek(QStringLiteral("S")));
    VZ_ASSERT_OK(a.replace(QStringLiteral("txt"), QStringLiteral("neu")));
    VZ_ASSERT_OK(a.append(nr("1")));
    VZ_ASSERT_OK(b.append(nr("X"))); // the key is taken
    VZ_ASSERT_OK(c.append(nr("Z")));
    countWrites();

    EXPECT_FALSE(glTableUpdate());

    // Exactly one box for the whole save. ASSERT is needed because front() on an empty list is
    // undefined.
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown().front().box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(interaction().shown().front().box.text, kDoppelt);
    EXPECT_EQ(written, 1) << "the first alias was written, the third not attempted";
    // Level 0 shows that the save closed the transaction it had opened itself, so the user is not
    // left with locks while reading the message.
    EXPECT_EQ(s.transactionLevel(), 0);
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1) << "the first cursor's writes are rolled back";
    EXPECT_EQ(storedTxt("ta", "S"), QStringLiteral("alt"));
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 1);
    // The edited seed record appears as 1 and the appended, not yet stored row as -1. Both must
    // still be listed although their writes had succeeded before the rollback; if they were marked
    // as saved, the retry below would lose them.
    EXPECT_EQ(a.changedRows(), (QList<qint64>{1, -1})) << "the edits of the alias written before stay pending";
    EXPECT_TRUE(b.hasChanges());
    EXPECT_TRUE(c.hasChanges());

    // the user corrects the entry and saves again
    VZ_ASSERT_OK(b.replace(QStringLiteral("nr"), QStringLiteral("Y")));
    // Correcting tb is enough: the edits of ta and tc are still in their buffers and go out with
    // this save. ta therefore grows from 1 to 2 records and S changes from "alt" to "neu".
    EXPECT_TRUE(glTableUpdate());
    EXPECT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(storedTxt("ta", "S"), QStringLiteral("neu"));
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 2);
    EXPECT_FALSE(a.hasChanges() || b.hasChanges() || c.hasChanges());
}

TEST_P(GlTable, UpdateTablesNamesTheCursorObjectsAndTheirOrder)
{
    Session &s = current();
    auto de = environment(s, threeCursors());
    // The list runs against the order of the data environment and spells "cursor1" in lower case.
    // The second save below counts two aliases written, so names are matched without regard to
    // case.
    glDatenumgebungsForm form(*de, QStringList{QStringLiteral("Cursor3"), QStringLiteral("cursor1")});
    glSetAktiveForm(&form);
    Cursor &a = *s.cursor(QStringLiteral("ta"));
    Cursor &b = *s.cursor(QStringLiteral("tb"));
    Cursor &c = *s.cursor(QStringLiteral("tc"));
    VZ_ASSERT_OK(a.append(nr("1")));
    VZ_ASSERT_OK(b.append(nr("X"))); // would fail, but tb is not in the list
    VZ_ASSERT_OK(c.append(nr("Q"))); // fails first: tc comes before ta
    countWrites();

    EXPECT_FALSE(glTableUpdate());
    EXPECT_EQ(written, 0) << "tc is written first and fails; ta is not attempted";
    EXPECT_EQ(boxes(), QStringList{kDoppelt});
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 1);

    VZ_ASSERT_OK(c.replace(QStringLiteral("nr"), QStringLiteral("R")));
    // Succeeds although tb still holds the duplicate X, because tb is not touched. The count of 2
    // below is 0 from the refused save plus tc and ta from this one.
    EXPECT_TRUE(glTableUpdate());
    EXPECT_EQ(written, 2);
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 2);
    EXPECT_TRUE(b.hasChanges()) << "a cursor that UpdateTables does not name is not written";
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 1);

    // reverting follows the same list
    VZ_ASSERT_OK(a.append(nr("2")));
    EXPECT_TRUE(glTableRevert());
    EXPECT_FALSE(a.hasChanges());
    EXPECT_TRUE(b.hasChanges());

    // an entry that names no cursor object: reported, nothing written
    interaction().clear();
    // Cursor2 is valid and comes first, yet its pending X must not be tried: that would produce
    // the 1884 message. Getting just the text about Cursor9 shows that the names are resolved
    // before the first write.
    form.setUpdateTables(QStringList{QStringLiteral("Cursor2"), QStringLiteral("Cursor9")});
    EXPECT_FALSE(glTableUpdate());
    EXPECT_EQ(boxes(),
              QStringList{QStringLiteral("  13 „Cursor9“ aus UpdateTables ist kein Cursor der Datenumgebung des Formulars.")});
    EXPECT_TRUE(b.hasChanges());
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 1);
}

TEST_P(GlTable, WithoutUpdateTablesEveryCursorMemberIsWrittenAndReverted)
{
    Session &s = current();
    // Three roles: a read-only cursor, an editable one, and a member called "Hilfe" that holds
    // edits but lacks the name prefix.
    auto de = environment(s, {cursorObject("Cursor1", "ta", true), cursorObject("Cursor2", "tb", false, "tb_1"),
                              cursorObject("Hilfe", "tc")});
    glDatenumgebungsForm form(*de);
    glSetAktiveForm(&form);
    Cursor &b = *s.cursor(QStringLiteral("tb"));
    Cursor &hilfe = *s.cursor(QStringLiteral("tc"));
    VZ_ASSERT_OK(b.append(nr("B")));
    VZ_ASSERT_OK(hilfe.append(nr("H")));
    countWrites();

    EXPECT_TRUE(glTableUpdate());
    EXPECT_EQ(written, 2) << "the read-only cursor counts as written";
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 2);
    EXPECT_TRUE(hilfe.hasChanges()) << "a member whose name does not begin with \"Cursor\" is no cursor to save";

    VZ_ASSERT_OK(b.seek(QStringLiteral("B")));
    VZ_ASSERT_OK(b.replace(QStringLiteral("txt"), QStringLiteral("geändert")));
    VZ_ASSERT_OK(b.append(nr("C")));
    // An append leaves the cursor on the new row, so the seek is needed to make remove() hit the
    // stored record X and not the fresh C.
    VZ_ASSERT_OK(b.seek(QStringLiteral("X")));
    VZ_ASSERT_OK(b.remove());
    EXPECT_TRUE(glTableRevert());
    EXPECT_FALSE(b.hasChanges());
    QStringList rows;
    VZ_ASSERT_OK(b.first());
    while (!b.eof()) {
        rows.append(b.value(QStringLiteral("nr")).toString().trimmed() + u'/'
                    + b.value(QStringLiteral("txt")).toString().trimmed());
        VZ_ASSERT_OK(b.skip());
    }
    // The tag tb_1 puts B before X. B is back to its empty text because "geändert" was never
    // saved, C has vanished, and X can be read again.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("B/"), QStringLiteral("X/")}))
        << "changed rows have their stored values, the appended one is gone, the deleted one is back";
    EXPECT_TRUE(hilfe.hasChanges());
}

TEST_P(GlTable, TheCallersTransactionSurvivesAFailedInnerSave)
{
    Session &s = current();
    Cursor &a = use(s, QStringLiteral("ta"), CursorOptions::buffered(Buffering::Table));
    Cursor &b = use(s, QStringLiteral("tb"), CursorOptions::buffered(Buffering::Table));
    // Opened without table buffering, so its append goes straight into the caller's transaction
    // and needs no save of its own.
    Cursor &direct = use(s, QStringLiteral("tc"));
    Transaction outer(s);
    VZ_ASSERT_OK(outer.status());
    VZ_ASSERT_OK(direct.append(nr("K")));
    VZ_ASSERT_OK(a.append(nr("2")));
    VZ_ASSERT_OK(b.append(nr("X")));

    EXPECT_TRUE(glTableUpdate(QStringLiteral("ta")));
    // The refused save may undo just its own level. If it rolled back the outer one, the K in tc
    // and the 2 in ta would be lost as well.
    EXPECT_FALSE(glTableUpdate(QStringLiteral("tb")));

    EXPECT_TRUE(outer.isOpen());
    EXPECT_EQ(s.transactionLevel(), 1);
    EXPECT_TRUE(boxes().isEmpty()) << "no box while the caller's level is open";
    ASSERT_FALSE(logbook().isEmpty());
    EXPECT_TRUE(logbook().back().endsWith(kDoppelt)) << logbook().back().toStdString();
    // On PostgreSQL a failed statement blocks the whole transaction until it is rolled back to a
    // savepoint. A commit that keeps the earlier rows therefore proves that the inner level was
    // undone properly.
    VZ_ASSERT_OK(outer.commit());
    EXPECT_EQ(storedCount(QStringLiteral("tc")), 2) << "what the caller wrote stays";
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2) << "the successful inner save went into the caller's level";
    EXPECT_EQ(storedCount(QStringLiteral("tb")), 1);
    EXPECT_FALSE(a.hasChanges());
    EXPECT_TRUE(b.hasChanges());
}

TEST_P(GlTable, TwoWorkstationsSaveTheSameRecordAndTheLaterSaveWins)
{
    Session &erste = session();
    Session &zweite = session();
    Cursor &k1 = use(erste, QStringLiteral("kunde"), CursorOptions::ordered(QStringLiteral("kunde_1"), Buffering::Table));
    Cursor &k2 = use(zweite, QStringLiteral("kunde"), CursorOptions::ordered(QStringLiteral("kunde_1"), Buffering::Table));
    // Both cursors read K1 before either one saves, so the second buffer still holds the old town
    // "Ulm" when it is written.
    VZ_ASSERT_OK(k1.seek(QStringLiteral("K1")));
    VZ_ASSERT_OK(k2.seek(QStringLiteral("K1")));
    VZ_ASSERT_OK(k1.replace({{QStringLiteral("name"), QStringLiteral("Erste")}, {QStringLiteral("ort"), QStringLiteral("Bonn")}}));
    VZ_ASSERT_OK(k2.replace(QStringLiteral("name"), QStringLiteral("Zweite")));

    // Both sessions use the alias "kunde", and glTableUpdate looks it up in the current session,
    // so the session must be switched before each save.
    makeCurrent(erste);
    EXPECT_TRUE(glTableUpdate(QStringLiteral("kunde")));
    makeCurrent(zweite);
    EXPECT_TRUE(glTableUpdate(QStringLiteral("kunde")));
    EXPECT_TRUE(boxes().isEmpty()) << "no update conflict is reported";

    auto r = session().query(Query(QStringLiteral("SELECT \"name\", \"ort\" FROM {kunde} WHERE \"kd_nr\" = 'K1'")));
    VZ_ASSERT_OK(r);
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows[0][0].toString().trimmed(), QStringLiteral("Zweite"));
    // Writing the complete buffer of the second session would have put "Ulm" back. "Bonn" survives
    // only if a save sends the changed fields alone.
    EXPECT_EQ(r->rows[0][1].toString().trimmed(), QStringLiteral("Bonn")) << "a field only the first save changed";
}

TEST_P(GlTable, AliasesThatAreNotOpenAreReportedAndNothingChanges)
{
    Session &s = current();
    Cursor &a = use(s, QStringLiteral("ta"), CursorOptions::buffered(Buffering::Table));
    VZ_ASSERT_OK(a.append(nr("1")));

    EXPECT_FALSE(glTableUpdate(QStringLiteral("pers")));
    EXPECT_FALSE(glTableRevert(QStringLiteral("pers")));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("  13 Der Alias „pers“ ist nicht geöffnet."),
                                    QStringLiteral("  13 Der Alias „pers“ ist nicht geöffnet.")}));
    EXPECT_TRUE(a.hasChanges());

    // without an active form, the current session's cursors stand for it
    EXPECT_TRUE(glTableUpdate());
    EXPECT_EQ(storedCount(QStringLiteral("ta")), 2);

    // no form at all
    interaction().clear();
    // With neither a form nor a session, a call that names its alias fails just like one without
    // an argument; the two calls give one box each.
    setCurrentSession(nullptr);
    EXPECT_FALSE(glTableUpdate());
    EXPECT_FALSE(glTableRevert(QStringLiteral("ta")));
    EXPECT_EQ(boxes().size(), 2);
    EXPECT_TRUE(boxes().front().contains(QStringLiteral("kein Formular")));
}

TEST_P(GlTable, MessagesGoToTheLogBookWhenSettingOhnemeldungenSaysSo)
{
    Session &s = current();
    Cursor &b = use(s, QStringLiteral("tb"), CursorOptions::buffered(Buffering::Table));
    VZ_ASSERT_OK(b.append(nr("X")));
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    EXPECT_FALSE(glTableUpdate(QStringLiteral("tb")));
    EXPECT_TRUE(boxes().isEmpty());
    ASSERT_FALSE(logbook().isEmpty());
    EXPECT_TRUE(logbook().back().endsWith(kDoppelt));
    QFile errLog(folder().folder() + QStringLiteral("/err_log.bin"));
    ASSERT_TRUE(errLog.open(QIODevice::ReadOnly)) << "the engine's own code goes to the error log";
    // Latin-1 turns every byte into one character, so decoding cannot fail. The text compared next
    // stops before the umlaut and thus does not depend on how the log encodes it.
    const QString record = QString::fromLatin1(errLog.readAll());
    EXPECT_TRUE(record.contains(QStringLiteral(" 1884 Ein Datensatz mit diesem Schl"))) << record.toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("["))) << "with the engine's code and text";
}

// Runs every case above once per engine, with engineName supplying the suffix of the test name. An
// expectation here must therefore hold for both databases.
INSTANTIATE_TEST_SUITE_P(Engines, GlTable, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
