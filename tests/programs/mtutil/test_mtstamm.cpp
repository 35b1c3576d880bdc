// The readers of the time master tables and the day-model resolution, on both
// engines: records by column, the half-holiday rule with and without fixed
// start, pauses in windows, an account's validity, the resolution in its
// order, the schedule searched from the highest entry, cycles from a Monday and
// at the new year, flexitime, special days and the person's target minutes.

#include "tests/programs/mttest.h"

#include <algorithm>

#include "platform/db/valuetext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

QString c10(const char *code)
{
    return QString::fromLatin1(code).leftJustified(10, u' ');
}

class MtStamm : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto person = [](const char *nr, std::initializer_list<std::pair<const char *, vz::test::Wert>> mehr) {
            RowValues p = R({{"pers_nr", nr}, {"name1", "Muster"}, {"name2", nr}});
            for (const auto &[n, w] : mehr)
                p.insert(QString::fromLatin1(n), w.v);
            return p;
        };
        zeilen("pers",
               {person("P1", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"pzmod_nr2", "W2"},
                              {"pzmod_nr2d", QDate(2020, 7, 1)}, {"eindat", QDate(2020, 1, 1)}}),
                person("P2", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2010, 3, 15)}, {"pzmod_nr2", "W2"},
                              {"pzmod_nr2d", QDate(2011, 10, 1)}}),
                person("P3", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"pzmod_nr2", "Z14"},
                              {"pzmod_nr2d", QDate(2015, 4, 15)}}),
                person("P4", {{"pzmod_nr1", "Z14"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                person("P5", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"pzmod_nr2", "W2"},
                              {"pzmod_nr2d", QDate(2015, 6, 1)}, {"pzmod_nr3", "Z14"},
                              {"pzmod_nr3d", QDate(2015, 3, 1)}, {"azmod_nr1", "AZ1"}, {"azmod_nr2", "AZ2"},
                              {"azmod_nr2d", QDate(2026, 6, 1)}}),
                person("P6", {{"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                person("P7", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"pzmod_nr2", "W2"},
                              {"pzmod_nr2d", QDate(2016, 2, 29)}}),
                person("P8", {{"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"eindat", QDate(2026, 5, 1)}})});
        zeilen("zpla",
               {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 4, 3)}, {"ztag_nr", "GLEIT"}, {"zson_nr3", "RB1"}}),
                R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 18)}, {"ztag_nr", "GLEIT"}}),
                R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 19)}, {"ztag_nr", "FEIERTAG"}}),
                R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 20)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "HALB"},
                   {"zson_nr3", "RB2"}}),
                R({{"pers_nr", "P8"}, {"datum", QDate(2026, 4, 3)}, {"zson_nr3", "RB1"}}),
                R({{"pers_nr", "P8"}, {"datum", QDate(2026, 4, 20)}, {"zson_nr3", "RB1"}})});
        pers = &use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")));
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")), QStringLiteral("mtPers"));
    }

    // The caller's `pers` on the person.
    void auf(const char *nr)
    {
        auto r = pers->seek(c10(nr), SeekMode::Exact, false);
        ASSERT_TRUE(r.ok() && *r) << nr;
    }

    Cursor *pers = nullptr;
};

