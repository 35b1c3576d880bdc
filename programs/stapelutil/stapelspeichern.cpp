/*
 * Saves the corrections of a scanned batch and, when asked for and permitted, books the batch.
 * `speichern` works in two separate levels: the first claims the head, rewrites the correction
 * copies and marks the head corrected; the second claims the head again, writes time values,
 * dispositions and marks, and sets the head to booked. Between the two the lines are staged in
 * four cursors and checked, so a refused booking leaves the saved corrections in place. Rows are
 * collected in buffered cursors, which is why the failure paths discard the buffers as well as the
 * transaction. Whether another workstation was faster is recognised by the fixed message texts of
 * the claim.
 */
#include "programs/stapelutil/stapelspeichern.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/buchutil/stapelbuchung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/planutil/planutil.h"
#include "programs/stapelutil/stapelbildung.h"
#include "programs/stapelutil/stapelnummer.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kScan = QStringLiteral("mob_scan");
const QString kZeitwert = QStringLiteral("zeitwert");

// More than a message: `speichern` compares error texts with this constant to recognise a batch
// booked elsewhere. A refusal for that reason must carry exactly this text.
const QString kGebuchtMeanwhile =
    QStringLiteral("Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht mehr bearbeitet werden!");
const QString kGeloeschtMeanwhile =
    QStringLiteral("Der Stapel wurde in der Zwischenzeit gelöscht und kann daher nicht mehr bearbeitet werden!");

// Puts a refusal meant for the user into the same error type as a database failure, so both travel
// up through `Result` and `Status` and end in `meldung`.
Error fehler(const QString &text)
{
    return Error{vz::db::errc::CheckRefused, text, {}, {}};
}

// Padded on the left with blanks to five places, so 42 becomes three blanks and "42"; longer
// numbers are not cut.
QString nr5(qint64 stapel)
{
    return QStringLiteral("%1").arg(stapel, 5);
}

// The log lines of saving and booking in this code go through here, so they share one log kind.
void loggen(const QString &text)
{
    glLogbuch(text, gllog::MOBKORR);
}

// The batch head as stored.
struct Kopf {
    // Trimmed when read, so it can be compared directly with the status constants.
    QString status;
    QString unit_nr, username, bez;
    // Stays invalid when neither the field nor the description holds a day.
    QDate dispdat;
};

// Two levels of answer: the `Result` carries a database error, the empty optional inside it means
// that no head has this number. If several rows had the number, the one with the lowest `vz_recno`
// would count.
Result<std::optional<Kopf>> kopfLesen(Session &s, qint64 stapel)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"status\", \"unit_nr\", \"username\", \"bez\", \"dispdat\" FROM "
                                          "{mob_scan} WHERE \"stapel\" = ? ORDER BY \"vz_recno\""),
                           {stapelFeldwert(kScan, stapel)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<Kopf>();
    const auto &z = r->rows.front();
    Kopf k{z[0].toString().trimmed(), z[1].toString().trimmed(), z[2].toString().trimmed(), z[3].toString().trimmed(),
           z[4].toDate()};
    // A description "05.02.2024Kolonne 4" gives 05.02.2024; if its first ten characters are no
    // date, the day remains invalid.
    if (!k.dispdat.isValid()) // the older heads keep the day in the description only
        k.dispdat = QDate::fromString(k.bez.left(10), QStringLiteral("dd.MM.yyyy"));
    return std::optional<Kopf>(k);
}

// The head claimed in the caller's open level: the number lock on (mob_scan,
// batch), then the head read again under it. Refused when it is gone or
// booked.
Result<Kopf> kopfBeanspruchen(Session &s, qint64 stapel)
{
    // The lock must come before the read. A status read first could already be out of date when
    // the lock is granted, and a batch booked in between would be corrected or booked again.
    if (const Status st = vz::db::lockNumbers(s, kScan, {{QStringLiteral("stapel"), stapelFeldwert(kScan, stapel)}}); !st)
        return st.error();
    auto k = kopfLesen(s, stapel);
    if (!k)
        return k.error();
    // Gone and booked are kept apart, because `speichern` treats a booked head as a success and a
    // deleted one as a failure.
    if (!k->has_value())
        return fehler(kGeloeschtMeanwhile);
    if ((*k)->status == kStatusGebucht)
        return fehler(kGebuchtMeanwhile);
    return **k;
}

Status kopfSetzen(Session &s, qint64 stapel, const QString &status, const QString &editor, const QDateTime &zeit)
{
    // A null editor, as `nachDenZeilen` passes it, sets the status alone and so keeps the editor
    // and time of the last correction. The test is for null, not for empty: an empty but non-null
    // text still takes the second statement.
    auto r = editor.isNull()
                 ? s.execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ? WHERE \"stapel\" = ?"),
                                   {status, stapelFeldwert(kScan, stapel)}))
                 : s.execute(Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ?, \"editor\" = ?, \"edit_time\" = ? "
                                                  "WHERE \"stapel\" = ?"),
                                   {status, editor, zeit, stapelFeldwert(kScan, stapel)}));
    if (!r)
        return r.error();
    return {};
}

