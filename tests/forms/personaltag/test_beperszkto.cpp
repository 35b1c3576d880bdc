// The daily surcharges form beperszkto on both engines, opened by name as
// the booking forms and the month overview open it: loading with the units of
// the accounts, the rows of other bookings, the account checks, masks and
// value rules, "Buchen" with the stored rows and totals, the read-only right,
// and the batch mode on a host's cursor `curMobZeit` in both layouts.

#include "tests/forms/zeitformtest.h"
#include "tests/programs/mobzeittest.h"

#include "forms/personaltag/beperszkto.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"

#include <QApplication>
#include <QLineEdit>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::test::R;

namespace {

// Shared by the seeded rows and the form arguments, so both name the same day; a row stored under
// another date would not turn up in the opened form.
const QDate kTag(2026, 3, 16);

// Builds the 30-character booking key of `zeitwert.auft_nr`: the order padded right to 20, the
// number padded left to 6, then 4 blanks. For "A1" and 12 that is "A1", 18 blanks, "    12" and 4
// blanks. The widths matter because the rows are matched by this text, and a day row without a
// booking carries 30 blanks instead.
QString schluessel(const char *auftrag, int disp)
{
    return QString::fromLatin1(auftrag).leftJustified(20) + QString::number(disp).rightJustified(6) + QString(4, u' ');
}

// Fixture for the form tests. SetUp registers the form and seeds the accounts, rates and one
// order. A test then adds stored rows with `zw`, drives the form inside `mitForm`, and compares
// the tables afterwards. Stored values are whole numbers: minutes for hours (90 is 1.5 h), cents
// for euro accounts (1234 is 12.34 €) and sixty times the entry for kilometres.
class Beperszkto : public vz::test::ZeitformTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the text, which has to outlive this
        // call.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "glprog", "lobe", "auftkopf",
             "auftdisp", "aart"});
        return text.constData();
    }
    void SetUp() override
    {
        ZeitformTest::SetUp();
        // A skip or fatal failure in the base SetUp returns just from that function, so it is
        // checked here before anything is written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must come before `mitForm`, which opens the form by this registered name. TearDown takes
        // the registration back.
        beperszktoAnmelden();
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"name2", "Max"}})});
        // Accounts of kind 4 can be booked in this form. `format1` decides how the value is
        // entered and shown: 4 gives the euro mask, 7 the kilometre mask, and accounts without it
        // count as hours.
        RowValues euro = konto("EUR", "Erschwernis", 4);
        euro.insert(u"format1"_s, 4);
        RowValues km = konto("KM", "Kilometer", 4);
        km.insert(u"format1"_s, 7);
        // STD is the one account of kind 1 here, there to be refused.
        zeilen("zkto", {konto("Z1", "Schmutz", 4), konto("Z2", "Höhe", 4), konto("Z3", "Nässe", 4), euro, km,
                        konto("STD", "Standard", 1)});
        // Two ways to price an hour: type 5 is a percentage of the hour rate, so 25 at a rate of
        // 40 gives 10, while type 6 is the amount itself, here 3. Z3 has no rate, which is why it
        // can be booked without an order.
        zeilen("lobe", {R({{"typ", 5}, {"zkto_nr", "Z1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 25.0}}),
                        R({{"typ", 6}, {"zkto_nr", "Z2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 3.0}})});
        // The order starts with a surcharge total of 100, of which 40 belong to its booking 12 in
        // the next row. Booking has to move both figures by the same difference.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"wiesatz", 1}, {"text", "Straßenreinigung"}, {"ezusbg", 100.0}})});
        zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 12}, {"dispdat", kTag}, {"ezuskostbg", 40.0}})});
        // Links the program name to position 7 of the rights, the position that `recht(7, ...)`
        // sets in the read-only test.
        zeilen("glprog", {R({{"typ", "PROG"}, {"name", "BEPERSZKTO"}, {"byte", 7}})});
    }
    void TearDown() override
    {
        // Registering an empty opener removes the form's entry, so it does not stay behind for
        // tests that run later in the same process.
        vz::kl::formAnmelden(u"beperszkto"_s, {});
        ZeitformTest::TearDown();
    }

    // Stores one row for P1 on the test day. `wert` goes in as the table holds it, in minutes or
    // cents; without `auft` the row belongs to the day and not to a booking.
    void zw(const char *konto, double wert, const QString &auft = QString(30, u' '))
    {
        RowValues r = R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert}});
        r.insert(u"auft_nr"_s, auft);
        zeilen("zeitwert", {r});
    }

    // Runs `schritt` on the form opened by name with the arguments.
    void mitForm(const QVariantList &argumente, const std::function<void(beperszkto &)> &schritt)
    {
        // The step is queued first and runs once the form opens in the next line. The cast to a
        // reference throws if another form answers to the name, so a wrong registration cannot
        // pass unnoticed.
        runner.onForm(u"beperszkto"_s, [&](vz::ui::Form &form) { schritt(dynamic_cast<beperszkto &>(form)); });
        EXPECT_TRUE(vz::kl::oeffneForm(u"beperszkto"_s, argumente));
        // A step still pending would mean that the form did not come up and none of the checks in
        // `schritt` ran.
        EXPECT_EQ(runner.pendingSteps(), 0);
    }

    // Selects an account as a user would: the key is padded to the 10 characters of the field, the
    // display refreshed, then the account check run. A refused account leaves the field empty, and
    // the tests look at that instead of a return value.
    static void kontoWaehlen(beperszkto &f, int n, const char *nr)
    {
        f.getZkto_Nr[n]->setSchluessel(QString::fromLatin1(nr).leftJustified(10));
        f.getZkto_Nr[n]->Refresh();
        f.kontoPruefen(n);
    }
    // Enters a value in the unit of the row's mask and runs its check. The result tells whether
    // the value was accepted; the check may also rewrite the value, as the rounding to minutes
    // shows.
    static bool wert(beperszkto &f, int n, double w)
    {
        f.getZS[n]->setWert(w);
        return f.wertPruefen(n);
    }
    // The stored surcharge rows (the day's sums and balances left out).
    QStringList zuschlaege(const char *sql)
    {
        QStringList out;
        // Filters on the text before the first separator, so `sql` has to select `zkto_nr` as its
        // first column. With another column first the list would come back empty.
        for (const QString &z : zeilenText(sql))
            if (QStringList{u"EUR"_s, u"KM"_s, u"Z1"_s, u"Z2"_s, u"Z3"_s}.contains(z.section(u'|', 0, 0)))
                out.append(z);
        return out;
    }
};

} // namespace

