#pragma once

#include <QDate>
#include <QString>

// The customer hooks run before the sums and balances of a person's day are
// computed. Setting `case_vorsummen` names an installation program (empty:
// nothing happens); it is the bare file name in the folder of setting
// `fxppfad`, taken as the setting holds it (no extension added), and runs only
// when that file exists, through the hook runner of glprogramm.h. Its
// arguments are the person number, the day (yyyymmdd), the order number, the
// disposition number and the alias of the time values, followed by the
// exchange file: the person's rows of that day in that alias of the current
// data session. Its answer is applied to those buffered rows, so the sums the
// caller computes next see what the hook changed. Always true; a missing
// file, a failure or a refused answer is one line in the log book.
bool bhCase_vorSummen(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr,
                      const QString &pcAlias = QStringLiteral("zeitwert"));
// Whether bhCase_vorSummen runs a hook (setting `case_vorsummen` not empty),
// for a caller that must first put what it keeps itself into the alias.
bool bhCase_vorSummenGesetzt();

// The same before the balance of the form that books one person on one
// disposition (setting `case_vepers_vorsaldo`), and of the staff day book
// (`case_vepersta_vorsaldo`: the person number and the day as its arguments,
// the person's rows of the day in `zeitwert` as the exchange).
bool bhCase_Vepers_vorSaldo(const QString &pcPers_nr, const QDate &pdDatum, const QString &pcAuft_nr, double pnDisp_nr,
                            const QString &pcAlias = QStringLiteral("zeitwert"));
bool bhCase_Vepersta_vorSaldo(const QString &pcPers_nr, const QDate &pdDatum);
