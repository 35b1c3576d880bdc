#pragma once

#include <QString>

// The transient status text (shown without stopping the program, through
// glWaitWindow): without argument "Bitte warten!", with a text that text,
// with a text and pnanaus 1 that text, with any other pnanaus none.
void bhWartenFenster();
void bhWartenFenster(const QString &pctext);
void bhWartenFenster(const QString &pctext, int pnanaus);
