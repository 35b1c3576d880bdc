// The desk's answers to requests on both engines: feedback, rejection, release
// and work done with their stored rows, the web rows on the loopback MariaDB
// after the commit, the mails on the loopback SMTP server, and refusals.

#include "tests/programs/bhtest.h"

#include "platform/db/query.h"
#include "platform/ui/transienttext.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/anfragemails.h"
#include "programs/anfrageutil/rueckmeldung.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/smtptestserver.h"

using namespace vz::db;
using namespace vz::anfr;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// A fixed day handed to the mail builders and the work done run, so that subjects such as "-
// 16.03.2026" can be compared literally.
const QDate kHeute(2026, 3, 16);

// Builds one request row. stornieren is true in each, so a test can see which action clears the
// cancellation wish and which rows were left alone.
RowValues anfrage(int nr, int status, const char *adresse = "", const char *auftNr = "")
{
    return {{QStringLiteral("anfrage_nr"), nr},
            {QStringLiteral("status"), status},
            {QStringLiteral("auft_text"), QStringLiteral("Anfrage %1").arg(nr)},
            {QStringLiteral("rueckemail"), QString::fromLatin1(adresse)},
            {QStringLiteral("auft_nr"), QString::fromLatin1(auftNr)},
            {QStringLiteral("user_nr"), QStringLiteral("WEB")},
            {QStringLiteral("stornieren"), true}};
}

// Describes what the clerk does to a request. gezeigt is the status the clerk's list showed; when
// it differs from the stored one the action is refused as changed meanwhile, so a test passes the
// stored value unless it wants that refusal.
Anfrageaktion aktion(int nr, int gezeigt, const char *statNr = "S1", const char *text = "")
{
    Anfrageaktion a;
    a.anfrageNr = nr;
    a.statusGezeigt = gezeigt;
    a.statNr = QString::fromLatin1(statNr);
    a.rueckText = QString::fromUtf8(text);
    return a;
}

// Fixture with six requests, two orders and three plans. Web and mail are switched on by web() and
// smtp() only in the tests that need them.
class Anfragerueckmeldung : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("auft"), QStringLiteral("auftkopf"), QStringLiteral("auftplan"), QStringLiteral("auftdisp")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not end this method, so it has to
        // return itself before storing rows in tables that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        // Both orders start at status 4. Only D-1 carries kz, and that is what lets it keep its
        // status when a request on it is reported as done.
        speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("E-1")}, {QStringLiteral("status"), 4}},
                                               {{QStringLiteral("auft_nr"), QStringLiteral("D-1")}, {QStringLiteral("status"), 4},
                                                {QStringLiteral("kz"), true}}});
        // The first plan belongs to request 1, the second is on the same order but belongs to no
        // request, and the third belongs to request 2. Closing the requests may therefore touch
        // the first and the third only.
        speichern(QStringLiteral("auftplan"),
                  {{{QStringLiteral("auft_nr"), QStringLiteral("E-1")}, {QStringLiteral("plan_nr"), 1}, {QStringLiteral("anfrage_nr"), 1},
                    {QStringLiteral("planstatus"), 1}},
                   {{QStringLiteral("auft_nr"), QStringLiteral("E-1")}, {QStringLiteral("plan_nr"), 2}, {QStringLiteral("anfrage_nr"), 0},
                    {QStringLiteral("planstatus"), 1}},
                   {{QStringLiteral("auft_nr"), QStringLiteral("D-1")}, {QStringLiteral("plan_nr"), 1}, {QStringLiteral("anfrage_nr"), 2},
                    {QStringLiteral("planstatus"), 1}}});
        // Requests 1 and 2 share one address, so their lines must be collected in one mail.
        // Request 6 has a malformed address which passes into the mail list and is turned away
        // only at sending.
        speichern(QStringLiteral("auft"), {anfrage(1, 5, "a@example.org", "E-1"), anfrage(2, 6, "a@example.org", "D-1"),
                                           anfrage(3, 7, "b@example.org"), anfrage(4, 3, "b@example.org"),
                                           anfrage(5, 9, "c@example.org"), anfrage(6, 4, "kaputt@@example.org")});
        oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
        oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
        oeffnen(QStringLiteral("auftdisp"));
        env.set(QStringLiteral("user_nr"), QStringLiteral("MUELLER"));
    }

    QVariant feld(int nr, const char *name)
    {
        return gespeichert(QStringLiteral("auft"), QString::fromLatin1(name), gleich("anfrage_nr", nr)).value(0);
    }
    int status(int nr) { return int(feld(nr, "status").toDouble()); }

    // Takes the port from the server, which therefore has to be started before this is called.
    void smtp(vz::test::SmtpTestServer &server)
    {
        env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
        env.set(QStringLiteral("smtp_serverport"), QString::number(server.port()));
        env.set(QStringLiteral("smtp_sendmail"), QStringLiteral("bauhof@example.org"));
    }
    // Puts only requests 1 and 4 into the web table, with the statuses they have locally. ASSERT
    // leaves just this helper, so the caller has to check for a fatal failure.
    void web()
    {
        const auto r = vz::test::mariaDbAnfragetabelle({{1, QStringLiteral("E-1"), 5}, {4, QString(), 3}});
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    }

    vz::ui::RecordingTransientText notiz;
};

} // namespace

