// A person's day in the staff day book without widgets: the units of the
// time accounts, the day read into one value, the stamp rule, moves, and the
// save with the day's recalculation in one transaction - on both engines.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "tests/programs/hooktest.h"
#include "tests/support/tempdir.h"

#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/umgebung/umgebung.h"

// Readable texts in the failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// The row helpers and speichern() all work on this one date. Being a Monday, it makes
// kTag.addDays(-1) a Sunday, and one query below spells that Sunday out as '2026-03-15', so a
// change here has to be carried there too.
const QDate kTag(2026, 3, 16); // today in the tests, a Monday
// Counts the saves of each child process. The minutes are ten times the round, so more than six
// rounds would leave the hour; the last test derives its expected numbers, 2 * 3 = 6, from this
// constant.
constexpr int kStempelJeKind = 3;

QString auftrag(const char *nr)
{
    // Order numbers are compared at their full width of 30 characters, so rows and calls get the
    // same padding. An empty number becomes 30 blanks; a longer one is not cut.
    return QString::fromLatin1(nr).leftJustified(30);
}

// A child's day book: each round stages one Kommen stamp of P1 on the test
// day and saves the day. Prints "fertig", or the refusal.
int kindStempelt(QTextStream &out)
{
    vz::test::MtKindArbeitsplatz platz;
    // The same clock setting as the fixture's SetUp. With "0" a save writes no day header, and the
    // parent test could not find the common counter it checks.
    platz.env.set(QStringLiteral("zess"), QStringLiteral("99"));
    // Only a reference: the session belongs to platz, which therefore has to live until the
    // function returns.
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    if (!ptTabellenOeffnen(*s))
        return 2;
    for (int i = 0; i < kStempelJeKind; ++i) {
        // The child's number sets the hour and the round sets the minutes, so two children do not
        // stamp the same time. Child 1 in its third round gives "07:20 "; the sixth character is
        // the place of the day flag, blank here.
        const QString uhr = QStringLiteral("%1:%2 ").arg(6 + vz::test::mtKindNummer(), 2, 10, QLatin1Char('0')).arg(i * 10, 2, 10, QLatin1Char('0'));
        // This only stages the stamp; the number is settled and the row written by the save below.
        // Exit code 2 stands for a failed preparation, 1 for a refused save.
        if (!ptStempelAendern(*s, QStringLiteral("P1"), kTag, 1, PtStempelModus::Einfuegen, uhr))
            return 2;
        PtSpeichern a;
        a.pers_nr = QStringLiteral("P1");
        a.datum = kTag;
        a.ltaste = 1;
        // Saving after each stamp, not once at the end, gives both processes three chances to meet
        // at the day header's counter.
        if (!ptTagSpeichern(*s, a)) {
            out << "ERR\n";
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

// The initialiser runs before main, so the role is registered before any test starts. The pointer
// is never read, hence maybe_unused, and googletest owns and deletes the environment. The name
// must match the one passed to mtKinderLaufen in the last test.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::MtKindRolle(QStringLiteral("tagesbuchstempel"), kindStempelt));

// ---- units (no database) ---------------------------------------------------------

TEST(PersonaltagEinheiten, EingabeListeUndRueckweg)
{
    struct Fall {
        int format;
        bool stdMin;
        double eingabe;
        double gespeichert;
        const char *liste;
        const char *einheit;
    };
    // With h,mm typing 7.30 means 7 * 60 + 30 = 450 minutes, and the list shows it as the decimal
    // 7,50. Format 6 ignores that switch: 1.5 gives 1.5 * 60 = 90, not 1 hour 50. Formats 4 and 5
    // multiply by 100, so 12.5 becomes 1250.
    const Fall faelle[] = {
        {0, false, 7.5, 450, "7,50", "Std"},
        {0, true, 7.30, 450, "7,50", "HH,MM"},
        {6, true, 1.5, 90, "1,50", "Tag"},     // days count in sixtieths, typed as numbers
        {7, false, 12, 720, "12", "KM"},
        {4, false, 12.5, 1250, "12,50", "€"},   // euros in hundredths, never × 60
        {5, true, 3.25, 325, "3,25", "pEh"},   // also with h,mm typing
        {8, false, 2, 120, "2,00", "Std"},     // formats above 7 are hours, not hundredths
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.format);
        const auto wert = ptEingabeInWert(f.eingabe, f.format, f.stdMin);
        // Fatal on purpose, since the lines below dereference the optional and an empty one must
        // not be read.
        ASSERT_TRUE(wert.has_value());
        EXPECT_DOUBLE_EQ(*wert, f.gespeichert);
        EXPECT_EQ(ptListenwert(*wert, f.format), QString::fromUtf8(f.liste));
        EXPECT_EQ(ptEinheit(f.format, f.stdMin), QString::fromUtf8(f.einheit));
        // The way back has to land on the typed figure: 450 gives 7.5 in decimal typing and 7.30
        // in h,mm typing. The tolerance allows for the division, which binary floating point
        // cannot always do exactly.
        EXPECT_NEAR(ptWertInEingabe(*wert, f.format, f.stdMin), f.eingabe, 1e-9) << "an edit stores what it showed";
    }
    QString fehler;
    // In h,mm typing the two decimals are minutes, so 8.60 would be 60 minutes and is refused with
    // an empty result. The reason arrives through the optional pointer, and its leading blank is
    // part of the text.
    EXPECT_FALSE(ptEingabeInWert(8.60, 0, true, &fehler).has_value());
    EXPECT_EQ(fehler, QStringLiteral(" Ungültiger Minutenwert > 59"));
    // 450 = 7 * 60 + 30 and 630 = 10 * 60 + 30. The hours are not padded, so the text grows by one
    // character from ten hours on.
    EXPECT_EQ(ptListenStdMin(450), QStringLiteral("7:30"));
    EXPECT_EQ(ptListenStdMin(630), QStringLiteral("10:30"));
}

TEST(PersonaltagEinheiten, AntwortDesUmbuchungsdialogs)
{
    // The environment is a local object registered by address, so the registration has to be taken
    // back before the test ends.
    projektumgebung env;
    setProjektUmgebung(&env);
    EXPECT_EQ(ptUmbuchungText(QStringLiteral("0500"), 7.5), QStringLiteral("0500        7,50"));
    // A value of 0 or a missing account gives an empty answer, and reading an empty answer gives
    // no value. Nothing to move thus survives the round trip as nothing to move.
    EXPECT_EQ(ptUmbuchungText(QStringLiteral("0500"), 0), QString());
    EXPECT_EQ(ptUmbuchungText(QString(), 2), QString());
    const auto u = ptUmbuchungLesen(QStringLiteral("0500        7,50"));
    ASSERT_TRUE(u.has_value());
    // The account comes back padded to ten characters, not as the four that were passed in.
    EXPECT_EQ(u->zkto_nr, QStringLiteral("0500      "));
    EXPECT_DOUBLE_EQ(u->wert, 7.5);
    EXPECT_FALSE(ptUmbuchungLesen(QString()).has_value());
    // Without this the global pointer would outlive env and the next test would start with a
    // dangling one.
    setProjektUmgebung(nullptr);
}

// ---- the day on both engines --------------------------------------------------------

class Personaltag : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the function hands out a bare pointer into the array, which must stay
        // valid after the return. The text is built once and shared by all tests of the class.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftpers"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the lines below would go on with a session that may not have been opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The default for this class is the in-program clock switched on; tests that want only
        // sums and balances set "0" before they save.
        env.set(QStringLiteral("zess"), QStringLiteral("99"));
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Zweite"}})});
        // The format decides how stored values read: format 4 keeps hundredths, so 1250 on EURO
        // shows 12,50. KM has format 7, a plain number without decimals.
        RowValues euro = konto("EURO", "Erschwernis", 4);
        euro.insert(QStringLiteral("format1"), 4);
        RowValues km = konto("KM", "Fahrt", 2);
        km.insert(QStringLiteral("format1"), 7);
        zeilen("zkto", {konto("1200", "Soll"), konto("0100", "Anwesend"), konto("SALDO", "Saldo"), konto("0301", "Fehlzeit"),
                        konto("ZEPLUS", "Plus"), konto("ZEMINUS", "Minus"), konto("SALDOZE", "Saldo Uhr"),
                        konto("ANWZE", "Anwesend Uhr"), konto("PAUZE", "Pause Uhr"), konto("BUCHZE", "Gestempelt"),
                        konto("KORRZE", "Korrektur"), konto("UMBUCHZE", "Umgebucht"), konto("0500", "Überstunden", 2),
                        konto("0600", "Freizeit", 2), euro, km, konto("SUMX", "Summe X", 2)});
        // the balance: attendance less target; the missing time: target less attendance
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SUMX"}, {"beweg", "+0500\r\n-0600"}})});
        // Opened only after the base rows are in, so every test begins with open tables that
        // already know the accounts and persons.
        ASSERT_TRUE(ptTabellenOeffnen(*sitzung));
    }
    void TearDown() override
    {
        // A test's hook captures its local variables by reference. If an ASSERT leaves the test
        // early, the hook would still point at them, so it is dropped here before the base class
        // closes anything.
        setTestHook({});
        MtTest::TearDown();
    }

    // One booking on kTag. The value is given as stored, minutes or hundredths depending on the
    // account's format, not as typed.
    RowValues zw(const char *pers, const char *konto, double wert, const char *auft = "")
    {
        return R({{"pers_nr", pers}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert},
                  {"auft_nr", auftrag(auft).toUtf8().constData()}});
    }
    // The defaults describe a stamp entered by hand: status 1 and no terminal. Status 0 with a
    // terminal is one from the clock, and 2 is switched off. Key 1 is Kommen, 2 is Gehen, and two
    // stamps of key 5 enclose a pause. The original and the current time are always set alike.
    RowValues stempel(int taste, const char *uhr, int status = 1, const char *terminal = "", int lfd = 1,
                      const char *flag = "")
    {
        return R({{"pers_nr", "P1"}, {"datum", kTag}, {"taste", taste}, {"lfd_nr", lfd}, {"uhrorg", uhr},
                  {"uhrist", uhr}, {"uhrfvorg", flag}, {"uhrfvist", flag}, {"status", status}, {"terminal", terminal}});
    }

    // Saves kTag only; a test for another date fills PtSpeichern itself. The value of ltaste ends
    // up in the day header, where kopf() shows it as the third figure.
    bool speichern(int ltaste = 0, const char *pers = "P1")
    {
        PtSpeichern a;
        a.pers_nr = QString::fromLatin1(pers);
        a.datum = kTag;
        a.ltaste = ltaste;
        return ptTagSpeichern(*sitzung, a);
    }

    // The stored values of P1's day: "account=value" in account order.
    QStringList werte(const char *pers = "P1")
    {
        // No date in the condition: a test that books several days gets the rows of all of them.
        // The order number as second sort key keeps several bookings on one account in a fixed
        // sequence.
        return zeilenText(QStringLiteral("SELECT zkto_nr, wert FROM {zeitwert} WHERE pers_nr = '%1' ORDER BY zkto_nr, auft_nr")
                              .arg(QLatin1String(pers))
                              .toUtf8()
                              .constData())
            .replaceInStrings(QStringLiteral("|"), QStringLiteral("="));
    }
    QStringList stempelStand()
    {
        // Reads as key, number, time, day flag, status: "1|2|07:00||0" is Kommen stamp number 2 at
        // 07:00 without a flag, active. The time as last sort key settles rows that share a
        // number.
        return zeilenText("SELECT taste, lfd_nr, uhrorg, uhrfvorg, status FROM {zeitstem} ORDER BY taste, lfd_nr, uhrorg");
    }
    // Counter of stamp numbers, status and last key of each header row. The tests compare the
    // whole list, so a second header for the day would show up as well.
    QStringList kopf() { return zeilenText("SELECT stemlfd_nr, status, ltaste FROM {zeit} ORDER BY vz_recno"); }
    // Everything the save may touch, as stored.
    QStringList alles()
    {
        QStringList out = werte() + werte("P2") + stempelStand() + kopf();
        out += zeilenText("SELECT pers_nr, saldo, saldo2 FROM {pers} ORDER BY pers_nr");
        return out;
    }
};

