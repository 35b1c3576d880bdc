// Reading a mailbox over IMAP against the loopback Dovecot server, and taking
// received mails apart.

#include "platform/office/imap.h"

#include "tests/support/imapserver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vz::office;

namespace {

// Account for the plain loopback server. The server pointer is used unchecked, so a test calls
// VAZIDO_REQUIRE_IMAP() before this.
ImapKonto testKonto()
{
    const vz::test::ImapServer *s = vz::test::imapServer();
    ImapKonto k;
    k.server = QStringLiteral("127.0.0.1");
    k.port = s->port;
    k.sicherheit = ImapSicherheit::StartTlsWennAngeboten;
    k.benutzer = s->benutzer;
    k.passwort = s->passwort;
    k.ordner = s->ordner;
    k.verbindungsTimeout = 10;
    k.antwortTimeout = 20;
    k.gesamtTimeout = 60;
    return k;
}

// Builds a raw mail with a fixed sender and date, which the MailZerlegen test checks again. Lines
// in extraKopf must each end in CR LF, because the blank line that closes the head follows them
// directly. The text is appended unchanged.
QByteArray mail(const QByteArray &betreff, const QByteArray &text, const QByteArray &extraKopf = {})
{
    return "From: Anna Amt <anna@amt.example>\r\nTo: bauhof@stadt.example\r\nSubject: " + betreff
           + "\r\nDate: Mon, 28 Dec 2026 09:15:00 +0100\r\nMIME-Version: 1.0\r\n" + extraKopf + "\r\n" + text;
}

TEST(ImapPostfach, SearchesUnreadBySubjectFetchesWithoutMarkingAndMarksOnlyWhenAsked)
{
    VAZIDO_REQUIRE_IMAP();
    // body lines that look like an untagged response or a continuation, and
    // a last line without its line end, must come through byte for byte
    const QByteArray erste = mail("KORVA Vazido Anfrage", "Zeile 1\r\n* 3 EXISTS\r\n+ weiter\r\nEnde");
    // Four mails in a known order: the match, another subject, a match already read, and a match
    // in small letters. The later checks by index rely on this order.
    ASSERT_TRUE(vz::test::imapMailAblegen(erste));
    ASSERT_TRUE(vz::test::imapMailAblegen(mail("Etwas anderes", "x\r\n")));
    ASSERT_TRUE(vz::test::imapMailAblegen(mail("KORVA Vazido Anfrage", "schon gelesen\r\n"), true));
    ASSERT_TRUE(vz::test::imapMailAblegen(mail("korva vazido anfrage", "klein\r\n")));

    ImapPostfach postfach(testKonto());
    QString fehler;
    const auto uids = postfach.ungelesene(QStringLiteral("KORVA Vazido Anfrage"), &fehler);
    ASSERT_TRUE(uids) << fehler.toStdString();
    // The first and the fourth mail remain: the second has another subject and the third was
    // stored as read.
    ASSERT_EQ(uids->size(), 2) << "unread, subject contained, case ignored";

    const auto roh = postfach.holen(uids->at(0), &fehler);
    ASSERT_TRUE(roh) << fehler.toStdString();
    // Also shows that the first UID belongs to the mail stored first, which the check of index 0
    // below builds on.
    EXPECT_EQ(*roh, erste);
    EXPECT_FALSE(vz::test::imapMails().at(0).gelesen) << "fetching leaves the mail unread";

    // Marking is a step of its own, so a mail that was fetched but not yet processed is found
    // again by the next search.
    ASSERT_TRUE(postfach.gelesenMarkieren(uids->at(0), &fehler)) << fehler.toStdString();
    const auto stand = vz::test::imapMails();
    ASSERT_EQ(stand.size(), 4);
    EXPECT_TRUE(stand.at(0).gelesen);
    // Neither the other subject nor the second match may be touched by marking one UID.
    EXPECT_FALSE(stand.at(1).gelesen);
    EXPECT_FALSE(stand.at(3).gelesen);
    const auto danach = postfach.ungelesene(QStringLiteral("KORVA Vazido Anfrage"), &fehler);
    ASSERT_TRUE(danach);
    // Of the two hits, the marked one is gone and the one in small letters is left.
    EXPECT_EQ(danach->size(), 1);
}

// Long lines and large attachments come through whole; a mail over the
// account's bound is refused and stays unread.
TEST(ImapPostfach, LargeMailsWholeOrRefusedByTheBound)
{
    VAZIDO_REQUIRE_IMAP();
    // One single line of 300 KiB, far longer than a usual mail line, so a reader with a fixed line
    // buffer would cut it.
    QByteArray gross = "Zeile: " + QByteArray(300 * 1024, 'x') + "\r\n";
    // 2 MiB become 2,796,204 base64 characters, which the loop breaks into lines of 76; the last
    // one holds the remaining 12.
    const QByteArray anhang = QByteArray(2 * 1024 * 1024, 'b').toBase64(QByteArray::Base64Encoding);
    for (qsizetype i = 0; i < anhang.size(); i += 76)
        gross += anhang.mid(i, 76) + "\r\n";
    const QByteArray roh = mail("Gross", gross);
    ASSERT_TRUE(vz::test::imapMailAblegen(roh));
    ImapKonto k = testKonto();
    QString fehler;
    {
        ImapPostfach postfach(k);
        const auto uids = postfach.ungelesene(QStringLiteral("Gross"), &fehler);
        // The first half guards the second: a failed search has no list to ask for its size.
        ASSERT_TRUE(uids && uids->size() == 1) << fehler.toStdString();
        const auto geholt = postfach.holen(uids->front(), &fehler);
        ASSERT_TRUE(geholt) << fehler.toStdString();
        EXPECT_EQ(geholt->size(), roh.size());
        // Compared as a bool, so that a mismatch does not print megabytes of mail; the size check
        // before it gives the readable hint.
        EXPECT_TRUE(*geholt == roh);
    }
    {
        // a mail of exactly two pieces of the fetch
        QByteArray genau = mail("Genau", "");
        // The filler makes up for the head: 262,144 minus the head and 2, plus the 2 bytes of the
        // line end, is exactly 262,144. The last piece is then a full one, so the end of the mail
        // cannot be told from a short piece.
        genau += QByteArray(2 * 128 * 1024 - genau.size() - 2, 'g') + "\r\n";
        ASSERT_TRUE(vz::test::imapMailAblegen(genau));
        ImapPostfach postfach(k);
        const auto uids = postfach.ungelesene(QStringLiteral("Genau"), &fehler);
        ASSERT_TRUE(uids && uids->size() == 1) << fehler.toStdString();
        const auto geholt = postfach.holen(uids->front(), &fehler);
        ASSERT_TRUE(geholt) << fehler.toStdString();
        EXPECT_TRUE(*geholt == genau);
    }
    // The bound works per account, so a new mailbox object is made with the changed one. The
    // search below still finds the mail; holen is what refuses it.
    k.hoechstBytes = 1024 * 1024;
    ImapPostfach postfach(k);
    const auto uids = postfach.ungelesene(QStringLiteral("Gross"), &fehler);
    ASSERT_TRUE(uids && uids->size() == 1) << fehler.toStdString();
    EXPECT_FALSE(postfach.holen(uids->front(), &fehler));
    // The size is counted in units of 1024 * 1024: about 307,000 bytes for the long line plus
    // 2,870,000 for the wrapped attachment are some 3,177,000 bytes, which gives 3.0. The bound
    // itself gives 1.0.
    EXPECT_TRUE(fehler.contains(QStringLiteral("Die E-Mail ist zu groß (3.0 MB; höchstens 1.0 MB werden gelesen)")))
        << fehler.toStdString();
    // The large mail was stored first and so has index 0.
    EXPECT_FALSE(vz::test::imapMails().at(0).gelesen);
}

// Every failure is one German line that never holds the password.
TEST(ImapPostfach, FailuresAreGermanLinesWithoutThePassword)
{
    VAZIDO_REQUIRE_IMAP();
    // One case changes one thing in a working account, so the expected text can be traced to that
    // change.
    struct Fall {
        const char *was;
        std::function<void(ImapKonto &)> aendern;
        const char *erwartet;
    };
    // The folder with a line break would put a second command on the connection if it were copied
    // into the request as it is. A server of blanks counts as none.
    const Fall faelle[] = {
        {"no server", [](ImapKonto &k) { k.server = QStringLiteral("  "); },
         "Es ist kein E-Mail-Server zum Lesen der Anfragen eingestellt."},
        {"wrong password", [](ImapKonto &k) { k.passwort = QStringLiteral("Falsch-Geheim-42"); },
         "hat die Anmeldung abgelehnt"},
        {"nothing answers", [](ImapKonto &k) { k.port = vz::test::imapServer()->totPort; }, "nicht erreichbar"},
        {"no such folder", [](ImapKonto &k) { k.ordner = QStringLiteral("Gibt/Es/Nicht"); },
         "nicht vorhanden oder nicht lesbar"},
        {"folder with a line break", [](ImapKonto &k) { k.ordner = QStringLiteral("INBOX\r\nA1 DELETE INBOX"); },
         "kann nicht gelesen werden"},
        {"server text with a path", [](ImapKonto &k) { k.server = QStringLiteral("127.0.0.1/x"); }, "ist ungültig"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh account for each case, so that no change carries over into the next.
        ImapKonto k = testKonto();
        f.aendern(k);
        ImapPostfach postfach(k);
        QString fehler;
        EXPECT_FALSE(postfach.ungelesene(QStringLiteral("KORVA"), &fehler));
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.erwartet))) << fehler.toStdString();
        // Both passwords are checked, because the case with the wrong login replaces the one in
        // the account; the next line looks for the one the server knows.
        EXPECT_FALSE(fehler.contains(k.passwort)) << fehler.toStdString();
        EXPECT_FALSE(fehler.contains(vz::test::imapServer()->passwort));
    }
}

