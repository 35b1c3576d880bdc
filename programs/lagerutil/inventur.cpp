/*
 * Takes a store's inventory from its start through repeated counting to its closing. inventurLesen
 * pairs stock rows with the stored count lines, the caller changes counts and prices in that list,
 * and inventurSpeichern writes the changed rows and books their differences into the stock. Rows
 * remember the stored line they were loaded with; the save compares it with a fresh read under a
 * lock, so a count made at another workplace is not overwritten. Starting an inventory and
 * changing its status share a lock per store on liefkopf. Business refusals travel as CheckRefused
 * errors with a German message, while the checks before a start return their message as a plain
 * value.
 */
#include "programs/lagerutil/inventur.h"
#include "programs/lagerutil/anfangsbestand.h"
#include "programs/lagerutil/lagerbeleg.h"

#include "platform/core/clock.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/umgebung/umgebung.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhlager.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;
using vz::db::Transaction;
using vz::db::trimRight;

namespace {

vz::db::Error verweigert(const QString &text)
{
    return vz::db::makeError(vz::db::errc::CheckRefused, text);
}

// Booked rows after which the stock buffers are written into the save's level.
constexpr int kBestandsTakt = 32;

// Halves go away from zero: 1.23456 becomes 1.2346. Used for booked amounts and for comparing
// stored values.
double runden4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

// The separator keeps pairs apart that would otherwise join to the same text, such as AB with C
// and A with BC. Trailing blanks are cut so that padded and unpadded values meet.
QString schluessel(const QString &arti, const QString &lort)
{
    return trimRight(arti) + u'\x1f' + trimRight(lort);
}

// The stored lines of an inventory: per article and place the first by position.
Result<QHash<QString, Inventurstand>> zeilenLesen(Session &s, qint64 nr)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"arti_nr\", \"lort_nr\", \"menge\", \"epreis\" FROM {liefbewe} "
                                          "WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""),
                           {nr}));
    if (!r)
        return r.error();
    QHash<QString, Inventurstand> out;
    for (const QList<QVariant> &z : std::as_const(r->rows)) {
        const QString k = schluessel(z.value(0).toString(), z.value(1).toString());
        // The order by posnr makes the first hit the lowest position. The UPDATE of the save goes
        // to min(posnr) of the same pair, so the line shown is also the line written.
        if (!out.contains(k))
            out.insert(k, {z.value(2).toDouble(), z.value(3).toDouble()});
    }
    return out;
}

// The stock of the store's (place's) rows: key → {article name, unit, deactivated, stock}.
struct Bestandszeile {
    QString arti_nr, lort_nr, bez, einhbez;
    bool deaktiv = false;
    // False when the stock row has no matching record in arti.
    bool artikel = false;
    double bestand = 0;
};

Result<QList<Bestandszeile>> bestaendeLesen(Session &s, const QString &lage, const QString &lort)
{
    // The left join keeps stock rows whose article no longer exists; they come back without name
    // and unit. The article number is selected a second time from arti to tell that case apart.
    QString sql = QStringLiteral("SELECT b.\"arti_nr\", b.\"lort_nr\", b.\"bestand\", a.\"bez\", a.\"einheit\", "
                                 "a.\"deaktiv\", a.\"arti_nr\" FROM {artibest} b LEFT JOIN {arti} a "
                                 "ON a.\"arti_nr\" = b.\"arti_nr\" WHERE b.\"lage_nr\" = ?");
    QList<QVariant> werte{trimRight(lage)};
    // An empty place means the whole store.
    if (!trimRight(lort).isEmpty()) {
        sql += QStringLiteral(" AND b.\"lort_nr\" = ?");
        werte.append(trimRight(lort));
    }
    sql += QStringLiteral(" ORDER BY b.\"arti_nr\", b.\"lort_nr\"");
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    QList<Bestandszeile> out;
    for (const QList<QVariant> &z : std::as_const(r->rows)) {
        Bestandszeile b;
        b.arti_nr = trimRight(z.value(0).toString());
        b.lort_nr = trimRight(z.value(1).toString());
        b.bestand = z.value(2).toDouble();
        b.bez = trimRight(z.value(3).toString());
        // Null here can only come from the join finding nothing, whereas an empty name could also
        // belong to an existing article.
        b.artikel = !z.value(6).isNull();
        b.einhbez = b.artikel ? QStringLiteral("  ") + bheinheit(z.value(4).toDouble()).trimmed() : QString();
        // A missing article yields null and so counts as not deactivated.
        b.deaktiv = z.value(5).toBool();
        out.append(b);
    }
    return out;
}

