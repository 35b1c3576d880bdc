// The report parameter form's strip and options: its place at the bottom,
// the catalogue entry's hint and help document, the launcher's PDF choices,
// the chart and sort options, the spreadsheet copy and the export; the two
// simpler report forms frmvonbis and frmdatumkartei.

#include "tests/klassen/glberichtparametertest.h"

#include "klassen/glbericht/frmvonbis.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"

#include <QTabWidget>

#include <gtest/gtest.h>

using namespace vz;
using namespace vz::test::bericht;

namespace {

// The fixture for the tests of this file. It adds two helpers to the shared parameter test: a
// reader for the rows of curDrucken and a guard for the working folder.
class Optionen : public ParameterTest {
protected:
    // The rows of curDrucken as "nr bez".
    static QStringList druckzeilen(frmbasisform &form)
    {
        // The list stays empty both when curDrucken does not exist and when it has no rows.
        // Reading moves the cursor's own record pointer, so it stands behind the last row
        // afterwards and not where the caller left it.
        QStringList out;
        db::Cursor *c = form.cursor(QStringLiteral("curDrucken"));
        if (!c)
            return out;
        for (auto st = c->first(); st && c->onRow(); st = c->skip())
            out << c->value(QStringLiteral("teli_nr")).toString().trimmed() + u' '
                       + c->value(QStringLiteral("bez")).toString().trimmed();
        return out;
    }
    // A working folder of its own for the test (the help documents lie
    // below it); the previous one is back afterwards.
    struct Arbeitsordner {
        // The member is initialised before the constructor body runs, so it holds the old folder
        // before the change. As the destructor puts it back, a failed ASSERT that leaves the test
        // early restores it too.
        QString vorher = QDir::currentPath();
        explicit Arbeitsordner(const QString &ordner) { QDir::setCurrent(ordner); }
        ~Arbeitsordner() { QDir::setCurrent(vorher); }
    };
};

// The team list as a from-to list form; `tabellen` false: a form whose data
// environment holds no table.
class vonbisteams : public frmvonbis {
    Q_OBJECT
public:
    explicit vonbisteams(bool tabellen = true) : frmvonbis(QStringLiteral("vonbisteams"))
    {
        resize(400, 200);
        if (tabellen) {
            // The table is entered in the constructor because the data environment has to be
            // complete before the form is opened.
            db::CursorObject c;
            c.name = QStringLiteral("Cursor1");
            c.database = vz::db::kDatabaseFile;
            c.cursorSource = QStringLiteral("teli");
            DataEnvironment().cursors().append(c);
        }
        cbericht = QStringLiteral("teamkurz");
    }
    // Builds the cursor the layout prints from and reports whether the query succeeded. Without a
    // data session there is nothing to create it in, so the answer is false.
    bool Verarbeitung() override
    {
        const auto s = datensitzung();
        if (!s)
            return false;
        // An earlier curDrucken is closed first, so that the result of a repeated run can take
        // over its name.
        s->close(QStringLiteral("curDrucken"));
        auto c = s->createCursorFromQuery(
            QStringLiteral("curDrucken"),
            db::Query(QStringLiteral("SELECT \"teli_nr\", \"bez\" FROM {teli} ORDER BY \"teli_nr\"")));
        return c.ok();
    }
};

// The card form with two layouts, separated by a line break in cbericht, so that a choice between
// them is needed. It enters no tables in its data environment; the query in Verarbeitung names its
// table itself.
class kartei : public frmdatumkartei {
    Q_OBJECT
public:
    kartei() : frmdatumkartei(QStringLiteral("kartei"))
    {
        resize(450, 400);
        cbericht = QStringLiteral("teamliste\r\nteamkurz");
    }
    bool Verarbeitung() override
    {
        const auto s = datensitzung();
        s->close(QStringLiteral("curDrucken"));
        return s->createCursorFromQuery(QStringLiteral("curDrucken"),
                                        db::Query(QStringLiteral("SELECT \"teli_nr\", \"bez\" FROM {teli}")))
            .ok();
    }
};

} // namespace

