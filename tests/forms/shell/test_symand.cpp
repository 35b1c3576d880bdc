/*
 * Checks the tenant choice in three layers that build on one another. The parser tests turn raw
 * bytes into a list of names and folders; the form tests write such a list into a temporary
 * folder, let a scripted runner open the form and compare the path that symandWaehlen returns; the
 * screen tests repeat the main ways of choosing with real key and mouse events. In the form tests
 * the step for the open form has to be registered before symandWaehlen is called, because that
 * call returns once the form is closed. An empty optional means that no form could open, while a
 * path ends in a slash.
 */
#include "forms/shell/symand.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/forms/formtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// --- the tenant list file ----------------------------------------------------

TEST(MandantenDatei, LinesWithASemicolonAfterTheFirstCharacterNameATenant)
{
    // name and ordner count just for rows with mandant set; for the others the loop expects an
    // empty list and goes on.
    struct Fall {
        QByteArray zeile;
        bool mandant;
        QString name;
        QString ordner;
    };
    // The split is at the first ";" and both halves are trimmed. In " ;nur Ordner" the ";" has
    // index 1, so the line names a tenant even though its name trims to nothing; in ";..\ohne
    // Name" it has index 0 and the line is dropped.
    const Fall faelle[] = {
        {"Bauhof;..\\bauhof\\", true, u"Bauhof"_s, u"..\\bauhof\\"_s},
        {"  Bauhof  ;  X:\\vazido\\bauhof  ", true, u"Bauhof"_s, u"X:\\vazido\\bauhof"_s},
        {"A;b;c", true, u"A"_s, u"b;c"_s},           // the folder holds the further ";"
        {" ;nur Ordner", true, u""_s, u"nur Ordner"_s}, // ";" is the second character
        {"Leer;", true, u"Leer"_s, u""_s},
        {";..\\ohne Name", false, {}, {}},
        {"ohne Semikolon", false, {}, {}},
        {"", false, {}, {}},
        {"   ", false, {}, {}},
        {"M\xfcller \x80;dat\\b\xe4r", true, u"Müller €"_s, u"dat\\bär"_s}, // Windows-1252
        {"Hof\x81;dat\x9d", true, u"Hof\uFFFD"_s, u"dat\uFFFD"_s},           // bytes the code page leaves undefined
        {QByteArray(300, 'N') + ';' + QByteArray(300, 'd'), true, QString(300, u'N'), QString(300, u'd')},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        const QList<Mandant> m = mandantenAusText(f.zeile + "\r\n");
        if (!f.mandant) {
            EXPECT_TRUE(m.isEmpty());
            continue;
        }
        ASSERT_EQ(m.size(), 1); // a long line is read whole, never split into a second one
        EXPECT_EQ(m.first().name, f.name);
        EXPECT_EQ(m.first().ordner, f.ordner);
    }
}

TEST(MandantenDatei, EveryLineEndAndTheOrderOfTheFile)
{
    // Mixes CRLF, LF and a lone CR. The double CR yields an empty line, which drops out like the
    // line without a ";", and C stays ahead of A because nothing is sorted.
    const QList<Mandant> m = mandantenAusText("C;3\r\nA;1\nkein Mandant\rB;2\r\rD;4");
    const QList<Mandant> erwartet = {{u"C"_s, u"3"_s}, {u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}, {u"D"_s, u"4"_s}};
    EXPECT_EQ(m, erwartet);
}

TEST(MandantenDatei, MissingFileCannotBeReadAnEmptyOneListsNobody)
{
    test::TempDir dir;
    EXPECT_FALSE(mandantenLesen(dir.file(u"MANDANT.KV"_s)).has_value());
    // Callers can tell the two cases apart: no value for a missing file, a value holding an empty
    // list for a file of zero bytes.
    const auto leer = mandantenLesen(dir.write(u"MANDANT.KV"_s, {}));
    ASSERT_TRUE(leer.has_value());
    EXPECT_TRUE(leer->isEmpty());
}

// --- the form ------------------------------------------------------------------

class Symand : public test::FormTest {
protected:
    void liste(const QByteArray &inhalt, const QString &name = u"MANDANT.KV"_s) { dir.write(name, inhalt); }
    void vierMandanten()
    {
        // The tests depend on this order and these names. Bauhof is first, so Escape returns it;
        // "be" fits Betriebshof and Bestattungen, "betr" just the former. The folders cover a
        // plain name, a path through the parent and a drive letter.
        liste("Bauhof;bauhof\r\nBetriebshof;betrieb\r\nBestattungen;..\\friedhof\\best\r\nFriedhof;X:\\fh\r\n");
    }
    // Selects row `n` and presses the button.
    static void waehle(Form &f, int n)
    {
        // A cast to a reference throws std::bad_cast if the runner opened some other form, so a
        // wrong form cannot pass unnoticed.
        auto &form = dynamic_cast<symand &>(f);
        form.oleListbox->setListIndex(n);
        form.butWechseln->click();
    }
    static void suche(Form &f, const QString &text)
    {
        auto &form = dynamic_cast<symand &>(f);
        form.getsuch->setText(text);
        // Runs the filter directly with the text of the field; the screen tests reach the same
        // result by pressing Enter.
        form.datenlesen(form.getsuch->text());
    }
};

