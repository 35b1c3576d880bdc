#include "forms/shell/startmaskemail.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "programs/glutil/globerflaeche.h"

startmaskemail::startmaskemail(QWidget *parent) : startmaskebasis(parent)
{
    Labfuehrungstext1->setCaption(QStringLiteral("E-Mail Dienst Vazido"));
    hauptEintrag(QStringLiteral("labMailStarten"), QStringLiteral("E-Mail Dienst starten"), QString(),
                 [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("vestartmail")); });
    hauptEintrag(QStringLiteral("labEinstellungen"), QStringLiteral("Einstellungen"), QString(),
                 [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("syinfomail")); });
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labBeenden"), QStringLiteral("Beenden"), QString(), [] { glShutdown(); });
}
