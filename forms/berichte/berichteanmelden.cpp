#include "forms/berichte/berichteanmelden.h"

#include "forms/berichte/berichtsformen.h"
#include "forms/berichte/glimex.h"
#include "forms/berichte/glrepo.h"
#include "forms/berichte/glrepoexpo.h"
#include "forms/berichte/glrepografik.h"
#include "forms/berichte/glstregr.h"
#include "forms/berichte/gltorepoaw.h"
#include "forms/berichte/vedelpack.h"
#include "forms/berichte/strepoue.h"
#include "forms/berichte/torech.h"
#include "forms/berichte/veexposql1.h"
#include "forms/berichte/veimpo.h"
#include "forms/berichte/schnittstellenauswahl.h"
#include "forms/berichte/vekennzahl.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/gluebersicht/frmuebersicht9.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/syreorg/reorganisation.h"

void berichteAnmelden()
{
    glSetReportKatalog([] { glrepoOeffnen(); });
    // the start masks and menus open the launcher by name
    vz::kl::formAnmelden(QStringLiteral("glrepo"),
                         [](const QVariantList &argumente) { glrepoOeffnen(argumente.value(0).toString()); });
    // the catalogue editor and its report groups
    vz::kl::formAnmelden(QStringLiteral("strepoue"), [](const QVariantList &) { strepoueOeffnen(); });
    vz::kl::formAnmelden(QStringLiteral("glstregr"), [](const QVariantList &) { glstregrOeffnen(); });
    veimpoAnmelden();
    // what the procedure libraries open: a parameter form by its catalogue
    // name, a layout printed to the preview
    glSetBerichtsformStarter([](const QString &doform, const QString &berichte, const QString &parameter) {
        Berichtsformaufruf aufruf;
        aufruf.berichte = berichte;
        aufruf.parameter = parameter;
        return glBerichtsformOeffnen(doform, aufruf);
    });
    glSetLayoutVorschau(&glLayoutVorschauZeigen);
    vedelpackAnmelden();
    // the database reorganisation, asked first, from the system programs
    vz::kl::formAnmelden(QStringLiteral("syreorg"), [](const QVariantList &argumente) {
        syreorg(argumente.value(0).toBool());
    });
    frmuebersicht9::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setBerichtswahl(&gltorepoawWaehlen);
    vz::kl::setExportdialog(&glrepoexpoOeffnen);
    vz::kl::setGrafikfenster([](const std::shared_ptr<vz::db::Session> &sitzung, int art, bool direkt) {
        return glrepografikOeffnen(sitzung, art, direkt);
    });
    // the order research of the standard toolbar and its result form
    torechAnmelden();
    // the exports to the web and mobile databases
    exportformenAnmelden();
    // the key figures, the interface definitions and their selection lists
    vekennzahlAnmelden();
    glimexAnmelden();
    schnittstellenAuswahlAnmelden();
}

void berichteAbmelden()
{
    glSetReportKatalog({});
    vz::kl::formAnmelden(QStringLiteral("glrepo"), {});
    vz::kl::formAnmelden(QStringLiteral("strepoue"), {});
    vz::kl::formAnmelden(QStringLiteral("glstregr"), {});
    vz::kl::formAnmelden(QStringLiteral("veimpo"), {});
    glSetBerichtsformStarter({});
    glSetLayoutVorschau({});
    vz::kl::formAnmelden(QStringLiteral("vedelpack"), {});
    vz::kl::formAnmelden(QStringLiteral("syreorg"), {});
    frmuebersicht9::setBerichtswahl({});
    vz::kl::setBerichtswahl({});
    vz::kl::setExportdialog({});
    vz::kl::setGrafikfenster({});
    vz::kl::formAnmelden(QStringLiteral("torech"), {});
    vz::kl::formAnmelden(QStringLiteral("torechgr"), {});
    vz::kl::formAnmelden(QStringLiteral("veexposql1"), {});
    vz::kl::formAnmelden(QStringLiteral("veexposql"), {});
}
