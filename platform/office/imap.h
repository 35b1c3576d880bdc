#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Reading a mailbox over IMAP (libcurl) and taking a received mail apart
// (GMime), beside the sender of mail.h.
//
// The server certificate is verified as the sender does it: imaps:// for port
// 993, otherwise imap:// with STARTTLS when the server offers it. Connection,
// each reply and each command are bounded in time. The password goes to
// libcurl only as its password option: never into a URL, an error text or a
// log. Fetching never marks a mail read; only gelesenMarkieren() does.

namespace vz::office {

enum class ImapSicherheit {
    StartTlsWennAngeboten, // imap://: STARTTLS when offered; the certificate is always verified
    ImplizitesTls,         // imaps:// (port 993)
};

struct ImapKonto {
    QString server; // host name, IPv4 or IPv6 address
    int port = 993;
    ImapSicherheit sicherheit = ImapSicherheit::ImplizitesTls;
    QString benutzer;
    QString passwort;
    QString ordner = QStringLiteral("INBOX"); // the folder read, as the server names it (printable ASCII)
    // A PEM file of certificates to trust instead of the machine's store.
    QString zertifikate;
    int verbindungsTimeout = 20; // seconds
    int antwortTimeout = 60;
    int gesamtTimeout = 300; // one command, a fetch included
    // A mail larger than this (as the server counts it) is not fetched.
    qint64 hoechstBytes = 50LL * 1024 * 1024;
};

// The port of a setting text (as smtpPort); 0 for none.
int imapPort(const QString &text);
// Implicit TLS for 993, STARTTLS when offered otherwise.
ImapSicherheit imapSicherheitFuerPort(int port);

// One connection to one folder, kept open between the calls.
class ImapPostfach {
public:
    explicit ImapPostfach(ImapKonto konto);
    ~ImapPostfach();
    ImapPostfach(const ImapPostfach &) = delete;
    ImapPostfach &operator=(const ImapPostfach &) = delete;

    // The UIDs of the unread mails whose subject contains `betreff` (the
    // server's search: case ignored), in the server's order. No value, and
    // *fehler in German, when the server cannot be reached, refuses the login
    // or the folder, or the search.
    std::optional<QList<qint64>> ungelesene(const QString &betreff, QString *fehler);
    // The whole mail as the server holds it; the mail stays unread. Refused
    // when it is larger than the account's bound.
    std::optional<QByteArray> holen(qint64 uid, QString *fehler);
    // Sets the mail's read mark.
    bool gelesenMarkieren(qint64 uid, QString *fehler);
    // The folder as every reader of it names it: user, server, port and
    // folder (no password), the same for each workstation on that account.
    QString postfachName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A received mail as the intake needs it.
struct EmpfangeneMail {
    struct Anhang {
        QString dateiname; // as the mail names it (decoded); may hold anything
        QByteArray daten;  // decoded
    };
    QString absender; // the From header, decoded
    QString betreff;  // decoded
    QString datum;    // the Date header as written ("" when none)
    QString nachrichtId; // the Message-ID without its angle brackets ("" when none)
    // The first text/plain part that is no attachment, converted from its
    // declared charset; empty when there is none.
    QString text;
    QList<Anhang> anhaenge; // the parts with a file name or marked as attachment, in order
};

// Takes a raw mail apart. No value, and *fehler in German, when the mail is
// no MIME message, a multipart holds no part, a part's base64 is broken, or
// the text's charset is unknown or its bytes are not of that charset. The
// sender, subject and date are still given in `*kopf` when the headers could
// be read (for naming the mail).
std::optional<EmpfangeneMail> mailZerlegen(const QByteArray &roh, QString *fehler, EmpfangeneMail *kopf = nullptr);

} // namespace vz::office