TEST_P(MtStamm, TheDayModelRecordByColumnAndTheHalfHolidayRule)
{
    vz::mt::Kontext &k = kontext();
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("GETEILT"), QDate(2026, 3, 17)));
    struct Spalte {
        int n;
        QVariant wert;
    };
    const Spalte normal[] = {{1, c10("GETEILT")},  {4, QStringLiteral("07:00")}, {5, QStringLiteral(" ")},
                             {6, QStringLiteral("15:30")}, {8, 480.0},         {9, QStringLiteral("16:00")},
                             {13, 120.0},         {14, c10("P30")},            {15, c10("P15")}};
    for (const Spalte &s : normal)
        EXPECT_EQ(k.mxZtag.spalte(s.n), s.wert) << s.n;
    EXPECT_FALSE(k.mxZtag.spalte(31).isValid());

    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    EXPECT_EQ(k.mxZtag.spalte(16), QStringLiteral("09:00"));
    EXPECT_EQ(k.mxZtag.spalte(20), 300.0);
    EXPECT_EQ(k.mxZtag.spalte(25), 840.0);
    EXPECT_EQ(k.mxZtag.spalte(26), c10("R1"));
    EXPECT_EQ(k.mxZtag.spalte(27), c10("K1"));
    EXPECT_EQ(k.mxZtag.spalte(28), false);
    EXPECT_EQ(k.mxZtag.spalte(29), true);
    EXPECT_EQ(k.mxZtag.spalte(30), c10("RB"));
    EXPECT_EQ(k.mxZtag.color.trimmed(), QStringLiteral("1,2,3"));

    // half holiday: target halved, span 1 ends after it, no first pause rule
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("GETEILT"), QDate(2026, 12, 24)));
    EXPECT_EQ(k.mxZtag.spalte(8), 240.0);
    EXPECT_EQ(k.mxZtag.spalte(6), QStringLiteral("11:00"));
    EXPECT_EQ(k.mxZtag.spalte(7), QStringLiteral(" "));
    EXPECT_EQ(k.mxZtag.spalte(14), c10(""));
    EXPECT_EQ(k.mxZtag.spalte(13), 120.0) << "span 2 stays";
    EXPECT_EQ(k.mxZtag.spalte(15), c10("P15"));
    // without a fixed start the end is counted from 00:00 of the booking day
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("GLEIT"), QDate(2026, 12, 24)));
    EXPECT_EQ(k.mxZtag.sollzeit1, 240.0);
    EXPECT_EQ(vz::mt::Uhrzeit::verbinden(k.mxZtag.bissoll1, k.mxZtag.bissollfv1), QStringLiteral("04:00 "));
    // a full holiday and a holiday whose kind is missing change nothing
    for (const QDate &d : {QDate(2026, 4, 3), QDate(2026, 6, 10)}) {
        ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("GETEILT"), d));
        EXPECT_EQ(k.mxZtag.sollzeit1, 480.0);
        EXPECT_EQ(k.mxZtag.zpau_nr1, c10("P30"));
    }
    // a missing day model leaves the record as the caller left it
    ASSERT_TRUE(k.mxZtag.setSpalte(1, QString()));
    EXPECT_FALSE(mtZtagLesen(k, QStringLiteral("NIX"), QDate(2026, 3, 17)));
    EXPECT_EQ(k.mxZtag.spalte(1), QString());
    EXPECT_EQ(k.mxZtag.spalte(8), 480.0);
    EXPECT_FALSE(k.mxZtag.setSpalte(8, QStringLiteral("viel"))) << "a text is no number";
}

TEST_P(MtStamm, PauseRulesGridsSpecialDaysAndHolidays)
{
    vz::mt::Kontext &k = kontext();
    EXPECT_TRUE(mtZpauLesen(k, QString(), QStringLiteral("P15")));
    EXPECT_EQ(k.mxZpau.spalte(1, 1), QString());
    EXPECT_EQ(k.mxZpau.spalte(2, 1), c10("P15"));
    EXPECT_EQ(k.mxZpau.spalte(2, 3), QStringLiteral("09:00"));
    EXPECT_EQ(k.mxZpau.spalte(2, 7), 15.0);
    EXPECT_FALSE(mtZpauLesen(k, QStringLiteral("X"), QStringLiteral("Y")));
    EXPECT_EQ(k.mxZpau.spalte(2, 1), QString());

    ASSERT_TRUE(mtZrasLesen(k, QStringLiteral("R1")));
    EXPECT_EQ(k.mxZras.spalten(), 62);
    EXPECT_EQ(k.mxZras.spalte(3), QStringLiteral("06:00"));
    EXPECT_EQ(k.mxZras.spalte(7), c10("A"));
    EXPECT_EQ(k.mxZras.spalte(11), QStringLiteral("F"));
    EXPECT_EQ(k.mxZras.spalte(12), c10("B"));
    EXPECT_EQ(k.mxZras.spalte(53), false);
    ASSERT_TRUE(mtZrasLesen(k, QStringLiteral("RB")));
    EXPECT_EQ(k.mxZras.spalte(53), true);
    EXPECT_FALSE(mtZrasLesen(k, QStringLiteral("NIX")));
    EXPECT_EQ(k.mxZras.spalten(), 2);
    EXPECT_FALSE(k.mxZras.spalte(3).isValid());

    ASSERT_TRUE(mtZsonLesen(k, QStringLiteral("HALB")));
    EXPECT_EQ(k.mxZson.spalte(4), c10("FEIERKTO"));
    EXPECT_EQ(k.mxZson.spalte(5), 50.0);
    EXPECT_FALSE(mtZsonLesen(k, QStringLiteral("NIX")));
    EXPECT_EQ(k.mxZson.spalte(1), c10("HALB")) << "untouched";
    EXPECT_EQ(mtZsonbez(k, QStringLiteral("URLAUB")), QStringLiteral("Urlaub").leftJustified(30) + u'U'
                                                             + QStringLiteral("0,255,0").leftJustified(11));
    EXPECT_EQ(mtZsonbez(k, QStringLiteral("NIX")), QString());

    struct Pause {
        const char *r1, *r2, *von, *bis;
        double minuten;
    };
    const Pause pausen[] = {
        {"P30", "", "07:00", "16:00", 30},  {"P30", "", "07:00", "11:45", 15}, {"P30", "", "14:00", "16:00", 0},
        {"P30", "P15", "07:00", "16:00", 45}, {"", "P15", "09:10", "12:00", 5}, {"NIX", "", "07:00", "16:00", 0},
    };
    for (const Pause &p : pausen)
        EXPECT_EQ(mtPause(k, QString::fromLatin1(p.r1), QString::fromLatin1(p.r2), QString::fromLatin1(p.von),
                          QString::fromLatin1(p.bis)),
                  p.minuten)
            << p.r1 << p.r2 << p.von << p.bis;
    EXPECT_EQ(mtPauseDauer(k, QStringLiteral("P30"), QStringLiteral("P15")), 45);
    EXPECT_EQ(mtPauseDauer(k, QStringLiteral("P30"), QStringLiteral("NIX")), 30);
    EXPECT_EQ(mtPauseDauer(k, QString(), QString()), 0);

    EXPECT_EQ(mtFeiertag(k, QDate(2026, 4, 3)), QStringLiteral("FEIER"));
    EXPECT_EQ(mtFeiertag(k, QDate(2026, 4, 2)), QString());
    EXPECT_EQ(mtFeiertag(k, QDate()), QString());
    // the caller's own `zkal` is read when it has one, and keeps its order
    Cursor &zkal = use(*sitzung, QStringLiteral("zkal"));
    EXPECT_EQ(mtFeiertag(*sitzung, QDate(2026, 12, 24)), QStringLiteral("HALB"));
    EXPECT_EQ(zkal.order(), QString());
    EXPECT_TRUE(interaction().shown().isEmpty());
}

