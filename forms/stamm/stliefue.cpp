#include "forms/stamm/stliefue.h"

#include "klassen/projekt/startdienste.h"

namespace stamm {

namespace {

Beschreibung beschreibung()
{
    Beschreibung b;
    b.form = "stliefue";
    b.titel = "Lieferanten";
    b.tabelle = "lief";
    b.schluessel = "lief_nr";
    b.panel = "suchenliefue";
    b.cursor = "curlief";
    b.tabellen = {{"auftrech", "auftrech_1"}, {"arti", "arti_2"},         {"liefkopf", "liefkopf_1"},
                  {"liefrech", "liefrech_1"}, {"fumakost", "fumakost_3"}, {"fumawart", "fumawart_1"},
                  {"info", ""},               {"lbed", "lbed_1"}};
    b.spalten = {{"Nummer", "lief_nr", 70},     {"Anrede", "name3", 60},        {"Name 1", "name1", 170},
                 {"Name 2", "name2", 130},      {"Straße", "strasse", 130},     {"PLZ", "plz", 45, Listenspalte::Plz},
                 {"Ort", "ort", 110},           {"Ansprechpartner", "ansprech1", 110}, {"Telefon", "tel1", 90},
                 {"Fax", "tel3", 90},           {"E-Mail", "email", 140}};
    b.tippSpalten = {1, 2};
    b.nummernwahl = "Lieferanten Nr.";
    b.namenwahl = "Name";
    b.verweise = {{"liefkopf", "lief_nr", "Lieferschein"},
                  {"auftrech", "lief_nr", "Fremdrechnungen"},
                  {"arti", "lief_nr1", "Materialstamm - Lieferant 1"},
                  {"arti", "lief_nr2", "Materialstamm - Lieferant 2"},
                  {"fumawart", "lief_nr", "Fahrzeugwartung"},
                  {"fumakost", "lief_nr", "Fahrzeugkosten"},
                  {"liefrech", "lief_nr", "Rechnungen (LIEFRECH)"}};
    b.verweiseGesammelt = true;
    b.verweisKopf = "Lieferant bereits zugeordnet bei";
    b.logNeu = "Lieferant Neu ";
    b.logBearbeitet = "Lieferant bearbeitet ";
    b.logGeloescht = "Lieferant geloescht ";
    b.logGeloeschtMitName = false;
    b.logGedruckt = "Lieferantübersicht gedruckt ";
    b.logExportiert = "Lieferanten nach Excel ausgegeben ";
    b.druck = {{"lief_nr", "C (10)", 1},  {"anrede", "C (20)", 2}, {"name1", "C (50)", 3},
               {"name2", "C (50)", 4},    {"strasse", "C (50)", 5}, {"plz", "I", 6, Druckfeld::Zahl},
               {"ort", "C (50)", 7},      {"ansprech", "C (50)", 8}, {"tel", "C (20)", 9},
               {"fax", "C (20)", 10},     {"email", "C (50)", 11}};
    b.detailTitel = "Lieferanten bearbeiten";
    b.detailTabellen = {{"bank", "bank_1"}, {"lbed", "lbed_1"}, {"ustc", "ustc_1"}};
    b.rahmen = {QStringLiteral(" Name / Anschrift "), QStringLiteral(" Kontakt "), QStringLiteral(" Kennzeichen "),
                QStringLiteral(" Bemerkung "), QStringLiteral(" Bankverbindung")};
    b.felder = {
        {"lief_nr", "Lieferanten Nr.", Feldart::Nummer, 10, 0},
        {"name3", "Anrede", Feldart::Anrede, 50, 0},
        {"name1", "Name 1", Feldart::Text, 50, 0},
        {"name2", "Name 2", Feldart::Text, 50, 0},
        {"strasse", "Straße", Feldart::Text, 30, 0},
        {"plz", "PLZ / Ort", Feldart::Plz, 5, 0},
        {"ort", "", Feldart::Text, 30, 0},
        {"ortsteil", "Ortsteil", Feldart::Text, 30, 0},
        {"tel1", "Tel. dienstl.", Feldart::Text, 20, 1},
        {"tel2", "Tel. privat", Feldart::Text, 20, 1},
        {"tel3", "Fax dienstl.", Feldart::Text, 20, 1},
        {"telmobil", "Mobil", Feldart::Text, 20, 1},
        {"email", "E-Mail", Feldart::Text, 150, 1},
        {"internet", "Internet", Feldart::Text, 50, 1},
        {"ansprech1", "Ansprechpartner 1", Feldart::Text, 50, 1},
        {"ansprech2", "Ansprechpartner 2", Feldart::Text, 50, 1},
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
        {"bemerkung", "Bemerkung", Feldart::Memo, 0, 3},
        {"bank", "Bank", Feldart::Text, 50, 4},
        {"blz", "BLZ", Feldart::Blz, 8, 4},
        {"blzid", "BLZID", Feldart::Blzid, 6, 4},
        {"kto", "Konto-Nr.", Feldart::Text, 10, 4},
        {"bic", "BIC", Feldart::Bic, 11, 4},
        {"iban", "IBAN", Feldart::Iban, 22, 4},
    };
    b.namensfeld = "name1";
    b.namensMeldung = "Bitte Füllen Sie das Feld Name1 aus";
    b.besitzerFelder = {QStringLiteral("name1"), QStringLiteral("name2")};
    b.angelegtFeld = "angelegtda";
    b.ersteNummer = QStringLiteral("2000");
    b.festeAnreden = {QStringLiteral("Firma"), QStringLiteral("Herr"), QStringLiteral("Frau")};
    b.nummerBeimAendernSchreiben = false;
    return b;
}

} // namespace

const Beschreibung &lieferanten()
{
    static const Beschreibung b = beschreibung();
    return b;
}

} // namespace stamm

void lieferantenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stliefue"),
                         [](const QVariantList &args) { stamm::listeOeffnen(stamm::lieferanten(), args); });
    vz::kl::formAnmelden(QStringLiteral("stliefuebe"),
                         [](const QVariantList &) { stamm::detailOeffnen(stamm::lieferanten()); });
}
