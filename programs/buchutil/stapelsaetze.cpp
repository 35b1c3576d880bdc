#include "programs/buchutil/stapelsaetze.h"

#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/personregeln.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"

#include <algorithm>
#include <utility>

namespace vz::buch {

namespace {

QString code(const QString &wert)
{
    return vz::db::padText(wert, 10);
}

// Accounts with minutes in the order they first came, summed.
struct Kontominuten {
    QList<std::pair<QString, double>> konten;

    void addieren(const QString &zkto, double minuten)
    {
        for (auto &[k, m] : konten)
            if (k == code(zkto)) {
                m += minuten;
                return;
            }
        konten.append({code(zkto), minuten});
    }
};

// The grid rows the engine put into the context's account list, added to `ziel`.
void rasterUebernehmen(vz::mt::Kontext &kontext, Kontominuten &ziel)
{
    for (const vz::mt::Zeitkontozeile &z : kontext.mxZktowert.zeilen)
        if (!z.zkto_nr.trimmed().isEmpty() && z.minuten > 0)
            ziel.addieren(z.zkto_nr, z.minuten);
    kontext.mxZktowert.leeren();
}

} // namespace

double Buch_PersStdSatz(const QString &persNr, const QString &aartNr, const QDate &dispdat, int wiesatz)
{
    return stundensatzermitteln(wiesatz, aartNr, persNr, dispdat).value_or(0);
}

double Text_PersStdSatz(const QString &persNr, const QString &aartNr, const QDate &datum, int wiesatz)
{
    // the activity's rate asked without the rate kind: its internal one for 1, 2 and 4
    return stundensatzermitteln(wiesatz, aartNr, persNr, datum, true).value_or(0);
}

QString Text_FumaStdSatz(const QString &satzart, const QString &fumaNr, const QDate &datum, int wiesatz)
{
    switch (wiesatz) {
    case 1:
    case 4:
        return bhFumaStdSatz(satzart, fumaNr, datum, true, false);
    case 2:
        return bhFumaStdSatz(satzart, fumaNr, datum, false, false);
    default:
        return QString();
    }
}

Stapelfahrzeugpreis textFahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden)
{
    Stapelfahrzeugpreis p;
    p.verrArt = verrArt;
    if (verrArt == 1) {
        p.gesamt = satz.pauschal;
    } else {
        p.stdsatz = satz.stunde;
        p.gesamt = glRound(satz.stunde * stunden, 2);
    }
    return p;
}

QString Buch_FumaStdSatz(const QString &satzart, const QString &fumaNr, const QDate &dispdat, int wiesatz,
                         bool fmsatz2)
{
    switch (wiesatz) {
    case 1:
        return bhFumaStdSatz(satzart, fumaNr, dispdat, true, fmsatz2);
    case 2:
        return bhFumaStdSatz(satzart, fumaNr, dispdat, false, fmsatz2);
    case 4:
        return bhFumaStdSatz(satzart, fumaNr, dispdat, false, fmsatz2, true);
    case 3: {
        bhFumaSatz null;
        null.vorhanden = true;
        return null.text();
    }
    default:
        return QString(40, u' ');
    }
}

int stapelVerrechnungsart(int wiesatz, int verart1_in, int verart1_ex)
{
    switch (wiesatz) {
    case 1:
    case 4:
        return verart1_in;
    case 2:
        return verart1_ex;
    default:
        return 2;
    }
}

Stapelfahrzeugpreis stapelFahrzeugkosten(int verrArt, const bhFumaSatz &satz, double stunden, double km)
{
    Stapelfahrzeugpreis p;
    p.verrArt = verrArt;
    switch (verrArt) {
    case 1:
        p.gesamt = satz.pauschal + satz.bereitschaft;
        break;
    case 2:
        p.stdsatz = satz.stunde;
        p.gesamt = satz.stunde * stunden;
        break;
    case 3:
        p.kmsatz = satz.kilometer;
        p.gesamt = satz.kilometer * km;
        break;
    case 4:
        p.stdsatz = satz.stunde;
        p.kmsatz = satz.kilometer;
        p.gesamt = satz.stunde * stunden + satz.kilometer * km;
        break;
    default:
        break;
    }
    return p;
}

