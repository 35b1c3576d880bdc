#include "platform/ui/interaction.h"
#include "programs/glutil/glupdate.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/tempdir.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace vz::ui;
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

QStringList files(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Settings, the update server's folder and the local folders of one test.
class Update : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), daten.path());
        env.set(QStringLiteral("datenpfad"), daten.path() + QLatin1Char('/'));
        env.set(QStringLiteral("prgpfad"), prg.path() + QLatin1Char('/'));
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        ui.install();
        QDir().mkpath(web.file(QStringLiteral("vers")));
        archive = QByteArray("PK\3\4") + QByteArray(150 * 1024, '\x5a') + QByteArray("\r\n\0ende", 7);
        web.write(QStringLiteral("vers/vr_exen59601.zip"), archive);
        setServerVersion("5.9.601");
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    void startServer()
    {
        server = std::make_unique<LoopbackServer>(QStringList{QStringLiteral("-m"), QStringLiteral("http.server"),
                                                              QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                              QStringLiteral("{port}"), QStringLiteral("--directory"),
                                                              web.path()});
        ASSERT_TRUE(server->start()) << server->log().toStdString();
        env.set(QStringLiteral("updateserver"), server->httpBase());
    }
    void setServerVersion(const QByteArray &v) { web.write(QStringLiteral("vers/version.txt"), v); }
    void setUpdateVersion(const QByteArray &v) { web.write(QStringLiteral("vers/update_version.txt"), v); }

    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto &s : ui.shown())
            t << s.box.text;
        return t;
    }
    QByteArray logbuch() const { return readFile(daten.file(QStringLiteral("LOGBUCH.BIN"))); }

    TempDir web, daten, prg;
    projektumgebung env;
    ScriptedInteraction ui;
    QByteArray archive;
    std::unique_ptr<LoopbackServer> server;
};

} // namespace

// ---- version rules ---------------------------------------------------------

TEST(UpdateVersionen, NumbersAreTheWholeDigitsMainNumbersTheFirstTwo)
{
    struct Case {
        const char *version;
        qint64 nummer;
        qint64 haupt;
        const char *archiv;
    };
    const Case cases[] = {
        {"5.9.601", 59601, 59, "vr_exen59601.zip"},
        {"6.0.100", 60100, 60, "vr_exen60100.zip"},
        {"5.9.99", 5999, 59, "vr_exen5999.zip"},
        {"5.9.100", 59100, 59, "vr_exen59100.zip"},
        {"10.1.2", 1012, 10, "vr_exen1012.zip"},
        {"5.9.600b", 59600, 59, "vr_exen59600b.zip"}, // reading stops at the letter
        {"  5.9", 59, 0, "vr_exen  59.zip"},          // the number skips leading blanks; the first two characters are blanks
        {"", 0, 0, "vr_exen.zip"},
        {"abc", 0, 0, "vr_exenabc.zip"},
        {"99999999999999999999999", std::numeric_limits<qint64>::max(), 99, "vr_exen99999999999999999999999.zip"},
    };
    for (const Case &c : cases) {
        const QString v = QString::fromLatin1(c.version);
        EXPECT_EQ(glVersionNummer(v), c.nummer) << c.version;
        EXPECT_EQ(glVersionHauptnummer(v), c.haupt) << c.version;
        EXPECT_EQ(glUpdateArchiv(v), QString::fromLatin1(c.archiv)) << c.version;
    }
    EXPECT_GT(glVersionNummer(QStringLiteral("5.9.100")), glVersionNummer(QStringLiteral("5.9.99")));
}

// ---- checks ----------------------------------------------------------------

