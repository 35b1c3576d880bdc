/*
 * Resolves the keys of batch lines against the master tables: a line gets the stored key and its
 * description, or a marker text when nothing matches. nachschlagen does this for one key at a
 * time, zeilenregelnAnwenden for a whole work line, with the order's keys as fallbacks. Both read
 * through stammLesen and report bad keys in the row itself, by marker and status "F"; a returned
 * error means that a database read failed. Lines handled together share a Zeilenvorrat, which
 * auftragskoepfeLesen has to fill with their order heads before the rules run.
 */
#include "programs/stapelutil/stapelzeilen.h"

#include "platform/db/session.h"
#include "programs/glutil/gltext.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/umgebung/umgebung.h"

#include <QSet>

#include <optional>

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

using Satz = std::optional<RowValues>;

// Finding no row is a success with an empty Satz. Callers therefore test twice: the Result for a
// failed read, the Satz inside it for a missing key.
Result<Satz> ersteZeile(Session &s, const QString &sql, const QVariantList &werte)
{
    auto r = s.query(Query(sql, werte));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return Satz{};
    RowValues v;
    for (int i = 0; i < r->fields.size(); ++i)
        v.insert(r->fields[i].name, r->rows.first().value(i));
    return Satz{v};
}

// An absent or null field reads as the empty string, so the callers' isEmpty() tests cover
// missing, null and blank values alike.
QString txt(const RowValues &v, const char *feld)
{
    return v.value(QString::fromLatin1(feld)).toString().trimmed();
}

void setzen(RowValues &v, const char *feld, const QVariant &wert)
{
    v.insert(QString::fromLatin1(feld), wert);
}

// The number a district key reads as (non-numbers read as 0).
int ortsnummer(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

struct Stamm {
    const char *tabelle;
    const char *feld;
};

// stammLesen writes both names straight into the SQL text, so they have to stay constants from
// this list. A new Stammschluessel needs its entry here before it can be looked up.
Stamm stamm(Stammschluessel s)
{
    switch (s) {
    case Stammschluessel::Auftrag: return {"auftkopf", "auft_nr"};
    case Stammschluessel::Taetigkeit: return {"aart", "aart_nr"};
    case Stammschluessel::Kostenstelle: return {"kost", "kost_nr"};
    case Stammschluessel::Objekt: return {"obje", "obje_nr"};
    case Stammschluessel::Strasse: return {"strasse", "stra_nr"};
    case Stammschluessel::Ort: return {"ortsteil", "orts_nr"};
    case Stammschluessel::Person: return {"pers", "pers_nr"};
    case Stammschluessel::Fahrzeug: return {"fuma", "fuma_nr"};
    case Stammschluessel::Artikel: return {"arti", "arti_nr"};
    case Stammschluessel::Einheit: return {"artieinh", "artieinh_nr"};
    case Stammschluessel::Tour: return {"tourkopf", "tour_nr"};
    case Stammschluessel::Leistungsposition: return {"karb", "key_nr"};
    }
    return {"", ""};
}

// The master row of a key as the lookup seeks it: upper case, articles as
// typed, districts and units as numbers, vehicles as kind + number.
Result<Satz> stammLesen(Session &s, Stammschluessel schluessel, const QString &wert, const QString &satzart = {})
{
    const Stamm m = stamm(schluessel);
    const QString sql = QStringLiteral("SELECT * FROM {%1} WHERE \"%2\" = ?").arg(QLatin1StringView(m.tabelle),
                                                                              QLatin1StringView(m.feld));
    switch (schluessel) {
    case Stammschluessel::Ort:
    case Stammschluessel::Einheit: {
        // 0 stands for no key, so neither "0" nor "abc" causes a query; both come back as not
        // found.
        const int n = ortsnummer(wert);
        if (n == 0)
            return Satz{};
        return ersteZeile(s, sql, {n});
    }
    case Stammschluessel::Artikel:
        return ersteZeile(s, sql, {wert.trimmed()});
    case Stammschluessel::Fahrzeug:
        // Number and kind must both match, so a vehicle lookup has to pass satzart; the other keys
        // ignore it.
        return ersteZeile(s, sql + QStringLiteral(" AND \"satzart\" = ?"), {wert.trimmed().toUpper(), satzart.trimmed().toUpper()});
    default:
        return ersteZeile(s, sql, {wert.trimmed().toUpper()});
    }
}

// Keys of the order that fill a work line's empty ones.
void auftragsschluesselUebernehmen(RowValues &zeile, const RowValues &auftrag)
{
    // What the line already carries wins: "A1" on the line stays even if the order says "B2",
    // while an empty kost_nr takes the order's. Only keys are copied; their descriptions are not
    // read here.
    for (const char *feld : {"aart_nr", "kost_nr", "obje_nr", "stra_nr"})
        if (txt(zeile, feld).isEmpty())
            setzen(zeile, feld, txt(auftrag, feld));
    // 0 counts as no district. orts_nrch holds the same number as text and must change together
    // with it: 7 gives "7", 0 gives an empty text.
    if (zeile.value(QStringLiteral("orts_nr")).toInt() == 0) {
        const int orts = auftrag.value(QStringLiteral("orts_nr")).toInt();
        setzen(zeile, "orts_nr", orts);
        setzen(zeile, "orts_nrch", orts ? QString::number(orts) : QString());
    }
}

QString auftragstext(Generation g, const RowValues &auftrag)
{
    // The cut comes after the trim, so leading blanks do not use up the length allowed for the
    // generation.
    return glMemofilter(auftrag.value(QStringLiteral("auft_text")).toString())
        .trimmed()
        .left(generationsregeln(g).auftragstextLaenge);
}

// Status 3 is a closed order; an absent status reads as 0 and counts as open.
bool istGeschlossen(const RowValues &auftrag)
{
    return auftrag.value(QStringLiteral("status")).toInt() == 3;
}

} // namespace

