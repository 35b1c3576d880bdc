// The order-number dialogs on both engines: the catalogue choice `synake`
// as the order-number procedure asks it (years, catalogues named by works or
// "Standard", the result the draw keeps to, "Abbrechen"), and the numbers per
// budget post `synakeMolvaren` of installations 108 and 109 (the key, a taken
// row skipped, two sessions drawing, no free number, the missing entries, the
// kinds and installations it refuses).

#include "tests/forms/auftragdialogtest.h"

#include "forms/auftrag/synake.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/bhutil46/bhnummern.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// One row of the number pool `auftkonr`: `belegt` 0 is a free number, 1 a taken one.
vz::db::RowValues pool(const char *typ, const char *nr, int belegt, int jahr, const char *katalog = "STANDARD")
{
    return zeile({{"typ", QString::fromLatin1(typ)},
                  {"auft_nr", QString::fromLatin1(nr)},
                  {"belegt", belegt},
                  {"jahr", jahr},
                  {"katalog", QString::fromLatin1(katalog)}});
}

// Fixture for both dialogs. The helpers open them by name, as the program does, and the test's
// handler drives the open form.
class SynakeTest : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftkonr"_s, u"firm"_s, u"hhst"_s}; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The pool is built around its edges. Kind E has free numbers in three years, E2412345001
        // is already taken, and E2412340 shares its first seven characters with the other 2024
        // numbers. The X rows fit neither the kind nor a year the dialog is asked for.
        return {{u"firm"_s, {zeile({{"firm_nr", u"F1"_s}, {"bez", u"Bauhof Nord"_s}})}},
                {u"hhst"_s,
                 {zeile({{"typ", u"U"_s}, {"hhst_nr", u"12345"_s}, {"bez", u"Straßen"_s}}),
                  zeile({{"typ", u"U"_s}, {"hhst_nr", u"1234"_s}, {"bez", u"Kurz"_s}}),
                  zeile({{"typ", u"U"_s}, {"hhst_nr", u"7788-9"_s}, {"bez", u"Grün"_s}})}},
                {u"auftkonr"_s,
                 {pool("E", "E-25-1", 0, 2025), pool("E", "E-25-2", 0, 2025), pool("E", "E-26-1", 0, 2026),
                  pool("D", "D-26-1", 0, 2026), pool("E", "E2412345001", 1, 2024), pool("E", "E2412345002", 0, 2024),
                  pool("E", "E2412345003", 0, 2024), pool("D", "D2412345004", 0, 2024), pool("E", "E2412340", 0, 2024),
                  pool("X", "7788A", 1, 2023), pool("X", "7788B", 0, 2023)}}};
    }

    // What the combos showed, copied while the dialog was open so that the test can check it after
    // the form has closed.
    struct Katalog {
        bool jahrAn = false, katalogAn = false;
        QStringList jahre, betriebe;
    };
    // synake opened by name with the years and catalogues; `wahl` runs on it.
    Katalog katalog(const QStringList &jahre, const QStringList &kataloge, std::function<void(synake &)> wahl)
    {
        Katalog k;
        // The handler must be registered before the form is opened, because it runs inside that
        // call. It reads the combos first, since `wahl` normally closes the dialog.
        runner.onForm(u"synake"_s, [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<synake &>(form);
            k.jahrAn = f.getcboJahr->isEnabled();
            k.katalogAn = f.getcboKatalog->isEnabled();
            // The combo entries count from 1, and index 0 means that nothing is chosen.
            for (int i = 1; i <= f.getcboJahr->zeilenzahl(); ++i)
                k.jahre.append(f.getcboJahr->liste(i));
            for (int i = 1; i <= f.getcboKatalog->zeilenzahl(); ++i)
                k.betriebe.append(f.getcboKatalog->liste(i));
            wahl(f);
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"synake"_s, {jahre, kataloge}));
        return k;
    }

    // synakeMolvaren opened by name; `handlung` runs once it shows.
    bool molvaren(const QString &art, const QString &uhst, std::function<void(synakeMolvaren &)> handlung)
    {
        // The budget posts have to be open in the current session, which is not always `programm`:
        // one test switches to a second session.
        if (!vz::db::currentSession()->cursor(u"hhst"_s)) {
            EXPECT_TRUE(vz::db::currentSession()->use(u"hhst"_s).ok());
        }
        // Without a handler no step is registered. A dialog that refuses to open would never use
        // it up, and the check for pending steps below would fail.
        if (handlung)
            runner.onForm(u"synakeMolvaren"_s,
                          [handlung](vz::ui::Form &form) { handlung(dynamic_cast<synakeMolvaren &>(form)); });
        // True even when the dialog refuses to open, so whether it did is taken from the runner's
        // last run instead.
        EXPECT_TRUE(vz::kl::oeffneForm(u"synakeMolvaren"_s, {art, uhst}));
        EXPECT_EQ(runner.pendingSteps(), 0);
        return runner.runs().last().opened;
    }
    void postWaehlen(synakeMolvaren &f, const QString &nr)
    {
        // Chooses the post from code instead of by typing; the key is set before the refresh, and
        // tests read `schluessel()` only after both.
        f.getUhst->setSchluessel(nr);
        f.getUhst->Refresh();
    }
    int belegt(const char *nr)
    {
        // -1 stands for a number that is not in the pool, so it cannot be mistaken for a free one
        // (0).
        const auto r = gespeichert(u"SELECT belegt FROM {auftkonr} WHERE auft_nr = ?"_s, {QString::fromLatin1(nr)});
        return r.isEmpty() ? -1 : r.front().value(0).toInt();
    }
};

} // namespace

