/*
 * Checks packing, listing, changing and unpacking of zip archives held in a file or in a
 * QByteArray, without a password, with traditional encryption and with AES-256. The round trips
 * write a small tree into a temporary folder, pack it, unpack it elsewhere and compare both as
 * maps from relative path to content. Other archives are built with libzip directly or by zip and
 * 7z, and some are read back by unzip and 7z, so a mistake made alike in writing and reading would
 * still show. The failure tests look at the message and at what is left on disk or in the bytes.
 */
#include "platform/core/clock.h"
#include "platform/office/zip.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <zip.h>

using namespace vz;
using namespace vz::office;

namespace {

// A file that cannot be opened gives the same empty result as an empty file. Where a missing file
// has to be noticed, compare tree() instead, in which it has no key.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Makes the missing folders on the way first. The ASSERT macros leave only this helper: the test
// is marked as failed, but its caller goes on with the next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every file below `folder`, by its "/" separated path below it, with content.
QMap<QString, QByteArray> tree(const QString &folder)
{
    // The map sorts by path, so two trees compare equal in whatever order the iterator finds the
    // files. Empty folders leave no trace here; entries() shows them.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        files.insert(QDir(folder).relativeFilePath(p), readFile(p));
    }
    return files;
}

// Everything below `folder` (files and folders), hidden ones included.
QStringList entries(const QString &folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        all.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, and the tests compare whole lists.
    all.sort();
    return all;
}

// 40 rounds of 256 bytes, 10240 in all. As 7 is odd, i * 7 passes through each of the 256 byte
// values once in a round, and round shifts where it begins: 0, 7, 14 in the first, 1, 8, 15 in the
// second. Zero bytes and line ends are thus among the content.
QByteArray allBytes()
{
    QByteArray b;
    for (int round = 0; round < 40; ++round)
        for (int i = 0; i < 256; ++i)
            b.append(char((i * 7 + round) & 0xFF));
    return b;
}

// The sample files of the round trips: umlauts, binary content, an empty
// file, a sub-folder.
QMap<QString, QByteArray> sampleFiles()
{
    // Serves both as the input and as the expected result. The last content gives its length of 4
    // because a zero byte stands inside it, at which a plain literal would end.
    return {
        {QStringLiteral("Größe Übersicht.txt"), QByteArray("Maße: 3 × 4 m, Straße\r\n")},
        {QStringLiteral("bild.bin"), allBytes()},
        {QStringLiteral("leer.txt"), QByteArray()},
        {QStringLiteral("Unterordner/Bäume.dbf"), QByteArray("\x03\x00\x01\xFF", 4)},
    };
}

void writeTree(const QString &folder, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(folder + QLatin1Char('/') + it.key(), it.value());
}

