// The feedback of a request's state: the local request row on both engines,
// and the web row on the loopback MariaDB after the caller's commit.

#include "tests/programs/bhtest.h"

#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhrueckmeldung.h"
#include "programs/glutil/gltext.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// No call hands this day over. It is what the tests expect in ueberndat, zurueckdat and the web
// row's smeldedat, so it has to agree with the current day the tested code works with.
const QDate kHeute(2026, 3, 16);
const QString kA1 = QStringLiteral("A1");

// The fixed values make changes visible: stornieren starts true so that a cancellation can clear
// it, ruecktext starts as "alt" so that an overwritten reply shows, and shoehe 123.4 turns up on
// the web as 123.40.
RowValues anfrage(int nr, int status, const char *sbekannt = "", const char *statNr = "", const char *auftNr = "")
{
    return {{QStringLiteral("anfrage_nr"), nr},
            {QStringLiteral("status"), status},
            {QStringLiteral("sbekannt"), QString::fromLatin1(sbekannt)},
            {QStringLiteral("shoehe"), 123.4},
            {QStringLiteral("stat_nr"), QString::fromLatin1(statNr)},
            {QStringLiteral("stornieren"), true},
            {QStringLiteral("ruecktext"), QStringLiteral("alt")},
            {QStringLiteral("auft_nr"), QString::fromLatin1(auftNr)}};
}

// All rows belong to order A1. The feedback adds them up into five totals: efuhrkostbg and
// emaskostbg go together into fumakostbg, ematkostbg and efeskostbg into matkostbg, the other
// three each into their own.
RowValues disposition(int nr, double pers, double fuhr, double mas, double mat, double fes, double fre, double zus)
{
    return {{QStringLiteral("auft_nr"), kA1},          {QStringLiteral("disp_nr"), nr},
            {QStringLiteral("eperskostbg"), pers},     {QStringLiteral("efuhrkostbg"), fuhr},
            {QStringLiteral("emaskostbg"), mas},       {QStringLiteral("ematkostbg"), mat},
            {QStringLiteral("efeskostbg"), fes},       {QStringLiteral("efrekostbg"), fre},
            {QStringLiteral("ezuskostbg"), zus}};
}

// Each test starts with five requests in auft and two dispositions of order A1. bhmeldextern
// changes the local row through the caller's cursor and leaves the web update waiting until
// glTableUpdate has saved auft. Tests that look at the web call webTabelle first, which switches
// the web module on and builds the remote table; the others run with it off.
class BhRueckmeldung : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("auft"), QStringLiteral("auftdisp")}; }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // asked for here before the tables are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        // Request 4 is the price request, marked by sbekannt "1". Request 5 already hangs on order
        // A5 with stat_nr S1, which gives the cancellation something to remove.
        speichern(QStringLiteral("auft"), {anfrage(1, 4), anfrage(2, 9), anfrage(3, 7), anfrage(4, 3, "1"),
                                           anfrage(5, 5, "", "S1", "A5")});
        speichern(QStringLiteral("auftdisp"),
                  {disposition(1, 100, 10, 20, 30, 40, 50, 5), disposition(2, 0.5, 0, 1, 0, 2, 0, 0.25)});
        auft = &oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
        // auftdisp is selected last, so that the tests can see bhmeldextern leave the caller's
        // selection as it was although it works on auft.
        oeffnen(QStringLiteral("auftdisp"));
        (void)form().select(QStringLiteral("auftdisp"));
    }

    // The current row of the caller's `auft` after a feedback to request nr.
    Cursor &nach(int nr)
    {
        // This moves the one shared cursor: a reference kept from an earlier call reads the new
        // row from then on.
        EXPECT_TRUE(*auft->seek(qint64(nr)));
        return *auft;
    }

    // The web database: the request table with the rows 1 to 5, and a count
    // of the statements that changed a row.
    void webTabelle(bool mitRuecktext = true)
    {
        env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
        // The trigger fires for each updated row and not for the inserts, so zaehler starts at 0
        // and counts feedback only. Leaving out ruecktext makes the server reject an update that
        // names this column. exportiert starts at 1 so that a reset to 0 can be seen.
        const QString sql = QStringLiteral(
            "CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, auft_nr VARCHAR(20), status INT, stat_nr VARCHAR(10), "
            "%1 user_nr VARCHAR(10), smeldedat DATE, shoehe DECIMAL(10,2), ueberndat DATE, zurueckdat DATE, "
            "perskostbg DECIMAL(12,2), fumakostbg DECIMAL(12,2), matkostbg DECIMAL(12,2), frekostbg DECIMAL(12,2), "
            "zuskostbg DECIMAL(12,2), fertigdat DATE, ungelesen TINYINT, exportiert TINYINT DEFAULT 1);"
            "CREATE TABLE zaehler (n INT); INSERT INTO zaehler VALUES (0);"
            "CREATE TRIGGER gezaehlt AFTER UPDATE ON auft FOR EACH ROW UPDATE zaehler SET n = n + 1;"
            "INSERT INTO auft (anfrage_nr, auft_nr, status) VALUES (1, '', 4), (2, '', 9), (3, '', 7), (4, '', 3), "
            "(5, 'A5', 5);").arg(mitRuecktext ? QStringLiteral("ruecktext TEXT,") : QString());
        const auto r = vz::test::mariaDbSql(sql);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    // Returns the 16 columns in the order of the SELECT, so the tests' indexes depend on it: 0 is
    // auft_nr, 5 smeldedat, 14 fertigdat, 15 ungelesen. An SQL NULL arrives as the word NULL, an
    // empty text as an empty field.
    QStringList webZeile(int nr)
    {
        const auto r = vz::test::mariaDbSql(QStringLiteral("SELECT auft_nr, status, stat_nr, ruecktext, user_nr, "
                                                           "smeldedat, shoehe, ueberndat, zurueckdat, perskostbg, "
                                                           "fumakostbg, matkostbg, frekostbg, zuskostbg, fertigdat, "
                                                           "ungelesen FROM auft WHERE anfrage_nr = %1")
                                                .arg(nr));
        QString zeile = QString::fromUtf8(r.output);
        // Only line ends are cut; trimming all white space would also take tabs and with them
        // empty fields at the edges.
        while (zeile.endsWith(u'\n'))
            zeile.chop(1);
        return zeile.split(u'\t');
    }
    int webAenderungen() { return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0).toInt(); }

    vz::ui::RecordingTransientText notiz;
    // Points to the cursor opened in SetUp and stays null when the base setup skips or fails.
    Cursor *auft = nullptr;
};

} // namespace

