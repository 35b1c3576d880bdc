#include "platform/core/clock.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// An installation folder "inst" (the working folder during the test) with
// folders beside it: the data folder "dat" (lower case on disk), the
// attachment folder "AU00", a base folder "basis" with "Kunden" in it.
class Pfad : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char *d : {"inst", "dat", "AU00", "basis/Kunden", "srv/vazido/dat", "mnt/share/anlagen"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(d)));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(p("inst")));
        setProjektUmgebung(&env);
        set("ohnemeldungen", "0");
        set("laufwerke", "");
        ui.install();
    }
    void TearDown() override
    {
        glSetAktuelleDatenbankPfad({});
        setProjektUmgebung(nullptr);
        QDir::setCurrent(previous);
    }

    void set(const char *name, const QString &value) { env.set(QLatin1String(name), value); }
    void set(const char *name, const char *value) { set(name, QString::fromUtf8(value)); }
    QString p(const QString &rel) const { return rel.isEmpty() ? root : root + u'/' + rel; }
    QString p(const char *rel) const { return p(QString::fromUtf8(rel)); }
    // A folder of the tree as the procedures answer it: with a trailing "/".
    QString f(const char *rel) const { return p(rel) + u'/'; }
    void touch(const char *rel) const { tmp.write(QString::fromUtf8(rel), "x"); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out << s.box.text;
        return out;
    }

    test::TempDir tmp;
    QString root;
    QString previous;
    projektumgebung env;
    ScriptedInteraction ui;
};

} // namespace

// --- the folders of the search path ------------------------------------------

TEST_F(Pfad, FirstAndRestOfTheSearchPathAreFoldersOfThisMachine)
{
    set("laufwerke", QStringLiteral("X:=") + p("srv") + QStringLiteral(";\\\\server\\share=") + p("mnt/share"));
    struct Case {
        const char *setpath;
        QString erster;
        QString rest;
    };
    const Case cases[] = {
        // no ";": both give the whole path
        {"..\\dat", f("dat"), f("dat")},
        {"..\\DAT\\", f("dat"), f("dat")}, // the folder on disk is "dat"
        {"  ../dat/  ", f("dat"), f("dat")},
        {"..\\dat;..\\au00", f("dat"), f("AU00")},
        // three entries: the second and third, each a folder, joined by ";"
        {"..\\dat; ..\\AU00 ;..\\Dritter", f("dat"), f("AU00") + u';' + f("Dritter")},
        {"X:\\vazido\\dat;\\\\server\\share\\Anlagen", f("srv/vazido/dat"), f("mnt/share/anlagen")},
        // an empty search path names the installation folder
        {"", f("inst"), f("inst")},
        {"..\\dat;", f("dat"), f("inst")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setpath);
        set("setpath", c.setpath);
        EXPECT_EQ(glDBCPfad1(), c.erster);
        EXPECT_EQ(glDBCPfad2(), c.rest);
    }
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Pfad, DatabaseFolderIsTheFirstFolderHoldingTheDatabase)
{
    for (const char *d : {"mandant1/dat", "mandant1/dat2023", "mandant1/dat2024"})
        ASSERT_TRUE(QDir(p("inst")).mkpath(QString::fromLatin1(d)));
    touch("inst/mandant1/dat/vazido.db");
    touch("inst/mandant1/dat2023/vazido.db");
    touch("inst/mandant1/dat2024/VAZIDO.DB");
    struct Case {
        const char *setpath;
        QString expected;
    };
    const Case cases[] = {
        {"..\\dat", f("dat")}, // no database anywhere: the first folder
        {"..\\dat;Mandant1\\DAT", f("inst/mandant1/dat")},
        {"mandant1\\dat2023;mandant1\\dat", f("inst/mandant1/dat2023")},
        {"mandant1\\dat2024", f("inst/mandant1/dat2024")}, // the file is found ignoring case
        {"..\\AU00;mandant1\\dat2022;MANDANT1\\Dat2023\\", f("inst/mandant1/dat2023")},
        {"", f("inst")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setpath);
        set("setpath", c.setpath);
        EXPECT_EQ(glDBCPfad(), c.expected);
    }
    // the past business years lie beside the database folder
    set("setpath", "mandant1\\dat");
    EXPECT_TRUE(QFileInfo(glDBCPfad() + QStringLiteral("../dat2023/vazido.db")).exists());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Pfad, CurrentDatabaseOfTheDataLayerComesFirst)
{
    touch("dat/vazido.db");
    set("setpath", "..\\dat");
    QString current = p("AU00");
    glSetAktuelleDatenbankPfad([&current] { return current; });
    EXPECT_EQ(glDBCPfad(), f("AU00"));
    current = f("AU00");
    EXPECT_EQ(glDBCPfad(), f("AU00"));
    current.clear(); // no database current: the search path decides
    EXPECT_EQ(glDBCPfad(), f("dat"));
    glSetAktuelleDatenbankPfad({});
    EXPECT_EQ(glDBCPfad(), f("dat"));
}

