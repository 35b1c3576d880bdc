// The booking form offscreen on both engines, with its real parts: opening on
// the disposition created last, loading by key, a new booking of a person, a
// vehicle and an article saved through the one writer, F10 twice, a refused
// save keeping the entry and a failure between two tables leaving every
// table as it was; deleting or rebooking through the shortcut menu, invoicing
// and ticking off a pass, each after the save.
#include "forms/buchen/vebuch.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/buchen/vebucharti.h"
#include "klassen/buchen/vebuchfuma.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glfenster.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "tests/forms/buchungsformtest.h"
#include "tests/klassen/suchentest.h"
#include "tests/support/kurzmenuetest.h"

using namespace Qt::StringLiterals;
using vz::buch::Staging;
using vz::test::zeile;

namespace {

class Vebuch : public vz::test::Buchungsformtest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        const QDate ab(2024, 1, 1);
        QList<vz::db::SeedRows> s = personenstamm();
        s += {
            {u"auftkopf"_s, {auftragB1()}},
            // B1 4 first, then B1 2: the last in table order is not the last by key
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Vier"_s}, {"tour_nr", u"T7"_s}}),
              zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 2}, {"dispdat", QDate(2026, 3, 10)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 1}, {"text", u"Zwei"_s}})}},
            {u"auftpers"_s,
             {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"pers_nr", u"P2"_s}, {"lfd_nr", 1},
                     {"dispdat", QDate(2026, 3, 11)}, {"anzstd", 2.0}, {"estdsatz", 20.0}})}},
            {u"fuma"_s, {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"X1"_s}, {"bez1", u"Eins"_s}, {"bez2", u"Lkw"_s}})}},
            {u"fumavesa"_s, {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"X1"_s}, {"giltab", ab}})}},
            {u"arti"_s,
             {zeile({{"arti_nr", u"M1"_s}, {"bez", u"Kies"_s}, {"einheit", 2}, {"evkpreis", 8.0}, {"lager", true}})}},
            {u"lage"_s, {zeile({{"lage_nr", u"X1"_s}, {"bez", u"Eins"_s}})}},
            {u"lort"_s, {zeile({{"lort_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"lage_nr", u"X1"_s}})}},
            {u"artibest"_s, {zeile({{"lort_nr", u"X1"_s}, {"arti_nr", u"M1"_s}, {"bestand", 10.0}})}},
            {u"artieinh"_s, {zeile({{"artieinh_nr", 2}, {"bez", u"Std"_s}})}},
            {u"info"_s, {zeile({{"pvondat", QDate(2026, 3, 1)}})}},
            {u"glrepo"_s,
             {zeile({{"regr_nr", u"ARECH"_s}, {"repo_nr", u"01"_s}, {"doform", u"AWRECH"_s}, {"bericht", u"einzel"_s}})}},
            {u"karb"_s,
             {zeile({{"karb_nr", u"K1"_s}, {"lv", u"L"_s}, {"key_nr", u"B1"_s}, {"aart_nr", u"A1"_s}, {"bez", u"Pflege"_s},
                     {"epreis", 50.0}})}},
        };
        return s;
    }

    void SetUp() override
    {
        Buchungsformtest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"zkto_pause"_s, u"PAUSE"_s);
        vz::kl::vebuchpersAnmelden();
        vz::kl::vebuchfumaAnmelden();
        vz::kl::vebuchartiAnmelden();
    }

    void TearDown() override
    {
        glSetBerichtsformStarter({});
        vz::kl::formAnmelden(u"veauftumbu"_s, {});
        for (const char *k : {"vebuchpers", "vebuchfuma", "vebucharti"})
            vz::kl::listenteilAnmelden(QString::fromLatin1(k), {});
        if (f) {
            f->done(0);
            f.reset();
        }
        Buchungsformtest::TearDown();
    }

    void oeffneForm()
    {
        f = std::make_unique<vebuch>();
        ASSERT_TRUE(oeffnen(*f));
    }
    vz::kl::vebuchmaske &m() { return *f->oBuchen; }
    vz::buch::Buchungsentwurf &e() { return f->entwurf(); }
    vz::kl::vebuchpers &pers() { return *static_cast<vz::kl::vebuchpers *>(m().oPersonen); }
    vz::kl::vebuchfuma &fuma() { return *static_cast<vz::kl::vebuchfuma *>(m().oFahrzeuge); }
    vz::kl::vebucharti &arti() { return *static_cast<vz::kl::vebucharti *>(m().oMaterial); }
    QString gezeigt() const
    {
        const vz::db::Cursor *d = f->entwurf().cursor(Staging::Disp);
        return d && d->onRow() ? vz::buch::dispositionsschluessel(d->value(u"auft_nr"_s).toString(),
                                                                  d->value(u"disp_nr"_s).toInt())
                               : QString();
    }

    // The header of a new booking: order B1 (its activity comes with it), the date.
    void kopfEingeben(const QDate &tag = kTag)
    {
        eintippen(m().oAuftrag->getAuft_Nr->textfeld(), u"B1"_s);
        eintippen(m().oDatum->getDispDat->getDatum, tag.toString(u"dd.MM.yyyy"_s));
    }
    void personUebernehmen(const QString &nr, const QString &von, const QString &bis)
    {
        personEingeben(pers(), nr, von, bis);
        ASSERT_TRUE(pers().uebernehmen());
    }
    void fahrzeugUebernehmen(const QString &nr)
    {
        eintippen(fuma().getFuma_Nr->textfeld(), nr);
        ASSERT_TRUE(fuma().uebernehmen());
    }
    void artikelUebernehmen(const QString &nr, double menge)
    {
        eintippen(arti().getArti_Nr->textfeld(), nr);
        arti().getMenge->setWert(menge);
        ASSERT_TRUE(arti().mengeVerlassen());
        ASSERT_TRUE(arti().uebernehmen());
    }

    // What a save writes, as stored.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, dispdat, aart_nr, eperskostbg, ematkostbg FROM {auftdisp} "
              "ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, pers_nr, lfd_nr, anzstd, estdsatz FROM {auftpers} ORDER BY disp_nr, pers_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, satzart FROM {auftfuma} ORDER BY disp_nr, fuma_nr",
              "SELECT auft_nr, disp_nr, lfd_nr, arti_nr, liefermenge, artiart FROM {auftarti} ORDER BY disp_nr, lfd_nr",
              "SELECT pers_nr, zkto_nr, auft_nr, wert FROM {zeitwert} ORDER BY pers_nr, auft_nr, zkto_nr",
              "SELECT bestand FROM {artibest}", "SELECT auft_nr, status FROM {auftkopf} WHERE auft_nr = 'B1'"})
            out += zeilenText(sql);
        return out;
    }
    std::unique_ptr<vebuch> f;
};

