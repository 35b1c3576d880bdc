/*
 * Exercises glMailTo along the ways its `art` argument can choose: SMTP delivery for "1" and "11",
 * a handover to the mail program for "2", "3" and "4", and no mail at all for other values. The
 * fixture publishes a settings object and installs recorders for message boxes and desktop calls,
 * which stand between the code under test and the real screen. A test fills in the settings, calls
 * glMailTo and then compares the returned MailErgebnis with what the recorders or the loopback
 * SMTP server collected. Settings persist within one test, so loops over cases depend on their
 * order.
 */
#include "programs/glutil/glmail.h"

#include "platform/ui/desktop.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vz::ui;
using vz::test::SmtpEmpfangen;
using vz::test::SmtpTestServer;

namespace {

// Compared for equality with the recorded status and box texts, so a change of wording in the mail
// code has to be repeated here.
const QString kVerbinden = QStringLiteral("Versuche zum E-Mail-Server zu verbinden:");
const QString kVersendet = QStringLiteral("Die E-Mail wurde versendet!");
// Serves as the login that must succeed in one test and as the text searched for in the box and
// log of another.
const QString kPasswort = QStringLiteral("Sm7p-Geheim#42");

// A file that cannot be opened reads like an empty one. A test that checks for the absence of
// something must therefore first prove that the file has content.
QByteArray lese(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A loopback port that is bound but never listens: connections to it are
// refused, and no other test can take it while the object lives.
struct ToterPort {
    // Member initializers run before the constructor body, so the socket already exists when bind
    // is called.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    ToterPort()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // sin_port stays 0 from the value initialization, which asks the kernel for a free port
        // instead of risking a clash with a fixed one.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        // Has to follow bind: the kernel has chosen the port by then, and getsockname writes it
        // back into the same structure.
        socklen_t l = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &l);
        // The port arrives in network byte order; without ntohs a little-endian machine would give
        // the bytes swapped, e.g. 0x1F90 as 0x901F.
        port = ntohs(a.sin_port);
    }
    ~ToterPort() { ::close(fd); }
    // The object owns its descriptor. A copy would close the same number twice, possibly hitting a
    // socket opened in between.
    ToterPort(const ToterPort &) = delete;
    ToterPort &operator=(const ToterPort &) = delete;
};

// Gives the tests one settings object, one temporary folder and recorders in place of dialogs and
// desktop. The defaults set here leave SMTP unconfigured; a test that needs it calls smtpFuer or
// sets the values itself.
class GlMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hands out a pointer to a member, so it is valid only while the fixture lives; TearDown
        // takes it back.
        setProjektUmgebung(&env);
        set("setpath", dir.path());
        set("ohnemeldungen", "0");
        set("kennwort", "MUELLER");
        ui.install();
        desk.install();
    }
    // Runs before the members are destroyed, so the published pointer is gone before env is.
    void TearDown() override { setProjektUmgebung(nullptr); }

    // The value overload for plain literals decodes UTF-8, which keeps umlauts in settings intact;
    // setting names are taken as Latin-1 and must stay ASCII.
    void set(const char *name, const QString &wert) { env.set(QLatin1String(name), wert); }
    void set(const char *name, const char *wert) { set(name, QString::fromUtf8(wert)); }

    // The SMTP settings for the test server; the user has no address of his own.
    void smtpFuer(const SmtpTestServer &server)
    {
        set("smtp_serveraddress", "127.0.0.1");
        set("smtp_serverport", QString::number(server.port()));
        set("smtp_sendmail", "bauhof@example.org");
        set("smtp_sendname", "Bauhof Musterstadt");
        set("user_anrede", " Herr ");
        set("user_name2", "Hans");
        set("user_name1", "Müller  ");
    }

    // Picks the texts of one icon in the order shown, so a test can check confirmations and errors
    // apart from each other, and an empty list proves that no box of that kind appeared.
    QStringList texte(Icon icon) const
    {
        QStringList r;
        for (const auto &s : ui.shown())
            if (s.box.icon == icon)
                r << s.box.text;
        return r;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    ScriptedInteraction ui;
    RecordingDesktop desk;
};

} // namespace

