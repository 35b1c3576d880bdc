#include "platform/office/transfer.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace vz::office;
using vz::test::LoopbackServer;
using vz::test::TempDir;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Bytes that a text-mode transfer or a cut-off would change: line ends, NUL
// bytes and every other byte value.
QByteArray binaryBytes(int size)
{
    QByteArray b(size, '\0');
    QRandomGenerator gen(4711);
    for (int i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    b.prepend(QByteArray("\r\n\0\n\r", 5));
    return b;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A web folder served by python's http.server on a port of its own.
class HttpFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(web.file(QStringLiteral("vers")));
        web.write(QStringLiteral("vers/version.txt"), "5.9.601\r\n");
        archive = binaryBytes(300 * 1024);
        web.write(QStringLiteral("vers/vr_exen59601.zip"), archive);
        server = std::make_unique<LoopbackServer>(QStringList{QStringLiteral("-m"), QStringLiteral("http.server"),
                                                              QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                              QStringLiteral("{port}"), QStringLiteral("--directory"),
                                                              web.path()});
        ASSERT_TRUE(server->start()) << server->log().toStdString();
    }

    QString url(const QString &path) const { return server->httpBase() + QLatin1Char('/') + path; }
    QString sha256Line(const QByteArray &bytes) const
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
            + QStringLiteral("  vr_exen59601.zip\n");
    }

    TempDir web;
    TempDir local;
    QByteArray archive;
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

// ---- small texts and sizes -------------------------------------------------

TEST_F(HttpFolder, GetTextGivesTheBodyOrTellsWhyNot)
{
    const TextAnswer ok = httpGetText(url(QStringLiteral("vers/version.txt")));
    EXPECT_TRUE(ok.ok()) << ok.message.toStdString();
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, QByteArray("5.9.601\r\n"));

    const TextAnswer missing = httpGetText(url(QStringLiteral("vers/update_version.txt")));
    EXPECT_EQ(missing.error, TransferError::NoAnswer);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.body.isEmpty()); // the error page is no answer
    EXPECT_TRUE(missing.message.contains(QStringLiteral("antwortet nicht"))) << missing.message.toStdString();

    HttpOptions tight;
    tight.maxBytes = 1024;
    const TextAnswer big = httpGetText(url(QStringLiteral("vers/vr_exen59601.zip")), tight);
    EXPECT_EQ(big.error, TransferError::TooLarge);
    EXPECT_TRUE(big.body.isEmpty());
}

TEST_F(HttpFolder, ContentLengthIsTheAnnouncedSizeOrZero)
{
    EXPECT_EQ(httpContentLength(url(QStringLiteral("vers/vr_exen59601.zip"))), archive.size());
    EXPECT_EQ(httpContentLength(url(QStringLiteral("vers/fehlt.zip"))), 0);
    EXPECT_EQ(httpContentLength(QStringLiteral("http://127.0.0.1:%1/x").arg(vz::test::freeLoopbackPort())), 0);
}

TEST(Transfer, UnreachableAndUnacceptableAddresses)
{
    const TextAnswer none = httpGetText(QStringLiteral("http://127.0.0.1:%1/vers/version.txt")
                                            .arg(vz::test::freeLoopbackPort()));
    EXPECT_EQ(none.error, TransferError::NoConnection);
    EXPECT_FALSE(none.message.isEmpty());

    for (const char *bad : {"file:///etc/passwd", "ftp://127.0.0.1/version.txt", "kein Rechner", "http://"}) {
        const TextAnswer a = httpGetText(QString::fromLatin1(bad));
        EXPECT_EQ(a.error, TransferError::BadRequest) << bad;
        TempDir dir;
        EXPECT_EQ(httpDownload(QString::fromLatin1(bad), dir.file(QStringLiteral("x"))).error,
                  TransferError::BadRequest)
            << bad;
        EXPECT_TRUE(entries(dir.path()).isEmpty()) << bad;
    }
}

