#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include <QDate>
#include <QString>

class getcombobox;

// The booking form "Buchen": one disposition of an order with everything
// booked on it, staged in the working cursors of a `Buchungsentwurf` and shown
// through a booking mask of the chosen layout. Its main table `auftdisp` runs
// in table order (the disposition created last comes up first) until a key in
// ToAwKey (order 20, number 6) puts it into its key order `auftdisp_1`. The
// save is the one disposition writer (`Dispositionsschreiber`); after its
// commit the draft takes the outcome, the budget check runs and the toolbar
// follows. F10 saves and starts the next new disposition. The form owns the
// time engine's context its procedures and parts work in.
class vebuch : public vz::kl::vebucheinzel {
    Q_OBJECT
public:
    explicit vebuch(Buchungsformart art = {});
    ~vebuch() override;

    // ---- members
    getcombobox *getcboMaske = nullptr; // 1 "Personen+Fahrzeuge+Material", 2 "Personen+Fahrzeuge", 3 "Personen + Material"

    // ---- steps
    bool Init() override;

    // ---- verbs
    Q_INVOKABLE void durchgangabhaken() override;
    Q_INVOKABLE void speichernneu();

    // ---- the form's methods
    // The navigation's and discard's reload: the disposition of ToAwKey (the
    // main table then in key order), or the one under the main table's pointer.
    void cursorfuellen() override;
    // Loads the disposition of a key (order 20, number 6).
    void cursorfuellen(const QString &schluessel) { dispositionLaden(schluessel); }
    void cursorzeitwertfuellen(const QString &persNr, const QDate &datum);
    QString kostenermitteln() const;
    void kopfenable() override;
    void kopfdisable() override;
    // The mask of the layout chosen in getcboMaske, after the save question.
    void buchungsmaskeanzeigen();
    int maskenlayout() const { return m_layout; }

private:
    void maskeAnlegen(int layout);

    int m_layout = 1;
};

// Enters the booking form in the table of forms ("vebuch") with the list parts
// of its masks (persons, vehicles, material).
void vebuchAnmelden();
