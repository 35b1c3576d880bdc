/*
 * Holds the decisions of the single booking form as functions of plain values, so they need
 * neither a widget nor the database. The opening mode found by fremdrechnungOeffnungsart has the
 * same numbering as `was` in Fremdrechnungslage, from which the enabled fields follow. The other
 * functions answer single input events: a typed surcharge, a found supplier, an entered date.
 */
#include "programs/buchutil/fremdrechnungsmaske.h"

#include "programs/buchutil/fremdrechnungspeichern.h"

namespace vz::buch {

int fremdrechnungOeffnungsart(int anzahlArgumente, bool dispositionGefunden, bool eigenerMaterialposten,
                              const QString &stammdatenModus)
{
    if (stammdatenModus == u"B")
        return 0;
    if (anzahlArgumente > 2)
        return 3;
    if (anzahlArgumente == 2) {
        if (!dispositionGefunden)
            return 2;
        return eigenerMaterialposten ? 4 : 1;
    }
    return 0;
}

namespace {

void zusatzfelder(Fremdrechnungsfreigabe &f, const Fremdrechnungslage &lage)
{
    if (lage.keineZusatzfelder) {
        // The expense post is left as it was here, while the branch below leaves the income post
        // alone; callers that need a fixed value must set it themselves.
        f.einnahmeposten = f.kunde = f.amt = false;
        return;
    }
    f.kunde = lage.externerAuftrag;
    f.ausgabeposten = f.amt = !lage.externerAuftrag;
}

} // namespace

Fremdrechnungsfreigabe fremdrechnungFreigabe(const Fremdrechnungslage &lage)
{
    Fremdrechnungsfreigabe f;
    const Fremdrechnungsregeln inst = fremdrechnungsregeln(int(lage.plz));
    zusatzfelder(f, lage);
    // This holds for mode 1 only, not for 4, and the form modes below can set the field again.
    if (!inst.ausgabestelleBeiBenannterDisposition && lage.was == 1)
        f.ausgabeposten = false;
    const QString kost = lage.kost.trimmed();
    // "0", "1" and "3" lock the cost centre; other values, an empty setting included, leave it
    // open.
    f.kostenstelle = !(kost == u"0" || kost == u"1" || kost == u"3");
    f.konto = false;
    if (lage.modus == u"N") {
        f.einnahmeposten = true;
        if (lage.keineZusatzfelder) {
            f.einnahmeposten = f.kunde = f.amt = false;
            f.ausgabeposten = true;
        } else {
            zusatzfelder(f, lage);
        }
    } else if (lage.modus == u"B") {
        // Without a new booking the expense post is open whatever the rules above said. In a new
        // booking the setting closes it, whereas in mode "N" the same setting opens it.
        f.ausgabeposten = true;
        if (lage.neubuchung) {
            if (lage.keineZusatzfelder)
                f.einnahmeposten = f.kunde = f.ausgabeposten = f.amt = false;
            else
                zusatzfelder(f, lage);
        }
    }
    // Must stay last: the account replaces the expense post whatever the mode has enabled.
    if (inst.kontoStattAusgabestelle) {
        f.konto = true;
        f.ausgabeposten = false;
        f.kontoHervorgehoben = true;
    }
    return f;
}

double aufschlagProzentAusBetrag(double betrag, double brutto, double skonto)
{
    const double basis = brutto - skonto;
    if (basis == 0)
        return 0;
    // The rate is not rounded: 11.66 on 119 less 2.38 gives about 9.998, not 10.
    return betrag * 100.0 / basis;
}

QString ustcNachLieferant(const QString &mwsttabelle, const QString &lieferantCode, const QString &pruefCode,
                          const QString &bisher)
{
    const QString t = mwsttabelle.trimmed();
    if (t == u"1")
        return pruefCode;
    // This is a text comparison: "0" is below "1", while "10" is above it and keeps the code in
    // the mask.
    if (t.isEmpty() || t < u"1")
        return lieferantCode;
    return bisher;
}

Datumsentscheid buchungsdatumVerlassen(const QDate &datum, const QDate &periodenbeginn, const QDate &heute)
{
    if (!datum.isValid())
        return {false, datum, QString()};
    // The first day of the period itself is accepted; without a valid start this check is skipped.
    if (periodenbeginn.isValid() && datum < periodenbeginn)
        return {false, periodenbeginn, QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !")};
    if (datum > heute)
        return {true, datum, QStringLiteral("Hinweis: Das ausgewählte Datum liegt in der Zukunft!")};
    return {true, datum, QString()};
}

QString uebergabedatumPruefen(const QDate &datum, const QDate &periodenbeginn, const QDate &heute,
                              const QDate &abinvedat)
{
    if (periodenbeginn.isValid() && datum < periodenbeginn)
        return QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !");
    // A future date is refused here, while buchungsdatumVerlassen accepts it with a notice.
    if (datum > heute)
        return QStringLiteral("Sie können nicht in die Zukunft buchen !");
    if (abinvedat.isValid() && datum <= abinvedat)
        return QStringLiteral("Das Buchungsdatum liegt vor dem Datum der Abschluß-Inventur!\n"
                              "Sie dürfen keine Lagerartikel vor diesem Datum buchen !");
    return QString();
}

} // namespace vz::buch
