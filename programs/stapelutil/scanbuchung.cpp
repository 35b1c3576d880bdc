/*
 * Carries the lines of a scan batch from its form cursor into the database, either as corrections
 * or as a booking. A save reads the lines once and, depending on the user's right, replaces the
 * correction rows or stages dispositions, checks them and books them. The booking runs in
 * `buch_insert` or `buch_ohneDispositionen`, which get the batch's own writes as callbacks, so
 * head, time values and lines share one level. Tour lines take a separate path: they are checked
 * and stored in `mob_tour`, and the head is closed once no tour is open.
 */
#include "programs/stapelutil/scanbuchung.h"

#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/buchutil/tourbuchung.h"
#include "programs/glutil/glrechte.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/stapelutil/scanleser.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelnummer.h"
#include "programs/stapelutil/stapelspeichern.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kScan = QStringLiteral("mob_scan");
const QString kKorr = QStringLiteral("mob_korr");
const QString kTour = QStringLiteral("mob_tour");
// Serves as table name and cursor alias alike; `zeitwerteSchreiben` fills and saves this cursor,
// and `buchen` drops its changes when the booking fails.
const QString kZeitwert = QStringLiteral("zeitwert");

// Gives a message of this file the form of a database error, so it travels through the same
// `Status` returns.
Error fehler(const QString &text)
{
    return Error{vz::db::errc::CheckRefused, text, {}, {}};
}

// Leaves blanks in place, since the staging hands fields such as `auft_nr` on as the line holds
// them. Comparisons and emptiness tests go through `getrimmt`.
QString text(const RowValues &z, const char *feld)
{
    return z.value(QLatin1String(feld)).toString();
}

QString getrimmt(const RowValues &z, const char *feld)
{
    return text(z, feld).trimmed();
}

double zahl(const RowValues &z, const QString &feld)
{
    return z.value(feld).toDouble();
}

// A line booked by the tour booking: its order field begins with "T-".
bool istTourauftrag(const RowValues &zeile)
{
    return getrimmt(zeile, "auft_nr").startsWith(QLatin1String("T-"));
}

// The person of lookup n (1 to 5), trimmed; "" when none.
QString person(const Scanstapel &st, int n)
{
    // `n` counts from 1, the list from 0. A place the list does not have answers an empty text, so
    // callers may ask for all five without looking at its size.
    return st.personen.value(n - 1).trimmed();
}

// Whether the fraction of h.mm hours is no valid minute count.
bool minutenUngueltig(double stunden)
{
    // The sign is dropped first. 7.45 leaves 45 and is valid, 7.75 leaves 75 and is not. The small
    // addend handles values just below a whole hour: 7.9999999999 is floored to 8 and leaves 0,
    // where a plain floor would give 7 and leave 100.
    const double betrag = std::abs(stunden);
    return std::round((betrag - std::floor(betrag + 1e-9)) * 100.0) > 59;
}

// Each value may pass through here only once: a second pass would read the decimal fraction as
// minutes again.
double stundenDezimal(double stunden, bool stundenMinuten)
{
    return stundenMinuten ? mtStdMinInDez(stunden) : stunden;
}

// The cursor of `tabelle` for rows appended in the caller's level (opened
// table-buffered under an alias of its own when missing).
Result<Cursor *> anhangcursor(Session &s, const QString &tabelle)
{
    // The prefix keeps this cursor apart from one the program holds on the same table. It stays
    // open and is found again by the next save, which is why the savers call `abandonChanges` on
    // it when they fail.
    const QString alias = QStringLiteral("vz_scan_") + tabelle;
    if (Cursor *c = s.cursor(alias))
        return c;
    return s.use(tabelle, alias, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
}

// Appends the row with the fields the table has.
Status anhaengen(Cursor &c, const RowValues &werte)
{
    // Keys the table lacks are dropped silently. That lets a whole scan line be handed over
    // although it carries fields of the form only, but a mistyped field name raises no error here
    // either.
    RowValues zeile;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        if (c.table().field(it.key()))
            zeile.insert(it.key(), it.value());
    return c.append(zeile);
}

// The rows of `curStapel` in its order, with the filter taken off; `jeZeile`
// may change the current row (its status) as it is read.
Status scanzeilenDurchgehen(Session &s, const std::function<Status(Cursor &, RowValues &)> &jeZeile,
                            QList<RowValues> *zeilen)
{
    auto c = s.cursorOrError(QString(kCurScanStapel));
    if (!c)
        return c.error();
    Cursor &cur = **c;
    // Filter and record number are remembered because the walk runs over the form's own cursor;
    // the user should find the same view and row afterwards.
    const Condition filter = cur.filter();
    const qint64 satz = cur.recno();
    Status st = cur.setFilter({});
    if (st)
        st = cur.first();
    for (; st && cur.onRow(); st = cur.skip()) {
        RowValues z = cur.row();
        // A failing callback ends the walk with its error in `st`. The break skips the append
        // below, so the row that failed is not in `zeilen`.
        if (jeZeile)
            if (st = jeZeile(cur, z); !st)
                break;
        // Appended after the callback, so the list holds the row with the changes the callback
        // made to `z`.
        if (zeilen)
            zeilen->append(z);
    }
    // Runs after a failed walk too. The filter comes back first and the position only if that
    // worked and there was a record to return to.
    Status zurueck = cur.setFilter(filter);
    if (zurueck && satz > 0)
        zurueck = cur.go(satz);
    // An error of the walk outranks one of the restoring, since it is the cause the caller has to
    // report.
    return st ? zurueck : st;
}

} // namespace

