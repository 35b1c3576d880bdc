/*
 * Checks the message functions and the log files behind them: whether a text ends up in a box, in
 * the log book, in both or nowhere, and what bytes the log then holds. The fixture connects a
 * private environment and a scripted user interface to the functions under test, so each test
 * steers them through settings and queued answers and afterwards inspects the recorded boxes and
 * the files in a temporary folder. The main log consists of records of 252 bytes, and most checks
 * of the log rely on that size to find a record by its offset. The later tests cover folders that
 * cannot be written, several processes appending at once and a file that may not grow any further.
 */
#include "platform/core/cp1252.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz;
using namespace vz::ui;

namespace {

// The one text with which every failed write to a log is reported, whichever log it was.
const QString kLogFehler = QStringLiteral("Logbuch konnte nicht angelegt werden !");

// A missing file and an empty one both give an empty array. Tests that care about the difference
// ask QFile::exists in addition.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A log record as it must stand in the file: text cut or padded to 250 bytes, CR LF.
QByteArray record(const QByteArray &text)
{
    // Cutting first keeps the count for the padding at 0 or more. With CR LF every record is 252
    // bytes long, whatever the text, so record n begins at byte n * 252.
    QByteArray r = text.left(250);
    r.append(250 - r.size(), ' ');
    return r + "\r\n";
}

// Fixture with its own environment, folder and user interface for each test, so neither settings
// nor log files pass from one test to the next.
class Meldungen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address of a member is registered for the whole process. TearDown has to take it
        // back before the fixture and its env are destroyed, or the pointer would dangle.
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path());
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        ui.install();
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    void ohneMeldungen(const char *value) { env.set(QStringLiteral("ohnemeldungen"), QString::fromLatin1(value)); }
    QByteArray logbuch() const { return readFile(dir.file(QStringLiteral("LOGBUCH.BIN"))); }

    test::TempDir dir;
    projektumgebung env;
    ScriptedInteraction ui;
};

} // namespace

// --- messages and the setting ohnemeldungen ---------------------------------

TEST_F(Meldungen, OhneMeldungenDecidesBetweenBoxAndLogBook)
{
    // Meldung and Fehler are each called with and without the explicit request to log; Error has
    // no such variant in this table.
    enum Call { Meldung, MeldungLog, Fehler, FehlerLog, Error };
    struct Case {
        const char *ohne;
        Call call;
        bool shown;
        int records;
    };
    // "0" shows the box, "1" moves the text to the log book, and "2" and an empty setting suppress
    // both. With "1" and an explicit request there is still one record, not two.
    const Case cases[] = {
        {"0", Meldung, true, 0},    {"0", MeldungLog, true, 1}, {"0", Fehler, true, 0},
        {"0", FehlerLog, true, 1},  {"0", Error, true, 0},      {"1", Meldung, false, 1},
        {"1", MeldungLog, false, 1}, {"1", Fehler, false, 1},   {"1", FehlerLog, false, 1},
        {"1", Error, false, 1},     {"2", Meldung, false, 0},   {"2", Fehler, false, 0},
        {"2", Error, false, 0},     {"", Meldung, false, 0},
        // an explicit request to log is honoured whatever the setting
        {"2", MeldungLog, false, 1}, {"2", FehlerLog, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "ohnemeldungen=" << c.ohne << " call=" << c.call);
        // The log is only appended to, so it must be removed before each case for the size to
        // count the records of that case alone.
        QFile::remove(dir.file(QStringLiteral("LOGBUCH.BIN")));
        ui.clear();
        ohneMeldungen(c.ohne);
        const QString text = QStringLiteral("Vorgang beendet");
        bool result = false;
        switch (c.call) {
        case Meldung: result = glMeldung(text); break;
        case MeldungLog: result = glMeldung(text, true); break;
        case Fehler: result = glFehler(text); break;
        case FehlerLog: result = glFehler(text, true); break;
        case Error: result = glError(3, text); break;
        }
        // The result is true even if the setting suppressed the message completely, so callers
        // cannot tell from it whether anyone saw the text.
        EXPECT_TRUE(result);
        EXPECT_EQ(ui.shown().size(), c.shown ? 1 : 0);
        const QByteArray log = logbuch();
        ASSERT_EQ(log.size(), 252 * c.records);
        if (c.records == 1) {
            // the log book trims every message, also the blanks before a short error number
            EXPECT_EQ(log, record(c.call == Error ? "MUELLER 09:05 16.03.2026 3 Vorgang beendet"
                                                  : "MUELLER 09:05 16.03.2026 Vorgang beendet"));
        }
    }
}

