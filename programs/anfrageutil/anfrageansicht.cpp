/*
 * Reads the cost figures and the budget position that the request view shows, without writing
 * anything. The costs come from one sum query over the dispositions of an order. The budget first
 * looks up the order head, because its revenue post and its two expense posts decide which budget
 * is read and which consumption is subtracted. Both hand a refused query back as its error, while
 * figures left at 0 mean there was nothing to compute.
 */
#include "programs/anfrageutil/anfrageansicht.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/umgebung/umgebung.h"

namespace vz::anfr {

vz::db::Result<Anfragekosten> anfrageKosten(vz::db::Session &s, const QString &auftNr)
{
    Anfragekosten k;
    if (auftNr.trimmed().isEmpty())
        return k;
    auto r = s.query(vz::db::Query(
        QStringLiteral("SELECT sum(\"eperskostbg\"), sum(\"efuhrkostbg\"), sum(\"emaskostbg\"), sum(\"ematkostbg\"), "
                       "sum(\"efeskostbg\"), sum(\"efrekostbg\"), sum(\"ezuskostbg\") FROM {auftdisp} "
                       "WHERE \"auft_nr\" = ?"),
        {vz::db::trimRight(auftNr)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return k;
    const auto &z = r->rows.front();
    // A sum without GROUP BY yields one row even when no disposition matches; its null columns
    // become 0 here.
    const auto wert = [&z](int i) { return z.value(i).toDouble(); };
    k.personal = wert(0);
    k.fuhrpark = wert(1) + wert(2);
    // Column 4, the fixed prices, counts here and again in `festpreis`: material 100 and fixed
    // prices 40 give `material` 140 and `festpreis` 40, so adding up all six fields would count
    // the 40 twice.
    k.material = wert(3) + wert(4);
    k.fremd = wert(5);
    k.zuschlaege = wert(6);
    k.festpreis = wert(4);
    return k;
}

vz::db::Result<Anfragebudget> anfrageBudget(vz::db::Session &s, const QString &abamNr, const QString &uhstNr,
                                            const QString &auftNr, const QDate &heute)
{
    // The bhBudg and bhSumbudget calls below take no session argument, so this scope has to last
    // until the function returns.
    vz::db::CurrentSessionScope aktuell(s);
    Anfragebudget b;
    const QString leer(20, u' ');
    const bool mitAuftrag = !auftNr.trimmed().isEmpty();
    const bool ohneEhst = ProjektUmgebung().text("budgetohneehst").trimmed() == u"1";
    if (!ohneEhst && !mitAuftrag)
        return b;
    QString ehst = leer;
    bool auftragGefunden = false;
    QString auftUhst, auftUhstMat;
    if (mitAuftrag) {
        auto r = s.query(vz::db::Query(
            QStringLiteral("SELECT \"ehst_nr\", \"uhst_nr\", \"uhst_nrmat\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
            {vz::db::trimRight(auftNr)}));
        if (!r)
            return r.error();
        if (!r->rows.isEmpty()) {
            auftragGefunden = true;
            const auto &z = r->rows.front();
            // Padded or cut to exactly 20 characters, the same width as the blank post used
            // without an order.
            if (!ohneEhst)
                ehst = z.value(0).toString().leftJustified(20, u' ', true);
            auftUhst = vz::db::trimRight(z.value(1).toString());
            auftUhstMat = vz::db::trimRight(z.value(2).toString());
        }
    }
    const int jahr = heute.year();
    const QString jahrText = QString::number(jahr);
    b.ansatz = bhBudg(jahr, ehst, uhstNr);
    // Without a budget the rest stays 0 as well, and the consumption is not summed.
    if (b.ansatz == 0)
        return b;
    double verbraucht = bhSumbudget(jahrText, abamNr, uhstNr, ehst);
    if (auftragGefunden && auftUhst == auftUhstMat)
        verbraucht += bhSumbudgetMat(jahrText, abamNr, auftUhstMat, ehst);
    b.rest = b.ansatz - verbraucht;
    return b;
}

} // namespace vz::anfr