TEST_P(Optionen, TheStripAddsThirtyFivePixelsAndKeepsItsPlaceWhenTheFormIsResized)
{
    env.set(QStringLiteral("resize"), QStringLiteral("1"));
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    // The form is designed 260 high, and the strip's 35 pixels make it 295. The strip is 34 high
    // and ends at the lower edge: 295 - 34 = 261.
    EXPECT_EQ(form.size(), QSize(420, 295));
    EXPECT_EQ(form.sharpToolbar->geometry(), QRect(0, 261, 421, 34)) << "one pixel wider than the form when shown";
    EXPECT_EQ(form.tbDrucken->pos(), QPoint(295, 263));
    EXPECT_EQ(form.labAwInfo->pos(), QPoint(30, 272));
    EXPECT_EQ(form.cmdAwInfo->pos(), QPoint(3, 267));
    EXPECT_EQ(form.cmdAwInfo->focusPolicy(), Qt::NoFocus) << "the info button is no tab stop";
    EXPECT_EQ(form.Labfuehrungstext1->geometry(), QRect(10, 12, 90, 17)) << "the form opens as designed";

    form.resize(840, 590);
    // Pending events are processed so that the positions read below are those after the resize.
    QApplication::processEvents();
    // The strip is moved but not scaled. Its top is 590 - 34 = 556, the print buttons stay at the
    // right edge, 840 - 125 = 715, and keep their 2 pixels below the top of the strip, the info
    // button its 6.
    EXPECT_EQ(form.sharpToolbar->geometry(), QRect(0, 556, 1900, 34));
    EXPECT_EQ(form.tbDrucken->pos(), QPoint(715, 558));
    EXPECT_EQ(form.tbDrucken->size(), QSize(125, 26));
    EXPECT_EQ(form.cmdAwInfo->geometry(), QRect(3, 562, 24, 24));
    // Width and height both double, 420 to 840 and 295 to 590, so each number of the label's 10,
    // 12, 90, 17 doubles. The strip's controls are left out of this scaling.
    EXPECT_EQ(form.Labfuehrungstext1->geometry(), QRect(20, 24, 180, 34)) << "the rest of the form scales";
}

TEST_P(Optionen, WithoutTheStripTheFormKeepsItsSizeAndTheLaunchersChoicesStay)
{
    env.set(QStringLiteral("pdfprint"), true);
    drteams form;
    // The switch has to be set before the form is opened, since that is when the strip is built in
    // and the height added.
    form.showtoolbar = false;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.size(), QSize(420, 260));
    EXPECT_FALSE(form.sharpToolbar->isVisible());
    EXPECT_FALSE(form.tbDrucken->isVisible());
    EXPECT_EQ(form.labAwInfo->text(), QStringLiteral("Hinweis"));
    // The launcher's choices are taken over only together with the strip. Without it the box stays
    // unticked and the setting remains for a later form.
    EXPECT_FALSE(form.getPdfprint->isChecked());
    EXPECT_TRUE(env.flag(QStringLiteral("pdfprint"))) << "the setting is not reset";
    EXPECT_TRUE(form.druckenPDF()) << "the verbs work as ever";
}

TEST_P(Optionen, InitTakesTheLaunchersPdfChoicesAndResetsThem)
{
    env.set(QStringLiteral("pdfprint"), true);
    // One choice is set as a logical value and the other as the text "1"; both count as yes.
    env.set(QStringLiteral("pdfopen"), QStringLiteral("1"));
    env.set(QStringLiteral("pdfpräfix"), QStringLiteral(" Amt "));
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_TRUE(form.getPdfprint->isChecked());
    EXPECT_TRUE(form.GetPdfOpen->isChecked());
    EXPECT_EQ(form.pdfpraefix, QStringLiteral("Amt"));
    // The settings are reset as soon as the form has taken them, so they hold for one form only.
    // The form's own boxes keep the choice from then on.
    EXPECT_FALSE(env.flag(QStringLiteral("pdfprint")));
    EXPECT_FALSE(env.flag(QStringLiteral("pdfopen")));
    ASSERT_TRUE(form.druckenPDF());
    ASSERT_EQ(desktop.urls().size(), 1) << "\"PDF Ausgabe\" opens the file once written";
    EXPECT_EQ(desktop.urls().constFirst().toLocalFile(), form.pdfDateien().constFirst());
    // The prefix was set with blanks around it. It is trimmed and put before the rest of the file
    // name with an underscore.
    EXPECT_EQ(QFileInfo(form.pdfDateien().constFirst()).fileName(), QStringLiteral("Amt_09_05_00_01.pdf"));

    // The first form is still open here. The second one starts unticked because the settings are
    // reset, not because the first form was closed.
    drteams zweite;
    ASSERT_TRUE(oeffnen(zweite));
    EXPECT_FALSE(zweite.getPdfprint->isChecked()) << "the next form starts unticked";
    EXPECT_FALSE(zweite.GetPdfOpen->isChecked());
}