TEST_P(MtStamm, AnAccountAppliesByWeekdayHolidayAndSeason)
{
    vz::mt::Kontext &k = kontext();
    struct Fall {
        const char *konto;
        QDate datum;
        bool gilt;
    };
    const Fall faelle[] = {
        {"A", QDate(2026, 5, 16), false}, // a Saturday in May
        {"A", QDate(2026, 5, 13), false}, // a Wednesday holiday in May
        {"A", QDate(2026, 10, 14), false}, // a Wednesday in October
        {"A", QDate(2026, 5, 20), true},  // a Wednesday in May
        {"A", QDate(2026, 4, 1), true},   // the season's days both count
        {"A", QDate(2026, 9, 30), true},
        {"A", QDate(2026, 3, 31), false},
        {"B", QDate(2026, 5, 13), true},  // valid on holidays
        {"S", QDate(2026, 2, 28), true},  // a season from 29 February starts on the 28th in other years
        {"S", QDate(2026, 2, 27), false},
        {"S", QDate(2028, 2, 28), false},
        {"S", QDate(2028, 2, 29), true},
        {"V", QDate(2026, 12, 1), false}, // a season ending before it starts never applies
        {"V", QDate(2026, 2, 1), false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(mtGiltamZkto(k, QString::fromLatin1(f.konto), f.datum, false), f.gilt)
            << f.konto << " " << f.datum.toString(Qt::ISODate).toStdString();
    // a run's context keeps each account's validity once read: every case
    // twice, the second from what it kept, a missing account still named
    vz::mt::Kontext lauf(*sitzung, vz::mt::Meldemodus::Sammeln);
    lauf.setStammzeilenMerken(true);
    for (int runde = 0; runde < 2; ++runde) {
        for (const Fall &f : faelle)
            EXPECT_EQ(mtGiltamZkto(lauf, QString::fromLatin1(f.konto), f.datum, false), f.gilt)
                << "kept, round " << runde << ": " << f.konto << " " << f.datum.toString(Qt::ISODate).toStdString();
        EXPECT_FALSE(mtGiltamZkto(lauf, QStringLiteral("NIX"), QDate(2026, 5, 20)));
    }
    EXPECT_EQ(lauf.gesammelt().size(), 1);
    EXPECT_TRUE(interaction().shown().isEmpty());
    EXPECT_FALSE(mtGiltamZkto(k, QStringLiteral("NIX"), QDate(2026, 5, 20), false));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(mtGiltamZkto(k, QStringLiteral(" NIX "), QDate(2026, 5, 20)));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Das Zeitkonto NIX ist nicht angelegt!")});
}

TEST_P(MtStamm, TheResolutionInItsOrder)
{
    vz::mt::Kontext &k = kontext();
    struct Fall {
        const char *person;
        QDate datum;
        bool feiertag;
        const char *text;
        const char *bereitschaft;
    };
    const Fall faelle[] = {
        // the time models by day and month, in every year
        {"P1", QDate(2026, 2, 10), true, "W1_2", ""},
        {"P1", QDate(2026, 7, 15), true, "W2_3", ""},
        {"P1", QDate(2021, 6, 30), true, "W1_3", ""},
        // a model running at the end of the previous year goes on until the first start
        {"P2", QDate(2026, 2, 10), true, "W2_2", ""},
        {"P2", QDate(2026, 5, 20), true, "W1_3", ""},
        // a cycle counts from the Monday before its start: 15.04.2026 is a Wednesday
        {"P3", QDate(2026, 4, 14), true, "W1_2", ""},
        {"P3", QDate(2026, 4, 15), true, "Z14_3", ""},
        {"P3", QDate(2026, 4, 24), true, "Z14_12", ""},
        // every 1 January restarts the cycle from the Monday of its week
        {"P4", QDate(2028, 12, 31), true, "Z14_7", ""},
        {"P4", QDate(2029, 1, 1), true, "Z14_1", ""},
        // searched from the highest entry: model 3 (from March) hides model 2 (from June)
        {"P5", QDate(2026, 7, 15), true, "Z14_3", ""},
        {"P5", QDate(2026, 2, 10), true, "W1_2", ""},
        // a time model of one day gives no day model
        {"P6", QDate(2026, 3, 17), true, "", ""},
        // a start on 29 February counts as 28 February in other years
        {"P7", QDate(2026, 2, 27), true, "W1_5", ""},
        {"P7", QDate(2026, 2, 28), true, "W2_6", ""},
        // a full holiday comes first, the day plan's on-call day stays
        {"P1", QDate(2026, 4, 3), true, "FEIERTAG  ", "RB1"},
        // without the holiday test the day plan's model comes twice
        {"P1", QDate(2026, 4, 3), false, "GLEIT     GLEIT", "RB1"},
        // a day plan holding FEIERTAG is passed over without the holiday test
        {"P1", QDate(2026, 3, 19), false, "W1_4", ""},
        {"P1", QDate(2026, 3, 19), true, "FEIERTAG  FEIERTAG", ""},
        // a half holiday resolves as usual
        {"P1", QDate(2026, 12, 24), true, "W2_4", ""},
        {"P1", QDate(2026, 3, 20), true, "W1_5", "RB2"},
        // before the entry date: blanks and no on-call day, but a full holiday first
        {"P8", QDate(2026, 4, 20), true, "", ""},
        {"P8", QDate(2026, 4, 3), true, "FEIERTAG  ", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.person) + " " + f.datum.toString(Qt::ISODate).toStdString());
        auf(f.person);
        ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), QStringLiteral("ALT"));
        const MtTagesmodell m = mtTagesmodell(k, QStringLiteral("pers"), f.datum, QString(), true, f.feiertag);
        EXPECT_EQ(m.text, QString::fromLatin1(f.text).leftJustified(20, u' '));
        EXPECT_EQ(m.zvrtag_nr.trimmed(), QString::fromLatin1(f.bereitschaft));
        EXPECT_EQ(ProjektUmgebung().text(QStringLiteral("zvrtag_nr")).trimmed(), QString::fromLatin1(f.bereitschaft));
        EXPECT_EQ(pers->value(QStringLiteral("pers_nr")).toString().trimmed(), QString::fromLatin1(f.person))
            << "the person's cursor is not moved";
        // the same within a period resolved at once (day plans read ahead)
        const QList<MtTagesmodell> zeitraum =
            mtTagesmodelle(k, QStringLiteral("pers"), f.datum.addDays(-3), f.datum.addDays(3), f.feiertag);
        ASSERT_EQ(zeitraum.size(), 7);
        EXPECT_EQ(zeitraum[3].text, m.text);
        EXPECT_EQ(zeitraum[3].zvrtag_nr, m.zvrtag_nr);
        EXPECT_FALSE(k.tagesplanvorrat.has_value()) << "the store is as before";
    }
    auf("P5");
    EXPECT_EQ(mtWochenmodell(k, QStringLiteral("pers"), QDate(2026, 5, 20)), c10("Z14") + c10("AZ1"));
    EXPECT_EQ(mtWochenmodell(k, QStringLiteral("pers"), QDate(2026, 6, 1)), c10("Z14") + c10("AZ2"));
    EXPECT_EQ(mtWochenmodell(k, QStringLiteral("pers"), QDate(2026, 4, 3)), c10("FEIERTAG") + c10(""));
    auf("P1");
    EXPECT_EQ(mtSondertag(k, QStringLiteral("pers"), QDate(2026, 3, 20)), c10("URLAUB") + c10("HALB"));
    EXPECT_EQ(mtSondertag(k, QStringLiteral("pers"), QDate(2026, 3, 17)), QString(20, u' '));
}