TEST_P(BhRueckmeldung, DieLokaleZeileNimmtDenNeuenStandAuf)
{
    // The rows build on each other: request 2 stands at 9, keeps it against a 6 and then takes the
    // 7. Request 3 shows that a 7, unlike the 9, does give way to a 6.
    struct Fall {
        int anfrage, status, erwartet;
    } faelle[] = {{2, 6, 9}, {2, 7, 7}, {3, 6, 6}, {1, 5, 5}};
    for (const Fall &f : faelle) {
        bhmeldextern(f.anfrage, QString(), f.status, QStringLiteral("MUELLER"), QString(), QDate(), QString());
        EXPECT_EQ(int(nach(f.anfrage).value(QStringLiteral("status")).toDouble()), f.erwartet) << f.anfrage;
    }
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auftdisp"));

    // taken over into an order: the order, its kind, the day and the totals
    bhmeldextern(1, kA1, 5, QStringLiteral("MUELLER"), QStringLiteral("Antwort"), QDate(2026, 4, 1), QStringLiteral("E"),
                 QDate(2026, 3, 20));
    Cursor &c = nach(1);
    EXPECT_EQ(c.value(QStringLiteral("auft_nr")).toString().trimmed(), kA1);
    EXPECT_EQ(c.value(QStringLiteral("auft_typ")).toString(), QStringLiteral("E"));
    // Today's date, not one of the arguments: 1 April goes to fertigdat and 20 March to datarberl.
    EXPECT_EQ(c.value(QStringLiteral("ueberndat")).toDate(), kHeute);
    EXPECT_EQ(c.value(QStringLiteral("zurueckdat")).toDate(), kHeute);
    EXPECT_EQ(c.value(QStringLiteral("fertigdat")).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(c.value(QStringLiteral("datarberl")).toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(c.value(QStringLiteral("user_nr")).toString().trimmed(), QStringLiteral("MUELLER"));
    EXPECT_EQ(c.value(QStringLiteral("ruecktext")).toString(), QStringLiteral("Antwort"));
    EXPECT_TRUE(c.value(QStringLiteral("ungelesen")).toBool());
    EXPECT_TRUE(c.value(QStringLiteral("geaendert")).toBool());
    // Summed over both dispositions: 100 + 0.5 here, then 10 + 20 + 0 + 1 = 31, 30 + 40 + 0 + 2 =
    // 72, 50 + 0 and 5 + 0.25.
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("perskostbg")).toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("fumakostbg")).toDouble(), 31) << "vehicles and machines";
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("matkostbg")).toDouble(), 72) << "material and fixed prices";
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("frekostbg")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("zuskostbg")).toDouble(), 5.25);

    // a price request: no day taken over, no finish day
    bhmeldextern(4, kA1, 5, QStringLiteral("MUELLER"), QString(), QDate(2026, 4, 1), QStringLiteral("E"));
    // The call carries the same status, order and finish day as the one for request 1, so the
    // difference comes from the request's own row.
    EXPECT_FALSE(nach(4).value(QStringLiteral("ueberndat")).toDate().isValid());
    EXPECT_FALSE(nach(4).value(QStringLiteral("fertigdat")).toDate().isValid());
    EXPECT_EQ(nach(4).value(QStringLiteral("ruecktext")).toString(), QStringLiteral("alt")) << "no reply text: kept";

    // cancelled: the link to the order goes
    bhmeldextern(5, QString(), 10, QStringLiteral("MUELLER"), QString(), QDate(), QString());
    EXPECT_TRUE(nach(5).value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty());
    EXPECT_TRUE(nach(5).value(QStringLiteral("stat_nr")).toString().trimmed().isEmpty());
    EXPECT_FALSE(nach(5).value(QStringLiteral("stornieren")).toBool());
    EXPECT_EQ(auft->pendingWorkCount(), 0) << "web module off: nothing for the web";
    EXPECT_TRUE(notiz.entries().isEmpty());
}