// The table's cursor for the rows written anew (the caller's, or one opened
// table-buffered).
Result<Cursor *> kopie(Session &s, const QString &tabelle)
{
    // An already open cursor is used with the buffering its opener chose. The pointer belongs to
    // the session, and callers here do not delete it.
    if (Cursor *c = s.cursor(tabelle))
        return c;
    return s.use(tabelle, tabelle, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
}

// Appends the row, with the fields the table has.
Status anhaengen(Cursor &c, const RowValues &werte)
{
    // Values without a matching column are dropped silently. This lets one value list serve tables
    // with different columns, but it also means that a misspelt column name raises no error here
    // and the value is simply missing.
    RowValues zeile;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        if (c.table().field(it.key()))
            zeile.insert(it.key(), it.value());
    return c.append(zeile);
}

// ---- the corrections


Status kopienSchreiben(Session &s, const Stapelkorrektur &k, const Kopf &kopf, const Speicheroptionen &o,
                       QStringList &aliase)
{
    // Appends the correction to five tables in turn: lines, persons, times, vehicles and material.
    // The rows stay in the cursors' buffers until the caller runs `tableUpdate` over `aliase`, so
    // the caller also has to discard them on failure.
    const Generationsregeln &regeln = generationsregeln(o.generation);
    const bool aelter = o.generation == Generation::Aelter;
    const QString zeilenTabelle = QString(regeln.zeilenkopie);
    // Shared loop for all five tables: `werte` turns an element into its row and `mit` says
    // whether the element is kept. It stops at the first row that cannot be appended.
    auto schreiben = [&](const QString &tabelle, const auto &zeilen, auto werte, auto mit) -> Status {
        auto c = kopie(s, tabelle);
        if (!c)
            return c.error();
        // Noted before the first row is appended, so that a failure halfway through still leaves
        // the caller the name of the buffer to discard.
        if (!aliase.contains(tabelle))
            aliase.append(tabelle);
        for (const auto &z : zeilen) {
            if (!mit(z))
                continue;
            if (const Status st = anhaengen(**c, werte(z)); !st)
                return st;
        }
        return {};
    };
    auto immer = [](const auto &) { return true; };
    // The field value is built per table by `stapelFeldwert`. The line table depends on the
    // generation and gets its own value; the one made for `mob_pers_korr` also serves the time,
    // vehicle and material tables.
    const QVariant stapelNr = stapelFeldwert(zeilenTabelle, k.stapel);
    const QVariant stapelZahl = stapelFeldwert(QStringLiteral("mob_pers_korr"), k.stapel);

    if (const Status st = schreiben(
            zeilenTabelle, k.zeilen,
            [&](const Korrekturzeile &z) {
                // Device number and batch come from the stored head and the key, not from the
                // line. The order text is kept in the older generation and written as null
                // otherwise. Each line starts unbooked again; `markieren` sets the mark when the
                // booking succeeds.
                return RowValues{{QStringLiteral("id"), z.id},
                                 {QStringLiteral("stapel"), stapelNr},
                                 {QStringLiteral("unit_nr"), kopf.unit_nr},
                                 {QStringLiteral("pers_nr"), z.pers_nr},
                                 {QStringLiteral("disp_ts"), z.disp_ts},
                                 {QStringLiteral("dispdat"), z.dispdat},
                                 {QStringLiteral("auft_nr"), z.auft_nr},
                                 {QStringLiteral("text"), aelter ? QVariant(z.auft_text) : QVariant()},
                                 {QStringLiteral("auft_text"), aelter ? QVariant(z.auft_text) : QVariant()},
                                 {QStringLiteral("dispvonuhr"), z.dispvonuhr},
                                 {QStringLiteral("dispbisuhr"), z.dispbisuhr},
                                 {QStringLiteral("dispanzstd"), z.dispanzstd},
                                 {QStringLiteral("dispanzmin"), z.dispanzmin},
                                 {QStringLiteral("hinweis"), z.hinweis},
                                 {QStringLiteral("aart_nr"), z.aart_nr},
                                 {QStringLiteral("aart_mg"), z.aart_mg},
                                 {QStringLiteral("obje_nr"), z.obje_nr},
                                 {QStringLiteral("kost_nr"), z.kost_nr},
                                 {QStringLiteral("stra_nr"), z.stra_nr},
                                 {QStringLiteral("orts_nr"), z.orts_nr},
                                 {QStringLiteral("einsatzort"), z.einsatzort},
                                 {QStringLiteral("plan_nr"), z.plan_nr},
                                 {QStringLiteral("plan_stat"), z.plan_stat},
                                 {QStringLiteral("herkunft"), z.herkunft},
                                 {QStringLiteral("auftstatus"), z.auftstatus},
                                 {QStringLiteral("gebucht"), false},
                                 {QStringLiteral("id_user"), 0}};
            },
            immer);
        !st)
        return st;
    if (const Status st = schreiben(
            QStringLiteral("mob_pers_korr"), k.personen,
            [&](const Korrekturperson &p) {
                RowValues w{{QStringLiteral("id"), p.id},           {QStringLiteral("id_disp"), p.id_disp},
                            {QStringLiteral("unit_nr"), kopf.unit_nr}, {QStringLiteral("disp_ts"), p.disp_ts},
                            {QStringLiteral("pers_nr"), p.pers_nr},  {QStringLiteral("vonuhr"), p.vonuhr},
                            {QStringLiteral("bisuhr"), p.bisuhr},    {QStringLiteral("anzstd"), p.anzstd},
                            {QStringLiteral("anzmin"), p.anzmin},    {QStringLiteral("gebucht"), false},
                            {QStringLiteral("stapel"), stapelZahl},  {QStringLiteral("erf_arbeit"), p.erf_arbeit}};
                // The name is not part of the common columns, so the newer generation does not
                // pass it on.
                if (aelter) // the older form keeps every column of its cursor
                    w.insert(QStringLiteral("name"), p.name);
                return w;
            },
            immer);
        !st)
        return st;
    if (const Status st = schreiben(
            QStringLiteral("mob_zeit_korr"), k.zeiten,
            [&](const Stapelzeit &z) {
                // Minutes are stored a second time as hours: 90 minutes give a `wert` of 1.5, the
                // divisor 60.0 forcing a fractional result. Unlike the other copies, time rows
                // keep their own booked flag and repeat it in `log_buch`.
                return RowValues{{QStringLiteral("stapel"), stapelZahl},
                                 {QStringLiteral("unit_nr"), kopf.unit_nr},
                                 {QStringLiteral("username"), kopf.username},
                                 {QStringLiteral("id_disp"), z.id_disp},
                                 {QStringLiteral("pers_nr"), z.pers_nr},
                                 {QStringLiteral("datum"), z.datum},
                                 {QStringLiteral("zkto_nr"), z.zkto_nr},
                                 {QStringLiteral("anzmin"), z.minuten},
                                 {QStringLiteral("wert"), z.minuten / 60.0},
                                 {QStringLiteral("vonuhr"), z.vonuhr},
                                 {QStringLiteral("bisuhr"), z.bisuhr},
                                 {QStringLiteral("text"), z.text},
                                 {QStringLiteral("auft_nr"), z.auft_nr},
                                 {QStringLiteral("gebucht"), z.gebucht},
                                 {QStringLiteral("log_buch"), z.gebucht}};
            },
            immer);
        !st)
        return st;
    // in booking mode the empty vehicle and material rows the correction adds are not kept
    if (const Status st = schreiben(
            QStringLiteral("mob_fuma_korr"), k.fahrzeuge,
            [&](const Korrekturfahrzeug &f) {
                return RowValues{{QStringLiteral("id"), f.id},           {QStringLiteral("id_disp"), f.id_disp},
                                 {QStringLiteral("unit_nr"), kopf.unit_nr}, {QStringLiteral("disp_ts"), f.disp_ts},
                                 {QStringLiteral("satzart"), f.satzart}, {QStringLiteral("fuma_nr"), f.fuma_nr},
                                 {QStringLiteral("vonuhr"), f.vonuhr},   {QStringLiteral("bisuhr"), f.bisuhr},
                                 {QStringLiteral("anzstd"), f.anzstd},   {QStringLiteral("anzmin"), f.anzmin},
                                 {QStringLiteral("km"), f.km},           {QStringLiteral("pauschal"), f.pauschal},
                                 {QStringLiteral("gebucht"), false},     {QStringLiteral("stapel"), stapelZahl}};
            },
            [&](const Korrekturfahrzeug &f) { return !o.buchen || !f.fuma_nr.trimmed().isEmpty(); });
        !st)
        return st;
    // In booking mode a material row counts as empty when its quantity is 0, even if it names an
    // article, while a vehicle row counts as empty when its number is blank. A plain save keeps
    // both.
    return schreiben(
        QStringLiteral("mob_arti_korr"), k.material,
        [&](const Korrekturmaterial &m) {
            RowValues w{{QStringLiteral("id"), m.id},
                        {QStringLiteral("id_disp"), m.id_disp},
                        {QStringLiteral("unit_nr"), kopf.unit_nr},
                        {QStringLiteral("disp_ts"), m.disp_ts},
                        {QStringLiteral("arti_nr"), m.arti_nr},
                        {QStringLiteral("bez"), m.arti_text},
                        {QStringLiteral("menge"), m.menge},
                        {QStringLiteral("einheit"), m.einheit},
                        {QStringLiteral("einheitbez"), m.einheitbez},
                        {QStringLiteral("lort_nr"), m.lort_nr},
                        {QStringLiteral("artiart"), m.artiart},
                        {QStringLiteral("zusatztext"), m.zusatztext},
                        {QStringLiteral("gebucht"), false},
                        {QStringLiteral("stapel"), stapelZahl}};
            // Article text and price are separate columns in the older generation only; the text
            // is stored in `bez` for both.
            if (aelter) {
                w.insert(QStringLiteral("arti_text"), m.arti_text);
                w.insert(QStringLiteral("vk_preis"), m.vk_preis);
            }
            return w;
        },
        [&](const Korrekturmaterial &m) { return !o.buchen || m.menge != 0; });
}

// Saves the corrections in one level: the head claimed, the batch's copies
// removed and written anew, the head "C" with editor and time. Answers the
// head as stored before; a refusal rolls everything back.
Result<Kopf> korrekturenSpeichern(Session &s, const Stapelkorrektur &k, const Speicheroptionen &o, const QString &userNr,
                                  const QDateTime &jetzt)
{
    // Filled by `kopienSchreiben` as it goes, so at any point of failure it names the buffers
    // touched so far.
    QStringList aliase;
    vz::db::Transaction ebene(s);
    // Rolling back the level does not empty the cursors. Without discarding the buffers too, the
    // rows of the failed save would remain pending in the session and could be written by a later
    // update.
    auto scheitern = [&](const Error &e) -> Result<Kopf> {
        ebene.abandon();
        s.abandonChanges(aliase);
        return e;
    };
    // The level never opened, so there is nothing to roll back or to discard.
    if (!ebene.ok())
        return ebene.error();
    auto kopf = kopfBeanspruchen(s, k.stapel);
    if (!kopf)
        return scheitern(kopf.error());
    loggen(logSpeichernStart(k.stapel));
    // Unit, user and day come from the head just read under the lock, so the old copies are
    // removed by the stored key and not by what the caller held.
    const Stapelschluessel schluessel{k.stapel, kopf->unit_nr, kopf->username, kopf->dispdat};
    // Has to run before the new rows are written out; otherwise the old copies would remain beside
    // the new ones, or the new ones would be deleted with them.
    if (auto weg = loeschen_korrfiles(s, o.generation, schluessel, false); !weg)
        return scheitern(weg.error());
    if (const Status st = kopienSchreiben(s, k, *kopf, o, aliase); !st)
        return scheitern(st.error());
    // Writes the buffered rows inside this level, so that deletion, new rows and head status are
    // committed or rolled back together.
    if (const Status st = s.tableUpdate(aliase, vz::db::SaveLevel::Caller); !st)
        return scheitern(st.error());
    if (const Status st = kopfSetzen(s, k.stapel, QString(kStatusKorrigiert), userNr, jetzt); !st)
        return scheitern(st.error());
    if (const Status st = ebene.commit(); !st)
        return scheitern(st.error());
    // Logged after the commit, so a start line without its end line in the log book points to a
    // save that did not complete.
    loggen(logSpeichernEnde(k.stapel));
    // The head as it was before the update: its status is the former one, while unit, user,
    // description and day are used by `speichern` for the period check and the final message.
    return *kopf;
}

// ---- the booking

bool gleicheZeile(const Generationsregeln &regeln, const Korrekturzeile &z, int id_disp, const QDateTime &disp_ts)
{
    // Decides which persons, vehicles and material belong to a line: by time stamp in one
    // generation, by the line's id in the other. With time stamps, two lines of the same moment
    // would both match the same rows.
    return regeln.bindungUeberZeitstempel ? disp_ts == z.disp_ts : id_disp == z.id;
}

// Whether the line is booked as a disposition: not of the standard time order
// (older), not of the dummy order (newer; compared with trailing blanks
// ignored, an empty setting meaning lines without an order).
bool wirdGebucht(const Generationsregeln &regeln, const Korrekturzeile &z, const QString &dummy)
{
    // Compares the beginning only, so every order number starting with this text is left out.
    if (regeln.zeitauftragNieBuchen && z.auft_nr.trimmed().startsWith(kZeitauftrag))
        return false;
    // "4711" and "4711" followed by blanks are equal, but leading blanks count. With an empty
    // setting the lines with a blank order are the ones left out.
    if (regeln.dummyauftragAusEinstellung && vz::db::trimRight(z.auft_nr) == vz::db::trimRight(dummy))
        return false;
    return true;
}

// The position carries meaning: the line at index 0 was staged with `disp_nr` 1, the next with 2,
// because lines not booked take no number.
struct Gestagt {
    QList<Korrekturzeile> zeilen; // the booked lines, in staged order
};

// Stages the booked lines into the four staging cursors (buch_CursorCreate
// made them), logging each line's start and end.
Result<Gestagt> stagen(Session &s, const Stapelkorrektur &k, const Generationsregeln &regeln)
{
    Gestagt out;
    // The four cursors have to exist before they are fetched by name below; a missing one is
    // reported as a refusal instead of being dereferenced.
    if (const Status st = vz::buch::buch_CursorCreate(s); !st)
        return st.error();
    Cursor *disp = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Disp));
    Cursor *pers = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Pers));
    Cursor *fuma = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Fuma));
    Cursor *arti = s.cursor(QString::fromLatin1(vz::buch::stapelcursor::Arti));
    if (!disp || !pers || !fuma || !arti)
        return fehler(QStringLiteral("Die Buchungsstapel konnten nicht angelegt werden."));
    const QString dummy = ProjektUmgebung().text(QStringLiteral("mobil_dmyauft_nr"));
    const QString hinweismodus = ProjektUmgebung().text(QStringLiteral("mobil_hinweisgleichbuchtext")).trimmed();

    QList<Korrekturzeile> zeilen = k.zeilen;
    // Sorts a copy, so the caller's correction keeps its order. The sort fixes the numbers handed
    // out below, and being stable it leaves lines with equal times in the order they were entered.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Korrekturzeile &a, const Korrekturzeile &b) {
        return regeln.bindungUeberZeitstempel ? a.disp_ts < b.disp_ts : a.dispvonuhr < b.dispvonuhr;
    });
    // Remembers the answer per activity, so that a batch with many lines of the same activity asks
    // the database once.
    QHash<QString, bool> nurKosten; // activity: vehicle costs instead of vehicle lines
    int lfd = 0;
    for (const Korrekturzeile &z : std::as_const(zeilen)) {
        if (!wirdGebucht(regeln, z, dummy))
            continue;
        // Counts booked lines only. The number ties the person, vehicle and material rows to their
        // disposition row: if the second of three lines is skipped, the others get 1 and 2.
        ++lfd;
        loggen(logBuchungStart(k.stapel, lfd));
        const QString aart = z.aart_nr.trimmed();
        if (!nurKosten.contains(aart)) {
            auto r = s.query(Query(QStringLiteral("SELECT \"fumabuch\" FROM {aart} WHERE \"aart_nr\" = ?"), {aart}));
            if (!r)
                return r.error();
            // An unknown activity gives an empty rule and is therefore treated like one that keeps
            // its vehicle lines.
            const QString regel = r->rows.isEmpty() ? QString() : r->rows.front().front().toString().trimmed().toUpper();
            // With A, F or M in `fumabuch`, in either case of letters, the vehicle goes onto the
            // disposition row itself and no separate vehicle rows are staged for the line.
            nurKosten.insert(aart, regel == u"A" || regel == u"F" || regel == u"M");
        }
        const bool fahrzeugkosten = nurKosten.value(aart);
        const QString auftNr = z.auft_nr;
        // Start of the disposition row. Order number, running number and day are repeated in each
        // dependent row staged below and must stay the same there.
        RowValues d{{QStringLiteral("auft_nr"), auftNr},
                    {QStringLiteral("disp_nr"), lfd},
                    {QStringLiteral("dispdat"), z.dispdat},
                    {QStringLiteral("dispvonuhr"), z.dispvonuhr},
                    {QStringLiteral("dispbisuhr"), z.dispbisuhr},
                    {QStringLiteral("dispanzstd"), z.dispanzstd},
                    {QStringLiteral("text"), buchungstext(z.auft_text, z.hinweis, hinweismodus)},
                    {QStringLiteral("aart_nr"), z.aart_nr},
                    {QStringLiteral("orts_nr"), z.orts_nr},
                    {QStringLiteral("stra_nr"), z.stra_nr},
                    {QStringLiteral("obje_nr"), z.obje_nr},
                    {QStringLiteral("kost_nr"), z.kost_nr}};
        // The rule about the time order serves here as the sign of the older generation; there is
        // no separate switch for the quantity.
        if (regeln.zeitauftragNieBuchen) // the older form books the activity's quantity
            d.insert(QStringLiteral("menge"), z.aart_mg);
        // The disposition row has room for one vehicle, so the first one matching the line is
        // taken and the search ends.
        if (fahrzeugkosten)
            for (const Korrekturfahrzeug &f : k.fahrzeuge)
                if (gleicheZeile(regeln, z, f.id_disp, f.disp_ts)) {
                    d.insert(QStringLiteral("fuma_nr"), f.fuma_nr);
                    d.insert(QStringLiteral("satzart"), f.satzart);
                    break;
                }
        if (const Status st = anhaengen(*disp, d); !st)
            return st.error();

        QList<Korrekturperson> personen;
        // Collected first and appended later, because the running number of the persons follows
        // their names and not the order of entry.
        for (const Korrekturperson &p : k.personen)
            if (gleicheZeile(regeln, z, p.id_disp, p.disp_ts))
                personen.append(p);
        std::stable_sort(personen.begin(), personen.end(),
                         [](const Korrekturperson &a, const Korrekturperson &b) { return a.name < b.name; });
        // Starts again for each line and for each kind of row, so persons, vehicles and material
        // are each numbered from 1 within their disposition.
        int n = 0;
        for (const Korrekturperson &p : std::as_const(personen))
            if (const Status st = anhaengen(*pers, {{QStringLiteral("auft_nr"), auftNr},
                                                    {QStringLiteral("disp_nr"), lfd},
                                                    {QStringLiteral("dispdat"), z.dispdat},
                                                    {QStringLiteral("lfd_nr"), ++n},
                                                    {QStringLiteral("pers_nr"), p.pers_nr},
                                                    {QStringLiteral("vonuhr"), p.vonuhr},
                                                    {QStringLiteral("vonfv"), QString()},
                                                    {QStringLiteral("bisuhr"), p.bisuhr},
                                                    {QStringLiteral("bisfv"), QString()},
                                                    {QStringLiteral("anzstd"), p.anzstd}});
                !st)
                return st.error();
        n = 0;
        // The counterpart to the vehicle on the disposition row: a line has its vehicles in one
        // place or the other, never in both. Rows without a record type or without a number are
        // passed over and use up no running number.
        if (!fahrzeugkosten)
            for (const Korrekturfahrzeug &f : k.fahrzeuge)
                if (gleicheZeile(regeln, z, f.id_disp, f.disp_ts) && !f.satzart.trimmed().isEmpty()
                    && !f.fuma_nr.trimmed().isEmpty())
                    if (const Status st = anhaengen(*fuma, {{QStringLiteral("auft_nr"), auftNr},
                                                            {QStringLiteral("disp_nr"), lfd},
                                                            {QStringLiteral("dispdat"), z.dispdat},
                                                            {QStringLiteral("lfd_nr"), ++n},
                                                            {QStringLiteral("satzart"), f.satzart},
                                                            {QStringLiteral("fuma_nr"), f.fuma_nr},
                                                            {QStringLiteral("vonuhr"), f.vonuhr},
                                                            {QStringLiteral("bisuhr"), f.bisuhr},
                                                            {QStringLiteral("anzstd"), f.anzstd},
                                                            {QStringLiteral("pauschal"), f.pauschal},
                                                            {QStringLiteral("km"), f.km}});
                        !st)
                        return st.error();
        n = 0;
        // Rows with quantity 0 and rows whose text begins with ">>>>>" are not staged. Of three
        // rows with 5, 0 and 2 pieces, the first and third are staged with the numbers 1 and 2.
        // The delivery day is the day of the line.
        for (const Korrekturmaterial &m : k.material)
            if (gleicheZeile(regeln, z, m.id_disp, m.disp_ts) && m.menge != 0
                && !m.arti_text.startsWith(QStringLiteral(">>>>>")))
                if (const Status st = anhaengen(*arti, {{QStringLiteral("auft_nr"), auftNr},
                                                        {QStringLiteral("disp_nr"), lfd},
                                                        {QStringLiteral("dispdat"), z.dispdat},
                                                        {QStringLiteral("lfd_nr"), ++n},
                                                        {QStringLiteral("arti_nr"), m.arti_nr},
                                                        {QStringLiteral("liefermenge"), m.menge},
                                                        {QStringLiteral("lieferdat"), z.dispdat},
                                                        {QStringLiteral("eeinzelpreis"), m.vk_preis},
                                                        {QStringLiteral("bez"), m.arti_text},
                                                        {QStringLiteral("lort_nr"), m.lort_nr},
                                                        {QStringLiteral("einheit"), m.einheit},
                                                        {QStringLiteral("ustc_nr"), m.ustc_nr},
                                                        {QStringLiteral("artiart"), m.artiart}});
                    !st)
                    return st.error();
        loggen(logBuchungEnde(k.stapel, lfd));
        // Kept for the steps after the dispositions, which need the plan, the order and the
        // reported status of exactly the lines that were staged.
        out.zeilen.append(z);
    }
    return out;
}

