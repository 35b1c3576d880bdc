/*
 * Decides which lines of an invoice run fall on the same invoice and sums their amounts.
 * rechnungGruppenfelder picks the fields, rechnungSchluessel turns them into a fixed-width key,
 * and rechnungBasen adds up by key and VAT code.
 */
#include "programs/auftragutil/rechnungsvorschlag.h"

#include <QStringList>

namespace vz::auftrag {

QStringList rechnungGruppenfelder(const QString &art, const QString &rgnrPro)
{
    const QString p = rgnrPro.trimmed();
    if (art.trimmed() == u"X") {
        if (p == u"2")
            return {QStringLiteral("kund_nr")};
        if (p == u"3")
            return {QStringLiteral("kund_nr"), QStringLiteral("uhst_nr")};
        return {QStringLiteral("auft_nr")};
    }
    if (p == u"1")
        return {QStringLiteral("abam_nr")};
    if (p == u"2")
        return {QStringLiteral("abam_nr"), QStringLiteral("uhst_nr")};
    if (p == u"4")
        return {QStringLiteral("abam_nr"), QStringLiteral("ehst_nr")};
    return {QStringLiteral("auft_nr")};
}

QString rechnungSchluessel(const QString &art, const QString &rgnrPro, const Rechnungslinie &l)
{
    QString key;
    for (const QString &feld : rechnungGruppenfelder(art, rgnrPro)) {
        if (feld == u"auft_nr")
            key += l.auftNr.trimmed().leftJustified(20);
        else if (feld == u"abam_nr")
            key += l.abamNr.trimmed().leftJustified(10);
        else if (feld == u"kund_nr")
            key += l.kundNr.trimmed().leftJustified(10);
        else if (feld == u"uhst_nr")
            key += l.uhstNr.trimmed().leftJustified(20);
        else if (feld == u"ehst_nr")
            key += l.ehstNr.trimmed().leftJustified(20);
    }
    // The widest combination is 10 + 20 characters, so the rest is blanks. The exact length of 60
    // means the VAT code appended by rechnungBasen starts at the same place in every map key.
    return key.leftJustified(60, u' ', true);
}

QMap<QString, double> rechnungBasen(const QList<Rechnungslinie> &linien, const QString &art, const QString &rgnrPro)
{
    QMap<QString, double> out;
    for (const Rechnungslinie &l : linien)
        if (l.ok)
            out[rechnungSchluessel(art, rgnrPro, l) + l.ustcNr.trimmed()] += l.ebetrag;
    return out;
}

} // namespace vz::auftrag
