#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The feedback of a request's state to the requester: the local request row
// (table `auft`, key `anfrage_nr`) and, with the web module on (setting
// `webauftrag` "1"), the request row of the web database (data source of
// setting `odbcweb`).

// Writes the new state of request `pnAnfrage_nr` into the current row of the
// caller's alias `auft` (sought on `auft_1`; the caller saves `auft` right
// after): the order made from it (`pcAuft_nr`, with its kind letter
// `pcAuft_typ`, when given), the status (a stored 9, "Arbeit erledigt", is
// replaced only by 7), for 5 the day taken over (unless it has one or is a
// price request, `sbekannt` "1"), for 10 the link to the order, the feedback
// status key and the cancellation mark cleared; the user, the reply text (when
// given), unread, the finish day (when given, not for price requests), the
// day the work was done (when given), today as the day of the last feedback,
// changed; with an order number the five cost totals of its dispositions
// (`perskostbg`, `fumakostbg` with machines, `matkostbg` with fixed prices,
// `frekostbg`, `zuskostbg`).
//
// The web row is the local row's outside effect: its statement runs once
// after the commit of the caller's save of `auft` (a save that fails sends
// nothing, its retry sends once; a revert drops it). It sets the state as
// written locally, every value bound to the statement: the order number and
// feedback status key trimmed (empty for status 10), the reply text trimmed
// and cleaned (glMemofilter, glZeichenFilter), the user, for a price request
// `smeldedat` today and `shoehe` the price, otherwise `ueberndat` and
// `zurueckdat` today, with an order number the totals, the finish day, unread;
// dates as yyyy-mm-dd, amounts with two decimals and the decimal point. Its
// notice "Datenbank: <database> wird bearbeitet!" stands for 2 seconds. No
// connection: glSQLConnect's message. A refused statement is written to the
// log book and named in one German line.
//
// `webErgebnis`, when given, is told after the web statement ran whether the
// web row took it (false without connection or when refused); without the web
// module it is not called.
//
// A request that no longer exists gives "Anfrage nicht mehr vorhanden, keine
// Rückmeldung möglich!" and changes nothing. The caller's selected alias is
// selected again.
void bhmeldextern(double pnAnfrage_nr, const QString &pcAuft_nr, int pnStatus, const QString &pcUser_nr,
                  const QString &pcRuecktext, const QDate &pdFertigdat, const QString &pcAuft_typ,
                  const QDate &pdDatarberl = {}, std::function<void(bool)> webErgebnis = {});

// Changes one thing of a request in the web database at once: `pnWas` 1 the
// status (and unread), 2 the order number (trimmed), the status and unread,
// 20 the export flag (`exportiert` = pnWert). True when the statement went
// through; false without connection (after glSQLConnect's message), for
// another `pnWas`, or when it was refused (logged).
bool bhmeldStatusWeb(double pnAnfrage_nr, const QString &pcAuft_nr, double pnWert, int pnWas);
