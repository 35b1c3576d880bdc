#pragma once

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/projekt/codecombos.h"

#include <QString>

// The fixed code lists of the report and list forms. Both show the name in a
// column of 150 pixels and keep the code in a hidden second column, to which
// they are bound: the value is the code.

// The dimension a report groups its figures by, starting on the value "U".
// `gruppendetail` "G" (the preset) gives the group list: "Ämter" ABAM,
// "Haushaltsstellengruppen" GRUPHHST, "Objektgruppen" GRUPOBJE,
// "Kostenstellengruppen" GRUPKOST, "Orte" ORTS, "Tätigkeitsgruppen"
// GRUPAART, "Auftragsgruppen" GRUPAUFT; any other value the detail list:
// "Ausgabe-HHST" UHHST, "Einnahme-HHST" EHHST, "Objekte" OBJE,
// "Kostenstellen" KOST, "Orte" ORTE, "Straßen" STRA, "Aufträge" AUFT,
// "Betrieb" FIRM, "Team" TEAM. The list is chosen when the control is made.
class getcboauswertungnach : public getcombobox {
    Q_OBJECT
    Q_PROPERTY(QString gruppendetail READ gruppendetail)
public:
    explicit getcboauswertungnach(QWidget *parent = nullptr, const QString &gruppendetail = QStringLiteral("G"));

    QString gruppendetail() const { return m_gruppendetail; }

    // The two lists as value lists (name, code, name, code, ...).
    static QString gruppen();
    static QString detail();

private:
    QString m_gruppendetail;
};
