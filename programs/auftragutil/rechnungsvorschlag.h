#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The grouping of an invoice run's proposal: what one invoice covers by the
// invoice kind and the run's choice `getcboRgnrPro`, and the base amount of
// each invoice and VAT code. Without widgets.
namespace vz::auftrag {

// One line of the run (`curDrucken`).
struct Rechnungslinie {
    QString auftNr, abamNr, kundNr, uhstNr, ehstNr, ustcNr;
    double ebetrag = 0;
    bool ok = false;
};

// The key fields of one invoice, in order (without the VAT code): kind not
// "X": "1" abam_nr, "2" abam_nr + uhst_nr, "3" auft_nr, "4" abam_nr +
// ehst_nr, any other auft_nr; kind "X": "2" kund_nr, "3" kund_nr + uhst_nr,
// any other auft_nr.
QStringList rechnungGruppenfelder(const QString &art, const QString &rgnrPro);

// The invoice's key of a line: its key fields, each at its field's width
// (auft_nr, uhst_nr, ehst_nr 20; abam_nr, kund_nr 10), joined and padded
// with blanks to 60 characters.
QString rechnungSchluessel(const QString &art, const QString &rgnrPro, const Rechnungslinie &l);

// The base of every invoice and VAT code over the lines with `ok`: the key
// (60 characters) followed by the trimmed VAT code, and the sum of `ebetrag`.
QMap<QString, double> rechnungBasen(const QList<Rechnungslinie> &linien, const QString &art, const QString &rgnrPro);

} // namespace vz::auftrag