// A long period resolved at once - over year changes, schedule entries, cycles,
// holidays and day plans - gives every day what the day alone gives, with the
// master rows kept and read anew, and leaves the setting as its last day does.
TEST_P(MtStamm, APeriodAtOnceEqualsEachDayAlone)
{
    const QDate von(2025, 12, 1), bis(2027, 1, 31);
    for (const bool merken : {false, true}) {
        vz::mt::Kontext &k = neuerKontext();
        k.setStammzeilenMerken(merken);
        for (const char *nr : {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"})
            for (const bool feiertag : {true, false}) {
                SCOPED_TRACE(std::string(nr) + (feiertag ? " holiday test" : "") + (merken ? " kept" : ""));
                auf(nr);
                const QList<MtTagesmodell> zeitraum = mtTagesmodelle(k, QStringLiteral("pers"), von, bis, feiertag);
                const QString setting = ProjektUmgebung().text(QStringLiteral("zvrtag_nr"));
                ASSERT_EQ(zeitraum.size(), von.daysTo(bis) + 1);
                int abweichend = 0;
                for (QDate d = von; d <= bis; d = d.addDays(1)) {
                    const MtTagesmodell m = mtTagesmodell(k, QStringLiteral("pers"), d, QString(), true, feiertag);
                    const MtTagesmodell &z = zeitraum[von.daysTo(d)];
                    if (z.text != m.text || z.zvrtag_nr != m.zvrtag_nr) {
                        ADD_FAILURE() << d.toString(Qt::ISODate).toStdString() << ": " << z.text.toStdString()
                                      << " instead of " << m.text.toStdString();
                        if (++abweichend > 5)
                            return;
                    }
                }
                EXPECT_EQ(setting, zeitraum.back().zvrtag_nr);
            }
    }
    // the period's last day sets the on-call kind it met
    auf("P1");
    ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), QStringLiteral("ALT"));
    mtTagesmodelle(kontext(), QStringLiteral("pers"), QDate(2026, 3, 25), QDate(2026, 4, 3));
    EXPECT_EQ(ProjektUmgebung().text(QStringLiteral("zvrtag_nr")).trimmed(), QStringLiteral("RB1"));
}

