#pragma once

#include "anwendung/jahreswechselanwendung.h"

#include <QPointer>

class startmaskeplanung;

// The planning program (program code VR_PLANUNG) as its start program runs
// it: the application object projektapplikationplanung with its start mask
// `startmaskeplanung` as the main window's central widget, the main menu
// START_PLANUNG once a user is logged in (the bars of the window come back
// when the program ends), the planning form veplan at start where the
// settings ask for it, and the business-year switch of the start mask (it
// serves the switch for its lifetime).
class projektapplikationplanungstart : public mitJahreswechsel<projektapplikationplanung> {
    Q_OBJECT

public:
    explicit projektapplikationplanungstart(hauptfenster *fenster = nullptr, QObject *parent = nullptr);
    ~projektapplikationplanungstart() override;

    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    // The start without the event loop; the start mask shows the
    // installation's name and, after the login, the user.
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);

    void StartMaskeAnzeigen() override;
    void DoMenu() override;
    void Destroy() override;

    // The start mask; nullptr before StartMaskeAnzeigen.
    startmaskeplanung *StartMaske() const;

protected:
    void veplanOeffnen() override;

private:
    QPointer<startmaskeplanung> m_startmaske;
};