// The count starts equal to the book quantity; zeileUebernehmen then corrects the book quantity
// from the stored line.
Inventurzeile zeileAusBestand(const Bestandszeile &b)
{
    Inventurzeile z;
    z.arti_nr = b.arti_nr;
    z.lort_nr = b.lort_nr;
    z.arti_bez = b.bez;
    z.einhbez = b.einhbez;
    z.sollmenge = z.istmenge = b.bestand;
    return z;
}

// The row takes the stored line: the current stock is the count, the book quantity derived back.
void zeileUebernehmen(Inventurzeile &z, const std::optional<Inventurstand> &line)
{
    z.zeile = line;
    if (line) {
        // The stored difference is already contained in the stock, so it is taken off again. With
        // a stock of 12 and a stored line of 2 the row shows book quantity 10, count 12 and
        // difference 2.
        z.sollmenge = z.istmenge - line->menge;
        z.altmenge = z.diffmenge = line->menge;
        z.epreis = line->epreis;
    } else {
        // Without a stored line nothing has been booked yet, so the stock is the book quantity.
        // The price stays as the row had it.
        z.sollmenge = z.istmenge;
        z.altmenge = z.diffmenge = 0;
    }
    // These two are the baseline for inventurZeileZuBuchen: right after this call the row counts
    // as unchanged.
    z.geladenIst = z.istmenge;
    z.geladenPreis = z.epreis;
}

// A cursor of the session used by the stock mover: the caller's, or opened for the save.
class Bestandstabelle {
public:
    // An already open cursor of that alias is shared. Otherwise one is opened with table
    // buffering, so that stock changes stay staged until tableUpdate writes them or revert drops
    // them.
    Bestandstabelle(Session &s, const QString &tabelle, const QString &tag) : m_s(s), m_alias(tabelle)
    {
        m_c = s.cursor(tabelle);
        if (m_c)
            return;
        auto c = s.use(tabelle, tabelle, vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table));
        if (c) {
            m_c = *c;
            m_eigen = true;
        } else {
            m_fehler = c.error();
        }
    }
    ~Bestandstabelle()
    {
        // A cursor borrowed from the caller stays open; closing it would take it away from code
        // that still uses it.
        if (m_eigen)
            m_s.close(m_alias);
    }
    // A copy would close the same alias a second time.
    Bestandstabelle(const Bestandstabelle &) = delete;
    Bestandstabelle &operator=(const Bestandstabelle &) = delete;
    // The constructor cannot return an error, so this has to be asked before the stock mover runs.
    Status status() const { return m_c ? Status() : Status(m_fehler); }
    // Applies to a borrowed cursor as well as to one opened here.
    void verwerfen() const
    {
        if (m_c)
            m_c->revert();
    }

private:
    Session &m_s;
    QString m_alias;
    vz::db::Cursor *m_c = nullptr;
    bool m_eigen = false;
    vz::db::Error m_fehler;
};

bool gleicherStand(const std::optional<Inventurstand> &a, const std::optional<Inventurstand> &b)
{
    if (!a || !b)
        return !a && !b;
    return runden4(a->menge) == runden4(b->menge) && runden4(a->epreis) == runden4(b->epreis);
}

// A movement of kind 4; refused where the article exists and its stock could not be booked.
Status bewegen(Session &s, const QString &lort, const QString &arti, double menge, double preis, const QDate &tag,
               double betrag)
{
    // A false answer alone is not yet an error. The query below separates an article that is not
    // in arti, where the line is kept without a stock booking, from an existing one whose booking
    // failed.
    if (bhArtiAbZu(lort, arti, 4, menge, preis, tag, betrag))
        return {};
    auto r = s.query(Query(QStringLiteral("SELECT count(*) FROM {arti} WHERE \"arti_nr\" = ?"), {arti}));
    if (!r)
        return r.error();
    if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0)
        return verweigert(QStringLiteral("Der Lagerbestand des Artikels %1 konnte nicht gebucht werden!").arg(arti));
    return {};
}

