#pragma once

#include "klassen/glforms/frmstammdaten.h"
#include "klassen/gluebersicht/kurzmenue.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/stapelutil/stapelregeln.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vz::mt {
class Kontext;
}

class KorrekturMobilGrids;
class butabbrechen;
class cmdbutton;
class cmdhelp;
class cmdinfo;
class QLabel;

// Form "Buchungsstapel korrigieren": the correction form of a mobile batch,
// one class for both generations, entered in the table of forms as
// `mobstapbe` (newer: opened with a batch number from the overview, paging
// through the open heads) and `vemokomob` (older: opened without arguments
// from "Korrektur PDA", it runs the import and the forming of batches and
// lets the clerk choose one). Each name keeps its own program right.
//
// The form shows and asks; reading, checking, saving and booking are the
// batch library's (programs/stapelutil): the batch is read into the working
// cursors of the form's session, the grids show those cursors, the commands
// call the library. The form holds no SQL and opens no transaction.
//
// Changes in the working cursors count as unsaved changes: closing, paging and
// the book command's move to the next batch ask "Wollen Sie die geänderten
// Daten speichern ?" when the cursors moved since the batch was read or saved
// (Ja saves, Nein drops them, Abbrechen stays). Save books only in booking
// mode and only after a check that passed on the cursors as they stand;
// otherwise it saves the corrections.
class KorrekturMobil : public frmstammdaten {
    Q_OBJECT

public:
    // What differs between the form's two entries; one row per profile.
    struct Profil {
        vz::stap::Generation generation;
        const char *programm;        // the name in the table of forms and the program right
        const char *naechsterText;   // caption of the command that moves on ("Vor" | "Auswahl Stapel")
        bool blaettern;              // pages through the heads' browse list (else: the batch choice)
        bool mitStapelnummer;        // opened with a batch number (else: import, forming and the choice)
    };
    static const Profil &profil(vz::stap::Generation generation);

    explicit KorrekturMobil(vz::stap::Generation generation, qint64 stapel = 0, QWidget *parent = nullptr);
    ~KorrekturMobil() override;

    const Profil &formprofil() const { return m_profil; }

    // ---- commands at the top and side
    cmdbutton *butStapelpruefen = nullptr;  // "Prüfung Stapel"
    cmdbutton *butStapelBuchen = nullptr;   // "Buchen Stapel" / "Stapel korrigieren" / "Stapel buchen"
    cmdbutton *butAuswahlStapel = nullptr;  // "Vor" (newer) | "Auswahl Stapel" (older)
    cmdbutton *Cmdbutton2 = nullptr;        // "Zurück" (newer only)
    cmdbutton *butOriginal = nullptr;       // "Original wiederherstellen"
    cmdbutton *Cmdbutton1 = nullptr;        // "Zuschläge"
    cmdbutton *butSchnellerfassung = nullptr;
    cmdinfo *butInfoAuftrag = nullptr;
    cmdhelp *Cmdhelp1 = nullptr;
    butabbrechen *Butabbrechen = nullptr;
    // ---- add and delete groups under the grids
    cmdbutton *butHinStapel = nullptr;      // "Hinzufügen" of the lines (older only)
    cmdbutton *butLoeStapel = nullptr;
    cmdbutton *butHinPers = nullptr, *butLoePers = nullptr;
    cmdbutton *butHinFuma = nullptr, *butLoeFuma = nullptr;
    cmdbutton *butHinArti = nullptr, *butLoeArti = nullptr;
    cmdbutton *butTagesuebersicht = nullptr;
    // ---- labels
    QLabel *LabUnit = nullptr, *Labdatum = nullptr, *labStatus = nullptr, *labEdit = nullptr, *LabAuftrag = nullptr;
    // The place of the four grids, and the grids over the working cursors.
    QWidget *grids = nullptr;
    KorrekturMobilGrids *raster = nullptr;