QString taetigkeitAufFahrzeugMeldung()
{
    return QStringLiteral("Die Kosten dieser Tätigkeit soll auf Fahrzeug gebucht werden.\r"
                          "Das ist mit diesem Buchungsprogramm nicht möglich.\r\r"
                          "Diese Kosten müssen manuell nacherfasst werden!");
}

// An unchanged entry returns at once; otherwise the typed key is read, then auswahl may supply
// another one, and the switch writes the stored values or the marker. A key that is not found is
// still a success, with gefunden false. arbeitszeile is passed when zeile is a staff, vehicle or
// material row below a work line, and is null when there is no separate work line.
Result<Nachschlagergebnis> nachschlagen(Session &sitzung, Generation generation, Stammschluessel schluessel,
                                        Nachschlagmodus modus, const QString &wert, const QString &eingangswert,
                                        RowValues &zeile, RowValues *arbeitszeile, const Stammauswahl &auswahl)
{
    Nachschlagergebnis e;
    // After a miss, activity, cost centre, object, street and district report the typed value
    // here, while order, person, vehicle, article and unit keep the old one. If the caller hands
    // it back as the next eingangswert, the same wrong activity typed again is skipped, but the
    // same wrong person is looked up again.
    e.eingangswert = eingangswert;
    const bool eingabe = modus == Nachschlagmodus::Eingabe;
    if (schluessel == Stammschluessel::Einheit) {
        // Units compare as numbers: "05" after "5" is unchanged. 0 does not count as unchanged, so
        // an empty or unreadable unit still goes through the lookup.
        if (ortsnummer(wert) == ortsnummer(eingangswert) && ortsnummer(wert) != 0)
            return e;
    } else if (eingabe && !wert.isEmpty() && wert == eingangswert)
        return e;
    e.nachgeschlagen = true;
    RowValues &linie = arbeitszeile ? *arbeitszeile : zeile;
    const QString satzart = txt(zeile, "satzart");

    Satz satz;
    // A unit is read in every mode. Other keys are read directly only for a typed value that is
    // not blank; otherwise satz stays empty and the selection is asked.
    if (schluessel == Stammschluessel::Einheit || (eingabe && !wert.trimmed().isEmpty())) {
        auto r = stammLesen(sitzung, schluessel, wert, satzart);
        if (!r)
            return r.error();
        satz = *r;
    }
    // Also reached when a typed key was not found. Without a callback, or when it returns a blank
    // key, satz stays empty and the switch treats the key as missing.
    if (!satz && schluessel != Stammschluessel::Einheit && auswahl) {
        const QString key = auswahl(schluessel, modus, wert);
        if (!key.trimmed().isEmpty()) {
            // For vehicles the selection returns kind and number in one string, the kind as its
            // first character: "F12" is read as satzart "F" and fuma_nr "12".
            auto r = schluessel == Stammschluessel::Fahrzeug ? stammLesen(sitzung, schluessel, key.mid(1), key.left(1))
                                                             : stammLesen(sitzung, schluessel, key);
            if (!r)
                return r.error();
            satz = *r;
        }
    }
    e.gefunden = satz.has_value();
    // A miss is marked in two places: an unknown person puts the marker into the staff row's name
    // and "F" into the status of its work line. A later hit does not take the "F" back.
    const auto fehlt = [&](const char *feld, const QString &marker) {
        setzen(zeile, feld, marker);
        setzen(linie, "status", QStringLiteral("F"));
    };

    switch (schluessel) {
    case Stammschluessel::Auftrag:
        // Tested before the plain hit, because a closed order does exist in the table. It is
        // reported with gefunden false, and none of its keys are copied to the line.
        if (satz && istGeschlossen(*satz)) {
            // a closed order is no order to book on
            setzen(zeile, "auft_nr", txt(*satz, "auft_nr"));
            fehlt("auft_text", QString(kAuftragErledigt));
            e.gefunden = false;
            e.eingangswert = txt(*satz, "auft_nr");
        } else if (satz) {
            setzen(zeile, "auft_nr", txt(*satz, "auft_nr"));
            setzen(zeile, "auft_text", auftragstext(generation, *satz));
            auftragsschluesselUebernehmen(zeile, *satz);
            e.eingangswert = txt(*satz, "auft_nr");
        } else
            fehlt("auft_text", QString(kAuftragFehlt));
        break;
    case Stammschluessel::Taetigkeit:
    case Stammschluessel::Kostenstelle:
    case Stammschluessel::Objekt: {
        const bool taet = schluessel == Stammschluessel::Taetigkeit;
        const bool kost = schluessel == Stammschluessel::Kostenstelle;
        const char *nr = taet ? "aart_nr" : kost ? "kost_nr" : "obje_nr";
        const char *bez = taet ? "aart_bez" : kost ? "kost_bez" : "obje_bez";
        if (satz) {
            // The stored spelling replaces the typed one: "a1" becomes "A1" in the cell.
            setzen(zeile, nr, txt(*satz, nr));
            setzen(zeile, bez, txt(*satz, "bez"));
            e.eingangswert = txt(*satz, nr);
            // The activity stays on the line with its description; meldung only carries the notice
            // to the caller.
            if (taet && !txt(*satz, "fumabuch").isEmpty())
                e.meldung = taetigkeitAufFahrzeugMeldung();
        } else {
            // the typed key stays in the cell (the line check refuses it)
            setzen(zeile, nr, wert.trimmed().toUpper());
            fehlt(bez, (taet ? kTaetigkeitFehlt : kost ? kKostenstelleFehlt : kObjektFehlt).toString());
            e.eingangswert = wert;
        }
        break;
    }
    case Stammschluessel::Strasse:
        if (satz) {
            setzen(zeile, "stra_nr", txt(*satz, "stra_nr"));
            setzen(zeile, "stra_bez", txt(*satz, "bez"));
            // The street decides the district: its orts_nr replaces the one on the line, and the
            // district's name takes a second read.
            const int orts = satz->value(QStringLiteral("orts_nr")).toInt();
            setzen(zeile, "orts_nr", orts);
            setzen(zeile, "orts_nrch", orts ? QString::number(orts) : QString());
            if (orts) {
                auto ort = stammLesen(sitzung, Stammschluessel::Ort, QString::number(orts));
                if (!ort)
                    return ort.error();
                if (*ort)
                    setzen(zeile, "orts_bez", txt(**ort, "bez"));
            }
            e.eingangswert = txt(*satz, "stra_nr");
        } else {
            // An unknown street is cleared from the cell, unlike an unknown activity, cost centre
            // or object; the typed value survives only in eingangswert.
            setzen(zeile, "stra_nr", QString());
            fehlt("stra_bez", kStrasseFehlt.toString());
            e.eingangswert = wert;
        }
        break;
    case Stammschluessel::Ort:
        if (satz) {
            const int orts = satz->value(QStringLiteral("orts_nr")).toInt();
            setzen(zeile, "orts_nr", orts);
            setzen(zeile, "orts_nrch", QString::number(orts));
            setzen(zeile, "orts_bez", txt(*satz, "bez"));
            e.eingangswert = QString::number(orts);
        } else {
            setzen(zeile, "orts_nr", 0);
            setzen(zeile, "orts_nrch", QString());
            fehlt("orts_bez", kOrtFehlt.toString());
            e.eingangswert = wert;
        }
        break;
    case Stammschluessel::Person:
        if (satz) {
            setzen(zeile, "pers_nr", txt(*satz, "pers_nr"));
            setzen(zeile, "name", txt(*satz, "name1") + u',' + txt(*satz, "name2"));
            // awKey is filled only by a hit on a person, vehicle or article.
            e.awKey = e.eingangswert = txt(*satz, "pers_nr");
        } else
            fehlt("name", kPersonalNrFehlt.toString());
        break;
    case Stammschluessel::Fahrzeug:
        if (satz) {
            setzen(zeile, "satzart", txt(*satz, "satzart"));
            setzen(zeile, "fuma_nr", txt(*satz, "fuma_nr"));
            setzen(zeile, "fuma_bez", txt(*satz, "bez1") + txt(*satz, "bez2"));
            e.awKey = e.eingangswert = txt(*satz, "fuma_nr");
        } else
            fehlt("fuma_bez", kFahrzeugMaschineFehlt.toString());
        // the vehicle's empty times and hours follow the work line, found or not
        for (const auto &[feld, quelle] : {std::pair{"vonuhr", "dispvonuhr"}, std::pair{"bisuhr", "dispbisuhr"}})
            if (txt(zeile, feld).isEmpty())
                setzen(zeile, feld, txt(linie, quelle));
        // For the hours, 0 counts as empty: a row with anzstd 0 under a work line of 7.5 hours
        // gets 7.5, and any other value stays.
        for (const auto &[feld, quelle] : {std::pair{"anzstd", "dispanzstd"}, std::pair{"anzstdanz", "dispanzstdanz"}})
            if (zeile.value(QString::fromLatin1(feld)).toDouble() == 0)
                setzen(zeile, feld, linie.value(QString::fromLatin1(quelle)).toDouble());
        break;
    case Stammschluessel::Artikel:
        if (satz) {
            setzen(zeile, "arti_nr", txt(*satz, "arti_nr"));
            setzen(zeile, "arti_text", txt(*satz, "bez"));
            e.awKey = e.eingangswert = txt(*satz, "arti_nr");
        } else {
            // With artiart 1 the row keeps its own text on a miss. The work line gets "F" in both
            // cases, which is why the status is set apart from the marker.
            if (zeile.value(QStringLiteral("artiart")).toInt() != 1)
                setzen(zeile, "arti_text", kArtikelNrFehlt.toString());
            setzen(linie, "status", QStringLiteral("F"));
        }
        break;
    case Stammschluessel::Tour:
    case Stammschluessel::Leistungsposition:
        break; // the scanner batches' keys (scanpruefung.h)
    case Stammschluessel::Einheit:
        // A missing unit is an error only for artiart 1. For other articles the row stays as it is
        // and only gefunden tells of the miss.
        if (satz) {
            setzen(zeile, "einheit", satz->value(QStringLiteral("artieinh_nr")).toInt());
            setzen(zeile, "einheitbez", txt(*satz, "bez"));
            e.eingangswert = QString::number(satz->value(QStringLiteral("artieinh_nr")).toInt());
        } else if (zeile.value(QStringLiteral("artiart")).toInt() == 1)
            fehlt("einheitbez", kArtikeleinheitFehlt.toString());
        break;
    }
    return e;
}

