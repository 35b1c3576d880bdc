#include "programs/buchutil/festpreise.h"

#include "programs/buchutil/materialregeln.h"

namespace vz::buch {

double Festpreisposition::gesamt() const
{
    return uebernommeneSumme ? *uebernommeneSumme : gesamtpreis(menge, epreis);
}

QString Festpreisposition::angebotsbezug() const
{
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
    auto text = [&zeile](const char *feld) { return zeile.value(QString::fromLatin1(feld)).toString(); };
    auto zahl = [&zeile](const char *feld) { return zeile.value(QString::fromLatin1(feld)).toDouble(); };
    Festpreisposition p;
    p.karbNr = text("arti_nr").trimmed();
    p.angekopfNr = int(zahl("angekopf_nr"));
    p.angedispNr = int(zahl("angedisp_nr"));
    p.poskey = int(zahl("poskey"));
    p.art = festpreisart(p.karbNr, p.angekopfNr);
    p.lfdNr = int(zahl("lfd_nr"));
    p.pos = text("pos").trimmed();
    p.bez = text("bez").trimmed();
    p.menge = zahl("liefermenge");
    p.einheit = int(zahl("einheit"));
    p.epreis = zahl("eeinzelpreis");
    p.ustcNr = text("ustc_nr");
    p.text = text("text");
    p.aufmass = text("aufmass");
    return p;
}

int festpreisArtiart(const Festpreisposition &p)
{
    return p.art == QLatin1String("AN") && p.angekopfNr != 0 ? 5 : 4;
}

double festpreissumme(const QList<Festpreisposition> &positionen)
{
    double summe = 0;
    for (const Festpreisposition &p : positionen)
        summe += p.gesamt();
    return gesamtpreis(summe, 1);
}

QString festpreisPruefen(const QString &art, const QString &karbNr, double menge)
{
    if (art == QLatin1String("LV") && karbNr.trimmed().isEmpty())
        return QStringLiteral("Sie müssen einen Festpreis auswählen!");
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
    if (index < 0 || index >= positionen.size())
        return positionen.isEmpty() ? -1 : int(positionen.size()) - 1;
    positionen.removeAt(index);
    if (positionen.isEmpty())
        return -1;
    return index < positionen.size() ? index : int(positionen.size()) - 1;
}

} // namespace vz::buch
