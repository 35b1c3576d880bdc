#pragma once

#include "anwendung/projektapplikationklein.h"

// The request client (program code VR_AUFT): the requests of the yard.
// Once a user has logged in it opens the request form `veanüb`; behind it the
// start mask `startmaskeauftrag` offers the requests and leaving the program.
// Its help file "vr_auft.chm" marks it for the forms that behave otherwise in
// the request client (setting `sethelp` beginning with "VR_AUFT").
//
// It starts as the booking program does, with the planning program's login,
// without the booking flag `le`, without an error handler of its own and
// without a year list.
class projektapplikationauftrag : public projektapplikationklein {
    Q_OBJECT

public:
    explicit projektapplikationauftrag(hauptfenster *fenster = nullptr, QObject *parent = nullptr);

protected:
    Merkmale merkmale() const override;
    startmaskebasis *startmaskeErzeugen(QWidget *parent) override;
    void ersteFormOeffnen() override;
    LoginProgramm loginProgramm() const override;
};