TEST_F(Update, CheckUpdateOffersOnlyNewerBuildsOfTheSameMainVersion)
{
    startServer();
    struct Case {
        const char *server;
        const char *gespeichert;
        bool neuer;
    };
    const Case cases[] = {
        {"5.9.601", "5.9.601", true},          {"6.0.100", "6.0.100", false},
        {"5.9.600", "5.9.600", false},         {"5.9.599", "5.9.599", false},
        {"5.9.1000", "5.9.1000", true},        {"5.8.999", "5.8.999", false},
        {"  5.9.601 \r\n", "5.9.601", true},   {"\xEF\xBB\xBF" "5.9.700", "5.9.700", true},
    };
    for (const Case &c : cases) {
        setServerVersion(c.server);
        EXPECT_EQ(glCheckUpdate(QStringLiteral("5.9.600")), c.neuer) << c.server;
        EXPECT_EQ(env.text(QStringLiteral("versionftp")), QString::fromLatin1(c.gespeichert)) << c.server;
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Update, CheckVersionsUpdateComparesMainNumbers)
{
    startServer();
    struct Case {
        const char *server;
        bool neuer;
    };
    for (const Case c : {Case{"6.0.100", true}, Case{"5.9.700", false}, Case{"5.8.100", false},
                         Case{"10.0.1", false}}) { // main number 10 is less than 59
        setUpdateVersion(c.server);
        EXPECT_EQ(glCheckVersionsUpdate(QStringLiteral("5.9.600")), c.neuer) << c.server;
        EXPECT_EQ(env.text(QStringLiteral("versionupdateftp")), QString::fromLatin1(c.server)) << c.server;
    }
}

TEST_F(Update, MalformedVersionFileIsReportedAndNotTaken)
{
    startServer();
    env.set(QStringLiteral("versionftp"), QStringLiteral("5.9.500"));
    for (const char *bad : {"", "<html><body>Nicht gefunden</body></html>", "5.9.x", "5..9", ".5.9", "5.9.",
                            "5 9 601", "1234567890.123456789"}) {
        ui.clear();
        setServerVersion(bad);
        EXPECT_FALSE(glCheckUpdate(QStringLiteral("5.9.600"))) << bad;
        ASSERT_EQ(ui.shown().size(), 1) << bad;
        EXPECT_EQ(ui.shown().first().box.text,
                  QStringLiteral("Die Versionsdatei 'version.txt' des Update-Servers enthält keine gültige "
                                 "Versionsnummer."));
        EXPECT_EQ(env.text(QStringLiteral("versionftp")), QStringLiteral("5.9.500")) << bad;
        ui.clear();
        EXPECT_FALSE(glUpdate(QStringLiteral("5.9.600"))) << bad;
        EXPECT_EQ(ui.shown().size(), 1) << bad; // the message, no question
    }
    web.write(QStringLiteral("vers/update_version.txt"), QByteArray(5000, '6'));
    ui.clear();
    EXPECT_FALSE(glCheckVersionsUpdate(QStringLiteral("5.9.600")));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown().first().box.text.contains(QStringLiteral("update_version.txt")));
}

TEST_F(Update, NoServerGivesFalseWithoutMessage)
{
    env.set(QStringLiteral("updateserver"), QString());
    EXPECT_FALSE(glCheckUpdate(QStringLiteral("5.9.600")));
    EXPECT_FALSE(glUpdate(QStringLiteral("5.9.600")));

    env.set(QStringLiteral("updateserver"), QStringLiteral("http://127.0.0.1:%1/").arg(vz::test::freeLoopbackPort()));
    EXPECT_FALSE(glCheckUpdate(QStringLiteral("5.9.600")));
    EXPECT_FALSE(glCheckVersionsUpdate(QStringLiteral("5.9.600")));
    EXPECT_FALSE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_FALSE(glUpdateVersion(QStringLiteral("5.9.600")));
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_TRUE(ui.notices().isEmpty());

    startServer();
    QFile::remove(web.file(QStringLiteral("vers/update_version.txt")));
    EXPECT_FALSE(glCheckVersionsUpdate(QStringLiteral("5.9.600"))); // 404
    EXPECT_TRUE(ui.shown().isEmpty());
}

// ---- offers ----------------------------------------------------------------

TEST_F(Update, SameVersionIsTheNewest)
{
    startServer();
    setServerVersion("5.9.600");
    EXPECT_TRUE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Sie haben die aktuellste Version!")});
    EXPECT_EQ(ui.shown().first().box.buttons, Buttons::Ok);
    EXPECT_EQ(env.text(QStringLiteral("versionftp")), QStringLiteral("5.9.600"));
    EXPECT_TRUE(files(prg.path()).isEmpty());
}

