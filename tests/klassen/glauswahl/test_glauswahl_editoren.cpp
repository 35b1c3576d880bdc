// The grid and list editors of small tables over the delivery terms (a text
// number) and the districts (a whole number) of the dictionary: add, change
// and delete, the flags, the key checks, the sorted place of a new list row,
// the search field, ToAwKey after a save; driven offscreen with keys and
// clicks, the verbs called as the toolbar calls them.
#include "klassen/glauswahl/frmnrbez.h"
#include "klassen/glauswahl/frmstammdatengrid.h"
#include "klassen/glauswahl/frmstammdatenliste.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/klassen/glauswahltest.h"

#include <QHeaderView>
#include <QLabel>

using namespace vz::db;
using vz::test::KleintabellenTest;
using vz::ui::Answer;

namespace {

class stlbedgrid : public frmstammdatengrid {
public:
    stlbedgrid() : frmstammdatengrid(QStringLiteral("stlbedgrid"))
    {
        DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "lbed", false, "lbed_1");
        InitialSelectedAlias = QStringLiteral("lbed");
    }
};

class stlbedliste : public frmstammdatenliste {
public:
    explicit stlbedliste(bool alpha = false) : frmstammdatenliste(QStringLiteral("stlbedliste"))
    {
        // Chooses the order of the list rows: false sorts by number, true by description. It is
        // set in the constructor, before the form fills its list, and also decides where a new row
        // goes.
        lSortAlpha = alpha;
        DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "lbed");
        InitialSelectedAlias = QStringLiteral("lbed");
    }
};

class stortsliste : public frmstammdatenliste {
public:
    stortsliste() : frmstammdatenliste(QStringLiteral("stortsliste"))
    {
        DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "ortsteil");
        InitialSelectedAlias = QStringLiteral("ortsteil");
        // The number field is named here because it is not the table name with _nr behind it, as
        // lbed_nr is for lbed.
        feldnr = QStringLiteral("orts_nr");
    }
};

// The order of these names is the order of the digits that flags() returns, so the expected
// strings of the tests depend on it. For example, 0100000 means that only lNeuButton is on.
const char *const kFlags[] = {"lNavButton", "lNeuButton", "lSpeichernButton", "lVerwerfenButton", "lLoeschenButton",
                              "lKopierenButton", "lDruckenButton"};

// The flags as "nav neu speichern verwerfen loeschen kopieren drucken", 1 on.
QString flags(const QObject *form)
{
    QString s;
    for (const char *f : kFlags)
        s += vz::kl::formFlag(form, f) ? u'1' : u'0';
    return s;
}

