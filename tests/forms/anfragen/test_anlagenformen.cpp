// The attachment forms veanlagen (orders, plans, requests) and veauananfm
// (vehicles), opened as their callers open them: the lists and their roles,
// adding and removing, the save with the stored rows, a failed save keeping
// the form open with its list, an archive that cannot be unpacked, and the
// unpack folders going when the form closes.

#include "anwendung/startprogramm.h"
#include "forms/anfragen/anlagenvorschau.h"
#include "forms/anfragen/veanlagen.h"
#include "forms/anfragen/veauananfm.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/office/zip.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/anfrageutil/anlagenarchiv.h"
#include "programs/glutil/glzip.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using vz::anfr::Anlageneigner;

namespace {

// Joins the dictionary files of the tables used here, with a line break after each so that the
// last line of one cannot run into the next. A missing file is reported without leaving the
// function, since a function with a return value cannot use the fatal form.
QByteArray woerterbuch()
{
    QByteArray text;
    for (const char *name : {"glprog", "gluser", "mast", "gltodo", "auftkopf", "auftplan", "auft", "auftanla", "anlage",
                             "fumaanla"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

// Gives each test two folders: quellen for the files a user picks and temp for what the forms
// unpack. Keeping them apart lets tempOrdner show whether a closed form has cleaned up. The file
// dialog is replaced by the queue in antworten.
class Anlagenformen : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer must outlive the call.
        static const QByteArray text = woerterbuch();
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // byte is the position of a program in the rights text, counted from 1: VEAUANAN with 7 is
        // rechte[6]. Order A/1 belongs to request 12, order A2 has no request, and request 13 has
        // no order; the tests pick their case from these three.
        return {
            {u"glprog"_s,
             {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUANAN"_s}, {u"byte"_s, 7}},
              {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEAUANANDA"_s}, {u"byte"_s, 8}}}},
            {u"auftkopf"_s,
             {{{u"auft_nr"_s, u"A/1"_s}, {u"anfrage_nr"_s, 12}}, {{u"auft_nr"_s, u"A2"_s}, {u"anfrage_nr"_s, 0}}}},
            {u"auftplan"_s, {{{u"auft_nr"_s, u"A/1"_s}, {u"plan_nr"_s, 3}, {u"anfrage_nr"_s, 12}}}},
            {u"auft"_s, {{{u"anfrage_nr"_s, 12}, {u"auft_nr"_s, u"A/1"_s}}, {{u"anfrage_nr"_s, 13}}}},
        };
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // The base SetUp may have skipped or failed, which ends only that function; nothing below
        // may run then.
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        env.set(u"tvtemppfad"_s, temp.path() + u'/');
        env.set(u"zip_passwort"_s, u"ABCDEFGHIJ1234567"_s);
        env.set(u"anlagenpfad"_s, u"ssm"_s);
        veanlagenAnmelden();
        veauananfmAnmelden();
        // Replaces the file dialog. Each click on adding takes the next path from antworten; an
        // empty queue answers with an empty text, as a dialog closed without a choice.
        vz::anfragen::setDateiwahl([this](QWidget *, const QString &start, const vz::anfragen::Dateidialog &) {
            startordner << start;
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        });
    }
    // Undoes the hooks that live outside the fixture. The file dialog function captures this and
    // the runner is a member, so both must be taken out before the fixture is destroyed.
    void TearDown() override
    {
        vz::anfragen::setDateiwahl({});
        vz::kl::setProgrammcode({});
        vz::kl::formAnmelden(u"veanlagen"_s, {});
        vz::kl::formAnmelden(u"veauananfm"_s, {});
        vz::ui::setFormRunner(nullptr);
        // Some tests stop the clock; resetting it here also covers a test that ended early.
        vz::test::restoreTestClock();
        FormDatenTest::TearDown();
    }

    QString datei(const QString &name, const QByteArray &inhalt) { return quellen.write(name, inhalt); }
    // The assertion leaves only this helper. A test goes on after a failed store and is then
    // marked as failed along with its later checks.
    void ablegen(const Anlageneigner &eigner, const QStringList &dateien)
    {
        ASSERT_TRUE(vz::anfr::speichern(*programm, eigner, dateien));
    }
    // The members of an owner's stored archives, one map per row.
    QList<QMap<QString, QByteArray>> archive(const Anlageneigner &eigner)
    {
        QList<QMap<QString, QByteArray>> out;
        const auto zeilen = vz::anfr::anlagenLesen(*programm, eigner);
        EXPECT_TRUE(zeilen.has_value());
        for (const auto &z : zeilen.value_or(QList<vz::anfr::Anlagenzeile>{})) {
            // A new folder for every row keeps equal member names apart. It is deleted at the end
            // of the pass, so the contents are read before that.
            vz::test::TempDir aus;
            const auto e = vz::anfr::entpacken(eigner, z, aus.path());
            EXPECT_TRUE(e.has_value());
            QMap<QString, QByteArray> m;
            for (const auto &x : e.value_or(QList<vz::anfr::Anlageneintrag>{})) {
                QFile f(x.pfad);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                m.insert(x.name, f.readAll());
            }
            out.append(m);
        }
        return out;
    }
    QList<QList<QVariant>> gespeichert(const QString &sql)
    {
        auto r = programm->query(vz::db::Query(sql));
        if (!r) {
            ADD_FAILURE() << r.error().text.toStdString();
            return {};
        }
        return r->rows;
    }
    // value(0) on an empty result gives an invalid QVariant, so a missing plan reads as false.
    bool gespeichertePlanflagge()
    {
        return gespeichert(u"SELECT \"anlagen\" FROM {auftplan}"_s).value(0).value(0).toBool();
    }
    QStringList tempOrdner() const { return QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    vz::ui::WidgetFormRunner runner;
    vz::test::TempDir temp;
    vz::test::TempDir quellen;
    QStringList antworten;
    QStringList startordner;
};

using Mitglieder = QMap<QString, QByteArray>;

TEST_P(Anlagenformen, TheOrderCardsAndOverviewEditTheOrderListBesideTheRequestsFiles)
{
    ablegen(Anlageneigner::auftrag(u"A/1"_s), {datei(u"Lageplan.pdf"_s, "L")});
    ablegen(Anlageneigner::anfrage(12), {datei(u"Anfrage.txt"_s, "R")});
    // The second answer names the same file without writing it again; it serves the repeated click
    // further down.
    antworten = {datei(u"Foto.neu.jpg"_s, "F"), quellen.file(u"Foto.neu.jpg"_s)};
    // The checks sit in a function that runs when the dialog opens. Without this flag the test
    // would pass them by if the form never appeared.
    bool offen = false;
    // Has to be set up before oeffneForm, which returns once the dialog is closed.
    beimDialog<veanlagen>([&](veanlagen &f) {
        offen = true;
        EXPECT_EQ(f.windowTitle(), u"Anlagen Auftrag / Anfragen: A/1"_s);
        EXPECT_EQ(f.labAauftrag->text(), u"Anlagen zu Auftrag A/1"_s);
        EXPECT_EQ(f.labAnfrage->text(), u"Anlagen aus Anfrage 12"_s);
        EXPECT_EQ(spalte(f.oleListbox, 1), QStringList{u"0_Lageplan.pdf"_s});
        EXPECT_EQ(spalte(f.oleListboxAnlagen, 1), QStringList{u"0_Anfrage.txt"_s});
        EXPECT_EQ(f.getBezeichnung->text(), u"0_Lageplan.pdf"_s) << "the first entry of the order list is shown";
        ASSERT_EQ(f.entpackOrdner().size(), 2);
        // The order's folder starts with VRAU, the request's with VRAN, and the slash of A/1 is
        // left out since it would split the folder name.
        EXPECT_TRUE(QFileInfo(f.entpackOrdner()[0]).fileName().startsWith(u"VRAU-A1-"_s));
        EXPECT_TRUE(QFileInfo(f.entpackOrdner()[1]).fileName().startsWith(u"VRAN-A1-"_s));

        // Choosing an entry in the request's list turns deleting off, but adding still goes to the
        // order's list, as the counts below show.
        zeileKlicken(f.oleListboxAnlagen, 0);
        EXPECT_FALSE(f.butLoeschen->isEnabled()) << "the request's files are only shown";
        klicken(f.butBild);
        klicken(f.butBild); // the same file again
        // The list shows a new file by its name up to the first dot, so Foto.neu.jpg appears as
        // Foto; the stored name keeps both endings.
        EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"0_Lageplan.pdf"_s, u"Foto"_s})) << "added once, to the order";
        EXPECT_EQ(f.oleListboxAnlagen->ListCount(), 1);
        klicken(f.butSpeichernAbbrechen->Command1);
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"veanlagen"_s, {u"AUFTANFR"_s, true, u"A/1"_s, 0}));
    ASSERT_TRUE(offen);
    // A new file gets its place in the list as a prefix, here 1_, while the stored entry keeps its
    // 0_ and does not become 0_0_Lageplan.pdf.
    EXPECT_EQ(archive(Anlageneigner::auftrag(u"A/1"_s)),
              (QList<Mitglieder>{{{u"0_Lageplan.pdf"_s, "L"}, {u"1_Foto.neu.jpg"_s, "F"}}}));
    EXPECT_EQ(archive(Anlageneigner::anfrage(12)), (QList<Mitglieder>{{{u"0_Anfrage.txt"_s, "R"}}}));
    EXPECT_TRUE(tempOrdner().isEmpty()) << tempOrdner().join(u',').toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
}

TEST_P(Anlagenformen, AnOrderWithoutRequestHasTheRequestListDisabledAndEmpty)
{
    // A2 has anfrage_nr 0 in its header, which is the sign for no request; the label still prints
    // the 0.
    beimDialog<veanlagen>([&](veanlagen &f) {
        EXPECT_EQ(f.labAnfrage->text(), u"Anlagen aus Anfrage 0"_s);
        EXPECT_FALSE(f.labAnfrage->isEnabled());
        EXPECT_FALSE(f.oleListboxAnlagen->isEnabled());
        EXPECT_EQ(f.oleListboxAnlagen->ListCount(), 0);
        // Deleting without a chosen entry must answer with the hint and change nothing.
        klicken(f.butLoeschen);
        EXPECT_EQ(boxen(), QStringList{u"Sie müssen erst eine Anlage auswählen!"_s});
        klicken(f.butSpeichernAbbrechen->Command2);
    });
    // The call reports success although the dialog was cancelled: the result tells that the form
    // opened, not that it saved.
    EXPECT_TRUE(vz::kl::oeffneForm(u"veanlagen"_s, {u"AUFTANFR"_s, true, u"A2"_s, 0}));
}

TEST_P(Anlagenformen, ThePlanningEmptiesAPlansListAndItsFlagFollows)
{
    ablegen(Anlageneigner::plan(u"A/1"_s, 3), {datei(u"a.txt"_s, "A"), datei(u"b.txt"_s, "B")});
    // Storing the files sets the flag in the plan row. This is checked first, so that the false at
    // the end is a real change.
    ASSERT_EQ(gespeichertePlanflagge(), true);
    beimDialog<veanlagen>([&](veanlagen &f) {
        EXPECT_EQ(f.windowTitle(), u"Anlagen Auftrag / Anfragen: A/1                  -      3"_s);
        EXPECT_EQ(f.labAauftrag->text(), u"Anlagen zu Auftrag A/1 / Planung Nr.:  3"_s);
        EXPECT_EQ(f.labAnlageZu->text(), f.labAauftrag->text());
        EXPECT_TRUE(QFileInfo(f.entpackOrdner().value(0)).fileName().startsWith(u"VRAN-A1-"_s));
        // Each pass chooses the first entry anew before deleting it. With two files that makes two
        // passes, and the list is empty when saving.
        while (f.oleListbox->ListCount() > 0) {
            zeileKlicken(f.oleListbox, 0);
            klicken(f.butLoeschen);
        }
        klicken(f.butSpeichernAbbrechen->Command1);
    });
    // The planning passes the order number filled up with blanks. The form must still find the
    // files stored under the plain A/1.
    EXPECT_TRUE(vz::kl::oeffneForm(u"veanlagen"_s, {u"AUFTANFRPLAN"_s, true, u"A/1                 "_s, 3}));
    // Saving an empty list removes the row altogether and leaves no empty archive behind.
    EXPECT_TRUE(archive(Anlageneigner::plan(u"A/1"_s, 3)).isEmpty());
    EXPECT_EQ(gespeichertePlanflagge(), false);

    // a plan that does not exist: the form does not open
    veanlagen fehlt(u"AUFTANFRPLAN"_s, true, u"A/1"_s, 9);
    EXPECT_FALSE(oeffnen(fehlt));
    EXPECT_EQ(boxen().value(0), u"A/1 - Auftrag kann nicht gelesen werden.!"_s);
}

TEST_P(Anlagenformen, TheRequestDeskShowsARequestWithoutOrderForViewingOnly)
{
    ablegen(Anlageneigner::anfrage(13), {datei(u"x.txt"_s, "X")});
    // For this kind the third argument is the request number as text, not an order number.
    veanlagen f(u"ANFR"_s, true, u"13"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anlagen Anfragen: 13"_s);
    EXPECT_FALSE(f.oleListbox->isEnabled());
    EXPECT_FALSE(f.labAauftrag->isEnabled());
    // Adding and saving are both off, so the form has no way to change the stored files of request
    // 13.
    EXPECT_FALSE(f.butBild->isEnabled());
    EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled());
    EXPECT_EQ(spalte(f.oleListboxAnlagen, 1), QStringList{u"0_x.txt"_s});
    f.Verlassen();

    veanlagen keine(u"ANFR"_s, true, u"99"_s, 0);
    EXPECT_FALSE(oeffnen(keine));
    EXPECT_EQ(boxen().value(0), u"99 - Anfrage kann nicht gelesen werden.!"_s);
}

TEST_P(Anlagenformen, InTheRequestClientTheRequestListIsEditedAndStored)
{
    // The program code decides which list is edited: with VR_AUFT it is the request's. TearDown
    // resets the code for the following tests.
    vz::kl::setProgrammcode([] { return u"VR_AUFT"_s; });
    ablegen(Anlageneigner::auftrag(u"A/1"_s), {datei(u"auftrag.txt"_s, "O")});
    ablegen(Anlageneigner::anfrage(12), {datei(u"r.txt"_s, "R")});
    antworten = {datei(u"neu.txt"_s, "N")};
    veanlagen f(u"ANFR"_s, true, u"12"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.labAnlageZu->text(), u"Auswahl Anlage zu Anfrage"_s);
    EXPECT_FALSE(f.labAauftrag->isEnabled());
    EXPECT_EQ(f.bearbeiteteListe(), f.oleListboxAnlagen);
    // The roles are turned round compared with the order cards, so here the order's entry is the
    // one that cannot be deleted.
    zeileKlicken(f.oleListbox, 0);
    EXPECT_FALSE(f.butLoeschen->isEnabled()) << "the order's files are only shown here";
    klicken(f.butBild);
    EXPECT_EQ(spalte(f.oleListboxAnlagen, 1), (QStringList{u"0_r.txt"_s, u"neu"_s}));
    klicken(f.butSpeichernAbbrechen->Command1);
    EXPECT_TRUE(f.isClosed());
    // The new file is appended as 1_ to the request's archive; the order's archive must come out
    // with the same single member.
    EXPECT_EQ(archive(Anlageneigner::anfrage(12)), (QList<Mitglieder>{{{u"0_r.txt"_s, "R"}, {u"1_neu.txt"_s, "N"}}}));
    EXPECT_EQ(archive(Anlageneigner::auftrag(u"A/1"_s)), (QList<Mitglieder>{{{u"0_auftrag.txt"_s, "O"}}}));
}

TEST_P(Anlagenformen, AFailedSaveKeepsTheFormOpenWithItsList)
{
    antworten = {datei(u"weg.txt"_s, "W")};
    veanlagen f(u"AUFTANFR"_s, true, u"A2"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    // Adding takes down the path and does not copy the file, so removing the source afterwards
    // makes the save fail.
    klicken(f.butBild);
    ASSERT_TRUE(QFile::remove(quellen.file(u"weg.txt"_s))); // gone before the save
    klicken(f.butSpeichernAbbrechen->Command1);
    EXPECT_FALSE(f.isClosed());
    // The list must survive the failure so that the user can correct it and save again.
    EXPECT_EQ(spalte(f.oleListbox, 1), QStringList{u"weg"_s});
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen()[0].contains(u"kann nicht gelesen werden"_s)) << boxen()[0].toStdString();
    // A failed save must not leave a row, not even one without members.
    EXPECT_TRUE(archive(Anlageneigner::auftrag(u"A2"_s)).isEmpty());
    f.Verlassen();
}

TEST_P(Anlagenformen, AnArchiveThatCannotBeUnpackedIsNamedAndNotSavedOver)
{
    // The archive is packed under one password and the form opened under another. The order of
    // these three lines matters: the usual value has to be back before the form reads the archive.
    env.set(u"zip_passwort"_s, u"ANDERESPASSWORT99"_s);
    ablegen(Anlageneigner::auftrag(u"A2"_s), {datei(u"a.txt"_s, "A")});
    env.set(u"zip_passwort"_s, u"ABCDEFGHIJ1234567"_s);
    veanlagen f(u"AUFTANFR"_s, true, u"A2"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen()[0].startsWith(u"Die Anlagen zu Auftrag A2 können nicht entpackt werden"_s))
        << boxen()[0].toStdString();
    // The list is empty because unpacking failed, and saving it would replace the stored files
    // with nothing. The button is off for that reason.
    EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled());
    // Called directly, past the disabled button: the method has to refuse by itself.
    f.Speichern();
    EXPECT_FALSE(f.isClosed());
    f.Verlassen();
    EXPECT_EQ(vz::anfr::anlagenLesen(*programm, Anlageneigner::auftrag(u"A2"_s))->size(), 1) << "the row stays";
}

TEST_P(Anlagenformen, PdfExcelAndWordShowTheirPlaceholderAndOtherFilesThemselves)
{
    // the placeholders lie in the installation folder, the program's working folder
    vz::test::TempDir installation;
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    for (const char *name : {"DMYPDF.JPG", "DMYEXEL.JPG", "DMYWORD.JPG"})
        ASSERT_TRUE(bild.save(installation.file(QString::fromLatin1(name)), "JPG"));
    const QString foto = quellen.file(u"foto.png"_s);
    ASSERT_TRUE(bild.save(foto));
    // The placeholders are looked up relative to the working folder. The old folder is noted here
    // and set again at the end, since the installation folder is deleted with the test.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(installation.path()));
    // gezeigt is the file expected in the preview; empty stands for a name shown as text. plan.PDF
    // in capitals also checks that the ending is compared without regard to case.
    const struct {
        QString datei;
        QString gezeigt;
    } faelle[] = {
        {datei(u"plan.PDF"_s, "P"), installation.file(u"DMYPDF.JPG"_s)},
        {datei(u"liste.xlsx"_s, "X"), installation.file(u"DMYEXEL.JPG"_s)},
        {datei(u"liste.xls"_s, "X"), installation.file(u"DMYEXEL.JPG"_s)},
        {datei(u"brief.docx"_s, "W"), installation.file(u"DMYWORD.JPG"_s)},
        {foto, foto},
        {datei(u"notiz.txt"_s, "T"), QString()}, // named as text
    };
    antworten.clear();
    // One answer per case in the same order, so the click in pass n of the loop below adds file n.
    for (const auto &f : faelle)
        antworten << f.datei;
    veanlagen f(u"AUFTANFR"_s, true, u"A2"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.imgAnlage->isHidden()) << "hidden until an entry is chosen";
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        klicken(f.butBild);
        // Both sides are made absolute, so a placeholder named relative to the working folder
        // equals its full path.
        EXPECT_EQ(QFileInfo(f.vorschauDatei()).absoluteFilePath(),
                  fall.gezeigt.isEmpty() ? QString() : QFileInfo(fall.gezeigt).absoluteFilePath());
        // Even a file shown as text uses the picture field, so it has to be visible in every case.
        EXPECT_FALSE(f.imgAnlage->isHidden());
    }
    f.Verlassen();
    // the vehicle form shows every file itself
    antworten = {faelle[0].datei};
    veauananfm v(nullptr, u"FUMAANLA"_s, u"FK1"_s);
    ASSERT_TRUE(oeffnen(v));
    klicken(v.butHinLoe->Command1);
    EXPECT_EQ(v.vorschauDatei(), QString()) << "a PDF is no picture: named as text";
    v.Verlassen();
    QDir::setCurrent(vorher);
}

TEST_P(Anlagenformen, WithTheReadRightTheListsAreBrowsedButNotSaved)
{
    // All programs get 2 except the two attachment forms. The indexes are the seeded byte values
    // less one: 7 gives [6], 8 gives [7].
    QString rechte(254, u'2');
    rechte[6] = u'1'; // veauanan
    rechte[7] = u'1'; // veauananda
    env.set(u"rechteprog"_s, rechte);
    antworten = {datei(u"a.txt"_s, "A")};
    veanlagen f(u"AUFTANFR"_s, true, u"A2"_s, 0);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.butSpeichernAbbrechen->Command1->isEnabled());
    klicken(f.butBild);
    EXPECT_EQ(f.oleListbox->ListCount(), 1) << "adding is allowed";
    // The button is off, so the method is called itself; it must neither store nor close the form.
    f.Speichern();
    EXPECT_FALSE(f.isClosed());
    f.Verlassen();
    EXPECT_TRUE(archive(Anlageneigner::auftrag(u"A2"_s)).isEmpty());

