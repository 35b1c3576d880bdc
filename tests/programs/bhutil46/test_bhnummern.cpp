// Order and invoice number pools, disposition, material-line and
// stock-document numbers - on both engines, with several processes drawing at
// the same time.

#include "tests/support/dbsession.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/db/errors.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <unistd.h>

using namespace vz::db;
using vz::test::DbSessionTest;

namespace {

// A refused wanted number comes back as this sentence in place of a number and, with no
// transaction open, is shown in a box as well. The tests compare both with the same constant.
const QString kVorhanden = QStringLiteral("Diese Auftragsnummer ist bereits vorhanden !");
// Blanks come back in two cases: a plain draw found nothing free, or a wanted number was accepted.
// Callers tell them apart only by whether they passed a number.
const QString kLeer = QString(10, u' '); // the length of "##/#######"

// The tables of the system's dictionary that the number procedures use.
const char *nummernTabellen()
{
    // The array is static because the function returns a pointer into it, which must stay valid
    // after the call. It is filled on the first call and reused by all later tests, so a missing
    // dictionary file is reported once, in the test that asked first.
    static const QByteArray text = [] {
        QByteArray t;
        for (const char *name : {"auftkonr", "rechkonr", "auftdisp", "auftarti", "liefkopf"}) {
            QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
            if (f.open(QIODevice::ReadOnly))
                t += f.readAll() + '\n';
            else
                ADD_FAILURE() << "dictionary file missing: " << name;
        }
        return t;
    }();
    return text.constData();
}

// Order numbers are handed out padded to 20 characters, so "26/0000002" is followed by ten blanks.
// The blank result for "nothing free" is not padded this way; it has the length of the template.
QString nr20(const QString &n)
{
    return n.leftJustified(20, u' ');
}

// ---- child processes: the test binary started again with VAZIDO_BH_CHILD

constexpr int kProzesse = 4;
// 4 processes with 25 rounds make 100 draws of each kind of number. The parent puts 110 order
// numbers into the pool, so it must stay larger than this product.
constexpr int kZuegeJeProzess = 25;
// All children use this one order, so they compete for the same run of disposition numbers. The
// two leading blanks belong to the number and must be the same in the draw and in the append.
const QString kKindAuftrag = QStringLiteral("  4711");

// Rebuilds the parent's database settings from the variables that kindStarten sets, since a child
// process shares no objects with its parent. Any engine value other than "postgres" means SQLite.
DatabaseConfig kindConfig()
{
    DatabaseConfig c;
    c.engine = qEnvironmentVariable("VAZIDO_BH_CHILD_ENGINE") == QLatin1String("postgres") ? Engine::Postgres
                                                                                          : Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable("VAZIDO_BH_CHILD_FOLDER");
    if (c.engine == Engine::Postgres) {
        c.host = vz::test::pgSocketDir().value_or(QString());
        c.databaseName = vz::test::pgDatabaseName();
        c.userName = QStringLiteral("postgres");
    }
    // the test asserts distinct numbers, not speed: a busy machine only waits longer
    c.lockWaitMs = 5 * 60 * 1000;
    return c;
}

// The child's session on the test database, current on its thread; nullptr
// after an "ERR" line.
std::shared_ptr<Session> kindSitzung(QTextStream &out)
{
    // Both failures below end up in the child's output file as a line, where the parent finds too
    // few lines and prints the last one.
    auto db = Database::open(kindConfig());
    if (!db) {
        out << "ERR " << db.error().text << '\n';
        return nullptr;
    }
    auto s = Session::create(*db);
    if (!s) {
        out << "ERR " << s.error().text << '\n';
        return nullptr;
    }
    (*s)->settings().lockWaitMs = kindConfig().lockWaitMs;
    // The number functions take no session argument, so the session has to be made current before
    // the first draw.
    setCurrentSession(*s);
    return *s;
}

// Each round draws an invoice number, an order number and, in a save of its
// own, a disposition number of the same order; one line per round.
int kindZiehen(QTextStream &out)
{
    // Installed before the session is opened, so that a message box is recorded rather than
    // waiting for a user no child process has.
    vz::ui::ScriptedInteraction ui;
    ui.install();
    const auto s = kindSitzung(out);
    if (!s)
        return 2;
    auto disp = s->use(QStringLiteral("auftdisp"));
    if (!disp)
        return 2;
    // The draw functions report failure only as 0 or blanks; the reason is in the last box shown.
    // That text goes into the ERR line, or nothing when there was no box.
    auto shown = [&ui] { return ui.shown().isEmpty() ? QString() : ui.shown().last().box.text; };
    for (int i = 0; i < kZuegeJeProzess; ++i) {
        // Drawn with no transaction open in this function, as is the order number below. The
        // variant that draws inside a save is kindSpeichern.
        const qint64 rg = NeueRechnungsnummer();
        if (rg == 0) {
            out << "ERR Rechnungsnummer " << shown() << '\n';
            return 1;
        }
        const QString auft = NeueAuftragsnummer(QStringLiteral("E"));
        if (auft.trimmed().isEmpty()) {
            out << "ERR Auftragsnummer " << shown() << '\n';
            return 1;
        }
        // A disposition number is not reserved by asking for it; it counts as taken once its row
        // exists. Draw, append and commit therefore share one transaction. If the draw stood
        // outside it, another process could be given the same number before this row is stored.
        Transaction t(*s);
        auto d = bhDisp_NrNeu(kKindAuftrag);
        if (!d) {
            out << "ERR Disposition " << d.error().text << '\n';
            return 1;
        }
        const Status a =
            (*disp)->append({{QStringLiteral("auft_nr"), kKindAuftrag}, {QStringLiteral("disp_nr"), *d}});
        if (!a) {
            out << "ERR Disposition " << a.error().text << '\n';
            return 1;
        }
        if (const Status c = t.commit(); !c) {
            out << "ERR Disposition " << c.error().text << '\n';
            return 1;
        }
        // The parent splits the line at blanks and expects exactly three fields, so the padding of
        // the order number has to go. A line looks like "17 26/0000017 17".
        out << rg << ' ' << auft.trimmed() << ' ' << *d << '\n';
    }
    // Takes back the registration before the local session reference ends with the function.
    setCurrentSession(nullptr);
    return 0;
}

constexpr int kSpeicherProzesse = 8;
// 8 processes with 500 saves make 4000 invoice numbers. The parent's expected pool size follows
// from this product, so a change here also changes the number of extensions it has to expect.
constexpr int kSpeichernJeProzess = 500;

// Each round is one save: it draws an invoice number inside its transaction
// and records the invoice in the number's row; one line per save, the number
// or "ERR" when the save was refused (its message is in the log book).
int kindSpeichern(QTextStream &out)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    // The environment is a local object registered by pointer, so it must be unregistered before
    // the function returns, as is done at its end.
    projektumgebung env;
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
    // The log book is written to this folder, which is the parent's test folder. The parent reads
    // LOGBUCH.BIN from there to explain refused saves.
    env.set(QStringLiteral("setpath"), qEnvironmentVariable("VAZIDO_BH_CHILD_LOG"));
    setProjektUmgebung(&env);
    const auto s = kindSitzung(out);
    if (!s)
        return 2;
    // The process id makes the mark differ between the children, and it is never empty. The parent
    // counts the rows with a non-empty user_nr to see that each save left its mark.
    const QString user = QStringLiteral("WS%1").arg(::getpid());
    for (int i = 0; i < kSpeichernJeProzess; ++i) {
        // The transaction opens before the draw, so the number and the record written into its row
        // are committed together or not at all.
        Transaction t(*s);
        const qint64 rg = NeueRechnungsnummer();
        // Inside an open transaction no box is shown, so there is no text to copy. The round is
        // rolled back and counted as refused, and the loop goes on so that the output still has
        // one line per save.
        if (rg == 0) {
            (void)t.rollback();
            out << "ERR\n";
            continue;
        }
        auto r = s->execute(Query(QStringLiteral("UPDATE {rechkonr} SET \"user_nr\" = ? WHERE \"rgnr\" = ?"),
                                     {user, rg}));
        // The commit is tried only after a successful update. Otherwise the error of the update
        // becomes the status and is written to the output line.
        const Status c = r ? t.commit() : r.status();
        if (!c) {
            out << "ERR " << c.error().text << '\n';
            continue;
        }
        out << rg << '\n';
    }
    setCurrentSession(nullptr);
    setProjektUmgebung(nullptr);
    return 0;
}