TEST_P(Beperszkto, OpenedForABookingShowsItsRowsAndBooksThem)
{
    // The three rows appear in this order as rows 0, 1 and 2 of the form, which leaves row 3 free
    // for a new entry.
    zw("Z2", 90);                             // the day's own row
    zw("EUR", 1234, schluessel("A1", 12));    // a euro surcharge of the booking
    zw("Z1", 150, schluessel("A1", 12));
    // After the person and the day come the order, its number, the switch for the batch mode and
    // the hour rate, which the percentage price needs.
    mitForm({u"P1"_s, kTag, u"A1"_s, 12, false, 40.0}, [&](beperszkto &f) {
        EXPECT_EQ(f.windowTitle(), u"Tageszuschläge erfassen"_s);
        EXPECT_EQ(f.labName->caption(), u"Muster, Max am 16.03.2026"_s);
        EXPECT_EQ(f.LabAuftrag->caption(), u"A1 -    12"_s);
        EXPECT_EQ(f.labStdSatz->caption(), u"Std.Satz:  40,00 €"_s);
        EXPECT_EQ(f.labWert->caption(), u"Wert Std"_s);
        // the day's row shows, its value belongs to the day
        EXPECT_FALSE(f.getZS[0]->isEnabled());
        // The account is locked as well as the value: a day row is shown for information when the
        // form is opened for a booking.
        EXPECT_FALSE(f.getZkto_Nr[0]->isEnabled());
        // the euro row in euros, not as hours
        EXPECT_EQ(f.getZS[1]->maske(), u"###.## €"_s);
        EXPECT_EQ(f.getZS[1]->wert().toDouble(), 12.34);
        EXPECT_TRUE(f.getZS[1]->isEnabled());
        // 150 stored minutes are shown as 2.5 hours.
        EXPECT_EQ(f.getZS[2]->wert().toDouble(), 2.5);
        EXPECT_EQ(f.sayPreis[2]->wert().toDouble(), 10) << "25 % of the hour rate 40";
        EXPECT_EQ(f.Suchenauftragtext[2]->text(), u"A1 Straßenreinigung"_s);
        // a new row takes the booking with its value
        kontoWaehlen(f, 3, "Z2");
        EXPECT_EQ(f.sayPreis[3]->wert().toDouble(), 3);
        // 1.5 hours are stored as 90 minutes, as the query after booking shows.
        EXPECT_TRUE(wert(f, 3, 1.5));
        EXPECT_EQ(f.GetDisp_Nr[3]->wert().toDouble(), 12);
        EXPECT_TRUE(f.Buchen());
        EXPECT_TRUE(f.entladen()) << "the form closes after booking";
    });
    // `betrag` holds the price of one hour and not the product: 10 for Z1 and 3 for the new Z2
    // row. Z2 appears twice because the day's row and the booking's row differ in their key.
    EXPECT_EQ(zuschlaege("SELECT zkto_nr, auft_nr, wert, betrag FROM {zeitwert} ORDER BY zkto_nr, auft_nr"),
              (QStringList{u"EUR|"_s + schluessel("A1", 12).trimmed() + u"|1234|0"_s, u"Z1|"_s + schluessel("A1", 12).trimmed() + u"|150|10"_s,
                           u"Z2||90|0"_s, u"Z2|"_s + schluessel("A1", 12).trimmed() + u"|90|3"_s}));
    // 2.5 h × 10 + 1.5 h × 3; the order's total moved by the difference to 40
    EXPECT_EQ(zeilenText("SELECT ezuskostbg FROM {auftdisp}"), QStringList{u"29.5"_s});
    // The order had 100, of which 40 came from this booking; the booking now brings 29.5, so 100 -
    // 40 + 29.5 = 89.5. Bookings of the order elsewhere would keep their share.
    EXPECT_EQ(zeilenText("SELECT ezusbg FROM {auftkopf}"), QStringList{u"89.5"_s});
}

