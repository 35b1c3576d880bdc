/*
 * Deletes an order with its dependent rows and gives its number back, all in one transaction
 * level. The statements are prepared first; inside the level a row in `auftdisp` stops the run
 * before anything is deleted. The caller's `imLevel` step comes last before the commit, so its
 * error also undoes the deletes and the number's return.
 */
#include "programs/auftragutil/auftragloeschen.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhnummern.h"

namespace vz::auftrag {

using vz::db::Query;
using vz::db::Status;

namespace {

// Runs the statements in order; the first refusal ends them.
Status ausfuehren(vz::db::Session &s, const QList<Query> &anweisungen)
{
    for (const Query &q : anweisungen)
        if (auto r = s.execute(q); !r)
            return r.status();
    return Status();
}

} // namespace

Loeschergebnis auftragLoeschen(vz::db::Session &sitzung, const QString &auftNr, const QString &art,
                               const std::function<Status()> &imLevel)
{
    Loeschergebnis out;
    const QList<QVariant> nr{auftNr};
    const bool mitPlaenen = art == QLatin1String("E") || art == QLatin1String("X");
    QList<Query> anweisungen;
    // Kinds "E" and "X" lose their plans too; any other kind, such as "D", keeps its `auftplan`
    // and `auftplar` rows and loses only the `auftanla` rows with `plan_nr` 0.
    if (mitPlaenen)
        anweisungen << Query(QStringLiteral("DELETE FROM {auftplar} WHERE \"auft_nr\" = ?"), nr)
                    << Query(QStringLiteral("DELETE FROM {auftanla} WHERE \"auft_nr\" = ?"), nr)
                    << Query(QStringLiteral("DELETE FROM {auftplan} WHERE \"auft_nr\" = ?"), nr);
    else
        anweisungen << Query(QStringLiteral("DELETE FROM {auftanla} WHERE \"auft_nr\" = ? AND \"plan_nr\" = 0"), nr);
    anweisungen << Query(QStringLiteral("DELETE FROM {karb} WHERE \"lv\" = 'V' AND \"auft_nr\" = ?"), nr)
                << Query(QStringLiteral("DELETE FROM {auftkopf} WHERE \"auft_nr\" = ?"), nr);
    if (mitPlaenen)
        vz::ui::transientText().show(QStringLiteral("Planungen werden gelöscht"));
    {
        vz::db::Transaction t(sitzung);
        Status st = t.status();
        // inside the level: a disposition committed meanwhile refuses it too
        if (st) {
            // A hit is not an error: `st` stays good, `belegt` turns true, and each later step is
            // skipped, so the caller gets `geloescht` false with `fehler` unset.
            auto r = sitzung.query(Query(QStringLiteral("SELECT 1 FROM {auftdisp} WHERE \"auft_nr\" = ? LIMIT 1"), nr));
            if (!r)
                st = r.status();
            else
                out.belegt = !r->rows.isEmpty();
        }
        if (st && !out.belegt)
            st = ausfuehren(sitzung, anweisungen);
        if (st && !out.belegt)
            st = bhAuftragsnummerZurueckgeben(sitzung, auftNr);
        if (st && !out.belegt && imLevel)
            st = imLevel();
        if (st && !out.belegt)
            st = t.commit();
        // Also reached when the commit itself failed.
        if (!st || out.belegt)
            t.abandon();
        if (!st)
            out.fehler = st.error();
        out.geloescht = st && !out.belegt;
    }
    vz::ui::transientText().clear();
    return out;
}

} // namespace vz::auftrag
