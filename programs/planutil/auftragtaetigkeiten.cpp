/*
 * Reads and stores the activity list of an order, kept as a key memo in one `grup` row, and
 * resolves its numbers to names through `aart`. Reading runs two statements, first for the memo
 * and then for the names of all its numbers at once, while saving goes through the session's open
 * cursor. Both directions build the row's key with the same helper, so a list is found again under
 * the number it was stored with.
 */
#include "programs/planutil/auftragtaetigkeiten.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/planutil_p.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vz::plan {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

// Cuts first and trims second, so a blank that the cut leaves at the end goes too.
QString gruppennummer(const QString &auftNr)
{
    return vz::db::trimRight(auftNr.left(20));
}

} // namespace

Result<QList<AuftragTaetigkeit>> auftragTaetigkeitenLesen(Session &s, const QString &auftNr)
{
    QList<AuftragTaetigkeit> out;
    auto g = s.query(Query(u"SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ? ORDER BY \"vz_recno\""_s,
                           {u"T"_s, gruppennummer(auftNr)}));
    if (!g)
        return g.error();
    if (g->rows.isEmpty())
        return out;
    const QStringList nummern = glSchluesselLesen(g->rows.front().value(0).toString());
    // A memo without numbers has to leave here, or the statement below would be built with an
    // empty `IN ()`.
    if (nummern.isEmpty())
        return out;
    Query q(u"SELECT \"aart_nr\", \"bez\" FROM {aart} WHERE \"aart_nr\" IN ("_s);
    for (qsizetype i = 0; i < nummern.size(); ++i)
        q.append(i == 0 ? u"?"_s : u", ?"_s, {nummern.at(i)});
    q.append(u") ORDER BY \"vz_recno\""_s);
    auto a = s.query(q);
    if (!a)
        return a.error();
    QHash<QString, QString> namen;
    for (const auto &row : std::as_const(a->rows)) {
        const QString nr = vz::db::trimRight(row.value(0).toString());
        // The rows come in `vz_recno` order, so among several with the same number the first one
        // gives the name.
        if (!namen.contains(nr))
            namen.insert(nr, vz::db::trimRight(row.value(1).toString()));
    }
    // Walks the list and not the rows found, which keeps the list's order and its repeats: 3, 1, 3
    // gives three entries.
    for (const QString &nr : nummern)
        if (const auto it = namen.constFind(nr); it != namen.constEnd())
            out.append({nr.leftJustified(10, u' '), *it});
    return out;
}

Result<std::optional<AuftragTaetigkeit>> taetigkeitLesen(Session &s, const QString &nr)
{
    const QString gesucht = vz::db::trimRight(nr);
    if (gesucht.isEmpty())
        return std::optional<AuftragTaetigkeit>{};
    auto a = s.query(Query(u"SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ? ORDER BY \"vz_recno\""_s, {gesucht}));
    if (!a)
        return a.error();
    if (a->rows.isEmpty())
        return std::optional<AuftragTaetigkeit>{};
    return std::optional<AuftragTaetigkeit>{
        AuftragTaetigkeit{gesucht.leftJustified(10, u' '), vz::db::trimRight(a->rows.front().value(0).toString())}};
}

Status auftragTaetigkeitenSpeichern(Session &s, const QString &auftNr, const QStringList &nummern)
{
    auto grup = s.cursorOrError(u"grup"_s);
    if (!grup)
        return grup.error();
    vz::db::Cursor &c = **grup;
    const QString nr = gruppennummer(auftNr);
    const QString memo = glSchluesselmemo(nummern, 10);
    return planintern::inEinemLevel(s, {u"grup"_s}, [&]() -> Status {
        if (c.order().compare(u"grup_1"_s, Qt::CaseInsensitive) != 0)
            if (const Status o = c.setOrder(u"grup_1"_s); !o)
                return o;
        // The key is "T" plus the number padded back to 20 characters, 21 in all; the order
        // `grup_1` set above must be active for it.
        auto da = c.seek(u"T"_s + nr.leftJustified(20, u' '), vz::db::SeekMode::Exact, false);
        if (!da)
            return da.error();
        if (*da)
            return c.replace(u"beweg"_s, memo);
        return c.append({{u"typ"_s, u"T"_s}, {u"grup_nr"_s, nr}, {u"bez"_s, u"Auftrag"_s}, {u"beweg"_s, memo}});
    });
}

} // namespace vz::plan