// Unknown ways must end quietly: no box, no status text, no desktop call, and a result that does
// not count as sent.
TEST_F(GlMail, WaysThatSendNothingSayNotSent)
{
    // A null way takes setting `email`, whose default is "0".
    EXPECT_EQ(glMailTo(QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text")),
              MailErgebnis::NichtGesendet);
    // "01", "12" and "1x" guard against reading the way as a number or by its first character:
    // each would then pass for way 1. The empty string is not null, and it too sends nothing.
    for (const char *art : {"0", "", "5", "12", "x", "01", "1x"}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(glMailTo(QStringLiteral("a@example.org"), QStringLiteral("B"), QStringLiteral("T"), QString(),
                           QString::fromLatin1(art)),
                  MailErgebnis::NichtGesendet);
    }
    set("email", "7");
    // The way is left out again, so this value comes from the setting, and an unknown one there is
    // treated like an unknown argument.
    EXPECT_EQ(glMailTo(QStringLiteral("a@example.org"), QStringLiteral("B"), QStringLiteral("T")),
              MailErgebnis::NichtGesendet);
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_TRUE(ui.statusHistory().isEmpty());
    EXPECT_TRUE(desk.urls().isEmpty());
    EXPECT_TRUE(desk.mails().isEmpty());
    // A handover to the mail program counts as sent, although the user may still discard the draft
    // there.
    EXPECT_FALSE(glMailVerschickt(MailErgebnis::NichtGesendet));
    EXPECT_FALSE(glMailVerschickt(MailErgebnis::Fehlgeschlagen));
    EXPECT_TRUE(glMailVerschickt(MailErgebnis::Gesendet));
    EXPECT_TRUE(glMailVerschickt(MailErgebnis::AnMailprogrammUebergeben));
}

// Sends three mails through a server that demands a login, then compares what arrived with the
// case that caused it. The settings carry stray blanks on purpose, to show that the parts are
// trimmed.
TEST_F(GlMail, SmtpSendsWithSenderFromTheSettingsAndConfirmsOnlyForWayOne)
{
    SmtpTestServer server;
    SmtpTestServer::Optionen o;
    o.benutzer = QStringLiteral("bauhof");
    o.passwort = kPasswort;
    // Comes before smtpFuer, which copies the port of the running server into the settings.
    VAZIDO_START_SMTP(server, o);
    smtpFuer(server);
    set("smtp_senduser", "bauhof");
    set("smtp_sendpw", kPasswort);
    // The umlaut in the name tests the encoding of the file name, the bytes above 0x7F that of the
    // content.
    const QString pdf = dir.write(QStringLiteral("Rechnung Müller.pdf"), QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
    // The explicit length is needed: the data begins with a zero byte, so a length found by
    // searching for the terminator would be 0.
    const QString bin = dir.write(QStringLiteral("daten.bin"), QByteArray("\x00\x01\xff", 3));

    struct Case {
        const char *art;
        const char *userEmail;
        bool bestaetigt;
        const char *absender;
    };
    // A filled user_email replaces smtp_sendmail as the sender, an empty one falls back to it. Way
    // "11" sends like "1" but without the confirmation box, and " 1 " shows that the way is
    // trimmed.
    const Case cases[] = {
        {"1", "", true, "bauhof@example.org"},
        {"11", "  hm@example.org  ", false, "hm@example.org"},
        {" 1 ", "", true, "bauhof@example.org"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        // Clears the boxes and the status history of the previous case; the server keeps its
        // mails, so all three are there after the loop.
        ui.clear();
        set("user_email", c.userEmail);
        const MailErgebnis r = glMailTo(QStringLiteral("an@example.org; zwei@example.org  "),
                                        QStringLiteral("Zeile eins\r\nZeile zwei\nund drei   "),
                                        QStringLiteral("Guten Tag,\rdie Rechnung.  "), pdf + QStringLiteral(", ") + bin,
                                        QString::fromLatin1(c.art), QStringLiteral("kopie@example.org "));
        // Streams the error boxes into the failure message, because the return value alone does
        // not tell what the server or the settings objected to.
        ASSERT_EQ(r, MailErgebnis::Gesendet) << texte(Icon::Error).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(texte(Icon::Information), c.bestaetigt ? QStringList{kVersendet} : QStringList{});
        EXPECT_TRUE(texte(Icon::Error).isEmpty());
        // The connecting text is followed by an empty one, so the status line does not keep it
        // after the sending is over.
        EXPECT_EQ(ui.statusHistory(), (QStringList{kVerbinden, QString()}));
    }

    const QList<SmtpEmpfangen> mails = server.empfangen();
    // Must stop here if a mail is missing, since the loop below reads three entries by index.
    ASSERT_EQ(mails.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SmtpEmpfangen &m = mails.at(i);
        EXPECT_TRUE(m.angemeldet);
        EXPECT_EQ(m.umschlagVon, QString::fromUtf8(cases[i].absender));
        // Built from smtp_sendname, " - " and the trimmed user parts joined by single blanks: "
        // Herr ", the first name and the padded surname leave no double blanks behind.
        EXPECT_EQ(m.von, QStringLiteral("Bauhof Musterstadt - Herr Hans Müller <%1>").arg(cases[i].absender));
        // The copy address is an envelope recipient as well as a Cc header; the header alone would
        // not get the mail delivered to it.
        EXPECT_EQ(m.umschlagAn, (QStringList{QStringLiteral("an@example.org"), QStringLiteral("zwei@example.org"),
                                             QStringLiteral("kopie@example.org")}));
        EXPECT_EQ(m.cc, QStringLiteral("kopie@example.org"));
        // CR becomes a blank and LF goes: one line.
        EXPECT_EQ(m.betreff, QStringLiteral("Zeile eins Zeile zweiund drei"));
        // In the body a lone CR is a line break, unlike in the subject. Trimming drops whatever
        // line end the transport adds.
        EXPECT_EQ(m.text.trimmed(), QStringLiteral("Guten Tag,\ndie Rechnung."));
        ASSERT_EQ(m.anhaenge.size(), 2);
        EXPECT_EQ(m.anhaenge.at(0).dateiname, QStringLiteral("Rechnung Müller.pdf"));
        EXPECT_EQ(m.anhaenge.at(0).typ, QStringLiteral("application/pdf"));
        // Compares with the bytes on disk, so a damaged transfer encoding or a converted line end
        // would show.
        EXPECT_EQ(m.anhaenge.at(0).daten, lese(pdf));
        EXPECT_EQ(m.anhaenge.at(1).daten, lese(bin));
    }
}

// With title and names empty, the separator after smtp_sendname remains.
TEST_F(GlMail, SenderNameWithoutUserNameKeepsTheSettingPart)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    // Called before the three settings below, because it fills them itself and would overwrite the
    // empty values.
    smtpFuer(server);
    set("user_anrede", "");
    set("user_name2", "");
    set("user_name1", "");
    ASSERT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), QString(),
                       QStringLiteral("11")),
              MailErgebnis::Gesendet);
    ASSERT_EQ(server.empfangen().size(), 1);
    // One blank, not several, stands between the dash and the address: the empty parts add none of
    // their own.
    EXPECT_EQ(server.empfangen().at(0).von, QStringLiteral("Bauhof Musterstadt - <bauhof@example.org>"));
}

