// The quick entry's save: the checks and questions before anything is
// written, the drafts of every person and day (disposition, staff line,
// vehicle lines, time values), the one level through the form's writer, the
// trace of installation 130 and what follows the commit (budget check, limit
// warning).

#include "forms/schnellerfassung/veauftff.h"

#include "platform/core/clock.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhdispositionen.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/buchutil/entwurfshooks.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gllogin.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/suchenfeld.h"

#include <QCheckBox>
#include <QSet>

using vz::buch::Schnellerfassungseintrag;
using vz::buch::Staging;

namespace {

const QString kBuchen = QStringLiteral("curBuchen");
const QString kSpurdatei = QStringLiteral("log_treslau");

QString einstellungText(const char *name)
{
    return ProjektUmgebung().text(QString::fromLatin1(name)).trimmed();
}

// Kind letter and number as one key (the vehicle lines' 21 characters).
QString fahrzeugschluessel(const QString &satzart, const QString &fumaNr)
{
    return vz::buch::schluesselfeld(satzart, 1) + vz::buch::schluesselfeld(fumaNr, 20);
}

} // namespace

vz::buch::Schreiboptionen schnellerfassung::schreiboptionen() const
{
    namespace summe = vz::buch::summe;
    vz::buch::Schreiboptionen o;
    o.summen = summe::Pers | summe::Zus | summe::Fuhr | summe::Mas;
    o.zuschlagAusSlotwerten = true;
    o.fahrzeugsummenGespeichert = true;
    o.kostenzeile = vz::buch::Schreiboptionen::Kostenzeile::Auftragsfahrzeug;
    o.dispFelder = {QStringLiteral("dispanzstd"), QStringLiteral("dispvonuhr"), QStringLiteral("dispbisuhr"),
                    QStringLiteral("dispvonfv"),  QStringLiteral("dispbisfv"),  QStringLiteral("zkto_nraar")};
    o.persFelder = {QStringLiteral("ts")};
    o.fumaFelder = {QStringLiteral("ebereitsatz")};
    o.abschlussdatum = vz::buch::Schreiboptionen::Abschlussdatum::Buchungstag;
    o.abschlussMitPlaenen = true;
    // the order's pick refuses a closed order for a new entry: so does the save, should it be closed meanwhile
    if (m_modus == Modus::Neu)
        o.auftragswahl = vz::buch::Schreiboptionen::Auftragswahl::OhneErledigte;
    if (m_optionen.personalkostenzeile) {
        o.kostenzeilenAnteil = summe::Pers;
        o.abschlussMitPlaenen = false;
        o.dispFelder.removeAll(QStringLiteral("zkto_nraar"));
    }
    // the older form's balances up to the day booked
    o.saldenBisBuchungstag = m_optionen.saldenBisTag;
    return o;
}

bool schnellerfassung::speichernPruefen(const Schnellerfassungseintrag &e)
{
    auto s = datensitzung();
    if (e.anzstd == 0
        && !glFrageJN(QStringLiteral("Sie haben keine Dauer erfasst,\nwollen Sie die Buchung trotzdem speichern?"))) {
        if (!lDatumGeaendert)
            getAnzStd->setFocus();
        return false;
    }
    if (m_optionen.erledigtStoppt)
        if (auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                            {e.auft_nr}));
            r && !r->rows.isEmpty() && r->rows.first().value(0).toInt() == 3) {
            glMeldung(QStringLiteral("Der Auftrag ist bereits erledigt!"));
            return false;
        }
    if (!m_optionen.kostenpruefungen)
        return true;
    const QString kost = einstellungText("kost");
    if ((kost == QLatin1String("3") || kost == QLatin1String("4")) && e.kost_nr.isEmpty()) {
        glFehler(QStringLiteral("Sie müssen eine Kostenstelle erfassen"));
        getKost->setFocus();
        return false;
    }
    if (kost == QLatin1String("4")) {
        // a cost centre of another budget post than the order's (one not found passes)
        auto r = s->query(vz::db::Query(
            QStringLiteral("SELECT k.\"uhst_nr\", a.\"uhst_nr\" FROM {kost} k, {auftkopf} a WHERE k.\"kost_nr\" = ? "
                           "AND a.\"auft_nr\" = ?"),
            {e.kost_nr, e.auft_nr}));
        if (r && !r->rows.isEmpty()) {
            const QString uhst = r->rows.first().value(0).toString().trimmed();
            if (uhst != r->rows.first().value(1).toString().trimmed()) {
                glMeldung(QStringLiteral("Diese Kostenstelle ist der Haushaltsstelle \n\n") + uhst
                          + QStringLiteral("\n\n zugeordnet!"));
                getKost->setFocus();
                return false;
            }
        }
    }
    // an activity whose booking demands the cost vehicle ("a", not "A")
    if (kostenFumaNr.trimmed().isEmpty())
        if (auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"fumabuch\" FROM {aart} WHERE \"aart_nr\" = ?"),
                                            {e.aart_nr}));
            r && !r->rows.isEmpty() && r->rows.first().value(0).toString().trimmed() == QLatin1String("a")) {
            glFehler(QStringLiteral("Sie müssen das Fahrzeug unter der Tätigkeit erfassen"));
            getFuma_Nr->textfeld()->setFocus();
            return false;
        }
    return true;
}

