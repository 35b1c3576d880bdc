/*
 * Carries out the commands on an open batch: check, save, book, restore, page, and add or delete
 * work lines with their staff, vehicle and material rows. The rows are held in cursors of the
 * caller's session, and Befehlsstand carries the state from one command to the next. A passing
 * check sets its mark `geprueft`, the save books only with that mark, and the book command runs
 * through the save. The line commands start from the row `curStapel` stands on and find its detail
 * rows by the tie of the generation. Failures of the data layer come back as errors, refusals as
 * messages or false.
 */
#include "programs/stapelutil/stapelbefehle.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/stapelbildung.h"
#include "programs/stapelutil/stapelnummer.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kScan = QStringLiteral("mob_scan");

// Pads with blanks on the left to five places, so 42 gives three blanks and "42"; a longer number
// is not cut.
QString nr5(qint64 stapel)
{
    return QStringLiteral("%1").arg(stapel, 5);
}

Result<Cursor *> offen(Session &s, QLatin1StringView alias)
{
    return s.cursorOrError(QString(alias));
}


// The highest `id` of the cursor's rows (0 without rows).
Result<int> hoechsteId(Cursor &c)
{
    int hoechste = 0;
    if (Status st = jedeZeile(c, [&](const Cursor &z) { hoechste = std::max(hoechste, int(z.number("id"))); }); !st)
        return st.error();
    return hoechste;
}

// Whether a detail row belongs to the work line, as the generation ties them.
bool gehoertZu(const Generationsregeln &regeln, const Cursor &detail, const RowValues &zeile)
{
    // One generation ties by time stamp, the other by the line's id. Only the key of the given
    // generation is compared, so a row whose other key differs still belongs to the line.
    if (regeln.bindungUeberZeitstempel)
        return detail.value(QStringLiteral("disp_ts")).toDateTime() == zeile.value(QStringLiteral("disp_ts")).toDateTime();
    return int(detail.number("id_disp")) == zeile.value(QStringLiteral("id")).toInt();
}

// The current work line (none when `curStapel` stands on no row).
Result<std::optional<RowValues>> aktuelleZeile(Session &s)
{
    auto c = offen(s, kCurStapel);
    if (!c)
        return c.error();
    if (!(*c)->onRow())
        return std::optional<RowValues>();
    // The result holds its own copy of the row, so it stays usable while cursors move or the line
    // is removed.
    return std::optional<RowValues>((*c)->row());
}

// The tie of a new detail row to its work line: both the line's id and its
// time stamp, so either generation finds it.
RowValues bindung(const RowValues &zeile)
{
    return {{QStringLiteral("id_disp"), zeile.value(QStringLiteral("id")).toInt()},
            {QStringLiteral("disp_ts"), zeile.value(QStringLiteral("disp_ts"))},
            {QStringLiteral("auft_nr"), zeile.value(QStringLiteral("auft_nr")).toString().trimmed()},
            {QStringLiteral("stapel"), zeile.value(QStringLiteral("stapel")).toInt()}};
}

Result<int> zeilenzahl(Cursor &c)
{
    int n = 0;
    if (Status st = jedeZeile(c, [&](const Cursor &) { ++n; }); !st)
        return st.error();
    return n;
}

// The status as stored now, trimmed and in upper case so that it can be compared with the status
// constants. None means that the head no longer exists.
Result<std::optional<QString>> kopfstatus(Session &s, qint64 stapel)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"status\" FROM {mob_scan} WHERE \"stapel\" = ?"),
                           {stapelFeldwert(kScan, stapel)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(r->rows.front().front().toString().trimmed().toUpper());
}

// The state of a batch whose rows have not passed a check: it can be checked and its lines edited,
// but booking stays off until stapelPruefen allows it.
void befehleFuerOffenenKopf(Befehlsstand &stand)
{
    stand.pruefenAn = true;
    stand.buchenAn = false;
    stand.zeilenbefehleAn = true;
}

} // namespace

QString logPruefenOk(qint64 stapel)
{
    return QStringLiteral("Stapel prüfen ok -> ") + nr5(stapel);
}

QString logOriginal(qint64 stapel)
{
    return QStringLiteral("Originalbuchung hergestellt -> ") + nr5(stapel);
}

