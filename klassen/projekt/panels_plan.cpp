/*
 * Describes two linked panels over work plans. The first reads auftplan into the cursor curPlan;
 * the second narrows curPlan into curPlantemp, so it depends on the host holding that cursor. A
 * choice works in up to two steps: its query closure sets order and conditions, then nachAbfrage
 * removes fetched rows by rules that need the order header, the group memo or text that must be
 * parsed first. Where two such filters follow each other, a false result from the first keeps the
 * second from running.
 */
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "platform/core/clock.h"
#include "programs/glutil/gltext.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "platform/db/cursor.h"

#include <QHash>
#include <QRegularExpression>

namespace vz::kl {
namespace {

using vz::db::Condition;

// The host's sort expression over columns of auftplan ("auftplan.vonplandat,
// plan_nr DESC") as an ORDER BY list; a piece that is no column name is left
// out, so the expression never becomes statement text of its own.
QString planOrdnung(const filterpanel &p)
{
    // Anchored at both ends, so a function call, a quoted name or a prefix other than auftplan
    // fails the match. The example above becomes "vonplandat", "plan_nr" DESC; an explicit ASC is
    // dropped, being the default in SQL.
    static const QRegularExpression stueck(
        QStringLiteral("^\\s*(?:auftplan\\.)?([A-Za-z_][A-Za-z0-9_]*)\\s*(ASC|DESC)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QWidget *host = p.window();
    const QString ausdruck = host ? host->property("cOrderByListbox").toString() : QString();
    for (const QString &teil : ausdruck.split(u',', Qt::SkipEmptyParts)) {
        const auto m = stueck.match(teil);
        if (!m.hasMatch())
            continue;
        QString s = QLatin1Char('"') + m.captured(1).toLower() + QLatin1Char('"');
        if (m.captured(2).compare(u"DESC", Qt::CaseInsensitive) == 0)
            s += QStringLiteral(" DESC");
        out.append(s);
    }
    return out.join(QStringLiteral(", "));
}

// The order header's row of each order number (trimmed): the fields the
// choices over the ordering party and the order kind read.
QHash<QString, QList<QVariant>> auftragskoepfe(const filterpanel &p)
{
    QHash<QString, QList<QVariant>> out;
    // The whole table is read for each filter run. If the read fails the map stays empty, and
    // nachAuftrag then removes every plan. Of two headers whose trimmed numbers agree, the one
    // read later wins.
    const auto zeilen = zeilenLesen(
        p.sitzung(), vz::db::Query(QStringLiteral("SELECT \"auft_nr\", \"abam_nr\", \"kund_nr\", \"ansprech\", \"kz\", "
                                                  "\"typ\", \"wiesatz\" FROM {auftkopf}")));
    if (zeilen)
        for (const auto &z : *zeilen)
            out.insert(z.value(0).toString().trimmed(), z);
    return out;
}

// Column positions in a row of auftragskoepfe. They follow its SELECT list, where 0 is auft_nr and
// wiesatz is 6; a column inserted there shifts every position after it.
enum Kopf { Abam = 1, Kund, Ansprech, Kz, Typ, Wiesatz };

// Keeps the plans whose order header satisfies `passt`; plans without a header go.
std::function<bool(filterpanel &, vz::db::Cursor &)>
nachAuftrag(std::function<bool(const QList<QVariant> &kopf, const Panelwerte &)> passt)
{
    return [passt](filterpanel &p, vz::db::Cursor &c) {
        // Headers and panel values are fetched once per run and shared by the test of each row,
        // which answers true for a row that is to go. Both sides of the lookup are trimmed, so
        // blank-padded order numbers still meet.
        const auto koepfe = auftragskoepfe(p);
        const Panelwerte w = p.werte();
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            const auto k = koepfe.constFind(z.value(QStringLiteral("auft_nr")).toString().trimmed());
            return k == koepfe.cend() || !passt(*k, w);
        });
    };
}

// The plan kinds of the order-kind box: A all, I internal, D standing,
// E internal single, X external, B rate kind 4; any other code all (plans
// without an order header too, see planWahlen).
bool auftragsartPasst(const QString &code, const QList<QVariant> &k)
{
    const bool kz = k.value(Kz).toBool(), typ = k.value(Typ).toBool();
    if (code == u"I")
        return !typ;
    if (code == u"D")
        return kz;
    if (code == u"E")
        return !kz && !typ;
    if (code == u"X")
        return typ;
    if (code == u"B")
        return k.value(Wiesatz).toInt() == 4;
    return true;
}

// The plans of the members of order group `grup_nr` (kind "A"): one order
// number per line of its memo; no group row selects no plan.
bool gruppenmitglieder(filterpanel &p, vz::db::Cursor &c)
{
    QSet<QString> auftraege;
    // The kind A is fixed here, and planWahlen gives the group field the same kind, so field and
    // lookup agree. Trailing blanks are cut and NULL counts as empty before comparing.
    const auto zeilen = zeilenLesen(
        p.sitzung(), vz::db::Query(QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE rtrim(COALESCE(\"typ\", ''), ' ') = 'A' "
                                                  "AND rtrim(COALESCE(\"grup_nr\", ''), ' ') = CAST(? AS VARCHAR)"),
                                   {p.werte().vonText()}));
    if (zeilen)
        for (const auto &z : *zeilen)
            for (const QString &nr : glSchluesselLesen(z.value(0).toString()))
                auftraege.insert(nr.trimmed());
    // A failed read leaves the set empty just as an unknown group does, so every plan is removed.
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
        return !auftraege.contains(z.value(QStringLiteral("auft_nr")).toString().trimmed());
    });
}

using Bau = std::function<void(Panelabfrage &, const Panelwerte &)>;

// The base of the plan choices: it sets the host's order first and then lets `bau` add conditions;
// an empty `bau` leaves the query unrestricted. A caller that assigns nachAbfrage afterwards
// replaces the works filter set here and has to call werkeFiltern itself, as kopfwahl and the
// group choice do.
Panelwahl planwahl(const QString &text, const char *klasse, Bau bau, int breite = 0, int laenge = 0)
{
    Panelwahl w = feldWahl(text, QString::fromLatin1(klasse), [bau](const filterpanel &p, const Panelwerte &werte) {
        Panelabfrage a;
        a.ordnung = planOrdnung(p);
        if (bau)
            bau(a, werte);
        return std::optional<Panelabfrage>(a);
    }, breite, laenge);
    // every choice but "Alle" passes the works filter
    w.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) { return werkeFiltern(c, QStringLiteral("firm_nr"), true); };
    return w;
}

