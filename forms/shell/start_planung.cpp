#include "forms/shell/start_planung.h"

#include "forms/shell/hauptmenue.h"
#include "forms/shell/startmaske.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/localpath.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gluebergabe.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace {

QString imArbeitsordner(const QString &name)
{
    const QString pfad = vz::findExisting(glPRGPfad() + name);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile() ? pfad : QString();
}

} // namespace

void planungExportMobil()
{
    using vz::Installation;
    if (vz::istInstallation(
            {Installation::AndereBuchenAusserLiegenschaft, Installation::ZuschlagTextspalte, Installation::PlanungExportMobil}))
        vz::kl::oeffneFormAusEintrag(QStringLiteral("veexposql1"), {QStringLiteral("MOB")});
    else
        vz::kl::oeffneFormAusEintrag(QStringLiteral("veexposql"));
}

bool planungEinstellungen()
{
    if (!vz::kl::bhPruefRecht(QStringLiteral("PROG"), QStringLiteral("VR_SYSTEM")))
        return false;
    const projektumgebung &env = ProjektUmgebung();
    // a user known by his account name hands over no password: the system
    // program then logs him in its own way
    const QString passwort = glAnmeldungPerKonto() ? QString() : env.text(QStringLiteral("passwort"));
    return glProgrammMitAnmeldungStarten(startmaske::programmImProgrammordner(QStringLiteral("vr_system")),
                                         env.text(QStringLiteral("kennwort")).trimmed(), passwort,
                                         env.text(QStringLiteral("datenpfad")).trimmed());
}

void fernwartungStarten()
{
    const QString datei = imArbeitsordner(QStringLiteral("TeamViewerQS.exe"));
    if (datei.isEmpty()) {
        glMeldung(QStringLiteral("Fernwartungsprogramm TeamviewerQS.EXE ist nicht vorhanden!"));
        return;
    }
    glDocumentOpen(datei);
}

void handbuchZeigen()
{
    vz::kl::hilfeDokumentOeffnen(QStringLiteral("handbuch.pdf"));
}

void aenderungenUpdate48()
{
    const QString datei = imArbeitsordner(QStringLiteral("update48.pdf"));
    if (!datei.isEmpty())
        vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(datei));
}

void start_planung(QMenuBar *leiste)
{
    QMenu *datei = menuePad(leiste, QStringLiteral("\\<Datei"),
                            QStringLiteral("Dient zum Erstellen, Öffnen, Speichern und Drucken von Dateien sowie zum "
                                           "Beenden des Programms."));
    barDruckerEinrichten(datei);
    menueBar(datei, QStringLiteral("Export Mobil"), QString(), [] { planungExportMobil(); });
    datei->addSeparator();
    barBeenden(datei);

    padBearbeiten(leiste);

    QMenu *programme = menuePad(leiste, QStringLiteral("Pr\\<ogramme"));
    menueBar(programme, QStringLiteral("\\<Auftragsplanung"), QString(),
             [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("veplan")); });
    menueBar(programme, QStringLiteral("\\<Periodenübersicht"), QString(), [] {
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vepeab"), {false, QDate(), QString(), QString()});
    });
    programme->addSeparator();
    menueBar(programme, QStringLiteral("\\<Einstellungen"), QString(), [] { planungEinstellungen(); });
    menueBar(programme, QStringLiteral("\\<DB-Mobil/Scan löschen"), QString(),
             [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("vedelpack"), {QStringLiteral("SCAN")}); });

    padFenster(leiste);

    QMenu *hilfe = menuePad(leiste, QStringLiteral("\\<?"), QStringLiteral("Zeigt die Hilfe an."));
    barsHilfe(hilfe);
    hilfe->addSeparator();
    menueBar(hilfe, QStringLiteral("\\<Handbuch PDF"), QStringLiteral("Zeigt das Programm-Handbuch als PDF-Dokument an"),
             [] { handbuchZeigen(); });
    menueBar(hilfe, QStringLiteral("\\<Änderungen Update 4.8"), QString(), [] { aenderungenUpdate48(); });
    hilfe->addSeparator();
    barTaschenrechner(hilfe);
    hilfe->addSeparator();
    barInfo(hilfe);
    hilfe->addSeparator();
    menueBar(hilfe, QStringLiteral("\\<Download Fernwartung"), QString(), [] { fernwartungStarten(); });
    QAction *starten = menueBar(hilfe, QStringLiteral("\\<Fernwartung starten"), QString(), [] { fernwartungStarten(); });
    auto gastPruefen = [starten] { starten->setEnabled(!imArbeitsordner(QStringLiteral("gast_2005.exe")).isEmpty()); };
    gastPruefen();
    QObject::connect(hilfe, &QMenu::aboutToShow, starten, gastPruefen);
}
