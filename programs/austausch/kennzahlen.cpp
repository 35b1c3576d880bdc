/*
 * Counts orders, requests and booking lines in the database and folds the returned rows into plain
 * result structs. The order and request counts each need one grouped query, whose rows are spread
 * over the fields by status. The booking count builds one date condition and runs it against five
 * tables in turn. A failed query ends the function, and its error goes back to the caller. The
 * functions share no state and can be called in any order.
 */
#include "programs/austausch/kennzahlen.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

namespace vz::austausch {

namespace {

qint64 zahl(const QVariant &v)
{
    return v.toLongLong();
}

} // namespace

qint64 Auftragskennzahlen::gesamt() const
{
    // The query puts an order into exactly one kind, so adding up the kinds counts none twice.
    qint64 n = 0;
    for (const Auftragszahlen &a : art)
        n += a.gesamt;
    return n;
}

vz::db::Result<Auftragskennzahlen> auftraegeZaehlen(vz::db::Session &sitzung)
{
    // the kind in the order of precedence: yard order, standing, single, external
    auto r = sitzung.query(vz::db::Query(QStringLiteral(
        "SELECT CASE WHEN \"rgart\" = 'B' THEN 3 WHEN \"kz\" THEN 0 WHEN NOT \"typ\" THEN 1 ELSE 2 END AS art, "
        "\"status\", count(*) FROM {auftkopf} GROUP BY 1, 2")));
    if (!r)
        return r.error();
    Auftragskennzahlen k;
    for (const auto &z : r->rows) {
        const int art = z.value(0).toInt();
        if (art < 0 || art > 3)
            continue;
        // A kind comes back in several rows, one for each status, so the figures are added up: the
        // rows (0, 2, 7) and (0, 4, 3) give kind 0 an inArbeit of 10 and a gesamt of 10.
        Auftragszahlen &a = k.art[art];
        const qint64 n = zahl(z.value(2));
        a.gesamt += n;
        switch (z.value(1).toInt()) {
        case 1: a.angelegt += n; break;
        case 2:
        case 4: a.inArbeit += n; break;
        case 3: a.erledigt += n; break;
        case 5: a.arbErledigt += n; break;
        default: break; // counts in the kind's total only
        }
    }
    return k;
}

vz::db::Result<Anfragekennzahlen> anfragenZaehlen(vz::db::Session &sitzung)
{
    auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"status\", count(*) FROM {auft} GROUP BY 1")));
    if (!r)
        return r.error();
    Anfragekennzahlen k;
    for (const auto &z : r->rows) {
        const qint64 n = zahl(z.value(1));
        k.gesamt += n;
        switch (z.value(0).toInt()) {
        case 1: k.angelegt += n; break;
        case 2: k.freigabe1 += n; break;
        case 3: k.freigabe2 += n; break;
        case 5: k.uebernommen += n; break;
        case 6: k.inArbeit += n; break;
        case 7: k.erledigt += n; break;
        case 8: k.abgelehnt += n; break;
        default: break; // 4 and unknown codes: in the total only
        }
    }
    return k;
}

vz::db::Result<Buchungskennzahlen> buchungenZaehlen(vz::db::Session &sitzung, const QDate &von, const QDate &bis)
{
    // The figures start at zero, so the early return below answers for an empty period without
    // asking the database.
    Buchungskennzahlen k;
    // an empty date stands before every date
    if (von.isValid() && (!bis.isValid() || bis < von))
        return k;
    QString bedingung;
    QVariantList werte;
    if (!von.isValid() && !bis.isValid()) {
        bedingung = QStringLiteral("\"dispdat\" IS NULL");
    } else if (!von.isValid()) {
        bedingung = QStringLiteral("(\"dispdat\" IS NULL OR \"dispdat\" <= ?)");
        werte = {bis};
    } else {
        // Both dates are valid here, because a filled "von" with an empty or earlier "bis" has
        // already returned.
        bedingung = QStringLiteral("\"dispdat\" >= ? AND \"dispdat\" <= ?");
        werte = {von, bis};
    }
    // The pointers lead into k, so k must stay in place until the loop is done.
    const std::pair<const char *, qint64 *> tabellen[] = {{"auftdisp", &k.auftrag},
                                                          {"auftpers", &k.mitarbeiter},
                                                          {"auftfuma", &k.fahrzeuge},
                                                          {"auftarti", &k.material},
                                                          {"auftrech", &k.rechnungen}};
    for (const auto &[tabelle, ziel] : tabellen) {
        // A placeholder can stand for a value but not for a table, so the name is put into the
        // text from the fixed list above, while the dates are bound.
        auto r = sitzung.query(vz::db::Query(
            QStringLiteral("SELECT count(*) FROM {%1} WHERE %2").arg(QLatin1String(tabelle), bedingung), werte));
        if (!r)
            return r.error();
        *ziel = r->rows.isEmpty() ? 0 : zahl(r->rows.first().value(0));
    }
    return k;
}

vz::db::Result<QDate> geschaeftsjahresende(vz::db::Session &sitzung)
{
    auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"jaabdatum\" FROM {info} ORDER BY \"vz_recno\" LIMIT 1")));
    if (!r)
        return r.error();
    // A missing installation record is no error: the result is a success that holds an invalid
    // date.
    if (r->rows.isEmpty())
        return QDate();
    return r->rows.first().value(0).toDate();
}

} // namespace vz::austausch
