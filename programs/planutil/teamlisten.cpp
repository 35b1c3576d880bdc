/*
 * Builds, copies, reads and writes team lists, each a head row in `teli` with its sections in
 * `teliposi`. A fixed catalogue describes the twelve kinds of section, and the installation
 * decides which of them a list gets and in what order. teamlisteNeu and teamlisteKopie only put
 * sections together in memory; teamlisteAnlegen then stores them with their head. The functions
 * that write go through inEinerStufe, which saves both tables in one transaction and on a refusal
 * discards the buffered changes too. List numbers lose their trailing blanks before they are
 * compared or stored, so padded and unpadded forms mean the same list.
 */
#include "programs/planutil/teamlisten.h"

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

#include <QSet>

#include <functional>

#include <algorithm>

namespace vz::plan {

namespace {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

// The catalogue, section n at index n - 1.
const QList<Teamabschnittsart> &katalog()
{
    // teamabschnittsart looks an entry up by position, so the row order must match the numbers: a
    // new kind goes to the end with the next number. The last value of a row is the key width that
    // glSchluesselmemo gets when contents are written. Sections 1 to 4 carry false for `druck`,
    // the others true.
    static const QList<Teamabschnittsart> k{
        {1, QStringLiteral("Team Pers"), QStringLiteral("name1"), {}, {}, QStringLiteral("Name"), {}, false, 10},
        {2, QStringLiteral("Team Fahrzeug"), QStringLiteral("bez1"), {}, {}, QStringLiteral("Bezeichnung"), {}, false, 20},
        {3, QStringLiteral("Team Maschinen"), QStringLiteral("bez1"), {}, {}, QStringLiteral("Bezeichnung"), {}, false, 20},
        {4, QStringLiteral("Tätigkeiten Team"), QStringLiteral("aart_nr"), {}, {}, QStringLiteral("Nummer"), {}, false, 10},
        {5, QStringLiteral("Dauer"), QStringLiteral("auft_nr"), {}, {}, QStringLiteral("Nummer"), {}, true, 20},
        {6, QStringLiteral("Personal"), QStringLiteral("name1"), {}, {}, QStringLiteral("Name"), {}, true, 10},
        {7, QStringLiteral("Fahrzeuge"), QStringLiteral("bez1"), {}, {}, QStringLiteral("Bezeichnung"),
         QStringLiteral("fmgp_nr"), true, 20},
        {8, QStringLiteral("Maschinen"), QStringLiteral("bez1"), {}, {}, QStringLiteral("Bezeichnung"),
         QStringLiteral("fmgp_nr"), true, 20},
        {9, QStringLiteral("Tätigkeit"), QStringLiteral("aart_nr"), {}, {}, QStringLiteral("Nummer"), {}, true, 10},
        {10, QStringLiteral("Material"), QStringLiteral("bez"), {}, {}, QStringLiteral("Bezeichnung"), {}, true, 10},
        {11, QStringLiteral("Objekte"), QStringLiteral("bez"), {}, {}, QStringLiteral("Bezeichnung"), {}, true, 20},
        {12, QStringLiteral("Auft./Obj."), QStringLiteral("auft_nr"), QStringLiteral("obje_nr"), QStringLiteral("pos"),
         QStringLiteral("Auftrag / Objekt/Pos"), QStringLiteral("auft_nr"), true, 20},
    };
    return k;
}

QString ohneBlanks(const QString &s)
{
    return vz::db::trimRight(s);
}

// The first column of every row, as keys.
Result<QStringList> schluessel(Session &s, const QString &sql, const QList<QVariant> &werte)
{
    // The values are bound as parameters. Rows come back in the order of the query, and repeated
    // keys are kept.
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    QStringList out;
    for (const auto &z : r->rows)
        out.append(ohneBlanks(z.value(0).toString()));
    return out;
}

// Takes over the catalogue's fixed texts and the installation's sort number. `inhalt`, `upd_dat`,
// `grup2` and `grup3` keep their defaults; teamlisteNeu fills the first two afterwards.
Teamabschnitt ausArt(const Teamabschnittsart &art, const Teamabschnittseinstellung &e)
{
    Teamabschnitt a;
    a.lfd_nr = art.lfd_nr;
    a.bez = art.bez;
    a.orderby1 = art.orderby1;
    a.orderby2 = art.orderby2;
    a.orderby3 = art.orderby3;
    a.orderbybez = art.orderbybez;
    a.grup1 = art.grup1;
    a.druck = art.druck;
    a.sort_nr = e.sort_nr;
    return a;
}

} // namespace

// Numbers outside 1 to 12 give no value. That includes 0, with which teamlistenEinstellung marks a
// section as switched off.
std::optional<Teamabschnittsart> teamabschnittsart(int lfd_nr)
{
    if (lfd_nr < 1 || lfd_nr > katalog().size())
        return std::nullopt;
    return katalog().at(lfd_nr - 1);
}

bool teamlistenOhneTeams(Installation inst)
{
    return inst == Installation::StapelInStunden;
}

// Returns twelve entries, switched-off ones included; teamlistenAbschnitte filters and sorts them.
// Sort numbers may repeat: sections 2 and 12 both have 2, sections 8 and 9 both have 8.
QList<Teamabschnittseinstellung> teamlistenEinstellung(Installation inst)
{
    QList<Teamabschnittseinstellung> e{
        {QStringLiteral("Team Personen"), 1, 1},  {QStringLiteral("Team Fahrzeuge"), 2, 2},
        {QStringLiteral("Team Maschinen"), 3, 3}, {QStringLiteral("Team Tätigkeiten"), 4, 4},
        {QStringLiteral("Auftrag"), 5, 5},        {QStringLiteral("Personen"), 6, 6},
        {QStringLiteral("Fahrzeuge"), 7, 7},      {QStringLiteral("Maschinen"), 8, 8},
        {QStringLiteral("Tätigkeiten"), 9, 8},    {QStringLiteral("Material"), 10, 11},
        {QStringLiteral("Objekte"), 11, 11},      {QStringLiteral("Auftrag (LV)"), 12, 2},
    };
    if (teamlistenOhneTeams(inst)) {
        // Both arrays run parallel to the twelve entries above. Number 0 switches an entry off,
        // which leaves 5, 6, 7, 9 and 12. Their sort numbers 5, 1, 4, 3 and 2 put them in the
        // order 6, 12, 9, 7, 5.
        const int nummer[12] = {0, 0, 0, 0, 5, 6, 7, 0, 9, 0, 0, 12};
        const int sortierung[12] = {0, 0, 0, 0, 5, 1, 4, 0, 3, 0, 0, 2};
        for (int i = 0; i < 12; ++i) {
            e[i].lfd_nr = nummer[i];
            e[i].sort_nr = sortierung[i];
        }
    }
    return e;
}

QList<Teamabschnittseinstellung> teamlistenAbschnitte(Installation inst)
{
    QList<Teamabschnittseinstellung> out;
    for (const Teamabschnittseinstellung &e : teamlistenEinstellung(inst))
        if (e.lfd_nr != 0)
            out.append(e);
    // Equal sort numbers are decided by the section number. With teams this gives 1, 2, 12, 3, 4
    // and so on up to 11, because sections 2 and 12 share sort number 2.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.sort_nr != b.sort_nr ? a.sort_nr < b.sort_nr : a.lfd_nr < b.lfd_nr;
    });
    return out;
}

