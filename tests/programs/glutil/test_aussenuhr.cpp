// The import of the outside clock's file "Personen.csv" over the fixture file
// tests/programs/daten/Personen.csv (Windows-1252, CR LF): header lines in
// mixed case, the 60-day and year bounds, repeated and unknown keys, an
// absence, an AIDA and a hand stamp, lines that do not read - on both engines.

#include "tests/programs/mttest.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glfenster.h"
#include "programs/personaltag/aussenuhr.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::test::MtTest;
using vz::test::R;

// These parsing helpers work on plain text and need no database, so this is a simple TEST that
// runs once, while the TEST_P cases below run once per engine.
TEST(AussenuhrZeilen, FieldsAndReasons)
{
    // Fields are counted from 1, and an empty field keeps its place: in "a;b;;d" field 4 is "d". A
    // number past the end gives an empty text; the comparison does not tell a null QString from an
    // empty one.
    EXPECT_EQ(vz::pt::aussenuhrFeld(u"a;b;;d"_s, 2), u"b");
    EXPECT_EQ(vz::pt::aussenuhrFeld(u"a;b;;d"_s, 4), u"d");
    EXPECT_EQ(vz::pt::aussenuhrFeld(u"a;b"_s, 9), QString());
    // A header line is known by the whole word in its first field, in whatever case, so "Dat" is
    // not enough.
    EXPECT_TRUE(vz::pt::aussenuhrKopfzeile(u"DaTuM;x"_s));
    EXPECT_FALSE(vz::pt::aussenuhrKopfzeile(u"Dat;x"_s));

    // `soll` is the target time in minutes and is compared only for lines that read: "8:30" is 8 *
    // 60 + 30 = 510, and "10.15" with a point gives 615. A missing target reads as 0. The lines
    // also show that fields missing at the end do no harm, while "24:00" is refused and "23:59"
    // taken.
    struct Fall {
        const char *zeile;
        const char *grund; // empty: reads
        double soll;
    } faelle[] = {
        {"16.03.2026;K1;8:30;;;;07:00;15:00;", "", 510},
        {"16.03.2026;K1;10.15;;;;00:00;23:59;", "", 615}, // hours and minutes around the separator
        {"16.03.2026;K1;;;;;;;", "", 0},
        {"16.3.2026;K1;8:00", "", 480},
        {"32.03.2026;K1;8:00", "Das Datum '32.03.2026' ist ungültig.", 0},
        {";K1;8:00", "Das Datum '' ist ungültig.", 0},
        {"16.03.2026;K1;8:00;;;;24:00;", "Die Kommen-Zeit '24:00' ist ungültig.", 0},
        {"16.03.2026;K1;8:00;;;;07:00;7:5", "Die Gehen-Zeit '7:5' ist ungültig.", 0},
        {"16.03.2026;K1;8:75", "Die Sollzeit '8:75' ist ungültig.", 0},
        {"16.03.2026;K1234567890ABC;8:00", "Das Feld 2 ist länger als 13 Zeichen.", 0},
        {"16.03.2026;K1;8:00;;;;;;ABCDEFGHIJK", "Das Feld 9 ist länger als 10 Zeichen.", 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto r = vz::pt::aussenuhrZeileLesen(QString::fromUtf8(f.zeile));
        // The reader answers a variant, either the reason as text or the line read. The kind is
        // asserted before `std::get`, which would throw on the wrong one; a failed assertion also
        // ends the remaining cases.
        if (*f.grund) {
            ASSERT_TRUE(std::holds_alternative<QString>(r));
            EXPECT_EQ(std::get<QString>(r), QString::fromUtf8(f.grund));
        } else {
            ASSERT_TRUE(std::holds_alternative<vz::pt::Aussenuhrzeile>(r));
            EXPECT_EQ(std::get<vz::pt::Aussenuhrzeile>(r).sollminuten, f.soll);
        }
    }
}

// Each test starts with one person, P1 with the key K1, the accounts SOLL, SALDO and KRANKKTO, and
// two stamps on 16.03.2026. Tests run the import through `importieren` and compare tables through
// `stand`; what the list window would show is caught in `liste`.
class Aussenuhr : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that method, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ordner = folder().folder() + u"/zedat"_s;
        ASSERT_TRUE(QDir().mkpath(ordner));
        // the file found without regard to case
        ASSERT_TRUE(QFile::copy(vz::test::sourceRoot() + u"/tests/programs/daten/Personen.csv"_s,
                                ordner + u"/PERSONEN.CSV"_s));
        env.set(u"zedatpfad"_s, ordner);
        env.set(u"zkto_soll"_s, u"SOLL"_s);
        env.set(u"zkto_saldo"_s, u"SALDO"_s);
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}, {"jaabdatum", QDate(2026, 2, 28)}})});
        // K1 is the only key given to a person here, so K2 in the file stays unknown and is listed
        // as FEHLT.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Max"}, {"pzekey", "K1"},
                           {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
        RowValues krank = R({{"zson_nr", "KRANK"}, {"bez", "Krank"}, {"zkto_nr", "KRANKKTO"}, {"proz", 100},
                             {"ref_ze", "KR"}});
        zeilen("zson", {krank});
        zeilen("zkto", {konto("KRANKKTO", "Krankheit", 2), konto("SOLL", "Soll"), konto("SALDO", "Saldo")});
        // the AIDA stamp of the day (status 1 kept) and a hand stamp
        zeilen("zeitstem", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 16)}, {"lfd_nr", 1}, {"taste", 1},
                               {"uhrorg", "06:55"}, {"uhrist", "06:55"}, {"status", 1}, {"terminal", "AIDA"}}),
                            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 16)}, {"lfd_nr", 2}, {"taste", 2},
                               {"uhrorg", "16:00"}, {"uhrist", "16:10"}, {"status", 2}, {"terminal", "T1"}})});
        // The window is replaced by a function that writes the list's rows as "key=person ". A
        // failed query leaves "?", so an empty `liste` is not mistaken for an error.
        glSetListenfenster([this](const QString &alias, const QString &, const QString &) {
            // the import's own session is the current one while the window shows
            auto r = vz::db::currentSession()->query(Query(u"SELECT pzekey, pers_nr FROM {"_s + alias + u"} ORDER BY pzekey"_s));
            liste = u"?"_s;
            if (r) {
                liste.clear();
                for (const auto &z : r->rows)
                    liste += z.at(0).toString().trimmed() + u'=' + z.at(1).toString().trimmed() + u' ';
            }
        });
    }
    // The window function holds `this` and must go before the fixture does. The clock is shared by
    // the whole process, and some tests move it, so it is put back to 16.03.2026 09:05.
    void TearDown() override
    {
        glSetListenfenster({});
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5)));
        MtTest::TearDown();
    }

    vz::pt::Aussenuhrergebnis importieren(bool zeigen = true)
    {
        return vz::pt::aussenuhrImportieren(databasePtr(), zeigen);
    }

    // One text per row, always in the order stamps, day plans, account values. Tests rely on it:
    // with four stamps, index 4 is the first day plan. The sorting makes two snapshots comparable.
    QStringList stand()
    {
        QStringList out = zeilenText("SELECT datum, taste, uhrorg, uhrist, status, terminal, lfd_nr FROM {zeitstem} "
                                     "ORDER BY datum, taste, terminal");
        out += zeilenText("SELECT datum, zson_nr1, zson_nr2, vondatum, bisdatum FROM {zpla} ORDER BY datum");
        out += zeilenText("SELECT datum, zkto_nr, wert FROM {zeitwert} ORDER BY datum, zkto_nr");
        return out;
    }

    QString ordner;
    QString liste;
};

