#pragma once

#include "klassen/projekt/startmaskebasis.h"

#include <QVariantList>

// The seven flyouts of the main start mask's entries. Each item opens its form
// through vz::kl::oeffneForm with the arguments it passes; the items marked
// for it run the queued single export once the form has closed. Enabling and
// display words are decided when a flyout is made, that is each time it
// opens.

// Enters the seven flyout classes (the main start mask does when it is made).
void startmaskeFlyoutsAnmelden();

// What the items of the seven flyouts share.
class startmaskehauptflyout : public startmaskeflyout {
    Q_OBJECT

public:
    using startmaskeflyout::startmaskeflyout;

protected:
    struct Ziel {
        QString form;
        QVariantList argumente;
        bool export_ = false;  // the queued single export afterwards
        QString fuma;          // cFumaSatzart while the form is open ("": not set)
    };
    // An item that opens `ziel`.
    labstartmaske *formEintrag(const QString &name, const QString &caption, const Ziel &ziel);
    // Whether the database folder's database holds the table (the file tests
    // of the flyouts).
    static bool tabelleVorhanden(const QString &tabelle);
};

class startmaske_heutezutun : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_heutezutun(QWidget *parent = nullptr);
};

class startmaske_leistungserfassung : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_leistungserfassung(QWidget *parent = nullptr);
};

class startmaske_auftraege : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_auftraege(QWidget *parent = nullptr);
};

class startmaske_personen : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_personen(QWidget *parent = nullptr);
};

// The vehicle panel ("F") and, with the kind "M", the machine panel.
class startmaske_fuhrpark : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_fuhrpark(QWidget *parent = nullptr);

protected:
    startmaske_fuhrpark(const QString &klasse, const QString &art, QWidget *parent);
};

class startmaske_maschinen : public startmaske_fuhrpark {
    Q_OBJECT
public:
    explicit startmaske_maschinen(QWidget *parent = nullptr);
};

class startmaske_lager : public startmaskehauptflyout {
    Q_OBJECT
public:
    explicit startmaske_lager(QWidget *parent = nullptr);
};