// --- drives that the setting laufwerke does not map --------------------------

TEST_F(Pfad, UnmappedDriveIsReportedAndGivesNoFolder)
{
    set("laufwerke", "Y:=/srv;X=/vergessen");
    set("setpath", "Z:\\vazido\\dat;..\\AU00");
    EXPECT_EQ(glDBCPfad1(), QString());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Fehler"));
    EXPECT_EQ(ui.shown().at(0).box.text,
              QStringLiteral("Für \"Z:\" im Pfad \"Z:\\vazido\\dat\" ist in der Einstellung laufwerke kein Ordner "
                             "angegeben !\nFehlerhafte Einträge in laufwerke: X=/vergessen"));

    struct Case {
        const char *setpath;
        bool datenbankInDat;
        QString expected;
    };
    const Case cases[] = {
        {"Z:\\vazido\\dat", false, QString()},
        {"\\\\nas\\vazido\\dat", false, QString()},
        // a folder on an unmapped drive cannot be searched: no answer
        {"..\\dat;Z:\\anlagen", false, QString()},
        // the database was found before the search came to it
        {"..\\dat;Z:\\anlagen", true, f("dat")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setpath);
        QFile::remove(p("dat/vazido.db"));
        if (c.datenbankInDat)
            touch("dat/vazido.db");
        set("setpath", c.setpath);
        ui.clear();
        EXPECT_EQ(glDBCPfad(), c.expected);
        EXPECT_EQ(ui.shown().size(), c.expected.isEmpty() ? 1 : 0);
    }
}

TEST_F(Pfad, LogBookOnAnUnmappedDriveIsNotWrittenElsewhere)
{
    set("setpath", "Z:\\vazido\\dat");
    EXPECT_FALSE(glLogbuch(QStringLiteral("a")));
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(QStringLiteral("Für \"Z:\"")));
    EXPECT_EQ(shown.at(1), QStringLiteral("Logbuch konnte nicht angelegt werden !"));

    // messages routed to the log book: reporting the drive would look for the
    // log book again; nothing is shown and nothing recurses
    set("ohnemeldungen", "1");
    ui.clear();
    EXPECT_TRUE(glFehler(QStringLiteral("b")));
    EXPECT_EQ(glDBCPfad(), QString());
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(QDir(p("inst")).entryList(QDir::Files), QStringList());
}

// --- attachment memo files ---------------------------------------------------

TEST_F(Pfad, AttachmentMemoFileInTheDatabaseOrTheAttachmentFolder)
{
    struct Case {
        const char *setpath;
        const char *vorhanden; // a file put in place first, or nullptr
        const char *datei;
        QString expected;
    };
    const Case cases[] = {
        {"..\\dat;..\\AU00", nullptr, "ANLAGE", p("AU00/ANLAGE.FPT")},
        {"..\\dat;..\\AU00", "dat/anlage.fpt", "ANLAGE", p("dat/anlage.fpt")}, // found in the database folder
        {"..\\dat;..\\AU00", nullptr, "anlage", p("AU00/anlage.FPT")},         // the case given
        {"..\\dat;..\\AU00", "AU00/Anlage.fpt", "ANLAGE", p("AU00/Anlage.fpt")},
        // three entries: only the second counts
        {"..\\dat;..\\Vazido_Auftrag;..\\AU00", nullptr, "ANLAGE", p("Vazido_Auftrag/ANLAGE.FPT")},
        {"..\\dat;..\\vazido auftrag\\", nullptr, "ANLAGE", p("vazido auftrag/ANLAGE.FPT")},
        // no attachment folder named: the database folder, in upper case
        {"..\\dat;..\\anlagen", nullptr, "anlage", p("dat/ANLAGE.FPT")},
        {"..\\dat", nullptr, "ANLAGE", p("dat/ANLAGE.FPT")},
        // the marker without a second entry names no folder of its own
        {"..\\AU00", nullptr, "ANLAGE", p("AU00/ANLAGE.FPT")},
        {"..\\dat;", nullptr, "ANLAGE", p("dat/ANLAGE.FPT")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setpath);
        for (const char *d : {"dat", "AU00"})
            for (const QString &file : QDir(p(d)).entryList(QDir::Files))
                QFile::remove(p(d) + u'/' + file);
        if (c.vorhanden)
            touch(c.vorhanden);
        set("setpath", c.setpath);
        EXPECT_EQ(glAuftDatPfad(QString::fromLatin1(c.datei)), c.expected);
    }
    set("setpath", "..\\dat;Z:\\AU00");
    ui.clear();
    EXPECT_EQ(glAuftDatPfad(QStringLiteral("ANLAGE")), QString());
    EXPECT_EQ(ui.shown().size(), 1);
}

