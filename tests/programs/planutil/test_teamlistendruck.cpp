// The print of team lists: the layout by postal code, the rows of curDrucken
// with their page groups and order (values), and the rows read from stored
// lists and their master rows on both engines.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "platform/ui/transienttext.h"
#include "programs/planutil/teamlistendruck.h"

using namespace Qt::StringLiterals;
using namespace vz::db;
using namespace vz::plan;
using vz::test::BhTest;

namespace {

// The code is compared as a whole after trimming: blanks around 148 do not matter, while 1480,
// which merely begins with it, gets the standard layout, as does a missing code.
TEST(TeamlistenDruck, LayoutByPostalCode)
{
    const std::pair<QString, QString> faelle[] = {
        {u"142"_s, u"Orvik_teamliste"_s}, {u"148"_s, u"Quenta_teamliste"_s}, {u" 148 "_s, u"Quenta_teamliste"_s},
        {u"1067"_s, u"std_teamliste"_s},  {u"1480"_s, u"std_teamliste"_s},   {QString(), u"std_teamliste"_s},
    };
    for (const auto &[plz, layout] : faelle)
        EXPECT_EQ(teamlistenLayout(plz), layout) << plz.toStdString();
}

// The title is built from the list number and bez from the section number, so a test can foresee
// both texts in the printed row.
TeamlistenAbschnitt abschnitt(const char *liste, int lfd, bool druck, QList<TeamlistenEintrag> eintraege = {})
{
    TeamlistenAbschnitt a;
    a.teliNr = QString::fromLatin1(liste);
    a.titel = u"Liste "_s + a.teliNr;
    a.lfdNr = lfd;
    a.bez = u"Abschnitt %1"_s.arg(lfd);
    a.druck = druck;
    a.eintraege = std::move(eintraege);
    return a;
}

// Reads the texts as UTF-8 because the tests pass umlauts and sharp s; Latin-1 would split each
// into two characters. Only the first group level is set.
TeamlistenEintrag eintrag(const char *key, const char *bez1 = "", const char *bez2 = "", const char *gruppe = "")
{
    TeamlistenEintrag e;
    e.key = QString::fromUtf8(key);
    e.bez1 = QString::fromUtf8(bez1);
    e.bez2 = QString::fromUtf8(bez2);
    e.grupNr[0] = QString::fromUtf8(gruppe);
    return e;
}

// "liste/lfd/page group/key" of every row, in print order.
QStringList folge(const QList<TeamlistenDruckzeile> &zeilen)
{
    QStringList out;
    // The page group stands in the middle of the text so that a wrong count shows up even when the
    // order of the rows is right.
    for (const TeamlistenDruckzeile &z : zeilen)
        out.append(u"%1/%2/%3/%4"_s.arg(z.teliNr).arg(z.lfdNr).arg(z.pagebreak).arg(z.key.trimmed()));
    return out;
}

// A section with druck raises a counter that runs on through all lists, and each row takes the
// value reached. The rows are then sorted by list, page group, section and group key.
TEST(TeamlistenDruck, PageGroupsAndOrderOfTheRows)
{
    struct Fall {
        const char *was;
        QList<TeamlistenAbschnitt> abschnitte;
        QStringList folge;
    };
    // druck is on from section 5. Sections 1 to 4 therefore stay at 0, and section 5 gets 1 up to
    // section 12 with 8.
    QList<TeamlistenAbschnitt> zwoelf;
    for (int lfd = 1; lfd <= 12; ++lfd)
        zwoelf.append(abschnitt("L1", lfd, lfd >= 5, {eintrag("K")}));
    // 105 sections that all start a new page, of which only those with i 0, 50 and 100 have an
    // entry and give a row. After the reversal section i gets page group 105 - i, so the rows
    // carry 5, 55 and 105. Compared as text, 105 would come first.
    QList<TeamlistenAbschnitt> hundert;
    for (int i = 0; i < 105; ++i)
        hundert.append(abschnitt("L1", 1, true, i % 50 == 0 ? QList{eintrag(QByteArray::number(i).constData())}
                                                            : QList<TeamlistenEintrag>{}));
    std::reverse(hundert.begin(), hundert.end()); // the visits hand out the numbers, the order sorts by them
    const Fall faelle[] = {
        {"sections 1 to 4 without a new page join group 0, 5 to 12 one group each",
         zwoelf,
         {u"L1/1/0/K"_s, u"L1/2/0/K"_s, u"L1/3/0/K"_s, u"L1/4/0/K"_s, u"L1/5/1/K"_s, u"L1/6/2/K"_s, u"L1/7/3/K"_s,
          u"L1/8/4/K"_s, u"L1/9/5/K"_s, u"L1/10/6/K"_s, u"L1/11/7/K"_s, u"L1/12/8/K"_s}},
        {"two lists share the counter; an empty section with a new page still counts; lists by number",
         {abschnitt("L2", 5, true, {eintrag("A")}), abschnitt("L2", 6, true), abschnitt("L2", 7, false, {eintrag("B")}),
          abschnitt("L1", 5, true, {eintrag("C")})},
         {u"L1/5/3/C"_s, u"L2/5/1/A"_s, u"L2/7/2/B"_s}},
        {"more than 99 page groups compare as numbers",
         hundert,
         {u"L1/1/5/100"_s, u"L1/1/55/50"_s, u"L1/1/105/0"_s}},
        {"group keys order the rows of a section, equal keys keep their order, trailing blanks do not count",
         {abschnitt("L1", 7, true,
                    {eintrag("V1", "", "", "B"), eintrag("V2", "", "", "A  "), eintrag("V3", "", "", "B"),
                     eintrag("V4", "", "", "A")}),
          abschnitt("L1", 6, false, {eintrag("P2"), eintrag("P1")})},
         {u"L1/6/1/P2"_s, u"L1/6/1/P1"_s, u"L1/7/1/V2"_s, u"L1/7/1/V4"_s, u"L1/7/1/V1"_s, u"L1/7/1/V3"_s}},
    };
    // In the case of two lists L2 is visited first: section 5 gets 1, the empty section 6 uses up
    // 2, and section 7 without a new page stays at 2. L1 then gets 3 but is printed first. In the
    // last case sections 7 and 6 share page group 1, and the smaller section number goes first.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(folge(teamlistenZeilen(f.abschnitte)), f.folge);
    }
}