// The marks of this batch's rows: its work lines booked, its surcharge lines
// of the persons and days written.
Status markieren(Session &s, const Stapelkorrektur &k, const Generationsregeln &regeln,
                 const QList<Personentag> &zeittage)
{
    // The rules may name another table for the copies; everything except `mob_disp_korr` is marked
    // in `mob_disp`.
    const QString zeilen = QString(regeln.zeilenkopie) == u"mob_disp_korr" ? QStringLiteral("mob_disp_korr")
                                                                           : QStringLiteral("mob_disp");
    // Marks all lines of the batch, including those `wirdGebucht` left out, since the batch as a
    // whole is finished with this booking.
    if (auto r = s.execute(Query(QStringLiteral("UPDATE {%1} SET \"gebucht\" = ? WHERE \"stapel\" = ?").arg(zeilen),
                                 {true, stapelFeldwert(zeilen, k.stapel)}));
        !r)
        return r.error();
    // Table and column name come from the generation rules and go into the SQL text, because names
    // cannot be bound as values; the values themselves are bound.
    const QString zeit = QString(regeln.zeitzeilen);
    const QString feld = QString(regeln.zeitGebuchtFeld);
    // One update for each person and day actually written, so time rows of other persons or days
    // in the batch keep their mark. An empty list changes nothing.
    for (const Personentag &t : zeittage)
        if (auto r = s.execute(Query(QStringLiteral("UPDATE {%1} SET \"%2\" = ? WHERE \"stapel\" = ? AND \"pers_nr\" = ? "
                                                    "AND \"datum\" = ?")
                                         .arg(zeit, feld),
                                     {true, stapelFeldwert(zeit, k.stapel), t.pers_nr, t.datum}));
            !r)
            return r.error();
    return {};
}

