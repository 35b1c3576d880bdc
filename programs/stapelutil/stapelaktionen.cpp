/*
 * Reads batch heads for a selection list and deletes, resets, re-dates or reassigns batches. The
 * reading side takes its rows from one query helper and then sorts and filters in memory. The
 * changing side runs each action inside one transaction level: a database error and a message for
 * the user both undo the whole action, and a log entry is written only once the level has
 * succeeded. Batch numbers are converted for the table they are compared in, since the tables do
 * not all store them in the same form. The small functions at the end turn the input of the range
 * dialog into a checked pair of numbers and into a key text and back.
 */
#include "programs/stapelutil/stapelaktionen.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelnummer.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace vz::stap {

using vz::db::Error;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

// The tables that hold a batch's lines: as imported and their corrected copies.
const QStringList &zeilentabellen()
{
    // `mob_stapel_korr` is not among them: it holds the batch as text and is cleared row by row in
    // `stapelZeilenLoeschen`.
    static const QStringList t = {
        QStringLiteral("mob_disp"), QStringLiteral("mob_disp_korr"), QStringLiteral("mob_pers"),
        QStringLiteral("mob_pers_korr"), QStringLiteral("mob_zeit"), QStringLiteral("mob_zeit_korr"),
        QStringLiteral("mob_fuma"), QStringLiteral("mob_fuma_korr"), QStringLiteral("mob_arti"),
        QStringLiteral("mob_arti_korr")};
    return t;
}

// Tables that hold a batch's rows beyond the ten, where the dictionary has
// them: the older form's copy of the work lines (batch as text), the scanner
// correction and the Opticon table, and the tours not yet booked.
struct Weitere {
    QLatin1StringView tabelle;
    const char *bedingung; // besides the batch
};
// Tours with status "B" outlive the deletion of their batch. The NULL test is needed because in
// SQL a comparison of NULL with 'B' is not true, so tours without a status would otherwise stay
// behind.
constexpr Weitere kWeitereTabellen[] = {
    {QLatin1StringView("mob_korr"), ""},
    {QLatin1StringView("mob_opti"), ""},
    {QLatin1StringView("mob_tour"), " AND (\"status\" IS NULL OR TRIM(\"status\") <> 'B')"},
};

QString nichtVorhanden(qint64 stapel)
{
    return QStringLiteral("Der Stapel %1 ist nicht mehr vorhanden.").arg(stapel);
}

// Runs `arbeit` in one level; commits when it succeeds and sets no message.
template <class Ergebnis, class Arbeit>
void imLevel(Session &sitzung, Ergebnis &out, Arbeit &&arbeit)
{
    // There are three ways out. Success without a message commits; success with `meldung` set
    // rolls back and leaves `ok` false without an error; a failure rolls back and fills `fehler`.
    // Work that wants to refuse therefore sets the message and returns a good status.
    vz::db::Transaction t(sitzung);
    Status st = t.status();
    if (st)
        st = arbeit();
    if (st && out.meldung.isEmpty())
        st = t.commit();
    // Also reached when the commit itself failed, since `st` then holds the commit's error.
    if (!st || !out.meldung.isEmpty())
        t.abandon();
    if (!st)
        out.fehler = st.error();
    out.ok = st && out.meldung.isEmpty();
}

Status ausfuehren(Session &s, const Query &q)
{
    auto r = s.execute(q);
    if (!r)
        return r.status();
    // Gives tests a point after each successful statement, between two tables of one action.
    vz::db::testHook("stapelaktion.tabelleGeschrieben");
    return Status();
}

// The head's fields `felder` inside the level; empty list: no head.
Result<QList<QVariant>> kopfLesen(Session &s, qint64 stapel, const QString &felder)
{
    // `felder` becomes part of the statement text, so it must be a fixed column list from the
    // code; only the batch number is bound as a value.
    auto r = s.query(Query(QStringLiteral("SELECT %1 FROM {mob_scan} WHERE \"stapel\" = ?").arg(felder),
                           {stapelFeldwert(QStringLiteral("mob_scan"), stapel)}));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return QList<QVariant>();
    return r->rows.front();
}

void protokollieren(const QString &text)
{
    // An empty text means that the caller wants no log entry.
    if (!text.isEmpty())
        glLogbuch(text);
}

