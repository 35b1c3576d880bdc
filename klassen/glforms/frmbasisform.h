#pragma once

#include "klassen/glforms/schluesselpruefung.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/gltable.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class olelistbox;
class QTabWidget;
class sizer;

namespace vz::db {
class Cursor;
class DataEnvironment;
class Session;
} // namespace vz::db

namespace vz::report {
class Document;
}

// The base form of every form of the system.
//
// A form is a dialog that the form runner runs (vz::ui::formRunner()
// .runModal(form)) and a glFormDaten: its private set of open tables is its
// data environment (DataEnvironment()), whose cursor objects a derived form
// designs in its constructor; the save procedures and the bound controls find
// the form's session and cursor objects through it.
//
// The steps, in the order the runner drives them:
//   prepare()    Load (rights check vorlauf, modal start, grey look, the
//                toolbar counted in), the data environment opened read-only or
//                writable by nStatus (glSetDataEnv), the resizer, then Init.
//                False at any step: the form does not open (and gives its
//                toolbar back).
//   firstShown() Activate (the form becomes the active form, hot keys bound),
//                then unmodal once (list fonts, the toolbar's menu pad,
//                maximising); the first stop of the tab order, nogetDummy,
//                is disabled and hidden for good; then the window is fitted
//                into the screen's available area (vz::ui::inFlaecheEinpassen).
//   escape()     Escape, the leave buttons: Verlassen.
// Window activation binds the hot keys again (Activate), deactivation hides
// the toolbar (Deactivate); the main window taking the activation (a click on
// its toolbar or menu) leaves the form active, as does a box over it; the form
// that becomes active deactivates the one active before. Closing runs
// QueryUnload (which may refuse) and then Unload (the toolbar given back, the
// tables closed, the active form and the current session handed back to the
// form that was active before: when that one has closed meanwhile, to what it
// would have handed back, and when that is nothing while forms opened later
// are open, to the one of them active last).
//
// Hot keys while the form is active: F1 help at cTopic (or the caption), ESC
// Verlassen, F10 TasteF10, PgUp PageframeSeitewechseln(1), PgDn
// PageframeSeitewechseln(2), each called on the form that is active when the
// key is pressed. While bound they do not reach the focused control.
//
// Hooks and steps a derived form does not supply do nothing and answer true.
class frmbasisform : public vz::ui::DialogForm, public glFormDaten {
    Q_OBJECT

    Q_PROPERTY(QString cProgrammname MEMBER cProgrammname)
    Q_PROPERTY(int nStatus MEMBER nStatus)
    Q_PROPERTY(QString cToolBar MEMBER cToolBar)
    Q_PROPERTY(QString cTopic MEMBER cTopic)
    Q_PROPERTY(QString repokey MEMBER repokey)
    Q_PROPERTY(QString regrkey MEMBER regrkey)
    Q_PROPERTY(QString bericht MEMBER bericht)
    Q_PROPERTY(QString curue MEMBER curue)
    Q_PROPERTY(bool orderbybez MEMBER orderbybez)
    Q_PROPERTY(double listboxfontsize MEMBER listboxfontsize)
    Q_PROPERTY(int lbzeilen MEMBER lbzeilen)
    Q_PROPERTY(QString InitialSelectedAlias MEMBER InitialSelectedAlias)
    Q_PROPERTY(bool lNavButton MEMBER lNavButton)
    Q_PROPERTY(bool lNeuButton MEMBER lNeuButton)
    Q_PROPERTY(bool lSpeichernButton MEMBER lSpeichernButton)
    Q_PROPERTY(bool lVerwerfenButton MEMBER lVerwerfenButton)
    Q_PROPERTY(bool lLoeschenButton MEMBER lLoeschenButton)
    Q_PROPERTY(bool lKopierenButton MEMBER lKopierenButton)
    Q_PROPERTY(bool lDruckenButton MEMBER lDruckenButton)

public:
    // `formName` is the form's name as the system knows it ("stpers"); the
    // caption starts as "Form".
    explicit frmbasisform(const QString &formName, QWidget *parent = nullptr);
    ~frmbasisform() override;

