// The single outside-invoice booking form offscreen on both engines: its
// opening modes with each caller's arguments, the invoice shown with amounts
// computed anew, the supplier's VAT code and discount, the surcharge typed as
// an amount, the red budget rest, the field enabling, and the save through
// the one writer (a missing supplier refused with nothing written).
#include "forms/fremdrechnung/veauftfr.h"
#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "tests/forms/einzelbuchungstest.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

class Veauftfr : public vz::test::Einzelbuchungstest<veauftfr> {
protected:
    Veauftfr() : Einzelbuchungstest(u"vebuchfre"_s, [] {}) {}

    QList<vz::db::SeedRows> seeds() const override
    {
        // Code "1" has 19 % in both prozent and abprozent, so its rate does not depend on which of
        // them applies. The invoice of B1 4 stores 16 % instead: 100 net with 19 % is 119.00, less
        // 2 % discount (2.38) 116.62, while 16 % would give 113.68, so the total tells which rate
        // was used.
        const QList<vz::db::SeedRows> eigene{
            {u"aart"_s, {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}})}},
            {u"ustc"_s,
             {zeile({{"ustc_nr", u"0"_s}, {"bez", u"ohne"_s}, {"prozent", 0.0}}),
              zeile({{"ustc_nr", u"1"_s}, {"bez", u"voll"_s}, {"prozent", 19.0}, {"abdatum", QDate(2020, 1, 1)},
                     {"abprozent", 19.0}})}},
            {u"lief"_s,
             {zeile({{"lief_nr", u"L1"_s}, {"name1", u"Baustoffe"_s}, {"strasse", u"Hauptstr. 1"_s}, {"plz", 1067},
                     {"ort", u"Dresden"_s}, {"ustc_nr", u"1"_s}, {"skonto", 2.0}}),
              zeile({{"lief_nr", u"L2"_s}, {"name1", u"Schrauben"_s}, {"ustc_nr", u"0"_s}, {"skonto", 3.0}})}},
            // B1 4 carries an invoice; B1 5, newer, a staff booking without one
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 10)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"efrekostbg", 116.62}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"eperskostbg", 40.0}})}},
            {u"auftrech"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"lief_nr", u"L1"_s}, {"rgnr", u"R-4"_s},
                     {"rgdat", QDate(2026, 3, 9)}, {"ergbetrag", 100.0}, {"ustc_nr", u"1"_s}, {"ustproz", 16.0},
                     {"skontoproz", 2.0}, {"ebrgbetrag", 116.62}})}},
        };
        return grundzeilen(2, u"Hecke"_s) + eigene;
    }

    double gesamt() const { return f->sayGesamtBruttoBG->wert().toDouble(); }
};

TEST_P(Veauftfr, EachCallerOpensItsMode)
{
    struct Fall {
        const char *name;
        const char *modus;
        QVariantList argumente;
        // How the form was opened: 0 without a booking named or from the list, 1 on an existing
        // booking, 2 on an order whose named booking does not exist, 3 with a delivery note's
        // line. B1 4 in mode "B" gives 0, not 1, although a booking is named.
        int was;
        bool neu;
        const char *gezeigt; // order and number shown (0: a new one), "" for none
        const char *lieferant;
        double gesamt;
    };
    // The hand-over has nine values, against two for a named booking, and its booking number is 0.
    // 50 net plus 19 % is 59.50, less the supplier's 2 % (1.19) 58.31.
    const QVariantList lieferschein{u"B1"_s, 0,    u"L1"_s,           u"LS-9"_s,       QDate(2026, 3, 8), 50.0,
                                    19.0,    QDate(2026, 3, 9), u"Baustoffe\nLS-Nr.: 9 vom 08.03.2026"_s};
    const Fall faelle[] = {
        // the newest booking with an invoice, its total computed anew from the code's rate (19, not the stored 16)
        {"ohne Argumente", "", {}, 0, false, "B1 4", "L1", 116.62},
        // on the staff booking without an invoice: its fields empty
        {"Personalbuchung", "", {u"B1"_s, 5}, 1, false, "B1 5", "", 0},
        {"Auftrag ohne die Disposition", "", {u"B1"_s, 9}, 2, true, "B1 0", "", 0},
        // the delivery-note line: 50 net, 19 %, the supplier's 2 % discount
        {"Lieferschein", "", lieferschein, 3, true, "B1 0", "L1", 58.31},
        {"Liste neu", "N", {}, 0, true, "", "", 0},
        {"Liste bearbeiten", "B", {u"B1"_s, 4}, 0, false, "B1 4", "L1", 116.62},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        env.set(u"StammdatenModus"_s, QString::fromLatin1(fall.modus));
        oeffneForm(fall.argumente);
        EXPECT_EQ(f->windowTitle(), u"Fremdrechnungen buchen"_s);
        EXPECT_EQ(f->was, fall.was);
        EXPECT_EQ(bool(f->ModusNeu), fall.neu);
        const QString soll = QString::fromLatin1(fall.gezeigt);
        // The text after "B1 " is the number: "B1 4" expects schluessel("B1", 4), and "B1 0" the
        // key with number 0 of a new booking. An empty text expects no key at all.
        EXPECT_EQ(gezeigt(), soll.isEmpty() ? QString() : schluessel("B1", soll.mid(3).toInt()));
        EXPECT_EQ(f->getLieferant->schluesselText().trimmed(), QString::fromLatin1(fall.lieferant));
        EXPECT_NEAR(gesamt(), fall.gesamt, 1e-9);
        if (fall.was == 2 || fall.was == 3) {
            EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s) << "the order taken over";
        }
        schliessen();
    }
    // The last case left "B" in the setting; the opening below has to start without a mode.
    env.set(u"StammdatenModus"_s, QString());

    // the list's multiple booking: remembered, the hand-over cleared
    env.set(u"ToAwKey"_s, u"MEHRFACH"_s);
    // The wish for a multiple booking comes in ToAwKey, the same setting in which a form hands
    // back its result, so it must not be left standing there.
    oeffneForm();
    EXPECT_TRUE(f->lMehrfach);
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
}

