// The attachment list glanlagen: the list text read and written back, the
// preview, adding through the file dialog, removing, opening through the
// desktop, and the form without the right or the permission to change.

#include "forms/shell/glanlagen.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/ui/desktop.h"
#include "tests/forms/datenformtest.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

using namespace vz::test::datenform;
using namespace Qt::StringLiterals;

namespace {

// Pins down how the list text is read: a line break ends a line, and the first ; in a line parts
// the name from the path. For "A;X:\a;b\c.pdf" the name is "A" and the path keeps its own ;. A
// line without ; is dropped, while an empty name before the ; still makes an entry.
TEST(GlanlagenText, EveryLineWithASemicolonIsAnEntryOfNameAndPath)
{
    struct Fall {
        const char *was;
        QString text;
        QList<glanlagen::Eintrag> eintraege;
    } const faelle[] = {
        {"empty", QString(), {}},
        {"two entries", u"Plan;/srv/anlagen/plan.pdf\rFoto;/srv/anlagen/foto.jpg\r"_s,
         {{u"Plan"_s, u"/srv/anlagen/plan.pdf"_s}, {u"Foto"_s, u"/srv/anlagen/foto.jpg"_s}}},
        {"a line without ; is no entry", u"nur Text\rPlan;/a/plan.pdf\r\r"_s, {{u"Plan"_s, u"/a/plan.pdf"_s}}},
        {"the path holds every later ;", u"A;X:\\a;b\\c.pdf"_s, {{u"A"_s, u"X:\\a;b\\c.pdf"_s}}},
        {"an empty name", u";/a/ohne"_s, {{QString(), u"/a/ohne"_s}}},
        {"lines ended by CR LF", u"A;/a\r\nB;/b\r\n"_s, {{u"A"_s, u"/a"_s}, {u"B"_s, u"/b"_s}}},
    };
    // The trace adds the label of the case to a failed check, as the compared lists alone would
    // not tell which row of the table was used.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(glanlagen::eintraege(f.text), f.eintraege);
    }
}

