#pragma once

#include "klassen/glbutton/befehlsgruppen.h"

#include <QWidget>

class QAction;
class cmdbutton;
class getcombobox;
class getdatumkalender;
class getkontroll;

namespace vz::kl {

class Buchungsform;
class suchenfeld;

// The header bar of the booking form: the kind of booking to search for, its
// order, person, vehicle or article, the date (with "ab ": from that date
// on) and an invisible trigger. When the focus reaches the trigger the
// selection form of the choice opens; the first booking chosen loads its
// disposition. The trigger is the window action `Aktualisieren`.
class suchenbuchen : public QWidget {
    Q_OBJECT
public:
    suchenbuchen(Buchungsform &form, QWidget *parent = nullptr);

    getcombobox *getcboOrgform = nullptr;
    suchenfeld *getWasDenn = nullptr; // only for "Auftrag", "Person", "Fahrzeug", "Artikel"
    getdatumkalender *getDatumKalender = nullptr;
    getkontroll *getctrlAbDatum = nullptr;
    cmdbutton *butAktualisieren = nullptr;
    QAction *Aktualisieren = nullptr;

    // The choices the form offers (narrowed to its layout); the first shown
    // is "Alle" where offered, else the first choice.
    void setAuswahl(const QString &werteliste);
    // What the selection forms look for: the disposition kind of
    // `toauftdispaw` (1 vehicles, 2 machines, 3 material, 99 all), the vehicle
    // kind of `toauftfumaaw` ("F", "M", "A" all) and rent.
    int dispositionsart = 99;
    QString fahrzeugart = QStringLiteral("A");
    bool miete = false;
    // A choice made: the lookup of the choice in place, the focus sent on.
    void auswahlGeaendert();
    // Opens the selection form of the choice and loads the first booking chosen.
    void cursorfuellen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Buchungsform &m_form;
};

// Line entry with a fourth button that takes over and ticks off in one step
// (the four-button form of butuebverloe: modes and rights are its); the form
// that uses it gives each button its action and may change the fourth caption.
class butuebabverloe : public butuebverloe {
    Q_OBJECT
public:
    explicit butuebabverloe(QWidget *parent = nullptr);
    cmdbutton *cmdAbhaken;
};

} // namespace vz::kl
