/*
 * Keeps one constant rule row for each generation of the correction form and hands out the row
 * asked for.
 */
#include "programs/stapelutil/stapel.h"

namespace vz::stap {

namespace {

// Designated initialisers have to follow the order in which the struct declares its fields, so a
// new rule takes the same place in both rows and in the struct.
const Generationsregeln kAelter{
    .zeilenkopie = QLatin1StringView("mob_stapel_korr"),
    .zeitzeilen = QLatin1StringView("mob_zeit"),
    .zeitGebuchtFeld = QLatin1StringView("log_buch"),
    .bindungUeberZeitstempel = true,
    .zeitauftragNieBuchen = true,
    .dummyauftragAusEinstellung = false,
    .ohnePersonStatusF = false,
    .tagAusDispdat = false,
    .zeitauftragAlsPraefix = true,
    .auftragstextLaenge = 100,
    .lagerartAusArtikel = false,
    .dauerImmerAusUhrzeiten = true,
    .standardpausenFuerFahrzeuge = true,
    .dauerFahrzeugZeigtPause = true,
    .nachBuchungBlaettern = false,
    .originalZurueckkopieren = false,
    .handpersonMitKonten = false,
    .tagesuebersichtErstePerson = false,
};

// `zeitzeilen` and `zeitGebuchtFeld` belong together: the field is looked for in that table, so
// one cannot change without the other.
const Generationsregeln kNeuer{
    .zeilenkopie = QLatin1StringView("mob_disp_korr"),
    .zeitzeilen = QLatin1StringView("mob_zeit_korr"),
    .zeitGebuchtFeld = QLatin1StringView("gebucht"),
    .bindungUeberZeitstempel = false,
    .zeitauftragNieBuchen = false,
    .dummyauftragAusEinstellung = true,
    .ohnePersonStatusF = true,
    .tagAusDispdat = true,
    .zeitauftragAlsPraefix = false,
    .auftragstextLaenge = 250,
    .lagerartAusArtikel = true,
    .dauerImmerAusUhrzeiten = false,
    .standardpausenFuerFahrzeuge = false,
    .dauerFahrzeugZeigtPause = false,
    .nachBuchungBlaettern = true,
    .originalZurueckkopieren = true,
    .handpersonMitKonten = true,
    .tagesuebersichtErstePerson = true,
};

} // namespace

const Generationsregeln &generationsregeln(Generation generation)
{
    // The reference points to a constant of static lifetime, so a caller may hold on to it.
    return generation == Generation::Aelter ? kAelter : kNeuer;
}

} // namespace vz::stap
