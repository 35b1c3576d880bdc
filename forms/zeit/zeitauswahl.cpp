/*
 * Describes the selection lists of the time masters and enters them with the framework. Each
 * public function gets a complete description by value from `liste`, which sets up key, name,
 * headings and widths, and then adds what is special to it, such as more columns, a row filter or
 * multiple selection. The functions share no state, and zeitAuswahlAnmelden calls each of them
 * once per run.
 */
#include "forms/zeit/zeitauswahl.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/cursor.h"
#include "programs/mtutil/mtzeit.h"

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahltabelle;

namespace vz::zeit {

namespace {

// A list over `tabelle` (key `nr`, tags `tabelle`_1 and _2) with the key and
// the name and the further columns `weitere`.
Auswahlbeschreibung liste(const char *name, const char *tabelle, const char *nr, const char *titel,
                          const char *meldung, bool mitRecht,
                          std::function<QStringList(const vz::db::Cursor &)> weitere = {},
                          const QStringList &weitereKoepfe = {})
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(QString::fromLatin1(name), QString::fromLatin1(tabelle),
                                                         QString::fromUtf8(titel), QString::fromUtf8(meldung),
                                                         QString::fromLatin1(nr));
    // Without `mitRecht` the program name stays empty; otherwise the list's own name is used for
    // it.
    b.programmname = mitRecht ? b.name : QString();
    // Without further columns the row function set by `einfach` stays in place.
    if (weitere) {
        const QString nrFeld = QString::fromLatin1(nr);
        // The lambda holds copies of the field name and of `weitere`, because it is called long
        // after this function has returned. `weitere` must give as many values as there are
        // headings in `weitereKoepfe`, in the same order, or the columns no longer match their
        // titles.
        b.tabelle.spalten = [nrFeld, weitere](const vz::db::Cursor &c) {
            return QStringList{c.value(nrFeld).toString(), c.value(QStringLiteral("bez")).toString().trimmed()}
                + weitere(c);
        };
    }
    b.kopf += weitereKoepfe;
    // The widths are one comma-separated text. Two further headings, as in ztagAuswahl, append
    // ",90,90".
    for (qsizetype i = 0; i < weitereKoepfe.size(); ++i)
        b.breiten += QStringLiteral(",90");
    b.musterAnzahlen = {}; // the search text is a pattern with any number of parameters
    return b;
}

} // namespace

QString stundenText(double stunden)
{
    return mtZahlbild(stunden, u"###.##  ");
}

Auswahlbeschreibung zktoAuswahl()
{
    Auswahlbeschreibung b = liste("tozktoaw", "zkto", "zkto_nr", "Auswahl Zeitkonten",
                                  "Es wurden keine Zeitkonten gefunden !", true);
    // Arguments 0 and 1 are the mode and the search text, so the types start at 2. Types 1 and 3
    // let accounts of either type through; 0 and 3 only those of type 3. The tests against 0 keep
    // a parameter that is not set from matching accounts whose `typ` is 0.
    b.tabelle.aufrufFilter = [](const vz::kl::Auswahlform &f, const vz::db::Cursor &c) {
        const int typ = f.argument(2).toInt(), typ2 = f.argument(3).toInt();
        if (typ == 0 && typ2 == 0)
            return true;
        const int art = c.value(QStringLiteral("typ")).toInt();
        return (typ != 0 && art == typ) || (typ2 != 0 && art == typ2);
    };
    return b;
}

Auswahlbeschreibung zktosummAuswahl()
{
    Auswahlbeschreibung b = liste("tozktosummaw", "zktosumm", "zkto_nr", "Auswahl Zeitkontensummen",
                                  "Es wurden keine Zeitkontensummen gefunden !", true);
    return b;
}

Auswahlbeschreibung ztagAuswahl()
{
    return liste(
        "toztagaw", "ztag", "ztag_nr", "Auswahl Tagesmodelle", "Es wurden keine Tagesmodelle gefunden !", false,
        [](const vz::db::Cursor &c) { return QStringList{c.trimmedText("vonsoll1"), c.trimmedText("bissoll1")}; },
        {QStringLiteral("Soll von"), QStringLiteral("Soll bis")});
}

Auswahlbeschreibung zsonAuswahl()
{
    Auswahlbeschreibung b = liste("tozsonaw", "zson", "zson_nr", "Auswahl Sondertage",
                                  "Es wurden keine Sondertage gefunden !", false);
    // Index 2 is the parameter right after the mode and the search text.
    b.mehrfachStelle = 2;
    return b;
}

Auswahlbeschreibung zmodAuswahl()
{
    // `tage` is shown as the text mtZmodArt makes of it, whereas rmodAuswahl shows the bare
    // number.
    return liste(
        "tozmodaw", "zmod", "zmod_nr", "Auswahl Zeitmodelle", "Es wurden keine Zeitmodelle gefunden !", false,
        [](const vz::db::Cursor &c) { return QStringList{mtZmodArt(c.value(QStringLiteral("tage")).toInt())}; },
        {QStringLiteral("Modell")});
}

Auswahlbeschreibung rtagAuswahl()
{
    return liste(
        "tortagaw", "rtag", "rtag_nr", "Auswahl Rufbereitschaftstage",
        "Es wurden keine Rufbereitschaftstage gefunden !", false,
        [](const vz::db::Cursor &c) { return QStringList{stundenText(c.value(QStringLiteral("anzstd")).toDouble())}; },
        {QStringLiteral("Stunden")});
}

Auswahlbeschreibung rmodAuswahl()
{
    return liste(
        "tormodaw", "rmod", "rmod_nr", "Auswahl Rufbereitschaftsmodelle",
        "Es wurden keine Rufbereitschaftsmodelle gefunden !", true,
        [](const vz::db::Cursor &c) { return QStringList{QString::number(c.value(QStringLiteral("tage")).toInt())}; },
        {QStringLiteral("Tage")});
}

} // namespace vz::zeit

void zeitAuswahlAnmelden()
{
    using namespace vz::zeit;
    // A new list has to be added here as well, or its description is built by nobody and never
    // entered.
    for (const Auswahlbeschreibung &b :
         {zktoAuswahl(), zktosummAuswahl(), ztagAuswahl(), zsonAuswahl(), zmodAuswahl(), rtagAuswahl(), rmodAuswahl()})
        vz::kl::auswahlAnmelden(b);
}
