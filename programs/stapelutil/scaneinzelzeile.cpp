/*
 * Moves one line of a scanner batch between the cursor named by `kCurScanStapel` and an
 * `Einzelzeile` that can be edited on its own. Reading keeps a key only when its master record is
 * found, and saving writes the struct back to the marked row or appends it as a new one. Saving
 * doesn't run the check, so the caller has to call `einzelzeilePruefen` beforehand. The remaining
 * functions answer what comes up while editing: duration, names, defaults from an order, catalogue
 * entry. Master tables are only read here, and database errors go back to the caller.
 */
#include "programs/stapelutil/scaneinzelzeile.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/scanpruefung.h"
#include "programs/stapelutil/stapeldauer.h"

#include <cmath>
#include <optional>

namespace vz::stap {

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

// Hours as hundredths in four places: 9.5 gives " 950". From 100 hours on, or below zero, the
// field can't hold the value and shows asterisks.
QString einzelzeileMaximumText(double maxStunden)
{
    // Rounded, not cut off, because binary fractions can fall just short: 0.29 * 100 is slightly
    // less than 29.
    const qint64 hundertstel = qRound64(maxStunden * 100.0);
    if (hundertstel < 0 || hundertstel > 9999)
        return QStringLiteral("****");
    return QString::number(hundertstel).rightJustified(4, u' ');
}

// Inverse of `einzelzeileMaximumText`: " 950" gives 9.5. Blank text, the asterisks, zero and
// negative values all fall back to 10 hours.
double einzelzeileMaximum(const QString &text)
{
    bool ok = false;
    const double wert = text.trimmed().toDouble(&ok) / 100.0;
    return ok && wert > 0 ? wert : 10.0;
}

// Runs through every rule instead of stopping at the first failure, so both texts can appear
// together. Missing fields only clear `ok` and add no text; a caller must test `ok`, not whether
// `fehler` is empty.
Einzelpruefung einzelzeilePruefen(const Einzelzeilenregeln &regeln, const Einzelzeile &z, double maximum)
{
    Einzelpruefung p;
    const auto leer = [](const QString &s) { return s.trimmed().isEmpty(); };
    // Under this rule order and object are needed together; one of them alone fails.
    if (regeln.aok && (leer(z.obje_nr) || leer(z.auft_nr)))
        p.ok = false;
    if (leer(z.aart_nr))
        p.ok = false;
    if (regeln.objektPflicht && leer(z.obje_nr))
        p.ok = false;
    if (!z.dispdat.isValid())
        p.ok = false;
    if (z.dispanzstd == 0)
        p.ok = false;
    // The maximum itself is still allowed: with 10, a line of 10 hours passes and 10.01 fails.
    if (z.dispanzstd > maximum) {
        p.ok = false;
        p.fehler << kEinzelZeitZuGross.toString();
    }
    if (regeln.stundenMinuten && !stundenMinutenGueltig(z.dispanzstd)) {
        p.ok = false;
        p.fehler << kEinzelUngueltigeUhrzeit.toString();
    }
    return p;
}

// Gives 0 as soon as one of the two times is empty, so a half-filled pair yields no hours;
// `einzelzeilePruefen` refuses a line with 0 hours.
double einzelzeileDauer(const QString &von, const QString &bis)
{
    if (uhrzeitLeer(von) || uhrzeitLeer(bis))
        return 0;
    return mtMinutenInStunden(mtDauerInMinuten(von, bis));
}

// Builds the complete set of edited fields first and writes it in a single step at the end, so a
// failing query leaves the batch row as it was. `markiert` matters only when editing.
Status einzelzeileSpeichern(Session &sitzung, const Einzelzeilenregeln &regeln, Einzelmodus modus, const Einzelzeile &z,
                            qint64 markiert)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;

    // batch and persons: the first row for a new line, else the marked one
    if (Status st = modus == Einzelmodus::Neu ? c.first() : c.go(markiert); !st)
        return st;
    // A new line also needs an existing row, since batch number and persons are copied from it; an
    // empty batch ends here.
    if (!c.onRow())
        return vz::db::Error{0, QStringLiteral("Die Zeile des Stapels ist nicht mehr vorhanden."), {}, {}};
    // Held as a copy, so the old values stay at hand whatever happens to the cursor's position.
    const RowValues quelle = c.row();