bool schnellerfassung::tagDoppeltFragen(const Schnellerfassungseintrag &e, const QDate &tag)
{
    if (m_layout.code != QLatin1String("1"))
        return true;
    vz::db::Cursor *b = datensitzung()->cursor(kBuchen);
    if (!b)
        return true;
    const qint64 stand = b->onRow() ? b->recno() : 0;
    bool gefunden = false;
    for (vz::db::Status st = b->first(); st && b->onRow() && !gefunden; st = b->skip())
        gefunden = b->value(QStringLiteral("datum")).toDate() == tag
                   && b->value(QStringLiteral("auft_nr")).toString().trimmed() == e.auft_nr
                   && b->value(QStringLiteral("aart_nr")).toString().trimmed() == e.aart_nr;
    if (stand > 0)
        (void)b->go(stand);
    if (!gefunden)
        return true;
    if (glFrageJN(QStringLiteral("Es wurde bereits am ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
                  + QStringLiteral(" auf diesen Auftrag diese Tätigkeit gebucht!\nWollen Sie mit dem Speichern "
                                   "fortfahren ?")))
        return true;
    if (!lDatumGeaendert)
        getAuftrag->setFocus();
    return false;
}

QStringList schnellerfassung::geladeneFahrzeuge() const
{
    QStringList out;
    vz::db::Cursor *b = datensitzung()->cursor(kBuchen);
    if (!b || m_geladeneSatzid == 0 || !b->setOrder(QStringLiteral("buchen_3")))
        return out;
    auto da = b->seek(m_geladeneSatzid);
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

vz::db::Status schnellerfassung::fahrzeugeStagen(vz::buch::Buchungsentwurf &entwurf, const Schnellerfassungseintrag &e,
                                                 const QDate &tag, bool neu, QStringList &spur)
{
    vz::db::Cursor *c = entwurf.cursor(Staging::Fuma);
    QStringList inSlots;
    for (const vz::buch::Eintragsfahrzeug &f : e.fahrzeuge)
        if (f.gefuellt())
            inSlots << fahrzeugschluessel(f.satzart, f.fuma_nr);
    // the staged lines by key (not deleted), each with its record
    const auto gestagt = [c] {
        QHash<QString, qint64> out;
        for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip())
            if (c->value(QStringLiteral("ngeaendert")).toInt() != vz::buch::zustand::Geloescht)
                out.insert(fahrzeugschluessel(c->value(QStringLiteral("satzart")).toString(),
                                              c->value(QStringLiteral("fuma_nr")).toString()),
                           c->recno());
        return out;
    };
    if (!neu && !m_optionen.fahrzeugeJedenTag) {
        // a vehicle the loaded booking held in a slot and no slot holds now
        // goes; lines no slot held (a seventh, one of the vehicle form) stay
        const QStringList geladen = geladeneFahrzeuge();
        const QHash<QString, qint64> da = gestagt();
        for (auto it = da.cbegin(); it != da.cend(); ++it)
            if (geladen.contains(it.key()) && !inSlots.contains(it.key()))
                if (const vz::db::Status st = entwurf.loeschen(Staging::Fuma, it.value()); !st)
                    return st;
    }
    const QHash<QString, qint64> da = gestagt();
    for (const vz::buch::Eintragsfahrzeug &f : e.fahrzeuge) {
        if (!f.gefuellt())
            continue;
        const vz::db::RowValues w = fahrzeugzeile(f, tag);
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

vz::db::Status schnellerfassung::zeitwerteStagen(vz::buch::Buchungsentwurf &entwurf, const Schnellerfassungseintrag &e,
                                                 const QString &persNr, const QDate &tag, bool neu,
                                                 const vz::buch::Zuschlagsslots &zuschlaege)
{
    // the person's whole day as stored (a changed booking's own values are staged already)
    if (const vz::db::Status st = entwurf.cursorzeitwertfuellen(persNr, tag); !st)
        return st;
    auto werte = entwurf.personentag(persNr, tag);
    if (!werte)
        return vz::db::Status(werte.error());
    // the day's other values count for the figures as the booking's own do
    for (vz::buch::Zeitwert &z : werte->zeilen)
            if (z.nGeaendert == vz::buch::zustand::Anzeige)
                z.nGeaendert = vz::buch::zustand::Unveraendert;
    vz::buch::Personeneingabe ein;
    ein.pers_nr = persNr;
    ein.datum = tag;
    ein.schluessel = vz::buch::buchungsschluessel(e.auft_nr, neu ? 0 : m_geladenDisp);
    ein.ist = e.anzstd;
    ein.pause = e.pause;
    ein.zuschlaege = zuschlaege;
    if (const QString konto = getZkto_Fehl->text().trimmed(); !konto.isEmpty()) {
        ein.fehlZkto = konto;
        ein.fehlStunden = stundenWert(getFehl);
    }
    // a surcharge taken out of a slot goes only with setting `VeauftffZktoDel` "1"
    ein.geladeneZuschlaegeBleiben =
        !m_optionen.zuschlagEntfernen || einstellungText("VeauftffZktoDel") != QLatin1String("1");
    // the booking's overtime before and after (a change that ends it says so after the commit)
    const QString mehrKonto = vz::buch::schluesselfeld(einstellungText("zkto_mehr"), 10);
    const auto mehrarbeit = [&] {
        for (const vz::buch::Zeitwert &z : std::as_const(werte->zeilen))
            if (z.nGeaendert != vz::buch::zustand::Geloescht && vz::buch::schluesselfeld(z.zkto_nr, 10) == mehrKonto
                && vz::buch::schluesselfeld(z.auft_nr, 30) == ein.schluessel && z.wert != 0)
                return true;
        return false;
    };
    const bool mehrVorher = mehrarbeit();
    vz::buch::Entwurfshooks hooks(entwurf);
    vz::buch::personStagen(*m_kontext, *werte, ein, neu ? vz::buch::Personmodus::Neu : vz::buch::Personmodus::Geaendert,
                           hooks);
    if (mehrVorher && !mehrarbeit())
        m_mehrarbeitGestagtEntfernt = true;
    return entwurf.personentagAnwenden(persNr, tag, *werte);
}

vz::db::Result<vz::buch::Buchungsentwurf *> schnellerfassung::entwurfFuellen(bool neu)
{
    // the form's one draft, emptied (or filled with the loaded booking) for
    // this person and day; its working cursors stay made
    auto e = vz::buch::Buchungsentwurf::bereithalten(m_entwurf, *datensitzung());
    if (!e)
        return e;
    vz::buch::Buchungsentwurf &entwurf = **e;
    entwurf.maske = vz::buch::Maskenwerte();
    entwurf.modusNeu = false;
    entwurf.geaendert = false;
    // the pass's rows held and written together before its values are read
    // (entwurfSchreiben); the time values go through the staging rules' own
    // held writes, where the draft hooks answer
    if (const vz::db::Status st = entwurf.sammeln({Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti});
        !st)
        return st.error();
    if (const vz::db::Status st = neu ? entwurf.leeren() : entwurf.cursorfuellen(m_geladenAuftrag, m_geladenDisp); !st) {
        entwurf.gesammeltVerwerfen();
        return st.error();
    }
    return &entwurf;
}

vz::db::Result<vz::buch::Entwurfswerte> schnellerfassung::entwurfSchreiben(vz::buch::Buchungsentwurf &entwurf)
{
    if (const vz::db::Status st = entwurf.gesammeltSchreiben(); !st)
        return st.error();
    return entwurf.werte();
}

void schnellerfassung::nutzungProtokollieren(const QString &persNr, const QDate &datum)
{
    if (!m_optionen.protokoll)
        return;
    if (programm != QLatin1String("VR_BUCHEN") && programm != QLatin1String("VR_PLANUNG"))
        return;
    QString auftrag;
    if (vz::db::Cursor *b = datensitzung()->cursor(kBuchen); b && b->onRow())
        auftrag = b->value(QStringLiteral("auft_nr")).toString();
    glLogbuch(QStringLiteral("Erfassung von ") + persNr.leftJustified(10, u' ', true) + vz::db::xDtos(datum)
              + auftrag.leftJustified(20, u' ', true) + QStringLiteral("0").rightJustified(6));
}

void schnellerfassung::spurSchreiben(const QStringList &spur)
{
    if (!lTrack || !m_optionen.protokoll)
        return;
    for (const QString &zeile : spur)
        if (!glLogbuch(zeile, kSpurdatei))
            break; // the message was shown once; the booking stands
}

void schnellerfassung::gebuchteZeilenListen(const Schnellerfassungseintrag &e)
{
    auto s = datensitzung();
    vz::db::Cursor *b = s->cursor(kBuchen);
    if (!b || m_gebuchteDisps.isEmpty())
        return;
    // a changed booking's row goes; its successor is read as stored
    int satzid = 0;
    for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip())
        satzid = std::max(satzid, b->value(QStringLiteral("satzid")).toInt());
    if (m_modus == Modus::Aendern && m_geladeneSatzid != 0) {
        if (const int z = zeileVonSatzid(m_geladeneSatzid); z >= 0)
            oleListbox->RemoveItem(z);
        if (b->setOrder(QStringLiteral("buchen_3"))) {
            if (auto da = b->seek(m_geladeneSatzid); da && *da)
                if (const vz::db::Status weg = b->remove(); !weg)
                    glDatenfehler(weg.error()); // the booking stands; its old list row stays
            (void)b->setOrder(QStringLiteral("buchen_1"));
        }
        m_geladeneSatzid = 0;
    }
    vz::buch::Listenabfrage abfrage;
    abfrage.pers_nr = pers_nr;
    abfrage.von = e.datum;
    abfrage.bis = e.bisDatum.isValid() && e.bisDatum >= e.datum ? e.bisDatum : e.datum;
    abfrage.mehrKonto = einstellungText("zkto_mehr");
    abfrage.auft_nr = e.auft_nr;
    auto gelesen = vz::buch::buchungenLesen(*s, abfrage);
    if (!gelesen) {
        glDatenfehler(gelesen.error());
        return;
    }
    vz::buch::Listenoptionen o;
    o.stundenMinuten = einstellungText("VEAUFTFFEingabeInStundenMinuten") == QLatin1String("1");
    o.ohneKm = true;
    o.jetzt = vz::Clock::now().time();
    QList<QStringList> zeilen;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        QStringList z;
        for (int c = 1; c <= vz::buch::kListenSpalten; ++c)
            z << oleListbox->CellText(i, c);
        zeilen << z;
    }
    QString neueZeile;
    for (vz::buch::Gelesenebuchung &g : *gelesen) {
        if (!m_gebuchteDisps.contains(g.disp_nr))
            continue;
        g.b.satzid = ++satzid;
        // the older form's row keeps no quantity, overtime (nor its "(m)") or
        // kilometres of slots 5 and 6; its place column is the object
        g.menge = 0;
        g.b.mehr = 0;
        for (qsizetype i = 4; i < g.b.fahrzeuge.size(); ++i)
            g.b.fahrzeuge[i].km = 0;
        if (const vz::db::Status st = vz::buch::buchungAnhaengen(*b, g, pers_nr); !st) {
            glDatenfehler(st.error());
            return;
        }
        zeilen << vz::buch::listenzeile(g.b, o);
        neueZeile = vz::buch::satzidText(g.b.satzid);
    }
    vz::buch::zeilenSortieren(zeilen);
    vz::buch::tageskoepfeSetzen(zeilen);
    oleListbox->ClearList();
    for (const QStringList &z : zeilen)
        oleListbox->AddItem(z.join(olelistbox::breakchar()));
    // the new row is the current one, found again by its key cell
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellText(i, vz::buch::kSpalteSatzid) == neueZeile)
            oleListbox->setListIndex(i);
}

