/*
 * Works out what is left of a budget post and warns when it is overdrawn or does not fit a cost
 * centre. bhBudg() gives the budget of a year, summe() what the orders have used, and the public
 * functions subtract one from the other. summe() adds up stored orders in the database and walks
 * those touched by pending changes through the caller's cursors, which it then puts back. Settings
 * from ProjektUmgebung() decide the period, the cost fields that count and whether the revenue
 * post matters, so they must stay the same throughout one calculation.
 */
#include "programs/bhutil46/bhbudget.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/xbild.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QList>

#include <optional>

using vz::db::Cursor;
using vz::db::Query;

namespace {

QString hhst(const QString &nr)
{
    return bh::breit(nr, 20);
}

// With the setting on, the budget row sought is the one with a blank revenue post; summe()
// correspondingly ignores the revenue post of the orders.
QString mitEhst(const QString &ehst)
{
    return ProjektUmgebung().trimmedFlag("budgetohneehst") ? QString(20, u' ') : hhst(ehst);
}

// The cost bases that count, by their settings.
struct Anteile {
    QList<const char *> felder;
};

double summe(const char *kopfTag, const char *postFeld, const Anteile &anteile, const QString &uhst, const QString &ehst,
             const QDate &datum)
{
    bh::Auswahl auswahl;
    Cursor *kopf = bh::tabelle(QStringLiteral("budgauftkopf"));
    Cursor *disp = bh::tabelle(QStringLiteral("auftdisp"));
    Cursor *plan = bh::tabelle(QStringLiteral("auftplan"));
    if (!kopf || !disp || !plan)
        return 0;
    const bool keindat = ProjektUmgebung().value(QStringLiteral("keindat")).toBool();
    const QDate vorjahr = ProjektUmgebung().date("vorjahr");
    const QDate bis = datum.isValid() ? datum : ProjektUmgebung().date(keindat ? "vorjahr" : "aktujahr");
    // With vorjahr on the last day of a year the period begins on the next 1 January; with keindat
    // it begins on that same day a year earlier, itself included, and by default ends on vorjahr.
    const QDate ab = keindat ? vorjahr.addMonths(-12) : vorjahr.addDays(1);
    const bool ohneEhst = ProjektUmgebung().trimmedFlag("budgetohneehst");

    // Without this exit the statement would be built with an empty sum().
    if (anteile.felder.isEmpty())
        return 0;
    const QString post = hhst(uhst), einnahme = hhst(ehst);

    // The stored rows of the orders the caller's pending changes leave alone
    // are summed by one statement; the orders they touch (old and new order
    // number of every changed header, disposition and plan) are walked
    // through the caller's tables, so that the caller's rows count. A filter
    // of the caller's on the headers or plans would hide rows the statement
    // sees: then every order of the post is walked.
    const bool alleGehen = !kopf->filter().isTrue() || !plan->filter().isTrue();
    QStringList betroffen;
    if (!alleGehen)
        for (Cursor *c : {kopf, disp, plan}) {
            if (!c->hasChanges())
                continue;
            bh::Stand stand(*c);
            // Both numbers are needed: a disposition moved from order A to order B is still stored
            // under A, so the statement would be wrong for both. The old value is widened so that
            // contains() recognises equal numbers.
            for (const qint64 satz : c->changedRows())
                if (c->go(satz).ok())
                    for (const QString &nr :
                         {c->text("auft_nr"), bh::breit(c->oldValue(QStringLiteral("auft_nr")).toString(), 20)})
                        if (!nr.trimmed().isEmpty() && !betroffen.contains(nr))
                            betroffen.append(nr);
            stand.zurueck();
        }

    double wert = 0;
    if (!alleGehen) {
        QStringList teile;
        for (const char *f : anteile.felder)
            teile.append(QStringLiteral("d.\"%1\"").arg(QLatin1String(f)));
        // A disposition is left out only while its plan is open: plan_nr 0 counts, a plan with
        // status 5 does not, status 9 does, and a missing plan counts because COALESCE puts 9 in
        // its place. The walk below tests the same rule in `offen`, so a change to one needs the
        // same change in the other. The keys are passed without trailing blanks, unlike in the
        // cursor comparisons.
        Query q(QStringLiteral("SELECT sum(%1) FROM {%2} k JOIN {%3} d ON d.\"auft_nr\" = k.\"auft_nr\" WHERE k.\"%4\" = ? "
                               "AND d.\"dispdat\" >= ? AND d.\"dispdat\" <= ? AND NOT (d.\"plan_nr\" <> 0 AND "
                               "COALESCE((SELECT p.\"planstatus\" FROM {%5} p WHERE p.\"auft_nr\" = d.\"auft_nr\" AND "
                               "p.\"plan_nr\" = d.\"plan_nr\" ORDER BY p.\"vz_recno\" LIMIT 1), 9) < 9)")
                    .arg(teile.join(QStringLiteral(" + ")), kopf->alias(), disp->alias(), QLatin1String(postFeld),
                         plan->alias()),
                {vz::db::trimRight(post), ab, bis});
        if (!ohneEhst)
            q.append(QStringLiteral(" AND k.\"ehst_nr\" = ?"), {vz::db::trimRight(einnahme)});
        // Touched orders are added by the walk below; left in here they would count twice. The
        // check also avoids an empty NOT IN list.
        if (!betroffen.isEmpty()) {
            QVariantList nummern;
            for (const QString &nr : betroffen)
                nummern.append(vz::db::trimRight(nr));
            QStringList fragen(nummern.size(), QStringLiteral("?"));
            q.append(QStringLiteral(" AND k.\"auft_nr\" NOT IN (%1)").arg(fragen.join(u',')), nummern);
        }
        const auto r = bh::sitzung()->query(q);
        if (!r) {
            bh::datenfehler(r.error());
            return 0;
        }
        wert = r->rows.isEmpty() ? 0 : r->rows.front().front().toDouble();
        if (betroffen.isEmpty())
            return wert;
    }

    // Must be taken before order and filter are changed and before the first seek, or the caller
    // would get back the changed state.
    bh::Stand planStand(*plan), dispStand(*disp), kopfStand(*kopf);
    if (disp->order().compare(QLatin1String("auftdisp_2"), Qt::CaseInsensitive) != 0)
        (void)disp->setOrder(QStringLiteral("auftdisp_2"));
    // A disposition filter is lifted for the walk, which is why it plays no part in `alleGehen`:
    // statement and walk both ignore it.
    if (!disp->filter().isTrue())
        (void)disp->setFilter({});
    // the dispositions of one order of the post, entered at the first of the
    // year and left at the first after the date
    const auto auftragSumme = [&](const QString &auftrag) {
        double summe = 0;
        // The key is the order number at full width followed by the date as text, so `auftrag`
        // must not be trimmed.
        if (bh::positionieren(*disp, {}, auftrag + vz::db::xDtos(ab))) {
            // Stopping at the first other order or later date is right only while the table is
            // sorted by order and date, as set through auftdisp_2.
            while (disp->onRow() && disp->text("auft_nr") == auftrag && disp->date("dispdat") <= bis) {
                const int planNr = int(disp->number("plan_nr"));
                // The plan number fills six places of the key: 42 becomes four blanks and "42". A
                // plan not found leaves `offen` false.
                const bool offen = planNr != 0
                                   && bh::suchen(*plan, QStringLiteral("auftplan_1"),
                                                 auftrag + QString::number(planNr).rightJustified(6, u' '))
                                   && plan->number("planstatus") < 9;
                if (!offen)
                    for (const char *f : anteile.felder)
                        summe += disp->number(f);
                if (!bh::weiter(*disp))
                    break;
            }
        }
        return summe;
    };
    const auto zaehlt = [&] { return ohneEhst || kopf->text("ehst_nr") == einnahme; };
    if (alleGehen) {
        // The tag passed in must sort by `postFeld`, since the loop ends at the first header with
        // another post. auftragSumme() moves only disp and plan, so the header row is still
        // current for weiter().
        if (bh::positionieren(*kopf, QString::fromLatin1(kopfTag), post)) {
            while (kopf->onRow() && kopf->text(postFeld) == post) {
                if (zaehlt())
                    wert += auftragSumme(kopf->text("auft_nr"));
                if (!bh::weiter(*kopf))
                    break;
            }
        }
    } else {
        // A changed header may now belong to another post or not be found, so its current posts
        // are checked before its dispositions count.
        for (const QString &auftrag : betroffen)
            if (bh::suchen(*kopf, QStringLiteral("auftkopf_1"), auftrag) && kopf->text(postFeld) == post && zaehlt())
                wert += auftragSumme(auftrag);
    }
    planStand.zurueck();
    dispStand.zurueck(true, true);
    kopfStand.zurueck();
    return wert;
}

QString euro(double betrag)
{
    // The picture uses comma and point in the English sense; these two settings swap them, so
    // 10000 comes out as "10.000,00 €".
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return vz::xbildNumber([betrag](int d) { return vz::xbildRounded(betrag, d); },
                           vz::splitXbild(QStringLiteral("##,###,###.## €")), f)
        .trimmed();
}

// The field of the first stored row (in record order) whose key field holds
// the key; nothing when there is none (or after a reported refusal).
std::optional<QString> feldDerZeile(const char *tabelle, const char *feld, const char *schluesselFeld,
                                    const QString &schluessel)
{
    const auto s = bh::sitzung();
    if (!s)
        return std::nullopt;
    // The names go into the statement text and only the key is bound, so table and field names
    // have to be literals, as in the calls here. A row with an empty field gives "", not nullopt.
    const auto r = s->query(Query(QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"%3\" = ? ORDER BY \"vz_recno\" LIMIT 1")
                                      .arg(QLatin1String(feld), QLatin1String(tabelle), QLatin1String(schluesselFeld)),
                                  {vz::db::trimRight(bh::breit(schluessel, 20))}));
    if (!r) {
        bh::datenfehler(r.error());
        return std::nullopt;
    }
    if (r->rows.isEmpty())
        return std::nullopt;
    return r->rows.front().front().toString();
}