TEST_F(Update, ArchiveAlreadyThereOrOtherMainTextNeitherAsksNorDownloads)
{
    startServer();
    // the download's own folder, the programs folder, holds it
    prg.write(QStringLiteral("vr_exen59601.zip"), "schon da");
    EXPECT_TRUE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(readFile(prg.file(QStringLiteral("vr_exen59601.zip"))), QByteArray("schon da"));

    QFile::remove(prg.file(QStringLiteral("vr_exen59601.zip")));
    EXPECT_TRUE(glUpdate(QStringLiteral("5.8.900"))); // "5.9" and "5.8" differ
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_TRUE(files(prg.path()).isEmpty());
}

TEST_F(Update, ADownloadedArchiveIsNotOfferedAgain)
{
    startServer();
    // an archive of that name in the data folder is not the download
    daten.write(QStringLiteral("vr_exen59601.zip"), "anderswo");
    ui.answer(Answer::Yes);
    EXPECT_TRUE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(readFile(prg.file(QStringLiteral("vr_exen59601.zip"))), archive);

    // the next check finds the download where it was written and asks nothing
    EXPECT_TRUE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_EQ(ui.shown().size(), 1);
}

TEST_F(Update, DeclinedOfferDownloadsNothing)
{
    startServer();
    ui.answer(Answer::No);
    EXPECT_FALSE(glUpdate(QStringLiteral("5.9.600")));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, QStringLiteral("Möchten Sie die aktuelle Version (5.9.601) herunterladen?"));
    EXPECT_EQ(ui.shown().first().box.defaultAnswer, Answer::No);
    EXPECT_TRUE(files(prg.path()).isEmpty());
    EXPECT_TRUE(logbuch().isEmpty());
}

TEST_F(Update, AcceptedOfferDownloadsTheWholeArchiveAndLogsIt)
{
    startServer();
    ui.answer(Answer::Yes);
    EXPECT_TRUE(glUpdateVersion(QStringLiteral("5.9.600")));
    EXPECT_EQ(readFile(prg.file(QStringLiteral("vr_exen59601.zip"))), archive);
    EXPECT_EQ(files(prg.path()), QStringList{QStringLiteral("vr_exen59601.zip")});
    EXPECT_EQ(env.text(QStringLiteral("versionupdateftp")), QStringLiteral("5.9.601"));
    EXPECT_TRUE(logbuch().contains("Aktuelle Version wurde heruntergeladen!(5.9.601)")) << logbuch().constData();
    EXPECT_TRUE(ui.statusHistory().join(QLatin1Char('|')).contains(QStringLiteral("Download Datei... 100 %")));
    EXPECT_TRUE(ui.statusText().isEmpty());
}

TEST_F(Update, ArchiveWithWrongChecksumIsNotKept)
{
    startServer();
    web.write(QStringLiteral("vers/vr_exen59601.zip.sha256"),
              QCryptographicHash::hash("etwas anderes", QCryptographicHash::Sha256).toHex() + "  vr_exen59601.zip\n");
    ui.answer(Answer::Yes);
    EXPECT_FALSE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_TRUE(files(prg.path()).isEmpty());
    ASSERT_EQ(ui.shown().size(), 2); // the question, then the error
    EXPECT_TRUE(ui.shown().at(1).box.text.contains(QStringLiteral("Prüfsumme"))) << ui.shown().at(1).box.text.toStdString();
    EXPECT_FALSE(logbuch().contains("heruntergeladen"));

    web.write(QStringLiteral("vers/vr_exen59601.zip.sha256"),
              QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "  vr_exen59601.zip\n");
    ui.answer(Answer::Yes);
    EXPECT_TRUE(glUpdate(QStringLiteral("5.9.600")));
    EXPECT_EQ(readFile(prg.file(QStringLiteral("vr_exen59601.zip"))), archive);
}

// ---- download --------------------------------------------------------------

