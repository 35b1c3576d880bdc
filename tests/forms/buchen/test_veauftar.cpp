// The material booking form offscreen on both engines, with its real parts:
// the openings (browsing, rent, a given disposition, one hidden by the
// filter, a delivery-note line), the save through the one writer replacing
// the material lines with their stock (re-save, change, removal, fixed-price
// lines kept, rent both ways), fuel in the ledger row, a failure between two
// tables leaving every table and the stock as they were, the line checks and
// the pending entry's question, the print of the issue note by name.
#include "forms/buchen/veauftar.h"
#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "tests/forms/einzelbuchungstest.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;
using vz::test::kTag;
using vz::test::zeile;

namespace {

// The fixture of the material booking form. It seeds one order with three dispositions and adds
// helpers that act as a clerk would: artikel() enters a line, zeileOeffnen() takes one up again.
// The tests then compare the tables through bestand() and stand(), so they judge a save by the
// rows written and not by the form's own fields.
class Veauftar : public vz::test::Einzelbuchungstest<veauftar> {
protected:
    Veauftar() : Einzelbuchungstest(u"vebucharti"_s, &vz::kl::vebuchartiAnmelden) {}

    QList<vz::db::SeedRows> seeds() const override
    {
        // One day before kTag, which is 12 March. Disposition 6 is dated kTag and is therefore
        // newer than 4 and 5, which matters for the choice made when browsing.
        const QDate tag(2026, 3, 11);
        // The amounts fit together and the tests build on that: disposition 4 has 5 x 5 = 25
        // material, 40 staff and 100 fixed price, and its vehicle ledger row holds the sum of 165.
        // The rent disposition has 2 x 20 = 40. The stock stands both in the article row and per
        // storage place, with equal values at the start.
        const QList<vz::db::SeedRows> eigene{
            {u"aart"_s,
             {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Streuen"_s}}),
              zeile({{"aart_nr", u"A2"_s}, {"bez", u"Einkleiden"_s}, {"fumabuch", u"P"_s}}),
              zeile({{"aart_nr", u"A3"_s}, {"bez", u"Tanken"_s}, {"fumabuch", u"F"_s}})}},
            {u"pers"_s, {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Huber"_s}, {"name2", u"Anna"_s}})}},
            {u"obje"_s, {zeile({{"obje_nr", u"O1"_s}, {"bez", u"Rathaus"_s}})}},
            {u"lort"_s, {zeile({{"lort_nr", u"L1"_s}, {"bez", u"Halle"_s}})}},
            {u"arti"_s,
             {zeile({{"arti_nr", u"M1"_s}, {"bez", u"Streusalz"_s}, {"lager", true}, {"evkpreis", 5.0},
                     {"einheit", 1}, {"bestand", 10.0}}),
              zeile({{"arti_nr", u"K1"_s}, {"bez", u"Diesel"_s}, {"lager", true}, {"evkpreis", 1.5}, {"einheit", 1},
                     {"kosttyp", 1}, {"bestand", 100.0}}),
              zeile({{"arti_nr", u"R1"_s}, {"bez", u"Absperrgitter"_s}, {"lager", true}, {"mietpreis", 20.0},
                     {"einheit", 1}, {"bestand", 3.0}}),
              // work clothing, not kept in stock
              zeile({{"arti_nr", u"H1"_s}, {"bez", u"Warnjacke"_s}, {"lager", false}, {"evkpreis", 30.0},
                     {"einheit", 1}, {"kosttyp", 9}})}},
            {u"artibest"_s,
             {zeile({{"arti_nr", u"M1"_s}, {"lort_nr", u"L1"_s}, {"bestand", 10.0}}),
              zeile({{"arti_nr", u"K1"_s}, {"lort_nr", u"L1"_s}, {"bestand", 100.0}}),
              zeile({{"arti_nr", u"R1"_s}, {"lort_nr", u"L1"_s}, {"bestand", 3.0}})}},
            // B1 4 with 5 of M1 and a fixed-price line on vehicle LKW1; B1 5 a rent disposition; B1 6 newer, planned
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", tag}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Vier"_s}, {"fuma_nr", u"LKW1"_s}, {"satzart", u"F"_s},
                     {"eperskostbg", 40.0}, {"ematkostbg", 25.0}, {"efeskostbg", 100.0}, {"miete", false}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"dispdat", tag}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 4}, {"text", u"Miete"_s}, {"ematkostbg", 40.0}, {"miete", true}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 6}, {"dispdat", kTag}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 1}, {"text", u"Sechs"_s}, {"ematkostbg", 99.0}, {"miete", false}})}},
            {u"auftarti"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"lfd_nr", 1}, {"dispdat", tag}, {"artiart", 3},
                     {"arti_nr", u"M1"_s}, {"lort_nr", u"L1"_s}, {"bez", u"Streusalz"_s}, {"einheit", 1},
                     {"kalkmenge", 5.0}, {"liefermenge", 5.0}, {"eeinzelpreis", 5.0}, {"miete", false}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"lfd_nr", 2}, {"dispdat", tag}, {"artiart", 4},
                     {"bez", u"Pauschale"_s}, {"kalkmenge", 1.0}, {"liefermenge", 1.0}, {"eeinzelpreis", 100.0},
                     {"miete", false}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"lfd_nr", 1}, {"dispdat", tag}, {"artiart", 3},
                     {"arti_nr", u"R1"_s}, {"lort_nr", u"L1"_s}, {"bez", u"Absperrgitter"_s}, {"einheit", 1},
                     {"kalkmenge", 2.0}, {"liefermenge", 2.0}, {"eeinzelpreis", 20.0}, {"miete", true}})}},
            {u"fumakost"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"LKW1"_s}, {"datum", tag}, {"kz", u"E"_s}, {"ebrutto", 165.0},
                     {"auft_nr", u"B1"_s}, {"disp_nr", 4}})}},
            // a delivery note's line on order B1, not booked yet
            {u"liefbewe"_s,
             {zeile({{"liefkopf_nr", 77}, {"posnr", 2}, {"arti_nr", u"M1"_s}, {"lort_nr", u"L1"_s}, {"menge", 4.0},
                     {"epreis", 5.0}, {"eendpreis", 20.0}, {"auft_nr", u"B1"_s}, {"disp_nr", 0}})}},
        };
        // The shared base rows come first, then the rows of this form.
        return grundzeilen(1, u"Winterdienst"_s) + eigene;
    }

    // The print's fake also records setting Auft_Nr.
    void druckFake() { fake(u"awartiau"_s, [] { return ProjektUmgebung().text(u"Auft_Nr"_s); }); }
    // Reaches the part through the form on each call, so it refers to the form opened last. A
    // reference kept across a new opening would point into the old form.
    vz::kl::vebucharti &ar() { return f->material(); }
    // The lines in the form's list as "article:quantity", for example "M1:5,00". The quantity is
    // the displayed text, hence the comma, while the values read from the database print as plain
    // numbers.
    QStringList liste()
    {
        QStringList out;
        for (int i = 0; i < ar().oleListbox->ListCount(); ++i)
            out << ar().oleListbox->CellText(i, 1).trimmed() + u':' + ar().oleListbox->CellText(i, 4).trimmed();
        return out;
    }
    // An article line taken into the list.
    bool artikel(const QString &nr, double menge)
    {
        eintippen(ar().getArti_Nr->textfeld(), nr);
        ar().getMenge->setWert(menge);
        // The quantity is set from code, so the step that follows leaving the field is called by
        // hand before the line is taken over.
        ar().mengeVerlassen();
        return ar().uebernehmen();
    }
    // Selects a row and loads it into the entry fields. A following uebernehmen() then changes
    // that row, and loeschen() removes it.
    void zeileOeffnen(int zeile)
    {
        ar().oleListbox->setListIndex(zeile);
        ar().MaskeFuellen();
    }

    // A snapshot of the six tables a save can touch: dispositions, lines, stock per place, stock
    // per article, vehicle ledger and order head. Each query is sorted, so two snapshots can be
    // compared directly on either engine.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, dispdat, eperskostbg, ematkostbg, efeskostbg, miete "
              "FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, lfd_nr, artiart, arti_nr, lort_nr, liefermenge, eeinzelpreis, miete "
              "FROM {auftarti} ORDER BY auft_nr, disp_nr, lfd_nr",
              "SELECT arti_nr, lort_nr, bestand FROM {artibest} ORDER BY arti_nr",
              "SELECT arti_nr, bestand FROM {arti} ORDER BY arti_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, kz, ebrutto, spritt FROM {fumakost} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"})
            out += zeilenText(sql);
        return out;
    }
    // The stock per storage place as "article|quantity". The untouched articles are listed too, so
    // an unwanted movement on one of them is noticed.
    QStringList bestand() { return zeilenText("SELECT arti_nr, bestand FROM {artibest} ORDER BY arti_nr"); }
};

