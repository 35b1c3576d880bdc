#pragma once

#include "platform/report/result.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QChart;
class QChartView;

namespace vz::db {
class Session;
}

// The chart control: a chart drawn with Qt Charts from a data sheet, with the
// chart kinds by number, a title, a legend, axis titles, data labels, fonts,
// and the export of the chart as a GIF picture (also without ever being shown).
//
// The data sheet is a grid of cells addressed by row and column from 1. Row 1
// holds the column headers, column 1 the row headers, and item (r, c) of the
// chart lives in cell (r + 1, c + 1); cell (1, 1) is not used. Each data row
// is a series of the chart (its header names it in the legend), each data
// column a category (its header labels the category, or the slice of a pie):
//   bars and columns  one bar per row in every column's group;
//   pies              the first row, one slice per column.
//
// Chart kinds (the chart-type numbers):
//   57 "Balken" and 60 "Balken 3D": clustered horizontal bars;
//   51 "Säulen gruppiert", 54 "Säulen 3D gruppiert", -4100 "Säulen 3D":
//      clustered columns;
//   5 "Kreis" and -4102 "Kreis 3D": a pie; 69 "Kreis explodiert" and
//      70 "Kreis 3D explodiert": a pie with its slices pulled apart.
// The 3-D kinds are drawn flat. Any other number draws clustered columns.
class olegraph : public QWidget {
    Q_OBJECT

public:
    explicit olegraph(QWidget *parent = nullptr);
    ~olegraph() override;

    // True for the pie kinds (5, -4102, 69, 70).
    static bool istKreis(int charttype);

    // ---- properties
    // Whether the user can work in the chart (select and move its parts).
    bool allowedit() const { return m_allowedit; }
    void setAllowedit(bool an);
    // Whether the chart shows (the control stays).
    bool chartEnabled() const { return m_enabled; }
    void setChartEnabled(bool an);
    int charttype() const { return m_charttype; }
    void setCharttype(int typ);
    // The title; "" when the chart has none.
    QString caption() const;
    // Trims the text (an empty one becomes "Grafik") and shows it as the
    // title. A carriage return (or line feed) starts a second line.
    void setCaption(const QString &text);
    bool haslegend() const { return m_legende; }
    // The legend, without a background fill.
    void setHaslegend(bool an);
    // The data rows: the cells of sheet column 2 from sheet row 2 downwards,
    // as long as each holds a number. Read only.
    int rows() const;
    // The data columns: the cells of sheet row 2 from sheet column 2
    // rightwards, as long as each holds a number. Read only.
    int cols() const;
    // The chart's axes: 2 for bars and columns (1 the categories, 2 the
    // values), 0 for a pie. Read only.
    int axes() const;
    bool hasdatalabels() const { return m_datenbeschriftung; }
    void setHasdatalabels(bool an);

    // ---- the data sheet
    // Empties the sheet (all its rows).
    void clear();
    // Adds a data column after the last one: on a sheet without data rows the
    // first row header becomes "Zeile 1" and one row counts; the caption is
    // the given text, or without one "Spalte " and the column's number; every
    // row's cell of the new column holds 0.
    void addcol(const std::optional<QString> &caption = std::nullopt);
    // The same for a row: on a sheet without data columns the first column
    // header becomes "Spalte 1"; without a caption "Zeile " and the row's
    // number; every column's cell of the new row holds 0.
    void addrow(const std::optional<QString> &caption = std::nullopt);
    // Headers and items; a cell that holds no text gives "", one that holds
    // no number 0.
    QString getrowheader(int row) const;
    void setrowheader(int row, const QString &text);
    QString getcolheader(int col) const;
    void setcolheader(int col, const QString &text);
    double getitem(int row, int col) const;
    void setitem(int row, int col, double value);
    // A sheet cell itself (row and column from 1; invalid when empty).
    QVariant zelle(int row, int col) const;
    void setZelle(int row, int col, const QVariant &wert);

    // ---- axes, labels, fonts
    // For an axis number from 1 to axes(): an empty text switches the axis
    // title off, another text switches it on with that text; other numbers do
    // nothing.
    void setaxiscaption(int axis, const QString &text);
    // Switches the data labels on when they are off and sets their number
    // format code ("0", "0.00", "#,##0.0"): the labels of pie slices show the
    // value with as many decimals as the code has after its point and
    // thousands separators when it has ","; bar labels show the values as the
    // component writes them (German decimal comma).
    void setdatalabelformat(const QString &format);
    // Gives parts of the chart a font: bit 1 the title, 2 the legend, 4 the
    // tick labels of the axes, 8 the axis titles, 16 the data labels; flags 0
    // stand for 30 (all but the title). A name sets the family, a size above 0
    // the point size, a style the bold ("B") and italic ("I") switches, any
    // case (a style without a letter switches it off).
    void setfont(int flags, const QString &name, double size, const QString &style);
    // The font given to a part (bit as above) by setfont; nullopt when none.
    std::optional<QFont> schrift(int bit) const;
    // The charting component's name and version.
    QString getversion() const;

    // Fills the sheet from the cursor `curGraph` of `sitzung` (the current
    // session when none is given): one column per field, headed by the
    // field's name; one row per record ("Zeile " and its number), its items
    // the record's values of the fields named by the column headers. Nothing
    // changes when the cursor is not open or has no fields. The selected
    // cursor stays selected.
    void anzeigen(vz::db::Session *sitzung = nullptr);

    // ---- output
    // The chart as a picture of `groesse` (default: the control's size when
    // it shows, else 600 by 400); the colours of its series (bars, slices)
    // into `reihenfarben` when given.
    QImage bild(QSize groesse = QSize(), QList<QColor> *reihenfarben = nullptr) const;
    // Exports the chart into a picture file with a filter name; "GIF" (any
    // case) writes a GIF file, which keeps the white and the series colours
    // exactly; every other filter is refused with
    // "Das Grafikformat <filter> wird nicht unterstützt.".
    vz::report::Outcome exportieren(const QString &datei, const QString &filter, QSize groesse = QSize()) const;

    // The chart as it shows now (rebuilt from the sheet and the settings).
    QChart *chart() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QChart *neuerChart() const;
    void geaendert();
    void neuAufbauen();

    QChartView *m_view = nullptr;
    QMap<int, QMap<int, QVariant>> m_zellen;
    int m_charttype = 51;
    QString m_titel;
    bool m_titelAn = false;
    bool m_legende = true;
    bool m_datenbeschriftung = false;
    int m_beschriftungStellen = -1; // decimals of the data labels; -1 as the value needs
    bool m_beschriftungTausender = false;
    bool m_allowedit = false;
    bool m_enabled = true;
    QMap<int, QString> m_achsentitel;
    QMap<int, QFont> m_schriften;
    bool m_veraltet = true;
};