Result<QList<RowValues>> scanzeilenLesen(Session &s)
{
    QList<RowValues> out;
    if (const Status st = scanzeilenDurchgehen(s, {}, &out); !st)
        return st.error();
    return out;
}

// ---- surcharges

namespace {

// The six surcharge pairs of a line: the order surcharges, then the day surcharges.
const std::pair<const char *, const char *> kZuschlaege[] = {{"zk1", "zkstd1"},   {"zk2", "zkstd2"},
                                                            {"zkt1", "zktstd1"}, {"zkt2", "zktstd2"},
                                                            {"zkt3", "zktstd3"}, {"zkt4", "zktstd4"}};

// The unit kind (`format1`) of an account; nullopt when it does not exist.
Result<std::optional<int>> kontoformat(Session &s, const QString &zktoNr)
{
    // The account is trimmed and blank-filled to ten characters to match the key column. An empty
    // optional says the account does not exist, an error says the query failed; callers must keep
    // the two apart.
    Query q(QStringLiteral("SELECT \"format1\" FROM {zkto} WHERE "));
    q.condition(Condition::eq(QStringLiteral("zkto_nr"), vz::db::padText(zktoNr.trimmed(), 10)), QStringLiteral("zkto"));
    auto r = s.query(q);
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<int>();
    return std::optional<int>(r->rows.front().front().toInt());
}

} // namespace

// Looks at the pairs by their hours: an account with 0 hours passes unread, while 2 hours with a
// blank or unknown account fail the line. A failed line gets status "F" and loses `zktobuch`, so
// `zuschlagswerte` leaves it out. A passing line is not touched, so an earlier "F" is not cleared
// here. An error is returned only when the account query itself fails.
Result<bool> zktotesten(Session &s, RowValues &zeile)
{
    bool ok = true;
    for (const auto &[konto, stunden] : kZuschlaege) {
        if (zahl(zeile, QLatin1String(stunden)) == 0)
            continue;
        const QString nr = getrimmt(zeile, konto);
        std::optional<int> format;
        if (!nr.isEmpty()) {
            auto f = kontoformat(s, nr);
            if (!f)
                return f.error();
            format = *f;
        }
        if (!format)
            ok = false;
    }
    if (!ok) {
        zeile.insert(QStringLiteral("status"), QStringLiteral("F"));
        zeile.insert(QStringLiteral("zktobuch"), false);
    }
    return ok;
}

// Every person of the batch gets the confirmed surcharges of every line that is no tour line; the
// persons come from the batch head, not from the line's `pers_nr`. A person entered twice adds
// nothing, because the key is the same.
QList<Zuschlagswert> zuschlagswerte(const Scanstapel &stapel, const QList<RowValues> &zeilen)
{
    QList<Zuschlagswert> out;
    QHash<QString, qsizetype> stelle; // person + day + account → its place in out
    for (int n = 1; n <= 5; ++n) {
        const QString pers = person(stapel, n);
        if (pers.isEmpty())
            continue;
        for (const RowValues &z : zeilen) {
            if (istTourauftrag(z) || !z.value(QStringLiteral("zktobuch")).toBool())
                continue;
            const QDate datum = z.value(QStringLiteral("dispdat")).toDate();
            for (const auto &[konto, stunden] : kZuschlaege) {
                const double menge = zahl(z, QLatin1String(stunden));
                if (menge == 0)
                    continue;
                const QString nr = getrimmt(z, konto);
                const QString schluessel = pers + u'|' + vz::db::xDtos(datum) + u'|' + nr;
                if (auto it = stelle.constFind(schluessel); it != stelle.cend()) {
                    // Replaced, not added up: two lines of one day with 1.5 and then 2 hours on
                    // the same account give a single value of 2. It also applies to two pairs of
                    // one line that name the same account.
                    out[*it].menge = menge; // the later line's hours stand
                    continue;
                }
                stelle.insert(schluessel, out.size());
                out.append({pers, datum, nr, menge});
            }
        }
    }
    return out;
}

