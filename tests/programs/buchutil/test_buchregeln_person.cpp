// The rules of a staff booking: times, pause and grid surcharges; rates and
// surcharge amounts; the day figures and the time values a take-over stages -
// on both engines.

#include "tests/programs/hooktest.h"
#include "tests/programs/buchregeltest.h"
#include "tests/programs/mttest.h"
#include "tests/support/tempdir.h"

#include "platform/core/runden.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/mtutil/mtzeitwert.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::MtTest;
using vz::test::R;
using vz::ui::Answer;

namespace {

using vz::test::c10;

// Has to be the date of the day plan rows stored in SetUp, and lies after the start of the pay
// rows (1 January 2026).
const QDate kDi(2026, 3, 17);
// The booking under test. Rows with this key are its own, rows with kAndere belong to another
// booking of the same day, and rows with a blank key are values of the day itself.
const QString kKey = buchungsschluessel(QStringLiteral("26/1"), 4);
const QString kAndere = buchungsschluessel(QStringLiteral("26/2"), 1);

// A staged time value of the day.
Zeitwert wert(const char *zkto, double w, const QString &key = QString(), int zustand = Unveraendert,
              const char *persNr = "P1")
{
    Zeitwert z;
    z.pers_nr = c10(persNr);
    z.datum = kDi;
    z.zkto_nr = c10(zkto);
    // Keys are compared over their full width, so an empty key becomes thirty blanks, the mark of
    // a day value.
    z.auft_nr = key.leftJustified(30, u' ');
    // Hours accounts hold minutes here: 480 is a day of eight hours.
    z.wert = w;
    // The state shows up in the expected lists as a number: 0 unchanged, 1 changed, 2 new, 9
    // deleted.
    z.nGeaendert = zustand;
    return z;
}

// Stores one set of master data for all rules of a staff booking. The suites below derive from it
// without adding anything, so a changed row here can move the expected numbers of several of them.
class BuchRegeln : public vz::test::BuchRegelTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
        // The day model makes the difference between the two persons: P2 has flexitime, and its
        // balance comes from GLSALDO instead of SALDO.
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kDi}, {"ztag_nr", "NORMAL"}}),
                        R({{"pers_nr", "P2"}, {"datum", kDi}, {"ztag_nr", "GLEIT"}})});
        // Both ends carry "F", the next day, so this pause only falls into a span that runs past
        // midnight.
        zeilen("zpau", {R({{"zpau_nr", "PN"}, {"bez", "Nachtpause"}, {"vonpause", "01:00"}, {"vonpausefv", "F"},
                           {"bispause", "01:30"}, {"bispausefv", "F"}, {"pausenzeit", 30}})});
        // The format of an account decides how its quantity is stored and limited: 4 is euros, 5
        // units, 7 kilometres.
        RowValues euro = konto("EURO", "Erschwernis", 4);
        euro.insert(QStringLiteral("format1"), 4);
        RowValues stueck = konto("STK", "Stückzulage", 4);
        stueck.insert(QStringLiteral("format1"), 5);
        RowValues km = konto("KM", "Kilometer", 4);
        km.insert(QStringLiteral("format1"), 7);
        zeilen("zkto", {konto("0100", "Anwesend"), konto("0200", "Mehrarbeit"), konto("1200", "Soll"),
                        konto("SCHMUTZ", "Schmutzzulage", 4), euro, stueck, km, konto("SUMME1", "Summe"), konto("SUMH", "Mehr gesamt"),
                        konto("SALDO2", "Saldo 2")});
        // Each formula line is a sign, an account and an optional factor. The missing time 0301 is
        // target minus attendance and SALDO the reverse. GLSALDO counts the attendance twice, so
        // it cannot be mistaken for SALDO; SALDO2 is attendance times 2 and MEHRSUM attendance
        // times 0.5.
        zeilen("zktosumm", {R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "GLSALDO"}, {"beweg", "+0100\r\n-1200\r\n+0100"}}),
                            R({{"zkto_nr", "SALDO2"}, {"beweg", "+0100      2"}}),
                            R({{"zkto_nr", "MEHRSUM"}, {"beweg", "+0100      0,5"}}),
                            R({{"zkto_nr", "SUMH"}, {"beweg", "+0200"}}),
                            R({{"zkto_nr", "SUMME1"}, {"beweg", "+0200\r\n-1200"}})});
        // The three amounts of a row serve rate kinds 1, 2 and 4. Type 1 is the hourly rate, with
        // a blank person as the general row. Type 5 is a percentage of the hourly rate (25 % of 40
        // is 10), type 6 a fixed amount per unit.
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", ""}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 30},
                           {"ewert_ex", 50}, {"ewert2", 35}}),
                        R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 1, 1)}, {"ewert", 40},
                           {"ewert_ex", 60}, {"ewert2", 45}}),
                        R({{"typ", 5}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "SCHMUTZ"},
                           {"ewert", 25}, {"ewert_ex", 10}, {"ewert2", 50}}),
                        R({{"typ", 6}, {"pers_nr", ""}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "EURO"},
                           {"ewert", 3}, {"ewert_ex", 4}, {"ewert2", 5}})});
        // The activity MIT has rates for kinds 1 and 2 but 0 for kind 4, which sends that kind on
        // to the person's rate.
        zeilen("aart", {R({{"aart_nr", "MIT"}, {"bez", "Mit Satz"}, {"eperssatz2", 70.0}, {"eperssatz2ex", 80.0},
                           {"eperssatz4", 0.0}, {"zkto_nr", "SCHMUTZ"}}),
                        R({{"aart_nr", "OHNE"}, {"bez", "Ohne Satz"}})});
        // Comes after all rows are stored, so that the rules find them in the opened tables.
        regeltabellenOeffnen();
    }

    // The staged values as "account|key part|value|betrag|state" (key part:
    // B for this booking, A another, blank a day value).
    static QStringList text(const Zeitwertliste &l)
    {
        // Keeps the order of the rows, so the comparisons also fix where a new value is placed:
        // behind those already in the list.
        QStringList out;
        for (const Zeitwert &z : l.zeilen)
            out.append(QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(z.zkto_nr.trimmed(),
                                z.auft_nr.trimmed().isEmpty() ? QString()
                                : z.auft_nr == kKey            ? QStringLiteral("B")
                                                               : QStringLiteral("A"))
                           .arg(z.wert)
                           .arg(z.betrag)
                           .arg(z.nGeaendert));
        return out;
    }
};

