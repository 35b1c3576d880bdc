#include "platform/office/transfer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>

namespace vz::office {
namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlFree {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
using Curl = std::unique_ptr<CURL, CurlFree>;

struct SlistFree {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

void add(Slist &list, const QByteArray &line)
{
    if (curl_slist *head = curl_slist_append(list.get(), line.constData())) {
        (void)list.release();
        list.reset(head);
    }
}

Curl newHandle()
{
    globalInit();
    return Curl(curl_easy_init());
}

TransferResult failure(TransferError error, const QString &message)
{
    TransferResult r;
    r.error = error;
    r.message = message;
    return r;
}

QString unavailableText() { return QStringLiteral("Es konnte keine Verbindung aufgebaut werden."); }

// ---- HTTP ------------------------------------------------------------------

bool acceptableHttpUrl(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !u.host().isEmpty();
}

// Holds what one HTTP transfer received and decides whether a body block is
// taken: only from a 2xx answer and within the size allowed.
struct Receive {
    CURL *handle = nullptr;
    qint64 max = 0;
    qint64 received = 0;
    bool statusChecked = false;
    bool statusOk = false;
    bool tooLarge = false;
    bool sinkFailed = false;
    std::function<bool(const char *, qint64)> sink;
    std::function<void(qint64, qint64)> progress;
};

size_t onBody(char *data, size_t size, size_t count, void *userdata)
{
    auto *r = static_cast<Receive *>(userdata);
    const qint64 len = qint64(size) * qint64(count);
    if (!r->statusChecked) {
        long code = 0;
        curl_easy_getinfo(r->handle, CURLINFO_RESPONSE_CODE, &code);
        r->statusOk = code >= 200 && code < 300;
        r->statusChecked = true;
    }
    if (!r->statusOk)
        return 0; // an error page is never taken as the file
    if (r->received + len > r->max) {
        r->tooLarge = true;
        return 0;
    }
    if (r->sink && !r->sink(data, len)) {
        r->sinkFailed = true;
        return 0;
    }
    r->received += len;
    if (r->progress) {
        curl_off_t total = -1;
        curl_easy_getinfo(r->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        r->progress(r->received, total > 0 ? qint64(total) : 0);
    }
    return size_t(len);
}

size_t onBodyDiscardAll(char *, size_t, size_t, void *) { return 0; }

void setHttpOptions(CURL *h, const QByteArray &url, const HttpOptions &o, const Slist &headers)
{
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(o.connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(o.timeoutSeconds));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(o.stallSeconds));
    curl_easy_setopt(h, CURLOPT_USERAGENT, o.userAgent.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (!o.useSystemProxy)
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
}

Slist noCacheHeaders()
{
    Slist headers;
    add(headers, "Cache-Control: no-cache");
    add(headers, "Pragma: no-cache");
    return headers;
}

qint64 announcedLength(CURL *h)
{
    curl_off_t length = -1;
    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return qint64(length);
}

// Turns the outcome of one HTTP transfer into a result. A sink failure is left
// to the caller, which knows what it was writing.
TransferResult classifyHttp(CURLcode rc, CURL *h, const Receive &r, const QString &shown)
{
    TransferResult res;
    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    res.status = code;
    res.bytes = r.received;
    const bool answered2xx = code >= 200 && code < 300;
    const qint64 announced = announcedLength(h);

    if (r.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        res.error = TransferError::TooLarge;
        res.message = QStringLiteral("Die Antwort von '%1' ist größer als erlaubt.").arg(shown);
        return res;
    }
    if (code != 0 && !answered2xx) {
        res.error = TransferError::NoAnswer;
        res.message = QStringLiteral("'%1' antwortet nicht (HTTP-Status %2).").arg(shown).arg(code);
        return res;
    }
    auto incomplete = [&] {
        res.error = TransferError::Incomplete;
        res.message = announced > 0
            ? QStringLiteral("Die Übertragung von '%1' wurde abgebrochen: %2 von %3 Bytes erhalten.")
                  .arg(shown)
                  .arg(r.received)
                  .arg(announced)
            : QStringLiteral("Die Übertragung von '%1' wurde abgebrochen (%2 Bytes erhalten).")
                  .arg(shown)
                  .arg(r.received);
        return res;
    };
    if (rc == CURLE_OK) {
        if (announced >= 0 && announced != r.received)
            return incomplete();
        return res;
    }
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        res.error = TransferError::BadRequest;
        res.message = QStringLiteral("Die Adresse '%1' ist ungültig.").arg(shown);
        return res;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        res.error = TransferError::NoConnection;
        res.message = QStringLiteral("Es konnte keine Verbindung zu '%1' aufgebaut werden.").arg(shown);
        return res;
    default:
        break;
    }
    if (answered2xx)
        return incomplete();
    curl_off_t connectTime = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connectTime);
    if (connectTime <= 0) {
        res.error = TransferError::NoConnection;
        res.message = QStringLiteral("Es konnte keine Verbindung zu '%1' aufgebaut werden.").arg(shown);
        return res;
    }
    res.error = TransferError::NoAnswer;
    res.message = QStringLiteral("'%1' antwortet nicht.").arg(shown);
    return res;
}

std::optional<QByteArray> parseSha256(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const QByteArray first = text.trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower();
    if (first.size() != 64)
        return std::nullopt;
    for (const char c : first)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return QByteArray::fromHex(first);
}

// ---- FTP -------------------------------------------------------------------

bool plainRemoteName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool plainFolder(const QString &folder)
{
    for (const QChar c : folder)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

QString shownServer(const FtpTarget &t)
{
    return t.port == 21 ? t.host : t.host + QLatin1Char(':') + QString::number(t.port);
}

struct Send {
    QFile *file = nullptr;
    bool readFailed = false;
};

size_t onUploadRead(char *buffer, size_t size, size_t count, void *userdata)
{
    auto *s = static_cast<Send *>(userdata);
    const qint64 n = s->file->read(buffer, qint64(size) * qint64(count));
    if (n < 0) {
        s->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(n);
}

} // namespace

QString displayUrl(const QString &url)
{
    const QUrl u(url);
    if (!u.isValid())
        return url.left(200);
    return u.toString(QUrl::RemoveUserInfo);
}

TextAnswer httpGetText(const QString &url, const HttpOptions &options)
{
    TextAnswer answer;
    const QString shown = displayUrl(url);
    if (!acceptableHttpUrl(url)) {
        static_cast<TransferResult &>(answer) =
            failure(TransferError::BadRequest, QStringLiteral("Die Adresse '%1' ist ungültig.").arg(shown));
        return answer;
    }
    Curl h = newHandle();
    if (!h) {
        static_cast<TransferResult &>(answer) = failure(TransferError::Unavailable, unavailableText());
        return answer;
    }
    const Slist headers = noCacheHeaders();
    setHttpOptions(h.get(), QUrl(url).toEncoded(), options, headers);
    curl_easy_setopt(h.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));

    QByteArray body;
    Receive r;
    r.handle = h.get();
    r.max = options.maxBytes;
    r.sink = [&body](const char *data, qint64 len) {
        body.append(data, len);
        return true;
    };
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &r);
    const CURLcode rc = curl_easy_perform(h.get());
    static_cast<TransferResult &>(answer) = classifyHttp(rc, h.get(), r, shown);
    if (answer.ok())
        answer.body = body;
    return answer;
}

qint64 httpContentLength(const QString &url, const HttpOptions &options)
{
    if (!acceptableHttpUrl(url))
        return 0;
    Curl h = newHandle();
    if (!h)
        return 0;
    const Slist headers = noCacheHeaders();
    setHttpOptions(h.get(), QUrl(url).toEncoded(), options, headers);
    // The body is not read: the first block ends the transfer.
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, onBodyDiscardAll);
    const CURLcode rc = curl_easy_perform(h.get());
    if (rc != CURLE_OK && rc != CURLE_WRITE_ERROR)
        return 0;
    long code = 0;
    curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &code);
    if (code < 200 || code >= 300)
        return 0;
    const qint64 length = announcedLength(h.get());
    return length > 0 ? length : 0;
}

