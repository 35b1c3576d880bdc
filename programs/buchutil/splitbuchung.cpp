#include "programs/buchutil/splitbuchung.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfumakost.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>
#include <optional>

namespace vz::buch {

namespace {

using intern::Abbruch;
using intern::fehlertext;
using intern::pruefen;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

bool leer(const QString &t)
{
    return t.trimmed().isEmpty();
}

Splitpruefung nein(const char *meldung, Splitfeld feld)
{
    return {false, QString::fromUtf8(meldung), feld};
}

bool istInstallationNr(int code)
{
    return installationsCode(vz::installation()) == code;
}

// The positions to write, in position order.
QList<Splitposition> zuSchreiben(const QList<Splitposition> &positionen)
{
    QList<Splitposition> out;
    for (const Splitposition &p : positionen)
        if (p.geaendert)
            out.append(p);
    std::stable_sort(out.begin(), out.end(),
                     [](const Splitposition &a, const Splitposition &b) { return a.posNr < b.posNr; });
    return out;
}

// A table of the caller's set, or opened for the save and closed after it.
class Tabelle {
public:
    Tabelle(Session &s, const QString &alias, const QString &tabelle, const QString &tag) : m_s(s), m_alias(alias)
    {
        m_c = s.cursor(alias);
        if (m_c)
            return;
        auto c = s.use(tabelle, alias, vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table));
        if (!c)
            throw Abbruch{fehlertext(c.error())};
        m_c = *c;
        m_eigen = true;
    }
    ~Tabelle()
    {
        if (m_eigen && m_s.cursor(m_alias))
            m_s.close(m_alias);
    }
    Tabelle(const Tabelle &) = delete;
    Tabelle &operator=(const Tabelle &) = delete;
    Cursor &operator*() const { return *m_c; }
    Cursor *operator->() const { return m_c; }
    const QString &alias() const { return m_alias; }

private:
    Session &m_s;
    QString m_alias;
    Cursor *m_c = nullptr;
    bool m_eigen = false;
};

struct Auftragswerte {
    QString firm_nr, ehst_nr, abam_nr, kund_nr;
    int status = 0;
};

Auftragswerte auftragLesen(Session &s, const QString &auftrag)
{
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"firm_nr\", \"ehst_nr\", \"abam_nr\", \"kund_nr\", \"status\" "
                                                  "FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                   {vz::db::trimRight(schluesselfeld(auftrag, 20))}));
    if (!r)
        throw Abbruch{fehlertext(r.error())};
    if (r->rows.isEmpty())
        throw Abbruch{QStringLiteral("Der Auftrag \"%1\" konnte nicht gelesen werden!").arg(auftrag.trimmed())};
    const auto &z = r->rows.front();
    return {z.value(0).toString(), z.value(1).toString(), z.value(2).toString(), z.value(3).toString(),
            qRound(z.value(4).toDouble())};
}

// The draft of one position for the writer: a new disposition of the order
// with the position's fields and its cost as the outside-invoice total.
Entwurfswerte entwurfVon(const Splitkopf &kopf, const Splitposition &p, const Auftragswerte &a, double kosten)
{
    Entwurfswerte e;
    e.modusNeu = true;
    e.mitDisposition = true;
    const QString auftrag = schluesselfeld(p.auft_nr, 20);
    e.maske.cAuft_Nr = auftrag;
    e.maske.dDispDat = kopf.dispDat;
    e.maske.cAart_Nr = p.aart_nr;
    e.auft.werte = {{QStringLiteral("auft_nr"), auftrag},
                    {QStringLiteral("firm_nr"), a.firm_nr},
                    {QStringLiteral("status"), a.status}};
    e.disp.zustand = zustand::Neu;
    e.disp.werte = {{QStringLiteral("auft_nr"), auftrag},
                    {QStringLiteral("dispdat"), kopf.dispDat},
                    {QStringLiteral("text"), p.disp_text.left(250)},
                    {QStringLiteral("orts_nr"), p.orts_nr},
                    {QStringLiteral("stra_nr"), p.stra_nr},
                    {QStringLiteral("obje_nr"), p.obje_nr},
                    {QStringLiteral("kost_nr"), p.kost_nr},
                    {QStringLiteral("aart_nr"), p.aart_nr},
                    {QStringLiteral("uhst_nr"), p.uhst_nr},
                    {QStringLiteral("ehst_nr"), a.ehst_nr},
                    {QStringLiteral("abam_nr"), a.abam_nr},
                    {QStringLiteral("kund_nr"), a.kund_nr},
                    {QStringLiteral("pers_nr"), p.pers_nr},
                    {QStringLiteral("hsako_nr"), p.hsako_nr},
                    {QStringLiteral("plan_nr"), 0}};
    // the outside-invoice total is the writer's sum of the staged invoices
    Entwurfszeile rech;
    rech.zustand = zustand::Neu;
    rech.werte = {{QStringLiteral("ergbetrag"), kosten}};
    e.rech.append(rech);
    return e;
}

} // namespace

