#pragma once

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stammlisten.h"
#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QCheckBox;

namespace vz::kl {
class filterpanel;
}

// The overviews of the activities (staartue, table `aart`) and of the objects
// (stobje, table `obje`) with their details (staartuebe, stobjebe): one
// overview class and one detail class over a description, each form a thin
// module that enters its description.
//
// The overview lists number and name (the activities through the filter
// panel of the description, deactivated ones only when "deaktive Datensätze
// anzeigen" is ticked, on RGB 255, 200, 200); Neu, Bearbeiten, Löschen and
// the print of the catalogue entry's layout. A record that stored rows or a
// group of the description's kind name is not deleted (loeschpruefung.h);
// where the table can deactivate, the refusal offers it ("Soll ... statt
// dessen deaktiviert werden ?"). Every save and delete queues the mobile
// export of the table (einzelExportVormerken). Opened by a lookup's new
// button, the overview leaves the number saved last in ToAwKey when it closes
// (at the key's width), "" when none was saved.
//
// The detail: the key typed in upper case up to its width (activity numbers
// of digits get the zeros of setting `VornullenAart`), a key a stored row
// holds refused ("Diese Nummer ist bereits angelegt !") and checked again in
// the save's transaction, the name required, the extra fields of the
// description (a lookup's record must exist).
namespace stammue {

struct Uebersichtsbeschreibung {
    QString name;
    QString caption;
    QString detailCaption;
    QString tabelle;
    QString schluessel;
    int breite = 10;
    // the filter panel filling `panelCursor` (empty: the table itself)
    QString panel{};
    QString panelCursor{};
    bool deaktivierbar = false;
    // whether typed numbers of digits get the activity zeros
    bool vornullen = false;
    QString wort;
    QList<vz::stamm::Fundstelle> fundstellen;
    // the group kind whose members are records of this table ("" none)
    QString gruppenart{};
    // the table's word in the mobile export queue ("Aart")
    QString exportTabelle;
    // the print layout of the catalogue entry
    QString bericht{};
    QList<Stammlistenfeld> felder{};
};

class uebersicht : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit uebersicht(Uebersichtsbeschreibung b, QWidget *parent = nullptr);
    ~uebersicht() override;

    olelistboxstammdaten9 *oleListbox = nullptr;
    vz::kl::filterpanel *panel = nullptr;
    QCheckBox *chkDeaktiv = nullptr;

    const Uebersichtsbeschreibung &beschreibung() const { return m_b; }

    bool Init() override;
    void Unload() override;
    bool LoeschenTesten() override;
    bool Loeschen() override;
    // With the read right only: nothing new, nothing deleted.
    bool Neu() override;
    void butAn() override;
    void butAus() override;
    // The list's rows into curDrucken, printed with the catalogue entry's
    // layout.
    bool Drucken(bool drucker = false) override;
    bool DruckenVerarbeitung() override;

    // The detail stored the record `nummer`.
    void gespeichertMelden(const QString &nummer);

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    // Sets `deaktiv` of the current row and stores it; false after a message.
    bool deaktivieren();

    Uebersichtsbeschreibung m_b;
    QString m_zuletztGespeichert;
    bool m_gespeichert = false;
};

class detail : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit detail(Uebersichtsbeschreibung b, QWidget *parent = nullptr);
    ~detail() override;

    QWidget *feldControl(const QString &feld) const;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
    bool Verwerfen() override;

private:
    QString nummer() const;
    // Writes the extra fields into the current row; with `pruefen` a
    // lookup's record must exist (false after a message).
    bool felderSchreiben(bool pruefen);

    Uebersichtsbeschreibung m_b;
    QList<QPair<Stammlistenfeld, QWidget *>> m_controls;
    bool m_angehaengt = false;
};

// An extra field of a detail: `klasse` the lookup, combo ("getcboeinheit") or
// "getkontroll" for a logical field; a lookup's record must exist in
// `tabelle`.`schluessel`.
Stammlistenfeld detailfeld(const char *feld, const char *caption, Stammlistenfeld::Art art = Stammlistenfeld::Art::Eingabe,
                           const char *klasse = "", const char *tabelle = "", const char *schluessel = "");

// Enters the overview `b.name` and its detail (name + "be") in the table of
// forms.
void uebersichtAnmelden(const Uebersichtsbeschreibung &b);

} // namespace stammue
