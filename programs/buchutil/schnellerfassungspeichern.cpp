#include "programs/buchutil/schnellerfassungspeichern.h"

#include "platform/core/clock.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/entwurfshooks.h"
#include "programs/buchutil/schnellerfassungsaetze.h"
#include "programs/buchutil/schnellerfassungzuschlaege.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>

namespace vz::buch {

namespace {

const QString kSpurdatei = QStringLiteral("log_treslau");

// Kind letter and number as one key (the vehicle lines' 21 characters).
QString fahrzeugschluessel(const QString &satzart, const QString &fumaNr)
{
    return schluesselfeld(satzart, 1) + schluesselfeld(fumaNr, 20);
}

Speicherergebnis abgewiesen(const QString &meldung, Eintragsfeld feld = Eintragsfeld::Keins, bool fehler = false,
                            bool fokusImmer = false)
{
    Speicherergebnis r;
    r.meldung = meldung;
    r.feld = feld;
    r.fehler = fehler;
    r.fokusImmer = fokusImmer;
    return r;
}

Zuschlagsslots slotsDesEintrags(const Schnellerfassungseintrag &e)
{
    Zuschlagsslots z;
    for (std::size_t i = 0; i < z.size(); ++i)
        z[i] = {e.zuschlaege[i].zkto_nr, e.zuschlaege[i].wert, e.zuschlaege[i].betrag};
    return z;
}

} // namespace

// One save: the input, the question callback, the answer as it grows.
struct Schnellerfassungsspeicher::Lauf {
    const Speichereingabe &ein;
    const std::function<bool(const QString &)> &frage;
    Speicherergebnis ergebnis;
    bool mehrarbeitGestagtEntfernt = false; // the staged time values end the booking's overtime

    const Schnellerfassungseintrag &e() const { return ein.eintrag; }
    const Speicherregeln &regeln() const { return ein.regeln; }
    bool fehlschlag(const QString &meldung)
    {
        ergebnis.ok = false;
        ergebnis.schreibfehler = true;
        ergebnis.meldung = meldung;
        return false;
    }
};

Schnellerfassungsspeicher::Schnellerfassungsspeicher(std::shared_ptr<vz::db::Session> sitzung, vz::mt::Kontext &kontext)
    : m_sitzung(std::move(sitzung)), m_kontext(kontext),
      m_schreiber(std::make_unique<Dispositionsschreiber>(m_sitzung))
{
}

Schnellerfassungsspeicher::~Schnellerfassungsspeicher() = default;

vz::db::Status Schnellerfassungsspeicher::bereithalten()
{
    if (auto e = Buchungsentwurf::bereithalten(m_entwurf, *m_sitzung); !e)
        return e.error();
    return {};
}

Schreiboptionen Schnellerfassungsspeicher::schreiboptionen(const Speicherregeln &regeln, bool neu)
{
    Schreiboptionen o;
    o.summen = summe::Pers | summe::Zus | summe::Fuhr | summe::Mas;
    o.zuschlagAusSlotwerten = true;
    o.fahrzeugsummenGespeichert = true;
    o.kostenzeile = Schreiboptionen::Kostenzeile::Auftragsfahrzeug;
    o.dispFelder = {QStringLiteral("dispanzstd"), QStringLiteral("dispvonuhr"), QStringLiteral("dispbisuhr"),
                    QStringLiteral("dispvonfv"),  QStringLiteral("dispbisfv"),  QStringLiteral("zkto_nraar")};
    o.persFelder = {QStringLiteral("ts")};
    o.fumaFelder = {QStringLiteral("ebereitsatz")};
    o.abschlussdatum = Schreiboptionen::Abschlussdatum::Buchungstag;
    o.abschlussMitPlaenen = true;
    // the order's pick refuses a closed order for a new entry: so does the save, should it be closed meanwhile
    if (neu)
        o.auftragswahl = Schreiboptionen::Auftragswahl::OhneErledigte;
    if (regeln.personalkostenzeile) {
        o.kostenzeilenAnteil = summe::Pers;
        o.abschlussMitPlaenen = false;
        o.dispFelder.removeAll(QStringLiteral("zkto_nraar"));
    }
    // the older form's balances up to the day booked
    o.saldenBisBuchungstag = regeln.saldenBisTag;
    return o;
}

Speicherergebnis Schnellerfassungsspeicher::pruefen(const Speichereingabe &ein,
                                                    const std::function<bool(const QString &)> &frage)
{
    const Schnellerfassungseintrag &e = ein.eintrag;
    vz::db::Session &s = *m_sitzung;
    Speicherergebnis weiter;
    weiter.ok = true;
    if (e.anzstd == 0
        && !frage(QStringLiteral("Sie haben keine Dauer erfasst,\nwollen Sie die Buchung trotzdem speichern?")))
        return abgewiesen({}, Eintragsfeld::Dauer);
    if (ein.regeln.erledigtStoppt)
        if (auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                           {e.auft_nr}));
            r && !r->rows.isEmpty() && r->rows.first().value(0).toInt() == 3)
            return abgewiesen(QStringLiteral("Der Auftrag ist bereits erledigt!"));
    if (!ein.regeln.kostenpruefungen)
        return weiter;
    const QString kost = ProjektUmgebung().text("kost").trimmed();
    if ((kost == QLatin1String("3") || kost == QLatin1String("4")) && e.kost_nr.isEmpty())
        return abgewiesen(QStringLiteral("Sie müssen eine Kostenstelle erfassen"), Eintragsfeld::Kostenstelle, true, true);
    if (kost == QLatin1String("4")) {
        // a cost centre of another budget post than the order's (one not found passes)
        auto r = s.query(vz::db::Query(
            QStringLiteral("SELECT k.\"uhst_nr\", a.\"uhst_nr\" FROM {kost} k, {auftkopf} a WHERE k.\"kost_nr\" = ? "
                           "AND a.\"auft_nr\" = ?"),
            {e.kost_nr, e.auft_nr}));
        if (r && !r->rows.isEmpty()) {
            const QString uhst = r->rows.first().value(0).toString().trimmed();
            if (uhst != r->rows.first().value(1).toString().trimmed())
                return abgewiesen(QStringLiteral("Diese Kostenstelle ist der Haushaltsstelle \n\n") + uhst
                                      + QStringLiteral("\n\n zugeordnet!"),
                                  Eintragsfeld::Kostenstelle, false, true);
        }
    }
    // an activity whose booking demands the cost vehicle ("a", not "A")
    if (ein.kostenFumaNr.trimmed().isEmpty())
        if (auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"fumabuch\" FROM {aart} WHERE \"aart_nr\" = ?"),
                                           {e.aart_nr}));
            r && !r->rows.isEmpty() && r->rows.first().value(0).toString().trimmed() == QLatin1String("a"))
            return abgewiesen(QStringLiteral("Sie müssen das Fahrzeug unter der Tätigkeit erfassen"),
                              Eintragsfeld::Kostenfahrzeug, true, true);
    return weiter;
}

