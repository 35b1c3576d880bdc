/*
 * Fills the table of forms with an opener for each name; no form is built at registration. When an
 * opener runs, it builds its form on the stack and hands it to the form runner, so the form lives
 * until the modal run returns. The openers here ignore their argument list.
 */
#include "forms/stamm/zeitstammformen.h"

#include "forms/stamm/stlobe.h"
#include "forms/stamm/strmod.h"
#include "forms/stamm/strtag.h"
#include "forms/stamm/stzkal.h"
#include "forms/stamm/stzkar.h"
#include "forms/stamm/stzkto.h"
#include "forms/stamm/stzktosumm.h"
#include "forms/stamm/stzpau.h"
#include "forms/stamm/stzras.h"
#include "forms/stamm/stzson.h"
#include "forms/stamm/stzsongrup.h"
#include "forms/stamm/stztag.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"

namespace {

// Works for forms with a default constructor. The two model entries need a kind as argument and so
// bring their own lambda; both build an stzmod and differ in that kind.
template <class F> void anmelden(const char *name)
{
    vz::kl::formAnmelden(QString::fromLatin1(name), [](const QVariantList &) {
        F form;
        vz::ui::formRunner().runModal(form);
    });
}

} // namespace

void zeitstammformenAnmelden()
{
    anmelden<stzkto>("stzkto");
    anmelden<stzktosumm>("stzktosumm");
    anmelden<stzpau>("stzpau");
    anmelden<stzson>("stzson");
    anmelden<stzras>("stzras");
    anmelden<stztag>("stztag");
    anmelden<strtag>("strtag");
    anmelden<stzkar>("stzkar");
    anmelden<stzkal>("stzkal");
    anmelden<stzsongrup>("stzsongrup");
    anmelden<stlobe>("stlobe");
    vz::kl::formAnmelden(QStringLiteral("stzmod"), [](const QVariantList &) {
        stzmod form(zeitmodellArt());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("strmod"), [](const QVariantList &) {
        stzmod form(rufbereitschaftsmodellArt());
        vz::ui::formRunner().runModal(form);
    });
}
