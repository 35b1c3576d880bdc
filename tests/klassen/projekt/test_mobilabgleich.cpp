// The hand-over to the synchronisation programs of the mobile links: the
// marker file, the program named by its setting with an argument list, the
// wait until the program removed the marker (bounded, and the user may stop
// it), the log record at the end; and the single export, which hands over
// only while the mobile link is on.
#include "klassen/projekt/mobilabgleich.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tests share one scripted wait: texte keeps the text of each tick, so its size is the number
// of ticks, and schritt decides at each tick whether the wait goes on. Marker, script, script
// output and logs are all looked for in the temporary directory.
class Mobilabgleich : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = QDir::currentPath();
        // The current directory and setpath both point to the temporary directory, so a file lands
        // there whichever of the two its path is built from.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        setProjektUmgebung(&env);
        env.set(u"setpath"_s, dir.path());
        env.set(u"ohnemeldungen"_s, u"0"_s);
        ui.install();
        // Stands in for the real wait, so no time passes between ticks. The text is stored before
        // schritt is asked, so schritt counts from 1. Without a schritt the answer stays true and
        // the wait runs on to its bound.
        vz::kl::setAbgleichWarten([this](const QString &text, int ms) {
            texte << text;
            EXPECT_EQ(ms, vz::kl::abgleichTaktMs);
            return schritt ? schritt(texte.size()) : true;
        });
    }
    void TearDown() override
    {
        // The wait function captures this and the environment is a member, so both must be
        // unhooked before the fixture is destroyed.
        vz::kl::setAbgleichWarten({});
        setProjektUmgebung(nullptr);
        QDir::setCurrent(m_vorher);
    }

    QString marker() const { return dir.file(u"PBIMPORT.DMY"_s); }

    // The synchronisation program: it writes its arguments, one per line.
    QString programmAnlegen()
    {
        const QString aus = dir.file(u"sync.args"_s);
        const QString skript = dir.file(u"sync.sh"_s);
        QFile f(skript);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file and renames it at the end, so a test that sees
        // sync.args reads complete output. Without arguments the loop writes nothing and the file
        // is empty.
        f.write((u"#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"_s + aus + u".tmp'\nmv '"_s + aus
                 + u".tmp' '"_s + aus + u"'\n"_s)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.set(u"syncvarerarezprogramm"_s, skript);
        return aus;
    }
    // QFileInfo gives size 0 for a file that does not exist, so 0 here means that no record was
    // written, with or without a log file.
    qint64 logGroesse() const { return QFileInfo(dir.file(u"LOG_PB_IMEX"_s)).size(); }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    QStringList texte;
    std::function<bool(int)> schritt;

private:
    QString m_vorher;
};

TEST_F(Mobilabgleich, TheProgramGetsTheModeWordByWordAndTheWaitEndsWhenTheMarkerIsGone)
{
    const QString aus = programmAnlegen();
    // the program removes the marker while the second tick waits
    schritt = [this](int n) {
        // The first tick leaves the marker in place, the second removes it, so two wait texts are
        // expected below.
        if (n == 2)
            QFile::remove(marker());
        return true;
    };
    EXPECT_EQ(vz::kl::bhImExportVarerarez(u"E Auftkopf Auftplan"_s), vz::kl::AbgleichErgebnis::Fertig);
    EXPECT_EQ(texte, QStringList(2, u"Import Mobile Daten Varerarez läuft - Bitte warten..."_s));
    // The script runs as a process of its own and may finish after the hand-over has returned,
    // because the test and not the script removes the marker. Hence the wait for its output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(aus); }, 30000));
    QFile f(aus);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("E\nAuftkopf\nAuftplan\n"));
    EXPECT_EQ(logGroesse(), 252) << "one empty record in the link's log";
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Mobilabgleich, AMissingProgramIsNamedAndTakesItsMarkerAway)
{
    // No program setting is made here, so the name is built from this folder: dir/sync becomes
    // dir/sync/SyncVarerarez.exe, which does not exist.
    env.set(u"exportdbprgpfad"_s, dir.file(u"sync"_s));
    EXPECT_EQ(vz::kl::bhImExportVarerarez(u"G"_s), vz::kl::AbgleichErgebnis::NichtGestartet);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text,
              u"Das Programm '"_s + dir.file(u"sync/SyncVarerarez.exe"_s) + u"' ist nicht vorhanden."_s);
    EXPECT_FALSE(QFileInfo::exists(marker()));
    EXPECT_TRUE(texte.isEmpty()) << "no wait";
    EXPECT_EQ(logGroesse(), 0);
}