// --- the search path as the ini file gives it now ----------------------------

TEST_F(Pfad, CurrentSearchPathIsTheLastSetpathLineOfTheIniFile)
{
    struct Case {
        QByteArray ini;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"[Pfade]\r\nSetPath=..\\dat2023\r\nSETPATH=..\\dat\r\n", QStringLiteral("..\\dat\\")},
        {"SETPATH=X:\\vazido\\dat\\;X:\\AU00\r\n", QStringLiteral("X:\\vazido\\dat\\;X:\\AU00\\")},
        {"   setpath= ..\\dat   \n", QStringLiteral(" ..\\dat\\")}, // the text after "=" unchanged
        {"SETPATH=/srv/vazido/dat/\rDATENPFAD=..\\\r", QStringLiteral("/srv/vazido/dat/")},
        {"SETPATH=..\\Jahresabschl\xFC" "sse\r\n", QStringLiteral("..\\Jahresabschlüsse\\")}, // Windows-1252
        {"SETPATH=a=b\r\n", QStringLiteral("a=b\\")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        tmp.write(QStringLiteral("inst/KORVA.INI"), c.ini);
        set("inidatei", "KORVA.INI");
        EXPECT_EQ(glAktuellerSetPath(), c.expected);
    }
    EXPECT_TRUE(ui.shown().isEmpty());

    // the name of the setting is found ignoring case, also through a folder
    set("inidatei", "..\\INST\\korva.ini");
    EXPECT_EQ(glAktuellerSetPath(), QStringLiteral("a=b\\"));
}

TEST_F(Pfad, IniFileWithoutSearchPathGivesNoValue)
{
    struct Case {
        const char *inidatei;
        QByteArray ini;
        QString meldung;
    };
    const Case cases[] = {
        {"FEHLT.INI", {}, QStringLiteral("FEHLT.INI nicht vorhanden !")},
        {"KORVA.INI", "DATENPFAD=..\\\r\n", QStringLiteral("KORVA.INI enthält keine Zeile SETPATH !")},
        {"KORVA.INI", "SETPATH=\r\n", QStringLiteral("KORVA.INI enthält keine Zeile SETPATH !")},
        {"KORVA.INI", "SETPATH=..\\dat\r\nSETPATH=  \r\n", QStringLiteral("KORVA.INI enthält keine Zeile SETPATH !")},
        {"KORVA.INI", "; SETPATH=..\\dat\r\n", QStringLiteral("KORVA.INI enthält keine Zeile SETPATH !")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inidatei);
        ui.clear();
        if (!c.ini.isNull())
            tmp.write(QStringLiteral("inst/") + QString::fromLatin1(c.inidatei), c.ini);
        set("inidatei", c.inidatei);
        EXPECT_EQ(glAktuellerSetPath(), std::nullopt);
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Fehler"));
        EXPECT_EQ(ui.shown().at(0).box.text, c.meldung);
    }
}

// --- the base, program and temporary folders ---------------------------------

