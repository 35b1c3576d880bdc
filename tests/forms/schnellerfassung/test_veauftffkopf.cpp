// The quick entry's header on both engines, offscreen through the form
// fixture: a closed order refused for a new entry, "Arbeit erledigt", the
// order's text and place by mask code, the new-order and order-overview
// buttons, the closing box, the text modules, the clock-time switch, the
// special-day message and the person change that discards the mask, the
// activity's account in surcharge slot 1, the vehicle slots and the cost
// vehicle, the layouts' placing; and the older single-entry form veauftmob
// (the same class with its options) against the quick entry.

#include "tests/support/formdatentest.h"
#include "tests/forms/schnellerfassungtest.h"

#include "forms/schnellerfassung/veauftff.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/bildschirmflaeche.h"
#include "platform/uiwidgets/sizer.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/programs/mttest.h"
#include "tests/support/gezeigt.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHash>
#include <QLabel>
#include <QSet>

using namespace Qt::StringLiterals;
using vz::test::R;
using vz::ui::Answer;

namespace {

class VeauftffKopf : public vz::test::SchnellerfassungTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        return {infoZeile(),
                {u"pers"_s,
                 {R({{"pers_nr", "P1"}, {"name1", "Abel"}, {"name2", "Anna"}, {"eindat", QDate(2026, 3, 10)}}),
                  R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bea"}})}},
                {u"zpla"_s, {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 13)}, {"zson_nr1", "URL"}})}},
                {u"zson"_s, {R({{"zson_nr", "URL"}, {"bez", "Urlaub"}, {"zbez", "U"}})}},
                {u"zkto"_s,
                 {R({{"zkto_nr", "AART"}, {"bez", "Tätigkeitszulage"}, {"typ", 4}, {"format1", 1}}),
                  R({{"zkto_nr", "STD"}, {"bez", "Schmutz"}, {"typ", 4}, {"format1", 1}})}},
                {u"auftkopf"_s,
                 {R({{"auft_nr", "A1"}, {"status", 1}, {"auft_text", "Hecke schneiden"}, {"obje_nr", "O1"},
                     {"stra_nr", "S1"}, {"orts_nr", 4}, {"kost_nr", "K1"}, {"aart_nr", "T2"}, {"satzart", "F"},
                     {"fuma_nr", "LKW1"}}),
                  R({{"auft_nr", "A3"}, {"status", 3}}), R({{"auft_nr", "A5"}, {"status", 5}})}},
                {u"aart"_s,
                 {R({{"aart_nr", "T1"}, {"bez", "Mähen"}}), R({{"aart_nr", "T2"}, {"bez", "Fräsen"}}),
                  R({{"aart_nr", "T3"}, {"bez", "Zulage"}, {"zkto_nr", "AART"}}),
                  R({{"aart_nr", "T4"}, {"bez", "Fahren"}, {"fumabuch", "a"}}),
                  R({{"aart_nr", "T5"}, {"bez", "Maschine"}, {"fumabuch", "m"}})}},
                {u"fuma"_s,
                 {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}}),
                  R({{"satzart", "M"}, {"fuma_nr", "M1"}, {"bez1", "Mäher"}}),
                  R({{"satzart", "F"}, {"fuma_nr", "ALT"}, {"bez1", "Verkauft"}, {"vkdat", QDate(2026, 3, 15)}})}},
                {u"teba"_s,
                 {R({{"teba_nr", "B1"}, {"langtext", " und Laub"}}), R({{"teba_nr", "B2"}, {"langtext", " abfahren"}})}}};
    }
    void SetUp() override
    {
        SchnellerfassungTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"VEAUFTFFStundenProTag"_s, u"16"_s);
        env.set(u"rechtefunk"_s, u"*"_s);
    }
    static void antwortSetzen(const QString &key) { ProjektUmgebung().set(u"ToAwKey"_s, key); }
    QString ort(const schnellerfassung &f) const
    {
        return QStringList{f.getText->text(), f.getAart->text().trimmed(), f.getObje->text().trimmed(),
                           f.getStra->text().trimmed(), QString::number(f.getOrts->wert().toInt()),
                           f.getKost->text().trimmed()}
            .join(u'|');
    }
};

