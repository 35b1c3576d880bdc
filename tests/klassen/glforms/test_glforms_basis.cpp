// The base form on both engines: the rights check against the program
// catalogue, the steps of a form's life with the toolbar counted in and out,
// the hot keys while the form is active, the page keys of the paged card, its
// key fields on pages, the active form handed back, and the overview print.

#include "tests/klassen/glformstest.h"

#include "klassen/glbasis/toolbardienst.h"
#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/glforms/frmstammdaten.h"
#include "klassen/glforms/frmstammdatenkartei.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

using namespace vz::test;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

namespace {

// A form of a program that the catalogue lists as STTELI.
class Teliform : public frmbasisform {
    Q_OBJECT
public:
    // The form name stays stteli while the program name can vary, so one class serves the rights
    // tests for catalogued programs and for unknown names.
    explicit Teliform(const QString &programm = u"stteli"_s) : frmbasisform(u"stteli"_s)
    {
        cProgrammname = programm;
        vz::db::CursorObject c;
        c.name = u"Cursor1"_s;
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = u"teli"_s;
        c.order = u"teli_1"_s;
        DataEnvironment().cursors().append(c);
        InitialSelectedAlias = u"teli"_s;
        liste = new olelistbox(this);
        liste->setObjectName(u"lstUebersicht"_s);
    }
    olelistbox *liste;
    bool initAntwort = true;
    bool Init() override { return initAntwort; }
};

// The toolbar service as the forms see it, recording.
class Toolbars : public vz::kl::ToolbarDienst {
public:
    // The object is the registered service for as long as it lives and withdraws in its
    // destructor. A test must therefore declare it before its forms, so that a form's release
    // still finds it.
    Toolbars() { vz::kl::setToolbarDienst(this); }
    ~Toolbars() override { vz::kl::setToolbarDienst(nullptr); }
    void showToolBar(const QString &k) override
    {
        ++zaehler[k];
        log << u"show "_s + k;
    }
    void refreshToolBar(const QString &k) override { log << u"refresh "_s + k; }
    void deactivateToolBar(const QString &k) override { log << u"deactivate "_s + k; }
    void releaseToolBar(const QString &k) override
    {
        // Nothing stops the count at zero: a second release would leave -1 and fail the checks for
        // 0.
        --zaehler[k];
        log << u"release "_s + k;
    }
    void addMenu(const QString &k) override { log << u"addmenu "_s + k; }
    int benutzer(const QString &k) const override { return zaehler.value(k); }
    QHash<QString, int> zaehler;
    QStringList log;
};

class Basisform : public GlformsTest {
protected:
    // The rows of the program catalogue. byte is the one-based position of a program's digit in
    // the rights string, so STTELI is governed by the fifth digit and OHNEGRP by the sixth.
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        auto zeile = [](const char *name, int byte, const char *bericht, const char *regrkey, int font, int zeilen) {
            return vz::db::RowValues{{u"typ"_s, u"PROG"_s},
                                     {u"name"_s, QString::fromLatin1(name)},
                                     {u"byte"_s, byte},
                                     {u"bericht"_s, QString::fromLatin1(bericht)},
                                     {u"regrkey"_s, QString::fromLatin1(regrkey)},
                                     {u"orderbybez"_s, true},
                                     {u"lbfontsize"_s, font},
                                     {u"lbzeilen"_s, zeilen}};
        };
        // The rows cover the edges: a report name with blanks around it, a font size of 12 without
        // a report group, zero list lines, and a byte of 300, past the 254 digits that rechte()
        // writes.
        return {zeile("STTELI", 5, "  teliue  ", "TEAM", 10, 2), zeile("OHNEGRP", 6, "", "", 12, 0),
                zeile("WEIT", 300, "", "", 0, 0)};
    }
    void rechte(const char *ziffern)
    {
        // positions 5 and 6 from the text, the rest full
        QString r(254, u'2');
        // QString counts from 0, so index 4 is position 5. rechte("02") thus locks STTELI and
        // leaves OHNEGRP full.
        r[4] = QLatin1Char(ziffern[0]);
        r[5] = QLatin1Char(ziffern[1]);
        env.set(u"rechteprog"_s, r);
    }
};

} // namespace

