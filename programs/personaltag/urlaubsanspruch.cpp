/*
 * Builds, recalculates and saves the yearly leave entitlement rows of a set of persons, from the
 * `purl` records of a year and the year before it. A row carries three leave kinds with the
 * entitlement, the reduction and the remaining carry-over; in memory the carry-over is held net of
 * the reduction, in the table gross. Recalculating the carry-over and taking over a stored
 * reduction change rows in memory only, and saving writes the `purl` values of the rows marked as
 * changed. The writing functions run in one transaction, collect messages while it is open, and
 * show them once it has ended.
 */
#include "programs/personaltag/urlaubsanspruch.h"

#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/bhtageskonten.h"
#include "programs/mtutil/mturlaub.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "programs/personaltag/speichercursor_p.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::pt::intern::SpeicherCursor;

namespace {

const QString kPurl = QStringLiteral("purl");
const QString kPers = QStringLiteral("pers");

// Trailing blanks go, so that a blank-padded key from the table and a number passed by a caller
// meet in the same hash key or set entry.
QString nummer(const QString &nr)
{
    return vz::db::trimRight(nr);
}

// `art` counts from 0, the columns from 1: feld("ansp_u", 0) gives "ansp_u1", feld("minus_u", 2)
// gives "minus_u3".
QString feld(const char *name, int art)
{
    return QString::fromLatin1(name) + QString::number(art + 1);
}

// Passes the outcome through after reporting a failure to the context, so that steps can be
// chained as `gut = melden(...)` and the first failure stops the rest.
bool melden(vz::mt::Kontext &k, const Status &st)
{
    if (!st)
        k.datenfehler(st.error());
    return st.ok();
}

// The records of `jahre` of every person, by trimmed person number and year.
std::optional<QHash<QString, RowValues>> saetze(vz::mt::Kontext &k, const QList<int> &jahre)
{
    // One placeholder per year goes into the IN list, so `jahre` must hold at least one year; an
    // empty list would give "IN ()".
    QStringList zeichen;
    QVariantList werte;
    for (int j : jahre) {
        zeichen.append(QStringLiteral("?"));
        werte.append(j);
    }
    auto r = k.sitzung().query(
        Query(QStringLiteral("SELECT * FROM {purl} WHERE \"jahr\" IN (%1)").arg(zeichen.join(QStringLiteral(", "))), werte));
    if (!r) {
        k.datenfehler(r.error());
        return std::nullopt;
    }
    QHash<QString, RowValues> out;
    for (const auto &z : r->rows) {
        RowValues v;
        for (int c = 0; c < r->fields.size(); ++c)
            v.insert(r->fields[c].name, z.value(c));
        // Person "4711" and year 2024 give "4711|2024"; satz() must build its key in exactly the
        // same way.
        const QString schluessel = nummer(v.value(QStringLiteral("pers_nr")).toString()) + u'|'
                                   + QString::number(v.value(QStringLiteral("jahr")).toInt());
        if (!out.contains(schluessel)) // the first stored wins where a key was stored twice
            out.insert(schluessel, v);
    }
    return out;
}

// The result points into the hash and is valid only while that hash lives unchanged; null means
// the person has no record for the year.
const RowValues *satz(const QHash<QString, RowValues> &s, const QString &nr, int jahr)
{
    const auto it = s.constFind(nummer(nr) + u'|' + QString::number(jahr));
    return it == s.constEnd() ? nullptr : &*it;
}

double zahl(const RowValues &z, const QString &name)
{
    return z.value(name).toDouble();
}

// A value other than 0 in one of the three kinds is enough, a negative one included.
bool reduziert(const RowValues &z)
{
    for (int k = 0; k < 3; ++k)
        if (zahl(z, feld("minus_u", k)) != 0)
            return true;
    return false;
}

// Planned leave of kind art+1 in the year, through the context's session.
double geplant(vz::mt::Kontext &k, const QString &nr, int jahr, int art)
{
    const auto vorher = vz::db::currentSession();
    // bhSummeUrlaub takes no session argument, so the context's session is made the current one
    // for the call. The earlier one must be put back afterwards, or later code relying on the
    // current session would work on the wrong one.
    vz::db::setCurrentSession(k.sitzung().shared_from_this());
    const double t = bhSummeUrlaub(nr, jahr, art + 1);
    vz::db::setCurrentSession(vorher);
    return t;
}

void protokollieren(const QString &text)
{
    glLogbuch(text);
    glLogPers(text, QString(), QString());
}

} // namespace

