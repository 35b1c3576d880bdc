/*
 * Checks reading of addresses and ports, building of messages and delivery over SMTP. The sending
 * tests give a MailNachricht and an SmtpKonto to mailSenden, then compare its result with what a
 * loopback SmtpTestServer received. They start from a plain mail and an account for the running
 * server and change what the case is about. Where a running server refuses a mail, both ends are
 * checked: the German error text and the server's empty inbox.
 */
#include "platform/office/mail.h"

#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vz::office;
using vz::test::SmtpEmpfangen;
using vz::test::SmtpTestServer;

namespace {

const QString kBenutzer = QStringLiteral("tester");
// The ü is two bytes in UTF-8, so the login also depends on client and server encoding the
// password alike.
const QString kPasswort = QStringLiteral("Pw7-zürich!Q");

// A file that cannot be opened reads as empty. The tests that look for the absence of a password
// in the log therefore also check that the log holds something.
QByteArray lese(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every byte value, so that any loss in transfer encoding shows.
QByteArray binaerInhalt()
{
    QByteArray b;
    // Base64 takes bytes in groups of three and 256 leaves a remainder of 1, so over three rounds
    // each value stands once at every position of a group.
    for (int runde = 0; runde < 3; ++runde)
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
    b.append("\r\n.\r\n\n.\r\nEnde", 15); // a line with only a dot must survive the SMTP data phase
    return b;
}

// A valid mail with the least content; tests change single fields of it, so a refusal comes from
// that change.
MailNachricht einfacheMail()
{
    MailNachricht n;
    n.absender = {QStringLiteral("Bauhof"), QStringLiteral("bauhof@example.org")};
    // The first member of an address is the display name, here left empty.
    n.an = {{QString(), QStringLiteral("empfaenger@example.org")}};
    n.betreff = QStringLiteral("Test");
    n.text = QStringLiteral("Hallo");
    return n;
}

// The server must be running already, since its port is read here. Its certificate is handed over
// as well, so that TLS connections to it can be verified.
SmtpKonto kontoFuer(const SmtpTestServer &server)
{
    SmtpKonto k;
    k.server = QStringLiteral("127.0.0.1");
    k.port = server.port();
    k.zertifikate = server.zertifikat();
    return k;
}

// A loopback port that is bound but never listens: connections to it are
// refused, and no other test can take it while the object lives.
struct ToterPort {
    // Member initialisers run before the constructor's body, so the socket exists when bind is
    // called.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    ToterPort()
    {
        // The port stays zero, which lets the system pick a free one; getsockname then tells
        // which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t l = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &l);
        // The port comes in network byte order and has to be turned before it is used as a number.
        port = ntohs(a.sin_port);
    }
    ~ToterPort() { ::close(fd); }
    // A copy would close the same descriptor a second time, by then perhaps one that belongs to
    // something else.
    ToterPort(const ToterPort &) = delete;
    ToterPort &operator=(const ToterPort &) = delete;
};

} // namespace

// --- addresses, ports, building -------------------------------------------

TEST(MailAdressen, ListsAreSplitAndBadAddressesRefused)
{
    struct Case {
        const char *liste;
        QStringList adressen; // empty: refused (unless the list is blank)
        // The default lets the cases without display names leave this out.
        QStringList namen = {};
    };
    // Comma and semicolon both separate, empty entries are dropped, and a comma inside quotes
    // belongs to the name. The entries with line breaks would start a new SMTP command or header
    // if they got through.
    const Case cases[] = {
        {"a@example.org", {"a@example.org"}},
        {" a@example.org , b@example.org; c@example.org ", {"a@example.org", "b@example.org", "c@example.org"}},
        {"a@example.org,,;", {"a@example.org"}},
        {"Hans Müller <hm@example.org>, \"Amt, Bauhof\" <bauhof@example.org>",
         {"hm@example.org", "bauhof@example.org"},
         {"Hans Müller", "Amt, Bauhof"}},
        {"", {}},
        {"a@example.org\r\nRCPT TO:<x@evil.org>", {}},
        {"a b@example.org", {}},
        {"keinat.example.org", {}},
        {"a@b@example.org", {}},
        {"@example.org", {}},
        {"a@", {}},
        {"<a@example.org>x", {}},
        {"Amt\r\nBcc: x <a@example.org>", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.liste);
        QString fehler;
        const QList<MailAdresse> r = mailAdressenLesen(QString::fromUtf8(c.liste), &fehler);
        QStringList adressen, namen;
        for (const MailAdresse &a : r) {
            adressen << a.adresse;
            namen << a.name;
        }
        EXPECT_EQ(adressen, c.adressen);
        // Names are compared only where a case lists them.
        if (!c.namen.isEmpty()) {
            EXPECT_EQ(namen, c.namen);
        }
        const bool leer = QString::fromUtf8(c.liste).trimmed().isEmpty();
        // An error is due exactly when nothing was read from a list that is not blank. For a@
        // there is no address and the list is not blank, so a text is expected; for the empty list
        // there is no address either, but no error.
        EXPECT_EQ(fehler.isEmpty(), !c.adressen.isEmpty() || leer) << fehler.toStdString();
        if (!fehler.isEmpty()) {
            EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die E-Mail-Adresse"))) << fehler.toStdString();
        }
    }
}

TEST(MailAdressen, PortOfASettingText)
{
    // Zero stands for a text without a usable port. Blanks around the number are ignored and 465x
    // still gives 465, while 70000 lies above the highest port, 65535, and 123456 is not cut down
    // to its first digits.
    const QPair<const char *, int> cases[] = {{"25", 25},   {" 587 ", 587}, {"465x", 465}, {"", 0},
                                              {"abc", 0},   {"0", 0},       {"70000", 0},  {"-25", 0},
                                              {"123456", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(smtpPort(QString::fromLatin1(c.first)), c.second) << c.first;
    // Port 465 means TLS from the first byte; on 25 and 587 the connection starts plain and is
    // upgraded when the server offers it.
    EXPECT_EQ(smtpSicherheitFuerPort(465), SmtpSicherheit::ImplizitesTls);
    EXPECT_EQ(smtpSicherheitFuerPort(25), SmtpSicherheit::StartTlsWennAngeboten);
    EXPECT_EQ(smtpSicherheitFuerPort(587), SmtpSicherheit::StartTlsWennAngeboten);
}

TEST(MailErstellen, RefusesWhatWouldBreakTheMessage)
{
    vz::test::TempDir dir;
    struct Case {
        const char *was;
        std::function<void(MailNachricht &)> aendern;
        // Only the beginning is compared, so the rest of the message may name details such as a
        // temporary path.
        const char *fehlerBeginn;
    };
    // The own header bcc is written in small letters to show that case does not matter when
    // reserved names are refused; let through, it would add a header the message controls itself.
    // The last two cases capture the folder by reference, because their paths are known only at
    // run time.
    const Case cases[] = {
        {"no sender", [](MailNachricht &n) { n.absender.adresse.clear(); }, "Es ist keine Absenderadresse"},
        {"bad sender", [](MailNachricht &n) { n.absender.adresse = QStringLiteral("x\r\n@y.de"); },
         "Die Absenderadresse"},
        {"bad cc", [](MailNachricht &n) { n.cc = {{QString(), QStringLiteral("kein Adresse")}}; },
         "Die E-Mail-Adresse"},
        {"bad bcc", [](MailNachricht &n) { n.bcc = {{QString(), QStringLiteral("a@b>\r\nDATA")}}; },
         "Die E-Mail-Adresse"},
        {"header with line break",
         [](MailNachricht &n) { n.zusatzHeader = {{QStringLiteral("X-Test"), QStringLiteral("a\r\nBcc: x@y.de")}}; },
         "Die Kopfzeile"},
        {"header name with colon",
         [](MailNachricht &n) { n.zusatzHeader = {{QStringLiteral("X:Y"), QStringLiteral("a")}}; }, "Die Kopfzeile"},
        {"header the message sets itself",
         [](MailNachricht &n) { n.zusatzHeader = {{QStringLiteral("bcc"), QStringLiteral("x@y.de")}}; },
         "Die Kopfzeile"},
        {"content type", [](MailNachricht &n) { n.inhaltstyp = QStringLiteral("application/pdf"); },
         "Der Inhaltstyp"},
        {"missing attachment",
         [&](MailNachricht &n) { n.anhaenge = {dir.file(QStringLiteral("fehlt.pdf"))}; }, "Der Anhang"},
        {"attachment is a folder", [&](MailNachricht &n) { n.anhaenge = {dir.path()}; }, "Der Anhang"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.was);
        // Built anew for each case, so that one defect does not hide the next.
        MailNachricht n = einfacheMail();
        c.aendern(n);
        QString fehler;
        EXPECT_FALSE(mailErstellen(n, &fehler).has_value());
        EXPECT_TRUE(fehler.startsWith(QString::fromUtf8(c.fehlerBeginn))) << fehler.toStdString();
    }
    QString fehler;
    MailNachricht html = einfacheMail();
    // The counterpart to the refused application/pdf: capital letters and a charset parameter do
    // not make a text type invalid.
    html.inhaltstyp = QStringLiteral("TEXT/HTML; charset=iso-8859-1");
    EXPECT_TRUE(mailErstellen(html, &fehler).has_value()) << fehler.toStdString();
}

// Unlike an address or an own header, a subject or display name with line breaks does not refuse
// the mail; the breaks just must not survive as such.
TEST(MailErstellen, SubjectLineBreaksCannotAddHeaders)
{
    MailNachricht n = einfacheMail();
    // Holds both CR LF and a bare LF, since either could be taken for the end of a header line.
    n.betreff = QStringLiteral("Zeile1\r\nBcc: spion@evil.org\nZeile3");
    n.absender.name = QStringLiteral("Amt\r\nX-Evil: 1");
    const std::optional<QByteArray> m = mailErstellen(n);
    ASSERT_TRUE(m.has_value());
    // The head ends at the first blank line; the body is of no interest here.
    const QByteArray kopf = m->left(m->indexOf("\r\n\r\n"));
    // The words themselves may remain within the subject. They would be a header only at the start
    // of a line, so the line break is part of the search.
    EXPECT_FALSE(kopf.contains("\r\nBcc:"));
    EXPECT_FALSE(kopf.contains("\r\nX-Evil"));
}

// --- sending --------------------------------------------------------------

TEST(MailSenden, MailWithTwoAttachmentsArrivesIntact)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});