QString datumText(const QDate &d)
{
    // An invalid date, as read from a head without one, gives an empty string.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// ------------------------------------------------------------ the list

QString stapelStatustext(const QString &status)
{
    const QString s = status.trimmed();
    if (s == kStatusKorrektur)
        return QStringLiteral("Korrektur");
    if (s == kStatusKorrigiert)
        return QStringLiteral("Geprüft");
    if (s == kStatusGebucht)
        return QStringLiteral("Verbucht");
    if (s == kStatusOhnePerson)
        return QStringLiteral("Fehler");
    // A letter outside the four gives an empty text, not an error.
    return {};
}

QStringList stapelSortierungen()
{
    // The position in this list plus one is the sort number that `vor` switches on: "Datum" is 1,
    // "Datum und Stapel" is 8. Moving or inserting an entry means changing the cases there as
    // well.
    return {QStringLiteral("Datum"),
            QStringLiteral("Stapel"),
            QStringLiteral("Bezeichnung"),
            QStringLiteral("Personal-Nr und Datum"),
            QStringLiteral("Bezeichnung und Datum"),
            QStringLiteral("Datum und Personal Nr"),
            QStringLiteral("Datum und Bezeichnung"),
            QStringLiteral("Datum und Stapel")};
}

namespace {

// Whether `a` comes before `b` in sort order `n` (ties keep batch order).
bool vor(int n, const Stapelzeile &a, const Stapelzeile &b)
{
    const auto datum = [](const Stapelzeile &x) { return x.dispdat; };
    // Number 1 has no case of its own and lands in the default, the one descending order, with the
    // latest day first. The comparisons are strict, as the sort requires: two equal rows must give
    // false both ways round.
    switch (n) {
    case 2: return a.stapel < b.stapel;
    case 3: return a.bez < b.bez;
    case 4: return std::tie(a.pers_nr, a.dispdat) < std::tie(b.pers_nr, b.dispdat);
    case 5: return std::tie(a.bez, a.dispdat) < std::tie(b.bez, b.dispdat);
    case 6: return std::tie(a.dispdat, a.pers_nr) < std::tie(b.dispdat, b.pers_nr);
    case 7: return std::tie(a.dispdat, a.bez) < std::tie(b.dispdat, b.bez);
    case 8: return std::tie(a.dispdat, a.stapel) < std::tie(b.dispdat, b.stapel);
    default: return datum(a) > datum(b);
    }
}

} // namespace

namespace {

// The heads and their persons' works, from the condition `wo` on.
Result<QList<Stapelzeile>> koepfeLesen(Session &sitzung, const QString &wo, const QVariantList &werte)
{
    // The left join keeps heads whose person is missing from `pers`; `ogr3` is then NULL. The
    // order by batch number is what `stapelListeLesen` relies on for ties.
    auto r = sitzung.query(
        Query(QStringLiteral("SELECT s.\"stapel\", s.\"bez\", s.\"dispdat\", s.\"pers_nr\", s.\"unit_nr\", "
                             "s.\"status\", s.\"firm_nr\", p.\"ogr3\" FROM {mob_scan} s "
                             "LEFT JOIN {pers} p ON p.\"pers_nr\" = s.\"pers_nr\" "
                             "WHERE %1 ORDER BY s.\"stapel\"")
                  .arg(wo),
              werte));
    if (!r)
        return r.error();
    QList<Stapelzeile> zeilen;
    for (const QList<QVariant> &z : r->rows) {
        Stapelzeile s;
        // A number that cannot be read from the field becomes 0, and the row stays in the list.
        s.stapel = stapelAusFeld(z.at(0)).value_or(0);
        s.bez = z.at(1).toString().trimmed();
        s.dispdat = z.at(2).toDate();
        s.pers_nr = z.at(3).toString().trimmed();
        // A head without a person shows its device number here, so `pers_nr` of a list row is not
        // necessarily the number of a person.
        if (s.pers_nr.isEmpty())
            s.pers_nr = z.at(4).toString().trimmed();
        s.status = z.at(5).toString().trimmed();
        s.statusbez = stapelStatustext(s.status);
        s.firm_nr = z.at(6).toString().trimmed();
        // The head's own works comes first, the person's works is the fallback; the works limits
        // of the list and the filter compare this resulting value.
        if (s.firm_nr.isEmpty())
            s.firm_nr = z.at(7).toString().trimmed();
        zeilen.append(std::move(s));
    }
    return zeilen;
}

} // namespace

Result<std::optional<Stapelzeile>> stapelKopfLesen(Session &sitzung, qint64 stapel)
{
    auto r = koepfeLesen(sitzung, QStringLiteral("s.\"stapel\" = ?"), {stapelFeldwert(QStringLiteral("mob_scan"), stapel)});
    if (!r)
        return r.error();
    if (r->isEmpty())
        return std::optional<Stapelzeile>();
    return std::optional<Stapelzeile>(r->front());
}

Result<QList<Stapelzeile>> stapelListeLesen(Session &sitzung, const Stapellesung &lesung)
{
    // Only the year of the given date counts: a start in mid-June reads from 1 January of that
    // year. An invalid date starts in year 1. A head whose day is NULL does not satisfy the
    // comparison and stays out in both cases.
    const QDate ab(lesung.jahresbeginn.isValid() ? lesung.jahresbeginn.year() : 1, 1, 1);
    auto alle = koepfeLesen(sitzung, QStringLiteral("s.\"dispdat\" >= ?"), {ab});
    if (!alle)
        return alle.error();
    QList<Stapelzeile> zeilen;
    // Without a works list there is no limit, whereas a list that is present but empty lets no row
    // through.
    for (Stapelzeile &s : *alle)
        if (!lesung.betriebe || lesung.betriebe->contains(s.firm_nr))
            zeilen.append(std::move(s));
    // Numbers outside 1 to 8, such as 0 or 9, fall back to order 1.
    const int n = lesung.sortierung >= 1 && lesung.sortierung <= 8 ? lesung.sortierung : 1;
    // The sort must be stable: batches 12 and 15 of the same day stay in that order, even in the
    // descending order by date.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [n](const Stapelzeile &a, const Stapelzeile &b) { return vor(n, a, b); });
    return zeilen;
}

bool stapelZeigen(const Stapelzeile &zeile, const Stapelfilter &filter)
{
    // With none of the three status switches on, every row is shown, and the works of the filter
    // is not looked at either.
    if (!filter.korrektur && !filter.geprueft && !filter.verbucht)
        return true;
    const QString &s = zeile.status;
    // Heads with status "F" have no switch of their own and appear together with those in
    // correction.
    const bool status = (filter.korrektur && (s == kStatusKorrektur || s == kStatusOhnePerson))
        || (filter.geprueft && s == kStatusKorrigiert) || (filter.verbucht && s == kStatusGebucht);
    if (!status)
        return false;
    // An empty works in the filter means all works. The row's side needs no trimming, as it was
    // trimmed when it was read.
    return filter.firm_nr.trimmed().isEmpty() || zeile.firm_nr == filter.firm_nr.trimmed();
}

Result<Betriebsvorgabe> stapelBetriebe(Session &sitzung, const QString &benutzerFirmen, bool buchungsrecht)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"firm_nr\", \"bez\" FROM {firm} ORDER BY \"firm_nr\"")));
    if (!r)
        return r.error();
    Betriebsvorgabe v;
    for (const QList<QVariant> &z : r->rows) {
        v.betriebe.append(z.at(0).toString().trimmed());
        v.namen.append(z.at(1).toString().trimmed());
    }
    QStringList eigene;
    // A leading `*` stands for no restriction: the list keeps all works, and the two status
    // presets stay at their defaults. Otherwise the text holds one works number per line.
    if (!benutzerFirmen.startsWith(QLatin1Char('*'))) {
        static const QRegularExpression zeilenende(QStringLiteral("\\r\\n|\\r|\\n"));
        for (const QString &zeile : benutzerFirmen.split(zeilenende)) {
            const QString nr = zeile.trimmed();
            // Blank lines, numbers missing from `firm` and repeated numbers drop out, so the size
            // of `eigene` counts different, existing works.
            if (!nr.isEmpty() && v.betriebe.contains(nr) && !eigene.contains(nr))
                eigene.append(nr);
        }
        // The walk goes over the full list, not over the user's lines, so the order by number is
        // kept and each name stays at the index of its works.
        Betriebsvorgabe geschnitten;
        for (qsizetype i = 0; i < v.betriebe.size(); ++i)
            if (eigene.contains(v.betriebe.at(i))) {
                geschnitten.betriebe.append(v.betriebe.at(i));
                geschnitten.namen.append(v.namen.at(i));
            }
        v.betriebe = geschnitten.betriebe;
        v.namen = geschnitten.namen;
        // A user limited to certain works starts with exactly one status preset: the checked
        // batches with the booking right, those in correction without it.
        v.geprueft = buchungsrecht;
        v.korrektur = !buchungsrecht;
    }
    // If no line of the user matched a works, the list is empty and the suggestion keeps its
    // default.
    if (eigene.size() == 1)
        v.vorschlag = eigene.front();
    else if (!v.betriebe.isEmpty())
        v.vorschlag = v.betriebe.front();
    return v;
}