// A closed order is refused for a new entry with the focus kept; an order
// whose work is done is taken with "Arbeit erledigt"; the order brings its
// text and object, and in the layouts that show the place all of it.
TEST_P(VeauftffKopf, OrderChoiceRefusesClosedOrdersAndBringsTextAndPlace)
{
    struct Fall {
        const char *maske;
        const char *ort; // text|activity|object|street|district|cost centre after A1
    };
    for (const Fall &fall : {Fall{"8", "Hecke schneiden|T2|O1|S1|4|K1"}, Fall{"1", "Hecke schneiden||O1||0|"}}) {
        SCOPED_TRACE(fall.maske);
        env.set(u"VEAUFTFFMaske"_s, QString::fromLatin1(fall.maske));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        const qsizetype vorher = boxen().size();
        eintippen(f.getAuftrag, u"A3"_s);
        ASSERT_EQ(boxen().size(), vorher + 1);
        EXPECT_EQ(boxen().last(), u"Dieser Auftrag ist bereits als erledigt gekennzeichnet!"_s);
        EXPECT_TRUE(f.getAuftrag->text().trimmed().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), f.getAuftrag) << "the focus stays in the order";
        eintippen(f.getAuftrag, u"A5"_s);
        EXPECT_TRUE(f.labErledigt->isVisibleTo(&f));
        EXPECT_EQ(f.labErledigt->text(), u"Arbeit erledigt"_s);
        EXPECT_EQ(boxen().size(), vorher + 1) << "work done: accepted without a message";
        eintippen(f.getAuftrag, u"A1"_s);
        EXPECT_FALSE(f.labErledigt->isVisibleTo(&f));
        EXPECT_EQ(ort(f), QString::fromUtf8(fall.ort));
        // an object already typed stays where the layout keeps the place
        f.MaskeLoeschen(true);
        f.getObje->setText(u"O7"_s);
        eintippen(f.getAuftrag, u"A1"_s);
        EXPECT_EQ(f.getObje->text().trimmed(), *fall.maske == '8' ? u"O1"_s : u"O7"_s);
        f.done(0);
    }
}

// The new order lands only in a new entry; the overview asks first about
// unsaved changes ("Ja" takes the entry over, a refusal opens nothing).
TEST_P(VeauftffKopf, NewOrderAndOrderOverviewButtons)
{
    fake(u"auftrag"_s, [](const QVariantList &) { antwortSetzen(u"A5"_s); });
    fake(u"veauftueau"_s);
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    EXPECT_TRUE(f.Cmdneu1->isVisibleTo(&f));
    klicken(f.Cmdneu1);
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A5"_s);
    EXPECT_TRUE(ProjektUmgebung().text(u"ToAwKey"_s).isEmpty());
    klicken(f.butInfoAuftrag);
    EXPECT_EQ(geoeffnet.last(), u"veauftueau(A5,2)"_s);
    // unsaved changes, "Ja": the take-over refuses (no activity), the overview stays shut
    geoeffnet.clear();
    f.lGeaendert = true;
    interaction().answer(Answer::Yes);
    klicken(f.butInfoAuftrag);
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(boxen().contains(u"Wollen Sie die aktuelle Buchung erst speichern?"_s));
    interaction().answer(Answer::No);
    klicken(f.butInfoAuftrag);
    EXPECT_EQ(geoeffnet, QStringList{u"veauftueau(A5,2)"_s});
    // change mode: a new order is not taken
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getAnzStd, u"2"_s);
    ASSERT_TRUE(f.uebernehmen(false));
    f.oleListbox->setListIndex(f.oleListbox->ListCount() - 1);
    ASSERT_TRUE(f.MaskeFuellen());
    klicken(f.Cmdneu1);
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s);
    f.done(0);
    // the booking-only and the planning program have no new-order button
    for (const char *programm : {"VR_BUCHEN", "VR_PLANUNG"}) {
        schnellerfassung g;
        g.programm = QString::fromLatin1(programm);
        ASSERT_TRUE(oeffnen(g));
        EXPECT_FALSE(g.Cmdneu1->isVisibleTo(&g)) << programm;
        EXPECT_FALSE(g.Cmdneu1->isEnabled()) << programm;
        g.done(0);
    }
}

// The closing box: off in the booking-only program and without function
// right 10; a loaded booking of a closed order shows it checked and off.
TEST_P(VeauftffKopf, ClosingBoxByProgramRightAndTheLoadedOrder)
{
    {
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.getctrlErledigt->text(), u"Auftrag erledigen"_s);
        EXPECT_TRUE(f.getctrlErledigt->isEnabled());
        EXPECT_FALSE(f.getctrlErledigt->isChecked());
        personUndTag(f);
        eintippen(f.getAuftrag, u"A1"_s);
        eintippen(f.getAart, u"T1"_s);
        eintippen(f.getAnzStd, u"2"_s);
        ASSERT_TRUE(f.uebernehmen(false)) << boxen().join(u" / "_s).toStdString();
        ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auftkopf} SET \"status\" = 3 WHERE \"auft_nr\" = 'A1'"_s)));
        f.oleListbox->setListIndex(f.oleListbox->ListCount() - 1);
        ASSERT_TRUE(f.MaskeFuellen());
        EXPECT_TRUE(f.getctrlErledigt->isChecked());
        EXPECT_FALSE(f.getctrlErledigt->isEnabled());
        f.MaskeLoeschen(true);
        EXPECT_FALSE(f.getctrlErledigt->isChecked());
        EXPECT_TRUE(f.getctrlErledigt->isEnabled());
        f.done(0);
    }
    struct Fall {
        const char *programm, *rechte;
    };
    for (const Fall &fall : {Fall{"VR_BUCHEN", "*"}, Fall{"VR_START", ""}}) {
        env.set(u"rechtefunk"_s, QString::fromLatin1(fall.rechte));
        schnellerfassung f;
        f.programm = QString::fromLatin1(fall.programm);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.getctrlErledigt->isEnabled()) << fall.programm;
        f.done(0);
    }
}