TEST_P(Veauftar, EveryOpeningModeShowsItsDispositionOrStartsItsBooking)
{
    struct Fall {
        const char *name;
        QVariantList argumente;
        const char *titel;
        // The opening mode the form settles on: 0 for browsing, 1 for a given disposition that is
        // shown, 2 for a new booking on the given order. Further tests meet 3 for a delivery-note
        // line and 4 for a new booking prepared from a given disposition.
        int was;
        QString disp; // empty: a new booking
        QStringList zeilen;
    };
    const QList<Fall> faelle{
        // the newest of status 5 with a material total; B1 6 is newer but planned; the fixed-price line not listed
        {"browsing", {}, "Material buchen", 0, schluessel("B1", 4), {u"M1:5,00"_s}},
        {"rent", {u"MIETE"_s}, "Ausgangslieferscheine für Miete buchen", 0, schluessel("B1", 5), {u"R1:2,00"_s}},
        {"given disposition", {u"B1"_s, 4}, "Material buchen", 1, schluessel("B1", 4), {u"M1:5,00"_s}},
        // a rent disposition or one of status 1 is hidden by the filter: a new booking on the order
        {"hidden by the filter", {u"B1"_s, 5}, "Material buchen", 2, QString(), {}},
        {"planned only", {u"B1"_s, 6}, "Material buchen", 2, QString(), {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffneForm(fall.argumente);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(fall.titel));
        EXPECT_EQ(f->was, fall.was);
        // A case without a disposition key has to start a new booking, one with a key must not.
        EXPECT_EQ(f->ModusNeu, fall.disp.isEmpty());
        if (fall.disp.isEmpty())
            EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s) << "the order taken over";
        else
            EXPECT_EQ(gezeigt(), fall.disp);
        EXPECT_EQ(liste(), fall.zeilen);
        // The same button serves two papers: the caption and the captions' condition follow the
        // rent mode found by the form itself, not the argument passed.
        EXPECT_EQ(f->butListeDrucken->Caption(),
                  f->miete ? u"Lieferschein drucken"_s : u"\\<Materialentnahmeschein"_s);
        EXPECT_EQ(ar().getoptLagerFreie->button(2)->isEnabled(), !f->miete) << "no free articles in rent";
        EXPECT_FALSE(m().oAuftrag->getctrlErledigt->isVisible()) << "no done box";
        // Closes the form so that the next case opens from the start.
        schliessen();
    }
    // no disposition with a material total: only "Neu" (and invoicing)
    ausfuehren("UPDATE {auftdisp} SET ematkostbg = 0");
    // With all material totals at 0 the browsing filter matches no disposition, so moving and
    // saving are off and only a new booking can be begun.
    oeffneForm();
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_FALSE(f->lNavButton);
    EXPECT_FALSE(f->lSpeichernButton);
    EXPECT_TRUE(f->lNeuButton);
}

