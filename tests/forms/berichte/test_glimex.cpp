// The interface definitions form glimex: the list and the shown layout with
// start positions, the colours, the separator and record length; new
// definitions with their header, the duplicate check on new and changed
// definitions, a refused save, deleting, editing the layout text, the program
// choice below the base folder, the print, on both engines.

#include "forms/berichte/glimex.h"
#include "forms/shell/glmemo.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/valuetext.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/formdatentest.h"
#include "tests/support/gezeigt.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using R = vz::db::RowValues;
using vz::ui::Answer;

namespace {

// The lengths 10, 5 and 8 lead to the start positions 1, 11 and 16 and to the record length 23
// that the first test expects. The expression of #002 opens two parentheses and closes one, which
// the form marks in red.
const QString kLayout = u";K\t\tFibu\rTRENNZEICHEN= ;\r;#001 Konto\rPOSSATZ(10,konto)\r\r;#002 Betrag\r"
                        "VLSATZ(5,STR(betrag,(5))\r;#003 Ende\rNLSATZ(8,\"E\")\r"_s;

// Boxes are read through gezeigt(), stored rows through gespeichert(); forms that open inside a
// click are answered by steps given to runner beforehand.
class Schnittstellenform : public vz::test::FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray d = vz::test::dictionaryTables({"glprog", "imex"});
        return d.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The seed order fixes the row numbers used below: FIBU is row 0, LOHN row 1, an added
        // definition row 2. LOHN declares a length of 120 while its one entry is 7 long, and it
        // has no separator line.
        return {{u"imex"_s,
                 {R{{u"imex_nr"_s, u"FIBU"_s}, {u"typ"_s, u"P"_s}, {u"bez"_s, u"Fibu"_s}, {u"startwo"_s, u"J"_s},
                    {u"programm"_s, u"kunden\\fibu"_s}, {u"neudatum"_s, QDate(2026, 1, 5)}, {u"text"_s, kLayout}},
                  R{{u"imex_nr"_s, u"LOHN"_s}, {u"typ"_s, u"L"_s}, {u"bez"_s, u"Lohn"_s}, {u"startwo"_s, u"L"_s},
                    {u"text"_s, u"POSSATZLAENGE=120\r;#001 a\rPOSSATZ(7,a)\r"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so it has to be
        // asked for here before the preparation goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        runner.install();
        // The refusal message of the program choice quotes this path with its closing slash. The
        // listen folder set next is named but not created, which the print test relies on.
        env.set(u"datenpfad"_s, basis.path() + u"/"_s);
        env.set(u"listenpfad"_s, basis.path() + u"/listen/"_s);
    }
    void TearDown() override
    {
        // Both hooks are static and outlive the form, and the tests install lambdas that refer to
        // their own local variables. Resetting them keeps a later test from calling into variables
        // that are gone.
        glimex::setProgrammwahl({});
        frmbasisform::setBerichtsvorschau({});
        FormDatenTest::TearDown();
    }
    // Reading also empties the list, so a call returns the boxes since the previous call and
    // nothing older.
    QStringList gezeigt()
    {
        QStringList out;
        for (const auto &s : interaction().shown())
            out << s.box.text;
        interaction().clear();
        return out;
    }
    // Queries the table instead of the form's cursor, so values merely buffered in the form do not
    // count as stored. The tests address the columns by their place in the SELECT, from 0 for
    // imex_nr to 5 for neudatum.
    QList<QList<QVariant>> gespeichert()
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"imex_nr\", \"typ\", \"bez\", \"startwo\", \"text\", \"neudatum\" FROM {imex} ORDER BY \"vz_recno\""_s));
        EXPECT_TRUE(r.ok());
        QList<QList<QVariant>> rows = r.ok() ? r->rows : QList<QList<QVariant>>{};
        // Trailing blanks are cut so that the expectations need no padding. A \r at the end
        // survives, and the layout texts are compared with it.
        for (auto &z : rows)
            for (QVariant &v : z)
                if (v.typeId() == QMetaType::QString)
                    v = vz::db::trimRight(v.toString());
        return rows;
    }
    // Rows count from 0, but columns from 1 up to and including ColumnCount().
    static QStringList zeile(olelistbox *l, int z)
    {
        QStringList out;
        for (int s = 1; s <= l->ColumnCount(); ++s)
            out << l->CellText(z, s);
        return out;
    }
    // setCurrentIndex does not emit activated, which Qt sends for a choice by the user. The signal
    // is therefore sent by hand; without it the form would not preset the start place.
    static void typWaehlen(glimex &f, const char *code)
    {
        const int i = f.cboTyp->findData(QString::fromLatin1(code));
        f.cboTyp->setCurrentIndex(i);
        emit f.cboTyp->activated(i);
    }

    vz::ui::ScriptedFormRunner runner;
    vz::test::TempDir basis;
};

TEST_P(Schnittstellenform, TheFirstDefinitionShowsWithItsEntriesStartPositionsAndKeyLines)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Schnittstellen"_s);
    ASSERT_EQ(f.lstImex->ListCount(), 2);
    EXPECT_EQ(zeile(f.lstImex, 0).mid(0, 3), (QStringList{u"FIBU"_s, u"P"_s, u"Fibu"_s}));
    EXPECT_EQ(f.imexmodus, u"Bearbeiten"_s);
    EXPECT_EQ(f.getImexNr->text(), u"FIBU"_s);
    EXPECT_EQ(f.cboTyp->currentText(), u"Ausgangsrechnung"_s);
    EXPECT_EQ(f.cboStartWo->currentText(), u"Export Schnittstellen"_s);
    EXPECT_EQ(f.getProgramm->text(), u"kunden\\fibu"_s);
    EXPECT_EQ(f.sayNeudatum->text(), u"05.01.2026"_s);
    ASSERT_EQ(f.lstEintraege->ListCount(), 3);
    // The last two columns are length and start. A start is the previous start plus the previous
    // length: 1, then 1 + 10 = 11, then 11 + 5 = 16. The last entry ends at 16 + 8 - 1 = 23, the
    // record length.
    EXPECT_EQ(zeile(f.lstEintraege, 0), (QStringList{u"1"_s, u"P"_s, u"Konto"_s, u"konto"_s, u"10"_s, u"1"_s}));
    EXPECT_EQ(zeile(f.lstEintraege, 1), (QStringList{u"2"_s, u"V"_s, u"Betrag"_s, u"STR(betrag,(5)"_s, u"5"_s, u"11"_s}));
    EXPECT_EQ(zeile(f.lstEintraege, 2), (QStringList{u"3"_s, u"N"_s, u"Ende"_s, u"\"E\""_s, u"8"_s, u"16"_s}));
    EXPECT_EQ(f.lstEintraege->ListBackColor(1), QColor(255, 0, 0)) << "unequal parentheses";
    EXPECT_NE(f.lstEintraege->ListBackColor(0), QColor(255, 0, 0));
    EXPECT_EQ(f.labSatzlaenge->caption(), u"Satzlänge: 23"_s);
    EXPECT_EQ(f.labTrennzeichen->caption(), u"Trennzeichen: ;"_s);
    f.lstEintraege->setListIndex(1);
    emit f.lstEintraege->Click();
    EXPECT_EQ(f.saySatzart->text(), u"VLSATZ"_s);
    EXPECT_EQ(f.sayBefehl->text(), u"STR(betrag,(5)"_s);

