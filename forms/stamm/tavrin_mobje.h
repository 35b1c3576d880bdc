#pragma once

#include "klassen/gluebersicht/frmstammdatenlisteneu.h"
#include "platform/db/result.h"

#include <array>

class cmdbutton;
class getproz;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form tavrin_mobje, "Umlageobjekte": how a mixed object (an object whose
// number begins with "MI-") is shared out over up to ten target objects, each
// with a factor in percent, kept in table `tavrin_mobj` (one row per mixed
// object and target, ordered by target number).
//
// The list ("Alle") holds the mixed objects by number; the selected one is
// shown with its number and description and its stored targets in the first
// slots, in target order: a stored slot shows its target disabled and only its
// factor can be changed, a free slot takes a target through its object lookup.
// Rows after the tenth are neither shown nor changed. "Speichern" (button,
// toolbar, Ctrl+S, F10) adds a row for every free slot that holds a target
// (also with factor 0: "??? nicht gefunden" as its description when the
// target is no object), deletes a stored row whose factor is 0 and sets the
// factor of the others; the log book gets "<number> bearbeitet" once the
// store succeeded. Delete removes every row of the shown mixed object after
// the question, "<number> gelöscht" in the log book once stored; the first
// mixed object is shown afterwards. A store that fails takes its changes back
// out of the buffer: the slots keep what was entered (a failed delete keeps
// the rows and the slots), nothing is logged.
//
// Slot changes not yet saved, and anything still buffered, bring the save
// question ("Ja" saves, "Nein" drops, "Abbrechen" stays) before another mixed
// object is shown - from the list, the toolbar's moves - and before the form
// closes. The form offers no New and never changes `obje`.
class tavrin_mobje : public frmstammdatenlisteneu {
    Q_OBJECT

public:
    static constexpr int kPlaetze = 10;

    explicit tavrin_mobje(QWidget *parent = nullptr);
    ~tavrin_mobje() override;

    // The slots: suchenobjeeinzeln1 .. 10 and their factors getproz1 .. 10;
    // faktorSumme is getproz11.
    std::array<vz::kl::suchenfeld *, kPlaetze> suchenobjeeinzeln{};
    std::array<getproz *, kPlaetze> getproz_{};
    getproz *faktorSumme = nullptr;
    labfuehrungstext *labHinweis = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;

    // The number of the mixed object shown (20 characters; empty: none).
    QString gezeigtesObjekt() const { return m_gezeigt; }

    bool Init() override;
    bool unmodal() override;
    void Refresh() override;

    bool Neu() override { return false; }
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool geaendert() override;

    // The selected row's slots.
    bool CursorFuellen() override;

    // Shows mixed object `pcObje` with its slots.
    void maske_init(const QString &pcObje);
    // The sum of the ten factors into getproz11.
    void rechnen_faktor();

private:
    struct Platz {
        QString ziel; // the target's number, trimmed; empty: none
        double faktor = 0;
        bool operator==(const Platz &) const = default;
    };
    std::array<Platz, kPlaetze> plaetze() const;
    // The list's Click: the save question before another mixed object.
    void zeileGewaehlt();
    vz::db::Cursor *umlagen() const;
    // Stores the form's tables when putting the changes into the buffer
    // went well (`puffer`; otherwise reported); true when stored.
    bool speichernNach(const vz::db::Status &puffer);
    // The description of object `nr` ("??? nicht gefunden" when it is none).
    QString objektBez(const QString &nr);

    QString m_gezeigt;
    std::array<Platz, kPlaetze> m_geladen{};
    int m_gezeigteZeile = -1;
    bool m_imWechsel = false;
};