TEST_P(Optionen, TheCatalogueEntryGivesTheHintAndTheInfoButtonOpensItsHelpDocument)
{
    // The help folder is looked for below the working folder, so the test switches to its own
    // folder before anything is opened.
    const Arbeitsordner arbeit(listen.path());
    ASSERT_TRUE(QDir().mkpath(listen.file(QStringLiteral("Docs"))));
    const QString hilfe = listen.write(QStringLiteral("Docs/TeamListe.pdf"), "%PDF-1.4");
    // This file lies one level above the help folder. It is what "../geheim" in the cases below
    // would reach if the name were used as a path.
    listen.write(QStringLiteral("geheim.PDF"), "%PDF-1.4");

    drteams form;
    // The catalogue table is added to this form's data environment, because the hint and the
    // document name are read from the entry found there.
    db::CursorObject repo;
    repo.name = QStringLiteral("Cursor2");
    repo.database = vz::db::kDatabaseFile;
    repo.cursorSource = QStringLiteral("glrepo");
    form.DataEnvironment().cursors().append(repo);
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.pdf, QStringLiteral("teamliste"));
    EXPECT_EQ(form.infotext, QStringLiteral("Nur Teams mit Nummer"));
    EXPECT_EQ(form.labAwInfo->text(), QStringLiteral("Nur Teams mit Nummer"));

    QTest::mouseClick(form.cmdAwInfo, Qt::LeftButton);
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_EQ(desktop.urls().constFirst().toLocalFile(), hilfe) << "folder and name found without regard to case";
    EXPECT_TRUE(boxen().isEmpty());

    struct Fall {
        const char *pdf;
        QString meldung;
    };
    // The program path is fetched after the working folder was changed, and the expected messages
    // are built from it. The messages show the whole path in capitals, so the expected text is
    // converted as well.
    const QString ordner = glPRGPfad();
    const Fall faelle[] = {
        {"", QStringLiteral("Für diese Auswertung wurde kein Dokument hinterlegt!")},
        {"fehlt", QStringLiteral("Die Datei ") + (ordner + QStringLiteral("DOCS/FEHLT.PDF")).toUpper()
                      + QStringLiteral(" wurde nicht gefunden!")},
        {"../geheim", QStringLiteral("Die Datei ") + (ordner + QStringLiteral("DOCS/..GEHEIM.PDF")).toUpper()
                          + QStringLiteral(" wurde nicht gefunden!")},
    };
    // The three cases are an empty name, a name without a file, and a name with a path in it. In
    // the last one the slash is dropped: "../geheim" becomes the plain name "..GEHEIM" inside
    // DOCS, which does not exist.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pdf);
        // Earlier messages are removed so that each case is compared with its own message alone.
        interaction().clear();
        form.pdf = QString::fromUtf8(f.pdf);
        form.infoZeigen();
        EXPECT_EQ(boxen(), QStringList{f.meldung});
    }
    EXPECT_EQ(desktop.urls().size(), 1) << "nothing outside the help folder is opened";
}

