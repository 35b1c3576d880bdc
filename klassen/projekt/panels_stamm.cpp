/*
 * Describes the filter panels for customers, suppliers, offices, the report catalogue and
 * articles, and returns them through `stammPanels`. Three of them start from `stammliste`, which
 * supplies the "Alle" choice and the removal of deactivated records, while the others start from
 * `panelGrundlage` directly. Each choice holds a function that turns the entered values into a
 * `Panelabfrage`; rules such as `namenregel` or `plzregel` produce its condition and, where
 * needed, its order. Where SQL alone does not decide which rows are shown, a `nachAbfrage` step
 * reworks the cursor after the query, as the report catalogue does by checking layout names and
 * files.
 */
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace vz::kl {
namespace {

using vz::db::Condition;

// The key contains the text as typed (its letter case kept); "" selects all.
Condition schluesselEnthaelt(const QString &feld, const QString &t)
{
    // The empty text arises when only "*" was typed, since `sternregel` then leaves nothing over.
    return t.isEmpty() ? Condition() : Condition::contains(feld, t);
}

// The star rule: a from-text that begins or ends with "*" loses every star (and
// so does the to-text); the controls show the texts without stars.
bool sternregel(const filterpanel &p, Panelwerte &w)
{
    // Only the ends of the from-text decide: "*mann" and "mann*" both become "mann" and return
    // true, while "ma*nn" returns false and keeps its star. The values are changed in place, so a
    // caller must read them after this call, not before.
    const QString von = w.vonText();
    if (!von.startsWith(u'*') && !von.endsWith(u'*'))
        return false;
    // All stars go, inner ones too, so "*ma*nn" also ends as "mann".
    w.von = QString(von).remove(u'*').trimmed();
    w.bis = w.bisText().remove(u'*').trimmed();
    if (auto *f = qobject_cast<geteingabefeld *>(p.vonFeld()))
        f->setText(w.vonText());
    // The to-control may be absent or of another class; `qobject_cast` gives null in both cases
    // and the step is skipped.
    if (auto *f = qobject_cast<geteingabefeld *>(p.getBisWasDenn.data()))
        f->setText(w.bisText());
    return true;
}

using Bau = std::function<void(Panelabfrage &, const filterpanel &, Panelwerte &)>;

// Builds a choice with one value control, or with two when `bereich` is true. Size and length
// follow from the control class, so callers give only caption, class, rule and order. Rules that
// set or clear the order themselves are passed with an empty `ordnung`.
Panelwahl wahl(const char *text, const char *klasse, Bau bau, const QString &ordnung, bool bereich = false)
{
    static const QHash<QString, std::pair<int, int>> masse = {
        {QStringLiteral("gettext10"), {85, 10}},
        {QStringLiteral("gettext100"), {150, 100}},
        {QStringLiteral("gettext6"), {60, 5}},
        {QStringLiteral("getdatumkalender"), {108, 0}},
    };
    const QString k = QString::fromLatin1(klasse);
    // A class that is not in the table gets 0 for both; the caller can set the width afterwards,
    // as the report group does.
    const auto [breite, laenge] = masse.value(k, {0, 0});
    Panelwahl w = feldWahl(QString::fromUtf8(text), k,
                           [bau, ordnung](const filterpanel &p, const Panelwerte &werte) {
                               // The rule works on its own copy, because `sternregel` rewrites the
                               // values while the query function receives them as const.
                               Panelwerte v = werte;
                               Panelabfrage a;
                               a.ordnung = ordnung;
                               // The rule runs after the default order is set, so its own order
                               // wins.
                               bau(a, p, v);
                               return std::optional<Panelabfrage>(a);
                           },
                           breite, laenge, k == u"gettext6" ? QStringLiteral("99999") : QString(), bereich);
    w.sofort = k.isEmpty();
    return w;
}

// Gives the lambdas that return it the optional type the query function of a choice needs, without
// each having to spell it out.
std::optional<Panelabfrage> geordnetNach(const QString &ordnung)
{
    return alleZeilen(ordnung);
}

// Name: contains with the star rule, else begins with, in name1 or name2.
Bau namenregel()
{
    // `sternregel` must run before the text is read, otherwise the stars would end up in the
    // search text. "*bau*" finds "Hochbau" in either name column, whereas "bau" finds only names
    // that begin with it.
    return [](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
        const bool stern = sternregel(p, w);
        const QString t = w.vonText();
        a.bedingung = stern ? (panelEnthaelt(QStringLiteral("name1"), t) || panelEnthaelt(QStringLiteral("name2"), t))
                            : (panelPraefix(QStringLiteral("name1"), t) || panelPraefix(QStringLiteral("name2"), t));
        a.ordnung = QStringLiteral("\"name1\"");
    };
}

// Number: contains with the star rule (by name), else the range of keys (by key).
Bau nummernregel(const char *feld)
{
    const QString f = QString::fromLatin1(feld);
    // For `kund_nr`, "*12*" searches for keys containing "12" and sorts by `name1`. "a10" to "a20"
    // becomes the range "A10" to "A20", sorted by the key. Only the range is put into capitals;
    // the contains search keeps the text as typed.
    return [f](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
        if (sternregel(p, w)) {
            a.bedingung = schluesselEnthaelt(f, w.vonText());
            a.ordnung = QStringLiteral("\"name1\"");
        } else {
            a.teile.append(panelFeldBereich(f, w.vonText().toUpper(), w.bisText().toUpper()));
            a.ordnung = QLatin1Char('"') + f + QLatin1Char('"');
        }
    };
}

Bau plzregel()
{
    return [](Panelabfrage &a, const filterpanel &, Panelwerte &w) {
        // The postal code is compared as a number, so "01234" is searched as 1234, and an empty or
        // unreadable field counts as 0. The order is cleared, so one passed to `wahl` would have
        // no effect with this rule.
        a.bedingung = Condition::between(QStringLiteral("plz"), w.vonText().toLongLong(), w.bisText().toLongLong());
        a.ordnung.clear();
    };
}

// Adapts a condition that needs only the from-text to the full rule signature. It leaves the order
// alone, so the one given to `wahl` applies.
Bau textregel(std::function<Condition(const QString &)> regel)
{
    return [regel](Panelabfrage &a, const filterpanel &, Panelwerte &w) { a.bedingung = regel(w.vonText()); };
}

// Common base of the customer, supplier and office panels. `schluessel` only sets the order of
// "Alle". Callers append their choices with `+=`; a plain assignment would lose "Alle".
Panelbeschreibung stammliste(const char *klasse, const char *cursor, const char *tabelle, const char *schluessel)
{
    Panelbeschreibung b = panelGrundlage(klasse, cursor, tabelle);
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::Immer;
    b.panelFokus = false;
    b.hostMethode = QStringLiteral("MaskeFuellen");
    b.hostArgumente = {QStringLiteral("A")};
    b.eigenschaften = {{QStringLiteral("deaktiv"), false}};
    // deactivated records only when the form asks for them
    b.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        // When the property is true, the `||` stops there and the cursor stays untouched.
        // Otherwise the marked rows are taken out and the result of that step is passed on. The
        // property starts as false, so deactivated records are hidden by default.
        return p.eigenschaft(QStringLiteral("deaktiv")).toBool() || markierteEntfernen(c, QStringLiteral("deaktiv"));
    };
    Panelwahl alle = sofortWahl(QStringLiteral("Alle"), [s = QString::fromLatin1(schluessel)](const filterpanel &,
                                                                                                 const Panelwerte &) {
        return geordnetNach(QLatin1Char('"') + s + QLatin1Char('"'));
    });
    b.wahlen = {alle};
    return b;
}

Panelbeschreibung suchenkundue()
{
    Panelbeschreibung b = stammliste("suchenkundue", "curkund", "kund", "kund_nr");
    b.wahlen += {wahl("Name", "gettext100", namenregel(), {}), wahl("Nummer", "gettext10", nummernregel("kund_nr"), {}, true),
                 wahl("PLZ", "gettext6", plzregel(), {}, true)};
    return b;
}

// Unlike the office panels, which match the beginning of these texts, the town and contact
// searches here find the text anywhere in the column. The contact is looked for in both contact
// columns.
Panelbeschreibung suchenliefue()
{
    Panelbeschreibung b = stammliste("suchenliefue", "curlief", "lief", "lief_nr");
    const QString o = QStringLiteral("\"lief_nr\"");
    b.wahlen += {
        wahl("Name", "gettext100", namenregel(), {}),
        wahl("Lieferanten Nr.", "gettext10", nummernregel("lief_nr"), {}, true),
        wahl("Ort", "gettext100", textregel([](const QString &t) { return panelEnthaelt(QStringLiteral("ort"), t); }), o),
        wahl("Plz", "gettext6", plzregel(), {}, true),
        wahl("Angelegt Datum", "getdatumkalender",
             [](Panelabfrage &a, const filterpanel &, Panelwerte &w) {
                 a.bedingung = Condition::between(QStringLiteral("angelegtda"), w.von.toDate(), w.bis.toDate());
             },
             o, true),
        wahl("Ansprechpartner", "gettext100", textregel([](const QString &t) {
                 return panelEnthaelt(QStringLiteral("ansprech1"), t) || panelEnthaelt(QStringLiteral("ansprech2"), t);
             }),
             o),
    };
    return b;
}

// A text column that begins with the text.
Bau beginntMit(const char *feld)
{
    // The column name is copied into the lambda, so the rule does not depend on the caller's
    // pointer later.
    return textregel([f = QString::fromLatin1(feld)](const QString &t) { return panelPraefix(f, t); });
}

// The offices liable to VAT, in `ordnung`; no value control, so the queued Tab
// reaches the button, which queries.
Panelwahl umsatzsteuerWahl(const QString &ordnung)
{
    Panelwahl w = sofortWahl(QStringLiteral("Umsatzsteuerpflicht"), [ordnung](const filterpanel &, const Panelwerte &) {
        Panelabfrage a;
        a.bedingung = Condition::eq(QStringLiteral("mwst"), true);
        a.ordnung = ordnung;
        return std::optional<Panelabfrage>(a);
    });
    w.sofort = false;
    return w;
}

// The choices both office panels end with: place, district, postal code,
// debtor, VAT, contact.
QList<Panelwahl> amtsWahlen(const QString &o)
{
    // Every choice is sorted by `o` except "Plz", whose rule clears the order.
    return {
        wahl("Ort", "gettext100", beginntMit("ort"), o),
        wahl("Ortsteil", "gettext100", beginntMit("ortsteil"), o),
        wahl("Plz", "gettext6", plzregel(), {}, true),
        wahl("Debitor", "gettext100", beginntMit("debitor"), o),
        umsatzsteuerWahl(o),
        wahl("Ansprechpartner", "gettext100", beginntMit("ansprech"), o),
    };
}

Panelbeschreibung suchenabamue()
{
    Panelbeschreibung b = stammliste("suchenabamue", "curabam", "abam", "abam_nr");
    b.hostNurMitLbfuellen = true;
    const QString o = QStringLiteral("\"abam_nr\"");
    b.wahlen += {
        wahl("Bezeichnung", "gettext100", textregel([](const QString &t) {
                 return panelEnthaelt(QStringLiteral("bez"), t) || panelEnthaelt(QStringLiteral("bez2"), t);
             }),
             QStringLiteral("\"bez\"")),
        wahl("Nr.", "gettext100",
             [](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
                 // The conditional evaluates `sternregel` first, so both branches read the text
                 // after any stars have been removed. Without a star the number has to begin with
                 // the text; there is no range here as there is for customers.
                 a.bedingung = sternregel(p, w) ? schluesselEnthaelt(QStringLiteral("abam_nr"), w.vonText())
                                                : panelPraefix(QStringLiteral("abam_nr"), w.vonText());
             },
             QStringLiteral("\"bez\"")),
    };
    b.wahlen += amtsWahlen(o);
    return b;
}

// The office panel of the framework's control library: the same table with
// plain comparisons (no star rule, no deactivated records), every query
// refilling the list.
Panelbeschreibung suchenabamuerahmen()
{
    Panelbeschreibung b = panelGrundlage("suchenabamuerahmen", "curabam", "abam");
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::HaeltFokus;
    b.hostMethode = QStringLiteral("MaskeFuellen");
    b.hostArgumente = {QStringLiteral("A")};
    const QString o = QStringLiteral("\"abam_nr\"");
    // The list is assigned whole, because this panel does not start from `stammliste` and so has
    // no "Alle" to keep.
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), [o](const filterpanel &, const Panelwerte &) { return geordnetNach(o); }),
        wahl("Nr.", "gettext100", beginntMit("abam_nr"), o),
        wahl("Bezeichnung", "gettext100", textregel([](const QString &t) {
                 return panelEnthaelt(QStringLiteral("bez"), t) || panelEnthaelt(QStringLiteral("bez2"), t);
             }),
             o),
    };
    b.wahlen += amtsWahlen(o);
    return b;
}

