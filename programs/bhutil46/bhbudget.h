#pragma once

#include <QDate>
#include <QString>

// Budget and order-limit control: the budget of a year and pair of budget
// posts (`budg`), what the dispositions of the orders on a post have used in
// the business year, the warning when a booking overdraws the budget, the
// check of an order's post against its cost centre's, and the share of an
// order's limit used.

// The budget of year and posts (revenue post 20 characters, blanks with
// setting `budgetohneehst` "1"); 0 without a budget row.
double bhBudg(int pnJahr, const QString &pcEhst_nr, const QString &pcUhst_nr);

// What the dispositions of the orders on expense post `pcUhst_nr` (and
// revenue post `pcEhst_nr`, unless `budgetohneehst` is "1") used in the
// business year up to `pdDatum` (empty: `aktujahr`, with an earlier year's
// folder open, setting `keindat`, `vorjahr`): the cost bases the settings
// `budgetperskostbg`, `budgetfuhrkostbg`, `budgetmaskostbg`,
// `budgetzuskostbg` and `budgetfeskostbg` let count, of the dispositions dated
// after `vorjahr` (with `keindat`: from 12 months before it on) and not after
// the date; a disposition of a planned job counts only once its plan is
// closed (status 9) or when its plan is not found. The caller's tables
// `budgauftkopf` (the second handle of `auftkopf`), `auftdisp` and `auftplan`
// are walked through their tags, order by order, and left with their tag,
// filter and record as they were. `pcJahr` and `pcAmt` are not used.
double bhSumbudget(const QString &pcJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr,
                   const QDate &pdDatum = {});
// The same over the orders whose material post `uhst_nrmat` is the post, with
// material (`budgetmatkostbg`) and outside invoices (`budgetfrekostbg`).
double bhSumbudgetMat(const QString &pcJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr,
                      const QDate &pdDatum = {});

// Budget and rest of an expense post as the order card and the quick order
// entry show them: the year of setting `aktujahr` (with an earlier year's
// folder open, setting `keindat`, of `vorjahr`); budget = bhBudg(year, revenue
// post, expense post); when it is not 0, rest = budget minus bhSumbudget, and
// minus bhSumbudgetMat on the material post too when the order's material post
// `pcUhst_nrmat` is the expense post itself; budget 0 gives rest 0.
struct bhBudgetRest {
    double budget = 0;
    double rest = 0;
};
bhBudgetRest bhBudgetUndRest(const QString &pcAbam_nr, const QString &pcUhst_nr, const QString &pcEhst_nr,
                             const QString &pcUhst_nrmat);
// The same for an order's own material post (when it is not the expense
// post): budget = bhBudg(year, revenue post, material post); rest = budget
// minus bhSumbudgetMat on the material post; budget 0 gives rest 0.
bhBudgetRest bhMaterialbudgetUndRest(const QString &pcAbam_nr, const QString &pcUhst_nrmat, const QString &pcEhst_nr);

// After a booking, with setting `budgetkontrollieren` "1": when the budget is
// not 0 and less than what is used, "Ausgabe-HHST: " + the post, two line
// breaks, "Das Budget von <budget> für Personen,Fahrzeuge und Maschinen wurde
// mit dieser Buchung um <excess> überschritten!", amounts as "10.000,00 €".
void bhBudgetKontrollieren(int pnJahr, const QString &pcAmt, const QString &pcUhst_nr, const QString &pcEhst_nr);

// "Der Unterabschnitt der hinterlegten Kostenstelle stimmt nicht mit dem
// Unterabschnitt des Auftrages überein!" when the object's cost centre (or the
// cost centre given) is found and has another expense post than the order.
void bhUhstObje(const QString &pcObje_nr, const QString &pcUhst_nr);
void bhUhstKost(const QString &pcKost_nr, const QString &pcUhst_nr);
// The object's cost centre; "" when the object is not found.
QString bhKostVonObje(const QString &pcObje_nr);

// The percentage of the order's limit used by the seven cost bases of all its
// dispositions (bhLimitAnteil); 0 for an order without a limit (0).
double bhAuftLimitCheck(const QString &pcAuft_nr, double pnProzent, double pnLimit);
// The share of a limit that a sum uses, in percent rounded to 6 decimals, so
// that a sum of exactly 75 % or 100 % of a limit in cents compares equal to
// 75 or 100 (100 / limit × sum alone comes out a hair below for many limits);
// 0 for a limit of 0. The one share the order overview's limit filters, the
// quick entry's warning and the one-order overview's marks compare.
double bhLimitAnteil(double pnLimit, double pnSumme);
