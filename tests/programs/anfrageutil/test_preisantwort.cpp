// The reply to a price request: one level with the request's feedback, the web
// row on the loopback MariaDB and the mail on the loopback SMTP server after
// the commit only.

#include "tests/programs/bhtest.h"

#include "platform/core/clock.h"
#include "platform/ui/transienttext.h"
#include "programs/anfrageutil/preisantwort.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/smtptestserver.h"

using namespace vz::db;
using vz::anfr::Preisantwort;
using vz::anfr::preisantwortSpeichern;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

const QString kErfolg = QStringLiteral("Die Daten wurden erfolgreich zurückgemeldet!");

// Builds one stored request. The line break inside auft_text is deliberate: the mail subject has
// to show it as a single blank. user_nr is WEB while the clerk is MUELLER, so a test can tell
// whose number the reply leaves in the row.
RowValues anfrage(int nr, int status, const QString &ruecktext, const char *rueckemail = "")
{
    return {{QStringLiteral("anfrage_nr"), nr},
            {QStringLiteral("status"), status},
            {QStringLiteral("sbekannt"), QStringLiteral("1")},
            {QStringLiteral("auft_text"), QStringLiteral("Preis für 20 m Zaun\r\nam Sportplatz")},
            {QStringLiteral("ruecktext"), ruecktext},
            {QStringLiteral("user_nr"), QStringLiteral("WEB")},
            {QStringLiteral("rueckemail"), QString::fromLatin1(rueckemail)}};
}

// Rebuilds the head line of a history entry, for example ten dashes, then "16.03.2026 - 09:05:07
// --- MUELLER" and a carriage return. The clock is read at the call, so the text equals a stored
// entry only when both carry the same second.
QString kopf()
{
    return QString(10, u'-') + vz::Clock::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
         + vz::Clock::now().time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" --- MUELLER\r");
}

// Fixture with three requests, run once per engine. The web and mail settings are left out of
// SetUp, so a test without webUndMail exercises the local row alone.
class Preisantwortspeichern : public BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("auft")}; }
    void SetUp() override
    {
        // The base class goes first because it can skip the test or fail. Neither leaves this
        // method by itself, so the next check has to return before a cursor or table is touched.
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        env.set(QStringLiteral("user_nr"), QStringLiteral("MUELLER"));
        // Three starting points: request 1 at 3 without an earlier reply, request 2 at 9 with an
        // old reply padded by blanks and a carriage return, and request 3 at 4, the only one with
        // a reply address.
        speichern(QStringLiteral("auft"),
                  {anfrage(1, 3, QString()), anfrage(2, 9, QStringLiteral("  alte Antwort \r")),
                   anfrage(3, 4, QString(), "buerger@example.org")});
        auft = &oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
    }

    // Fills a reply. With mail set and adresse left empty, the reply carries no address of its
    // own, so the mail can only go to the rueckemail stored with the request.
    Preisantwort antwort(qint64 nr, double preis, const QString &text, bool mail = false,
                         const QString &adresse = {}) const
    {
        Preisantwort a;
        a.anfrageNr = nr;
        a.preis = preis;
        a.text = text;
        a.mailSenden = mail;
        a.adresse = adresse;
        return a;
    }
    // Reads one column of the stored row. When no row matches, value(0) on the empty list gives an
    // invalid QVariant, which converts to 0, false or an empty string.
    QVariant gespeichertWert(int nr, const char *feld)
    {
        return gespeichert(QStringLiteral("auft"), QString::fromLatin1(feld), gleich("anfrage_nr", nr)).value(0);
    }

    // Web module on the loopback MariaDB, mails over the loopback SMTP server.
    void webUndMail(vz::test::SmtpTestServer &server)
    {
        // The web table gets the same three numbers and statuses as the local one. ASSERT only
        // leaves this helper, so each caller wraps the call in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_EQ(vz::test::mariaDbAnfragetabelle({{1, QString(), 3}, {2, QString(), 9}, {3, QString(), 4}}).exitCode, 0);
        env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
        env.set(QStringLiteral("smtp_serveraddress"), QStringLiteral("127.0.0.1"));
        // The port comes from the running server, so VAZIDO_START_SMTP has to stand before the
        // call of webUndMail.
        env.set(QStringLiteral("smtp_serverport"), QString::number(server.port()));
        env.set(QStringLiteral("smtp_sendmail"), QStringLiteral("bauhof@example.org"));
        env.set(QStringLiteral("EMail"), QStringLiteral("11"));
    }
    // Splits the client's tab separated output into the six selected columns. trimmed() removes
    // the final line end but also tabs at either end, so an empty first or last column shortens
    // the list; check the size before using at().
    QStringList webZeile(int nr)
    {
        const auto r = vz::test::mariaDbSql(QStringLiteral("SELECT stat_nr, status, ruecktext, shoehe, user_nr, "
                                                           "ungelesen FROM auft WHERE anfrage_nr = %1")
                                                .arg(nr));
        return QString::fromUtf8(r.output).trimmed().split(u'\t');
    }
    // Reads the counter of changes to the web table. It stands at 0 after a refused save and at 1
    // after one reply, which shows both a missing and a doubled web update.
    int webAenderungen() { return vz::test::mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0).toInt(); }

    vz::ui::RecordingTransientText notiz;
    // Borrowed from the form through oeffnen and not owned here. The tests use it to see that a
    // save leaves neither changed buffers nor queued work behind.
    Cursor *auft = nullptr;
};

} // namespace

