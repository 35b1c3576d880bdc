#pragma once

#include <QString>

#include <glib-object.h>

#include <memory>

// What the SMTP sender and the IMAP reader share about a mail server.
namespace vz::office {

// The host part of a mail server's URL: a host name or IPv4 address as given
// (trimmed), an IPv6 address in brackets; empty for a server text that is
// none (blanks, slashes, anything a URL would read as more than a host).
QString mailServerUrlHost(const QString &server);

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
