// The split of the terminals' import file on both engines: per-person files,
// the remainder (unknown persons, lines without a person field, person files
// that cannot be written), the archive, a leftover working file, the scanner
// conversion program through the hook runner, and the person files' names.

#include "platform/core/cp1252.h"
#include "platform/db/session.h"
#include "programs/stapelutil/terminalaufteilung.h"
#include "tests/programs/gldatentest.h"
#include "tests/programs/hooktest.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using vz::stap::Terminalpfade;

namespace {

// Turns a UTF-8 literal into the Windows-1252 bytes the files hold, so umlauts compare as single
// bytes.
QByteArray b(const char *utf8)
{
    return vz::toCp1252(QString::fromUtf8(utf8));
}

// A file that cannot be opened reads as "<fehlt>", so a comparison with an empty or expected
// content fails visibly instead of passing for a missing file.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Replaces the whole content. The assertion only leaves this helper, not the calling test, and the
// file is closed on return, so the code under test sees all bytes.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// Cuts the log into records of 252 bytes and keeps the first 250 of each as text. An incomplete
// record at the end is dropped: 504 bytes give two entries, 600 bytes also two.
QStringList logbuch(const QString &ordner)
{
    const QByteArray all = lesen(ordner + QStringLiteral("/LOGBUCH.BIN"));
    QStringList out;
    for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
        out.append(vz::fromCp1252(all.mid(i, 250)).trimmed());
    return out;
}

// The sample lines carry no line end. Each test adds CR LF, LF or nothing, which lets it check
// that the output is always written with CR LF.
const QByteArray kP1a = b("P1\t1\t16.03.2026 07:00\tA1\tT1\t\t\t\t");
const QByteArray kP1b = b("P1\t4\t16.03.2026 16:00");
const QByteArray kP2 = b("P2\t4\t16.03.2026 15:00");
const QByteArray kP3 = b("P3\t4\t16.03.2026 15:30");
const QByteArray kP4 = b("P4\t4\t16.03.2026 15:45");
const QByteArray kP9 = b("P9\t4\t16.03.2026 14:00");
// Starts with P1, yet without a tab there is no person field to read. kOhnePerson below has the
// tab but an empty first field. Both must end in the remainder with the same log text.
const QByteArray kOhneTab = b("P1 ohne Tabulator");
const QByteArray kOhnePerson = b("\t4\t16.03.2026 14:00");

class Terminalaufteilung : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer that must outlive this call.
        static const QByteArray text = vz::test::dictionaryTables({"pers"});
        return text.constData();
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or a fatal failure in the base class only returns from the base SetUp, so this
        // one has to stop by itself before it asks for the session.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // The import and data folders need the closing slash, as file names are appended to them
        // directly.
        pfade.importordner = import.path() + u'/';
        pfade.importdatei = QStringLiteral("TIMEBOY.TXT");
        pfade.datordner = dat.path() + u'/';
        pfade.hookordner = hooks.path();
        // P1 and P2 share a name, P3's name would make a path, P4's file
        // cannot be written (a folder stands in its place)
        person("P1", "Meier", "Hans");
        // The blanks around the name are trimmed, so P2 gets the same file Meier_Hans.txt as P1.
        person("P2", " Meier ", "Hans");
        person("P3", "../Ab/er", "C:ö*?");
        person("P4", "Voll", "Platte");
        // Opening a folder for writing fails on every platform, which gives a write error without
        // touching permissions.
        QDir().mkpath(pfade.datordner + QStringLiteral("Voll_Platte.txt"));
    }
    void person(const char *nr, const char *name1, const char *name2)
    {
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("INSERT INTO {pers} (\"pers_nr\", \"name1\", \"name2\") "
                                                           "VALUES (?, ?, ?)"),
                                            {QString::fromLatin1(nr), QString::fromUtf8(name1), QString::fromUtf8(name2)})));
    }
    // Runs one split; uebernehmen is the clerk's answer to the question about new data. A failed
    // call is recorded and yields an empty result, so the checks after it can still run.
    vz::stap::Aufteilergebnis aufteilen(const QString &verfahren, bool uebernehmen = true)
    {
        auto erg = vz::stap::terminalimportAufteilen(*sitzung, pfade, verfahren, uebernehmen);
        EXPECT_TRUE(erg.ok()) << (erg.ok() ? "" : erg.error().text.toStdString());
        return erg ? *erg : vz::stap::Aufteilergebnis();
    }
    // Lists the archived files by name pattern, sorted by name; their exact names are left open.
    QStringList archive() const
    {
        return QDir(import.path()).entryList({QStringLiteral("NeuerStapel*.int")}, QDir::Files, QDir::Name);
    }

    Session *sitzung = nullptr;
    vz::test::TempDir import, dat, hooks;
    Terminalpfade pfade;
    const QString timeboy = QString::fromUtf16(vz::stap::kVerfahrenTimeboy);
    const QString scanner = QString::fromUtf16(vz::stap::kVerfahrenScanner);
};

