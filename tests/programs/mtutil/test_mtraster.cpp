// Spans split over the day model's grids, a special day's grid and the
// on-call day's grid, on both engines; the legal pause's bands; the day
// evaluation from stamp lists.

#include "tests/programs/mttest.h"

#include "platform/db/valuetext.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtstamm.h"

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

// Checks how time spans turn into minutes per account, with worked cases run through a shared
// context. Most raster cases first load a day model into the context's record, then call a split
// function, which appends rows to the context's account list, and compare that list with the
// expected rows. Because record and list outlive a call, the list has to be emptied between cases
// unless adding up is what is tested. The day evaluation instead reads stamp lists set in the
// context and is judged by its return value and the text of the box it shows. Codes are padded to
// ten characters to match the stored ones.
QString c(const char *text, int breite = 10)
{
    return QString::fromLatin1(text).leftJustified(breite, u' ');
}

// The blank order keys differ in length on purpose: 26 blanks are what the tests pass in, 20
// blanks are what the on-call split writes itself. The two therefore stay separate rows even for
// the same account.
const QString k26 = QString(26, u' ');
const QString k20 = QString(20, u' ');

// Adds grids made of fixed intervals only to the master data, so that fixed and ordinary intervals
// can be told apart in the results.
class MtRaster : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before any row is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // RF's second interval ends at 02:00 without a following-day mark, so its length comes out
        // as 120 - 1320 = -1200 minutes. RBF spans 00:00 to 24:00 and gives the full 1440.
        zeilen("zras", {R({{"zras_nr", "RF"}, {"bez", "Feste Zeiten"}, {"vonuhr1", "11:00"}, {"bisuhr1", "14:00"},
                           {"zkto_nr1", "A"}, {"fest1", true}, {"vonuhr2", "22:00"}, {"bisuhr2", "02:00"},
                           {"zkto_nr2", "B"}, {"fest2", true}}),
                        R({{"zras_nr", "RBF"}, {"bez", "Bereitschaft Feiertag"}, {"vonuhr1", "00:00"},
                           {"bisuhr1", "24:00"}, {"zkto_nr1", "FEIERKTO"}, {"fest1", true}})});
        zeilen("ztag", {R({{"ztag_nr", "FEST"}, {"bez", "Feste Zeiten"}, {"zras_nr", "RF"}})});
        // An on-call day names two grids: zras_nr for ordinary days and fezras_nr for holidays.
        zeilen("rtag", {R({{"rtag_nr", "RB1"}, {"bez", "Bereitschaft"}, {"zras_nr", "RB"}, {"fezras_nr", "RBF"}})});
    }

    // The account list as (order key, account, minutes).
    QList<std::tuple<QString, QString, double>> liste()
    {
        // Rows are copied in list order, so comparing the result also checks the order in which
        // accounts were first booked.
        QList<std::tuple<QString, QString, double>> out;
        for (const auto &z : kontext().mxZktowert.zeilen)
            out.append({z.auft_nr, z.zkto_nr, z.minuten});
        return out;
    }
};