// Starts from the former state, so whatever the read does not settle is kept, for example `vorAn`.
Befehlsstand befehlsstandNachLesen(const Befehlsstand &vorher, qint64 stapel, const Lesestapel &gelesen)
{
    Befehlsstand b = vorher;
    // 0 stands for "no batch": stapelSpeichern and originalWiederherstellen both refuse to work on
    // it.
    b.stapel = gelesen.gelesen.kopfGefunden ? stapel : 0;
    b.status = gelesen.gelesen.status;
    b.scanModus = gelesen.scanModus;
    // A check counts only for the rows it saw. After a new read the mark must go, or the save
    // would take the fresh rows as checked.
    b.geprueft = false;
    if (!gelesen.buchenBeschriftung.isEmpty())
        b.buchenBeschriftung = gelesen.buchenBeschriftung;
    b.statusText = gelesen.statusText;
    // The three switches are taken over as a group; without `befehleSetzen` they keep their former
    // values.
    if (gelesen.befehleSetzen) {
        b.pruefenAn = gelesen.pruefenAn;
        b.buchenAn = gelesen.buchenAn;
        b.zeilenbefehleAn = gelesen.zeilenbefehleAn;
    }
    b.originalAn = gelesen.originalAn;
    b.originalSichtbar = gelesen.originalSichtbar;
    return b;
}

// The settings are captured by copy, so the reader may outlive `e`. What the read returns is
// dropped: a caller learns only whether it worked and must bring its Befehlsstand up to date
// itself.
Stapelleser stapelleserNeuer(const Stapeleinstellungen &e)
{
    return [e](Session &s, qint64 stapel) -> Status {
        auto g = stapelLesen(s, stapel, e);
        if (!g)
            return g.error();
        return {};
    };
}

// ---- check, save and book

Result<Pruefergebnis> statustesten(Session &sitzung, Generation generation, const Stapeleinstellungen &e)
{
    // The tests run one after the other and stop at the first that fails or meets a data error, so
    // the caller gets at most one message, that of the earliest failing test.
    auto zeilen = offen(sitzung, kCurStapel);
    if (!zeilen)
        return zeilen.error();
    auto n = zeilenzahl(**zeilen);
    if (!n)
        return n.error();
    // Without a work line the check fails here with its own message, before a test runs over empty
    // cursors.
    if (*n == 0)
        return Pruefergebnis{false, kKeineDatensaetze.toString()};
    auto p = stapeltesten(sitzung, generation);
    if (!p || !p->ok)
        return p;
    p = personentesten(sitzung, true);
    if (!p || !p->ok)
        return p;
    p = fumatesten(sitzung, true, e.zeitansicht == 1);
    if (!p || !p->ok)
        return p;
    return artitesten(sitzung, generation, true);
}

// Leaves the outcome in `stand`, where stapelSpeichern and stapelBuchen look for it. A data error
// returns before `stand` is touched, so an earlier result then stays in force.
Result<Befehlsergebnis> stapelPruefen(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                      Befehlsstand &stand)
{
    Befehlsergebnis erg;
    auto p = statustesten(sitzung, generation, e);
    if (!p)
        return p.error();
    stand.pruefenAn = true;
    stand.geprueft = p->ok;
    erg.ok = p->ok;
    if (p->ok) {
        stand.buchenAn = true;
        stand.buchenBeschriftung = kStapelBuchen.toString();
        // Only a passing check is logged; a failing one just gives its message to the caller.
        glLogbuch(logPruefenOk(stand.stapel), gllog::MOBKORR);
    } else {
        // a batch that fails is not booked: the book command waits for a passing check
        stand.buchenAn = false;
        erg.meldungen.append(p->meldung);
    }
    return erg;
}