Stapelfahrzeugdaten stapelFahrzeugLesen(const QString &satzart, const QString &fumaNr, const QDate &dispdat,
                                        int wiesatz, bool fmsatz2)
{
    int verart1_in = 0, verart1_ex = 0;
    bool gefunden = false;
    Stapelfahrzeugdaten d;
    if (const auto s = vz::db::currentSession()) {
        auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"verart1_in\", \"verart1_ex\", \"fmgp_nr\" FROM {fuma} "
                                                       "WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                                        {vz::db::trimRight(satzart), vz::db::trimRight(fumaNr)}));
        if (r && !r->rows.isEmpty()) {
            const QList<QVariant> &z = r->rows.first();
            verart1_in = z.value(0).toInt();
            verart1_ex = z.value(1).toInt();
            d.fmgp_nr = z.value(2).toString();
            gefunden = true;
        }
    }
    // a vehicle not found has no billing kind
    d.verrArt = gefunden ? stapelVerrechnungsart(wiesatz, verart1_in, verart1_ex) : 0;
    d.saetze = Buch_FumaStdSatz(satzart, fumaNr, dispdat, wiesatz, fmsatz2);
    return d;
}

Stapelfahrzeugpreis stapelFahrzeugPreisen(const Stapelfahrzeugdaten &daten, double stunden, double km)
{
    Stapelfahrzeugpreis p = stapelFahrzeugkosten(daten.verrArt, bhFumaSatz::lesen(daten.saetze), stunden, km);
    p.fmgp_nr = daten.fmgp_nr;
    return p;
}

Stapelfahrzeugpreis stapelFahrzeugPreisen(const QString &satzart, const QString &fumaNr, const QDate &dispdat,
                                          int wiesatz, bool fmsatz2, double stunden, double km)
{
    return stapelFahrzeugPreisen(stapelFahrzeugLesen(satzart, fumaNr, dispdat, wiesatz, fmsatz2), stunden, km);
}