TEST(Transfer, AddressesInMessagesHoldNoLogin)
{
    const QString shown = displayUrl(QStringLiteral("http://anna:geheim123@127.0.0.1:1/vers/x.zip"));
    EXPECT_FALSE(shown.contains(QStringLiteral("geheim123")));
    EXPECT_FALSE(shown.contains(QStringLiteral("anna")));
    const TextAnswer a = httpGetText(QStringLiteral("http://anna:geheim123@127.0.0.1:%1/x")
                                         .arg(vz::test::freeLoopbackPort()));
    EXPECT_FALSE(a.ok());
    EXPECT_FALSE(a.message.contains(QStringLiteral("geheim123"))) << a.message.toStdString();
}

// ---- downloads -------------------------------------------------------------

TEST_F(HttpFolder, DownloadWritesTheWholeFileAndReportsProgress)
{
    const QString target = local.file(QStringLiteral("vr_exen59601.zip"));
    qint64 last = 0, total = -1;
    int calls = 0;
    DownloadOptions o;
    o.progress = [&](qint64 received, qint64 announced) {
        EXPECT_GE(received, last);
        last = received;
        total = announced;
        ++calls;
    };
    const TransferResult r = httpDownload(url(QStringLiteral("vers/vr_exen59601.zip")), target, o);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.bytes, archive.size());
    EXPECT_EQ(readFile(target), archive);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(last, archive.size());
    EXPECT_EQ(total, archive.size());
    EXPECT_EQ(entries(local.path()), QStringList{QStringLiteral("vr_exen59601.zip")}); // no temporary file left
}

TEST_F(HttpFolder, DownloadReplacesAnOlderFileOnlyWhenWhole)
{
    const QString target = local.write(QStringLiteral("vr_exen59601.zip"), "alt");
    ASSERT_TRUE(httpDownload(url(QStringLiteral("vers/vr_exen59601.zip")), target).ok());
    EXPECT_EQ(readFile(target), archive);

    local.write(QStringLiteral("vr_exen59601.zip"), "alt");
    const TransferResult missing = httpDownload(url(QStringLiteral("vers/vr_exen59999.zip")), target);
    EXPECT_EQ(missing.error, TransferError::NoAnswer);
    EXPECT_EQ(readFile(target), QByteArray("alt")); // the error page was not written over it
    EXPECT_EQ(entries(local.path()).size(), 1);
}

TEST_F(HttpFolder, PublishedChecksumMustMatch)
{
    const QString archiveUrl = url(QStringLiteral("vers/vr_exen59601.zip"));
    const QString target = local.file(QStringLiteral("vr_exen59601.zip"));
    DownloadOptions o;
    o.checksumUrl = archiveUrl + QStringLiteral(".sha256");

    // None published (404): the file is taken as it comes.
    ASSERT_TRUE(httpDownload(archiveUrl, target, o).ok());
    QFile::remove(target);

    struct Case {
        const char *name;
        QByteArray sidecar;
        bool ok;
    };
    QByteArray other = archive;
    other[1000] = char(other[1000] ^ 1);
    const QByteArray good = sha256Line(archive).toLatin1();
    const Case cases[] = {
        {"matching, sha256sum form", good, true},
        {"matching, upper case digits only", good.left(64).toUpper(), true},
        {"another file's sum", sha256Line(other).toLatin1(), false},
        {"not a checksum", "<html>Fehler</html>", false},
        {"empty", "", false},
        {"a page far too long", QByteArray(100000, 'a'), false},
    };
    for (const Case &c : cases) {
        web.write(QStringLiteral("vers/vr_exen59601.zip.sha256"), c.sidecar);
        const TransferResult r = httpDownload(archiveUrl, target, o);
        EXPECT_EQ(r.ok(), c.ok) << c.name << ": " << r.message.toStdString();
        if (c.ok) {
            EXPECT_EQ(readFile(target), archive) << c.name;
            QFile::remove(target);
        } else {
            EXPECT_EQ(r.error, TransferError::ChecksumMismatch) << c.name;
            EXPECT_TRUE(entries(local.path()).isEmpty()) << c.name;
            EXPECT_TRUE(r.message.contains(QStringLiteral("nicht gespeichert"))) << c.name;
        }
    }
}

