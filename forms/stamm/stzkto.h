#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"

class getcombobox;
class geteingabefeld;

// Form stzkto, "Zeitkonten": the overview of the time accounts (`zkto`) by
// code with name and kind; new and changed accounts are edited in the detail
// stzktobe. An account that a sum account, a grid, a special day, an activity,
// a rate, a time value, a period value, the wage journal or a setting
// (`zkto_…`, `mobil_zkto…`) names is not deleted.
class stzkto : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stzkto(QWidget *parent = nullptr);
    ~stzkto() override;

    olelistboxstammdaten9 *oleListbox = nullptr;

    bool Init() override;
    bool LoeschenTesten() override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
};

// Form stzktobe, "Zeitkonto": the detail of stzkto. An account has its code
// (closed once saved), name, short name, kind (1 "Standardkonto" or 4
// "Zuschlagskonto"; a stored other kind is shown and kept), display format,
// the weekdays and holidays it applies on, and its season as day and month
// ("TT.MM"). A season needs both ends; one whose end lies before its start is
// refused ("Das Ende des Gültigkeitszeitraums liegt vor seinem Beginn; das
// Zeitkonto würde nie gelten."), since the account test takes both in the
// date's year.
class stzktobe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stzktobe(QWidget *parent = nullptr);
    ~stzktobe() override;

    geteingabefeld *getKbez = nullptr;
    getcombobox *getTyp = nullptr;
    geteingabefeld *getFormat1 = nullptr;
    geteingabefeld *getGiltvon = nullptr; // TT.MM
    geteingabefeld *getGiltbis = nullptr;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

private:
    // The kinds offered, with a stored other kind beside them.
    void artenFuellen(int gespeichert);
};
