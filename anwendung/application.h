#pragma once

#include "platform/db/applock.h"
#include "platform/db/database.h"
#include "platform/db/dataenvironment.h"
#include "programs/glutil/gllogin.h"
#include "programs/umgebung/umgebung.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "klassen/gltoolba/tbbasis.h"
#include "klassen/shell/hauptfenster.h"
class application;
namespace vz::db {
class Session;
}

// ---- globals of the process, set by the start program

// The application object of the running program; nullptr before the start
// program has made one and after it has cleared up.
extern application *oApp;
// The program code: "VR_PLANUNG" in the planning program ("VR_START",
// "VR_SYSTEM" ... for the others); "UPDATE" means: install no main menu.
extern QString cExe;
// Seconds a form waits before it becomes visible; 0.2 until the start sets it
// from setting `maskesleep` (divided by 10).
extern double nMaskeSleep;

// The schema update of the start, as the application objects call it: brings
// the opened database to this release's layout and answers true when the
// program may go on (every table and column the release needs exists and
// nothing stood in the update's way). Without a function installed, the
// schema update of the data layer (programs/syreorg) runs, and after it the
// shipped layouts the lists folder lacks are added (ListenUpdate); tests
// install their own.
using DatenbankUpdateFunktion = std::function<bool(const std::shared_ptr<vz::db::Database> &)>;
void setDatenbankUpdateFunktion(DatenbankUpdateFunktion funktion);
// Runs the installed update, else the schema update.
bool datenbankUpdateAusfuehren(const std::shared_ptr<vz::db::Database> &db);

// The engine of the data folder's database, from setting `sqldatenbank`:
// "SQLITE" or empty, the embedded database "vazido.db" of the folder
// (optionally ";cache=" and the page cache of each connection in MiB, 0 for
// SQLite's own 2 MiB; default 64);
// "POSTGRESQL", optionally followed by ";" and entries "host=", "port=",
// "dbname=", "user=", "service=" separated by ";", the PostgreSQL server
// (the folder's last component names the schema; the password comes from
// libpq's password or service file). No value, with a German text in
// `fehler`, for any other value.
// `datenbank` names a second database of the folder (an offer database
// "angebot"; empty: the folder's own): on SQLite its file <name>.db, on
// PostgreSQL the schema of setting <name>schema ("angebotschema"), without
// which there is none (no value, with the German text).
std::optional<vz::db::DatabaseConfig> glDatenbankKonfiguration(const QString &ordner, QString *fehler = nullptr,
                                                               const QString &datenbank = {});
// The data layer's database opener of the programs: the database of a folder
// (or a second database of it) by glDatenbankKonfiguration, which must exist.
vz::db::DatabaseOpener glDatenbankOeffner();

// The base class of every application object: the settings object, the main
// window, the database of the data folder with the program's data session,
// the toolbar list, the login and the end of the program.
//
// The toolbar list keeps one toolbar object per class name with its use
// counter. The toolbars are made by class name (vz::kl::toolbarErzeugen, the
// classes of klassen/gltoolba and klassen/projekt) and dock in the main
// window; the application object installs itself as the forms' toolbar
// service (vz::kl::toolbarDienst()) for its lifetime. A name that no toolbar
// class answers is still counted, without an object.
class application : public QObject {
    Q_OBJECT

public:
    // `fenster` is the program's main window (not owned; may be nullptr in
    // runs without a screen).
    explicit application(hauptfenster *fenster = nullptr, QObject *parent = nullptr);
    ~application() override;

    QString cmainwindcaption = QStringLiteral("Default-Projekt");
    QString cmainmenu = QStringLiteral("START");
    QString csysmenu = QStringLiteral("STARTSYS");
    QString cdatabase;
    QString cprogramm;
    // The tenant folder chosen at start; unset when no tenant list exists
    // (the main program: empty text).
    std::optional<QString> inipfad;
    bool le = false;
    bool lIsClean = false;

    // The settings object; exists from Init on (installed as ProjektUmgebung()).
    projektumgebung *ProjektUmgebung() const { return m_umgebung.get(); }

    // Init of the base: cprogramm, the settings from the default ini file,
    // the standard toolbar, the caption from `screencaption`.
    virtual bool Init(const QString &pcProgramm = QString());
    // Do of the base (no program of the system uses it).
    virtual bool Do();
    // Asks every open form to close; false at the first that refuses.
    bool CleanUp();
    // The login of the logged-in program (glLogin with the program's rules).
    bool login();
    // Installs the main menu (unless cExe is "UPDATE"). The main menus come
    // later: nothing is installed yet.
    virtual void DoMenu();
    // Places the start mask on the main window. The start masks come later.
    virtual void StartMaskeAnzeigen() {}
    // Ends the event loop when no form is open.
    void verlassen();
    // Reads the installation memo `info.mini` into the settings.
    virtual void minilesen(const QString &pcAlias = QString());
    // Ends the program's run: the open forms asked (a refusal keeps the
    // program running), the standard toolbar released, the event loop ended.
    virtual void Destroy();

