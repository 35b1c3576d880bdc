/*
 * These tests drive the program's windows for real: the transient text, the services entered at
 * program start, the widget form runner and the error report. Showing a form, a pause or a preview
 * blocks the caller, so whatever ends it has to be in place beforehand, either a queued timer
 * event or a form that closes itself in firstShown(). Several cases change program-wide state,
 * such as the translations, the hook before showing and the output of the error report. They take
 * it back at the end of a scope or in TearDown(), so that the next test starts from the normal
 * state.
 */
#include "anwendung/startprogramm.h"
#include "forms/shell/fehlerreport.h"
#include "klassen/projekt/startdienste.h"
#include "platform/report/document.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "platform/uiwidgets/widgettransienttext.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "tests/forms/formtest.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QWindow>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// --- the transient text window ---------------------------------------------------

TEST(WidgetTransienterText, AKeyRemovesTheTextAndPassesOnUnlessItEndsAWait)
{
    QLineEdit feld;
    WidgetTransientText fenster;
    fenster.show(u"Daten werden übertragen"_s);
    EXPECT_EQ(fenster.currentText(), u"Daten werden übertragen"_s);
    test::taste(&feld, Qt::Key_A, u"a"_s);
    EXPECT_EQ(fenster.currentText(), QString());
    EXPECT_EQ(feld.text(), u"a"_s); // without a wait the key goes on to the program

    // A key ends a long pause at once and is taken by it: without that the
    // pause would last its 10 minutes and the field would get the key.
    QTimer::singleShot(0, &feld, [&feld] { test::taste(&feld, Qt::Key_B, u"b"_s); });
    // The call blocks, so the key had to be queued first; the zero timer fires once the pause
    // handles events. The field still reading "a" afterwards shows that the pause kept the "b".
    fenster.pause(u"Bitte warten"_s, 600000);
    EXPECT_EQ(feld.text(), u"a"_s);
    EXPECT_EQ(fenster.currentText(), QString());

    // This wait is given no duration, so the queued double click is what ends it.
    QTimer::singleShot(0, &feld, [&feld] { test::doppelklick(&feld, QPoint(2, 2)); });
    fenster.showAndWait(u"Datei nicht gefunden"_s);
    EXPECT_EQ(fenster.currentText(), QString());

    fenster.pause({}, 1); // a short pause runs out by itself
    fenster.show(u"weg"_s);
    fenster.clear();
    EXPECT_EQ(fenster.currentText(), QString());
}

// --- the screen services of every program ----------------------------------------------

TEST(Bildschirmdienste, EnterTheFormsOfEverySubsystemAndQtsOwnDialogsSpeakGerman)
{
    hauptfenster fenster;
    {
        // The inner block sets the lifetime of the services: leaving it removes the German texts
        // again while the main window they were given still exists.
        Bildschirmdienste dienste(fenster);
        // the administration's master data and the report launcher, in every program
        for (const char *form : {"stfirm", "staartue", "stzmod", "sthhst", "stkost", "glrepo"})
            EXPECT_TRUE(vz::kl::formAngemeldet(QString::fromLatin1(form))) << form;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), u"Speichern unter"_s);
        QDialogButtonBox knoepfe(QDialogButtonBox::Cancel);
        EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);
    }
    // With no translation installed translate() returns its source text, so the English words
    // prove the removal.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), u"Save As"_s);
}

// --- the form runner on the screen ----------------------------------------------------

class Probeform : public DialogForm {
public:
    explicit Probeform(bool oeffnet) : DialogForm(u"probe"_s), m_oeffnet(oeffnet) {}
    // The answer decides whether runModal() goes on: on false it returns false without showing the
    // form.
    bool prepare() override { return m_oeffnet; }
    void firstShown() override
    {
        // Read before closeForm(), because closing hides the form.
        erstmals = isVisible();
        closeForm(QDialog::Accepted);
    }
    bool erstmals = false;

private:
    bool m_oeffnet;
};

