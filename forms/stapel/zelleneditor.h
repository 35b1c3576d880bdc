#pragma once

#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;
class QTableWidget;

// The cell editor of the batch correction grids: a line edit per cell whose
// leaving by Enter, Tab, Up, Down or Ctrl+Enter (or a click elsewhere, taken
// as Tab) is handed to the grid's rule for the cell. A refused cell keeps the
// focus with what was typed; an accepted one closes and the grid moves on.
namespace vz::stapel {

// How a cell is left: Enter, Tab, Up, Down, or Ctrl+Enter (the selection).
enum class Zellentaste { Enter, Tab, Hoch, Runter, StrgEnter };

class Zelleneditor : public QStyledItemDelegate {
public:
    explicit Zelleneditor(QTableWidget *tabelle);

    // The cursor field shown in a column.
    std::function<QString(int spalte)> feld;
    // The cell's rule; false: refused, the editor stays open.
    std::function<bool(int zeile, const QString &feld, const QString &text, Zellentaste taste)> verlassen;
    // Where the grid goes after an accepted cell.
    std::function<void(int zeile, int spalte, Zellentaste taste)> weiter;
    // A cell is entered (the grid keeps what it held).
    std::function<void(int zeile, const QString &feld)> beimBetreten;
    // The longest text of a column (0 or none: no limit).
    std::function<int(int spalte)> laenge;
    // Whether a column takes its keys in capitals (none: no column).
    std::function<bool(int spalte)> gross;

    // The grid is going: an editor closed now decides nothing.
    void abmelden() { m_abgemeldet = true; }
    bool offen() const { return m_offen != nullptr; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QPointer<QTableWidget> m_tabelle;
    bool m_abgemeldet = false;
    mutable QWidget *m_offen = nullptr;
    mutable int m_zeile = -1;
    mutable QString m_feld;
    mutable bool m_erledigt = false;
};

} // namespace vz::stapel