TEST_P(Anfragerueckmeldung, RueckmeldungSchreibtStatusTextUndMeldetErfolgErstNachDemCommit)
{
    Anfrageaktion a = aktion(1, 5, "S1", "Wird erledigt");
    // bisDatum of the action becomes fertigdat of the request.
    a.bisDatum = QDate(2026, 4, 1);
    // The success line comes back in meldung and not as a box, so the caller can show it once the
    // transaction is closed.
    const Aktionsergebnis e = rueckmelden(form(), a);
    EXPECT_TRUE(e.gespeichert);
    EXPECT_EQ(e.meldung, QStringLiteral("Die Daten wurden erfolgreich zurückgemeldet!"));
    EXPECT_EQ(status(1), 5) << "the present status reported";
    EXPECT_EQ(feld(1, "stat_nr").toString().trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(feld(1, "ruecktext").toString(), QStringLiteral("Wird erledigt"));
    EXPECT_EQ(feld(1, "fertigdat").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(feld(1, "user_nr").toString().trimmed(), QStringLiteral("WEB")) << "the request's own user";
    EXPECT_TRUE(feld(1, "ungelesen").toBool());
    EXPECT_EQ(feld(1, "auft_nr").toString().trimmed(), QStringLiteral("E-1"));
    EXPECT_EQ(form().transactionLevel(), 0);

    // a status changed meanwhile by another workstation: nothing written, the list is rebuilt
    const Aktionsergebnis alt = rueckmelden(form(), aktion(4, 4, "S2", "x"));
    // Request 4 is stored with status 3 while the action claims that 4 was shown. The mismatch
    // stops the write, and veraendert tells the caller to read its list again.
    EXPECT_FALSE(alt.gespeichert);
    EXPECT_TRUE(alt.veraendert);
    EXPECT_EQ(alt.meldung, veraendertMeldung());
    EXPECT_EQ(feld(4, "stat_nr").toString().trimmed(), QString());

    // A request that is gone has its own message, different from the one for a changed status.
    const Aktionsergebnis weg = rueckmelden(form(), aktion(99, 3));
    EXPECT_FALSE(weg.gespeichert);
    EXPECT_EQ(weg.meldung, QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"));
    EXPECT_TRUE(boxes().isEmpty()) << "no box while a level is open";
}

TEST_P(Anfragerueckmeldung, AblehnenUndFreigebenBehaltenArbeitErledigt)
{
    // The order of the cases matters: the release of request 4 expects the 8 which the rejection
    // before it stored, and brings it back to 3. Request 5 is done, so both actions write their
    // stat_nr but leave the 9.
    struct Fall {
        int nr, gezeigt;
        bool ablehnen;
        int erwartet;
    } faelle[] = {{4, 3, true, 8}, {4, 8, false, 3}, {5, 9, true, 9}, {5, 9, false, 9}};
    for (const Fall &f : faelle) {
        // The qualified name selects the action on a request. The fixture in test_preisantwort.cpp
        // calls another ablehnen, which makes the database refuse an operation on a table.
        const Aktionsergebnis e = f.ablehnen ? vz::anfr::ablehnen(form(), aktion(f.nr, f.gezeigt, "AB", "Nein"))
                                             : freigeben(form(), aktion(f.nr, f.gezeigt, "FR", "Doch"));
        EXPECT_TRUE(e.gespeichert) << f.nr << e.meldung.toStdString();
        EXPECT_TRUE(e.meldung.isEmpty()) << "no success line for these";
        EXPECT_EQ(status(f.nr), f.erwartet) << f.nr << f.ablehnen;
        EXPECT_EQ(feld(f.nr, "stat_nr").toString().trimmed(), QString::fromLatin1(f.ablehnen ? "AB" : "FR"));
    }
    EXPECT_FALSE(feld(4, "stornieren").toBool()) << "a rejection clears the wish";
    EXPECT_FALSE(feld(5, "stornieren").toBool());
    EXPECT_TRUE(feld(6, "stornieren").toBool());

    // the rejection's mail line only with its setting
    Aktionsergebnis e = vz::anfr::ablehnen(form(), aktion(6, 4, "AB"));
    // The request has an address, and still no mail is prepared while mail_auftrag_abgelehnt is
    // not set.
    EXPECT_TRUE(ablehnungMails(e, kHeute).isEmpty());
    env.set(QStringLiteral("mail_auftrag_abgelehnt"), QStringLiteral("1"));
    e.gespeichert = true;
    const auto mails = ablehnungMails(e, kHeute);
    ASSERT_EQ(mails.size(), 1);
    // The list keeps the address as stored. Its form is checked when mailsSenden runs, not here.
    EXPECT_EQ(mails.front().adresse, QStringLiteral("kaputt@@example.org"));
}

TEST_P(Anfragerueckmeldung, ArbeitErledigtSchliesstAuftragUndPlanungenUndSammeltEineMailJeAdresse)
{
    // Differs from kHeute, so the stored dates and the mail subject show that the day passed in is
    // used.
    const QDate am(2026, 3, 12);
    // The run takes each request with the status the list showed. Request 3 stands at 7 and is
    // passed over without an error, so four actions give three results.
    const Erledigtlauf lauf = arbeitErledigt(form(), {aktion(1, 5), aktion(2, 6), aktion(3, 7), aktion(6, 4)}, am, true);
    ASSERT_EQ(lauf.ergebnisse.size(), 3) << "status 7 passed over";
    EXPECT_TRUE(lauf.fehler().isEmpty()) << lauf.fehler().join(u'\n').toStdString();
    for (int nr : {1, 2, 6}) {
        EXPECT_EQ(status(nr), 9) << nr;
        EXPECT_EQ(feld(nr, "stat_nr").toString(), kStatArbeitErledigt) << nr;
        EXPECT_EQ(feld(nr, "datarberl").toDate(), am) << nr;
        EXPECT_EQ(feld(nr, "fertigdat").toDate(), am) << nr;
    }
    EXPECT_EQ(status(3), 7);
    // Order E-1 moves from 4 to 5 with its request and gets the day of the work in datarberl.
    EXPECT_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("status"), gleich("auft_nr", QStringLiteral("E-1"))), 5);
    EXPECT_EQ(gespeichert(QStringLiteral("auftkopf"), QStringLiteral("datarberl"), gleich("auft_nr", QStringLiteral("E-1"))).value(0).toDate(), am);
    EXPECT_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("status"), gleich("auft_nr", QStringLiteral("D-1"))), 4)
        << "a standing order keeps its status";
    // The values stand in the order in which SetUp stored the plans: request 1 closed, the plan
    // without a request still at 1, request 2 closed.
    EXPECT_EQ(gespeichert(QStringLiteral("auftplan"), QStringLiteral("planstatus")),
              (QList<QVariant>{9, 1, 9}))
        << "only the plans of the requests";

    ASSERT_EQ(lauf.mails.size(), 2) << "one per address";
    EXPECT_EQ(lauf.mails.at(0).adresse, QStringLiteral("a@example.org"));
    EXPECT_EQ(lauf.mails.at(0).betreff, QStringLiteral("Vazido Rückmeldung: Anfragen mit Status ARBEIT ERLEDIGT  - 12.03.2026"));
    // One line per request with the number right aligned, and each line ends in line feed and
    // carriage return, in that order.
    EXPECT_EQ(lauf.mails.at(0).text, QStringLiteral("- Anfrage:      1     Auftrag: E-1     Anfrage 1\n\r"
                                                    "- Anfrage:      2     Auftrag: D-1     Anfrage 2\n\r"));

    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    smtp(server);
    const Mailversand v = mailsSenden(lauf.mails, QStringLiteral("11"));
    // Of the two mails one goes out. The malformed address is returned as text in ungueltig for
    // the caller to show and does not stop the other mail.
    EXPECT_EQ(v.gesendet, 1);
    EXPECT_EQ(v.ungueltig, QStringList{QStringLiteral("Die E-Mail-Adresse 'kaputt@@example.org' ist ungültig; an sie wurde "
                                                      "keine E-Mail gesendet.")});
    const auto post = server.empfangen();
    ASSERT_EQ(post.size(), 1);
    EXPECT_EQ(post.front().umschlagAn, QStringList{QStringLiteral("a@example.org")});
    EXPECT_TRUE(post.front().text.contains(QStringLiteral("Auftrag: D-1")));
    // The left side runs first, so the size on the right is read after the call with kind 0 and
    // still counts only the earlier mail.
    EXPECT_TRUE(mailsSenden(lauf.mails, QStringLiteral("0")).gesendet == 0 && server.empfangen().size() == 1)
        << "mail kind 0 sends nothing";
}

