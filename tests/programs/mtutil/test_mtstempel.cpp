// Clock stamps and attendance on both engines: grace and rounding, the
// day-change rule both ways, a stamp stored with its header (and nothing of
// it after an error), the stamp lists, attendance by installation (unpaired,
// pause stamps with `pausegesetz` set and empty, a pause per pair, the
// branches of days without pause stamps), a night shift of several pairs
// whose stamps carry day flags, the outside clock tables, the rounding of day
// start and end, the review list; processes stamping one person at once get
// distinct running numbers and one header.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "platform/db/xbase.h"
#include "programs/mtutil/mtstempel.h"
#include "tests/support/tempdir.h"


using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// The weekday matters: the Friday case of the attendance test is D plus three days, and
// installation 115 expects a pause of 45 on this Tuesday but none on that Friday.
const QDate D(2026, 3, 17); // a Tuesday

// ---- child processes (mtkinder.h) in the role "stempeln"

constexpr int kStempel = 25;
// Together with kStempel this fixes the totals of the last test: 4 processes with 25 stamps make
// 100 rows, numbered 1 to 100.
constexpr int kProzesse = 4;

// Runs in a child process, where gtest assertions would not reach the parent's result, so the
// outcome goes out as exit code and text: 2 without a session, 1 at the first stamp that is not
// stored, 0 after all 25.
int kindStempelt(QTextStream &out)
{
    const auto s = vz::test::mtKindSitzung();
    if (!s)
        return 2;
    vz::mt::Kontext k(*s);
    const int proc = vz::test::mtKindNummer();
    for (int i = 0; i < kStempel; ++i) {
        // Process number and loop counter make the stamped times differ: with proc 2 and i 7 this
        // gives "08:07 ". The blank at the end is the sixth character, the day flag, where "F" or
        // "V" would stand for a neighbouring day.
        const QString zeit = QStringLiteral("%1:%2 ").arg(6 + proc, 2, 10, QChar(u'0')).arg(i, 2, 10, QChar(u'0'));
        // All processes stamp the same person on the same day, so they compete for one header and
        // one run of numbers. Keys 1 and 2 alternate.
        if (!mtZeitStemSpeichern(k, QStringLiteral("P1"), D, 1 + i % 2, zeit, proc, QStringLiteral("T%1").arg(proc),
                                 zeit, QStringLiteral("NORMAL"))) {
            out << "nicht gespeichert\n";
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

// The initialiser registers the role during static initialisation, so it is known before the tests
// run. gtest takes ownership of the environment; the pointer is never read and must not be deleted
// here.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("stempeln"), kindStempelt));

// Builds one row for {zeitstem}. Times are six characters, "hh:mm" plus day flag, and are split
// over two columns: "01:00F" becomes "01:00" and "F". Without `org` the stamped time equals the
// corrected one. `wert` is 1.5 times the running number, so a list entry with 4.5 can be traced
// back to stamp 3.
RowValues stempel(const char *pers, const QDate &tag, int lfd, int taste, const char *ist, int status = 0,
                  const char *org = nullptr)
{
    const QString i = QString::fromLatin1(ist);
    const QString o = org ? QString::fromLatin1(org) : i;
    return RowValues{{QStringLiteral("pers_nr"), QString::fromLatin1(pers)},
                     {QStringLiteral("datum"), tag},
                     {QStringLiteral("lfd_nr"), lfd},
                     {QStringLiteral("taste"), taste},
                     {QStringLiteral("uhrorg"), o.left(5)},
                     {QStringLiteral("uhrfvorg"), o.mid(5, 1)},
                     {QStringLiteral("uhrist"), i.left(5)},
                     {QStringLiteral("uhrfvist"), i.mid(5, 1)},
                     {QStringLiteral("wert"), lfd * 1.5},
                     {QStringLiteral("status"), status}};
}

// Fixture for both engines. The rule set K1 holds one group of columns for each key from 1 to 5,
// so a test picks a rule by the key it passes.
class MtStempel : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // grace rules by key: 1 step 15 and grace 5, a day change forward at
        // 22:00 "F"; 2 step 15 without grace, a day change back up to 10:00
        // "V"; 3 two minutes off, a day change up to 03:00 that only blanks the
        // flag; 4 earliest 07:00 and latest 16:00; 5 latest 16:00
        RowValues k1 = R({{"zkar_nr", "K1"}, {"bez", "Regeln"}, {"rund1", 15}, {"karenz1", 5}, {"rund2", 15},
                          {"zuschl3", -2}, {"fruehuhr4", "07:00"}, {"spaetuhr4", "16:00"}, {"spaetuhr5", "16:00"},
                          {"twricht1", true}, {"twuhr1", "22:00"}, {"twfv1", "F"}, {"twricht2", false},
                          {"twuhr2", "10:00"}, {"twfv2", "V"}, {"twricht3", false}, {"twuhr3", "03:00"}});
        zeilen("zkar", {k1});
        zeilen("info", {R({{"name1", " Vazido Nordstadt"}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}})});
    }

    void TearDown() override
    {
        // The review test installs a lambda that captures its local variables by reference. It has
        // to go before the next test, or a later call would reach into a finished stack frame.
        mtSetStempelpruefung({});
        MtTest::TearDown();
    }

    // The stored stamps as "lfd taste uhrorg|uhrist wert status terminal", and headers.
    QStringList gespeichert(const QString &sql)
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // failed query the list stays empty, so the caller's comparison against expected rows
        // fails as well.
        auto r = sitzung->query(Query(sql));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows) {
                // Both engines must yield the same text: doubles go through QString::number,
                // giving "3.5" or "0", and other values are trimmed, so a blank day flag shows as
                // an empty field.
                QStringList teile;
                for (const QVariant &v : z)
                    teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                                 : v.toString().trimmed());
                out.append(teile.join(u'|'));
            }
        return out;
    }

};

} // namespace

