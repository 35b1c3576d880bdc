// The export dialog glrepoexpo and the chart window glrepografik of the
// report forms, over working cursors of a report form's session.

#include "forms/berichte/glrepoexpo.h"
#include "forms/berichte/glrepografik.h"

#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "platform/db/session.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/report/rowsource.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vz;

namespace {

// The test database gets this one table, but the tests below don't read it. They work on cursors
// that are created in the session at run time, such as curDrucken, curGrafikIni and curGrafik.
const char *const kWoerterbuch = R"(
table leer
kind shared
field nr      C 6
end
)";

// Gives each test a database session, an environment whose paths lie in a temporary folder, a form
// runner that plays scripted steps, and a recording desktop. A test first sets the environment and
// builds its cursors, then constructs the form, calls prepare() and operates the widgets or
// methods directly. Results are read back from the widgets, the cursors, the files in the folder
// and the list of messages shown.
class Berichtausgabe : public vz::test::DbSessionTest {
protected:
    const char *dictionary() const override { return kWoerterbuch; }

    void SetUp() override
    {
        // The base class comes first because databasePtr() below needs its database. An ASSERT or
        // a skip inside the base SetUp leaves only that function, so the state is asked for here
        // before anything is built on it.
        DbSessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The environment is handed over by address, so it has to be a member of the fixture and
        // is withdrawn again in TearDown. The tvtemppfad entry set below ends in a slash; two
        // tests compare paths that are built from it.
        setProjektUmgebung(&env);
        set("ohnemeldungen", "0");
        set("user_nr", "7");
        set("keinpasswort", "1");
        set("resize", "0");
        set("tvtemppfad", dir.path() + u'/');
        runner.install();
        desktop.install();
        // create() returns a result, not a session. The fixture keeps its own shared pointer to
        // it, because the tests pass the session to the forms and also look into its cursors
        // themselves.
        auto s = db::Session::create(databasePtr());
        ASSERT_TRUE(s.ok());
        sitzung = *s;
        db::setCurrentSession(sitzung);
    }
    void TearDown() override
    {
        // Undoes SetUp from the top down: first the file chooser, whose lambda holds a pointer to
        // this fixture, then the session, then the environment, and last the base class with the
        // database the session was created on.
        glSetSpeicherDateiwahl({});
        sitzung.reset();
        setProjektUmgebung(nullptr);
        DbSessionTest::TearDown();
    }

    void set(const char *name, const QString &wert) { env.set(QString::fromUtf8(name), wert); }
    // Lets a test pass a plain literal. The converted text selects the QString overload above, so
    // this does not call itself.
    void set(const char *name, const char *wert) { set(name, QString::fromUtf8(wert)); }
    QStringList gezeigt()
    {
        // Returns the texts in the order they were shown, counted from the start of the test or
        // the last interaction().clear(). A comparison with a one-element list therefore also
        // shows that no earlier step put up a message.
        QStringList texte;
        for (const auto &s : interaction().shown())
            texte << s.box.text;
        return texte;
    }
    // The file dialog answers `antwort` and records where it opened.
    void dateiwahl(const QString &antwort)
    {
        // The answer is captured by copy, since the chooser is called long after this function has
        // returned. Each call replaces the chooser set before it, and an empty answer stands for
        // leaving the dialog without a choice.
        glSetSpeicherDateiwahl([this, antwort](QWidget *, const QString &ordner, const QString &filter, const QString &) {
            dialogOrdner << ordner;
            dialogFilter << filter;
            return antwort;
        });
    }

