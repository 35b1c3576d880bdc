/*
 * Creates, reads, totals, sorts and saves opening stock documents: a head in liefkopf and its
 * lines in liefbewe. anfangsbestandLesen fills rows with current values and an old copy of
 * quantity and price; the caller edits the current ones, and anfangsbestandSpeichern takes the
 * rows that differ. For each of these, anfangsbestandBewegungen gives the stock movements, the
 * line is written and the movements are booked, all in one transaction. Afterwards the old copies
 * are set to the saved values. Reading and saving match rows by article and storage place through
 * schluessel, and a save needs the cursors arti and artibest open.
 */
#include "programs/lagerutil/anfangsbestand.h"
#include "programs/lagerutil/lagerbeleg.h"

#include "platform/core/clock.h"
#include "platform/core/runden.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/values.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::db::trimRight;

namespace {

// The tables whose staged changes a save writes before its commit and drops after a failure. Both
// steps use this one list so that they cover the same tables.
const QStringList kBestand{QStringLiteral("arti"), QStringLiteral("artibest")};

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

// Trailing blanks are cut so that padded and unpadded numbers give the same key. The separator
// keeps pairs apart that would otherwise run together: article "A1" with place "2" and article "A"
// with place "12".
QString schluessel(const QString &arti, const QString &lort)
{
    return trimRight(arti) + u'\x1f' + trimRight(lort);
}

// A stored line as the save re-reads it.
struct GespeicherteZeile {
    qint64 recno = 0;
    // 0 marks a line that has no position yet; a save that changes the line gives it the next free
    // one.
    int posnr = 0;
    Anfangsbestandsstand stand;
};

// A movement of kind 1; refused where the article exists and its stock could not be booked.
Status bewegen(Session &s, const QString &lort, const QString &arti, const Anfangsbestandsbewegung &b, const QDate &tag)
{
    if (bhArtiAbZu(lort, arti, 1, b.menge, b.epreis, tag, b.betrag))
        return {};
    // Asked only after a failed booking. An article that is no longer in arti is no error: its
    // line is kept and just has no stock to book.
    auto r = s.query(Query(QStringLiteral("SELECT count(*) FROM {arti} WHERE \"arti_nr\" = ?"), {arti}));
    if (!r)
        return r.error();
    if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0)
        return verweigert(QStringLiteral("Der Lagerbestand des Artikels %1 konnte nicht gebucht werden!").arg(arti));
    return {};
}

// A row whose quantity, price or line value does not fit its field of the lines is refused, naming the row.
Status werteVerweigert(Session &s, const Anfangsbestandszeile &z)
{
    const auto tabelle = s.tableDef(QStringLiteral("liefbewe"));
    if (!tabelle)
        return {};
    // The line value is checked too, since quantity and price can each fit their field while their
    // product does not. It is rounded to four decimals, as anfangsbestandBewegungen does for the
    // value that is stored.
    const std::pair<const char *, double> werte[] = {
        {"menge", z.menge}, {"epreis", z.epreis}, {"eendpreis", vz::runden(z.epreis * z.menge, 4)}};
    for (const auto &[feld, wert] : werte) {
        const vz::db::FieldDef *f = tabelle->field(QString::fromLatin1(feld));
        if (!f)
            continue;
        if (const auto n = vz::db::normalized(*f, wert); !n)
            return verweigert(QStringLiteral("Artikel %1, Lagerort %2: %3")
                                  .arg(trimRight(z.arti_nr), trimRight(z.lort_nr), n.error().text));
    }
    return {};
}

} // namespace

Result<QList<Anfangsbestandsbeleg>> anfangsbestandsbelege(Session &sitzung)
{
    auto r = sitzung.query(Query(QStringLiteral("SELECT \"liefkopf_nr\", \"lsdatum\" FROM {liefkopf} WHERE \"art\" = ? "
                                                "ORDER BY \"liefkopf_nr\""),
                                 {int(Belegart::Anfangsbestand)}));
    if (!r)
        return r.error();
    QList<Anfangsbestandsbeleg> out;
    for (const QList<QVariant> &z : std::as_const(r->rows))
        out.append({z.value(0).toLongLong(), z.value(1).toDate()});
    return out;
}

QDate geschaeftsjahrBeginn()
{
    const QDate ende = ProjektUmgebung().date("aktujahr");
    if (!ende.isValid())
        return QDate(vz::Clock::today().year(), 1, 1);
    // The setting holds the last day of the business year, so the first day is one year back and
    // one day on: 30 June 2025 gives 30 June 2024, then 1 July 2024.
    return ende.addYears(-1).addDays(1);
}

