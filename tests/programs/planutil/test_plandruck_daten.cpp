// The plan print over stored plans, on both engines: which plans a selection
// takes, and the print records built from them (orders closed or missing,
// persons missing, names, teams, material, requests, attachments, groups).

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "platform/office/zip.h"
#include "programs/planutil/plandruck.h"
#include "tests/support/tempdir.h"

#include <QDirIterator>

using namespace Qt::StringLiterals;
using namespace vz::db;
using vz::test::BhTest;

namespace {

// Builds one auftplan row from the four fields each stored plan here needs, plus the extras in
// mehr. auft is read as Latin-1, so keep the order numbers passed in plain ASCII; an umlaut in a
// UTF-8 source would come out as two characters.
RowValues plan(const char *auft, int nr, QDate plandat, int status, RowValues mehr = {})
{
    mehr.insert(u"auft_nr"_s, QString::fromLatin1(auft));
    mehr.insert(u"plan_nr"_s, nr);
    mehr.insert(u"plandat"_s, plandat);
    mehr.insert(u"planstatus"_s, status);
    return mehr;
}

// Fixture for the print tests. SetUp stores one small, linked set of orders, plans and master
// data; a test then reads plans into curPlan through form() and, for the print, lets
// plan_fuellenplan build curDrucken and curDruckenVariablen from them. The rows depend on each
// other across tables and the expected lists name them by order and plan number, so a changed key
// or day here shifts results in several tests.
class PlanDruckDaten : public BhTest {
protected:
    // The tables the tests work on. SetUp fills them except auftanla, which stays empty until the
    // test with the attachments stores its own row.
    QStringList tabellen() const override
    {
        return {u"auftplan"_s, u"auftplar"_s, u"auftanla"_s, u"auftkopf"_s, u"kund"_s,     u"abam"_s,
                u"auft"_s,     u"pers"_s,     u"grup"_s,     u"aart"_s,     u"firm"_s,     u"gluser"_s,
                u"obje"_s,     u"tepekopf"_s, u"tefmkopf"_s, u"tepe"_s,     u"tefm"_s,     u"fuma"_s,
                u"hhst"_s,     u"ortsteil"_s, u"strasse"_s,  u"kost"_s,     u"artieinh"_s};
    }

    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base class only ends the base SetUp, not this one.
        // Without the check the rows below would be stored although the base setup did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Base day for plandat. The plans below take m to m plus 6 days in the order they are
        // listed, which gives curPlan a definite order: A-1/1 first, B-1/1 last.
        const QDate m(2026, 3, 1);
        // A-1 is the internal, open order with its fields filled in. A-2 is closed through anzeige
        // 9 but still carries text, firm and customer, so a print that picked them up would be
        // noticed. B-1 is external and points to customer K1. Order A-9 is left out on purpose,
        // although a plan below refers to it.
        speichern(u"auftkopf"_s,
                  {{{u"auft_nr"_s, u"A-1"_s}, {u"typ"_s, false}, {u"abam_nr"_s, u"AMT1"_s}, {u"kz"_s, true},
                    {u"auft_text"_s, u"Rasen;\r\nmähen"_s}, {u"firm_nr"_s, u"F1"_s}, {u"user_nr"_s, u"U1"_s},
                    {u"uhst_nr"_s, u"100"_s}, {u"ehst_nr"_s, u"200"_s}, {u"fuma_nr"_s, u"KEHR"_s},
                    {u"satzart"_s, u"F"_s}, {u"angekopf_nr"_s, 5}, {u"anfrage_nr"_s, 77},
                    {u"datum"_s, QDate(2026, 2, 1)}, {u"ansprech"_s, u"Herr Ost"_s}},
                   {{u"auft_nr"_s, u"A-2"_s}, {u"anzeige"_s, u"9"_s}, {u"typ"_s, true}, {u"kund_nr"_s, u"K1"_s},
                    {u"auft_text"_s, u"geschlossen"_s}, {u"firm_nr"_s, u"F1"_s}},
                   {{u"auft_nr"_s, u"B-1"_s}, {u"typ"_s, true}, {u"kund_nr"_s, u"K1"_s},
                    {u"auft_text"_s, u"extern"_s}}});
        // The postcode is stored as the number 1067; the print has to give it back with five
        // digits as 01067.
        speichern(u"abam"_s, {{{u"abam_nr"_s, u"AMT1"_s}, {u"bez"_s, u"Grünflächenamt"_s}, {u"bez2"_s, u"Abt. 2"_s},
                              {u"plz"_s, 1067}, {u"ort"_s, u"Dresden"_s}, {u"tel1"_s, u"0351-1"_s}}});
        speichern(u"kund"_s, {{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Müller GmbH"_s}, {u"name3"_s, u"Bau"_s},
                              {u"plz"_s, 80331}, {u"bemerkung"_s, u"Hof hinten"_s}, {u"ansprech2"_s, u"Frau B"_s}}});
        speichern(u"auft"_s, {{{u"anfrage_nr"_s, 77}, {u"auser_nr"_s, u"X7"_s}, {u"auser_name"_s, u"Bürger"_s},
                              {u"wunschdat"_s, QDate(2026, 3, 20)}, {u"eilauftrag"_s, true}, {u"eilbem"_s, u"bald"_s}}});
        // P5 and PX are not stored: a plan names P5 and team T1 names PX, which covers missing
        // persons in both places. P9 has no plan and serves as the upper bound of the opening
        // selection.
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Groß"_s}, {u"name2"_s, u"Anna"_s}},
                              {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Weiß"_s}, {u"name2"_s, u"Jörg"_s}},
                              {{u"pers_nr"_s, u"P3"_s}, {u"name1"_s, u"Ost"_s}, {u"name2"_s, u"Uwe"_s}},
                              {{u"pers_nr"_s, u"P9"_s}, {u"name1"_s, u"Zett"_s}, {u"name2"_s, u"Zora"_s}}});
        speichern(u"tepekopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne Nord"_s}}});
        // The members are stored as P2, P1, PX, P3, which is neither the order of the numbers nor
        // that of the names. The print is expected to keep this order and to drop PX, who has no
        // pers row.
        speichern(u"tepe"_s, {{{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P2"_s}},
                              {{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P1"_s}},
                              {{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"PX"_s}},
                              {{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P3"_s}}});
        speichern(u"tefmkopf"_s, {{{u"team_nr"_s, u"FT"_s}, {u"bez"_s, u"Kehrzug"_s}}});
        // Two rows of different satzart: KEHR is the vehicle the order A-1 names, LADER is the one
        // in team FT. KEHR has both bez1 and bez2, so the joined description can be checked.
        speichern(u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"KEHR"_s}, {u"bez1"_s, u"Kehrmaschine"_s},
                               {u"bez2"_s, u"groß"_s}},
                              {{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"LADER"_s}, {u"bez1"_s, u"Lader"_s}}});
        speichern(u"tefm"_s, {{{u"team_nr"_s, u"FT"_s}, {u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"LADER"_s}}});
        speichern(u"aart"_s, {{{u"aart_nr"_s, u"10"_s}, {u"bez"_s, u"Rasen mähen"_s}},
                              {{u"aart_nr"_s, u"20"_s}, {u"bez"_s, u"Laub"_s}}});
        speichern(u"firm"_s, {{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}}});
        speichern(u"gluser"_s, {{{u"user_nr"_s, u"U1"_s}, {u"anrede"_s, u"Herr"_s}, {u"name1"_s, u"Planer"_s},
                                 {u"tel1"_s, u"4711"_s}}});
        // Number 200 exists only under typ A, with no row of typ E, so the ehst_nr of order A-1
        // can find its description only through the fallback.
        speichern(u"hhst"_s, {{{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"100"_s}, {u"bez"_s, u"Grünpflege"_s}},
                              {{u"typ"_s, u"A"_s}, {u"hhst_nr"_s, u"200"_s}, {u"bez"_s, u"Gebühren"_s}}});
        // The same number G1 under two types. A lookup that ignored typ could return "falsche Art"
        // for the tgrup_nr of plan A-1/1.
        speichern(u"grup"_s, {{{u"typ"_s, u"T"_s}, {u"grup_nr"_s, u"G1"_s}, {u"bez"_s, u"Grünarbeiten"_s}},
                              {{u"typ"_s, u"A"_s}, {u"grup_nr"_s, u"G1"_s}, {u"bez"_s, u"falsche Art"_s}}});
        // 9 and 10 are chosen because they sort differently as numbers and as text: the selection
        // must treat 9 as the smaller, while the print groups put "10" before "9".
        speichern(u"ortsteil"_s, {{{u"orts_nr"_s, 9}, {u"bez"_s, u"Süd"_s}}, {{u"orts_nr"_s, 10}, {u"bez"_s, u"Nord"_s}}});
        speichern(u"strasse"_s, {{{u"stra_nr"_s, u"S1"_s}, {u"bez"_s, u"Hauptstraße"_s}}});
        speichern(u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Stadtpark"_s}}});
        speichern(u"kost"_s, {{{u"kost_nr"_s, u"K100"_s}, {u"bez"_s, u"Parks"_s}}});
        speichern(u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stück"_s}}, {{u"artieinh_nr"_s, 2}, {u"bez"_s, u"kg"_s}}});
        // Plan A-1/1 has its lookup fields filled; the others vary status, days and person for the
        // selections. Only A-1/2, A-1/3 and B-1/1 have a period. In aartmemo activity 10 exists
        // and 99 does not, so one of the two entries has to vanish from the print.
        speichern(u"auftplan"_s,
                  {plan("A-1", 1, m, 1,
                        {{u"anpers_nr"_s, u"P1"_s}, {u"aart_nr"_s, u"10"_s}, {u"aartmemo"_s, u"10\r99\r"_s},
                         {u"teamp_nr"_s, u"T1"_s}, {u"teamfm_nr"_s, u"FT"_s}, {u"orts_nr"_s, 10},
                         {u"stra_nr"_s, u"S1"_s}, {u"obje_nr"_s, u"O1"_s}, {u"kost_nr"_s, u"K100"_s},
                         {u"tgrup_nr"_s, u"G1"_s}, {u"anfrage_nr"_s, 77}, {u"firm_nr"_s, u"F1"_s},
                         {u"epersplanbg"_s, 123.456789}, {u"text"_s, u"Park mähen"_s}}),
                   plan("A-1", 2, m.addDays(1), 9,
                        {{u"vonplandat"_s, QDate(2026, 3, 2)}, {u"bisplandat"_s, QDate(2026, 3, 5)},
                         {u"anpers_nr"_s, u"P2"_s}}),
                   plan("A-1", 3, m.addDays(2), 7,
                        {{u"vonplandat"_s, QDate(2026, 2, 28)}, {u"bisplandat"_s, QDate(2026, 3, 5)},
                         {u"anpers_nr"_s, u"P2"_s}, {u"orts_nr"_s, 9}}),
                   plan("A-1", 4, m.addDays(3), 2, {{u"anpers_nr"_s, u"P1"_s}}),
                   plan("A-2", 1, m.addDays(4), 1, {{u"anpers_nr"_s, u"P3"_s}, {u"aart_nr"_s, u"20"_s}}),
                   plan("A-9", 1, m.addDays(5), 1, {{u"anpers_nr"_s, u"P5"_s}}),
                   plan("B-1", 1, m.addDays(6), 1,
                        {{u"vonplandat"_s, QDate(2026, 3, 10)}, {u"bisplandat"_s, QDate(2026, 3, 12)}})});
        // Position 2 is stored before position 1, so the print must sort by posnr. The line of
        // plan 2 belongs to the same order and must not turn up in the material of plan 1.
        speichern(u"auftplar"_s,
                  {{{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 2}, {u"bez"_s, u"Rasensamen"_s},
                    {u"menge"_s, 1234.5}, {u"einheit"_s, 2}},
                   {{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"4711"_s},
                    {u"bez"_s, u"Schraube"_s}, {u"menge"_s, 5}, {u"einheit"_s, 1}},
                   {{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 2}, {u"posnr"_s, 1}, {u"bez"_s, u"andere"_s},
                    {u"menge"_s, 1}, {u"einheit"_s, 1}}});
    }

    // The plans a selection takes, as "order/plan" in the order of curPlan.
    QStringList auswahl(const Condition &c)
    {
        // Only EXPECT is used in this helper: the ASSERT macros return without a value and so do
        // not compile in a function that returns a list.
        auto n = plan_druckplaeneLesen(form(), c);
        EXPECT_TRUE(n.ok()) << (n.ok() ? std::string() : vz::test::text(n.error()));
        QStringList out;
        Cursor *p = form().cursor(u"curPlan"_s);
        // EXPECT does not stop the function, so a failed read or a missing cursor has to leave
        // here, before p and *n are used.
        if (!n || !p)
            return out;
        EXPECT_TRUE(p->first().ok());
        while (p->onRow()) {
            out.append(p->trimmedText("auft_nr") + u'/' + QString::number(int(p->number("plan_nr"))));
            EXPECT_TRUE(p->skip().ok());
        }
        // The count reported by the read must match the rows actually walked in curPlan.
        EXPECT_EQ(out.size(), *n);
        return out;
    }

    // The selection as the print dialog opens: no start day, an end day far ahead, and two key
    // ranges from empty up to the highest person and order number stored. The status flags keep
    // their defaults, which the first case expects to take status 1 and 7.
    static PlanDruckAuswahl eroeffnung()
    {
        PlanDruckAuswahl a;
        a.bis = QDate(2099, 12, 31);
        a.wer = PlanDruckKriterium{u"anpers_nr"_s, u""_s, u"P9"_s};
        a.wo = PlanDruckKriterium{u"auft_nr"_s, u""_s, u"B-1"_s};
        // A fixed today keeps the overdue case independent of the clock. It lies after 5 March,
        // when A-1/2 and A-1/3 end, and before 12 March, when B-1/1 ends.
        a.heute = QDate(2026, 3, 11);
        return a;
    }
};

} // namespace

TEST_P(PlanDruckDaten, plan_druckbedingung_WelchePlaeneEineAuswahlNimmt)
{
    // One row of the case table: a label for the failure message, the change made to the opening
    // selection, and the plans expected in the order of curPlan.
    struct Fall {
        const char *was;
        std::function<void(PlanDruckAuswahl &)> aendern;
        QStringList plaene;
    } faelle[] = {
        {"opening settings: status 1 and 7, whole range, closed and missing orders too", [](PlanDruckAuswahl &) {},
         {u"A-1/1"_s, u"A-1/3"_s, u"A-2/1"_s, u"A-9/1"_s, u"B-1/1"_s}},
        {"only zurückgestellt", [](PlanDruckAuswahl &a) { a.geplant = false; }, {u"A-1/3"_s}},
        {"no status box: every status",
         [](PlanDruckAuswahl &a) { a.geplant = a.zurueckgestellt = false; },
         {u"A-1/1"_s, u"A-1/2"_s, u"A-1/3"_s, u"A-1/4"_s, u"A-2/1"_s, u"A-9/1"_s, u"B-1/1"_s}},
        {"ohne Termin: only plans without end day",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             // Both days empty is a selection of its own, not an open range: A-1/2, A-1/3 and
             // B-1/1 have an end day and drop out. In the opening case, with only von empty, plans
             // with and without an end day are taken.
             a.von = a.bis = QDate();
         },
         {u"A-1/1"_s, u"A-1/4"_s, u"A-2/1"_s, u"A-9/1"_s}},
        {"March: the whole period inside, a plan from 28.02. left out",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             // A-1/3 ends on 5 March, inside the range, but starts on 28 February, so both ends of
             // a plan are tested. Plans without days drop out as well once a start day is set.
             a.von = QDate(2026, 3, 1);
             a.bis = QDate(2026, 3, 31);
         },
         {u"A-1/2"_s, u"B-1/1"_s}},
        {"the bounds of the period count",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             a.von = QDate(2026, 3, 2);
             a.bis = QDate(2026, 3, 5);
         },
         {u"A-1/2"_s}},
        {"one person", [](PlanDruckAuswahl &a) { a.wer->von = a.wer->bis = u"P1"_s; }, {u"A-1/1"_s}},
        {"an emptied Bis lookup sets no upper bound; an empty field is below P2",
         [](PlanDruckAuswahl &a) {
             a.wer->von = u"P2"_s;
             // With the status flags at their defaults, A-1/2 is missing although it belongs to
             // P2, because its status is 9. B-1/1 has no person, and its empty field sorts below
             // P2.
             a.wer->bis = u""_s;
         },
         {u"A-1/3"_s, u"A-2/1"_s, u"A-9/1"_s}},
        {"district 9 compared as a number",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             a.wo = PlanDruckKriterium{u"orts_nr"_s, 9, 9};
         },
         {u"A-1/3"_s}},
        {"districts from 9, Bis emptied (0)",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             // An upper bound of 0 counts as emptied, like the empty text for persons. District 10
             // of A-1/1 must be taken; compared as text, "10" would lie below "9" and be lost. The
             // plans without a district stay below the lower bound.
             a.wo = PlanDruckKriterium{u"orts_nr"_s, 9, 0};
         },
         {u"A-1/1"_s, u"A-1/3"_s}},
        {"overdue: end day before today, not done",
         [](PlanDruckAuswahl &a) {
             a.geplant = a.zurueckgestellt = false;
             // A-1/2 and A-1/3 both end on 5 March, before the fixed today. Status 9 removes
             // A-1/2, status 7 leaves A-1/3 in. B-1/1 ends a day after today, and plans without an
             // end day are not overdue.
             a.nurUeberschritten = true;
         },
         {u"A-1/3"_s}},
        {"a key with quotes and wildcards is a literal",
         [](PlanDruckAuswahl &a) { a.wo->von = a.wo->bis = u"A-1' OR '1'='1"_s; }, {}},
        {"orders by prefix are not taken", [](PlanDruckAuswahl &a) { a.wo->von = a.wo->bis = u"A"_s; }, {}},
    };
    for (const Fall &f : faelle) {
        // Each case starts from a new opening selection, so a change made by one case cannot reach
        // the next.
        PlanDruckAuswahl a = eroeffnung();
        f.aendern(a);
        EXPECT_EQ(auswahl(plan_druckbedingung(a)), f.plaene) << f.was;
    }
    // The direct selection names a single plan by order and plan number. The order number comes
    // padded with blanks to 20 characters here and must still match; the last test passes it
    // unpadded.
    EXPECT_EQ(auswahl(plan_direktbedingung({u"A-1"_s.leftJustified(20), 3})), (QStringList{u"A-1/3"_s}));
    EXPECT_EQ(auswahl(plan_direktbedingung({u"A-1"_s.leftJustified(20), 99})), QStringList());
}

