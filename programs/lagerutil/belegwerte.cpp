/*
 * Turns the lines and header figures of a document into totals, line shares and stock values, and
 * derives from them supplier price slots and stock movements. The functions keep no state and
 * return new values, so the caller carries results onward: belegSummen feeds verteilbetrag, whose
 * amount goes to positionsWerte. That function reads `anteil` as given, so the shares from
 * positionsAnteile must be written into the lines first.
 */
#include "programs/lagerutil/belegwerte.h"

#include "platform/core/runden.h"

namespace vz::lager {

namespace {

// The numeric value of a supplier number as the slots read it: leading
// blanks, the digits at the start; anything else is 0.
qint64 nummernWert(const QString &text)
{
    const QString t = text.trimmed();
    qint64 wert = 0;
    for (const QChar c : t) {
        if (!c.isDigit())
            break;
        wert = wert * 10 + c.digitValue();
        // Stopping here keeps a long digit string from overflowing qint64; the caller only asks
        // whether the value is 0.
        if (wert > 1000000000000LL)
            break;
    }
    return wert;
}

} // namespace

double positionsNetto(const Positionswert &p)
{
    // Quantity 0 is priced as one unit. Example: 3 at 9.99 less 10 % is 29.97 - 2.997 = 26.973, so
    // 26.97.
    const double q = p.menge == 0 ? 1.0 : p.menge;
    return runden(q * p.epreis - q * p.epreis * p.rabattproz / 100.0, 2);
}

Belegsummen belegSummen(const QList<Positionswert> &positionen, const Kopfwerte &kopf)
{
    Belegsummen s;
    for (const Positionswert &p : positionen)
        s.positionen += positionsNetto(p);
    s.positionen = runden(s.positionen, 2);
    s.netto = runden(s.positionen + kopf.fracht + kopf.versicherung, 2);
    s.gesamt = kopf.mwstproz == 0 ? s.netto : runden(s.netto * (1.0 + kopf.mwstproz / 100.0), 2);
    // VAT is the difference of two rounded amounts, so net plus VAT always meets the total.
    // Example: net 110.00 at 19 % gives 130.90 and VAT 20.90; 2 % cash discount is 2.62, leaving
    // 128.28.
    s.mwstbetrag = runden(s.gesamt - s.netto, 2);
    s.skontobetrag = runden(s.gesamt * kopf.skontoproz / 100.0, 2);
    s.abzglSkonto = runden(s.gesamt - s.skontobetrag, 2);
    return s;
}

QList<double> positionsAnteile(const QList<Positionswert> &positionen)
{
    QList<double> anteile;
    anteile.reserve(positionen.size());
    double summe = 0;
    for (const Positionswert &p : positionen) {
        anteile.append(p.anteil);
        summe += positionsNetto(p);
    }
    // This also guards the division by `summe` below.
    if (runden(summe * 100.0, 0) == 0)
        return anteile;
    double anteilSumme = 0;
    qsizetype letzte = -1;
    for (qsizetype i = 0; i < positionen.size(); ++i) {
        anteile[i] = runden(positionsNetto(positionen.at(i)) * 100.0 / summe, 2);
        anteilSumme += anteile.at(i);
        if (letzte < 0 || positionen.at(i).posnr > positionen.at(letzte).posnr)
            letzte = i;
    }
    anteilSumme = runden(anteilSumme, 2);
    // Three equal nets give 33.33 each, 99.99 together, so the line with the highest position
    // becomes 33.34.
    if (anteilSumme != 0 && anteilSumme != 100 && letzte >= 0)
        anteile[letzte] = runden(anteile.at(letzte) + 100.0 - anteilSumme, 2);
    return anteile;
}

double verteilbetrag(bool nettoLager, const Belegsummen &summen, const Kopfwerte &kopf)
{
    const double kosten = kopf.fracht + kopf.versicherung;
    if (!nettoLager)
        return runden(summen.mwstbetrag + kosten - summen.skontobetrag, 2);
    if (kopf.mwstproz == 0)
        return runden(kosten - summen.skontobetrag, 2);
    // The cash discount was taken from the gross total, so its VAT part is removed. With freight
    // 10.00, discount 2.62 and 19 % this gives 10 - 2.20 = 7.80.
    return runden(kosten - summen.skontobetrag * 100.0 / (100.0 + kopf.mwstproz), 2);
}

QList<double> positionsWerte(const QList<Positionswert> &positionen, double verteil, bool reinNetto)
{
    QList<double> werte;
    werte.reserve(positionen.size());
    if (reinNetto) {
        for (const Positionswert &p : positionen)
            werte.append(runden(p.menge * p.epreis, 2));
        return werte;
    }
    // Position order decides among equal values.
    QList<qsizetype> folge;
    for (qsizetype i = 0; i < positionen.size(); ++i)
        folge.append(i);
    // Only indexes are sorted, so `werte` stays in the caller's order.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](qsizetype a, qsizetype b) { return positionen.at(a).posnr < positionen.at(b).posnr; });
    double teile = 0;
    for (const Positionswert &p : positionen) {
        const double teil = runden(verteil * p.anteil / 100.0, 2);
        teile += teil;
        werte.append(runden(positionsNetto(p) + teil, 2));
    }
    // Rounding each part can miss the total: 10.00 over 33.33, 33.33 and 33.34 % gives three times
    // 3.33, leaving 0.01.
    const double rest = runden(verteil - teile, 2);
    if (rest == 0)
        return werte;
    qsizetype groesste = -1;
    for (const qsizetype i : folge) {
        if (werte.at(i) > 0 && (groesste < 0 || werte.at(i) > werte.at(groesste)))
            groesste = i;
    }
    if (groesste >= 0)
        werte[groesste] = runden(werte.at(groesste) + rest, 2);
    return werte;
}

Preisfaecher preisfaecherNachfuehren(Preisfaecher f, const QString &lief_nr, double epreis)
{
    if (f.lief_nr1.trimmed() == QLatin1String("0"))
        f.lief_nr1.clear();
    // A "0" left standing would fail the isEmpty test below and block the second slot.
    if (f.lief_nr2.trimmed() == QLatin1String("0"))
        f.lief_nr2.clear();
    const QString lief = lief_nr.trimmed();
    if (nummernWert(f.lief_nr1) == 0) {
        f.lief_nr1 = lief_nr;
        if (epreis != 0)
            f.eekpreis1 = epreis;
    } else if (f.lief_nr1.trimmed() == lief) {
        if (epreis != 0)
            f.eekpreis1 = epreis;
    } else if (f.lief_nr2.trimmed().isEmpty()) {
        f.lief_nr2 = lief_nr;
        if (epreis != 0)
            f.eekpreis2 = epreis;
    } else if (f.lief_nr2.trimmed() == lief) {
        if (epreis != 0)
            f.eekpreis2 = epreis;
    }
    return f;
}

bool zeileImBestand(const Zeilenstand &z, bool neuerBeleg)
{
    if (z.auft_nr.trimmed().isEmpty())
        return true;
    return !neuerBeleg && z.disp_nr != 0 && z.epreis != 0;
}

QList<Zugang> zeilenZugaenge(const std::optional<Zeilenstand> &gespeichert, const Zeilenstand &neu, bool geaendert,
                             bool neuerBeleg)
{
    QList<Zugang> zugaenge;
    if (!geaendert && !neuerBeleg)
        return zugaenge;
    // A stored row is judged as part of a saved document, hence `false`. Stored 5 worth 50, now 7
    // worth 70, yields -5/-50 and then 7/70; two movements also cover a changed article or storage
    // place.
    if (gespeichert && zeileImBestand(*gespeichert, false)
        && (gespeichert->menge != 0 || gespeichert->eendpreis != 0))
        zugaenge.append(Zugang{gespeichert->lort_nr, gespeichert->arti_nr, -gespeichert->menge, gespeichert->epreis,
                               -gespeichert->eendpreis});
    if (zeileImBestand(neu, neuerBeleg && !gespeichert) && (neu.menge != 0 || neu.eendpreis != 0))
        zugaenge.append(Zugang{neu.lort_nr, neu.arti_nr, neu.menge, neu.epreis, neu.eendpreis});
    return zugaenge;
}

} // namespace vz::lager
