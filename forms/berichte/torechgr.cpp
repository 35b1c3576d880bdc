/*
 * Shows the result of a search in two linked grids: rows of curRecherche above and, for the
 * selected one, rows of curDispRecherche below. The grids hold only text; two lists of record
 * numbers, kept parallel to the grid rows, lead back from a row to its record. A row change above
 * refills the lower grid and a row change below moves the lower cursor, so the buttons read the
 * selection from the cursors and not from the grids. Choices leave the form through the project
 * settings, which other forms read after they are set here.
 */
#include "forms/berichte/torechgr.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/auftragutil/auftragrecherche.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QHeaderView>

namespace {

const QString kKopf = QStringLiteral("curRecherche");
const QString kDisp = QStringLiteral("curDispRecherche");

void listeEinrichten(getgrid *g)
{
    g->setColumnCount(2);
    g->horizontalHeader()->setVisible(false);
    g->horizontalHeader()->setMinimumSectionSize(0);
    g->verticalHeader()->setDefaultSectionSize(60);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->setShowGrid(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// A memo's text as the list shows it: each CR a line, without the blanks at
// the ends of the lines and the empty lines at the end.
QString zeilen(const QString &text)
{
    // CR LF has to be replaced before the single CR, or each pair would turn into two line breaks.
    // "A  \r\nB\r\r" becomes "A  \nB\n\n", splits into "A  ", "B", "" and "", and comes out as
    // "A\nB"; empty lines between filled ones stay.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList z = t.split(u'\n');
    for (QString &zeile : z)
        zeile = vz::db::trimRight(zeile);
    while (!z.isEmpty() && z.back().isEmpty())
        z.removeLast();
    return z.join(u'\n');
}

QTableWidgetItem *zelle(const QString &text)
{
    auto *i = new QTableWidgetItem(zeilen(text));
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    return i;
}

} // namespace

torechgr::torechgr(std::shared_ptr<vz::db::Session> sitzung, bool bereich, QWidget *parent)
    : frmbasisform(QStringLiteral("torechgr"), parent), lBereich(bereich)
{
    setObjectName(QStringLiteral("torechgr"));
    setWindowTitle(QStringLiteral("Ergebnis Recherche"));
    setModal(true);
    cProgrammname = QStringLiteral("torechgr");
    datenumgebungImAufrufer(std::move(sitzung));

    Grid1 = new getgrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    listeEinrichten(Grid1);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid2 = new getgrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    listeEinrichten(Grid2);
    Grid2->verticalHeader()->setVisible(true); // the record marker on the current row
    Grid2->verticalHeader()->setFixedWidth(14);
    Butweiterabbrechen = new butweiterabbrechen(this);
    Butweiterabbrechen->setObjectName(QStringLiteral("Butweiterabbrechen"));
    Butweiterabbrechen->Command1->setClick([this](bool) { Weiter(); });
    Butweiterabbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    cmdAuftragskopf = new cmdbutton(this);
    cmdAuftragskopf->setObjectName(QStringLiteral("cmdAuftragskopf"));
    cmdAuftragskopf->setCaption(QStringLiteral("Auftragskopf"));
    // Without a focus policy a click on the button leaves the keyboard focus in the list.
    cmdAuftragskopf->setFocusPolicy(Qt::NoFocus);
    cmdAuftragskopf->setClick([this](bool) { Auftragskopf(); });
    cmdDisposition = new cmdbutton(this);
    cmdDisposition->setObjectName(QStringLiteral("cmdDisposition"));
    cmdDisposition->setCaption(QStringLiteral("Disposition"));
    cmdDisposition->setFocusPolicy(Qt::NoFocus);
    cmdDisposition->setClick([this](bool) { Disposition(); });

    resize(760, 560);
    Grid1->setGeometry(10, 10, 740, 250);
    Grid1->setColumnWidth(0, 260);
    Grid1->setColumnWidth(1, 460);
    Grid2->setGeometry(10, 270, 740, 230);
    Grid2->setColumnWidth(0, 260);
    Grid2->setColumnWidth(1, 440);
    cmdAuftragskopf->setGeometry(10, 515, 120, 30);
    cmdDisposition->setGeometry(140, 515, 120, 30);
    Butweiterabbrechen->setGeometry(540, 512, 210, 36);

    // The signal also fires when only the column changes. Comparing the rows avoids refilling the
    // lower list, which would throw its selection back to the first row.
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (zeile != vorher)
            unterListeFuellen();
    });
    // Keeps the lower cursor on the record behind the current row, because aktuelleDisposition
    // reads the cursor. The range check covers row -1, which Qt reports when there is no current
    // cell.
    connect(Grid2, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int, int) {
        if (zeile >= 0 && zeile < m_dispositionen.size())
            if (vz::db::Cursor *d = cursor(kDisp))
                if (const vz::db::Status st = d->go(m_dispositionen[zeile]); !st)
                    glDatenfehler(st.error());
    });
}

