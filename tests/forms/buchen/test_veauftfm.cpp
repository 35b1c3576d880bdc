// The vehicle and machine booking form offscreen on both engines, with its
// real parts: the openings by kind (the newest disposition of status 5 with a
// total of the kind, a given disposition, a new booking on a given order), the
// save through the one writer beside the other kind's lines, total and ledger
// share, a failure between two tables leaving every table as it was and the
// retry writing once, the pending entry's question, the condition program
// before the save, the plan question of a stored disposition.
#include "forms/buchen/veauftfm.h"
#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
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
#include "tests/programs/hooktest.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using vz::test::kTag;
using vz::test::zeile;

namespace {

class Veauftfm : public vz::test::Einzelbuchungstest<veauftfm> {
protected:
    Veauftfm() : Einzelbuchungstest(u"vebuchfuma"_s, &vz::kl::vebuchfumaAnmelden) {}

    QList<vz::db::SeedRows> seeds() const override
    {
        const QDate ab(2026, 1, 1);
        const QList<vz::db::SeedRows> eigene{
            {u"aart"_s, {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}})}},
            {u"fuma"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"bez1", u"Kehrer"_s}, {"verart1_ex", 2},
                     {"fmgp_nr", u"G1"_s}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V2"_s}, {"bez1", u"Pritsche"_s}, {"verart1_ex", 1}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"LKW1"_s}, {"bez1", u"Kipper"_s}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"W1"_s}, {"bez1", u"Mäher"_s}, {"verart1_ex", 1}})}},
            {u"fumavesa"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"giltab", ab}, {"estd1_ex", 40.0},
                     {"ebereit_ex", 5.0}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V2"_s}, {"giltab", ab}, {"epausch1_ex", 30.0}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"W1"_s}, {"giltab", ab}, {"epausch1_ex", 80.0}})}},
            // B1 4 with staff and a machine on vehicle LKW1; B1 5 with a vehicle; B1 6 newer, only planned
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Vier"_s}, {"fuma_nr", u"LKW1"_s}, {"satzart", u"F"_s},
                     {"eperskostbg", 40.0}, {"emaskostbg", 80.0}, {"dispanzstd", 2.0}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Fünf"_s}, {"efuhrkostbg", 50.0}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 6}, {"dispdat", QDate(2026, 3, 12)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 1}, {"text", u"Sechs"_s}, {"efuhrkostbg", 99.0}})}},
            {u"auftpers"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"anzstd", 2.0}, {"estdsatz", 20.0}})}},
            {u"auftfuma"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"satzart", u"M"_s}, {"fuma_nr", u"W1"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"pauschal", 1}, {"anzstd", 1.0}, {"egesamtbg", 80.0}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 5}, {"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"pauschal", 2}, {"anzstd", 1.0}, {"estdsatz", 40.0},
                     {"ebereitsatz", 10.0}, {"egesamtbg", 50.0}})}},
            {u"fumakost"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"LKW1"_s}, {"datum", QDate(2026, 3, 11)}, {"kz", u"E"_s},
                     {"ebrutto", 120.0}, {"auft_nr", u"B1"_s}, {"disp_nr", 4}})}},
        };
        return grundzeilen(2, u"Hecke"_s) + eigene;
    }

    vz::kl::vebuchfuma &fm() { return f->fahrzeuge(); }
    QStringList liste()
    {
        QStringList out;
        for (int i = 0; i < fm().oleListbox->ListCount(); ++i)
            out << fm().oleListbox->CellText(i, 1).trimmed() + fm().oleListbox->CellText(i, 2).trimmed();
        return out;
    }
    // A line of vehicle `nr` with `stunden` hours, taken into the list.
    void fahrzeug(const QString &nr, double stunden, bool uebernehmen = true)
    {
        eintippen(fm().getFuma_Nr->textfeld(), nr);
        fm().getStd->setWert(stunden);
        fm().betragNeu();
        if (uebernehmen) {
            ASSERT_TRUE(fm().uebernehmen()) << boxen().join(u" | "_s).toStdString();
        }
    }

    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, dispdat, eperskostbg, efuhrkostbg, emaskostbg, fuma_nr "
              "FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, satzart, fuma_nr, lfd_nr, pauschal, anzstd, estdsatz, ebereitsatz, egesamtbg "
              "FROM {auftfuma} ORDER BY auft_nr, disp_nr, satzart, fuma_nr",
              "SELECT auft_nr, disp_nr, satzart, fuma_nr, kz, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr"})
            out += zeilenText(sql);
        return out;
    }
};

