/*
 * Drives an olelistbox on a shown dialog and checks its cells, selection, sorting, search,
 * colours, columns and drawing. The helper Liste builds dialog and list and sends key and mouse
 * events straight to the inner tree view, so results can be checked right after the call. Rows
 * count from 0 and list columns from 1, while the view's model and header count columns from 0;
 * the helpers convert by subtracting 1. Colours can come from a settings source that is set for a
 * scope. The drawing tests render lists into images and compare them pixel by pixel.
 */
#include "platform/uiwidgets/einstellungsquelle.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olelistbox_p.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A form that offers the members a double-click path names.
class ListenForm : public QDialog {
    Q_OBJECT
public:
    int bearbeitet = 0;
    int gefuellt = 0;
    // Q_INVOKABLE makes the method callable by name through the meta-object, which is how a path
    // given as text can reach it. The tests write the names with other capitals or with an umlaut
    // ("Bearbeiten()", "maskefüllen()") and still expect these two to run.
    Q_INVOKABLE void bearbeiten() { ++bearbeitet; }
    Q_INVOKABLE void maskefuellen() { ++gefuellt; }
};

// A shown form of fixed size with one list on it.
struct Liste {
    std::unique_ptr<ListenForm> form = std::make_unique<ListenForm>();
    // The dialog is the list's parent and deletes it, so this stays a plain pointer. `form` has to
    // be declared before `liste`, because members are initialised in declaration order and this
    // line uses the dialog.
    olelistbox *liste = new olelistbox(form.get());

    Liste()
    {
        form->resize(400, 300);
        liste->setGeometry(0, 0, 400, 300);
        // The tests ask the view for cell rectangles and row heights, so the dialog is shown with
        // its final size first.
        form->show();
    }
    QTreeView *ansicht() const { return liste->ansicht(); }
    void fuellen(const QStringList &zeilen) const
    {
        for (const QString &z : zeilen)
            liste->AddItem(z);
    }
    QStringList spalte(int c) const
    {
        QStringList aus;
        for (int z = 0; z < liste->ListCount(); ++z)
            aus << liste->CellText(z, c);
        return aus;
    }
    // Sends a key press without modifiers to the view, not to the dialog. sendEvent returns after
    // the event is handled, so no event loop has to run before the checks.
    void taste(int key, const QString &text = QString()) const
    {
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(ansicht(), &druck);
    }
    void maus(QEvent::Type art, const QPoint &p) const
    {
        // Item views take mouse input on their viewport, so the position is in viewport
        // coordinates and is mapped to the screen for the global one. On release the set of held
        // buttons is empty, since Qt leaves out the button that was just let go.
        QMouseEvent e(art, QPointF(p), QPointF(ansicht()->viewport()->mapToGlobal(p)), Qt::LeftButton,
                      art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ansicht()->viewport(), &e);
    }
    void klick(const QPoint &p) const
    {
        maus(QEvent::MouseButtonPress, p);
        maus(QEvent::MouseButtonRelease, p);
    }
    QPoint zellenMitte(int zeile, int spalte) const
    {
        // Turns the list's column into the model's: column 2 is model column 1. The rectangle is
        // in viewport coordinates, as maus() needs them.
        return ansicht()->visualRect(ansicht()->model()->index(zeile, spalte - 1)).center();
    }
    QPoint checkMitte(int zeile, int spalte) const
    {
        // Where the check box sits inside a cell is up to the style, so the style is asked with an
        // option that describes a cell with a check box and a text. A click on the middle of the
        // cell could miss the box.
        QStyleOptionViewItem opt;
        opt.initFrom(ansicht());
        opt.rect = ansicht()->visualRect(ansicht()->model()->index(zeile, spalte - 1));
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = liste->CellText(zeile, spalte);
        return ansicht()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, ansicht()).center();
    }
};

// Builds a row text as AddItem takes it: the cells joined by line feeds (character 10). An empty
// first cell gives a text that begins with a line feed, so {"", "x"} is a row whose column 1 is
// empty and whose column 2 is x.
QString lf(std::initializer_list<const char *> teile)
{
    QStringList s;
    for (const char *t : teile)
        s << QString::fromUtf8(t);
    return s.join(QChar(10));
}

} // namespace

// Adding returns the new row's index. Reading outside the list, or past the end of a short row,
// gives an empty text, and writing to a row that does not exist does nothing.
TEST(Olelistbox, RowsFromLineFeedTextsAndCellsReadBack)
{
    Liste l;
    EXPECT_EQ(l.liste->ListIndex(), -1);
    EXPECT_EQ(l.liste->AddItem(lf({"K001", "Müller, Anna", "12,50"})), 0);
    EXPECT_EQ(l.liste->AddItem(lf({"", "ohne Schlüssel", ""})), 1); // begins with a line feed
    EXPECT_EQ(l.liste->AddItem(QStringLiteral("nur eine")), 2);
    EXPECT_EQ(l.liste->ListCount(), 3);
    EXPECT_EQ(l.liste->ColumnCount(), 3);

    EXPECT_EQ(l.liste->CellText(0, 2), QStringLiteral("Müller, Anna"));
    EXPECT_EQ(l.liste->CellText(1, 1), QString());
    EXPECT_EQ(l.liste->CellText(1, 2), QStringLiteral("ohne Schlüssel"));
    EXPECT_EQ(l.liste->CellText(2, 1), QStringLiteral("nur eine"));
    EXPECT_EQ(l.liste->CellText(2, 3), QString());
    // outside the list
    EXPECT_EQ(l.liste->CellText(3, 1), QString());
    EXPECT_EQ(l.liste->CellText(0, 0), QString());
    EXPECT_EQ(l.liste->CellText(-1, 1), QString());

    l.liste->setCellText(2, 3, QStringLiteral("neu"));
    EXPECT_EQ(l.liste->CellText(2, 3), QStringLiteral("neu"));
    l.liste->setCellText(7, 1, QStringLiteral("x")); // no such row: nothing happens
    EXPECT_EQ(l.liste->ListCount(), 3);

    // a row longer than the columns so far widens the list and loses nothing
    l.liste->AddItem(lf({"a", "b", "c", "d"}));
    EXPECT_EQ(l.liste->ColumnCount(), 4);
    EXPECT_EQ(l.liste->CellText(3, 4), QStringLiteral("d"));

    EXPECT_EQ(l.liste->InsertItem(lf({"vorn", "x"}), 0), 0);
    EXPECT_EQ(l.spalte(1), (QStringList{"vorn", "K001", "", "nur eine", "a"}));
    // A position past the end appends: with five rows, 99 becomes row 5.
    EXPECT_EQ(l.liste->InsertItem(QStringLiteral("ende"), 99), 5);
    // Removes K001, which the row inserted in front has moved from 0 to 1. The removal of row 42
    // after it has no effect.
    l.liste->RemoveItem(1);
    l.liste->RemoveItem(42);
    EXPECT_EQ(l.spalte(1), (QStringList{"vorn", "", "nur eine", "a", "ende"}));

    // Sets a current row first, so that the check for -1 shows that ClearList resets it.
    l.liste->setListIndex(2);
    l.liste->ClearList();
    EXPECT_EQ(l.liste->ListCount(), 0);
    EXPECT_EQ(l.liste->ListIndex(), -1);
    EXPECT_EQ(l.liste->AddItem(QStringLiteral("wieder")), 0);
}