// ---- the rights check

struct RechteFall {
    const char *name;
    const char *programm;
    const char *user;
    const char *keinpasswort;
    const char *ziffern; // digits at positions 5 (STTELI) and 6 (OHNEGRP)
    bool oeffnet;
    int status;
    // Whether the refusal shows its message box. It is kept apart from oeffnet because a form is
    // turned away silently when nobody is logged in.
    bool meldung;
};

TEST_P(Basisform, TheRightsCheckDecidesWhetherAndHowTheFormOpens)
{
    // The outcome follows a precedence. Without a user the form stays shut even at digit 2. With
    // keinpasswort 1 a digit 0 no longer counts, and a program without a catalogue row or without
    // a name opens in full. Otherwise the digit decides: 0 or blank refuses, 1 reads, and 9 counts
    // like 2. The name stteli matches STTELI whatever the case.
    const RechteFall faelle[] = {
        {"nobody logged in", "stteli", "", "0", "22", false, 0, false},
        {"digit 0", "stteli", "U1", "0", "02", false, 0, true},
        {"blank digit", "stteli", "U1", "0", " 2", false, 0, true},
        {"digit 1", "stteli", "U1", "0", "12", true, 1, false},
        {"digit 2", "stteli", "U1", "0", "22", true, 2, false},
        {"digit 9", "stteli", "U1", "0", "92", true, 2, false},
        {"no login: every form full", "stteli", "U1", "1", "02", true, 2, false},
        {"not in the catalogue", "fremd", "U1", "0", "00", true, 2, false},
        {"no program name", "", "U1", "0", "00", true, 2, false},
        {"byte beyond the rights string", "weit", "U1", "0", "22", false, 0, true},
    };
    for (const RechteFall &f : faelle) {
        interaction().clear();
        env.set(u"user_nr"_s, QString::fromLatin1(f.user));
        env.set(u"keinpasswort"_s, QString::fromLatin1(f.keinpasswort));
        rechte(f.ziffern);
        Teliform form(QString::fromLatin1(f.programm));
        EXPECT_EQ(form.prepare(), f.oeffnet) << f.name;
        EXPECT_EQ(form.nStatus, f.status) << f.name;
        if (f.meldung) {
            EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s}) << f.name;
        } else {
            EXPECT_TRUE(boxen().isEmpty()) << f.name << ": " << boxen().join(u" | "_s).toStdString();
        }
        if (f.oeffnet) {
            auto *c = form.cursor(u"teli"_s);
            ASSERT_NE(c, nullptr) << f.name;
            // Status 1 has to reach the table itself: its cursor is read-only then, and writable
            // at status 2.
            EXPECT_EQ(c->isReadOnly(), f.status == 1) << f.name;
        }
    }
}

TEST_P(Basisform, WithoutADatabaseOnlyAFormWithoutProgramNameOpens)
{
    // Without a session the catalogue cannot be read. A form without a program name needs no check
    // and opens with status 2; one with a name is refused, with a message that differs from the
    // usual one.
    vz::db::setCurrentSession(nullptr);
    class OhneTabellen : public frmbasisform {
    public:
        explicit OhneTabellen(const QString &programm) : frmbasisform(u"ohne"_s) { cProgrammname = programm; }
    };
    OhneTabellen frei(QString{});
    EXPECT_TRUE(frei.prepare());
    EXPECT_EQ(frei.nStatus, 2);
    EXPECT_TRUE(boxen().isEmpty());
    OhneTabellen geschuetzt(u"stteli"_s);
    EXPECT_FALSE(geschuetzt.prepare()) << "a right that cannot be read grants nothing";
    EXPECT_EQ(geschuetzt.nStatus, 0);
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen().front().contains(u"kann nicht geprüft werden"_s));
}