// Writes nothing: the sections are filled from the chosen teams, activity group and company and
// handed back. The first query that fails ends the whole call with its error, so a partly filled
// list is never returned.
Result<QList<Teamabschnitt>> teamlisteNeu(Session &s, Installation inst, const Teamlistenquelle &quelle,
                                          const QDate &heute)
{
    const QString firma = ohneBlanks(quelle.firm_nr);
    // Sections 5 to 8 are filled from the company only if this was asked for and a company number
    // is given; otherwise they come out empty but are still part of the list.
    const bool betrieb = quelle.betriebUebernehmen && !firma.isEmpty();
    const QString teamp = ohneBlanks(quelle.teamp_nr);
    const QString teamf = ohneBlanks(quelle.teamf_nr);
    const QString gruppe = ohneBlanks(quelle.grup_nr);

    // Gives the keys for one section number. A missing source number yields an empty list, not an
    // error, and no query is run for it.
    auto eintraege = [&](int nr) -> Result<QStringList> {
        switch (nr) {
        case 1:
            if (teamp.isEmpty())
                return QStringList();
            return schluessel(s, QStringLiteral("SELECT \"pers_nr\" FROM {tepe} WHERE \"team_nr\" = ? ORDER BY \"pers_nr\""),
                              {teamp});
        case 2:
        case 3:
            if (teamf.isEmpty())
                return QStringList();
            // One team number serves both sections; `satzart` separates them, "F" for section 2
            // and "M" for section 3.
            return schluessel(s,
                              QStringLiteral("SELECT \"fuma_nr\" FROM {tefm} WHERE \"team_nr\" = ? AND \"satzart\" = ? "
                                             "ORDER BY \"fuma_nr\""),
                              {teamf, nr == 2 ? QStringLiteral("F") : QStringLiteral("M")});
        case 4: {
            if (gruppe.isEmpty())
                return QStringList();
            // Only the first matching `grup` record counts; its `beweg` memo holds the activity
            // keys.
            auto r = s.query(Query(QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ? "
                                                  "ORDER BY \"vz_recno\""),
                                   {QStringLiteral("T"), gruppe}));
            if (!r)
                return r.error();
            if (r->rows.isEmpty())
                return QStringList();
            // The known activity numbers are read once into a set, so the keys of the memo need no
            // query each.
            auto vorhanden = schluessel(s, QStringLiteral("SELECT \"aart_nr\" FROM {aart}"), {});
            if (!vorhanden)
                return vorhanden.error();
            const QSet<QString> aarten(vorhanden->cbegin(), vorhanden->cend());
            QStringList out;
            // Keeps the memo's order and drops unknown and repeated keys: A, B, A, X with only A
            // and B in `aart` gives A, B.
            for (const QString &k : glSchluesselLesen(r->rows.front().value(0).toString()))
                if (aarten.contains(k) && !out.contains(k))
                    out.append(k);
            return out;
        }
        case 5:
            if (!betrieb)
                return QStringList();
            return schluessel(
                s, QStringLiteral("SELECT \"auft_nr\" FROM {auftkopf} WHERE \"firm_nr\" = ? ORDER BY \"auft_nr\""), {firma});
        case 6:
            if (!betrieb)
                return QStringList();
            // Employees are matched by `ogr3`, which is compared with the company number. They are
            // listed by name, with the personnel number deciding between equal names.
            return schluessel(
                s, QStringLiteral("SELECT \"pers_nr\" FROM {pers} WHERE \"ogr3\" = ? ORDER BY \"name1\", \"pers_nr\""),
                {firma});
        case 7:
        case 8:
            if (!betrieb)
                return QStringList();
            return schluessel(s,
                              QStringLiteral("SELECT \"fuma_nr\" FROM {fuma} WHERE \"firm_nr\" = ? AND \"satzart\" = ? "
                                             "ORDER BY \"fuma_nr\""),
                              {firma, nr == 7 ? QStringLiteral("F") : QStringLiteral("M")});
        default:
            // Sections 9 to 12 have no source here and start empty.
            return QStringList();
        }
    };

    QList<Teamabschnitt> out;
    for (const Teamabschnittseinstellung &e : teamlistenAbschnitte(inst)) {
        const auto art = teamabschnittsart(e.lfd_nr);
        if (!art)
            continue;
        auto keys = eintraege(e.lfd_nr);
        if (!keys)
            return keys.error();
        Teamabschnitt a = ausArt(*art, e);
        a.inhalt = glSchluesselmemo(*keys, art->breite);
        // Only a section that starts with contents gets today's date; an empty one keeps the
        // default `upd_dat`.
        if (!a.inhalt.isEmpty())
            a.upd_dat = heute;
        out.append(a);
    }
    return out;
}