TEST(Olelistbox, CarriageReturnMakesASecondLineAndSubtextMakesTheRowTaller)
{
    Liste l;
    l.fuellen({lf({"1", "eine Zeile"}), lf({"2", "oben\runten"}), lf({"3", "mit Untertext"})});
    EXPECT_EQ(l.liste->CellText(1, 2), QStringLiteral("oben\runten"));

    l.liste->setSubTextIndent(60);
    l.liste->setListSubText(2, QStringLiteral("Ein längerer Text unter der Zeile"));
    // Gives the height the subtext needs, and 0 for a row without one. It does not set the row's
    // height; the form does that with setListSubHeight, here with 10 more than needed.
    const int noetig = l.liste->CalcSubTextHeight(2);
    EXPECT_GT(noetig, 0);
    EXPECT_EQ(l.liste->CalcSubTextHeight(0), 0);
    l.liste->setListSubHeight(2, noetig + 10);
    EXPECT_EQ(l.liste->ListSubHeight(2), noetig + 10);
    EXPECT_EQ(l.liste->ListSubText(2), QStringLiteral("Ein längerer Text unter der Zeile"));

    // Measures a row through its cell in the second column, the one that holds the carriage
    // return. The height asked for the subtext comes on top of the normal row height, so row 2 is
    // at least as high as row 0 plus noetig plus 10.
    const auto hoehe = [&](int z) { return l.ansicht()->visualRect(l.ansicht()->model()->index(z, 1)).height(); };
    EXPECT_GT(hoehe(1), hoehe(0));
    EXPECT_GE(hoehe(2), hoehe(0) + noetig + 10);
}

TEST(Olelistbox, CurrentRowAndMultipleSelection)
{
    Liste l;
    l.fuellen({lf({"A", "eins"}), lf({"B", "zwei"}), lf({"C", "drei"}), lf({"D", "vier"})});
    int wechsel = 0;
    QObject::connect(l.liste, &olelistbox::Change, [&] { ++wechsel; });

    l.liste->setListIndex(2);
    EXPECT_EQ(l.liste->ListIndex(), 2);
    EXPECT_EQ(l.liste->Selected(), 2);
    EXPECT_TRUE(l.liste->ListSelect(2));
    EXPECT_EQ(l.liste->CellText(l.liste->ListIndex(), 1), QStringLiteral("C"));
    l.liste->setListIndex(9); // outside: stays
    EXPECT_EQ(l.liste->ListIndex(), 2);
    l.liste->setListIndex(-1);
    EXPECT_EQ(l.liste->ListIndex(), -1);
    EXPECT_FALSE(l.liste->ListSelect(2));
    EXPECT_EQ(wechsel, 0) << "programmatic changes raise no Change";

    // the user moves the current row
    l.liste->setListIndex(0);
    // Starting from row 0, the key moves to row 1 and raises one Change. The setListIndex calls
    // before it raised none, so the counter is still 0 here.
    l.taste(Qt::Key_Down);
    EXPECT_EQ(l.liste->ListIndex(), 1);
    EXPECT_EQ(wechsel, 1);

    // several rows: the keys of the selected rows in row order
    l.liste->setMultiSelect(true);
    // Row 1 is still selected from the key press, and rows 3 and 0 are added in that order. The
    // loop below walks the rows from the top, so the keys come out as ABD whatever the order of
    // marking.
    l.liste->setListSelect(3, true);
    l.liste->setListSelect(0, true);
    QString schluessel;
    for (int n = 0; n < l.liste->ListCount(); ++n)
        if (l.liste->ListSelect(n))
            schluessel += l.liste->CellText(n, 1);
    EXPECT_EQ(schluessel, QStringLiteral("ABD"));
    l.liste->setListSelect(1, false);
    // A and D are still marked after B lost its mark, so B and C remain.
    l.liste->RemoveSelected();
    EXPECT_EQ(l.spalte(1), (QStringList{"B", "C"}));
    l.fuellen({QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")});
    // Clears the current row, so that the marks set next are the whole selection. The list now
    // holds B, C, E, F, G, H; rows 0, 1, 2 and 4 are B, C, E and G, which leaves F and H. The gap
    // at row 3 matters: removing by index from the top down would hit wrong rows once the first
    // had gone.
    l.liste->setListIndex(-1);
    for (int z : {0, 1, 2, 4})
        l.liste->setListSelect(z, true);
    l.liste->RemoveSelected();
    EXPECT_EQ(l.spalte(1), (QStringList{"F", "H"}));

    // single selection: marking a row unmarks the other
    l.liste->setMultiSelect(false);
    l.liste->setListSelect(0, true);
    l.liste->setListSelect(1, true);
    EXPECT_FALSE(l.liste->ListSelect(0));
    EXPECT_TRUE(l.liste->ListSelect(1));
}

// A click on a check box changes nothing by itself. The list reports row, column and the value
// before the click, and the form decides whether to set a new one.
TEST(Olelistbox, CheckCellsReportTheClickAndLeaveTheValueToTheForm)
{
    Liste l;
    l.fuellen({lf({"", "erste"}), lf({"", "zweite"})});
    l.liste->setColumnWidth(1, 30);
    l.liste->setCellCheck(0, 1, 1);
    l.liste->setCellCheck(1, 1, 0);
    EXPECT_EQ(l.liste->CellCheck(0, 1), 1);
    EXPECT_EQ(l.liste->CellCheck(1, 1), 0);
    EXPECT_EQ(l.liste->CellCheck(1, 2), 0); // no check box
    l.liste->setCellCheck(1, 2, 5);          // any other value than 0 is 1
    EXPECT_EQ(l.liste->CellCheck(1, 2), 1);

    struct Meldung {
        int zeile, spalte, wert;
    };
    QList<Meldung> meldungen;
    QObject::connect(l.liste, &olelistbox::CheckClick, [&](int z, int s, int w) {
        // Row 1 holds 0 when clicked, so 0 is reported and the handler sets 1. A form that took
        // the reported value for the new one would leave the box as it was.
        meldungen.append({z, s, w});
        l.liste->setCellCheck(z, s, w == 0 ? 1 : 0); // as the forms do
    });
    l.klick(l.checkMitte(1, 1));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0].zeile, 1);
    EXPECT_EQ(meldungen[0].spalte, 1);
    EXPECT_EQ(meldungen[0].wert, 0);
    EXPECT_EQ(l.liste->CellCheck(1, 1), 1);

    // without a form that changes it, the check stays as it is
    QObject::disconnect(l.liste, &olelistbox::CheckClick, nullptr, nullptr);
    l.klick(l.checkMitte(0, 1));
    EXPECT_EQ(l.liste->CellCheck(0, 1), 1);
}