TEST(TeamlistenDruck, DescriptionAndColumnsOfARow)
{
    // The entry carries the number of its group and, set here, the name of the group. They end up
    // in grupNr and grupName of the row.
    TeamlistenEintrag gruppiert = eintrag("KEHR", "Kehrmaschine", "", "A");
    gruppiert.gruppe[0] = u"Kehrfahrzeuge"_s;
    const auto zeilen = teamlistenZeilen({abschnitt("L1", 1, false,
                                                    {eintrag("P1", " Groß ", " Anna "), eintrag("P2", "Weiß", "  "),
                                                     gruppiert})});
    ASSERT_EQ(zeilen.size(), 3);
    // Both parts are trimmed and joined by one blank. If the second part is blank, as for P2, no
    // blank is left at the end.
    EXPECT_EQ(zeilen[0].bez1, u"Groß Anna"_s);
    EXPECT_EQ(zeilen[1].bez1, u"Weiß"_s);
    EXPECT_EQ(zeilen[2].bez1, u"Kehrmaschine"_s);
    EXPECT_EQ(zeilen[2].grupNr[0], u"A"_s);
    EXPECT_EQ(zeilen[2].grupName[0], u"Kehrfahrzeuge"_s);
    EXPECT_EQ(zeilen[0].titel, u"Liste L1"_s);
    // gruppe in the row is the name of the section, not that of the entry's group.
    EXPECT_EQ(zeilen[0].gruppe, u"Abschnitt 1"_s);
}

// ---- over stored lists ---------------------------------------------------------

QString memo(const QStringList &keys, int breite, const QString &ende = u"\r"_s)
{
    QString m;
    // Shorter keys are filled to the width, longer ones are not cut. Every key gets the line end,
    // the last one too.
    for (const QString &k : keys)
        m += k.leftJustified(breite, u' ') + ende;
    return m;
}

