/*
 * Answers which special rule applies to an installation, from a table that is built once at the
 * first lookup and not changed afterwards. A lookup compares the entries in turn and falls back to
 * one shared empty rule, so callers get a reference in every case and need no null check. Both
 * results are static objects, so the references can be kept while the program runs.
 */
#include "programs/mtutil/mtinstallation.h"

#include <QList>

namespace {

using Pause = MtInstallationsregel::PauseOhneStempel;
using vz::Installation;

const QList<MtInstallationsregel> &regeln()
{
    static const QList<MtInstallationsregel> tabelle = [] {
        QList<MtInstallationsregel> t;
        // The returned reference points into the list, and the next append may move its elements.
        // Each rule is therefore filled completely before the next one is started.
        auto regel = [&](Installation installation) -> MtInstallationsregel & {
            MtInstallationsregel r;
            r.installation = installation;
            t.append(r);
            return t.last();
        };
        {
            auto &r = regel(Installation::PauseNachLuecken);
            r.pauseSpeichern = true;
            r.pauseJePaar = true;
            r.pauseOhneStempel = Pause::Luecken;
        }
        regel(Installation::Morlinghof).vorZeiterfassung = QStringLiteral("morlinghof_VvVorZE");
        {
            auto &r = regel(Installation::Bfvw);
            r.vorZeiterfassung = QStringLiteral("bfvw_VvVorZE");
            r.vorZeiterfassungZusatz = QStringLiteral("V");
            r.nachVerarbeitung = QStringLiteral("bfvw_VvVorZE");
            r.nachVerarbeitungZusatz = QStringLiteral("N");
        }
        regel(Installation::Harlgau).vorVerarbeitung = QStringLiteral("harlgau_vvvorVorVerarb");
        regel(Installation::Kolmerstedt).vorZeiterfassung = QStringLiteral("kolmerstedt_VvVorZE");
        {
            auto &r = regel(Installation::Ruvenbrok);
            r.vorZeiterfassung = QStringLiteral("ruvenbrok_VvVorZE");
            r.pauseSpeichern = true;
            r.pauseOhneStempel = Pause::Wochentage;
        }
        regel(Installation::PauseGespeichert).pauseSpeichern = true;
        {
            auto &r = regel(Installation::PauseJePaar);
            r.pauseSpeichern = true;
            r.pauseJePaar = true;
        }
        return t;
    }();
    return tabelle;
}

} // namespace

const MtInstallationsregel &mtInstallation(Installation installation)
{
    // Stands for every installation without an entry: empty hook names, both flags false and no
    // special pause.
    static const MtInstallationsregel keine;
    for (const MtInstallationsregel &r : regeln())
        if (r.installation == installation)
            return r;
    return keine;
}

const MtInstallationsregel &mtInstallation()
{
    return mtInstallation(vz::installation());
}