    // curGrafikIni with its one row and curGrafik with the data sets, each a
    // caption and its values (captions "Wert 1", "Wert 2", ...).
    void grafikdaten(const QString &kopf, int paare, const QList<QPair<QString, QList<double>>> &saetze,
                     const QString &datei = {})
    {
        // The helper returns void because the ASSERT macros need that, and a failure here leaves
        // only the helper, not the calling test. A test that wants a second set of data closes
        // both aliases before it calls again.
        auto ini = sitzung->createCursor(QStringLiteral("curGrafikIni"),
                                         QStringLiteral("Grafik_Kopf C (100),Grafik_Datei C (250),Anzahl_Spalten I"));
        ASSERT_TRUE(ini.ok()) << ini.error().text.toStdString();
        VZ_ASSERT_OK((*ini)->append({{QStringLiteral("Grafik_Kopf"), kopf},
                                     {QStringLiteral("Grafik_Datei"), datei},
                                     {QStringLiteral("Anzahl_Spalten"), paare}}));
        QStringList felder{QStringLiteral("bez C (150)")};
        // The cursor has twenty pairs of fields whatever `paare` says. The count in curGrafikIni
        // can thus differ from the fields that exist, which the case with 21 pairs makes use of.
        for (int n = 1; n <= 20; ++n)
            felder << QStringLiteral("Feld%1_Bez C (100)").arg(n) << QStringLiteral("Feld%1_Wert B (2)").arg(n);
        auto daten = sitzung->createCursor(QStringLiteral("curGrafik"), felder.join(u','));
        ASSERT_TRUE(daten.ok()) << daten.error().text.toStdString();
        for (const auto &[bez, werte] : saetze) {
            db::RowValues zeile{{QStringLiteral("bez"), bez}};
            for (int n = 1; n <= werte.size(); ++n) {
                // The captions are stored with blanks around them on purpose: "  Wert 2 " has to
                // arrive in the chart as "Wert 2", so the expected sheets also cover the trimming.
                zeile.insert(QStringLiteral("Feld%1_Bez").arg(n), QStringLiteral("  Wert %1 ").arg(n));
                zeile.insert(QStringLiteral("Feld%1_Wert").arg(n), werte[n - 1]);
            }
            VZ_ASSERT_OK((*daten)->append(zeile));
        }
        VZ_ASSERT_OK((*daten)->first());
    }
    QString grafikDatei() const
    {
        // Reads the current row and expects curGrafikIni to be open. Trimming removes the padding
        // of the C (250) field, so that a blank field compares equal to QString().
        return sitzung->cursor(QStringLiteral("curGrafikIni"))->value(QStringLiteral("Grafik_Datei")).toString().trimmed();
    }
    // The data sheet as rows of texts: the column headers first, then each
    // row's header and items.
    static QStringList blatt(const olegraph &g)
    {
        // Columns and rows of the sheet count from 1. The header line has no corner cell, while a
        // data line begins with its row header. A pie row without a header therefore starts with
        // the separator, as in "|12.6|3".
        QStringList out;
        QStringList kopf;
        for (int c = 1; c <= g.cols(); ++c)
            kopf << g.getcolheader(c);
        out << kopf.join(u'|');
        for (int r = 1; r <= g.rows(); ++r) {
            QStringList zeile{g.getrowheader(r)};
            for (int c = 1; c <= g.cols(); ++c)
                zeile << QString::number(g.getitem(r, c));
            out << zeile.join(u'|');
        }
        return out;
    }

    projektumgebung env;
    ui::ScriptedFormRunner runner;
    ui::RecordingDesktop desktop;
    vz::test::TempDir dir;
    std::shared_ptr<db::Session> sitzung;
    // One entry is added for each opening of the file dialog, so last() is valid only after
    // dateiWaehlen() or speichern() has asked the chooser.
    QStringList dialogOrdner, dialogFilter;
};

} // namespace

// ---- glrepoexpo

