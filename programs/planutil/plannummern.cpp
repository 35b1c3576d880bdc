/*
 * Draws the next plan number of an order, counting within the rows of that order only.
 */
#include "programs/planutil/plannummern.h"

#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"

vz::db::Result<int> plan_nrneu(vz::db::Session &sitzung, const QString &pcAuft_nr)
{
    const vz::db::RowValues auftrag = {{QStringLiteral("auft_nr"), vz::db::trimRight(pcAuft_nr)}};
    // The length is tested on the untrimmed text. The lock is still requested, so its refusal is
    // answered before the 1.
    if (pcAuft_nr.size() != 20) {
        // not the stored form of an order number: it names no order's plans
        if (const vz::db::Status s = vz::db::lockNumbers(sitzung, QStringLiteral("auftplan"), auftrag); !s)
            return s.error();
        return 1;
    }
    auto nr = vz::db::nextNumber(sitzung, QStringLiteral("auftplan"), QStringLiteral("plan_nr"), auftrag);
    if (!nr)
        return nr.error();
    return int(*nr);
}
