/*
 * Reads articles into plain row values, formats them for the screen and the print record, and
 * recomputes the stock totals. materialzeilenLesen() works in two passes: it first collects the
 * rows together with their supplier and unit keys, then fetches the names in batches and fills
 * them in. From then on a Materialzeile needs no database, and its methods derive colour, columns
 * and tool tip from its own fields. bestaendeNeuErmitteln() stands apart from this and changes the
 * database in a transaction of its own.
 */
#include "programs/lagerutil/materialuebersicht.h"

#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/lagerutil/belegliste.h"

#include <QSet>

#include <array>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;

namespace {

// Keys per statement of the name look-ups.
constexpr int kSchluesselJeAbfrage = 400;

// Pictures are written with a comma for thousands and a point for decimals, and the format swaps
// the two for display: 1234.5 appears as 1.234,50. The parsed masks are cached by the address of
// the picture, not by its text, so callers must pass constants that live as long as the program,
// such as those below.
QString zahl(double wert, const char *bild)
{
    static const vz::XbildFormat format = [] {
        vz::XbildFormat f;
        f.point = u',';
        f.separator = u'.';
        return f;
    }();
    // the pictures of the overview, each parsed once
    static QHash<const char *, vz::XbildNumberMask> masken;
    auto it = masken.find(bild);
    if (it == masken.end())
        it = masken.insert(bild, vz::XbildNumberMask(vz::splitXbild(QString::fromLatin1(bild))));
    return vz::xbildNumber(wert, *it, format);
}

const char *const kMenge = "########.## ";
const char *const kPreis = "##,###.## ";
const char *const kBetrag = "##,###,###.## ";
const char *const kDurchschnitt = "###,###.## ";

// The names of the keys `schluessel` from `tabelle`: `sql` selects the key and
// the name parts with a trailing "IN (%1)" for the keys' markers.
template <typename Schluessel, typename Lesen>
vz::db::Status namenLesen(vz::db::Session &s, const QString &sql, const QList<Schluessel> &schluessel, Lesen lesen)
{
    // Works through the keys in slices: 950 keys give statements with 400, 400 and 150 markers. An
    // empty key list runs no statement at all, which avoids an empty IN list. `lesen` is called
    // for rows found, so a key without a record goes unreported.
    for (qsizetype ab = 0; ab < schluessel.size(); ab += kSchluesselJeAbfrage) {
        const qsizetype n = qMin<qsizetype>(kSchluesselJeAbfrage, schluessel.size() - ab);
        QStringList marken;
        QVariantList binds;
        for (qsizetype i = 0; i < n; ++i) {
            marken << QStringLiteral("?");
            binds << QVariant::fromValue(schluessel.at(ab + i));
        }
        auto r = s.query(Query(sql.arg(marken.join(u',')), binds));
        if (!r)
            return r.error();
        for (const auto &z : r->rows)
            lesen(z);
    }
    return {};
}

QString kurz(const QString &text)
{
    return text.left(20);
}

} // namespace

// The minimum is tested first, so red wins when both levels are reached. With a minimum of 5 and a
// reorder level of 10, a stock of 5 is red, 8 is blue and 11 is normal.
Materialschrift Materialzeile::schrift() const
{
    if (!lager)
        return Materialschrift::Normal;
    if (bestand <= minbest)
        return Materialschrift::Rot;
    if (bestand <= meldbest)
        return Materialschrift::Blau;
    return Materialschrift::Normal;
}

// A text of blanks counts as no second supplier, just like an empty one.
bool Materialzeile::hatZweiteZeile() const
{
    for (QChar c : zweiterLieferant)
        if (c != u' ')
            return true;
    return false;
}

QString Materialzeile::zweiteZeile() const
{
    if (!hatZweiteZeile())
        return QString();
    return zweiterLieferant + QStringLiteral(" EK: ") + zahl(eekpreis2, kPreis);
}