// ---- the report catalogue

// The catalogue's columns a copy of the two special choices carries.
const QStringList &repoSpalten()
{
    static const QStringList s = {QStringLiteral("repo_nr"), QStringLiteral("regr_nr"),   QStringLiteral("bez"),
                                  QStringLiteral("doform"),  QStringLiteral("bericht"),   QStringLiteral("parameter"),
                                  QStringLiteral("berichte"), QStringLiteral("anzeigen")};
    return s;
}

// The layout names of a multi-report entry: of each line that is not blank the
// trimmed text before its first ";" (the whole line without one).
QStringList berichtzeilen(const QString &berichte)
{
    // Splits at Windows, Unix and old Mac line ends alike. "STADT_a;1", a blank line and " ALLG_b
    // " give the two names "STADT_a" and "ALLG_b". Order and duplicates are kept, which matters
    // because the individual lists count each line.
    QStringList out;
    for (const QString &zeile : berichte.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (zeile.trimmed().isEmpty())
            continue;
        out.append(zeile.section(u';', 0, 0).trimmed());
    }
    return out;
}

// The installation's town as the names of its own layouts begin: `info.ort`
// trimmed, in capitals, without "/", "\", ">", "#" and blanks.
QString ortspraefix(const filterpanel &p)
{
    // A failed read, an empty table or a row without columns gives an empty text, which callers
    // must treat as "town unknown".
    const auto zeilen = zeilenLesen(p.sitzung(), vz::db::Query(QStringLiteral("SELECT \"ort\" FROM {info}")));
    if (!zeilen || zeilen->isEmpty() || zeilen->first().isEmpty())
        return {};
    // Capitals come first and the separators go afterwards, inner ones included: " Neustadt / Ost"
    // becomes "NEUSTADTOST". The comparison with layout names is case-sensitive, so those must
    // carry the town in this exact form.
    QString ort = zeilen->first().first().toString().trimmed().toUpper();
    for (const QChar c : {u'/', u'\\', u'>', u'#', u' '})
        ort.remove(c);
    return ort;
}

