#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class getcombobox;
class labfuehrungstext;

// The status dialog `veauftplab`, "Status Planung ändern": asks for the new
// status of the marked plans. "Weiter" leaves the code of the chosen entry in
// ToAwKey ("9" Erledigt, "7" Zurückgestellt, "1" geplant; "" when none was
// chosen), "Abbrechen" leaves ""; Escape and the close box leave ToAwKey
// alone. It reads no table. Program right `veauftueab` (the close-date
// dialog's).
class veauftplab : public frmbasisform {
    Q_OBJECT
public:
    explicit veauftplab(QWidget *parent = nullptr);
    ~veauftplab() override;

    Q_INVOKABLE void Weiter();
    Q_INVOKABLE void Abbrechen();

    labfuehrungstext *labNeuerStatus = nullptr;
    labfuehrungstext *labAuswahl = nullptr;
    getcombobox *getcboStatus = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;
};

// Enters veauftplab in the table of forms.
void veauftplabAnmelden();