TEST_P(BhRueckmeldung, EineNichtMehrVorhandeneAnfrageAendertNichts)
{
    // The fixture ends at request 5. The message must be the only effect: no buffered change in
    // auft and no change of the selected alias.
    bhmeldextern(99, kA1, 5, QStringLiteral("MUELLER"), QString(), QDate(), QString());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!")});
    EXPECT_FALSE(auft->hasChanges());
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auftdisp"));
}

TEST_P(BhRueckmeldung, DieWebzeileFolgtErstDemGespeichertenStandUndNurEinmal)
{
    VAZIDO_REQUIRE_MARIADB();
    // An ASSERT inside webTabelle only leaves that helper; this wrapper makes its failure end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    // The order number has trailing blanks and the reply holds apostrophes, quotes, a real line
    // break, a written-out \r\n and a semicolon, to see what reaches the web row.
    bhmeldextern(1, QStringLiteral("A1    "), 6, QStringLiteral("MUELLER"),
                 QStringLiteral(" Das 'geht' \"so\"\r\nnicht\\r\\n; gut "), QDate(2026, 4, 1), QStringLiteral("E"));
    EXPECT_EQ(webAenderungen(), 0) << "nothing before the caller saves";

    // a save that fails sends nothing
    VZ_ASSERT_OK(auft->append(anfrage(1, 1)));
    // The appended row repeats request number 1, which makes the save fail. It is taken back by
    // its record number, while the feedback to request 1 stays buffered for the next save.
    const qint64 doppelt = auft->recno();
    EXPECT_FALSE(glTableUpdate(QStringLiteral("auft")));
    EXPECT_EQ(webAenderungen(), 0);
    auft->revertRow(doppelt);
    // Drops what the failed save has shown, since boxes() must be empty after the good one.
    interaction().clear();

    // The waiting web update has survived the failed save and now runs, once and not once per
    // attempt.
    ASSERT_TRUE(glTableUpdate(QStringLiteral("auft")));
    EXPECT_EQ(webAenderungen(), 1) << "once, after the commit";
    const QStringList z = webZeile(1);
    ASSERT_EQ(z.size(), 16) << z.join(u'|').toStdString();
    // The order number is trimmed. In the reply the apostrophes and the written-out \r\n are gone,
    // quotes and semicolon have become blanks, and the outer blanks are cut.
    EXPECT_EQ(z.mid(0, 5), (QStringList{QStringLiteral("A1"), QStringLiteral("6"), QString(),
                                         QStringLiteral("Das geht  so  nicht  gut"), QStringLiteral("MUELLER")}));
    EXPECT_EQ(z.at(5), QStringLiteral("NULL")) << "no price request";
    EXPECT_EQ(z.at(7), QStringLiteral("2026-03-16"));
    EXPECT_EQ(z.at(8), QStringLiteral("2026-03-16"));
    EXPECT_EQ(z.mid(9, 5), (QStringList{QStringLiteral("100.50"), QStringLiteral("31.00"), QStringLiteral("72.00"),
                                         QStringLiteral("50.00"), QStringLiteral("5.25")}));
    EXPECT_EQ(z.at(14), QStringLiteral("2026-04-01"));
    EXPECT_EQ(z.at(15), QStringLiteral("1"));
    ASSERT_FALSE(notiz.entries().isEmpty());
    EXPECT_EQ(notiz.entries().front().milliseconds, 2000);
    EXPECT_TRUE(notiz.entries().front().text.startsWith(QStringLiteral("Datenbank: ")));
    EXPECT_TRUE(notiz.entries().front().text.endsWith(QStringLiteral(" wird bearbeitet!")));
    EXPECT_TRUE(boxes().isEmpty());

    // a price request and a cancellation
    bhmeldextern(4, QString(), 3, QStringLiteral("MUELLER"), QString(), QDate(2026, 4, 1), QString());
    bhmeldextern(5, QStringLiteral("A5"), 10, QStringLiteral("MUELLER"), QString(), QDate(), QString());
    ASSERT_TRUE(glTableUpdate(QStringLiteral("auft")));
    // One earlier update plus one for each of the two requests: a single save sends the feedback
    // of all changed rows.
    EXPECT_EQ(webAenderungen(), 3);
    const QStringList preis = webZeile(4);
    EXPECT_EQ(preis.at(5), QStringLiteral("2026-03-16"));
    // The amount is the local row's shoehe; bhmeldextern was not given one.
    EXPECT_EQ(preis.at(6), QStringLiteral("123.40"));
    EXPECT_EQ(preis.at(7), QStringLiteral("NULL"));
    EXPECT_EQ(preis.at(14), QStringLiteral("NULL")) << "no finish day for a price request";
    const QStringList storno = webZeile(5);
    // Status 10 empties the web row's order number even though the call names A5.
    EXPECT_EQ(storno.at(0), QString());
    EXPECT_EQ(storno.at(1), QStringLiteral("10"));
}

