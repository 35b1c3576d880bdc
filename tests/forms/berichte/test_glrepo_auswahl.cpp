// The texts of the report catalogue (layout lines, sort options, report
// keys) and the two report selections: torepoaw over the catalogue on both
// engines, gltorepoaw over a layout text.

#include "forms/berichte/berichtsformen.h"
#include "forms/berichte/berichtskatalog.h"
#include "forms/berichte/gltorepoaw.h"
#include "forms/berichte/torepoaw.h"
#include "klassen/glbericht/frmvonbisnurorder.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/glrepotest.h"

using namespace vz;
using namespace Qt::StringLiterals;
using vz::test::GlrepoTest;

namespace {

// ---------------------------------------------------------------- catalogue texts

TEST(Berichtskatalog, LayoutLinesOfAnEntry)
{
    // The four text members are passed to glRepoLayouts in this order, and `layouts` is the list
    // expected back.
    struct Fall {
        const char *was;
        QString bericht, berichte, bez, parameter;
        QList<glRepoLayout> layouts;
    };
    // A layout text in `berichte` wins over `bericht`: the second case passes std_x but expects
    // only std_a and std_b, and the entry's parameter 9 does not reach std_a, whose line has no
    // third field. When `berichte` holds only blanks and line ends, as in the comma list case,
    // `bericht` is used again and each name takes the entry's description and parameter; the
    // trailing comma adds no layout.
    const Fall faelle[] = {
        {"one layout in bericht, described by the entry", u"std_dispueb"_s, {}, u"Buchungsübersicht"_s, u"7"_s,
         {{u"std_dispueb"_s, u"Buchungsübersicht"_s, u"7"_s}}},
        {"lines of two and three fields, blanks and empty lines aside", u"std_x"_s,
         u"std_a; Liste A \r\n\r std_b;Liste B;1\n"_s, u"Eintrag"_s, u"9"_s,
         {{u"std_a"_s, u"Liste A"_s, {}}, {u"std_b"_s, u"Liste B"_s, u"1"_s}}},
        {"the parameter is the rest of the line", {}, u"std_c;Liste C;2;x"_s, {}, {},
         {{u"std_c"_s, u"Liste C"_s, u"2;x"_s}}},
        {"a bare name describes itself", {}, u"std_d"_s, u"Eintrag"_s, {}, {{u"std_d"_s, u"std_d"_s, {}}}},
        {"a comma list: one layout per name", u"std_a, std_b,"_s, u"  \r"_s, u"Journal"_s, u"3"_s,
         {{u"std_a"_s, u"Journal"_s, u"3"_s}, {u"std_b"_s, u"Journal"_s, u"3"_s}}},
        {"nothing at all: one layout without a name", {}, {}, u"Leer"_s, {}, {{{}, u"Leer"_s, {}}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const QList<glRepoLayout> l = glRepoLayouts(f.bericht, f.berichte, f.bez, f.parameter);
        // The assertion has to stop the test on differing sizes, since the loop below indexes both
        // lists with one counter.
        ASSERT_EQ(l.size(), f.layouts.size());
        for (qsizetype i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].name, f.layouts[i].name) << i;
            EXPECT_EQ(l[i].bezeichnung, f.layouts[i].bezeichnung) << i;
            EXPECT_EQ(l[i].parameter, f.layouts[i].parameter) << i;
        }
    }
}

TEST(Berichtskatalog, SortOptionsOfTheLayoutsSection)
{
    // A section runs from its bracketed heading to the next one. The text before the first heading
    // belongs to no section, so "vorweg" appears in none of the results.
    const QString sorts = u"vorweg\r[Liste X]\rNummer\r\rName\r[Liste Y]\rDatum\r\n"_s;
    // The layout name is trimmed before the search. The empty line between Nummer and Name stays
    // in the result, and each line keeps its CR.
    EXPECT_EQ(glRepoSortierungen(sorts, u" Liste X "_s), u"Nummer\r\rName\r"_s);
    // The last section ends with the text, and its closing CR LF comes back as a single CR.
    EXPECT_EQ(glRepoSortierungen(sorts, u"Liste Y"_s), u"Datum\r"_s);
    EXPECT_EQ(glRepoSortierungen(sorts, u"Liste Z"_s), QString());
    // A heading must match as a whole: "Liste" is only the start of "Liste X" and finds nothing.
    EXPECT_EQ(glRepoSortierungen(sorts, u"Liste"_s), QString());
    EXPECT_EQ(glRepoSortierungen({}, u"Liste X"_s), QString());
}

TEST(Berichtskatalog, KeysFileNamesAndPaths)
{
    // The key has fixed widths, ten characters for the group and six for the number, both filled
    // with blanks: QLAGER gets four and 101 gets three. The selections rely on this, as they join
    // keys without a separator.
    EXPECT_EQ(glRepoKey(u"QLAGER"_s, u"101"_s), u"QLAGER    101   "_s);
    // Longer parts are cut to the same widths, so the key stays at 16 characters: ten of the
    // group, then 123456 out of 1234567.
    EXPECT_EQ(glRepoKey(u"SEHRLANGEGRUPPE"_s, u"1234567"_s), u"SEHRLANGEG123456"_s);
    EXPECT_EQ(glRepoDateiname(u"std_a"_s), u"std_a.frx"_s);
    // An extension already there is recognised in any case and kept as written.
    EXPECT_EQ(glRepoDateiname(u"std_a.FRX"_s), u"std_a.FRX"_s);
    EXPECT_EQ(glRepoDateiname(QString()), QString());

    // The environment is a local object and only its address is registered, so it must be
    // unregistered before the test returns. The checks in between are EXPECTs, which let the test
    // run on to that call.
    projektumgebung env;
    setProjektUmgebung(&env);
    // A path without a closing separator gets a backslash before the file name; the path further
    // down already ends in a slash and gets nothing added.
    env.set(u"listenpfad"_s, u".\\listen"_s);
    EXPECT_EQ(glRepoReport(u"std_a"_s), u".\\listen\\std_a.frx"_s);
    env.set(u"listenpfad"_s, u"/srv/listen/"_s);
    EXPECT_EQ(glRepoReport(u"std_a.Frx"_s), u"/srv/listen/std_a.Frx"_s);
    // Without a name there is no path at all, rather than the bare folder.
    EXPECT_EQ(glRepoReport(QString()), QString());
    setProjektUmgebung(nullptr);

}

// ---------------------------------------------------------------- torepoaw

class Torepoaw : public GlrepoTest {
protected:
    // What one run left behind. When the list was not shown, both column lists stay empty and
    // `aktuell` stays -1.
    struct Lauf {
        bool gezeigt = false;
        QStringList nummern; // column 1 in list order
        QStringList keys;    // column 4
        int aktuell = -1;
        QString ergebnis;
        QStringList meldungen;
    };
    // Runs the selection; `tun` (when given) acts on the shown list, else it
    // is left with Abbrechen.
    Lauf waehlen(int modus, const QString &such, const std::function<void(torepoaw &)> &tun = {})
    {
        Lauf lauf;
        // The queued form step can outlive this call, so it captures only the fixture and finds
        // the current run's result and action through these two members. Capturing `lauf` or `tun`
        // by reference would leave a later run with dead objects.
        m_lauf = &lauf;
        m_tun = tun;
        // one step serves every run: a selection that does not show leaves it queued
        if (runner.pendingSteps() == 0)
            runner.onForm(u"torepoaw"_s, [this](ui::Form &f) {
                auto &t = static_cast<torepoaw &>(f);
                m_lauf->gezeigt = true;
                // The rows are read before the action runs, because the action normally ends the
                // selection.
                for (int z = 0; z < t.oleListbox->ListCount(); ++z) {
                    m_lauf->nummern << t.oleListbox->CellText(z, 1);
                    m_lauf->keys << t.oleListbox->CellText(z, 4);
                }
                m_lauf->aktuell = t.oleListbox->ListIndex();
                if (m_tun)
                    m_tun(t);
                else
                    t.Abbrechen();
            });
        torepoawWaehlen(modus, such);
        // The step may still be queued, so the pointer to the local result is dropped before it
        // goes out of scope.
        m_lauf = nullptr;
        lauf.ergebnis = env.text(u"toawkey"_s);
        lauf.meldungen = boxes();
        // Messages and slot are emptied after they were copied, so the next run reports only its
        // own. A test that wants to see the slot as the selection left it must therefore look
        // inside `tun` or at `ergebnis`.
        interaction().clear();
        env.set(u"toawkey"_s, QString());
        return lauf;
    }

private:
    Lauf *m_lauf = nullptr;
    std::function<void(torepoaw &)> m_tun;
};

TEST_P(Torepoaw, ModesFilterByNumberOrDescriptionAndSortByTheKey)
{
    struct Fall {
        const char *was;
        int modus;
        const char *such;
        // The numbers expected in list order; a single one means that no list is expected to
        // appear.
        QStringList nummern;
    };
    // With "10" in mode 1, 105 and 101 match but 110 does not, since it begins with 11. 105 stands
    // before 101 because the key starts with the group, so the group decides before the number
    // does. Mode 2 also takes a pattern: "st*karte" leaves one hit.
    const Fall faelle[] = {
        {"mode 1: the number begins with the text, in any group", 1, "10", {u"105"_s, u"101"_s}},
        {"mode 1 sorted by the report key", 1, "0", {u"01"_s, u"04"_s, u"091"_s}},
        {"mode 2: the description contains the text in any case", 2, "LiStE",
         {u"50"_s, u"51"_s, u"52"_s, u"99"_s}},
        {"mode 2 with a pattern", 2, "st*karte", {u"04"_s}},
        {"only the mode: nothing filtered", 1, "", {u"01"_s, u"105"_s, u"04"_s, u"091"_s, u"50"_s, u"51"_s,
                                                    u"52"_s, u"99"_s, u"101"_s, u"110"_s, u"1"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const Lauf l = waehlen(f.modus, QString::fromUtf8(f.such));
        // A single hit is answered without showing the list, so there are no rows to compare, only
        // the fact that nothing appeared.
        if (f.nummern.size() == 1) {
            EXPECT_FALSE(l.gezeigt);
            continue;
        }
        EXPECT_TRUE(l.gezeigt);
        EXPECT_EQ(l.nummern, f.nummern);
        EXPECT_EQ(l.aktuell, 0);
    }
}

TEST_P(Torepoaw, NoHitSaysSoAndOneHitAnswersItsKeyAtOnce)
{
    // The old value proves that a search without a hit empties the slot instead of leaving an
    // earlier answer in it.
    env.set(u"toawkey"_s, u"alt"_s);
    Lauf keiner = waehlen(2, u"gibtsnicht"_s);
    EXPECT_FALSE(keiner.gezeigt);
    EXPECT_EQ(keiner.ergebnis, QString());
    EXPECT_EQ(keiner.meldungen, QStringList{u"Es wurden keine Auswertungen gefunden !"_s});

    Lauf einer = waehlen(2, u"journal"_s);
    EXPECT_FALSE(einer.gezeigt);
    // The answer is the complete 16 character key including its trailing blanks, not a trimmed
    // form.
    EXPECT_EQ(einer.ergebnis, u"QLAGER    101   "_s);
    EXPECT_EQ(einer.ergebnis.size(), 16);
    EXPECT_TRUE(einer.meldungen.isEmpty());
}

TEST_P(Torepoaw, ModeThreeListsAllWithTheKeysRowCurrent)
{
    // Mode 3 takes a full report key where the other modes take a search text. It only sets the
    // current row and does not filter, hence all eleven rows below.
    const QString gesucht = glRepoKey(u"PERSONAL"_s, u"51"_s);
    const Lauf l = waehlen(3, gesucht, [](torepoaw &t) { t.Weiter(); });
    EXPECT_EQ(l.keys.size(), 11);
    ASSERT_GE(l.aktuell, 0);
    EXPECT_EQ(l.keys.value(l.aktuell), gesucht);
    // Weiter without further marking answers the current row.
    EXPECT_EQ(l.ergebnis, gesucht);
}

TEST_P(Torepoaw, MarkedRowsAnswerTheirKeysInListOrderAndAbbrechenLeavesTheSlot)
{
    // The text "0" lists 01, 04 and 091. Row 0 is marked from the start, so marking row 2 as well
    // gives the keys of 01 and 091 and skips 04.
    const Lauf zwei = waehlen(1, u"0"_s, [](torepoaw &t) {
        t.oleListbox->setListSelect(2, true); // with the first, current row
        t.Weiter();
    });
    EXPECT_EQ(zwei.ergebnis, u"ARPO      01    PERSONAL  091   "_s);
    // Two keys of 16 characters follow each other directly; a reader can split the text only by
    // that width.
    EXPECT_EQ(zwei.ergebnis.size(), 32);

    env.set(u"toawkey"_s, u"vom Aufrufer"_s);
    // The slot is checked inside the action, after Abbrechen, because waehlen empties it before it
    // returns.
    const Lauf abgebrochen = waehlen(1, u"0"_s, [this](torepoaw &t) {
        t.Abbrechen();
        EXPECT_EQ(env.text(u"toawkey"_s), u"vom Aufrufer"_s);
    });
    EXPECT_TRUE(abgebrochen.gezeigt);
}

// The catalogue queries are run on both engines, so filter, pattern and sort order must agree
// between them.
INSTANTIATE_TEST_SUITE_P(Engines, Torepoaw, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         vz::test::engineName);

// ---------------------------------------------------------------- gltorepoaw

class Gltorepoaw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment and both scripted helpers have to be in place before a test opens a
        // selection, which then takes its answers from them instead of from a user.
        setProjektUmgebung(&env);
        env.set(u"user_nr"_s, u"7"_s);
        env.set(u"keinpasswort"_s, u"1"_s);
        env.set(u"resize"_s, u"0"_s);
        env.set(u"toawkey"_s, QString());
        ui.install();
        runner.install();
    }
    // The environment is a member of the fixture and is destroyed after this call, so the
    // registered pointer must go first.
    void TearDown() override { setProjektUmgebung(nullptr); }

    // Runs the choice; `tun` acts on the shown list. Answers whether it
    // showed, with the rows' description and name columns.
    bool waehlen(const QString &berichte, const std::function<void(gltorepoaw &)> &tun, QStringList *zeilen = nullptr)
    {
        m_gezeigt = false;
        m_tun = tun;
        // The rows are collected only on request. Unlike the helper for torepoaw, this one leaves
        // the slot alone, so tests read `toawkey` directly after the call.
        m_zeilen = zeilen;
        // one step serves every run: a choice that does not show leaves it queued
        if (runner.pendingSteps() == 0)
            runner.onForm(u"gltorepoaw"_s, [this](ui::Form &f) {
                auto &g = static_cast<gltorepoaw &>(f);
                m_gezeigt = true;
                EXPECT_EQ(g.windowTitle(), u"Formularauswahl"_s);
                if (m_zeilen)
                    for (int z = 0; z < g.oleListbox->ListCount(); ++z)
                        *m_zeilen << g.oleListbox->CellText(z, 1) + u'|' + g.oleListbox->CellText(z, 2);
                m_tun(g);
            });
        gltorepoawWaehlen(berichte);
        // The pointer leads to a local of the calling test, and the queued step could otherwise
        // write to it in a later run.
        m_zeilen = nullptr;
        return m_gezeigt;
    }

    projektumgebung env;
    ui::ScriptedInteraction ui;
    ui::ScriptedFormRunner runner;

private:
    bool m_gezeigt = false;
    std::function<void(gltorepoaw &)> m_tun;
    QStringList *m_zeilen = nullptr;
};

TEST_F(Gltorepoaw, LinesShowDescriptionAndNameInTheirOrder)
{
    QStringList zeilen;
    // CR LF, CR and LF each end a line here, and the empty lines at the end add no row.
    EXPECT_TRUE(waehlen(u"zz_b;Liste B\r\nstd_a;Liste A;2\rstd_c\n\n"_s, [](gltorepoaw &g) { g.Abbrechen(); },
                        &zeilen));
    // Rows keep the order of the text, zz_b first. Only the first semicolon separates, so "Liste
    // A;2" stays whole as the description, whereas glRepoLayouts takes the third field as a
    // parameter.
    EXPECT_EQ(zeilen, (QStringList{u"Liste B|zz_b"_s, u"Liste A;2|std_a"_s, u"std_c|std_c"_s}));
}

TEST_F(Gltorepoaw, MarkedLayoutsAnswerTheirNamesEachFollowedByCR)
{
    EXPECT_TRUE(waehlen(u"std_a;Liste A\rstd_b;Liste B"_s, [](gltorepoaw &g) {
        // Only the second row is marked here; the first is already marked when the list opens, so
        // both names are answered.
        g.oleListbox->setListSelect(1, true);
        g.Weiter();
    }));
    EXPECT_EQ(env.text(u"toawkey"_s), u"std_a\rstd_b\r"_s);

    // The slot still holds the two names of the run before, so the empty result shows that Weiter
    // with no marked row overwrites it.
    EXPECT_TRUE(waehlen(u"std_a;Liste A\rstd_b;Liste B"_s, [](gltorepoaw &g) {
        g.oleListbox->setListSelect(0, false);
        g.Weiter();
    }));
    EXPECT_EQ(env.text(u"toawkey"_s), QString()); // nothing marked: nothing chosen
}

TEST_F(Gltorepoaw, ASingleLineShowsTooAndNoLineAnswersNothing)
{
    // A single layout is still offered for choice, where torepoaw would answer a single hit at
    // once.
    EXPECT_TRUE(waehlen(u"std_a;Liste A"_s, [](gltorepoaw &g) { g.Weiter(); }));
    EXPECT_EQ(env.text(u"toawkey"_s), u"std_a\r"_s);

    env.set(u"toawkey"_s, u"alt"_s);
    // A text of blanks and line ends counts as no layout: no list, no message, and the old slot
    // value is removed.
    EXPECT_FALSE(waehlen(u" \r\n"_s, [](gltorepoaw &g) { g.Weiter(); }));
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(Gltorepoaw, AbbrechenLeavesTheSlotAsTheCallerLeftIt)
{
    env.set(u"toawkey"_s, u"vom Aufrufer"_s);
    EXPECT_TRUE(waehlen(u"std_a;A\rstd_b;B"_s, [](gltorepoaw &g) { g.Abbrechen(); }));
    EXPECT_EQ(env.text(u"toawkey"_s), u"vom Aufrufer"_s);
}

// ---------------------------------------------------------------- parameter forms by name

TEST_F(Gltorepoaw, ParameterFormsAreFoundByNameAndTakeTheirCall)
{
    int gemacht = 0;
    // The name is registered trimmed and without regard to case, so " AwPers " is found as awpers
    // and AWPERS. The function refers to the local counter and must not stay registered beyond
    // this test.
    glBerichtsformRegistrieren(u" AwPers "_s, [&](const Berichtsformaufruf &) {
        ++gemacht;
        return std::unique_ptr<frmbasisform>(); // cannot be made: it has said why
    });
    EXPECT_TRUE(glBerichtsformVorhanden(u"awpers"_s));
    EXPECT_TRUE(glBerichtsformen().contains(u"awpers"_s));
    // A function that returns no form makes opening fail without a further message, since the
    // function itself is expected to have reported the reason.
    EXPECT_FALSE(glBerichtsformOeffnen(u"AWPERS"_s, {}));
    EXPECT_EQ(gemacht, 1);
    EXPECT_TRUE(ui.shown().isEmpty());
    // Registering an empty function removes the entry; from here on the name is unknown and
    // opening it shows a message.
    glBerichtsformRegistrieren(u"awpers"_s, {});
    EXPECT_FALSE(glBerichtsformVorhanden(u"awpers"_s));
    EXPECT_FALSE(glBerichtsformOeffnen(u"awpers"_s, {}));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].box.text, u"Das Anwahlprogramm 'awpers' ist in diesem Programm nicht vorhanden."_s);

