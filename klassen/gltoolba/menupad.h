#pragma once

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace vz::kl {

// The main window that the toolbars dock in and whose menu bar carries the
// pads. The application object sets it when it starts; without one the
// toolbars and pads still keep their state and their actions still work
// (through the forms that add them), nothing is docked or shown.
QMainWindow *toolbarFenster();
void setToolbarFenster(QMainWindow *fenster);

// What a bar does when it is chosen: a verb of the form that is active at
// that moment, called as the toolbar buttons call theirs
// (vz::kl::rufeVerb: the name matched exactly, else without regard to
// case; parameters left out get their empty values, so `Drucken` without
// argument reaches Drucken(bool) with false). Nothing happens when no form is
// active or the form lacks the verb.
std::function<void()> verbDerAktivenForm(const char *verb);
std::function<void()> verbDerAktivenForm(const char *verb, bool argument);

// One bar of a pad in a layout: the entry of the pad that stands there, or a
// separator (empty key), and what choosing it does (empty: the bar is shown
// but does nothing).
struct PadBar {
    QString eintrag;
    std::function<void()> wirkung;
};

// A pad of the main menu bar ("Datenbank", "Drucken", "Extras") with its
// popup. A toolbar defines the pad with its layout (which entries stand at
// which bar and what they call); defining it again replaces the layout, so
// the menu bar has one pad of each name and its layout is that of the toolbar
// that defined it last.
//
// The entries are QActions that live as long as the program: each keeps its
// identity (and its shortcut) through every redefinition, so a form can add
// them to its own window once (QWidget::addAction) and their shortcuts reach
// the pad also while that form is modal and the main window is blocked. An
// entry that the current layout does not hold, and every entry of a removed
// pad, is disabled, so its shortcut does nothing.
class MenuPad : public QObject {
    Q_OBJECT

public:
    // An entry of the pad: its key (the name the layouts use), its prompt
    // ("&" before the access letter), its shortcut and the shortcut's label.
    struct Eintrag {
        QString schluessel;
        QString prompt;
        QKeySequence taste;
        QString tastenText;
    };

    MenuPad(const QString &name, const QString &prompt, const QList<Eintrag> &eintraege, QObject *parent = nullptr);
    ~MenuPad() override;

    // The popup's name ("datenbank") and the pad's prompt ("Da&tenbank").
    QString name() const { return m_name; }
    QString prompt() const { return m_prompt; }

    // Defines the pad in layout `layout` with `bars` (bar 1 first): on the
    // menu bar of toolbarFenster(), appended when it is not there yet, with
    // every bar of the layout enabled and every other entry disabled.
    // Defining the layout that is defined already gives its bars their
    // actions again and enables them without building the popup anew.
    void definieren(const QString &layout, const QList<PadBar> &bars);
    // Removes the pad and its popup from the menu bar; every entry is
    // disabled until the pad is defined again.
    void entfernen();
    bool definiert() const { return m_definiert; }
    // The name of the layout defined last; empty while the pad is not defined.
    QString layout() const { return m_definiert ? m_layout : QString(); }

    // The entry at bar `nummer` (from 1) of the current layout; nullptr for a
    // separator, a number beyond the layout, or a pad not defined.
    QAction *bar(int nummer) const;
    // Enables or disables bar `nummer` (nothing for a separator or a bar the
    // layout lacks).
    void setBarAktiv(int nummer, bool aktiv);
    // The entry of that key, whether the layout holds it or not.
    QAction *eintrag(const QString &schluessel) const;
    // Every entry of the pad, in the order of the entry list: what a form
    // adds to its window so that the pad's shortcuts reach it.
    QList<QAction *> aktionen() const;
    // The popup on the menu bar; nullptr while the pad is not on one.
    QMenu *popup() const { return m_menu; }
    // The main window whose menu bar carries the popup.
    QMainWindow *hauptfenster() const { return m_menu ? m_fenster.data() : nullptr; }

private:
    void menueAufbauen(QMainWindow *fenster);

    QString m_name;
    QString m_prompt;
    QList<QAction *> m_eintraege;
    QHash<QAction *, std::function<void()>> m_wirkung;
    QList<QAction *> m_bars; // nullptr for a separator
    QString m_layout;
    bool m_definiert = false;
    QPointer<QMenu> m_menu;
    QPointer<QMainWindow> m_fenster;
};

// The three pads of the program.
MenuPad &datenbankPad();
MenuPad &druckenPad();
MenuPad &extrasPad();

// Layout names of the "Datenbank" pad.
inline constexpr const char *kLayoutStandard = "standard";              // bars 1 to 11 with their verbs
inline constexpr const char *kLayoutSpeichernRueckgaengig = "standard-sr"; // the same bars, verbs on 7 and 8 only
inline constexpr const char *kLayoutNeun = "neun";                      // bars 1 to 9
inline constexpr const char *kLayoutBuchen = "buchen";                  // bars 1 to 13 of the booking forms
// Layout names of the "Drucken" pad.
inline constexpr const char *kLayoutDruckenZwei = "zwei";
inline constexpr const char *kLayoutDruckenFuenf = "fuenf";
inline constexpr const char *kLayoutExtras = "recherche";

// Defines the "Datenbank" pad in its standard layout: bars 1 "Erster
// Datensatz" (Ctrl+E) to 4 "Letzter Datensatz" (Ctrl+T), a separator, 6 "Neu"
// (Ctrl+N), 7 "Speichern" (Ctrl+S), 8 "Rückgängig" (Ctrl+R), 9 "Löschen"
// (Ctrl+L), 10 "Kopieren" (Ctrl+K), 11 "Drucken" (Ctrl+D), each calling the
// verb of that name of the active form (bar 11 Drucken without argument).
// With `plSpeichernRueckgaengig` only bars 7 and 8 call their verbs; the
// others are shown and do nothing when chosen.
void glAddMenuStammdaten(bool plSpeichernRueckgaengig = false);
// The "Datenbank" pad in the nine-bar layout (bars 1 to 9 of the standard
// layout, every one with its verb).
void datenbankPadNeun();
// The "Datenbank" pad in the booking layout: bars 1 to 9, a separator, 11
// "Fakturierung" (Ctrl+F) calling Fakturieren, a separator, 13 "Tour"
// running `tour`.
void datenbankPadBuchen(std::function<void()> tour);
// The "Drucken" pad with two bars ("Drucken" Ctrl+P, "Seitenvorschau"
// Ctrl+S) or with five (and "Ausgabe nach Excel" Ctrl+E, "Export" Ctrl+X,
// "Ausgabe PDF" Ctrl+F).
void druckenPadDefinieren(bool fuenfBars);
// The "Extras" pad with its one bar "Recherche".
void extrasPadDefinieren();

// Bar `nummer` (from 1, separators not counted) of the main window's file
// popup, the menu named "_mfile" on the menu bar of toolbarFenster();
// nullptr when there is none.
QAction *dateiMenueBar(int nummer);

} // namespace vz::kl