// An archive built directly with the library, member names stored exactly as
// given: the way a foreign program may have written it.
void rawZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &members)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    // With 0 as its last argument zip_source_buffer does not take over the memory, and libzip
    // reads it only in zip_close. The contents therefore have to live until the end of this
    // function.
    std::vector<QByteArray> keep;
    keep.reserve(size_t(members.size()));
    for (const auto &m : members) {
        keep.push_back(m.second);
        zip_source_t *src = zip_source_buffer(za, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t i = zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << m.first.constData();
        // Stored without compression, the content stands in the file byte for byte. The test of
        // damaged archives relies on this to find the bytes it changes.
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Gives the bytes of the name as they are stored, without any conversion. The name belongs to the
// open archive, so it is copied before zip_discard. An archive that does not open, or an index
// without a member, gives an empty array.
QByteArray rawName(const QString &archive, int index)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    const char *n = zip_get_name(za, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    QByteArray raw = n ? QByteArray(n) : QByteArray();
    zip_discard(za);
    return raw;
}

QStringList memberNames(const ZipArchive &a)
{
    QList<ZipMember> members;
    // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
    // nothing.
    const ZipResult r = a.list(&members);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    QStringList names;
    for (const ZipMember &m : members)
        names.append(m.name);
    return names;
}

bool toolsMissing(const test::ToolRun &run)
{
    return !run.found;
}

// Has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, and that must be
// the test itself. On CI a missing program is a failure, as the check would otherwise drop out
// unnoticed; elsewhere the test is skipped. The loop around it makes the macro one statement that
// ends with a semicolon.
#define SKIP_WITHOUT_TOOL(run, name)                                                                                   \
    do {                                                                                                               \
        if (toolsMissing(run)) {                                                                                       \
            if (test::inCi())                                                                                          \
                FAIL() << name " is not installed";                                                                    \
            GTEST_SKIP() << name " is not installed";                                                                  \
        }                                                                                                              \
    } while (false)

// An empty password stands for no protection.
const ZipProtection kOhne{};
// Both protections use the same password, so a test that runs with each of them differs in the
// method alone.
const ZipProtection kTraditionell{QStringLiteral("K7Q2M9X4B1Z8R5T3W"), ZipEncryption::Traditional};
const ZipProtection kAes{QStringLiteral("K7Q2M9X4B1Z8R5T3W"), ZipEncryption::Aes256};

// Members are named by their path below the packed folder, and sub-folders are packed too. Tests
// that need bare file names start from a plain ZipAddOptions.
ZipAddOptions withFolders(const ZipProtection &p)
{
    ZipAddOptions o;
    o.protection = p;
    o.names = ZipNames::RelativeFolders;
    o.subFolders = true;
    return o;
}

// The list of wanted members stays empty, which means that all of them are unpacked.
ZipExtractOptions reading(const ZipProtection &p)
{
    ZipExtractOptions o;
    o.protection = p;
    return o;
}

} // namespace

// --- round trips --------------------------------------------------------------

TEST(Zip, RoundTripsFilesAndBytesWithAndWithoutPassword)
{
    struct Case {
        const char *label;
        ZipProtection protection;
        bool inMemory;
    };
    // Each kind of protection runs against both kinds of storage, a file and a byte array, with
    // the same checks.
    const Case cases[] = {
        {"ohne Kennwort, Datei", kOhne, false},         {"traditionell, Datei", kTraditionell, false},
        {"AES-256, Datei", kAes, false},                {"ohne Kennwort, Speicher", kOhne, true},
        {"traditionell, Speicher", kTraditionell, true}, {"AES-256, Speicher", kAes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        const QString source = dir.file(QStringLiteral("Quelle mit Blank"));
        writeTree(source, sampleFiles());
        QByteArray bytes;
        // The archive works on bytes through the pointer, so bytes is declared first and outlives
        // it. The checks below read the packed result straight from this variable.
        const ZipArchive archive = c.inMemory ? ZipArchive(&bytes) : ZipArchive(dir.file(QStringLiteral("a.zip")));

        const ZipResult packed = archive.addFiles(source + QStringLiteral("/*.*"), withFolders(c.protection));
        ASSERT_TRUE(packed.ok()) << packed.error.toStdString();
        // Four files; the sub-folder is not counted and, as the list below shows, has no member of
        // its own.
        EXPECT_EQ(packed.count, 4);
        if (c.inMemory) {
            EXPECT_FALSE(bytes.isEmpty());
        }

        QList<ZipMember> members;
        ASSERT_TRUE(archive.list(&members).ok());
        ASSERT_EQ(members.size(), 4);
        for (const ZipMember &m : members)
            EXPECT_EQ(m.encrypted, !c.protection.password.isEmpty()) << m.name.toStdString();

        const QString target = dir.file(QStringLiteral("Ziel"));
        const ZipResult unpacked = archive.extract(target, reading(c.protection));
        ASSERT_TRUE(unpacked.ok()) << unpacked.error.toStdString();
        EXPECT_EQ(unpacked.count, 4);
        EXPECT_EQ(tree(target), sampleFiles());
        EXPECT_EQ(entries(target).filter(QStringLiteral(".vazido")), QStringList()); // no work folder left
    }
}

TEST(Zip, NamesOutsideAsciiAreStoredInUtf8WithUnixAsTheirOrigin)
{
    struct Case {
        QString name;
        QByteArray stored;
        zip_uint8_t origin;
    };
    // An ASCII name is the same in either form and keeps DOS as its origin. The other two hold
    // characters outside ASCII and are stored in UTF-8 with Unix as origin. The euro sign would
    // not have a place in the DOS pages at all.
    const Case cases[] = {
        {QStringLiteral("plan.pdf"), QByteArray("plan.pdf"), ZIP_OPSYS_DOS},
        {QStringLiteral("Größe.txt"), QStringLiteral("Größe.txt").toUtf8(), ZIP_OPSYS_UNIX},
        {QStringLiteral("Preis €.txt"), QStringLiteral("Preis €.txt").toUtf8(), ZIP_OPSYS_UNIX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("n.zip"));
        const ZipArchive archive(path);
        ASSERT_TRUE(archive.addData(c.name, QByteArray("x"), kOhne).ok());
        // replacing keeps the form
        ASSERT_TRUE(archive.addData(c.name, QByteArray("y"), kOhne).ok());
        // Index 0 is the only member: the second addData replaced the first. The stored bytes and
        // the decoded name are checked apart, since a wrong encoding could cancel out on reading.
        EXPECT_EQ(rawName(path, 0), c.stored);
        EXPECT_EQ(memberNames(archive), QStringList{c.name});
        int err = 0;
        zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        ASSERT_NE(za, nullptr);
        // Neither DOS nor Unix, so a call that leaves the variable alone cannot pass.
        zip_uint8_t origin = 0xFF;
        zip_uint32_t attributes = 0;
        EXPECT_EQ(zip_file_get_external_attributes(za, 0, 0, &origin, &attributes), 0);
        zip_discard(za);
        EXPECT_EQ(origin, c.origin);
    }

    // a name that an older installation stored in the DOS code page is read
    // as such, and its member replaced under the new form
    test::TempDir dir;
    const QString old = dir.file(QStringLiteral("alt.zip"));
    // The literal is split because the "e" after \xE1 would be read as one more hex digit. 0x94
    // and 0xE1 are ö and ß in the DOS page.
    rawZip(old, {{QByteArray("Gr\x94\xE1" "e.txt"), "alt"}});
    const ZipArchive archive(old);
    EXPECT_EQ(memberNames(archive), QStringList{QStringLiteral("Größe.txt")});
    // The new name differs from the old one in its bytes, so the member has to be found by its
    // decoded name. A comparison of bytes would leave two members.
    ASSERT_TRUE(archive.addData(QStringLiteral("Größe.txt"), "neu", kOhne).ok());
    EXPECT_EQ(memberNames(archive), QStringList{QStringLiteral("Größe.txt")});
    EXPECT_EQ(rawName(old, 0), QStringLiteral("Größe.txt").toUtf8());
}

TEST(Zip, ArchivesOfDebiansZipAreRead)
{
    test::TempDir dir;
    const QString source = dir.file(QStringLiteral("quelle"));
    writeTree(source, sampleFiles());
    const QString password = QStringLiteral("ALMVW6DBPQSEGI34A");
    struct Case {
        const char *label;
        QStringList extra;
        ZipProtection reader;
    };
    // The password that zip takes with -P gives the traditional encryption, so the reader is set
    // up with that method.
    const Case cases[] = {
        {"ohne Kennwort", {}, kOhne},
        {"zip -P", {QStringLiteral("-P"), password}, {password, ZipEncryption::Traditional}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString archivePath = dir.file(QString::fromLatin1(c.label).remove(QLatin1Char(' ')) + ".zip");
        // zip runs inside source and packs ".", which makes the member names relative. The archive
        // lies outside that folder and cannot get into itself. With -r zip also stores entries for
        // folders; tree() compares files only.
        const test::ToolRun run = test::runTool(
            QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r")} + c.extra
                                       + QStringList{archivePath, QStringLiteral(".")},
            source);
        SKIP_WITHOUT_TOOL(run, "zip");
        ASSERT_EQ(run.exitCode, 0) << run.output.constData();

        const QString target = dir.file(QStringLiteral("ziel-") + QString::fromLatin1(c.label));
        const ZipResult r = ZipArchive(archivePath).extract(target, reading(c.reader));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(tree(target), sampleFiles());
    }
}

TEST(Zip, ArchivesWrittenHereAreReadByDebiansUnzip)
{
    test::TempDir dir;
    // Binary content, an empty file and a long run that compresses well. The names are plain
    // ASCII; umlauts in names have a test of their own.
    const QMap<QString, QByteArray> files{{QStringLiteral("dzpers.dbf"), allBytes()},
                                          {QStringLiteral("leer.txt"), QByteArray()},
                                          {QStringLiteral("text.txt"), QByteArray(5000, 'a')}};
    writeTree(dir.file(QStringLiteral("q")), files);
    const QString archivePath = dir.file(QStringLiteral("STAMM.ZIP"));
    ASSERT_TRUE(ZipArchive(archivePath).addFiles(dir.file(QStringLiteral("q/*.*")), withFolders(kTraditionell)).ok());

    const QString out = dir.file(QStringLiteral("out"));
    QDir().mkpath(out);
    const test::ToolRun right =
        test::runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-P"), kTraditionell.password,
                                                archivePath, QStringLiteral("-d"), out},
                      dir.path());
    SKIP_WITHOUT_TOOL(right, "unzip");
    ASSERT_EQ(right.exitCode, 0) << right.output.constData();
    EXPECT_EQ(tree(out), files);

    const QString out2 = dir.file(QStringLiteral("out2"));
    QDir().mkpath(out2);
    // Without this second run the first would also pass if the password had been ignored on
    // packing, because unzip accepts -P for members that are not encrypted.
    const test::ToolRun wrong = test::runTool(
        QStringLiteral("unzip"),
        {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("FALSCH"), archivePath, QStringLiteral("-d"), out2},
        dir.path());
    EXPECT_NE(wrong.exitCode, 0); // the members really are protected
}

// --- packing variants ---------------------------------------------------------

TEST(Zip, BareNamesOrFoldersAndWhichFilesAPatternTakes)
{
    test::TempDir dir;
    const QString source = dir.file(QStringLiteral("Ordner mit Blank"));
    // One file for each rule: no extension, an extension in capitals, a hidden name, a work folder
    // left over from unpacking, and a real sub-folder.
    writeTree(source, {{QStringLiteral("a.txt"), "a"},
                       {QStringLiteral("LIESMICH"), "l"},
                       {QStringLiteral("B.TXT"), "b"},
                       {QStringLiteral(".versteckt"), "v"},
                       {QStringLiteral(".vazido-entpacken-AbC123/rest.txt"), "r"},
                       {QStringLiteral("sub/c.txt"), "c"}});
    ZipAddOptions bare;
    bare.protection = kTraditionell;
    struct Case {
        const char *argument;
        ZipAddOptions options;
        QStringList members;
    };
    // "*.*" takes LIESMICH too, although it has no dot, and "*.txt" ignores case. A path that ends
    // with "/" counts as the whole folder. The hidden file and the work folder stay out even where
    // sub-folders are packed. The expected order ignores case as well: a.txt, B.TXT, LIESMICH.
    const Case cases[] = {
        {"/*.*", bare, {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("LIESMICH")}},
        {"/*.txt", bare, {QStringLiteral("a.txt"), QStringLiteral("B.TXT")}},
        {"/sub/c.txt", bare, {QStringLiteral("c.txt")}},
        {"/", bare, {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("LIESMICH")}},
        {"/*.*", withFolders(kTraditionell),
         {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("LIESMICH"), QStringLiteral("sub/c.txt")}},
        {"/*.TXT", withFolders(kTraditionell),
         {QStringLiteral("a.txt"), QStringLiteral("B.TXT"), QStringLiteral("sub/c.txt")}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        // A new archive for each case, or members of the case before would show up in the list.
        const ZipArchive archive(dir.file(QStringLiteral("v%1.zip").arg(++n)));
        const ZipResult r = archive.addFiles(source + QString::fromUtf8(c.argument), c.options);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(memberNames(archive), c.members);
    }
}

TEST(Zip, AnArchiveInsideThePackedFolderIsNotPackedIntoItself)
{
    test::TempDir dir;
    writeTree(dir.path(), {{QStringLiteral("a.txt"), "a"}});
    const ZipArchive archive(dir.file(QStringLiteral("sicherung.zip")));
    ASSERT_TRUE(archive.addFiles(dir.path() + QStringLiteral("/*.*"), withFolders(kOhne)).ok());
    // Only this second run meets the archive in the folder, where "*.*" would match it. The first
    // run created it.
    ASSERT_TRUE(archive.addFiles(dir.path() + QStringLiteral("/*.*"), withFolders(kOhne)).ok());
    EXPECT_EQ(memberNames(archive), QStringList{QStringLiteral("a.txt")});
}

TEST(Zip, AddingReplacesMembersDeletingAndNameTest)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("anlagen.zip"));
    const ZipArchive archive(path);
    const QString file = dir.write(QStringLiteral("0_Lageplan.pdf"), "alt");
    ZipAddOptions bare;
    bare.protection = kTraditionell;
    ASSERT_TRUE(archive.addFiles(file, bare).ok()); // creates the archive
    ASSERT_TRUE(archive.addData(QStringLiteral("1_Foto.jpg"), "jpg", kTraditionell).ok());
    dir.write(QStringLiteral("0_Lageplan.pdf"), "neu und länger");
    ASSERT_TRUE(archive.addFiles(file, bare).ok());
    // Two members and not three, and the replaced one has kept its place before the photo.
    EXPECT_EQ(memberNames(archive), (QStringList{QStringLiteral("0_Lageplan.pdf"), QStringLiteral("1_Foto.jpg")}));

    // Case is ignored, but the name has to be complete: the part behind "0_" is not enough. An
    // archive that does not exist simply contains nothing.
    EXPECT_TRUE(archive.contains(QStringLiteral("0_lageplan.PDF")));
    EXPECT_FALSE(archive.contains(QStringLiteral("Lageplan.pdf")));
    EXPECT_FALSE(ZipArchive(dir.file(QStringLiteral("fehlt.zip"))).contains(QStringLiteral("x")));

    const QString target = dir.file(QStringLiteral("ziel"));
    ZipExtractOptions one = reading(kTraditionell);
    // The wanted name is found ignoring case, while the file on disk gets the name stored in the
    // archive.
    one.only = {QStringLiteral("0_LAGEPLAN.pdf")};
    ASSERT_TRUE(archive.extract(target, one).ok());
    EXPECT_EQ(tree(target), (QMap<QString, QByteArray>{{QStringLiteral("0_Lageplan.pdf"), "neu und länger"}}));

    // A pattern without a match is a success with count 0, not an error, so a caller who needs to
    // know has to look at count.
    ZipResult removed = archive.remove(QStringLiteral("*.gif"));
    EXPECT_TRUE(removed.ok());
    EXPECT_EQ(removed.count, 0);
    removed = archive.remove(QStringLiteral("1_foto.JPG"));
    ASSERT_TRUE(removed.ok()) << removed.error.toStdString();
    EXPECT_EQ(removed.count, 1);
    EXPECT_EQ(memberNames(archive), QStringList{QStringLiteral("0_Lageplan.pdf")});
    ASSERT_TRUE(archive.remove(QStringLiteral("*")).ok());
    EXPECT_FALSE(QFileInfo::exists(path)); // no member left, no archive left
}

