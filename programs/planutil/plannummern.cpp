#include "programs/planutil/plannummern.h"

#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

vz::db::Result<int> plan_nrneu(vz::db::Session &sitzung, const QString &pcAuft_nr)
{
    auto nr = vz::db::nextNumber(sitzung, QStringLiteral("auftplan"), QStringLiteral("plan_nr"),
                                 {{QStringLiteral("auft_nr"), vz::db::trimRight(pcAuft_nr)}});
    if (!nr)
        return nr.error();
    return int(*nr);
}
