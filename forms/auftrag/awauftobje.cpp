/*
 * Runs a report without opening a window: Init takes the selection value from the settings, fills
 * a cursor with the matching catalogue rows, passes the layout to the preview and ends with false
 * on each path. The constructor fixes the layout name beforehand, so Init depends only on the
 * settings and the data session.
 */
#include "forms/auftrag/awauftobje.h"

#include "klassen/glforms/frmhilfen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/report/layout.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kDrucken = QStringLiteral("curDrucken");

// The layout's file name without folder and extension.
QString layoutName(const Berichtsformaufruf &aufruf)
{
    // A catalogue entry, when the call has one, decides the layout; otherwise the name in the call
    // does.
    const QString datei = vz::report::Layout::nameOf(aufruf.bericht ? aufruf.bericht->report : aufruf.berichte);
    return datei.isEmpty() ? QStringLiteral("std_auftobje") : datei;
}

} // namespace

awauftobje::awauftobje(const Berichtsformaufruf &aufruf, QWidget *parent)
    : frmbasisform(QStringLiteral("awauftobje"), parent), m_layout(layoutName(aufruf))
{
    setWindowTitle(QStringLiteral("Objekte zum Auftrag"));
    cProgrammname = QStringLiteral("veauftobje");
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "karb", "karb_1", true));
}

awauftobje::~awauftobje() = default;

bool awauftobje::Init()
{
    // Reset first, so that an Init failing early does not still report the success of an earlier
    // one.
    m_gedruckt = false;
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    const QString seek = env.text(QStringLiteral("toRepoSeek"));
    env.set(QStringLiteral("toRepoSeek"), QString());
    const bool nachObjekt = env.text(QStringLiteral("lv")).trimmed().toUpper() == QLatin1String("O");
    auto s = datensitzung();
    if (!s)
        return false;
    s->close(kDrucken);
    // Only the column name goes into the SQL text, and it is one of two literals; the searched
    // value is bound as a parameter.
    auto c = s->createCursorFromQuery(
        kDrucken,
        vz::db::Query(QStringLiteral("SELECT \"auft_nr\", \"obje_nr\", \"bez\", \"pos\", \"key_nr\" FROM {karb} WHERE "
                                     "\"lv\" = 'V' AND \"%1\" = ? ORDER BY \"auft_nr\", \"pos\", \"obje_nr\"")
                          .arg(nachObjekt ? QStringLiteral("obje_nr") : QStringLiteral("auft_nr")),
                      {vz::db::trimRight(seek)}));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    (void)(*c)->first();
    m_gedruckt = berichtDrucken(m_layout);
    s->close(kDrucken);
    return false;
}