TEST_P(MtStempel, GraceRoundingAndTheDayChange)
{
    // One call of mtKarenz: stamped time, step, grace and addition in minutes, then earliest and
    // latest time, where an empty or blank time means no limit.
    struct Karenz {
        const char *zeit;
        int rundung, karenz, zuschlag;
        const char *frueh, *spaet, *ergebnis;
    };
    // With step 15 and grace 5, 07:04 is 4 minutes past the quarter and falls back to 07:00, while
    // 07:06 exceeds the grace and goes up to 07:15. Without grace a single minute is enough: 07:01
    // becomes 07:15. Crossing midnight moves the flag: 00:10 less 20 minutes is 23:50 of the day
    // before, "V".
    const Karenz karenz[] = {
        {"07:04 ", 15, 5, 0, "", "", "07:00 "},      {"07:06 ", 15, 5, 0, "", "", "07:15 "},
        {"07:01 ", 15, 0, 0, "", "", "07:15 "},      {"07:01 ", 0, 0, -2, "", "", "06:59 "},
        {"07:00 ", 15, 5, 0, "", "", "07:00 "},      {"06:40 ", 0, 0, 0, "07:00 ", "", "07:00 "},
        {"16:30 ", 0, 0, 0, "07:00 ", "16:00 ", "16:30 "}, // an earliest time disables the latest
        {"16:30 ", 0, 0, 0, "  :   ", "16:00 ", "16:00 "},
        {"23:55 ", 15, 0, 0, "", "", "00:00F"},      // rounded into the next flag
        {"00:10 ", 0, 0, -20, "", "", "23:50V"},
        // bad input reads as far as the digits go: letters are 0, an unknown flag adds nothing
        {"ab:cd ", 15, 5, 0, "", "", "00:00 "},
        {"07:04X", 15, 5, 0, "", "", "07:00V"},
        {"07:04 ", 15, 5, 0, "xx:yy ", "", "07:00 "},
    };
    for (const Karenz &f : karenz)
        EXPECT_EQ(mtKarenz(QString::fromLatin1(f.zeit), f.rundung, f.karenz, f.zuschlag, QString::fromLatin1(f.frueh),
                           QString::fromLatin1(f.spaet)),
                  QString::fromLatin1(f.ergebnis))
            << f.zeit << " " << f.rundung << " " << f.zuschlag;

    vz::mt::Kontext &k = kontext();
    // The result is one string: corrected time, day flag, and the date the stamp is booked on.
    struct Regel {
        const char *zeit;
        int taste;
        const char *modell;
        const char *ergebnis;
    };
    // Rounding and day change work together. 22:05 with key 1 lies exactly at the grace of 5, so
    // it goes down to 22:00, and the day change books it on the 18th; seen from there it belongs
    // to the day before, hence "V". 21:50 is 5 minutes past 21:45 and also goes down, but lies
    // before 22:00 and keeps its date. With key 2, 10:01 is one minute past the limit, so it keeps
    // its date and is rounded up to 10:15.
    const Regel regeln[] = {
        {"07:04 ", 1, "NORMAL", "07:00 17.03.2026"},
        {"22:05 ", 1, "NORMAL", "22:00V18.03.2026"}, // at or after 22:00: the next day's "V"
        {"21:50 ", 1, "NORMAL", "21:45 17.03.2026"},
        {"06:00 ", 2, "NORMAL", "06:00F16.03.2026"}, // up to 10:00: the previous day's "F"
        {"10:01 ", 2, "NORMAL", "10:15 17.03.2026"},
        {"02:30 ", 3, "NORMAL", "02:28 17.03.2026"},
        {"02:30V", 3, "NORMAL", "02:28 17.03.2026"}, // only the flag becomes the rule's (blank)
        {"06:40 ", 4, "NORMAL", "07:00 17.03.2026"},
        {"16:30 ", 5, "NORMAL", "16:00 17.03.2026"},
        {"07:04 ", 6, "NORMAL", "07:04 17.03.2026"}, // keys past 5 keep the stamped time
        {"07:04 ", 1, "GEIT", "07:04 17.03.2026"},   // no such day model
        {"07:04 ", 1, "FREI", "07:04 17.03.2026"},   // a day model without rule set
        {"07:04", 1, "NORMAL", "07:00 17.03.2026"},
    };
    for (const Regel &f : regeln)
        EXPECT_EQ(mtKarenzierung(k, QStringLiteral("pers"), D, QString::fromLatin1(f.zeit), f.taste,
                                 QString::fromLatin1(f.modell)),
                  QString::fromLatin1(f.ergebnis))
            << f.zeit << " " << f.taste;

    // Code, short form and long form. The unknown code -1 is expected to read like code 2, a
    // general deviation.
    const std::tuple<int, const char *, const char *> status[] = {
        {0, "OK", "in Ordnung"},         {1, "FS", "falsch gestempelt"},     {2, "AB-SO", "Abweichung"},
        {3, "AB-KO", "Abweichung KOMMEN"}, {4, "AB-GE", "Abweichung GEHEN"}, {5, "AB-PA", "Abweichung PAUSE"},
        {8, "ZRUND", "Zeiten gerundet"}, {9, "OK-KOR", "in Ordnung - geprüft"}, {-1, "AB-SO", "Abweichung"}};
    for (const auto &[code, kurz, lang] : status) {
        EXPECT_EQ(mtBuchungsStatus(code, true), QString::fromUtf8(kurz));
        EXPECT_EQ(mtBuchungsStatus(code, false, true), QString::fromUtf8(lang));
    }
    // None of the odd inputs above may raise a message to the user.
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtStempel, AStampIsStoredWithItsHeaderOrNotAtAll)
{
    vz::mt::Kontext &k = kontext();
    // The arguments after the key are the stamped time, the value, the terminal, the corrected
    // time and the day model.
    ASSERT_TRUE(mtZeitStemSpeichern(k, QStringLiteral("P1"), D, 1, QStringLiteral("07:04 "), 3.5, QStringLiteral("T1"),
                                    QStringLiteral("07:00 "), QStringLiteral("NORMAL")));
    // A second stamp on the same day must find the existing header instead of adding another. It
    // names a different day model to show which of the two the header keeps.
    ASSERT_TRUE(mtZeitStemSpeichern(k, QStringLiteral("P1"), D, 2, QStringLiteral("01:10F"), 0, QStringLiteral("T2"),
                                    QStringLiteral("01:15F"), QStringLiteral("GLEIT")));
    const QString kopf = QStringLiteral(
        "SELECT \"pers_nr\", \"status\", \"stemlfd_nr\", \"ztag_nr\" FROM {zeit} ORDER BY \"pers_nr\", \"datum\"");
    // One header for both stamps: status 0, last running number 2, and the day model of the later
    // stamp, since the status was still 0.
    EXPECT_EQ(gespeichert(kopf), (QStringList{"P1|0|2|GLEIT"}));
    const QString stamps = QStringLiteral(
        "SELECT \"lfd_nr\", \"taste\", \"uhrorg\", \"uhrfvorg\", \"uhrist\", \"uhrfvist\", \"wert\", \"status\", "
        "\"terminal\" FROM {zeitstem} ORDER BY \"lfd_nr\"");
    // Stamped and corrected time are kept side by side, each with its own flag column; the second
    // stamp has "F" in both.
    EXPECT_EQ(gespeichert(stamps), (QStringList{"1|1|07:04||07:00||3.5|0|T1", "2|2|01:10|F|01:15|F|0|0|T2"}));

    // once the day's status is set, the day model stays
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {zeit} SET \"status\" = 1"))));
    ASSERT_TRUE(mtZeitStemSpeichern(k, QStringLiteral("P1"), D, 5, QStringLiteral("12:00 "), 0, QString(),
                                    QStringLiteral("12:00 "), QStringLiteral("FREI")));
    // The running number still advances to 3 while GLEIT stays, although the stamp came with FREI.
    EXPECT_EQ(gespeichert(kopf), (QStringList{"P1|1|3|GLEIT"}));

    // a value the stamp cannot hold: nothing of the stamp stays, not even a
    // new day's header, and the log book says why
    EXPECT_FALSE(mtZeitStemSpeichern(k, QStringLiteral("P2"), D, 1, QStringLiteral("07:00 "), 1e12, QStringLiteral("T1"),
                                     QStringLiteral("07:00 "), QStringLiteral("NORMAL")));
    // P2 had no header before, so one written ahead of the failing stamp must be undone with it.
    // The unchanged list proves this.
    EXPECT_EQ(gespeichert(kopf), (QStringList{"P1|1|3|GLEIT"}));
    EXPECT_EQ(storedCount(QStringLiteral("zeitstem")), 3);
    ASSERT_EQ(logbook().size(), 1);
    EXPECT_TRUE(logbook()[0].contains(QStringLiteral("Die Stempelung von P2 am 17.03.2026 wurde nicht gespeichert: Die Zahl")))
        << logbook()[0].toStdString();
    EXPECT_TRUE(interaction().shown().isEmpty());
    // The failed call must also close its transaction; one left open would take in whatever the
    // session executes next.
    EXPECT_EQ(sitzung->transactionLevel(), 0);
}