// Numbers without a head are left out, so the result can be shorter than the input and has to be
// matched by number, not by position. The numbers are queried one at a time.
Result<QList<std::pair<qint64, QString>>> stapelStatusLesen(Session &sitzung, const QList<qint64> &stapel)
{
    QList<std::pair<qint64, QString>> out;
    for (qint64 nr : stapel) {
        auto kopf = kopfLesen(sitzung, nr, QStringLiteral("\"status\""));
        if (!kopf)
            return kopf.error();
        if (!kopf->isEmpty())
            out.append({nr, kopf->front().toString().trimmed()});
    }
    return out;
}

// ------------------------------------------------------------ the actions

QString stapelLoeschfrage(const QString &bez)
{
    return bez.trimmed() + QStringLiteral(" - \nSoll der Stapel gelöscht werden?");
}

QString stapelRuecksetzfrage(const QString &bez)
{
    return bez.trimmed() + QStringLiteral(" - \nSoll der Status zurückgesetzt werden und der Stapel erneut gebucht werden?");
}

namespace {

bool tabelleDa(Session &s, const QString &tabelle)
{
    return s.tableDef(tabelle) != nullptr;
}

// Deletes batch `nr` with every row it holds in the batch tables, inside the
// caller's level: the device's staff, vehicle and material rows tied to the
// batch's work lines by device, user and time stamp (the forming numbers only
// the work lines), the ten capture and correction tables by number, the older
// copy whose text reads as the number, the further tables where they exist,
// then the head.
Status stapelZeilenLoeschen(Session &sitzung, qint64 nr)
{
    // Device and user are read while the head still exists, because the staff, vehicle and
    // material rows can be found only through them.
    auto kopf = kopfLesen(sitzung, nr, QStringLiteral("\"unit_nr\", \"username\""));
    if (!kopf)
        return kopf.status();
    // Without a head this step is skipped, but the tables below are still cleared by number.
    if (!kopf->isEmpty()) {
        const QString unit = kopf->at(0).toString().trimmed(), user = kopf->at(1).toString().trimmed();
        // Has to run before the loop over the ten tables, which begins with `mob_disp`: the inner
        // select takes its time stamps from there and would find none afterwards. Device and user
        // are compared along with the stamp, so that rows of another device with the same stamp
        // stay.
        for (const char *t : {"mob_pers", "mob_fuma", "mob_arti"})
            if (Status st = ausfuehren(
                    sitzung, Query(QStringLiteral("DELETE FROM {%1} WHERE TRIM(\"unit_nr\") = ? AND TRIM(\"username\") = ? "
                                                  "AND \"disp_ts\" IN (SELECT \"disp_ts\" FROM {mob_disp} WHERE \"stapel\" = ? "
                                                  "AND TRIM(\"unit_nr\") = ? AND TRIM(\"username\") = ?)")
                                       .arg(QLatin1StringView(t)),
                                   {unit, user, stapelFeldwert(QStringLiteral("mob_disp"), nr), unit, user}));
                !st)
                return st;
    }
    for (const QString &tabelle : zeilentabellen())
        if (Status st = ausfuehren(sitzung, Query(QStringLiteral("DELETE FROM {%1} WHERE \"stapel\" = ?").arg(tabelle),
                                                  {stapelFeldwert(tabelle, nr)}));
            !st)
            return st;
    if (tabelleDa(sitzung, QStringLiteral("mob_stapel_korr"))) {
        // The LIKE is only a rough preselection on the text: for batch 12 it also returns 112 and
        // 120. The number read from each text then decides, and the matching rows are deleted by
        // their record number.
        auto r = sitzung.query(Query(QStringLiteral("SELECT \"vz_recno\", \"stapel\" FROM {mob_stapel_korr} WHERE \"stapel\" LIKE ?"),
                                     {QStringLiteral("%") + QString::number(nr) + QStringLiteral("%")}));
        if (!r)
            return r.status();
        for (const QList<QVariant> &z : r->rows)
            if (stapelAusFeld(z.at(1)) == nr)
                if (Status st = ausfuehren(sitzung, Query(QStringLiteral("DELETE FROM {mob_stapel_korr} WHERE \"vz_recno\" = ?"),
                                                          {z.at(0)}));
                    !st)
                    return st;
    }
    for (const Weitere &w : kWeitereTabellen) {
        const QString tabelle(w.tabelle);
        // A table that the dictionary does not have is skipped without an error.
        if (!tabelleDa(sitzung, tabelle))
            continue;
        if (Status st = ausfuehren(sitzung, Query(QStringLiteral("DELETE FROM {%1} WHERE \"stapel\" = ?%2")
                                                      .arg(tabelle, QLatin1StringView(w.bedingung)),
                                                  {stapelFeldwert(tabelle, nr)}));
            !st)
            return st;
    }
    return ausfuehren(sitzung, Query(QStringLiteral("DELETE FROM {mob_scan} WHERE \"stapel\" = ?"),
                                     {stapelFeldwert(QStringLiteral("mob_scan"), nr)}));
}

} // namespace

