/*
 * Describes two panels over the table fuma: suchenorgformfuma lists records into curFuma, and
 * suchenorgformfumaaw prepares a print selection in curFumaKopf from a range of keys. In the
 * second, the kind combo getFumaSatzart is the shared state: queries, lookups and the pass after
 * the query read its code through artcode() when they run. A changed kind empties the range and
 * fills the cursor again; druckauswahlNachAbfrage then removes unwanted rows, takes empty bounds
 * from the rows left and refreshes the range controls outside the panel.
 */
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "programs/glutil/glmeldung.h"

namespace vz::kl {
namespace {

using Bau = std::function<void(Panelabfrage &, const filterpanel &, const Panelwerte &)>;

// The kind the panel lists.
Sqlteil art(const filterpanel &p)
{
    // Read from the panel property at query time, so a form that sets another satzart than the
    // default F gets that kind.
    return panelGleich(QStringLiteral("satzart"), p.eigenschaftText(QStringLiteral("satzart")));
}

// Lets an entry fill in a ready query object instead of returning one. An entry made this way thus
// yields a query each time, and its order stays as Panelabfrage has it unless bau sets one.
Panelwahl wahl(const char *text, const char *klasse, Bau bau)
{
    return feldWahl(QString::fromLatin1(text), QString::fromLatin1(klasse),
                    [bau](const filterpanel &p, const Panelwerte &w) {
                        Panelabfrage a;
                        bau(a, p, w);
                        return std::optional<Panelabfrage>(a);
                    });
}

// A lookup of the panel's kind.
void artSetzen(QWidget &f, filterpanel &p)
{
    // A field of another class is left as it is.
    if (auto *s = qobject_cast<suchenfeld *>(&f))
        s->setEigenschaft(QStringLiteral("satzart"), p.eigenschaft(QStringLiteral("satzart")));
}

Panelbeschreibung suchenorgformfuma()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformfuma", "curFuma", "fuma");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    b.eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("F")}};
    const QString o = QStringLiteral("\"satzart\", \"fuma_nr\"");
    // Shared by "Standard" and "Alle", which differ only in the works filter that follows the
    // query. The order is captured by value because the function is called after this one has
    // returned.
    const auto alle = [o](const filterpanel &p, const Panelwerte &) {
        Panelabfrage a;
        a.teile.append(art(p));
        a.ordnung = o;
        return std::optional<Panelabfrage>(a);
    };
    Panelwahl standard;
    standard.text = QStringLiteral("Standard");
    standard.abfrage = alle;
    standard.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) { return werkeFiltern(c, QStringLiteral("firm_nr")); };
    Panelwahl jede;
    jede.text = QStringLiteral("Alle");
    jede.abfrage = alle;
    Panelwahl einzeln = wahl("Einzeln", "suchenfuma", [](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
        // The kind is taken from the lookup's own kind field and not from the panel, so that
        // number and kind belong to the same record. Without a lookup or kind field it stays
        // empty.
        const auto *s = qobject_cast<const suchenfeld *>(p.getWasDenn.data());
        const QString kind = s && s->artfeld() ? s->artfeld()->wert().toString() : QString();
        a.teile.append(panelGleich(QStringLiteral("satzart"), kind));
        a.teile.append(panelGleich(QStringLiteral("fuma_nr"), w.vonText()));
    });
    einzeln.einrichten = artSetzen;
    Panelwahl team = wahl("Team", "suchentefmkopf", [](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
        // The inner quotes are intended: with the quotes that go around a field name this reads
        // "t"."team_nr", the column of the subquery's alias t.
        const Sqlteil gleich = panelGleich(QStringLiteral("t\".\"team_nr"), w.vonText());
        // Kind and number are compared as one text, F and 12 as F|12. The bar keeps pairs apart
        // that would otherwise run together: an empty kind with number F1 gives |F1, kind F with
        // number 1 gives F|1.
        const QString kette = QStringLiteral("rtrim(COALESCE(%1\"satzart\", ''), ' ') || '|' || rtrim(COALESCE(%1\"fuma_nr\", ''), ' ')");
        // The three texts go in with one arg call, so that a percent mark inside one of them is
        // not taken for a placeholder. The binds must be those of the inner condition, the only
        // one with a value.
        a.teile.append({QStringLiteral("%1 IN (SELECT %2 FROM {tefm} t WHERE %3)")
                            .arg(kette.arg(QString()), kette.arg(QStringLiteral("t.")), gleich.sql),
                        gleich.binds});
    });
    Panelwahl betrieb = wahl("Betrieb", "suchenfirm", [](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
        a.teile.append(art(p));
        a.teile.append(panelGleich(QStringLiteral("firm_nr"), w.vonText()));
    });
    // The query compares the group key alone; the kind comes in through the lookup, which
    // artSetzen sets to that of the panel.
    Panelwahl gruppe = wahl("Gruppe", "suchenfmgp", [](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
        a.teile.append(panelGleich(QStringLiteral("fmgp_nr"), w.vonText()));
    });
    gruppe.einrichten = artSetzen;
    b.wahlen = {standard, jede, einzeln, team, betrieb, gruppe};
    return b;
}