TEST_P(MtStempel, TheStampListsOfADay)
{
    // The rows are entered out of time order on purpose: stamp 3 at 06:00 follows stamp 1 at
    // 07:00, and pause stamp 5 at 12:00 follows 12:20. A row of another day and one of another
    // person must not show up in the lists.
    zeilen("zeitstem", {stempel("P1", D, 1, 1, "07:00 ", 0, "07:04 "), stempel("P1", D, 2, 2, "15:30 "),
                        stempel("P1", D, 3, 1, "06:00 ", 2), stempel("P1", D, 4, 5, "12:20 "),
                        stempel("P1", D, 5, 5, "12:00 ", 1), stempel("P1", D.addDays(1), 1, 3, "09:00 "),
                        stempel("P2", D, 1, 4, "09:00 ")});
    // mtBuchungen is given the cursor's name, not a person number, so the cursor has to stand on a
    // record before the call.
    Cursor &pers = use(*sitzung, QStringLiteral("pers"));
    VZ_ASSERT_OK(pers.first());
    vz::mt::Kontext &k = kontext();
    // A leftover entry from an earlier fill. The day has no stamps with key 3, so the list must
    // come back empty rather than keep it.
    k.mcDienst = {vz::mt::Stempel{QStringLiteral("alt"), QStringLiteral("alt"), 0, 0}};
    ASSERT_TRUE(mtBuchungen(k, QStringLiteral("pers"), D));
    // Flattens a list to "stamped|corrected|value|status", with the day flags still attached to
    // the times.
    auto liste = [](const vz::mt::Stempelliste &l) {
        QStringList out;
        for (const vz::mt::Stempel &s : l)
            out.append(s.spalte(1).toString() + u'|' + s.spalte(2).toString() + u'|' + QString::number(s.wert) + u'|'
                       + QString::number(s.status));
        return out;
    };
    // switched-off stamps are listed; in the order of the corrected time
    EXPECT_EQ(liste(k.mcKommen), (QStringList{"06:00 |06:00 |4.5|2", "07:04 |07:00 |1.5|0"}));
    EXPECT_EQ(liste(k.mcGehen), (QStringList{"15:30 |15:30 |3|0"}));
    // Value 7.5 is stamp 5 and 6 is stamp 4, which shows the order follows the time and not the
    // running number.
    EXPECT_EQ(liste(k.mcPause), (QStringList{"12:00 |12:00 |7.5|1", "12:20 |12:20 |6|0"}));
    EXPECT_TRUE(k.mcDienst.isEmpty()) << "a key without stamps keeps only the empty row";
    EXPECT_TRUE(k.mcKostAuft.isEmpty());
    // With a key as last argument just that key's list is refilled, here from the next day.
    EXPECT_TRUE(mtBuchungen(k, QStringLiteral("pers"), D.addDays(1), 3));
    EXPECT_EQ(liste(k.mcDienst), (QStringList{"09:00 |09:00 |1.5|0"}));
    EXPECT_EQ(liste(k.mcGehen), (QStringList{"15:30 |15:30 |3|0"})) << "the other keys stay";
    // The next day has a single stamp, with key 3, so asking for key 1 finds nothing and returns
    // false. An unknown cursor name gives false too.
    EXPECT_FALSE(mtBuchungen(k, QStringLiteral("pers"), D.addDays(1), 1));
    EXPECT_FALSE(mtBuchungen(k, QStringLiteral("nixda"), D));
    // the stamped pause: pairs of active pause stamps
    EXPECT_EQ(mtPauZe(k, QStringLiteral("P1"), D), 20);
    zeilen("zeitstem", {stempel("P1", D, 6, 5, "13:00 ")});
    // 12:00, 12:20 and 13:00 cannot be paired. The result -1 marks that and must be kept apart
    // from 0, which means no pause stamps at all.
    EXPECT_EQ(mtPauZe(k, QStringLiteral("P1"), D), -1);
    EXPECT_EQ(mtPauZe(k, QStringLiteral("P9"), D), 0);
}

