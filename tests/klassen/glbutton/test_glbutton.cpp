// Buttons and command groups: which form a button addresses, its verbs and
// arguments, right clicks, captions by language, the rights rules of the
// command groups, the line-entry modes, the scroll bar and the help button.
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glbutton/sbvertikal.h"
#include "klassen/glbutton/verbaufruf.h"
#include "platform/ui/desktop.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives a flag a fixed spelling, so a recorded call such as Drucken(true,false) can be compared as
// plain text.
QString wahr(bool b)
{
    return b ? u"true"_s : u"false"_s;
}

// A form with every verb the buttons call; each call is written down with
// its arguments.
class Verbform : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int nStatus MEMBER nStatus)
public:
    // Declared as a property so that it can be read by name on a plain QWidget pointer. The
    // command group test uses 2 for full access and 1 for read-only; the other tests keep the 2.
    int nStatus = 2;
    // Calls are appended in order and never removed here. Comparing the list with a single entry
    // therefore also proves that the verb ran once and that no other verb ran; a test with several
    // cases has to clear it in between.
    QStringList gerufen;

    // The verbs are Q_INVOKABLE because they are looked up by name in the meta-object. Without the
    // macro a plain member function would not be found there, and the button would do nothing.
    Q_INVOKABLE void ErsterSatz() { gerufen << u"ErsterSatz"_s; }
    Q_INVOKABLE void VorherigerSatz() { gerufen << u"VorherigerSatz"_s; }
    Q_INVOKABLE void NaechsterSatz() { gerufen << u"NaechsterSatz"_s; }
    Q_INVOKABLE void LetzterSatz() { gerufen << u"LetzterSatz"_s; }
    Q_INVOKABLE bool Neu()
    {
        gerufen << u"Neu"_s;
        return true;
    }
    Q_INVOKABLE bool Speichern()
    {
        gerufen << u"Speichern"_s;
        // Answers false while Neu answers true, so that the test of the verb calls can see the
        // verb's own answer passed on. The entry in gerufen shows that the call still took place.
        return false;
    }
    Q_INVOKABLE void Verwerfen() { gerufen << u"Verwerfen"_s; }
    Q_INVOKABLE void Loeschen() { gerufen << u"Loeschen"_s; }
    Q_INVOKABLE void Kopieren() { gerufen << u"Kopieren"_s; }
    Q_INVOKABLE void Excel() { gerufen << u"Excel"_s; }
    Q_INVOKABLE void Export() { gerufen << u"Export"_s; }
    Q_INVOKABLE void druckenPDF() { gerufen << u"druckenPDF"_s; }
    Q_INVOKABLE void Fakturieren() { gerufen << u"Fakturieren"_s; }
    Q_INVOKABLE void Verlassen() { gerufen << u"Verlassen"_s; }
    Q_INVOKABLE void Bearbeiten() { gerufen << u"Bearbeiten"_s; }
    Q_INVOKABLE void KeyAendern() { gerufen << u"KeyAendern"_s; }
    Q_INVOKABLE void Auswaehlen() { gerufen << u"Auswaehlen"_s; }
    Q_INVOKABLE void Dokument() { gerufen << u"Dokument"_s; }
    Q_INVOKABLE void DokumentNeu() { gerufen << u"DokumentNeu"_s; }
    // a report form's print verb: printer or preview, and the export flag
    Q_INVOKABLE void Drucken(bool drucker, bool exportieren)
    {
        // Both flags are written out, so an export flag that the caller left away shows up as the
        // value filled in for it: a call with true alone is recorded as Drucken(true,false).
        gerufen << u"Drucken(%1,%2)"_s.arg(wahr(drucker), wahr(exportieren));
    }
};

// A form of another kind: only a one-argument print verb, no Fakturieren.
class Kleinform : public QWidget {
    Q_OBJECT
public:
    // Kept apart from the log of Verbform, because the two classes share no base but QWidget.
    QStringList gerufen;
    Q_INVOKABLE void Drucken(bool drucker) { gerufen << u"Drucken(%1)"_s.arg(wahr(drucker)); }
};

// The active form is reset after each test.
struct AktiveFormZuruecksetzen {
    // Resetting in a destructor also covers a test that an ASSERT leaves early. Otherwise the next
    // test would start with a pointer to a form that no longer exists.
    ~AktiveFormZuruecksetzen() { vz::kl::setAktiveForm(nullptr); }
};

