/*
 * Describes the panels for tasks, tours, activities, catalogue positions, rate sets, stock
 * documents, purchase orders, supplier invoices, users and devices. bereichspanel, einzelfeldpanel
 * and alleImTabellenorder preset the switches of a panel family, and individual builders then
 * override single ones. geordnet and mit produce the query closure of a choice; it runs later with
 * the panel's current values and properties, so what it needs from its builder is captured by
 * value. Where the query alone does not settle the selection, nachAbfrage reduces the fetched
 * cursor. rahmenPanels collects the results.
 */
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/core/clock.h"

#include <QDate>

namespace vz::kl {
namespace {

using vz::db::Condition;

using Abfrage = std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)>;

// For choices that take no value: panel and values are ignored, and every row comes in the given
// order.
Abfrage geordnet(const QString &ordnung)
{
    return [ordnung](const filterpanel &, const Panelwerte &) { return alleZeilen(ordnung); };
}

// Fills in the order before calling `bauen`, so `bauen` need only add what restricts the rows and
// could still replace the order. The closure always yields a query; refusing the values is left to
// `pruefen`, as in rechnungsdatumWahl.
Abfrage mit(std::function<void(Panelabfrage &, const filterpanel &, const Panelwerte &)> bauen, const QString &ordnung)
{
    return [bauen, ordnung](const filterpanel &p, const Panelwerte &w) {
        Panelabfrage a;
        a.ordnung = ordnung;
        bauen(a, p, w);
        return std::optional<Panelabfrage>(a);
    };
}

// The common switches of the range panels whose trigger keeps the focus.
Panelbeschreibung bereichspanel(const char *klasse, const char *cursor, const char *tabelle)
{
    // These are presets that a builder may overwrite afterwards: suchengltodo and suchenauftrechue
    // change the trigger, the latter the host method as well. The argument A stays unless
    // hostArgumente is set again.
    Panelbeschreibung b = panelGrundlage(klasse, cursor, tabelle);
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::HaeltFokus;
    b.hostMethode = QStringLiteral("MaskeFuellen");
    b.hostArgumente = {QStringLiteral("A")};
    return b;
}

// The common switches of the single-field panels with the invisible trigger.
Panelbeschreibung einzelfeldpanel(const char *klasse, const char *cursor, const char *tabelle, const char *host)
{
    // `host` names the host's method, MaskeFuellen or ListboxFuellen among the callers here; the
    // argument A is preset for both.
    Panelbeschreibung b = panelGrundlage(klasse, cursor, tabelle);
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    b.hostMethode = QString::fromLatin1(host);
    b.hostArgumente = {QStringLiteral("A")};
    return b;
}

// ---- tasks

Panelbeschreibung suchengltodo()
{
    Panelbeschreibung b = bereichspanel("suchengltodo", "curGltodo_Nr", "gltodo");
    // The cursor carries just the key of a task; the columns used for sorting and comparing are
    // not in it.
    b.spalten = {QStringLiteral("\"gltodo_nr\"")};
    b.ersteWahl = QString();
    b.ausloeser = Ausloeser::VerweigertFokus;
    b.tabNachWahl = false;
    b.comboBreite = 125;
    // Without NULLS LAST a database that ranks NULL highest would put undated tasks at the top of
    // the descending order. The number settles ties between equal dates, the higher one first.
    const QString neueste = QStringLiteral("\"vondatum\" DESC NULLS LAST, \"gltodo_nr\" DESC");
    // Builds a choice from a fixed condition on the column erledigt. The three uses below divide
    // its values: under 99 is "in Bearbeitung", exactly 99 "zu prüfen", exactly 100 "erledigt"; a
    // value of 50 therefore falls into the first.
    auto erledigt = [neueste](const char *text, Condition c) {
        return sofortWahl(QString::fromUtf8(text), [c, neueste](const filterpanel &, const Panelwerte &) {
            Panelabfrage a;
            a.bedingung = c;
            a.ordnung = neueste;
            return std::optional<Panelabfrage>(a);
        });
    };
    // texts match anywhere, without regard to case; an empty text selects every task
    auto enthaelt = [](const char *feld, const QString &t) { return panelEnthaelt(QString::fromLatin1(feld), t); };
    // The length also picks the field's class: 30 gives gettext30, any other value gettext100,
    // while the input mask is made for the length passed.
    auto text = [](const char *wahl, int laenge, Abfrage abfrage) {
        return feldWahl(QString::fromUtf8(wahl), laenge == 30 ? QStringLiteral("gettext30") : QStringLiteral("gettext100"),
                        std::move(abfrage), 150, laenge, xMaske(laenge));
    };
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), geordnet(neueste)),
        erledigt("in Bearbeitung", Condition::lt(QStringLiteral("erledigt"), 99)),
        erledigt("zu prüfen", Condition::eq(QStringLiteral("erledigt"), 99)),
        erledigt("erledigt", Condition::eq(QStringLiteral("erledigt"), 100)),
        feldWahl(QStringLiteral("Nummer"), QStringLiteral("gettext10"),
                 mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     // The lower bound is always set, and an empty or non-numeric from-value
                     // becomes 0. The upper bound is added only if filled in: 10 to empty gives
                     // every number from 10 up, 10 to 20 includes both ends.
                     a.bedingung = Condition::ge(QStringLiteral("gltodo_nr"), w.vonText().toLongLong());
                     if (!w.bisText().isEmpty())
                         a.bedingung = a.bedingung
                                       && Condition::le(QStringLiteral("gltodo_nr"), w.bisText().toLongLong());
                 }, QStringLiteral("\"gltodo_nr\"")),
                 40, 10, xMaske(10), true),
        text("Bezeichnung", 100, mit([enthaelt](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                 // A hit in either column is enough. For a blank text no condition is set at all.
                 if (!w.vonText().trimmed().isEmpty())
                     a.bedingung = enthaelt("betreff", w.vonText()) || enthaelt("text", w.vonText());
             }, QStringLiteral("\"betreff\", \"gltodo_nr\""))),
        text("Gruppe/Version", 100, mit([enthaelt](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                 // The label Gruppe/Version searches the column gruppe, while the label Gruppe
                 // further down searches gruppe2.
                 a.bedingung = enthaelt("gruppe", w.vonText());
             }, QStringLiteral("\"gruppe\", \"betreff\", \"gltodo_nr\""))),
        text("Gruppe", 100, mit([enthaelt](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                 a.bedingung = enthaelt("gruppe2", w.vonText());
             }, QStringLiteral("\"gruppe2\", \"betreff\", \"gltodo_nr\""))),
        text("Erledigen Von", 30, mit([enthaelt](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                 a.bedingung = enthaelt("anuser_nr", w.vonText());
             }, QStringLiteral("\"anuser_nr\", \"gruppe2\", \"betreff\", \"gltodo_nr\""))),
    };
    return b;
}