// The slots, the entries and their sums, the figures of the day.
TEST_P(Personaltag, DerTagWirdGelesen)
{
    // The loop makes seven Kommen stamps from 10:00 (i = 1) to 16:00 (i = 7). Six slots exist, so
    // the last one shown is 15:00.
    QList<RowValues> s;
    for (int i = 1; i <= 7; ++i)
        s.append(stempel(1, QStringLiteral("%1:00").arg(i + 9, 2, 10, QLatin1Char('0')).toUtf8().constData(), 0, "T1", i));
    s.append(stempel(2, "23:30", 1, "", 8, "V")); // the previous day's, placed by its text
    s.append(stempel(2, "06:00", 2, "T1", 9));
    s.append(stempel(4, "08:00", 0, "T1", 10)); // key 4 has no slot
    zeilen("zeitstem", s);
    zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"status", 1}, {"stemlfd_nr", 10}})});
    // A chain of three links: the day plan's zson_nr3 names the rtag row RB1, that row names the
    // grid RB, and the reading returns the grid's account RBK in delZkto.
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"ztag_nr", "NORMAL"}, {"zson_nr3", "RB1"}})});
    zeilen("rtag", {R({{"rtag_nr", "RB1"}, {"bez", "Bereitschaft"}, {"zras_nr", "RB"}})});
    // Attendance is split over two orders, 300 + 150 = 450 minutes, which must come out as 7.5
    // hours. The 60 minutes of P2 on the same date must not enter.
    zeilen("zeitwert", {zw("P1", "1200", 480), zw("P1", "0100", 300, "A1"), zw("P1", "0100", 150, "A2"),
                        zw("P1", "SALDO", -30), zw("P1", "EURO", 1250), zw("P1", "KM", 0), zw("P1", "0500", 45),
                        zw("P2", "0100", 60)});
    const PtTag t = ptTagLesen(kontext(), QStringLiteral("P1"), kTag);
    // The size is asserted before last() and at() are used, because both need a filled list.
    ASSERT_EQ(t.kommen.size(), 6) << "a seventh Kommen stamp is not shown";
    EXPECT_EQ(t.kommen.last().buch(), QStringLiteral("15:00 "));
    ASSERT_EQ(t.gehen.size(), 2);
    EXPECT_EQ(t.gehen.at(0).ist(), QStringLiteral("06:00 ")) << "the day flag plays no part in the order";
    EXPECT_EQ(t.gehen.at(0).status, 2);
    EXPECT_EQ(t.gehen.at(1).buch(), QStringLiteral("23:30V"));
    EXPECT_TRUE(t.dienstgang.isEmpty());
    EXPECT_EQ(t.tagesmodell.trimmed(), QStringLiteral("NORMAL"));
    EXPECT_EQ(t.sollBeginn, QStringLiteral("07:00 "));
    // The target account's 480 minutes divided by 60.
    EXPECT_DOUBLE_EQ(t.sollArbeit, 8);
    EXPECT_DOUBLE_EQ(t.sollPause, 0.75);
    EXPECT_DOUBLE_EQ(t.istArbeit, 7.5);
    // Follows from the status 1 stored in the day header above.
    EXPECT_EQ(t.statusText, QStringLiteral("falsch gestempelt"));
    EXPECT_EQ(t.rtag, QStringLiteral("RB1"));
    EXPECT_EQ(t.delZkto, QStringList{QStringLiteral("RBK       ")}) << "the on-call grid's fixed interval";

    QStringList zeilen;
    for (const PtZeile &z : t.zeilen)
        zeilen.append(z.auft_nr.trimmed() + u'|' + z.zkto_nr.trimmed() + u'|' + z.spalte4 + u'|' + z.spalte5);
    // Lines without an order come first, then A1 and A2. The 45 minutes on 0500 show as 0,75 and
    // as 0:45; euros have no clock form, so their last column stays empty.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("|0500|0,75|0:45"), QStringLiteral("|EURO|12,50|"),
                                   QStringLiteral("A1|0100|5,00|5:00"), QStringLiteral("A2|0100|2,50|2:30")}))
        << "target, balance and values 0 are not listed; each line its booking";
    QStringList summen;
    for (const PtSumme &z : t.summen)
        summen.append(z.zkto_nr.trimmed() + u'|' + z.spalte3 + u'|' + z.spalte4);
    // Here the two bookings on 0100 are joined into one sum, 450 minutes. The accounts appear in
    // the order in which the lines above first name them.
    EXPECT_EQ(summen, (QStringList{QStringLiteral("0500|0,75|0:45"), QStringLiteral("EURO|12,50|"),
                                   QStringLiteral("0100|7,50|7:30")}));
    for (const PtZeile &z : t.zeilen) {
        // Goes to the record number kept in the line and checks that it belongs to the same
        // account. A line pointing to a neighbour's row would make a later edit hit the wrong
        // booking.
        ASSERT_TRUE(sitzung->cursor(QStringLiteral("zeitwert"))->go(z.satz).ok());
        EXPECT_EQ(sitzung->cursor(QStringLiteral("zeitwert"))->value(QStringLiteral("zkto_nr")).toString(), z.zkto_nr)
            << "each line keeps its row";
    }
}

