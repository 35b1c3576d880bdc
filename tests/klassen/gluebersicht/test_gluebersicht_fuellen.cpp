// The list of an overview filled from its description: columns and formats,
// the order of the tag or of a sort column, the filter, the rows written again
// and appended, a source cursor other than the master table, an empty table.
#include "tests/klassen/gluebersichttest.h"

#include <QDate>

using namespace vz::test::uebersicht;
using namespace Qt::StringLiterals;

namespace {

// Builds a customer form whose list is described by data, opens it over four seeded customers and
// compares the cells, the selection and the buttons with what the description promises. The
// description is completed in the form's constructor, handed to listeAnlegen and first used when
// MaskeFuellen runs at the end of Init. The tests then call MaskeFuellen themselves: "A" fills the
// whole list, "B" rewrites the selected row, "N" appends the row named by Key. For "B" and "N" the
// stored row and Key must therefore be prepared before the call.
vz::db::RowValues kundeMit(const char *nr, const char *name, int plz, const QDate &angelegt, bool deaktiv)
{
    vz::db::RowValues r = kunde(nr, name);
    r.insert(u"plz"_s, plz);
    r.insert(u"angelegtdat"_s, angelegt);
    r.insert(u"deaktiv"_s, deaktiv);
    return r;
}

// The customers by a description: number, name, postcode, the day of
// creation, and the key hidden in a column of its own: the number as stored.
class BeschriebeneKunden : public frmstammdaten9 {
public:
    // anpassen runs inside the constructor, before the list exists and before the form is opened.
    // It may change the description and keep a reference to the form for a later callback, but lb
    // is still null at that point.
    explicit BeschriebeneKunden(std::function<void(Liste &, BeschriebeneKunden &)> anpassen = {})
        : frmstammdaten9(u"stkundue"_s)
    {
        cProgrammname = u"stkundue"_s;
        KeyTyp = u"C"_s;
        KeyFeld = u"kund_nr"_s;
        DataEnvironment().cursors().append(cursorObjekt("Cursor1", "kund", "kund_1"));
        InitialSelectedAlias = u"kund"_s;
        // Columns count from 1 here, so keySpalte 5 means the last entry, which has width 0 and no
        // heading. It reads the same field as column 1 but in the format Wert, which keeps the
        // stored width: "K40" in column 1 is "K40" plus seven blanks in column 5. The filter
        // zeigen returns false for a deactivated customer, which keeps that row out of the list.
        Liste l{.spalten = {{.kopf = u"Nummer"_s, .breite = 80, .feld = u"kund_nr"_s},
                            {.kopf = u"Name"_s, .breite = 200, .feld = u"name1"_s},
                            {.kopf = u"PLZ"_s,
                             .breite = 50,
                             .feld = u"plz"_s,
                             .format = Spalte::Format::Zahl,
                             .ausrichtung = Qt::AlignRight | Qt::AlignVCenter},
                            {.kopf = u"angelegt"_s, .breite = 90, .feld = u"angelegtdat"_s, .format = Spalte::Format::Datum},
                            {.kopf = {}, .breite = 0, .feld = u"kund_nr"_s, .format = Spalte::Format::Wert}},
                .keySpalte = 5,
                .tag = u"kund_2"_s,
                .zeigen = [](const vz::db::Cursor &c) { return !c.value(u"deaktiv"_s).toBool(); }};
        if (anpassen)
            anpassen(l, *this);
        // The description is moved into the list, so a change to it has to happen above this line.
        lb = listeAnlegen(std::move(l));
        lb->setGeometry(10, 40, 470, 340);
    }

    // The fill needs the base Init to have succeeded; the && skips it otherwise and the form
    // reports failure.
    bool Init() override { return frmstammdaten9::Init() && MaskeFuellen(u"A"_s); }

    vz::db::Cursor *kund() { return cursor(u"kund"_s); }

    olelistboxstammdaten9 *lb = nullptr;
};

class Listenfuellung : public UebersichtTest {
protected:
    // The rows give a different sequence for each order under test: by number K10, K20, K30, K40,
    // by name K20, K40, K10, K30. K20 is the deactivated one and also carries postcode 0 and no
    // date.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"kund"_s,
                 {kundeMit("K10", "Müller Bau", 12345, QDate(2026, 1, 5), false),
                  kundeMit("K20", "Abel Gartenbau", 0, QDate(), true),
                  // a line feed inside a stored text
                  kundeMit("K30", "Zander\nElektro", 7, QDate(2025, 12, 31), false),
                  kundeMit("K40", "Berg Dach", 2000, QDate(2024, 2, 29), false)}}};
    }

    // The rows of the list, each as its cells joined by "|".
    static QStringList zeilenDer(const olelistbox *l)
    {
        // Rows count from 0 and columns from 1. The hidden key column is joined in as well, so a
        // change of its width or padding shows up in the comparisons.
        QStringList out;
        for (int z = 0; z < l->ListCount(); ++z) {
            QStringList zellen;
            for (int s = 1; s <= l->ColumnCount(); ++s)
                zellen.append(l->CellText(z, s));
            out.append(zellen.join(u'|'));
        }
        return out;
    }
};

