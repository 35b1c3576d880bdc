#pragma once

#include "forms/personal/frmjahresplanung.h"

#include <QString>

class labfuehrungstext;

namespace vz::kl {
class suchenfeld;
}

// Form bezmpers, "Planung Zeitmodelle" (class Planungzeitmodelle): the member
// of the person year calendars that lays the cycle of a time model onto a
// person's range and writes each day's day model into the day plan (only
// `zpla.ztag_nr`; programs/personaltag/zeitmodellplanung.h holds every rule).
// The time model is chosen in the lookup getZmod_Nr (suchenzmod, "Zeitmodell");
// finding a person preselects the model of the person's record for today. The
// grid's 372 fixed cells show, for every day of the spinner's year, the colour
// of the day model the engine gives for the person (ArbeitszeitZeigen). It
// deletes nothing: "Löschen" is hidden and disabled.
class Planungzeitmodelle : public frmjahresplanung {
    Q_OBJECT

public:
    explicit Planungzeitmodelle(const JahresplanungAufruf &aufruf = JahresplanungAufruf::aus({}), QWidget *parent = nullptr);
    ~Planungzeitmodelle() override;

    static Jahresplanungsart planungsart();

    labfuehrungstext *labZmod = nullptr;
    vz::kl::suchenfeld *getZmod_Nr = nullptr; // its visible text getZmod, its hidden key getZmod_Nr

    // The day-model display of the person for the year: every cell cleared,
    // then each day with a day model of `ztag` that has a first-block target
    // painted whole in the model's colour (green without one), with its text
    // as tooltip and status-bar text.
    Q_INVOKABLE void ArbeitszeitZeigen(const QString &pcPers_Nr, int pnJahr);

protected:
    bool personLaden() override;
    bool eigenePruefungen(bool loeschen) override;
    void planZeigen(const QString &pcPers_nr, int pnJahr) override;
    bool planSchreiben(const QDate &von, const QDate &bis, bool loeschen) override;
};

// Enters bezmpers in the table of forms (it answers cReturn).
void bezmpersAnmelden();
