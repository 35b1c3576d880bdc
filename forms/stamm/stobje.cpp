/*
 * Describes the objects overview and its detail as data and hands that description to the shared
 * overview code, which does the work of the form. The description names the table and its key, the
 * places that can refer to an object, and the detail fields in a list. Changing the form therefore
 * mostly means changing an entry here.
 */
#include "forms/stamm/stobje.h"

#include "forms/stamm/stammuebersicht.h"

namespace {

// The street lookup: a street picked fills its district.
Stammlistenfeld strasse()
{
    Stammlistenfeld f = stammue::detailfeld("stra_nr", "Straße", Stammlistenfeld::Art::Suchen, "suchenstra", "strasse",
                                            "stra_nr");
    // The column named here is the one the Ortsteil field in the list below is bound to, so both
    // have to name the same column.
    f.fuellt = QStringLiteral("orts_nr");
    return f;
}

stammue::Uebersichtsbeschreibung objekte()
{
    using Art = Stammlistenfeld::Art;
    using stammue::detailfeld;
    // Each place pairs a table with the column that holds the object number. tavrin_mobj is
    // entered twice because it can name an object in two columns: one that stands in aufobje_nr
    // alone would be missed by the entry for vonobje_nr.
    return {.name = QStringLiteral("stobje"),
            .caption = QStringLiteral("Objekte"),
            .detailCaption = QStringLiteral("Objekt"),
            .tabelle = QStringLiteral("obje"),
            .schluessel = QStringLiteral("obje_nr"),
            .breite = 20,
            .wort = QStringLiteral("Objekt"),
            .fundstellen = {{u"auftkopf"_qs, u"obje_nr"_qs, u"Aufträge"_qs},
                            {u"auftdisp"_qs, u"obje_nr"_qs, u"Dispositionen"_qs},
                            {u"auftplan"_qs, u"obje_nr"_qs, u"Planungen"_qs},
                            {u"karb"_qs, u"obje_nr"_qs, u"Festpreise / LV"_qs},
                            {u"objeaart"_qs, u"obje_nr"_qs, u"Objektkataster"_qs},
                            {u"tourplan"_qs, u"obje_nr"_qs, u"Touren"_qs},
                            {u"auft"_qs, u"obje_nr"_qs, u"Anfragen"_qs},
                            {u"tavrin_mobj"_qs, u"vonobje_nr"_qs, u"Umlageobjekte"_qs},
                            {u"tavrin_mobj"_qs, u"aufobje_nr"_qs, u"Umlageobjekte"_qs}},
            .gruppenart = QStringLiteral("O"),
            .exportTabelle = QStringLiteral("Obje"),
            .felder = {strasse(),
                       detailfeld("orts_nr", "Ortsteil", Art::Suchen, "suchenorts", "ortsteil", "orts_nr"),
                       detailfeld("kost_nr", "Kostenstelle", Art::Suchen, "suchenkost", "kost", "kost_nr"),
                       detailfeld("objekey", "Kurzschlüssel"), detailfeld("einsatzort", "Einsatzort"),
                       detailfeld("latitude", "Breitengrad"), detailfeld("longitude", "Längengrad"),
                       detailfeld("noweb", "nicht ins Web", Art::Eingabe, "getkontroll")}};
}

} // namespace

void stobjeAnmelden()
{
    stammue::uebersichtAnmelden(objekte());
}
