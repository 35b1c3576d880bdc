#pragma once

#include "klassen/glforms/frmbasisform.h"

class QPlainTextEdit;
class QPushButton;

// Form glmemo, "Text bearbeiten" (or the caller's title): a long text in a
// window of its own. "Weiter" puts the edited text into the result slot
// `ToAwKey` and closes; "Abbrechen" and Escape put the text back and close,
// leaving `ToAwKey` as it was. The caller takes a non-empty `ToAwKey` as the
// new text and empties it. The form's program name is "veangeposilt": the
// base form's rights check decides whether it opens, and with read-only
// rights "Weiter" is disabled. It has no close box and no tables. An untouched text comes back
// exactly as given; an edited one with the line end of the text given (the
// first it holds: CR LF, CR or LF; CR LF when it holds none).
class glmemo : public frmbasisform {
    Q_OBJECT

public:
    glmemo(const QString &text, const QString &titel, QWidget *parent = nullptr);

    // No tables of its own.
    bool datenumgebungOeffnen() override { return true; }
    // "Weiter" only with full rights.
    bool Init() override;
    // Escape and leaving the form: Abbrechen.
    bool Verlassen() override;

    void Weiter();
    void Abbrechen();

    // The text in the field, with the line ends of the text given.
    QString text() const;

    QPlainTextEdit *edtText = nullptr;
    QPushButton *butWeiter = nullptr;
    QPushButton *butAbbrechen = nullptr;

private:
    QString m_original;
    QString m_zeilenende;
};

// Runs glmemo through the form runner; false when it did not open.
bool glmemoBearbeiten(const QString &text, const QString &titel);