    // the second: the declared record length, red beside a different sum
    f.lstImex->setListIndex(1);
    emit f.lstImex->Click();
    EXPECT_EQ(f.getImexNr->text(), u"LOHN"_s);
    EXPECT_EQ(f.labSatzlaenge->caption(), u"Satzlänge: 120"_s);
    EXPECT_EQ(f.labSatzlaenge->foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(f.labTrennzeichen->caption(), u"Trennzeichen: "_s);
    EXPECT_TRUE(gezeigt().isEmpty());
    // every control whole and apart
    const QList<QWidget *> steuer = vz::test::gezeigteSteuerelemente(f);
    EXPECT_EQ(vz::test::ueberlappungen(steuer), QList<std::string>{});
    // Buttons of the type cmddreipunkt are left out of the text check, though not of the overlap
    // check above.
    for (QWidget *w : steuer)
        EXPECT_TRUE(qobject_cast<cmddreipunkt *>(w) || vz::test::zeigtTextGanz(w)) << w->objectName().toStdString();
    f.escape();
}

TEST_P(Schnittstellenform, ANewDefinitionStartsWithTheHeaderAndDuplicatesAreRefusedAlsoOnChanges)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    f.cmdNeu->Click();
    EXPECT_EQ(f.imexmodus, u"Neu"_s);
    EXPECT_TRUE(f.getImexNr->text().isEmpty());
    // No memo step is scripted yet, since this save has to stop before the layout editor opens.
    f.cmdSpeichern->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Bitte geben Sie eine Schnittstellen-Nummer, eine Bezeichnung und einen Typ ein!"_s});

