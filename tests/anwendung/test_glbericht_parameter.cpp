// The output verbs of the report parameter form frmvonbisnurorder over a
// real working cursor: PDF files with their names, print and preview,
// summary-only output, the choice among several layouts, missing and faulty
// layouts, the stop request, the log record.

#include "tests/klassen/glberichtparametertest.h"

#include "anwendung/application.h"
#include "klassen/gltoolba/menupad.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/core/clock.h"
#include "tests/support/environment.h"

#include <gtest/gtest.h>

using namespace vz;
using namespace vz::test::bericht;

namespace {

class Parameter : public ParameterTest {};

// A progress object that asks to stop after its first report.
struct Stopper : glFortschrittObjekt {
    int aufrufe = 0;
    std::atomic<bool> stop = false;
    void updateprogress(double, double, double) override
    {
        if (++aufrufe >= 1)
            stop = true;
    }
    const std::atomic<bool> *stopFlag() const override { return &stop; }
};

} // namespace

TEST_P(Parameter, ThePdfButtonWritesTheRowsInOrderIntoTheTemporaryFolder)
{
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    QTest::mouseClick(form.Cmdpdf1, Qt::LeftButton);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    ASSERT_EQ(pdfDateien(), QStringList{QStringLiteral("teamliste_09_05_00_01.pdf")});
    EXPECT_EQ(form.pdfDateien(), QStringList{QDir(pdfOrdner()).filePath(QStringLiteral("teamliste_09_05_00_01.pdf"))});
    const QString text = pdfText(form.pdfDateien().constFirst());
    const QStringList erwartet{QStringLiteral("Teamliste"), QStringLiteral("Bauhof Musterstadt"), QStringLiteral("T1"),
                               QStringLiteral("Eins"),      QStringLiteral("T2"),                 QStringLiteral("Zwei"),
                               QStringLiteral("T3"),        QStringLiteral("Drei"),               QStringLiteral("Anzahl Teams:")};
    qsizetype pos = 0;
    for (const QString &wort : erwartet) {
        const qsizetype gefunden = text.indexOf(wort, pos);
        ASSERT_GE(gefunden, 0) << wort.toStdString() << " after " << pos << " in\n" << text.toStdString();
        pos = gefunden + wort.size();
    }
    EXPECT_TRUE(desktop.urls().isEmpty()) << "not opened without \"PDF Ausgabe\"";
    EXPECT_EQ(form.oReport.report, layoutText(QStringLiteral("teamliste")));
    EXPECT_EQ(form.sortiert, 1);
    EXPECT_EQ(form.verarbeitet, 1);
}

TEST_P(Parameter, PdfNamesCountTheChosenReportsAndNeverOverwriteAnEarlierFile)
{
    drteams form(QStringLiteral("teamliste;Lange Liste\r\nfehlt;Nicht gewählt\r\nteamkurz;Kurze Liste"));
    ASSERT_TRUE(oeffnen(form));
    wahl = QStringLiteral("teamliste\rteamkurz\r");
    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(14, 7, 9)));
    EXPECT_TRUE(form.druckenPDF());
    ASSERT_EQ(angeboten.size(), 1) << "several lines: the user chooses";
    EXPECT_EQ(angeboten.constFirst(),
              QStringLiteral("teamliste;Lange Liste\rfehlt;Nicht gewählt\rteamkurz;Kurze Liste"));
    EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString()) << "the choice is taken out of ToAwKey";
    EXPECT_EQ(pdfDateien(), (QStringList{QStringLiteral("teamkurz_14_07_09_02.pdf"),
                                         QStringLiteral("teamliste_14_07_09_01.pdf")}));
    EXPECT_TRUE(pdfText(QDir(pdfOrdner()).filePath(QStringLiteral("teamkurz_14_07_09_02.pdf")))
                    .contains(QStringLiteral("Kurz Zwei")));

    // the same run again within the same second: new names
    EXPECT_TRUE(form.druckenPDF());
    EXPECT_EQ(pdfDateien(), (QStringList{QStringLiteral("teamkurz_14_07_09_02.pdf"),
                                         QStringLiteral("teamkurz_14_07_09_02_2.pdf"),
                                         QStringLiteral("teamliste_14_07_09_01.pdf"),
                                         QStringLiteral("teamliste_14_07_09_01_2.pdf")}));
    Clock::setFixed(test::defaultMoment());
}

