// The start masks' flyout mechanics (startmaskebasis with the items of
// labstartmaske, moved over with the mouse) and the flyout panels of the
// project library: what each item opens with which arguments, the kind
// variables while the form is open, the display words, the invoice print and
// the queued export of the place panel.
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/startmaskeflyouts.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a form opener saw when it was called.
struct Aufruf {
    // The last three fields are copies taken during the call, because the click clears those
    // variables again before the test can look at them.
    QString form;
    QVariantList argumente;
    QString fuma;
    QString fmgp;
    QString toawkey;
};

class StartmaskeFlyoutTest : public ::testing::Test {
protected:
    // The environment and both recorders are in place before any widget is built, so whatever the
    // widgets ask for or show while being created already reaches them.
    void SetUp() override
    {
        setProjektUmgebung(&env);
        ui.install();
        transient.install();
        fenster = std::make_unique<QWidget>();
        fenster->resize(1000, 700);
        // The window is the parent and deletes the mask; the member is only a pointer for access
        // and dangles once fenster is reset.
        maske = new startmaskebasis(fenster.get());
    }
    void TearDown() override
    {
        // The registered openers hold a pointer to this fixture. Registering an empty one under
        // the same name withdraws them, so that a later test neither calls into a destroyed
        // fixture nor finds a form it expects to be absent.
        for (const QString &f : angemeldet)
            vz::kl::formAnmelden(f, {});
        // The widgets go before the environment is withdrawn, the reverse of the order in SetUp.
        fenster.reset();
        setProjektUmgebung(nullptr);
    }

    // Records every call of the form `name`.
    void aufzeichnen(const QString &name)
    {
        angemeldet << name;
        vz::kl::formAnmelden(name, [this, name](const QVariantList &a) {
            // The kind variables and the environment are read here, while the opener runs, since
            // this is the only moment at which their values can be observed.
            aufrufe.append({name, a, cFumaSatzart, cFmgpSatzart, env.text(u"toawkey"_s)});
        });
    }