TEST(Olelistbox, MouseAndKeyEventsNameRowAndColumn)
{
    Liste l;
    l.fuellen({lf({"1", "eins"}), lf({"2", "zwei"})});
    QList<QPair<int, int>> items, rechts;
    int klicks = 0, wechsel = 0;
    QList<QPair<int, int>> tasten;
    QObject::connect(l.liste, &olelistbox::ItemClick, [&](int z, int s) { items.append({z, s}); });
    QObject::connect(l.liste, &olelistbox::RightClick, [&](int z, int s) { rechts.append({z, s}); });
    QObject::connect(l.liste, &olelistbox::Click, [&] { ++klicks; });
    QObject::connect(l.liste, &olelistbox::Change, [&] { ++wechsel; });
    QObject::connect(l.liste, &olelistbox::KeyPress, [&](int code, int umschalt) { tasten.append({code, umschalt}); });

    // The signal gives the row from 0 and the column from 1, so the middle of cell (1, 2) arrives
    // as {1, 2}. One press and release raise one ItemClick, one Click and one Change.
    l.klick(l.zellenMitte(1, 2));
    EXPECT_EQ(items, (QList<QPair<int, int>>{{1, 2}}));
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(wechsel, 1);
    EXPECT_EQ(l.liste->ListIndex(), 1);

    const QPoint p = l.zellenMitte(0, 1);
    // Sends a right press without a release: the press alone has to raise RightClick and make the
    // row under the pointer current, which moves ListIndex from 1 to 0.
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), QPointF(l.ansicht()->viewport()->mapToGlobal(p)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(l.ansicht()->viewport(), &druck);
    EXPECT_EQ(rechts, (QList<QPair<int, int>>{{0, 1}}));
    EXPECT_EQ(l.liste->ListIndex(), 0);

    QKeyEvent gross(QEvent::KeyPress, Qt::Key_E, Qt::ShiftModifier, QStringLiteral("E"));
    QApplication::sendEvent(l.ansicht(), &gross);
    l.taste(Qt::Key_Return, QStringLiteral("\r"));
    // KeyPress passes the character code and the shift state: a capital E with Shift is {'E', 1},
    // Return is {13, 0}.
    EXPECT_EQ(tasten, (QList<QPair<int, int>>{{'E', 1}, {13, 0}}));
}

