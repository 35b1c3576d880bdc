#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include <functional>

class QMainWindow;
class QMenuBar;

// The main menus of the programs, by name: the application object's DoMenu
// runs the menu named by its `cmainmenu` ("START_PLANUNG", "START_BUCHEN",
// "STARTMAIL", ...). Running a menu replaces the whole menu bar of the main
// window: the bars that stood there are put aside and come back when the
// program ends (hauptmenueZuruecksetzen). The pads of the toolbars
// ("Datenbank", "Drucken", "Extras") are appended behind the menu's pads when
// a form defines them.
//
// The entries of the menus open forms through the one table of forms
// (vz::kl::oeffneForm), so an entry whose form is not part of this version
// says so in one line.

// Fills the menu bar of a program's main window.
using HauptmenueAufbau = std::function<void(QMenuBar *leiste)>;

// Enters (or, with an empty function, withdraws) a menu by its name; names
// compare without regard to case.
void hauptmenueAnmelden(const QString &name, HauptmenueAufbau aufbau);
bool hauptmenueBekannt(const QString &name);

// Runs the menu `name` on `fenster`: the bars there are put aside (once; a
// second menu replaces the first) and the menu's pads are built. False, and
// nothing changes, for a name nobody entered or without a window.
bool hauptmenueAusfuehren(const QString &name, QMainWindow *fenster);
// The menu that runs on `fenster`; empty when none does.
QString hauptmenueName(QMainWindow *fenster);
// Takes the menu's pads away and puts back the bars that stood there before.
void hauptmenueZuruecksetzen(QMainWindow *fenster);

// Enters the menus of the shell's programs (start_planung, start_buchen,
// startmail, start_auftrag, start_report). Calling it again changes nothing.
void shellMenuesAnmelden();

// ---- what the menus are built of

// A pad of the bar: `prompt` with "\<" before the access letter ("\<Datei").
QMenu *menuePad(QMenuBar *leiste, const QString &prompt, const QString &hinweis = QString());
// A bar of a pad: prompt with "\<" before the access letter, the status-bar
// hint, the shortcut and what choosing it does.
QAction *menueBar(QMenu *pad, const QString &prompt, const QString &hinweis, std::function<void()> wirkung,
                  const QKeySequence &taste = QKeySequence());

// The standard pads every program's menu carries.
// "Bearbeiten": undo, cut, copy, paste, delete and select all, acting on the
// field that has the focus.
QMenu *padBearbeiten(QMenuBar *leiste);
// "Fenster": "Alle anordnen" lays the open form windows side by side over the
// screen, "Nächstes Fenster" (Ctrl+F1) activates the next one.
QMenu *padFenster(QMenuBar *leiste);
// The bar "Drucker einrichten..." of a "Datei" pad.
QAction *barDruckerEinrichten(QMenu *pad);
// The bar "Beenden" of a "Datei" pad: glShutdown.
QAction *barBeenden(QMenu *pad);
// The help bars "Inhalt" and "Suchen..." of a "?" pad: the program's help
// document (setting `sethelp`).
void barsHilfe(QMenu *pad);
// The bar "Taschenrechner" of a "?" pad.
QAction *barTaschenrechner(QMenu *pad);
// The bar "Info..." of a "?" pad: the program's caption, its version and the
// system it runs on.
QAction *barInfo(QMenu *pad);

// ---- what the platform offers the menus

// The platform's printer setup, calculator and help viewer. The desktop
// programs use the dialogs and programs of the desktop; tests install their
// own.
class HauptmenueDienste {
public:
    virtual ~HauptmenueDienste() = default;
    // The printer and page setup dialog.
    virtual void druckerEinrichten() = 0;
    // The calculator of the desktop. False when there is none.
    virtual bool taschenrechner() = 0;
};
HauptmenueDienste &hauptmenueDienste();
// Installs `dienste` (not owned; nullptr restores the desktop's).
void setHauptmenueDienste(HauptmenueDienste *dienste);

// The open form windows laid side by side over `flaeche` (columns first,
// then rows), as "Alle anordnen" does on the screen.
void fensterAnordnen(const QList<QWidget *> &fenster, const QRect &flaeche);
// The open form windows that can be shown, oldest first.
QList<QWidget *> offeneFormfenster();
