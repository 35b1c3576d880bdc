// The register of mobile devices and its input-mask form on both engines: an
// empty register opens in new mode with the first seven kinds marked; a new
// device saved in upper case and shown; a copy under the same number refused;
// the staff team's vehicle team taken into an empty field only; marks clicked
// in edit mode stored at once, in copy mode not; "Alle markieren"; the delete
// question; read-only right. The input-mask form's rules and its file.

#include "forms/stapel/stunitmast.h"
#include "forms/stapel/stunitue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "platform/ui/desktop.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/stapelutil/mastxml.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"

#include <QFile>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::stap::Geraetemodus;
using vz::ui::Answer;

namespace {

// Drives the device register stunitue and the input-mask form stunitmast by calling their methods
// and controls directly, then compares the screen with the stored rows of mob_unit. The register
// starts without devices; a test that needs one calls geraetAnlegen before oeffnen, since the form
// picks new or edit mode while opening. eingeben fills the fields of a device, unitspeichern
// stores them, and gespeichert reads the result back past the form. Questions are answered through
// interaction(), and boxen lists the texts shown.
class Stunitue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer leads into this buffer and has to stay valid after
        // the call.
        static const QByteArray text = dictionaryTables({"glprog", "mob_unit", "pers", "tepekopf", "tefmkopf"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The byte of a glprog row is the place, counted from 1, of that form's right in
        // rechteprog: 89 for STUNITUE, 90 for STVSFM. Team T1 carries the vehicle team F1, which
        // the form takes over; F2 is there to be chosen instead.
        return {{u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STUNITUE"_s}, {u"byte"_s, 89}},
                               {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STVSFM"_s}, {u"byte"_s, 90}}}},
                {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Maier"_s}, {u"name2"_s, u"Anna"_s}}}},
                {u"tepekopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}, {u"tefm_nr"_s, u"F1"_s}}}},
                {u"tefmkopf"_s, {{{u"team_nr"_s, u"F1"_s}, {u"bez"_s, u"Lkw-Team"_s}},
                                 {{u"team_nr"_s, u"F2"_s}, {u"bez"_s, u"Bagger"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&runner);
        env.set(u"odbcweb"_s, QString());
    }
    void TearDown() override
    {
        // The runner is a member of this fixture, so the global pointer to it is withdrawn before
        // the fixture goes.
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }
    // Reads one field straight from the table. A missing row, or a failed query, gives <fehlt>, so
    // that a deleted device differs from an empty field, which gives an empty string.
    QString gespeichert(const char *nr, const char *feld)
    {
        auto r = programm->query(vz::db::Query(u"SELECT \"%1\" FROM {mob_unit} WHERE \"unit_nr\" = ?"_s.arg(QLatin1String(feld)),
                                               {QString::fromLatin1(nr)}));
        return r && !r->rows.isEmpty() ? r->rows.front().front().toString().trimmed() : u"<fehlt>"_s;
    }
    // Stores device PDA1 with the given export kinds, a list of names with a comma after each. The
    // cursor is closed again before the form opens the table.
    void geraetAnlegen(const QString &unitexport)
    {
        auto c = programm->use(u"mob_unit"_s, u"fuellen"_s);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE((*c)->append({{u"unit_nr"_s, u"PDA1"_s}, {u"bez"_s, u"Eins"_s}, {u"typ"_s, u"PDA"_s},
                                  {u"pers_nr"_s, u"P1"_s}, {u"unitexport"_s, unitexport}}).ok());
        programm->close(u"fuellen"_s);
    }
    // Fills number and description as given, with kind PDA and person P1 fixed, and saves nothing;
    // unitspeichern has to follow.
    static void eingeben(stunitue &f, const char *nr, const char *bez)
    {
        f.getUnit_nr->setWert(QString::fromUtf8(nr));
        f.getBez->setWert(QString::fromUtf8(bez));
        f.cboTyp->setWert(u"PDA"_s);
        f.suchenPers->setSchluessel(u"P1"_s);
        f.suchenPers->Refresh();
    }
    vz::ui::ScriptedFormRunner runner;
};

TEST_P(Stunitue, AnEmptyRegisterOpensNewANewDeviceIsStoredAndACopyUnderItsNumberRefused)
{
    stunitue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Geräteverwaltung Mobile Datenerfassung"_s);
    EXPECT_EQ(f.modus, Geraetemodus::Neu);
    // There are twelve kinds of data; indexes 0 to 6 are marked and 7 to 11 are not.
    QList<bool> erste(12, false);
    for (int i = 0; i < 7; ++i)
        erste[i] = true;
    EXPECT_EQ(f.exportmarken(), erste);
    // In new mode the marks can be seen but not changed.
    EXPECT_FALSE(f.OlelistboxExport->isEnabled());
    EXPECT_FALSE(f.butExport->isEnabled());

    // a detail with empty description and kind reports the description only
    f.getUnit_nr->setWert(u"x"_s);
    EXPECT_FALSE(f.unitspeichern());
    EXPECT_EQ(boxen(), QStringList{u"Es muss eine Bezeichnung angegeben werden!"_s});

    eingeben(f, "pda7", "Gerät sieben");
    ASSERT_TRUE(f.unitspeichern());
    EXPECT_EQ(gespeichert("PDA7", "bez"), u"Gerät sieben"_s);
    // The seven marked kinds in list order, with a comma after the last one too. The sort marks
    // have their own field, unitexsort, which stays empty here.
    EXPECT_EQ(gespeichert("PDA7", "unitexport"), u"Fahrzeuge,Personen,Aufträge,Tätigkeiten,Material,Planung,Objekte,"_s);
    EXPECT_EQ(gespeichert("PDA7", "unitexsort"), QString());
    EXPECT_EQ(f.modus, Geraetemodus::Bearbeiten);
    // Saving also refills the list and switches to edit mode, where the number is locked because
    // it identifies the stored row.
    ASSERT_EQ(f.oleListbox->ListCount(), 1);
    EXPECT_EQ(f.oleListbox->CellText(0, 2), u"PDA7"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, 4), u"Anna Maier"_s);
    EXPECT_FALSE(f.getUnit_nr->isEnabled());

    // copy mode: the marks of the device, the rest emptied; its own number refused
    f.kopieren();
    EXPECT_EQ(f.modus, Geraetemodus::Kopieren);
    EXPECT_EQ(f.getUnit_nr->wert().toString(), u"PDA7"_s);
    EXPECT_EQ(f.getBez->wert().toString(), QString());
    EXPECT_TRUE(f.OlelistboxExport->isEnabled());
    // Drops the boxes shown so far, so that the refusal below is the only text compared.
    interaction().clear();
    eingeben(f, "PDA7", "Kopie");
    EXPECT_FALSE(f.unitspeichern());
    EXPECT_EQ(boxen(), QStringList{u"Es existiert bereits ein Gerät mit diesem Namen!"_s});
    // a mark clicked in copy mode changes the screen only
    emit f.OlelistboxExport->CheckClick(11, 1, 0);
    // Row 11 is the twelfth kind, Strassen, and column 1 holds the export mark. The signal is
    // emitted by hand in place of a mouse click.
    EXPECT_TRUE(f.exportmarken().at(11));
    EXPECT_FALSE(gespeichert("PDA7", "unitexport").contains(u"Strassen"_s));
    // With a number of its own the copy is stored together with the mark set on screen. Strassen
    // is the last kind, hence the end of the field.
    f.getUnit_nr->setWert(u"PDA8"_s);
    ASSERT_TRUE(f.unitspeichern());
    EXPECT_TRUE(gespeichert("PDA8", "unitexport").endsWith(u"Strassen,"_s));
    EXPECT_EQ(f.oleListbox->ListIndex(), 1) << "the new device is shown";
}

TEST_P(Stunitue, MarksInEditModeAreStoredAtOnceAndAllMarkToggles)
{
    geraetAnlegen(u"Personen,"_s);
    stunitue f;
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(f.modus, Geraetemodus::Bearbeiten);
    EXPECT_EQ(f.exportmarken().indexOf(true), 1);
    // Column 3 is the sort mark. It is written to unitexsort and leaves unitexport as it was.
    emit f.OlelistboxExport->CheckClick(4, 3, 0); // sort mark of "Material"
    EXPECT_EQ(gespeichert("PDA1", "unitexsort"), u"Material,"_s);
    EXPECT_EQ(gespeichert("PDA1", "unitexport"), u"Personen,"_s);
    // The mark of the first kind decides for the whole list. Only index 1 is marked at first, so
    // index 0 is unmarked and everything gets marked; the second call finds index 0 marked and
    // clears everything.
    f.alleMarkieren();
    EXPECT_EQ(f.exportmarken(), QList<bool>(12, true)) << "the first kind was not marked";
    f.alleMarkieren();
    EXPECT_EQ(f.exportmarken(), QList<bool>(12, false));

    // the staff team's vehicle team fills an empty field only
    f.suchenTeamP->textfeld()->setText(u"T1"_s);
    f.suchenTeamP->klicken(1);
    EXPECT_EQ(f.suchenTeamF->schluesselText().trimmed(), u"F1"_s);
    // With F2 already entered, taking T1 again must not bring back F1.
    f.suchenTeamF->setSchluessel(u"F2"_s);
    f.suchenTeamP->textfeld()->setText(u"T1"_s);
    f.suchenTeamP->klicken(1);
    EXPECT_EQ(f.suchenTeamF->schluesselText().trimmed(), u"F2"_s);

    // delete: No keeps everything, Yes deletes and then reports the web table
    f.oleListbox->setListSelect(0, true);
    interaction().clear();
    // The answer is laid down before the call, because the question comes up inside unitloeschen.
    interaction().answer(Answer::No);
    f.unitloeschen();
    EXPECT_EQ(gespeichert("PDA1", "bez"), u"Eins"_s);
    EXPECT_EQ(boxen().size(), 1);
    interaction().answer(Answer::Yes);
    f.unitloeschen();
    EXPECT_EQ(gespeichert("PDA1", "bez"), u"<fehlt>"_s);
    // The local row is already gone when the failed connection is reported, so the deletion does
    // not depend on the web database. With no device left the form returns to new mode.
    EXPECT_EQ(boxen().last(), u"Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden."_s);
    EXPECT_EQ(f.modus, Geraetemodus::Neu);
}

TEST_P(Stunitue, ReadOnlyRightDisablesTheWritingCommands)
{
    geraetAnlegen(QString());
    // Index 88 counts from 0 and is byte 89, the place seeded for STUNITUE. The digit 1 there
    // means reading only, while the other 253 places keep 2. It is set before the form opens.
    env.set(u"rechteprog"_s, QString(254, u'2').replace(88, 1, u'1'));
    stunitue f;
    ASSERT_TRUE(oeffnen(f));
    for (cmdbutton *b : {f.butNeu, f.butKopieren, f.butSpeichern, f.butLoeschen, f.butExport, f.butAlle, f.butLeeren})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.OlelistboxExport->isEnabled());
    EXPECT_TRUE(f.butBearbeiten->isEnabled());
    // Saving is refused by the method itself too, not just by the disabled button.
    EXPECT_FALSE(f.unitspeichern());
}

TEST_P(Stunitue, TheInputMaskFormKeepsItsRulesAndWritesTheFile)
{
    // Takes the place of the real desktop and records the address to be opened, so no outside
    // program starts.
    vz::ui::RecordingDesktop desktop;
    desktop.install();
    TempDir dir;
    // dateipfad returns a reference to a path shared by the class. Pointing it into the temporary
    // folder has to come before speichern; it is cleared at the end so that the path does not
    // outlast the folder.
    stunitmast::dateipfad() = dir.file(u"mast.xml"_s);
    stunitmast f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Führungstexte"_s);
    EXPECT_FALSE(f.GetChkPflicht[0]->isEnabled());
    EXPECT_FALSE(f.GettextFuehrung[1]->isEnabled());
    EXPECT_FALSE(f.GettextMeldung[4]->isEnabled());
    // mandatory and hint exclude each other
    f.GetChkPflicht[3]->click();
    EXPECT_TRUE(f.GetChkPflicht[3]->wert().toBool());
    EXPECT_FALSE(f.GetChkHinweis[3]->wert().toBool());
    f.GetChkHinweis[3]->click();
    EXPECT_FALSE(f.GetChkPflicht[3]->wert().toBool());
    // an own message unlocks its field; cleared, it empties and locks it
    f.GetChkMeldung[4]->click();
    EXPECT_TRUE(f.GettextMeldung[4]->isEnabled());
    f.GettextMeldung[4]->setWert(u"Bitte!"_s);
    f.GetChkMeldung[4]->click();
    EXPECT_EQ(f.GettextMeldung[4]->wert().toString(), QString());
    EXPECT_FALSE(f.GettextMeldung[4]->isEnabled());

    ASSERT_TRUE(f.speichern());
    QFile datei(stunitmast::dateipfad());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The file must match, byte for byte, what mastXml makes of the form's fields.
    EXPECT_EQ(datei.readAll(), vz::stap::mastXml(f.felder()));
    ASSERT_EQ(desktop.urls().size(), 1);
    EXPECT_EQ(desktop.urls().front().toLocalFile(), stunitmast::dateipfad());
    stunitmast::dateipfad().clear();
}

INSTANTIATE_TEST_SUITE_P(Engines, Stunitue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
