// The screen-settings forms: the overview stmast, the row editor stmastbe
// and the line editor stmastbebe, driven with clicks and keys over table mast
// on both engines.

#include "forms/shell/stmast.h"
#include "forms/shell/stmastbe.h"
#include "forms/shell/stmastbebe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "tests/forms/datenformtest.h"

#include <QStyle>
#include <QStyleOptionViewItem>

using namespace vz::test::datenform;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Deliberately irregular memo: a stale header line, a stored height of 0, a LISTE line and a MASKE
// line that breaks off after four flags. Lines end in a bare carriage return. After the object
// name come enabled, visible, tab stop, mandatory, x, y, default, caption, tooltip, width and
// height, so getKost is enabled, invisible, without a tab stop, mandatory and placed at 120/48.
const QString kWinter = u";alte Kopfzeile\r"
                        "FORMBREITE;900;\r"
                        "FORMHOEHE;0;\r"
                        "LISTE;lstAuftrag;1;2;\r"
                        "MASKE;getKost;1;0;0;1;120;48;4711;Kostenstelle;Die Kostenstelle;200;22;\r"
                        "MASKE;getZeitVon;1;1;1;0\r"
                        "MASKE;labKost;1;1;0;0;10;48;;Kst.;;0;0;\r"_s;

// One seed row for table mast. The narrow strings are read as UTF-8, while the memo text goes in
// exactly as given so that later comparisons can be made character by character.
vz::db::RowValues mast(const char *form, int nr, bool aktiv, const char *bez, const QString &mini)
{
    return {{u"mast_nr"_s, QString::fromUtf8(form)},
            {u"mask_nr"_s, nr},
            {u"aktiv"_s, aktiv},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"mini"_s, mini}};
}

// The thirteen comment lines every saved memo begins with.
QString kopf()
{
    // This first line has its own wording. The twelve others are built in the loop, where n starts
    // at 2 and numbers them 2 to 13. Tests that split a saved memo rely on this count, because the
    // width line then stands at index 13.
    QString k = u";***** 1.Spalte = Typ Maske=Maskensteuerung,Liste=Listenaufbau,Andere = wie in anderen Ini´s*****\r"_s;
    int n = 2;
    for (const char *s : {"Objekt-Name", "Enabled", "Visible", "Tabstop", "Pflichtfeld", "x", "y", "Default-Wert",
                          "Führungstext", "Tooltiptext", "Feldbreite", "Feldhöhe"})
        k += u";***** %1.Spalte = %2 *****\r"_s.arg(n++).arg(QString::fromUtf8(s));
    return k;
}

// Fixture for the three forms. The seed rows are shared by the tests below, so a changed number,
// size line or coordinate there shifts expectations in several of them.
class Maskenformen : public DatenformTest {
protected:
    QList<vz::db::SeedRows> zeilen() const override
    {
        // Each row covers a case: VEAUFTFF has size lines and mixed control lines, VEPLAN has no
        // size lines, and STAUFTPLAN is inactive with a faulty first line whose x is "abc". Its
        // number 99 is the highest in the table, which makes 100 the next free one.
        return {{u"mast"_s,
                 {mast("VEAUFTFF", 3, true, "Winter", kWinter),
                  mast("VEPLAN", 1, true, "Planung", u"MASKE;getA;1;1;1;0;5;100;\r"_s),
                  mast("STAUFTPLAN", 99, false, "Planung Auftrag",
                       u"MASKE;getKost;1;1;1;0;abc;0;\rMASKE;getHhst;0;1;1;0;30;60;;;;0;0;\r"_s)}}};
    }

    // Reads the memo straight from the table, not from the form, so that it proves what was really
    // written.
    QString mini(const char *form, int nr)
    {
        const auto r = gespeichert(u"SELECT \"mini\" FROM {mast} WHERE \"mast_nr\" = ? AND \"mask_nr\" = ?"_s,
                                   {QString::fromUtf8(form), nr});
        // A missing row gives a text of its own, so it can't be mistaken for a row with an empty
        // memo.
        return r.isEmpty() ? u"<keine Zeile>"_s : r.front().front().toString();
    }