TEST_P(Terminalaufteilung, PersonFilesRemainderAndArchive)
{
    // Counted as the log counts them: 1 P1, 2 P9, 3 P2 (ended by LF alone), 4 no tab, 5 empty, 6
    // P3, 7 P4, 8 no person, 9 P1 without a line end.
    const QByteArray datei = kP1a + "\r\n" + kP9 + "\r\n" + kP2 + "\n" + kOhneTab + "\r\n\r\n" + kP3 + "\r\n" + kP4
                             + "\r\n" + kOhnePerson + "\r\n" + kP1b;
    schreiben(pfade.importpfad(), datei);
    const auto stand = vz::stap::terminalimportPruefen(pfade, timeboy);
    EXPECT_TRUE(stand.importVorhanden);
    EXPECT_EQ(stand.frage, u"Es sind neue Daten von mobilen Geräten vorhanden.\r\rWollen Sie diese Daten jetzt importieren?");

    const auto erg = aufteilen(timeboy);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Meier_Hans.txt")), kP1a + "\r\n" + kP2 + "\r\n" + kP1b + "\r\n")
        << "one file for two persons of one name, lines in arrival order";
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("__Ab_er_C_ö__.txt")), kP3 + "\r\n") << "the name made safe";
    EXPECT_EQ(lesen(pfade.importpfad()), kP9 + "\r\n" + kOhneTab + "\r\n" + kP4 + "\r\n" + kOhnePerson + "\r\n")
        << "the remainder is the import file anew";
    // P1 twice, P2 and P3 are distributed. With the four that remain this makes eight of nine
    // lines, since the empty line counts for neither side.
    EXPECT_EQ(erg.verteilt, 4);
    EXPECT_EQ(erg.rest, 4);
    EXPECT_FALSE(QFile::exists(pfade.arbeitspfad()));
    ASSERT_EQ(archive().size(), 1);
    EXPECT_EQ(erg.archive, archive());
    EXPECT_EQ(lesen(pfade.importordner + archive().first()), datei) << "the archive is the import as delivered";
    const QStringList log = logbuch(folder().folder());
    for (const char *erwartet : {"Zeile 2 von NeuerStapel.txt bleibt in TIMEBOY.TXT: die Personalnummer P9 ist nicht vorhanden",
                                 "Zeile 4 von NeuerStapel.txt bleibt in TIMEBOY.TXT: die Zeile hat kein Feld Personalnummer",
                                 "Zeile 7 von NeuerStapel.txt bleibt in TIMEBOY.TXT: die Datei Voll_Platte.txt kann nicht",
                                 "Zeile 8 von NeuerStapel.txt bleibt in TIMEBOY.TXT: die Zeile hat kein Feld Personalnummer"}) {
        const QString e = QString::fromUtf8(erwartet);
        EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString &l) { return l.contains(e); }))
            << erwartet << "\n" << log.join(u'\n').toStdString();
    }
    // An exact count, so that neither the empty line nor a distributed one leaves an entry.
    EXPECT_EQ(log.size(), 4) << log.join(u'\n').toStdString();

    // the remainder is offered again; a second import appends to the person file
    schreiben(pfade.importpfad(), kP1b + "\r\n");
    // The import file now holds just one line of a known person; the earlier remainder was
    // overwritten above.
    const auto zweite = aufteilen(timeboy);
    EXPECT_EQ(zweite.rest, 0);
    // The line of P1 stands there twice: a repeated line is appended again, not recognised as a
    // duplicate.
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Meier_Hans.txt")),
              kP1a + "\r\n" + kP2 + "\r\n" + kP1b + "\r\n" + kP1b + "\r\n");
    EXPECT_TRUE(QFile::exists(pfade.importpfad()));
    EXPECT_EQ(QFileInfo(pfade.importpfad()).size(), 0) << "every person known: the import file is empty";
    EXPECT_FALSE(vz::stap::terminalimportPruefen(pfade, timeboy).importVorhanden) << "and the next start asks nothing";
    EXPECT_EQ(archive().size(), 2);
}

TEST_P(Terminalaufteilung, ALeftoverWorkingFileIsSplitFirst)
{
    // Both files exist at once, as after a split that was broken off while new data came in.
    schreiben(pfade.arbeitspfad(), kP1a + "\r\n");
    schreiben(pfade.importpfad(), kP1b + "\r\n");
    const auto stand = vz::stap::terminalimportPruefen(pfade, timeboy);
    EXPECT_TRUE(stand.arbeitsdateiVorhanden);
    EXPECT_TRUE(stand.importVorhanden);

    // the clerk says no: the leftover is split all the same, the import stays
    aufteilen(timeboy, false);
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Meier_Hans.txt")), kP1a + "\r\n");
    EXPECT_EQ(lesen(pfade.importpfad()), kP1b + "\r\n");
    EXPECT_FALSE(QFile::exists(pfade.arbeitspfad()));

    // a leftover with yes: leftover first, then the import
    schreiben(pfade.arbeitspfad(), kP2 + "\r\n");
    aufteilen(timeboy, true);
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Meier_Hans.txt")), kP1a + "\r\n" + kP2 + "\r\n" + kP1b + "\r\n");
    // One archive from the run answered with no, then one for the leftover and one for the import
    // of the second run.
    EXPECT_EQ(archive().size(), 3);
}