// Compares as text through panelGleich. The field name is copied into the closure as a QString,
// because the closure outlives this call.
Panelwahl gleich(const QString &text, const char *klasse, const char *feld,
                 std::function<void(QWidget &, filterpanel &)> einrichten = {})
{
    Panelwahl w = planwahl(text, klasse, [f = QString::fromLatin1(feld)](Panelabfrage &a, const Panelwerte &v) {
        a.teile.append(panelGleich(f, v.vonText()));
    });
    w.einrichten = std::move(einrichten);
    return w;
}

Panelwahl enthaelt(const char *text, const char *klasse, const char *feld, int breite, int laenge)
{
    return planwahl(QString::fromUtf8(text), klasse,
                    [f = QString::fromLatin1(feld)](Panelabfrage &a, const Panelwerte &v) {
                        a.bedingung = panelEnthaelt(f, v.vonText());
                    },
                    breite, laenge);
}

// A choice over the order header; the cursor keeps the columns of auftplan.
// Where `alle` holds for the values, every plan is selected.
Panelwahl kopfwahl(const char *text, const char *klasse, std::function<bool(const QList<QVariant> &, const Panelwerte &)> passt,
                   int breite = 0, int laenge = 0, std::function<bool(const Panelwerte &)> alle = {})
{
    Panelwahl w = planwahl(QString::fromUtf8(text), klasse, {}, breite, laenge);
    const auto auftrag = nachAuftrag(std::move(passt));
    w.nachAbfrage = [auftrag, alle](filterpanel &p, vz::db::Cursor &c) {
        // With `alle` true the header test is skipped, which also keeps plans that have no header.
        // Otherwise it runs first, and its failure ends the step before the works filter.
        if (!(alle && alle(p.werte())) && !auftrag(p, c))
            return false;
        return werkeFiltern(c, QStringLiteral("firm_nr"), true);
    };
    return w;
}

