// The start program of the report program (program code VR_REPORT). It
// installs the screen services and the forms of the report subsystem,
// creates the application object projektapplikation_report and hands control
// to its Do, which reads the settings (the default ini file of the working
// folder), opens the database, shows the empty start mask and the report
// toolbar with the business-year choice, logs the user in (setting
// `keinpasswort` or the login form), runs the main menu and opens the report
// catalogue glrepo. The main start mask starts it with the single argument
// "EXTERN"; it takes no login from its command line. A procedure that opens
// one report (glReport) passes "TOREPOKEY=" with the report key and
// "TOREPOSEEK=" with the selection key: the catalogue then opens that entry.
//
// Exit code: 0 after a normal run, 1 when the start was refused or nobody
// logged in.
#include "anwendung/projektapplikation_report.h"
#include "anwendung/startprogramm.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/globerflaeche.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    hauptfenster w;
    // with them the catalogue glrepo, which runs inside this program
    Bildschirmdienste dienste(w);
    cExe = QStringLiteral("VR_REPORT");
    cExeReport = QStringLiteral("VR_REPORT");
    nMaskeSleep = 0.2;
    int rc = 1;
    {
        auto anwendung = std::make_unique<projektapplikation_report>(&w);
        anwendung->setReportVorwahl(glReportVorwahl(QCoreApplication::arguments()));
        oApp = anwendung.get();
        vz::kl::setDatenwechsel(&anwendung->datenwechsel());
        if (!anwendung->Init(QStringLiteral("HAUPT"))) {
            fehlendeIniMelden(dienste, anwendung->fehlendeIni());
        } else {
            w.showMaximized();
            rc = anwendung->Do() ? 0 : 1;
        }
        vz::kl::setDatenwechsel(nullptr);
        programmEndeAufraeumen();
    }
    return rc;
}