TEST_P(Veauftfm, EachKindOpensOnItsNewestBookedDispositionAndListsOnlyItsLines)
{
    struct Fall {
        const char *art;
        const char *titel;
        const char *label;
        int disp;
        QStringList zeilen;
    };
    // B1 6 is newer but only planned; B1 5 holds the newest vehicle total, B1 4 the machine total
    for (const Fall &fall : {Fall{"F", "Fahrzeuge buchen", "Fahrzeug", 5, {u"FV1"_s}},
                             Fall{"M", "Maschinen buchen", "Maschine", 4, {u"MW1"_s}}}) {
        SCOPED_TRACE(fall.art);
        oeffneForm({QString::fromLatin1(fall.art)});
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(fall.titel));
        EXPECT_EQ(f->Was, 0);
        EXPECT_EQ(fm().labFuma->caption(), QString::fromUtf8(fall.label));
        EXPECT_EQ(gezeigt(), schluessel("B1", fall.disp));
        EXPECT_EQ(liste(), fall.zeilen);
        EXPECT_EQ(f->labIntegriert->caption(), u"Gebucht"_s);
        EXPECT_TRUE(f->lNavButton);
        EXPECT_FALSE(m().oAuftrag->getctrlErledigt->isVisible()) << "no done box";
        schliessen();
    }
    // the navigation walks every disposition by date, order and number, also those without lines of the kind
    oeffneForm({u"F"_s});
    ASSERT_TRUE(f->VorherigerSatz());
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(liste(), QStringList{});
    schliessen();

    // no disposition of status 5 with a vehicle total: only "Neu" (and invoicing)
    ausfuehren("UPDATE {auftdisp} SET efuhrkostbg = 0 WHERE auftstatus = 5");
    oeffneForm({u"F"_s});
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_FALSE(f->lNavButton);
    EXPECT_FALSE(f->lSpeichernButton);
    EXPECT_FALSE(f->lLoeschenButton);
    EXPECT_TRUE(f->lNeuButton);
    EXPECT_TRUE(f->lFakturierenButton);
}