TEST(Zip, ByteArchivesChangeOnlyOnSuccess)
{
    QByteArray bytes;
    const ZipArchive archive(&bytes, QStringLiteral("anlagen_4711.zip"));
    QList<ZipMember> members;
    ASSERT_TRUE(archive.list(&members).ok()); // empty bytes: an archive without members
    EXPECT_TRUE(members.isEmpty());

    ASSERT_TRUE(archive.addData(QStringLiteral("Übersicht.txt"), "ü", kAes).ok());
    ASSERT_TRUE(archive.addData(QStringLiteral("b.txt"), "b", kAes).ok());
    const QByteArray before = bytes;
    // A name that leads out of the folder is refused on packing already, not only on unpacking.
    const ZipResult refused = archive.addData(QStringLiteral("../b.txt"), "b", kAes);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(bytes, before);

    test::TempDir dir;
    ASSERT_TRUE(archive.extract(dir.path(), reading(kAes)).ok());
    EXPECT_EQ(readFile(dir.file(QStringLiteral("Übersicht.txt"))), QByteArray("ü"));

    // The counterpart of the file that disappears with its last member: an array without members
    // becomes empty again, and empty bytes read as an archive without members.
    ASSERT_TRUE(archive.remove(QStringLiteral("*")).ok());
    EXPECT_TRUE(bytes.isEmpty());

    // Bytes that are no archive differ from empty bytes: they are refused and kept, not
    // overwritten with a new archive.
    QByteArray junk("kein Archiv");
    const ZipResult r = ZipArchive(&junk, QStringLiteral("anlage")).addData(QStringLiteral("a"), "a", kOhne);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(junk, QByteArray("kein Archiv"));
}

