/*
 * Shows the rows of one session cursor in an editable table and keeps the cursor on the row of the
 * current cell. Filling reads the cursor from first to last and notes the record numbers in
 * m_saetze, which lead from a grid row back to its record. The cell editor calls back through
 * hooks set in the constructor: entering a cell notes its value, leaving it hands the text to the
 * form's rule and then refills the grid. While a refill moves the current cell, m_fuellen keeps
 * the row change handler quiet.
 */
#include "forms/stapel/korrekturtextraster.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

#include <QHeaderView>
#include <QLocale>

using vz::db::Cursor;
using vz::db::Status;
using Taste = vz::stapel::Zellentaste;

KorrekturTextRaster::KorrekturTextRaster(vz::db::Session &sitzung, const QString &alias, QList<Spalte> spalten,
                                         QWidget *parent)
    : getgrid(parent), m_sitzung(sitzung), m_alias(alias), m_spalten(std::move(spalten))
{
    setColumnCount(int(m_spalten.size()));
    for (int s = 0; s < m_spalten.size(); ++s) {
        setHorizontalHeaderItem(s, new QTableWidgetItem(m_spalten[s].kopf));
        setColumnWidth(s, m_spalten[s].breite);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    m_editor = new vz::stapel::Zelleneditor(this);
    m_editor->feld = [this](int spalte) {
        return spalte >= 0 && spalte < m_spalten.size() ? m_spalten[spalte].feld : QString();
    };
    m_editor->laenge = [this](int spalte) {
        return spalte >= 0 && spalte < m_spalten.size() ? m_spalten[spalte].laenge : 0;
    };
    m_editor->verlassen = [this](int zeile, const QString &feld, const QString &text, Taste taste) {
        return zelleVerlassen(zeile, feld, text, taste);
    };
    // The value is kept under record number and field, as in "17|menge", not under the grid row,
    // so it still belongs to the right cell after a refill has changed the order of the rows.
    m_editor->beimBetreten = [this](int zeile, const QString &feld) {
        if (Cursor *c = cursor(); c && zeile >= 0 && zeile < m_saetze.size() && c->go(m_saetze[zeile]))
            m_eingang.insert(QString::number(m_saetze[zeile]) + u'|' + feld, c->trimmedText(feld));
    };
    // Up and down keep the column and stop at the first and last row. Tab searches to the right in
    // the same row for a cell that is editable and a tab stop; if there is none, the current cell
    // stays.
    m_editor->weiter = [this](int zeile, int spalte, Taste taste) {
        if (taste == Taste::Hoch && zeile > 0)
            setCurrentCell(zeile - 1, spalte);
        else if (taste == Taste::Runter && zeile + 1 < rowCount())
            setCurrentCell(zeile + 1, spalte);
        else if (taste == Taste::Tab)
            for (int s = spalte + 1; s < m_spalten.size(); ++s) {
                QTableWidgetItem *it = item(zeile, s);
                if (it && (it->flags() & Qt::ItemIsEditable) && m_spalten[s].tabstopp) {
                    setCurrentCell(zeile, s);
                    editItem(it);
                    break;
                }
            }
    };
    setItemDelegate(m_editor);
    // A move within one row leaves the cursor alone. If the cursor can't be moved the error is
    // shown, and zeileGewechselt still runs.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (m_fuellen || zeile < 0 || zeile == vorher)
            return;
        if (Status st = zeileSetzen(zeile); !st)
            glDatenfehler(st.error());
        if (zeileGewechselt)
            zeileGewechselt();
    });
}

KorrekturTextRaster::~KorrekturTextRaster()
{
    m_editor->abmelden();
}

Cursor *KorrekturTextRaster::cursor() const
{
    return m_sitzung.cursor(m_alias);
}

int KorrekturTextRaster::spalteVon(const QString &feld) const
{
    for (int s = 0; s < m_spalten.size(); ++s)
        if (m_spalten[s].feld.compare(feld, Qt::CaseInsensitive) == 0)
            return s;
    return -1;
}

