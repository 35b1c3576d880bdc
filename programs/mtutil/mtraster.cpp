/*
 * Distributes worked minutes over accounts by time grids, and evaluates a day from its stamps. The
 * grid functions share one path: mtZrasLesen puts a grid into `mxZras`, aufteilen walks its
 * intervals with a rule for the minutes that the caller passes in, and mtZeitkontoInTabelle
 * collects the results in `mxZktowert`. Nothing here empties that list, so successive calls add
 * up. mtZeitRaster and mtZeitRasterZson need a filled `mxZtag`, mtZeitRasterRufbereitschaft does
 * not. mtZeitkontenErmitteln stands apart: it reads the stamp lists and reports its figures in a
 * message.
 */
#include "programs/mtutil/mtraster.h"

#include "platform/db/valuetext.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

using vz::mt::Kontext;
using vz::mt::Uhrzeit;
using vz::mt::Zeitraster;
namespace in = vz::mt::intern;

namespace {

// The length of an interval on the minute axis (end minus start).
int laenge(const Zeitraster::Intervall &i)
{
    return Uhrzeit::lesen(i.bis()) - Uhrzeit::lesen(i.von());
}

// The intervals of the context's grid record, added to the account list:
// `minuten` gives an interval's minutes (nothing: the interval does not
// count), `mitPause` takes the pause of the rules inside the interval off.
template <class Minuten>
void aufteilen(Kontext &k, const QString &auft, const QString &zpau1, const QString &zpau2, bool mitPause,
               Minuten minuten)
{
    if (!k.mxZras.mitIntervallen)
        return;
    for (const Zeitraster::Intervall &i : k.mxZras.intervalle) {
        const std::optional<double> m = minuten(i);
        // Zero is tested before the pause comes off, so an interval that was not worked adds no
        // row instead of a negative one.
        if (!m || *m == 0)
            continue;
        // The pause is taken for the whole interval, not for the overlap: 20 minutes worked in an
        // interval with a pause of 30 gives -10.
        const double pause = mitPause ? mtPause(k, zpau1, zpau2, i.von(), i.bis()) : 0;
        mtZeitkontoInTabelle(k, auft, i.zkto_nr, *m - pause);
    }
}

} // namespace

void mtZeitkontoInTabelle(Kontext &kontext, const QString &pcAuft_nr, const QString &pcZkto_nr, double pnMinuten)
{
    for (vz::mt::Zeitkontozeile &z : kontext.mxZktowert.zeilen)
        if (z.auft_nr == pcAuft_nr && z.zkto_nr == pcZkto_nr) {
            z.minuten += pnMinuten;
            return;
        }
    vz::mt::Zeitkontozeile z;
    z.auft_nr = pcAuft_nr;
    z.zkto_nr = pcZkto_nr;
    z.minuten = pnMinuten;
    // Names and type are looked up only when a row is new. An unknown account still gets its row,
    // so its minutes stay in the list.
    if (const auto konto = mtKontotexte(kontext, pcZkto_nr)) {
        z.bez = konto->bez;
        z.kbez = konto->kbez;
        z.typ = konto->typ;
    }
    kontext.mxZktowert.zeilen.append(z);
}

void mtZeitRaster(Kontext &kontext, const QString &pcAuft_nr, const QString &pcVonUhr, const QString &pcBisUhr,
                  const QString &pcPers_nr, const QDate &pdDatum, bool plNurFest, const QString &pcZpau1,
                  const QString &pcZpau2)
{
    Q_UNUSED(pcPers_nr);
    Q_UNUSED(pdDatum);
    if (!kontext.mxZtag.gefuellt)
        return;
    const bool mitSpanne = !Uhrzeit::leer(pcVonUhr) && !Uhrzeit::leer(pcBisUhr);
    // Nothing means that the interval does not count. Fixed intervals are decided before the span
    // is looked at, so with `plNurFest` they count even when a span time is empty.
    auto minuten = [&](const Zeitraster::Intervall &i) -> std::optional<double> {
        if (i.fest)
            return plNurFest ? std::optional<double>(laenge(i)) : std::nullopt;
        return mitSpanne ? std::optional<double>(mtZeitpaarSchnitt(pcVonUhr, pcBisUhr, i.von(), i.bis()))
                         : std::nullopt;
    };
    const QString bereitschaft = kontext.mxZtag.rbzras_nr;
    // The day model's grid must be split before the on-call grid is read, because both reads fill
    // the same `mxZras`. If the first grid cannot be read, the on-call grid is still tried.
    if (mtZrasLesen(kontext, kontext.mxZtag.zras_nr))
        aufteilen(kontext, pcAuft_nr, pcZpau1, pcZpau2, true, minuten);
    if (!in::leer(bereitschaft) && mtZrasLesen(kontext, bereitschaft))
        aufteilen(kontext, pcAuft_nr, {}, {}, false, minuten);
}