    veauananfm v(nullptr, u"FUMAANLA"_s, u"FK1"_s);
    ASSERT_TRUE(oeffnen(v));
    // The vehicle form is stricter than veanlagen: with the read right, adding and deleting are
    // off as well as saving.
    EXPECT_FALSE(v.butHinLoe->Command1->isEnabled());
    EXPECT_FALSE(v.butHinLoe->Command2->isEnabled());
    EXPECT_FALSE(v.butWeiterAbbrechen->Command1->isEnabled());
    v.Verlassen();

    // 0 takes the right away altogether, and the form then refuses to open instead of opening for
    // viewing.
    rechte[6] = u'0';
    env.set(u"rechteprog"_s, rechte);
    veanlagen ohne(u"AUFTANFR"_s, true, u"A2"_s, 0);
    EXPECT_FALSE(oeffnen(ohne));
    EXPECT_EQ(boxen().value(0), u"Sie haben keine Berechtigung für diesen Programmteil !"_s);
}

// ---- veauananfm

TEST_P(Anlagenformen, TheVehicleFormsStoreTheListAndKeepDateAndKeyOfTheFirstSave)
{
    // The clock is fixed because the archive name and the date column are made from it.
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0, 0)));
    QObject aufrufer;
    // The third answer repeats Foto.jpg. Three clicks therefore leave two entries.
    antworten = {datei(u"Brief.pdf"_s, "B"), datei(u"Foto.jpg"_s, "F"), quellen.file(u"Foto.jpg"_s)};
    beimDialog<veauananfm>([&](veauananfm &f) {
        EXPECT_EQ(f.oleListbox->ListCount(), 0) << "a vehicle without attachments";
        klicken(f.butHinLoe->Command1);
        klicken(f.butHinLoe->Command1);
        klicken(f.butHinLoe->Command1);
        EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"Brief"_s, u"Foto"_s}));
        klicken(f.butWeiterAbbrechen->Command1);
    });
    // as the overview and the cost form pass it: kind and the number in 20 characters
    EXPECT_TRUE(vz::kl::oeffneForm(u"veauananfm"_s, {QVariant::fromValue<QObject *>(&aufrufer), u"FUMAANLA"_s,
                                                     u"F"_s + u"K/1"_s.leftJustified(20)}));
    // The leading F is the kind and the rest the number: F followed by K/1 and blanks is stored
    // for the owner F, K/1.
    EXPECT_EQ(archive(Anlageneigner::fahrzeug(u"F"_s, u"K/1"_s)),
              (QList<Mitglieder>{{{u"0_Brief.pdf"_s, "B"}, {u"1_Foto.jpg"_s, "F"}}}));
    const auto erste = gespeichert(u"SELECT \"datum\", \"syskey\", \"bez\" FROM {fumaanla}"_s);
    ASSERT_EQ(erste.size(), 1);
    EXPECT_EQ(erste[0][0].toDate(), QDate(2026, 3, 16));
    // Put together from kind, number without the slash, and the time of saving: F, K1, 16 March
    // 2026, 09:00:00.
    EXPECT_EQ(erste[0][2].toString().trimmed(), u"ANL_FK1_20260316_09_00_00.zip"_s);

    // reopened a day later: the unpacked files, one removed, saved again
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 17), QTime(9, 0, 0)));
    beimDialog<veauananfm>([&](veauananfm &f) {
        EXPECT_EQ(spalte(f.oleListbox, 1), (QStringList{u"0_Brief.pdf"_s, u"1_Foto.jpg"_s}));
        // The unpack folder takes the archive's name without its ending, followed by a part of its
        // own.
        EXPECT_TRUE(QFileInfo(f.entpackOrdner()).fileName().startsWith(u"ANL_FK1_20260316_09_00_00-"_s));
        EXPECT_FALSE(f.imgAnlage->isHidden()) << "the first entry is shown";
        zeileKlicken(f.oleListbox, 0);
        klicken(f.butHinLoe->Command2);
        EXPECT_TRUE(f.imgAnlage->isHidden());
        klicken(f.butWeiterAbbrechen->Command1);
    });
    // This time the key comes without blanks and must lead to the same row as the padded one.
    EXPECT_TRUE(vz::kl::oeffneForm(u"veauananfm"_s,
                                   {QVariant::fromValue<QObject *>(&aufrufer), u"FUMAANLA"_s, u"FK/1"_s}));
    const auto zweite = gespeichert(u"SELECT \"datum\", \"syskey\", \"bez\" FROM {fumaanla}"_s);
    ASSERT_EQ(zweite.size(), 1);
    // The second save is a day later, yet date and key stay those of the first; only the archive
    // name carries the new time.
    EXPECT_EQ(zweite[0][0], erste[0][0]);
    EXPECT_EQ(zweite[0][1], erste[0][1]);
    EXPECT_EQ(zweite[0][2].toString().trimmed(), u"ANL_FK1_20260317_09_00_00.zip"_s);
    // The remaining file keeps the 1_ from the first save although it now stands first; stored
    // prefixes are not counted anew.
    EXPECT_EQ(archive(Anlageneigner::fahrzeug(u"F"_s, u"K/1"_s)), (QList<Mitglieder>{{{u"1_Foto.jpg"_s, "F"}}}));
    EXPECT_TRUE(tempOrdner().isEmpty()) << tempOrdner().join(u',').toStdString();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
}

