#include "klassen/projekt/fehlzeit.h"

#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/listenleser.h"
#include "platform/db/condition.h"

#include <QGridLayout>

namespace {

getcombobox *halbtagCombo(QWidget *behaelter, const QString &name)
{
    auto *combo = new getcombobox(behaelter);
    combo->setObjectName(name);
    combo->setSpaltenbreiten(QStringLiteral("200,0,0,0"));
    combo->setGebundeneSpalte(2);
    return combo;
}

} // namespace

fehlzeit::fehlzeit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    labHalbtag1 = new labfuehrungstext(QStringLiteral("1. Halbtag"), this);
    labHalbtag2 = new labfuehrungstext(QStringLiteral("2. Halbtag"), this);
    getZson_nr1 = halbtagCombo(this, QStringLiteral("getZson_nr1"));
    getZson_nr2 = halbtagCombo(this, QStringLiteral("getZson_nr2"));
    layout->addWidget(labHalbtag1, 0, 0);
    layout->addWidget(getZson_nr1, 0, 1);
    layout->addWidget(labHalbtag2, 1, 0);
    layout->addWidget(getZson_nr2, 1, 1);

    connect(getZson_nr1, &getcombobox::bestaetigt, this, [this] {
        const QVariant art = getZson_nr1->wert();
        if (!art.toString().trimmed().isEmpty())
            getZson_nr2->wertSchreiben(art);
    });
    vz::kl::listeLesenUndNachlesen(this, [this] { listenLesen(); });
}

void fehlzeit::listenLesen()
{
    vz::db::Query abfrage(QStringLiteral("SELECT \"bez\", \"zson_nr\", \"zbez\", \"redurl\" FROM {zson} WHERE "));
    abfrage.condition(vz::db::Condition::eq(QStringLiteral("auk"), true), QStringLiteral("zson"));
    abfrage.append(QStringLiteral(" ORDER BY \"vz_recno\""));
    const auto zeilen = vz::kl::zeilenLesen(vz::kl::lesesitzung(this).sitzung, abfrage);
    if (!zeilen)
        return;
    for (getcombobox *combo : {getZson_nr1, getZson_nr2}) {
        const QVariant gewaehlt = combo->wert();
        combo->setZeilen(*zeilen);
        combo->setWert(gewaehlt);
    }
}
