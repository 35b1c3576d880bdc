/*
 * Turns a person's day figures, running balances and special-day text into values ready for
 * display, and starts the recomputation of the day's sums. The builders work only on what they are
 * handed, while the reading function fetches the figures for person and date and passes them to
 * the builder. Nothing is kept between calls, so a changed booking shows only after reading again.
 */
#include "programs/buchutil/schnellerfassungtageskonten.h"

#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

namespace vz::buch {

double anzeigeStunden(double minuten)
{
    // Divides before rounding: 455 minutes are 7.5833 hours and show as 7.58.
    return glTimeRound(minuten / 60.0, 2);
}

Tagesanzeige tagesanzeige(const bhTageswerte &tag, const bhSalden &salden, const QString &zktoFehl,
                          const QString &farbeEinstellung)
{
    Tagesanzeige a;
    a.soll = anzeigeStunden(tag.soll);
    a.anwesend = anzeigeStunden(tag.anwesend);
    a.gestempelt = anzeigeStunden(tag.gestempelt);
    a.saldo = anzeigeStunden(tag.saldo);
    a.saldo2 = anzeigeStunden(tag.saldo2);
    a.saldoGesamt = anzeigeStunden(salden.saldo);
    a.saldo2Gesamt = anzeigeStunden(salden.saldo2);
    // The rounded value decides, so missing time that rounds to 0.00 counts as none. A negative
    // figure also takes the other branch and leaves `fehl` at 0.
    const double fehl = anzeigeStunden(tag.fehl);
    if (fehl > 0) {
        a.fehl = fehl;
        a.fehlKonto = vz::db::padText(zktoFehl, 10);
        a.rahmenfarbe = kFehlzeitFarbe;
    } else {
        a.fehlKonto = QString(10, u' ');
        // The colour setting matters only on a day without missing time; a blank one falls back to
        // the default. Its form is not checked here.
        a.rahmenfarbe = farbeEinstellung.trimmed().isEmpty() ? kZeitkontenFarbe : farbeEinstellung.trimmed();
    }
    return a;
}

Tagesanzeige tagesanzeigeLesen(const QString &persNr, const QDate &datum, const QString &zktoFehl,
                               const QString &farbeEinstellung)
{
    return tagesanzeige(bhTageswerte::lesen(bhTagesZeitkontenBerechnen(persNr, datum, QString(20, u' '), 0)),
                        bhSaldenBis(persNr, datum), zktoFehl, farbeEinstellung);
}

QString personenzeile(const QString &lookupText, const QString &datumText)
{
    return lookupText.mid(11) + QStringLiteral(" am ") + datumText;
}

Sondertagslabel sondertagslabel(const QString &code, const std::optional<Sondertagsart> &art)
{
    Sondertagslabel l;
    if (code.trimmed().isEmpty())
        return l;
    l.sichtbar = true;
    // A code whose kind was not found stays visible, so the gap in the master data is noticed.
    if (!art) {
        l.caption = QStringLiteral("!");
        l.tip = QStringLiteral("Fehlt !!!");
        l.farbe = kFehlzeitFarbe;
        return l;
    }
    l.caption = art->zbez.trimmed();
    l.tip = art->bez.trimmed();
    l.farbe = art->color.trimmed().isEmpty() ? QStringLiteral("0,255,0") : art->color.trimmed();
    return l;
}

Sondertage sondertage(const QString &sondertagText,
                      const std::function<std::optional<Sondertagsart>(const QString &code)> &art)
{
    Sondertage s;
    // The codes go to `art` with their padding, so the lookup has to cope with trailing blanks. A
    // text shorter than 11 characters simply gives an empty second code.
    const QString erster = sondertagText.left(10), zweiter = sondertagText.mid(10, 10);
    if (!erster.trimmed().isEmpty())
        s.u1 = sondertagslabel(erster, art(erster));
    if (!zweiter.trimmed().isEmpty())
        s.u2 = sondertagslabel(zweiter, art(zweiter));
    s.dazwischen = s.u2.sichtbar;
    return s;
}

std::optional<QString> stempelzeile(const QString &zess, const QString &persNr, const QDate &datum)
{
    if (zess.trimmed() != QLatin1String("99"))
        return std::nullopt;
    return bhVonBisZeitStem(persNr, datum);
}

bhTagessummenArt tagessummenArt()
{
    bhTagessummenArt art;
    art.summenAbNull = true;
    art.ohnePersonMelden = true;
    return art;
}

bool zeitkontenSummenBerechnen(const QString &persNr, const QDate &datum, bool bisZumTag)
{
    // Both forms start from the same settings, so sum accounts stay at 0 or above in either; only
    // the three values below differ.
    bhTagessummenArt art = tagessummenArt();
    if (bisZumTag) {
        art.saldoBis = datum;
        art.ohnePersonMelden = false;
        art.saldo2ZeileNeu = false;
    }
    return bhTagessummenBerechnen(persNr, datum, art);
}

} // namespace vz::buch