TEST_F(Pfad, BaseFolderPathsAndDocuments)
{
    struct Case {
        const char *datenpfad;
        const char *pfad;
        QString expected;
    };
    const Case cases[] = {
        {"..\\basis", "kunden\\", f("basis/Kunden")}, // a backslash between base folder and argument
        {"..\\basis\\", "kunden\\", f("basis/Kunden")},
        {"..\\basis\\", "", f("basis")},
        {"../basis/", "KUNDEN\\import.exe", p("basis/Kunden/import.exe")},
        {"..\\basis", "Neu\\Datei.TXT", p("basis/Neu/Datei.TXT")},
        {"", "", f("inst")}, // an empty base folder is the installation folder, not the root
        {"", "kunden\\", f("inst/kunden")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.datenpfad) + " + " + c.pfad);
        set("datenpfad", c.datenpfad);
        EXPECT_EQ(glPfad(QString::fromLatin1(c.pfad)), c.expected);
    }

    set("datenpfad", "..\\basis\\");
    set("tvendung", "DOC");
    EXPECT_EQ(gltvEndung(QStringLiteral("  Brief  ")), QStringLiteral("Brief.DOC"));
    EXPECT_EQ(glPfadDatei(QStringLiteral("kunden"), QStringLiteral(" Brief ")), p("basis/Kunden/Brief.DOC"));
    EXPECT_EQ(glPfadDatei(QStringLiteral("kunden\\"), QStringLiteral("Brief")), p("basis/Kunden/Brief.DOC"));
    EXPECT_EQ(glPfadDatei(QString(), QStringLiteral("Brief")), p("basis/Brief.DOC"));
    set("tvendung", "odt");
    EXPECT_EQ(gltvEndung(QStringLiteral("Brief")), QStringLiteral("Brief.odt"));

    EXPECT_EQ(glPRGPfad(), f("inst"));
}

TEST_F(Pfad, TheProgramsFolderIsTheSettingElseTheRunningProgramsFolder)
{
    const QString hier = QCoreApplication::applicationDirPath() + u'/';
    // an ini file that names none: beside the running program, not the installation folder
    EXPECT_EQ(glProgrammOrdner(), hier);
    struct Case {
        const char *prgpfad;
        QString text, ordner;
    };
    const Case cases[] = {
        {"", hier, hier},
        {"  ", hier, hier},
        {".\\", u".\\"_s, f("inst")}, // an installation that names its folder keeps it
        {"..\\basis", u"..\\basis\\"_s, f("basis")},
        {"../basis/", u"../basis/"_s, f("basis")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prgpfad);
        set("prgpfad", c.prgpfad);
        EXPECT_EQ(glProgrammOrdner(), c.text);
        EXPECT_EQ(glLokalerOrdner(glProgrammOrdner()), c.ordner);
    }
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Pfad, TemporaryFolder)
{
    const QString machine = QDir::cleanPath(QDir::tempPath()) + u'/';
    EXPECT_EQ(glTempPfad(), machine); // the default names the machine's temporary folder
    set("tvtemppfad", "");
    EXPECT_EQ(glTempPfad(), machine);
    set("tvtemppfad", "..\\Tmp");
    EXPECT_EQ(glTempPfad(), f("Tmp"));
    set("tvtemppfad", "..\\au00\\");
    EXPECT_EQ(glTempPfad(), f("AU00"));
}

// --- file names --------------------------------------------------------------

TEST_F(Pfad, GeneratedFileNamesAreEightCharactersAndNeverRepeat)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-Z]{8}$"));
    QSet<QString> seen;
    // the clock stands still: names within one millisecond differ all the same
    for (int i = 0; i < 1000; ++i) {
        const QString name = glDateiName();
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 1000);

    // a clock set back does not bring an earlier name again
    Clock::setFixed(test::defaultMoment().addSecs(3600));
    const QString later = glDateiName();
    Clock::setFixed(test::defaultMoment().addSecs(-3600));
    const QString earlier = glDateiName();
    Clock::setFixed(test::defaultMoment());
    EXPECT_FALSE(seen.contains(later));
    EXPECT_FALSE(seen.contains(earlier));
    EXPECT_NE(later, earlier);
    EXPECT_TRUE(form.match(later).hasMatch());
    EXPECT_TRUE(form.match(earlier).hasMatch());
}

TEST(DateiNameOhneSonderzeichen, RemovesWhatNoFileNameMayHold)
{
    struct Case {
        const char16_t *text;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"2026/000123", u"2026000123"},
        {u"a\\b:c*d?e'f<g>h|i", u"abcdefghi"},
        {u"Auftrag \"Nord\"", u"Auftrag \"Nord\""}, // the double quote stays
        {u"Müller & Söhne 12.03.", u"Müller & Söhne 12.03."},
        {u"/\\:*?'<>|", u""},
        {u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glDateiNameOhneSonderzeichen(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}
