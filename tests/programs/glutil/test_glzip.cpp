/*
 * Checks the functions that pack, unpack, list and delete in zip archives, working on real files
 * in a temporary folder. Each test writes its sources, calls a function and looks at the archive
 * through ZipArchive or at the unpacked files, so packing is not judged by unpacking alone. The
 * password, the base folder and the message setting come from the environment object that SetUp()
 * registers, and a failure is expected as false or nullopt plus exactly one error box.
 * expectError() consumes that box, so a test can check several failures in a row.
 */
#include "platform/office/zip.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glzip.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

using namespace vz;
using namespace vz::ui;
using vz::office::ZipArchive;
using vz::office::ZipMember;

namespace {

// Kept in one place because it is used three ways: as the setting, as the password given to the
// external zip program, and as the text searched for in each box shown.
const QString kKennwort = QStringLiteral("Q4ZR7T2M8K1W5X9B3");

// Returns an empty array when the file cannot be opened. A missing file thus looks like an empty
// one, so the tests compare with contents that are not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Paths relative to the folder, with hidden files and the subfolders themselves, so an unexpected
// entry of any kind is noticed. They are sorted because the iterator promises no order. A folder
// that does not exist gives an empty list.
QStringList entries(const QString &folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all.append(QDir(folder).relativeFilePath(it.next()));
    all.sort();
    return all;
}

// The entries in archive order. A failed listing marks the test as failed but does not stop it, so
// callers that use an index check the size first.
QList<ZipMember> members(const QString &archive)
{
    QList<ZipMember> list;
    const auto r = ZipArchive(archive).list(&list);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return list;
}

QStringList names(const QString &archive)
{
    QStringList out;
    for (const ZipMember &m : members(archive))
        out.append(m.name);
    return out;
}

// Takes the path by value and changes the copy; gives the backslash form to show that the
// functions accept it.
QString windows(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class GlZip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the address is handed over, and env belongs to the fixture. TearDown() therefore
        // has to take it back before the object is destroyed, or the global pointer would outlive
        // it.
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path());
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("zip_passwort"), kKennwort);
        ui.install();
    }
    void TearDown() override
    {
        // the archive password is never shown
        for (const auto &s : ui.shown())
            EXPECT_FALSE(s.box.text.contains(kKennwort)) << s.box.text.toStdString();
        setProjektUmgebung(nullptr);
    }

    QString file(const QString &name, const QByteArray &content)
    {
        // The folders of the name are created first, so a test can write tmp/x.pdf without any
        // preparation. The full path is returned.
        QDir().mkpath(QFileInfo(dir.file(name)).path());
        return dir.write(name, content);
    }

    // Exactly one error box was shown since the last call, holding `part`.
    void expectError(const QString &part)
    {
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().box.icon, Icon::Error);
        EXPECT_TRUE(ui.shown().first().box.text.contains(part)) << ui.shown().first().box.text.toStdString();
        // Checked here as well as in TearDown(), because clear() removes these boxes before
        // TearDown() could see them.
        for (const auto &s : ui.shown())
            EXPECT_FALSE(s.box.text.contains(kKennwort));
        ui.clear();
    }

    test::TempDir dir;
    projektumgebung env;
    ScriptedInteraction ui;
};

} // namespace

