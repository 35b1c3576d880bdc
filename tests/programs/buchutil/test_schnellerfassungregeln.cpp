// The quick entry's rules without a form: times, pauses and grid slots in
// both hours settings, the full day and a date move; vehicle rates, costs,
// slots and hours warnings; surcharge amounts, values, loading and the
// missing-time rebooking; the day accounts - on both engines where tables
// count.

#include "tests/programs/bhtest.h"
#include "tests/programs/buchregeltest.h"
#include "tests/programs/mttest.h"

#include "platform/db/valuetext.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/schnellerfassungfahrzeuge.h"
#include "programs/buchutil/schnellerfassungsaetze.h"
#include "programs/buchutil/schnellerfassungtageskonten.h"
#include "programs/buchutil/schnellerfassungzeiten.h"
#include "programs/buchutil/schnellerfassungzuschlaege.h"
#include "platform/ui/interaction.h"

using namespace vz::db;
using namespace vz::buch;
using vz::test::BhTest;
using vz::test::MtTest;
using vz::test::R;

namespace {

using vz::test::c10;

// A Tuesday after the entry date of person P1, 1 March 2026, so the entry-date message stays away
// unless a test picks an earlier day.
const QDate kDi(2026, 3, 17);

// Turns the occupied slots into texts such as "KM:30", so that a whole set is compared in one
// check and a failure prints readably. Empty slots are skipped, which means a gap between two
// slots does not show, and the amount is left out too.
QStringList belegt(const Zuschlagsslots &z)
{
    QStringList out;
    for (const Zuschlagsslot &s : z)
        if (s.belegt())
            out.append(s.zkto_nr.trimmed() + u':' + QString::number(s.menge));
    return out;
}

// Common data for the rule tests: one person, a day plan, accounts, sum accounts and surcharge
// rates. The expected figures in the tests follow from these rows, so changing one here changes
// results further down.
class SchnellerfassungRegeln : public vz::test::BuchRegelTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base setup only leaves that function, not this one.
        // Without this check the rows would be written although the setup had stopped halfway.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The entry date is what the presets test runs against: 27 February lies before it and
        // triggers the message.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)},
                           {"eindat", QDate(2026, 3, 1)}})});
        zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kDi}, {"ztag_nr", "NORMAL"}})});
        // format1 decides how a stored value is read. The loading test shows EURO with 4 and STK
        // with 5 as hundredths, while KM with 7 and accounts without the field are divided by 60.
        RowValues euro = konto("EURO", "Erschwernis", 4);
        euro.insert(QStringLiteral("format1"), 4);
        RowValues stueck = konto("STK", "Stückzulage", 4);
        stueck.insert(QStringLiteral("format1"), 5);
        RowValues km = konto("KM", "Kilometer", 4);
        km.insert(QStringLiteral("format1"), 7);
        zeilen("zkto", {konto("0100", "Anwesend"), konto("1200", "Soll"), konto("SCHMUTZ", "Schmutzzulage", 4),
                        konto("UMB", "Umbuchung", 3), euro, stueck, km, konto("SUMN", "Negativ")});
        // Each beweg line adds or subtracts one account. 0301 is target minus attendance, the
        // missing time; SALDO is the reverse. SUMN only subtracts attendance, so it turns negative
        // as soon as somebody has been present.
        zeilen("zktosumm", {R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}}),
                            R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n-1200"}}),
                            R({{"zkto_nr", "SUMN"}, {"beweg", "-0100"}})});
        // The three ewert fields belong to different rate kinds: kind 1 reads ewert, 2 reads
        // ewert_ex and 4 reads ewert2. The EURO values all differ so that a mix-up shows. SCHMUTZ
        // holds percentages and EURO fixed amounts.
        zeilen("lobe", {R({{"typ", 5}, {"pers_nr", "P1"}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "SCHMUTZ"},
                           {"ewert", 25}, {"ewert_ex", 25}, {"ewert2", 50}}),
                        R({{"typ", 6}, {"pers_nr", ""}, {"giltab", QDate(2026, 1, 1)}, {"zkto_nr", "EURO"},
                           {"ewert", 3}, {"ewert_ex", 3.5}, {"ewert2", 5}})});
        // Runs after the inserts, so the tables are opened with the rows already in them.
        regeltabellenOeffnen();
    }
    // Input for one calculation with pause rule P30 on the standard day. What is not set here
    // keeps its default, and the tests overwrite the pause rule where they want none.
    Schnellzeiten zeiten(const char *von, const char *bis) const
    {
        Schnellzeiten s;
        s.von = QString::fromLatin1(von);
        s.bis = QString::fromLatin1(bis);
        s.zpau1 = c10("P30");
        s.pers_nr = c10("P1");
        s.datum = kDi;
        return s;
    }
};

// The three empty classes exist so that each group of tests is a suite of its own, instantiated
// for the engines separately at the ENGINES lines.
class SchnellerfassungZeiten : public SchnellerfassungRegeln {};
class SchnellerfassungZuschlaege : public SchnellerfassungRegeln {};
class SchnellerfassungTageskonten : public SchnellerfassungRegeln {};

// ---------------------------------------------------------------- times