// Both sides are trimmed and two blank values count as equal, so without a chosen value the plans
// whose header leaves this field blank are kept.
bool kopfGleich(const QList<QVariant> &k, Kopf feld, const Panelwerte &w)
{
    return k.value(feld).toString().trimmed() == w.vonText().trimmed();
}

QList<Panelwahl> planWahlen()
{
    // Choices without a value. Standard passes the works filter but is kept out of the list,
    // although suchenveplan names it as the first choice; Alle is listed and has the filter taken
    // away.
    const auto ohneWert = [](const char *text, bool filtern, bool imListe) {
        Panelwahl w = planwahl(QString::fromUtf8(text), "", {});
        w.imListe = imListe;
        if (!filtern)
            w.nachAbfrage = {};
        return w;
    };
    // `name` is captured as a bare pointer, so it must be a string literal or otherwise outlive
    // the choices.
    const auto mitKennung = [](const char *name, const QVariant &wert) {
        return [name, wert](QWidget &f, filterpanel &) { feldEigenschaft(f, name, wert); };
    };
    Panelwahl prioritaet = planwahl(QStringLiteral("Priorität"), "getcombobox",
                                    [](Panelabfrage &a, const Panelwerte &v) {
                                        a.bedingung = Condition::eq(QStringLiteral("wichtig"), v.vonText().toInt());
                                    });
    prioritaet.einrichten = [](QWidget &f, filterpanel &) {
        if (auto *c = qobject_cast<getcombobox *>(&f)) {
            c->setSpaltenbreiten(QStringLiteral("125,0"));
            c->setGebundeneSpalte(2);
            // Pairs of label and value. The label column is 125 wide; the value column has width
            // 0, so it stays hidden, and as the bound column 2 it supplies the value. Choosing
            // Hoch gives 3 and the condition wichtig = 3.
            c->setWerteliste(QStringLiteral("Niedrig,0,Normal,1,Hoch,3"));
        }
    };
    // The last function skips the header test unless the code is exactly one of the letters I, D,
    // E, X and B. The length has to be tested as well, because contains also accepts an empty text
    // and a run such as "DE".
    Panelwahl art = kopfwahl("Auftragsart", "getcboauftragsart", [](const QList<QVariant> &k, const Panelwerte &w) {
        return auftragsartPasst(w.vonText().trimmed().toUpper(), k);
    }, 0, 0, [](const Panelwerte &w) { return !QStringLiteral("IDEXB").contains(w.vonText().trimmed().toUpper()) || w.vonText().trimmed().size() != 1; });
    art.einrichten = [](QWidget &f, filterpanel &) {
        if (auto *c = qobject_cast<getcombobox *>(&f))
            c->AutoListboxFuellen = true;
    };
    Panelwahl gruppe = planwahl(QStringLiteral("Auftragsgruppe"), "suchengrup", {});
    gruppe.einrichten = mitKennung("typ", QStringLiteral("A"));
    gruppe.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        return gruppenmitglieder(p, c) && werkeFiltern(c, QStringLiteral("firm_nr"), true);
    };
    return {
        ohneWert("Standard", true, false),
        ohneWert("Alle", false, true),
        gleich(QStringLiteral("Verantwortlicher Mitarbeiter"), "suchenpers", "anpers_nr"),
        enthaelt("Planer", "gettext100", "user_name", 150, 100),
        gleich(QStringLiteral("Team"), "suchentepekopf", "teamp_nr"),
        enthaelt("Text", "gettext100", "text", 150, 100),
        enthaelt("Einsatzort", "gettext20", "einsatzort", 0, 20),
        gleich(QStringLiteral("Betriebe"), "suchenfirm", "firm_nr"),
        prioritaet,
        gleich(QStringLiteral("Einzeln"), "suchenauftragneu", "auft_nr", mitKennung("ErledigteAnzeigen", true)),
        art,
        gleich(QStringLiteral("Tätigkeit"), "suchenaart", "aart_nr"),
        gleich(installationsWort("labkost", "Kostenstelle"), "suchenkost", "kost_nr"),
        gleich(installationsWort("labobje", "Objekt"), "suchenobjeeinzeln", "obje_nr", mitKennung("MitNeu", false)),
        gleich(QStringLiteral("Strasse"), "suchenstra", "stra_nr"),
        planwahl(QStringLiteral("Ort"), "suchenorts",
                 [](Panelabfrage &a, const Panelwerte &v) {
                     a.bedingung = Condition::eq(QStringLiteral("orts_nr"), v.von.toLongLong());
                 }),
        kopfwahl("Auftraggeber intern", "suchenabam",
                 [](const QList<QVariant> &k, const Panelwerte &w) { return kopfGleich(k, Abam, w); }),
        kopfwahl("Auftraggeber extern", "suchenkund",
                 [](const QList<QVariant> &k, const Panelwerte &w) { return kopfGleich(k, Kund, w); }),
        kopfwahl("Auftraggeber Ansprechpartner", "gettext20",
                 [](const QList<QVariant> &k, const Panelwerte &w) {
                     // Matches the typed text anywhere in the contact, regardless of case. The
                     // function passed last makes a blank text select every plan, those without a
                     // header included.
                     return k.value(Ansprech).toString().toUpper().contains(w.vonText().trimmed().toUpper());
                 },
                 0, 20, [](const Panelwerte &w) { return w.vonText().trimmed().isEmpty(); }),
        gruppe,
    };
}