// Text modules by right click and by Ctrl+Enter, appended in the chosen
// order without separator.
TEST_P(VeauftffKopf, TextModulesAppendedByRightClickAndCtrlEnter)
{
    fake(u"totebaaw"_s, [](const QVariantList &) { antwortSetzen(u"B1"_s.leftJustified(10) + u"B2"_s.leftJustified(10)); });
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    f.getText->setText(u"Hecke"_s);
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(2, 2), f.getText->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.getText, &rechts);
    EXPECT_EQ(f.getText->text(), u"Hecke und Laub abfahren"_s);
    EXPECT_EQ(geoeffnet, QStringList{u"totebaaw(2,*)"_s});
    f.getText->setFocus();
    QTest::keyClick(f.getText, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.getText->text(), u"Hecke und Laub abfahren und Laub abfahren"_s);
    EXPECT_TRUE(ProjektUmgebung().text(u"ToAwKey"_s).isEmpty());
    f.done(0);
}

// The clock-time switch: caption, colour, the tab stops of the two times and
// the focus (a template that takes the from-time out of the full layout's
// tab order); a layout whose from-time is a tab stop disables it.
TEST_P(VeauftffKopf, ClockTimeSwitch)
{
    {
        schnellerfassung g;
        ASSERT_TRUE(oeffnen(g));
        EXPECT_FALSE(g.butZeit->isEnabled()) << "the full layout has the from-time in its tab order";
        g.done(0);
    }
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {mast} (\"mast_nr\", \"mask_nr\", \"aktiv\", \"bez\", \"mini\") VALUES ('VEAUFTFF', 8, ?, 'Ohne "
        u"Zeiten', ?)"_s,
        {true, u"MASKE;getZeitVon;1;1;0;0;\rMASKE;getZeitBis;1;1;0;0;\r"_s})));
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    ASSERT_TRUE(f.butZeit->isEnabled());
    EXPECT_EQ(f.getZeitVon->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(f.butZeit->Caption(), u"Ze\\<it Aus"_s);
    EXPECT_EQ(f.butZeit->toolTip(), u"Zeitraum buchen - Ein oder Ausschalten"_s);
    klicken(f.butZeit);
    EXPECT_EQ(f.butZeit->Caption(), u"Ze\\<it Ein"_s);
    EXPECT_EQ(f.butZeit->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(f.getZeitVon->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(f.getZeitBis->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(QApplication::focusWidget(), f.getZeitVon);
    klicken(f.butZeit);
    EXPECT_EQ(f.butZeit->Caption(), u"Ze\\<it Aus"_s);
    EXPECT_EQ(f.butZeit->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(f.getZeitVon->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(f.getZeitBis->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(QApplication::focusWidget(), f.getAnzStd);
    f.done(0);
}

// The from-date's special day is announced and accepted; a to-date before
// the person's entry gets the warning and stays; a person change discards
// the whole entry.
TEST_P(VeauftffKopf, SpecialDayMessageEntryDateWarningAndPersonChange)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getPerson, u"P1"_s);
    eintippen(f.getVonDatum, u"13.03.2026"_s);
    ASSERT_FALSE(boxen().isEmpty());
    EXPECT_EQ(boxen().last(), u"Achtung:\n\nFür diesen Mitarbeiter ist ein Sondertag (Urlaub, Krank, ...) eingetragen!"_s);
    EXPECT_EQ(f.getVonDatum->datum(), QDate(2026, 3, 13));
    const qsizetype vorher = boxen().size();
    eintippen(f.getVonDatum, u"16.03.2026"_s);
    EXPECT_EQ(boxen().size(), vorher) << "no special day on the 16th";
    eintippen(f.getBisDatum, u"09.03.2026"_s);
    ASSERT_EQ(boxen().size(), vorher + 1);
    EXPECT_TRUE(boxen().last().contains(u"vor dem Eintrittsdatum"_s)) << boxen().last().toStdString();
    EXPECT_EQ(f.getBisDatum->datum(), QDate(2026, 3, 9));
    // another person: order, activity and text go, the dates follow the list
    eintippen(f.getVonDatum, u"16.03.2026"_s);
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getPerson, u"P2"_s);
    EXPECT_EQ(f.pers_nr, u"P2"_s);
    EXPECT_TRUE(f.getAuftrag->text().trimmed().isEmpty());
    EXPECT_TRUE(f.getAart->text().trimmed().isEmpty());
    EXPECT_TRUE(f.getText->text().isEmpty());
    EXPECT_EQ(f.modus(), schnellerfassung::Modus::Neu);
    f.done(0);
}

// An activity with its own account fills an empty surcharge slot 1, replaces
// another account only after "Ja"; an activity without one empties the slot
// only when an activity filled it.
TEST_P(VeauftffKopf, ActivityAccountInSurchargeSlotOne)
{
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintippen(f.getAuftrag, u"A5"_s);
    eintippen(f.getAart, u"T3"_s);
    EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"AART"_s);
    eintippen(f.getAart, u"T1"_s);
    EXPECT_TRUE(f.getZkto[0]->text().trimmed().isEmpty()) << "the activity's account goes with it";
    f.getZkto[0]->setText(u"STD"_s);
    eintippen(f.getAart, u"T1"_s);
    EXPECT_EQ(f.getZkto[0]->text().trimmed(), u"STD"_s) << "an account typed by hand stays";
    for (const auto &[antwort, konto] : {std::pair{Answer::No, u"STD"_s}, std::pair{Answer::Yes, u"AART"_s}}) {
        interaction().answer(antwort);
        eintippen(f.getAart, u"T3"_s);
        EXPECT_EQ(boxen().last(), u"Wollen Sie den Zuschlag 1 durch das tätigkeitsbezogene Zeitkonto ersetzen ?"_s);
        EXPECT_EQ(f.getZkto[0]->text().trimmed(), konto);
        eintippen(f.getAart, u"T1"_s);
        if (antwort == Answer::No)
            f.getZkto[0]->setText(u"STD"_s);
    }
    f.done(0);
}

// The vehicle slots are lookups of the vehicle class on handles of their own;
// a stored number gone shows "Fehlt !!!". The cost vehicle follows the
// activity's flag: empty switches it off, a letter is its kind and brings the
// order's vehicle, "a" makes it mandatory; a vehicle gone is refused.
TEST_P(VeauftffKopf, VehicleSlotsOnTheLookupClassAndTheCostVehicle)
{
    fake(u"tofumaaw"_s, [](const QVariantList &) { antwortSetzen(QString()); });
    schnellerfassung f;
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.getFM[std::size_t(i)]->klasse(), u"suchenfuma"_s);
        EXPECT_EQ(f.getFM[std::size_t(i)]->suchAlias(), u"fuma"_s + QString::number(i + 1));
        EXPECT_EQ(f.getFM[std::size_t(i)]->eigenschaftText(u"satzart"_s), u"A"_s);
    }
    EXPECT_FALSE(f.getFuma_Nr->isEnabled()) << "until an activity enables it";
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T4"_s);
    EXPECT_TRUE(f.getFuma_Nr->isEnabled());
    EXPECT_TRUE(f.getFuma_Nr->pflichtfeld);
    EXPECT_EQ(f.getFuma_Nr->textfeld()->palette().color(QPalette::Base), QColor(255, 230, 230));
    EXPECT_EQ(f.getFuma_Nr->eigenschaftText(u"satzart"_s), u"A"_s);
    EXPECT_EQ(f.eintrag().satzart + f.eintrag().fuma_nr, u"FLKW1"_s) << "the order's vehicle";
    EXPECT_TRUE(f.getFuma_Nr->textfeld()->toolTip().startsWith(u"Buchen der Kosten auf dieses Fahrzeug."_s));
    // mandatory and left empty: the message, the focus back
    f.kostenfahrzeugSetzen({}, {});
    EXPECT_FALSE(f.getFuma_Nr->klicken(1));
    EXPECT_EQ(boxen().last(), u"Es muss ein Fahrzeug oder eine Maschine ausgewählt werden."_s);
    // a vehicle sold before the from-date is refused and emptied
    eintippen(f.getFuma_Nr->textfeld(), u"ALT"_s);
    EXPECT_EQ(boxen().last(),
              u"Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht werden!"_s);
    EXPECT_TRUE(f.eintrag().fuma_nr.isEmpty());
    // the machine flag: kind M, not mandatory, white again
    eintippen(f.getAart, u"T5"_s);
    EXPECT_EQ(f.getFuma_Nr->eigenschaftText(u"satzart"_s), u"M"_s);
    EXPECT_FALSE(f.getFuma_Nr->pflichtfeld);
    EXPECT_EQ(f.getFuma_Nr->textfeld()->palette().color(QPalette::Base), QColor(255, 255, 255));
    // no flag: emptied and off
    eintippen(f.getAart, u"T1"_s);
    EXPECT_FALSE(f.getFuma_Nr->isEnabled());
    EXPECT_TRUE(f.eintrag().fuma_nr.isEmpty());
    // a slot by number through the class; the stored booking's vehicle gone: "Fehlt !!!"
    eintippen(f.getAnzStd, u"3"_s);
    eintippen(f.getFM[1]->textfeld(), u"m1"_s);
    EXPECT_EQ(f.slotSatzart(1) + f.slotNummer(1), u"MM1"_s);
    EXPECT_TRUE(f.getFM[1]->text().startsWith(u"M1"_s));
    ASSERT_TRUE(f.uebernehmen(false)) << boxen().join(u" / "_s).toStdString();
    ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {fuma} WHERE \"fuma_nr\" = 'M1'"_s)));
    f.oleListbox->setListIndex(f.oleListbox->ListCount() - 1);
    ASSERT_TRUE(f.MaskeFuellen());
    EXPECT_EQ(f.slotNummer(0), u"M1"_s) << "the stored vehicle in the first slot";
    EXPECT_EQ(f.getFM[0]->text(), u"Fehlt !!!"_s);
    f.done(0);
}

