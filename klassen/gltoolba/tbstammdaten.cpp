/*
 * Builds the master-data toolbars and links their buttons to the bars of the one "Datenbank" pad
 * they share. Each toolbar depends on a pad layout (standard, save/undo only, or nine bars), and
 * its Refresh first restores that layout if another toolbar has replaced it. Then it copies the
 * active form's flags onto buttons and bars together and, where needed, switches off bars that
 * have no button on the toolbar. AddMenu defines the layout outright; DestroyMenu disables bars
 * or, for tbstammdatenkopieren, removes the pad.
 */
#include "klassen/gltoolba/tbstammdaten.h"

#include "klassen/glbasis/aktiveform.h"

using vz::kl::datenbankPad;

namespace {

// Defines the pad in `layout` unless it stands in that layout already.
void layoutSicherstellen(const char *layout, void (*definieren)())
{
    // A removed pad reports an empty layout name, so it is defined again here as well. The
    // comparison matters because a definition enables every bar of the layout, which would discard
    // the states set by earlier Refresh calls.
    if (datenbankPad().layout() != QLatin1String(layout))
        definieren();
}

// layoutSicherstellen takes a function without parameters, and a default argument is not part of a
// function pointer's type; hence this wrapper and the next one.
void standardLayout()
{
    vz::kl::glAddMenuStammdaten(false);
}

void speichernRueckgaengigLayout()
{
    vz::kl::glAddMenuStammdaten(true);
}

// The print button of the master-data toolbars calls Drucken without
// argument (the form's own choice, or the preview of Drucken(false)).
void druckenOhneArgument(cmddrucken *knopf)
{
    // The active form is looked up at the click, not when the toolbar is built, so one toolbar can
    // serve changing forms.
    knopf->setClick([](bool) { vz::kl::rufeVerb(vz::kl::aktiveForm(), "Drucken"); });
}

} // namespace

// ---- tbstammdaten ----------------------------------------------------------------

tbstammdaten::tbstammdaten(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstammdaten"));
    setWindowTitle(QStringLiteral("Standard"));
    // Refresh finds the buttons again by these exact names, case included ("Cmdneu" but
    // "cmdKopieren"). A name that does not match gives nullptr, which is skipped silently, and the
    // button would no longer follow its flag.
    knopfAnlegen<cmderster>(QStringLiteral("Cmderster"));
    knopfAnlegen<cmdvorheriger>(QStringLiteral("Cmdvorheriger"));
    knopfAnlegen<cmdnaechster>(QStringLiteral("Cmdnaechster"));
    knopfAnlegen<cmdletzter>(QStringLiteral("Cmdletzter"));
    trenner();
    knopfAnlegen<cmdneu>(QStringLiteral("Cmdneu"));
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    knopfAnlegen<cmdkopieren>(QStringLiteral("cmdKopieren"));
    druckenOhneArgument(knopfAnlegen<cmddrucken>(QStringLiteral("cmdDrucken")));
}

void tbstammdaten::Refresh()
{
    // Must precede the mirroring: the bar numbers below belong to this layout, and a definition
    // made afterwards would enable all bars again.
    layoutSicherstellen(vz::kl::kLayoutStandard, standardLayout);
    vz::kl::MenuPad *pad = &datenbankPad();
    // One flag drives all four navigation buttons and bars 1 to 4. Bar 5 is the separator, which
    // still counts as a position, so "Neu" is bar 6.
    spiegeln("lNavButton",
             {knopf(QStringLiteral("Cmderster")), knopf(QStringLiteral("Cmdvorheriger")),
              knopf(QStringLiteral("Cmdnaechster")), knopf(QStringLiteral("Cmdletzter"))},
             pad, {1, 2, 3, 4});
    spiegeln("lNeuButton", {knopf(QStringLiteral("Cmdneu"))}, pad, {6});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
    spiegeln("lLoeschenButton", {knopf(QStringLiteral("Cmdloeschen"))}, pad, {9});
    spiegeln("lKopierenButton", {knopf(QStringLiteral("cmdKopieren"))}, pad, {10});
    spiegeln("lDruckenButton", {knopf(QStringLiteral("cmdDrucken"))}, pad, {11});
}

