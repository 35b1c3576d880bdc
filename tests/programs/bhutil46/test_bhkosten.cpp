// Cost bases, surcharge amounts, VAT codes and percentages, the roll-up into
// the order headers and the value of an offer - on both engines.

#include "tests/programs/bhtest.h"

#include "programs/bhutil46/bhkosten.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Seeds one order, A1, with three dispositions and checks the cost functions against sums that can
// be worked out from SetUp. The functions work on cursors the caller has open, so SetUp opens them
// after seeding and leaves auftkopf selected; several tests check that this selection survives the
// calls. The VAT tests vary environment settings and the current order, the roll-up tests read the
// stored headers back, and the offer test builds its own cursor because no table is opened for it.
const QString kA1 = QStringLiteral("A1");
const QDate kTag(2026, 3, 10);

// The order number is always A1; disposition and date decide which sums a row enters.
RowValues position(int disp, const QDate &d, RowValues mehr)
{
    mehr.insert(QStringLiteral("auft_nr"), kA1);
    mehr.insert(QStringLiteral("disp_nr"), disp);
    mehr.insert(QStringLiteral("dispdat"), d);
    return mehr;
}

class BhKosten : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftpers"), QStringLiteral("auftfuma"), QStringLiteral("auftarti"),
                QStringLiteral("auftrech"), QStringLiteral("auftdisp"), QStringLiteral("zeitwert"),
                QStringLiteral("ustc"),     QStringLiteral("kund"),     QStringLiteral("abam"),
                QStringLiteral("auftkopf")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base class ends only that method, so it has to be asked
        // for here; otherwise the seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The year that the sums over a whole order are limited to. Rows of kTag fall into it,
        // those of 20.12.2025 do not.
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
        const QDate vorjahr(2025, 12, 20);
        // Hours times rate: disposition 1 has 2.5 × 40 + 1 × 38.5 = 138.5, disposition 2 has 10,
        // disposition 3 has 99 in the year before.
        speichern(QStringLiteral("auftpers"),
                  {position(1, kTag, {{QStringLiteral("anzstd"), 2.5}, {QStringLiteral("estdsatz"), 40}, {QStringLiteral("lfd_nr"), 1}}),
                   position(1, kTag, {{QStringLiteral("anzstd"), 1}, {QStringLiteral("estdsatz"), 38.5}, {QStringLiteral("lfd_nr"), 2}}),
                   position(2, kTag, {{QStringLiteral("anzstd"), 1}, {QStringLiteral("estdsatz"), 10}}),
                   position(3, vorjahr, {{QStringLiteral("anzstd"), 1}, {QStringLiteral("estdsatz"), 99}})});
        speichern(QStringLiteral("auftfuma"), {position(1, kTag, {{QStringLiteral("egesamtbg"), 12.345}}),
                                               position(2, vorjahr, {{QStringLiteral("egesamtbg"), 50}})});
        // 3 × 0.333 = 0.999 per row. Rounded row by row this makes 2.00, while the plain sum would
        // be 1.998.
        speichern(QStringLiteral("auftarti"),
                  {position(1, kTag, {{QStringLiteral("liefermenge"), 3}, {QStringLiteral("eeinzelpreis"), 0.333}, {QStringLiteral("lfd_nr"), 1}}),
                   position(1, kTag, {{QStringLiteral("liefermenge"), 3}, {QStringLiteral("eeinzelpreis"), 0.333}, {QStringLiteral("lfd_nr"), 2}})});
        speichern(QStringLiteral("auftrech"), {position(2, kTag, {{QStringLiteral("ergbetrag"), 100.1234}})});
        // Over all years the staff costs are 138.5 + 10 + 99 = 247.5 and the surcharges 5 + 7 +
        // 100 = 112, the totals the roll-up has to reach.
        speichern(QStringLiteral("auftdisp"),
                  {position(1, kTag, {{QStringLiteral("ezuskostbg"), 5}, {QStringLiteral("eperskostbg"), 138.5},
                                      {QStringLiteral("ematkostbg"), 2}}),
                   position(2, kTag, {{QStringLiteral("ezuskostbg"), 7}, {QStringLiteral("efrekostbg"), 100.12},
                                      {QStringLiteral("eperskostbg"), 10}}),
                   position(3, vorjahr, {{QStringLiteral("ezuskostbg"), 100}, {QStringLiteral("eperskostbg"), 99},
                                         {QStringLiteral("emaskostbg"), 1.5}})});
        // A2 has no disposition but a staff total of 5, so that its reset to 0 can be seen. The
        // code \"0\" on A1 does not count as a code of its own in the VAT cases.
        speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), kA1}, {QStringLiteral("ustc_nr"), QStringLiteral("0")}},
                                               {{QStringLiteral("auft_nr"), QStringLiteral("A2")}, {QStringLiteral("epersbg"), 5}}});
        for (const char *t : {"auftpers", "auftfuma", "auftarti", "auftrech", "auftdisp", "zeitwert"})
            oeffnen(QString::fromLatin1(t));
        // Selected last and with a fixed order, so that a function which moved either would be
        // noticed.
        kopf = &oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
        (void)form().select(QStringLiteral("auftkopf"));
    }
    // Set by SetUp; it stays null when SetUp returns early.
    Cursor *kopf = nullptr;
};

} // namespace