TEST_P(MtStempel, AttendanceByInstallation)
{
    // The case picks its entry point: mtAnwZe with its choice by installation, or one of the two
    // ways of counting called directly. The 101 cases marked Anw99 need the direct call, as
    // mtAnwZe would take the count by pairs there.
    enum Aufruf { Anw, Anw99, AnwBH };
    // One row of the table: settings, stamps of the day, the minimum pause passed in, and the
    // expected result.
    struct Fall {
        const char *name;
        int plz;
        QString pausegesetz;
        QDate tag;
        QList<RowValues> stempel;
        int mindestpause;
        // Three numbers, each padded to five characters and parted by semicolons. The same text is
        // compared with the setting ToAwKey and, split up, with the returned structure. An
        // attendance of -1 stands for stamps that do not pair.
        const char *toawkey; // stamped time; pause; attendance
        Aufruf aufruf = Anw; // mtAnwZe chooses mtAnwZeBH at installations 101 and 117
    };
    const QDate fr = D.addDays(3);
    // Numbers the stamps from 1 in the order given, which need not be their order in time.
    auto tag = [](const QDate &t, std::initializer_list<std::pair<int, const char *>> s) {
        QList<RowValues> out;
        int lfd = 0;
        for (const auto &[taste, zeit] : s)
            out.append(stempel("P1", t, ++lfd, taste, zeit));
        return out;
    };
    // How some results arise: a stamped pause of 20 is raised to the minimum of 30, so 510 gives
    // 480, but the 300 minute day keeps its 300. With `pausegesetz` set, 510 minutes call for 30
    // and 590 for 45. By gaps, 300 and 190 make 490, and the gap of 20 counts as 30. By pairs, 420
    // and 120 cost 30 once, two pairs of 240 nothing. The last case pairs 23:50 with 00:10F for a
    // pause of 20, though they were entered the other way round.
    const QList<Fall> faelle = {
        {"plain day", 0, "", D, tag(D, {{1, "07:00 "}, {2, "15:30 "}}), 0, "  510;    0;  510"},
        {"nothing stamped", 0, "", D, {}, 30, "    0;    0;    0"},
        {"unpaired", 0, "", D, tag(D, {{1, "07:00 "}, {1, "08:00 "}, {2, "15:30 "}}), 0, "    0;    0;   -1"},
        {"unpaired pause", 0, "", D, tag(D, {{1, "07:00 "}, {2, "15:30 "}, {5, "12:00 "}}), 0, "    0;    0;   -1"},
        {"pause stamps, minimum", 0, "", D, tag(D, {{1, "07:00 "}, {2, "15:30 "}, {5, "12:00 "}, {5, "12:20 "}}), 30,
         "  510;   30;  480"},
        {"pause stamps, short day", 0, "", D, tag(D, {{1, "07:00 "}, {2, "12:00 "}, {5, "10:00 "}, {5, "10:20 "}}), 30,
         "  300;   30;  300"},
        {"legal pause", 0, "0", D, tag(D, {{1, "07:00 "}, {2, "15:30 "}, {5, "12:00 "}, {5, "12:20 "}}), 0,
         "  510;   30;  480"},
        {"legal pause, long day", 0, "0", D, tag(D, {{1, "06:00 "}, {2, "15:50 "}, {5, "12:00 "}, {5, "12:10 "}}), 0,
         "  590;   45;  545"},
        {"115 VAZIDO, Tuesday", 115, "", D, tag(D, {{1, "07:00 "}, {2, "15:30 "}}), 0, "  510;   45;  465"},
        {"115, Friday", 115, "", fr, tag(fr, {{1, "07:00 "}, {2, "15:30 "}}), 0, "  510;    0;  510"},
        {"101 by gaps", 101, "", D, tag(D, {{1, "07:00 "}, {2, "12:00 "}, {1, "12:20 "}, {2, "15:30 "}}), 0,
         "  490;   30;  460", Anw99},
        {"101, long gap", 101, "", D, tag(D, {{1, "07:00 "}, {2, "12:00 "}, {1, "13:00 "}, {2, "16:30 "}}), 0,
         "  510;    0;  510", Anw99},
        {"101, 545 minutes", 101, "", D, tag(D, {{1, "06:00 "}, {2, "15:05 "}}), 0, "  545;   35;  510", Anw99},
        {"101, 370 minutes", 101, "", D, tag(D, {{1, "06:00 "}, {2, "12:10 "}}), 0, "  370;   10;  360", Anw99},
        {"pair of 480", 117, "", D, tag(D, {{1, "07:00 "}, {2, "15:00 "}}), 0, "  480;   30;  450"},
        {"pairs of 420 and 120", 101, "", D, tag(D, {{1, "06:00 "}, {2, "13:00 "}, {1, "14:00 "}, {2, "16:00 "}}), 0,
         "  540;   30;  510"},
        {"two pairs of 240", 117, "", D, tag(D, {{1, "06:00 "}, {2, "10:00 "}, {1, "11:00 "}, {2, "15:00 "}}), 0,
         "  480;    0;  480"},
        {"pair of 600", 0, "", D, tag(D, {{1, "06:00 "}, {2, "16:00 "}, {5, "12:00 "}}), 0, "  600;   45;  555", AnwBH},
        {"pairs unpaired", 117, "", D, tag(D, {{1, "06:00 "}}), 0, "    0;    0;   -1"},
        // a night shift of several pairs whose stamps carry day flags: they
        // pair as they lie in time (by their times alone 03:00 would pair with
        // 02:00 and the night rule would add a day)
        {"night shift", 0, "", D, tag(D, {{1, "22:00V"}, {2, "02:00 "}, {1, "03:00 "}, {2, "06:00 "}}), 0,
         "  420;    0;  420"},
        {"night shift, per pair", 117, "", D, tag(D, {{1, "22:00V"}, {2, "02:00 "}, {1, "03:00 "}, {2, "06:00 "}}), 0,
         "  420;    0;  420"},
        {"night shift into the next day", 0, "", D,
         tag(D, {{1, "20:00 "}, {2, "01:00F"}, {1, "01:30F"}, {2, "04:00F"}, {5, "00:10F"}, {5, "23:50 "}}), 0,
         "  450;   20;  430"},
    };
    // With this value the stamps in {zeitstem} are counted; the next test shows that others ignore
    // them.
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    for (const Fall &f : faelle) {
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitstem}"))));
        if (!f.stempel.isEmpty())
            zeilen("zeitstem", f.stempel);
        // a switched-off stamp never counts
        zeilen("zeitstem", {stempel("P1", f.tag, 99, 1, "05:00 ", 2)});
        env.set(QStringLiteral("plz"), f.plz);
        env.set(QStringLiteral("pausegesetz"), f.pausegesetz);
        // Cleared so that the result of the case before cannot pass as the result of this one.
        env.set(QStringLiteral("ToAwKey"), QString());
        // A new context for each case, since the settings have just changed and nothing kept from
        // the previous case may play a part.
        vz::mt::Kontext &k = neuerKontext();
        const MtAnwesenheit a = f.aufruf == Anw     ? mtAnwZe(k, QStringLiteral("P1"), f.tag, f.mindestpause)
                                : f.aufruf == Anw99 ? mtAnwZe99(k, QStringLiteral("P1"), f.tag, f.mindestpause)
                                                    : mtAnwZeBH(k, QStringLiteral("P1"), f.tag);
        const QString erwartet = QString::fromLatin1(f.toawkey);
        EXPECT_EQ(env.text(QStringLiteral("ToAwKey")), erwartet) << f.name;
        // Fields 0, 1 and 2 of the expected text; for "  510;   30;  480" these are 510, 30 and
        // 480.
        EXPECT_EQ(a.gestempelt, erwartet.section(u';', 0, 0).trimmed().toInt()) << f.name;
        EXPECT_EQ(a.pause, erwartet.section(u';', 1, 1).trimmed().toInt()) << f.name;
        EXPECT_EQ(a.minuten, erwartet.section(u';', 2, 2).trimmed().toInt()) << f.name;
    }
    // at 115 the installation's name decides: another name gives 30
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"name1\" = 'Bauhof'"))));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("DELETE FROM {zeitstem}"))));
    zeilen("zeitstem", {stempel("P1", D, 1, 1, "07:00 "), stempel("P1", D, 2, 2, "15:30 ")});
    env.set(QStringLiteral("plz"), 115);
    // The same 510 minutes on the same Tuesday gave a pause of 45 under the former name.
    EXPECT_EQ(mtAnwZe99(neuerKontext(), QStringLiteral("P1"), D, 0).pause, 30);
    EXPECT_EQ(transient.entries().value(0).text, QStringLiteral("Daten werden zusammengestellt!"));
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtStempel, AttendanceByTheKindOfCapture)
{
    // A complete day worth 510 minutes, so that a result of 0 below can come from the kind of
    // capture alone and not from missing stamps.
    zeilen("zeitstem", {stempel("P1", D, 1, 1, "07:00 "), stempel("P1", D, 2, 2, "15:30 ")});
    for (const char *zess : {"0", "2", "3", "98", ""}) {
        env.set(QStringLiteral("zess"), QString::fromLatin1(zess));
        EXPECT_EQ(mtAnwZe(neuerKontext(), QStringLiteral("P1"), D, 0).minuten, 0) << zess;
    }
    env.set(QStringLiteral("zess"), QStringLiteral("99"));
    EXPECT_EQ(mtAnwZe(neuerKontext(), QStringLiteral("P1"), D, 0).minuten, 510);

    // the outside clock tables: without a folder a message
    env.set(QStringLiteral("zess"), QStringLiteral("1"));
    env.set(QStringLiteral("zedatpfad"), QString());
    EXPECT_EQ(mtAnwZe(neuerKontext(), QStringLiteral("P1"), D, 0).minuten, 0);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Sie haben keinen Pfad für das DAT-Verzeichnis\rder Zeiterfassung "
                                                   "hinterlegt.<ZEDATPFAD=>")}));
    // a folder without the tables: the file is named, once in a context's life
    vz::test::TempDir ordner;
    env.set(QStringLiteral("zedatpfad"), ordner.path() + QLatin1Char('/'));
    {
        // One context for both calls: the first reports the missing table, the second stays
        // silent. With the box about the empty path that makes two.
        vz::mt::Kontext &k = neuerKontext();
        EXPECT_EQ(mtAnwZe(k, QStringLiteral("P1"), D, 0).minuten, 0);
        EXPECT_EQ(mtAnwZe(k, QStringLiteral("P1"), D.addDays(1), 0).minuten, 0);
        // ASSERT, because the next line reads the second entry and would run past the end of a
        // shorter list.
        ASSERT_EQ(boxes().size(), 2);
        EXPECT_TRUE(boxes()[1].contains(QStringLiteral("pers.dbf"))) << boxes()[1].toStdString();
    }
    // the tables there: account 100 of the person's outside number
    auto pers = XbaseTable::create(ordner.file(QStringLiteral("PERS.DBF")),
                                   {{QStringLiteral("nr"), FieldType::Numeric, 7, 0, false},
                                    {QStringLiteral("laart"), FieldType::Character, 30, 0, false}},
                                   XbaseFamily::FoxPro);
    ASSERT_TRUE(pers.ok());
    // The link between the two tables: `laart` holds the person number used here, `nr` the outside
    // number under which the day values are filed.
    ASSERT_TRUE((*pers)->append({{QStringLiteral("nr"), 4711}, {QStringLiteral("laart"), QStringLiteral("P1")}}).ok());
    auto bpkt = XbaseTable::create(ordner.file(QStringLiteral("bpkt.dbf")),
                                   {{QStringLiteral("nr"), FieldType::Numeric, 7, 0, false},
                                    {QStringLiteral("tagdat"), FieldType::Date, 0, 0, false},
                                    {QStringLiteral("zk"), FieldType::Numeric, 3, 0, false},
                                    {QStringLiteral("zkwert"), FieldType::Numeric, 5, 0, false}},
                                   XbaseFamily::DBase3);
    ASSERT_TRUE(bpkt.ok());
    // Found by outside number, day and account together; its value 444 is the attendance in
    // minutes expected below, clearly different from the 510 of the stamps.
    ASSERT_TRUE((*bpkt)->append({{QStringLiteral("nr"), 4711}, {QStringLiteral("tagdat"), D},
                                 {QStringLiteral("zk"), 100}, {QStringLiteral("zkwert"), 444}})
                    .ok());
    // Gives up this test's hold on both tables before the code under test opens the same files.
    pers->reset();
    bpkt->reset();
    // The context above has already met the folder without tables, so the lookup starts over with
    // a new one.
    vz::mt::Kontext &k = neuerKontext();
    EXPECT_EQ(mtAnwZe(k, QStringLiteral("P1"), D, 0).minuten, 444);
    // No row for the day, and in the next line no entry for the person: both give 0, and the box
    // count stays at 2, so neither raises a message.
    EXPECT_EQ(mtAnwZe1(k, QStringLiteral("P1"), D.addDays(1)).minuten, 0);
    EXPECT_EQ(mtAnwZe1(k, QStringLiteral("P2"), D).minuten, 0);
    EXPECT_EQ(boxes().size(), 2);
}

