/*
 * Describes the panel suchenorgformauft, which selects orders from auftkopf into the cursor
 * curAuftkopf. The chosen entry supplies the query, built with abfrage(), and some entries add a
 * pass over the rows read; kastenPass then thins out the rows by the panel's check boxes. Boxes
 * and entries are tied together by plain text: a click may set other boxes, sets an entry by its
 * text and then calls knopfWhen. Box names and entry texts therefore have to agree between
 * kaestenAnlegen, kastenPass and auftragWahlen.
 */
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

namespace vz::kl {
namespace {

using vz::db::Condition;

// The default order of abfrage(). An entry that wants no order of its own has to pass an empty
// QString, since leaving the argument out brings this one in.
const QString nachNummer = QStringLiteral("\"auft_nr\"");


// Finds a box by object name among the direct children of the panel and gives null when there is
// none. kaestenAnlegen uses the result without a check, so the names in its click rules must stand
// in its table of boxes.
getkontroll *kasten(const filterpanel &p, const char *name)
{
    return p.findChild<getkontroll *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

bool an(const filterpanel &p, const char *name)
{
    // A missing box counts as unchecked. For the four kind boxes that means that orders of the
    // kind are removed, not that they are kept.
    const getkontroll *k = kasten(p, name);
    return k && k->isChecked();
}

// The orders whose number stands in the dispositions selected by `bedingung`.
Sqlteil mitDisposition(const QString &bedingung)
{
    // The condition is put into the SQL as text and carries no binds, so it must be a fixed
    // expression; it reaches the disposition's fields through the alias d. Both sides drop
    // trailing blanks and turn NULL into an empty text, so padded numbers still match.
    return {QStringLiteral("rtrim(COALESCE(\"auft_nr\", ''), ' ') IN (SELECT rtrim(COALESCE(d.\"auft_nr\", ''), ' ') "
                           "FROM {auftdisp} d WHERE %1)")
                .arg(bedingung),
            {}};
}

// Wraps condition, SQL parts and order into a query. With an empty condition and no parts it
// selects without any restriction of its own, which is what "Standard" and "Alle" use.
std::optional<Panelabfrage> abfrage(Condition c, QList<Sqlteil> teile = {}, const QString &ordnung = nachNummer)
{
    Panelabfrage a;
    a.bedingung = c;
    a.teile = teile;
    a.ordnung = ordnung;
    return a;
}

// An entry with one lookup whose key must equal one field. The names are turned into QString here
// because the query function runs later, when the entry is used; einrichten may stay empty if the
// lookup needs no setting up.
Panelwahl gleichWahl(const QString &text, const char *klasse, const char *feld,
                     std::function<void(QWidget &, filterpanel &)> einrichten = {})
{
    const QString f = QString::fromLatin1(feld);
    Panelwahl w = feldWahl(text, QString::fromLatin1(klasse), [f](const filterpanel &, const Panelwerte &v) {
        return abfrage({}, {panelGleich(f, v.vonText())});
    });
    w.einrichten = std::move(einrichten);
    return w;
}


// The order numbers whose dispositions all carry an invoice number (at least one).
QSet<QString> vollBerechnet(const filterpanel &p)
{
    QSet<QString> out;
    // The sum counts the dispositions without an invoice number, NULL and 0 alike, and must be 0.
    // An order with rgnr 12 and 13 sums to 0 and is taken; one with 12 and NULL sums to 1 and is
    // not. Orders without any disposition have no group and so are not in the set.
    const auto zeilen = zeilenLesen(
        p.sitzung(), vz::db::Query(QStringLiteral(
                         "SELECT rtrim(COALESCE(\"auft_nr\", ''), ' ') FROM {auftdisp} GROUP BY rtrim(COALESCE(\"auft_nr\", ''), ' ') "
                         "HAVING SUM(CASE WHEN COALESCE(\"rgnr\", 0) = 0 THEN 1 ELSE 0 END) = 0")));
    // A failed read gives an empty set, with which kastenPass removes all rows.
    if (zeilen)
        for (const auto &z : *zeilen)
            out.insert(z.value(0).toString());
    return out;
}

// The check-box pass: the first rule whose box is checked decides alone.
bool kastenPass(filterpanel &p, vz::db::Cursor &c)
{
    // The kind of an order is not stored in one field: bhAuftragsart works it out from kz, typ and
    // rgart and says whether it fits the given code.
    const auto art = [](const vz::db::Cursor &z, const char *code) {
        return bhAuftragsart(QString::fromLatin1(code), z.value(QStringLiteral("kz")).toBool(),
                             z.value(QStringLiteral("typ")).toBool(), z.value(QStringLiteral("rgart")).toString());
    };
    const auto anteil = [](const vz::db::Cursor &z) {
        return bhAuftLimitCheck(z.value(QStringLiteral("auft_nr")).toString(), 0,
                                z.value(QStringLiteral("auftlimit")).toDouble());
    };
    // Tested ahead of anteil() in both limit rules, so that bhAuftLimitCheck is not called for
    // orders with a limit of 0.
    const auto ohneLimit = [](const vz::db::Cursor &z) { return z.value(QStringLiteral("auftlimit")).toDouble() == 0; };
    // The predicates name the rows to remove, so each one is the opposite of what its box shows.
    // Since every rule returns at once, the order of these tests is the order of precedence: with
    // both limit boxes checked the 75 rule decides.
    if (an(p, "getLimit75"))
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            if (ohneLimit(z))
                return true;
            const double a = anteil(z);
            // Both ends stay in: 75 and 100 are kept, 74.9 and 100.1 go.
            return a < 75 || a > 100;
        });
    // Exactly 100 is kept here as well, so such an order passes either limit rule.
    if (an(p, "getlimit100"))
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) { return ohneLimit(z) || anteil(z) < 100; });
    if (an(p, "getctrlfakteab")) {
        // Read once before the pass; inside the predicate it would run the grouping query for each
        // row.
        const QSet<QString> voll = vollBerechnet(p);
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            // The set holds numbers without trailing blanks, so the cursor's value is trimmed
            // before the lookup.
            return !voll.contains(z.value(QStringLiteral("auft_nr")).toString().trimmed());
        });
    }
    if (an(p, "getctrlAktiv"))
        return zeilenEntfernen(c, [](const vz::db::Cursor &z) { return z.value(QStringLiteral("aktiveigen")).toLongLong() == 0; });
    // Read before the pass, so the boxes are not searched for again with each row.
    const bool dauer = an(p, "getAuftArtDauer"), einzel = an(p, "getAuftArtEinzel"), extern_ = an(p, "getAuftArtExtern"),
               intern = an(p, "getAuftArtIntern"), erledigte = an(p, "getctrlErledigt");
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
        // An unchecked box removes the orders of its kind. An order that fits none of the four
        // codes is not touched by this test, whatever the boxes say.
        if ((!dauer && art(z, "D")) || (!einzel && art(z, "E")) || (!extern_ && art(z, "X")) || (!intern && art(z, "B")))
            return true;
        // Status 3 is what getctrlErledigt lets through; unchecked, it drops these orders even if
        // their kind is shown.
        return !erledigte && z.value(QStringLiteral("status")).toInt() == 3;
    });
}