TEST_P(Berichtausgabe, TheExportDialogProposesAFileAndFollowsTheFormatAndTheFileDialog)
{
    set("exportpfad", dir.path() + QStringLiteral("/EXPORT/"));
    oreport bericht;
    // The path has backslashes, a folder and the extension .frx. Only the base name gl_todo may
    // survive into the proposal, which joins it to exportpfad and the extension of the format.
    bericht.report = QStringLiteral(".\\listen\\gl_todo.frx");
    glrepoexpo form(bericht, sitzung);
    ASSERT_TRUE(form.prepare());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Drucken Export"));
    EXPECT_EQ(form.getcboAusgabeFormat->currentText(), QStringLiteral("PDF-Format"));
    EXPECT_EQ(form.getcboAusgabeFormat->count(), 7);
    EXPECT_TRUE(form.getAusgabeDatei->isReadOnly());
    EXPECT_TRUE(form.getctrlAutoStarten->isChecked());
    EXPECT_EQ(form.getctrlAutoStarten->text(), QStringLiteral(" Mit verknüpfter Anwendung starten"));
    EXPECT_FALSE(form.getctrlEMail->isChecked());
    const QString vorschlag = dir.path() + QStringLiteral("/EXPORT/gl_todo.pdf");
    EXPECT_EQ(form.getAusgabeDatei->text(), vorschlag);

    // A change of format replaces just the extension: FDOC gives .txt, HTML gives .html, and going
    // back to PDF restores the first proposal exactly.
    ASSERT_TRUE(form.formatWaehlen(QStringLiteral("FDOC")));
    EXPECT_EQ(form.getAusgabeDatei->text(), dir.path() + QStringLiteral("/EXPORT/gl_todo.txt"));
    form.formatWaehlen(QStringLiteral("HTML"));
    EXPECT_EQ(form.getAusgabeDatei->text(), dir.path() + QStringLiteral("/EXPORT/gl_todo.html"));
    form.formatWaehlen(QStringLiteral("PDF"));
    EXPECT_EQ(form.getAusgabeDatei->text(), vorschlag);

    form.formatWaehlen(QStringLiteral("HTML"));
    // The answer has no extension, so the dialog appends that of the chosen format: "liste"
    // becomes "liste.html". The second answer already carries it and must not turn into
    // "liste.html.html".
    dateiwahl(dir.file(QStringLiteral("liste")));
    form.dateiWaehlen();
    EXPECT_EQ(form.getAusgabeDatei->text(), dir.file(QStringLiteral("liste.html")));
    dateiwahl(dir.file(QStringLiteral("liste.html")));
    form.dateiWaehlen();
    EXPECT_EQ(form.getAusgabeDatei->text(), dir.file(QStringLiteral("liste.html")));
    EXPECT_EQ(dialogFilter.last(), QString()) << "all files";

    dateiwahl(QString());
    form.dateiWaehlen();
    EXPECT_EQ(form.getAusgabeDatei->text(), QString()) << "leaving the dialog empties the field";
    // With the field emptied, weiter() has to refuse and name the reason. The list of messages
    // holds just this one, so none of the format and file changes above reported anything.
    EXPECT_FALSE(form.weiter());
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Sie müssen eine Ausgabe-Datei angeben")});
}

// The language is set before the form is constructed, and title, labels and check boxes are
// compared after prepare(). The English text of the start option has no leading blank, unlike the
// German one.
TEST_P(Berichtausgabe, TheExportDialogSpeaksEnglishOnRequest)
{
    set("sprache", "E");
    oreport bericht;
    bericht.report = QStringLiteral("liste.frx");
    glrepoexpo form(bericht, sitzung);
    ASSERT_TRUE(form.prepare());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Export"));
    EXPECT_EQ(form.labFormat->text(), QStringLiteral("Format"));
    EXPECT_EQ(form.labDatei->text(), QStringLiteral("Save as"));
    EXPECT_EQ(form.getctrlAutoStarten->text(), QStringLiteral("Start with linked Application"));
    EXPECT_EQ(form.getctrlEMail->text(), QStringLiteral("Send as E-Mail"));
}