// All numbers share one level: if the third fails, the first two are restored as well. A number
// without a head raises no message. An empty `protokoll` function is allowed and means no log.
Stapelaktion stapelnLoeschen(Session &sitzung, const QList<qint64> &stapel,
                             const std::function<QString(qint64)> &protokoll)
{
    Stapelaktion out;
    imLevel(sitzung, out, [&]() -> Status {
        for (qint64 nr : stapel)
            if (Status st = stapelZeilenLoeschen(sitzung, nr); !st)
                return st;
        return Status();
    });
    // Logging waits for the commit, so that no entry reports a deletion that was rolled back.
    if (out.ok && protokoll)
        for (qint64 nr : stapel)
            protokollieren(protokoll(nr));
    return out;
}

Stapelaktion stapelLoeschen(Session &sitzung, qint64 von, qint64 bis, const QString &protokoll)
{
    Stapelaktion out;
    imLevel(sitzung, out, [&]() -> Status {
        // Works from the heads that exist in the range, read inside the same level as the
        // deletion. Rows left in the line tables under a number without a head are therefore not
        // reached this way.
        auto r = sitzung.query(Query(QStringLiteral("SELECT \"stapel\" FROM {mob_scan} WHERE \"stapel\" >= ? "
                                                    "AND \"stapel\" <= ? ORDER BY \"stapel\""),
                                     {stapelFeldwert(QStringLiteral("mob_scan"), von),
                                      stapelFeldwert(QStringLiteral("mob_scan"), bis)}));
        if (!r)
            return r.status();
        QList<qint64> stapel;
        for (const QList<QVariant> &z : r->rows)
            if (const auto nr = stapelAusFeld(z.front()))
                stapel.append(*nr);
        // Only a request for a single batch reports that it is missing. A range such as 5 to 9
        // without any head counts as success, deletes nothing and still writes its log text.
        if (stapel.isEmpty() && von == bis) {
            out.meldung = nichtVorhanden(von);
            return Status();
        }
        for (qint64 nr : stapel)
            if (Status st = stapelZeilenLoeschen(sitzung, nr); !st)
                return st;
        return Status();
    });
    if (out.ok)
        protokollieren(protokoll);
    return out;
}