// The batch's time values, in the booking's level before its dispositions:
// surcharge lines and day differences, `zeitwert` saved at the caller's level.
// Answers the persons and days of the surcharge lines (for their marks).
Result<QList<Personentag>> zeitwerteBuchen(Session &s, const Stapelkorrektur &k, QStringList &hinweise)
{
    // A cursor the caller already has open is used as it is; opening the alias a second time is
    // avoided.
    const bool offen = s.cursor(kZeitwert) != nullptr;
    if (!offen)
        if (auto c = s.use(kZeitwert, kZeitwert, vz::db::CursorOptions::buffered(vz::db::Buffering::Table)); !c)
            return c.error();
    // Collects messages instead of showing them, so that nothing waits for the user while the
    // booking's level is open. They are read again below, either as the error or as notes.
    vz::mt::Kontext kontext(s, vz::mt::Meldemodus::Sammeln);
    // Takes the first collected message that is more than a note as the reason, and a general text
    // when there is none, so the user never gets an empty refusal.
    auto zeitfehler = [&]() -> Error {
        for (const vz::mt::Meldung &m : kontext.gesammelt())
            if (m.art != vz::mt::Meldung::Art::Hinweis)
                return fehler(m.text);
        return fehler(QStringLiteral("Die Zeitwerte des Stapels konnten nicht geschrieben werden."));
    };
    auto tage = mobZeitBuchen(kontext, k.zeiten);
    if (!tage)
        return zeitfehler();
    // Entries the day differences had to leave out. They do not stop the booking but appear both
    // in the log book and in the notes of the result.
    QStringList ausgelassen;
    if (!zeitwertBuchen(kontext, k.tage, &ausgelassen))
        return zeitfehler();
    // Reached only when both steps succeeded, so the notes of a failed run never get into the
    // result.
    for (const vz::mt::Meldung &m : kontext.gesammelt())
        hinweise.append(m.text);
    for (const QString &a : std::as_const(ausgelassen)) {
        loggen(a);
        hinweise.append(a);
    }
    // Writes the time values at the caller's level: if a later disposition or mark fails, they are
    // rolled back with it.
    if (const Status st = s.tableUpdate({kZeitwert}, vz::db::SaveLevel::Caller); !st)
        return st.error();
    return *std::move(tage);
}