TEST_F(Symand, WithoutAFileOrATenantTheFormDoesNotOpenAndTheCallerKeepsItsValue)
{
    EXPECT_FALSE(symandWaehlen().has_value()); // no file
    liste(";nur Ordner\r\nkein Mandant\r\n\r\n");
    EXPECT_FALSE(symandWaehlen().has_value()); // no tenant in it
    // Both calls got as far as the runner and were recorded there with opened false, so it is the
    // form that declines to open.
    ASSERT_EQ(runner.runs().size(), 2);
    EXPECT_FALSE(runner.runs().at(0).opened);
    EXPECT_FALSE(runner.runs().at(1).opened);
    // A missing list and one without tenants are passed over silently, unlike the unreadable list
    // in the next test.
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Symand, AListThatCannotBeOpenedIsReportedAndTheFormDoesNotOpen)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"MANDANT.KV"_s)); // exists, but is no file
    EXPECT_FALSE(symandWaehlen().has_value());
    EXPECT_EQ(gezeigt(), QStringList{u"Die Mandantendatei konnte nicht geöffnet werden!"_s});
}

TEST_F(Symand, ASingleTenantIsChosenWithoutShowingTheForm)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Bauhof"_s));
    liste("kein Mandant\r\nBauhof;BAUHOF\r\n", u"Mandant.kv"_s); // name and folder found ignoring case
    const std::optional<QString> pfad = symandWaehlen();
    ASSERT_TRUE(pfad.has_value());
    // The path carries the spelling found on disk, "Bauhof", and not the "BAUHOF" of the list.
    EXPECT_EQ(*pfad, arbeitsordner() + u"Bauhof/"_s);
    EXPECT_TRUE(text.entries().isEmpty()); // never shown: no pause before showing
    EXPECT_EQ(runner.pendingSteps(), 0);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Symand, TheSelectedRowIsChosenWithItsFolderResolved)
{
    vierMandanten();
    runner.onForm(u"symand"_s, [](Form &f) {
        EXPECT_EQ(f.caption(), u"Mandanten"_s);
        auto &form = dynamic_cast<symand &>(f);
        ASSERT_EQ(form.oleListbox->ListCount(), 4);
        // Rows count from 0 and the text columns from 1 here: row 2 is the third tenant, column 1
        // its name and column 2 the folder as written in the file, not yet resolved.
        EXPECT_EQ(form.oleListbox->CellText(2, 1), u"Bestattungen"_s);
        EXPECT_EQ(form.oleListbox->CellText(2, 2), u"..\\friedhof\\best"_s);
        EXPECT_EQ(form.oleListbox->ListIndex(), 0); // the first row is selected
        EXPECT_TRUE(form.oleListbox->ListSelect(0));
        waehle(f, 2);
    });
    const std::optional<QString> pfad = symandWaehlen();
    ASSERT_TRUE(pfad.has_value());
    // The backslashes become slashes and ".." is folded into the working folder. cleanPath drops a
    // trailing slash, so the expected value adds it again.
    EXPECT_EQ(*pfad, QDir::cleanPath(arbeitsordner() + u"../friedhof/best"_s) + u"/"_s);
    ASSERT_EQ(text.entries().size(), 1); // the pause once the form shows
    EXPECT_EQ(text.entries().first().milliseconds, 200);
}

TEST_F(Symand, TheSearchKeepsTenantsWhoseNameBeginsWithTheTextAndASingleHitIsChosen)
{
    vierMandanten();
    runner.onForm(u"symand"_s, [](Form &f) {
        auto &form = dynamic_cast<symand &>(f);
        suche(f, u"be"_s);
        // Two hits ignoring case, Betriebshof and Bestattungen, so the form has to stay open for a
        // choice.
        ASSERT_EQ(form.oleListbox->ListCount(), 2);
        EXPECT_FALSE(form.isClosed());
        suche(f, u""_s);
        // An empty text brings back all four rows, which shows that a search starts from the whole
        // list and not from the previous hits.
        EXPECT_EQ(form.oleListbox->ListCount(), 4);
        suche(f, u"BETR"_s);
        EXPECT_TRUE(form.isClosed());
    });
    EXPECT_EQ(symandWaehlen(), std::optional<QString>(arbeitsordner() + u"betrieb/"_s));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Symand, ASearchWithoutHitsLeavesNothingToChooseAndEscapeReturnsTheFirstTenant)
{
    vierMandanten();
    runner.onForm(u"symand"_s, [](Form &f) {
        suche(f, u"be"_s);
        suche(f, u"xyz"_s);
        dynamic_cast<symand &>(f).butWechseln->click();
        EXPECT_FALSE(f.isClosed());
    });
    // the runner escapes the form that is still open
    EXPECT_EQ(symandWaehlen(), std::optional<QString>(arbeitsordner() + u"bauhof/"_s));
    // The message comes from the click on the empty list. Escape is silent and returns Bauhof, the
    // first tenant of the file, although neither search had listed it.
    EXPECT_EQ(gezeigt(), QStringList{u"Sie haben keinen Mandanten ausgewählt"_s});
}

