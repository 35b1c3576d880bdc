#include "forms/shell/oberflaeche.h"

#include "forms/shell/fehlerreport.h"
#include "forms/shell/glbalken.h"
#include "forms/shell/glkalender.h"
#include "klassen/glgetlab/dienste.h"
#include "programs/glutil/globerflaeche.h"

#include <QApplication>

void shellOberflaecheAnmelden()
{
    glbalkenAnmelden();
    glSetBeep([] { QApplication::beep(); });
    fehlerreportAnmelden();
    vz::kl::setKalenderwahl(glkalenderWaehlen);
}