TEST_F(HttpFolder, DownloadLimitsAndUnwritableTargets)
{
    DownloadOptions small;
    small.http.maxBytes = 10 * 1024;
    const QString target = local.file(QStringLiteral("a.zip"));
    EXPECT_EQ(httpDownload(url(QStringLiteral("vers/vr_exen59601.zip")), target, small).error,
              TransferError::TooLarge);
    EXPECT_TRUE(entries(local.path()).isEmpty());

    const TransferResult noFolder =
        httpDownload(url(QStringLiteral("vers/vr_exen59601.zip")), local.file(QStringLiteral("fehlt/a.zip")));
    EXPECT_EQ(noFolder.error, TransferError::WriteFailed);
    EXPECT_TRUE(noFolder.message.contains(QStringLiteral("konnte nicht geschrieben werden")));

    EXPECT_EQ(httpDownload(url(QStringLiteral("vers/vr_exen59601.zip")), local.path()).error,
              TransferError::WriteFailed);
}

TEST(Transfer, BrokenOffDownloadIsAFailureAndLeavesNoFile)
{
    TempDir scripts;
    const QString script = vz::test::writeBreakingHttpScript(scripts.path());
    ASSERT_FALSE(script.isEmpty());
    struct Case {
        int announced;
        int sent;
    };
    for (const Case c : {Case{100000, 1000}, Case{5000, 0}, Case{70000, 65536}}) {
        LoopbackServer server({script, QStringLiteral("{port}"), QString::number(c.announced),
                               QString::number(c.sent)});
        ASSERT_TRUE(server.start()) << server.log().toStdString();
        TempDir local;
        const QString target = local.file(QStringLiteral("vr_exen59601.zip"));
        const TransferResult r = httpDownload(server.httpBase() + QStringLiteral("/vers/vr_exen59601.zip"), target);
        EXPECT_EQ(r.error, TransferError::Incomplete) << c.sent << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("abgebrochen"))) << r.message.toStdString();
        EXPECT_TRUE(entries(local.path()).isEmpty()) << c.sent;

        const TextAnswer text = httpGetText(server.httpBase() + QStringLiteral("/vers/version.txt"),
                                            [] {
                                                HttpOptions o;
                                                o.maxBytes = 1024 * 1024;
                                                return o;
                                            }());
        EXPECT_EQ(text.error, TransferError::Incomplete);
        EXPECT_TRUE(text.body.isEmpty());
    }
}

// ---- FTP upload ------------------------------------------------------------

namespace {

class FtpServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<LoopbackServer>(QStringList{
            QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
            QStringLiteral("-p"), QStringLiteral("{port}"), QStringLiteral("-d"), root.path(), QStringLiteral("-w"),
            QStringLiteral("-u"), QStringLiteral("korva"), QStringLiteral("-P"), QStringLiteral("Pa55wort")});
        ASSERT_TRUE(server->start()) << server->log().toStdString();
        bytes = binaryBytes(200 * 1024);
        source = local.write(QStringLiteral("export.zip"), bytes);
    }

    FtpTarget target(const QString &folder = QStringLiteral("httpdocs")) const
    {
        FtpTarget t;
        t.host = QStringLiteral("127.0.0.1");
        t.port = server->port();
        t.user = QStringLiteral("korva");
        t.password = QStringLiteral("Pa55wort");
        t.folder = folder;
        return t;
    }

    TempDir root;
    TempDir local;
    QByteArray bytes;
    QString source;
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

