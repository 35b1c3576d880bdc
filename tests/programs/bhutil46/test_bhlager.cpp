// Stock movements - on both engines: the caller's buffer at once, the save
// relative to the stored figures, prices from the row read in the save, the
// reorder-level mail after the commit, several processes at once.

#include "tests/programs/bhtest.h"

#include "platform/db/numbers.h"
#include "platform/db/statementrecorder.h"
#include "programs/bhutil46/bhlager.h"
#include "tests/support/smtptestserver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <unistd.h>

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Books stock movements through bhArtiAbZu and follows them from the caller's table buffers to the
// stored rows. A movement changes the buffered artibest and arti rows at once; glTableUpdate then
// writes it, so most tests check the buffer, save, and check the stored figures. Other tests
// disturb that path with a foreign update, a refused row or an enclosing transaction, or check the
// warnings and list figures. The last test starts this binary again as child processes: the
// environment variables they are given send them into kindBewegen, and they exit before any test
// runs.
const QDate kTag(2026, 3, 16);

// The surcharges of 10, 20 and 50 percent are fixed here, and the price table further down counts
// on them: a purchase price of 2 gives 2.2, 2.4 and 3. A meldbest of 0 means no reorder level.
RowValues artikel(const char *nr, double bestand, int preisfind = 1, double meldbest = 0)
{
    return {{QStringLiteral("arti_nr"), QString::fromLatin1(nr)}, {QStringLiteral("bez"), QStringLiteral("Schraube")},
            {QStringLiteral("bestand"), bestand},                 {QStringLiteral("preisfind"), preisfind},
            {QStringLiteral("aufprozent"), 10},                   {QStringLiteral("aufprozent2"), 20},
            {QStringLiteral("aufprozentex"), 50},                 {QStringLiteral("meldbest"), meldbest}};
}

RowValues lagerplatz(const char *lort, const char *arti, double bestand)
{
    return {{QStringLiteral("lort_nr"), QString::fromLatin1(lort)},
            {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
            {QStringLiteral("bestand"), bestand},
            {QStringLiteral("lage_nr"), QStringLiteral("HAUPT")}};
}

// A stock row is identified by place and article together; either one alone can match several
// rows.
Condition platz(const char *lort, const char *arti)
{
    return gleich("lort_nr", QString::fromLatin1(lort)) && gleich("arti_nr", QString::fromLatin1(arti));
}

// ---- child processes: the test binary started again with VAZIDO_LAGER_CHILD

constexpr int kProzesse = 4;
// With 4 processes this makes 80 movements, so the parent expects 90 at L1 and 95 in total.
constexpr int kBewegungenJeProzess = 20;

// The body of a child process. It writes one OK line for each save that succeeded and an ERR line
// for each failure; the parent counts the first and fails on the second. The result becomes the
// exit code: 0 when the loop ran, 2 when the database, the session or a table could not be opened.
int kindBewegen(QTextStream &out)
{
    DatabaseConfig c;
    c.engine = qEnvironmentVariable("VAZIDO_LAGER_ENGINE") == QLatin1String("postgres") ? Engine::Postgres
                                                                                        : Engine::Sqlite;
    c.dataFolder = qEnvironmentVariable("VAZIDO_LAGER_FOLDER");
    if (c.engine == Engine::Postgres) {
        c.host = vz::test::pgSocketDir().value_or(QString());
        c.databaseName = vz::test::pgDatabaseName();
        c.userName = QStringLiteral("postgres");
    }
    c.lockWaitMs = 5 * 60 * 1000; // the test asserts the sums, not speed
    auto db = Database::open(c);
    if (!db) {
        out << "ERR " << db.error().text << '\n';
        return 2;
    }
    auto s = Session::create(*db);
    if (!s) {
        out << "ERR " << s.error().text << '\n';
        return 2;
    }
    (*s)->settings().lockWaitMs = c.lockWaitMs;
    // The booking functions take no session argument, so session and environment are registered
    // globally before the first call.
    setCurrentSession(*s);
    vz::ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    env.set(QStringLiteral("setpath"), c.dataFolder + u'/');
    setProjektUmgebung(&env);
    int code = 0;
    // Table buffering keeps a movement in the cursors until glTableUpdate. The aliases and orders
    // are the ones the fixture opens for the tests in the parent.
    if ((*s)->use(QStringLiteral("arti"), {}, CursorOptions::ordered(QStringLiteral("arti_1"), Buffering::Table)) &&
        (*s)->use(QStringLiteral("artibest"), {}, CursorOptions::ordered(QStringLiteral("artibest_1"), Buffering::Table))) {
        // One movement and one save per pass, so the children compete for the same two rows again
        // and again instead of once. Each pass receives 1 piece at 2.00.
        for (int i = 0; i < kBewegungenJeProzess; ++i) {
            if (!bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 1, 1, 2.0, kTag))
                out << "ERR movement\n";
            if (!glTableUpdate())
                out << "ERR save\n";
            else
                out << "OK\n";
        }
    } else {
        out << "ERR open\n";
        code = 2;
    }
    // env and s are locals, so the global pointers are cleared before the two go out of scope.
    setCurrentSession(nullptr);
    setProjektUmgebung(nullptr);
    return code;
}

