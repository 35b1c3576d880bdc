#pragma once

#include <QDate>
#include <QString>

namespace vz::db {
class Session;
}

// The PDF files of issued invoices, as the invoice print files them for the
// e-mail dialog glmailto.
//
// An invoice's PDF is the layout "std_rechnung.frx" of the lists folder
// (setting `listenpfad`) printed over the invoice's positions in `rechposi`
// (the rows with its number `rgnr`, by position `posi_nr`), read into the
// working cursor curRechnung of the session, which is closed again.

// Writes the PDF of invoice `rgnr` (its number as digits) into `datei` (a
// path of this machine; written whole or not at all). False, after
// glFehler, when the number is no number, the invoice has no positions, the
// layout cannot be used or the file cannot be written.
bool rechnungPdfSchreiben(vz::db::Session &sitzung, const QString &rgnr, const QString &datei);

// Files the PDF of invoice `rgnr` of `datum` where the e-mail dialog looks
// for it: with setting `rgpdfablage` "1" as "<rgnr>-RG.PDF" in the invoice
// PDF folder of the business year (bhMkDirRgPdfAblage); otherwise as the
// memo `anlage` of the row of `rechanla` with that number and date (its
// `dateiname` "<rgnr>-<yyyymmdd>.pdf"), a row that exists being replaced.
// False, after the message, when nothing was filed.
bool rechnungPdfAblegen(vz::db::Session &sitzung, const QString &rgnr, const QDate &datum);
