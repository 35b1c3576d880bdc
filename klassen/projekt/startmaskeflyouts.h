#pragma once

#include "klassen/projekt/startmaskebasis.h"

// The flyout panels of the project library that the start masks open. Their
// items open forms through vz::kl::oeffneForm (klassen/projekt/startdienste.h)
// with the arguments given here, or start the invoice print; none reads a
// result, none tests rights or settings (the forms test their own rights).
// Display words come from the settings each time a panel opens.

// "Abrechnung" of the main start mask (second level).
class startmaske_abrechnung : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_abrechnung(QWidget *parent = nullptr);
};

// "Haushalt" of the system start mask (second level).
class systemmaske_haushalt : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_haushalt(QWidget *parent = nullptr);
};

// "Gruppen" of the vehicle panel (third level): teams and vehicle groups.
class startmaske_fuhrpark_gruppen : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_fuhrpark_gruppen(QWidget *parent = nullptr);
};

// "Gruppen" of the machine panel (third level): teams and machine groups.
class startmaske_maschinen_gruppen : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_maschinen_gruppen(QWidget *parent = nullptr);
};

// "Ortsteile / Objekte" of the system start mask's general panel (third
// level). When it is made and setting `mobil_ExportEinzeln` holds a queue
// word, the word goes to the single export once and the setting is emptied.
class systemmaske_allgemein_orte : public startmaskeflyout {
    Q_OBJECT
public:
    explicit systemmaske_allgemein_orte(QWidget *parent = nullptr);
};

// The order groups and kinds (third level); no item of the start masks names
// it.
class startmaske_auftraege_gruppen : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_auftraege_gruppen(QWidget *parent = nullptr);
};

// "Stammdaten" of the main start mask (second level).
class startmaske_stammdaten : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_stammdaten(QWidget *parent = nullptr);
};

// "Gruppen" of the staff panel (third level).
class startmaske_personen_gruppen : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_personen_gruppen(QWidget *parent = nullptr);
};

// "Gruppen" of the stock panel (third level).
class startmaske_lager_gruppen : public startmaskeflyout {
    Q_OBJECT
public:
    explicit startmaske_lager_gruppen(QWidget *parent = nullptr);
};