// Turns a restarted test binary into a worker. GoogleTest sets up global environments before the
// first test, so a child does its movements here and leaves through _exit without running a
// fixture, which would otherwise seed tables of its own. In a normal run the variable is not set
// and SetUp returns at once.
class LagerKind : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariable("VAZIDO_LAGER_CHILD") != QLatin1String("bewegen"))
            return;
        // The code 3 remains if the output file cannot be opened, which keeps that case apart from
        // the codes of kindBewegen.
        int code = 3;
        {
            QFile file(qEnvironmentVariable("VAZIDO_LAGER_OUT"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&file);
                code = kindBewegen(out);
                // _exit skips destructors of living objects and the usual cleanup at exit, so the
                // text is flushed here and the file closed by the end of the block before it.
                out.flush();
            }
        }
        ::_exit(code);
    }
};

// Registered during static initialisation, so that it is in place before main runs the tests.
// GoogleTest takes ownership of the object; the pointer exists only to have something to
// initialise.
[[maybe_unused]] ::testing::Environment *const g_lagerKind = ::testing::AddGlobalTestEnvironment(new LagerKind);

// Every test starts with article M1 at a total of 15, held as 10 at L1 and 5 at L2. That the total
// equals the sum of the places is the rule many of the expected figures rest on. Rows are stored
// first and the cursors opened afterwards, with artibest selected so that tests can check that a
// call leaves the selection alone.
class BhLager : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("arti"), QStringLiteral("artibest"), QStringLiteral("liefkopf"),
                QStringLiteral("liefbewe"), QStringLiteral("auftarti")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        speichern(QStringLiteral("arti"), {artikel("M1", 15)});
        speichern(QStringLiteral("artibest"), {lagerplatz("L1", "M1", 10), lagerplatz("L2", "M1", 5)});
        arti = &oeffnen(QStringLiteral("arti"), QStringLiteral("arti_1"));
        best = &oeffnen(QStringLiteral("artibest"), QStringLiteral("artibest_1"));
        (void)form().select(QStringLiteral("artibest"));
    }

    // Reads the row the cursor stands on and does not move it; artiFeld and platzBestand seek
    // first and so change the position for later reads.
    double feld(Cursor &c, const char *name) { return c.value(QString::fromLatin1(name)).toDouble(); }
    double artiFeld(const char *nr, const char *name)
    {
        EXPECT_TRUE(*arti->seek(QString::fromLatin1(nr)));
        return feld(*arti, name);
    }
    double platzBestand(const char *lort, const char *nr)
    {
        // The key of artibest_1 is the place padded to 10 characters followed by the article, such
        // as "L1        M1". Without the padding the seek would miss.
        EXPECT_TRUE(*best->seek(QString::fromLatin1(lort).leftJustified(10) + QString::fromLatin1(nr)));
        return feld(*best, "bestand");
    }
    // Reads the stored figure, not the buffer of the open cursor, so it changes only once a save
    // has gone through.
    double artiGespeichert(const char *nr, const char *name)
    {
        return gespeichertZahl(QStringLiteral("arti"), QString::fromLatin1(name), gleich("arti_nr", QString::fromLatin1(nr)));
    }
    double platzGespeichert(const char *lort, const char *nr)
    {
        return gespeichertZahl(QStringLiteral("artibest"), QStringLiteral("bestand"), platz(lort, nr));
    }

    // What another workstation stores meanwhile.
    void andereSpeichert(const QString &sql)
    {
        {
            // The handle and the query live in an inner block because Qt wants no object to use a
            // connection any more when removeDatabase is called.
            QSqlDatabase c = otherConnection(QStringLiteral("andere"));
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("andere"));
    }

    // Both point to cursors opened by SetUp and are not owned here; they stay null if the base
    // setup was skipped or failed.
    Cursor *arti = nullptr;
    Cursor *best = nullptr;
};

} // namespace