    eintippen(f.getImexNr, u"kost"_s);
    EXPECT_EQ(f.getImexNr->text(), u"KOST"_s) << "upper case";
    eintippen(f.getBez, u"Kosten"_s);
    typWaehlen(f, "K");
    EXPECT_EQ(f.cboStartWo->currentData().toString(), u"B"_s) << "the kind presets the start place";
    QString memoText;
    // The step must be registered before the save: the memo opens inside the click, which goes on
    // once the step has closed it with Weiter().
    runner.onForm(u"glmemo"_s, [&](vz::ui::Form &m) {
        memoText = static_cast<glmemo &>(m).edtText->toPlainText();
        static_cast<glmemo &>(m).Weiter();
    });
    f.cmdSpeichern->Click();
    // The edit control returns its text with \n between lines while the header uses \r, hence the
    // replacement. The stored text is compared with \r further down.
    EXPECT_EQ(memoText, vz::austausch::neuerLayoutkopf(u"Kosten"_s).replace(u'\r', u'\n'));
    auto rows = gespeichert();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].mid(0, 4), (QList<QVariant>{u"KOST"_s, u"K"_s, u"Kosten"_s, u"B"_s}));
    EXPECT_EQ(rows[2][4].toString(), vz::austausch::neuerLayoutkopf(u"Kosten"_s));
    // A literal date can be expected because the day does not follow the machine's clock.
    EXPECT_EQ(rows[2][5].toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(f.lstImex->ListIndex(), 2) << "the new definition is selected";
    EXPECT_TRUE(gezeigt().isEmpty());

    // the mode stays "Neu": the same values again meet the duplicate check
    f.cmdSpeichern->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Es existiert bereits eine Schnittstelle mit dieser Bezeichnung!"_s});
    EXPECT_EQ(gespeichert().size(), 3);

    // a change onto the number and kind of another definition is refused too
    f.lstImex->setListIndex(1);
    emit f.lstImex->Click();
    eintippen(f.getImexNr, u"FIBU"_s);
    // FIBU with kind P is the pair that the first row already holds, so the change of LOHN
    // collides.
    typWaehlen(f, "P");
    f.cmdSpeichern->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Es existiert bereits eine Schnittstelle mit dieser Bezeichnung!"_s});
    EXPECT_EQ(f.getImexNr->text(), u"FIBU"_s) << "the mask keeps what was typed";
    EXPECT_EQ(gespeichert()[1].mid(0, 2), (QList<QVariant>{u"LOHN"_s, u"L"_s}));
    // a change of its own number is stored; the layout text stays
    eintippen(f.getImexNr, u"LOHN2"_s);
    // The kind is still P from the refused attempt, so the row becomes LOHN2 with P. Sharing the
    // kind with FIBU is allowed as long as the number differs.
    f.cmdSpeichern->Click();
    EXPECT_TRUE(gezeigt().isEmpty());
    rows = gespeichert();
    EXPECT_EQ(rows[1].mid(0, 2), (QList<QVariant>{u"LOHN2"_s, u"P"_s}));
    EXPECT_EQ(rows[1][4].toString(), u"POSSATZLAENGE=120\r;#001 a\rPOSSATZ(7,a)\r"_s);
    EXPECT_EQ(f.sayUpddatum->text(), u"16.03.2026"_s);
    EXPECT_EQ(runner.pendingSteps(), 0);
    f.escape();
}

TEST_P(Schnittstellenform, ACopyStartsWithTheHeaderAndARowDeletedElsewhereIsNamed)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    f.cmdKopieren->Click();
    EXPECT_EQ(f.imexmodus, u"Neu"_s);
    EXPECT_EQ(f.getBez->text(), u"Fibu"_s) << "the shown values stay";
    eintippen(f.getImexNr, u"FIBU2"_s);
    // Leaving the memo by escape does not undo the save: the row is expected below, with the fresh
    // header as its text.
    runner.onForm(u"glmemo"_s, [](vz::ui::Form &m) { m.escape(); });
    f.cmdSpeichern->Click();
    EXPECT_TRUE(gezeigt().isEmpty());
    const auto rows = gespeichert();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].mid(0, 4), (QList<QVariant>{u"FIBU2"_s, u"P"_s, u"Fibu"_s, u"J"_s}));
    EXPECT_EQ(rows[2][4].toString(), vz::austausch::neuerLayoutkopf(u"Fibu"_s)) << "the layout is not copied";

    // another workstation deletes LOHN while its row is listed
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {imex} WHERE \"imex_nr\" = 'LOHN'"_s)).ok());
    f.lstImex->setListIndex(1);
    emit f.lstImex->Click();
    // The row was deleted past the form, so the list still offers it and the click is what finds
    // it missing. The message names the description Lohn, not the number LOHN.
    EXPECT_EQ(gezeigt(), QStringList{u"Die Schnittstelle Lohn kann nicht gefunden werden!"_s});
    f.escape();
}