// Turns a normal start of the test binary into a worker. Googletest sets up global environments
// before the first test, so a child does its job here and leaves by _exit without running a test.
// In the parent the variable is not set and SetUp returns at once.
class KindRolle : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString rolle = qEnvironmentVariable("VAZIDO_BH_CHILD");
        if (rolle != QLatin1String("ziehen") && rolle != QLatin1String("speichern"))
            return;
        // The exit code stays 3 when the output file cannot be opened. The roles return 2 when
        // session or cursor could not be opened, 1 when a round of kindZiehen failed, and 0 at the
        // end. The parent accepts only 0.
        int code = 3;
        {
            // The block ends before _exit because _exit runs no destructors and flushes no
            // buffers. Stream and file must be flushed and closed by then, or the parent would
            // read a truncated file.
            QFile file(qEnvironmentVariable("VAZIDO_BH_CHILD_OUT"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = rolle == QLatin1String("ziehen") ? kindZiehen(out) : kindSpeichern(out);
                out.flush();
            }
        }
        ::_exit(code);
    }
};

// The registration happens during static initialisation, before the tests are run. Googletest
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(new KindRolle);

// ---- the fixture

class BhNummern : public DbSessionTest {
protected:
    const char *dictionary() const override { return nummernTabellen(); }

    void SetUp() override
    {
        // The base class creates the database and session, so it goes first. When it skips or
        // fails, the rest is left out and the member s stays null.
        DbSessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        // ToAwKey carries the answer of the year and catalogue choice. It starts empty so that a
        // draw sees only what the test's own handler puts there.
        env.set(QStringLiteral("ToAwKey"), QString());
        s = &session();
        setCurrentSession(sessionPtr(*s));
    }

    void TearDown() override
    {
        // The installed handler captures local variables of the test body by reference, and these
        // are gone by now. It has to be removed before anything can call it again.
        bhSetKatalogAuswahl({});
        setProjektUmgebung(nullptr);
        DbSessionTest::TearDown();
    }

    // One row of the order number pool. The flag belegt is 0 for a free number, 1 for a drawn one
    // and 2 for one typed by hand; giving a number back treats 1 and 2 differently.
    struct PoolZeile {
        const char *typ;
        const char *nummer;
        int belegt;
        int jahr;
        const char *katalog;
    };
    void pool(std::initializer_list<PoolZeile> zeilen)
    {
        auto def = s->tableDef(QStringLiteral("auftkonr"));
        Transaction t(*s);
        RowInserter ins(database(), *def);
        for (const PoolZeile &z : zeilen)
            VZ_ASSERT_OK(ins.insert({{QStringLiteral("typ"), QString::fromLatin1(z.typ)},
                                     {QStringLiteral("auft_nr"), QString::fromLatin1(z.nummer)},
                                     {QStringLiteral("belegt"), z.belegt},
                                     {QStringLiteral("jahr"), z.jahr},
                                     {QStringLiteral("katalog"), QString::fromLatin1(z.katalog)}}));
        VZ_ASSERT_OK(t.commit());
    }

    // The pool row of a number as stored: "typ belegt jahr katalog", "" when none.
    QString poolZeile(const QString &nummer)
    {
        // The number is trimmed first, so callers can pass either a padded result of a draw or a
        // plain literal such as "E-3".
        auto r = s->query(Query(QStringLiteral("SELECT \"typ\", \"belegt\", \"jahr\", \"katalog\" FROM {auftkonr} "
                                               "WHERE \"auft_nr\" = ?"),
                                {nummer.trimmed()}));
        EXPECT_TRUE(r.ok());
        if (!r || r->rows.isEmpty())
            return QString();
        // Only the first row is looked at. Whether a number is in the pool twice has to be checked
        // with storedCount.
        const auto &row = r->rows.front();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(row[0].toString().trimmed())
            .arg(qRound(row[1].toDouble()))
            .arg(row[2].toInt())
            .arg(row[3].toString().trimmed());
    }

    // Invoice numbers from..to with one flag, in one transaction.
    void rechnungsnummern(qint64 von, qint64 bis, int belegt)
    {
        auto def = s->tableDef(QStringLiteral("rechkonr"));
        Transaction t(*s);
        RowInserter ins(database(), *def);
        for (qint64 n = von; n <= bis; ++n)
            VZ_ASSERT_OK(ins.insert({{QStringLiteral("rgnr"), n}, {QStringLiteral("belegt"), belegt}}));
        VZ_ASSERT_OK(t.commit());
    }

    // Counts stored rows. The optional condition is raw SQL with quoted column names; left empty,
    // the whole table counts.
    qlonglong rechkonr(const QString &where = QString())
    {
        return storedCount(QStringLiteral("rechkonr"), where);
    }

    // Stores the rows through a cursor under an alias of its own and closes it again. The name
    // auftdisp stays free for the cursor the test opens, which is the one bhDisp_NrNeu looks at by
    // default. The order number is stored as given, leading blanks included.
    void dispositionen(const QString &auftrag, std::initializer_list<int> nummern)
    {
        Cursor &c = use(*s, QStringLiteral("auftdisp"), {}, QStringLiteral("vz_anlage"));
        for (int n : nummern)
            VZ_ASSERT_OK(c.append({{QStringLiteral("auft_nr"), auftrag}, {QStringLiteral("disp_nr"), n}}));
        s->close(QStringLiteral("vz_anlage"));
    }