// ---- the print selection over vehicles, machines and inventory

getcombobox *artbox(const filterpanel &p)
{
    // Null until init has created the combo; artcode() then falls back on A.
    return p.findChild<getcombobox *>(QStringLiteral("getFumaSatzart"), Qt::FindDirectChildrenOnly);
}

getkontroll *abgangbox(const filterpanel &p)
{
    return p.findChild<getkontroll *>(QStringLiteral("getctrlAbgang"), Qt::FindDirectChildrenOnly);
}

// The kind code of the print panel: "A" vehicles and machines, "X" also
// inventory, or one kind.
QString artcode(const filterpanel &p)
{
    const getcombobox *c = artbox(p);
    return c ? c->wert().toString().trimmed() : QStringLiteral("A");
}

bool mehrereArten(const QString &code)
{
    // These two codes stand for several kinds and match no satzart in the table, so they must not
    // be used in an equality on that field.
    return code == u"A" || code == u"X";
}

QList<suchenfeld *> bereichsfelder(const filterpanel &p)
{
    // The lower bound comes first; grenzenFuellen relies on this order. Missing fields and fields
    // of another class are left out.
    QList<suchenfeld *> out;
    for (QWidget *w : {p.getVonWasDenn.data(), p.getBisWasDenn.data()})
        if (auto *s = qobject_cast<suchenfeld *>(w))
            out.append(s);
    return out;
}

void bereichLeeren(filterpanel &p)
{
    // Text and key are both emptied, since grenzenFuellen goes by the key when it decides whether
    // a bound is open. The kind field is part of the key only with "Alle".
    for (suchenfeld *s : bereichsfelder(p)) {
        s->setText(QString());
        s->schluesselLeeren();
        if (p.wahl() == u"Alle" && s->artfeld())
            s->artfeld()->setWert(QString());
    }
}

// The key of the first or last row of a master table, in its order.
QString randschluessel(const filterpanel &p, const QString &tabelle, const QString &feld, bool letzter)
{
    // First and last go by vz_recno, the record order, and not by the key. Table and field are put
    // into the SQL as text, so they must be fixed names.
    const auto zeilen = zeilenLesen(p.sitzung(), vz::db::Query(QStringLiteral("SELECT \"%1\" FROM {%2} ORDER BY \"vz_recno\"%3")
                                                                   .arg(feld, tabelle, letzter ? QStringLiteral(" DESC") : QString())));
    // A failed read and an empty table both give an empty key, and the bound then counts as open.
    return zeilen && !zeilen->isEmpty() && !zeilen->first().isEmpty() ? zeilen->first().first().toString().trimmed()
                                                                      : QString();
}

// A pair of lookups: the kind of the vehicle and group lookups, the first and
// last works or cost centre as the range.
std::function<void(QWidget &, filterpanel &)> paarEinrichten(const char *tabelle, const char *feld)
{
    // Keeps the bare pointers, so callers have to pass literals or null. The function runs for
    // each lookup of the pair, which the object name tells apart.
    return [tabelle, feld](QWidget &f, filterpanel &p) {
        auto *s = qobject_cast<suchenfeld *>(&f);
        if (!s)
            return;
        const bool bis = f.objectName() == u"getBisWasDenn";
        const QString code = artcode(p);
        if (s->klasse() == u"suchenfuma") {
            s->setEigenschaft(QStringLiteral("satzart"), code);
        } else if (s->klasse() == u"suchenfmgp") {
            // With code A the from-lookup offers the groups of kind F and the to-lookup those of
            // kind M. Other codes go to both unchanged.
            s->setEigenschaft(QStringLiteral("satzart"), code == u"A" ? (bis ? QStringLiteral("M") : QStringLiteral("F")) : code);
        } else if (tabelle) {
            // Only reached by classes other than the two above, which is why the entries for
            // vehicles and groups can pass null as table.
            s->setSchluessel(randschluessel(p, QString::fromLatin1(tabelle), QString::fromLatin1(feld), bis));
            s->Refresh();
        }
    };
}

