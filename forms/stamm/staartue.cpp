#include "forms/stamm/staartue.h"

#include "forms/stamm/stammuebersicht.h"

using vz::stamm::Fundstelle;

namespace {

stammue::Uebersichtsbeschreibung taetigkeiten()
{
    using Art = Stammlistenfeld::Art;
    const auto feld = [](const char *name, const char *caption, Art art = Art::Eingabe, const char *klasse = "") {
        Stammlistenfeld f;
        f.feld = QString::fromLatin1(name);
        f.caption = QString::fromUtf8(caption);
        f.art = art;
        f.klasse = QString::fromLatin1(klasse);
        return f;
    };
    Stammlistenfeld zkto = feld("zkto_nr", "Zeitkonto", Art::Suchen, "suchenzkto");
    zkto.verweisTabelle = QStringLiteral("zkto");
    zkto.verweisFeld = QStringLiteral("zkto_nr");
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
            .felder = {feld("einheit", "Einheit", Art::Auswahl, "getcboeinheit"), zkto,
                       feld("eperssatz2", "Satz intern"), feld("eperssatz2ex", "Satz extern"),
                       feld("eperssatz4", "Satz (4 Stellen)"), feld("evglwert", "Vergleichswert"),
                       feld("fumabuch", "Fahrzeugbuchung"), feld("fmsatz2", "Fahrzeugsatz 2", Art::Eingabe, "getkontroll"),
                       feld("noweb", "nicht ins Web", Art::Eingabe, "getkontroll"),
                       feld("deaktiv", "deaktiviert", Art::Eingabe, "getkontroll")}};
}

} // namespace

void staartueAnmelden()
{
    stammue::uebersichtAnmelden(taetigkeiten());
}