// The certificate is verified on both kinds of TLS: refused against the
// machine's store, accepted with the server's own certificate given.
TEST(ImapPostfach, TlsCertificateIsVerified)
{
    // A null pointer means that the TLS server could not be started, with the reason in
    // imapTlsFailure.
    const vz::test::ImapServer *s = vz::test::imapTlsServer();
    if (!s) {
        // On a developer's machine the case may be skipped, but in CI a missing server fails, so
        // the check of the certificate cannot drop out unnoticed.
        if (vz::test::inCi())
            FAIL() << vz::test::imapTlsFailure().toStdString();
        GTEST_SKIP() << "IMAP TLS case skipped: " << vz::test::imapTlsFailure().toStdString();
    }
    struct Fall {
        const char *was;
        ImapSicherheit sicherheit;
        int port;
        // Input and expected result in one: the connection must succeed exactly when the server's
        // certificate is given.
        bool eigenesZertifikat;
    };
    // Implicit TLS has a port of its own, while STARTTLS begins on the plain one, hence the two
    // port fields.
    const Fall faelle[] = {
        {"imaps, own certificate", ImapSicherheit::ImplizitesTls, s->tlsPort, true},
        {"imaps, machine store", ImapSicherheit::ImplizitesTls, s->tlsPort, false},
        {"STARTTLS, own certificate", ImapSicherheit::StartTlsWennAngeboten, s->port, true},
        {"STARTTLS, machine store", ImapSicherheit::StartTlsWennAngeboten, s->port, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ImapKonto k;
        k.server = QStringLiteral("127.0.0.1");
        k.port = f.port;
        k.sicherheit = f.sicherheit;
        k.benutzer = s->benutzer;
        k.passwort = s->passwort;
        // An empty value leaves the machine's store to decide, and that does not know the test
        // server.
        k.zertifikate = f.eigenesZertifikat ? s->zertifikat : QString();
        k.verbindungsTimeout = 10;
        k.gesamtTimeout = 60;
        ImapPostfach postfach(k);
        QString fehler;
        const auto uids = postfach.ungelesene(QStringLiteral("KORVA"), &fehler);
        EXPECT_EQ(uids.has_value(), f.eigenesZertifikat) << fehler.toStdString();
        if (!f.eigenesZertifikat) {
            // The failure has to be reported as one of the encryption, not as a refused login or
            // an unreachable server.
            EXPECT_TRUE(fehler.contains(QStringLiteral("Die verschlüsselte Verbindung zum E-Mail-Server 127.0.0.1")))
                << fehler.toStdString();
        }
        EXPECT_FALSE(fehler.contains(s->passwort));
    }
}

TEST(MailZerlegen, BodyInItsCharsetAttachmentsAndRefusedMails)
{
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // gap, the e of Straße would become part of the escape.
    const QByteArray latin1Text = "Stra\xdf" "e am Gr\xfcngraben\r\n";
    const QByteArray mehrteiligKopf = "Content-Type: multipart/mixed; boundary=\"GRENZE\"\r\n";
    // The HTML part comes first, so taking simply the first part would fail. In TEXT=Br=FCcke the
    // first equals sign stays, since Br is not a hex pair, while =FC becomes ü. The line end
    // before a boundary belongs to the boundary, so the expected text has none. The last
    // attachment's name is percent-encoded.
    const QByteArray mehrteilig =
        "--GRENZE\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>html zuerst</p>\r\n"
        "--GRENZE\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        "TEXT=Br=FCcke pr=FCfen\r\n"
        "--GRENZE\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nzweiter Text\r\n"
        "--GRENZE\r\nContent-Type: application/xml\r\nContent-Disposition: attachment; filename=\"AN12.XML\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nPGE+w6Q8L2E+\r\n"
        "--GRENZE\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment; filename*=utf-8''..%2F..%2Fetc%2Fpasswd\r\n\r\nroot\r\n"
        "--GRENZE--\r\n";
    struct Fall {
        const char *was;
        QByteArray roh;
        bool ok;
        QString text;
        QStringList anhaenge;
        const char *fehler;
    };
    // An attachment's name comes back decoded with its path parts kept, as ../../etc/passwd shows,
    // so it is not necessarily a bare file name. A text that cannot be decoded faithfully is
    // refused, not returned with replacement characters.
    const Fall faelle[] = {
        {"plain text in Latin-1",
         mail("=?iso-8859-1?q?Gr=FC=DFe?=", latin1Text, "Content-Type: text/plain; charset=iso-8859-1\r\n"), true,
         QStringLiteral("Straße am Grüngraben\r\n"), {}, ""},
        {"the first text/plain part in its charset; attachments with their names",
         mail("KORVA Vazido Anfrage", mehrteilig, mehrteiligKopf), true, QStringLiteral("TEXT=Brücke prüfen"),
         {QStringLiteral("AN12.XML"), QStringLiteral("../../etc/passwd")}, ""},
        {"unknown charset", mail("x", "abc\r\n", "Content-Type: text/plain; charset=x-gibt-es-nicht\r\n"), false, {},
         {}, "Zeichensatz \"x-gibt-es-nicht\""},
        {"bytes not of the charset", mail("x", "\xff\xfe\r\n", "Content-Type: text/plain; charset=utf-8\r\n"), false,
         {}, {}, "kann nicht gelesen werden"},
        {"broken base64", mail("x", "@@nicht base64@@\r\n",
                               "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n"),
         false, {}, {}, "fehlerhaft kodiert"},
        {"multipart without a boundary", mail("x", "irgendwas\r\n", "Content-Type: multipart/mixed\r\n"), false, {}, {},
         "fehlerhaft aufgebaut"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        QString fehler;
        // Receives sender and date even when the mail is refused, so a caller can still say whose
        // mail it was. The two checks below therefore run for the failing cases too.
        EmpfangeneMail kopf;
        const auto m = mailZerlegen(f.roh, &fehler, &kopf);
        EXPECT_EQ(kopf.absender, QStringLiteral("Anna Amt <anna@amt.example>"));
        EXPECT_EQ(kopf.datum, QStringLiteral("Mon, 28 Dec 2026 09:15:00 +0100"));
        ASSERT_EQ(m.has_value(), f.ok) << fehler.toStdString();
        if (!f.ok) {
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.fehler))) << fehler.toStdString();
            // A refused mail has no value, so the checks below must not run for it.
            continue;
        }
        EXPECT_EQ(m->text, f.text) << m->text.toStdString();
        QStringList namen;
        for (const auto &a : m->anhaenge)
            namen << a.dateiname;
        EXPECT_EQ(namen, f.anhaenge);
    }
    // The error pointer may be null when the caller does not want the text.
    const auto m = mailZerlegen(mail("KORVA Vazido Anfrage", mehrteilig, mehrteiligKopf), nullptr);
    ASSERT_TRUE(m);
    // The attachment's bytes are compared undecoded: the ä stays the two UTF-8 bytes c3 a4.
    EXPECT_EQ(m->anhaenge.at(0).daten, QByteArray("<a>\xc3\xa4</a>"));
    // The encoded subject is turned into plain text; FC and DF are ü and ß in Latin-1.
    EXPECT_EQ(mailZerlegen(mail("=?iso-8859-1?q?Gr=FC=DFe?=", "x"), nullptr)->betreff, QStringLiteral("Grüße"));
}

} // namespace
