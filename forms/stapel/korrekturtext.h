#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "forms/stapel/zelleneditor.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelzeilen.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/stapelutil/textstapelkorrektur.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vz::mt {
class Kontext;
}

class KorrekturTextRaster;
class butabbrechen;
class cmdbutton;
namespace vz::kl {
class suchenfeld;
}
class QComboBox;
class QLabel;
class QLineEdit;

// Form "Buchungsstapel korrigieren" of the text batches from the handheld
// terminals (`vemokoneu1`, program right `vemoko`; the start mask's
// "Stapelerfassung" opens it as `vemoko`). It shows one batch of `stapko`: the
// head (batch lookup, file name, status), the person-days, the work and
// vehicle lines of the current person-day and the batch's material lines.
//
// The form shows and asks; what decides and writes is the batch library
// (programs/stapelutil): the number is drawn and given back under the
// counter's lock, a file is read by the terminal reader, the save is one level
// under the batch's lock, the working cursors are changed by
// textstapelkorrektur.h. The head table is open read only; every write goes
// through the library.
//
// Every edit, added or removed line or person counts as a change (the working
// cursors' stand), as do a new batch, a chosen status and file name: leaving,
// discarding, paging, the batch lookup and a further file ask "Wollen Sie die
// geänderten Daten speichern ?" first.
class KorrekturText : public frmstammdaten {
    Q_OBJECT

public:
    explicit KorrekturText(const QString &verfahren = QString(), QWidget *parent = nullptr);
    ~KorrekturText() override;

    // The form generation: the later (this form) or the older (`vemokoneu`,
    // korrekturtextaelter.h), which reads, shows, saves and books the batches
    // by its rules and only shows those of the other.
    const vz::stap::Generation generation;

    // ---- the head
    vz::kl::suchenfeld *suchenStapko = nullptr;
    QLineEdit *getBuchungsstapel = nullptr;
    cmdbutton *butBuchungsstapel = nullptr;
    QComboBox *getcboStatus = nullptr;
    QLabel *labNurAnsehen = nullptr;
    cmdbutton *Cmdbutton1 = nullptr;        // "Stapel Drucken"
    cmdbutton *butStapelBuchen = nullptr;   // "Stapel buchen"
    cmdbutton *butFreigegebeneBuchen = nullptr;
    butabbrechen *Butabbrechen1 = nullptr;
    // ---- the person list
    KorrekturTextRaster *gridPersonen = nullptr;
    cmdbutton *butPersonenHin = nullptr;    // "Personen hinzufügen"
    cmdbutton *butPersonenEntf = nullptr;   // "Buchungen Person entfernen"
    cmdbutton *butTagesuebersicht = nullptr;
    // ---- the line grids
    KorrekturTextRaster *gridStapel = nullptr;
    KorrekturTextRaster *gridFuma = nullptr;
    KorrekturTextRaster *gridArtikel = nullptr;
    cmdbutton *butHinStapel = nullptr, *butLoeStapel = nullptr;
    cmdbutton *butLoeFuma = nullptr, *butLoeArtikel = nullptr;
    QLabel *LabMaterial = nullptr;
    // the ordinary booking forms, for bookings the batch does not hold
    cmdbutton *butSchnell = nullptr, *butfuma = nullptr, *butMaterial = nullptr, *butMaterial2 = nullptr;
    // The layout without the material part (installations 146 and 116): the
    // vehicle lines take a typed duration instead of their times.
    bool MaskeOhneMaterial = false;
    // New opens the file choice at once (the older form only enables its button).
    bool neuWaehltDatei = true;
    // The report layouts of the lists folder (without ".frx") for the work and the service lines.
    QString vorlageStapel = QStringLiteral("stdmob_stapel");
    QString vorlageLV = QStringLiteral("stdmob_lv");

    // ---- state
    QString verfahren;          // "TIMEBOY" unless the opening passed another code
    qint64 stapkoNr = 0;        // the batch shown (0: none)
    bool neuerStapel = false;   // drawn with New, not saved or discarded yet
    int status = vz::stap::kTextstapelAngelegt;
    bool nurAnsehen = false;    // a batch of the other form generation
    vz::stap::Textstapelkopf kopf; // as read
    QList<vz::stap::Terminalzeile> restzeilen; // lines of the files read that were not taken
    QStringList dateienGelesen; // the files whose lines the new batch holds, in reading order

    // The shortcut menu `teampers` (test: answered).
    std::function<int(QWidget *eltern, const QList<vz::kl::KurzmenueBalken> &balken)> kurzmenue;
    // The key cells' selection forms (test: answered).
    vz::stap::Stammauswahl stammauswahl;
    // The sources of names, durations and day figures (default: the tables of
    // the form's session and its time engine).
    std::function<vz::stap::Terminalquellen()> quellen;

    // The booking of one batch (`nummer`; `trotzdem`: a batch not released
    // that the clerk wants booked) and of every released batch: the text to
    // show and whether it booked: textstapelBuchen and freigegebeneStapelBuchen
    // (programs/stapelutil/textstapelbuchen.h); tests put their own here.
    struct Buchungsantwort {
        bool ok = false;
        bool nichtFreigegeben = false; // ask and call again with `trotzdem`
        QString meldung;
    };
    std::function<Buchungsantwort(vz::db::Session &sitzung, qint64 nummer, bool trotzdem)> buchung;
    std::function<Buchungsantwort(vz::db::Session &sitzung)> freigegebeneBuchung;

    bool Init() override;
    bool Neu() override;
    bool Speichern() override;
    bool Verwerfen() override;
    bool Loeschen() override;
    bool geaendert() override;
    bool geaendertspeichern(bool plAusWhenValid = false) override;
    bool CursorFuellen() override;

    // ---- commands
    // The file of a new batch through `tostapelaw`, read into the cursors.
    void dateiWaehlen();
    // Reads file `datei` of `MobilDatPfad` (after the overwrite question);
    // false when it could not be read (said).
    virtual bool dateiLesen(const QString &datei);
    void personenHinzufuegen();
    void personEntfernen();
    void zeileHinzufuegen();
    void zeileLoeschen(KorrekturTextRaster *raster);
    void tagesuebersichtOeffnen();
    void stapelBuchen();
    void freigegebeneBuchen();
    void drucken();
    // The status chosen in the combo (the warning when a booked batch is set back).
    void statusGewaehlt(int status);
    // The grids filled again from the cursors.
    void rasterFuellen();
    // The person list moved: the line grids follow its row.
    void personGewechselt();

protected:
    KorrekturText(const QString &verfahren, QWidget *parent, const QString &formname, vz::stap::Generation generation);
    vz::stap::Terminalquellen &lesequellen();
    bool lineGridZelle(KorrekturTextRaster *raster, const QString &feld, const QString &text, QString &eingang,
                       vz::stapel::Zellentaste taste);

private:
    vz::mt::Kontext &kontext();
    void kopfZeigen();
    void befehleSetzen();
    void standMerken();

    std::shared_ptr<vz::mt::Kontext> m_kontext;
    std::optional<vz::stap::Terminalquellen> m_quellen;
    quint64 m_stand = 0;
    int m_statusVorher = vz::stap::kTextstapelAngelegt;
    bool m_zeigen = false; // the head's controls are being set from the batch
};

// The message of the booking's stand-in.

// Enters `vemokoneu1` and its program name `vemoko` in the table of forms.
void korrekturTextAnmelden();
