// The task list stgltodo with its filter bar: the choices and their order,
// the columns, sorting, deleting, picking, the task handed over for editing,
// and the print and export of the listed tasks, on both engines.

#include "forms/berichte/glrepoexpo.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "platform/report/document.h"
#include "platform/ui/desktop.h"
#include "tests/forms/aufgabentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QHeaderView>
#include <QProcess>

using namespace vz::test::datenform;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Adds a working folder of its own with the print layout, and a preview that collects the
// documents, to the task data of AufgabenTest.
class Aufgabenliste : public AufgabenTest {
protected:
    void SetUp() override
    {
        AufgabenTest::SetUp();
        // The base class may have skipped or failed. m_vorher then stays empty, which tells
        // TearDown() that the working folder was never changed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // the print layout lies in the lists folder below the working folder
        m_vorher = QDir::currentPath();
        // The layout is copied into a temporary folder, so the tests neither depend on the folder
        // they are started in nor write to the source tree.
        QDir().mkpath(arbeit.path() + u"/listen"_s);
        ASSERT_TRUE(QFile::copy(vz::test::sourceRoot() + u"/listen/gl_todo.frx"_s, arbeit.path() + u"/listen/gl_todo.frx"_s));
        ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
        // Keeps each printed document in vorschau instead of showing a window, and reports the
        // output as done so that printing carries on normally.
        vz::kl::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) {
            vorschau.append(d);
            return vz::report::Outcome::done();
        });
    }
    // The preview holds this and has to be removed before the fixture goes. The working folder
    // applies to the whole process, so it is put back before the temporary folder is deleted. The
    // base class comes last, in reverse order of SetUp().
    void TearDown() override
    {
        vz::kl::setBerichtsvorschau({});
        vz::kl::setExportdialog({});
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
        AufgabenTest::TearDown();
    }

    // spalte counts from 1 like the Sp constants, whereas the header counts its sections from 0.
    // The click lands 5 pixels inside the left edge at half height, and the pending events are
    // processed so that the new order is in place on return.
    static void kopfKlicken(olelistbox *l, int spalte)
    {
        QHeaderView *kopf = l->ansicht()->header();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(kopf->sectionViewportPosition(spalte - 1) + 5, kopf->height() / 2));
        QApplication::processEvents();
    }

    // The subjects a page of the print shows, top to bottom.
    static QStringList betreffe(const vz::report::Document &d)
    {
        // Keeps only texts that equal one of these subjects exactly, which drops headings, dates
        // and the other cells. A task with a new subject has to be added here, otherwise it is
        // missing from the result without any notice.
        QStringList out;
        const QStringList bekannt{u"Streusalz bestellen"_s, u"Bagger warten"_s,   u"Abrechnung prüfen"_s,
                                  u"Bänke streichen"_s,     u"Zaun reparieren"_s, u"Werkstatt aufräumen"_s,
                                  u"URLAUBSVORTRAG"_s};
        for (const vz::report::Page &p : d.pages)
            for (const auto &zeile : vz::report::textLines(p))
                for (const vz::report::Item *i : zeile)
                    if (bekannt.contains(i->text))
                        out.append(i->text);
        return out;
    }

    vz::test::TempDir arbeit;
    QList<vz::report::Document> vorschau;

private:
    QString m_vorher;
};

