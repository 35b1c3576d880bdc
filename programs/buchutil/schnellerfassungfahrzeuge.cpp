/*
 * Holds the rules for the vehicle slots and the cost vehicle apart from any form. A key press
 * becomes a Slotaktion for the caller to carry out, while a lookup result, a disposal or the
 * Delete key changes the slot handed in, with leeren doing the emptying. The checks return their
 * message as text, and an empty string means no objection.
 */
#include "programs/buchutil/schnellerfassungfahrzeuge.h"

#include "programs/bhutil46/bhsaetze.h"
#include "programs/buchutil/schnellerfassungzeiten.h"
#include "programs/mtutil/mtzeit.h"

#include <functional>

namespace vz::buch {

namespace {

// An empty slot holds blanks, not empty strings; belegt() trims the number, so 20 blanks count as
// unoccupied.
void leeren(Fahrzeugslot &slot)
{
    slot.satzart = QStringLiteral(" ");
    slot.fuma_nr = QString(20, u' ');
    slot.std = 0;
    slot.km = 0;
}

} // namespace

Slotaktion slottaste(Slottaste taste, bool textLeer)
{
    Slotaktion a;
    switch (taste) {
    case Slottaste::Enter:
        if (textLeer) {
            a.nullen = true;
            a.uebernehmen = true;
        } else {
            a.suchmodus = 1;
            a.fokusWeiter = true;
        }
        break;
    case Slottaste::Tab:
        a.suchmodus = textLeer ? 0 : 1;
        a.nullen = textLeer;
        a.fokusWeiter = true;
        break;
    case Slottaste::CtrlEnter:
        a.suchmodus = 2;
        break;
    case Slottaste::Entf:
        a.folgendeLeeren = textLeer;
        a.nullen = textLeer;
        break;
    }
    return a;
}

void slotGesucht(Fahrzeugslot &slot, bool gefunden, int suchmodus, double personStd)
{
    if (gefunden) {
        slot.std = personStd;
        return;
    }
    if (suchmodus == 3 && slot.belegt())
        return;
    leeren(slot);
}

QString abgangPruefen(Fahrzeugslot &slot, const Fahrzeugstamm &fuma, const QDate &vonDatum, const QDate &heute)
{
    const QString meldung = slot.belegt() ? abgangsmeldung(fuma, vonDatum.isValid() ? vonDatum : heute) : QString();
    if (meldung.isEmpty())
        return {};
    // leeren zeroes the hours too, so they are saved first and put back; the kilometres go with
    // the vehicle.
    const double std = slot.std;
    leeren(slot);
    slot.std = std;
    return meldung;
}

void slotsAbLeeren(Fahrzeugslots &plaetze, int n)
{
    // Slots count from 1 and the array from 0: n = 4 empties indexes 3 to 5. An n below 1 starts
    // at the first slot, one above 6 changes nothing.
    for (int i = qMax(1, n); i <= int(plaetze.size()); ++i)
        leeren(plaetze[std::size_t(i - 1)]);
}

std::optional<double> fahrzeuglimit(const QString &einstellung)
{
    bool ok = false;
    const double wert = QString(einstellung).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || wert == 0)
        return std::nullopt;
    return wert;
}

QString stundenwarnungText(double slotStd, double personStd, bool stdMin, const QString &limitEinstellung,
                           const std::function<double()> &gebucht)
{
    const double slot = stundenDezimal(slotStd, stdMin);
    QString text;
    if (slot > stundenDezimal(personStd, stdMin))
        text += QStringLiteral("Der eingegebene Wert ist größer als die Anzahl Stunden der Person\r\r");
    if (const std::optional<double> limit = fahrzeuglimit(limitEinstellung)) {
        const double summe = gebucht();
        // Reaching the limit is enough: with limit 24, 20 hours booked and 4 in the slot already
        // warn.
        if (summe + slot >= *limit)
            text += QStringLiteral("Der eingegebene Wert ist größer als die erlaubte maximale Anzahl Stunden pro "
                                   "Fahrzueug! ( ")
                    + limitEinstellung + QStringLiteral(" Std.)\rEs wurden bereits ")
                    + mtZahlbild(summe, u"###.##") + QStringLiteral(" Stunden gebucht.");
    }
    return text;
}

QString stundenwarnung(const Fahrzeugslot &slot, double personStd, bool stdMin, const QString &limitEinstellung,
                       const QDate &vonDatum)
{
    return stundenwarnungText(slot.std, personStd, stdMin, limitEinstellung,
                              [&] { return bhFumaTagWert(slot.satzart, slot.fuma_nr, vonDatum); });
}

Kostenfahrzeug kostenfahrzeug(const QString &fumabuch)
{
    Kostenfahrzeug k;
    const QString flag = fumabuch.trimmed().left(1);
    if (flag.isEmpty())
        return k;
    k.aktiv = true;
    k.satzart = flag.toUpper();
    // Compared before upper-casing: "a" and "A" both filter by "A", but only "a" is mandatory.
    k.pflicht = flag == QLatin1String("a");
    return k;
}

QString kostenfahrzeugPruefen(const Kostenfahrzeug &k, const QString &fumaNr)
{
    if (k.pflicht && fumaNr.trimmed().isEmpty())
        return QStringLiteral("Es muss ein Fahrzeug oder eine Maschine ausgewählt werden.");
    return {};
}

} // namespace vz::buch
