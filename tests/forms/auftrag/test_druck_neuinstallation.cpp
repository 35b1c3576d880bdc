// Printing on a new installation, on both engines: the database with the rows
// the installer gives it and its first schema update, the lists folder filled
// as the installer fills it and found where setting `listenpfad` (".\listen\")
// looks, the built-in administrator logged in. The overviews' print panels
// list their groups' reports, the launcher lists its groups and entries, and
// the order overview, the staff and vehicle lists and the order card print
// their rows to the preview and to PDF.
#include "forms/auftrag/auftragsdruck.h"
#include "forms/auftrag/auftragskarte.h"
#include "forms/auftrag/veauftue.h"
#include "forms/berichte/berichteanmelden.h"
#include "forms/berichte/berichtsformen.h"
#include "forms/berichte/glrepo.h"
#include "forms/fuhrpark/vefumaue.h"
#include "forms/personal/vepersue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/reportpreview.h"
#include "programs/dictionary/listen.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/gllogin.h"
#include "programs/syreorg/datenbankupdate.h"
#include "tests/support/formdatentest.h"
#include "tests/support/pdftext.h"
#include "tests/support/tempdir.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the whole chain from installer to print: SetUp leaves a seeded and updated database,
// a filled lists folder as working folder, and a report hook that collects the text of every print
// in gedruckt. Tests that need rows call ersterTag() themselves; the others see only what
// installation and update bring.
class NeueInstallation : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into this buffer: it has to outlive the
        // call, and the files are joined only once per test process.
        static const QByteArray text = [] {
            QByteArray alle;
            const QDir dir(u":/vazido/dictionary"_s);
            for (const QString &name : dir.entryList({u"*.tbl"_s}, QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(name));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
                // The extra newline keeps the last line of one table file from running into the
                // first line of the next.
                alle += f.readAll() + '\n';
            }
            return alle;
        }();
        return text.constData();
    }
    // the rows the installer gives a new database
    QList<vz::db::SeedRows> seeds() const override { return vazidoInstallationsZeilen(vz::Clock::today()); }

    void SetUp() override
    {
        // An assertion or skip in the base class only leaves the base SetUp, so its outcome has to
        // be asked for before anything here touches the database.
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the installation folder as the working folder, its lists folder as the installer fills it
        ASSERT_TRUE(QDir().mkdir(installation.file(u"listen"_s)));
        const ListenErgaenzung listen = vazidoListenErgaenzen(installation.file(u"listen"_s));
        ASSERT_TRUE(listen.fehler.isEmpty()) << listen.fehler.toStdString();
        // Remembered before the change of folder; as long as it is empty, TearDown knows that the
        // working folder was never changed.
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(installation.path()));
        // The setting is relative, so it reaches the folder filled above only because the working
        // folder was changed first. It is read here, not set: the default itself is under test.
        ASSERT_EQ(env.text(u"listenpfad"_s), u".\\listen\\"_s) << "the default finds them";
        // the first start: the schema update
        const DatenbankUpdateErgebnis update = DatenbankUpdate(databasePtr());
        // The messages of the update are printed on failure, since nothing after this point means
        // much on a half-updated database.
        ASSERT_TRUE(update.weiter) << update.meldungen.join(u'\n').toStdString();
        vz::db::setCurrentSession(programm);
        glStandardAdminRechte(true);
        env.set(u"vr_report"_s, u"0"_s);
        // The last day of 2026, the same year as the booking year and the date (16.03.2026) of the
        // orders in ersterTag().
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        // A global, not a member: it matches the satzart "F" of the vehicle rows below and has to
        // be cleared again in TearDown, or the next test in the process would inherit it.
        cFumaSatzart = u"F"_s;
        berichteAnmelden();
        auftragsdruckAnmelden();
        // Stands in for the preview window, so a click on print returns at once and the test can
        // look at the text. The lambda holds this fixture's pointer, therefore it must not outlive
        // the test.
        frmbasisform::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) { gedruckt.append(pdfText(d)); });
    }
    void TearDown() override
    {
        // Taken out first: the hook would otherwise point into a destroyed fixture as soon as
        // another test prints.
        frmbasisform::setBerichtsvorschau({});
        glBerichtsformRegistrieren(u"awauftkart"_s, {});
        berichteAbmelden();
        cFumaSatzart.clear();
        // Back to the old folder while the installation folder still exists; the member
        // installation is destroyed only after TearDown, together with the fixture.
        if (!m_vorher.isEmpty())
            QDir::setCurrent(m_vorher);
        FormDatenTest::TearDown();
    }

    // Rows a clerk enters on the first day.
    void einfuegen(const char *tabelle, const QList<vz::db::RowValues> &zeilen)
    {
        // A failed assertion ends this helper only, not the calling test: ersterTag() would go on
        // with its next table, and the first reported failure is the one to look at.
        const vz::db::TableDef *t = vazidoDictionary()->table(QString::fromLatin1(tabelle));
        ASSERT_NE(t, nullptr);
        VZ_ASSERT_OK(vz::db::insertRows(database(), *t, zeilen));
    }
    void ersterTag()
    {
        // Master rows come before the orders, which name firm 01, office 66 and cost centre K1.
        // The prints are later searched for the names behind these numbers, such as "Bauhof" for
        // 01.
        einfuegen("firm", {{{u"firm_nr"_s, u"01"_s}, {u"bez"_s, u"Bauhof"_s}}});
        einfuegen("pers", {{{u"pers_nr"_s, u"100"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s},
                            {u"ogr3"_s, u"01"_s}},
                           {{u"pers_nr"_s, u"200"_s}, {u"name1"_s, u"Berg"_s}, {u"name2"_s, u"Bernd"_s},
                            {u"ogr3"_s, u"01"_s}}});
        einfuegen("fuma", {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"K1"_s}, {u"bez1"_s, u"Unimog"_s},
                            {u"firm_nr"_s, u"01"_s}},
                           {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"K2"_s}, {u"bez1"_s, u"Kehrer"_s},
                            {u"firm_nr"_s, u"01"_s}}});
        einfuegen("abam", {{{u"abam_nr"_s, u"66"_s}, {u"bez"_s, u"Tiefbau"_s}}});
        einfuegen("kost", {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Straßen"_s}}});
        // single orders as the order card stores them
        const auto auftrag = [](const char *nr, int status, const char *text) {
            return vz::db::RowValues{{u"auft_nr"_s, QString::fromLatin1(nr)}, {u"status"_s, status},
                                     {u"auft_text"_s, QString::fromUtf8(text)}, {u"rgart"_s, u"E"_s},
                                     {u"anzeige"_s, u"1"_s}, {u"datum"_s, QDate(2026, 3, 16)},
                                     {u"buchjahr"_s, 2026}, {u"firm_nr"_s, u"01"_s}, {u"abam_nr"_s, u"66"_s},
                                     {u"ehst_nr"_s, u"E1"_s}, {u"uhst_nr"_s, u"U1"_s}, {u"uhst_nrmat"_s, u"U1"_s},
                                     {u"wiesatz"_s, 1}, {u"kost_nr"_s, u"K1"_s}};
        };
        einfuegen("auftkopf", {auftrag("26/0000001", 2, "Hecke schneiden"), auftrag("26/0000002", 1, "Schlagloch")});
    }

    // The reports a print panel offers, by name.
    static QStringList angeboten(const druckenregr &panel)
    {
        QStringList out;
        // The rows of this combo box count from 1, so the loop runs up to and including
        // zeilenzahl(); the list boxes used below count their rows from 0.
        for (int z = 1; z <= panel.getcboglRegr->zeilenzahl(); ++z)
            out << panel.getcboglRegr->liste(z);
        return out;
    }
    // The texts in order in the last print; what is missing is named.
    void gedrucktMit(const QStringList &texte)
    {
        // With no print at all last() would have no element to return, so the check stops here and
        // shows the message boxes, which usually tell why nothing was printed.
        ASSERT_FALSE(gedruckt.isEmpty()) << "nothing printed: " << boxen().join(u" | "_s).toStdString();
        qsizetype ab = 0;
        for (const QString &t : texte) {
            // The search starts where the previous text was found, which makes the order of the
            // texts count. It starts at that text's beginning, not behind it, so two expected
            // texts may overlap.
            const qsizetype i = gedruckt.last().indexOf(t, ab);
            EXPECT_GE(i, 0) << t.toStdString() << "\n" << gedruckt.last().toStdString();
            // A missing text gives -1 and must not move the start back: with ab at 40 it stays 40,
            // and the remaining texts are still checked in their order.
            ab = std::max(ab, i);
        }
    }

    TempDir installation;
    QStringList gedruckt; // the text of each print, as pdftotext reads its PDF

private:
    // Empty until SetUp has stored the folder to return to.
    QString m_vorher;
};