// Sets the choice as a check box does: no value controls change.
void wahlDurchKasten(filterpanel &p, const QString &text)
{
    p.setWahlOhneFelder(text);
}

// Creates the boxes in two rows, applies the setting for closed orders and connects the clicks.
// The table gives the object names by which kasten() and an() find the boxes later.
void kaestenAnlegen(filterpanel &p)
{
    struct Kasten {
        const char *name, *caption;
        bool an;
        const char *tip;
    } const kaesten[] = {
        {"getAuftArtDauer", "Interne Dauer", true, nullptr},
        {"getAuftArtEinzel", "Interne Einzel", true, nullptr},
        {"getAuftArtExtern", "Externe", true, nullptr},
        {"getAuftArtIntern", "Vazido intern", true, nullptr},
        {"getctrlErledigt", "Erledigte anzeigen", true, nullptr},
        {"getctrlAktiv", "nur Aktiv. Eigenleist.", false, "nur Aufträge mit Kennzeichen Aktivierte Eigenleistungen anzeigen"},
        {"getctrlfakteab", "fakt. EA erledigen", false,
         "Anzeige von Einzel und Externen Aufträgen, die komplett berechnetesind, die aber noch nicht abgeschlossen wurden."},
        {"getctrlnichtfakt", "nicht fakturiert", false, "Aufträge anzeigen,die noch nicht abgerechnete Leistungen enthalten"},
        {"getLimit75", "Limit 75%", false, "Aufträge anzeigen,bei denen das Limit zwischen 75% und 100% erreicht ist"},
        {"getlimit100", "Limit 100%", false, "Aufträge anzeigen,bei denen das Auftragslimit überchritten ist"},
    };
    // breiteste keeps the widest row, because links starts again at 0 for the second one.
    int links = 0, oben = 25, breiteste = 0;
    for (const Kasten &k : kaesten) {
        auto *box = new getkontroll(&p);
        box->setObjectName(QString::fromLatin1(k.name));
        // Captions and tips hold umlauts and are therefore read as UTF-8; the object names are
        // plain ASCII.
        box->setText(QString::fromUtf8(k.caption));
        box->setChecked(k.an);
        if (k.tip)
            box->setToolTip(QString::fromUtf8(k.tip));
        box->adjustSize();
        box->move(links, oben);
        links += box->width() + 8;
        breiteste = qMax(breiteste, links);
        // Compares addresses, so the loop variable has to stay a reference; a copy would never be
        // equal. Index 4 is getctrlErledigt: the row after it starts at height 25 + 22 = 47.
        if (&k == &kaesten[4]) { // two rows: the kinds and closed orders, then the special filters
            links = 0;
            oben += 22;
        }
    }
    // Only the value 0 takes the check mark away; a missing or different setting leaves the box
    // checked as in the table.
    if (ProjektUmgebung().text(QStringLiteral("veauftue_erledigt")).trimmed() == u"0")
        kasten(p, "getctrlErledigt")->setChecked(false);
    // The panel grows to hold both rows, with height 47 + 22 = 69, and is not made narrower than
    // it was.
    p.resize(qMax(p.width(), breiteste), oben + 22);

    const auto klick = [&p](const char *name, std::function<void(bool)> folge) {
        getkontroll *k = kasten(p, name);
        // Uses clicked, which setChecked does not emit. The rules below can therefore set other
        // boxes without starting those boxes' rules in turn.
        QObject::connect(k, &QCheckBox::clicked, &p, [&p, folge](bool jetzt) {
            // The plain boxes pass an empty function, and calling that would throw.
            if (folge)
                folge(jetzt);
            // Runs after the rule, so that it meets the boxes and the entry in their new state.
            p.knopfWhen();
        });
    };
    // These five have no entry of their own: their effect lies in the last rule of kastenPass.
    for (const char *n : {"getAuftArtDauer", "getAuftArtEinzel", "getAuftArtExtern", "getAuftArtIntern", "getctrlErledigt"})
        klick(n, {});
    // Checking this box keeps the current entry and leaves the filtering to kastenPass; unchecking
    // it goes back to "Alle".
    klick("getctrlAktiv", [&p](bool jetzt) {
        if (!jetzt)
            wahlDurchKasten(p, QStringLiteral("Alle"));
    });
    // Checked, this box leaves the kinds Einzel and Extern and chooses the entry that preselects
    // by kz and status; kastenPass then keeps the orders whose dispositions are all invoiced.
    // Unchecked, it turns the four kinds on again and returns to "Alle".
    klick("getctrlfakteab", [&p](bool jetzt) {
        if (jetzt) {
            for (const char *n : {"getAuftArtDauer", "getctrlAktiv", "getctrlnichtfakt", "getAuftArtIntern", "getctrlErledigt"})
                kasten(p, n)->setChecked(false);
            kasten(p, "getAuftArtEinzel")->setChecked(true);
            kasten(p, "getAuftArtExtern")->setChecked(true);
            wahlDurchKasten(p, QStringLiteral("fakt. EA erledigen"));
        } else {
            for (const char *n : {"getAuftArtDauer", "getAuftArtEinzel", "getAuftArtExtern", "getAuftArtIntern"})
                kasten(p, n)->setChecked(true);
            wahlDurchKasten(p, QStringLiteral("Alle"));
        }
    });
    // kastenPass has no rule for this box. Its filter is the query of the entry chosen here, and
    // the kind boxes go on working beside it.
    klick("getctrlnichtfakt", [&p](bool jetzt) {
        wahlDurchKasten(p, jetzt ? QStringLiteral("nicht fakturierte") : QStringLiteral("Alle"));
    });
    // The texts must equal those given to limit() in auftragWahlen; the captions with the percent
    // sign are only for display.
    klick("getLimit75", [&p](bool jetzt) { wahlDurchKasten(p, jetzt ? QStringLiteral("Limit 75") : QStringLiteral("Alle")); });
    klick("getlimit100", [&p](bool jetzt) { wahlDurchKasten(p, jetzt ? QStringLiteral("Limit 100") : QStringLiteral("Alle")); });
}