torechgr::~torechgr() = default;

bool torechgr::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Both cursors must already exist in the session. The fill methods use them partly without a
    // further check, so the form refuses to open here.
    if (!cursor(kKopf) || !cursor(kDisp)) {
        glDatenfehler(vz::db::makeError(13, QStringLiteral("Das Ergebnis der Recherche ist nicht vorhanden.")));
        return false;
    }
    obereListeFuellen();
    return true;
}

void torechgr::obereListeFuellen()
{
    vz::db::Cursor *k = cursor(kKopf);
    m_auftraege.clear();
    // A row change would run unterListeFuellen, which moves the same cursor that the loop below
    // steps through. The signals therefore stay blocked, and the lower list is filled once after
    // the unblocking.
    QSignalBlocker sperre(Grid1);
    Grid1->setRowCount(0);
    if (const vz::db::Status st = k->first(); !st) {
        glDatenfehler(st.error());
        return;
    }
    while (k->onRow()) {
        const int z = Grid1->rowCount();
        Grid1->insertRow(z);
        Grid1->setItem(z, 0, zelle(k->text("auft")));
        Grid1->setItem(z, 1, zelle(k->text("text")));
        // Appended in the same pass as the grid row, so that index and row number agree. If skip
        // fails, the rows read so far stay usable.
        m_auftraege.append(k->recno());
        if (const vz::db::Status st = k->skip(); !st) {
            glDatenfehler(st.error());
            break;
        }
    }
    if (!m_auftraege.isEmpty())
        Grid1->setCurrentCell(0, 0);
    sperre.unblock();
    unterListeFuellen();
}

void torechgr::unterListeFuellen()
{
    vz::db::Cursor *k = cursor(kKopf);
    const int zeile = Grid1->currentRow();
    // Blocked until the method returns, so selecting the first row further down does not move the
    // cursor by signal; that is done there explicitly.
    QSignalBlocker sperre(Grid2);
    Grid2->setRowCount(0);
    m_dispositionen.clear();
    if (!k)
        return;
    // Without a current order the number stays empty, and the lower list is still built anew with
    // that empty number.
    QString nr;
    if (zeile >= 0 && zeile < m_auftraege.size()) {
        if (const vz::db::Status st = k->go(m_auftraege[zeile]); !st) {
            glDatenfehler(st.error());
            return;
        }
        nr = k->text("auft_nr");
    }
    // Two ways to the same cursor: with lBereich the existing rows are only filtered, otherwise
    // auftdispFuellen fills the cursor for this order.
    if (lBereich) {
        vz::db::Cursor *d = cursor(kDisp);
        // the number at its full width: the order alone, not one whose number begins with it
        if (const vz::db::Status st = d->setFilter(vz::db::Condition::eq(QStringLiteral("auft_nr"), nr)); !st) {
            glDatenfehler(st.error());
            return;
        }
    } else if (auto gefunden = vz::auftrag::auftdispFuellen(*datensitzung(), nr); !gefunden) {
        glDatenfehler(gefunden.error());
        return;
    }
    // Fetched only after the branch, since the fill may have made the cursor anew and an earlier
    // pointer could be stale.
    vz::db::Cursor *d = cursor(kDisp);
    if (const vz::db::Status st = d->first(); !st) {
        glDatenfehler(st.error());
        return;
    }
    const QString zweites = lBereich ? QStringLiteral("detail") : QStringLiteral("daten2");
    while (d->onRow()) {
        const int z = Grid2->rowCount();
        Grid2->insertRow(z);
        Grid2->setItem(z, 0, zelle(d->text("daten")));
        Grid2->setItem(z, 1, zelle(d->text(zweites)));
        // An empty header item replaces the row number that Qt would otherwise draw in the narrow
        // marker column.
        Grid2->setVerticalHeaderItem(z, new QTableWidgetItem(QString()));
        m_dispositionen.append(d->recno());
        if (const vz::db::Status st = d->skip(); !st) {
            glDatenfehler(st.error());
            break;
        }
    }
    // The loop runs until the cursor has left the last row. Without going back to the first
    // record, aktuelleDisposition would give 0 although a row is selected.
    if (!m_dispositionen.isEmpty()) {
        Grid2->setCurrentCell(0, 0);
        if (const vz::db::Status st = d->go(m_dispositionen.front()); !st)
            glDatenfehler(st.error());
    }
    // the upper list's cursor stays on the current order
    if (zeile >= 0 && zeile < m_auftraege.size())
        if (const vz::db::Status st = k->go(m_auftraege[zeile]); !st)
            glDatenfehler(st.error());
}