TEST_F(GlZip, AttachmentArchiveHoldsBareNamesAndUnpacksDirectlyIntoTheFolder)
{
    const QString a = file(QStringLiteral("tmp/0_Lageplan.pdf"), "%PDF");
    const QString b = file(QStringLiteral("tmp/1_Größe Garten.jpg"), QByteArray("\xFF\xD8\xFF", 3));
    // The sources lie in tmp, yet the members must carry no folder in their names. The umlauts and
    // the blank in the second name have to survive both directions.
    const QString archive = dir.file(QStringLiteral("tmp/anlagen_4711_20260316_09_05_00.zip"));
    EXPECT_TRUE(glZipNurDateien(a, archive)); // creates the archive
    EXPECT_TRUE(glZipNurDateien(b, archive));
    const QList<ZipMember> list = members(archive);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).name, QStringLiteral("0_Lageplan.pdf"));
    EXPECT_EQ(list.at(1).name, QStringLiteral("1_Größe Garten.jpg"));
    EXPECT_TRUE(list.at(0).encrypted && list.at(1).encrypted);

    // This folder does not exist yet; unpacking has to create it.
    const QString target = dir.file(QStringLiteral("tmp/VRAU-4711-A1B2C3D4"));
    EXPECT_TRUE(glUnZip(archive, target));
    EXPECT_EQ(entries(target), (QStringList{QStringLiteral("0_Lageplan.pdf"), QStringLiteral("1_Größe Garten.jpg")}));
    EXPECT_EQ(readFile(target + QStringLiteral("/1_Größe Garten.jpg")), QByteArray("\xFF\xD8\xFF", 3));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlZip, DataFolderWithBlanksIsPackedWithItsSubFoldersAndRestoredOverExistingFiles)
{
    // The blank in the folder name and the file without an extension are the two special cases:
    // *.* has to match LIESMICH too, although it has no dot.
    file(QStringLiteral("Mandant A/dat/vazido.db"), "db");
    file(QStringLiteral("Mandant A/dat/LIESMICH"), "ohne Endung");
    file(QStringLiteral("Mandant A/dat/anlagen/plan.pdf"), "pdf");
    const QStringList expected{QStringLiteral("LIESMICH"), QStringLiteral("anlagen/plan.pdf"),
                               QStringLiteral("vazido.db")};
    const QString source = windows(dir.file(QStringLiteral("Mandant A/dat/*.*")));
    using Packer = bool (*)(const QString &, const QString &);
    // The four functions differ in their parameters, so each is wrapped in a lambda without
    // captures, which converts to one common pointer type. All of them should pack the same three
    // members, subfolder included.
    const std::pair<const char *, Packer> packers[] = {
        {"glZip", [](const QString &d, const QString &a) { return glZip(d, a); }},
        {"glZip 1", [](const QString &d, const QString &a) { return glZip(d, a, 1); }},
        {"glZipExt", [](const QString &d, const QString &a) { return glZipExt(d, a); }},
        {"glZipMulti", [](const QString &d, const QString &a) { return glZipMulti(d, a, true); }},
    };
    for (const auto &[label, pack] : packers) {
        SCOPED_TRACE(label);
        const QString archive = dir.file(QStringLiteral("export/MANDANT20260316-%1.zip").arg(QString::fromLatin1(label)));
        QDir().mkpath(dir.file(QStringLiteral("export")));
        EXPECT_TRUE(pack(source, windows(archive)));
        QStringList got = names(archive);
        // The packing order is not part of the rule here, so it is sorted away; capitals sort
        // before small letters, which puts LIESMICH first in the expected list.
        got.sort();
        EXPECT_EQ(got, expected);
    }

    const QString db = dir.file(QStringLiteral("db"));
    // An older vazido.db is overwritten, while a file that is not in the archive stays.
    file(QStringLiteral("db/vazido.db"), "alter Stand");
    file(QStringLiteral("db/eigene.txt"), "bleibt");
    EXPECT_TRUE(glUnZipExt(dir.file(QStringLiteral("export/MANDANT20260316-glZip.zip")), db));
    EXPECT_EQ(readFile(db + QStringLiteral("/vazido.db")), QByteArray("db"));
    EXPECT_EQ(readFile(db + QStringLiteral("/anlagen/plan.pdf")), QByteArray("pdf"));
    EXPECT_EQ(readFile(db + QStringLiteral("/eigene.txt")), QByteArray("bleibt"));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GlZip, AnOlderInstallationsArchiveOpensOnlyWithItsPassword)
{
    const QString source = dir.file(QStringLiteral("mobil"));
    file(QStringLiteral("mobil/stapko.dbf"), "kopf");
    file(QStringLiteral("mobil/stappo.dbf"), "positionen");
    const QString archive = dir.file(QStringLiteral("MOBIL.ZIP"));
    // The archive is made by the external program, so reading it does not depend on the packing
    // code under test. Running it inside the source folder gives bare member names.
    const test::ToolRun run = test::runTool(
        QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-P"), kKennwort, archive, QStringLiteral("stapko.dbf"),
                                QStringLiteral("stappo.dbf")},
        source);
    // On the build server a missing tool counts as a failure, so the test cannot drop out
    // unnoticed; elsewhere it is skipped.
    if (!run.found) {
        if (test::inCi())
            FAIL() << "zip is not installed";
        GTEST_SKIP() << "zip is not installed";
    }
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();

    const QString target = dir.file(QStringLiteral("temp"));
    EXPECT_TRUE(glUnZipExt(archive, target));
    EXPECT_EQ(readFile(target + QStringLiteral("/stappo.dbf")), QByteArray("positionen"));

    struct Case {
        const char *label;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {"anderes Kennwort", QStringLiteral("ANDERES8KENNWORT1"), QStringLiteral("Archivkennwort")},
        {"kein Kennwort", QString(), QStringLiteral("kein Archivkennwort eingestellt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        env.set(QStringLiteral("zip_passwort"), c.password);
        // A folder of its own for each case: an empty listing then proves that this call wrote
        // nothing, not even files of length zero.
        const QString other = dir.file(QStringLiteral("temp-") + QString::fromLatin1(c.label));
        EXPECT_FALSE(glUnZip(archive, other));
        expectError(c.message);
        EXPECT_EQ(entries(other), QStringList());
    }
}

TEST_F(GlZip, WithoutArchivePasswordArchivesAreUnprotected)
{
    // An empty setting means packing without encryption. Unpacking then works with the same empty
    // setting and shows no box.
    env.set(QStringLiteral("zip_passwort"), QString());
    const QString archive = dir.file(QStringLiteral("offen.zip"));
    EXPECT_TRUE(glZipNurDateien(file(QStringLiteral("q/a.txt"), "a"), archive));
    ASSERT_EQ(members(archive).size(), 1);
    EXPECT_FALSE(members(archive).first().encrypted);
    EXPECT_TRUE(glUnZip(archive, dir.file(QStringLiteral("z"))));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("z/a.txt"))), QByteArray("a"));
}