// The list works out from a column's cells whether to compare numbers, dates or texts. By value
// "1.000" is one thousand and comes after "99"; by date "01.02.2026" comes after "31.12.2025",
// though as text it would come first. One cell that fits neither, such as "A5", makes the column
// sort as text, so "12" comes before "3". Empty cells come first in ascending order.
TEST(Olelistbox, SortsGermanTextNumbersAndDatesByTheirKind)
{
    struct Fall {
        const char *was;
        QStringList zellen;
        // 0 sorts ascending, 1 descending.
        int richtung;
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {"umlauts with their letters", {"Zebra", "Öl", "Apfel", "Ärger", "Ofen", "über", "Ufer"}, 0,
         {"Apfel", "Ärger", "Ofen", "Öl", "über", "Ufer", "Zebra"}},
        {"case does not split the alphabet", {"birne", "Apfel", "Banane", "ananas"}, 0,
         {"ananas", "Apfel", "Banane", "birne"}},
        {"German numbers by value", {"1.234,50", "99", "-3", "", "1.000", "7,5"}, 0,
         {"", "-3", "7,5", "99", "1.000", "1.234,50"}},
        {"numbers descending", {"2", "10", "1"}, 1, {"10", "2", "1"}},
        {"dates by date", {"01.02.2026", "15.01.2025", "31.12.2025", ""}, 0,
         {"", "15.01.2025", "31.12.2025", "01.02.2026"}},
        {"dates with times", {"16.03.2026 09:05", "16.03.2026 08:30", "15.03.2026 23:59"}, 0,
         {"15.03.2026 23:59", "16.03.2026 08:30", "16.03.2026 09:05"}},
        {"a column of mixed kinds sorts as text", {"12", "A5", "3"}, 0, {"12", "3", "A5"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // A new list per case, so that sort column, direction and column kind do not carry over
        // from the case before.
        Liste l;
        for (int i = 0; i < f.zellen.size(); ++i)
            l.liste->AddItem(QString::number(i) + QChar(10) + f.zellen.at(i));
        l.liste->setSortColumn(2);
        l.liste->setSortDirection(f.richtung);
        l.liste->SortList();
        EXPECT_EQ(l.spalte(2), f.erwartet);
    }
}

TEST(Olelistbox, SortKeepsEqualRowsInOrderAndTheCurrentAndSelectedRowsWithTheirRows)
{
    Liste l;
    l.fuellen({lf({"3", "b"}), lf({"1", "a"}), lf({"2", "b"}), lf({"4", "a"})});
    l.liste->setMultiSelect(true);
    l.liste->setListIndex(0); // "3"
    l.liste->setListSelect(3, true); // "4"
    l.liste->setSortColumn(2);
    l.liste->SortList();
    // Sorting by column 2 puts the two a rows first and the two b rows after them. Within each
    // pair the old order stays: 1 before 4, and 3 before 2.
    EXPECT_EQ(l.spalte(1), (QStringList{"1", "4", "3", "2"}));
    // The current row moves with its content: "3" was row 0 and is now row 2. The marked "4" goes
    // from row 3 to row 1 in the same way, and row 0, where a mark kept by index would have
    // stayed, is unselected.
    EXPECT_EQ(l.liste->CellText(l.liste->ListIndex(), 1), QStringLiteral("3"));
    EXPECT_TRUE(l.liste->ListSelect(1));
    EXPECT_TRUE(l.liste->ListSelect(2));
    EXPECT_FALSE(l.liste->ListSelect(0));

    // a digit key column the form declares as text sorts as text
    l.liste->ClearList();
    l.fuellen({QStringLiteral("9"), QStringLiteral("10")});
    // Without the declaration the digits would be compared by value and give 9, 10. As text, "10"
    // comes before "9".
    l.liste->setColumnType(1, olelistbox::Spaltenart::Text);
    l.liste->setSortColumn(1);
    l.liste->SortList();
    EXPECT_EQ(l.spalte(1), (QStringList{"10", "9"}));
}

TEST(Olelistbox, HeaderClickAsksPreSortMayRedirectAndSortsBackOnTheSecondClick)
{
    Liste l;
    // column 2 shows the date, column 3 holds its sort key
    l.fuellen({lf({"A", "Mär 26", "20260301"}), lf({"B", "Jan 26", "20260101"}), lf({"C", "Feb 26", "20260201"})});
    // Width 0 hides the key column; it can still be sorted by.
    l.liste->setColumnWidth(3, 0);
    QList<int> gefragt;
    // PreSort is raised before the sort and names the clicked column. Calling SortNewColumn inside
    // the handler makes this sort use the key column: the shown texts would give Feb, Jan, Mär,
    // the keys give January, February, March.
    QObject::connect(l.liste, &olelistbox::PreSort, [&](int spalte) {
        gefragt.append(spalte);
        if (spalte == 2)
            l.liste->SortNewColumn(3);
    });
    QHeaderView *kopf = l.ansicht()->header();

    // Raises the header's own signal instead of sending a mouse click. The header counts sections
    // from 0, so section 1 reaches PreSort as column 2.
    emit kopf->sectionClicked(1);
    EXPECT_EQ(gefragt, QList<int>{2});
    EXPECT_EQ(l.spalte(1), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(l.liste->SortColumn(), 3);
    EXPECT_EQ(l.liste->SortDirection(), 0);

    // The second click on the same header turns the direction round, although the sort column in
    // effect is 3 and not the clicked 2. The click on another header after it starts ascending
    // again.
    emit kopf->sectionClicked(1);
    EXPECT_EQ(l.spalte(1), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(l.liste->SortDirection(), 1);

    emit kopf->sectionClicked(0);
    EXPECT_EQ(l.spalte(1), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(l.liste->SortColumn(), 1);
    EXPECT_EQ(l.liste->SortDirection(), 0);

    // outside PreSort the redirect means nothing
    l.liste->SortNewColumn(2);
    emit kopf->sectionClicked(0);
    EXPECT_EQ(l.liste->SortColumn(), 1);
}

TEST(Olelistbox, TypeAheadMovesToTheNextMatchingRowOfTheSortColumn)
{
    Liste l;
    QStringList namen;
    // Rows 0 to 59 are Anton 00 to Anton 59, then come Berta (60), "  bernd" (61), Cäsar (62) and
    // Ödön (63), then forty Zulu rows. The rows at the end leave enough below row 60 for it to be
    // scrolled to the top of the view.
    for (int i = 0; i < 60; ++i)
        namen << QStringLiteral("Anton %1").arg(i, 2, 10, QLatin1Char('0'));
    namen << QStringLiteral("Berta") << QStringLiteral("  bernd") << QStringLiteral("Cäsar") << QStringLiteral("Ödön");
    for (int i = 0; i < 40; ++i)
        namen << QStringLiteral("Zulu %1").arg(i);
    for (const QString &n : namen)
        l.liste->AddItem(QStringLiteral("k") + QChar(10) + n);
    l.liste->setSortColumn(2);
    int klicks = 0;
    QObject::connect(l.liste, &olelistbox::Click, [&] { ++klicks; });

    struct Schritt {
        const char *zeichen;
        int erwartet;
        int klicksDanach;
    };
    const QList<Schritt> schritte = {
        {"b", 60, 1},  // no current row: from the top
        {"B", 61, 2},  // next after the current one, case and leading blanks aside
        {"b", 60, 3},  // the last match is current: again from the top
        {"x", 60, 3},  // nothing matches: the current row stays, no click
        {"ö", 63, 4},  // umlauts match their capitals
        {"c", 62, 5},  // from the top again
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.zeichen);
        // Key code 0 with a text: the search has to go by the typed text and not by the key. The
        // steps build on one another, since each starts from the row the one before it made
        // current. "c" starts at 63, finds nothing among the Zulu rows, wraps round and stops at
        // 62.
        l.taste(0, QString::fromUtf8(s.zeichen));
        EXPECT_EQ(l.liste->ListIndex(), s.erwartet);
        EXPECT_EQ(klicks, s.klicksDanach);
    }

    // the row found is scrolled to the top
    l.liste->setListIndex(-1);
    l.liste->setTopRow(0);
    l.taste(0, QStringLiteral("b"));
    EXPECT_EQ(l.liste->TopRow(), 60);

    // FindText: start row, exact match
    EXPECT_EQ(l.liste->FindText(QStringLiteral("bernd"), -1, 2, false, false), 61);
    EXPECT_EQ(l.liste->FindText(QStringLiteral("bern"), -1, 2, false, false), -1);
    EXPECT_EQ(l.liste->FindText(QStringLiteral("Bernd"), -1, 2, true, true), -1);
    // The search begins after the start row and does not wrap round: from 58 it finds 59, from 59
    // nothing. That is why -1 stands for a search from the very top.
    EXPECT_EQ(l.liste->FindText(QStringLiteral("A"), 58, 2), 59);
    EXPECT_EQ(l.liste->FindText(QStringLiteral("A"), 59, 2), -1);
}

// The path names a member of the dialog, with object names separated by dots and a call at the
// end. Enter and a double-click both run it and raise DblClick; DoppelclickmethodeAusfuehren runs
// it without that signal and tells whether anything ran.
TEST(Olelistbox, EnterAndDoubleClickRunTheNamedMemberOfTheForm)
{
    Liste l;
    auto *paar = new QWidget(l.form.get());
    paar->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    auto *weiter = new QPushButton(QStringLiteral("Weiter"), paar);
    weiter->setObjectName(QStringLiteral("Command1"));
    auto *standard = new QPushButton(QStringLiteral("Standard"), l.form.get());
    // A dialog's default button is pressed by an Enter that no child takes. Its counter has to
    // stay 0, which shows that the list keeps the key to itself.
    standard->setDefault(true);
    paar->show();
    standard->show();
    int weiterKlicks = 0, standardKlicks = 0, doppel = 0;
    QObject::connect(weiter, &QPushButton::clicked, [&] { ++weiterKlicks; });
    QObject::connect(standard, &QPushButton::clicked, [&] { ++standardKlicks; });
    QObject::connect(l.liste, &olelistbox::DblClick, [&] { ++doppel; });
    l.fuellen({lf({"1", "eins"}), lf({"2", "zwei"})});
    l.liste->setListIndex(0);
    l.liste->raise();

    // the default path: the OK button of a selection dialog
    EXPECT_EQ(l.liste->doppelclickmethode(), QStringLiteral("butWeiterAbbrechen.command1.click()"));
    l.taste(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(weiterKlicks, 1);
    EXPECT_EQ(doppel, 1);
    EXPECT_EQ(standardKlicks, 0) << "Enter must not reach the dialog's default button";
    EXPECT_EQ(l.liste->ListIndex(), 0);

    // a method of the form, written with its umlaut
    l.liste->setDoppelclickmethode(QString::fromUtf8("maskefüllen()"));
    const QPoint p = l.zellenMitte(1, 2);
    // The order of events in a real double-click: press, release, double-click, release. The
    // method has to run once for the four, so the single click at the start must not set it off.
    l.maus(QEvent::MouseButtonPress, p);
    l.maus(QEvent::MouseButtonRelease, p);
    l.maus(QEvent::MouseButtonDblClick, p);
    l.maus(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(l.form->gefuellt, 1);
    EXPECT_EQ(l.liste->ListIndex(), 1);

    l.liste->setDoppelclickmethode(QStringLiteral("Bearbeiten()"));
    EXPECT_TRUE(l.liste->DoppelclickmethodeAusfuehren());
    EXPECT_EQ(l.form->bearbeitet, 1);

    // empty, unknown or with arguments: nothing runs
    for (const char *pfad : {"", "gibtsnicht()", "butWeiterAbbrechen.command9.click()", "bearbeiten(1)"}) {
        SCOPED_TRACE(pfad);
        l.liste->setDoppelclickmethode(QString::fromUtf8(pfad));
        EXPECT_FALSE(l.liste->DoppelclickmethodeAusfuehren());
    }
    l.liste->setDoppelclickmethode(QString());
    // With an empty path Enter runs nothing, but DblClick is still raised.
    l.taste(Qt::Key_Enter, QStringLiteral("\r"));
    EXPECT_EQ(weiterKlicks, 1);
    EXPECT_EQ(l.form->bearbeitet, 1);
    EXPECT_EQ(standardKlicks, 0);
    // One each for Return, the double-click and Enter. The direct calls of
    // DoppelclickmethodeAusfuehren add nothing.
    EXPECT_EQ(doppel, 3);
}

TEST(Olelistbox, ColoursFromOwnTextsOrSettings)
{
    projektumgebung einstellungen;
    setProjektUmgebung(&einstellungen);
    einstellungen.set(QStringLiteral("oleListboxKopfHintergrundFarbe"), QStringLiteral("10,20,30"));
    einstellungen.set(QStringLiteral("oleListboxAlternativeFarbeUngerade"), QStringLiteral("200,201,202"));

    {
        // Gives lists a function that looks up a setting by name, for as long as this object
        // lives. The second block, after its end, shows lists without settings.
        vz::ui::EinstellungsquelleSetzen quelle([](const QString &name) { return ProjektUmgebung().text(name); });
        olelistbox liste;
        EXPECT_EQ(liste.HeaderBackColor(), QColor(10, 20, 30));
        EXPECT_EQ(liste.HeaderForeColor(), QColor(255, 255, 255));
        EXPECT_EQ(liste.AltColorEven(), QColor(255, 255, 192));
        EXPECT_EQ(liste.AltColorOdd(), QColor(200, 201, 202));

        // a list's own black header text; the other colours stay the settings'
        liste.setKopfschriftfarbe(QStringLiteral("0,0,0"));
        EXPECT_EQ(liste.HeaderForeColor(), QColor(0, 0, 0));
        EXPECT_EQ(liste.HeaderBackColor(), QColor(10, 20, 30));
        // a text that is no colour leaves the colour as it was
        liste.setAlternativefarbegerade(QStringLiteral("255,255"));
        // Two parts are too few, and 256 lies above the range of a colour part. Either text leaves
        // the former colour in place.
        EXPECT_EQ(liste.AltColorEven(), QColor(255, 255, 192));
        liste.setAlternativefarbegerade(QStringLiteral("256,0,0"));
        EXPECT_EQ(liste.AltColorEven(), QColor(255, 255, 192));

        // rows alternate, a row's own colour wins
        liste.AddItem(QStringLiteral("0"));
        liste.AddItem(QStringLiteral("1"));
        liste.AddItem(QStringLiteral("2"));
        liste.setListBackColor(2, QColor(1, 2, 3));
        liste.setListForeColor(1, QColor(200, 0, 0));
        const QAbstractItemModel *m = liste.ansicht()->model();
        // Row 0 takes the even colour and row 1 the odd one. Row 2 would be even again, but its
        // own colour comes first.
        EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(200, 201, 202));
        EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));
        EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
        EXPECT_EQ(liste.ListBackColor(2), QColor(1, 2, 3));
        liste.setListFontBold(0, 2);
        EXPECT_EQ(liste.ListFontBold(0), 2);
        EXPECT_TRUE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // A row without bold gives no font at all from the model, so the view's own font applies.
        EXPECT_FALSE(m->index(1, 0).data(Qt::FontRole).isValid());
    }
    {
        // without settings the list keeps its own colours, but a colour the
        // list itself names still counts
        olelistbox liste;
        EXPECT_EQ(liste.HeaderBackColor(), liste.palette().color(QPalette::Button));
        liste.setKopfhintergrundfarbe(QStringLiteral("45, 100, 160"));
        EXPECT_EQ(liste.HeaderBackColor(), QColor(45, 100, 160));
    }
    // `einstellungen` is a local object, so the global pointer to it must be reset before the test
    // returns.
    setProjektUmgebung(nullptr);
}

// Without a choice the tip joins columns 1 and 2; setTipstextinhalt picks others. The cells are
// trimmed and joined with one blank, so "  K1 " and " Name  " give "K1 Name". Columns 7 and 8 do
// not exist here and a row 5 neither, which gives an empty tip.
TEST(Olelistbox, ToolTipsJoinTheTrimmedNamedCells)
{
    Liste l;
    l.liste->AddItem(lf({"  K1 ", " Name  ", "x", " Ort ", "y", "  PLZ"}));
    EXPECT_EQ(l.liste->TipsText(0), QStringLiteral("K1 Name"));
    l.liste->setTipstextinhalt({4, 6});
    EXPECT_EQ(l.liste->TipsText(0), QStringLiteral("Ort PLZ"));
    EXPECT_EQ(l.ansicht()->model()->index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Ort PLZ"));
    l.liste->setTipstextinhalt({7, 8});
    EXPECT_EQ(l.liste->TipsText(0), QString());
    EXPECT_EQ(l.liste->TipsText(5), QString());
}

TEST(Olelistbox, ColumnsHeadersAndWidthTexts)
{
    Liste l;
    l.liste->setColumnText(1, QStringLiteral("Nummer"));
    l.liste->setColumnText(2, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(l.liste->ColumnCount(), 2);
    EXPECT_EQ(l.liste->ColumnText(2), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(l.ansicht()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bezeichnung"));

    // A third width adds a third column. 0 hides its column, and the text still reads back as it
    // was given.
    l.liste->setColumnWidths(QStringLiteral("50,0,250"));
    EXPECT_EQ(l.liste->ColumnCount(), 3);
    EXPECT_EQ(l.liste->ColumnWidth(1), 50);
    EXPECT_EQ(l.liste->ColumnWidth(2), 0);
    EXPECT_TRUE(l.ansicht()->isColumnHidden(1));
    EXPECT_EQ(l.ansicht()->header()->sectionSize(2), 250);
    EXPECT_EQ(l.liste->ColumnWidths(), QStringLiteral("50,0,250"));

    // A part that is no number leaves its column alone, and columns the text does not reach keep
    // their width: column 1 stays 50, column 2 becomes 80 and is shown again, column 3 stays 250.
    l.liste->setColumnWidths(QStringLiteral("x, 80"));
    EXPECT_EQ(l.liste->ColumnWidths(), QStringLiteral("50,80,250"));
    EXPECT_FALSE(l.ansicht()->isColumnHidden(1));

    // the current row does not sit in a hidden key column
    l.liste->setColumnWidth(1, 0);
    l.liste->AddItem(lf({"K", "sichtbar"}));
    l.liste->setListIndex(0);
    // The view counts from 0, so 1 is list column 2, the first one visible.
    EXPECT_EQ(l.ansicht()->currentIndex().column(), 1);
}

TEST(Olelistbox, SubtextFontFollowsTheRowFontWhenTheListChangesSize)
{
    struct Fall {
        double zeile;
        double unter;
    };
    // The cases sit at the borders: from 8.25 to 15 the subtext takes the size of the row font,
    // while 8 and 16 lie outside and give 9.75.
    for (const Fall &f : {Fall{8, 9.75}, Fall{8.25, 8.25}, Fall{15, 15}, Fall{16, 9.75}}) {
        SCOPED_TRACE(f.zeile);
        Liste l;
        QFont font = l.liste->ListFont();
        font.setPointSizeF(f.zeile);
        l.liste->setListFont(font);
        // The subtext font follows when the list is resized, so the new size has to differ from
        // the 400 by 300 set by Liste.
        l.liste->resize(300, 200);
        EXPECT_DOUBLE_EQ(l.liste->SubTextFont().pointSizeF(), f.unter);
    }
    // a row font given in pixels has no point size: the subtext font stays
    Liste l;
    QFont unter = l.liste->SubTextFont();
    unter.setPointSizeF(11);
    l.liste->setSubTextFont(unter);
    QFont pixel = l.liste->ListFont();
    pixel.setPixelSize(12);
    l.liste->setListFont(pixel);
    l.liste->resize(250, 150);
    EXPECT_DOUBLE_EQ(l.liste->SubTextFont().pointSizeF(), 11);
}

TEST(Olelistbox, ManyRowsFillAndSort)
{
    Liste l;
    const int anzahl = 5000;
    // 7919 and 5000 have no common factor, so the remainders run through 0 to 4999 once each in
    // mixed order. Sorted as text, "999" would be last; the last row being 4999 shows that values
    // were compared.
    for (int i = 0; i < anzahl; ++i)
        l.liste->AddItem(QStringLiteral("%1").arg((i * 7919) % anzahl) + QChar(10) + QStringLiteral("Zeile"));
    EXPECT_EQ(l.liste->ListCount(), anzahl);
    l.liste->SortList();
    EXPECT_EQ(l.liste->CellText(0, 1), QStringLiteral("0"));
    EXPECT_EQ(l.liste->CellText(anzahl - 1, 1), QString::number(anzahl - 1));
}

// The list draws plain text cells itself; what it shows must be what the
// style's item drawing shows: selected and current rows, alignments, own and
// alternating colours, bold rows, texts cut at the column's end, empty cells,
// and the cells it leaves to the style (check boxes, pictures, second lines).
TEST(Olelistbox, OwnCellDrawingShowsWhatTheStyleDraws)
{
    Liste l;
    l.liste->setColumnCount(5);
    l.liste->setColumnWidths(QStringLiteral("90,60,70,30,80"));
    l.liste->setColumnAlignment(2, Qt::AlignRight);
    l.liste->setColumnAlignment(3, Qt::AlignHCenter);
    l.liste->setColumnAlignment(5, Qt::AlignRight);
    l.liste->setAltColorEven(QColor(250, 240, 220));
    l.liste->setAltColorOdd(QColor(220, 235, 250));
    l.liste->setMultiSelect(true);
    for (int z = 0; z < 14; ++z)
        l.liste->AddItem(QStringLiteral("Müller, Jürgen %1\n%2,50\nmitte\nabgeschnittener Text\nSchluss  ")
                             .arg(z)
                             .arg(z * 1234));
    l.liste->AddItem(QStringLiteral("\n\n\n\n"));
    l.liste->AddItem(QStringLiteral("ein sehr langer Name, der nicht passt\n1.234.567,89\nzu breit zentriert\nx\n"
                                    "sehr lang rechts ausgerichtet"));
    l.liste->AddItem(QStringLiteral("Zeile\rzweite Zeile\nb\nc"));
    l.liste->setListForeColor(1, QColor(200, 0, 0));
    l.liste->setListBackColor(2, QColor(255, 255, 0));
    l.liste->setListFontBold(3, 2);
    l.liste->setListFontBold(4, 2);
    l.liste->setListForeColor(4, QColor(0, 0, 160));
    l.liste->setPicture(1, QIcon(QPixmap(8, 8)));
    l.liste->setCellPicture(5, 2, 1);
    l.liste->setCellCheck(6, 1, 1);
    l.liste->setListIndex(7);
    l.liste->setListSelect(2, true);
    l.liste->setListSelect(4, true);
    l.liste->setListSelect(8, true);
    // Lets pending layout and paint events finish, so that the two pictures below are taken in the
    // same state.
    QApplication::processEvents();

    auto *delegat = dynamic_cast<vz::ui::detail::ListenDelegate *>(l.ansicht()->itemDelegate());
    ASSERT_NE(delegat, nullptr);
    // Draws the same list in both ways: false leaves all cells to the style, true turns on the
    // list's own drawing.
    const auto bild = [&](bool schnell) {
        delegat->schnell = schnell;
        QImage img(l.liste->size(), QImage::Format_ARGB32);
        // A new QImage has undefined content. Without the fill, pixels the list does not paint
        // could differ by chance.
        img.fill(Qt::black);
        l.liste->render(&img);
        return img;
    };
    // A disabled widget draws with other palette colours, so both states are compared.
    for (const bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv ? "enabled" : "disabled");
        l.liste->setEnabled(aktiv);
        QApplication::processEvents();
        const QImage standard = bild(false);
        const QImage eigen = bild(true);
        // The loop reads both images with the same coordinates, so unequal sizes have to stop the
        // test first.
        ASSERT_EQ(standard.size(), eigen.size());
        int anders = 0;
        QPoint erstes(-1, -1);
        for (int y = 0; y < standard.height(); ++y)
            for (int x = 0; x < standard.width(); ++x)
                if (standard.pixel(x, y) != eigen.pixel(x, y) && anders++ == 0)
                    erstes = QPoint(x, y);
        if (anders > 0) {
            standard.save(QStringLiteral("/tmp/olelistbox-standard.png"));
            eigen.save(QStringLiteral("/tmp/olelistbox-eigen.png"));
        }
        EXPECT_EQ(anders, 0) << "first at " << erstes.x() << "," << erstes.y();
    }
    delegat->schnell = true;
}

// A row given by its cells is the row of their joined text; a row whose cells
// are made on demand shows, reads, sorts and draws the same, and makes only
// the cells the list needed: the sort column's for a sort, the visible rows'
// for a paint.
TEST(Olelistbox, RowsByCellsAndCellsMadeOnDemandShowWhatJoinedRowsShow)
{
    // The same cell texts for all three lists, worked out from row and column. Keys in column 4
    // repeat after 97 rows: rows 0 and 97 both give 20260000, so the sort has to keep equal rows
    // in order too.
    const auto text = [](int zeile, int spalte) {
        switch (spalte) {
        case 1: return QString::number(zeile).rightJustified(4);
        case 2: return QStringLiteral("Müller, Jürgen %1").arg(zeile % 7);
        case 3: return QStringLiteral("%1,50").arg((zeile * 37) % 101);
        default: return QStringLiteral("2026%1").arg((zeile * 13) % 97, 4, 10, QLatin1Char('0'));
        }
    };
    constexpr int zeilen = 200, spalten = 4;
    Liste verbunden, zellen, spaeter;
    int gemacht = 0;
    // Counts the requests per cell. Columns count from 1, so the inner vectors have one more place
    // and index 0 stays unused.
    std::vector<std::vector<int>> gefragt(zeilen, std::vector<int>(spalten + 1, 0));
    for (Liste *l : {&verbunden, &zellen, &spaeter}) {
        l->liste->setColumnCount(spalten);
        l->liste->setColumnWidths(QStringLiteral("50,120,60,0"));
        l->liste->setColumnAlignment(1, Qt::AlignRight);
        l->liste->setColumnAlignment(3, Qt::AlignRight);
        l->liste->setColumnType(4, olelistbox::Spaltenart::Text);
        // no list holds the focus, which would mark its first row
        l->ansicht()->setFocusPolicy(Qt::NoFocus);
        l->ansicht()->clearFocus();
    }
    for (int z = 0; z < zeilen; ++z) {
        QStringList teile;
        for (int s = 1; s <= spalten; ++s)
            teile << text(z, s);
        verbunden.liste->AddItem(teile.join(QChar(10)));
        EXPECT_EQ(zellen.liste->AddRow(teile), z);
        // This row gets a function instead of texts. It runs long after the loop has moved on, so
        // the row number is captured by value; by reference it would be lost.
        EXPECT_EQ(spaeter.liste->AddRow(spalten, [&, z](int s) {
            ++gemacht;
            ++gefragt[static_cast<size_t>(z)][static_cast<size_t>(s)];
            return text(z, s);
        }), z);
    }
    EXPECT_EQ(gemacht, 0);
    EXPECT_EQ(spaeter.liste->ColumnCount(), spalten);

    // sorted by the hidden key: only that column's cells are made
    for (Liste *l : {&verbunden, &zellen, &spaeter}) {
        l->liste->setSortColumn(4);
        l->liste->SortList();
    }
    // 200 rows need 200 key cells, one for each row and none of the other columns.
    EXPECT_EQ(gemacht, zeilen);
    QApplication::processEvents();
    // a paint makes the visible rows' cells, each once
    const auto bild = [](const Liste &l) {
        QImage img(l.liste->size(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        l.liste->render(&img);
        return img;
    };
    const QImage soll = bild(verbunden);
    EXPECT_EQ(bild(zellen), soll);
    EXPECT_EQ(bild(spaeter), soll);
    EXPECT_GT(gemacht, zeilen);
    // Showing the list may add fewer than 100 cells to the 200 keys. Making all cells would come
    // to 800.
    EXPECT_LT(gemacht, zeilen + zeilen / 2);
    for (int s = 1; s <= spalten; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(zellen.spalte(s), verbunden.spalte(s));
        EXPECT_EQ(spaeter.spalte(s), verbunden.spalte(s));
    }
    // The column checks above have read every cell again, after the sort and the paint had made
    // some of them. A count of at most 1 means that a text once made is kept.
    for (const auto &z : gefragt)
        for (const int n : z)
            EXPECT_LE(n, 1);
    EXPECT_EQ(spaeter.liste->TipsText(5), verbunden.liste->TipsText(5));
    EXPECT_EQ(spaeter.liste->FindText(QStringLiteral("Müller, Jürgen 3"), -1, 2),
              verbunden.liste->FindText(QStringLiteral("Müller, Jürgen 3"), -1, 2));

    // a cell set by the form replaces the text; a check keeps it
    spaeter.liste->setCellText(0, 2, QStringLiteral("neu"));
    // The check is set in both lists, so that the two cells can still be compared: the text made
    // on demand has to survive it.
    spaeter.liste->setCellCheck(1, 3, 1);
    verbunden.liste->setCellCheck(1, 3, 1);
    EXPECT_EQ(spaeter.liste->CellText(0, 2), QStringLiteral("neu"));
    EXPECT_EQ(spaeter.liste->CellText(1, 3), verbunden.liste->CellText(1, 3));
    EXPECT_EQ(spaeter.liste->CellCheck(1, 3), 1);
}

#include "test_olelistbox.moc"
