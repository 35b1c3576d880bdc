#include "programs/mtutil/mtinstallation.h"

#include "programs/umgebung/umgebung.h"

#include <QList>

#include <cmath>

namespace {

using Pause = MtInstallationsregel::PauseOhneStempel;

const QList<MtInstallationsregel> &regeln()
{
    static const QList<MtInstallationsregel> tabelle = [] {
        QList<MtInstallationsregel> t;
        auto regel = [&](int plz) -> MtInstallationsregel & {
            MtInstallationsregel r;
            r.plz = plz;
            t.append(r);
            return t.last();
        };
        {
            auto &r = regel(101);
            r.pauseSpeichern = true;
            r.pauseJePaar = true;
            r.pauseOhneStempel = Pause::Luecken;
        }
        regel(102).vorZeiterfassung = QStringLiteral("morlinghof_VvVorZE");
        {
            auto &r = regel(110);
            r.vorZeiterfassung = QStringLiteral("bfvw_VvVorZE");
            r.vorZeiterfassungZusatz = QStringLiteral("V");
            r.nachVerarbeitung = QStringLiteral("bfvw_VvVorZE");
            r.nachVerarbeitungZusatz = QStringLiteral("N");
        }
        regel(113).vorVerarbeitung = QStringLiteral("harlgau_vvvorVorVerarb");
        regel(114).vorZeiterfassung = QStringLiteral("kolmerstedt_VvVorZE");
        {
            auto &r = regel(115);
            r.vorZeiterfassung = QStringLiteral("ruvenbrok_VvVorZE");
            r.pauseSpeichern = true;
            r.pauseOhneStempel = Pause::Wochentage;
        }
        regel(116).pauseSpeichern = true;
        {
            auto &r = regel(117);
            r.pauseSpeichern = true;
            r.pauseJePaar = true;
        }
        return t;
    }();
    return tabelle;
}

} // namespace

const MtInstallationsregel &mtInstallation(int plz)
{
    static const MtInstallationsregel keine;
    for (const MtInstallationsregel &r : regeln())
        if (r.plz == plz)
            return r;
    return keine;
}

const MtInstallationsregel &mtInstallation()
{
    // the setting read again only after a change of the settings (the
    // preprocessing asks at every day)
    thread_local quint64 stand = 0;
    thread_local const MtInstallationsregel *regel = nullptr;
    const projektumgebung &u = ProjektUmgebung();
    if (regel && stand == u.stand())
        return *regel;
    const double plz = u.number(QStringLiteral("plz"));
    regel = &mtInstallation(std::isfinite(plz) && std::fabs(plz) < 1e9 ? int(std::llround(plz)) : 0);
    stand = u.stand();
    return *regel;
}
