#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>
#include <glib-object.h>

#include <memory>

// What the SMTP sender and the IMAP reader share about a mail server.
namespace vz::office {

// The host part of a mail server's URL: a host name or IPv4 address as given
// (trimmed), an IPv6 address in brackets; empty for a server text that is
// none (blanks, slashes, anything a URL would read as more than a host).
QString mailServerUrlHost(const QString &server);

// What a connection to the mail server sets alike for sending and reading:
// STARTTLS when offered (not with `implizitesTls`, where TLS comes first),
// the certificates to trust instead of the machine's store (a PEM file, when
// given), user and password only as libcurl's own options, and the bounds in
// seconds on the connection, each reply and the whole transfer, which also
// ends once less than a byte a second arrives for a minute.
struct MailServerVerbindung {
    bool implizitesTls = false;
    QByteArray zertifikate, benutzer, passwort;
    int verbindungsTimeout = 0, antwortTimeout = 0, gesamtTimeout = 0;
};
void mailServerOptionenSetzen(CURL *c, const MailServerVerbindung &v);

// GMime and libcurl set up, once per process, before either is used.
void mailBibliothekenStarten();

// A GObject reference released with its holder.
struct GObjectFrei {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T>
using GRef = std::unique_ptr<T, GObjectFrei>;

} // namespace vz::office