// Keys compared only as far as the bound reaches.
Sqlteil bereichVon(const char *feld, const Panelwerte &w)
{
    return panelFeldBereich(QString::fromLatin1(feld), w.vonText(), w.bisText());
}

Panelwahl paarWahl(const char *text, const char *klasse, const char *feld, const char *tabelle)
{
    const QString f = QString::fromLatin1(feld);
    Panelwahl w = feldWahl(QString::fromLatin1(text), QString::fromLatin1(klasse),
                           [feld, f](const filterpanel &p, const Panelwerte &v) {
                               // Asked for when the query is built, not when the entry is made, so
                               // a changed kind takes effect with the next query.
                               const QString code = artcode(p);
                               Panelabfrage a;
                               // The compared field has to lead the order: grenzenFuellen takes
                               // open bounds from the first and last row.
                               a.ordnung = QStringLiteral("\"%1\", \"satzart\", \"fuma_nr\"").arg(f);
                               a.teile.append(bereichVon(feld, v));
                               // With A or X no kind is asked for here; for A the inventory rows
                               // are removed after the query.
                               if (!mehrereArten(code))
                                   a.teile.append(panelGleich(QStringLiteral("satzart"), code));
                               return std::optional<Panelabfrage>(a);
                           },
                           0, 0, {}, true);
    w.sofort = true;
    w.einrichten = paarEinrichten(tabelle, feld);
    return w;
}

// The range of vehicles: with several kinds from the first vehicle of the
// from-number to the last machine of the to-number (inventory in between);
// with equal numbers that number in every kind included; with one kind its
// numbers.
Panelwahl fahrzeugbereich()
{
    Panelwahl w = feldWahl(QStringLiteral("Alle"), QStringLiteral("suchenfuma"),
                           [](const filterpanel &p, const Panelwerte &v) {
                               const QString code = artcode(p);
                               Panelabfrage a;
                               a.ordnung = QStringLiteral("\"satzart\", \"fuma_nr\"");
                               // Two empty bounds are equal too, but they mean the whole range and
                               // not one number.
                               const bool gleich = v.vonText() == v.bisText() && !v.vonText().isEmpty();
                               if (mehrereArten(code) && !gleich)
                                   a.teile.append(panelTextBereich(
                                       QStringLiteral("rtrim(COALESCE(\"satzart\", ''), ' ') || rtrim(COALESCE(\"fuma_nr\", ''), ' ')"),
                                       u'F' + v.vonText(), u'M' + v.bisText()));
                               else
                                   a.teile.append(bereichVon("fuma_nr", v));
                               if (!mehrereArten(code))
                                   a.teile.append(panelGleich(QStringLiteral("satzart"), code));
                               return std::optional<Panelabfrage>(a);
                           },
                           0, 0, {}, true);
    w.sofort = true;
    // No table is needed, because the class suchenfuma is dealt with before the table is looked
    // at.
    w.einrichten = paarEinrichten(nullptr, nullptr);
    return w;
}

// The bounds left empty taken from the first and last row ("Alle": kind and
// number, else the group key), which every row carries as its grouping key.
bool grenzenFuellen(filterpanel &p, vz::db::Cursor &c)
{
    // Expects a cursor with at least one row; the caller checks this.
    const QString wahl = p.wahl();
    const QString feld = wahl == u"Betrieb" ? QStringLiteral("firm_nr")
                         : wahl == u"Gruppe" ? QStringLiteral("fmgp_nr")
                         : wahl == u"Kostenstelle" ? QStringLiteral("kost_nr")
                                                   : QString();
    const QList<suchenfeld *> paar = bereichsfelder(p);
    for (int i = 0; i < paar.size(); ++i) {
        suchenfeld *s = paar[i];
        // A bound that was entered stays as it is, even if the rows found begin later or end
        // earlier.
        if (!s->schluesselLeer())
            continue;
        (void)(i == 0 ? c.first() : c.last());
        // No field means "Alle", where the key has two parts. If the rows run from F 12 to M 7,
        // the lower bound becomes kind F with 12 and the upper one kind M with 7.
        if (feld.isEmpty()) {
            const QString art = c.value(QStringLiteral("satzart")).toString().trimmed();
            if (i == 0 && s->artfeld())
                s->artfeld()->setWert(art);
            else
                s->setEigenschaft(QStringLiteral("satzart"), art);
            s->setSchluessel(c.value(QStringLiteral("fuma_nr")).toString().trimmed());
        } else {
            // Correct because the query orders by this field first.
            s->setSchluessel(c.value(feld).toString().trimmed());
        }
    }
    // Copies the compared key into grup_nr, which the query delivers empty; with "Alle" it remains
    // empty. A refused row ends the pass, and the rows before it keep the key already written.
    if (!feld.isEmpty())
        for (vz::db::Status st = c.first(); st && !c.eof(); st = c.skip())
            if (!c.replace(QStringLiteral("grup_nr"), c.value(feld))) {
                glFehler(QStringLiteral("Die Zeilen von %1 konnten nicht gruppiert werden.").arg(c.alias()));
                return false;
            }
    (void)c.first();
    // Comes after both bounds are set, so that the fields show the finished range.
    for (suchenfeld *s : paar)
        s->Refresh();
    return true;
}