TEST_P(Anfragerueckmeldung, EinAbgewiesenesSpeichernLaesstDieAnfrageUndSagtWarum)
{
    // the plans' table is gone: the work done's level fails and rolls back
    ASSERT_TRUE(form().execute(Query(QStringLiteral("DROP TABLE {auftplan}"))).ok());
    // Request, order and plans are written in one transaction. The missing plan table makes the
    // last part fail, so the changes to request and order have to go back too.
    const Erledigtlauf lauf = arbeitErledigt(form(), {aktion(1, 5)}, kHeute, true);
    ASSERT_EQ(lauf.ergebnisse.size(), 1);
    EXPECT_FALSE(lauf.ergebnisse.front().gespeichert);
    EXPECT_EQ(lauf.fehler().size(), 1);
    EXPECT_FALSE(lauf.fehler().value(0).isEmpty());
    EXPECT_TRUE(lauf.mails.isEmpty()) << "no mail for a request not saved";
    EXPECT_EQ(status(1), 5);
    EXPECT_EQ(feld(1, "stat_nr").toString().trimmed(), QString());
    // The header is back at 4 together with the request at 5. A half closed order would show here.
    EXPECT_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("status"), gleich("auft_nr", QStringLiteral("E-1"))), 4);
    EXPECT_EQ(form().cursor(QStringLiteral("auft"))->pendingWorkCount(), 0) << "the refused changes are dropped";
    EXPECT_EQ(form().transactionLevel(), 0);
}

