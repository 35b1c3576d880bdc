/*
 * Checks how path texts in Windows style become paths of the local machine. A DriveMap is parsed
 * from "prefix=folder" entries; toLocalPath takes the entry with the longest fitting prefix, or
 * the base folder for a relative text, and looks up the rest on disk ignoring case. A drive or
 * share without an entry gives an empty path and the name of what is missing. The fixture builds
 * its tree anew for each test, and the lookup test needs a file system that tells upper from lower
 * case.
 */
#include "platform/core/localpath.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vz;

namespace {

// A small tree: the installation folder inst, a data folder "dat" in lower
// case beside it, and the folders that drive letters and shares map to.
class LocalPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The results are compared as text, so links in the path of the temporary folder are
        // resolved beforehand.
        root = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char *d : {"inst", "dat", "Listen", "änderungen", "srv/vazido/dat", "mnt/share", "nas/home"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromUtf8(d)));
        tmp.write(QStringLiteral("dat/vazido.db"), "x");
    }

    // An empty rel gives the root itself, without a slash at its end.
    QString p(const char *rel) const { return rel[0] ? root + u'/' + QString::fromUtf8(rel) : root; }
    QString base() const { return p("inst"); }

    test::TempDir tmp;
    QString root;
};

} // namespace

TEST_F(LocalPathTest, WindowsAndSlashStyleTextsBecomePathsOfThisMachine)
{
    // One entry of each kind: a drive, a single share, a whole server and a drive on a relative
    // folder.
    const DriveMap drives(QStringLiteral("X:=") + p("srv/vazido") + QStringLiteral(";\\\\server\\share=")
                          + p("mnt/share") + QStringLiteral(";\\\\NAS=") + p("nas") + QStringLiteral(";R:=..\\dat"));
    ASSERT_TRUE(drives.faultyEntries().isEmpty());
    struct Case {
        const char *text;
        const char *expected; // relative to the tree
    };
    // The texts are trimmed and taken from inst unless they name a drive or share: "..\DAT\" goes
    // up to the root, finds dat and loses its last separator. "X:dat" counts from the root of the
    // drive, as "X:\dat" does.
    const Case cases[] = {
        {"", "inst"},
        {".\\", "inst"},
        {"  ..\\dat  ", "dat"},
        {"..\\DAT\\", "dat"}, // found ignoring case
        {"../Dat/VAZIDO.DB", "dat/vazido.db"},
        {"..\\dat\\neu\\Datei.TXT", "dat/neu/Datei.TXT"}, // what does not exist keeps its case
        {"..\\LISTEN\\Neu.frx", "Listen/Neu.frx"},
        {"..\\ÄNDERUNGEN", "änderungen"},
        {"X:\\dat", "srv/vazido/dat"},
        {"x:/DAT/", "srv/vazido/dat"},
        {"X:", "srv/vazido"},
        {"X:dat", "srv/vazido/dat"},
        {"X:\\..\\..\\dat", "srv/vazido/dat"}, // never above the root of the drive
        {"\\\\server\\share\\dat", "mnt/share/dat"},
        {"\\\\SERVER\\Share", "mnt/share"},
        {"//server/share/x/../y", "mnt/share/y"},
        {"\\\\nas\\HOME\\a", "nas/home/a"}, // a server mapped as a whole
        {"R:\\vazido.db", "dat/vazido.db"}, // a relative folder in the map resolves against the base
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const LocalPath r = toLocalPath(QString::fromUtf8(c.text), drives, base());
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.path, p(c.expected));
    }
    // an absolute path of this machine stays as it is, "\" separating too
    QString native = p("dat");
    // The backslashes are turned back into slashes, and no entry of the map is needed.
    EXPECT_EQ(toLocalPath(native.replace(u'/', u'\\'), drives, base()).path, p("dat"));
}

