/*
 * Turns an installation into the set of switches the quick entry reads. Every switch starts off,
 * and the matching case turns on its own. The overloads taking a stored code resolve it first and
 * then go through the same switch, so a difference is entered in one place.
 */
#include "programs/buchutil/schnellerfassunganlagen.h"

namespace vz::buch {

using vz::Installation;

bool Schnellerfassungsanlage::eigenePersonFreiFuer(const QString &name1) const
{
    if (eigenePersonFrei)
        return true;
    // Compared trimmed but case-sensitively: " Liegenschaftsmanagement " gives false,
    // "liegenschaftsmanagement" gives true.
    return eigenePersonFreiAusserLiegenschaft && name1.trimmed() != QLatin1String("Liegenschaftsmanagement");
}

Schnellerfassungsanlage schnellerfassungsanlage(Installation installation)
{
    Schnellerfassungsanlage a;
    // Set ahead of the switch, so an installation without a case still keeps its identity in the
    // result.
    a.installation = installation;
    switch (installation) {
    case Installation::Haushaltsstellen: a.zuschlagNachUebernahme = true; a.zuschlagNurForst = true; break;
    case Installation::DmsD3: a.dispositionenPruefen = true; break;
    case Installation::Kolmerstedt:
    case Installation::Ruvenbrok: a.ohneStempelhinweis = true; break;
    case Installation::Umro:
        // Cases inherit nothing from each other, so both surcharge switches are repeated here.
        a.mengeDreiDezimalen = true;
        a.zuschlagNachUebernahme = true;
        a.zuschlagBehalten = true;
        break;
    case Installation::ZuschlagBehalten: a.zuschlagNachUebernahme = true; a.zuschlagBehalten = true; break;
    case Installation::SchnellerfassungProtokoll: a.protokoll = true; break;
    case Installation::PersonloseZeilen: a.personlosePruefen = true; break;
    case Installation::BuchenMitTouren:
        a.leMaskeAusEinstellung = true;
        a.leTourenAn = true;
        a.leTagAus = true;
        a.eigenePersonFrei = true;
        break;
    case Installation::BuchenEigeneMaske: a.leMaskeAusEinstellung = true; a.leTagAus = true; break;
    case Installation::AndereBuchen: a.eigenePersonFrei = true; break;
    case Installation::AndereBuchenAusserLiegenschaft: a.eigenePersonFreiAusserLiegenschaft = true; break;
    case Installation::DauerNichtInFahrzeuge: a.dauerNichtInFahrzeuge = true; break;
    case Installation::ZuschlagNachUebernahme: a.zuschlagNachUebernahme = true; break;
    // Keine ends here too; because of this default, compilers' usual switch warning stays silent
    // about a new enumerator without a case.
    default: break;
    }
    return a;
}

Schnellerfassungsanlage schnellerfassungsanlage(int code)
{
    return schnellerfassungsanlage(vz::installationAus(code));
}

Schnellerfassungsanlage schnellerfassungsanlage(const QString &code)
{
    return schnellerfassungsanlage(vz::installationAus(code));
}

} // namespace vz::buch
