// The selection dialogs: the protocol (no hit, one hit, several), the four
// lookup modes, the keys at full width, Weiter, Abbrechen and Escape of both
// bases, rights; driven offscreen with keys and clicks over the delivery
// terms and the offices of the dictionary.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/klassen/glauswahltest.h"

using namespace vz::db;
using vz::kl::Auswahltabelle;
using vz::kl::Vergleichsfeld;
using vz::test::KleintabellenTest;

namespace {

// The selection of delivery terms, as the selection forms of the master data
// build it on frmauswahl.
class tolbedaw : public frmauswahl {
public:
    explicit tolbedaw(bool mehrfach = false) : frmauswahl(QStringLiteral("tolbedaw"))
    {
        setWindowTitle(QStringLiteral("Auswahl Lieferbedingungen"));
        cProgrammname = QStringLiteral("tolbedaw");
        DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "lbed", true);
        // Two columns with one width each: the key, then the name. With mehrfach set the user can
        // mark several rows, and the result is then made of several keys joined together.
        listeAnlegen(2, QStringLiteral("60,250"), mehrfach);
        setAuswahltabelle(Auswahltabelle::einfach(QStringLiteral("lbed")));
    }

protected:
    QString nichtGefunden() const override { return QStringLiteral("Es wurden keine Lieferbedingungen gefunden !"); }
};

// The offices on frmauswahlneu: the name compared joined with the second name,
// mode 2 at the start of the text only.
class toabamaw : public frmauswahlneu {
public:
    toabamaw() : frmauswahlneu(QStringLiteral("toabamaw"))
    {
        DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "abam", true);
        listeAnlegen(3, QStringLiteral("60,200,200"));
        Auswahltabelle t = Auswahltabelle::einfach(QStringLiteral("abam"));
        // The two names are compared as one text with nothing between them: Bauamt and Süd give
        // BauamtSüd. So bauamtsüd finds row 20, while bauamt süd finds nothing.
        t.texte = {Vergleichsfeld::getrimmt(QStringLiteral("bez")), Vergleichsfeld::getrimmt(QStringLiteral("bez2"))};
        // One text per column, in the order of the three widths given to listeAnlegen. The key has
        // to stay first, since the fixture reads column 1 as the key.
        t.spalten = [](const Cursor &c) {
            return QStringList{c.value(QStringLiteral("abam_nr")).toString(),
                               c.value(QStringLiteral("bez")).toString().trimmed(),
                               c.value(QStringLiteral("bez2")).toString().trimmed()};
        };
        // True keeps a row. The filter holds in the key mode as well as in the name mode: 4 finds
        // nothing although key 40 starts with it, because that row is deactivated.
        t.filter = [](const Cursor &c) { return !c.value(QStringLiteral("deaktiv")).toBool(); };
        setAuswahltabelle(t);
    }

protected:
    // With false, mode 2 matches only at the start of the joined names, so amt finds neither
    // Bauamt nor Schulamt. The form tolbedaw keeps the base's answer and finds haus in the middle
    // of Frei Haus.
    bool sternVorn() const override { return false; }
    QString nichtGefunden() const override { return QStringLiteral("Es wurde kein(e) Amt/Abteilung gefunden !"); }
};

QString breit(const char *schluessel)
{
    // Pads to the 10 characters at which a key comes back: FREI becomes FREI and six blanks. A
    // longer text would stay as it is, since leftJustified does not cut by default.
    return QString::fromUtf8(schluessel).leftJustified(10, u' ');
}