TEST_P(SchnellerfassungZeiten, SpanPauseAndDurationInBothHoursSettings)
{
    struct Fall {
        const char *von, *bis;
        const char *zpau1;
        // Pauses and durations are in the entry unit: with stdMin 0.30 means 30 minutes, without
        // it the same pause is 0.5.
        double pause; // the field before, entry unit
        bool getippt, stdMin;
        const char *bisfv;
        double pauseDanach, dauerDanach; // entry unit
    };
    // The first row in numbers: 07:00 to 15:30 is 8.5 hours, less 0.5 gives 8. In the third row
    // the span starts at 13:10 and the pause window ends at 13:30, so only 20 minutes come off 2 h
    // 50 min and 2.5 hours remain.
    const Fall faelle[] = {
        // one rule 11:30-13:30 of 30 minutes
        {"07:00", "15:30", "P30", 0, false, false, " ", 0.5, 8.0},
        {"07:00", "15:30", "P30", 0, false, true, " ", 0.30, 8.00},
        // the overlap below the rule's 30 minutes: 20 minutes
        {"13:10", "16:00", "P30", 0, false, false, " ", 20 / 60.0, 2.5},
        // over midnight without a rule: the end on the next day
        {"22:00", "06:00", "", 0, false, false, "F", 0, 8.0},
        {"22:00", "06:00", "", 0, false, true, "F", 0, 8.0},
        // only the start: the end takes it, the duration 0 less the pause shown
        {"07:00", "  :  ", "P30", 0.25, false, false, " ", 0.25, -0.25},
        {"  :  ", "09:00", "P30", 0.15, false, true, " ", 0.15, -0.15},
        // a pause typed in hours.minutes: 08:00-12:00 less 0:45
        {"08:00", "12:00", "P30", 0.45, true, true, " ", 0.45, 3.15},
        // the rules give nothing: the earlier pause stays and is taken off
        {"14:00", "18:00", "P30", 0.5, false, false, " ", 0.5, 3.5},
    };
    for (const Fall &f : faelle) {
        // The unit is part of the trace because several rows share the same times and differ only
        // in that setting.
        SCOPED_TRACE(std::string(f.von) + "-" + f.bis + (f.stdMin ? " h.mm" : " dec"));
        Schnellzeiten s = zeiten(f.von, f.bis);
        s.zpau1 = QString::fromLatin1(f.zpau1);
        s.pause = f.pause;
        // A typed pause beats the rule. 08:00 to 12:00 overlaps the pause window by 30 minutes, so
        // without this flag the rule's pause would replace the 0:45 and the duration would no
        // longer be 3:15.
        s.pauseGetippt = f.getippt;
        s.stdMin = f.stdMin;
        const Schnellzeitergebnis r = schnellZeitenrechnen(neuerKontext(), s);
        EXPECT_EQ(r.bisfv, QString::fromLatin1(f.bisfv));
        // Compared with a tolerance because 20 minutes as a fraction of an hour has no exact
        // binary value.
        EXPECT_NEAR(r.pause, f.pauseDanach, 1e-9);
        EXPECT_NEAR(r.dauer, f.dauerDanach, 1e-9);
    }
}

TEST_P(SchnellerfassungZeiten, GridSlotsActivityAccountAndEmptying)
{
    auf("P1");
    vz::mt::Kontext &k = kontext();
    // Loads the day's rules into k. The loop must hand over this same context and not a new one,
    // since the split into A and B depends on the grid found here.
    ASSERT_TRUE(pausenregeln(k, QStringLiteral("pers"), kDi)); // day model NORMAL, grid R1
    struct Fall {
        const char *von, *bis;
        double dauer;
        bool stdMin, leeren;
        const char *aart;
        // Slots before and after, written as account and quantity, the same notation that belegt()
        // produces.
        QStringList vorher, erwartet;
    };
    // Row one traced: 18:00 to 22:00 is 4 hours for the activity's account, which displaces EURO
    // from slot 1. The grid then cuts the span at 20:00 into 2 hours of A and 2 of B. In the third
    // row 7.30 typed as hours and minutes arrives in the slot as 7.5.
    const Fall faelle[] = {
        // the activity's account takes slot 1 without a question, the grid (06-20 A, 20-06 B) the next
        {"18:00", "22:00", 0, false, false, "SCHMUTZ", {"EURO:1"}, {"SCHMUTZ:4", "A:2", "B:2"}},
        // in hours.minutes the slots get decimal hours
        {"18:00", "22:30", 0, true, false, "SCHMUTZ", {}, {"SCHMUTZ:4.5", "A:2", "B:2.5"}},
        // no times: slot 1 takes the duration (decimal), also 0; slots beyond keep theirs
        {"  :  ", "  :  ", 7.30, true, false, "SCHMUTZ", {"EURO:1", "KM:30"}, {"SCHMUTZ:7.5", "KM:30"}},
        {"  :  ", "  :  ", 0, false, false, "SCHMUTZ", {"EURO:1"}, {"SCHMUTZ:0"}},
        // with VeauftffZktoDel the slots are emptied first (from slot 2 with an activity account)
        {"  :  ", "  :  ", 2, false, true, "SCHMUTZ", {"EURO:1", "KM:30"}, {"SCHMUTZ:2"}},
        {"18:00", "20:00", 0, false, true, "", {"EURO:1", "KM:30", "STK:3"}, {"A:2"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " " + f.aart + (f.leeren ? " leeren" : ""));
        // The recorded messages are checked after every case, so those of the case before have to
        // go first.
        interaction().clear();
        Schnellzeiten s = zeiten(f.von, f.bis);
        // Without a pause rule the whole span reaches the slots, which keeps the expected
        // quantities plain differences of the times.
        s.zpau1.clear();
        s.dauer = f.dauer;
        s.stdMin = f.stdMin;
        s.zuschlaegeLeeren = f.leeren;
        s.aartZkto = QString::fromLatin1(f.aart);
        // Fills the slots from the front, with the amount at 0. The text is split at the colon, so
        // an account name in the table must not contain one.
        for (int i = 0; i < f.vorher.size(); ++i) {
            const QStringList t = f.vorher[i].split(u':');
            s.zuschlaege[std::size_t(i)] = {c10(t[0].toLatin1().constData()), t[1].toDouble(), 0};
        }
        EXPECT_EQ(belegt(schnellZeitenrechnen(k, s).zuschlaege), f.erwartet);
        EXPECT_TRUE(interaction().shown().isEmpty()) << "no question in the quick entry";
    }
}

TEST_P(SchnellerfassungZeiten, PresetsOfTheEntryDate)
{
    auf("P1");
    // Old presets with names that the rules do not deliver. If one survived the date change, it
    // would show up in the checks below, above all in the grid, which has to be cleared on an
    // ordinary day and for a holiday of unknown kind.
    const Zeitvorgaben vorher{c10("ALT1"), c10("ALT2"), QStringLiteral("ALT"), false};
    Zeitvorgaben v = zeitvorgaben(kontext(), QStringLiteral("pers"), kDi, vorher);
    EXPECT_EQ(v.zpau1, c10("P30"));
    EXPECT_EQ(v.zpau2, c10("P15"));
    EXPECT_EQ(v.zsonZras, QString()) << "no holiday";
    EXPECT_FALSE(v.feiertag);
    EXPECT_TRUE(interaction().shown().isEmpty());
    // a holiday: its kind's grid
    v = zeitvorgaben(neuerKontext(), QStringLiteral("pers"), QDate(2026, 4, 3), vorher);
    EXPECT_TRUE(v.feiertag);
    EXPECT_EQ(v.zsonZras, QStringLiteral("RFEIER"));
    // a holiday whose kind is missing: no grid
    v = zeitvorgaben(neuerKontext(), QStringLiteral("pers"), QDate(2026, 6, 10), vorher);
    EXPECT_TRUE(v.feiertag);
    EXPECT_EQ(v.zsonZras, QString());
    // before the entry date: the message, nothing refused
    interaction().clear();
    // The result is ignored on purpose: a date before the entry date only leads to a message, and
    // this check is about its text.
    zeitvorgaben(neuerKontext(), QStringLiteral("pers"), QDate(2026, 2, 27), vorher);
    // An ASSERT because the next check reads the first message, which must exist.
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown()[0].box.text,
              QStringLiteral("Das ausgewählte Datum 27.02.2026 liegt vor dem Eintrittsdatum 01.03.2026 der Person!"));
}