TEST_P(Veauftfr, TheSupplierBringsVatCodeAndDiscountAndTheSurchargeMayBeTypedAsAmount)
{
    struct Fall {
        const char *tabelle;
        const char *lieferant;
        const char *code;
        double skonto;
    };
    // below "1" the supplier's code; above "1" the code in the mask (L1's "1") stays
    for (const Fall &fall : {Fall{"0", "L2", "0", 3}, Fall{"2", "L2", "1", 3}}) {
        SCOPED_TRACE(fall.tabelle);
        env.set(u"MWSTTABELLE"_s, QString::fromLatin1(fall.tabelle));
        oeffneForm();
        // Opened without arguments the form shows B1 4 with code "1". The case with table "2"
        // needs this start: only from "1" can it be seen that L2's own code "0" was not taken
        // over.
        ASSERT_EQ(f->getcboUstc_Nr->wert().toString().trimmed(), u"1"_s);
        eintippen(f->getLieferant->textfeld(), QString::fromLatin1(fall.lieferant));
        EXPECT_EQ(f->getcboUstc_Nr->wert().toString().trimmed(), QString::fromLatin1(fall.code));
        EXPECT_DOUBLE_EQ(f->getSkontoProz->wert().toDouble(), fall.skonto);
        schliessen();
    }

    oeffneForm();
    // The postcode is stored as the number 1067 and shown with five digits. The L2 typed before
    // was never saved, so L1 is back.
    EXPECT_EQ(f->sayLief->caption(), u"Hauptstr. 1\n01067 Dresden"_s);
    // 10.00 on 119.00 less 2.38: the rate 8.57, computed back 9.99
    eintippen(f->sayAufschlagBG, u"10"_s);
    // The typed amount becomes a rate with two decimals, and the amount is then worked out from
    // that rate: 10 of 116.62 is 8.5748 %, kept as 8.57, and 8.57 % of 116.62 is 9.9943, shown as
    // 9.99. The typed 10 does not stay, and the total is 116.62 + 9.99 = 126.61.
    EXPECT_DOUBLE_EQ(f->getAufProz->wert().toDouble(), 8.57);
    EXPECT_DOUBLE_EQ(f->sayAufschlagBG->wert().toDouble(), 9.99);
    EXPECT_NEAR(gesamt(), 126.61, 1e-9);
    EXPECT_TRUE(f->geaendert()) << "a pending change";
}

TEST_P(Veauftfr, TheFieldsFollowTheSettingsAndTheInstallation)
{
    struct Fall {
        const char *keine, *kost, *plz;
        // Expected state of the expense post, the cost centre and the ledger account. In these
        // cases the cost centre is off at Kost "0" and on at "2" and "4", the expense post is open
        // only at plz "121" and the account only at "123".
        bool ausgabe, kost_, konto;
    };
    for (const Fall &fall : {Fall{"0", "0", "99", false, false, false}, Fall{"0", "2", "121", true, true, false},
                             Fall{"1", "4", "123", false, true, true}}) {
        SCOPED_TRACE(fall.plz);
        env.set(u"KeineZusatzFelderImAuftrag"_s, QString::fromLatin1(fall.keine));
        env.set(u"Kost"_s, QString::fromLatin1(fall.kost));
        env.set(u"plz"_s, QString::fromLatin1(fall.plz));
        // on the staff booking: its expense post is locked except at 121
        oeffneForm({u"B1"_s, 5});
        ASSERT_EQ(f->was, 1);
        EXPECT_EQ(m().oAuftrag->getUHhst->isEnabled(), fall.ausgabe);
        EXPECT_EQ(m().oAuftrag->getKost_Nr->isEnabled(), fall.kost_);
        EXPECT_EQ(f->getsSako_Nr->isEnabled(), fall.konto);
        EXPECT_EQ(f->labKonto->font().bold(), fall.konto);
        schliessen();
    }
}