    vz::test::TempDir dir;
    const QByteArray binaer = binaerInhalt();
    const QByteArray textAnhang = QStringLiteral("Prüfbericht für Straße 5\n").toUtf8();
    MailNachricht n;
    n.absender = {QStringLiteral("Bauhof - Frau Jörg Weiß"), QStringLiteral("bauhof@example.org")};
    n.an = {{QStringLiteral("Hans Müller"), QStringLiteral("hm@example.org")},
            {QString(), QStringLiteral("zwei@example.org")}};
    n.cc = {{QString(), QStringLiteral("kopie@example.org")}};
    n.bcc = {{QString(), QStringLiteral("blind@example.org")}};
    // The dash and the euro sign do not exist in ISO 8859-1, so the subject cannot pass by being
    // sent in that charset.
    n.betreff = QStringLiteral("Rechnung Nr. 4711 für Grünpflege – Ä Ö Ü ß €");
    // Mixes CR LF, a bare CR and LF, and has a line of a single dot, which SMTP would read as the
    // end of the mail if it were not escaped.
    n.text = QStringLiteral("Sehr geehrte Damen und Herren,\r\nanbei die Unterlagen.\rZeile drei\n.\nGrüße € ✓");
    n.zusatzHeader = {{QStringLiteral("X-Vazido-Vorgang"), QStringLiteral("RG 4711 Müller")}};
    // One name in ASCII and one outside it, because the two are written differently in the headers
    // checked below.
    n.anhaenge = {dir.write(QStringLiteral("daten.bin"), binaer),
                  dir.write(QStringLiteral("Prüfbericht Straße.txt"), textAnhang)};