Panelbeschreibung suchenveplan()
{
    Panelbeschreibung b = panelGrundlage("suchenveplan", "curPlan", "auftplan");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::HaeltFokus;
    b.pflichtfeld = true;
    b.panelFokus = false;
    b.hostMethode = QStringLiteral("listboxfuellen");
    b.hostNurMitLbfuellen = true;
    b.eigenschaften = {{QStringLiteral("planungsart"), 0}};
    // The choices are built when the panel is initialised, and labels from installationsWort are
    // looked up then. They must be set before Einzeln can be picked by its name.
    b.init = [](filterpanel &p) {
        p.setWahlen(planWahlen());
        // a host opened for one order starts on that order
        if (const QWidget *host = p.window(); host && host->property("lAuftrag").toBool())
            p.setWahlOhneFelder(QStringLiteral("Einzeln"));
    };
    return b;
}


// ---- the refinement of a host's plans: from the host's cursor curPlan

const QString nachPlandatum = QStringLiteral("\"plandat\" DESC");

Sqlteil gleichText(const char *feld, const QString &wert)
{
    return panelGleich(QString::fromLatin1(feld), wert);
}

// A choice over the host's plans, in `ordnung`.
Panelwahl verfeinern(const char *text, const char *klasse, std::function<void(Panelabfrage &, const Panelwerte &)> bau,
                     const QString &ordnung = nachPlandatum, bool bereich = false)
{
    // Unlike planwahl this adds no works filter and takes a fixed order instead of the host's; the
    // rows are those already in curPlan. With `bereich` the choice has a from-value and a
    // to-value.
    Panelwahl w = feldWahl(QString::fromUtf8(text), QString::fromLatin1(klasse),
                           [bau, ordnung](const filterpanel &, const Panelwerte &v) {
                               Panelabfrage a;
                               a.ordnung = ordnung;
                               if (bau)
                                   bau(a, v);
                               return std::optional<Panelabfrage>(a);
                           },
                           0, 0, {}, bereich);
    w.sofort = false;
    return w;
}

// The control date written as text, day.month.year.
QDate kontrolldatum(const vz::db::Cursor &z)
{
    const QStringList t = z.value(QStringLiteral("ko_dat")).toString().trimmed().split(u'.');
    if (t.size() != 3)
        return {};
    int jahr = t[2].trimmed().toInt();
    // A year of at most two digits is counted from 2000: 24 becomes 2024, while 2024 stays. Parts
    // that are no numbers turn into 0, and a day or month of 0 makes the date invalid.
    if (t[2].trimmed().size() <= 2)
        jahr += 2000;
    return QDate(jahr, t[1].trimmed().toInt(), t[0].trimmed().toInt());
}