TEST_P(MtStempel, RoundingOfDayStartAndEnd)
{
    // Rounds to the nearest step, and an exact half goes down: 07:05 with step 10 becomes 07:00.
    // With step 15, 07:07 goes down and 07:08 up. A step of 0 or less hands the text back
    // unchanged, even "07:10" without its flag.
    const std::tuple<const char *, int, const char *> runden[] = {
        {"07:07 ", 15, "07:00 "}, {"07:08 ", 15, "07:15 "}, {"07:30 ", 15, "07:30 "}, {"07:10", 0, "07:10"},
        {"23:50 ", 30, "00:00F"}, {"07:05 ", 10, "07:00 "}, {"07:06 ", -5, "07:06 "}};
    for (const auto &[zeit, schritt, ergebnis] : runden)
        EXPECT_EQ(mtTimeRoundMin(QString::fromLatin1(zeit), schritt), QString::fromLatin1(ergebnis)) << zeit << schritt;
    // Planned start, actual start, threshold in minutes, and a switch for a fixed start.
    struct Start {
        const char *soll, *ist;
        int schwelle, fix;
        const char *ergebnis;
    };
    // Without the switch an actual time within 5 minutes of the plan, on either side, becomes the
    // planned one: 06:56 and 07:04 give 07:00, while 07:06 and 06:50 stay. With it, coming early
    // counts from the plan, but 07:10 stays 07:10 even at a threshold of 30. A blank plan leaves
    // the actual time.
    const Start start[] = {
        {"  :   ", "07:10 ", 5, 0, "07:10 "}, {"07:00 ", "06:50 ", 5, 1, "07:00 "}, {"07:00 ", "07:00 ", 5, 1, "07:00 "},
        {"07:00 ", "07:10 ", 30, 1, "07:10 "}, {"07:00 ", "07:04 ", 5, 0, "07:00 "}, {"07:00 ", "06:56 ", 5, 0, "07:00 "},
        {"07:00 ", "07:06 ", 5, 0, "07:06 "}, {"07:00 ", "06:50 ", 5, 0, "06:50 "},
    };
    for (const Start &s : start)
        EXPECT_EQ(mtTagesStartRound(QString::fromLatin1(s.soll), QString::fromLatin1(s.ist), s.schwelle, s.fix),
                  QString::fromLatin1(s.ergebnis))
            << s.soll << s.ist << s.fix;
    // 16:10 is 40 minutes past the planned end and within the threshold of 60, yet it stays as it
    // is; a blank actual time falls back to the plan.
    EXPECT_EQ(mtTagesEndeRound(QStringLiteral("15:30 "), QStringLiteral("16:10 "), 60), QStringLiteral("16:10 "));
    EXPECT_EQ(mtTagesEndeRound(QStringLiteral("15:30 "), QStringLiteral("  :   "), 60), QStringLiteral("15:30 "));
    // The second time wins whenever it is given, even if it is earlier; an empty one leaves the
    // first.
    EXPECT_EQ(mtTagesEndeABF(QStringLiteral("15:30 "), QString()), QStringLiteral("15:30 "));
    EXPECT_EQ(mtTagesEndeABF(QStringLiteral("15:30 "), QStringLiteral("14:00 ")), QStringLiteral("14:00 "));
}

