#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QTreeView;

namespace vz::ui::detail {
class ListenModell;
class ListenAnsicht;
struct ListenZeile;
} // namespace vz::ui::detail

// The multi-column list of the system: every list a user reads or picks from.
//
// Numbering: rows from 0 (ListIndex -1 = no current row), columns from 1. A row
// is added as one text whose column texts are joined by the break character,
// the line feed (character 10); an empty column is an empty piece, so a row
// text may begin with a line feed. AddRow takes the cells themselves, or the
// number of cells and a function that makes a cell's text when first needed. A carriage return inside a column starts a
// second, smaller line in that cell. Cells hold text; numbers and dates are
// added formatted. A column of width 0 is invisible (lists keep record keys and
// sort keys there).
//
// Colours: the header and the alternating row colours come from the list's own
// colour texts ("r,g,b") or, where those are empty, from the settings
// `oleListboxKopfHintergrundFarbe`, `oleListboxKopfSchriftFarbe`,
// `oleListboxAlternativeFarbeGerade` and `oleListboxAlternativeFarbeUngerade`
// (read through vz::ui::einstellung). Without a settings source the list keeps
// its own colours. Row 0 counts as even.
//
// Keys: Enter runs the double-click handling; every typed character moves to
// the next row after the current one whose text in the sort column begins with
// it (ignoring case and leading blanks), searching again from the top when no
// later row matches; the row found becomes current, is scrolled to the top and
// raises Click. Enter never reaches the form, so a dialog's default button is
// not pressed a second time.
//
// Sorting (SortList, or a click on a header): by the text of the sort column,
// ascending (SortDirection 0) or descending (1), stable. A column holds numbers
// when every non-empty cell is a number in German notation ("1.234,50", "-3");
// dates when every non-empty cell is a date dd.mm.yyyy (optionally followed by
// a time hh:mm or hh:mm:ss); otherwise text, compared by German collation
// (ä with a, ß with ss, case second). Empty cells sort first. setColumnType
// fixes the kind of a column instead. The current row and the selected rows
// stay with their rows. A click on a header raises PreSort(column) first; a
// handler may call SortNewColumn(n) to sort by column n (a hidden sort key)
// instead. A second click on the same header sorts the other way round.
//
// Events, as signals: Click (a row clicked, or found by type-ahead), DblClick,
// RightClick(row, column), Change (the user moved the current row),
// ItemClick(row, column), ItemDblClick(row, column), CheckClick(row, column,
// value) for a click on a check box (the list does not change the check: the
// form sets the other value itself), KeyPress(key code, shift), KeyDown(key,
// shift) and PreSort(column). Shift states: 1 Shift, 2 Ctrl, 4 Alt. Programmatic
// changes (ListIndex, filling, sorting) raise no Change.
//
// Row and column arguments outside the list are ignored by setters and give
// "", 0 or an invalid colour from getters.
class olelistbox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int Selected READ Selected WRITE setSelected)
    Q_PROPERTY(int TopRow READ TopRow WRITE setTopRow)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE setMultiSelect)
    Q_PROPERTY(int ColumnCount READ ColumnCount WRITE setColumnCount)
    Q_PROPERTY(QString ColumnWidths READ ColumnWidths WRITE setColumnWidths)
    Q_PROPERTY(int SortColumn READ SortColumn WRITE setSortColumn)
    Q_PROPERTY(int SortDirection READ SortDirection WRITE setSortDirection)
    Q_PROPERTY(QString TitleText READ TitleText WRITE setTitleText)
    Q_PROPERTY(int SubTextIndent READ SubTextIndent WRITE setSubTextIndent)
    Q_PROPERTY(bool ReadyToFill READ ReadyToFill WRITE setReadyToFill)
    Q_PROPERTY(QString doppelclickmethode READ doppelclickmethode WRITE setDoppelclickmethode)
    Q_PROPERTY(QString kopfhintergrundfarbe READ kopfhintergrundfarbe WRITE setKopfhintergrundfarbe)
    Q_PROPERTY(QString kopfschriftfarbe READ kopfschriftfarbe WRITE setKopfschriftfarbe)
    Q_PROPERTY(QString alternativefarbegerade READ alternativefarbegerade WRITE setAlternativefarbegerade)
    Q_PROPERTY(QString alternativefarbeungerade READ alternativefarbeungerade WRITE setAlternativefarbeungerade)
    Q_PROPERTY(QColor HeaderBackColor READ HeaderBackColor WRITE setHeaderBackColor)
    Q_PROPERTY(QColor HeaderForeColor READ HeaderForeColor WRITE setHeaderForeColor)
    Q_PROPERTY(QColor AltColorEven READ AltColorEven WRITE setAltColorEven)
    Q_PROPERTY(QColor AltColorOdd READ AltColorOdd WRITE setAltColorOdd)