TEST_P(Optionen, TheChartAndSortOptionsShowOnlyOnFormsThatOfferThem)
{
    {
        drteams form;
        ASSERT_TRUE(oeffnen(form));
        // A plain form hides and also disables these controls, so that no shortcut reaches a
        // control the user cannot see. The two PDF boxes belong to this set too.
        for (QWidget *w : std::initializer_list<QWidget *>{form.butGrafik, form.getAbSort, form.getcboSortAufAb,
                                                           form.getctrlGrafikDrucken, form.getctrlGrafikLoeschen,
                                                           form.getPdfprint, form.GetPdfOpen, form.Getcsv}) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    }
    for (const char *sprache : {"D", "E"}) {
        SCOPED_TRACE(sprache);
        // The language is read while the form opens, so it is set before the form is made. Each
        // pass uses a new form.
        env.set(QStringLiteral("sprache"), QString::fromLatin1(sprache));
        const bool englisch = QLatin1String(sprache) == QLatin1String("E");
        drteams form;
        form.mitgrafik = true;
        form.MitAufAb = true;
        ASSERT_TRUE(oeffnen(form));
        // The button marks its hotkey with "\<", while the boxes below use "&". The English texts
        // of the boxes carry no hotkey.
        EXPECT_EQ(form.butGrafik->Caption(), englisch ? QStringLiteral("\\<Graphics") : QStringLiteral("\\<Grafik"));
        EXPECT_TRUE(form.butGrafik->isVisible() && form.butGrafik->isEnabled());
        EXPECT_TRUE(form.butGrafik->enabledold && form.butGrafik->visibleold);
        EXPECT_EQ(form.getctrlGrafikDrucken->text(),
                  englisch ? QStringLiteral("print graphics") : QStringLiteral("&Grafik drucken"));
        EXPECT_EQ(form.getctrlGrafikLoeschen->text(),
                  englisch ? QStringLiteral("delete graphics") : QStringLiteral("&Grafik nach Druck löschen"));
        for (getkontroll *k : {form.getctrlGrafikDrucken, form.getctrlGrafikLoeschen, form.getPdfprint,
                               form.GetPdfOpen, form.getAbSort}) {
            EXPECT_TRUE(k->isVisible() && k->isEnabled()) << k->objectName().toStdString();
            EXPECT_FALSE(k->isChecked()) << k->objectName().toStdString();
        }
        EXPECT_TRUE(form.getcboSortAufAb->isVisible());
        // The sort combo is visible but locked. It becomes usable when the box for descending
        // order is ticked, which the next test does.
        EXPECT_FALSE(form.getcboSortAufAb->isEnabled());
        EXPECT_FALSE(form.Getcsv->isVisible()) << "the old spreadsheet box stays hidden";
    }
}

TEST_P(Optionen, DescendingSortsCurDruckenByTheChosenColumn)
{
    drteams form;
    form.MitAufAb = true;
    // The list holds pairs of shown text and value, so this makes three rows with the values
    // nosort, bez and teli_nr. Rows are counted from 1, and nosort is the row chosen at the start.
    form.getcboSortAufAb->setWerteliste(
        QStringLiteral("keine Sortierung,nosort,Bezeichnung,bez,Nummer,teli_nr"));
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.getcboSortAufAb->listIndex(), 1);
    // sortaufab works on curDrucken, so the cursor has to be filled before the first sort.
    ASSERT_TRUE(form.Verarbeitung());
    const QStringList aufsteigend{QStringLiteral("T1 Eins"), QStringLiteral("T2 Zwei"), QStringLiteral("T3 Drei")};
    form.sortaufab();
    EXPECT_EQ(druckzeilen(form), aufsteigend) << "nosort keeps the order";

    // The click is given a position near the left edge; without one it would go to the middle of
    // the control.
    QTest::mouseClick(form.getAbSort, Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(form.getAbSort->isChecked());
    EXPECT_TRUE(form.getcboSortAufAb->isEnabled());
    EXPECT_EQ(form.getcboSortAufAb->wert().toString(), QStringLiteral("bez")) << "the combo's second row";
    form.sortaufab();
    // Sorted by bez in descending order the names run Zwei, Eins, Drei, which gives T2, T1, T3.
    // This differs from the order by number, so it cannot be mistaken for the untouched list.
    EXPECT_EQ(druckzeilen(form),
              (QStringList{QStringLiteral("T2 Zwei"), QStringLiteral("T1 Eins"), QStringLiteral("T3 Drei")}));
    // A column passed as an argument wins over the combo, which still stands on bez.
    form.sortaufab(QStringLiteral("teli_nr"));
    EXPECT_EQ(druckzeilen(form),
              (QStringList{QStringLiteral("T3 Drei"), QStringLiteral("T2 Zwei"), QStringLiteral("T1 Eins")}));

    // a key that is no column changes nothing
    form.sortaufab(QStringLiteral("bez; DELETE FROM teli"));
    // The key is compared with the columns of curDrucken before it is used. An unknown one leads
    // to a message, the order of the previous sort stays, and the stored record T1 is unchanged.
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Die Liste kann nicht nach 'bez; DELETE FROM teli' sortiert werden: "
                                                  "curDrucken hat keine Spalte dieses Namens.")});
    EXPECT_EQ(druckzeilen(form),
              (QStringList{QStringLiteral("T3 Drei"), QStringLiteral("T2 Zwei"), QStringLiteral("T1 Eins")}));
    EXPECT_EQ(gespeichert("T1"), QStringLiteral("Eins"));

    // Taking the tick away locks the combo again and sets it back to nosort, so a column chosen
    // earlier does not stay in force unseen.
    QTest::mouseClick(form.getAbSort, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(form.getcboSortAufAb->isEnabled());
    EXPECT_EQ(form.getcboSortAufAb->wert().toString(), QStringLiteral("nosort"));
}

