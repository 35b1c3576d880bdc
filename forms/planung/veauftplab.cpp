#include "forms/planung/veauftplab.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "programs/umgebung/umgebung.h"

veauftplab::veauftplab(QWidget *parent) : frmbasisform(QStringLiteral("veauftplab"), parent)
{
    setObjectName(QStringLiteral("veauftplab"));
    cProgrammname = QStringLiteral("veauftueab");
    setWindowTitle(QStringLiteral("Status Planung ändern"));
    setModal(true);
    const QString tip = QStringLiteral("Auswahl Status");
    labNeuerStatus = new labfuehrungstext(QStringLiteral("Neuer Status für markierte Datensätze:"), this);
    labNeuerStatus->setObjectName(QStringLiteral("labNeuerStatus"));
    labNeuerStatus->setToolTip(tip);
    labNeuerStatus->setGeometry(10, 10, 260, 20);
    labAuswahl = new labfuehrungstext(tip, this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    labAuswahl->setToolTip(tip);
    labAuswahl->setGeometry(10, 40, 100, 20);
    getcboStatus = new getcombobox(this);
    getcboStatus->setObjectName(QStringLiteral("getcboStatus"));
    getcboStatus->setSpaltenbreiten(QStringLiteral("150,0"));
    getcboStatus->setGebundeneSpalte(2);
    getcboStatus->setZeilen({{QStringLiteral("Erledigt"), 9}, {QStringLiteral("Zurückgestellt"), 7},
                             {QStringLiteral("geplant"), 1}});
    getcboStatus->setListIndex(0);
    getcboStatus->setGeometry(115, 38, 155, 24);
    auto *gruppe = new butweiterabbrechen(this);
    gruppe->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiter = gruppe->Command1;
    butAbbrechen = gruppe->Command2;
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    gruppe->setGeometry(40, 75, 200, 30);
    resize(285, 115);
}

veauftplab::~veauftplab() = default;

void veauftplab::Weiter()
{
    const int code = getcboStatus->listIndex() > 0 ? getcboStatus->wert().toInt() : 0;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), code > 0 ? QString::number(code) : QString());
    Verlassen();
}

void veauftplab::Abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}

void veauftplabAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftplab"), [](const QVariantList &) {
        veauftplab f;
        vz::ui::formRunner().runModal(f);
    });
}