TransferResult httpDownload(const QString &url, const QString &targetFile, const DownloadOptions &options)
{
    const QString shown = displayUrl(url);
    const QString notSaved = QStringLiteral(" Die Datei '%1' wurde nicht gespeichert.").arg(targetFile);
    if (!acceptableHttpUrl(url))
        return failure(TransferError::BadRequest, QStringLiteral("Die Adresse '%1' ist ungültig.").arg(shown));
    if (targetFile.isEmpty() || QFileInfo(targetFile).isDir())
        return failure(TransferError::WriteFailed,
                       QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.").arg(targetFile));

    // The published checksum is asked first: a download that cannot be checked
    // is not worth the time.
    std::optional<QByteArray> expected;
    if (!options.checksumUrl.isEmpty()) {
        HttpOptions small = options.http;
        small.maxBytes = 4096;
        small.timeoutSeconds = qMin(small.timeoutSeconds, 60);
        const TextAnswer sum = httpGetText(options.checksumUrl, small);
        if (sum.ok() || sum.error == TransferError::TooLarge) {
            if (sum.ok())
                expected = parseSha256(sum.body);
            if (!expected)
                return failure(TransferError::ChecksumMismatch,
                               QStringLiteral("Die Prüfsummendatei '%1' enthält keine gültige SHA-256-Prüfsumme.")
                                       .arg(displayUrl(options.checksumUrl))
                                   + notSaved);
        } else if (!(sum.error == TransferError::NoAnswer && (sum.status == 404 || sum.status == 410))) {
            TransferResult r = failure(sum.error, sum.message + notSaved);
            r.status = sum.status;
            return r;
        }
    }

    Curl h = newHandle();
    if (!h)
        return failure(TransferError::Unavailable, unavailableText());
    const Slist headers = noCacheHeaders();
    setHttpOptions(h.get(), QUrl(url).toEncoded(), options.http, headers);
    curl_easy_setopt(h.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.http.maxBytes));

    QSaveFile file(targetFile);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    bool opened = false;
    auto open = [&] {
        if (!opened)
            opened = file.open(QIODevice::WriteOnly);
        return opened;
    };
    Receive r;
    r.handle = h.get();
    r.max = options.http.maxBytes;
    r.progress = options.progress;
    r.sink = [&](const char *data, qint64 len) {
        if (!open() || file.write(data, len) != len)
            return false;
        hash.addData(QByteArrayView(data, len));
        return true;
    };
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &r);
    const CURLcode rc = curl_easy_perform(h.get());

    const QString writeFailed = QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.").arg(targetFile);
    if (r.sinkFailed) {
        file.cancelWriting();
        TransferResult res = failure(TransferError::WriteFailed, writeFailed);
        res.bytes = r.received;
        return res;
    }
    TransferResult res = classifyHttp(rc, h.get(), r, shown);
    if (!res.ok()) {
        file.cancelWriting();
        res.message += notSaved;
        return res;
    }
    if (!open()) { // an empty file: no block came
        res.error = TransferError::WriteFailed;
        res.message = writeFailed;
        return res;
    }
    if (expected && hash.result() != *expected) {
        file.cancelWriting();
        res.error = TransferError::ChecksumMismatch;
        res.message = QStringLiteral("Die Prüfsumme der Datei von '%1' stimmt nicht.").arg(shown) + notSaved;
        return res;
    }
    if (!file.commit()) {
        res.error = TransferError::WriteFailed;
        res.message = writeFailed;
    }
    return res;
}