TEST_P(MtRaster, ASpanSplitOverTheDayModelsGrids)
{
    vz::mt::Kontext &k = kontext();
    // One split: the day model, the span, whether fixed intervals count, the pause rule, and the
    // rows expected in order.
    struct Fall {
        const char *modell;
        const char *von, *bis;
        bool nurFest;
        const char *pause;
        QList<std::tuple<QString, QString, double>> erwartet;
    };
    const QString A = c("A"), B = c("B"), RBK = c("RBK");
    // Ordinary intervals count with either value of nurFest; true adds the fixed ones, which do
    // not depend on the span. For 18:00-22:00 the grid changes account at 20:00: A gets 120 - 30 =
    // 90, B its full 120. An F after a time means the following day, so 22:00 to 05:00F is 420
    // minutes.
    const Fall faelle[] = {
        {"NORMAL", "07:00", "16:00", false, "P30", {{k26, A, 510}}},
        {"NORMAL", "18:00", "22:00", false, "P30", {{k26, A, 90}, {k26, B, 120}}},
        {"NORMAL", "07:00", "11:00", false, "P30", {{k26, A, 210}}}, // the pause of the whole interval
        {"NORMAL", "12:00", "12:20", false, "P30", {{k26, A, -10}}}, // a short span goes negative
        {"NORMAL", "22:00", "05:00F", false, "", {{k26, B, 420}}},
        // fixed intervals only with plNurFest: the on-call grid's one, without pause
        {"NORMAL", "07:00", "16:00", true, "P30", {{k26, A, 510}, {k26, RBK, 240}}},
        {"NORMAL", "", "", true, "P30", {{k26, RBK, 240}}},
        // the whole length less the pause of the given rules; an end before the start is negative
        {"FEST", "", "", true, "P30", {{k26, A, 150}, {k26, B, -1200}}},
        {"FEST", "", "", true, "", {{k26, A, 180}, {k26, B, -1200}}},
        {"FEST", "07:00", "16:00", false, "P30", {}},
        // no grid, no on-call grid
        {"FREI", "07:00", "16:00", true, "P30", {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.modell) + " " + f.von + "-" + f.bis + (f.nurFest ? " fest" : ""));
        ASSERT_TRUE(mtZtagLesen(k, QString::fromLatin1(f.modell), QDate(2026, 3, 17)));
        // The split adds to the list, so rows left from the previous case would spoil the
        // comparison.
        k.mxZktowert.leeren();
        mtZeitRaster(k, k26, QString::fromLatin1(f.von), QString::fromLatin1(f.bis), QStringLiteral("P1"),
                     QDate(2026, 3, 17), f.nurFest, QString::fromLatin1(f.pause));
        EXPECT_EQ(liste(), f.erwartet);
    }
    // account names come with the rows
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    k.mxZktowert.leeren();
    mtZeitRaster(k, k26, QStringLiteral("18:00"), QStringLiteral("22:00"), {}, {}, false);
    // Row 2 is account B, since A's part of the span is booked first. Text columns keep their
    // padding to full width.
    EXPECT_EQ(k.mxZktowert.spalte(2, 4), QStringLiteral("Nachtzuschlag").leftJustified(100));
    EXPECT_EQ(k.mxZktowert.spalte(2, 6), 4);
    // The on-call grid is read even though nurFest is false and none of its intervals are booked.
    EXPECT_EQ(k.mxZras.zras_nr, c("RB")) << "the last grid read";

    // nothing without a day model in the record
    k.mxZtag.leeren();
    // Emptying the list as well makes sure that an empty result comes from the missing model and
    // not from earlier rows.
    k.mxZktowert.leeren();
    mtZeitRaster(k, k26, QStringLiteral("07:00"), QStringLiteral("16:00"), {}, {}, true);
    mtZeitRasterZson(k, QStringLiteral("RFEIER"), k26, QStringLiteral("07:00"), QStringLiteral("16:00"));
    EXPECT_TRUE(liste().isEmpty());
}