Stapelaktion stapelZuruecksetzen(Session &sitzung, qint64 stapel, const QString &protokoll)
{
    Stapelaktion out;
    imLevel(sitzung, out, [&]() -> Status {
        // The head is read only to learn whether it exists, since an UPDATE that matches no row
        // would not report it.
        auto kopf = kopfLesen(sitzung, stapel, QStringLiteral("\"status\""));
        if (!kopf)
            return kopf.status();
        if (kopf->isEmpty()) {
            out.meldung = nichtVorhanden(stapel);
            return Status();
        }
        // The batch goes back to "C" and not to "K": its corrections count as saved, and it only
        // awaits booking again.
        return ausfuehren(sitzung, Query(QStringLiteral("UPDATE {mob_scan} SET \"status\" = ? WHERE \"stapel\" = ?"),
                                         {QString(kStatusKorrigiert), stapelFeldwert(QStringLiteral("mob_scan"), stapel)}));
    });
    if (out.ok)
        protokollieren(protokoll);
    return out;
}

QString stapeldatumFehler(const QDate &neu, const QDate &heute)
{
    // This test has to come first: an invalid QDate compares as earlier than any valid one and
    // would pass the check below.
    if (!neu.isValid())
        return QStringLiteral("Sie müssen ein Datum eingeben oder auswählen!");
    // Today itself is refused; the latest day accepted is yesterday.
    if (neu >= heute)
        return QStringLiteral("Sie müssen ein Datum eingeben, das kleiner ist als das Tagesdatum!");
    return {};
}