void unterabschnittPruefen(const QString &kost, const QString &uhst)
{
    const auto post = feldDerZeile("kost", "uhst_nr", "kost_nr", kost);
    // An unknown cost centre passes silently, but one found with an empty post differs from any
    // filled one. Widening both sides makes trailing blanks irrelevant.
    if (post && hhst(*post) != hhst(uhst))
        glMeldung(QStringLiteral("Der Unterabschnitt der hinterlegten Kostenstelle stimmt nicht mit dem Unterabschnitt "
                                 "des Auftrages überein!"));
}

} // namespace

namespace {

// The budget year: of `aktujahr`, with an earlier year's folder open of `vorjahr`.
int budgetjahr()
{
    // Has to choose the date as summe() does for its default end, otherwise budget and use would
    // belong to different years.
    const bool keindat = ProjektUmgebung().value(QStringLiteral("keindat")).toBool();
    return ProjektUmgebung().date(keindat ? "vorjahr" : "aktujahr").year();
}

} // namespace

bhBudgetRest bhMaterialbudgetUndRest(const QString &pcAbam_nr, const QString &pcUhst_nrmat, const QString &pcEhst_nr)
{
    const int jahr = budgetjahr();
    bhBudgetRest out;
    out.budget = bhBudg(jahr, pcEhst_nr, pcUhst_nrmat);
    if (out.budget != 0)
        out.rest = out.budget
                   - bhSumbudgetMat(QString::number(jahr).rightJustified(4, u'0'), pcAbam_nr, pcUhst_nrmat, pcEhst_nr);
    return out;
}

