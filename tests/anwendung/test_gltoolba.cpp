// The toolbars and the menu pads: refresh from the active form's flags, the
// buttons and bars calling its verbs, one counted toolbar per class name
// through the application object, what stays of the pads after the last form,
// and the pad's shortcuts inside a modal form.
#include "anwendung/application.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/gltoolba/menupad.h"
#include "klassen/gltoolba/tbstandard.h"
#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/projekt/tbbuchen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// A form as the toolbars see it: button flags and verbs by name, each call
// recorded.
class Testform : public vz::ui::DialogForm {
    Q_OBJECT
    Q_PROPERTY(bool lNavButton MEMBER lNavButton)
    Q_PROPERTY(bool lNeuButton MEMBER lNeuButton)
    Q_PROPERTY(bool lSpeichernButton MEMBER lSpeichernButton)
    Q_PROPERTY(bool lVerwerfenButton MEMBER lVerwerfenButton)
    Q_PROPERTY(bool lLoeschenButton MEMBER lLoeschenButton)
    Q_PROPERTY(bool lKopierenButton MEMBER lKopierenButton)
    Q_PROPERTY(bool lDruckenButton MEMBER lDruckenButton)
    Q_PROPERTY(bool lVorschauButton MEMBER lVorschauButton)
    Q_PROPERTY(bool lExcelButton MEMBER lExcelButton)
    Q_PROPERTY(bool lExportButton MEMBER lExportButton)
    Q_PROPERTY(bool lPdfButton MEMBER lPdfButton)
    Q_PROPERTY(bool lFakturierenButton MEMBER lFakturierenButton)
    Q_PROPERTY(bool lRechButton MEMBER lRechButton)

public:
    explicit Testform(const QString &name = u"testform"_s) : vz::ui::DialogForm(name) {}

    // The flags start out false, so a new form offers nothing until a test sets some. They are
    // MEMBER properties without a notify signal: assigning the member and calling setProperty
    // reach the same value, but buttons and bars follow it only at the next toolbar refresh.
    bool lNavButton = false, lNeuButton = false, lSpeichernButton = false, lVerwerfenButton = false,
         lLoeschenButton = false, lKopierenButton = false, lDruckenButton = false, lVorschauButton = false,
         lExcelButton = false, lExportButton = false, lPdfButton = false, lFakturierenButton = false,
         lRechButton = false;
    // Sets the flags through their property names. The names must match the Q_PROPERTY
    // declarations letter for letter: for an unknown name setProperty would just create a dynamic
    // property and leave the member as it was, without stopping the test.
    void alleFlags(bool an)
    {
        for (const char *f : {"lNavButton", "lNeuButton", "lSpeichernButton", "lVerwerfenButton", "lLoeschenButton",
                              "lKopierenButton", "lDruckenButton", "lVorschauButton", "lExcelButton", "lExportButton",
                              "lPdfButton", "lFakturierenButton", "lRechButton"})
            setProperty(f, an);
    }

    // Names of the verbs in the order they ran, repeats included. Tests compare the whole list, so
    // an extra call, a missing one or a swapped pair fails.
    QStringList gerufen;
    // The verbs are Q_INVOKABLE so that the meta-object lists them and they can be called by name
    // on a plain QWidget pointer. A method without the marker could not be found that way.
    Q_INVOKABLE void ErsterSatz() { gerufen << u"ErsterSatz"_s; }
    Q_INVOKABLE void VorherigerSatz() { gerufen << u"VorherigerSatz"_s; }
    Q_INVOKABLE void NaechsterSatz() { gerufen << u"NaechsterSatz"_s; }
    Q_INVOKABLE void LetzterSatz() { gerufen << u"LetzterSatz"_s; }
    Q_INVOKABLE void Neu() { gerufen << u"Neu"_s; }
    Q_INVOKABLE bool Speichern()
    {
        gerufen << u"Speichern"_s;
        return true;
    }
    Q_INVOKABLE void Verwerfen() { gerufen << u"Verwerfen"_s; }
    Q_INVOKABLE void Loeschen() { gerufen << u"Loeschen"_s; }
    Q_INVOKABLE void Kopieren() { gerufen << u"Kopieren"_s; }
    // The argument becomes part of the recorded name, so a test can tell printing (true) from the
    // preview (false).
    Q_INVOKABLE void Drucken(bool drucker) { gerufen << (drucker ? u"Drucken(true)"_s : u"Drucken(false)"_s); }
    Q_INVOKABLE void Excel() { gerufen << u"Excel"_s; }
    Q_INVOKABLE void Export() { gerufen << u"Export"_s; }
    Q_INVOKABLE void druckenPDF() { gerufen << u"druckenPDF"_s; }
    Q_INVOKABLE void Recherche() { gerufen << u"Recherche"_s; }

    // what the base form does when it first shows: it becomes the active
    // form, its toolbar's pad shortcuts join its window, the pad is defined
    // again and the toolbar refreshed
    QString toolbarKlasse;
    // The part of a test that has to run while the form is open. It is called after the toolbar
    // refresh and before the form closes; when empty, the form just opens and closes.
    std::function<void(Testform &)> imDialog;
    void firstShown() override
    {
        // This comes first because the refresh below reads the flags of the active form. The
        // refresh comes after addMenu, so that it acts on the bars of the newly defined pad.
        vz::kl::setAktiveForm(this);
        addActions(vz::kl::formAktionen(toolbarKlasse));
        vz::kl::toolbarDienst().addMenu(toolbarKlasse);
        vz::kl::toolbarDienst().refreshToolBar(toolbarKlasse);
        if (imDialog)
            imDialog(*this);
        // Ends the modal run without a user, so runModal can return. A failed ASSERT inside
        // imDialog leaves just that function, so this line is still reached and the test does not
        // hang.
        closeForm();
    }
};