// Returns trimmed numbers. After a failed read the set is empty, just as when everyone has a
// record, so a caller must also ask the context for a data failure, as ptUrlaubNeuErmitteln does.
QSet<QString> ptUrlaubOhneSatz(vz::mt::Kontext &kontext, const QStringList &personen, int jahr)
{
    QSet<QString> out;
    const auto s = saetze(kontext, {jahr});
    if (!s)
        return out;
    for (const QString &nr : personen)
        if (!satz(*s, nr, jahr))
            out.insert(nummer(nr));
    return out;
}

// Rows come in the order of the query on `pers`, not in that of `personen`; a number without a
// `pers` record yields no row, and one passed twice yields no second row. The list is also empty
// after a failure, which only the context then tells apart from an empty selection.
QList<PtUrlaubZeile> ptUrlaubslisteAufbauen(vz::mt::Kontext &kontext, const QStringList &personen, int jahr,
                                            bool nachNummer, const QSet<QString> &neuErmittelt)
{
    kontext.vergessen(); // each call is a run of its own: an earlier failure does not stop it
    QList<PtUrlaubZeile> out;
    QSet<QString> gewaehlt;
    for (const QString &nr : personen)
        gewaehlt.insert(nummer(nr));
    auto r = kontext.sitzung().query(Query(QStringLiteral("SELECT \"pers_nr\", \"name1\", \"name2\", \"eindat\", "
                                                          "\"gebdat\" FROM {pers} ORDER BY ")
                                           + (nachNummer ? QStringLiteral("\"pers_nr\"")
                                                         : QStringLiteral("\"name1\", \"pers_nr\""))));
    if (!r) {
        kontext.datenfehler(r.error());
        return out;
    }
    // Both years are read at once for the whole list, so the loop below needs no query per person.
    const auto s = saetze(kontext, {jahr, jahr - 1});
    if (!s)
        return out;
    for (const auto &p : r->rows) {
        PtUrlaubZeile z;
        z.pers_nr = nummer(p.value(0).toString());
        if (!gewaehlt.contains(z.pers_nr))
            continue;
        z.name = p.value(1).toString().trimmed() + u' ' + p.value(2).toString().trimmed();
        z.eindat = p.value(3).toDate();
        z.gebdat = p.value(4).toDate();
        const RowValues *eigen = satz(*s, z.pers_nr, jahr);
        const RowValues *vorjahr = satz(*s, z.pers_nr, jahr - 1);
        if (eigen)
            for (int k = 0; k < 3; ++k) {
                z.ansp[k] = zahl(*eigen, feld("ansp_u", k));
                z.minus[k] = zahl(*eigen, feld("minus_u", k));
                // The stored carry-over is gross, the row's is net: `ansp_vj1` 7 with `minus_u1` 2
                // shows a rest of 5. ptUrlaubSpeichern reverses this, so the two must change
                // together.
                z.rest[k] = zahl(*eigen, feld("ansp_vj", k)) - z.minus[k];
            }
        const bool neu = neuErmittelt.contains(z.pers_nr);
        // For a newly determined person the note about a reduction follows the previous year's
        // record, for the others the record of the year itself. Without the record in question the
        // name stays without the note.
        const RowValues *zuletzt = neu ? vorjahr : eigen;
        if (neu && vorjahr)
            z.neuansp = zahl(*vorjahr, QStringLiteral("ansp_u1")) != kAnspruchNeuesJahr;
        if (zuletzt && reduziert(*zuletzt))
            z.name += kReduziertVermerk;
        out.append(z);
    }
    return out;
}

// Adds the three kinds together: rests 5, 1, 0 and entitlements 30, 5, 0 in a single row give
// `vorjahr` 6 and `jahr` 35.
PtUrlaubSummen ptUrlaubSummen(const QList<PtUrlaubZeile> &zeilen)
{
    PtUrlaubSummen s;
    for (const PtUrlaubZeile &z : zeilen)
        for (int k = 0; k < 3; ++k) {
            s.vorjahr += z.rest[k];
            s.jahr += z.ansp[k];
        }
    return s;
}