    const SmtpErgebnis r = mailSenden(n, kontoFuer(server));
    ASSERT_TRUE(r.gesendet) << r.fehler.toStdString() << server.fehlerausgabe().toStdString();
    EXPECT_TRUE(r.fehler.isEmpty());

    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1);
    const SmtpEmpfangen &m = mails.at(0);
    ASSERT_TRUE(m.parseFehler.isEmpty()) << m.parseFehler.toStdString();
    EXPECT_EQ(m.umschlagVon, QStringLiteral("bauhof@example.org"));
    // The envelope names every recipient in the order to, cc, bcc. This is how the blind copy gets
    // delivered although the headers do not mention it.
    EXPECT_EQ(m.umschlagAn, (QStringList{QStringLiteral("hm@example.org"), QStringLiteral("zwei@example.org"),
                                         QStringLiteral("kopie@example.org"), QStringLiteral("blind@example.org")}));
    // With umlauts in headers, text and file names, pure ASCII on the wire shows that all of them
    // were encoded.
    EXPECT_TRUE(m.nurAscii);
    EXPECT_TRUE(m.nurCrLf);
    EXPECT_EQ(m.betreff, n.betreff);
    EXPECT_EQ(m.von, QStringLiteral("Bauhof - Frau Jörg Weiß <bauhof@example.org>"));
    EXPECT_EQ(m.an, QStringLiteral("Hans Müller <hm@example.org>, zwei@example.org"));
    EXPECT_EQ(m.cc, QStringLiteral("kopie@example.org"));
    EXPECT_TRUE(m.bcc.isEmpty());
    // Searched in the raw mail too, so that the blind address does not slip through in some other
    // header.
    EXPECT_FALSE(m.roh.contains("blind@example.org"));
    EXPECT_EQ(m.headerWert(QStringLiteral("X-Vazido-Vorgang")), QStringLiteral("RG 4711 Müller"));
    EXPECT_FALSE(m.headerWert(QStringLiteral("Message-ID")).isEmpty());
    EXPECT_TRUE(m.headerWert(QStringLiteral("Date")).contains(QStringLiteral("16 Mar 2026 09:05:00")));
    EXPECT_EQ(m.textTyp, QStringLiteral("text/plain"));
    EXPECT_EQ(m.zeichensatz, QStringLiteral("utf-8"));
    // The three kinds of line end arrive as one. Trimming leaves the line end at the close of the
    // body out of the comparison.
    EXPECT_EQ(m.text.trimmed(),
              QStringLiteral("Sehr geehrte Damen und Herren,\nanbei die Unterlagen.\nZeile drei\n.\nGrüße € ✓"));

    ASSERT_EQ(m.anhaenge.size(), 2);
    EXPECT_EQ(m.anhaenge.at(0).dateiname, QStringLiteral("daten.bin"));
    EXPECT_EQ(m.anhaenge.at(0).typ, QStringLiteral("application/octet-stream"));
    // Byte for byte, including the NUL bytes and lone line ends, which a text encoding would
    // change.
    EXPECT_EQ(m.anhaenge.at(0).daten, binaer);
    EXPECT_EQ(m.anhaenge.at(1).dateiname, QStringLiteral("Prüfbericht Straße.txt"));
    EXPECT_EQ(m.anhaenge.at(1).typ, QStringLiteral("text/plain"));
    EXPECT_EQ(m.anhaenge.at(1).daten, textAnhang);
    // the name of a file outside ASCII in both forms: RFC 2231 in the
    // disposition, an RFC 2047 encoded word as the content type's name
    for (const SmtpEmpfangen::Anhang &a : m.anhaenge)
        EXPECT_EQ(a.name, a.dateiname);
    EXPECT_TRUE(m.anhaenge.at(1).dispositionRoh.contains(QStringLiteral("filename*=")))
        << m.anhaenge.at(1).dispositionRoh.toStdString();
    EXPECT_TRUE(m.anhaenge.at(1).inhaltstypRoh.contains(QStringLiteral("name=\"=?")))
        << m.anhaenge.at(1).inhaltstypRoh.toStdString();
    // A plain ASCII name needs neither an encoded word nor quotes.
    EXPECT_TRUE(m.anhaenge.at(0).inhaltstypRoh.contains(QStringLiteral("name=daten.bin")))
        << m.anhaenge.at(0).inhaltstypRoh.toStdString();
}