// One suite per rule.
class Zeitenrechnen : public BuchRegeln {};
class Stundensatzermitteln : public BuchRegeln {};
class Zuschlagsbetraegeermitteln : public BuchRegeln {};
class Tageszeitkontenberechnen : public BuchRegeln {};
class PersonStagen : public BuchRegeln {};

// Hooks that record their calls and may change the exchange.
class Aufzeichnung : public Personenhooks {
public:
    QStringList aufrufe;
    // Left empty, the hook only records its call; a test sets it to change the values before the
    // sums are formed.
    std::function<void(Zeitwertliste &)> vorSummenAendern;
    void vorSummen(Zeitwertliste &werte, const Personeneingabe &) override
    {
        aufrufe.append(QStringLiteral("vorSummen"));
        if (vorSummenAendern)
            vorSummenAendern(werte);
    }
    void vorSaldo(Zeitwertliste &, const Personeneingabe &) override { aufrufe.append(QStringLiteral("vorSaldo")); }
};

// The hours are net hours in decimals, the pause comes beside them and is not taken off again. The
// surcharge slots stay empty until a test fills them.
Personeneingabe eingabe(double ist, double pause = 0)
{
    Personeneingabe e;
    e.pers_nr = c10("P1");
    e.datum = kDi;
    e.schluessel = kKey;
    e.ist = ist;
    e.pause = pause;
    return e;
}

// ---------------------------------------------------------------- times