TEST_P(Veauftfr, TheSaveAsksForASupplierAndWritesTheTotalOnTheDisposition)
{
    // Gives B1 its expense posts, which the new booking takes over. The save asks for an expense
    // post before it asks for a supplier, so without them the message expected below would be
    // another one.
    ausfuehren("UPDATE {auftkopf} SET uhst_nr = 'U1', uhst_nrmat = 'U1' WHERE auft_nr = 'B1'");
    // Puts the invoice date typed below, 05.03.2026, before the end of the business year; a date
    // outside that year makes the save show a warning.
    env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    oeffneForm({u"B1"_s, 9});
    ASSERT_EQ(f->was, 2);
    datumTippen();
    eintippen(f->getRGNr, u"R-9"_s);
    eintippen(f->getrgDatum->getDatum, u"05.03.2026"_s);
    eintippen(f->getBetrag, u"200"_s);
    const QStringList vorher = zeilenText("SELECT auft_nr, disp_nr, efrekostbg FROM {auftdisp} ORDER BY disp_nr");
    auto n = boxen().size();
    EXPECT_FALSE(f->speichernUeberSchreiber());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie müssen einen Lieferanten angeben"_s});
    EXPECT_EQ(zeilenText("SELECT auft_nr, disp_nr, efrekostbg FROM {auftdisp} ORDER BY disp_nr"), vorher)
        << "nothing written";
    EXPECT_TRUE(f->ModusNeu) << "the entry kept";

    eintippen(f->getLieferant->textfeld(), u"L2"_s);
    // L2: code "0", discount 3 %: 200 − 6
    EXPECT_NEAR(gesamt(), 194.0, 1e-9);
    n = boxen().size();
    ASSERT_TRUE(f->speichernUeberSchreiber()) << boxenSeit(n).join(u" | "_s).toStdString();
    // B1 already has bookings 4 and 5, so the new one gets 6; one row also shows that the refused
    // save left nothing behind.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, efrekostbg FROM {auftdisp} WHERE disp_nr > 5"),
              QStringList{u"6|5|194"_s});
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString()) << "a booking form naming an order gets no key";
    EXPECT_TRUE(f->entladen()) << "opened for one booking: closed after the save";
}

// The three searches: by date (the outside-invoice bookings of the day), by
// order from the date on and by invoice; the booking chosen is shown without
// the save question, its invoice read anew.
TEST_P(Veauftfr, TheSearchesShowTheChosenBookingWithoutAsking)
{
    // Both selections are replaced by fakes that hand back B1 4 whatever is searched, so the test
    // covers the arguments passed and what the form does with the key.
    for (const char *name : {"toauftdispaw", "toauftrechaw"})
        fake(QString::fromLatin1(name), {}, schluessel("B1", 4));
    oeffneForm({u"B1"_s, 5});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    EXPECT_EQ(f->suchbereich->getSuchenBuchung->objectName(), u"getSuchenAuftRech"_s);
    eintippen(f->getBetrag, u"12"_s);
    const auto n = boxen().size();
    f->suchbereich->getSuchenBuchung->setText(u"R-4"_s);
    f->suchbereich->getSuchenBuchung->klicken(1);
    EXPECT_EQ(geoeffnet.value(0), u"toauftrechaw(1,R-4,2026-03-01)"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{}) << "no save question";
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->getLieferant->schluesselText().trimmed(), u"L1"_s);
    // The total is again that of the stored 100 net; the typed 12 is gone, so the invoice was read
    // anew and not kept from the mask.
    EXPECT_NEAR(gesamt(), 116.62, 1e-9);

    f->suchbereich->getSuchenAuftrag->setText(u"Hecke"_s);
    f->suchbereich->getSuchenAuftrag->klicken(2);
    EXPECT_EQ(geoeffnet.value(1), u"toauftdispaw(2,Hecke,5,2026-03-01,false,true)"_s);
    klicken(f->suchbereich->butSuchenVonDatum);
    EXPECT_EQ(geoeffnet.value(2), u"toauftdispaw(5,2026-03-01,5)"_s);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftfr, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