// Seeds the two tables, except for the test of the empty table, and offers helpers to type into
// fields and to read columns and stored values.
class Editoren : public KleintabellenTest {
protected:
    QList<SeedRows> seeds() const override
    {
        if (m_leer)
            return {};
        // The rows are seeded out of order, so a sorted list can only come from the form. The
        // description 0 Euro Pauschale starts with a digit on purpose: the search for 0 has to
        // find it by its text.
        auto lbed = [](const char *nr, const char *bez) {
            return RowValues{{QStringLiteral("lbed_nr"), QString::fromUtf8(nr)},
                             {QStringLiteral("bez"), QString::fromUtf8(bez)}};
        };
        // The numbers 5, 20 and 100 would stand as 100, 20, 5 if compared as plain texts, so they
        // tell a numeric order from a textual one.
        auto orts = [](int nr, const char *bez) {
            return RowValues{{QStringLiteral("orts_nr"), nr}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
        };
        return {{QStringLiteral("lbed"),
                 {lbed("010", "Zustellung"), lbed("007", "Abholung"), lbed("100", "Lager"),
                  lbed("500", "0 Euro Pauschale")}},
                {QStringLiteral("ortsteil"), {orts(20, "Mitte"), orts(5, "Altstadt"), orts(100, "Hafen")}}};
    }
    void SetUp() override
    {
        // Has to come before the base SetUp, because the seeding asks seeds(), which reads m_leer.
        // The start of the test name decides; the name also carries the engine behind it, so only
        // the beginning is compared. A renamed test would get the rows again.
        m_leer = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .startsWith(QLatin1String("EmptyTable"));
        KleintabellenTest::SetUp();
    }

    // Types into a field that has the focus, as a person does.
    static void eingeben(geteingabefeld *feld, const QString &text)
    {
        feld->setFocus(Qt::OtherFocusReason);
        // Selecting all makes the typed text replace the old one instead of being added to it.
        // With an empty text nothing is typed and the field keeps its content.
        feld->selectAll();
        tippen(feld, text);
    }
    // Columns of the list box count from 1 here, while gridSpalte counts them from 0. Both trim,
    // so blanks that pad a number do not show in the comparisons.
    static QStringList spalte(const olelistbox *l, int c)
    {
        QStringList out;
        for (int z = 0; z < l->ListCount(); ++z)
            out << l->CellText(z, c).trimmed();
        return out;
    }
    static QStringList gridSpalte(const getgrid *g, int c)
    {
        QStringList out;
        for (int z = 0; z < g->rowCount(); ++z)
            out << g->item(z, c)->text().trimmed();
        return out;
    }
    QString gespeichert(const QString &nr)
    {
        // Reads the table by SQL and not through the form, so it sees only what was really saved
        // and not a change still buffered. A missing row and a failed query both give <fehlt>.
        auto r = current().query(Query(QStringLiteral("SELECT \"bez\" FROM {lbed} WHERE \"lbed_nr\" = ?"), {nr}));
        if (!r || r->rows.isEmpty())
            return QStringLiteral("<fehlt>");
        return r->rows.front().value(0).toString().trimmed();
    }
    static QString nr(const frmstammdatengrid &f) { return f.getNr->text().trimmed(); }

    bool m_leer = false;
};

TEST_P(Editoren, EmptyTableOffersOnlyNewThenTheFirstRowOffersAll)
{
    // Both editors must behave alike here, so one body drives them through their common base.
    for (bool liste : {false, true}) {
        std::unique_ptr<vz::kl::Kleintabelleneditor> form;
        if (liste)
            form = std::make_unique<stlbedliste>();
        else
            form = std::make_unique<stlbedgrid>();
        QString anfang, nachNeu, nachSpeichern;
        // The base is named as the form type, which lets the same lambda serve the grid and the
        // list.
        EXPECT_TRUE(zeigen<vz::kl::Kleintabelleneditor>(*form, [&](vz::kl::Kleintabelleneditor &f) {
            anfang = flags(&f);
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
            nachNeu = flags(&f);
            // The number can be typed only in a new record. The search field is off at the same
            // time, since a search would move to another row in the middle of the entry; after the
            // save both are the other way round.
            EXPECT_TRUE(f.getNr->isEnabled());
            EXPECT_FALSE(f.getSuchfeld->isEnabled());
            eingeben(f.getNr, QStringLiteral("frei"));
            // Tab leaves the number field before the description is typed. The description itself
            // is not left; Speichern takes it over from the focused field.
            taste(f.getNr, Qt::Key_Tab);
            eingeben(f.getBez, QStringLiteral("Frei Haus"));
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
            nachSpeichern = flags(&f);
            EXPECT_FALSE(f.getNr->isEnabled());
            EXPECT_TRUE(f.getSuchfeld->isEnabled());
            f.escape();
        })) << liste;
        // Read by digit: at first only Neu is on; in a new record Speichern and Verwerfen; with a
        // saved row the first five. Kopieren and Drucken stay off throughout.
        EXPECT_EQ(anfang, QStringLiteral("0100000")) << liste;
        EXPECT_EQ(nachNeu, QStringLiteral("0011000")) << liste;
        EXPECT_EQ(nachSpeichern, QStringLiteral("1111100")) << liste;
        EXPECT_EQ(gespeichert(QStringLiteral("FREI")), QStringLiteral("Frei Haus")) << liste; // upper-case key
        // The second pass of the loop needs an empty table again, or it would start with the row
        // saved by the first.
        VZ_ASSERT_OK(current().execute(Query(QStringLiteral("DELETE FROM {lbed}"))));
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    }
}

TEST_P(Editoren, GridAddsChangesAndDeletesRows)
{
    stlbedgrid form;
    EXPECT_TRUE(zeigen<stlbedgrid>(form, [&](stlbedgrid &f) {
        // by number, standing on the first row
        EXPECT_EQ(gridSpalte(f.getGrid, 0), (QStringList{"007", "010", "100", "500"}));
        EXPECT_EQ(nr(f), QStringLiteral("007"));
        // a click on a cell shows its row
        QTableView *g = f.getGrid;
        // Row 2 is 100. The click goes to the description column, which shows that any cell of the
        // row will do and not only the number.
        klick(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
        EXPECT_EQ(nr(f), QStringLiteral("100"));
        EXPECT_EQ(f.getBez->text(), QStringLiteral("Lager"));
        // The arrow in the row header marks the current row.
        EXPECT_EQ(f.getGrid->verticalHeaderItem(2)->text(), QStringLiteral("▶"));

        // change: typed, saved from the toolbar without leaving the field
        eingeben(f.getBez, QStringLiteral("Hauptlager"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
        EXPECT_EQ(gridSpalte(f.getGrid, 1).at(2), QStringLiteral("Hauptlager"));

        // add
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
        // The grid is locked while the new record is open, so no click can leave it before it is
        // saved or discarded.
        EXPECT_FALSE(f.getGrid->isEnabled());
        eingeben(f.getNr, QStringLiteral("050"));
        taste(f.getNr, Qt::Key_Tab);
        eingeben(f.getBez, QStringLiteral("Baustelle"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
        EXPECT_TRUE(f.getGrid->isEnabled());
        EXPECT_EQ(gridSpalte(f.getGrid, 0), (QStringList{"007", "010", "050", "100", "500"}));
        // The new row is current at its sorted place, row 2 between 010 and 100, and not at the
        // end. The delete that follows relies on this and removes 050.
        EXPECT_EQ(f.getGrid->currentRow(), 2);

        // delete, after the question
        interaction().answer(Answer::Yes);
        // The question is asked inside the verb, so its answer has to be given before the call.
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Loeschen"));
        EXPECT_EQ(gridSpalte(f.getGrid, 0), (QStringList{"007", "010", "100", "500"}));
        // The grid steps back to the row before the deleted one. The list editor differs: it takes
        // the row that follows.
        EXPECT_EQ(nr(f), QStringLiteral("010")); // the row before it
        f.escape();
    }));
    EXPECT_EQ(gespeichert(QStringLiteral("100")), QStringLiteral("Hauptlager"));
    EXPECT_EQ(gespeichert(QStringLiteral("050")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?")});
}

TEST_P(Editoren, KeyChecksRefuseEmptyAndTakenNumbersButNotAPrefix)
{
    struct Fall {
        const char *nummer;
        const char *setexact;
        QStringList meldungen;
        bool gespeichert;
    };
    // The number 01 is only the beginning of the seeded 010. It must be free with setexact on and
    // off, so the check for taken numbers has to compare the whole number.
    const QList<Fall> faelle{
        {"", "on", {QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !")}, false},
        {"010", "on", {QStringLiteral("Diese Nummer ist bereits angelegt !")}, false},
        {"010", "off", {QStringLiteral("Diese Nummer ist bereits angelegt !")}, false},
        // the start of 010 is another number, whatever setexact says
        {"01", "on", {}, true},
        {"01", "off", {}, true},
    };
    for (const Fall &fall : faelle) {
        env.set(QStringLiteral("setexact"), QString::fromLatin1(fall.setexact));
        stlbedliste form;
        bool ergebnis = true;
        bool nochNeu = false;
        EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
            eingeben(f.getNr, QString::fromUtf8(fall.nummer));
            taste(f.getNr, Qt::Key_Tab);
            eingeben(f.getBez, QStringLiteral("Neu"));
            // A refused save returns false and leaves the record open in ModusNeu; the entry is
            // not lost and the user can correct it.
            ergebnis = vz::kl::rufeVerb(&f, "Speichern");
            nochNeu = f.ModusNeu;
            interaction().answer(Answer::No); // leaving: do not save
            f.escape();
        }));
        EXPECT_EQ(ergebnis, fall.gespeichert) << fall.nummer << fall.setexact;
        EXPECT_EQ(nochNeu, !fall.gespeichert) << fall.nummer << fall.setexact;
        // The refusal comes first. The question about saving follows only when the record is still
        // unsaved on leaving, so a successful save expects no box at all.
        QStringList erwartet = fall.meldungen;
        if (!fall.gespeichert)
            erwartet << QStringLiteral("Wollen Sie die geänderten Daten speichern ?");
        EXPECT_EQ(boxes(), erwartet) << fall.nummer << fall.setexact;
        interaction().clear();
        // Four rows are seeded, and a saved 01 makes five.
        EXPECT_EQ(storedCount(QStringLiteral("lbed")), fall.gespeichert ? 5 : 4) << fall.nummer << fall.setexact;
        // Removes 01 before the next case; the second case with 01 would otherwise be refused as
        // taken. Where nothing was saved the statement finds no row and does no harm.
        VZ_ASSERT_OK(current().execute(Query(QStringLiteral("DELETE FROM {lbed} WHERE \"lbed_nr\" = ?"),
                                             {QStringLiteral("01")})));
    }
}

TEST_P(Editoren, ANewListRowTakesItsSortedPlace)
{
    struct Fall {
        const char *was;
        bool alpha;
        const char *nummer;
        const char *bez;
        QStringList nummern;
    };
    // By description the seeded rows stand as 0 Euro Pauschale (500), Abholung (007), Lager (100),
    // Zustellung (010). Baustelle therefore goes between 007 and 100, and Zzz behind 010. In the
    // cases by number the description has no influence: 900 with Aaa still goes last.
    const QList<Fall> faelle{
        {"by number, between two", false, "050", "Mitte", {"007", "010", "050", "100", "500"}},
        {"by number, the greatest at the end", false, "900", "Aaa", {"007", "010", "100", "500", "900"}},
        {"by description, before the first greater", true, "900", "Baustelle", {"500", "007", "900", "100", "010"}},
        {"by description, the greatest at the end", true, "050", "Zzz", {"500", "007", "100", "010", "050"}},
    };
    for (const Fall &fall : faelle) {
        stlbedliste form(fall.alpha);
        QStringList nummern;
        QString aktuell, toaw;
        EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
            EXPECT_EQ(f.labAendernNeu->text(), QStringLiteral("ändern"));
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
            EXPECT_EQ(f.labAendernNeu->text(), QStringLiteral("neu"));
            eingeben(f.getNr, QString::fromUtf8(fall.nummer));
            taste(f.getNr, Qt::Key_Tab);
            eingeben(f.getBez, QString::fromUtf8(fall.bez));
            vz::kl::keyboard(QKeyCombination(Qt::Key_F10)); // F10 saves
            // The key is only put into the buffer by keyboard(); it takes effect when the buffer
            // is worked off. Without this call the list would be read before the save.
            vz::kl::tastenpufferAbarbeiten();
            nummern = spalte(f.getListbox, 1);
            // Read through the current index, so it shows that the selection follows the new row
            // to its sorted place.
            aktuell = f.getListbox->CellText(f.getListbox->ListIndex(), 1).trimmed();
            // Taken while the form is still open: ToAwKey is written by the save and not only on
            // leaving.
            toaw = toAwKey();
            EXPECT_EQ(f.labAendernNeu->text(), QStringLiteral("ändern"));
            f.escape();
        }));
        EXPECT_EQ(nummern, fall.nummern) << fall.was;
        EXPECT_EQ(aktuell, QString::fromUtf8(fall.nummer)) << fall.was;
        EXPECT_EQ(toaw, QString::fromUtf8(fall.nummer).leftJustified(10, u' ')) << fall.was;
        // Puts the four seeded rows back for the next case, whose expected order holds just one
        // new number. ToAwKey is emptied as well, so that an old key cannot pass for a new one.
        VZ_ASSERT_OK(current().execute(
            Query(QStringLiteral("DELETE FROM {lbed} WHERE \"lbed_nr\" = ?"), {QString::fromUtf8(fall.nummer)})));
        env.set(QStringLiteral("toawkey"), QString());
    }

    // a whole number compares as a number, written right-aligned in 10
    stortsliste orts;
    EXPECT_TRUE(zeigen<stortsliste>(orts, [&](stortsliste &f) {
        EXPECT_EQ(spalte(f.getListbox, 1), (QStringList{"5", "20", "100"}));
        // Nine blanks and the digit. spalte() trims them, so the alignment is checked on the cell
        // itself.
        EXPECT_EQ(f.getListbox->CellText(0, 1), QStringLiteral("         5"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
        eingeben(f.getNr, QStringLiteral("30"));
        taste(f.getNr, Qt::Key_Tab);
        eingeben(f.getBez, QStringLiteral("Neustadt"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
        // 30 goes between 20 and 100. Compared as plain text it would belong behind 100 and 20 but
        // in front of 5.
        EXPECT_EQ(spalte(f.getListbox, 1), (QStringList{"5", "20", "30", "100"}));
        f.escape();
    }));
    EXPECT_EQ(storedCount(QStringLiteral("ortsteil"), QStringLiteral("\"orts_nr\" = 30")), 1);
}

TEST_P(Editoren, ListDeletesKeepAValidRowAndTheLastLeavesOnlyNew)
{
    stlbedliste form;
    EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
        // Next on the last row keeps it; deleting it selects the new last row
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "LetzterSatz"));
        // The verb succeeds although there is no next row; the form simply stays on 500.
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "NaechsterSatz"));
        EXPECT_EQ(f.getNr->text().trimmed(), QStringLiteral("500"));
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Loeschen"));
        EXPECT_EQ(spalte(f.getListbox, 1), (QStringList{"007", "010", "100"}));
        // Row 3 is gone, so the index has to fall back to 2, the last row left. An index kept at 3
        // would point behind the list.
        EXPECT_EQ(f.getListbox->ListIndex(), 2);
        EXPECT_EQ(f.getNr->text().trimmed(), QStringLiteral("100"));

        // Previous on the first row keeps it; a middle row is replaced by the next one
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "ErsterSatz"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "VorherigerSatz"));
        EXPECT_EQ(f.getListbox->ListIndex(), 0);
        // Moves from 007 to 010 at index 1. After the delete 100 moves up to this index and is
        // shown.
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "NaechsterSatz"));
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Loeschen"));
        EXPECT_EQ(spalte(f.getListbox, 1), (QStringList{"007", "100"}));
        EXPECT_EQ(f.getNr->text().trimmed(), QStringLiteral("100"));