    // On an error the test fails with the message and -1 comes back, which is not a possible
    // disposition number. Tests that expect the refusal call bhDisp_NrNeu directly.
    int dispNr(const QString &auftrag, const QString &alias = QStringLiteral("auftdisp"))
    {
        auto n = bhDisp_NrNeu(auftrag, alias);
        EXPECT_TRUE(n.ok()) << (n.ok() ? std::string() : n.error().text.toStdString());
        return n.ok() ? *n : -1;
    }

    QStringList boxen()
    {
        QStringList out;
        for (const auto &b : interaction().shown())
            out.append(b.box.text);
        return out;
    }

    // Starts the test binary as a child that draws numbers (role "ziehen")
    // or saves with an invoice number drawn inside the save ("speichern").
    std::unique_ptr<QProcess> kindStarten(const QString &out, const QString &rolle = QStringLiteral("ziehen"))
    {
        auto p = std::make_unique<QProcess>();
        // A process environment set on QProcess replaces the inherited one completely, so it
        // starts as a copy of the parent's and only the child's variables are added.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("VAZIDO_BH_CHILD"), rolle);
        e.insert(QStringLiteral("VAZIDO_BH_CHILD_LOG"), folder().dir().path());
        e.insert(QStringLiteral("VAZIDO_BH_CHILD_ENGINE"),
                 engine() == Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
        e.insert(QStringLiteral("VAZIDO_BH_CHILD_FOLDER"), folder().folder());
        e.insert(QStringLiteral("VAZIDO_BH_CHILD_OUT"), out);
        p->setProcessEnvironment(e);
        // The child's googletest output would mix with that of the parent and is dropped. Its
        // standard error is passed through, and its results travel by the output file.
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // any one test of this file: the child role runs before it and ends the process
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=Engines/BhNummern.LeererAuftragsnummernpool*")});
        // Waits for the start only, not for the end, so the caller can start all children and have
        // them work side by side. The caller owns the process and must wait for it, since
        // destroying a running QProcess kills it.
        EXPECT_TRUE(p->waitForStarted(60000));
        return p;
    }

    // Registered by address in SetUp and unregistered in TearDown, so the object must live as long
    // as the fixture.
    projektumgebung env;
    Session *s = nullptr;
};

// ---- order number pool

TEST_P(BhNummern, LeererAuftragsnummernpoolGibtLeerzeichenOhneMeldung)
{
    // Each row misses by one condition: D-1 is free but of another kind, E-1 is of the right kind
    // but taken.
    pool({{"D", "D-1", 0, 2026, "STANDARD"}, {"E", "E-1", 1, 2026, "STANDARD"}});
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E")), kLeer) << "no free number of the kind";
    // Without its outer blanks the template is "###-###", seven characters. An untrimmed one would
    // give eleven blanks.
    env.set(QStringLiteral("autovorlage"), QStringLiteral("  ###-###  "));
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("X")), QString(7, u' ')) << "as long as the trimmed template";
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_EQ(poolZeile(nr20(QStringLiteral("D-1"))), QStringLiteral("D 0 2026 STANDARD"));
}

TEST_P(BhNummern, EinJahrEinKatalogZiehtDieNiedrigsteFreieNummerOhneAuswahl)
{
    int gefragt = 0;
    bhSetKatalogAuswahl([&](const QStringList &, const QStringList &) { ++gefragt; });
    // The rows are deliberately not in number order, so taking the first stored row would give
    // 26/0000003. The D row has the lowest number of all and must not be drawn for kind E.
    pool({{"E", "26/0000003", 0, 2026, "STANDARD"},
          {"E", "26/0000001", 1, 2026, "STANDARD"},
          {"E", "26/0000002", 0, 2026, "STANDARD"},
          {"D", "26/0000000", 0, 2026, "STANDARD"}});
    EXPECT_EQ(bhNeueAuftragsnummer(), nr20(QStringLiteral("26/0000002"))) << "kind E without arguments";
    EXPECT_EQ(poolZeile(nr20(QStringLiteral("26/0000002"))), QStringLiteral("E 1 2026 STANDARD"));
    // Both function names draw from the same pool: after 26/0000002 was taken through one of them,
    // the other goes on with 26/0000003, and then nothing is left.
    EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("26/0000003")));
    EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), kLeer);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(poolZeile(nr20(QStringLiteral("26/0000000"))), QStringLiteral("D 0 2026 STANDARD"));
}

TEST_P(BhNummern, MehrereJahreOderKatalogeFragenUndDieWahlBegrenztDenZug)
{
    struct Fall {
        const char *wahl; // what the choice leaves in ToAwKey
        const char *erwartet;
    };
    // A choice is a four-digit year followed directly by the catalogue, so "20240000000001" means
    // 2024 and catalogue 0000000001. With "2024STANDARD" the rows 24-0001 and 24-0005 qualify; the
    // first is taken, so 24-0005 is drawn although 24-0002 is lower.
    const Fall faelle[] = {
        {"2024STANDARD", "24-0005"},
        {"20240000000001", "24-0002"},
        {"2025STANDARD", "25-0001"},
        {"", "24-0002"},       // cancelled: the lowest year, in it the lowest number
        {"2023STANDARD", ""},  // nothing free there
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wahl);
        // The flags used here are 0 and 1, so the condition matches the whole pool and each case
        // starts from the same five rows.
        VZ_ASSERT_OK(s->execute(Query(QStringLiteral("DELETE FROM {auftkonr} WHERE \"belegt\" >= 0"))));
        pool({{"E", "25-0001", 0, 2025, "STANDARD"},
              {"E", "24-0005", 0, 2024, "STANDARD"},
              {"E", "24-0002", 0, 2024, "0000000001"},
              {"E", "24-0001", 1, 2024, "STANDARD"},
              {"D", "23-0001", 0, 2023, "STANDARD"}});
        QStringList jahre, kataloge;
        // The handler returns nothing; its answer is what it leaves in ToAwKey. It is installed
        // anew for each case because it captures that case's lists and choice.
        bhSetKatalogAuswahl([&](const QStringList &j, const QStringList &k) {
            jahre = j;
            kataloge = k;
            env.set(QStringLiteral("ToAwKey"), QString::fromLatin1(f.wahl));
        });
        const QString erwartet = *f.erwartet ? nr20(QString::fromLatin1(f.erwartet)) : kLeer;
        EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E")), erwartet);
        // Only free numbers of the wanted kind are offered. 2023 is missing since its one row is
        // of kind D, and STANDARD is listed once although two free rows have it. Both lists are
        // sorted.
        EXPECT_EQ(jahre, (QStringList{QStringLiteral("2024"), QStringLiteral("2025")}));
        EXPECT_EQ(kataloge, (QStringList{QStringLiteral("0000000001"), QStringLiteral("STANDARD")}));
        EXPECT_EQ(env.text(QStringLiteral("ToAwKey")), QString::fromLatin1(f.wahl)) << "left to the caller to clear";
        if (*f.erwartet) {
            EXPECT_TRUE(poolZeile(erwartet).startsWith(QStringLiteral("E 1 ")));
        }
        env.set(QStringLiteral("ToAwKey"), QString());
    }
}