    // Call this after the entries are created, because a child added to a window already on screen
    // stays hidden until it is shown itself. The ASSERT ends only this helper, not the test that
    // called it.
    void zeigen()
    {
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    // The mouse moved onto the middle of `w`, as a person moves it.
    static void hin(QWidget *w)
    {
        QTest::mouseMove(w, w->rect().center());
        QApplication::processEvents();
        // processEvents does not carry out pending deleteLater calls at this level, so they are
        // sent explicitly. Otherwise a panel already closed could still be found among the
        // children of the mask.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    vz::ui::RecordingTransientText transient;
    std::unique_ptr<QWidget> fenster;
    // Not owned: the window above deletes it.
    startmaskebasis *maske = nullptr;
    // The names of the forms registered by aufzeichnen, kept so that TearDown can withdraw each of
    // them.
    QStringList angemeldet;
    QList<Aufruf> aufrufe;
};

// A panel with one item that opens a third level.
class testpanel : public startmaskeflyout {
public:
    // The panel is of level 2, as if opened from a main entry. Only labGruppen names a further
    // panel; the items with an empty panel name are needed to show that moving onto them closes
    // the level beside.
    explicit testpanel(QWidget *parent) : startmaskeflyout(u"testpanel"_s, 2, parent)
    {
        eintragAnlegen(u"labOben"_s, u"Oben"_s, {});
        eintragAnlegen(u"labGruppen"_s, u"Gruppen"_s, {}, u"startmaske_lager_gruppen"_s);
        eintragAnlegen(u"labOhne"_s, u"Ohne"_s, {});
    }
};

TEST_F(StartmaskeFlyoutTest, HoverOpensReplacesAndClosesThePanelsAtTheirPlaces)
{
    // The registry maps a name to a factory. The factory captures nothing from the test, and the
    // empty one registered at the end of the test withdraws it again.
    vz::kl::flyoutAnmelden(u"testpanel"_s, [](QWidget *p) { return new testpanel(p); });
    labstartmaske *abrechnung = maske->hauptEintrag(u"labA"_s, u"Abrechnung"_s, u"startmaske_abrechnung"_s);
    labstartmaske *stammdaten = maske->hauptEintrag(u"labS"_s, u"Stammdaten"_s, u"startmaske_stammdaten"_s);
    labstartmaske *test = maske->hauptEintrag(u"labT"_s, u"Test"_s, u"testpanel"_s);
    int beendet = 0;
    // An entry without a panel name but with an action. The counter must be exactly 1 at the end,
    // which also shows that moving the mouse over the entry does not run the action.
    labstartmaske *ende = maske->hauptEintrag(u"labE"_s, u"Beenden"_s, {}, [&] { ++beendet; });
    zeigen();

    hin(abrechnung);
    EXPECT_TRUE(abrechnung->font().bold());
    // Menue2() gives the open panel of the first level and Menue3() the one of the second; both
    // are null while nothing is open there.
    QWidget *panel = maske->Menue2();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("klasse").toString(), u"startmaske_abrechnung"_s);
    // The lower edge of the entry is the reference for the connecting line and for the panel.
    const int linie = abrechnung->y() + abrechnung->height();
    EXPECT_EQ(maske->linAuswahl->geometry().topLeft(), QPoint(36, linie));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge. The
    // line runs from 36 up to 235, where the panel begins, and the panel sits one pixel higher
    // than the line.
    EXPECT_EQ(maske->linAuswahl->geometry().right() + 1, 235);
    EXPECT_TRUE(maske->linAuswahl->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(235, linie - 1));
    EXPECT_TRUE(panel->isVisible());

    // straight to the next main entry: its panel replaces the open one
    hin(stammdaten);
    EXPECT_FALSE(abrechnung->font().bold());
    ASSERT_NE(maske->Menue2(), nullptr);
    EXPECT_EQ(maske->Menue2()->property("klasse").toString(), u"startmaske_stammdaten"_s);
    // The replaced panel has to be deleted and not merely hidden, as a hidden one would still be
    // found here.
    EXPECT_EQ(maske->findChildren<startmaske_abrechnung *>().size(), 0);

    // the second level opens beside the first, its line reaching from one to the other
    hin(test);
    auto *erste = qobject_cast<startmaskeflyout *>(maske->Menue2());
    ASSERT_NE(erste, nullptr);
    labstartmaske *gruppen = erste->eintrag(u"labGruppen"_s);
    hin(gruppen);
    QWidget *zweite = maske->Menue3();
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(zweite->property("klasse").toString(), u"startmaske_lager_gruppen"_s);
    // The item's position is relative to its panel, while the line and the second panel are placed
    // in the mask, so the panel's own y is added.
    const int linie2 = erste->y() + gruppen->y() + gruppen->height();
    EXPECT_EQ(maske->linAuswahl2->geometry().topLeft(), QPoint(erste->x() + 1, linie2));
    // The second panel stands 20 pixels to the right of the first and exactly at the height of the
    // line, without the one pixel offset of the first level. The line starts one pixel inside the
    // first panel and bridges the gap.
    EXPECT_EQ(zweite->pos(), QPoint(erste->x() + erste->width() + 20, linie2));
    EXPECT_EQ(maske->linAuswahl2->geometry().right() + 1, zweite->x());
    // its items are of level 3 and neither open nor close panels
    auto *dritte = qobject_cast<startmaskeflyout *>(zweite);
    ASSERT_NE(dritte, nullptr);
    for (labstartmaske *e : dritte->eintraege())
        EXPECT_EQ(e->stufe, 3);
    // An item of the last level has no further level to manage. If it were treated like one of
    // level 2, moving onto it would close the very panel it belongs to.
    hin(dritte->eintraege().first());
    EXPECT_EQ(maske->Menue3(), zweite);
    EXPECT_EQ(maske->Menue2(), erste);

    // another item of the first level closes the second level only
    hin(erste->eintrag(u"labOhne"_s));
    // Leaving labGruppen for a sibling without a panel takes away the second level together with
    // its line, but the panel holding both items must stay.
    EXPECT_EQ(maske->Menue3(), nullptr);
    EXPECT_FALSE(maske->linAuswahl2->isVisible());
    EXPECT_EQ(maske->Menue2(), erste);

    // an entry without a panel closes both and runs its own action
    hin(ende);
    EXPECT_EQ(maske->Menue2(), nullptr);
    EXPECT_FALSE(maske->linAuswahl->isVisible());
    QTest::mouseClick(ende, Qt::LeftButton);
    EXPECT_EQ(beendet, 1);
    vz::kl::flyoutAnmelden(u"testpanel"_s, {});
}

TEST_F(StartmaskeFlyoutTest, ClickOnAnEntryWithAPanelLeadsThePointerIntoIt)
{
    labstartmaske *abrechnung = maske->hauptEintrag(u"labA"_s, u"Abrechnung"_s, u"startmaske_abrechnung"_s);
    zeigen();
    // Moving onto the entry opens the panel; the click that follows only has to carry the pointer
    // over to it.
    hin(abrechnung);
    QWidget *panel = maske->Menue2();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(abrechnung, Qt::LeftButton);
    // The target is 20 pixels in from the panel's top left corner. QCursor::pos() is in screen
    // coordinates, so the point is mapped before the comparison.
    EXPECT_EQ(QCursor::pos(), panel->mapToGlobal(QPoint(20, 20)));
}

TEST_F(StartmaskeFlyoutTest, APanelThatWouldReachTheWebLinkEndsTenPixelsAboveIt)
{
    // The window is made low and five entries are put above the one tested, so that its panel has
    // too little room down to the link.
    fenster->resize(1000, 330);
    for (int i = 0; i < 5; ++i)
        maske->hauptEintrag(u"labX%1"_s.arg(i), u"X"_s, {});
    labstartmaske *unten = maske->hauptEintrag(u"labS"_s, u"Stammdaten"_s, u"startmaske_stammdaten"_s);
    zeigen();
    ASSERT_LT(unten->y() + unten->height() + 150, maske->hllabKorva->y() + 200);
    hin(unten);
    QWidget *panel = maske->Menue2();
    ASSERT_NE(panel, nullptr);
    // The panel is moved up until its lower edge is 10 pixels above the link, so its top no longer
    // follows the entry.
    EXPECT_EQ(panel->y() + panel->height(), maske->hllabKorva->y() - 10);
    // the line stays at the entry
    EXPECT_EQ(maske->linAuswahl->y(), unten->y() + unten->height());
}

TEST_F(StartmaskeFlyoutTest, DisabledEntryNeitherOpensNorCloses)
{
    labstartmaske *abrechnung = maske->hauptEintrag(u"labA"_s, u"Abrechnung"_s, u"startmaske_abrechnung"_s);
    int geklickt = 0;
    // Enabled, an entry without a panel would close the open one when the mouse reaches it. This
    // makes it the case in which a disabled entry that still reacts would be noticed.
    labstartmaske *aus = maske->hauptEintrag(u"labAus"_s, u"Angebot"_s, {}, [&] { ++geklickt; });
    aus->setEnabled(false);
    zeigen();
    hin(abrechnung);
    hin(aus);
    // The panel of the entry visited before is still open, so the disabled entry was passed over
    // without effect.
    EXPECT_NE(maske->Menue2(), nullptr);
    EXPECT_FALSE(aus->font().bold());
    QTest::mouseClick(aus, Qt::LeftButton);
    EXPECT_EQ(geklickt, 0);
}

namespace {

// The contrast of two colours as the accessibility guidelines measure it
// (1 the same, 21 black on white).
double kontrast(const QColor &a, const QColor &b)
{
    // Each channel is first converted from its stored value to linear light and then weighted,
    // green counting most and blue least. The weights add up to 1, so white has luminance 1 and
    // black 0.
    const auto leuchtdichte = [](const QColor &c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. A grey
    // of 128,128,128 has a luminance of about 0.216, which gives about 5.3 against black and 3.9
    // against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// A disabled entry has a colour of its own on the column, and no etched
// shadow: the style's disabled text (white with a shadow on some displays,
// pale grey on others) made it look highlighted or vanish.
TEST_F(StartmaskeFlyoutTest, ADisabledEntryReadsAsDisabledOnTheColumn)
{
    for (const QString &menuefarbe : {u""_s, u"128,128,128"_s}) {
        SCOPED_TRACE(menuefarbe.toStdString());
        // The colour has to be in the environment before the mask is built, because the column's
        // palette is checked straight after construction.
        env.set(u"startmaske_menüfarbe"_s, menuefarbe);
        startmaskebasis sm;
        labstartmaske *an = sm.hauptEintrag(u"labAn"_s, u"Angebot"_s, {});
        labstartmaske *aus = sm.hauptEintrag(u"labAus"_s, u"Abschreibung"_s, {});
        aus->setEnabled(false);
        const QColor spalte = sm.imgNavigation->palette().color(QPalette::Window);
        EXPECT_EQ(spalte, vz::kl::startmaskeMenuefarbe());
        // foregroundRole() names the palette role a widget draws its text with, so the comparison
        // uses the colour that is really seen and not an assumed role.
        const QColor schrift = an->palette().color(QPalette::Active, an->foregroundRole());
        const QPalette p = aus->palette();
        const QColor gesperrt = p.color(QPalette::Disabled, aus->foregroundRole());
        // Which role a style takes for disabled text can differ, so the three text roles must
        // agree for the entry to look the same under each of them.
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_EQ(p.color(QPalette::Disabled, r), gesperrt) << int(r);
        // Styles that etch disabled text draw the shadow in the Light colour. Fully transparent,
        // it leaves nothing to see even where the style still draws it.
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Light).alpha(), 0) << "no etched shadow";
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), schrift) << "enabled, the entry keeps its colour";
        EXPECT_GE(kontrast(gesperrt, spalte), 2.5) << "readable on the column";
        // The limit is relative to the enabled text. If that has a contrast of 10, the disabled
        // one must be below 6, while the fixed lower limit of 2.5 keeps it legible.
        EXPECT_LT(kontrast(gesperrt, spalte), kontrast(schrift, spalte) * 0.6) << "clearly duller than enabled";
        // the same on a flyout panel, a shade lighter than the column
        EXPECT_GE(kontrast(gesperrt, spalte.lighter(115)), 2.5);
    }
}

