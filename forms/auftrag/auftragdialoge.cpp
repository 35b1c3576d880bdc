/*
 * Connects form names with code that builds the matching dialog from a list of QVariant arguments.
 * Callers open a dialog by name; the lambda unpacks the arguments by position, creates the form on
 * the stack and runs it modally. The report form and the catalogue choice go through hooks of
 * their own, and a second function clears each of these entries.
 */
#include "forms/auftrag/auftragdialoge.h"

#include "forms/auftrag/awauftobje.h"
#include "forms/auftrag/bezeauft.h"
#include "forms/auftrag/stanum.h"
#include "forms/auftrag/stdauftzusf.h"
#include "forms/auftrag/synake.h"
#include "forms/auftrag/veauftobje.h"
#include "forms/auftrag/veleve.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhnummern.h"

namespace {

// Must name each form entered with formAnmelden below; a name left out here would stay in the
// table after auftragDialogeAbmelden().
const QStringList kFormen{QStringLiteral("synake"), QStringLiteral("synakeMolvaren"), QStringLiteral("veauftobje"),
                           QStringLiteral("stdauftzusf"), QStringLiteral("stanum"), QStringLiteral("veleve")};

} // namespace

void auftragDialogeAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("synake"), [](const QVariantList &a) {
        synake form(a.value(0).toStringList(), a.value(1).toStringList());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("synakeMolvaren"), [](const QVariantList &a) {
        synakeMolvaren form(a.value(0).toString(), a.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("veauftobje"), [](const QVariantList &) {
        veauftobje form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stdauftzusf"), [](const QVariantList &a) {
        stdauftzusf form(a.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("stanum"), [](const QVariantList &) {
        stanum form;
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formAnmelden(QStringLiteral("veleve"), [](const QVariantList &a) {
        veleve form(a.value(0).toString(), a.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
    // the quick order entry answers its result (true after "Weiter")
    vz::kl::formMitWertAnmelden(QStringLiteral("bezeauft"), [](const QVariantList &a) {
        // value() gives an invalid QVariant for a missing index, so a false flag may also be one
        // not passed; the argument count goes along for that reason. Index 1 is not read.
        EingabeAuftrag form(a.value(0).value<QObject *>(), a.value(2).toBool(), a.value(3).toDate(),
                            a.value(4).toBool(), a.value(5).toBool(), int(a.size()));
        vz::ui::formRunner().runModal(form);
        return QVariant(form.cReturn());
    });
    glBerichtsformRegistrieren(QStringLiteral("awauftobje"), [](const Berichtsformaufruf &aufruf) {
        return std::unique_ptr<frmbasisform>(std::make_unique<awauftobje>(aufruf));
    });
    // The two lists travel as two arguments, so synake gets the years at index 0 and the
    // catalogues at index 1.
    bhSetKatalogAuswahl([](const QStringList &jahre, const QStringList &kataloge) {
        vz::kl::oeffneForm(QStringLiteral("synake"), {jahre, kataloge});
    });
}

void auftragDialogeAbmelden()
{
    bhSetKatalogAuswahl({});
    glBerichtsformRegistrieren(QStringLiteral("awauftobje"), {});
    for (const QString &name : kFormen)
        vz::kl::formAnmelden(name, {});
    // Entered through the value-returning table, hence cleared there and not through kFormen.
    vz::kl::formMitWertAnmelden(QStringLiteral("bezeauft"), {});
}