Stapelaktion stapelDatumAendern(Session &sitzung, qint64 stapel, const QDate &neu, const QDate &heute)
{
    Stapelaktion out;
    // Checked before a level is opened, so a refused date costs no database access.
    out.meldung = stapeldatumFehler(neu, heute);
    if (!out.meldung.isEmpty())
        return out;
    // Declared outside the work so that the old day is still at hand for the log entry after the
    // commit.
    QDate alt;
    imLevel(sitzung, out, [&]() -> Status {
        auto kopf = kopfLesen(sitzung, stapel, QStringLiteral("\"dispdat\""));
        if (!kopf)
            return kopf.status();
        if (kopf->isEmpty()) {
            out.meldung = nichtVorhanden(stapel);
            return Status();
        }
        alt = kopf->front().toDate();
        if (Status st = ausfuehren(sitzung,
                                   Query(QStringLiteral("UPDATE {mob_scan} SET \"dispdat\" = ? WHERE \"stapel\" = ?"),
                                         {neu, stapelFeldwert(QStringLiteral("mob_scan"), stapel)}));
            !st)
            return st;
        // The correction copy of the work lines carries the day too and changes in the same level,
        // so a failure here also takes back the new day of the head.
        return ausfuehren(sitzung,
                          Query(QStringLiteral("UPDATE {mob_disp_korr} SET \"dispdat\" = ? WHERE \"stapel\" = ?"),
                                {neu, stapelFeldwert(QStringLiteral("mob_disp_korr"), stapel)}));
    });
    if (out.ok)
        protokollieren(QStringLiteral("Datum Stapel geändert von: %1 auf %2").arg(datumText(alt), datumText(neu)));
    return out;
}