// Goes by the sections of the target installation, not by those of the source. A source section
// that is not set up there is left out, and one that the source lacks is not created.
QList<Teamabschnitt> teamlisteKopie(Installation inst, const QList<Teamabschnitt> &quelle, const QDate &heute)
{
    QList<Teamabschnitt> out;
    for (const Teamabschnittseinstellung &e : teamlistenAbschnitte(inst)) {
        const auto art = teamabschnittsart(e.lfd_nr);
        const auto q = std::find_if(quelle.cbegin(), quelle.cend(), [&](const auto &a) { return a.lfd_nr == e.lfd_nr; });
        if (!art || q == quelle.cend())
            continue;
        Teamabschnitt a;
        a.lfd_nr = e.lfd_nr;
        // Section 3 gets a text of its own here, "Team Maschine", where the catalogue has "Team
        // Maschinen"; the other sections take the catalogue's text even if the source has another.
        a.bez = e.lfd_nr == 3 ? QStringLiteral("Team Maschine") : art->bez;
        a.inhalt = q->inhalt;
        a.orderbybez = q->orderbybez;
        a.druck = q->druck;
        // Section 12 takes its three sort fields and its group from the catalogue. The others take
        // `orderby1` and `grup1` from the source, while their `orderby2` and `orderby3` stay
        // empty.
        if (e.lfd_nr == 12) {
            a.orderby1 = art->orderby1;
            a.orderby2 = art->orderby2;
            a.orderby3 = art->orderby3;
            a.grup1 = art->grup1;
        } else {
            a.orderby1 = q->orderby1;
            a.grup1 = q->grup1;
        }
        a.sort_nr = e.sort_nr;
        // The contents are parsed, so the date depends on whether there are keys and not on
        // whether the memo has any text. The source's own date is not copied.
        if (!glSchluesselLesen(a.inhalt).isEmpty())
            a.upd_dat = heute;
        out.append(a);
    }
    return out;
}

