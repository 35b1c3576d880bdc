/*
 * Rebuilds the working cursor curUser from gluser and then has the surrounding window refill its
 * list. The session comes from the form the bar sits in, so the bar works only inside one.
 */
#include "forms/shell/suchenuser.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

#include <QHBoxLayout>

suchenuser::suchenuser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("suchenuser"));
    getcboOrgform = new getcombobox(this);
    getcboOrgform->setObjectName(QStringLiteral("getcboOrgform"));
    getcboOrgform->setSpaltenbreiten(QStringLiteral("100"));
    getcboOrgform->setWerteliste(QStringLiteral("Alle"));
    getcboOrgform->setListIndex(1);
    butSuchen = new cmdbutton(this);
    butSuchen->setObjectName(QStringLiteral("butSuchen"));
    butSuchen->setCaption(QStringLiteral("Suchen"));
    butSuchen->setClick([this](bool) { CursorFuellen(); });
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(getcboOrgform);
    zeile->addWidget(butSuchen);
}

bool suchenuser::CursorFuellen()
{
    const auto sitzung = vz::kl::sitzungVon(this);
    if (!sitzung)
        return false;
    const auto def = sitzung->tableDef(QStringLiteral("gluser"));
    if (!def)
        return false;
    // The columns are named from the table definition, so that their order matches the field list
    // passed with the query. Fields a and b give "a", "b" in quotes.
    QStringList felder;
    for (const vz::db::FieldDef &f : def->fields)
        felder.append(QLatin1Char('"') + f.name + QLatin1Char('"'));
    // Remembered because the work on curUser can change the selected table.
    const QString gewaehlt = sitzung->selectedAlias();
    // An earlier result is closed first to free the name.
    if (sitzung->cursor(QStringLiteral("curUser")))
        sitzung->close(QStringLiteral("curUser"));
    const auto menge = sitzung->createCursorFromQuery(
        QStringLiteral("curUser"),
        vz::db::Query(QStringLiteral("SELECT %1 FROM {gluser} ORDER BY \"vz_recno\"").arg(felder.join(QStringLiteral(", ")))),
        def->fields);
    // Done before the error check, so the selection is restored on failure too. A table that is no
    // longer open is left out.
    if (!gewaehlt.isEmpty() && sitzung->cursor(gewaehlt))
        (void)sitzung->select(gewaehlt);
    if (!menge) {
        glDatenfehler(menge.error());
        return false;
    }
    (void)(*menge)->first();
    // Comes last, when the cursor already stands on its first row.
    vz::kl::rufeVerb(window(), "listboxfuellen");
    return true;
}