TEST(MailSenden, HtmlBodyAndLoneTextPart)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    MailNachricht n = einfacheMail();
    n.inhaltstyp = QStringLiteral("text/html");
    n.text = QStringLiteral("<p>Grüße</p>");
    const SmtpErgebnis r = mailSenden(n, kontoFuer(server));
    ASSERT_TRUE(r.gesendet) << r.fehler.toStdString();
    const QList<SmtpEmpfangen> mails = server.empfangen();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.at(0).textTyp, QStringLiteral("text/html"));
    EXPECT_EQ(mails.at(0).text.trimmed(), QStringLiteral("<p>Grüße</p>"));
    // The body of a mail without attachments must not be counted as one itself.
    EXPECT_TRUE(mails.at(0).anhaenge.isEmpty());
}

// STARTTLS when offered, and implicit TLS, with login, deliver over TLS.
TEST(MailSenden, OverStartTlsAndImplicitTls)
{
    for (const bool implizit : {false, true}) {
        SCOPED_TRACE(implizit ? "implicit TLS" : "STARTTLS");
        // A new server for each round, as the kind of TLS is fixed when it starts.
        SmtpTestServer server;
        SmtpTestServer::Optionen o;
        o.benutzer = kBenutzer;
        o.passwort = kPasswort;
        o.starttls = !implizit;
        o.implizitesTls = implizit;
        VAZIDO_START_SMTP(server, o);
        SmtpKonto k = kontoFuer(server);
        k.sicherheit = implizit ? SmtpSicherheit::ImplizitesTls : SmtpSicherheit::StartTlsWennAngeboten;
        k.benutzer = kBenutzer;
        k.passwort = kPasswort;
        const SmtpErgebnis r = mailSenden(einfacheMail(), k);
        ASSERT_TRUE(r.gesendet) << r.fehler.toStdString() << server.fehlerausgabe().toStdString();
        const QList<SmtpEmpfangen> mails = server.empfangen();
        ASSERT_EQ(mails.size(), 1);
        // Delivery alone would prove little: with StartTlsWennAngeboten a mail could also go out
        // unencrypted if the offer were missed.
        EXPECT_TRUE(mails.at(0).ueberTls);
        EXPECT_TRUE(mails.at(0).angemeldet);
    }
}