TEST_P(Aufgabenliste, TheListOpensOnTasksInProgressWithTheirColumnsAndTheDescriptionBelow)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    EXPECT_EQ(l.windowTitle(), u"Aufgaben"_s);
    EXPECT_EQ(wahlVon(l.Suchengltodo1), Wahl::InBearbeitung);
    EXPECT_EQ(l.Suchengltodo1->getcboOrgform->currentText(), u"in Bearbeitung"_s);
    EXPECT_EQ(nummern(l), (QStringList{u"7"_s, u"5"_s, u"2"_s, u"1"_s})) << "newest day first";

    olelistbox *lb = l.oleListbox;
    // Task 1 is last in the order 7, 5, 2, 1 and so has row index 3.
    const int streusalz = 3;
    EXPECT_EQ(lb->CellPicture(streusalz, stgltodo::SpMarke), 1) << "priority hoch has the mark";
    EXPECT_EQ(lb->CellPicture(2, stgltodo::SpMarke), 0);
    // The last two columns are sort keys: "hoch" has the digit 9, and 01.03.2026 becomes 20260301,
    // which sorts correctly as text. The number is padded on the left to ten characters.
    const QStringList zellen{lb->CellText(streusalz, stgltodo::SpBetreff),  lb->CellText(streusalz, stgltodo::SpGruppe2),
                             lb->CellText(streusalz, stgltodo::SpVondatum), lb->CellText(streusalz, stgltodo::SpGruppe),
                             lb->CellText(streusalz, stgltodo::SpErledigt), lb->CellText(streusalz, stgltodo::SpPrior),
                             lb->CellText(streusalz, stgltodo::SpAnUser),   lb->CellText(streusalz, stgltodo::SpVonUser),
                             lb->CellText(streusalz, stgltodo::SpNummer),   lb->CellText(streusalz, stgltodo::SpPriorZiffer),
                             lb->CellText(streusalz, stgltodo::SpDatumSortierung)};
    EXPECT_EQ(zellen, (QStringList{u"Streusalz bestellen"_s, u"Winterdienst"_s, u"01.03.2026"_s, u"V1.2"_s, u"0"_s,
                                   u"hoch"_s, u"MEIER"_s, u"MUELLER"_s, u"         1"_s, u"9"_s, u"20260301"_s}));
    EXPECT_EQ(lb->TipsText(streusalz), u"Streusalz bestellen Winterdienst"_s);

    // The first row is selected on opening, and Key follows the selection. Task 7 has no
    // description, so the text below is empty until row 2 is clicked.
    EXPECT_EQ(lb->ListIndex(), 0);
    EXPECT_EQ(l.Key.toLongLong(), 7);
    EXPECT_EQ(l.edtText->toPlainText(), QString());
    zeileKlicken(lb, 2);
    EXPECT_EQ(l.Key.toLongLong(), 2);
    EXPECT_EQ(l.edtText->toPlainText(), u"Termin beim TUEV"_s);
    EXPECT_TRUE(l.edtText->isReadOnly());
    EXPECT_TRUE(l.butBearbeiten->isEnabled());
    EXPECT_TRUE(l.butDrucken->isVisible());
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    l.Verlassen();
}