TEST_F(Meldungen, QuestionsAreShownWhateverTheSetting)
{
    // The settings that silence messages must not touch questions: a question needs an answer, and
    // without a box the program would go on with one nobody gave. Under "1" no copy may reach the
    // log book either.
    for (const char *ohne : {"0", "1", "2"}) {
        SCOPED_TRACE(ohne);
        ui.clear();
        ohneMeldungen(ohne);
        ui.answer(Answer::Yes);
        EXPECT_TRUE(glFrageJN(QStringLiteral("Wollen Sie das Programm verlassen ?")));
        ui.answer(Answer::No);
        EXPECT_EQ(glFrageJNA(QStringLiteral("Wollen Sie die geänderten Daten speichern ?")), 2);
        EXPECT_EQ(ui.shown().size(), 2);
        EXPECT_TRUE(logbuch().isEmpty());
    }
}

TEST_F(Meldungen, MessageBoxesCarryTitleIconAndButton)
{
    glMeldung(QStringLiteral("Gespeichert"));
    glFehler(QStringLiteral("Nicht gespeichert"));
    ASSERT_EQ(ui.shown().size(), 2);
    const MessageBox &m = ui.shown().at(0).box;
    EXPECT_EQ(m.icon, Icon::Information);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    EXPECT_EQ(m.title, QStringLiteral("Meldung"));
    EXPECT_EQ(m.text, QStringLiteral("Gespeichert"));
    EXPECT_EQ(m.defaultAnswer, Answer::Ok);
    const MessageBox &f = ui.shown().at(1).box;
    EXPECT_EQ(f.icon, Icon::Error);
    EXPECT_EQ(f.buttons, Buttons::Ok);
    EXPECT_EQ(f.title, QStringLiteral("Fehler"));
}

TEST_F(Meldungen, ErrorNumberStandsRightAlignedInFourCharacters)
{
    // The number is padded on the left to four characters and followed by one blank: 3 gives three
    // blanks, "3", a blank and the text. The text is trimmed before it is joined on, as the case
    // 1884 shows, while the leading blanks of the number stay in the box.
    struct Case {
        int nummer;
        const char16_t *text;
        const char16_t *expected;
    };
    const Case cases[] = {
        {3, u"Datei ist in Benutzung", u"   3 Datei ist in Benutzung"},
        {1884, u"  Ein Datensatz mit diesem Schlüssel ist bereits angelegt !  ",
         u"1884 Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"},
        {12345, u"x", u"12345 x"}, // a wider number is shown whole
    };
    for (const Case &c : cases) {
        ui.clear();
        EXPECT_TRUE(glError(c.nummer, QString::fromUtf16(c.text), QStringLiteral("extra text is ignored")));
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().at(0).box.text, QString::fromUtf16(c.expected));
        EXPECT_EQ(ui.shown().at(0).box.title, QStringLiteral("Fehler"));
        EXPECT_EQ(ui.shown().at(0).box.icon, Icon::Error);
    }
}