// Expects `menge` as the line holds it and converts it itself. A failed account query is put into
// the context as a data error before false is returned, so the caller finds the reason among the
// collected messages.
bool zeitwert_buchen(vz::mt::Kontext &kontext, const QString &persNr, const QString &zktoNr, const QDate &datum,
                     double menge, bool stundenMinuten)
{
    auto format = kontoformat(kontext.sitzung(), zktoNr);
    if (!format) {
        kontext.datenfehler(format.error());
        return false;
    }
    // An account that does not exist is worked with kind 0; it is not refused at this point. For
    // surcharges `zktotesten` is the check that catches such accounts.
    const int f = format->value_or(0);
    // a minutes account takes h.mm hours as hours and minutes; amounts stay as they are
    const double wert = mtZuschlagInWert(mtZuschlagInHundertsteln(f) ? menge : stundenDezimal(menge, stundenMinuten), f);
    return mt_zeitwert_Ins_Upd(kontext, vz::db::padText(persNr.trimmed(), 10), datum, QString(20, u' '),
                               vz::db::padText(zktoNr.trimmed(), 10), wert, QString(30, u' '), 1,
                               MtZeile::Tageszeile);
}

// ---- staging

Result<Scanstaging> scanstapelStagen(Session &s, const Scanstapel &stapel, const QList<RowValues> &zeilen,
                                     bool stundenMinuten)
{
    // Comes first because the three cursors fetched below must exist before rows can be appended.
    // Nothing in this method saves to the database; the checks and the booking work on what is
    // staged here.
    if (const Status st = vz::buch::buch_CursorCreate(s); !st)
        return st.error();
    auto disp = s.cursorOrError(QString::fromLatin1(vz::buch::stapelcursor::Disp));
    auto pers = s.cursorOrError(QString::fromLatin1(vz::buch::stapelcursor::Pers));
    auto fuma = s.cursorOrError(QString::fromLatin1(vz::buch::stapelcursor::Fuma));
    for (const auto *c : {&disp, &pers, &fuma})
        if (!*c)
            return c->error();
    Scanstaging out;
    for (const RowValues &z : zeilen) {
        if (istTourauftrag(z)) // booked by the tour booking
            continue;
        const QDate datum = z.value(QStringLiteral("dispdat")).toDate();
        const double stunden = stundenDezimal(zahl(z, QStringLiteral("dispanzstd")), stundenMinuten);
        if (istAbfeiernzeile(z)) {
            // Time-off hours are kept unconverted because `zeitwert_buchen` converts them later.
            // The branch also leaves before the counter, so these lines use up no disposition
            // number.
            out.abfeiern.append({getrimmt(z, "pers_nr"), datum, abfeiernKonto(z), zahl(z, QStringLiteral("dispanzstd"))});
            continue;
        }
        // The number runs from 1 over the whole batch and ties the rows of the three cursors
        // together: the person and `fuma` rows repeat it with the same order and day.
        const int lfd = ++out.dispositionen;
        const QString auftNr = text(z, "auft_nr");
        const bool aufFahrzeug = z.value(QStringLiteral("fumabuch")).toBool();
        RowValues d{{QStringLiteral("auft_nr"), auftNr},
                    {QStringLiteral("disp_nr"), lfd},
                    {QStringLiteral("dispdat"), datum},
                    {QStringLiteral("dispanzstd"), stunden},
                    {QStringLiteral("dispvonuhr"), text(z, "dispvonuhr")},
                    {QStringLiteral("dispbisuhr"), text(z, "dispbisuhr")},
                    {QStringLiteral("aart_nr"), text(z, "aart_nr")},
                    {QStringLiteral("orts_nr"), z.value(QStringLiteral("orts_nr")).toInt()},
                    {QStringLiteral("stra_nr"), text(z, "stra_nr")},
                    {QStringLiteral("obje_nr"), text(z, "obje_nr")},
                    {QStringLiteral("kost_nr"), text(z, "kost_nr")}};
        // With `fumabuch` set, the first pair goes into the disposition itself, and the loop at
        // the end of this line's work is skipped so that it is not staged a second time.
        if (aufFahrzeug) {
            d.insert(QStringLiteral("satzart"), text(z, "fmart1"));
            d.insert(QStringLiteral("fuma_nr"), text(z, "fm1"));
        }
        if (const Status st = anhaengen(**disp, d); !st)
            return st.error();
        // The first person comes from the line, so it can differ from line to line; persons 2 to 5
        // come from the batch and are the same for all lines.
        QStringList personen{getrimmt(z, "pers_nr")};
        for (int n = 2; n <= 5; ++n)
            if (!person(stapel, n).isEmpty())
                personen.append(person(stapel, n));
        // Hours are not shared out: a line of 8 hours with three persons gives three rows of 8
        // hours each.
        for (const QString &p : std::as_const(personen))
            if (const Status st = anhaengen(**pers, {{QStringLiteral("auft_nr"), auftNr},
                                                     {QStringLiteral("disp_nr"), lfd},
                                                     {QStringLiteral("dispdat"), datum},
                                                     {QStringLiteral("lfd_nr"), 1},
                                                     {QStringLiteral("pers_nr"), p},
                                                     {QStringLiteral("vonuhr"), text(z, "dispvonuhr")},
                                                     {QStringLiteral("vonfv"), QString()},
                                                     {QStringLiteral("bisuhr"), text(z, "dispbisuhr")},
                                                     {QStringLiteral("bisfv"), QString()},
                                                     {QStringLiteral("anzstd"), stunden}});
                !st)
                return st.error();
        if (aufFahrzeug)
            continue;
        for (int n = 1; n <= 4; ++n) {
            // The byte array built for the field name lives until the end of the full expression,
            // so the pointer is valid during the call. It must not be kept in a variable of its
            // own.
            const QString art = text(z, QStringLiteral("fmart%1").arg(n).toLatin1().constData()).trimmed();
            const QString nr = text(z, QStringLiteral("fm%1").arg(n).toLatin1().constData()).trimmed();
            // A pair needs both its kind and its number. `lfd_nr` is the place on the line, so
            // with only pairs 1 and 3 filled the rows carry 1 and 3, without closing the gap.
            if (art.isEmpty() || nr.isEmpty())
                continue;
            if (const Status st = anhaengen(
                    **fuma, {{QStringLiteral("auft_nr"), auftNr},
                             {QStringLiteral("disp_nr"), lfd},
                             {QStringLiteral("dispdat"), datum},
                             {QStringLiteral("lfd_nr"), n},
                             {QStringLiteral("satzart"), art},
                             {QStringLiteral("fuma_nr"), nr},
                             {QStringLiteral("anzstd"),
                              stundenDezimal(zahl(z, QStringLiteral("fmstd%1").arg(n)), stundenMinuten)},
                             {QStringLiteral("pauschal"), 0},
                             {QStringLiteral("km"), 0}});
                !st)
                return st.error();
        }
    }
    return out;
}