TEST_P(Anlagenformen, TheVehicleFormRefusesAnotherTableAndStaysOpenAfterAFailedSave)
{
    // FUMA is not accepted as a table for attachments. Further down fumaanla in small letters is,
    // so the comparison does not depend on case.
    veauananfm falsch(nullptr, u"FUMA"_s, u"FK1"_s);
    EXPECT_FALSE(oeffnen(falsch));
    EXPECT_EQ(boxen(), QStringList{u"FUMA - Datei für Anlagen kann nicht geöffnet werden!"_s});
    interaction().clear();

    antworten = {datei(u"weg.txt"_s, "W")};
    // M is the kind and K1 the number, which the message below spells out as Maschine M K1.
    veauananfm f(nullptr, u"fumaanla"_s, u"MK1"_s);
    ASSERT_TRUE(oeffnen(f));
    klicken(f.butHinLoe->Command1);
    ASSERT_TRUE(QFile::remove(quellen.file(u"weg.txt"_s)));
    klicken(f.butWeiterAbbrechen->Command1);
    EXPECT_FALSE(f.isClosed());
    // The full path of the vanished file is still held, so the entry is not lost by the failed
    // save.
    EXPECT_EQ(f.pfade(), QStringList{quellen.file(u"weg.txt"_s)});
    ASSERT_EQ(boxen().size(), 1);
    EXPECT_TRUE(boxen()[0].startsWith(u"Die Anlage "_s) && boxen()[0].contains(u"Maschine M K1"_s))
        << boxen()[0].toStdString();
    // The text about the maximum size belongs to another cause and must not appear for a file that
    // cannot be read.
    EXPECT_FALSE(boxen()[0].contains(u"maximale Größe"_s));
    f.Verlassen();
}

// Needs no database and so stands outside the fixture. Both names are cleared first, so that a
// registration from an earlier test cannot make the check pass.
TEST(AnlagenformenAnmeldung, EveryProgramEntersBothForms)
{
    vz::kl::formAnmelden(u"veanlagen"_s, {});
    vz::kl::formAnmelden(u"veauananfm"_s, {});
    programmformenAnmelden();
    EXPECT_TRUE(vz::kl::formAngemeldet(u"veanlagen"_s));
    EXPECT_TRUE(vz::kl::formAngemeldet(u"veauananfm"_s));
    programmformenAbmelden();
}

// Every TEST_P above runs once per engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Anlagenformen,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