// ---- tours, activities, catalogue positions

// A tour number of at most one character becomes two digits ("7" -> "07").
QString tournummer(const QString &text)
{
    // Trimming serves the length test and the conversion; a longer text is returned as it came. An
    // empty text or a single character that is no digit converts to 0 and becomes 00.
    const QString t = text.trimmed();
    if (t.size() > 1)
        return text;
    return QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0'));
}

Panelbeschreibung suchentourue()
{
    Panelbeschreibung b = bereichspanel("suchentourue", "curtourkopf", "tourkopf");
    const QString o = QStringLiteral("\"tour_nr\"");
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), geordnet(o)),
        feldWahl(QStringLiteral("Nummer"), QStringLiteral("gettext10"),
                 mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     // tour_nr is compared as text, which is why the bounds pass through
                     // tournummer: 7 to 12 becomes 07 to 12, whereas the bare text 7 would sort
                     // after 12 and leave the range empty. Trailing blanks are cut and NULL counts
                     // as empty.
                     a.teile.append({QStringLiteral("rtrim(COALESCE(\"tour_nr\", ''), ' ') >= CAST(? AS VARCHAR) AND "
                                                    "rtrim(COALESCE(\"tour_nr\", ''), ' ') <= CAST(? AS VARCHAR)"),
                                     {tournummer(w.vonText()), tournummer(w.bisText())}});
                 }, o),
                 40, 10, xMaske(10), true),
        bezeichnungBeginnt(o),
    };
    return b;
}

