/*
 * Keeps a two-column list in step with a table without reading it again after each change: one
 * pass fills the list, then saves and deletions patch single rows. The number in column 1 links a
 * list row to its table row, because row indexes shift when rows come and go. The list's current
 * index can run ahead of m_gezeigt, the row whose fields are on display, and that difference marks
 * a pending change of row. Clicks, the search field and the navigation verbs settle unsaved
 * changes first and end in zeileZeigen, which puts the table on the row.
 */
#include "klassen/glauswahl/frmstammdatenliste.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QSignalBlocker>

namespace {

const QString textAendern = QStringLiteral("ändern");

} // namespace

frmstammdatenliste::frmstammdatenliste(const QString &formName, QWidget *parent)
    : vz::kl::Kleintabelleneditor(formName, parent)
{
    setModal(true);
    F10 = [this] { Speichern(); };

    getListbox = new olelistbox(this);
    getListbox->setObjectName(QStringLiteral("getListbox"));
    getListbox->setColumnCount(2);
    getListbox->setColumnWidths(QStringLiteral("80,300"));
    getListbox->setGeometry(16, 28, 294, 250);
    getListbox->setProperty("lSuchFeld", true);
    // By the time the click arrives the list already has its new index, while m_gezeigt still
    // names the row on display; zeileWechseln works from that difference.
    connect(getListbox, &olelistbox::Click, this, [this] { zeileWechseln(getListbox->ListIndex()); });
    getSuchfeld->installEventFilter(this);
    setTabOrder(getListbox, getSuchfeld);

    // the mode label of the class labaendernneu in place of the card's plain one
    delete labAendernNeu;
    labAendernNeuListe = new labaendernneu(this);
    labAendernNeuListe->setObjectName(QStringLiteral("labAendernNeu"));
    labAendernNeuListe->setText(QString());
    // The delete above left the inherited pointer dangling, so it has to point at the new label
    // before anything uses it.
    labAendernNeu = labAendernNeuListe;
}

frmstammdatenliste::~frmstammdatenliste() = default;

bool frmstammdatenliste::Init()
{
    if (!Kleintabelleneditor::Init())
        return false;
    // The inherited Init has already filled the list through listboxfuellen, so the first row can
    // be shown here; for an empty table the index becomes -1 and the mode label stays empty.
    ErsterSatz();
    return true;
}

// ------------------------------------------------------------ the list

void frmstammdatenliste::listboxfuellen()
{
    vz::db::Cursor *c = hauptTabelle();
    getListbox->ClearList();
    // Indexes from before the refill mean nothing now. While this is -1, zeileWechseln asks no
    // save question; zeileZeigen sets it again.
    m_gezeigt = -1;
    if (!c)
        return;
    // The fill runs on the form's own main table, so the order it finds is put back after the
    // pass.
    const QString vorher = c->order();
    // without a description tag the list keeps the number order
    const QString tag = lSortAlpha && !bezeichnungsTag().isEmpty() ? bezeichnungsTag() : nummernTag();
    vz::db::Status s = c->setOrder(tag);
    if (s.ok())
        s = c->first();
    while (s.ok() && !c->eof()) {
        // The number goes in through nummerText because zeileVonNummer later compares this cell
        // character by character with such a text.
        getListbox->AddItem(nummerText(c->value(nummernfeld())) + olelistbox::breakchar()
                            + c->value(feldbez).toString().trimmed());
        s = c->skip();
    }
    // A failure ends the pass, and the rows read up to then stay in the list.
    if (!s.ok())
        glDatenfehler(s.error());
    // The order comes back but not the row: the pass leaves the table at its end, so zeileZeigen
    // has to follow before the table's values count as those of the current row.
    if (c->order() != vorher)
        (void)c->setOrder(vorher);
    if (getListbox->ListCount() > 0)
        getListbox->setListIndex(0);
}

void frmstammdatenliste::zeileZeigen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    const int zeile = getListbox->ListIndex();
    if (zeile >= 0) {
        const QString zelle = getListbox->CellText(zeile, 1);
        QVariant nummer = zelle;
        // Turns the cell back into a key of the field's kind: a cell with eight blanks and "42"
        // becomes the integer 42, or the double 42 for other number fields. A text number is used
        // as it stands, blanks included.
        if (nummerIstZahl()) {
            const vz::db::FieldDef *f = c->table().field(nummernfeld());
            nummer = f && f->type == vz::db::FieldType::Integer ? QVariant(zelle.trimmed().toInt())
                                                                 : QVariant(zelle.trimmed().toDouble());
        }
        // the number index: the table's first tag; the order comes back after
        const QString vorher = c->order();
        vz::db::Status s = c->setOrder(nummernTag());
        if (s.ok()) {
            const auto gefunden = c->seek(nummer, vz::db::SeekMode::Exact, false);
            if (!gefunden)
                s = gefunden.error();
        }
        if (s.ok() && c->order() != vorher)
            s = c->setOrder(vorher);
        if (!s.ok())
            glDatenfehler(s.error());
    }
    // Set even when the row is -1, so that an empty list counts as nothing shown and the next
    // change of row asks no question.
    m_gezeigt = zeile;
    CursorFuellen();
    Refresh();
}