TEST_P(Vebuch, OpensOnTheDispositionCreatedLastAKeyLoadsInKeyOrder)
{
    const auto n = boxen().size();
    oeffneForm();
    // the main table in its table order: B1 2 was created last
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));
    EXPECT_EQ(f->windowTitle(), u"Buchen  F5-Personen  F6-Fahrzeuge  F7-Material"_s);
    EXPECT_EQ(f->labIntegriert->caption(), u"Offen"_s);
    EXPECT_EQ(m().oAuftrag->getAuft_Nr->schluesselText().trimmed(), u"B1"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{});
    EXPECT_TRUE(f->lNavButton);
    EXPECT_FALSE(f->geaendert());

    // a key in ToAwKey: that disposition, the main table in key order; a tour booking says so
    env.set(u"ToAwKey"_s, schluessel("B1", 4));
    f->cursorfuellen();
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(f->hauptTabelle()->order().toLower(), u"auftdisp_1"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Diese Disposition ist Bestandteil einer Tourbuchung ! Tour: T7"_s});
    EXPECT_EQ(pers().oleListbox->ListCount(), 1);
    EXPECT_EQ(f->labIntegriert->caption(), u"Gebucht"_s);
    // the navigation follows the key order: before B1 4 comes B1 2
    env.set(u"ToAwKey"_s, QString());
    ASSERT_TRUE(f->VorherigerSatz());
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));

    // a key naming no disposition: empty cursors, "Kein Status", nothing said
    const auto k = boxen().size();
    f->cursorfuellen(schluessel("B1", 99));
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_EQ(f->labIntegriert->caption(), u"Kein Status"_s);
    EXPECT_EQ(boxenSeit(k), QStringList{});
}