TEST_P(SynakeTest, TwoYearsAndTheStandardCatalogue)
{
    // Entry 2 is 2026, and the result is the year directly followed by the catalogue: "2026" +
    // "STANDARD".
    const Katalog k = katalog({u"2025"_s, u"2026"_s}, {u"STANDARD"_s}, [](synake &f) {
        f.getcboJahr->setListIndex(2);
        f.Weiter();
    });
    EXPECT_TRUE(k.jahrAn);
    // A combo is enabled only when there is something to choose: two years here, but a single
    // catalogue.
    EXPECT_FALSE(k.katalogAn);
    EXPECT_EQ(k.jahre, (QStringList{u"2025"_s, u"2026"_s}));
    EXPECT_EQ(k.betriebe, QStringList{u"Standard"_s});
    EXPECT_EQ(toAwKey(), u"2026STANDARD"_s);
}

TEST_P(SynakeTest, CataloguesNamedByWorksOrStandard)
{
    struct Fall {
        QStringList kataloge;
        QStringList betriebe;
        bool katalogAn;
        QString ergebnis;
    } faelle[] = {
        {{u"F1"_s}, {u"Bauhof Nord"_s}, false, u"2026F1"_s},
        // neither a works nor STANDARD: the combo stays empty, the year alone
        {{u"XY"_s}, {}, false, u"2026"_s},
        {{u"F1"_s, u"STANDARD"_s, u"XY"_s}, {u"Bauhof Nord"_s, u"Standard"_s, u"Standard"_s}, true, u"2026F1"_s},
        {{u"standardalt"_s}, {u"Standard"_s}, false, u"2026STANDARD"_s},
    };
    // Each case opens a new dialog and confirms it untouched, so the result shows the preselected
    // first entry. In the third case that is F1 out of three catalogues, giving "2026F1".
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.kataloge.join(u',').toStdString());
        const Katalog k = katalog({u"2026"_s}, fall.kataloge, [](synake &f) { f.Weiter(); });
        EXPECT_FALSE(k.jahrAn) << "one year";
        EXPECT_EQ(k.katalogAn, fall.katalogAn);
        EXPECT_EQ(k.betriebe, fall.betriebe);
        EXPECT_EQ(toAwKey(), fall.ergebnis);
    }
}