TEST_F(Update, DownloadFailuresAreNotedAndLeaveNoFile)
{
    const QString target = prg.file(QStringLiteral("vr_exen59601.zip"));
    EXPECT_FALSE(glDownloadDatei(QStringLiteral("http://127.0.0.1:%1/vers/vr_exen59601.zip")
                                     .arg(vz::test::freeLoopbackPort()),
                                 target));
    EXPECT_EQ(ui.notices(), QStringList{QStringLiteral("Versionstrigger antwortet nicht")});

    startServer();
    ui.clear();
    EXPECT_FALSE(glDownloadDatei(server->httpBase() + QStringLiteral("/vers/vr_exen00000.zip"), target));
    EXPECT_EQ(ui.notices(), QStringList{QStringLiteral("Versionstrigger antwortet nicht")});
    EXPECT_TRUE(files(prg.path()).isEmpty());

    TempDir scripts;
    LoopbackServer breaking({vz::test::writeBreakingHttpScript(scripts.path()), QStringLiteral("{port}"),
                             QStringLiteral("200000"), QStringLiteral("20000")});
    ASSERT_TRUE(breaking.start()) << breaking.log().toStdString();
    ui.clear();
    EXPECT_FALSE(glDownloadDatei(breaking.httpBase() + QStringLiteral("/vers/vr_exen59601.zip"), target));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, QStringLiteral("Fehler"));
    EXPECT_TRUE(ui.shown().first().box.text.contains(QStringLiteral("abgebrochen")));
    EXPECT_TRUE(ui.shown().first().box.text.contains(QStringLiteral("nicht gespeichert")));
    EXPECT_TRUE(files(prg.path()).isEmpty());
}

TEST_F(Update, DateiHttpBytesIsTheAnnouncedSize)
{
    startServer();
    EXPECT_EQ(glDateiHttpBytes(server->httpBase() + QStringLiteral("/vers/vr_exen59601.zip")), archive.size());
    EXPECT_EQ(glDateiHttpBytes(server->httpBase() + QStringLiteral("/vers/fehlt.zip")), 0);
    EXPECT_EQ(glDateiHttpBytes(QStringLiteral("kein://ort")), 0);
}

// ---- FTP upload ------------------------------------------------------------

TEST_F(Update, FtpUploadStoresTheFileInHttpdocs)
{
    TempDir root;
    QDir(root.path()).mkdir(QStringLiteral("httpdocs"));
    LoopbackServer ftp({QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("{port}"),
                        QStringLiteral("-d"), root.path(), QStringLiteral("-w"), QStringLiteral("-u"),
                        QStringLiteral("web"), QStringLiteral("-P"), QStringLiteral("Ge-heim_42")});
    ASSERT_TRUE(ftp.start()) << ftp.log().toStdString();
    const QString server = QStringLiteral("127.0.0.1:%1").arg(ftp.port());
    const QString lokal = daten.write(QStringLiteral("auftrag.pdf"), archive);

    EXPECT_TRUE(glFtpUpload(server, QStringLiteral("web"), QStringLiteral("Ge-heim_42"), lokal,
                            glDateiNameInternet(QStringLiteral("Auftrag Müller.pdf"))));
    EXPECT_EQ(readFile(root.file(QStringLiteral("httpdocs/Auftrag+Mueller.pdf"))), archive);
    EXPECT_TRUE(ui.shown().isEmpty());

    EXPECT_FALSE(glFtpUpload(server, QStringLiteral("web"), QStringLiteral("falsch!"), lokal, QStringLiteral("b.pdf")));
    EXPECT_FALSE(glFtpUpload(QStringLiteral("127.0.0.1:%1").arg(vz::test::freeLoopbackPort()), QStringLiteral("web"),
                             QStringLiteral("Ge-heim_42"), lokal, QStringLiteral("b.pdf")));
    EXPECT_FALSE(glFtpUpload(QStringLiteral("127.0.0.1:x"), QStringLiteral("web"), QStringLiteral("Ge-heim_42"), lokal,
                             QStringLiteral("b.pdf")));
    ASSERT_EQ(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown().at(0).box.text,
              QStringLiteral("Es konnte keine Verbindung zum Server '") + server + QStringLiteral("' hergestellt werden!"));
    EXPECT_EQ(ui.shown().at(2).box.text,
              QStringLiteral("Es konnte keine Verbindung zum Server '127.0.0.1:x' hergestellt werden!"));

    ui.clear();
    EXPECT_FALSE(glFtpUpload(server, QStringLiteral("web"), QStringLiteral("Ge-heim_42"), lokal,
                             QStringLiteral("../ausserhalb.pdf")));
    EXPECT_FALSE(glFtpUpload(server, QStringLiteral("web"), QStringLiteral("Ge-heim_42"), daten.file(QStringLiteral("fehlt.pdf")),
                             QStringLiteral("c.pdf")));
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_TRUE(ui.shown().at(0).box.text.contains(QStringLiteral("nicht zulässig")));
    EXPECT_TRUE(ui.shown().at(1).box.text.contains(QStringLiteral("konnte nicht gelesen werden")));
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("ausserhalb.pdf"))));

    for (const auto &s : ui.shown())
        EXPECT_FALSE(s.box.text.contains(QStringLiteral("Ge-heim_42")));
    EXPECT_FALSE(logbuch().contains("Ge-heim_42"));
}