        // Nein deletes nothing
        interaction().answer(Answer::No);
        // False tells the caller that nothing was deleted; the row count checked next stays at 2.
        EXPECT_FALSE(vz::kl::rufeVerb(&f, "Loeschen"));
        EXPECT_EQ(f.getListbox->ListCount(), 2);

        // Only 007 and 100 are left. The second round deletes the last row and brings the form to
        // the state of an empty table.
        for (int i = 0; i < 2; ++i) {
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "Loeschen"));
        }
        EXPECT_EQ(f.getListbox->ListCount(), 0);
        // The same flags as for a table that was empty from the start: only Neu is on.
        EXPECT_EQ(flags(&f), QStringLiteral("0100000"));
        EXPECT_EQ(f.labAendernNeu->text(), QString());
        // With no row left the verb returns false and shows a message instead of the question, so
        // no answer is prepared. The last box is checked after the form has closed.
        EXPECT_FALSE(vz::kl::rufeVerb(&f, "Loeschen"));
        f.escape();
    }));
    EXPECT_EQ(storedCount(QStringLiteral("lbed")), 0);
    EXPECT_EQ(boxes().last(), QStringLiteral("Sie haben keinen Eintrag ausgewählt !"));
}

TEST_P(Editoren, SearchFieldFindsNumbersOrDescriptions)
{
    struct Fall {
        const char *text;
        const char *nummer; // the row shown
    };
    // "0" has the value zero: a description; "007" a number
    const QList<Fall> liste{{"0", "500"}, {"007", "007"}, {"10", "100"}, {"lag", "100"}, {"ab", "007"}};
    // The list looks for the first row that begins with the text, without regard to case: 10 goes
    // to 100, lag to Lager, ab to Abholung.
    for (const Fall &fall : liste) {
        stlbedliste form;
        QString gezeigt;
        EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
            // Leaves the first row beforehand. Otherwise the cases that expect 007 would pass even
            // if the search did nothing.
            EXPECT_TRUE(vz::kl::rufeVerb(&f, "NaechsterSatz")); // from 007 to 010
            eingeben(f.getSuchfeld, QString::fromUtf8(fall.text));
            // Has to be read before Tab: the search runs while typing, and leaving the field
            // empties it.
            gezeigt = f.getNr->text().trimmed();
            taste(f.getSuchfeld, Qt::Key_Tab); // leaving empties it
            EXPECT_EQ(f.getSuchfeld->text(), QString());
            f.escape();
        }));
        EXPECT_EQ(gezeigt, QString::fromUtf8(fall.nummer)) << "list: " << fall.text;
    }
    // the grid: the first row at or after the text, in the order searched
    const QList<Fall> grid{{"0", "500"}, {"007", "007"}, {"01", "010"}, {"Lag", "100"}, {"M", "010"}, {"B", "100"}};
    // No row has to begin with the text. By description the order is 0 Euro Pauschale, Abholung,
    // Lager, Zustellung, so B goes on to Lager (100) and M to Zustellung (010).
    for (const Fall &fall : grid) {
        stlbedgrid form;
        QString gezeigt;
        EXPECT_TRUE(zeigen<stlbedgrid>(form, [&](stlbedgrid &f) {
            eingeben(f.getSuchfeld, QString::fromUtf8(fall.text));
            gezeigt = nr(f);
            EXPECT_EQ(f.getGrid->item(f.getGrid->currentRow(), 0)->text().trimmed(), gezeigt);
            // The row changes under the typing, but the focus must stay in the search field, or
            // the next letters would go elsewhere.
            EXPECT_TRUE(f.getSuchfeld->hasFocus());
            taste(f.getSuchfeld, Qt::Key_Return); // Enter empties it
            EXPECT_EQ(f.getSuchfeld->text(), QString());
            f.escape();
        }));
        EXPECT_EQ(gezeigt, QString::fromUtf8(fall.nummer)) << "grid: " << fall.text;
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(Editoren, ToAwKeyHoldsTheSavedNumberAlsoAfterAnEdit)
{
    stlbedliste form;
    EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
        // Row 2 of the list by number is 100.
        klick(f.getListbox->ansicht()->viewport(),
              f.getListbox->ansicht()->visualRect(f.getListbox->ansicht()->model()->index(2, 1)).center());
        EXPECT_EQ(f.getNr->text().trimmed(), QStringLiteral("100"));
        eingeben(f.getBez, QStringLiteral("Hauptlager"));
        taste(f.getBez, Qt::Key_Tab); // the list row shows it at once
        // The change reaches the list when the field is left, before anything is saved. The list
        // alone is therefore no proof of a save.
        EXPECT_EQ(f.getListbox->CellText(2, 2), QStringLiteral("Hauptlager"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
        f.escape();
    }));
    // The number was not typed in this run, and the save of an edit still writes it, padded with
    // seven blanks to 10.
    EXPECT_EQ(toAwKey(), QStringLiteral("100       ")); // at the width of the number field
    EXPECT_EQ(gespeichert(QStringLiteral("100")), QStringLiteral("Hauptlager"));
}