TEST_P(Anfragerueckmeldung, DieWebzeileFolgtDemCommitUndIhrFehlerNimmtDieErfolgszeile)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_NO_FATAL_FAILURE(web());
    // The text contains apostrophes because they are removed for the web row, as the comparison
    // below shows.
    const Aktionsergebnis e = rueckmelden(form(), aktion(1, 5, "S1", "Antwort mit 'Hochkomma'"));
    EXPECT_TRUE(e.gespeichert);
    EXPECT_TRUE(e.webOk);
    EXPECT_EQ(e.meldung, erfolgsmeldung());
    // concat joins the four columns into one string, so a single comparison covers status, key,
    // text and unread mark.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT concat(status, '/', stat_nr, '/', ruecktext, '/', ungelesen) "
                                                     "FROM auft WHERE anfrage_nr = 1")),
              QStringList{QStringLiteral("5/S1/Antwort mit Hochkomma/1")});

    // A rejection reaches the web table as well: request 4 goes there from 3 to 8.
    const Aktionsergebnis abgelehnt = vz::anfr::ablehnen(form(), aktion(4, 3, "AB"));
    EXPECT_TRUE(abgelehnt.gespeichert);
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 4")),
              QStringList{QStringLiteral("8")});

    // the web table refuses: the local row stays saved, no success line
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE auft")).exitCode, 0);
    // The local commit comes first and stands. The web failure after it only clears webOk and
    // empties meldung, so the clerk sees the refusal box instead of a success line.
    const Aktionsergebnis ohne = rueckmelden(form(), aktion(1, 5, "S2", "Zweite Antwort"));
    EXPECT_TRUE(ohne.gespeichert);
    EXPECT_FALSE(ohne.webOk);
    EXPECT_TRUE(ohne.meldung.isEmpty()) << ohne.meldung.toStdString();
    EXPECT_EQ(feld(1, "stat_nr").toString().trimmed(), QStringLiteral("S2"));
    const QStringList boxen = boxes();
    EXPECT_TRUE(boxen.contains(QStringLiteral("Die Rückmeldung der Anfrage 1 an die Webdatenbank wurde abgewiesen.")))
        << boxen.join(u'|').toStdString();
}