// In every layout the controls shown lie side by side (no field, label or
// button on another), the labels stay enabled and carry their captions, the
// day figures fit the form, kilometres take whole numbers up to 999.
TEST_P(VeauftffKopf, LayoutsPlaceEveryShownControlApart)
{
    for (const char *maske : {"1", "2", "8", "99"}) {
        SCOPED_TRACE(maske);
        env.set(u"VEAUFTFFMaske"_s, QString::fromLatin1(maske));
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        QList<QWidget *> gezeigt;
        for (QObject *o : f.children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisibleTo(&f) && !qobject_cast<QFrame *>(w) &&
                                                       w != f.oleListbox)
                gezeigt << w;
        for (QWidget *a : gezeigt)
            for (QWidget *b : gezeigt)
                if (a < b && a->geometry().intersects(b->geometry()))
                    ADD_FAILURE() << a->objectName().toStdString() << "/" << a->property("text").toString().toStdString()
                                  << " on " << b->objectName().toStdString() << "/"
                                  << b->property("text").toString().toStdString();
        for (const char *name : {"labDatum", "labDauer"}) {
            auto *l = f.findChild<QLabel *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(l) << name;
            EXPECT_TRUE(l->isEnabled()) << name;
            EXPECT_FALSE(l->text().isEmpty()) << name;
        }
        EXPECT_LE(f.saySaldo2Gesamt->geometry().right(), f.width());
        EXPECT_EQ(f.getFumaKm[0]->maske(), u"999"_s);
        f.done(0);
    }
}