TEST_P(BhNummern, DasNiedrigsteJahrKommtVorDerNiedrigstenNummer)
{
    // Sorted by number alone, A-2025 would come first; the year decides before the number does.
    pool({{"E", "A-2025", 0, 2025, "STANDARD"}, {"E", "Z-2024", 0, 2024, "STANDARD"}});
    // several years, no choice installed: the whole kind, in pool order
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("Z-2024")));
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("A-2025")));
}

TEST_P(BhNummern, GewuenschteNummern)
{
    pool({{"E", "FREI", 0, 2024, "STANDARD"},
          {"E", "GEZOGEN", 1, 2024, "STANDARD"},
          {"E", "GETIPPT", 2, 2025, "STANDARD"},
          {"D", "ANDERSWO", 0, 2023, "0000000007"}});
    struct Fall {
        const char *art;
        const char *nummer;
        bool abgelehnt;
        const char *danach; // the pool row afterwards
    };
    // The order of the cases matters. The last two ask for FREI and NEU again and are refused only
    // because the first two cases took them.
    const Fall faelle[] = {
        {"E", "FREI", false, "E 1 2024 STANDARD"},
        {"E", "NEU", false, "E 2 2026 STANDARD"}, // added as typed by hand, this year
        {"D", "NEU-D", false, "D 2 2026 STANDARD"},
        {"E", "GEZOGEN", true, "E 1 2024 STANDARD"},
        {"E", "GETIPPT", true, "E 2 2025 STANDARD"},
        {"E", "FREI", true, "E 1 2024 STANDARD"}, // taken by the first case
        {"E", "NEU", true, "E 2 2026 STANDARD"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        // Without this the box of an earlier refusal would still be in the list and fail the next
        // accepted number.
        interaction().clear();
        const QString r = bhNeueAuftragsnummer(QString::fromLatin1(f.art), QString::fromLatin1(f.nummer));
        EXPECT_EQ(r, f.abgelehnt ? kVorhanden : kLeer);
        EXPECT_EQ(boxen(), f.abgelehnt ? QStringList{kVorhanden} : QStringList());
        EXPECT_EQ(poolZeile(QString::fromLatin1(f.nummer)), QString::fromLatin1(f.danach));
    }
    // a number the pool holds under another year and catalogue than the one
    // chosen is still that number: taken, never added a second time
    int gefragt = 0;
    bhSetKatalogAuswahl([&](const QStringList &, const QStringList &) {
        ++gefragt;
        env.set(QStringLiteral("ToAwKey"), QStringLiteral("2024STANDARD"));
    });
    // Gives kind D free numbers in a second year and catalogue, next to ANDERSWO. With only one
    // combination the handler would not be called at all.
    pool({{"D", "D-2024", 0, 2024, "STANDARD"}});
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("D"), QStringLiteral("ANDERSWO")), kLeer);
    EXPECT_EQ(gefragt, 1) << "the choice is shown also when a number is wanted";
    // The flag is 1, not 2: the number was already in the pool as a free one, so it is drawn and
    // keeps its own year and catalogue despite the choice of 2024.
    EXPECT_EQ(poolZeile(QStringLiteral("ANDERSWO")), QStringLiteral("D 1 2023 0000000007"));
    EXPECT_EQ(storedCount(QStringLiteral("auftkonr"), QStringLiteral("\"auft_nr\" = 'ANDERSWO'")), 1);
}

TEST_P(BhNummern, ZurueckgegebeneNummernSindWiederFreiGetippteVerlassenDenPool)
{
    pool({{"E", "E-1", 0, 2026, "STANDARD"}, {"E", "E-2", 0, 2026, "STANDARD"}, {"E", "E-3", 0, 2026, "STANDARD"}});
    const QString erste = NeueAuftragsnummer(QStringLiteral("E"));
    const QString zweite = NeueAuftragsnummer(QStringLiteral("E"));
    ASSERT_EQ(erste, nr20(QStringLiteral("E-1")));
    ASSERT_EQ(zweite, nr20(QStringLiteral("E-2")));
    // A drawn number goes back from flag 1 to 0 and keeps its row. Being the lowest free one, it
    // comes before E-3 in the next draw.
    EXPECT_TRUE(NeueAuftragsnummerVerwerfen(QStringLiteral("E"), erste));
    EXPECT_EQ(poolZeile(erste), QStringLiteral("E 0 2026 STANDARD"));
    EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), erste) << "the number given back is drawn again first";

    EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E"), QStringLiteral("GETIPPT")), kLeer);
    // A typed number has flag 2, and giving it back deletes the row. If it were set free instead,
    // a later draw could hand out a number that was never part of the pool.
    EXPECT_TRUE(NeueAuftragsnummerVerwerfen(QStringLiteral("E"), QStringLiteral("GETIPPT")));
    EXPECT_EQ(poolZeile(QStringLiteral("GETIPPT")), QString()) << "a typed number leaves the pool";

    // a free number and one not in the pool stay as they are
    EXPECT_TRUE(bhNeueAuftragsNummerVerwerfen(QStringLiteral("E"), QStringLiteral("E-3")));
    EXPECT_TRUE(bhNeueAuftragsNummerVerwerfen(QStringLiteral("E"), QStringLiteral("FEHLT")));
    EXPECT_TRUE(bhNeueAuftragsNummerVerwerfen(QStringLiteral("E"), QString()));
    EXPECT_EQ(poolZeile(QStringLiteral("E-3")), QStringLiteral("E 0 2026 STANDARD"));
    // E-1, E-2 and E-3 are left. Giving back FEHLT or an empty number reports success but adds no
    // row.
    EXPECT_EQ(storedCount(QStringLiteral("auftkonr")), 3);
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(BhNummern, InnerhalbEinerOffenenTransaktionKeinFormularUndKeinKasten)
{
    int gefragt = 0;
    bhSetKatalogAuswahl([&](const QStringList &, const QStringList &) { ++gefragt; });
    // Two years are free, so outside a transaction the choice would be shown. Inside one, nothing
    // may wait for a user while locks are held, and the draw takes the lowest year by itself.
    pool({{"E", "E-2024", 0, 2024, "STANDARD"},
          {"E", "E-2025", 0, 2025, "STANDARD"},
          {"E", "BELEGT", 1, 2024, "STANDARD"}});
    Transaction t(*s);
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("E-2024")));
    // With no box allowed, the returned sentence is all the caller gets to learn of the refusal.
    EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E"), QStringLiteral("BELEGT")), kVorhanden);
    VZ_ASSERT_OK(t.rollback());
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(boxen().isEmpty()) << "the box guard of the fixture fails a box shown inside the level";
    EXPECT_EQ(poolZeile(QStringLiteral("E-2024")), QStringLiteral("E 0 2024 STANDARD"))
        << "the caller's level rolled back: the number is free, nothing is lost";
}