TEST_F(FtpServer, UploadArrivesWholeInTheFolder)
{
    QDir(root.path()).mkdir(QStringLiteral("httpdocs"));
    for (const bool active : {true, false}) {
        FtpTarget t = target();
        t.activeMode = active;
        const QString name = active ? QStringLiteral("aktiv äö+1.zip") : QStringLiteral("passiv.zip");
        const TransferResult r = ftpUpload(t, source, name);
        ASSERT_TRUE(r.ok()) << active << ": " << r.message.toStdString() << server->log().toStdString();
        EXPECT_EQ(r.bytes, bytes.size());
        EXPECT_EQ(readFile(root.file(QStringLiteral("httpdocs/") + name)), bytes) << active;
    }
}

TEST_F(FtpServer, MissingFolderIsIgnoredUnlessRequired)
{
    ASSERT_TRUE(ftpUpload(target(), source, QStringLiteral("a.zip")).ok());
    EXPECT_EQ(readFile(root.file(QStringLiteral("a.zip"))), bytes);

    FtpTarget strict = target();
    strict.folderOptional = false;
    const TransferResult r = ftpUpload(strict, source, QStringLiteral("b.zip"));
    EXPECT_EQ(r.error, TransferError::Refused) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("b.zip"))));
}

TEST_F(FtpServer, RefusalsNameNoPassword)
{
    FtpTarget wrong = target();
    wrong.password = QStringLiteral("falsch-geheim");
    const TransferResult login = ftpUpload(wrong, source, QStringLiteral("a.zip"));
    EXPECT_EQ(login.error, TransferError::LoginRefused);
    EXPECT_TRUE(login.message.contains(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(login.message.contains(QStringLiteral("falsch-geheim")));
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("a.zip"))));

    FtpTarget gone = target();
    gone.port = vz::test::freeLoopbackPort();
    const TransferResult none = ftpUpload(gone, source, QStringLiteral("a.zip"));
    EXPECT_EQ(none.error, TransferError::NoConnection);
    EXPECT_FALSE(none.message.contains(QStringLiteral("Pa55wort")));
}

TEST_F(FtpServer, NamesThatWouldReachAnotherPlaceAreRefused)
{
    for (const char *name : {"", ".", "..", "../a.zip", "sub/a.zip", "sub\\a.zip", "a.zip\r\nDELE x", "a\tb"}) {
        const TransferResult r = ftpUpload(target(), source, QString::fromLatin1(name));
        EXPECT_EQ(r.error, TransferError::BadName) << name;
        EXPECT_TRUE(r.message.contains(QStringLiteral("nicht zulässig"))) << name;
    }
    FtpTarget badFolder = target(QStringLiteral("httpdocs\r\nDELE x"));
    EXPECT_EQ(ftpUpload(badFolder, source, QStringLiteral("a.zip")).error, TransferError::BadName);
    for (const char *host : {"", "127.0.0.1/x", "user@127.0.0.1", "a b"}) {
        FtpTarget t = target();
        t.host = QString::fromLatin1(host);
        EXPECT_EQ(ftpUpload(t, source, QStringLiteral("a.zip")).error, TransferError::BadRequest) << host;
    }
    EXPECT_EQ(ftpUpload(target(), local.file(QStringLiteral("fehlt.zip")), QStringLiteral("a.zip")).error,
              TransferError::ReadFailed);
    EXPECT_TRUE(entries(root.path()).isEmpty());
}

TEST_F(FtpServer, NameCharactersAreSentAsThemselves)
{
    // ";type=a" would switch a URL transfer to text mode; here it is part of the name.
    const QString name = QStringLiteral("x;type=a");
    ASSERT_TRUE(ftpUpload(target(), source, name).ok());
    EXPECT_EQ(readFile(root.file(name)), bytes);
}

// ---- FTP with TLS ------------------------------------------------------------