    // The overview opened on the row of `form`, and its detail opened with
    // Bearbeiten, `handlung` run on it.
    void bearbeiten(stmast &u, const char *form, std::function<void(stmastbe &)> handlung)
    {
        // The row is looked up by its form name in column 1, so callers don't depend on the sort
        // order. A failed ASSERT leaves only this helper; the calling test runs on.
        const int zeile = spalte(u.oleListbox, 1).indexOf(QString::fromUtf8(form));
        ASSERT_GE(zeile, 0);
        zeileKlicken(u.oleListbox, zeile);
        // The handler must be in place before the click below, because that click opens the detail
        // form it is meant to drive.
        beimDialog<stmastbe>(std::move(handlung));
        klicken(u.butBearbeiten);
    }

    // A click on the check box of a list cell.
    static void checkKlicken(olelistbox *liste, int zeile, int spalte)
    {
        QTreeView *a = liste->ansicht();
        // List columns count from 1 and model columns from 0, hence the minus 1; rows count from 0
        // in both.
        const QModelIndex i = a->model()->index(zeile, spalte - 1);
        QStyleOptionViewItem o;
        o.initFrom(a);
        o.rect = a->visualRect(i);
        // Without this feature flag the style would not reckon with a check box in the cell, and
        // the rectangle asked for below would not give a usable point to click.
        o.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect kasten = a->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, a);
        // visualRect delivers viewport coordinates, so the click has to go to the viewport and not
        // to the view itself.
        QTest::mouseClick(a->viewport(), Qt::LeftButton, Qt::NoModifier, kasten.center());
        QApplication::processEvents();
    }
};

TEST_P(Maskenformen, TheOverviewListsTheRowsByFormAndNumber)
{
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(u.windowTitle(), u"Maskensteuerung"_s);
    EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"STAUFTPLAN"_s, u"VEAUFTFF"_s, u"VEPLAN"_s}));
    // The numbers 99, 3, 1 show that the form name leads the sort order; sorted by number the rows
    // would stand the other way round.
    EXPECT_EQ(spalte(u.oleListbox, 2), (QStringList{u"99"_s, u"3"_s, u"1"_s}));
    EXPECT_EQ(spalte(u.oleListbox, 4), (QStringList{u"nein"_s, u"ja"_s, u"ja"_s}));
    zeileKlicken(u.oleListbox, 1);
    // The key is the form name padded to 20 characters followed by the number right-aligned in 6,
    // so "VEAUFTFF" and "3" are separated by 12 + 5 = 17 blanks.
    EXPECT_EQ(u.Key.toString(), u"VEAUFTFF                 3"_s);
    u.Verlassen();
}

