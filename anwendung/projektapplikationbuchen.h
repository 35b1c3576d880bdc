#pragma once

#include "anwendung/jahreswechselanwendung.h"
#include "anwendung/projektapplikationklein.h"

// The booking program: the daily booking of work. Once a user has logged in
// it opens the quick entry form `veauftff`; behind it the start mask
// `startmaskebuchen` offers the quick entry and leaving the program, and the
// year list. Forms of other parts of the system recognise it by the flag `le`.
//
// Differences from the other small programs: the global error handler is
// installed at Init whatever setting `errorhandling` holds; `plz` comes from
// the installation record; nMaskeSleep from setting `maskesleep`; the login is
// the planning program's in every point (the works and office lists and the
// staff number copied, the automatic login by `gluser.netlogin` compared
// exactly). The year switch neither logs in again nor checks the data's
// version, and opens the preprocessing form only for a past year whose
// `vvdat` lies before its business-year end.
class projektapplikationbuchen : public mitJahreswechsel<projektapplikationklein> {
    Q_OBJECT

public:
    explicit projektapplikationbuchen(hauptfenster *fenster = nullptr, QObject *parent = nullptr);

protected:
    Merkmale merkmale() const override;
    startmaskebasis *startmaskeErzeugen(QWidget *parent) override;
    void ersteFormOeffnen() override;
    LoginProgramm loginProgramm() const override;
};