// Without a second line the carriage return is left out too, so the cell stays a single line.
QString Materialzeile::lieferantenzelle() const
{
    const QString zweite = zweiteZeile();
    return zweite.isEmpty() ? lieferant : lieferant + u'\r' + zweite;
}

QString Materialzeile::spalte(int nr) const
{
    switch (nr) {
    case 2: return arti_nr;
    case 3: return bez;
    case 5: return zahl(bestand, kMenge);
    case 6: return einheit;
    case 7: return zahl(evkpreis, kPreis);
    case 8: return lieferantenzelle();
    case 9: return zahl(eekpreis1, kPreis);
    default: return QString();
    }
}

QString Materialzeile::statistikspalte(int nr) const
{
    switch (nr) {
    case 2: return arti_nr;
    case 3: return bez;
    case 4: return zahl(mgzujahr, kMenge);
    case 5: return zahl(mgabjahr, kMenge);
    case 6: return zahl(ebgzujahr, kBetrag);
    case 7: return zahl(ebgabjahr, kBetrag);
    case 8: return zahl(eekdsjahr, kDurchschnitt);
    case 9: return zahl(evkdsjahr, kDurchschnitt);
    default: return QString();
    }
}

// Column numbers start at 1 and list indexes at 0: column 5 is found at index 4. Columns without a
// text still take their place as empty strings.
QStringList Materialzeile::spalten() const
{
    QStringList out;
    for (int nr = 1; nr <= kMaterialspalten; ++nr)
        out << spalte(nr);
    return out;
}

QStringList Materialzeile::statistik() const
{
    QStringList out;
    for (int nr = 1; nr <= kMaterialspalten; ++nr)
        out << statistikspalte(nr);
    return out;
}

QString Materialzeile::tipp() const
{
    return vz::db::trimRight(arti_nr) + u' ' + bez;
}

