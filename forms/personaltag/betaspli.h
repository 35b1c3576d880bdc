#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/personaltag/aufteilung.h"

#include <QDate>

class cmdbutton;
class QComboBox;
class QLineEdit;
class QTableWidget;

// The split dialog of the person day overview (`betaspli`, "Zeitkonten
// Buchen"): hour values of one person's day onto up to five accounts, in the
// caller's session (programs/personaltag/aufteilung.h holds the rules and the
// save). Rebooking reads the source from the current row of the caller's
// `curtempZeitwertTagPers` (zkto_nr, summe, auft_nr); adding for a booking
// the booking from the current row of `curtempAuftTagPers` (auft_nr,
// disp_nr) and refuses to open without one ("Die Person hat an diesem Tag
// keine Buchung!"). Entered by name (`betaspliAnmelden`, a form that answers
// a value) with (day, pers_nr, plNeu[, plAuftneu]); it answers true after
// "Weiter" saved and after Esc (nothing written), false after "Abbrechen".
class betaspli : public frmbasisform {
    Q_OBJECT
public:
    betaspli(const QDate &pdDatum, const QString &pcPers_nr, bool plNeu, bool plAuftneu, QWidget *parent = nullptr);
    ~betaspli() override;

    bool Init() override;

    // A line's account (number; empty clears it): both account columns show
    // it. False for an account the mode does not offer.
    bool setKonto(int zeile, const QString &pcZkto_nr);
    // A line's value as the cell is left: above 24 the message and the value
    // before; else rounded to whole minutes. The source's remaining hours follow.
    bool setWert(int zeile, double pnStunden);
    double wert(int zeile) const;

    // "Weiter": writes and saves; a failed save keeps the dialog open.
    Q_INVOKABLE bool Weiter();
    Q_INVOKABLE void Abbrechen();
    bool ergebnis() const { return m_ergebnis; }
    const QList<PtKonto> &konten() const { return m_konten; }

    QComboBox *txtcboZkto_nr = nullptr;
    QLineEdit *txtWert = nullptr;
    QTableWidget *GridSplitt = nullptr;
    cmdbutton *butWeiter = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    void restZeigen();

    PtAufteilung m_a;
    QList<PtKonto> m_konten;
    QList<QComboBox *> m_nummern, m_namen;
    bool m_ergebnis = true;
    bool m_laden = false;
};

void betaspliAnmelden();
