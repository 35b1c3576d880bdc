#pragma once

#include "klassen/glforms/frmbasisform.h"

class cmdbutton;
class geteingabefeld;
class getdatumkalender;
class getspinner;
class QCheckBox;
class QComboBox;
class QLabel;

// The series profile form `stplanprofil`, "Planung Serie": a new profile
// (whatever mode it is given) with its pattern, period and working-day flag.
// It runs in its opener's session (the year calendar's) and stores the
// profile there on "Speichern" at once, `planprof` alone in one level
// (vz::plan::plan_ProfilSpeichern): an empty number, a monthly pattern not
// starting on the first of a month or a taken number are refused with their
// message and the form stays open (focus on the field). "Abbrechen" and
// Escape close without storing. Program right `stplanpro`.
class stplanprofil : public frmbasisform {
    Q_OBJECT
public:
    explicit stplanprofil(QWidget *parent = nullptr);
    ~stplanprofil() override;

    bool Init() override;

    // The pattern chosen ("T", "W", "M", "J").
    QString muster() const { return m_muster; }

    Q_INVOKABLE bool Speichern();
    Q_INVOKABLE void Abbrechen();

    geteingabefeld *getProfNr = nullptr;
    geteingabefeld *getBez = nullptr;
    QCheckBox *chkTage = nullptr;
    QCheckBox *chkWochen = nullptr;
    QCheckBox *chkMonate = nullptr;
    QCheckBox *chkJahre = nullptr;
    QLabel *labTage = nullptr;
    QLabel *labWochen = nullptr;
    QLabel *labMonate = nullptr;
    QLabel *labJahre = nullptr;
    getspinner *spnTaAlle = nullptr;
    getspinner *spnWoSerie = nullptr;
    QComboBox *cboWoTag = nullptr;
    getspinner *spnMoSerie = nullptr;
    QComboBox *cboMoWoNr = nullptr;
    QComboBox *cboMoWoTag = nullptr;
    getspinner *spnJaSerie = nullptr;
    getspinner *spnJaTag = nullptr;
    QComboBox *cboJaMonat = nullptr;
    getdatumkalender *getBeginn = nullptr;
    getdatumkalender *getEnde = nullptr;
    QCheckBox *chkArbTage = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

private:
    void musterGeklickt(QCheckBox *box, bool an);
    void arbeitstageGeklickt(bool an);
    void eingabenFreigeben(QCheckBox *box);

    QString m_muster = QStringLiteral("T");
};

// Enters stplanprofil in the table of forms.
void stplanprofilAnmelden();