Panelbeschreibung suchenaartue()
{
    Panelbeschreibung b = bereichspanel("suchenaartue", "curaart", "aart");
    const QString o = QStringLiteral("\"aart_nr\"");
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), geordnet(o)),
        bezeichnungBeginnt(o),
    };
    return b;
}

Panelbeschreibung suchenkarbue()
{
    Panelbeschreibung b = bereichspanel("suchenkarbue", "curKarb", "karb");
    b.hostNurMitLbfuellen = true;
    // lvart starts as F. The queries read the property when they run, so they follow a later
    // change of it.
    b.eigenschaften = {{QStringLiteral("lvart"), QStringLiteral("F")}};
    const QString o = QStringLiteral("\"karb_nr\"");
    // Each choice of this panel has to call this, Alle included; otherwise rows with another lv
    // would appear.
    auto art = [](Panelabfrage &a, const filterpanel &p) {
        a.teile.append(panelGleich(QStringLiteral("lv"), p.eigenschaftText(QStringLiteral("lvart"))));
    };
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"),
                   mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &) { art(a, p); }, o)),
        feldWahl(QStringLiteral("Bezeichnung"), QStringLiteral("gettext100"),
                 mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
                     art(a, p);
                     a.bedingung = panelEnthaelt(QStringLiteral("bez"), w.vonText());
                 }, o),
                 150, 100),
    };
    return b;
}

// ---- rate sets of persons and vehicles

Panelbeschreibung suchenvspe()
{
    Panelbeschreibung b = einzelfeldpanel("suchenvspe", "curLobe", "lobe", "MaskeFuellen");
    const QString o = QStringLiteral("\"giltab\", \"pers_nr\"");
    // Joins its condition to whatever is already there. The date choice below must likewise join
    // with &&, because a plain assignment would drop typ = 1.
    auto typ = [](Panelabfrage &a) { a.bedingung = a.bedingung && Condition::eq(QStringLiteral("typ"), 1); };
    // Unlike the other choices this one keeps each person's rows together, by ascending start
    // date; they are then reduced per pers_nr on the cursor.
    Panelwahl aktuell = sofortWahl(QStringLiteral("momentan gültig"),
                                   mit([typ](Panelabfrage &a, const filterpanel &, const Panelwerte &) { typ(a); },
                                       QStringLiteral("\"pers_nr\", \"giltab\"")));
    aktuell.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) {
        return aktuellGueltigReduzieren(c, QStringLiteral("pers_nr"));
    };
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), mit([typ](Panelabfrage &a, const filterpanel &, const Panelwerte &) { typ(a); }, o)),
        aktuell,
        feldWahl(QStringLiteral("ab Datum"), QStringLiteral("getdatumkalender"),
                 mit([typ](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     typ(a);
                     a.bedingung = a.bedingung && Condition::ge(QStringLiteral("giltab"), w.von.toDate());
                 }, o)),
        feldWahl(QStringLiteral("Person"), QStringLiteral("suchenpers"),
                 mit([typ](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     typ(a);
                     a.teile.append(panelGleich(QStringLiteral("pers_nr"), w.vonText()));
                 }, o)),
        feldWahl(QStringLiteral("Gruppe"), QStringLiteral("getcbovspe"),
                 mit([typ](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     typ(a);
                     // The group belongs to the person and not to the rate set: the sets kept are
                     // those whose pers_nr occurs in a pers row with the chosen ogr4.
                     a.teile.append(panelUnter(QStringLiteral("pers_nr"), QStringLiteral("pers_nr"),
                                               QStringLiteral("pers"), QStringLiteral("ogr4"), w.von));
                 }, o)),
    };
    return b;
}

