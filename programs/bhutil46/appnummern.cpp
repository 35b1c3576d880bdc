#include "programs/bhutil46/appnummern.h"

#include "programs/bhutil46/bhnummern.h"
#include "programs/bhutil46/bhnummern_p.h"

#include "platform/db/numbers.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

#include <optional>

using namespace bhnummern;
using vz::db::Condition;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kRechkonr = QStringLiteral("rechkonr");

// The numbers a pool gets when it is empty, and when all of its numbers are taken.
constexpr qint64 kErsteFuellung = 10000;
constexpr qint64 kNachfuellung = 501;

// Takes the lowest free invoice number; nothing when none is free.
Result<std::optional<qint64>> nehmen(Session &s)
{
    auto row = vz::db::claimPoolRow(s, kRechkonr, Condition::eq(QStringLiteral("belegt"), 0), QStringLiteral("rgnr"),
                                    {{QStringLiteral("belegt"), 1}});
    if (!row)
        return row.error();
    if (!row->has_value())
        return std::optional<qint64>();
    const auto n = ganzeZahl((**row).value(QStringLiteral("rgnr")));
    if (!n)
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Die gezogene Rechnungsnummer „%1“ ist keine ganze Zahl.")
                                     .arg((**row).value(QStringLiteral("rgnr")).toString()));
    return n;
}

Result<qint64> ziehen(Session &s)
{
    auto n = nehmen(s);
    if (!n)
        return n.error();
    if (n->has_value())
        return **n;

    // none free: the pool grows under the number lock of the pool, so that
    // no other workstation adds the same numbers at the same time. The lock
    // holds up only those who add numbers: the save this draw runs in keeps
    // the rows it took, and another save that holds rows of the pool and
    // waits here does not hold up this one (a lock on the whole table would
    // wait for those rows, and two such saves for each other).
    auto def = s.tableDef(kRechkonr);
    if (!def)
        return vz::db::makeError(1, QStringLiteral("Die Tabelle „rechkonr“ gibt es in der Datenbank nicht."));
    Transaction t(s);
    if (!t.ok())
        return t.error();
    if (const Status lock = vz::db::lockNumbers(s, kRechkonr); !lock)
        return lock.error();
    // another workstation may have added numbers while this one waited
    auto again = nehmen(s);
    if (!again)
        return again.error();
    if (again->has_value()) {
        if (const Status c = t.commit(); !c)
            return c.error();
        return **again;
    }
    auto h = hoechste(s, Query(QStringLiteral("SELECT count(\"rgnr\") AS \"anzahl\", max(\"rgnr\") AS \"hoechste\" "
                                              "FROM {rechkonr}")));
    if (!h)
        return h.error();
    const qint64 von = h->has_value() ? **h + 1 : 1;
    const qint64 bis = h->has_value() ? **h + kNachfuellung : kErsteFuellung;
    vz::db::RowInserter ins(s.database(), *def);
    for (qint64 nr = von; nr <= bis; ++nr) {
        if (const Status st = ins.insert({{QStringLiteral("rgnr"), nr}, {QStringLiteral("belegt"), 0}}); !st) {
            t.abandon();
            return st.error();
        }
    }
    auto neu = nehmen(s);
    if (!neu || !neu->has_value()) {
        t.abandon();
        if (!neu)
            return neu.error();
        return vz::db::makeError(
            vz::db::errc::Engine,
            QStringLiteral("Der Rechnungsnummernkreis wurde erweitert, aber keine Nummer ist frei."));
    }
    if (const Status c = t.commit(); !c)
        return c.error();
    return **neu;
}

Result<qint64> zurueckgeben(Session &s, qint64 nummer)
{
    auto stored = gespeichert(s, kRechkonr, QStringLiteral("rgnr"), nummer);
    if (!stored)
        return stored.error();
    return s.execute(Query(QStringLiteral("UPDATE {rechkonr} SET \"belegt\" = 0 WHERE \"rgnr\" = ? AND \"belegt\" = 1"),
                           {*stored}));
}

} // namespace

QString NeueAuftragsnummer(const QString &pcWie, const QString &pcNummer)
{
    return bhNeueAuftragsnummer(pcWie, pcNummer);
}

bool NeueAuftragsnummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer)
{
    return bhNeueAuftragsNummerVerwerfen(pcWie, pcAuftragsnummer);
}

qint64 NeueRechnungsnummer()
{
    auto s = sitzung();
    if (!s) {
        fehler(keineDatenbank());
        return 0;
    }
    auto n = ziehen(*s);
    if (!n) {
        fehler(n.error());
        return 0;
    }
    return *n;
}

bool NeueRechnungsnummerVerwerfen(qint64 pnRechnungsnummer)
{
    auto s = sitzung();
    if (!s) {
        fehler(keineDatenbank());
        return false;
    }
    auto geaendert = zurueckgeben(*s, pnRechnungsnummer);
    if (!geaendert) {
        fehler(geaendert.error());
        return false;
    }
    if (*geaendert == 0) {
        fehler(QStringLiteral("Die Rechnungsnummer ") + QString::number(pnRechnungsnummer).rightJustified(20, u' ')
               + QStringLiteral(" ist noch nicht vergeben !"));
        return false;
    }
    return true;
}
