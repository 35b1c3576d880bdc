/*
 * Loads an order's plans into a working cursor, puts its rows in another order and writes the
 * edited rows back. The three steps meet only in that cursor, which the session holds by name, so
 * it must be filled before it is sorted or saved. Sorting rebuilds it from memory without a query.
 * Saving first gathers deletions and moves from it, then carries out both in one transaction
 * through the plan functions, with `curTempPlan` as the carrier of the plan being moved.
 */
#include "programs/planutil/plantabelle.h"

#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/planutil/planutil.h"

#include <QList>

#include <algorithm>

namespace vz::plan {

using vz::db::Cursor;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;

namespace {

const QString kTabelle = QString::fromLatin1(kPlanTabelle);
const QString kTempPlan = QStringLiteral("curTempPlan");

// The names match the columns of the SELECT in planTabelleFuellen; the literal 0 selected as
// `checkdel` is declared a logical field here.
QList<FieldDef> tabellenFelder()
{
    const auto f = [](const char *name, FieldType typ, int breite = 0) {
        FieldDef d;
        d.name = QString::fromLatin1(name);
        d.type = typ;
        d.width = breite;
        return d;
    };
    return {f("auft_nr", FieldType::Character, 20), f("plan_nr", FieldType::Integer),
            f("bisplandat", FieldType::Date),       f("aart_nr", FieldType::Character, 10),
            f("text", FieldType::Character, 250),   f("checkdel", FieldType::Logical),
            f("aart_bez", FieldType::Character, 100)};
}

// One row of the table as it stands.
struct Zeile {
    // The whole row for appending it again; the members after it are copies of its sort keys.
    RowValues werte;
    QString aart_nr;
    QDate bis;
    int plan_nr = 0;
};

Result<QList<Zeile>> zeilenLesen(Cursor &c)
{
    QList<Zeile> out;
    for (Status s = c.first(); c.onRow(); s = c.skip()) {
        if (!s)
            return s.error();
        out.append({c.row(), c.text("aart_nr"), c.date("bisplandat"), int(c.number("plan_nr"))});
    }
    return out;
}

// An empty day before every day.
bool frueher(const QDate &a, const QDate &b)
{
    // When just one day is empty, the first is earlier exactly if it is the empty one. Two empty
    // days are equal, as a strict ordering for the sort requires.
    if (a.isValid() != b.isValid())
        return !a.isValid();
    return a < b;
}

} // namespace

Status planTabelleFuellen(Session &sitzung, const QString &auft_nr, const QString &aart_nr)
{
    // The subquery yields one name per activity number, so a number stored twice in `aart` cannot
    // double a plan's row.
    vz::db::Query q(QStringLiteral(
                        "SELECT p.\"auft_nr\", p.\"plan_nr\", p.\"bisplandat\", p.\"aart_nr\", "
                        "substr(p.\"text\", 1, 250) AS \"text\", 0 AS \"checkdel\", a.\"bez\" AS \"aart_bez\" "
                        "FROM {auftplan} p LEFT JOIN (SELECT \"aart_nr\", MIN(\"bez\") AS \"bez\" FROM {aart} "
                        "GROUP BY \"aart_nr\") a ON a.\"aart_nr\" = p.\"aart_nr\" WHERE p.\"auft_nr\" = ?"),
                    {vz::db::trimRight(auft_nr)});
    if (!vz::db::trimRight(aart_nr).isEmpty())
        q.append(QStringLiteral(" AND p.\"aart_nr\" = ?"), {vz::db::trimRight(aart_nr)});
    // The CASE fixes the place of empty days instead of leaving it to the database's own ordering
    // of NULL.
    q.append(QStringLiteral(" ORDER BY p.\"aart_nr\", CASE WHEN p.\"bisplandat\" IS NULL THEN 0 ELSE 1 END, "
                            "p.\"bisplandat\", p.\"plan_nr\""));
    sitzung.close(kTabelle);
    auto c = sitzung.createCursorFromQuery(kTabelle, q, tabellenFelder());
    if (!c)
        return c.error();
    return (*c)->first();
}

Status planTabelleSortieren(Session &sitzung, PlanTabellenOrdnung ordnung)
{
    auto c = sitzung.cursorOrError(kTabelle);
    if (!c)
        return c.error();
    auto zeilen = zeilenLesen(**c);
    if (!zeilen)
        return zeilen.error();
    // The plan number decides last: plans 12 and 7 ending on 5 March and plan 9 without a day come
    // out as 9, 7, 12 by date.
    std::stable_sort(zeilen->begin(), zeilen->end(), [ordnung](const Zeile &a, const Zeile &b) {
        if (ordnung == PlanTabellenOrdnung::Taetigkeit && a.aart_nr != b.aart_nr)
            return a.aart_nr < b.aart_nr;
        if (a.bis != b.bis)
            return frueher(a.bis, b.bis);
        return a.plan_nr < b.plan_nr;
    });
    // Emptied only now that all rows are held in memory; a read error above leaves the cursor
    // filled.
    if (const Status s = vz::db::emptyCursor(**c); !s)
        return s;
    for (Zeile &z : *zeilen) {
        z.werte.insert(QStringLiteral("checkdel"), false);
        if (const Status s = (*c)->append(z.werte); !s)
            return s;
    }
    return (*c)->first();
}

QDate planVerschobenerStart(const QDate &von, const QDate &altBis, const QDate &neuBis)
{
    if (!von.isValid())
        return {};
    // A plan from 1 to 5 March moved to 8 March shifts by 3 days and starts on 4 March.
    if (altBis.isValid())
        return von.addDays(altBis.daysTo(neuBis));
    return von > neuBis ? neuBis : von;
}

Status planTabelleSpeichern(Session &sitzung)
{
    auto c = sitzung.cursorOrError(kTabelle);
    if (!c)
        return c.error();
    auto temp = sitzung.cursorOrError(kTempPlan);
    if (!temp)
        return temp.error();
    // Both lists are complete before the transaction opens, so the table cursor is not read while
    // plans are being written.
    QList<Plan> loeschen;
    QList<std::pair<Plan, QDate>> verschieben;
    for (Status s = (*c)->first(); (*c)->onRow(); s = (*c)->skip()) {
        if (!s)
            return s;
        const Plan p{vz::db::trimRight((*c)->text("auft_nr")), int((*c)->number("plan_nr"))};
        // The delete mark wins over a typed day: a marked row is never moved as well.
        if ((*c)->flag("checkdel"))
            loeschen.append(p);
        else if (const QDate d = (*c)->date("bisplandat"); d.isValid())
            verschieben.append({p, d});
        // a row without a day is a plan stored without one: nothing to move
    }
    if (loeschen.isEmpty() && verschieben.isEmpty())
        return {};
    const QStringList aliase = {QStringLiteral("auftplan"), QStringLiteral("auftplar"), QStringLiteral("auftanla")};
    // The lambda gathers every exit of the transaction in one status, and `t` is gone before the
    // clean-up below runs.
    Status st = [&]() -> Status {
        Transaction t(sitzung);
        if (!t.ok())
            return t.status();
        const auto abbrechen = [&t](Status s) {
            t.abandon();
            return s;
        };
        if (!loeschen.isEmpty())
            if (const Status s = plan_Loeschen(sitzung, loeschen); !s)
                return abbrechen(s);
        for (const auto &[p, neu] : std::as_const(verschieben)) {
            auto da = plan_TempPlanKopie(sitzung, p.auft_nr, p.plan_nr);
            if (!da)
                return abbrechen(da.error());
            // The copy reports that the plan is no longer stored; the other moves go on.
            if (!*da)
                continue; // deleted meanwhile
            Cursor &tp = **temp;
            // The old day comes from the stored plan just copied, not from the time the table was
            // filled, so the comparison and the shift use the current state.
            const QDate alt = tp.date("bisplandat");
            if (alt == neu)
                continue;
            // The new start is computed from the old one before the replace changes either field.
            if (const Status s = tp.replace(RowValues{{QStringLiteral("vonplandat"),
                                                       planVerschobenerStart(tp.date("vonplandat"), alt, neu)},
                                                      {QStringLiteral("bisplandat"), neu}});
                !s)
                return abbrechen(s);
            if (auto nr = plan_speichern(sitzung, QStringLiteral("B")); !nr)
                return abbrechen(nr.error());
        }
        return t.commit();
    }();
    // The rollback covers the database; this drops the changes still buffered in the session's
    // cursors.
    if (!st)
        sitzung.abandonChanges(aliase);
    // Done after success and refusal alike; an error here is answered only if there is no earlier
    // one to hide.
    if (const Status s = vz::db::emptyCursor(**temp); !s && st)
        st = s;
    return st;
}

} // namespace vz::plan