Panelbeschreibung suchenvsfm()
{
    Panelbeschreibung b = einzelfeldpanel("suchenvsfm", "curFumaVesa", "fumavesa", "MaskeFuellen");
    b.eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("F")}};
    // cFumaSatzart is shared state outside the panel, so it has to be set before the panel is
    // initialised; a blank value leaves the preset F.
    b.init = [](filterpanel &p) {
        // the kind the start mask set for the form it opens
        const QString art = cFumaSatzart.trimmed();
        if (!art.isEmpty())
            p.setEigenschaft(QStringLiteral("satzart"), art);
    };
    const QString o = QStringLiteral("\"giltab\", \"fuma_nr\"");
    // Uses `teile`, so the date choice below can assign `bedingung` without losing the kind,
    // unlike in suchenvspe.
    auto art = [](Panelabfrage &a, const filterpanel &p) {
        a.teile.append(panelGleich(QStringLiteral("satzart"), p.eigenschaftText(QStringLiteral("satzart"))));
    };
    Panelwahl aktuell = sofortWahl(QStringLiteral("momentan gültig"),
                                   mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &) { art(a, p); },
                                       QStringLiteral("\"fuma_nr\", \"giltab\"")));
    aktuell.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) {
        const QDate heute = vz::Clock::today();
        // Rows that start in the future go first, so that the reduction per fuma_nr works on sets
        // already begun; a set starting today stays. If the removal fails, the reduction is not
        // run.
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) { return z.value(QStringLiteral("giltab")).toDate() > heute; })
               && aktuellGueltigReduzieren(c, QStringLiteral("fuma_nr"));
    };
    Panelwahl einzeln = feldWahl(QStringLiteral("Einzeln"), QStringLiteral("suchenfuma"),
                                 mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
                                     art(a, p);
                                     a.teile.append(panelGleich(QStringLiteral("fuma_nr"), w.vonText()));
                                 }, o));
    einzeln.einrichten = [](QWidget &f, filterpanel &p) {
        // The search field is given the panel's current satzart, so that search and query work
        // with the same kind. A widget of another type is left alone.
        if (auto *s = qobject_cast<suchenfeld *>(&f))
            s->setEigenschaft(QStringLiteral("satzart"), p.eigenschaft(QStringLiteral("satzart")));
    };
    Panelwahl gruppe = feldWahl(QStringLiteral("Gruppe"), QStringLiteral("getcombobox"),
                                mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
                                    art(a, p);
                                    // The value is the fmgp_nr from the combo box's hidden column;
                                    // the sets selected are those whose fuma_nr occurs in a fuma
                                    // row with that number.
                                    a.teile.append(panelUnter(QStringLiteral("fuma_nr"), QStringLiteral("fuma_nr"),
                                                              QStringLiteral("fuma"), QStringLiteral("fmgp_nr"), w.von));
                                }, o),
                                250);
    gruppe.einrichten = [](QWidget &f, filterpanel &p) {
        auto *c = qobject_cast<getcombobox *>(&f);
        if (!c)
            return;
        // The name is shown at width 225; the number has width 0 and is bound as column 2. The
        // SELECT below must therefore deliver bez first and fmgp_nr second. A failed read leaves
        // the list unfilled, and the setup simply ends.
        c->setSpaltenbreiten(QStringLiteral("225,0"));
        c->setGebundeneSpalte(2);
        const auto zeilen = zeilenLesen(p.sitzung(), vz::db::Query(QStringLiteral(
                                                         "SELECT \"bez\", \"fmgp_nr\" FROM {fmgp} ORDER BY \"bez\"")));
        if (zeilen)
            c->setZeilen(*zeilen);
    };
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &) { art(a, p); }, o)),
        aktuell,
        feldWahl(QStringLiteral("ab Datum"), QStringLiteral("getdatumkalender"),
                 mit([art](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
                     art(a, p);
                     a.bedingung = Condition::ge(QStringLiteral("giltab"), w.von.toDate());
                 }, o)),
        einzeln,
        gruppe,
    };
    return b;
}