// ---- the panels' items

struct Erwartung {
    // One row of the table below: panel and item to click, the caption, and what the opener has to
    // receive. The last three are the values expected during the call, where an empty text means
    // that the variable must not be set.
    const char *panel;
    const char *eintrag;
    const char *caption;
    const char *form;   // nullptr: the invoice print
    QVariantList argumente;
    const char *fuma;
    const char *fmgp;
    const char *toawkey;
};

TEST_F(StartmaskeFlyoutTest, EveryItemOpensItsFormWithItsArguments)
{
    // Item names repeat from panel to panel, so only panel and item together identify a row. A
    // list holding one empty QString, as for veleve, is one argument and differs from an empty
    // list. Some forms serve several items and are told apart by an argument, as stgrup is by K,
    // H, O and A, or by a variable, as stfmgp is by F and M.
    const QList<Erwartung> erwartet = {
        {"startmaske_abrechnung", "labMenue2_1", "Rechnungsübersicht", "syreru", {}, "", "", ""},
        {"startmaske_abrechnung", "labMenue2_5", "Export Schnittstellen", "veexporgko", {}, "", "", ""},
        {"startmaske_abrechnung", "Labstartmaske1", "Mietrechnung", "vemietfakt", {}, "", "", ""},
        {"systemmaske_haushalt", "labMenue2_1", "Amt/Abteilung", "stabamue", {}, "", "", ""},
        {"systemmaske_haushalt", "labMenue2_2", "Ausgabe-Hhst. / Einnahme-Hhst.", "sthhst", {}, "", "", ""},
        {"systemmaske_haushalt", "labMenue2_5", "Budget", "stbudg", {u"E"_s}, "", "", ""},
        {"systemmaske_haushalt", "Labstartmaske2", "Gruppen", "stgrup", {u"K"_s}, "", "", ""},
        {"systemmaske_haushalt", "Labstartmaske4", "Sachkonten", "stsako", {}, "", "", ""},
        {"systemmaske_haushalt", "Labstartmaske14", "Kostenstelle", "stkost", {}, "", "", ""},
        {"systemmaske_haushalt", "Labstartmaske1", "Ausgabe-Hhst. / Einnahme-Hhst. - Gruppen", "stgrup", {u"H"_s}, "",
         "", ""},
        {"systemmaske_haushalt", "Labstartmaske7", "Kennzahlen ändern Doppik", "vedoppik", {}, "", "", ""},
        {"startmaske_fuhrpark_gruppen", "labMenue2_1", "Teams", "sttefm", {}, "", "", ""},
        {"startmaske_fuhrpark_gruppen", "labMenue2_2", "Fzg. Gruppen", "stfmgp", {}, "", "F", ""},
        {"startmaske_maschinen_gruppen", "labMenue2_1", "Teams", "sttefm", {}, "", "", ""},
        {"startmaske_maschinen_gruppen", "labMenue2_2", "Maschinen Gruppen", "stfmgp", {}, "", "M", ""},
        {"systemmaske_allgemein_orte", "labMenue2_3", "Ortsteile", "storts", {}, "", "", ""},
        {"systemmaske_allgemein_orte", "labMenue2_4", "Strassen", "ststra", {}, "", "", ""},
        {"systemmaske_allgemein_orte", "labMenue2_5", "Objekt", "stobje", {}, "", "", ""},
        {"systemmaske_allgemein_orte", "Labstartmaske2", "Objekt - Gruppen", "stgrup", {u"O"_s}, "", "", ""},
        {"systemmaske_allgemein_orte", "Labstartmaske1", "Umlageobjekte", "tavrin_mobje", {}, "", "", ""},
        {"systemmaske_allgemein_orte", "Labstartmaske3", "Objekt-Kataster", "veobjeaart", {}, "", "", ""},
        {"startmaske_auftraege_gruppen", "labMenue2_1", "Auftragsgruppen", "stgrup", {u"A"_s}, "", "", ""},
        {"startmaske_stammdaten", "labMenue2_1", "Kunde", "stkundue", {}, "", "", ""},
        {"startmaske_stammdaten", "labMenue2_2", "Lieferanten", "stliefue", {}, "", "", ""},
        {"startmaske_stammdaten", "labMenue2_3", "Festpreise / LV", "stkarbue", {}, "", "", "F"},
        {"startmaske_stammdaten", "labMenue2_4", "Touren", "sttour", {}, "", "", ""},
        {"startmaske_stammdaten", "labMenue2_5", "Inventar", "stfuma", {}, "I", "", ""},
        {"startmaske_stammdaten", "Labstartmaske1", "Amt/Abteilung", "stabamue", {}, "", "", ""},
        {"startmaske_stammdaten", "Labstartmaske2", "Auftrag( / Objekt LV", "veleve", {QString()}, "", "", ""},
        {"startmaske_stammdaten", "Labstartmaske3", "Festpreis-Gruppen", "stkarbgrup", {}, "", "", ""},
        {"startmaske_personen_gruppen", "labMenue2_1", "Teams", "sttepe", {}, "", "", ""},
        {"startmaske_personen_gruppen", "labMenue2_2", "Lohngruppen", "stlogp", {}, "", "", ""},
        {"startmaske_personen_gruppen", "labMenue2_3", "Personengruppen", "stpegp", {}, "", "", ""},
        {"startmaske_lager_gruppen", "labMenue2_1", "Materialgruppen", "startigrup", {}, "", "", ""},
        {"startmaske_lager_gruppen", "labMenue2_2", "Lager", "stlage", {}, "", "", ""},
        {"startmaske_lager_gruppen", "labMenue2_3", "Lagerorte", "stlort", {}, "", "", ""},
    };
    // Forms that occur in several rows are registered repeatedly. A click must still record
    // exactly one call, so a new registration has to replace the former one and not add to it.
    for (const Erwartung &e : erwartet)
        aufzeichnen(QString::fromUtf8(e.form));
    for (const Erwartung &e : erwartet) {
        SCOPED_TRACE(std::string(e.panel) + " " + e.eintrag);
        // The panel has the window as parent but is deleted by the unique_ptr at the end of each
        // round. Qt then takes it off the parent's list, so it is not deleted twice.
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromUtf8(e.panel), fenster.get()));
        auto *panel = qobject_cast<startmaskeflyout *>(p.get());
        ASSERT_NE(panel, nullptr);
        labstartmaske *item = panel->eintrag(QString::fromUtf8(e.eintrag));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption(), QString::fromUtf8(e.caption));
        // No item in the table leads to a further panel; a click on it goes straight to its form.
        EXPECT_TRUE(item->menue.isEmpty());
        EXPECT_TRUE(item->isEnabled());
        // Calls of the previous row are dropped, so the size check counts this click alone.
        aufrufe.clear();
        // The click is called directly, so the window need not be shown and no mouse position is
        // involved.
        item->Click();
        // ASSERT and not EXPECT, because the following lines index the list and must not run when
        // it is empty.
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe[0].form, QString::fromUtf8(e.form));
        EXPECT_EQ(aufrufe[0].argumente, e.argumente);
        EXPECT_EQ(aufrufe[0].fuma, QString::fromUtf8(e.fuma));
        EXPECT_EQ(aufrufe[0].fmgp, QString::fromUtf8(e.fmgp));
        EXPECT_EQ(aufrufe[0].toawkey, QString::fromUtf8(e.toawkey));
        // what the click set lives only while the form is open
        EXPECT_TRUE(cFumaSatzart.isEmpty());
        EXPECT_TRUE(cFmgpSatzart.isEmpty());
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    }
    // An item whose form had not been found would have reported it with a message, so no message
    // may have been shown over the whole table.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(StartmaskeFlyoutTest, DisplayWordsAreReadEachTimeAPanelOpens)
{
    env.set(u"labKund"_s, u"Mandant"_s);
    env.set(u"labAbam"_s, u"Fachbereich"_s);
    // The blanks around both words are part of the test: they must be trimmed before the words are
    // joined, giving the caption with a single blank on each side of the slash.
    env.set(u"labUhst"_s, u"  Ausgabe  "_s);
    env.set(u"labEhst"_s, u" Einnahme "_s);
    env.set(u"labObje"_s, u"Liegenschaft"_s);
    // Each call builds a new panel and throws it away, so the caption shows the environment at
    // that moment. If the panel or the item is missing the result is an empty text, and the
    // comparison fails without a null pointer being followed.
    auto caption = [&](const char *panel, const char *item) {
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromUtf8(panel), fenster.get()));
        auto *f = qobject_cast<startmaskeflyout *>(p.get());
        return f && f->eintrag(QString::fromUtf8(item)) ? f->eintrag(QString::fromUtf8(item))->caption() : QString();
    };
    EXPECT_EQ(caption("startmaske_stammdaten", "labMenue2_1"), u"Mandant"_s);
    EXPECT_EQ(caption("startmaske_stammdaten", "Labstartmaske1"), u"Fachbereich"_s);
    EXPECT_EQ(caption("systemmaske_haushalt", "labMenue2_2"), u"Ausgabe / Einnahme"_s);
    EXPECT_EQ(caption("systemmaske_haushalt", "Labstartmaske1"), u"Ausgabe / Einnahme - Gruppen"_s);
    EXPECT_EQ(caption("systemmaske_allgemein_orte", "Labstartmaske2"), u"Liegenschaft - Gruppen"_s);
    env.set(u"labKund"_s, u"Kunde"_s);
    // The item showed Mandant before. The new word appears without a restart because nothing is
    // kept from one panel to the next.
    EXPECT_EQ(caption("startmaske_stammdaten", "labMenue2_1"), u"Kunde"_s);
}

