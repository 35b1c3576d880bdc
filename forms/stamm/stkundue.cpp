/*
 * Describes the customer list and its detail as data for the shared partner forms and registers
 * both under their names. One description, built on first use, serves the list as well as the
 * detail. What data alone cannot express is done in kundenVarianten, which the description carries
 * as a function and which adapts a detail to the running installation.
 */
#include "forms/stamm/stkundue.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFont>

namespace stamm {

namespace {

// The tooltip of the `debitor` field, kept apart because of its length.
const char *const kTippKonto = "Personenkonto, FAD-Nummer oder Debitor in der Haushalts- oder Finanzbuchhaltung";

// Adapts the customer detail to the installation. At most one of the cases applies: the request
// program returns early, and the other two exclude each other. Fields and labels are looked up by
// column name, and one that is not found is passed over.
void kundenVarianten(detail &d)
{
    projektumgebung &env = ProjektUmgebung();
    // Only the first seven characters count, in any case, so a setting of "vr_auft2" is recognised
    // as well.
    if (env.text(QStringLiteral("sethelp")).left(7).toUpper() == QLatin1String("VR_AUFT")) {
        // the request program keeps no bank data
        for (const char *f : {"blz", "bic", "bank", "kto", "iban"})
            if (QWidget *w = d.feld(QString::fromLatin1(f)))
                w->setEnabled(false);
        // The bank buttons are closed along with the fields, so that bank data cannot be changed
        // by that way either. Each pointer is tested, as a detail may lack a button.
        for (QWidget *w : std::initializer_list<QWidget *>{d.butBanken, d.butBankLoeschen, d.butBankNeu})
            if (w)
                w->setEnabled(false);
        return;
    }
    if (vz::istInstallation(vz::Installation::Bfvw)) {
        // Here the two free fields serve as further debtor accounts. The labels are numbered from
        // 1: `debitor` becomes "Debitor 1", `frei1` "Debitor 2" and `frei2` "Debitor 3".
        const char *const felder[] = {"debitor", "frei1", "frei2"};
        for (int i = 0; i < 3; ++i)
            if (labfuehrungstext *l = d.beschriftung(QString::fromLatin1(felder[i]))) {
                l->setText(QStringLiteral("Debitor %1").arg(i + 1));
                // font() gives no way to change the label's font in place, so a copy is altered
                // and set again.
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
    } else if (vz::istInstallation(vz::Installation::Vorjahresinfo)) {
        const auto s = d.datensitzung();
        // Without a session an error result stands in for the answer, so that the single test of r
        // below covers a missing session and a failed query alike. In both cases the standard list
        // stays.
        const auto r = s ? s->query(vz::db::Query(QStringLiteral("SELECT \"name1\" FROM {info}"))) : vz::db::Result<vz::db::QueryResult>(vz::db::Error{});
        // Only the first row is read, and its name must match in full apart from surrounding
        // blanks.
        if (r && !r->rows.isEmpty() && r->rows.front().value(0).toString().trimmed() == QStringLiteral("Stadtentwässerung Tarvenau"))
            if (auto *c = qobject_cast<QComboBox *>(d.feld(QStringLiteral("name3")))) {
                // Emptied first, so that the five forms of address replace the standard ones and
                // are not added to them.
                c->clear();
                c->addItems({QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Firma"),
                             QStringLiteral("Eheleute"), QStringLiteral("Eigentümergemeinschaft")});
            }
    }
}

// Fills in everything the shared list and detail need to know about customers: tables, columns,
// texts, fields and log entries. The column names are plain strings, so a misspelt one is not
// noticed by the compiler.
Beschreibung beschreibung()
{
    Beschreibung b;
    b.form = "stkundue";
    b.titel = "Kunden";
    b.tabelle = "kund";
    b.schluessel = "kund_nr";
    b.panel = "suchenkundue";
    b.cursor = "curkund";
    b.tabellen = {{"bank", "bank_1"}, {"auftdisp", "auftdisp_1"}, {"auftkopf", "auftkopf_1"}, {"zbed", "zbed_1"},
                  {"info", ""}};
    b.spalten = partnerSpalten("kund_nr", true);
    b.nummernwahl = "Nummer";
    b.namenwahl = "Name";
    // Each entry names a table, the column in it that holds the customer's number, and the
    // sentence shown when the number is found there.
    b.verweise = {{"auftkopf", "kund_nr", "Dieser Kunde ist bereits Aufträgen zugeordnet worden."},
                  {"auftdisp", "kund_nr", "Dieser Kunde ist bereits Buchungen zugeordnet worden."}};
    b.logNeu = "Kunde Neu ";
    b.logBearbeitet = "Kunde bearbeitet ";
    b.logGeloescht = "Kunde geloescht ";
    b.alleZeilenDerNummer = true;
    b.logGedruckt = "Kundenübersicht gedruckt ";
    b.logExportiert = "Kundenübersicht nach Excel ausgegeben ";
    b.druck = partnerDruck("kund_nr", true);
    b.detailTitel = "Kunden bearbeiten";
    b.detailTabellen = {{"bank", "bank_1"}, {"zbed", "zbed_1"}, {"info", ""}, {"teba", "teba_1"}};
    b.rahmen = {QStringLiteral(" Name / Anschrift "), QStringLiteral(" Kontakt "), QStringLiteral(" Kennzeichen "),
                QStringLiteral(" Bemerkung "), QStringLiteral(" Bankverbindung")};
    // The fields are put together in three steps: name and contact, the customer's own fields,
    // then remark and bank. The outer two come from functions shared with the suppliers, so a
    // change there affects both forms.
    b.felder = anschriftUndKontakt({"kund_nr", "Kunden Nr.", Feldart::Nummer, 10, 0}, true);
    b.felder += {
        {"debitor", "PK/FAD/Debitor", Feldart::Text, 20, 2, kTippKonto},
        {"frei1", "Freifeld 1", Feldart::Text, 20, 2, "Freifeld 1"},
        {"frei2", "Freifeld 2", Feldart::Text, 20, 2, "Freifeld 2"},
        {"zbed_nr", "Zahl.-Bedingung", Feldart::Suchen, 10, 2, nullptr, "suchenzbed"},
        {"angelegtdat", "angelegt am", Feldart::Datum, 10, 2},
        {"mwst", "  Umsatzsteuerpflicht", Feldart::Logisch, 0, 2},
        {"noweb", "kein Export an Auftraggeber", Feldart::Logisch, 0, 2,
         "Der Datensatz wird nicht an das WEB-Modul Korva Anfragen exportiert."},
        {"deaktiv", "deaktiv", Feldart::Logisch, 0, 2},
    };
    b.felder += bemerkungUndBank();
    // The column that must be filled, with the message for it directly below; the two belong
    // together.
    b.namensfeld = "name1";
    b.namensMeldung = "Bitte Füllen Sie das Feld Name1 aus";
    b.besitzerFelder = {QStringLiteral("name1"), QStringLiteral("name2")};
    b.angelegtFeld = "angelegtdat";
    b.ersteNummer = QStringLiteral("1000");
    // Stored as a function pointer, not called here: it needs a detail that already has its
    // fields.
    b.varianten = kundenVarianten;
    return b;
}

} // namespace

// The description is built at the first call and kept until the program ends, so the reference
// stays valid for the forms that use it.
const Beschreibung &kunden()
{
    static const Beschreibung b = beschreibung();
    return b;
}

} // namespace stamm

// Enters both forms by name. The lambdas call kunden() only when a form is opened, so registering
// builds no description. The list passes its arguments on, while the detail ignores them.
void kundenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stkundue"),
                         [](const QVariantList &args) { stamm::listeOeffnen(stamm::kunden(), args); });
    vz::kl::formAnmelden(QStringLiteral("stkunduebe"), [](const QVariantList &) { stamm::detailOeffnen(stamm::kunden()); });
}