TEST_P(Optionen, TheChartPictureIsMadeOnceAndReusedUntilItIsDeleted)
{
    drteams form;
    form.mitgrafik = true;
    ASSERT_TRUE(oeffnen(form));
    const QString bild = listen.file(QStringLiteral("tmp/KORVA_TEMP.GIF"));

    ASSERT_TRUE(form.Drucken(false)) << "without \"Grafik drucken\" no chart";
    EXPECT_TRUE(grafikAufrufe.isEmpty());

    form.getctrlGrafikDrucken->setChecked(true);
    ASSERT_TRUE(form.Drucken(false));
    ASSERT_TRUE(form.druckenPDF());
    // Each entry holds the chart type and whether the chart was made for an output. The preview
    // made the picture, and the PDF output found it already there.
    EXPECT_EQ(grafikAufrufe, (QList<QPair<int, bool>>{{51, true}})) << "the second output reuses the picture";
    EXPECT_EQ(form.grafikGefuellt, 1);
    EXPECT_TRUE(QFile::exists(bild));
    // The layout finds the picture through this cursor, which holds the file's path and the
    // heading. The pointer is used to the end of the test, so the cursor has to stay open across
    // all outputs.
    db::Cursor *ini = form.cursor(QStringLiteral("curGrafikIni"));
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed(), bild);
    EXPECT_EQ(ini->value(QStringLiteral("Grafik_Kopf")).toString().trimmed(), QStringLiteral("Teams"));

    form.getctrlGrafikLoeschen->setChecked(true);
    // This output still uses the picture made earlier and deletes it afterwards. The next one
    // finds none and makes it again, which brings the count from 1 to 2 and not to 3.
    ASSERT_TRUE(form.Drucken(true));
    EXPECT_FALSE(QFile::exists(bild)) << "deleted after the output";
    EXPECT_EQ(ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed(), QString());
    ASSERT_TRUE(form.Drucken(true));
    EXPECT_EQ(grafikAufrufe.size(), 2) << "with the picture deleted each output makes a new one";

    // the button shows the chart
    form.grafikerstellen(false);
    // The second value is false when the chart is only shown. Afterwards curDrucken is selected
    // again and stands on a row, so an output that follows starts from the right cursor.
    EXPECT_EQ(grafikAufrufe.last(), (QPair<int, bool>{51, false}));
    EXPECT_EQ(form.datensitzung()->selectedAlias().toLower(), QStringLiteral("curdrucken"));
    EXPECT_TRUE(form.cursor(QStringLiteral("curDrucken"))->onRow());

    // a missing picture keeps its name
    ASSERT_TRUE(ini->replace(QStringLiteral("Grafik_Datei"), QStringLiteral("/gibt/es/nicht.gif")).ok());
    form.grafikloeschen();
    // The name is emptied only when a file was deleted, as after the output above. Here there was
    // nothing to delete, so the entry stays as it was.
    EXPECT_EQ(ini->value(QStringLiteral("Grafik_Datei")).toString().trimmed(), QStringLiteral("/gibt/es/nicht.gif"));
}

