/*
 * Brings a stored scanner batch onto the form's working cursor and carries out the small edits the
 * form makes to all lines or to the current one. A load tries the correction copy first, then the
 * reader's answer or the Opticon lines, and runs the line rules on what did not come from the
 * copy. Every load ends by reading the finished lines once more to set the count and the tour and
 * surcharge flags. The cursors live in the session, so loading, reloading, person edits and
 * deletions all work on the same lines, and a reload relies on what the load before it left there.
 */
#include "programs/stapelutil/scanoeffnung.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scanbuchung.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelnummer.h"

#include <cmath>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace vz::stap {

Result<std::optional<Scanstapelkopf>> scanstapelkopfLesen(Session &sitzung, qint64 stapel)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"stapel\", \"bez\", \"pers_nr\", \"unit_nr\", \"firm_nr\", "
                                                "\"dateiname\", \"status\", \"editor\", \"edit_time\" FROM {mob_scan} "
                                                "WHERE \"stapel\" = ?"),
                                 {stapelFeldwert(QStringLiteral("mob_scan"), stapel)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Scanstapelkopf>();
    const auto &z = r->rows.front();
    Scanstapelkopf k;
    // The number asked for stands in when the stored field yields none, so the head always carries
    // a usable batch number.
    k.stapel = stapelAusFeld(z.at(0)).value_or(stapel);
    k.bez = z.at(1).toString().trimmed();
    k.pers_nr = z.at(2).toString().trimmed();
    k.unit_nr = z.at(3).toString().trimmed();
    k.firm_nr = z.at(4).toString().trimmed();
    k.dateiname = z.at(5).toString().trimmed();
    // Upper-cased here so that later comparisons with the status letters need not care about case.
    k.status = z.at(6).toString().trimmed().toUpper();
    k.editor = z.at(7).toString().trimmed();
    k.edit_time = z.at(8).toDateTime();
    return std::optional<Scanstapelkopf>(k);
}

Result<bool> offeneScanstapelVorhanden(Session &sitzung)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT COUNT(*) FROM {mob_scan} WHERE \"status\" IN (?, ?)"),
                                 {QString(kStatusKorrektur), QString(kStatusKorrigiert)}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
}

QString keineScanstapelMeldung(Scanvariante variante)
{
    // each variant keeps its own wording
    return variante == Scanvariante::Opticon ? QStringLiteral("Es sind keine Buchunstapel vorhanden!\n")
                                             : QStringLiteral("Es sind keine Buchungstapel vorhanden");
}

QString scanstapelLabel(qint64 stapel)
{
    // Ten is a minimum width: a longer number widens the label and is not cut.
    return QStringLiteral("Stapel  - %1").arg(stapel, 10);
}

QString letzteAenderungText(const QString &editor, const QDateTime &zeit)
{
    const QString e = editor.trimmed();
    if (e.isEmpty())
        return {};
    // Both values go in with one `arg` call, so a "%2" inside the editor's name is not taken for
    // the place of the date.
    return QStringLiteral("(Letzte Änderung: %1 am %2)").arg(e, zeit.date().toString(QStringLiteral("dd.MM.yyyy")));
}

QString neuMaximumText(double maxStunden)
{
    // Rounded, not truncated: 8.2 * 100 is slightly below 820 in binary and would otherwise show
    // as " 819".
    return QStringLiteral("%1").arg(qint64(std::llround(maxStunden * 100.0)), 4);
}

QString pruefungVorbedingung(qint64 stapel, int zeilen, const QString &persNr)
{
    // The tests run from the batch down to the person and only the first gap is named: batch 7
    // without lines and without a person answers `kScanKeineZeilen`.
    if (stapel <= 0)
        return kScanKeinStapel.toString();
    if (zeilen <= 0)
        return kScanKeineZeilen.toString();
    if (persNr.trimmed().isEmpty())
        return kScanOhnePerson.toString();
    return {};
}

QString pruefungOkFrage(int scanModus)
{
    return QStringLiteral("Die Eingaben des Buchungsstapels sind in Ordnung!\n\n")
           + (scanModus == kScanModusKorrektur ? QStringLiteral("Sollen die Buchungen als korrigiert gekennzeichnet werden?")
                                               : QStringLiteral("Sollen die Buchungen durchgeführt werden?"));
}

