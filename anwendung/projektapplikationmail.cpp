#include "anwendung/projektapplikationmail.h"

#include "forms/shell/startmaskemail.h"
#include "klassen/projekt/startdienste.h"

projektapplikationmail::projektapplikationmail(hauptfenster *fenster, QObject *parent)
    : projektapplikationklein(fenster, parent)
{
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("HAUPT");
    cmainmenu = QStringLiteral("STARTMAIL");
    cmainwindcaption = QStringLiteral("KORVA Vazido E-Mail Dienst");
}

projektapplikationklein::Merkmale projektapplikationmail::merkmale() const
{
    Merkmale m;
    m.programm = QStringLiteral("vr_startmail");
    return m;
}

startmaskebasis *projektapplikationmail::startmaskeErzeugen(QWidget *parent)
{
    return new startmaskemail(parent);
}

void projektapplikationmail::ersteFormOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("vestartmail"));
}

LoginProgramm projektapplikationmail::loginProgramm() const
{
    LoginProgramm p = LoginProgramm::planung(cExe.isEmpty() ? QStringLiteral("VR_STARTMAIL") : cExe);
    p.konto = LoginProgramm::Konto::UserNr;
    p.listen = true;
    p.aemter = false;
    p.persNr = false;
    p.adminAemter = false;
    return p;
}
