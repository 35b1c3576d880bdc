/*
 * Edits one pause rule, whose times, length and five grades all lie in a single row of `zpau`, so
 * one cursor and bound controls are enough. The constructor ties each control to its field, and
 * the base class carries loading and saving. testen puts the rules for this card behind the base
 * checks and stops at the first one that fails. The selection list is a separate copy of codes and
 * names, so it is refilled after the base Init and handed on for refilling after a save or
 * deletion.
 */
#include "forms/stamm/stzpau.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/getzeit.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Used both as the table to open and as the selected alias. The control sources below spell out
// "zpau." themselves and have to be changed along with it.
const QString kTabelle = QStringLiteral("zpau");
const QString kNummer = QStringLiteral("zpau_nr");
} // namespace

stzpau::stzpau(QWidget *parent) : frmstammdaten(QStringLiteral("stzpau"), parent)
{
    setObjectName(QStringLiteral("stzpau"));
    cProgrammname = QStringLiteral("stzpau");
    setWindowTitle(QStringLiteral("Pausenmodelle"));
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.cursorSource = kTabelle;
    // getcboSuchValid passes the same order name when a rule is picked from the list, so both
    // places must agree.
    c.order = QStringLiteral("zpau_1");
    c.buffering = vz::db::Buffering::Table;
    DataEnvironment().cursors().append(c);
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);

    getZpau_nr = new getnummer(this);
    getZpau_nr->setObjectName(QStringLiteral("getZpau_nr"));
    getZpau_nr->setControlSource(QStringLiteral("zpau.zpau_nr"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zpau.bez"));
    getTyp = new getcombobox(this);
    getTyp->setObjectName(QStringLiteral("getTyp"));
    getTyp->setSpaltenbreiten(QStringLiteral("260,0"));
    // The second column holds the value and has width 0, so the user sees only the text. Picking
    // "gebuchte Pause" stores 2, as a number because of setWertAlsZahl. The numbers must stay
    // within the 0 to 3 that testen accepts.
    getTyp->setGebundeneSpalte(2);
    getTyp->setWertAlsZahl(true);
    getTyp->setZeilen(
        {{QStringLiteral("feste Pause"), 0}, {QStringLiteral("längere aus gebuchter und fester Pause"), 1},
            {QStringLiteral("gebuchte Pause"), 2}, {QStringLiteral("gestaffelt nach Arbeitszeit"), 3}});
    getTyp->setControlSource(QStringLiteral("zpau.typ"));
    // A time of day takes two fields, here vonpause and vonpausefv. That is why testen reads times
    // from the controls through zeittext and not from one field of the cursor.
    getVonpause = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("vonpause"), QStringLiteral("vonpausefv"));
    getBispause = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("bispause"), QStringLiteral("bispausefv"));
    // The labels speak of hours, but the field holds a whole number of minutes, and testen checks
    // it in that unit.
    getPausenzeit = new zeitstamm::getminuten(QStringLiteral("zpau.pausenzeit"), this);
    getPausenzeit->setObjectName(QStringLiteral("getPausenzeit"));
    getVonband = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("vonband"), QStringLiteral("vonbandfv"));
    getBisband = zeitstamm::zeitfeld(this, kTabelle, QStringLiteral("bisband"), QStringLiteral("bisbandfv"));

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 3);
    raster->addWidget(labAendernNeu, 0, 5, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 6);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getZpau_nr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 5);
    zeitstamm::zeile(raster, 4, QStringLiteral("Pausenart"), getTyp, 0, 3);
    zeitstamm::zeile(raster, 5, QStringLiteral("Pause von"), getVonpause);
    zeitstamm::zeile(raster, 5, QStringLiteral("bis"), getBispause, 2);
    zeitstamm::zeile(raster, 5, QStringLiteral("Dauer (Std.)"), getPausenzeit, 4);
    zeitstamm::zeile(raster, 6, QStringLiteral("Pausenband von"), getVonband);
    zeitstamm::zeile(raster, 6, QStringLiteral("bis"), getBisband, 2);
    raster->addWidget(new QLabel(QStringLiteral("Staffel nach Arbeitszeit (Std.)"), this), 7, 0, 1, 6);
    // Index i belongs to the fields with suffix i + 1 and to layout row 8 + i. The last pass, i =
    // 4, binds vonmin5, bismin5 and vbzeit5 in row 12.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        getVonmin[i] = new zeitstamm::getminuten(QStringLiteral("zpau.vonmin") + n, this);
        getVonmin[i]->setObjectName(QStringLiteral("getVonmin") + n);
        getBismin[i] = new zeitstamm::getminuten(QStringLiteral("zpau.bismin") + n, this);
        getBismin[i]->setObjectName(QStringLiteral("getBismin") + n);
        getVbzeit[i] = new zeitstamm::getminuten(QStringLiteral("zpau.vbzeit") + n, this);
        getVbzeit[i]->setObjectName(QStringLiteral("getVbzeit") + n);
        zeitstamm::zeile(raster, 8 + i, n + QStringLiteral(". von"), getVonmin[i]);
        zeitstamm::zeile(raster, 8 + i, QStringLiteral("bis"), getBismin[i], 2);
        zeitstamm::zeile(raster, 8 + i, QStringLiteral("Pause"), getVbzeit[i], 4);
    }
    // Row 13 lies just below the last grade and takes the spare height, which keeps the fields
    // together at the top. More grades would have to move it.
    raster->setRowStretch(13, 1);
}

