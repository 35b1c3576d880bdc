#include "forms/shell/oberflaeche.h"

#include "forms/shell/fehlerreport.h"
#include "forms/shell/glbalken.h"
#include "programs/glutil/globerflaeche.h"

#include <QApplication>

void shellOberflaecheAnmelden()
{
    glbalkenAnmelden();
    glSetBeep([] { QApplication::beep(); });
    fehlerreportAnmelden();
}