TEST_P(MtStempel, TheReviewListToggles)
{
    const QStringList texte{QStringLiteral("07:04 -> 07:00"), QStringLiteral("15:31 -> 15:30"),
                            QStringLiteral("12:00 -> 12:00")};
    // One flag fewer than there are texts: the call has to bring the list to the same length, and
    // the added flag is false.
    QList<bool> haken{true, true};
    EXPECT_TRUE(mt_bzkaodea(texte, haken));
    EXPECT_EQ(haken, (QList<bool>{true, true, false})) << "without the list the flags stay";
    QStringList gezeigt;
    // Entries are counted from 1. Starting from true, true, false, entry 2 goes off, entry 3 on
    // and off again, entry 1 off. The numbers 4 and 0 lie outside the list and must change
    // nothing, which leaves three times false.
    mtSetStempelpruefung([&](const QStringList &t, QList<bool> &h) {
        gezeigt = t;
        fvt_fzkao(h, 2);
        fvt_fzkao(h, 3);
        fvt_fzkao(h, 3);
        fvt_fzkao(h, 1);
        fvt_fzkao(h, 4);
        fvt_fzkao(h, 0);
    });
    EXPECT_TRUE(mt_bzkaodea(texte, haken));
    EXPECT_EQ(gezeigt, texte);
    EXPECT_EQ(haken, (QList<bool>{false, false, false}));
}

