// Around the quick entry's save (programs/buchutil/schnellerfassungspeichern.h):
// its input filled from the mask and the form's state, and the list after a
// take-over.

#include "forms/schnellerfassung/veauftff.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/schnellerfassungspeichern.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"

#include <QCheckBox>
#include <QSet>

using vz::buch::Schnellerfassungseintrag;

namespace {

const QString kBuchen = QStringLiteral("curBuchen");

} // namespace

// Gathers what the save needs from three places: the entry given, the values remembered when a
// booking was loaded, and the fields of the mask. It saves nothing itself.
vz::buch::Speichereingabe schnellerfassung::speichereingabe(const Schnellerfassungseintrag &e)
{
    vz::buch::Speichereingabe ein;
    ein.eintrag = e;
    ein.aendern = m_modus == Modus::Aendern;
    ein.geladenAuftrag = m_geladenAuftrag;
    ein.geladenDisp = m_geladenDisp;
    ein.geladenesDatum = m_geladenesDatum;
    ein.geladeneSatzid = m_geladeneSatzid;
    // Only a new booking carries the active team members' numbers; for a change `personen` stays
    // empty.
    if (!ein.aendern)
        for (const Teammitglied &m : team())
            if (m.aktiv)
                ein.personen << m.pers_nr;
    ein.liste = datensitzung()->cursor(kBuchen);
    ein.doppeltFragen = m_layout.code == QLatin1String("1");
    ein.kostenSatzart = kostenSatzart;
    ein.kostenFumaNr = kostenFumaNr;
    ein.aartZkto = m_aartZkto;
    ein.anfrage_nr = anfrage_nr;
    ein.fehlZkto = getZkto_Fehl->text();
    ein.fehlStunden = stundenWert(getFehl);
    // The pointer is tested first, so a form without the box gives false. A disabled box counts as
    // not ticked, even if its tick still shows.
    ein.erledigen = getctrlErledigt && getctrlErledigt->isEnabled() && getctrlErledigt->isChecked();
    ein.planSchliessen = m_planSchliessen;
    // `r` refers into `ein`, so the lines below change only this one input and `m_optionen` keeps
    // its values. The copy must come first, since it overwrites all the rules; the two flags after
    // it are derived from the copied `protokoll`.
    vz::buch::Speicherregeln &r = ein.regeln;
    r = m_optionen.speichern;
    r.nutzungProtokoll = r.protokoll && (programm == QLatin1String("VR_BUCHEN") || programm == QLatin1String("VR_PLANUNG"));
    r.spur = lTrack && r.protokoll;
    return ein;
}