TEST_P(BhLager, EineEntnahmeUndIhreRuecknahme)
{
    // Kind 2 is a withdrawal: 3 pieces at 4.00 take 10 to 7 and 15 to 12, and add 3 to the
    // quantity and 12 to the amount of the year. The average is 12 / 3 = 4.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 3, 4.0, kTag));
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("artibest"));
    EXPECT_DOUBLE_EQ(feld(*best, "bestand"), 7) << "artibest stands on the moved row";
    EXPECT_DOUBLE_EQ(artiFeld("M1", "bestand"), 12);
    EXPECT_DOUBLE_EQ(feld(*arti, "mgabjahr"), 3);
    EXPECT_DOUBLE_EQ(feld(*arti, "ebgabjahr"), 12);
    EXPECT_DOUBLE_EQ(feld(*arti, "evkdsjahr"), 4);
    EXPECT_EQ(arti->value(QStringLiteral("abdatum")).toDate(), kTag);
    ASSERT_TRUE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 7);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 12);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 3);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "ebgabjahr"), 12);

    // A return is a withdrawal with negative quantity, not a receipt: it takes the yearly
    // withdrawal figures back to 0 instead of raising the receipts.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, -3, 4.0, kTag)); // given back
    EXPECT_DOUBLE_EQ(platzBestand("L1", "M1"), 10);
    EXPECT_DOUBLE_EQ(artiFeld("M1", "bestand"), 15);
    ASSERT_TRUE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 10);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 15);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 0);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "ebgabjahr"), 0);
    EXPECT_FALSE(arti->hasChanges());
}

