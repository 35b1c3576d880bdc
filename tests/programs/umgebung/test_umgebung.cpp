/*
 * Checks a settings object that keeps values of several kinds under names that ignore case. Values
 * get in as class defaults, through set(), from an ini file through Init, or from memo text
 * through MemoLesen, and the cases compare what each way leaves behind when read as text, flag,
 * number or date. Unlike set(), the ini and memo readers accept known names only, and what they
 * store is text. Notices and status texts are caught by a scripted interaction, so a silently
 * skipped line can be told from a reported one.
 */
#include "programs/umgebung/umgebung.h"

#include "platform/core/cp1252.h"
#include "platform/ui/interaction.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A settings object, a recording interaction service and a folder for ini files.
class Settings : public ::testing::Test {
protected:
    // Installed before each test, so that notices and status texts land in ui, where the test can
    // read them.
    void SetUp() override { ui.install(); }

    // Writes `content` (Windows-1252) as the ini file and reads it.
    bool readIni(const QString &content, const QString &name = QStringLiteral("KORVA.INI"))
    {
        // The path is kept because the status texts and notices name the file, and expected texts
        // are built from it.
        iniPath = dir.write(name, vz::toCp1252(content));
        return settings.Init(iniPath);
    }

    vz::ui::ScriptedInteraction ui;
    vz::test::TempDir dir;
    QString iniPath;
    projektumgebung settings;
};

const QString kBlanks254(254, QLatin1Char(' '));

TEST(SettingsDefaults, KindsAndValuesOfTheClassDefaults)
{
    // The plain base object is set beside the derived one to show which defaults the derived class
    // replaces.
    const umgebung base;
    const projektumgebung project;

    // the base and the system's changes
    EXPECT_EQ(base.text(u"screencaption"_s), u"Korva Anwendung"_s);
    EXPECT_EQ(project.text(u"screencaption"_s), u"KORVA Vazido"_s);
    EXPECT_EQ(base.text(u"startmaske_menüfarbe"_s), u"128,128,128"_s);
    EXPECT_EQ(project.text(u"startmaske_menüfarbe"_s), u"250,170,80"_s);
    EXPECT_EQ(base.text(u"resize"_s), u"0"_s);
    EXPECT_EQ(project.text(u"resize"_s), u"1"_s);

    // padded codes keep their blanks
    EXPECT_EQ(project.text(u"zkto_mehr"_s), u"0200      "_s);
    EXPECT_EQ(project.text(u"mwst"_s), u"0         "_s);
    EXPECT_EQ(project.text(u"zkto_übertrag"_s), u"ÜBERTRAG  "_s);
    EXPECT_EQ(project.text(u"rechteprog"_s), kBlanks254);
    EXPECT_EQ(project.text(u"rechteausw"_s), kBlanks254);
    EXPECT_EQ(project.text(u"listenpfad"_s), u".\\listen\\"_s);
    EXPECT_EQ(project.text(u"emailzeilenumbruch"_s), u"\r\n"_s);
    EXPECT_EQ(project.text(u"sqldatenbank"_s), u"SQLITE"_s);
    EXPECT_EQ(project.text(u"inidatei"_s), u"KORVA.INI"_s);

    // no built-in secrets
    for (const QString &secret : {u"standardkennwort"_s, u"standardpasswort"_s, u"zip_passwort"_s, u"cip_login"_s}) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_TRUE(project.has(secret));
        EXPECT_EQ(project.value(secret), QVariant(QString()));
    }

    // dates, numbers and logicals keep their kind
    EXPECT_EQ(project.value(u"aktujahr"_s), QVariant(QDate(2004, 1, 1)));
    EXPECT_EQ(project.text(u"vorjahr"_s), u"01.01.2001"_s);
    // An empty date is still a date: the kind stays QDate while the text is empty and date() is
    // invalid.
    EXPECT_EQ(project.value(u"vvdat"_s).typeId(), QMetaType::QDate);
    EXPECT_FALSE(project.date(u"buchungsperiode"_s).isValid());
    EXPECT_EQ(project.text(u"vvdat"_s), QString());
    EXPECT_EQ(project.value(u"euro"_s).toDouble(), 1.0);
    EXPECT_EQ(project.value(u"nwoistslash"_s).toInt(), 3);
    EXPECT_EQ(project.value(u"lfdjahr"_s), QVariant(true));
    // This default is the text "0" and no number; the comparison of variants would notice the
    // difference.
    EXPECT_EQ(project.value(u"plz"_s), QVariant(QStringLiteral("0")));

    // settings without a class default exist as false
    EXPECT_EQ(project.value(u"keindat"_s), QVariant(false));
    EXPECT_EQ(project.value(u"columnstoztagaw"_s), QVariant(false));
    EXPECT_EQ(project.text(u"standardtätigkeit"_s), QString());

    // the temporary folder ends with a backslash
    EXPECT_TRUE(project.text(u"tvtemppfad"_s).endsWith(QLatin1Char('\\')));

    // An unknown name and an empty setting both read as empty text, so only has() tells them
    // apart.
    EXPECT_FALSE(project.has(u"gibtesnicht"_s));
    EXPECT_EQ(project.text(u"gibtesnicht"_s), QString());
}