// The work of the booking's level after the dispositions: plans, marks, the
// head "B".
Status nachDenZeilen(Session &s, const Stapelkorrektur &k, const Generationsregeln &regeln,
                     const QList<Korrekturzeile> &gebucht, const QList<Personentag> &tage)
{
    // A plan is set to done only when the line refers to one and its `plan_stat` is 1; a `plan_nr`
    // of 0 means no plan.
    for (const Korrekturzeile &z : gebucht)
        if (z.plan_nr != 0 && z.plan_stat == 1)
            if (const Status st = plan_StatErledigt(s, z.auft_nr, z.plan_nr); !st)
                return st;
    if (const Status st = markieren(s, k, regeln, tage); !st)
        return st;
    // The head comes last and without an editor, so the status changes to booked after plans and
    // marks have succeeded, and the editor of the correction is kept.
    return kopfSetzen(s, k.stapel, QString(kStatusGebucht), QString(), QDateTime());
}

} // namespace

// Gives other code the same claim as saving and booking use, without the head's contents. The
// caller must have a transaction open, since the claim is made in that level.
Status stapelkopfBeanspruchen(Session &s, qint64 stapel)
{
    auto k = kopfBeanspruchen(s, stapel);
    if (!k)
        return k.error();
    return {};
}

// Hands out the very text the claim refuses with, so callers can compare an error with it as
// `speichern` does.
QString stapelGebuchtMeldung()
{
    return kGebuchtMeanwhile;
}