class TeamlistenDruckDaten : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {u"teli"_s, u"teliposi"_s, u"pers"_s, u"fuma"_s, u"fmgp"_s, u"aart"_s,
                u"auftkopf"_s, u"arti"_s, u"obje"_s, u"karb"_s};
    }

    void SetUp() override
    {
        BhTest::SetUp();
        // The base SetUp may have skipped or failed, and that ends only its own call.
        if (IsSkipped() || HasFatalFailure())
            return;
        // KOL1 is the beginning of KOL10, so reading the sections by prefix would mix the two
        // lists.
        speichern(u"teli"_s, {{{u"teli_nr"_s, u"KOL1"_s}, {u"bez"_s, u"Kolonne Nord"_s}},
                              {{u"teli_nr"_s, u"KOL10"_s}, {u"bez"_s, u"Kolonne Zehn"_s}}});
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Weiß"_s}, {u"name2"_s, u"Jörg"_s}},
                              {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Groß"_s}, {u"name2"_s, u"Anna"_s}},
                              {{u"pers_nr"_s, u"P3"_s}, {u"name1"_s, u"Ost"_s}}});
        // Group A exists for F and for M under different names. The name must be looked up with
        // satzart, or a machine would get the name of the vehicle group.
        speichern(u"fmgp"_s, {{{u"satzart"_s, u"F"_s}, {u"fmgp_nr"_s, u"A"_s}, {u"bez"_s, u"Kehrfahrzeuge"_s}},
                              {{u"satzart"_s, u"M"_s}, {u"fmgp_nr"_s, u"A"_s}, {u"bez"_s, u"Maschinen A"_s}},
                              {{u"satzart"_s, u"F"_s}, {u"fmgp_nr"_s, u"B"_s}, {u"bez"_s, u"Lastwagen"_s}}});
        // V2 is likewise both a vehicle and a machine. KOL1 lists it in section 7 as Besen, KOL10
        // in section 8 as Rüttler.
        speichern(u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V3"_s}, {u"bez1"_s, u"Kehrer"_s},
                               {u"bez2"_s, u"klein"_s}, {u"fmgp_nr"_s, u"A"_s}},
                              {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V1"_s}, {u"bez1"_s, u"Laster"_s},
                               {u"fmgp_nr"_s, u"B"_s}},
                              {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V2"_s}, {u"bez1"_s, u"Besen"_s},
                               {u"fmgp_nr"_s, u"A"_s}},
                              {{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"V2"_s}, {u"bez1"_s, u"Rüttler"_s},
                               {u"fmgp_nr"_s, u"A"_s}}});
        // Stored with 20 before 10, the order section 4 has in its entries too.
        speichern(u"aart"_s, {{{u"aart_nr"_s, u"20"_s}, {u"bez"_s, u"Laub"_s}},
                              {{u"aart_nr"_s, u"10"_s}, {u"bez"_s, u"Rasen mähen"_s}}});
        speichern(u"auftkopf"_s, {{{u"auft_nr"_s, u"A-1"_s}, {u"auft_text"_s, u"Stadtpark"_s}}});
        speichern(u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Teich"_s}}});
        speichern(u"karb"_s, {{{u"karb_nr"_s, u"K1"_s}, {u"lv"_s, u"V"_s}, {u"key_nr"_s, u"A-1-02"_s},
                               {u"auft_nr"_s, u"A-1"_s}, {u"bez"_s, u"Teich"_s}},
                              {{u"karb_nr"_s, u"K2"_s}, {u"lv"_s, u"V"_s}, {u"key_nr"_s, u"A-1-01"_s},
                               {u"auft_nr"_s, u"A-1"_s}, {u"bez"_s, u"Wiese"_s}}});
        // Builds a section row of a stored list. Without orderby1 the entries keep the order of
        // their lines within a group.
        const auto teil = [](const char *liste, int lfd, int sort, bool druck, const QString &inhalt,
                             const char *orderby1 = "") {
            return RowValues{{u"teli_nr"_s, QString::fromLatin1(liste)},
                             {u"lfd_nr"_s, lfd},
                             {u"bez"_s, u"Teil %1"_s.arg(lfd)},
                             {u"inhalt"_s, inhalt},
                             {u"druck"_s, druck},
                             {u"sort_nr"_s, sort},
                             {u"orderby1"_s, QString::fromLatin1(orderby1)}};
        };
        // Several keys point to no master row: PX, V9 and O9. They must disappear from the print
        // without an error, so section 11 gives no row at all. Section 9 has no entries from the
        // start.
        speichern(u"teliposi"_s,
                  {// staff by name, one deleted, CR LF lines and a duplicate
                   teil("KOL1", 1, 1, false, memo({u"P1"_s, u"PX"_s, u"P2"_s, u"P3"_s, u"P1"_s}, 10, u"\r\n"_s),
                        "name1"),
                   // sorted after section 12 (sort 2), section 7 grouped in stored line order
                   teil("KOL1", 7, 7, true, memo({u"V1"_s, u"V3"_s, u"V9"_s, u"V2"_s}, 20)),
                   teil("KOL1", 12, 2, true, memo({u"A-1-02"_s, u"A-1-01"_s}, 20)),
                   // an order field that names no field is not used
                   teil("KOL1", 4, 4, false, memo({u"20"_s, u"10"_s}, 10), "bez; DELETE FROM teli"),
                   teil("KOL1", 5, 5, true, memo({u"A-1"_s}, 20), "auft_nr"),
                   teil("KOL1", 11, 11, true, memo({u"O9"_s}, 20), "bez"),
                   teil("KOL1", 9, 8, true, QString()),
                   teil("KOL10", 8, 8, true, memo({u"V2"_s}, 20))});
    }

    QStringList zeilen()
    {
        QStringList out;
        Cursor *d = form().cursor(u"curDrucken"_s);
        // A missing cursor is reported as a failure, so an empty result from this helper means a
        // cursor without rows.
        EXPECT_NE(d, nullptr);
        if (!d)
            return out;
        for (Status st = d->first(); d->onRow(); st = d->skip()) {
            EXPECT_TRUE(st.ok());
            // The second description is already joined into bez1, so its own column must stay
            // empty in each row.
            EXPECT_TRUE(d->text("bez2").isEmpty());
            // The texts go in with one call of arg, so a percent sign in a value is not taken for
            // a place to fill.
            out.append(u"%1|%2|%3|%4|%5|%6|%7"_s.arg(d->trimmedText("teli_nr"))
                           .arg(int(d->number("lfd_nr")))
                           .arg(int(d->number("pagebreak")))
                           .arg(d->trimmedText("grup1_nr"), d->trimmedText("Gruppe1"), d->trimmedText("key"),
                                d->trimmedText("bez1")));
        }
        return out;
    }
};