TEST_P(Veauftfm, AVehicleSavedBesideTheMachineLinesKeepsTheirTotalAndLedgerShareAndClosesTheForm)
{
    // opened from the staff form on B1 4: its staff hours are the entry's hours
    oeffneForm({u"F"_s, u"B1"_s, 4});
    EXPECT_EQ(f->Was, 1);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->nAnzStdPers, 2.0);
    EXPECT_EQ(fm().getStd->wert().toDouble(), 2.0);
    EXPECT_EQ(liste(), QStringList{}) << "the machine line is not shown";
    // 1.51 hours at 40.00 with a standby rate of 5.00: 91 minutes, 60.67 + 5.00
    fahrzeug(u"V1"_s, 1.51, false);
    EXPECT_DOUBLE_EQ(fm().getGesamt->wert().toDouble(), 65.67);
    ASSERT_TRUE(fm().uebernehmen());
    EXPECT_EQ(liste(), QStringList{u"FV1"_s});
    const auto n = boxen().size();
    ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u" | "_s).toStdString();
    EXPECT_EQ(boxenSeit(n), QStringList{});
    const QStringList s = stand();
    EXPECT_TRUE(s.contains(u"B1|4|5|2026-03-11|40|65.67|80|LKW1"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|4|F|V1|1|2|1.52|40|5|65.67"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|4|M|W1|1|1|1|0|0|80"_s)) << "the machine line untouched";
    // the ledger row of the disposition's vehicle: the vehicle share (0) off, the new one on
    EXPECT_TRUE(s.contains(u"B1|4|F|LKW1|E|185.67"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|4"_s)) << "the order in work";
    EXPECT_TRUE(f->entladen()) << "opened on one disposition: closed after the save";
    f.reset();

    // removing every vehicle line: the vehicle total 0, the ledger row drops by it
    oeffneForm({u"F"_s, u"B1"_s, 4});
    ASSERT_EQ(liste(), QStringList{u"FV1"_s});
    fm().oleListbox->setListIndex(0);
    fm().MaskeFuellen();
    ASSERT_TRUE(fm().loeschen());
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(zeilenText("SELECT efuhrkostbg, emaskostbg FROM {auftdisp} WHERE disp_nr = 4"),
              QStringList{u"0|80"_s});
    EXPECT_EQ(zeilenText("SELECT satzart, fuma_nr FROM {auftfuma} WHERE disp_nr = 4"), QStringList{u"M|W1"_s});
    EXPECT_EQ(zeilenText("SELECT ebrutto FROM {fumakost} WHERE disp_nr = 4"), QStringList{u"120"_s});
}

TEST_P(Veauftfm, ANewBookingOnAGivenOrderIsRefusedWholeOnAFailureAndTheRetryWritesOnce)
{
    // the order came from a request: its feedback goes into the booking's transaction
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 31 WHERE auft_nr = 'B1'");
    ausfuehren("INSERT INTO {auft} (anfrage_nr, status, auft_nr) VALUES (31, 5, 'B1')");
    oeffneForm({u"M"_s, u"B1"_s, 9});
    EXPECT_EQ(f->Was, 2);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"B1"_s) << "the order taken over";
    datumTippen();
    fahrzeug(u"W1"_s, 3);
    const QStringList vorher = stand();

    // a failure after the first table: another row takes the new disposition's key
    schluesselVergeben();
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    vz::db::setTestHook({});
    EXPECT_EQ(stand(), vorher) << "every table as it was";
    EXPECT_EQ(zeilenText("SELECT anfrage_nr, status FROM {auft}"), QStringList{u"31|5"_s}) << "the request untouched";
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(liste(), QStringList{u"MW1"_s}) << "the entry kept";
    EXPECT_FALSE(f->entladen());

    // the retry: one disposition with its one line, flat 80 for the machine
    n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});
    EXPECT_EQ(zeilenText("SELECT disp_nr, auftstatus, efuhrkostbg, emaskostbg FROM {auftdisp} WHERE disp_nr > 6"),
              QStringList{u"7|5|0|80"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, satzart, fuma_nr, lfd_nr, pauschal, anzstd, egesamtbg FROM {auftfuma} "
                         "WHERE disp_nr > 6"),
              QStringList{u"7|M|W1|1|1|1|80"_s});
    EXPECT_EQ(zeilenText("SELECT auft_nr, status FROM {auftkopf}"), QStringList{u"B1|4"_s});
    EXPECT_EQ(zeilenText("SELECT anfrage_nr, status FROM {auft}"), QStringList{u"31|6"_s}) << "reported as booked";
    EXPECT_TRUE(f->entladen()) << "opened for one booking: closed after the save";
    f.reset();

    // browsing: "Neu" books on a typed order; the form stays open and shows the new number
    oeffneForm({u"M"_s});
    ASSERT_TRUE(f->Neu());
    auftragTippen();
    datumTippen();
    fahrzeug(u"W1"_s, 1);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_FALSE(f->entladen());
    EXPECT_FALSE(f->ModusNeu);
    EXPECT_EQ(gezeigt(), schluessel("B1", 8));
    EXPECT_EQ(m().oAuftrag->getDisp_Nr->wert().toInt(), 8) << "the new number shown";
}

// The request's web row (the loopback MariaDB) follows only the commit: a
// failure between two tables sends nothing, the retry sends "booked" once.
TEST_P(Veauftfm, TheRequestsWebRowFollowsOnlyTheCommitOfTheSave)
{
    VAZIDO_REQUIRE_MARIADB();
    anfrageMitWebzeile();
    oeffneForm({u"M"_s, u"B1"_s, 9});
    datumTippen();
    fahrzeug(u"W1"_s, 3);
    schluesselVergeben();
    EXPECT_FALSE(f->Speichern());
    vz::db::setTestHook({});
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"5"_s});
    EXPECT_EQ(vz::test::webzeile(), u"0|5"_s) << "nothing sent for the failed save";
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT status FROM {auft}"), QStringList{u"6"_s});
    EXPECT_EQ(vz::test::webzeile(), u"1|6"_s) << "the web row once, after the commit";
}