Personzuordnung stapelPersonZuordnen(Session &sitzung, qint64 stapel, const QString &persNr)
{
    Personzuordnung out;
    const QString nr = persNr.trimmed();
    if (nr.isEmpty()) {
        out.meldung = QStringLiteral("Bitte ordnen Sie sie diesen Stapel einem Mitarbeiter zu.");
        return out;
    }
    // The person is looked up before the head, so with both missing the message about the person
    // is the one shown. No log entry is written for this action.
    imLevel(sitzung, out, [&]() -> Status {
        auto p = sitzung.query(Query(
            QStringLiteral("SELECT \"name1\", \"name2\", \"ogr3\" FROM {pers} WHERE \"pers_nr\" = ?"), {nr}));
        if (!p)
            return p.status();
        if (p->rows.isEmpty()) {
            out.meldung = QStringLiteral("Mitarbeiter kann nicht gelesen werden.");
            return Status();
        }
        const QList<QVariant> &person = p->rows.front();
        // The cut to 50 characters applies to the joined text, comma included. `bez` and `firm_nr`
        // are filled before the head is checked and can hold values although `ok` ends up false.
        out.bez = (person.at(0).toString().trimmed() + QStringLiteral(", ") + person.at(1).toString().trimmed())
                      .left(50);
        out.firm_nr = person.at(2).toString().trimmed();
        auto kopf = kopfLesen(sitzung, stapel, QStringLiteral("\"pers_nr\", \"unit_nr\""));
        if (!kopf)
            return kopf.status();
        if (kopf->isEmpty()) {
            out.meldung = nichtVorhanden(stapel);
            return Status();
        }
        // The key under which the lines of the batch are looked up below: the previous person or,
        // for a head that had none, the device number.
        QString frueher = kopf->at(0).toString().trimmed();
        if (frueher.isEmpty())
            frueher = kopf->at(1).toString().trimmed();
        // The status becomes "K" whatever it was before, which also takes a head out of "F" once
        // it has a person.
        if (Status st = ausfuehren(
                sitzung, Query(QStringLiteral("UPDATE {mob_scan} SET \"pers_nr\" = ?, \"bez\" = ?, \"firm_nr\" = ?, "
                                              "\"status\" = ? WHERE \"stapel\" = ?"),
                               {nr, out.bez, out.firm_nr, QString(kStatusKorrektur),
                                stapelFeldwert(QStringLiteral("mob_scan"), stapel)}));
            !st)
            return st;
        // Only lines under the previous key change hands. If a batch of person 100 also has a line
        // of person 205 and goes to 300, the lines of 100 become 300 and the line of 205 stays.
        for (const QString &tabelle :
             {QStringLiteral("mob_disp_korr"), QStringLiteral("mob_pers_korr"), QStringLiteral("mob_zeit_korr")})
            if (Status st = ausfuehren(sitzung, Query(QStringLiteral("UPDATE {%1} SET \"pers_nr\" = ? WHERE "
                                                                     "\"stapel\" = ? AND \"pers_nr\" = ?")
                                                          .arg(tabelle),
                                                      {nr, stapelFeldwert(tabelle, stapel), frueher}));
                !st)
                return st;
        return Status();
    });
    return out;
}

// ------------------------------------------------------------ the range dialog

namespace {

// Accepts one to six digits after trimming: "007" gives 7, while an empty text, "-1" and "1234567"
// give nothing. The limit on digits also rules out an overflow in the conversion.
std::optional<qint64> stapelnummer(const QString &text)
{
    static const QRegularExpression ziffern(QStringLiteral("^\\d{1,6}$"));
    const QString t = text.trimmed();
    if (!ziffern.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace

std::optional<Stapelbereich> stapelBereichAusEingabe(const QString &von, const QString &bis, QString *meldung)
{
    const auto v = stapelnummer(von);
    const auto b = stapelnummer(bis);
    QString text;
    // Comes before the comparison because that one dereferences both numbers. Equal numbers are
    // allowed and mean a single batch.
    if (!v || !b)
        text = QStringLiteral("Die Stapelnummer muss eine ganze Zahl von 0 bis 999999 sein.");
    else if (*b < *v)
        text = QStringLiteral("Bis Stapel-Nr. ist kleiner als Von Stapel-Nr.");
    // `meldung` may be null. On success it is set to an empty text, so an older message does not
    // remain in it.
    if (meldung)
        *meldung = text;
    if (!text.isEmpty())
        return std::nullopt;
    return Stapelbereich{*v, *b};
}

QString stapelBereichFrage(const Stapelbereich &b)
{
    // Both numbers are padded with blanks on the left to ten characters, so 12 is preceded by
    // eight blanks.
    return QStringLiteral("Sollen die Stapel von %1 bis %2 gelöscht werden?").arg(b.von, 10).arg(b.bis, 10);
}

QString stapelBereichSchluessel(const Stapelbereich &b)
{
    // Eight digits each, filled with zeros: 12 to 345 becomes "00000012;00000345".
    // `stapelBereichAusSchluessel` accepts exactly this width, so the two change together.
    return QStringLiteral("%1;%2").arg(b.von, 8, 10, QLatin1Char('0')).arg(b.bis, 8, 10, QLatin1Char('0'));
}

std::optional<Stapelbereich> stapelBereichAusSchluessel(const QString &schluessel)
{
    // Anchored at the start only: text after the second number is ignored, while an unpadded key
    // such as "12;345" is refused.
    static const QRegularExpression form(QStringLiteral("^(\\d{8});(\\d{8})"));
    const auto m = form.match(schluessel);
    if (!m.hasMatch())
        return std::nullopt;
    return Stapelbereich{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
}

} // namespace vz::stap