    // ---- properties
    // The form's name in the program catalogue glprog (up to 10 characters):
    // the key of the rights check. Empty: full rights.
    QString cProgrammname;
    // The access level vorlauf sets: 0 not granted, 1 read only, 2 full.
    int nStatus = 0;
    // The class name of the form's toolbar ("tbStammdaten"); empty: none.
    QString cToolBar;
    // The help topic of F1; empty: the caption.
    QString cTopic;
    // Report key (group 10 + number 6) of a form that prints one report.
    QString repokey;
    // From the program's catalogue row: report group, the overview's standard
    // report (file name in the lists folder), sorting by name, list font size,
    // lines per list row.
    QString regrkey;
    QString bericht;
    bool orderbybez = false;
    double listboxfontsize = 8.25;
    int lbzeilen = 1;
    // The alias of the cursor the form's overview list shows (übersichtdrucken).
    QString curue;
    // The alias the data environment selects when its tables open: the main
    // table of a card.
    QString InitialSelectedAlias;
    // Button flags: the verbs the toolbar and the "Datenbank" menu offer while
    // this form is the active form.
    bool lNavButton = false;
    bool lNeuButton = false;
    bool lSpeichernButton = false;
    bool lVerwerfenButton = false;
    bool lLoeschenButton = false;
    bool lKopierenButton = false;
    bool lDruckenButton = false;
    // The action of F10. By default Ctrl+S goes into the keyboard buffer, which
    // reaches the "Datenbank" menu's save entry; a derived form sets its own
    // (the click of its take-over button, its Speichern). Empty: F10 does
    // nothing.
    std::function<void()> F10;
    // The check of a new row's key inside the save (schluesselpruefung.h):
    // the card, the list editor and the detail dialog queue it with the new
    // row of their main table before each save; off while it names no field.
    vz::kl::Schluesselpruefung neuerSchluessel;

    // ---- members
    // The first stop of the tab order; it only runs unmodal once.
    QLineEdit *nogetDummy = nullptr;
    // The resizer (none while setting `resize` is "0"), created in prepare.
    sizer *formSizer() const;

    // ---- the data environment
    vz::db::DataEnvironment &DataEnvironment();
    const vz::db::DataEnvironment &DataEnvironment() const;
    // Makes the form work in its caller's open tables (a detail form): its data
    // environment then runs in `session` instead of a session of its own. Call
    // before the form runs.
    void datenumgebungImAufrufer(std::shared_ptr<vz::db::Session> session);
    // An open cursor of the form's session (nullptr when not open).
    vz::db::Cursor *cursor(const QString &alias) const;
    // Makes `alias` the current table of the form's session (false when it is
    // not open).
    bool tabelleWaehlen(const QString &alias);

    // glFormDaten
    std::shared_ptr<vz::db::Session> datensitzung() const override;
    QList<glCursorObjekt> cursorObjekte() const override;
    std::optional<QStringList> updateTables() const override;

    // vz::ui::Form
    bool prepare() override;
    void firstShown() override;
    void escape() override;
    // Closing the dialog in any way (Verlassen, a button, a choice) unloads
    // the form first.
    void done(int result) override;