TEST_P(BhNummern, EinLogbuchDasInnerhalbEinerOffenenTransaktionNichtGeschriebenWirdMeldetSichAufStandardfehler)
{
    const QString logFehler = QStringLiteral("Logbuch konnte nicht angelegt werden !");
    pool({{"E", "BELEGT", 1, 2026, "STANDARD"}});
    // The log book is written into the folder named by setpath. Pointing it at a missing folder
    // makes each write fail.
    env.set(QStringLiteral("setpath"), folder().dir().file(QStringLiteral("fehlt"))); // no such folder
    {
        Transaction t(*s);
        ::testing::internal::CaptureStderr();
        // the refusal goes to the log book, which cannot be written
        EXPECT_EQ(bhNeueAuftragsnummer(QStringLiteral("E"), QStringLiteral("BELEGT")), kVorhanden);
        EXPECT_FALSE(glLogbuch(QStringLiteral("Rechnung gespeichert"))) << "the caller's result tells";
        // Fetching the text also ends the capture. It is done before the checks, whose own output
        // should not land in it.
        const QString fehler = QString::fromStdString(::testing::internal::GetCapturedStderr());
        // Two failed writes are expected: the refusal that bhNeueAuftragsnummer logs, and the
        // direct call of glLogbuch.
        EXPECT_EQ(fehler.count(logFehler), 2) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("LOGBUCH.BIN"))) << fehler.toStdString();
        EXPECT_TRUE(boxen().isEmpty()) << "no box while the level is open (the fixture's box guard fails one)";
        VZ_ASSERT_OK(t.commit());
    }
    // without an open level the failure is a box again
    EXPECT_FALSE(glLogbuch(QStringLiteral("Rechnung gespeichert")));
    EXPECT_EQ(boxen(), QStringList{logFehler});
}

// ---- invoice number pool

TEST_P(BhNummern, LeererRechnungsnummernpoolWirdMitZehntausendNummernGefuellt)
{
    // The first draw finds no rows, adds 1 to 10000 and takes 1. The second finds free numbers and
    // adds nothing, which leaves 9998 free.
    EXPECT_EQ(NeueRechnungsnummer(), 1);
    EXPECT_EQ(NeueRechnungsnummer(), 2);
    EXPECT_EQ(rechkonr(), 10000);
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 1")), 2);
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 0 AND \"rgnr\" BETWEEN 3 AND 10000")), 9998);
}

TEST_P(BhNummern, VollerRechnungsnummernpoolWaechstUm501)
{
    // The first draw adds 10001 to 10501, which is 501 numbers, and takes the first of them. 500
    // remain free, and the next draw uses one of these instead of growing the pool again.
    rechnungsnummern(1, 10000, 1);
    EXPECT_EQ(NeueRechnungsnummer(), 10001);
    EXPECT_EQ(rechkonr(), 10501);
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 0 AND \"rgnr\" BETWEEN 10002 AND 10501")), 500);
    EXPECT_EQ(NeueRechnungsnummer(), 10002);
}

TEST_P(BhNummern, ZurueckgegebeneRechnungsnummerKommtZuerstUndNurEinmalZurueck)
{
    rechnungsnummern(1, 5, 0);
    EXPECT_EQ(NeueRechnungsnummer(), 1);
    EXPECT_EQ(NeueRechnungsnummer(), 2);
    EXPECT_EQ(NeueRechnungsnummer(), 3);
    EXPECT_TRUE(NeueRechnungsnummerVerwerfen(2));
    EXPECT_TRUE(boxen().isEmpty());
    // The pool has 1 and 3 taken and 2, 4 and 5 free at this point, so the draw fills the gap
    // instead of going on with 4.
    EXPECT_EQ(NeueRechnungsnummer(), 2) << "below the highest taken, before any higher free number";
    EXPECT_TRUE(NeueRechnungsnummerVerwerfen(2));

    // The number is right-aligned in a fixed width, so 2 and 77 end in the same column of the
    // message.
    const QString nichtVergeben =
        QStringLiteral("Die Rechnungsnummer                    2 ist noch nicht vergeben !");
    // A number that is free, one never drawn and one missing from the pool are all refused with
    // the same kind of message, and none of the calls changes or adds a row.
    EXPECT_FALSE(NeueRechnungsnummerVerwerfen(2)) << "given back twice";
    EXPECT_FALSE(NeueRechnungsnummerVerwerfen(5)) << "never drawn";
    EXPECT_FALSE(NeueRechnungsnummerVerwerfen(77)) << "not in the pool";
    // This has to stop the test when it fails, because the lines below read the boxes by index.
    ASSERT_EQ(boxen().size(), 3);
    EXPECT_EQ(boxen().at(0), nichtVergeben);
    EXPECT_EQ(interaction().shown().at(0).box.title, QStringLiteral("Fehler"));
    EXPECT_TRUE(boxen().at(2).contains(QStringLiteral("                  77 ist")));
    // 1 and 3 are still taken. The count of five rows below shows that 77 was not added by the
    // attempt to give it back.
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 1")), 2);
    EXPECT_EQ(rechkonr(), 5);
}

TEST_P(BhNummern, EinAnderswoGehaltenerPoolsatzWirdUebersprungenOderBegrenztAbgewartet)
{
    rechnungsnummern(1, 3, 0);
    pool({{"E", "E-1", 0, 2026, "STANDARD"}, {"E", "E-2", 0, 2026, "STANDARD"}});
    // Keeps the SQLite branch short: each draw there waits out this time before it gives up.
    s->settings().lockWaitMs = 300;
    const QString name = QStringLiteral("vz_bh_halter");
    {
        // The connection and its query live in this block because Qt wants no object to use a
        // connection any more when removeDatabase is called for its name.
        QSqlDatabase halter = otherConnection(name);
        QSqlQuery q(halter);
        if (engine() == Engine::Postgres) {
            // another workstation in the middle of taking the lowest numbers
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM \"rechkonr\" WHERE \"rgnr\" = 1 FOR UPDATE")));
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM \"auftkonr\" WHERE \"auft_nr\" = 'E-1' FOR UPDATE")));
            // Postgres locks single rows, so a draw can pass over number 1 and take 2. SQLite has
            // one write lock for the whole database, so there is nothing to skip to and the other
            // branch expects a refusal.
            EXPECT_EQ(NeueRechnungsnummer(), 2) << "skipped, not waited for";
            EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("E-2")));
            EXPECT_TRUE(boxen().isEmpty());
        } else {
            // another writer holds the database: the wait is bounded and told
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
            EXPECT_EQ(NeueRechnungsnummer(), 0);
            EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), kLeer);
            ASSERT_EQ(boxen().size(), 2);
            EXPECT_TRUE(boxen().at(0).contains(lockedText()));
            EXPECT_TRUE(boxen().at(0).startsWith(QStringLiteral(" 109 ")));
        }
        // Ends the holder's transaction and releases its locks. The query is finished and the
        // connection closed before the fixture's session draws again.
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        q.finish();
        halter.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Holds on both engines. On Postgres 2 was drawn and 1 is the gap below it; on SQLite the
    // refused draws took nothing.
    EXPECT_EQ(NeueRechnungsnummer(), 1) << "the lowest free number again once it is no longer held";
    EXPECT_EQ(NeueAuftragsnummer(QStringLiteral("E")), nr20(QStringLiteral("E-1")));
}

