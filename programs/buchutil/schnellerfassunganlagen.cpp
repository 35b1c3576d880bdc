#include "programs/buchutil/schnellerfassunganlagen.h"

namespace vz::buch {

bool Schnellerfassungsanlage::eigenePersonFreiFuer(const QString &name1) const
{
    if (eigenePersonFrei)
        return true;
    return eigenePersonFreiAusserLiegenschaft && name1.trimmed() != QLatin1String("Liegenschaftsmanagement");
}

Schnellerfassungsanlage schnellerfassungsanlage(int plz)
{
    Schnellerfassungsanlage a;
    a.plz = plz;
    switch (plz) {
    case 105: a.zuschlagNachUebernahme = true; a.zuschlagNurForst = true; break;
    case 106: a.dispositionenPruefen = true; break;
    case 114:
    case 115: a.ohneStempelhinweis = true; break;
    case 119:
        a.mengeDreiDezimalen = true;
        a.zuschlagNachUebernahme = true;
        a.zuschlagBehalten = true;
        break;
    case 127: a.zuschlagNachUebernahme = true; a.zuschlagBehalten = true; break;
    case 130: a.protokoll = true; break;
    case 131: a.personlosePruefen = true; break;
    case 132: a.leMaskeAusEinstellung = true; a.leTourenAn = true; a.leTagAus = true; a.eigenePersonFrei = true; break;
    case 133: a.leMaskeAusEinstellung = true; a.leTagAus = true; break;
    case 134: a.eigenePersonFrei = true; break;
    case 135: a.eigenePersonFreiAusserLiegenschaft = true; break;
    case 136: a.dauerNichtInFahrzeuge = true; break;
    case 137: a.zuschlagNachUebernahme = true; break;
    default: break;
    }
    return a;
}

Schnellerfassungsanlage schnellerfassungsanlage(const QString &plz)
{
    bool ok = false;
    const int n = plz.trimmed().toInt(&ok);
    return schnellerfassungsanlage(ok ? n : 0);
}

} // namespace vz::buch
