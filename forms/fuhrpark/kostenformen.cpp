#include "forms/fuhrpark/kostenformen.h"

#include "forms/fuhrpark/stfmkostkm.h"
#include "forms/fuhrpark/stwart.h"
#include "forms/fuhrpark/vefumakost.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

void fuhrparkKostenformenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vefumakost"), [](const QVariantList &argumente) {
        vefumakost form(argumente.value(0).toString(), argumente.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stwart"), [](const QVariantList &argumente) {
        stwart form(argumente.value(0).toBool());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stfmKostKM"), [](const QVariantList &argumente) {
        stfmkostkm form(argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