TEST_P(Berichtausgabe, WeiterExportsOverTheCallersCursorAndTheDialogStaysOpen)
{
    // This cursor supplies the rows of the report. The umlauts in both texts show later that the
    // HTML file is written as UTF-8.
    auto c = sitzung->createCursor(QStringLiteral("curDrucken"), QStringLiteral("betreff C (40)"));
    ASSERT_TRUE(c.ok());
    VZ_ASSERT_OK((*c)->append({{QStringLiteral("betreff"), QStringLiteral("Bänke streichen")}}));
    VZ_ASSERT_OK((*c)->append({{QStringLiteral("betreff"), QStringLiteral("Laub räumen")}}));
    oreport bericht;
    // A minimal layout with one detail band that prints the field betreff. Its base name gl_todo
    // is also what the names of the exported files are made from.
    bericht.report = dir.write(QStringLiteral("gl_todo.frx"), "layout 1\n[detail height=5]\nfield 0 0 80 5 : betreff\n");
    bericht.bezeichnung = bericht.report;
    set("exportpfad", dir.path());

    bool zweimal = false;
    // The step runs while glrepoexpoOeffnen() has the form open. The cast relies on the registered
    // name, since the runner passes just a ui::Form.
    runner.onForm(QStringLiteral("glrepoexpo"), [&](ui::Form &f) {
        auto &form = static_cast<glrepoexpo &>(f);
        // The start option is checked when the form opens, as the first test shows. It is cleared
        // here so that the export only writes its files.
        form.getctrlAutoStarten->setChecked(false);
        form.formatWaehlen(QStringLiteral("HTML"));
        // An ASSERT in a lambda leaves only the lambda. In that case `zweimal` keeps its false and
        // the check after the run fails too.
        ASSERT_TRUE(form.weiter());
        EXPECT_FALSE(form.isClosed()) << "the dialog stays open for another export";
        form.formatWaehlen(QStringLiteral("XML"));
        zweimal = form.weiter();
        // weiter() does not close the form, so the step has to end the dialog itself. Otherwise
        // the run would be recorded as left open.
        form.butweiterabbrechen1->Command2->Click();
    });
    glrepoexpoOeffnen(bericht, sitzung);
    ASSERT_EQ(runner.runs().size(), 1);
    EXPECT_TRUE(runner.runs()[0].opened);
    EXPECT_FALSE(runner.runs()[0].leftOpen);
    EXPECT_TRUE(zweimal);
    QFile html(dir.file(QStringLiteral("gl_todo.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Bänke streichen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Laub räumen")));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("gl_todo.xml"))));
    EXPECT_TRUE(sitzung->cursor(QStringLiteral("curDrucken"))) << "the caller's cursor stays open";
    EXPECT_TRUE(gezeigt().isEmpty()) << gezeigt().join(u'\n').toStdString();
}

// ---- glrepografik

TEST_P(Berichtausgabe, WithoutArgumentsAPieOfTheFirstDataSetWithNonZeroValuesOnly)
{
    // Heading and name of the set are stored with blanks around them and the first value is zero.
    // That covers the trimming of the caption and the omission of empty slices in one case.
    grafikdaten(QStringLiteral(" Kosten 2026 "), 3,
                {{QStringLiteral(" Bauhof "), {0, 12.6, 3}}, {QStringLiteral("Grünpflege"), {1, 2, 3}}});
    glrepografik form(sitzung);
    ASSERT_TRUE(form.prepare());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Grafik"));
    EXPECT_EQ(form.getcboArt->currentText(), QStringLiteral("Kreis 3D"));
    EXPECT_EQ(form.oleGrafik->charttype(), -4102);
    EXPECT_TRUE(form.butZurueck->isEnabled());
    EXPECT_TRUE(form.butVorwaerts->isEnabled());
    // The value 0 of "Wert 1" gets no column. The column header shows the value rounded to a whole
    // number, 12.6 as 13, while the cell keeps 12.6, so the slice itself stays exact.
    EXPECT_EQ(blatt(*form.oleGrafik), (QStringList{QStringLiteral("Wert 2:  13|Wert 3:  3"), QStringLiteral("|12.6|3")}));
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Kosten 2026\rBauhof"));
}