// The form's own search area: the material bookings of the search date, by
// order or by article from the date on, rent lines in rent mode; a pick asks
// the save question ("Nein" drops the edit) and shows the disposition; one
// the view's filter hides leaves the shown booking.
TEST_P(Veauftar, TheSearchAreaFindsTheFormsBookingsAndShowsAPickAfterTheSaveQuestion)
{
    // The key the faked selection forms hand back through ToAwKey. Empty stands for a selection
    // closed without a choice; the lambda captures it by reference, so a test changes it between
    // two clicks.
    QString antwort;
    for (const char *name : {"toauftdispaw", "toauftartiaw"})
        fakes.fake(QString::fromLatin1(name), [&](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, antwort); });
    struct Fall {
        const char *name;
        QVariantList argumente;
        QString gezeigt;
        QStringList aufrufe;
    };
    // The calls are expected in the order in which the test clicks: search date, order text,
    // article number. Between the two cases only the rent argument differs, false or true.
    const QList<Fall> faelle{
        {"material", {}, schluessel("B1", 4),
         {u"toauftartiaw(5,*,2026-03-09,false)"_s, u"toauftdispaw(2,Hecke,3,2026-03-01,false,true)"_s,
          u"toauftartiaw(1,M1,2026-03-01,false,false,true)"_s}},
        {"rent", {u"MIETE"_s}, schluessel("B1", 5),
         {u"toauftartiaw(5,*,2026-03-09,true)"_s, u"toauftdispaw(2,Hecke,3,2026-03-01,true,true)"_s,
          u"toauftartiaw(1,M1,2026-03-01,true,false,true)"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The log of opened forms goes on across openings, so it is emptied before each case.
        geoeffnet.clear();
        oeffneForm(fall.argumente);
        ASSERT_EQ(gezeigt(), fall.gezeigt);
        vz::kl::buchungssuche &s = *f->suchbereich;
        EXPECT_EQ(s.getSuchenBuchung->objectName(), u"getSuchenAuftArti"_s);
        // The previous case leaves the key of disposition 6 here; without clearing it the first
        // search would already make a pick.
        antwort.clear();
        // the date from the calendar button, searched by the search button
        vz::test::suchdatumAusKalender(s, QDate(2026, 3, 9));
        EXPECT_EQ(geoeffnet, QStringList{}) << "the pick alone searches nothing";
        klicken(s.butSuchenVonDatum);
        // Sets the start date for the next two searches. Both calls carry 2026-03-01 with the
        // "from this date on" flag, while the date search before it asked for its single day.
        s.getSuchenVonDatum->getDatum->setDatum(QDate(2026, 3, 1));
        s.getSuchenAuftrag->setText(u"Hecke"_s);
        // The button number becomes the mode of the call: 2 searches the text "Hecke", and the
        // click on 1 below searches the number "M1".
        s.getSuchenAuftrag->klicken(2);
        s.getSuchenBuchung->setText(u"M1"_s);
        s.getSuchenBuchung->klicken(1);
        EXPECT_EQ(geoeffnet, fall.aufrufe);
        EXPECT_EQ(gezeigt(), fall.gezeigt) << "nothing chosen";
        EXPECT_EQ(s.getSuchenBuchung->text(), u"M1"_s) << "the typed text stays";
        // B1 6 is planned only: hidden by the filter, the shown booking stays (the header bar's pick too)
        antwort = schluessel("B1", 6);
        s.getSuchenBuchung->klicken(1);
        EXPECT_EQ(gezeigt(), fall.gezeigt);
        // The second way to pick a booking, from the header bar. It has to respect the same filter
        // and leave the shown booking in place.
        f->suchenBuchen->cursorfuellen();
        EXPECT_EQ(gezeigt(), fall.gezeigt);
        // Three searches without a choice and two picks. This rules out that the shown booking
        // stayed merely because no selection form was opened.
        EXPECT_EQ(geoeffnet.size(), 5) << "both picks were made";
        schliessen();
    }
    // an edit asks first; "Nein" drops it and the pick is shown
    ausfuehren("UPDATE {auftdisp} SET auftstatus = 5 WHERE disp_nr = 6");
    // Disposition 6 now has status 5 and a material total, and as the newest one it is what
    // browsing opens.
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 6));
    eintippen(m().oAuftrag->getAuft_text, u" und Rand"_s, false);
    // Without a recorded change the pick would ask nothing and the rest of the test would prove
    // little.
    ASSERT_TRUE(f->geaendert());
    antwort = schluessel("B1", 4);
    const auto n = boxen().size();
    // The answer has to be waiting before the click, because the question comes up inside it.
    interaction().answer(vz::ui::Answer::No);
    f->suchbereich->getSuchenBuchung->setText(u"M1"_s);
    f->suchbereich->getSuchenBuchung->klicken(1);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->suchbereich->getSuchenBuchung->text(), QString()) << "emptied after the pick";
    // The stored text is still "Sechs", so "Nein" really dropped the edit and did not save it on
    // the way.
    EXPECT_EQ(zeilenText("SELECT text FROM {auftdisp} WHERE disp_nr = 6"), QStringList{u"Sechs"_s});
}