// After the query: other kinds and (unless asked for) items gone before today
// removed; with rows left the bounds and grouping keys; the form's own range
// controls of the panel's names (outside the panel) refreshed.
bool druckauswahlNachAbfrage(filterpanel &p, vz::db::Cursor &c)
{
    const QString code = artcode(p);
    // Read once, so that all rows are measured against the same day.
    const QDate heute = vz::Clock::today();
    const bool abgang = abgangbox(p) && abgangbox(p)->isChecked();
    const bool gut = zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
        const QString art = z.value(QStringLiteral("satzart")).toString().trimmed();
        // A removes only kind I, X removes nothing, and a single code such as F removes all other
        // kinds.
        if (code == u"A" ? art == u"I" : (code != u"X" && art != code))
            return true;
        const QDate vk = z.value(QStringLiteral("vkdat")).toDate();
        // With the box unchecked a row dated yesterday goes, while one dated today or later stays.
        // A row without a valid date is kept.
        return !abgang && vk.isValid() && vk < heute;
    });
    // No rows left is not a failure: the bounds then stay as they are, and the controls outside
    // are refreshed all the same.
    if (!gut || (c.first() && !c.eof() && !grenzenFuellen(p, c)))
        return false;
    // The search covers the whole window and so finds the panel's own fields too; isAncestorOf
    // leaves them out.
    for (const char *name : {"getVonWasDenn", "getBisWasDenn"})
        for (QWidget *w : p.window()->findChildren<QWidget *>(QString::fromLatin1(name)))
            if (!p.isAncestorOf(w))
                rufeVerb(w, "Refresh");
    return true;
}

