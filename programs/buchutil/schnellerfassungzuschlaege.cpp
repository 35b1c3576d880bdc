/*
 * Fills, prices and checks the surcharge slots of one booking, and moves a day's missing time to
 * another account. zuschlagsbetraegeFuer reads what the forestry condition needs and hands it to
 * schnellZuschlagsbetraege, which either zeroes the amounts or passes on to the general rule.
 * fehlzeitUmbuchen takes its minutes from fehlzeitumbuchung and writes two day rows before the
 * sums are computed. Nothing is kept between calls.
 */
#include "programs/buchutil/schnellerfassungzuschlaege.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/personregeln.h"
#include "programs/buchutil/schnellerfassungsaetze.h"
#include "programs/buchutil/schnellerfassungtageskonten.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mtzeitwert.h"

namespace vz::buch {

namespace {

// Account numbers are compared at a fixed width of ten, so trailing blanks on one side make no
// difference.
QString code(const QString &wert)
{
    return vz::db::padText(wert, 10);
}

} // namespace

void schnellZuschlagsbetraege(Zuschlagsslots &plaetze, int wiesatz, double stundensatz, const QString &persNr,
                              const QDate &datum, const Zuschlagsbedingung &b)
{
    // Rate kind 3 stops the pricing whatever the condition says. Group and order kind count only
    // while nurForstExtern is set, so the default condition prices every other rate kind.
    const bool rechnen = wiesatz != 3
                         && (!b.nurForstExtern
                             || (vz::db::trimRight(b.ogr3) == QLatin1String("FORST") && b.auftragExtern));
    if (!rechnen) {
        for (Zuschlagsslot &slot : plaetze)
            slot.betrag = 0;
        return;
    }
    zuschlagsbetraegeermitteln(plaetze, wiesatz, stundensatz, persNr, datum);
}

QString zuschlagskontoWaehlen(Zuschlagsslot &slot, int format, double personStd)
{
    zuschlagskontoGewaehlt(slot, format, personStd);
    return mengenbild(format);
}

QString zuschlagskontoLeer(Zuschlagsslot &slot, int n, QString &aartZkto)
{
    slot.menge = 0;
    if (n == 1)
        aartZkto = code(QString());
    return mengenbild(0);
}

double zuschlagswertPruefen(const QString &bild, double wert)
{
    if (bild.trimmed().endsWith(QLatin1String("Std")) && wert > 24)
        glMeldung(QStringLiteral("Achtung: Der Wert ist grösser  als 24 Stunden!"));
    return glTimeExact(wert);
}

Zuschlagsslots zuschlaegeLaden(vz::mt::Kontext &kontext, const Zeitwertliste &werte, const QString &persNr,
                               const QDate &datum, const QString &schluessel, const QString &aartZkto)
{
    QList<Zuschlagsslot> gelesen = buchungszuschlaege(kontext, werte, persNr, datum, schluessel);
    // The match moves to the front and the others keep their order: A, B, C with C as the
    // activity's account become C, A, B. This runs before the cut to the number of slots, so that
    // account gets a slot even when it was read last.
    if (!aartZkto.trimmed().isEmpty())
        for (int i = 1; i < gelesen.size(); ++i)
            if (code(gelesen[i].zkto_nr) == code(aartZkto)) {
                gelesen.move(i, 0);
                break;
            }
    Zuschlagsslots plaetze;
    for (int i = 0; i < gelesen.size() && i < int(plaetze.size()); ++i)
        plaetze[std::size_t(i)] = gelesen[i];
    return plaetze;
}

QString zuschlagsschalter(const QString &caption)
{
    return caption == QStringLiteral("\\<Zuschläge Aus") ? QStringLiteral("\\<Zuschläge Ein")
                                                        : QStringLiteral("\\<Zuschläge Aus");
}

bool fehlzeitFragen(const QString &konto, const QString &zktoFehl)
{
    return !konto.trimmed().isEmpty() && code(konto) != code(zktoFehl);
}

std::optional<Fehlzeitumbuchung> fehlzeitumbuchung(double fehlMinutenTag, double fehlAngezeigt)
{
    // 1.5 hours shown give 90 minutes; with 480 missing on the day, 390 remain. A value that
    // rounds to 0 minutes, such as 0.005 hours, moves nothing.
    const double um = glRound(fehlAngezeigt * 60.0, 0);
    if (um <= 0)
        return std::nullopt;
    return Fehlzeitumbuchung{qMax(0.0, fehlMinutenTag - um), um};
}

bool fehlzeitUmbuchen(vz::mt::Kontext &kontext, const QString &persNr, const QDate &datum, const QString &konto,
                      const QString &zktoFehl, double fehlAngezeigt, bool bisZumTag)
{
    const bhTageswerte tag = bhTageswerte::lesen(bhTagesZeitkontenBerechnen(persNr, datum, QString(20, u' '), 0));
    const std::optional<Fehlzeitumbuchung> u = fehlzeitumbuchung(tag.fehl, fehlAngezeigt);
    if (!u)
        return false;
    if (!mtZeitwertSetzen(kontext, persNr, datum, code(zktoFehl), u->rest, MtNeu::NurUngleichNull)
        || !mtZeitwertSetzen(kontext, persNr, datum, code(konto), u->umgebucht, MtNeu::Immer))
        return false;
    // The sums come last because both rows must be set before the day is added up again.
    return zeitkontenSummenBerechnen(persNr, datum, bisZumTag);
}

Zuschlagsslots zuschlagsbetraegeFuer(vz::db::Session &sitzung, Zuschlagsslots plaetze, const QString &auftNr,
                                     bool nurForst, const QString &persNr, const QDate &tag, double satz)
{
    Zuschlagsbedingung b;
    b.nurForstExtern = nurForst;
    // When a lookup fails or finds no row the defaults stay, and these do not meet the forestry
    // condition, so the amounts come out as 0.
    if (b.nurForstExtern) {
        if (auto r = sitzung.query(
                vz::db::Query(QStringLiteral("SELECT \"ogr3\" FROM {pers} WHERE \"pers_nr\" = ?"), {persNr}));
            r && !r->rows.isEmpty())
            b.ogr3 = r->rows.first().value(0).toString();
        if (auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"typ\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                                 {auftNr.trimmed()}));
            r && !r->rows.isEmpty())
            b.auftragExtern = r->rows.first().value(0).toBool();
    }
    schnellZuschlagsbetraege(plaetze, auftragWiesatz(sitzung, auftNr), satz, persNr, tag, b);
    return plaetze;
}

} // namespace vz::buch