// Reads the rows of many keys in groups of kStammJeAbfrage: with a group size of 3, seven keys
// would give queries for 3, 3 and 1. ORDER BY sorts within one query, so the whole result is in
// order only if the keys fit into one group. An empty list runs no query, and a key without a row
// yields nothing. Table, column, fields and order go into the SQL as plain text and must come from
// code, not from data.
Result<QList<RowValues>> stammzeilenLesen(Session &sitzung, const QString &tabelle, const QString &schluessel,
                                          const QStringList &werte, const QString &felder, const QString &ordnung)
{
    QStringList schluesselwerte;
    {
        // Repeats are dropped before the split, so a key lands in one group only and its rows are
        // not returned twice. Case is left as it is, so "a1" and "A1" are two keys here.
        QSet<QString> gesehen;
        for (const QString &w : werte) {
            const QString t = w.trimmed();
            if (t.isEmpty() || gesehen.contains(t))
                continue;
            gesehen.insert(t);
            schluesselwerte.append(t);
        }
    }
    QList<RowValues> zeilen;
    const QString kopf = QStringLiteral("SELECT %1 FROM {%2} WHERE \"%3\" IN (").arg(felder, tabelle, schluessel);
    const QString ende = ordnung.isEmpty() ? QStringLiteral(")") : QStringLiteral(") ORDER BY ") + ordnung;
    for (qsizetype ab = 0; ab < schluesselwerte.size(); ab += kStammJeAbfrage) {
        const QStringList teil = schluesselwerte.mid(ab, kStammJeAbfrage);
        QStringList marken;
        marken.fill(QStringLiteral("?"), teil.size());
        auto r = sitzung.query(Query(kopf + marken.join(QStringLiteral(", ")) + ende, QVariantList(teil.cbegin(), teil.cend())));
        if (!r)
            return r.error();
        for (const auto &z : r->rows) {
            RowValues v;
            for (int i = 0; i < r->fields.size(); ++i)
                v.insert(r->fields[i].name, z.value(i));
            zeilen.append(v);
        }
    }
    return zeilen;
}