// Returns the stored sections by section number, not by `sort_nr`. A list without sections gives
// an empty result, not an error.
Result<QList<Teamabschnitt>> teamlistenAbschnitteLesen(Session &s, const QString &teli_nr)
{
    auto r = s.query(Query(QStringLiteral("SELECT \"lfd_nr\", \"bez\", \"inhalt\", \"orderby1\", \"orderby2\", \"orderby3\", "
                                          "\"orderbybez\", \"grup1\", \"grup2\", \"grup3\", \"druck\", \"sort_nr\", "
                                          "\"upd_dat\" FROM {teliposi} WHERE \"teli_nr\" = ? ORDER BY \"lfd_nr\", "
                                          "\"vz_recno\""),
                           {ohneBlanks(teli_nr)}));
    if (!r)
        return r.error();
    QList<Teamabschnitt> out;
    for (const auto &z : r->rows) {
        Teamabschnitt a;
        // The values are read by position, so the indexes 0 to 12 must follow the column order of
        // the SELECT.
        a.lfd_nr = qRound(z.value(0).toDouble());
        a.bez = ohneBlanks(z.value(1).toString());
        // The memo is taken as stored, whereas the text columns around it lose their trailing
        // blanks.
        a.inhalt = z.value(2).toString();
        a.orderby1 = ohneBlanks(z.value(3).toString());
        a.orderby2 = ohneBlanks(z.value(4).toString());
        a.orderby3 = ohneBlanks(z.value(5).toString());
        a.orderbybez = ohneBlanks(z.value(6).toString());
        a.grup1 = ohneBlanks(z.value(7).toString());
        a.grup2 = ohneBlanks(z.value(8).toString());
        a.grup3 = ohneBlanks(z.value(9).toString());
        a.druck = z.value(10).toBool();
        a.sort_nr = qRound(z.value(11).toDouble());
        a.upd_dat = z.value(12).toDate();
        out.append(a);
    }
    return out;
}