void schnellerfassung::gebuchteTageListen(const Schnellerfassungseintrag &e, bool verschoben)
{
    auto s = datensitzung();
    vz::db::Cursor *b = s->cursor(kBuchen);
    // the list of the search range: only the days booked are read again (a
    // change that ends the day's overtime changes every row of the day); a
    // moved booking's list is filled anew
    const QDate suchVon = getsuchenVonDatum->datum(), suchBis = getsuchenBisDatum->datum();
    QDate von = e.datum;
    QDate bis = e.bisDatum.isValid() && e.bisDatum >= e.datum ? e.bisDatum : e.datum;
    if (suchVon.isValid())
        von = std::max(von, suchVon);
    if (suchBis.isValid())
        bis = std::min(bis, suchBis);
    if (!b || verschoben || pers_nr.isEmpty()) {
        CursorFuellen();
        return;
    }
    QSet<QString> weg; // the key cells of the rows of those days
    QList<qint64> saetze;
    int satzid = 0;
    for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip()) {
        const int id = b->value(QStringLiteral("satzid")).toInt();
        satzid = std::max(satzid, id);
        const QDate d = b->value(QStringLiteral("datum")).toDate();
        if (d >= von && d <= bis) {
            saetze << b->recno();
            weg << vz::buch::satzidText(id);
        }
    }
    QList<QStringList> zeilen;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        if (weg.contains(oleListbox->CellText(i, vz::buch::kSpalteSatzid)))
            continue;
        QStringList z;
        for (int c = 1; c <= vz::buch::kListenSpalten; ++c)
            z << oleListbox->CellText(i, c);
        zeilen << z;
    }
    if (von <= bis) {
        if (const vz::db::Status st = b->removeRecords(saetze); !st) {
            glDatenfehler(st.error());
            CursorFuellen();
            return;
        }
        vz::buch::Listenabfrage abfrage;
        abfrage.pers_nr = pers_nr;
        abfrage.von = von;
        abfrage.bis = bis;
        abfrage.mehrKonto = einstellungText("zkto_mehr");
        abfrage.auft_nr = getAuftPers->text().trimmed(); // as the list reads
        auto gelesen = vz::buch::buchungenLesen(*s, abfrage);
        auto neu = gelesen ? listenzeilenAnhaengen(*gelesen, satzid) : vz::db::Result<QList<QStringList>>(gelesen.error());
        if (!neu) {
            glDatenfehler(neu.error());
            CursorFuellen();
            return;
        }
        zeilen += *neu;
    }
    butUebverloe->setEnabled(!nurLesen());
    listeZeigen(zeilen);
}