// Changes the rows in memory only and marks them, so that ptUrlaubSpeichern stores them later. A
// person without a record for the previous year keeps the rest and the mark as they were.
bool ptUrlaubRestVorjahr(vz::mt::Kontext &kontext, QList<PtUrlaubZeile> &zeilen, int jahr)
{
    kontext.vergessen(); // each call is a run of its own: an earlier failure does not stop it
    const int vorjahr = jahr - 1;
    const auto s = saetze(kontext, {vorjahr});
    if (!s)
        return false;
    const QString text = QStringLiteral("Resturlaub für ") + vz::db::xStr(vorjahr, 4) + QStringLiteral(" neu ermittelt!");
    // Logged once the records are read and before the rows are worked through, so the entry does
    // not depend on the result of the loop.
    protokollieren(text);
    for (PtUrlaubZeile &z : zeilen) {
        const RowValues *v = satz(*s, z.pers_nr, vorjahr);
        if (!v)
            continue;
        for (int k = 0; k < 3; ++k) {
            // Entitlement 30 plus carry-over 5 of the previous year less 28 planned days leaves 7
            // to carry over; with a reduction of 2 in the current row, the rest becomes 5.
            const double uebertrag =
                zahl(*v, feld("ansp_u", k)) + zahl(*v, feld("ansp_vj", k)) - geplant(kontext, z.pers_nr, vorjahr, k);
            z.rest[k] = uebertrag - z.minus[k];
        }
        z.geaendert = true;
    }
    return !kontext.hatteDatenfehler();
}