TransferResult ftpUpload(const FtpTarget &target, const QString &localFile, const QString &remoteName,
                         const FtpOptions &options)
{
    const QString server = shownServer(target);
    const QString host = target.host.trimmed();
    QUrl hostCheck;
    hostCheck.setHost(host, QUrl::StrictMode);
    const bool hostOk = !host.isEmpty() && hostCheck.isValid() && !hostCheck.host().isEmpty()
        && !host.contains(QLatin1Char('@')) && !host.contains(QLatin1Char('/'));
    if (!hostOk || target.port <= 0 || target.port > 65535)
        return failure(TransferError::BadRequest, QStringLiteral("Der Server '%1' ist ungültig.").arg(server));
    if (!plainRemoteName(remoteName))
        return failure(TransferError::BadName,
                       QStringLiteral("Der Dateiname '%1' ist für den Upload nicht zulässig.").arg(remoteName));
    if (!plainFolder(target.folder))
        return failure(TransferError::BadName,
                       QStringLiteral("Der Ordner '%1' ist für den Upload nicht zulässig.").arg(target.folder));

    QFile file(localFile);
    if (!QFileInfo(localFile).isFile() || !file.open(QIODevice::ReadOnly))
        return failure(TransferError::ReadFailed,
                       QStringLiteral("Die Datei '%1' konnte nicht gelesen werden.").arg(localFile));
    const qint64 size = file.size();

    Curl h = newHandle();
    if (!h)
        return failure(TransferError::Unavailable, unavailableText());

    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(host);
    u.setPort(target.port);
    // Every character but the unreserved ones is escaped, so that no name can
    // reach the server as a command or a transfer-type suffix.
    const QByteArray url = u.toEncoded() + '/' + QUrl::toPercentEncoding(remoteName);

    CURL *c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(options.connectTimeoutSeconds) * 1000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(options.stallSeconds));
    const QByteArray certificates = QFile::encodeName(target.certificates);
    if (!certificates.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, certificates.constData());
    const QByteArray user = target.user.toUtf8();
    QByteArray password = target.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    if (target.activeMode)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    if (!target.useProxy)
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    Slist quote;
    if (!target.folder.isEmpty()) {
        // "*" lets the transfer go on when the folder cannot be entered.
        add(quote, (target.folderOptional ? QByteArray("*CWD ") : QByteArray("CWD ")) + target.folder.toUtf8());
        curl_easy_setopt(c, CURLOPT_QUOTE, quote.get());
    }
    Send send;
    send.file = &file;
    curl_easy_setopt(c, CURLOPT_READFUNCTION, onUploadRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &send);

    // TLS where the server offers it, so that the password does not go in
    // clear. libcurl before 8.0.0 does not encrypt an active-mode data
    // connection although it asked the server for a protected one (the upload
    // then fails); there the login and the commands go encrypted and the data
    // in clear.
    const bool dataTls = !target.activeMode || curl_version_info(CURLVERSION_NOW)->version_num >= 0x080000;
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(dataTls ? CURLUSESSL_TRY : CURLUSESSL_CONTROL));
    CURLcode rc = curl_easy_perform(c);
    if (!dataTls && rc == CURLE_USE_SSL_FAILED && file.seek(0)) {
        // the server offers no TLS: refused before the login, so nothing was sent yet
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        rc = curl_easy_perform(c);
    }
    password.fill('\0');
    curl_easy_setopt(c, CURLOPT_PASSWORD, "");

    TransferResult res;
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    curl_off_t sent = 0;
    curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &sent);
    res.status = code;
    res.bytes = qint64(sent);
    if (send.readFailed || rc == CURLE_READ_ERROR) {
        res.error = TransferError::ReadFailed;
        res.message = QStringLiteral("Die Datei '%1' konnte nicht gelesen werden.").arg(localFile);
        return res;
    }
    switch (rc) {
    case CURLE_OK:
        if (res.bytes != size) {
            res.error = TransferError::Incomplete;
            res.message = QStringLiteral("Die Übertragung der Datei '%1' an den Server '%2' wurde abgebrochen: "
                                         "%3 von %4 Bytes gesendet.")
                              .arg(remoteName, server)
                              .arg(res.bytes)
                              .arg(size);
        }
        return res;
    case CURLE_LOGIN_DENIED:
        res.error = TransferError::LoginRefused;
        res.message = QStringLiteral("Die Anmeldung am Server '%1' wurde abgelehnt.").arg(server);
        return res;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        res.error = TransferError::NoConnection;
        res.message = QStringLiteral("Es konnte keine Verbindung zum Server '%1' hergestellt werden.").arg(server);
        return res;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        res.error = TransferError::NoConnection;
        res.message = QStringLiteral("Die verschlüsselte Verbindung zum Server '%1' kam nicht zustande: "
                                     "sein Zertifikat wurde nicht anerkannt.")
                          .arg(server);
        return res;
    case CURLE_SSL_CONNECT_ERROR:
        res.error = TransferError::NoConnection;
        res.message = QStringLiteral("Die verschlüsselte Verbindung zum Server '%1' kam nicht zustande.").arg(server);
        return res;
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
        res.error = TransferError::Refused;
        res.message = QStringLiteral("Der Server '%1' hat das Speichern der Datei '%2' abgelehnt.")
                          .arg(server, remoteName);
        return res;
    default:
        break;
    }
    if (res.bytes > 0) {
        res.error = TransferError::Incomplete;
        res.message = QStringLiteral("Die Übertragung der Datei '%1' an den Server '%2' wurde abgebrochen: "
                                     "%3 von %4 Bytes gesendet.")
                          .arg(remoteName, server)
                          .arg(res.bytes)
                          .arg(size);
    } else {
        res.error = TransferError::NoAnswer;
        res.message = QStringLiteral("Der Server '%1' antwortet nicht.").arg(server);
    }
    return res;
}

} // namespace vz::office