TEST_P(Veauftfm, AHeaderEditCountsAndTheHeaderBarSearchesTheFormsKind)
{
    fake(u"toauftfumaaw"_s, {}, schluessel("B1", 5));
    oeffneForm({u"M"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    ASSERT_FALSE(f->geaendert());
    // an edit of the text alone counts: the pick asks first; "Nein" drops it
    eintippen(m().oAuftrag->getAuft_text, u" und Rand"_s, false);
    EXPECT_TRUE(f->geaendert());
    const auto n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    f->suchenBuchen->cursorfuellen();
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    // the machine bookings are looked for
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.front().startsWith(u"toauftfumaaw(1,,"_s)) << geoeffnet.front().toStdString();
    EXPECT_TRUE(geoeffnet.front().endsWith(u",M,false)"_s)) << geoeffnet.front().toStdString();
    EXPECT_EQ(gezeigt(), schluessel("B1", 5));
    EXPECT_EQ(zeilenText("SELECT text FROM {auftdisp} WHERE disp_nr = 4"), QStringList{u"Vier"_s});
}

// The form's own search area beside the header bar: the dispositions of the
// search date with the kind's total, by order or by vehicle of the kind from
// the date on; a pick asks the save question first and puts the view on it.
TEST_P(Veauftfm, TheSearchAreaShowsTheChosenDispositionAfterTheSaveQuestion)
{
    QString antwort = schluessel("B1", 4) + schluessel("B1", 5);
    for (const char *name : {"toauftdispaw", "toauftfumaaw"})
        fakes.fake(QString::fromLatin1(name), [&](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, antwort); });
    oeffneForm({u"F"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    EXPECT_EQ(f->suchbereich->getSuchenVonDatum->getDatum->datum(), QDate(2026, 3, 1));
    EXPECT_EQ(f->suchbereich->getSuchenBuchung->objectName(), u"getSuchenAuftFuma"_s);
    EXPECT_EQ(f->suchbereich->getSuchenBuchung->textfeld()->toolTip(),
              u"Nummer+<ENTER> = Suchen nach Buchungen mit Fzg-Nummer,   Text+<STRG+ENTER> = Suchen nach "
              u"Fzg-Bezeichnung und Auftragstext"_s);

    // by vehicle (Enter: mode 1); of several the first, the text emptied, the view in key order
    f->suchbereich->getSuchenBuchung->setText(u"V1"_s);
    f->suchbereich->getSuchenBuchung->klicken(1);
    EXPECT_EQ(geoeffnet.value(0), u"toauftfumaaw(1,V1,2026-03-01,F,true)"_s);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->hauptTabelle()->order().toLower(), u"auftdisp_1"_s);
    EXPECT_EQ(f->suchbereich->getSuchenBuchung->text(), QString());
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), QString());
    ASSERT_TRUE(f->NaechsterSatz()) << "the navigation goes on from the pick";
    EXPECT_EQ(gezeigt(), schluessel("B1", 5));

    // by order (Ctrl+Enter: mode 2), with a line taken in: "Ja" saves it first
    fahrzeug(u"V2"_s, 1);
    antwort = schluessel("B1", 4);
    f->suchbereich->getSuchenAuftrag->setText(u"Hecke"_s);
    const auto n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    f->suchbereich->getSuchenAuftrag->klicken(2);
    EXPECT_EQ(geoeffnet.value(1), u"toauftdispaw(2,Hecke,1,2026-03-01,false,true)"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(zeilenText("SELECT fuma_nr FROM {auftfuma} WHERE disp_nr = 5 ORDER BY fuma_nr"),
              (QStringList{u"V1"_s, u"V2"_s}));
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));

    // the bookings of the date: its button and Enter in the date; nothing chosen leaves all as it was
    antwort.clear();
    klicken(f->suchbereich->butSuchenVonDatum);
    EXPECT_EQ(geoeffnet.value(2), u"toauftdispaw(5,2026-03-01,1)"_s);
    f->suchbereich->getSuchenVonDatum->getDatum->setDatum(kTag);
    f->suchbereich->getSuchenVonDatum->setFocus();
    QTest::keyClick(f->suchbereich->getSuchenVonDatum->getDatum, Qt::Key_Return);
    EXPECT_EQ(geoeffnet.value(3), u"toauftdispaw(5,%1,1)"_s.arg(kTag.toString(Qt::ISODate)));
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    // a date from the calendar button, searched by the search button
    vz::test::suchdatumAusKalender(*f->suchbereich, QDate(2026, 3, 9));
    ASSERT_EQ(geoeffnet.size(), 4) << "the pick alone searches nothing";
    klicken(f->suchbereich->butSuchenVonDatum);
    EXPECT_EQ(geoeffnet.value(4), u"toauftdispaw(5,2026-03-09,1)"_s);

    // F3 into the search date, Alt+F3 into the booking search field
    f->activateWindow();
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_TRUE(f->suchbereich->getSuchenVonDatum->hasFocus());
    QTest::keyClick(f.get(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_TRUE(f->suchbereich->getSuchenBuchung->textfeld()->hasFocus());

    // new-booking mode: the area is off; a discard turns it on again
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(f->suchbereich->getSuchenBuchung->isEnabled());
    EXPECT_FALSE(f->suchbereich->butSuchenVonDatum->isEnabled());
    ASSERT_TRUE(f->Verwerfen());
    EXPECT_TRUE(f->suchbereich->getSuchenAuftrag->isEnabled());
}

TEST_P(Veauftfm, TakingOverWithoutAVehicleNamesTheFormsKind)
{
    for (const auto &[art, meldung] : {std::pair{"F", "Sie müssen ein Fahrzeug auswählen !"},
                                       std::pair{"M", "Sie müssen eine Maschine auswählen !"}}) {
        oeffneForm({QString::fromLatin1(art)});
        const auto n = boxen().size();
        EXPECT_FALSE(fm().uebernehmen());
        EXPECT_EQ(boxenSeit(n), QStringList{QString::fromUtf8(meldung)});
        schliessen();
    }
}

TEST_P(Veauftfm, APendingEntryIsBookedOnlyWhenTheClerkSaysSo)
{
    struct Fall {
        vz::ui::Answer antwort;
        QStringList zeilen;
    };
    for (const Fall &fall : {Fall{vz::ui::Answer::No, {u"V1"_s}}, Fall{vz::ui::Answer::Yes, {u"V1"_s, u"V2"_s}}}) {
        SCOPED_TRACE(fall.antwort == vz::ui::Answer::Yes ? "Ja" : "Nein");
        oeffneForm({u"F"_s});
        ASSERT_EQ(gezeigt(), schluessel("B1", 5));
        fahrzeug(u"V2"_s, 1, false);
        const auto n = boxen().size();
        interaction().answer(fall.antwort);
        ASSERT_TRUE(f->Speichern());
        EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die letzte Fahrzeugbuchung übernehmen?"_s});
        QStringList gespeichert = zeilenText("SELECT fuma_nr FROM {auftfuma} WHERE disp_nr = 5 ORDER BY fuma_nr");
        EXPECT_EQ(gespeichert, fall.zeilen);
        ausfuehren("DELETE FROM {auftfuma} WHERE disp_nr = 5 AND fuma_nr = 'V2'");
        schliessen();
    }
}

TEST_P(Veauftfm, TheConditionProgramBeforeTheSaveCanRefuseIt)
{
    vz::test::TempDir ordner;
    env.set(u"fxppfad"_s, ordner.path() + u'/');
    // accepts only machine bookings (its first argument) of disposition 5 of B1
    vz::test::hookSkript(ordner.path(), u"fmpruef"_s, "[ \"$1|$2|$3\" = \"M|B1|5\" ]");
    env.set(u"VEAUFTFM_VorSpeichern"_s, u" fmpruef "_s);
    oeffneForm({u"F"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    fahrzeug(u"V2"_s, 1);
    const QStringList vorher = stand();
    const auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{}) << "refused without a message of the form";
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(liste(), (QStringList{u"FV1"_s, u"FV2"_s})) << "the entry kept";
    vz::test::hookSkript(ordner.path(), u"fmpruef"_s, "[ \"$1|$2|$3\" = \"F|B1|5\" ]");
    // a name with a folder is not run, even one that leads to the same program: refused, the entry kept
    env.set(u"VEAUFTFM_VorSpeichern"_s, u"../"_s + QFileInfo(ordner.path()).fileName() + u"/fmpruef"_s);
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(liste(), (QStringList{u"FV1"_s, u"FV2"_s}));
    env.set(u"VEAUFTFM_VorSpeichern"_s, u" fmpruef "_s);
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(zeilenText("SELECT fuma_nr FROM {auftfuma} WHERE disp_nr = 5 ORDER BY fuma_nr"),
              (QStringList{u"V1"_s, u"V2"_s}));
}

TEST_P(Veauftfm, AStoredDispositionAsksForItsPlanWhileThePlanIsNotDone)
{
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('B1', 3, 1)");
    ausfuehren("UPDATE {auftdisp} SET plan_nr = 3 WHERE auft_nr = 'B1' AND disp_nr = 5");
    oeffneForm({u"F"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    const QString frage = u"Soll die Planung zu diesem Auftrag auf Status Erledigt gesetzt werden?"_s;
    // "Nein": the plan stays, the question comes again
    for (const auto antwort : {vz::ui::Answer::No, vz::ui::Answer::Yes}) {
        fahrzeug(antwort == vz::ui::Answer::No ? u"V2"_s : u"LKW1"_s, 1);
        const auto n = boxen().size();
        interaction().answer(antwort);
        ASSERT_TRUE(f->Speichern());
        EXPECT_EQ(boxenSeit(n), QStringList{frage});
    }
    EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan}"), QStringList{u"9"_s});
    // done: no question any more
    fm().oleListbox->setListIndex(0);
    fm().MaskeFuellen();
    ASSERT_TRUE(fm().loeschen());
    const auto n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});
}

TEST_P(Veauftfm, AStoredLineTakenInAgainIsUpdatedAndAChangedVehicleReplacesIt)
{
    ausfuehren("UPDATE {fuma} SET fmgp_nr = 'G2' WHERE fuma_nr = 'V2'");
    ausfuehren("UPDATE {fumavesa} SET ebereit_ex = 7 WHERE fuma_nr = 'V2'");
    oeffneForm({u"F"_s});
    ASSERT_EQ(gezeigt(), schluessel("B1", 5));
    // removed and taken in again: one line, updated
    fm().oleListbox->setListIndex(0);
    fm().MaskeFuellen();
    ASSERT_TRUE(fm().loeschen());
    fahrzeug(u"V1"_s, 2);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT fuma_nr, lfd_nr, pauschal, anzstd, egesamtbg FROM {auftfuma} WHERE disp_nr = 5"),
              QStringList{u"V1|1|2|2|85"_s});
    // the vehicle of the stored line changed: the old line goes, the new one with its own group and standby rate
    fm().oleListbox->setListIndex(0);
    fm().MaskeFuellen();
    eintippen(fm().getFuma_Nr->textfeld(), u"V2"_s);
    // (after the save the order's rate kind still counts: the flat 30 and standby 7 of the external rates)
    EXPECT_DOUBLE_EQ(fm().getGesamt->wert().toDouble(), 37.0);
    ASSERT_TRUE(fm().uebernehmen()) << boxen().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT fuma_nr, lfd_nr, pauschal, fmgp_nr, ebereitsatz, egesamtbg FROM {auftfuma} "
                         "WHERE disp_nr = 5"),
              QStringList{u"V2|1|1|G2|7|37"_s});
    EXPECT_EQ(zeilenText("SELECT efuhrkostbg FROM {auftdisp} WHERE disp_nr = 5"), QStringList{u"37"_s});
}

