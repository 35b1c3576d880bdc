#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

class cmdbutton;
class gettext20;
class gettext30;
class labfuehrungstext;

// Form stuseruebevertreter, caption "Benutzerverwaltung - Vertreter": the
// deputy of the user on whose gluser row the user administration stands
// (salutation, names, room, office and private phone, fax). It runs in the
// user administration's set of open tables; its program right is the
// catalogue row "STUSERUEBE". Opened with "B" (edit) or "L" (read only:
// nothing can be saved). "speichern" writes the fields and closes; when the
// table refuses the write the form stays open with what was typed.
class stuseruebevertreter : public frmbasisform {
    Q_OBJECT

public:
    stuseruebevertreter(frmbasisform &aufrufer, const QString &modus, QWidget *parent = nullptr);
    ~stuseruebevertreter() override;

    bool Init() override;
    // Fills the fields from the row ("bearbeiten" too).
    void maskefuellen();
    // False when nothing was written.
    bool speichern();
    bool nurLesen() const { return m_nurLesen; }

    gettext20 *getVeAnrede = nullptr;
    gettext30 *getVeName1 = nullptr;
    gettext30 *getVeName2 = nullptr;
    gettext20 *getVeZimmer = nullptr;
    gettext20 *getVeTel1 = nullptr;
    gettext20 *getVeTel2 = nullptr;
    gettext20 *getVeFax = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    labfuehrungstext *labNurLesen = nullptr;

private:
    QString m_modus;
    bool m_nurLesen = false;
};