Result<Anfangsbestandsbeleg> anfangsbestandAnlegen(Session &sitzung, const QDate &lsdatum)
{
    NeuerBeleg beleg;
    beleg.art = Belegart::Anfangsbestand;
    beleg.status = 1;
    // Without a valid date a null of type date is passed, so the column still gets a typed value.
    beleg.weitere.insert(QStringLiteral("lsdatum"),
                         lsdatum.isValid() ? QVariant(lsdatum) : QVariant(QMetaType(QMetaType::QDate)));
    auto nr = belegAnlegen(sitzung, beleg);
    if (!nr)
        return nr.error();
    return Anfangsbestandsbeleg{*nr, lsdatum};
}

Result<QList<Anfangsbestandszeile>> anfangsbestandLesen(Session &sitzung, qint64 liefkopf_nr, bool nurNeue)
{
    QList<Anfangsbestandszeile> out;
    // Maps a key to its index in out. An index stays right when out grows, whereas a pointer to a
    // row could dangle after an append.
    QHash<QString, qsizetype> stelle;
    if (!nurNeue) {
        // The first pass gives a row for each article and place in stock, even if the document has
        // no line for it yet. The left join keeps stock whose article is missing, with an empty
        // name and prices of 0.
        auto b = sitzung.query(Query(QStringLiteral(
            "SELECT b.\"arti_nr\", b.\"lort_nr\", a.\"bez\", a.\"eekdsjahr\", a.\"eespreis\" FROM {artibest} b "
            "LEFT JOIN {arti} a ON a.\"arti_nr\" = b.\"arti_nr\" ORDER BY b.\"arti_nr\", b.\"lort_nr\"")));
        if (!b)
            return b.error();
        for (const QList<QVariant> &z : std::as_const(b->rows)) {
            Anfangsbestandszeile r;
            r.arti_nr = trimRight(z.value(0).toString());
            r.lort_nr = trimRight(z.value(1).toString());
            r.arti_bez = trimRight(z.value(2).toString());
            // Both prices start equal, so a row that nobody edits does not count as changed.
            r.epreis = r.altepreis = z.value(3).toDouble();
            r.eekpreis = z.value(4).toDouble();
            const QString k = schluessel(r.arti_nr, r.lort_nr);
            if (stelle.contains(k))
                continue;
            stelle.insert(k, out.size());
            out.append(r);
        }
    }
    QString sql = QStringLiteral("SELECT l.\"arti_nr\", l.\"lort_nr\", l.\"menge\", l.\"epreis\", l.\"jaab\", a.\"bez\", "
                                 "a.\"eespreis\" FROM {liefbewe} l LEFT JOIN {arti} a ON a.\"arti_nr\" = l.\"arti_nr\" "
                                 "WHERE l.\"liefkopf_nr\" = ?");
    if (nurNeue)
        sql += QStringLiteral(" AND l.\"posnr\" = 0");
    // The same order as in anfangsbestandSpeichern, so that of several lines for one article and
    // place both functions take the same first one.
    sql += QStringLiteral(" ORDER BY l.\"posnr\", l.\"vz_recno\"");
    auto l = sitzung.query(Query(sql, {liefkopf_nr}));
    if (!l)
        return l.error();
    QSet<QString> belegt;
    for (const QList<QVariant> &z : std::as_const(l->rows)) {
        const QString arti = trimRight(z.value(0).toString()), lort = trimRight(z.value(1).toString());
        const QString k = schluessel(arti, lort);
        // the first line of an article and place is the one a save changes
        if (belegt.contains(k))
            continue;
        belegt.insert(k);
        Anfangsbestandszeile *r = nullptr;
        if (const auto i = stelle.constFind(k); i != stelle.constEnd()) {
            r = &out[*i];
            r->jaab = z.value(4).toBool();
        } else {
            stelle.insert(k, out.size());
            out.append(Anfangsbestandszeile{});
            r = &out.last();
            r->arti_nr = arti;
            r->lort_nr = lort;
            r->arti_bez = trimRight(z.value(5).toString());
            r->eekpreis = z.value(6).toDouble();
        }
        // The line's quantity and price replace the price taken from the article, and the old
        // copies follow so that the row starts out unchanged.
        r->menge = r->altmenge = z.value(2).toDouble();
        r->epreis = r->altepreis = z.value(3).toDouble();
    }
    // Sorting moves the rows, so the indexes in stelle are no longer valid from here on.
    anfangsbestandNachArtikel(out);
    return out;
}