// The holiday's name (or "Fehlt !!!" for a missing kind); a day whose day
// model cannot be read shows no target begin and pause, the target from its
// account.
TEST_P(Personaltag, FeiertagUndFehlendesTagesmodell)
{
    zeilen("zeitwert", {R({{"pers_nr", "P2"}, {"datum", QDate(2026, 6, 10)}, {"zkto_nr", "1200"}, {"wert", 420}})});
    zeilen("zpla", {R({{"pers_nr", "P2"}, {"datum", QDate(2026, 6, 10)}, {"ztag_nr", "GIBTSNICHT"}})});
    struct Fall {
        QDate datum;
        const char *feiertag;
    };
    for (const Fall &f : {Fall{QDate(2026, 4, 3), "Feiertag"}, Fall{QDate(2026, 6, 10), "Fehlt !!!"}, Fall{kTag, ""}}) {
        SCOPED_TRACE(f.datum.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ptTagLesen(kontext(), QStringLiteral("P2"), f.datum).feiertag, QString::fromUtf8(f.feiertag));
    }
    const PtTag t = ptTagLesen(kontext(), QStringLiteral("P2"), QDate(2026, 6, 10));
    EXPECT_EQ(t.tagesmodell.trimmed(), QStringLiteral("GIBTSNICHT"));
    EXPECT_TRUE(t.sollBeginn.isEmpty());
    EXPECT_DOUBLE_EQ(t.sollPause, 0);
    // 420 stored minutes are 7 hours; the target survives although the day model named in the plan
    // does not exist.
    EXPECT_DOUBLE_EQ(t.sollArbeit, 7);
}