// The full layout with the sizer: on an office screen the form opens at its
// designed size; on a smaller screen it lies within the available area, shrunk
// by its sizer, with the day figures whole; a template whose form size is
// smaller than they need still shows them. Brought back to its designed size
// every control has its designed place, size, font and visibility again (the
// order's "+" and "i" placed by the layout among them).
TEST_P(VeauftffKopf, OpensWithinTheScreenAndComesBackToItsDesign)
{
    env.set(u"resize"_s, u"1"_s);
    env.set(u"AlleMaskenMaximiert"_s, u"0"_s);
    struct Entwurf {
        QRect geometrie;
        double punkte;
        bool gezeigt;
        bool operator==(const Entwurf &) const = default;
    };
    // the named controls of the form (each name once) as they stand
    const auto entwurf = [](schnellerfassung &f) {
        QHash<QString, Entwurf> out;
        QSet<QString> doppelt;
        for (QObject *o : f.children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w != f.formSizer() && !w->objectName().isEmpty()) {
                if (out.contains(w->objectName()))
                    doppelt << w->objectName();
                out.insert(w->objectName(), {w->geometry(), w->font().pointSizeF(), w->isVisibleTo(&f)});
            }
        for (const QString &n : doppelt)
            out.remove(n);
        return out;
    };
    const auto tageszahlen = [](schnellerfassung &f) {
        QList<QWidget *> out{f.saySoll, f.sayAnwesend, f.sayGestempelt, f.saySaldo, f.saySaldoGesamt, f.saySaldo2,
                             f.saySaldo2Gesamt};
        for (QObject *o : f.children())
            if (auto *l = qobject_cast<QLabel *>(o);
                l && QStringList{u"Soll"_s, u"Anwesend"_s, u"anw. ZE"_s, u"Saldo"_s, u"Saldo 2"_s}.contains(l->text())
                && std::abs(l->y() - f.saySoll->y()) < 4)
                out << l;
        return out;
    };
    const struct {
        const char *fall;
        QRect flaeche;
        const char *vorlage;
    } faelle[] = {
        {"office screen", QRect(0, 0, 1920, 1080), ""},
        {"small screen", QRect(0, 0, 1024, 600), ""},
        {"small screen, task bar on the left", QRect(48, 0, 1100, 700), ""},
        {"template narrower than the day figures", QRect(0, 0, 1920, 1080), "FORMBREITE;700;\rFORMHOEHE;480;\r"},
    };
    QHash<QString, Entwurf> buero;
    QSize designed;
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {mast}"_s)));
        if (*fall.vorlage) {
            ASSERT_TRUE(session().execute(vz::db::Query(
                u"INSERT INTO {mast} (\"mast_nr\", \"mask_nr\", \"aktiv\", \"bez\", \"mini\") VALUES (?, 8, ?, ?, ?)"_s,
                {u"VEAUFTFF"_s, true, u"Klein"_s, QString::fromLatin1(fall.vorlage)})));
        }
        const vz::ui::BildschirmflaecheSetzen bildschirm(fall.flaeche);
        schnellerfassung f;
        ASSERT_TRUE(oeffnen(f));
        personUndTag(f);
        QApplication::processEvents();
        EXPECT_TRUE(fall.flaeche.contains(f.frameGeometry())) << f.frameGeometry().x() << "," << f.frameGeometry().y()
                                                               << " " << f.width() << " x " << f.height();
        for (QWidget *w : tageszahlen(f)) {
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
            EXPECT_TRUE(w->isVisibleTo(&f));
            EXPECT_TRUE(f.rect().contains(w->geometry()));
            EXPECT_TRUE(vz::test::zeigtTextGanz(w));
        }
        if (*fall.vorlage) {
            f.done(0);
            continue;
        }
        if (buero.isEmpty()) {
            buero = entwurf(f);
            designed = f.size();
            for (const char *knopf : {"Cmdneu1", "butInfoAuftrag"})
                ASSERT_TRUE(buero.value(QString::fromLatin1(knopf)).gezeigt) << knopf;
            f.resize(designed * 3 / 4);
            QApplication::processEvents();
        }
        // back at the designed size: the design of the opening on the office screen
        f.resize(designed);
        QApplication::processEvents();
        const QHash<QString, Entwurf> zurueck = entwurf(f);
        const auto text = [](const Entwurf &e) {
            const QRect &g = e.geometrie;
            return QStringLiteral("%1,%2 %3x%4 %5pt%6").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                .arg(e.punkte).arg(e.gezeigt ? QString() : QStringLiteral(" hidden")).toStdString();
        };
        for (auto it = buero.cbegin(); it != buero.cend(); ++it)
            EXPECT_EQ(text(zurueck.value(it.key())), text(*it)) << it.key().toStdString();
        f.done(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, VeauftffKopf, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// ---- the older single-entry form

class VeauftffMob : public VeauftffKopf {};

// Its frame against the quick entry's: the caption, its own buttons, what it
// lacks, its captions of the take-over group; no layout is applied.
TEST_P(VeauftffMob, FrameAgainstTheQuickEntry)
{
    schnellerfassungAnmelden();
    angemeldet << u"veauftff"_s << u"toveauftffteam"_s << u"veauftmob"_s; // out again after the test
    EXPECT_TRUE(vz::kl::formAngemeldet(u"veauftmob"_s)) << "entered in the table of forms";
    env.set(u"veauftpeColorZeiten"_s, u"1,2,3"_s);
    schnellerfassung q;
    ASSERT_TRUE(oeffnen(q));
    schnellerfassung f(veauftmobOptionen());
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Einzelerfassung"_s);
    EXPECT_EQ(f.objectName(), u"schnellerfassung"_s);
    EXPECT_TRUE(f.maskencode().isEmpty()) << "no mask layout";
    struct Fall {
        const char *name;
        std::function<QWidget *(schnellerfassung &)> w;
        bool schnell, aelter; // shown in the quick entry, in the older form
    };
    const Fall faelle[] = {
        {"paging", [](schnellerfassung &x) { return x.Cmdnaechster1; }, true, false},
        {"help", [](schnellerfassung &x) { return x.Cmdhelp; }, true, false},
        {"machines", [](schnellerfassung &x) { return x.butMaschinen; }, true, false},
        {"month", [](schnellerfassung &x) { return x.Cmdbutton3; }, true, false},
        {"day", [](schnellerfassung &x) { return x.butTag; }, true, false},
        {"clock-time switch", [](schnellerfassung &x) { return x.butZeit; }, true, false},
        {"search of bookings", [](schnellerfassung &x) { return x.getAuftPers; }, true, false},
        {"team", [](schnellerfassung &x) { return x.getctrlTeamBuch; }, true, false},
        {"search from", [](schnellerfassung &x) { return x.getsuchenVonDatum; }, true, false},
        {"quantity (a template shows it)", [](schnellerfassung &x) { return x.getMenge; }, false, false},
        {"km 5", [](schnellerfassung &x) { return x.getFumaKm[4]; }, true, false},
        {"km 1", [](schnellerfassung &x) { return x.getFumaKm[0]; }, true, true},
        {"done label", [](schnellerfassung &x) { return x.labErledigt; }, false, true},
    };
    for (const Fall &fall : faelle) {
        EXPECT_EQ(fall.w(q)->isVisibleTo(&q), fall.schnell) << "the quick entry's " << fall.name;
        EXPECT_EQ(fall.w(f)->isVisibleTo(&f), fall.aelter) << fall.name;
    }
    EXPECT_EQ(f.Butabbrechen1->Caption(), u"A\\<bbrechen"_s);
    EXPECT_EQ(f.Butkopie1->Caption(), u"\\<Kopieren"_s);
    EXPECT_EQ(f.Butkopie1->toolTip(), u"Neue Buchung erfassen, alle Eingabefelder werden geleert ohne Speichern"_s);
    EXPECT_EQ(f.Cmdbutton2->Caption(), u"\\<Tagesübers."_s);
    EXPECT_EQ(f.Cmdbutton2->focusPolicy(), Qt::NoFocus);
    for (geteingabefeld *g : {f.Geteingabefeld1, f.Geteingabefeld2}) {
        EXPECT_TRUE(g->isVisibleTo(&f));
        EXPECT_EQ(g->maske(), u"999"_s);
    }
    EXPECT_EQ(f.butMaterial->Caption(), u"\\<Material"_s);
    EXPECT_EQ(f.getctrlErledigt->text(), u"Arbeit erledigt"_s);
    EXPECT_EQ(f.getctrlErledigt->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(f.getStra->isEnabled()) << "the street from object or order only";
    EXPECT_EQ(f.butUebverloe->cmdUebernehmen->Caption(), u"\\<Speichern"_s);
    EXPECT_EQ(f.butUebverloe->cmdAbhaken->Caption(), u"Übernehmen + \\<Abhaken"_s);
    EXPECT_EQ(q.Shape1->palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(f.Shape1->palette().color(QPalette::Window), QColor(253, 232, 217)) << "the older form's own colour";
    q.done(0);
    f.done(0);
}

// The person choice keeps mask and list; nothing fills the list; the copy
// button clears everything and saves nothing; the day overview opens the day
// book; the delete menu closed rebooks; the booking menu's month overview
// has no date, its surcharges rate 0, its time card nothing.
TEST_P(VeauftffMob, EntryButtonsAndMenus)
{
    for (const char *n : {"vepersta", "veauftumbu", "vepeab", "beperszkto", "bhReport"})
        fake(QString::fromLatin1(n));
    env.set(u"DruckStempelkarte"_s, u"STEMPEL"_s);
    schnellerfassung f(veauftmobOptionen());
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAart, u"T1"_s);
    eintippen(f.getPerson, u"P2"_s);
    EXPECT_EQ(f.pers_nr, u"P2"_s);
    EXPECT_EQ(f.windowTitle(), u"Personen buchen - Berg, Bea"_s);
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s) << "the mask is kept";
    eintippen(f.getPerson, u"P1"_s);
    eintippen(f.getAnzStd, u"2"_s);
    ASSERT_TRUE(f.uebernehmen(false)) << boxen().join(u" / "_s).toStdString();
    ASSERT_EQ(f.oleListbox->ListCount(), 1) << "the take-over's row, no list fill from the stored bookings";
    EXPECT_EQ(f.oleListbox->CellText(0, 3).trimmed(), u"A1"_s);
    // the copy button: every field cleared, nothing stored
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAnzStd, u"3"_s);
    klicken(f.Butkopie1);
    EXPECT_TRUE(f.getAuftrag->text().trimmed().isEmpty());
    EXPECT_EQ(f.getAnzStd->wert().toDouble(), 0.0);
    auto r = session().query(vz::db::Query(u"SELECT COUNT(*) FROM {auftpers}"_s));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows[0][0].toInt(), 1);
    klicken(f.Cmdbutton2);
    EXPECT_EQ(geoeffnet.last(), u"vepersta(P1        ,"_s + f.getVonDatum->datum().toString(u"dd.MM.yyyy"_s) + u")"_s);
    // the booking menu's bars
    const std::pair<Qt::Key, const char *> bars[] = {{Qt::Key_O, "vepeab(false,,Einzeln,P1        )"},
                                                      {Qt::Key_D, nullptr}};
    for (const auto &[taste, form] : bars) {
        geoeffnet.clear();
        imKurzmenue(taste);
        klicken(f.butBuchenTouren);
        EXPECT_EQ(geoeffnet.join(u'/'), form ? QString::fromLatin1(form) : QString()) << taste;
    }
    geoeffnet.clear();
    imKurzmenue(Qt::Key_Z);
    klicken(f.butBuchenTouren);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.first().endsWith(u",false,0)"_s)) << geoeffnet.first().toStdString() << ": rate 0";
    f.done(0);
}

