#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "programs/stapelutil/scanoeffnung.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vz::mt {
class Kontext;
}
namespace vz::kl {
class suchenfeld;
}

class KorrekturScannerGrid;
class butabbrechen;
class cmdbutton;
class cmdinfo;
class getspinner;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The read-only view of an Opticon reader file's backup ("BAK/" of the
// import folder), opened by a double click on the batch label.
class Sicherungsanzeige : public frmbasisform {
    Q_OBJECT

public:
    Sicherungsanzeige(const QString &text, const QString &titel, QWidget *parent = nullptr);

    // No tables of its own.
    bool datenumgebungOeffnen() override { return true; }

    QPlainTextEdit *edtText = nullptr;
    QPushButton *butSchliessen = nullptr;
};

// Form "Buchungsstapel SCANNER korrigieren": the correction of a scanner
// batch, one class for both variants, entered in the table of forms as
// `vemokoscan` (document reader: the lines come from the installation's
// reader program into `curScan`, the corrections are kept in the copy
// `mob_korr`) and `vemokoopti` (Opticon: the lines of `mob_opti`, read values
// kept, time-off lines, the other pause rule, not maximised). Both check the
// program right `vemokoscan`. What differs between the entries is one row of
// `KorrekturScanner::Profil` and the installation's row of the scanner rule
// table (scanregeln.h).
//
// The form shows and asks; the reader calls, the loading, the checks, the
// tours, saving and booking are programs/stapelutil's (scanleser.h,
// scanoeffnung.h, scanpruefung.h, scanbuchung.h), over the working cursor
// `curStapel` of the form's session. The form holds no SQL and opens no
// transaction.
//
// Every way to the booking (the book command, toolbar Save, Ctrl+S, F10, the
// close question's Ja) runs the check first unless the last passing check
// still holds for the cursor as it stands; every loading and every edit
// clears that mark. Leaving or choosing another batch with unsaved
// corrections asks "Wollen Sie die geänderten Daten speichern ?".
class KorrekturScanner : public frmstammdaten {
    Q_OBJECT

public:
    // What differs between the form's two entries.
    struct Profil {
        vz::stap::Scanvariante variante;
        const char *name; // the name in the table of forms
    };
    static const Profil &profil(vz::stap::Scanvariante variante);

    explicit KorrekturScanner(vz::stap::Scanvariante variante, QWidget *parent = nullptr);
    ~KorrekturScanner() override;

    const Profil &formprofil() const { return m_profil; }
    const vz::stap::Scanregeln &regeln() const { return m_regeln; }

    // ---- the batch, the persons, the works
    vz::kl::suchenfeld *suchenStapko = nullptr;
    vz::kl::suchenfeld *suchenpers = nullptr;
    vz::kl::suchenfeld *suchenpers2 = nullptr, *suchenpers3 = nullptr, *suchenpers4 = nullptr,
                       *suchenpers5 = nullptr;
    vz::kl::suchenfeld *suchenfirm = nullptr;
    // ---- labels
    QLabel *LabStapel = nullptr, *LabPers = nullptr, *LabAuftrag = nullptr, *labEdit = nullptr, *labStatus = nullptr,
           *LabTour = nullptr, *labZkto = nullptr, *labTag = nullptr, *labSummeStd = nullptr, *LabZeitKorr = nullptr;
    QLineEdit *SayAuftrag = nullptr;
    getspinner *GetspnMaxStd = nullptr;
    // ---- commands
    cmdbutton *butStapelPruefen = nullptr, *butStapelBuchen = nullptr, *butTourBuchen = nullptr;
    cmdbutton *butNeu = nullptr, *butBearbeiten = nullptr, *butKopieren = nullptr, *butLoeschen = nullptr;
    cmdbutton *butZuschlaege = nullptr, *butMaterial = nullptr, *butSchnellerfassung = nullptr;
    cmdinfo *butInfoAuftrag = nullptr;
    butabbrechen *Butabbrechen = nullptr;
    // The place of the line grid, and the grid `GridStapel` over `curStapel`.
    QWidget *GridStapel = nullptr;
    KorrekturScannerGrid *raster = nullptr;

    // ---- state
    int scan_modus = vz::stap::kScanModusKorrektur;
    bool stundenMinuten = false;
    bool tour = false;    // the batch holds tour lines
    bool nurTour = false; // only tour lines (the tour check)
    // The head shown (none before a choice).
    std::optional<vz::stap::Scanstapelkopf> kopf;
    qint64 stapel() const { return kopf ? kopf->stapel : 0; }
    // The reader's spreadsheet file of the batch, moved to the trash after the booking.
    QString tabellendatei;
    // How long a reader program may run (the hook runner's bound).
    int leserWartezeitMs = kHookWartezeitMs;
    // The filling's questions of a missing date or year, answered in an input
    // box (the interaction service shows message boxes only); tests answer
    // instead. An entry left empty or cancelled answers "".
    std::function<QString(const QString &frage)> eingabe;

    bool Init() override;
    // Toolbar Save, Ctrl+S, F10 and the close question's Ja: the mode's save
    // (the booking runs the check first unless its pass still holds).
    bool Speichern() override;
    // The batch as stored again: the copy, else the read lines.
    bool Verwerfen() override;
    bool geaendert() override;
    bool geaendertspeichern(bool plAusWhenValid = false) override;
    bool QueryUnload() override;
    bool Verlassen() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    // ---- the commands (each as its control's click)
    // The batch choice: true when a batch was chosen and loaded.
    bool stapelWaehlen(int modus = 1);
    void pruefen();
    // The book command: the mode's save; true when it was saved or booked.
    bool buchen();
    void tourBuchen();
    void zeileNeu();
    void zeileBearbeiten();
    void zeileKopieren();
    void zeileLoeschen();
    void zuschlaege();
    // Opticon: the backup of the batch's reader file, read only; nothing
    // without one.
    void sicherungZeigen();
    // A pick in person lookup `slot` (1 the main person, 2 to 5 the further ones).
    void personGewaehlt(int slot);

    // Whether the last passing check still holds for the cursor as it stands.
    bool pruefungGilt() const;
    // The persons of the five lookups ("" where none).
    QStringList personen() const;

private:
    bool laden(const vz::stap::Scanstapelkopf &k);
    void ladungZeigen(const vz::stap::Scanladung &l);
    vz::stap::Scanladeangaben ladeangaben();
    const vz::stap::Dauerquellen *lesequellen();
    // The check; `befehl`: the check command (the tour booking, the question).
    bool pruefenLauf(bool befehl);
    bool sichern();
    void naechsterStapel();
    void tourEinstellen(bool an);
    void rasterNeuLaden();
    void rasterAktualisieren();
    void zeileZeigen();
    // The day sheet's sum of the lines' hours now (`LabZeitKorr`).
    void summeZeigen();
    bool aktuelleZeileIstTour() const;
    void detailOeffnen(const QString &form, const QVariantList &argumente, const QString &awKey);
    void standMerken();
    bool hauptpersonBekannt() const;

    const Profil &m_profil;
    vz::stap::Scanregeln m_regeln;
    std::shared_ptr<vz::mt::Kontext> m_kontext;
    std::optional<vz::stap::Dauerquellen> m_quellen;
    QDate m_tag;
    quint64 m_stand = 0;
    std::optional<quint64> m_geprueftStand;
    bool m_beimSchliessen = false;
};

// Enters `vemokoscan` and `vemokoopti` in the table of forms.
void korrekturScannerAnmelden();