namespace {

// Mask code 1: whether the day is booked (the list holds a booking of the
// same order and activity on it) and the answer "Ja" goes on. The list's
// record is put back where it stood.
bool tagDoppeltFragen(const Speichereingabe &ein, const std::function<bool(const QString &)> &frage, const QDate &tag,
                      Speicherergebnis &ergebnis)
{
    vz::db::Cursor *b = ein.liste;
    if (!ein.doppeltFragen || !b)
        return true;
    const Schnellerfassungseintrag &e = ein.eintrag;
    const qint64 stand = b->onRow() ? b->recno() : 0;
    bool gefunden = false;
    for (vz::db::Status st = b->first(); st && b->onRow() && !gefunden; st = b->skip())
        gefunden = b->date("datum") == tag
                   && b->trimmedText("auft_nr") == e.auft_nr
                   && b->trimmedText("aart_nr") == e.aart_nr;
    if (stand > 0)
        (void)b->go(stand);
    if (!gefunden)
        return true;
    if (frage(QStringLiteral("Es wurde bereits am ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
              + QStringLiteral(" auf diesen Auftrag diese Tätigkeit gebucht!\nWollen Sie mit dem Speichern "
                               "fortfahren ?")))
        return true;
    ergebnis.feld = Eintragsfeld::Auftrag;
    return false;
}

// Kind + number of the loaded booking's slots.
QStringList geladeneFahrzeuge(const Speichereingabe &ein)
{
    QStringList out;
    vz::db::Cursor *b = ein.liste;
    if (!b || ein.geladeneSatzid == 0 || !b->setOrder(QStringLiteral("buchen_3")))
        return out;
    auto da = b->seek(ein.geladeneSatzid);
    if (da && *da)
        for (int i = 1; i <= 6; ++i) {
            const QString n = QString::number(i);
            const QString nr = b->value(QStringLiteral("fuma_nr") + n).toString();
            if (!nr.trimmed().isEmpty())
                out << fahrzeugschluessel(b->value(QStringLiteral("satzart") + n).toString(), nr);
        }
    (void)b->setOrder(QStringLiteral("buchen_1"));
    return out;
}

// A vehicle line of the entry: the vehicle's rates by the order's rate kind
// and the day, its costs.
vz::db::RowValues fahrzeugzeile(vz::db::Session &s, vz::mt::Kontext &kontext, const Schnellerfassungseintrag &e,
                                const Eintragsfahrzeug &f, const QDate &tag)
{
    Fahrzeugstamm stamm;
    stamm.satzart = f.satzart;
    stamm.fuma_nr = f.fuma_nr;
    QString fmgp;
    auto r = s.query(vz::db::Query(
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
    const auto aart = e.aart_nr.isEmpty()
                          ? std::nullopt
                          : kontext.stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), e.aart_nr, true);
    const bool fmsatz2 = aart && aart->value(QStringLiteral("fmsatz2")).toBool();
    const Fahrzeugvorgabe v = fahrzeugsatz(auftragWiesatz(s, e.auft_nr), aart.has_value(), fmsatz2, stamm, tag);
    const Fahrzeugkosten k = fahrzeugkosten(v.verrArt, v.satz, f.anzstd, f.km);
    return {{QStringLiteral("satzart"), f.satzart},       {QStringLiteral("fuma_nr"), f.fuma_nr},
            {QStringLiteral("anzstd"), glTimeExact(f.anzstd)}, {QStringLiteral("km"), f.km},
            {QStringLiteral("fmgp_nr"), fmgp},             {QStringLiteral("pauschal"), k.verrArt},
            {QStringLiteral("estdsatz"), k.stdsatz},       {QStringLiteral("ekmsatz"), k.kmsatz},
            {QStringLiteral("ebereitsatz"), k.bereitsatz}, {QStringLiteral("egesamtbg"), k.gesamt}};
}

} // namespace

namespace {

// The vehicle lines of the entry's slots into the draft: a line of the
// loaded booking that no slot holds now goes (not with fahrzeugeJedenTag);
// a line of a staged vehicle is changed, a new one added.
vz::db::Status fahrzeugeStagen(vz::db::Session &s, vz::mt::Kontext &kontext, Buchungsentwurf &entwurf,
                               const Speichereingabe &ein, const QDate &tag, bool neu, QStringList &spur)
{
    const Schnellerfassungseintrag &e = ein.eintrag;
    vz::db::Cursor *c = entwurf.cursor(Staging::Fuma);
    QStringList inSlots;
    for (const Eintragsfahrzeug &f : e.fahrzeuge)
        if (f.gefuellt())
            inSlots << fahrzeugschluessel(f.satzart, f.fuma_nr);
    // the staged lines by key (not deleted), each with its record
    const auto gestagt = [c] {
        QHash<QString, qint64> out;
        for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip())
            if (c->value(QStringLiteral("ngeaendert")).toInt() != zustand::Geloescht)
                out.insert(fahrzeugschluessel(c->text("satzart"),
                                              c->text("fuma_nr")),
                           c->recno());
        return out;
    };
    if (!neu && !ein.regeln.fahrzeugeJedenTag) {
        // a vehicle the loaded booking held in a slot and no slot holds now
        // goes; lines no slot held (a seventh, one of the vehicle form) stay
        const QStringList geladen = geladeneFahrzeuge(ein);
        const QHash<QString, qint64> da = gestagt();
        for (auto it = da.cbegin(); it != da.cend(); ++it)
            if (geladen.contains(it.key()) && !inSlots.contains(it.key()))
                if (const vz::db::Status st = entwurf.loeschen(Staging::Fuma, it.value()); !st)
                    return st;
    }
    const QHash<QString, qint64> da = gestagt();
    for (const Eintragsfahrzeug &f : e.fahrzeuge) {
        if (!f.gefuellt())
            continue;
        const vz::db::RowValues w = fahrzeugzeile(s, kontext, e, f, tag);
        if (const auto it = da.constFind(fahrzeugschluessel(f.satzart, f.fuma_nr)); it != da.cend()) {
            if (const vz::db::Status st = entwurf.aendern(Staging::Fuma, it.value(), w); !st)
                return st;
            spur << QStringLiteral("Update Auftfuma");
        } else {
            if (auto r = entwurf.hinzufuegen(Staging::Fuma, w); !r)
                return vz::db::Status(r.error());
            spur << QStringLiteral("Insert Auftfuma");
        }
    }
    spur << QStringLiteral("Insert Auftdisp bei FUMA");
    return {};
}

// Its held rows written (one level) and the whole draft read as values.
vz::db::Result<Entwurfswerte> entwurfSchreiben(Buchungsentwurf &entwurf)
{
    if (const vz::db::Status st = entwurf.gesammeltSchreiben(); !st)
        return st.error();
    return entwurf.werte();
}

// Installation 130: the lines of the writes into `log_treslau`.
void spurSchreiben(const Speicherregeln &regeln, const QStringList &spur)
{
    if (!regeln.spur)
        return;
    for (const QString &zeile : spur)
        if (!glLogbuch(zeile, kSpurdatei))
            break; // the message was shown once; the booking stands
}

} // namespace