// ---- saving and booking

namespace {

// A null `editor` means that only the status changes; `zeit` and `firmNr` are then ignored and may
// be empty. With an editor all four fields are set together. The callers claim the head with
// `stapelkopfBeanspruchen` earlier in the same level.
Status kopfSetzen(Session &s, qint64 stapel, const QString &status, const QString *editor, const QDateTime &zeit,
                  const QString &firmNr)
{
    const QVariant nr = stapelFeldwert(kScan, stapel);
    auto r = editor ? s.execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ?, \"editor\" = ?, "
                                                     "\"edit_time\" = ?, \"firm_nr\" = ? WHERE \"stapel\" = ?"),
                                      {status, *editor, zeit, firmNr, nr}))
                    : s.execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ? WHERE \"stapel\" = ?"),
                                      {status, nr}));
    if (!r)
        return r.error();
    return {};
}

// Works in the caller's level and is no error when the batch has no correction rows, so it can run
// for a first save as well.
Status korrekturzeilenLoeschen(Session &s, qint64 stapel)
{
    auto r = s.execute(Query(QStringLiteral("DELETE FROM {mob_korr} WHERE \"stapel\" = ?"), {stapel}));
    if (!r)
        return r.error();
    return {};
}

// The lines with the further persons of the batch, as they are saved.
QList<RowValues> mitPersonen(const Scanstapel &stapel, QList<RowValues> zeilen)
{
    // Works on its own copy, so the caller's lines stay unchanged. Empty places are written as
    // well, which clears a further person that a line still carries from an earlier save. The
    // line's own `pers_nr` is left alone.
    for (RowValues &z : zeilen) {
        for (int n = 2; n <= 5; ++n)
            z.insert(QStringLiteral("pers_nr%1").arg(n), person(stapel, n));
        z.insert(QStringLiteral("stapel"), stapel.stapel);
    }
    return zeilen;
}

Scanspeicherergebnis abgelehnt(const QString &text)
{
    Scanspeicherergebnis e;
    e.meldung = text;
    // The flag hangs on the exact wording, so the refusal must arrive here unaltered; a prefix or
    // added detail on its way would make a booked batch look like any other failure.
    e.schonGebucht = text == stapelGebuchtMeldung();
    return e;
}

// Correction mode: the batch's rows of `mob_korr` replaced and the head "C"
// with editor, time and works, in one level.
Scanspeicherergebnis korrekturSpeichern(Session &s, const Scanstapel &stapel, const QList<RowValues> &zeilen,
                                        const QString &userNr, const QDateTime &jetzt)
{
    QStringList aliase;
    vz::db::Transaction ebene(s);
    // Closes the level if it is still open and then drops the buffered rows, which would otherwise
    // wait in the reused cursor for the next save. `aliase` is filled only once the cursor is
    // there.
    auto scheitern = [&](const Error &e) {
        if (ebene.isOpen())
            ebene.abandon();
        s.abandonChanges(aliase);
        return abgelehnt(e.text);
    };
    if (!ebene.ok())
        return scheitern(ebene.error());
    // The head is claimed before the old rows are deleted, so a batch that may not be saved is
    // refused with its corrections intact.
    if (const Status st = stapelkopfBeanspruchen(s, stapel.stapel); !st)
        return scheitern(st.error());
    if (const Status st = korrekturzeilenLoeschen(s, stapel.stapel); !st)
        return scheitern(st.error());
    auto c = anhangcursor(s, kKorr);
    if (!c)
        return scheitern(c.error());
    aliase.append((*c)->alias());
    for (const RowValues &z : mitPersonen(stapel, zeilen))
        if (const Status st = anhaengen(**c, z); !st)
            return scheitern(st.error());
    // Sends the buffered rows within the level opened above, so the deletion, the new rows and the
    // head take effect together at the commit.
    if (const Status st = s.tableUpdate(aliase, vz::db::SaveLevel::Caller); !st)
        return scheitern(st.error());
    if (const Status st = kopfSetzen(s, stapel.stapel, QString(kStatusKorrigiert), &userNr, jetzt, stapel.firm_nr); !st)
        return scheitern(st.error());
    if (const Status st = ebene.commit(); !st)
        return scheitern(st.error());
    Scanspeicherergebnis e;
    e.ok = e.gespeichert = true;
    return e;
}

