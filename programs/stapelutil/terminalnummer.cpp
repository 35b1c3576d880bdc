/*
 * Draws and gives back batch numbers by moving the counter in `vrinfo`. Both public functions pass
 * their step as a lambda to `unterSperre`, which opens a transaction, takes the number lock, reads
 * the counter and hands it in, then commits or abandons. The lock has to come before the read,
 * else two sessions could work from one counter value. `belegt` puts the German message on lock
 * timeouts along the way.
 */
#include "programs/stapelutil/terminalnummer.h"

#include "platform/db/condition.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"

#include <algorithm>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kVrinfo = QStringLiteral("vrinfo");
const QString kFeld = QStringLiteral("stapko_nr");

// A lock not had within the wait becomes the batch number's own message.
Error belegt(const Error &e)
{
    if (e.number == vz::db::errc::Locked)
        return vz::db::makeError(vz::db::errc::Locked, QString::fromUtf16(kStapelnummerBelegt));
    return e;
}

// The counter, read again under the lock; a missing row is made with 0.
Result<qint64> zaehlerLesen(Session &s)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"stapko_nr\" FROM {vrinfo}")));
    if (!r)
        return r.error();
    // The query has no order, so with two rows the first one would be arbitrary.
    if (r->rows.size() > 1)
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die Tabelle vrinfo hat %1 Zeilen; die Stapelnummer braucht genau eine.")
                                     .arg(r->rows.size()));
    if (r->rows.isEmpty()) {
        auto n = s.execute(Query(QStringLiteral("INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (0)")));
        if (!n)
            return n.error();
        return qint64(0);
    }
    return r->rows.first().value(0).toLongLong();
}

// One level under the number lock of `vrinfo`.
template <typename T, typename F>
Result<T> unterSperre(Session &s, F arbeit)
{
    vz::db::Transaction ebene(s);
    if (!ebene.ok())
        return belegt(ebene.error());
    if (const Status st = vz::db::lockNumbers(s, kVrinfo); !st)
        return belegt(st.error());
    auto zaehler = zaehlerLesen(s);
    if (!zaehler)
        return belegt(zaehler.error());
    Result<T> erg = arbeit(*zaehler);
    if (!erg) {
        ebene.abandon();
        return belegt(erg.error());
    }
    if (const Status st = ebene.commit(); !st)
        return belegt(st.error());
    // Handed out after the commit succeeded, so a caller does not get a number the table does not
    // hold.
    return erg;
}

} // namespace

Result<qint64> stapelnummerZiehen(Session &sitzung)
{
    return unterSperre<qint64>(sitzung, [&sitzung](qint64 zaehler) -> Result<qint64> {
        auto hoechste = sitzung.query(Query(QStringLiteral("SELECT MAX(\"stapko_nr\") FROM {stapko}")));
        if (!hoechste)
            return hoechste.error();
        const qint64 gespeichert = hoechste->rows.isEmpty() ? 0 : hoechste->rows.first().value(0).toLongLong();
        // Counter 12 with a highest stored number 15 gives 16, so the counter moves by 4. An empty
        // `stapko` yields NULL, read as 0.
        const qint64 neu = std::max(zaehler, gespeichert) + 1;
        auto v = vz::db::addToField(sitzung, kVrinfo, kFeld, neu - zaehler, Condition::eq(kFeld, zaehler));
        if (!v)
            return v.error();
        return v->toLongLong();
    });
}

Result<bool> stapelnummerZurueckgeben(Session &sitzung, qint64 nummer)
{
    return unterSperre<bool>(sitzung, [&sitzung, nummer](qint64 zaehler) -> Result<bool> {
        // A counter at 17 does not take back 16. The test for 0 keeps a fresh counter from
        // becoming -1.
        if (zaehler != nummer || nummer <= 0)
            return false; // another workstation drew meanwhile: a gap
        auto v = vz::db::addToField(sitzung, kVrinfo, kFeld, -1, Condition::eq(kFeld, zaehler));
        if (!v)
            return v.error();
        return true;
    });
}

} // namespace vz::stap