TEST_P(Beperszkto, AFailedBookingKeepsTheFormOpenWithItsRows)
{
    zw("Z1", 150, schluessel("A1", 12));
    // The refusal hits the order's total, one of several tables written by a booking, so the test
    // shows that the other writes are undone with it.
    ablehnen(u"auftkopf"_s, u"UPDATE"_s); // the order's total cannot be moved
    mitForm({u"P1"_s, kTag, u"A1"_s, 12, false, 40.0}, [&](beperszkto &f) {
        // 3 hours would be stored as 180 minutes; the unchanged 150 after the test proves that the
        // row was not kept.
        EXPECT_TRUE(wert(f, 0, 3));
        EXPECT_FALSE(f.Buchen());
        EXPECT_FALSE(f.entladen());
        EXPECT_TRUE(boxes().last().startsWith(u"Die Tageszuschläge konnten nicht gebucht werden!\r\r"_s));
        EXPECT_EQ(f.getZS[0]->wert().toDouble(), 3) << "the row as typed";
        // The refused booking left the form open, so the step has to close it itself.
        f.Verlassen();
    });
    EXPECT_EQ(zuschlaege("SELECT zkto_nr, wert FROM {zeitwert}"), QStringList{u"Z1|150"_s}) << "nothing written";
    EXPECT_EQ(zeilenText("SELECT ezuskostbg FROM {auftdisp}"), QStringList{u"40"_s});
}