    RowValues neu;
    const auto setzen = [&](const char *feld, const QVariant &wert) { neu.insert(QString::fromLatin1(feld), wert); };
    setzen("auft_nr", z.auft_nr.trimmed());
    setzen("auft_text", z.auft_text);
    setzen("aart_nr", z.aart_nr.trimmed());
    setzen("aart_bez", z.aart_bez);
    // An invalid date is stored as a null that still carries the date type.
    setzen("dispdat", z.dispdat.isValid() ? QVariant(z.dispdat) : QVariant(QMetaType(QMetaType::QDate)));
    setzen("dispanzstd", z.dispanzstd);
    setzen("dispvonuhr", z.dispvonuhr);
    setzen("dispbisuhr", z.dispbisuhr);
    setzen("obje_nr", z.obje_nr.trimmed());
    setzen("obje_bez", z.obje_bez);
    setzen("auftobje", z.auftobje.trimmed());
    // These fields come from the source row and not from `z`; when editing they are written back
    // unchanged.
    for (const char *feld : {"stapel", "pers_nr", "pers_nr2", "pers_nr3", "pers_nr4", "pers_nr5"})
        setzen(feld, quelle.value(QString::fromLatin1(feld)));

    // the cost centre: the order's where the installation takes it, else the
    // line's own (a new line has none)
    if (regeln.kostAusAuft) {
        // The left join keeps the order's cost centre number even if `kost` has no such record;
        // only the name is then blank. An order that isn't found blanks both, also on an existing
        // line.
        auto r = sitzung.query(Query(QStringLiteral("SELECT a.\"kost_nr\", k.\"bez\" FROM {auftkopf} a LEFT JOIN {kost} k "
                                                    "ON k.\"kost_nr\" = a.\"kost_nr\" WHERE a.\"auft_nr\" = ?"),
                                     {z.auft_nr.trimmed()}));
        if (!r)
            return r.error();
        const bool da = !r->rows.isEmpty();
        setzen("kost_nr", da ? r->rows.first().value(0).toString().trimmed() : QString());
        setzen("kost_bez", da ? r->rows.first().value(1).toString().trimmed() : QString());
    } else if (modus == Einzelmodus::Neu) {
        setzen("kost_nr", QString());
        setzen("kost_bez", QString());
    } else {
        // Without the rule an edited line keeps its cost centre, even when its order was changed.
        setzen("kost_nr", quelle.value(QStringLiteral("kost_nr")));
        setzen("kost_bez", quelle.value(QStringLiteral("kost_bez")));
    }

    // Each used slot gets the full hours of the line, not a share: 8 hours with two vehicles give
    // `fmstd1` = 8 and `fmstd2` = 8. The number alone decides whether a slot is used. Unused slots
    // are written as blank and 0, so a vehicle removed while editing leaves nothing behind.
    for (int n = 1; n <= 4; ++n) {
        const Einzelzeile::Fahrzeug &f = z.fahrzeuge[size_t(n - 1)];
        const bool belegt = !f.fm.trimmed().isEmpty();
        neu.insert(QStringLiteral("fmart%1").arg(n), belegt ? f.fmart.trimmed() : QString());
        neu.insert(QStringLiteral("fm%1").arg(n), f.fm.trimmed());
        neu.insert(QStringLiteral("fmbez%1").arg(n), belegt ? f.fmbez : QString());
        neu.insert(QStringLiteral("fmstd%1").arg(n), belegt ? z.dispanzstd : 0.0);
    }

    // Replaces the row reached by `go(markiert)` above; nothing in between may move this cursor.
    if (modus == Einzelmodus::Bearbeiten)
        return c.replace(neu);
    return c.append(neu);
}

namespace {

using Satz = std::optional<RowValues>;

// Has three outcomes: an error, an empty optional when no row matches, or the first row. Callers
// therefore test the result first and then the optional inside it.
Result<Satz> einSatz(Session &s, const QString &sql, const QVariantList &werte)
{
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return Satz{};
    RowValues z;
    // Field names are put in lower case so that lookups with lower-case literals match however the
    // database reports them.
    for (int i = 0; i < r->fields.size(); ++i)
        z.insert(r->fields[i].name.toLower(), r->rows.first().value(i));
    return Satz{z};
}

// A field that isn't in the row gives an empty string, the same as a blank one.
QString text(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toString().trimmed();
}

} // namespace

