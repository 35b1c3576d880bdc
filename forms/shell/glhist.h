#pragma once

#include "klassen/glforms/frmbasisform.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// Form glhist, "Historie bearbeiten" (with " ---> " and the caller's title):
// adds dated entries on top of a history text and says whether the last entry
// is mailed. The history is shown read only; "+ Eintrag" puts the entry field
// on top of it under a header line of ten "-", the date, " - ", the time,
// " --- " and the user id (setting `kennwort`), each line ended by CR, and
// puts the entry into `ToRepoKey`. "Speichern + Verlassen" hands the whole
// history back in `ToAwKey` (and empties `ToRepoKey` unless "E-Mail senden" is
// ticked); "Abbrechen" and Escape empty `ToAwKey` (and `ToRepoKey` when
// entries were added, as they are dropped). Text left in the entry field
// without "+ Eintrag" is not added.
//
// Opened while `ToAwKey` holds "ABGELEHNT", the form works in rejection mode:
// "E-Mail senden" is ticked and the entry field starts with "Auftrag kann
// nicht durchgeführt werden, " CR "weil". It then closes only once a reason
// stands in the entry field or has been added; otherwise "Es muss ein
// Begrüngung eingegeben werden, warum der Auftrag nicht ausgeführt werden
// kann." and the focus goes to the entry field. `ToAwKey` is emptied as the
// form opens, so that the marker never comes back as a history.
//
// The form's program name is "veangeposilt": the base form's rights check
// decides whether it opens. It has no close box and no tables.
class glhist : public frmbasisform {
    Q_OBJECT

public:
    glhist(const QString &historie, const QString &titel, QWidget *parent = nullptr);

    // No tables of its own.
    bool datenumgebungOeffnen() override { return true; }
    // Reads the rejection marker and starts the entry field.
    bool Init() override;
    // Escape and leaving the form: Abbrechen (refused in rejection mode
    // without a reason).
    bool Verlassen() override;

    bool ablehnung() const { return m_ablehnung; }
    // The history with the entries added so far.
    QString historie() const { return m_historie; }

    void Eintrag();           // "+ Eintrag"
    void SpeichernVerlassen(); // "Speichern + Verlassen"
    void Abbrechen();
    void HinweiseBearbeiten(); // the hidden "Hinweise bearbeiten"

    QPlainTextEdit *edtHistorie = nullptr;
    QPlainTextEdit *edtEintrag = nullptr;
    QCheckBox *chkEmail = nullptr;
    QPushButton *butEintrag = nullptr;
    QPushButton *butSpeichern = nullptr;
    QPushButton *butAbbrechen = nullptr;
    QPushButton *butHinweise = nullptr;

private:
    // In rejection mode without a reason: the message, the focus, false.
    bool begruendungVorhanden();
    void historieZeigen();

    QString m_historie;
    bool m_ablehnung = false;
    bool m_eintragHinzugefuegt = false;
};

// Runs glhist through the form runner; false when it did not open.
bool glhistBearbeiten(const QString &historie, const QString &titel);