public:
    // How a column sorts: Automatisch looks at the cells at every sort.
    enum class Spaltenart { Automatisch, Text, Zahl, Datum };

    // The default of `doppelclickmethode`: the OK button of a selection dialog.
    static const QString StandardDoppelclickmethode;

    explicit olelistbox(QWidget *parent = nullptr);
    ~olelistbox() override;

    // ---- Rows ----------------------------------------------------------------
    // Appends a row and answers its row number (0 for the first row).
    int AddItem(const QString &zeilentext);
    // Inserts a row before row `vorZeile` (at the end when it lies beyond the
    // last row) and answers its row number.
    int InsertItem(const QString &zeilentext, int vorZeile);
    // Appends a row given by its cells, column 1 first: the row AddItem makes
    // of their texts joined by the break character, without joining them.
    int AddRow(const QStringList &zellen);
    // Appends a row of `spalten` cells whose texts `zelle(spalte)` makes when
    // the list first needs each of them (to draw, read, sort or search it):
    // for long lists of which a user sees a few rows, a row's values kept and
    // formatted on demand. Each cell is asked once; the texts hold no carriage
    // return. Setting a cell's text, check or picture makes its text first.
    int AddRow(int spalten, std::function<QString(int spalte)> zelle);
    void RemoveItem(int zeile);
    void RemoveSelected();
    void ClearList();
    int ListCount() const;

    QString CellText(int zeile, int spalte) const;
    void setCellText(int zeile, int spalte, const QString &text);
    // 0 or 1; a cell shows a check box once a value has been set.
    int CellCheck(int zeile, int spalte) const;
    void setCellCheck(int zeile, int spalte, int wert);
    // The number of a picture of the picture list (setPicture); 0 = none.
    int CellPicture(int zeile, int spalte) const;
    void setCellPicture(int zeile, int spalte, int bild);
    void setPicture(int nummer, const QIcon &bild);

    // Text and background colour of a row; an invalid colour = the list's own.
    QColor ListForeColor(int zeile) const;
    void setListForeColor(int zeile, const QColor &farbe);
    QColor ListBackColor(int zeile) const;
    void setListBackColor(int zeile, const QColor &farbe);
    // 2 = the row in bold, 0 = normal.
    int ListFontBold(int zeile) const;
    void setListFontBold(int zeile, int wert);

    // A text shown under a row, in an area of the given height.
    QString ListSubText(int zeile) const;
    void setListSubText(int zeile, const QString &text);
    int ListSubHeight(int zeile) const;
    void setListSubHeight(int zeile, int hoehe);
    // The height the row's subtext needs at the list's present width.
    int CalcSubTextHeight(int zeile) const;
    int SubTextIndent() const;
    void setSubTextIndent(int einzug);

    // A title line above the list; empty = none.
    QString TitleText() const;
    void setTitleText(const QString &text);

    // ---- Current row and selection ------------------------------------------
    int ListIndex() const;
    // Makes the row current and selects it (in a multi-select list the other
    // selected rows stay selected); -1 clears the current row and the selection.
    void setListIndex(int zeile);
    // The same as ListIndex; forms save and restore it around a refill.
    int Selected() const;
    void setSelected(int zeile);
    // The first row in the visible area; setting it scrolls that row to the top.
    int TopRow() const;
    void setTopRow(int zeile);
    bool MultiSelect() const;
    void setMultiSelect(bool mehrere);
    bool ListSelect(int zeile) const;
    void setListSelect(int zeile, bool ausgewaehlt);

    // ---- Sorting and searching -----------------------------------------------
    int SortColumn() const;
    void setSortColumn(int spalte);
    int SortDirection() const;
    void setSortDirection(int richtung);
    void SortList();
    // Inside a PreSort handler: sort by this column instead of the clicked one.
    void SortNewColumn(int spalte);
    Spaltenart ColumnType(int spalte) const;
    void setColumnType(int spalte, Spaltenart art);

    // The first row after `abZeile` (-1 = from the top) whose text in `spalte`
    // begins with `text` (`teilweise`) or equals it, leading and trailing
    // blanks of the cell aside; case counts only with `grossKlein`. -1 = none.
    int FindText(const QString &text, int abZeile, int spalte, bool teilweise = true,
                 bool grossKlein = false) const;

    // ---- Columns --------------------------------------------------------------
    int ColumnCount() const;
    void setColumnCount(int anzahl);
    QString ColumnText(int spalte) const;
    void setColumnText(int spalte, const QString &text);
    // Width in pixels; 0 hides the column.
    int ColumnWidth(int spalte) const;
    void setColumnWidth(int spalte, int breite);
    // All widths as one text, column 1 first, separated by commas ("50,200,0"),
    // as the `columnsto...aw` settings hold them. Setting it takes the widths of
    // as many columns as the text names; an entry that is no whole number leaves
    // that column's width as it is.
    QString ColumnWidths() const;
    void setColumnWidths(const QString &breiten);
    Qt::Alignment ColumnAlignment(int spalte) const;
    void setColumnAlignment(int spalte, Qt::Alignment ausrichtung);
    // The width a column needs to show each of `texte` whole in the row font:
    // the widest text and the margin a cell keeps on either side.
    int textSpaltenbreite(const QStringList &texte) const;

    // ---- Fonts ----------------------------------------------------------------
    // The font of the rows, of the header and of the subtexts.
    QFont ListFont() const;
    void setListFont(const QFont &font);
    QFont HeaderFont() const;
    void setHeaderFont(const QFont &font);
    QFont SubTextFont() const;
    void setSubTextFont(const QFont &font);
    // The rule run on every size change: the subtext font takes the row font's
    // size when that lies strictly between 8 and 16 points, else 9.75 points; a
    // row font without a point size (given in pixels) leaves it unchanged.
    void SubTextFontAnpassen();

    // ---- Colours --------------------------------------------------------------
    QString kopfhintergrundfarbe() const { return m_kopfhintergrundfarbe; }
    void setKopfhintergrundfarbe(const QString &farbe);
    QString kopfschriftfarbe() const { return m_kopfschriftfarbe; }
    void setKopfschriftfarbe(const QString &farbe);
    QString alternativefarbegerade() const { return m_alternativefarbegerade; }
    void setAlternativefarbegerade(const QString &farbe);
    QString alternativefarbeungerade() const { return m_alternativefarbeungerade; }
    void setAlternativefarbeungerade(const QString &farbe);
    // Sets the four colours from the list's own colour texts or the settings
    // (done when the list is created and whenever a colour text changes). A
    // text that is not three numbers 0 to 255 leaves that colour as it is.
    void FarbenSetzen();

    QColor HeaderBackColor() const { return m_kopfHintergrund; }
    void setHeaderBackColor(const QColor &farbe);
    QColor HeaderForeColor() const { return m_kopfSchrift; }
    void setHeaderForeColor(const QColor &farbe);
    QColor AltColorEven() const;
    void setAltColorEven(const QColor &farbe);
    QColor AltColorOdd() const;
    void setAltColorOdd(const QColor &farbe);

    // ---- Tool tips ------------------------------------------------------------
    // The columns whose trimmed texts, joined by single blanks, make a row's
    // tool tip (default columns 1 and 2).
    QList<int> tipstextinhalt() const { return m_tipsSpalten; }
    void setTipstextinhalt(const QList<int> &spalten);
    QString TipsText(int zeile) const;

    // ---- Double click ---------------------------------------------------------
    // A member of the form and its call, written as a path from the form
    // ("butWeiterAbbrechen.command1.click()", "bearbeiten()"): the objects by
    // their object names, the last part a slot or invokable method without
    // arguments; names ignore case, umlauts may be written transliterated. The
    // form is the nearest enclosing widget in which the path names a member.
    // Run on double click and Enter; empty = nothing is run.
    QString doppelclickmethode() const { return m_doppelclickmethode; }
    void setDoppelclickmethode(const QString &methode) { m_doppelclickmethode = methode; }
    // Runs `doppelclickmethode`; false when it is empty or names no member.
    bool DoppelclickmethodeAusfuehren();

    bool ReadyToFill() const { return m_readyToFill; }
    void setReadyToFill(bool bereit) { m_readyToFill = bereit; }
    // Paints the list again.
    void Redraw();
    // The column separator of row texts: the line feed.
    static QChar breakchar() { return QChar(10); }

    // The view inside the list (for the resizer and for tests).
    QTreeView *ansicht() const;