// ---- stock documents and purchase orders

Panelwahl gleichWahl(const char *text, const char *klasse, const char *feld, const QString &ordnung)
{
    const QString f = QString::fromLatin1(feld);
    return feldWahl(QString::fromUtf8(text), QString::fromLatin1(klasse),
                    mit([f](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                        // The type of the value decides: a date field delivers a QDate, which is
                        // compared as a date, and anything else is compared as text. One builder
                        // thus serves suppliers, dates and document numbers.
                        if (w.von.typeId() == QMetaType::QDate)
                            a.bedingung = Condition::eq(f, w.von.toDate());
                        else
                            a.teile.append(panelGleich(f, w.vonText()));
                    }, ordnung));
}

Panelwahl internWahl(const char *feld, const QString &ordnung)
{
    const QString f = QString::fromLatin1(feld);
    return feldWahl(QStringLiteral("Intern-Nummer"), QStringLiteral("gettext10"),
                    mit([f](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                        // The number is compared as an integer, so blanks around the input do not
                        // matter, and text that is no number searches for 0.
                        a.bedingung = Condition::eq(f, w.vonText().trimmed().toLongLong());
                    }, ordnung));
}

// The documents with a line (of table `zeilen`, joined on `schluessel`) whose
// article equals the chosen one: a document once for each such line, in no
// particular order.
Panelwahl artikelWahl(const char *zeilen, const char *schluessel)
{
    const QString t = QString::fromLatin1(zeilen), k = QString::fromLatin1(schluessel);
    return feldWahl(QStringLiteral("Artikel"), QStringLiteral("suchenarti"),
                    mit([t, k](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                        // `z` is the alias of the joined line table. The quotes inside the name
                        // close and reopen the quoting, so that the name set in double quotes
                        // reads "z"."arti_nr" and points at the line, not at the document.
                        a.verbund = Panelverbund{t, {{k, k}}, {panelGleich(QStringLiteral("z\".\"arti_nr"), w.vonText())}};
                    }, {}));
}

Panelbeschreibung suchenorgformliefkopf()
{
    Panelbeschreibung b = einzelfeldpanel("suchenorgformliefkopf", "curLiefkopf", "liefkopf", "ListboxFuellen");
    b.hostNurMitLbfuellen = true;
    const QString o = QStringLiteral("\"liefkopf_nr\"");
    // Either gap is enough: no invoice date, or an invoice number that is NULL, empty or made only
    // of blanks. A delivery note with a number but no date is therefore listed too.
    Panelwahl ohneRechnung = sofortWahl(QStringLiteral("Lieferscheine ohne Rechnung"),
                                        mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &) {
                                            // an empty text compared as a condition would match every row
                                            a.teile.append({QStringLiteral("\"rgdatum\" IS NULL OR rtrim(COALESCE(\"rgnr\", ''), ' ') = ''"), {}});
                                        }, o));
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), geordnet(o)),
        gleichWahl("Lieferant", "suchenlief", "lief_nr", o),
        gleichWahl("Lieferschein-Datum", "getdatumkalender", "lsdatum", o),
        gleichWahl("Rechnungs-Datum", "getdatumkalender", "rgdatum", o),
        gleichWahl("Buchungs-Datum", "getdatumkalender", "buchdatum", o),
        artikelWahl("liefbewe", "liefkopf_nr"),
        gleichWahl("Lieferschein-Nummer", "gettext20", "lsnr", o),
        gleichWahl("Rechnungs-Nummer", "gettext20", "rgnr", o),
        internWahl("liefkopf_nr", o),
        ohneRechnung,
        sofortWahl(QStringLiteral("Stornos"), mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &) {
                       a.bedingung = Condition::eq(QStringLiteral("storno"), true);
                   }, o)),
    };
    return b;
}