void mtZeitRasterZson(Kontext &kontext, const QString &pcZras_nr, const QString &pcAuft_nr, const QString &pcVonUhr,
                      const QString &pcBisUhr, const QString &pcZpau1, const QString &pcZpau2)
{
    if (!kontext.mxZtag.gefuellt)
        return;
    // The day model only has to be present; the grid comes from the parameter and none of the
    // record's fields is used.
    if (mtZrasLesen(kontext, pcZras_nr))
        aufteilen(kontext, pcAuft_nr, pcZpau1, pcZpau2, true, [&](const Zeitraster::Intervall &i) {
            return std::optional<double>(i.fest ? laenge(i) : mtZeitpaarSchnitt(pcVonUhr, pcBisUhr, i.von(), i.bis()));
        });
}

void mtZeitRasterRufbereitschaft(Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, bool plNurFest,
                                 const QString &pcRtag_nr)
{
    Q_UNUSED(pcPers_nr);
    // The setting is read only when no kind is passed; if both are empty, nothing is added.
    const QString art = in::leer(pcRtag_nr) ? ProjektUmgebung().text(QStringLiteral("zvrtag_nr")) : pcRtag_nr;
    if (in::leer(art))
        return;
    const auto rtag = kontext.stammzeile(QStringLiteral("rtag"), QStringLiteral("rtag_1"), in::code(art));
    if (!rtag)
        return;
    const QString raster = in::text(*rtag, vz::mt::feiertagszeile(kontext, pdDatum) ? "fezras_nr" : "zras_nr");
    if (mtZrasLesen(kontext, raster))
        aufteilen(kontext, QString(20, u' '), {}, {}, false, [&](const Zeitraster::Intervall &i) {
            // Without `plNurFest` no interval counts, though the grid has by then been read into
            // `mxZras`. The key of 20 blanks is compared exactly, so these minutes join only rows
            // with that same key.
            return i.fest && plNurFest ? std::optional<double>(laenge(i)) : std::nullopt;
        });
}

double mt_PauseGesetz(double pnPauseZE, double pnAnwZE)
{
    if (pnPauseZE >= 30 || pnAnwZE <= 360)
        return pnPauseZE;
    // The pause grows with the time above 360, so attendance less pause stays at 360 until the
    // full 30 are reached: 375 gives 15, 390 and 400 give 30.
    if (pnAnwZE <= 540)
        return qMin(pnAnwZE - 360, 30.0);
    // The same ramp for the further 15 minutes: 550 gives 40, and from 555 on it is 45.
    return qMin(30 + (pnAnwZE - 540), 45.0);
}