TEST_P(Veauftar, TheStockFollowsReSaveChangeAndRemovalAndFixedPriceLinesStay)
{
    // Taking a fuel article opens the vehicle cost detail form by name. The fake replaces it and
    // leaves an entry in `geoeffnet`, which shows when it was opened.
    fake(u"vefumakostdeta"_s);
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    // saved without a change: given back and issued once, the stock as before
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // The 5 of M1 are given back and issued again: 10 + 5 - 5 = 10. A save that only issued would
    // leave 5 here.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|10"_s, u"R1|3"_s}));

    // 5 changed to 3: 5 back, 3 issued; the total, the ledger share moved, the fixed-price line and total kept
    zeileOeffnen(0);
    ar().getMenge->setWert(3.0);
    ar().mengeVerlassen();
    ASSERT_TRUE(ar().uebernehmen());
    ASSERT_TRUE(f->Speichern());
    // 10 + 5 - 3 = 12: the old quantity comes back in full before the new one goes out.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|12"_s, u"R1|3"_s}));
    // The material total follows the new quantity, 3 x 5 = 15, while the staff and fixed-price
    // amounts are not recalculated.
    EXPECT_EQ(zeilenText("SELECT eperskostbg, ematkostbg, efeskostbg FROM {auftdisp} WHERE disp_nr = 4"),
              QStringList{u"40|15|100"_s});
    // The fixed-price line is not in the form's list, so the save has to keep it by itself and
    // number it after the material lines.
    EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart, arti_nr, liefermenge FROM {auftarti} WHERE disp_nr = 4 "
                         "ORDER BY lfd_nr"),
              (QStringList{u"1|3|M1|3"_s, u"2|4||1"_s}));
    // (a stored row keeps its marker without fuel or oil)
    EXPECT_EQ(zeilenText("SELECT kz, ebrutto FROM {fumakost} WHERE disp_nr = 4"), QStringList{u"E|155"_s});

    // fuel: the vehicle cost detail form opened by name, the ledger row marked "V" with its litres
    EXPECT_EQ(geoeffnet, QStringList{}) << "not for salt";
    ASSERT_TRUE(artikel(u"K1"_s, 10));
    // One opening for the fuel line; the changes to the salt before it caused none.
    EXPECT_EQ(geoeffnet, QStringList{u"vefumakostdeta()"_s});
    ASSERT_TRUE(f->Speichern());
    // The ledger grows by the fuel cost of 10 x 1.5 = 15, from 155 to 170, and the 10 litres are
    // stored with it.
    EXPECT_EQ(zeilenText("SELECT kz, ebrutto, spritt FROM {fumakost} WHERE disp_nr = 4"), QStringList{u"V|170|10"_s});
    EXPECT_EQ(bestand(), (QStringList{u"K1|90"_s, u"M1|12"_s, u"R1|3"_s}));

    // removed: its quantity back at its storage place
    zeileOeffnen(0);
    ASSERT_TRUE(ar().loeschen());
    ASSERT_TRUE(f->Speichern());
    // The removed line held 3 after the change, so 12 + 3 = 15. Giving back the original 5 would
    // wrongly make it 17.
    EXPECT_EQ(bestand(), (QStringList{u"K1|90"_s, u"M1|15"_s, u"R1|3"_s}));
    // The numbers close up after the removal: the fuel line moves to 1 and the fixed-price line to
    // 2.
    EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart, arti_nr FROM {auftarti} WHERE disp_nr = 4 ORDER BY lfd_nr"),
              (QStringList{u"1|3|K1"_s, u"2|4|"_s}));
    EXPECT_FALSE(f->entladen()) << "opened for browsing: stays open";
}

TEST_P(Veauftar, ARentBookingMovesItsStockAsRentBothWays)
{
    // Gives the yearly issued value a known start of 0, so the last check of the test can show
    // that neither direction of the rent movement changes it.
    ausfuehren("UPDATE {arti} SET ebgabjahr = 0 WHERE arti_nr = 'R1'");
    oeffneForm({u"MIETE"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    zeileOeffnen(0);
    ar().getMenge->setWert(3.0);
    ar().mengeVerlassen();
    ASSERT_TRUE(ar().uebernehmen());
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // 2 back, 3 out: the rent line stays a rent line, the disposition a rent disposition in status 4
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|10"_s, u"R1|2"_s}));
    // The price stays at the rent price of 20, and the total checked next is 3 x 20 = 60.
    EXPECT_EQ(zeilenText("SELECT arti_nr, liefermenge, eeinzelpreis, miete FROM {auftarti} WHERE disp_nr = 5"),
              QStringList{u"R1|3|20|true"_s});
    EXPECT_EQ(zeilenText("SELECT auftstatus, ematkostbg, miete FROM {auftdisp} WHERE disp_nr = 5"),
              QStringList{u"4|60|true"_s});

    // a new rent booking ahead of today, its line at the rent price
    ASSERT_TRUE(f->Neu());
    // The new booking needs its order before the date and the article are entered.
    auftragTippen();
    const auto n = boxen().size();
    datumTippen(kTag.addDays(5));
    EXPECT_EQ(boxenSeit(n), QStringList{}) << "a future date is taken for rent";
    eintippen(ar().getArti_Nr->textfeld(), u"R1"_s);
    // For rent the form proposes the article's rent price; R1 has no other price in the seeds.
    EXPECT_EQ(ar().getEinzelpreis->wert().toDouble(), 20.0);
    ar().getMenge->setWert(1.0);
    ar().mengeVerlassen();
    ASSERT_TRUE(ar().uebernehmen());
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // The new disposition gets number 7, one after the highest on the order, and the date five
    // days after kTag.
    EXPECT_EQ(zeilenText("SELECT dispdat, auftstatus, miete FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"2026-03-17|4|true"_s});
    // The re-save left 3 + 2 - 3 = 2, and the new booking takes 1 more.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|10"_s, u"R1|1"_s}));
    EXPECT_EQ(zeilenText("SELECT ebgabjahr FROM {arti} WHERE arti_nr = 'R1'"), QStringList{u"0"_s})
        << "rent moves no yearly issued value, back or out";
}

TEST_P(Veauftar, OutsideRentADateAfterTodayIsRefused)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    const auto n = boxen().size();
    datumTippen(kTag.addDays(5));
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie können nicht in die Zukunft buchen !"_s});
    // The refused date does not remain in the field; the form stands on kTag again and can go on
    // from there.
    EXPECT_EQ(m().oDatum->datum(), kTag);
}

TEST_P(Veauftar, AFailureBetweenTwoTablesLeavesTablesAndStockAndTheRetryWritesOnce)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    auftragTippen();
    datumTippen();
    ASSERT_TRUE(artikel(u"M1"_s, 4));
    // The snapshot is taken after the article was entered, so it also shows that taking a line
    // into the list writes nothing yet.
    const QStringList vorher = stand();
    // Arms a hook in the database layer that makes the coming save run into an existing key.
    schluesselVergeben();
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    // Takes the hook away again; the second save below must run undisturbed.
    vz::db::setTestHook({});
    EXPECT_EQ(stand(), vorher) << "every table and the stock as they were";
    // The form has to remain a new booking after the failure, otherwise the retry would try to
    // change a disposition that was not written.
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(liste(), QStringList{u"M1:4,00"_s}) << "the entry kept";

    n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});
    // A single row numbered 7 with 4 x 5 = 20: the failed attempt used up no number and left no
    // second row.
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, ematkostbg, miete FROM {auftdisp} WHERE disp_nr > 6"),
              QStringList{u"7|5|20|false"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, lfd_nr, arti_nr, liefermenge FROM {auftarti} WHERE disp_nr > 6"),
              QStringList{u"7|1|M1|4"_s});
    // 10 - 4 = 6. If the first attempt had kept its issue, 2 would be left.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|6"_s, u"R1|3"_s}));
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf}"), QStringList{u"4"_s}) << "the order in work";
}