Stapelpersonergebnis stapelPersonStagen(vz::mt::Kontext &kontext, Zeitwertliste &werte, const Stapelperson &p,
                                        Personenhooks &hooks)
{
    Stapelpersonergebnis erg;
    erg.stundensatz = p.stundensatz ? *p.stundensatz : Buch_PersStdSatz(p.pers_nr, p.aart_nr, p.datum, p.wiesatz);

    // the day model's pause rules (none for a person or day model not found) and the holiday's grid
    // (the grids are the day model's, read with its rules: without one no grid either)
    QString zpau1, zpau2;
    bool modell = false;
    if (mtFensterpersonWaehlen(kontext, QStringLiteral("pers"), p.pers_nr, p.datum, p.datum))
        if (const auto regeln = pausenregelnDerPerson(kontext, p.pers_nr, p.datum)) {
            zpau1 = regeln->first;
            zpau2 = regeln->second;
            modell = true;
        }
    const QString sondertag = mtFeiertag(kontext, p.datum);
    QString feierRaster;
    if (!sondertag.isEmpty())
        if (const auto zson = kontext.stammzeile(QStringLiteral("zson"), QStringLiteral("zson_1"), sondertag, true))
            feierRaster = zson->value(QStringLiteral("zras_nr")).toString().trimmed();
    // a full holiday names no day model (so no pause rules); its grids are those of the day model the person's
    // plan names for the date, read without the holiday test
    if (!modell && !sondertag.isEmpty()) {
        const QString ztag = mtTagesmodellDerPerson(kontext, p.pers_nr, p.datum, false).geplant();
        modell = !ztag.trimmed().isEmpty() && mtZtagLesen(kontext, ztag, p.datum);
    }

    QString aartZkto;
    if (!p.aart_nr.trimmed().isEmpty())
        if (const auto aart = kontext.stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), p.aart_nr, true))
            aartZkto = aart->value(QStringLiteral("zkto_nr")).toString();

    // every line of the person together; per line the grid accounts of the day model and, where they count as
    // surcharges, the surcharge pass's accounts: on a day without holiday the day model's grid run again with both
    // times as same-day, on a holiday whose kind has a grid that grid; such an account takes the surcharge pass's
    // minutes and carries an amount
    const bool feiertag = !sondertag.isEmpty();
    double ist = 0, pause = 0;
    Kontominuten raster;
    QStringList mitBetrag;
    for (const Stapelpersonzeile &z : p.zeilen) {
        ist += z.anzstd;
        if (!zeitGefuellt(z.vonuhr) && !zeitGefuellt(z.bisuhr))
            continue;
        const QString von = z.vonuhr.left(5) + (z.vonfv.trimmed().isEmpty() ? QStringLiteral(" ") : z.vonfv.left(1));
        const QString bisfv = !z.bisfv.trimmed().isEmpty() ? z.bisfv.left(1)
                              : zeitGefuellt(z.vonuhr) && zeitGefuellt(z.bisuhr)
                                  ? bisKennung(z.vonuhr.left(5), z.bisuhr.left(5))
                                  : QStringLiteral(" ");
        const QString bis = z.bisuhr.left(5) + bisfv;
        pause += mtPause(kontext, zpau1, zpau2, von, bis);
        if (p.ohneRaster || !zeitGefuellt(z.vonuhr) || !zeitGefuellt(z.bisuhr))
            continue;
        Kontominuten grid, zuschlag;
        kontext.mxZktowert.leeren();
        if (modell) {
            mtZeitRaster(kontext, QString(26, u' '), von, bis, p.pers_nr, p.datum, false);
            rasterUebernehmen(kontext, grid);
            if (!feiertag) {
                mtZeitRaster(kontext, QString(26, u' '), z.vonuhr.left(5) + u' ', z.bisuhr.left(5) + u' ', p.pers_nr,
                             p.datum, false);
                rasterUebernehmen(kontext, zuschlag);
            }
        }
        if (feiertag && !feierRaster.isEmpty()) {
            mtZeitRasterZson(kontext, feierRaster, QString(26, u' '), von, bis);
            rasterUebernehmen(kontext, zuschlag);
        }
        for (const auto &[zkto, minuten] : grid.konten)
            if (std::none_of(zuschlag.konten.cbegin(), zuschlag.konten.cend(),
                             [&](const auto &k) { return k.first == zkto; }))
                raster.addieren(zkto, minuten);
        for (const auto &[zkto, minuten] : zuschlag.konten) {
            raster.addieren(zkto, minuten);
            if (!mitBetrag.contains(zkto))
                mitBetrag.append(zkto);
        }
    }

    // the accounts in order: the activity's, then the grids' (a grid's minutes replace the activity's on the same
    // account); an amount per hour only where the rule gives one, none on a fixed price. Every account is staged:
    // the five slots first, the rest beyond them
    QList<Zuschlagsslot> konten;
    auto belegen = [&](const QString &zkto, double stunden, bool betragDa) {
        const double betrag =
            betragDa && p.wiesatz != 3 ? zuschlagsbetrag(p.wiesatz, erg.stundensatz, p.pers_nr, zkto, p.datum) : 0.0;
        for (Zuschlagsslot &k : konten)
            if (code(k.zkto_nr) == code(zkto)) {
                k = {code(zkto), stunden, betragDa ? betrag : k.betrag};
                return;
            }
        konten.append({code(zkto), stunden, betrag});
    };
    if (!aartZkto.trimmed().isEmpty())
        belegen(aartZkto, ist, false);
    for (const auto &[zkto, minuten] : raster.konten)
        belegen(zkto, minuten / 60.0, mitBetrag.contains(zkto));

    Personeneingabe e;
    e.pers_nr = p.pers_nr;
    e.datum = p.datum;
    e.schluessel = p.schluessel;
    e.ist = ist;
    e.pause = pause / 60.0;
    for (qsizetype i = 0; i < konten.size(); ++i)
        if (i < qsizetype(e.zuschlaege.size()))
            e.zuschlaege[std::size_t(i)] = konten[i];
        else
            e.weitereZuschlaege.append(konten[i]);
    erg.figuren = personStagen(kontext, werte, e, Personmodus::Neu, hooks);
    return erg;
}

} // namespace vz::buch