TEST_F(StartmaskeFlyoutTest, InvoiceItemsStartThePrintOfTheirKind)
{
    std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(u"startmaske_abrechnung"_s, fenster.get()));
    auto *panel = qobject_cast<startmaskeflyout *>(p.get());
    ASSERT_NE(panel, nullptr);
    // each item dispatches the invoice of its kind: only the key of that kind
    // is missing, so the item says so; another kind would look for the
    // catalogue, and there is no database here
    const char *eintraege[][2] = {{"labMenue2_2", "rgeinzelformular"}, {"labMenue2_3", "rgsammelformular"},
                                  {"labMenue2_4", "rgexternformular"}, {"Labstartmaske2", "rgvazidoformular"}};
    // All four keys are filled first and then only the one belonging to this item is emptied. The
    // message about the missing selection can thus come only from an item that reads its own key.
    for (const auto &e : eintraege) {
        for (const auto &andere : eintraege)
            env.set(QString::fromLatin1(andere[1]), u"ARECH     99"_s);
        env.set(QString::fromLatin1(e[1]), QString());
        // Messages of the round before are removed, since exactly one is expected for each click.
        ui.clear();
        panel->eintrag(QString::fromLatin1(e[0]))->Click();
        ASSERT_EQ(ui.shown().size(), 1) << e[0];
        EXPECT_EQ(ui.shown()[0].box.text, u"Es ist keine Anwahl hinterlegt worden!"_s) << e[0];
    }
    // With a selection stored the same item gets past the first check and stops at the next one,
    // the database. This shows the order of the two checks.
    env.set(u"rgeinzelformular"_s, u"ARECH     01"_s);
    ui.clear();
    panel->eintrag(u"labMenue2_2"_s)->Click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text, u"Es ist keine Datenbank geöffnet."_s);
}