Status auftragskoepfeLesen(Session &sitzung, const QStringList &nummern, Zeilenvorrat &vorrat)
{
    auto r = stammzeilenLesen(sitzung, QStringLiteral("auftkopf"), QStringLiteral("auft_nr"), nummern);
    if (!r)
        return r.error();
    // The first head of a number wins and one already held is kept, so lines sharing the store see
    // the same state of the order. A number without a head gets no entry, which
    // zeilenregelnAnwenden takes as a missing order.
    for (const RowValues &v : std::as_const(*r))
        if (const QString nr = txt(v, "auft_nr"); !vorrat.auftraege.contains(nr))
            vorrat.auftraege.insert(nr, v);
    return {};
}

// The store lives for this call only, so every call reads the master rows anew. For many lines the
// overload with a shared store saves the repeated reads.
Status zeilenregelnAnwenden(Session &sitzung, Generation generation, RowValues &zeile)
{
    Zeilenvorrat vorrat;
    if (const QString auftNr = txt(zeile, "auft_nr"); !auftNr.isEmpty())
        if (Status st = auftragskoepfeLesen(sitzung, {auftNr}, vorrat); !st)
            return st;
    return zeilenregelnAnwenden(sitzung, generation, zeile, vorrat);
}

// The order of the blocks matters: the order supplies the fallbacks, the object fills their gaps
// before cost centre and district use them, and the street can override the district. The order's
// head must already be in vorrat. The status is only set to "F" here, not cleared, so its starting
// value is the caller's task.
Status zeilenregelnAnwenden(Session &sitzung, Generation generation, RowValues &zeile, Zeilenvorrat &vorrat)
{
    const auto lesen = [&](Stammschluessel s, const QString &wert) -> Result<Satz> {
        // The kind in front keeps an activity "10" apart from an object "10", while "a1 " and "A1"
        // share an entry. That fits the five kinds read through here. Articles are sought as typed
        // and vehicles need their satzart, so neither could use this cache key unchanged.
        const QString schluessel = QString::number(int(s)) + u'|' + wert.trimmed().toUpper();
        if (const auto it = vorrat.stamm.constFind(schluessel); it != vorrat.stamm.cend())
            return *it;
        auto r = stammLesen(sitzung, s, wert);
        // Misses are stored too, so an unknown key on a hundred lines costs one query. A failed
        // read is not stored and is tried again next time.
        if (r)
            vorrat.stamm.insert(schluessel, *r);
        return r;
    };
    const auto fehler = [&] { setzen(zeile, "status", QStringLiteral("F")); };

    // order and its fallbacks
    Satz auftrag;
    const QString auftNr = txt(zeile, "auft_nr");
    setzen(zeile, "auft_text", QString(kAuftragFehlt));
    if (!auftNr.isEmpty()) {
        const auto kopf = vorrat.auftraege.constFind(auftNr);
        // auftrag stays empty for a closed order as it does for an unknown one, so ausAuftrag
        // returns nothing and the order's keys do not serve as fallbacks.
        if (kopf != vorrat.auftraege.cend() && istGeschlossen(*kopf)) {
            setzen(zeile, "auft_text", QString(kAuftragErledigt));
            fehler();
        } else if (kopf != vorrat.auftraege.cend()) {
            setzen(zeile, "auft_text", auftragstext(generation, *kopf));
            auftrag = *kopf;
        }
    }
    const auto ausAuftrag = [&](const char *feld) { return auftrag ? txt(*auftrag, feld) : QString(); };

    // activity
    {
        // The cut key is also what goes back into the line if nothing is found.
        const QString eigen = txt(zeile, "aart_nr").left(10);
        const QString fallback = ausAuftrag("aart_nr");
        auto treffer = lesen(Stammschluessel::Taetigkeit, eigen.isEmpty() ? fallback : eigen);
        if (!treffer)
            return treffer.error();
        // Second try with the order's key: if "X9" on the line is unknown and the order has a
        // valid "A1", the line becomes "A1" without an "F".
        if (!eigen.isEmpty() && !*treffer && !fallback.isEmpty()) {
            treffer = lesen(Stammschluessel::Taetigkeit, fallback);
            if (!treffer)
                return treffer.error();
        }
        if (*treffer) {
            setzen(zeile, "aart_nr", txt(**treffer, "aart_nr"));
            setzen(zeile, "aart_bez", txt(**treffer, "bez"));
        } else {
            // The failing key stays visible, the line's own before the order's, and the marker
            // tells three cases apart: own key wrong, order's key wrong, no key at all.
            setzen(zeile, "aart_nr", eigen.isEmpty() ? fallback : eigen);
            setzen(zeile, "aart_bez", !eigen.isEmpty()     ? QStringLiteral(">>>>> Tätigkeit falsch <<<<<")
                                      : !fallback.isEmpty() ? QStringLiteral(">>>>> Tätigkeit aus Auftrag falsch <<<<<")
                                                            : QStringLiteral(">>>>> Tätigkeit Fehlt <<<<<"));
            fehler();
        }
    }

    // object: its cost centre and district fill what the order left empty
    QString kostFallback = ausAuftrag("kost_nr");
    int ortsFallback = auftrag ? auftrag->value(QStringLiteral("orts_nr")).toInt() : 0;
    {
        const QString eigen = txt(zeile, "obje_nr");
        const QString fallback = ausAuftrag("obje_nr");
        Satz objekt;
        if (!eigen.isEmpty() || !fallback.isEmpty()) {
            auto r = lesen(Stammschluessel::Objekt, eigen.isEmpty() ? fallback : eigen);
            if (!r)
                return r.error();
            objekt = *r;
            if (!eigen.isEmpty() && !objekt && !fallback.isEmpty()) {
                r = lesen(Stammschluessel::Objekt, fallback);
                if (!r)
                    return r.error();
                objekt = *r;
            }
        }
        if (objekt) {
            setzen(zeile, "obje_nr", txt(*objekt, "obje_nr"));
            setzen(zeile, "obje_bez", txt(*objekt, "bez"));
            // Only gaps are filled: if the order has no kost_nr and the object has "200", the next
            // block falls back to "200". An order with district 3 keeps 3 even if the object says
            // 5.
            if (kostFallback.isEmpty())
                kostFallback = txt(*objekt, "kost_nr");
            if (ortsFallback == 0)
                ortsFallback = objekt->value(QStringLiteral("orts_nr")).toInt();
        } else if (!eigen.isEmpty()) {
            setzen(zeile, "obje_bez", kObjektFehlt.toString());
            fehler();
        } else if (!fallback.isEmpty()) {
            // An unknown object taken from the order gets its marker but leaves the status alone;
            // the line's own unknown object sets "F".
            setzen(zeile, "obje_nr", fallback);
            setzen(zeile, "obje_bez", QStringLiteral(">>>>> Objekt aus Auftrag falsch <<<<<"));
        } else
            setzen(zeile, "obje_bez", QString());
    }

    // cost centre
    {
        const QString eigen = txt(zeile, "kost_nr");
        if (!eigen.isEmpty()) {
            auto r = lesen(Stammschluessel::Kostenstelle, eigen);
            if (!r)
                return r.error();
            Satz kost = *r;
            // kostFallback is the order's cost centre or, failing that, the object's. It replaces
            // an unknown own key without an error; if it is unknown too, the line keeps its own
            // key beside the marker.
            if (!kost && !kostFallback.isEmpty()) {
                r = lesen(Stammschluessel::Kostenstelle, kostFallback);
                if (!r)
                    return r.error();
                kost = *r;
            }
            if (kost) {
                setzen(zeile, "kost_nr", txt(*kost, "kost_nr"));
                setzen(zeile, "kost_bez", txt(*kost, "bez"));
            } else {
                setzen(zeile, "kost_bez", QStringLiteral(">>>>> KST Fehlt <<<<<"));
                fehler();
            }
        } else if (!kostFallback.isEmpty()) {
            auto r = lesen(Stammschluessel::Kostenstelle, kostFallback);
            if (!r)
                return r.error();
            // Written whether or not the key was found, so a wrong fallback can be seen next to
            // its marker.
            setzen(zeile, "kost_nr", kostFallback);
            if (*r)
                setzen(zeile, "kost_bez", txt(**r, "bez"));
            else {
                setzen(zeile, "kost_bez", QStringLiteral(">>>>> KST aus Auftrag falsch <<<<<"));
                fehler();
            }
        } else {
            // setting `kost` compared as text: "1" up to below "90" requires a cost centre
            const QString pflicht = ProjektUmgebung().text(QStringLiteral("kost")).trimmed();
            // Text order differs from number order: "5", "9", "10" and "100" lie in the range,
            // while "0", "90", "95" and an empty setting lie outside it.
            if (pflicht >= QLatin1String("1") && pflicht < QLatin1String("90")) {
                setzen(zeile, "kost_bez", QStringLiteral(">>>>> KST muß vorhanden sein <<<<<"));
                fehler();
            } else
                setzen(zeile, "kost_bez", QString());
        }
    }

    // street, then district (the street's, the line's own, the fallback)
    int strassenOrt = 0;
    {
        // The order's street is used only when the line has none. An unknown street on the line is
        // not replaced by the order's, unlike activity, object and cost centre.
        const QString stra = txt(zeile, "stra_nr").isEmpty() ? ausAuftrag("stra_nr") : txt(zeile, "stra_nr");
        if (!stra.isEmpty()) {
            auto r = lesen(Stammschluessel::Strasse, stra);
            if (!r)
                return r.error();
            setzen(zeile, "stra_nr", stra);
            if (*r) {
                setzen(zeile, "stra_bez", txt(**r, "bez"));
                strassenOrt = (*r)->value(QStringLiteral("orts_nr")).toInt();
            } else {
                setzen(zeile, "stra_bez", QStringLiteral(">>>>> Strasse Fehlt <<<<<"));
                fehler();
            }
        } else
            setzen(zeile, "stra_bez", QString());
    }
    {
        const int eigen = zeile.value(QStringLiteral("orts_nr")).toInt();
        const int orts = strassenOrt ? strassenOrt : eigen ? eigen : ortsFallback;
        setzen(zeile, "orts_nr", orts);
        setzen(zeile, "orts_nrch", orts ? QString::number(orts) : QString());
        // A line with no district at all is accepted with an empty name; only a number missing
        // from the table gives "F".
        if (orts) {
            auto r = lesen(Stammschluessel::Ort, QString::number(orts));
            if (!r)
                return r.error();
            if (*r)
                setzen(zeile, "orts_bez", txt(**r, "bez"));
            else {
                setzen(zeile, "orts_bez", QStringLiteral(">>>>> Ortsteil Fehlt <<<<<"));
                fehler();
            }
        } else
            setzen(zeile, "orts_bez", QString());
    }
    // Success says only that the reads worked; whether the keys were good shows in the row's
    // status. After an early error return the row may already be partly changed.
    return {};
}

} // namespace vz::stap