Panelbeschreibung suchenorgformbestkopf()
{
    Panelbeschreibung b = einzelfeldpanel("suchenorgformbestkopf", "curBestkopf", "bestkopf", "ListboxFuellen");
    // Descending, so the highest order number comes first; the article choice is the one that does
    // not take this order.
    const QString o = QStringLiteral("\"best_nr\" DESC");
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), geordnet(o)),
        gleichWahl("BS-Nummer", "gettext20", "bsnr", o),
        gleichWahl("BS-Datum", "getdatumkalender", "datum", o),
        gleichWahl("Lieferant", "suchenlief", "lief_nr", o),
        artikelWahl("bestbewe", "best_nr"),
        internWahl("best_nr", o),
    };
    return b;
}

// ---- outside suppliers' invoices on dispositions

// A date range of the invoices: rows without a date never match. A from-date
// after the to-date (an empty to-date counts as earlier than every date) is
// refused.
Panelwahl rechnungsdatumWahl(const char *text, const char *feld)
{
    const QString f = QString::fromLatin1(feld);
    Panelwahl w = feldWahl(QString::fromUtf8(text), QStringLiteral("getdatumkalender"),
                           mit([f](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                               // An empty from-date with a to-date gives all dated rows up to and
                               // including that day. Without a to-date the part 1 = 0 selects
                               // nothing, which also covers the case of two empty dates, which
                               // `pruefen` lets through.
                               const QDate von = w.von.toDate(), bis = w.bis.toDate();
                               a.teile.append({QStringLiteral("\"%1\" IS NOT NULL").arg(f), {}});
                               if (von.isValid())
                                   a.bedingung = Condition::ge(f, von);
                               if (bis.isValid())
                                   a.bedingung = a.bedingung && Condition::le(f, bis);
                               else
                                   a.teile.append({QStringLiteral("1 = 0"), {}});
                           }, QLatin1Char('"') + f + QLatin1Char('"')),
                           108, 0, {}, true);
    // Looks at the same two values as the query; a non-empty text is the message and means
    // refusal. A from-date equal to the to-date is accepted and selects that single day.
    w.pruefen = [](const filterpanel &, const Panelwerte &w) {
        const QDate von = w.von.toDate(), bis = w.bis.toDate();
        return von.isValid() && (!bis.isValid() || von > bis) ? QStringLiteral("Das Anfangsdatum ist höher als das Enddatum!")
                                                              : QString();
    };
    return w;
}