// Sends one mouse event straight to the widget, without hit testing, so a point outside it is
// delivered too. A negative x stands for the centre: a widget of 30 by 20 gets (15, 10). `knopf`
// is the button that caused the event, `gehalten` the buttons down after it; a move therefore has
// no `knopf`, and a release no longer lists its button as held.
void maus(QWidget *w, QEvent::Type typ, Qt::MouseButton knopf, Qt::MouseButtons gehalten, QPoint p = {-1, -1})
{
    const QPointF punkt = p.x() < 0 ? QPointF(w->width() / 2.0, w->height() / 2.0) : QPointF(p);
    QMouseEvent e(typ, punkt, w->mapToGlobal(punkt), knopf, gehalten, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Press and release both land on the centre, which makes them a complete click. Tests that need a
// release elsewhere, or a press alone, call maus themselves.
void klick(QWidget *w, Qt::MouseButton knopf)
{
    maus(w, QEvent::MouseButtonPress, knopf, knopf);
    maus(w, QEvent::MouseButtonRelease, knopf, Qt::NoButton);
}

// Returns the base class pointer, so that the factories of all button classes have one signature
// and fit into the same table. Deleting through that pointer works because the destructor of
// QObject is virtual.
template <typename T>
std::unique_ptr<cmdtoolbarbutton> toolbarknopf()
{
    return std::make_unique<T>();
}

} // namespace

TEST(GlButton, ToolbarButtonsCallTheirVerbOnTheActiveFormNotOnTheirOwnWindow)
{
    AktiveFormZuruecksetzen zurueck;
    struct Fall {
        // A factory and not a finished button: each button is created only when its case runs,
        // after the active form has been set.
        std::function<std::unique_ptr<cmdtoolbarbutton>()> neu;
        QString erwartet;
    };
    const QList<Fall> faelle = {
        {toolbarknopf<cmderster>, u"ErsterSatz"_s},
        {toolbarknopf<cmdvorheriger>, u"VorherigerSatz"_s},
        {toolbarknopf<cmdnaechster>, u"NaechsterSatz"_s},
        {toolbarknopf<cmdletzter>, u"LetzterSatz"_s},
        {toolbarknopf<cmdneu>, u"Neu"_s},
        {toolbarknopf<cmdspeichern>, u"Speichern"_s},
        {toolbarknopf<cmdverwerfen>, u"Verwerfen"_s},
        {toolbarknopf<cmdloeschen>, u"Loeschen"_s},
        {toolbarknopf<cmdkopieren>, u"Kopieren"_s},
        {toolbarknopf<cmddrucken>, u"Drucken(true,false)"_s},
        {toolbarknopf<cmdvorschau>, u"Drucken(false,false)"_s},
        {toolbarknopf<cmdexcel>, u"Excel"_s},
        {toolbarknopf<cmdexport>, u"Export"_s},
        {toolbarknopf<cmdpdf>, u"druckenPDF"_s},
        {toolbarknopf<cmdfaktura>, u"Fakturieren"_s},
        {toolbarknopf<cmdverlassen>, u"Verlassen"_s},
        {toolbarknopf<cmdauka>, u"Drucken(false,false)"_s},
        {toolbarknopf<cmdinfoplan>, u"Drucken(true,false)"_s},
        {toolbarknopf<cmdinfovj>, u"Drucken(true,false)"_s},
    };
    Verbform aktiv;
    Verbform fensterDesKnopfs;
    vz::kl::setAktiveForm(&aktiv);
    for (const Fall &f : faelle) {
        aktiv.gerufen.clear();
        auto knopf = f.neu();
        // The button now has a parent and an owning pointer. This does not delete it twice: the
        // pointer destroys it at the end of the pass, and a QObject that is destroyed takes itself
        // off its parent's list of children.
        knopf->setParent(&fensterDesKnopfs);
        knopf->click();
        EXPECT_EQ(aktiv.gerufen, QStringList{f.erwartet}) << knopf->metaObject()->className();
    }
    // The log of this form is not cleared in the loop, so one check at the end covers every case.
    EXPECT_TRUE(fensterDesKnopfs.gerufen.isEmpty());

    // a one-argument print verb gets the printer flag alone
    Kleinform klein;
    vz::kl::setAktiveForm(&klein);
    // The same two classes that recorded two flags on Verbform must adapt to the shorter signature
    // here: cmddrucken gives Drucken(true), cmdvorschau gives Drucken(false).
    cmddrucken drucken;
    drucken.click();
    cmdvorschau vorschau;
    vorschau.click();
    EXPECT_EQ(klein.gerufen, (QStringList{u"Drucken(true)"_s, u"Drucken(false)"_s}));
}

TEST(GlButton, ToolbarButtonsWithoutTheVerbOnTheActiveFormDoNothingAndShowNothing)
{
    AktiveFormZuruecksetzen zurueck;
    // Message boxes go to the scripted interaction, which keeps a list of what was shown. An empty
    // list is the proof that a missing verb is passed over without a message.
    vz::ui::ScriptedInteraction ui;
    ui.install();
    Kleinform klein;
    vz::kl::setAktiveForm(&klein);
    cmdfaktura faktura;
    faktura.click();
    cmdspeichern speichern;
    speichern.click();
    EXPECT_TRUE(klein.gerufen.isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());

    // no active form at all
    vz::kl::setAktiveForm(nullptr);
    faktura.click();
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST(GlButton, LeaveButtonLeavesTheActiveFormElseAsksBeforeEndingTheProgram)
{
    AktiveFormZuruecksetzen zurueck;
    vz::ui::ScriptedInteraction ui;
    ui.install();
    int beendet = 0;
    // Replaces the end of the program by a counter, otherwise the Yes below would end the test
    // run. The callback holds a reference to the local variable `beendet`, which is why it is
    // taken out again as the last step of the test.
    glSetProgrammEnde([&] { ++beendet; });

    Verbform form;
    vz::kl::setAktiveForm(&form);
    cmdverlassen verlassen;
    verlassen.click();
    EXPECT_EQ(form.gerufen, QStringList{u"Verlassen"_s});
    EXPECT_TRUE(ui.shown().isEmpty());

    // no form open: the program's question, No keeps everything
    vz::kl::setAktiveForm(nullptr);
    // The answer has to be set before the click, because the question is asked and answered inside
    // click().
    ui.answer(vz::ui::Answer::No);
    verlassen.click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text, u"Wollen Sie das Programm verlassen ?"_s);
    EXPECT_EQ(ui.shown()[0].box.defaultAnswer, vz::ui::Answer::No);
    EXPECT_EQ(beendet, 0);
    // The No leaves the shutdown installed, so the same button can ask again; the Yes that follows
    // raises the counter from 0 to 1.
    EXPECT_TRUE(glShutdownInstalliert());

    ui.answer(vz::ui::Answer::Yes);
    verlassen.click();
    EXPECT_EQ(beendet, 1);
    glSetProgrammEnde({});
}

TEST(GlButton, RightClickRunsClickWithTrueOnlyWhereTheClassSaysSo)
{
    QWidget fenster;
    // The buttons are created with new and belong to the window, which deletes them at the end of
    // the test.
    auto *info = new cmdinfoauft(&fenster);
    auto *suchen = new cmdsuchen(&fenster);
    auto *datum = new cmddatum(&fenster);
    auto *alle = new butalle(&fenster);
    for (QWidget *w : {static_cast<QWidget *>(info), static_cast<QWidget *>(suchen), static_cast<QWidget *>(datum),
                       static_cast<QWidget *>(alle)})
        w->resize(30, 20);
    fenster.show();

    QStringList klicks;
    // Builds a handler that writes the name and the side of the click. The name is copied into the
    // handler because it outlives this call, while `klicks` is shared by reference so that all
    // buttons write into one list in the order of the clicks.
    auto merke = [&](const QString &name) { return [&klicks, name](bool rechts) { klicks << name + (rechts ? u" rechts"_s : u" links"_s); }; };
    info->setClick(merke(u"info"_s));
    datum->setClick(merke(u"datum"_s));
    alle->setClick(merke(u"alle"_s));

    klick(info, Qt::LeftButton);
    klick(info, Qt::RightButton);
    klick(datum, Qt::LeftButton);
    klick(datum, Qt::RightButton); // not marked: nothing
    klick(alle, Qt::RightButton);  // captioned, not marked: nothing
    // Five clicks, three entries: the right clicks on `datum` and `alle` leave no trace, neither
    // as a right click nor as a left one.
    EXPECT_EQ(klicks, (QStringList{u"info links"_s, u"info rechts"_s, u"datum links"_s}));

    // a lookup field supplies RightClick and Click separately
    klicks.clear();
    suchen->setClick(merke(u"suchen"_s));
    // With a RightClick of its own the button no longer passes the right click to Click. If it
    // did, the list would hold "suchen rechts" instead.
    suchen->setRightClick([&] { klicks << u"suchen RightClick"_s; });
    klick(suchen, Qt::RightButton);
    klick(suchen, Qt::LeftButton);
    EXPECT_EQ(klicks, (QStringList{u"suchen RightClick"_s, u"suchen links"_s}));

    // a disabled button does nothing; a right press that ends outside is no click
    klicks.clear();
    // `info` is used because it does react to right clicks, as shown above. The silence can
    // therefore only come from the disabled state and, after that, from the place of the release.
    info->setEnabled(false);
    klick(info, Qt::RightButton);
    info->setEnabled(true);
    maus(info, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    // The button is 30 by 20, so (200, 200) lies well outside it. The press alone must not run the
    // handler, and this release must not complete the click.
    maus(info, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(200, 200));
    EXPECT_TRUE(klicks.isEmpty());

    // the information buttons are no tab stops
    EXPECT_EQ(info->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(datum->focusPolicy(), Qt::NoFocus);
}

TEST(GlButton, CaptionedButtonsCallTheVerbOfTheFormTheyStandOn)
{
    AktiveFormZuruecksetzen zurueck;
    struct Fall {
        std::function<cmdbutton *(QWidget *)> neu;
        QString erwartet;
    };
    const QList<Fall> faelle = {
        {[](QWidget *p) { return new butneu(p); }, u"Neu"_s},
        {[](QWidget *p) { return new butbearbeiten(p); }, u"Bearbeiten"_s},
        {[](QWidget *p) { return new butloeschen(p); }, u"Loeschen"_s},
        {[](QWidget *p) { return new butkopie(p); }, u"Kopieren"_s},
        {[](QWidget *p) { return new butkeyaendern(p); }, u"KeyAendern"_s},
        {[](QWidget *p) { return new butdrucken(p); }, u"Drucken(false,false)"_s},
        {[](QWidget *p) { return new butseitenvorschau(p); }, u"Drucken(false,false)"_s},
        {[](QWidget *p) { return new butreportbearbeiten(p); }, u"Drucken(false,true)"_s},
        {[](QWidget *p) { return new butauswahl(p); }, u"Auswaehlen"_s},
        // "verlassen" reaches Verlassen: names are matched without regard to case
        {[](QWidget *p) { return new butabbrechen(p); }, u"Verlassen"_s},
    };
    Verbform eigene;
    // The direct parent of the buttons is this plain widget, so eigeneForm has to go past it to
    // reach the form. The active form is a different one, to tell the two ways of addressing
    // apart.
    auto *rahmen = new QWidget(&eigene); // a container on the form
    Verbform andere;
    vz::kl::setAktiveForm(&andere);
    for (const Fall &f : faelle) {
        eigene.gerufen.clear();
        cmdbutton *knopf = f.neu(rahmen);
        EXPECT_EQ(knopf->eigeneForm(), &eigene);
        knopf->click();
        EXPECT_EQ(eigene.gerufen, QStringList{f.erwartet}) << knopf->metaObject()->className();
        // the form's own Click replaces the class's
        eigene.gerufen.clear();
        // After this the click leaves "eigen" as the only entry, so the form's handler runs in
        // place of the class's verb and not in addition to it.
        knopf->setClick([&](bool) { eigene.gerufen << u"eigen"_s; });
        knopf->click();
        EXPECT_EQ(eigene.gerufen, QStringList{u"eigen"_s});
    }
    EXPECT_TRUE(andere.gerufen.isEmpty());

    // the buttons the form supplies have no verb of their own
    eigene.gerufen.clear();
    (new butalle(rahmen))->click();
    (new cmddreipunkt(rahmen))->click();
    (new cmdbutton(rahmen))->click();
    EXPECT_TRUE(eigene.gerufen.isEmpty());
}

TEST(GlButton, CaptionsByLanguageWithTheirAccessKeys)
{
    // The environment is a local object that is registered by pointer. It has to be unregistered
    // before the test returns, or later code would read a destroyed object.
    projektumgebung env;
    setProjektUmgebung(&env);
    struct Fall {
        std::function<cmdbutton *()> neu;
        QString deutsch;
        QString englisch;
    };
    const QList<Fall> faelle = {
        {[] { return new butneu; }, u"\\<Neu"_s, u"Add \\<New"_s},
        {[] { return new butbearbeiten; }, u"B\\<earbeiten"_s, u"\\<Edit"_s},
        {[] { return new butloeschen; }, u"\\<Löschen"_s, u"\\<Delete"_s},
        {[] { return new butkopie; }, u"\\<Kopieren"_s, u"\\<Copy"_s},
        {[] { return new butkeyaendern; }, u"Key \\<ändern"_s, u"\\<Key change"_s},
        {[] { return new butdrucken; }, u"\\<Drucken"_s, u"\\<Print"_s},
        {[] { return new butseitenvorschau; }, u"\\<Vorschau"_s, u"Pre\\<view"_s},
        {[] { return new butreportbearbeiten; }, u"B\\<earbeiten"_s, u"\\<Edit"_s},
        {[] { return new butauswahl; }, u"\\<Auswahl"_s, u"\\<Select"_s},
        {[] { return new butabbrechen; }, u"A\\<bbrechen"_s, u"Cance\\<l"_s},
        {[] { return new butalle; }, u"Alle"_s, u"Alle"_s},
        {[] { return new cmddreipunkt; }, u"..."_s, u"..."_s},
        {[] { return new cmdbutton; }, u"Command1"_s, u"Command1"_s},
    };
    // Only E means English, whatever its case and the blanks around it: " e " is trimmed and
    // raised to "E". D and an empty entry both give the German captions.
    for (const QString &sprache : {u"D"_s, u""_s, u"E"_s, u" e "_s}) {
        env.set(u"Sprache"_s, sprache);
        const bool englisch = sprache.trimmed().toUpper() == u"E"_s;
        for (const Fall &f : faelle) {
            // Created after the language is set, since the caption is chosen at creation. The
            // buttons have no parent, so the pointer is their only owner.
            std::unique_ptr<cmdbutton> knopf(f.neu());
            const QString erwartet = englisch ? f.englisch : f.deutsch;
            EXPECT_EQ(knopf->Caption(), erwartet) << sprache.toStdString();
            // Caption keeps the stored form with its marker, text holds what the widget displays:
            // the caption Add \<New becomes the text Add &New.
            EXPECT_EQ(knopf->text(), vz::kl::zugriffstaste(erwartet));
        }
    }
    // a button keeps the caption it was created with
    env.set(u"Sprache"_s, u"E"_s);
    butneu neu;
    // Switching the language after the creation must leave both the caption and the widget text in
    // English.
    env.set(u"Sprache"_s, u"D"_s);
    EXPECT_EQ(neu.Caption(), u"Add \\<New"_s);
    EXPECT_EQ(neu.text(), u"Add &New"_s);
    setProjektUmgebung(nullptr);
}

TEST(GlButton, AccessKeyMarkerBecomesTheWidgetsMnemonic)
{
    // Pairs of stored caption and widget text. Qt reads a single ampersand as the mark of the
    // access key, so one that belongs to the text has to be doubled. In A\<b\<c the first marker
    // turns into the ampersand and the second is dropped, which gives A&bc.
    const QList<std::pair<QString, QString>> faelle = {
        {u"\\<Neu"_s, u"&Neu"_s},
        {u"B\\<earbeiten"_s, u"B&earbeiten"_s},
        {u"Anfragen \\<übernehmen"_s, u"Anfragen &übernehmen"_s},
        {u"Std & KM"_s, u"Std && KM"_s},   // an ampersand of the text shows as written
        {u"A\\<b\\<c"_s, u"A&bc"_s},        // only the first marker counts
        {u"Ende\\<"_s, u"Ende"_s},          // a marker at the end marks nothing
        {u"ohne"_s, u"ohne"_s},
        {u""_s, u""_s},
    };
    for (const auto &[gespeichert, widget] : faelle) {
        EXPECT_EQ(vz::kl::zugriffstaste(gespeichert), widget) << gespeichert.toStdString();
        // Holds for each row, also for the text with two markers and the one with the marker at
        // its end: removing the access key leaves no marker behind.
        EXPECT_FALSE(vz::kl::ohneZugriffstaste(gespeichert).contains(u"\\<"_s));
    }
    EXPECT_EQ(vz::kl::ohneZugriffstaste(u"Key \\<ändern"_s), u"Key ändern"_s);
}

TEST(GlButton, RememberedStateAtCreationAndWhenTheFormRecordsItAgain)
{
    // The remembered state is a snapshot and not a live view of the widget. It starts with a
    // default set by the class, true here and false for butseitenvorschau, and zustandMerken
    // replaces it with the current state.
    butneu neu;
    EXPECT_TRUE(neu.enabledold);
    EXPECT_TRUE(neu.visibleold);
    butseitenvorschau vorschau; // its defaults are false
    EXPECT_FALSE(vorschau.enabledold);
    EXPECT_FALSE(vorschau.visibleold);
    EXPECT_FALSE(vorschau.property("enabledold").toBool());

    neu.setEnabled(false);
    neu.hide();
    EXPECT_TRUE(neu.enabledold); // unchanged until recorded again
    // Both flags change only here, although the button was disabled and hidden before. A form that
    // wants to return to a state later has to record it at the right moment.
    neu.zustandMerken();
    EXPECT_FALSE(neu.enabledold);
    EXPECT_FALSE(neu.visibleold);
}

TEST(GlButton, StatusBarRepeatsTheToolTip)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    cmdneu neu;
    EXPECT_EQ(neu.toolTip(), u"Neuen Datensatz anlegen"_s);
    EXPECT_EQ(neu.statusTip(), neu.toolTip());
    // Stands in for the mouse entering the button, where Qt would send this event. The button has
    // to forward the text to the status line of the interaction.
    QStatusTipEvent tip(neu.statusTip());
    QApplication::sendEvent(&neu, &tip);
    EXPECT_EQ(ui.statusText(), u"Neuen Datensatz anlegen"_s);

    // a form's own picture button: the tip it gives later is repeated too
    cmdtoolbarbutton eigener;
    EXPECT_TRUE(eigener.toolTip().isEmpty());
    eigener.setToolTip(u"Buchungen anzeigen"_s);
    EXPECT_EQ(eigener.statusTip(), u"Buchungen anzeigen"_s);
    // A status tip set explicitly wins from now on: the next setToolTip changes the tool tip but
    // no longer the status tip.
    eigener.setStatusTip(u"eigener Text"_s);
    eigener.setToolTip(u"anderer Tip"_s);
    EXPECT_EQ(eigener.statusTip(), u"eigener Text"_s);
}

TEST(GlButton, CommandGroupsFollowTheOwnFormsAccessLevelOnceWhenFirstShown)
{
    struct Zustand {
        bool gruppe;
        QList<bool> knoepfe;
    };
    // Reads the group and its buttons together. isEnabled reports the effective state, and in Qt a
    // child of a disabled widget counts as disabled too. The rows with a disabled group therefore
    // expect false for each of its buttons.
    auto zustand = [](glbefehlsgruppe *g) {
        Zustand z{g->isEnabled(), {}};
        for (cmdbutton *k : g->Buttons())
            z.knoepfe << k->isEnabled();
        return z;
    };
    struct Fall {
        std::function<glbefehlsgruppe *(QWidget *)> neu;
        QList<bool> voll;   // buttons with full access
        bool gruppeLesend;  // the group on a read-only form
        QList<bool> lesend; // its buttons there
    };
    // On a read-only form butweiterabbrechen stays enabled and loses only its first button, so the
    // form can still be left; the other three groups are disabled as a whole. The last group has a
    // disabled button even with full access, because it starts in the mode for a new line, where
    // nothing can be deleted yet.
    const QList<Fall> faelle = {
        {[](QWidget *p) { return new butweiterabbrechen(p); }, {true, true}, true, {false, true}},
        {[](QWidget *p) { return new buthinzufuegenloeschen(p); }, {true, true}, false, {false, false}},
        {[](QWidget *p) { return new buthinloeaen(p); }, {true, true, true}, false, {false, false, false}},
        {[](QWidget *p) { return new butuebverloe(p); }, {true, true, false}, false, {false, false, false}},
    };
    for (const Fall &f : faelle) {
        for (int status : {2, 1}) {
            Verbform form;
            // The level has to be set before show(), because the group reads it when it is first
            // shown. That is also why each pass needs a new form and a new group: a group that was
            // already shown would not check again.
            form.nStatus = status;
            glbefehlsgruppe *g = f.neu(&form);
            form.show();
            const Zustand z = zustand(g);
            const char *name = g->metaObject()->className();
            if (status == 2) {
                EXPECT_TRUE(z.gruppe) << name;
                EXPECT_EQ(z.knoepfe, f.voll) << name;
            } else {
                EXPECT_EQ(z.gruppe, f.gruppeLesend) << name;
                EXPECT_EQ(z.knoepfe, f.lesend) << name;
            }
            // a later change of the access level changes nothing
            form.nStatus = 3 - status;
            g->hide();
            g->show();
            EXPECT_EQ(zustand(g).knoepfe, z.knoepfe) << name;
        }
    }
    // a form without a rights check counts as full access
    QWidget ohne;
    // A plain QWidget has no nStatus property. Command1 is the button that a read-only form would
    // disable, so its state shows which way the missing property is read.
    auto *g = new butweiterabbrechen(&ohne);
    ohne.show();
    EXPECT_TRUE(g->Command1->isEnabled());
}

TEST(GlButton, CommandGroupButtonsCallTheirVerbsAndSetTheGroupsValue)
{
    AktiveFormZuruecksetzen zurueck;
    Verbform eigene;
    Verbform aktiv;
    vz::kl::setAktiveForm(&aktiv);

    auto *weiter = new butweiterabbrechen(&eigene);
    // The value is the number of the button clicked last, counted from 1. It is 1 before any
    // click, so the change to 2 and back below is what shows that a click sets it.
    EXPECT_EQ(weiter->Value(), 1);
    EXPECT_EQ(weiter->Command1->Caption(), u"\\<Weiter"_s);
    EXPECT_EQ(weiter->Command2->Caption(), u"A\\<bbrechen"_s);
    weiter->Command1->click(); // the form supplies it: nothing of its own
    EXPECT_TRUE(eigene.gerufen.isEmpty());
    weiter->Command2->click();
    EXPECT_EQ(eigene.gerufen, QStringList{u"Verlassen"_s});
    EXPECT_EQ(weiter->Value(), 2);
    bool bestaetigt = false;
    // A handler supplied by the form does not get in the way of the value: the click runs the
    // handler and also sets the value from 2 back to 1.
    weiter->Command1->setClick([&](bool) { bestaetigt = true; });
    weiter->Command1->click();
    EXPECT_TRUE(bestaetigt);
    EXPECT_EQ(weiter->Value(), 1);

    // the document pair calls the active form
    auto *dokument = new butdokumentneu(&eigene);
    dokument->Command1->click();
    dokument->Command2->click();
    EXPECT_EQ(aktiv.gerufen, (QStringList{u"Dokument"_s, u"DokumentNeu"_s}));
    EXPECT_EQ(dokument->Command2->Caption(), u"Dokum\\<ent neu"_s);

    auto *hin = new buthinloeaen(&eigene);
    EXPECT_EQ(hin->Command2->Caption(), u"\\<Ändern"_s);
    EXPECT_EQ(hin->Command3->objectName(), u"Command3"_s);
}

TEST(GlButton, LineEntryModesRestoreTheirCaptionsExactly)
{
    // No form is needed here: the group is never shown, so no access level interferes with the
    // buttons the modes switch.
    butuebverloe g;
    EXPECT_TRUE(g.istNeumodus());
    EXPECT_EQ(g.cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
    EXPECT_EQ(g.cmdVerwerfen->Caption(), u"\\<Verwerfen"_s);
    EXPECT_EQ(g.cmdLoeschen->Caption(), u"\\<Löschen"_s);
    EXPECT_FALSE(g.cmdLoeschen->isEnabled());

    g.aendernmodus();
    EXPECT_FALSE(g.istNeumodus());
    EXPECT_EQ(g.cmdUebernehmen->Caption(), u"Änd. \\<Übernehmen"_s);
    EXPECT_EQ(g.cmdVerwerfen->Caption(), u"Änd. \\<Verwerfen"_s);
    EXPECT_EQ(g.cmdUebernehmen->text(), u"Änd. &Übernehmen"_s);
    EXPECT_TRUE(g.cmdLoeschen->isEnabled());

    // Going back has to give the captions of the start letter for letter, including the place of
    // the access key, with nothing left of the prefix "Änd. ".
    g.neumodus();
    EXPECT_TRUE(g.istNeumodus());
    EXPECT_EQ(g.cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
    EXPECT_EQ(g.cmdVerwerfen->Caption(), u"\\<Verwerfen"_s);
    EXPECT_FALSE(g.cmdLoeschen->isEnabled());
    // the modes are methods the forms may call by name
    EXPECT_TRUE(vz::kl::rufeVerb(&g, "aendernmodus"));
    EXPECT_TRUE(g.cmdLoeschen->isEnabled());
}

TEST(GlButton, ScrollBarPositionsAtTheEdgesAndInBetween)
{
    sbvertikal sb;
    sb.resize(17, 200);
    const int U = sb.Cmdsbup->height();
    const int wegOben = sb.SBWeg->y();
    // The free travel of the thumb: the height of the track less the height of the thumb. The
    // thumb's top moves between U, just below the upper arrow, and U + F. The test divides by F
    // later and needs a real range, so it stops if F is not above 0.
    const int F = sb.SBWeg->height() - sb.cmdSBSchieber->height();
    ASSERT_EQ(wegOben, U);
    ASSERT_GT(F, 0);
    EXPECT_EQ(sb.nGesamt(), 100);
    EXPECT_EQ(sb.nSeite, 10);
    EXPECT_EQ(sb.nOffset, 1);
    // The pixels of travel per position, with the total of 100 that a new scroll bar has.
    EXPECT_DOUBLE_EQ(sb.nEinzelschritt, F / 100.0);

    struct Fall {
        int gesamt;
        int offset;
        std::function<void(sbvertikal &)> schritt;
        int erwartet;
        int schieberTop; // -1: not checked
    };
    // A press on the track is judged against the top of the thumb: one pixel above pages back, one
    // pixel below pages on, and the row with exactly the top expects no move. A page is nSeite, 10
    // positions, so 50 goes to 40, while 5 stops at 1 and 95 at 100.
    auto ueberSchieber = [](sbvertikal &s) { s.wegGedrueckt(s.cmdSBSchieber->y() - 1); };
    auto unterSchieber = [](sbvertikal &s) { s.wegGedrueckt(s.cmdSBSchieber->y() + 1); };
    // Paging puts the thumb two pixels lower than the arrows do. With F = 150, paging from 50 to
    // 40 expects round(150 * 0.40) + U + 2 = U + 62. The rows with a total of 50 show that the
    // upper limit follows the total and is not fixed at 100.
    const QList<Fall> faelle = {
        {100, 5, ueberSchieber, 1, -1},
        {100, 95, unterSchieber, 100, F + U + 2},
        {100, 50, ueberSchieber, 40, int(std::lround(F * 0.40)) + U + 2},
        {100, 50, [](sbvertikal &s) { s.wegGedrueckt(s.cmdSBSchieber->y()); }, 50, -1},
        {100, 99, [](sbvertikal &s) { s.untenGedrueckt(); }, 100, F + U},
        {100, 50, [](sbvertikal &s) { s.untenGedrueckt(); }, 51, int(std::lround(F * 0.51)) + U},
        {100, 2, [](sbvertikal &s) { s.obenGedrueckt(); }, 1, wegOben},
        {100, 3, [](sbvertikal &s) { s.obenGedrueckt(); }, 2, int(std::lround(F * 0.02)) + U},
        {50, 49, [](sbvertikal &s) { s.untenGedrueckt(); }, 50, F + U},
        {50, 45, unterSchieber, 50, F + U + 2},
    };
    for (const Fall &f : faelle) {
        sb.setNGesamt(f.gesamt);
        sb.nOffset = f.offset;
        // Setting nOffset directly does not place the thumb, and the steps on the track compare
        // with the thumb's position. It is therefore moved to where the offset belongs: 45 of 50
        // puts it at nine tenths of the travel.
        sb.cmdSBSchieber->move(0, int(std::lround(F * double(f.offset) / f.gesamt)) + U);
        f.schritt(sb);
        EXPECT_EQ(sb.nOffset, f.erwartet) << f.gesamt << " " << f.offset;
        if (f.schieberTop >= 0) {
            EXPECT_EQ(sb.cmdSBSchieber->y(), f.schieberTop) << f.gesamt << " " << f.offset;
        }
    }
}

TEST(GlButton, ScrollBarFollowsTheMouseOnTrackArrowsAndThumb)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    sbvertikal sb;
    sb.resize(17, 200);
    sb.show();
    const int U = sb.Cmdsbup->height();
    const int F = sb.SBWeg->height() - sb.cmdSBSchieber->height();

    // the track takes the left button only
    maus(sb.SBWeg, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, sb.SBWeg->height() - 2));
    EXPECT_EQ(sb.nOffset, 1);
    // The thumb is at the top and the press near the end of the track, so this pages on by 10,
    // from 1 to 11. The same press with the right button just before left the position at 1.
    maus(sb.SBWeg, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, sb.SBWeg->height() - 2));
    EXPECT_EQ(sb.nOffset, 11);
    // the arrows take any button
    maus(sb.Cmdsbdown, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(sb.nOffset, 12);
    maus(sb.Cmdsbup, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(sb.nOffset, 11);

    // dragging the thumb to the middle of its travel
    sb.nOffset = 1;
    sb.cmdSBSchieber->move(0, U);
    maus(sb.cmdSBSchieber, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 4));
    // The distance between the mouse and the thumb's top is remembered at the press, so that the
    // thumb does not jump under the mouse when the drag begins.
    EXPECT_EQ(sb.nDifferenz, 4);
    const int mitte = U + F / 2;
    // The point is relative to the thumb, which still stands at U. In the scroll bar the mouse is
    // thus at mitte + 4, and less the remembered 4 the thumb's top lands on mitte.
    maus(sb.cmdSBSchieber, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(5, mitte + 4 - U));
    EXPECT_EQ(sb.cmdSBSchieber->y(), mitte);
    // The position is cut off and not rounded. An even F gives 50; with F = 151 the thumb has
    // travelled 75, which is 49.67 percent and gives 49. The notice shows the same number.
    EXPECT_EQ(sb.nOffset, int(100.0 * (F / 2) / F));
    ASSERT_FALSE(ui.notices().isEmpty());
    EXPECT_EQ(ui.notices().last(), QString::number(int((F / 2) * 100.0 / F)) + u" %"_s);

    // without the button held a move does nothing
    const int vorher = sb.nOffset;
    maus(sb.cmdSBSchieber, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(5, 80));
    EXPECT_EQ(sb.nOffset, vorher);

    // past the bottom: the last position
    sb.schieberGezogen(sb.height());
    EXPECT_EQ(sb.nOffset, 100);
    EXPECT_EQ(sb.cmdSBSchieber->y(), F + U + 2);
    // above the track: the first
    sb.schieberGezogen(U - 1);
    EXPECT_EQ(sb.nOffset, 1);
}

TEST(GlButton, ScrollBarThumbDraggedNearTheTopKeepsAValidPositionInsideTheTrack)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    sbvertikal sb;
    sb.resize(17, 200);
    const int U = sb.Cmdsbup->height();
    // grabbed low on the thumb, the mouse inside the track near its top: the
    // thumb's top would pass above the track
    sb.nDifferenz = 10;
    sb.schieberGezogen(U + 3);
    EXPECT_EQ(sb.nOffset, 1);
    EXPECT_EQ(sb.cmdSBSchieber->y(), U);
    // a tiny travel still is position 1, never 0
    sb.nDifferenz = 0;
    // With no distance to the grip the travel is exactly 0, and 100 * 0 / F would give position 0.
    // Positions count from 1, so the result has to be raised.
    sb.schieberGezogen(U);
    EXPECT_EQ(sb.nOffset, 1);
}

TEST(GlButton, HelpButtonOpensTheDocumentOfTheDocsFolderOrSaysItIsMissing)
{
    vz::ui::ScriptedInteraction ui;
    ui.install();
    // Records the addresses it is asked to open, so no viewer starts during the test.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    vz::test::TempDir dir;
    // The current folder belongs to the whole process, and the Docs folder is looked up below it.
    // It is kept here and restored at the end, so that later tests do not run in a temporary
    // folder that has been removed.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(dir.file(u"Docs"_s)));
    dir.write(u"Docs/04_Auftrag.pdf"_s, "%PDF-1.4");
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    cmdhelp hilfe;
    EXPECT_EQ(hilfe.toolTip(), u"PDF Hilfe für dieses Programm"_s);
    hilfe.click(); // no document named: nothing
    EXPECT_TRUE(desktop.urls().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());

    hilfe.setDokument(u"04_AUFTRAG.pdf"_s); // found without regard to case
    hilfe.click();
    ASSERT_EQ(desktop.urls().size(), 1);
    // The address carries the spelling of the file on disk, not that of setDokument. The canonical
    // path is used because the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(desktop.urls()[0].toLocalFile(), QDir(dir.path()).canonicalPath() + u"/Docs/04_Auftrag.pdf"_s);
    klick(&hilfe, Qt::RightButton); // right click = left click
    EXPECT_EQ(desktop.urls().size(), 2);

    hilfe.setDokument(u"07_Material.pdf"_s);
    hilfe.click();
    // Still 2: a missing document is not handed to the desktop, and the message names it as it was
    // given.
    EXPECT_EQ(desktop.urls().size(), 2);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text, u"Das Dokument '07_Material.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s);

    // a desktop that refuses the document is reported
    desktop.fehlerSetzen(u"Keine Anwendung für PDF-Dateien"_s);
    // Calls the function directly, without the button, to see its answer: false, and the desktop's
    // own error text is shown as the second message.
    EXPECT_FALSE(vz::kl::hilfeDokumentOeffnen(u"04_Auftrag.pdf"_s));
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[1].box.text, u"Keine Anwendung für PDF-Dateien"_s);

    QDir::setCurrent(vorher);
    setProjektUmgebung(nullptr);
}

