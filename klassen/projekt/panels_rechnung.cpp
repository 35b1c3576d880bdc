/*
 * Builds the descriptions of two filter panels, one over invoices (`rechkonr`) and one over rental
 * dispositions (`auftdisp`), and hands them out through `rechnungPanels`. A description holds a
 * list of choices, and each choice carries a query function, mostly together with one or two value
 * controls. When that function runs, it receives the entered values and returns a `Panelabfrage`
 * whose `bedingung`, `teile` and `ordnung` were filled by a small builder (`Bau`). Builders keep
 * no state between queries: what they need beyond the entered values is captured when the panel is
 * described.
 */
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/filterpanels_p.h"

namespace vz::kl {
namespace {

using vz::db::Condition;

const QString keineDatensaetze = QStringLiteral("Für diese Auswahl wurden keine Datensätze gefunden!");

// A number typed as text: an empty or unreadable field counts as 0; numbers
// beyond the integer range are read as decimals.
QVariant zahl(const QVariant &wert)
{
    // Whole numbers are tried first, because a decimal would lose digits of long ones. "12" gives
    // the integer 12, "12.5" gives the decimal 12.5, and "12,5" fails both attempts and gives 0,
    // since `QString` expects a point whatever the locale.
    const QString t = wert.toString().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    // Both results are wrapped in `QVariant` so that the fallback stays an integer; as bare
    // numbers the conditional would turn it into a decimal 0.
    return ok ? QVariant(d) : QVariant(qlonglong(0));
}

Sqlteil belegt()
{
    return {QStringLiteral("COALESCE(\"belegt\", 0) = 1"), {}};
}

// True selects the rows without an `int_stap_nr`, false those with one. COALESCE treats NULL like
// 0, so the two forms split all rows between them; a bare `= 0` would miss the NULL rows.
Sqlteil ohneStapel(bool ohne)
{
    return {ohne ? QStringLiteral("COALESCE(\"int_stap_nr\", 0) = 0") : QStringLiteral("COALESCE(\"int_stap_nr\", 0) <> 0"),
            {}};
}

// The invoices with at least one disposition whose `feld` equals the key.
Sqlteil mitDisposition(const char *feld, const QVariant &wert)
{
    // The odd field text splices in the alias `d`: once `panelGleich` puts double quotes around
    // it, `auft_nr` reads "d"."auft_nr". The key itself travels in `binds`, which must therefore
    // be returned together with the SQL.
    const Sqlteil gleich = panelGleich(QStringLiteral("d\".\"") + QString::fromLatin1(feld), wert.toString());
    return {QStringLiteral("\"rgnr\" IN (SELECT d.\"rgnr\" FROM {auftdisp} d WHERE %1)").arg(gleich.sql), gleich.binds};
}

using Bau = std::function<void(Panelabfrage &, const Panelwerte &)>;

// Wraps a builder in the signature a choice expects. Every query starts from a fresh
// `Panelabfrage`, so nothing of an earlier one remains. `ordnung` is set before the builder runs,
// which lets a builder replace it.
std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage(Bau bau,
                                                                                            const QString &ordnung = {})
{
    return [bau, ordnung](const filterpanel &, const Panelwerte &w) {
        Panelabfrage a;
        a.ordnung = ordnung;
        bau(a, w);
        return std::optional<Panelabfrage>(a);
    };
}

// A combo that shows the texts and holds the codes ("Text,Code,..."), the
// first shown being `erster`; with `tab` a choice moves the focus on.
std::function<void(QWidget &, filterpanel &)> codeliste(const char *liste, const QVariant &erster, bool tab)
{
    // `liste` is kept as a bare pointer and read only when the control is set up, so callers must
    // pass a string literal or other text that lives as long.
    return [liste, erster, tab](QWidget &f, filterpanel &) {
        auto *c = qobject_cast<getcombobox *>(&f);
        if (!c)
            return;
        // Width 0 hides the second column while binding column 2 makes it the value: the user sees
        // "Gutschrift" and the query gets "G".
        c->setSpaltenbreiten(QStringLiteral("150,0"));
        c->setGebundeneSpalte(2);
        c->setWerteliste(QString::fromUtf8(liste));
        c->setWert(erster);
        c->AutoListboxFuellen = tab;
    };
}

// A choice with a from and a to value. A positive `laenge` also yields a text of that many nines
// (20 gives twenty of them); with 0, as for the dates, that text stays empty.
Panelwahl bereichWahl(const char *text, const char *klasse, Bau bau, const QString &ordnung, int breite = 0,
                      int laenge = 0)
{
    return feldWahl(QString::fromUtf8(text), QString::fromLatin1(klasse), abfrage(std::move(bau), ordnung), breite,
                    laenge, laenge > 0 ? QString(laenge, u'9') : QString(), true);
}

// A choice with a single key value. `einrichten` prepares its control and may be left out when the
// control needs no preparation.
Panelwahl schluesselWahl(const QString &text, const char *klasse, Bau bau,
                         std::function<void(QWidget &, filterpanel &)> einrichten = {}, const QString &ordnung = {})
{
    Panelwahl w = feldWahl(text, QString::fromLatin1(klasse), abfrage(std::move(bau), ordnung));
    w.einrichten = std::move(einrichten);
    return w;
}

QList<Panelwahl> rechnungWahlen()
{
    const QString nachNummer = QStringLiteral("\"rgnr\"");
    Panelwahl alle = sofortWahl(QStringLiteral("Alle"), abfrage([](Panelabfrage &a, const Panelwerte &) {
                                    a.teile.append(belegt());
                                }, nachNummer));
    alle.sofort = false; // queries as the queued Tab passes the trigger
    // The numbers go through `zahl`, so an empty from-field means 0. With `nurBelegte` false, as
    // for "Stapel Nummer", invoices are found whatever their `belegt` holds.
    const auto nummern = [](const char *feld, bool nurBelegte) {
        return [f = QString::fromLatin1(feld), nurBelegte](Panelabfrage &a, const Panelwerte &w) {
            if (nurBelegte)
                a.teile.append(belegt());
            a.bedingung = Condition::between(f, zahl(w.von), zahl(w.bis));
        };
    };
    const auto hhst = [](const char *typ) {
        return [typ](QWidget &f, filterpanel &) { feldEigenschaft(f, "typ", QString::fromLatin1(typ)); };
    };
    const auto disposition = [](const char *feld) {
        return [feld](Panelabfrage &a, const Panelwerte &w) { a.teile.append(mitDisposition(feld, w.von)); };
    };
    // Internal and external clients share the column `auge_nr`, so the `rgart` test has to tell
    // them apart. COALESCE puts invoices with NULL in `rgart` on the internal side, where a bare
    // `<> 'X'` would drop them.
    const auto auftraggeber = [](bool extern_) {
        return [extern_](Panelabfrage &a, const Panelwerte &w) {
            a.teile.append({extern_ ? QStringLiteral("rtrim(COALESCE(\"rgart\", ''), ' ') = 'X'")
                                    : QStringLiteral("rtrim(COALESCE(\"rgart\", ''), ' ') <> 'X'"),
                            {}});
            a.teile.append(panelGleich(QStringLiteral("auge_nr"), w.vonText()));
        };
    };
    return {
        alle,
        bereichWahl("Rg-Nr.", "getnumerisch6", nummern("rgnr", true), nachNummer, 150, 20),
        bereichWahl("Rg.-Datum", "getdatumkalender",
                    [](Panelabfrage &a, const Panelwerte &w) {
                        a.teile.append(belegt());
                        a.bedingung = Condition::between(QStringLiteral("datum"), w.von.toDate(), w.bis.toDate());
                    },
                    QStringLiteral("\"datum\", \"rgnr\"")),
        bereichWahl("Stapel Nummer", "getnumerisch6", nummern("int_stap_nr", false), {}, 150, 20),
        schluesselWahl(QStringLiteral("Auftraggeber Intern"), "suchenabam", auftraggeber(false)),
        schluesselWahl(QStringLiteral("Auftraggeber Extern"), "suchenkund", auftraggeber(true)),
        [] {
            Panelwahl w = schluesselWahl(QStringLiteral("Rg.-Art"), "getcombobox",
                                         [](Panelabfrage &a, const Panelwerte &v) {
                                             const QString code = v.vonText().trimmed();
                                             // "G" is not looked up in `rgart`: a credit note is
                                             // recognised by its negative amount. An invoice with
                                             // `rgart` E and an `ebetrag` of -50 is therefore
                                             // found under both "Einzelrechnung" and "Gutschrift".
                                             if (code == u"G")
                                                 a.bedingung = Condition::lt(QStringLiteral("ebetrag"), 0);
                                             else
                                                 a.teile.append(panelGleich(QStringLiteral("rgart"), code));
                                         },
                                         codeliste("Einzelrechnung,E,Sammelrechnung,S,Externe Rechnung,X,Gutschrift,G,"
                                                   "Vazido Gemeinkosten,B",
                                                   QStringLiteral("E"), true));
            w.breite = 150;
            return w;
        }(),
        [] {
            Panelwahl w = schluesselWahl(QStringLiteral("Versand"), "getcombobox",
                                         [](Panelabfrage &a, const Panelwerte &v) {
                                             a.teile.append(belegt());
                                             // The combo delivers its code as text, so `zahl`
                                             // turns "1" into the number 1 before the comparison.
                                             a.bedingung = Condition::eq(QStringLiteral("wfstatus"), zahl(v.von));
                                         },
                                         codeliste("nicht freigegeben,0,freigegeben,1,geprüft,2,archiviert,3",
                                                   QStringLiteral("1"), false));
            w.breite = 150;
            return w;
        }(),
        [] {
            Panelwahl w = schluesselWahl(QStringLiteral("Schnittstelle"), "getcombobox",
                                         [](Panelabfrage &a, const Panelwerte &v) {
                                             // Only "M" selects the invoices with a batch number;
                                             // any other value, an empty one included, counts as
                                             // "O". For "M" the `belegt` test is left out.
                                             const bool ohne = v.vonText().trimmed() != u"M";
                                             if (ohne)
                                                 a.teile.append(belegt());
                                             a.teile.append(ohneStapel(ohne));
                                         },
                                         codeliste("ohne Übergabe,O,mit Übergabe,M", QStringLiteral("O"), true));
            w.breite = 150;
            return w;
        }(),
        schluesselWahl(QStringLiteral("Auftrag"), "suchenauftragtext", disposition("auft_nr"),
                       [](QWidget &f, filterpanel &) { feldEigenschaft(f, "ErledigteAnzeigen", true); }),
        schluesselWahl(installationsWort("labEhst", "Einnahme-Hhst."), "suchenhhst", disposition("ehst_nr"), hhst("E")),
        schluesselWahl(installationsWort("labUhst", "Ausgabe-Hhst."), "suchenhhst", disposition("uhst_nr"), hhst("U")),
        schluesselWahl(QStringLiteral("Betrieb"), "suchenfirm", disposition("firm_nr")),
    };
}

// The choices come from `rechnungWahlen` when `init` runs, not when the description is made.
// `ersteWahl` refers to a choice by its caption, so the text must stay equal to the one given
// there.
Panelbeschreibung suchenorgformrechkonr()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformrechkonr", "curRechKonr", "rechkonr");
    b.ersteWahl = QStringLiteral("Rg.-Datum");
    b.layout = Panellayout::Bereich;
    b.pflichtfeld = true;
    b.leerMeldung = keineDatensaetze;
    // the carrying form refills its list itself
    b.init = [](filterpanel &p) { p.setWahlen(rechnungWahlen()); };
    return b;
}

Panelbeschreibung suchenorgformmiete()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformmiete", "curAuftdisp", "auftdisp");
    b.layout = Panellayout::Bereich;
    b.pflichtfeld = true;
    b.leerMeldung = keineDatensaetze;
    b.hostMethode = QStringLiteral("ListboxFuellen");
    // only rental dispositions
    const auto miete = [](Bau bau) {
        return [bau](Panelabfrage &a, const Panelwerte &w) {
            // The wrapped builder must run first, because it may assign `bedingung` outright.
            // Adding the `miete` test afterwards joins it to that condition; in the other order
            // the date choice would overwrite it and list other dispositions too.
            bau(a, w);
            a.bedingung = Condition::eq(QStringLiteral("miete"), true) && a.bedingung;
        };
    };
    const auto gleich = [miete](const char *feld) {
        return miete([f = QString::fromLatin1(feld)](Panelabfrage &a, const Panelwerte &w) {
            a.teile.append(panelGleich(f, w.vonText()));
        });
    };
    // "Alle" wraps a builder that does nothing, so the `miete` test is its whole condition.
    b.wahlen = {
        sofortWahl(QStringLiteral("Alle"), abfrage(miete([](Panelabfrage &, const Panelwerte &) {}), QStringLiteral("\"dispdat\""))),
        schluesselWahl(QStringLiteral("Auftrag"), "suchenauftragneu", gleich("auft_nr"), {},
                       QStringLiteral("\"auft_nr\", \"disp_nr\"")),
        schluesselWahl(QStringLiteral("Kunde"), "suchenkund", gleich("kund_nr")),
        schluesselWahl(QStringLiteral("Amt"), "suchenabam", gleich("abam_nr")),
        bereichWahl("Datum", "getdatumkalender", miete([](Panelabfrage &a, const Panelwerte &w) {
                        a.bedingung = Condition::between(QStringLiteral("dispdat"), w.von.toDate(), w.bis.toDate());
                    }),
                    {}),
    };
    return b;
}

} // namespace

QList<Panelbeschreibung> rechnungPanels()
{
    return {suchenorgformrechkonr(), suchenorgformmiete()};
}

} // namespace vz::kl
