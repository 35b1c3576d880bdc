/*
 * Decides what may be saved or deleted in the booking form and what the form does afterwards,
 * without saving or deleting itself. The rule table made from the installation code steers the
 * checks and the cost type, so callers get it first and pass it on. The outcome of a save or a
 * deletion is returned as a Fremdrechnungsrueckgabe, which says whether the form closes, which key
 * it hands back and which mode follows.
 */
#include "programs/buchutil/fremdrechnungspeichern.h"

#include "programs/bhutil46/bhfaktura.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/umgebung/installation.h"

namespace vz::buch {

Fremdrechnungsregeln fremdrechnungsregeln(int plz)
{
    Fremdrechnungsregeln r;
    // The rules overlap by code: 122 replaces the expense post by the account and also demands the
    // leading 6, 123 to 125 only replace it.
    r.ausgabestelleBeiBenannterDisposition = plz == 121;
    r.kontoStattAusgabestelle = plz >= 122 && plz <= 125;
    r.kontoMitSechs = plz == 122;
    r.verbrauchBeiAart0100 = plz == 126;
    return r;
}

Fremdrechnungsregeln fremdrechnungsregeln()
{
    return fremdrechnungsregeln(vz::installationsCode(vz::installation()));
}

QString fremdrechnungKostenart(const QString &aartNr, const Fremdrechnungsregeln &regeln)
{
    return regeln.verbrauchBeiAart0100 && aartNr.trimmed() == QLatin1String("0100") ? QStringLiteral("V")
                                                                                   : QStringLiteral("F");
}

QString fremdrechnungKostentext(const QString &text, double skontoProz)
{
    // A rate of 2 turns "Miete " into "Miete (Betrag mit Skonto)"; with a rate of 0 only the outer
    // blanks go.
    return text.trimmed() + (skontoProz != 0 ? QStringLiteral(" (Betrag mit Skonto)") : QString());
}

// The first check that fails ends the test, so the order decides which message appears and which
// field gets the focus. F::Keines goes with refusals that no input in the form can cure.
Fremdrechnungspruefung fremdrechnungPruefen(const Fremdrechnungseingabe &e, const Fremdrechnungsregeln &regeln)
{
    using F = Fremdrechnungsfeld;
    const auto nein = [](const char *meldung, F fokus) {
        return Fremdrechnungspruefung{false, QString::fromUtf8(meldung), fokus};
    };
    const auto leer = [](const QString &t) { return t.trimmed().isEmpty(); };
    if (regeln.kontoMitSechs && !e.hsakoNr.trimmed().startsWith(u'6'))
        return nein("Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", F::Konto);
    if (leer(e.liefNr))
        return nein("Sie müssen einen Lieferanten angeben", F::Lieferant);
    // Status 5 still passes, 6 and above do not. This and the next check apply to changes only,
    // since a new booking has no earlier state to protect.
    if (e.aenderung && e.dispStatus > 5)
        return nein("Diese Disposition ist bereits fakturiert !", F::Keines);
    if (e.aenderung && !leer(e.stapNr))
        return nein("Diese Fremdrechnung ist bereits integriert und kann nur noch storniert werden !", F::Keines);
    if (!e.dispDat.isValid())
        return nein("Sie müssen ein Buchungsdatum erfassen !", F::Buchungsdatum);
    // The total is compared in whole cents, so 0.004 counts as no amount; a negative total, as for
    // a credit, passes.
    if (qRound64(e.gesamt * 100) == 0)
        return nein("Sie müssen einen Betrag erfassen", F::Netto);
    if (const QString kost = e.kost.trimmed();
        (kost == QLatin1String("1") || kost == QLatin1String("2") || kost == QLatin1String("3") || kost == QLatin1String("4"))
        && leer(e.kostNr))
        return nein("Sie müssen eine Kostenstelle erfassen !", F::Kostenstelle);
    if (leer(e.aartNr))
        return nein("Sie müssen eine Tätigkeit erfassen !", F::Taetigkeit);
    if (leer(e.rgNr))
        return nein("Sie müssen eine Rechnungsnummer erfassen !", F::Rechnungsnummer);
    if (!e.rgDat.isValid())
        return nein("Sie müssen ein Rechnungsdatum erfassen !", F::Rechnungsdatum);
    bhCheckBuchjahr(e.rgDat); // a warning; the save goes on
    if (!e.faelligDat.isValid())
        return nein("Sie müssen ein Fälligkeitsdatum erfassen !", F::Faelligkeitsdatum);
    // Only an internal order needs the expense post; for an external one the check is skipped.
    if (e.internerAuftrag && leer(e.uhstNr))
        return nein("Sie müssen eine Ausgabehaushaltsstelle erfassen !", F::Ausgabehaushaltsstelle);
    return {};
}

Fremdrechnungsrueckgabe fremdrechnungGespeichert(const Fremdrechnungsaufruf &a, const QString &auftrag, int dispNr)
{
    Fremdrechnungsrueckgabe r;
    const QString schluessel = dispositionsschluessel(auftrag, dispNr);
    if (a.was >= 1 && a.was <= 4) {
        // opened naming a disposition or with a hand-over: closes
        r.schliessen = true;
        // Mode 3 also reports the disposition number back, but the key only if the form was opened
        // as new.
        if (a.was == 3) {
            r.dispNr = dispNr;
            if (a.neuBeiOeffnung)
                r.toAwKey = schluessel;
        }
        return r;
    }
    // Outside the opening modes 1 to 4 a single booking closes the form and hands back its key.
    // With `mehrfach` the form stays open, goes to mode "B" and no key is set.
    if (!a.mehrfach && (a.modus == QLatin1String("B") || a.modus == QLatin1String("N"))) {
        r.schliessen = true;
        r.toAwKey = schluessel;
    }
    if (a.mehrfach)
        r.modus = QStringLiteral("B");
    return r;
}

bool fremdrechnungLoeschmenue(int dispStatus, const QString &stapNr)
{
    // The same limits as for a change in fremdrechnungPruefen; the two must be kept in step.
    return dispStatus <= 5 && stapNr.trimmed().isEmpty();
}

Fremdrechnungsrueckgabe fremdrechnungNachDemLoeschen(const Fremdrechnungsaufruf &a, Loeschausgang ausgang)
{
    Fremdrechnungsrueckgabe r;
    // Nothing was deleted, so the form stays as it is, even in mode "L".
    if (ausgang == Loeschausgang::Nichts)
        return r;
    // A form opened just to delete closes and returns the marker for a deleted booking in place of
    // a key; in the other modes it stays open.
    if (a.modus == QLatin1String("L")) {
        r.schliessen = true;
        r.toAwKey = kFremdrechnungGeloescht;
        return r;
    }
    if (ausgang == Loeschausgang::Umgebucht)
        r.toAwKey = QString(); // the moved booking is shown, the key cleared
    return r;
}

} // namespace vz::buch