TEST(GlButton, VerbCallsMatchNamesWithoutCaseAndFillMissingArguments)
{
    Verbform form;
    EXPECT_TRUE(vz::kl::rufeVerb(&form, "neu"));
    // A false answer has several causes: the verb itself said no, as here, or it is missing, or
    // there is no object, or there are too many arguments. Only the log tells them apart.
    EXPECT_FALSE(vz::kl::rufeVerb(&form, "SPEICHERN")); // the verb's own answer
    EXPECT_TRUE(vz::kl::rufeVerb(&form, "Drucken", {true}));
    EXPECT_FALSE(vz::kl::rufeVerb(&form, "Drucken", {true, false, true})); // too many arguments
    EXPECT_FALSE(vz::kl::rufeVerb(&form, "Fehlt"));
    EXPECT_FALSE(vz::kl::rufeVerb(nullptr, "Neu"));
    // Six calls, three entries: the calls that failed on the name, the object or the number of
    // arguments must not have reached a verb. The single argument true was completed with false.
    EXPECT_EQ(form.gerufen, (QStringList{u"Neu"_s, u"Speichern"_s, u"Drucken(true,false)"_s}));
    EXPECT_TRUE(vz::kl::hatVerb(&form, "fakturieren"));
    // The last argument is the number of arguments the verb has to accept. Drucken takes two, so a
    // query for three is denied, matching the refused call above.
    EXPECT_TRUE(vz::kl::hatVerb(&form, "Drucken", 2));
    EXPECT_FALSE(vz::kl::hatVerb(&form, "Drucken", 3));
}

#include "test_glbutton.moc"
