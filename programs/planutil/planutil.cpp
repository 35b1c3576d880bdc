#include "programs/planutil/planutil.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"

vz::db::Status plan_StatErledigt(vz::db::Session &sitzung, const QString &pcauft_nr, std::optional<int> pnplan_nr)
{
    vz::db::Query q(QStringLiteral("UPDATE {auftplan} SET \"planstatus\" = 9, \"datplanerl\" = ?, \"user_nrerl\" = ? "
                                   "WHERE \"auft_nr\" = ?"),
                    {vz::Clock::today(), ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed(),
                     pcauft_nr.trimmed()});
    if (pnplan_nr)
        q.append(QStringLiteral(" AND \"plan_nr\" = ?"), {*pnplan_nr});
    vz::db::Transaction t(sitzung);
    if (!t.ok())
        return t.status();
    if (auto r = sitzung.execute(q); !r)
        return r.error();
    return t.commit();
}