stzpau::~stzpau() = default;

bool stzpau::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // Refilled before Refresh, because Refresh places the list on the current rule and needs the
    // new entries for that.
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    Refresh();
    return true;
}

void stzpau::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

void stzpau::getcboSuchValid()
{
    // The choice is passed on together with the order name before the base class handles it.
    zeitstamm::navigationGewaehlt(this, QStringLiteral("zpau_1"));
    frmstammdaten::getcboSuchValid();
}

bool stzpau::testen()
{
    // The base checks come first and the card rules run only if they pass. The session parameter
    // has no name because a pause rule refers to no other table.
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &, vz::db::Cursor &c) {
               // Checked in the order window, band, length. The chain ends at the first failure,
               // so the user deals with one problem at a time.
               if (!zeitstamm::spanneGueltig(zeitstamm::zeittext(getVonpause), zeitstamm::zeittext(getBispause),
                       QStringLiteral("Pausenfenster"))
                   || !zeitstamm::spanneGueltig(
                       zeitstamm::zeittext(getVonband), zeitstamm::zeittext(getBisband), QStringLiteral("Pausenband"))
                   || !zeitstamm::minutenGueltig(
                       c.value(QStringLiteral("pausenzeit")).toInt(), QStringLiteral("Pausendauer")))
                   return false;
               const int typ = c.value(QStringLiteral("typ")).toInt();
               // The box offers only 0 to 3, but the value comes from the row, which may hold
               // another number. Such a rule cannot be saved until a listed kind is chosen.
               if (typ < 0 || typ > 3) {
                   glFehler(QStringLiteral("Die Pausenart %1 gibt es nicht.").arg(typ));
                   return false;
               }
               // The grades are checked for every kind of pause, not just for "gestaffelt nach
               // Arbeitszeit". Wrong numbers in a grade therefore block saving even when the kind
               // is a fixed pause.
               for (int i = 1; i <= 5; ++i) {
                   const QString n = QString::number(i);
                   const int von = c.value(QStringLiteral("vonmin") + n).toInt();
                   const int bis = c.value(QStringLiteral("bismin") + n).toInt();
                   if (!zeitstamm::minutenGueltig(von, QStringLiteral("Staffel %1").arg(i))
                       || !zeitstamm::minutenGueltig(bis, QStringLiteral("Staffel %1").arg(i))
                       || !zeitstamm::minutenGueltig(
                           c.value(QStringLiteral("vbzeit") + n).toInt(), QStringLiteral("Staffel %1").arg(i)))
                       return false;
                   // Equal limits pass, so an unused grade with 0 and 0 is no obstacle. A grade
                   // from 360 to 300 minutes is refused with its number in the message. Each grade
                   // is judged on its own, without a look at its neighbours.
                   if (bis < von) {
                       glFehler(
                           QStringLiteral("Staffel %1: die Arbeitszeit bis liegt unter der Arbeitszeit von.").arg(i));
                       return false;
                   }
               }
               return true;
           });
}

bool stzpau::LoeschenTesten()
{
    // A day model can name two pause rules, so both fields are searched; a match in either one
    // protects the rule.
    return zeitstamm::kartenschutz(this, QStringLiteral("Pausenmodell"), kNummer,
        {zeitstamm::inTabelle(QStringLiteral("Tagesmodelle"), QStringLiteral("ztag"),
            {QStringLiteral("zpau_nr1"), QStringLiteral("zpau_nr2")})});
}

bool stzpau::Speichern()
{
    // The base save has finished by the time `danach` gets its result. The refill is handed over
    // as follow-up work, since a new rule or a changed name is not yet in the selection list.
    return zeitstamm::danach(
        this, frmstammdaten::Speichern(), [this] { zeitstamm::navigationFuellen(this, kTabelle, kNummer); });
}

bool stzpau::Loeschen()
{
    // Built like Speichern: the result of the base deletion goes in, and the refill takes the
    // deleted rule out of the list.
    return zeitstamm::danach(
        this, frmstammdaten::Loeschen(), [this] { zeitstamm::navigationFuellen(this, kTabelle, kNummer); });
}
