/*
 * Lays out a record card of two captioned entry fields, placed by fixed coordinates as children of
 * the form; loading, saving and moving are left to frmstammdaten.
 */
#include "klassen/glauswahl/frmnrbez.h"

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"

frmnrbez::frmnrbez(const QString &formName, QWidget *parent) : frmstammdaten(formName, parent)
{
    resize(460, 160);
    getAliasBez = new gettext30(this);
    getAliasBez->setObjectName(QStringLiteral("getAliasBez"));
    getAliasBez->setGeometry(110, 96, 220, 22);
    Labfuehrungstext2 = new labfuehrungstext(QStringLiteral("Kürzel"), this);
    Labfuehrungstext2->setObjectName(QStringLiteral("Labfuehrungstext2"));
    Labfuehrungstext2->setGeometry(16, 66, 90, 20);
    Labfuehrungstext3 = new labfuehrungstext(QStringLiteral("Bezeichnung"), this);
    Labfuehrungstext3->setObjectName(QStringLiteral("Labfuehrungstext3"));
    Labfuehrungstext3->setGeometry(16, 98, 90, 20);
    GetAliasAlias_Nr = new getnummer(this);
    GetAliasAlias_Nr->setObjectName(QStringLiteral("GetAliasAlias_Nr"));
    GetAliasAlias_Nr->setGeometry(110, 64, 100, 22);
    // The description field is created before the key field, so the order key, then description
    // has to be set explicitly.
    setTabOrder(GetAliasAlias_Nr, getAliasBez);
}
