/*
 * Shows the plans of one order, optionally narrowed to one activity, in a grid where the end date
 * can be changed and plans can be marked for deletion. Init opens the cursors it needs and fills
 * the working cursor kTabelle; gridZeigen copies that into the grid and records in m_saetze which
 * record each row stands for. Cell edits go straight back into the working cursor, so re-sorting
 * and redrawing keep them. Speichern hands the cursor to planTabelleSpeichern and closes the form
 * on success. Unload closes the cursors listed in m_eigene.
 */
#include "forms/planung/stplangrid.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltable.h"
#include "programs/planutil/plantabelle.h"
#include "programs/planutil/planutil.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

const QString kTabelle = QString::fromLatin1(vz::plan::kPlanTabelle);
// Used both to show and to parse dates, so a cell filled by gridZeigen can be read back by
// zelleGeaendert.
const QString kDatumsformat = QStringLiteral("dd.MM.yyyy");

// A missing argument becomes an empty string and trailing blanks are cut, so an order number made
// of blanks alone counts as empty in Init. With one argument passed, argument(a, 1) is empty and
// no activity is set.
QString argument(const QVariantList &a, int i)
{
    return i < a.size() ? vz::db::trimRight(a.at(i).toString()) : QString();
}

} // namespace

stplangrid::stplangrid(const QVariantList &argumente, QWidget *parent)
    : frmstammdaten9(QStringLiteral("stplangrid"), parent), cAuft_nr(argument(argumente, 0)),
      cAart_nr(argument(argumente, 1))
{
    setObjectName(QStringLiteral("stplangrid"));
    cProgrammname = QStringLiteral("stvsfm");
    setWindowTitle(QStringLiteral("Planungen"));
    datenumgebungImAufrufer(vz::db::currentSession());
    Labfuehrungstext1->hide();

    const auto label = [this](const QString &text, const char *name, int x, int breite) {
        auto *l = new labfuehrungstext(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, 10, breite, 20);
        return l;
    };
    labAuftrag = label(QStringLiteral("Auftrag"), "labAuftrag", 10, 60);
    labAuft_nr = label(cAuft_nr, "labAuft_nr", 75, 170);
    labTaetigkeit = label(QStringLiteral("Tätigkeit"), "labTaetigkeit", 260, 65);
    labAart_nr = label(cAart_nr, "labAart_nr", 330, 120);
    labTaetigkeit->setVisible(!cAart_nr.isEmpty());
    labAart_nr->setVisible(!cAart_nr.isEmpty());

    grdPlaene = new getgrid(this);
    grdPlaene->setObjectName(QStringLiteral("grdPlaene"));
    grdPlaene->setColumnCount(6);
    // The labels must stand in the order of the column constants (Loeschen, Nr, Datum and so on)
    // by which gridZeigen fills the cells.
    grdPlaene->setHorizontalHeaderLabels({QStringLiteral(" Löschen "), QStringLiteral(" Nr "), QStringLiteral(" Datum "),
                                          QStringLiteral(" TätigkeitNr "), QStringLiteral(" Tätigkeit "),
                                          QStringLiteral(" Text ")});
    grdPlaene->setGeometry(10, 40, 660, 340);
    grdPlaene->setColumnWidth(Loeschen, 55);
    grdPlaene->setColumnWidth(Nr, 45);
    grdPlaene->setColumnWidth(Datum, 80);
    grdPlaene->setColumnWidth(TaetigkeitNr, 90);
    grdPlaene->setColumnWidth(Taetigkeit, 150);
    grdPlaene->horizontalHeader()->setStretchLastSection(true);
    grdPlaene->horizontalHeader()->setSectionsClickable(true);
    connect(grdPlaene->horizontalHeader(), &QHeaderView::sectionClicked, this, &stplangrid::kopfGeklickt);
    // itemChanged also fires when code changes a cell, not just the user; m_imFuellen tells the
    // two apart.
    connect(grdPlaene, &QTableWidget::itemChanged, this, &stplangrid::zelleGeaendert);

    butSpeichern = new cmdbutton(this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butSpeichern->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichern->setClick([this](bool) { Speichern(); });

    // the overview's buttons: "Bearbeiten" stays disabled, new and delete are not offered
    butNeu->hide();
    butLoeschen->hide();
    butBearbeiten->setEnabled(false);
    butBearbeiten->setGeometry(680, 40, 100, 26);
    butSpeichern->setGeometry(680, 72, 100, 26);
    Butabbrechen1->setGeometry(680, 354, 100, 26);
    resize(790, 390);
}

stplangrid::~stplangrid() = default;

// True as long as nStatus is below 2, and also without a session or an `auftplan` cursor, so a
// failed lookup locks the grid rather than opening it. Asked anew by Init, gridZeigen and
// Speichern.
bool stplangrid::nurLesen() const
{
    if (nStatus < 2)
        return true;
    const auto s = datensitzung();
    const vz::db::Cursor *plan = s ? s->cursor(QStringLiteral("auftplan")) : nullptr;
    return !plan || plan->isReadOnly();
}

bool stplangrid::Init()
{
    if (cAuft_nr.isEmpty()) {
        glFehler(QStringLiteral("Es wurden keine Parameter übergeben."));
        return false;
    }
    if (!frmstammdaten9::Init())
        return false;
    auto s = datensitzung();
    if (!s)
        return false;
    // the plan delete needs the material lines and attachments of the plans
    for (const char *tabelle : {"auftplar", "auftanla"}) {
        // The table name serves as alias and, with "_1" added, as order name: `auftplar` is opened
        // in the order `auftplar_1`. An alias that is already open is used as it is and stays out
        // of m_eigene, so Unload leaves it open.
        const QString alias = QString::fromLatin1(tabelle);
        if (s->cursor(alias))
            continue;
        auto c = s->use(alias, alias,
                        vz::db::CursorOptions::ordered(alias + QStringLiteral("_1"), vz::db::Buffering::Table));
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
        m_eigene.append(alias);
    }
    // `curTempPlan` stands for all three temporary cursors: if it is there, none is created and
    // none is noted for closing.
    if (!s->cursor(QStringLiteral("curTempPlan"))) {
        if (const vz::db::Status st = plan_TempPlanCreate(*s); !st) {
            glDatenfehler(st.error());
            return false;
        }
        m_eigene << QStringLiteral("curTempPlan") << QStringLiteral("curArtikel") << QStringLiteral("curTätigkeiten");
    }
    // Noted before the fill, so that Unload closes the working cursor even when filling it fails.
    m_eigene.append(kTabelle);
    if (const vz::db::Status st = vz::plan::planTabelleFuellen(*s, cAuft_nr, cAart_nr); !st) {
        glDatenfehler(st.error());
        return false;
    }
    if (nurLesen()) {
        // Edit triggers stop typing but not clicks on a check box; gridZeigen therefore also takes
        // the checkable flag from the delete column.
        grdPlaene->setEditTriggers(QAbstractItemView::NoEditTriggers);
        butSpeichern->setEnabled(false);
    }
    gridZeigen();
    return true;
}

// Closes just the aliases this form opened. Clearing the list makes a second call close nothing.
void stplangrid::Unload()
{
    if (auto s = datensitzung())
        for (const QString &alias : std::as_const(m_eigene))
            s->close(alias);
    m_eigene.clear();
    frmstammdaten9::Unload();
}

// Rebuilds all rows from the working cursor in its current order. m_saetze grows in step with the
// rows: entry r holds the record number of grid row r, which zelleGeaendert relies on. Without a
// cursor the grid ends up empty.
void stplangrid::gridZeigen()
{
    auto s = datensitzung();
    vz::db::Cursor *c = s ? s->cursor(kTabelle) : nullptr;
    // Filling raises itemChanged for cells already in the grid; without this flag each one would
    // be written back and would move the cursor during the loop.
    m_imFuellen = true;
    m_saetze.clear();
    grdPlaene->setRowCount(0);
    if (c) {
        const bool offen = !nurLesen();
        for (vz::db::Status st = c->first(); c->onRow(); st = c->skip()) {
            if (!st) {
                glDatenfehler(st.error());
                break;
            }
            const int r = grdPlaene->rowCount();
            grdPlaene->insertRow(r);
            m_saetze.append(c->recno());
            const auto zelle = [this, r](int spalte, const QString &text, bool aenderbar) {
                auto *item = new QTableWidgetItem(text);
                item->setFlags(aenderbar ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
                grdPlaene->setItem(r, spalte, item);
                return item;
            };
            QTableWidgetItem *mark = zelle(Loeschen, QString(), false);
            mark->setFlags(offen ? mark->flags() | Qt::ItemIsUserCheckable : mark->flags() & ~Qt::ItemIsUserCheckable);
            // Set even when read-only, so an existing mark stays visible though it can't be
            // toggled.
            mark->setCheckState(c->flag("checkdel") ? Qt::Checked : Qt::Unchecked);
            zelle(Nr, QString::number(c->number("plan_nr")), false)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            zelle(Datum, c->date("bisplandat").toString(kDatumsformat), offen);
            zelle(TaetigkeitNr, c->trimmedText("aart_nr"), false);
            zelle(Taetigkeit, c->trimmedText("aart_bez"), false);
            zelle(Text, c->trimmedText("text"), false);
        }
        // The loop leaves the cursor behind the last record; this puts it back on the first.
        if (const vz::db::Status st = c->first(); !st)
            glDatenfehler(st.error());
    }
    if (grdPlaene->rowCount() > 0)
        grdPlaene->setCurrentCell(0, Datum);
    m_imFuellen = false;
}

void stplangrid::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item || item->row() < 0 || item->row() >= m_saetze.size())
        return;
    auto s = datensitzung();
    vz::db::Cursor *c = s ? s->cursor(kTabelle) : nullptr;
    if (!c)
        return;
    // replace works on the current record, so the cursor must first go to the record behind the
    // edited row.
    if (const vz::db::Status st = c->go(m_saetze.at(item->row())); !st) {
        glDatenfehler(st.error());
        return;
    }
    vz::db::Status st;
    // The setText calls below would otherwise enter this method again.
    m_imFuellen = true;
    if (item->column() == Loeschen) {
        st = c->replace(QStringLiteral("checkdel"), item->checkState() == Qt::Checked);
    } else if (item->column() == Datum) {
        // "31.02.2024" is no valid day: the message appears and the cell returns to the date still
        // in the cursor. " 05.03.2024 " is accepted and shown without the blanks.
        const QDate d = QDate::fromString(item->text().trimmed(), kDatumsformat);
        if (d.isValid()) {
            st = c->replace(QStringLiteral("bisplandat"), d);
            item->setText(d.toString(kDatumsformat));
        } else {
            // the cell keeps the day it had
            glMeldung(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)!"));
            item->setText(c->date("bisplandat").toString(kDatumsformat));
        }
    }
    m_imFuellen = false;
    if (!st)
        glDatenfehler(st.error());
}

