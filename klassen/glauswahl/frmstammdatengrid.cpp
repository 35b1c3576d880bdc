/*
 * Keeps a two-column grid in step with the current record of the form's main table. The verbs let
 * frmstammdaten move or change the record and then rebuild the whole grid from the table with
 * gridAufTabelle. In the other direction, a change of the grid's row runs zeileZeigen, which moves
 * the table and reloads the fields. The flag m_fuellt separates the two: while a fill runs, row
 * changes in the grid do not act on the table.
 */
#include "klassen/glauswahl/frmstammdatengrid.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QTimer>

namespace {

const QString kSatzmarke = QStringLiteral("▶");

} // namespace

frmstammdatengrid::frmstammdatengrid(const QString &formName, QWidget *parent)
    : vz::kl::Kleintabelleneditor(formName, parent)
{
    labAendernNeu->setVisible(false);

    getGrid = new getgrid(this);
    getGrid->setObjectName(QStringLiteral("getGrid"));
    getGrid->setGeometry(16, 28, 294, 250);
    getGrid->setColumnCount(2);
    getGrid->setColumnWidth(0, 80);
    getGrid->setColumnWidth(1, 190);
    getGrid->horizontalHeader()->setVisible(false);
    getGrid->horizontalHeader()->setStretchLastSection(true);
    getGrid->verticalHeader()->setVisible(true); // the record mark
    getGrid->verticalHeader()->setFixedWidth(14);
    getGrid->setShowGrid(true);
    getGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    getGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    getGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    getGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    getGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    getGrid->setProperty("lSuchFeld", true);
    // Both objects need the filter: focus events reach the grid itself, mouse presses reach its
    // viewport.
    getGrid->installEventFilter(this);
    getGrid->viewport()->installEventFilter(this);
    getSuchfeld->installEventFilter(this);
    // the search field lies below the grid, in the frame " Alle "
    setTabOrder(getGrid, getSuchfeld);

    // A move between the two columns of one row changes nothing. During a fill the signal is
    // ignored too, since zeileZeigen would otherwise move the cursor that the fill is reading
    // with.
    connect(getGrid, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (m_fuellt || zeile == vorher)
            return;
        zeileZeigen();
    });
}

frmstammdatengrid::~frmstammdatengrid() = default;

bool frmstammdatengrid::Init()
{
    if (!Kleintabelleneditor::Init())
        return false;
    getGrid->setFocus(Qt::OtherFocusReason);
    getSuchfeld->setFocus(Qt::OtherFocusReason);
    // This call also fills the grid, through the override below. Its answer is not used, so the
    // form opens whatever it gives.
    ErsterSatz();
    return true;
}

// ------------------------------------------------------------ the grid

void frmstammdatengrid::gridAufTabelle()
{
    // Reads all rows in the cursor's present order and puts the cursor back on the record it stood
    // on. Callers therefore set the order and the position first.
    vz::db::Cursor *c = hauptTabelle();
    m_fuellt = true;
    getGrid->setRowCount(0);
    if (!c) {
        m_fuellt = false;
        return;
    }
    // 0 stands for "no current record"; then nothing is restored after the loop and no grid row
    // becomes current.
    const qint64 merk = c->onRow() ? c->recno() : 0;
    int ziel = -1;
    QStringList marken;
    vz::db::Status s = c->first();
    while (s.ok() && !c->eof()) {
        const int zeile = getGrid->rowCount();
        getGrid->insertRow(zeile);
        auto *nr = new QTableWidgetItem(nummerText(c->value(nummernfeld())));
        // The record number ties the grid row to its record, so zeileZeigen finds it again
        // whatever order the rows were read in.
        nr->setData(Qt::UserRole, c->recno());
        getGrid->setItem(zeile, 0, nr);
        getGrid->setItem(zeile, 1, new QTableWidgetItem(c->value(feldbez).toString().trimmed()));
        if (c->recno() == merk)
            ziel = zeile;
        marken << QString();
        s = c->skip();
    }
    if (s.ok() && merk != 0)
        s = c->go(merk);
    if (!s.ok())
        glDatenfehler(s.error());
    if (ziel >= 0)
        marken[ziel] = kSatzmarke;
    // The empty labels matter as well: they create the header items whose text zeileZeigen later
    // changes.
    getGrid->setVerticalHeaderLabels(marken);
    // The column the user was in is kept; 0 is taken when there was none.
    if (ziel >= 0)
        getGrid->setCurrentCell(ziel, getGrid->currentColumn() < 0 ? 0 : getGrid->currentColumn());
    else
        getGrid->setCurrentCell(-1, -1);
    m_fuellt = false;
}

void frmstammdatengrid::listboxfuellen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    // Goes to the first record before the fill, so the earlier position is given up and the grid
    // starts on its first row.
    if (const vz::db::Status s = c->first(); !s)
        glDatenfehler(s.error());
    gridAufTabelle();
}

void frmstammdatengrid::zeileZeigen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    const int zeile = getGrid->currentRow();
    const QTableWidgetItem *nr = zeile >= 0 ? getGrid->item(zeile, 0) : nullptr;
    // The table moves only when it stands on another record. Without a current grid row it stays
    // where it is, and the fields are still reloaded below.
    if (nr && nr->data(Qt::UserRole).toLongLong() != c->recno()) {
        if (const vz::db::Status s = c->go(nr->data(Qt::UserRole).toLongLong()); !s)
            glDatenfehler(s.error());
    }
    for (int i = 0; i < getGrid->rowCount(); ++i)
        if (QTableWidgetItem *kopf = getGrid->verticalHeaderItem(i))
            kopf->setText(i == zeile ? kSatzmarke : QString());
    CursorFuellen();
    Refresh();
}