    // ---- state
    qint64 nStapel_nr = 0;
    QDate datum;
    QString unit_nr, username;
    // The batch shown (its number and status as read, 0 and "" without one),
    // the mode (`scanModus` 1 correction, 2 booking) and the commands' states:
    // every reading and command updates it, the widgets are set from it.
    vz::stap::Befehlsstand befehle;
    bool statustesten = false;   // a check has run since the form opened
    // A batch choice found no head "K" (older): after the book command's
    // choice the form closes.
    bool keinestapel = false;
    // The shortcut menus `teampers` and `artiart`: shows the bars and answers
    // the choice (0 none). The menu at the mouse unless a test answers it.
    std::function<int(QWidget *eltern, const QList<vz::kl::KurzmenueBalken> &balken)> kurzmenue;
    vz::stap::Stapeleinstellungen einstellungen;
    // The time engine's context and sources of the older reading's durations
    // (made at its first reading); the newer reading takes none.
    std::shared_ptr<vz::mt::Kontext> m_kontext;
    std::optional<vz::stap::Dauerquellen> m_quellen;
    const vz::stap::Dauerquellen *lesequellen();
    // "Original wiederherstellen": after the question, the batch as the device sent it.
    void originalHerstellen();
    // The heads' browse list (newer): batch numbers, and the place in it.
    QList<qint64> blaetterliste;
    int blaetterplatz = 0;

    bool Init() override;
    // Toolbar Save and the close question's Ja: books in booking mode after a
    // passing check on the cursors as they stand, else saves the corrections.
    bool Speichern() override;
    // Reads the shown batch again; unsaved corrections are dropped.
    bool Verwerfen() override;
    // The working cursors moved since the batch was read or saved.
    bool geaendert() override;
    bool geaendertspeichern(bool plAusWhenValid = false) override;

    // ---- the commands (each as its control's click)
    void pruefen();
    void buchen();
    // Next and previous batch of the browse list (newer); false: nothing moved.
    bool vor();
    bool zurueck();
    // The batch choice (older): true when a batch was chosen and read.
    bool stapelWaehlen();
    // Staff and teams through `teampers`, a vehicle, material through
    // `artiart`, a line through `vemokomobbe` (older).
    void personenHinzufuegen();
    void fahrzeugHinzufuegen();
    void materialHinzufuegen();
    void zeileHinzufuegen();
    // "Zuschläge": `beperszkto` for the staff row's person and day.
    void zuschlaege();
    // "Tagesübersicht": `vepersta` for the staff row's person and the batch day.
    void tagesuebersichtOeffnen();

    // Whether the last passing check still holds for the cursors as they stand.
    bool pruefungGilt() const;

private:
    bool oeffnenNeuer();
    bool oeffnenAelter();
    // Takes up batch `stapel` (head, hook, reading, captions and commands);
    // false when it is not to be shown ("WERNZU") or could not be read (said).
    bool stapelAufnehmen(qint64 stapel);
    void lesestapelZeigen(const vz::stap::Lesestapel &l);
    // The grids filled afresh with the first line current, and the line's labels.
    void rasterNeuLaden();
    // Order label and order information of the current line.
    void zeileZeigen();
    bool blaetterlisteLesen();
    bool blaettern(int richtung);
    // The batch choice itself, after the count of open heads.
    bool auswahlOeffnen();
    void gruppenSetzen(bool an);
    // The widgets set from `befehle`.
    void befehleZeigen();
    // The day figures of a person added by hand (over the form's time engine).
    vz::stap::Tagesquelle tagesquelle();
    vz::mt::Kontext &kontext();
    // The detail grids again after a command changed a detail cursor.
    void rasterAktualisieren();
    // The focus into the number cell of the detail row its cursor stands on.
    void nummerFokussieren(int raster, const QString &feld);
    // Saves the batch (books it in booking mode after a check that still
    // holds); the library's answer, shown.
    bool sichern(bool buchenGewuenscht);
    void speichermeldungen(const vz::stap::Speicherbefehl &s);
    void standMerken();

    const Profil &m_profil;
    quint64 m_stand = 0;                   // the cursors' stand when read or saved
    std::optional<quint64> m_geprueftStand; // the stand after the last passing check
};

// Enters `mobstapbe` and `vemokomob` in the table of forms.
void korrekturMobilAnmelden();
