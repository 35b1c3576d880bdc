/*
 * Checks the positions of one split supplier invoice and saves them as new dispositions, all or
 * none. The check functions answer with the first refusal and the field to focus;
 * splitbuchungSpeichern runs the save checks itself before it opens its transaction level. It then
 * takes the changed positions in number order, turns each into a draft with entwurfVon and passes
 * it to the writer together with the invoice data. Inside the level every failure is thrown as an
 * Abbruch, and a single catch block takes everything back.
 */
#include "programs/buchutil/splitbuchung.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/fremdrechnungspeichern.h"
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

// The positions to write, in position order.
QList<Splitposition> zuSchreiben(const QList<Splitposition> &positionen)
{
    QList<Splitposition> out;
    for (const Splitposition &p : positionen)
        if (p.geaendert)
            out.append(p);
    // A stable sort keeps positions with the same number in the order they were staged.
    std::stable_sort(out.begin(), out.end(),
                     [](const Splitposition &a, const Splitposition &b) { return a.posNr < b.posNr; });
    return out;
}

struct Auftragswerte {
    QString firm_nr, ehst_nr, abam_nr, kund_nr;
    int status = 0;
};

Auftragswerte auftragLesen(Session &s, const QString &auftrag)
{
    // A failed query and an unknown order both throw, so the catch block of the save takes back
    // the whole invoice.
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
// with the position's fields (the invoice itself is the writer's option).
Entwurfswerte entwurfVon(const Splitkopf &kopf, const Splitposition &p, const Auftragswerte &a)
{
    // The draft carries no disposition number; that comes back in the writer's result. The head
    // gives the date, the order gives firm_nr, status, ehst_nr, abam_nr and kund_nr, and the rest
    // comes from the position, its text cut to 250 characters.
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
                    {QStringLiteral("satzart"), p.satzart},
                    {QStringLiteral("fuma_nr"), p.fuma_nr},
                    {QStringLiteral("uhst_nr"), p.uhst_nr},
                    {QStringLiteral("ehst_nr"), a.ehst_nr},
                    {QStringLiteral("abam_nr"), a.abam_nr},
                    {QStringLiteral("kund_nr"), a.kund_nr},
                    {QStringLiteral("pers_nr"), p.pers_nr},
                    {QStringLiteral("hsako_nr"), p.hsako_nr},
                    {QStringLiteral("plan_nr"), 0}};
    return e;
}

} // namespace

int naechstePosition(const QList<Splitposition> &positionen)
{
    // Gaps are not filled: positions 1 and 3 give 4. Removing the highest frees its number, so 1
    // and 2 give 3 again.
    int hoechste = 0;
    for (const Splitposition &p : positionen)
        hoechste = std::max(hoechste, p.posNr);
    return hoechste + 1;
}

// The first failed check decides message and focus, so reordering the checks changes what the user
// is told first.
Splitpruefung splitpositionPruefen(const Splitposition &p, const QList<Splitposition> &positionen, bool neu)
{
    if (fremdrechnungsregeln().kontoMitSechs && !p.hsako_nr.trimmed().startsWith(u'6'))
        return nein("Ungültige Kontonummer - Kontonummer muss mit 6 beginnen", Splitfeld::Konto);
    if (leer(p.auft_nr))
        return nein("Sie müssen einen Auftrag erfassen", Splitfeld::Auftrag);
    if (leer(p.aart_nr))
        return nein("Sie müssen eine Tätigkeit erfassen", Splitfeld::Taetigkeit);
    const QString kost = ProjektUmgebung().text(QStringLiteral("Kost")).trimmed();
    // The setting is compared as whole text, so "10" or an empty setting does not make the cost
    // centre mandatory.
    if (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}.contains(kost)
        && leer(p.kost_nr))
        return nein("Sie müssen eine Kostenstelle erfassen !", Splitfeld::Kostenstelle);
    // The limit applies to the number, not to the count: with positions 1 and 999 a third is
    // refused, because it would get 1000.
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
    // Positions with geaendert off are not counted, so a list of nothing but those is refused as
    // well.
    if (zuSchreiben(positionen).isEmpty())
        return nein("Die Splittrechnung hat keine Position: es wurde nichts gespeichert.", Splitfeld::Positionen);
    return {};
}

Splitergebnis splitbuchungSpeichern(const std::shared_ptr<Session> &sitzung, Dispositionsschreiber &schreiber,
                                    const Splitkopf &kopf, const QList<Splitposition> &positionen,
                                    const QString &userName)
{
    Splitergebnis erg;
    // Nothing has been written yet, so a refusal needs no cleanup. This is also the one failure
    // path that returns a field for the focus.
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
    // the caller's cursors of the writer's aliases put back once, after the last position
    o.aufrufercursorLassen = true;
    // Declared before the transaction level and so destroyed after it: on every way out the level
    // is finished before the caller's cursors are put back.
    const Aufrufercursor zurueck(s);
    const QStringList eigene{QStringLiteral("auftrech"), QStringLiteral("auftdisp"), QStringLiteral("fumakost")};
    vz::db::Transaction ebene(s);
    // Collected apart from the result and copied there after the commit, so a failed save hands
    // back no numbers that were rolled back.
    QList<QPair<QString, int>> geschrieben;
    QStringList hinweise;
    try {
        if (!ebene.ok())
            throw Abbruch{fehlertext(ebene.status().error())};
        // each order read once in the level; the writer raises a status of 2 or lower to 4 with the order's
        // first position, and so does the copy here for the next position of the order
        QHash<QString, Auftragswerte> auftraege;
        for (const Splitposition &p : zuSchreiben(positionen)) {
            const QString auftrag = schluesselfeld(p.auft_nr, 20);
            auto gelesen = auftraege.find(auftrag);
            if (gelesen == auftraege.end())
                gelesen = auftraege.insert(auftrag, auftragLesen(s, auftrag));
            // A copy taken before the status is raised below: for an order at status 2 with two
            // positions, the first draft carries 2 and the second 4.
            const Auftragswerte a = *gelesen;
            // the position's invoice row and its ledger row at the gross before discount and surcharge
            Schreiboptionen::Fremdrechnung rechnung;
            rechnung.lief_nr = kopf.liefNr;
            rechnung.rgnr = kopf.rgNr;
            rechnung.rgdat = kopf.rgDat;
            rechnung.faelligdat = kopf.faelligDat;
            rechnung.netto = p.ebetrag;
            rechnung.ustc_nr = kopf.ustcNr;
            rechnung.ustproz = kopf.ustProz;
            rechnung.skontoproz = kopf.skontoProz;
            rechnung.aufproz = kopf.aufProz;
            rechnung.mitSkonto = p.skontoAbzug;
            rechnung.splittkey = splitpositionsschluessel(schluessel, p.posNr);
            rechnung.kostenzeileBrutto = true;
            o.fremdrechnung = rechnung;
            const Schreibergebnis r = schreiber.schreiben(entwurfVon(kopf, p, a), o);
            // One refused position leaves the loop and takes back those already written in this
            // level.
            if (!r.ok)
                throw Abbruch{r.meldung};
            if (gelesen->status <= 2)
                gelesen->status = 4;
            hinweise += r.hinweise;
            geschrieben.append({auftrag.trimmed(), r.dispNr});
        }
        if (const Status st = ebene.commit(); !st)
            throw Abbruch{fehlertext(st.error())};
    } catch (const Abbruch &a) {
        // A level that could not be opened ends up here too, hence the test before abandoning.
        if (ebene.isOpen())
            ebene.abandon();
        // The buffered rows of these tables are dropped as well, so a later update cannot write
        // parts of the failed invoice.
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