TEST_P(MtStamm, FlexitimeTargetMinutesAndSpecialDays)
{
    vz::mt::Kontext &k = kontext();
    zeilen("pers", {R({{"pers_nr", "P9"}, {"pzmod_nr1", "W1"}, {"pzmod_nr1d", QDate(2015, 1, 1)}})});
    zeilen("zpla", {R({{"pers_nr", "P9"}, {"datum", QDate(2026, 3, 16)}, {"ztag_nr", "NORMAL"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 3, 17)}, {"ztag_nr", "NORMAL"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 3, 18)}, {"ztag_nr", "GLEIT"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 4, 2)}, {"ztag_nr", "FREI"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 4, 3)}, {"ztag_nr", "NORMAL"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 12, 23)}, {"ztag_nr", "GLEIT"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 12, 24)}, {"ztag_nr", "NORMAL"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 3, 22)}, {"ztag_nr", "NORMAL"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 3, 29)}, {"ztag_nr", "FREI"}})});
    EXPECT_TRUE(mtGleit(k, QStringLiteral("P9"), QDate(2026, 3, 18)));
    EXPECT_FALSE(mtGleit(k, QStringLiteral("P9"), QDate(2026, 3, 17)));
    EXPECT_FALSE(mtGleit(k, QStringLiteral("NIEMAND"), QDate(2026, 3, 18)));

    auf("P9");
    struct Soll {
        QDate datum;
        double minuten;
        std::optional<double> pause;
        const char *modell;
    };
    const Soll faelle[] = {
        {QDate(2026, 3, 17), 480, 45, "NORMAL"},   // the day before has two pause rules
        {QDate(2026, 3, 19), 0, std::nullopt, ""},  // no day model ("W1_4" does not exist)
        {QDate(2026, 12, 24), 240, std::nullopt, "NORMAL"}, // half holiday; the day before has no pause rule
        {QDate(2026, 4, 3), 480, std::nullopt, "NORMAL"},   // full holiday: the model under it
    };
    for (const Soll &f : faelle) {
        SCOPED_TRACE(f.datum.toString(Qt::ISODate).toStdString());
        k.mxZras.zras_nr = QStringLiteral("ALT");
        const MtPerssoll s = mtPerssoll(k, QStringLiteral("pers"), f.datum);
        EXPECT_EQ(s.minuten, f.minuten);
        EXPECT_EQ(s.gnpause, f.pause);
        EXPECT_EQ(k.mxZtag.gefuellt, *f.modell != 0);
        EXPECT_EQ(k.mxZtag.ztag_nr.trimmed(), QString::fromLatin1(f.modell));
        EXPECT_EQ(k.mxZras.spalten(), 2);
        EXPECT_EQ(k.mxZras.zras_nr, QString());
    }

    struct Sondertag {
        const char *art;
        QDate datum;
        bool darf;
    };
    const Sondertag tage[] = {
        {"URLAUB", QDate(2026, 3, 17), true},
        {"URLAUB", QDate(2026, 3, 21), false}, // Saturday, not allowed on weekends
        {"URLAUB", QDate(2026, 4, 3), false},  // holiday without giltamfe
        {"SOLLTAG", QDate(2026, 3, 22), true}, // a Sunday whose day model has a target
        {"SOLLTAG", QDate(2026, 3, 29), false}, // a Sunday whose day model has none
        {"SOLLTAG", QDate(2026, 4, 3), true},  // the model under the holiday counts
    };
    for (const Sondertag &t : tage)
        EXPECT_EQ(mtGiltamZson(k, QStringLiteral("P9"), QString::fromLatin1(t.art), t.datum), t.darf)
            << t.art << " " << t.datum.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(mtGiltamZson(k, QStringLiteral("NIEMAND"), QStringLiteral("SOLLTAG"), QDate(2026, 3, 29)))
        << "a person not found passes";
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(mtGiltamZson(k, QStringLiteral("P9"), QStringLiteral("NIX"), QDate(2026, 3, 17), false));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(mtGiltamZson(k, QStringLiteral("P9"), QStringLiteral("NIX"), QDate(2026, 3, 17)));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Der Sondertag NIX ist nicht angelegt!")});
}