// Only appends to the given cursor; saving is the caller's part, as inEinerStufe does it. On a
// refusal the rows already appended stay in the buffer until the caller discards them.
Status teamabschnitteAnhaengen(vz::db::Cursor &teliposi, const QString &teli_nr, const QList<Teamabschnitt> &abschnitte)
{
    for (const Teamabschnitt &a : abschnitte) {
        const vz::db::RowValues zeile{
            {QStringLiteral("teli_nr"), ohneBlanks(teli_nr)},
            {QStringLiteral("lfd_nr"), a.lfd_nr},
            {QStringLiteral("bez"), a.bez},
            {QStringLiteral("inhalt"), a.inhalt},
            {QStringLiteral("upd_dat"), a.upd_dat},
            {QStringLiteral("orderby1"), a.orderby1},
            {QStringLiteral("orderby2"), a.orderby2},
            {QStringLiteral("orderby3"), a.orderby3},
            {QStringLiteral("orderbybez"), a.orderbybez},
            {QStringLiteral("grup1"), a.grup1},
            {QStringLiteral("grup2"), a.grup2},
            {QStringLiteral("grup3"), a.grup3},
            {QStringLiteral("druck"), a.druck},
            {QStringLiteral("sort_nr"), a.sort_nr},
        };
        if (const Status st = teliposi.append(zeile); !st)
            return st;
    }
    return {};
}

namespace {

// The order matters: inEinerStufe opens index 0 as the head cursor and index 1 as the section
// cursor. The same list names the aliases to save and to discard.
const QStringList kTabellen{QStringLiteral("teli"), QStringLiteral("teliposi")};

// Runs `schritte` in one level on the buffered aliases and saves them into it.
Status inEinerStufe(Session &s, const std::function<Status(vz::db::Cursor &teli, vz::db::Cursor &posi)> &schritte)
{
    vz::db::CurrentSessionScope eigene(s);
    // Both cursors are opened before the transaction starts, so a refusal here leaves nothing to
    // roll back.
    auto teli = s.cursorOrError(kTabellen.at(0));
    if (!teli)
        return teli.error();
    auto posi = s.cursorOrError(kTabellen.at(1));
    if (!posi)
        return posi.error();
    vz::db::Transaction t(s);
    if (!t.ok())
        return t.error();
    // Both steps are needed: the first ends the transaction, the second throws away the changes in
    // the buffers. If these stayed, a retry would append the same rows once more.
    auto scheitern = [&](const vz::db::Error &e) {
        t.abandon();
        s.abandonChanges(kTabellen);
        return Status(e);
    };
    if (const Status st = schritte(**teli, **posi); !st)
        return scheitern(st.error());
    // Saves the buffered rows of both tables into the transaction opened above; they become final
    // with the commit.
    if (const Status st = s.tableUpdate(kTabellen, vz::db::SaveLevel::Caller); !st)
        return scheitern(st.error());
    // A refused commit also has to clear the buffers, so that a later save does not pick the
    // changes up again.
    if (const Status st = t.commit(); !st) {
        s.abandonChanges(kTabellen);
        return st;
    }
    return {};
}

// Leaves out `teli_nr`: teamlisteAnlegen adds it for a new row, while teamlisteAendern must not
// change the key of an existing one.
vz::db::RowValues kopfWerte(const Teamlistenkopf &k)
{
    return {{QStringLiteral("bez"), k.bez},           {QStringLiteral("firm_nr"), ohneBlanks(k.firm_nr)},
            {QStringLiteral("teamp_nr"), ohneBlanks(k.teamp_nr)}, {QStringLiteral("teamf_nr"), ohneBlanks(k.teamf_nr)},
            {QStringLiteral("grup_nr"), ohneBlanks(k.grup_nr)},   {QStringLiteral("pers_nr"), ohneBlanks(k.pers_nr)},
            {QStringLiteral("user_nr"), ohneBlanks(k.user_nr)}};
}

// Makes a refusal out of a text, for a row that is gone or a section number that is unknown.
// Returned from the steps of inEinerStufe, it triggers the rollback.
Status nichtMehrDa(const QString &was)
{
    return Status(vz::db::makeError(vz::db::errc::CheckRefused, was));
}

} // namespace