// Both ways of reading feed the same lambda `aufnehmen`, which gets an accessor from field number
// to value. Filtering, the row cap and conversions therefore exist once and cannot differ between
// the two.
Result<Materialliste> materialzeilenLesen(vz::db::Session &sitzung, vz::db::Cursor &artikel, bool deaktivierte,
                                          int hoechstens)
{
    // the fields a row takes, in this order
    static const char *const kFelder[] = {"arti_nr",   "bez",       "einheit",   "lager",     "bestand",
                                          "minbest",   "meldbest",  "evkpreis",  "lief_nr1",  "eekpreis1",
                                          "lief_nr2",  "eekpreis2", "mgzujahr",  "mgabjahr",  "ebgzujahr",
                                          "ebgabjahr", "eekdsjahr", "evkdsjahr", "deaktiv"};
    // The order must match kFelder exactly, because these numbers index its entries. `Felder` at
    // the end is the count and sizes the index table below; a new field needs an entry at the same
    // place in both.
    enum { Nr, Bez, Einheit, Lager, Bestand, Min, Meld, Vk, Lief1, Ek1, Lief2, Ek2, MgZu, MgAb, BgZu, BgAb, EkDs, VkDs,
           Deaktiv, Felder };
    const vz::db::TableDef &def = artikel.table();
    const vz::db::FieldDef *nummer = def.field(QStringLiteral("arti_nr"));
    // Stays 0 when the cursor has no such field; the number is then not padded.
    const int breite = nummer ? nummer->width : 0;

    Materialliste out;
    // `lieferanten` and `einheiten` run parallel to `out.zeilen`: entry i belongs to row i, so the
    // three must be appended together. The sets hold every key once for the name look-ups.
    QList<std::array<QString, 2>> lieferanten;
    QList<int> einheiten;
    QSet<QString> lieferSchluessel;
    QSet<int> einheitSchluessel;
    // one row from its values in the order of kFelder; false once the cap is reached
    const auto aufnehmen = [&](const auto &wert) {
        const bool deaktiv = wert(Deaktiv).toBool();
        // Tested before the cap, so that a hidden article neither takes a place nor marks the list
        // as cut off.
        if (deaktiv && !deaktivierte)
            return true;
        // The cap is noticed at the first row too many. With a cap of 500, exactly 500 listable
        // articles leave the flag unset; the 501st sets it and stops the reading.
        if (out.zeilen.size() == hoechstens) {
            out.abgeschnitten = true;
            return false;
        }
        Materialzeile z;
        // Padding to the field width gives the same text whichever way the row was read; a longer
        // value is not cut.
        z.arti_nr = wert(Nr).toString().leftJustified(breite, u' ');
        z.bez = wert(Bez).toString().trimmed();
        z.deaktiv = deaktiv;
        z.lager = wert(Lager).toBool();
        z.bestand = wert(Bestand).toDouble();
        z.minbest = wert(Min).toDouble();
        z.meldbest = wert(Meld).toDouble();
        z.evkpreis = wert(Vk).toDouble();
        z.eekpreis1 = wert(Ek1).toDouble();
        z.eekpreis2 = wert(Ek2).toDouble();
        z.mgzujahr = wert(MgZu).toDouble();
        z.mgabjahr = wert(MgAb).toDouble();
        z.ebgzujahr = wert(BgZu).toDouble();
        z.ebgabjahr = wert(BgAb).toDouble();
        z.eekdsjahr = wert(EkDs).toDouble();
        z.evkdsjahr = wert(VkDs).toDouble();
        // The keys are trimmed here and again when the names arrive, so both sides meet in the
        // hash despite padding.
        const std::array<QString, 2> lief{wert(Lief1).toString().trimmed(), wert(Lief2).toString().trimmed()};
        for (const QString &l : lief)
            if (!l.isEmpty())
                lieferSchluessel.insert(l);
        const int einheit = wert(Einheit).toInt();
        einheitSchluessel.insert(einheit);
        lieferanten.append(lief);
        einheiten.append(einheit);
        out.zeilen.append(std::move(z));
        return true;
    };

    // A working cursor that writes at once and shows its rows in their order
    // holds what its table stores: read with one statement of the fields the
    // rows take. Any other cursor is read row by row.
    if (artikel.isWorkingCursor() && artikel.buffering() == vz::db::Buffering::None && !artikel.hasChanges()
        && artikel.order().isEmpty() && artikel.filter().isTrue()) {
        // The conditions above matter: pending changes, a filter or an index order of the cursor
        // would not show in this statement. Sorting by record number reproduces the sequence of an
        // unordered cursor.
        QStringList spalten;
        for (const char *f : kFelder)
            spalten << u'"' + QString::fromLatin1(f) + u'"';
        auto r = sitzung.query(Query(QStringLiteral("SELECT %1 FROM {%2} ORDER BY \"%3\"")
                                         .arg(spalten.join(QStringLiteral(", ")), artikel.alias(), vz::db::recnoColumn())));
        if (!r)
            return r.error();
        // The columns were selected in the order of kFelder, so the field number is also the
        // position in the result row.
        for (const QList<QVariant> &z : std::as_const(r->rows))
            if (!aufnehmen([&z](int i) { return z.value(i); }))
                break;
    } else {
        // Resolves the field positions once instead of for each row. A field the cursor lacks gets
        // a negative index and is read as an empty value, which becomes 0, false or an empty text.
        int index[Felder];
        for (int i = 0; i < Felder; ++i)
            index[i] = def.fieldIndex(QString::fromLatin1(kFelder[i]));
        vz::db::Status s = artikel.first();
        while (s && artikel.onRow()) {
            const QList<QVariant> w = artikel.values();
            // Leaving at the cap keeps `s` successful, so the check after the loop reports real
            // read errors only.
            if (!aufnehmen([&](int i) { return index[i] >= 0 ? w.value(index[i]) : QVariant(); }))
                break;
            s = artikel.skip();
        }
        if (!s)
            return s.error();
    }
    // The row-by-row reading leaves the cursor at the end or at the cap; the caller gets it back
    // at the top.
    if (const vz::db::Status anfang = artikel.first(); !anfang)
        return anfang.error();

    QHash<QString, QString> lieferNamen;
    if (const vz::db::Status n = namenLesen(
            sitzung, QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\", \"name3\" FROM {lief} WHERE \"lief_nr\" IN (%1)"),
            lieferSchluessel.values(),
            [&](const QList<QVariant> &z) {
                lieferNamen.insert(z.value(0).toString().trimmed(),
                                   lieferantenText(z.value(1).toString(), z.value(2).toString(), z.value(3).toString()));
            });
        !n)
        return n.error();
    QHash<int, QString> einheitNamen;
    if (const vz::db::Status n = namenLesen(
            sitzung, QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" IN (%1)"),
            einheitSchluessel.values(),
            [&](const QList<QVariant> &z) { einheitNamen.insert(z.value(0).toInt(), z.value(1).toString().trimmed()); });
        !n)
        return n.error();

    for (qsizetype i = 0; i < out.zeilen.size(); ++i) {
        Materialzeile &z = out.zeilen[i];
        // A supplier without a record, or no supplier at all, gives an empty text and no error.
        z.lieferant = kurz(lieferNamen.value(lieferanten.at(i)[0]));
        if (!lieferanten.at(i)[1].isEmpty())
            z.zweiterLieferant = kurz(lieferNamen.value(lieferanten.at(i)[1]));
        z.einheit = einheitNamen.value(einheiten.at(i));
    }
    return out;
}

