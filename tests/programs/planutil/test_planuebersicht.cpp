// The plan overview's rows and bars over values, and its reads of the listed
// orders' plans and of two years of holidays on both engines.

#include "tests/programs/planutil/planutiltest.h"

#include "programs/planutil/planuebersicht.h"

using namespace vz::plan;
using vz::test::text;

namespace {

// The order number is read as Latin-1 but the text as UTF-8, so case texts may hold umlauts. A
// `QDate()` stands for a missing day; text and hours default to empty and 0 for cases that do not
// look at them.
UebersichtPlan plan(const char *auft, int nr, int status, QDate von, QDate bis, const char *txt = "", double std = 0)
{
    return {QString::fromLatin1(auft), nr, status, von, bis, QString::fromUtf8(txt), std};
}

// zeile() prints days as "ddMM" without the year, so these appear in the expected rows as 0303,
// 0703 and 0105.
const QDate k3Maerz(2027, 3, 3), k7Maerz(2027, 3, 7), k1Mai(2027, 5, 1);

// A row as "heading|bar;bar": a bar as "von-bis/startMinute-endMinute/r,g,b".
QString zeile(const UebersichtZeile &z)
{
    QStringList b;
    for (const UebersichtBalken &x : z.balken)
        b.append(QStringLiteral("%1-%2/%3-%4/%5,%6,%7")
                     .arg(x.von.toString(u"ddMM"), x.bis.toString(u"ddMM"))
                     .arg(x.startMinute)
                     .arg(x.endMinute)
                     .arg(x.farbe.rot)
                     .arg(x.farbe.gruen)
                     .arg(x.farbe.blau));
    // The heading holds the order number and the plan text on two lines; the break becomes a slash
    // so that a row stays on one line. The replacement works in place, hence the copy of the const
    // text.
    return QString(z.text).replace(u'\n', u'/') + u'|' + b.join(u';');
}

QStringList zeilen(const QList<UebersichtPlan> &p, const UebersichtAuswahl &a)
{
    QStringList out;
    for (const UebersichtZeile &z : planUebersichtZeilen(p, a))
        out.append(zeile(z));
    return out;
}

} // namespace

// The setting holds the last day of the business year, and the year is that of its first day:
// 31.03.2027 means a start on 01.04.2026, so 2026. The range then runs from 30.12.2025 to
// 31.12.2027.
TEST(PlanUebersicht, DerBereichUmfasstDasGeschaeftsjahrDesErstenTagesUndDasFolgejahr)
{
    // Today is passed in as a fixed day, so the case without a setting expects 2026 whenever the
    // test runs.
    const QDate heute(2026, 8, 1);
    struct Fall {
        QDate aktujahr;
        int jahr;
    } faelle[] = {
        {QDate(2026, 12, 31), 2026}, // calendar year
        {QDate(2027, 3, 31), 2026},  // April to March: the year of its first day
        {QDate(2026, 6, 30), 2025},
        {QDate(2024, 2, 29), 2023},  // a leap day as the year's end
        {QDate(), 2026},             // no setting: today's year
    };
    for (const Fall &f : faelle) {
        const UebersichtBereich b = planUebersichtBereich(f.aktujahr, heute);
        EXPECT_EQ(b.jahr, f.jahr) << f.aktujahr.toString().toStdString();
        EXPECT_EQ(b.von, QDate(f.jahr - 1, 12, 30));
        EXPECT_EQ(b.bis, QDate(f.jahr + 1, 12, 31));
    }
}

// The first three flags of the selection stand for status 1, 7 and 9 in that order. Status 0 and 2
// have no flag and stay visible even when all are off.
TEST(PlanUebersicht, DieStatusfelderZeigenIhrenStatusUndAndereImmer)
{
    struct Fall {
        UebersichtAuswahl auswahl;
        QList<int> gezeigt;
    } faelle[] = {
        {{true, true, true, false}, {0, 1, 2, 7, 9}},
        {{false, true, true, false}, {0, 2, 7, 9}},
        {{true, false, true, false}, {0, 1, 2, 9}},
        {{true, true, false, false}, {0, 1, 2, 7}},
        {{false, false, false, false}, {0, 2}},
    };
    for (const Fall &f : faelle) {
        QList<int> gezeigt;
        // The statuses are tried in ascending order because the comparison with the expected list
        // depends on order.
        for (int s : {0, 1, 2, 7, 9})
            if (planUebersichtGezeigt(s, f.auswahl))
                gezeigt.append(s);
        EXPECT_EQ(gezeigt, f.gezeigt);
    }
    EXPECT_EQ(planUebersichtFarbe(7), (UebersichtFarbe{255, 240, 100}));
    EXPECT_EQ(planUebersichtFarbe(9), (UebersichtFarbe{150, 200, 170}));
    for (int s : {0, 1, 2})
        EXPECT_EQ(planUebersichtFarbe(s), (UebersichtFarbe{0, 128, 192}));
    EXPECT_EQ(planUebersichtFeiertagsfarbe(), (UebersichtFarbe{255, 255, 128}));
}