// The log holds the conversation but neither the password nor the user in
// any encoding, whether the mechanism sends them in one line (PLAIN) or in
// answers to challenges (LOGIN), with and without TLS.
TEST(MailSenden, ProtocolLogNeverHoldsTheLogin)
{
    const QByteArray pw = kPasswort.toUtf8();
    const QByteArray user = kBenutzer.toUtf8();
    // LOGIN sends user and password as separate base64 texts, PLAIN joins them first. In the
    // joined form 8 or 14 bytes precede the password, neither a multiple of three, so its own
    // base64 text does not appear there and the joined forms have to be searched for separately.
    // They cover PLAIN with and without the user repeated in front. The body of the mail counts as
    // secret too.
    const QList<QByteArray> geheim = {pw,
                                      pw.toBase64(),
                                      user.toBase64(),
                                      QByteArray('\0' + user + '\0' + pw).toBase64(),
                                      QByteArray(user + '\0' + user + '\0' + pw).toBase64(),
                                      QByteArray("Vertraulicher Inhalt")};
    for (const char *mech : {"PLAIN", "LOGIN"}) {
        for (const bool tls : {false, true}) {
            SCOPED_TRACE(std::string(mech) + (tls ? " STARTTLS" : " plain"));
            SmtpTestServer server;
            SmtpTestServer::Optionen o;
            o.benutzer = kBenutzer;
            o.passwort = kPasswort;
            // The server offers a single mechanism, so the client cannot choose the other one and
            // leave it untested.
            o.nurMechanismus = QString::fromLatin1(mech);
            o.starttls = tls;
            VAZIDO_START_SMTP(server, o);
            vz::test::TempDir dir;
            SmtpKonto k = kontoFuer(server);
            k.benutzer = kBenutzer;
            k.passwort = kPasswort;
            // Lies in a folder made for this round, so the log holds one conversation.
            k.protokollDatei = dir.file(QStringLiteral("smtp.log"));
            MailNachricht n = einfacheMail();
            n.text = QStringLiteral("Vertraulicher Inhalt");
            const SmtpErgebnis r = mailSenden(n, k);
            ASSERT_TRUE(r.gesendet) << r.fehler.toStdString();
            EXPECT_TRUE(r.protokollFehler.isEmpty());

            const QByteArray log = lese(k.protokollDatei);
            // This and the next two checks show that the log really covers the recipient and the
            // login; an empty log would pass the search for secrets.
            EXPECT_TRUE(log.contains("RCPT TO:<empfaenger@example.org>")) << log.constData();
            EXPECT_TRUE(log.contains(QByteArray("AUTH ") + mech)) << log.constData();
            // 235 is the SMTP reply to a successful login.
            EXPECT_TRUE(log.contains("235")) << log.constData();
            for (const QByteArray &g : geheim)
                EXPECT_FALSE(log.contains(g)) << g.constData() << "\n" << log.constData();
        }
    }
}