TEST_P(Maskenformen, ARowShowsItsHeaderAndItsControlLinesSortedByXAndY)
{
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    // Set inside the handler and checked afterwards. If the detail never opened, none of the
    // expectations in the handler would run and the test would pass without having looked at
    // anything.
    bool gezeigt = false;
    bearbeiten(u, "VEAUFTFF", [&](stmastbe &d) {
        gezeigt = true;
        EXPECT_EQ(d.windowTitle(), u"Maskensteuerung Übersicht"_s);
        EXPECT_EQ(d.getForm->text(), u"VEAUFTFF"_s);
        EXPECT_FALSE(d.getForm->isEnabled());
        EXPECT_EQ(d.getNr->text(), u"3"_s);
        EXPECT_EQ(d.getBez->text(), u"Winter"_s);
        EXPECT_TRUE(d.chkAktiv->isChecked());
        EXPECT_EQ(d.getBreite->text().trimmed(), u"900"_s);
        EXPECT_EQ(d.getHoehe->text().trimmed(), u"614"_s) << "a stored height of 0 shows as 614";
        EXPECT_EQ(d.getSpaltePlus->text().trimmed(), u"0"_s);
        EXPECT_EQ(d.focusWidget(), d.getBez);

        olelistbox *l = d.lstMaske;
        // The short getZeitVon line has no coordinates and counts as x 0, so it comes before
        // labKost at 10 and getKost at 120, although getKost is the first MASKE line in the memo.
        // Names appear in capitals whatever their stored spelling.
        EXPECT_EQ(spalte(l, stmastbe::SpObjekt), (QStringList{u"GETZEITVON"_s, u"LABKOST"_s, u"GETKOST"_s}))
            << "x then y; the list line is not shown";
        EXPECT_EQ(spalte(l, stmastbe::SpTyp), (QStringList{u"MASKE"_s, u"MASKE"_s, u"MASKE"_s}));
        const int kost = 2;
        // Coordinates are right-aligned to four characters, hence the leading blanks. They keep 48
        // and 120 in numeric order when compared as text.
        EXPECT_EQ(l->CellText(kost, stmastbe::SpX), u" 120"_s);
        EXPECT_EQ(l->CellText(kost, stmastbe::SpY), u"  48"_s);
        EXPECT_EQ(l->CellText(kost, stmastbe::SpDefault), u"4711"_s);
        EXPECT_EQ(l->CellText(kost, stmastbe::SpCaption), u"Kostenstelle"_s);
        EXPECT_EQ((QList<int>{l->CellCheck(kost, stmastbe::SpEnabled), l->CellCheck(kost, stmastbe::SpVisible),
                              l->CellCheck(kost, stmastbe::SpTabstop), l->CellCheck(kost, stmastbe::SpPflicht)}),
                  (QList<int>{1, 0, 0, 1}));
        EXPECT_EQ((QList<int>{l->CellCheck(0, stmastbe::SpEnabled), l->CellCheck(0, stmastbe::SpVisible),
                              l->CellCheck(0, stmastbe::SpTabstop), l->CellCheck(0, stmastbe::SpPflicht)}),
                  (QList<int>{1, 1, 1, 0}))
            << "the short line: enabled, visible, tab stop, not mandatory";
        // Escape on an untouched form must close it without a question; the empty list of boxes
        // checked after the handler proves that.
        taste(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

    // without size lines the row starts at the designed size of its form
    bearbeiten(u, "VEPLAN", [&](stmastbe &d) {
        EXPECT_EQ(d.getBreite->text().trimmed(), u"1010"_s);
        EXPECT_EQ(d.getHoehe->text().trimmed(), u"680"_s);
        taste(d, Qt::Key_Escape);
    });
    u.Verlassen();
}

TEST_P(Maskenformen, TicksLineEditsAndSpaltePlusAreSavedAsANewMemoOfFullLinesInCapitals)
{
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    bearbeiten(u, "VEAUFTFF", [&](stmastbe &d) {
        // a tick changes the line at once
        checkKlicken(d.lstMaske, 0, stmastbe::SpVisible);
        // The tick has to arrive both in the displayed list and in the control lines held by the
        // form.
        EXPECT_EQ(d.lstMaske->CellCheck(0, stmastbe::SpVisible), 0);
        EXPECT_FALSE(d.steuerzeilen().at(0).visible);

        // the line of labKost in the line editor
        beimDialog<stmastbebe>([&](stmastbebe &b) {
            EXPECT_EQ(b.windowTitle(), u"Maskensteuerung Details"_s);
            EXPECT_EQ(b.getObjektname->text(), u"LABKOST"_s);
            EXPECT_EQ(b.getCaption->text(), u"Kst."_s);
            EXPECT_EQ(b.butSpeichernAbbrechen->Command1->text(), u"&Weiter"_s);
            eintippen(b.getX, u"15"_s);
            eintippen(b.getCaption, u"Kostenstelle Nr."_s);
            klicken(b.chkTabstop);
            b.edtTooltip->setFocus();
            tippen(b.edtTooltip, u"Die Nummer"_s);
            // Return starts a second line in the tooltip field. A memo line can't hold a line
            // break, so the two lines are saved joined by a blank as "Die Nummer der Stelle".
            QTest::keyClick(b.edtTooltip, Qt::Key_Return);
            tippen(b.edtTooltip, u"der Stelle"_s);
            klicken(b.butSpeichernAbbrechen->Command1);
        });
        zeileDoppelklicken(d.lstMaske, 1);
        // The line editor hands its values to the detail form's list at once; the table is written
        // only when the detail form itself is saved.
        EXPECT_EQ(d.lstMaske->CellText(1, stmastbe::SpX), u"  15"_s);
        EXPECT_EQ(d.lstMaske->CellText(1, stmastbe::SpCaption), u"Kostenstelle Nr."_s);
        EXPECT_EQ(d.lstMaske->CellCheck(1, stmastbe::SpTabstop), 1);

        // The value is added to the y of each control line on saving: 0 becomes 20 and 48 becomes
        // 68.
        eintippen(d.getSpaltePlus, u"20"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    // Traced through: GETZEITVON at y 20 comes first, then the two lines at y 68 by their x, 15
    // before 120. GETZEITVON has visible 0 from the tick, LABKOST has tab stop 1 from its editor,
    // and the short line is filled up to all fields. The height is the 614 that was shown, not the
    // stored 0.
    EXPECT_EQ(mini("VEAUFTFF", 3), kopf()
                                       + u"FORMBREITE;900;\r"
                                         "FORMHOEHE;614;\r"
                                         "\r"
                                         "MASKE;GETZEITVON;1;0;1;0;0;20;;;;0;0;\r"
                                         "MASKE;LABKOST;1;1;1;0;15;68;;Kostenstelle Nr.;Die Nummer der Stelle;0;0;\r"
                                         "MASKE;GETKOST;1;0;0;1;120;68;4711;Kostenstelle;Die Kostenstelle;200;22;\r"_s)
        << "y plus 20, x unchanged, in the order of y and x; the list line is gone";
    EXPECT_EQ(spalte(u.oleListbox, 3).at(1), u"Winter"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "an edited row hands nothing back";
    u.Verlassen();
}

TEST_P(Maskenformen, OnlyAWidthAndHeightOfBothZeroTakeTheFormsDefaults)
{
    // The cases run in turn on the same tables. The second opens the row the first one has just
    // saved with height 500, so it also shows that typed zeros replace a stored size before the
    // defaults apply.
    struct Fall {
        const char *form;
        const char *breite, *hoehe;
        const char *breiteZeile, *hoeheZeile;
    } const faelle[] = {
        {"VEAUFTFF", "0", "500", "FORMBREITE;0;", "FORMHOEHE;500;"},
        {"VEAUFTFF", "0", "0", "FORMBREITE;1008;", "FORMHOEHE;616;"},
        {"VEPLAN", "0", "0", "FORMBREITE;1010;", "FORMHOEHE;680;"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.form << " " << f.breite << " x " << f.hoehe);
        stmast u;
        ASSERT_TRUE(oeffnen(u));
        bearbeiten(u, f.form, [&](stmastbe &d) {
            eintippen(d.getBreite, QString::fromUtf8(f.breite));
            eintippen(d.getHoehe, QString::fromUtf8(f.hoehe));
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        // The comparison goes through std::string because comparing two char pointers would test
        // addresses, not text. VEPLAN carries number 1 and VEAUFTFF number 3.
        const QStringList zeilen = mini(f.form, f.form == std::string("VEPLAN") ? 1 : 3).split(u'\r');
        ASSERT_GT(zeilen.size(), 14);
        // Indexes 0 to 12 are the thirteen comment lines, so the width stands at 13 and the height
        // at 14.
        EXPECT_EQ(zeilen[13], QString::fromUtf8(f.breiteZeile));
        EXPECT_EQ(zeilen[14], QString::fromUtf8(f.hoeheZeile));
        u.Verlassen();
    }
}

TEST_P(Maskenformen, ANewRowTakesTheHighestNumberOfTheTablePlusOneAsItIsSaved)
{
    struct Fall {
        const char *was;
        bool andererPlatz; // another workstation saves number 100 meanwhile
        int gespeichert;
    } const faelle[] = {{"alone", false, 100}, {"number 100 taken meanwhile", true, 101}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Brings the highest number back to 99, so that both cases start with 100 as the next
        // number.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {mast} WHERE \"mask_nr\" >= ?"_s, {100})).ok());
        stmast u;
        ASSERT_TRUE(oeffnen(u));
        bool offen = false;
        beimDialog<stmastbe>([&](stmastbe &d) {
            offen = true;
            EXPECT_EQ(d.getNr->text(), u"100"_s);
            EXPECT_FALSE(d.getNr->isEnabled());
            EXPECT_TRUE(d.getForm->isEnabled());
            EXPECT_EQ(d.lstMaske->ListCount(), 0);
            EXPECT_EQ(d.focusWidget(), d.getBez);
            eintippen(d.getForm, u"stauftplanex"_s);
            eintippen(d.getBez, u"  Extern  "_s);
            klicken(d.chkAktiv);
            // The insert happens after the form has displayed 100 and before it saves. The number
            // on display is therefore only a preview, and saving has to determine it afresh,
            // giving 101.
            if (f.andererPlatz) {
                ASSERT_TRUE(programm
                                ->execute(vz::db::Query(u"INSERT INTO {mast} (\"mast_nr\", \"mask_nr\", \"bez\") "
                                                        "VALUES (?, ?, ?)"_s,
                                                        {u"ANDERE"_s, 100, u"anderer Platz"_s}))
                                .ok());
            }
            klicken(d.butSpeichernAbbrechen->Command1);
        });
        klicken(u.butNeu);
        ASSERT_TRUE(offen);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        const auto r = gespeichert(u"SELECT \"mast_nr\", \"bez\", \"aktiv\", \"mini\" FROM {mast} WHERE \"mask_nr\" = ? "
                                   "AND \"mast_nr\" = ?"_s,
                                   {f.gespeichert, u"STAUFTPLANEX"_s});
        ASSERT_EQ(r.size(), 1);
        // The blanks typed around "Extern" do not survive as leading blanks; trimming here also
        // allows for a column that pads at the end.
        EXPECT_EQ(r[0][1].toString().trimmed(), u"Extern"_s);
        EXPECT_TRUE(r[0][2].toBool());
        // With no control lines the memo still has the comment block, both size lines and the
        // empty separator line. The sizes are the defaults for a form without stored ones.
        EXPECT_EQ(r[0][3].toString(), kopf() + u"FORMBREITE;1008;\rFORMHOEHE;616;\r\r"_s);
        // the overview appends and selects the new row by the key handed back
        EXPECT_EQ(u.oleListbox->CellText(u.oleListbox->ListIndex(), 2), QString::number(f.gespeichert));
        EXPECT_EQ(u.Key.toString(), u"STAUFTPLANEX"_s.leftJustified(20) + QString::number(f.gespeichert).rightJustified(6));
        // The overview must use up the key handed back and empty it, otherwise a later caller
        // would find a stale choice.
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        u.Verlassen();
    }
}

TEST_P(Maskenformen, FaultyLinesAreNamedWhenShownAndSavingAsksBeforeTheyAreDropped)
{
    const QString vorher = mini("STAUFTPLAN", 99);
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    interaction().answer(Answer::No);
    bearbeiten(u, "STAUFTPLAN", [&](stmastbe &d) {
        // Only the readable line reaches the list; the one with x "abc" is reported when the form
        // opens and left out.
        EXPECT_EQ(spalte(d.lstMaske, stmastbe::SpObjekt), QStringList{u"GETHHST"_s});
        klicken(d.butSpeichernAbbrechen->Command1);
        EXPECT_FALSE(d.isClosed()) << "Nein keeps the form open";
        EXPECT_EQ(mini("STAUFTPLAN", 99), vorher) << "nothing written";
        interaction().answer(Answer::Yes);
        klicken(d.butSpeichernAbbrechen->Command1);
    });
    // One message while opening, then the same question twice, for the refused and the confirmed
    // save.
    ASSERT_EQ(boxen().size(), 3);
    EXPECT_EQ(boxen()[0], u"Die Maskensteuerung „STAUFTPLAN“ Nummer 99 enthält fehlerhafte Zeilen:\r"
                          "Zeile 1: „MASKE;getKost;1;1;1;0;abc;0;“ – x ist keine ganze Zahl von 0 bis 99999"_s);
    EXPECT_EQ(boxen()[1], u"Die fehlerhaften Zeilen der Maskensteuerung werden beim Speichern nicht übernommen. "
                          "Wollen Sie trotzdem speichern ?"_s);
    EXPECT_EQ(boxen()[1], boxen()[2]);
    // getKost is gone, GETHHST is kept with its values, and the row gains size lines it did not
    // have before.
    EXPECT_EQ(mini("STAUFTPLAN", 99),
              kopf() + u"FORMBREITE;1008;\rFORMHOEHE;616;\r\rMASKE;GETHHST;0;1;1;0;30;60;;;;0;0;\r"_s);
    u.Verlassen();
}

TEST_P(Maskenformen, ALineThatWouldOutgrowTheMemoWidthKeepsTheSaveFromWritingAnything)
{
    // Built to sit exactly on the limit: 29 characters up to the tooltip, 200 for the tooltip and
    // 5 after it. The y of 99 matters, because adding 1 makes it 100 and the line one character
    // longer.
    const QString lang = u"MASKE;getLang;1;1;1;0;0;99;;;"_s + QString(200, u't') + u";0;0;"_s; // 234 characters
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"UPDATE {mast} SET \"mini\" = ? WHERE \"mast_nr\" = ?"_s,
                                            {lang + u"\r"_s, u"VEPLAN"_s}))
                    .ok());
    ASSERT_EQ(lang.size(), 234);
    env.set(u"setmemowidth"_s, u"234"_s);
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    // The limit is set in the environment and in the open session's settings alike, so both hold
    // 234 when the save checks the line.
    u.datensitzung()->settings().memoWidth = 234;
    bearbeiten(u, "VEPLAN", [&](stmastbe &d) {
        ASSERT_EQ(d.lstMaske->ListCount(), 1);
        eintippen(d.getSpaltePlus, u"1"_s);
        klicken(d.butSpeichernAbbrechen->Command1);
        EXPECT_FALSE(d.isClosed());
        // After the refused save the typed value is still pending, so cancelling asks about the
        // changes; the answer No drops them.
        interaction().answer(Answer::No);
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    ASSERT_EQ(boxen().size(), 2);
    EXPECT_EQ(boxen()[0], u"Die Zeile von „GETLANG“ wäre mit 235 Zeichen länger als die Memobreite von 234 Zeichen. "
                          "Kürzen Sie Tooltiptext, Führungstext oder Standardwert."_s);
    EXPECT_EQ(boxen()[1], u"Wollen Sie die geänderten Daten speichern ?"_s);
    // The old memo is unchanged down to the spelling of getLang, which a save would have written
    // in capitals.
    EXPECT_EQ(mini("VEPLAN", 1), lang + u"\r"_s);
    u.Verlassen();
}

TEST_P(Maskenformen, LeavingDropsTheChangesAndTheLineEditorNeverAsks)
{
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    interaction().answer(Answer::No);
    bearbeiten(u, "VEAUFTFF", [&](stmastbe &d) {
        beimDialog<stmastbebe>([&](stmastbebe &b) {
            eintippen(b.getX, u"777"_s);
            // A changed x is thrown away without a question here; only the detail form asks about
            // unsaved changes.
            taste(b, Qt::Key_Escape);
        });
        zeileDoppelklicken(d.lstMaske, 2);
        EXPECT_EQ(d.lstMaske->CellText(2, stmastbe::SpX), u" 120"_s) << "Abbrechen of the line editor changes nothing";
        EXPECT_TRUE(boxen().isEmpty());

        // A real change is needed at this point, since the cancelled line editor left none and
        // Command2 would otherwise have nothing to ask about.
        checkKlicken(d.lstMaske, 2, stmastbe::SpEnabled);
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    // Compared with the whole original text: not even the header or the LISTE line may have been
    // rewritten.
    EXPECT_EQ(mini("VEAUFTFF", 3), kWinter);
    u.Verlassen();
}

TEST_P(Maskenformen, TheLineEditorRefusesANameTheCursorDoesNotHoldAndTextsWithASemicolon)
{
    stmast u;
    ASSERT_TRUE(oeffnen(u));
    bearbeiten(u, "VEAUFTFF", [&](stmastbe &d) {
        // Created by hand because a double-click in the list can only name lines that exist. The
        // form has to be given its detail form before it runs, as that is where it looks the name
        // up.
        stmastbebe fremd(u"getNichtDa"_s);
        fremd.setUebersicht(&d);
        EXPECT_FALSE(vz::ui::formRunner().runModal(fremd));
        EXPECT_EQ(boxen(), QStringList{u"Fehler beim Lesen der curMast. Das Programm kann nicht fortgesetzt werden!"_s}) << boxen().join(u" | "_s).toStdString();

        beimDialog<stmastbebe>([&](stmastbebe &b) {
            // A semicolon separates the fields of a memo line, so "47;11" would move all following
            // values one field on. The editor refuses it and stays open.
            eintippen(b.getDefault, u"47;11"_s);
            klicken(b.butSpeichernAbbrechen->Command1);
            EXPECT_FALSE(b.isClosed());
            klicken(b.butSpeichernAbbrechen->Command2);
        });
        zeileDoppelklicken(d.lstMaske, 2);
        EXPECT_EQ(boxen().last(), u"Der Standardwert von „GETKOST“ enthält ein „;“, das in der Maskensteuerung die Felder "
                                  "trennt."_s);
        EXPECT_EQ(d.lstMaske->CellText(2, stmastbe::SpDefault), u"4711"_s);
        klicken(d.butSpeichernAbbrechen->Command2);
    });
    u.Verlassen();
}

// Runs each test of the fixture once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Maskenformen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
