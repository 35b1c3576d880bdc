/*
 * Finds the orders and dispositions that meet a set of search criteria and shapes them into
 * display texts and working cursors. rechercheLesen reads the headers with one statement and, if a
 * disposition criterion is set, the qualifying dispositions with a second one; it joins the two in
 * memory by order number while it walks the headers. rechercheCursorAnlegen turns that result into
 * two cursors. auftdispFuellen makes one of these cursors anew for a single order with other
 * columns, so the two fillings replace each other. The names come from procedures that read the
 * open master tables, so both reading paths open those tables and set the current session first.
 */
#include "programs/auftragutil/auftragrecherche.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/glutil/gltext.h"

#include <QHash>

#include <functional>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace vz::auftrag {

namespace {

// Lines within one display text are parted by a bare carriage return, without a line feed.
const QString kCr = QStringLiteral("\r");

// Leading blanks stay, since they belong to a key. Bound values, comparisons and hash keys all
// pass through here, so a key padded to its column width meets its unpadded form.
QString ohneBlanks(const QString &t)
{
    return vz::db::trimRight(t);
}

// For display texts only; a key to be compared or looked up goes through ohneBlanks.
QString getrimmt(const QString &t)
{
    return vz::ohneRandBlanks(t);
}

// Text keys compare exactly with trailing blanks ignored.
bool gleich(const QString &a, const QString &b)
{
    return ohneBlanks(a) == ohneBlanks(b);
}

// Orders by character code and not by number: "10" comes before "9". The result is negative, zero
// or positive.
int vergleich(const QString &a, const QString &b)
{
    return QString::compare(ohneBlanks(a), ohneBlanks(b), Qt::CaseSensitive);
}

// Tabs and line breaks count as blank here too, so a criterion holding nothing but white space is
// treated as not chosen.
bool leer(const QString &t)
{
    return ohneBlanks(t).trimmed().isEmpty();
}

// The master tables the names come from, open in the session under the
// aliases the key-description procedures read (opened read-only when the
// caller has not).
Status stammtabellenOeffnen(Session &s)
{
    // Each pair holds the table name, which is also its alias, and the index order it is opened
    // in.
    static const char *const tabellen[][2] = {{"aart", "aart_1"},         {"abam", "abam_1"},
                                              {"hhst", "hhst_1"},         {"ortsteil", "ortsteil_1"},
                                              {"strasse", "strasse_1"},   {"obje", "obje_1"},
                                              {"kost", "kost_1"}};
    for (const auto &t : tabellen) {
        const QString name = QString::fromLatin1(t[0]);
        // A cursor the caller already holds under this alias is kept with its own order and
        // options.
        if (s.cursor(name))
            continue;
        vz::db::CursorOptions o = vz::db::CursorOptions::ordered(QString::fromLatin1(t[1]));
        o.readOnly = true;
        // The first failure ends the loop; tables opened before it stay open in the session.
        if (auto c = s.use(name, name, o); !c)
            return c.error();
    }
    return {};
}

// A master row's name through its key-description procedure, and whether the
// row exists (the looked-up table stands on it).
struct Stammname {
    bool gefunden = false;
    QString bez;
};

Stammname stammname(Session &s, const char *alias, const std::function<QString()> &nachschlagen)
{
    Stammname n;
    // The look-up has to run before onRow is asked, because it moves the cursor. Asked earlier,
    // onRow would answer for the previous key.
    n.bez = nachschlagen();
    const Cursor *c = s.cursor(QString::fromLatin1(alias));
    n.gefunden = c && c->onRow();
    return n;
}

// One order header as the research reads it.
struct Kopf {
    QString auftNr;
    // kz is true for a standing order and typ for an external one, as the criteria tests and the
    // heading read them.
    bool kz = false, typ = false, eil = false;
    int status = 0;
    QString kundNr, abamNr, uhstNr, text;
};

// One disposition as the research reads it.
struct Disp {
    int dispNr = 0;
    QDate dispdat;
    int auftstatus = 0;
    QString aartNr, firmNr, straNr, objeNr, kostNr, teampNr, teamfmNr;
    double ortsNr = 0;
    QString vonUhr, vonFv, bisUhr, bisFv, text;
};

// dispAusZeile reads these sixteen columns by position, and qualifizierteDispositionen expects its
// order number right behind them. A column added, removed or moved here must be followed in both
// places.
const QString kDispSpalten = QStringLiteral(
    "\"disp_nr\", \"dispdat\", \"auftstatus\", \"aart_nr\", \"firm_nr\", \"orts_nr\", \"stra_nr\", \"obje_nr\", "
    "\"kost_nr\", \"teamp_nr\", \"teamfm_nr\", \"dispvonuhr\", \"dispvonfv\", \"dispbisuhr\", \"dispbisfv\", \"text\"");

// Fields without a value become 0, an empty text or an invalid date. Columns behind position 15
// are ignored, so both statements can share this reader.
Disp dispAusZeile(const QList<QVariant> &z)
{
    Disp d;
    d.dispNr = qRound(z.value(0).toDouble());
    d.dispdat = z.value(1).toDate();
    d.auftstatus = qRound(z.value(2).toDouble());
    d.aartNr = z.value(3).toString();
    d.firmNr = z.value(4).toString();
    d.ortsNr = z.value(5).toDouble();
    d.straNr = z.value(6).toString();
    d.objeNr = z.value(7).toString();
    d.kostNr = z.value(8).toString();
    d.teampNr = z.value(9).toString();
    d.teamfmNr = z.value(10).toString();
    d.vonUhr = z.value(11).toString();
    d.vonFv = z.value(12).toString();
    d.bisUhr = z.value(13).toString();
    d.bisFv = z.value(14).toString();
    d.text = z.value(15).toString();
    return d;
}

// The dispositions of one order by date (the order-and-date index): from
// `von` to `bis` when `von` is given, else all of them, empty dates first.
Result<QList<Disp>> dispositionenLesen(Session &s, const QString &auftNr, const QDate &von, const QDate &bis)
{
    Query q(QStringLiteral("SELECT %1 FROM {auftdisp} WHERE \"auft_nr\" = ?").arg(kDispSpalten), {ohneBlanks(auftNr)});
    // With date bounds, rows without a date drop out, since a comparison with NULL is not true.
    // The record number settles the order within one day.
    if (von.isValid())
        q.append(QStringLiteral(" AND \"dispdat\" >= ? AND \"dispdat\" <= ? ORDER BY \"dispdat\", \"vz_recno\""),
                 {von, bis});
    else
        q.append(QStringLiteral(" ORDER BY \"dispdat\" NULLS FIRST, \"vz_recno\""));
    auto r = s.query(q);
    if (!r)
        return r.error();
    QList<Disp> out;
    out.reserve(r->rows.size());
    for (const auto &z : r->rows)
        out.append(dispAusZeile(z));
    return out;
}

// The dispositions that meet the disposition criteria, of the orders from
// `vonAuftNr` to `bisAuftNr` in range mode (of every order in the full scan),
// in one statement by order and date (the order-and-date index): from the Von
// date to the Bis date when the date criterion is active, else all of them,
// empty dates first, one day in table order. The criteria are bound values;
// a person or vehicle is one keyed look-up per disposition in the engine
// (`auftpers_1`, `auftfuma_1`: the line with running number 1). Answers them
// by order number.
Result<QHash<QString, QList<Disp>>> qualifizierteDispositionen(Session &s, const Recherchekriterien &k)
{
    // The condition that is true for every row lets each criterion below be appended with AND,
    // whichever comes first.
    Query q(QStringLiteral("SELECT %1, d.\"auft_nr\" FROM {auftdisp} d WHERE 1 = 1").arg(kDispSpalten));
    // These cases must stay the same as those of the header statement in rechercheLesen. If the
    // two ranges differed, an order could be read without its dispositions and would then be
    // dropped from the list.
    if (k.bereichsmodus()) {
        if (ohneBlanks(k.vonAuftNr) == ohneBlanks(k.bisAuftNr))
            q.append(QStringLiteral(" AND d.\"auft_nr\" = ?"), {ohneBlanks(k.bisAuftNr)});
        else if (leer(k.vonAuftNr))
            q.append(QStringLiteral(" AND d.\"auft_nr\" <= ?"), {ohneBlanks(k.bisAuftNr)});
        else
            q.append(QStringLiteral(" AND d.\"auft_nr\" >= ? AND d.\"auft_nr\" <= ?"),
                     {ohneBlanks(k.vonAuftNr), ohneBlanks(k.bisAuftNr)});
    }
    // Dispositions without a date cannot pass once the date criterion is set. rechercheLesen does
    // not call this at all when Bis is missing or lies before Von.
    if (k.vonDatum.isValid())
        q.append(QStringLiteral(" AND d.\"dispdat\" >= ? AND d.\"dispdat\" <= ?"), {k.vonDatum, k.bisDatum});
    if (k.dispstatus != 0)
        q.append(QStringLiteral(" AND d.\"auftstatus\" = ?"), {k.dispstatus});
    // The column name goes into the statement text itself, so it must be a literal from this
    // function; the value is bound. A blank value adds no condition.
    const auto gleichText = [&](const char *feld, const QString &wert) {
        if (!leer(wert))
            q.append(QStringLiteral(" AND d.\"%1\" = ?").arg(QLatin1String(feld)), {ohneBlanks(wert)});
    };
    gleichText("aart_nr", k.aartNr);
    gleichText("firm_nr", k.firmNr);
    if (k.ortsNr != 0)
        q.append(QStringLiteral(" AND d.\"orts_nr\" = ?"), {k.ortsNr});
    gleichText("stra_nr", k.straNr);
    gleichText("obje_nr", k.objeNr);
    gleichText("kost_nr", k.kostNr);
    if (!leer(k.personen)) {
        // EXISTS tests for a line without joining it, so a disposition cannot appear twice.
        // Without persEinzeln the same field holds a team number and is compared with the
        // disposition itself.
        if (k.persEinzeln)
            q.append(QStringLiteral(" AND EXISTS (SELECT 1 FROM {auftpers} p WHERE p.\"auft_nr\" = d.\"auft_nr\" AND "
                                    "p.\"disp_nr\" = d.\"disp_nr\" AND p.\"pers_nr\" = ? AND p.\"lfd_nr\" = 1)"),
                     {ohneBlanks(k.personen)});
        else
            gleichText("teamp_nr", k.personen);
    }
    if (!leer(k.fuma)) {
        // The first character is the kind and the rest the number: "A123" looks for satzart "A"
        // and fuma_nr "123".
        if (k.fumaEinzeln)
            q.append(QStringLiteral(" AND EXISTS (SELECT 1 FROM {auftfuma} f WHERE f.\"auft_nr\" = d.\"auft_nr\" AND "
                                    "f.\"disp_nr\" = d.\"disp_nr\" AND f.\"fuma_nr\" = ? AND f.\"satzart\" = ? AND "
                                    "f.\"lfd_nr\" = 1)"),
                     {ohneBlanks(k.fuma.mid(1)), ohneBlanks(k.fuma.left(1))});
        else
            gleichText("teamfm_nr", k.fuma);
    }
    // Sorting within the order number by date and record number gives each list in the hash its
    // final order; nothing sorts it again later.
    q.append(QStringLiteral(" ORDER BY d.\"auft_nr\", d.\"dispdat\" NULLS FIRST, d.\"vz_recno\""));
    auto r = s.query(q);
    if (!r)
        return r.error();
    QHash<QString, QList<Disp>> out;
    // Index 16 is the order number, behind the columns 0 to 15 of kDispSpalten. It is stripped of
    // trailing blanks because rechercheLesen looks up with a key treated the same way.
    for (const auto &z : r->rows)
        out[ohneBlanks(z.value(0 + 16).toString())].append(dispAusZeile(z));
    return out;
}

// The names of one run, each key looked up once.
class Namen {
public:
    explicit Namen(Session &s) : m_s(s) {}
    Stammname operator()(const char *alias, const QString &schluessel, const std::function<QString()> &nachschlagen)
    {
        // The alias keeps equal keys of different tables apart: activity 12 is stored as "aart|12"
        // and object 12 as "obje|12".
        const QString k = QLatin1String(alias) + u'|' + ohneBlanks(schluessel);
        auto it = m_namen.constFind(k);
        // Only a miss runs the procedure. A key without a master row is remembered as well, so it
        // is not searched for again. On a hit the table's cursor does not move, so the caller must
        // use the returned values and not the cursor's row.
        if (it == m_namen.cend())
            it = m_namen.insert(k, stammname(m_s, alias, nachschlagen));
        return *it;
    }

private:
    Session &m_s;
    QHash<QString, Stammname> m_namen;
};

// The disposition's first line: number and status; the second: date and times.
QString kopfzeilen(const Disp &d)
{
    // Disposition 3 of status 2 begins with "Nr.: 3 disponiert" and four filling blanks, then the
    // second line follows after the carriage return.
    return QStringLiteral("Nr.: ") + QString::number(d.dispNr) + u' ' + dispositionsstatusText(d.auftstatus) + kCr
           + vz::datumText(d.dispdat) + u' ' + d.vonUhr + d.vonFv + QStringLiteral(" - ") + d.bisUhr + d.bisFv;
}

// `daten` and `detail` of a disposition the research listed.
RechercheDisposition rechercheZeile(Namen &namen, const QString &auftNr, const Disp &d, bool vollerLauf)
{
    // The activity line is added only if its master row exists, so daten has two or three lines
    // here. vollerLauf, true outside range mode, adds the name of the cost centre to the place
    // names.
    RechercheDisposition r;
    r.auftNr = auftNr;
    r.dispNr = d.dispNr;
    r.daten = kopfzeilen(d);
    if (!leer(d.aartNr)) {
        const Stammname a = namen("aart", d.aartNr, [&] { return bhAartbez(d.aartNr); });
        if (a.gefunden)
            r.daten += kCr + getrimmt(d.aartNr) + u'-' + getrimmt(a.bez);
    }
    QString ort;
    if (d.ortsNr != 0)
        if (const Stammname n = namen("ortsteil", QString::number(d.ortsNr), [&] { return bhOrtsbez(d.ortsNr); });
            n.gefunden)
            ort += getrimmt(n.bez);
    if (!leer(d.straNr))
        if (const Stammname n = namen("strasse", d.straNr, [&] { return bhStrabez(d.straNr); }); n.gefunden)
            ort += QStringLiteral(", ") + getrimmt(n.bez);
    if (!leer(d.objeNr))
        if (const Stammname n = namen("obje", d.objeNr, [&] { return bhObjebez(d.objeNr); }); n.gefunden)
            ort += QStringLiteral(", ") + getrimmt(n.bez);
    if (vollerLauf && !leer(d.kostNr))
        if (const Stammname n = namen("kost", d.kostNr, [&] { return bhKostbez(d.kostNr); }); n.gefunden)
            ort += QStringLiteral(", ") + getrimmt(n.bez);
    // The text is cut to its first 50 characters and the places share one line, while
    // auftragsdispositionenLesen gives each name a line of its own.
    r.zweites = d.text.left(50) + kCr + ort;
    return r;
}

// The header criteria of the full scan, in their order.
bool kopfErfuellt(const Kopf &a, const Recherchekriterien &k)
{
    if (k.kz == u'D' && !a.kz)
        return false;
    if (k.kz == u'E' && a.kz)
        return false;
    if (k.status != 0 && a.status != k.status)
        return false;
    if (k.typ == u'I' && a.typ)
        return false;
    if (k.typ == u'E' && !a.typ)
        return false;
    if (k.nurEilauftraege && !a.eil)
        return false;
    if (!leer(k.kundNr) && !gleich(a.kundNr, k.kundNr))
        return false;
    // Both ends belong to the range, and they are compared as text: from "10" to "20" the offices
    // "10", "15" and "20" pass, while "9" fails because it sorts after "20". An order without an
    // office sorts before a filled Von and fails too.
    if (!leer(k.vonAbamNr) && (vergleich(a.abamNr, k.vonAbamNr) < 0 || vergleich(a.abamNr, k.bisAbamNr) > 0))
        return false;
    if (!leer(k.vonUhstNr) && (vergleich(a.uhstNr, k.vonUhstNr) < 0 || vergleich(a.uhstNr, k.bisUhstNr) > 0))
        return false;
    return true;
}

RechercheAuftrag auftragZeile(Namen &namen, const Kopf &a)
{
    RechercheAuftrag r;
    r.auftNr = a.auftNr;
    // Padding the number to 20 characters after the two-character prefix makes the office name
    // start at the same position for all numbers of up to 20 characters.
    r.auft = (a.kz ? QStringLiteral("D-") : QStringLiteral("E-")) + a.auftNr.leftJustified(20, u' ');
    // The carriage return belongs to the office part, so the budget post moves to a second line
    // only when an office was found.
    if (!leer(a.abamNr))
        if (const Stammname n = namen("abam", a.abamNr, [&] { return bhAbambez(a.abamNr); }); n.gefunden)
            r.auft += u' ' + getrimmt(a.abamNr) + u'-' + getrimmt(n.bez) + kCr;
    if (!leer(a.uhstNr))
        if (const Stammname n = namen("hhst", a.uhstNr, [&] { return bhhhstbez(QStringLiteral("U"), a.uhstNr); });
            n.gefunden)
            r.auft += u' ' + getrimmt(a.uhstNr) + u'-' + getrimmt(n.bez);
    // 250 is the width of the auft column that rechercheCursorAnlegen creates; the cut keeps the
    // heading within it.
    r.auft = r.auft.left(250);
    r.text = glMemofilter(a.text);
    return r;
}

// The statement must deliver the lower key in its first column and the upper one in its second.
// MIN and MAX over an empty table still give one row, holding NULLs, which become empty texts.
Result<Schluesselbereich> bereich(Session &s, const QString &sql, const QVariantList &werte = {})
{
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    Schluesselbereich b;
    if (!r->rows.isEmpty()) {
        b.von = r->rows.front().value(0).toString();
        b.bis = r->rows.front().value(1).toString();
    }
    return b;
}

// The test lets a first run pass, when no earlier cursor exists.
void alteSchliessen(Session &s, const QString &alias)
{
    if (s.cursor(alias))
        s.close(alias);
}

} // namespace