// Whether the lists folder holds the layout file of `name` (a name with a
// folder or drive is never one).
bool layoutDa(const QString &ordner, const QString &name)
{
    // Without a folder nothing is searched and the answer is false, so every entry tested then
    // counts as missing. The check with `QFileInfo` makes sure that a found path is a file and not
    // a folder.
    const QString datei = ordner.isEmpty() ? QString() : vz::report::Layout::find(ordner, name);
    return !datei.isEmpty() && QFileInfo(datei).isFile();
}

// The report catalogue panel: by group and name, the installation's own
// reports and the entries whose layout file is missing.
Panelbeschreibung suchenrepoue()
{
    Panelbeschreibung b = panelGrundlage("suchenrepoue", "curRepo", "glrepo");
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::Immer;
    b.hostMethode = QStringLiteral("ListboxFuellen");
    const QString o = QStringLiteral("\"regr_nr\"");
    // Used by the two special choices: they fetch all entries in table order and leave the
    // selection to their `nachAbfrage` step.
    const auto tabellenfolge = [](const filterpanel &, const Panelwerte &) { return geordnetNach(QStringLiteral("\"vz_recno\"")); };
    // The combo delivers the key `regr_nr`, not the shown name, because its second column is the
    // bound one.
    Panelwahl gruppe = wahl("Gruppe", "getcombobox", textregel([](const QString &t) {
                                return panelEnthaelt(QStringLiteral("regr_nr"), t.trimmed());
                            }),
                            o);
    gruppe.breite = 150;
    gruppe.einrichten = [](QWidget &f, filterpanel &p) {
        auto *c = qobject_cast<getcombobox *>(&f);
        if (!c)
            return;
        c->setSpaltenbreiten(QStringLiteral("195,80"));
        c->setGebundeneSpalte(2);
        const auto zeilen = zeilenLesen(p.sitzung(), vz::db::Query(QStringLiteral(
                                                         "SELECT \"bez\", \"regr_nr\" FROM {glregr} ORDER BY \"regr_nr\"")));
        // If the groups cannot be read, the combo is simply not filled and the panel remains
        // usable with its other choices.
        if (zeilen)
            c->setZeilen(*zeilen);
    };
    // an entry of several layouts counts once for each line that names a
    // layout of this installation (its name before the first "_" is the town);
    // one of a single layout when its name holds the town
    Panelwahl eigene = sofortWahl(QStringLiteral("Individuelle Listen"), tabellenfolge);
    eigene.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        // The town is read once for each query, before the rows are walked, and not again for
        // every row.
        const QString ort = ortspraefix(p);
        return zeilenVervielfachen(c, [&](const vz::db::Cursor &z) {
            // This test has to come first: every text contains the empty text, so without a town
            // all single-layout entries would count as the installation's own.
            if (ort.isEmpty())
                return 0;
            const QString berichte = z.value(QStringLiteral("berichte")).toString();
            // `berichte` takes precedence; the single name in `bericht` is looked at only when
            // that field is blank.
            if (berichte.trimmed().isEmpty())
                return z.value(QStringLiteral("bericht")).toString().trimmed().contains(ort) ? 1 : 0;
            // With the town "STADT", the lines "STADT_a;1", "STADT_b;2" and "ALLG_c" give 2, so
            // the entry appears twice. A name without "_" never counts here, even if it equals the
            // town, and a result of 0 leaves the entry out.
            int n = 0;
            for (const QString &name : berichtzeilen(berichte))
                if (name.contains(u'_') && name.section(u'_', 0, 0) == ort)
                    ++n;
            return n;
        }, repoSpalten());
    };
    // an entry once when one of its layout files is missing; an entry that
    // lists several layouts in `bericht` is never tested
    Panelwahl fehlende = sofortWahl(QStringLiteral("Fehlende Listen"), tabellenfolge);
    fehlende.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) {
        // The folder is worked out once and shared by all rows of the walk.
        const QString ordner = glLokalerOrdner(ProjektUmgebung().text(QStringLiteral("listenpfad")));
        return zeilenVervielfachen(c, [&](const vz::db::Cursor &z) {
            const QString berichte = z.value(QStringLiteral("berichte")).toString();
            if (!berichte.trimmed().isEmpty()) {
                // The first missing layout settles the matter, so an entry appears once however
                // many of its files are absent. It is left out only when all of them exist.
                for (const QString &name : berichtzeilen(berichte))
                    if (!layoutDa(ordner, name))
                        return 1;
                return 0;
            }
            const QString bericht = z.value(QStringLiteral("bericht")).toString().trimmed();
            if (bericht.contains(u','))
                return 0;
            return layoutDa(ordner, bericht) ? 0 : 1;
        }, repoSpalten());
    };
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), [](const filterpanel &, const Panelwerte &) {
            return geordnetNach(QStringLiteral("\"regr_nr\", \"repo_nr\""));
        }),
        gruppe,
        wahl("Bezeichnung", "gettext100", textregel([](const QString &t) { return panelEnthaelt(QStringLiteral("bez"), t); }), o),
        eigene,
        fehlende,
    };
    return b;
}

