/*
 * Copies the rows of a cursor, found by alias in the current data session, into a table widget as
 * display text. The work is done in the constructor, so the window shows a snapshot and later
 * changes of the cursor do not reach it. gllisteZeigen builds the form on the stack and gives it
 * to the form runner.
 */
#include "forms/shell/glliste.h"

#include "platform/core/xbild.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/gltable.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString zelle(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return vz::xbildDate(v.toDate());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::German, QLocale::Germany).toString(v.toDouble(), 'f', -1);
    // Other types end here: character fields lose their padding blanks on both sides, and an
    // invalid variant gives an empty cell.
    return v.toString().trimmed();
}

} // namespace

glliste::glliste(const QString &alias, const QString &titel, const QString &hinweis, QWidget *parent)
    : frmbasisform(QStringLiteral("glliste"), parent)
{
    setObjectName(QStringLiteral("glliste"));
    setWindowTitle(titel.trimmed());
    setModal(true);
    grdListe = new QTableWidget(this);
    grdListe->setObjectName(QStringLiteral("grdListe"));
    grdListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListe->verticalHeader()->setVisible(false);
    labHinweis = new QLabel(hinweis, this);
    labHinweis->setObjectName(QStringLiteral("labHinweis"));
    labHinweis->setVisible(!hinweis.isEmpty());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdListe, 1);
    layout->addWidget(labHinweis);

    const auto s = vz::db::currentSession();
    vz::db::Cursor *c = s ? s->cursor(alias) : nullptr;
    // Without a session or cursor the window still opens, with an empty table and the hint.
    if (!c)
        return;
    QStringList kopf;
    for (const vz::db::FieldDef &f : c->table().fields)
        kopf.append(f.name.toUpper());
    // The columns have to exist before the rows are filled, since setItem takes no cell outside
    // the table.
    grdListe->setColumnCount(int(kopf.size()));
    grdListe->setHorizontalHeaderLabels(kopf);
    const qint64 satz = c->recno();
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip()) {
        const int z = grdListe->rowCount();
        grdListe->insertRow(z);
        const QList<QVariant> werte = c->values();
        for (int i = 0; i < werte.size(); ++i)
            grdListe->setItem(z, i, new QTableWidgetItem(zelle(werte[i])));
    }
    // The walk leaves the cursor behind its last row, so the caller's record is fetched again; 0
    // stands for no record.
    if (satz != 0)
        (void)c->go(satz);
    grdListe->resizeColumnsToContents();
    resize(640, 420);
}

bool glliste::Verlassen()
{
    closeForm(QDialog::Rejected);
    return true;
}

void gllisteZeigen(const QString &alias, const QString &titel, const QString &hinweis)
{
    glliste form(alias, titel, hinweis);
    vz::ui::formRunner().runModal(form);
}
