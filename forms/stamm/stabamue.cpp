/*
 * Describes list, print, delete check and detail form of the offices as one data object and
 * registers the form that works from it. The registered function passes that object and its call
 * arguments to listeOeffnen. The description is built once and then shared by each opening, so it
 * has to stay unchanged.
 */
#include "forms/stamm/stabamue.h"

#include "klassen/projekt/startdienste.h"

namespace stamm {

namespace {

// Fills the description field by field; the lists inside it depend on each other by position and
// by field name.
Beschreibung beschreibung()
{
    Beschreibung b;
    b.form = "stabamue";
    b.titel = "Ämter";
    b.titelSetting = "labAbam";
    b.tabelle = "abam";
    b.schluessel = "abam_nr";
    b.panel = "suchenabamue";
    b.cursor = "curabam";
    b.tabellen = {{"gluser", "user_1"}, {"hhst", "hhst_1"}, {"auftkopf", "auftkopf_1"}, {"auftdisp", "auftdisp_1"}};
    // Each column gives heading, field and width; the postal code also names its own column kind.
    b.spalten = {{"Nummer", "abam_nr", 70},      {"Bezeichnung", "bez", 170},  {"Bezeichnung 2", "bez2", 130},
                 {"Ansprechpartner", "ansprech", 110}, {"Straße", "strasse", 120}, {"PLZ", "plz", 45, Listenspalte::Plz},
                 {"Ort", "ort", 100},            {"Ortsteil", "ortsteil", 90}, {"Debitor", "debitor", 80},
                 {"Telefon", "tel1", 90},        {"Telefon 2", "tel2", 90},    {"Fax", "tel3", 90},
                 {"E-Mail", "email", 140}};
    b.tippSpalten = {1, 2};
    b.nummernwahl = "Nr.";
    b.namenwahl = "Bezeichnung";
    b.bisWertAuchSetzen = false;
    // Each entry names a table, the field in it that holds the office number, and the message for
    // a hit. The three tables also appear in b.tabellen above.
    b.verweise = {{"hhst", "abam_nr", "Diese/s Amt/Abteilung ist bereits Haushaltsstellen zugeordnet worden."},
                  {"auftkopf", "abam_nr", "Diese/s Amt/Abteilung ist bereits Aufträgen zugeordnet worden."},
                  {"auftdisp", "abam_nr", "Diese/s Amt/Abteilung ist bereits Buchungen zugeordnet worden."}};
    b.logNeu = "Amt/Abt Neu ";
    b.logBearbeitet = "Amt/Abt bearbeitet ";
    b.logGeloescht = "Amt/Abt geloescht ";
    b.logGeloeschtMitName = false;
    b.logGedruckt = "Übersicht Amt/Abt gedruckt ";
    b.logExportiert = "Übersicht Amt/Abt. nach Excel ausgegeben ";
    // The numbers 1 to 13 agree with the positions in b.spalten, counted from one: plz is sixth in
    // both and email thirteenth. A column inserted there shifts the ones after it, so both lists
    // have to be changed together. The print names may differ from the table fields, as abam_bez
    // does from bez.
    b.druck = {{"abam_nr", "C (10)", 1},  {"abam_bez", "C (50)", 2},  {"abam_bez2", "C (50)", 3},
               {"ansprech", "C (50)", 4}, {"strasse", "C (50)", 5},   {"plz", "I", 6, Druckfeld::Zahl},
               {"ort", "C (50)", 7},      {"ortsteil", "C (50)", 8},  {"debitor", "C (20)", 9},
               {"tel", "C (20)", 10},     {"tel_dienst", "C (20)", 11}, {"fax", "C (20)", 12},
               {"email", "C (50)", 13}};
    b.detailTitel = "Ämter";
    // The last number of each entry in b.felder is an index into these frames, counted from zero:
    // tel1 has 1 and belongs to Kontakt, debitor has 2 and belongs to Kennzeichen. Reordering the
    // frames means renumbering the fields.
    b.rahmen = {QStringLiteral(" Name / Anschrift "), QStringLiteral(" Kontakt "), QStringLiteral(" Kennzeichen ")};
    // An empty label marks a field that goes with the one before it: ort follows plz, whose label
    // "PLZ / Ort" names both. Yes/no fields have no text length and give 0.
    b.felder = {
        {"abam_nr", "Nummer", Feldart::Nummer, 10, 0},
        {"bez", "Bezeichnung", Feldart::Text, 50, 0},
        {"bez2", "", Feldart::Text, 50, 0},
        {"ansprech", "Ansprechpartner", Feldart::Text, 50, 0},
        {"strasse", "Straße", Feldart::Text, 30, 0},
        {"plz", "PLZ / Ort", Feldart::Plz, 5, 0},
        {"ort", "", Feldart::Text, 30, 0},
        {"ortsteil", "Ortsteil", Feldart::Text, 30, 0},
        {"tel1", "Tel. dienstl.", Feldart::Text, 20, 1},
        {"tel2", "Tel. privat", Feldart::Text, 20, 1},
        {"tel3", "Fax dienstl.", Feldart::Text, 20, 1},
        {"telmobil", "Mobil", Feldart::Text, 20, 1},
        {"email", "eMail", Feldart::Text, 150, 1},
        {"email_rg", "E-Mail Rechnung", Feldart::Text, 150, 1, "E-Mail für Versand Rechnung"},
        {"internet", "Internet", Feldart::Text, 50, 1},
        {"debitor", "Debitor", Feldart::Text, 10, 2},
        {"mwst", "Umsatzsteuerpflicht", Feldart::Logisch, 0, 2},
        {"noweb", "kein Export an Auftraggeber", Feldart::Logisch, 0, 2,
         "Der Datensatz wird nicht an das WEB-Modul Korva Anfragen exportiert."},
        {"deaktiv", "deaktiv", Feldart::Logisch, 0, 2},
    };
    // This name has to match an entry of b.felder, and the message below refers to that entry's
    // label.
    b.namensfeld = "bez";
    b.namensMeldung = "Bitte Füllen Sie das Feld Bezeichnung aus!";
    b.besitzerFelder = {QStringLiteral("bez")};
    b.ersteNummer = QStringLiteral("1000");
    b.mwstSetting = "Mwst";
    b.benutzerlistenFragen = true;
    return b;
}

} // namespace

const Beschreibung &aemter()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for forms that hold on to it.
    static const Beschreibung b = beschreibung();
    return b;
}

} // namespace stamm

void aemterAnmelden()
{
    // The function captures nothing and calls aemter only when it runs, so registering does not
    // yet build the description.
    vz::kl::formAnmelden(QStringLiteral("stabamue"),
                         [](const QVariantList &args) { stamm::listeOeffnen(stamm::aemter(), args); });
}