// The expected strings fix the row order, the bar order, the heading, the minutes and the colour
// at once. Within an order, plans without an end day come after dated ones, although a null QDate
// compares lower: D-4 takes its heading from plan 2, even while plan 1 is shown.
TEST(PlanUebersicht, EineZeileJeAuftragMitEinemBalkenJeGezeigterPlanung)
{
    const QList<UebersichtPlan> p{
        // listed out of order: rows by order, bars by end day
        plan("B-2", 1, 1, k3Maerz, k1Mai, "Zaun"),
        plan("A-1", 2, 1, k3Maerz, k7Maerz, "Hecke\r\nschneiden"),
        plan("A-1", 1, 9, QDate(2027, 2, 1), QDate(2027, 2, 2), "Laub"),
        plan("C-3", 1, 9, k3Maerz, k7Maerz, "nur erledigt"),
        plan("D-4", 1, 7, QDate(), QDate(), "ohne Ende"),
        plan("D-4", 2, 2, k7Maerz, k7Maerz, "Status 2"),
        plan("E-5", 1, 1, QDate(), QDate(), "nur ohne Ende"),
        plan("E-5", 2, 9, QDate(), k1Mai, "erledigt mit Ende"),
    };
    // The fourth flag of the selection switches from end days to whole periods. For the first A-1
    // bar that turns 0202-0202 into 0102-0202. Plan 2 of E-5 has no start, so it stays on its end
    // day, 0105-0105, even then. An empty selection takes the defaults, which show status 1 and 9
    // and draw end days only.
    struct Fall {
        const char *was;
        UebersichtAuswahl auswahl;
        QStringList erwartet;
    } faelle[] = {
        {"alles, nur Endtage",
         {},
         {"A-1/Laub|0202-0202/1-720/150,200,170;0703-0703/1-720/0,128,192", "B-2/Zaun|0105-0105/1-720/0,128,192",
          "C-3/nur erledigt|0703-0703/1-720/150,200,170", "D-4/Status 2|0703-0703/1-720/0,128,192",
          "E-5/erledigt mit Ende|0105-0105/1-720/150,200,170"}},
        {"Zeitraum",
         {true, true, true, true},
         {"A-1/Laub|0102-0202/1-720/150,200,170;0303-0703/1-720/0,128,192", "B-2/Zaun|0303-0105/1-720/0,128,192",
          "C-3/nur erledigt|0303-0703/1-720/150,200,170", "D-4/Status 2|0703-0703/1-720/0,128,192",
          "E-5/erledigt mit Ende|0105-0105/1-720/150,200,170"}},
        // the row text comes from the first shown plan; C-3 gets no row and
        // the rows after it close up; a plan without an end day counts for
        // its order's row but draws no bar
        {"ohne erledigt",
         {true, true, false, false},
         {"A-1/Hecke schneiden|0703-0703/1-720/0,128,192", "B-2/Zaun|0105-0105/1-720/0,128,192",
          "D-4/Status 2|0703-0703/1-720/0,128,192", "E-5/nur ohne Ende|"}},
        {"nichts angekreuzt", {false, false, false, false}, {"D-4/Status 2|0703-0703/1-720/0,128,192"}},
        {"nur zurückgestellt", {false, true, false, false}, {"D-4/Status 2|0703-0703/1-720/0,128,192"}},
    };
    // Rows are joined into one std::string so that a failure prints readable text, with the case
    // name behind it.
    for (const Fall &f : faelle)
        EXPECT_EQ(zeilen(p, f.auswahl).join(u'\n').toStdString(), f.erwartet.join(u'\n').toStdString()) << f.was;

    // a start after the end draws on the end day; the heading is cut to 200
    const QString lang(300, u'x');
    // The fourth flag has to be on here, since the start day plays no part when only end days are
    // drawn. The limit of 200 counts the plan text alone, not the order number before it.
    const auto z = planUebersichtZeilen(
        {{QStringLiteral("F-6"), 1, 1, k7Maerz, k3Maerz, lang, 0}}, {true, true, true, true});
    // Stops the test before z[0] is read from an empty list.
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(zeile(z[0]), QStringLiteral("F-6/") + QString(200, u'x') + QStringLiteral("|0303-0303/1-720/0,128,192"));
}

