#include "forms/berichte/berichteanmelden.h"

#include "forms/berichte/glrepo.h"
#include "forms/berichte/glrepoexpo.h"
#include "forms/berichte/glrepografik.h"
#include "forms/berichte/gltorepoaw.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/gluebersicht/frmuebersicht9.h"
#include "programs/glutil/globerflaeche.h"

void berichteAnmelden()
{
    glSetReportKatalog([] { glrepoOeffnen(); });
    frmuebersicht9::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setExportdialog(&glrepoexpoOeffnen);
    vz::kl::setGrafikfenster([](const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt) {
        return glrepografikOeffnen(sitzung, art, direkt);
    });
}

void berichteAbmelden()
{
    glSetReportKatalog({});
    frmuebersicht9::setBerichtswahl({});
    vz::kl::setBerichtswahl({});
    vz::kl::setExportdialog({});
    vz::kl::setGrafikfenster({});
}