TEST_P(BhKosten, KostenbasenEinerDispositionUndDesGeschaeftsjahres)
{
    EXPECT_DOUBLE_EQ(bhPersKostBg(kA1, 1), 138.5);
    // 138.5 + 10; the 99 belongs to 2025.
    EXPECT_DOUBLE_EQ(bhPersKostBg(kA1), 148.5) << "the row of another calendar year is left out";
    EXPECT_DOUBLE_EQ(bhPersKostBg(kA1, 3), 99) << "a disposition counts whatever its year";
    // 12.345 is rounded to cents, and the 50 of the year before is left out.
    EXPECT_DOUBLE_EQ(bhFumaKostBg(kA1), 12.35);
    EXPECT_DOUBLE_EQ(bhMatKostBg(kA1, 1), 2) << "each row rounded: 1,00 + 1,00";
    // Unlike the vehicle costs this amount is not rounded.
    EXPECT_DOUBLE_EQ(bhFreKostBg(kA1), 100.1234);
    // 5 + 7, without the 100 of the year before.
    EXPECT_DOUBLE_EQ(bhZusKostBg(kA1), 12);
    EXPECT_DOUBLE_EQ(bhPersKostBg(QStringLiteral("A9")), 0);
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auftkopf"));
    EXPECT_EQ(kopf->order(), QStringLiteral("auftkopf_1"));
    // auftpers is left on the order auftpers_3, while auftkopf above keeps its own.
    EXPECT_EQ(form().cursor(QStringLiteral("auftpers"))->order(), QStringLiteral("auftpers_3"));

    EXPECT_DOUBLE_EQ(bhZusKostBg(kA1, 2), 7);
    Cursor *disp = form().cursor(QStringLiteral("auftdisp"));
    EXPECT_EQ(disp->value(QStringLiteral("disp_nr")).toInt(), 2) << "auftdisp on that disposition";

    // the caller's unsaved rows count
    Cursor *pers = form().cursor(QStringLiteral("auftpers"));
    // With table buffering the appended row stays in the cursor until it is saved. The sum still
    // includes it: 138.5 + 1 × 1.5 = 140.
    VZ_ASSERT_OK(pers->setBuffering(Buffering::Table));
    VZ_ASSERT_OK(pers->append(position(1, kTag, {{QStringLiteral("anzstd"), 1}, {QStringLiteral("estdsatz"), 1.5},
                                                  {QStringLiteral("lfd_nr"), 3}})));
    EXPECT_DOUBLE_EQ(bhPersKostBg(kA1, 1), 140);
}

TEST_P(BhKosten, ZuschlagsbetragDerZeitwerteEinerBuchung)
{
    // The key in zeitwert is 30 characters: the order number padded to 20, then ten holding the
    // disposition number. A shorter or differently aligned text would not match.
    const QString buchung = kA1.leftJustified(20) + QStringLiteral("     1    ");
    const auto wert = [&](const char *konto, double minuten, double betrag, const QString &auft) {
        return RowValues{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("datum"), kTag},
                         {QStringLiteral("zkto_nr"), QString::fromLatin1(konto)}, {QStringLiteral("auft_nr"), auft},
                         {QStringLiteral("wert"), minuten}, {QStringLiteral("betrag"), betrag}};
    };
    // Z1 gives 90/60 × 2.50 = 3.75 and Z2 gives 2.50 after rounding. Z3 has no amount and adds
    // nothing, and Z4 is left out because its key is blank.
    speichern(QStringLiteral("zeitwert"), {wert("Z1", 90, 2.5, buchung), wert("Z2", 45, 3.333, buchung),
                                           wert("Z3", 60, 0, buchung), wert("Z4", 60, 9, QString(30, u' '))});
    EXPECT_DOUBLE_EQ(bhPersonZusKostBg(QStringLiteral("P1"), kTag, kA1, 1, false), 3.75 + 2.5)
        << "90/60 × 2,50 and 45/60 × 3,33";
    // With true as last argument the result is multiplied by this setting: 6.25 becomes 12.5.
    env.set(QStringLiteral("euro"), 2.0);
    EXPECT_DOUBLE_EQ(bhPersonZusKostBg(QStringLiteral("P1"), kTag, kA1, 1, true), 7.5 + 5);
    EXPECT_DOUBLE_EQ(bhPersonZusKostBg(QStringLiteral("P1"), kTag, kA1, 2, false), 0);
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auftkopf"));
}