TEST_P(MtRaster, SpecialDayAndOnCallGrids)
{
    vz::mt::Kontext &k = kontext();
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("NORMAL"), QDate(2026, 4, 3)));
    const QString FEIER = c("FEIERKTO"), A = c("A"), B = c("B"), RBK = c("RBK");
    // The special day's grid replaces the model's own: 07:00-16:00 is 540 minutes, less 30 for P30
    // gives 510, all on the holiday account.
    mtZeitRasterZson(k, QStringLiteral("RFEIER"), k26, QStringLiteral("07:00"), QStringLiteral("16:00"),
                     QStringLiteral("P30"));
    EXPECT_EQ(liste(), (QList<std::tuple<QString, QString, double>>{{k26, FEIER, 510}}));
    k.mxZktowert.leeren();
    // fixed intervals always count here; the span times are not tested
    mtZeitRasterZson(k, QStringLiteral("RF"), k26, QString(), QString(), QStringLiteral("P30"));
    EXPECT_EQ(liste(), (QList<std::tuple<QString, QString, double>>{{k26, A, 150}, {k26, B, -1200}}));

    struct Fall {
        QDate datum;
        const char *art;
        bool nurFest;
        QList<std::tuple<QString, QString, double>> erwartet;
    };
    // On 17.03.2026, an ordinary day, RB1 uses grid RB and gives 240. The holiday grid gives 24 *
    // 60 = 1440. Both grids hold fixed intervals, so nurFest false books nothing, and neither does
    // an unknown on-call kind.
    const Fall faelle[] = {
        {QDate(2026, 3, 17), "RB1", true, {{k20, RBK, 240}}},
        {QDate(2026, 12, 24), "RB1", true, {{k20, FEIER, 1440}}}, // a half holiday takes the holiday grid
        {QDate(2026, 4, 3), "RB1", true, {{k20, FEIER, 1440}}},
        {QDate(2026, 3, 17), "RB1", false, {}},
        {QDate(2026, 3, 17), "NIX", true, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datum.toString(Qt::ISODate).toStdString() + " " + f.art);
        k.mxZktowert.leeren();
        mtZeitRasterRufbereitschaft(k, QStringLiteral("P1"), f.datum, f.nurFest, QString::fromLatin1(f.art));
        EXPECT_EQ(liste(), f.erwartet);
    }
    // the kind from setting zvrtag_nr, as the last resolution left it
    k.mxZktowert.leeren();
    // With no kind passed, the split falls back on this setting, so the resolution of the day has
    // to run before it.
    ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), QStringLiteral("RB1"));
    mtZeitRasterRufbereitschaft(k, QStringLiteral("P1"), QDate(2026, 3, 17), true);
    EXPECT_EQ(liste().size(), 1);
    ProjektUmgebung().set(QStringLiteral("zvrtag_nr"), QString());
    mtZeitRasterRufbereitschaft(k, QStringLiteral("P1"), QDate(2026, 3, 17), true);
    EXPECT_EQ(liste().size(), 1);

    // the same account through the day model's grid and the on-call day: two rows
    k.mxZktowert.leeren();
    ASSERT_TRUE(mtZtagLesen(k, QStringLiteral("NORMAL"), QDate(2026, 3, 17)));
    mtZeitRaster(k, k26, QString(), QString(), QStringLiteral("P1"), QDate(2026, 3, 17), true);
    mtZeitRasterRufbereitschaft(k, QStringLiteral("P1"), QDate(2026, 3, 17), true, QStringLiteral("RB1"));
    // Order key and account together identify a row: these 10 minutes go onto the on-call row, 240
    // + 10 = 250, and leave the row under the 26 blanks at 240.
    mtZeitkontoInTabelle(k, k20, RBK, 10);
    mtZeitkontoInTabelle(k, k26, QStringLiteral("NIX"), 5);
    EXPECT_EQ(liste(), (QList<std::tuple<QString, QString, double>>{
                           {k26, RBK, 240}, {k20, RBK, 250}, {k26, QStringLiteral("NIX"), 5}}));
    // An account without a master row is still booked, with an empty text and kind 0. A row past
    // the end gives an invalid value instead, which callers can tell from an empty one.
    EXPECT_EQ(k.mxZktowert.spalte(3, 4), QString());
    EXPECT_EQ(k.mxZktowert.spalte(3, 6), 0);
    EXPECT_FALSE(k.mxZktowert.spalte(4, 1).isValid());
    // an account's texts and kind, also from a run's kept accounts (twice:
    // read, then kept)
    for (bool merken : {false, true}) {
        vz::mt::Kontext lauf(*sitzung);
        lauf.setStammzeilenMerken(merken);
        // The second pass must give the same texts whether the account is read again or taken from
        // the kept rows, and the unknown account must stay unknown.
        for (int mal = 0; mal < 2; ++mal) {
            SCOPED_TRACE(std::to_string(merken) + " " + std::to_string(mal));
            lauf.mxZktowert.leeren();
            mtZeitkontoInTabelle(lauf, k26, RBK, 10);
            mtZeitkontoInTabelle(lauf, k26, QStringLiteral("NIX"), 5);
            ASSERT_EQ(lauf.mxZktowert.anzahl(), 2);
            EXPECT_EQ(lauf.mxZktowert.spalte(1, 4).toString().trimmed(), QStringLiteral("Rufbereitschaft"));
            EXPECT_EQ(lauf.mxZktowert.spalte(1, 5).toString().trimmed(), QStringLiteral("Rufbereitschaft"));
            EXPECT_EQ(lauf.mxZktowert.spalte(1, 6), 4);
            EXPECT_EQ(lauf.mxZktowert.spalte(2, 4), QString());
            EXPECT_EQ(lauf.mxZktowert.spalte(2, 6), 0);
        }
    }
}