// The outer trim removes the joining blank when one part is empty: "" and "Kran" give "Kran".
QString fahrzeugname(const QString &bez1, const QString &bez2)
{
    return (bez1.trimmed() + u' ' + bez2.trimmed()).trimmed();
}

// Names are taken afresh from the master tables, not from the batch row. A key without a master
// record comes back empty together with its name, so it has to be chosen again.
Result<Einzelzeile> einzelzeileLesen(Session &sitzung, Einzelmodus modus, qint64 markiert)
{
    auto cur = sitzung.cursorOrError(QString(kCurScanStapel));
    if (!cur)
        return cur.error();
    Cursor &c = **cur;
    if (Status st = c.go(markiert); !st)
        return st.error();
    if (!c.onRow())
        return vz::db::Error{0, QStringLiteral("Die Zeile des Stapels ist nicht mehr vorhanden."), {}, {}};
    const RowValues zeile = c.row();
    Einzelzeile z;
    z.dispdat = zeile.value(QStringLiteral("dispdat")).toDate();
    // A new line takes over just the date of the marked row; everything else starts with its
    // defaults.
    if (modus == Einzelmodus::Neu)
        return z;
    z.dispanzstd = zeile.value(QStringLiteral("dispanzstd")).toDouble();
    z.dispvonuhr = zeile.value(QStringLiteral("dispvonuhr")).toString();
    z.dispbisuhr = zeile.value(QStringLiteral("dispbisuhr")).toString();

    const QString auft = text(zeile, "auft_nr");
    if (!auft.isEmpty()) {
        auto a = einSatz(sitzung, QStringLiteral("SELECT \"auft_nr\", \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                         {auft});
        if (!a)
            return a.error();
        if (*a) {
            z.auft_nr = auft;
            z.auft_text = glMemofilter((*a)->value(QStringLiteral("auft_text")).toString()).trimmed().left(100);
        }
    }
    if (const QString nr = text(zeile, "aart_nr"); !nr.isEmpty()) {
        auto a = einSatz(sitzung, QStringLiteral("SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?"), {nr});
        if (!a)
            return a.error();
        if (*a) {
            z.aart_nr = nr;
            z.aart_bez = text(**a, "bez");
        }
    }
    if (const QString nr = text(zeile, "obje_nr"); !nr.isEmpty()) {
        auto o = einSatz(sitzung, QStringLiteral("SELECT \"bez\" FROM {obje} WHERE \"obje_nr\" = ?"), {nr});
        if (!o)
            return o.error();
        if (*o) {
            z.obje_nr = nr;
            z.obje_bez = text(**o, "bez");
        }
    }
    // A position is looked up together with its order, so it is dropped when the line has no
    // order.
    if (const QString pos = text(zeile, "auftobje"); !pos.isEmpty() && !auft.isEmpty()) {
        auto k = einSatz(sitzung, QStringLiteral("SELECT \"pos\" FROM {karb} WHERE \"auft_nr\" = ? AND \"pos\" = ?"),
                         {auft, pos});
        if (!k)
            return k.error();
        if (*k)
            z.auftobje = pos;
    }
    // A vehicle that isn't found leaves its own slot empty and later ones don't move up. The slot
    // hours aren't read, because saving sets them again from the line's hours.
    for (int n = 1; n <= 4; ++n) {
        const QString art = zeile.value(QStringLiteral("fmart%1").arg(n)).toString().trimmed();
        const QString nr = zeile.value(QStringLiteral("fm%1").arg(n)).toString().trimmed();
        if (nr.isEmpty())
            continue;
        auto f = einSatz(sitzung, QStringLiteral("SELECT \"bez1\", \"bez2\" FROM {fuma} WHERE \"satzart\" = ? AND "
                                                 "\"fuma_nr\" = ?"),
                         {art, nr});
        if (!f)
            return f.error();
        if (*f)
            z.fahrzeuge[size_t(n - 1)] = {art, nr, fahrzeugname(text(**f, "bez1"), text(**f, "bez2"))};
    }
    return z;
}

// Unlike `einzelzeileLesen`, this leaves the keys alone: an unknown or blank key just gives an
// empty name, and each vehicle name stands at the index of its key.
Result<Einzelnamen> einzelzeileNamen(Session &sitzung, const QString &aartNr, const QString &objeNr,
                                     const std::array<std::pair<QString, QString>, 4> &fahrzeuge)
{
    Einzelnamen n;
    if (!aartNr.trimmed().isEmpty()) {
        auto a = einSatz(sitzung, QStringLiteral("SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?"), {aartNr.trimmed()});
        if (!a)
            return a.error();
        if (*a)
            n.aart_bez = text(**a, "bez");
    }
    if (!objeNr.trimmed().isEmpty()) {
        auto o = einSatz(sitzung, QStringLiteral("SELECT \"bez\" FROM {obje} WHERE \"obje_nr\" = ?"), {objeNr.trimmed()});
        if (!o)
            return o.error();
        if (*o)
            n.obje_bez = text(**o, "bez");
    }
    for (size_t i = 0; i < fahrzeuge.size(); ++i) {
        if (fahrzeuge[i].second.trimmed().isEmpty())
            continue;
        auto f = einSatz(sitzung, QStringLiteral("SELECT \"bez1\", \"bez2\" FROM {fuma} WHERE \"satzart\" = ? AND "
                                                 "\"fuma_nr\" = ?"),
                         {fahrzeuge[i].first.trimmed(), fahrzeuge[i].second.trimmed()});
        if (!f)
            return f.error();
        if (*f)
            n.fahrzeuge[i] = fahrzeugname(text(**f, "bez1"), text(**f, "bez2"));
    }
    return n;
}

// One `karb` row for the order is enough. A blank number answers false without a query.
Result<bool> einzelzeileKatalogVorhanden(Session &sitzung, const QString &auftNr)
{
    if (auftNr.trimmed().isEmpty())
        return false;
    auto k = einSatz(sitzung, QStringLiteral("SELECT \"key_nr\" FROM {karb} WHERE \"auft_nr\" = ?"), {auftNr.trimmed()});
    if (!k)
        return k.error();
    return k->has_value();
}

// `gefunden` separates an unknown or blank order from one whose fields are empty. Which defaults
// are filled depends on the mode: a new line gets activity, object and the catalogue flag, an
// edited one at most the object.
Result<Einzelauftrag> einzelzeileAuftrag(Session &sitzung, const Einzelzeilenregeln &regeln, Einzelmodus modus,
                                         const QString &auftNr)
{
    Einzelauftrag e;
    if (auftNr.trimmed().isEmpty())
        return e;
    auto a = einSatz(sitzung, QStringLiteral("SELECT \"auft_text\", \"aart_nr\", \"obje_nr\" FROM {auftkopf} WHERE "
                                             "\"auft_nr\" = ?"),
                     {auftNr.trimmed()});
    if (!a)
        return a.error();
    if (!*a)
        return e;
    e.gefunden = true;
    e.auft_text = glMemofilter((*a)->value(QStringLiteral("auft_text")).toString()).trimmed().left(100);
    const bool neu = modus == Einzelmodus::Neu;
    if (neu)
        e.aart_nr = text(**a, "aart_nr");
    // When editing without `objeAusAuft`, `obje_nr` stays empty even if the order has an object,
    // so empty doesn't mean the order has none.
    if (neu || regeln.objeAusAuft)
        e.obje_nr = text(**a, "obje_nr");
    if (neu) {
        auto k = einzelzeileKatalogVorhanden(sitzung, auftNr);
        if (!k)
            return k.error();
        e.katalog = *k;
    }
    return e;
}

// A blank or unknown key gives an empty optional, not an error. The returned position is of the
// kind that `einzelzeileLesen` checks `auftobje` against.
Result<std::optional<Katalogeintrag>> einzelzeileKatalogeintrag(Session &sitzung, const QString &keyNr)
{
    if (keyNr.trimmed().isEmpty())
        return std::optional<Katalogeintrag>();
    auto k = einSatz(sitzung, QStringLiteral("SELECT \"obje_nr\", \"pos\" FROM {karb} WHERE \"key_nr\" = ?"),
                     {keyNr.trimmed()});
    if (!k)
        return k.error();
    if (!*k)
        return std::optional<Katalogeintrag>();
    return std::optional<Katalogeintrag>(Katalogeintrag{text(**k, "obje_nr"), text(**k, "pos")});
}

} // namespace vz::stap
