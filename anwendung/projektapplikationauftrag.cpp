#include "anwendung/projektapplikationauftrag.h"

#include "forms/shell/startmaskeauftrag.h"
#include "klassen/projekt/startdienste.h"

projektapplikationauftrag::projektapplikationauftrag(hauptfenster *fenster, QObject *parent)
    : projektapplikationklein(fenster, parent)
{
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("HAUPT");
    cmainmenu = QStringLiteral("START_AUFTRAG");
    cmainwindcaption = QStringLiteral("KORVA Vazido Auftrag");
}

projektapplikationklein::Merkmale projektapplikationauftrag::merkmale() const
{
    Merkmale m;
    m.programm = QStringLiteral("vr_auft");
    m.plz = true;
    m.maskenPause = true;
    return m;
}

startmaskebasis *projektapplikationauftrag::startmaskeErzeugen(QWidget *parent)
{
    return new startmaskeauftrag(parent);
}

void projektapplikationauftrag::ersteFormOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("veanüb"));
}

LoginProgramm projektapplikationauftrag::loginProgramm() const
{
    return LoginProgramm::planung(cExe.isEmpty() ? QStringLiteral("VR_AUFT") : cExe);
}
