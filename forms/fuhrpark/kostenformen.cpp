/*
 * Maps form names to lambdas that build the form and run it modally. Each form is a local object
 * of its lambda, so it exists just for its modal run and is destroyed when runModal returns.
 */
#include "forms/fuhrpark/kostenformen.h"

#include "forms/fuhrpark/stfmkostkm.h"
#include "forms/fuhrpark/stwart.h"
#include "forms/fuhrpark/vefumakost.h"
#include "forms/fuhrpark/vefumawart.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

void fuhrparkKostenformenAnmelden()
{
    // QVariantList::value() yields an invalid QVariant past the end, so an entry opened without
    // arguments gets empty strings.
    vz::kl::formAnmelden(QStringLiteral("vefumakost"), [](const QVariantList &argumente) {
        vefumakost form(argumente.value(0).toString(), argumente.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("vefumawart"), [](const QVariantList &a) {
        vefumawart form(a.value(0).toString(), a.value(1).toString(), a.value(2).toDate(), a.value(3).toString());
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