// The clock accounts and the status by the day's stamps, as one table.
TEST_P(Personaltag, DieUhrkontenWerdenNachDenStempelnGerechnet)
{
    struct Fall {
        const char *name;
        QList<RowValues> stempel;
        QList<RowValues> werte;
        QStringList erwartet;  // stored values afterwards (P1)
        int status;
        const char *plz = "";
    };
    // First case: 07:00 to 15:50 is 530 minutes (BUCHZE), less the pause of 30 leaves ANWZE 500,
    // and against the target of 480 that is ZEPLUS 20. In the second, 480 less 30 leaves 450, so
    // ZEMINUS is 30 and the old ZEPLUS row must go. Its status is 9 because 480 minutes are booked
    // on orders but only 450 were stamped.
    const Fall faelle[] = {
        {"500 Minuten, Korrektur 10, Umbuchung 5",
         {stempel(1, "07:00"), stempel(2, "15:50"), stempel(5, "12:00"), stempel(5, "12:30")},
         {zw("P1", "1200", 480), zw("P1", "0100", 500, "A1"), zw("P1", "KORRZE", 10), zw("P1", "UMBUCHZE", 5)},
         {"0100=500", "1200=480", "ANWZE=500", "BUCHZE=530", "KORRZE=10", "PAUZE=30", "SALDO=20",
          "SALDOZE=25", "UMBUCHZE=5", "ZEPLUS=20"},
         0},
        {"450 Minuten gegen 480, ein ZEPLUS von früher geht",
         {stempel(1, "07:00"), stempel(2, "15:00"), stempel(5, "12:00"), stempel(5, "12:30")},
         {zw("P1", "1200", 480), zw("P1", "0100", 480, "A1"), zw("P1", "ZEPLUS", 7)},
         {"0100=480", "1200=480", "ANWZE=450", "BUCHZE=480", "PAUZE=30", "SALDO=0", "SALDOZE=-30",
          "ZEMINUS=30"},
         9},
        {"keine Stempel: ZEPLUS, ZEMINUS, KORRZE gehen, SALDOZE 0, Anwesenheit 0 bleibt stehen",
         {},
         {zw("P1", "1200", 480), zw("P1", "ZEPLUS", 7), zw("P1", "ZEMINUS", 3), zw("P1", "KORRZE", 2), zw("P1", "ANWZE", 400)},
         {"0301=480", "1200=480", "ANWZE=0", "SALDO=-480", "SALDOZE=0"},
         0},
        {"Kommen ohne Gehen: falsch gestempelt, die Uhrkonten bleiben",
         {stempel(1, "07:00")},
         {zw("P1", "1200", 480), zw("P1", "ANWZE", 400), zw("P1", "0100", 240, "A1")},
         {"0100=240", "0301=240", "1200=480", "ANWZE=400", "SALDO=-240"},
         1},
        {"keine Stempel, aber Anwesenheit auf Aufträgen: Status 9",
         {},
         {zw("P1", "1200", 480), zw("P1", "0100", 480, "A1")},
         {"0100=480", "1200=480", "SALDO=0", "SALDOZE=0"},
         9},
        {"keine Stempel bei Postleitzahl 102: ZEPLUS, ZEMINUS und KORRZE bleiben",
         {},
         {zw("P1", "1200", 480), zw("P1", "ZEPLUS", 7), zw("P1", "ZEMINUS", 3), zw("P1", "KORRZE", 2)},
         {"0301=480", "1200=480", "KORRZE=2", "SALDO=-480", "SALDOZE=0", "ZEMINUS=3", "ZEPLUS=7"},
         0,
         "102"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Set in every round, also to the empty text, so that no case inherits the value of
        // another.
        env.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        // Pending rows of the previous case are dropped first. The DELETE statements below go
        // straight to the database and do not pass through the session's open tables.
        VZ_ASSERT_OK(sitzung->tableRevert({QStringLiteral("zeitwert"), QStringLiteral("zeit"), QStringLiteral("zeitstem"),
                                           QStringLiteral("pers")}));
        for (const char *t : {"zeitwert", "zeitstem", "zeit"})
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))).ok());
        if (!f.stempel.isEmpty())
            zeilen("zeitstem", f.stempel);
        zeilen("zeitwert", f.werte);
        ASSERT_TRUE(speichern(1));
        EXPECT_EQ(werte(), f.erwartet);
        // The counter stays 0 because the stamps were inserted directly instead of through
        // ptStempelAendern, which is what advances it. The last 1 is the ltaste given to
        // speichern().
        EXPECT_EQ(kopf(), QStringList{QStringLiteral("0|%1|1").arg(f.status)});
    }
}