// Seeds both tables for each test and runs a form from the call to its result. The tests compare
// whole runs, so a change of the seeds changes the expected lists and row numbers below.
class Auswahl : public KleintabellenTest {
protected:
    QList<SeedRows> seeds() const override
    {
        // The names are chosen so that the two orders differ: by key the list starts with ABH and
        // ends with X1, by name it starts with X1 (Express) and ends with ABH (Selbstabholung).
        auto lbed = [](const char *nr, const char *bez) {
            return RowValues{{QStringLiteral("lbed_nr"), QString::fromUtf8(nr)},
                             {QStringLiteral("bez"), QString::fromUtf8(bez)}};
        };
        // Only Bauhof passes true for deaktiv; it is there to show that the filter of toabamaw
        // drops it.
        auto abam = [](const char *nr, const char *bez, const char *bez2, bool deaktiv = false) {
            return RowValues{{QStringLiteral("abam_nr"), QString::fromUtf8(nr)},
                             {QStringLiteral("bez"), QString::fromUtf8(bez)},
                             {QStringLiteral("bez2"), QString::fromUtf8(bez2)},
                             {QStringLiteral("deaktiv"), deaktiv}};
        };
        return {{QStringLiteral("lbed"),
                 {lbed("ABH", "Selbstabholung"), lbed("FREI", "Frei Haus"), lbed("HAUS", "Frei Haus Baustelle"),
                  lbed("LAGER", "Lager"), lbed("X1", "Express")}},
                {QStringLiteral("abam"),
                 {abam("10", "Bauamt", "Nord"), abam("20", "Bauamt", "Süd"), abam("30", "Schulamt", ""),
                  abam("40", "Bauhof", "", true)}}};
    }

    // What a run of the selection showed and left.
    struct Lauf {
        bool gezeigt = false;
        QStringList schluessel; // column 1 of the list, in list order
        // Counted from 0. It stays -1 when no dialog appeared, because the code that fills it runs
        // only while the form is open.
        int aktuell = -1;
        QString ergebnis;
        QStringList meldungen;
    };

    template <class F>
    Lauf auswahl(F &form, int modus, const QString &such, std::function<void(F &)> handlung = {})
    {
        // The lookup is set before the form is run. With no hit or one hit zeigen returns false
        // and the lambda is not called, so list and current row keep their defaults.
        form.aufrufen(modus, such);
        Lauf lauf;
        lauf.gezeigt = zeigen<F>(form, [&](F &f) {
            olelistbox *l = f.auswahlListe();
            for (int z = 0; z < l->ListCount(); ++z)
                lauf.schluessel << l->CellText(z, 1).trimmed();
            // Taken before handlung runs, so it is the row the form itself made current and not
            // one that a key or click moved to.
            lauf.aktuell = l->ListIndex();
            // Without a handlung the dialog is left by Escape, which does not write ToAwKey. That
            // is why the shown cases of the callers expect an empty result.
            if (handlung)
                handlung(f);
            else
                f.escape();
        });
        // Result and messages are read first and emptied after that. A caller runs many cases in
        // one test, and a key or message left over would count for the next case.
        lauf.ergebnis = toAwKey();
        lauf.meldungen = boxes();
        interaction().clear();
        env.set(QStringLiteral("toawkey"), QString());
        return lauf;
    }

    // The point is in the coordinates of the viewport, so clicks that use it must go to
    // ansicht()->viewport() and not to the view. Rows count from 0.
    static QPoint zeilenMitte(olelistbox *l, int zeile)
    {
        QTreeView *v = l->ansicht();
        return v->visualRect(v->model()->index(zeile, 0)).center();
    }
};

