#include "forms/stamm/stammformen.h"

#include "forms/stamm/stammauswahl.h"
#include "forms/stamm/stammlisten.h"
#include "forms/stamm/stbank.h"
#include "forms/stamm/stteba.h"
#include "forms/stamm/startieinh.h"
#include "forms/stamm/storts.h"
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
    vz::kl::formAnmelden(QStringLiteral("stbank"), [](const QVariantList &) {
        stbank form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stteba"), [](const QVariantList &) {
        stteba form;
        vz::ui::formRunner().runModal(form);
    });
    stammlistenAnmelden();
    stammAuswahlAnmelden();
}
