/*
 * Describes the supplier list and its detail for the same shared partner forms that serve the
 * customers, and registers both by name. It consists of data alone: one description, built on
 * first use, supplies tables, fields, texts and the places that can refer to a supplier, and no
 * function adapts the detail afterwards.
 */
#include "forms/stamm/stliefue.h"

#include "klassen/projekt/startdienste.h"

namespace stamm {

namespace {

// Fills the description for the table `lief`. It follows the customers' description, but with
// fixed forms of address, collected references and its own set of fields.
Beschreibung beschreibung()
{
    Beschreibung b;
    b.form = "stliefue";
    b.titel = "Lieferanten";
    b.tabelle = "lief";
    b.schluessel = "lief_nr";
    b.panel = "suchenliefue";
    b.cursor = "curlief";
    // The tables searched for references further down are all listed here; a new reference to
    // another table needs an entry in both places.
    b.tabellen = {{"auftrech", "auftrech_1"}, {"arti", "arti_2"},         {"liefkopf", "liefkopf_1"},
                  {"liefrech", "liefrech_1"}, {"fumakost", "fumakost_3"}, {"fumawart", "fumawart_1"},
                  {"info", ""},               {"lbed", "lbed_1"}};
    b.spalten = partnerSpalten("lief_nr", false);
    b.tippSpalten = {1, 2};
    b.nummernwahl = "Lieferanten Nr.";
    b.namenwahl = "Name";
    // The texts are names of places, not whole sentences as with the customers, because they are
    // collected under one heading. The material table stands here twice, since it holds a supplier
    // in two columns, `lief_nr1` and `lief_nr2`, and either one counts.
    b.verweise = {{"liefkopf", "lief_nr", "Lieferschein"},
                  {"auftrech", "lief_nr", "Fremdrechnungen"},
                  {"arti", "lief_nr1", "Materialstamm - Lieferant 1"},
                  {"arti", "lief_nr2", "Materialstamm - Lieferant 2"},
                  {"fumawart", "lief_nr", "Fahrzeugwartung"},
                  {"fumakost", "lief_nr", "Fahrzeugkosten"},
                  {"liefrech", "lief_nr", "Rechnungen (LIEFRECH)"}};
    // Goes with the heading in the next line: the places found are reported together under it.
    b.verweiseGesammelt = true;
    b.verweisKopf = "Lieferant bereits zugeordnet bei";
    b.logNeu = "Lieferant Neu ";
    b.logBearbeitet = "Lieferant bearbeitet ";
    b.logGeloescht = "Lieferant geloescht ";
    b.logGeloeschtMitName = false;
    b.logGedruckt = "Lieferantübersicht gedruckt ";
    b.logExportiert = "Lieferanten nach Excel ausgegeben ";
    b.druck = partnerDruck("lief_nr", false);
    b.detailTitel = "Lieferanten bearbeiten";
    b.detailTabellen = {{"bank", "bank_1"}, {"lbed", "lbed_1"}, {"ustc", "ustc_1"}};
    b.rahmen = {QStringLiteral(" Name / Anschrift "), QStringLiteral(" Kontakt "), QStringLiteral(" Kennzeichen "),
                QStringLiteral(" Bemerkung "), QStringLiteral(" Bankverbindung")};
    // The name and contact fields come from the shared function and the supplier's own follow.
    // Among these the delivery terms are kept in the column `zbed_nr` but are looked up with
    // suchenlbed, so column and lookup do not share a name here.
    b.felder = anschriftUndKontakt({"lief_nr", "Lieferanten Nr.", Feldart::Nummer, 10, 0}, false);
    b.felder += {
        {"kreditor", "PK / FAD / Kred.", Feldart::Text, 20, 2,
         "Personenkonto, FAD-Nummer oder Kreditor in der Haushalts- oder Finanzbuchhaltung"},
        {"skonto", "Skonto-%", Feldart::Zahl, 5, 2},
        {"rabatt", "Rabatt-%", Feldart::Zahl, 5, 2},
        {"faelltage", "Fälligkeit Tage", Feldart::Tage, 3, 2},
        {"ustc_nr", "Steuercode", Feldart::Ustc, 10, 2},
        {"zbed_nr", "Lieferbedingungen", Feldart::Suchen, 10, 2, nullptr, "suchenlbed"},
        {"angelegtda", "angelegt am", Feldart::Datum, 10, 2},
        {"deaktiv", "deaktiv", Feldart::Logisch, 0, 2,
         "Lieferant kann nicht mehr gebucht werden, bleibt aber für Auswertungen und Zuordnungen in Altdaten erhalten."},
    };
    // Appended last, so that remark and bank follow the supplier's own fields.
    b.felder += bemerkungUndBank();
    b.namensfeld = "name1";
    b.namensMeldung = "Bitte Füllen Sie das Feld Name1 aus";
    b.besitzerFelder = {QStringLiteral("name1"), QStringLiteral("name2")};
    // The column is `angelegtda` here, without the final t it has in the customers' table; the
    // field list above must use the same spelling.
    b.angelegtFeld = "angelegtda";
    // Suppliers start at 2000 and customers at 1000, so the first numbers of the two differ.
    b.ersteNummer = QStringLiteral("2000");
    b.festeAnreden = {QStringLiteral("Firma"), QStringLiteral("Herr"), QStringLiteral("Frau")};
    b.nummerBeimAendernSchreiben = false;
    return b;
}

} // namespace

// Built once at the first call; list and detail then share the same object for the rest of the
// program's run.
const Beschreibung &lieferanten()
{
    static const Beschreibung b = beschreibung();
    return b;
}

} // namespace stamm

// Has to run before one of the two forms is opened by name. The description is fetched inside the
// lambdas, at the time of opening, and the detail takes no notice of arguments.
void lieferantenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stliefue"),
                         [](const QVariantList &args) { stamm::listeOeffnen(stamm::lieferanten(), args); });
    vz::kl::formAnmelden(QStringLiteral("stliefuebe"),
                         [](const QVariantList &) { stamm::detailOeffnen(stamm::lieferanten()); });
}