// The batch's time values in the booking's level: its confirmed surcharges and
// its time-off lines, as day rows; `zeitwert` saved at the caller's level.
Status zeitwerteSchreiben(Session &s, const Scanstapel &stapel, const QList<RowValues> &zeilen,
                          const QList<Abfeierwert> &abfeiern, bool stundenMinuten, QStringList &hinweise)
{
    // A `zeitwert` cursor the session already holds is used as it is; one is opened only when
    // missing.
    if (!s.cursor(kZeitwert))
        if (auto c = s.use(kZeitwert, kZeitwert, vz::db::CursorOptions::buffered(vz::db::Buffering::Table)); !c)
            return c.error();
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    // Takes the first collected message that is more than a hint as the reason. The general text
    // stands in when a time value failed without leaving one.
    auto zeitfehler = [&]() -> Error {
        for (const vz::mt::Meldung &m : kontext.gesammelt())
            if (m.art != vz::mt::Meldung::Art::Hinweis)
                return fehler(m.text);
        return fehler(QStringLiteral("Die Zeitwerte des Stapels konnten nicht geschrieben werden."));
    };
    for (const Zuschlagswert &z : zuschlagswerte(stapel, zeilen))
        if (!zeitwert_buchen(kontext, z.pers_nr, z.zkto_nr, z.datum, z.menge, stundenMinuten))
            return zeitfehler();
    for (const Abfeierwert &a : abfeiern)
        if (!zeitwert_buchen(kontext, a.pers_nr, a.zkto_nr, a.datum, a.stunden, stundenMinuten))
            return zeitfehler();
    // Reached only when all values were accepted; the collected messages go to the caller for
    // display after the booking.
    for (const vz::mt::Meldung &m : kontext.gesammelt())
        hinweise.append(m.text);
    if (const Status st = s.tableUpdate({kZeitwert}, vz::db::SaveLevel::Caller); !st)
        return st;
    vz::db::testHook("scanbuchung.zeitwerteGeschrieben");
    return {};
}