    // ---- the toolbar list
    // One more user of the toolbar; the first request makes it (its Init
    // defines its pad and docks it, hidden until its first refresh).
    void ShowToolbar(const QString &tcToolBar);
    // Shows the toolbar, mirrors the active form's flags (its Refresh) and
    // docks it at the top again.
    void RefreshToolbar(const QString &tcToolBar);
    // Disables the toolbar's controls (its Deactivate) and hides it.
    void DeactivateToolbar(const QString &tcToolBar);
    // One user less; the last one hides the toolbar, withdraws its pad (its
    // Destroy) and releases it.
    void ReleaseToolbar(const QString &tcToolBar);
    // The toolbar's pad defined again (a form that first shows).
    void AddMenuToolbar(const QString &tcToolBar);
    // The slots: a toolbar's class name, or empty for a free slot.
    QStringList oToolBarName;
    // The use counter (nInstanz) of the toolbar in each slot, 0 for a free slot.
    QList<int> oToolBarInstanz;
    // The toolbar object of each slot; nullptr for a free slot or a name no
    // toolbar class answers.
    QList<QPointer<tbbasis>> oToolBar;
    // The use counter of a toolbar; 0 when it is not in the list.
    int nInstanz(const QString &tcToolBar) const;
    // The toolbar object of that name; nullptr when there is none.
    tbbasis *toolbar(const QString &tcToolBar) const;

    // ---- start-up state
    // The database of the data folder and the program's data session, once
    // opened.
    std::shared_ptr<vz::db::Database> datenbank() const { return m_db; }
    std::shared_ptr<vz::db::Session> sitzung() const { return m_session; }
    hauptfenster *fenster() const { return m_fenster; }
    // The main window's caption as start-up built it.
    QString caption() const;
    // The start mask's labels, as start-up fills them.
    QString labKopf;
    QString labUser;
    // True once the login step ended with a user logged in.
    bool angemeldet() const { return m_angemeldet; }
    // The main menu program DoMenu installed; empty while none.
    QString menu;
    // The ini file Init could not read (empty after a good Init).
    QString fehlendeIni() const { return m_fehlendeIni; }
    // True while the event loop of Do runs.
    bool laeuft() const { return m_schleife.isRunning(); }

protected:
    // Makes and installs the settings object from `ini` (empty: the default
    // ini file). False, after the settings object's notice, when the file
    // cannot be read.
    bool umgebungAnlegen(const QString &ini);
    void setCaption(const QString &text);
    // Opens the database of `ordner` (a folder of this machine) with the
    // engine of `sqldatenbank` and makes its session the current one. False
    // after a German message when it cannot be opened.
    bool datenbankOeffnen(const QString &ordner, bool melden = true);
    // Holds the data folder of `session` shared while the program has it open
    // (vz::db::takePresence), in place of the hold of the folder opened
    // before. False, with the German reason in `fehler`, while a restore has
    // the folder alone or the hold cannot be asked for.
    bool anwesenheitNehmen(vz::db::Session &session, QString *fehler);
    // Gives the hold up (nothing of the data folder is open any more).
    void anwesenheitAufgeben() { m_anwesenheit.reset(); }
    // The user's name for labUser: salutation, first name and surname.
    static QString benutzerText();
    // The login step with the program's rules.
    bool loginSchritt(const LoginProgramm &programm, const std::optional<LoginUebergabe> &uebergabe);
    // Runs the event loop until Destroy ends it.
    void laufen();
    // The run of Do: the shutdown handler installed, `starten` called, then the
    // event loop run. False, with the handler removed again, when `starten`
    // refuses the start.
    bool startenUndLaufen(const std::function<bool()> &starten);
    // Installs or removes the shutdown handler (glShutdown, then Destroy).
    void shutdownAnmelden();
    void shutdownEntfernen();
    // The standard toolbar of the class.
    virtual QString standardToolbar() const { return QStringLiteral("tbStandard"); }
    // The login rules of the program (the base: the main program's without lists).
    virtual LoginProgramm loginProgramm() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<projektumgebung> m_umgebung;
    std::shared_ptr<vz::db::Database> m_db;
    std::shared_ptr<vz::db::Session> m_session;
    // the shared hold of the open data folder
    std::unique_ptr<vz::db::ApplicationLock> m_anwesenheit;
    QPointer<hauptfenster> m_fenster;
    QString m_caption;
    bool m_angemeldet = false;
    // Destroy has ended the run (the event loop is not entered again).
    bool m_beendet = false;
    QString m_fehlendeIni;

private:
    // The slot of a toolbar name; -1 when it is not in the list.
    qsizetype toolbarSlot(const QString &tcToolBar) const;
    void toolbarFreigeben(qsizetype slot);

    QEventLoop m_schleife;
    // the toolbar service the forms reach through vz::kl::toolbarDienst()
    class DienstFuerFormen;
    std::unique_ptr<DienstFuerFormen> m_toolbarDienst;
};