TEST_P(Auswahl, NoHitOneHitOrTheList)
{
    const QString keine = QStringLiteral("Es wurden keine Lieferbedingungen gefunden !");
    const QStringList nachSchluessel{"ABH", "FREI", "HAUS", "LAGER", "X1"};
    // The order of the names behind the keys: Express, Frei Haus, Frei Haus Baustelle, Lager,
    // Selbstabholung.
    const QStringList nachName{"X1", "FREI", "HAUS", "LAGER", "ABH"};
    struct Fall {
        const char *was;
        int modus;
        QString such;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
        QStringList meldungen;
    };
    // The texts match without regard to case: fr finds FREI. A leading * lets mode 1 match inside
    // the key, so *a lists ABH, HAUS and LAGER, which contain an A. Modes 3 and 4 do not narrow
    // the list; the text only picks the current row, and only when it equals the stored key with
    // its blanks. Otherwise row 0 is current.
    const QList<Fall> faelle{
        {"no hit: the message, no dialog", 1, QStringLiteral("ZZ"), false, {}, -1, QString(), {keine}},
        {"no hit in the names", 2, QStringLiteral("nirgends"), false, {}, -1, QString(), {keine}},
        {"one hit: its key at full width, no dialog", 1, QStringLiteral("fr"), false, {}, -1, breit("FREI"), {}},
        {"one hit in the names", 2, QStringLiteral("haus b"), false, {}, -1, breit("HAUS"), {}},
        {"mode 1: the prefix of the key, by key", 1, QStringLiteral("*a"), true, {"ABH", "HAUS", "LAGER"}, 0, {}, {}},
        {"mode 1: * lists every row by key", 1, QStringLiteral("*"), true, nachSchluessel, 0, {}, {}},
        {"mode 1: no text lists every row", 1, QString(), true, nachSchluessel, 0, {}, {}},
        {"mode 2: the text anywhere in the name, by name", 2, QStringLiteral("haus"), true, {"FREI", "HAUS"}, 0, {}, {}},
        {"mode 2: * lists every row by name", 2, QStringLiteral("*"), true, nachName, 0, {}, {}},
        {"mode 3: every row by key, the passed key current", 3, breit("LAGER"), true, nachSchluessel, 3, {}, {}},
        {"mode 3: a trimmed key is not the stored key", 3, QStringLiteral("LAGER"), true, nachSchluessel, 0, {}, {}},
        {"mode 3: a key not in the table", 3, breit("NIX"), true, nachSchluessel, 0, {}, {}},
        {"mode 4: every row by name, the passed key current", 4, breit("ABH"), true, nachName, 4, {}, {}},
    };
    for (const Fall &f : faelle) {
        tolbedaw form;
        // No handlung is passed, so a dialog that appears is closed by Escape and the result stays
        // empty.
        const Lauf lauf = auswahl(form, f.modus, f.such);
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
        EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        EXPECT_EQ(lauf.meldungen, f.meldungen) << f.was;
    }
}

TEST_P(Auswahl, ASingleRowNeverShowsTheDialog)
{
    Session &s = current();
    // Leaves LAGER as the only row. The test relies on this delete, so it stops here if the delete
    // fails.
    ASSERT_TRUE(s.execute(Query(QStringLiteral("DELETE FROM {lbed} WHERE \"lbed_nr\" <> ?"), {QStringLiteral("LAGER")}))
                    .ok());
    for (int modus : {1, 2, 3, 4}) {
        tolbedaw form;
        // Modes 3 and 4 are given ABH, a key just deleted. The one row left is still returned, so
        // with a single row the passed key does not matter.
        const Lauf lauf = auswahl(form, modus, modus > 2 ? breit("ABH") : QStringLiteral("*"));
        EXPECT_FALSE(lauf.gezeigt) << modus;
        EXPECT_EQ(lauf.ergebnis, breit("LAGER")) << modus;
    }
}