int naechstePosition(const QList<Splitposition> &positionen)
{
    int hoechste = 0;
    for (const Splitposition &p : positionen)
        hoechste = std::max(hoechste, p.posNr);
    return hoechste + 1;
}

Splitpruefung splitpositionPruefen(const Splitposition &p, const QList<Splitposition> &positionen, bool neu)
{
    if (istInstallationNr(122) && !p.hsako_nr.trimmed().startsWith(u'6'))
        return nein("Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", Splitfeld::Konto);
    if (leer(p.auft_nr))
        return nein("Sie müssen einen Auftrag erfassen", Splitfeld::Auftrag);
    if (leer(p.aart_nr))
        return nein("Sie müssen eine Tätigkeit erfassen", Splitfeld::Taetigkeit);
    const QString kost = ProjektUmgebung().text(QStringLiteral("Kost")).trimmed();
    if (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}.contains(kost)
        && leer(p.kost_nr))
        return nein("Sie müssen eine Kostenstelle erfassen !", Splitfeld::Kostenstelle);
    if (neu && naechstePosition(positionen) > splitpositionMax)
        return {false,
                QStringLiteral("Eine Splittrechnung kann höchstens %1 Positionen haben.").arg(splitpositionMax),
                Splitfeld::Auftrag};
    return {};
}

Splitpruefung splitspeichernPruefen(const Splitkopf &kopf, const QList<Splitposition> &positionen)
{
    if (!kopf.dispDat.isValid())
        return nein("Sie müssen ein Buchungsdatum erfassen !", Splitfeld::Buchungsdatum);
    if (leer(kopf.rgNr))
        return nein("Sie müssen eine Rechnungsnummer erfassen !", Splitfeld::RgNr);
    if (!kopf.rgDat.isValid())
        return nein("Sie müssen ein Rechnungsdatum erfassen !", Splitfeld::RgDatum);
    if (!kopf.faelligDat.isValid())
        return nein("Sie müssen ein Fälligkeitsdatum erfassen !", Splitfeld::Faellig);
    if (leer(kopf.liefNr))
        return nein("Sie müssen einen Lieferanten angeben", Splitfeld::Lieferant);
    if (zuSchreiben(positionen).isEmpty())
        return nein("Die Splittrechnung hat keine Position: es wurde nichts gespeichert.", Splitfeld::Positionen);
    return {};
}

