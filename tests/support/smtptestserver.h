#pragma once

#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace vz::test {

// A mail as the loopback SMTP test server received it: the envelope, the raw
// message and what Python's e-mail parser made of it (an independent reading
// of the MIME structure).
struct SmtpEmpfangen {
    struct Anhang {
        QString dateiname;
        QString typ;
        QByteArray daten;
        QString name;             // the content type's name parameter, decoded
        QString dispositionRoh;   // the Content-Disposition header as it came
        QString inhaltstypRoh;    // the Content-Type header as it came
    };

    QString umschlagVon;
    QStringList umschlagAn;
    bool ueberTls = false;
    bool angemeldet = false;
    bool nurCrLf = false; // every line ends with CR LF
    bool nurAscii = false;
    QByteArray roh;
    QString parseFehler; // set when the parser refused the message

    QString betreff;
    QString von; // the From header, decoded ("Name <a@b.de>")
    QString an;
    QString cc;
    QString bcc;
    QList<QPair<QString, QString>> header; // decoded, in order
    QString text;                          // the body text, line ends as LF
    QString textTyp;                       // "text/plain" or "text/html"
    QString zeichensatz;
    QList<Anhang> anhaenge;

    QString headerWert(const QString &name) const;
};

// An SMTP server on 127.0.0.1 for one test: /usr/bin/python3 with aiosmtpd,
// on a port the system picks, writing each mail it takes into a folder of its
// own. It stops with the object (or with stop()), and by itself after five
// minutes at the latest.
class SmtpTestServer {
public:
    struct Optionen {
        // With a user, AUTH is offered (and required before MAIL) and only
        // this user with this password is let in.
        QString benutzer;
        QString passwort;
        QString nurMechanismus; // "PLAIN" or "LOGIN": offer only that one
        bool starttls = false;      // offer STARTTLS with a self-signed certificate
        bool implizitesTls = false; // TLS from the first byte
        QStringList abgelehnt;      // recipients answered with 550
    };

    enum class Start { Laeuft, NichtVerfuegbar, Fehler };

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    // NichtVerfuegbar when python3 with aiosmtpd (or, for TLS, openssl) is
    // missing on this machine; Fehler when the server did not come up.
    Start start(const Optionen &optionen, QString *grund);
    void stop();

    quint16 port() const { return m_port; }
    // The server's certificate (PEM), to be trusted by the client; empty
    // without TLS. It names 127.0.0.1 and localhost.
    QString zertifikat() const { return m_zertifikat; }
    // The mails received so far, in order.
    QList<SmtpEmpfangen> empfangen() const;
    // What the server wrote to standard error (for failure messages).
    QString fehlerausgabe();

private:
    TempDir m_dir;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_zertifikat;
    QByteArray m_stderr;
};

} // namespace vz::test

// Starts `server` with `optionen`; a test on a machine without python3,
// aiosmtpd or (for TLS) openssl is skipped with a visible line, in CI it fails.
#define VAZIDO_START_SMTP(server, optionen)                                                        \
    do {                                                                                           \
        QString grund_;                                                                            \
        switch ((server).start((optionen), &grund_)) {                                             \
        case ::vz::test::SmtpTestServer::Start::Laeuft:                                            \
            break;                                                                                 \
        case ::vz::test::SmtpTestServer::Start::NichtVerfuegbar:                                   \
            if (::vz::test::inCi())                                                                \
                FAIL() << "SMTP test server not available: " << grund_.toStdString();              \
            GTEST_SKIP() << "SMTP case skipped: " << grund_.toStdString();                         \
        case ::vz::test::SmtpTestServer::Start::Fehler:                                            \
            FAIL() << "SMTP test server did not start: " << grund_.toStdString();                  \
        }                                                                                          \
    } while (0)