// Without the in-program clock no clock account and no day header; the
// sums by their switch; negative sums stored as 0, not added.
TEST_P(Personaltag, OhneEigeneUhrNurSummenUndSalden)
{
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMX"));
    zeilen("zeitstem", {stempel(1, "07:00"), stempel(2, "15:00")});
    // SUMX is 0500 less 0600, here 0 - 30 = -30, and SALDO is 500 - 480 = 20. The missing time
    // would be -20 and gets no row either.
    zeilen("zeitwert", {zw("P1", "1200", 480), zw("P1", "0100", 500, "A1"), zw("P1", "0600", 30)});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte(), (QStringList{"0100=500", "0600=30", "1200=480", "SALDO=20"}))
        << "SUMX comes out negative: no row";
    EXPECT_TRUE(kopf().isEmpty());
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{"20"});

    // Now SUMX has a row to change, and its result is still negative: 10 - 30 = -20. The two saves
    // that follow tell a sum left alone (99) from one recalculated and held at 0.
    zeilen("zeitwert", {zw("P1", "SUMX", 99), zw("P1", "0500", 10)});
    env.set(QStringLiteral("zkto_sumintagesübersicht"), QStringLiteral("0"));
    ASSERT_TRUE(speichern());
    EXPECT_TRUE(werte().contains(QStringLiteral("SUMX=99"))) << "switched off: the sum stays";
    env.set(QStringLiteral("zkto_sumintagesübersicht"), QStringLiteral("1"));
    ASSERT_TRUE(speichern());
    EXPECT_TRUE(werte().contains(QStringLiteral("SUMX=0"))) << "an existing row takes 0";
}

// A sum account that does not apply on Sundays keeps its Sunday row as it
// was; the person's running balance is the one up to today also when the day
// saved lies in the past.
TEST_P(Personaltag, SonntagUndEinTagDerVergangenheit)
{
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMW"));
    env.set(QStringLiteral("zkto_sumintagesübersicht"), QStringLiteral("1"));
    zeilen("zkto", {wochentage(konto("SUMW", "Summe werktags", 2), false)});
    // If the account did apply on the Sunday, its row would become 120, the day's attendance; the
    // 77 stored below is there to make that visible.
    zeilen("zktosumm", {R({{"zkto_nr", "SUMW"}, {"beweg", "+0100"}})});
    const QDate sonntag = kTag.addDays(-1);
    ASSERT_EQ(sonntag.dayOfWeek(), 7);
    // Needed because zw() always books on kTag, while this test spreads its rows over two days.
    const auto tagwert = [](const QDate &d, const char *konto, double wert) {
        return R({{"pers_nr", "P1"}, {"datum", d}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", ""}});
    };
    zeilen("zeitwert", {tagwert(sonntag, "0100", 120), tagwert(sonntag, "SUMW", 77), tagwert(kTag, "SALDO", 15)});
    PtSpeichern a;
    a.pers_nr = QStringLiteral("P1");
    a.datum = sonntag;
    ASSERT_TRUE(ptTagSpeichern(*sitzung, a));
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE datum = '2026-03-15' ORDER BY zkto_nr"),
              (QStringList{"0100|120", "SALDO|120", "SUMW|77"}))
        << "SUMW does not apply on Sundays: its row stays";
    // 120 from the Sunday, which has attendance but no target, plus the 15 already stored for
    // kTag. The save of the earlier day leaves the later row itself untouched.
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{"135"})
        << "the balance up to today takes the later day's row too";
}

