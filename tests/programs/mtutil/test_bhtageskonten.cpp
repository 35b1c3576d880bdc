// The figures of a person's day, the balances up to a date, starts and ends
// of bookings and stamps, special days and working days - on both engines.

#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/umgebung/umgebung.h"

#include <functional>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Checks the figures computed for one person's days against values seeded by hand. werte() appends
// rows to the buffered zeitwert cursor without saving them, and bookings go into auftpers the same
// way, so the functions are expected to count what the open cursors hold. zeilen() fills the
// tables behind them. The account settings live in the global ProjektUmgebung(), which a test
// changes between calls to switch a figure to another account. Several checks also require that
// the selected alias, the index order or the record position is as the caller left it.
const QDate kMo(2026, 3, 16); // a day with a fixed working time for P1
const QDate kMi(2026, 3, 18); // a flexitime day for P1

// One field of the result text: the value without its fraction, right-aligned in ten characters,
// so -30 becomes seven blanks and "-30".
QString zehn(double wert)
{
    return QString::number(qint64(wert)).rightJustified(10, u' ');
}

// Builds the 30 characters that tie a value to a booking: auftrag padded to 20, disp right-aligned
// in 6, then 4 blanks. The width has to equal the 30 blanks zw() uses for a value without a
// booking.
QString schluessel(const char *auftrag, int disp)
{
    return QString::fromLatin1(auftrag).leftJustified(20) + QString::number(disp).rightJustified(6) + QString(4, u' ');
}