bool splitrechnungSchreiben(Session &s, const Splitkopf &kopf, const Splitposition &p, int dispNr,
                            const QString &schluessel, QString *fehler)
{
    try {
        const Rechnungsbetrag b = rechnungsbetrag(p.ebetrag, kopf.ustProz, kopf.skontoProz, kopf.aufProz, p.skontoAbzug);
        const QString auftrag = schluesselfeld(p.auft_nr, 20);
        const Tabelle rech(s, QStringLiteral("auftrech"), QStringLiteral("auftrech"), QStringLiteral("auftrech_1"));
        pruefen(rech->append({{QStringLiteral("auft_nr"), auftrag},
                              {QStringLiteral("disp_nr"), dispNr},
                              {QStringLiteral("dispdat"), kopf.dispDat},
                              {QStringLiteral("lief_nr"), kopf.liefNr},
                              {QStringLiteral("rgnr"), kopf.rgNr},
                              {QStringLiteral("rgdat"), kopf.rgDat},
                              {QStringLiteral("faelligdat"), kopf.faelligDat},
                              {QStringLiteral("ergbetrag"), p.ebetrag},
                              {QStringLiteral("ustproz"), kopf.ustProz},
                              {QStringLiteral("ustc_nr"), kopf.ustcNr},
                              {QStringLiteral("skontoproz"), p.skontoAbzug ? kopf.skontoProz : 0.0},
                              {QStringLiteral("ebrgbetrag"), b.gesamt},
                              {QStringLiteral("aufproz"), kopf.aufProz},
                              {QStringLiteral("splittkey"), splitpositionsschluessel(schluessel, p.posNr)}}));
        pruefen(s.tableUpdate({rech.alias()}, vz::db::SaveLevel::Caller));
        if (leer(p.fuma_nr))
            return true;
        const Tabelle disp(s, QStringLiteral("auftdisp"), QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"));
        if (const Status st = disp->setOrder(QStringLiteral("auftdisp_1")); !st)
            throw Abbruch{fehlertext(st.error())};
        auto da = disp->seek(dispositionsschluessel(auftrag, dispNr), vz::db::SeekMode::Exact, false);
        if (!da)
            throw Abbruch{fehlertext(da.error())};
        if (!*da)
            throw Abbruch{QStringLiteral("Die Disposition %1 konnte nicht gelesen werden!").arg(dispNr)};
        pruefen(disp->replace({{QStringLiteral("satzart"), p.satzart}, {QStringLiteral("fuma_nr"), p.fuma_nr}}));
        const Tabelle kosten(s, QStringLiteral("fumakost"), QStringLiteral("fumakost"), QStringLiteral("fumakost_2"));
        bhFumaKostBuchung fb;
        fb.datum = kopf.dispDat;
        fb.auft_nr = auftrag;
        fb.disp_nr = dispNr;
        fb.satzart = p.satzart;
        fb.fuma_nr = p.fuma_nr;
        fb.kz = istInstallationNr(126) && p.aart_nr.trimmed() == QLatin1String("0100") ? QStringLiteral("V")
                                                                                         : QStringLiteral("F");
        fb.kzSetzen = true;
        fb.text = p.disp_text.left(250);
        fb.ebrutto = b.brutto;
        fb.rechnung = bhFumaKostBuchung::Rechnung{p.ebetrag, kopf.ustProz, kopf.rgNr, kopf.rgDat, kopf.liefNr};
        {
            const vz::db::CurrentSessionScope aktuell(s.shared_from_this());
            if (!bhFumaKostSchreiben(fb))
                throw Abbruch{QStringLiteral("Die Fahrzeugkosten der Position %1 konnten nicht geschrieben werden!")
                                  .arg(p.posNr)};
        }
        pruefen(s.tableUpdate({disp.alias(), kosten.alias()}, vz::db::SaveLevel::Caller));
        return true;
    } catch (const Abbruch &a) {
        if (fehler)
            *fehler = a.meldung;
        return false;
    }
}

Splitergebnis splitbuchungSpeichern(const std::shared_ptr<Session> &sitzung, Dispositionsschreiber &schreiber,
                                    const Splitkopf &kopf, const QList<Splitposition> &positionen,
                                    const QString &userName)
{
    Splitergebnis erg;
    if (const Splitpruefung p = splitspeichernPruefen(kopf, positionen); !p.ok) {
        erg.meldung = p.meldung;
        erg.feld = p.feld;
        return erg;
    }
    Session &s = *sitzung;
    const QString schluessel = splitschluessel(kopf.liefNr, kopf.rgNr, kopf.rgDat);
    Schreiboptionen o;
    o.userName = userName.isEmpty() ? glUser_Name() : userName;
    o.auftragswahl = Schreiboptionen::Auftragswahl::OhneErledigte;
    o.summen = summe::Fre;
    o.dispFelder = {QStringLiteral("pers_nr"), QStringLiteral("hsako_nr")};
    // the caller's cursors of the writer's aliases put back once, after the last position
    o.aufrufercursorLassen = true;
    const Aufrufercursor zurueck(s);
    const QStringList eigene{QStringLiteral("auftrech"), QStringLiteral("auftdisp"), QStringLiteral("fumakost")};
    vz::db::Transaction ebene(s);
    QList<QPair<QString, int>> geschrieben;
    QStringList hinweise;
    try {
        if (!ebene.ok())
            throw Abbruch{fehlertext(ebene.status().error())};
        QHash<QString, Auftragswerte> auftraege;
        for (const Splitposition &p : zuSchreiben(positionen)) {
            const QString auftrag = schluesselfeld(p.auft_nr, 20);
            // read each time: an earlier position of the order raised its status in this level
            const Auftragswerte a = auftragLesen(s, auftrag);
            const Rechnungsbetrag b =
                rechnungsbetrag(p.ebetrag, kopf.ustProz, kopf.skontoProz, kopf.aufProz, p.skontoAbzug);
            const Schreibergebnis r = schreiber.schreiben(entwurfVon(kopf, p, a, b.gesamt), o);
            if (!r.ok)
                throw Abbruch{r.meldung};
            hinweise += r.hinweise;
            QString fehler;
            if (!splitrechnungSchreiben(s, kopf, p, r.dispNr, schluessel, &fehler))
                throw Abbruch{fehler};
            geschrieben.append({auftrag.trimmed(), r.dispNr});
        }
        if (const Status st = ebene.commit(); !st)
            throw Abbruch{fehlertext(st.error())};
    } catch (const Abbruch &a) {
        if (ebene.isOpen())
            ebene.abandon();
        s.abandonChanges(eigene);
        erg.meldung = a.meldung;
        return erg;
    }
    erg.ok = true;
    erg.schluessel = schluessel;
    erg.dispositionen = geschrieben;
    erg.hinweise = hinweise;
    return erg;
}

} // namespace vz::buch