Speicherergebnis Schnellerfassungsspeicher::speichern(const Speichereingabe &eingabe,
                                                      const std::function<bool(const QString &)> &frage)
{
    if (Speicherergebnis p = pruefen(eingabe, frage); !p.ok)
        return p;
    Lauf lauf{eingabe, frage, {}};
    buchen(lauf);
    return lauf.ergebnis;
}

void Schnellerfassungsspeicher::buchen(Lauf &lauf)
{
    vz::db::Session &s = *m_sitzung;
    const Speichereingabe &ein = lauf.ein;
    const Schnellerfassungseintrag &e = ein.eintrag;
    const Speicherregeln &regeln = ein.regeln;
    Speicherergebnis &erg = lauf.ergebnis;
    const bool aendern = ein.aendern;
    const QString maskenPerson = e.pers_nr;
    const QStringList personen = aendern ? QStringList{maskenPerson} : ein.personen;

    // the form's one draft, emptied (or filled with the loaded booking) for
    // this person and day; its working cursors stay made
    const auto entwurfFuellen = [&](bool neu) -> vz::db::Result<Buchungsentwurf *> {
        auto bereit = Buchungsentwurf::bereithalten(m_entwurf, s);
        if (!bereit)
            return bereit;
        Buchungsentwurf &entwurf = **bereit;
        entwurf.maske = Maskenwerte();
        entwurf.modusNeu = false;
        entwurf.geaendert = false;
        // the pass's rows held and written together before its values are
        // read (entwurfSchreiben); the time values go through the staging
        // rules' own held writes, where the draft hooks answer
        if (const vz::db::Status st =
                entwurf.sammeln({Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti});
            !st)
            return st.error();
        if (const vz::db::Status st = neu ? entwurf.leeren() : entwurf.cursorfuellen(ein.geladenAuftrag, ein.geladenDisp);
            !st) {
            entwurf.gesammeltVerwerfen();
            return st.error();
        }
        return &entwurf;
    };

    // the person's time values of the day: attendance, surcharges, pause,
    // overtime, missing time, the sums and balances
    const auto zeitwerteStagen = [&](Buchungsentwurf &entwurf, const QString &persNr, const QDate &tag, bool neu,
                                     const Zuschlagsslots &zuschlaege) -> vz::db::Status {
        // the person's whole day as stored (a changed booking's own values are staged already)
        if (const vz::db::Status st = entwurf.cursorzeitwertfuellen(persNr, tag); !st)
            return st;
        auto werte = entwurf.personentag(persNr, tag);
        if (!werte)
            return vz::db::Status(werte.error());
        // the day's other values count for the figures as the booking's own do
        for (Zeitwert &z : werte->zeilen)
            if (z.nGeaendert == zustand::Anzeige)
                z.nGeaendert = zustand::Unveraendert;
        Personeneingabe p;
        p.pers_nr = persNr;
        p.datum = tag;
        p.schluessel = buchungsschluessel(e.auft_nr, neu ? 0 : ein.geladenDisp);
        p.ist = e.anzstd;
        p.pause = e.pause;
        p.zuschlaege = zuschlaege;
        if (const QString konto = ein.fehlZkto.trimmed(); !konto.isEmpty()) {
            p.fehlZkto = konto;
            p.fehlStunden = ein.fehlStunden;
        }
        // a surcharge taken out of a slot goes only with setting `VeauftffZktoDel` "1"
        p.geladeneZuschlaegeBleiben =
            !regeln.zuschlagEntfernen || !ProjektUmgebung().trimmedFlag("VeauftffZktoDel");
        // the booking's overtime before and after (a change that ends it says so after the commit)
        const QString mehrKonto = schluesselfeld(ProjektUmgebung().text("zkto_mehr").trimmed(), 10);
        const auto mehrarbeit = [&] {
            for (const Zeitwert &z : std::as_const(werte->zeilen))
                if (z.nGeaendert != zustand::Geloescht && schluesselfeld(z.zkto_nr, 10) == mehrKonto
                    && schluesselfeld(z.auft_nr, 30) == p.schluessel && z.wert != 0)
                    return true;
            return false;
        };
        const bool mehrVorher = mehrarbeit();
        Entwurfshooks hooks(entwurf);
        personStagen(m_kontext, *werte, p, neu ? Personmodus::Neu : Personmodus::Geaendert, hooks);
        if (mehrVorher && !mehrarbeit())
            lauf.mehrarbeitGestagtEntfernt = true;
        return entwurf.personentagAnwenden(persNr, tag, *werte);
    };

    // Every draft is staged first (working cursors are made outside a
    // transaction, and every question is asked before it) and read as
    // values; then one level writes them all.
    QList<Entwurfswerte> entwuerfe;
    QStringList entwurfPerson;      // the person of each draft ("" for the moved booking's delete)
    QList<QStringList> entwurfSpur; // the trace lines of each draft's writes
    const bool verschieben = aendern && e.datum != ein.geladenesDatum;
    if (verschieben) {
        // the old booking goes in the same level as the new one is written
        auto geladen = entwurfFuellen(false);
        if (!geladen) {
            lauf.fehlschlag(geladen.error().text);
            return;
        }
        Buchungsentwurf &alt = **geladen;
        alt.modusNeu = false;
        alt.maske.cAuft_Nr = ein.geladenAuftrag;
        alt.maske.nDisp_Nr = ein.geladenDisp;
        alt.maske.dDispDat = ein.geladenesDatum;
        vz::db::Cursor *disp = alt.cursor(Staging::Disp);
        if (disp && disp->first() && disp->onRow())
            if (const vz::db::Status weg = alt.loeschen(Staging::Disp, disp->recno()); !weg) {
                lauf.fehlschlag(weg.error().text);
                return;
            }
        for (Staging st : {Staging::Pers, Staging::Fuma}) {
            vz::db::Cursor *c = alt.cursor(st);
            QList<qint64> saetze;
            for (vz::db::Status x = c->first(); x && c->onRow(); x = c->skip())
                saetze << c->recno();
            for (qint64 r : saetze)
                if (const vz::db::Status weg = alt.loeschen(st, r); !weg) {
                    lauf.fehlschlag(weg.error().text);
                    return;
                }
        }
        auto w = entwurfSchreiben(alt);
        if (!w) {
            lauf.fehlschlag(w.error().text);
            return;
        }
        entwuerfe << *w;
        entwurfPerson << QString();
        entwurfSpur << QStringList();
    }
    // the day passes: of a range only the days with missing time, the
    // duplicate question (mask code 1) for each; the last day booked closes
    // the order when the done box is ticked
    struct Tagespass {
        QString pers_nr;
        QDate tag;
        bool ersterMitMenge = false;
    };
    QList<Tagespass> plan;
    const QString saldo2 = ProjektUmgebung().text("zkto_saldo2").trimmed();
    bool ersterMitMenge = true;
    for (const QString &person : personen) {
        if (regeln.nutzungProtokoll) {
            QString auftrag;
            if (ein.liste && ein.liste->onRow())
                auftrag = ein.liste->text("auft_nr");
            glLogbuch(QStringLiteral("Erfassung von ") + person.leftJustified(10, u' ', true) + vz::db::xDtos(e.datum)
                      + auftrag.leftJustified(20, u' ', true) + QStringLiteral("0").rightJustified(6));
        }
        auto tage = tageMitFehlzeit(s, person, ProjektUmgebung().text(QStringLiteral("zkto_fehl")), e.tage());
        if (!tage) {
            lauf.fehlschlag(tage.error().text);
            return;
        }
        for (const QDate &tag : *tage)
            if (tagDoppeltFragen(ein, lauf.frage, tag, erg))
                plan.append({person, tag, ersterMitMenge});
        ersterMitMenge = false;
        // the second balance of a person without a staff record is not written
        if (regeln.protokoll && !saldo2.isEmpty())
            if (auto r = s.query(vz::db::Query(QStringLiteral("SELECT 1 FROM {pers} WHERE \"pers_nr\" = ?"),
                                               {person.trimmed()}));
                !r || r->rows.isEmpty())
                glLogbuch(QStringLiteral("Fehler bei Saldo2 - Prozedur: speichern"));
    }
    // the last pass on the last day booked closes the order
    qsizetype abschluss = -1;
    for (qsizetype i = 0; i < plan.size(); ++i)
        if (abschluss < 0 || plan.at(i).tag >= plan.at(abschluss).tag)
            abschluss = i;
    const bool neu = !aendern || verschieben;
    // the entry's surcharge slots; worked out again for each day, each day's
    // amounts are where the next day's start
    Zuschlagsslots plaetze = slotsDesEintrags(e);
    bool fahrzeugeGebucht = false;
    double letzterSatz = e.stdsatz;
    qsizetype schlussEntwurf = -1; // the draft that closes the order
    for (qsizetype pass = 0; pass < plan.size(); ++pass) {
        const Tagespass &p = plan.at(pass);
        const QDate &tag = p.tag;
        QStringList spur;
        auto bereit = entwurfFuellen(neu);
        if (!bereit) {
            lauf.fehlschlag(bereit.error().text);
            return;
        }
        Buchungsentwurf &entwurf = **bereit;
        entwurf.modusNeu = neu;
        entwurf.maske.cAuft_Nr = e.auft_nr;
        entwurf.maske.nDisp_Nr = neu ? 0 : ein.geladenDisp;
        entwurf.maske.dDispDat = tag;
        entwurf.maske.cAart_Nr = e.aart_nr;
        vz::db::RowValues dispWerte{
            {QStringLiteral("auft_nr"), e.auft_nr},       {QStringLiteral("dispdat"), tag},
            {QStringLiteral("aart_nr"), e.aart_nr},       {QStringLiteral("text"), e.text},
            {QStringLiteral("obje_nr"), e.obje_nr},       {QStringLiteral("kost_nr"), e.kost_nr},
            {QStringLiteral("stra_nr"), e.stra_nr},       {QStringLiteral("orts_nr"), e.orts_nr},
            {QStringLiteral("pers_nr"), p.pers_nr},       {QStringLiteral("menge"), p.ersterMitMenge ? e.menge : 0.0},
            {QStringLiteral("plan_nr"), e.plan_nr},       {QStringLiteral("anfrage_nr"), ein.anfrage_nr},
            {QStringLiteral("dispanzstd"), e.anzstd},     {QStringLiteral("dispvonuhr"), e.vonuhr},
            {QStringLiteral("dispbisuhr"), e.bisuhr},     {QStringLiteral("dispvonfv"), e.vonfv},
            {QStringLiteral("dispbisfv"), e.bisfv},       {QStringLiteral("zkto_nraar"), ein.aartZkto}};
        if (regeln.personalkostenzeile) {
            // the older form books no quantity and no activity account
            dispWerte.remove(QStringLiteral("menge"));
            dispWerte.remove(QStringLiteral("zkto_nraar"));
        }
        // the cost vehicle; a stored disposition keeps its own while the mask names none
        if (neu || !ein.kostenFumaNr.trimmed().isEmpty()) {
            dispWerte.insert(QStringLiteral("satzart"), ein.kostenSatzart);
            dispWerte.insert(QStringLiteral("fuma_nr"), ein.kostenFumaNr);
        }
        vz::db::RowValues auftWerte{{QStringLiteral("auft_nr"), e.auft_nr}};
        // the order closed on the last day booked (its closing and the closed
        // dispositions carry that day)
        if (ein.erledigen && pass == abschluss) {
            auftWerte.insert(QStringLiteral("status"), 3);
            schlussEntwurf = entwuerfe.size();
        }
        if (const vz::db::Status st = entwurf.kopfStagen(auftWerte, dispWerte); !st) {
            lauf.fehlschlag(st.error().text);
            return;
        }
        spur << (neu ? QStringLiteral("Insert Auftdisp") : QStringLiteral("Update Auftdisp 1"));
        const QDateTime ts(tag, vz::Clock::now().time());
        // the person's rate on the day by the order's rate kind (another
        // kind keeps the rate the entry holds)
        letzterSatz = stundensatzermitteln(auftragWiesatz(s, e.auft_nr), e.aart_nr, p.pers_nr, tag).value_or(e.stdsatz);
        // the older form works the surcharge amounts out again for the day and its rate
        const Zuschlagsslots zuschlaege =
            regeln.zuschlaegeJeTag
                ? zuschlagsbetraegeFuer(s, plaetze, e.auft_nr, false, p.pers_nr, tag, letzterSatz)
                : plaetze;
        if (regeln.zuschlaegeJeTag) {
            plaetze = zuschlaege;
            erg.zuschlaege = zuschlaege;
        }
        const vz::db::RowValues persWerte{
            {QStringLiteral("pers_nr"), p.pers_nr}, {QStringLiteral("anzstd"), e.anzstd},
            {QStringLiteral("estdsatz"), letzterSatz}, {QStringLiteral("vonuhr"), e.vonuhr},
            {QStringLiteral("bisuhr"), e.bisuhr},   {QStringLiteral("vonfv"), e.vonfv},
            {QStringLiteral("bisfv"), e.bisfv},     {QStringLiteral("ts"), ts}};
        if (neu) {
            if (auto r = entwurf.hinzufuegen(Staging::Pers, persWerte); !r) {
                lauf.fehlschlag(r.error().text);
                return;
            }
            spur << QStringLiteral("Insert Auftpers");
        } else {
            vz::db::Cursor *c = entwurf.cursor(Staging::Pers);
            for (vz::db::Status x = c->first(); x && c->onRow(); x = c->skip())
                if (c->trimmedText("pers_nr") == p.pers_nr) {
                    vz::db::RowValues w = persWerte;
                    w.remove(QStringLiteral("ts")); // a changed line keeps its stamp
                    if (const vz::db::Status geaendert = entwurf.aendern(Staging::Pers, c->recno(), w); !geaendert) {
                        lauf.fehlschlag(geaendert.error().text);
                        return;
                    }
                    spur << QStringLiteral("Update Auftpers");
                    break;
                }
        }
        // the vehicles once per take-over, with the mask person
        if ((!fahrzeugeGebucht || regeln.fahrzeugeJedenTag) && p.pers_nr == maskenPerson) {
            if (const vz::db::Status st = fahrzeugeStagen(s, m_kontext, entwurf, ein, tag, neu, spur); !st) {
                lauf.fehlschlag(st.error().text);
                return;
            }
            fahrzeugeGebucht = true;
        }
        // the ledger row's trace: the order's vehicle corrected or new, else the cost vehicle's anew
        if (auto k = s.query(vz::db::Query(QStringLiteral("SELECT \"fuma_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                           {e.auft_nr}));
            k && !k->rows.isEmpty() && !k->rows.first().value(0).toString().trimmed().isEmpty()) {
            spur << (neu ? QStringLiteral("Insert FUMAkost") : QStringLiteral("Update FUMAkost"));
        } else {
            if (!neu)
                spur << QStringLiteral("Update FUMAkost");
            if (!ein.kostenFumaNr.trimmed().isEmpty())
                spur << QStringLiteral("Insert FUMAkost 2");
        }
        spur << QStringLiteral("Insert Auftdisp bei FUMAkost");
        if (const vz::db::Status st = zeitwerteStagen(entwurf, p.pers_nr, tag, neu, zuschlaege); !st) {
            lauf.fehlschlag(st.error().text);
            return;
        }
        spur << QStringLiteral("Zeitwert Gesamt");
        auto w = entwurfSchreiben(entwurf);
        if (!w) {
            lauf.fehlschlag(w.error().text);
            return;
        }
        entwuerfe << *w;
        entwurfPerson << p.pers_nr;
        entwurfSpur << spur;
    }
    // the closing draft is written last: a new disposition on a closed order
    // is refused, so another person's days after the last day go before it
    if (schlussEntwurf >= 0 && schlussEntwurf != entwuerfe.size() - 1) {
        entwuerfe.move(schlussEntwurf, entwuerfe.size() - 1);
        entwurfPerson.move(schlussEntwurf, entwurfPerson.size() - 1);
        entwurfSpur.move(schlussEntwurf, entwurfSpur.size() - 1);
    }
    // One level over every person and day: all of it is stored, or none.
    const Schreiboptionen optionen = schreiboptionen(regeln, !aendern);
    // the one writer: a rolled back take-over leaves nothing of its save
    // pending in the writer's cursors, so the retry writes it once
    QStringList spur; // the trace of what the level wrote, written once it has ended
    const auto abbrechen = [&](vz::db::Transaction *t, const QString &meldung) {
        if (t)
            t->abandon();
        erg.neueDisp = 0;
        lauf.fehlschlag(meldung);
        spurSchreiben(regeln, spur);
    };
    vz::db::Transaction t(s);
    if (!t.ok()) {
        lauf.fehlschlag(t.status().error().text);
        return;
    }
    QStringList gesammelt;
    erg.neueDisp = 0;
    for (qsizetype i = 0; i < entwuerfe.size(); ++i) {
        const Schreibergebnis r = m_schreiber->schreiben(entwuerfe.at(i), optionen);
        if (!r.ok) {
            abbrechen(&t, r.meldung);
            return;
        }
        spur += entwurfSpur.at(i);
        gesammelt += r.hinweise;
        if (!entwurfPerson.at(i).isEmpty()) {
            erg.neueDisp = r.dispNr;
            erg.dispJePerson.insert(entwurfPerson.at(i), r.dispNr);
            if (entwurfPerson.at(i) == maskenPerson)
                erg.gebuchteDisps << r.dispNr;
        }
        if (verschieben && i == 0) {
            // the moved booking's own disposition goes with its lines
            // (through an unbuffered handle of its own, so that a rollback
            // leaves nothing pending in the form's tables)
            auto disp = s.use(QStringLiteral("auftdisp"), QStringLiteral("sfAuftdisp"),
                              vz::db::CursorOptions::ordered(QStringLiteral("auftdisp_1")));
            vz::db::Status weg = disp ? vz::db::Status() : vz::db::Status(disp.error());
            if (disp) {
                auto da = (*disp)->seek(ein.geladenAuftrag.leftJustified(20)
                                        + QString::number(ein.geladenDisp).rightJustified(6));
                if (da && *da)
                    weg = (*disp)->remove();
                s.close(QStringLiteral("sfAuftdisp"));
            }
            if (!weg) {
                abbrechen(&t, weg.error().text);
                return;
            }
        }
    }
    // a lowered booking may end the day's overtime: removed on every booking
    // of the day, inside the take-over's level
    bool mehrarbeitEntfernt = false;
    if (aendern && !verschieben && regeln.mehrarbeitEntfernen) {
        const auto entfernt =
            bhMehrarbeitLoeschen(maskenPerson, ProjektUmgebung().text("zkto_mehr").trimmed().leftJustified(10), e.datum);
        if (!entfernt) {
            // refused inside the level: reported after the rollback
            abbrechen(&t, entfernt.error().text);
            return;
        }
        mehrarbeitEntfernt = *entfernt;
    }
    mehrarbeitEntfernt =
        regeln.mehrarbeitEntfernen && (mehrarbeitEntfernt || (aendern && lauf.mehrarbeitGestagtEntfernt));
    if (ein.planSchliessen && e.plan_nr != 0)
        if (const vz::db::Status st = plan_StatErledigt(s, e.auft_nr, e.plan_nr); !st) {
            abbrechen(&t, st.error().text);
            return;
        }
    if (const vz::db::Status st = t.commit(); !st) {
        abbrechen(nullptr, st.error().text);
        return;
    }
    // the removal leaves the caller's time values standing on a row it
    // deleted: the day figures read them next
    if (mehrarbeitEntfernt)
        if (vz::db::Cursor *zw = s.cursor(QStringLiteral("zeitwert")))
            (void)zw->first();
    erg.ok = true;
    erg.hinweise = gesammelt;
    erg.mehrarbeitEntfernt = mehrarbeitEntfernt;
    erg.stundensatz = letzterSatz;
    spurSchreiben(regeln, spur);
}

QString Schnellerfassungsspeicher::nachDemSpeichern(const Schnellerfassungseintrag &e, const Speicherregeln &regeln)
{
    auto r = m_sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"abam_nr\", \"uhst_nr\", \"ehst_nr\", \"auftlimit\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {e.auft_nr}));
    if (!r || r->rows.isEmpty())
        return {};
    const QList<QVariant> &k = r->rows.first();
    const QDate tag = e.bisDatum.isValid() && e.bisDatum >= e.datum ? e.bisDatum : e.datum;
    bhBudgetKontrollieren(tag.year(), k.value(0).toString(), k.value(1).toString(), k.value(2).toString());
    const double limit = k.value(3).toDouble();
    if (!regeln.limitwarnung || limit == 0 || bhAuftLimitCheck(e.auft_nr, 75, limit) < 75)
        return {};
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    const QString betrag = vz::xbildNumber([limit](int d) { return vz::xbildRounded(limit, d); },
                                           vz::splitXbild(QStringLiteral("###,###.## €")), f);
    return QStringLiteral("Achtung: \n\nDas Auftragslimit ist zu 75%  gebucht!\n\nLIMIT:   ") + betrag
           + QStringLiteral("\n");
}

} // namespace vz::buch