TEST_P(Beperszkto, AccountChecksMasksAndValueRules)
{
    // An empty order with number 0 opens the form for the day alone; the batch switch and the hour
    // rate may be left out.
    mitForm({u"P1"_s, kTag, QString(), 0}, [&](beperszkto &f) {
        EXPECT_EQ(f.LabAuftrag->caption(), u"Tageszuschlag"_s);
        EXPECT_EQ(f.labStdSatz->caption(), u"Std-Satz:"_s);
        // an account with rates needs a booking; a standard account is never booked here
        kontoWaehlen(f, 0, "Z1");
        EXPECT_TRUE(f.getZkto_Nr[0]->schluesselLeer());
        kontoWaehlen(f, 0, "STD");
        EXPECT_TRUE(f.getZkto_Nr[0]->schluesselLeer());
        EXPECT_EQ(boxes(), (QStringList{u"Dieses Zeitkonto kann ohne Auftragsbuchung nicht bebucht werden. \r\r --> "
                                        u"Automatikkonto für Auftragszuschlag"_s,
                                        u"Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!"_s}));
        // Row 0 can be used again, since both refusals cleared its account.
        kontoWaehlen(f, 0, "KM");
        EXPECT_EQ(f.getZS[0]->maske(), u"#### KM"_s);
        // The limit of 24 belongs to hours, so 25 kilometres pass without a message and the count
        // of boxes stays at 2.
        EXPECT_TRUE(wert(f, 0, 25));
        EXPECT_EQ(f.getZS[0]->wert().toDouble(), 25) << "kilometres: no warning";
        EXPECT_EQ(boxes().size(), 2);
        kontoWaehlen(f, 1, "Z3");
        EXPECT_EQ(f.getZS[1]->maske(), u"###.## Std"_s);
        // More than 24 hours brings a message but is still accepted: the check returns true,
        // unlike the minute check in HH,MM mode, which refuses.
        EXPECT_TRUE(wert(f, 1, 25));
        EXPECT_EQ(boxes().last(), u"ACHTUNG: WERT größer als 24 Stunden !"_s);
        // 1.009 h are 60.54 minutes, rounded to 61; shown again, 61 / 60 = 1.0167 becomes 1.02.
        EXPECT_TRUE(wert(f, 1, 1.009));
        EXPECT_EQ(f.getZS[1]->wert().toDouble(), 1.02) << "decimal hours to whole minutes (61), shown in hundredths";
        kontoWaehlen(f, 2, "EUR");
        EXPECT_TRUE(wert(f, 2, 7.5));
        EXPECT_TRUE(f.Buchen());
    });
    // The three units side by side: 7.50 € as 750 cents, 25 km as 25 × 60 = 1500, and 1.009 h as
    // 61 minutes.
    EXPECT_EQ(zuschlaege("SELECT zkto_nr, wert FROM {zeitwert} ORDER BY zkto_nr"),
              (QStringList{u"EUR|750"_s, u"KM|1500"_s, u"Z3|61"_s}));
}

TEST_P(Beperszkto, HoursAndMinutesAtTheInstallationsOfTheRule)
{
    // Both settings have to be in place before the form opens, because its caption, masks and text
    // column are checked right after opening.
    env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"1"_s);
    env.set(u"plz"_s, u"145"_s);
    // 450 minutes are 7 hours 30 minutes, shown as 7.30 in this mode and not as the decimal 7.5.
    zw("Z2", 450);
    mitForm({u"P1"_s, kTag, QString(), 0}, [&](beperszkto &f) {
        EXPECT_EQ(f.labWert->caption(), u"   HH,MM"_s);
        EXPECT_EQ(f.labWert->toolTip(), u"Eingabe Stunden Minuten HH,MM"_s);
        EXPECT_FALSE(f.txtText[0]->isHidden()) << "the text column at 145";
        EXPECT_EQ(f.getZS[0]->maske(), u"##.##"_s);
        EXPECT_NEAR(f.getZS[0]->wert().toDouble(), 7.30, 1e-9);
        // The digits after the point are minutes here, so 2.75 would mean 75 minutes and is
        // refused, while 2.30 is 2 × 60 + 30 = 150 minutes.
        EXPECT_FALSE(wert(f, 0, 2.75));
        EXPECT_EQ(boxes().last(), u" Ungültiger Minutenwert > 59"_s);
        EXPECT_TRUE(wert(f, 0, 2.30));
        kontoWaehlen(f, 1, "EUR");
        EXPECT_EQ(f.getZS[1]->maske(), u"###.## €"_s) << "amounts keep their mask in h,mm mode";
        // The same 2.75 that was refused as a time passes as an amount and is stored as 275 cents.
        EXPECT_TRUE(wert(f, 1, 2.75));
        EXPECT_TRUE(f.Buchen());
    });
    EXPECT_EQ(zuschlaege("SELECT zkto_nr, wert FROM {zeitwert} ORDER BY zkto_nr"),
              (QStringList{u"EUR|275"_s, u"Z2|150"_s}));
}