TEST_F(StartmaskeFlyoutTest, AFormNotInThisVersionSaysSoInOneLine)
{
    std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(u"startmaske_lager_gruppen"_s, fenster.get()));
    auto *panel = qobject_cast<startmaskeflyout *>(p.get());
    ASSERT_NE(panel, nullptr);
    // No opener is registered for stlort in this test, so the click has nothing to call and must
    // answer with a message naming the form.
    panel->eintrag(u"labMenue2_3"_s)->Click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text, u"Die Maske „stlort“ ist in dieser Version noch nicht enthalten."_s);
    // The direct call tells its caller by the return value that nothing was opened.
    EXPECT_FALSE(vz::kl::oeffneForm(u"STLORT"_s));
}

TEST_F(StartmaskeFlyoutTest, OrderKindsShowTheirWordUntilTheNextKey)
{
    std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(u"startmaske_auftraege_gruppen"_s, fenster.get()));
    auto *panel = qobject_cast<startmaskeflyout *>(p.get());
    ASSERT_NE(panel, nullptr);
    // This item opens no form. It only shows a short text, so the check goes to the recorder for
    // such texts and not to the list of calls or messages.
    panel->eintrag(u"labMenue2_2"_s)->Click();
    ASSERT_EQ(transient.entries().size(), 1);
    // The kind matters as much as the text: it has to be the variant that waits, not one that
    // merely shows the word and goes on.
    EXPECT_EQ(transient.entries()[0].kind, vz::ui::RecordingTransientText::Kind::ShowAndWait);
    EXPECT_EQ(transient.entries()[0].text, u"Auftragsarten"_s);
}