TEST_P(Aufgabenliste, EachChoiceListsItsTasksInItsOrderAndNeverTheReminderWithoutNumber)
{
    struct Fall {
        const char *was;
        Wahl wahl;
        // von and bis are typed for the choice by number, text for the other choices with an input
        // field. The first four cases need none of them.
        const char *von, *bis, *text;
        // The expected numbers in list order. An empty upper limit leaves the range open, so "5"
        // gives 5 and 7, while "0" to "1" gives only task 1. "tuev" finds task 2 through its
        // description "Termin beim TUEV".
        QStringList nummern;
    } const faelle[] = {
        {"Alle", Wahl::Alle, "", "", "", {u"7"_s, u"5"_s, u"2"_s, u"1"_s, u"3"_s, u"4"_s}},
        {"zu prüfen", Wahl::ZuPruefen, "", "", "", {u"3"_s}},
        {"erledigt", Wahl::Erledigt, "", "", "", {u"4"_s}},
        {"in Bearbeitung", Wahl::InBearbeitung, "", "", "", {u"7"_s, u"5"_s, u"2"_s, u"1"_s}},
        {"Nummer from 5 on", Wahl::Nummer, "5", "", "", {u"5"_s, u"7"_s}},
        {"Nummer 2 to 4", Wahl::Nummer, "2", "4", "", {u"2"_s, u"3"_s, u"4"_s}},
        {"Nummer from 0 on", Wahl::Nummer, "0", "1", "", {u"1"_s}},
        {"Bezeichnung in the description, small letters", Wahl::Bezeichnung, "", "", "tuev", {u"2"_s}},
        {"Bezeichnung by subject", Wahl::Bezeichnung, "", "", "A", {u"3"_s, u"2"_s, u"4"_s, u"1"_s, u"7"_s, u"5"_s}},
        {"Bezeichnung empty finds every task", Wahl::Bezeichnung, "", "", "",
         {u"3"_s, u"2"_s, u"4"_s, u"1"_s, u"7"_s, u"5"_s}},
        {"Gruppe empty finds every task", Wahl::Gruppe, "", "", "", {u"7"_s, u"2"_s, u"4"_s, u"5"_s, u"3"_s, u"1"_s}},
        {"Gruppe/Version", Wahl::GruppeVersion, "", "", "v2", {u"2"_s, u"7"_s}},
        {"Gruppe", Wahl::Gruppe, "", "", "grün", {u"4"_s, u"5"_s}},
        {"Erledigen Von by assignee, group, subject", Wahl::ErledigenVon, "", "", "mei", {u"7"_s, u"3"_s, u"1"_s}},
    };
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    // One form serves all the cases, so each of them also checks the change from the choice before
    // it.
    vz::kl::filterpanel *bar = l.Suchengltodo1;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        waehlen(bar, f.wahl);
        EXPECT_EQ(wahlVon(bar), f.wahl);
        // Relies on the order of the enum: the choices from Nummer on have an input field, those
        // before it have none. A new value has to be placed accordingly.
        const bool mitSuchen = f.wahl >= Wahl::Nummer;
        EXPECT_EQ(sichtbar(bar->getVonWasDenn), mitSuchen);
        EXPECT_EQ(sichtbar(bar->getBisWasDenn), f.wahl == Wahl::Nummer);
        EXPECT_EQ(sichtbar(bar->labBis), f.wahl == Wahl::Nummer);
        // The kind of input field depends on the choice, so it is fetched from the bar again every
        // time and not kept. The test for null comes first because the fixed choices may have no
        // field at all.
        EXPECT_EQ(bar->getVonWasDenn && bar->getVonWasDenn->inherits("gettext30"), f.wahl == Wahl::ErledigenVon);
        EXPECT_EQ(bar->getVonWasDenn && bar->getVonWasDenn->inherits("gettext100"),
                  mitSuchen && f.wahl != Wahl::Nummer && f.wahl != Wahl::ErledigenVon);
        if (mitSuchen) {
            if (f.wahl == Wahl::Nummer) {
                eintippen(bar->getVonWasDenn, QString::fromUtf8(f.von));
                eintippen(bar->getBisWasDenn, QString::fromUtf8(f.bis));
            } else {
                eintippen(bar->getVonWasDenn, QString::fromUtf8(f.text));
            }
            // Only typed text needs the refresh button; the fixed choices must list their tasks as
            // soon as they are chosen.
            klicken(bar->butAktualisieren);
        }
        EXPECT_EQ(nummern(l), f.nummern);
        EXPECT_EQ(l.butBearbeiten->isEnabled(), !f.nummern.isEmpty());
        EXPECT_EQ(l.butLoeschen->isEnabled(), !f.nummern.isEmpty());
    }
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    l.Verlassen();
}

TEST_P(Aufgabenliste, ThePriorityAndDayColumnsSortByTheirHiddenKeys)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    waehlen(l.Suchengltodo1, Wahl::Alle);
    // The click goes to the visible text, but the order must follow the hidden digit, from 1 up to
    // 9, and not the alphabet.
    kopfKlicken(l.oleListbox, stgltodo::SpPrior);
    EXPECT_EQ(spalte(l.oleListbox, stgltodo::SpPriorZiffer), (QStringList{u"1"_s, u"5"_s, u"5"_s, u"5"_s, u"9"_s, u"9"_s}));
    // The first click sorts from the oldest day to the newest, the second one reverses it. As
    // plain text, dates with the day in front would be ordered by day of the month.
    kopfKlicken(l.oleListbox, stgltodo::SpVondatum);
    EXPECT_EQ(nummern(l), (QStringList{u"4"_s, u"3"_s, u"1"_s, u"2"_s, u"5"_s, u"7"_s}));
    kopfKlicken(l.oleListbox, stgltodo::SpVondatum);
    EXPECT_EQ(nummern(l), (QStringList{u"7"_s, u"5"_s, u"2"_s, u"1"_s, u"3"_s, u"4"_s}));
    l.Verlassen();
}