TEST_P(Auswahl, EnterDoubleClickAndWeiterChooseTheCurrentRow)
{
    struct Fall {
        const char *was;
        std::function<void(tolbedaw &)> handlung;
        QString ergebnis;
    };
    // All cases start on row 0 of the list by key, which is ABH; row 1 is FREI, row 2 HAUS and row
    // 3 LAGER.
    const QList<Fall> faelle{
        {"Enter in the list",
         [](tolbedaw &f) {
             // Down moves from ABH to FREI, and Return then takes the current row without the
             // button.
             taste(f.oleListbox->ansicht(), Qt::Key_Down);
             taste(f.oleListbox->ansicht(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         },
         breit("FREI")},
        {"a double click on a row",
         [](tolbedaw &f) { doppelklick(f.oleListbox->ansicht()->viewport(), zeilenMitte(f.oleListbox, 2)); },
         breit("HAUS")},
        {"typing moves to the row, the button takes it",
         [](tolbedaw &f) {
             // The letter only makes LAGER current. The result is written by the click on Command1
             // that follows.
             tippen(f.oleListbox->ansicht(), QStringLiteral("l"));
             klick(f.Butweiterabbrechen1->Command1);
         },
         breit("LAGER")},
    };
    for (const Fall &f : faelle) {
        tolbedaw form;
        const Lauf lauf = auswahl<tolbedaw>(form, 1, QStringLiteral("*"), f.handlung);
        EXPECT_TRUE(lauf.gezeigt) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
        // The counterpart of the test of Abbrechen and Escape, where lAbbruch has to be true.
        EXPECT_FALSE(form.lAbbruch) << f.was;
    }
}

TEST_P(Auswahl, SeveralRowsComeBackJoinedAtFullWidthInListOrder)
{
    // The list is by name here: row 0 is X1, 1 FREI, 2 HAUS, 3 LAGER and 4 ABH.
    tolbedaw form(true);
    // The form type is written out because F cannot be deduced from a lambda passed as
    // std::function<void(F &)>.
    const Lauf lauf = auswahl<tolbedaw>(form, 2, QStringLiteral("*"), [](tolbedaw &f) {
        QWidget *v = f.oleListbox->ansicht()->viewport();
        // picked from the bottom up; the result follows the list (by name)
        klick(v, zeilenMitte(f.oleListbox, 4), Qt::ControlModifier);
        // Control toggles one row and leaves the others as they are; a plain click would drop the
        // rows picked before.
        klick(v, zeilenMitte(f.oleListbox, 2), Qt::ControlModifier);
        klick(v, zeilenMitte(f.oleListbox, 0), Qt::ControlModifier);
        klick(f.Butweiterabbrechen1->Command1);
    });
    // the first row was current (selected) before the clicks and is deselected
    // by the first click on it
    EXPECT_EQ(lauf.ergebnis, breit("HAUS") + breit("ABH"));

    tolbedaw drei(true);
    // Row 0 is not clicked this time, so it stays selected from the start and X1 leads the result:
    // three keys of 10 characters, 30 in all.
    const Lauf lauf3 = auswahl<tolbedaw>(drei, 2, QStringLiteral("*"), [](tolbedaw &f) {
        QWidget *v = f.oleListbox->ansicht()->viewport();
        klick(v, zeilenMitte(f.oleListbox, 3), Qt::ControlModifier);
        klick(v, zeilenMitte(f.oleListbox, 1), Qt::ControlModifier);
        klick(f.Butweiterabbrechen1->Command1);
    });
    // The keys carry no separator and can only be cut apart by their width, so the length is
    // checked before the split.
    ASSERT_EQ(lauf3.ergebnis.size(), 30);
    EXPECT_EQ(vz::kl::schluesselTeilen(lauf3.ergebnis, 10),
              (QStringList{breit("X1"), breit("FREI"), breit("LAGER")}));

    tolbedaw keine(true);
    const Lauf leer = auswahl<tolbedaw>(keine, 2, QStringLiteral("*"), [](tolbedaw &f) {
        // Takes away the selection that row 0 has when the list opens. Without this line Weiter
        // would return X1.
        f.oleListbox->setListIndex(-1);
        klick(f.Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(leer.ergebnis, QString()); // nothing selected: as if cancelled
}

TEST_P(Auswahl, AbbrechenAndEscapeOfBothBases)
{
    struct Fall {
        const char *was;
        bool neu;
        bool escape;
        QString ergebnis;
    };
    const QString vorher = QStringLiteral("VORHER");
    // The bases differ in one case only: Abbrechen on frmauswahlneu empties ToAwKey. A caller that
    // keeps a value there before the call loses it in that case.
    const QList<Fall> faelle{
        {"frmauswahl: Abbrechen leaves ToAwKey", false, false, vorher},
        {"frmauswahl: Escape leaves ToAwKey", false, true, vorher},
        {"frmauswahlneu: Abbrechen clears ToAwKey", true, false, QString()},
        {"frmauswahlneu: Escape leaves ToAwKey", true, true, vorher},
    };
    for (const Fall &f : faelle) {
        // Both values are set again for each case, since the form run before has changed at least
        // stammdatenmodus.
        env.set(QStringLiteral("toawkey"), vorher);
        env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
        bool abbruch = false;
        if (f.neu) {
            toabamaw form;
            // Mode 3 lists all active offices. Three rows remain after the filter, so the dialog
            // appears and can be cancelled.
            form.aufrufen(3, breit("10"));
            EXPECT_TRUE(zeigen<toabamaw>(form, [&](toabamaw &a) {
                if (f.escape)
                    taste(a.oleListbox->ansicht(), Qt::Key_Escape);
                else
                    klick(a.butWeiterAbbrechen->Command2);
            })) << f.was;
            // Copied here because the form lives only inside this branch, while the checks for
            // both bases stand behind it.
            abbruch = form.lAbbruch;
        } else {
            tolbedaw form;
            form.aufrufen(3, breit("FREI"));
            EXPECT_TRUE(zeigen<tolbedaw>(form, [&](tolbedaw &a) {
                if (f.escape)
                    taste(a.oleListbox->ansicht(), Qt::Key_Escape);
                else
                    klick(a.Butweiterabbrechen1->Command2);
            })) << f.was;
            abbruch = form.lAbbruch;
        }
        EXPECT_EQ(toAwKey(), f.ergebnis) << f.was;
        EXPECT_TRUE(abbruch) << f.was;
        EXPECT_EQ(env.text(QStringLiteral("stammdatenmodus")), QString()) << f.was; // every way out resets it
    }
    // VORHER is still there from the last case of the table, which leaves ToAwKey alone. A case
    // added at the end that clears it would break this check.
    EXPECT_EQ(vz::kl::auswahlErgebnis(), QStringLiteral("VORHER"));
    EXPECT_EQ(toAwKey(), QString()); // the caller's rule: read and cleared
}

TEST_P(Auswahl, NamesJoinedWithoutSeparatorsAndFixedFilters)
{
    struct Fall {
        int modus;
        const char *such;
        bool gezeigt;
        QString ergebnis;
    };
    // In mode 1 the text is compared with the start of the key, in mode 2 with the start of both
    // names joined. A hit counts only among the rows that pass the filter, so bau gives two rows
    // and not three.
    const QList<Fall> faelle{
        {2, "bauamt süd", false, QString()},   // the blank does not bridge the two fields
        {2, "bauamtsüd", false, breit("20")},  // the words typed without it match
        {2, "amt", false, QString()},          // this form matches at the start of the text
        {2, "bau", true, QString()},           // Bauamt Nord and Süd; the deactivated Bauhof is left out
        {1, "4", false, QString()},            // deactivated: not listed at all
    };
    for (const Fall &f : faelle) {
        toabamaw form;
        const Lauf lauf = auswahl(form, f.modus, QString::fromUtf8(f.such));
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.such;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.such;
        // A shown list must hold the two active rows in order. Where nothing was shown and no key
        // came back, the message of this form is expected instead; a single hit gives neither.
        if (f.gezeigt) {
            EXPECT_EQ(lauf.schluessel, (QStringList{"10", "20"})) << f.such;
        } else if (f.ergebnis.isEmpty()) {
            EXPECT_EQ(lauf.meldungen, QStringList{QStringLiteral("Es wurde kein(e) Amt/Abteilung gefunden !")});
        }
    }
}

TEST_P(Auswahl, ReadOnlyRightsDisableWeiterButLeaveTheChoiceOpen)
{
    Session &s = current();
    // The row ties the form to its right: the name is the form's name in capitals, and byte gives
    // the position in rechteprog. With 3 and the value 221 the third digit counts, which is 1.
    Cursor &prog = use(s, QStringLiteral("glprog"));
    VZ_ASSERT_OK(prog.append({{QStringLiteral("typ"), QStringLiteral("PROG")},
                              {QStringLiteral("name"), QStringLiteral("TOLBEDAW")},
                              {QStringLiteral("byte"), 3}}));
    s.close(QStringLiteral("glprog"));
    env.set(QStringLiteral("rechteprog"), QStringLiteral("221"));

    tolbedaw form;
    // Starts as true so that the check below also fails if the form never opens and the lambda
    // does not run.
    bool weiterAn = true;
    const Lauf lauf = auswahl<tolbedaw>(form, 1, QStringLiteral("*"), [&](tolbedaw &f) {
        weiterAn = f.Butweiterabbrechen1->Command1->isEnabled();
        // Row 1 of the list by key is FREI. A double click takes it although the button is
        // disabled.
        doppelklick(f.oleListbox->ansicht()->viewport(), zeilenMitte(f.oleListbox, 1));
    });
    EXPECT_EQ(form.nStatus, 1);
    EXPECT_FALSE(weiterAn);
    EXPECT_EQ(lauf.ergebnis, breit("FREI"));

    // Now the third digit is 0. The form must not open, must show one message and must leave
    // ToAwKey as it was, although * would list rows.
    env.set(QStringLiteral("rechteprog"), QStringLiteral("220"));
    env.set(QStringLiteral("toawkey"), QStringLiteral("VORHER"));
    tolbedaw verboten;
    verboten.aufrufen(1, QStringLiteral("*"));
    EXPECT_FALSE(zeigen<tolbedaw>(verboten));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !")});
    EXPECT_EQ(toAwKey(), QStringLiteral("VORHER"));
}

TEST_P(Auswahl, WithoutALoggedInUserTheFormIsNotCreated)
{
    env.set(QStringLiteral("user_nr"), QString());
    env.set(QStringLiteral("toawkey"), QStringLiteral("VORHER"));
    tolbedaw form;
    // With a user logged in, fr has the single hit FREI and would write that key. VORHER still
    // standing afterwards shows that no result was written.
    form.aufrufen(1, QStringLiteral("fr"));
    EXPECT_FALSE(zeigen<tolbedaw>(form));
    EXPECT_EQ(toAwKey(), QStringLiteral("VORHER"));
    EXPECT_TRUE(boxes().isEmpty());
}

// Each TEST_P of this fixture runs once on each engine, so the sort orders and comparisons
// expected above have to hold on both.
INSTANTIATE_TEST_SUITE_P(Engines, Auswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

// A plain TEST without the fixture: the list box needs no tables here and the test runs once.
TEST(Getlistbox, TellsWhetherTheListWasScrolled)
{
    getlistbox liste;
    // The box is kept low so that 40 rows do not fit; otherwise there would be nothing to scroll
    // and setTopRow could not move the list.
    liste.resize(200, 60);
    // The line break in an item separates its columns: item 5 is Zeile 5 in column 1 and 5 in
    // column 2.
    for (int i = 0; i < 40; ++i)
        liste.AddItem(QStringLiteral("Zeile %1\n%1").arg(i));
    liste.show();
    EXPECT_FALSE(liste.bewegungtesten());
    liste.setTopRow(10);
    // The call compares with the top row remembered last and then remembers the new one. So it
    // answers true once after a scroll and false when asked again.
    EXPECT_TRUE(liste.bewegungtesten());
    // Rows count from 0 in setTopRow but from 1 here, so top row 10 is remembered as 11.
    EXPECT_EQ(liste.AlteTopItemId, 11);
    EXPECT_FALSE(liste.bewegungtesten());
    liste.setListIndex(5);
    EXPECT_EQ(liste.Value(), QStringLiteral("5")); // the bound column 2
}

} // namespace