// Checks the history text alone, with a fixed date and time, so it needs no database and does not
// depend on the clock.
TEST(Preisantwort, DieHistorieNimmtDenNeuenEintragObenAufUndVerdoppeltNichts)
{
    const QDate tag(2026, 3, 16);
    const QTime zeit(9, 5, 7);
    // The new entry is trimmed and closed with a carriage return, then the trimmed earlier history
    // follows. "  350 Euro " on an empty history therefore ends in a carriage return, while the
    // second case ends in "alt" because the old text lost its own.
    struct Fall {
        const char *eintrag, *bisher, *erwartet;
    } faelle[] = {
        {"  350 Euro ", "", "----------16.03.2026 - 09:05:07 --- MUELLER\r350 Euro\r"},
        {"neu", " \r----------01.03.2026 - 10:00:00 --- MAIER\ralt\r ",
         "----------16.03.2026 - 09:05:07 --- MUELLER\rneu\r----------01.03.2026 - 10:00:00 --- MAIER\ralt"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::anfr::antwortHistorie(tag, zeit, QStringLiteral("MUELLER"), QString::fromUtf8(f.eintrag),
                                            QString::fromUtf8(f.bisher)),
                  QString::fromUtf8(f.erwartet));
}

TEST_P(Preisantwortspeichern, PreisStatusUndHistorieWerdenInEinerEbeneGespeichert)
{
    // Request 1 has no earlier reply, so its text keeps the closing carriage return. Request 2 had
    // "  alte Antwort \r", which is trimmed before it is appended, so its text ends without one.
    struct Fall {
        int nr;
        double preis;
        int status;
        QString ruecktext;
    } faelle[] = {
        {1, 350.5, 3, kopf() + QStringLiteral("Zaun 350,50\r")},
        {2, 0, 9, kopf() + QStringLiteral("Zaun 350,50\ralte Antwort")}, // 9 stays, price 0 stored
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nr);
        // The boxes of the previous pass would otherwise still be listed, and the comparison with
        // exactly one success box would fail in the second pass.
        interaction().clear();
        // The blanks around the text are on purpose: the stored entry must read "Zaun 350,50"
        // without them.
        const auto e = preisantwortSpeichern(form(), antwort(f.nr, f.preis, QStringLiteral(" Zaun 350,50 ")));
        EXPECT_TRUE(e.gespeichert);
        EXPECT_TRUE(e.zurueckgemeldet);
        EXPECT_EQ(boxes(), QStringList{kErfolg});
        EXPECT_FALSE(auft->hasChanges());
        EXPECT_EQ(gespeichertWert(f.nr, "stat_nr").toString().trimmed(), QStringLiteral("PREIS"));
        EXPECT_DOUBLE_EQ(gespeichertWert(f.nr, "shoehe").toDouble(), f.preis);
        EXPECT_EQ(gespeichertWert(f.nr, "status").toInt(), f.status);
        EXPECT_EQ(gespeichertWert(f.nr, "ruecktext").toString(), f.ruecktext);
        EXPECT_EQ(gespeichertWert(f.nr, "user_nr").toString().trimmed(), QStringLiteral("WEB")) << "the request's user";
        EXPECT_TRUE(gespeichertWert(f.nr, "ungelesen").toBool());
        EXPECT_EQ(gespeichertWert(f.nr, "zurueckdat").toDate(), vz::Clock::today());
    }

    // a second reply stands above the first, each once
    interaction().clear();
    ASSERT_TRUE(preisantwortSpeichern(form(), antwort(1, 400, QStringLiteral("doch 400"))).gespeichert);
    // The first entry ended in a carriage return when it stood alone. As earlier history it is
    // trimmed, so only the upper entry is followed by one now.
    EXPECT_EQ(gespeichertWert(1, "ruecktext").toString(),
              kopf() + QStringLiteral("doch 400\r") + kopf() + QStringLiteral("Zaun 350,50"));

    // a request no longer there: nothing, no word
    interaction().clear();
    // Number 99 is not among the stored rows. The caller learns this from gefunden alone, since no
    // box is shown and nothing is saved.
    const auto weg = preisantwortSpeichern(form(), antwort(99, 1, QStringLiteral("x")));
    EXPECT_FALSE(weg.gefunden);
    EXPECT_FALSE(weg.gespeichert);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(Preisantwortspeichern, EinAbgewiesenesSpeichernSagtEsUndSendetNichts)
{
    VAZIDO_REQUIRE_MARIADB();
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    ASSERT_NO_FATAL_FAILURE(webUndMail(server));
    // Only updates of auft are refused, and only from here on, after the web and mail settings are
    // complete. The failure therefore comes from the local save and not from a missing target.
    ablehnen(QStringLiteral("auft"), QStringLiteral("UPDATE"));

    const auto e = preisantwortSpeichern(form(), antwort(3, 120, QStringLiteral("120 Euro"), true,
                                                         QStringLiteral("buerger@example.org")));
    EXPECT_TRUE(e.gefunden);
    EXPECT_FALSE(e.gespeichert);
    EXPECT_FALSE(e.zurueckgemeldet);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_FALSE(boxes().contains(kErfolg)) << boxes().join(u'|').toStdString();
    EXPECT_FALSE(boxes().isEmpty()) << "the refusal is told";
    EXPECT_FALSE(auft->hasChanges()) << "the refused buffers are dropped";
    EXPECT_EQ(auft->pendingWorkCount(), 0) << "no web row left waiting";
    EXPECT_EQ(gespeichertWert(3, "status").toInt(), 4);
    EXPECT_TRUE(gespeichertWert(3, "stat_nr").toString().trimmed().isEmpty());
    // The web row and the mail wait for the local commit, so a refused save must leave the counter
    // at 0 and the mailbox empty although both servers can be reached.
    EXPECT_EQ(webAenderungen(), 0);
    EXPECT_TRUE(server.empfangen().isEmpty());

    // the database takes it again: the next reply goes through once
    ablehnenBeenden();
    interaction().clear();
    EXPECT_TRUE(preisantwortSpeichern(form(), antwort(3, 120, QStringLiteral("120 Euro"), true,
                                                      QStringLiteral("buerger@example.org")))
                    .gemailt);
    // The counter and the mailbox cover the whole test. If the refused attempt had left its web
    // row or mail queued, this reply would send it too and both would stand at 2.
    EXPECT_EQ(webAenderungen(), 1);
    EXPECT_EQ(server.empfangen().size(), 1);
}

TEST_P(Preisantwortspeichern, WebzeileUndMailFolgenDemCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    ASSERT_NO_FATAL_FAILURE(webUndMail(server));
    env.set(QStringLiteral("User_Name1"), QStringLiteral("Müller"));
    env.set(QStringLiteral("User_Name2"), QStringLiteral("Hans"));

    // the request's own reply address
    const auto e = preisantwortSpeichern(form(), antwort(3, 1234.5, QStringLiteral("Zaun 'komplett'"), true));
    EXPECT_TRUE(e.zurueckgemeldet);
    EXPECT_TRUE(e.gemailt);
    EXPECT_EQ(boxes(), QStringList{kErfolg});
    EXPECT_EQ(webAenderungen(), 1);
    const QStringList web = webZeile(3);
    // The size is asserted first because at() on a shorter list would abort the program instead of
    // failing the test.
    ASSERT_EQ(web.size(), 6) << web.join(u'|').toStdString();
    EXPECT_EQ(web.at(0), QStringLiteral("PREIS"));
    EXPECT_EQ(web.at(1), QStringLiteral("3"));
    // The apostrophes are dropped on the way to the web row, so 'komplett' arrives as komplett.
    // Only the end is compared because the head line with date and time stands before it.
    EXPECT_TRUE(web.at(2).endsWith(QStringLiteral("Zaun komplett"))) << web.at(2).toStdString();
    // The same price 1234.5 is written as 1234.50 for the web database and as 1.234,50 in the mail
    // below.
    EXPECT_EQ(web.at(3), QStringLiteral("1234.50"));
    EXPECT_EQ(web.at(4), QStringLiteral("WEB"));
    EXPECT_EQ(web.at(5), QStringLiteral("1"));

    const auto mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.front().umschlagAn, QStringList{QStringLiteral("buerger@example.org")});
    EXPECT_EQ(mails.front().betreff, QStringLiteral("Rückmeldung Anfrage-Nr. 3 Preis für 20 m Zaun am Sportplatz"));
    // The mail keeps the apostrophes which the web row loses.
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Rückmeldung: Zaun 'komplett'__________")))
        << mails.front().text.toStdString();
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Betrag: 1.234,50__________")));
    EXPECT_TRUE(mails.front().text.contains(QStringLiteral("Von: Müller, Hans")));
    EXPECT_FALSE(mails.front().text.contains(QStringLiteral("---------- "))) << "the entry alone, not the history";
}