TEST_P(Basisform, TheCatalogueRowGivesTheListSettings)
{
    Teliform form;
    ASSERT_TRUE(form.prepare());
    // The report name loses the blanks stored around it, whereas regrkey keeps the column's
    // padding: TEAM and six blanks, ten characters.
    EXPECT_EQ(form.bericht, u"teliue"_s);
    EXPECT_EQ(form.regrkey, u"TEAM      "_s) << "the field as stored, padded";
    EXPECT_EQ(form.listboxfontsize, 10);
    EXPECT_EQ(form.lbzeilen, 2);
    EXPECT_TRUE(form.orderbybez);

    // without a report group the list font size stays
    Teliform ohne(u"ohnegrp"_s);
    ASSERT_TRUE(ohne.prepare());
    // The row says 12, but without a report group the default 8.25 stays. The stored 0 for the
    // lines becomes 1.
    EXPECT_EQ(ohne.listboxfontsize, 8.25);
    EXPECT_EQ(ohne.lbzeilen, 1);
    EXPECT_EQ(ohne.regrkey, QString());

    // no catalogue row read: the defaults
    env.set(u"keinpasswort"_s, u"1"_s);
    // STTELI's row does hold settings, a font size of 10 among them. With no login they are not
    // read, so the defaults show.
    Teliform frei;
    ASSERT_TRUE(frei.prepare());
    EXPECT_EQ(frei.bericht, QString());
    EXPECT_EQ(frei.listboxfontsize, 8.25);
    EXPECT_FALSE(frei.orderbybez);
}

TEST_P(Basisform, AReadOnlyCardHasItsWriteFlagsOffAndWritesNothing)
{
    rechte("12");
    class Karte : public frmstammdaten {
    public:
        Karte() : frmstammdaten(u"stteli"_s)
        {
            cProgrammname = u"stteli"_s;
            vz::db::CursorObject c;
            c.name = u"Cursor1"_s;
            c.database = vz::db::kDatabaseFile;
            c.cursorSource = u"teli"_s;
            c.order = u"teli_1"_s;
            DataEnvironment().cursors().append(c);
            InitialSelectedAlias = u"teli"_s;
            // Printing is asked for here, yet lDruckenButton is still expected to be off: the
            // read-only status outweighs it.
            lDruckenButtonEnabled = true;
        }
    } k;
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.nStatus, 1);
    EXPECT_TRUE(k.UpdateTables.isEmpty());
    auto flags = [&] {
        return QList<bool>{k.lNavButton, k.lNeuButton, k.lSpeichernButton, k.lVerwerfenButton, k.lLoeschenButton,
                           k.lKopierenButton, k.lDruckenButton};
    };
    const QList<bool> nurNavigation{true, false, false, false, false, false, false};
    EXPECT_EQ(flags(), nurNavigation);
    EXPECT_TRUE(k.ErsterSatz());
    EXPECT_EQ(flags(), nurNavigation) << "moving does not offer what a reader cannot do";
    EXPECT_TRUE(k.Verwerfen());
    EXPECT_EQ(flags(), nurNavigation);
    // Neu and Loeschen report false because nothing happened. Speichern reports true all the same,
    // so a caller may not take its result as proof that something was written.
    EXPECT_FALSE(k.Neu());
    EXPECT_TRUE(k.Speichern()) << "nothing to do counts as done";
    EXPECT_FALSE(k.Loeschen());
    EXPECT_FALSE(k.geaendert());
    EXPECT_EQ(storedCount(u"teli"_s), 3);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// ---- the steps of a form's life

