#include "forms/stamm/stammformen.h"

#include "forms/stamm/staartue.h"
#include "forms/stamm/stammauswahl.h"
#include "forms/stamm/stammlisten.h"
#include "forms/stamm/stbank.h"
#include "forms/stamm/startieinh.h"
#include "forms/stamm/stabamue.h"
#include "forms/stamm/stkundue.h"
#include "forms/stamm/stliefue.h"
#include "forms/stamm/stobje.h"
#include "forms/stamm/storts.h"
#include "forms/stamm/tavrin_mobje.h"
#include "forms/stamm/veobjeaart.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

void stammformenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("startieinh"), [](const QVariantList &) {
        startieinh form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("storts"), [](const QVariantList &) {
        storts form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("tavrin_mobje"), [](const QVariantList &) {
        tavrin_mobje form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("veobjeaart"), [](const QVariantList &) {
        veobjeaart form;
        vz::ui::formRunner().runModal(form);
    });
    kundenAnmelden();
    lieferantenAnmelden();
    aemterAnmelden();
    vz::kl::formAnmelden(QStringLiteral("stbank"), [](const QVariantList &) {
        stbank form;
        vz::ui::formRunner().runModal(form);
    });
    stammlistenAnmelden();
    staartueAnmelden();
    stobjeAnmelden();
    stammAuswahlAnmelden();
}