Anfangsbestandssummen anfangsbestandSummen(const QList<Anfangsbestandszeile> &zeilen)
{
    Anfangsbestandssummen s;
    for (const Anfangsbestandszeile &z : zeilen) {
        // Each row is rounded before it is added, so the total equals the sum of the rounded row
        // values: three rows of 1 at 0.004 give 0.00, not 0.01. The rounding after the loop
        // removes binary remainders of the addition.
        s.durchschnitt += vz::runden(z.menge * z.epreis, 2);
        s.einkauf += vz::runden(z.menge * z.eekpreis, 2);
    }
    s.durchschnitt = vz::runden(s.durchschnitt, 2);
    s.einkauf = vz::runden(s.einkauf, 2);
    return s;
}

// Exact comparison works because an untouched row holds the very same doubles in both copies. A
// quantity of 0 is not saved whatever the old values were; 5 at 2.10 after 5 at 2.00 is.
bool anfangsbestandZuSpeichern(const Anfangsbestandszeile &z)
{
    return z.menge != 0 && (z.menge != z.altmenge || z.epreis != z.altepreis);
}

// A stored line is first taken back with its own quantity and price, then the new state is booked.
// Stored 10 at 2.00 and new 12 at 2.50 give -10 with value -20.00 and 12 with value 30.00, a net
// change of 2 pieces. The new state must stay last, as the save reads the line's values from
// there.
QList<Anfangsbestandsbewegung> anfangsbestandBewegungen(const std::optional<Anfangsbestandsstand> &gespeichert,
                                                        const Anfangsbestandszeile &z)
{
    QList<Anfangsbestandsbewegung> out;
    double menge = z.menge;
    if (gespeichert) {
        // A line with jaab set keeps its stored quantity; only a new price takes effect.
        if (gespeichert->jaab)
            menge = gespeichert->menge;
        out.append({-gespeichert->menge, gespeichert->epreis, -vz::runden(gespeichert->epreis * gespeichert->menge, 4)});
    }
    out.append({menge, z.epreis, vz::runden(z.epreis * menge, 4)});
    return out;
}

void anfangsbestandNachArtikel(QList<Anfangsbestandszeile> &zeilen)
{
    // Numbers are compared as text, so "10" comes before "9". Rows with equal keys keep their
    // order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Anfangsbestandszeile &a, const Anfangsbestandszeile &b) {
        return std::pair(a.arti_nr, a.lort_nr) < std::pair(b.arti_nr, b.lort_nr);
    });
}

void anfangsbestandNachLagerort(QList<Anfangsbestandszeile> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Anfangsbestandszeile &a, const Anfangsbestandszeile &b) {
        return std::pair(a.lort_nr, a.arti_nr) < std::pair(b.lort_nr, b.arti_nr);
    });
}

