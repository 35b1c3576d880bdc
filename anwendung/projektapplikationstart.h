#pragma once

#include "anwendung/jahreswechselanwendung.h"

#include <QPointer>

#include "forms/shell/startmaske.h"

// The main program (program code VR_START): the application object
// projektapplikation with its start mask `startmaske` as the main window's
// central widget, the standard toolbar tbStandardVazido wired to its forms,
// and the business-year switch of the start mask (it serves the switch for
// its lifetime, see vz::kl::JahreswechselDienst): the login again and the
// version check of the chosen year's data, whose failure ends the program.
class projektapplikationstart : public mitJahreswechsel<projektapplikation> {
    Q_OBJECT

public:
    explicit projektapplikationstart(hauptfenster *fenster = nullptr, QObject *parent = nullptr);
    ~projektapplikationstart() override;

    // The start and, once a user is logged in, the event loop. False when the
    // start was refused, nobody logged in, or a year switch found the data
    // too old and ended the program.
    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    // The start without the event loop; the start mask shows the
    // installation's name and, after the login, the user and runs its timers.
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);

    // Places the start mask on the main window (once).
    void StartMaskeAnzeigen() override;
    // The start mask; nullptr before StartMaskeAnzeigen.
    startmaske *StartMaske() const { return m_startmaske; }

    // ---- the business-year switch: the main program checks the data's version
    bool jahresVersionPruefen() override;
    void jahresProgrammBeenden() override;

    // True once the year switch ended the program (the data were too old).
    bool beendetDurchJahreswechsel() const { return m_jahresEnde; }

protected:
    void vetodoOeffnen() override;

private:
    QPointer<startmaske> m_startmaske;
    bool m_jahresEnde = false;
};
