// The material dialog veplanarti on both engines, on the opener's working
// cursor curArtikel: the list and total at start, free and stock articles
// taken over (the lookup's unit and price, an unknown number), change mode,
// removal, "Weiter" marking and appending lines, the cursor unchanged after
// "Abbrechen" and Escape, the opener's store with a failure injected, the
// missing article's text and read-only rights.
#include "tests/forms/planung/plandialogtest.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/uiwidgets/olelistbox.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vz::db::RowValues;
using vz::test::breit;

namespace {

// Builds one line of order A-1, plan 4, with the columns of curArtikel. An empty arti makes it a
// free article that is known by its bez alone, and loeschen marks the line as removed without
// taking it out of the cursor.
RowValues linie(int pos, const char *arti, const char *bez, double menge, int einheit, double preis,
                const char *vermerk = "", bool loeschen = false)
{
    return {{u"auft_nr"_s, u"A-1"_s},
            {u"plan_nr"_s, 4},
            {u"posnr"_s, pos},
            {u"arti_nr"_s, QString::fromUtf8(arti)},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"menge"_s, menge},
            {u"einheit"_s, einheit},
            {u"preis"_s, preis},
            {u"vermerk"_s, QString::fromUtf8(vermerk)},
            {u"loeschen"_s, loeschen}};
}

class Veplanarti : public vz::test::PlanDialogTest {
protected:
    // The stored auftplar lines have the positions 1, 3 and 5 like the cursor's lines from SetUp,
    // but quantity 1 and no article number. A store therefore shows in the table. Byte 98 belongs
    // to index 97 of the rights string.
    QList<vz::db::SeedRows> seeds() const override
    {
        auto arti = [](const char *nr, const char *bez, int einheit, double preis) {
            return RowValues{{u"arti_nr"_s, QString::fromUtf8(nr)},
                             {u"bez"_s, QString::fromUtf8(bez)},
                             {u"einheit"_s, einheit},
                             {u"evkpreis"_s, preis}};
        };
        auto einheit = [](int nr, const char *bez) {
            return RowValues{{u"artieinh_nr"_s, nr}, {u"bez"_s, QString::fromUtf8(bez)}};
        };
        auto plar = [](int pos, const char *bez) {
            return RowValues{{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 4}, {u"posnr"_s, pos},
                             {u"bez"_s, QString::fromUtf8(bez)}, {u"menge"_s, 1.0}};
        };
        return {{u"arti"_s, {arti("ART1", "Kies", 2, 12.5), arti("ART2", "Sand", 1, 3)}},
                {u"artieinh"_s, {einheit(1, "Stück"), einheit(2, "Tonne")}},
                {u"glprog"_s,
                 {RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPLANARTI"_s}, {u"byte"_s, 98}}}},
                {u"auftplan"_s, {RowValues{{u"auft_nr"_s, u"A-1"_s}, {u"plan_nr"_s, 4}}}},
                {u"auftplar"_s, {plar(1, "Splitt"), plar(3, ""), plar(5, "Alt")}}};
    }
    void SetUp() override
    {
        PlanDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lines go in as 3, 1, 5, so a list in position order cannot come from the order of
        // appending.
        vz::db::Cursor &a = arbeit(u"curArtikel"_s);
        // the line removed in an earlier visit has the highest position
        for (const RowValues &z : {linie(3, "ART1", "", 2, 2, 12.5), linie(1, "", "Splitt", 1.5, 1, 3.333, "hinten"),
                                   linie(5, "", "Alt", 1, 1, 0, "", true)})
            ASSERT_TRUE(a.append(z).ok());
    }
    // Columns 1 to 9 are number, name, unit text, quantity, price, amount, note, unit number and
    // position. Numbers come as formatted cell text with their leading blanks, so the expected
    // strings have to match to the character.
    static QStringList zeilen(const veplanarti &d)
    {
        QStringList out;
        for (int z = 0; z < d.oleListbox->ListCount(); ++z) {
            QStringList c;
            for (int s = 1; s <= 9; ++s)
                c << d.oleListbox->CellText(z, s);
            out << c.join(u'|');
        }
        return out;
    }
    // Order number and plan number are the dialog's two arguments. The order number is padded to
    // 20 characters, which also shows in the caption.
    void laufenMit(std::function<void(veplanarti &)> schritt)
    {
        EXPECT_TRUE(laufen<veplanarti>(u"veplanarti"_s, {breit(u"A-1"_s, 20), 4}, std::move(schritt)));
    }
    // Option 2 is the free article. artArtikel has to follow setWert so that the field is in free
    // mode before the name is typed into it.
    static void frei(veplanarti &d, const QString &name)
    {
        d.getoptArtikelart->setWert(2);
        d.artArtikel();
        QTest::keyClicks(d.getArti_Nr->textfeld(), name);
    }
    // Option 1 is the stock article. Setting the text alone is no lookup; klicken(1) starts it,
    // and a test below leaves that call out to show the difference.
    static void lager(veplanarti &d, const QString &nr)
    {
        d.getoptArtikelart->setWert(1);
        d.artArtikel();
        d.getArti_Nr->setText(nr);
        d.getArti_Nr->klicken(1);
    }
    // The cursor's lines: order, plan, position, number, name, quantity,
    // unit, price, note, marked (texts without trailing blanks; a blank
    // number shows as "-").
    QStringList linien()
    {
        QStringList out;
        vz::db::Cursor &c = arbeit(u"curArtikel"_s);
        // Walks the shared working cursor itself, so its row position is lost afterwards; marked
        // lines are included.
        for (vz::db::Status st = c.first(); c.onRow(); st = c.skip()) {
            const QString nr = c.trimmedText(u"arti_nr");
            // Fifteen digits keep a quantity such as 1234567.5 whole, where the default of six
            // would give 1.23457e+06. The note is not trimmed, so added blanks would show.
            out << QStringList{c.trimmedText(u"auft_nr"), QString::number(c.number(u"plan_nr")),
                               QString::number(c.number(u"posnr")), nr.isEmpty() ? u"-"_s : nr,
                               c.trimmedText(u"bez"), QString::number(c.number(u"menge"), 'g', 15),
                               QString::number(c.number(u"einheit")), QString::number(c.number(u"preis"), 'g', 15),
                               c.text(u"vermerk"), c.flag(u"loeschen") ? u"x"_s : u""_s}
                       .join(u'|');
        }
        return out;
    }
    // Reads the table behind the cursor, sorted by position, so that it tells what a store has
    // really written or deleted.
    QStringList gespeicherteLinien()
    {
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT \"posnr\", \"arti_nr\", \"bez\", \"menge\" FROM {auftplar} "
                                         u"WHERE \"auft_nr\" = 'A-1' AND \"plan_nr\" = 4 ORDER BY 1"_s))
            out << z.value(0).toString() + u'|' + z.value(1).toString().trimmed() + u'|'
                       + z.value(2).toString().trimmed() + u'|' + QString::number(z.value(3).toDouble());
        return out;
    }
};

} // namespace

