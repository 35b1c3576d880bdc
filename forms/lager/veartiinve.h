#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/lagerutil/inventur.h"

#include <QDate>
#include <QList>
#include <QVariantList>

class cmdbutton;
class getcombobox;
class getgrid;
class geteingabefeld;
class getkontroll;
class labfuehrungstext;
class QTableWidgetItem;

// Form veartiinve, "Inventur": the count of one inventory (a stock document
// of kind 4) of one store, all its places or one. Arguments: number (0 starts
// a new inventory, whose header is written at once), date, store,
// closing-inventory flag, status text, storage place, deactivated articles.
//
// The grid shows the rows of vz::lager::inventurLesen; only "Ist-Menge" takes
// input (not in a finished inventory). Counts typed mark the form changed, so
// leaving asks the save question. "Speichern" books through
// vz::lager::inventurSpeichern (one level) and closes; a refusal keeps the
// form with its counts (rows counted elsewhere meanwhile are shown again as
// stored). Discarding a new inventory deletes its header. With read-only
// rights "Speichern" is disabled and no new inventory is started.
class veartiinve : public frmstammdaten {
    Q_OBJECT

public:
    enum Spalte { SArtikel, SBez, SLort, SEinheit, SSoll, SDiff, SIst, SPreis };

    explicit veartiinve(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~veartiinve() override;

    geteingabefeld *getNummer = nullptr;
    geteingabefeld *getDatum = nullptr;
    geteingabefeld *getLage = nullptr;
    geteingabefeld *getLort = nullptr;
    getkontroll *getchkAlle = nullptr;
    getcombobox *getcboBewertung = nullptr;
    getkontroll *getchkDeaktiv = nullptr;
    labfuehrungstext *labStatus = nullptr;
    labfuehrungstext *labAbschluss = nullptr;
    getgrid *getgrid1 = nullptr;
    cmdbutton *butListen = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;
    bool geaendert() override;
    bool Speichern() override;
    bool Verwerfen() override;

    // The header and the rows as the form holds them.
    const vz::lager::Inventurkopf &kopf() const { return m_kopf; }
    const QList<vz::lager::Inventurzeile> &zeilen() const { return m_zeilen; }
    // Whether the inventory was started here and not yet saved.
    bool istNeu() const { return m_neu; }

    // "Inventurlisten": the rows as shown, saved or not, in the working cursor
    // `curLiBe` of the form's tables, then the report of setting
    // `DruckInventur` with the inventory number (`toRepoSeek`) and the
    // session's number (`ToAwKey`, "" afterwards).
    void inventurlisten();
    // The valuation combo changed (closing inventory only).
    void bewertungGewaehlt();

private:
    bool neu();
    bool zeilenLesen();
    bool curLiBeSchreiben();
    void gridZeigen();
    void zelleGeaendert(QTableWidgetItem *item);

    vz::lager::Inventurkopf m_kopf;
    QString m_statustext;
    QList<vz::lager::Inventurzeile> m_zeilen;
    bool m_neu = false;
    bool m_imFuellen = false;
    int m_bewertungVorher = 2;
};

// Enters the count form in the table of forms.
void veartiinveAnmelden();