TEST_P(BhLager, ZugaengeSetzenPreiseNachDerPreisregel)
{
    // One row per price rule: article figures before, the receipt, figures after. In "gleitend",
    // 10 pieces at 5 join 10 pieces worth 30, so the average is (30 + 50) / 20 = 4 and the sale
    // prices are 4.4, 4.8 and 6. With "Nettopreis" the amount 25 sets the averages to 2.5, while
    // the sale prices still build on the unit price 2.
    struct Fall {
        const char *name;
        int preisfind;
        const char *netto, *durchschnitt;
        double bestand, mgzujahr, ebgzujahr, eekdsjahr, egdsjahr, evkpreis; // before
        double menge, einzel, gesamt;                                       // the receipt (gesamt < 0: q × price)
        // The last two cases stand apart. Taking back 5 pieces worth 10 leaves a yearly quantity
        // of 0, so the yearly average becomes 0 and the sale prices stay at 7. With
        // "durchschnittspreisermittlung" 0 the old sale price is weighted with the new purchase
        // price and gets no surcharge: (10 × 6 + 10 × 5) / 20 = 5.5.
        double eekdsjahrNeu, eespreisNeu, egdsjahrNeu, vk1, vk2, vkex;      // after
    } faelle[] = {
        {"leer, Preisregel 1", 1, "0", "1", 0, 0, 0, 0, 0, 0, 10, 2, -1, 2, 2, 2, 2.2, 2.4, 3},
        {"Nettopreis", 1, "1", "1", 0, 0, 0, 0, 0, 0, 10, 2, 25, 2.5, 2, 2.5, 2.2, 2.4, 3},
        {"gleitend", 4, "0", "1", 10, 10, 30, 3, 3, 3.3, 10, 5, -1, 4, 5, 4, 4.4, 4.8, 6},
        {"Festpreise", 3, "0", "1", 10, 10, 30, 3, 3, 9.99, 10, 5, -1, 4, 5, 4, 9.99, 9.99, 9.99},
        {"Jahresdurchschnitt", 2, "0", "1", 10, 10, 30, 3, 3, 0, 10, 5, -1, 4, 5, 4, 4.4, 4.8, 6},
        {"Durchschnitt 0: Preise bleiben", 2, "0", "1", 0, 5, 10, 2, 2, 7, -5, 2, -1, 0, 0, 2, 7, 7, 7},
        {"gewichtet ohne Aufschlag", 2, "0", "0", 10, 10, 30, 3, 3, 6, 10, 5, -1, 4, 5, 4, 5.5, 5.5, 5.5},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        // Each case gets its own article, P1 to P7, so no figures carry over from the case before.
        const QByteArray nr = "P" + QByteArray::number(++n);
        RowValues a = artikel(nr.constData(), f.bestand, f.preisfind);
        a.insert(QStringLiteral("mgzujahr"), f.mgzujahr);
        a.insert(QStringLiteral("ebgzujahr"), f.ebgzujahr);
        a.insert(QStringLiteral("eekdsjahr"), f.eekdsjahr);
        a.insert(QStringLiteral("egdsjahr"), f.egdsjahr);
        a.insert(QStringLiteral("evkpreis"), f.evkpreis);
        a.insert(QStringLiteral("evkpreis2"), f.evkpreis);
        a.insert(QStringLiteral("evkpreisex"), f.evkpreis);
        speichern(QStringLiteral("arti"), {a});
        speichern(QStringLiteral("artibest"), {lagerplatz("L1", nr.constData(), f.bestand)});
        env.set(QStringLiteral("lagernettopreis"), QString::fromLatin1(f.netto));
        env.set(QStringLiteral("durchschnittspreisermittlung"), QString::fromLatin1(f.durchschnitt));
        const QString art = QString::fromLatin1(nr);
        // Without a total the function works out quantity times price itself. The -1 in the table
        // stands for that, so a case cannot test a negative total.
        EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), art, 1, f.menge, f.einzel, kTag,
                               f.gesamt < 0 ? std::nullopt : std::optional<double>(f.gesamt)));
        ASSERT_TRUE(glTableUpdate()) << f.name;
        const Condition wo = gleich("arti_nr", art);
        const auto g = [&](const char *feld) { return gespeichertZahl(QStringLiteral("arti"), QString::fromLatin1(feld), wo); };
        EXPECT_DOUBLE_EQ(g("bestand"), f.bestand + f.menge) << f.name;
        EXPECT_DOUBLE_EQ(g("eekdsjahr"), f.eekdsjahrNeu) << f.name;
        EXPECT_DOUBLE_EQ(g("eespreis"), f.eespreisNeu) << f.name;
        EXPECT_DOUBLE_EQ(g("egdsjahr"), f.egdsjahrNeu) << f.name;
        EXPECT_DOUBLE_EQ(g("evkpreis"), f.vk1) << f.name;
        EXPECT_DOUBLE_EQ(g("evkpreis2"), f.vk2) << f.name;
        EXPECT_DOUBLE_EQ(g("evkpreisex"), f.vkex) << f.name;
        EXPECT_DOUBLE_EQ(artiFeld(nr.constData(), "evkpreis"), f.vk1) << "the caller's row as stored";
    }
}

