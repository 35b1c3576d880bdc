#include "programs/bhutil46/bhwartenfenster.h"

#include "programs/glutil/globerflaeche.h"

void bhWartenFenster()
{
    glWaitWindow(QStringLiteral("Bitte warten!"));
}

void bhWartenFenster(const QString &pctext)
{
    glWaitWindow(pctext);
}

void bhWartenFenster(const QString &pctext, int pnanaus)
{
    glWaitWindow(pnanaus == 1 ? pctext : QString());
}