// A form that also invoices.
class Buchungsform : public Testform {
    Q_OBJECT
public:
    Buchungsform() : Testform(u"buchung"_s) {}
    // The base Testform has lFakturierenButton but not this verb. That gives the tests both cases:
    // a form that can invoice, and one whose flag promises it while the method is missing.
    Q_INVOKABLE void Fakturieren() { gerufen << u"Fakturieren"_s; }
};

// The popup of the main window's menu bar with that name; nullptr when none.
QMenu *popup(QMainWindow &fenster, const QString &name)
{
    QMenu *gefunden = nullptr;
    int anzahl = 0;
    for (QAction *a : fenster.menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == name) {
            // The loop goes on after a match so that a second pad of the same name is counted too.
            // With two of them the last is returned and the expectation below reports the failure,
            // while the test carries on.
            gefunden = a->menu();
            ++anzahl;
        }
    EXPECT_LE(anzahl, 1) << "one pad of a name: " << name.toStdString();
    return gefunden;
}

// The numbers of the enabled bars of a pad (1 to 13).
std::set<int> aktiveBars(const vz::kl::MenuPad &pad)
{
    // 13 is the highest bar number the tests expect, "Tour" in the booking layout. A number
    // without an action is skipped just like a disabled bar, so the result does not tell the two
    // apart.
    std::set<int> an;
    for (int b = 1; b <= 13; ++b)
        if (QAction *a = pad.bar(b); a && a->isEnabled())
            an.insert(b);
    return an;
}

// The member names of a toolbar's enabled buttons (Qt's own extension
// button aside).
std::set<std::string> aktiveKnoepfe(const tbbasis &tb)
{
    // isEnabled does not depend on visibility, so this also works for a hidden toolbar, as after
    // DeactivateToolbar. Unnamed buttons are left out, and the names keep their exact spelling:
    // "Cmdspeichern" but "cmdDrucken".
    std::set<std::string> an;
    for (QAbstractButton *k : tb.findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (!k->objectName().isEmpty() && !k->objectName().startsWith(u"qt_"_s) && k->isEnabled())
            an.insert(k->objectName().toStdString());
    return an;
}

// The prompts of a popup, "-" for a separator, without the shortcut labels.
QStringList prompts(const QMenu *menu)
{
    // The text before the tab is the prompt, with its & mnemonic kept: "&Speichern\tStrg+S" gives
    // "&Speichern". Separators stay in the list, so an entry's position in it can be compared with
    // its bar number.
    QStringList p;
    for (QAction *a : menu->actions())
        p << (a->isSeparator() ? u"-"_s : a->text().section(u'\t', 0, 0));
    return p;
}

// Carries out the deletions that are still pending. The test body runs outside an event loop, so
// an object given to deleteLater would otherwise live on, and a QPointer to it would not turn
// null.
void aufraeumen()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test its own main window, environment, scripted interaction and application object.
// The pads, the active form, the keyboard buffer and the environment pointer are shared by the
// whole program, so TearDown has to put them back.
class Toolbars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.install();
        // The program keeps a pointer to this member, so it is set before the application object
        // is made and taken back in TearDown before the fixture goes away.
        setProjektUmgebung(&umgebung);
        app = std::make_unique<application>(&fenster);
    }
    void TearDown() override
    {
        // The forms are locals of the test body and already destroyed here, so the active form is
        // cleared before the toolbars are released.
        vz::kl::setAktiveForm(nullptr);
        // Releases the toolbars while the main window still exists; the pending deletions are then
        // carried out before the pads are removed. After a test that has already reset app this
        // does nothing.
        app.reset();
        aufraeumen();
        // the pads live as long as the program: leave them undefined for the next test
        vz::kl::datenbankPad().entfernen();
        vz::kl::druckenPad().entfernen();
        vz::kl::extrasPad().entfernen();
        vz::kl::tastenpufferLeeren();
        setProjektUmgebung(nullptr);
    }

    // A form of its own made active, and its toolbar refreshed.
    void aktiv(QWidget *form, const QString &klasse)
    {
        // The form has to be active before the refresh, which takes its flags from there. The
        // parameter is a plain QWidget so that a widget without flag properties can be passed as
        // well.
        vz::kl::setAktiveForm(form);
        app->RefreshToolbar(klasse);
    }

    // Members are destroyed in reverse order, so app, declared last, would go before the window
    // and the environment even without the reset in TearDown.
    vz::ui::ScriptedInteraction ui;
    projektumgebung umgebung;
    hauptfenster fenster;
    std::unique_ptr<application> app;
};

} // namespace