TEST_P(Veauftfm, AShownDispositionNamesAMissingOrderObjectOrActivityAndIsStillShown)
{
    struct Fall {
        const char *aendern;
        QStringList meldungen;
    };
    const QList<Fall> faelle{
        {"UPDATE {auftdisp} SET obje_nr = 'X9' WHERE disp_nr = 5", {u"Das Objekt konnte nicht gelesen werden !"_s}},
        {"UPDATE {auftdisp} SET aart_nr = 'Z9' WHERE disp_nr = 5", {u"Das Objekt konnte nicht gelesen werden !"_s,
                                                                   u"Die Tätigkeit konnte nicht gelesen werden !"_s}},
        // no order: the other lookups end there
        {"UPDATE {auftkopf} SET auft_nr = 'C1'", {u"Der Auftrag konnte nicht gelesen werden !"_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.aendern);
        ausfuehren(fall.aendern);
        const auto n = boxen().size();
        oeffneForm({u"F"_s});
        EXPECT_EQ(boxenSeit(n), fall.meldungen);
        EXPECT_EQ(gezeigt(), schluessel("B1", 5));
        EXPECT_EQ(liste(), QStringList{u"FV1"_s});
        schliessen();
    }
}

TEST_P(Veauftfm, AVehicleGoneBeforeTheBookingDateIsRefusedInTheEntryAndAsTheDispositionsVehicle)
{
    const QString abgang = u"Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht "
                           "werden!"_s;
    ausfuehren("UPDATE {aart} SET fumabuch = 'F'");
    struct Fall {
        QDate verkauft;
        bool genommen;
    };
    // the booking date is the 12th; sold on that day itself is still taken
    for (const Fall &fall : {Fall{QDate(2026, 3, 11), false}, Fall{kTag, true}}) {
        SCOPED_TRACE(fall.verkauft.toString().toStdString());
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {fuma} SET vkdat = ?"_s, {fall.verkauft})).ok());
        oeffneForm({u"F"_s});
        ASSERT_TRUE(f->Neu());
        auftragTippen();
        datumTippen();
        ASSERT_TRUE(m().oTaetigkeit->getFuma_Nr->isEnabled());
        auto n = boxen().size();
        eintippen(m().oTaetigkeit->getFuma_Nr->textfeld(), u"LKW1"_s);
        EXPECT_EQ(boxenSeit(n).contains(abgang), !fall.genommen);
        EXPECT_EQ(m().oTaetigkeit->getFuma_Nr->schluesselText().trimmed(), fall.genommen ? u"LKW1"_s : QString());
        n = boxen().size();
        eintippen(fm().getFuma_Nr->textfeld(), u"V1"_s);
        EXPECT_EQ(boxenSeit(n).contains(abgang), !fall.genommen);
        EXPECT_EQ(fm().getFuma_Nr->schluesselText().trimmed(), fall.genommen ? u"V1"_s : QString());
        EXPECT_DOUBLE_EQ(fm().getStdSatz->wert().toDouble(), fall.genommen ? 40.0 : 0.0) << "no rates of a vehicle gone";
        schliessen();
    }
}

TEST_P(Veauftfm, AnOrderWithItsWorkDoneIsNamedAndTakenAClosedOneRefused)
{
    struct Fall {
        int status;
        const char *meldung;
        bool genommen;
    };
    for (const Fall &fall : {Fall{5, "Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!", true},
                             Fall{3, "Dieser Auftrag ist bereits als erledigt gekennzeichnet!", false}}) {
        SCOPED_TRACE(fall.status);
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET status = ?"_s, {fall.status})).ok());
        oeffneForm({u"M"_s});
        ASSERT_TRUE(f->Neu());
        const auto n = boxen().size();
        auftragTippen();
        EXPECT_TRUE(boxenSeit(n).contains(QString::fromUtf8(fall.meldung))) << boxenSeit(n).join(u" | "_s).toStdString();
        EXPECT_EQ(m().oAuftrag->getAuft_Nr->text().trimmed() == u"B1", fall.genommen);
        schliessen();
    }
}

TEST_P(Veauftfm, ThePlannedJobPickFollowsTheSettingForPlannedOrdersAndBringsTheJobsVehicle)
{
    struct Fall {
        const char *planung, *disponieren;
        bool angeboten;
    };
    for (const Fall &fall : {Fall{"1", "0", false}, Fall{"0", "1", true}}) {
        SCOPED_TRACE(fall.disponieren);
        env.set(u"Planung"_s, QString::fromLatin1(fall.planung));
        env.set(u"AufträgeDisponieren"_s, QString::fromLatin1(fall.disponieren));
        oeffneForm({u"F"_s});
        cmdbutton *wahl = m().oAuftrag->butSuchenDisp;
        EXPECT_EQ(wahl->isVisible(), fall.angeboten);
        EXPECT_FALSE(wahl->isEnabled()) << "not on a shown booking";
        ASSERT_TRUE(f->Neu());
        EXPECT_EQ(wahl->isEnabled(), fall.angeboten) << "in a new booking";
        schliessen();
    }
    // the pick: a new booking on the job with its vehicle and request
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus, aart_nr, fuma_nr, satzart, anfrage_nr, text) "
               "VALUES ('B1', 3, 1, 'A1', 'V2', 'F', 12, 'Plan drei')");
    fake(u"toauftplanaw"_s, {}, u"B1                       3"_s);
    oeffneForm({u"F"_s});
    ASSERT_TRUE(f->Neu());
    klicken(m().oAuftrag->butSuchenDisp);
    EXPECT_EQ(geoeffnet.value(0).left(15), u"toauftplanaw(1,"_s);
    EXPECT_EQ(m().oTaetigkeit->getFuma_Nr->schluesselText().trimmed(), u"V2"_s) << "the job's vehicle";
    datumTippen();
    fahrzeug(u"V1"_s, 1);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT plan_nr, anfrage_nr, fuma_nr, satzart, text FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"3|12|V2|F|Plan drei"_s});
}

