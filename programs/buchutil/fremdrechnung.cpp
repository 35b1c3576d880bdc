/*
 * Computes the amounts of one invoice position and the head totals of a split invoice, and builds
 * and takes apart the text keys of split positions. No state is kept between calls. The key
 * functions share one fixed layout, so the widths in splitschluessel must add up to
 * splitschluesselBreite, or the position number is read from the wrong place.
 */
#include "programs/buchutil/fremdrechnung.h"

#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/gltext.h"

namespace vz::buch {

Rechnungsbetrag rechnungsbetrag(double netto, double ustProz, double skontoProz, double aufProz, bool mitSkonto)
{
    Rechnungsbetrag b;
    // With net 100, VAT 19, discount 2 and surcharge 10 percent: gross 119, discount 2.38,
    // surcharge round(11.662) = 11.66, total 128.28.
    b.netto = netto;
    b.mwst = glRound(netto * ustProz / 100.0);
    b.brutto = netto + b.mwst;
    b.skonto = mitSkonto ? glRound(b.brutto * skontoProz / 100.0) : 0.0;
    b.aufschlag = glRound((b.brutto - b.skonto) * aufProz / 100.0);
    b.gesamt = b.brutto - b.skonto + b.aufschlag;
    return b;
}

Splitsummen splitsummen(const QList<Splitposten> &posten, double ustProz, double skontoProz, double aufProz)
{
    // sums in cents, so a hundred positions add up without drift
    qint64 netto = 0;
    qint64 nettoMitSkonto = 0;
    for (const Splitposten &p : posten) {
        const qint64 cent = qRound64(glRound(p.netto) * 100.0);
        netto += cent;
        if (p.mitSkonto)
            nettoMitSkonto += cent;
    }
    Splitsummen s;
    s.netto = double(netto) / 100.0;
    s.gesamt = glRound(s.netto * (1.0 + ustProz / 100.0));
    // VAT is taken as the difference, so net and VAT add up to the gross: three positions of 0.03
    // at 19 percent give gross 0.11 and VAT 0.02.
    s.mwst = glRound(s.gesamt - s.netto);
    const double bruttoMitSkonto = glRound(double(nettoMitSkonto) / 100.0 * (1.0 + ustProz / 100.0));
    s.skonto = glRound(bruttoMitSkonto * skontoProz / 100.0);
    s.aufschlag = glRound((s.gesamt - s.skonto) * aufProz / 100.0);
    s.total = glRound(s.gesamt - s.skonto + s.aufschlag);
    return s;
}

QString splitschluessel(const QString &liefNr, const QString &rgNr, const QDate &rgDat)
{
    const QString datum = rgDat.isValid() ? rgDat.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
    return schluesselfeld(liefNr, 10) + schluesselfeld(rgNr, 20) + datum;
}

QString splitpositionsschluessel(const QString &schluessel, int posNr)
{
    if (posNr < 0 || posNr > splitpositionMax)
        return {};
    return schluesselfeld(schluessel, splitschluesselBreite) + QStringLiteral("%1").arg(posNr, 3, 10, QChar(u'0'));
}

QString splitschluesselVon(const QString &splittkey)
{
    return schluesselfeld(splittkey, splitschluesselBreite);
}

int splitpositionVon(const QString &splittkey)
{
    if (splittkey.size() < splitschluesselBreite + 3)
        return 0;
    bool ok = false;
    // Position "007" gives 7; three characters that are no number give 0, like a key that is too
    // short.
    const int nr = splittkey.mid(splitschluesselBreite, 3).toInt(&ok);
    return ok ? nr : 0;
}

} // namespace vz::buch