TEST_P(Editoren, ShowingAnotherRowAsksBeforeUnsavedChangesAreLost)
{
    struct Fall {
        Answer antwort;
        const char *gezeigt;
        const char *gespeichert;
    };
    const QList<Fall> faelle{
        {Answer::Cancel, "007", "Abholung"}, // the row stays, its change stays buffered
        {Answer::No, "100", "Abholung"},     // discarded, the clicked row shown
        {Answer::Yes, "100", "Selbstabholung"},
    };
    for (const Fall &fall : faelle) {
        stlbedliste form;
        QString gezeigt, bezeichnung;
        EXPECT_TRUE(zeigen<stlbedliste>(form, [&](stlbedliste &f) {
            // The form opens on its first row, 007 with Abholung.
            eingeben(f.getBez, QStringLiteral("Selbstabholung"));
            // Leaving the field passes the change on to the record, so that the click on another
            // row finds something unsaved.
            taste(f.getBez, Qt::Key_Tab);
            // Answers the question that the click below brings up; it has to be set before the
            // click.
            interaction().answer(fall.antwort);
            QTreeView *v = f.getListbox->ansicht();
            klick(v->viewport(), v->visualRect(v->model()->index(2, 0)).center());
            gezeigt = f.getNr->text().trimmed();
            // After Cancel the change is still pending and the question comes again on leaving. No
            // discards it, so the table keeps Abholung in that case.
            interaction().answer(Answer::No); // leaving
            f.escape();
        }));
        EXPECT_EQ(gezeigt, QString::fromUtf8(fall.gezeigt));
        EXPECT_EQ(gespeichert(QStringLiteral("007")), QString::fromUtf8(fall.gespeichert));
        // Only the first box is compared, because the case with Cancel asks twice.
        EXPECT_EQ(boxes().value(0), QStringLiteral("Wollen Sie die geänderten Daten speichern ?"));
        interaction().clear();
    }

    // the grid: entering it asks first; Abbrechen keeps the focus out
    stlbedgrid grid;
    EXPECT_TRUE(zeigen<stlbedgrid>(grid, [&](stlbedgrid &f) {
        eingeben(f.getBez, QStringLiteral("Abholung Lager"));
        // Passes the typed text on while the focus stays in the field, so the click into the grid
        // is the first thing that leaves it.
        EXPECT_TRUE(f.getBez->insFeldSchreiben());
        interaction().answer(Answer::Cancel);
        QTableView *g = f.getGrid;
        klick(g->viewport(), g->visualRect(g->model()->index(3, 0)).center());
        // Lets events that are still waiting run, so that the focus is checked in its final state.
        QApplication::processEvents();
        EXPECT_FALSE(g->hasFocus());
        EXPECT_EQ(nr(f), QStringLiteral("007"));
        // The same click once more: after Cancel the change was kept, so the question returns. Yes
        // saves it, and row 3 with 500 is shown.
        interaction().answer(Answer::Yes);
        klick(g->viewport(), g->visualRect(g->model()->index(3, 0)).center());
        EXPECT_EQ(nr(f), QStringLiteral("500"));
        f.escape();
    }));
    EXPECT_EQ(gespeichert(QStringLiteral("007")), QStringLiteral("Abholung Lager"));
}