// The target is remembered by number and the highlight goes back to the shown row before the
// question, so the save meets list and fields on the same row and a refusal needs no repair. The
// number is then looked up again: if a save inserts a row at index 2, a target at index 5 is found
// at 6. A target that has vanished gives -1. Choosing the shown row again skips the question and
// only redraws it.
bool frmstammdatenliste::zeileWechseln(int zeile)
{
    if (zeile != m_gezeigt && m_gezeigt >= 0) {
        const QString nummer = zeile >= 0 ? getListbox->CellText(zeile, 1) : QString();
        const int zurueck = m_gezeigt;
        getListbox->setListIndex(zurueck);
        if (!geaendertspeichern())
            return false;
        // saving or discarding may have filled the list again
        zeile = zeile >= 0 ? zeileVonNummer(nummer) : -1;
    }
    getListbox->setListIndex(zeile);
    zeileZeigen();
    return true;
}

// The comparison is exact, padding included, so callers pass a cell text or the result of
// nummerText. The result is -1 when no row has the number.
int frmstammdatenliste::zeileVonNummer(const QString &nummer) const
{
    for (int z = 0; z < getListbox->ListCount(); ++z)
        if (getListbox->CellText(z, 1) == nummer)
            return z;
    return -1;
}

// The new row goes before the first row that sorts after it, so an equal key lands behind its
// equals. With numbers 10, 20 and 30, a new 20 gets index 2 and a new 40 gets 3, the row count,
// which appends it. Number fields compare by value; texts compare by code point.
int frmstammdatenliste::einfuegestelle(const QVariant &nummer, const QString &bezeichnung) const
{
    const int n = getListbox->ListCount();
    for (int z = 0; z < n; ++z) {
        bool groesser;
        if (lSortAlpha)
            groesser = vz::db::compareCodePoints(getListbox->CellText(z, 2), bezeichnung) > 0;
        else if (nummerIstZahl())
            groesser = getListbox->CellText(z, 1).trimmed().toDouble() > nummer.toDouble();
        else
            groesser = vz::db::compareCodePoints(getListbox->CellText(z, 1), nummer.toString()) > 0;
        if (groesser)
            return z;
    }
    return n;
}

// ------------------------------------------------------------ navigation

bool frmstammdatenliste::ErsterSatz()
{
    if (!geaendertspeichern())
        return false;
    // Counted only after the save question, since saving or discarding can change the number of
    // rows.
    const bool leer = getListbox->ListCount() == 0;
    getListbox->setListIndex(leer ? -1 : 0);
    modusAnzeigen(leer ? QString() : textAendern);
    zeileZeigen();
    return true;
}

bool frmstammdatenliste::LetzterSatz()
{
    if (!geaendertspeichern())
        return false;
    const int n = getListbox->ListCount();
    // For an empty list this gives -1, the index that stands for no row.
    getListbox->setListIndex(n - 1);
    modusAnzeigen(n == 0 ? QString() : textAendern);
    zeileZeigen();
    return true;
}

bool frmstammdatenliste::NaechsterSatz()
{
    if (!geaendertspeichern())
        return false;
    const int zeile = getListbox->ListIndex();
    // On the last row the index stays, but the row is still shown again below, because the save
    // question may have changed or refilled the list.
    if (zeile >= 0 && zeile < getListbox->ListCount() - 1)
        getListbox->setListIndex(zeile + 1);
    zeileZeigen();
    return true;
}

bool frmstammdatenliste::VorherigerSatz()
{
    if (!geaendertspeichern())
        return false;
    const int zeile = getListbox->ListIndex();
    if (zeile > 0)
        getListbox->setListIndex(zeile - 1);
    zeileZeigen();
    return true;
}

// ------------------------------------------------------------ new, save, discard, delete