// The hook before the sums changes the day's rows through its exchange; the
// balance after it counts what the hook left.
TEST_P(Personaltag, DerHookVorDenSummenWirktAufDieSalden)
{
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    vz::test::TempDir hooks;
    env.set(QStringLiteral("fxppfad"), hooks.path() + QLatin1Char('/'));
    env.set(QStringLiteral("case_vorsummen"), QStringLiteral("kunde_vorsummen.fxp"));
    vz::test::hookProgramm(hooks.path(), QStringLiteral("KUNDE_VORSUMMEN.FXP"));
    zeilen("zeitwert", {zw("P1", "1200", 480), zw("P1", "0100", 300, "A1")});
    {
        // in zeitwert_3 order the day's rows are 0100 (now 99), 0301 (the
        // missing time just written, deleted) and 1200; the hook adds NEU
        vz::test::HookRolle rolle(QStringLiteral("aendern"), hooks.file(QStringLiteral("args.txt")));
        // The role ends with this block, so only this save runs with the changing hook.
        ASSERT_TRUE(speichern());
    }
    // The balance is 99 - 480 = -381; reckoned before the hook it would be 300 - 480 = -180. The
    // missing-time row the hook deleted is not written again.
    EXPECT_EQ(werte(), (QStringList{"0100=99", "1200=480", "NEU=15", "SALDO=-381"}));
}

// "Zeiten rechnen" of a day that holds nothing pending takes the person's
// values as stored, also those another workstation changed since the last
// recalculation: the sums over several members, the missing time, the day
// balance and the person's balance, saved again after a change.
TEST_P(Personaltag, ZeitenRechnenNimmtDieGespeichertenWerte)
{
    env.set(QStringLiteral("zess"), QStringLiteral("0"));
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMX"));
    env.set(QStringLiteral("zkto_sumintagesübersicht"), QStringLiteral("1"));
    zeilen("zeitwert", {zw("P1", "1200", 480), zw("P1", "0100", 450), zw("P1", "0500", 120), zw("P1", "0600", 30),
                        zw("P1", "SALDO", 0)});
    ASSERT_TRUE(speichern());
    // Balance 450 - 480 = -30, missing time 30, and SUMX 120 - 30 = 90.
    EXPECT_EQ(werte(), (QStringList{"0100=450", "0301=30", "0500=120", "0600=30", "1200=480", "SALDO=-30", "SUMX=90"}));
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("-30")});
    // another workstation's change of the stored rows
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {zeitwert} SET wert = 500 WHERE zkto_nr = '0100'"))).ok());
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {zeitwert} SET wert = 60 WHERE zkto_nr = '0600'"))).ok());
    // The updates above bypassed the session's tables, as a foreign workstation's would. Opening
    // the tables again comes before the save so that it reckons with the new rows: 500 - 480 = 20,
    // and SUMX 120 - 60 = 60. The missing time would be negative, so its existing row takes 0.
    ASSERT_TRUE(ptTabellenOeffnen(*sitzung));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte(), (QStringList{"0100=500", "0301=0", "0500=120", "0600=60", "1200=480", "SALDO=20", "SUMX=60"}));
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("20")});
}