QString zeilenname(const Inventurzeile &z)
{
    return QStringLiteral("Artikel %1, Lagerort %2").arg(z.arti_nr.trimmed(), z.lort_nr.trimmed());
}

} // namespace

// In a closing inventory a row without a stored line is booked even when nobody changed it, so
// that it gets a line with difference 0. The comparisons can be exact because the loaded values
// are plain copies of the same fields.
bool inventurZeileZuBuchen(const Inventurzeile &z, bool abschluss)
{
    if (abschluss && !z.zeile)
        return true;
    return z.istmenge != z.geladenIst || z.epreis != z.geladenPreis;
}

// Uses the save's own test, so with the same flag it is true exactly when the save would have rows
// to book.
bool inventurGeaendert(const QList<Inventurzeile> &zeilen, bool abschluss)
{
    return std::any_of(zeilen.begin(), zeilen.end(),
                       [abschluss](const Inventurzeile &z) { return inventurZeileZuBuchen(z, abschluss); });
}

// Numbers are compared as text, so article 10 comes before article 9.
void inventurNachArtikel(QList<Inventurzeile> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Inventurzeile &a, const Inventurzeile &b) {
        return std::pair(a.arti_nr, a.lort_nr) < std::pair(b.arti_nr, b.lort_nr);
    });
}

// The same text comparison with the place first; rows equal in both keys keep their order.
void inventurNachLagerort(QList<Inventurzeile> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Inventurzeile &a, const Inventurzeile &b) {
        return std::pair(a.lort_nr, a.arti_nr) < std::pair(b.lort_nr, b.arti_nr);
    });
}

Result<QList<Inventurzeile>> inventurLesen(Session &sitzung, const Inventurkopf &kopf)
{
    auto bestaende = bestaendeLesen(sitzung, kopf.lage_nr, kopf.lort_nr);
    if (!bestaende)
        return bestaende.error();
    auto linien = zeilenLesen(sitzung, kopf.liefkopf_nr);
    if (!linien)
        return linien.error();
    QList<Inventurzeile> out;
    // The stock rows decide what appears: a stored line whose artibest row is gone is not listed.
    for (const Bestandszeile &b : std::as_const(*bestaende)) {
        const QString k = schluessel(b.arti_nr, b.lort_nr);
        const auto line = linien->constFind(k);
        if (kopf.abgeschlossen) {
            // A closed inventory shows just the rows with a difference, deactivated articles
            // included.
            if (line == linien->constEnd() || line->menge == 0)
                continue;
        } else if (b.deaktiv && !kopf.deaktiv && !kopf.abinve) {
            // An open inventory leaves out deactivated articles unless its header asks for them or
            // it is a closing inventory.
            continue;
        }
        Inventurzeile z = zeileAusBestand(b);
        zeileUebernehmen(z, line == linien->constEnd() ? std::nullopt : std::optional<Inventurstand>(*line));
        out.append(z);
    }
    return out;
}

Status inventurPreiseFuellen(Session &sitzung, QList<Inventurzeile> &zeilen, int invepreis, bool alsGeladen)
{
    if (zeilen.isEmpty())
        return {};
    // 1 picks eekdsjahr, any other value egdsjahr. A column name cannot be bound as a parameter,
    // so it is put into the text, and it comes from these two literals alone.
    const QString feld = invepreis == 1 ? QStringLiteral("eekdsjahr") : QStringLiteral("egdsjahr");
    // Limited to articles with a stock row, in whatever store, since other articles cannot occur
    // in the list.
    auto r = sitzung.query(Query(QStringLiteral("SELECT a.\"arti_nr\", a.\"%1\" FROM {arti} a WHERE a.\"arti_nr\" IN "
                                                "(SELECT b.\"arti_nr\" FROM {artibest} b)")
                                     .arg(feld)));
    if (!r)
        return r.error();
    QHash<QString, double> preise;
    for (const QList<QVariant> &z : std::as_const(r->rows))
        preise.insert(trimRight(z.value(0).toString()), z.value(1).toDouble());
    for (Inventurzeile &z : zeilen) {
        const auto p = preise.constFind(trimRight(z.arti_nr));
        // An article the query did not return keeps the price it has.
        if (p != preise.constEnd())
            z.epreis = *p;
        // Moves the baseline along, so that filling in prices does not by itself mark rows as
        // changed. Without the flag, a row whose price changed here is booked by the next save.
        if (alsGeladen)
            z.geladenPreis = z.epreis;
    }
    return {};
}