// Stores the corrections and books them in the same call when the batch is due for it. A refused
// save is not an error of the Result: it shows in `ergebnis` and `speicherung`, which callers must
// look at.
Result<Speicherbefehl> stapelSpeichern(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                       Befehlsstand &stand)
{
    Speicherbefehl sb;
    if (stand.stapel == 0) {
        sb.ergebnis.ok = false;
        sb.ergebnis.meldungen.append(kKeineBuchungsdaten.toString());
        return sb;
    }
    // Booking needs both scan mode 2 and a passed check; in every other case the same path only
    // saves.
    bool buchen = stand.scanModus == 2 && stand.geprueft;
    if (buchen) {
        // the rows as they are now, after any correction since the check
        auto p = statustesten(sitzung, generation, e);
        if (!p)
            return p.error();
        if (!p->ok) {
            // A batch that no longer passes is still saved, only without booking. Dropping the
            // mark and the book command forces a new check before the next attempt.
            buchen = false;
            stand.geprueft = false;
            stand.buchenAn = false;
            sb.ergebnis.meldungen.append(p->meldung);
        }
    }
    // Collected after the repeated check, so the rows that are saved are the ones just tested.
    auto k = korrekturAusCursorn(sitzung, stand.stapel);
    if (!k)
        return k.error();
    Speicheroptionen o;
    o.generation = generation;
    o.buchen = buchen;
    sb.speicherung = speichern(sitzung, *k, o);
    const Speicherergebnis &r = sb.speicherung;
    if (!r.meldung.isEmpty())
        sb.ergebnis.meldungen.append(r.meldung);
    sb.gebucht = r.gebucht;
    sb.gebuchtMeanwhile = r.schonGebucht;
    sb.ergebnis.gespeichert = r.gespeichert;
    // A batch found already booked does not count as a success, even if the save itself reports
    // ok.
    sb.ergebnis.ok = r.ok && !r.schonGebucht;
    // The status follows what was really stored. When nothing was booked or saved, the former
    // status stays.
    if (r.gebucht || r.schonGebucht)
        stand.status = QString(kStatusGebucht);
    else if (r.gespeichert)
        stand.status = QString(kStatusKorrigiert);
    return sb;
}

// ---- paging

Result<Blaetterliste> blaetterlisteLesen(Session &sitzung, const QString &benutzerFirmen)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"stapel\", \"status\", \"firm_nr\" FROM {mob_scan} ORDER BY \"stapel\"")));
    if (!r)
        return r.error();
    // Only a star as the very first character opens all works. An empty setting leaves `eigene`
    // empty, and then the list stays empty too.
    const bool alle = benutzerFirmen.startsWith(u'*');
    QSet<QString> eigene;
    // Accepts all three kinds of line end. Blank lines are dropped below, so a head without works
    // is listed only for a user with the star.
    static const QRegularExpression zeilenende(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString &zeile : benutzerFirmen.split(zeilenende))
        if (!zeile.trimmed().isEmpty())
            eigene.insert(zeile.trimmed());
    Blaetterliste liste;
    for (const QList<QVariant> &z : r->rows) {
        const QString status = z.at(1).toString().trimmed().toUpper();
        // Only heads in one of the two correction statuses can be paged to; booked ones are left
        // out from the start.
        if (status != kStatusKorrektur && status != kStatusKorrigiert)
            continue;
        if (!alle && !eigene.contains(z.at(2).toString().trimmed()))
            continue;
        if (const auto nr = stapelAusFeld(z.at(0)))
            liste.stapel.append(*nr);
    }
    return liste;
}

// Looks for the next batch in the given direction but leaves `liste.position` alone; the caller
// has to take over `index`. With position 2 in a list of 5, forward tries 3 and 4, and index 5
// then gives the end message. An empty list gives neither a target nor a message.
Result<Blaetterziel> blaetterziel(Session &sitzung, const Blaetterliste &liste, Richtung richtung)
{
    Blaetterziel ziel;
    if (liste.stapel.isEmpty())
        return ziel;
    const int schritt = richtung == Richtung::Vor ? 1 : -1;
    for (int i = liste.position + schritt;; i += schritt) {
        if (i >= liste.stapel.size()) {
            ziel.meldung = kDateiende.toString();
            return ziel;
        }
        if (i < 0) {
            ziel.meldung = kDateianfang.toString();
            return ziel;
        }
        // The list is a snapshot, so the status of each candidate is read again before it is
        // offered.
        auto status = kopfstatus(sitzung, liste.stapel.at(i));
        if (!status)
            return status.error();
        // booked or deleted since the list was taken: passed over
        if (!status->has_value() || **status == kStatusGebucht)
            continue;
        ziel.index = i;
        ziel.stapel = liste.stapel.at(i);
        return ziel;
    }
}