// Walks through the reasons for which an SMTP mail fails before any server has accepted it. One
// error box must appear each time and no confirmation.
TEST_F(GlMail, SmtpFailuresAreShownAndNothingCountsAsSent)
{
    const QString pdf = dir.write(QStringLiteral("a.pdf"), QByteArray("%PDF"));
    set("smtp_sendmail", "bauhof@example.org");
    struct Case {
        const char *was;
        // Runs just before the mail is sent. Settings made here stay in force for the cases after
        // it.
        std::function<void()> einstellen;
        QString empfaenger;
        QString anhaenge;
        QString fehlerBeginn;
    };
    // Must outlive the loop: once the descriptor is closed, another process could take the port
    // and answer.
    const ToterPort tot;
    const int port = tot.port;
    // The order matters. From the second case on, the settings name the refusing port, yet the
    // later cases expect their own message. That proves recipients and attachments are checked
    // before the connection is tried; otherwise "nicht erreichbar" would appear instead.
    const Case cases[] = {
        {"no server", [&] { set("smtp_serveraddress", ""); }, QStringLiteral("an@example.org"), QString(),
         QStringLiteral("Es ist kein E-Mail-Server eingestellt.")},
        {"unreachable",
         [&] {
             set("smtp_serveraddress", "127.0.0.1");
             set("smtp_serverport", QString::number(port));
         },
         QStringLiteral("an@example.org"), pdf,
         QStringLiteral("Der E-Mail-Server 127.0.0.1 (Port %1) ist nicht erreichbar.").arg(port)},
        {"bad recipient", [] {}, QStringLiteral("an@example.org, kein adresse"), QString(),
         QStringLiteral("Die E-Mail-Adresse \"kein adresse\" ist ungültig.")},
        {"no recipient", [] {}, QStringLiteral("   "), QString(), QStringLiteral("Es ist kein Empfänger angegeben.")},
        {"missing attachment", [] {}, QStringLiteral("an@example.org"), pdf + QStringLiteral(",") + dir.file(QStringLiteral("fehlt.pdf")),
         QStringLiteral("Der Anhang \"%1\" wurde nicht gefunden.").arg(dir.file(QStringLiteral("fehlt.pdf")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.was);
        ui.clear();
        c.einstellen();
        const MailErgebnis r = glMailTo(c.empfaenger, QStringLiteral("B"), QStringLiteral("T"), c.anhaenge,
                                        QStringLiteral("1"));
        EXPECT_EQ(r, MailErgebnis::Fehlgeschlagen);
        // The whole list is compared, so a second error box or any text after the expected
        // sentence fails the test.
        EXPECT_EQ(texte(Icon::Error), QStringList{c.fehlerBeginn});
        EXPECT_TRUE(texte(Icon::Information).isEmpty());
    }
}

// A refused login: the error box and the protocol log in the database folder
// never show the password.
TEST_F(GlMail, RefusedLoginKeepsThePasswordOutOfBoxAndLog)
{
    SmtpTestServer server;
    // The server expects a password other than the one in the settings, so the login itself is
    // what fails.
    SmtpTestServer::Optionen o;
    o.benutzer = QStringLiteral("bauhof");
    o.passwort = QStringLiteral("ein-anderes");
    VAZIDO_START_SMTP(server, o);
    smtpFuer(server);
    set("smtp_senduser", "bauhof");
    set("smtp_sendpw", kPasswort);
    set("smtp_logfile", "smtp.log");
    EXPECT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), QString(),
                       QStringLiteral("1")),
              MailErgebnis::Fehlgeschlagen);
    const QStringList fehler = texte(Icon::Error);
    // Guards the at(0) calls below, which need an entry to exist.
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.at(0).contains(QStringLiteral("hat die Anmeldung abgelehnt"))) << fehler.at(0).toStdString();
    EXPECT_FALSE(fehler.at(0).contains(kPasswort));
    const QByteArray log = lese(dir.file(QStringLiteral("smtp.log")));
    // Shows that the log was written and reached the login; without it the two absence checks
    // would also pass on a missing file.
    EXPECT_TRUE(log.contains("AUTH")) << log.constData();
    EXPECT_FALSE(log.contains(kPasswort.toUtf8()));
    // AUTH LOGIN sends the password as Base64, so the encoded form is looked for as well as the
    // plain one.
    EXPECT_FALSE(log.contains(kPasswort.toUtf8().toBase64()));
    EXPECT_TRUE(server.empfangen().isEmpty());
}