TEST(WidgetFormRunnerTest, AFormThatDoesNotOpenIsNeverShownTheFirstShownStepRunsOnScreen)
{
    WidgetFormRunner runner;
    Probeform nicht(false);
    EXPECT_FALSE(runner.runModal(nicht));
    // A refused form does not count as closed, since closeForm() never ran for it.
    EXPECT_FALSE(nicht.isClosed());

    Probeform form(true);
    EXPECT_TRUE(runner.runModal(form)); // closes itself once shown
    EXPECT_TRUE(form.erstmals);
    EXPECT_TRUE(form.isClosed());
    EXPECT_FALSE(openForms().contains(&form));
}

// A form that records how it was shown and, once shown, runs what the case
// gives it (another form from inside it) before it closes.
class Schauform : public DialogForm {
public:
    explicit Schauform(const QString &name, std::function<void(Schauform &)> drin = {})
        : DialogForm(name), m_drin(std::move(drin))
    {
    }
    void firstShown() override
    {
        // Both conditions are needed: the form must be flagged modal and also be the one that
        // currently blocks the others. This is read before m_drin runs, while no further form is
        // open on top.
        modal = isModal() && QApplication::activeModalWidget() == this;
        vorn = windowHandle() ? windowHandle()->transientParent() : nullptr;
        if (m_drin)
            m_drin(*this);
        // Closes only after m_drin returns, so forms opened from inside run and end while this one
        // is still open.
        closeForm(QDialog::Accepted);
    }
    bool modal = false;
    QWindow *vorn = nullptr;

private:
    std::function<void(Schauform &)> m_drin;
};

TEST(WidgetFormRunnerTest, OnlyTheFirstFormOfAnOpeningNobodyWaitsOnLeavesTheOtherWindowsUsable)
{
    WidgetFormRunner runner;
    QMainWindow haupt;
    haupt.show();
    QStringList hooks;
    // A form reaches the hook as a box with the title "Maske" and its name as text, which gives
    // "Maske:ohne" for the first one.
    setBeforeShowHook([&](const MessageBox &box) { hooks << box.title + u':' + box.text; });
    // Declared after the list, so it is destroyed first and the hook is gone before the list it
    // writes to.
    const struct Zurueck {
        ~Zurueck() { setBeforeShowHook({}); }
    } zurueck;

    Schauform ohne(u"ohne"_s);
    runner.runModal(ohne);
    EXPECT_TRUE(ohne.modal) << "without the mark a form is modal";

    // under the mark: the first form, and again the first under a new mark
    // while it is open; the forms opened from inside it are modal
    Schauform innen(u"innen"_s), wieder(u"wieder"_s), selbst(u"selbst"_s);
    selbst.setModal(true);
    // The outer mark is used up by this form, so "innen" finds none pending and runs modal. The
    // new mark then makes "wieder" modeless, although "erste" is still open.
    Schauform erste(u"erste"_s, [&](Schauform &) {
        runner.runModal(innen);
        const ModelessOpening nochmal;
        runner.runModal(wieder);
    });
    {
        const ModelessOpening mark;
        EXPECT_TRUE(modelessOpeningPending());
        runner.runModal(erste);
        EXPECT_FALSE(modelessOpeningPending()) << "taken by the first form";
    }
    // The flag starts as false, so it says little alone; the window recorded in the next check
    // shows that firstShown() really ran.
    EXPECT_FALSE(erste.modal);
    EXPECT_EQ(erste.vorn, haupt.windowHandle()) << "in front of the main window, not its child";
    EXPECT_EQ(erste.parentWidget(), nullptr);
    EXPECT_TRUE(innen.modal);
    EXPECT_FALSE(wieder.modal);
    {
        const ModelessOpening mark;
        runner.runModal(selbst);
    }
    EXPECT_TRUE(selbst.modal) << "a form modal by itself stays so";
    for (Schauform *f : {&ohne, &erste, &innen, &wieder, &selbst})
        EXPECT_TRUE(f->isClosed() && !f->isVisible() && !openForms().contains(f)) << f->formName().toStdString();
    // every form goes past the data layer's guard of the boxes first
    EXPECT_EQ(hooks, (QStringList{u"Maske:ohne"_s, u"Maske:erste"_s, u"Maske:innen"_s, u"Maske:wieder"_s,
                                  u"Maske:selbst"_s}));
}