// ---- disposition numbers

TEST_P(BhNummern, DispositionsnummernImBandDerEinstellungen)
{
    const QString a = QStringLiteral("A-1");
    dispositionen(a, {1, 2, 500});
    dispositionen(QStringLiteral("A-10"), {7});   // a longer order number is another order
    dispositionen(QStringLiteral(" A-1"), {8});   // so is one with a leading blank
    // Opened under the table's own name, which is the alias bhDisp_NrNeu searches when none is
    // given.
    use(*s, QStringLiteral("auftdisp"), CursorOptions::ordered(QStringLiteral("auftdisp_1")));
    struct Fall {
        const char *von;
        const char *bis;
        const char *auftrag;
        int erwartet;
    };
    // The result is the highest number of the order below bisdisp_nr plus one, but at least
    // vondisp_nr. For 1..400 the 500 is ignored and 2 + 1 = 3 comes out; for 600..999999 the 501
    // is below the band and is lifted to 600.
    const Fall faelle[] = {
        {"1", "999999", "A-1", 501},  // the highest of the order
        {"1", "400", "A-1", 3},       // the band below the other program's numbers
        {"1", "500", "A-1", 3},       // numbers at the bound are never looked at
        {"400", "999999", "A-1", 501},
        {"600", "999999", "A-1", 600}, // lower numbers only lift the result
        {"1", "999999", "B-1", 1},     // no dispositions yet
        {"5", "999999", "B-1", 5},
        {"", "", "B-1", 1},            // defaults 1 and 999999
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + ".." + f.bis + " " + f.auftrag);
        if (*f.von)
            env.set(QStringLiteral("vondisp_nr"), QString::fromLatin1(f.von));
        else
            env.set(QStringLiteral("vondisp_nr"), QStringLiteral("1"));
        env.set(QStringLiteral("bisdisp_nr"), *f.bis ? QString::fromLatin1(f.bis) : QStringLiteral("999999"));
        EXPECT_EQ(dispNr(QString::fromLatin1(f.auftrag)), f.erwartet);
    }
    // without an open cursor of that name the stored dispositions count
    env.set(QStringLiteral("vondisp_nr"), QStringLiteral("1"));
    env.set(QStringLiteral("bisdisp_nr"), QStringLiteral("999999"));
    // No cursor has this alias, so the number comes from the table itself and equals the result
    // with an open cursor.
    EXPECT_EQ(dispNr(a, QStringLiteral("nicht_offen")), 501);
}

TEST_P(BhNummern, UngespeicherteDispositionenZaehlenDerFilterVerbirgtNichts)
{
    const QString a = QStringLiteral("A-1");
    dispositionen(a, {1, 2});
    // With table buffering appended rows stay in the cursor until tableUpdate, so they can be seen
    // only there and not in the database.
    CursorOptions o = CursorOptions::ordered(QStringLiteral("auftdisp_2"), Buffering::Table);
    o.filter = Condition::lt(QStringLiteral("disp_nr"), 2);
    Cursor &c = use(*s, QStringLiteral("auftdisp"), o, QStringLiteral("dispo"));
    VZ_ASSERT_OK(c.first());
    // The search has to move through the cursor's rows. The position is kept here to check that
    // the form still stands on the same record afterwards.
    const qint64 stand = c.recno();
    ASSERT_NE(stand, 0);

    EXPECT_EQ(dispNr(a, QStringLiteral("dispo")), 3) << "the filter hides disposition 2 from the form, not here";
    VZ_ASSERT_OK(c.append({{QStringLiteral("auft_nr"), a}, {QStringLiteral("disp_nr"), 3}}));
    // The append left the cursor on the new row. It goes back to disposition 1 so that the
    // restored position is a stored, visible record.
    VZ_ASSERT_OK(c.go(stand));
    EXPECT_EQ(dispNr(a, QStringLiteral("dispo")), 4) << "several dispositions before one save are consecutive";
    EXPECT_EQ(c.recno(), stand) << "the record is restored";
    EXPECT_EQ(c.order(), QStringLiteral("auftdisp_2"));
    auto seen = c.count();
    VZ_ASSERT_OK(seen);
    // Only disposition 1 passes the condition disp_nr < 2. A filter left switched off by the
    // search would show 2 and 3 as well.
    EXPECT_EQ(*seen, 1) << "the filter is in force again";
    VZ_ASSERT_OK(c.append({{QStringLiteral("auft_nr"), a}, {QStringLiteral("disp_nr"), 4}}));
    const qint64 neu = c.recno();
    EXPECT_EQ(dispNr(a, QStringLiteral("dispo")), 5);
    EXPECT_EQ(c.recno(), neu) << "standing on an appended row";
    // From the last appended row one step forward leads past the end. There is no current record
    // to go back to in this state, so it is tested separately.
    VZ_ASSERT_OK(c.skip(1));
    ASSERT_TRUE(c.eof());
    EXPECT_EQ(dispNr(a, QStringLiteral("dispo")), 5);
    EXPECT_TRUE(c.eof()) << "past the last row stays past the last row";
    // Dispositions 3 and 4 were appended but exist only in the buffer.
    EXPECT_EQ(storedCount(QStringLiteral("auftdisp")), 2) << "nothing is saved by the search";
}