// The older slot and surcharge rules: the kilometres stay on a failed lookup,
// Tab on an empty slot and Delete; only the person's hours are warned of; a
// cost vehicle is never mandatory and takes the activity's kind as stored; a
// surcharge above 24 hours is refused.
TEST_P(VeauftffMob, SlotAndSurchargeRules)
{
    fake(u"tofumaaw"_s, [](const QVariantList &) { antwortSetzen(QString()); });
    env.set(u"VEAUFTFFStundenProFuma"_s, u"1"_s);
    schnellerfassung f(veauftmobOptionen());
    ASSERT_TRUE(oeffnen(f));
    personUndTag(f);
    eintippen(f.getAuftrag, u"A1"_s);
    eintippen(f.getAnzStd, u"4"_s);
    eintippen(f.getFM[0]->textfeld(), u"LKW1"_s);
    eintippen(f.getFumaKm[0], u"12"_s);
    // only the person's hours: the limit of 1 hour per vehicle is not read
    const qsizetype vorher = boxen().size();
    eintippen(f.getFumaStd[0], u"3"_s);
    EXPECT_EQ(boxen().size(), vorher);
    eintippen(f.getFumaStd[0], u"5"_s);
    ASSERT_EQ(boxen().size(), vorher + 1);
    EXPECT_EQ(boxen().last(), u"Der eingegebene Wert ist größer als die Anzahl Stunden der Person"_s);
    // a failed lookup and Delete keep the kilometres
    eintippen(f.getFM[0]->textfeld(), u"XX"_s);
    EXPECT_TRUE(f.slotNummer(0).isEmpty());
    EXPECT_EQ(f.getFumaKm[0]->wert().toDouble(), 12.0);
    EXPECT_EQ(f.getFumaStd[0]->wert().toDouble(), 0.0);
    // the cost vehicle: kind as stored, no message when left empty
    eintippen(f.getAart, u"T4"_s);
    EXPECT_EQ(f.getFuma_Nr->eigenschaftText(u"satzart"_s), u"a"_s);
    EXPECT_FALSE(f.getFuma_Nr->pflichtfeld);
    EXPECT_NE(f.getFuma_Nr->textfeld()->palette().color(QPalette::Base), QColor(255, 230, 230));
    f.kostenfahrzeugSetzen({}, {});
    const qsizetype vorFahrzeug = boxen().size();
    EXPECT_FALSE(f.getFuma_Nr->klicken(1));
    EXPECT_EQ(boxen().size(), vorFahrzeug) << "no message for the empty cost vehicle";
    // a surcharge of hours above 24: refused, the focus stays
    eintippen(f.getZkto[0], u"STD"_s);
    eintippen(f.getZktoWert[0], u"25"_s);
    EXPECT_EQ(boxen().last(), u"Es sind keine Werte grösser 24 Stunden zulässig !"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.getZktoWert[0]);
    // a kilometre account's picture without "KM" (the quick entry's "##### KM")
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {zkto} (\"zkto_nr\", \"bez\", \"typ\", \"format1\") VALUES ('KM', 'Kilometer', 4, 7)"_s)));
    eintippen(f.getZktoWert[0], u"2"_s);
    eintippen(f.getZkto[1], u"KM"_s);
    EXPECT_EQ(f.zuschlagsbild(1), u"##### "_s);
    f.done(0);
}