TEST_P(Preisantwortspeichern, OhneWebzeileKeinErfolgUndEineFalscheAdresseBekommtKeineMail)
{
    VAZIDO_REQUIRE_MARIADB();
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    ASSERT_NO_FATAL_FAILURE(webUndMail(server));

    // the web database out of reach: saved, the connection's message, no success
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    // Request 1 is saved locally before the web connection is tried. The failing connection cannot
    // take the commit back, it only withholds zurueckgemeldet and the success box.
    const auto ohneWeb = preisantwortSpeichern(form(), antwort(1, 10, QStringLiteral("10 Euro")));
    EXPECT_TRUE(ohneWeb.gespeichert);
    EXPECT_FALSE(ohneWeb.zurueckgemeldet);
    EXPECT_FALSE(boxes().contains(kErfolg)) << boxes().join(u'|').toStdString();
    EXPECT_EQ(gespeichertWert(1, "stat_nr").toString().trimmed(), QStringLiteral("PREIS"));

    // addresses the mail check refuses are named and get nothing; a request without one says so
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // One address with a line break and a second header, a list of two, one without an at sign,
    // and an empty one. The empty one ends in the "keine Antwortadresse" message because request 2
    // has no rueckemail to fall back on.
    for (const char *adresse : {"buerger@example.org\r\nBcc: alle@example.org", "a@example.org, b@example.org",
                                "kein-at-zeichen", ""}) {
        SCOPED_TRACE(adresse);
        interaction().clear();
        const auto e = preisantwortSpeichern(form(), antwort(2, 5, QStringLiteral("5 Euro"), true,
                                                             QString::fromLatin1(adresse)));
        EXPECT_TRUE(e.zurueckgemeldet);
        EXPECT_FALSE(e.gemailt);
        const QStringList b = boxes();
        // The order is fixed: the success of saving and web row comes first, then the word about
        // the mail. A refused address does not undo the reply.
        ASSERT_EQ(b.size(), 2) << b.join(u'|').toStdString();
        EXPECT_EQ(b.at(0), kErfolg);
        if (*adresse) {
            EXPECT_TRUE(b.at(1).startsWith(QStringLiteral("Die E-Mail-Adresse '"))) << b.at(1).toStdString();
            EXPECT_TRUE(b.at(1).contains(QStringLiteral("ist ungültig; an sie wurde keine E-Mail gesendet")));
            EXPECT_FALSE(b.at(1).contains(u'\n')) << "named on one line";
        } else {
            EXPECT_EQ(b.at(1), QStringLiteral("Die Anfrage 2 hat keine Antwortadresse; es wurde keine E-Mail verschickt."));
        }
    }
    // Checked once after the loop, so it covers the four addresses and the reply without the web
    // database together.
    EXPECT_TRUE(server.empfangen().isEmpty());
}

// Runs each TEST_P of the fixture once per engine. The history test above is a plain TEST and runs
// once only.
INSTANTIATE_TEST_SUITE_P(Engines, Preisantwortspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
