// A running number under a code, drawn inside the save: two processes adding
// a bank under one bank code at the same moment get two ids, and a bank of
// another code starts at 1.
#include "platform/db/database.h"
#include "programs/glutil/glneuenummer.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/pgserver.h"
#include "tests/support/gleichzeitig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The tag joins blz and blzid at fixed widths, so the ids of one bank code lie next to each other
// in number order.
const char *const kTabellen = R"(
table bank
kind shared
field blz           N 8 0
field blzid         N 6 0
field bez           C 100
tag bank_1          STR(blz,8)+STR(blzid,6)
end
)";

// ---- the child: one workstation adding a bank under 12345678

vz::db::DatabaseConfig kindKonfiguration()
{
    // The child process opens the same database as the test that started it; engine and folder
    // arrive through environment variables which the test body fills.
    vz::db::DatabaseConfig c;
    c.engine = qEnvironmentVariable("VAZIDO_BANKID_ENGINE") == u"postgres"_s ? vz::db::Engine::Postgres
                                                                           : vz::db::Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable("VAZIDO_BANKID_ORDNER");
    if (c.engine == vz::db::Engine::Postgres) {
        c.host = vz::test::pgSocketDir().value_or(QString());
        c.databaseName = vz::test::pgDatabaseName();
        c.userName = u"postgres"_s;
    }
    return c;
}

// Returns 2 when the preparation fails. A failed save still returns 0 but writes "-", so it shows
// up among the ids the parent compares.
int kindSpeichert(QTextStream &out)
{
    auto db = vz::db::Database::open(kindKonfiguration());
    if (!db)
        return 2;
    auto s = vz::db::Session::create(*db);
    if (!s)
        return 2;
    auto c = (*s)->use(u"bank"_s, {}, vz::db::CursorOptions::buffered(vz::db::Buffering::Table, u"bank_1"_s));
    if (!c)
        return 2;
    // The new row stays in the table buffer and has no blzid yet; the number is drawn during the
    // save below.
    if (!(*c)->append({{u"blz"_s, 12345678}, {u"bez"_s, u"Prozess "_s + qEnvironmentVariable("VAZIDO_BANKID_PROZESS")}}))
        return 2;
    // Waiting comes after all preparation, so that both processes go into the numbering and the
    // save as close together as possible. Waiting earlier would let the time for opening the
    // database spread them apart.
    vz::test::kindBereitUndWarten(u"VAZIDO_BANKID"_s);
    const auto id = glSpeichernMitNeuerNummer(*s, u"bank"_s, u"blzid"_s, 1, {{u"blz"_s, 12345678}});
    out << (id ? QString::number(*id) : u"-"_s);
    return 0;
}

// Turns the test program into the child when VAZIDO_BANKID_KIND is set: SetUp runs before the
// first test, does the one save and ends the process, so no test runs there.
class KindRolle : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariable("VAZIDO_BANKID_KIND").isEmpty())
            return;
        int code = 3;
        {
            // The inner block closes the file before _exit, which runs no destructors and flushes
            // no Qt buffers. Code 3 remains if the file cannot be opened.
            QFile file(qEnvironmentVariable("VAZIDO_BANKID_AUSGABE"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = kindSpeichert(out);
                out.flush();
            }
        }
        ::_exit(code);
    }
};

[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(new KindRolle);

class NummerUnterCode : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The other code has the higher id on purpose: numbering across the whole table would
        // continue at 10, numbering under 12345678 continues at 5.
        return {{u"bank"_s,
                 {{{u"blz"_s, 12345678}, {u"blzid"_s, 4}, {u"bez"_s, u"Sparkasse"_s}},
                  {{u"blz"_s, 87654321}, {u"blzid"_s, 9}, {u"bez"_s, u"Volksbank"_s}}}}};
    }
};

TEST_P(NummerUnterCode, TwoProcessesAddingABankUnderOneCodeGetTwoIds)
{
    QProcessEnvironment e;
    e.insert(u"VAZIDO_BANKID_ENGINE"_s, engine() == vz::db::Engine::Postgres ? u"postgres"_s : u"sqlite"_s);
    e.insert(u"VAZIDO_BANKID_ORDNER"_s, folder().folder());
    QStringList ids = vz::test::gleichzeitigLaufen(u"VAZIDO_BANKID"_s, 2, u"Engines/NummerUnterCode.*"_s, e);
    ASSERT_EQ(ids.size(), 2);
    // Either process may come first, so the ids are sorted before they are compared.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{u"5"_s, u"6"_s}));
    // One seeded row and the two new ones.
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 12345678"_s), 3);
    EXPECT_EQ(storedCount(u"bank"_s, u"blz = 87654321"_s), 1) << "the other code untouched";
}

INSTANTIATE_TEST_SUITE_P(Engines, NummerUnterCode, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