TEST_P(BhNummern, EineGeloeschteAberNochGespeicherteDispositionBehaeltIhreNummer)
{
    const QString a = QStringLiteral("A-1");
    dispositionen(a, {1, 2, 3});
    Cursor &c =
        use(*s, QStringLiteral("auftdisp"), CursorOptions::ordered(QStringLiteral("auftdisp_1"), Buffering::Table));
    // The search key is the order number padded to 20 characters, followed by the disposition
    // number right-aligned in six.
    auto hit = c.seek(nr20(a) + QStringLiteral("     3"));
    VZ_ASSERT_OK(hit);
    ASSERT_TRUE(*hit);
    // Removes the row in the buffer only. Looking at the buffer alone, 2 would be the highest
    // number and 3 would be given out while the stored row still has it.
    VZ_ASSERT_OK(c.remove());
    const int n = dispNr(a);
    EXPECT_EQ(n, 4) << "3 is still stored until the save deletes it";
    VZ_ASSERT_OK(c.append({{QStringLiteral("auft_nr"), a}, {QStringLiteral("disp_nr"), n}}));
    // Writes the deletion of 3 and the new row 4 in one save, after which 1, 2 and 4 are stored.
    VZ_EXPECT_OK(s->tableUpdate({QStringLiteral("auftdisp")}));
    EXPECT_EQ(storedCount(QStringLiteral("auftdisp"), QStringLiteral("\"disp_nr\" IN (1, 2, 4)")), 3);
}

TEST_P(BhNummern, EinVollesDispositionsbandGibtKeineNummerDoppelt)
{
    const QString a = QStringLiteral("A-1");
    dispositionen(a, {999998, 999999});
    use(*s, QStringLiteral("auftdisp"));
    struct Fall {
        const char *von;
        const char *bis;
        const char *meldung;
    };
    // The upper bound itself is never given out. With bound 999999 the highest number below it is
    // 999998, and the next would be the bound. With 5000000 the stored 999999 counts too, and the
    // next number would have seven digits. With 10 and 10 the band is empty from the start.
    const Fall faelle[] = {
        {"1", "999999", "Für den Auftrag A-1 ist keine Dispositionsnummer mehr frei: die Nummern bis 999998 sind "
                        "vergeben (Einstellung bisdisp_nr)."},
        {"1", "5000000", "Für den Auftrag A-1 ist keine Dispositionsnummer mehr frei: die Nummern bis 999999 sind "
                         "vergeben (Einstellung bisdisp_nr)."}, // six digits at most
        {"10", "10", "Die Einstellungen vondisp_nr (10) und bisdisp_nr (10) lassen keine Dispositionsnummer zu."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bis);
        env.set(QStringLiteral("vondisp_nr"), QString::fromLatin1(f.von));
        env.set(QStringLiteral("bisdisp_nr"), QString::fromLatin1(f.bis));
        auto n = bhDisp_NrNeu(a);
        ASSERT_FALSE(n.ok()) << *n;
        EXPECT_EQ(n.error().text, QString::fromUtf8(f.meldung));
    }
}

// ---- material lines and stock documents

TEST_P(BhNummern, LetzteLaufendeNummerEinerDisposition)
{
    // The highest number 5 is neither the first nor the last row of its disposition, so the result
    // cannot come from the row order. The 7 belongs to A-10, which merely begins like A-1.
    Cursor &c = use(*s, QStringLiteral("auftarti"));
    const struct {
        const char *auftrag;
        int disp;
        int lfd;
    } zeilen[] = {{"A-1", 1, 1}, {"A-1", 1, 5}, {"A-1", 1, 2}, {"A-1", 2, 9}, {"A-10", 1, 7}};
    for (const auto &z : zeilen)
        VZ_ASSERT_OK(c.append({{QStringLiteral("auft_nr"), QString::fromLatin1(z.auftrag)},
                               {QStringLiteral("disp_nr"), z.disp},
                               {QStringLiteral("lfd_nr"), z.lfd}}));
    // The function must give the same answers with and without an open transaction of the caller,
    // so the whole set runs twice.
    for (bool inSave : {false, true}) {
        SCOPED_TRACE(inSave ? "inside a level" : "outside");
        std::optional<Transaction> t;
        if (inSave)
            t.emplace(*s);
        EXPECT_EQ(*bhLetzteLfd_nr(QStringLiteral("A-1"), 1), 5);
        EXPECT_EQ(*bhLetzteLfd_nr(QStringLiteral("A-1"), 2), 9);
        // 0 stands for "no lines yet" and is not an error, so a caller can add one to it to get
        // the first line number.
        EXPECT_EQ(*bhLetzteLfd_nr(QStringLiteral("A-1"), 3), 0);
        EXPECT_EQ(*bhLetzteLfd_nr(QStringLiteral("A-"), 1), 0) << "exactly this order number";
        if (t)
            VZ_ASSERT_OK(t->commit());
    }
}

TEST_P(BhNummern, NaechsteBelegnummerZwischenDenGrenzen)
{
    // The limits are 2026000000 and 2026999999, the numbers of one year.
    const qint64 von = 2026LL * 1000000, bis = von + 999999;
    EXPECT_EQ(*bhNeueLiefkopf_Nr(von, bis), von + 2) << "the first document of a year";
    Cursor &c = use(*s, QStringLiteral("liefkopf"));
    // Only the middle document lies between the limits. The neighbours from 2025 and 2027 must not
    // influence the result.
    for (qint64 n : {2025000900LL, 2026000005LL, 2027000001LL})
        VZ_ASSERT_OK(c.append({{QStringLiteral("liefkopf_nr"), n}}));
    EXPECT_EQ(*bhNeueLiefkopf_Nr(von, bis), 2026000006);
    {
        Transaction t(*s);
        // The same number as before the transaction: asking reserves nothing. It moves on to
        // 2026000007 only after the append below has used 2026000006.
        EXPECT_EQ(*bhNeueLiefkopf_Nr(von, bis), 2026000006);
        VZ_ASSERT_OK(c.append({{QStringLiteral("liefkopf_nr"), 2026000006}}));
        EXPECT_EQ(*bhNeueLiefkopf_Nr(von, bis), 2026000007) << "the own save's numbers count";
        VZ_ASSERT_OK(t.commit());
    }
    // Takes 2026999998, the last number the function may give out. What is left is the limit
    // itself, and that is refused with an error.
    VZ_ASSERT_OK(c.append({{QStringLiteral("liefkopf_nr"), bis - 1}}));
    auto voll = bhNeueLiefkopf_Nr(von, bis);
    ASSERT_FALSE(voll.ok()) << "the upper bound is never seen, so it must not be handed out";
    EXPECT_EQ(voll.error().text, QStringLiteral("Zwischen 2026000000 und 2026999999 ist keine Belegnummer mehr frei."));
}

// ---- several processes at once

