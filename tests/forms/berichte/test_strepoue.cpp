// The catalogue editor strepoue on both engines: the entry list with kinds
// and red marks from the listing of the lists folder, the mask that changes
// nothing before "Speichern", the layout rows' checks, the question when the
// entry shown changes with unsaved changes (and a save that fails there), the
// delete of marked entries, and a new report group through glstregr.

#include "forms/berichte/berichteanmelden.h"
#include "forms/berichte/glstregr.h"
#include "forms/berichte/strepoue.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/glrepotest.h"

#include <QFileInfo>

using namespace vz;
using namespace Qt::StringLiterals;
using vz::test::GlrepoTest;

namespace {

// Fixture for the catalogue editor tests. A test changes or reads the database from outside the
// form, drives the form through editor(), and compares the form's lists, the recorded message
// boxes and the stored rows. The layout files put down in SetUp decide which entries count as
// missing their layout.
class Strepoue : public GlrepoTest {
protected:
    // Registers the report forms by name and puts five layout files into the lists folder. Their
    // spellings differ in case on purpose, and std_stempelj, std_anfragen and std_fehlt are left
    // out so that entries naming them have no file.
    void SetUp() override
    {
        GlrepoTest::SetUp();
        // The base may skip the test or fail while it sets up. A return in it leaves only the base
        // method, so the state has to be asked for here before anything builds on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        berichteAnmelden();
        for (const char *d : {"std_stempel.frx", "STD_AUFTKARTE.frx", "std_a.frx", "std_inv1.frx", "std_neu.frx"})
            layout(QString::fromLatin1(d));
    }
    // GoogleTest calls this also after a skipped or failed SetUp, so berichteAbmelden can run
    // without a berichteAnmelden before it.
    void TearDown() override
    {
        // the panel's choice queues a Tab, which no event loop takes here
        kl::tastenpufferLeeren();
        // Undone in the reverse order of SetUp: first the forms registered here, then what the
        // base holds.
        berichteAbmelden();
        GlrepoTest::TearDown();
    }