// The request's web row (the loopback MariaDB) follows only the commit: a
// failure between two tables sends nothing, the retry sends "booked" once.
TEST_P(Veauftar, TheRequestsWebRowFollowsOnlyTheCommitOfTheSave)
{
    // The test needs a running MariaDB for the web row besides the engine it is run for.
    VAZIDO_REQUIRE_MARIADB();
    anfrageMitWebzeile();
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    auftragTippen();
    datumTippen();
    ASSERT_TRUE(artikel(u"M1"_s, 4));
    schluesselVergeben();
    EXPECT_FALSE(f->Speichern());
    // The hook has to go before the retry, as in the test above.
    vz::db::setTestHook({});
    // The request in the main database is still at 5. It and the web row have to change together,
    // and only with a save that succeeds.
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"5"_s});
    EXPECT_EQ(vz::test::webzeile(), u"0|5"_s) << "nothing sent for the failed save";
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|10"_s, u"R1|3"_s}));
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"6"_s});
    EXPECT_EQ(vz::test::webzeile(), u"1|6"_s) << "the web row once, after the commit";
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|6"_s, u"R1|3"_s}));
}

TEST_P(Veauftar, AnOrderWithAMaterialExpensePostBooksTheMaterialOnIt)
{
    // An empty `uhstMat` stands for an order without a material post of its own: the booking then
    // falls back to the order's general post U1.
    struct Fall {
        const char *uhstMat;
        const char *gebucht;
    };
    // The next free number on the order. The dispositions of the earlier cases remain in the
    // table, so it counts up with each case.
    int nr = 7;
    for (const Fall &fall : {Fall{"", "U1"}, Fall{"U1", "U1"}, Fall{"UM", "UM"}}) {
        SCOPED_TRACE(fall.uhstMat);
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"UPDATE {auftkopf} SET uhst_nr = 'U1', uhst_nrmat = ?"_s,
                                               {QString::fromLatin1(fall.uhstMat)}))
                        .ok());
        // Disposition 99 does not exist on B1, so the form starts a new booking on the order,
        // which the mode 2 confirms.
        oeffneForm({u"B1"_s, 99});
        ASSERT_EQ(f->was, 2);
        // the header's expense post shows it
        EXPECT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), QString::fromLatin1(fall.gebucht));
        datumTippen();
        ASSERT_TRUE(artikel(u"M1"_s, 1));
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText(u"SELECT uhst_nr FROM {auftdisp} WHERE disp_nr = %1"_s.arg(nr++)),
                  QStringList{QString::fromLatin1(fall.gebucht)});
        // Destroys the form so that the next case reads the changed order head from the start.
        f.reset();
    }
}

TEST_P(Veauftar, ALineNeedsAQuantityAPriceOrAYesAndAPendingArticleIsBookedOnlyWhenTheClerkSaysSo)
{
    oeffneForm();
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    auto n = boxen().size();
    EXPECT_FALSE(artikel(u"M1"_s, 0));
    EXPECT_EQ(boxenSeit(n).value(0), u"Sie können keinen Artikel ohne Menge buchen!"_s);
    // The refused entry remains in the fields; it is discarded so that it does not mix with the
    // free text line that follows.
    ar().verwerfen();
    // a free text line without price: taken only after "Ja"
    ar().setFreierArtikel(true);
    // "Nein" comes first: the line is refused and the same input is typed again, this time
    // answered with "Ja". The second pass thus also shows that a refusal does not block a later
    // attempt.
    for (const auto antwort : {vz::ui::Answer::No, vz::ui::Answer::Yes}) {
        eintippen(ar().getArti_Nr->textfeld(), u"Schaufel"_s);
        ar().getMenge->setWert(1.0);
        n = boxen().size();
        interaction().answer(antwort);
        EXPECT_EQ(ar().uebernehmen(), antwort == vz::ui::Answer::Yes);
        EXPECT_EQ(boxenSeit(n).value(0), u"Wollen Sie die Buchung ohne Preisangabe speichern?"_s);
    }
    // The stored M1 line and one free line; the fixed-price line is not listed, and the refused
    // try left nothing behind.
    EXPECT_EQ(liste().size(), 2);

    // a pending article: "Nein" leaves it out
    ar().setFreierArtikel(false);
    eintippen(ar().getArti_Nr->textfeld(), u"K1"_s);
    // The line is filled in but not taken over, which is what makes it pending when the form is
    // saved.
    ar().getMenge->setWert(2.0);
    n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die letzte Materialbuchung übernehmen?"_s});
    // "Nein" drops only the pending article; the save itself goes through.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftarti} WHERE disp_nr = 4 AND arti_nr = 'K1'"), QStringList{u"0"_s});
    // The re-saved M1 line is given back and issued again, and the free line moves no stock, so
    // all three values stay.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|10"_s, u"R1|3"_s}));
}