TEST_P(BhKosten, MehrwertsteuerkennzeichenUndProzentsatz)
{
    speichern(QStringLiteral("kund"), {{{QStringLiteral("kund_nr"), QStringLiteral("K1")}, {QStringLiteral("mwst"), true}},
                                       {{QStringLiteral("kund_nr"), QStringLiteral("K2")}, {QStringLiteral("mwst"), false}}});
    speichern(QStringLiteral("abam"), {{{QStringLiteral("abam_nr"), QStringLiteral("GR1")}, {QStringLiteral("mwst"), true}},
                                       {{QStringLiteral("abam_nr"), QStringLiteral("AM1")}, {QStringLiteral("mwst"), false}}});
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("A3")}, {QStringLiteral("ustc_nr"), QStringLiteral("7")}}});
    // Codes come back padded to 10 characters, so a comparison with a bare \"19\" would fail.
    const QString null = QStringLiteral("0         "), v19 = QStringLiteral("19        ");
    // mwst and tabelle go into the environment, auftrag positions auftkopf, and the remaining
    // fields are passed as arguments.
    struct Fall {
        const char *mwst, *tabelle, *auftrag, *kund, *abam, *art, *kosten;
        // With table 1 the kind of order and the kind of cost decide: E frees staff costs, B frees
        // vehicles as well, X frees nothing. With table 2 the office matters too: under GR1, B is
        // free for staff but not for vehicles, and D is free for staff only if an office is given.
        QString code;
    } faelle[] = {
        {"0", "0", "A3", "K1", "", "", "", null},            // VAT off: "0" whatever the order says
        {"19", "0", "A3", "K2", "", "", "", QStringLiteral("7         ")}, // the order's own code
        {"19", "0", "A1", "K1", "", "", "", v19},
        {"19", "0", "A1", "K1", "AM1", "", "", null},         // the office decides after the customer
        {"19", "0", "A1", "K2", "GR1", "", "", v19},
        {"19", "0", "A1", "K9", "", "", "", v19},             // a customer not found leaves the default
        {"19", "1", "A1", "K1", "", "E", "PERS", null},
        {"19", "1", "A1", "K1", "", "E", "FUMA", v19},
        {"19", "1", "A1", "K1", "", "B", "FUMA", null},
        {"19", "1", "A1", "K1", "", "X", "PERS", v19},
        {"19", "2", "A1", "K1", "GR1", "B", "FUMA", v19},
        {"19", "2", "A1", "K1", "GR1", "B", "PERS", null},
        {"19", "2", "A1", "K1", "GR1", "D", "PERS", null},
        {"19", "2", "A1", "K1", "", "D", "PERS", v19},
        {"19", "2", "A1", "K1", "GR1", "", "PERS", v19},      // no order kind: no table rules
    };
    for (const Fall &f : faelle) {
        env.set(QStringLiteral("mwst"), QString::fromLatin1(f.mwst));
        env.set(QStringLiteral("mwsttabelle"), QString::fromLatin1(f.tabelle));
        // The order number is not an argument of bhUSTCheck, so auftkopf has to stand on the order
        // first; A3 then supplies its code 7.
        ASSERT_TRUE(*kopf->seek(QString::fromLatin1(f.auftrag)));
        EXPECT_EQ(bhUSTCheck(QString(), QString::fromLatin1(f.kund), QString::fromLatin1(f.abam), QString::fromLatin1(f.art),
                             QString::fromLatin1(f.kosten)),
                  f.code)
            << f.mwst << " " << f.tabelle << " " << f.auftrag << " " << f.kund << " " << f.abam << " " << f.art << " "
            << f.kosten;
    }
    env.set(QStringLiteral("mwst"), QStringLiteral("0"));
    EXPECT_FALSE(bhMitSteuer());
    env.set(QStringLiteral("mwst"), QStringLiteral("19"));
    EXPECT_TRUE(bhMitSteuer());

    // Code 19 changes to 16 percent from 1 July 2026; code 7 has no change date and keeps its
    // rate.
    speichern(QStringLiteral("ustc"), {{{QStringLiteral("ustc_nr"), QStringLiteral("19")}, {QStringLiteral("prozent"), 19},
                                        {QStringLiteral("abdatum"), QDate(2026, 7, 1)}, {QStringLiteral("abprozent"), 16}},
                                       {{QStringLiteral("ustc_nr"), QStringLiteral("7")}, {QStringLiteral("prozent"), 7}}});
    EXPECT_DOUBLE_EQ(bhUstProzent(QStringLiteral("19"), QDate(2026, 6, 30)), 19);
    // The new rate applies on the change date itself.
    EXPECT_DOUBLE_EQ(bhUstProzent(QStringLiteral("19"), QDate(2026, 7, 1)), 16);
    EXPECT_DOUBLE_EQ(bhUstProzent(QStringLiteral("7"), QDate(2030, 1, 1)), 7);
    // 16 is a percentage here, not a code; an unknown code gives 0 rather than an error.
    EXPECT_DOUBLE_EQ(bhUstProzent(QStringLiteral("16"), QDate(2026, 1, 1)), 0);
}