TEST_P(Aufgabenliste, DeletingAsksFirstAndTheSelectionStaysInPlace)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    // Row 1 of 7, 5, 2, 1 is task 5. The answer is set before the click, since the question
    // appears while the click is being handled.
    zeileKlicken(l.oleListbox, 1);
    interaction().answer(Answer::No);
    klicken(l.butLoeschen);
    EXPECT_EQ(nummern(l), (QStringList{u"7"_s, u"5"_s, u"2"_s, u"1"_s}));
    // Looks into the stored data as well, because an unchanged list alone would not prove that the
    // record is still there.
    EXPECT_TRUE(feld(5, "gltodo_nr").isValid()) << "Nein changes nothing";

    interaction().answer(Answer::Yes);
    klicken(l.butLoeschen);
    EXPECT_EQ(nummern(l), (QStringList{u"7"_s, u"2"_s, u"1"_s}));
    EXPECT_FALSE(feld(5, "gltodo_nr").isValid());
    // Task 2 has moved up into row 1, so the index stays the same while Key and the description
    // must change to the new task.
    EXPECT_EQ(l.oleListbox->ListIndex(), 1) << "the row after the deleted one";
    EXPECT_EQ(l.Key.toLongLong(), 2);
    EXPECT_EQ(l.edtText->toPlainText(), u"Termin beim TUEV"_s);

    // Row 2 is now task 1, the last one. With no row left to move up, the selection goes back to
    // row 1, task 2.
    zeileKlicken(l.oleListbox, 2);
    interaction().answer(Answer::Yes);
    klicken(l.butLoeschen);
    EXPECT_EQ(nummern(l), (QStringList{u"7"_s, u"2"_s}));
    EXPECT_EQ(l.oleListbox->ListIndex(), 1) << "the last row went: the new last row";
    // One question for each click on delete, including the one answered with No.
    EXPECT_EQ(boxen(), QStringList(3, u"Wollen Sie diesen Datensatz wirklich löschen?"_s));
    l.Verlassen();
}

TEST_P(Aufgabenliste, APickerHandsBackTheSelectedNumbersTenCharactersEach)
{
    stgltodo l;
    // Set before opening, because the buttons shown depend on it: choosing takes the place of
    // printing.
    l.setParameter(true, 2, u"egal"_s);
    ASSERT_TRUE(oeffnen(l));
    EXPECT_FALSE(l.butDrucken->isVisible());
    EXPECT_TRUE(l.butAuswaehlen->isVisible());
    // The plain click selects row 0 alone, and the click with Ctrl adds row 2 to it.
    zeileKlicken(l.oleListbox, 0);
    QTest::mouseClick(l.oleListbox->ansicht()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      zeilenPunkt(l.oleListbox, 2));
    klicken(l.butAuswaehlen);
    EXPECT_TRUE(l.isClosed());
    // Every number fills ten characters, padded on the left, so 7 and 2 give twenty characters
    // that can be split without a separator.
    EXPECT_EQ(env.text(u"toawkey"_s), u"         7         2"_s);
}