// Builds the entries of the panel. Where SQL can decide, the entry's query does so; what depends
// on bhAuftragsart is left to a pass over the rows read.
QList<Panelwahl> auftragWahlen()
{
    Panelwahl standard;
    standard.text = QStringLiteral("Standard");
    standard.imListe = false;
    standard.abfrage = [](const filterpanel &, const Panelwerte &) { return abfrage({}); };
    // The works filter on firm_nr is what sets "Standard" apart from "Alle", which shares its
    // query. It is given as a pass over the rows and, in vorauswahl, as a condition.
    standard.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) { return werkeFiltern(c, QStringLiteral("firm_nr")); };
    standard.vorauswahl = [](const filterpanel &) { return werkeBedingung(QStringLiteral("firm_nr")); };

    Panelwahl alle;
    alle.text = QStringLiteral("Alle");
    alle.abfrage = standard.abfrage;

    // The query is unrestricted because the kind has to be worked out from three fields;
    // nachAbfrage then removes the rows that do not fit the chosen code.
    Panelwahl art = feldWahl(QStringLiteral("Auftragsart"), QStringLiteral("getcboauftragsart"),
                             [](const filterpanel &, const Panelwerte &) { return abfrage({}); }, 150);
    art.einrichten = [](QWidget &f, filterpanel &) { f.setProperty("AutoListboxFuellen", true); };
    art.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        const QString code = p.werte().vonText().trimmed();
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            return !bhAuftragsart(code, z.value(QStringLiteral("kz")).toBool(), z.value(QStringLiteral("typ")).toBool(),
                                  z.value(QStringLiteral("rgart")).toString());
        });
    };

    const auto erledigteErlaubt = [](QWidget &f, filterpanel &) { feldEigenschaft(f, "ErledigteAnzeigen", true); };
    Panelwahl einzeln = gleichWahl(QStringLiteral("Einzeln"), "suchenauftragneu", "auft_nr", erledigteErlaubt);

    Panelwahl vonBis = feldWahl(QStringLiteral("Von-Bis Auftrag"), QStringLiteral("suchenauftragneu"),
                                [](const filterpanel &, const Panelwerte &v) {
                                    QString von = v.vonText(), bis = v.bisText();
                                    // Both bounds are included and compared as text, not as
                                    // numbers: from 100 to 200 also takes in 1000, while 99 lies
                                    // outside. The binds must keep the order from, to.
                                    return abfrage({}, {{QStringLiteral("rtrim(COALESCE(\"auft_nr\", ''), ' ') >= CAST(? AS VARCHAR) "
                                                                        "AND rtrim(COALESCE(\"auft_nr\", ''), ' ') <= CAST(? AS VARCHAR)"),
                                                         {von, bis}}});
                                });
    vonBis.bereich = true;
    vonBis.einrichten = erledigteErlaubt;

    Panelwahl datum = feldWahl(QStringLiteral("Anlagedatum"), QStringLiteral("getdatumkalender"),
                               [](const filterpanel &, const Panelwerte &v) {
                                   // The empty QString suppresses the default order by order
                                   // number.
                                   return abfrage(Condition::between(QStringLiteral("datum"), v.von.toDate(), v.bis.toDate()),
                                                  {}, QString());
                               });
    datum.bereich = true;

    Panelwahl anfrage = feldWahl(QStringLiteral("Anfrage"), QStringLiteral("getnumerisch6"),
                                 [](const filterpanel &, const Panelwerte &v) {
                                     // A text that is no number converts to 0, so an empty field
                                     // asks for orders with anfrage_nr 0.
                                     return abfrage(Condition::eq(QStringLiteral("anfrage_nr"), v.vonText().trimmed().toLongLong()));
                                 });
    Panelwahl status = feldWahl(QStringLiteral("Status"), QStringLiteral("getcbokopfstatus"),
                                [](const filterpanel &, const Panelwerte &v) {
                                    return abfrage(Condition::eq(QStringLiteral("status"), v.von.toInt()));
                                });
    status.einrichten = [](QWidget &f, filterpanel &) {
        if (auto *c = qobject_cast<getcombobox *>(&f)) {
            // Puts the field on its first entry, so that the query starts from a value of the
            // list.
            c->setListIndex(1);
            c->AutoListboxFuellen = true;
        }
    };
    Panelwahl rgart = feldWahl(QStringLiteral("Rechnungsart"), QStringLiteral("getcbowiesatz"),
                               [](const filterpanel &, const Panelwerte &v) {
                                   return abfrage(Condition::eq(QStringLiteral("wiesatz"), v.von.toInt()));
                               });
    rgart.einrichten = [](QWidget &f, filterpanel &) { f.setProperty("AutoListboxFuellen", true); };

    Panelwahl nichtFakt;
    nichtFakt.text = QStringLiteral("nicht fakturierte");
    // Takes orders whose rgart is not B, an empty one included, and which have at least one
    // disposition with auftstatus 5. Its other dispositions may have any status.
    nichtFakt.abfrage = [](const filterpanel &, const Panelwerte &) {
        return abfrage({}, {{QStringLiteral("rtrim(COALESCE(\"rgart\", ''), ' ') <> 'B'"), {}},
                            mitDisposition(QStringLiteral("d.\"auftstatus\" = 5"))},
                       QString());
    };
    Panelwahl arbErledigt;
    arbErledigt.text = QStringLiteral("Arb./Auftrag Erledigt-nicht fakturiert");
    arbErledigt.ohnePanelreduktion = true;
    // One disposition without an invoice number is enough: an order in status 3 or 5 with rgnr 12
    // and NULL is taken, one with 12 and 13 is not.
    arbErledigt.abfrage = [](const filterpanel &, const Panelwerte &) {
        return abfrage(Condition::eq(QStringLiteral("status"), 3) || Condition::eq(QStringLiteral("status"), 5),
                       {mitDisposition(QStringLiteral("COALESCE(d.\"rgnr\", 0) = 0"))}, QString());
    };
    Panelwahl faktEa;
    faktEa.text = QStringLiteral("fakt. EA erledigen");
    // Preselects by kz and status alone. Whether all dispositions are invoiced is tested in
    // kastenPass, and there only while getctrlfakteab is checked.
    faktEa.abfrage = [](const filterpanel &, const Panelwerte &) {
        return abfrage(Condition::eq(QStringLiteral("kz"), false)
                           && (Condition::eq(QStringLiteral("status"), 2) || Condition::eq(QStringLiteral("status"), 4)),
                       {}, QString());
    };
    auto limit = [](const char *text) {
        Panelwahl w;
        w.text = QString::fromLatin1(text);
        // Both limit entries share this query, which merely leaves out orders with a limit of 0.
        // The percentage comes from the boxes in kastenPass.
        w.abfrage = [](const filterpanel &, const Panelwerte &) {
            return abfrage(Condition::ne(QStringLiteral("auftlimit"), 0), {}, QString());
        };
        return w;
    };
    // The returned function keeps the bare pointer, so the argument has to be a literal or
    // otherwise live as long as the entry.
    const auto hhst = [](const char *typ) {
        return [typ](QWidget &f, filterpanel &) { feldEigenschaft(f, "typ", QString::fromLatin1(typ)); };
    };
    // Compared as a number, unlike the entries made with gleichWahl, which compare the key as
    // text.
    Panelwahl orts = feldWahl(QStringLiteral("Ortsteil"), QStringLiteral("suchenorts"),
                              [](const filterpanel &, const Panelwerte &v) {
                                  return abfrage(Condition::eq(QStringLiteral("orts_nr"), v.von.toLongLong()));
                              });
    // "Standard" must be in this list, as the panel names it as its first choice. The two entries
    // for uhst_nr and ehst_nr use the same lookup class and differ by its property typ, U or E.
    return {
        standard, alle, art, einzeln, vonBis, datum, anfrage, status, rgart, nichtFakt, arbErledigt, faktEa,
        gleichWahl(QStringLiteral("Betrieb"), "suchenfirm", "firm_nr"), limit("Limit 75"), limit("Limit 100"),
        gleichWahl(installationsWort("labAbam", "Amt/Abteilung"), "suchenabam", "abam_nr"),
        gleichWahl(installationsWort("labUhst", "Ausgabe-Hhst."), "suchenhhst", "uhst_nr", hhst("U")),
        gleichWahl(installationsWort("labObje", "Objekt"), "suchenobjeeinzeln", "obje_nr",
                   [](QWidget &f, filterpanel &) { feldEigenschaft(f, "MitNeu", false); }),
        gleichWahl(installationsWort("labKost", "Kostenstelle"), "suchenkost", "kost_nr",
                   [](QWidget &f, filterpanel &) {
                       if (auto *s = qobject_cast<suchenfeld *>(&f))
                           s->SetAll(QStringLiteral("Enabled"), true);
                   }),
        gleichWahl(installationsWort("labKund", "Kunde"), "suchenkund", "kund_nr"),
        gleichWahl(installationsWort("labEhst", "Einnahme-Hhst."), "suchenhhst", "ehst_nr", hhst("E")),
        orts,
    };
}

Panelbeschreibung suchenorgformauft()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformauft", "curAuftkopf", "auftkopf");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.mitLabBis = false;
    b.bisAbstand = 20;
    b.ausloeser = Ausloeser::Immer;
    b.pflichtfeld = true;
    b.panelFokus = false;
    // Set on the panel and not on an entry, so the boxes count whichever entry is chosen.
    b.nachAbfrage = kastenPass;
    b.init = [](filterpanel &p) {
        // built when the panel starts: the labels come from the settings
        p.setWahlen(auftragWahlen());
        kaestenAnlegen(p);
    };
    return b;
}

} // namespace

// The way into this code from outside: the panel's functions above are local, and the description
// carries them along as callbacks.
QList<Panelbeschreibung> auftragPanels()
{
    return {suchenorgformauft()};
}

// The text of a label setting, or its default.
void feldEigenschaft(QWidget &feld, const char *name, const QVariant &wert)
{
    // Widgets that are not a suchenfeld are passed over silently, so an entry can call this
    // without knowing the class of its field.
    if (auto *s = qobject_cast<suchenfeld *>(&feld))
        s->setEigenschaft(QString::fromLatin1(name), wert);
}

} // namespace vz::kl