void tbstammdaten::AddMenu()
{
    standardLayout();
    // The definition has just enabled every bar; Refresh brings them down to what the active form
    // allows. The layout already fits by then, so the pad is not defined twice.
    Refresh();
}

void tbstammdaten::DestroyMenu()
{
    barsAus(datenbankPad(), {1, 2, 3, 4, 6, 7, 8, 9, 11});
}

QList<QAction *> tbstammdaten::aktionen() const
{
    // The entries keep their identity when the pad is redefined or removed, so a form that has
    // added them to its window need not fetch them again after a layout change.
    return datenbankPad().aktionen();
}

tbstammdaten1::tbstammdaten1(QWidget *parent) : tbstammdaten(parent)
{
    // Replaces the name set by the base constructor; buttons and captions stay those of
    // tbstammdaten.
    setObjectName(QStringLiteral("tbstammdaten1"));
}

// ---- tbstammdatenohneblaetternohneneu ---------------------------------------------------

tbstammdatenohneblaetternohneneu::tbstammdatenohneblaetternohneneu(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstammdatenohneblaetternohneneu"));
    setWindowTitle(QStringLiteral("Standard"));
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    druckenOhneArgument(knopfAnlegen<cmddrucken>(QStringLiteral("cmdDrucken")));
    trenner();
    trenner();
    trenner();
}

void tbstammdatenohneblaetternohneneu::Refresh()
{
    layoutSicherstellen(vz::kl::kLayoutStandard, standardLayout);
    vz::kl::MenuPad *pad = &datenbankPad();
    // These bars have no button on this toolbar. They are switched off at each Refresh because
    // tbstammdaten uses the same layout: after it has enabled bar 1, say, the layout check finds
    // "standard" and defines nothing, so the bar would stay enabled.
    barsAus(*pad, {1, 2, 3, 4, 6, 10});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
    spiegeln("lLoeschenButton", {knopf(QStringLiteral("Cmdloeschen"))}, pad, {9});
    spiegeln("lDruckenButton", {knopf(QStringLiteral("cmdDrucken"))}, pad, {11});
}

void tbstammdatenohneblaetternohneneu::AddMenu()
{
    standardLayout();
    Refresh();
}

void tbstammdatenohneblaetternohneneu::DestroyMenu()
{
    barsAus(datenbankPad(), {1, 2, 3, 4, 6, 7, 8, 9, 11});
}

QList<QAction *> tbstammdatenohneblaetternohneneu::aktionen() const
{
    return datenbankPad().aktionen();
}

// ---- tbspeichernrueckgaengig ----------------------------------------------------------

tbspeichernrueckgaengig::tbspeichernrueckgaengig(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbspeichernrueckgaengig"));
    setWindowTitle(QString());
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
}

void tbspeichernrueckgaengig::Refresh()
{
    // This layout shows the same bars as the standard one but under another name, so coming from
    // "standard" the pad is defined anew and the bars other than 7 and 8 lose their verbs.
    layoutSicherstellen(vz::kl::kLayoutSpeichernRueckgaengig, speichernRueckgaengigLayout);
    vz::kl::MenuPad *pad = &datenbankPad();
    // Having no verb does not grey a bar out, since the definition enables it all the same; that
    // is done here.
    barsAus(*pad, {1, 2, 3, 4, 6, 9, 10, 11});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
}

void tbspeichernrueckgaengig::AddMenu()
{
    speichernRueckgaengigLayout();
    Refresh();
}

void tbspeichernrueckgaengig::DestroyMenu()
{
    // Two bars are enough, as Refresh keeps the others of this layout disabled.
    barsAus(datenbankPad(), {7, 8});
}