TEST_F(Meldungen, YesNoQuestionHasItsDefaultAndCannotBeCancelled)
{
    const QString frage = QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?");
    // With no answer queued the scripted user interface returns the default of the box, so this
    // call and the next one show that the second argument moves the default from No to Yes.
    EXPECT_FALSE(glFrageJN(frage)); // no answer given: the default button Nein
    EXPECT_TRUE(glFrageJN(frage, true));
    // The box is not escapable, so a queued Cancel is not passed through and the default No comes
    // back. The queued Yes afterwards shows that this answer was used up by its own question.
    ui.answer(Answer::Cancel);
    EXPECT_FALSE(glFrageJN(frage)); // Escape does not leave the box with another answer
    ui.answer(Answer::Yes);
    EXPECT_TRUE(glFrageJN(frage));
    ASSERT_EQ(ui.shown().size(), 4);
    const MessageBox &box = ui.shown().at(0).box;
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.title, QStringLiteral("Frage"));
    EXPECT_EQ(box.text, frage);
    EXPECT_EQ(box.defaultAnswer, Answer::No);
    EXPECT_FALSE(box.escapable);
    EXPECT_EQ(ui.shown().at(1).box.defaultAnswer, Answer::Yes);
}

TEST_F(Meldungen, YesNoCancelQuestionsAnswerOneTwoThree)
{
    const std::pair<Answer, int> answers[] = {{Answer::Yes, 1}, {Answer::No, 2}, {Answer::Cancel, 3}};
    // Both functions have the same signature, which lets the list of pointers form one type, and
    // both must give the same numbers. Escape is allowed here and has a result of its own, 3, that
    // callers must not mix up with 2 for No.
    for (auto fn : {&glFrageJNA, &glFrageJNAlle}) {
        for (const auto &[answer, expected] : answers) {
            ui.clear();
            ui.answer(answer);
            EXPECT_EQ(fn(QStringLiteral("Wollen Sie die geänderten Daten speichern ?")), expected);
            ASSERT_EQ(ui.shown().size(), 1);
            const MessageBox &box = ui.shown().at(0).box;
            EXPECT_EQ(box.buttons, Buttons::YesNoCancel);
            EXPECT_EQ(box.icon, Icon::Question);
            EXPECT_EQ(box.title, QStringLiteral("Frage"));
            EXPECT_EQ(box.defaultAnswer, Answer::Yes);
            EXPECT_TRUE(box.escapable);
        }
    }
}

TEST_F(Meldungen, CommentGoesToTheStatusBar)
{
    EXPECT_TRUE(glKommentar(QStringLiteral("Datensatz 12 von 300")));
    EXPECT_EQ(ui.statusText(), QStringLiteral("Datensatz 12 von 300"));
    // An empty comment clears the status bar; it does not leave the previous text standing.
    glKommentar(QString());
    EXPECT_TRUE(ui.statusText().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
}

// --- the log book ------------------------------------------------------------

TEST_F(Meldungen, LogRecordsAreFixedLengthWindows1252)
{
    // The blanks around the user id and around the text are removed before the record is put
    // together; the blanks between its parts are not affected.
    env.set(QStringLiteral("kennwort"), QStringLiteral("  MUELLER  "));
    ASSERT_TRUE(glLogbuch(QStringLiteral("   Auftrag gespeichert   ")));
    // before the login the user id is empty and the record starts with the blank
    env.set(QStringLiteral("kennwort"), QString());
    ASSERT_TRUE(glLogbuch(QStringLiteral("Zeile 1\r\nZeile 2")));
    ASSERT_TRUE(glLogbuch(QString(300, QLatin1Char('x'))));
    ASSERT_TRUE(glLogbuch(QStringLiteral("Größe geändert")));

    const QByteArray log = logbuch();
    ASSERT_EQ(log.size(), 4 * 252);
    EXPECT_EQ(log.mid(0, 252), record("MUELLER 09:05 16.03.2026 Auftrag gespeichert"));
    // the line break stays inside its record; the next record begins at byte 253
    EXPECT_EQ(log.mid(252, 252), record(" 09:05 16.03.2026 Zeile 1\r\nZeile 2"));
    // The head " 09:05 16.03.2026 " takes 18 bytes, so 232 of the 300 x fit into the record. The
    // next line states this count directly and does not lean on record() for it.
    EXPECT_EQ(log.mid(504, 252), record(" 09:05 16.03.2026 " + QByteArray(300, 'x')));
    EXPECT_EQ(log.mid(504, 250), " 09:05 16.03.2026 " + QByteArray(250 - 18, 'x'));
    // Each umlaut is a single byte in this code page, so it uses up one of the 250. The literal is
    // split after \xDF because the compiler would read the following "e" as another hexadecimal
    // digit.
    EXPECT_EQ(log.mid(756, 252), record(" 09:05 16.03.2026 Gr\xF6\xDF" "e ge\xE4ndert"));
}

TEST_F(Meldungen, AnExistingLogIsAppendedToNeverEmptied)
{
    // Five bytes are no whole record. The new one is appended right behind them, without any
    // alignment to a multiple of 252.
    dir.write(QStringLiteral("LOGBUCH.BIN"), "ALT\r\n");
    ASSERT_TRUE(glLogbuch(QStringLiteral("neu")));
    const QByteArray log = logbuch();
    EXPECT_EQ(log.left(5), QByteArray("ALT\r\n"));
    EXPECT_EQ(log.mid(5), record("MUELLER 09:05 16.03.2026 neu"));
}

TEST_F(Meldungen, OtherLogFilesAreNamedExactly)
{
    // The names differ in case and in extension, and both must be used as they stand: no ".BIN" is
    // added, and nothing is written to the main log book besides.
    ASSERT_TRUE(glLogbuch(QStringLiteral("Übergabe"), gllog::FOXLINK));
    ASSERT_TRUE(glLogbuch(QStringLiteral("Korrektur"), gllog::MOBKORR));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("LOG_FOXLINK"))), record("MUELLER 09:05 16.03.2026 \xDC" "bergabe"));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("log_mobkorr.bin"))), record("MUELLER 09:05 16.03.2026 Korrektur"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("LOGBUCH.BIN"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("LOG_FOXLINK.BIN"))));
}