// The steps build on each other: the pause rules need the worked time before any deduction, and
// the special days need the final target. `pdDatum` is handed on to mtZtagLesen. The answer
// depends on the stamps alone, not on the figures.
bool mtZeitkontenErmitteln(Kontext &kontext, const QString &pcPersAlias, const QDate &pdDatum,
                           const QString &pcZtag_nr, const QString &pcZson_nr, const QString &pcWert)
{
    Q_UNUSED(pcPersAlias);
    Q_UNUSED(pcWert);
    vz::mt::Tagesmodell modell;
    const bool mitModell = mtZtagLesen(kontext, modell, pcZtag_nr, pdDatum);
    bool abweichend = false;

    // worked minutes from the pairs of Kommen and Gehen
    double arbeit = 0;
    const vz::mt::Stempelliste &kommen = kontext.mcKommen;
    const vz::mt::Stempelliste &gehen = kontext.mcGehen;
    // The lists may differ in length; a position past the end counts as a missing time. In the
    // loop below a lone Kommen or Gehen marks the day, while a position with neither is passed
    // over.
    auto hatZeit = [](const vz::mt::Stempelliste &l, qsizetype i) {
        return i < l.size() && !Uhrzeit::leer(l[i].korrigiert);
    };
    for (qsizetype i = 0; i < kommen.size(); ++i) {
        const bool k = hatZeit(kommen, i);
        const bool g = hatZeit(gehen, i);
        if (k && g)
            arbeit += mtDauerInMinuten(kommen[i].korrigiert, gehen[i].korrigiert);
        else if (k != g)
            abweichend = true;
    }
    arbeit = qMax(arbeit, 0.0);

    // the booked pause from the pause stamps, taken in pairs
    QStringList pausen;
    // Empty stamps are dropped before pairing, so 12:00, empty, 12:30 is one pause of 30 minutes.
    // With an odd number the last stamp adds nothing and marks the day.
    for (const vz::mt::Stempel &s : std::as_const(kontext.mcPause))
        if (!Uhrzeit::leer(s.korrigiert))
            pausen.append(s.korrigiert);
    double gebucht = 0;
    for (qsizetype i = 0; i + 1 < pausen.size(); i += 2)
        gebucht += mtDauerInMinuten(pausen[i], pausen[i + 1]);
    if (pausen.size() % 2 != 0)
        abweichend = true;

    // the pause by the day model's rules
    double pause = 0;
    if (mitModell) {
        vz::mt::Pausenregeln regeln;
        mtZpauLesen(kontext, regeln, modell.zpau_nr1, modell.zpau_nr2);
        // Rules work in sequence on one sum. With 40 minutes booked, a type 0 rule of 15 followed
        // by a type 1 rule of 30 gives 15 + 40 = 55. Type 2 replaces what earlier rules gathered,
        // so its position matters.
        for (const vz::mt::Pausenregel &r : regeln.zeilen) {
            if (!r.gefunden)
                continue;
            switch (r.typ) {
            case 0:
                pause += r.pausenzeit;
                break;
            case 1:
                pause += qMax(gebucht, r.pausenzeit);
                break;
            case 2:
                pause = gebucht;
                break;
            case 3:
                // Tiers include both bounds and are tested against the worked time before the
                // pause. A tier with a bound of 0 is ignored, and each matching tier adds its
                // minutes.
                for (const auto &s : r.stufen)
                    if (s.vonmin != 0 && s.bismin != 0 && s.vonmin <= arbeit && arbeit <= s.bismin)
                        pause += s.vbzeit;
                break;
            default:
                break;
            }
        }
    }
    arbeit = qMax(arbeit - pause, 0.0);

    double soll = mitModell ? modell.sollzeit1 + modell.sollzeit2 : 0;
    // A model without a target but with `wiegebucht` takes the worked time as target, so neither
    // overtime nor missing time arises before the special days are added.
    if (mitModell && soll == 0 && modell.wiegebucht)
        soll = arbeit;
    for (int teil = 0; teil < 2; ++teil) {
        // A 10-character number leaves the second part empty, which is skipped. Both parts take
        // their percentage of the same unchanged target: 480 at 50 percent adds 240 worked
        // minutes.
        const QString art = pcZson_nr.mid(teil * 10, 10);
        vz::mt::Sondertag sondertag;
        if (!in::leer(art) && mtZsonLesen(kontext, sondertag, art))
            arbeit += soll * sondertag.proz / 100.0;
    }
    // At most one of the two is above 0: target 480 and worked 450 give 30 missing and no
    // overtime.
    const double fehl = soll - arbeit > 0 ? soll - arbeit : 0;
    const double mehr = soll - arbeit > 0 ? 0 : arbeit - soll;

    // core time and band: the overlap of a stamp pair (the last one) with them
    double kernZeit = 0, kern = 0, bandZeit = 0, band = 0;
    if (mitModell) {
        const QString kernVon = Uhrzeit::verbinden(modell.vonkern, modell.vonkernfv);
        const QString kernBis = Uhrzeit::verbinden(modell.biskern, modell.biskernfv);
        const QString bandVon = Uhrzeit::verbinden(modell.vonband, modell.vonbandfv);
        const QString bandBis = Uhrzeit::verbinden(modell.bisband, modell.bisbandfv);
        // `kernzeit` and `bandzeit` serve only as switches here; the length shown comes from the
        // start and end times.
        if (modell.kernzeit != 0)
            kernZeit = mtDauerInMinuten(kernVon, kernBis);
        if (modell.bandzeit != 0)
            bandZeit = mtDauerInMinuten(bandVon, bandBis);
        for (qsizetype i = 0; i < kommen.size(); ++i) {
            if (!hatZeit(kommen, i) || !hatZeit(gehen, i))
                continue;
            if (modell.kernzeit != 0)
                kern = mtZeitpaarSchnitt(kernVon, kernBis, kommen[i].korrigiert, gehen[i].korrigiert);
            if (modell.bandzeit != 0)
                band = mtZeitpaarSchnitt(kommen[i].korrigiert, gehen[i].korrigiert, bandVon, bandBis);
        }
    }

    const std::pair<const char *, double> zeilen[] = {
        {"Sollzeit\t\t", soll},   {"Arbeitszeit\t", arbeit}, {"Pausenzeit \t", pause},
        {"Mehrarbeit\t", mehr},   {"Fehlzeit\t\t", fehl},    {"BandZeit\t\t", bandZeit},
        {"BandMehr\t", band},     {"KernZeit\t\t", kernZeit}, {"KernFehl\t\t", kern},
    };
    QString meldung;
    for (const auto &[text, wert] : zeilen)
        meldung += QString::fromLatin1(text) + QStringLiteral(": ") + vz::db::xStr(wert, 10) + QStringLiteral("\r\n");
    // The figures are shown whether or not the stamps pair; only the return value tells the caller
    // about that.
    kontext.hinweis(meldung);
    return abweichend;
}