TEST_P(BhLager, ZugangOhneBetragKorrekturUndFehlendeZeilen)
{
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L2"), QStringLiteral("M1"), 1, 4, 0, kTag)); // no amount
    // The correction returns false and is booked all the same: L2 goes from 5 by 4 and 1 to 10. It
    // does not count as a receipt, so mgzujahr stays at 4.
    EXPECT_FALSE(bhArtiAbZu(QStringLiteral("L2"), QStringLiteral("M1"), 6, 1, 0, kTag)); // correction
    EXPECT_FALSE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M9"), 1, 1, 1, kTag)); // no article
    // Without a stock row the call still returns true. The 3 pieces count in mgabjahr but are not
    // taken from the total, which therefore stays at 10 + 10 = 20.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L7"), QStringLiteral("M1"), 2, 3, 1, kTag));  // no stock row
    ASSERT_TRUE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L2", "M1"), 10);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 20) << "no stock row: the total stays the sum";
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgzujahr"), 4);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "ebgzujahr"), 0);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "eespreis"), 0) << "no amount: no prices";
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 3) << "the yearly figures move";
    EXPECT_EQ(gespeichert(QStringLiteral("arti"), QStringLiteral("zudatum"), gleich("arti_nr", QStringLiteral("M1"))),
              QList<QVariant>{kTag});
}

TEST_P(BhLager, DieSpeicherungRechnetRelativZumGespeichertenStand)
{
    // The movement has to come before the foreign updates: the buffer then still counts from 10,
    // and a save that wrote the buffered figure would store 20 where 20 + 10 = 30 is right.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 1, 10, 2, kTag));
    // another workstation's movements meanwhile
    andereSpeichert(QStringLiteral("UPDATE \"artibest\" SET \"bestand\" = 20 WHERE \"lort_nr\" = 'L1'"));
    andereSpeichert(QStringLiteral("UPDATE \"arti\" SET \"bestand\" = 25, \"mgzujahr\" = 10, \"ebgzujahr\" = 40, "
                                   "\"egdsjahr\" = 4"));
    ASSERT_TRUE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 30);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 35);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgzujahr"), 20);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "ebgzujahr"), 60);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "eekdsjahr"), 3) << "60 / 20 from the stored figures";
    // 120 / 35 is 3.428..., so this also pins the rounding of the average to two decimals.
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "egdsjahr"), 3.43) << "(25 × 4 + 20) / 35";
    EXPECT_DOUBLE_EQ(artiFeld("M1", "bestand"), 35) << "the caller's row as stored";
    EXPECT_DOUBLE_EQ(platzBestand("L1", "M1"), 30);
}

// A movement saved inside the caller's level (a booking writes all its lines
// in one): on SQLite the relative updates run without a savepoint each, and
// each moved row is read back once, after its work; what is stored is the
// same as alone.
TEST_P(BhLager, EineBewegungInDerEbeneDesAufrufersBrauchtNurIhreAnweisungen)
{
    const bool pg = engine() == Engine::Postgres;
    // Opened before the movement, so the save below runs nested and its own level shows up as a
    // SAVEPOINT.
    Transaction ebene(session());
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 3, 4.0, kTag));
    int ebenen = 0, zurueckgelesen = 0;
    // Installed only after the movement, so that the reads of bhArtiAbZu itself are not counted. A
    // read-back is recognised by its SELECT on a single vz_recno.
    setStatementRecorder([&](const RecordedStatement &a) {
        ebenen += a.sql.startsWith(QStringLiteral("SAVEPOINT")) ? 1 : 0;
        zurueckgelesen += a.sql.startsWith(QStringLiteral("SELECT")) && a.sql.contains(QStringLiteral("\"vz_recno\" = ")) ? 1 : 0;
    });
    // The result is kept and asserted later, because the recorder refers to the local counters: it
    // must be removed before a failing assertion can leave the test.
    const bool gespeichertOk = glTableUpdate();
    setStatementRecorder({});
    ASSERT_TRUE(gespeichertOk);
    VZ_ASSERT_OK(ebene.commit());
    EXPECT_EQ(ebenen, pg ? 4 : 1) << "the save's level, on PostgreSQL one for each of the three updates";
    EXPECT_EQ(zurueckgelesen, 2) << "the stock row and the article, once each";
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 7);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 12);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 3);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "evkdsjahr"), 4);
    EXPECT_DOUBLE_EQ(feld(*arti, "bestand"), 12) << "the caller's row as stored";
}

