#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QDate>

class butuebverloe;
class cmdbutton;
class cmdhelp;
class druckenregr;
class getcbojahr;
class getcombobox;
class getcboustc_nr;
class getdatum;
class getdatumkalender;
class geteingabefeld;
class getkontroll;
class getmemo;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {
class suchenfeld;
}

// Form vefumakost, "Kostenerfassung": the cost ledger (`fumakost`) of one
// vehicle or machine from 1 January of a chosen year on (the chosen year and
// every later one), reading rows ("Ü") left out, with the gross sum of each of
// the eight cost kinds and the grand total, and the readings of the chosen
// year (bhFumaKmStdStand). The entry below takes a cost over into the table
// ("Übernehmen": a new row typed by hand, or in change mode the row loaded
// from the list), discards it or deletes the loaded row; rows are found by
// their record number (list column 19), never by their list position. A row
// without a net amount shows the net of its gross (bhFumaKostNetto) and, with
// the right to write, stores it for the next save. Opened with kind and number
// the form shows that vehicle only; without, the first vehicle of the kind in
// `cFumaSatzart`. A take-over without a vehicle is refused.
class vefumakost : public frmstammdaten {
    Q_OBJECT

public:
    explicit vefumakost(const QString &pcSatzart = {}, const QString &pcFuma_nr = {}, QWidget *parent = nullptr);
    ~vefumakost() override;

    // The cost kinds in list order: code and name.
    static const QList<QPair<QString, QString>> &kostenarten();
    // The name of a kind code ("" for none of the eight).
    static QString kostenartName(const QString &kz);

    vz::kl::suchenfeld *getSuchenFuma = nullptr;
    getcbojahr *getcboJahr = nullptr;
    getdatumkalender *getDatumKal = nullptr;
    getdatum *getDatum = nullptr;
    getcombobox *getcboKz = nullptr;
    labfuehrungstext *labKz = nullptr;
    getmemo *getBuchungstext = nullptr;
    geteingabefeld *getNetto = nullptr;
    getcboustc_nr *getcboUstc_Nr = nullptr;
    geteingabefeld *getBrutto = nullptr;
    getkontroll *getctrlBruttoEingabe = nullptr;
    vz::kl::suchenfeld *getLief = nullptr;
    geteingabefeld *getRgNr = nullptr;
    getdatum *getRgDat = nullptr;
    geteingabefeld *getKraftstoff = nullptr;
    geteingabefeld *getOel = nullptr;
    geteingabefeld *getKM = nullptr;
    geteingabefeld *getKMStand = nullptr;
    geteingabefeld *getBstd = nullptr;
    geteingabefeld *getBstdStand = nullptr;
    getkontroll *getctrlDeta = nullptr;
    labfuehrungstext *labAuftpers = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    olelistbox *oleListbox = nullptr;
    // the sums F, V, E, M, X, A, Z, S and GESAMT
    QList<labfuehrungstext *> labSummen;
    // km start, end, sum; hours start, end, sum
    QList<labfuehrungstext *> labStaende;
    cmdbutton *butdruckue = nullptr;
    cmdbutton *CmdAnlagen = nullptr;
    druckenregr *druckenRegr = nullptr;
    cmdhelp *cmdHilfe = nullptr;

    QString cSatzart;
    QString cFuma_nr;
    QDate VonDatum;
    QDate BisDatum;
    // the record number of the row loaded into the entry
    qint64 cIndex = 0;

    bool Init() override;
    bool geaendert() override;

    void InitKost();
    void aendernkost();
    void listboxfuellen(const QString &pnJahr);
    // Net and gross after an entry: `brutto` true when the gross field was left.
    void werteberechnen(bool brutto);
    QString bhreparaturpers(const QString &pcAuft_nr, int pnDisp_nr);
    Q_INVOKABLE bool uebersichtdrucken() override;
    void uebernehmen();
    void verwerfen();
    void loeschen();
    void anlagen();
    // The vehicle chosen in the lookup (kind and number).
    void fahrzeugGewaehlt(const QString &satzart, const QString &nr);
    // The year combo changed.
    void jahrGewaehlt();

private:
    void kostenartRegel();
    void bruttoEingabe();
    double ustProzent() const;
    QString jahrText() const;
    void neuModus();
    void detailsTabstopp();
    bool speichernTabelle();

    bool m_fest = false;
};