TEST_F(Meldungen, ErrorLogRecordsAreNotPadded)
{
    // In contrast to the log book, this file takes texts of any length: the 300 y stay whole and
    // the records end directly with CR LF. They can therefore be told apart by their line ends,
    // not by an offset. The third call names a file of its own and must leave no trace in the
    // first.
    ASSERT_TRUE(glErrLog(QStringLiteral("Fehler 1")));
    ASSERT_TRUE(glErrLog(QString(300, QLatin1Char('y'))));
    ASSERT_TRUE(glErrLog(QStringLiteral("Update"), QStringLiteral("update_logbuch.txt")));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("err_log.bin"))),
              "MUELLER 09:05 16.03.2026 Fehler 1\r\nMUELLER 09:05 16.03.2026 " + QByteArray(300, 'y') + "\r\n");
    EXPECT_EQ(readFile(dir.file(QStringLiteral("update_logbuch.txt"))), QByteArray("MUELLER 09:05 16.03.2026 Update\r\n"));
}

TEST_F(Meldungen, PersonalDataLogIsScrambledThenCutPaddingStaysPlain)
{
    // The three parts are trimmed separately and joined with "#!#". Head and text make 66 bytes
    // here, so 184 blanks follow.
    ASSERT_TRUE(glLogPers(QStringLiteral("Datensatz geändert: "), QStringLiteral(" 4711 "),
                          QStringLiteral(" Müller, Hans ")));
    const QString lang = QString(240, QLatin1Char('a'));
    ASSERT_TRUE(glLogPers(lang, QStringLiteral("1"), QStringLiteral("Name")));

    const QByteArray log = readFile(dir.file(QStringLiteral("ZEITPERS.FPT")));
    ASSERT_EQ(log.size(), 2 * 252);
    const QByteArray plain = toCp1252(u"MUELLER 09:05 16.03.2026 Datensatz geändert:#!#4711#!#Müller, Hans");
    const QByteArray first = log.left(252);
    // The order matters: the text is scrambled first and padded afterwards. Applying glCryptBytes
    // to the whole record would turn the padding into other bytes, so a reader must leave it out
    // to get the plain text back.
    EXPECT_EQ(first.left(plain.size()), glCryptBytes(plain));
    EXPECT_EQ(first.mid(plain.size(), 250 - plain.size()), QByteArray(250 - plain.size(), ' '));
    EXPECT_EQ(first.right(2), QByteArray("\r\n"));
    EXPECT_EQ(glCryptBytes(first.left(plain.size())), plain);

    // a long text: the whole text is scrambled, then cut to 250 characters
    const QByteArray longPlain = "MUELLER 09:05 16.03.2026 " + toCp1252(lang) + "#!#1#!#Name";
    // Head, text, separators, number and name come to 276 bytes. The cut leaves 225 of the 240
    // letters and loses the number and the name completely. As each byte is scrambled on its own,
    // the part that remains can still be turned back.
    EXPECT_EQ(log.mid(252, 250), glCryptBytes(longPlain).left(250));
    EXPECT_EQ(log.mid(502, 2), QByteArray("\r\n"));
}