TEST_P(Basisform, TheToolbarIsCountedInWhenTheFormLoadsAndOutWhenItUnloads)
{
    Toolbars tb;
    {
        Teliform form;
        form.cToolBar = u"tbStammdaten"_s;
        ASSERT_TRUE(oeffnen(form));
        EXPECT_EQ(tb.benutzer(u"tbStammdaten"_s), 1);
        EXPECT_TRUE(tb.log.contains(u"addmenu tbStammdaten"_s)) << "a modal form defines its menu pad";
        // The menu entries must also be actions of the form's own window: a modal form blocks the
        // other windows, so entries found only in the main menu could not be reached.
        const QList<QAction *> pad = vz::kl::formAktionen(u"tbStammdaten"_s);
        EXPECT_FALSE(pad.isEmpty());
        for (QAction *a : pad)
            EXPECT_TRUE(form.actions().contains(a)) << "the pad's entries are on the form's window";
        form.Refresh();
        EXPECT_EQ(tb.log.last(), u"refresh tbStammdaten"_s);
        form.Deactivate();
        EXPECT_EQ(tb.log.last(), u"deactivate tbStammdaten"_s);
        // Leaving already releases the toolbar. The end of the block then destroys the form, and
        // the count must stay 0 instead of falling to -1.
        EXPECT_TRUE(form.Verlassen());
        EXPECT_TRUE(form.isClosed());
        EXPECT_EQ(tb.benutzer(u"tbStammdaten"_s), 0);
        EXPECT_EQ(env.text(u"stammdatenmodus"_s), QString());
    }
    EXPECT_EQ(tb.benutzer(u"tbStammdaten"_s), 0) << "released once only";

    // a form refused by its rights takes no toolbar; one whose Init refuses gives it back
    rechte("02");
    {
        Teliform form;
        form.cToolBar = u"tbStammdaten"_s;
        EXPECT_FALSE(form.prepare());
    }
    rechte("22");
    {
        Teliform form;
        form.cToolBar = u"tbStammdaten"_s;
        form.initAntwort = false;
        // Here the rights are granted and Init says no afterwards, so prepare() itself has to
        // release the toolbar it counted in.
        EXPECT_FALSE(form.prepare());
        EXPECT_EQ(tb.benutzer(u"tbStammdaten"_s), 0);
    }
    EXPECT_EQ(tb.zaehler.value(u"tbStammdaten"_s), 0);
}

TEST_P(Basisform, TheRunnerShowsTheFormAndEscapeLeavesIt)
{
    vz::ui::WidgetFormRunner runner;
    Teliform form;
    bool offen = false;
    // after the runner's first-shown step, which it queues as the dialog opens
    const auto schritt = [&] {
        offen = form.isVisible() && vz::kl::aktiveForm() == &form;
        drueckeTaste(&form, Qt::Key_Escape);
        if (!form.isClosed())
            form.Verlassen(); // never leave the loop running
    };
    // runModal blocks until the form closes, so the step must be queued beforehand. The outer
    // timer fires once the event loop turns and queues the inner one, which puts schritt behind
    // the work the runner queued on opening.
    QTimer::singleShot(0, &form, [&] { QTimer::singleShot(0, &form, schritt); });
    EXPECT_TRUE(runner.runModal(form));
    EXPECT_TRUE(offen);
    EXPECT_TRUE(form.isClosed());
    EXPECT_FALSE(form.nogetDummy->isEnabled()) << "the first stop of the tab order ran unmodal and left";
    EXPECT_EQ(vz::kl::aktiveForm(), nullptr);
}

TEST_P(Basisform, ASecondFormHandsTheActiveFormAndTheSessionBack)
{
    Teliform erste;
    ASSERT_TRUE(oeffnen(erste));
    {
        Teliform zweite;
        ASSERT_TRUE(oeffnen(zweite));
        EXPECT_EQ(vz::kl::aktiveForm(), &zweite);
        EXPECT_EQ(glAktiveForm(), static_cast<glFormDaten *>(&zweite));
        EXPECT_EQ(vz::db::currentSession(), zweite.datensitzung());
        EXPECT_NE(zweite.datensitzung(), erste.datensitzung()) << "every form its own set of tables";
        // Opening the second form moved both the active form and the current session. Leaving must
        // put both back, or the first form would go on in the tables of a closed one.
        ASSERT_TRUE(zweite.Verlassen());
    }
    EXPECT_EQ(vz::kl::aktiveForm(), &erste);
    EXPECT_EQ(glAktiveForm(), static_cast<glFormDaten *>(&erste));
    EXPECT_EQ(vz::db::currentSession(), erste.datensitzung());
}

