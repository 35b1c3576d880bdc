#include "forms/shell/startmaskeauftrag.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/globerflaeche.h"

startmaskeauftrag::startmaskeauftrag(QWidget *parent) : startmaskebasis(parent)
{
    Labfuehrungstext1->setCaption(QStringLiteral("Anfragen"));
    hauptEintrag(QStringLiteral("labAnfragen"), QStringLiteral("Anfragen"), QString(),
                 [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("veanüb")); })
        ->setToolTip(QStringLiteral("Anfragen erfassen und bearbeiten"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labProgrammVerlassen"), QStringLiteral("Programm verlassen"), QString(),
                 [] { glShutdown(); });
}
