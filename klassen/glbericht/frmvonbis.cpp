#include "klassen/glbericht/frmvonbis.h"

#include "klassen/glbericht/berichtsausgabe_p.h"
#include "klassen/glgetlab/bloecke.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getzeitraum.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"

#include <QTabWidget>

// ------------------------------------------------------------ frmvonbis

frmvonbis::frmvonbis(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setWindowTitle(QString());
    cToolBar = QStringLiteral("tbListenAuswertungen");
    cTopic = QStringLiteral("Auswertungen");
    lDruckenButton = true;

    Labfuehrungstext1 = new labfuehrungstext(QStringLiteral("Sortiert nach"), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labfuehrungstext1"));
    Labfuehrungstext1->setGeometry(10, 12, 90, 17);
    Labfuehrungstext2 = new labfuehrungstext(QStringLiteral("Von"), this);
    Labfuehrungstext2->setObjectName(QStringLiteral("Labfuehrungstext2"));
    Labfuehrungstext2->setGeometry(10, 42, 90, 17);
    Labfuehrungstext3 = new labfuehrungstext(QStringLiteral("Bis"), this);
    Labfuehrungstext3->setObjectName(QStringLiteral("Labfuehrungstext3"));
    Labfuehrungstext3->setGeometry(10, 70, 90, 17);
    Getnumcbo1 = new getnumcbo(this);
    Getnumcbo1->setObjectName(QStringLiteral("Getnumcbo1"));
    Getnumcbo1->move(105, 40);
    Getnumcbo2 = new getnumcbo(this);
    Getnumcbo2->setObjectName(QStringLiteral("Getnumcbo2"));
    Getnumcbo2->move(105, 68);
    getOrderBy = new getcombobox(this);
    getOrderBy->setObjectName(QStringLiteral("getOrderBy"));
    getOrderBy->setSpaltenbreiten(QStringLiteral("200"));
    getOrderBy->setGeometry(105, 10, 200, 22);
}

frmvonbis::~frmvonbis() = default;

std::shared_ptr<vz::db::Session> frmvonbis::datensitzung() const
{
    if (auto s = frmbasisform::datensitzung())
        return s;
    return m_eigeneSitzung;
}

void frmvonbis::Unload()
{
    frmbasisform::Unload();
    m_eigeneSitzung.reset();
}

bool frmvonbis::datenumgebungOeffnen()
{
    if (!frmbasisform::datenumgebungOeffnen())
        return false;
    if (!frmbasisform::datensitzung() && !m_eigeneSitzung)
        m_eigeneSitzung = vz::kl::ausgabe::eigeneSitzung(DataEnvironment().settings());
    return true;
}

void frmvonbis::Activate()
{
    frmbasisform::Activate();
    Refresh();
}

bool frmvonbis::Drucken(bool plDrucken)
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return false;
    }
    // the one layout: the first name of cbericht, never a choice
    const QStringList zeilen = vz::kl::ausgabe::berichtZeilen(cbericht);
    const QString name = zeilen.isEmpty() ? QString() : vz::kl::ausgabe::berichtName(zeilen.constFirst());
    oreport bericht;
    return vz::kl::ausgabe::berichteAusgeben(this, datensitzung(), name, plDrucken, false, false, bericht);
}

void frmvonbis::Excel()
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return;
    }
    vz::kl::ausgabe::excelAusgeben(this, datensitzung(), false, false, {}, {});
}

// ------------------------------------------------------------ frmdatumkartei

frmdatumkartei::frmdatumkartei(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    cToolBar = QStringLiteral("tbListenAuswertungenExcel");
    lDruckenButton = true;

    Box3d1 = new box3d(this);
    Box3d1->setObjectName(QStringLiteral("Box3d1"));
    Box3d1->setGeometry(5, 5, 430, 60);
    Box3d2 = new box3d(this);
    Box3d2->setObjectName(QStringLiteral("Box3d2"));
    Box3d2->setGeometry(5, 70, 430, 60);
    Getzeitraum1 = new getzeitraum(this);
    Getzeitraum1->setObjectName(QStringLiteral("Getzeitraum1"));
    Getzeitraum1->move(12, 14);
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Pageframe1->setGeometry(5, 140, 430, 250);
    Page1 = new QWidget;
    Page1->setObjectName(QStringLiteral("Page1"));
    Pageframe1->addTab(Page1, QStringLiteral("Selektion"));
    Page2 = new QWidget;
    Page2->setObjectName(QStringLiteral("Page2"));
    Pageframe1->addTab(Page2, QStringLiteral("Ergebnis"));
    Page3 = new QWidget;
    Page3->setObjectName(QStringLiteral("Page3"));
    Pageframe1->addTab(Page3, QStringLiteral("Details"));
}

frmdatumkartei::~frmdatumkartei() = default;

std::shared_ptr<vz::db::Session> frmdatumkartei::datensitzung() const
{
    if (auto s = frmbasisform::datensitzung())
        return s;
    return m_eigeneSitzung;
}

void frmdatumkartei::Unload()
{
    frmbasisform::Unload();
    m_eigeneSitzung.reset();
}

bool frmdatumkartei::datenumgebungOeffnen()
{
    if (!frmbasisform::datenumgebungOeffnen())
        return false;
    if (!frmbasisform::datensitzung() && !m_eigeneSitzung)
        m_eigeneSitzung = vz::kl::ausgabe::eigeneSitzung(DataEnvironment().settings());
    return true;
}

bool frmdatumkartei::Drucken(bool plDrucken, bool plExport)
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return false;
    }
    return vz::kl::ausgabe::berichteAusgeben(this, datensitzung(), cbericht, plDrucken, plExport, false, oReport);
}

bool frmdatumkartei::Export()
{
    return Drucken(false, true);
}

void frmdatumkartei::Excel()
{
    Sortierung();
    if (!Verarbeitung()) {
        vz::kl::ausgabe::keineDatensaetze();
        return;
    }
    vz::kl::ausgabe::excelAusgeben(this, datensitzung(), false, false, {}, {});
}