TEST_P(Berichtausgabe, APieOfZerosIsOneColumnAndTheStepsStopAtTheEnds)
{
    grafikdaten(QStringLiteral("Stunden"), 2,
                {{QStringLiteral("Eins"), {0, 0}}, {QStringLiteral("Zwei"), {4, 0}}, {QStringLiteral("Drei"), {1, 1}}});
    glrepografik form(sitzung, 5);
    ASSERT_TRUE(form.prepare());
    // With both values zero, leaving out the zeros would give a sheet without columns. A single
    // column "Spalte 1" with the value 0 takes their place.
    EXPECT_EQ(blatt(*form.oleGrafik), (QStringList{QStringLiteral("Spalte 1"), QStringLiteral("|0")}));
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Stunden\rEins"));

    // The form stands on the first set, so going back shows the message and moves nothing. Two
    // steps forward then reach "Drei", and the third adds the second message.
    form.zurueck();
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Es sind keine weiteren Datensätze vorhanden")});
    form.vorwaerts();
    form.vorwaerts();
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Stunden\rDrei"));
    form.vorwaerts();
    EXPECT_EQ(gezeigt().size(), 2);
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Stunden\rDrei")) << "no move past the last";

    // Changing the index of the combo box is enough to rebuild the chart, just as a choice by the
    // user is. The caption falls back from "Drei" to "Eins", which shows that the position was
    // reset as well.
    form.getcboArt->setCurrentIndex(form.getcboArt->findText(QStringLiteral("Kreis explodiert")));
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Stunden\rEins")) << "a new kind starts at the first set";
    // For this kind both step buttons are switched off, in contrast to the pies, which show one
    // data set at a time.
    form.getcboArt->setCurrentIndex(form.getcboArt->findText(QStringLiteral("Balken")));
    EXPECT_FALSE(form.butVorwaerts->isEnabled());
    EXPECT_FALSE(form.butZurueck->isEnabled());
}

TEST_P(Berichtausgabe, ColumnsChartEverySetWithTheFirstSetsCaptions)
{
    grafikdaten(QStringLiteral("Kosten"), 4,
                {{QStringLiteral("Nord"), {1, 2, 3, 4}},
                 {QStringLiteral("Süd"), {5, 6, 7, 8}},
                 {QStringLiteral("West"), {9, 10, 11, 12.5}}});
    glrepografik form(sitzung, 51);
    ASSERT_TRUE(form.prepare());
    // The sheet is turned round against the cursor: each data set becomes a column and each pair a
    // row. The row headers come from the captions of the first set, so the 12.5 of "West" stands
    // in row "Wert 4", third column.
    EXPECT_EQ(blatt(*form.oleGrafik), (QStringList{QStringLiteral("Nord|Süd|West"), QStringLiteral("Wert 1|1|5|9"),
                                                   QStringLiteral("Wert 2|2|6|10"), QStringLiteral("Wert 3|3|7|11"),
                                                   QStringLiteral("Wert 4|4|8|12.5")}));
    EXPECT_EQ(form.oleGrafik->caption(), QStringLiteral("Kosten"));
    EXPECT_FALSE(form.butVorwaerts->isEnabled());

    // Both aliases must be free before grafikdaten() can create them again with other data.
    sitzung->close(QStringLiteral("curGrafikIni"));
    sitzung->close(QStringLiteral("curGrafik"));
    grafikdaten(QStringLiteral("Kosten"), 2, {{QStringLiteral("Nord"), {2.5, 7}}});
    glrepografik einzeln(sitzung, 51);
    ASSERT_TRUE(einzeln.prepare());
    // With a single data set the row headers carry the rounded value as well, 2.5 as 3 and 7 as 7.
    // With three sets above they carry the caption alone, as one row then holds several values.
    EXPECT_EQ(blatt(*einzeln.oleGrafik), (QStringList{QStringLiteral("Nord"), QStringLiteral("Wert 1:  3|2.5"),
                                                      QStringLiteral("Wert 2:  7|7")}));
}