TEST_P(BhRueckmeldung, EinAbgewiesenerWebbefehlWirdGeloggtUndNachDemSpeichernGenannt)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(webTabelle(false)); // the web table lacks ruecktext
    bhmeldextern(1, kA1, 6, QStringLiteral("MUELLER"), QStringLiteral("Antwort"), QDate(), QStringLiteral("E"));
    ASSERT_TRUE(glTableUpdate(QStringLiteral("auft")));
    // The rejected web command does not make glTableUpdate fail, because the local commit is
    // already done by then; the user is told in a box and the log holds the error.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die Rückmeldung der Anfrage 1 an die Webdatenbank wurde abgewiesen.")});
    EXPECT_TRUE(logbook().join(u'|').contains(QStringLiteral("Fehler bei dem Export zur Datenbank:")))
        << logbook().join(u'|').toStdString();
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("status"), gleich("anfrage_nr", 1)).value(0).toInt(), 6)
        << "the local row stands";
}

TEST_P(BhRueckmeldung, EinzelneWerteDerWebzeile)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(webTabelle());
    // Called directly, bhmeldStatusWeb writes at once, without a save. The last argument picks
    // what is written: the status is checked for 1, order number and status for 2, exportiert for
    // 20; 3 is refused with false.
    EXPECT_TRUE(bhmeldStatusWeb(2, QString(), 5, 1));
    EXPECT_TRUE(bhmeldStatusWeb(3, QStringLiteral(" A7 "), 5, 2));
    EXPECT_TRUE(bhmeldStatusWeb(4, QString(), 0, 20));
    EXPECT_FALSE(bhmeldStatusWeb(4, QString(), 0, 3));
    EXPECT_EQ(webZeile(2).at(1), QStringLiteral("5"));
    EXPECT_EQ(webZeile(3).mid(0, 2), (QStringList{QStringLiteral("A7"), QStringLiteral("5")}));
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT exportiert FROM auft WHERE anfrage_nr = 4")),
              QStringList{QStringLiteral("0")});
    // A server that cannot be reached also gives false.
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    EXPECT_FALSE(bhmeldStatusWeb(2, QString(), 5, 1));
}

TEST(GlZeichenFilter, ApostropheFallenWegUmbruecheUndAnfuehrungszeichenWerdenBlanks)
{
    // The closing quote, \r and \n each leave a blank, hence three before Text. The written-out
    // \r\n leaves none, so Text and weiter join up.
    EXPECT_EQ(glZeichenFilter(QStringLiteral("  Das 'ist' \"ein\"\r\nText\\r\\nweiter  ")),
              QStringLiteral("Das ist  ein   Textweiter"));
    EXPECT_EQ(glZeichenFilter(QStringLiteral("a\\rb\\nc")), QStringLiteral("a\\rb\\nc")) << "only the pair goes";
}

// Runs each BhRueckmeldung test once per engine for the local tables; the web side is MariaDB in
// both runs.
INSTANTIATE_TEST_SUITE_P(Engines, BhRueckmeldung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
