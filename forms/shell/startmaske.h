#pragma once

#include "klassen/projekt/startmaskebasis.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

class QTimer;
class cmdbutton;
class cbobuchungsjahr;
class labrahmentext;
class box3d;

// The start mask of the main program (VR_START): the navigation page behind
// every form. It shows the installation's name, the logged-in user, the
// business year in use (cboBuchungsJahr, the year switch of
// klassen/projekt/wirtschaftsjahr.h), the watch on new requests, notices of
// new program versions, the column of main entries with their flyouts and the
// link to the maker's web site.
//
// Timers (they fire from the event loop, also while a modal form is open):
//   Timer1 (60 s) enables the year list once a user is logged in and holds
//     the program right at position 71, then stops;
//   Timer2 (1,200 s) makes the one update check after the login when setting
//     `Updatetrigger` is "1" and the user has function right 148, then stops;
//   timerWeb, the request watch, only with setting `Webauftrag` or `Anfragen`
//     "1": every 60 s until a user is logged in, then every 900 s (20 s for
//     the built-in administrator and the user "DEMO") while the web database
//     answers; with `Webauftrag` "0" it counts the local requests once.
//
// The forms the entries open go through vz::kl::oeffneForm; the programs of
// the system it starts get the user id and the settings folder on their
// command line and the password on a channel only they can read
// (glProgrammMitAnmeldungStarten).
class startmaske : public startmaskebasis {
    Q_OBJECT

public:
    explicit startmaske(QWidget *parent = nullptr);
    ~startmaske() override;

    // Arranges the members and switches the request watch and the report
    // button; false when the mask cannot be made.
    bool Init();
    void Resize() override;

    // The tenant folder chosen at start (the application object's IniPfad):
    // unset when the program keeps none, empty when no tenant was chosen.
    std::optional<QString> IniPfad = QString();

    // ---- members
    labfuehrungstext *labJahr = nullptr;
    cbobuchungsjahr *cboBuchungsJahr = nullptr;
    box3d *Container1 = nullptr;
    labrahmentext *Container1Titel = nullptr;
    QLabel *labAnfragen = nullptr;
    cmdbutton *butAnfragen = nullptr;
    QTimer *timerWeb = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    labfuehrungstext *labVersionText1 = nullptr;
    QLabel *labVersionText2 = nullptr;
    QLabel *imgVersion = nullptr;
    cmdbutton *butUpdateStarten = nullptr;
    QFrame *contUpdate = nullptr;
    QLabel *contUpdateLabel1 = nullptr;
    QLabel *labUpdate = nullptr;
    cmdbutton *contUpdateCmdbutton1 = nullptr;
    cmdbutton *contUpdateButUpdateStarten = nullptr;
    QLabel *butDrucker = nullptr;

    // ---- the request watch
    // Counts the released local requests (status 3) and shows the result.
    void pruefeauft();
    // Adds the new requests of the web database to the result; false when
    // the web database did not answer.
    bool pruefeweb();
    // One tick of the request watch.
    void timerWebTick();
    // The button "Anfragen": the request take-over, then the watch at once.
    void butAnfragenClick();

    // ---- the other timers
    void Timer1Tick();
    void Timer2Tick();

    // ---- the update notices
    void labVersionText2Click(); // and imgVersion
    void butUpdateStartenClick();
    void contUpdateDownloadClick();
    void contUpdateStartenClick();

    // ---- the report program button (installation 110): a double click
    void butDruckerDblClick();

    // ---- the program entries
    void Einstellungen();
    void Auswertungen();
    void Angebot();
    void Abschreibung();

    // The queued single export (setting `mobil_ExportEinzeln`).
    void einzelExport();

    // The start mask `w` stands on (its flyouts and their items find it so).
    static startmaske *von(QWidget *w);

    // The program file of this system or an outside program in the programs
    // folder (glProgrammOrdner: setting `prgpfad`, or beside the running
    // program), as a path text.
    static QString programmImProgrammordner(const QString &name);

protected:
    // The web database's new requests (status 3 or higher, not yet
    // fetched): their number, or no value when the web database did not
    // answer (the message has been shown).
    virtual std::optional<int> webAnfragenZaehlen();
    // The update procedures (the update server).
    virtual bool updateVorhanden(const QString &version);
    virtual bool versionsUpdateVorhanden(const QString &version);
    virtual bool updateLaden(const QString &version);
    virtual bool versionsUpdateLaden(const QString &version);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void eintraegeAnlegen();
    bool watchAn() const;
    // Starts the Windows program a setting names (an unpacker), when its
    // file exists; answers whether it was started.
    bool unpackerStarten(const char *einstellung, const char *standard);
    // Starts an outside program in `arbeitsordner` with user id and password.
    void aussenprogramm(const char *recht, const char *ordnerEinstellung, const char *programm);
    void berichtsprogrammWarten(pid_t pid);

    bool m_updateGeprueft = false;
};
