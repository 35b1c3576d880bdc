/*
 * Works out what a vehicle or machine line of a booking costs and whether a sale date stands
 * against it. Choosing a vehicle runs the steps in a fixed order: warning, default billing kind
 * with its rates, fields and rates for that kind, then the amount. The entry struct carries the
 * state between the steps, but not the standby rate, so later recalculations need the rate set
 * that the choice returned.
 */
#include "programs/buchutil/fahrzeugregeln.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"

namespace vz::buch {

QString verkaufsmeldung(const Fahrzeugstamm &fuma, const QDate &dispdat)
{
    // With a sale on 10 March, a booking on 10 March passes and one on 11 March gets the message.
    if (!fuma.vkdat.isValid() || !dispdat.isValid() || fuma.vkdat >= dispdat)
        return {};
    const QString datum = fuma.vkdat.toString(QStringLiteral("dd.MM.yyyy"));
    if (fuma.satzart.trimmed() == QLatin1String("F"))
        return QStringLiteral("Dieses Fahrzeug ist seit dem ") + datum + QStringLiteral(" verkauft");
    return QStringLiteral("Diese Maschine") + datum + QStringLiteral(" verkauft");
}

QString abgangsmeldung(const Fahrzeugstamm &fuma, const QDate &tag)
{
    // The sale message serves as the test here, so both follow the same date rule; an invalid
    // `tag` passes.
    if (verkaufsmeldung(fuma, tag).isEmpty())
        return {};
    return QStringLiteral("Es kann nicht auf abgegangene Fahrzeuge und Geräte (verkauft / verschrottet) gebucht werden!");
}

Fahrzeugvorgabe fahrzeugvorgabe(int wiesatz, bool fmsatz2, const Fahrzeugstamm &fuma, const QDate &dispdat,
                                bool festpreisIntern)
{
    Fahrzeugvorgabe v;
    switch (wiesatz) {
    case 1:
        v.verrArt = fmsatz2 ? fuma.verart2_in : fuma.verart1_in;
        v.satz = bhFumaStdSatzWerte(fuma.satzart, fuma.fuma_nr, dispdat, true, fmsatz2);
        break;
    case 2:
        v.verrArt = fmsatz2 ? fuma.verart2_ex : fuma.verart1_ex;
        v.satz = bhFumaStdSatzWerte(fuma.satzart, fuma.fuma_nr, dispdat, false, fmsatz2);
        break;
    case 4:
        v.verrArt = fmsatz2 ? fuma.verart2_in : fuma.verart1_in;
        // Internal II shares the internal billing kinds with case 1, but asks for its rates with
        // different flags.
        v.satz = bhFumaStdSatzWerte(fuma.satzart, fuma.fuma_nr, dispdat, false, fmsatz2, true);
        break;
    case 3:
        if (festpreisIntern)
            v.verrArt = fmsatz2 ? fuma.verart2_in : fuma.verart1_in;
        break;
    default:
        break;
    }
    return v;
}

void verrechnungsartAnwenden(Fahrzeugwerte &w, const bhFumaSatz &satz)
{
    switch (w.verrArt) {
    case 1:
        if (w.pauschalEineStunde)
            w.std = 1;
        // The flat total is set here and not in betragRechnen, which leaves it alone for kind 1.
        // Flat 80 plus standby 15 gives 95, whatever hours or km are entered.
        w.gesamt = satz.pauschal + satz.bereitschaft;
        w.stdsatz = 0;
        w.kmsatz = 0;
        w.stdAktiv = w.kmAktiv = true;
        break;
    case 2:
        if (w.stundenvorgabe)
            w.std = *w.stundenvorgabe;
        w.stdsatz = satz.stunde;
        w.kmsatz = 0;
        w.stdAktiv = true;
        w.kmAktiv = false;
        w.km = 0;
        break;
    case 3:
        w.stdsatz = 0;
        w.kmsatz = satz.kilometer;
        w.stdAktiv = false;
        w.std = 0;
        w.kmAktiv = true;
        break;
    default:
        // The preset replaces typed hours each time the kind is applied, not only the first time.
        if (w.stundenvorgabe)
            w.std = *w.stundenvorgabe;
        w.stdsatz = satz.stunde;
        w.kmsatz = satz.kilometer;
        w.stdAktiv = w.kmAktiv = true;
        break;
    }
}

void betragRechnen(Fahrzeugwerte &w, const bhFumaSatz &satz)
{
    w.std = w.verrArt == 1 && w.pauschalEineStunde ? 1 : glTimeExact(w.std);
    // Hour and km rates come from the entry, standby from `satz`. 2 hours at 45.50, 30 km at 0.35
    // and standby 5 give 91.00 + 10.50 + 5 = 106.50.
    if (w.verrArt != 1)
        w.gesamt = glRound(w.std * w.stdsatz, 2) + glRound(w.km * w.kmsatz, 2) + satz.bereitschaft;
}

bhFumaSatz fahrzeugWaehlen(Fahrzeugwerte &werte, int wiesatz, bool fmsatz2, const Fahrzeugstamm &fuma,
                           const QDate &dispdat)
{
    if (const QString meldung = verkaufsmeldung(fuma, dispdat); !meldung.isEmpty())
        glMeldung(meldung);
    const Fahrzeugvorgabe v = fahrzeugvorgabe(wiesatz, fmsatz2, fuma, dispdat);
    werte.verrArt = v.verrArt;
    // Reads the billing kind set just before and fills the rates that betragRechnen multiplies, so
    // these calls cannot change places.
    verrechnungsartAnwenden(werte, v.satz);
    betragRechnen(werte, v.satz);
    return v.satz;
}

} // namespace vz::buch
