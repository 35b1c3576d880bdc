/*
 * Holds the rules for fixed-price positions: how a stored line becomes a typed row, which kind it
 * has, what it totals and how it is checked and removed. A row's kind is derived from its
 * catalogue and offer numbers when it is loaded, and turned back into a stored kind number from
 * the row. Totals go through one method, so a taken-over sum takes precedence in the list total
 * too.
 */
#include "programs/buchutil/festpreise.h"

#include "programs/buchutil/materialregeln.h"

namespace vz::buch {

double Festpreisposition::gesamt() const
{
    return uebernommeneSumme ? *uebernommeneSumme : gesamtpreis(menge, epreis);
}

QString Festpreisposition::angebotsbezug() const
{
    // Sixteen blanks match the width of a filled reference, 6 + 6 + 4. Offer 123, item 7, key 5
    // gives "   123     70005"; longer numbers are not cut and widen the text.
    if (angekopfNr == 0)
        return QString(16, u' ');
    return QString::number(angekopfNr).rightJustified(6) + QString::number(angedispNr).rightJustified(6)
           + QString::number(poskey).rightJustified(4, u'0');
}

QString ohneUmsatzsteuer()
{
    return QStringLiteral("0") + QString(9, u' ');
}

QString festpreisart(const QString &artiNr, int angekopfNr)
{
    if (!artiNr.trimmed().isEmpty())
        return QStringLiteral("LV");
    return angekopfNr != 0 ? QStringLiteral("AN") : QStringLiteral("SP");
}

Festpreisposition festpreisAusZeile(const vz::db::RowValues &zeile)
{
    Festpreisposition p;
    p.karbNr = zeile.value(QStringLiteral("arti_nr")).toString().trimmed();
    p.angekopfNr = int(zeile.value(QStringLiteral("angekopf_nr")).toDouble());
    p.angedispNr = int(zeile.value(QStringLiteral("angedisp_nr")).toDouble());
    p.poskey = int(zeile.value(QStringLiteral("poskey")).toDouble());
    // Needs the catalogue and offer numbers read above. No taken-over total is set, so gesamt()
    // multiplies quantity by unit price.
    p.art = festpreisart(p.karbNr, p.angekopfNr);
    p.lfdNr = int(zeile.value(QStringLiteral("lfd_nr")).toDouble());
    p.pos = zeile.value(QStringLiteral("pos")).toString().trimmed();
    p.bez = zeile.value(QStringLiteral("bez")).toString().trimmed();
    p.menge = zeile.value(QStringLiteral("liefermenge")).toDouble();
    p.einheit = int(zeile.value(QStringLiteral("einheit")).toDouble());
    p.epreis = zeile.value(QStringLiteral("eeinzelpreis")).toDouble();
    // Not trimmed, unlike the position and description, so the blanks that belong to the code for
    // no VAT survive.
    p.ustcNr = zeile.value(QStringLiteral("ustc_nr")).toString();
    p.text = zeile.value(QStringLiteral("text")).toString();
    p.aufmass = zeile.value(QStringLiteral("aufmass")).toString();
    return p;
}

int festpreisArtiart(const Festpreisposition &p)
{
    // A typed "AN" without an offer number is stored as 4.
    return p.art == QLatin1String("AN") && p.angekopfNr != 0 ? 5 : 4;
}

double festpreissumme(const QList<Festpreisposition> &positionen)
{
    double summe = 0;
    for (const Festpreisposition &p : positionen)
        summe += p.gesamt();
    // Multiplying by 1 sends the sum through the same cent rounding as a single row and removes
    // binary fractions left by the adding.
    return gesamtpreis(summe, 1);
}

QString festpreisPruefen(const QString &art, const QString &karbNr, double menge)
{
    if (art == QLatin1String("LV") && karbNr.trimmed().isEmpty())
        return QStringLiteral("Sie müssen einen Festpreis auswählen!");
    // Only exactly 0 is refused; a negative quantity passes.
    if (menge == 0)
        return QStringLiteral("Sie müssen die Menge eintragen!");
    return QString();
}

QString festpreisMengenmaske(bool dreiNachkommastellen)
{
    return dreiNachkommastellen ? QStringLiteral("99,999.999") : QStringLiteral("9,999,999.99");
}

QString festpreisPreismaske()
{
    return QStringLiteral("999,999.9999");
}

int festpreisEntfernen(QList<Festpreisposition> &positionen, int index)
{
    // An index outside the list removes nothing, yet still answers the last row, or -1 for an
    // empty list.
    if (index < 0 || index >= positionen.size())
        return positionen.isEmpty() ? -1 : int(positionen.size()) - 1;
    positionen.removeAt(index);
    if (positionen.isEmpty())
        return -1;
    // Of three rows, removing index 0 answers 0, now the former second row; removing index 2
    // answers 1, the new last row.
    return index < positionen.size() ? index : int(positionen.size()) - 1;
}

} // namespace vz::buch
