#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/stapelutil/stapelaktionen.h"

#include <QList>
#include <QString>

class cmdbutton;
class cmddrucken;
class cmdexcel;
class cmdhelp;
class getcombobox;
class getdatum;
class getgrid;
class getkontroll;
class QLabel;

// Form mobstapue, "Übersicht Mobile Buchungsstapel": the batch heads of the
// current business year (vz::stap::stapelListeLesen), filtered by the status
// boxes and the works combo (vz::stap::stapelZeigen). It runs on a session
// of its own. A double click opens a batch: one without person (status F in
// `mob_scan`) first in `mobstapzu`, then, unless it is still F, the
// correction form `mobstapbe` by name with the batch number; afterwards the
// status texts are read again. "Löschen", "Status ändern" and "Datum ändern"
// ask and then call the batch library (vz::stap::stapelLoeschen,
// stapelZuruecksetzen, stapelDatumAendern), each one level. Print and
// spreadsheet put out the rows as shown through the base form's overview
// print (curDrucken).
class mobstapue : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SStapel, SBez, SDatum, SPers, SStatus };

    explicit mobstapue(QWidget *parent = nullptr);
    ~mobstapue() override;

    getgrid *GridStapel = nullptr;
    getkontroll *ctrlKontroll = nullptr;
    getkontroll *ctrlGeprueft = nullptr;
    getkontroll *ctrlVerbucht = nullptr;
    getcombobox *txtcboFirm_nr = nullptr;
    getcombobox *GetOrderBy = nullptr;
    cmdbutton *Cmdbutton1 = nullptr; // Löschen
    cmdbutton *Cmdbutton2 = nullptr; // Vorjahr Löschen, never enabled
    cmdbutton *Cmdbutton3 = nullptr; // Status ändern
    getdatum *Getdatum = nullptr;
    cmdbutton *CmdDatumaendern = nullptr;
    cmdhelp *Cmdhelp2 = nullptr;
    cmddrucken *butprint = nullptr;
    cmdexcel *butExcel = nullptr;
    QLabel *labFirm = nullptr;
    QLabel *labStapel = nullptr;
    QLabel *labDatum = nullptr;

    // setting mobil_rechtefirm / mobil_datumaendern non-zero
    bool RechteFirm = false;
    bool DatumAendern = false;
    // the works chosen in the combo (empty at start)
    QString cFirm_nr;

    bool Init() override;

    // Reads the list again (the message when no head of these years exists).
    bool listeFuellen();
    // Shows the rows the filter lets through.
    void filtern();
    // The works combo's choice.
    void betriebGewaehlt();
    // The batch of the current row: opens it (double click).
    void aktion();
    // "Löschen", "Status ändern", "Datum ändern".
    void loeschen();
    void statusAendern();
    void datumAendern();
    // "R" print, "E" spreadsheet.
    bool uebersichtdrucken(const QString &art);
    bool uebersichtdrucken() override;

    // The rows read and the rows shown (indices into zeilen()).
    const QList<vz::stap::Stapelzeile> &zeilen() const { return m_zeilen; }
    const QList<int> &gezeigt() const { return m_gezeigt; }
    // The shown row current in the grid (-1 none) and its place in zeilen().
    int aktuelleZeile() const;

private:
    void infoZeigen();
    void stapelOeffnen(int zeile);
    void statusNachlesen();
    bool druckcursorBauen();
    void gehe(qint64 stapel);

    QList<vz::stap::Stapelzeile> m_zeilen;
    QList<int> m_gezeigt;
    QStringList m_betriebe;
};

// Enters mobstapue in the table of forms.
void mobstapueAnmelden();