TEST_P(TeamlistenDruckDaten, RowsOfTheTickedListsFromTheirMasterRows)
{
    // Has to be installed before the call below, as it records the notes shown while the rows are
    // collected.
    vz::ui::RecordingTransientText notiz;
    notiz.install();
    auto n = teamlistenDruckcursor(form(), {u"KOL10"_s, u"KOL1"_s});
    ASSERT_TRUE(n.ok()) << vz::test::text(n.error());
    // KOL10 ticked first hands out page group 1; KOL1's first section has no new page and joins it
    const QStringList erwartet = {
        u"KOL1|1|1|||P2|Groß Anna"_s, u"KOL1|1|1|||P3|Ost"_s, u"KOL1|1|1|||P1|Weiß Jörg"_s,
        u"KOL1|4|2|||20|Laub"_s, u"KOL1|4|2|||10|Rasen mähen"_s,
        u"KOL1|12|2|A-1|Stadtpark|A-1-02|Teich"_s, u"KOL1|12|2|A-1|Stadtpark|A-1-01|Wiese"_s,
        u"KOL1|5|3|||A-1|Stadtpark"_s,
        u"KOL1|7|4|A|Kehrfahrzeuge|V3|Kehrer klein"_s, u"KOL1|7|4|A|Kehrfahrzeuge|V2|Besen"_s,
        u"KOL1|7|4|B|Lastwagen|V1|Laster"_s,
        u"KOL10|8|1|A|Maschinen A|V2|Rüttler"_s,
    };
    // Section 8 of KOL10 gets page group 1. In KOL1 section 1 joins it, 12 starts 2, 4 joins that,
    // 5 starts 3 and 7 starts 4. That makes 3 people, 2 activities, 2 rows of section 12, 1 order,
    // 3 vehicles and 1 machine: 12 rows.
    EXPECT_EQ(*n, erwartet.size());
    // People come by name, with P1 only once. The order field of section 4 is no field name, so 20
    // stays before 10. In section 7 the stored V1, V3, V2 become V3, V2, V1, because group A goes
    // before B.
    EXPECT_EQ(zeilen(), erwartet);
    EXPECT_EQ(gespeichert(u"teli"_s, u"teli_nr"_s).size(), 2);

    QStringList notizen;
    for (const auto &e : notiz.entries())
        notizen.append(e.kind == vz::ui::RecordingTransientText::Kind::Clear ? u"-"_s : e.text);
    notizen.removeAll(QString());
    // The notes show the order of the visits: by sort number, so section 12 comes before 4, and
    // with the empty sections 9 and 11 included. After each list the note is cleared.
    EXPECT_EQ(notizen, (QStringList{u"Teil 8"_s, u"-"_s, u"Teil 1"_s, u"Teil 12"_s, u"Teil 4"_s, u"Teil 5"_s,
                                    u"Teil 7"_s, u"Teil 9"_s, u"Teil 11"_s, u"-"_s}));
}

TEST_P(TeamlistenDruckDaten, ListsWithoutEntriesGiveNoRows)
{
    // An unknown list is no error. The cursor is still created, only without rows.
    auto n = teamlistenDruckcursor(form(), {u"FEHLT"_s});
    ASSERT_TRUE(n.ok()) << vz::test::text(n.error());
    EXPECT_EQ(*n, 0);
    EXPECT_TRUE(zeilen().isEmpty());
}

// Only the tests over stored lists run once per engine. Those on plain values above need no
// database.
INSTANTIATE_TEST_SUITE_P(Engines, TeamlistenDruckDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