QList<Panelwahl> auswahlWahlen()
{
    Panelwahl datum = verfeinern("Datum", "getdatumkalender", {}, nachPlandatum, true);
    datum.einrichten = [](QWidget &f, filterpanel &) {
        auto *d = qobject_cast<getdatumkalender *>(&f);
        if (!d)
            return;
        const QDate heute = vz::Clock::today();
        // The same function prepares both fields of the range and tells them apart by object name:
        // the to-field gets the last day of the current month, the other one the first. In a month
        // of 30 days the preset is 1 to 30.
        d->getDatum->setDatum(f.objectName() == u"getBisWasDenn" ? QDate(heute.year(), heute.month(), glEom(heute))
                                                                 : QDate(heute.year(), heute.month(), 1));
    };
    datum.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        const Panelwerte w = p.werte();
        const QDate von = w.von.toDate(), bis = w.bis.toDate();
        // ko_dat is text, so the range is tested on the fetched rows and not in the query. Both
        // ends are included, and a row whose text yields no valid date is removed.
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            const QDate k = kontrolldatum(z);
            return !k.isValid() || (von == bis ? k != von : (k < von || k > bis));
        });
    };
    Panelwahl kontrollNr = verfeinern("Kontroll-Nr", "getnumerisch6", [](Panelabfrage &a, const Panelwerte &v) {
        const QString k = QStringLiteral("rtrim(COALESCE(\"auft_nr\", ''), ' ')");
        // Equal ends mean a search by beginning: 12 to 12 finds 12 and 1205. The value is bound
        // twice, once for the length and once for the text. Different ends compare as text, so 12
        // to 13 includes 1205 and 13 but not 1301.
        if (v.vonText() == v.bisText())
            a.teile.append({QStringLiteral("substr(%1, 1, length(CAST(? AS VARCHAR))) = CAST(? AS VARCHAR)").arg(k),
                            {v.vonText(), v.vonText()}});
        else
            a.teile.append({QStringLiteral("%1 >= CAST(? AS VARCHAR) AND %1 <= CAST(? AS VARCHAR)").arg(k),
                            {v.vonText(), v.bisText()}});
    }, QStringLiteral("\"auft_nr\""), true);
    Panelwahl kontrolleur = verfeinern("Kontrolleur", "gettext30", {});
    kontrolleur.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        const QString t = p.werte().vonText().trimmed().toUpper();
        return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
            const QString zeile =
                z.value(QStringLiteral("text")).toString().section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0)
                    .trimmed()
                    .toUpper();
            // Just the first line of the plan's text counts, compared over the length of the
            // shorter side. A typed MEI keeps a line MEIER, and a typed MEIER keeps a line MEI; if
            // either side is empty the row stays.
            const qsizetype n = std::min(zeile.size(), t.size());
            return zeile.left(n) != t.left(n);
        });
    };
    const auto gleichWahl = [](const char *text, const char *klasse, const char *feld) {
        return verfeinern(text, klasse, [feld](Panelabfrage &a, const Panelwerte &v) {
            a.teile.append(gleichText(feld, v.vonText()));
        });
    };
    Panelwahl ortsteil = verfeinern("Ortsteil", "suchenorts", [](Panelabfrage &a, const Panelwerte &v) {
        // NULL counts as 0, so a value that converts to 0 selects the plans without an orts_nr.
        a.teile.append({QStringLiteral("COALESCE(\"orts_nr\", 0) = ?"), {v.von.toLongLong()}});
    });
    ortsteil.einrichten = [](QWidget &f, filterpanel &) { feldEigenschaft(f, "Alias", QStringLiteral("ortsteil")); };
    Panelwahl alle = verfeinern("Alle", "", {}, QString());
    return {alle,       datum, kontrollNr, kontrolleur, gleichWahl("Amt", "suchenabam", "abam_nr"),
            gleichWahl("Team", "suchentepekopf", "teamp_nr"), gleichWahl("Straße", "suchenstra", "stra_nr"), ortsteil};
}

Panelbeschreibung suchenauswahlplanung()
{
    // The last argument names a cursor instead of a database table: curPlan, the name under which
    // suchenveplan delivers its rows. The narrowed selection goes into a cursor of its own,
    // curPlantemp.
    Panelbeschreibung b = panelGrundlage("suchenauswahlplanung", "curPlantemp", "curPlan");
    b.spalten = {QStringLiteral("*")}; // the columns of the host's cursor
    b.wahlen = auswahlWahlen();
    b.comboBreite = 150;
    b.layout = Panellayout::Bereich;
    b.bisAbstand = 25;
    b.pflichtfeld = true;
    b.leerMeldung = QStringLiteral("Für diese Auswahl sind keine Datensätze vorhanden!");
    b.hostMethode = QStringLiteral("listboxfuellen");
    b.hostArgumente = {2};
    return b;
}

} // namespace

QList<Panelbeschreibung> planPanels()
{
    return {suchenveplan(), suchenauswahlplanung()};
}

} // namespace vz::kl