TEST_F(Mobilabgleich, TheUserCanStopTheWaitAndTheMarkerStays)
{
    programmAnlegen();
    // Ticks 1 and 2 answer true and tick 3 answers false, so the text appears three times.
    schritt = [](int n) { return n < 3; };
    EXPECT_EQ(vz::kl::bhImExportVarerarez(u"I"_s), vz::kl::AbgleichErgebnis::Abgebrochen);
    EXPECT_EQ(texte.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(marker())) << "the program may still be at work";
    EXPECT_EQ(logGroesse(), 0);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Mobilabgleich, AProgramThatNeverRemovesItsMarkerEndsTheWaitAtTheBound)
{
    programmAnlegen();
    EXPECT_EQ(vz::kl::bhImExportVarerarez(u"G"_s), vz::kl::AbgleichErgebnis::Zeitueberschreitung);
    // Nobody removes the marker and schritt is not set, so the tick count is exactly the longest
    // wait divided by the length of a tick.
    EXPECT_EQ(texte.size(), vz::kl::abgleichHoechstWartezeitMs / vz::kl::abgleichTaktMs);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_TRUE(ui.shown()[0].box.text.contains(u"nach 10 Minuten noch nicht entfernt"_s))
        << ui.shown()[0].box.text.toStdString();
    EXPECT_EQ(logGroesse(), 0);
}

TEST_F(Mobilabgleich, TheRedariLinkHasItsOwnMarkerProgramAndLog)
{
    const QString aus = programmAnlegen();
    // Both links may use the same script, since the test tells them apart by marker, arguments and
    // log.
    env.set(u"webserviceredariprogramm"_s, env.text(u"syncvarerarezprogramm"_s));
    schritt = [this](int) {
        QFile::remove(dir.file(u"REDARIIMPORT.DMY"_s));
        return true;
    };
    EXPECT_EQ(vz::kl::bhImExportREDARI(u"E Pers"_s), vz::kl::AbgleichErgebnis::Fertig);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(aus); }, 30000));
    QFile f(aus);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray()) << "started without an argument";
    EXPECT_EQ(QFileInfo(dir.file(u"LOG_REDARI_IMEX"_s)).size(), 252);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(Mobilabgleich, TheSingleExportHandsOverOnlyWhileTheMobileLinkIsOn)
{
    programmAnlegen();
    schritt = [this](int) {
        QFile::remove(marker());
        return true;
    };
    // With the link off the request still counts as handled: the call returns true and empties the
    // setting, but no tick is seen. The second call finds nothing left and returns false.
    env.set(u"mobil_pb"_s, u"0"_s);
    env.set(u"mobil_ExportEinzeln"_s, u"E Pers"_s);
    EXPECT_TRUE(vz::kl::einzelExportAusfuehren());
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    EXPECT_FALSE(vz::kl::einzelExportAusfuehren()) << "taken once";

    env.set(u"mobil_pb"_s, u"1"_s);
    env.set(u"mobil_ExportEinzeln"_s, u"E Fuma"_s);
    EXPECT_TRUE(vz::kl::einzelExportAusfuehren());
    // The marker goes at the first tick, so one text proves that this time a hand-over took place.
    EXPECT_EQ(texte.size(), 1);
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
}

} // namespace