// Archives kept in memo fields grow member by member; libzip rewrites the
// buffer each time, so every step must start from bytes the program owns.
TEST(Zip, ByteArchivesGrowMemberByMemberWithLargeContents)
{
    QByteArray bytes;
    const ZipArchive archive(&bytes, QStringLiteral("anlagen_4712.zip"));
    QByteArray noise(300000, 0);
    // A formula in place of random numbers, so that a failure can be repeated with the same bytes.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + i / 13) & 0xFF);
    const QList<QByteArray> contents = {QByteArray(20000, 'x'), noise, QByteArray(40000, 'y'), noise.left(1000)};
    // Six steps over four names: step 4 writes teil0 again and step 5 teil1. Even steps go in
    // without a password and odd ones with AES, so the archive holds both kinds, and a replaced
    // member keeps its kind (4 and 0 are even, 5 and 1 odd).
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(archive.addData(QStringLiteral("teil%1.bin").arg(i % 4), contents[i % 4], i % 2 ? kAes : kOhne).ok())
            << i;

    QList<ZipMember> members;
    ASSERT_TRUE(archive.list(&members).ok());
    EXPECT_EQ(members.size(), 4);
    test::TempDir dir;
    // One call with the password reads both kinds; it does no harm to the members without
    // encryption.
    ASSERT_TRUE(archive.extract(dir.path(), reading(kAes)).ok());
    EXPECT_EQ(readFile(dir.file(QStringLiteral("teil0.bin"))), contents[0]); // replaced by step 4
    EXPECT_EQ(readFile(dir.file(QStringLiteral("teil1.bin"))), contents[1]); // replaced by step 5
    EXPECT_EQ(readFile(dir.file(QStringLiteral("teil3.bin"))), contents[3]);
}