TEST_P(SynakeTest, TheProcedureDrawsFromTheChosenYearAndAbbrechenLeavesTheWholeKind)
{
    runner.onForm(u"synake"_s, [](vz::ui::Form &form) {
        auto &f = dynamic_cast<synake &>(form);
        // The years come from the free numbers of kind E alone: 2024, 2025 and 2026. Entry 3 is
        // 2026, where only E-26-1 is free.
        EXPECT_EQ(f.getcboJahr->zeilenzahl(), 3);
        f.getcboJahr->setListIndex(3);
        f.Weiter();
    });
    EXPECT_EQ(bhNeueAuftragsnummer(u"E"_s).trimmed(), u"E-26-1"_s);
    EXPECT_EQ(runner.pendingSteps(), 0) << "asked: free numbers in 2024, 2025 and 2026";
    // A leftover value in the key, so that the empty key checked at the end proves that
    // "Abbrechen" cleared it.
    env.set(u"toawkey"_s, u"vorher"_s);
    runner.onForm(u"synake"_s, [](vz::ui::Form &form) { dynamic_cast<synake &>(form).Abbrechen(); });
    // Cancelling the choice does not cancel the draw. In 2024, the lowest year, E2412340 sorts
    // before E2412345002.
    EXPECT_EQ(bhNeueAuftragsnummer(u"E"_s).trimmed(), u"E2412340"_s) << "the whole kind, lowest year first";
    EXPECT_EQ(toAwKey(), QString());
    EXPECT_EQ(runner.pendingSteps(), 0);
}

TEST_P(SynakeTest, MolvarenDrawsTheFirstFreeNumberOfTheKeyInTwoSessions)
{
    // The installation has to be set before the dialog is opened, as it decides the title, the key
    // and whether the dialog opens at all.
    env.set(u"plz"_s, 108);
    QString erste;
    ASSERT_TRUE(molvaren(u"E"_s, QString(), [&](synakeMolvaren &f) {
        EXPECT_EQ(f.windowTitle(), u"Auftragsnummern Molvaren"_s);
        EXPECT_EQ(f.getcboArt->wert().toString(), u"Einzel"_s);
        EXPECT_EQ(f.getcboJahr->liste(1), u"2024"_s);
        EXPECT_EQ(f.getcboJahr->liste(2), u"2025"_s);
        EXPECT_FALSE(f.txtAuft_nr->isEnabled());
        postWaehlen(f, u"12345"_s);
        // The key is the kind's letter, the last two digits of the year and the post: "E" + "24" +
        // "12345".
        EXPECT_EQ(f.schluessel(), u"E2412345"_s);
        EXPECT_TRUE(f.Weiter());
        erste = toAwKey();
    }));
    EXPECT_EQ(erste.trimmed(), u"E2412345002"_s) << "the taken 001 is passed over";
    // The draw is stored as taken at once. This is what makes the second session pass over 002 and
    // get 003.
    EXPECT_EQ(belegt("E2412345002"), 1);

    // another workstation draws the next one; the third finds none
    vz::db::Session &andere = session();
    // The dialog works on the current session, so switching it plays the other workstation. It has
    // to be switched back to `programm` before the third run.
    vz::db::setCurrentSession(sessionPtr(andere));
    ASSERT_TRUE(molvaren(u"E"_s, u"12345"_s, [&](synakeMolvaren &f) {
        EXPECT_EQ(f.txtAuft_nr->text(), u"E2412345"_s) << "the key preview at once";
        EXPECT_TRUE(f.Weiter());
    }));
    EXPECT_EQ(toAwKey().trimmed(), u"E2412345003"_s);
    vz::db::setCurrentSession(programm);
    ASSERT_TRUE(molvaren(u"E"_s, u"12345"_s, [&](synakeMolvaren &f) {
        // 001 was seeded as taken, and 002 and 003 went to the two draws before. The dialog stays
        // open after the refusal, so another kind can be tried.
        EXPECT_FALSE(f.Weiter());
        EXPECT_FALSE(f.isClosed());
        EXPECT_EQ(boxes().last(), u"Es sind keine Auftragsnummer für dieses Produkt mehr frei!"_s);
        // the standing kind draws with its own letter
        f.getcboArt->setListIndex(2);
        // The key is now "D2412345", so the used-up E numbers of the same post no longer matter.
        EXPECT_TRUE(f.Weiter());
    }));
    EXPECT_EQ(toAwKey().trimmed(), u"D2412345004"_s);
}