TEST_P(Basisform, AFormRefusedInItsCallersTablesLeavesTheCurrentSessionAlone)
{
    Teliform erste;
    ASSERT_TRUE(oeffnen(erste));
    ASSERT_EQ(vz::db::currentSession(), erste.datensitzung());
    {
        Teliform detail; // works in its caller's tables, but refuses in Init
        detail.datenumgebungImAufrufer(erste.datensitzung());
        detail.initAntwort = false;
        EXPECT_FALSE(detail.prepare());
        // Unload runs although prepare() failed. The session was only borrowed from the first
        // form, so the current session must not change here.
        detail.Unload();
    }
    EXPECT_EQ(vz::db::currentSession(), erste.datensitzung()) << "the caller keeps its session";
    EXPECT_EQ(vz::kl::aktiveForm(), &erste);
}

TEST_P(Basisform, UnmodalSetsTheListFontsAndMaximisesByTheSettings)
{
    env.set(u"allemaskenmaximiert"_s, u"1"_s);
    Teliform form;
    ASSERT_TRUE(form.prepare());
    // Set after prepare(), which has just put the catalogue's 10 here; firstShown() then carries
    // the 11 over to the list's fonts.
    form.listboxfontsize = 11;
    form.firstShown();
    EXPECT_TRUE(form.liste->ReadyToFill());
    EXPECT_EQ(form.liste->ListFont().family(), u"MS Sans Serif"_s);
    EXPECT_DOUBLE_EQ(form.liste->ListFont().pointSizeF(), 11);
    EXPECT_DOUBLE_EQ(form.liste->HeaderFont().pointSizeF(), 11);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);

    // the list-size control changes the size and calls unmodal again
    form.listboxfontsize = 9;
    form.unmodal();
    EXPECT_DOUBLE_EQ(form.liste->SubTextFont().pointSizeF(), 9);
}

TEST_P(Basisform, HelpOpensAtTheTopicAndHelpTestShowsTheCommand)
{
    QStringList themen;
    // The display hook is static and holds a reference to the local themen, so it is emptied again
    // before this test ends.
    frmbasisform::setHilfeAnzeige([&](const QString &t) { themen << t; });
    env.set(u"hilfetest"_s, u"J"_s);
    Teliform form;
    form.setWindowTitle(u"Teamlisten"_s);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(boxen(), QStringList{u"help Teamlisten"_s});
    taste(form, Qt::Key_F1);
    form.cTopic = u"Teamlisten bearbeiten"_s;
    taste(form, Qt::Key_F1);
    frmbasisform::setHilfeAnzeige({});
    EXPECT_EQ(themen, (QStringList{u"Teamlisten"_s, u"Teamlisten bearbeiten"_s}));
}

TEST_P(Basisform, F10RunsTheFormsOwnActionAfterStoringTheField)
{
    Teliform form;
    int gerufen = 0;
    form.F10 = [&] { ++gerufen; };
    ASSERT_TRUE(oeffnen(form));
    taste(form, Qt::Key_F10);
    EXPECT_EQ(gerufen, 1);
    // An emptied F10 must leave the key without effect, so it has to be tested before it is
    // called; the count stays 1.
    form.F10 = {};
    taste(form, Qt::Key_F10);
    EXPECT_EQ(gerufen, 1);
    // released after the close question, F1 and F10 stay bound after a deactivation only
    form.F10 = [&] { ++gerufen; };
    // Deactivate() leaves the key bound, so the count goes to 2. QueryUnload() unbinds it, and the
    // next press changes nothing.
    form.Deactivate();
    taste(form, Qt::Key_F10);
    EXPECT_EQ(gerufen, 2);
    form.QueryUnload();
    taste(form, Qt::Key_F10);
    EXPECT_EQ(gerufen, 2);
}