RowValues zw(const QDate &tag, const char *konto, double wert, const QString &auft = QString(30, u' '),
             const char *pers = "P1")
{
    return R({{"pers_nr", pers}, {"datum", tag}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", auft.toUtf8().constData()}});
}

// auft_nr and lfd_nr are fixed, so rows differ by person, day and disp_nr. An "F" in bisfv places
// the end after midnight: 02:00F ends a booking that began at 22:00.
RowValues buchung(const char *pers, const QDate &tag, int disp, const char *von, const char *vonfv, const char *bis,
                  const char *bisfv)
{
    return R({{"pers_nr", pers}, {"dispdat", tag}, {"auft_nr", "26/1"}, {"disp_nr", disp}, {"lfd_nr", 1},
              {"vonuhr", von}, {"vonfv", vonfv}, {"bisuhr", bis}, {"bisfv", bisfv}});
}

class BhTageskonten : public MtTest {
protected:
    const char *dictionary() const override
    {
        // static keeps the bytes alive after the return, since the caller gets a bare pointer into
        // them; the text is also built just once.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftpers"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kMo}, {"ztag_nr", "NORMAL"}}),
                        R({{"pers_nr", "P1"}, {"datum", kMi}, {"ztag_nr", "GLEIT"}})});
        // fehl = target - attendance; the balances the other way round
        zeilen("zktosumm", {R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "GLSALDO"}, {"beweg", "+0100\r\n-1200\r\n+GLEXTRA"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+0100"}}), R({{"zkto_nr", "MEHRSUM"}, {"beweg", "+0200"}})});
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeitwert = &use(*sitzung, QStringLiteral("zeitwert"), CursorOptions::ordered(QStringLiteral("zeitwert_1"), Buffering::Table));
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")), QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("auftpers"), CursorOptions::ordered(QStringLiteral("auftpers_1"), Buffering::Table));
        (void)sitzung->select(QStringLiteral("auftpers"));
    }
    void werte(const QList<RowValues> &zeilen)
    {
        for (const RowValues &z : zeilen)
            VZ_ASSERT_OK(zeitwert->append(z));
    }
    Cursor *zeitwert = nullptr;
};

} // namespace

TEST_P(BhTageskonten, DieZahlenDesTages)
{
    EXPECT_EQ(bhTagesZeitkontenBerechnen(QStringLiteral("P1"), kMo, QString(20, u' '), 0),
              zehn(0).repeated(8))
        << "a day without values: eight fields showing 0";

    // two bookings of the day, each with attendance, pause and overtime
    werte({zw(kMo, "1200", 480), zw(kMo, "ANWZE", 500), zw(kMo, "0100", 300, schluessel("26/1", 1)),
           zw(kMo, "0100", 210, schluessel("26/1", 2)), zw(kMo, "PAUSE", 30, schluessel("26/1", 1)),
           zw(kMo, "PAUSE", 15, schluessel("26/1", 2)), zw(kMo, "0200", 10, schluessel("26/1", 1)),
           zw(kMo, "0200", 5, schluessel("26/1", 2)), zw(kMo.addDays(1), "0100", 999),
           zw(kMo, "0100", 777, QString(30, u' '), "P2")});
    // vorher runs just before the calculation of its own case. Rows it adds stay in the buffer for
    // the cases after it, so the case that adds 100 overtime has to remain the last one.
    struct Fall {
        const char *name;
        const char *mehrsum;
        QString auftrag;
        int disp;
        std::function<void()> vorher;
        double mehr;
    } const faelle[] = {
        // fehl = 480 - 510 = -30: the open overtime is 30 less the other bookings'
        {"fehl below 0, booking 1", "", QStringLiteral("26/1"), 1, [] {}, 30 - 5},
        {"fehl below 0, booking 2", "", QStringLiteral("26/1"), 2, [] {}, 30 - 10},
        {"no booking: every overtime counts", "", QString(20, u' '), 0, [] {}, 30 - 15},
        {"the sum account decides", "MEHRSUM", QStringLiteral("26/1"), 1, [] {}, 15 - 5},
        {"never below 0", "", QStringLiteral("26/1"), 1,
         [this] { werte({zw(kMo, "0200", 100, schluessel("26/1", 3))}); }, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ProjektUmgebung().set(QStringLiteral("zkto_mehrsum"), QString::fromLatin1(f.mehrsum));
        f.vorher();
        const QString text = bhTagesZeitkontenBerechnen(QStringLiteral("P1"), kMo, f.auftrag, f.disp);
        // The third field alone changes between the cases. Target 480 and attendance 300 + 210 =
        // 510 give fehl -30 and saldo 30, the pauses add up to 30 + 15 = 45, and 500 is the ANWZE
        // row. The 999 of the next day and the 777 of P2 must not show up. In the last case 30 -
        // (5 + 100) = -75 is cut to 0.
        EXPECT_EQ(text, zehn(480) + zehn(510) + zehn(f.mehr) + zehn(-30) + zehn(30) + zehn(0) + zehn(45) + zehn(500));
        EXPECT_DOUBLE_EQ(bhTageswerte::lesen(text).mehr, f.mehr);
    }
    EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("auftpers"));
    EXPECT_DOUBLE_EQ(bhIstPauseAuftrag(QStringLiteral("P1"), kMo, QStringLiteral("26/1"), 2), 15);
    EXPECT_DOUBLE_EQ(bhIstPauseAuftrag(QStringLiteral("P1"), kMo, QStringLiteral("26/9"), 1), 0);
    // SetUp() opened the table in zeitwert_1, so zeitwert_3 is what the day figures left behind;
    // bhIstPauseAuftrag() must not reset it.
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_3")) << "the pause keeps the order it found";
}

TEST_P(BhTageskonten, AttendanceAboveTargetFlexitimeAndTheSecondBalance)
{
    // a stored value marked deleted does not count
    zeilen("zeitwert", {zw(kMo, "1200", 999)});
    // The seek key follows zeitwert_1: the person padded to 10, the day as year, month and day, 30
    // blanks for no booking, then the account. The row found is removed in the buffer and still
    // stands in the database, so the function has to respect the buffered state.
    ASSERT_TRUE(*zeitwert->seek(QStringLiteral("P1        20260316") + QString(30, u' ') + QStringLiteral("1200")));
    VZ_ASSERT_OK(zeitwert->remove());
    werte({zw(kMo, "1200", 480), zw(kMo, "0100", 510, schluessel("26/1", 1)), zw(kMo, "0200", 40, schluessel("26/1", 2))});
    bhTageswerte w = bhTageswerteBerechnen(QStringLiteral("P1"), kMo, QStringLiteral("26/1"), 1);
    EXPECT_DOUBLE_EQ(w.soll, 480);
    EXPECT_DOUBLE_EQ(w.fehl, -30);
    EXPECT_DOUBLE_EQ(w.mehr, 0) << "30 open, 40 on the other booking";
    // fehl 0: attendance - target
    ProjektUmgebung().set(QStringLiteral("zkto_fehl"), QStringLiteral("LEER"));
    w = bhTageswerteBerechnen(QStringLiteral("P1"), kMo, QStringLiteral("26/1"), 2);
    EXPECT_DOUBLE_EQ(w.fehl, 0);
    EXPECT_DOUBLE_EQ(w.mehr, 30) << "fehl 0: attendance 510 - target 480, this booking's overtime not subtracted";
    EXPECT_DOUBLE_EQ(w.saldo, 30) << "a fixed-time day: zkto_saldo";
    EXPECT_DOUBLE_EQ(w.saldo2, 0) << "zkto_saldo2 empty";

    // GLEXTRA is part of GLSALDO but not of SALDO, so the 7 tells which account was used: 400 -
    // 480 + 7 = -73 against -80.
    werte({zw(kMi, "1200", 480), zw(kMi, "0100", 400), zw(kMi, "GLEXTRA", 7)});
    ProjektUmgebung().set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    w = bhTageswerteBerechnen(QStringLiteral("P1"), kMi, QString(20, u' '), 0);
    EXPECT_DOUBLE_EQ(w.saldo, -80 + 7) << "a flexitime day: zkto_glsaldo";
    EXPECT_DOUBLE_EQ(w.saldo2, 400);
}

TEST_P(BhTageskonten, SaldenBisZumTag)
{
    const QDate beginn(2026, 3, 1);
    // Up to kMo the parts are 100 carried forward on the start day, 10 and 20 from SALDO and 30
    // from GLSALDO, in all 160. The two rows of 5000 lie one day before the start day stored in
    // info, and the 400 of kMi lies after the last day asked for.
    werte({zw(beginn, "VORTRAG", 100), zw(beginn.addDays(-1), "VORTRAG", 5000), zw(beginn.addDays(-1), "SALDO", 5000),
           zw(beginn, "SALDO", 10), zw(kMo, "SALDO", 20), zw(kMo, "GLSALDO", 30), zw(kMi, "SALDO", 400),
           zw(beginn, "VORTRAG2", 1), zw(kMo, "SALDO2", 2)});
    EXPECT_EQ(bhSaldoBis(QStringLiteral("P1"), kMo), QStringLiteral("    160,00      0,00"))
        << "the last day counts; nothing before the start day but its carried-forward value; saldo2 empty";
    ProjektUmgebung().set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    ProjektUmgebung().set(QStringLiteral("zkto_vortrag2"), QStringLiteral("VORTRAG2"));
    const bhSalden s = bhSaldenBis(QStringLiteral("P1"), kMi);
    EXPECT_DOUBLE_EQ(s.saldo, 560);
    EXPECT_DOUBLE_EQ(s.saldo2, 3);
    EXPECT_EQ(bhSalden::lesen(s.text()).saldo2, 3);
    EXPECT_EQ(zeitwert->order(), QStringLiteral("zeitwert_1")) << "the order is given back";
}

TEST_P(BhTageskonten, AnfangUndEndeDerBuchungenUndStempel)
{
    Cursor &ap = *sitzung->cursor(QStringLiteral("auftpers"));
    const auto von = [&](const char *zeit) { return bhKleinsteVon(QString::fromLatin1(zeit), QStringLiteral("P1"), kMo); };
    const auto bis = [&](const char *zeit) { return bhGroessteBis(QString::fromLatin1(zeit), QStringLiteral("P1"), kMo); };
    EXPECT_EQ(bhVonbisUhr(QStringLiteral("P1"), kMo), QStringLiteral("  :     :   "));
    EXPECT_TRUE(von("07:00 ") && bis("07:00 ")) << "no bookings";
    VZ_ASSERT_OK(ap.append(buchung("P1", kMo, 1, "22:00", " ", "02:00", "F")));
    EXPECT_EQ(bhVonbisUhr(QStringLiteral("P1"), kMo), QStringLiteral("22:00 02:00F"));
    VZ_ASSERT_OK(ap.append(buchung("P1", kMo, 2, "07:00", " ", "  :  ", " ")));
    // This row and the next hold an earlier start and a later end than P1's own day, so they would
    // show in the result if the date or the person were not checked.
    VZ_ASSERT_OK(ap.append(buchung("P1", kMo.addDays(1), 3, "05:00", " ", "23:00", "F")));
    VZ_ASSERT_OK(ap.append(buchung("P2", kMo, 4, "05:00", " ", "23:00", "F")));
    const qint64 satz = ap.recno();
    EXPECT_EQ(bhVonbisUhr(QStringLiteral("P1"), kMo), QStringLiteral("07:00 02:00F")) << "an empty end is passed over";
    EXPECT_EQ(ap.order(), QStringLiteral("auftpers_1"));
    EXPECT_EQ(ap.recno(), satz);
    // The two limits treat an equal time differently: 07:00 against the earliest start 07:00 gives
    // false, while 02:00F against the latest end 02:00F gives true. An empty time does not count
    // as a latest end once the day has one.
    struct Grenze {
        bool kleinsteVon;
        const char *zeit;
        bool erwartet;
    } const grenzen[] = {
        {true, "07:00 ", false}, {true, "06:59 ", true},  {true, "08:00 ", false},
        {false, "02:00F", true}, {false, "01:59F", false}, {false, "  :   ", false},
    };
    for (const Grenze &g : grenzen) {
        SCOPED_TRACE(g.zeit);
        EXPECT_EQ(g.kleinsteVon ? von(g.zeit) : bis(g.zeit), g.erwartet);
    }

    bhBuchungszeiten z;
    // bhBuchungen() gets no person, so the row the cursor stands on decides whose bookings are
    // read. The cursor goes to P2's row and then to the first row of the index, which belongs to
    // P1.
    VZ_ASSERT_OK(ap.go(satz)); // the row of P2
    ASSERT_TRUE(ap.first().ok()); // the first row in auftpers_1: P1's first booking
    EXPECT_TRUE(bhBuchungen(QStringLiteral("auftpers"), kMo, 0, z));
    ASSERT_EQ(z.kommen.size(), 2);
    EXPECT_EQ(z.kommenZeile(1).zeit, QStringLiteral("07:00 "));
    // Minutes count from a base of 1440 for the day itself, so 22:00 is 1440 + 1320 = 2760. The
    // 07:00 comes first although its booking was appended second.
    EXPECT_EQ(z.kommenZeile(2).minuten, 1440 + 22 * 60);
    ASSERT_EQ(z.gehen.size(), 2);
    EXPECT_EQ(z.gehenZeile(1).zeit, QStringLiteral("02:00F"));
    EXPECT_EQ(z.gehenZeile(2).minuten, 1440) << "an empty end counts as 00:00 of the day";
    EXPECT_EQ(z.gehenZeile(3).zeit, QString());
    bhBuchungszeiten nur;
    EXPECT_TRUE(bhBuchungen(QStringLiteral("auftpers"), kMo, 2, nur));
    EXPECT_TRUE(nur.kommen.isEmpty());
    EXPECT_FALSE(bhBuchungen(QStringLiteral("auftpers"), kMo.addDays(5), 1, nur));

    // Stamp 3 holds an earlier Kommen than stamp 1, so lfd_nr does not decide. 01:00 with "F"
    // loses to 15:45: unlike with the bookings above, the flag does not lift the stamp past
    // midnight.
    zeilen("zeitstem", {R({{"pers_nr", "P1"}, {"datum", kMo}, {"lfd_nr", 1}, {"taste", 1}, {"uhrist", "07:10"}, {"uhrfvist", " "}}),
                        R({{"pers_nr", "P1"}, {"datum", kMo}, {"lfd_nr", 2}, {"taste", 2}, {"uhrist", "12:00"}, {"uhrfvist", " "}}),
                        R({{"pers_nr", "P1"}, {"datum", kMo}, {"lfd_nr", 3}, {"taste", 1}, {"uhrist", "06:50"}, {"uhrfvist", " "}}),
                        R({{"pers_nr", "P1"}, {"datum", kMo}, {"lfd_nr", 4}, {"taste", 2}, {"uhrist", "15:45"}, {"uhrfvist", " "}}),
                        R({{"pers_nr", "P1"}, {"datum", kMo}, {"lfd_nr", 5}, {"taste", 2}, {"uhrist", "01:00"}, {"uhrfvist", "F"}})});
    EXPECT_EQ(bhVonbisUhr(QStringLiteral("P1"), kMo, true), QStringLiteral("06:50 15:45 ")) << "the first Kommen, the last Gehen in index order";
    EXPECT_EQ(bhVonbisUhr(QStringLiteral("P1"), kMi, true), QStringLiteral("  :     :   "));
    EXPECT_EQ(bhVonBisZeitStem(QStringLiteral("P1"), kMo), QStringLiteral("06:50 - 15:45")) << "compared as texts";
    EXPECT_EQ(bhVonBisZeitStem(QStringLiteral("P1"), kMi), QStringLiteral("xx:xx - xx:xx"));
    EXPECT_EQ(sitzung->selectedAlias(), QStringLiteral("auftpers"));
}

TEST_P(BhTageskonten, SondertageUndArbeitstage)
{
    // For P1 in 2026 URLAUB fills both halves of 2 January, which is 1, and one half of 1 June,
    // which is 0.5. The row of 31 December 2025 and the row of P2 would raise the sum if the year
    // or the person were not checked.
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 1, 2)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 6, 1)}, {"zson_nr1", "URLAUB"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2026, 6, 2)}, {"zson_nr2", "HALB"}}),
                    R({{"pers_nr", "P1"}, {"datum", QDate(2025, 12, 31)}, {"zson_nr1", "URLAUB"}}),
                    R({{"pers_nr", "P2"}, {"datum", QDate(2026, 6, 3)}, {"zson_nr1", "URLAUB"}})});
    struct Fall {
        const char *name;
        std::function<double()> wert;
        double erwartet;
    } const faelle[] = {
        {"both halves and one half", [] { return bhZsonsumm(QStringLiteral("P1"), QStringLiteral("URLAUB"), 2026); }, 1.5},
        {"up to a day", [] { return bhZsonsumm(QStringLiteral("P1"), QStringLiteral("URLAUB"), 2026, QDate(2026, 5, 31)); }, 1},
        {"another kind", [] { return bhZsonsumm(QStringLiteral("P1"), QStringLiteral("HALB"), 2026); }, 0.5},
        {"entitlement 1: the kinds with redurl 1", [] { return bhSummeUrlaub(QStringLiteral("P1"), 2026, 1); }, 1.5},
        {"an entitlement no kind uses", [] { return bhSummeUrlaub(QStringLiteral("P1"), 2026, 3); }, 0},
        // 11.05. to 15.05.2026: Wednesday 13.05. a holiday
        {"a week with a holiday on Wednesday", [] { return bhArbeitsTage(QDate(2026, 5, 11), QDate(2026, 5, 15), QString()); }, 4},
        {"a holiday on a Saturday counts once",
         [this] {
             // Inserted when the loop calls this lambda, not when the table of cases is built.
             // Saturday the 16th is free already, so the 7 days lose the weekend and Wednesday: 7
             // - 2 - 1 = 4, not 3. The holiday row stays for the next case, whose range ends on
             // the 15th.
             zeilen("zkal", {R({{"datum", QDate(2026, 5, 16)}, {"zson_nr", "FEIER"}, {"region", "NRW"}})});
             return bhArbeitsTage(QDate(2026, 5, 11), QDate(2026, 5, 17), QString());
         },
         4},
        {"the kind P", [] { return bhArbeitsTage(QDate(2026, 5, 11), QDate(2026, 5, 15), QStringLiteral("P")); }, 4 - 30},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(f.wert(), f.erwartet);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BhTageskonten, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