TEST_P(Schnittstellenform, ARefusedSaveKeepsTheMaskAndLeavesNothingBuffered)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getBez, u"Fibu neu"_s);
    // The table is locked while the callback runs. The save inside it is refused; the same click
    // further down finds the table free and must succeed without any new typing.
    gesperrt(f.datensitzung(), u"imex"_s, [&] { f.cmdSpeichern->Click(); });
    const QStringList boxen = gezeigt();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].contains(u"anderen Arbeitsplatz"_s)) << boxen[0].toStdString();
    EXPECT_EQ(f.getBez->text(), u"Fibu neu"_s);
    EXPECT_EQ(gespeichert()[0][2].toString(), u"Fibu"_s);
    EXPECT_FALSE(f.cursor(u"imex"_s)->hasChanges()) << "nothing left in the buffer";
    f.cmdSpeichern->Click();
    EXPECT_TRUE(gezeigt().isEmpty());
    EXPECT_EQ(gespeichert()[0][2].toString(), u"Fibu neu"_s);
    f.escape();
}

TEST_P(Schnittstellenform, ARefusedNewDefinitionKeepsItsEditedLayoutForTheNextSave)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    f.cmdNeu->Click();
    eintippen(f.getImexNr, u"NEU"_s);
    eintippen(f.getBez, u"Neu"_s);
    typWaehlen(f, "R");
    // The memo opens before the row is written, so the edited text exists in the form alone when
    // the lock refuses the save.
    runner.onForm(u"glmemo"_s, [](vz::ui::Form &m) {
        auto &memo = static_cast<glmemo &>(m);
        memo.edtText->setPlainText(u";#001 x\nPOSSATZ(4,x)"_s);
        memo.Weiter();
    });
    gesperrt(f.datensitzung(), u"imex"_s, [&] { f.cmdSpeichern->Click(); });
    EXPECT_EQ(gezeigt().size(), 1);
    EXPECT_EQ(gespeichert().size(), 2);
    QString zweiterText;
    // The second save opens the memo again and needs a step of its own. The step changes nothing,
    // so the text it reads is what the form has kept.
    runner.onForm(u"glmemo"_s, [&](vz::ui::Form &m) {
        zweiterText = static_cast<glmemo &>(m).edtText->toPlainText();
        static_cast<glmemo &>(m).Weiter();
    });
    f.cmdSpeichern->Click();
    EXPECT_EQ(zweiterText, u";#001 x\nPOSSATZ(4,x)"_s) << "the text edited before stays";
    const auto rows = gespeichert();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2][4].toString(), u";#001 x\rPOSSATZ(4,x)"_s);
    f.escape();
}