TEST_P(Veauftar, ADeliveryNoteLineIsBookedWithItsLinkAndTheNumberGoesBack)
{
    // The number starts at 0, so a different value afterwards can only come from the save.
    env.set(u"Disp_Nr"_s, 0);
    // The arguments after order and disposition 0 describe the delivery-note line: article,
    // quantity, storage place, date, text, and at the end the delivery note 77 with its position
    // 2, which identify the row in liefbewe.
    oeffneForm({u"B1"_s, 0, u"M1"_s, 4.0, u"L1"_s, QDate(2026, 3, 10), u"Lieferant\rLS-Nr.: 77 vom 10.03.2026"_s,
                true, 77, 2});
    EXPECT_EQ(f->was, 3);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(liste(), QStringList{u"M1:4,00"_s});
    // a second line typed by hand carries no link
    ASSERT_TRUE(artikel(u"K1"_s, 1));
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // A form opened for one hand-over closes itself once it has saved; when browsing it stays
    // open.
    EXPECT_TRUE(f->entladen());
    // The caller learns the new disposition number through this setting.
    EXPECT_EQ(ProjektUmgebung().text(u"Disp_Nr"_s), u"7"_s);
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispdat, text FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"7|2026-03-10|Lieferant\rLS-Nr.: 77 vom 10.03.2026"_s});
    // The link to the delivery note stands on the handed-over line only; the one typed by hand
    // stores 0 in both fields.
    EXPECT_EQ(zeilenText("SELECT lfd_nr, arti_nr, liefermenge, liefbw_nr, liefbw_pos FROM {auftarti} "
                         "WHERE disp_nr = 7 ORDER BY lfd_nr"),
              (QStringList{u"1|M1|4|77|2"_s, u"2|K1|1|0|0"_s}));
    // the line received and issued again in the same save, and linked to the disposition
    EXPECT_EQ(bestand(), (QStringList{u"K1|99"_s, u"M1|10"_s, u"R1|3"_s}));
    // The stock is 10 again, but both yearly quantities rose by 4. That tells a receipt followed
    // by an issue from a line that moved nothing at all.
    EXPECT_EQ(zeilenText("SELECT bestand, mgzujahr, mgabjahr FROM {arti} WHERE arti_nr = 'M1'"),
              QStringList{u"10|4|4"_s});
    // The delivery-note line now carries the disposition number. This is what blocks a second
    // booking of the same line below.
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {liefbewe}"), QStringList{u"7"_s});
    f.reset();

    // the line booked meanwhile: refused, nothing written
    env.set(u"Disp_Nr"_s, 0);
    // The very same line once more: it opens as before, and the refusal comes only when saving.
    oeffneForm({u"B1"_s, 0, u"M1"_s, 4.0, u"L1"_s, QDate(2026, 3, 10), u"Lieferant"_s, true, 77, 2});
    const qsizetype n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n).value(0), u"Dieser Zugang wurde bereits auf einen Auftrag gebucht!"_s);
    // Dispositions 4, 5 and 6 from the seeds and 7 from the first booking; the refused one added
    // none.
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'B1'"), QStringList{u"4"_s});
    EXPECT_EQ(bestand(), (QStringList{u"K1|99"_s, u"M1|10"_s, u"R1|3"_s}));
    schliessen();
    f.reset();

    // closed without saving: the number stays 0, nothing written
    env.set(u"Disp_Nr"_s, 0);
    // Another delivery note, so the refusal just tested cannot be the reason why nothing is
    // written.
    oeffneForm({u"B1"_s, 0, u"M1"_s, 1.0, u"L1"_s, QDate(2026, 3, 10), u"Lieferant"_s, true, 78, 1});
    schliessen();
    EXPECT_EQ(ProjektUmgebung().text(u"Disp_Nr"_s), u"0"_s);
    EXPECT_EQ(bestand(), (QStringList{u"K1|99"_s, u"M1|10"_s, u"R1|3"_s}));
}

TEST_P(Veauftar, ThePrintButtonOpensTheIssueNoteForTheShownDisposition)
{
    // The fake adds the order number set at the time of the call to its entry, so the checks below
    // see both the report name and the key handed over.
    druckFake();
    oeffneForm();
    klicken(f->butListeDrucken);
    EXPECT_EQ(geoeffnet, QStringList{u"awartiau(std_artiau)"_s + schluessel("B1", 4)});
    schliessen();
    // Empties the log, so the second check sees the call of the rent form alone.
    geoeffnet.clear();
    oeffneForm({u"MIETE"_s});
    klicken(f->butListeDrucken);
    EXPECT_EQ(geoeffnet, QStringList{u"awartiau(QLAGER    130)"_s + schluessel("B1", 5)});
}

TEST_P(Veauftar, AnArticleMayStandInSeveralLinesAndTheStockCheckCountsItsNewOnes)
{
    // 10 in stock; the stored line of 5 is issued already and does not count
    for (const char *minus : {"0", "1"}) {
        SCOPED_TRACE(minus);
        env.set(u"ArtikelMinusBestand"_s, QString::fromLatin1(minus));
        oeffneForm();
        ASSERT_EQ(gezeigt(), schluessel("B1", 4));
        // 8 of 10 in stock are accepted. If the stored line of 5 counted as well, the sum of 13
        // would already be refused here.
        ASSERT_TRUE(artikel(u"M1"_s, 8));
        const auto n = boxen().size();
        // 8 + 4 = 12 exceeds the 10 in stock. The notice appears under both settings; with "0" the
        // line is refused, with "1" it is taken all the same.
        const bool zweite = artikel(u"M1"_s, 4);
        // Compares only the first 33 characters, the fixed beginning of the message.
        EXPECT_EQ(boxenSeit(n).value(0).left(33), u"Der Restbestand beträgt nur noch "_s);
        EXPECT_EQ(zweite, qstrcmp(minus, "1") == 0) << "8 + 4 beyond the stock";
        // The stored line and the one of 8 make two, the accepted one of 4 makes three. Nothing is
        // saved, so the second pass starts with the same stock.
        EXPECT_EQ(liste().size(), zweite ? 3 : 2);
        schliessen();
    }
}

TEST_P(Veauftar, QuantityAndPriceFollowTheMasksOfTheInstallationAndTheStoredLinesCarryThem)
{
    struct Fall {
        int plz;
        const char *nachkomma;
        const char *mengenmaske, *preismaske;
        const char *gespeichert; // quantity | price
    };
    int nr = 7;
    // The same input is rounded by each installation's masks: 1.23456 becomes 1.23 or 1.235, and
    // 5.12345 becomes 5.12 or 5.123. The stored values must have the decimals of the masks and not
    // those that were set.
    for (const Fall &fall : {Fall{0, "", "999,999.99", "###,###.##", "1.23|5.12"},
                             Fall{119, "3", "99,999.999", "###,###.###", "1.235|5.123"}}) {
        SCOPED_TRACE(fall.plz);
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET plz = ?"_s, {fall.plz})).ok());
        // Both settings are made before the form is opened, because the masks are already checked
        // right after the opening.
        env.set(u"LagerMaterialNK"_s, QString::fromLatin1(fall.nachkomma));
        oeffneForm({u"B1"_s, 99});
        EXPECT_EQ(ar().getMenge->maske(), QString::fromLatin1(fall.mengenmaske));
        EXPECT_EQ(ar().getEinzelpreis->maske(), QString::fromLatin1(fall.preismaske));
        datumTippen();
        eintippen(ar().getArti_Nr->textfeld(), u"M1"_s);
        ar().getEinzelpreis->setWert(5.12345);
        ar().getMenge->setWert(1.23456);
        ar().mengeVerlassen();
        ASSERT_TRUE(ar().uebernehmen());
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        // Read from the table, so the rounding has to have reached the stored line and not only
        // the display.
        EXPECT_EQ(zeilenText(u"SELECT liefermenge, eeinzelpreis FROM {auftarti} WHERE disp_nr = %1"_s.arg(nr++)),
                  QStringList{QString::fromLatin1(fall.gespeichert)});
        f.reset();
    }
}