// Whether an empty file counts as new data depends on the procedure, and a procedure name that is
// not known never reports any.
TEST_P(Terminalaufteilung, NothingToDo)
{
    schreiben(pfade.importpfad(), {});
    EXPECT_FALSE(vz::stap::terminalimportPruefen(pfade, timeboy).importVorhanden) << "an empty import file";
    EXPECT_TRUE(vz::stap::terminalimportPruefen(pfade, scanner).importVorhanden) << "the scanner's at any size";
    EXPECT_FALSE(vz::stap::terminalimportPruefen(pfade, QStringLiteral("ANDERS")).importVorhanden);
    const auto erg = aufteilen(timeboy);
    EXPECT_TRUE(archive().isEmpty());
    EXPECT_TRUE(erg.meldungen.isEmpty());
}

TEST_P(Terminalaufteilung, AWorkingFileThatCannotBeReadStays)
{
    // The path exists but cannot be opened as a file, so the leftover can be neither split nor
    // skipped.
    QDir().mkpath(pfade.arbeitspfad()); // a folder under the working file's name
    schreiben(pfade.importpfad(), kP1a + "\r\n");
    const auto erg = aufteilen(timeboy);
    // Asserted, because first() below needs an element.
    ASSERT_EQ(erg.meldungen.size(), 1);
    EXPECT_TRUE(erg.meldungen.first().startsWith(u"Der Integrationsstapel: ")) << erg.meldungen.first().toStdString();
    EXPECT_EQ(lesen(pfade.importpfad()), kP1a + "\r\n") << "nothing is taken over onto it";
    EXPECT_TRUE(archive().isEmpty());
}

// The conversion program gets both paths; its unknown persons wait in a file
// beside the import, split first at the next start.
TEST_P(Terminalaufteilung, ScannerThroughTheHookRunner)
{
    const QString argumente = hooks.file(QStringLiteral("argumente"));
    vz::test::hookSkript(hooks.path(), QString::fromUtf16(vz::stap::kScannerProgramm),
                         "printf '%s\\n' \"$@\" > \"" + QFile::encodeName(argumente) + "\"; cp \"$1\" \"$2\"");
    schreiben(pfade.importpfad(), kP1a + "\r\n" + kP9 + "\r\n");
    const auto stand = vz::stap::terminalimportPruefen(pfade, scanner);
    EXPECT_EQ(stand.frage, u"Es sind neue Daten von Scannern vorhanden.\r\rWollen Sie diese Daten jetzt importieren?");
    aufteilen(scanner);
    EXPECT_EQ(vz::test::hookAusgabe(argumente), (QStringList{pfade.importpfad(), pfade.arbeitspfad()}));
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Meier_Hans.txt")), kP1a + "\r\n");
    // For the scanner the unknown P9 goes to a file of its own, as the import file must stay as
    // the program left it.
    EXPECT_EQ(lesen(pfade.scannerrestpfad()), kP9 + "\r\n");
    EXPECT_EQ(lesen(pfade.importpfad()), kP1a + "\r\n" + kP9 + "\r\n") << "the import file is the program's";
    EXPECT_EQ(archive().size(), 1);

    // the person exists now: the next start splits the remainder, without the program
    QFile::remove(pfade.importpfad());
    person("P9", "Neu", "Nina");
    // The scanner's remainder counts as a leftover working file.
    EXPECT_TRUE(vz::stap::terminalimportPruefen(pfade, scanner).arbeitsdateiVorhanden);
    aufteilen(scanner);
    EXPECT_EQ(lesen(pfade.datordner + QStringLiteral("Neu_Nina.txt")), kP9 + "\r\n");
    EXPECT_FALSE(QFile::exists(pfade.scannerrestpfad()));
    EXPECT_EQ(archive().size(), 2);
}

// Needs no database, so it runs once and not per engine.
TEST(Terminaldateiname, PersonFileNamesAreSafe)
{
    // Blanks and line ends at the edges go, and a forbidden character becomes an underscore. A
    // pair of dots becomes one underscore too: "../.." gives three, and the one joining both names
    // makes "____x.txt".
    const struct {
        const char *name1, *name2, *datei;
    } faelle[] = {
        {" Meier ", "Hans ", "Meier_Hans.txt"},
        {"../..", "x", "____x.txt"},
        {"a/b\\c", "d:e", "a_b_c_d_e.txt"},
        {"<>|", "\"?*", "_______.txt"},
        {"Tab\tStop", "Zeile\r\n", "Tab_Stop_Zeile.txt"},
        {"Müller", "Jürgen", "Müller_Jürgen.txt"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(vz::stap::personendateiname(QString::fromUtf8(f.name1), QString::fromUtf8(f.name2)),
                  QString::fromUtf8(f.datei))
            << f.name1 << "|" << f.name2;
}

// Runs every TEST_P of the fixture once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Terminalaufteilung, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