bool frmstammdatenliste::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    getNr->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmstammdatenliste::Speichern()
{
    // Read before the save, because the choice below between inserting and updating depends on the
    // mode in which the save began.
    const bool neu = ModusNeu;
    if (!frmstammdaten::Speichern())
        return false;
    getListbox->setEnabled(true);
    getSuchfeld->setEnabled(true);
    modusAnzeigen(textAendern);
    vz::db::Cursor *c = hauptTabelle();
    // The field's content is only the fallback; when the table stands on a row, the stored value
    // replaces it.
    QVariant gespeichert = getNr->wert();
    if (c && c->onRow()) {
        const QVariant nummer = c->value(nummernfeld());
        gespeichert = nummer;
        const QString bezeichnung = c->value(feldbez).toString().trimmed();
        if (neu) {
            // The row is put in its place instead of refilling the list. Sorted by description,
            // "Beton" between "Asphalt" and "Kies" gets index 1.
            const int stelle = einfuegestelle(nummer, bezeichnung);
            getListbox->InsertItem(nummerText(nummer) + olelistbox::breakchar() + bezeichnung, stelle);
            getListbox->setListIndex(zeileVonNummer(nummerText(nummer)));
            zeileZeigen();
        } else if (const int zeile = zeileVonNummer(nummerText(nummer)); zeile >= 0) {
            // the list shows what was saved, also when the field was not left
            getListbox->setCellText(zeile, 2, bezeichnung);
        }
    }
    // the number of the saved row as its field holds it (a text at full width)
    ProjektUmgebung().set(QStringLiteral("toawkey"), gespeichert);
    return true;
}

bool frmstammdatenliste::Verwerfen()
{
    frmstammdaten::Verwerfen();
    // bezeichnungBestaetigt may already have written an unsaved description into the list, so the
    // rows are read again from the table. This also makes the first row current, and zeileZeigen
    // below shows that one.
    listboxfuellen();
    getListbox->setEnabled(true);
    getSuchfeld->setEnabled(true);
    zeileZeigen();
    return true;
}

bool frmstammdatenliste::Loeschen()
{
    const int zeile = getListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag ausgewählt !"));
        return false;
    }
    // Kept as a number so that the row can be found again after the inherited deletion, whatever
    // index it then has.
    const QString nummer = getListbox->CellText(zeile, 1);
    if (!frmstammdaten::Loeschen()) {
        // refused, or the deletion could not be saved: the row stays shown
        getListbox->setListIndex(zeileVonNummer(nummer));
        zeileZeigen();
        return false;
    }
    getListbox->RemoveItem(zeileVonNummer(nummer));
    const int n = getListbox->ListCount();
    if (n == 0) {
        getListbox->setListIndex(-1);
        m_gezeigt = -1;
        leereTabelleFlags();
        modusAnzeigen(QString());
        Refresh();
        return true;
    }
    // The row that followed the deleted one moves up to its index and becomes current. After
    // deleting the last of five rows, index 4, the minimum of 4 and 3 selects the new last row.
    getListbox->setListIndex(qMin(zeile, n - 1));
    zeileZeigen();
    modusAnzeigen(textAendern);
    return true;
}

// ------------------------------------------------------------ search field, description

void frmstammdatenliste::suchen(const QString &text)
{
    if (text.isEmpty())
        return;
    // The start of the text picks the column: "12a" counts as 12 and searches the numbers, while
    // "0" and "Kies" count as 0 and search the descriptions.
    const int spalte = zahlwert(text) > 0 ? 1 : 2;
    for (int z = 0; z < getListbox->ListCount(); ++z) {
        // Trimming the cell removes the padding of right-aligned numbers, so "12" finds 12 as well
        // as 120, whichever comes first in the list.
        if (getListbox->CellText(z, spalte).trimmed().startsWith(text, Qt::CaseInsensitive)) {
            zeileWechseln(z);
            return;
        }
    }
}

void frmstammdatenliste::bezeichnungBestaetigt()
{
    const int zeile = getListbox->ListIndex();
    // A new row has no line in the list until Speichern inserts it, so writing here in that mode
    // would overwrite the description of another row.
    if (!ModusNeu && zeile >= 0)
        getListbox->setCellText(zeile, 2, getBez->text().trimmed());
}

bool frmstammdatenliste::eventFilter(QObject *objekt, QEvent *e)
{
    if (getSuchfeld && objekt == getSuchfeld && e->type() == QEvent::FocusOut) {
        // The blocker keeps clear() from emitting the field's signals, so emptying it sets off
        // nothing connected to them.
        const QSignalBlocker still(getSuchfeld);
        getSuchfeld->clear();
    }
    return frmstammdaten::eventFilter(objekt, e);
}