Scanspeicherergebnis buchen(Session &s, const Scanstapel &stapel, const QList<RowValues> &zeilen,
                            const Scanspeicheroptionen &o, const QString &userNr, const QDateTime &jetzt)
{
    // every line booked for a person; a tour line booked by the tour booking only (its order field "T-" and
    // its tour number belong together: else it would be booked twice or not at all)
    for (const RowValues &z : zeilen) {
        // Order "T-123" with tour "123" passes. "T-123" with a blank tour or with "124" is
        // refused, and so is tour "123" with an order that does not begin with "T-".
        const QString tour = getrimmt(z, "tour_nr");
        if (istTourauftrag(z) != !tour.isEmpty()
            || (!tour.isEmpty() && getrimmt(z, "auft_nr") != QStringLiteral("T-") + tour))
            return abgelehnt(tourzeileMeldung(getrimmt(z, "auft_nr"), tour));
        // Tour lines are exempt, since the tour booking takes its persons from the batch, not from
        // the line.
        if (!istTourauftrag(z) && getrimmt(z, "pers_nr").isEmpty())
            return abgelehnt(ohnePersonMeldung());
    }
    // a batch of tours only is booked by the tour booking, which marks it when its last tour is booked
    if (std::all_of(zeilen.cbegin(), zeilen.cend(), [](const RowValues &z) { return istTourauftrag(z); }))
        return abgelehnt(nurTourenMeldung());
    // staged and checked before anything is written
    auto gestagt = scanstapelStagen(s, stapel, zeilen, o.stundenMinuten);
    if (!gestagt)
        return abgelehnt(gestagt.error().text);
    // Gets only the session, so it depends on the cursors the staging has just filled and cannot
    // be moved before it.
    auto pruefung = vz::buch::buch_AuftKopfCheck(s);
    if (!pruefung)
        return abgelehnt(pruefung.error().text);
    if (!pruefung->ok)
        return abgelehnt(pruefung->meldung);
    // every day the batch books in, in the open booking period
    QList<QDate> tage;
    // Collects each day once, so a batch of twenty lines on two days asks for the period twice.
    // Time-off lines count too, because their time values are written on these days as well.
    for (const RowValues &z : zeilen)
        if (!istTourauftrag(z) && !tage.contains(z.value(QStringLiteral("dispdat")).toDate()))
            tage.append(z.value(QStringLiteral("dispdat")).toDate());
    for (const QDate &tag : std::as_const(tage)) {
        auto periode = vz::buch::buch_PruefPeriode(s, tag);
        if (!periode)
            return abgelehnt(periode.error().text);
        if (!periode->ok)
            return abgelehnt(periode->meldung);
    }

    Scanspeicherergebnis erg;
    const auto danach = std::make_shared<Scanspeicherergebnis>();
    QStringList hinweise;
    vz::buch::Stapelbuchungsoptionen bo;
    bo.userName = o.userName;
    bo.heute = jetzt.date();
    // Claims the head before the time values: a batch that has been booked meanwhile fails here,
    // ahead of the batch's own writes. The callbacks capture locals by reference, which holds
    // because they are run within this call.
    bo.vorDenZeilen = [&]() -> Status {
        if (const Status st = stapelkopfBeanspruchen(s, stapel.stapel); !st)
            return st;
        return zeitwerteSchreiben(s, stapel, zeilen, gestagt->abfeiern, o.stundenMinuten, hinweise);
    };
    bo.inDerEbene = [&]() -> Status {
        // Editor, time and works are written for an `opticon` batch only; otherwise the head keeps
        // those fields and just changes its status.
        if (const Status st = kopfSetzen(s, stapel.stapel, QString(kStatusGebucht), o.opticon ? &userNr : nullptr,
                                         jetzt, stapel.firm_nr);
            !st)
            return st;
        // Once the batch is booked its correction rows are no longer needed. They go in the same
        // level, so a failed booking keeps them.
        if (const Status st = korrekturzeilenLoeschen(s, stapel.stapel); !st)
            return st;
        // what follows the booking, set only by the commit (the state outlives this call when an enclosing
        // level commits later)
        s.connection().atCommit([danach, opticon = o.opticon, datei = o.tabellendatei, nr = stapel.stapel] {
            danach->naechsterStapel = true;
            // An `opticon` batch moves on without a message; the others name the booked number.
            if (!opticon)
                danach->meldung = stapelGebuchtText(nr);
            if (!datei.isEmpty()) {
                // only a file below the import folder, and into the trash only: a file the trash does not take
                // stays where it is
                if (const QString warum = importpfadFehler(datei, mobilImportOrdner()); !warum.isEmpty()) {
                    danach->hinweise.append(
                        QStringLiteral("Die Datei des Stapels wurde nicht in den Papierkorb verschoben: %1.").arg(warum));
                    return;
                }
                danach->dateiEntfernt = QFile::moveToTrash(datei);
                // A file that has already gone leads to no hint, only one that is still there
                // after the attempt. The booking stands in either case, as this runs after the
                // commit.
                if (!danach->dateiEntfernt && QFile::exists(datei))
                    danach->hinweise.append(
                        QStringLiteral("Die Datei %1 konnte nicht in den Papierkorb verschoben werden.").arg(datei));
            }
        });
        return {};
    };
    // nothing to book as a disposition (tour and time-off lines only): the batch's own work in one level
    const vz::buch::Stapelbuchungsergebnis gebucht =
        gestagt->dispositionen > 0 ? vz::buch::buch_insert(s, bo) : vz::buch::buch_ohneDispositionen(s, bo);
    // The level is the booking's own business; what remains here are the buffered time values,
    // which must not slip into a later save.
    if (!gebucht.ok) {
        s.abandonChanges({kZeitwert});
        Scanspeicherergebnis nein = abgelehnt(gebucht.meldung);
        return nein;
    }
    erg.ok = erg.gebucht = true;
    erg.dispositionen = gebucht.dispositionen;
    // Copied from the commit's state as it is now. Inside an enclosing level the commit action has
    // not run yet, so message, next batch and file flag are still at their defaults.
    erg.meldung = danach->meldung;
    erg.naechsterStapel = danach->naechsterStapel;
    erg.dateiEntfernt = danach->dateiEntfernt;
    erg.hinweise = gebucht.hinweise + hinweise + danach->hinweise;
    return erg;
}

} // namespace

QString keineBuchungsdatenMeldung()
{
    return QStringLiteral("Sie haben keine Buchungsdaten zugeordnet!");
}

QString nurTourenMeldung()
{
    return QStringLiteral("Dieser Stapel enthält nur Touren. Er wird mit \"Tour buchen\" gebucht.");
}

QString ohnePersonMeldung()
{
    return QStringLiteral("Bitte ordnen Sie diesem Stapel einen Mitarbeiter zu!");
}

QString tourzeileMeldung(const QString &auftNr, const QString &tourNr)
{
    // Both texts are put in with one `arg` call, so a "%2" typed into the order field is not taken
    // for the place of the tour number.
    return QStringLiteral("Die Zeile mit dem Auftrag \"%1\" und der Tour \"%2\" ist keine gültige Tourzeile "
                          "(Auftrag \"T-\" und Tournummer gehören zusammen).\rDer Stapel kann nicht gebucht werden!")
        .arg(auftNr, tourNr);
}

