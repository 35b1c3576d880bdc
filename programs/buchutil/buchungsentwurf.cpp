/*
 * Keeps one booking as a draft in working cursors, one per source table, whose rows carry an extra
 * state column: unchanged, changed, new, deleted or merely shown. Loading fills the cursors from
 * the tables, the editing methods write rows with their states, `werte` copies them out for the
 * cost sums, and `gespeichert` turns the draft back into a loaded booking once its disposition
 * number is known. `sammeln` holds later writes in the buffers until `gesammeltSchreiben` or
 * `gesammeltVerwerfen` ends the run. Marks of cursors known to be empty, checked against the
 * change serial, spare repeated reads.
 */
#include "programs/buchutil/buchungsentwurf.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhkosten.h"
#include "programs/buchutil/abbruch_p.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/gltext.h"

#include <QSet>

#include <functional>
#include <memory>
#include <utility>

using vz::db::Cursor;
using vz::db::Error;
using vz::db::FieldDef;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Status;

namespace vz::buch {

// Runs several writes on the cursor as one save. A cursor that is already buffered belongs to a
// caller's larger run, so the writes are left pending there and neither saved nor reverted here; a
// refusal then has to be undone by that caller.
Status zusammenSchreiben(Cursor &c, const std::function<Status()> &schreiben)
{
    if (c.buffering() != vz::db::Buffering::None)
        return schreiben();
    if (const Status st = c.setBuffering(vz::db::Buffering::Table); !st)
        return st;
    Status st = schreiben();
    if (st)
        st = c.save();
    // Reverted before the buffering is switched off, so that no half-written group is left pending
    // at the switch.
    if (!st)
        c.revert();
    // The error of the writes goes before one of the switch back: the latter is returned just when
    // everything else succeeded.
    if (const Status b = c.setBuffering(vz::db::Buffering::None); !b && st)
        return b;
    return st;
}

namespace {

// The state column that `erstellen` appends to the fields of the source table. The table itself
// does not have it, so `zeilen` takes it out of the values it hands on.
const QString kZustand = QStringLiteral("ngeaendert");

using intern::fehler;

QString feld(const char *name)
{
    return QString::fromLatin1(name);
}

// The state is a numeric field and is read as a double; rounding keeps a comparison with the
// `zustand` constants exact.
int zustandVon(const Cursor &c)
{
    return qRound(c.value(kZustand).toDouble());
}

// The staged time value on the working cursor's row (of the day `datum`), with its state and record.
Zeitwert zeitwertDerZeile(const Cursor &zw, const QDate &datum)
{
    // the row's values once, by position
    const vz::db::TableDef &t = zw.table();
    // A column the cursor lacks gives an empty value through the lambda below and so "" or 0, not
    // an error.
    const QList<QVariant> v = zw.values();
    const auto wert = [&](QStringView feld) {
        const int i = t.fieldIndex(feld);
        return i >= 0 && i < v.size() ? v.at(i) : QVariant();
    };
    Zeitwert z;
    z.pers_nr = wert(u"pers_nr").toString();
    z.datum = datum;
    z.zkto_nr = wert(u"zkto_nr").toString();
    z.auft_nr = wert(u"auft_nr").toString();
    z.kst3_nr = wert(u"kst3_nr").toString();
    z.wert = wert(u"wert").toDouble();
    z.betrag = wert(u"betrag").toDouble();
    z.status = wert(u"status").toInt();
    z.nGeaendert = zustandVon(zw);
    // The record number is the handle by which `tagAnwenden` finds the row again when the
    // recomputed day comes back.
    z.satz = zw.recno();
    return z;
}

// The staged rows of a cursor that count in the cost sums.
bool zaehlt(int z)
{
    // Rows staged as deleted and rows merely shown are left out: the first are about to go, the
    // second are not part of what this draft stages.
    return z == zustand::Unveraendert || z == zustand::Geaendert || z == zustand::Neu;
}

} // namespace

// Ten characters in all: the "0" and nine spaces.
QString ohneSteuer()
{
    return QStringLiteral("0") + QString(9, u' ');
}

// A null value reads as an empty text here, as 0 in `zahl` and as an invalid date in `datum`, so a
// caller cannot tell null from empty by these three.
QString Entwurfszeile::text(const char *f) const
{
    return werte.value(feld(f)).toString();
}

double Entwurfszeile::zahl(const char *f) const
{
    return werte.value(feld(f)).toDouble();
}

QDate Entwurfszeile::datum(const char *f) const
{
    return werte.value(feld(f)).toDate();
}

// The seven amounts are joined without a separator, so a reader depends on this order: staff,
// supplements, vehicles, machines, material, fixed prices, outside invoices.
QString Kosten::text() const
{
    return bhFeldBetrag(pers) + bhFeldBetrag(zus) + bhFeldBetrag(fuhr) + bhFeldBetrag(mas) + bhFeldBetrag(mat)
           + bhFeldBetrag(fes) + bhFeldBetrag(fre);
}

// The parts are rounded already; rounding the total again removes the binary remainder that adding
// doubles leaves behind.
double Kosten::summe() const
{
    return glRound(pers + zus + fuhr + mas + mat + fes + fre, 2);
}

// Works on the copied values alone and touches no cursor. `buchungsschluessel` picks the time
// values of this booking, because the staged day of a person can also hold values of other
// bookings.
Kosten kostenBerechnen(const Entwurfswerte &w, const QString &buchungsschluessel)
{
    Kosten k;
    // Rounded line by line before adding, so that the sum agrees with the single lines: 7.25 hours
    // at 31.15 are 225.8375, counted as 225.84, and with a special price of 10 the line gives
    // 235.84.
    for (const Entwurfszeile &z : w.pers)
        if (zaehlt(z.zustand))
            k.pers += glRound(z.zahl("anzstd") * z.zahl("estdsatz"), 2) + z.zahl("esonderpreis");
    // `wert` is in minutes and `betrag` is a rate per hour: 90 minutes go into the time rounding
    // as 1.5 hours. Both factors are rounded before the product, and the product once more.
    for (const Entwurfszeile &z : w.zeitwert)
        if (zaehlt(z.zustand) && schluesselfeld(z.text("auft_nr"), 30) == buchungsschluessel && z.zahl("betrag") != 0)
            k.zus += glRound(glTimeRound(z.zahl("wert") / 60) * glRound(z.zahl("betrag"), 2), 2);
    // `egesamtbg` is already the total of the row, so nothing is multiplied. Any `satzart` other
    // than "F" counts as a machine, an empty one included.
    for (const Entwurfszeile &z : w.fuma)
        if (zaehlt(z.zustand))
            (z.text("satzart").trimmed() == QLatin1String("F") ? k.fuhr : k.mas) += z.zahl("egesamtbg");
    for (const Entwurfszeile &z : w.arti)
        if (zaehlt(z.zustand)) {
            // `bhArtiBetrag` decides by the kind of the line whether its amount is a fixed price
            // or material; a line goes into one of the two sums, not both.
            const Artibetrag b = bhArtiBetrag(qRound(z.zahl("artiart")), z.zahl("liefermenge"), z.zahl("eeinzelpreis"));
            (b.festpreis ? k.fes : k.mat) += b.betrag;
        }
    for (const Entwurfszeile &z : w.rech)
        if (z.zustand < 3)
            k.fre += glRound(z.zahl("ergbetrag"), 2);
    for (double *s : {&k.fre, &k.pers, &k.zus, &k.fuhr, &k.mas, &k.mat, &k.fes})
        *s = glRound(*s, 2);
    return k;
}

// ---- the draft ----------------------------------------------------------------

Buchungsentwurf::Buchungsentwurf(vz::db::Session &sitzung, bool plan) : m_sitzung(sitzung), m_plan(plan) {}

// The cursors live in the session under fixed aliases and would outlast the draft, so they are
// closed here. Changes still held in them are not saved by this.
Buchungsentwurf::~Buchungsentwurf()
{
    for (Staging s : stagings())
        if (m_sitzung.cursor(alias(s)))
            m_sitzung.close(alias(s));
}

// The aliases are the same for every draft, so two drafts on one session would share their
// cursors; `bereithalten` therefore gives up the old one before it makes another. The time values
// leave the switch by `break`, so that the function ends in a return for any value.
QString Buchungsentwurf::alias(Staging s)
{
    switch (s) {
    case Staging::Auft:
        return QStringLiteral("curBuchenAuft");
    case Staging::Disp:
        return QStringLiteral("curBuchenDisp");
    case Staging::Pers:
        return QStringLiteral("curBuchenPers");
    case Staging::Fuma:
        return QStringLiteral("curBuchenFuma");
    case Staging::Arti:
        return QStringLiteral("curBuchenArti");
    case Staging::Rech:
        return QStringLiteral("curBuchenRech");
    case Staging::Zeitwert:
        break;
    }
    return QStringLiteral("curBuchenZeitwert");
}

QString Buchungsentwurf::quelle(Staging s)
{
    switch (s) {
    case Staging::Auft:
        return QStringLiteral("auftkopf");
    case Staging::Disp:
        return QStringLiteral("auftdisp");
    case Staging::Pers:
        return QStringLiteral("auftpers");
    case Staging::Fuma:
        return QStringLiteral("auftfuma");
    case Staging::Arti:
        return QStringLiteral("auftarti");
    case Staging::Rech:
        return QStringLiteral("auftrech");
    case Staging::Zeitwert:
        break;
    }
    return QStringLiteral("zeitwert");
}

// The loops over the draft go through this list. Outside invoices belong to it in plan mode alone;
// otherwise their cursor is neither made nor filled, and code that names `Staging::Rech` itself
// has to check `m_plan`.
QList<Staging> Buchungsentwurf::stagings() const
{
    if (m_plan)
        return {Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Rech, Staging::Zeitwert};
    return {Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Zeitwert};
}

// Null when the cursor was not made or has been closed meanwhile, which is why the callers test it
// and answer that the booking is not loaded. The session keeps ownership.
Cursor *Buchungsentwurf::cursor(Staging s) const
{
    // the alias as the session keys it (aliases compare without case): looked up without lowering it each time
    static const QString klein[] = {alias(Staging::Auft).toLower(), alias(Staging::Disp).toLower(),
                                    alias(Staging::Pers).toLower(), alias(Staging::Fuma).toLower(),
                                    alias(Staging::Arti).toLower(), alias(Staging::Rech).toLower(),
                                    alias(Staging::Zeitwert).toLower()};
    static const Staging reihe[] = {Staging::Auft, Staging::Disp,  Staging::Pers,    Staging::Fuma,
                                    Staging::Arti, Staging::Rech,  Staging::Zeitwert};
    for (std::size_t i = 0; i < std::size(reihe); ++i)
        if (reihe[i] == s)
            return m_sitzung.cursor(klein[i]);
    return m_sitzung.cursor(alias(s));
}

// Builds the staging cursor of `s` anew from the rows of its table that `wo`
// selects (no condition: none), every row in state 0.
Result<Cursor *> Buchungsentwurf::erstellen(Staging s, const QString &wo, const QVariantList &werte)
{
    // `wo` becomes part of the SQL text, so pass fixed conditions with `?` and hand the data over
    // in `werte`. The returned cursor belongs to the session, not to the caller.
    const auto def = m_sitzung.tableDef(quelle(s));
    if (!def)
        return fehler(QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(quelle(s)));
    QList<FieldDef> felder = def->fields;
    FieldDef z;
    z.name = kZustand;
    z.type = vz::db::FieldType::Numeric;
    z.width = 1;
    felder.append(z);
    QStringList spalten;
    for (const FieldDef &f : def->fields)
        spalten.append(u'"' + f.name + u'"');
    // The constant 0 stands last, just as the state field was appended last to `felder`:
    // `neuFuellen` matches columns and fields by position, so both lists must keep the same order.
    spalten.append(QStringLiteral("0"));
    Query q(QStringLiteral("SELECT %1 FROM {%2} WHERE %3 ORDER BY \"vz_recno\"")
                .arg(spalten.join(QStringLiteral(", ")), quelle(s), wo.isEmpty() ? QStringLiteral("1 = 0") : wo),
            werte);
    // a cursor made before (the draft kept for the next booking) is emptied
    // and filled again: no schema change, so its statements stay prepared and
    // it can be done inside a level; one holding changes of others is made anew
    if (Cursor *c = cursor(s); c && c->isWorkingCursor() && c->table().fields.size() == felder.size()
                                && (m_gesammelt.contains(s) || (c->buffering() == vz::db::Buffering::None && !c->hasChanges()))) {
        if (const Status st = neuFuellen(*c, wo.isEmpty() ? nullptr : &q, felder); !st)
            return st.error();
        return c;
    }
    if (m_sitzung.cursor(alias(s)))
        m_sitzung.close(alias(s));
    // The marks speak of the cursor just closed; the new one may hold rows at once.
    m_leer.remove(int(s));
    m_gehaltenLeer.remove(int(s));
    return m_sitzung.createCursorFromQuery(alias(s), q, felder);
}

// Reads the new rows before it removes the old ones, so a refused query leaves the cursor as it
// was. A null query means no rows and leaves it empty. On success the cursor stands on its first
// row.
Status Buchungsentwurf::neuFuellen(Cursor &c, const Query *q, const QList<FieldDef> &felder)
{
    QList<QList<QVariant>> zeilen;
    if (q) {
        auto r = m_sitzung.query(*q);
        if (!r)
            return r.error();
        zeilen = std::move(r->rows);
    }
    if (const Status st = alleEntfernen(c); !st)
        return st;
    if (zeilen.isEmpty()) {
        (void)c.first();
        return {};
    }
    const Status st = zusammenSchreiben(c, [&]() -> Status {
        for (const QList<QVariant> &z : std::as_const(zeilen)) {
            RowValues w;
            for (qsizetype i = 0; i < felder.size() && i < z.size(); ++i)
                w.insert(felder.at(i).name, z.at(i));
            if (const Status a = c.append(w); !a)
                return a;
        }
        return {};
    });
    (void)c.first();
    return st;
}

// Hands out the kept draft again when it is complete and holds nothing unsaved in its buffers,
// else a new one. A kept draft still has the rows of its last use, so the caller has to empty or
// load it. `entwurf` stays the owner of the returned pointer and is null after a failure.
Result<Buchungsentwurf *> Buchungsentwurf::bereithalten(std::unique_ptr<Buchungsentwurf> &entwurf, vz::db::Session &s)
{
    bool vollstaendig = entwurf && !entwurf->haeltAenderungen();
    if (vollstaendig)
        for (Staging st : entwurf->stagings())
            vollstaendig = vollstaendig && entwurf->cursor(st);
    if (!vollstaendig) {
        // The old draft must go first: its destructor closes the cursors by alias, and run after
        // `cursorcreate` it would close those of the new draft.
        entwurf.reset();
        auto e = std::make_unique<Buchungsentwurf>(s);
        if (const Status st = e->cursorcreate(); !st)
            return st.error();
        entwurf = std::move(e);
    }
    return entwurf.get();
}

// The order and the disposition get one blank row each, because `kopfStagen` replaces values in an
// existing row and refuses when there is none. With `ohneKopfzeilen` both stay empty, for a caller
// that brings the rows itself.
Status Buchungsentwurf::cursorcreate(bool ohneKopfzeilen)
{
    for (Staging s : stagings()) {
        auto c = erstellen(s, {}, {});
        if (!c)
            return c.error();
        if ((s == Staging::Auft || s == Staging::Disp) && !ohneKopfzeilen) {
            if (const Status st = (*c)->append({{kZustand, zustand::Unveraendert}}); !st)
                return st;
        } else {
            leerMerken(s);
        }
    }
    return {};
}

// Removes every row the scan shows, whatever its state. On a cursor without table buffering the
// record numbers are gathered first, so that the rows go in one call after the scan instead of one
// by one during it.
Status Buchungsentwurf::alleEntfernen(Cursor &c)
{
    if (c.buffering() == vz::db::Buffering::Table) {
        // held: each row removed as the scan reads it (the removal takes the row as read)
        Status st = c.first();
        for (; st && c.onRow(); st = c.skip())
            if (const Status r = c.remove(); !r)
                return r;
        return st;
    }
    QList<qint64> saetze;
    Status st = c.first();
    for (; st && c.onRow(); st = c.skip())
        saetze.append(c.recno());
    if (!st)
        return st;
    if (!saetze.isEmpty())
        return c.removeRecords(saetze);
    return {};
}

// Needs the very cursor object that was marked and an unchanged serial. The weak pointer rules out
// a cursor closed and made anew, even at the same address, and any write that moves the serial
// ends the mark by itself.
bool Buchungsentwurf::leerBekannt(Staging s) const
{
    const auto l = m_leer.constFind(int(s));
    const Cursor *c = cursor(s);
    return l != m_leer.cend() && c && l->cursor.lock().get() == c && c->changeSerial() == l->serial;
}

// To be called only when the cursor is certain to show no row; nothing is checked here, and a
// wrong mark would make `zeilen` and `anzeigeFuellen` pass over rows.
void Buchungsentwurf::leerMerken(Staging s)
{
    if (Cursor *c = cursor(s))
        m_leer.insert(int(s), {c->weak_from_this(), c->changeSerial()});
}

// Differs from `leerBekannt`: the table below the buffer holds no row, while the buffer may hold
// some. The rows can then be taken from `changedRows` without a scan. Without buffering the
// statement has no meaning and is false.
bool Buchungsentwurf::gehaltenLeer(Staging s) const
{
    const auto l = m_gehaltenLeer.constFind(int(s));
    const Cursor *c = cursor(s);
    return l != m_gehaltenLeer.cend() && c && l->cursor.lock().get() == c && c->changeSerial() == l->serial
           && c->buffering() != vz::db::Buffering::None;
}

// A guard for methods that write to the draft's own cursors. It notes which held-empty marks are
// valid before the writes, and its destructor renews them with the new serial. Declare it before
// the first write: a mark that has already gone stale is not taken up and is dropped at the end.
Buchungsentwurf::EigeneAenderung::EigeneAenderung(Buchungsentwurf &e) : entwurf(e)
{
    for (auto it = e.m_gehaltenLeer.cbegin(); it != e.m_gehaltenLeer.cend(); ++it)
        if (e.gehaltenLeer(Staging(it.key())))
            intakt.append(it.key());
}

Buchungsentwurf::EigeneAenderung::~EigeneAenderung()
{
    // the draft's staging holds what it changes in a held cursor: its table stays as it was
    QHash<int, Leer> bleibt;
    for (int s : std::as_const(intakt))
        if (Cursor *c = entwurf.cursor(Staging(s)); c && c->buffering() != vz::db::Buffering::None)
            bleibt.insert(s, {c->weak_from_this(), c->changeSerial()});
    entwurf.m_gehaltenLeer = std::move(bleibt);
}

// Brings the cursors back to the state after `cursorcreate`, with one blank row each for order and
// disposition. `maske`, `modusNeu` and `geaendert` are left as they are, so the caller sets them
// for the next booking.
Status Buchungsentwurf::leeren()
{
    const EigeneAenderung eigen(*this);
    for (Staging s : stagings()) {
        Cursor *c = cursor(s);
        if (!c)
            return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
        // a cursor emptied before and unchanged since is not read again
        if (!leerBekannt(s))
            if (const Status st = alleEntfernen(*c); !st)
                return st;
        if (s == Staging::Auft || s == Staging::Disp) {
            if (const Status st = c->append({{kZustand, zustand::Unveraendert}}); !st)
                return st;
        } else {
            leerMerken(s);
        }
    }
    return {};
}

// Starts holding the writes of the named cursors, or of all when the list is empty. One that is
// buffered already is passed over and not noted in `m_gesammelt`, so that its own holder also
// saves or drops it. A failure drops what was held up to then.
Status Buchungsentwurf::sammeln(const QList<Staging> &nur)
{
    for (Staging s : stagings()) {
        if (!nur.isEmpty() && !nur.contains(s))
            continue;
        Cursor *c = cursor(s);
        if (!c)
            return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
        if (c->buffering() != vz::db::Buffering::None)
            continue;
        // Asked before the switch, since the switch may move the serial; afterwards both marks are
        // set anew with the serial that holds then.
        const bool leer = leerBekannt(s);
        if (const Status st = c->setBuffering(vz::db::Buffering::Table); !st) {
            gesammeltVerwerfen();
            return st;
        }
        if (leer) {
            leerMerken(s);
            m_gehaltenLeer.insert(int(s), {c->weak_from_this(), c->changeSerial()});
        }
        m_gesammelt.append(s);
    }
    return {};
}

// Ends the run begun by `sammeln`: the held changes are saved together or not at all. After a
// refusal the level is abandoned, the buffers are reverted and the first error is returned.
Status Buchungsentwurf::gesammeltSchreiben()
{
    // one level for every held cursor (not one each)
    QList<Cursor *> halten;
    for (Staging s : std::as_const(m_gesammelt))
        if (Cursor *c = cursor(s); c && c->hasChanges())
            halten.append(c);
    Status ergebnis;
    if (!halten.isEmpty()) {
        vz::db::Transaction ebene(m_sitzung);
        ergebnis = ebene.status();
        // Saved within the level opened above; after the first refusal the remaining cursors are
        // not tried.
        for (Cursor *c : std::as_const(halten))
            if (ergebnis)
                ergebnis = c->save(vz::db::SaveLevel::Caller);
        if (ergebnis)
            ergebnis = ebene.commit();
        else if (ebene.isOpen())
            ebene.abandon();
    }
    if (!ergebnis) {
        gesammeltVerwerfen();
        return ergebnis;
    }
    // The tables may hold rows from here on, so nothing may be read from the buffers alone any
    // more.
    m_gehaltenLeer.clear();
    // The list is taken out and emptied in one step, so a second call finds nothing to write.
    for (Staging s : std::exchange(m_gesammelt, {}))
        if (Cursor *c = cursor(s)) {
            // one that held nothing stays known empty over the switch
            const bool leer = leerBekannt(s) && !halten.contains(c);
            // This comes after the commit: an error returned from here concerns the switch of the
            // buffering, while the rows are already written.
            if (const Status st = c->setBuffering(vz::db::Buffering::None); !st && ergebnis)
                ergebnis = st;
            if (leer)
                leerMerken(s);
        }
    return ergebnis;
}

// Looks at unsaved buffers alone. Rows staged in an unbuffered cursor do not count here, although
// `geaendert` may be set for them.
bool Buchungsentwurf::haeltAenderungen() const
{
    for (Staging s : stagings())
        if (const Cursor *c = cursor(s); c && c->hasChanges())
            return true;
    return false;
}

void Buchungsentwurf::gesammeltVerwerfen()
{
    // Also ends the run, so a following `gesammeltSchreiben` has nothing left. Cursors buffered by
    // someone else are not in the list and keep their changes.
    for (Staging s : std::exchange(m_gesammelt, {}))
        if (Cursor *c = cursor(s)) {
            // a table that held no row and was never written holds none after the drop
            const bool leer = gehaltenLeer(s);
            c->revert();
            (void)c->setBuffering(vz::db::Buffering::None);
            if (leer)
                leerMerken(s);
        }
    m_gehaltenLeer.clear();
}

// Loads a stored disposition with its lines and the day's time values. When it does not exist, the
// line cursors are emptied and the call still succeeds; `werte` then reports it by
// `mitDisposition` false. The disposition is loaded before its lines, because its row decides
// their condition and its date that of the time values.
Status Buchungsentwurf::cursorfuellen(const QString &auftNr, int dispNr)
{
    const QString auftrag = vz::db::trimRight(schluesselfeld(auftNr, 20));
    auto kopf = erstellen(Staging::Auft, QStringLiteral("\"auft_nr\" = ?"), {auftrag});
    if (!kopf)
        return kopf.error();
    const QString dieDisposition = QStringLiteral("\"auft_nr\" = ? AND \"disp_nr\" = ?");
    auto disp = erstellen(Staging::Disp, dieDisposition, {auftrag, dispNr});
    if (!disp)
        return disp.error();
    (void)(*disp)->first();
    const bool da = (*disp)->onRow();
    QList<Staging> zeilen{Staging::Pers, Staging::Fuma, Staging::Arti};
    if (m_plan)
        zeilen.append(Staging::Rech);
    for (Staging s : std::as_const(zeilen)) {
        QString wo = da ? dieDisposition : QString();
        // Material lines of kind 4 and above are not taken into the draft.
        if (da && s == Staging::Arti)
            wo += QStringLiteral(" AND \"artiart\" < 4");
        auto c = erstellen(s, wo, {auftrag, dispNr});
        if (!c)
            return c.error();
    }
    // the time values of the staged persons on the disposition's date
    QStringList personen;
    QVariantList werte;
    if (da) {
        // The date is the first bound value and the persons follow, in the order of the
        // placeholders. The list also serves to find repeats: staff rows for 12, 15 and 12 give
        // the date, "12" and "15", with two question marks.
        werte.append((*disp)->value(QStringLiteral("dispdat")));
        Cursor *pers = cursor(Staging::Pers);
        for (Status st = pers->first(); st && pers->onRow(); st = pers->skip()) {
            const QString p = vz::db::trimRight(pers->value(QStringLiteral("pers_nr")).toString());
            if (!werte.contains(p)) {
                werte.append(p);
                personen.append(QStringLiteral("?"));
            }
        }
    }
    // Loads the whole day of these persons, values of other bookings included, because the day is
    // recomputed as a whole. Without a person the cursor is emptied.
    auto zw = erstellen(Staging::Zeitwert,
                        personen.isEmpty() ? QString()
                                           : QStringLiteral("\"datum\" = ? AND \"pers_nr\" IN (%1)")
                                                 .arg(personen.join(QStringLiteral(", "))),
                        personen.isEmpty() ? QVariantList() : werte);
    if (!zw)
        return zw.error();
    // Reading the staff rows and filling leave the cursors anywhere; order and disposition are
    // read from their current row, so both are set on the first again.
    for (Staging s : {Staging::Auft, Staging::Disp})
        (void)cursor(s)->first();
    return {};
}

Status Buchungsentwurf::cursorfuellen(const QString &dispositionsschluessel)
{
    const Dispositionskey k = dispositionsschluesselLesen(dispositionsschluessel);
    return cursorfuellen(k.auftNr, k.dispNr);
}

// Shows the stored day of one person. The display rows of earlier calls go first, those of other
// persons and days too.
Status Buchungsentwurf::cursorzeitwertfuellen(const QString &persNr, const QDate &datum)
{
    return anzeigeFuellen({persNr}, datum);
}

// Takes up what has been stored for the day meanwhile without losing staged work: new, changed and
// deleted rows stay. The unchanged ones must go beforehand, since `anzeigeFuellen` holds them for
// staged and would not show the stored value again.
Status Buchungsentwurf::personentagNeuLesen(const QString &persNr, const QDate &datum)
{
    Cursor *zw = cursor(Staging::Zeitwert);
    if (!zw)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    const QString person = schluesselfeld(persNr, 10);
    QList<qint64> weg;
    for (Status st = zw->first(); st && zw->onRow(); st = zw->skip()) {
        const int z = zustandVon(*zw);
        if ((z == zustand::Unveraendert || z == zustand::Anzeige)
            && schluesselfeld(zw->value(QStringLiteral("pers_nr")).toString(), 10) == person
            && zw->value(QStringLiteral("datum")).toDate() == datum)
            weg.append(zw->recno());
    }
    if (!weg.isEmpty())
        if (const Status st = zw->removeRecords(weg); !st)
            return st;
    return cursorzeitwertfuellen(persNr, datum);
}

// Lists the day as it stands in the cursor, rows staged as deleted and display rows included; the
// caller tells them apart by `nGeaendert`. The cursor is left past its last row.
Result<Zeitwertliste> Buchungsentwurf::personentag(const QString &persNr, const QDate &datum) const
{
    Cursor *zw = cursor(Staging::Zeitwert);
    if (!zw)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    Zeitwertliste liste;
    const QString person = schluesselfeld(persNr, 10);
    for (Status st = zw->first(); st && zw->onRow(); st = zw->skip()) {
        if (schluesselfeld(zw->value(QStringLiteral("pers_nr")).toString(), 10) != person
            || zw->value(QStringLiteral("datum")).toDate() != datum)
            continue;
        liste.zeilen.append(zeitwertDerZeile(*zw, datum));
    }
    return liste;
}

// Compares with the day as the cursor holds it now. Values without a cursor row, as
// `personentageFuellen` gives them with `ohneAnzeige`, are not found that way; they need
// `personentageAnwenden` with the lists from before.
Status Buchungsentwurf::personentagAnwenden(const QString &persNr, const QDate &datum, const Zeitwertliste &werte)
{
    auto vorher = personentag(persNr, datum);
    if (!vorher)
        return vorher.error();
    return tagAnwenden(*vorher, werte);
}

// Gives the day of several persons in one pass, keyed by the person number in a width of 10. With
// `ohneAnzeige` the stored values come as list entries alone and no display rows are written. The
// result is also what `personentageAnwenden` wants as `vorher`.
Result<QHash<QString, Zeitwertliste>> Buchungsentwurf::personentageFuellen(const QStringList &personen, const QDate &datum,
                                                                          bool ohneAnzeige)
{
    const EigeneAenderung eigen(*this);
    Cursor *zw = cursor(Staging::Zeitwert);
    if (!zw)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    // a held cursor known to be empty holds afterwards just the rows added, as they were added
    const bool nurAngefuegt = leerBekannt(Staging::Zeitwert) && zw->buffering() == vz::db::Buffering::Table;
    QList<Zeitwert> angefuegt;
    if (const Status st = anzeigeFuellen(personen, datum, nurAngefuegt || ohneAnzeige ? &angefuegt : nullptr, ohneAnzeige);
        !st)
        return st.error();
    // Every requested person gets an entry, so a day without values comes back as an empty list
    // and not as a missing key.
    QHash<QString, Zeitwertliste> tage;
    for (const QString &p : personen)
        tage.insert(schluesselfeld(p, 10), {});
    const auto einordnen = [&](const QList<Zeitwert> &zeilen) {
        for (const Zeitwert &z : zeilen)
            if (const auto tag = tage.find(schluesselfeld(z.pers_nr, 10)); tag != tage.end())
                tag->zeilen.append(z);
    };
    if (nurAngefuegt) {
        einordnen(angefuegt);
        return tage;
    }
    // one read for every person's day (without display rows: the staged ones, then the stored ones beside)
    for (Status st = zw->first(); st && zw->onRow(); st = zw->skip()) {
        const auto tag = tage.find(schluesselfeld(zw->value(QStringLiteral("pers_nr")).toString(), 10));
        if (tag != tage.end() && zw->value(QStringLiteral("datum")).toDate() == datum)
            tag->zeilen.append(zeitwertDerZeile(*zw, datum));
    }
    if (ohneAnzeige)
        einordnen(angefuegt);
    return tage;
}

// Replaces the display rows by the stored values of the given persons on the day. An empty list of
// persons merely clears them. With `angefuegt` the caller also gets the values as a list, without
// reading the cursor again.
Status Buchungsentwurf::anzeigeFuellen(const QStringList &personen, const QDate &datum, QList<Zeitwert> *angefuegt,
                                       bool ohneAnzeige)
{
    Cursor *zw = cursor(Staging::Zeitwert);
    if (!zw)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    QList<qint64> anzeige;
    QSet<QString> gestaget;
    // Each text part has a fixed width, so joining them cannot make two different values look
    // alike.
    const auto schluessel = [](const QVariant &p, const QVariant &a, const QVariant &k, const QDate &d) {
        return schluesselfeld(p.toString(), 10) + vz::db::xDtos(d) + schluesselfeld(a.toString(), 30) + schluesselfeld(k.toString(), 10);
    };
    // an empty cursor has neither display rows nor staged ones: not read
    const bool leer = leerBekannt(Staging::Zeitwert);
    // Sorts the rows in one scan. Rows staged as deleted go into the set as well, otherwise the
    // stored value of a deletion still to be saved would turn up again as a display row.
    for (Status st = leer ? Status() : zw->first(); !leer && st && zw->onRow(); st = zw->skip()) {
        if (zustandVon(*zw) == zustand::Anzeige)
            anzeige.append(zw->recno());
        else
            gestaget.insert(schluessel(zw->value(QStringLiteral("pers_nr")), zw->value(QStringLiteral("auft_nr")),
                                       zw->value(QStringLiteral("zkto_nr")), zw->value(QStringLiteral("datum")).toDate()));
    }
    if (!anzeige.isEmpty())
        if (const Status st = zw->removeRecords(anzeige); !st)
            return st;
    if (personen.isEmpty())
        return {};
    QVariantList werte{datum};
    QStringList platz;
    for (const QString &p : personen) {
        werte.append(vz::db::trimRight(schluesselfeld(p, 10)));
        platz.append(QStringLiteral("?"));
    }
    auto r = m_sitzung.query(Query(QStringLiteral("SELECT \"pers_nr\", \"datum\", \"zkto_nr\", \"wert\", \"auft_nr\", "
                                                  "\"betrag\", \"text\" FROM {zeitwert} WHERE \"datum\" = ? AND "
                                                  "\"pers_nr\" IN (%1) ORDER BY \"vz_recno\"")
                                       .arg(platz.join(QStringLiteral(", "))),
                                   werte));
    if (!r)
        return r.error();
    // A stored value is hidden when a staged row has the same person, day, order and account. The
    // numbers are the column positions of the query above: 0 person, 4 order, 2 account, 1 day.
    const auto zeigen = [&](const QList<QVariant> &z) -> bool {
        return !(!gestaget.isEmpty() && gestaget.contains(schluessel(z[0], z[4], z[2], z[1].toDate())));
    };
    if (ohneAnzeige) {
        // the stored values as a day's rows without a cursor row, person by person in the order given
        for (const QString &p : personen)
            for (const QList<QVariant> &z : r->rows) {
                if (schluesselfeld(z[0].toString(), 10) != schluesselfeld(p, 10) || !zeigen(z))
                    continue;
                Zeitwert w;
                w.pers_nr = z[0].toString();
                w.datum = datum;
                w.zkto_nr = z[2].toString();
                w.auft_nr = z[4].toString();
                w.kst3_nr = QString(20, u' ');
                w.wert = z[3].toDouble();
                w.betrag = z[5].toDouble();
                w.status = 1;
                w.nGeaendert = zustand::Anzeige;
                w.ohneZeile = true;
                // Counted down, so each value has its own number by which `tagAnwenden` recognises
                // it; 0 is not to be used, since it marks a new value there.
                w.satz = --m_ohneZeile;
                if (angefuegt)
                    angefuegt->append(w);
            }
        return {};
    }
    return zusammenSchreiben(*zw, [&]() -> Status {
        // person by person, in the order given
        for (const QString &p : personen)
            for (const QList<QVariant> &z : r->rows) {
                if (schluesselfeld(z[0].toString(), 10) != schluesselfeld(p, 10) || !zeigen(z))
                    continue;
                if (const Status st = zw->append({{QStringLiteral("pers_nr"), z[0]},
                                                  {QStringLiteral("datum"), z[1]},
                                                  {QStringLiteral("zkto_nr"), z[2]},
                                                  {QStringLiteral("wert"), z[3]},
                                                  {QStringLiteral("auft_nr"), z[4]},
                                                  {QStringLiteral("betrag"), z[5]},
                                                  {QStringLiteral("text"), z[6]},
                                                  {QStringLiteral("kst3_nr"), QString(20, u' ')},
                                                  {QStringLiteral("status"), 1},
                                                  {kZustand, zustand::Anzeige}});
                    !st)
                    return st;
                // Read back from the row just appended, so that the entry carries its record
                // number.
                if (angefuegt)
                    angefuegt->append(zeitwertDerZeile(*zw, datum));
            }
        return {};
    });
}

// `vorher` must be the lists the new values were computed from, under the same keys; for a person
// missing there just the new values are added. Unless the cursor is held, each day is saved on its
// own, and a refusal leaves the days before it applied.
Status Buchungsentwurf::personentageAnwenden(const QHash<QString, Zeitwertliste> &vorher,
                                              const QHash<QString, Zeitwertliste> &werte)
{
    const EigeneAenderung eigen(*this);
    for (auto w = werte.cbegin(); w != werte.cend(); ++w)
        if (const Status st = tagAnwenden(vorher.value(w.key()), *w); !st)
            return st;
    return {};
}

// Writes the difference between two states of a day, matched by `satz`. With records 5 (60
// minutes) and 6 before, and record 5 (90 minutes) and one with `satz` 0 after, row 5 takes 90,
// row 6 is removed and one row is appended as new.
Status Buchungsentwurf::tagAnwenden(const Zeitwertliste &vorher, const Zeitwertliste &werte)
{
    Cursor *zw = cursor(Staging::Zeitwert);
    if (!zw)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    return zusammenSchreiben(*zw, [&]() -> Status {
        // Points into `werte`, which must stay unchanged while this runs.
        QHash<qint64, const Zeitwert *> bleiben;
        for (const Zeitwert &z : werte.zeilen)
            if (z.satz != 0)
                bleiben.insert(z.satz, &z);
        QList<qint64> weg;
        for (const Zeitwert &alt : vorher.zeilen) {
            const Zeitwert *neu = bleiben.value(alt.satz);
            if (alt.ohneZeile) {
                // a stored value without a cursor row: added only when the rules changed or dropped it
                if (!neu || (neu->wert == alt.wert && neu->betrag == alt.betrag && neu->nGeaendert == alt.nGeaendert)
                    || neu->nGeaendert == zustand::Anzeige || neu->nGeaendert == zustand::Unveraendert)
                    continue;
                // The key fields come from the stored value; value, amount and state come from the
                // recomputed one, so a deletion reaches the cursor as a row with the deleted
                // state.
                if (const Status st = zw->append({{QStringLiteral("pers_nr"), schluesselfeld(alt.pers_nr, 10)},
                                                  {QStringLiteral("datum"), alt.datum},
                                                  {QStringLiteral("zkto_nr"), schluesselfeld(alt.zkto_nr, 10)},
                                                  {QStringLiteral("auft_nr"), schluesselfeld(alt.auft_nr, 30)},
                                                  {QStringLiteral("kst3_nr"), schluesselfeld(alt.kst3_nr, 20)},
                                                  {QStringLiteral("wert"), neu->wert},
                                                  {QStringLiteral("betrag"), neu->betrag},
                                                  {QStringLiteral("status"), alt.status},
                                                  {kZustand, neu->nGeaendert}});
                    !st)
                    return st;
                geaendert = true;
                continue;
            }
            if (!neu) {
                // A row missing from the new list leaves the cursor altogether and is not marked
                // as deleted. A deletion that is to remain staged must come back in the list with
                // its state.
                weg.append(alt.satz);
                continue;
            }
            // An exact comparison is enough: a value the rules did not touch comes back as the
            // same double. Skipping it keeps `geaendert` and the change serial still when nothing
            // happened.
            if (neu->wert == alt.wert && neu->betrag == alt.betrag && neu->nGeaendert == alt.nGeaendert)
                continue;
            if (const Status st = zw->go(alt.satz); !st)
                return st;
            if (const Status st = zw->replace({{QStringLiteral("wert"), neu->wert},
                                               {QStringLiteral("betrag"), neu->betrag},
                                               {kZustand, neu->nGeaendert}});
                !st)
                return st;
            geaendert = true;
        }
        if (!weg.isEmpty()) {
            if (const Status st = zw->removeRecords(weg); !st)
                return st;
            geaendert = true;
        }
        for (const Zeitwert &z : werte.zeilen) {
            if (z.satz != 0)
                continue;
            if (const Status st = zw->append({{QStringLiteral("pers_nr"), schluesselfeld(z.pers_nr, 10)},
                                              {QStringLiteral("datum"), z.datum},
                                              {QStringLiteral("zkto_nr"), schluesselfeld(z.zkto_nr, 10)},
                                              {QStringLiteral("auft_nr"), schluesselfeld(z.auft_nr, 30)},
                                              {QStringLiteral("kst3_nr"), schluesselfeld(z.kst3_nr, 20)},
                                              {QStringLiteral("wert"), z.wert},
                                              {QStringLiteral("betrag"), z.betrag},
                                              {QStringLiteral("status"), z.status},
                                              {kZustand, zustand::Neu}});
                !st)
                return st;
            geaendert = true;
        }
        return {};
    });
}

// The booking key comes from the staged disposition row, not from `maske`. When the draft cannot
// be read, all sums are 0.
Kosten Buchungsentwurf::kosten() const
{
    const auto w = werte();
    if (!w)
        return {};
    return kostenBerechnen(*w, buchungsschluessel(w->disp.text("auft_nr"), qRound(w->disp.zahl("disp_nr"))));
}

QString Buchungsentwurf::kostenermitteln() const
{
    return kosten().text();
}

// Adds a row in state new and returns its record number, the handle for `aendern` and `loeschen`.
// For staff, vehicles and material the order, disposition number and date of `maske` replace what
// the caller passed, so `maske` has to be set before.
Result<qint64> Buchungsentwurf::hinzufuegen(Staging s, const RowValues &werte)
{
    const EigeneAenderung eigen(*this);
    Cursor *c = cursor(s);
    if (!c)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    RowValues z = werte;
    if (s == Staging::Pers || s == Staging::Fuma || s == Staging::Arti) {
        z.insert(QStringLiteral("auft_nr"), maske.cAuft_Nr);
        z.insert(QStringLiteral("disp_nr"), maske.nDisp_Nr);
        z.insert(QStringLiteral("dispdat"), maske.dDispDat);
        if (s == Staging::Arti) {
            int hoechste = 0;
            const auto hoeher = [&] { hoechste = qMax(hoechste, qRound(c->value(QStringLiteral("lfd_nr")).toDouble())); };
            // one known empty holds none; a held one whose table holds none just what it holds
            if (gehaltenLeer(s) && !leerBekannt(s)) {
                for (qint64 satz : c->changedRows()) {
                    if (const Status st = c->go(satz); !st)
                        return st.error();
                    if (!c->isDeleted())
                        hoeher();
                }
            } else if (!leerBekannt(s)) {
                for (Status st = c->first(); st && c->onRow(); st = c->skip())
                    hoeher();
            }
            z.insert(QStringLiteral("lfd_nr"), hoechste + 1);
            // A material line may bring its own tax key and takes that of `maske` only when it is
            // blank; staff and vehicle rows take the one of `maske` in any case.
            if (z.value(QStringLiteral("ustc_nr")).toString().trimmed().isEmpty())
                z.insert(QStringLiteral("ustc_nr"), maske.cUstc_Nr);
        } else {
            z.insert(QStringLiteral("lfd_nr"), 1);
            z.insert(QStringLiteral("ustc_nr"), maske.cUstc_Nr);
        }
    }
    z.insert(kZustand, zustand::Neu);
    if (const Status st = c->append(z); !st)
        return st.error();
    geaendert = true;
    return c->recno();
}

// Changes a row by its record number. The caller cannot set the state: it is taken out of the
// values, and only an unchanged row becomes changed. A new row thus stays new after any number of
// edits.
Status Buchungsentwurf::aendern(Staging s, qint64 satz, const RowValues &werte)
{
    const EigeneAenderung eigen(*this);
    Cursor *c = cursor(s);
    if (!c)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    if (const Status st = c->go(satz); !st)
        return st;
    RowValues z = werte;
    z.remove(kZustand);
    if (zustandVon(*c) == zustand::Unveraendert)
        z.insert(kZustand, zustand::Geaendert);
    if (const Status st = c->replace(z); !st)
        return st;
    geaendert = true;
    return {};
}

// Deletes by state: a new or merely shown row is removed at once, a loaded one is marked and stays
// until `gespeichert` takes it out, and one already marked is left alone. Deleting a staff row
// takes the person's time values of this booking along.
Status Buchungsentwurf::loeschen(Staging s, qint64 satz)
{
    Cursor *c = cursor(s);
    if (!c)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    if (const Status st = c->go(satz); !st)
        return st;
    const auto einzeln = [](Cursor &cur) -> Status {
        const int z = zustandVon(cur);
        if (z == zustand::Neu || z == zustand::Anzeige)
            return cur.remove();
        if (z == zustand::Geloescht)
            return {};
        return cur.replace(kZustand, zustand::Geloescht);
    };
    if (s == Staging::Pers) {
        // the time values of the person's booking on the disposition's date go with the person
        const QString person = schluesselfeld(c->value(QStringLiteral("pers_nr")).toString(), 10);
        // The date of the staged disposition goes before that of `maske`, which serves when there
        // is no row or the row has no valid date.
        QDate tag = maske.dDispDat;
        if (Cursor *d = cursor(Staging::Disp); d && d->first().ok() && d->onRow()
                                                && d->value(QStringLiteral("dispdat")).toDate().isValid())
            tag = d->value(QStringLiteral("dispdat")).toDate();
        const QString buchung = buchungsschluessel(c->value(QStringLiteral("auft_nr")).toString(),
                                                   qRound(c->value(QStringLiteral("disp_nr")).toDouble()));
        Cursor *zw = cursor(Staging::Zeitwert);
        // Gathered first and handled afterwards, since `einzeln` may remove rows, which would
        // disturb the running scan. Display rows are passed over.
        QList<qint64> saetze;
        for (Status st = zw->first(); st && zw->onRow(); st = zw->skip())
            if (schluesselfeld(zw->value(QStringLiteral("pers_nr")).toString(), 10) == person
                && zw->value(QStringLiteral("datum")).toDate() == tag
                && schluesselfeld(zw->value(QStringLiteral("auft_nr")).toString(), 30) == buchung
                && zustandVon(*zw) != zustand::Anzeige)
                saetze.append(zw->recno());
        for (qint64 r : saetze) {
            if (const Status st = zw->go(r); !st)
                return st;
            if (const Status st = einzeln(*zw); !st)
                return st;
        }
        if (const Status st = c->go(satz); !st)
            return st;
    }
    if (const Status st = einzeln(*c); !st)
        return st;
    geaendert = true;
    return {};
}

// Writes the head values into the rows that loading or `cursorcreate` provided; it adds none and
// refuses when one is missing. A cursor standing before or behind its rows is set on the first
// beforehand.
Status Buchungsentwurf::kopfStagen(const RowValues &auftWerte, const RowValues &dispWerte)
{
    const EigeneAenderung eigen(*this);
    Cursor *auft = cursor(Staging::Auft);
    Cursor *disp = cursor(Staging::Disp);
    if (!auft || !disp)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    if (auft->eof() || auft->bof())
        if (const Status st = auft->first(); !st)
            return st;
    if (disp->eof() || disp->bof())
        if (const Status st = disp->first(); !st)
            return st;
    if (!auft->onRow() || !disp->onRow())
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    if (!auftWerte.isEmpty())
        if (const Status st = auft->replace(auftWerte); !st)
            return st;
    RowValues w = dispWerte;
    // The disposition is new only in a new booking without a number; once `gespeichert` has given
    // it one, further edits count as changes. A state passed in `dispWerte` is overwritten. The
    // order row gets no state here.
    w.insert(kZustand, modusNeu && maske.nDisp_Nr == 0 ? zustand::Neu : zustand::Geaendert);
    return disp->replace(w);
}

// Copies the rows in every state, deleted and shown ones included, with the state taken out of the
// values into `zustand`. Without `aufZeileZurueck` the cursor's position is given up, which allows
// the two shorter ways that read no table.
Result<QList<Entwurfszeile>> Buchungsentwurf::zeilen(Staging s, bool aufZeileZurueck) const
{
    Cursor *c = cursor(s);
    if (!c)
        return fehler(QStringLiteral("Die Buchung ist nicht geladen."));
    // one known to be empty and to be left past its last row is not read
    if (!aufZeileZurueck && leerBekannt(s))
        return QList<Entwurfszeile>();
    QList<Entwurfszeile> out;
    const auto zeile = [&] {
        Entwurfszeile z;
        z.werte = c->row();
        z.zustand = zustandVon(*c);
        z.werte.remove(kZustand);
        z.satz = c->recno();
        out.append(z);
    };
    // a held one whose table holds no row shows just what it holds, in the order of its scan: read from there,
    // left on its last row
    if (!aufZeileZurueck && gehaltenLeer(s)) {
        for (qint64 satz : c->changedRows()) {
            if (const Status st = c->go(satz); !st)
                return st.error();
            // A row appended and removed again within the buffer is still among the changed ones
            // and must not appear.
            if (!c->isDeleted())
                zeile();
        }
        return out;
    }
    // the cursor stands on its row again afterwards (the parts' current line)
    const qint64 stand = c->recno();
    // The status is tested inside the loop, so that an error while standing on a row is returned
    // and not taken for the end.
    for (Status st = c->first(); c->onRow(); st = c->skip()) {
        if (!st)
            return st.error();
        zeile();
    }
    if (stand != 0 && aufZeileZurueck)
        (void)c->go(stand);
    return out;
}

// Takes a copy of the whole draft that later edits do not touch. An empty order or disposition
// cursor is no error; `mitDisposition` tells whether there was a disposition row.
Result<Entwurfswerte> Buchungsentwurf::werte(bool aufZeileZurueck) const
{
    Entwurfswerte w;
    w.modusNeu = modusNeu;
    w.maske = maske;
    for (Staging s : {Staging::Auft, Staging::Disp}) {
        auto z = zeilen(s, aufZeileZurueck);
        if (!z)
            return z.error();
        if (!z->isEmpty())
            (s == Staging::Auft ? w.auft : w.disp) = z->front();
        if (s == Staging::Disp)
            w.mitDisposition = !z->isEmpty();
    }
    for (auto [s, ziel] : {std::pair{Staging::Pers, &w.pers}, std::pair{Staging::Fuma, &w.fuma},
                           std::pair{Staging::Arti, &w.arti}, std::pair{Staging::Rech, &w.rech},
                           std::pair{Staging::Zeitwert, &w.zeitwert}}) {
        // Outside plan mode this cursor does not exist, and `zeilen` would answer with an error.
        if (s == Staging::Rech && !m_plan)
            continue;
        auto z = zeilen(s, aufZeileZurueck);
        if (!z)
            return z.error();
        *ziel = *z;
    }
    return w;
}

// To be called after a successful save: the draft then counts as loaded. Rows staged as deleted
// go, the others become unchanged, and rows still without a number get `dispNr`. `materialLfd`
// gives material lines, by their record number in the cursor, the line number they were stored
// under.
Status Buchungsentwurf::gespeichert(int dispNr, const QHash<qint64, int> &materialLfd)
{
    Cursor *disp = cursor(Staging::Disp);
    if (disp)
        (void)disp->first();
    // Read before the loop, which rewrites the disposition row and moves its cursor.
    const QString auftrag = schluesselfeld(disp && disp->onRow() ? disp->value(QStringLiteral("auft_nr")).toString() : maske.cAuft_Nr,
                                  20);
    const QString ohneNummer = buchungsschluessel(auftrag, 0);
    for (Staging s : stagings()) {
        Cursor *c = cursor(s);
        if (!c)
            continue;
        QList<qint64> weg;
        for (Status st = c->first(); st && c->onRow(); st = c->skip()) {
            if (zustandVon(*c) == zustand::Geloescht) {
                weg.append(c->recno());
                continue;
            }
            RowValues z{{kZustand, zustand::Unveraendert}};
            if (s == Staging::Disp || s == Staging::Pers || s == Staging::Fuma || s == Staging::Arti) {
                // Only rows of this order with number 0 are renumbered: with `dispNr` 7 a staff
                // row goes from 0 to 7, while a row that already has number 3 keeps it.
                if (schluesselfeld(c->value(QStringLiteral("auft_nr")).toString(), 20) == auftrag
                    && qRound(c->value(QStringLiteral("disp_nr")).toDouble()) == 0)
                    z.insert(QStringLiteral("disp_nr"), dispNr);
                if (s == Staging::Arti && materialLfd.contains(c->recno()))
                    z.insert(QStringLiteral("lfd_nr"), materialLfd.value(c->recno()));
            } else if (s == Staging::Zeitwert && schluesselfeld(c->value(QStringLiteral("auft_nr")).toString(), 30) == ohneNummer) {
                // Time values carry order and disposition number in one key, so the key built with
                // 0 is exchanged for the one with the new number; values of other bookings do not
                // match and stay.
                z.insert(QStringLiteral("auft_nr"), buchungsschluessel(auftrag, dispNr));
            }
            if (const Status st2 = c->replace(z); !st2)
                return st2;
        }
        if (!weg.isEmpty())
            if (const Status st = c->removeRecords(weg); !st)
                return st;
        // on the first row again, as after loading: the order and the disposition are read from there
        (void)c->first();
    }
    // Further rows take their number from `maske`, and `kopfStagen` no longer marks the
    // disposition as new from here on.
    maske.nDisp_Nr = dispNr;
    modusNeu = false;
    geaendert = false;
    return {};
}

} // namespace vz::buch