TEST_P(Vebuch, ANewBookingOfAPersonAVehicleAndAnArticleIsStored)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_TRUE(f->geaendert());
    EXPECT_FALSE(f->suchenBuchen->isEnabled());
    EXPECT_FALSE(f->getcboMaske->isEnabled());
    EXPECT_FALSE(f->lNavButton);
    EXPECT_TRUE(f->lSpeichernButton);
    kopfEingeben();
    personUebernehmen(u"P1"_s, u"07:00"_s, u"09:30"_s);
    fahrzeugUebernehmen(u"X1"_s);
    artikelUebernehmen(u"M1"_s, 3.0);
    const auto n = boxen().size();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{});

    const QStringList s = stand();
    EXPECT_TRUE(s.contains(u"B1|5|5|2026-03-12|A1|100|24"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|5|P1|1|2.5|40"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|5|X1|F"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"B1|5|1|M1|3|3"_s)) << s.join(u'\n').toStdString();
    EXPECT_TRUE(s.contains(u"7"_s)) << "stock 10 less 3";
    EXPECT_TRUE(s.contains(u"B1|4"_s)) << "the order in work";
    // the booking's time values carry the new number
    EXPECT_TRUE(s.contains(u"P1|0100|"_s + vz::buch::buchungsschluessel(u"B1"_s, 5).trimmed() + u"|150"_s))
        << s.join(u'\n').toStdString();

    // change mode on the saved disposition
    EXPECT_FALSE(f->ModusNeu);
    EXPECT_FALSE(f->geaendert());
    EXPECT_TRUE(f->suchenBuchen->isEnabled());
    EXPECT_TRUE(f->getcboMaske->isEnabled());
    EXPECT_TRUE(f->lNavButton);
    EXPECT_TRUE(f->lNeuButton);
    EXPECT_EQ(m().werte().nDisp_Nr, 5);
    EXPECT_EQ(gezeigt(), schluessel("B1", 5));
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled());
    EXPECT_EQ(pers().oleListbox->CellText(0, 9).left(26), schluessel("B1", 5));
    // the main table stands on it: a reload shows it again
    f->cursorfuellen();
    EXPECT_EQ(gezeigt(), schluessel("B1", 5));

    // saving again at once without changes writes no line twice
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(stand(), s);
}

TEST_P(Vebuch, F10TwiceBooksTwoDispositions)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    kopfEingeben();
    personUebernehmen(u"P1"_s, u"07:00"_s, u"08:00"_s);
    vz::test::drueckeTaste(f.get(), Qt::Key_F10);
    // saved, and the next new booking started at once
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().werte().nDisp_Nr, 0);
    kopfEingeben();
    personUebernehmen(u"P1"_s, u"09:00"_s, u"10:00"_s);
    vz::test::drueckeTaste(f.get(), Qt::Key_F10);
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr > 4 ORDER BY disp_nr"),
              (QStringList{u"5|P1"_s, u"6|P1"_s}));
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftdisp} WHERE disp_nr > 4 ORDER BY disp_nr"),
              (QStringList{u"5"_s, u"6"_s}));
    EXPECT_TRUE(f->ModusNeu);

    // F10 on a booking the checks refuse stays on the entry
    const auto n = boxen().size();
    m().oTaetigkeit->getAart_Nr->schluesselLeeren();
    vz::test::drueckeTaste(f.get(), Qt::Key_F10);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Sie müssen eine Tätigkeit erfassen !"_s});
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{u"4"_s});
}

TEST_P(Vebuch, ARefusedSaveKeepsTheEntryAndAFailureBetweenTwoTablesWritesNothing)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    kopfEingeben();
    personUebernehmen(u"P1"_s, u"07:00"_s, u"09:30"_s);
    artikelUebernehmen(u"M1"_s, 3.0);
    const QStringList vorher = stand();

    // the order vanished meanwhile: the writer's refusal, nothing written, the entry kept
    auto andere = [this](const char *sql) {
        ASSERT_TRUE(session().execute(vz::db::Query(QString::fromLatin1(sql))).ok()) << sql;
    };
    andere("UPDATE {auftkopf} SET auft_nr = 'WEG' WHERE auft_nr = 'B1'");
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n),
              QStringList{u"Der Auftrag konnte nicht gelesen werden!\rDer Speichern-Vorgang wird abgebrochen!"_s});
    andere("UPDATE {auftkopf} SET auft_nr = 'B1' WHERE auft_nr = 'WEG'");
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_TRUE(f->geaendert());
    EXPECT_EQ(m().werte().nDisp_Nr, 0);
    EXPECT_EQ(pers().oleListbox->ListCount(), 1);
    EXPECT_EQ(arti().oleListbox->ListCount(), 1);

    // a failure between two tables: after the first table is written another
    // row takes the new disposition's key
    schluesselVergeben();
    n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    vz::db::setTestHook({});
    EXPECT_EQ(stand(), vorher) << "every table as it was";
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().werte().nDisp_Nr, 0);
    EXPECT_EQ(e().cursor(Staging::Disp)->value(u"disp_nr"_s).toInt(), 0);

    // the retry writes once
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr = 5"), QStringList{u"5|P1"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftarti}"), QStringList{u"1"_s});
    EXPECT_EQ(zeilenText("SELECT bestand FROM {artibest}"), QStringList{u"7"_s});
}