TEST(SchnellerfassungZeitregeln, OverlapFullDayAndMove)
{
    // The day holds one booking from 07:00 to 12:00 and one with empty time masks. The second has
    // no span and must never count as an overlap.
    const QList<Tageszeit> tag = {{QStringLiteral("07:00"), QStringLiteral(" "), QStringLiteral("12:00"),
                                   QStringLiteral(" ")},
                                  {QStringLiteral("  :  "), QStringLiteral(" "), QStringLiteral("  :  "),
                                   QStringLiteral(" ")}};
    EXPECT_FALSE(zeitueberschneidung(tag, QStringLiteral("12:00 "), QStringLiteral("15:00 "))) << "touching";
    // The partner of the check above: one minute earlier than the touching end already overlaps.
    EXPECT_TRUE(zeitueberschneidung(tag, QStringLiteral("11:59 "), QStringLiteral("15:00 ")));
    // The F at the end puts 08:00 on the next day. Without regard to it, 08:00 would seem to fall
    // into the booking from 07:00 to 12:00.
    EXPECT_TRUE(zeitueberschneidung(tag, QStringLiteral("22:00 "), QStringLiteral("08:00F")) == false);
    EXPECT_FALSE(zeitueberschneidung({}, QStringLiteral("07:00 "), QStringLiteral("08:00 ")));

    struct Fall {
        QList<double> stunden;
        const char *einstellung;
        bool team, voll;
    };
    // With no setting the limit is 16: 8 + 8 reaches it, 15.98 does not. The value "8,5" must not
    // be cut down to 8, or 4 + 4 would count as full. A team's day is not full even when it
    // reaches the limit.
    const Fall faelle[] = {
        {{8, 8}, "", false, true},    {{8, 7.98}, "", false, false}, {{8, 8}, "16", true, false},
        {{4, 4}, "8", false, true},   {{4, 4}, "8,5", false, false}, {{10, 6}, "abc", false, true},
        {{}, "16", false, false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(tagVoll(f.stunden, QString::fromLatin1(f.einstellung), f.team), f.voll) << f.einstellung;
    // the older form: a day for each row from the one that reaches the limit on
    struct Tage {
        QList<double> stunden;
        const char *einstellung;
        int tage;
    };
    // The hours are added up row by row, and each row counts whose running sum has reached the
    // limit. For 8, 1, 2 with limit 8 the sums are 8, 9, 11, hence 3; for 4, 4, 2 they are 4, 8,
    // 10, hence 2.
    for (const Tage &f : {Tage{{4, 3}, "8", 0}, Tage{{4, 4}, "8", 1}, Tage{{8, 1, 2}, "8", 3}, Tage{{4, 4, 2}, "8", 2},
                          Tage{{10, 6}, "", 1}, Tage{{}, "8", 0}})
        EXPECT_EQ(volleTage(f.stunden, QString::fromLatin1(f.einstellung)), f.tage) << f.stunden.size();

    // leaving the duration: the vehicles held take it (entry unit), surcharge slot 1 without hours in decimal hours
    Fahrzeugslots fz;
    // Slot 0 and slot 2 are held and slot 1 is left empty between them, to show that the hours go
    // to held slots only and that a gap does not stop the walk.
    fz[0] = {QStringLiteral("F"), QStringLiteral("K1"), 1, 5};
    fz[2] = {QStringLiteral("M"), QStringLiteral("M1"), 2, 0};
    Zuschlagsslots zs;
    zs[0] = {c10("SCHMUTZ"), 0, 0};
    // One duration, two units: the vehicles keep 7.30 as typed, the surcharge slot receives 7.5
    // decimal hours.
    dauerVerlassen(7.30, true, fz, zs, false);
    EXPECT_DOUBLE_EQ(fz[0].std, 7.30);
    EXPECT_DOUBLE_EQ(fz[2].std, 7.30);
    EXPECT_DOUBLE_EQ(fz[1].std, 0);
    EXPECT_DOUBLE_EQ(zs[0].menge, 7.5);
    // Works on the result of the first call, so 7.30 and 7.5 are now the values to be kept. The
    // last argument blocks the vehicles; the surcharge slot is spared because it already has
    // hours.
    dauerVerlassen(4, false, fz, zs, true);
    EXPECT_DOUBLE_EQ(fz[0].std, 7.30) << "kept by the installation's rule";
    EXPECT_DOUBLE_EQ(zs[0].menge, 7.5) << "slot 1 with hours keeps them";

    EXPECT_EQ(verschiebungsfrage(true, QStringLiteral("20260317"), QDate(2026, 3, 18)),
              QStringLiteral("Wollen Sie die Daten vom 17.03.2026 auf den 18.03.2026 verschieben ?"));
    // The result is optional. No value means that nothing has to be asked, either because the
    // first argument rules it out or because the date did not change.
    EXPECT_FALSE(verschiebungsfrage(false, QStringLiteral("20260317"), QDate(2026, 3, 18)));
    EXPECT_FALSE(verschiebungsfrage(true, QStringLiteral("20260317"), QDate(2026, 3, 17)));
    // a move refused at the take-over, or answered "Nein", gives the old date back
    const Verschiebung v{QDate(2026, 3, 17), QDate(2026, 3, 18)};
    // The new date needs both flags, the take-over accepted and the question answered with yes. If
    // one is missing, the old date returns.
    EXPECT_EQ(datumNachVerschiebung(v, true, true), v.neu);
    EXPECT_EQ(datumNachVerschiebung(v, true, false), v.alt);
    EXPECT_EQ(datumNachVerschiebung(v, false, true), v.alt);
}

// ---------------------------------------------------------------- surcharges

TEST_P(SchnellerfassungZuschlaege, AmountsByRateKindAndTheEarlyEnds)
{
    struct Fall {
        int wiesatz;
        bool forst;
        const char *ogr3;
        bool extern_;
        double schmutz, euro;
    };
    // SCHMUTZ is a percentage of the rate of 40: 25 % gives 10, and 50 % for kind 4 gives 20. With
    // forst set, amounts arise only when the group is FORST and the external flag is on; otherwise
    // both end at 0.
    const Fall faelle[] = {
        {2, false, "", false, 10, 3.5}, // 25 % of 40.00; the amount 3.50 whatever the rate
        {1, false, "", false, 10, 3},   {4, false, "", false, 20, 5},
        {3, false, "", false, 0, 0}, // fixed price: nothing computed, the amounts 0
        {2, true, "FORST", true, 10, 3.5}, {2, true, "BAU", true, 0, 0}, {2, true, "FORST", false, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.wiesatz) + f.ogr3);
        Zuschlagsslots z;
        // The amounts start at 99 so that a slot left untouched is noticed, also where the
        // calculation ends early. The quantity of 2 does not enter the result: the amount is 10,
        // not 20.
        z[0] = {c10("SCHMUTZ"), 2, 99};
        z[1] = {c10("EURO"), 1, 99};
        // KM has no rate row in the setup, so its amount has to become 0 whatever the case.
        z[2] = {c10("KM"), 30, 99};
        schnellZuschlagsbetraege(z, f.wiesatz, 40, c10("P1"), kDi,
                                 {f.forst, QString::fromLatin1(f.ogr3), f.extern_});
        EXPECT_DOUBLE_EQ(z[0].betrag, f.schmutz);
        EXPECT_DOUBLE_EQ(z[1].betrag, f.euro);
        EXPECT_DOUBLE_EQ(z[2].betrag, 0);
    }
}

TEST_P(SchnellerfassungZuschlaege, StoredValuesLoadByTheUnitRule)
{
    // The stored rows carry this key padded to 30 characters while the loader gets it unpadded, so
    // the match must not depend on trailing blanks.
    const QString key = buchungsschluessel(QStringLiteral("26/1"), 4);
    Zeitwertliste werte;
    // Adds one stored value of the day for this booking, marked as unchanged like a row just read.
    // The value is in the account's stored unit, not in the one shown.
    auto wert = [&](const char *zkto, double w) {
        Zeitwert z;
        z.pers_nr = c10("P1");
        z.datum = kDi;
        z.zkto_nr = c10(zkto);
        z.auft_nr = key.leftJustified(30, u' ');
        z.wert = w;
        z.nGeaendert = Unveraendert;
        werte.zeilen.append(z);
    };
    wert("EURO", 350);   // 3.50 euros, in hundredths
    wert("STK", 200);    // 2 units, in hundredths
    wert("0100", 480);   // attendance: no surcharge account
    wert("KM", 1800);    // km in minutes' rule: 30
    wert("SCHMUTZ", 90); // the activity's account, 1.5 hours
    const Zuschlagsslots z = zuschlaegeLaden(kontext(), werte, c10("P1"), kDi, key, c10("SCHMUTZ"));
    // SCHMUTZ was added last but comes first, because the activity's account belongs in slot 1.
    // The others follow in the order of their rows, and 90 minutes become 1.5 hours.
    EXPECT_EQ(belegt(z), (QStringList{"SCHMUTZ:1.5", "EURO:3.5", "STK:2", "KM:30"}));
}

TEST(SchnellerfassungZuschlagsfelder, PicturesPresetsAndWarnings)
{
    vz::ui::ScriptedInteraction boxen;
    // From here on message boxes go to this object, so it has to stay alive as long as the
    // functions under test run.
    boxen.install();
    Zuschlagsslot s{c10("SCHMUTZ"), 0, 0};
    EXPECT_EQ(zuschlagskontoWaehlen(s, 0, 7.5), QStringLiteral("###.## Std"));
    EXPECT_DOUBLE_EQ(s.menge, 7.5) << "an hours account in an empty slot takes the person's hours";
    s.menge = 2;
    // The same account is chosen again with 2 hours already entered. The person's 7.5 hours fill
    // only a slot without a quantity, so the 2 must survive.
    zuschlagskontoWaehlen(s, 0, 7.5);
    EXPECT_DOUBLE_EQ(s.menge, 2);
    Zuschlagsslot k{c10("KM"), 0, 0};
    EXPECT_EQ(zuschlagskontoWaehlen(k, 7, 7.5), QStringLiteral("##### KM"));
    // The person's hours make no sense as kilometres, so this slot stays at 0 although it was just
    // as empty as the first.
    EXPECT_DOUBLE_EQ(k.menge, 0);
    QString aart = c10("SCHMUTZ");
    // The slot number counts from 1. Emptying slot 2 leaves the activity's account alone, while
    // slot 1, where that account lives, clears it too.
    EXPECT_EQ(zuschlagskontoLeer(s, 2, aart), QStringLiteral("###.## Std"));
    EXPECT_EQ(aart, c10("SCHMUTZ"));
    zuschlagskontoLeer(s, 1, aart);
    EXPECT_EQ(aart.trimmed(), QString());
    EXPECT_DOUBLE_EQ(s.menge, 0);

    // The switch works on the caption itself, so the prefix has to come back unchanged or the next
    // click would not recognise it.
    EXPECT_EQ(zuschlagsschalter(QStringLiteral("\\<Zuschläge Aus")), QStringLiteral("\\<Zuschläge Ein"));
    EXPECT_EQ(zuschlagsschalter(QStringLiteral("\\<Zuschläge Ein")), QStringLiteral("\\<Zuschläge Aus"));

    // The question is only worth asking when an account was chosen and it is not the missing-time
    // account itself. The comparison must treat both forms of 0301 in the next check as equal.
    EXPECT_TRUE(fehlzeitFragen(c10("UMB"), QStringLiteral("0301")));
    EXPECT_FALSE(fehlzeitFragen(QStringLiteral("0301"), c10("0301")));
    EXPECT_FALSE(fehlzeitFragen(QString(10, u' '), QStringLiteral("0301")));
    ASSERT_TRUE(fehlzeitumbuchung(120, 1.5));
    // Missing time comes in minutes, the surcharge in hours: 120 - 1.5 * 60 leaves 30. With 90
    // minutes missing the same hours use it up completely.
    EXPECT_DOUBLE_EQ(fehlzeitumbuchung(120, 1.5)->rest, 30);
    EXPECT_DOUBLE_EQ(fehlzeitumbuchung(90, 1.5)->rest, 0);
    EXPECT_DOUBLE_EQ(fehlzeitumbuchung(90, 1.5)->umgebucht, 90);
    EXPECT_FALSE(fehlzeitumbuchung(90, 0)) << "no missing time shown: nothing written";
}

TEST(SchnellerfassungZuschlagsfelder, TheTwentyFourHourWarning)
{
    vz::ui::ScriptedInteraction boxen;
    boxen.install();
    // The picture decides whether a value is hours. 30 kilometres pass silently, whereas 25 hours
    // bring the warning.
    EXPECT_DOUBLE_EQ(zuschlagswertPruefen(QStringLiteral("##### KM"), 30), 30);
    EXPECT_TRUE(boxen.shown().isEmpty());
    // The warning does not refuse anything: the 25 comes back unchanged.
    EXPECT_DOUBLE_EQ(zuschlagswertPruefen(QStringLiteral("###.## Std"), 25), 25);
    ASSERT_EQ(boxen.shown().size(), 1);
    EXPECT_EQ(boxen.shown()[0].box.text, QStringLiteral("Achtung: Der Wert ist grösser  als 24 Stunden!"));
    // Hours are brought to whole minutes: 1.3333333 is just under 80 minutes and comes back as
    // exactly 80 / 60.
    EXPECT_DOUBLE_EQ(zuschlagswertPruefen(QStringLiteral("###.## "), 1.3333333), 80 / 60.0);
}

// ---------------------------------------------------------------- day accounts

TEST(SchnellerfassungTagesanzeige, FiguresMissingTimeAndLabels)
{
    // Day values and balances are in minutes, the display in hours with two decimals: 450 becomes
    // 7.5, 20 becomes 0.33, -95 becomes -1.58 and 445 becomes 7.42.
    bhTageswerte t;
    t.soll = 450;
    t.anwesend = 430;
    t.fehl = 20;
    t.saldo = -20;
    t.gestempelt = 445;
    bhSalden s{-95, 30};
    Tagesanzeige a = tagesanzeige(t, s, QStringLiteral("0301"), QStringLiteral("1,2,3"));
    EXPECT_DOUBLE_EQ(a.soll, 7.5);
    EXPECT_DOUBLE_EQ(a.fehl, 0.33);
    EXPECT_DOUBLE_EQ(a.saldo, -0.33);
    EXPECT_DOUBLE_EQ(a.saldoGesamt, -1.58);
    EXPECT_DOUBLE_EQ(a.saldo2Gesamt, 0.5);
    EXPECT_DOUBLE_EQ(a.gestempelt, 7.42);
    EXPECT_EQ(a.fehlKonto, c10("0301"));
    EXPECT_EQ(a.rahmenfarbe, kFehlzeitFarbe);
    // A negative missing time means that nothing is missing. It shows as 0, the account is blanked
    // so that nothing can be rebooked against it, and the frame goes back to the colour handed in.
    t.fehl = -10;
    a = tagesanzeige(t, s, QStringLiteral("0301"), QStringLiteral("1,2,3"));
    EXPECT_DOUBLE_EQ(a.fehl, 0);
    EXPECT_EQ(a.fehlKonto, QString(10, u' '));
    EXPECT_EQ(a.rahmenfarbe, QStringLiteral("1,2,3"));
    EXPECT_EQ(tagesanzeige(t, s, {}, {}).rahmenfarbe, kZeitkontenFarbe);

    // Replaces the table of day kinds. Returning nothing for other codes lets the tests reach the
    // branch for an unknown kind.
    const auto arten = [](const QString &code) -> std::optional<Sondertagsart> {
        if (code.trimmed() == QLatin1String("URLAUB"))
            return Sondertagsart{QStringLiteral("U"), QStringLiteral("Urlaub"), QString()};
        return std::nullopt;
    };
    // Two codes of ten characters each in one string. Here the first is blank, so only the second
    // label shows, and dazwischen is set.
    Sondertage z = sondertage(QString(10, u' ') + c10("URLAUB"), arten);
    EXPECT_FALSE(z.u1.sichtbar);
    EXPECT_TRUE(z.u2.sichtbar);
    EXPECT_TRUE(z.dazwischen);
    EXPECT_EQ(z.u2.caption, QStringLiteral("U"));
    EXPECT_EQ(z.u2.tip, QStringLiteral("Urlaub"));
    EXPECT_EQ(z.u2.farbe, QStringLiteral("0,255,0"));
    // A code that is not found must not vanish: it still gets a visible label with a mark and a
    // tip, so that the user sees the gap in the data.
    z = sondertage(c10("NIXDA") + QString(10, u' '), arten);
    EXPECT_TRUE(z.u1.sichtbar);
    EXPECT_FALSE(z.dazwischen);
    EXPECT_EQ(z.u1.caption, QStringLiteral("!"));
    EXPECT_EQ(z.u1.tip, QStringLiteral("Fehlt !!!"));
    EXPECT_EQ(z.u1.farbe, kFehlzeitFarbe);
    EXPECT_FALSE(sondertage(QString(20, u' '), arten).vorhanden());
    // The number in front and the blanks behind it are dropped; only the name goes into the line.
    EXPECT_EQ(personenzeile(QStringLiteral("P1         Meier, Anna"), QStringLiteral("17.03.2026")),
              QStringLiteral("Meier, Anna am 17.03.2026"));
    EXPECT_FALSE(stempelzeile(QStringLiteral("0"), QStringLiteral("P1"), kDi));
}

TEST_P(SchnellerfassungTageskonten, RebookingTheMissingTimeAndTheDaySums)
{
    // target 480, attendance 360: 120 minutes missing (sum account 0301)
    zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kDi}, {"zkto_nr", "1200"}, {"wert", 480}}),
                        R({{"pers_nr", "P1"}, {"datum", kDi}, {"zkto_nr", "0100"}, {"wert", 360}})});
    // The person table is opened again together with zeitwert, both table-buffered, because the
    // rebooking's changes are written by one tableUpdate() below.
    sitzung->close(QStringLiteral("pers"));
    for (const char *t : {"zeitwert", "pers"})
        use(*sitzung, QString::fromLatin1(t), CursorOptions::buffered(Buffering::Table));
    // Names SUMN as a sum account for the day. With attendance 360 it works out at -360, which
    // sets up the check that a negative one is not added.
    env.set(QStringLiteral("zkto_sum1"), QStringLiteral("SUMN"));

    // With 0 hours nothing may be rebooked. This comes before the real call, so that a wrong write
    // would distort the figures checked afterwards.
    EXPECT_FALSE(fehlzeitUmbuchen(kontext(), c10("P1"), kDi, c10("UMB"), QStringLiteral("0301"), 0));
    // 1.5 hours are 90 minutes: they go to UMB, and the missing time falls from 120 to 30.
    ASSERT_TRUE(fehlzeitUmbuchen(kontext(), c10("P1"), kDi, c10("UMB"), QStringLiteral("0301"), 1.5));
    // The changes are still buffered until here. The query below reads the database itself and
    // would not find them without this step.
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert"), QStringLiteral("pers")}));
    const QStringList s = zeilenText("SELECT zkto_nr, wert FROM {zeitwert} ORDER BY zkto_nr");
    EXPECT_TRUE(s.contains(QStringLiteral("0301|30"))) << s.join(u' ').toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("UMB|90"))) << s.join(u' ').toStdString();
    // the day sums: a negative sum account is not added, the balance row is
    EXPECT_FALSE(s.join(u' ').contains(QLatin1String("SUMN"))) << s.join(u' ').toStdString();
    // Only the presence of the balance row is checked, not its value.
    EXPECT_TRUE(s.join(u' ').contains(QLatin1String("SALDO|"))) << s.join(u' ').toStdString();

    // a person without a row: the log book lines
    ASSERT_TRUE(zeitkontenSummenBerechnen(c10("P9"), kDi));
    // The call for the unknown person returned true all the same, so the log book is the only
    // place where the failed balance can be seen.
    const QStringList log = logbook();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(QLatin1String("Fehler bei Saldo1 - Prozedur: zeitkontensummmenberechnen")));
}