TEST_F(LocalPathTest, DrivesAndSharesWithoutEntryAreRefusedNotGuessed)
{
    const DriveMap drives(QStringLiteral("X:=") + p("srv/vazido") + QStringLiteral(";\\\\server\\share=") + p("mnt"));
    struct Case {
        const char *text;
        const char *unmapped;
    };
    // Only \\server\share has an entry, so neither another share of that server nor a share of
    // that name elsewhere may use it. What is reported is the drive in upper case, or server and
    // share without the folders behind them.
    const Case cases[] = {
        {"Z:\\vazido\\dat", "Z:"},
        {"z:", "Z:"},
        {"\\\\server\\andere\\dat", "\\\\server\\andere"},
        {"\\\\anderer\\share", "\\\\anderer\\share"},
        {"\\\\", "\\\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const LocalPath r = toLocalPath(QString::fromUtf8(c.text), drives, base());
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.path.isEmpty());
        EXPECT_EQ(r.unmapped, QString::fromUtf8(c.unmapped));
    }
    EXPECT_EQ(toLocalPath(QStringLiteral("X:\\dat"), DriveMap(), base()).unmapped, QStringLiteral("X:"));
}

TEST_F(LocalPathTest, LongestPrefixWinsAtFolderBoundaries)
{
    const DriveMap drives(QStringLiteral("X:=/a;X:\\vazido\\dat=/b;x:=/c"));
    ASSERT_EQ(drives.entries().size(), 2); // the later "x:" replaced the earlier "X:"
    struct Case {
        const char *text;
        const char *expected;
    };
    // Both prefixes fit the first two texts, and the longer one wins. "datei" merely begins with
    // "dat", so it falls back to x: and lands under /c.
    const Case cases[] = {
        {"X:\\vazido\\dat\\f.txt", "/b/f.txt"},
        {"X:\\VAZIDO\\DAT", "/b"},
        {"X:\\vazido\\datei", "/c/vazido/datei"},
        {"X:\\vazido", "/c/vazido"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toLocalPath(QString::fromUtf8(c.text), drives, base()).path, QString::fromUtf8(c.expected)) << c.text;
}

TEST(DriveMap, FaultyEntriesAreNamedAndLeftOut)
{
    const DriveMap drives(QStringLiteral(" X=/srv ; ;Y:= ;kein Gleichheitszeichen;W:=V:\\a;/srv=/x;\\\\=/y;U:=/ok;"));
    // The faults in turn: a drive without colon, no folder, no equals sign, a target that is
    // itself a drive path, a prefix that is neither drive nor share, and a share without a server.
    // The blank entry between two semicolons is passed over without being named.
    EXPECT_EQ(drives.faultyEntries(),
              QStringList({QStringLiteral("X=/srv"), QStringLiteral("Y:="), QStringLiteral("kein Gleichheitszeichen"),
                           QStringLiteral("W:=V:\\a"), QStringLiteral("/srv=/x"), QStringLiteral("\\\\=/y")}));
    ASSERT_EQ(drives.entries().size(), 1);
    // Prefixes are kept in lower case, which lets "X:" and "x:" meet as one entry.
    EXPECT_EQ(drives.entries().first().prefix, QStringList{QStringLiteral("u:")});
    EXPECT_TRUE(DriveMap(QString()).isEmpty());
    EXPECT_TRUE(DriveMap(QString()).faultyEntries().isEmpty());
}

TEST_F(LocalPathTest, LookupPrefersTheExactNameThenTheFirstInNameOrder)
{
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("fall/Dat")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("fall/dat")));
    tmp.write(QStringLiteral("fall/dat/Info.TXT"), "x");
    struct Case {
        const char *path;
        const char *expected;
    };
    // "DAT" fits neither folder exactly; "Dat" comes before "dat" because capitals sort first. An
    // exact name is taken even where another spelling sorts before it.
    const Case cases[] = {
        {"fall/dat", "fall/dat"},
        {"fall/Dat", "fall/Dat"},
        {"fall/DAT", "fall/Dat"},
        {"FALL/dat/info.txt", "fall/dat/Info.TXT"},
        {"fall/DAT/info.txt", "fall/Dat/info.txt"}, // the folder decides first; the file is then new there
        {"fall/neu/Unter/DATEI", "fall/neu/Unter/DATEI"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findExisting(p(c.path)), p(c.expected)) << c.path;
    // The root has no name to look up, and a relative path comes back unchanged.
    EXPECT_EQ(findExisting(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(findExisting(QStringLiteral("relativ/Pfad")), QStringLiteral("relativ/Pfad"));
}