QString materialDruckfelder()
{
    return QStringLiteral("arti_nr C (20),bez C (50),Lager L,Bestand N (15,2),Einheit C (50),VK_Preis B (2),"
                          "Lieferant C (250),EK_Preis B (2)");
}

// Numbers go in as rounded values and not as formatted texts, so a spreadsheet can calculate with
// them. The price inside the second supplier line is the exception: it is text from zweiteZeile(),
// whose picture ends in a blank, hence the trimming.
vz::db::RowValues materialDruckzeile(const Materialzeile &zeile)
{
    QString lieferant = zeile.lieferant.trimmed();
    if (const QString zweite = zeile.zweiteZeile(); !zweite.isEmpty())
        lieferant += u'\r' + zweite.trimmed();
    return {{QStringLiteral("arti_nr"), zeile.arti_nr.trimmed()},
            {QStringLiteral("bez"), zeile.bez},
            {QStringLiteral("lager"), zeile.lager},
            {QStringLiteral("bestand"), vz::runden(zeile.bestand, 2)},
            {QStringLiteral("einheit"), zeile.einheit},
            {QStringLiteral("vk_preis"), vz::runden(zeile.evkpreis, 2)},
            {QStringLiteral("lieferant"), lieferant},
            {QStringLiteral("ek_preis"), vz::runden(zeile.eekpreis1, 2)}};
}

Result<qint64> bestaendeNeuErmitteln(vz::db::Session &sitzung)
{
    // Each early return below leaves before the commit, so the transaction ends without keeping a
    // change.
    vz::db::Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    // Both tables are held before the sums are formed, so no booking can come between reading
    // `artibest` and writing `arti`.
    for (const char *tabelle : {"artibest", "arti"})
        if (const vz::db::Status s = vz::db::takeForSoleUse(sitzung, QString::fromLatin1(tabelle)); !s)
            return s.error();
    // The sum is rounded to two decimals: rows of 2.50 and 1.25 give 3.75. Without rows SUM yields
    // NULL, which COALESCE turns into 0. There is no WHERE on the update itself, so the count
    // returned covers all articles, including those whose stock was already right.
    auto n = sitzung.execute(Query(QStringLiteral(
        "UPDATE {arti} SET \"bestand\" = COALESCE((SELECT ROUND(SUM(b.\"bestand\"), 2) FROM {artibest} b "
        "WHERE b.\"arti_nr\" = {arti}.\"arti_nr\"), 0)")));
    if (!n)
        return n.error();
    if (const vz::db::Status s = t.commit(); !s)
        return s.error();
    return *n;
}

} // namespace vz::lager