    // a report form of the framework takes the launcher's object or a layout text
    frmvonbisnurorder form(u"awpers"_s);
    oreport bericht;
    // The form takes the bare name from this path: folder and extension, here in capitals, are
    // dropped and std_persanwe remains.
    bericht.report = u".\\listen\\std_persanwe.FRX"_s;
    bericht.parameter = u"2"_s;
    bericht.DirektDruck = true;
    Berichtsformaufruf vomStarter;
    vomStarter.bericht = bericht;
    glBerichtsformAufrufUebernehmen(form, vomStarter);
    EXPECT_EQ(form.cbericht, u"std_persanwe"_s);
    EXPECT_TRUE(form.oReport.DirektDruck);
    // With a launcher's object the parameter comes from that object; the direct call below has
    // none and answers its own X.
    EXPECT_EQ(vomStarter.parameterText(), u"2"_s);
    Berichtsformaufruf direkt;
    direkt.berichte = u"std_a;A\rstd_b;B"_s;
    direkt.parameter = u"X"_s;
    glBerichtsformAufrufUebernehmen(form, direkt);
    // A layout text is handed over whole, with its descriptions and line ends, and not reduced to
    // a name.
    EXPECT_EQ(form.cbericht, u"std_a;A\rstd_b;B"_s);
    EXPECT_EQ(direkt.parameterText(), u"X"_s);
}

} // namespace
