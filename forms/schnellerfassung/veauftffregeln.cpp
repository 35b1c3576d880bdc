// The quick entry's rules wired into its fields: times, pauses and grid
// surcharges, the entry date's presets, the staff and vehicle rates. The
// rules themselves are widget-free (programs/buchutil/schnellerfassung*);
// this file moves values between them and the controls.

#include "forms/schnellerfassung/veauftff.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/umgebung.h"

using vz::buch::Schnellzeiten;
using vz::buch::Zuschlagsslots;

namespace {

QString einstellungText(const char *name)
{
    return ProjektUmgebung().text(QString::fromLatin1(name)).trimmed();
}

const QString kDatumFehlt = QStringLiteral("Bitte geben Sie ein gültiges Datum ein!");

} // namespace

bool schnellerfassung::stundenMinuten() const
{
    return einstellungText("VEAUFTFFEingabeInStundenMinuten") == QLatin1String("1");
}

void schnellerfassung::regelnVerbinden()
{
    getZeitVon->zusatzValid = [this] { return zeitfeldVerlassen(); };
    getZeitBis->zusatzValid = [this] { return zeitfeldVerlassen(); };
    getPause->zusatzValid = [this] { return pauseVerlassen(); };
    getAnzStd->zusatzValid = [this] { return dauerVerlassenPruefen(); };
}

// ------------------------------------------------------------ surcharge slots

Zuschlagsslots schnellerfassung::zuschlagsslots() const
{
    Zuschlagsslots z;
    for (std::size_t i = 0; i < z.size(); ++i)
        z[i] = {getZkto[i]->text().trimmed(), getZktoWert[i]->wert().toDouble(), getZktoBetrag[i]->wert().toDouble()};
    return z;
}

void schnellerfassung::zuschlagsslotsSetzen(const Zuschlagsslots &z)
{
    for (std::size_t i = 0; i < z.size(); ++i) {
        getZkto[i]->setText(z[i].zkto_nr.trimmed());
        getZktoWert[i]->setWert(glRound(z[i].menge, 2));
        getZktoBetrag[i]->setWert(z[i].betrag);
    }
}

// ------------------------------------------------------------ times and pauses

std::optional<vz::db::RowValues> schnellerfassung::taetigkeit() const
{
    const QString aart = getAart->text().trimmed();
    if (aart.isEmpty() || !m_kontext)
        return std::nullopt;
    return m_kontext->stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), aart, true);
}

bool schnellerfassung::zeitfeldVerlassen()
{
    // the clock-time test of the field has passed; without a date nothing is computed
    if (!getVonDatum->datum().isValid()) {
        glMeldung(kDatumFehlt);
        return true;
    }
    zeitenrechnen(false);
    return true;
}

bool schnellerfassung::pauseVerlassen()
{
    if (!getVonDatum->datum().isValid()) {
        glMeldung(kDatumFehlt);
        return true;
    }
    // whole minutes in both modes
    getPause->setWert(glTimeExact(getPause->wert().toDouble()));
    zeitenrechnen(true);
    return true;
}

bool schnellerfassung::dauerVerlassenPruefen()
{
    // the hours-field test (hours.minutes mode) has passed or was switched off
    const double dauer = getAnzStd->wert().toDouble();
    vz::buch::Fahrzeugslots fahrzeuge;
    for (std::size_t i = 0; i < fahrzeuge.size(); ++i) {
        fahrzeuge[i].fuma_nr = getFuma[i]->text().trimmed();
        fahrzeuge[i].std = getFumaStd[i]->wert().toDouble();
    }
    Zuschlagsslots zuschlaege = zuschlagsslots();
    vz::buch::dauerVerlassen(dauer, stundenMinuten(), fahrzeuge, zuschlaege,
                             m_anlage.dauerNichtInFahrzeuge && m_modus == Modus::Aendern);
    for (std::size_t i = 0; i < fahrzeuge.size(); ++i)
        if (fahrzeuge[i].belegt())
            getFumaStd[i]->setWert(fahrzeuge[i].std);
    zuschlagsslotsSetzen(zuschlaege);
    return true;
}