TEST_P(Veauftfm, HoursAndHoursWithKmTakeTheDispositionsStaffHours)
{
    struct Fall {
        QVariantList argumente;
        const char *fuma;
        int art; // 0: the vehicle's own kind
        double stunden;
    };
    const QList<Fall> faelle{
        {{u"F"_s, u"B1"_s, 4}, "V1", 0, 2.0}, // kind 2 by the vehicle
        {{u"F"_s, u"B1"_s, 4}, "V1", 4, 2.0},
        {{u"F"_s, u"B1"_s, 4}, "V1", 3, 0.0},
        {{u"F"_s, u"B1"_s, 4}, "V2", 0, 1.0}, // kind 1: one hour
        {{u"F"_s}, "V1", 0, 0.0},             // browsing: no staff hours
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(fall.argumente.size()).arg(QString::fromLatin1(fall.fuma)).arg(fall.art).toStdString());
        oeffneForm(fall.argumente);
        eintippen(fm().getFuma_Nr->textfeld(), QString::fromLatin1(fall.fuma));
        fm().getStd->setWert(7.0);
        if (fall.art != 0) {
            fm().getcboVerrArt->setWert(fall.art);
            fm().verrArtGewaehlt();
        } else {
            fm().stdsatzermitteln();
        }
        EXPECT_DOUBLE_EQ(fm().getStd->wert().toDouble(), fall.stunden);
        schliessen();
    }
}