TEST_P(Veauftar, ADispositionOfAnOrderWithItsOwnMaterialPostPreparesANewOneDatedAndDescribedLikeIt)
{
    ausfuehren("UPDATE {auftkopf} SET uhst_nr = 'U1', uhst_nrmat = 'UM'");
    // All columns of the given disposition are kept, so that any change to it would be noticed at
    // the end.
    const QStringList vorher = zeilenText("SELECT * FROM {auftdisp} WHERE disp_nr = 4");
    oeffneForm({u"B1"_s, 4});
    // The disposition itself could be shown, but the order has a material post of its own, so the
    // material goes into a separate new booking.
    EXPECT_EQ(f->was, 4);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, 11)) << "the given disposition's date";
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Vier"_s) << "and its text";
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled()) << "order locked";
    EXPECT_FALSE(m().oDatum->getDispDat->getDatum->isEnabled()) << "date locked";
    // The number is still 0; it is given by the save, here 7.
    EXPECT_EQ(m().oAuftrag->getDisp_Nr->wert().toInt(), 0);
    EXPECT_EQ(liste(), QStringList{}) << "its lines stay with it";
    ASSERT_TRUE(artikel(u"M1"_s, 2));
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // Besides date and text the new row also takes over the vehicle LKW1. It is booked on the
    // material post UM, with 2 x 5 = 10 as its total.
    EXPECT_EQ(zeilenText("SELECT disp_nr, dispdat, text, uhst_nr, fuma_nr, ematkostbg FROM {auftdisp} "
                         "WHERE disp_nr = 7"),
              QStringList{u"7|2026-03-11|Vier|UM|LKW1|10"_s});
    EXPECT_EQ(zeilenText("SELECT * FROM {auftdisp} WHERE disp_nr = 4"), vorher) << "the given one untouched";
    // 10 - 2 = 8. The 5 of the given disposition are not given back, since its lines were not
    // loaded.
    EXPECT_EQ(bestand(), (QStringList{u"K1|100"_s, u"M1|8"_s, u"R1|3"_s})) << "only the new line issued";
    EXPECT_TRUE(f->entladen());
}

TEST_P(Veauftar, TheActivitysVehicleRuleBooksAVehicleOrAPersonAndAPersonTakesWorkClothingOnly)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    auftragTippen();
    datumTippen();
    vz::kl::vebuchtaetigkeit &t = *m().oTaetigkeit;
    struct Fall {
        const char *aart;
        bool person, fahrzeug, fahrzeugSichtbar;
        const char *label;
    };
    // The cases run one after the other in the same form, so each has to undo the one before: A2
    // asks for a person, A3 for a vehicle, and A1 has no rule and leaves the vehicle field visible
    // but locked.
    for (const Fall &fall : {Fall{"A2", true, false, false, "Person"}, Fall{"A3", false, true, true, "FZG./Maschine"},
                             Fall{"A1", false, false, true, "FZG./Maschine"}}) {
        SCOPED_TRACE(fall.aart);
        eintippen(t.getAart_Nr->textfeld(), QString::fromLatin1(fall.aart));
        EXPECT_EQ(t.getPers_Nr->isVisible(), fall.person);
        EXPECT_EQ(t.getPers_Nr->isEnabled(), fall.person);
        EXPECT_EQ(t.getFuma_Nr->isEnabled(), fall.fahrzeug);
        EXPECT_EQ(t.getFuma_Nr->isVisible(), fall.fahrzeugSichtbar);
        EXPECT_EQ(t.labFZGPers->caption(), QString::fromLatin1(fall.label));
        EXPECT_EQ(ar().getArti_Nr->eigenschaft(u"ak"_s).toBool(), fall.person) << "work clothing only";
    }
    // a person's booking: the salt refused, the jacket taken; the person stored, the vehicle cleared
    eintippen(t.getAart_Nr->textfeld(), u"A2"_s);
    eintippen(t.getPers_Nr->textfeld(), u"P1"_s);
    const auto n = boxen().size();
    EXPECT_FALSE(artikel(u"M1"_s, 1));
    // The list of messages is searched and not compared as a whole, so other messages may stand
    // beside this one.
    EXPECT_TRUE(boxenSeit(n).contains(u"Bei diesem Artikel handelt es sich nicht um Arbeitskleidung!"_s))
        << boxenSeit(n).join(u" | "_s).toStdString();
    // Clears the refused salt before the jacket is entered.
    ar().verwerfen();
    ASSERT_TRUE(artikel(u"H1"_s, 1));
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // The person is stored and the vehicle left empty; the total is 1 x 30 for the jacket.
    EXPECT_EQ(zeilenText("SELECT aart_nr, pers_nr, fuma_nr, ematkostbg FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"A2|P1||30"_s});
    schliessen();
    // shown again: the person in sight
    oeffneForm({u"B1"_s, 7});
    // The booking just saved now counts as an existing material disposition and is shown, not
    // started anew.
    ASSERT_EQ(f->was, 1);
    EXPECT_TRUE(m().oTaetigkeit->getPers_Nr->isVisible());
    EXPECT_EQ(m().oTaetigkeit->getPers_Nr->schluesselText().trimmed(), u"P1"_s);
    EXPECT_EQ(m().oTaetigkeit->labFZGPers->caption(), u"Person"_s);
}

TEST_P(Veauftar, OnOrBeforeTheClosingInventoryOnlyArticlesNotKeptInStockAreTaken)
{
    // The closing inventory lies on 5 March; the cases test the day before, the day itself and the
    // day after.
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET abinvedat = ?"_s, {QDate(2026, 3, 5)})).ok());
    const QString meldung = u"Das Buchungsdatum liegt vor dem Datum der Abschluß-Inventur!\rSie können keine "
                            "Lagerartikel mit Bestandsführung vor diesem Datum buchen !"_s;
    struct Fall {
        bool miete;
        int tag;
        bool gesperrt; // notice, stock articles refused
    };
    // The 5th is still blocked, so the limit includes the inventory day, and the 6th is free. The
    // last case shows that the check does not apply to rent, although the 4th lies before the
    // limit.
    for (const Fall &fall : {Fall{false, 4, true}, Fall{false, 5, true}, Fall{false, 6, false}, Fall{true, 4, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(fall.miete).arg(fall.tag).toStdString());
        oeffneForm(fall.miete ? QVariantList{u"MIETE"_s} : QVariantList{});
        ASSERT_TRUE(f->Neu());
        auftragTippen();
        auto n = boxen().size();
        datumTippen(QDate(2026, 3, fall.tag));
        EXPECT_EQ(boxenSeit(n).contains(meldung), fall.gesperrt) << boxenSeit(n).join(u" | "_s).toStdString();
        // Only the articles are restricted; the date itself is accepted after the notice.
        EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, fall.tag)) << "the date stays";
        const QString lagerartikel = fall.miete ? u"R1"_s : u"M1"_s;
        n = boxen().size();
        eintippen(ar().getArti_Nr->textfeld(), lagerartikel);
        // A refused article does not remain in the field, so the comparison is false exactly when
        // the case is blocked.
        EXPECT_EQ(ar().getArti_Nr->schluesselText().trimmed() == lagerartikel, !fall.gesperrt);
        EXPECT_EQ(boxenSeit(n).contains(u"Lagerartikel können zur Zeit nicht gebucht werden (Abschlußinventur)"_s),
                  fall.gesperrt);
        // The article not kept in stock has no rent price in the seeds and is tried only outside
        // rent.
        if (!fall.miete) {
            ar().verwerfen();
            eintippen(ar().getArti_Nr->textfeld(), u"H1"_s);
            EXPECT_EQ(ar().getArti_Nr->schluesselText().trimmed(), u"H1"_s) << "not kept in stock: always taken";
        }
        schliessen();
    }
}