TEST_F(StartmaskeFlyoutTest, PlacePanelHandsAQueuedExportOnOnce)
{
    // mobile link off: the word is taken and dropped, nothing is started
    env.set(u"mobil_pb"_s, u"0"_s);
    // The key is written here with capitals and read back below in small letters, so names in the
    // environment are compared without regard to case.
    env.set(u"mobil_ExportEinzeln"_s, u"E Auftkopf"_s);
    // Building the panel is enough to take the queued word out of the environment; no item is
    // clicked.
    std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(u"systemmaske_allgemein_orte"_s, fenster.get()));
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    // With the link switched off there is no export to carry out, hence false, and this must
    // happen without a message to the user.
    EXPECT_FALSE(vz::kl::einzelExportAusfuehren());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(StartmaskeFlyoutTest, TheObjectCadastreFollowsTheApportionmentObjects)
{
    std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(u"systemmaske_allgemein_orte"_s, fenster.get()));
    auto *f = qobject_cast<startmaskeflyout *>(p.get());
    ASSERT_NE(f, nullptr);
    const QList<labstartmaske *> eintraege = f->eintraege();
    // Needed before the access to the last but one element, whose index would be negative in a
    // list of one.
    ASSERT_GE(eintraege.size(), 2);
    EXPECT_EQ(eintraege[eintraege.size() - 2]->caption(), u"Umlageobjekte"_s);
    EXPECT_EQ(eintraege.back()->caption(), u"Objekt-Kataster"_s);
    // The order in the list says nothing about the order on screen, so the vertical position is
    // compared as well.
    EXPECT_GT(eintraege.back()->y(), eintraege[eintraege.size() - 2]->y());
}