TEST_P(BhLager, EineMisslungeneSpeicherungLaesstBestandUndArtikelUnveraendert)
{
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 3, 4.0, kTag));
    // L2 already has a row for M1, so the second one makes the save fail as a whole, including the
    // movement at L1 that has nothing to do with it.
    VZ_ASSERT_OK(best->append(lagerplatz("L2", "M1", 0))); // a second row of one place: refused
    const qint64 doppelt = best->recno();
    EXPECT_FALSE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 10);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 15);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 0);
    // One piece of pending work belongs to the stock row and one to the article. Both must survive
    // the failure, or the next save would lose the movement.
    EXPECT_EQ(arti->pendingWorkCount() + best->pendingWorkCount(), 2) << "the movement stays pending";
    // Only the refused row is dropped; reverting the whole cursor would throw away the movement
    // too. The second save must then give 7, not 4, which would mean the 3 pieces were taken
    // twice.
    best->revertRow(doppelt);
    interaction().clear();
    ASSERT_TRUE(glTableUpdate());
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 7) << "moved once";
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 12);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgabjahr"), 3);
}

TEST_P(BhLager, DieMeldebestandsmailFolgtDemCommit)
{
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
    env.set(QStringLiteral("smtp_serverport"), QString::number(server.port()));
    env.set(QStringLiteral("smtp_sendmail"), QStringLiteral("bauhof@example.org"));
    env.set(QStringLiteral("emailmeldbest"), QStringLiteral("1"));
    env.set(QStringLiteral("emailmeldbestadrs"), QStringLiteral("lager@example.org"));
    env.set(QStringLiteral("email"), QStringLiteral("11"));
    andereSpeichert(QStringLiteral("UPDATE \"arti\" SET \"meldbest\" = 12"));

    // The two withdrawals bring the stock from 15 to 13 and then to 12. Reaching the level of 12
    // is enough for the mail, and both movements together give just one.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 2, 1, kTag));
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 1, 1, kTag));
    EXPECT_TRUE(server.empfangen().isEmpty()) << "nothing before the save";
    // The same duplicate row as in the test before makes the first save fail, after the movements
    // are already in the buffer.
    VZ_ASSERT_OK(best->append(lagerplatz("L2", "M1", 0)));
    const qint64 doppelt = best->recno();
    EXPECT_FALSE(glTableUpdate());
    EXPECT_TRUE(server.empfangen().isEmpty()) << "a failed save sends nothing";
    best->revertRow(doppelt);
    ASSERT_TRUE(glTableUpdate());
    const auto mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1) << "one mail for the article, after the commit";
    EXPECT_EQ(mails.front().betreff, QStringLiteral("Meldebestand unterschritten (Schraube)"));
    EXPECT_EQ(mails.front().umschlagAn, QStringList{QStringLiteral("lager@example.org")});
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Der Meldeebestand für den Artikel M1 - Schraube wurde "
                                                           "unterschritten!")))
        << mails.front().text.toStdString();
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Meldebestand: 12")));
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Aktueller Bestand: 12")));

    // a receipt above the reorder level, and an article without one, send nothing
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 1, 5, 1, kTag));
    ASSERT_TRUE(glTableUpdate());
    andereSpeichert(QStringLiteral("UPDATE \"arti\" SET \"meldbest\" = 0"));
    // This takes the stock from 17 to 0, equal to the reorder level of 0, and still sends nothing:
    // a level of 0 switches the check off.
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 2, 17, 1, kTag));
    ASSERT_TRUE(glTableUpdate());
    EXPECT_EQ(server.empfangen().size(), 1);
}

