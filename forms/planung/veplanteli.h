#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <optional>

class butweiterabbrechen;
class buthinzufuegenloeschen;
class cmdbutton;
class olelistbox;

// The entry form of one team-list section `veplanteli`, "Teamlisten": the
// section's entries with their descriptions (entries whose master row is gone
// are not listed), added through the selection form of the section's kind,
// removed one by one or all. It runs in the composing form's session
// (stteliue) and writes only through "Weiter": the entries and, when their
// number changed, the day `upd_dat`, in one level (teamabschnittSchreiben). A
// refused write is reported and the form stays open with its list; the
// buffer is reverted. "Abbrechen" and Escape write nothing. Arguments: the
// section number and the list number. Program right `stteliue`; a read-only
// right disables "Hinzufügen", "Löschen" and "Weiter".
class veplanteli : public frmbasisform {
    Q_OBJECT
public:
    veplanteli(int lfd_nr, const QString &teli_nr, QWidget *parent = nullptr);
    ~veplanteli() override;

    bool Init() override;

    Q_INVOKABLE void Hinzufuegen();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void AlleLoeschen();
    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    // The keys of the list, in row order.
    QStringList schluessel() const;

    olelistbox *oleListbox = nullptr;
    buthinzufuegenloeschen *butHinzuLoe = nullptr;
    cmdbutton *butAlleLoeschen = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

private:
    // The description of a key in the section's master table; none when the
    // key names no row. `hinzu`: the text of an added entry.
    std::optional<QString> beschreibung(const QString &key, bool hinzu) const;
    bool zeileDa(const QString &key) const;

    int m_typ;
    QString m_teli;
};

// Enters veplanteli in the table of forms (arguments: section number, list
// number).
void veplanteliAnmelden();