TEST_P(Vebuch, LeavingOrChangingTheLayoutWithUnsavedEntriesAsksFirst)
{
    oeffneForm();
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(f->getcboMaske->isEnabled()) << "no layout change in new mode";
    ASSERT_TRUE(f->Verwerfen());
    EXPECT_FALSE(f->ModusNeu);
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));

    // a layout change with a staged line asks; "Nein" drops it
    kopfEingeben(QDate(2026, 3, 10));
    personUebernehmen(u"P1"_s, u"07:00"_s, u"08:00"_s);
    ASSERT_TRUE(f->geaendert());
    auto n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    f->getcboMaske->setListIndex(3);
    f->buchungsmaskeanzeigen();
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
    EXPECT_EQ(f->windowTitle(), u"Buchen  F5-Personen  F7-Material"_s);
    EXPECT_EQ(m().oFahrzeuge, nullptr);
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(pers().oleListbox->ListCount(), 0);

    // leaving with a staged line asks the form's question; "Abbrechen" stays
    personUebernehmen(u"P1"_s, u"07:00"_s, u"08:00"_s);
    n = boxen().size();
    interaction().answer(vz::ui::Answer::Cancel);
    EXPECT_FALSE(f->Verlassen());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    EXPECT_EQ(pers().oleListbox->ListCount(), 1);
    // "Ja" saves it and the form closes
    interaction().answer(vz::ui::Answer::Yes);
    EXPECT_TRUE(f->Verlassen());
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr = 2"), QStringList{u"2|P1"_s});
}

TEST_P(Vebuch, DeletingThroughTheShortcutMenuAndRebooking)
{
    oeffneForm();
    env.set(u"ToAwKey"_s, schluessel("B1", 4));
    f->cursorfuellen();
    env.set(u"ToAwKey"_s, QString());
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));
    const QStringList vorher = stand();
    const auto loeschen = [this](Qt::Key taste) {
        QStringList balken;
        vz::test::kurzmenueBedienen(taste, &balken);
        const bool ok = f->Loeschen();
        return std::pair{ok, balken};
    };

    // Escape on the menu and "Nein" to the question leave everything
    auto n = boxen().size();
    auto [ok, balken] = loeschen(Qt::Key_Escape);
    EXPECT_FALSE(ok);
    EXPECT_EQ(balken, (QStringList{u"Disposition &Löschen"_s, u"Disposition &Umbuchen/Stornieren"_s}));
    interaction().answer(vz::ui::Answer::No);
    EXPECT_FALSE(loeschen(Qt::Key_L).first);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie diese Disposition tatsächlich löschen ?"_s}) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(stand(), vorher);

    // bar 2: the rebooking form with order and number; an empty key back does nothing more
    QStringList geoeffnet;
    QString zurueck;
    vz::kl::formAnmelden(u"veauftumbu"_s, [&](const QVariantList &a) {
        geoeffnet << a.value(0).toString().trimmed() + u'|' + a.value(1).toString();
        env.set(u"toawkey"_s, zurueck);
    });
    EXPECT_FALSE(loeschen(Qt::Key_U).first);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_FALSE(f->geaendert());
    // a key back: that disposition, the key cleared, the booking marked changed
    zurueck = schluessel("B1", 2);
    EXPECT_TRUE(loeschen(Qt::Key_U).first);
    EXPECT_EQ(geoeffnet, (QStringList{u"B1|4"_s, u"B1|4"_s}));
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_TRUE(f->geaendert());
    EXPECT_EQ(stand(), vorher);

    // bar 1 and "Ja": the disposition with its lines goes, the form shows the one before it
    f->cursorfuellen(schluessel("B1", 4));
    ASSERT_TRUE(f->hauptTabelle()->onRow());
    n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    EXPECT_TRUE(loeschen(Qt::Key_L).first);
    EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie diese Disposition tatsächlich löschen ?"_s}) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftdisp} ORDER BY disp_nr"), QStringList{u"2"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers}"), QStringList{u"0"_s});
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));

    // an invoiced disposition: no menu, nothing at all
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftdisp} SET auftstatus = 6"_s)).ok());
    f->cursorfuellen(schluessel("B1", 2));
    n = boxen().size();
    auto [ok6, balken6] = loeschen(Qt::Key_L);
    EXPECT_FALSE(ok6);
    EXPECT_EQ(balken6, QStringList{}) << "no menu";
    EXPECT_EQ(boxenSeit(n), QStringList{}) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT disp_nr FROM {auftdisp}"), QStringList{u"2"_s});
}

