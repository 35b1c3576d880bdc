/*
 * Stores one plan through the working cursor curTempPlan: prepare its row, write the form's values
 * over it, then let plan_speichern store it. A new plan begins with an emptied cursor and one
 * blank row, a change with the copy plan_TempPlanKopie makes. Each step returns its error at once,
 * so plan_speichern runs only on a completely filled row.
 */
#include "programs/planutil/planmaske.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/session.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <QList>

using vz::db::Result;

namespace {

const QString kTempPlan = QStringLiteral("curTempPlan");

} // namespace

Result<int> plan_MaskeSpeichern(vz::db::Session &sitzung, bool neu, const QString &auft_nr, int plan_nr,
                                const vz::db::RowValues &werte)
{
    auto offen = sitzung.cursorOrError(kTempPlan);
    if (!offen)
        return offen.error();
    vz::db::Cursor *temp = *offen;
    if (neu) {
        if (const vz::db::Status st = vz::db::emptyCursor(*temp); !st)
            return st.error();
        // The blank row gives the replace further down a row to write to.
        if (const vz::db::Status st = temp->append({}); !st)
            return st.error();
    } else {
        // a change starts from the stored plan: what the form does not carry stays
        auto kopie = plan_TempPlanKopie(sitzung, auft_nr, plan_nr);
        if (!kopie)
            return kopie.error();
        if (!*kopie)
            return 0;
    }
    // Work on a copy, because a new plan adds its creation day and planner; a change adds neither,
    // so both stay as copied unless the form's values carry them.
    vz::db::RowValues w = werte;
    if (neu) {
        const umgebung &env = ProjektUmgebung();
        w.insert(QStringLiteral("plandat"), vz::Clock::today());
        w.insert(QStringLiteral("user_nr"), env.text(QStringLiteral("user_nr")).trimmed());
        w.insert(QStringLiteral("user_name"), env.text(QStringLiteral("user_name1")).trimmed() + u' '
                                                  + env.text(QStringLiteral("user_name2")).trimmed());
    }
    if (const vz::db::Status st = temp->replace(w); !st)
        return st.error();
    return plan_speichern(sitzung, neu ? QStringLiteral("N") : QStringLiteral("B"));
}

QString planNichtMehrVorhanden(const QString &auft_nr, int plan_nr)
{
    return QStringLiteral("Die Planung %1 des Auftrags %2 ist nicht mehr vorhanden.").arg(plan_nr).arg(auft_nr.trimmed());
}