// The matching text for a head that no longer exists; comparing with it tells deleted from booked.
QString stapelGeloeschtMeldung()
{
    return kGeloeschtMeanwhile;
}

QString logSpeichernStart(qint64 stapel)
{
    return QStringLiteral("START Speichern nach Korrektur -> ") + nr5(stapel);
}
QString logSpeichernEnde(qint64 stapel)
{
    return QStringLiteral("ENDE Speichern nach Korrektur -> ") + nr5(stapel);
}
// The batch number is put in first and consists of digits and blanks, so it cannot disturb the
// second placeholder. The running number is padded to six places.
QString logBuchungStart(qint64 stapel, int lfd)
{
    return QStringLiteral("START Buchung -> %1  Nr -> %2").arg(nr5(stapel)).arg(lfd, 6);
}
QString logBuchungEnde(qint64 stapel, int lfd)
{
    return QStringLiteral("ENDE Buchung -> %1Nr -> %2").arg(nr5(stapel)).arg(lfd, 6);
}

// With the text "Mähen" and the note "nass", mode "1" gives the text, a carriage return, " --> "
// and the note, mode "2" gives "nass", and any other mode "Mähen". An empty note always leaves the
// text, so mode "2" cannot lose it.
QString buchungstext(const QString &text, const QString &hinweis, const QString &modus)
{
    const QString t = text.trimmed();
    const QString h = hinweis.trimmed();
    if (modus.trimmed() == u"1")
        return h.isEmpty() ? t : t + QStringLiteral("\r --> ") + h;
    if (modus.trimmed() == u"2")
        return h.isEmpty() ? t : h;
    return t;
}