TEST_F(GlZip, DeletingFunctionsAndTheFirstName)
{
    const QString archive = dir.file(QStringLiteral("a.zip"));
    file(QStringLiteral("q/0_a.txt"), "a");
    file(QStringLiteral("q/1_b.pdf"), "b");
    file(QStringLiteral("q/2_c.pdf"), "c");
    EXPECT_TRUE(glZipNurDateien(dir.file(QStringLiteral("q/*.*")), archive));
    EXPECT_EQ(glUnZipName(archive), std::optional<QString>(QStringLiteral("0_a.txt")));

    // Written in capitals although the member is 1_b.pdf: names are matched without regard to
    // case.
    EXPECT_TRUE(glZipDateienLoeschen(QStringLiteral("1_B.PDF"), archive));
    EXPECT_EQ(names(archive), (QStringList{QStringLiteral("0_a.txt"), QStringLiteral("2_c.pdf")}));
    EXPECT_TRUE(glZipDateienLoeschen(QStringLiteral("*.gif"), archive)); // nothing to delete is no failure
    // With function 2 the first argument is a pattern for names inside the archive, not for files
    // on the disk. 0_* removes 0_a.txt and leaves 2_c.pdf.
    EXPECT_TRUE(glZip(QStringLiteral("0_*"), archive, 2));
    EXPECT_EQ(names(archive), QStringList{QStringLiteral("2_c.pdf")});

    // function 1 of glZipExt only freshens: a file without member is not added
    EXPECT_TRUE(glZipExt(dir.file(QStringLiteral("q/0_a.txt")), archive, 1));
    EXPECT_EQ(names(archive), QStringList{QStringLiteral("2_c.pdf")});
    EXPECT_TRUE(ui.shown().isEmpty());

    // An unknown function number is refused with a message, and the archive keeps its contents.
    EXPECT_FALSE(glZip(dir.file(QStringLiteral("q/0_a.txt")), archive, 7));
    expectError(QStringLiteral("Zip-Funktion 7"));
    EXPECT_EQ(names(archive), QStringList{QStringLiteral("2_c.pdf")});

    // No value is returned for a missing archive, which a caller can tell apart from a name.
    EXPECT_EQ(glUnZipName(dir.file(QStringLiteral("fehlt.zip"))), std::nullopt);
    expectError(QStringLiteral("fehlt.zip"));
}

TEST_F(GlZip, FailuresAreReportedAndNothingIsWrittenElsewhere)
{
    // an archive from outside with a member that leads out of the target folder
    const QString foreign = dir.file(QStringLiteral("fremd.zip"));
    {
        // Built with libzip directly, because the test needs full control over the member names.
        int err = 0;
        zip_t *za = zip_open(QFile::encodeName(foreign).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        // libzip does not copy this buffer and reads it only in zip_close(), so the data has to
        // live until then. The 0 in the calls below says that libzip must not free it.
        static const char data[] = "x";
        zip_file_add(za, "ok.txt", zip_source_buffer(za, data, 1, 0), ZIP_FL_ENC_RAW);
        zip_file_add(za, "../draussen.txt", zip_source_buffer(za, data, 1, 0), ZIP_FL_ENC_RAW);
        ASSERT_EQ(zip_close(za), 0);
    }
    const QString target = dir.file(QStringLiteral("ziel"));
    EXPECT_FALSE(glUnZip(foreign, target));
    expectError(QStringLiteral("../draussen.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("draussen.txt"))));
    // ok.txt comes first in the archive and is still not there: one bad name stops the whole
    // archive before the first file is written.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/ok.txt")));

    const QString archive = dir.file(QStringLiteral("neu.zip"));
    EXPECT_FALSE(glZipNurDateien(dir.file(QStringLiteral("fehlt.pdf")), archive));
    expectError(QStringLiteral("fehlt.pdf"));
    // A source that does not exist must not leave an empty archive behind.
    EXPECT_FALSE(QFileInfo::exists(archive));

    // an empty text never stands for the installation folder
    EXPECT_FALSE(glUnZip(foreign, QString()));
    expectError(QStringLiteral("kein Zielordner"));
    // Blanks count as an empty text; no archive is created for them either.
    EXPECT_FALSE(glZip(QStringLiteral("  "), archive));
    expectError(QStringLiteral("keine Datei"));
    EXPECT_FALSE(QFileInfo::exists(archive));
}