Result<bool> teamlisteVorhanden(Session &s, const QString &teli_nr)
{
    auto r = s.query(Query(QStringLiteral("SELECT 1 FROM {teli} WHERE \"teli_nr\" = ?"), {ohneBlanks(teli_nr)}));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

// Head and sections succeed or fail together: if a section is refused, the head appended before it
// is dropped as well. teamlisteVorhanden can tell beforehand whether the number is taken.
Status teamlisteAnlegen(Session &s, const Teamlistenkopf &kopf, const QList<Teamabschnitt> &abschnitte)
{
    return inEinerStufe(s, [&](vz::db::Cursor &teli, vz::db::Cursor &posi) {
        vz::db::RowValues z = kopfWerte(kopf);
        z.insert(QStringLiteral("teli_nr"), ohneBlanks(kopf.teli_nr));
        if (const Status st = teli.append(z); !st)
            return st;
        return teamabschnitteAnhaengen(posi, kopf.teli_nr, abschnitte);
    });
}

// Changes the head row only; the sections stay as they are. A list that has disappeared is refused
// with a message and not created anew.
Status teamlisteAendern(Session &s, const Teamlistenkopf &kopf)
{
    return inEinerStufe(s, [&](vz::db::Cursor &teli, vz::db::Cursor &) {
        auto da = teli.locate(vz::db::Condition::eq(QStringLiteral("teli_nr"), ohneBlanks(kopf.teli_nr)));
        if (!da)
            return Status(da.error());
        if (!*da)
            return nichtMehrDa(QStringLiteral("Die Liste %1 ist nicht mehr vorhanden.").arg(ohneBlanks(kopf.teli_nr)));
        return teli.replace(kopfWerte(kopf));
    });
}

// Deletes the lists in one transaction, so a refusal for one number keeps them all. A number
// without rows is no error.
Status teamlistenLoeschen(Session &s, const QStringList &nummern)
{
    return inEinerStufe(s, [&](vz::db::Cursor &teli, vz::db::Cursor &posi) {
        for (const QString &nr : nummern) {
            const auto gleich = vz::db::Condition::eq(QStringLiteral("teli_nr"), ohneBlanks(nr));
            // For each list the sections go before the head they belong to.
            for (vz::db::Cursor *c : {&posi, &teli}) {
                // The record numbers are collected first and removed afterwards, so no row
                // disappears while locate and continueLocate are still moving through the table.
                QList<qint64> weg;
                auto da = c->locate(gleich);
                while (da && *da) {
                    weg.append(c->recno());
                    da = c->continueLocate();
                }
                // The loop ends both when there are no more hits and when a search fails; only the
                // second case leaves an error in `da`.
                if (!da)
                    return Status(da.error());
                if (const Status st = c->removeRecords(weg); !st)
                    return st;
            }
        }
        return Status();
    });
}

Status teamabschnittSchreiben(Session &s, const QString &teli_nr, int lfd_nr, const QStringList &keys,
                              const QDate &heute)
{
    // An unknown section number is refused before any cursor or transaction is opened; the entry
    // is also needed for the key width below.
    const auto art = teamabschnittsart(lfd_nr);
    if (!art)
        return nichtMehrDa(QStringLiteral("Der Abschnitt %1 ist unbekannt.").arg(lfd_nr));
    return inEinerStufe(s, [&](vz::db::Cursor &, vz::db::Cursor &posi) {
        auto da = posi.locate(vz::db::Condition::eq(QStringLiteral("teli_nr"), ohneBlanks(teli_nr))
                              && vz::db::Condition::eq(QStringLiteral("lfd_nr"), lfd_nr));
        if (!da)
            return Status(da.error());
        if (!*da)
            return nichtMehrDa(QStringLiteral("Der Abschnitt %1 der Liste %2 ist nicht mehr vorhanden.")
                                   .arg(lfd_nr)
                                   .arg(ohneBlanks(teli_nr)));
        // Has to be read before the replace, as the old contents are compared with the new ones.
        const QString vorher = posi.value(QStringLiteral("inhalt")).toString();
        const QString neu = glSchluesselmemo(keys, art->breite);
        vz::db::RowValues z{{QStringLiteral("inhalt"), neu}};
        // The date moves only when the number of keys changes. From A, B to A, B, C it is 2
        // against 3 and today is entered; from A, B to A, C it is 2 both times, so the new
        // contents are stored under the old date.
        if (glSchluesselLesen(vorher).size() != glSchluesselLesen(neu).size())
            z.insert(QStringLiteral("upd_dat"), heute);
        return posi.replace(z);
    });
}

} // namespace vz::plan