// ------------------------------------------------------------ verbs

bool frmstammdatengrid::ErsterSatz()
{
    if (!frmstammdaten::ErsterSatz())
        return false;
    gridAufTabelle();
    return true;
}

bool frmstammdatengrid::LetzterSatz()
{
    if (!frmstammdaten::LetzterSatz())
        return false;
    gridAufTabelle();
    return true;
}

bool frmstammdatengrid::NaechsterSatz()
{
    if (!frmstammdaten::NaechsterSatz())
        return false;
    gridAufTabelle();
    // Unlike the other moves this one takes the focus into the grid, which runs the save question
    // in eventFilter.
    getGrid->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmstammdatengrid::VorherigerSatz()
{
    if (!frmstammdaten::VorherigerSatz())
        return false;
    gridAufTabelle();
    return true;
}

bool frmstammdatengrid::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    gridAufTabelle();
    getNr->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmstammdatengrid::Speichern()
{
    // Read before the save, as the base call may end the new mode; after a new record the focus
    // goes to the grid.
    const bool neu = ModusNeu;
    if (!frmstammdaten::Speichern())
        return false;
    getGrid->setEnabled(true);
    getSuchfeld->setEnabled(true);
    gridAufTabelle();
    if (neu)
        getGrid->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmstammdatengrid::Verwerfen()
{
    frmstammdaten::Verwerfen();
    getGrid->setEnabled(true);
    getSuchfeld->setEnabled(true);
    gridAufTabelle();
    Refresh();
    return true;
}

bool frmstammdatengrid::Loeschen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow()) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag ausgewählt !"));
        return false;
    }
    const bool geloescht = frmstammdaten::Loeschen();
    // The grid is rebuilt whether or not the record was deleted; the answer still tells which.
    gridAufTabelle();
    if (!c->onRow())
        leereTabelleFlags();
    CursorFuellen();
    Refresh();
    return geloescht;
}

// ------------------------------------------------------------ search field, description, entering the grid

void frmstammdatengrid::suchen(const QString &text)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    const double wert = zahlwert(text);
    // "12" has the value 12 and is looked up by number; a text with the value 0 goes to the
    // description order.
    const bool nachNummer = wert > 0;
    const QString tag = nachNummer ? nummernTag() : bezeichnungsTag();
    if (tag.isEmpty())
        return; // a table without a description tag is searched by number only
    vz::db::Status s = c->setOrder(tag);
    if (s.ok()) {
        const vz::db::FieldDef *f = c->table().field(nachNummer ? nummernfeld() : feldbez);
        QVariant wertDerSuche;
        vz::db::SeekMode art = vz::db::SeekMode::Prefix;
        if (nachNummer && nummerIstZahl()) {
            art = vz::db::SeekMode::Exact;
            // An integer field is searched with a whole number, so 12.7 looks for 12.
            wertDerSuche = f && f->type == vz::db::FieldType::Integer ? QVariant(qint64(wert)) : QVariant(wert);
        } else {
            // Cut to the field's width, so the search key is never longer than the values stored
            // there.
            wertDerSuche = f && f->width > 0 ? vz::db::cutText(text, f->width) : text;
        }
        const auto gefunden = c->seek(wertDerSuche, art, true);
        if (!gefunden)
            s = gefunden.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    gridAufTabelle();
    // The fill suppresses the grid's signal, so the fields of the record found have to be loaded
    // by this direct call.
    zeileZeigen();
    // Focus and cursor return to the end of the typed text, so that typing can go on.
    getSuchfeld->setFocus(Qt::OtherFocusReason);
    getSuchfeld->setCursorPosition(getSuchfeld->text().size());
}

void frmstammdatengrid::bezeichnungBestaetigt()
{
    // While a new record is being entered the grid is left as it is.
    if (!ModusNeu)
        gridAufTabelle();
}

bool frmstammdatengrid::eventFilter(QObject *objekt, QEvent *e)
{
    // Swallowing the press keeps both the focus and the current row unchanged. Once the grid has
    // the focus, clicks in it ask nothing.
    if (getGrid && objekt == getGrid->viewport() && e->type() == QEvent::MouseButtonPress && !getGrid->hasFocus()) {
        // entering the grid by a click: the save question first
        if (!geaendertspeichern())
            return true;
    } else if (getGrid && objekt == getGrid && e->type() == QEvent::FocusIn) {
        if (!geaendertspeichern()) {
            // Abbrechen: the grid does not take the focus
            QTimer::singleShot(0, this, [this] {
                // The focus change is still being processed here, so giving it back waits for the
                // event loop; by then the focus may have moved on, hence the check.
                if (getGrid->hasFocus())
                    getBez->setFocus(Qt::OtherFocusReason);
            });
        }
    } else if (getSuchfeld && objekt == getSuchfeld && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab) {
            // With the signals blocked, emptying the field is not reported as a change of its
            // text, and the record found stays current. The key itself still goes on to the base.
            const QSignalBlocker still(getSuchfeld);
            getSuchfeld->clear();
        }
    }
    return frmstammdaten::eventFilter(objekt, e);
}