    // ---- steps (false = refused; a derived form calls the base first)
    // The rights check: nStatus, the write flags, the catalogue row settings.
    virtual bool vorlauf();
    // Load: vorlauf, modal start, grey look, toolbar counted in.
    virtual bool Load();
    // Opens the data environment with nStatus (glSetDataEnv) and selects
    // InitialSelectedAlias. Runs after Load.
    virtual bool datenumgebungOeffnen();
    // The derived form's initialisation.
    virtual bool Init();
    // List fonts, the toolbar's menu pad, maximising; may be called again at
    // any time (the list-size control re-applies listboxfontsize so).
    Q_INVOKABLE virtual bool unmodal();
    // Asks QueryUnload; when it agrees, StammdatenModus becomes "" and the form
    // is released. False when the close was refused.
    Q_INVOKABLE virtual bool Verlassen();
    // F10: feldspeichern first when the form has that verb, then the F10 action.
    Q_INVOKABLE virtual void TasteF10();
    // With a page frame `Pageframe1`: 1 the previous page (the first wraps to
    // the last), any other value the next page (the last wraps to the first).
    Q_INVOKABLE virtual void PageframeSeitewechseln(int richtung);
    // Prints the overview list (cursor curue copied into curDrucken) with the
    // report `bericht` of the lists folder in the preview. False when nothing
    // was printed.
    Q_INVOKABLE virtual bool uebersichtdrucken();
    // The layout `name` in the folder of setting `listenpfad` (the local file);
    // "" after "Die Liste '<folder><name>' ist nicht vorhanden!" (glFehler)
    // or the message on a name that is not plain.
    QString listenDatei(const QString &name);
    // Runs the layout file over `drucken` (further cursors readable by their
    // alias, first row) into the print preview. False after the report of a
    // layout or data failure.
    bool listeZeigen(const QString &datei, vz::db::Cursor &drucken, const QList<vz::db::Cursor *> &weitere = {});
    // The layout file `layout` of the lists folder over curDrucken, in the
    // preview (listenDatei and listeZeigen); false when nothing was
    // shown (said).
    bool berichtDrucken(const QString &layout);
    // The form became active: it is the active form, its hot keys are bound.
    virtual void Activate();
    // The form lost the activation: toolbar hidden; ESC, PgUp, PgDn released.
    virtual void Deactivate();
    // Before the form closes; false keeps it open. The base releases ESC, F10,
    // PgUp and PgDn.
    virtual bool QueryUnload();
    // Shows the fields' values again (every bound control) and refreshes the
    // toolbar.
    Q_INVOKABLE virtual void Refresh();
    // When the form is released: the toolbar given back, the tables closed.
    virtual void Unload();

    // The page frame `Pageframe1` of the form (nullptr when it has none).
    QTabWidget *pageframe() const;
    // Whether the form is the active form now.
    bool istAktiv() const;
    // Whether Unload has run.
    bool entladen() const { return m_entladen; }

    // ---- services that the program installs (tests install their own)
    // Opens the help at a topic (F1). Default: the help file of setting
    // `sethelp` handed to the desktop.
    using HilfeAnzeige = std::function<void(const QString &thema)>;
    static void setHilfeAnzeige(HilfeAnzeige anzeige);
    // Shows a laid-out report in the print preview, from which it goes to the
    // printer. Default: the report preview window.
    using Berichtsvorschau = std::function<void(const vz::report::Document &dokument, QWidget *eltern)>;
    static void setBerichtsvorschau(Berichtsvorschau vorschau);
    // The pause in seconds before a form shows (the program's nMaskeSleep;
    // 0.2 until the program sets it).
    static void setMaskenPause(double sekunden);
    static double maskenPause();

protected:
    // Hot keys: binds all five; releases the given ones.
    enum Taste { TasteF1 = 1, TasteEsc = 2, TasteF10Bit = 4, TasteBildAuf = 8, TasteBildAb = 16, AlleTasten = 31 };
    void tastenBinden(int tasten = AlleTasten);
    void tastenLoesen(int tasten);
    bool tasteGebunden(Taste taste) const;
    // A further hot key of the form (the card's F3 and Alt+F3 of F3SucheEin),
    // bound until zusatztastenLoesen (f3sucheaus releases them with the rest).
    QAction *zusatztasteBinden(const QKeySequence &taste, std::function<void()> tun);
    void zusatztastenLoesen();
    // Releases the form (after QueryUnload agreed): Unload, then the dialog
    // closes.
    void freigeben();
    // A list control built after the form first showed (a page built when
    // first shown) gets the fonts unmodal gives the form's lists.
    void spaeteListeEinrichten(olelistbox *liste) const;

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void aktivWerden();
    void hilfeAnzeigen();
    void listenSchriften();

    std::unique_ptr<vz::db::DataEnvironment> m_datenumgebung;
    sizer *m_sizer = nullptr;
    QAction *m_tasten[5] = {};
    QList<QAction *> m_zusatztasten;
    int m_gebunden = 0;
    bool m_geladen = false;
    bool m_entladen = false;
    bool m_ersteFokus = true;
    bool m_aktiv = false;
    // What was active before this form became active (handed back on Unload).
    QPointer<QWidget> m_vorherAktiv;
    std::shared_ptr<vz::db::Session> m_vorherSitzung;
    bool m_vorherGemerkt = false;
};
