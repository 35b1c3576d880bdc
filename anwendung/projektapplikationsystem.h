#pragma once

#include "forms/shell/systemmaske.h"
#include "anwendung/projektapplikationstart.h"

#include <QPointer>

// The system program (program code VR_SYSTEM): the application object of the
// main program run with the program part "SYS". It shows the system start
// mask `systemmaske` instead of the main start mask, installs the main menu
// STARTSYS, serves the business-year switch of the mask's year list (with the
// system program's rules: the user is not logged in again, the data's version
// is not checked, no preprocessing) and enters the forms of the user
// administration and the program settings into the table of forms.
class projektapplikationsystem : public projektapplikationstart {
    Q_OBJECT

public:
    explicit projektapplikationsystem(hauptfenster *fenster = nullptr, QObject *parent = nullptr);
    ~projektapplikationsystem() override;

    // Init with the program part "SYS" (pcPfad: the tenant folder handed
    // over by the starting program).
    bool Init(const QString &pcProgramm = QStringLiteral("SYS")) override;
    bool Init(const QString &pcProgramm, const std::optional<QString> &pcPfad);

    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);

    // Places the system start mask on the main window (once).
    void StartMaskeAnzeigen() override;
    // The system start mask; nullptr before StartMaskeAnzeigen.
    systemmaske *SystemMaske() const { return m_maske; }

private:
    QPointer<systemmaske> m_maske;
};