TEST(SettingsDefaults, NamesIgnoreCase)
{
    projektumgebung s;
    EXPECT_TRUE(s.has(u"ScreenCaption"_s));
    EXPECT_TRUE(s.has(u"exportdbkvbbau"_s)); // spelled exportDbKvbBau
    EXPECT_TRUE(s.has(u"STARTMASKE_MENÜFARBE"_s));
    // Written under one spelling and read under two others, so all three must reach the same
    // entry.
    s.set(u"ToAwKey"_s, QStringLiteral("4711"));
    EXPECT_EQ(s.text(u"toawkey"_s), u"4711"_s);
    EXPECT_EQ(s.text(u"TOAWKEY"_s), u"4711"_s);

    // a name written as a literal: UTF-8 text, UTF-16 text, Latin-1 view
    s.set(u"standardtätigkeit"_s, QStringLiteral("0815"));
    // The three names differ in encoding and in case: \xe4 is the Latin-1 byte for ä, and Ä has to
    // be folded to ä as well as the plain letters.
    for (const QString &gelesen : {s.text("StandardTätigkeit"), s.text(u"STANDARDTÄTIGKEIT"),
                                   s.text(QLatin1String("standardt\xe4tigkeit"))})
        EXPECT_EQ(gelesen, u"0815"_s);
    EXPECT_TRUE(s.has("toawkey"));
    EXPECT_EQ(s.value("toawkey"), QVariant(u"4711"_s));
}

TEST(SettingsDefaults, ProgramStepsKeepTheKindTheyWrite)
{
    projektumgebung s;
    s.set(u"aktujahr"_s, QDate(2025, 12, 31));
    s.set(u"keindat"_s, true);
    // set() replaces the kind along with the value: plz held text by default and holds a number
    // from here on.
    s.set(u"plz"_s, 12345);
    EXPECT_EQ(s.value(u"aktujahr"_s).typeId(), QMetaType::QDate);
    EXPECT_EQ(s.text(u"aktujahr"_s), u"31.12.2025"_s);
    // A logical true reads as the text "1", the same form an ini line would use.
    EXPECT_EQ(s.text(u"keindat"_s), u"1"_s);
    EXPECT_EQ(s.text(u"plz"_s), u"12345"_s);
}

TEST(SettingsDefaults, TheChangeNumberMovesWithEveryChangeAndOnlyThen)
{
    projektumgebung s;
    const projektumgebung andere;
    EXPECT_NE(s.stand(), andere.stand()) << "two settings objects never share a number";
    s.set(u"zkto_sum1"_s, u"SUMA"_s);
    quint64 vorher = s.stand();
    // The other spelling of the name matters here: it must find the existing entry, or the number
    // would move.
    s.set(u"ZKTO_SUM1"_s, u"SUMA"_s);
    EXPECT_EQ(s.stand(), vorher) << "the same value of the same kind changes nothing";
    // another value, another kind of an equal value, a new name, a setting
    // taken out: each moves it
    for (const auto &[name, wert] : {std::pair{u"zkto_sum1"_s, QVariant(u"SUMB"_s)}, std::pair{u"plz"_s, QVariant(12345)},
                                     std::pair{u"plz"_s, QVariant(u"12345"_s)}, std::pair{u"neu"_s, QVariant(true)}}) {
        // The order of the steps counts: plz first becomes the number 12345 and then the text
        // "12345", so that step changes the kind alone. "neu" shows that set() creates a name that
        // did not exist.
        s.set(name, wert);
        EXPECT_NE(s.stand(), vorher) << name.toStdString();
        // Each step is measured against the one before it; comparing with the first number would
        // not show that every single change moves it.
        vorher = s.stand();
        EXPECT_EQ(s.value(name), wert);
    }
    s.MemoLesen(u"zkto_sum1=SUMC"_s);
    EXPECT_NE(s.stand(), vorher) << "a memo read";
    EXPECT_EQ(s.text(u"zkto_sum1"_s), u"SUMC"_s);
}

