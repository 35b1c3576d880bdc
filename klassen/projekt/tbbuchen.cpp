/*
 * Sets up the button row of a toolbar and, through Refresh, keeps the enabled state of buttons and
 * pad bars in step. Buttons are stored by name and fetched again with knopf(), so a name given in
 * a constructor has to match the one used in Refresh. Two constructors split the work: the
 * protected one places no buttons, the public one delegates to it and then fills the row.
 */
#include "klassen/projekt/tbbuchen.h"

#include "klassen/projekt/startdienste.h"

using vz::kl::datenbankPad;

tbbuchen::tbbuchen(QWidget *parent, OhneKnoepfe) : tbbasis(parent)
{
    setWindowTitle(QStringLiteral("Standard"));
}

tbbuchen::tbbuchen(QWidget *parent) : tbbuchen(parent, OhneKnoepfe{})
{
    setObjectName(QStringLiteral("tbbuchen"));
    knopfAnlegen<cmderster>(QStringLiteral("Cmderster"));
    knopfAnlegen<cmdvorheriger>(QStringLiteral("Cmdvorheriger"));
    knopfAnlegen<cmdnaechster>(QStringLiteral("Cmdnaechster"));
    knopfAnlegen<cmdletzter>(QStringLiteral("Cmdletzter"));
    trenner();
    knopfAnlegen<cmdneu>(QStringLiteral("Cmdneu"));
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    trenner();
    knopfAnlegen<cmdfaktura>(QStringLiteral("cmdFakturieren"));
    trenner();
    tourKnopfAnlegen();
}

cmdbutton *tbbuchen::tourKnopfAnlegen()
{
    return textKnopfAnlegen(QStringLiteral("cmdTour"), QStringLiteral("Tour"), QString(), [this] { buchentour(); });
}

// AddMenu has to run first: the bar numbers passed to spiegeln below count on the booking layout
// it defines.
void tbbuchen::Refresh()
{
    AddMenu();
    vz::kl::MenuPad *pad = &datenbankPad();
    // a toolbar without navigation buttons (tbbuchenohne) mirrors the flag onto the bars alone
    spiegeln("lNavButton",
             {knopf(QStringLiteral("Cmderster")), knopf(QStringLiteral("Cmdvorheriger")),
              knopf(QStringLiteral("Cmdnaechster")), knopf(QStringLiteral("Cmdletzter"))},
             pad, {1, 2, 3, 4});
    spiegeln("lNeuButton", {knopf(QStringLiteral("Cmdneu"))}, pad, {6});
    spiegeln("lSpeichernButton", {knopf(QStringLiteral("Cmdspeichern"))}, pad, {7});
    spiegeln("lVerwerfenButton", {knopf(QStringLiteral("Cmdverwerfen"))}, pad, {8});
    spiegeln("lLoeschenButton", {knopf(QStringLiteral("Cmdloeschen"))}, pad, {9});
    spiegeln("lFakturierenButton", {knopf(QStringLiteral("cmdFakturieren"))}, pad, {11});
    // No flag is mirrored for the tour, so button and bar 13 are switched on directly, and again
    // at each Refresh because the pad was just defined anew.
    setKnopfAktiv(knopf(QStringLiteral("cmdTour")), true);
    pad->setBarAktiv(13, true);
}

void tbbuchen::AddMenu()
{
    // A static function is handed over, so the pad's entry holds no pointer to a toolbar object.
    vz::kl::datenbankPadBuchen(&tbbuchen::tourbuchungOeffnen);
}

void tbbuchen::DestroyMenu()
{
    barsAus(datenbankPad(), {1, 2, 3, 4, 6, 7, 8, 9, 11, 13});
}

QList<QAction *> tbbuchen::aktionen() const
{
    return datenbankPad().aktionen();
}

void tbbuchen::buchentour()
{
    tourbuchungOeffnen();
}

void tbbuchen::tourbuchungOeffnen()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("vetourbuch"));
}