TEST_P(BhLager, WarnungenLagerorteUndListenzahlen)
{
    struct Fall {
        double menge;
        bool ok;
    };
    speichern(QStringLiteral("arti"), {artikel("M5", 5)});
    speichern(QStringLiteral("artibest"), {lagerplatz("L9", "M5", 3), lagerplatz("L3", "M5", 2)});
    // The stock of 5 is spread over two places, so the check has to use the total. Taking exactly
    // 5 is allowed; 5.01 is refused with a box naming what is left.
    EXPECT_TRUE(bhMinusbestandPruefen(QStringLiteral("M5"), 5));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(bhMinusbestandPruefen(QStringLiteral("M5"), 5.01));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Der Restbestand beträgt nur noch       5,00")});
    interaction().clear();
    // Taking 3, 2 and 6 from 5 leaves 2, 3 and -1 against a minimum of 2. The three calls together
    // must give exactly two boxes, and the last one names the stock, not the minimum.
    bhMindestbestandPruefen(QStringLiteral("M5"), 3, 2);
    bhMindestbestandPruefen(QStringLiteral("M5"), 2, 2);
    bhMindestbestandPruefen(QStringLiteral("M5"), 6, 2);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Der Mindestbestand wird unterschritten !"),
                                     QStringLiteral("Der Restbestand beträgt nur noch       5,00")}));
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("artibest"));

    // L9 was stored before L3, so the result follows the order of the places and not the order of
    // entry.
    EXPECT_EQ(bhLortermitteln(QStringLiteral("M5")).trimmed(), QStringLiteral("L3"));
    EXPECT_EQ(bhLortermitteln(QStringLiteral("M7")), QString());
    EXPECT_TRUE(bhLortPruef(QStringLiteral("M5"), QStringLiteral("L9")));
    EXPECT_FALSE(bhLortPruef(QStringLiteral("M5"), QStringLiteral("L1")));

    // bhArtibest sees the caller's unsaved stock and leaves artibest where it was
    VZ_ASSERT_OK(best->setOrder(QStringLiteral("artibest_1")));
    ASSERT_TRUE(*best->seek(QStringLiteral("L2        M1")));
    EXPECT_TRUE(bhArtiAbZu(QStringLiteral("L1"), QStringLiteral("M1"), 1, 2, 0, kTag));
    // The movement left artibest on L1. The cursor goes back to L2 so that the position check
    // after bhArtibest means something; 17 is 10 + 2 unsaved + 5.
    ASSERT_TRUE(*best->seek(QStringLiteral("L2        M1")));
    EXPECT_DOUBLE_EQ(bhArtibest(QStringLiteral("M1")), 17);
    EXPECT_EQ(best->value(QStringLiteral("lort_nr")).toString().trimmed(), QStringLiteral("L2"));
    EXPECT_EQ(best->order(), QStringLiteral("artibest_1"));
    EXPECT_DOUBLE_EQ(bhArtibest(QStringLiteral("M7")), 0);
}

TEST_P(BhLager, ZugaengeAbgaengeUndAnfangsbestand)
{
    const auto kopf = [](int nr, int art, const QDate &d) {
        return RowValues{{QStringLiteral("liefkopf_nr"), nr}, {QStringLiteral("art"), art}, {QStringLiteral("lsdatum"), d}};
    };
    const auto zeile = [](int kopf, const char *arti, double menge, double betrag) {
        return RowValues{{QStringLiteral("liefkopf_nr"), kopf}, {QStringLiteral("arti_nr"), QString::fromLatin1(arti)},
                         {QStringLiteral("menge"), menge}, {QStringLiteral("eendpreis"), betrag}};
    };
    EXPECT_EQ(bhAnfangsBestand(QStringLiteral("M1")), QString()) << "no opening stock";
    // Kind 3 is the opening stock, kinds 1 and 4 count as receipts. The dates sit on both ends of
    // January, and header 4 lies one day past it.
    speichern(QStringLiteral("liefkopf"), {kopf(1, 1, QDate(2026, 1, 1)), kopf(2, 4, QDate(2026, 1, 31)),
                                           kopf(3, 3, QDate(2026, 1, 15)), kopf(4, 1, QDate(2026, 2, 1))});
    speichern(QStringLiteral("liefbewe"), {zeile(1, "M1", 10, 20), zeile(2, "M1", -1, -2), zeile(3, "M1", 5, 7.5),
                                           zeile(4, "M1", 100, 200), zeile(1, "M2", 9, 9)});
    EXPECT_EQ(bhAnfangsBestand(QStringLiteral("M1")), QStringLiteral("      5,00      7,50"));
    const QDate von(2026, 1, 1), bis(2026, 1, 31);
    // 10 - 1 = 9 pieces and 20 - 2 = 18.00; with the opening stock 14 and 25.50. The result is one
    // text with two right-aligned columns of 10 characters, so the blanks matter.
    EXPECT_EQ(bhArtiZugang(QStringLiteral("M1"), von, bis, false), QStringLiteral("      9,00     18,00"))
        << "both ends of the range count, no opening stock";
    EXPECT_EQ(bhArtiZugang(QStringLiteral("M1"), von, bis, true), QStringLiteral("     14,00     25,50"));
    EXPECT_EQ(bhArtiZugang(QStringLiteral("M3"), von, bis, true), QStringLiteral("      0,00      0,00"));

    const auto material = [](int lfd, double menge, double preis, const QDate &d) {
        return RowValues{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("disp_nr"), 1},
                         {QStringLiteral("lfd_nr"), lfd}, {QStringLiteral("arti_nr"), QStringLiteral("M1")},
                         {QStringLiteral("liefermenge"), menge}, {QStringLiteral("eeinzelpreis"), preis},
                         {QStringLiteral("dispdat"), d}};
    };
    // The prices are chosen so that rounding per line shows: 3 × 0.333 = 0.999 becomes 1.00 and
    // 1.005 becomes 1.01, together 2.01. Rounding only the sum, 2.004, would give 2.00.
    speichern(QStringLiteral("auftarti"), {material(1, 3, 0.333, QDate(2026, 1, 10)), material(2, 1, 1.005, bis),
                                           material(3, 7, 1, QDate(2026, 2, 1))});
    EXPECT_EQ(bhArtiAbgang(QStringLiteral("M1"), von, bis), QStringLiteral("      4,00      2,01"))
        << "each line rounded: 1,00 + 1,01";
}

