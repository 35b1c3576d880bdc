// The folder of the invoice PDFs of the business year: made below the
// setting's folder, found again ignoring case, and no folder at all (with the
// reason) when it cannot be had.

#include "programs/bhutil46/bhrgpdfablage.h"

#include "platform/ui/interaction.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Each test gets a temporary root whose subfolder inst is the current directory, its own project
// environment, and a scripted UI that records every message box. The tests set exportrgpfad, call
// bhMkDirRgPdfAblage and compare the returned path with one built from root, while texte() tells
// whether a message came up.
class RgPdfAblage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected paths are compared as text, so links in the temporary path must be resolved
        // first, or the same folder could come back under another spelling.
        root = QFileInfo(tmp.path()).canonicalFilePath();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("inst")));
        // The current directory belongs to the whole process; it is kept here so that TearDown can
        // put it back for later tests.
        vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root + QStringLiteral("/inst")));
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("laufwerke"), QString());
        env.set(QStringLiteral("aktujahr"), QDate(2024, 12, 31));
        ui.install();
    }
    void TearDown() override
    {
        // The global pointer must go before env, a member of this fixture, is destroyed.
        setProjektUmgebung(nullptr);
        QDir::setCurrent(vorher);
    }
    QStringList texte() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out << s.box.text;
        return out;
    }

    test::TempDir tmp;
    QString root;
    QString vorher;
    projektumgebung env;
    ui::ScriptedInteraction ui;
};

} // namespace

TEST_F(RgPdfAblage, TheYearFolderIsMadeBelowTheSettingsFolderAndFoundAgain)
{
    struct Fall {
        const char *einstellung; // exportrgpfad, "%" standing for the temporary root
        const char *erwartet;    // below the root
    };
    const Fall faelle[] = {
        {"%\\Rechnungen", "Rechnungen/RG-2024/"},     // missing root and year folder: both made
        {"%/Rechnungen/", "Rechnungen/RG-2024/"},     // the same folder again, now existing
        {"..\\ablage", "ablage/RG-2024/"},           // relative to the installation folder
        {"", "inst/RG-2024/"},                       // empty: the installation folder, never the root
    };
    // The rows share one tree and run in order: the second finds the folder that the first has
    // made.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.einstellung);
        // The first row becomes root\Rechnungen, yet the answer is root/Rechnungen/RG-2024/ with
        // forward slashes and a closing slash. The 2024 comes from aktujahr.
        env.set(QStringLiteral("exportrgpfad"), QString::fromUtf8(f.einstellung).replace(u'%', root));
        const QString ordner = bhMkDirRgPdfAblage();
        EXPECT_EQ(ordner, root + u'/' + QString::fromUtf8(f.erwartet));
        EXPECT_TRUE(QFileInfo(ordner).isDir());
    }
    EXPECT_TRUE(texte().isEmpty()) << texte().join(u'\n').toStdString();
}

TEST_F(RgPdfAblage, AYearFolderWrittenInOtherCaseIsTakenAsItIs)
{
    // The setting says rg and the year folder would be RG-2024, but the answer keeps the spelling
    // on disk for both levels.
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("RG/rg-2024")));
    env.set(QStringLiteral("exportrgpfad"), root + QStringLiteral("/rg"));
    EXPECT_EQ(bhMkDirRgPdfAblage(), root + QStringLiteral("/RG/rg-2024/"));
    // Where the file system tells case apart, this shows that no second year folder was made
    // beside the existing one.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/RG/RG-2024")));
}

TEST_F(RgPdfAblage, WithoutAFolderToFileInTheAnswerIsEmptyAndTheReasonShown)
{
    struct Fall {
        const char *name;
        std::function<void()> einrichten;
        const char *meldung; // the beginning of the message
    };
    const Fall faelle[] = {
        {"no business year", [&] { env.set(QStringLiteral("aktujahr"), QString()); },
         "Der Ordner für die Rechnungs-PDFs kann nicht bestimmt werden"},
        {"an unmapped drive", [&] { env.set(QStringLiteral("exportrgpfad"), QStringLiteral("Q:\\rechnungen")); },
         ""},
        {"a file in the way",
         [&] {
             ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("ablage")));
             // A plain file already bears the year folder's name, so no folder of that name can be
             // made.
             tmp.write(QStringLiteral("ablage/RG-2024"), "keine Mappe");
             env.set(QStringLiteral("exportrgpfad"), root + QStringLiteral("/ablage"));
         },
         "Der Ordner für die Rechnungs-PDFs '"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ui.clear();
        // Each case starts from a working year and path and then spoils one of them. einrichten
        // must therefore run after these resets, or the missing year of the first case would carry
        // over into the next.
        env.set(QStringLiteral("aktujahr"), QDate(2024, 12, 31));
        env.set(QStringLiteral("exportrgpfad"), root + QStringLiteral("/gut"));
        f.einrichten();
        EXPECT_EQ(bhMkDirRgPdfAblage(), QString());
        // Fatal on purpose: at(0) below needs an entry.
        ASSERT_EQ(texte().size(), 1) << texte().join(u'\n').toStdString();
        EXPECT_TRUE(texte().at(0).startsWith(QString::fromUtf8(f.meldung))) << texte().at(0).toStdString();
    }
}
