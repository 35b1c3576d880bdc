/*
 * Fills a combo box with one of two fixed code lists, chosen once in the constructor.
 */
#include "klassen/projekt_report/berichtscombos.h"

getcboauswertungnach::getcboauswertungnach(QWidget *parent, const QString &gruppendetail)
    : getcombobox(parent), m_gruppendetail(gruppendetail)
{
    setSpaltenbreiten(QStringLiteral("150,0"));
    setGebundeneSpalte(2);
    // Blanks and case are ignored, so " g " also selects the group list, while gruppendetail()
    // returns the text as passed.
    setWerteliste(gruppendetail.trimmed().compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 ? gruppen()
                                                                                                 : detail());
    setWert(QStringLiteral("U"));
}

QString getcboauswertungnach::gruppen()
{
    // Names and codes alternate, separated by commas, so a comma inside a name would shift the
    // pairs after it.
    return QStringLiteral("Ämter,ABAM,Haushaltsstellengruppen,GRUPHHST,Objektgruppen,GRUPOBJE,"
                          "Kostenstellengruppen,GRUPKOST,Orte,ORTS,Tätigkeitsgruppen,GRUPAART,"
                          "Auftragsgruppen,GRUPAUFT");
}

QString getcboauswertungnach::detail()
{
    return QStringLiteral("Ausgabe-HHST,UHHST,Einnahme-HHST,EHHST,Objekte,OBJE,Kostenstellen,KOST,Orte,ORTE,"
                          "Straßen,STRA,Aufträge,AUFT,Betrieb,FIRM,Team,TEAM");
}