// A bad log setting costs the protocol, not the mail: the result is Gesendet, and one box still
// names the setting.
TEST_F(GlMail, LogNameWithAFolderIsRefusedButTheMailGoesOut)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    smtpFuer(server);
    set("smtp_logfile", "../smtp.log");
    EXPECT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), QString(),
                       QStringLiteral("11")),
              MailErgebnis::Gesendet);
    EXPECT_EQ(server.empfangen().size(), 1);
    ASSERT_EQ(texte(Icon::Error).size(), 1);
    EXPECT_TRUE(texte(Icon::Error).at(0).startsWith(QStringLiteral("Die Einstellung smtp_logfile")));
    // The name would resolve to the parent of the temporary folder, so that is where a stray file
    // would turn up.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("../smtp.log"))));
}

// Checks way 3 twice: the exact encoded link, and the values a mail program gets when it decodes
// it.
TEST_F(GlMail, MailtoLinkIsPercentEncoded)
{
    struct Case {
        QString empfaenger, betreff, text, anhaenge;
        QByteArray link;
    };
    // Blanks become %20 and a literal plus %2B, as some programs read "+" as a blank. CR, LF and
    // CRLF all become %0D%0A. The semicolon between recipients becomes a comma. "?" and "=" inside
    // a recipient are encoded, so "cc" there stays part of the address and opens no new field.
    // Subject and body appear even when empty, attach does not.
    const Case cases[] = {
        {QStringLiteral(" a@example.org "), QStringLiteral(" Frage & Antwort? "), QStringLiteral("Hallo Welt"),
         QString(), "mailto:a@example.org?subject=Frage%20%26%20Antwort%3F&body=Hallo%20Welt"},
        {QStringLiteral("a@example.org; b@example.org"), QStringLiteral("Größe 100% für Straße"),
         QStringLiteral("Zeile 1\rZeile 2\nZeile 3\r\nx=1&y=2#z+"), QStringLiteral(" C:\\Temp\\a b.pdf "),
         "mailto:a@example.org,b@example.org?subject=Gr%C3%B6%C3%9Fe%20100%25%20f%C3%BCr%20Stra%C3%9Fe"
         "&body=Zeile%201%0D%0AZeile%202%0D%0AZeile%203%0D%0Ax%3D1%26y%3D2%23z%2B&attach=C%3A%5CTemp%5Ca%20b.pdf"},
        {QString(), QString(), QString(), QString(), "mailto:?subject=&body="},
        {QStringLiteral("x@example.org?cc=spion@evil.org"), QStringLiteral("a"), QStringLiteral("b"), QString(),
         "mailto:x@example.org%3Fcc%3Dspion@evil.org?subject=a&body=b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.constData());
        // A recorder per case starts with an empty list, so the count of one below holds in each
        // round.
        RecordingDesktop lokal;
        lokal.install();
        EXPECT_EQ(glMailTo(c.empfaenger, c.betreff, c.text, c.anhaenge, QStringLiteral("3")),
                  MailErgebnis::AnMailprogrammUebergeben);
        ASSERT_EQ(lokal.urls().size(), 1);
        const QUrl url = lokal.urls().at(0);
        EXPECT_EQ(url.toEncoded(), c.link);
        // What a mail program reads back out of it.
        const QUrlQuery q(url);
        // Encoded ampersands must not split the query: "Frage & Antwort?" has to come back as one
        // value.
        EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), c.betreff.trimmed());
        QString zeilen = c.text.trimmed();
        // CRLF is reduced first; replacing lone CRs before it would turn one line end into two.
        // With a single form left, the next step can expand each LF to CRLF without doubling.
        zeilen.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        zeilen.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), zeilen);
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}

