#pragma once

#include <QDate>
#include <QString>

namespace vz::db {
class Cursor;
}

// The invoicing dispatch and the report start: the invoice report of an
// order's invoice kind, the report launcher, the checks around invoices, the
// texts of order and plan states, the order kinds, and the copy of orders from
// an earlier business year. (The folder of the invoice PDFs:
// bhMkDirRgPdfAblage, bhrgpdfablage.h.)

// The report key of an invoice kind ("E" single, "S" collective, "X"
// external, "B" yard order): the settings `rgeinzelformular`,
// `rgsammelformular`, `rgexternformular`, `rgvazidoformular`; "" for another
// kind.
QString bhRechnungsFormular(const QString &pcRgArt);
// The same for an order's invoice kind and external flag: "E" the external
// invoice when the flag is set, else the single invoice; "S" the collective
// invoice; "B" the yard-order statement; any other, "X" included, "".
QString bhRechnungsFormular(const QString &pcRgArt, bool plExtern);

// Starts the invoice report of an order: its key from `pcRgArt` alone when
// given, else from the invoice kind and external flag of the current row of
// the caller's alias `auftkopf`. While the report runs `ToAwKey` holds the
// order number (empty from the invoicing start page). The catalogue entry
// (`glrepo`, group = the key's first 10 characters, number = characters 11
// to 16) names the report's parameter form (`doform`), opened with the
// trimmed report text (`berichte`, else `bericht`) and its `parameter`, or,
// without a form, a layout printed to the preview. An empty key ("Es ist keine
// Anwahl hinterlegt worden!"), a key not in the catalogue ("Die hinterlegte
// Anwahl konnte nicht gefunden werden!") and an entry without form and layout
// print nothing. `ToAwKey` is empty afterwards.
void bhBuchungFakturieren(const QString &pcAuft_nr, const QString &pcRgArt = {});

// Opens the reports (glReport): the caller that wants one report sets
// `ToRepoKey` (and `ToAwKey`, `ToRepoSeek` where the report takes them)
// before and clears them afterwards.
void bhReport();

// A person's time card: the report named by setting `DruckStempelkarte` with
// the person in `ToAwKey` (both keys empty afterwards); without the setting
// "Es ist kein Formular in den Einstellungen hinterlegt!" and nothing printed.
void bhStempelkarteDrucken(const QString &pcPers_nr);

// Warns when the invoice date lies on or before setting `vorjahr` or after
// `aktujahr`, naming the business year. Always true.
bool bhCheckBuchjahr(const QDate &pdRgDatum);

// Invoices waiting for release (`rechkonr` issued with `wfstatus` 1) that the
// user may see (function right 15; collective and single invoices by the
// office right, others by function right 6): mode "1" answers "Es sind neue
// Rechnungen zum Prüfen vorhanden!", "2" the same and shows it with the hint
// to the release program, "3" shows it and opens the release form
// `syreruauft`, answering ""; "0", and no invoice, answer "".
QString bhRgPruef(const QString &pcModus);

// Checks invoice numbers against the disposition states: dispositions with an
// invoice number still in status 5, and issued invoice numbers that no
// disposition carries, are each shown and logged under the name of the
// calling program and listed read only (working cursor `curTamb`). True when
// none was found.
bool tamb_check(const QString &pcProgramm);

// The texts of order states (1 "angelegt", 2 "disponiert", 3 "erledigt",
// 4 "in Arbeit", 5 "Arbeit erledigt", other "") and plan states (1
// "geplant", 7 "zurückgestellt", 9 "abgeschlossen", other "geplant").
QString bhAuftKopfStatus(int pnStatus);
QString bhPlanStatus(int pnStatus);

// Whether an order (its `kz`, `typ`, `rgart`) is of the kind letter: "A" and
// unknown letters always; "D" standing; "E" single; "I" internal (single or
// standing); "X" external; "B" yard order. D, E, I and X leave yard orders
// out.
bool bhAuftragsart(const QString &pcArt, bool plKz, bool plTyp, const QString &pcRgArt);
// The kind letter of the current row of alias `pcAlias`: "X" external, else
// "D" standing, else "E"; "B" whenever `rgart` is "B".
QString bhAuftragsArtErmitteln(const QString &pcAlias);
// The same of an order row the caller holds (a cursor of any session).
QString bhAuftragsArtErmitteln(const vz::db::Cursor &kopf);

// Copies the order headers marked "COPY" in `kgst_nr` (the order overview
// marks and saves them) from the business year open now into the current
// year's database (the first folder of SETPATH in the settings file), through
// a data session of its own: one transaction, each copy the whole row with
// `kgst_nr` "Kopie-" and the year of `aktujahr`; an order whose number the
// current year holds is not copied and is listed ("Aufträge - nicht kopiert,
// da bereits vorhanden "). A failure copies nothing and says so.
void bhCopyAuftVJ();