// Builds mails without a database. Each case starts from the same full content and changes one
// aspect of it.
TEST(Anfragemails, JederTextHatSeineZeilen)
{
    Rueckmeldungsinhalt i;
    i.anfrageNr = 42;
    // The semicolon and the line break are there for the subject, which replaces each by one
    // blank: "Baum gefallen bitte kommen".
    i.anfrageText = QStringLiteral("Baum;gefallen\r\nbitte kommen");
    i.rueckText = QStringLiteral("Wir kommen morgen");
    i.statusText = QStringLiteral("In Arbeit");
    i.userName1 = QStringLiteral("Müller");
    i.userName2 = QStringLiteral("Hans");
    // aendern edits a copy of the base content before the mail is built. In the last case clearing
    // userName1 alone is enough to drop the sender line, although userName2 is still set.
    struct Fall {
        const char *name;
        std::function<void(Rueckmeldungsinhalt &)> aendern;
        const char *text;
    } faelle[] = {
        {"feedback text, status and sender", [](Rueckmeldungsinhalt &) {},
         "Rückmeldung: Wir kommen morgen__________Rückmelde Status: In Arbeit__________ Von: Müller, Hans\r\r"},
        {"the history entry wins", [](Rueckmeldungsinhalt &x) { x.eintrag = QStringLiteral("---------- Eintrag"); },
         "Rückmeldung: ---------- Eintrag__________Rückmelde Status: In Arbeit__________ Von: Müller, Hans\r\r"},
        {"a text equal to the request text is no feedback line",
         [](Rueckmeldungsinhalt &x) {
             // A reply that merely repeats the request text counts as no feedback, so its line is
             // left out. With status and sender gone as well, the whole mail text is empty.
             x.rueckText = x.anfrageText;
             x.statusText.clear();
             x.userName1.clear();
         },
         ""},
    };
    for (const Fall &f : faelle) {
        // A fresh copy for each case keeps the changes of one from reaching the next.
        Rueckmeldungsinhalt x = i;
        f.aendern(x);
        // The blanks around the address are on purpose; the finished mail must carry it trimmed.
        const Anfragemail m = rueckmeldungMail(QStringLiteral(" a@example.org "), x);
        EXPECT_EQ(m.adresse, QStringLiteral("a@example.org"));
        EXPECT_EQ(m.betreff, QStringLiteral("Rückmeldung Anfrage-Nr. 42 Baum gefallen bitte kommen")) << f.name;
        EXPECT_EQ(m.text, QString::fromUtf8(f.text)) << f.name;
    }

    QList<Anfragemail> mails;
    // Longer than the 150 characters a rejection line takes from the request text, so the cut
    // becomes visible.
    const QString lang = QString(200, u'x');
    ablehnungZeile(mails, QStringLiteral("a@example.org"), 7, lang, kHeute);
    ablehnungZeile(mails, QString(), 8, lang, kHeute);
    uebernahmeZeile(mails, QStringLiteral("b@example.org"), 9, QStringLiteral("E-9"), QStringLiteral("Hecke"), kHeute);
    // This entry has a later day and no order number. It joins the mail already begun for the same
    // address, whose subject keeps the 16.03., and its line leaves out the "Auftrag:" part.
    uebernahmeZeile(mails, QStringLiteral("b@example.org"), 10, QString(), QStringLiteral("Zaun"), QDate(2026, 3, 17));
    ASSERT_EQ(mails.size(), 2) << "no address, no line";
    EXPECT_EQ(mails.at(0).betreff, QStringLiteral("Vazido Rückmeldung: Anfrage      7 kann leider nicht durchgeführt werden! - 16.03.2026"));
    EXPECT_EQ(mails.at(0).text, QStringLiteral("Anfrage:      7     ") + QString(150, u'x') + QStringLiteral("\r\n"));
    EXPECT_EQ(mails.at(1).betreff, QStringLiteral("Vazido Rückmeldung: Anfragen mit Status ÜBERNOMMEN! - 16.03.2026"))
        << "the first entry's subject stays";
    EXPECT_EQ(mails.at(1).text, QStringLiteral("- Anfrage:      9     Auftrag: E-9     Hecke\n\r- Anfrage:     10     Zaun\n\r"));
}

// Runs each TEST_P of this fixture on both engines; the plain TEST on the mail texts runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Anfragerueckmeldung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