// Runs a suite once on SQLite and once on PostgreSQL, with the engine in the test name. A TEST_P
// suite needs such a line to run at all, so a new suite of this kind has to be added below.
#define ENGINES(suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::Sqlite, Engine::Postgres),          \
                             vz::test::engineName)
ENGINES(SchnellerfassungZeiten);
ENGINES(SchnellerfassungZuschlaege);
ENGINES(SchnellerfassungTageskonten);

// ---------------------------------------------------------------- vehicles

TEST(SchnellerfassungFahrzeugslots, KeysLookupsAndEmptying)
{
    // leer is the state of the slot's field when the key is pressed; the columns after it are the
    // action expected.
    struct Fall {
        Slottaste taste;
        bool leer;
        int modus;
        bool nullen, uebernehmen, weiter, folgende;
    };
    // The same key acts differently by content. Enter in a filled field searches with mode 1 and
    // moves on; in an empty field it zeroes the slot and takes the entry over. Entf acts only on a
    // field that is already empty, and then the following slots go as well.
    const Fall faelle[] = {
        {Slottaste::Enter, false, 1, false, false, true, false}, {Slottaste::Enter, true, 0, true, true, false, false},
        {Slottaste::Tab, false, 1, false, false, true, false},   {Slottaste::Tab, true, 0, true, false, true, false},
        {Slottaste::CtrlEnter, true, 2, false, false, false, false},
        {Slottaste::Entf, true, 0, true, false, false, true},    {Slottaste::Entf, false, 0, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        // Packs key and state into one number for the trace: the last digit is 1 for an empty
        // field, the digits before it are the key.
        SCOPED_TRACE(int(f.taste) * 10 + f.leer);
        const Slotaktion a = slottaste(f.taste, f.leer);
        EXPECT_EQ(a.suchmodus, f.modus);
        EXPECT_EQ(a.nullen, f.nullen);
        EXPECT_EQ(a.uebernehmen, f.uebernehmen);
        EXPECT_EQ(a.fokusWeiter, f.weiter);
        EXPECT_EQ(a.folgendeLeeren, f.folgende);
    }

    Fahrzeugslot s{QStringLiteral("F"), QStringLiteral("K1"), 2, 15};
    // A hit replaces the 2 hours with the person's 7.5 but leaves the 15 kilometres alone, which
    // the check further down relies on.
    slotGesucht(s, true, 1, 7.5);
    EXPECT_DOUBLE_EQ(s.std, 7.5) << "found: the person's hours, also on the same vehicle again";
    slotGesucht(s, false, 3, 4);
    EXPECT_TRUE(s.belegt()) << "a filled slot's list closed without a choice keeps it";
    EXPECT_DOUBLE_EQ(s.std, 7.5);
    EXPECT_DOUBLE_EQ(s.km, 15);
    // The same miss as before but with mode 1 instead of 3: now the slot loses the vehicle, hours
    // and kilometres.
    slotGesucht(s, false, 1, 4);
    EXPECT_FALSE(s.belegt());
    EXPECT_DOUBLE_EQ(s.std, 0);
    EXPECT_DOUBLE_EQ(s.km, 0);

    Fahrzeugslots alle;
    for (int i = 0; i < 6; ++i)
        alle[std::size_t(i)] = {QStringLiteral("F"), QStringLiteral("K%1").arg(i + 1), 1, 1};
    // The slot number counts from 1, so 2 spares only the first array element.
    slotsAbLeeren(alle, 2);
    EXPECT_TRUE(alle[0].belegt());
    for (int i = 1; i < 6; ++i) {
        // An emptied vehicle number is 20 blanks, not an empty string, so code that tests for
        // emptiness has to trim.
        EXPECT_EQ(alle[std::size_t(i)].fuma_nr, QString(20, u' '));
        EXPECT_DOUBLE_EQ(alle[std::size_t(i)].std + alle[std::size_t(i)].km, 0);
    }

    // sold the day before the from-date: refused, the hours stay; on the date itself accepted
    const QDate von(2026, 3, 17);
    Fahrzeugslot v{QStringLiteral("F"), QStringLiteral("K1"), 3, 10};
    // Sold on the from-date itself, which is the last day still accepted; one day earlier on the
    // next try is refused.
    Fahrzeugstamm stamm{QStringLiteral("F"), QStringLiteral("K1"), 2, 2, 2, 2, QDate(2026, 3, 17)};
    EXPECT_EQ(abgangPruefen(v, stamm, von, von), QString());
    EXPECT_TRUE(v.belegt());
    stamm.vkdat = QDate(2026, 3, 16);
    EXPECT_EQ(abgangPruefen(v, stamm, von, von),
              QStringLiteral("Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht werden!"));
    // Only the vehicle is taken out of the slot. The 3 hours remain, so another vehicle can be
    // chosen without typing them again.
    EXPECT_FALSE(v.belegt());
    EXPECT_DOUBLE_EQ(v.std, 3);
    // an empty from-date counts as today
    Fahrzeugslot w{QStringLiteral("F"), QStringLiteral("K1"), 3, 10};
    // The from-date is missing, so the last argument counts: 20 March is after the sale on the
    // 16th.
    EXPECT_NE(abgangPruefen(w, stamm, QDate(), QDate(2026, 3, 20)), QString());

    const Kostenfahrzeug aus = kostenfahrzeug(QStringLiteral(" "));
    EXPECT_FALSE(aus.aktiv);
    // The setting's letter is accepted in lower case and handed on as a capital. Of the two
    // letters tried, "a" makes a vehicle mandatory and "f" does not.
    const Kostenfahrzeug pflicht = kostenfahrzeug(QStringLiteral("a"));
    EXPECT_TRUE(pflicht.aktiv && pflicht.pflicht);
    EXPECT_EQ(pflicht.satzart, QStringLiteral("A"));
    EXPECT_FALSE(kostenfahrzeug(QStringLiteral("f")).pflicht);
    // A field full of blanks counts as no choice.
    EXPECT_EQ(kostenfahrzeugPruefen(pflicht, QString(20, u' ')),
              QStringLiteral("Es muss ein Fahrzeug oder eine Maschine ausgewählt werden."));
    EXPECT_EQ(kostenfahrzeugPruefen(pflicht, QStringLiteral("K1")), QString());
}

TEST(SchnellerfassungFahrzeugslots, BothHoursWarningsInOneMessageAndTheLimit)
{
    int gefragt = 0;
    // Builds the function that supplies the hours already booked and counts how often it is asked.
    // h is copied into it because the parameter is gone by the time the function runs, whereas
    // gefragt must be shared.
    auto gebucht = [&](double h) {
        return [&gefragt, h] {
            ++gefragt;
            return h;
        };
    };
    const QString grenze = QStringLiteral("Der eingegebene Wert ist größer als die erlaubte maximale Anzahl Stunden pro "
                                          "Fahrzueug! ( 24 Std.)\rEs wurden bereits  20,00 Stunden gebucht.");
    // Reaching the limit is enough for the warning: 4 + 20 = 24. With 3.99 the sum is 23.99 and
    // nothing is said.
    EXPECT_EQ(stundenwarnungText(4, 8, false, QStringLiteral("24"), gebucht(20)), grenze);
    EXPECT_EQ(stundenwarnungText(3.99, 8, false, QStringLiteral("24"), gebucht(20)), QString()) << "below the limit";
    // 5 is more than the person's 4 hours and 5 + 20 is over 24. Both texts come in one message,
    // the person's first.
    EXPECT_EQ(stundenwarnungText(5, 4, false, QStringLiteral("24"), gebucht(20)),
              QStringLiteral("Der eingegebene Wert ist größer als die Anzahl Stunden der Person\r\r") + grenze);
    // hours.minutes: 4.30 is 4.5 hours, against the person's 4.20 (4 h 20 min)
    EXPECT_TRUE(stundenwarnungText(4.30, 4.20, true, QStringLiteral("0"), gebucht(0)).startsWith(
        QStringLiteral("Der eingegebene Wert ist größer als die Anzahl")));
    // Shows that the hours are converted before adding: 4.30 means 4.5, and 4.5 + 19.5 is 24.
    // Added as typed it would be 23.8 and there would be no warning.
    EXPECT_EQ(stundenwarnungText(4.30, 4.50, true, QStringLiteral("24"), gebucht(19.5)).isEmpty(), false)
        << "4.5 + 19.5 reaches 24";
    // Reset so that the loop alone is counted. Each of its settings means no limit, and then the
    // sum of booked hours, a database query in real use, must not be fetched.
    gefragt = 0;
    for (const char *aus : {"0", "", "keine", "  "})
        EXPECT_EQ(stundenwarnungText(30, 40, false, QString::fromLatin1(aus), gebucht(100)), QString()) << aus;
    EXPECT_EQ(gefragt, 0) << "no sum without a limit";
    EXPECT_FALSE(fahrzeuglimit(QStringLiteral("abc")));
    // Blanks around the setting's number are tolerated.
    EXPECT_EQ(fahrzeuglimit(QStringLiteral(" 16 ")), 16.0);
}

// Fixture with vehicle rates and one stored vehicle booking. It builds on BhTest directly, since
// the persons and accounts of the fixture above are not needed for rates.
class SchnellerfassungFahrzeugsaetze : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("fuma"), QStringLiteral("fumavesa"), QStringLiteral("auftfuma")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const RowValues r = vz::test::fahrzeugsaetze("K1", QDate(2026, 1, 1));
        // from 1 July the hour rate of set 1 internal is 100
        RowValues juli = r;
        // A copy of the first rate set in which only the start date and one hour rate differ, so a
        // result of 100 can come from this row alone.
        juli.insert(QStringLiteral("giltab"), QDate(2026, 7, 1));
        juli.insert(QStringLiteral("estd1_in"), 100);
        speichern(QStringLiteral("fumavesa"), {r, juli});
        // Eight hours of K1 on 17 March. The limit check at the end of the test counts them.
        speichern(QStringLiteral("auftfuma"),
                  {RowValues{{QStringLiteral("auft_nr"), QStringLiteral("26/1")}, {QStringLiteral("disp_nr"), 1},
                             {QStringLiteral("lfd_nr"), 1}, {QStringLiteral("satzart"), QStringLiteral("F")},
                             {QStringLiteral("fuma_nr"), QStringLiteral("K1")},
                             {QStringLiteral("dispdat"), QDate(2026, 3, 17)}, {QStringLiteral("anzstd"), 8}}});
        oeffnen(QStringLiteral("fuma"));
        oeffnen(QStringLiteral("fumavesa"));
        oeffnen(QStringLiteral("auftfuma"));
    }
};