// Each overview lives in a block of its own, so it is closed and destroyed before the next one
// opens. The comparison of the offered reports covers their order as well as their names.
TEST_P(NeueInstallation, TheOverviewsPrintPanelsOfferTheirGroupsReportsAndPrint)
{
    ersterTag();
    {
        veauftue f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(angeboten(*f.Druckenregr), QStringList{u"Auftragskarte"_s});
        EXPECT_TRUE(f.Druckenregr->butDrucken->isEnabled());
        // the order card of the order chosen in the list
        f.oleListbox->setListIndex(0);
        // Taken from the row instead of written down, so the test does not depend on how the
        // overview sorts. The cell text is padded, hence the trimming before it is compared with
        // the print.
        const QString nr = f.oleListbox->CellText(0, veauftue::ZNummer).trimmed();
        klicken(f.Druckenregr->butDrucken);
        gedrucktMit({u"Einzelauftrag "_s + nr, u"Tiefbau"_s});
        // The print must leave nothing behind in this setting, which outlives the form.
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        f.Verlassen();
    }
    {
        vepersue f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(angeboten(*f.druckenRegr),
                  (QStringList{u"Anwesenheit"_s, u"Stand Urlaub / Mehrarbeit"_s, u"Buchungsübersicht"_s,
                               u"Arbeitskleidung"_s, u"Fehlzeiten Übersicht (Bunt)"_s, u"Meldeliste"_s,
                               u"Urlaubsantrag"_s}));
        EXPECT_TRUE(f.druckenRegr->butDrucken->isEnabled());
        f.Verlassen();
    }
    {
        vefumaue f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(angeboten(*f.druckenRegr),
                  (QStringList{u"Lieferantenrechnungen"_s, u"KM / Betriebsstunden Stand Jahr"_s, u"Fahrtenbuch"_s}));
        EXPECT_TRUE(f.druckenRegr->butDrucken->isEnabled());
        f.Verlassen();
    }
}