// Covers the ways that prepare a draft in the mail program: first the three drafts that succeed,
// then a missing attachment, then a desktop that refuses.
TEST_F(GlMail, MailProgramWaysHandOverAndReportTheirFailures)
{
    const QString a = dir.write(QStringLiteral("a.pdf"), "A");
    const QString b = dir.write(QStringLiteral("Übersicht b.pdf"), "B");

    // Way 4: To and Cc trimmed, every piece of the list attached, a trailing comma adds nothing.
    EXPECT_EQ(glMailTo(QStringLiteral(" an@example.org "), QStringLiteral("  Betreff "), QStringLiteral(" Text\r\n"),
                       a + QStringLiteral(", ") + b + QStringLiteral(","), QStringLiteral("4"),
                       QStringLiteral(" cc@example.org ")),
              MailErgebnis::AnMailprogrammUebergeben);
    // Way 4 without a recipient: handed over for the user to complete.
    EXPECT_EQ(glMailTo(QString(), QStringLiteral("B"), QStringLiteral("T"), QString(), QStringLiteral("4")),
              MailErgebnis::AnMailprogrammUebergeben);
    // Way 2: one file, the whole argument.
    EXPECT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), a,
                       QStringLiteral("2"), QStringLiteral("cc@example.org")),
              MailErgebnis::AnMailprogrammUebergeben);
    // Drafts are recorded in the order of the calls, so index 0 and 1 are way 4 and index 2 is way
    // 2.
    ASSERT_EQ(desk.mails().size(), 3);
    const MailEntwurf &m4 = desk.mails().at(0);
    EXPECT_EQ(m4.an, QStringList{QStringLiteral("an@example.org")});
    EXPECT_EQ(m4.cc, QStringList{QStringLiteral("cc@example.org")});
    EXPECT_EQ(m4.betreff, QStringLiteral("Betreff"));
    // The subject is trimmed but the text keeps its leading blank and its final line end; just
    // CRLF is turned into LF.
    EXPECT_EQ(m4.text, QStringLiteral(" Text\n"));
    EXPECT_EQ(m4.anhaenge, (QStringList{a, b}));
    EXPECT_TRUE(desk.mails().at(1).an.isEmpty());
    EXPECT_EQ(desk.mails().at(2).anhaenge, QStringList{a});
    EXPECT_TRUE(desk.mails().at(2).cc.isEmpty()); // the copy serves SMTP and way 4 only
    EXPECT_TRUE(ui.shown().isEmpty());

    // Way 2 takes a list as one path: no such file, so nothing is handed over.
    const QString liste = a + QStringLiteral(", ") + b;
    // The joined list contains ", " and is looked up unchanged as one file name, which the
    // expected message quotes in full.
    EXPECT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), liste,
                       QStringLiteral("2")),
              MailErgebnis::Fehlgeschlagen);
    EXPECT_EQ(texte(Icon::Error), QStringList{QStringLiteral("Der Anhang \"%1\" wurde nicht gefunden.").arg(liste)});
    // Still the three drafts from above: the failed call must not leave a draft without its
    // attachment.
    EXPECT_EQ(desk.mails().size(), 3);

    // The desktop refuses: its message is shown, the mail counts as not sent.
    ui.clear();
    desk.fehlerSetzen(QStringLiteral("Das Programm \"xdg-email\" ist nicht installiert: die E-Mail kann nicht an "
                                     "das Mailprogramm übergeben werden."));
    // No attachment is passed, so a missing file cannot be the reason for the failure; the refusal
    // of the desktop is.
    for (const char *art : {"2", "3", "4"}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(glMailTo(QStringLiteral("an@example.org"), QStringLiteral("B"), QStringLiteral("T"), QString(),
                           QString::fromLatin1(art)),
                  MailErgebnis::Fehlgeschlagen);
    }
    // One box per way, none swallowed and none doubled.
    EXPECT_EQ(texte(Icon::Error).size(), 3);
    EXPECT_TRUE(texte(Icon::Error).at(0).startsWith(QStringLiteral("Das Programm \"xdg-email\"")));
}