bhBudgetRest bhBudgetUndRest(const QString &pcAbam_nr, const QString &pcUhst_nr, const QString &pcEhst_nr,
                             const QString &pcUhst_nrmat)
{
    const int jahr = budgetjahr();
    bhBudgetRest out;
    out.budget = bhBudg(jahr, pcEhst_nr, pcUhst_nr);
    if (out.budget == 0)
        return out;
    const QString j = QString::number(jahr).rightJustified(4, u'0');
    double verbraucht = bhSumbudget(j, pcAbam_nr, pcUhst_nr, pcEhst_nr);
    // The two sums share no cost field, so nothing counts twice. Budget 10000, use 6000 and
    // material 1500 leave 2500 on a shared post and 4000 otherwise.
    if (pcUhst_nr.trimmed() == pcUhst_nrmat.trimmed())
        verbraucht += bhSumbudgetMat(j, pcAbam_nr, pcUhst_nrmat, pcEhst_nr);
    out.rest = out.budget - verbraucht;
    return out;
}

double bhBudg(int pnJahr, const QString &pcEhst_nr, const QString &pcUhst_nr)
{
    bh::Auswahl auswahl;
    Cursor *budg = bh::tabelle(QStringLiteral("budg"), false);
    // Year in 4 places, then revenue post and expense post in 20 each; the revenue post comes
    // first, unlike in the parameters of bhSumbudget().
    const QString schluessel = QString::number(pnJahr).rightJustified(4, u' ') + mitEhst(pcEhst_nr) + hhst(pcUhst_nr);
    // An open `budg` has the last word: a row not found there gives 0, and the statement serves
    // only when the table is not open.
    if (budg)
        return bh::suchen(*budg, QStringLiteral("budg_1"), schluessel) ? budg->number("ebetrag") : 0;
    const auto s = bh::sitzung();
    if (!s)
        return 0;
    const auto r = s->query(Query(QStringLiteral("SELECT \"ebetrag\" FROM {budg} WHERE \"jahr\" = ? AND \"ehst_nr\" = ? AND "
                                                 "\"uhst_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                  {pnJahr, vz::db::trimRight(mitEhst(pcEhst_nr)), vz::db::trimRight(hhst(pcUhst_nr))}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    return r->rows.isEmpty() ? 0 : r->rows.front().front().toDouble();
}

double bhSumbudget(const QString &pcJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr,
                   const QDate &pdDatum)
{
    Q_UNUSED(pcJahr);
    Q_UNUSED(pcAmt);
    Anteile a;
    const std::pair<const char *, const char *> arten[] = {{"budgetperskostbg", "eperskostbg"},
                                                           {"budgetfuhrkostbg", "efuhrkostbg"},
                                                           {"budgetmaskostbg", "emaskostbg"},
                                                           {"budgetzuskostbg", "ezuskostbg"},
                                                           {"budgetfeskostbg", "efeskostbg"}};
    for (const auto &[einstellung, feld] : arten)
        if (ProjektUmgebung().trimmedFlag(einstellung))
            a.felder.append(feld);
    return summe("auftkopf_4", "uhst_nr", a, pcUhst_nr, pcEhst_nr, pdDatum);
}

double bhSumbudgetMat(const QString &pcJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr,
                      const QDate &pdDatum)
{
    Q_UNUSED(pcJahr);
    Q_UNUSED(pcAmt);
    Anteile a;
    if (ProjektUmgebung().trimmedFlag("budgetmatkostbg"))
        a.felder.append("ematkostbg");
    if (ProjektUmgebung().trimmedFlag("budgetfrekostbg"))
        a.felder.append("efrekostbg");
    return summe("auftkopf_5", "uhst_nrmat", a, pcUhst_nr, pcEhst_nr, pdDatum);
}

void bhBudgetKontrollieren(int pnJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr)
{
    if (!ProjektUmgebung().trimmedFlag("budgetkontrollieren"))
        return;
    const double budget = bhBudg(pnJahr, pcEhst_nr, pcUhst_nr);
    if (budget == 0)
        return;
    // pnJahr chose only the budget row; the period of the sum comes from the settings, so both fit
    // together only when the caller passes that same year.
    const double rest = budget - bhSumbudget(QString::number(pnJahr), pcAmt, pcUhst_nr, pcEhst_nr);
    if (rest < 0)
        glMeldung(QStringLiteral("Ausgabe-HHST: ") + pcUhst_nr + QStringLiteral("\r\rDas Budget von ") + euro(budget)
                  + QStringLiteral(" für Personen,Fahrzeuge und Maschinen wurde mit dieser Buchung um ") + euro(-rest)
                  + QStringLiteral(" überschritten!"));
}

QString bhKostVonObje(const QString &pcObje_nr)
{
    return feldDerZeile("obje", "kost_nr", "obje_nr", pcObje_nr).value_or(QString());
}

void bhUhstObje(const QString &pcObje_nr, const QString &pcUhst_nr)
{
    if (const auto kost = feldDerZeile("obje", "kost_nr", "obje_nr", pcObje_nr))
        unterabschnittPruefen(*kost, pcUhst_nr);
}

void bhUhstKost(const QString &pcKost_nr, const QString &pcUhst_nr)
{
    unterabschnittPruefen(pcKost_nr, pcUhst_nr);
}

double bhAuftLimitCheck(const QString &pcAuft_nr, double pnProzent, double pnLimit)
{
    Q_UNUSED(pnProzent);
    if (pnLimit == 0)
        return 0;
    const auto s = bh::sitzung();
    if (!s)
        return 0;
    // Unlike summe(), this takes all seven cost fields whatever the settings, with no date range
    // and no regard to open plans; pending changes of the caller are not seen.
    const auto r = s->query(Query(QStringLiteral("SELECT sum(\"eperskostbg\" + \"efuhrkostbg\" + \"emaskostbg\" + "
                                                 "\"ematkostbg\" + \"efeskostbg\" + \"efrekostbg\" + \"ezuskostbg\") "
                                                 "FROM {auftdisp} WHERE \"auft_nr\" = ?"),
                                  {vz::db::trimRight(bh::breit(pcAuft_nr, 20))}));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    const double summe = r->rows.isEmpty() ? 0 : r->rows.front().front().toDouble();
    return bhLimitAnteil(pnLimit, summe);
}

double bhLimitAnteil(double pnLimit, double pnSumme)
{
    if (pnLimit == 0)
        return 0;
    return glRound(100 / pnLimit * pnSumme, 6);
}
