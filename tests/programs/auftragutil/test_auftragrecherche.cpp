// The order research on both engines: which orders and dispositions each
// criterion and their combinations list in the full scan and in range mode,
// the walk's date limits, the person and vehicle lines with running number 1,
// the texts of the headings, and the dispositions of one order for the result
// form's lower list.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/auftragutil/auftragrecherche.h"

using namespace vz::db;
using vz::auftrag::Recherchekriterien;
using vz::test::BhTest;
using vz::test::text;
using namespace Qt::StringLiterals;

namespace {

// Only the named fields go into the row, so a case can leave a key out altogether. The names pass
// through fromLatin1 and must stay within Latin-1.
RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Day of March 2026, so T(5) is the date the headings print as 05.03.2026. The argument must lie
// in 1 to 31, as QDate turns invalid beyond that.
QDate T(int tag) { return QDate(2026, 3, tag); }

// An order number as stored; an empty time with its empty day flag.
QString nr(const char *n) { return QString::fromLatin1(n).leftJustified(20); }
// Six blanks take the place of five characters of time and one of flag, the width of "07:00V". The
// expected lines keep their columns only with this exact count.
const QString kLeereZeit(6, u' ');

// Fixture with a small set of orders whose rows differ in one point at a time, so that each
// criterion picks a recognisable subset. Every test body runs once per engine and must see the
// same answer on both.
class AuftragRecherche : public BhTest {
protected:
    // Each table that SetUp writes to has to be named here, as do the lookup tables the headings
    // take their names from.
    QStringList tabellen() const override
    {
        return {u"auftkopf"_s, u"auftdisp"_s, u"auftpers"_s, u"auftfuma"_s, u"aart"_s,    u"abam"_s,
                u"hhst"_s,     u"ortsteil"_s, u"strasse"_s,  u"obje"_s,     u"kost"_s};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, not this one.
        // Without this check the inserts below would run although the base had given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A1 standing, internal, status 1, customer K1, office AM1, post U1
        // A2 single, external, status 2, urgent, customer K2, office AM2, post U2
        // A3 single, internal, status 4, no office, post U1
        // A4 single, internal, status 1, office and post that do not exist, no dispositions
        speichern(u"auftkopf"_s,
                  {zeile({{"auft_nr", u"A1"_s}, {"kz", true}, {"status", 1}, {"kund_nr", u"K1"_s}, {"abam_nr", u"AM1"_s},
                          {"uhst_nr", u"U1"_s}, {"auft_text", u"Erste;Zeile\r\nzweite"_s}}),
                   zeile({{"auft_nr", u"A2"_s}, {"typ", true}, {"status", 2}, {"eilauftrag", true},
                          {"kund_nr", u"K2"_s}, {"abam_nr", u"AM2"_s}, {"uhst_nr", u"U2"_s}}),
                   zeile({{"auft_nr", u"A3"_s}, {"status", 4}, {"uhst_nr", u"U1"_s}}),
                   zeile({{"auft_nr", u"A4"_s}, {"status", 1}, {"abam_nr", u"AM9"_s}, {"uhst_nr", u"U9"_s}})});
        // The stored order differs on purpose from the expected one. A1/1 of 10 March stands
        // before A1/2 of 5 March, so a list that forgets to sort by date shows it. A2/2 stands
        // before A2/1 on the same day, so a list that sorts by number within a day shows it too.
        speichern(u"auftdisp"_s,
                  {// A1/1: every key, a text over 50 characters
                   zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 1}, {"dispdat", T(10)}, {"auftstatus", 2},
                          {"aart_nr", u"AA1"_s}, {"firm_nr", u"F1"_s}, {"orts_nr", 1}, {"stra_nr", u"S1"_s},
                          {"obje_nr", u"O1"_s}, {"kost_nr", u"KO1"_s}, {"teamp_nr", u"TP1"_s},
                          {"teamfm_nr", u"TF1"_s}, {"dispvonuhr", u"07:00"_s}, {"dispvonfv", u"V"_s},
                          {"dispbisuhr", u"12:30"_s}, {"text", QString(60, u'x') + u"\r\nEnde"_s}}),
                   // A1/2: an activity that does not exist, a street without district
                   zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 2}, {"dispdat", T(5)}, {"auftstatus", 4},
                          {"aart_nr", u"AA9"_s}, {"firm_nr", u"F2"_s}, {"stra_nr", u"S1"_s}, {"text", u"zwei"_s}}),
                   // A1/3: no date, an unknown status
                   zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 3}, {"auftstatus", 9}, {"text", u"drei"_s}}),
                   // A2/2 and A2/1 on one day (table order), A2/3 later
                   zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 2}, {"dispdat", T(12)}, {"auftstatus", 3},
                          {"aart_nr", u"AA1"_s}}),
                   zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 1}, {"dispdat", T(12)}, {"auftstatus", 3},
                          {"aart_nr", u"AA1"_s}, {"kost_nr", u"KO1"_s}}),
                   zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 3}, {"dispdat", T(20)}, {"auftstatus", 1}}),
                   zeile({{"auft_nr", u"A3"_s}, {"disp_nr", 1}, {"dispdat", T(16)}, {"auftstatus", 2},
                          {"obje_nr", u"O1"_s}, {"teamp_nr", u"TP2"_s}})});
        // P1 stands on both A2/1 and A2/2, but has running number 1 only on A2/1. A search for P1
        // must therefore return A2/1 alone, and a search for P2 must return A2/2.
        speichern(u"auftpers"_s, {zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 1}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1}}),
                                  zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 2}, {"pers_nr", u"P1"_s}, {"lfd_nr", 2}}),
                                  zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 2}, {"pers_nr", u"P2"_s}, {"lfd_nr", 1}})});
        // The number FZ1 occurs three times: as kind F on A3/1, as kind M on A2/3, and as F with
        // running number 2 on A1/1. Kind, number and running number must all take part in the
        // comparison to separate them.
        speichern(u"auftfuma"_s,
                  {zeile({{"auft_nr", u"A3"_s}, {"disp_nr", 1}, {"fuma_nr", u"FZ1"_s}, {"satzart", u"F"_s}, {"lfd_nr", 1}}),
                   zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 3}, {"fuma_nr", u"FZ1"_s}, {"satzart", u"M"_s}, {"lfd_nr", 1}}),
                   zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 1}, {"fuma_nr", u"FZ1"_s}, {"satzart", u"F"_s}, {"lfd_nr", 2}})});
        speichern(u"aart"_s, {zeile({{"aart_nr", u"AA1"_s}, {"bez", u"Mähen"_s}})});
        speichern(u"abam"_s, {zeile({{"abam_nr", u"AM1"_s}, {"bez", u"Bauamt"_s}}),
                              zeile({{"abam_nr", u"AM2"_s}, {"bez", u"Grünamt"_s}})});
        // U9 exists only with typ E, while order A4 names it as its post. A lookup that ignored
        // typ would find a name for A4 and would also stretch the range of the posts beyond U2.
        speichern(u"hhst"_s, {zeile({{"typ", u"U"_s}, {"hhst_nr", u"U1"_s}, {"bez", u"Straßen"_s}}),
                              zeile({{"typ", u"U"_s}, {"hhst_nr", u"U2"_s}, {"bez", u"Parks"_s}}),
                              zeile({{"typ", u"E"_s}, {"hhst_nr", u"U9"_s}, {"bez", u"Einnahme"_s}})});
        speichern(u"ortsteil"_s, {zeile({{"orts_nr", 1}, {"bez", u"Nord"_s}})});
        speichern(u"strasse"_s, {zeile({{"stra_nr", u"S1"_s}, {"bez", u"Hauptstraße"_s}})});
        speichern(u"obje"_s, {zeile({{"obje_nr", u"O1"_s}, {"bez", u"Rathaus"_s}})});
        speichern(u"kost"_s, {zeile({{"kost_nr", u"KO1"_s}, {"bez", u"Winterdienst"_s}})});
    }

    // The listed orders and, after "|", the disposition rows as order/number.
    std::string liste(const Recherchekriterien &k)
    {
        auto e = vz::auftrag::rechercheLesen(form(), k);
        EXPECT_TRUE(e.ok()) << (e.ok() ? std::string() : text(e.error()));
        // A failed result has no value to read. "Fehler" contains no bar and so equals none of the
        // expected strings, which makes the case fail without ending the test.
        if (!e)
            return "Fehler";
        QStringList a, d;
        // Trailing blanks are cut so that the expected strings can say A1 instead of the number
        // padded to its stored width.
        for (const auto &z : e->auftraege)
            a << vz::db::trimRight(z.auftNr);
        for (const auto &z : e->dispositionen)
            d << vz::db::trimRight(z.auftNr) + u'/' + QString::number(z.dispNr);
        // The bar is written even when both lists are empty: "|" means nothing found, while "A4|"
        // means an order listed without disposition rows. Both lists keep the order of the result,
        // so sorting is compared as well.
        return (a.join(u' ') + u'|' + d.join(u' ')).toStdString();
    }
};

} // namespace