TEST_P(PlanDruckDaten, plan_fuellenplan_DieDrucksaetzeMitIhrenGruppen)
{
    vz::test::TempDir temp;
    // the first plan's attachments: two pictures under a hostile archive name
    QByteArray archiv;
    {
        // The inner block ends the life of z before archiv is stored in the row below. b.jpg is
        // added before a.JPG, so the last picture by name differs from the last one added.
        vz::office::ZipArchive z(&archiv);
        ASSERT_TRUE(z.addData(u"b.jpg"_s, "B", {}).ok());
        ASSERT_TRUE(z.addData(u"a.JPG"_s, "A", {}).ok());
    }
    speichern(u"auftanla"_s, {{{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 1}, {u"bez"_s, u"..\\..\\..\\Fotos.zip"_s},
                               {u"anlagen"_s, archiv}}});
    // An empty condition takes all seven plans, including those of status 2 and 9 that the opening
    // selection leaves out.
    ASSERT_TRUE(plan_druckplaeneLesen(form(), {}).ok());
    PlanAnlagen anlagen(temp.path() + u'/');
    PlanDrucklauf lauf;
    // Ort becomes the first print group and Mitarbeiter the second. The third label stays empty,
    // so the grup3 fields must stay empty too.
    lauf.sort[0] = u"Ort"_s;
    lauf.sort[1] = u"Mitarbeiter"_s;
    lauf.vonDatum = QDate(2026, 3, 1);
    ASSERT_TRUE(plan_fuellenplan(form(), lauf, anlagen).ok()) << boxes().join(u'|').toStdString();

    Cursor *v = form().cursor(u"curDruckenVariablen"_s);
    ASSERT_TRUE(v && v->onRow());
    EXPECT_EQ(v->trimmedText("grup1_text"), u"Ort"_s);
    EXPECT_EQ(v->trimmedText("grup3_text"), u""_s);
    EXPECT_EQ(v->date("VonDatum"), QDate(2026, 3, 1));

    Cursor *d = form().cursor(u"curDrucken"_s);
    ASSERT_TRUE(d);
    QStringList folge;
    QHash<QString, RowValues> saetze;
    ASSERT_TRUE(d->first().ok());
    while (d->onRow()) {
        const QString k = d->trimmedText("Auft_nr") + u'/' + QString::number(int(d->number("Plan_nr")));
        folge.append(k);
        // The records are kept under "order/plan", so the checks below can address them without
        // regard to the print order.
        saetze.insert(k, d->row());
        ASSERT_TRUE(d->skip().ok());
    }
    // district 0 first, then "10" before "9"; within a district by person ("" first), then the plans' order
    EXPECT_EQ(folge, (QStringList{u"B-1/1"_s, u"A-1/4"_s, u"A-1/2"_s, u"A-2/1"_s, u"A-9/1"_s, u"A-1/1"_s, u"A-1/3"_s}));

    // Field names are lowered before the lookup, so the checks can write them in mixed case. f
    // returns the raw value and is used where padding or a closing \r matters; tx trims and suits
    // plain fields.
    auto f = [&](const char *k, const char *feld) { return saetze.value(QString::fromLatin1(k)).value(QString::fromLatin1(feld).toLower()); };
    auto tx = [&](const char *k, const char *feld) { return f(k, feld).toString().trimmed(); };
    // the full record of the first plan
    EXPECT_EQ(tx("A-1/1", "grup1_nr"), u"10"_s);
    EXPECT_EQ(tx("A-1/1", "grup1_bez"), u"Nord"_s);
    EXPECT_EQ(tx("A-1/1", "grup2_nr"), u"P1"_s);
    EXPECT_EQ(tx("A-1/1", "grup2_bez"), u"Anna Groß"_s);
    EXPECT_EQ(tx("A-1/1", "grup3_nr"), u""_s);
    EXPECT_EQ(tx("A-1/1", "anpers_Name"), u"Anna Groß"_s);
    EXPECT_EQ(tx("A-1/1", "Aart_bez"), u"Rasen mähen"_s);
    EXPECT_EQ(tx("A-1/1", "aart_grupbez"), u"Grünarbeiten"_s);
    EXPECT_EQ(tx("A-1/1", "Orts_bez"), u"Nord"_s);
    EXPECT_EQ(tx("A-1/1", "Stra_bez"), u"Hauptstraße"_s);
    EXPECT_EQ(tx("A-1/1", "Obje_bez"), u"Stadtpark"_s);
    EXPECT_EQ(tx("A-1/1", "Kost_bez"), u"Parks"_s);
    EXPECT_EQ(tx("A-1/1", "pFirm_bez"), u"Bauhof"_s);
    EXPECT_EQ(tx("A-1/1", "fuma_nr"), u""_s);
    EXPECT_EQ(tx("A-1/1", "fuma_bez"), u"Kehrmaschine groß"_s) << "the order's vehicle";
    EXPECT_EQ(tx("A-1/1", "teamp_bez"), u"Kolonne Nord"_s);
    // One entry per member, each closed by \r, with the number still padded with blanks. The
    // barcodes use the trimmed number between asterisks with a P in front, so P2 becomes *PP2*.
    EXPECT_EQ(f("A-1/1", "teamP").toString(), u"P2        \rP1        \rP3        \r"_s);
    EXPECT_EQ(f("A-1/1", "barcodep").toString(), u"*PP2*\r*PP1*\r*PP3*\r"_s);
    EXPECT_EQ(f("A-1/1", "teamfm").toString(), u"LADER               \r"_s);
    // The F in front is the barcode's own prefix and not the satzart, which is M for LADER.
    EXPECT_EQ(f("A-1/1", "barcodefm").toString(), u"*FLADER*\r"_s);
    // From aartmemo "10\r99\r" only 10 is left, with its description; 99 has no aart row and gives
    // neither a text line nor a barcode.
    EXPECT_EQ(f("A-1/1", "taetigkeiten").toString(), u"10 Rasen mähen\r"_s);
    EXPECT_EQ(f("A-1/1", "barcodeaart").toString(), u"*T10*\r"_s);
    // Position 1 comes first although it was stored second. Quantities are in German notation with
    // two decimals, 1234.5 as 1.234,50; the unit is looked up by number, and the article number
    // appears only where the line has one.
    EXPECT_EQ(f("A-1/1", "material").toString(),
              u"5,00\t\t\tStück \tSchraube \t(Nr.: 4711 )\r1.234,50\t\tkg \tRasensamen \t\r"_s);
    // Six decimals must survive storing and copying on both engines; a value cut to two decimals,
    // as the material quantities are shown, would fail here.
    EXPECT_NEAR(f("A-1/1", "ePersPlanbg").toDouble(), 123.456789, 1e-9);
    EXPECT_EQ(tx("A-1/1", "Auft_text"), u"Rasen;\r\nmähen"_s);
    EXPECT_TRUE(f("A-1/1", "dauer").toBool());
    EXPECT_EQ(tx("A-1/1", "Firm_bez"), u"Bauhof"_s);
    EXPECT_EQ(tx("A-1/1", "User_Name"), u"Herr Planer"_s);
    EXPECT_EQ(tx("A-1/1", "User_TEl"), u"4711"_s);
    EXPECT_EQ(tx("A-1/1", "Uhst_bez"), u"Grünpflege"_s);
    EXPECT_EQ(tx("A-1/1", "Ehst_bez"), u"Gebühren"_s) << "kind A when kind E has no post";
    EXPECT_EQ(tx("A-1/1", "auge_nr"), u"AMT1"_s);
    EXPECT_EQ(tx("A-1/1", "auge_name1"), u"Grünflächenamt"_s);
    EXPECT_EQ(tx("A-1/1", "auge_name2"), u"Abt. 2"_s);
    EXPECT_EQ(tx("A-1/1", "auge_plz"), u"01067"_s);
    EXPECT_EQ(tx("A-1/1", "auge_Tel1"), u"0351-1"_s);
    EXPECT_EQ(f("A-1/1", "angekopf_nr").toInt(), 5);
    EXPECT_EQ(f("A-1/1", "anfrage_nr").toInt(), 77);
    EXPECT_EQ(tx("A-1/1", "AUser_Name"), u"Bürger"_s);
    EXPECT_EQ(f("A-1/1", "aWunschDat").toDate(), QDate(2026, 3, 20));
    EXPECT_TRUE(f("A-1/1", "aEilAuftrag").toBool());
    const QString anhang = tx("A-1/1", "anhang");
    // The archive was stored under a name with parent folders in it. Only its last part may shape
    // the work folder, which has to lie directly under the temp path as Fotos- plus a suffix.
    EXPECT_EQ(QFileInfo(anhang).fileName(), u"b.jpg"_s) << "the last picture by name";
    EXPECT_TRUE(anhang.startsWith(temp.path() + u"/Fotos-"_s)) << anhang.toStdString();

    // the closed order and the deleted one: no order fields, the plan's own are there
    for (const char *k : {"A-2/1", "A-9/1"}) {
        EXPECT_EQ(tx(k, "Auft_text"), u""_s) << k;
        EXPECT_EQ(tx(k, "Firm_nr"), u""_s) << k;
        EXPECT_EQ(tx(k, "auge_name1"), u""_s) << k;
        EXPECT_EQ(tx(k, "auge_plz"), u"00000"_s) << k;
        EXPECT_FALSE(f(k, "extern").toBool()) << k;
        EXPECT_FALSE(f(k, "Datum").toDate().isValid()) << k;
    }
    EXPECT_EQ(tx("A-2/1", "Aart_bez"), u"Laub"_s);
    EXPECT_EQ(tx("A-2/1", "anpers_Name"), u"Uwe Ost"_s);
    // a person who is missing, and a plan without person
    EXPECT_EQ(tx("A-9/1", "anpers_Name"), u"----"_s);
    // P5 has no pers row and B-1/1 names nobody, but both print the same dashes. The group number
    // stays empty for B-1/1, so only the description carries the dashes.
    EXPECT_EQ(tx("B-1/1", "anpers_Name"), u"----"_s);
    EXPECT_EQ(tx("B-1/1", "grup2_nr"), u""_s);
    EXPECT_EQ(tx("B-1/1", "grup2_bez"), u"----"_s);
    // the external order's customer; no request, no material, no team
    EXPECT_TRUE(f("B-1/1", "extern").toBool());
    EXPECT_EQ(tx("B-1/1", "auge_nr"), u"K1"_s);
    EXPECT_EQ(tx("B-1/1", "auge_name3"), u"Bau"_s);
    EXPECT_EQ(tx("B-1/1", "auge_ansprech2"), u"Frau B"_s);
    EXPECT_EQ(tx("B-1/1", "auge_bem"), u"Hof hinten"_s);
    EXPECT_EQ(tx("B-1/1", "auge_plz"), u"80331"_s);
    EXPECT_EQ(tx("B-1/1", "AUser_Name"), u""_s);
    EXPECT_EQ(tx("B-1/1", "material"), u""_s);
    EXPECT_EQ(tx("B-1/1", "teamP"), u""_s);
    EXPECT_EQ(tx("B-1/1", "anhang"), u""_s);
    // Only the plan's own line appears, not those of plan 1 of the same order. Without an article
    // number the last column is empty, but its tab remains.
    EXPECT_EQ(f("A-1/2", "material").toString(), u"1,00\t\t\tStück \tandere \t\r"_s);
    // Missing persons, activities and orders must not raise a message box during the print.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();

    // nothing was written outside the new work folder; it goes at closing
    QDirIterator it(temp.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_TRUE(it.next().startsWith(temp.path() + u"/Fotos-"_s));
    // The work folder is removed by this call, so the check for an empty temp folder has to come
    // after it. The entry list also counts folders, so an empty one left behind would fail.
    anlagen.aufraeumen();
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_P(PlanDruckDaten, plan_fuellenplan_OhneSortierungBleibtDieFolgeDerPlaene)
{
    vz::test::TempDir temp;
    ASSERT_TRUE(plan_druckplaeneLesen(form(), plan_direktbedingung({u"A-1"_s, 3})).ok());
    PlanAnlagen anlagen(temp.path() + u'/');
    PlanDrucklauf lauf;
    lauf.bisDatum = QDate(2026, 9, 11);
    ASSERT_TRUE(plan_fuellenplan(form(), lauf, anlagen).ok());
    Cursor *d = form().cursor(u"curDrucken"_s);
    // The cursor is expected on a record right after filling, without a call to first().
    ASSERT_TRUE(d && d->onRow());
    // Plan A-1/3 has district 9 and person P2, so empty group fields here come from the missing
    // sort labels and not from missing data.
    for (const char *g : {"grup1_nr", "grup1_bez", "grup2_nr", "grup2_bez", "grup3_nr", "grup3_bez"})
        EXPECT_EQ(d->trimmedText(g), u""_s) << g;
    EXPECT_EQ(int(d->number("Plan_nr")), 3);
    EXPECT_EQ(form().cursor(u"curDruckenVariablen"_s)->date("BisDatum"), QDate(2026, 9, 11));

    // all plans without sort labels keep the order of curPlan (day made, order, activity)
    ASSERT_TRUE(plan_druckplaeneLesen(form(), {}).ok());
    // The second fill uses the same form, after a print with one record. The exact list of seven
    // below also shows that the earlier A-1/3 record is gone, as it would otherwise appear twice.
    ASSERT_TRUE(plan_fuellenplan(form(), lauf, anlagen).ok());
    d = form().cursor(u"curDrucken"_s);
    QStringList folge;
    ASSERT_TRUE(d->first().ok());
    while (d->onRow()) {
        folge.append(d->trimmedText("Auft_nr") + u'/' + QString::number(int(d->number("Plan_nr"))));
        ASSERT_TRUE(d->skip().ok());
    }
    EXPECT_EQ(folge, (QStringList{u"A-1/1"_s, u"A-1/2"_s, u"A-1/3"_s, u"A-1/4"_s, u"A-2/1"_s, u"A-9/1"_s, u"B-1/1"_s}));
}

// Runs each test above once on SQLite and once on PostgreSQL, with engineName supplying the test
// name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, PlanDruckDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