    // Runs the editor with the scripted runner; `tun` runs while it is open.
    void editor(const std::function<void(strepoue &)> &tun)
    {
        // The handler has to be registered before runModal, which looks it up by the form's name.
        // An ASSERT inside `tun` leaves only that function; the editor then ends as usual and the
        // test is marked as failed.
        runner.onForm(u"strepoue"_s, [tun](ui::Form &f) { tun(static_cast<strepoue &>(f)); });
        strepoue form;
        EXPECT_TRUE(ui::formRunner().runModal(form));
    }
    // Returns one column from top to bottom, so a comparison with the result checks the order and
    // the number of rows too.
    static QStringList spalte(const olelistbox *l, int s)
    {
        QStringList out;
        for (int z = 0; z < l->ListCount(); ++z)
            out.append(l->CellText(z, s));
        return out;
    }
    // Finds a row by group and number and returns -1 when there is none. Row numbers hold only
    // until the list is filled again, so tests ask anew after a save or a delete.
    static int zeile(const strepoue &f, const char *gruppe, const char *nr)
    {
        for (int z = 0; z < f.lstBerichte->ListCount(); ++z)
            if (f.lstBerichte->CellText(z, strepoue::SpGruppe) == QLatin1String(gruppe)
                && f.lstBerichte->CellText(z, strepoue::SpNummer) == QLatin1String(nr))
                return z;
        return -1;
    }
    // Stands in for the keyboard: text set by code does not count as edited in Qt's line edits, so
    // the signal is sent by hand. The change tracking behind geaendert() is tested through it.
    static void tippen(geteingabefeld *f, const QString &text)
    {
        f->setText(text);
        Q_EMIT f->textEdited(text);
    }
    // Counts the stored entries, past the form. A count cannot be negative, so -1 marks a query
    // that failed.
    qint64 eintraege()
    {
        const auto r = lesen().query(db::Query(u"SELECT count(*) FROM {glrepo}"_s));
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toLongLong() : -1;
    }
    // Reads the stored description, without the blanks that a fixed-width column adds. A missing
    // entry and a failed query both give an empty string.
    QString bez(const char *gruppe, const char *nr)
    {
        const auto r = lesen().query(db::Query(u"SELECT \"bez\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                                                {QString::fromLatin1(gruppe), QString::fromLatin1(nr)}));
        return r && !r->rows.isEmpty() ? r->rows.front().value(0).toString().trimmed() : QString();
    }
    // Calls session() once and keeps its address, so that the checking queries of a test go
    // through the same session.
    db::Session &lesen()
    {
        if (!m_lesen)
            m_lesen = &session();
        return *m_lesen;
    }
    // Null until lesen() is first called. GoogleTest builds a new fixture object for every test,
    // so nothing carries over. The pointer does not own the session.
    db::Session *m_lesen = nullptr;
};

TEST_P(Strepoue, TheListShowsEveryEntryWithItsKindAndMarksMissingLayoutsRed)
{
    // Inserted before the editor opens, so the first fill of the list already contains it. Its
    // layout std_fehlt has no file, which makes the form name the only reason for the row not
    // being red.
    andere({u"INSERT INTO \"glrepo\" (\"regr_nr\", \"repo_nr\", \"bez\", \"doform\", \"bericht\") "
            "VALUES ('ARPO', '200', 'Buchungsübersicht', 'awbuchue', 'std_fehlt')"_s});
    editor([](strepoue &f) {
        // Twelve rows sorted by group. The group VERSTECKT is expected as well.
        EXPECT_EQ(spalte(f.lstBerichte, strepoue::SpGruppe).join(u','),
                  u"ARPO,ARPO,ARPO,PERSONAL,PERSONAL,PERSONAL,PERSONAL,PERSONAL,PERSONAL,QLAGER,QLAGER,VERSTECKT"_s);
        const struct {
            const char *gruppe, *nr, *art;
            bool rot;
        } erwartet[] = {
            {"ARPO", "01", "Einfach", false},       // its layout named with ".FRX", found in any case
            {"ARPO", "105", "Einfach", true},       // std_anfragen missing
            {"ARPO", "200", "Einfach", false},      // never red for AWBUCHUE
            {"PERSONAL", "04", "Mehrfach", true},   // std_stempelj missing
            {"PERSONAL", "52", "Einfach", true},    // a name with a folder names no layout
            {"QLAGER", "101", "Sonderformat", false}, // never red, std_b missing or not
            {"QLAGER", "110", "Mehrfach", true},
        };
        for (const auto &e : erwartet) {
            SCOPED_TRACE(std::string(e.gruppe) + " " + e.nr);
            const int z = zeile(f, e.gruppe, e.nr);
            // Without this stop a row of -1 would go into the cell queries below.
            ASSERT_GE(z, 0);
            EXPECT_EQ(f.lstBerichte->CellText(z, strepoue::SpArt), QString::fromLatin1(e.art));
            // Compares two truth values, so a row that is red without reason fails just like a
            // missing mark.
            EXPECT_EQ(f.lstBerichte->ListForeColor(z) == QColor(Qt::red), e.rot);
            // The key column has to hold exactly what glRepoKey builds from group and number.
            EXPECT_EQ(f.lstBerichte->CellText(z, strepoue::SpSchluessel), glRepoKey(QString::fromLatin1(e.gruppe), QString::fromLatin1(e.nr)));
        }
        // the first entry is shown, its layout row with the file's date
        EXPECT_EQ(f.modusText(), u"Bearbeiten"_s);
        EXPECT_EQ(f.getRepo_nr->text(), u"01"_s);
        // Group and number identify the entry, so the number is locked while an existing entry is
        // edited; Neu() opens it again.
        EXPECT_FALSE(f.getRepo_nr->isEnabled());
        EXPECT_EQ(f.cboGruppe->wert().toString(), u"ARPO"_s);
        ASSERT_EQ(f.lstLayouts->ListCount(), 1);
        // The row keeps the entry's own spelling, although the file on disk is STD_AUFTKARTE.frx.
        // The date checked next shows that the file was found all the same.
        EXPECT_EQ(f.lstLayouts->CellText(0, strepoue::LsName), u"std_auftkarte.FRX"_s);
        EXPECT_FALSE(f.lstLayouts->CellText(0, strepoue::LsDatum).isEmpty());
        EXPECT_TRUE(f.butLayoutKopieren->isEnabled());
        EXPECT_FALSE(f.getLayoutbez->isEnabled()) << "one layout: its description is the entry's";

        // a several-layout entry: a row without file date is red and has no file buttons
        f.lstBerichte->setListIndex(zeile(f, "PERSONAL", "04"));
        // Selecting the row and reacting to the choice are two steps here. The test makes both
        // itself, and the same pair returns at every later change of entry.
        f.EintragWaehlen(f.lstBerichte->ListIndex());
        EXPECT_EQ(spalte(f.lstLayouts, strepoue::LsName), (QStringList{u"std_stempel"_s, u"std_stempelj"_s}));
        // The description is shown as stored, with the part after the semicolon.
        EXPECT_EQ(spalte(f.lstLayouts, strepoue::LsBez), (QStringList{u"Stempelkarte Monat"_s, u"Stempelkarte Jahr ;J"_s}));
        EXPECT_TRUE(f.getLayoutbez->isEnabled());
        f.lstLayouts->setListIndex(1);
        f.LayoutZeigen(1);
        // SetUp provides std_stempel.frx but no std_stempelj.frx, so the second row has no file to
        // open.
        EXPECT_EQ(f.lstLayouts->ListForeColor(1), QColor(Qt::red));
        EXPECT_FALSE(f.butDesigner->isEnabled());
        // The row shown already exists. After LayoutKopieren the same query gives true, and
        // Uebernehmen then adds a row.
        EXPECT_FALSE(f.zeilenmodusNeu());
    });
}

TEST_P(Strepoue, ANewEntryIsBuiltInTheMaskAndOnlySpeichernWritesIt)
{
    // Taken before the editor opens; later counts are compared with it, so the test does not
    // depend on how many entries the base provides.
    const qint64 vorher = eintraege();
    editor([&](strepoue &f) {
        // Unticked first, so that the tick found after Neu() can only come from Neu().
        f.chkAnzeigen->setChecked(false);
        f.Neu();
        EXPECT_EQ(f.modusText(), u"Neu"_s);
        EXPECT_TRUE(f.chkAnzeigen->isChecked()) << "a new entry starts shown";
        EXPECT_TRUE(f.getRepo_nr->isEnabled());
        EXPECT_FALSE(f.butLoeschen->isEnabled());
        EXPECT_EQ(f.lstLayouts->ListCount(), 0);
        tippen(f.getRepo_nr, u"300"_s);
        tippen(f.getBez, u"Neue Auswertung"_s);
        f.cboGruppe->setWert(u"ARPO"_s);
        tippen(f.getDoform, u"awtest"_s);

        // the layout rows' checks, none of which adds a row
        const struct {
            // Each case has one reason to fail. The two names with a path part point at std_neu,
            // whose layout exists, so they are refused for the form of the name and not for a
            // missing file; "x" keeps the check for empty fields out of the way.
            const char *name, *bez, *meldung;
        } abgewiesen[] = {
            {"", "", "Bitte füllen Sie das Berichts- und das Bezeichnungsfeld!"},
            {"../std_neu", "x", "Der Name '../std_neu' ist kein Dateiname im Listenordner: der Bericht wird nicht übernommen."},
            {"C:std_neu", "x", "Der Name 'C:std_neu' ist kein Dateiname im Listenordner: der Bericht wird nicht übernommen."},
            {"std_fehlt", "x", "Die angegebene Datei wurde nicht gefunden."},
        };
        for (const auto &a : abgewiesen) {
            SCOPED_TRACE(a.name);
            // The boxes are collected across calls. Emptying them makes the comparison below mean
            // exactly one message from this attempt.
            interaction().clear();
            f.getLayoutname->setText(QString::fromUtf8(a.name));
            f.getLayoutbez->setText(QString::fromUtf8(a.bez));
            EXPECT_FALSE(f.Uebernehmen());
            // The expected texts contain umlauts, which take two bytes in UTF-8; read as Latin-1
            // they would become two wrong characters each.
            EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(a.meldung)});
            EXPECT_EQ(f.lstLayouts->ListCount(), 0);
        }
        f.getLayoutname->setText(u"STD_NEU"_s);
        f.getLayoutbez->setText(u"Neu"_s);
        EXPECT_TRUE(f.Uebernehmen());
        EXPECT_EQ(f.lstLayouts->ListCount(), 1);
        // The field said STD_NEU and the file is std_neu.frx: a filled date shows that the case of
        // the name does not matter here.
        EXPECT_FALSE(f.lstLayouts->CellText(0, strepoue::LsDatum).isEmpty());
        interaction().clear();
        f.getLayoutname->setText(u"STD_NEU"_s);
        // The file exists and the description was accepted before, so the row already in the list
        // is what stops this one.
        EXPECT_FALSE(f.Uebernehmen());
        EXPECT_EQ(boxes(), QStringList{u"Dieser Bericht wurde bereits angelegt!"_s});
        EXPECT_EQ(eintraege(), vorher) << "nothing written before Speichern";

        interaction().clear();
        // What follows needs the stored entry, so the test stops here if the save fails.
        ASSERT_TRUE(f.Speichern());
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(eintraege(), vorher + 1);
        EXPECT_EQ(bez("ARPO", "300"), u"Neue Auswertung"_s);
        // the list filled again, the new entry selected and shown for editing
        const int z = zeile(f, "ARPO", "300");
        ASSERT_GE(z, 0);
        EXPECT_EQ(f.lstBerichte->ListIndex(), z);
        EXPECT_EQ(f.modusText(), u"Bearbeiten"_s);
        EXPECT_FALSE(f.geaendert());
        EXPECT_FALSE(f.getRepo_nr->isEnabled());

        // the same key again is refused and the mask keeps what it holds
        f.Kopieren();
        EXPECT_EQ(f.modusText(), u"Kopieren"_s);
        interaction().clear();
        // The copy still has group ARPO and number 300, the key saved just above. Nothing was
        // changed after Kopieren, so the save meets its own original.
        EXPECT_FALSE(f.Speichern());
        EXPECT_EQ(boxes(), QStringList{u"Es existiert bereits ein Bericht mit dieser Bezeichnung!"_s});
        EXPECT_EQ(f.getBez->text(), u"Neue Auswertung"_s);
        // Still one more than at the start: the refused copy left no row behind.
        EXPECT_EQ(eintraege(), vorher + 1);
    });
}

TEST_P(Strepoue, ChangingTheEntryShownWithUnsavedChangesAsksAndAFailedSaveKeepsTheMask)
{
    editor([&](strepoue &f) {
        // Both rows are looked up before anything is saved. After the attempts to save, the test
        // asks zeile() again instead of reusing these numbers.
        const int stempel = zeile(f, "PERSONAL", "04");
        const int inventur = zeile(f, "QLAGER", "110");
        f.lstBerichte->setListIndex(stempel);
        f.EintragWaehlen(stempel);
        tippen(f.getBez, u"Stempelkarte neu"_s);
        ASSERT_TRUE(f.geaendert());

        // "Nein": the change goes, the chosen entry is shown
        interaction().answer(ui::Answer::No);
        // The answer has to be waiting before this choice, because the question is asked inside
        // EintragWaehlen.
        f.lstBerichte->setListIndex(inventur);
        f.EintragWaehlen(inventur);
        EXPECT_EQ(boxes(), QStringList{u"Wollen Sie die Änderung speichern?"_s});
        EXPECT_EQ(f.getBez->text(), u"Inventur"_s);
        // Read from the database: the typed "Stempelkarte neu" did not reach it.
        EXPECT_EQ(bez("PERSONAL", "04"), u"Stempelkarte"_s);
        EXPECT_FALSE(f.geaendert());

        // "Ja" with a save the database refuses: the entry and the typed text stay
        tippen(f.getBez, u"Inventur neu"_s);
        tippen(f.getDoform, u"awinv"_s);
        // From here until ablehnenBeenden the database turns down every UPDATE of glrepo, so the
        // save fails below the form and not in one of its own checks.
        ablehnen(u"glrepo"_s, u"UPDATE"_s);
        interaction().clear();
        interaction().answer(ui::Answer::Yes);
        f.lstBerichte->setListIndex(stempel);
        f.EintragWaehlen(zeile(f, "PERSONAL", "04"));
        // Two boxes are expected, first the question and then the refusal. The stop also protects
        // the access to the second one.
        ASSERT_EQ(boxes().size(), 2) << boxes().join(u" / ").toStdString();
        EXPECT_TRUE(boxes()[1].contains(u"abgewiesen"_s)) << boxes()[1].toStdString();
        EXPECT_EQ(f.getBez->text(), u"Inventur neu"_s);
        // The test had moved the selection to the other entry. After the failed save it has to be
        // back on the entry whose text the mask still holds.
        EXPECT_EQ(f.lstBerichte->ListIndex(), zeile(f, "QLAGER", "110"));
        EXPECT_TRUE(f.geaendert());
        EXPECT_EQ(bez("QLAGER", "110"), u"Inventur"_s);
        // Has to come before the next "Ja", which would otherwise be refused too.
        ablehnenBeenden();

        // "Ja" again: saved, then the chosen entry is shown
        interaction().clear();
        interaction().answer(ui::Answer::Yes);
        f.lstBerichte->setListIndex(zeile(f, "PERSONAL", "04"));
        f.EintragWaehlen(zeile(f, "PERSONAL", "04"));
        EXPECT_EQ(bez("QLAGER", "110"), u"Inventur neu"_s) << boxes().join(u" / ").toStdString();
        // The old name, since the change typed at the start was dropped with "Nein".
        EXPECT_EQ(f.getBez->text(), u"Stempelkarte"_s);
        EXPECT_FALSE(f.geaendert());
    });
}

TEST_P(Strepoue, MarkedEntriesAreDeletedAfterTheQuestion)
{
    const qint64 vorher = eintraege();
    editor([&](strepoue &f) {
        // Opening the editor may leave a row selected. All marks are taken away so that only the
        // two entries set below can be deleted.
        for (int z = 0; z < f.lstBerichte->ListCount(); ++z)
            f.lstBerichte->setListSelect(z, false);
        f.lstBerichte->setListSelect(zeile(f, "PERSONAL", "50"), true);
        f.lstBerichte->setListSelect(zeile(f, "PERSONAL", "51"), true);
        interaction().answer(ui::Answer::No);
        EXPECT_FALSE(f.Loeschen());
        EXPECT_EQ(eintraege(), vorher);
        interaction().answer(ui::Answer::Yes);
        // The marks are not set again after "Nein", so this also shows that a declined question
        // leaves them in place.
        EXPECT_TRUE(f.Loeschen());
        EXPECT_EQ(eintraege(), vorher - 2);
        EXPECT_EQ(zeile(f, "PERSONAL", "50"), -1);
        EXPECT_EQ(zeile(f, "PERSONAL", "51"), -1);
        // The list holds one row per stored entry, so both numbers fall by two.
        EXPECT_EQ(f.lstBerichte->ListCount(), vorher - 2);
        EXPECT_GE(f.lstBerichte->ListIndex(), 0) << "a row near the former one is shown";
    });
}

TEST_P(Strepoue, TheNewGroupButtonOpensTheGroupCardOnANewGroup)
{
    editor([&](strepoue &f) {
        // Registered while the editor is open, because NeueGruppe opens the group card on top of
        // it.
        runner.onForm(u"glstregr"_s, [&](ui::Form &form) {
            auto &g = static_cast<glstregr &>(form);
            EXPECT_TRUE(g.ModusNeu);
            ASSERT_TRUE(g.getRegr_nr->isEnabled());
            // Written in small letters; the group box is expected to offer STATISTIK afterwards.
            ASSERT_TRUE(g.getRegr_nr->wertSchreiben(u"statistik"_s));
            ASSERT_TRUE(g.getBez->wertSchreiben(u"Statistiken"_s));
            ASSERT_TRUE(g.getByte->wertSchreiben(5)); // QLAGER's position
            interaction().clear();
            EXPECT_FALSE(g.Speichern());
            EXPECT_EQ(boxes(), QStringList{u"Diese Position im Rechtestring ist bereits vergeben!"_s});
            // After the refused position the card stays open with its other values, so a free
            // position is all that is needed to save.
            ASSERT_TRUE(g.getByte->wertSchreiben(77));
            EXPECT_TRUE(g.Speichern());
        });
        f.NeueGruppe();
        QStringList gruppen;
        // The rows of this box count from 1 up to and including zeilenzahl(); column 2 holds the
        // group number.
        for (int z = 1; z <= f.cboGruppe->zeilenzahl(); ++z)
            gruppen.append(f.cboGruppe->liste(z, 2));
        EXPECT_TRUE(gruppen.contains(u"STATISTIK"_s)) << gruppen.join(u',').toStdString();
    });
}

TEST_P(Strepoue, TheLayoutButtonsWorkOnTheSelectedRow)
{
    env.set(u"berichtseditor"_s, u"/bin/true"_s);
    editor([&](strepoue &f) {
        // ARPO 01 is shown with its one layout row selected
        ASSERT_EQ(f.lstLayouts->ListIndex(), 0);
        f.Designer();
        ASSERT_EQ(editoren.size(), 1);
        // The first argument passed to the editor is the file. It carries the spelling found on
        // disk, not the entry's std_auftkarte.FRX, which matters where file names are
        // case-sensitive.
        EXPECT_EQ(QFileInfo(editoren[0].second.value(0)).fileName(), u"STD_AUFTKARTE.frx"_s);

        // the copy: the town's name proposed, the new name in the field for "Übernehmen"
        QString vorschlag;
        // Replaces the dialog for the name: it notes the proposal and accepts it by returning it.
        f.namensfrage = [&](const QString &, const QString &, const QString &v) -> std::optional<QString> {
            vorschlag = v;
            return v;
        };
        f.LayoutKopieren();
        // Worked through: std_auftkarte.FRX loses its extension, the town takes the place of std,
        // and the result is in capitals.
        EXPECT_EQ(vorschlag, u"MUSTERSTADT_AUFTKARTE"_s) << "without the extension the entry names it with";
        EXPECT_EQ(f.getLayoutname->text(), u"MUSTERSTADT_AUFTKARTE"_s);
        EXPECT_TRUE(f.zeilenmodusNeu());
        EXPECT_TRUE(f.geaendert());
        // The file is copied at once, before Uebernehmen and before Speichern.
        EXPECT_TRUE(QFileInfo::exists(listen.file(u"MUSTERSTADT_AUFTKARTE.frx"_s)));
        f.getLayoutbez->setText(u"Eigene Karte"_s);
        EXPECT_TRUE(f.Uebernehmen());
        ASSERT_EQ(f.lstLayouts->ListCount(), 2);
        EXPECT_TRUE(f.lstLayouts->CellText(1, strepoue::LsDatum).isEmpty()) << "dated once the list is filled again";

        // "...": the chosen file's name without folder and extension; cancelled empties the field
        f.dateiwahl = [](const QString &) { return u"/irgendwo/listen/STD_NEU.FRX"_s; };
        // The path is made up and only its last part counts: folder and .FRX are cut off and
        // STD_NEU remains.
        f.Berichtauswahl();
        EXPECT_EQ(f.getLayoutname->text(), u"STD_NEU"_s);
        f.dateiwahl = [](const QString &) { return QString(); };
        f.Berichtauswahl();
        EXPECT_TRUE(f.getLayoutname->text().isEmpty());

        // without a selected row
        f.lstLayouts->setListIndex(-1);
        interaction().clear();
        f.Designer();
        f.LayoutKopieren();
        EXPECT_EQ(boxes(), (QStringList{u"Es wurde kein Bericht zum Bearbeiten ausgewählt."_s,
                                        u"Es wurde kein Bericht zum Kopieren ausgewählt."_s}));
        // Still the one start from the beginning of the test; the call without a row started
        // nothing.
        EXPECT_EQ(editoren.size(), 1);
    });
}

TEST_P(Strepoue, TheGroupCardKeepsNumbersInCapitalsAndRightsPositionsWithinTheString)
{
    // Shows that the handler ran. Without it, a card that did not open would skip the checks
    // inside unnoticed.
    bool gelaufen = false;
    runner.onForm(u"glstregr"_s, [&](ui::Form &form) {
        gelaufen = true;
        auto &g = static_cast<glstregr &>(form);
        EXPECT_FALSE(g.ModusNeu) << "opened without StammdatenModus N it shows the groups";
        EXPECT_EQ(g.getRegr_nr->text().trimmed(), u"ARPO"_s);
        ASSERT_TRUE(g.Neu());
        ASSERT_TRUE(g.getRegr_nr->wertSchreiben(u"abc"_s));
        ASSERT_TRUE(g.getBez->wertSchreiben(u"Neue Gruppe"_s));
        // The two values just outside the allowed range of 1 to 254, one at each end.
        for (const int byte : {0, 255}) {
            ASSERT_TRUE(g.getByte->wertSchreiben(byte));
            interaction().clear();
            EXPECT_FALSE(g.Speichern());
            EXPECT_EQ(boxes(), QStringList{u"Die Position im Rechtestring muss zwischen 1 und 254 liegen!"_s}) << byte;
        }
        ASSERT_TRUE(g.getByte->wertSchreiben(200));
        EXPECT_TRUE(g.Speichern());
    });
    // The handler above does its work during this call, so the database can be read right after
    // it.
    glstregrOeffnen();
    EXPECT_TRUE(gelaufen);
    const auto r = lesen().query(db::Query(u"SELECT \"regr_nr\", \"byte\" FROM {glregr} WHERE \"bez\" = ?"_s, {u"Neue Gruppe"_s}));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->rows.size(), 1);
    // Typed as abc and stored as ABC; trimmed because the column may be filled up with blanks.
    EXPECT_EQ(r->rows[0][0].toString().trimmed(), u"ABC"_s);
    EXPECT_EQ(r->rows[0][1].toInt(), 200);
}

// A TEST_P has no runs of its own. This line runs the seven tests once per engine, and engineName
// makes the engine part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Strepoue, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