TEST(SettingsDefaults, TypedReaders)
{
    projektumgebung s;
    // trimmedFlag takes over flag unless a row gives its own value, so only rows with blanks or
    // tabs around or within the text spell it out.
    struct Case {
        QVariant stored;
        bool flag;
        double number;
        QDate date;
        bool trimmedFlag = flag;
    };
    // flag() is true just for the logical true and the exact text "1"; the number 7 and the text
    // "J" are false. " 1" fails flag() but passes trimmedFlag(), while "1 1" fails both, since
    // only outer blanks are dropped. number() takes comma or point and gives 0 for text that is
    // not a number as a whole, so "31.12.2024" is 0 and not 31.
    const Case cases[] = {
        {QStringLiteral("1"), true, 1, {}},
        {QStringLiteral("0"), false, 0, {}},
        {QStringLiteral(" 1"), false, 1, {}, true},
        {QStringLiteral("1\t"), false, 1, {}, true},
        {QStringLiteral("1 1"), false, 0, {}, false},
        {QStringLiteral("J"), false, 0, {}},
        {QStringLiteral("1,5"), false, 1.5, {}},
        {QStringLiteral("2.25"), false, 2.25, {}},
        {QStringLiteral("31.12.2024"), false, 0, QDate(2024, 12, 31)},
        {true, true, 1, {}},
        {false, false, 0, {}},
        {7, false, 7, {}},
        {QDate(2004, 1, 1), false, 0, QDate(2004, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        s.set(u"probe"_s, c.stored);
        EXPECT_EQ(s.flag(u"probe"_s), c.flag);
        EXPECT_EQ(s.trimmedFlag("probe"), c.trimmedFlag);
        EXPECT_DOUBLE_EQ(s.number(u"probe"_s), c.number);
        EXPECT_EQ(s.date(u"probe"_s), c.date);
    }
    // Reading an unknown name is no error: it gives false or 0.
    EXPECT_FALSE(s.flag(u"gibtesnicht"_s));
    EXPECT_FALSE(s.trimmedFlag(u"gibtesnicht"));
    EXPECT_EQ(s.number(u"gibtesnicht"_s), 0);
}

// One ini or memo text and what it leaves in a setting.
struct LineCase {
    const char *what;
    QString content;
    QString name;
    // The default of sprache is "D", so an expected "D" means that the line had no effect.
    QString expected;
};

TEST_F(Settings, IniSyntaxAndFillingRules)
{
    // The line is trimmed first, then split at the first "=", and only the key is trimmed again: "
    // sprache=E   " gives "E", but "sprache = E" gives " E". Only setpath and datenpfad are
    // completed with a backslash, and only if they are not empty and do not already end in a slash
    // of either kind. "x=1" is too short to count as an entry, so its unknown key is not reported.
    const LineCase cases[] = {
        {"plain line", u"sprache=E"_s, u"sprache"_s, u"E"_s},
        {"section line ignored, key after it applies", u"[Pfade]\r\nsprache=E"_s, u"sprache"_s, u"E"_s},
        {"bracket line that looks like a pair", u"[sprache=E]"_s, u"sprache"_s, u"D"_s},
        {"comment", u";sprache=E"_s, u"sprache"_s, u"D"_s},
        {"three characters", u"x=1\r\nplz=1"_s, u"plz"_s, u"1"_s},
        {"blanks around =", u"sprache = E"_s, u"sprache"_s, u" E"_s},
        {"blanks around the line", u"   sprache=E   "_s, u"sprache"_s, u"E"_s},
        {"line ending in =", u"sprache="_s, u"sprache"_s, QString()},
        {"no =", u"sprache E"_s, u"sprache"_s, u"D"_s},
        {"split at the first =", u"odbcweb=DSN=web;UID=x"_s, u"odbcweb"_s, u"DSN=web;UID=x"_s},
        {"duplicate key: the last wins", u"sprache=E\nsprache=F"_s, u"sprache"_s, u"F"_s},
        {"key in other case", u"SPRACHE=E"_s, u"sprache"_s, u"E"_s},
        {"umlaut key in other case", u"STANDARDTÄTIGKEIT=0815"_s, u"standardtätigkeit"_s, u"0815"_s},
        {"LF line ends", u"sprache=E\nplz=1\n"_s, u"plz"_s, u"1"_s},
        {"CR line ends", u"sprache=E\rplz=1\r"_s, u"plz"_s, u"1"_s},
        {"setpath gets a backslash", u"setpath=..\\dat"_s, u"setpath"_s, u"..\\dat\\"_s},
        {"setpath already ends in one", u"setpath=..\\dat\\"_s, u"setpath"_s, u"..\\dat\\"_s},
        {"setpath ends in a slash", u"setpath=../dat/"_s, u"setpath"_s, u"../dat/"_s},
        {"datenpfad with blanks and case", u" DatenPfad = c:\\vazido"_s, u"datenpfad"_s, u" c:\\vazido\\"_s},
        {"empty setpath stays empty", u"setpath="_s, u"setpath"_s, QString()},
        {"other folders get nothing", u"listenpfad=..\\listen"_s, u"listenpfad"_s, u"..\\listen"_s},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new object and an emptied recording for each case, so that no value or message of an
        // earlier case can satisfy a later one.
        projektumgebung s;
        ui.clear();
        iniPath = dir.write(u"KORVA.INI"_s, vz::toCp1252(c.content));
        ASSERT_TRUE(s.Init(iniPath));
        EXPECT_EQ(s.text(c.name), c.expected);
        EXPECT_EQ(ui.statusText(), QString()); // no line here is a faulty entry
        EXPECT_TRUE(ui.notices().isEmpty());
    }
}

TEST_F(Settings, MemoSyntaxAndFillingRules)
{
    // Memo lines follow the ini rules with one exception: folder values are stored exactly as
    // written, without an added backslash.
    const LineCase cases[] = {
        {"plain line", u"sprache=E"_s, u"sprache"_s, u"E"_s},
        {"CR LF lines", u"sprache=E\r\nplz=1"_s, u"plz"_s, u"1"_s},
        {"section and comment", u"[x]\r\n;plz=9\r\nplz=1"_s, u"plz"_s, u"1"_s},
        {"short line", u"a=b"_s, u"sprache"_s, u"D"_s},
        {"no =", u"sprache E"_s, u"sprache"_s, u"D"_s},
        {"blanks around =", u"sprache = E"_s, u"sprache"_s, u" E"_s},
        {"duplicate key", u"sprache=E\r\nsprache=F"_s, u"sprache"_s, u"F"_s},
        {"setpath gets no backslash", u"setpath=..\\dat"_s, u"setpath"_s, u"..\\dat"_s},
        {"datenpfad gets no backslash", u"datenpfad=c:\\vazido"_s, u"datenpfad"_s, u"c:\\vazido"_s},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.what);
        projektumgebung s;
        ui.clear();
        s.MemoLesen(c.content);
        EXPECT_EQ(s.text(c.name), c.expected);
        // The short line "a=b" names an unknown key and still leaves no message.
        EXPECT_EQ(ui.statusText(), QString());
    }
}

TEST_F(Settings, ValuesFromIniAndMemoAreTextWhateverTheDefaultWas)
{
    // The defaults of these four are a date, a number and two logicals; after reading, all of them
    // are text. Code that depends on the kind must therefore use the typed readers, as flag() does
    // below with "1".
    ASSERT_TRUE(readIni(u"aktujahr=01.01.2020\r\neuro=2\r\nlfdjahr=0\r\nkeindat=1"_s));
    for (const QString &name : {u"aktujahr"_s, u"euro"_s, u"lfdjahr"_s, u"keindat"_s})
        EXPECT_EQ(settings.value(name).typeId(), QMetaType::QString) << name.toStdString();
    EXPECT_EQ(settings.text(u"aktujahr"_s), u"01.01.2020"_s);
    EXPECT_EQ(settings.text(u"lfdjahr"_s), u"0"_s);
    EXPECT_TRUE(settings.flag(u"keindat"_s));

    settings.MemoLesen(u"vvdat=31.12.2025\r\nnrauten=9"_s);
    EXPECT_EQ(settings.value(u"vvdat"_s), QVariant(u"31.12.2025"_s));
    EXPECT_EQ(settings.value(u"nrauten"_s), QVariant(u"9"_s));
}

TEST_F(Settings, UnknownIniKeysShowInTheStatusBarAndTheRestIsApplied)
{
    ASSERT_TRUE(readIni(u"gibtesnicht=1\r\nsprache=E\r\nAuchNicht=2\r\nplz=1"_s));
    EXPECT_EQ(settings.text(u"sprache"_s), u"E"_s);
    EXPECT_EQ(settings.text(u"plz"_s), u"1"_s);
    EXPECT_FALSE(settings.has(u"gibtesnicht"_s));
    EXPECT_FALSE(settings.has(u"auchnicht"_s));
    const QString prefix = u"Fehlerhafter Eintrag in "_s + iniPath + QLatin1Char(' ');
    // The key is reported as written in the file, with its capitals and without its value, one
    // message per line in file order.
    EXPECT_EQ(ui.statusHistory(), (QStringList{prefix + u"gibtesnicht"_s, prefix + u"AuchNicht"_s}));
    EXPECT_EQ(ui.statusText(), prefix + u"AuchNicht"_s); // each notice replaces the previous
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(Settings, UnknownMemoKeysShowInTheStatusBarAndTheRestIsApplied)
{
    settings.MemoLesen(u"sprache=E\r\ngibtesnicht=1\r\nohne Gleichheitszeichen\r\nplz=1"_s);
    EXPECT_EQ(settings.text(u"sprache"_s), u"E"_s);
    EXPECT_EQ(settings.text(u"plz"_s), u"1"_s);
    EXPECT_FALSE(settings.has(u"gibtesnicht"_s));
    // The line without "=" is passed over quietly, so there is only one message. In place of a
    // file path it names "Info:".
    EXPECT_EQ(ui.statusHistory(), QStringList{u"Fehlerhafter Eintrag in Info: gibtesnicht"_s});
}

TEST_F(Settings, MissingIniFile)
{
    const QString missing = dir.file(u"FEHLT.INI"_s);
    EXPECT_FALSE(settings.Init(missing));
    EXPECT_EQ(ui.notices(), QStringList{missing + u" nicht vorhanden !"_s});
    // The name is stored although the file is missing. IniLesen therefore looks for the same file
    // again, fails again and adds the second notice.
    EXPECT_EQ(settings.text(u"inidatei"_s), missing);
    EXPECT_FALSE(settings.IniLesen());
    EXPECT_EQ(ui.notices().size(), 2);
    EXPECT_EQ(settings.text(u"sprache"_s), u"D"_s); // nothing changed
}

TEST_F(Settings, InitWithoutIniNameReadsNothing)
{
    // The default name is KORVA.INI, so it has to be emptied first. With no name there is nothing
    // to read, and Init reports success.
    settings.set(u"inidatei"_s, QString());
    EXPECT_TRUE(settings.Init());
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(Settings, InitAgainReadsOverTheCurrentValues)
{
    ASSERT_TRUE(readIni(u"sprache=E\r\nplz=1"_s));
    // Neither kennwort nor aktujahr is named in the file, so both show whether a second reading
    // resets what the program has set since.
    settings.set(u"kennwort"_s, u"MEIER"_s);
    settings.set(u"aktujahr"_s, QDate(2025, 12, 31));
    // Overwrites the first file without a sprache line; Init() without an argument then reads it
    // through the name stored in inidatei.
    dir.write(u"KORVA.INI"_s, "plz=2\r\nerrorhandling=1");

    ASSERT_TRUE(settings.Init()); // the same file again
    EXPECT_EQ(settings.text(u"plz"_s), u"2"_s);
    EXPECT_EQ(settings.text(u"errorhandling"_s), u"1"_s);
    EXPECT_EQ(settings.text(u"sprache"_s), u"E"_s); // no longer named: kept
    EXPECT_EQ(settings.text(u"kennwort"_s), u"MEIER"_s);
    EXPECT_EQ(settings.value(u"aktujahr"_s), QVariant(QDate(2025, 12, 31)));
}

TEST_F(Settings, RelativeIniNameFromTheWorkingFolderAndCaseOfTheFileName)
{
    dir.write(u"Korva.ini"_s, "sprache=E");
    // The working folder belongs to the whole process. The result of Init is kept in a variable so
    // that the folder is put back before anything is checked.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool read = settings.Init(); // "KORVA.INI" names the file "Korva.ini"
    QDir::setCurrent(before);
    EXPECT_TRUE(read);
    EXPECT_EQ(settings.text(u"sprache"_s), u"E"_s);

    // backslashes separate folders as slashes do
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Mandant1"_s));
    dir.write(u"Mandant1/Korva.ini"_s, "plz=1");
    // A second object, so that plz can only come from the file in the subfolder.
    projektumgebung tenant;
    // Mixes the separators of dir.path() with backslashes in a single name.
    QString name = dir.path() + u"\\Mandant1\\Korva.ini"_s;
    EXPECT_TRUE(tenant.Init(name));
    EXPECT_EQ(tenant.text(u"plz"_s), u"1"_s);
}

TEST_F(Settings, IniLineLongerThan254CharactersIsReadWhole)
{
    // Both lines pass 254 characters, the second with 8 + 280 = 288. The memo reader would wrap
    // them; the ini reader must not, and plz shows that the following line is still found.
    const QString folder = u"\\\\server\\"_s + QString(300, QLatin1Char('d'));
    const QString text = u"toawkey="_s + QString(280, QLatin1Char('x'));
    ASSERT_TRUE(readIni(u"setpath="_s + folder + u"\r\n"_s + text + u"\r\nplz=1"_s));
    EXPECT_EQ(settings.text(u"setpath"_s), folder + QLatin1Char('\\'));
    EXPECT_EQ(settings.text(u"toawkey"_s), QString(280, QLatin1Char('x')));
    EXPECT_EQ(settings.text(u"plz"_s), u"1"_s);
}

TEST_F(Settings, IniIsWindows1252AndUndefinedBytesDoNotStopTheReading)
{
    // Written as raw bytes because text converted by readIni could not contain them. E4 is ä and
    // 80 is €, while 81 and 8D have no character in Windows-1252 and become U+FFFD.
    dir.write(u"KORVA.INI"_s, QByteArray("labkund=Kund\xe4\x80\r\n"
                                          "sprache=\x81x\r\n"
                                          "gibt\x8dnicht=1\r\n"
                                          "plz=1\r\n"));
    ASSERT_TRUE(settings.Init(dir.file(u"KORVA.INI"_s)));
    EXPECT_EQ(settings.text(u"labkund"_s), u"Kundä€"_s);
    EXPECT_EQ(settings.text(u"sprache"_s), QString(QChar(0xFFFD)) + u"x"_s);
    // The undefined byte is part of a key here, so the key is unknown and is reported with the
    // replacement character in it.
    EXPECT_TRUE(ui.statusText().endsWith(u"gibt\uFFFDnicht"_s));
    EXPECT_EQ(settings.text(u"plz"_s), u"1"_s);
}

TEST_F(Settings, LongMemoLinesWrapAtTheMemoWidth)
{
    // word wrap at the last blank within 255 characters: the rest is a line of its own
    const QString first = u"toawkey="_s + QString(240, QLatin1Char('a'));
    // The first part has 8 + 240 = 248 characters, and the blank and "sprache=E" bring the line to
    // 258. It breaks at the blank, which goes to neither part, and the rest is read as an entry.
    settings.MemoLesen(first + u" sprache=E"_s);
    EXPECT_EQ(settings.text(u"toawkey"_s), QString(240, QLatin1Char('a')));
    EXPECT_EQ(settings.text(u"sprache"_s), u"E"_s);

    // without a blank a hard cut at 255; the rest has no "=" and is skipped quietly
    ui.clear();
    settings.MemoLesen(u"torepokey="_s + QString(300, QLatin1Char('b')));
    // The key and "=" take 10 of the 255 characters, so 245 letters stay and the other 55 form the
    // line that is skipped.
    EXPECT_EQ(settings.text(u"torepokey"_s), QString(255 - 10, QLatin1Char('b')));
    EXPECT_EQ(ui.statusText(), QString());

    // a line of exactly 255 characters stays whole
    settings.MemoLesen(u"toreposeek="_s + QString(244, QLatin1Char('c')));
    // 11 characters for the key and "=" plus 244 letters make exactly 255.
    EXPECT_EQ(settings.text(u"toreposeek"_s), QString(244, QLatin1Char('c')));
}

TEST(SettingsGlobal, InstalledObjectAndFallback)
{
    ProjektUmgebung().set(u"toawkey"_s, u"fallback"_s);
    projektumgebung own;
    // The global access now leads to a local object, so it must be reset before the test ends and
    // own is destroyed.
    setProjektUmgebung(&own);
    EXPECT_EQ(&ProjektUmgebung(), &own);
    // The installed object answers with its own value; nothing is looked up in the fallback behind
    // it.
    EXPECT_EQ(ProjektUmgebung().text(u"toawkey"_s), QString());
    setProjektUmgebung(nullptr);
    EXPECT_EQ(ProjektUmgebung().text(u"toawkey"_s), u"fallback"_s);
    // The fallback object outlives this test, so its setting is emptied again for the tests that
    // run after it.
    ProjektUmgebung().set(u"toawkey"_s, QString());
}

} // namespace