void schnellerfassung::gebuchteZeileWaehlen(const Schnellerfassungseintrag &e)
{
    vz::db::Cursor *b = datensitzung()->cursor(kBuchen);
    if (!b || m_gebuchteDisps.isEmpty())
        return;
    int satzid = 0;
    QDate tag;
    int disp = 0;
    for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip()) {
        const int d = b->value(QStringLiteral("disp_nr")).toInt();
        const QDate datum = b->value(QStringLiteral("datum")).toDate();
        if (!m_gebuchteDisps.contains(d) || b->value(QStringLiteral("auft_nr")).toString().trimmed() != e.auft_nr)
            continue;
        if (satzid == 0 || datum > tag || (datum == tag && d > disp)) {
            satzid = b->value(QStringLiteral("satzid")).toInt();
            tag = datum;
            disp = d;
        }
    }
    if (const int zeile = satzid != 0 ? zeileVonSatzid(satzid) : -1; zeile >= 0)
        oleListbox->setListIndex(zeile);
}

void schnellerfassung::nachDemSpeichern(const Schnellerfassungseintrag &e)
{
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"abam_nr\", \"uhst_nr\", \"ehst_nr\", \"auftlimit\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {e.auft_nr}));
    if (!r || r->rows.isEmpty())
        return;
    const QList<QVariant> &k = r->rows.first();
    const QDate tag = e.bisDatum.isValid() && e.bisDatum >= e.datum ? e.bisDatum : e.datum;
    bhBudgetKontrollieren(tag.year(), k.value(0).toString(), k.value(1).toString(), k.value(2).toString());
    const double limit = k.value(3).toDouble();
    if (m_optionen.limitwarnung && limit != 0 && bhAuftLimitCheck(e.auft_nr, 75, limit) >= 75) {
        vz::XbildFormat f;
        f.point = u',';
        f.separator = u'.';
        const QString betrag = vz::xbildNumber([limit](int d) { return vz::xbildRounded(limit, d); },
                                               vz::splitXbild(QStringLiteral("###,###.## €")), f);
        glMeldung(QStringLiteral("Achtung: \n\nDas Auftragslimit ist zu 75%  gebucht!\n\nLIMIT:   ") + betrag
                  + QStringLiteral("\n"));
    }
}