TEST_P(Veauftfm, OpenedOnADispositionThePostsOfficeAndCustomerAreLockedANewBookingTakesTheOrders)
{
    ausfuehren("UPDATE {auftkopf} SET ehst_nr = 'E1', uhst_nr = 'U1', abam_nr = 'AB1' WHERE auft_nr = 'B1'");
    ausfuehren("UPDATE {auftdisp} SET uhst_nr = 'U9' WHERE auft_nr = 'B1' AND disp_nr = 4");
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    const auto frei = [this] {
        const vz::kl::vebuchauftrag &a = *m().oAuftrag;
        QString out;
        for (const vz::kl::suchenfeld *feld : {a.getEHhst, a.getUHhst, a.getAbam, a.getKund})
            out += feld->isEnabled() ? u'1' : u'0';
        return out;
    };
    oeffneForm({u"F"_s, u"B1"_s, 4});
    ASSERT_EQ(f->Was, 1);
    EXPECT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), u"U9"_s) << "the disposition's post";
    EXPECT_EQ(frei(), u"0000"_s);
    schliessen();
    // a new booking on the order: its values, the internal order's rule (customer off)
    oeffneForm({u"F"_s, u"B1"_s, 9});
    ASSERT_EQ(f->Was, 2);
    EXPECT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), u"U1"_s);
    EXPECT_EQ(frei(), u"1110"_s);
    datumTippen();
    fahrzeug(u"V2"_s, 1);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT ehst_nr, uhst_nr, abam_nr, kund_nr FROM {auftdisp} WHERE disp_nr = 7"),
              QStringList{u"E1|U1|AB1|K0001"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftfm, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