void schnellerfassung::zeitenrechnen(bool plPause)
{
    const QDate datum = getVonDatum->datum();
    Schnellzeiten z;
    z.von = getZeitVon->text();
    z.bis = getZeitBis->text();
    z.pause = getPause->wert().toDouble();
    z.dauer = getAnzStd->wert().toDouble();
    z.stdMin = stundenMinuten();
    z.pauseGetippt = plPause;
    z.zuschlaegeLeeren = einstellungText("VeauftffZktoDel") == QLatin1String("1");
    z.zpau1 = m_zeitvorgaben.zpau1;
    z.zpau2 = m_zeitvorgaben.zpau2;
    z.zsonZras = m_zeitvorgaben.zsonZras;
    if (const auto a = taetigkeit())
        z.aartZkto = a->value(QStringLiteral("zkto_nr")).toString().trimmed();
    z.pers_nr = pers_nr;
    z.datum = datum;
    z.zuschlaege = zuschlagsslots();
    // the overlap with the day's listed bookings, once per entry
    if (!m_hinweisZeit && vz::buch::zeitGefuellt(z.von) && vz::buch::zeitGefuellt(z.bis)) {
        QList<vz::buch::Tageszeit> tag;
        if (vz::db::Cursor *b = datensitzung()->cursor(QStringLiteral("curBuchen")))
            for (vz::db::Status s = b->first(); s && b->onRow(); s = b->skip())
                if (b->value(QStringLiteral("datum")).toDate() == datum)
                    tag.append({b->value(QStringLiteral("vonuhr")).toString(), b->value(QStringLiteral("vonuhrfv")).toString(),
                                b->value(QStringLiteral("bisuhr")).toString(), b->value(QStringLiteral("bisuhrfv")).toString()});
        const QString von = z.von.trimmed().left(5) + u' ';
        const QString bis = z.bis.trimmed().left(5) + vz::buch::bisKennung(z.von, z.bis).left(1);
        if (vz::buch::zeitueberschneidung(tag, von, bis)) {
            glMeldung(vz::buch::kZeitueberschneidung);
            m_hinweisZeit = true;
        }
    }
    if (!m_kontext)
        return;
    const vz::buch::Schnellzeitergebnis r = vz::buch::schnellZeitenrechnen(*m_kontext, z);
    // a single time is taken for both
    if (!vz::buch::zeitGefuellt(z.von) && vz::buch::zeitGefuellt(z.bis))
        getZeitVon->setText(z.bis.trimmed());
    else if (vz::buch::zeitGefuellt(z.von) && !vz::buch::zeitGefuellt(z.bis))
        getZeitBis->setText(z.von.trimmed());
    getPause->setWert(r.pause);
    getAnzStd->setWert(r.dauer);
    zuschlagsslotsSetzen(r.zuschlaege);
    lGeaendert = true;
}

void schnellerfassung::ermittlezeitvorgaben()
{
    const QDate datum = getVonDatum->datum();
    if (!m_kontext || pers_nr.isEmpty() || !datum.isValid())
        return;
    vz::db::Cursor *pers = datensitzung()->cursor(QStringLiteral("pers"));
    if (!pers || !pers->setOrder(QStringLiteral("pers_1")))
        return;
    if (auto gefunden = pers->seek(pers_nr); !gefunden || !*gefunden)
        return;
    m_zeitvorgaben = vz::buch::zeitvorgaben(*m_kontext, QStringLiteral("pers"), datum, m_zeitvorgaben);
    if (m_zeitvorgaben.feiertag)
        glBeep();
}

// ------------------------------------------------------------ rates

int schnellerfassung::wiesatz(const QString &auftNr) const
{
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"wiesatz\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {auftNr.trimmed()}));
    return r && !r->rows.isEmpty() ? r->rows.first().value(0).toInt() : 0;
}

std::optional<double> schnellerfassung::stundensatzFuer(const QString &persNr, const QDate &tag) const
{
    return vz::buch::stundensatzermitteln(wiesatz(getAuftrag->text()), getAart->text().trimmed(), persNr, tag);
}

void schnellerfassung::stundensatzZeigen()
{
    const QDate tag = getVonDatum->datum();
    if (pers_nr.isEmpty() || !tag.isValid() || getAuftrag->text().trimmed().isEmpty())
        return;
    if (const auto satz = stundensatzFuer(pers_nr, tag))
        getStdSatz->setWert(*satz);
}

vz::db::RowValues schnellerfassung::fahrzeugzeile(const vz::buch::Eintragsfahrzeug &f, const QDate &tag) const
{
    vz::buch::Fahrzeugstamm stamm;
    stamm.satzart = f.satzart;
    stamm.fuma_nr = f.fuma_nr;
    QString fmgp;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"verart1_in\", \"verart2_in\", \"verart1_ex\", \"verart2_ex\", \"vkdat\", \"fmgp_nr\" "
                       "FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
        {f.satzart, f.fuma_nr.trimmed()}));
    if (r && !r->rows.isEmpty()) {
        const QList<QVariant> &z = r->rows.first();
        stamm.verart1_in = z.value(0).toInt();
        stamm.verart2_in = z.value(1).toInt();
        stamm.verart1_ex = z.value(2).toInt();
        stamm.verart2_ex = z.value(3).toInt();
        stamm.vkdat = z.value(4).toDate();
        fmgp = z.value(5).toString();
    }
    const auto aart = taetigkeit();
    const bool fmsatz2 = aart && aart->value(QStringLiteral("fmsatz2")).toBool();
    const vz::buch::Fahrzeugvorgabe v =
        vz::buch::fahrzeugsatz(wiesatz(getAuftrag->text()), aart.has_value(), fmsatz2, stamm, tag);
    const vz::buch::Fahrzeugkosten k = vz::buch::fahrzeugkosten(v.verrArt, v.satz, f.anzstd, f.km);
    return {{QStringLiteral("satzart"), f.satzart},       {QStringLiteral("fuma_nr"), f.fuma_nr},
            {QStringLiteral("anzstd"), glTimeExact(f.anzstd)}, {QStringLiteral("km"), f.km},
            {QStringLiteral("fmgp_nr"), fmgp},             {QStringLiteral("pauschal"), k.verrArt},
            {QStringLiteral("estdsatz"), k.stdsatz},       {QStringLiteral("ekmsatz"), k.kmsatz},
            {QStringLiteral("ebereitsatz"), k.bereitsatz}, {QStringLiteral("egesamtbg"), k.gesamt}};
}