TEST_P(Berichtausgabe, DirectModeWritesThePictureThatALayoutPrintsAndNeverShows)
{
    // The name is built from tvtemppfad, whose closing slash gives exactly one separator. The same
    // name goes into Grafik_Datei below, and glrepografikOeffnen() must return it.
    const QString datei = glrepografikTempDatei();
    EXPECT_EQ(datei, dir.path() + QStringLiteral("/KORVA_TEMP.GIF"));
    grafikdaten(QStringLiteral("Kosten"), 2, {{QStringLiteral("Nord"), {10, 20}}, {QStringLiteral("Süd"), {30, 5}}},
                datei);
    EXPECT_EQ(glrepografikOeffnen(sitzung, 51, true), datei);
    ASSERT_EQ(runner.runs().size(), 1);
    // The run is recorded as opened although no step was scripted for the form: direct mode has to
    // finish by itself, without anyone pressing a button.
    EXPECT_TRUE(runner.runs()[0].opened);
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_EQ(QImageReader(datei).format(), QByteArray("gif"));

    // The report layer prints it as a picture.
    const report::Result<report::Layout> layout = report::Layout::parse(
        QStringLiteral("layout 1\n[title height=60]\npicture 0 0 90 60 : \"%1\"\n").arg(datei), dir.file("l.frx"));
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    report::MemoryRowSource zeilen(QStringLiteral("curDrucken"), {{QStringLiteral("nr"), report::ColumnType::Integer, 4, 0}});
    zeilen.addRow({1});
    const report::Result<report::Report> bericht = report::Report::prepare(*layout, zeilen);
    ASSERT_TRUE(bericht.ok());
    const report::Result<report::Document> doc = bericht->run();
    ASSERT_TRUE(doc.ok());
    bool bild = false;
    // value(0) yields an empty page if the document has none, so the test fails instead of reading
    // past the end. The size 600 x 400 shows that the picture was really loaded, not just that the
    // layout has a place for it.
    for (const report::Item &i : doc->pages.value(0).items)
        bild = bild || (i.kind == report::Item::Kind::Picture && i.image.size() == QSize(600, 400));
    EXPECT_TRUE(bild);
}

TEST_P(Berichtausgabe, SavingKeepsTheNameOnlyOfAPictureThatWasWritten)
{
    grafikdaten(QStringLiteral("Kosten"), 1, {{QStringLiteral("Nord"), {10}}});
    glrepografik form(sitzung, 51);
    ASSERT_TRUE(form.prepare());

    const QString gif = dir.file(QStringLiteral("Kosten.GIF"));
    dateiwahl(gif);
    EXPECT_TRUE(form.speichern());
    EXPECT_EQ(dialogOrdner.last(), dir.path() + u'/') << "the dialog opens in the temporary folder";
    EXPECT_EQ(dialogFilter.last(), QStringLiteral("GIF (Graphics Interchange Format) (*.gif)"));
    // After a successful save the chosen name stands in curGrafikIni, where a later print finds
    // it.
    EXPECT_EQ(grafikDatei(), gif);
    EXPECT_TRUE(QImageReader(gif).canRead());
    EXPECT_FALSE(form.isClosed()) << "the window stays open after saving";

    // An existing file of another kind is neither written nor named, so that
    // nothing deletes it after the print.
    const QString png = dir.write(QStringLiteral("foto.png"), "eigene Datei");
    // The form refuses the extension before it opens the file for writing. It also clears the name
    // of the GIF saved before, and the unchanged content is compared byte for byte below.
    dateiwahl(png);
    EXPECT_FALSE(form.speichern());
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Das Grafikformat PNG wird nicht unterstützt.")});
    EXPECT_EQ(grafikDatei(), QString());
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("eigene Datei"));

    // Saves the GIF once more so that Grafik_Datei is filled again. Without this the field would
    // be blank from the refused PNG, and the check after the cancelled dialog would show nothing.
    dateiwahl(gif);
    EXPECT_TRUE(form.speichern());
    dateiwahl(QString());
    EXPECT_FALSE(form.speichern());
    EXPECT_EQ(grafikDatei(), QString()) << "no choice empties the field";
}