// Header criteria alone list orders with no disposition rows. As soon as a disposition criterion
// takes effect, the matching rows are listed and orders without a match drop out.
TEST_P(AuftragRecherche, EachCriterionAloneAndTheirCombinationsListTheirOrders)
{
    using K = Recherchekriterien;
    // Open ranges are not symmetric: a Von without Bis excludes everything, a Bis without Von
    // restricts nothing. For order numbers it is the Bis that switches range mode on, and a lone
    // Von is ignored. In range mode A1 to A3 lists all three, though kz D fits only A1 and status
    // 4 only A3. For dates, 6 to 12 March keeps A1/1 of the 10th and both A2 rows of the 12th, but
    // not A1/2 of the 5th.
    const struct {
        const char *name;
        std::function<void(K &)> setzen;
        const char *erwartet;
    } faelle[] = {
        {"no criterion: every order, no disposition rows", [](K &) {}, "A1 A2 A3 A4|"},
        {"standing orders", [](K &k) { k.kz = u'D'; }, "A1|"},
        {"single orders", [](K &k) { k.kz = u'E'; }, "A2 A3 A4|"},
        {"status", [](K &k) { k.status = 1; }, "A1 A4|"},
        {"internal", [](K &k) { k.typ = u'I'; }, "A1 A3 A4|"},
        {"external", [](K &k) { k.typ = u'E'; }, "A2|"},
        {"urgent only", [](K &k) { k.nurEilauftraege = true; }, "A2|"},
        {"customer, trailing blanks ignored", [](K &k) { k.kundNr = u"K1      "_s; }, "A1|"},
        {"office range", [](K &k) { k.vonAbamNr = u"AM2"_s; k.bisAbamNr = u"AM9"_s; }, "A2 A4|"},
        {"office Von without Bis excludes all", [](K &k) { k.vonAbamNr = u"AM1"_s; }, "|"},
        {"office Bis without Von does not restrict", [](K &k) { k.bisAbamNr = u"AM1"_s; }, "A1 A2 A3 A4|"},
        {"budget-post range", [](K &k) { k.vonUhstNr = u"U1"_s; k.bisUhstNr = u"U1"_s; }, "A1 A3|"},
        {"budget-post Von without Bis excludes all", [](K &k) { k.vonUhstNr = u"U1"_s; }, "|"},
        {"date range", [](K &k) { k.vonDatum = T(6); k.bisDatum = T(12); }, "A1 A2|A1/1 A2/2 A2/1"},
        {"date range, both ends included", [](K &k) { k.vonDatum = T(12); k.bisDatum = T(16); }, "A2 A3|A2/2 A2/1 A3/1"},
        {"Von date without Bis finds nothing", [](K &k) { k.vonDatum = T(1); }, "|"},
        {"Bis date without Von does not restrict", [](K &k) { k.bisDatum = T(1); }, "A1 A2 A3 A4|"},
        {"Bis date before Von", [](K &k) { k.vonDatum = T(12); k.bisDatum = T(10); }, "|"},
        {"disposition status", [](K &k) { k.dispstatus = 3; }, "A2|A2/2 A2/1"},
        {"activity", [](K &k) { k.aartNr = u"AA1"_s; }, "A1 A2|A1/1 A2/2 A2/1"},
        {"works", [](K &k) { k.firmNr = u"F2"_s; }, "A1|A1/2"},
        {"district", [](K &k) { k.ortsNr = 1; }, "A1|A1/1"},
        {"street", [](K &k) { k.straNr = u"S1"_s; }, "A1|A1/2 A1/1"},
        {"object", [](K &k) { k.objeNr = u"O1"_s; }, "A1 A3|A1/1 A3/1"},
        {"cost centre", [](K &k) { k.kostNr = u"KO1"_s; }, "A1 A2|A1/1 A2/1"},
        {"staff team", [](K &k) { k.personen = u"TP2"_s; }, "A3|A3/1"},
        {"person: only the line with running number 1", [](K &k) { k.persEinzeln = true; k.personen = u"P1"_s; },
         "A2|A2/1"},
        {"vehicle team", [](K &k) { k.fuma = u"TF1"_s; }, "A1|A1/1"},
        {"vehicle: kind and number, running number 1",
         [](K &k) { k.fumaEinzeln = true; k.fuma = u"F"_s + u"FZ1"_s.leftJustified(20); }, "A3|A3/1"},
        {"machine of the same number", [](K &k) { k.fumaEinzeln = true; k.fuma = u"MFZ1"_s; }, "A2|A2/3"},
        {"header and disposition criteria together", [](K &k) { k.kz = u'E'; k.aartNr = u"AA1"_s; }, "A2|A2/2 A2/1"},
        {"an order meeting the header but no disposition is passed over",
         [](K &k) { k.kz = u'D'; k.dispstatus = 3; }, "|"},
        {"date and person", [](K &k) { k.vonDatum = T(1); k.bisDatum = T(31); k.persEinzeln = true; k.personen = u"P2"_s; },
         "A2|A2/2"},
        // range mode
        {"range mode drops the header criteria",
         [](K &k) { k.vonAuftNr = u"A1"_s; k.bisAuftNr = u"A3"_s; k.kz = u'D'; k.status = 4; k.vonAbamNr = u"X"_s; },
         "A1 A2 A3|"},
        {"range with an empty Von starts at the first order", [](K &k) { k.bisAuftNr = u"A2"_s; }, "A1 A2|"},
        {"Von equals Bis: that order alone, whatever its header",
         [](K &k) { k.vonAuftNr = u"A4"_s; k.bisAuftNr = u"A4"_s; k.typ = u'E'; }, "A4|"},
        {"Von equals Bis with disposition criteria", [](K &k) { k.vonAuftNr = k.bisAuftNr = u"A4"_s; k.dispstatus = 1; },
         "|"},
        {"range with disposition criteria", [](K &k) { k.vonAuftNr = u"A2"_s; k.bisAuftNr = u"Z"_s; k.aartNr = u"AA1"_s; },
         "A2|A2/2 A2/1"},
        {"a range between the numbers holds no order", [](K &k) { k.vonAuftNr = u"A10"_s; k.bisAuftNr = u"A19"_s; }, "|"},
        {"a reversed range lists nothing", [](K &k) { k.vonAuftNr = u"A3"_s; k.bisAuftNr = u"A1"_s; }, "|"},
        {"a Von order number without Bis has no effect", [](K &k) { k.vonAuftNr = u"A3"_s; k.kz = u'D'; }, "A1|"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Fresh criteria for each case, otherwise a value set by one would still restrict the
        // next.
        K k;
        f.setzen(k);
        EXPECT_EQ(liste(k), f.erwartet);
    }
}

// The same dates are searched twice, first alone and then with an order number range added. Both
// runs find the same six dispositions, so the difference in their second texts comes from range
// mode alone.
TEST_P(AuftragRecherche, TheHeadingsNameWhatExistsAndRangeModeLeavesOutTheCostCentre)
{
    // The whole of March leaves out A1/3, which has no date, and A4, which has no disposition.
    // That gives three orders and six of the seven stored dispositions.
    Recherchekriterien k;
    k.bisDatum = T(31);
    k.vonDatum = T(1);
    auto voll = vz::auftrag::rechercheLesen(form(), k);
    ASSERT_TRUE(voll.ok()) << text(voll.error());
    ASSERT_EQ(voll->auftraege.size(), 3);
    // The date criteria alone are enough for bereich() to be true, before any order number is set.
    EXPECT_TRUE(voll->bereich());
    // D or E tells standing from single, the number keeps its 20 characters, and the post starts a
    // second line after a bare carriage return.
    EXPECT_EQ(voll->auftraege[0].auft, u"D-"_s + nr("A1") + u" AM1-Bauamt\r U1-Straßen"_s);
    // The semicolon becomes a blank and the CR LF pair becomes a single blank, so the stored two
    // lines come out as one.
    EXPECT_EQ(voll->auftraege[0].text, u"Erste Zeile zweite"_s) << "through the memo filter";
    EXPECT_EQ(voll->auftraege[1].auft, u"E-"_s + nr("A2") + u" AM2-Grünamt\r U2-Parks"_s);
    EXPECT_EQ(voll->auftraege[2].auft, u"E-"_s + nr("A3") + u" U1-Straßen"_s) << "no office: the post on the first line";
    ASSERT_EQ(voll->dispositionen.size(), 6);
    // Index 1, not 0, because A1/2 of 5 March sorts before A1/1 of 10 March.
    const auto &d1 = voll->dispositionen[1];
    EXPECT_EQ(d1.dispNr, 1);
    // The status name is filled up to 14 characters: "disponiert" has ten and gets four blanks.
    // The blank after 12:30 is the empty day flag of the end time.
    EXPECT_EQ(d1.daten, u"Nr.: 1 disponiert    \r10.03.2026 07:00V - 12:30 \rAA1-Mähen"_s);
    // The text is cut to 50 characters, so ten of the 60 x and the word "Ende" behind them are
    // lost. The names follow on a second line, separated by commas.
    EXPECT_EQ(d1.zweites, QString(50, u'x') + u"\rNord, Hauptstraße, Rathaus, Winterdienst"_s);
    const auto &d2 = voll->dispositionen[0];
    EXPECT_EQ(d2.dispNr, 2) << "by date";
    // Since AA9 has no row in aart, the third line is missing together with its carriage return.
    // The lower list shows the same disposition with "AA9-" instead.
    EXPECT_EQ(d2.daten, u"Nr.: 2 erledigt      \r05.03.2026 "_s + kLeereZeit + u" - "_s + kLeereZeit) << "an activity that does not exist";
    // The comma before the street stays even when the district in front of it is empty.
    EXPECT_EQ(d2.zweites, u"zwei\r, Hauptstraße"_s) << "a street without district";
    // A2/1 has neither text nor place, so only the separators and the cost centre are left.
    EXPECT_EQ(voll->dispositionen[3].zweites, u"\r, Winterdienst"_s);

    // The dates stay set; only the order range is added, which also covers the three orders found
    // before.
    k.vonAuftNr = u"A1"_s;
    k.bisAuftNr = u"A3"_s;
    auto bereich = vz::auftrag::rechercheLesen(form(), k);
    ASSERT_TRUE(bereich.ok()) << text(bereich.error());
    ASSERT_EQ(bereich->dispositionen.size(), 6);
    EXPECT_EQ(bereich->dispositionen[1].zweites, QString(50, u'x') + u"\rNord, Hauptstraße, Rathaus"_s);
    // Without its cost centre A2/1 has nothing to show, and the line break alone remains.
    EXPECT_EQ(bereich->dispositionen[3].zweites, u"\r"_s);

    // An unknown status gives 14 blanks and not an empty text, which keeps the column width.
    // "nachkalkuliert" fills the 14 characters exactly.
    EXPECT_EQ(vz::auftrag::dispositionsstatusText(9), QString(14, u' '));
    EXPECT_EQ(vz::auftrag::dispositionsstatusText(5), u"nachkalkuliert"_s);
}

// Covers the path from a research result into the two working cursors, and then the separate read
// of one order's dispositions, whose texts have a fixed number of lines.
TEST_P(AuftragRecherche, TheWorkingCursorsHoldTheResultAndTheLowerListGetsFiveLinesPerDisposition)
{
    Recherchekriterien k;
    k.aartNr = u"AA1"_s;
    auto e = vz::auftrag::rechercheLesen(form(), k);
    ASSERT_TRUE(e.ok());
    ASSERT_TRUE(vz::auftrag::rechercheCursorAnlegen(form(), *e).ok());
    Cursor *kopf = form().cursor(u"curRecherche"_s);
    Cursor *disp = form().cursor(u"curDispRecherche"_s);
    ASSERT_TRUE(kopf && disp);
    // Building the cursors leaves the one with the orders selected and standing on its first row.
    EXPECT_EQ(form().selectedAlias().toLower(), u"currecherche"_s);
    EXPECT_EQ(kopf->trimmedText("auft_nr"), u"A1"_s) << "on the first row";
    ASSERT_TRUE(kopf->count({}).ok());
    // Activity AA1 matches A1/1, A2/2 and A2/1, which makes two orders and three dispositions.
    EXPECT_EQ(*kopf->count({}), 2);
    EXPECT_EQ(*disp->count({}), 3);
    EXPECT_EQ(disp->number("disp_nr"), 1);

    // a second run replaces both
    ASSERT_TRUE(vz::auftrag::rechercheCursorAnlegen(form(), {}).ok());
    // The cursor is asked for by its alias again, because kopf was taken before the replacement
    // and may no longer be the current one.
    EXPECT_EQ(*form().cursor(u"curRecherche"_s)->count({}), 0);

    // the lower list without disposition criteria: every disposition of the
    // order, empty dates first, one day in table order
    auto a1 = vz::auftrag::auftragsdispositionenLesen(form(), u"A1"_s);
    ASSERT_TRUE(a1.ok()) << text(a1.error());
    // All three dispositions of A1 appear, including A1/3, which no date search can find.
    ASSERT_EQ(a1->size(), 3);
    EXPECT_EQ((*a1)[0].dispNr, 3);
    // Status 9 has no name and leaves 14 blanks. The date and the activity are missing too, but
    // their separators are kept so that the text still has three lines.
    EXPECT_EQ((*a1)[0].daten, u"Nr.: 3 "_s + QString(14, u' ') + u"\r "_s + kLeereZeit + u" - "_s + kLeereZeit + u"\r-"_s) << "three lines without date and activity";
    EXPECT_EQ((*a1)[0].zweites, u"drei\r\r\r\r"_s);
    EXPECT_EQ((*a1)[1].dispNr, 2);
    EXPECT_EQ((*a1)[1].daten, u"Nr.: 2 erledigt      \r05.03.2026 "_s + kLeereZeit + u" - "_s + kLeereZeit + u"\rAA9-"_s);
    // A name that is found is padded to 100 characters, while a missing one leaves an empty line.
    // The street therefore stays on the third line although there is no district on the second.
    EXPECT_EQ((*a1)[1].zweites, u"zwei\r\r"_s + u"Hauptstraße"_s.leftJustified(100) + u"\r\r"_s)
        << "names as stored, empty without a district";
    // Unlike in the research list, the text is not cut at 50 characters and the CR LF becomes a
    // blank. The cost centre is included as the fifth line.
    EXPECT_EQ((*a1)[2].zweites, QString(60, u'x') + u" Ende\r"_s + u"Nord"_s.leftJustified(100) + u'\r'
                                    + u"Hauptstraße"_s.leftJustified(100) + u'\r' + u"Rathaus"_s.leftJustified(100)
                                    + u'\r' + u"Winterdienst"_s.leftJustified(100));
    // The line counts must not depend on which fields are filled, since a name is recognised only
    // by the line it stands on.
    for (const auto &z : *a1) {
        EXPECT_EQ(z.daten.count(u'\r'), 2);
        EXPECT_EQ(z.zweites.count(u'\r'), 4);
    }
    auto a2 = vz::auftrag::auftragsdispositionenLesen(form(), u"A2"_s);
    ASSERT_TRUE(a2.ok());
    ASSERT_EQ(a2->size(), 3);
    // Both fall on 12 March, so the table order decides and number 2 comes before number 1.
    EXPECT_EQ((*a2)[0].dispNr, 2);
    EXPECT_EQ((*a2)[1].dispNr, 1);

    // The answer says whether the order has any disposition. It is separate from ok(), which only
    // tells whether the reading worked.
    auto gefunden = vz::auftrag::auftdispFuellen(form(), u"A2"_s);
    ASSERT_TRUE(gefunden.ok());
    EXPECT_TRUE(*gefunden);
    // Fetched anew, since filling may have replaced the cursor that disp pointed to.
    disp = form().cursor(u"curDispRecherche"_s);
    EXPECT_EQ(*disp->count({}), 3);
    EXPECT_EQ(disp->number("disp_nr"), 2);
    EXPECT_EQ(disp->text("daten2").count(u'\r'), 4);
    // An order without dispositions is no error. The cursor must still be emptied, or the three
    // rows of A2 would stay on show under A4.
    gefunden = vz::auftrag::auftdispFuellen(form(), u"A4"_s);
    ASSERT_TRUE(gefunden.ok());
    EXPECT_FALSE(*gefunden);
    EXPECT_EQ(*form().cursor(u"curDispRecherche"_s)->count({}), 0);
}

// The bounds come from the stored keys, and they are compared without the trailing blanks of the
// key width.
TEST_P(AuftragRecherche, AlleTakesTheFirstAndLastKeys)
{
    auto a = vz::auftrag::auftragsbereich(form());
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(vz::db::trimRight(a->von), u"A1"_s);
    EXPECT_EQ(vz::db::trimRight(a->bis), u"A4"_s);
    auto h = vz::auftrag::unterabschnittsbereich(form());
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(vz::db::trimRight(h->von), u"U1"_s);
    EXPECT_EQ(vz::db::trimRight(h->bis), u"U2"_s) << "only the expense posts";
    auto m = vz::auftrag::aemterbereich(form());
    ASSERT_TRUE(m.ok());
    // Order A4 names office AM9, but the upper bound is AM2: the range comes from the table of
    // offices, not from the orders.
    EXPECT_EQ(vz::db::trimRight(m->bis), u"AM2"_s);
}

// Each TEST_P above runs once for each engine listed here, and engineName gives the runs their
// readable suffix.
INSTANTIATE_TEST_SUITE_P(Engines, AuftragRecherche, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
