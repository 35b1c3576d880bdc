#include "programs/buchutil/buchungsschluessel.h"

namespace vz::buch {

namespace {

QString feld(const vz::db::RowValues &zeile, const char *name)
{
    return zeile.value(QString::fromLatin1(name)).toString();
}

int zahl(const vz::db::RowValues &zeile, const char *name)
{
    return qRound(zeile.value(QString::fromLatin1(name)).toDouble());
}

} // namespace

QString schluesselfeld(const QString &text, int breite)
{
    return text.left(breite).leftJustified(breite, u' ');
}

QString dispositionsnummerText(int dispNr)
{
    return QString::number(dispNr).rightJustified(6, u' ');
}

QString dispositionsschluessel(const QString &auftNr, int dispNr)
{
    return schluesselfeld(auftNr, 20) + dispositionsnummerText(dispNr);
}

QString buchungsschluessel(const QString &auftNr, int dispNr)
{
    return dispositionsschluessel(auftNr, dispNr) + QString(4, u' ');
}

QString tagesschluessel()
{
    return QString(30, u' ');
}

Dispositionskey dispositionsschluesselLesen(const QString &schluessel)
{
    Dispositionskey k;
    k.auftNr = schluesselfeld(schluessel, 20);
    if (schluessel.size() > 20)
        k.dispNr = schluessel.right(qMin<qsizetype>(6, schluessel.size() - 20)).trimmed().toInt();
    return k;
}

QString zeilenschluessel(Listenteil teil, const vz::db::RowValues &zeile)
{
    QString eigene;
    switch (teil) {
    case Listenteil::Personen:
        eigene = schluesselfeld(feld(zeile, "pers_nr"), 10);
        break;
    case Listenteil::Fahrzeuge:
        eigene = schluesselfeld(feld(zeile, "fuma_nr"), 20) + schluesselfeld(feld(zeile, "satzart"), 1);
        break;
    case Listenteil::Material:
        break;
    }
    return dispositionsschluessel(feld(zeile, "auft_nr"), zahl(zeile, "disp_nr")) + eigene
           + QString::number(zahl(zeile, "lfd_nr")).rightJustified(6, u' ');
}

} // namespace vz::buch
