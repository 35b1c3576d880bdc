/*
 * Turns stored team lists into the rows of the working cursor `curDrucken`. For each list number
 * the head row and the sections are read, each section's key memo is resolved against the master
 * table belonging to its section number, and the collected sections go to a function over plain
 * values that numbers the page groups, joins the descriptions and sorts. The working cursor is
 * replaced only after all reading has succeeded, so a refused query leaves an earlier `curDrucken`
 * standing. Keys are compared without trailing blanks throughout.
 */
#include "programs/planutil/teamlistendruck.h"

#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/teamlisten.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vz::plan {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

// Compares text, not numbers: "142 " picks the first layout, while "0142" or an empty code falls
// through to the standard one.
QString teamlistenLayout(const QString &plz)
{
    const QString p = plz.trimmed();
    if (p == u"142"_s)
        return u"Orvik_teamliste"_s;
    if (p == u"148"_s)
        return u"Quenta_teamliste"_s;
    return u"std_teamliste"_s;
}

// The arrays are compared element by element because == on C arrays would only compare addresses.
// Texts must match exactly, so trailing blanks count here although the sort in teamlistenZeilen
// ignores them. A new field of the row has to be added by hand.
bool TeamlistenDruckzeile::operator==(const TeamlistenDruckzeile &o) const
{
    return teliNr == o.teliNr && titel == o.titel && lfdNr == o.lfdNr && gruppe == o.gruppe && pagebreak == o.pagebreak
           && std::equal(std::begin(grupNr), std::end(grupNr), std::begin(o.grupNr))
           && std::equal(std::begin(grupName), std::end(grupName), std::begin(o.grupName)) && key == o.key
           && bez1 == o.bez1;
}

namespace {

// The form in which keys are compared, hashed and bound, so that padded and unpadded spellings of
// a key meet. Leading blanks still count.
QString ohneEnde(const QString &s)
{
    return vz::db::trimRight(s);
}

} // namespace

// Flattens sections to rows in three steps: number the page groups in the order given, copy the
// entries, sort. Sections with `druck` false, true, false, true get the page groups 0, 1, 1, 2.
QList<TeamlistenDruckzeile> teamlistenZeilen(const QList<TeamlistenAbschnitt> &abschnitte)
{
    QList<TeamlistenDruckzeile> zeilen;
    int seitengruppe = 0;
    for (const TeamlistenAbschnitt &a : abschnitte) {
        // Raised before the entries are visited, so a section without entries still uses up a
        // number and the rows may show a gap.
        if (a.druck)
            ++seitengruppe;
        for (const TeamlistenEintrag &e : a.eintraege) {
            TeamlistenDruckzeile z;
            z.teliNr = a.teliNr;
            z.titel = a.titel;
            z.lfdNr = a.lfdNr;
            z.gruppe = a.bez;
            z.pagebreak = seitengruppe;
            for (int i = 0; i < 3; ++i) {
                z.grupNr[i] = e.grupNr[i];
                z.grupName[i] = e.gruppe[i];
            }
            z.key = e.key;
            // Entries of grouped sections arrive with both parts already joined in `bez1` and an
            // empty `bez2`, and keep their text untouched. Otherwise "Meier " and " Anna" become
            // "Meier Anna".
            const QString bez2 = e.bez2.trimmed();
            z.bez1 = bez2.isEmpty() ? e.bez1 : e.bez1.trimmed() + u' ' + bez2;
            zeilen.append(z);
        }
    }
    // Must stay stable: entries of sections without groups have three empty group keys and compare
    // equal, so only the order of adding preserves the order their query or their section gave
    // them.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const TeamlistenDruckzeile &l, const TeamlistenDruckzeile &r) {
        // List numbers are compared as text, so list "10" comes before list "9".
        if (const int c = ohneEnde(l.teliNr).compare(ohneEnde(r.teliNr)); c != 0)
            return c < 0;
        if (l.pagebreak != r.pagebreak)
            return l.pagebreak < r.pagebreak;
        if (l.lfdNr != r.lfdNr)
            return l.lfdNr < r.lfdNr;
        for (int i = 0; i < 3; ++i)
            if (const int c = ohneEnde(l.grupNr[i]).compare(ohneEnde(r.grupNr[i])); c != 0)
                return c < 0;
        return false;
    });
    return zeilen;
}

// The names must agree with those teamlistenDruckcursor appends under. `bez2` is part of the
// cursor, but its rows leave it empty because `bez1` already holds the joined description.
QString teamlistenDruckfelder()
{
    return u"teli_nr C (10),Titel C (100),lfd_nr I,Gruppe C (50),pagebreak I,grup1_nr C (20),Gruppe1 C (200),"
           "grup2_nr C (20),Gruppe2 C (200),grup3_nr C (20),Gruppe3 C (200),key C (50),bez1 C (200),bez2 M"_s;
}