// Bis alone decides. A Von number without Bis leaves the full scan on, and the scan does not look
// at Von.
bool Recherchekriterien::bereichsmodus() const
{
    return !leer(bisAuftNr);
}

// Has to name each criterion qualifizierteDispositionen applies. One left out here would have no
// effect when chosen on its own, because the dispositions would not be read. The persEinzeln and
// fumaEinzeln switches only say how a filled field is read and count for nothing alone.
bool Recherchekriterien::dispositionskriterien() const
{
    return vonDatum.isValid() || dispstatus != 0 || !leer(aartNr) || !leer(firmNr) || ortsNr != 0 || !leer(straNr)
           || !leer(objeNr) || !leer(kostNr) || !leer(personen) || !leer(fuma);
}

QString keineAuftraegeText()
{
    return QStringLiteral("Keine entsprechenden Aufträge gefunden !");
}

QString dispositionsstatusText(int auftstatus)
{
    static const char *const texte[] = {"angelegt",       "disponiert", "in Arbeit", "erledigt",
                                        "nachkalkuliert", "fakturiert", "integriert"};
    // The codes start at 1 and the array at 0: status 3 takes entry 2, "in Arbeit", and gets five
    // blanks. The width of 14 is the length of the longest text, "nachkalkuliert".
    const QString t = auftstatus >= 1 && auftstatus <= 7 ? QString::fromLatin1(texte[auftstatus - 1]) : QString();
    return t.leftJustified(14, u' ');
}

