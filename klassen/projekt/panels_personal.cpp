/*
 * Describes the panel that selects persons, as data: a table, a set of choices and, for each
 * choice, the closure that builds its query. personalPanels hands out the finished description.
 * The closures run later, when a choice is queried, and ask personenordnung for the sort setting
 * at that moment. A filter that needs the fetched rows follows as a second step on the cursor.
 */
#include "klassen/projekt/filterpanels_p.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {
namespace {

// The order of the person panel: by number, or by surname and first name.
QString personenordnung()
{
    // The setting is trimmed before the comparison, so "1 " also sorts by name; an unset or
    // different value falls back to the number. The number closes the name order, so namesakes
    // keep a fixed sequence.
    return ProjektUmgebung().text(QStringLiteral("OrderByBezPers")).trimmed() == u"1"
               ? QStringLiteral("\"name1\", \"name2\", \"pers_nr\"")
               : QStringLiteral("\"pers_nr\"");
}

std::optional<Panelabfrage> gleichNach(const char *feld, const Panelwerte &w)
{
    Panelabfrage a;
    a.teile.append(panelGleich(QString::fromLatin1(feld), w.vonText()));
    a.ordnung = personenordnung();
    return a;
}

Panelbeschreibung suchenorgform()
{
    Panelbeschreibung b = panelGrundlage("suchenorgform", "curPersonen", "pers");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    Panelwahl standard;
    standard.text = QStringLiteral("Standard");
    standard.abfrage = [](const filterpanel &, const Panelwerte &) { return alleZeilen(personenordnung()); };
    // Standard and Alle run the same query; Standard then also passes the works filter on ogr3,
    // the column that the choice Betrieb compares.
    standard.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) { return werkeFiltern(c, QStringLiteral("ogr3")); };
    Panelwahl alle;
    alle.text = QStringLiteral("Alle");
    alle.abfrage = [](const filterpanel &, const Panelwerte &) { return alleZeilen(personenordnung()); };
    b.wahlen = {
        standard,
        alle,
        feldWahl(QStringLiteral("Einzeln"), QStringLiteral("suchenpers"),
                 [](const filterpanel &, const Panelwerte &w) { return gleichNach("pers_nr", w); }),
        feldWahl(QStringLiteral("Team"), QStringLiteral("suchentepekopf"),
                 [](const filterpanel &, const Panelwerte &w) {
                     Panelabfrage a;
                     // Team membership lies in tepe and not in the person's row, so the person
                     // numbers are matched against the tepe rows bearing the chosen team_nr.
                     a.teile.append(panelUnter(QStringLiteral("pers_nr"), QStringLiteral("pers_nr"),
                                               QStringLiteral("tepe"), QStringLiteral("team_nr"), w.von));
                     a.ordnung = personenordnung();
                     return std::optional<Panelabfrage>(a);
                 }),
        feldWahl(QStringLiteral("Betrieb"), QStringLiteral("suchenfirm"),
                 [](const filterpanel &, const Panelwerte &w) { return gleichNach("ogr3", w); }),
        feldWahl(QStringLiteral("Personengruppe"), QStringLiteral("suchenpegp"),
                 [](const filterpanel &, const Panelwerte &w) { return gleichNach("ogr1", w); }),
        feldWahl(QStringLiteral("Lohngruppe"), QStringLiteral("suchenlogp"),
                 [](const filterpanel &, const Panelwerte &w) { return gleichNach("ogr4", w); }),
    };
    return b;
}

} // namespace

QList<Panelbeschreibung> personalPanels()
{
    return {suchenorgform()};
}

} // namespace vz::kl
