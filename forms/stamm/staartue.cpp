/*
 * Describes the overview of activities as plain data and hands it to the shared overview code
 * under stammue. Nothing here opens a form or a table; a change to the list, the detail fields or
 * the delete check is made in the description.
 */
#include "forms/stamm/staartue.h"

#include "forms/stamm/stammuebersicht.h"

namespace {

// The detail fields appear in one list with their label and, where needed, the kind and class of
// the control. Zeitkonto also names the table and key it refers to.
stammue::Uebersichtsbeschreibung taetigkeiten()
{
    using Art = Stammlistenfeld::Art;
    using stammue::detailfeld;
    // Designated initialisers have to follow the order in which the members are declared. Aufträge
    // stands twice among the places because an order can hold an activity in aart_nr or in
    // aart_nrii; both share one label.
    return {.name = QStringLiteral("staartue"),
            .caption = QStringLiteral("Tätigkeiten"),
            .detailCaption = QStringLiteral("Tätigkeit"),
            .tabelle = QStringLiteral("aart"),
            .schluessel = QStringLiteral("aart_nr"),
            .breite = 10,
            .panel = QStringLiteral("suchenaartue"),
            .panelCursor = QStringLiteral("curaart"),
            .deaktivierbar = true,
            .vornullen = true,
            .wort = QStringLiteral("Tätigkeit"),
            .fundstellen = {{u"auftkopf"_qs, u"aart_nr"_qs, u"Aufträge"_qs},
                            {u"auftkopf"_qs, u"aart_nrii"_qs, u"Aufträge"_qs},
                            {u"auftdisp"_qs, u"aart_nr"_qs, u"Dispositionen"_qs},
                            {u"auftplan"_qs, u"aart_nr"_qs, u"Planungen"_qs},
                            {u"karb"_qs, u"aart_nr"_qs, u"Festpreise / LV"_qs},
                            {u"objeaart"_qs, u"aart_nr"_qs, u"Objektkataster"_qs},
                            {u"tourplan"_qs, u"aart_nr"_qs, u"Touren"_qs},
                            {u"auft"_qs, u"aart_nr"_qs, u"Anfragen"_qs}},
            .gruppenart = QStringLiteral("T"),
            .exportTabelle = QStringLiteral("Aart"),
            .bericht = QStringLiteral("std_ueaart"),
            .felder = {detailfeld("einheit", "Einheit", Art::Auswahl, "getcboeinheit"), detailfeld("zkto_nr", "Zeitkonto", Art::Suchen, "suchenzkto", "zkto", "zkto_nr"),
                       detailfeld("eperssatz2", "Satz intern"), detailfeld("eperssatz2ex", "Satz extern"),
                       detailfeld("eperssatz4", "Satz (4 Stellen)"), detailfeld("evglwert", "Vergleichswert"),
                       detailfeld("fumabuch", "Fahrzeugbuchung"), detailfeld("fmsatz2", "Fahrzeugsatz 2", Art::Eingabe, "getkontroll"),
                       detailfeld("noweb", "nicht ins Web", Art::Eingabe, "getkontroll"),
                       detailfeld("deaktiv", "deaktiviert", Art::Eingabe, "getkontroll")}};
}

} // namespace

// Has to run before the overview is opened by its name.
void staartueAnmelden()
{
    stammue::uebersichtAnmelden(taetigkeiten());
}