TEST(Zip, FreshenReplacesOnlyNewerFilesOfMembersAlreadyThere)
{
    test::TempDir dir;
    const QDateTime t0(QDate(2026, 1, 5), QTime(10, 0, 0));
    // Sets the time by hand instead of waiting. The steps of an hour used below are far larger
    // than the two seconds in which the DOS time of a zip member counts.
    const auto touch = [&](const QString &name, const QByteArray &content, const QDateTime &when) {
        const QString p = dir.write(name, content);
        QFile f(p);
        // setFileTime needs an open file. The content is already written and closed by then, so no
        // later write moves the time again.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    touch(QStringLiteral("a.txt"), "a0", t0);
    const ZipArchive archive(dir.file(QStringLiteral("f.zip")));
    ZipAddOptions options;
    options.names = ZipNames::RelativeFolders;
    ASSERT_TRUE(archive.addFiles(dir.file(QStringLiteral("a.txt")), options).ok());

    options.freshenOnly = true;
    touch(QStringLiteral("a.txt"), "older", t0.addSecs(-3600));
    touch(QStringLiteral("b.txt"), "b", t0.addSecs(3600));
    // Neither file may go in: a.txt is an hour older than its member, and b.txt is newer but has
    // no member to freshen. The call still succeeds, with count 0.
    ZipResult r = archive.addFiles(dir.file(QStringLiteral("*.txt")), options);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.count, 0);
    touch(QStringLiteral("a.txt"), "newer", t0.addSecs(3600));
    // Now a.txt is an hour newer than its member and is the only file taken; b.txt stays out
    // again.
    r = archive.addFiles(dir.file(QStringLiteral("*.txt")), options);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(memberNames(archive), QStringList{QStringLiteral("a.txt")});
    const QString target = dir.file(QStringLiteral("z"));
    ASSERT_TRUE(archive.extract(target, {}).ok());
    EXPECT_EQ(readFile(target + QStringLiteral("/a.txt")), QByteArray("newer"));
}

TEST(Zip, FailedPackingIsReportedAndChangesNothing)
{
    test::TempDir dir;
    const QString notZip = dir.write(QStringLiteral("keinzip.zip"), "Dies ist kein Archiv");
    dir.write(QStringLiteral("a.txt"), "a");
    ZipAddOptions bare;
    struct Case {
        const char *label;
        QString archive;
        QString argument;
        ZipProtection protection;
        const char *expected;
    };
    // Each expected text is the piece of the message that tells this cause from the others, so a
    // failure for another reason does not pass.
    const Case cases[] = {
        {"Datei fehlt", dir.file(QStringLiteral("neu1.zip")), dir.file(QStringLiteral("fehlt.txt")), kOhne,
         "ist nicht vorhanden"},
        {"Muster ohne Treffer", dir.file(QStringLiteral("neu2.zip")), dir.file(QStringLiteral("*.pdf")), kOhne,
         "gibt es keine Datei"},
        {"Ordner fehlt", dir.file(QStringLiteral("neu3.zip")), dir.file(QStringLiteral("nichts/*.*")), kOhne,
         "Ordner"},
        {"kein Zip-Archiv", notZip, dir.file(QStringLiteral("a.txt")), kOhne, "kein vollständiges Zip-Archiv"},
        {"Kennwort außerhalb der Codepage", dir.file(QStringLiteral("neu4.zip")), dir.file(QStringLiteral("a.txt")),
         {QStringLiteral("Kennwort\u0141"), ZipEncryption::Traditional}, "Archivkennwort"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        bare.protection = c.protection;
        const ZipResult r = ZipArchive(c.archive).addFiles(c.argument, bare);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.expected))) << r.error.toStdString();
        // The message may speak of the password but must not show it.
        EXPECT_FALSE(r.error.contains(QStringLiteral("Kennwort\u0141")));
        // A failed call must not leave a new archive behind. notZip was there before, so its
        // content is compared after the loop instead.
        if (c.archive != notZip) {
            EXPECT_FALSE(QFileInfo::exists(c.archive));
        }
    }
    EXPECT_EQ(readFile(notZip), QByteArray("Dies ist kein Archiv"));
}

// --- the unpacking guard and damaged archives ---------------------------------

