// The report launcher glrepo over the catalogue on both engines: the groups
// and entries a user may see, the layouts of an entry and the report object,
// the parameter forms opened by name, the direct run of a layout (into a
// PDF), the preselection through torepokey, the failures of a start and the
// edit mode with its layout editor.

#include "forms/berichte/berichteanmelden.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/gluebersicht/frmuebersicht9.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/forms/glrepotest.h"
#include "tests/support/tools.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

using namespace vz;
using namespace Qt::StringLiterals;
using vz::test::GlrepoTest;

namespace {

// Both parts are padded to fixed widths: PERSONAL and 04 become "PERSONAL  04    ", ten characters
// for the group and six for the number.
QString key(const char *gruppe, const char *nr)
{
    return glRepoKey(QString::fromUtf8(gruppe), QString::fromUtf8(nr));
}

// A rights text of 254 positions: "2" everywhere, the positions given as said.
QString rechte(std::initializer_list<std::pair<int, char>> stellen, char sonst = '2')
{
    QString r(254, QLatin1Char(sonst));
    // Positions count from 1 and the text from 0, so {20, '0'} changes index 19.
    for (const auto &[stelle, zeichen] : stellen)
        r[stelle - 1] = QLatin1Char(zeichen);
    return r;
}

// amBildschirm runs the launcher in a real modal event loop, and the mouse helpers send events to
// its lists. Tests that need no screen go through launcher() instead.
class Glrepo : public GlrepoTest {
protected:
    // Runs the launcher on the offscreen screen; `tun` runs once it shows and
    // must close it.
    bool amBildschirm(glrepo &form, const std::function<void(glrepo &)> &tun)
    {
        // runModal blocks, so the test body has to be started by a timer that fires inside its
        // event loop.
        QPointer<QTimer> warten = new QTimer;
        bool gelaufen = false;
        warten->setInterval(5);
        QObject::connect(warten, &QTimer::timeout, [&, warten] {
            // Waits until the launcher is visible, is the active modal widget and reports itself
            // active. Earlier clicks could meet a form that is still opening.
            if (!form.isVisible() || QApplication::activeModalWidget() != &form || !form.istAktiv())
                return;
            // The timer stops before tun runs, because tun may let events be processed and a
            // further tick would then start it a second time.
            warten->stop();
            gelaufen = true;
            tun(form);
            QApplication::processEvents();
            // If tun left the launcher open, runModal would not return and the test would hang.
            // Closing it here turns that into an ordinary failure.
            if (!form.isClosed()) {
                ADD_FAILURE() << "the launcher is still open";
                form.done(0);
            }
        });
        warten->start();
        ui::WidgetFormRunner bildschirm;
        const bool geoeffnet = bildschirm.runModal(form);
        delete warten.data();
        // Catches a launcher that was refused or closed before the timer saw it; otherwise the
        // expectations inside tun would be skipped unnoticed.
        EXPECT_TRUE(gelaufen);
        return geoeffnet;
    }
    static void maus(QWidget *w, QEvent::Type typ, const QPoint &wo)
    {
        // In Qt the pressed buttons of a release event no longer include the released one, so a
        // release carries none, while press and double click carry the left button.
        const Qt::MouseButtons gedrueckt = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(typ, QPointF(wo), QPointF(w->mapToGlobal(wo)), Qt::LeftButton, gedrueckt, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QPoint zeile(olelistbox *l, int z)
    {
        // visualRect is given in viewport coordinates, which is why the events go to viewport()
        // and not to the view itself.
        QTreeView *v = l->ansicht();
        return v->visualRect(v->model()->index(z, 0)).center();
    }
    static void klick(olelistbox *l, int z)
    {
        maus(l->ansicht()->viewport(), QEvent::MouseButtonPress, zeile(l, z));
        maus(l->ansicht()->viewport(), QEvent::MouseButtonRelease, zeile(l, z));
    }
    static void doppelklick(olelistbox *l, int z)
    {
        // Follows the order Qt delivers for a real double click: press, release, double click,
        // release. The list thus handles a plain click on the row first.
        klick(l, z);
        maus(l->ansicht()->viewport(), QEvent::MouseButtonDblClick, zeile(l, z));
        maus(l->ansicht()->viewport(), QEvent::MouseButtonRelease, zeile(l, z));
    }
};

// ---------------------------------------------------------------- groups and entries

TEST_P(Glrepo, GroupsFollowTheReportRightsAndTheirVisibility)
{
    struct Fall {
        const char *was;
        QString rechteausw;
        const char *keinpasswort;
        const char *aendern;
        QStringList gruppen;
    };
    const QStringList sichtbar{u"PERSONAL"_s, u"ARPO"_s, u"QLAGER"_s, u"ZSYSTEM"_s};
    // ARPO reads position 1: the text "2" has just that one character and leaves ARPO alone. In
    // the third case positions 5 and 254 hold a 0 and a blank, which takes away QLAGER and
    // ZSYSTEM, while the 1 still allows ARPO. Switching logins off lifts the rights but not the
    // hiding: VERSTECKT stays out.
    const Fall faelle[] = {
        {"full rights, ordered by pos", rechte({}), "", "", sichtbar},
        {"edit mode lists hidden groups", rechte({}), "", "Ändern", sichtbar + QStringList{u"VERSTECKT"_s}},
        {"1 and 9 allow, 0 and blank do not", rechte({{1, '1'}, {3, '9'}, {5, '0'}, {254, ' '}}), "", "",
         {u"PERSONAL"_s, u"ARPO"_s}},
        {"positions beyond a short text are blank", u"2"_s, "", "", {u"ARPO"_s}},
        {"no rights at all", QString(), "", "", {}},
        {"logins switched off allow every group", QString(), "1", "", sichtbar},
        {"only exactly Ändern is edit mode", rechte({}), "", "ändern", sichtbar},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        env.set(u"rechteausw"_s, f.rechteausw);
        env.set(u"keinpasswort"_s, QString::fromUtf8(f.keinpasswort));
        QStringList gruppen;
        ASSERT_TRUE(launcher([&](glrepo &g) { gruppen = g.gruppen(); }, QString::fromUtf8(f.aendern)));
        EXPECT_EQ(gruppen, f.gruppen);
    }
}

TEST_P(Glrepo, AGroupRowShowsTwoBlanksAndTheFirst28CharactersOfItsName)
{
    ASSERT_TRUE(launcher([](glrepo &g) {
        // "Personalwesen und Zeitwirtsc" has 28 characters and the rest of the name is cut; with
        // the two blanks the cell is 30 long. A shorter name is not padded.
        EXPECT_EQ(g.getRegrRegr_nr->CellText(0, 1), u"  Personalwesen und Zeitwirtsc"_s);
        EXPECT_EQ(g.getRegrRegr_nr->CellText(1, 1), u"  Aufträge"_s);
    }));
}

TEST_P(Glrepo, OpeningAGroupListsItsEntriesByPosAndOpensTheFirst)
{
    ASSERT_TRUE(launcher([](glrepo &g) {
        // the first group opened at the first showing
        EXPECT_EQ(g.getRegrRegr_nr->CellPicture(0, 1), 1);
        EXPECT_EQ(g.getRegrRegr_nr->CellPicture(1, 1), 2);
        EXPECT_EQ(g.auswertungen(), (QStringList{u"04"_s, u"091"_s, u"50"_s, u"51"_s, u"52"_s}));
        EXPECT_EQ(g.getRepoRepo_nr->CellText(0, 1), u"  Stempelkarte"_s);
        EXPECT_EQ(g.getRepoRepo_nr->ListIndex(), 0);
        EXPECT_EQ(g.labBeschreibung->text(), u"Stempelkarte je Person"_s);
        EXPECT_EQ(g.labReport->text(), u"std_stempel.frx"_s);
        ASSERT_EQ(g.getReports->ListCount(), 2);
        EXPECT_EQ(g.getReports->CellText(1, 1), u"  Stempelkarte Jahr"_s);
        EXPECT_EQ(g.getReports->CellText(1, 2), u"std_stempelj"_s);

        g.GruppeOeffnen(2); // QLAGER
        EXPECT_EQ(g.getRegrRegr_nr->CellPicture(0, 1), 2);
        EXPECT_EQ(g.getRegrRegr_nr->CellPicture(2, 1), 1);
        EXPECT_EQ(g.auswertungen(), (QStringList{u"101"_s, u"110"_s}));
        g.AuswertungOeffnen(1);
        // Entry 110 has no description, and the label must not keep the one of the entry shown
        // before.
        EXPECT_EQ(g.labBeschreibung->text(), QString());
        EXPECT_EQ(g.reports().size(), 2);
    }));
}

TEST_P(Glrepo, EditModeListsHiddenEntriesAtTheirPlace)
{
    ASSERT_TRUE(launcher(
        [](glrepo &g) {
            EXPECT_TRUE(g.lAendern);
            EXPECT_TRUE(g.butAuswaehlen->isHidden());
            // 99 stands between 091 and 50, so the entries follow pos and not their number.
            EXPECT_EQ(g.auswertungen(), (QStringList{u"04"_s, u"091"_s, u"99"_s, u"50"_s, u"51"_s, u"52"_s}));
        },
        u"Ändern"_s));
}

TEST_P(Glrepo, TheEntriesOfAGroupAreReadAgainAtEachOpening)
{
    db::Session &andere = session(); // another workstation
    db::Cursor &repo = use(andere, u"glrepo"_s);
    ASSERT_TRUE(launcher([&](glrepo &g) {
        // The row is written through a second session while the group is open. The list keeps its
        // old content until GruppeOeffnen reads it again; then entry 60 comes first by its pos.
        VZ_EXPECT_OK(repo.append(eintrag({"PERSONAL", "60", "Neue Liste", "", "std_neu", "", true, 0})));
        EXPECT_EQ(g.auswertungen().value(0), u"04"_s);
        g.GruppeOeffnen(0);
        EXPECT_EQ(g.auswertungen().value(0), u"60"_s);
    }));
}

// ---------------------------------------------------------------- layouts and the report object

TEST_P(Glrepo, TheParameterFormOpensWithTheReportObjectOfTheChosenLayout)
{
    env.set(u"toawkey"_s, u"4711"_s);
    env.set(u"toreposeek"_s, u"AUFT4711"_s);
    ASSERT_TRUE(launcher([&](glrepo &g) {
        // The second layout is started first, so parameterformen[0] is the yearly card and [1] the
        // monthly one.
        g.getReports->setListIndex(1);
        EXPECT_TRUE(g.ReportAuswaehlen());
        g.getReports->setListIndex(0);
        EXPECT_TRUE(g.ReportAuswaehlen());
        EXPECT_FALSE(g.isClosed()); // the launcher stays open
    }));
    ASSERT_EQ(parameterformen.size(), 2);
    const test::Parameterformlauf &jahr = parameterformen[0];
    ASSERT_TRUE(jahr.aufruf.bericht.has_value());
    const oreport &r = *jahr.aufruf.bericht;
    // The key names the entry. Description, parameter and sort orders differ between the two
    // layouts and follow the chosen one.
    EXPECT_EQ(r.key, u"PERSONAL  04    "_s);
    EXPECT_EQ(r.bezeichnung, u"Stempelkarte Jahr"_s);
    EXPECT_EQ(r.report, listen.path() + u"/std_stempelj.frx"_s);
    EXPECT_EQ(r.parameter, u"J"_s);
    // A \r closes each sort order, the last one too, so a single order still carries one.
    EXPECT_EQ(r.sortierungen, u"Datum\r"_s);
    EXPECT_FALSE(r.Bearbeiten);
    EXPECT_FALSE(r.DirektDruck);
    EXPECT_TRUE(r.emailto.isEmpty());
    // the entry's PDF choices, hint and help document reach the form
    EXPECT_TRUE(jahr.pdfprint);
    EXPECT_FALSE(jahr.pdfopen);
    EXPECT_EQ(jahr.pdfpraefix, u"Stempel"_s);
    EXPECT_EQ(jahr.infotext, u"Stempelkarte je Person"_s);
    EXPECT_EQ(jahr.pdf, u"stempelhilfe"_s);

    const oreport &monat = *parameterformen[1].aufruf.bericht;
    EXPECT_EQ(monat.bezeichnung, u"Stempelkarte Monat"_s);
    EXPECT_EQ(monat.parameter, QString());
    EXPECT_EQ(monat.sortierungen, u"Nummer\rName\r"_s);
    // the result slot and the record selector pass through untouched
    EXPECT_EQ(env.text(u"toawkey"_s), u"4711"_s);
    EXPECT_EQ(env.text(u"toreposeek"_s), u"AUFT4711"_s);
}

TEST_P(Glrepo, ACommaListOffersOneLayoutPerNameDescribedByTheEntry)
{
    ASSERT_TRUE(launcher([&](glrepo &g) {
        // Row 2 is QLAGER, whose first entry 101 names std_a and std_b in one list. Layouts given
        // this way bring no description of their own, so the entry's is used.
        g.GruppeOeffnen(2);
        const QList<glRepoLayout> l = g.reports();
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].name, u"std_a"_s);
        EXPECT_EQ(l[1].name, u"std_b"_s);
        EXPECT_EQ(l[1].bezeichnung, u"Artikeljournal"_s);
        g.getReports->setListIndex(1);
        EXPECT_TRUE(g.ReportAuswaehlen());
    }));
    ASSERT_EQ(parameterformen.size(), 1);
    EXPECT_EQ(parameterformen[0].aufruf.bericht->report, listen.path() + u"/std_b.frx"_s);
}

TEST_P(Glrepo, ADoubleClickOnAnEntryOpensItAndStartsItsFirstLayout)
{
    ASSERT_TRUE(launcher([&](glrepo &g) {
        g.GruppeOeffnen(1); // ARPO
        g.getRepoRepo_nr->setListIndex(0);
        emit g.getRepoRepo_nr->DblClick();
    }));
    ASSERT_EQ(parameterformen.size(), 1);
    EXPECT_EQ(parameterformen[0].aufruf.bericht->key, key("ARPO", "01"));
    // a name that ends in the extension, in capitals, gets no second one
    EXPECT_EQ(parameterformen[0].aufruf.bericht->report, listen.path() + u"/std_auftkarte.FRX"_s);
}

// ---------------------------------------------------------------- preselection

TEST_P(Glrepo, APreselectedEntryWithOneLayoutStartsAtOnceAndTheLauncherNeverShows)
{
    struct Fall {
        const char *was;
        const char *gruppe, *nr;
        QString rechteausw;
        const char *layout;
    };
    // The second entry is hidden and its rights text is 0 throughout, yet it starts: a preselected
    // entry is looked up without regard to visibility or report rights.
    const Fall faelle[] = {
        {"a visible entry", "ARPO", "01", rechte({}), "std_auftkarte.FRX"},
        {"a hidden entry of a group without the right", "PERSONAL", "99", rechte({}, '0'), "std_versteckt.frx"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        parameterformen.clear();
        env.set(u"rechteausw"_s, f.rechteausw);
        env.set(u"torepokey"_s, key(f.gruppe, f.nr));
        env.set(u"toawkey"_s, u"4711"_s);
        bool gezeigt = false;
        EXPECT_FALSE(launcher([&](glrepo &) { gezeigt = true; }));
        EXPECT_FALSE(gezeigt);
        ASSERT_EQ(parameterformen.size(), 1);
        const oreport &r = *parameterformen[0].aufruf.bericht;
        EXPECT_TRUE(r.DirektDruck);
        EXPECT_FALSE(r.Bearbeiten);
        EXPECT_EQ(r.key, key(f.gruppe, f.nr));
        EXPECT_EQ(r.report, listen.path() + u'/' + QString::fromUtf8(f.layout));
        // The start uses up torepokey, so the next opening is not preselected again. toawkey is
        // the caller's value and stays.
        EXPECT_TRUE(env.text(u"torepokey"_s).isEmpty());
        EXPECT_EQ(env.text(u"toawkey"_s), u"4711"_s);
    }
}

TEST_P(Glrepo, APreselectionOfSeveralLayoutsShowsThatGroupAlone)
{
    struct Fall {
        const char *was;
        QString vorwahl;
        QStringList gruppen;
        QStringList auswertungen;
        QString aktuell;
        int reports;
    };
    // The cases run with an empty rights text, which without a preselection would list no group.
    // An unknown number falls back to the first entry of its group, here from 77 to 04; an unknown
    // group leaves groups, entries and layouts empty.
    const Fall faelle[] = {
        {"an entry with two layouts", key("PERSONAL", "04"), {u"PERSONAL"_s},
         {u"04"_s, u"091"_s, u"50"_s, u"51"_s, u"52"_s}, u"04"_s, 2},
        {"a hidden entry of a hidden group", key("VERSTECKT", "1"), {u"VERSTECKT"_s}, {u"1"_s}, u"1"_s, 2},
        {"an entry that does not exist: the group opened as at a first showing", key("PERSONAL", "77"),
         {u"PERSONAL"_s}, {u"04"_s, u"091"_s, u"50"_s, u"51"_s, u"52"_s}, u"04"_s, 2},
        {"a group that does not exist", key("NIXDA", "1"), {}, {}, QString(), 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        env.set(u"rechteausw"_s, QString());
        env.set(u"torepokey"_s, f.vorwahl);
        ASSERT_TRUE(launcher([&](glrepo &g) {
            EXPECT_EQ(g.gruppen(), f.gruppen);
            EXPECT_EQ(g.auswertungen(), f.auswertungen);
            const int z = g.getRepoRepo_nr->ListIndex();
            // Without a current row ListIndex is below 0 and there is no cell to read. Column 2
            // holds the entry number, trimmed here so that blanks around it do not count.
            EXPECT_EQ(z >= 0 ? g.getRepoRepo_nr->CellText(z, 2).trimmed() : QString(), f.aktuell);
            EXPECT_EQ(g.getReports->ListCount(), f.reports);
            EXPECT_TRUE(env.text(u"torepokey"_s).isEmpty());
        }));
    }
    EXPECT_TRUE(parameterformen.isEmpty());
}

// ---------------------------------------------------------------- running a layout directly

TEST_P(Glrepo, AnEntryWithoutFormRunsItsLayoutFoundWithoutRegardToCase)
{
    // The file name is in small letters while the catalogue has STD_DISPUEB, so where the file
    // system distinguishes case, the start depends on a search that does not. The label below
    // keeps the catalogue's spelling.
    layout(u"std_dispueb.frx"_s, QByteArrayLiteral("layout 1\n"
                                                  "[title height=12]\n"
                                                  "text 0 0 120 8 : Buchungsübersicht direkt\n"
                                                  "[detail height=6]\n"
                                                  "field 0 0 80 5 : name1\n"
                                                  "field 90 0 60 5 : curInfo.ort\n"));
    ASSERT_TRUE(launcher([&](glrepo &g) {
        g.AuswertungOeffnen(1); // 091: "STD_DISPUEB" in the catalogue
        EXPECT_EQ(g.labReport->text(), u"STD_DISPUEB.frx"_s);
        EXPECT_TRUE(g.ReportAuswaehlen());
        EXPECT_FALSE(g.isClosed());
    }));
    EXPECT_TRUE(parameterformen.isEmpty());
    EXPECT_TRUE(interaction().shown().isEmpty()) << boxes().join(u'|').toStdString();
    ASSERT_EQ(vorschauen.size(), 1);
    const QString pdf = listen.file(u"ausgabe.pdf"_s);
    // The previewed document is written as a PDF and read back as text, so the check covers what
    // really reaches the page. A missing pdftotext fails the test instead of skipping it.
    ASSERT_TRUE(report::writePdf(vorschauen[0], pdf).ok());
    const test::ToolRun text = test::runTool(u"pdftotext"_s, {pdf, u"-"_s}, listen.path());
    ASSERT_TRUE(text.found) << "pdftotext is needed";
    const QString inhalt = QString::fromUtf8(text.output);
    EXPECT_TRUE(inhalt.contains(u"Buchungsübersicht direkt"_s)) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(u"Bauhof Musterstadt"_s)) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(u"Musterstadt"_s)) << inhalt.toStdString();
}

TEST_P(Glrepo, AStartThatCannotRunSaysWhy)
{
    struct Fall {
        const char *was;
        int gruppe, eintrag;
        QString meldung;
        bool alsFehler;
    };
    // The numbers are list rows from 0. Group 0 is PERSONAL with 04, 091, 50, 51 and 52, so rows
    // 2, 3 and 4 are the entries 50, 51 and 52; group 1 is ARPO. alsFehler tells whether the box
    // must also count as an error: a file absent from the lists folder is a plain message.
    const Fall faelle[] = {
        {"no form and no layout name", 0, 2,
         u"Diesem Bericht ist kein Anwahlprogramm und keine\r\nReport-Datei zugeordnet !"_s, true},
        {"a layout file the lists folder lacks", 0, 3,
         listen.path() + u"/std_fehlt.frx\rDie hinterlegte Liste ist nicht vorhanden!"_s, false},
        {"a layout name with a folder", 0, 4,
         u"Der Name '../geheim' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet."_s, true},
        {"a form name no form answers", 1, 1,
         u"Das Anwahlprogramm 'gibtsnicht' ist in diesem Programm nicht vorhanden."_s, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        interaction().clear();
        ASSERT_TRUE(launcher([&](glrepo &g) {
            g.GruppeOeffnen(f.gruppe);
            g.AuswertungOeffnen(f.eintrag);
            EXPECT_FALSE(g.ReportAuswaehlen());
        }));
        EXPECT_EQ(boxes(), QStringList{f.meldung});
        EXPECT_EQ(fehler().size(), f.alsFehler ? 1 : 0);
    }
    EXPECT_TRUE(vorschauen.isEmpty());
    EXPECT_TRUE(parameterformen.isEmpty());
}

// ---------------------------------------------------------------- editing

TEST_P(Glrepo, BearbeitenOpensTheLayoutInTheEditorTheSettingNames)
{
    layout(u"std_dispueb.frx"_s);
    // A script marked executable stands in as the editor; editoren holds the program and its
    // arguments for the checks below.
    const QString editor = listen.write(u"meineditor"_s, QByteArrayLiteral("#!/bin/sh\n"));
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.set(u"berichtseditor"_s, editor);
    ASSERT_TRUE(launcher(
        [&](glrepo &g) {
            g.AuswertungOeffnen(1);
            EXPECT_TRUE(g.butBearbeiten->isEnabled());
            // Entry 091 has no form, so editing opens its layout file in the editor. Entry 04 has
            // one, and there the same command opens the form with Bearbeiten set. The single
            // editor call expected below depends on this difference.
            g.butBearbeiten->Click();
            // a double click still runs the layout
            emit g.getReports->DblClick();
            // with a form, the form opens for editing
            g.AuswertungOeffnen(0);
            EXPECT_TRUE(g.Bearbeiten());
        },
        u"Ändern"_s));
    ASSERT_EQ(editoren.size(), 1);
    EXPECT_EQ(editoren[0].first, editor);
    EXPECT_EQ(editoren[0].second, QStringList{listen.path() + u"/std_dispueb.frx"_s});
    EXPECT_EQ(vorschauen.size(), 1);
    ASSERT_EQ(parameterformen.size(), 1);
    EXPECT_TRUE(parameterformen[0].aufruf.bericht->Bearbeiten);
    EXPECT_FALSE(parameterformen[0].aufruf.bericht->DirektDruck);
}

TEST_P(Glrepo, WithoutUserAdminOrWithoutTheEditorNothingIsEdited)
{
    layout(u"std_dispueb.frx"_s);
    env.set(u"user_admin"_s, false);
    ASSERT_TRUE(launcher([&](glrepo &g) {
        g.AuswertungOeffnen(1);
        // user_admin decides both the button and the method: Bearbeiten() called directly returns
        // false as well, and without a box.
        EXPECT_FALSE(g.butBearbeiten->isEnabled());
        EXPECT_FALSE(g.Bearbeiten());
    }));
    EXPECT_TRUE(interaction().shown().isEmpty());

    env.set(u"user_admin"_s, true);
    // Now the right is there but the editor is not, since the path names a file that was not
    // written. This refusal is reported as an error.
    env.set(u"berichtseditor"_s, listen.file(u"gibtsnicht"_s));
    ASSERT_TRUE(launcher([&](glrepo &g) {
        g.AuswertungOeffnen(1);
        EXPECT_FALSE(g.Bearbeiten());
    }));
    EXPECT_EQ(fehler(), QStringList{u"Das Programm '%1' zum Bearbeiten der Listen ist nicht vorhanden."_s.arg(
                            listen.file(u"gibtsnicht"_s))});
    EXPECT_TRUE(editoren.isEmpty());
}

TEST_P(Glrepo, OnTheScreenClicksOpenGroupsAndEntriesAndADoubleClickStartsALayout)
{
    glrepo form;
    EXPECT_TRUE(amBildschirm(form, [&](glrepo &g) {
        EXPECT_EQ(g.windowTitle(), u"Listen / Auswertungen"_s);
        klick(g.getRegrRegr_nr, 2); // QLAGER
        EXPECT_EQ(g.auswertungen(), (QStringList{u"101"_s, u"110"_s}));
        EXPECT_EQ(g.getRegrRegr_nr->CellPicture(2, 1), 1);
        klick(g.getRepoRepo_nr, 1);
        EXPECT_EQ(g.labReport->text(), u"std_inv1.frx"_s);
        klick(g.getReports, 1);
        EXPECT_EQ(g.labReport->text(), u"std_inv2.frx"_s);
        // The click part moves the selection back from 110 to 101; the double click then starts
        // std_a, the first of its two layouts.
        doppelklick(g.getRepoRepo_nr, 0); // opens 101 and starts its first layout
        // Starting a layout leaves the launcher open, so the callback has to close it.
        g.butAbbrechen->Click();
    }));
    ASSERT_EQ(parameterformen.size(), 1);
    EXPECT_EQ(parameterformen[0].aufruf.bericht->key, key("QLAGER", "101"));
    EXPECT_EQ(parameterformen[0].aufruf.bericht->report, listen.path() + u"/std_a.frx"_s);
}

// ---------------------------------------------------------------- rights and wiring

TEST_P(Glrepo, AUserWithoutTheProgramRightNeverSeesTheLauncher)
{
    db::Cursor &prog = use(session(), u"glprog"_s);
    // Byte 20 ties the launcher to position 20 of rechteprog, which the next line sets to 0.
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"GLREPO"_s}, {u"byte"_s, 20}}));
    env.set(u"rechteprog"_s, rechte({{20, '0'}}));
    bool gezeigt = false;
    EXPECT_FALSE(launcher([&](glrepo &) { gezeigt = true; }));
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
}