TEST_F(Toolbars, RefreshMirrorsTheActiveFormsFlagsOntoButtonsAndBars)
{
    // One row of the table: a toolbar class, the flags set on the form, and the buttons and bars
    // that must then be enabled. Everything not named must be disabled, since the sets are
    // compared as a whole.
    struct Fall {
        const char *toolbar;
        QStringList flags; // true on the form; "*" all of them; "-" a form without any flag properties
        std::set<std::string> knoepfe;
        std::set<int> bars;
    };
    // One flag can drive several controls: lNavButton alone enables four buttons and bars 1 to 4.
    // Bar numbers belong to the layout: bar 11 goes with cmdDrucken in tbStammdaten but with
    // cmdFakturieren in tbBuchen. Buttons and bars need not match either: with all flags set,
    // tbStammdatenKopieren has its copy button enabled but not bar 10.
    const QList<Fall> faelle = {
        // a card in new mode: only save and discard
        {"tbStammdaten", {u"lSpeichernButton"_s, u"lVerwerfenButton"_s}, {"Cmdspeichern", "Cmdverwerfen"}, {7, 8}},
        {"tbStammdaten",
         {u"*"_s},
         {"Cmderster", "Cmdvorheriger", "Cmdnaechster", "Cmdletzter", "Cmdneu", "Cmdspeichern",
          "Cmdverwerfen", "Cmdloeschen", "cmdKopieren", "cmdDrucken"},
         {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
        // a form not built on the base forms: every button and bars 1 to 4, 6 to 11 off
        {"tbStammdaten", {u"-"_s}, {}, {}},
        {"tbStammdaten1", {u"lNavButton"_s}, {"Cmderster", "Cmdvorheriger", "Cmdnaechster", "Cmdletzter"},
         {1, 2, 3, 4}},
        {"tbSpeichernRückgängig", {u"*"_s}, {"Cmdspeichern", "Cmdverwerfen"}, {7, 8}},
        {"tbSpeichernRückgängig", {u"lVerwerfenButton"_s, u"lKopierenButton"_s}, {"Cmdverwerfen"}, {8}},
        {"tbStammdatenOhneBlätternOhneNeu",
         {u"*"_s},
         {"Cmdspeichern", "Cmdverwerfen", "Cmdloeschen", "cmdDrucken"},
         {7, 8, 9, 11}},
        {"tbStammdatenOhneBlättern", {u"*"_s}, {"Cmdneu", "Cmdspeichern", "Cmdverwerfen", "Cmdloeschen"},
         {6, 7, 8, 9}},
        {"tbStammdatenKopieren",
         {u"*"_s},
         {"Cmderster", "Cmdvorheriger", "Cmdnaechster", "Cmdletzter", "Cmdneu", "Cmdspeichern",
          "Cmdverwerfen", "Cmdloeschen", "Cmdkopieren1"},
         {1, 2, 3, 4, 6, 7, 8, 9}},
        // a read-only booking form: "Tour" all the same
        {"tbBuchen", {}, {"cmdTour"}, {13}},
        {"tbBuchen",
         {u"lNavButton"_s, u"lFakturierenButton"_s},
         {"Cmderster", "Cmdvorheriger", "Cmdnaechster", "Cmdletzter", "cmdFakturieren", "cmdTour"},
         {1, 2, 3, 4, 11, 13}},
        // no navigation buttons, but the navigation bars
        {"tbbuchenohne", {u"lNavButton"_s}, {"cmdTour"}, {1, 2, 3, 4, 13}},
        {"tbListenAuswertungenExcel", {u"lDruckenButton"_s, u"lExcelButton"_s}, {"CmdDrucken", "Cmdexcel"}, {1, 3}},
        {"tbListenAuswertungenExcel", {}, {}, {}},
        {"tbRecherche", {u"lRechButton"_s}, {"cmdRecherche"}, {1}},
    };
    for (const Fall &f : faelle) {
        const QString klasse = QString::fromUtf8(f.toolbar);
        // Names the toolbar and the flags in each failure message, as all rows share the same
        // expectations.
        SCOPED_TRACE(klasse.toStdString() + " " + f.flags.join(u',').toStdString());
        Testform form;
        QWidget ohneFlags;
        // A "-" row takes the else branch as well and merely gives form a dynamic property called
        // "-". That has no effect, because ohneFlags is made active for that row instead.
        if (f.flags == QStringList{u"*"_s})
            form.alleFlags(true);
        else
            for (const QString &flag : f.flags)
                form.setProperty(flag.toLatin1().constData(), true);
        app->ShowToolbar(klasse);
        tbbasis *tb = app->toolbar(klasse);
        ASSERT_NE(tb, nullptr);
        EXPECT_TRUE(tb->isHidden()) << "shown by the first refresh only";
        aktiv(f.flags == QStringList{u"-"_s} ? &ohneFlags : static_cast<QWidget *>(&form), klasse);
        EXPECT_FALSE(tb->isHidden());
        EXPECT_EQ(fenster.toolBarArea(tb), Qt::TopToolBarArea);
        EXPECT_EQ(aktiveKnoepfe(*tb), f.knoepfe);
        // Picks the pad the toolbar class works on. Bar numbers start again at 1 in each pad, so
        // {1} means "Recherche" in one and the first record in another.
        const vz::kl::MenuPad &pad = klasse.startsWith(u"tbListen"_s) ? vz::kl::druckenPad()
                                     : klasse == u"tbRecherche"_s      ? vz::kl::extrasPad()
                                                                       : vz::kl::datenbankPad();
        EXPECT_EQ(aktiveBars(pad), f.bars);
        // form is destroyed at the end of this pass, so it must not stay active. Releasing and
        // deleting the toolbar lets the next row start afresh: three rows in a row use
        // tbStammdaten, and a toolbar left over from the one before would already be visible at
        // the isHidden check.
        vz::kl::setAktiveForm(nullptr);
        app->ReleaseToolbar(klasse);
        aufraeumen();
    }
}

TEST_F(Toolbars, ButtonsAndBarsCallTheVerbsOfTheFormActiveAtThatMoment)
{
    Testform karte, andere;
    karte.alleFlags(true);
    andere.alleFlags(true);
    app->ShowToolbar(u"tbStammdaten"_s);
    tbbasis *tb = app->toolbar(u"tbStammdaten"_s);
    ASSERT_NE(tb, nullptr);
    aktiv(&karte, u"tbStammdaten"_s);

    // click() and trigger() do nothing on a disabled button or action, so these calls depend on
    // the refresh with all flags set.
    tb->knopf(u"Cmdspeichern"_s)->click();
    tb->knopf(u"cmdDrucken"_s)->click(); // Drucken without argument: the preview
    vz::kl::datenbankPad().bar(1)->trigger();
    vz::kl::datenbankPad().bar(11)->trigger();
    // Two buttons, then two bars: save, preview, first record, preview. Button cmdDrucken and bar
    // 11 lead to the same verb with the same argument.
    EXPECT_EQ(karte.gerufen, (QStringList{u"Speichern"_s, u"Drucken(false)"_s, u"ErsterSatz"_s, u"Drucken(false)"_s}));

    // the same objects act on whichever form is active now
    aktiv(&andere, u"tbStammdaten"_s);
    tb->knopf(u"Cmdloeschen"_s)->click();
    vz::kl::datenbankPad().bar(8)->trigger();
    EXPECT_EQ(andere.gerufen, (QStringList{u"Loeschen"_s, u"Verwerfen"_s}));
    // Still the four calls from before: the form that is no longer active got neither Loeschen nor
    // Verwerfen.
    EXPECT_EQ(karte.gerufen.size(), 4);

    // no active form: nothing is called, nothing breaks
    vz::kl::setAktiveForm(nullptr);
    // There is no refresh after the form is cleared, so the click meets a button last enabled for
    // andere and the handler has to cope with the missing form.
    tb->knopf(u"Cmdneu"_s)->click();
    vz::kl::datenbankPad().bar(6)->trigger();
    EXPECT_EQ(andere.gerufen.size(), 2);
}

TEST_F(Toolbars, TheReportAndResearchPadsCallTheirVerbs)
{
    Testform bericht;
    bericht.alleFlags(true);
    app->ShowToolbar(u"tbListenAuswertungenExcel"_s);
    aktiv(&bericht, u"tbListenAuswertungenExcel"_s);
    QMenu *drucken = popup(fenster, u"drucken"_s);
    ASSERT_NE(drucken, nullptr);
    EXPECT_EQ(drucken->title(), u"D&rucken"_s);
    // Bars 1 to 5 are print, preview, Excel, export and PDF. With the two button clicks below this
    // makes seven calls, the last two repeating the first two.
    for (int b = 1; b <= 5; ++b)
        vz::kl::druckenPad().bar(b)->trigger();
    tbbasis *tb = app->toolbar(u"tbListenAuswertungenExcel"_s);
    tb->knopf(u"CmdDrucken"_s)->click();
    tb->knopf(u"CmdVorschau"_s)->click();
    EXPECT_EQ(bericht.gerufen, (QStringList{u"Drucken(true)"_s, u"Drucken(false)"_s, u"Excel"_s, u"Export"_s,
                                            u"druckenPDF"_s, u"Drucken(true)"_s, u"Drucken(false)"_s}));
    EXPECT_EQ(tb->knopf(u"cmdExport"_s)->toolTip(), u"Export nach PDF etc."_s);

    Testform recherche;
    recherche.lRechButton = true;
    app->ShowToolbar(u"tbRecherche"_s);
    aktiv(&recherche, u"tbRecherche"_s);
    QMenu *extras = popup(fenster, u"extras"_s);
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(prompts(extras), QStringList{u"&Recherche"_s});
    // The menu entry and then the button: two ways to the same verb, hence two entries in the
    // record.
    extras->actions().first()->trigger();
    app->toolbar(u"tbRecherche"_s)->knopf(u"cmdRecherche"_s)->click();
    EXPECT_EQ(recherche.gerufen, (QStringList{u"Recherche"_s, u"Recherche"_s}));
}

TEST_F(Toolbars, TheBookingToolbarInvoicesOnlyFormsThatCanAndOpensTheTourBookingEverywhere)
{
    int touren = 0;
    vz::kl::formAnmelden(u"vetourbuch"_s, [&](const QVariantList &argumente) {
        EXPECT_TRUE(argumente.isEmpty());
        ++touren;
    });
    Buchungsform buchung;
    buchung.lFakturierenButton = true;
    app->ShowToolbar(u"tbBuchen"_s);
    tbbasis *tb = app->toolbar(u"tbBuchen"_s);
    ASSERT_NE(tb, nullptr);
    aktiv(&buchung, u"tbBuchen"_s);
    tb->knopf(u"cmdFakturieren"_s)->click();
    vz::kl::datenbankPad().bar(11)->trigger();
    tb->knopf(u"cmdTour"_s)->click();
    vz::kl::datenbankPad().bar(13)->trigger();
    EXPECT_EQ(buchung.gerufen, (QStringList{u"Fakturieren"_s, u"Fakturieren"_s}));
    // Once from the button and once from bar 13. No flag was set for "Tour"; it is enabled for
    // each form this toolbar is refreshed for.
    EXPECT_EQ(touren, 2);

    // a form without Fakturieren: the button does nothing, and shows nothing
    Testform ohne;
    // The flag is on, so the button is enabled and the click really reaches the handler. What is
    // missing is the Fakturieren method, and ui.shown() proves that no message comes up about it.
    ohne.lFakturierenButton = true;
    aktiv(&ohne, u"tbBuchen"_s);
    tb->knopf(u"cmdFakturieren"_s)->click();
    EXPECT_TRUE(ohne.gerufen.isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
    vz::kl::formAnmelden(u"vetourbuch"_s, {});
}

TEST_F(Toolbars, OneToolbarPerNameCountedByItsUsersTheLastReleaseDestroysIt)
{
    app->ShowToolbar(u"tbStammdaten"_s);
    app->ShowToolbar(u"tbStammdaten"_s);
    // A QPointer turns null when the toolbar is destroyed, so the checks below can ask whether it
    // still exists without touching freed memory.
    QPointer<tbbasis> tb = app->toolbar(u"tbStammdaten"_s);
    ASSERT_TRUE(tb);
    // The application, the toolbar and the service must all report the same number of users; the
    // forms may ask through each of them.
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 2);
    EXPECT_EQ(tb->nInstanz, 2);
    EXPECT_EQ(vz::kl::toolbarDienst().benutzer(u"tbStammdaten"_s), 2);
    EXPECT_EQ(fenster.findChildren<tbbasis *>().size(), 1) << "no second instance";
    ASSERT_NE(popup(fenster, u"datenbank"_s), nullptr) << "no second pad";

    // the order cards' toolbar is an instance of its own beside it
    app->ShowToolbar(u"tbStammdaten1"_s);
    QPointer<tbbasis> tb1 = app->toolbar(u"tbStammdaten1"_s);
    ASSERT_TRUE(tb1);
    EXPECT_NE(tb1.data(), tb.data());

    Testform karte;
    karte.alleFlags(true);
    aktiv(&karte, u"tbStammdaten"_s);
    app->ReleaseToolbar(u"tbStammdaten"_s);
    // Carries out pending deletions on purpose: if the first release had already scheduled the
    // toolbar for deletion, tb would be null on the next line.
    aufraeumen();
    ASSERT_TRUE(tb) << "one card still uses it";
    EXPECT_EQ(tb->nInstanz, 1);
    EXPECT_FALSE(tb->isHidden());

    app->ReleaseToolbar(u"tbStammdaten"_s);
    // The last release hides the toolbar at once, but the object lives until the pending deletion
    // is carried out. This check therefore has to come before aufraeumen.
    EXPECT_TRUE(tb->isHidden());
    aufraeumen();
    EXPECT_FALSE(tb) << "the last release destroys the toolbar";
    EXPECT_EQ(app->toolbar(u"tbStammdaten"_s), nullptr);
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 0);
    // the pad stays, with bars 1 to 4, 6 to 9 and 11 disabled
    ASSERT_NE(popup(fenster, u"datenbank"_s), nullptr);
    // Bar 10, "Kopieren", was enabled by karte's flags and is not among the bars the release
    // switches off, so it remains on.
    EXPECT_EQ(aktiveBars(vz::kl::datenbankPad()), std::set<int>{10});

    // the freed slot is used again
    app->ShowToolbar(u"tbListenAuswertungen"_s);
    // tbStammdaten had position 0 and tbStammdaten1 position 1. The new name goes into the empty
    // position 0 instead of being appended, and tbStammdaten1 keeps its place.
    EXPECT_EQ(app->oToolBarName, (QStringList{u"tbListenAuswertungen"_s, u"tbStammdaten1"_s}));
    EXPECT_TRUE(tb1);
}

TEST_F(Toolbars, AfterTheLastFormTheStandardPadsStayDisabledAndTheOthersAreRemoved)
{
    Testform form;
    form.alleFlags(true);
    // bleibt tells whether the popup is still in the menu bar after the last release; aktivDanach
    // lists the bars still enabled then.
    struct Fall {
        const char *toolbar;
        const char *popupName;
        bool bleibt;
        std::set<int> aktivDanach;
    };
    // tbStammdaten has no row here because its release leaves bar 10 enabled, as the test before
    // shows. tbStammdatenKopieren works on the same pad as the first three rows, yet its last
    // release removes it.
    const QList<Fall> faelle = {
        {"tbSpeichernRückgängig", "datenbank", true, {}}, // bars 7 and 8 go off; the others were off already
        {"tbStammdatenOhneBlättern", "datenbank", true, {}},
        {"tbBuchen", "datenbank", true, {}},
        {"tbListenAuswertungenExcel", "drucken", true, {}},
        {"tbStammdatenKopieren", "datenbank", false, {}},
        {"tbRecherche", "extras", false, {}},
    };
    for (const Fall &f : faelle) {
        const QString klasse = QString::fromUtf8(f.toolbar);
        SCOPED_TRACE(klasse.toStdString());
        app->ShowToolbar(klasse);
        aktiv(&form, klasse);
        ASSERT_NE(popup(fenster, QLatin1String(f.popupName)), nullptr);
        vz::kl::setAktiveForm(nullptr);
        app->ReleaseToolbar(klasse);
        aufraeumen();
        // Looked up again after the release, because a popup found earlier may be gone by now.
        QMenu *p = popup(fenster, QLatin1String(f.popupName));
        EXPECT_EQ(p != nullptr, f.bleibt);
        const vz::kl::MenuPad &pad = QLatin1String(f.popupName) == "drucken"_L1 ? vz::kl::druckenPad()
                                     : QLatin1String(f.popupName) == "extras"_L1 ? vz::kl::extrasPad()
                                                                                 : vz::kl::datenbankPad();
        EXPECT_EQ(aktiveBars(pad), f.aktivDanach);
        if (!f.bleibt) {
            // The actions outlive their popup, and forms may have added them to their own windows.
            // If they stayed enabled, their shortcuts would go on working without a visible menu.
            for (QAction *a : pad.aktionen())
                EXPECT_FALSE(a->isEnabled()) << "the shortcuts of a removed pad do nothing";
        }
    }
}

TEST_F(Toolbars, ThePadDefinedLastWinsAndTheToolbarInFrontDefinesItsLayoutAgain)
{
    Testform karte;
    karte.alleFlags(true);
    Buchungsform buchung;
    buchung.alleFlags(true);
    app->ShowToolbar(u"tbStammdaten"_s);
    // Both toolbars share the "datenbank" pad, and showing the second one defines it again.
    // Separators count as bars, so the positions in the list below are the bar numbers:
    // "Fakturierung" is the 11th entry and "Tour" the 13th.
    app->ShowToolbar(u"tbBuchen"_s);
    QMenu *pad = popup(fenster, u"datenbank"_s);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->title(), u"Da&tenbank"_s);
    EXPECT_EQ(prompts(pad),
              (QStringList{u"&Erster Datensatz"_s, u"V&orheriger Datensatz"_s, u"Näc&hster Datensatz"_s,
                           u"Letz&ter Datensatz"_s, u"-"_s, u"&Neu"_s, u"&Speichern"_s, u"&Rückgängig"_s,
                           u"&Löschen"_s, u"-"_s, u"&Fakturierung"_s, u"-"_s, u"Tour"_s}));
    // eintrag finds an entry by name whether or not the current layout contains it. An entry left
    // out must be disabled, or its shortcut would still act.
    EXPECT_FALSE(vz::kl::datenbankPad().eintrag(u"Kopieren"_s)->isEnabled()) << "Ctrl+K is not in this layout";

    // the card comes to the front again: its toolbar's refresh brings back the standard layout
    aktiv(&karte, u"tbStammdaten"_s);
    pad = popup(fenster, u"datenbank"_s);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(prompts(pad),
              (QStringList{u"&Erster Datensatz"_s, u"V&orheriger Datensatz"_s, u"Näc&hster Datensatz"_s,
                           u"Letz&ter Datensatz"_s, u"-"_s, u"&Neu"_s, u"&Speichern"_s, u"&Rückgängig"_s,
                           u"&Löschen"_s, u"&Kopieren"_s, u"&Drucken"_s}));
    // The part after the tab is just the label the user reads, in German. The key that works is
    // the separate shortcut checked on the next line.
    EXPECT_EQ(vz::kl::datenbankPad().bar(7)->text(), u"&Speichern\tStrg+S"_s);
    EXPECT_EQ(vz::kl::datenbankPad().bar(7)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The same number now means another verb: in the standard layout the 10th entry is "Kopieren"
    // and the 11th "Drucken".
    vz::kl::datenbankPad().bar(11)->trigger();
    EXPECT_EQ(karte.gerufen, QStringList{u"Drucken(false)"_s}) << "bar 11 prints, it no longer invoices";
    EXPECT_FALSE(vz::kl::datenbankPad().eintrag(u"Tour"_s)->isEnabled());

    // the booking form in front: its layout again
    aktiv(&buchung, u"tbBuchen"_s);
    vz::kl::datenbankPad().bar(11)->trigger();
    EXPECT_EQ(buchung.gerufen, QStringList{u"Fakturieren"_s});
}

TEST_F(Toolbars, SaveAndDiscardModeBindsOnlyBarsSevenAndEight)
{
    Testform karte;
    karte.alleFlags(true);
    vz::kl::setAktiveForm(&karte);
    vz::kl::glAddMenuStammdaten();
    // The argument true switches to the mode in which just save and discard work. No toolbar is
    // involved: the pad is defined directly and acts on the active form.
    vz::kl::glAddMenuStammdaten(true);
    ASSERT_NE(popup(fenster, u"datenbank"_s), nullptr); // a second definition: still one pad
    // Ten entries and one separator, as in the standard layout: the mode changes what the bars do,
    // not which ones are shown.
    EXPECT_EQ(prompts(popup(fenster, u"datenbank"_s)).size(), 11);
    for (int b : {1, 6, 9, 10, 11})
        vz::kl::datenbankPad().bar(b)->trigger(); // shown, but they do nothing
    EXPECT_TRUE(karte.gerufen.isEmpty());
    // Qt matches shortcuts against the active window, so the main window has to be visible and
    // activated first, and processEvents lets that take effect.
    fenster.show();
    fenster.activateWindow();
    QApplication::processEvents();
    vz::kl::keyboard(QKeyCombination(Qt::CTRL | Qt::Key_S));
    vz::kl::keyboard(QKeyCombination(Qt::CTRL | Qt::Key_R));
    vz::kl::tastenpufferAbarbeiten();
    EXPECT_EQ(karte.gerufen, (QStringList{u"Speichern"_s, u"Verwerfen"_s}));
}

TEST_F(Toolbars, DeactivateDisablesTheButtonsAndHidesTheToolbarTheBarsKeepTheirState)
{
    Testform karte;
    karte.alleFlags(true);
    app->ShowToolbar(u"tbStammdatenKopieren"_s);
    tbbasis *tb = app->toolbar(u"tbStammdatenKopieren"_s);
    ASSERT_NE(tb, nullptr);
    aktiv(&karte, u"tbStammdatenKopieren"_s);
    EXPECT_TRUE(aktiveKnoepfe(*tb).contains("Cmdkopieren1"));
    app->DeactivateToolbar(u"tbStammdatenKopieren"_s);
    EXPECT_TRUE(tb->isHidden());
    EXPECT_TRUE(aktiveKnoepfe(*tb).empty());
    // The same bars as after the refresh: deactivating touches the buttons and the toolbar, not
    // the pad.
    EXPECT_EQ(aktiveBars(vz::kl::datenbankPad()), (std::set<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    // the copy button follows no flag: it stays disabled from now on
    aktiv(&karte, u"tbStammdatenKopieren"_s);
    // lKopierenButton is true here and still does not bring the button back, while Cmdspeichern
    // returns through its own flag.
    EXPECT_FALSE(aktiveKnoepfe(*tb).contains("Cmdkopieren1"));
    EXPECT_TRUE(aktiveKnoepfe(*tb).contains("Cmdspeichern"));

    // the booking toolbar's "Tour" comes back with the next refresh
    app->ShowToolbar(u"tbBuchen"_s);
    aktiv(&karte, u"tbBuchen"_s);
    app->DeactivateToolbar(u"tbBuchen"_s);
    EXPECT_FALSE(app->toolbar(u"tbBuchen"_s)->knopf(u"cmdTour"_s)->isEnabled());
    aktiv(&karte, u"tbBuchen"_s);
    EXPECT_TRUE(app->toolbar(u"tbBuchen"_s)->knopf(u"cmdTour"_s)->isEnabled());
}

TEST_F(Toolbars, FormActionsAreThePadsEntriesOfTheToolbarClass)
{
    const QList<QAction *> datenbank = vz::kl::datenbankPad().aktionen();
    // The class name may be written in lower case and with "ue" and "ae" for the umlauts; each of
    // these spellings must give the same list of actions.
    for (const char *klasse : {"tbStammdaten", "tbstammdaten1", "tbSpeichernRückgängig", "tbspeichernrueckgaengig",
                               "tbStammdatenOhneBlättern", "tbBuchen", "tbbuchenohne"})
        EXPECT_EQ(vz::kl::formAktionen(QString::fromUtf8(klasse)), datenbank) << klasse;
    EXPECT_EQ(vz::kl::formAktionen(u"tbListenAuswertungen"_s), vz::kl::druckenPad().aktionen());
    EXPECT_EQ(vz::kl::formAktionen(u"tbRecherche"_s), vz::kl::extrasPad().aktionen());
    // An empty name, a toolbar without a pad and an unknown class all give an empty list, so a
    // form can pass the result to addActions unchecked.
    for (const QString &ohne : {QString(), u"tbStandard"_s, u"tbUnbekannt"_s})
        EXPECT_TRUE(vz::kl::formAktionen(ohne).isEmpty()) << ohne.toStdString();

    QStringList kuerzel;
    for (QAction *a : datenbank)
        kuerzel << a->shortcut().toString(QKeySequence::PortableText);
    // Twelve actions: the ten of the standard layout, then "Fakturierung" and "Tour", which has no
    // shortcut. Separators are not included. PortableText writes "Ctrl" whatever the language, so
    // the comparison does not depend on translations.
    EXPECT_EQ(kuerzel, (QStringList{u"Ctrl+E"_s, u"Ctrl+O"_s, u"Ctrl+H"_s, u"Ctrl+T"_s, u"Ctrl+N"_s, u"Ctrl+S"_s,
                                    u"Ctrl+R"_s, u"Ctrl+L"_s, u"Ctrl+K"_s, u"Ctrl+D"_s, u"Ctrl+F"_s, QString()}));
    // the entries stay the same objects through every definition of the pad
    vz::kl::glAddMenuStammdaten();
    vz::kl::datenbankPadBuchen({});
    vz::kl::datenbankPad().entfernen();
    vz::kl::glAddMenuStammdaten(true);
    // A form adds these actions to its window once, when it first shows. If defining the pad made
    // new objects, an open form would be left with the old ones, and its shortcuts would miss the
    // current state.
    EXPECT_EQ(vz::kl::formAktionen(u"tbStammdaten"_s), datenbank);
}

// Ctrl and a key typed on a window, as the window system delivers it.
void tippen(QWidget &fenster, Qt::Key taste)
{
    // windowHandle() is null until the native window has been created, so the widget must be a
    // window that has been shown.
    QTest::keyClick(fenster.windowHandle(), taste, Qt::ControlModifier);
    QApplication::processEvents();
}

TEST_F(Toolbars, TheShortcutsReachTheActiveFormWhileItIsModal)
{
    vz::ui::WidgetFormRunner runner;
    // The runner is a local object registered for the whole program, so it is taken out again
    // below before it goes out of scope.
    vz::ui::setFormRunner(&runner);
    fenster.show();
    Testform karte(u"karte"_s);
    karte.alleFlags(true);
    karte.toolbarKlasse = u"tbStammdaten"_s;
    auto *layout = new QVBoxLayout(&karte);
    // Has the focus while the keys are typed. Its text must be the same at the end, which shows
    // that the shortcuts did not end up as input or editing commands in the field.
    auto *feld = new QLineEdit(u"Bauhof"_s, &karte);
    layout->addWidget(feld);
    app->ShowToolbar(karte.toolbarKlasse);

    bool modal = false;
    karte.imDialog = [&](Testform &f) {
        // Noted while the form is open, because activeModalWidget() no longer returns it after
        // closing; it is checked once runModal has returned.
        modal = f.isModal() && QApplication::activeModalWidget() == &f;
        f.activateWindow();
        feld->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(f.windowHandle());

        // F10's way: Ctrl+S through the keyboard buffer
        vz::kl::keyboard(QKeyCombination(Qt::CTRL | Qt::Key_S));
        vz::kl::tastenpufferAbarbeiten();
        // typed keys, from the focused field
        for (Qt::Key taste : {Qt::Key_S, Qt::Key_D, Qt::Key_E, Qt::Key_K})
            tippen(f, taste);

        // a disabled bar: its shortcut does nothing
        f.lSpeichernButton = false;
        vz::kl::toolbarDienst().refreshToolBar(f.toolbarKlasse);
        tippen(f, Qt::Key_S);
        vz::kl::keyboard(QKeyCombination(Qt::CTRL | Qt::Key_S));
        vz::kl::tastenpufferAbarbeiten();
    };
    // Returns only after firstShown has run imDialog and closed the form, so everything noted in
    // there is ready for the checks that follow.
    EXPECT_TRUE(vz::ui::formRunner().runModal(karte));
    vz::ui::setFormRunner(nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(karte.gerufen, (QStringList{u"Speichern"_s, u"Speichern"_s, u"Drucken(false)"_s, u"ErsterSatz"_s,
                                          u"Kopieren"_s}));
    EXPECT_EQ(feld->text(), u"Bauhof"_s);
}

TEST_F(Toolbars, AnEnabledBarsShortcutComesBeforeTheEditingKeysOfTheFocusedField)
{
    vz::ui::WidgetFormRunner runner;
    vz::ui::setFormRunner(&runner);
    fenster.show();
    Testform bericht(u"bericht"_s);
    // Just the export flag is set, so Ctrl+X belongs to an enabled bar at first and can be given
    // back to the field by clearing this one flag.
    bericht.lExportButton = true;
    bericht.toolbarKlasse = u"tbListenAuswertungenExcel"_s;
    auto *layout = new QVBoxLayout(&bericht);
    auto *feld = new QLineEdit(u"Bauhof"_s, &bericht);
    layout->addWidget(feld);
    app->ShowToolbar(bericht.toolbarKlasse);

    QString nachExport, nachAusschneiden;
    bericht.imDialog = [&](Testform &f) {
        f.activateWindow();
        feld->setFocus();
        // With the whole text selected, a cut would empty the field. That makes the two outcomes
        // easy to tell apart: "Bauhof" stays when the bar takes the key, and nothing is left when
        // the field does.
        feld->selectAll();
        QApplication::processEvents();
        tippen(f, Qt::Key_X); // "Export", not the field's cut
        nachExport = feld->text();
        // with the bar disabled the field has the key
        f.lExportButton = false;
        vz::kl::toolbarDienst().refreshToolBar(f.toolbarKlasse);
        // The same key again, now with the bar disabled: the line edit handles it as cut, and
        // Export must not be recorded a second time.
        tippen(f, Qt::Key_X);
        nachAusschneiden = feld->text();
    };
    EXPECT_TRUE(vz::ui::formRunner().runModal(bericht));
    vz::ui::setFormRunner(nullptr);
    EXPECT_EQ(bericht.gerufen, QStringList{u"Export"_s});
    EXPECT_EQ(nachExport, u"Bauhof"_s);
    EXPECT_EQ(nachAusschneiden, QString());
}

TEST_F(Toolbars, TheApplicationObjectIsTheFormsToolbarServiceForItsLifetime)
{
    EXPECT_EQ(vz::kl::toolbarFenster(), &fenster);
    // Called through the service as a form would do it; the count in the application object shows
    // that both are the same.
    vz::kl::toolbarDienst().showToolBar(u"tbStammdaten"_s);
    EXPECT_EQ(app->nInstanz(u"tbStammdaten"_s), 1);
    // addMenu defines the toolbar's pad again
    vz::kl::datenbankPad().entfernen();
    // Brings the pad back without showing the toolbar again, so the number of its users is not
    // raised.
    vz::kl::toolbarDienst().addMenu(u"tbStammdaten"_s);
    EXPECT_NE(popup(fenster, u"datenbank"_s), nullptr);
    // a name no toolbar class answers is counted, without an object
    app->ShowToolbar(u"tbA"_s);
    EXPECT_EQ(app->nInstanz(u"tbA"_s), 1);
    EXPECT_EQ(app->toolbar(u"tbA"_s), nullptr);
    // These three calls must put up with a name that has a count but no toolbar object behind it.
    app->RefreshToolbar(u"tbA"_s);
    app->DeactivateToolbar(u"tbA"_s);
    app->ReleaseToolbar(u"tbA"_s);

    QPointer<tbbasis> tb = app->toolbar(u"tbStammdaten"_s);
    // Ends the application object early. The toolbar is gone at once, without carrying out pending
    // deletions as after ReleaseToolbar.
    app.reset();
    EXPECT_FALSE(tb) << "the application object releases its toolbars";
    EXPECT_EQ(vz::kl::toolbarDienst().benutzer(u"tbStammdaten"_s), 0);
    // With the application object gone, forms may still call the service. The call must not create
    // a toolbar in the window.
    vz::kl::toolbarDienst().showToolBar(u"tbStammdaten"_s); // the service that does nothing
    EXPECT_TRUE(fenster.findChildren<tbbasis *>().isEmpty());
}

TEST_F(Toolbars, TheMainProgramsStandardToolbarShowsAtOnceWithItsArchiveButtonByInstallation)
{
    int archiv = 0;
    // Starts as true so that the false expected later can only come from the callback having run.
    bool archivKnopfWaehrenddessen = true;
    // The fourth callback opens the archive form; the first three stay empty. It refers to locals
    // of this test, so setFormen({}) clears it again once the clicks are done.
    tbstandardvazido::setFormen({{}, {}, {}, [&] {
                                     ++archiv;
                                     archivKnopfWaehrenddessen =
                                         app->toolbar(u"tbStandardVazido"_s)->knopf(u"CmdDMS"_s)->isEnabled();
                                 }});
    app->ShowToolbar(u"tbStandardVazido"_s);
    tbbasis *tb = app->toolbar(u"tbStandardVazido"_s);
    ASSERT_NE(tb, nullptr);
    EXPECT_FALSE(tb->isHidden()) << "it shows itself when made";
    EXPECT_FALSE(tb->knopf(u"CmdDMS"_s)->isEnabled());
    EXPECT_EQ(tb->knopf(u"cmdRecherche"_s)->toolTip(), u"Recherche über Aufräge und Buchungen"_s);
    app->ReleaseToolbar(u"tbStandardVazido"_s);
    aufraeumen();

    // Set before the toolbar is made again: the first one was made without this value and had its
    // archive button disabled.
    umgebung.set(u"plz"_s, u"106"_s);
    app->ShowToolbar(u"tbStandardVazido"_s);
    // The earlier pointer belongs to the toolbar destroyed above, so it is fetched anew.
    tb = app->toolbar(u"tbStandardVazido"_s);
    QAbstractButton *dms = tb->knopf(u"CmdDMS"_s);
    EXPECT_TRUE(dms->isEnabled());
    EXPECT_EQ(dms->text(), u"DMS D3"_s);
    dms->click(); // ARCHIVART is not "2": nothing
    EXPECT_EQ(archiv, 0);
    // ARCHIVART is looked at when the button is clicked, not when the toolbar is made: the same
    // button that did nothing before now opens the archive form.
    umgebung.set(u"ARCHIVART"_s, u"2"_s);
    dms->click();
    EXPECT_EQ(archiv, 1);
    EXPECT_FALSE(archivKnopfWaehrenddessen) << "disabled while the archive form is open";
    EXPECT_TRUE(dms->isEnabled());
    tbstandardvazido::setFormen({});

    app->ShowToolbar(u"tbStandard"_s);
    ASSERT_NE(app->toolbar(u"tbStandard"_s), nullptr);
    // Visible without a refresh, unlike the form toolbars, which stay hidden until their first
    // one.
    EXPECT_FALSE(app->toolbar(u"tbStandard"_s)->isHidden());
    EXPECT_NE(app->toolbar(u"tbStandard"_s)->knopf(u"Cmdverlassen1"_s), nullptr);
}

#include "test_gltoolba.moc"