// Books through stapelSpeichern and then decides where the form goes next. The state left behind
// depends on the outcome: data error, booked elsewhere, nothing stored, or stored.
Result<Buchbefehl> stapelBuchen(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                Befehlsstand &stand, const Blaetterliste &liste)
{
    Buchbefehl bb;
    // Kept because the switches are turned off before the save; an attempt that stores nothing
    // puts them back from here.
    const Befehlsstand vorher = stand;
    stand.buchenAn = false;
    stand.vorAn = false;
    stand.pruefenAn = false;
    stand.zeilenbefehleAn = false;
    auto sp = stapelSpeichern(sitzung, generation, e, stand);
    if (!sp) {
        stand = vorher;
        return sp.error();
    }
    bb.speichern = *sp;
    // Tested before `gespeichert`, so that a batch booked elsewhere is not treated as a plain
    // failed save, which would bring the book command back.
    if (sp->gebuchtMeanwhile) {
        // booked on another workstation: the form stays on the batch with its corrections
        stand.vorAn = true;
        stand.statusText = kModusGebucht.toString();
        return bb;
    }
    if (!sp->speicherung.gespeichert) {
        // nothing stored (no batch, or the save failed): the corrections stay shown
        stand = vorher;
        stand.status = vorher.status;
        return bb;
    }
    // After a complete success the form may move on; if something was stored but the save is not
    // ok, the user gets the check command again.
    if (sp->speicherung.ok)
        stand.vorAn = true;
    else
        stand.pruefenAn = true;
    // The generation decides between paging on to the next open batch and going back to the
    // selection.
    if (generationsregeln(generation).nachBuchungBlaettern) {
        bb.danach = Danach::Blaettern;
        auto z = blaetterziel(sitzung, liste, Richtung::Vor);
        if (!z)
            return z.error();
        bb.ziel = *z;
    } else
        bb.danach = Danach::Auswahl;
    return bb;
}

// ---- restore

Result<Befehlsergebnis> originalWiederherstellen(Session &sitzung, Generation generation, const Stapeleinstellungen &e,
                                                 Befehlsstand &stand, const Stapelleser &lesen)
{
    Befehlsergebnis erg;
    stand.originalAn = false;
    stand.statusText = kModusKorrektur.toString();
    auto kopf = stapelkopfLesen(sitzung, stand.stapel);
    if (!kopf)
        return kopf.error();
    // Without a batch or with its head gone there is nothing to restore: the user gets a message
    // and no table is written.
    if (stand.stapel == 0 || !kopf->has_value()) {
        erg.ok = false;
        erg.meldungen.append(kNichtZuruecksetzbar.toString());
        return erg;
    }
    {
        // The reset of the head and the handling of the correction copies form one transaction.
        // Each failure abandons it, so a head never returns to its first status while the copies
        // are only half done.
        vz::db::Transaction ebene(sitzung);
        if (!ebene.ok())
            return ebene.error();
        auto kopfZurueck = sitzung.execute(
            Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ?, \"editor\" = ? WHERE \"stapel\" = ?"),
                  {QString(kStatusKorrektur), QString(), stapelFeldwert(kScan, stand.stapel)}));
        if (!kopfZurueck) {
            ebene.abandon();
            return kopfZurueck.error();
        }
        auto kopien = loeschen_korrfiles(sitzung, generation, **kopf,
                                         generationsregeln(generation).originalZurueckkopieren);
        if (!kopien) {
            ebene.abandon();
            return kopien.error();
        }
        if (Status st = ebene.commit(); !st)
            return st.error();
    }
    // The status changes only after the commit, so `stand` never shows a restore that was rolled
    // back.
    stand.status = QString(kStatusKorrektur);
    befehleFuerOffenenKopf(stand);
    stand.geprueft = false;
    // The reader is optional. When given, it must run before the check below, because that check
    // tests the rows in the cursors, not the tables.
    if (lesen)
        if (Status st = lesen(sitzung, stand.stapel); !st)
            return st.error();
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    erg.neuGelesen = true;
    erg.gespeichert = true;
    erg.meldungen.append(kOriginalHergestellt.toString());
    glLogbuch(logOriginal(stand.stapel), gllog::MOBKORR);
    // The restored batch is checked at once, which enables booking if it passes. A failing check
    // only adds its message; the restore still counts as done.
    auto pruefung = stapelPruefen(sitzung, generation, e, stand);
    if (!pruefung)
        return pruefung.error();
    erg.meldungen += pruefung->meldungen;
    return erg;
}

// ---- surcharges