TEST_P(Optionen, ExcelWritesCurDruckenAsASpreadsheetInItsFolderAndOpensIt)
{
    const QString ordner = listen.file(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The export folder comes from the settings with a trailing backslash, which is accepted on
    // any platform.
    env.set(QStringLiteral("tkdatpfad"), ordner + u'\\');
    env.set(QStringLiteral("tkendung"), QStringLiteral("XLS"));
    env.set(QStringLiteral("tkname"), QStringLiteral("EXCEL97"));
    QStringList angeboten, filter;
    QString antwort = QStringLiteral("vorschlag");
    // Replaces the save dialog. It notes what was offered and answers with the suggestion, or with
    // the text in antwort. It refers to variables of this test and is usable only while the test
    // runs.
    glSetSpeicherDateiwahl([&](QWidget *, const QString &vorschlag, const QString &f, const QString &) {
        angeboten << vorschlag;
        filter << f;
        return antwort == QLatin1String("vorschlag") ? vorschlag : antwort;
    });

    const QString arbeitVorher = QDir::currentPath();
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    QTest::mouseClick(form.Cmdexcel1, Qt::LeftButton);
    ASSERT_EQ(angeboten.size(), 1);
    const QFileInfo datei(angeboten.constFirst());
    EXPECT_EQ(datei.absolutePath(), ordner);
    // The setting says XLS, but the content written is the newer format, so both the name and the
    // filter are changed to match it.
    EXPECT_TRUE(datei.fileName().endsWith(QStringLiteral(".XLSX"))) << "the file is XLSX: " << datei.fileName().toStdString();
    // Eight characters of name and the five of ".XLSX" make 13.
    EXPECT_EQ(datei.fileName().size(), 13) << "a new name of eight characters";
    EXPECT_EQ(filter, QStringList{QStringLiteral("XLSX (*.xlsx)")});
    QFile f(datei.absoluteFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An XLSX file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(f.read(2) == "PK") << "a spreadsheet file";
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_EQ(desktop.urls().constFirst().toLocalFile(), datei.absoluteFilePath());
    EXPECT_EQ(form.excelFelder, 0);

    // the dialog left without a choice writes nothing
    antwort = QString();
    form.lexcelfelder = true;
    form.Excel();
    // The one file is still that of the first export, so leaving the dialog wrote nothing.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(form.excelFelder, 1) << "the fields are prepared before the dialog";

    // the old way: the form's own export in that folder
    form.lexcelcsv = true;
    form.Excel();
    // The backslash of the setting arrives here as a slash. The number of dialogs stays at 2,
    // since this way does not ask for a file name.
    EXPECT_EQ(form.csvOrdner, QStringList{ordner + u'/'});
    EXPECT_EQ(angeboten.size(), 2);
    EXPECT_EQ(QDir::currentPath(), arbeitVorher) << "the working folder is untouched";
}

TEST_P(Optionen, ExportHandsEachChosenLayoutToTheExportDialogInTheFormsTables)
{
    drteams form(QStringLiteral("teamliste\r\nteamkurz"));
    ASSERT_TRUE(oeffnen(form));
    // The choice is a list in which each layout is closed by a carriage return. The export follows
    // its order.
    wahl = QStringLiteral("teamliste\rteamkurz\r");
    QTest::mouseClick(form.Cmdexport1, Qt::LeftButton);
    EXPECT_EQ(exportiert, (QStringList{layoutText(QStringLiteral("teamliste")), layoutText(QStringLiteral("teamkurz"))}));
    ASSERT_EQ(exportSitzungen.size(), 2);
    // The dialog is given the form's own data session. In another session it would not find the
    // form's curDrucken.
    EXPECT_EQ(exportSitzungen.constFirst(), form.datensitzung());
    // After several layouts oReport keeps the one handled last.
    EXPECT_EQ(form.oReport.bezeichnung, layoutText(QStringLiteral("teamkurz")));

    // without an export dialog the user is told and nothing is written
    kl::setExportdialog({});
    wahl = QStringLiteral("teamliste\r");
    interaction().clear();
    // The missing dialog makes the verb return false, so a caller can tell it from a finished
    // export.
    EXPECT_FALSE(form.Export());
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Der Export ist in diesem Programm nicht eingerichtet; die Liste '%1' "
                                                  "wurde nicht exportiert.")
                                       .arg(layoutText(QStringLiteral("teamliste")))});
}