TEST_P(Aussenuhr, ImportsTheFileLineByLine)
{
    const vz::pt::Aussenuhrergebnis r = importieren();
    ASSERT_TRUE(r.gelesen);
    EXPECT_EQ(r.uebernommen, 4) << "15.01., 16.03., the absence and the reason without a kind";
    EXPECT_EQ(r.unbekannt, QStringList{u"K2"_s}) << "a repeated key is looked up once";
    EXPECT_EQ(liste, u"K1=P1 K2=FEHLT "_s);
    // The numbers are those of the lines in the file, and the reasons are the texts of the line
    // reader. One bad line does not stop the lines after it.
    EXPECT_EQ(r.fehler, (QStringList{u"Zeile 10: Die Kommen-Zeit '25:00' ist ungültig."_s,
                                      u"Zeile 11: Das Datum '31.02.2026' ist ungültig."_s,
                                      u"Zeile 12: Die Sollzeit '8:75' ist ungültig."_s,
                                      u"Zeile 13: Das Feld 2 ist länger als 13 Zeichen."_s}));
    EXPECT_TRUE(boxes().last().startsWith(u"Diese Zeilen der AIDA-Datei wurden nicht übernommen:\r\rZeile 10: "_s));
    EXPECT_TRUE(logbook().last().endsWith(u"AIDA-Import: Zeile 13: Das Feld 2 ist länger als 13 Zeichen."_s));

    const QStringList s = stand();
    // The 15.01. is just inside the bound: 16 days to the end of January, 28 in February and 16 in
    // March make 60. On 16.03. the AIDA stamp moves from 06:55 to 07:05 in its own row, so lfd_nr
    // stays 1.
    EXPECT_EQ(s.mid(0, 4), (QStringList{
                               u"2026-01-15|1|07:00|07:00|0|AIDA|1"_s, // 60 days back: imported, 61 not
                               u"2026-01-15|2|15:00|15:00|0|AIDA|1"_s,
                               u"2026-03-16|1|07:05|07:05|1|AIDA|1"_s, // its own stamp, status kept
                               u"2026-03-16|2|16:00|16:10|2|T1|2"_s,   // the hand stamp stays, none appended
                           }))
        << s.join(u'\n').toStdString();
    EXPECT_EQ(s.at(4), u"2026-03-13|KRANK|KRANK|2026-03-13|2026-03-13"_s);
    // 480 is a target of 8 hours in minutes.
    EXPECT_TRUE(s.contains(u"2026-03-13|KRANKKTO|480"_s)) << "the day's target on the kind's account";
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {info} WHERE aidaimport IS NOT NULL"), QStringList{u"1"_s});

    // again: the same rows
    EXPECT_EQ(importieren().uebernommen, 4);
    EXPECT_EQ(stand(), s);
}