TEST_P(Editoren, TheNumberAndTextCardIsTheRecordCard)
{
    class stlbed : public frmnrbez {
    public:
        stlbed() : frmnrbez(QStringLiteral("stlbed"))
        {
            DataEnvironment().cursors() << vz::test::cursorObjekt("Cursor1", "lbed");
            InitialSelectedAlias = QStringLiteral("lbed");
            // The card has general fields, and each form binds them to its own table as
            // table.field. The alias has to be the one the cursor object opens.
            GetAliasAlias_Nr->setControlSource(QStringLiteral("lbed.lbed_nr"));
            getAliasBez->setControlSource(QStringLiteral("lbed.bez"));
        }
    };
    stlbed form;
    EXPECT_TRUE(zeigen<stlbed>(form, [&](stlbed &f) {
        EXPECT_EQ(f.Labfuehrungstext2->text(), QStringLiteral("Kürzel"));
        // As in the other editors the key is locked for an existing record and can be typed only
        // after Neu.
        EXPECT_FALSE(f.GetAliasAlias_Nr->isEnabled()); // a key field
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Neu"));
        eingeben(f.GetAliasAlias_Nr, QStringLiteral("abc"));
        taste(f.GetAliasAlias_Nr, Qt::Key_Tab);
        eingeben(f.getAliasBez, QStringLiteral("Kurier"));
        EXPECT_TRUE(vz::kl::rufeVerb(&f, "Speichern"));
        f.escape();
    }));
    // abc was typed and ABC is stored: the key goes to capitals on this card too, while Kurier
    // keeps its case.
    EXPECT_EQ(gespeichert(QStringLiteral("ABC")), QStringLiteral("Kurier"));
}

// Every test of this fixture runs on both engines, so sorting, searching and key checks must give
// the same rows on each.
INSTANTIATE_TEST_SUITE_P(Engines, Editoren, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

} // namespace