signals:
    void Click();
    void DblClick();
    void RightClick(int zeile, int spalte);
    void Change();
    void ItemClick(int zeile, int spalte);
    void ItemDblClick(int zeile, int spalte);
    void CheckClick(int zeile, int spalte, int wert);
    void KeyPress(int tastencode, int umschalt);
    void KeyDown(int taste, int umschalt);
    void PreSort(int spalte);

protected:
    // The double-click handling that Enter runs too: raises DblClick, then runs
    // `doppelclickmethode`. Derived lists replace it (and may call it).
    virtual void DblClickBehandeln();
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class vz::ui::detail::ListenAnsicht;
    // Key handling of the view; true when the key is used up.
    bool tasteBehandeln(QKeyEvent *event);
    bool typeAhead(const QString &zeichen);
    int zeileEinfuegen(vz::ui::detail::ListenZeile &&zeile, int vorZeile);
    void kopfGeklickt(int abschnitt);
    void kopfStilSetzen();
    int ersteSichtbareSpalte() const;
    void spaltenSichern(int spalte);

    class Stille;

    vz::ui::detail::ListenModell *m_modell = nullptr;
    vz::ui::detail::ListenAnsicht *m_ansicht = nullptr;
    QLabel *m_titel = nullptr;

    QString m_kopfhintergrundfarbe, m_kopfschriftfarbe, m_alternativefarbegerade, m_alternativefarbeungerade;
    QColor m_kopfHintergrund, m_kopfSchrift;
    QString m_doppelclickmethode;
    QList<int> m_tipsSpalten{1, 2};
    QList<int> m_breiten; // per column, from column 1
    QList<Qt::Alignment> m_ausrichtung;
    QList<Spaltenart> m_arten;
    int m_sortSpalte = 1;
    int m_sortRichtung = 0;
    int m_sortiertNach = 0; // column of the last sort, 0 = not sorted since the fill
    int m_neueSortSpalte = 0;
    bool m_inPreSort = false;
    bool m_readyToFill = false;
    int m_stille = 0; // > 0 while the list itself changes the current row
};
