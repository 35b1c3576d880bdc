#pragma once

#include "klassen/projekt/startmaskebasis.h"

// The start mask of the mail service program: the frame of the planning start
// mask without year list and picture buttons, the heading "E-Mail Dienst
// Vazido" and the entries "E-Mail Dienst starten" (the mail service form
// vestartmail), "Einstellungen" (the mail settings form syinfomail) and
// "Beenden" (leaving the program after the question).
class startmaskemail : public startmaskebasis {
    Q_OBJECT

public:
    explicit startmaskemail(QWidget *parent = nullptr);
};