TEST_P(SynakeTest, MolvarenKeysThatFindNothingAndTheMissingEntries)
{
    env.set(u"plz"_s, 108);
    ASSERT_TRUE(molvaren(u"E"_s, QString(), [&](synakeMolvaren &f) {
        // Kind and year are preselected, so only the post is missing and only that message
        // appears.
        EXPECT_FALSE(f.Weiter());
        EXPECT_EQ(boxes().last(), u"Bitte wählen Sie ein Produkt aus!"_s);
        // a post of four characters: the key is seven long and matches nothing
        postWaehlen(f, u"1234"_s);
        // The key is "E" + "24" + "1234", seven characters. E2412340 begins with it, and a plain
        // prefix search would wrongly draw it.
        EXPECT_FALSE(f.Weiter());
        EXPECT_EQ(boxes().last(), u"Es sind keine Auftragsnummer für dieses Produkt mehr frei!"_s);
        EXPECT_EQ(belegt("E2412340"), 0) << "begins with the key, but not at its length";
        f.Abbrechen();
    }));
    EXPECT_EQ(toAwKey(), QString());

    // no free number of the kind: no year, and that is said first
    ASSERT_TRUE(molvaren(u"D"_s, QString(), [&](synakeMolvaren &f) {
        // Only the free numbers of kind D count: D2412345004 gives 2024 and D-26-1 gives 2026.
        EXPECT_EQ(f.getcboJahr->zeilenzahl(), 2) << "2024 and 2026";
        // Index 0 takes the preselected entry away, so that kind, year and post are all missing at
        // once.
        f.getcboJahr->setListIndex(0);
        f.getcboArt->setListIndex(0);
        EXPECT_FALSE(f.Weiter());
        // All missing entries come in one box, joined without a separator, in the order kind,
        // year, post.
        EXPECT_EQ(boxes().last(), u"Bitte legen Sie eine Auftragsart fest!Bitte legen Sie das Buchungsjahr fest!"
                                  u"Bitte wählen Sie ein Produkt aus!"_s);
        f.Abbrechen();
    }));
}

TEST_P(SynakeTest, MolvarenInInstallation109TakesThePostsFirstFourCharactersWhateverKindAndYear)
{
    env.set(u"plz"_s, 109);
    ASSERT_TRUE(molvaren(u"E"_s, u"7788-9"_s, [&](synakeMolvaren &f) {
        EXPECT_EQ(f.windowTitle(), u"Auftragsnummern Wexlingen"_s);
        // The post "7788-9" is cut to its first four characters, with no kind or year in front as
        // in 108.
        EXPECT_EQ(f.schluessel(), u"7788"_s);
        EXPECT_TRUE(f.Weiter());
    }));
    // 7788A is taken, so 7788B is next, although it is stored as kind X of 2023 and the dialog was
    // opened with "E".
    EXPECT_EQ(toAwKey().trimmed(), u"7788B"_s);
    EXPECT_EQ(belegt("7788B"), 1);
}