Result<Zuschlagsaufruf> zuschlagsaufruf(Session &sitzung, Generation generation, const Befehlsstand &stand,
                                        bool erstePerson)
{
    Zuschlagsaufruf a;
    const Generationsregeln &regeln = generationsregeln(generation);
    auto pers = offen(sitzung, kCurPers);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    // True for a staff row without a tie to any work line, judged by the key this generation uses.
    const auto ohneZeile = [&](const Cursor &c) {
        return regeln.bindungUeberZeitstempel ? !c.value(QStringLiteral("disp_ts")).toDateTime().isValid()
                                              : int(c.number("id_disp")) == 0;
    };
    // The current staff row is kept if it is tied to a line. Otherwise, or when the caller asks
    // for the first person, the first staff row of the current work line is looked up.
    if (erstePerson || !p.onRow() || ohneZeile(p)) {
        auto zeile = aktuelleZeile(sitzung);
        if (!zeile)
            return zeile.error();
        if (!zeile->has_value())
            return a;
        // 0 serves as "none found yet", so only the first matching row is remembered.
        qint64 erste = 0;
        if (Status st = jedeZeile(p, [&](const Cursor &c) {
                if (erste == 0 && gehoertZu(regeln, c, **zeile))
                    erste = c.recno();
            });
            !st)
            return st.error();
        if (erste == 0)
            return a;
        // Moves the staff cursor for good: the fields below are read from this row, and the cursor
        // stays on it after the call.
        if (Status st = p.go(erste); !st)
            return st.error();
    }
    a.moeglich = true;
    a.pers_nr = p.trimmedText("pers_nr");
    a.datum = p.date("datum");
    a.id_disp = int(p.number("id_disp"));
    a.mobil = stand.status == kStatusKorrektur || stand.status == kStatusKorrigiert;
    return a;
}

Status zuschlaegeErgaenzen(Session &sitzung, const QString &unit_nr, const QDate &datum, const Zuschlagsaufruf &aufruf)
{
    auto zeit = offen(sitzung, kCurZeit);
    if (!zeit)
        return zeit.error();
    Cursor &c = **zeit;
    // The record numbers are gathered under the present filter, so only the rows it shows are
    // completed.
    QList<qint64> saetze;
    if (Status st = jedeZeile(c, [&](const Cursor &z) { saetze.append(z.recno()); }); !st)
        return st;
    // The filter is lifted while writing, because filling a field it tests could otherwise hide a
    // row in the middle of the work. It is set again at the end.
    const Condition filter = c.filter();
    if (Status st = c.setFilter({}); !st)
        return st;
    Status ergebnis;
    // Errors leave the loop with break instead of return, so that the filter is restored in every
    // case.
    for (const qint64 satz : std::as_const(saetze)) {
        if (ergebnis = c.go(satz); !ergebnis)
            break;
        // Only gaps are filled. A row that has its own date and `id_disp` but no `unit_nr` gets
        // just the `unit_nr`.
        RowValues neu;
        if (c.trimmedText("unit_nr").isEmpty())
            neu.insert(QStringLiteral("unit_nr"), unit_nr);
        if (!c.date("datum").isValid())
            neu.insert(QStringLiteral("datum"), datum);
        if (int(c.number("id_disp")) == 0)
            neu.insert(QStringLiteral("id_disp"), aufruf.id_disp);
        if (!neu.isEmpty())
            if (ergebnis = c.replace(neu); !ergebnis)
                break;
    }
    // An error in restoring the filter is reported only if no earlier one occurred; the first
    // cause wins.
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    return ergebnis;
}

// ---- lines and detail rows

Result<bool> zeileLoeschen(Session &sitzung, Generation generation)
{
    auto zeile = aktuelleZeile(sitzung);
    if (!zeile)
        return zeile.error();
    if (!zeile->has_value())
        return false;
    const Generationsregeln &regeln = generationsregeln(generation);
    for (const QLatin1StringView alias : {kCurPers, kCurFuma, kCurArti}) {
        auto c = offen(sitzung, alias);
        if (!c)
            return c.error();
        // Collected first and removed afterwards, so that the pass over the rows is not disturbed
        // by deletions.
        QList<qint64> weg;
        if (Status st = jedeZeile(**c, [&](const Cursor &z) {
                if (gehoertZu(regeln, z, **zeile))
                    weg.append(z.recno());
            });
            !st)
            return st.error();
        if (!weg.isEmpty()) {
            if (Status st = (*c)->removeRecords(weg); !st)
                return st.error();
            if (Status st = (*c)->first(); !st)
                return st.error();
        }
    }
    // The pointer needs no test: aktuelleZeile has already found this cursor and a row on it. The
    // line goes last, after its detail rows.
    Cursor &zeilen = *sitzung.cursor(QString(kCurStapel));
    if (Status st = zeilen.removeRecords({zeilen.recno()}); !st)
        return st.error();
    if (Status st = zeilen.first(); !st)
        return st.error();
    return true;
}