TEST_P(Berichtausgabe, FaultyChartDataAreRefusedWithAGermanMessage)
{
    // `anlegen` puts the cursors into the faulty state and `meldung` is the one message expected
    // for it. The functions run later, inside the loop, after the cursors of the previous case are
    // closed.
    struct Fall {
        const char *was;
        std::function<void()> anlegen;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"no ini cursor", [] {}, "Die Grafik kann nicht erstellt werden: die Tabelle curGrafikIni ist nicht geöffnet."},
        {"ini without a row",
         [&] {
             ASSERT_TRUE(sitzung->createCursor(QStringLiteral("curGrafikIni"),
                                               QStringLiteral("Grafik_Kopf C (100),Grafik_Datei C (250),Anzahl_Spalten I"))
                             .ok());
         },
         "Die Grafik kann nicht erstellt werden: die Tabelle curGrafikIni enthält keine Zeile."},
        {"ini without the count",
         [&] {
             ASSERT_TRUE(sitzung->createCursor(QStringLiteral("curGrafikIni"),
                                               QStringLiteral("Grafik_Kopf C (100),Grafik_Datei C (250)"))
                             .ok());
         },
         "Die Grafik kann nicht erstellt werden: in der Tabelle curGrafikIni fehlt das Feld Anzahl_Spalten."},
        {"a pair beyond the fields",
         [&] {
             // The helper leaves the count 3 in curGrafikIni. Then curGrafik is replaced by a
             // cursor with two pairs, so the third pair is missing and its caption field is the
             // first one reported.
             grafikdaten(QStringLiteral("K"), 3, {{QStringLiteral("A"), {1, 2, 3}}});
             sitzung->close(QStringLiteral("curGrafik"));
             ASSERT_TRUE(sitzung->createCursor(QStringLiteral("curGrafik"),
                                               QStringLiteral("bez C (150),Feld1_Bez C (100),Feld1_Wert B (2),"
                                                              "Feld2_Bez C (100),Feld2_Wert B (2)"))
                             .ok());
         },
         "Die Grafik kann nicht erstellt werden: in der Tabelle curGrafik fehlt das Feld Feld3_Bez."},
        {"values as text",
         [&] {
             // Here the value field exists but is a character field. The type is checked as well
             // as the name, so the case has to give another message than the missing field.
             grafikdaten(QStringLiteral("K"), 1, {{QStringLiteral("A"), {1}}});
             sitzung->close(QStringLiteral("curGrafik"));
             ASSERT_TRUE(sitzung->createCursor(QStringLiteral("curGrafik"),
                                               QStringLiteral("bez C (150),Feld1_Bez C (100),Feld1_Wert C (10)"))
                             .ok());
         },
         "Die Grafik kann nicht erstellt werden: das Feld Feld1_Wert der Tabelle curGrafik ist kein Zahlenfeld."},
        {"more than twenty pairs",
         [&] { grafikdaten(QStringLiteral("K"), 21, {{QStringLiteral("A"), {1}}}, dir.file(QStringLiteral("x.gif"))); },
         "Die Grafik kann nicht erstellt werden: die Anzahl der Wertepaare (21) ist größer als 20."},
    };
    // In the last case the helper creates twenty pairs for a count of 21. The message names the
    // limit and not a missing Feld21_Bez, so the limit is tested before the fields are.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Messages add up during a test, and each case expects exactly its own.
        interaction().clear();
        for (const char *alias : {"curGrafikIni", "curGrafik"})
            sitzung->close(QString::fromLatin1(alias));
        f.anlegen();
        glrepografikOeffnen(sitzung, 51, true);
        EXPECT_EQ(gezeigt(), QStringList{QString::fromUtf8(f.meldung)});
        // Only the last case names x.gif as its target. There it shows that refused data leave no
        // picture behind.
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("x.gif"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Berichtausgabe, ::testing::Values(db::Engine::Sqlite), vz::test::engineName);