Panelbeschreibung suchenorgformfumaaw()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformfumaaw", "curFumaKopf", "fuma");
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    b.mitLabBis = false;
    b.comboBreite = 180;
    // the kind combo and the choice combo one above the other, each with its
    // lookup to its right
    constexpr int links = 55, boxbreite = 180 + 25;
    // The lookups stand at x = 55 + 205 + 15 = 275, level with the two combos at heights 0 and 25.
    b.vonOrt = QPoint(links + boxbreite + 15, 0);
    b.bisOrt = QPoint(links + boxbreite + 15, 25);
    // These nine columns must match the field list below in number and order. grup_nr is filled
    // after the query, vkdat is needed for the date test, and druck starts as 1 in every row.
    b.spalten = {QStringLiteral("\"satzart\""), QStringLiteral("\"fuma_nr\""), QStringLiteral("\"firm_nr\""),
                 QStringLiteral("\"fmgp_nr\""), QStringLiteral("\"kost_nr\""), QStringLiteral("'' AS \"tefm_nr\""),
                 QStringLiteral("'' AS \"grup_nr\""), QStringLiteral("\"vkdat\""), QStringLiteral("1 AS \"druck\"")};
    // grup_nr takes over firm_nr, fmgp_nr or kost_nr, so it has to be as wide as the widest of
    // them, 20 characters.
    b.felder = QStringLiteral("SATZART C (1),FUMA_NR C (20),FIRM_NR C (10),FMGP_NR C (10),KOST_NR C (20),TEFM_NR C (10),"
                              "GRUP_NR C (20),VKDAT D,DRUCK L");
    b.eigenschaften = {{QStringLiteral("mitinventar"), false}};
    b.nachAbfrage = druckauswahlNachAbfrage;
    b.wahlen = {fahrzeugbereich(), paarWahl("Betrieb", "suchenfirm", "firm_nr", "firm"),
                paarWahl("Gruppe", "suchenfmgp", "fmgp_nr", nullptr),
                paarWahl("Kostenstelle", "suchenkost", "kost_nr", "kost")};
    // Creates the controls that artbox() and abgangbox() find by name; they must be direct
    // children of the panel. links and boxbreite are constants and can be used here without being
    // captured, as long as they are not bound to a reference.
    b.init = [](filterpanel &p) {
        auto *gruppe = new labfuehrungstext(QStringLiteral("Gruppe"), &p);
        gruppe->setObjectName(QStringLiteral("labGruppe"));
        gruppe->move(0, 2);
        auto *nach = new labfuehrungstext(QStringLiteral("nach"), &p);
        nach->setObjectName(QStringLiteral("labNach"));
        nach->move(0, 27);
        auto *art = new getcombobox(&p);
        art->setObjectName(QStringLiteral("getFumaSatzart"));
        art->setSpaltenbreiten(QStringLiteral("180,0"));
        // The code stands in the second column, hidden by its width of 0, and is what wert()
        // returns.
        art->setGebundeneSpalte(2);
        art->setWerteliste(QStringLiteral("Fahrzeuge + Maschinen,A,Fahrzeuge,F,Maschinen,M"));
        art->setWert(QStringLiteral("A"));
        art->setGeometry(links, 0, boxbreite, 21);
        p.getcboOrgform->move(links, 25);
        QWidget::setTabOrder(art, p.getcboOrgform);
        auto *abgang = new getkontroll(&p);
        abgang->setObjectName(QStringLiteral("getctrlAbgang"));
        abgang->setText(QStringLiteral(" verkaufte/abgegangene Fahrzeuge"));
        abgang->setChecked(true);
        abgang->adjustSize();
        abgang->move(links, 50);
        p.resize(qMax(p.width(), links + boxbreite), 72);
        // a kind left changed narrows the lookups, empties the range and rebuilds
        auto vorher = std::make_shared<QString>();
        // The kind on entering is noted here and compared on leaving. Both functions outlive init,
        // so they share the text through a shared pointer.
        art->zusatzWhen = [art, vorher] {
            *vorher = art->wert().toString();
            return true;
        };
        art->zusatzValid = [&p, art, vorher] {
            const QString code = art->wert().toString().trimmed();
            // Without a change the range entered by the user survives and no query is run.
            if (code == vorher->trimmed())
                return true;
            *vorher = code;
            // Only vehicle and group lookups depend on the kind. Works and cost centres do not.
            if (p.wahl() == u"Alle" || p.wahl() == u"Gruppe") {
                // For the lookups X is treated like A, and their kind field is emptied for both; a
                // single code such as M goes through unchanged.
                const QString satzart = mehrereArten(code) ? QStringLiteral("A") : code;
                const QList<suchenfeld *> paar = bereichsfelder(p);
                if (!paar.isEmpty() && paar.first()->artfeld())
                    paar.first()->artfeld()->setWert(mehrereArten(code) ? QString() : code);
                for (suchenfeld *s : paar)
                    s->setEigenschaft(QStringLiteral("satzart"), satzart);
            }
            // Must come before the cursor is filled, or the new query would still use bounds of
            // the old kind. The emptied bounds are then taken from the new rows.
            bereichLeeren(p);
            p.cursorfuellen();
            return true;
        };
        QObject::connect(abgang, &QCheckBox::clicked, &p, [&p] {
            // For cost centres the range is kept and just the rows are read again; the other
            // entries start from an open range.
            if (p.wahl() != u"Kostenstelle")
                bereichLeeren(p);
            p.cursorfuellen();
        });
    };
    // the form sets mitinventar before the first cursor
    b.start = [](filterpanel &p) {
        // The longer list needs the combo from init, which therefore has to run first. Choosing A
        // again afterwards means that inventory can be picked but is not included from the start.
        if (p.eigenschaft(QStringLiteral("mitinventar")).toBool()) {
            getcombobox *art = artbox(p);
            art->setWerteliste(QStringLiteral("Fahrzeuge + Maschinen,A,Fahrzeuge,F,Maschinen,M,Inventar,I,"
                                              "Fahrzeuge + Maschinen + Inventar,X"));
            art->setWert(QStringLiteral("A"));
        }
        // Runs with or without inventory, once the list of kinds is settled.
        p.Valid();
    };
    return b;
}

} // namespace

// Builds both descriptions anew on each call; their callbacks carry along what they need from the
// local functions above.
QList<Panelbeschreibung> fahrzeugPanels()
{
    return {suchenorgformfuma(), suchenorgformfumaaw()};
}

} // namespace vz::kl
