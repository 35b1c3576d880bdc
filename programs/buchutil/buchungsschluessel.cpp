/*
 * Builds and reads back fixed-width keys whose parts are found by position, not by separators. The
 * order number and disposition number form a common prefix of 26 characters. The booking key
 * extends it with four blanks, the row key with the part's own fields and the running number.
 * Changing one width moves every field behind it, for the builders and the reader alike.
 */
#include "programs/buchutil/buchungsschluessel.h"

namespace vz::buch {

QString schluesselfeld(const QString &text, int breite)
{
    return text.left(breite).leftJustified(breite, u' ');
}

QString dispositionsnummerText(int dispNr)
{
    // Padding never cuts, so the number must fit six characters: 42 gives four blanks and "42".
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
    // A key shorter than 20 characters is padded, so the order number read back has its full width
    // and dispNr keeps its 0.
    k.auftNr = schluesselfeld(schluessel, 20);
    // the six places after the order's twenty, also of a booking key (four more)
    if (schluessel.size() > 20)
        k.dispNr = schluessel.mid(20, 6).trimmed().toInt();
    return k;
}

QString zeilenschluessel(Listenteil teil, const vz::db::RowValues &zeile)
{
    QString eigene;
    switch (teil) {
    case Listenteil::Personen:
        eigene = schluesselfeld(zeile.value(QStringLiteral("pers_nr")).toString(), 10);
        break;
    case Listenteil::Fahrzeuge:
        eigene = schluesselfeld(zeile.value(QStringLiteral("fuma_nr")).toString(), 20)
            + schluesselfeld(zeile.value(QStringLiteral("satzart")).toString(), 1);
        break;
    case Listenteil::Material:
        // Order, disposition and running number alone make this key: 20 + 6 + 6 = 32 characters,
        // against 42 for persons and 53 for vehicles.
        break;
    }
    return dispositionsschluessel(zeile.value(QStringLiteral("auft_nr")).toString(),
                                  qRound(zeile.value(QStringLiteral("disp_nr")).toDouble()))
        + eigene + QString::number(qRound(zeile.value(QStringLiteral("lfd_nr")).toDouble())).rightJustified(6, u' ');
}

} // namespace vz::buch
