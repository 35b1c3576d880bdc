#include "forms/berichte/berichteanmelden.h"

#include "forms/berichte/berichtsformen.h"
#include "forms/berichte/glimex.h"
#include "forms/berichte/glrepo.h"
#include "forms/berichte/glrepoexpo.h"
#include "forms/berichte/glrepografik.h"
#include "forms/berichte/gltorepoaw.h"
#include "forms/berichte/schnittstellenauswahl.h"
#include "forms/berichte/vekennzahl.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/gluebersicht/frmuebersicht9.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/globerflaeche.h"

void berichteAnmelden()
{
    glSetReportKatalog([] { glrepoOeffnen(); });
    // the start masks and menus open the launcher by name
    vz::kl::formAnmelden(QStringLiteral("glrepo"),
                         [](const QVariantList &argumente) { glrepoOeffnen(argumente.value(0).toString()); });
    // what the procedure libraries open: a parameter form by its catalogue
    // name, a layout printed to the preview
    glSetBerichtsformStarter([](const QString &doform, const QString &berichte, const QString &parameter) {
        Berichtsformaufruf aufruf;
        aufruf.berichte = berichte;
        aufruf.parameter = parameter;
        return glBerichtsformOeffnen(doform, aufruf);
    });
    glSetLayoutVorschau(&glLayoutVorschauZeigen);
    frmuebersicht9::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setExportdialog(&glrepoexpoOeffnen);
    vz::kl::setGrafikfenster([](const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt) {
        return glrepografikOeffnen(sitzung, art, direkt);
    });
    // the key figures, the interface definitions and their selection lists
    vekennzahlAnmelden();
    glimexAnmelden();
    schnittstellenAuswahlAnmelden();
}

void berichteAbmelden()
{
    glSetReportKatalog({});
    vz::kl::formAnmelden(QStringLiteral("glrepo"), {});
    glSetBerichtsformStarter({});
    glSetLayoutVorschau({});
    frmuebersicht9::setBerichtswahl({});
    vz::kl::setBerichtswahl({});
    vz::kl::setExportdialog({});
    vz::kl::setGrafikfenster({});
}
