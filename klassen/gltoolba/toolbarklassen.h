#pragma once

#include <QAction>
#include <QList>
#include <QString>

#include <functional>

class tbbasis;

namespace vz::kl {

// The toolbar classes by name, as the forms name them in cToolBar. Class
// names are matched without regard to case and with the umlauts of the
// system's spelling also in their transliteration ("tbSpeichernRückgängig",
// "tbspeichernrueckgaengig"). The classes of this library are known from the
// start; the project library adds its own (projektToolbarsAnmelden in
// klassen/projekt/projekttoolbars.h).
using ToolbarFabrik = std::function<tbbasis *()>;
// What the forms using the class add to their window: the entries of its
// menu pad.
using ToolbarAktionen = std::function<QList<QAction *>()>;
void toolbarKlasseAnmelden(const QString &klasse, ToolbarFabrik fabrik, ToolbarAktionen aktionen = {});
bool toolbarKlasseBekannt(const QString &klasse);

// Makes a toolbar of that class and runs its Init (it defines its pad and
// docks in vz::kl::toolbarFenster(), whose child it becomes; without a main
// window the caller owns it). nullptr for an unknown class or a toolbar whose
// Init refused.
tbbasis *toolbarErzeugen(const QString &klasse);

// ---- the form side ------------------------------------------------------------
//
// The shortcuts of a toolbar's menu pad (Ctrl+S for "Speichern" and the
// others) are QActions that live as long as the program and always act on the
// active form. A form that uses a toolbar adds them to its own window, so
// that they reach the pad while the form is modal (Qt then blocks the main
// window with its menu bar and toolbars) and so that F10, which puts Ctrl+S
// into the keyboard buffer (vz::kl::keyboard), finds the pad's save entry:
//
//     for (QAction *a : vz::kl::formAktionen(cToolBar))
//         addAction(a);                  // QWidget::addAction on the form's window
//
// once, when the form loads or first shows (the actions stay the same objects
// through every redefinition of the pad, so adding them once is enough; a
// closing form need not remove them). Each entry is enabled only while the
// toolbar in front has it enabled, so a disabled bar's shortcut does nothing
// on the form too. The base form also calls toolbarDienst().addMenu(cToolBar)
// when a form first shows, which defines the pad in that toolbar's layout
// again.
//
// formAktionen gives the entries of the pad of that toolbar class
// ("Datenbank" for the master-data and booking toolbars, "Drucken" for the
// report toolbars, "Extras" for the research toolbar); empty for an empty
// name, an unknown class or a toolbar without a pad.
QList<QAction *> formAktionen(const QString &toolbarKlasse);

} // namespace vz::kl
