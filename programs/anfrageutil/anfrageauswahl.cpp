/*
 * Builds the list of the request selection from the filters and maps statuses to its groups. The
 * query text and the list of bound values grow together, one filter at a time, so the order of the
 * markers must match the order of the values. The group filter gets its statuses by asking the
 * same mapping that sorts a single status, so a changed grouping needs only one edit.
 */
#include "programs/anfrageutil/anfrageauswahl.h"

#include "programs/anfrageutil/anfrage.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"

namespace vz::anfr {

int auswahlGruppe(int status)
{
    switch (status) {
    case status::Angelegt:
    case status::Frei1:
        return 1;
    case status::Freigegeben:
    case status::Exportiert:
        return 2;
    case status::Uebernommen:
    case status::InArbeit:
        return 3;
    case status::Erledigt:
    case status::ArbeitErledigt:
        return 4;
    default:
        return 0;
    }
}

QDate auswahlVonDatum(const QDate &heute)
{
    // QDate::addMonths keeps the day or takes the last day of a shorter month
    return heute.addMonths(-3);
}

vz::db::Result<QList<Auswahlanfrage>> anfragenAuswaehlen(vz::db::Session &s, const Anfragefilter &f)
{
    // The condition that is true for every row lets each filter below append its own AND,
    // whichever filters are set.
    QString sql = QStringLiteral("SELECT \"status\", \"datum\", \"wunschdat\", \"eilauftrag\", \"uhst_nr\", "
                                 "\"auft_text\", \"auft_nr\", \"fertigdat\", \"anfrage_nr\", \"abam_nr\" FROM {auft} "
                                 "WHERE 1 = 1");
    QVariantList werte;
    if (!f.abamNr.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND \"abam_nr\" = ?");
        werte.append(vz::db::trimRight(f.abamNr));
    }
    if (f.von.isValid()) {
        sql += QStringLiteral(" AND \"datum\" >= ?");
        werte.append(f.von);
    }
    if (f.bis.isValid()) {
        // A row without a request day passes this upper bound by the explicit null test, but fails
        // the lower bound above, where a comparison with null is not true.
        sql += QStringLiteral(" AND (\"datum\" IS NULL OR \"datum\" <= ?)");
        werte.append(f.bis);
    }
    if (f.gruppe != 0) {
        QStringList stati;
        // Tries each status from Angelegt to Storniert; group 2 collects Freigegeben and
        // Exportiert. A status outside this range cannot be selected by group.
        for (int st = status::Angelegt; st <= status::Storniert; ++st)
            if (auswahlGruppe(st) == f.gruppe)
                stati.append(QString::number(st));
        // The numbers come from the loop, not from input, so they may stand in the text. A group
        // without statuses gets -1, since an empty IN list is not valid SQL.
        sql += QStringLiteral(" AND \"status\" IN (%1)").arg(stati.isEmpty() ? QStringLiteral("-1") : stati.join(u','));
    }
    sql += QStringLiteral(" ORDER BY \"anfrage_nr\"");
    auto r = s.query(vz::db::Query(sql, werte));
    if (!r)
        return r.error();
    QList<Auswahlanfrage> out;
    out.reserve(r->rows.size());
    for (const auto &z : std::as_const(r->rows)) {
        Auswahlanfrage a;
        // The columns are read by position, so the order here must follow the SELECT list.
        a.status = int(z.at(0).toDouble());
        a.datum = z.at(1).toDate();
        a.wunschdat = z.at(2).toDate();
        a.eilauftrag = z.at(3).toBool();
        a.uhstNr = z.at(4).toString();
        a.auftText = z.at(5).toString();
        a.auftNr = z.at(6).toString();
        a.fertigdat = z.at(7).toDate();
        a.anfrageNr = z.at(8).toLongLong();
        a.abamNr = z.at(9).toString();
        out.append(a);
    }
    return out;
}

} // namespace vz::anfr