TEST(MailSenden, RefusedLoginIsReportedWithoutThePassword)
{
    SmtpTestServer server;
    SmtpTestServer::Optionen o;
    o.benutzer = kBenutzer;
    // Differs from the password the client uses, so the login has to fail.
    o.passwort = QStringLiteral("das-richtige");
    VAZIDO_START_SMTP(server, o);
    vz::test::TempDir dir;
    SmtpKonto k = kontoFuer(server);
    k.benutzer = kBenutzer;
    k.passwort = kPasswort;
    k.protokollDatei = dir.file(QStringLiteral("smtp.log"));
    const SmtpErgebnis r = mailSenden(einfacheMail(), k);
    EXPECT_FALSE(r.gesendet);
    EXPECT_TRUE(r.fehler.contains(QStringLiteral("hat die Anmeldung abgelehnt"))) << r.fehler.toStdString();
    EXPECT_FALSE(r.fehler.contains(kPasswort));
    const QByteArray log = lese(k.protokollDatei);
    // Without this, a log that was never written would satisfy the two checks below.
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.contains(kPasswort.toUtf8()));
    EXPECT_FALSE(log.contains(kPasswort.toUtf8().toBase64()));
    EXPECT_TRUE(server.empfangen().isEmpty());
}

// Without a user no AUTH is tried: a server that wants one refuses the mail,
// one that does not takes it unauthenticated.
TEST(MailSenden, LoginOnlyWhenAUserIsSet)
{
    {
        SmtpTestServer server;
        VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
        const SmtpErgebnis r = mailSenden(einfacheMail(), kontoFuer(server));
        ASSERT_TRUE(r.gesendet) << r.fehler.toStdString();
        // The same account, without a user, is accepted here and refused in the next block; what
        // differs is what the server demands.
        ASSERT_EQ(server.empfangen().size(), 1);
        EXPECT_FALSE(server.empfangen().at(0).angemeldet);
    }
    {
        SmtpTestServer server;
        SmtpTestServer::Optionen o;
        o.benutzer = kBenutzer;
        o.passwort = kPasswort;
        VAZIDO_START_SMTP(server, o);
        const SmtpErgebnis r = mailSenden(einfacheMail(), kontoFuer(server));
        EXPECT_FALSE(r.gesendet);
        // The refusal comes when the sender is announced, as no login came before it, so the
        // message speaks of the sender. 530 is the reply of a server that requires authentication.
        EXPECT_TRUE(r.fehler.contains(QStringLiteral("Absender"))) << r.fehler.toStdString();
        EXPECT_TRUE(r.fehler.contains(QStringLiteral("530"))) << r.fehler.toStdString();
        EXPECT_TRUE(server.empfangen().isEmpty());
    }
}

TEST(MailSenden, RefusedRecipientStopsTheWholeMail)
{
    SmtpTestServer server;
    SmtpTestServer::Optionen o;
    o.abgelehnt = {QStringLiteral("unbekannt@example.org")};
    VAZIDO_START_SMTP(server, o);
    MailNachricht n = einfacheMail();
    // Appended after a good address, so one recipient has already been accepted when the refusal
    // comes.
    n.an.append({QString(), QStringLiteral("unbekannt@example.org")});
    const SmtpErgebnis r = mailSenden(n, kontoFuer(server));
    EXPECT_FALSE(r.gesendet);
    EXPECT_TRUE(r.fehler.startsWith(QStringLiteral("Der E-Mail-Server hat den Empfänger unbekannt@example.org abgelehnt")))
        << r.fehler.toStdString();
    EXPECT_TRUE(r.fehler.contains(QStringLiteral("550"))) << r.fehler.toStdString();
    // The accepted recipient gets nothing either. After the address is corrected, the mail can be
    // sent again without reaching anyone twice.
    EXPECT_TRUE(server.empfangen().isEmpty());
}

// A certificate the client does not trust ends the mail before the login:
// no fallback to a plain connection.
TEST(MailSenden, UntrustedCertificateIsNotAccepted)
{
    SmtpTestServer server;
    SmtpTestServer::Optionen o;
    o.benutzer = kBenutzer;
    o.passwort = kPasswort;
    o.starttls = true;
    VAZIDO_START_SMTP(server, o);
    SmtpKonto k = kontoFuer(server);
    // Takes away what kontoFuer had set, so nothing vouches for the test server's certificate any
    // more.
    k.zertifikate.clear();
    k.benutzer = kBenutzer;
    k.passwort = kPasswort;
    const SmtpErgebnis r = mailSenden(einfacheMail(), k);
    EXPECT_FALSE(r.gesendet);
    EXPECT_TRUE(r.fehler.startsWith(QStringLiteral("Die verschlüsselte Verbindung zum E-Mail-Server")))
        << r.fehler.toStdString();
    // Had the client gone on without TLS, the correct login would have let the mail through and it
    // would be listed here.
    EXPECT_TRUE(server.empfangen().isEmpty());
}