TEST_P(Glrepo, TheProgramsReportsOpenTheLauncherAndOverviewsChooseAmongLayouts)
{
    // The registration would last beyond this test, so berichteAbmelden() takes it back at the
    // end.
    berichteAnmelden();
    env.set(u"vr_report"_s, u"0"_s);
    EXPECT_TRUE(glReport());
    ASSERT_FALSE(runner.runs().isEmpty());
    EXPECT_EQ(runner.runs().last().formName, u"glrepo"_s);
    EXPECT_TRUE(runner.runs().last().opened);

    // an overview whose report offers two layouts lets the user choose
    frmuebersicht9 uebersicht(u"stinvue"_s);
    // Entry 110 offers two layouts, so Drucken has to ask through the form gltorepoaw before it
    // can print.
    uebersicht.repokey = key("QLAGER", "110");
    QStringList liste;
    // The step notes the offered names and then cancels. It has to close the form itself, because
    // Drucken waits for the choice.
    runner.onForm(u"gltorepoaw"_s, [&](ui::Form &f) {
        auto &wahl = static_cast<frmauswahl &>(f);
        for (int z = 0; z < wahl.oleListbox->ListCount(); ++z)
            liste << wahl.oleListbox->CellText(z, 1);
        wahl.Abbrechen();
    });
    // A cancelled choice counts as not printed: Drucken returns false and a box says that no
    // report was chosen.
    EXPECT_FALSE(uebersicht.Drucken(false));
    EXPECT_EQ(liste, (QStringList{u"Inventur A"_s, u"Inventur B"_s}));
    EXPECT_EQ(boxes(), QStringList{u"Sie haben keinen Bericht ausgewählt!"_s});
    berichteAbmelden();
}

INSTANTIATE_TEST_SUITE_P(Engines, Glrepo, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
