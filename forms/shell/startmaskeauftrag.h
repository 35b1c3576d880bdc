#pragma once

#include "klassen/projekt/startmaskebasis.h"

// The start mask of the request client: the frame of the start masks with the
// heading "Anfragen" and the entries "Anfragen" (the request form veanüb) and
// "Programm verlassen" (leaving the program after the question).
class startmaskeauftrag : public startmaskebasis {
    Q_OBJECT

public:
    explicit startmaskeauftrag(QWidget *parent = nullptr);
};