TEST_P(Parameter, APdfPrefixNamesEveryFileOfTheRunWithoutCharactersAFileNameCannotHold)
{
    struct Fall {
        const char *praefix;
        const char *erste;
        const char *zweite;
    };
    const Fall faelle[] = {
        {"Bauhof", "Bauhof_09_05_00_01.pdf", "Bauhof_09_05_00_02.pdf"},
        {"  Bau/hof:*?<>|  ", "Bauhof_09_05_00_01.pdf", "Bauhof_09_05_00_02.pdf"},
        {"Bauhof Süd", "Bauhof Süd_09_05_00_01.pdf", "Bauhof Süd_09_05_00_02.pdf"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.praefix);
        for (const QString &alt : pdfDateien())
            QFile::remove(QDir(pdfOrdner()).filePath(alt));
        env.set(QStringLiteral("pdfpräfix"), QString::fromUtf8(f.praefix));
        drteams form(QStringLiteral("teamliste\r\nteamkurz"));
        ASSERT_TRUE(oeffnen(form));
        wahl = QStringLiteral("teamliste\rteamkurz\r");
        EXPECT_TRUE(form.druckenPDF()) << boxen().join(u'\n').toStdString();
        EXPECT_EQ(pdfDateien(), (QStringList{QString::fromUtf8(f.erste), QString::fromUtf8(f.zweite)}));
        for (const QString &datei : form.pdfDateien())
            EXPECT_EQ(QFileInfo(datei).absolutePath(), pdfOrdner()) << "every file stays in the folder";
        form.Verlassen();
    }
}

TEST_P(Parameter, PrintGoesToThePrinterAndPreviewToThePreviewWithTheWholeLayout)
{
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    QTest::mouseClick(form.Cmddrucken1, Qt::LeftButton);
    ASSERT_EQ(gedruckt.size(), 1);
    EXPECT_TRUE(gezeigt.isEmpty());
    const QStringList seite = gedruckt.constFirst();
    EXPECT_EQ(seite, (QStringList{QStringLiteral("Teamliste Bauhof Musterstadt"), QStringLiteral("T1 Eins"),
                                  QStringLiteral("T2 Zwei"), QStringLiteral("T3 Drei"),
                                  QStringLiteral("Anzahl Teams: 3")}));

    QTest::mouseClick(form.Cmdvorschau1, Qt::LeftButton);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.constFirst(), seite);

    // a printer dialog left without a choice prints nothing and is no failure
    druckerAbbrechen = true;
    EXPECT_TRUE(form.Drucken(true));
    EXPECT_EQ(gedruckt.size(), 1);
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Parameter, SummaryOnlyLeavesOutTheDetailLinesOfPrintAndPreviewButNotOfThePdf)
{
    drteams form;
    form.lOhneDetail = true;
    ASSERT_TRUE(oeffnen(form));
    ASSERT_TRUE(form.Drucken(false));
    ASSERT_TRUE(form.Drucken(true));
    const QStringList kurz{QStringLiteral("Teamliste Bauhof Musterstadt"), QStringLiteral("Anzahl Teams: 3")};
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.constFirst(), kurz);
    ASSERT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(gedruckt.constFirst(), kurz);

    ASSERT_TRUE(form.druckenPDF());
    const QString text = pdfText(form.pdfDateien().constFirst());
    EXPECT_TRUE(text.contains(QStringLiteral("Zwei"))) << "the PDF holds the whole layout";

    ASSERT_TRUE(form.Export());
    EXPECT_EQ(exportiert, QStringList{layoutText(QStringLiteral("teamliste"))});
}