// The stamp rule as one table: switching off, removing, switching on again,
// new stamps with the header's next number.
TEST_P(Personaltag, DieStempelregel)
{
    struct Fall {
        const char *name;
        QList<RowValues> vorher;
        std::optional<int> zaehler; // the day header's counter, none: no header
        PtStempelModus modus;
        const char *uhr;
        QStringList nachher;
        int zaehlerNachher;
    };
    // Inserting looks for a switched-off stamp with the same time and flag and revives it: to 0
    // with a terminal, to 1 without. If there is none, a new stamp takes the counter plus one,
    // even beside an active one of the same time: counter 2 gives number 3. Deleting switches a
    // terminal stamp to 2 and removes one entered by hand.
    const Fall faelle[] = {
        {"Terminalstempel löschen schaltet ab", {stempel(1, "07:00", 0, "T1", 1)}, 1, PtStempelModus::Loeschen, "07:00 ",
         {"1|1|07:00||2"}, 1},
        {"und wieder einfügen schaltet ein", {stempel(1, "07:00", 2, "T1", 1)}, 1, PtStempelModus::Einfuegen, "07:00 ",
         {"1|1|07:00||0"}, 1},
        {"Handstempel löschen entfernt", {stempel(1, "07:00", 1, "", 1)}, 1, PtStempelModus::Loeschen, "07:00 ", {}, 1},
        {"abgeschalteter Handstempel wird 1", {stempel(1, "07:00", 2, "", 1)}, 1, PtStempelModus::Einfuegen, "07:00 ",
         {"1|1|07:00||1"}, 1},
        {"abgeschaltet löschen ändert nichts", {stempel(1, "07:00", 2, "T1", 1)}, 1, PtStempelModus::Loeschen, "07:00 ",
         {"1|1|07:00||2"}, 1},
        {"Status 0 ohne Terminal bleibt", {stempel(1, "07:00", 0, "", 1)}, 1, PtStempelModus::Loeschen, "07:00 ",
         {"1|1|07:00||0"}, 1},
        {"gezählter Stempel gleicher Zeit: ein zweiter", {stempel(1, "07:00", 0, "T1", 2)}, 2, PtStempelModus::Einfuegen,
         "07:00 ", {"1|2|07:00||0", "1|3|07:00||1"}, 3},
        {"erster Stempel legt den Kopf mit 1 an", {}, std::nullopt, PtStempelModus::Einfuegen, "07:00 ", {"1|1|07:00||1"}, 1},
        {"F und leer sind verschieden", {stempel(1, "07:00", 2, "T1", 1, "F")}, 1, PtStempelModus::Einfuegen, "07:00 ",
         {"1|1|07:00|F|2", "1|2|07:00||1"}, 2},
        {"unbekannte Zeit löschen ändert nichts", {stempel(1, "07:00", 1, "", 1)}, 1, PtStempelModus::Loeschen, "08:00 ",
         {"1|1|07:00||1"}, 1},
        {"nach einem Löschen keine Nummer doppelt", {stempel(1, "07:00", 1, "", 1), stempel(1, "07:30", 1, "", 2)}, 2,
         PtStempelModus::Einfuegen, "09:00 ", {"1|1|07:00||1", "1|2|07:30||1", "1|3|09:00||1"}, 3},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char *t : {"zeitwert", "zeitstem", "zeit"})
            ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("DELETE FROM {%1}").arg(QLatin1String(t)))).ok());
        if (!f.vorher.isEmpty())
            zeilen("zeitstem", f.vorher);
        // Leaving the header out is a case of its own: the save then has to create it, starting at
        // 1.
        if (f.zaehler)
            zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"status", 0}, {"stemlfd_nr", *f.zaehler}})});
        ASSERT_TRUE(ptStempelAendern(*sitzung, QStringLiteral("P1"), kTag, 1, f.modus, QString::fromLatin1(f.uhr)));
        ASSERT_TRUE(speichern(1));
        EXPECT_EQ(stempelStand(), f.nachher);
        const QStringList k = kopf();
        // Fatal, since front() needs an element, and exactly one header may exist for the day.
        ASSERT_EQ(k.size(), 1);
        // Only the counter matters here; the status depends on the stamps of each case. The
        // separator is part of the comparison, so an expected 1 does not accept a 10.
        EXPECT_TRUE(k.front().startsWith(QString::number(f.zaehlerNachher) + u'|')) << k.front().toStdString();
    }
}

// A failure between two tables of the save leaves every table as it was and
// the changes pending; the retry writes them once.
TEST_P(Personaltag, EinFehlerZwischenZweiTabellenLaesstAllesWieEsWar)
{
    zeilen("zeitstem", {stempel(1, "07:00", 0, "T1", 1)});
    zeilen("zeit", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"status", 1}, {"stemlfd_nr", 1}})});
    zeilen("zeitwert", {zw("P1", "1200", 480)});
    // Taken before anything is staged, so the comparison after the failed save is against the rows
    // as first stored.
    const QStringList vorher = alles();
    ASSERT_TRUE(ptStempelAendern(*sitzung, QStringLiteral("P1"), kTag, 2, PtStempelModus::Einfuegen, QStringLiteral("15:30 ")));
    ASSERT_TRUE(ptUmbuchen(kontext(), QStringLiteral("P1"), kTag, QString(), QStringLiteral("0500"), 0,
                           QStringLiteral("0600"), 0, QString(), false));
    // once the first table is written the stamps' table goes away (inside the
    // save's transaction, so that its rollback brings it back)
    bool einmal = true;
    // The hook point is reached once per written table, and the flag limits the renaming to the
    // first time. A second attempt would find no table of that name and fail for a different
    // reason than the one under test.
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(sitzung->execute(Query(QStringLiteral("ALTER TABLE {zeitstem} RENAME TO zeitstem_weg"))).ok());
        }
    });
    // Queued in advance, because the failing save reports in a message box and nobody is there to
    // close it.
    interaction().answer(vz::ui::Answer::Ok);
    EXPECT_FALSE(speichern(2));
    setTestHook({});
    // Reading the stamps here also shows that the rolled-back renaming is undone, since the query
    // uses the table's old name. Both engines can roll back such a change.
    EXPECT_EQ(alles(), vorher) << "nothing of the save stays written";
    ASSERT_FALSE(boxes().isEmpty());

    // Nothing is staged again before this call; the stamp of 15:30 has to come from what stayed
    // pending after the failure.
    ASSERT_TRUE(speichern(2)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(stempelStand(), (QStringList{"1|1|07:00||0", "2|2|15:30||1"}));
    // 07:00 to 15:30 are 510 stamped minutes while no attendance is booked on an order, hence
    // status 9. The counter went from 1 to 2 once, although the save was tried twice.
    EXPECT_EQ(kopf(), QStringList{"2|9|2"}) << "the stamped attendance differs from the booked one";
    EXPECT_EQ(werte().filter(QStringLiteral("ANWZE")), QStringList{"ANWZE=510"});
    ASSERT_TRUE(speichern(2));
    EXPECT_EQ(stempelStand().size(), 2) << "a second save writes nothing twice";
}

