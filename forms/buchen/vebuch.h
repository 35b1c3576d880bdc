#pragma once

#include "klassen/buchen/vebuchmaske.h"
#include "klassen/glforms/frmstammdaten.h"

#include <QDate>
#include <QString>

#include <memory>

class getcombobox;
class labfuehrungstext;

namespace vz::buch {
class Buchungsentwurf;
class Dispositionsschreiber;
} // namespace vz::buch

namespace vz::mt {
class Kontext;
} // namespace vz::mt

namespace vz::kl {
class suchenbuchen;
} // namespace vz::kl

// What a booking form built on `vebuch` sets differently: its name (the
// program name of the rights check and the name in the table of forms), its
// caption before a layout gives its own, its toolbar and whether the writer
// keeps the plan rules.
struct Buchungsformart {
    QString name = QStringLiteral("vebuch");
    QString titel = QStringLiteral("Buchen");
    QString toolbar = QStringLiteral("tbBuchen");
    bool plan = false;
};

// The booking form "Buchen": one disposition of an order with everything
// booked on it, staged in the working cursors of a `Buchungsentwurf` and shown
// through a booking mask of the chosen layout. Its main table `auftdisp` runs
// in table order (the disposition created last comes up first) until a key in
// ToAwKey (order 20, number 6) puts it into its key order `auftdisp_1`. The
// save is the one disposition writer (`Dispositionsschreiber`); after its
// commit the draft takes the outcome, the budget check runs and the toolbar
// follows. F10 saves and starts the next new disposition. The form owns the
// time engine's context its procedures and parts work in.
class vebuch : public frmstammdaten {
    Q_OBJECT
    Q_PROPERTY(bool lFakturierenButton MEMBER lFakturierenButton)
public:
    explicit vebuch(Buchungsformart art = {});
    ~vebuch() override;

    const Buchungsformart &art() const { return m_art; }
    // The invoicing button and bar are always enabled.
    bool lFakturierenButton = true;

    // ---- members
    vz::kl::suchenbuchen *suchenBuchen = nullptr;
    labfuehrungstext *labIntegriert = nullptr;
    getcombobox *getcboMaske = nullptr; // 1 "Personen+Fahrzeuge+Material", 2 "Personen+Fahrzeuge", 3 "Personen + Material"
    vz::kl::vebuchmaske *oBuchen = nullptr;

    vz::buch::Buchungsentwurf &entwurf() const { return *m_entwurf; }
    vz::mt::Kontext &kontext() const { return *m_kontext; }
    vz::kl::Buchungsform &buchungsform() const;

    // ---- steps
    bool Init() override;
    bool unmodal() override;
    void Unload() override;

    // ---- verbs
    Q_INVOKABLE bool Neu() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Loeschen() override;
    Q_INVOKABLE bool geaendert() override;
    Q_INVOKABLE bool Fakturieren();
    Q_INVOKABLE void durchgangabhaken();
    Q_INVOKABLE void speichernneu();
    // The navigation's and discard's reload: the disposition of ToAwKey, else
    // the one under the main table's pointer.
    Q_INVOKABLE bool CursorFuellen() override;

    // ---- the form's methods
    // Empty staging cursors in new mode (`neu`).
    void neu();
    // The save; true when the disposition was saved (or nothing is to be
    // saved without full access).
    bool speichern();
    // Loads the disposition of ToAwKey (the main table then in key order), or
    // the one under the main table's pointer.
    void cursorfuellen();
    // Loads the disposition of a key (order 20, number 6).
    void cursorfuellen(const QString &schluessel);
    void cursorzeitwertfuellen(const QString &persNr, const QDate &datum);
    QString kostenermitteln() const;
    void kopfenable();
    void kopfdisable();
    // The mask of the layout chosen in getcboMaske, after the save question.
    void buchungsmaskeanzeigen();
    int maskenlayout() const { return m_layout; }

private:
    class Anschluss;
    void abbauen();
    void maskeAnlegen(int layout);
    void geladenAnzeigen();
    void hauptTabelleAuf(const QString &schluessel);
    QString dispositionsschluessel() const;

    Buchungsformart m_art;
    std::unique_ptr<vz::buch::Buchungsentwurf> m_entwurf;
    std::unique_ptr<vz::buch::Dispositionsschreiber> m_schreiber;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
    std::unique_ptr<Anschluss> m_anschluss;
    int m_layout = 1;
};

// Enters the booking form in the table of forms ("vebuch") with the list parts
// of its masks (persons, vehicles, material).
void vebuchAnmelden();