TEST_P(Parameter, WithoutRowsNothingIsPutOutAndTheUserIsTold)
{
    drteams form;
    form.von = QStringLiteral("X");
    form.bis = QStringLiteral("Y");
    form.mitgrafik = true;
    ASSERT_TRUE(oeffnen(form));
    form.getctrlGrafikDrucken->setChecked(true);
    EXPECT_FALSE(form.Drucken(true));
    EXPECT_FALSE(form.Drucken(false));
    EXPECT_FALSE(form.druckenPDF());
    EXPECT_FALSE(form.Export());
    form.Excel();
    QTest::mouseClick(form.butGrafik, Qt::LeftButton);
    EXPECT_EQ(boxen(), QStringList(6, QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !")));
    EXPECT_TRUE(gedruckt.isEmpty() && gezeigt.isEmpty() && exportiert.isEmpty() && grafikAufrufe.isEmpty());
    EXPECT_TRUE(pdfDateien().isEmpty());
    EXPECT_EQ(form.verarbeitet, 6);
}

TEST_P(Parameter, NothingChosenGivesTheMessageAndNothingIsPutOut)
{
    drteams form(QStringLiteral("teamliste,teamkurz"));
    ASSERT_TRUE(oeffnen(form));
    wahl = QString();
    EXPECT_FALSE(form.Drucken(false));
    EXPECT_FALSE(form.druckenPDF());
    EXPECT_EQ(angeboten, QStringList(2, QStringLiteral("teamliste\rteamkurz")))
        << "names separated by commas are offered like lines";
    EXPECT_EQ(boxen(), QStringList(2, QStringLiteral("Sie haben keinen Bericht ausgewählt!")));
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_TRUE(pdfDateien().isEmpty());

    interaction().clear();
    form.cbericht = QStringLiteral("   ");
    EXPECT_FALSE(form.Drucken(false));
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Sie haben keinen Bericht ausgewählt!")});

    // one line with a description: that one report, without a choice
    interaction().clear();
    form.cbericht = QStringLiteral(" teamkurz;Kurze Liste ");
    EXPECT_TRUE(form.Drucken(false));
    EXPECT_EQ(angeboten.size(), 2);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt.constFirst().constFirst(), QStringLiteral("Kurz Eins"));
}

TEST_P(Parameter, AMissingLayoutEndsTheRunAfterTheReportsBeforeIt)
{
    drteams form(QStringLiteral("teamliste\r\nfehlt\r\nteamkurz"));
    ASSERT_TRUE(oeffnen(form));
    wahl = QStringLiteral("teamliste\rfehlt\rteamkurz\r");
    EXPECT_FALSE(form.Drucken(false));
    EXPECT_EQ(gezeigt.size(), 1) << "the first report is out, the third is not run";
    EXPECT_EQ(boxen(), QStringList{layoutText(QStringLiteral("fehlt")) + u'\r'
                                   + QStringLiteral("Die hinterlegte Liste ist nicht vorhanden!")});

    interaction().clear();
    EXPECT_FALSE(form.druckenPDF());
    EXPECT_EQ(pdfDateien(), QStringList{QStringLiteral("teamliste_09_05_00_01.pdf")});
    EXPECT_EQ(boxen().size(), 1);
}

TEST_P(Parameter, AFaultyLayoutIsReportedWithItsPlaceAndLeavesNoFile)
{
    struct Fall {
        const char *was;
        const char *layout;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"a line the format does not know", "layout 1\n[detail height=5]\nkreis 0 0 5 5\n", "in Zeile 3"},
        {"a field naming a missing column", "layout 1\n[detail height=5]\nfield 0 0 20 5 : gibtsnicht\n", "gibtsnicht"},
        {"not a layout at all", "Dies ist keine Liste.\n", "falsch.frx"},
    };
    drteams form(QStringLiteral("falsch"));
    ASSERT_TRUE(oeffnen(form));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        layout(QStringLiteral("falsch"), f.layout);
        for (bool pdf : {false, true}) {
            interaction().clear();
            EXPECT_FALSE(pdf ? form.druckenPDF() : form.Drucken(false));
            ASSERT_EQ(interaction().shown().size(), 1);
            const ui::MessageBox &box = interaction().shown().constFirst().box;
            EXPECT_EQ(box.title, QStringLiteral("Fehler"));
            EXPECT_TRUE(box.text.contains(QStringLiteral("falsch.frx"))) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QString::fromUtf8(f.meldung))) << box.text.toStdString();
        }
    }
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_TRUE(pdfDateien().isEmpty()) << "no file, not even an empty one, is left behind";
}

TEST_P(Parameter, AFolderThatCannotTakeThePdfIsReported)
{
    const QString fehlt = listen.file(QStringLiteral("gibtsnicht"));
    qputenv("TMP", fehlt.toLocal8Bit());
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_FALSE(form.druckenPDF());
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Im Ordner '%1/' kann keine PDF-Datei angelegt werden.").arg(fehlt)});
    EXPECT_TRUE(form.pdfDateien().isEmpty());
}

