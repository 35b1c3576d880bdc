#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

// Form stortsbe, "Ortsteil": the detail dialog of the overview storts. It
// edits one district: mode "B" the district the overview stands on (its
// number stays closed), mode "N" a new district, whose number ("Nummer",
// digits only) is proposed as the highest stored number plus 1 (1 for the
// first) and may be typed over.
//
// Before a new district is saved: its number must be a whole number above 0
// ("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"), the name must
// be given ("Bitte Füllen Sie das Feld Bezeichnung aus!") and the number must
// not be taken ("Diese Nummer ist bereits vergeben an:" and the name of the
// district that has it); the table itself does not refuse a second row of the
// same number. The number of a new district goes back to the overview in
// ToAwKey. A save that fails (reported) keeps the dialog open with what was
// typed; saving again writes the same new district, never a second one.
class stortsbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stortsbe(QWidget *parent = nullptr);
    ~stortsbe() override;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

    // The proposal for a new district: the highest stored number plus 1; 1
    // when none is stored; 0 after a message when the table cannot be read.
    int neuenummer();

private:
    // The number typed into getNr (0 when it is none).
    int nummer() const;
};