// ---- articles

// The articles with a stock row of the store or storage place `wert` (field
// `ort` of the stock rows).
Sqlteil mitBestand(const char *ort, const QVariant &wert)
{
    return panelUnter(QStringLiteral("arti_nr"), QStringLiteral("arti_nr"), QStringLiteral("artibest"),
                      QString::fromLatin1(ort), wert);
}

// Choices without a value control come from `ohneFeld`, those with one from `mitFeld`; both start
// from an empty query with the given order and let a rule add to it. `ersteWahl` must match the
// caption "Standard" of the first choice.
Panelbeschreibung suchenorgformarti()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformarti", "curArtikel", "arti");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    const QString o = QStringLiteral("\"arti_nr\"");
    using Regel = std::function<void(Panelabfrage &, const Panelwerte &)>;
    const auto ohneFeld = [o](const char *text, Regel regel) {
        Panelwahl w;
        w.text = QString::fromUtf8(text);
        w.abfrage = [o, regel](const filterpanel &, const Panelwerte &v) {
            Panelabfrage a;
            a.ordnung = o;
            // "Alle" passes no rule, and calling an empty `std::function` would throw, hence the
            // test. `mitFeld` calls its rule without one, so it always needs a rule.
            if (regel)
                regel(a, v);
            return std::optional<Panelabfrage>(a);
        };
        return w;
    };
    const auto mitFeld = [](const char *text, const char *klasse, Regel regel, const QString &ordnung) {
        return feldWahl(QString::fromUtf8(text), QString::fromLatin1(klasse),
                        [regel, ordnung](const filterpanel &, const Panelwerte &v) {
                            Panelabfrage a;
                            a.ordnung = ordnung;
                            regel(a, v);
                            return std::optional<Panelabfrage>(a);
                        });
    };
    const auto gleich = [](const char *feld) {
        return [f = QString::fromLatin1(feld)](Panelabfrage &a, const Panelwerte &v) {
            a.teile.append(panelGleich(f, v.vonText()));
        };
    };
    // `arg` replaces both places marked %1 with the column. A `minbest` of 5 lists an article with
    // a stock of 5 or less, and one with NULL in `bestand`, which counts as 0. A threshold of 0 or
    // NULL means that none is set, so such articles are left out.
    const auto erreicht = [](const char *feld) {
        return [f = QString::fromLatin1(feld)](Panelabfrage &a, const Panelwerte &) {
            a.teile.append({QStringLiteral("COALESCE(\"%1\", 0) <> 0 AND COALESCE(\"%1\", 0) >= COALESCE(\"bestand\", 0)").arg(f),
                            {}});
        };
    };
    b.wahlen = {
        // the user's store: an empty setting or "*" is every store
        ohneFeld("Standard",
                 [](Panelabfrage &a, const Panelwerte &) {
                     // The setting is looked up inside the query function, so each query asks for
                     // it again. When no part is added, the query stays unrestricted and returns
                     // all articles.
                     const QString lager = ProjektUmgebung().text(QStringLiteral("BenutzerStandardLager")).trimmed();
                     if (!lager.isEmpty() && lager != u"*")
                         a.teile.append(mitBestand("lage_nr", lager));
                 }),
        ohneFeld("Alle", {}),
        ohneFeld("Alle Lagerartikel",
                 [](Panelabfrage &a, const Panelwerte &) { a.bedingung = Condition::eq(QStringLiteral("lager"), true); }),
        ohneFeld("Alle NICHT Lagerartikel",
                 [](Panelabfrage &a, const Panelwerte &) { a.bedingung = Condition::eq(QStringLiteral("lager"), false); }),
        mitFeld("Einzeln", "suchenarti", gleich("arti_nr"), {}),
        mitFeld("Artikelgruppe", "suchenartigrup", gleich("artigrup_nr"), {}),
        mitFeld("Lager", "suchenlage", [](Panelabfrage &a, const Panelwerte &v) { a.teile.append(mitBestand("lage_nr", v.von)); }, o),
        mitFeld("Lagerort", "suchenlort", [](Panelabfrage &a, const Panelwerte &v) { a.teile.append(mitBestand("lort_nr", v.von)); },
                o),
        mitFeld("Lieferant", "suchenlief",
                [](Panelabfrage &a, const Panelwerte &v) {
                    // Either supplier column may hold the key. The bound values are joined in the
                    // same order as the two SQL texts, so that each one meets its own placeholder.
                    const Sqlteil eins = panelGleich(QStringLiteral("lief_nr1"), v.vonText());
                    const Sqlteil zwei = panelGleich(QStringLiteral("lief_nr2"), v.vonText());
                    a.teile.append({eins.sql + QStringLiteral(" OR ") + zwei.sql, eins.binds + zwei.binds});
                },
                {}),
        ohneFeld("Mindestbestand erreicht", erreicht("minbest")),
        ohneFeld("Meldebestand erreicht", erreicht("meldbest")),
    };
    return b;
}

} // namespace

// Every call builds all descriptions anew, so a caller may change its copy without affecting later
// calls.
QList<Panelbeschreibung> stammPanels()
{
    return {suchenkundue(), suchenliefue(), suchenabamue(), suchenabamuerahmen(), suchenrepoue(), suchenorgformarti()};
}

} // namespace vz::kl