TEST_P(Vebuch, InvoicingAndTickingOffAPassSaveFirst)
{
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET rgart = 'E', wiesatz = 3"_s)).ok());
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftdisp} SET tour_nr = ''"_s)).ok());
    env.set(u"rgeinzelformular"_s, u"ARECH     01"_s);
    env.set(u"lv"_s, u"A"_s);
    QStringList formen;
    glSetBerichtsformStarter([&](const QString &form, const QString &berichte, const QString &) {
        formen << form + u'|' + berichte + u'|' + env.text(u"toawkey"_s).trimmed();
        return true;
    });
    oeffneForm();
    f->cursorfuellen(schluessel("B1", 4));
    ASSERT_EQ(gezeigt(), schluessel("B1", 4));

    // invoicing: a staged person saved, then the order's invoice form with the order in ToAwKey
    personUebernehmen(u"P1"_s, u"07:00"_s, u"08:00"_s);
    auto n = boxen().size();
    EXPECT_TRUE(f->Fakturieren());
    EXPECT_EQ(boxenSeit(n), QStringList{}) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(formen, QStringList{u"AWRECH|einzel|B1"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, pers_nr FROM {auftpers} WHERE disp_nr = 4 ORDER BY pers_nr"),
              (QStringList{u"4|P1"_s, u"4|P2"_s}));
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_FALSE(f->geaendert());
    // a refused save invoices nothing
    personUebernehmen(u"P1"_s, u"09:00"_s, u"10:00"_s);
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET auft_nr = 'WEG'"_s)).ok());
    EXPECT_FALSE(f->Fakturieren());
    EXPECT_EQ(formen.size(), 1);
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET auft_nr = 'B1'"_s)).ok());
    ASSERT_TRUE(f->Verwerfen());

    // ticking off a pass on a fixed-price order: saved, the pass counted, the fixed price booked
    f->cursorfuellen(schluessel("B1", 4));
    n = boxen().size();
    interaction().answer(vz::ui::Answer::Yes);
    f->durchgangabhaken();
    EXPECT_EQ(boxenSeit(n), (QStringList{u"Wollen Sie jetzt einen fertigen Durchgang abhaken?"_s,
                                         u"Der Durchgang wurde abgehakt und eine Festpreis-Buchung durchgeführt"_s})) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT dgerledigt + dgerlneu FROM {karb}"), QStringList{u"1"_s});
    EXPECT_EQ(zeilenText("SELECT disp_nr, arti_nr, artiart FROM {auftarti} WHERE disp_nr = 4"),
              QStringList{u"4|K1|4"_s});
    EXPECT_EQ(zeilenText("SELECT karb_nr, efeskostbg FROM {auftdisp} WHERE disp_nr = 4"), QStringList{u"K1|50"_s});
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    // a second pass on it is refused; a later save keeps the fixed-price total
    n = boxen().size();
    f->durchgangabhaken();
    EXPECT_EQ(boxenSeit(n),
              QStringList{u"Für diese Buchung wurde bereits ein Durchgang als erledigt gekennzeichnet!"_s}) << boxenSeit(n).join(u"\n"_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT dgerledigt + dgerlneu FROM {karb}"), QStringList{u"1"_s});
    EXPECT_EQ(zeilenText("SELECT efeskostbg FROM {auftdisp} WHERE disp_nr = 4"), QStringList{u"50"_s});
    // without full access nothing happens
    f->nStatus = 1;
    n = boxen().size();
    f->durchgangabhaken();
    EXPECT_EQ(boxenSeit(n), QStringList{}) << boxenSeit(n).join(u"\n"_s).toStdString();
}

TEST_P(Vebuch, ABookingPickedInTheHeaderBarAsksBeforeDroppingChanges)
{
    vz::kl::formAnmelden(u"toauftpersaw"_s,
                         [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("B1", 4)); });
    oeffneForm();
    EXPECT_EQ(gezeigt(), schluessel("B1", 2));
    personUebernehmen(u"P1"_s, u"07:00"_s, u"08:00"_s);
    ASSERT_TRUE(f->geaendert());
    // "Nein" drops it and shows the picked one
    const auto n = boxen().size();
    interaction().answer(vz::ui::Answer::No);
    f->suchenBuchen->cursorfuellen();
    EXPECT_EQ(boxenSeit(n).value(0), u"Wollen Sie die aktuelle Buchung erst speichern?"_s);
    EXPECT_EQ(gezeigt(), schluessel("B1", 4));
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftpers} WHERE disp_nr = 2"), QStringList{u"0"_s});
    vz::kl::formAnmelden(u"toauftpersaw"_s, {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Vebuch, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
