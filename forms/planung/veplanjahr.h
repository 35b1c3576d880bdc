#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class cmdbutton;
class getdatumkalender;
class getspnjahr;
class jahresraster;
class zsontag;
class QCheckBox;
class QComboBox;

namespace vz::kl {
class suchenfeld;
}

// The year calendar of plans `veplanjahr`, "Planung Jahr": the plans of one
// order and one activity over one year on the grid jahresraster, whole cells
// in the status colour (vz::plan::planStatusfarbe) with the plan's day, two
// blanks and its text as tool tip; "Sa"/"So" and "Fe" marks, both on a holiday
// weekend, which let the mouse through to the grid. Every redraw removes what
// the one before drew. It creates plans of the order: "Buchen" books one plan
// over "von" to "bis", or with a profile chosen one plan per date of the
// profile's expansion over that period, all in one level (vz::plan::plan_Buchen);
// a refusal is shown once and the grid and fields stay as they were.
//
// Arguments: the order number and, optionally, the activity number. Program
// right `veplanjahr`; the read-only right disables "Buchen". "Tabelle" opens
// `stplangrid` by name (order, activity when chosen) and redraws after it;
// the new-profile button (the built-in administrator "*" only) opens
// `stplanprofil` "N" in this form's session, which stores the profile itself.
// The profile list is read once at opening. "Verlassen" answers true.
class veplanjahr : public frmstammdaten {
    Q_OBJECT
    Q_PROPERTY(bool cReturn MEMBER cReturn)

public:
    explicit veplanjahr(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veplanjahr() override;

    // ---- properties
    QString cAuftNr; // the order (20 characters)
    QString cAartNr; // the activity (10 characters)
    bool cReturn = false;
    QDate dDatum;
    int nAnzahl = 0;     // plan cells drawn
    int nAnzahlSaSo = 0; // weekend and holiday marks drawn
    QList<QDate> mdZkal;

    // ---- controls
    vz::kl::suchenfeld *getAuftrag = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    QCheckBox *chkAlle = nullptr;
    vz::kl::suchenfeld *getFirm = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    vz::kl::suchenfeld *getTeam = nullptr;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    QComboBox *cboProfil = nullptr;
    getspnjahr *getSpnJahr = nullptr;
    jahresraster *raster = nullptr;
    cmdbutton *butBuchen = nullptr;
    cmdbutton *butTabelle = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butVerlassen = nullptr;

    QDate vonDatum() const;
    QDate bisDatum() const;
    int jahr() const;

    bool Init() override;
    // The weekend and holiday marks of a year.
    Q_INVOKABLE void KalenderZeigen(int pnJahr);
    // The plans of the order of the year (cells of the chosen activity only).
    Q_INVOKABLE void PlanungenAnzeigen(const QString &pcAuftNr, int pnJahr);
    // The order sought, then its plans of the shown year drawn.
    Q_INVOKABLE bool finden();
    // "von" (1) or "bis" (2) from a point of the grid in form coordinates.
    Q_INVOKABLE void VonBisDatum(int pnX, int pnY, int pnVonBis);
    Q_INVOKABLE bool Buchen();
    Q_INVOKABLE void Tabelle();
    Q_INVOKABLE void NeuesProfil();
    Q_INVOKABLE bool VerlassenKlick();
    void Unload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    bool auftragGewaehlt(int modus);
    bool aartGewaehlt(int modus);
    void profilGewaehlt();
    void profileLesen();
    void jahrGeschritten(int schritte);
    void jahrVerlassen();
    QString auftragText() const;

    QList<zsontag *> m_gemalt;
    QList<zsontag *> m_beide;
    int m_jahrBeimBetreten = 0;
};

// Enters veplanjahr in the table of forms (its value: cReturn).
void veplanjahrAnmelden();