// The older form keeps the card's record navigation: the save question
// first, then the next or previous row of its main table. The quick entry's
// verbs only say "Nächster" and "Zurück".
TEST_P(VeauftffMob, RecordNavigationOfTheCardAgainstTheQuickEntrysMessages)
{
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\") VALUES ('A1', 1, 'P1', 1)"_s)));
    ASSERT_TRUE(session().execute(vz::db::Query(
        u"INSERT INTO {auftpers} (\"auft_nr\", \"disp_nr\", \"pers_nr\", \"lfd_nr\") VALUES ('A1', 2, 'P1', 1)"_s)));
    schnellerfassung q;
    ASSERT_TRUE(oeffnen(q));
    EXPECT_FALSE(q.NaechsterSatz());
    EXPECT_EQ(boxen().last(), u"Nächster"_s);
    EXPECT_FALSE(q.VorherigerSatz());
    EXPECT_EQ(boxen().last(), u"Zurück"_s);
    q.done(0);
    schnellerfassung f(veauftmobOptionen());
    ASSERT_TRUE(oeffnen(f));
    vz::db::Cursor *haupt = f.hauptTabelle();
    ASSERT_NE(haupt, nullptr);
    EXPECT_EQ(haupt->alias(), u"auftpers"_s);
    const auto disp = [haupt] { return haupt->value(u"disp_nr"_s).toInt(); };
    const int erste = disp();
    const qsizetype n = boxen().size();
    EXPECT_TRUE(f.NaechsterSatz());
    EXPECT_NE(disp(), erste);
    EXPECT_TRUE(f.VorherigerSatz());
    EXPECT_EQ(disp(), erste);
    EXPECT_EQ(boxen().size(), n) << "no message";
    // an entry not taken over asks first; "Nein" discards it and moves on
    personUndTag(f);
    eintippen(f.getAuftrag, u"A1"_s);
    interaction().answer(Answer::No);
    EXPECT_TRUE(f.NaechsterSatz());
    EXPECT_EQ(boxen().last(), u"Wollen Sie die geänderten Daten speichern ?"_s);
    EXPECT_TRUE(f.getAuftrag->text().trimmed().isEmpty()) << "discarded";
    EXPECT_NE(disp(), erste);
    // "Abbrechen" stays
    eintippen(f.getAuftrag, u"A1"_s);
    interaction().answer(Answer::Cancel);
    EXPECT_FALSE(f.VorherigerSatz());
    EXPECT_EQ(f.getAuftrag->text().trimmed(), u"A1"_s);
    EXPECT_NE(disp(), erste);
    f.done(0);
}

INSTANTIATE_TEST_SUITE_P(Engines, VeauftffMob, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