TEST_F(StartmaskeFlyoutTest, PanelsAreBorderlessAndOfTheirLevel)
{
    // These three are of the first flyout level, opened from the main column, so their items carry
    // level 2.
    for (const char *name : {"startmaske_abrechnung", "systemmaske_haushalt", "startmaske_stammdaten"}) {
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromLatin1(name), fenster.get()));
        auto *f = qobject_cast<startmaskeflyout *>(p.get());
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->frameShape(), QFrame::NoFrame);
        for (labstartmaske *e : f->eintraege())
            EXPECT_EQ(e->stufe, 2) << name;
    }
    // These six carry level 3. The level decides how an item reacts to the mouse: on level 2 it
    // opens or closes the panel beside it, on level 3 it leaves the panels alone.
    for (const char *name : {"startmaske_fuhrpark_gruppen", "startmaske_maschinen_gruppen", "systemmaske_allgemein_orte",
                             "startmaske_auftraege_gruppen", "startmaske_personen_gruppen", "startmaske_lager_gruppen"}) {
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromLatin1(name), fenster.get()));
        auto *f = qobject_cast<startmaskeflyout *>(p.get());
        ASSERT_NE(f, nullptr) << name;
        for (labstartmaske *e : f->eintraege())
            EXPECT_EQ(e->stufe, 3) << name;
    }
    // An unknown name gives a null pointer and no empty panel, so callers have to check the result
    // before using it.
    EXPECT_EQ(vz::kl::flyoutErzeugen(u"gibtsnicht"_s, fenster.get()), nullptr);
}

} // namespace
