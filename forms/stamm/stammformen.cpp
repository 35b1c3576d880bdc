/*
 * Puts the master-data forms of this folder into the table of forms, each as a lambda under the
 * name by which it is opened. A form is built on the stack of its lambda, so it comes into being
 * only when it is opened and is destroyed when the modal run returns; nothing of its state
 * survives to the next opening. Arguments come by position in a QVariantList, and of the lambdas
 * here stbudg and stkarbue read them. The remaining names are entered by the registration
 * functions of the neighbouring modules.
 */
#include "forms/stamm/stammformen.h"

#include "forms/stamm/staartue.h"
#include "forms/stamm/stammauswahl.h"
#include "forms/stamm/stammlisten.h"
#include "forms/stamm/stbank.h"
#include "forms/stamm/stteba.h"
#include "forms/stamm/startieinh.h"
#include "forms/stamm/starti.h"
#include "forms/stamm/stkarbue.h"
#include "forms/stamm/ststat.h"
#include "forms/stamm/stabamue.h"
#include "forms/stamm/stkundue.h"
#include "forms/stamm/stliefue.h"
#include "forms/stamm/stobje.h"
#include "forms/stamm/stgrup.h"
#include "forms/stamm/stteam.h"
#include "forms/stamm/sttour.h"
#include "forms/stamm/stvsfm.h"
#include "forms/stamm/stvspe.h"
#include "forms/stamm/stbudg.h"
#include "forms/stamm/sthhst.h"
#include "forms/stamm/stkost.h"
#include "forms/stamm/storts.h"
#include "forms/stamm/tavrin_mobje.h"
#include "forms/stamm/veobjeaart.h"
#include "forms/stamm/zeitstammformen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

void stammformenAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("startieinh"), [](const QVariantList &) {
        startieinh form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("sthhst"), [](const QVariantList &) {
        sthhst form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stkost"), [](const QVariantList &) {
        stkost form;
        vz::ui::formRunner().runModal(form);
    });
    // The first argument is handed on as text; with an empty list the constructor gets a null
    // QString, because front() must not be called on an empty list.
    vz::kl::formAnmelden(QStringLiteral("stbudg"), [](const QVariantList &args) {
        // the start mask passes "E"; the form keeps it
        stbudg form(args.isEmpty() ? QString() : args.front().toString());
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
    vz::kl::formAnmelden(QStringLiteral("ststat"), [](const QVariantList &) {
        ststat form;
        vz::ui::formRunner().runModal(form);
    });
    // the kind in ToAwKey; as a picker: plAuswahl, pnModus, pcSuchen
    vz::kl::formAnmelden(QStringLiteral("stkarbue"), [](const QVariantList &args) {
        stkarbue form;
        // Without arguments setParameter is not called at all. The mode counts only from three
        // arguments on: (true, 2, "AB") passes mode 2 and the text "AB", while (true, 2) passes
        // nullopt and an empty text, since value(2) past the end gives an invalid QVariant.
        if (!args.isEmpty())
            form.setParameter(args.value(0).toBool(),
                              args.size() >= 3 ? std::optional<int>(args.value(1).toInt()) : std::nullopt,
                              args.value(2).toString());
        vz::ui::formRunner().runModal(form);
    });
    kundenAnmelden();
    lieferantenAnmelden();
    aemterAnmelden();
    zeitstammformenAnmelden();
    vz::kl::formAnmelden(QStringLiteral("stbank"), [](const QVariantList &) {
        stbank form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stteba"), [](const QVariantList &) {
        stteba form;
        vz::ui::formRunner().runModal(form);
    });
    // Enters one name per description in familie(), so a further list of that family needs an
    // entry there and no line here.
    stammlistenAnmelden();
    staartueAnmelden();
    stobjeAnmelden();
    stgrupAnmelden();
    stvspeAnmelden();
    stvsfmAnmelden();
    stteamAnmelden();
    sttourAnmelden();
    stammAuswahlAnmelden();
    startiAnmelden();
}