// Reads the number from the cursor, without trimming it. Weiter passes it on as it is, while
// Auftragskopf trims it before its query.
QString torechgr::aktuellerAuftrag() const
{
    const vz::db::Cursor *k = cursor(kKopf);
    return k && k->onRow() ? k->text("auft_nr") : QString();
}

// Gives 0 for "no disposition"; Disposition relies on that and does nothing then. The field is
// read as a floating point number and rounded.
int torechgr::aktuelleDisposition() const
{
    const vz::db::Cursor *d = cursor(kDisp);
    return d && d->onRow() && !m_dispositionen.isEmpty() ? qRound(d->number("disp_nr")) : 0;
}

void torechgr::Weiter()
{
    if (nStatus != 2)
        return;
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("Auft_nr"), aktuellerAuftrag());
    env.set(QStringLiteral("disp_nr"), aktuelleDisposition());
    Verlassen();
}

void torechgr::Abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("Auft_nr"), QString());
    Verlassen();
}

void torechgr::Auftragskopf()
{
    const QString nr = vz::db::trimRight(aktuellerAuftrag());
    if (nr.isEmpty())
        return;
    auto kopf = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"kz\", \"typ\", \"rgart\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {nr}));
    if (!kopf) {
        glDatenfehler(kopf.error());
        return;
    }
    if (kopf->rows.isEmpty())
        return;
    // The positions follow the SELECT list: 0 is kz, 1 is typ, 2 is rgart.
    const QList<QVariant> &z = kopf->rows.front();
    const bool hof = z.value(2).toString().trimmed() == u"B";
    // Set before the form is opened, and not cleared afterwards.
    ProjektUmgebung().set(QStringLiteral("Auft_nr"), nr);
    // kz is tested before typ, so with both set typ has no effect. For example kz false, typ false
    // and rgart "B " opens stdaauft with "B", and any other rgart opens it with "E"; stexauft gets
    // no argument.
    if (z.value(0).toBool())
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {hof ? QStringLiteral("B") : QStringLiteral("D")});
    else if (z.value(1).toBool())
        vz::kl::oeffneForm(QStringLiteral("stexauft"));
    else
        vz::kl::oeffneForm(QStringLiteral("stdaauft"), {hof ? QStringLiteral("B") : QStringLiteral("E")});
}

void torechgr::Disposition()
{
    const QString nr = aktuellerAuftrag();
    const int disp = aktuelleDisposition();
    if (vz::db::trimRight(nr).isEmpty() || disp == 0)
        return;
    projektumgebung &env = ProjektUmgebung();
    // The key is in the setting only during the call: it is written before vebuch opens and
    // emptied once oeffneForm returns, so a later reader does not pick up the old disposition.
    env.set(QStringLiteral("ToAwKey"), vz::buch::dispositionsschluessel(nr, disp));
    vz::kl::oeffneForm(QStringLiteral("vebuch"));
    env.set(QStringLiteral("ToAwKey"), QString());
}

void torechgrOeffnen(const std::shared_ptr<vz::db::Session> &sitzung, bool lBereich)
{
    torechgr form(sitzung, lBereich);
    vz::ui::formRunner().runModal(form);
}

void torechgrAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("torechgr"), [](const QVariantList &a) {
        // the research form's session is the current one while it opens the result
        const auto sitzung = vz::db::currentSession();
        // Opens only if the identifier handed over is that of the current session; a missing
        // argument reads as 0. Otherwise the call ends without a message. A missing second
        // argument counts as false.
        if (!sitzung || a.value(0).toULongLong() != sitzung->id())
            return;
        torechgrOeffnen(sitzung, a.value(1).toBool());
    });
}