// The hours are padded to six characters, so 7.5 becomes "  7.50", and rounded to two decimals. A
// missing day keeps the ten character width of a date with only its dots left. In the text a CR LF
// pair and a semicolon each become one blank, which leaves two blanks before "Weg", and outer
// blanks are trimmed. A single carriage return separates the two parts.
TEST(PlanUebersicht, DerBalkentextNenntZeitraumStundenUndDenEinzeiligenText)
{
    struct Fall {
        UebersichtPlan p;
        QString erwartet;
    } faelle[] = {
        {plan("A", 1, 1, k3Maerz, k7Maerz, "Hecke\r\nschneiden; Weg", 7.5),
         QStringLiteral("03.03.2027 - 07.03.2027 / geplant:  7.50 Std.\rHecke schneiden  Weg")},
        {plan("A", 1, 1, QDate(), k7Maerz, "  Rand  ", 0),
         QStringLiteral("  .  .     - 07.03.2027 / geplant:  0.00 Std.\rRand")},
        // hours too wide for the picture are written whole
        {plan("A", 1, 1, k7Maerz, k7Maerz, "", 12345.678),
         QStringLiteral("07.03.2027 - 07.03.2027 / geplant:12345.68 Std.\r")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(planUebersichtBalkentext(f.p), f.erwartet);
    // With an empty text the result is just the leading part up to the carriage return. Comparing
    // against it shows that the limit of 400 applies to the plan text and not to the whole string.
    const QString text = planUebersichtBalkentext(plan("A", 1, 1, k7Maerz, k7Maerz, "", 1)) ;
    const QString lang = planUebersichtBalkentext({QStringLiteral("A"), 1, 1, k7Maerz, k7Maerz, QString(500, u'y'), 1});
    EXPECT_EQ(lang, text + QString(400, u'y'));
}

// For 2027 the holidays of 2027 and 2028 remain. The calendar is given out of order and with a
// padded name, so sorting and trimming are covered too.
TEST(PlanUebersicht, FeiertageZweierJahreInDatumsfolge)
{
    const QList<std::pair<QDate, QString>> kalender{
        {QDate(2027, 12, 25), QStringLiteral("1. Weihnachtstag  ")},
        {QDate(2026, 12, 31), QStringLiteral("Silvester")}, // year before
        {QDate(2027, 1, 1), QStringLiteral("Neujahr")},
        {QDate(2029, 1, 1), QStringLiteral("Neujahr")}, // two years after
        {QDate(2028, 10, 3), QStringLiteral("Tag der Einheit")},
        {QDate(2028, 12, 31), QStringLiteral("Silvester")},
    };
    QStringList tage;
    for (const UebersichtBalken &b : planUebersichtFeiertage(kalender, 2027)) {
        EXPECT_EQ(b.von, b.bis);
        // Holidays fill the whole day, minute 0 to 1440, while plan bars span 1 to 720.
        EXPECT_EQ(b.startMinute, 0);
        EXPECT_EQ(b.endMinute, 1440);
        EXPECT_EQ(b.farbe, planUebersichtFeiertagsfarbe());
        tage.append(b.von.toString(Qt::ISODate) + u' ' + b.text);
    }
    const QStringList erwartet{"2027-01-01 Neujahr", "2027-12-25 1. Weihnachtstag", "2028-10-03 Tag der Einheit",
                               "2028-12-31 Silvester"};
    EXPECT_EQ(tage.join(u'\n').toStdString(), erwartet.join(u'\n').toStdString());
}

namespace {

// Extends the table list of the base fixture by the holiday table, which the test below fills and
// reads.
class PlanUebersichtDaten : public vz::test::PlanTest {
protected:
    QStringList tabellen() const override
    {
        QStringList t = PlanTest::tabellen();
        t.append(QStringLiteral("zkal"));
        return t;
    }
};

// Null dates are passed through as they are, so a plan without days can be stored and read back.
vz::db::RowValues planZeile(const char *auft, int nr, int status, QDate von, QDate bis, const char *txt, double std)
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("plan_nr"), nr},
            {QStringLiteral("planstatus"), status},                {QStringLiteral("vonplandat"), von},
            {QStringLiteral("bisplandat"), bis},                   {QStringLiteral("text"), QString::fromUtf8(txt)},
            {QStringLiteral("plananzstd"), std}};
}

} // namespace

