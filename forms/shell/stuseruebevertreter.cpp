/*
 * Edits the deputy's data in the ve_ fields of the current gluser row. Init settles read-only mode
 * and has maskefuellen copy the row into the input fields; speichern copies them back, updates the
 * table and closes the form. Both directions list the same seven fields by name, so a further
 * field has to be added to both, besides being created in the constructor.
 */
#include "forms/shell/stuseruebevertreter.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"

namespace {

// Returns the widget itself, so that a call such as setGeometry can follow directly. The name is
// read as Latin-1, which plain ASCII names satisfy.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Creates and places the widgets without reading the row; the fields stay empty until Init calls
// maskefuellen.
stuseruebevertreter::stuseruebevertreter(frmbasisform &aufrufer, const QString &modus, QWidget *parent)
    : frmbasisform(QStringLiteral("stuseruebevertreter"), parent), m_modus(vz::ohneRandBlanks(modus).toUpper())
{
    setObjectName(QStringLiteral("stuseruebevertreter"));
    setWindowTitle(QStringLiteral("Benutzerverwaltung - Vertreter"));
    setModal(true);
    cProgrammname = QStringLiteral("stuseruebevertreter");
    datenumgebungImAufrufer(aufrufer.datensitzung());
    InitialSelectedAlias = QStringLiteral("gluser");
    // Tied to the button's state, so the key cannot save when the form is read only.
    F10 = [this] {
        if (butSpeichern->isEnabled())
            speichern();
    };
    resize(480, 330);

    auto *boxAnschrift = mitName(new box3d(this), "boxAnschrift");
    boxAnschrift->setGeometry(10, 18, 460, 135);
    mitName(new labrahmentext(QStringLiteral(" Anschrift "), this), "labAnschrift")->setGeometry(20, 10, 90, 16);
    auto *boxTelefon = mitName(new box3d(this), "boxTelefon");
    boxTelefon->setGeometry(10, 170, 460, 105);
    mitName(new labrahmentext(QStringLiteral(" Telefon "), this), "labTelefon")->setGeometry(20, 162, 80, 16);

    // Places a caption and its input field as one line and makes the field the caption's buddy.
    // The caption sits 2 pixels lower than the field. Lines are 28 apart: 32 to 116 in the address
    // box, 184 to 240 in the phone box. The field must already exist when this is called.
    auto zeile = [this](const char *name, const QString &caption, QWidget *feld, int y, int breite) {
        auto *l = mitName(new labfuehrungstext(caption, this), name);
        l->setGeometry(20, y + 2, 90, 18);
        feld->setGeometry(115, y, breite, 22);
        l->setBuddy(feld);
    };
    getVeAnrede = mitName(new gettext20(this), "getVeAnrede");
    zeile("labVeAnrede", QStringLiteral("Anrede"), getVeAnrede, 32, 150);
    getVeName1 = mitName(new gettext30(this), "getVeName1");
    zeile("labVeName1", QStringLiteral("Name"), getVeName1, 60, 220);
    getVeName2 = mitName(new gettext30(this), "getVeName2");
    zeile("labVeName2", QStringLiteral("Vorname"), getVeName2, 88, 220);
    getVeZimmer = mitName(new gettext20(this), "getVeZimmer");
    zeile("labVeZimmer", QStringLiteral("Zimmer"), getVeZimmer, 116, 150);
    getVeTel1 = mitName(new gettext20(this), "getVeTel1");
    zeile("labVeTel1", QStringLiteral("dienstlich"), getVeTel1, 184, 150);
    getVeTel2 = mitName(new gettext20(this), "getVeTel2");
    zeile("labVeTel2", QStringLiteral("privat"), getVeTel2, 212, 150);
    getVeFax = mitName(new gettext20(this), "getVeFax");
    zeile("labVeFax", QStringLiteral("Fax dienstl."), getVeFax, 240, 150);

    auto knopf = [this](const char *name, const char *caption, int x) {
        auto *b = mitName(new cmdbutton(this), name);
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(x, 290, 110, 28);
        return b;
    };
    butSpeichern = knopf("butSpeichern", "\\<speichern", 120);
    butSpeichern->setClick([this](bool) { speichern(); });
    butBearbeiten = knopf("butBearbeiten", "b\\<earbeiten", 240);
    // Reads the row again and so replaces whatever was typed but not saved.
    butBearbeiten->setClick([this](bool) { maskefuellen(); });
    butAbbrechen = knopf("butAbbrechen", "A\\<bbrechen", 360);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    labNurLesen = mitName(new labfuehrungstext(QStringLiteral("Nur Lesen eingeschaltet"), this), "labNurLesen");
    labNurLesen->setGeometry(280, 32, 180, 18);
    labNurLesen->hide();
}

stuseruebevertreter::~stuseruebevertreter() = default;

// The base class runs first, because nStatus is evaluated right after it.
bool stuseruebevertreter::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Mode "L" locks saving whatever the status is, and a status other than 2 locks it whatever
    // the mode is. Only the save button is disabled here, not the input fields.
    m_nurLesen = m_modus == QLatin1String("L") || nStatus != 2;
    if (m_nurLesen) {
        labNurLesen->show();
        butSpeichern->setEnabled(false);
    }
    // Checked here although maskefuellen checks it too: that method returns silently, whereas Init
    // has to report that there is no user to show.
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    maskefuellen();
    return true;
}

