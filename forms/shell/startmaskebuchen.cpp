#include "forms/shell/startmaskebuchen.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "programs/glutil/globerflaeche.h"

cbobuchungsjahr *planungsJahresliste(QWidget *maske)
{
    auto *liste = new cbobuchungsjahr(maske);
    liste->regeln.anmelden = false;
    liste->regeln.versionPruefen = false;
    liste->regeln.vorverarbeitung = vz::kl::JahreswechselRegeln::Vorverarbeitung::VorJahresende;
    liste->fuellen();
    liste->setEnabled(true); // for every user, without a rights test
    return liste;
}

void jahreslisteAnordnen(cbobuchungsjahr *liste, const QWidget *maske)
{
    if (!liste)
        return;
    liste->adjustSize();
    liste->move(qMax(0, maske->width() - 10 - liste->width()), 10);
    liste->raise();
}

startmaskebuchen::startmaskebuchen(QWidget *parent) : startmaskebasis(parent)
{
    Labfuehrungstext1->setCaption(QStringLiteral("Leistungserfassung"));
    cboBuchungsJahr = planungsJahresliste(this);
    hauptEintrag(QStringLiteral("labLeistungserfassung"), QStringLiteral("Leistungserfassung"), QString(),
                 [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("veauftff")); });
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labBeenden"), QStringLiteral("Beenden"), QString(), [] { glShutdown(); });
    Resize();
}

void startmaskebuchen::Resize()
{
    startmaskebasis::Resize();
    jahreslisteAnordnen(cboBuchungsJahr, this);
}