TEST_P(NeueInstallation, TheLauncherListsTheGroupsAndTheirEntries)
{
    // No ersterTag() here: groups and entries have to come from the installed rows alone.
    glrepo f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.gruppen(), (QStringList{u"ARPO"_s, u"ABF"_s, u"PLANUNG"_s, u"PERSONAL"_s, u"QFUMA"_s, u"STATISTIK"_s,
                                        u"STKENNZAHL"_s}))
        << "the groups with a report to show, in their order";
    // The entries are compared in the order shown, which is that of text and not of numbers: "100"
    // stands before "50".
    const struct {
        int zeile;
        QStringList eintraege;
    } gruppen[] = {{1, {u"01"_s}},
                   {4, {u"010"_s, u"100"_s, u"50"_s}},
                   {6, {u"700"_s, u"701"_s, u"702"_s, u"703"_s, u"750"_s, u"800"_s, u"900"_s}}};
    for (const auto &g : gruppen) {
        // Names the group's row in a failure message, as all groups share the one check below.
        SCOPED_TRACE(g.zeile);
        f.GruppeOeffnen(g.zeile);
        // The whole list is compared, so entries left over from the group opened before would fail
        // here.
        EXPECT_EQ(f.auswertungen(), g.eintraege);
    }
    f.GruppeOeffnen(1); // its entry opened
    // Asserted, because first() in the next line needs an element.
    ASSERT_EQ(f.reports().size(), 1);
    EXPECT_EQ(f.reports().first().name, u"std_auftragskarte"_s);
    f.Verlassen();
}