// ---- the paged card

namespace {

// A card with three pages, two from the base class and one added. A key field and a search field
// sit on pages instead of directly on the form, which lets the tests see which of them the card's
// methods reach.
class Telikartei : public frmstammdatenkartei {
    Q_OBJECT
public:
    Telikartei() : frmstammdatenkartei(u"stteli"_s)
    {
        cProgrammname = u"stteli"_s;
        vz::db::CursorObject c;
        c.name = u"Cursor1"_s;
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = u"teli"_s;
        c.order = u"teli_1"_s;
        DataEnvironment().cursors().append(c);
        InitialSelectedAlias = u"teli"_s;
        Pageframe1->setTabText(0, u"Allgemein"_s);
        Pageframe1->setTabText(1, u"Weiteres"_s);
        Seite3 = seiteHinzufuegen(u"Seite3"_s, u"Sonstiges"_s);
        nrAufSeite2 = new TestFeld(u"teli.teli_nr"_s, Seite2);
        nrAufSeite2->lKeyFeld = true;
        bez = new TestFeld(u"teli.bez"_s, Seite1);
        suchAufSeite = new TestFeld(u"teli.bez"_s, Seite3);
        suchAufSeite->lSuchFeld = true;
        resize(400, 300);
    }
    QWidget *Seite3;
    TestFeld *nrAufSeite2;
    TestFeld *bez;
    TestFeld *suchAufSeite;
};

class Kartei : public Basisform {};

} // namespace

TEST_P(Kartei, PageKeysWrapAroundThePages)
{
    Telikartei k;
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.Pageframe1->currentIndex(), 0);
    // With three pages the index runs from 0 to 2: PageUp from 0 gives 2, PageDown from 2 gives 0
    // and then 1.
    taste(k, Qt::Key_PageUp);
    EXPECT_EQ(k.Pageframe1->currentIndex(), 2) << "from the first page to the last";
    taste(k, Qt::Key_PageDown);
    EXPECT_EQ(k.Pageframe1->currentIndex(), 0) << "from the last page to the first";
    taste(k, Qt::Key_PageDown);
    EXPECT_EQ(k.Pageframe1->currentIndex(), 1);

    // a form without a page frame: nothing happens
    Teliform ohne;
    ASSERT_TRUE(oeffnen(ohne));
    // A plain form has no page frame, so the call must return without effect; the card opened
    // before keeps its page too.
    ohne.PageframeSeitewechseln(1);
    EXPECT_EQ(k.Pageframe1->currentIndex(), 1);
}