TEST(MtPause, TheLegalPauseGrowsInItsBands)
{
    struct Fall {
        double pause, anwesenheit, ergebnis;
    };
    // Nothing is due up to 360 minutes; then the pause grows minute by minute to 30 at 390, and
    // from 540 on to 45 at 555. A given pause of 30 or more stays as it is, so 35 at 600 remains
    // 35. A shorter one gives way to the band's value: 29 at 600 becomes 45, and 20 at 370 becomes
    // 10.
    const Fall faelle[] = {{0, 360, 0},   {0, 370, 10},  {20, 370, 10}, {0, 390, 30},  {0, 400, 30},
                           {0, 540, 30},  {0, 545, 35},  {0, 555, 45},  {0, 560, 45},  {0, 600, 45},
                           {35, 600, 35}, {50, 300, 50}, {29, 600, 45}, {30, 361, 30}};
    for (const Fall &f : faelle)
        EXPECT_EQ(mt_PauseGesetz(f.pause, f.anwesenheit), f.ergebnis) << f.pause << " " << f.anwesenheit;
}

TEST_P(MtRaster, TheDayEvaluationFromStampLists)
{
    vz::mt::Kontext &k = kontext();
    // Stamps are six characters long, the last one a blank or the following-day mark. The same
    // text fills both time fields of an entry.
    auto stempel = [](std::initializer_list<const char *> zeiten) {
        vz::mt::Stempelliste l;
        for (const char *z : zeiten)
            l.append({QString::fromLatin1(z), QString::fromLatin1(z), 0, 0});
        return l;
    };
    k.mcKommen = stempel({"07:00 "});
    k.mcGehen = stempel({"15:30 "});
    k.mcPause = stempel({"12:00 ", "12:30 "});
    // False means that all stamps paired up; the incomplete lists further down return true.
    EXPECT_FALSE(mtZeitkontenErmitteln(k, QStringLiteral("pers"), QDate(2026, 3, 17), QStringLiteral("NORMAL"),
                                       QString()));
    auto zeile = [](const char *label, double wert) {
        return QString::fromLatin1(label) + QStringLiteral(": ") + vz::db::xStr(wert, 10) + QStringLiteral("\r\n");
    };
    // Presence from 07:00 to 15:30 is 510 minutes. The pause counted is 45, not the 30 that were
    // stamped, which leaves 465 worked and 480 - 465 = 15 missing. The tabs are part of the
    // compared text.
    const QString erwartet = zeile("Sollzeit\t\t", 480) + zeile("Arbeitszeit\t", 465) + zeile("Pausenzeit \t", 45)
        + zeile("Mehrarbeit\t", 0) + zeile("Fehlzeit\t\t", 15) + zeile("BandZeit\t\t", 840)
        + zeile("BandMehr\t", 510) + zeile("KernZeit\t\t", 300) + zeile("KernFehl\t\t", 300);
    EXPECT_EQ(boxes(), QStringList{erwartet});

    // a half-day special day adds its share of the target
    interaction().clear();
    // Special days are passed as ten-character fields joined together. HALB counts for 50 percent
    // of the 480 target, so 465 + 240 - 480 = 225 extra minutes; the unknown NIX adds nothing.
    mtZeitkontenErmitteln(k, QStringLiteral("pers"), QDate(2026, 3, 17), QStringLiteral("NORMAL"),
                          c("HALB") + c("NIX"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(zeile("Mehrarbeit\t", 225))) << boxes().front().toStdString();

    // two complete pairs and a single pause stamp do not pair
    k.mcKommen = stempel({"07:00 ", "13:00 "});
    k.mcGehen = stempel({"12:00 ", "16:00 "});
    k.mcPause = stempel({"12:00 "});
    EXPECT_TRUE(mtZeitkontenErmitteln(k, QStringLiteral("pers"), QDate(2026, 3, 17), QStringLiteral("NORMAL"),
                                      QString()));
    // an arrival without its departure, and no readable day model
    k.mcKommen = stempel({"07:00 ", "13:00 "});
    k.mcGehen = stempel({"12:00 "});
    // Without pause stamps, only the open arrival at 13:00 can make the call return true.
    k.mcPause.clear();
    interaction().clear();
    EXPECT_TRUE(mtZeitkontenErmitteln(k, QStringLiteral("pers"), QDate(2026, 3, 17), QStringLiteral("NIX"),
                                      QString()));
    ASSERT_EQ(boxes().size(), 1);
    // The box still appears: the complete pair 07:00-12:00 gives 300 minutes, the open arrival
    // adds none, and the target is 0 without a day model.
    EXPECT_TRUE(boxes().front().startsWith(zeile("Sollzeit\t\t", 0) + zeile("Arbeitszeit\t", 300)));
}

// Runs each MtRaster test once per engine; the legal pause test needs no database and stands
// outside the suite.
INSTANTIATE_TEST_SUITE_P(Engines, MtRaster, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
