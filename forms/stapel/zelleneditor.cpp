/*
 * Puts a line edit into a grid cell and turns the way it is left into a call of the grid's rule.
 * createEditor notes the editor, its row and its field in mutable members; a key caught by
 * eventFilter, or the view's commit arriving in setModelData, hands them to verlassen. m_erledigt
 * marks an editor as decided, and the typed text reaches the grid through that call alone, not
 * through the model.
 */
#include "forms/stapel/zelleneditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <optional>

namespace vz::stapel {

Zelleneditor::Zelleneditor(QTableWidget *tabelle) : QStyledItemDelegate(tabelle), m_tabelle(tabelle) {}

QWidget *Zelleneditor::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *ed = new QLineEdit(parent);
    const QString f = feld && !m_abgemeldet ? feld(index.column()) : QString();
    if (laenge)
        if (const int n = laenge(index.column()); n > 0)
            ed->setMaxLength(n);
    if (gross && gross(index.column()))
        QObject::connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
            // setText moves the cursor to the end, so a letter typed in the middle would throw the
            // user there; the old position is put back. setText does not emit textEdited, so the
            // slot does not call itself.
            const int pos = ed->cursorPosition();
            ed->setText(t.toUpper());
            ed->setCursorPosition(pos);
        });
    ed->installEventFilter(const_cast<Zelleneditor *>(this));
    if (beimBetreten && !m_abgemeldet)
        beimBetreten(index.row(), f);
    m_offen = ed;
    m_zeile = index.row();
    m_feld = f;
    m_erledigt = false;
    return ed;
}

void Zelleneditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *ed = static_cast<QLineEdit *>(editor);
    ed->setText(index.data(Qt::EditRole).toString());
    ed->selectAll();
}

// Leaving the cell without one of the keys (a click elsewhere) acts as Tab.
void Zelleneditor::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    if (m_erledigt || editor != m_offen || m_abgemeldet || !verlassen)
        return;
    // Marked before the call, so a second commit while the rule runs finds the cell decided. The
    // answer is not used on this path.
    m_erledigt = true;
    verlassen(m_zeile, m_feld, static_cast<QLineEdit *>(editor)->text(), Zellentaste::Tab);
}

void Zelleneditor::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor == m_offen)
        m_offen = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool Zelleneditor::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(obj, ev);
    auto *ke = static_cast<QKeyEvent *>(ev);
    auto *ed = qobject_cast<QLineEdit *>(obj);
    if (!ed || m_abgemeldet || !verlassen || !m_tabelle)
        return false;
    std::optional<Zellentaste> t;
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    if (enter && (ke->modifiers() & Qt::ControlModifier))
        t = Zellentaste::StrgEnter;
    else if (enter)
        t = Zellentaste::Enter;
    else if (ke->key() == Qt::Key_Tab)
        t = Zellentaste::Tab;
    else if (ke->key() == Qt::Key_Up)
        t = Zellentaste::Hoch;
    else if (ke->key() == Qt::Key_Down)
        t = Zellentaste::Runter;
    if (!t)
        return QStyledItemDelegate::eventFilter(obj, ev);
    const int zeile = m_zeile;
    if (!verlassen(zeile, m_feld, ed->text(), *t)) {
        // refused: the cell keeps the focus and what was typed
        return true;
    }
    m_erledigt = true;
    // Column and row are taken before closing: the next editor overwrites m_zeile.
    const int spalte = m_tabelle->currentColumn();
    emit closeEditor(ed, QAbstractItemDelegate::NoHint);
    if (weiter)
        weiter(zeile, spalte, *t);
    return true;
}

} // namespace vz::stapel