TEST_P(Aussenuhr, TheYearOfTheBusinessYearBoundsTheStart)
{
    // 60 days before 20.01.2026 is 21.11.2025, so 31.12.2025 would pass the day bound. Only the
    // year bound can keep it out.
    vz::Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(9, 5)));
    QFile f(ordner + u"/PERSONEN.CSV"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file has no header line here, so its first line is data as well.
    f.write("31.12.2025;K1;8:00;;;;07:00;;\r\n02.01.2026;K1;8:00;;;;07:30;;\r\n");
    f.close();
    EXPECT_EQ(importieren().uebernommen, 1);
    EXPECT_EQ(zeilenText("SELECT datum, uhrorg, terminal FROM {zeitstem} ORDER BY datum, taste"),
              (QStringList{u"2026-01-02|07:30|AIDA"_s, u"2026-03-16|06:55|AIDA"_s, u"2026-03-16|16:00|T1"_s}));
}

TEST_P(Aussenuhr, ALineFailsAloneAndTheDayBooksChangesStay)
{
    // the day book holds an unsaved stamp in its own session
    auto buch = Session::create(databasePtr());
    ASSERT_TRUE(buch.ok());
    auto zs = (*buch)->use(u"zeitstem"_s, {}, CursorOptions::buffered(Buffering::Table));
    ASSERT_TRUE(zs.ok());
    VZ_ASSERT_OK((*zs)->append({{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, QDate(2026, 3, 2)}, {u"taste"_s, 1}}));

    ablehnen(u"zpla"_s, u"INSERT"_s); // the absence's day plan cannot be stored
    const vz::pt::Aussenuhrergebnis r = importieren(false);
    // One less than the four of a full import. The refused absence joins the four unreadable
    // lines, which makes five errors, and comes first because they stand in file order.
    EXPECT_EQ(r.uebernommen, 3);
    ASSERT_EQ(r.fehler.size(), 5);
    EXPECT_TRUE(r.fehler.front().startsWith(u"Zeile 8: "_s)) << r.fehler.front().toStdString();
    EXPECT_TRUE(liste.isEmpty()) << "unknown keys not shown without the check box";
    const QStringList s = stand();
    // The four rows are the stamps. Neither a day plan nor the 480 minutes on KRANKKTO remain, so
    // what a line writes is kept or undone as a whole.
    EXPECT_EQ(s.size(), 4) << "the failed line left nothing: " << s.join(u'\n').toStdString();
    EXPECT_TRUE((*zs)->hasChanges()) << "the day book's unsaved stamp is neither stored nor dropped";
}

TEST_P(Aussenuhr, AMissingFileImportsNothing)
{
    ASSERT_TRUE(QFile::remove(ordner + u"/PERSONEN.CSV"_s));
    const vz::pt::Aussenuhrergebnis r = importieren();
    EXPECT_FALSE(r.gelesen);
    EXPECT_EQ(boxes().last(), u"Die Buchungsdatei konnte nicht zum Lesen geöffnet werden!\r\r"_s
                                  + QDir::toNativeSeparators(vz::pt::aussenuhrPfad()));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {info} WHERE aidaimport IS NOT NULL"), QStringList{u"0"_s});
    // The two stamps are those of SetUp.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitstem}"), QStringList{u"2"_s});

    // a file that cannot be read (a folder of its name) a day after an import: the same message, the last
    // import's date kept
    ASSERT_TRUE(QFile::copy(vz::test::sourceRoot() + u"/tests/programs/daten/Personen.csv"_s, ordner + u"/Personen.csv"_s));
    ASSERT_TRUE(importieren(false).gelesen);
    const QStringList letzter = zeilenText("SELECT aidaimport FROM {info}");
    const QStringList stempel = zeilenText("SELECT COUNT(*) FROM {zeitstem}");
    ASSERT_TRUE(QFile::remove(ordner + u"/Personen.csv"_s));
    ASSERT_TRUE(QDir().mkpath(ordner + u"/Personen.csv"_s));
    // On the same day a date wrongly written again would equal the old one and go unnoticed, so
    // the clock moves on before the second attempt.
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 17), QTime(9, 5)));
    EXPECT_FALSE(importieren().gelesen);
    EXPECT_EQ(boxes().last(), u"Die Buchungsdatei konnte nicht zum Lesen geöffnet werden!\r\r"_s
                                  + QDir::toNativeSeparators(vz::pt::aussenuhrPfad()));
    EXPECT_EQ(zeilenText("SELECT aidaimport FROM {info}"), letzter);
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitstem}"), stempel);
}

INSTANTIATE_TEST_SUITE_P(Engines, Aussenuhr, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