// Appends a line and returns its id. A `disp_ts`, `stapel` or `dispdat` brought along in `zeile`
// is kept; an id is always replaced.
Result<int> zeileAnhaengen(Session &sitzung, qint64 stapel, const QDate &tag, RowValues zeile)
{
    auto c = offen(sitzung, kCurStapel);
    if (!c)
        return c.error();
    int hoechste = 0;
    QDateTime spaeteste;
    if (Status st = jedeZeile(**c, [&](const Cursor &z) {
            hoechste = std::max(hoechste, int(z.number("id")));
            const QDateTime ts = z.value(QStringLiteral("disp_ts")).toDateTime();
            if (ts.isValid() && (!spaeteste.isValid() || ts > spaeteste))
                spaeteste = ts;
        });
        !st)
        return st.error();
    // One above the highest id in use: with 3 and 7 the new line gets 8, in an empty cursor 1.
    const int id = hoechste + 1;
    zeile.insert(QStringLiteral("id"), id);
    // Detail rows may be tied by time stamp, so the new one must differ from those present. If the
    // latest is 08:15:00 the line gets 08:15:01; without any it gets midnight of `tag`.
    if (!zeile.value(QStringLiteral("disp_ts")).toDateTime().isValid())
        zeile.insert(QStringLiteral("disp_ts"), spaeteste.isValid() ? spaeteste.addSecs(1) : QDateTime(tag, QTime(0, 0)));
    if (zeile.value(QStringLiteral("stapel")).toLongLong() == 0)
        zeile.insert(QStringLiteral("stapel"), stapel);
    if (!zeile.value(QStringLiteral("dispdat")).toDate().isValid())
        zeile.insert(QStringLiteral("dispdat"), tag);
    if (Status st = (*c)->append(zeile); !st)
        return st.error();
    return id;
}

// Removes the row the cursor stands on and moves to the first one left. False means that there was
// no current row, which is not an error.
Result<bool> detailzeileLoeschen(Session &sitzung, QLatin1StringView alias)
{
    auto c = offen(sitzung, alias);
    if (!c)
        return c.error();
    if (!(*c)->onRow())
        return false;
    if (Status st = (*c)->removeRecords({(*c)->recno()}); !st)
        return st.error();
    if (Status st = (*c)->first(); !st)
        return st.error();
    return true;
}

// The key is a chain of fields ten characters wide. "1001" padded to ten and followed by "1002"
// gives two numbers; the last field may be shorter, and blank fields are skipped.
QStringList awKeyPersonen(const QString &awKey)
{
    QStringList out;
    for (qsizetype ab = 0; ab < awKey.size(); ab += 10)
        if (const QString nr = awKey.mid(ab, 10).trimmed(); !nr.isEmpty())
            out.append(nr);
    return out;
}

// A blank team number, or a team without a row in `tepekopf`, gives an empty list, even if `tepe`
// still holds members for it. Repeated numbers are kept here; personenHinzufuegen sorts them out.
Result<QStringList> teamMitglieder(Session &sitzung, const QString &teamNr)
{
    const QString team = teamNr.trimmed();
    QStringList out;
    if (team.isEmpty())
        return out;
    auto kopf = sitzung.query(Query(QStringLiteral("SELECT 1 FROM {tepekopf} WHERE \"team_nr\" = ?"), {team}));
    if (!kopf)
        return kopf.error();
    if (kopf->rows.isEmpty())
        return out;
    auto r = sitzung.query(
        Query(QStringLiteral("SELECT \"pers_nr\" FROM {tepe} WHERE \"team_nr\" = ? ORDER BY \"pers_nr\", \"vz_recno\""), {team}));
    if (!r)
        return r.error();
    for (const QList<QVariant> &z : r->rows)
        if (const QString nr = z.front().toString().trimmed(); !nr.isEmpty())
            out.append(nr);
    return out;
}