// --- the error report ---------------------------------------------------------------------

class Fehlerreport : public test::FormTest {
protected:
    void SetUp() override
    {
        test::FormTest::SetUp();
        // The handler finds its layout through this path, so it must name the directory that
        // layout() writes to.
        env.set(u"listenpfad"_s, dir.path());
        fehlerreportAnmelden();
    }
    void TearDown() override
    {
        // The output is program-wide; left in place, errors in later tests would still go to the
        // report.
        glSetFehlerreportAusgabe({});
        test::FormTest::TearDown();
    }
    QString layout(const QByteArray &zeilen)
    {
        // The file name is fixed, so a second call in the same test replaces the earlier layout.
        // Callers pass only the field lines of the detail band.
        return dir.write(u"std_errorreport.frx"_s, "layout 1\npage A4 portrait\n[detail height=30]\n" + zeilen);
    }
    static QStringList texte(const report::Document &d)
    {
        QStringList out;
        for (const report::Page &p : d.pages)
            for (const report::Item &i : p.items)
                if (i.kind == report::Item::Kind::Text)
                    out.append(i.text);
        return out;
    }
    // The two numbers are the line and then the error number: 42 and 12 print as "Zeile 42 Fehler
    // 12".
    const glFehlerreportZeile zeile{u"Variable 'NBETRAG' nicht gefunden"_s, 42, 12, u"syauft(Aufträge)"_s,
                                    u"REPLACE betrag WITH nBetrag"_s};
};

TEST_F(Fehlerreport, TheLayoutRunsOverTheOneRowOfCurDrucken)
{
    // A column can be named with or without the cursor in front. LTRIM drops the blanks with which
    // STR pads a number on the left.
    const QString datei = layout("field 0 0 170 5 : curDrucken.programm\n"
                                 "field 0 6 170 5 : meldung\n"
                                 "field 0 12 170 5 : \"Zeile \" + LTRIM(STR(zeile)) + \" Fehler \" + LTRIM(STR(fehlerid))\n"
                                 "field 0 18 170 5 : source\n");
    const auto dokument = fehlerreportLaufen(datei, zeile);
    ASSERT_TRUE(dokument.ok()) << dokument.error().toStdString();
    EXPECT_EQ(texte(*dokument), (QStringList{u"syauft(Aufträge)"_s, u"Variable 'NBETRAG' nicht gefunden"_s,
                                             u"Zeile 42 Fehler 12"_s, u"REPLACE betrag WITH nBetrag"_s}));
}

TEST_F(Fehlerreport, TheHandlerShowsThePreviewAndABoxOnlyForALayoutThatCannotRun)
{
    layout("field 0 0 170 5 : meldung\n");
    bool vorschau = false;
    // The preview blocks glErrorHandling(), so a timer looks every 5 ms until the active modal
    // window is a print preview, then rejects it to let the call return.
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, &vorschau] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped at once because deleteLater() only takes effect later, and another tick must not
        // come in between.
        warten->stop();
        warten->deleteLater();
        vorschau = true;
        dialog->reject();
    });
    warten->start();
    glErrorHandling(12, zeile.meldung, zeile.source, {}, 42);
    EXPECT_TRUE(vorschau);
    EXPECT_TRUE(ui.shown().isEmpty());

    // The row has no such column, so this layout fails and the same call has to end in exactly one
    // box.
    layout("field 0 0 170 5 : spalte_gibt_es_nicht\n");
    glErrorHandling(12, zeile.meldung, zeile.source, {}, 42);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
    EXPECT_TRUE(ui.shown().first().box.text.startsWith(u"----- Ausgabe Fehler:"_s));
}

} // namespace