TEST_P(Parameter, AStopRequestLeavesNoFileAndRunsNoFurtherReport)
{
    drteams form(QStringLiteral("teamliste\r\nteamkurz"));
    ASSERT_TRUE(oeffnen(form));
    wahl = QStringLiteral("teamliste\rteamkurz\r");
    Stopper stopper;
    form.fortschritt = &stopper;
    EXPECT_FALSE(form.druckenPDF());
    EXPECT_TRUE(pdfDateien().isEmpty());
    EXPECT_TRUE(form.pdfDateien().isEmpty());
    EXPECT_TRUE(interaction().statusHistory().contains(QStringLiteral("Der Export wurde abgebrochen.")));
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_P(Parameter, TheFirstShowWritesTheLogRecordOnce)
{
    env.set(QStringLiteral("kennwort"), QStringLiteral("MEIER"));
    {
        drteams form;
        ASSERT_TRUE(oeffnen(form));
        form.Drucken(false);
        form.firstShown();
    }
    const QStringList records = logbuch();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.constFirst(), QStringLiteral("MEIER 09:05 16.03.2026 Drucken: Drucken Teams"));
}

TEST_P(Parameter, AFormThatPrintsFromItsInitNeverShowsAndLeavesNoLogRecord)
{
    drteams form;
    form.sofortDrucken = true;
    EXPECT_FALSE(form.prepare());
    EXPECT_EQ(gezeigt.size(), 1) << "the preview is shown";
    EXPECT_TRUE(logbuch().isEmpty());
}

TEST_P(Parameter, TheToolbarsPadReachesTheVerbsOfTheFormWhileItIsModal)
{
    // the verbs the pad and the toolbar call, with the arguments they pass
    drteams form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_TRUE(kl::rufeVerb(&form, "Drucken", {true}));
    EXPECT_TRUE(kl::rufeVerb(&form, "Drucken", {false}));
    EXPECT_TRUE(kl::rufeVerb(&form, "Drucken")) << "the Datenbank pad's bar passes no argument: the preview";
    EXPECT_TRUE(kl::rufeVerb(&form, "druckenPDF"));
    EXPECT_TRUE(kl::rufeVerb(&form, "Export"));
    EXPECT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(pdfDateien().size(), 1);
    EXPECT_EQ(exportiert.size(), 1);
    for (const char *flag : {"lDruckenButton", "lVorschauButton", "lExcelButton", "lExportButton", "lPdfButton"})
        EXPECT_TRUE(kl::formFlag(&form, flag)) << flag;
    EXPECT_EQ(form.cToolBar, QStringLiteral("tbListenAuswertungenExcel"));
    EXPECT_EQ(form.cTopic, QStringLiteral("Auswertungen"));
}

TEST_P(Parameter, TheKeysOfTheDruckenPadReachTheModalForm)
{
    hauptfenster fenster;
    auto app = std::make_unique<application>(&fenster);
    {
        drteams form;
        ASSERT_TRUE(oeffnen(form));
        ASSERT_EQ(app->nInstanz(QStringLiteral("tbListenAuswertungenExcel")), 1);
        taste(form, Qt::Key_P, Qt::ControlModifier);
        taste(form, Qt::Key_S, Qt::ControlModifier);
        taste(form, Qt::Key_F, Qt::ControlModifier);
        taste(form, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(gedruckt.size(), 1) << "Ctrl+P prints";
        EXPECT_EQ(gezeigt.size(), 1) << "Ctrl+S previews";
        EXPECT_EQ(pdfDateien().size(), 1) << "Ctrl+F writes the PDF";
        EXPECT_EQ(exportiert.size(), 1) << "Ctrl+X exports";

        // a verb the form switches off is not reached by its key
        form.lPdfButton = false;
        form.Refresh();
        taste(form, Qt::Key_F, Qt::ControlModifier);
        taste(form, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(pdfDateien().size(), 1);
        EXPECT_EQ(gezeigt.size(), 2) << "the other keys still work";
        EXPECT_FALSE(form.Cmdpdf1->isEnabled());
        ASSERT_TRUE(form.Verlassen());
    }
    EXPECT_EQ(app->nInstanz(QStringLiteral("tbListenAuswertungenExcel")), 0);
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kl::druckenPad().entfernen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Parameter, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);
