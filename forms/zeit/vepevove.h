#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QDate>
#include <QStringList>

class cmdbutton;
class getdatumkalenderwtag;
class labfuehrungstext;
namespace vz::kl {
class filterpanel;
}

// The preprocessing "Vorverarbeitung" (`vepevove`) in the table of forms,
// behind the program right of `vepevove` (no right: the framework's message,
// nothing runs). Opened with the third argument true (the start-up
// housekeeping bhStartenVorverarbeitung, the year-end close of the
// working-time accounts) it makes the automatic run
// (mtVorverarbeitungAutomatisch) without a window, on a session of the
// database of the data folder (glDBCPfad1()), the marker file in that folder,
// the progress in the progress window. Otherwise the window opens with the
// filter choice and key of the first two arguments.
void vepevoveAnmelden();

// The automatic run up to `heute` as the entry makes it; false when it did
// not finish (no right, held elsewhere, refused, failed).
bool vepevoveAutomatisch(const QDate &heute);

// The window for a run the user starts: the person filter panel
// (`suchenorgform`: "Standard", "Alle", "Einzeln", "Team", "Betrieb",
// "Personengruppe", "Lohngruppe") under "Auswahl", the dates "von Datum"
// (`info.vvdat` + 1, not after today) and "bis Datum" (today), the button
// "Vorverarbeitung starten" and the help button. The button checks the range
// (mtVorverarbeitungPruefen) and the choice's key, then runs
// mtVorverarbeitungslauf over the panel's persons in their order (the
// progress window shows it), the outside special-day import follows and
// "Vorverarbeitung beendet!" is said; `info.vvdat` stays as it was. The form
// stays open for the next run.
class vepevove : public frmbasisform {
    Q_OBJECT
public:
    // `pcOrgForm` presets the filter choice and `pcKey` its key.
    explicit vepevove(const QString &pcOrgForm = {}, const QString &pcKey = {}, QWidget *parent = nullptr);
    ~vepevove() override;

    bool Init() override;
    // "Vorverarbeitung starten": the checks, then the run; false when a check
    // refused (its message shown, the focus where it belongs) or the run failed.
    Q_INVOKABLE bool starten();
    Q_INVOKABLE void hilfe();

    // The persons of the panel's list in its order.
    QStringList personen() const;

    labfuehrungstext *labAuswahl = nullptr;
    vz::kl::filterpanel *Suchenorgform1 = nullptr;
    labfuehrungstext *labVon = nullptr;
    labfuehrungstext *labBis = nullptr;
    getdatumkalenderwtag *getVonDatum = nullptr;
    getdatumkalenderwtag *getBisDatum = nullptr;
    cmdbutton *butStarten = nullptr;
    cmdbutton *butHilfe = nullptr;

private:
    QString m_orgForm;
    QString m_key;
};