TEST(Zip, MemberNames)
{
    struct Case {
        const char *name;
        const char *safe;
        bool unsafe;
    };
    // Both slashes separate and "." parts drop out, so "./" leaves an empty name that is not
    // unsafe. Two dots inside a longer part, as in "..a", are an ordinary name. What counts is
    // whether the path climbs above its start: "sub\..\..\x" goes down one and up two. A drive
    // letter is refused with and without a separator behind it.
    const Case cases[] = {
        {"a.txt", "a.txt", false},         {"sub/x.txt", "sub/x.txt", false}, {"sub\\x.txt", "sub/x.txt", false},
        {"a/./b", "a/b", false},           {"..a/b..", "..a/b..", false},     {"./", "", false},
        {"../x", "", true},                {"a/../../x", "", true},           {"sub\\..\\..\\x", "", true},
        {"/etc/x", "", true},              {"C:\\x", "", true},               {"c:x", "", true},
        {"\\\\server\\share\\x", "", true}, {"..", "", true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected value, so the check holds only if the function
        // sets it.
        bool unsafe = !c.unsafe;
        EXPECT_EQ(zipSafeMemberName(QString::fromLatin1(c.name), &unsafe), QString::fromLatin1(c.safe)) << c.name;
        EXPECT_EQ(unsafe, c.unsafe) << c.name;
    }
}

TEST(Zip, ArchivesLeadingOutOfTheTargetAreRefusedWhole)
{
    test::TempDir outer;
    // Points into a second temporary folder that exists and can be written, so a file unpacked
    // there would succeed and be found by the last check.
    const QByteArray absolute = QFile::encodeName(outer.file(QStringLiteral("draussen.txt")));
    const QByteArray bad[] = {"../x", "a/../../x", absolute, "C:\\x", "c:x", "\\\\server\\share\\x"};
    for (const QByteArray &name : bad) {
        SCOPED_TRACE(name.constData());
        test::TempDir dir;
        const QString archive = dir.file(QStringLiteral("fremd.zip"));
        // The harmless member comes first. Checking names one by one while unpacking would already
        // have written it when the bad one is reached.
        rawZip(archive, {{"gut.txt", "gut"}, {name, "böse"}});
        // Two levels that do not exist yet: "../x" would end up in ziel, still below dir, where
        // the list of entries shows it.
        const QString target = dir.file(QStringLiteral("ziel/innen"));
        const QStringList before = entries(dir.path());

        const ZipResult r = ZipArchive(archive).extract(target, {});
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(name))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("nichts entpackt"))) << r.error.toStdString();
        EXPECT_EQ(entries(dir.path()), before); // not even the good member, not even the target folder
        EXPECT_EQ(entries(outer.path()), QStringList());
    }
}

TEST(Zip, DamagedArchivesAndWrongPasswordsLeaveTheTargetAsItWas)
{
    test::TempDir dir;
    // two members stored as they are, the second one damaged in its data
    const QString damaged = dir.file(QStringLiteral("beschaedigt.zip"));
    // The first member is sound and has the name of a file that lies in each target. If members
    // were put in place one after the other, that file would be replaced before the damage in the
    // second is met.
    rawZip(damaged, {{"a.txt", "neu"}, {"b.txt", QByteArray(200, 'B')}});
    QByteArray bytes = readFile(damaged);
    const qsizetype at = bytes.indexOf(QByteArray(200, 'B'));
    ASSERT_GT(at, 0);
    // One byte in the middle of the data changes. Lengths and directory still fit, so only the
    // checksum can tell.
    bytes[at + 100] = 'X';
    writeFile(damaged, bytes);

    // a whole archive cut in half
    const QString truncated = dir.file(QStringLiteral("abgeschnitten.zip"));
    // A zip file keeps its directory at the end, so the first half has lost it and cannot be
    // opened as an archive.
    writeFile(truncated, readFile(damaged).left(bytes.size() / 2));

    const QString sealed = dir.file(QStringLiteral("geschuetzt.zip"));
    const QString sealedAes = dir.file(QStringLiteral("geschuetzt-aes.zip"));
    for (const auto &[path, protection] : {std::pair{sealed, kTraditionell}, std::pair{sealedAes, kAes}}) {
        ASSERT_TRUE(ZipArchive(path).addData(QStringLiteral("a.txt"), "neu", protection).ok());
        ASSERT_TRUE(ZipArchive(path).addData(QStringLiteral("c.txt"), allBytes(), protection).ok());
    }
    const ZipProtection wrong{QStringLiteral("FALSCHESKENNWORT1"), ZipEncryption::Traditional};

    struct Case {
        const char *label;
        QString archive;
        ZipProtection reader;
        const char *expected;
    };
    const Case cases[] = {
        {"beschädigte Daten", damaged, kOhne, "beschädigt"},
        {"abgeschnitten", truncated, kOhne, "kein vollständiges Zip-Archiv"},
        {"falsches Kennwort", sealed, wrong, "Archivkennwort"},
        {"falsches Kennwort AES", sealedAes, wrong, "Archivkennwort"},
        {"kein Kennwort", sealed, kOhne, "kein Archivkennwort eingestellt"},
        {"fehlt", dir.file(QStringLiteral("fehlt.zip")), kOhne, "nicht vorhanden"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString target = dir.file(QStringLiteral("ziel-") + QString::fromUtf8(c.label));
        // A file with the same name as a member, so the checks after the call can see both a
        // replacement and an addition.
        writeFile(target + QStringLiteral("/a.txt"), "alt");
        const ZipResult r = ZipArchive(c.archive).extract(target, reading(c.reader));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.expected))) << r.error.toStdString();
        // Neither the password that was tried nor the right one may appear in the message.
        EXPECT_FALSE(r.error.contains(wrong.password));
        EXPECT_FALSE(r.error.contains(kTraditionell.password));
        EXPECT_EQ(entries(target), QStringList{QStringLiteral("a.txt")}); // nothing new, no work folder
        EXPECT_EQ(readFile(target + QStringLiteral("/a.txt")), QByteArray("alt"));
    }
}