TEST(MailSenden, UnreachableOrSilentServerGivesAGermanMessage)
{
    SmtpKonto k;
    k.server = QStringLiteral("127.0.0.1");
    // Has to live until the sending is over, because it keeps the port from being taken by another
    // program.
    const ToterPort tot;
    k.port = tot.port;
    SmtpErgebnis r = mailSenden(einfacheMail(), k);
    EXPECT_FALSE(r.gesendet);
    EXPECT_EQ(r.fehler, QStringLiteral("Der E-Mail-Server 127.0.0.1 (Port %1) ist nicht erreichbar.").arg(k.port));

    // A server that takes the connection and never greets: bounded by the reply timeout.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // Listening is enough: the system completes the connection by itself although accept is never
    // called, so the client connects and then waits for a greeting.
    ASSERT_EQ(::listen(s, 4), 0);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &l);
    k.port = ntohs(a.sin_port);
    // Kept short, since the test has to sit out this wait in full.
    k.antwortTimeout = 2;
    r = mailSenden(einfacheMail(), k);
    ::close(s);
    EXPECT_FALSE(r.gesendet);
    // A different text from the refused connection above, so a user can tell a server that is off
    // from one that hangs.
    EXPECT_EQ(r.fehler,
              QStringLiteral("Der E-Mail-Server 127.0.0.1 (Port %1) antwortet nicht (Zeitüberschreitung).").arg(k.port));
}

TEST(MailSenden, SettingsThatCannotWorkAreRefusedBeforeConnecting)
{
    struct Case {
        const char *server;
        int port;
        // False removes the recipients, so the last case fails with a server and port that are in
        // order.
        bool mitEmpfaenger;
        const char *fehler;
    };
    // The server text must be a bare host name: a login in front or a path behind it is refused,
    // and blanks alone count as not set. The port and recipient cases use a valid name, so that
    // their own check is the one that answers.
    const Case cases[] = {
        {"", 25, true, "Es ist kein E-Mail-Server eingestellt."},
        {"  ", 25, true, "Es ist kein E-Mail-Server eingestellt."},
        {"user:pw@mail.example.org", 25, true,
         "Die Adresse des E-Mail-Servers \"user:pw@mail.example.org\" ist ungültig."},
        {"mail.example.org/x", 25, true, "Die Adresse des E-Mail-Servers \"mail.example.org/x\" ist ungültig."},
        {"mail.example.org", 0, true, "Der Port des E-Mail-Servers ist ungültig."},
        {"mail.example.org", 25, false, "Es ist kein Empfänger angegeben."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        SmtpKonto k;
        k.server = QString::fromUtf8(c.server);
        k.port = c.port;
        MailNachricht n = einfacheMail();
        if (!c.mitEmpfaenger)
            n.an.clear();
        const SmtpErgebnis r = mailSenden(n, k);
        EXPECT_FALSE(r.gesendet);
        // The whole text is compared, so a message about a connection attempt would fail here.
        EXPECT_EQ(r.fehler, QString::fromUtf8(c.fehler));
    }
}

TEST(MailSenden, LogThatCannotBeWrittenIsReportedButTheMailGoesOut)
{
    SmtpTestServer server;
    VAZIDO_START_SMTP(server, SmtpTestServer::Optionen{});
    vz::test::TempDir dir;
    SmtpKonto k = kontoFuer(server);
    // The folder fehlt is never created, so the log file cannot be opened.
    k.protokollDatei = dir.file(QStringLiteral("fehlt/smtp.log"));
    const SmtpErgebnis r = mailSenden(einfacheMail(), k);
    // Sending and logging are reported in separate fields. If a log failure counted as a failed
    // mail, a caller might send it a second time.
    EXPECT_TRUE(r.gesendet) << r.fehler.toStdString();
    EXPECT_TRUE(r.protokollFehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_EQ(server.empfangen().size(), 1);
}
