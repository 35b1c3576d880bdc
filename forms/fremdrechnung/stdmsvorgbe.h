#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/bhutil46/bhdmsvorgang.h"

#include <QStringList>

class butweiterabbrechen;
class cmdbutton;
class cmddreipunkt;
class getcombobox;
class getdatumkalender;
class geteingabefeld;
class getmemo;
class getoption;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class suchenfeld;
}

// Form stdmsvorgbe, "Vorgang DMS": one process of the link to the outside
// document archive with its documents. It searches the archive, hands a scan
// or a chosen file over (a document row and a hand-over file, whole or not at
// all, vz::bh::dmsUebergeben) and sets the process's status in the archive;
// the client is started after each commit and not waited for.
//
// Opened without arguments (the toolbar's "DMS D3", the stock-document
// overview); the caller hands over `archivVorg` (a process, or "VGL" and a
// list of processes) and `archivDokArtId` ("LS"/"LR" and a stock document).
// It works in the caller's open tables (its own tables opened there when
// missing, closed again), program right `stdmsvorgue`. With read-only rights
// the status button, "Start Scan" and "Start Import" are off. Leaving stores
// nothing and asks nothing.
class stdmsvorgbe : public frmbasisform {
    Q_OBJECT

public:
    explicit stdmsvorgbe(QWidget *parent = nullptr);
    ~stdmsvorgbe() override;

    geteingabefeld *getNr = nullptr;
    labfuehrungstext *labListe = nullptr;
    labfuehrungstext *LabTyp = nullptr;
    geteingabefeld *GetBetreff = nullptr;
    getcombobox *GetDoktyp = nullptr;
    vz::kl::suchenfeld *getLieferant = nullptr;
    getmemo *SayAdressat = nullptr;
    geteingabefeld *getExtBelNr = nullptr;
    getdatumkalender *GetBelegDatum = nullptr;
    getoption *GetWasDenn = nullptr;
    getcombobox *getcboRechercheArt = nullptr;
    labfuehrungstext *labImportfile = nullptr;
    geteingabefeld *getImportfile = nullptr;
    cmddreipunkt *butDatei = nullptr;
    cmdbutton *butRecherche = nullptr;
    cmdbutton *butImport = nullptr;
    cmdbutton *ButScan = nullptr;
    getcombobox *GetStatus = nullptr;
    olelistbox *GridDoKs = nullptr;
    butweiterabbrechen *butSpeichernAbbrechen = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    // The form state of one opening.
    QStringList vorgangsliste;
    bool VgListe = false;
    QString vorgtyp;
    qint64 nLiefkopf_nr = 0;

    bool Init() override;

    // The address display of the supplier number.
    void lief_lesen(const QString &pcLief_nr);
    // The documents of the process into the grid.
    void doks_lesen();
    // The document type chosen (not during the opening).
    void doktypGewaehlt();
    // The action chosen ("Recherche" 1, "Import" 2, "Scan" 3).
    void aktionGewaehlt();
    Q_INVOKABLE void dateiWaehlen();
    Q_INVOKABLE void Recherche();
    Q_INVOKABLE void Scan();
    Q_INVOKABLE void Import();
    // "\<Speichern": the status job; nothing is stored, the form stays open.
    Q_INVOKABLE void StatusSetzen();

private:
    struct Beleg {
        bool gefunden = false;
        QString lsnr;
        QDate lsdatum;
        QString rgnr;
        QDate rgdatum;
        QString lief_nr;
    };
    Beleg belegLesen(qint64 liefkopf_nr) const;
    void lieferantSetzen(const QString &lief_nr);
    QString lieferantNr() const;
    QString adressatName() const;
    vz::bh::DmsAuftrag auftrag(bool scan) const;
    void gridZeile();

    qint64 m_pk_vorg = 0;
    QString m_id_vorg;
    QString m_adrs_nr;
    bool m_imOeffnen = false;
};

// Enters the form in the table of forms.
void stdmsvorgbeAnmelden();
