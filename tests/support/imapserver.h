#pragma once

#include "tests/support/environment.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vz::test {

// The throw-away IMAP server of a test process (Dovecot), standing in for the
// mail server the request mails arrive at. Started on first use and stopped
// when the process ends: /usr/sbin/dovecot in the foreground with a
// configuration of its own in a temporary folder (its own base and state
// folders, no system service, no TLS), listening on a free port of 127.0.0.1,
// one user with a random password in a passwd file and a Maildir in the same
// folder. The folder and the server go away with the process; a server left
// behind by a crashed test process ends with it.
struct ImapServer {
    int port = 0;
    QString benutzer;
    QString passwort;
    QString ordner = QStringLiteral("INBOX");
    int totPort = 0; // a port of 127.0.0.1 where nothing answers
    // Only the TLS server: its port with TLS from the first byte, and the PEM
    // file of its self-signed certificate (for 127.0.0.1). Its `port` then
    // requires STARTTLS before the login.
    int tlsPort = 0;
    QString zertifikat;
};

// The server, started on first use; nullptr when it could not be started
// (imapFailure() tells why).
const ImapServer *imapServer();
QString imapFailure();

// A second server of the test process, with TLS only (a certificate made by
// openssl); its mailbox is empty. nullptr when it could not be started
// (imapTlsFailure() tells why).
const ImapServer *imapTlsServer();
QString imapTlsFailure();

// Removes every mail of the user's mailbox (and the server's index of it).
bool imapPostfachLeeren();

// Delivers a raw mail into the mailbox as a mail program's delivery would
// (Maildir "new", unread unless `gelesen`), after the mails delivered before.
bool imapMailAblegen(const QByteArray &roh, bool gelesen = false);

// What the mailbox holds now, read from the Maildir (independently of the
// code under test), in the order of delivery.
struct ImapMailStand {
    QString betreff; // the Subject header as written
    bool gelesen = false;
};
QList<ImapMailStand> imapMails();

} // namespace vz::test

// At the top of a test that needs the IMAP server: the server is started when
// it is not yet running and its mailbox emptied. Without a server the test
// fails under CI=true and is skipped with a visible line otherwise.
#define VAZIDO_REQUIRE_IMAP()                                                                       \
    do {                                                                                           \
        if (!::vz::test::imapServer()) {                                                           \
            if (::vz::test::inCi())                                                                \
                FAIL() << "the IMAP test server could not be started: "                           \
                       << ::vz::test::imapFailure().toStdString();                                 \
            GTEST_SKIP() << "IMAP case skipped: " << ::vz::test::imapFailure().toStdString();      \
        }                                                                                          \
        ASSERT_TRUE(::vz::test::imapPostfachLeeren()) << "the IMAP test mailbox could not be emptied"; \
    } while (0)