TEST_P(SchnellerfassungFahrzeugsaetze, RatesByKindAndDateAndTheCosts)
{
    // The four numbers are the vehicle's billing kinds, each different so that the table shows
    // which was picked. Rate kinds 1 and 4 use the first, or the second with set 2; rate kind 2
    // uses the third.
    const Fahrzeugstamm k1{QStringLiteral("F"), QStringLiteral("K1"), 2, 3, 4, 1, {}};
    struct Fall {
        int wiesatz;
        bool aart, fmsatz2;
        QDate datum;
        int art;
        double stunde, bereit;
    };
    // 30 June and 1 July stand on both sides of the rate change: 12 before, 100 after. The wish
    // for set 2 has no effect while aart is false. Without a valid rate the billing kind is still
    // returned, only the rates are 0.
    const Fall faelle[] = {
        {1, true, false, QDate(2026, 6, 30), 2, 12, 1},  {1, true, false, QDate(2026, 7, 1), 2, 100, 1},
        {1, true, true, QDate(2026, 6, 30), 3, 32, 1},   {1, false, true, QDate(2026, 6, 30), 2, 12, 1},
        {2, true, false, QDate(2026, 6, 30), 4, 22, 2},  {4, true, false, QDate(2026, 6, 30), 2, 52, 3},
        {4, true, true, QDate(2026, 6, 30), 3, 62, 1},
        // fixed price: the internal billing kind, no rates
        {3, true, false, QDate(2026, 6, 30), 2, 0, 0},   {0, true, false, QDate(2026, 6, 30), 1, 0, 0},
        // no rate set in force: everything 0
        {1, true, false, QDate(2025, 12, 31), 2, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.wiesatz) + (f.fmsatz2 ? " set 2 " : " ") + f.datum.toString().toStdString());
        const Fahrzeugvorgabe v = fahrzeugsatz(f.wiesatz, f.aart, f.fmsatz2, k1, f.datum);
        EXPECT_EQ(v.verrArt, f.art);
        EXPECT_DOUBLE_EQ(v.satz.stunde, f.stunde);
        EXPECT_DOUBLE_EQ(v.satz.bereitschaft, f.bereit);
    }
    // flat 50, hour 40, km 0.50, standby 10
    bhFumaSatz s;
    // The flag has to be set along with the rates, to mark them as a rate set that was found.
    s.vorhanden = true;
    s.pauschal = 50;
    s.stunde = 40;
    s.kilometer = 0.5;
    s.bereitschaft = 10;
    // With 2.5 hours and 120 km the parts are 50 flat, 100 for hours, 60 for kilometres and 10
    // standby. Kind 1 is 50 + 10, kind 2 is 100 + 10, kind 3 is 60 + 10, and kinds 4 and 0 are 100
    // + 60 + 10. Standby is always in, the flat rate only with kind 1.
    const std::pair<int, double> kosten[] = {{1, 60}, {2, 110}, {3, 70}, {4, 170}, {0, 170}};
    for (const auto &[art, gesamt] : kosten) {
        const Fahrzeugkosten k = fahrzeugkosten(art, s, 2.5, 120);
        EXPECT_DOUBLE_EQ(k.gesamt, gesamt) << art;
        // The single rates are returned whatever the kind, even where they do not enter the total.
        EXPECT_DOUBLE_EQ(k.stdsatz, 40) << art;
        EXPECT_DOUBLE_EQ(k.kmsatz, 0.5) << art;
        EXPECT_DOUBLE_EQ(k.bereitsatz, 10) << art;
    }
    EXPECT_DOUBLE_EQ(fahrzeugkosten(2, bhFumaSatz{}, 3, 20).gesamt, 0);
    // 7.5 * 42.33 is 317.475, rounded to cents upwards.
    EXPECT_DOUBLE_EQ(personalkosten(7.5, 42.33), 317.48);

    // the limit counts the stored rows of the day, the changed booking's own included
    Fahrzeugslot slot{QStringLiteral("F"), QStringLiteral("K1"), 8, 0};
    // 8 stored and 8 in the slot reach the limit of 16. On the following day nothing is stored, so
    // the same slot stays at 8 and passes.
    EXPECT_NE(stundenwarnung(slot, 8, false, QStringLiteral("16"), QDate(2026, 3, 17)), QString());
    EXPECT_EQ(stundenwarnung(slot, 8, false, QStringLiteral("16"), QDate(2026, 3, 18)), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, SchnellerfassungFahrzeugsaetze, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