TEST_P(MtStempel, ProcessesStampingOnePersonGetDistinctNumbersAndOneHeader)
{
    // The children get the engine and folder of this test, so that they all work on the same
    // database.
    vz::test::mtKinderLaufen(QStringLiteral("stempeln"), kProzesse, engine(), folder());
    constexpr int n = kProzesse * kStempel;
    // Exactly one header row, whose last running number equals the number of stamps. A second
    // header or a lost update would show here.
    EXPECT_EQ(gespeichert(QStringLiteral("SELECT \"pers_nr\", \"stemlfd_nr\" FROM {zeit}")),
              (QStringList{QStringLiteral("P1|%1").arg(n)}));
    // 100 rows with 100 distinct numbers between 1 and 100 leave no room for a duplicate or a gap.
    auto r = sitzung->query(Query(QStringLiteral(
        "SELECT count(*), count(DISTINCT \"lfd_nr\"), min(\"lfd_nr\"), max(\"lfd_nr\") FROM {zeitstem}")));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows[0][0].toInt(), n);
    EXPECT_EQ(r->rows[0][1].toInt(), n);
    EXPECT_EQ(r->rows[0][2].toInt(), 1);
    EXPECT_EQ(r->rows[0][3].toInt(), n);
}

// Runs each test above once per engine; the engine's name becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, MtStempel, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
