#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// HTTP(S) and FTP transfers through libcurl.
//
// Every transfer is bounded in time: a connection must be made within the
// connect timeout, no transfer runs longer than its whole timeout, and one
// that delivers no byte for the stall time is ended. Texts of results are
// German; an address in a text never holds a user name or password, and a
// password handed in is never written anywhere.

namespace vz::office {

enum class TransferError {
    None,
    Unavailable,      // the transfer library could not be set up
    BadRequest,       // the address or server is not acceptable
    BadName,          // a remote file or folder name is not acceptable
    NoConnection,     // the host could not be resolved or reached
    NoAnswer,         // the server answered with an error or did not answer in time
    Incomplete,       // the transfer broke off before everything came
    TooLarge,         // more bytes than allowed
    ChecksumMismatch, // the published checksum does not match (or cannot be read)
    WriteFailed,      // the local file could not be written
    ReadFailed,       // the local file could not be read
    LoginRefused,     // the FTP server refused user name or password
    Refused,          // the FTP server refused to store the file
};

struct TransferResult {
    TransferError error = TransferError::None;
    QString message;  // German, empty on success
    long status = 0;  // the HTTP status or last FTP reply code, when one came
    qint64 bytes = 0; // bytes received or sent
    bool ok() const { return error == TransferError::None; }
};

struct HttpOptions {
    QString userAgent = QStringLiteral("UpdateTrigger");
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 60;      // the whole transfer
    int stallSeconds = 30;        // ended when not a byte came for so long
    qint64 maxBytes = 64 * 1024;  // larger answers are refused
    bool useSystemProxy = true;   // the proxy of the environment (http_proxy, https_proxy, no_proxy)
};

// The answer of a GET for a small text. Always asked from the server, never
// from a cache; redirections to http or https are followed (at most 5).
// An answer other than 2xx is NoAnswer and gives no body.
struct TextAnswer : TransferResult {
    QByteArray body;
};
TextAnswer httpGetText(const QString &url, const HttpOptions &options = {});

// The size the server announces for `url` in its Content-Length header, from
// a GET whose body is not read; 0 when the server announces none, answers with
// an error, or cannot be reached.
qint64 httpContentLength(const QString &url, const HttpOptions &options = {});

struct DownloadOptions {
    HttpOptions http = defaultHttp();
    // Address of a published SHA-256 checksum of the file (64 hex digits,
    // optionally followed by blanks and a file name, as sha256sum writes it).
    // Empty: none is asked. When the server answers 404 or 410 there, none is
    // published and the file is taken as it comes; when it answers with a
    // checksum, the file must match it; any other answer, or a text that is
    // no checksum, fails the download.
    QString checksumUrl;
    // Called after every block with the bytes received so far and the size
    // the server announced (0 when none).
    std::function<void(qint64 received, qint64 total)> progress;

    static HttpOptions defaultHttp()
    {
        HttpOptions o;
        o.timeoutSeconds = 30 * 60;
        o.stallSeconds = 60;
        o.maxBytes = qint64(2) * 1024 * 1024 * 1024;
        return o;
    }
};

// Downloads `url` into `targetFile`. The bytes go into a temporary file in the
// target's folder, which replaces the target only when the transfer is whole:
// the server answered 2xx, as many bytes came as it announced, and the
// published checksum (see DownloadOptions) matched. A transfer that breaks off
// or fails in any way leaves the target as it was and no temporary file
// behind.
TransferResult httpDownload(const QString &url, const QString &targetFile, const DownloadOptions &options = {});

struct FtpTarget {
    QString host;         // name or address; an IPv6 address without brackets
    int port = 21;
    QString user;
    QString password;     // never logged or shown
    QString folder;       // changed to after the login when not empty
    bool folderOptional = true; // a folder that cannot be entered is ignored (the file goes to the login folder)
    bool activeMode = true;     // the server connects back for the data (PORT/EPRT); false: passive
    bool useProxy = false;
    // Login and data go encrypted (AUTH TLS, then PROT P) when the server
    // offers TLS; a server that does not is spoken to in clear. The server's
    // certificate is always verified: against this PEM file of certificates
    // when one is named (a server with a certificate of the installation's
    // own), else against the machine's store.
    QString certificates;
};

struct FtpOptions {
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 30 * 60;
    int stallSeconds = 60;
};

// Stores the local file `localFile` on the server as `remoteName` (a plain
// file name: no folder separators, no control characters, not "." or "..")
// as a binary transfer. Success only when the server accepted the whole file.
TransferResult ftpUpload(const FtpTarget &target, const QString &localFile, const QString &remoteName,
                         const FtpOptions &options = {});

// `url` without user name and password, for messages.
QString displayUrl(const QString &url);

} // namespace vz::office