Status KorrekturTextRaster::zeileSetzen(int zeile)
{
    Cursor *c = cursor();
    // A row out of range counts as success although the cursor has not moved, so the status alone
    // does not prove that it stands on the row.
    if (!c || zeile < 0 || zeile >= m_saetze.size())
        return {};
    return c->go(m_saetze[zeile]);
}

Status KorrekturTextRaster::fuellen()
{
    Cursor *c = cursor();
    if (!c)
        return m_sitzung.cursorOrError(m_alias).error();
    // 0 stands for "no row to return to", as when the cursor is at its end.
    const qint64 stand = c->onRow() ? c->recno() : 0;
    // The former value is put back at the end, so a refill started inside another one does not
    // switch the row change handler on too early.
    const bool war = m_fuellen;
    m_fuellen = true;
    m_saetze.clear();
    Status st = c->first();
    int zeile = 0;
    const QLocale de(QLocale::German, QLocale::Germany);
    for (; st && !c->eof(); st = c->skip(), ++zeile) {
        m_saetze.append(c->recno());
        // Rows and items already there are reused and rows are added as needed; the surplus is cut
        // after the loop. With 5 old rows and 3 records, rows 0 to 2 are rewritten and rows 3 and
        // 4 go.
        if (rowCount() <= zeile)
            setRowCount(zeile + 1);
        for (int s = 0; s < m_spalten.size(); ++s) {
            const Spalte &sp = m_spalten[s];
            QTableWidgetItem *it = item(zeile, s);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(zeile, s, it);
            }
            if (sp.datum) {
                const QDate d = c->date(sp.feld);
                it->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            } else if (sp.zahl) {
                // The German locale sets the separators: 1234.5 with two decimals shows as
                // 1.234,50.
                const double v = c->number(sp.feld);
                it->setText(sp.leerBeiNull && v == 0 ? QString() : de.toString(v, 'f', sp.dezimalen));
            } else {
                it->setText(c->text(sp.feld).trimmed());
            }
            // The hook can lock a cell of an editable column, but it can't open one in a column
            // that takes no edits.
            const bool bearbeiten = sp.bearbeitbar && (!zellzugang || zellzugang(*c, sp.feld));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (bearbeiten)
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            it->setBackground(farbe ? farbe(*c, sp.feld) : QColor(255, 255, 255));
        }
    }
    if (rowCount() > zeile)
        setRowCount(zeile);
    // The former record may have dropped out of the cursor's rows; the first row then becomes
    // current.
    int aktuell = stand ? int(m_saetze.indexOf(stand)) : -1;
    if (st && aktuell >= 0)
        st = c->go(stand);
    else if (st && !m_saetze.isEmpty()) {
        aktuell = 0;
        st = c->go(m_saetze.front());
    }
    if (aktuell >= 0)
        setCurrentCell(aktuell, qMax(0, currentColumn()));
    m_fuellen = war;
    return st;
}

bool KorrekturTextRaster::zelleVerlassen(int zeile, const QString &feld, const QString &text, Taste taste)
{
    if (zeile < 0 || zeile >= m_saetze.size() || !verlassen)
        return true;
    Cursor *c = cursor();
    if (!c)
        return true;
    if (Status st = c->go(m_saetze[zeile]); !st) {
        glDatenfehler(st.error());
        return false;
    }
    const QString key = QString::number(m_saetze[zeile]) + u'|' + feld;
    // A cell that was left without having been entered through the editor has no noted value; the
    // cursor's present value takes its place.
    QString eingang = m_eingang.value(key, c->trimmedText(feld));
    const bool weiter = verlassen(feld, text, eingang, taste);
    // The rule may have changed the entry value, so it is stored back even after a refusal. The
    // refill also runs in both cases and shows what the cursor holds, not the text typed.
    m_eingang.insert(key, eingang);
    if (Status st = fuellen(); !st)
        glDatenfehler(st.error());
    return weiter;
}