// The work runs inside a lambda so that its early returns all meet at one place below, where
// staged stock is dropped and outdated rows are renewed. zeilen is input and output: after success
// the booked rows carry their new baseline, after a conflict the affected rows carry the stored
// state.
Result<Inventurergebnis> inventurSpeichern(Session &sitzung, const Inventurkopf &kopf, QList<Inventurzeile> &zeilen)
{
    const qint64 nr = kopf.liefkopf_nr;
    // Holds indexes because the rows themselves are updated after the save; the list must not be
    // reordered in between.
    QList<int> zuBuchen;
    for (int i = 0; i < zeilen.size(); ++i)
        if (inventurZeileZuBuchen(zeilen.at(i), kopf.abinve))
            zuBuchen.append(i);

    // bhArtiAbZu takes no session argument; this makes sitzung the current one while the save
    // runs.
    const vz::db::CurrentSessionScope eigene(sitzung);
    // Both tables are opened before the level and live longer than the lambda, so the failure
    // branch can still revert them.
    Bestandstabelle arti(sitzung, QStringLiteral("arti"), QStringLiteral("arti_1"));
    Bestandstabelle best(sitzung, QStringLiteral("artibest"), QStringLiteral("artibest_2"));
    if (const Status s = arti.status(); !s)
        return s.error();
    if (const Status s = best.status(); !s)
        return s.error();

    // Declared outside the lambda because the failure branch needs them after the level has ended.
    QList<int> nachgelesen;
    QHash<QString, Inventurstand> gespeichert;
    const auto ergebnis = [&]() -> Result<Inventurergebnis> {
        Transaction t(sitzung);
        if (!t.ok())
            return t.error();
        // Comes before the lines are read: of two saves of the same inventory the second waits, so
        // the lines compared and the highest position read below still hold when they are used.
        if (const Status s = vz::db::lockNumbers(sitzung, QStringLiteral("liefbewe"), {{QStringLiteral("liefkopf_nr"), nr}});
            !s)
            return s.error();
        auto k = sitzung.query(
            Query(QStringLiteral("SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ? AND \"art\" = ?"),
                  {nr, int(Belegart::Inventur)}));
        if (!k)
            return k.error();
        if (k->rows.isEmpty())
            return verweigert(QStringLiteral("Die Inventur %1 ist nicht mehr vorhanden.").arg(nr));
        if (k->rows.front().value(0).toInt() == 9)
            return verweigert(
                QStringLiteral("Die Inventur %1 ist inzwischen abgeschlossen worden und kann nicht mehr gespeichert werden!")
                    .arg(nr));
        auto abschluss = abschlussinventurNummer(sitzung);
        if (!abschluss)
            return abschluss.error();
        // the closing inventory itself stays open to its counts until it is finished
        if (nr != *abschluss && vorAbschlussinventur(nr, *abschluss))
            return verweigert(abschlussinventurMeldung());

        auto linien = zeilenLesen(sitzung, nr);
        if (!linien)
            return linien.error();
        gespeichert = *linien;
        // The comparison runs over all rows to be booked before the first write, so that one
        // message can name every conflicting row.
        for (int i : std::as_const(zuBuchen)) {
            const Inventurzeile &z = zeilen.at(i);
            const auto line = linien->constFind(schluessel(z.arti_nr, z.lort_nr));
            const std::optional<Inventurstand> jetzt =
                line == linien->constEnd() ? std::nullopt : std::optional<Inventurstand>(*line);
            // A row loaded with a stored difference of 2 conflicts when the line now says 3, and a
            // row loaded without a line conflicts when one has appeared since.
            if (!gleicherStand(jetzt, z.zeile))
                nachgelesen.append(i);
        }
        if (!nachgelesen.isEmpty()) {
            QStringList namen;
            for (int i : std::as_const(nachgelesen))
                namen.append(zeilenname(zeilen.at(i)));
            return verweigert(QStringLiteral("Diese Positionen wurden inzwischen an einem anderen Arbeitsplatz gezählt "
                                             "und neu eingelesen:\n%1\n\nEs wurde nichts gespeichert. Bitte prüfen Sie "
                                             "die Zählung und speichern Sie erneut.")
                                  .arg(namen.join(u'\n')));
        }

        auto hoechste = sitzung.query(
            Query(QStringLiteral("SELECT max(\"posnr\") FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"), {nr}));
        if (!hoechste)
            return hoechste.error();
        // max over no lines gives null, which becomes 0, so the first new line gets position 1.
        int posnr = hoechste->rows.isEmpty() ? 0 : hoechste->rows.front().value(0).toInt();
        const QDate heute = vz::Clock::today();
        int gebucht = 0;
        for (int i : std::as_const(zuBuchen)) {
            const Inventurzeile &z = zeilen.at(i);
            const double preis = z.epreis;
            const QString a = trimRight(z.arti_nr), l = trimRight(z.lort_nr);
            // The check above has shown that the stored state still matches z.zeile, so its
            // presence reliably decides between UPDATE and INSERT.
            if (z.zeile) {
                auto w = sitzung.execute(
                    Query(QStringLiteral("UPDATE {liefbewe} SET \"menge\" = ?, \"epreis\" = ?, \"eendpreis\" = ? WHERE "
                                         "\"liefkopf_nr\" = ? AND \"posnr\" = (SELECT min(\"posnr\") FROM {liefbewe} "
                                         "WHERE \"liefkopf_nr\" = ? AND \"arti_nr\" = ? AND \"lort_nr\" = ?)"),
                          {z.diffmenge, preis, runden4(preis * z.diffmenge), nr, nr, a, l}));
                if (!w)
                    return w.error();
                // The old difference is taken back before the new one is booked. Going from 2 to 5
                // at a price of 3 moves -2 with amount -6, then +5 with amount 15, and leaves the
                // stock 3 higher.
                if (z.altmenge != 0)
                    if (const Status s = bewegen(sitzung, l, a, -z.altmenge, preis, heute, -runden4(preis * z.altmenge));
                        !s)
                        return s.error();
            } else {
                // The line is written even for difference 0: it records that the row was counted
                // and keeps a closing inventory from booking it again.
                auto w = sitzung.execute(Query(
                    QStringLiteral("INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\", \"menge\", "
                                   "\"lort_nr\", \"epreis\", \"eendpreis\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {nr, ++posnr, a, z.diffmenge, l, preis, runden4(preis * z.diffmenge)}));
                if (!w)
                    return w.error();
            }
            // A difference of 0 needs no movement. After an update the taking back above has then
            // already restored the book quantity.
            if (z.diffmenge != 0)
                if (const Status s = bewegen(sitzung, l, a, z.diffmenge, preis, heute, runden4(preis * z.diffmenge)); !s)
                    return s.error();
            gespeichert.insert(schluessel(a, l), {z.diffmenge, preis});
            // the stock buffers go into the level now and then: every seek of the stock mover passes over the
            // rows still buffered, so a long count would cost the square of its rows
            if (++gebucht % kBestandsTakt == 0)
                if (const Status s = sitzung.tableUpdate({QStringLiteral("arti"), QStringLiteral("artibest")},
                                                         vz::db::SaveLevel::Caller);
                    !s)
                    return s.error();
        }
        // Only an empty abinvedat is filled, so a date already there stays and later saves do not
        // move it.
        if (kopf.abinve && kopf.lsdatum.isValid()) {
            auto w = sitzung.execute(
                Query(QStringLiteral("UPDATE {info} SET \"abinvedat\" = ? WHERE \"abinvedat\" IS NULL"), {kopf.lsdatum}));
            if (!w)
                return w.error();
        }
        // Runs even when no row was booked, so a changed choice of price is stored as well.
        auto w = sitzung.execute(Query(QStringLiteral("UPDATE {liefkopf} SET \"invepreis\" = ? WHERE \"liefkopf_nr\" = ?"),
                                       {kopf.invepreis, nr}));
        if (!w)
            return w.error();
        // Writes what is still buffered since the last interval, and has to come before the
        // commit. With 70 booked rows the loop wrote after 32 and 64, leaving the last 6 for this
        // call.
        if (const Status s = sitzung.tableUpdate({QStringLiteral("arti"), QStringLiteral("artibest")},
                                                 vz::db::SaveLevel::Caller);
            !s)
            return s.error();
        if (const Status s = t.commit(); !s)
            return s.error();
        return Inventurergebnis{int(zuBuchen.size())};
    }();

    if (!ergebnis) {
        // nothing of the attempt stays staged: a retry books once
        arti.verwerfen();
        best.verwerfen();
        // Only the conflicting rows are renewed; the other rows keep the user's entries for the
        // next attempt.
        if (!nachgelesen.isEmpty()) {
            // Read after the failed level has ended. The stock found replaces the user's count in
            // these rows, and zeileUebernehmen derives the book quantity from it.
            auto bestaende = bestaendeLesen(sitzung, kopf.lage_nr, kopf.lort_nr);
            for (int i : std::as_const(nachgelesen)) {
                Inventurzeile &z = zeilen[i];
                if (bestaende)
                    for (const Bestandszeile &b : std::as_const(*bestaende))
                        if (b.arti_nr == trimRight(z.arti_nr) && b.lort_nr == trimRight(z.lort_nr))
                            z.istmenge = b.bestand;
                const auto line = gespeichert.constFind(schluessel(z.arti_nr, z.lort_nr));
                zeileUebernehmen(z, line == gespeichert.constEnd() ? std::nullopt
                                                                   : std::optional<Inventurstand>(*line));
            }
        }
        return ergebnis;
    }
    // Makes the saved state the new baseline. Without it a second save would pick these rows again
    // and refuse them, because z.zeile would no longer match the stored line.
    for (int i : std::as_const(zuBuchen)) {
        Inventurzeile &z = zeilen[i];
        z.altmenge = z.diffmenge;
        z.zeile = Inventurstand{z.diffmenge, z.epreis};
        z.geladenIst = z.istmenge;
        z.geladenPreis = z.epreis;
    }
    return ergebnis;
}

// ---- starting and the status

QString inventurDatumMeldung(const QDate &datum)
{
    // An empty answer means no objection. An invalid date passes, and so does the first day of the
    // business year itself.
    if (!datum.isValid() || datum >= geschaeftsjahrBeginn())
        return QString();
    return QStringLiteral("Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen");
}

Result<QString> inventurLagerHinweis(Session &sitzung, const QString &lage_nr)
{
    auto l = sitzung.query(
        Query(QStringLiteral("SELECT \"abinvedat\" FROM {lage} WHERE \"lage_nr\" = ?"), {trimRight(lage_nr)}));
    if (!l)
        return l.error();
    // An unknown store or one with an empty date gives no hint.
    if (!l->rows.isEmpty() && l->rows.front().value(0).toDate().isValid())
        return QStringLiteral("Für diese Lager ist bereits eine Abschluss-Inventur durchgeführt worden!");
    return QString();
}

// May be asked ahead of a start, but the answer holds only until someone else starts one.
// inventurStarten therefore asks again under its lock.
Result<QString> inventurStartPruefen(Session &sitzung, const QString &lage_nr)
{
    const QString lage = trimRight(lage_nr);
    auto l = sitzung.query(Query(QStringLiteral("SELECT \"abinvedat\" FROM {lage} WHERE \"lage_nr\" = ?"), {lage}));
    if (!l)
        return l.error();
    if (!l->rows.isEmpty() && l->rows.front().value(0).toDate().isValid())
        return QStringLiteral("Für dieses Lager ist bereits eine Abschluss-Inventur durchgeführt worden!");
    // COALESCE makes a null status count as not closed; a plain comparison with null would let
    // such an inventory slip past the check.
    auto offen = sitzung.query(Query(QStringLiteral("SELECT count(*) FROM {liefkopf} WHERE \"art\" = ? AND "
                                                    "\"lage_nr\" = ? AND COALESCE(\"lsnr\", '') = '' AND "
                                                    "COALESCE(\"status\", 0) <> 9"),
                                     {int(Belegart::Inventur), lage}));
    if (!offen)
        return offen.error();
    if (!offen->rows.isEmpty() && offen->rows.front().value(0).toLongLong() > 0)
        return QStringLiteral("Für dieses Lager ist bereits eine Inventur in Arbeit!");
    return QString();
}

Result<qint64> inventurStarten(Session &sitzung, const Inventurstart &start)
{
    // Needs no database access, so it is settled before a level is opened.
    if (const QString datum = inventurDatumMeldung(start.lsdatum); !datum.isEmpty())
        return verweigert(datum);
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    const QString lage = trimRight(start.lage_nr);
    // Has to come before the check: of two starts for the same store the second waits here, then
    // finds the first one's header and is refused.
    if (const Status s = vz::db::lockNumbers(sitzung, QStringLiteral("liefkopf"), {{QStringLiteral("lage_nr"), lage}}); !s)
        return s.error();
    auto pruefung = inventurStartPruefen(sitzung, lage);
    if (!pruefung)
        return pruefung.error();
    if (!pruefung->isEmpty())
        return verweigert(*pruefung);
    auto nr = belegNummerZiehen(sitzung, geschaeftsjahr());
    if (!nr)
        return nr.error();
    // A user given by the caller wins over the setting.
    const QString user = start.user_nr.isEmpty() ? ProjektUmgebung().text("user_nr").trimmed() : start.user_nr;
    // The inventory starts with status 1, shown as IN ARBEIT, and invepreis 2, for which
    // inventurPreiseFuellen reads egdsjahr. An invalid date is bound as a null of type date.
    auto w = sitzung.execute(Query(
        QStringLiteral("INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"lage_nr\", \"lort_nr\", \"lsdatum\", "
                       "\"status\", \"user_nr\", \"abinve\", \"invepreis\", \"buchdatum\", \"deaktiv\", \"lsnr\") "
                       "VALUES (?, ?, ?, ?, ?, 1, ?, ?, 2, ?, ?, '')"),
        {*nr, int(Belegart::Inventur), lage, trimRight(start.lort_nr),
         start.lsdatum.isValid() ? QVariant(start.lsdatum) : QVariant(QMetaType(QMetaType::QDate)), user, start.abinve,
         vz::Clock::today(), start.deaktiv}));
    if (!w)
        return w.error();
    if (const Status s = t.commit(); !s)
        return s.error();
    return *nr;
}

// Toggles between closed and in progress and answers the new status. The store has to be read
// first, because the lock is taken per store.
Result<int> inventurStatusAendern(Session &sitzung, qint64 liefkopf_nr)
{
    Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    auto k = sitzung.query(Query(QStringLiteral("SELECT \"lage_nr\", \"status\", \"abinve\", \"lsdatum\" FROM {liefkopf} "
                                                "WHERE \"liefkopf_nr\" = ? AND \"art\" = ?"),
                                 {liefkopf_nr, int(Belegart::Inventur)}));
    if (!k)
        return k.error();
    if (k->rows.isEmpty())
        return verweigert(QStringLiteral("Die Inventur %1 ist nicht mehr vorhanden.").arg(liefkopf_nr));
    const QList<QVariant> kopf = k->rows.front();
    const QString lage = trimRight(kopf.value(0).toString());
    // a start of this store draws under the same lock
    if (const Status s = vz::db::lockNumbers(sitzung, QStringLiteral("liefkopf"), {{QStringLiteral("lage_nr"), lage}}); !s)
        return s.error();
    // The highest number stands for the latest inventory. If a store has 12 and 15, only 15 may
    // change its status.
    auto letzte = sitzung.query(Query(
        QStringLiteral("SELECT max(\"liefkopf_nr\") FROM {liefkopf} WHERE \"art\" = ? AND \"lage_nr\" = ?"),
        {int(Belegart::Inventur), lage}));
    if (!letzte)
        return letzte.error();
    if (letzte->rows.isEmpty() || letzte->rows.front().value(0).toLongLong() != liefkopf_nr)
        return verweigert(QStringLiteral("Der Satus kann nur bei der letzten Inventur dieses Lager geändert werden!"));
    // Anything other than 9, a null included, is closed by the call.
    const int neu = kopf.value(1).toInt() == 9 ? 1 : 9;
    auto w = sitzung.execute(
        Query(QStringLiteral("UPDATE {liefkopf} SET \"status\" = ? WHERE \"liefkopf_nr\" = ?"), {neu, liefkopf_nr}));
    if (!w)
        return w.error();
    // Runs only when a closing inventory is being finished; the way back to 1 changes nothing but
    // the status.
    if (neu == 9 && kopf.value(2).toBool()) {
        auto linien = sitzung.query(Query(QStringLiteral("SELECT \"arti_nr\", \"epreis\" FROM {liefbewe} WHERE "
                                                         "\"liefkopf_nr\" = ? ORDER BY \"posnr\""),
                                          {liefkopf_nr}));
        if (!linien)
            return linien.error();
        QHash<QString, double> preise; // the last line of an article wins, as in position order
        QStringList reihenfolge;
        for (const QList<QVariant> &z : std::as_const(linien->rows)) {
            const QString a = trimRight(z.value(0).toString());
            // Keeps each article once, so it gets a single UPDATE even when it was counted at
            // several places. With 4 on its first line and 5 on its last, einvpreis becomes 5.
            if (!preise.contains(a))
                reihenfolge.append(a);
            preise.insert(a, z.value(1).toDouble());
        }
        for (const QString &a : std::as_const(reihenfolge)) {
            auto p = sitzung.execute(
                Query(QStringLiteral("UPDATE {arti} SET \"einvpreis\" = ? WHERE \"arti_nr\" = ?"), {preise.value(a), a}));
            if (!p)
                return p.error();
        }
        // Takes the inventory's own date, not today's. Once a valid date stands here,
        // inventurStartPruefen refuses further starts for this store.
        auto l = sitzung.execute(Query(QStringLiteral("UPDATE {lage} SET \"abinvedat\" = ? WHERE \"lage_nr\" = ?"),
                                       {kopf.value(3), lage}));
        if (!l)
            return l.error();
    }
    if (const Status s = t.commit(); !s)
        return s.error();
    return neu;
}

// Any status other than 1 and 9 shows as empty text.
QString inventurStatustext(int status)
{
    if (status == 1)
        return QStringLiteral("IN ARBEIT");
    if (status == 9)
        return QStringLiteral("ABGESCHLOSSEN");
    return QString();
}

Result<QList<Inventurlistenzeile>> inventurListe(Session &sitzung)
{
    // The inner join drops inventories whose store record is missing; the left joins keep those
    // without a matching place or user.
    auto r = sitzung.query(Query(
        QStringLiteral("SELECT k.\"lsdatum\", l.\"bez\", o.\"bez\", u.\"name1\", u.\"name2\", k.\"status\", k.\"abinve\", "
                       "k.\"lage_nr\", k.\"liefkopf_nr\", k.\"lort_nr\", u.\"user_nr\" FROM {liefkopf} k "
                       "JOIN {lage} l ON l.\"lage_nr\" = k.\"lage_nr\" "
                       "LEFT JOIN {lort} o ON o.\"lage_nr\" = k.\"lage_nr\" AND o.\"lort_nr\" = k.\"lort_nr\" "
                       "LEFT JOIN {gluser} u ON u.\"user_nr\" = k.\"user_nr\" "
                       "WHERE k.\"art\" = ? AND COALESCE(k.\"lsnr\", '') = '' ORDER BY k.\"lsdatum\", k.\"liefkopf_nr\""),
        {int(Belegart::Inventur)}));
    if (!r)
        return r.error();
    QList<Inventurlistenzeile> out;
    for (const QList<QVariant> &z : std::as_const(r->rows)) {
        const QDate d = z.value(0).toDate();
        const QString lager = z.value(1).toString().trimmed();
        // An inventory without a place covers the whole store and shows ALLE, as does one whose
        // place has no record or a blank name.
        const QString ort = z.value(2).isNull() || z.value(2).toString().trimmed().isEmpty()
            ? QStringLiteral("ALLE")
            : z.value(2).toString().trimmed();
        // Tests the number from the joined user record: without a match, the two empty names would
        // otherwise leave a lone comma.
        const QString user = z.value(10).toString().trimmed().isEmpty()
            ? QString()
            : z.value(3).toString().trimmed() + QStringLiteral(", ") + z.value(4).toString().trimmed();
        Inventurlistenzeile zeile;
        // The inventory number is padded to ten characters so that sorting as text gives number
        // order; unpadded, 10 would come before 9.
        zeile.spalten = {d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                         lager,
                         ort,
                         user,
                         inventurStatustext(z.value(5).toInt()),
                         z.value(6).toBool() ? QStringLiteral("JA") : QString(),
                         d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(),
                         trimRight(z.value(7).toString()),
                         QString::number(z.value(8).toLongLong()).rightJustified(10, u' '),
                         trimRight(z.value(9).toString())};
        zeile.tooltip = lager + u' ' + user;
        out.append(zeile);
    }
    return out;
}

} // namespace vz::lager