TEST_P(Schnittstellenform, TheProgramRightGlimexDecides)
{
    VZ_ASSERT_OK(programm->execute(vz::db::Query(
        u"INSERT INTO {glprog} (\"typ\", \"name\", \"bez\", \"byte\") VALUES ('PROG', 'GLIMEX', 'Schnittstellen', 144)"_s)));
    QString rechte(254, u'2');
    // Byte 144 counts from 1 and is therefore index 143 of the rights text. A 0 there makes
    // prepare() fail with a box; a 1 opens the form with saving and new definitions switched off.
    rechte[143] = u'0';
    env.set(u"rechteprog"_s, rechte);
    {
        glimex f;
        EXPECT_FALSE(f.prepare());
        EXPECT_EQ(gezeigt(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
    }
    rechte[143] = u'1';
    env.set(u"rechteprog"_s, rechte);
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_FALSE(f.cmdSpeichern->isEnabled()) << "read only";
    EXPECT_FALSE(f.cmdNeu->isEnabled());
    EXPECT_TRUE(f.cmdDrucken->isEnabled());
    f.escape();
}

TEST_P(Schnittstellenform, DeletingEditingTheLayoutAndPrinting)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    // Bearbeiten: the edited text is stored and read again
    runner.onForm(u"glmemo"_s, [](vz::ui::Form &m) {
        auto &memo = static_cast<glmemo &>(m);
        memo.edtText->setPlainText(u";#001 x\nPOSSATZ(4,x)\n"_s);
        memo.Weiter();
    });
    // The list is rebuilt from the stored text: one entry of length 4 replaces the three that
    // added up to 23.
    f.cmdBearbeiten->Click();
    EXPECT_EQ(gespeichert()[0][4].toString(), u";#001 x\rPOSSATZ(4,x)\r"_s) << "the line ends of the text";
    ASSERT_EQ(f.lstEintraege->ListCount(), 1);
    EXPECT_EQ(f.labSatzlaenge->caption(), u"Satzlänge: 4"_s);

    // the print: the layout missing, then in the lists folder
    f.cmdDrucken->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Datei 'glimex.frx' wurde nicht gefunden!"_s});
    // SetUp named the lists folder without creating it, so the first print found no layout. With
    // the folder and the file from the source tree in place, the same click succeeds.
    ASSERT_TRUE(QDir().mkpath(basis.path() + u"/listen"_s));
    ASSERT_TRUE(QFile::copy(vz::test::sourceRoot() + u"/listen/glimex.frx"_s, basis.path() + u"/listen/glimex.frx"_s));
    QList<vz::report::Document> vorschau;
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    f.cmdDrucken->Click();
    EXPECT_TRUE(gezeigt().isEmpty());
    ASSERT_EQ(vorschau.size(), 1);

    // Löschen asks; No keeps, Yes deletes
    interaction().answer(Answer::No);
    // The question is asked inside the click, so its answer has to be queued before.
    f.cmdLoeschen->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Soll die ausgewählte Schnittstelle wirklich gelöscht werden?"_s});
    EXPECT_EQ(gespeichert().size(), 2);
    interaction().answer(Answer::Yes);
    f.cmdLoeschen->Click();
    // Discards the repeated question, so that the check of the print message at the end sees one
    // text.
    gezeigt();
    ASSERT_EQ(gespeichert().size(), 1);
    EXPECT_EQ(f.lstImex->ListCount(), 1);
    EXPECT_EQ(f.getImexNr->text(), u"LOHN"_s) << "the next definition shows";

    // a definition without entries prints nothing
    runner.onForm(u"glmemo"_s, [](vz::ui::Form &m) {
        auto &memo = static_cast<glmemo &>(m);
        // FIBU has just been deleted, so this edits LOHN. The new text has no line with a # number
        // and thus yields no entry.
        memo.edtText->setPlainText(u";K nur Kommentar"_s);
        memo.Weiter();
    });
    f.cmdBearbeiten->Click();
    f.cmdDrucken->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Keine Datensätze gefunden!"_s});
    f.escape();
}

TEST_P(Schnittstellenform, TheProgramIsChosenOnlyBelowTheBaseFolder)
{
    glimex f;
    ASSERT_TRUE(oeffnen(f));
    // The file need not exist. The base folder is cut off, the slash becomes a backslash and .exe
    // is dropped, which leaves kunden\lohn.
    QString antwort = basis.path() + u"/kunden/lohn.exe"_s;
    // The lambda refers to antwort, so the assignments below change what the next choice returns
    // without setting the hook again.
    glimex::setProgrammwahl([&](QWidget *, const QString &) { return antwort; });
    f.cmdProgramm->Click();
    EXPECT_EQ(f.getProgramm->text(), u"kunden\\lohn"_s);
    antwort = u"/etc/passwd"_s;
    f.cmdProgramm->Click();
    EXPECT_EQ(gezeigt(), QStringList{u"Das Programm muss im Datenpfad „%1/“ liegen."_s.arg(basis.path())});
    EXPECT_EQ(f.getProgramm->text(), u"kunden\\lohn"_s) << "unchanged";
    antwort.clear();
    f.cmdProgramm->Click();
    EXPECT_TRUE(gezeigt().isEmpty()) << "cancelled: nothing";
    EXPECT_EQ(f.getProgramm->text(), u"kunden\\lohn"_s);
    f.escape();
}

INSTANTIATE_TEST_SUITE_P(Engines, Schnittstellenform, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