QString stapelGebuchtText(qint64 stapel)
{
    // The number is right-aligned to six places, so 42 appears with four blanks before it; longer
    // numbers are not cut.
    return QStringLiteral("Der Stapel %1 wurde gebucht!").arg(stapel, 6);
}

Scanspeicherergebnis scanstapelSpeichern(Session &s, const Scanstapel &stapel, const Scanspeicheroptionen &o)
{
    auto zeilen = scanzeilenLesen(s);
    if (!zeilen)
        return abgelehnt(zeilen.error().text);
    if (zeilen->isEmpty())
        return abgelehnt(keineBuchungsdatenMeldung());
    const QString userNr = o.userNr.isEmpty() ? ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed() : o.userNr;
    // Taken once, so the head's edit time and the booking's date come from the same moment even
    // around midnight.
    const QDateTime jetzt = o.jetzt.isValid() ? o.jetzt : vz::Clock::now();
    // Without the right the lines are only kept as corrections and nothing is booked. That path
    // adds the further persons itself, whereas `buchen` expects lines that already have them.
    if (!glFunktionenRechte(150, false))
        return korrekturSpeichern(s, stapel, *zeilen, userNr, jetzt);
    return buchen(s, stapel, mitPersonen(stapel, *zeilen), o, userNr, jetzt);
}

// ---- tours

namespace {

struct Tourzeile {
    QString tour_nr;
    RowValues zeile;
};

// Replaces the batch's unbooked tours in one level. An empty `touren` is allowed and simply
// removes them.
Status tourenSchreiben(Session &s, const Scanstapel &stapel, const QList<Tourzeile> &touren)
{
    QStringList aliase;
    vz::db::Transaction ebene(s);
    auto scheitern = [&](const Error &e) -> Status {
        if (ebene.isOpen())
            ebene.abandon();
        s.abandonChanges(aliase);
        return e;
    };
    if (!ebene.ok())
        return ebene.error();
    // The NULL test is needed because in SQL NULL <> 'B' is not true, and rows without a status
    // would survive the deletion.
    if (auto r = s.execute(Query(QStringLiteral("DELETE FROM {mob_tour} WHERE \"stapel\" = ? AND "
                                                "(\"status\" IS NULL OR \"status\" <> 'B')"),
                                 {stapel.stapel}));
        !r)
        return scheitern(r.error());
    // the booked tours of the batch stay as they are
    auto gebucht = s.query(Query(QStringLiteral("SELECT \"tour_nr\" FROM {mob_tour} WHERE \"stapel\" = ?"), {stapel.stapel}));
    if (!gebucht)
        return scheitern(gebucht.error());
    // After the deletion only booked rows are left, so their numbers are the ones that must not be
    // appended again.
    QStringList fest;
    for (const auto &z : gebucht->rows)
        fest.append(z.front().toString().trimmed());
    // one row per tour number; a later line of the same tour stands
    QList<Tourzeile> je;
    for (const Tourzeile &t : touren) {
        if (fest.contains(t.tour_nr))
            continue;
        auto it = std::find_if(je.begin(), je.end(), [&](const Tourzeile &x) { return x.tour_nr == t.tour_nr; });
        if (it == je.end())
            je.append(t);
        else
            it->zeile = t.zeile;
    }
    auto c = anhangcursor(s, kTour);
    if (!c)
        return scheitern(c.error());
    aliase.append((*c)->alias());
    for (const Tourzeile &t : std::as_const(je)) {
        const RowValues &z = t.zeile;
        // Hours are stored as the line holds them, without conversion, and the persons come from
        // the batch head.
        RowValues w{{QStringLiteral("stapel"), stapel.stapel},
                    {QStringLiteral("tour_nr"), t.tour_nr},
                    {QStringLiteral("status"), QString(kStatusKorrektur)},
                    {QStringLiteral("pers_nr"), person(stapel, 1)},
                    {QStringLiteral("datum"), z.value(QStringLiteral("dispdat")).toDate()},
                    {QStringLiteral("std"), zahl(z, QStringLiteral("dispanzstd"))},
                    {QStringLiteral("vonuhr"), text(z, "dispvonuhr")},
                    {QStringLiteral("bisuhr"), text(z, "dispbisuhr")}};
        for (int n = 2; n <= 5; ++n)
            w.insert(QStringLiteral("pers_nr%1").arg(n), person(stapel, n));
        for (int n = 1; n <= 4; ++n) {
            w.insert(QStringLiteral("fm%1").arg(n), z.value(QStringLiteral("fm%1").arg(n)).toString());
            w.insert(QStringLiteral("fmart%1").arg(n), z.value(QStringLiteral("fmart%1").arg(n)).toString());
        }
        if (const Status st = anhaengen(**c, w); !st)
            return scheitern(st.error());
    }
    if (const Status st = s.tableUpdate(aliase, vz::db::SaveLevel::Caller); !st)
        return scheitern(st.error());
    if (const Status st = ebene.commit(); !st)
        return scheitern(st.error());
    return {};
}

} // namespace