TEST_P(BhNummern, MehrereProzesseZiehenNieEineNummerDoppeltUndOhneLuecken)
{
    QList<QByteArray> nummern;
    const int gesamt = kProzesse * kZuegeJeProzess;
    // Ten numbers more than the children need, so no child meets an empty pool. Seven digits with
    // leading zeros make the text order equal to the number order.
    for (int i = 1; i <= gesamt + 10; ++i)
        nummern.append(QStringLiteral("26/%1").arg(i, 7, 10, QChar(u'0')).toLatin1());
    {
        auto def = s->tableDef(QStringLiteral("auftkonr"));
        Transaction t(*s);
        // The flag belegt is left out of these rows, and the children still have to find them as
        // free numbers.
        RowInserter ins(database(), *def);
        for (const QByteArray &n : std::as_const(nummern))
            VZ_ASSERT_OK(ins.insert({{QStringLiteral("typ"), QStringLiteral("E")},
                                     {QStringLiteral("auft_nr"), QString::fromLatin1(n)},
                                     {QStringLiteral("jahr"), 2026},
                                     {QStringLiteral("katalog"), QStringLiteral("STANDARD")}}));
        VZ_ASSERT_OK(t.commit());
    }
    // the invoice pool starts empty: the processes also extend it at the same time

    std::vector<std::unique_ptr<QProcess>> kinder;
    QStringList ausgaben;
    // All children are started before the first is waited for; otherwise they would run one after
    // the other and never compete.
    for (int p = 0; p < kProzesse; ++p) {
        ausgaben.append(folder().dir().file(QStringLiteral("ziehen%1.txt").arg(p)));
        kinder.push_back(kindStarten(ausgaben.back()));
    }
    for (auto &k : kinder) {
        // The limit is longer than the children's lock wait of five minutes, so a child can still
        // report a lock it did not get.
        ASSERT_TRUE(k->waitForFinished(10 * 60 * 1000)) << "the child processes are bounded";
        EXPECT_EQ(k->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(k->exitCode(), 0);
    }
    // A number that two children drew is kept once in a set, so any duplicate makes the set
    // smaller than the number of draws.
    QSet<qint64> rechnungen, dispositionen;
    QSet<QString> auftraege;
    for (const QString &aus : std::as_const(ausgaben)) {
        QFile f(aus);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(l.size(), kZuegeJeProzess) << (l.isEmpty() ? std::string() : l.last().toStdString());
        for (const QString &line : l) {
            const QStringList teile = line.split(u' ');
            // Stops the test on an ERR line of another shape before its fields are read by index.
            ASSERT_EQ(teile.size(), 3) << line.toStdString();
            rechnungen.insert(teile[0].toLongLong());
            auftraege.insert(teile[1]);
            dispositionen.insert(teile[2].toLongLong());
        }
    }
    EXPECT_EQ(rechnungen.size(), gesamt) << "no invoice number twice";
    EXPECT_EQ(auftraege.size(), gesamt) << "no order number twice";
    EXPECT_EQ(dispositionen.size(), gesamt) << "no disposition number twice";
    // Together with the sizes above this proves the exact result: 100 different numbers, and each
    // of 1 to 100 among them. The ten spare order numbers must therefore be untouched.
    for (int i = 1; i <= gesamt; ++i) {
        EXPECT_TRUE(rechnungen.contains(i)) << "invoice number gap at " << i;
        EXPECT_TRUE(dispositionen.contains(i)) << "disposition number gap at " << i;
        EXPECT_TRUE(auftraege.contains(QString::fromLatin1(nummern[i - 1]))) << "order number left out: " << i;
    }
    // Each child may find the pool empty at the start, but only one may fill it. 100 draws do not
    // come near the 10000 numbers of one filling.
    EXPECT_EQ(rechkonr(), 10000) << "the pool was extended once";
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 1")), gesamt);
    EXPECT_EQ(storedCount(QStringLiteral("auftkonr"), QStringLiteral("\"belegt\" = 1")), gesamt);
    EXPECT_EQ(storedCount(QStringLiteral("auftdisp")), gesamt);
}

TEST_P(BhNummern, SpeichernAnAchtArbeitsplaetzenZiehenRechnungsnummernUeberMehrereErweiterungenOhneAbweisung)
{
    // One taken number is enough for a full pool, so the first save already has to extend it. An
    // empty pool would get 10000 numbers at once, and no extension would follow during the test.
    rechnungsnummern(1, 1, 1);
    // 4000 saves from a full pool: it grows by 501 eight times while the saves go on

    std::vector<std::unique_ptr<QProcess>> kinder;
    QStringList ausgaben;
    for (int p = 0; p < kSpeicherProzesse; ++p) {
        ausgaben.append(folder().dir().file(QStringLiteral("speichern%1.txt").arg(p)));
        kinder.push_back(kindStarten(ausgaben.back(), QStringLiteral("speichern")));
    }
    for (auto &k : kinder) {
        ASSERT_TRUE(k->waitForFinished(10 * 60 * 1000)) << "the child processes are bounded";
        EXPECT_EQ(k->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(k->exitCode(), 0);
    }
    QSet<qint64> rechnungen;
    int abgewiesen = 0;
    for (const QString &aus : std::as_const(ausgaben)) {
        QFile f(aus);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // A refused save writes a line too, so a smaller count means that a child stopped early.
        EXPECT_EQ(l.size(), kSpeichernJeProzess);
        for (const QString &line : l) {
            if (line.startsWith(QStringLiteral("ERR")))
                ++abgewiesen;
            else
                rechnungen.insert(line.toLongLong());
        }
    }
    QFile logbuch(folder().dir().file(QStringLiteral("LOGBUCH.BIN")));
    // Only the beginning of the log book is read, to keep a failure message readable. If there is
    // no log book the text is empty, which is the normal case.
    const QByteArray meldungen = logbuch.open(QIODevice::ReadOnly) ? logbuch.read(20 * 252) : QByteArray();
    EXPECT_EQ(abgewiesen, 0) << "refused saves; the log book begins:\n" << vz::fromCp1252(meldungen).toStdString();
    const int gesamt = kSpeicherProzesse * kSpeichernJeProzess;
    EXPECT_EQ(rechnungen.size(), gesamt - abgewiesen) << "no invoice number twice";
    // The gap check makes sense only when all saves went through; with refusals the highest number
    // reached is not known here.
    if (abgewiesen == 0) {
        // Number 1 was taken beforehand, so the 4000 saves must have received 2 to 4001.
        for (qint64 n = 2; n <= gesamt + 1; ++n)
            ASSERT_TRUE(rechnungen.contains(n)) << "invoice number gap at " << n;
    }
    // Eight extensions give 4008 numbers, enough for 4000 saves, while seven give only 3507. With
    // the first number that makes 4009 rows; more would mean that two processes extended the pool
    // for the same shortage.
    EXPECT_EQ(rechkonr(), 1 + 8 * 501) << "the pool grew by 501 at a time, never twice at once";
    EXPECT_EQ(rechkonr(QStringLiteral("\"belegt\" = 1")), 1 + rechnungen.size());
    // The number taken beforehand has no user_nr, so it is counted in the check above but not in
    // this one.
    EXPECT_EQ(rechkonr(QStringLiteral("\"user_nr\" <> ''")), rechnungen.size()) << "every save recorded its invoice";
}

// Runs each test once per engine. The prefix Engines is also part of the filter in kindStarten: if
// it changes only here, no test matches in the child, googletest sets up no environment, and the
// child ends without drawing.
INSTANTIATE_TEST_SUITE_P(Engines, BhNummern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