TEST_F(Symand, AFolderOnAnUnmappedDriveIsReportedAndTheFormStays)
{
    // No laufwerke entry is set in this test, so X: has no folder to resolve to.
    liste("Extern;X:\\vazido\r\nBauhof;bauhof\r\n");
    runner.onForm(u"symand"_s, [this](Form &f) {
        waehle(f, 0);
        EXPECT_FALSE(f.isClosed());
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
        EXPECT_TRUE(ui.shown().first().box.text.contains(u"X:"_s));
        // The failed choice left the form usable, so a second row can be chosen in the same run.
        waehle(f, 1);
    });
    EXPECT_EQ(symandWaehlen(), std::optional<QString>(arbeitsordner() + u"bauhof/"_s));

    // Escape with such a first tenant: reported, and no folder rather than a wrong one
    ui.clear();
    // The optional does hold a value, an empty string, and so differs from the result of a form
    // that never opened.
    EXPECT_EQ(symandWaehlen(), std::optional<QString>(QString()));
    EXPECT_EQ(ui.shown().size(), 1);
}

TEST_F(Symand, AMappedDriveLetterResolvesThroughLaufwerke)
{
    // Maps X: to the folder x below the temporary one. The list writes "x:" in lower case and ends
    // in a backslash; the result still matches, with a single slash at the end.
    env.set(u"laufwerke"_s, QStringLiteral("X:=%1/x").arg(dir.path()));
    liste("Extern;x:\\Vazido\\\r\nBauhof;bauhof\r\n");
    runner.onForm(u"symand"_s, [](Form &f) { waehle(f, 0); });
    EXPECT_EQ(symandWaehlen(), std::optional<QString>(dir.path() + u"/x/Vazido/"_s));
}

// --- the dialog on the (offscreen) screen ----------------------------------------

class SymandAmBildschirm : public Symand {
protected:
    void SetUp() override
    {
        Symand::SetUp();
        // Replaces the scripted runner by one that shows real widgets, after the base fixture has
        // set itself up.
        setFormRunner(&widgets);
        vierMandanten();
    }
    void TearDown() override
    {
        // widgets is a member and dies with the fixture, so the scripted runner has to be put back
        // before the base fixture is taken down.
        setFormRunner(&runner);
        Symand::TearDown();
    }

    std::optional<QString> waehlenMit(std::function<void(symand &)> handlung)
    {
        // The action is handed over first, because symandWaehlen does not return until the dialog
        // is closed, and it is the action that closes it.
        test::sobaldGezeigt<symand>(std::move(handlung));
        return symandWaehlen();
    }

    WidgetFormRunner widgets;
};

TEST_F(SymandAmBildschirm, TypingASearchAndEnterChoosesTheSingleHit)
{
    const auto pfad = waehlenMit([](symand &form) {
        form.getsuch->setFocus();
        test::tippen(form.getsuch, u"betr"_s);
        test::taste(form.getsuch, Qt::Key_Return);
    });
    EXPECT_EQ(pfad, std::optional<QString>(arbeitsordner() + u"betrieb/"_s));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(SymandAmBildschirm, ADoubleClickOnARowChoosesIt)
{
    const auto pfad = waehlenMit([](symand &form) {
        QTreeView *ansicht = form.oleListbox->ansicht();
        const QPoint mitte = ansicht->visualRect(ansicht->model()->index(1, 0)).center();
        // visualRect gives viewport coordinates, and an item view takes its mouse events there, so
        // the double click goes to the viewport and not to the view.
        test::doppelklick(ansicht->viewport(), mitte);
    });
    EXPECT_EQ(pfad, std::optional<QString>(arbeitsordner() + u"betrieb/"_s));
}

TEST_F(SymandAmBildschirm, EnterInTheListChoosesTheSelectedRow)
{
    const auto pfad = waehlenMit([](symand &form) {
        form.oleListbox->setFocus();
        // Row 0 is selected at the start, so one step down reaches Betriebshof.
        test::taste(form.oleListbox->ansicht(), Qt::Key_Down);
        test::taste(form.oleListbox->ansicht(), Qt::Key_Return);
    });
    EXPECT_EQ(pfad, std::optional<QString>(arbeitsordner() + u"betrieb/"_s));
}

TEST_F(SymandAmBildschirm, EscapeReturnsTheFirstTenantsFolder)
{
    const auto pfad = waehlenMit([](symand &form) {
        form.getsuch->setFocus();
        test::tippen(form.getsuch, u"be"_s);
        // Two hits do not close the dialog, which leaves it open for the Escape below.
        test::taste(form.getsuch, Qt::Key_Return);
        EXPECT_EQ(form.oleListbox->ListCount(), 2);
        test::taste(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(pfad, std::optional<QString>(arbeitsordner() + u"bauhof/"_s));
}

} // namespace