Result<int> anfangsbestandSpeichern(Session &sitzung, qint64 liefkopf_nr, QList<Anfangsbestandszeile> &zeilen)
{
    if (!sitzung.cursor(QStringLiteral("arti")) || !sitzung.cursor(QStringLiteral("artibest")))
        return vz::db::makeError(vz::db::errc::Setup,
                                 QStringLiteral("Die Artikeltabellen des Anfangsbestands sind nicht geöffnet."));
    const qint64 nr = liefkopf_nr;
    // Indexes instead of copies, so that the saved values can be put back into the caller's rows.
    // All values are checked before the transaction starts, and one bad row refuses the whole
    // save.
    QList<int> zuSpeichern;
    for (int i = 0; i < zeilen.size(); ++i)
        if (anfangsbestandZuSpeichern(zeilen.at(i))) {
            if (const Status s = werteVerweigert(sitzung, zeilen.at(i)); !s)
                return s.error();
            zuSpeichern.append(i);
        }

    // bhArtiAbZu is called without a session, so sitzung has to be the current one while the
    // movements are booked.
    const vz::db::CurrentSessionScope eigene(sitzung);
    QHash<int, double> mengen; // the quantity stored per row (a carried-over line keeps its own)
    // Every early return in the lambda ends at the one check below it, which drops the staged
    // changes. The transaction object is gone by then.
    const auto ergebnis = [&]() -> Result<int> {
        Transaction t(sitzung);
        if (!t.ok())
            return t.error();
        // Taken before the highest posnr is read, so that two saves of the same document do not
        // give out the same position.
        if (const Status s = vz::db::lockNumbers(sitzung, QStringLiteral("liefbewe"), {{QStringLiteral("liefkopf_nr"), nr}});
            !s)
            return s.error();
        // The document may have been deleted since the rows were read, so it is looked up again
        // inside the transaction.
        auto k = sitzung.query(Query(QStringLiteral("SELECT count(*) FROM {liefkopf} WHERE \"liefkopf_nr\" = ? AND \"art\" = ?"),
                                     {nr, int(Belegart::Anfangsbestand)}));
        if (!k)
            return k.error();
        if (k->rows.isEmpty() || k->rows.front().value(0).toLongLong() == 0)
            return verweigert(QStringLiteral("Der Anfangsbestand %1 ist nicht mehr vorhanden.").arg(nr));
        auto abschluss = abschlussinventurNummer(sitzung);
        if (!abschluss)
            return abschluss.error();
        if (*abschluss != 0)
            return verweigert(abschlussinventurMeldung());

        // Movements start from what is stored now, not from the caller's old copy: if a row was
        // read with 10 and another save has made it 12, then 12 is taken back.
        auto l = sitzung.query(Query(QStringLiteral("SELECT \"vz_recno\", \"arti_nr\", \"lort_nr\", \"posnr\", \"menge\", "
                                                    "\"epreis\", \"jaab\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? "
                                                    "ORDER BY \"posnr\", \"vz_recno\""),
                                     {nr}));
        if (!l)
            return l.error();
        QHash<QString, GespeicherteZeile> gespeichert;
        int posnr = 0;
        for (const QList<QVariant> &z : std::as_const(l->rows)) {
            // Counts every line, also repeated ones that are skipped below, so a new position is
            // above all existing ones: after 7 comes 8.
            posnr = std::max(posnr, z.value(3).toInt());
            const QString key = schluessel(z.value(1).toString(), z.value(2).toString());
            if (!gespeichert.contains(key))
                gespeichert.insert(key, {z.value(0).toLongLong(), z.value(3).toInt(),
                                         {z.value(4).toDouble(), z.value(5).toDouble(), z.value(6).toBool()}});
        }

        const QDate heute = vz::Clock::today();
        for (int i : std::as_const(zuSpeichern)) {
            const Anfangsbestandszeile &z = zeilen.at(i);
            const QString a = trimRight(z.arti_nr), o = trimRight(z.lort_nr);
            const auto g = gespeichert.constFind(schluessel(a, o));
            const std::optional<Anfangsbestandsstand> stand =
                g == gespeichert.constEnd() ? std::nullopt : std::optional<Anfangsbestandsstand>(g->stand);
            const QList<Anfangsbestandsbewegung> bewegungen = anfangsbestandBewegungen(stand, z);
            const Anfangsbestandsbewegung &neu = bewegungen.last();
            if (stand) {
                // A line without a position gets one here and so drops out of what
                // anfangsbestandLesen returns for nurNeue; other lines keep theirs.
                const int pos = g->posnr == 0 ? ++posnr : g->posnr;
                auto w = sitzung.execute(Query(QStringLiteral("UPDATE {liefbewe} SET \"posnr\" = ?, \"menge\" = ?, "
                                                              "\"epreis\" = ?, \"eendpreis\" = ? WHERE \"vz_recno\" = ?"),
                                               {pos, neu.menge, neu.epreis, neu.betrag, g->recno}));
                if (!w)
                    return w.error();
            } else {
                auto w = sitzung.execute(Query(
                    QStringLiteral("INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\", \"menge\", "
                                   "\"lort_nr\", \"epreis\", \"eendpreis\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {nr, ++posnr, a, neu.menge, o, neu.epreis, neu.betrag}));
                if (!w)
                    return w.error();
            }
            for (const Anfangsbestandsbewegung &b : bewegungen)
                if (const Status s = bewegen(sitzung, o, a, b, heute); !s)
                    return s.error();
            mengen.insert(i, neu.menge);
        }
        // Has to come before the commit, so that stock and document lines are stored together or
        // not at all.
        if (const Status s = sitzung.tableUpdate(kBestand, vz::db::SaveLevel::Caller); !s)
            return s.error();
        if (const Status s = t.commit(); !s)
            return s.error();
        // The number of rows saved, not of movements; 0 when no row had changed.
        return int(zuSpeichern.size());
    }();

    if (!ergebnis) {
        // nothing of the attempt stays staged: a retry books once
        sitzung.abandonChanges(kBestand);
        return ergebnis;
    }
    // Reached only after the commit. A failed save leaves the rows as edited, so they still count
    // as changed on a retry. For a line with jaab set the quantity goes back to the stored one: 15
    // entered over a stored 10 becomes 10 again.
    for (int i : std::as_const(zuSpeichern)) {
        Anfangsbestandszeile &z = zeilen[i];
        z.menge = z.altmenge = mengen.value(i, z.menge);
        z.altepreis = z.epreis;
    }
    return ergebnis;
}

} // namespace vz::lager