namespace {

// The surcharge and tour flags of the lines as loaded.
Status merkmaleLesen(Session &sitzung, Scanladung &l)
{
    // The flags are only ever raised here, so `l` must come in with them false. Any value other
    // than 0 raises a surcharge flag, negative hours included.
    auto zeilen = scanzeilenLesen(sitzung);
    if (!zeilen)
        return zeilen.error();
    l.zeilen = int(zeilen->size());
    for (const RowValues &z : std::as_const(*zeilen)) {
        if (istTourzeile(z))
            l.tour = true;
        for (const char *f : {"zkstd1", "zkstd2"})
            if (z.value(QString::fromLatin1(f)).toDouble() != 0)
                l.zktoAuft = true;
        for (const char *f : {"zktstd1", "zktstd2", "zktstd3", "zktstd4"})
            if (z.value(QString::fromLatin1(f)).toDouble() != 0)
                l.zktoTag = true;
    }
    return {};
}

// The document reader's line rules over `curScan` as it stands.
Status ausScanFuellen(Session &sitzung, const Scanregeln &regeln, const Scanstapelkopf &kopf,
                      const Scanladeangaben &angaben, Scanladung &l)
{
    // persons 2 to 5 come from the line the reader's cursor stands on: the
    // last one it appended
    if (auto scan = sitzung.cursorOrError(QString(kCurScan)); !scan)
        return scan.error();
    else if (Status st = (*scan)->last(); !st)
        return st;
    // Built after the cursor was placed, because `cursorfuellen` takes the further persons from
    // the line `curScan` stands on.
    Scanfuellangaben f;
    f.stapel = kopf.stapel;
    f.pers_nr = kopf.pers_nr;
    f.stundenMinuten = angaben.stundenMinuten;
    f.frage = angaben.frage;
    f.quellen = angaben.quellen;
    auto r = cursorfuellen(sitzung, regeln, f);
    if (!r)
        return r.error();
    l.fuellung = *r;
    l.weiterePersonen = r->weiterePersonen;
    if (r->fahrzeugkosten)
        l.fahrzeugkostenMeldung = r->fahrzeugkostenMeldung;
    return {};
}

// The line rules run only when the loading reports lines; for an empty batch `fuellung` keeps its
// defaults and no vehicle cost message is given.
Status opticonAusLadung(Session &sitzung, const Scanregeln &regeln, qint64 stapel, Scanladung &l)
{
    auto o = opticonLaden(sitzung, stapel);
    if (!o)
        return o.error();
    l.ausKopie = o->ausKopie;
    l.weiterePersonen = o->ladung.weiterePersonen;
    if (o->ladung.zeilen > 0) {
        auto f = opticonFuellen(sitzung, regeln);
        if (!f)
            return f.error();
        l.fuellung = *f;
        if (f->fahrzeugkosten)
            l.fahrzeugkostenMeldung = f->fahrzeugkostenMeldung;
    }
    return {};
}

} // namespace

Result<Scanladung> scanstapelLaden(Session &sitzung, const Scanregeln &regeln, const Scanstapelkopf &kopf,
                                   const Scanladeangaben &angaben)
{
    Scanladung l;
    // Four empty entries are set up front, so persons 2 to 5 can be read by index even when a
    // refused reader answer ends the load early.
    l.weiterePersonen = QStringList(4, QString());
    // Emptying comes first: the batch call expects an empty `curScan`, and lines of the batch
    // shown before must not mix with the new ones.
    if (Status st = scancursorLeeren(sitzung); !st)
        return st.error();
    if (regeln.variante == Scanvariante::Opticon) {
        if (Status st = opticonAusLadung(sitzung, regeln, kopf.stapel, l); !st)
            return st.error();
    } else {
        auto k = korrekturkopieLaden(sitzung, kopf.stapel);
        if (!k)
            return k.error();
        if (k->zeilen > 0) {
            l.ausKopie = true;
            l.weiterePersonen = k->weiterePersonen;
        } else {
            Leserkopf lk{kopf.stapel, kopf.pers_nr, kopf.unit_nr, kopf.dateiname};
            auto e = stapelzeilenHolen(sitzung, angaben.aufruf, lk);
            if (!e)
                return e.error();
            // A refusal is a result and not an error. It returns before the flags are read, so the
            // form gets 0 lines, no flags and the reader's message.
            if (e->ausgang != Leserausgang::Uebernommen) {
                l.lesermeldung = e->meldung;
                return l;
            }
            l.datei = e->datei;
            if (Status st = ausScanFuellen(sitzung, regeln, kopf, angaben, l); !st)
                return st.error();
        }
    }
    // Has to follow the copy or the filling, since it reads the lines these have put into the
    // working cursor.
    if (Status st = merkmaleLesen(sitzung, l); !st)
        return st.error();
    return l;
}