TEST(UpdateDateinamen, DateiNameInternet)
{
    struct Case {
        const char16_t *text;
        const char16_t *name;
    };
    const Case cases[] = {
        {u"Bauhof Straße 5", u"Bauhof+Strasse+5"},
        {u"Ärger über Öl: Müll/Grün?", u"Aerger+ueber+Oel+MuellGruen"},
        {u"a\\b*c'd<e>f|g", u"abcdefg"},
        {u"Übung  Ä", u"Uebung++Ae"},
        {u"\"zitat\"", u"\"zitat\""}, // the double quote stays
        {u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glDateiNameInternet(QString::fromUtf16(c.text)), QString::fromUtf16(c.name))
            << QString::fromUtf16(c.text).toStdString();
}

// ---- unpackers -------------------------------------------------------------

TEST_F(Update, UnpackerStartsOnlyWhenPresentAndConfirmed)
{
    // Default names: not in the working folder of the test.
    env.set(QStringLiteral("updateprogramm"), QString());
    EXPECT_FALSE(glUpdateEntpacken());
    EXPECT_FALSE(glUpdate53Entpacken());
    ASSERT_EQ(ui.shown().size(), 2); // no question, only the messages
    EXPECT_TRUE(ui.shown().at(0).box.text.startsWith(QStringLiteral("Das Programm '")));
    EXPECT_TRUE(ui.shown().at(0).box.text.endsWith(QStringLiteral("vr_update.exe' ist nicht vorhanden.")));
    EXPECT_TRUE(ui.shown().at(1).box.text.endsWith(QStringLiteral("update53.exe' ist nicht vorhanden.")));

    const QString marker = prg.file(QStringLiteral("gestartet"));
    const QString skript = prg.write(QStringLiteral("entpacker.sh"),
                                     "#!/bin/sh\necho \"$#\" > '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.set(QStringLiteral("updateprogramm"), skript);

    ui.clear();
    ui.answer(Answer::No);
    EXPECT_FALSE(glUpdateEntpacken());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text,
              QStringLiteral("Soll die heruntergeladene Version jetzt mit '") + skript
                  + QStringLiteral("' entpackt werden?"));
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker));

    ui.answer(Answer::Yes);
    EXPECT_TRUE(glUpdateEntpacken());
    QDeadlineTimer deadline(30000);
    while (readFile(marker).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(readFile(marker), QByteArray("0\n")); // started without arguments

    // A file that is there but cannot be run.
    const QString kaputt = prg.write(QStringLiteral("update53.exe"), "MZ kein Programm");
    env.set(QStringLiteral("update53programm"), kaputt);
    ui.clear();
    ui.answer(Answer::Yes);
    EXPECT_FALSE(glUpdate53Entpacken());
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown().at(1).box.text,
              QStringLiteral("Das Programm '") + kaputt + QStringLiteral("' konnte nicht gestartet werden."));
}