TEST(GlCrypt, IsItsOwnInverseAndKeepsCodeZero)
{
    QByteArray all;
    for (int c = 0; c < 256; ++c)
        all.append(char(c));
    // Each byte c becomes (256 - c) modulo 256: "A" is 65 and becomes 191, and 191 becomes 65
    // again. 0 and 128 map to themselves, so the same call serves both directions.
    const QByteArray once = glCryptBytes(all);
    EXPECT_EQ(once.size(), 256);
    EXPECT_EQ(glCryptBytes(once), all);
    EXPECT_EQ(once.at(0), '\0');
    EXPECT_EQ(static_cast<unsigned char>(once.at('A')), 256 - 'A');
    EXPECT_EQ(static_cast<unsigned char>(once.at(128)), 128);

    // every character of the code page, also those scrambled into its five
    // unassigned codes ("s" gives 0x8D), comes back unchanged
    QString text;
    for (int c = 0; c < 256; ++c) {
        // For these five codes the text form uses the control character of the same number.
        // Without that agreement a scrambled character falling on one of them could not be told
        // from another and would be lost on the way back.
        const bool unassigned = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        text += unassigned ? QString(QChar(char16_t(c))) : fromCp1252(all.mid(c, 1));
    }
    const QString scrambled = glCrypt(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(glCrypt(scrambled), text);
    EXPECT_EQ(glCrypt(QStringLiteral("Passwort")).size(), 8);
    EXPECT_EQ(glCrypt(glCrypt(QStringLiteral("Geheim süß"))), QStringLiteral("Geheim süß"));
    // A character with code zero must stay a text of length 1 and not be taken for the end of the
    // string.
    EXPECT_EQ(glCrypt(QString(QChar(0))), QString(QChar(0)));
}

// --- the database folder and a log file that cannot be written --------------

TEST_F(Meldungen, DatabaseFolderIsTheFirstFolderOfSetpath)
{
    const QString cwd = QDir::currentPath();
    const QString d = dir.path();
    struct Case {
        QString setpath;
        QString expected;
    };
    // The result ends in exactly one slash, whether setpath had a slash, a backslash or neither.
    // Blanks around the first entry are dropped, everything from the first ";" on is ignored, and
    // relative entries are resolved against the current folder, with ".." worked out. An empty
    // setting gives the current folder itself.
    const Case cases[] = {
        {QString(), cwd + u'/'},
        {d, d + u'/'},
        {QStringLiteral("  ") + d + QStringLiteral("/  ;/anderer/ordner"), d + u'/'},
        {QString(d).replace(u'/', u'\\') + QStringLiteral("\\"), d + u'/'},
        {QStringLiteral("daten\\dat2026;x"), cwd + QStringLiteral("/daten/dat2026/")},
        {QStringLiteral("..\\dat"), QDir::cleanPath(cwd + QStringLiteral("/../dat")) + u'/'},
    };
    for (const Case &c : cases) {
        env.set(QStringLiteral("setpath"), c.setpath);
        EXPECT_EQ(glDBCPfad(), c.expected) << c.setpath.toStdString();
    }
}

TEST_F(Meldungen, LogThatCannotBeWrittenReportsOnceAndNeverRecurses)
{
    const QString datei = dir.write(QStringLiteral("eine_datei"), "x");
    // Two ways to fail that hold for every user: a folder that does not exist, and a path that
    // runs through an ordinary file. The third, a folder without write permission, is added below
    // if it has any effect.
    QStringList folders = {dir.file(QStringLiteral("fehlt/auch")), datei + QStringLiteral("/darunter")};
    const QString gesperrt = dir.file(QStringLiteral("gesperrt"));
    if (geteuid() != 0) { // the super-user writes into any folder
        QDir().mkdir(gesperrt);
        ::chmod(QFile::encodeName(gesperrt).constData(), 0555);
        folders << gesperrt;
    }
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        env.set(QStringLiteral("setpath"), folder);

        ohneMeldungen("0");
        ui.clear();
        EXPECT_FALSE(glLogbuch(QStringLiteral("a")));
        EXPECT_FALSE(glLogPers(QStringLiteral("a"), QString(), QString()));
        EXPECT_FALSE(glErrLog(QStringLiteral("a")));
        // One box for each of the three failed calls. More would mean that reporting the failure
        // had tried to log itself again.
        ASSERT_EQ(ui.shown().size(), 3);
        for (const auto &s : ui.shown()) {
            EXPECT_EQ(s.box.text, kLogFehler);
            EXPECT_EQ(s.box.title, QStringLiteral("Fehler"));
        }
        ui.clear();
        // The result stays true although the log failed: it speaks for the message, which was
        // shown. Only the direct log functions above return false.
        EXPECT_TRUE(glMeldung(QStringLiteral("b"), true)); // the failure, then the message itself
        ASSERT_EQ(ui.shown().size(), 2);
        EXPECT_EQ(ui.shown().at(0).box.text, kLogFehler);
        EXPECT_EQ(ui.shown().at(1).box.text, QStringLiteral("b"));

        // messages routed to the log book: the failure is dropped, nothing shown
        ohneMeldungen("1");
        // With this setting the report of the failure would itself be sent to the log book that
        // cannot be written, and so on without end. It has to be dropped at this point; the false
        // from glLogbuch is then the one sign of the failure.
        ui.clear();
        EXPECT_TRUE(glMeldung(QStringLiteral("c")));
        EXPECT_TRUE(glFehler(QStringLiteral("c"), true));
        EXPECT_TRUE(glError(1884, QStringLiteral("c")));
        EXPECT_FALSE(glLogbuch(QStringLiteral("c")));
        EXPECT_TRUE(ui.shown().isEmpty());
    }
    if (geteuid() != 0)
        ::chmod(QFile::encodeName(gesperrt).constData(), 0755);
    // The attempt to write below the file must not have changed its content.
    EXPECT_EQ(readFile(datei), QByteArray("x"));
}