TEST_P(SynakeTest, MolvarenRefusesOtherKindsAndInstallations)
{
    // A refused dialog must leave the key as it was, unlike "Abbrechen", which empties it.
    env.set(u"toawkey"_s, u"vorher"_s);
    env.set(u"plz"_s, 108);
    // Kind B is refused silently, while installation 110 below gets a message. The empty handler
    // fits both, as no form opens to run it.
    EXPECT_FALSE(molvaren(u"B"_s, QString(), {}));
    EXPECT_TRUE(boxes().isEmpty());
    env.set(u"plz"_s, 110);
    EXPECT_FALSE(molvaren(u"E"_s, QString(), {}));
    EXPECT_EQ(boxes(), QStringList{u"Keine Verarbeitung hinterlegt"_s});
    EXPECT_EQ(toAwKey(), u"vorher"_s);
}

TEST_P(SynakeTest, ReadOnlyRightLeavesWeiterOffAndNoRightKeepsTheDialogClosed)
{
    vz::db::Session &s = *programm;
    vz::db::Cursor &prog = use(s, u"glprog"_s);
    // The row ties SYNAKE to byte 3, and the two runs below differ only in the third character of
    // `rechteprog`: with 1 the dialog opens without "Weiter", with 0 it stays closed.
    VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, u"SYNAKE"_s}, {u"byte"_s, 3}}));
    s.close(u"glprog"_s);
    env.set(u"keinpasswort"_s, u"0"_s);
    env.set(u"rechteprog"_s, u"221"_s);
    const Katalog k = katalog({u"2025"_s, u"2026"_s}, {u"STANDARD"_s}, [](synake &f) {
        EXPECT_FALSE(f.butWeiter->isEnabled());
        EXPECT_TRUE(f.butAbbrechen->isEnabled());
        f.Abbrechen();
    });
    EXPECT_EQ(k.jahre.size(), 2);
    env.set(u"rechteprog"_s, u"220"_s);
    // No handler is registered, because the dialog does not open. The call still returns true, so
    // the refusal shows only in the run's `opened` and in the message.
    EXPECT_TRUE(vz::kl::oeffneForm(u"synake"_s, {QStringList{u"2026"_s}, QStringList{u"STANDARD"_s}}));
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(boxes().last(), u"Sie haben keine Berechtigung für diesen Programmteil !"_s);
}

TEST_P(SynakeTest, MolvarenWithAPostGivenHasTheFocusOnWeiterAndEnterDraws)
{
    env.set(u"plz"_s, 108);
    // The dialog is built directly here and not through `molvaren()`, so the test has to open the
    // budget posts itself.
    if (!programm->cursor(u"hhst"_s)) {
        EXPECT_TRUE(programm->use(u"hhst"_s).ok());
    }
    synakeMolvaren form(u"E"_s, u"12345"_s);
    EXPECT_TRUE(zeigen<synakeMolvaren>(form, [&](synakeMolvaren &f) {
        EXPECT_EQ(f.txtAuft_nr->text(), u"E2412345"_s);
        // With kind, year and post all set, nothing is left to enter, and Return alone draws the
        // number.
        EXPECT_EQ(QApplication::focusWidget(), f.butWeiter);
        taste(f.butWeiter, Qt::Key_Return);
        // Lets pending events run before the checks that follow.
        QApplication::processEvents();
    }));
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(toAwKey().trimmed(), u"E2412345002"_s);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();

    // without a post the button refuses the focus with the message
    synakeMolvaren leer(u"E"_s, QString());
    EXPECT_TRUE(zeigen<synakeMolvaren>(leer, [&](synakeMolvaren &f) {
        // The focus is asked for as the Tab key would do it. The button must not keep it, and the
        // message must come exactly once.
        f.butWeiter->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), f.butWeiter);
        EXPECT_EQ(boxes(), QStringList{u"Bitte wählen Sie ein Produkt aus!"_s});
        // The refusal leaves the dialog open, so it has to be closed here.
        f.Abbrechen();
    }));
}

// Runs every test of the fixture once per engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, SynakeTest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
