#include "forms/stamm/ststat.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"

namespace {

vz::db::CursorObject stati()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QStringLiteral("stat");
    c.order = QStringLiteral("stat_1");
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

ststat::ststat(QWidget *parent) : frmstammdatenlisteneu(QStringLiteral("ststat"), parent)
{
    setObjectName(QStringLiteral("ststat"));
    cProgrammname = QStringLiteral("ststat");
    setWindowTitle(QStringLiteral("Rückmeldestati"));
    DataEnvironment().cursors().append(stati());
    InitialSelectedAlias = QStringLiteral("stat");
    feldnr = QStringLiteral("stat_nr");
    // two workstations may enter the same code: it is checked again inside the
    // save's transaction
    neuerSchluessel = vz::kl::Schluesselpruefung(feldnr, {QStringLiteral("bez")});

    // the code: upper case, up to 10 characters (getnummer), the key field
    getNr->setControlSource(QStringLiteral("stat.stat_nr"));
    getBez->setControlSource(QStringLiteral("stat.bez"));
    getBez->setMaxLaenge(100);

    labKuerzel = new labfuehrungstext(QStringLiteral("Kürzel"), this);
    labKuerzel->setObjectName(QStringLiteral("labKuerzel"));
    getBezk = new gettext10(this);
    getBezk->setObjectName(QStringLiteral("getBezk"));
    getBezk->setControlSource(QStringLiteral("stat.bezk"));
    labKuerzel->setGeometry(325, 120, 90, 20);
    getBezk->setGeometry(420, 120, 100, 22);
    setTabOrder(getBez, getBezk);
}

ststat::~ststat() = default;