TEST_P(Veauftar, AnOpenInventoryDocumentGivesItsNoticeWhenTheFormShows)
{
    const QString hinweis = u"Zur Zeit wird eine Inventur durchgeführt!\rBedenken Sie, dass Buchungen den "
                            "Lagerbestand verändern könnten!"_s;
    struct Fall {
        int art, status;
        const char *lsnr;
        bool hinweis;
    };
    int nr = 1;
    // The first case is the one that gives the notice: kind 4, status 1 and no delivery-note
    // number. Each of the others differs from it in one value, so each of the three conditions is
    // checked by itself.
    for (const Fall &fall : {Fall{4, 1, "", true}, Fall{4, 9, "", false}, Fall{4, 1, "INV-1", false},
                             Fall{1, 1, "", false}}) {
        SCOPED_TRACE(nr);
        // Removes the document of the case before, which would otherwise still give the notice.
        ausfuehren("DELETE FROM {liefkopf}");
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"INSERT INTO {liefkopf} (liefkopf_nr, art, status, lsnr) "
                                               "VALUES (?, ?, ?, ?)"_s,
                                               {nr++, fall.art, fall.status, QString::fromLatin1(fall.lsnr)}))
                        .ok());
        // Counted before the opening, because the notice already appears while the form is being
        // shown.
        const auto n = boxen().size();
        oeffneForm();
        EXPECT_EQ(boxenSeit(n).contains(hinweis), fall.hinweis) << boxenSeit(n).join(u" | "_s).toStdString();
        schliessen();
    }
}

TEST_P(Veauftar, TheScannerBatchHandsOverDateObjectAndActivity)
{
    // The hand-over is one text with "#" between order, date, object and activity. It has to be
    // set before the opening, which is when the form reads it.
    env.set(u"ToAwKey"_s, u"B1#10.03.2026#O1#A3"_s);
    oeffneForm({u"B1"_s, 0});
    env.set(u"ToAwKey"_s, QString()); // the caller clears it after the call
    EXPECT_EQ(f->was, 2);
    // The form keeps its own copy, so clearing the setting above takes nothing away from it.
    EXPECT_EQ(f->cMobilPara, u"B1#10.03.2026#O1#A3"_s);
    EXPECT_EQ(m().oDatum->datum(), QDate(2026, 3, 10)) << "the hand-over's date kept";
    EXPECT_EQ(m().oAuftrag->getObje_Nr->schluesselText().trimmed(), u"O1"_s);
    EXPECT_EQ(m().oTaetigkeit->getAart_Nr->schluesselText().trimmed(), u"A3"_s);
    ASSERT_TRUE(artikel(u"M1"_s, 1));
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    // Date, object and activity reach the stored row without anything but the article having been
    // entered.
    EXPECT_EQ(zeilenText("SELECT dispdat, obje_nr, aart_nr FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"2026-03-10|O1|A3"_s});
    EXPECT_TRUE(f->entladen());
}

TEST_P(Veauftar, TheHelpButtonNamesAMissingDocument)
{
    oeffneForm();
    const auto n = boxen().size();
    klicken(f->Cmdhelp1);
    EXPECT_EQ(boxenSeit(n),
              QStringList{u"Das Dokument '03_LE_Material.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
}

TEST_P(Veauftar, ClosingChecksTheDispositionsKeysAtInstallation106Only)
{
    // 119 serves as the counter-example: the same steps at another installation must not write the
    // log line.
    for (const int plz : {106, 119}) {
        SCOPED_TRACE(plz);
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {info} SET plz = ?"_s, {plz})).ok());
        // Marks the end of the log, so that only entries made from here on are counted and the
        // pass before does not interfere.
        const auto n = logbook().size();
        oeffneForm();
        // Leaves through the form's own exit, since the check belongs to closing.
        f->Verlassen();
        EXPECT_TRUE(f->entladen());
        // Exactly one entry is expected at 106, so a check run twice would fail as well.
        EXPECT_EQ(logbook().mid(n).filter(u"bh_disp_check - Auftdisp OK"_s).size(), plz == 106 ? 1 : 0);
        f.reset();
    }
}

// Repeats each test on both engines. The expected texts are the same for both, so zeilenText() has
// to print numbers, dates and truth values alike on either.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftar, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
