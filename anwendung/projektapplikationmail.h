#pragma once

#include "anwendung/projektapplikationklein.h"

// The mail service program: once a user has logged in it opens the mail
// service form `vestartmail`; behind it the start mask `startmaskemail` offers
// starting the service, its settings and leaving the program. It has no year
// list.
//
// Differences from the other small programs: no error handler; `plz` is not
// taken from the installation record and nMaskeSleep is not changed. The
// login: the automatic login (setting `autologin` "1") takes the name of the
// account the program runs under, trimmed, in upper case and cut to 10
// characters, and compares it exactly with `gluser.user_nr`; the built-in
// administrator gets all rights and "*" as `user_nr` and `user_firm_nr` but
// `rechteaemt` is left as it is; login() copies only the works list.
class projektapplikationmail : public projektapplikationklein {
    Q_OBJECT

public:
    explicit projektapplikationmail(hauptfenster *fenster = nullptr, QObject *parent = nullptr);

protected:
    Merkmale merkmale() const override;
    startmaskebasis *startmaskeErzeugen(QWidget *parent) override;
    void ersteFormOeffnen() override;
    LoginProgramm loginProgramm() const override;
};