bool schnellerfassung::buchen(const Schnellerfassungseintrag &e, QString &meldung, QStringList &hinweise)
{
    auto s = datensitzung();
    const bool aendern = m_modus == Modus::Aendern;
    QList<Teammitglied> personen;
    if (aendern)
        personen.append({true, pers_nr, {}});
    else
        for (const Teammitglied &m : team())
            if (m.aktiv)
                personen.append(m);
    // Every draft is staged first (working cursors are made outside a
    // transaction, and every question is asked before it) and read as
    // values; then one level writes them all.
    QList<vz::buch::Entwurfswerte> entwuerfe;
    QStringList entwurfPerson; // the person of each draft ("" for the moved booking's delete)
    QList<QStringList> entwurfSpur; // the trace lines of each draft's writes
    m_dispJePerson.clear();
    m_gebuchteDisps.clear();
    m_mehrarbeitGestagtEntfernt = false;
    const bool verschieben = aendern && e.datum != m_geladenesDatum;
    if (verschieben) {
        // the old booking goes in the same level as the new one is written
        auto geladen = entwurfFuellen(false);
        if (!geladen) {
            meldung = geladen.error().text;
            return false;
        }
        vz::buch::Buchungsentwurf &alt = **geladen;
        alt.modusNeu = false;
        alt.maske.cAuft_Nr = m_geladenAuftrag;
        alt.maske.nDisp_Nr = m_geladenDisp;
        alt.maske.dDispDat = m_geladenesDatum;
        vz::db::Cursor *disp = alt.cursor(Staging::Disp);
        if (disp && disp->first() && disp->onRow())
            if (const vz::db::Status weg = alt.loeschen(Staging::Disp, disp->recno()); !weg) {
                meldung = weg.error().text;
                return false;
            }
        for (Staging st : {Staging::Pers, Staging::Fuma}) {
            vz::db::Cursor *c = alt.cursor(st);
            QList<qint64> saetze;
            for (vz::db::Status x = c->first(); x && c->onRow(); x = c->skip())
                saetze << c->recno();
            for (qint64 r : saetze)
                if (const vz::db::Status weg = alt.loeschen(st, r); !weg) {
                    meldung = weg.error().text;
                    return false;
                }
        }
        auto w = entwurfSchreiben(alt);
        if (!w) {
            meldung = w.error().text;
            return false;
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
    const QString saldo2 = einstellungText("zkto_saldo2");
    bool ersterMitMenge = true;
    for (const Teammitglied &person : personen) {
        nutzungProtokollieren(person.pers_nr, e.datum);
        auto tage = vz::buch::tageMitFehlzeit(*s, person.pers_nr, ProjektUmgebung().text(QStringLiteral("zkto_fehl")),
                                              e.tage());
        if (!tage) {
            meldung = tage.error().text;
            return false;
        }
        for (const QDate &tag : *tage)
            if (tagDoppeltFragen(e, tag))
                plan.append({person.pers_nr, tag, ersterMitMenge});
        ersterMitMenge = false;
        // the second balance of a person without a staff record is not written
        if (m_optionen.protokoll && !saldo2.isEmpty() && personName(person.pers_nr) == QLatin1String(">>>>> Fehlt <<<<<"))
            glLogbuch(QStringLiteral("Fehler bei Saldo2 - Prozedur: speichern"));
    }
    // the last pass on the last day booked closes the order
    qsizetype abschluss = -1;
    for (qsizetype i = 0; i < plan.size(); ++i)
        if (abschluss < 0 || plan.at(i).tag >= plan.at(abschluss).tag)
            abschluss = i;
    const bool erledigen = getctrlErledigt && getctrlErledigt->isEnabled() && getctrlErledigt->isChecked();
    const bool neu = !aendern || verschieben;
    bool fahrzeugeGebucht = false;
    double letzterSatz = e.stdsatz;
    for (qsizetype pass = 0; pass < plan.size(); ++pass) {
        const Tagespass &p = plan.at(pass);
        const QDate &tag = p.tag;
        QStringList spur;
        auto bereit = entwurfFuellen(neu);
        if (!bereit) {
            meldung = bereit.error().text;
            return false;
        }
        vz::buch::Buchungsentwurf &entwurf = **bereit;
        entwurf.modusNeu = neu;
        entwurf.maske.cAuft_Nr = e.auft_nr;
        entwurf.maske.nDisp_Nr = neu ? 0 : m_geladenDisp;
        entwurf.maske.dDispDat = tag;
        entwurf.maske.cAart_Nr = e.aart_nr;
        vz::db::RowValues dispWerte{
            {QStringLiteral("auft_nr"), e.auft_nr},       {QStringLiteral("dispdat"), tag},
            {QStringLiteral("aart_nr"), e.aart_nr},       {QStringLiteral("text"), e.text},
            {QStringLiteral("obje_nr"), e.obje_nr},       {QStringLiteral("kost_nr"), e.kost_nr},
            {QStringLiteral("stra_nr"), e.stra_nr},       {QStringLiteral("orts_nr"), e.orts_nr},
            {QStringLiteral("pers_nr"), p.pers_nr},       {QStringLiteral("menge"), p.ersterMitMenge ? e.menge : 0.0},
            {QStringLiteral("plan_nr"), e.plan_nr},       {QStringLiteral("anfrage_nr"), anfrage_nr},
            {QStringLiteral("dispanzstd"), e.anzstd},     {QStringLiteral("dispvonuhr"), e.vonuhr},
            {QStringLiteral("dispbisuhr"), e.bisuhr},     {QStringLiteral("dispvonfv"), e.vonfv},
            {QStringLiteral("dispbisfv"), e.bisfv},       {QStringLiteral("zkto_nraar"), m_aartZkto}};
        if (m_optionen.personalkostenzeile) {
            // the older form books no quantity and no activity account
            dispWerte.remove(QStringLiteral("menge"));
            dispWerte.remove(QStringLiteral("zkto_nraar"));
        }
        // the cost vehicle; a stored disposition keeps its own while the mask names none
        if (neu || !kostenFumaNr.trimmed().isEmpty()) {
            dispWerte.insert(QStringLiteral("satzart"), kostenSatzart);
            dispWerte.insert(QStringLiteral("fuma_nr"), kostenFumaNr);
        }
        vz::db::RowValues auftWerte{{QStringLiteral("auft_nr"), e.auft_nr}};
        // the order closed on the last day booked (its closing and the closed
        // dispositions carry that day)
        if (erledigen && pass == abschluss)
            auftWerte.insert(QStringLiteral("status"), 3);
        if (const vz::db::Status st = entwurf.kopfStagen(auftWerte, dispWerte); !st) {
            meldung = st.error().text;
            return false;
        }
        spur << (neu ? QStringLiteral("Insert Auftdisp") : QStringLiteral("Update Auftdisp 1"));
        const QDateTime ts(tag, vz::Clock::now().time());
        // the person's rate on the day by the order's rate kind (another
        // kind keeps the rate the field shows)
        letzterSatz = stundensatzFuer(p.pers_nr, tag).value_or(e.stdsatz);
        // the older form works the surcharge amounts out again for the day and its rate
        const vz::buch::Zuschlagsslots zuschlaege =
            m_optionen.zuschlaegeJeTag ? zuschlagsbetraegeFuer(p.pers_nr, tag, letzterSatz) : zuschlagsslots();
        if (m_optionen.zuschlaegeJeTag)
            for (std::size_t i = 0; i < zuschlaege.size(); ++i)
                getZktoBetrag[i]->setWert(zuschlaege[i].betrag);
        const vz::db::RowValues persWerte{
            {QStringLiteral("pers_nr"), p.pers_nr}, {QStringLiteral("anzstd"), e.anzstd},
            {QStringLiteral("estdsatz"), letzterSatz}, {QStringLiteral("vonuhr"), e.vonuhr},
            {QStringLiteral("bisuhr"), e.bisuhr},   {QStringLiteral("vonfv"), e.vonfv},
            {QStringLiteral("bisfv"), e.bisfv},     {QStringLiteral("ts"), ts}};
        if (neu) {
            if (auto r = entwurf.hinzufuegen(Staging::Pers, persWerte); !r) {
                meldung = r.error().text;
                return false;
            }
            spur << QStringLiteral("Insert Auftpers");
        } else {
            vz::db::Cursor *c = entwurf.cursor(Staging::Pers);
            for (vz::db::Status x = c->first(); x && c->onRow(); x = c->skip())
                if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == p.pers_nr) {
                    vz::db::RowValues w = persWerte;
                    w.remove(QStringLiteral("ts")); // a changed line keeps its stamp
                    if (const vz::db::Status geaendert = entwurf.aendern(Staging::Pers, c->recno(), w); !geaendert) {
                        meldung = geaendert.error().text;
                        return false;
                    }
                    spur << QStringLiteral("Update Auftpers");
                    break;
                }
        }
        // the vehicles once per take-over, with the mask person
        if ((!fahrzeugeGebucht || m_optionen.fahrzeugeJedenTag) && p.pers_nr == pers_nr) {
            if (const vz::db::Status st = fahrzeugeStagen(entwurf, e, tag, neu, spur); !st) {
                meldung = st.error().text;
                return false;
            }
            fahrzeugeGebucht = true;
        }
        // the ledger row's trace: the order's vehicle corrected or new, else the cost vehicle's anew
        if (auto k = s->query(vz::db::Query(QStringLiteral("SELECT \"fuma_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                            {e.auft_nr}));
            k && !k->rows.isEmpty() && !k->rows.first().value(0).toString().trimmed().isEmpty()) {
            spur << (neu ? QStringLiteral("Insert FUMAkost") : QStringLiteral("Update FUMAkost"));
        } else {
            if (!neu)
                spur << QStringLiteral("Update FUMAkost");
            if (!kostenFumaNr.trimmed().isEmpty())
                spur << QStringLiteral("Insert FUMAkost 2");
        }
        spur << QStringLiteral("Insert Auftdisp bei FUMAkost");
        // the person's time values of the day: attendance, surcharges, pause,
        // overtime, missing time, the sums and balances
        if (const vz::db::Status st = zeitwerteStagen(entwurf, e, p.pers_nr, tag, neu, zuschlaege); !st) {
            meldung = st.error().text;
            return false;
        }
        spur << QStringLiteral("Zeitwert Gesamt");
        auto w = entwurfSchreiben(entwurf);
        if (!w) {
            meldung = w.error().text;
            return false;
        }
        entwuerfe << *w;
        entwurfPerson << p.pers_nr;
        entwurfSpur << spur;
    }
    // One level over every person and day: all of it is stored, or none.
    const vz::buch::Schreiboptionen optionen = schreiboptionen();
    // the form's one writer: a rolled back take-over leaves nothing of its
    // save pending in the writer's cursors, so the retry writes it once
    vz::buch::Dispositionsschreiber &schreiber = *m_schreiber;
    QStringList spur; // the trace of what the level wrote, written once it has ended
    const auto ende = [&](bool ok) {
        spurSchreiben(spur);
        return ok;
    };
    vz::db::Transaction t(*s);
    if (!t.ok()) {
        meldung = t.status().error().text;
        return false;
    }
    QStringList gesammelt;
    neuedisp_nr = 0;
    for (qsizetype i = 0; i < entwuerfe.size(); ++i) {
        const vz::buch::Schreibergebnis r = schreiber.schreiben(entwuerfe.at(i), optionen);
        if (!r.ok) {
            meldung = r.meldung;
            t.abandon();
            neuedisp_nr = 0;
            return ende(false);
        }
        spur += entwurfSpur.at(i);
        gesammelt += r.hinweise;
        if (!entwurfPerson.at(i).isEmpty()) {
            neuedisp_nr = r.dispNr;
            m_dispJePerson.insert(entwurfPerson.at(i), r.dispNr);
            if (entwurfPerson.at(i) == pers_nr)
                m_gebuchteDisps << r.dispNr;
        }
        if (verschieben && i == 0) {
            // the moved booking's own disposition goes with its lines
            // (through an unbuffered handle of its own, so that a rollback
            // leaves nothing pending in the form's tables)
            auto disp = s->use(QStringLiteral("auftdisp"), QStringLiteral("sfAuftdisp"),
                               vz::db::CursorOptions::ordered(QStringLiteral("auftdisp_1")));
            vz::db::Status weg = disp ? vz::db::Status() : vz::db::Status(disp.error());
            if (disp) {
                auto da = (*disp)->seek(m_geladenAuftrag.leftJustified(20) +
                                        QString::number(m_geladenDisp).rightJustified(6));
                if (da && *da)
                    weg = (*disp)->remove();
                s->close(QStringLiteral("sfAuftdisp"));
            }
            if (!weg) {
                meldung = weg.error().text;
                t.abandon();
                neuedisp_nr = 0;
                return ende(false);
            }
        }
    }
    // a lowered booking may end the day's overtime: removed on every booking
    // of the day, inside the take-over's level
    m_mehrarbeitEntfernt = false;
    if (aendern && !verschieben && m_optionen.mehrarbeitEntfernen) {
        const auto entfernt = bhMehrarbeitLoeschen(pers_nr, einstellungText("zkto_mehr").leftJustified(10), e.datum);
        if (!entfernt) {
            // refused inside the level: reported after the rollback
            meldung = entfernt.error().text;
            t.abandon();
            neuedisp_nr = 0;
            return ende(false);
        }
        m_mehrarbeitEntfernt = *entfernt;
    }
    m_mehrarbeitEntfernt =
        m_optionen.mehrarbeitEntfernen && (m_mehrarbeitEntfernt || (aendern && m_mehrarbeitGestagtEntfernt));
    if (m_planSchliessen && e.plan_nr != 0)
        if (const vz::db::Status st = plan_StatErledigt(*s, e.auft_nr, e.plan_nr); !st) {
            meldung = st.error().text;
            t.abandon();
            neuedisp_nr = 0;
            return ende(false);
        }
    if (const vz::db::Status st = t.commit(); !st) {
        meldung = st.error().text;
        neuedisp_nr = 0;
        return ende(false);
    }
    // the removal leaves the form's time values standing on a row it deleted:
    // the day figures read them next
    if (m_mehrarbeitEntfernt)
        if (vz::db::Cursor *zw = s->cursor(QStringLiteral("zeitwert")))
            (void)zw->first();
    hinweise += gesammelt;
    getStdSatz->setWert(letzterSatz);
    return ende(true);
}