// The name comes from the part after the last slash, so the dot in the folder a.b does not cut
// Foto.jpg. Cutting at the first dot turns Lageplan.alt.pdf into "Lageplan"; a file without a dot,
// or with one only at its start, gets an empty name. A ; becomes a blank, since in the list text
// it would end the name too early.
TEST(GlanlagenText, AnAddedFileIsNamedByItsFileNameCutBeforeTheFirstDot)
{
    struct Fall {
        const char *datei;
        const char *name;
    } const faelle[] = {
        {"/srv/anlagen/Lageplan.alt.pdf", "Lageplan"},
        {"/srv/anlagen/ohnepunkt", ""},
        {"/srv/a.b/Foto.jpg", "Foto"},
        {"/srv/anlagen/Plan;Nord.pdf", "Plan Nord"},
        {"/srv/anlagen/.versteckt", ""},
        {"/srv/anlagen/Straße Süd.tif", "Straße Süd"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(glanlagen::anlagenName(QString::fromUtf8(f.datei)), QString::fromUtf8(f.name));
    }
}

// Gives each form test its own folder with a real picture and a small PDF, a desktop that records
// what is opened, and a replaced file dialog. A test first queues the dialog's answers and the
// step for the form, and then calls glanlagenBearbeiten, which runs that step.
class Glanlagen : public DatenformTest {
protected:
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        // The byte counts from 1: 7 here is index 6 of the string rechteprog, the place the test
        // of the rights overwrites.
        return {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUANAN"_s}, {u"byte"_s, 7}}};
    }

    void SetUp() override
    {
        DatenformTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before anything is built on the base.
        if (IsSkipped() || HasFatalFailure())
            return;
        desktop.install();
        ordner = dir.path() + u"/anlagen"_s;
        QDir().mkpath(ordner + u"/fotos"_s);
        QImage bild(40, 20, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        // A real picture is needed, as the preview has to show a pixmap. The second dot in its
        // name lets the form test see the cut to "Baustelle".
        ASSERT_TRUE(bild.save(ordner + u"/fotos/Baustelle.Nord.png"_s));
        QFile pdf(ordner + u"/Lageplan.alt.pdf"_s);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        pdf.close();
        env.set(u"anlagenpfad"_s, ordner);
    }
    void TearDown() override
    {
        // The chosen function is static and outlives the form, and it holds a pointer to this
        // fixture. It is taken back here, before the fixture is destroyed.
        glanlagen::setDateiwahl({});
        DatenformTest::TearDown();
    }

    // The file dialog answers the queued files in turn ("" = left without a
    // choice) and records where it started.
    void dateien(QStringList antworten)
    {
        // The lambda works on its own copy of the answers and uses them up, hence mutable. A new
        // call of dateien replaces the queue but leaves startordner as it is; a test that loops
        // has to clear that itself.
        glanlagen::setDateiwahl([this, antworten](QWidget *, const QString &start) mutable {
            startordner << start;
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        });
    }

    QString bild() const { return ordner + u"/fotos/Baustelle.Nord.png"_s; }
    QString pdf() const { return ordner + u"/Lageplan.alt.pdf"_s; }

    vz::test::TempDir dir;
    vz::ui::RecordingDesktop desktop;
    QString ordner;
    QStringList startordner;
};

TEST_P(Glanlagen, TheListComesInAsTextShowsAPreviewAndGoesBackEditedAfterWeiter)
{
    // Three lines, of which the middle one has no ;. The form therefore starts with two rows,
    // Lageplan at 0 and Fehlt at 1, and an added file becomes row 2.
    QString gcBilder = u"Lageplan;"_s + pdf() + u"\rkein Eintrag\rFehlt;/gibt/es/nicht.png\r"_s;
    dateien({bild(), bild(), QString()});
    // Set inside the step, so that the test fails if the form did not open and the checks in the
    // step were skipped.
    bool offen = false;
    beimDialog<glanlagen>([&](glanlagen &f) {
        offen = true;
        EXPECT_EQ(f.windowTitle(), u"Anlagen"_s);
        EXPECT_EQ(spalte(f.lstAnlagen, 1), (QStringList{u"Lageplan"_s, u"Fehlt"_s}));
        EXPECT_EQ(f.lstAnlagen->ListIndex(), 0);
        EXPECT_EQ(f.labVorschau->text(), u"Keine Vorschau für\nLageplan.alt.pdf"_s);

        zeileKlicken(f.lstAnlagen, 1);
        EXPECT_EQ(f.labVorschau->text(), u"Die Datei ist nicht vorhanden:\n/gibt/es/nicht.png"_s)
            << "a missing file is named, nothing else happens";

        klicken(f.butHinzufuegenLoeschen->Command1);
        EXPECT_EQ(f.lstAnlagen->ListCount(), 3);
        EXPECT_EQ(f.lstAnlagen->CellText(2, 1), u"Baustelle"_s);
        EXPECT_EQ(f.lstAnlagen->ListIndex(), 2);
        EXPECT_FALSE(f.labVorschau->pixmap().isNull()) << "the picture is shown";
        EXPECT_EQ(f.letzterPfad(), ordner + u"/fotos"_s);

        // The second queued answer is the same picture again; the list stays at three rows because
        // the path is already in it.
        klicken(f.butHinzufuegenLoeschen->Command1);
        EXPECT_EQ(f.lstAnlagen->ListCount(), 3) << "the same file is not added twice";
        klicken(f.butHinzufuegenLoeschen->Command1); // left without a choice
        EXPECT_EQ(f.lstAnlagen->ListCount(), 3);

        klicken(f.butWeiterAbbrechen->Command1);
    });
    EXPECT_TRUE(glanlagenBearbeiten(gcBilder, true));
    ASSERT_TRUE(offen);
    EXPECT_EQ(startordner, (QStringList{ordner, ordner + u"/fotos"_s, ordner + u"/fotos"_s}))
        << "the setting first, then the folder the last file came from";
    EXPECT_EQ(gcBilder, u"Lageplan;"_s + pdf() + u"\rFehlt;/gibt/es/nicht.png\rBaustelle;"_s + bild() + u"\r"_s)
        << "the line without ; is gone";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Glanlagen, TheFileDialogStartsWhereTheSettingPointsOnlyWhenThatFolderExists)
{
    struct Fall {
        const char *was;
        QString anlagenpfad;
        QString start;
    } const faelle[] = {
        {"the folder of the setting", ordner, ordner},
        {"a folder that does not exist", ordner + u"/fehlt"_s, QString()},
        {"no setting", QString(), QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The folders of the pass before would otherwise still be in the list and break the
        // comparison with a single start folder.
        startordner.clear();
        env.set(u"anlagenpfad"_s, f.anlagenpfad);
        const QString vorher = QDir::currentPath();
        dateien({QString()});
        QString gcBilder;
        beimDialog<glanlagen>([&](glanlagen &f) {
            klicken(f.butHinzufuegenLoeschen->Command1);
            EXPECT_EQ(f.lstAnlagen->ListCount(), 0);
            EXPECT_EQ(f.letzterPfad(), QString());
            klicken(f.butWeiterAbbrechen->Command2);
        });
        EXPECT_FALSE(glanlagenBearbeiten(gcBilder, true));
        // One element is expected even where the start is empty: the dialog did open once, only
        // without a folder to start in.
        EXPECT_EQ(startordner, QStringList{f.start});
        EXPECT_EQ(QDir::currentPath(), vorher) << "the working folder is never changed";
    }
}

TEST_P(Glanlagen, RemovingNeedsASelectedEntryAndAbbrechenKeepsTheListAsItWas)
{
    const QString vorher = u"Lageplan;"_s + pdf() + u"\rFoto;"_s + bild() + u"\r"_s;
    QString gcBilder = vorher;
    beimDialog<glanlagen>([&](glanlagen &f) {
        // With no row selected the remove button only brings the message that is checked at the
        // end; both rows stay.
        f.lstAnlagen->setListIndex(-1);
        klicken(f.butHinzufuegenLoeschen->Command2);
        EXPECT_EQ(f.lstAnlagen->ListCount(), 2);
        zeileKlicken(f.lstAnlagen, 1);
        EXPECT_FALSE(f.labVorschau->pixmap().isNull());
        // Now row 1 is selected and goes without a question. The row left over is not previewed in
        // its place.
        klicken(f.butHinzufuegenLoeschen->Command2);
        EXPECT_EQ(spalte(f.lstAnlagen, 1), QStringList{u"Lageplan"_s});
        EXPECT_TRUE(f.labVorschau->pixmap().isNull());
        EXPECT_EQ(f.labVorschau->text(), QString()) << "the preview is cleared";
        EXPECT_EQ(f.listeAlsText(), u"Lageplan;"_s + pdf() + u"\r"_s);
        klicken(f.butWeiterAbbrechen->Command2);
    });
    EXPECT_FALSE(glanlagenBearbeiten(gcBilder, true));
    // The form worked on its own list, which had already lost the entry; leaving with Abbrechen
    // does not write that back to the caller's text.
    EXPECT_EQ(gcBilder, vorher);
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen erst eine Anlage auswählen!"_s});
}

TEST_P(Glanlagen, FilesOpenWithTheDesktopsProgramFromTheListOrThePreview)
{
    QString gcBilder = u"Foto;"_s + bild() + u"\rFehlt;"_s + ordner + u"/weg.pdf\r"_s;
    beimDialog<glanlagen>([&](glanlagen &f) {
        zeileDoppelklicken(f.lstAnlagen, 0);
        QTest::mouseDClick(f.labVorschau, Qt::LeftButton);
        QApplication::processEvents();
        zeileDoppelklicken(f.lstAnlagen, 1);
        klicken(f.butWeiterAbbrechen->Command2);
    });
    glanlagenBearbeiten(gcBilder, false);
    // The picture appears twice, once from the list row and once from the preview. The missing
    // file leaves no entry here and only brings the short text checked below.
    EXPECT_EQ(desktop.urls(), (QList<QUrl>{QUrl::fromLocalFile(bild()), QUrl::fromLocalFile(bild())}));
    QStringList texte;
    for (const auto &e : text.entries())
        texte << e.text;
    EXPECT_TRUE(texte.contains(u"Datei nicht gefunden"_s)) << texte.join(u" | "_s).toStdString();
}

TEST_P(Glanlagen, WithoutPermissionToChangeOrWithTheReadRightTheListIsOnlyViewed)
{
    struct Fall {
        const char *was;
        bool aendern;
        QChar recht;
    } const faelle[] = {{"changes not allowed", false, u'2'}, {"read right only", true, u'1'}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        QString rechte(254, u'2');
        // Index 6 is byte 7 of the program's row in glprog, so only the right to this form changes
        // while the others stay at 2.
        rechte[6] = f.recht;
        env.set(u"rechteprog"_s, rechte);
        dateien({bild()});
        startordner.clear();
        // The desktop keeps its record over both passes, so the check compares with the count
        // before this pass.
        const qsizetype geoeffnet = desktop.urls().size();
        QString gcBilder = u"Lageplan;"_s + pdf() + u"\r"_s;
        beimDialog<glanlagen>([&](glanlagen &form) {
            EXPECT_FALSE(form.butHinzufuegenLoeschen->Command1->isEnabled());
            EXPECT_FALSE(form.butHinzufuegenLoeschen->Command2->isEnabled());
            // Called directly, past the disabled buttons, to show that the methods themselves
            // refuse. A file is queued, so a dialog opened by mistake would be seen in
            // startordner.
            form.Hinzufuegen();
            form.Loeschen();
            EXPECT_EQ(form.lstAnlagen->ListCount(), 1);
            zeileDoppelklicken(form.lstAnlagen, 0);
            klicken(form.butWeiterAbbrechen->Command2);
        });
        glanlagenBearbeiten(gcBilder, f.aendern);
        EXPECT_EQ(startordner, QStringList()) << "no file dialog";
        EXPECT_EQ(desktop.urls().size(), geoeffnet + 1) << "a file still opens";
    }
}

TEST_P(Glanlagen, APathWithALineBreakIsRefusedAsTheListCouldNotHoldIt)
{
    // A line break ends an entry in the list text, so this path would be read back as two lines,
    // the second without a ;.
    dateien({ordner + u"/zwei\nZeilen.pdf"_s});
    QString gcBilder;
    beimDialog<glanlagen>([&](glanlagen &f) {
        klicken(f.butHinzufuegenLoeschen->Command1);
        EXPECT_EQ(f.lstAnlagen->ListCount(), 0);
        klicken(f.butWeiterAbbrechen->Command1);
    });
    EXPECT_TRUE(glanlagenBearbeiten(gcBilder, true));
    EXPECT_EQ(gcBilder, QString());
    // The message shows the line break in the name as a blank.
    EXPECT_EQ(boxen(), QStringList{u"Der Name der Datei „"_s + ordner
                                   + u"/zwei Zeilen.pdf“ enthält einen Zeilenumbruch; sie kann nicht in die Liste der "
                                     "Anlagen aufgenommen werden."_s});
}

// The form tests run on SQLite only; the two tests of the list text take no parameter and run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Glanlagen, ::testing::Values(vz::db::Engine::Sqlite), vz::test::engineName);

} // namespace