// The flags of the result have to be read together: `gespeichert` is set once the corrections are
// committed, `gebucht` once the booking is. If `ok` is false while `gespeichert` is true, the
// booking was refused and the corrections are stored.
Speicherergebnis speichern(Session &s, const Stapelkorrektur &korrektur, const Speicheroptionen &optionen)
{
    Speicherergebnis erg;
    // Values in the options take precedence over the environment and the clock, which lets a
    // caller fix user and time.
    const QString userNr =
        optionen.userNr.isEmpty() ? ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed() : optionen.userNr;
    // Taken once, so that the edit time of the head and the day of the booking come from the same
    // moment even around midnight.
    const QDateTime jetzt = optionen.jetzt.isValid() ? optionen.jetzt : vz::Clock::now();
    const Generationsregeln &regeln = generationsregeln(optionen.generation);

    // 1. the corrections, in their own level, before any booking
    auto kopf = korrekturenSpeichern(s, korrektur, optionen, userNr, jetzt);
    if (!kopf) {
        // Set in the successful case of a batch already booked as well, so the caller can still
        // tell the user why nothing was stored.
        erg.meldung = kopf.error().text;
        // a head booked meanwhile: nothing stored, and the save's answer is true
        erg.ok = kopf.error().text == kGebuchtMeanwhile;
        erg.schonGebucht = erg.ok;
        return erg;
    }
    // The corrections are committed from here on. A later refusal changes `ok` and the message,
    // but not this flag.
    erg.gespeichert = true;
    erg.ok = true;
    // booking mode only with function right 150
    if (!optionen.buchen || !glFunktionenRechte(150, false))
        return erg;

    // 2. staged and checked: a refusal writes nothing more, the head stays "C"
    auto gestagt = stagen(s, korrektur, regeln);
    // Common end of a refused booking. A message of several lines is logged line by line without
    // the blank ones, while the result keeps the text whole.
    auto ablehnen = [&](const QString &text) {
        for (const QString &zeile : text.split(u'\n'))
            if (!zeile.trimmed().isEmpty())
                loggen(zeile.trimmed());
        erg.ok = false;
        erg.meldung = text;
        return erg;
    };
    if (!gestagt)
        return ablehnen(gestagt.error().text);
    // Each check can fail in two ways: an error of its own, or a completed check that says no.
    // Both end in `ablehnen`, before the booking's level is opened.
    auto pruefung = vz::buch::buch_AuftKopfCheck(s);
    if (!pruefung)
        return ablehnen(pruefung.error().text);
    if (!pruefung->ok)
        return ablehnen(pruefung->meldung);
    // The period is checked for the day of the stored head, not for the days of the single lines.
    auto periode = vz::buch::buch_PruefPeriode(s, kopf->dispdat);
    if (!periode)
        return ablehnen(periode.error().text);
    if (!periode->ok)
        return ablehnen(periode->meldung);

    // 3. the booking, one level (buch_insert's): the head claimed and the batch's time values, the dispositions, then
    //    plans, marks and the head "B"
    QStringList hinweise;
    // Filled by the claim inside the booking, because the booking reports a failure with a message
    // of its own and the exact text is needed for the comparison below.
    QString anspruch; // why the claim refused
    // The two functions set below hold references to local variables, so these options must not be
    // used after `speichern` has returned.
    vz::buch::Stapelbuchungsoptionen bo;
    bo.userName = optionen.userName;
    bo.heute = jetzt.date();
    QList<Personentag> tage; // the surcharge lines' persons and days, from before the lines to after them
    bo.vorDenZeilen = [&]() -> Status {
        // The head is claimed a second time because the first level has ended with its commit;
        // since then another workstation may have booked or deleted the batch.
        if (auto b = kopfBeanspruchen(s, korrektur.stapel); !b) {
            anspruch = b.error().text;
            return b.error();
        }
        auto geschrieben = zeitwerteBuchen(s, korrektur, hinweise);
        if (!geschrieben)
            return geschrieben.error();
        // Handed over to the function below, which needs the persons and days for the marks once
        // the dispositions are written.
        tage = *std::move(geschrieben);
        return {};
    };
    // Takes `tage` by reference, so it sees the list filled by `vorDenZeilen` and not the empty
    // one of this moment.
    bo.inDerEbene = [&]() -> Status { return nachDenZeilen(s, korrektur, regeln, gestagt->zeilen, tage); };
    // nothing to book as a disposition (all of the order never booked): the batch's own work in one level
    const vz::buch::Stapelbuchungsergebnis gebucht =
        !gestagt->zeilen.isEmpty() ? vz::buch::buch_insert(s, bo) : vz::buch::buch_ohneDispositionen(s, bo);
    if (!gebucht.ok) {
        // The rolled back level does not clear the buffer of the time values; rows left there
        // could be written by a later update of the session.
        s.abandonChanges({kZeitwert});
        if (anspruch == kGebuchtMeanwhile) {
            // another workstation booked it meanwhile: nothing of this run stays, the save's answer is true
            erg.ok = true;
            erg.schonGebucht = true;
            erg.meldung = anspruch;
            return erg;
        }
        // A batch deleted meanwhile ends here too, as a refusal, unlike the one booked elsewhere.
        return ablehnen(gebucht.meldung);
    }

    // 4. after the commit: the orders whose work the device reported done, the message
    erg.gebucht = true;
    erg.dispositionen = gebucht.dispositionen;
    // The notes of the dispositions come first, then those of the time values.
    erg.hinweise = gebucht.hinweise + hinweise;
    // Runs after the commit, so a failure can no longer undo the booking: it becomes a note, the
    // remaining lines are still handled and `ok` stays true.
    for (const Korrekturzeile &z : std::as_const(gestagt->zeilen))
        if (z.auftstatus == 5)
            if (const Status st = vz::buch::buch_arb_erl(s, z.dispdat, z.auft_nr, z.plan_nr); !st)
                erg.hinweise.append(QStringLiteral("Der Auftrag %1 wurde gebucht, seine Arbeit ließ sich aber nicht als "
                                                   "erledigt kennzeichnen: %2")
                                        .arg(z.auft_nr.trimmed(), st.error().text));
    // The texts are inserted in a single call, so a percent sign with a digit in the description
    // is not taken for a placeholder. They come from the head as read before the save.
    erg.meldung = QStringLiteral("%1 - %2 - %3 wurde für den %4 gebucht!")
                      .arg(kopf->unit_nr, kopf->username, kopf->bez,
                           kopf->dispdat.toString(QStringLiteral("dd.MM.yyyy")));
    return erg;
}

} // namespace vz::stap