QList<QAction *> tbspeichernrueckgaengig::aktionen() const
{
    return datenbankPad().aktionen();
}

// ---- tbstammdatenohneblaettern ----------------------------------------------------------

tbstammdatenohneblaettern::tbstammdatenohneblaettern(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstammdatenohneblaettern"));
    setWindowTitle(QStringLiteral("Standard"));
    trenner();
    trenner();
    knopfAnlegen<cmdneu>(QStringLiteral("Cmdneu"));
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    trenner();
}

void tbstammdatenohneblaettern::Refresh()
{
    // datenbankPadNeun takes no parameters, so it can be passed directly without a wrapper.
    layoutSicherstellen(vz::kl::kLayoutNeun, vz::kl::datenbankPadNeun);
    vz::kl::MenuPad *pad = &datenbankPad();
    // The nine-bar layout includes the navigation bars, but this toolbar has no buttons for them.
    barsAus(*pad, {1, 2, 3, 4});
    spiegeln("lNeuButton", {knopf(QStringLiteral("Cmdneu"))}, pad, {6});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
    spiegeln("lLoeschenButton", {knopf(QStringLiteral("Cmdloeschen"))}, pad, {9});
}

void tbstammdatenohneblaettern::AddMenu()
{
    vz::kl::datenbankPadNeun();
    Refresh();
}

void tbstammdatenohneblaettern::DestroyMenu()
{
    // Covers every bar of the nine-bar layout except 5, the separator.
    barsAus(datenbankPad(), {1, 2, 3, 4, 6, 7, 8, 9});
}

QList<QAction *> tbstammdatenohneblaettern::aktionen() const
{
    return datenbankPad().aktionen();
}

// ---- tbstammdatenkopieren ------------------------------------------------------------

tbstammdatenkopieren::tbstammdatenkopieren(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstammdatenkopieren"));
    setWindowTitle(QStringLiteral("Standard"));
    knopfAnlegen<cmderster>(QStringLiteral("Cmderster"));
    knopfAnlegen<cmdvorheriger>(QStringLiteral("Cmdvorheriger"));
    knopfAnlegen<cmdnaechster>(QStringLiteral("Cmdnaechster"));
    knopfAnlegen<cmdletzter>(QStringLiteral("Cmdletzter"));
    trenner();
    knopfAnlegen<cmdneu>(QStringLiteral("Cmdneu"));
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    knopfAnlegen<cmdkopieren>(QStringLiteral("Cmdkopieren1"));
}

void tbstammdatenkopieren::Refresh()
{
    layoutSicherstellen(vz::kl::kLayoutNeun, vz::kl::datenbankPadNeun);
    vz::kl::MenuPad *pad = &datenbankPad();
    spiegeln("lNavButton",
             {knopf(QStringLiteral("Cmderster")), knopf(QStringLiteral("Cmdvorheriger")),
              knopf(QStringLiteral("Cmdnaechster")), knopf(QStringLiteral("Cmdletzter"))},
             pad, {1, 2, 3, 4});
    spiegeln("lNeuButton", {knopf(QStringLiteral("Cmdneu"))}, pad, {6});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
    spiegeln("lLoeschenButton", {knopf(QStringLiteral("Cmdloeschen"))}, pad, {9});
}

void tbstammdatenkopieren::AddMenu()
{
    // No Refresh follows here, so all bars of the layout stay enabled until the first Refresh
    // mirrors the flags.
    vz::kl::datenbankPadNeun();
}

void tbstammdatenkopieren::DestroyMenu()
{
    // Takes the shared pad off the menu bar instead of only disabling its bars. Its layout name is
    // then empty, so the next Refresh of any toolbar in this group defines it again.
    datenbankPad().entfernen();
}

QList<QAction *> tbstammdatenkopieren::aktionen() const
{
    return datenbankPad().aktionen();
}