TEST_P(Kartei, KeyFieldsOnThePagesTakePartInTheVerbs)
{
    Telikartei k;
    // a key field directly on the form comes first
    auto *nrAufForm = new TestFeld(u"teli.teli_nr"_s, &k);
    nrAufForm->lKeyFeld = true;
    ASSERT_TRUE(oeffnen(k));
    // Starts on the last page, so that the jump to the first by Neu can be seen.
    k.Pageframe1->setCurrentIndex(2);
    // The card's save leaves this mode alone, so the N set here is still there after Speichern;
    // only Verlassen brings it to 0.
    env.set(u"stammdatenmodus"_s, u"N"_s);
    ASSERT_TRUE(k.Neu());
    EXPECT_EQ(k.Pageframe1->currentIndex(), 0) << "Neu shows the first page";
    EXPECT_TRUE(k.nrAufSeite2->isEnabled());
    EXPECT_TRUE(nrAufForm->isEnabled());
    EXPECT_TRUE(k.suchAufSeite->isEnabled()) << "search fields on pages take no part";
    EXPECT_FALSE(k.ModusNeu) << "the paged card keeps no ModusNeu";
    EXPECT_EQ(k.labAendernNeu->text(), u"neu"_s);

    // two empty key fields: one message, the focus on the one on the form
    EXPECT_FALSE(k.testen());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen in alle Schlüsselfelder einen Wert eingeben !"_s});
    // focusWidget() gives the child on which setFocus was last called, so the check holds even if
    // the window system has not activated the form.
    EXPECT_EQ(k.focusWidget(), nrAufForm);

    // only the one on the second page empty: the focus goes there
    interaction().clear();
    nrAufForm->setText(u"T7"_s);
    EXPECT_FALSE(k.testen());
    EXPECT_EQ(boxen().size(), 1);
    EXPECT_EQ(k.focusWidget(), k.nrAufSeite2);

    k.nrAufSeite2->setText(u"T7"_s);
    k.bez->setText(u"Sieben"_s);
    // The texts were set by code, so the focus is led through the fields: bez before
    // feldspeichern, the key field before Speichern. Finding Sieben under T7 afterwards shows that
    // both values reached the table.
    k.bez->setFocus();
    ASSERT_TRUE(k.feldspeichern());
    k.nrAufSeite2->setFocus();
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(gespeichert("T7"), u"Sieben"_s);
    EXPECT_FALSE(k.nrAufSeite2->isEnabled());
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"N"_s) << "the paged card's save leaves the mode to the card";
    EXPECT_EQ(k.labAendernNeu->text(), u"ändern"_s);
    ASSERT_TRUE(k.Verlassen());
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"0"_s);
}

// ---- the overview print

TEST_P(Basisform, TheOverviewPrintCopiesTheListIntoCurDruckenAndShowsThePreview)
{
    const vz::test::TempDir listen;
    env.set(u"listenpfad"_s, listen.path());
    // The file name is lower case while the form later asks for TeliUE, so the report must be
    // found whatever the case.
    QFile layout(listen.file(u"teliue.frx"_s));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("layout 1\n[detail height=5]\nfield 0 0 40 5 : curDrucken.teli_nr\nfield 40 0 80 5 : bez\n");
    layout.close();
    int seiten = -1;
    // The hook takes the place of the preview window and keeps the page count. A value of -1 would
    // mean it was not called, which sets that apart from a document without pages.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { seiten = int(d.pages.size()); });

    Teliform form;
    ASSERT_TRUE(oeffnen(form));
    struct Fall {
        const char *bericht;
        const char *curue;
        const char *meldung;
    } const faelle[] = {
        {"", "teli", "Es ist kein Standard Ausdruck für diese Übersicht hinterlegt!"},
        {"teliue", "", "Eigenschaft 'curUE' enthältkeine Daten!"},
        {"fehlt", "teli", "ist nicht vorhanden!"},
    };
    // Three refusals with one part missing in each: no report named, no list table named, no
    // layout under the name. Each gives false and one box.
    for (const Fall &f : faelle) {
        interaction().clear();
        form.bericht = QString::fromLatin1(f.bericht);
        form.curue = QString::fromLatin1(f.curue);
        EXPECT_FALSE(form.uebersichtdrucken()) << f.meldung;
        ASSERT_EQ(boxen().size(), 1) << f.meldung;
        EXPECT_TRUE(boxen().front().contains(QString::fromUtf8(f.meldung))) << boxen().front().toStdString();
    }
    interaction().clear();
    form.bericht = u"TeliUE"_s;
    form.curue = u"teli"_s;
    EXPECT_TRUE(form.uebersichtdrucken());
    frmbasisform::setBerichtsvorschau({});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(seiten, 1);
    auto *drucken = form.cursor(u"curDrucken"_s);
    ASSERT_NE(drucken, nullptr);
    auto n = drucken->count();
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, 3);
    EXPECT_EQ(form.datensitzung()->selectedAlias().toLower(), u"teli"_s) << "the selected table stays";
}

// The values belong to the fixture class they are given for. Kartei derives from Basisform but
// does not inherit them, hence its own instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, Basisform, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Kartei, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

#include "test_glforms_basis.moc"
