/*
 * Registers the shell's calendar, review list and the application beep as callbacks with the
 * libraries that call them, next to the progress window and the error report.
 */
#include "forms/shell/oberflaeche.h"

#include "forms/shell/fehlerreport.h"
#include "forms/shell/glbalken.h"
#include "forms/shell/glkalender.h"
#include "forms/shell/mtzkaodea.h"
#include "klassen/glgetlab/dienste.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/mtutil/mtstempel.h"

#include <QApplication>

void shellOberflaecheAnmelden()
{
    glbalkenAnmelden();
    glSetBeep([] { QApplication::beep(); });
    fehlerreportAnmelden();
    vz::kl::setKalenderwahl(glkalenderWaehlen);
    mtSetStempelpruefung(mtzkaodeaZeigen);
}
