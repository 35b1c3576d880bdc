#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class olelistbox;

// `veleve`, "Leistungsverzeichnis", the service list of an order or of an
// object: the dispositions that carry a row of the service catalogue (`karb`,
// its number in `auftdisp.karb_nr`), for the order passed or, without one,
// for the object passed: date, disposition, service, its name, quantity,
// unit and "geplant" (status up to "disponiert") or "gebucht". Read only;
// "Drucken" prints the list as shown with the layout `std_veleve` of the
// lists folder.
class veleve : public frmbasisform {
    Q_OBJECT
public:
    veleve(const QString &pcAuft_nr, const QString &pcObje_nr, QWidget *parent = nullptr);
    ~veleve() override;

    bool Init() override;
    Q_INVOKABLE bool Drucken();

    olelistbox *oleListbox = nullptr;
    cmdbutton *butDrucken = nullptr;
    cmdbutton *butSchliessen = nullptr;

private:
    QString m_auft;
    QString m_obje;
    QList<QList<QVariant>> m_zeilen;
};