TEST_P(Veplanarti, TheUnmarkedLinesAreListedInPositionOrderWithTheTotal)
{
    laufenMit([](veplanarti &d) {
        // The amounts are rounded to two places: 1.5 times 3.333 is 4.9995 and shows as 5,00, and
        // 2 times 12.5 gives 25,00. Kies comes from the arti table, as the cursor's line has an
        // empty name.
        EXPECT_EQ(zeilen(d),
                  (QStringList{breit(QString()) + u"|Splitt|Stück|      1,50|      3,333|      5,00|hinten|     1|     1"_s,
                               breit(u"ART1"_s) + u"|Kies|Tonne|      2,00|     12,500|     25,00||     2|     3"_s}))
            << "the marked line is not listed; a line without a name shows the article's";
        EXPECT_EQ(d.PosNr, 5) << "the marked line's position counts";
        // The total adds the rounded amounts, 5.00 and 25.00. With the unrounded 4.9995 it would
        // be 29.9995 and this check would fail.
        EXPECT_DOUBLE_EQ(d.getGesamt->wert().toDouble(), 30.0);
        EXPECT_EQ(d.getoptArtikelart->wert().toInt(), 1);
        EXPECT_EQ(d.butUebVerLoe->cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
        // Removal works on the row opened in the mask, and at the start none is open.
        EXPECT_FALSE(d.butUebVerLoe->cmdLoeschen->isEnabled());
    });
    EXPECT_EQ(runner.runs().last().caption, u"Planung - Material - Auftrag: A-1                  Plan Nr.:      4"_s);
}

TEST_P(Veplanarti, ANewFreeLineTakesTheNextPositionAndIsStoredInOneLevel)
{
    laufenMit([](veplanarti &d) {
        frei(d, u"Schotter"_s);
        d.getMenge->setWert(3.0);
        d.getPreis->setWert(2.0);
        // The amount is worked out here from quantity and price, 3 times 2, before the line is
        // taken over.
        d.betragNeu();
        EXPECT_DOUBLE_EQ(d.getBetrag->wert().toDouble(), 6.0);
        d.butUebVerLoe->cmdUebernehmen->click();
        ASSERT_EQ(d.oleListbox->ListCount(), 3);
        // Position 6 is the highest position 5 plus one, though only two rows were listed before.
        EXPECT_EQ(zeilen(d).last(), breit(QString()) + u"|Schotter|Stück|      3,00|      2,000|      6,00||     1|     6"_s);
        EXPECT_DOUBLE_EQ(d.getGesamt->wert().toDouble(), 36.0);
        EXPECT_TRUE(d.getArti_Nr->text().isEmpty()) << "the mask is cleared";
        EXPECT_EQ(d.getoptArtikelart->wert().toInt(), 2) << "the option group stays";
        // the free line of the start goes
        d.oleListbox->setListIndex(0);
        // Opening the row in the mask is what enables Löschen; a click on a disabled button would
        // do nothing and the row would stay.
        d.MaskeFuellen();
        d.butUebVerLoe->cmdLoeschen->click();
        d.butWeiterAbbrechen->Command1->click();
    });
    const QStringList l = linien();
    // All four lines are still in the cursor, because Weiter marks a removed line and does not
    // delete it. The size is asserted first, since at() needs a valid index.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l.at(0), u"A-1|4|1|-|Splitt|1.5|1|3.333|hinten|x"_s) << "marked: its row has gone";
    EXPECT_EQ(l.at(1), u"A-1|4|3|ART1|Kies|2|2|12.5||"_s);
    // This line was marked before the dialog opened and was never listed, so Weiter must leave its
    // mark as it was.
    EXPECT_EQ(l.at(2), u"A-1|4|5|-|Alt|1|1|0||x"_s);
    EXPECT_EQ(l.at(3), u"A-1|4|6|-|Schotter|3|1|2||"_s)
        << "a free article keeps a blank number";

    // Taken from the table before the failing store, so the comparison would also find a store
    // that got only part of the way.
    const QStringList vorher = gespeicherteLinien();
    fehlerBeimSpeichern();
    EXPECT_FALSE(plan_ArtiSpeichern(*opener, u"A-1"_s, 4).ok());
    fehlerAufheben();
    EXPECT_EQ(gespeicherteLinien(), vorher) << "nothing written";
    ASSERT_TRUE(plan_ArtiSpeichern(*opener, u"A-1"_s, 4).ok());
    EXPECT_EQ(gespeicherteLinien(), (QStringList{u"3|ART1|Kies|2"_s, u"6||Schotter|3"_s}));
}

TEST_P(Veplanarti, AStockArticleBringsItsUnitAndPrice)
{
    // The empty result stands for a selection left without a choice. Only the lookup of NOPE
    // reaches it, as ART1 and ART2 are found directly.
    fake(u"toartiaw"_s, QString());
    laufenMit([this](veplanarti &d) {
        lager(d, u"ART1"_s);
        EXPECT_EQ(d.getArti_Nr->schluesselText(), breit(u"ART1"_s));
        // Unit 2 and price 12.5 come from the seeded arti row and not from the mask, where only
        // the number was entered.
        EXPECT_EQ(d.getcboEinheit->wert().toInt(), 2);
        EXPECT_DOUBLE_EQ(d.getPreis->wert().toDouble(), 12.5);
        d.getMenge->setWert(4.0);
        d.betragNeu();
        EXPECT_DOUBLE_EQ(d.getBetrag->wert().toDouble(), 50.0);
        d.Uebernehmen();
        EXPECT_EQ(zeilen(d).last(), breit(u"ART1"_s) + u"|Kies|Tonne|      4,00|     12,500|     50,00||     2|     6"_s);

        // quantity 0: the message, nothing taken
        lager(d, u"ART2"_s);
        // The take-over before has cleared the mask and the lookup brings no quantity, so it is
        // still 0 here.
        d.Uebernehmen();
        EXPECT_EQ(boxes(), QStringList{u"Sie können keinen Artikel ohne Menge planen!"_s});
        EXPECT_EQ(d.oleListbox->ListCount(), 3);
        interaction().clear();
        // an empty article field: nothing
        d.Verwerfen();
        // With a quantity set, the empty article field is the only reason left for taking nothing.
        d.getMenge->setWert(1.0);
        d.Uebernehmen();
        EXPECT_EQ(d.oleListbox->ListCount(), 3);
        EXPECT_TRUE(boxes().isEmpty());
        // a number no article has: the selection (a fake that finds nothing) empties the field
        lager(d, u"NOPE"_s);
        // A count of one also shows that the lookups of ART1 and ART2 before it opened no
        // selection.
        ASSERT_EQ(geoeffnet.size(), 1);
        EXPECT_EQ(geoeffnet.front().first, u"toartiaw"_s);
        d.getMenge->setWert(1.0);
        d.Uebernehmen();
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(d.oleListbox->ListCount(), 3);
        // a number typed in stock mode that no lookup took is no free article
        d.getArti_Nr->setText(u"NOPE"_s);
        d.Uebernehmen();
        EXPECT_EQ(boxes(), QStringList{u"Der Artikel ist nicht vorhanden !"_s});
        EXPECT_EQ(d.oleListbox->ListCount(), 3);
        // Only the one line taken over has used up a position, 6; the refused attempts have not
        // raised the counter.
        EXPECT_EQ(d.PosNr, 6);
    });
}

TEST_P(Veplanarti, ARowOpensInChangeModeAndKeepsItsPosition)
{
    laufenMit([](veplanarti &d) {
        // Row 1 is the ART1 line with position 3; rows count from 0 and are sorted by position.
        d.oleListbox->setListIndex(1);
        d.MaskeFuellen();
        EXPECT_EQ(d.butUebVerLoe->cmdUebernehmen->Caption(), u"Änd. \\<Übernehmen"_s);
        EXPECT_EQ(d.butUebVerLoe->cmdVerwerfen->Caption(), u"Änd. \\<Verwerfen"_s);
        EXPECT_TRUE(d.butUebVerLoe->cmdLoeschen->isEnabled());
        EXPECT_EQ(d.getArti_Nr->schluesselText(), breit(u"ART1"_s));
        EXPECT_TRUE(d.getArti_Nr->text().contains(u"Kies"_s)) << d.getArti_Nr->text().toStdString();
        EXPECT_EQ(d.getcboEinheit->wert().toInt(), 2);
        EXPECT_DOUBLE_EQ(d.getMenge->wert().toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(d.getPreis->wert().toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(d.getBetrag->wert().toDouble(), 25.0);
        d.getMenge->setWert(3.0);
        d.getVermerk->setPlainText(u"oben"_s);
        d.Uebernehmen();
        // The change replaces the row in place: the amount is now 3 times 12.5, which is 37,50,
        // and position 3 stays, so Weiter can find the cursor's line again.
        EXPECT_EQ(zeilen(d).at(1), breit(u"ART1"_s) + u"|Kies|Tonne|      3,00|     12,500|     37,50|oben|     2|     3"_s);
        // The untouched row's 5.00 plus the new 37.50; the old 25.00 must no longer be counted.
        EXPECT_DOUBLE_EQ(d.getGesamt->wert().toDouble(), 42.5);
        EXPECT_EQ(d.butUebVerLoe->cmdUebernehmen->Caption(), u"\\<Übernehmen"_s) << "back in add mode";
        // Taking over a changed row uses no new position, so the counter stays at 5.
        EXPECT_EQ(d.PosNr, 5);

        // a free row opens in free mode with its name; Verwerfen leaves it
        d.oleListbox->setListIndex(0);
        d.MaskeFuellen();
        EXPECT_TRUE(d.getArti_Nr->eigenschaft(u"lFreierArtikel"_s).toBool());
        EXPECT_EQ(d.getArti_Nr->text(), u"Splitt"_s);
        EXPECT_EQ(d.getVermerk->toPlainText(), u"hinten"_s);
        // Discarding clears the mask and ends change mode, but the row itself stays in the list.
        d.Verwerfen();
        EXPECT_TRUE(d.getArti_Nr->text().isEmpty());
        EXPECT_EQ(d.butUebVerLoe->cmdUebernehmen->Caption(), u"\\<Übernehmen"_s);
        EXPECT_EQ(d.oleListbox->ListCount(), 2);
        d.Weiter();
    });
    const QStringList l = linien();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.at(1), u"A-1|4|3|ART1|Kies|3|2|12.5|oben|"_s);
    // The row that was opened and discarded comes back from Weiter with all its values, the three
    // places of its price included, and without a mark.
    EXPECT_EQ(l.at(0), u"A-1|4|1|-|Splitt|1.5|1|3.333|hinten|"_s);
}

TEST_P(Veplanarti, AbbrechenAndEscapeLeaveTheCursor)
{
    const QStringList vorher = zeilenVon(u"curArtikel"_s);
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        laufenMit([escape](veplanarti &d) {
            // Adds a line and removes a listed one, so both the appending and the marking that
            // Weiter would do are pending when the dialog is left.
            frei(d, u"Schotter"_s);
            d.getMenge->setWert(1.0);
            d.Uebernehmen();
            d.oleListbox->setListIndex(0);
            d.MaskeFuellen();
            d.Loeschen();
            if (escape)
                d.escape();
            else
                d.butWeiterAbbrechen->Command2->click();
        });
        EXPECT_EQ(zeilenVon(u"curArtikel"_s), vorher);
    }
}

TEST_P(Veplanarti, AVanishedArticleAndReadOnlyRights)
{
    // ART9 is not in the seeded arti table. With position 7 the line sorts behind 1 and 3 and
    // becomes row 2.
    ASSERT_TRUE(arbeit(u"curArtikel"_s).append(linie(7, "ART9", "Weg", 1, 1, 1)).ok());
    QString rechte(254, u'2');
    rechte[97] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufenMit([](veplanarti &d) {
        d.oleListbox->setListIndex(2);
        d.MaskeFuellen();
        // The missing article's text takes precedence over the name Weg that the line itself
        // carries.
        EXPECT_EQ(d.getArti_Nr->text(), u"Fehlt !!!"_s);
        d.show();
        QApplication::processEvents();
        EXPECT_FALSE(d.butUebVerLoe->cmdUebernehmen->isEnabled());
        EXPECT_FALSE(d.butUebVerLoe->cmdVerwerfen->isEnabled());
        // The row was opened above, which enables this button under full rights, so here it is the
        // rights that keep it disabled.
        EXPECT_FALSE(d.butUebVerLoe->cmdLoeschen->isEnabled());
        EXPECT_FALSE(d.butWeiterAbbrechen->Command1->isEnabled());
        // With Weiter disabled, Abbrechen has to stay usable so that the dialog can be left.
        EXPECT_TRUE(d.butWeiterAbbrechen->Command2->isEnabled());
    });
}

TEST_P(Veplanarti, AQuantityTooWideForItsPictureIsShownWholeAndKept)
{
    // the mask takes six places before the point; a stored line may hold more,
    // and glListVal would read stars back as 0
    ASSERT_TRUE(arbeit(u"curArtikel"_s).append(linie(7, "", "Erde", 1234567.5, 1, 100000)).ok());
    laufenMit([](veplanarti &d) {
        ASSERT_EQ(d.oleListbox->ListCount(), 3);
        // The cell grows beyond the usual ten characters instead of being cut. The amount below is
        // 1234567.5 times 100000, which is 123456750000.
        EXPECT_EQ(d.oleListbox->CellText(2, veplanarti::SMenge), u"1.234.567,50"_s);
        EXPECT_EQ(d.oleListbox->CellText(2, veplanarti::SPreis), u"100.000,000"_s);
        EXPECT_EQ(d.oleListbox->CellText(2, veplanarti::SBetrag), u"123.456.750.000,00"_s);
        // Nothing was edited, so any difference in the cursor afterwards would come from
        // formatting the values into cells and reading them back.
        d.Weiter();
    });
    const QStringList l = linien();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l.at(3), u"A-1|4|7|-|Erde|1234567.5|1|100000||"_s) << "read back whole, not as stars";
}

// Both engines get the same seeds and expectations, so a difference in sorting, padding or number
// handling shows up as a failure under one engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, Veplanarti, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