TEST_P(MtStamm, HalfDaysOfASpecialDayOnWorkingDays)
{
    // the week of Monday 04.05.2026 (a holiday)
    zeilen("zpla", {R({{"pers_nr", "P9"}, {"datum", QDate(2026, 5, 4)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 5, 5)}, {"zson_nr1", "URLAUB"}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 5, 6)}, {"zson_nr1", "KRANK"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 5, 9)}, {"zson_nr1", "URLAUB"}}),
                    R({{"pers_nr", "P9"}, {"datum", QDate(2026, 5, 11)}, {"zson_nr2", "URLAUB"}}),
                    R({{"pers_nr", "PA"}, {"datum", QDate(2026, 5, 7)}, {"zson_nr1", "URLAUB"}})});
    vz::mt::Kontext &k = kontext();
    struct Fall {
        QDate von, bis;
        double tage;
    };
    const Fall faelle[] = {
        {QDate(2026, 5, 4), QDate(2026, 5, 10), 1},
        {QDate(2026, 5, 4), QDate(2026, 5, 11), 1.5},
        {QDate(2026, 5, 6), QDate(2026, 5, 10), 0},
        {QDate(2026, 5, 1), QDate(2026, 5, 4), 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(mtWerktage(k, QStringLiteral("P9"), QStringLiteral("URLAUB"), f.von, f.bis), f.tage)
            << f.von.toString(Qt::ISODate).toStdString() << " " << f.bis.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(mtWerktage(k, QString(), QStringLiteral("URLAUB"), QDate(), QDate(2026, 5, 11)), 0);
    EXPECT_TRUE(interaction().shown().isEmpty());
    // the caller's day plan keeps its order
    Cursor &zpla = use(*sitzung, QStringLiteral("zpla"));
    EXPECT_EQ(mtWerktage(k, QStringLiteral("P9"), QStringLiteral("URLAUB"), QDate(2026, 5, 4), QDate(2026, 5, 11)), 1.5);
    EXPECT_EQ(zpla.order(), QString());
}

TEST_P(MtStamm, MessagesShownOrCollectedAndMasterRowsKeptForARun)
{
    // a form's context shows at once
    vz::mt::Kontext &k = kontext();
    EXPECT_FALSE(mtGiltamZkto(k, QStringLiteral("NIX"), QDate(2026, 5, 20)));
    EXPECT_EQ(boxes().size(), 1);
    interaction().clear();
    // inside a transaction level nothing is shown; the texts wait for the commit
    {
        Transaction t(*sitzung);
        VZ_ASSERT_OK(t.status());
        EXPECT_FALSE(mtGiltamZkto(k, QStringLiteral("NIX"), QDate(2026, 5, 20)));
        VZ_ASSERT_OK(t.commit());
    }
    EXPECT_TRUE(boxes().isEmpty());
    k.gesammelteZeigen();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Das Zeitkonto NIX ist nicht angelegt!")});
    interaction().clear();

    // a run collects, and shows each distinct text once
    vz::mt::Kontext lauf(*sitzung, vz::mt::Meldemodus::Sammeln);
    for (const char *konto : {"NIX", "NIX", "AUCHNIX", "NIX"})
        EXPECT_FALSE(mtGiltamZkto(lauf, QString::fromLatin1(konto), QDate(2026, 5, 20)));
    EXPECT_FALSE(mtGiltamZson(lauf, QStringLiteral("P1"), QStringLiteral("NIX"), QDate(2026, 5, 20)));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(lauf.gesammelt().size(), 3);
    EXPECT_FALSE(lauf.hatteDatenfehler());
    lauf.gesammelteZeigen();
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Das Zeitkonto NIX ist nicht angelegt!"),
                                    QStringLiteral("Das Zeitkonto AUCHNIX ist nicht angelegt!"),
                                    QStringLiteral("Der Sondertag NIX ist nicht angelegt!")}));
    EXPECT_TRUE(lauf.gesammelt().isEmpty());

    // a run keeps the master rows it read; a form reads them again
    lauf.setStammzeilenMerken(true);
    vz::mt::Kontext form(*sitzung);
    ASSERT_TRUE(mtZtagLesen(lauf, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    ASSERT_TRUE(mtZtagLesen(form, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {ztag} SET \"sollzeit1\" = 400 WHERE \"ztag_nr\" = ?"),
                                        {QStringLiteral("NORMAL")})));
    const quint64 vorher = sitzung->connection().statementCount();
    ASSERT_TRUE(mtZtagLesen(lauf, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    EXPECT_EQ(sitzung->connection().statementCount(), vorher) << "kept rows need no statement";
    EXPECT_EQ(lauf.mxZtag.sollzeit1, 480);
    ASSERT_TRUE(mtZtagLesen(form, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    EXPECT_EQ(form.mxZtag.sollzeit1, 400);
}
// The holidays of a period read ahead answer as the calendar does day by day:
// a holiday of one region is none, the period's first and last day count, a
// date outside the period is asked of the calendar; an empty date sets no
// store.
TEST_P(MtStamm, TheHolidaysReadAheadAnswerAsTheCalendarDoes)
{
    vz::mt::Kontext &k = kontext();
    zeilen("zkal", {R({{"datum", QDate(2026, 4, 6)}, {"zson_nr", "FEIER"}, {"region", "BY"}}),
                    R({{"datum", QDate(2026, 12, 31)}, {"zson_nr", "FEIER"}, {"bez", "Silvester"}})});
    const QDate von(2026, 4, 3), bis(2026, 12, 24);
    auto alle = [&] {
        QStringList aus;
        for (QDate d = von.addDays(-3); d <= bis.addDays(10); d = d.addDays(1))
            aus.append(d.toString(Qt::ISODate) + u' ' + mtFeiertag(k, d));
        return aus;
    };
    const QStringList einzeln = alle();
    EXPECT_EQ(mtFeiertag(k, QDate(2026, 4, 6)), QString()) << "a region's holiday";
    mtFeiertageVorlesen(k, von, bis);
    ASSERT_TRUE(k.feiertagsvorrat.has_value());
    QList<QDate> gelesen = k.feiertagsvorrat->zeilen.keys();
    std::sort(gelesen.begin(), gelesen.end());
    EXPECT_EQ(gelesen, (QList<QDate>{QDate(2026, 4, 3), QDate(2026, 5, 4), QDate(2026, 5, 13), QDate(2026, 6, 10),
                                     QDate(2026, 12, 24)}));
    EXPECT_EQ(alle(), einzeln);
    EXPECT_EQ(k.feiertagsvorrat->zeilen.value(QDate(2026, 5, 4)).value(QStringLiteral("bez")).toString().trimmed(),
              QStringLiteral("Brückentag"));
    // the store answers for its period (what the scan saw), the calendar outside it
    zeilen("zkal", {R({{"datum", QDate(2026, 4, 7)}, {"zson_nr", "FEIER"}}),
                    R({{"datum", QDate(2027, 1, 1)}, {"zson_nr", "FEIER"}})});
    EXPECT_EQ(mtFeiertag(k, QDate(2026, 4, 7)), QString());
    EXPECT_EQ(mtFeiertag(k, QDate(2027, 1, 1)), QStringLiteral("FEIER"));
    k.feiertagsvorrat.reset();
    EXPECT_EQ(mtFeiertag(k, QDate(2026, 4, 7)), QStringLiteral("FEIER"));
    mtFeiertageVorlesen(k, von, QDate());
    EXPECT_FALSE(k.feiertagsvorrat.has_value());
    EXPECT_TRUE(interaction().shown().isEmpty());
}

// A run's window on several persons (a tour booking) answers as each person's
// row and day plan do, without a statement from the second use of a person
// for its period on;
// what a write through the staff or day-plan cursor changes in the level - and
// what its rollback takes back - is read again.
TEST_P(MtStamm, AWindowOnSeveralPersonsAnswersAsTheirRowsAndSeesWritesInTheLevel)
{
    Cursor &zpla = use(*sitzung, QStringLiteral("zpla"), CursorOptions::ordered(QStringLiteral("zpla_1")));
    vz::mt::Kontext &k = kontext();
    k.setStammzeilenMerken(true);
    struct Fall {
        const char *person;
        QDate datum;
        bool feiertag;
    };
    const Fall faelle[] = {{"P1", QDate(2026, 4, 3), false}, {"P1", QDate(2026, 4, 3), true},
                           {"P3", QDate(2026, 4, 24), true}, {"P8", QDate(2026, 4, 20), true},
                           {"P5", QDate(2026, 7, 15), true}};
    // what a context of its own resolves with the caller's cursor on the person
    const auto erwartet = [&](const Fall &f) {
        vz::mt::Kontext frisch(*sitzung);
        auf(f.person);
        return mtTagesmodell(frisch, QStringLiteral("pers"), f.datum, QString(), true, f.feiertag).text;
    };
    const auto imFenster = [&](const Fall &f) {
        EXPECT_TRUE(mtFensterpersonWaehlen(k, QStringLiteral("pers"), QString::fromLatin1(f.person), f.datum, f.datum));
        return mtTagesmodellDerPerson(k, QString::fromLatin1(f.person), f.datum, f.feiertag).text;
    };
    for (int runde = 0; runde < 2; ++runde)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(f.person) + " " + f.datum.toString(Qt::ISODate).toStdString() + " round "
                         + std::to_string(runde));
            const QString soll = erwartet(f);
            const quint64 vorher = sitzung->connection().statementCount();
            EXPECT_EQ(imFenster(f), soll);
            (void)mtGleit(k, QString::fromLatin1(f.person), f.datum);
            if (runde == 1) {
                EXPECT_EQ(sitzung->connection().statementCount(), vorher) << "taken from the window";
            }
        }
    EXPECT_FALSE(mtFensterpersonWaehlen(k, QStringLiteral("pers"), QStringLiteral("P99"), QDate(2026, 4, 3),
                                        QDate(2026, 4, 3)));
    EXPECT_FALSE(k.laufaufloesung) << "no run's person without a row";

    // writes in the level through the caller's cursors, and their rollback
    const Fall gleit{"P1", QDate(2026, 4, 3), false}, eintritt{"P8", QDate(2026, 4, 20), true};
    const QString gleitVorher = imFenster(gleit), eintrittVorher = imFenster(eintritt);
    {
        Transaction t(*sitzung);
        ASSERT_TRUE(t.ok());
        auto da = zpla.seek(c10("P1") + vz::db::xDtos(gleit.datum), SeekMode::Exact, false);
        ASSERT_TRUE(da.ok() && *da);
        VZ_ASSERT_OK(zpla.replace({{QStringLiteral("ztag_nr"), QStringLiteral("SPAET")}}));
        EXPECT_EQ(imFenster(gleit), QStringLiteral("SPAET     SPAET     "));
        auf("P8");
        VZ_ASSERT_OK(pers->replace({{QStringLiteral("eindat"), QDate(2026, 1, 1)}}));
        const QString eingetreten = imFenster(eintritt);
        EXPECT_NE(eingetreten, eintrittVorher);
        EXPECT_EQ(eingetreten, erwartet(eintritt));
        VZ_ASSERT_OK(t.rollback());
    }
    EXPECT_EQ(imFenster(gleit), gleitVorher);
    EXPECT_EQ(imFenster(eintritt), eintrittVorher);
    mtPersonenfensterVergessen(k);
    EXPECT_FALSE(k.personenfenster || k.laufaufloesung || k.tagesplanvorrat);
    EXPECT_TRUE(interaction().shown().isEmpty());
}

// A database without a holiday calendar: the date control's holiday lookup
// answers "" and shows nothing.
class MtOhneKalender : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables({"zkto"});
        return text.constData();
    }
};

TEST_P(MtOhneKalender, NoHolidayWithoutTheCalendar)
{
    Session &s = current();
    EXPECT_EQ(mtFeiertag(s, QDate(2026, 4, 3)), QString());
    EXPECT_TRUE(boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, MtOhneKalender, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, MtStamm, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