TEST(Zip, UnpackingReplacesFilesButNotAFolderInTheWay)
{
    test::TempDir dir;
    QByteArray bytes;
    const ZipArchive archive(&bytes);
    ASSERT_TRUE(archive.addData(QStringLiteral("a.txt"), "neu", kOhne).ok());
    ASSERT_TRUE(archive.addData(QStringLiteral("sub/b.txt"), "b", kOhne).ok());

    const QString target = dir.file(QStringLiteral("ziel"));
    writeFile(target + QStringLiteral("/a.txt"), "alt");
    ZipResult r = archive.extract(target, {});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Both members count, the replaced file as well as the one that needed a new folder.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(readFile(target + QStringLiteral("/a.txt")), QByteArray("neu"));

    // Two obstacles at once: a folder where the file a.txt belongs, and a file where the folder
    // sub is needed. Both have to be there unchanged after the refusal.
    const QString blocked = dir.file(QStringLiteral("blockiert"));
    QDir().mkpath(blocked + QStringLiteral("/a.txt"));
    writeFile(blocked + QStringLiteral("/sub"), "eine Datei, kein Ordner");
    r = archive.extract(blocked, {});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("im Weg"))) << r.error.toStdString();
    EXPECT_EQ(entries(blocked), (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub")}));

    // A wanted name that the archive does not hold is an error that names it, unlike remove(),
    // where no match counts as success.
    ZipExtractOptions missing;
    missing.only = {QStringLiteral("c.txt")};
    r = archive.extract(dir.file(QStringLiteral("leer")), missing);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("c.txt"))) << r.error.toStdString();
}

// --- what other programs write and read ------------------------------------------

// 7-Zip writes its AES members as AE-2: the CRC field is 0 and the HMAC of
// the encrypted data stands for it.
TEST(Zip, AesArchivesOf7ZipAreRead)
{
    test::TempDir dir;
    const QString source = dir.file(QStringLiteral("quelle"));
    const QMap<QString, QByteArray> files{{QStringLiteral("klein.txt"), QByteArray("klein")},
                                          {QStringLiteral("text.txt"), QByteArray(20000, 'z')},
                                          {QStringLiteral("daten.bin"), allBytes()},
                                          {QStringLiteral("leer.txt"), QByteArray()}};
    writeTree(source, files);
    const QString archivePath = dir.file(QStringLiteral("7zip.zip"));
    // 7z runs inside source and packs ".", so the member names are relative and can be compared
    // with files directly.
    const test::ToolRun run = test::runTool(QStringLiteral("7z"),
                                            {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                             QStringLiteral("-p") + kAes.password, archivePath, QStringLiteral(".")},
                                            source);
    SKIP_WITHOUT_TOOL(run, "7z");
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();

    const QString target = dir.file(QStringLiteral("ziel"));
    const ZipResult r = ZipArchive(archivePath).extract(target, reading(kAes));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(tree(target), files);

    // the HMAC still guards the data: a changed byte of a member is refused
    // (a stored member, so that only the HMAC can tell)
    QByteArray bytes = readFile(archivePath);
    // A local header has 30 fixed bytes and then the name, so it begins 30 bytes before the first
    // place the name is found. The signature check below confirms that.
    const qsizetype header = bytes.indexOf("klein.txt") - 30; // the member's local header comes first
    ASSERT_GE(header, 0);
    ASSERT_EQ(bytes.mid(header, 4), QByteArray("PK\x03\x04"));
    // Zip numbers have their low byte first: 09 00 is 9. quint8 keeps bytes from 0x80 on from
    // turning negative. The local header holds the length of the name at offset 26 and that of the
    // extra fields at 28.
    const auto le16 = [&](qsizetype at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
    // behind the header, the name and the extra fields: salt (16), verifier (2), then the encrypted data
    const qsizetype data = header + 30 + le16(header + 26) + le16(header + 28) + 16 + 2;
    // Flips one bit in the third encrypted byte, which lies inside the five bytes of "klein". Salt
    // and verifier stay as they are, so the password is still accepted and the refusal has to come
    // from the HMAC.
    bytes[data + 2] = char(bytes[data + 2] ^ 0x01);
    const QString damaged = dir.file(QStringLiteral("beschaedigt.zip"));
    writeFile(damaged, bytes);
    const QString target2 = dir.file(QStringLiteral("ziel2"));
    const ZipResult bad = ZipArchive(damaged).extract(target2, reading(kAes));
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error.contains(QStringLiteral("klein.txt"))) << bad.error.toStdString();
    EXPECT_TRUE(entries(target2).isEmpty());

    // The method is the right one here, so the password alone is to blame, and the message has to
    // say so instead of reporting damage.
    const ZipProtection wrong{QStringLiteral("FALSCHESKENNWORT1"), ZipEncryption::Aes256};
    const ZipResult refused = ZipArchive(archivePath).extract(dir.file(QStringLiteral("ziel3")), reading(wrong));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.contains(QStringLiteral("Archivkennwort"))) << refused.error.toStdString();
}