// Deleting the on-call day takes the first value of each of its grid's
// accounts and blanks the day plan's kind.
TEST_P(Personaltag, BereitschaftLoeschen)
{
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zson_nr3", "RB1"}})});
    // Two values on the grid's account, so that "first" can be told from "all": the 240 without an
    // order goes, the 60 on A1 stays. The 30 on 0500 is outside the grid and must not be touched.
    zeilen("zeitwert", {zw("P1", "RBK", 240), zw("P1", "RBK", 60, "A1"), zw("P1", "0500", 30)});
    ASSERT_TRUE(ptBereitschaftLoeschen(*sitzung, QStringLiteral("P1"), kTag, {QStringLiteral("RBK")}));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE zkto_nr IN ('RBK', '0500') ORDER BY zkto_nr, wert"),
              (QStringList{"0500|30", "RBK|60"}));
    // One row with an empty text: the day plan itself stays and only its kind is cleared.
    EXPECT_EQ(zeilenText("SELECT zson_nr3 FROM {zpla}"), QStringList{QString()});
}

// Moves: the source keeps the rest, the target takes the moved value; more
// than is available is refused and nothing changes.
TEST_P(Personaltag, UmbuchenAufEinAnderesKonto)
{
    zeilen("zeitwert", {zw("P1", "0500", 450, "A1"), zw("P1", "0600", 100, "A1"), zw("P1", "EURO", 1000)});
    // The first figure is what the source holds as shown, the second what is moved. 450 - 2.5 * 60
    // = 300 stay on 0500, and 0600 goes from 100 to 150, where adding would give 250.
    ASSERT_TRUE(ptUmbuchen(kontext(), QStringLiteral("P1"), kTag, auftrag("A1"), QStringLiteral("0500"), 7.5,
                           QStringLiteral("0600"), 2.5, QStringLiteral("umgebucht"), false));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert, text FROM {zeitwert} WHERE auft_nr <> '' ORDER BY zkto_nr"),
              (QStringList{"0500|300|umgebucht", "0600|150|umgebucht"}))
        << "the target's value is replaced, not added to";

    // Typed as h,mm: 1.20 is 80 minutes, so 300 - 80 = 220 stay. Read as a decimal it would be 72
    // minutes.
    ASSERT_TRUE(ptUmbuchen(kontext(), QStringLiteral("P1"), kTag, auftrag("A1"), QStringLiteral("0500"), 5.0,
                           QStringLiteral("0600"), 1.20, QString(), true));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE auft_nr <> '' ORDER BY zkto_nr"),
              (QStringList{"0500|220", "0600|80"}))
        << "h,mm moves in minutes";

    // Each side is converted by its own account's format: 2.5 takes 250 hundredths from EURO, 1000
    // - 250 = 750, and arrives on 0600 as 2.5 * 60 = 150 minutes.
    ASSERT_TRUE(ptUmbuchen(kontext(), QStringLiteral("P1"), kTag, QString(), QStringLiteral("EURO"), 10,
                           QStringLiteral("0600"), 2.5, QString(), false));
    ASSERT_TRUE(speichern());
    EXPECT_EQ(zeilenText("SELECT zkto_nr, wert FROM {zeitwert} WHERE auft_nr = '' AND zkto_nr IN ('EURO', '0600') ORDER BY zkto_nr"),
              (QStringList{"0600|150", "EURO|750"}))
        << "euros in hundredths";

    const QStringList vorher = werte();
    // 220 minutes are left on the source, about 3.6667 hours, and 8 are asked for.
    EXPECT_FALSE(ptUmbuchen(kontext(), QStringLiteral("P1"), kTag, auftrag("A1"), QStringLiteral("0500"), 3.6667,
                            QStringLiteral("0600"), 8, QString(), false));
    EXPECT_TRUE(boxes().contains(
        QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht")));
    // The save after the refusal is the real check: a half-staged move would be written now and
    // change the values.
    ASSERT_TRUE(speichern());
    EXPECT_EQ(werte(), vorher);
}

// Two day books adding stamps to one person's day at once: every stamp its
// own number, one day header counting them all.
TEST_P(Personaltag, ZweiProzesseStempelnEinenTag)
{
    // Both children get the engine and folder of this test, so they work on the same stored day as
    // the queries below.
    vz::test::mtKinderLaufen(QStringLiteral("tagesbuchstempel"), 2, engine(), folder());
    const QStringList nummern = zeilenText("SELECT lfd_nr FROM {zeitstem} ORDER BY lfd_nr");
    QStringList erwartet;
    // The numbers must run from 1 to 6 without a gap or a repeat. Had both processes read the same
    // counter before either wrote it, one number would appear twice.
    for (int i = 1; i <= 2 * kStempelJeKind; ++i)
        erwartet.append(QString::number(i));
    EXPECT_EQ(nummern, erwartet);
    // A single header with counter 6 shows that the process coming second used the first one's row
    // instead of adding its own.
    EXPECT_EQ(zeilenText("SELECT COUNT(*), MAX(stemlfd_nr) FROM {zeit}"),
              QStringList{QStringLiteral("1|%1").arg(2 * kStempelJeKind)});
}

// Each TEST_P above runs once per engine, with the engine's name in the test name. The unit tests
// of PersonaltagEinheiten need no database and are not part of this.
INSTANTIATE_TEST_SUITE_P(Engines, Personaltag, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
