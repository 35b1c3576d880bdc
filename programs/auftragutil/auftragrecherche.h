#pragma once

#include "platform/db/result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vz::db {
class Session;
}

// The order research without widgets: which orders and dispositions meet the
// criteria of the research form `torech`, the texts the result form
// `torechgr` shows of them, and the working cursors both forms share
// (`curRecherche`, `curDispRecherche`), made in the session given.
//
// How it reads:
// - Range mode (the "Bis" order number filled) reads `auftkopf` in order
//   number from Von (empty: the first order) to Bis with one statement over
//   the key's index, never one look-up per possible number; the header
//   criteria do not act there. The full scan reads every order once in that
//   order and tests the header criteria.
// - The dispositions that meet the disposition criteria come with one
//   statement by order and date (the order-and-date index of `auftdisp_2`):
//   from the Von date to the Bis date when the date criterion is active, else
//   all of an order's, empty dates first, one day in table order; in range
//   mode only those of the range's orders. The criteria are bound values; a
//   person or vehicle is one keyed look-up per disposition inside the engine
//   (`auftpers_1` / `auftfuma_1`, the line with running number 1).
// - Names of offices, budget posts, activities, districts, streets, objects
//   and cost centres come from the key-description procedures of the domain
//   rules over the session's open master tables (opened here when missing),
//   only for listed orders and their dispositions, each key once per run.
namespace vz::auftrag {

struct Recherchekriterien {
    // ---- order header
    QString vonAuftNr, bisAuftNr; // Bis filled: range mode
    QChar kz = u'A';              // "Dauer/Einzel": A all, D standing, E single
    int status = 0;               // "Status": 0 none chosen, else the code
    QChar typ = u'A';             // "In-/Extern": A all, I internal, E external
    bool nurEilauftraege = false; // "Eilauftrag": E
    QString kundNr;
    QString vonAbamNr, bisAbamNr; // active when Von is filled
    QString vonUhstNr, bisUhstNr; // expense budget posts; active when Von is filled
    // ---- dispositions
    QDate vonDatum, bisDatum; // active when Von is filled
    int dispstatus = 0;       // 0: none chosen
    QString aartNr, firmNr;
    double ortsNr = 0; // 0: not chosen
    QString straNr, objeNr, kostNr;
    // "Personen": a staff team, or with persEinzeln a person
    bool persEinzeln = false;
    QString personen;
    // "Fuhrpark/Maschinen": a vehicle team, or with fumaEinzeln the kind (one
    // character) followed by the vehicle's number
    bool fumaEinzeln = false;
    QString fuma;

    bool bereichsmodus() const;
    bool dispositionskriterien() const;
};

// A row of `curRecherche`.
struct RechercheAuftrag {
    QString auft;   // heading: kind, number, office and budget post
    QString text;   // the order text through glMemofilter
    QString auftNr; // as stored (20 characters)
};

// A row of `curDispRecherche`: `zweites` is `detail` after the research,
// `daten2` after auftdispFuellen.
struct RechercheDisposition {
    QString daten;
    QString zweites;
    QString auftNr;
    int dispNr = 0;
};

struct Rechercheergebnis {
    QList<RechercheAuftrag> auftraege;
    QList<RechercheDisposition> dispositionen;
    // The result form's lBereich: the run made disposition rows.
    bool bereich() const { return !dispositionen.isEmpty(); }
};

// The message when no order was listed.
QString keineAuftraegeText();

// The fixed status text of a disposition, filled to 14 characters (14 blanks
// for an unknown status).
QString dispositionsstatusText(int auftstatus);

// Steps 1 to 6 of the research: the orders and dispositions that meet the
// criteria, in order number and, per order, date order. Reads only.
vz::db::Result<Rechercheergebnis> rechercheLesen(vz::db::Session &sitzung, const Recherchekriterien &k);

// Makes `curRecherche` (auft C 250, text M, auft_nr C 20) and
// `curDispRecherche` (daten M, detail M, auft_nr C 20, disp_nr I) anew in the
// session from a result, replacing those of an earlier run, and selects
// `curRecherche` on its first row.
vz::db::Status rechercheCursorAnlegen(vz::db::Session &sitzung, const Rechercheergebnis &ergebnis);

// Every disposition of one order by date (empty dates first), with `daten`
// (three lines) and `daten2` (the whole text and four name lines).
vz::db::Result<QList<RechercheDisposition>> auftragsdispositionenLesen(vz::db::Session &sitzung, const QString &auftNr);

// auftdispfüllen: `curDispRecherche` made anew (daten M, daten2 M, auft_nr C
// 20, disp_nr I) with every disposition of the order, on its first row.
// Answers whether one was found.
vz::db::Result<bool> auftdispFuellen(vz::db::Session &sitzung, const QString &auftNr);

// The first and last key in key order for the "Alle" buttons: order numbers,
// office numbers, numbers of the expense budget posts (type "U"). Empty texts
// when the table holds none.
struct Schluesselbereich {
    QString von, bis;
};
vz::db::Result<Schluesselbereich> auftragsbereich(vz::db::Session &sitzung);
vz::db::Result<Schluesselbereich> aemterbereich(vz::db::Session &sitzung);
vz::db::Result<Schluesselbereich> unterabschnittsbereich(vz::db::Session &sitzung);

} // namespace vz::auftrag
