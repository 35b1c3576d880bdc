#pragma once

#include <QString>

// What the SMTP sender and the IMAP reader share about a mail server.
namespace vz::office {

// The host part of a mail server's URL: a host name or IPv4 address as given
// (trimmed), an IPv6 address in brackets; empty for a server text that is
// none (blanks, slashes, anything a URL would read as more than a host).
QString mailServerUrlHost(const QString &server);

} // namespace vz::office