Result<Rechercheergebnis> rechercheLesen(Session &s, const Recherchekriterien &k)
{
    if (Status st = stammtabellenOeffnen(s); !st)
        return st.error();
    // The name procedures take no session argument; this makes the given session the current one
    // until the function returns.
    vz::db::CurrentSessionScope aktuell(s);
    const bool bereichsmodus = k.bereichsmodus();
    // step 3: one read of the order headers in order number
    Query q(QStringLiteral("SELECT \"auft_nr\", \"kz\", \"typ\", \"status\", \"eilauftrag\", \"kund_nr\", \"abam_nr\", "
                           "\"uhst_nr\", \"auft_text\" FROM {auftkopf}"));
    // Order numbers are text, so a range from "10" to "20" also takes in "100".
    if (bereichsmodus) {
        if (ohneBlanks(k.vonAuftNr) == ohneBlanks(k.bisAuftNr))
            q.append(QStringLiteral(" WHERE \"auft_nr\" = ?"), {ohneBlanks(k.bisAuftNr)});
        else if (leer(k.vonAuftNr))
            q.append(QStringLiteral(" WHERE \"auft_nr\" <= ?"), {ohneBlanks(k.bisAuftNr)});
        else
            q.append(QStringLiteral(" WHERE \"auft_nr\" >= ? AND \"auft_nr\" <= ?"),
                     {ohneBlanks(k.vonAuftNr), ohneBlanks(k.bisAuftNr)});
    }
    q.append(QStringLiteral(" ORDER BY \"auft_nr\""));
    auto koepfe = s.query(q);
    if (!koepfe)
        return koepfe.error();

    // Without a disposition criterion no dispositions are read or listed, and the headers alone
    // decide which orders appear.
    const bool mitDisp = k.dispositionskriterien();
    // a Von date without Bis (or before it): no disposition can qualify
    const bool datumLeer = k.vonDatum.isValid() && (!k.bisDatum.isValid() || k.bisDatum < k.vonDatum);
    // Stays empty when the date range cannot match. Each order is then skipped in the loop below,
    // and the caller gets an empty result instead of an error.
    QHash<QString, QList<Disp>> disps;
    if (mitDisp && !datumLeer) {
        auto d = qualifizierteDispositionen(s, k);
        if (!d)
            return d.error();
        disps = std::move(*d);
    }
    Namen namen(s);
    Rechercheergebnis e;
    for (const auto &z : koepfe->rows) {
        Kopf a;
        a.auftNr = z.value(0).toString();
        a.kz = z.value(1).toBool();
        a.typ = z.value(2).toBool();
        a.status = qRound(z.value(3).toDouble());
        a.eil = z.value(4).toBool();
        a.kundNr = z.value(5).toString();
        a.abamNr = z.value(6).toString();
        a.uhstNr = z.value(7).toString();
        a.text = z.value(8).toString();
        // step 4
        if (!bereichsmodus && !kopfErfuellt(a, k))
            continue;
        // step 5: listed when one of its dispositions qualified
        if (mitDisp) {
            // An order missing from the hash has no qualifying disposition and is left out
            // together with its header.
            const auto it = disps.constFind(ohneBlanks(a.auftNr));
            if (it == disps.cend() || it->isEmpty())
                continue;
            for (const Disp &d : *it)
                e.dispositionen.append(rechercheZeile(namen, a.auftNr, d, !bereichsmodus));
        }
        // step 6
        e.auftraege.append(auftragZeile(namen, a));
    }
    return e;
}

