#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/glforms/frmstammdaten.h"
#include "programs/personaltag/urlaubsanspruch.h"

#include <QDate>

#include <memory>

class cmdbutton;
class cmdhelp;
class getcombobox;
class getdatumkalenderwtag;
class geteingabefeld;
class getgrid;
class getspnjahr;
class labfuehrungstext;
class QTableWidgetItem;

namespace vz::kl {
class filterpanel;
class suchenfeld;
} // namespace vz::kl

// Form vevurl, "Urlaubsanspruch": the leave entitlements of the persons of the
// panel getOrgForm for one year (programs/personaltag/urlaubsanspruch.h holds
// every rule and the save). The grid GridPers shows the rests from the year
// before (net of the year's reduction) and the year's entitlements, both
// typed; the totals follow every change. "Neu ermitteln" builds the missing
// records of the year (disabled while `info.tubis30`, `tubis40` or `tuab41`
// is empty), the rest button recomputes the rests from the year before (saved
// only by "Speichern"), "Reduzieren" and the grid's right click open
// vevurlmin. Opened with (true, year) it builds that year at once (the year
// change). Before a change of year, a panel refresh and closing it asks
// "Wollen Sie die geänderten Daten speichern ?"; the toolbar's discard
// rebuilds the list from the stored records. Read-only right: nothing is
// written.
class vevurl : public frmstammdaten {
    Q_OBJECT

public:
    explicit vevurl(bool plNeu = false, int pnJahr = 0, QWidget *parent = nullptr);
    ~vevurl() override;

    vz::kl::filterpanel *getOrgForm = nullptr;
    getspnjahr *getspnJahr1 = nullptr;
    getcombobox *getcboSort = nullptr;
    getgrid *GridPers = nullptr;
    labfuehrungstext *sayTageVJ = nullptr;
    labfuehrungstext *sayTageJ = nullptr;
    labfuehrungstext *sayGesamt = nullptr;
    cmdbutton *butAnspruch = nullptr;
    cmdbutton *butRestVorjahr = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butReduzieren = nullptr;
    cmdbutton *butVerlassen = nullptr;
    cmdhelp *cmdHilfe = nullptr;

    int jahr = 0;
    bool lNeu = false;
    bool lgeaendert = false;

    bool Init() override;
    bool geaendert() override;
    bool Speichern() override;
    bool Verwerfen() override;

    // The list of the shown year from the panel's persons.
    void persauswahl();
    bool speichern();
    void anspruchNeu();
    void restVorjahr();
    void reduzieren();
    // The year field left: false keeps the focus there.
    bool jahrVerlassen();
    void sortieren();

    const QList<PtUrlaubZeile> &zeilen() const { return m_zeilen; }
    // The value cells: 1..3 rests, 4..6 entitlements (grid columns 1..6).
    static constexpr int kErsteZahlenspalte = 1;

private:
    QStringList personen() const;
    bool personenFuellen();
    void gridZeigen();
    void summenZeigen();
    void zelleGeaendert(QTableWidgetItem *item);
    void reduktionOeffnen(bool nachfuehren);
    bool vollesRecht() const;

    std::unique_ptr<vz::mt::Kontext> m_kontext;
    QList<PtUrlaubZeile> m_zeilen;
    bool m_imFuellen = false;
};

// Dialog vevurlmin, "Urlaub reduzieren": stores a reduction of a person's
// leave into the record of the year of its date (program right `syzwtest`).
class vevurlmin : public frmbasisform {
    Q_OBJECT

public:
    explicit vevurlmin(const QString &pcPers_nr = {}, QWidget *parent = nullptr);
    ~vevurlmin() override;

    vz::kl::suchenfeld *getPers_Nr = nullptr;
    getdatumkalenderwtag *getDatum = nullptr;
    geteingabefeld *getminus_U1 = nullptr;
    geteingabefeld *getminus_U2 = nullptr;
    geteingabefeld *getminus_U3 = nullptr;
    cmdbutton *butReduzieren = nullptr;

    bool Init() override;
    void firstShown() override;
    // "Anspruch reduzieren".
    void reduzieren();

private:
    QString person() const;
    QDate datum() const;
    void reduktionLaden();

    QString m_pers_nr;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
};

// Enters vevurl and vevurlmin in the table of forms.
void vevurlAnmelden();