TEST_P(Zeitenrechnen, SpansPausesAndTypedHours)
{
    // The first six fields describe the entry; bisfv, pauseDanach and istDanach are the result.
    // getippt tells a pause typed by hand from one that a rule may replace.
    struct Fall {
        const char *von, *bis;
        double pause, ist;
        bool getippt;
        const char *zpau1;
        const char *bisfv;
        double pauseDanach, istDanach;
    };
    // Hours are the span less the pause: 22:00 to 06:00 is 8 - 0.5 = 7.5, 14:00 to 18:00 is 4 -
    // 0.5 = 3.5. With a typed pause, 07:00 to 15:30 is 8.5 - 0.75 = 7.75. One missing time is
    // enough to keep the typed hours.
    const Fall faelle[] = {
        // across midnight: the end on the next day, a night pause rule of 30 minutes
        {"22:00", "06:00", 0, 0, false, "PN", "F", 0.5, 7.5},
        // equal times: no duration, the pause in the field taken off
        {"07:00", "07:00", 0.25, 0, false, "", " ", 0.25, -0.25},
        // no times: the typed hours stay
        {"  :  ", "  :  ", 0, 6.5, false, "P30", " ", 0, 6.5},
        {"07:00", "  :  ", 0, 6.5, false, "P30", " ", 0, 6.5},
        // rules without a pause over the span keep a pause typed before
        {"14:00", "18:00", 0.5, 0, false, "P30", " ", 0.5, 3.5},
        // a rule's pause replaces the field; a typed pause is kept
        {"07:00", "15:30", 0, 0, false, "P30", " ", 0.5, 8.0},
        {"07:00", "15:30", 0.75, 0, true, "P30", " ", 0.75, 7.75},
        // hours typed with both times filled are worked out again
        {"07:00", "12:00", 0, 9, false, "", " ", 0, 5},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + "-" + f.bis);
        Zeiteneingabe e;
        e.von = QString::fromLatin1(f.von);
        e.bis = QString::fromLatin1(f.bis);
        e.pause = f.pause;
        e.ist = f.ist;
        e.pauseGetippt = f.getippt;
        e.zpau1 = QString::fromLatin1(f.zpau1);
        // The total follows from the resulting hours, not the typed ones: 7.5 * 40 = 300, and
        // -0.25 hours give -10.
        e.stundensatz = 40;
        const Zeitenergebnis r = zeitenrechnen(neuerKontext(), e);
        EXPECT_EQ(r.bisfv, QString::fromLatin1(f.bisfv));
        EXPECT_DOUBLE_EQ(r.pause, f.pauseDanach);
        EXPECT_DOUBLE_EQ(r.ist, f.istDanach);
        EXPECT_DOUBLE_EQ(r.gesamt, vz::runden(f.istDanach * 40, 2));
    }
    // Without an account from the activity there is nothing to replace in slot 1, so no case may
    // ask a question.
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(Zeitenrechnen, SlotsFromActivityAndGrids)
{
    auf("P1");
    vz::mt::Kontext &k = kontext();
    const auto regeln = pausenregeln(k, QStringLiteral("pers"), kDi); // the day model NORMAL
    // Has to stop the test here, because the pair is dereferenced next.
    ASSERT_TRUE(regeln);
    EXPECT_EQ(regeln->first, c10("P30"));
    EXPECT_EQ(regeln->second, c10("P15"));

    // antwort does double duty: Ok means that no question is expected, Yes or No is the reply to
    // the one question about slot 1.
    struct Fall {
        const char *von, *bis;
        double ist;
        const char *aart;
        const char *slot1;
        Answer antwort;
        const char *zson;
        QStringList erwartet; // account:quantity of the filled slots
    };
    // From 18:00 to 22:00 the grid splits at 20:00 into two hours on A and two on B, while the
    // activity's account and the holiday grid take the full four. With no times only the typed 6
    // hours on the activity's account are left.
    const Fall faelle[] = {
        // grid R1: 06-20 A, 20-06 B; slot 1 free takes the activity's account
        {"18:00", "22:00", 0, "SCHMUTZ", "", Answer::Ok, "", {"SCHMUTZ:4", "A:2", "B:2"}},
        // slot 1 with the activity's account stays, also its quantity
        {"18:00", "22:00", 0, "SCHMUTZ", "SCHMUTZ", Answer::Ok, "", {"SCHMUTZ:1", "A:2", "B:2"}},
        // another account in slot 1: replaced after "Ja", kept after "Nein"; the grid starts at 2
        {"18:00", "22:00", 0, "SCHMUTZ", "EURO", Answer::Yes, "", {"SCHMUTZ:4", "A:2", "B:2"}},
        {"18:00", "22:00", 0, "SCHMUTZ", "EURO", Answer::No, "", {"EURO:1", "A:2", "B:2"}},
        // without activity the grid starts at slot 1; the holiday grid follows
        {"18:00", "22:00", 0, "", "", Answer::Ok, "RFEIER", {"A:2", "B:2", "FEIERKTO:4"}},
        // no times: the activity's account with the typed hours, no grid
        {"  :  ", "  :  ", 6, "SCHMUTZ", "", Answer::Ok, "RFEIER", {"SCHMUTZ:6"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " " + f.aart + " " + f.slot1);
        interaction().clear();
        // A reply is only laid ready where a question is due; the count at the end of the loop
        // then shows whether it was really asked.
        if (f.antwort != Answer::Ok)
            interaction().answer(f.antwort);
        Zeiteneingabe e;
        e.von = QString::fromLatin1(f.von);
        e.bis = QString::fromLatin1(f.bis);
        e.ist = f.ist;
        e.aartZkto = QString::fromLatin1(f.aart);
        e.zsonZras = QString::fromLatin1(f.zson);
        e.pers_nr = c10("P1");
        e.datum = kDi;
        // Quantity 1 marks a slot that was kept; a slot that was filled anew has 4.
        if (*f.slot1)
            e.zuschlaege[0] = {c10(f.slot1), 1, 0};
        const Zeitenergebnis r = zeitenrechnen(k, e);
        // Empty slots are left out, so the list shows the order of the filled slots but not their
        // position.
        QStringList belegt;
        for (const Zuschlagsslot &s : r.zuschlaege)
            if (s.belegt())
                belegt.append(s.zkto_nr.trimmed() + u':' + QString::number(s.menge));
        EXPECT_EQ(belegt, f.erwartet);
        EXPECT_EQ(interaction().shown().size(), f.antwort == Answer::Ok ? 0 : 1);
    }
    // slots after the last one the grids fill keep their contents
    Zeiteneingabe e;
    e.von = QStringLiteral("18:00");
    e.bis = QStringLiteral("22:00");
    e.zsonZras = QStringLiteral("RFEIER");
    // Four slots are occupied beforehand. The grids need three of them (A, B, FEIERKTO) and
    // overwrite these without a question, the fourth stays and the fifth is still empty.
    for (int i = 0; i < 4; ++i)
        e.zuschlaege[std::size_t(i)] = {c10("KM"), 1, 0};
    const Zeitenergebnis r = zeitenrechnen(k, e);
    EXPECT_EQ(r.zuschlaege[0].zkto_nr, c10("A"));
    EXPECT_EQ(r.zuschlaege[2].zkto_nr, c10("FEIERKTO"));
    EXPECT_EQ(r.zuschlaege[3].zkto_nr, c10("KM"));
    EXPECT_FALSE(r.zuschlaege[4].belegt());
}

TEST(Personregeln, FieldLimitsAndQuantityPictures)
{
    // A local object is installed as the global interaction, so it has to be taken out again
    // before the test ends; otherwise the pointer would outlive it.
    vz::ui::ScriptedInteraction frage;
    vz::ui::setInteraction(&frage);
    // Exactly 24 is allowed, anything above brings a box.
    EXPECT_TRUE(stundenwertPruefen(24));
    EXPECT_FALSE(stundenwertPruefen(24.01));
    EXPECT_TRUE(zuschlagsmengePruefen(7, 120)); // kilometres
    EXPECT_TRUE(zuschlagsmengePruefen(4, 30));  // euros
    // The limit of 24 holds for hours only; 120 kilometres and 30 euros pass without a box.
    EXPECT_FALSE(zuschlagsmengePruefen(1, 25)); // hours
    // 20 + 4 is exactly 24 and stays silent, 20 + 4.5 warns. Together with 24.01 and 25 above that
    // makes three boxes.
    anwesenheitPruefen(20, 4);
    anwesenheitPruefen(20, 4.5);
    ASSERT_EQ(frage.shown().size(), 3);
    EXPECT_EQ(frage.shown()[0].box.text, QStringLiteral("Es sind keine Werte grösser 24 Stunden zulässig !"));
    EXPECT_EQ(frage.shown()[2].box.text,
              QStringLiteral("Die Anwesenheitszeit für diese Person an diesem Tag übersteigt 24 Stunden!"));
    vz::ui::setInteraction(nullptr);
    // Formats without a picture of their own, such as 0 and 8, are shown as hours.
    const std::pair<int, const char *> bilder[] = {{7, "##### KM"}, {4, "##### "}, {5, "###.## "}, {6, "###.## "},
                                                   {1, "###.## Std"}, {0, "###.## Std"}, {8, "###.## Std"}};
    for (const auto &[format, bild] : bilder)
        EXPECT_EQ(mengenbild(format), QString::fromLatin1(bild)) << format;
    // a picked hours account with no quantity takes the hours worked; other kinds and quantities stay
    const std::tuple<int, double, double> wahl[] = {{1, 0, 7.5}, {0, 2, 2}, {7, 0, 0}, {4, 0, 0}};
    // Only the first row changes: an hours account with quantity 0 takes the 7.5. The 2 already
    // entered stays, and kilometres and euros stay at 0.
    for (const auto &[format, menge, danach] : wahl) {
        Zuschlagsslot slot{c10("X"), menge, 0};
        zuschlagskontoGewaehlt(slot, format, 7.5);
        EXPECT_DOUBLE_EQ(slot.menge, danach) << format;
    }
    // An end earlier than the start means the next day; the blank is a real one-character value,
    // not an empty string.
    EXPECT_EQ(bisKennung(QStringLiteral("22:00"), QStringLiteral("06:00")), QStringLiteral("F"));
    EXPECT_EQ(bisKennung(QStringLiteral("06:00"), QStringLiteral("22:00")), QStringLiteral(" "));
}

// ---------------------------------------------------------------- rates

TEST_P(Stundensatzermitteln, PerRateKind)
{
    // An empty optional is something other than a rate of 0: rate kind 3 really sets 0, while
    // kinds 0 and 5 give no rate at all.
    struct Fall {
        int wiesatz;
        const char *aart, *pers;
        std::optional<double> satz;
    };
    // The activity's rate goes first (70, 80), then the person's row (40, 60), then the general
    // one: P9 has no row and gets 30. MIT has 0 under kind 4, so P1's third amount 45 is used.
    const Fall faelle[] = {
        {1, "MIT", "P1", 70},  {2, "MIT", "P1", 80},           {4, "MIT", "P1", 45}, // activity 0: the person's II
        {1, "OHNE", "P1", 40}, {2, "OHNE", "P1", 60},          {1, "OHNE", "P9", 30}, // the general row
        {3, "MIT", "P1", 0},   {0, "MIT", "P1", std::nullopt}, {5, "MIT", "P1", std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(stundensatzermitteln(f.wiesatz, QString::fromLatin1(f.aart), QString::fromLatin1(f.pers), kDi),
                  f.satz)
            << f.wiesatz << f.aart << f.pers;
}

TEST_P(Zuschlagsbetraegeermitteln, PerRateKind)
{
    struct Fall {
        int wiesatz;
        double satz;
        std::array<double, 3> betraege; // SCHMUTZ, EURO, KM (no rate row)
    };
    // With the hourly rate 40, SCHMUTZ is 25, 10 or 50 percent of it: 10, 4 and 20. EURO takes its
    // amount as it stands, and KM becomes 0 for want of a rate row. Rate kind 3 leaves all amounts
    // alone.
    const Fall faelle[] = {{1, 40, {10, 3, 0}}, {2, 40, {4, 4, 0}}, {4, 40, {20, 5, 0}}, {3, 40, {7, 7, 7}}};
    for (const Fall &f : faelle) {
        Zuschlagsslots z;
        // The amount 7 is a marker: where it is still there afterwards, the rule did not touch the
        // slot.
        z[0] = {c10("SCHMUTZ"), 1, 7};
        z[1] = {c10("EURO"), 1, 7};
        z[2] = {c10("KM"), 1, 7};
        z[3] = {QString(10, u' '), 0, 7};
        zuschlagsbetraegeermitteln(z, f.wiesatz, f.satz, c10("P1"), kDi);
        EXPECT_EQ((std::array<double, 3>{z[0].betrag, z[1].betrag, z[2].betrag}), f.betraege) << f.wiesatz;
        // An empty slot is cleared as well, so an amount does not stay behind after its account is
        // taken out.
        EXPECT_EQ(z[3].betrag, f.wiesatz == 3 ? 7 : 0);
    }
}

// ---------------------------------------------------------------- day figures

TEST_P(Tageszeitkontenberechnen, OvertimeBalancesAndSums)
{
    // The seven expected figures are target, attendance, overtime, missing time, balance, second
    // balance and pause, all in minutes.
    struct Fall {
        const char *name;
        QList<Zeitwert> werte;
        const char *mehrsum;
        Tagesfiguren erwartet;
    };
    // Overtime is what is left after the overtime of other bookings: 540 - 480 - 60 = 0 in the
    // second case. Over the sum account it is 600 * 0.5 - 50 = 250. Deleted rows are skipped, so
    // there attendance is 420 and the pause 30.
    const Fall faelle[] = {
        {"target 480, attendance 540", {wert("1200", 480), wert("0100", 480, kAndere), wert("0100", 60, kKey)}, "",
         {480, 540, 60, -60, 60, 0, 0}},
        {"another booking holds the overtime",
         {wert("1200", 480), wert("0100", 540, kAndere), wert("0200", 60, kAndere), wert("0100", 0, kKey)}, "",
         {480, 540, 0, -60, 60, 0, 0}},
        {"this booking's own overtime does not count as the others'",
         {wert("1200", 480), wert("0100", 540, kKey), wert("0200", 60, kKey)}, "", {480, 540, 60, -60, 60, 0, 0}},
        {"overtime from the sum account", {wert("1200", 480), wert("0100", 600, kKey), wert("0200", 50, kAndere)},
         "MEHRSUM", {480, 600, 250, -120, 120, 0, 0}},
        {"rows marked deleted count nowhere",
         {wert("1200", 480), wert("0100", 600, kKey, Geloescht), wert("0100", 420, kKey), wert("PAUSE", 30, kKey),
          wert("PAUSE", 15, kKey, Geloescht)},
         "", {480, 420, 0, 60, -60, 0, 30}},
        {"display rows count", {wert("1200", 480, QString(), Anzeige), wert("0100", 450, kAndere, Anzeige)}, "",
         {480, 450, 0, 30, -30, 0, 0}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The setting has to stand before the context for the case is made and the figures are
        // worked out.
        env.set(QStringLiteral("zkto_mehrsum"), QString::fromLatin1(f.mehrsum));
        Zeitwertliste l{f.werte};
        const Tagesfiguren t = tageszeitkontenberechnen(neuerKontext(), l, c10("P1"), kDi, kKey);
        // Compared as text, so a failure prints all seven figures side by side.
        EXPECT_EQ(t.text().toStdString(), f.erwartet.text().toStdString());
    }
    // the missing time negative without a sum account: its absolute value
    env.set(QStringLiteral("zkto_mehrsum"), QString());
    // 480 - 510 gives a missing time of -30, which counts as 30 minutes of overtime.
    Zeitwertliste l{{wert("1200", 480), wert("0100", 510, kKey)}};
    EXPECT_EQ(tageszeitkontenberechnen(kontext(), l, c10("P1"), kDi, kKey).mehr, 30);
    // flexitime: the balance of GLSALDO; the second balance of its setting
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    // GLSALDO adds the attendance twice: 500 - 480 + 500 = 520. SALDO2 is 500 * 2 = 1000.
    Zeitwertliste g{{wert("1200", 480, {}, 0, "P2"), wert("0100", 500, kKey, 0, "P2")}};
    const Tagesfiguren t = tageszeitkontenberechnen(neuerKontext(), g, c10("P2"), kDi, kKey);
    EXPECT_EQ(t.saldo, 520);
    EXPECT_EQ(t.saldo2, 1000);
    // Seven figures of ten characters each; the balance is the fifth and so starts at position 40.
    EXPECT_EQ(t.text().size(), 70);
    EXPECT_EQ(t.text().mid(40, 10), QStringLiteral("       520"));
}

// ---------------------------------------------------------------- staging a person

TEST_P(PersonStagen, ValuesOfTheBookingAndTheDay)
{
    Aufzeichnung hooks;
    Zeitwertliste l{{wert("1200", 480)}};
    Personeneingabe e = eingabe(8.5, 0.5);
    // Slot 1 is left empty on purpose: a gap must neither create a value nor end the run through
    // the slots.
    e.zuschlaege[0] = {c10("SCHMUTZ"), 2.25, 10};
    e.zuschlaege[2] = {c10("EURO"), 12.5, 3};
    e.zuschlaege[3] = {c10("STK"), 3, 0};
    e.zuschlaege[4] = {c10("KM"), 120, 0};
    // The day holds only the target, so the staging has to create everything else: 8.5 hours are
    // 510 minutes, the overtime is 510 - 480 = 30 and so is the balance.
    const Tagesfiguren t = personStagen(kontext(), l, e, Personmodus::Neu, hooks);
    // hours and km in minutes, euros and units in hundredths
    EXPECT_EQ(text(l), (QStringList{"1200||480|0|0", "0100|B|510|0|2", "SCHMUTZ|B|135|10|2", "EURO|B|1250|3|2",
                                    "STK|B|300|0|2", "KM|B|7200|0|2", "PAUSE|B|30|0|2", "0200|B|30|0|2",
                                    "SALDO||30|0|2"}));
    // The order is part of the contract: values changed before the sums can still flow into the
    // sums and the balance.
    EXPECT_EQ(hooks.aufrufe, (QStringList{"vorSummen", "vorSaldo"}));
    EXPECT_EQ(t.anwesend, 510);
    EXPECT_EQ(t.mehr, 0); // the display counts this booking's overtime as booked

    // loading gives back what was written, whatever the unit kind
    const QList<Zuschlagsslot> geladen = buchungszuschlaege(kontext(), l, c10("P1"), kDi, kKey);
    ASSERT_EQ(geladen.size(), 4);
    EXPECT_DOUBLE_EQ(geladen[0].menge, 2.25);
    EXPECT_DOUBLE_EQ(geladen[1].menge, 12.5);
    EXPECT_DOUBLE_EQ(geladen[2].menge, 3);
    EXPECT_DOUBLE_EQ(geladen[3].menge, 120);
    EXPECT_EQ(geladen[1].betrag, 3);
}

TEST_P(PersonStagen, ChangesDropsAndTheInstallationRule)
{
    struct Fall {
        const char *plz;
        double pause;
        QStringList erwartet;
    };
    // a stored booking: attendance, two surcharges, a pause; the day's values
    const QList<Zeitwert> gespeichert{wert("1200", 480),           wert("0100", 480, kKey),
                                      wert("SCHMUTZ", 60, kKey),   wert("EURO", 500, kKey),
                                      wert("PAUSE", 30, kKey),     wert("0301", 0),
                                      wert("SALDO", 0),            wert("0100", 60, kAndere)};
    // States tell the outcome: 1 for a new quantity (SCHMUTZ from 60 to 120), 9 for a dropped row,
    // which keeps its old value, 0 for one left alone. EURO is missing from the entry in all three
    // cases; only the installation decides between 9 and 0.
    const Fall faelle[] = {
        // EURO taken out of the entry and the pause set to 0: both dropped (marked 9)
        {"12345", 0, {"1200||480|0|0", "0100|B|420|0|1", "SCHMUTZ|B|120|0|1", "EURO|B|500|0|9", "PAUSE|B|30|0|9",
                      "0301||0|0|0", "SALDO||0|0|0", "0100|A|60|0|0"}},
        // installations 119 and 127 keep the surcharge; the pause is kept with its new value
        {"119", 0.25, {"1200||480|0|0", "0100|B|420|0|1", "SCHMUTZ|B|120|0|1", "EURO|B|500|0|0", "PAUSE|B|15|0|1",
                       "0301||0|0|0", "SALDO||0|0|0", "0100|A|60|0|0"}},
        {"127", 0.25, {"1200||480|0|0", "0100|B|420|0|1", "SCHMUTZ|B|120|0|1", "EURO|B|500|0|0", "PAUSE|B|15|0|1",
                       "0301||0|0|0", "SALDO||0|0|0", "0100|A|60|0|0"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        env.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        Aufzeichnung hooks;
        // A fresh copy per case, because the staging changes the list in place.
        Zeitwertliste l{gespeichert};
        Personeneingabe e = eingabe(7, f.pause);
        // Slot 0 stays empty: a stored surcharge is found by its account, whatever slot it now
        // stands in.
        e.zuschlaege[1] = {c10("SCHMUTZ"), 2, 0};
        personStagen(neuerKontext(), l, e, Personmodus::Geaendert, hooks);
        EXPECT_EQ(text(l), f.erwartet);
    }
    EXPECT_EQ(personalregeln(QStringLiteral("119")).zuschlagBleibt, true);
    EXPECT_EQ(personalregeln(QStringLiteral("120")).zuschlagBleibt, false);
}

// State 2 means that nothing is stored yet, so such a row can simply leave the list. A stored row
// has to stay in it, marked, to be deleted later, and can therefore be taken back.
TEST_P(PersonStagen, NewRowsGoAndDroppedRowsComeBack)
{
    Aufzeichnung hooks;
    // a pause created in this form is removed by pause 0, not marked
    Zeitwertliste l{{wert("1200", 480), wert("0100", 480, kKey, Neu), wert("PAUSE", 30, kKey, Neu)}};
    personStagen(kontext(), l, eingabe(8, 0), Personmodus::Neu, hooks);
    // SALDO is created even at 0, unlike overtime and missing time, which get no row when there is
    // nothing to book.
    EXPECT_EQ(text(l), (QStringList{"1200||480|0|0", "0100|B|480|0|2", "SALDO||0|0|2"}));

    // a pause dropped before and typed again is wanted again (state 1), not lost with the deleted row
    Zeitwertliste d{{wert("1200", 480), wert("0100", 480, kKey), wert("PAUSE", 30, kKey, Geloescht)}};
    personStagen(kontext(), d, eingabe(8, 0.5), Personmodus::Geaendert, hooks);
    EXPECT_EQ(text(d), (QStringList{"1200||480|0|0", "0100|B|480|0|0", "PAUSE|B|30|0|1", "SALDO||0|0|2"}));
}

TEST_P(PersonStagen, DayValues)
{
    // fehlZkto and fehlStunden move missing time to another account; left empty, it goes to 0301.
    struct Fall {
        const char *name;
        QList<Zeitwert> werte;
        double ist;
        const char *fehlZkto;
        double fehlStunden;
        const char *alleGleich;
        QStringList erwartet;
    };
    // 5.5 hours are 330 minutes and leave 480 - 330 = 150 missing, whichever account takes them.
    // In the third case SUMME1 is 460 - 480 = -20 and is written as 0. SALDO2 is 2 * 480 = 960; an
    // existing row is brought up to date even where a new one would not be created.
    const Fall faelle[] = {
        // missing time 2.5 hours moved to another account: that account 150, the missing time 0
        {"moved missing time", {wert("1200", 480)}, 5.5, "URLAUBKTO", 2.5, "0",
         {"1200||480|0|0", "0100|B|330|0|2", "URLAUBKTO||150|0|2", "SALDO||-150|0|2"}},
        {"missing time", {wert("1200", 480)}, 5.5, "", 0, "0",
         {"1200||480|0|0", "0100|B|330|0|2", "0301||150|0|2", "SALDO||-150|0|2"}},
        // none left: an existing missing-time value becomes 0; the sum account -20 is kept as 0
        {"missing time gone",
         {wert("1200", 480), wert("0301", 150), wert("SUMME1", 5), wert("0200", 460, kAndere)}, 8, "", 0, "0",
         {"1200||480|0|0", "0301||0|0|1", "SUMME1||0|0|1", "0200|A|460|0|0", "0100|B|480|0|2", "SALDO||0|0|2"}},
        // a sum account of 0 without a value creates none; the second balance only with AlleSaldenGleich
        {"second balance", {wert("1200", 480)}, 8, "", 0, "1",
         {"1200||480|0|0", "0100|B|480|0|2", "SALDO||0|0|2", "SALDO2||960|0|2"}},
        {"second balance not created", {wert("1200", 480)}, 8, "", 0, "0",
         {"1200||480|0|0", "0100|B|480|0|2", "SALDO||0|0|2"}},
        {"second balance changed", {wert("1200", 480), wert("SALDO2", 5)}, 8, "", 0, "0",
         {"1200||480|0|0", "SALDO2||960|0|1", "0100|B|480|0|2", "SALDO||0|0|2"}},
    };
    // Both accounts are set for all cases, so cases that expect no SUMME1 or SALDO2 row also show
    // that a setting alone does not create one.
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMME1"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        env.set(QStringLiteral("AlleSaldenGleich"), QString::fromLatin1(f.alleGleich));
        Aufzeichnung hooks;
        Zeitwertliste l{f.werte};
        Personeneingabe e = eingabe(f.ist);
        e.fehlZkto = QString::fromLatin1(f.fehlZkto);
        e.fehlStunden = f.fehlStunden;
        personStagen(neuerKontext(), l, e, Personmodus::Neu, hooks);
        EXPECT_EQ(text(l), f.erwartet);
    }
}

// The entry still carries hours, pause and surcharge. In this mode they must not revive the marked
// rows, yet the values of the day have to be worked out again without the booking.
TEST_P(PersonStagen, DeleteModeCreatesNothingOfTheBooking)
{
    Aufzeichnung hooks;
    // the booking's rows were marked by the delete; another booking of the day stays
    Zeitwertliste l{{wert("1200", 480), wert("0100", 480, kKey, Geloescht), wert("SCHMUTZ", 60, kKey, Geloescht),
                     wert("0100", 240, kAndere), wert("0301", 0), wert("SALDO", 0)}};
    Personeneingabe e = eingabe(8, 0.5);
    e.zuschlaege[0] = {c10("SCHMUTZ"), 1, 10};
    personStagen(kontext(), l, e, Personmodus::Geloescht, hooks);
    // Only the other booking's 240 minutes count now, so 480 - 240 = 240 are missing and the
    // balance is -240. The deleted rows keep their values and state 9.
    EXPECT_EQ(text(l), (QStringList{"1200||480|0|0", "0100|B|480|0|9", "SCHMUTZ|B|60|0|9", "0100|A|240|0|0",
                                    "0301||240|0|1", "SALDO||-240|0|1"}));

    // a new person removed with all its values: the stored day values stay, nothing is created
    Zeitwertliste leer;
    // On an empty list not even SALDO appears, which a new booking would otherwise bring with it.
    personStagen(kontext(), leer, eingabe(8), Personmodus::Geloescht, hooks);
    EXPECT_TRUE(leer.zeilen.isEmpty()) << text(leer).join(u',').toStdString();
}

TEST_P(PersonStagen, HooksAndConditionPrograms)
{
    // Has to live until the end of the test, since the condition programs are run from this
    // folder.
    vz::test::TempDir ordner;
    env.set(QStringLiteral("fxppfad"), ordner.path() + QLatin1Char('/'));
    // The exit code is the answer: 0 lets the sum account be written, 1 leaves it out.
    vz::test::hookSkript(ordner.path(), QStringLiteral("ja"), "exit 0");
    vz::test::hookSkript(ordner.path(), QStringLiteral("nein"), "exit 1");
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMH"));
    env.set(QStringLiteral("zkto_sum2"), QStringLiteral("SALDO2"));
    struct Fall {
        const char *wenn1, *wenn2;
        QStringList summen;
    };
    // SUMH: the booking's overtime 60 and the 60 the hook before the sums added
    const Fall faelle[] = {{"", "", {"SUMH||120|0|2", "SALDO2||1080|0|2"}},
                           {"ja", "nein", {"SUMH||120|0|2"}},
                           {"nein", "ja", {"SALDO2||1080|0|2"}},
                           {"fehlt", "", {"SALDO2||1080|0|2"}}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.wenn1) + "/" + f.wenn2);
        env.set(QStringLiteral("zkto_sum1Wenn"), QString::fromLatin1(f.wenn1));
        env.set(QStringLiteral("zkto_sum2Wenn"), QString::fromLatin1(f.wenn2));
        Aufzeichnung hooks;
        // what the hook before the sums changes counts in the sums
        hooks.vorSummenAendern = [](Zeitwertliste &w) { w.anlegen(c10("P1"), kDi, c10("0200"), kAndere, 60); };
        Zeitwertliste l{{wert("1200", 480)}};
        personStagen(neuerKontext(), l, eingabe(9), Personmodus::Neu, hooks);
        QStringList summen;
        // Keeps the sum rows only. The bar in the second test matters: without it SALDO2 would be
        // dropped along with SALDO.
        for (const QString &z : text(l))
            if (z.startsWith(u'S') && !z.startsWith(QStringLiteral("SALDO|")))
                summen.append(z);
        EXPECT_EQ(summen, f.summen);
    }
}

TEST_P(PersonStagen, AKeptDayOfABatchStagesAsTheWholeDay)
{
    // a person's day as a batch keeps it: twelve bookings of the batch, one stored booking of number 0 of another
    // order, other bookings' rows on a sum account before and after the day's; a further booking of number 0
    // staged on the whole day and on the small one
    const QString neu = buchungsschluessel(QStringLiteral("26/1"), 0);
    const QString fremd = buchungsschluessel(QStringLiteral("26/9"), 0);
    // Counts downwards, so every stored row has a number of its own and none is positive.
    qint64 satz = 0;
    auto gespeichert = [&](const char *zkto, double w, const QString &key) {
        // These rows are for display, as read from storage, and count in the figures all the same;
        // any other state after the staging shows that a row was changed or created.
        Zeitwert z = wert(zkto, w, key, Anzeige);
        z.ohneZeile = true;
        z.satz = --satz;
        return z;
    };
    QList<Zeitwert> tag{gespeichert("1200", 480, {}), gespeichert("SUMME1", 30, kAndere),
                        gespeichert("SUMME1", 0, {}), gespeichert("0100", 20, fremd)};
    // Gives twelve attendances of 45 (540), twelve pauses of 5 (60), four overtimes of 15 (60) and
    // three surcharges of 30 (90), the sums expected in the small day.
    for (int n = 1; n <= 12; ++n) {
        const QString key = buchungsschluessel(QStringLiteral("26/1"), n);
        tag.append(gespeichert("0100", 45, key));
        tag.append(gespeichert("PAUSE", 5, key));
        if (n % 3 == 0)
            tag.append(gespeichert("0200", 15, key));
        if (n % 4 == 0)
            tag.append(gespeichert("SCHMUTZ", 30, key));
    }
    // A second booking row on SUMME1, placed behind the day's own row, to show whether rows on
    // that account are merged across it: 30 + 10 = 40.
    tag.append(gespeichert("SUMME1", 10, buchungsschluessel(QStringLiteral("26/1"), 7)));
    tag.append(gespeichert("SALDO", 60, {}));
    // N is the booking being staged, F the one of the other order, A any other booking; a blank
    // key is a value of the day.
    const auto zeile = [&](const Zeitwert &z) {
        const QString key = z.auft_nr.trimmed().isEmpty() ? QString()
                            : z.auft_nr == neu           ? QStringLiteral("N")
                            : z.auft_nr == fremd         ? QStringLiteral("F")
                                                         : QStringLiteral("A");
        return QStringLiteral("%1|%2|%3|%4|%5").arg(z.zkto_nr.trimmed(), key).arg(z.wert).arg(z.betrag).arg(z.nGeaendert);
    };
    struct Fall {
        const char *name, *mehrsum, *sum1, *saldo2;
        double ist, pause;
        bool zuschlag;
        QStringList klein; // the small day before the staging (account|key|value)
    };
    // The row of the other order stays apart with its 20 in each case, although its account is
    // that of the merged ones. The order of the small day is that of the first row merged into
    // each place.
    const Fall faelle[] = {
        // SUMME1 sought as a day value: every row on it stays where it is
        {"the sum account a day account", "", "SUMME1", "", 2, 0.25, false,
         {"1200||480", "SUMME1|A|30", "SUMME1||0", "0100|F|20", "0100|A|540", "PAUSE|A|60", "0200|A|60",
          "SCHMUTZ|A|90", "SUMME1|A|10", "SALDO||60"}},
        // SUMME1 only summed: the other bookings' rows on it summed into the first
        {"overtime from a sum account, the second balance", "MEHRSUM", "SUMH", "SALDO2", 1.5, 0, false,
         {"1200||480", "SUMME1|A|40", "SUMME1||0", "0100|F|20", "0100|A|540", "PAUSE|A|60", "0200|A|60",
          "SCHMUTZ|A|90", "SALDO||60"}},
        {"a surcharge of the booking, no sum account", "", "", "", 1, 0.5, true,
         {"1200||480", "SUMME1|A|40", "SUMME1||0", "0100|F|20", "0100|A|540", "PAUSE|A|60", "0200|A|60",
          "SCHMUTZ|A|90", "SALDO||60"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The three settings come before the condensing, as its result depends on them: rows on
        // SUMME1 stay single only where SUMME1 is set as a sum account.
        env.set(QStringLiteral("zkto_mehrsum"), QString::fromLatin1(f.mehrsum));
        env.set(QStringLiteral("zkto_sum1"), QString::fromLatin1(f.sum1));
        env.set(QStringLiteral("zkto_saldo2"), QString::fromLatin1(f.saldo2));
        // Both lists start from the same day; only the second is condensed, so any difference
        // after the staging comes from that step.
        Zeitwertliste ganz{tag};
        Zeitwertliste klein{tag};
        tagVerdichten(klein);
        QStringList kleinText;
        for (const Zeitwert &z : klein.zeilen)
            kleinText.append(zeile(z).section(u'|', 0, 2));
        EXPECT_EQ(kleinText, f.klein);

        Personeneingabe e = eingabe(f.ist, f.pause);
        e.schluessel = neu;
        if (f.zuschlag)
            e.zuschlaege[0] = {c10("SCHMUTZ"), 1, 10};
        Aufzeichnung hooks;
        // The same entry is staged on both lists, each with a fresh context. The hooks may be
        // shared because they only record their calls here.
        const Tagesfiguren tGanz = personStagen(neuerKontext(), ganz, e, Personmodus::Neu, hooks);
        const Tagesfiguren tKlein = personStagen(neuerKontext(), klein, e, Personmodus::Neu, hooks);
        EXPECT_EQ(tKlein.text().toStdString(), tGanz.text().toStdString());
        // every row the staging changed or created is the same, in the same order; every account sums alike
        const auto gestagt = [&](const Zeitwertliste &l) {
            // Leaves out the display rows, which differ between the two lists by design.
            QStringList out;
            for (const Zeitwert &z : l.zeilen)
                if (z.nGeaendert != Anzeige)
                    out.append(zeile(z));
            return out;
        };
        EXPECT_EQ(gestagt(klein), gestagt(ganz));
        // Guards the comparison above, which two empty lists would pass as well.
        EXPECT_FALSE(gestagt(ganz).isEmpty());
        // Adds up the accounts over whole lists, display rows included, so a value lost while
        // condensing shows even if no staged row depends on it.
        for (const char *zkto : {"0100", "0200", "0301", "1200", "PAUSE", "SCHMUTZ", "SUMME1", "SUMH", "SALDO",
                                 "SALDO2", "GLSALDO"})
            EXPECT_EQ(klein.summe(c10("P1"), kDi, c10(zkto)), ganz.summe(c10("P1"), kDi, c10(zkto))) << zkto;
    }
}

TEST(PersonEntfernen, NewLineTakesAllItsValuesAStoredOneMarksItsBooking)
{
    // Builds the list anew for each half, because removing a person changes it.
    auto liste = [] {
        return Zeitwertliste{{wert("0100", 0, kKey), wert("PAUSE", 0, kKey, Neu), wert("0100", 0, kAndere),
                              wert("SALDO", 0, QString(), Geaendert), wert("0100", 0, kKey, Unveraendert, "P2")}};
    };
    auto zustaende = [](const Zeitwertliste &l) {
        QStringList out;
        for (const Zeitwert &z : l.zeilen)
            out.append(z.pers_nr.trimmed() + u':' + z.zkto_nr.trimmed() + u':' + QString::number(z.nGeaendert));
        return out;
    };
    Zeitwertliste gespeichert = liste();
    // For a stored line only this booking is affected: its stored row is marked 9 and the pause,
    // still new, disappears. The other booking and the day's balance stay.
    gespeichert.personEntfernen(c10("P1"), kKey, false);
    EXPECT_EQ(zustaende(gespeichert), (QStringList{"P1:0100:9", "P1:0100:0", "P1:SALDO:1", "P2:0100:0"}));
    Zeitwertliste neu = liste();
    // For a new line all of P1's rows leave the list without a mark, those of the other booking
    // and the balance included. P2 is untouched in both halves, although its row has the same
    // booking key.
    neu.personEntfernen(c10("P1"), kKey, true);
    EXPECT_EQ(zustaende(neu), (QStringList{"P2:0100:0"}));
}

TEST(PersonPruefen, NoHoursAskAndAttendanceAboveTargetWarns)
{
    vz::ui::ScriptedInteraction frage;
    vz::ui::setInteraction(&frage);
    // Local as well, and made known through a global pointer, so both pointers are reset at the
    // end while the objects still exist.
    projektumgebung env;
    setProjektUmgebung(&env);
    // Any hours above 0 are accepted without a question, so only the two calls with 0 count among
    // the boxes.
    EXPECT_TRUE(istZeitBestaetigt(0.5));
    frage.answer(Answer::No);
    EXPECT_FALSE(istZeitBestaetigt(0));
    frage.answer(Answer::Yes);
    EXPECT_TRUE(istZeitBestaetigt(0));
    ASSERT_EQ(frage.shown().size(), 2);
    EXPECT_EQ(frage.shown()[0].box.text, QStringLiteral("Sie haben keine Ist-Zeit erfasst !\nWollen Sie trotzdem buchen ?"));
    Tagesfiguren f;
    f.soll = 480;
    f.anwesend = 540;
    // 540 exceeds the target of 480, but without the setting there is no box.
    sollzeitPruefen(f); // the test is off by default
    env.set(QStringLiteral("veauftpeSollzeitTest"), QStringLiteral("1"));
    sollzeitPruefen(f);
    f.anwesend = 480;
    // Attendance equal to the target does not warn. Of the three calls only the middle one adds a
    // box, which makes the third.
    sollzeitPruefen(f);
    ASSERT_EQ(frage.shown().size(), 3);
    EXPECT_EQ(frage.shown()[2].box.text, QStringLiteral("Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit"));
    setProjektUmgebung(nullptr);
    vz::ui::setInteraction(nullptr);
}

// A TEST_P suite runs nothing until it is instantiated, so a new suite in this list of rules needs
// its own line below to run on both engines.
#define ENGINES(suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName)
ENGINES(Zeitenrechnen);
ENGINES(Stundensatzermitteln);
ENGINES(Zuschlagsbetraegeermitteln);
ENGINES(Tageszeitkontenberechnen);
ENGINES(PersonStagen);

} // namespace