// Stores the marked rows in `purl`, then refreshes the leave figures in `pers` for every row,
// marked or not. Both tables succeed or fail together, and the marks are cleared only on success,
// so a failed save can be repeated with the same rows.
bool ptUrlaubSpeichern(vz::mt::Kontext &kontext, QList<PtUrlaubZeile> &zeilen, int jahr, const QDate &stichtag)
{
    kontext.vergessen(); // each call is a run of its own: an earlier failure does not stop it
    Session &s = kontext.sitzung();
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    const QDate jahresende = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // The figures in `pers` belong to the year of the setting `aktujahr`, which may differ from
    // the `jahr` being saved; without a valid date there, the year of `stichtag` counts.
    const int figurenjahr = jahresende.isValid() ? jahresende.year() : stichtag.year();
    bool gut = false;
    {
        // Both cursors are declared before the transaction and so are destroyed after it: they
        // still exist while it is committed or abandoned.
        SpeicherCursor purl(s, kPurl, QStringLiteral("purl_1"));
        SpeicherCursor pers(s, kPers, QStringLiteral("pers_1"));
        Transaction t(s);
        gut = melden(kontext, t.status());
        if (gut && !purl.cursor())
            gut = melden(kontext, Status(purl.fehler()));
        if (gut && !pers.cursor())
            gut = melden(kontext, Status(pers.fehler()));
        for (qsizetype i = 0; gut && i < zeilen.size(); ++i) {
            const PtUrlaubZeile &z = zeilen[i];
            if (!z.geaendert)
                continue;
            Cursor &c = *purl.cursor();
            // The lock comes before the seek, so that the choice between replacing and appending
            // is made while the person's key is held.
            gut = melden(kontext, vz::db::lockNumbers(s, kPurl, RowValues{{QStringLiteral("pers_nr"), z.pers_nr}}));
            // The key is the number padded to 10 characters followed by the four-digit year. When
            // the lock failed, a plain false stands in, so `*gefunden` below can still be read;
            // both write branches test `gut` first.
            auto gefunden = gut ? c.seek(vz::db::padText(z.pers_nr, 10) + vz::db::xStr(jahr, 4)) : vz::db::Result<bool>(false);
            if (gut && !gefunden) {
                gut = melden(kontext, Status(gefunden.error()));
                break;
            }
            RowValues v;
            for (int k = 0; k < 3; ++k) {
                v.insert(feld("ansp_u", k), z.ansp[k]);
                // An existing record keeps its `minus_u` columns, so the reduction is added back:
                // rest 5 and reduction 2 are stored as 7. A new record gets no reduction from
                // here, and the rest goes in unchanged.
                v.insert(feld("ansp_vj", k), *gefunden ? z.rest[k] + z.minus[k] : z.rest[k]);
            }
            if (gut && *gefunden) {
                gut = melden(kontext, c.replace(v));
            } else if (gut) {
                v.insert(QStringLiteral("pers_nr"), z.pers_nr);
                v.insert(QStringLiteral("jahr"), jahr);
                gut = melden(kontext, c.append(v));
            }
        }
        for (qsizetype i = 0; gut && i < zeilen.size(); ++i) {
            const QString &nr = zeilen[i].pers_nr;
            const std::array<double, 6> u = mtUrlaub(kontext, nr, figurenjahr, stichtag);
            // mtUrlaub returns plain figures, so a failure shows only in the context and must be
            // asked for before they are stored.
            if (kontext.hatteDatenfehler()) {
                gut = false;
                break;
            }
            Cursor &c = *pers.cursor();
            auto gefunden = c.seek(vz::db::padText(nr, 10));
            if (!gefunden) {
                gut = melden(kontext, Status(gefunden.error()));
                break;
            }
            // A person no longer found in `pers` is passed over without stopping the save.
            if (*gefunden)
                gut = melden(kontext, c.replace(RowValues{{QStringLiteral("url_ans"), u[0] + u[1]},
                                                          {QStringLiteral("url_gen"), u[2]},
                                                          {QStringLiteral("url_ver"), u[3]}}));
        }
        gut = gut && melden(kontext, s.tableUpdate({kPurl, kPers}));
        if (gut) {
            const QString text = QStringLiteral("Urlaubsanspruch für ") + vz::db::xStr(jahr, 4) + QStringLiteral(" gespeichert!");
            // Registered before the commit and run by it, so nothing is logged for a save that is
            // rolled back. The text is captured by value because the call outlives this block.
            s.connection().atCommit([text] { protokollieren(text); });
            gut = melden(kontext, t.commit());
        }
        if (!gut) {
            // A failed commit may already have closed the transaction, hence the test. The changes
            // held in the session for the two tables are dropped as well, so that a later table
            // update cannot write them.
            if (t.isOpen())
                t.abandon();
            s.abandonChanges({kPurl, kPers});
        }
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    if (gut)
        for (PtUrlaubZeile &z : zeilen)
            z.geaendert = false;
    return gut;
}

// `neu` receives the persons who had no record before the run, as trimmed numbers, the form
// ptUrlaubslisteAufbauen expects in `neuErmittelt`. It is left untouched on failure and may be
// null.
bool ptUrlaubNeuErmitteln(vz::mt::Kontext &kontext, const QStringList &personen, int jahr, QSet<QString> *neu)
{
    kontext.vergessen(); // each call is a run of its own: an earlier failure does not stop it
    Session &s = kontext.sitzung();
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    bool gut = false;
    QSet<QString> ohne;
    {
        Transaction t(s);
        gut = melden(kontext, t.status());
        if (gut) {
            QList<RowValues> schluessel;
            for (const QString &nr : personen)
                schluessel.append(RowValues{{QStringLiteral("pers_nr"), nummer(nr)}});
            // The keys of all persons are locked before anything is read, so the set of persons
            // without a record is determined under the locks.
            gut = melden(kontext, vz::db::lockNumbersEach(s, kPurl, schluessel));
        }
        if (gut) {
            // Must run before mtUrlaubJahreswechsel, since afterwards it could no longer be told
            // who had no record at the start. The check for a data failure is needed because a
            // failed read also gives an empty set.
            ohne = ptUrlaubOhneSatz(kontext, personen, jahr);
            gut = !kontext.hatteDatenfehler() && mtUrlaubJahreswechsel(kontext, jahr, personen);
        }
        if (gut) {
            const QString text = QStringLiteral("Urlaubsanspruch für ") + vz::db::xStr(jahr, 4) + QStringLiteral(" neu ermittelt!");
            s.connection().atCommit([text] { protokollieren(text); });
            gut = melden(kontext, t.commit());
        }
        if (!gut && t.isOpen())
            t.abandon();
    }
    kontext.setMeldemodus(modus);
    kontext.gesammelteZeigen();
    if (gut && neu)
        *neu = ohne;
    return gut;
}

// Gives three zeros both without a record and after a failed read, with `gefunden` false in either
// case; a record with no reduction gives zeros and true.
std::array<double, 3> ptUrlaubReduktion(vz::mt::Kontext &kontext, const QString &pers_nr, int jahr, bool *gefunden)
{
    std::array<double, 3> out{};
    const auto s = saetze(kontext, {jahr});
    const RowValues *v = s ? satz(*s, pers_nr, jahr) : nullptr;
    if (gefunden)
        *gefunden = v != nullptr;
    if (v)
        for (int k = 0; k < 3; ++k)
            out[k] = zahl(*v, feld("minus_u", k));
    return out;
}

// Sets the reduction in the person's record for the year of `datum`. A record is never created
// here: without one the answer is KeinAnspruch and nothing is written.
PtReduktion ptUrlaubReduzieren(vz::mt::Kontext &kontext, const QString &pers_nr, const QDate &datum,
                               const std::array<double, 3> &minus)
{
    kontext.vergessen(); // each call is a run of its own: an earlier failure does not stop it
    Session &s = kontext.sitzung();
    const auto modus = kontext.meldemodus();
    kontext.setMeldemodus(vz::mt::Meldemodus::Sammeln);
    PtReduktion ergebnis = PtReduktion::Fehler;
    {
        Transaction t(s);
        bool gut = melden(kontext, t.status());
        bool gefunden = false;
        if (gut) {
            // Counting first separates a missing record, which gets its own message, from a
            // failure of the data layer.
            auto r = s.query(Query(QStringLiteral("SELECT count(*) FROM {purl} WHERE rtrim(\"pers_nr\") = ? AND \"jahr\" = ?"),
                                   {nummer(pers_nr), datum.year()}));
            gut = r.ok();
            if (!r)
                kontext.datenfehler(r.error());
            else
                gefunden = !r->rows.isEmpty() && r->rows.front().value(0).toInt() > 0;
        }
        if (gut && !gefunden) {
            t.abandon();
            ergebnis = PtReduktion::KeinAnspruch;
        } else if (gut) {
            QVariantList werte;
            // Reductions are stored as whole numbers, halves rounded away from zero: 2.5 becomes
            // 3. The stored value can therefore differ from the one passed in.
            for (double m : minus)
                werte.append(qint64(std::llround(m)));
            werte << datum << ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed() << nummer(pers_nr)
                  << datum.year();
            auto r = s.execute(Query(QStringLiteral("UPDATE {purl} SET \"minus_u1\" = ?, \"minus_u2\" = ?, \"minus_u3\" = ?, "
                                                    "\"minus_dat\" = ?, \"minuser_nr\" = ? "
                                                    "WHERE rtrim(\"pers_nr\") = ? AND \"jahr\" = ?"),
                                     werte));
            // The commit is tried only after a successful update; otherwise the transaction is
            // still open and is abandoned below.
            gut = r.ok() && melden(kontext, t.commit());
            if (!r)
                kontext.datenfehler(r.error());
            if (!gut && t.isOpen())
                t.abandon();
            ergebnis = gut ? PtReduktion::Gespeichert : PtReduktion::Fehler;
        } else if (t.isOpen()) {
            t.abandon();
        }
    }
    kontext.setMeldemodus(modus);
    // Raised after the caller's message mode is back in force and the transaction has ended, so it
    // is handled as the caller has set it.
    if (ergebnis == PtReduktion::KeinAnspruch)
        kontext.fehler(QStringLiteral("Für diesen Mitarbeiter ist noch kein Urlaubsanspruch angelegt!"));
    kontext.gesammelteZeigen();
    return ergebnis;
}

// Brings a displayed row in line with a reduction that is already stored, without marking it as
// changed. `gespeichert` should hold the values as stored, after rounding.
void ptUrlaubReduktionUebernehmen(PtUrlaubZeile &zeile, const std::array<double, 3> &gespeichert)
{
    bool markieren = false;
    for (int k = 0; k < 3; ++k) {
        // The old reduction is given back before the new one is taken off, so rest plus reduction
        // stays the gross carry-over: rest 5 with reduction 2 becomes rest 4 with reduction 3,
        // still 7. `rest` must be set first, as it needs the old `minus`.
        zeile.rest[k] += zeile.minus[k] - gespeichert[k];
        zeile.minus[k] = gespeichert[k];
        markieren = markieren || gespeichert[k] != 0;
    }
    // The test on the ending keeps the note from being appended twice when a reduction is changed
    // again.
    if (markieren && !zeile.name.endsWith(kReduziertVermerk))
        zeile.name += kReduziertVermerk;
}