TEST_P(PlanUebersichtDaten, AllePlanungenDerGelistetenAuftraegeUndFeiertageZweierJahre)
{
    // Z-9 is stored but not asked for, and must not come back. A-1 has a finished plan and one
    // without days, since the read filters by neither status nor date.
    speichern(QStringLiteral("auftplan"),
              {planZeile("A-1", 1, 9, k3Maerz, k7Maerz, "alt, außerhalb des Zeitraums", 2.25),
               planZeile("A-1", 2, 1, QDate(), QDate(), "ohne Tage", 0),
               planZeile("B-2", 1, 1, k3Maerz, k1Mai, "Zaun", 1),
               planZeile("Z-9", 1, 1, k3Maerz, k1Mai, "nicht gelistet", 1)});
    // One row is reused for all holidays: the loop overwrites day and name, the region stays, and
    // append stores a copy each time.
    vz::db::RowValues feiertag{{QStringLiteral("region"), QStringLiteral("   ")}};
    QList<vz::db::RowValues> tage;
    for (const auto &[d, b] : {std::pair{QDate(2026, 12, 31), "Silvester"}, std::pair{QDate(2027, 1, 1), "Neujahr"},
                               std::pair{QDate(2028, 12, 26), "2. Weihnachtstag"},
                               std::pair{QDate(2029, 1, 1), "Neujahr"}}) {
        feiertag[QStringLiteral("datum")] = d;
        feiertag[QStringLiteral("bez")] = QString::fromUtf8(b);
        tage.append(feiertag);
    }
    speichern(QStringLiteral("zkal"), tage);

    // each order once, as the list gives them (padded or not)
    const auto r = planUebersichtLesen(form(), {QStringLiteral("B-2"), QStringLiteral("A-1                 "),
                                                QStringLiteral("A-1"), QStringLiteral("X-0")});
    // Ends the test with the error text before the result is dereferenced.
    ASSERT_TRUE(r.ok()) << text(r.error());
    QStringList gelesen;
    for (const UebersichtPlan &p : *r)
        gelesen.append(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                           .arg(p.auft_nr)
                           .arg(p.plan_nr)
                           .arg(p.planstatus)
                           .arg(p.vonplandat.toString(Qt::ISODate), p.bisplandat.toString(Qt::ISODate), p.text)
                           .arg(p.plananzstd));
    // Sorted because the order in which the plans are read is not part of this check.
    gelesen.sort();
    // A-1 appears without padding and its plans only once, although it was listed twice; X-0 has
    // no plans and adds nothing. Null days print as empty strings, which leaves three blanks in a
    // row.
    EXPECT_EQ(gelesen, (QStringList{"A-1 1 9 2027-03-03 2027-03-07 alt, außerhalb des Zeitraums 2.25",
                                    "A-1 2 1   ohne Tage 0", "B-2 1 1 2027-03-03 2027-05-01 Zaun 1"}));

    // 31.12.2026 and 01.01.2029 lie one day outside the two years on either side, so both bounds
    // are checked. The list is compared unsorted, so date order counts.
    const auto k = planUebersichtKalender(form(), 2027);
    ASSERT_TRUE(k.ok()) << text(k.error());
    QStringList kal;
    for (const auto &[d, b] : *k)
        kal.append(d.toString(Qt::ISODate) + u' ' + b);
    EXPECT_EQ(kal, (QStringList{"2027-01-01 Neujahr", "2028-12-26 2. Weihnachtstag"}));
}

// Runs the database test once per engine, so both must give the same results.
INSTANTIATE_TEST_SUITE_P(Engines, PlanUebersichtDaten, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