QList<Panelwahl> auftrechWahlen()
{
    Panelwahl lieferant = feldWahl(QStringLiteral("Lieferant"), QStringLiteral("suchenlief"),
                                   mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                                       a.teile.append(panelGleich(QStringLiteral("lief_nr"), w.vonText()));
                                   }, QStringLiteral("\"lief_nr\" DESC")),
                                   305);
    lieferant.einrichten = [](QWidget &f, filterpanel &) {
        // The search field's button for a new entry is both hidden and disabled here. The field
        // may have no such button, hence the second test before it is used.
        if (auto *s = qobject_cast<suchenfeld *>(&f); s && s->neuKnopf()) {
            s->neuKnopf()->hide();
            s->neuKnopf()->setEnabled(false);
        }
    };
    Panelwahl betrag = feldWahl(QStringLiteral("RG-Betrag"), QStringLiteral("getbetrag"),
                                mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                                    const double bis = w.bis.toDouble();
                                    a.teile.append({QStringLiteral("COALESCE(\"ergbetrag\", 0) >= ?"), {w.von.toDouble()}});
                                    // A to-amount of 0, or an empty one, means no upper limit: 100
                                    // to 0 gives all amounts from 100 up, 100 to 500 includes both
                                    // ends. A NULL amount counts as 0.
                                    if (bis != 0)
                                        a.teile.append({QStringLiteral("COALESCE(\"ergbetrag\", 0) <= ?"), {bis}});
                                }, QStringLiteral("\"ergbetrag\"")),
                                70, 0, QStringLiteral("#,###,###.##"), true);
    Panelwahl hhst = feldWahl(installationsWort("labUhst", "Ausgabe-Hhst."), QStringLiteral("suchenhhst"),
                              mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                                  // The budget post lies in auftdisp, and both auft_nr and disp_nr
                                  // must agree for a row to be joined to an invoice. The order is
                                  // written with the alias p because both tables have these
                                  // columns and a bare name would be ambiguous.
                                  a.verbund = Panelverbund{QStringLiteral("auftdisp"),
                                                           {{QStringLiteral("auft_nr"), QStringLiteral("auft_nr")},
                                                            {QStringLiteral("disp_nr"), QStringLiteral("disp_nr")}},
                                                           {panelGleich(QStringLiteral("z\".\"uhst_nr"), w.vonText())}};
                              }, QStringLiteral("p.\"auft_nr\", p.\"disp_nr\"")),
                              327);
    hhst.einrichten = [](QWidget &f, filterpanel &) { feldEigenschaft(f, "typ", QStringLiteral("U")); };
    return {
        sofortWahl(QStringLiteral("Alle"), geordnet(QStringLiteral("\"auft_nr\" DESC"))),
        lieferant,
        feldWahl(QStringLiteral("RG-Nr."), QStringLiteral("gettext20"),
                 mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     a.teile.append(panelKurzGleich(QStringLiteral("rgnr"), w.vonText()));
                 }, QStringLiteral("\"rgnr\"")),
                 70, 20),
        rechnungsdatumWahl("RG-Datum", "rgdat"),
        betrag,
        feldWahl(QStringLiteral("Auftrags Nr."), QStringLiteral("suchenauftragtext"),
                 mit([](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
                     a.teile.append(panelKurzGleich(QStringLiteral("auft_nr"), w.vonText()));
                 }, QStringLiteral("\"auft_nr\""))),
        hhst,
        rechnungsdatumWahl("Fälligkeit", "faelligdat"),
    };
}

Panelbeschreibung suchenauftrechue()
{
    Panelbeschreibung b = bereichspanel("suchenauftrechue", "curAuftRech", "auftrech");
    b.ersteWahl = QString();
    b.comboBreite = 140;
    b.ausloeser = Ausloeser::VerweigertFokus;
    b.tabNachWahl = false;
    b.hostMethode = QStringLiteral("listboxfuellen");
    // the budget post's choice is named by a setting
    b.init = [](filterpanel &p) {
        p.getcboOrgform->setMaxVisibleItems(10);
        // The description itself carries no choices; the panel has them only from this call on.
        p.setWahlen(auftrechWahlen());
    };
    return b;
}

// ---- users and devices: the single choice "Alle" in the table's order

Panelbeschreibung alleImTabellenorder(const char *klasse, const char *cursor, const char *tabelle)
{
    Panelbeschreibung b = panelGrundlage(klasse, cursor, tabelle);
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::HaeltFokus;
    b.panelFokus = false;
    b.hostMethode = QStringLiteral("listboxfuellen");
    Panelwahl alle;
    alle.text = QStringLiteral("Alle");
    // Both callers share this order, so a table described through this function needs the column
    // vz_recno.
    alle.abfrage = geordnet(QStringLiteral("\"vz_recno\""));
    b.wahlen = {alle};
    return b;
}

} // namespace

// The builders have internal linkage, so other code reaches a panel of this group through this
// list; a new builder must be added here to take effect. Each call builds all the descriptions
// anew.
QList<Panelbeschreibung> rahmenPanels()
{
    return {suchengltodo(),
            suchentourue(),
            suchenaartue(),
            suchenkarbue(),
            suchenvspe(),
            suchenvsfm(),
            suchenorgformliefkopf(),
            suchenorgformbestkopf(),
            suchenauftrechue(),
            alleImTabellenorder("suchenuser", "curUser", "gluser"),
            alleImTabellenorder("suchenunitue", "curUnits", "mob_unit")};
}

} // namespace vz::kl