// Unlike `scanstapelLaden` it does not empty the cursors first: `curScan` holds the only lines the
// document reader delivered, and they are filled again from there. `datei` and `lesermeldung` stay
// empty because no reader runs, so a caller that still needs the path must keep it from the first
// load.
Result<Scanladung> scanstapelNeuLaden(Session &sitzung, const Scanregeln &regeln, const Scanstapelkopf &kopf,
                                      const Scanladeangaben &angaben)
{
    Scanladung l;
    l.weiterePersonen = QStringList(4, QString());
    if (regeln.variante == Scanvariante::Opticon) {
        if (Status st = opticonAusLadung(sitzung, regeln, kopf.stapel, l); !st)
            return st.error();
    } else {
        // the copy when one is stored now; else the lines as the reader left them
        auto k = korrekturkopieLaden(sitzung, kopf.stapel);
        if (!k)
            return k.error();
        if (k->zeilen > 0) {
            l.ausKopie = true;
            l.weiterePersonen = k->weiterePersonen;
        } else if (Status st = ausScanFuellen(sitzung, regeln, kopf, angaben, l); !st) {
            return st.error();
        }
    }
    if (Status st = merkmaleLesen(sitzung, l); !st)
        return st.error();
    return l;
}

Status scanpersonSetzen(Session &sitzung, int slot, const QString &persNr)
{
    // A slot outside 1 to 5 changes nothing and still counts as success.
    if (slot < 1 || slot > 5)
        return {};
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    const QString feld = slot == 1 ? QStringLiteral("pers_nr") : QStringLiteral("pers_nr%1").arg(slot);
    // Position and filter are kept because the pass below needs the filter off, so that hidden
    // lines get the person too.
    const qint64 hier = c.recno();
    const vz::db::Condition filter = c.filter();
    if (Status st = c.setFilter({}); !st)
        return st;
    Status ergebnis;
    if (Status st = c.first(); !st)
        ergebnis = st;
    while (ergebnis && c.onRow()) {
        // Lines that already hold the number are not written, which leaves them unchanged in the
        // buffer.
        if (c.trimmedText(feld) != persNr.trimmed())
            if (Status st = c.replace(feld, persNr.trimmed()); !st) {
                ergebnis = st;
                break;
            }
        if (Status st = c.skip(); !st)
            ergebnis = st;
    }
    // Filter and position are put back after a failed pass as well. `ergebnis` keeps the first
    // error, and a later one counts only when there was none.
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    if (hier > 0)
        if (Status st = c.go(hier); !st && ergebnis)
            ergebnis = st;
    return ergebnis;
}

Result<int> scanzeileLoeschen(Session &sitzung)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    // With the cursor on no line nothing is removed, and the answer is simply the present count.
    if (c.onRow())
        if (Status st = c.remove(); !st)
            return st.error();
    auto n = scanzeilenZahl(sitzung);
    if (!n)
        return n.error();
    // The form continues on the first line, since the removed one can no longer be the current
    // line.
    if (Status st = c.first(); !st)
        return st.error();
    return *n;
}

Result<int> scanzeilenZahl(Session &sitzung)
{
    auto zeilen = scanzeilenLesen(sitzung);
    if (!zeilen)
        return zeilen.error();
    return int(zeilen->size());
}

} // namespace vz::stap
