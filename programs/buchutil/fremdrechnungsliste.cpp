#include "programs/buchutil/fremdrechnungsliste.h"

#include "programs/glutil/gltext.h"

namespace vz::buch {

namespace {

// sums in cents: each term already has two decimals
qint64 cent(double betrag)
{
    return qRound64(betrag * 100.0);
}

} // namespace

Listenbetrag einzelbetrag(const Rechnungsposten &p)
{
    Listenbetrag b;
    b.brutto = p.ebrgbetrag;
    b.mwst = glRound(p.ergbetrag * p.ustproz / 100.0);
    b.skonto = glRound(p.ebrgbetrag * p.skontoproz / 100.0);
    return b;
}

Listenbetrag splitbetrag(const QList<Rechnungsposten> &positionen)
{
    double brutto = 0;
    qint64 mwst = 0;
    qint64 skonto = 0;
    for (const Rechnungsposten &p : positionen) {
        brutto += p.ebrgbetrag;
        const double steuer = glRound(p.ergbetrag * p.ustproz / 100.0);
        mwst += cent(steuer);
        skonto += cent(glRound((p.ergbetrag + steuer) * p.skontoproz / 100.0));
    }
    // a split position's total may carry four decimals: keep them in the gross
    return Listenbetrag{glRound(brutto, 4), double(mwst) / 100.0, double(skonto) / 100.0};
}

Listensummen listensummen(const QList<Listenbetrag> &zeilen)
{
    double brutto = 0;
    qint64 mwst = 0;
    qint64 skonto = 0;
    for (const Listenbetrag &z : zeilen) {
        brutto += z.brutto;
        mwst += cent(z.mwst);
        skonto += cent(z.skonto);
    }
    Listensummen s;
    s.brutto = glRound(brutto, 4);
    s.mwst = double(mwst) / 100.0;
    s.skonto = double(skonto) / 100.0;
    s.netto = glRound(s.brutto - s.mwst, 4);
    s.gesamt = glRound(s.brutto - s.skonto, 4);
    return s;
}

Stornopruefung stornoPruefen(const QDate &stornodat, const QString &rgnr, bool dispositionWeiterberechnet)
{
    if (dispositionWeiterberechnet)
        return {false, QStringLiteral("Die Rechnung wurde bereits weiterberechnet und kann nicht mehr storniert werden!")};
    if (stornodat.isValid() || rgnr.trimmed().endsWith(u'*'))
        return {false, QStringLiteral("Diese Fremdrechnung wurde bereits storniert!")};
    return {true, {}};
}

} // namespace vz::buch