// Adds the bookings just saved to the rows already listed, in the cursor and in the list box
// alike. `m_gebuchteDisps` decides which bookings count as just saved; if it is empty nothing
// happens.
void schnellerfassung::gebuchteZeilenListen(const Schnellerfassungseintrag &e)
{
    auto s = datensitzung();
    vz::db::Cursor *b = s->cursor(kBuchen);
    if (!b || m_gebuchteDisps.isEmpty())
        return;
    // a changed booking's row goes; its successor is read as stored
    int satzid = 0;
    // The highest `satzid` is taken before the changed row is removed, so its number is not given
    // out again. With 7 as the highest, two new rows get 8 and 9.
    for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip())
        satzid = std::max(satzid, b->value(QStringLiteral("satzid")).toInt());
    if (m_modus == Modus::Aendern && m_geladeneSatzid != 0) {
        if (const int z = zeileVonSatzid(m_geladeneSatzid); z >= 0)
            oleListbox->RemoveItem(z);
        // The seek by `satzid` needs order `buchen_3`; `buchen_1` is set again afterwards, whether
        // or not a row was found or removed.
        if (b->setOrder(QStringLiteral("buchen_3"))) {
            if (auto da = b->seek(m_geladeneSatzid); da && *da)
                if (const vz::db::Status weg = b->remove(); !weg)
                    glDatenfehler(weg.error()); // the booking stands; its old list row stays
            (void)b->setOrder(QStringLiteral("buchen_1"));
        }
        // Cleared so that a second call does not look for the replaced row again.
        m_geladeneSatzid = 0;
    }
    vz::buch::Listenabfrage abfrage;
    abfrage.pers_nr = pers_nr;
    abfrage.von = e.datum;
    // An end date that is missing or before the start falls back to the start: from the 10th to
    // the 8th reads the 10th only.
    abfrage.bis = e.bisDatum.isValid() && e.bisDatum >= e.datum ? e.bisDatum : e.datum;
    abfrage.mehrKonto = ProjektUmgebung().text("zkto_mehr").trimmed();
    abfrage.auft_nr = e.auft_nr;
    auto gelesen = vz::buch::buchungenLesen(*s, abfrage);
    if (!gelesen) {
        glDatenfehler(gelesen.error());
        return;
    }
    vz::buch::Listenoptionen o;
    o.stundenMinuten = ProjektUmgebung().trimmedFlag("VEAUFTFFEingabeInStundenMinuten");
    o.ohneKm = true;
    o.jetzt = vz::Clock::now().time();
    // The box is emptied further down, so its rows are first copied out cell by cell, with columns
    // counted from 1.
    QList<QStringList> zeilen;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        QStringList z;
        for (int c = 1; c <= vz::buch::kListenSpalten; ++c)
            z << oleListbox->CellText(i, c);
        zeilen << z;
    }
    QString neueZeile;
    // The query covers person, days and order and can also return older bookings, which are passed
    // over by their `disp_nr`.
    for (vz::buch::Gelesenebuchung &g : *gelesen) {
        if (!m_gebuchteDisps.contains(g.disp_nr))
            continue;
        g.b.satzid = ++satzid;
        // the older form's row keeps no quantity, overtime (nor its "(m)") or
        // kilometres of slots 5 and 6; its place column is the object
        g.menge = 0;
        g.b.mehr = 0;
        // The index counts from 0, so 4 is slot 5; with four vehicles or fewer the loop does
        // nothing.
        for (qsizetype i = 4; i < g.b.fahrzeuge.size(); ++i)
            g.b.fahrzeuge[i].km = 0;
        // A failed append leaves before the list box is cleared, so the box still shows its
        // previous rows.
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

// Reads again only the days that lie both in the booking and in the search range: their rows leave
// the cursor and the copied list, then come back as stored. Wherever that can't be done, or a step
// fails, `CursorFuellen` builds the whole list instead.
void schnellerfassung::gebuchteTageListen(const Schnellerfassungseintrag &e, bool verschoben)
{
    auto s = datensitzung();
    vz::db::Cursor *b = s->cursor(kBuchen);
    // the list of the search range: only the days booked are read again (a
    // change that ends the day's overtime changes every row of the day); a
    // moved booking's list is filled anew
    const QDate suchVon = getsuchenVonDatum->datum(), suchBis = getsuchenBisDatum->datum();
    // The booked days are cut to the search range; an empty search date sets no limit. Booked 3rd
    // to 10th and searched 5th to 8th gives 5th to 8th. Searched from the 12th, `von` ends up
    // after `bis`: no row matches below, nothing is read, and the list is shown with its rows
    // unchanged.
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
    // One pass collects the highest `satzid` of all rows, and for the affected days the record
    // numbers for the cursor and the key cells for the list box.
    for (vz::db::Status st = b->first(); st && b->onRow(); st = b->skip()) {
        const int id = b->value(QStringLiteral("satzid")).toInt();
        satzid = std::max(satzid, id);
        const QDate d = b->date("datum");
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
        // The old records must go before the new ones are appended, or those days would stand in
        // the cursor twice.
        if (const vz::db::Status st = b->removeRecords(saetze); !st) {
            glDatenfehler(st.error());
            CursorFuellen();
            return;
        }
        vz::buch::Listenabfrage abfrage;
        abfrage.pers_nr = pers_nr;
        abfrage.von = von;
        abfrage.bis = bis;
        abfrage.mehrKonto = ProjektUmgebung().text("zkto_mehr").trimmed();
        abfrage.auft_nr = getAuftPers->text().trimmed(); // as the list reads
        auto gelesen = vz::buch::buchungenLesen(*s, abfrage);
        // A failed read is passed on as a failed result, so the one check below covers both
        // reading and appending.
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

// Makes the latest of the bookings just saved the current row, limited to the order of the entry.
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
        const QDate datum = b->date("datum");
        if (!m_gebuchteDisps.contains(d) || b->trimmedText("auft_nr") != e.auft_nr)
            continue;
        // The later day wins, and on the same day the higher `disp_nr`. From 4th/12, 5th/9 and
        // 5th/11 the last is chosen. A `satzid` of 0 means that none is chosen yet.
        if (satzid == 0 || datum > tag || (datum == tag && d > disp)) {
            satzid = b->value(QStringLiteral("satzid")).toInt();
            tag = datum;
            disp = d;
        }
    }
    // Without a match, or when the row is not in the list box, the selection stays as it is.
    if (const int zeile = satzid != 0 ? zeileVonSatzid(satzid) : -1; zeile >= 0)
        oleListbox->setListIndex(zeile);
}