// Walks through the whole batch before it judges, so the message names the findings of all tours
// at once. Only a failed database access ends the walk early.
Tourpruefung mob_tourinsert(Session &s, const Scanstapel &stapel, bool stundenMinuten, double maxStunden)
{
    Tourpruefung out;
    QStringList funde;
    QList<Tourzeile> touren;
    bool nurTour = true;
    auto jeZeile = [&](Cursor &c, RowValues &z) -> Status {
        const QString tour = getrimmt(z, "tour_nr");
        if (tour.isEmpty()) {
            // One line without a tour is enough to make the batch a mixed one, which
            // `tourstapelAbschliessen` will then not close.
            nurTour = false;
            return {};
        }
        bool ok = true;
        auto gefunden = vz::buch::tourkopfLesen(s, tour);
        if (!gefunden)
            return gefunden.error();
        if (!gefunden->gefunden) {
            funde.append(tour + QStringLiteral(": Tour nicht vorhanden"));
            ok = false;
        }
        // Applies to h.mm hours only: 1.75 is a fault there but a plain hour and three quarters
        // when the hours are decimal.
        if (stundenMinuten && minutenUngueltig(zahl(z, QStringLiteral("dispanzstd")))) {
            funde.append(tour + QStringLiteral(": Fehler bei Dauer"));
            ok = false;
        }
        if (!fumatesten(z, maxStunden, stundenMinuten)) {
            funde.append(tour + QStringLiteral(": Fehler bei Fahrzeugen"));
            ok = false;
        }
        z.insert(QStringLiteral("status"), ok ? QString() : QStringLiteral("F"));
        // Written in both cases, so a tour that passes now loses the "F" of an earlier check.
        if (const Status st = c.replace(QStringLiteral("status"), z.value(QStringLiteral("status"))); !st)
            return st;
        out.ok = out.ok && ok;
        // Failed tours are listed too, so that the batch counts as having tours; `out.ok` keeps
        // them from being written.
        touren.append({tour, z});
        return {};
    };
    auto fertig = [&](const QString &zusatz) {
        if (!zusatz.isEmpty())
            funde.append(zusatz);
        if (!funde.isEmpty())
            out.meldung = QStringLiteral("Achtung:\r") + funde.join(u'\r');
        return out;
    };
    if (const Status st = scanzeilenDurchgehen(s, jeZeile, nullptr); !st) {
        out.ok = false;
        return fertig(st.error().text);
    }
    out.touren = !touren.isEmpty();
    // Needs at least one tour, since `nurTour` alone would also be true for a batch without lines.
    out.nurTour = out.touren && nurTour;
    QString zusatz;
    if (!out.touren)
        zusatz = QStringLiteral("In diesem Stapel sind keine Touren vorhanden");
    // written only after a passing check: a failed tour never reaches the tour booking
    if (out.ok)
        if (const Status st = tourenSchreiben(s, stapel, touren); !st) {
            out.ok = false;
            return fertig(zusatz.isEmpty() ? st.error().text : zusatz + u'\r' + st.error().text);
        }
    return fertig(zusatz);
}

QString tourbuchungsschluessel(qint64 stapel)
{
    // Filled with zeros to six digits: 42 gives "MOB_TOUR000042". A longer number keeps all its
    // digits.
    return QStringLiteral("MOB_TOUR%1").arg(stapel, 6, 10, QLatin1Char('0'));
}

Tourabschluss tourstapelAbschliessen(Session &s, qint64 stapel, bool nurTour)
{
    Tourabschluss out;
    // A mixed batch is left untouched here, because its other lines are still to be booked by
    // `buchen`, which sets the head itself.
    if (!nurTour)
        return out;
    vz::db::Transaction ebene(s);
    auto scheitern = [&](const Error &e) {
        if (ebene.isOpen())
            ebene.abandon();
        out.gebucht = false;
        out.meldung = e.text;
        return out;
    };
    if (!ebene.ok())
        return scheitern(ebene.error());
    if (const Status st = stapelkopfBeanspruchen(s, stapel); !st)
        return scheitern(st.error());
    // Asked after the claim and in the same level, so the answer and the head's new status belong
    // together.
    auto offen = vz::buch::stapelOffen(s, int(stapel));
    if (!offen)
        return scheitern(offen.error());
    if (*offen) { // a tour is left to book: the head stays as it is
        ebene.abandon();
        return out;
    }
    // Without an editor only the status is written, so the empty time and works do not reach the
    // head.
    if (const Status st = kopfSetzen(s, stapel, QString(kStatusGebucht), nullptr, {}, {}); !st)
        return scheitern(st.error());
    if (const Status st = ebene.commit(); !st)
        return scheitern(st.error());
    // Set only after the commit has succeeded, so the caller does not announce a batch whose head
    // was not saved.
    out.gebucht = true;
    out.meldung = stapelGebuchtText(stapel);
    return out;
}

} // namespace vz::stap
