#pragma once

#include "forms/stamm/loeschpruefung.h"
#include "klassen/gluebersicht/frmstammdatenlisteneu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

// The list editors of the small master tables (ledger accounts, works, VAT
// codes, payment and delivery terms, text-module groups, wage and person
// groups, vehicle and machine groups, material groups, stores, storage
// places, catalogue groups, streets). They are one form, `stammliste`, on the
// list editor frmstammdatenlisteneu, made from a description that names the
// table, the key field and its width, the extra fields beside number and
// description, and the delete guard; each is entered in the table of forms by
// its name (stammlistenAnmelden).
//
// Beyond the list editor's rules:
//   - keys are text keys typed in upper case up to their width, compared at
//     full width; a new key that a stored row holds is refused ("Diese Nummer
//     ist bereits angelegt !") and checked again inside the save's
//     transaction; the description is required ("Bitte Füllen Sie das Feld
//     Bezeichnung aus!");
//   - a referenced record picked by a lookup (budget post, district, store)
//     must exist when the form saves ("... ist nicht vorhanden!");
//   - a record that stored rows name is not deleted (loeschpruefung.h);
//   - only works and streets are mirrored to the web database;
//   - a list editor over a kind (vehicle or machine groups) shows and adds
//     the groups of the kind in `cFmgpSatzart` only, its key is kind +
//     number;
//   - opened as the new button of a lookup, the form leaves the number of the
//     record saved last in ToAwKey when it closes (at the key's width), ""
//     when none was saved.

// An extra field beside number and description.
struct Stammlistenfeld {
    enum class Art {
        Eingabe,  // a text box bound to the field (its kind follows the field)
        Anzeige,  // bound, shown, never typed
        Suchen,   // a lookup of class `klasse` whose key is the field's value
        Auswahl,  // a combo of `zeilen` (text, value) bound to the field
    };
    QString feld;
    QString caption;
    Art art = Art::Eingabe;
    // lookup: its class, the alias it reads, its properties, and where a
    // picked key must exist (table, key field, kind field and value)
    QString klasse{};
    QString alias{};
    QList<QPair<QString, QVariant>> eigenschaften{};
    QString verweisTabelle{};
    QString verweisFeld{};
    QString verweisArtfeld{};
    QVariant verweisArtwert{};
    // lookup: a record picked also sets the lookup of this field of the form
    // to the picked record's value of it (a street its district)
    QString fuellt{};
    // combo rows
    QList<QList<QVariant>> zeilen{};
};

struct Stammlistenbeschreibung {
    QString name;
    QString caption;
    QString tabelle;
    // the key field; empty: table + "_nr"
    QString feldnr{};
    int breite = 10;
    QList<Stammlistenfeld> felder{};
    // the German word for the record in the delete message
    QString wort{};
    QList<vz::stamm::Fundstelle> fundstellen{};
    // a setting whose value, when it equals the key, refuses the deletion
    // (shown as "Einstellungen")
    QString einstellung{};
    // the kind field of a list editor over a kind, the setting naming the kind
    QString artfeld{};
    QString artEinstellung{};
    // > 0: the number saved last goes to ToAwKey at this width on closing
    int ergebnisBreite = 0;
    // whether the web database keeps the table (saves and deletions mirrored
    // after the commit with setting `Webauftrag` "1")
    bool webspiegel = false;
};

class stammliste : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    explicit stammliste(Stammlistenbeschreibung beschreibung, QWidget *parent = nullptr);
    ~stammliste() override;

    const Stammlistenbeschreibung &beschreibung() const { return m_b; }
    // The control of an extra field (a text box, combo or lookup), by field.
    QWidget *feldControl(const QString &feld) const;
    // The kind shown (list editors over a kind), "" otherwise.
    QString art() const { return m_art; }

    bool Init() override;
    void Unload() override;
    bool Neu() override;
    bool Speichern() override;
    bool testen() override;
    bool CursorFuellen() override;
    bool CursorLoeschen() override;
    bool LoeschenTesten() override;

protected:
    QVariant suchwert(const QVariant &nummer) const override;

private:
    // Writes the lookups' keys into the current row; false after a message
    // when one names no stored record.
    bool verweiseSchreiben(bool pruefen);

    Stammlistenbeschreibung m_b;
    QList<QPair<Stammlistenfeld, QWidget *>> m_controls;
    QString m_art;
    QVariant m_zuletztGespeichert;
};

// Whether the record `wert` that the lookup field `f` picked is stored (its
// table, key field and kind); false after a message ("<caption> „x“ ist nicht
// vorhanden!", or the error when it cannot be read).
bool verweisVorhanden(vz::db::Session &sitzung, const Stammlistenfeld &f, const QVariant &wert);

// Enters every list editor of this family in the table of forms.
void stammlistenAnmelden();
// The description of a family member by form name (case ignored); nothing
// when there is none.
std::optional<Stammlistenbeschreibung> stammlistenBeschreibung(const QString &name);
// The names of the family's forms.
QStringList stammlistenNamen();