Status rechercheCursorAnlegen(Session &s, const Rechercheergebnis &ergebnis)
{
    // Both old cursors go before a new one is made. After an error further down, curDispRecherche
    // may exist without curRecherche, so a caller must not use either of them then.
    alteSchliessen(s, QStringLiteral("curDispRecherche"));
    alteSchliessen(s, QStringLiteral("curRecherche"));
    auto disp = s.createCursor(QStringLiteral("curDispRecherche"),
                               QStringLiteral("DATEN M,DETAIL M,AUFT_NR C (20),DISP_NR I"), {},
                               vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
    if (!disp)
        return disp.error();
    for (const RechercheDisposition &d : ergebnis.dispositionen) {
        vz::db::RowValues z;
        z.insert(QStringLiteral("daten"), d.daten);
        z.insert(QStringLiteral("detail"), d.zweites);
        z.insert(QStringLiteral("auft_nr"), d.auftNr);
        z.insert(QStringLiteral("disp_nr"), d.dispNr);
        if (Status st = (*disp)->append(z); !st)
            return st;
    }
    // One save covers all rows appended under table buffering; only then is the cursor set on its
    // first row.
    if (Status st = (*disp)->save(); !st)
        return st;
    if (Status st = (*disp)->first(); !st)
        return st;
    auto kopf = s.createCursor(QStringLiteral("curRecherche"), QStringLiteral("AUFT C (250),TEXT M,AUFT_NR C (20)"), {},
                               vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
    if (!kopf)
        return kopf.error();
    for (const RechercheAuftrag &a : ergebnis.auftraege) {
        vz::db::RowValues z;
        z.insert(QStringLiteral("auft"), a.auft);
        z.insert(QStringLiteral("text"), a.text);
        z.insert(QStringLiteral("auft_nr"), a.auftNr);
        if (Status st = (*kopf)->append(z); !st)
            return st;
    }
    if (Status st = (*kopf)->save(); !st)
        return st;
    if (Status st = (*kopf)->first(); !st)
        return st;
    return s.select(QStringLiteral("curRecherche"));
}

Result<QList<RechercheDisposition>> auftragsdispositionenLesen(Session &s, const QString &auftNr)
{
    if (Status st = stammtabellenOeffnen(s); !st)
        return st.error();
    vz::db::CurrentSessionScope aktuell(s);
    // The two empty dates mean no date limit, so undated dispositions are included.
    auto disps = dispositionenLesen(s, auftNr, {}, {});
    if (!disps)
        return disps.error();
    QList<RechercheDisposition> out;
    for (const Disp &d : *disps) {
        RechercheDisposition r;
        r.auftNr = auftNr;
        r.dispNr = d.dispNr;
        // The names are fetched directly here, without the per-run store of rechercheLesen and
        // without asking whether the row exists.
        const QString aart = leer(d.aartNr) ? QString() : bhAartbez(d.aartNr);
        r.daten = kopfzeilen(d) + kCr + getrimmt(d.aartNr) + u'-' + aart;
        const QString ort = d.ortsNr != 0 ? bhOrtsbez(d.ortsNr) : QString();
        const QString stra = leer(d.straNr) ? QString() : bhStrabez(d.straNr);
        const QString obje = leer(d.objeNr) ? QString() : bhObjebez(d.objeNr);
        const QString kost = leer(d.kostNr) ? QString() : bhKostbez(d.kostNr);
        // An empty name still gets its line, so district, street, object and cost centre keep
        // their places behind the text.
        r.zweites = glMemofilter(d.text) + kCr + ort + kCr + stra + kCr + obje + kCr + kost;
        out.append(r);
    }
    return out;
}

Result<bool> auftdispFuellen(Session &s, const QString &auftNr)
{
    // Reading comes before closing, so a failed read leaves the earlier curDispRecherche as it
    // was.
    auto zeilen = auftragsdispositionenLesen(s, auftNr);
    if (!zeilen)
        return zeilen.error();
    alteSchliessen(s, QStringLiteral("curDispRecherche"));
    // The second memo is called daten2 here but detail in rechercheCursorAnlegen; whoever reads
    // the cursor must know which of the two filled it.
    auto disp = s.createCursor(QStringLiteral("curDispRecherche"),
                               QStringLiteral("DATEN M,DATEN2 M,AUFT_NR C (20),DISP_NR I"), {},
                               vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
    if (!disp)
        return disp.error();
    for (const RechercheDisposition &d : *zeilen) {
        vz::db::RowValues z;
        z.insert(QStringLiteral("daten"), d.daten);
        z.insert(QStringLiteral("daten2"), d.zweites);
        z.insert(QStringLiteral("auft_nr"), d.auftNr);
        z.insert(QStringLiteral("disp_nr"), d.dispNr);
        if (Status st = (*disp)->append(z); !st)
            return st.error();
    }
    if (Status st = (*disp)->save(); !st)
        return st.error();
    if (Status st = (*disp)->first(); !st)
        return st.error();
    // False is no error: the cursor then exists and is empty.
    return !zeilen->isEmpty();
}

Result<Schluesselbereich> auftragsbereich(Session &s)
{
    // Lowest and highest are meant as text, the same way the range search compares: of "2" and
    // "10", "10" is the first.
    return bereich(s, QStringLiteral("SELECT MIN(\"auft_nr\"), MAX(\"auft_nr\") FROM {auftkopf}"));
}

Result<Schluesselbereich> aemterbereich(Session &s)
{
    return bereich(s, QStringLiteral("SELECT MIN(\"abam_nr\"), MAX(\"abam_nr\") FROM {abam}"));
}

Result<Schluesselbereich> unterabschnittsbereich(Session &s)
{
    return bereich(s, QStringLiteral("SELECT MIN(\"hhst_nr\"), MAX(\"hhst_nr\") FROM {hhst} WHERE \"typ\" = ?"),
                   {QStringLiteral("U")});
}

} // namespace vz::auftrag