TEST_P(Beperszkto, ReadOnlyRightBooksNothing)
{
    // Set before opening, so that the form starts with `nStatus` 1 instead of the 2 of full
    // rights.
    recht(7, u'1');
    mitForm({u"P1"_s, kTag, QString(), 0}, [&](beperszkto &f) {
        EXPECT_EQ(f.nStatus, 1);
        // The button state is looked at after the form has been shown and its pending events
        // handled.
        f.show();
        QApplication::processEvents();
        EXPECT_FALSE(f.butBuchen->Command1->isEnabled());
        kontoWaehlen(f, 0, "Z3");
        // Row 0 holds a complete entry, so the refusals below come from the right and not from an
        // empty form. F10 and a direct call of `Buchen` are tried separately, because a disabled
        // button stops neither of them.
        f.getZS[0]->setWert(2.0);
        f.TasteF10();
        EXPECT_FALSE(f.Buchen());
        f.Verlassen();
    });
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert}"), QStringList{u"0"_s});
}

TEST_P(Beperszkto, F10BooksWithFullRights)
{
    mitForm({u"P1"_s, kTag, QString(), 0}, [&](beperszkto &f) {
        EXPECT_EQ(f.nStatus, 2);
        kontoWaehlen(f, 0, "Z3");
        f.getZS[0]->setWert(2.0);
        // F10 takes the same way as the button: the entry is booked and the form closes.
        f.TasteF10();
        EXPECT_TRUE(f.entladen());
    });
    EXPECT_EQ(zuschlaege("SELECT zkto_nr, wert FROM {zeitwert}"), QStringList{u"Z3|120"_s});
}

TEST_P(Beperszkto, BatchModeWorksOnTheHostsCursorInBothLayouts)
{
    // In batch mode the form works in the session of its opener, so the host has to open the
    // tables the form reads there.
    for (const char *t : {"zkto", "lobe", "auftkopf", "pers"})
        use(*sitzung, QString::fromLatin1(t));
    // The layouts differ in field names and in unit: the older one holds decimal hours, the newer
    // one minutes. The same 1.5 hours are therefore appended as 1.5 or as 90.
    for (const bool aelter : {true, false}) {
        SCOPED_TRACE(aelter ? "older layout" : "newer layout");
        auto c = vz::test::mobZeitAnlegen(*sitzung, aelter);
        ASSERT_TRUE(c.ok());
        const QString wertfeld = vz::test::mobZeitWertfeld(aelter);
        VZ_ASSERT_OK((*c)->append({{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, kTag}, {u"zkto_nr"_s, u"Z2"_s},
                                   {wertfeld, aelter ? 1.5 : 90.0}}));
        // This line is marked as booked. It has to stay out of the form, so row 1 remains empty.
        VZ_ASSERT_OK((*c)->append({{u"pers_nr"_s, u"P1"_s}, {u"datum"_s, kTag}, {u"zkto_nr"_s, u"Z1"_s},
                                   {wertfeld, 60.0}, {vz::test::mobZeitGebuchtfeld(aelter), true}}));
        // The fifth argument turns the batch mode on.
        mitForm({u"P1"_s, kTag, QString(), 0, true}, [&](beperszkto &f) {
            EXPECT_EQ(f.datensitzung().get(), sitzung) << "the opener's session";
            EXPECT_EQ(f.getZS[0]->wert().toDouble(), 1.5);
            EXPECT_TRUE(f.getZkto_Nr[1]->schluesselLeer()) << "a booked line is not shown";
            EXPECT_TRUE(wert(f, 0, 2));
            EXPECT_TRUE(f.Buchen());
        });
        // Back to the first line, the one edited in the form. Its 2 hours have to come back in the
        // unit of the layout, as 2.0 or as 120.
        VZ_ASSERT_OK((*c)->first());
        EXPECT_EQ((*c)->value(wertfeld).toDouble(), aelter ? 2.0 : 120.0);
        EXPECT_TRUE((*c)->hasChanges()) << "the opener saves its cursor";
        // The result is left in the cursor as an unsaved change, so the value table stays empty
        // until the host saves.
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {zeitwert}"), QStringList{u"0"_s});
    }
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL, with the engine in the
// test name.
INSTANTIATE_TEST_SUITE_P(Engines, Beperszkto, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