// The returned function holds `kontext` by reference, so the context must live as long as the
// function is used.
Tagesquelle tagesquelle(vz::mt::Kontext &kontext)
{
    return [&kontext](const QString &persNr, const QDate &datum) {
        Cursor *pers = kontext.tabelle(QStringLiteral("mtPers"), QStringLiteral("pers"));
        if (!pers || !pers->setOrder(QStringLiteral("pers_1")))
            return Tageszahlen{};
        // The search key is padded to ten characters. A missing table, order or person gives
        // default figures instead of an error.
        const auto gefunden = pers->seek(vz::db::padText(persNr.trimmed(), 10));
        if (!gefunden || !*gefunden)
            return Tageszahlen{};
        return tageszeitkonten(kontext, QStringLiteral("mtPers"), persNr.trimmed(), datum);
    };
}

// Adds each person once to the current work line and returns how many rows were appended. Without
// a current line it is 0.
Result<int> personenHinzufuegen(Session &sitzung, Generation generation, const QStringList &persNrs,
                                const Tagesquelle &tage)
{
    auto zeile = aktuelleZeile(sitzung);
    if (!zeile)
        return zeile.error();
    if (!zeile->has_value())
        return 0;
    const RowValues &z = **zeile;
    const Generationsregeln &regeln = generationsregeln(generation);
    auto pers = offen(sitzung, kCurPers);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    QSet<QString> schonDa;
    int hoechste = 0;
    // One pass serves two ends: the highest id comes from all staff rows, the known persons only
    // from those of this line. The same person may therefore stand on other lines.
    if (Status st = jedeZeile(p, [&](const Cursor &c) {
            hoechste = std::max(hoechste, int(c.number("id")));
            if (gehoertZu(regeln, c, z))
                schonDa.insert(c.trimmedText("pers_nr").toUpper());
        });
        !st)
        return st.error();
    const QDate datum = z.value(QStringLiteral("dispdat")).toDate();
    const double stunden = z.value(QStringLiteral("dispanzstd")).toDouble();
    QString kontoAbf, kontoMehr;
    // The two accounts, padded to ten characters, are preset only where the generation asks for
    // it; otherwise the fields stay empty.
    if (regeln.handpersonMitKonten) {
        kontoAbf = ProjektUmgebung().text(QStringLiteral("zkto_fehl")).trimmed().leftJustified(10, u' ');
        kontoMehr = ProjektUmgebung().text(QStringLiteral("zkto_mehr")).trimmed().leftJustified(10, u' ');
    }
    int neu = 0;
    for (const QString &roh : persNrs) {
        const QString nr = roh.trimmed();
        if (nr.isEmpty() || schonDa.contains(nr.toUpper()))
            continue;
        // Noted at once, so a number that appears twice in the list, in whatever case, is added
        // only once.
        schonDa.insert(nr.toUpper());
        auto n = sitzung.query(Query(QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"), {nr}));
        if (!n)
            return n.error();
        // A number unknown to `pers` is not refused: the row is added with a substitute text as
        // its name.
        const QString name = n->rows.isEmpty() ? kPersonFehltHand.toString()
                                               : n->rows.front().at(0).toString().trimmed() + QStringLiteral(", ")
                                                     + n->rows.front().at(1).toString().trimmed();
        const Tageszahlen t = tage ? tage(nr, datum) : Tageszahlen{};
        RowValues r = bindung(z);
        // `neu` counts only appended rows, so skipped persons leave no gaps: above a highest id of
        // 12 the new rows get 13, 14 and so on.
        r.insert(QStringLiteral("id"), hoechste + 1 + neu);
        r.insert(QStringLiteral("pers_nr"), nr);
        r.insert(QStringLiteral("name"), name.left(50));
        r.insert(QStringLiteral("datum"), datum);
        r.insert(QStringLiteral("vonuhr"), z.value(QStringLiteral("dispvonuhr")).toString().trimmed());
        r.insert(QStringLiteral("bisuhr"), z.value(QStringLiteral("dispbisuhr")).toString().trimmed());
        r.insert(QStringLiteral("anzstd"), stunden);
        r.insert(QStringLiteral("anzstdanz"), mtDezInStdMin(stunden));
        r.insert(QStringLiteral("anzmin"), z.value(QStringLiteral("dispanzmin")).toInt());
        r.insert(QStringLiteral("soll"), t.soll);
        r.insert(QStringLiteral("sollanz"), mtDezInStdMin(t.soll));
        r.insert(QStringLiteral("ist"), t.anwesend);
        r.insert(QStringLiteral("istanz"), mtDezInStdMin(t.anwesend));
        r.insert(QStringLiteral("fehl"), t.fehl);
        r.insert(QStringLiteral("saldo"), t.saldo);
        r.insert(QStringLiteral("uk"), t.sondertagmarke());
        r.insert(QStringLiteral("zkto_abf"), kontoAbf);
        r.insert(QStringLiteral("zkto_mehr"), kontoMehr);
        r.insert(QStringLiteral("zuschlag"), false);
        r.insert(QStringLiteral("abf"), false);
        r.insert(QStringLiteral("mea"), false);
        if (Status st = p.append(r); !st)
            return st.error();
        ++neu;
    }
    return neu;
}

// Appends a vehicle row with the hours and times of the current work line, leaving the vehicle
// itself open. False means that there is no current line.
Result<bool> fahrzeugHinzufuegen(Session &sitzung)
{
    auto zeile = aktuelleZeile(sitzung);
    if (!zeile)
        return zeile.error();
    if (!zeile->has_value())
        return false;
    const RowValues &z = **zeile;
    auto fuma = offen(sitzung, kCurFuma);
    if (!fuma)
        return fuma.error();
    auto id = hoechsteId(**fuma);
    if (!id)
        return id.error();
    const double stunden = z.value(QStringLiteral("dispanzstd")).toDouble();
    RowValues r = bindung(z);
    r.insert(QStringLiteral("id"), *id + 1);
    r.insert(QStringLiteral("vonuhr"), z.value(QStringLiteral("dispvonuhr")).toString().trimmed());
    r.insert(QStringLiteral("bisuhr"), z.value(QStringLiteral("dispbisuhr")).toString().trimmed());
    r.insert(QStringLiteral("anzstd"), stunden);
    r.insert(QStringLiteral("anzstdanz"), mtDezInStdMin(stunden));
    r.insert(QStringLiteral("anzmin"), z.value(QStringLiteral("dispanzmin")).toInt());
    r.insert(QStringLiteral("km"), 0);
    r.insert(QStringLiteral("pauschal"), 0);
    if (Status st = (*fuma)->append(r); !st)
        return st.error();
    return true;
}

// The choice maps to `artiart`: 1 gives 0 and 2 gives 1. Any other value returns false before a
// cursor is used.
Result<bool> materialHinzufuegen(Session &sitzung, int wahl)
{
    if (wahl != 1 && wahl != 2)
        return false;
    auto zeile = aktuelleZeile(sitzung);
    if (!zeile)
        return zeile.error();
    if (!zeile->has_value())
        return false;
    auto arti = offen(sitzung, kCurArti);
    if (!arti)
        return arti.error();
    auto id = hoechsteId(**arti);
    if (!id)
        return id.error();
    RowValues r = bindung(**zeile);
    r.insert(QStringLiteral("id"), *id + 1);
    r.insert(QStringLiteral("artiart"), wahl == 2 ? 1 : 0);
    if (Status st = (*arti)->append(r); !st)
        return st.error();
    return true;
}

// Decides whether the day overview opens and for whom: the person of the current staff row, else,
// depending on the generation, no person or the first one of the work line.
Result<Tagesuebersicht> tagesuebersicht(Session &sitzung, Generation generation, const QDate &stapeltag)
{
    Tagesuebersicht t;
    auto pers = offen(sitzung, kCurPers);
    if (!pers)
        return pers.error();
    Cursor &p = **pers;
    if (p.onRow() && !p.trimmedText("pers_nr").isEmpty()) {
        // A person row without a date does not open the overview. With a date it opens, but for
        // the batch's day, not for the date of the row.
        if (!p.date("datum").isValid())
            return t;
        t.oeffnen = true;
        t.pers_nr = p.trimmedText("pers_nr");
        t.datum = stapeltag;
        return t;
    }
    const Generationsregeln &regeln = generationsregeln(generation);
    if (!regeln.tagesuebersichtErstePerson) {
        t.oeffnen = true;
        return t;
    }
    auto zeile = aktuelleZeile(sitzung);
    if (!zeile)
        return zeile.error();
    if (!zeile->has_value())
        return t;
    QString erste;
    if (Status st = jedeZeile(p, [&](const Cursor &c) {
            // A row of the line with a blank person number leaves `erste` empty, so the search
            // goes on to the next one.
            if (erste.isEmpty() && gehoertZu(regeln, c, **zeile))
                erste = c.trimmedText("pers_nr");
        });
        !st)
        return st.error();
    if (erste.isEmpty())
        return t;
    t.oeffnen = true;
    t.pers_nr = erste;
    t.datum = stapeltag;
    return t;
}

} // namespace vz::stap