namespace {

// What a section's entries are: the master table, its key field, the
// fields of the description, the kind of a vehicle or machine section.
struct Abschnittsart {
    QString tabelle;
    QString schluessel;
    QString bez1;
    QString bez2; // empty: none
    // Restricts the master rows, and for the vehicle groups the name rows too; empty means no
    // restriction.
    QString satzart;
    // Keine sorts by the section's order fields. The other two keep the stored line order and
    // fetch a group name from a second table.
    enum class Gruppe { Keine, Fahrzeuggruppe, Auftrag } gruppe = Gruppe::Keine;
};

// Sections 2 and 7, like 3 and 8, read the same master rows and differ only in the grouping. A
// number outside 1 to 12 gives nothing, which eintraegeLesen answers with an empty list.
std::optional<Abschnittsart> abschnittsart(int lfdNr)
{
    using G = Abschnittsart::Gruppe;
    switch (lfdNr) {
    case 1:
    case 6: return Abschnittsart{u"pers"_s, u"pers_nr"_s, u"name1"_s, u"name2"_s, {}, G::Keine};
    case 2: return Abschnittsart{u"fuma"_s, u"fuma_nr"_s, u"bez1"_s, u"bez2"_s, u"F"_s, G::Keine};
    case 3: return Abschnittsart{u"fuma"_s, u"fuma_nr"_s, u"bez1"_s, u"bez2"_s, u"M"_s, G::Keine};
    case 4:
    case 9: return Abschnittsart{u"aart"_s, u"aart_nr"_s, u"bez"_s, {}, {}, G::Keine};
    case 5: return Abschnittsart{u"auftkopf"_s, u"auft_nr"_s, u"auft_text"_s, {}, {}, G::Keine};
    case 7: return Abschnittsart{u"fuma"_s, u"fuma_nr"_s, u"bez1"_s, u"bez2"_s, u"F"_s, G::Fahrzeuggruppe};
    case 8: return Abschnittsart{u"fuma"_s, u"fuma_nr"_s, u"bez1"_s, u"bez2"_s, u"M"_s, G::Fahrzeuggruppe};
    case 10: return Abschnittsart{u"arti"_s, u"arti_nr"_s, u"bez"_s, {}, {}, G::Keine};
    case 11: return Abschnittsart{u"obje"_s, u"obje_nr"_s, u"bez"_s, {}, {}, G::Keine};
    case 12: return Abschnittsart{u"karb"_s, u"key_nr"_s, u"bez"_s, {}, {}, G::Auftrag};
    default: return std::nullopt;
    }
}

// The name of a field of `tabelle` as the dictionary spells it; empty for a
// name that is no field there (an order field is stored text: it never
// reaches a statement unless it names a field).
QString feldname(const Session &s, const QString &tabelle, const QString &name)
{
    const auto def = s.tableDef(tabelle);
    const QString n = name.trimmed();
    if (!def || n.isEmpty())
        return {};
    // Upper and lower case are ignored in the search, but the dictionary's spelling is returned,
    // because the callers put the name in quotes.
    for (const vz::db::FieldDef &f : def->fields)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0)
            return f.name;
    return {};
}

// Three values give "?, ?, ?". Zero would give an empty IN list, so callers make sure there is at
// least one value.
QString platzhalter(qsizetype n)
{
    QStringList p;
    p.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        p.append(u"?"_s);
    return p.join(u", "_s);
}

// The master rows of the keys: key field, the description fields and
// `weitere`, ordered by `ordnung` (quoted field names) and then stored order.
Result<vz::db::QueryResult> stammzeilen(Session &s, const Abschnittsart &art, const QStringList &keys,
                                        const QStringList &weitere, const QStringList &ordnung)
{
    // Callers read the result by position: key 0, `bez1` 1, then `bez2` if the kind has one, then
    // `weitere`.
    QStringList spalten{art.schluessel, art.bez1};
    if (!art.bez2.isEmpty())
        spalten.append(art.bez2);
    spalten.append(weitere);
    for (QString &sp : spalten)
        sp = u'"' + sp + u'"';
    // Each key is bound once: "A1" and "A1 " share one placeholder. The placeholder count
    // therefore comes from `werte`, not from `keys`.
    QVariantList werte;
    QSet<QString> gesehen;
    for (const QString &k : keys) {
        const QString t = ohneEnde(k);
        if (!gesehen.contains(t)) {
            gesehen.insert(t);
            werte.append(t);
        }
    }
    Query q(u"SELECT "_s + spalten.join(u", "_s) + u" FROM {"_s + art.tabelle + u"} WHERE \""_s + art.schluessel
                + u"\" IN ("_s + platzhalter(werte.size()) + u")"_s,
            werte);
    // Appended after the IN list, so its value is bound after the keys. It also drops a machine's
    // key that stands in a vehicle section.
    if (!art.satzart.isEmpty())
        q.append(u" AND \"satzart\" = ?"_s, {art.satzart});
    QStringList nach = ordnung;
    // The record number settles ties and is the whole order when no order field is given, which
    // keeps repeated prints alike.
    nach.append(u"\"vz_recno\""_s);
    q.append(u" ORDER BY "_s + nach.join(u", "_s));
    return s.query(q);
}