// A member added from bytes with a password, under the tests' fixed clock
// (which differs from the machine's): this system and Debian's unzip open it.
TEST(Zip, MembersAddedFromBytesWithAPasswordOpen)
{
    // In traditional encryption the byte that checks the password may be taken from the time of
    // the member. If encryption and header used different clocks, the right password would be
    // refused, and the fixed clock of the tests would bring that out.
    for (const ZipProtection &p : {kTraditionell, kAes}) {
        for (const bool inMemory : {true, false}) {
            SCOPED_TRACE(testing::Message() << (p.method == ZipEncryption::Aes256 ? "AES" : "traditionell")
                                            << (inMemory ? ", Speicher" : ", Datei"));
            test::TempDir dir;
            QByteArray bytes;
            const QString path = dir.file(QStringLiteral("anlagen.zip"));
            const ZipArchive archive = inMemory ? ZipArchive(&bytes) : ZipArchive(path);
            ASSERT_TRUE(archive.addData(QStringLiteral("Notiz.txt"), "Inhalt der Notiz", p).ok());
            ASSERT_TRUE(archive.addData(QStringLiteral("b.bin"), allBytes(), p).ok());
            QList<ZipMember> members;
            ASSERT_TRUE(archive.list(&members).ok());
            ASSERT_EQ(members.size(), 2);
            // The milliseconds are taken off the expected moment because the time of a zip member
            // does not carry them.
            EXPECT_EQ(members.at(0).modified, Clock::now().addMSecs(-Clock::now().time().msec()));

            const QString target = dir.file(QStringLiteral("ziel"));
            const ZipResult r = archive.extract(target, reading(p));
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(tree(target), (QMap<QString, QByteArray>{{QStringLiteral("Notiz.txt"), "Inhalt der Notiz"},
                                                               {QStringLiteral("b.bin"), allBytes()}}));

            // Debian's unzip reads the traditional encryption but not AES, so the AES rounds end
            // with the check above.
            if (p.method != ZipEncryption::Traditional)
                continue;
            // unzip needs a file. An archive kept in memory is written to the path that the other
            // round has used from the start.
            if (inMemory)
                writeFile(path, bytes);
            const QString out = dir.file(QStringLiteral("unzip"));
            QDir().mkpath(out);
            const test::ToolRun unzip = test::runTool(
                QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-P"), p.password, path, QStringLiteral("-d"), out},
                dir.path());
            SKIP_WITHOUT_TOOL(unzip, "unzip");
            EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
            EXPECT_EQ(tree(out), tree(target));
        }
    }
}

// Names outside ASCII reach Debian's unzip and 7-Zip as the same names.
TEST(Zip, UmlautNamesAreUnpackedByUnzipAnd7ZipUnderTheirNames)
{
    test::TempDir dir;
    // The names grow harder: umlauts in a file name, umlauts in a folder as well, a euro sign that
    // the DOS pages lack, and plain ASCII for comparison.
    const QMap<QString, QByteArray> files{{QStringLiteral("Größe Übersicht.txt"), QByteArray("Maße")},
                                          {QStringLiteral("Straßen/Bäume ÄÖÜ.dbf"), QByteArray("b")},
                                          {QStringLiteral("Preis €.txt"), QByteArray("e")},
                                          {QStringLiteral("plan.pdf"), QByteArray("p")}};
    writeTree(dir.file(QStringLiteral("q")), files);
    for (const ZipProtection &p : {kOhne, kTraditionell}) {
        SCOPED_TRACE(p.password.isEmpty() ? "ohne Kennwort" : "traditionell");
        // The different base names a and b also keep the output folders of the two rounds apart,
        // so files of the first cannot stand in for missing ones of the second.
        const QString archivePath = dir.file(p.password.isEmpty() ? QStringLiteral("a.zip") : QStringLiteral("b.zip"));
        ASSERT_TRUE(ZipArchive(archivePath).addFiles(dir.file(QStringLiteral("q/*.*")), withFolders(p)).ok());
        // The second archive is built in memory by addData, so names are checked on both ways into
        // an archive. It goes to disk only for the programs to open it.
        QByteArray memo;
        ASSERT_TRUE(ZipArchive(&memo).addData(QStringLiteral("Lageplan Gärten.pdf"), "g", p).ok());
        const QString memoPath = archivePath + QStringLiteral(".memo.zip");
        writeFile(memoPath, memo);

        const QStringList password = p.password.isEmpty() ? QStringList() : QStringList{QStringLiteral("-P"), p.password};
        const QString viaUnzip = dir.file(QStringLiteral("unzip-") + QFileInfo(archivePath).baseName());
        for (const QString &a : {archivePath, memoPath}) {
            // Both archives are unpacked into the same folder, which is why the expected tree is
            // files plus the one member of the memo. -o keeps unzip from stopping to ask before it
            // overwrites.
            const test::ToolRun unzip = test::runTool(
                QStringLiteral("unzip"), QStringList{QStringLiteral("-q"), QStringLiteral("-o")} + password
                                             + QStringList{a, QStringLiteral("-d"), viaUnzip},
                dir.path());
            SKIP_WITHOUT_TOOL(unzip, "unzip");
            ASSERT_EQ(unzip.exitCode, 0) << unzip.output.constData();
        }
        QMap<QString, QByteArray> expected = files;
        expected.insert(QStringLiteral("Lageplan Gärten.pdf"), "g");
        EXPECT_EQ(tree(viaUnzip), expected);

        const QString via7z = dir.file(QStringLiteral("7z-") + QFileInfo(archivePath).baseName());
        for (const QString &a : {archivePath, memoPath}) {
            // In the round without a password -p stands alone; as nothing is encrypted there, it
            // is not used. -y answers questions, so the run cannot wait for input.
            const test::ToolRun sevenZip = test::runTool(
                QStringLiteral("7z"),
                {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-p") + p.password, QStringLiteral("-o") + via7z, a},
                dir.path());
            SKIP_WITHOUT_TOOL(sevenZip, "7z");
            ASSERT_EQ(sevenZip.exitCode, 0) << sevenZip.output.constData();
        }
        EXPECT_EQ(tree(via7z), expected);
    }
}