TEST_P(Listenfuellung, TheColumnsShowTheirFieldsInTheirFormatsInTheOrderOfTheTagAndTheFilterHidesRows)
{
    BeschriebeneKunden u;
    ASSERT_TRUE(oeffnen(u));
    const olelistboxstammdaten9 *l = u.lb;
    ASSERT_EQ(l->ColumnCount(), 5);
    EXPECT_EQ(l->ColumnWidths(), u"80,200,50,90,0"_s);
    EXPECT_EQ((QStringList{l->ColumnText(1), l->ColumnText(2), l->ColumnText(3), l->ColumnText(4)}),
              (QStringList{u"Nummer"_s, u"Name"_s, u"PLZ"_s, u"angelegt"_s}));
    EXPECT_EQ(l->ColumnAlignment(3), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(l->KeySpalte, 5);
    // by name (kund_2); the deactivated K20 hidden; texts trimmed, the key
    // as stored at its width; the line feed stays in its cell
    EXPECT_EQ(zeilenDer(l), (QStringList{u"K40|Berg Dach|2000|29.02.2024|K40       "_s,
                                         u"K10|Müller Bau|12345|05.01.2026|K10       "_s,
                                         u"K30|Zander\nElektro|7|31.12.2025|K30       "_s}));
    EXPECT_EQ(l->ListIndex(), 0);
    // Ten characters, because Key is taken from column 5, not from the trimmed column 1.
    EXPECT_EQ(u.Key.toString(), u"K40       "_s) << "the first row's key column is the key";
    EXPECT_TRUE(u.butBearbeiten->isEnabled());
    ASSERT_NE(u.datensitzung()->selected(), nullptr);
    EXPECT_EQ(u.datensitzung()->selected()->alias(), u"kund"_s) << "the master table is selected after the fill";
}

TEST_P(Listenfuellung, ASortColumnASourceCursorAndARowColourTakeTheirPartInTheFill)
{
    // Each case alters the description through anpassen; nummern is the expected first column from
    // top to bottom.
    struct Fall {
        const char *name;
        std::function<void(frmstammdaten9::Liste &, BeschriebeneKunden &)> anpassen;
        QStringList nummern;
    } const faelle[] = {
        {"the key order, no filter",
         [](frmstammdaten9::Liste &l, BeschriebeneKunden &) {
             // Without the filter the deactivated K20 appears too, which makes this the one case
             // with four rows.
             l.tag = u"kund_1"_s;
             l.zeigen = {};
         },
         {u"K10"_s, u"K20"_s, u"K30"_s, u"K40"_s}},
        {"sorted by the postcode after the fill",
         [](frmstammdaten9::Liste &l, BeschriebeneKunden &) { l.sortierSpalte = 3; },
         {u"K30"_s, u"K40"_s, u"K10"_s}},
        {"a working cursor in its own order",
         [](frmstammdaten9::Liste &l, BeschriebeneKunden &u) {
             // The tag is cleared because the working cursor brings its own order from its query.
             // Of the postcodes 12345, 0, 7 and 2000 the query drops 0 by the range and 2000 by
             // the number K40, leaving 7 (K30) before 12345 (K10).
             l.tag.clear();
             // Called during the fill, not here, so curkund has to exist only by then.
             l.quelle = [&u] { return u.cursor(u"curkund"_s); };
         },
         {u"K30"_s, u"K10"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The row colour is added to all cases. In the sorted case the filter stays on and the
        // postcodes must compare as numbers: 7, 2000, 12345 gives K30, K40, K10, while a
        // comparison as text would give K10, K40, K30.
        BeschriebeneKunden u([&f](frmstammdaten9::Liste &l, BeschriebeneKunden &form) {
            f.anpassen(l, form);
            l.farbe = [](const vz::db::Cursor &c) {
                return c.value(u"plz"_s).toInt() > 1000 ? QColor(255, 200, 200) : QColor();
            };
        });
        // Prepared instead of opened with oeffnen: the session is needed to create curkund before
        // the fill that reads from it.
        ASSERT_TRUE(u.prepare());
        const auto s = u.datensitzung();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->createCursorFromQuery(
            u"curkund"_s, vz::db::Query(u"SELECT * FROM {kund} WHERE \"plz\" BETWEEN 1 AND 20000 "
                                        "AND \"kund_nr\" <> 'K40' ORDER BY \"plz\""_s)));
        u.MaskeFuellen(u"A"_s);
        EXPECT_EQ(spalte(u.lb, 1), f.nummern);
        for (int z = 0; z < u.lb->ListCount(); ++z) {
            // Reading the cell back with toInt works because the number is shown without grouping.
            // K10 (12345) and K40 (2000) are coloured; K30 (7) and K20 (0) must give an invalid
            // QColor, meaning no colour.
            const bool gross = u.lb->CellText(z, 3).toInt() > 1000;
            EXPECT_EQ(u.lb->ListBackColor(z), gross ? QColor(255, 200, 200) : QColor()) << z;
        }
        // Holds for the working cursor as well: the fill goes back to the master table whatever it
        // read from.
        EXPECT_EQ(u.datensitzung()->selected()->alias(), u"kund"_s);
    }
}

TEST_P(Listenfuellung, TheSelectedRowIsWrittenAgainAndANewRowIsAppendedUnlessTheFilterHidesIt)
{
    // neueFiltern decides whether zeigen is applied to an appended row, deaktiv is the value
    // stored in that row. Only both together keep the row out, so angehaengt is false in one case
    // of four.
    struct Fall {
        const char *name;
        bool neueFiltern;
        bool deaktiv;
        bool angehaengt;
    } const faelle[] = {
        {"a new row is listed", false, false, true},
        {"the filter holds for listed rows only", false, true, true},
        {"the filter holds for new rows too", true, true, false},
        {"a new row the filter shows", true, false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        BeschriebeneKunden u([&f](frmstammdaten9::Liste &l, BeschriebeneKunden &) { l.neueFiltern = f.neueFiltern; });
        ASSERT_TRUE(oeffnen(u));
        vz::db::Cursor *c = u.kund();

        // "B": the row of Key from its stored row, in the selected list row
        u.lb->setListIndex(1);
        // The click makes Key follow the selected row, and "B" relies on Key.
        emit u.lb->Click();
        ASSERT_EQ(u.Key.toString(), u"K10       "_s);
        // The list was filled by name, so the order is switched to the number before seeking one.
        ASSERT_TRUE(c->setOrder(u"kund_1"_s).ok());
        ASSERT_TRUE(*c->seek(u"K10"_s));
        ASSERT_TRUE(c->replace({{u"name1"_s, u"Müller Hochbau  "_s}, {u"plz"_s, 54321}}).ok());
        u.MaskeFuellen(u"B"_s);
        // The row keeps its place 1 and the blanks typed after the name are gone from the cell.
        EXPECT_EQ(zeilenDer(u.lb).value(1), u"K10|Müller Hochbau|54321|05.01.2026|K10       "_s);
        EXPECT_EQ(u.lb->ListCount(), 3);

        // "N": the new row of Key appended, selected and clicked
        ASSERT_TRUE(c->append({{u"kund_nr"_s, u"K50"_s}, {u"name1"_s, u"Neu GmbH"_s}, {u"deaktiv"_s, f.deaktiv}}).ok());
        // Set without padding; after the fill Key has the stored width, because the click on the
        // new row reads it from the key column.
        u.Key = u"K50"_s;
        u.MaskeFuellen(u"N"_s);
        if (f.angehaengt) {
            ASSERT_EQ(u.lb->ListCount(), 4);
            // Appended at the end, not sorted in: by name "Neu GmbH" would stand before "Zander".
            // The postcode left unset shows as 0, the missing date as an empty cell.
            EXPECT_EQ(zeilenDer(u.lb).value(3), u"K50|Neu GmbH|0||K50       "_s);
            EXPECT_EQ(u.lb->ListIndex(), 3);
            EXPECT_EQ(u.Key.toString(), u"K50       "_s);
        } else {
            // A hidden new row leaves both the list and the selection on row 1 untouched.
            EXPECT_EQ(u.lb->ListCount(), 3);
            EXPECT_EQ(u.lb->ListIndex(), 1);
        }
    }
}

TEST_P(Listenfuellung, AnEmptyTableGivesAnEmptyListWithoutACurrentRowAndOnlyNew)
{
    // Emptied before the form is opened, since Init already fills the list.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {kund}"_s)).ok());
    BeschriebeneKunden u;
    // A value no row has, to show that an empty fill leaves Key alone.
    u.Key = u"vorher"_s;
    ASSERT_TRUE(oeffnen(u));
    EXPECT_EQ(u.lb->ListCount(), 0);
    EXPECT_EQ(u.lb->ListIndex(), -1);
    EXPECT_EQ(u.Key.toString(), u"vorher"_s) << "no row, no click";
    EXPECT_TRUE(u.butNeu->isEnabled());
    EXPECT_FALSE(u.butBearbeiten->isEnabled());
    EXPECT_FALSE(u.butLoeschen->isEnabled());
    // a row appended to the empty list
    ASSERT_TRUE(u.kund()->append({{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Erster"_s}}).ok());
    u.Key = u"K1"_s;
    u.MaskeFuellen(u"N"_s);
    EXPECT_EQ(spalte(u.lb, 1), QStringList{u"K1"_s});
    // The appended row becomes the current one, which switches editing on again.
    EXPECT_TRUE(u.butBearbeiten->isEnabled());
}

// Runs each test above once per engine, so expected texts such as the padded key must be the same
// on both.
INSTANTIATE_TEST_SUITE_P(Engines, Listenfuellung, testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
