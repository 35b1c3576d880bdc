#include "anwendung/projektapplikationbuchen.h"

#include "forms/shell/startmaskebuchen.h"
#include "klassen/projekt/startdienste.h"

projektapplikationbuchen::projektapplikationbuchen(hauptfenster *fenster, QObject *parent)
    : mitJahreswechsel<projektapplikationklein>(fenster, parent)
{
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("HAUPT");
    cmainmenu = QStringLiteral("START_BUCHEN");
    cmainwindcaption = QStringLiteral("KORVA Vazido Buchen");
    le = true;
}

projektapplikationklein::Merkmale projektapplikationbuchen::merkmale() const
{
    Merkmale m;
    m.programm = QStringLiteral("vr_buchen");
    m.fehlerbehandlungImmer = true;
    m.plz = true;
    m.maskenPause = true;
    return m;
}

startmaskebasis *projektapplikationbuchen::startmaskeErzeugen(QWidget *parent)
{
    return new startmaskebuchen(parent);
}

void projektapplikationbuchen::ersteFormOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("veauftff"));
}

LoginProgramm projektapplikationbuchen::loginProgramm() const
{
    return LoginProgramm::planung(cExe.isEmpty() ? QStringLiteral("VR_BUCHEN") : cExe);
}