TEST_P(BhKosten, DispositionenWerdenInDenAuftragskopfSummiert)
{
    EXPECT_TRUE(bhAuftkopfWerteFuellen(kA1));
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("epersbg"), gleich("auft_nr", kA1)), 247.5)
        << "all years";
    // Unlike bhZusKostBg, which gives 12 for the business year, the header takes all 112.
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("ezusbg"), gleich("auft_nr", kA1)), 112);
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("emasbg"), gleich("auft_nr", kA1)), 1.5);
    // The call for A1 left the other order alone.
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("epersbg"), gleich("auft_nr", QStringLiteral("A2"))), 5);
    EXPECT_TRUE(bhAuftkopfWerteFuellen(QStringLiteral("A2")));
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auftkopf"), QStringLiteral("epersbg"), gleich("auft_nr", QStringLiteral("A2"))), 0)
        << "no dispositions: the totals are 0";
    // Without an order number the call also succeeds and shows no message.
    EXPECT_TRUE(bhAuftkopfWerteFuellen());
    EXPECT_TRUE(boxes().isEmpty());

    // a save that fails answers false
    VZ_ASSERT_OK(kopf->append({{QStringLiteral("auft_nr"), kA1}}));
    // The second header A1 could be appended without an error; the trouble comes up only when this
    // call saves, which gives false and one message.
    EXPECT_FALSE(bhAuftkopfWerteFuellen(kA1));
    EXPECT_EQ(interaction().shown().size(), 1);
}

TEST_P(BhKosten, AngebotswertAusDenPositionen)
{
    // Must come before createCursor below: it shows that a missing angedisp cursor yields 0.
    EXPECT_DOUBLE_EQ(bhAngeWert(1), 0) << "offer items not open";
    QList<FieldDef> felder;
    // The key plus a net and a VAT amount for each of five cost kinds; bhAngeWert finds the cursor
    // by its alias.
    for (const char *f : {"angekopf_nr", "ebgpers", "ebgfuma", "ebgarti", "ebgrech", "ebgkarb", "mwstpers", "mwstfuma",
                          "mwstarti", "mwstrech", "mwstkarb"}) {
        FieldDef d;
        d.name = QString::fromLatin1(f);
        d.type = FieldType::Numeric;
        d.width = 12;
        d.decimals = 2;
        felder.append(d);
    }
    auto c = form().createCursor(QStringLiteral("angedisp"), felder);
    // c is dereferenced from here on, so a failure has to end the test.
    ASSERT_TRUE(c.ok());
    VZ_ASSERT_OK((*c)->setBuffering(Buffering::None));
    VZ_ASSERT_OK((*c)->append({{QStringLiteral("angekopf_nr"), 1}, {QStringLiteral("ebgpers"), 100}, {QStringLiteral("mwstpers"), 19},
                               {QStringLiteral("ebgkarb"), 10}, {QStringLiteral("mwstkarb"), 1.9}}));
    VZ_ASSERT_OK((*c)->append({{QStringLiteral("angekopf_nr"), 1}, {QStringLiteral("ebgarti"), 5}}));
    VZ_ASSERT_OK((*c)->append({{QStringLiteral("angekopf_nr"), 2}, {QStringLiteral("ebgarti"), 500}}));
    // 100 + 19 + 10 + 1.9 from the first item and 5 from the second; fields left out of a row
    // count as 0, and the 500 belongs to offer 2.
    EXPECT_DOUBLE_EQ(bhAngeWert(1), 135.9);
    EXPECT_DOUBLE_EQ(bhAngeWert(3), 0);
    EXPECT_EQ(bhWortbetrag(12.5), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, BhKosten, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