struct Abschnittszeile {
    QString teliNr;
    int lfdNr = 0;
    QString bez;
    QString inhalt;
    bool druck = false;
    QString orderby[3];
};

// Two ways to the entries. Without groups the result follows the master query: its order, each key
// once per master row. With groups it follows the stored lines, and the master rows are only
// looked up.
Result<QList<TeamlistenEintrag>> eintraegeLesen(Session &s, const Abschnittszeile &a, const QStringList &zeilen)
{
    QList<TeamlistenEintrag> out;
    const auto art = abschnittsart(a.lfdNr);
    // An empty section must stop here, since the statement would otherwise contain an empty IN
    // list.
    if (!art || zeilen.isEmpty())
        return out;
    using G = Abschnittsart::Gruppe;
    if (art->gruppe == G::Keine) {
        // Order fields that do not name a field of the master table are dropped: "name1", "xyz"
        // and "" leave only "name1", followed by the record number.
        QStringList ordnung;
        for (const QString &o : a.orderby)
            if (const QString f = feldname(s, art->tabelle, o); !f.isEmpty())
                ordnung.append(u'"' + f + u'"');
        auto r = stammzeilen(s, *art, zeilen, {}, ordnung);
        if (!r)
            return r.error();
        for (const auto &row : std::as_const(r->rows)) {
            TeamlistenEintrag e;
            e.key = row.value(0).toString();
            e.bez1 = row.value(1).toString();
            // section 5's second part stays empty: the order text is its only source
            if (!art->bez2.isEmpty())
                e.bez2 = row.value(2).toString();
            out.append(e);
        }
        return out;
    }
    // grouped sections: one row per line, in stored line order
    const QStringList weitere = art->gruppe == G::Fahrzeuggruppe ? QStringList{u"fmgp_nr"_s} : QStringList{u"auft_nr"_s};
    auto r = stammzeilen(s, *art, zeilen, weitere, {});
    if (!r)
        return r.error();
    // With `bez2` (sections 7 and 8) the group key is the fourth column, without it (section 12)
    // the third.
    const int gruppenspalte = art->bez2.isEmpty() ? 2 : 3;
    QHash<QString, QList<QVariant>> nachKey;
    QStringList gruppenKeys;
    for (const auto &row : std::as_const(r->rows)) {
        const QString k = ohneEnde(row.value(0).toString());
        if (nachKey.contains(k))
            continue; // the first stored row of a key
        nachKey.insert(k, row);
        gruppenKeys.append(ohneEnde(row.value(gruppenspalte).toString()));
    }
    QHash<QString, QString> gruppennamen;
    gruppenKeys.removeDuplicates();
    // Rows without a group must not add an empty key to the name query. QString() equals any empty
    // text, so this removes them all.
    gruppenKeys.removeAll(QString());
    if (!gruppenKeys.isEmpty()) {
        // The placeholders are filled from left to right: for vehicle groups the `satzart` is
        // already bound, and the loop below adds the group keys behind it.
        Query q = art->gruppe == G::Fahrzeuggruppe
                      ? Query(u"SELECT \"fmgp_nr\", \"bez\" FROM {fmgp} WHERE \"satzart\" = ? AND \"fmgp_nr\" IN ("_s
                                  + platzhalter(gruppenKeys.size()) + u") ORDER BY \"vz_recno\""_s,
                              QVariantList{art->satzart})
                      : Query(u"SELECT \"auft_nr\", \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" IN ("_s
                                  + platzhalter(gruppenKeys.size()) + u") ORDER BY \"vz_recno\""_s);
        for (const QString &g : std::as_const(gruppenKeys))
            q.bind(g);
        auto n = s.query(q);
        if (!n)
            return n.error();
        for (const auto &row : std::as_const(n->rows)) {
            const QString k = ohneEnde(row.value(0).toString());
            // The first stored row of a group key gives the name, cut to the 200 characters of
            // `Gruppe1` in the print cursor.
            if (!gruppennamen.contains(k))
                gruppennamen.insert(k, row.value(1).toString().left(200));
        }
    }
    // Walks the lines rather than the query's rows, so stored order and repeated lines survive; a
    // line without a master row is skipped.
    for (const QString &zeile : zeilen) {
        const auto it = nachKey.constFind(ohneEnde(zeile));
        if (it == nachKey.constEnd())
            continue;
        const QList<QVariant> &row = *it;
        TeamlistenEintrag e;
        e.key = zeile;
        e.bez1 = art->bez2.isEmpty() ? row.value(1).toString()
                                     : ohneEnde(row.value(1).toString()) + u' ' + row.value(2).toString().trimmed();
        // A group key without a name row leaves the name empty, but the key itself still takes
        // part in the sort.
        e.grupNr[0] = row.value(gruppenspalte).toString();
        e.gruppe[0] = gruppennamen.value(ohneEnde(e.grupNr[0]));
        out.append(e);
    }
    return out;
}

} // namespace