TEST_P(Aufgabenliste, ATaskNumberHandedOverIsEditedAtOnceAndTheListNeverShows)
{
    env.set(u"toawkey"_s, u"5"_s);
    QString betreff, modus;
    // Prepared before prepare() is called, because the editing dialog opens and closes within that
    // call.
    beimDialog<stgltodobe>([&](stgltodobe &d) {
        betreff = d.cboBetreff->currentText();
        modus = d.StammdatenModus;
        // The slot is already empty while the dialog is open, so the number cannot be taken up a
        // second time.
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    stgltodo l;
    // False tells the caller that there is no list to show; the editing is already over by then.
    EXPECT_FALSE(l.prepare());
    EXPECT_EQ(betreff, u"Zaun reparieren"_s);
    EXPECT_EQ(modus, u"B"_s);
    EXPECT_FALSE(l.isVisible());

    // An unknown number also gives false, but with a message in place of the dialog.
    env.set(u"toawkey"_s, u"99"_s);
    stgltodo fehlt;
    EXPECT_FALSE(fehlt.prepare());
    EXPECT_EQ(boxen(), QStringList{u"Die Aufgabe 99 ist nicht vorhanden."_s});
}

TEST_P(Aufgabenliste, ThePrintShowsTheListedTasksSortedAsTheListIs)
{
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    klicken(l.butDrucken);
    ASSERT_EQ(vorschau.size(), 1);
    // The list stands at 7, 5, 2, 1, yet the print goes by subject as long as no column has been
    // clicked.
    EXPECT_EQ(betreffe(vorschau[0]), (QStringList{u"Bagger warten"_s, u"Streusalz bestellen"_s,
                                                  u"Werkstatt aufräumen"_s, u"Zaun reparieren"_s}))
        << "unsorted list: by subject";

    // Clicked twice because the first click sorts upwards. The print must then follow the list:
    // tasks 7, 5, 2, 1.
    kopfKlicken(l.oleListbox, stgltodo::SpVondatum);
    kopfKlicken(l.oleListbox, stgltodo::SpVondatum);
    klicken(l.butDrucken);
    ASSERT_EQ(vorschau.size(), 2);
    EXPECT_EQ(betreffe(vorschau[1]), (QStringList{u"Werkstatt aufräumen"_s, u"Zaun reparieren"_s, u"Bagger warten"_s,
                                                  u"Streusalz bestellen"_s}))
        << "by day, newest first";

    // A group that no task has empties the list. The button is then disabled, and a direct call of
    // Drucken() must refuse too, without a further document in the preview.
    waehlen(l.Suchengltodo1, Wahl::Gruppe);
    eintippen(l.Suchengltodo1->getVonWasDenn, u"nichts"_s);
    klicken(l.Suchengltodo1->butAktualisieren);
    EXPECT_FALSE(l.butDrucken->isEnabled());
    EXPECT_FALSE(l.Drucken());
    EXPECT_EQ(vorschau.size(), 2);
    EXPECT_EQ(boxen(), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    l.Verlassen();
}

TEST_P(Aufgabenliste, TheExportWritesTheListedTasksIntoAPdfFile)
{
    // Records the addresses to be opened, so the finished file does not start a viewer during the
    // test.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    // The path ends with a slash, as the file name is put directly behind it. The folder is
    // created beforehand.
    env.set(u"tempexportpfad"_s, arbeit.path() + u"/export/"_s);
    QDir().mkpath(arbeit.path() + u"/export"_s);
    vz::kl::setExportdialog(&glrepoexpoOeffnen);
    stgltodo l;
    ASSERT_TRUE(oeffnen(l));
    waehlen(l.Suchengltodo1, Wahl::Erledigt);
    QString datei;
    // Command1 writes the file and Command2 closes the dialog. The file name is copied first,
    // since the dialog is gone after the click on the export button returns.
    beimDialog<glrepoexpo>([&](glrepoexpo &e) {
        datei = e.getAusgabeDatei->text();
        klicken(e.butweiterabbrechen1->Command1);
        klicken(e.butweiterabbrechen1->Command2);
    });
    klicken(l.butExportieren);
    EXPECT_EQ(datei, arbeit.path() + u"/export/gl_todo.pdf"_s);
    ASSERT_TRUE(QFileInfo(datei).isFile());
    QProcess text;
    // The "-" makes pdftotext write to standard output. The tool has to be installed, otherwise
    // the wait fails and the test with it.
    text.start(u"pdftotext"_s, {datei, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(inhalt.contains(u"Bänke streichen"_s)) << inhalt.toStdString();
    // The choice of finished tasks lists only task 4. "Streusalz bestellen" is still in progress
    // and would appear if the filter were ignored.
    EXPECT_FALSE(inhalt.contains(u"Streusalz"_s)) << "only the listed tasks";
    EXPECT_EQ(desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(datei)});
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    l.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Aufgabenliste, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