// Both activity columns give the same order; clicks on the other headers except the date do
// nothing.
void stplangrid::kopfGeklickt(int spalte)
{
    vz::plan::PlanTabellenOrdnung ordnung;
    if (spalte == Datum)
        ordnung = vz::plan::PlanTabellenOrdnung::Datum;
    else if (spalte == TaetigkeitNr || spalte == Taetigkeit)
        ordnung = vz::plan::PlanTabellenOrdnung::Taetigkeit;
    else
        return;
    auto s = datensitzung();
    if (!s)
        return;
    if (const vz::db::Status st = vz::plan::planTabelleSortieren(*s, ordnung); !st)
        glDatenfehler(st.error());
    // Sorting changes which record belongs to which row, so grid and m_saetze are rebuilt
    // together. This also runs after a failed sort, and the selection returns to the first row.
    gridZeigen();
}

// True only after the save succeeded and the form was told to close. On an error the form stays
// open with the entries still in the working cursor.
bool stplangrid::Speichern()
{
    auto s = datensitzung();
    if (!s || nurLesen())
        return false;
    if (const vz::db::Status st = vz::plan::planTabelleSpeichern(*s); !st) {
        glSpeicherfehlerMelden(st.error());
        return false;
    }
    Verlassen();
    return true;
}

void stplangridAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stplangrid"), [](const QVariantList &argumente) {
        // The form lives on the stack, so it is destroyed as soon as the modal run returns.
        stplangrid f(argumente);
        vz::ui::formRunner().runModal(f);
    });
}