// gedrucktMit() looks only at the latest print, so every print is checked right after its click,
// before the next one takes its place.
TEST_P(NeueInstallation, TheOverviewsAndTheOrderCardPrintTheirRowsToPdf)
{
    ersterTag();
    {
        veauftue f;
        ASSERT_TRUE(oeffnen(f));
        klicken(f.butprint);
        gedrucktMit({u"Auftragsübersicht"_s, u"26/0000001"_s, u"Hecke schneiden"_s, u"26/0000002"_s,
                     u"Schlagloch"_s, u"2 Aufträge"_s});
        f.Verlassen();
    }
    {
        vepersue f;
        ASSERT_TRUE(oeffnen(f));
        klicken(f.Cmddrucken1);
        // "Adler, Anna" is put together from name1 and name2 of the row; the closing line with the
        // count shows that no further person slipped in.
        gedrucktMit({u"Personenübersicht"_s, u"Adler, Anna"_s, u"Berg, Bernd"_s, u"2 Personen"_s});
        f.Verlassen();
    }
    {
        vefumaue f;
        ASSERT_TRUE(oeffnen(f));
        klicken(f.Cmddrucken1);
        gedrucktMit({u"Fahrzeug- und Maschinenübersicht"_s, u"Unimog"_s, u"Kehrer"_s, u"2 Einträge"_s});
        f.Verlassen();
    }
    {
        auftragskarte k(u"stdaauft"_s, Auftragskartenart::nachArt(u"E"_s), false, false);
        // The card is not given its order in the constructor but through these two settings, so
        // they have to be set before oeffnen().
        env.set(u"stammdatenmodus"_s, u"B"_s);
        env.set(u"auft_nr"_s, u"26/0000002"_s);
        ASSERT_TRUE(oeffnen(k));
        k.drucken();
        // The second order is chosen because its status is 1, expected in words as "angelegt". "66
        // Tiefbau" and "Straßen" show that the card looks up the names for the numbers stored in
        // the order.
        gedrucktMit({u"Einzelauftrag 26/0000002"_s, u"Bauhof"_s, u"66 Tiefbau"_s, u"Straßen"_s, u"angelegt"_s,
                     u"Schlagloch"_s});
        k.Verlassen();
    }
    // Three overviews and one card. As gedrucktMit() sees only the last text, this count is what
    // would reveal a click that prints twice.
    EXPECT_EQ(gedruckt.size(), 4);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(NeueInstallation, ThePrintOpensThePreview)
{
    ersterTag();
    // Without the hook the click opens a modal dialog and does not return until that is closed, so
    // something else has to look at it and close it: the timer below, which runs inside the
    // dialog's own event loop.
    frmbasisform::setBerichtsvorschau({}); // the program's own preview
    // Starts at a value no page count can have, so the check at the end fails if the preview or
    // its page view was never found.
    int seiten = -1;
    bool maximiert = false;
    // On the heap, because it is disposed of from within its own timeout, where only deleteLater()
    // is possible.
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, &seiten, &maximiert] {
        // The cast gives null while no window is modal or another kind of dialog is on top; in
        // both cases the next tick tries again.
        auto *vorschau = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!vorschau || !vorschau->isVisible())
            return;
        // Stopped before the dialog is touched, so no further tick can come in while it is
        // examined and closed.
        warten->stop();
        warten->deleteLater();
        // State and page count are read while the dialog is still open; reject() then ends its
        // event loop and lets the click return.
        maximiert = vorschau->isMaximized();
        if (auto *seitenansicht = vorschau->findChild<QPrintPreviewWidget *>())
            seiten = seitenansicht->pageCount();
        vorschau->reject();
    });
    // Must run before the click, since no line after the click is reached while the preview is
    // open.
    warten->start();
    vepersue f;
    ASSERT_TRUE(oeffnen(f));
    klicken(f.Cmddrucken1);
    EXPECT_EQ(seiten, 1) << "the list's page in the preview";
    EXPECT_TRUE(maximiert);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    f.Verlassen();
}

// Every TEST_P above runs once per engine, with engineName supplying the suffix that tells the two
// runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, NeueInstallation, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