namespace {

// The small FTP server of the tests with explicit TLS and a certificate of its own.
class FtpsServer : public ::testing::Test {
protected:
    bool starten(const QString &art = {})
    {
        zertifikat = vz::test::makeTestCertificate(keys.path());
        if (zertifikat.isEmpty())
            return false;
        QStringList args{vz::test::writeFtpsScript(keys.path()), QStringLiteral("{port}"), root.path(), zertifikat,
                         keys.file(QStringLiteral("server.key")), QStringLiteral("korva"), QStringLiteral("Pa55wort")};
        if (!art.isEmpty())
            args << art;
        server = std::make_unique<LoopbackServer>(args);
        return server->start();
    }
    FtpTarget target(bool active) const
    {
        FtpTarget t;
        t.host = QStringLiteral("127.0.0.1");
        t.port = server->port();
        t.user = QStringLiteral("korva");
        t.password = QStringLiteral("Pa55wort");
        t.folder = QStringLiteral("httpdocs");
        t.activeMode = active;
        t.certificates = zertifikat;
        return t;
    }
    QStringList protokoll() const { return server->log().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    TempDir keys, root, local;
    QString zertifikat;
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

TEST_F(FtpsServer, TheLoginGoesEncryptedWhereTheServerOffersTls)
{
    ASSERT_TRUE(starten(QStringLiteral("--tls-required"))) << (server ? server->log().toStdString() : "no certificate");
    QDir(root.path()).mkdir(QStringLiteral("httpdocs"));
    const QByteArray bytes = binaryBytes(100 * 1024);
    const QString source = local.write(QStringLiteral("export.zip"), bytes);
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "passive");
        const QString name = active ? QStringLiteral("aktiv.zip") : QStringLiteral("passiv.zip");
        const TransferResult r = ftpUpload(target(active), source, name);
        ASSERT_TRUE(r.ok()) << r.message.toStdString() << "\n" << server->log().toStdString();
        EXPECT_EQ(readFile(root.file(QStringLiteral("httpdocs/") + name)), bytes);
    }
    const QStringList zeilen = protokoll();
    EXPECT_EQ(zeilen.filter(QStringLiteral("TLS PASS Pa55wort")).size(), 2) << server->log().toStdString();
    for (const QString &z : zeilen)
        EXPECT_FALSE(z.startsWith(QLatin1String("PLAIN ")) && !z.startsWith(QLatin1String("PLAIN AUTH")))
            << z.toStdString();
    // a passive transfer is encrypted too
    EXPECT_EQ(zeilen.filter(QStringLiteral("STORED passiv.zip 102405 P")).size(), 1) << server->log().toStdString();
}

TEST_F(FtpsServer, AServerWithoutTlsIsSpokenToInClear)
{
    ASSERT_TRUE(starten(QStringLiteral("--no-tls"))) << (server ? server->log().toStdString() : "no certificate");
    const QString source = local.write(QStringLiteral("export.zip"), "inhalt");
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "passive");
        const TransferResult r = ftpUpload(target(active), source, QStringLiteral("a.zip"));
        ASSERT_TRUE(r.ok()) << r.message.toStdString() << "\n" << server->log().toStdString();
        EXPECT_EQ(readFile(root.file(QStringLiteral("a.zip"))), QByteArray("inhalt"));
    }
}

TEST_F(FtpsServer, AnUntrustedCertificateSendsNoPassword)
{
    ASSERT_TRUE(starten()) << (server ? server->log().toStdString() : "no certificate");
    const QString source = local.write(QStringLiteral("export.zip"), "inhalt");
    FtpTarget t = target(true);
    t.certificates.clear(); // the machine's store does not know the test certificate
    const TransferResult r = ftpUpload(t, source, QStringLiteral("a.zip"));
    EXPECT_EQ(r.error, TransferError::NoConnection);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Zertifikat"))) << r.message.toStdString();
    EXPECT_TRUE(protokoll().filter(QStringLiteral("PASS")).isEmpty()) << server->log().toStdString();
    EXPECT_TRUE(entries(root.path()).isEmpty());
}