TEST_F(Meldungen, LogNameMustNotLeaveTheDatabaseFolder)
{
    // The database folder is placed one level down so that a file written outside it would land in
    // the temporary folder, where the test can see it.
    const QString inner = dir.file(QStringLiteral("db"));
    ASSERT_TRUE(QDir().mkdir(inner));
    env.set(QStringLiteral("setpath"), inner);
    // Backslashes count as separators just like slashes, and a name leading into a subfolder is
    // refused along with those leading out.
    for (const char *name : {"../aussen.bin", "..\\aussen.bin", "..", "sub/x"}) {
        SCOPED_TRACE(name);
        ui.clear();
        EXPECT_FALSE(glLogbuch(QStringLiteral("a"), QString::fromLatin1(name)));
        EXPECT_FALSE(glErrLog(QStringLiteral("a"), QString::fromLatin1(name)));
        ASSERT_EQ(ui.shown().size(), 2);
        EXPECT_EQ(ui.shown().at(0).box.text, kLogFehler);
    }
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("aussen.bin"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(Meldungen, AppendsOfSeveralProcessesStayWholeRecords)
{
    constexpr int kProcesses = 6;
    constexpr int kRecords = 200;
    for (int p = 0; p < kProcesses; ++p) {
        // Each child works on a copy of the fixture and shares with the others just the log file
        // on disk.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The user id WS0 to WS5 opens every record, so a record tells which process wrote it.
            env.set(QStringLiteral("kennwort"), QStringLiteral("WS%1").arg(p));
            bool ok = true;
            // The text is repeated 1 to 12 times, so that short records and ones cut at 250 bytes
            // alternate. "&& ok" stands behind the call so that a failure does not skip the
            // remaining writes.
            for (int i = 0; i < kRecords; ++i)
                ok = glLogbuch(QStringLiteral("Satz %1 von Arbeitsplatz %2 ").arg(i).arg(p).repeated(1 + i % 12)) && ok;
            // _exit ends the child without running destructors or the rest of the test program;
            // otherwise the fixture's clean-up would run once in every child.
            _exit(ok ? 0 : 1);
        }
    }
    for (int p = 0; p < kProcesses; ++p) {
        int status = 0;
        wait(&status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    const QByteArray log = logbuch();
    ASSERT_EQ(log.size(), qsizetype(kProcesses) * kRecords * 252);
    QSet<QByteArray> seen;
    for (qsizetype off = 0; off < log.size(); off += 252) {
        const QByteArray rec = log.mid(off, 252);
        ASSERT_EQ(rec.right(2), QByteArray("\r\n")) << "record at " << off;
        ASSERT_TRUE(rec.startsWith("WS")) << "record at " << off;
        // One digit is enough for the process number as long as kProcesses stays at 10 or less.
        const int p = rec.at(2) - '0';
        // "WS0 09:05 16.03.2026 " is 21 bytes long, so the text begins at byte 21. Its start up to
        // " von", such as "Satz 17", names the record within its process. A longer user id would
        // shift this offset.
        const QByteArray head = rec.mid(21, 40);
        const QByteArray satz = head.left(head.indexOf(" von"));
        EXPECT_TRUE(rec.contains("von Arbeitsplatz " + QByteArray::number(p))) << "mixed record at " << off;
        seen.insert(QByteArray::number(p) + ':' + satz);
    }
    // The set merges duplicates. Together with the exact file size above, 1200 different entries
    // show that no record was lost or written twice.
    EXPECT_EQ(seen.size(), kProcesses * kRecords);
}

TEST_F(Meldungen, ALogBookOnAFullDiskKeepsItsWholeRecordsAndSaysSo)
{
    ASSERT_TRUE(glLogbuch(QStringLiteral("vorher")));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // a child whose files may grow to two records and a part of a third
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        // 604 bytes: "vorher" already takes 252, "passt noch" fills up to 504, and the next record
        // would need 756. Its first 100 bytes would still fit, which is exactly the partial write
        // that must not remain in the file.
        limit.rlim_cur = 2 * 252 + 100;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(11);
        ui.clear();
        const bool passt = glLogbuch(QStringLiteral("passt noch"));
        const bool voll = glLogbuch(QStringLiteral("passt nicht mehr"));
        const bool gemeldet = ui.shown().size() == 1 && ui.shown().at(0).box.text == kLogFehler;
        // The exit code is all the child can report. 1 means that the log behaved differently,
        // while 10 and 11 tell that the limit could not be set up at all.
        _exit(passt && !voll && gemeldet ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the record that does not fit is refused and reported";
    // The limit applied to the child alone, so the parent can write again. Its record must begin
    // at byte 504; left-over bytes of the refused one would shift it and every later record.
    ASSERT_TRUE(glLogbuch(QStringLiteral("nachher")));
    const QByteArray log = logbuch();
    ASSERT_EQ(log.size(), 3 * 252) << "no part of the refused record is left";
    EXPECT_EQ(log.mid(0, 252), record("MUELLER 09:05 16.03.2026 vorher"));
    EXPECT_EQ(log.mid(252, 252), record("MUELLER 09:05 16.03.2026 passt noch"));
    EXPECT_EQ(log.mid(504, 252), record("MUELLER 09:05 16.03.2026 nachher"));
}