Result<int> teamlistenDruckcursor(Session &s, const QStringList &listen)
{
    QList<TeamlistenAbschnitt> abschnitte;
    for (const QString &liste : listen) {
        const QString nr = ohneEnde(liste);
        // A list without a head row gets an empty title; its sections are read all the same.
        auto kopf = s.query(Query(u"SELECT \"bez\" FROM {teli} WHERE \"teli_nr\" = ? ORDER BY \"vz_recno\""_s, {nr}));
        if (!kopf)
            return kopf.error();
        const QString titel = kopf->rows.isEmpty() ? QString() : kopf->rows.front().value(0).toString();
        auto teile = teamlistenAbschnitteLesen(s, nr);
        if (!teile)
            return teile.error();
        // the order of the section list: sort number, then section number
        std::stable_sort(teile->begin(), teile->end(), [](const Teamabschnitt &l, const Teamabschnitt &r) {
            return l.sort_nr != r.sort_nr ? l.sort_nr < r.sort_nr : l.lfd_nr < r.lfd_nr;
        });
        for (const Teamabschnitt &stored : std::as_const(*teile)) {
            Abschnittszeile a;
            a.teliNr = nr;
            a.lfdNr = stored.lfd_nr;
            a.bez = stored.bez;
            a.inhalt = stored.inhalt;
            a.druck = stored.druck;
            a.orderby[0] = stored.orderby1;
            a.orderby[1] = stored.orderby2;
            a.orderby[2] = stored.orderby3;
            glWaitWindow(a.bez.trimmed());
            TeamlistenAbschnitt t;
            t.teliNr = nr;
            t.titel = titel;
            t.lfdNr = a.lfdNr;
            t.bez = a.bez;
            t.druck = a.druck;
            auto e = eintraegeLesen(s, a, glSchluesselLesen(a.inhalt));
            if (!e) {
                // The early return skips the clearing after the loop, so the section title has to
                // be taken off the screen here.
                glWaitWindow(QString());
                return e.error();
            }
            t.eintraege = std::move(*e);
            abschnitte.append(std::move(t));
        }
        glWaitWindow(QString());
    }
    const QList<TeamlistenDruckzeile> zeilen = teamlistenZeilen(abschnitte);

    // Frees the alias for the new cursor. From here on a refusal leaves no earlier print cursor to
    // fall back on.
    s.close(u"curDrucken"_s);
    auto drucken = s.createCursor(u"curDrucken"_s, teamlistenDruckfelder());
    if (!drucken)
        return drucken.error();
    vz::db::Cursor &d = **drucken;
    for (const TeamlistenDruckzeile &z : zeilen) {
        if (Status st = d.append({{u"teli_nr"_s, z.teliNr},
                                  {u"Titel"_s, z.titel},
                                  {u"lfd_nr"_s, z.lfdNr},
                                  {u"Gruppe"_s, z.gruppe},
                                  {u"pagebreak"_s, z.pagebreak},
                                  {u"grup1_nr"_s, z.grupNr[0]},
                                  {u"Gruppe1"_s, z.grupName[0]},
                                  {u"grup2_nr"_s, z.grupNr[1]},
                                  {u"Gruppe2"_s, z.grupName[1]},
                                  {u"grup3_nr"_s, z.grupNr[2]},
                                  {u"Gruppe3"_s, z.grupName[2]},
                                  {u"key"_s, z.key},
                                  {u"bez1"_s, z.bez1},
                                  {u"bez2"_s, QString()}});
            !st)
            return st.error();
    }
    // The appends moved the cursor, and its reader expects the first row. Without rows there is
    // nothing to stand on and the answer is 0.
    if (!zeilen.isEmpty())
        if (Status st = d.first(); !st)
            return st.error();
    return int(zeilen.size());
}

} // namespace vz::plan