TEST_P(Optionen, TheFromToFormPrintsItsOneLayoutAlsoWithoutTablesOfItsOwn)
{
    for (bool tabellen : {true, false}) {
        SCOPED_TRACE(tabellen);
        // These lists belong to the fixture and live through both passes, so they are emptied for
        // each form.
        gezeigt.clear();
        gedruckt.clear();
        vonbisteams form(tabellen);
        ASSERT_TRUE(oeffnen(form));
        EXPECT_EQ(form.windowTitle(), QString());
        EXPECT_EQ(form.cToolBar, QStringLiteral("tbListenAuswertungen"));
        EXPECT_TRUE(kl::formFlag(&form, "lVorschauButton") && kl::formFlag(&form, "lExcelButton"));
        // The form gets a data session even when it has no tables of its own; Verarbeitung needs
        // one to create curDrucken in.
        ASSERT_NE(form.datensitzung(), nullptr);
        // The verbs are called by name, as a toolbar does that does not know the form's class.
        // False shows the list and true prints it, so each of the two records gets one entry.
        EXPECT_TRUE(kl::rufeVerb(&form, "Drucken", {false}));
        EXPECT_TRUE(kl::rufeVerb(&form, "Drucken", {true}));
        ASSERT_EQ(gezeigt.size(), 1);
        EXPECT_EQ(gezeigt.constFirst().value(0), QStringLiteral("Kurz Eins"));
        EXPECT_EQ(gedruckt.size(), 1);
        // This form has no PDF output and no export. A caller can ask for a verb first instead of
        // calling it and failing.
        EXPECT_FALSE(kl::hatVerb(&form, "druckenPDF"));
        EXPECT_FALSE(kl::hatVerb(&form, "Export"));

        interaction().clear();
        form.cbericht = QStringLiteral("fehlt");
        EXPECT_FALSE(form.Drucken(false));
        EXPECT_EQ(boxen(), QStringList{layoutText(QStringLiteral("fehlt")) + u'\r'
                                       + QStringLiteral("Die hinterlegte Liste ist nicht vorhanden!")});
        // With a single layout no choice is offered, not even when the layout is missing.
        EXPECT_TRUE(angeboten.isEmpty());
    }
}

TEST_P(Optionen, TheDateCardFormChoosesAmongItsReportsAndExportsThem)
{
    kartei form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(form.cToolBar, QStringLiteral("tbListenAuswertungenExcel"));
    ASSERT_EQ(form.Pageframe1->count(), 3);
    EXPECT_EQ(form.Pageframe1->tabText(0), QStringLiteral("Selektion"));
    EXPECT_EQ(form.Pageframe1->tabText(1), QStringLiteral("Ergebnis"));
    EXPECT_EQ(form.Pageframe1->tabText(2), QStringLiteral("Details"));
    EXPECT_EQ(form.pageframe(), form.Pageframe1);

    // The answer for the layout choice is set beforehand and serves both the preview and the
    // export.
    wahl = QStringLiteral("teamkurz\r");
    EXPECT_TRUE(form.Drucken(false));
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.constFirst().constFirst(), QStringLiteral("Kurz Eins"));
    EXPECT_TRUE(kl::rufeVerb(&form, "Export"));
    EXPECT_EQ(exportiert, QStringList{layoutText(QStringLiteral("teamkurz"))});
    EXPECT_EQ(form.oReport.report, layoutText(QStringLiteral("teamkurz")));
    // The choice was offered twice, once for the preview and once for the export: the form does
    // not remember the first answer.
    EXPECT_EQ(angeboten.size(), 2);
}

// Runs each TEST_P above with the SQLite engine; without this line none of them would run. A
// further engine is added to the list of values. The .moc include that follows is needed because
// classes with Q_OBJECT are defined in this source file.
INSTANTIATE_TEST_SUITE_P(Engines, Optionen, ::testing::Values(db::Engine::Sqlite), vz::test::engineName);

#include "test_glbericht_parameter_optionen.moc"