// Leaves the fields as they are when the cursor is not on a row. Blanks at the edges are removed,
// so padding from the table does not get into the input.
void stuseruebevertreter::maskefuellen()
{
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return;
    getVeAnrede->setWert(vz::ohneRandBlanks(u->text("ve_anrede")));
    getVeName1->setWert(vz::ohneRandBlanks(u->text("ve_name1")));
    getVeName2->setWert(vz::ohneRandBlanks(u->text("ve_name2")));
    getVeZimmer->setWert(vz::ohneRandBlanks(u->text("ve_zimmer")));
    getVeTel1->setWert(vz::ohneRandBlanks(u->text("ve_tel1")));
    getVeTel2->setWert(vz::ohneRandBlanks(u->text("ve_tel2")));
    getVeFax->setWert(vz::ohneRandBlanks(u->text("ve_fax")));
}

bool stuseruebevertreter::speichern()
{
    // Callers can reach this method without the button, so the lock is tested again here.
    if (m_nurLesen || !butSpeichern->isEnabled())
        return false;
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    // Takes the common base class, so that one helper serves fields of both lengths.
    const auto text = [](const geteingabefeld *f) { return vz::ohneRandBlanks(f->text()); };
    // All seven values are written each time, changed or not; a field that was emptied therefore
    // clears the stored value.
    const vz::db::RowValues werte{
        {QStringLiteral("ve_anrede"), text(getVeAnrede)}, {QStringLiteral("ve_name1"), text(getVeName1)},
        {QStringLiteral("ve_name2"), text(getVeName2)},   {QStringLiteral("ve_zimmer"), text(getVeZimmer)},
        {QStringLiteral("ve_tel1"), text(getVeTel1)},     {QStringLiteral("ve_tel2"), text(getVeTel2)},
        {QStringLiteral("ve_fax"), text(getVeFax)},
    };
    // A refusal at this point returns before the table update, with the form still open.
    const vz::db::Status s = u->replace(werte);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    // The order of the two calls counts: without a selected gluser no update is tried, and the row
    // is reverted just as after a refused update.
    if (!tabelleWaehlen(QStringLiteral("gluser")) || !glTableUpdate(QStringLiteral("gluser"))) {
        // the refusal is shown; the form stays open with what was typed
        glTableRevert(QStringLiteral("gluser"));
        return false;
    }
    // Reached only after the table has taken the update, so Accepted tells the caller that the
    // data were written.
    closeForm(QDialog::Accepted);
    return true;
}