TEST_P(BhLager, ZweiProzesseBewegenEinenArtikelUndEndenMitDerSummeBeider)
{
    std::vector<std::unique_ptr<QProcess>> kinder;
    QStringList ausgaben;
    // All children are started before the first is waited for, so that their saves can overlap.
    // Each gets its own output file, while engine and data folder are those of the parent.
    for (int i = 0; i < kProzesse; ++i) {
        const QString out = folder().dir().file(QStringLiteral("kind%1.txt").arg(i));
        ausgaben << out;
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("VAZIDO_LAGER_CHILD"), QStringLiteral("bewegen"));
        e.insert(QStringLiteral("VAZIDO_LAGER_ENGINE"),
                 engine() == Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
        e.insert(QStringLiteral("VAZIDO_LAGER_FOLDER"), folder().folder());
        e.insert(QStringLiteral("VAZIDO_LAGER_OUT"), out);
        p->setProcessEnvironment(e);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The filter has to match an existing test, since GoogleTest sets up no global environment
        // when nothing is selected. The test itself never runs in the child, but if it or the
        // prefix "Engines" is renamed, this text must follow.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=Engines/BhLager.EineEntnahmeUndIhreRuecknahme*")});
        ASSERT_TRUE(p->waitForStarted(60000));
        kinder.push_back(std::move(p));
    }
    int gespeichertOk = 0;
    for (int i = 0; i < kProzesse; ++i) {
        ASSERT_TRUE(kinder[std::size_t(i)]->waitForFinished(10 * 60 * 1000));
        EXPECT_EQ(kinder[std::size_t(i)]->exitCode(), 0);
        QFile f(ausgaben[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The output ends with a line break, so the split yields an empty last piece, which is
        // accepted. Any other text is an error reported by the child.
        for (const QByteArray &z : f.readAll().split('\n'))
            if (z == "OK")
                ++gespeichertOk;
            else
                EXPECT_TRUE(z.isEmpty()) << z.toStdString();
    }
    const int n = kProzesse * kBewegungenJeProzess;
    // Checked before the sums, since they hold only if all 80 saves went through: 80 pieces at
    // 2.00 make 160, and 160 / 80 gives the average of 2.
    EXPECT_EQ(gespeichertOk, n);
    EXPECT_DOUBLE_EQ(platzGespeichert("L1", "M1"), 10 + n);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "bestand"), 15 + n);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "mgzujahr"), n);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "ebgzujahr"), 2 * n);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "eekdsjahr"), 2);
    EXPECT_DOUBLE_EQ(artiGespeichert("M1", "eespreis"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, BhLager, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
