/*
 * Shows one control line of the working cursor curMast in a small form and writes the edited
 * values back into the same row. The constructor builds the fields; Load then puts curMast on the
 * wanted line, and MaskeFuellen and MaskeSpeichern both work on whatever row the cursor stands on,
 * so nothing may move it between them. MaskeSpeichern gathers the fields in a MastZeile, has it
 * checked and then replaces the values in the row in one call. No table is written here: the
 * result lives in curMast, and uebernommen tells the caller whether a write took place.
 */
#include "forms/shell/stmastbebe.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmaskensteuerung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>

namespace {

// Hands the widget back with its concrete type, so that creating, naming and assigning fit into
// one expression.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Limits a number field to four digits by mask and by length, so 0 to 9999. The sort key curMast_2
// gives x and y four characters each, so a longer number would not fit it.
getnumerisch6 *vierStellen(QWidget *eltern, const char *name)
{
    auto *f = mitName(new getnumerisch6(eltern), name);
    f->setMaske(QStringLiteral("9999"));
    f->setMaxLaenge(4);
    return f;
}

// Reads the digits alone and drops blanks, signs and separators: "1.200" gives 1200, and an empty
// field gives 0. With at most four characters in these fields, toInt cannot overflow.
int zahl(const geteingabefeld *f)
{
    QString t = f->text();
    t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return t.toInt();
}

} // namespace

// Brings the name into the form that Load compares and seeks with, trimmed and in capitals: "
// getName " becomes "GETNAME".
stmastbebe::stmastbebe(const QString &objektname, QWidget *parent)
    : frmstammdatendetail(QStringLiteral("stmastbebe"), parent), m_objektname(objektname.trimmed().toUpper())
{
    setWindowTitle(QStringLiteral("Maskensteuerung Details"));
    // the line lives in the working cursor of stmastbe, not in a table
    InitialSelectedAlias = QStringLiteral("curMast");
    lVerwerfenButton = false;
    resize(520, 420);

    // the number and name fields of the detail class have no use here
    for (QWidget *w : std::initializer_list<QWidget *>{getNr, getBez, Labfuehrungstext2, Labfuehrungstext3}) {
        // The base class still holds pointers to these widgets, so they are hidden and disabled,
        // not deleted.
        w->setVisible(false);
        w->setEnabled(false);
    }
    getNr->lKeyFeld = false;

    labObjekt = mitName(new labfuehrungstext(QStringLiteral("Objekt-Name"), this), "labObjekt");
    getObjektname = mitName(new saytext(this), "getObjektname");
    chkEnabled = mitName(new getkontroll(this), "chkEnabled");
    chkEnabled->setCaption(QStringLiteral("Enabled"));
    chkVisible = mitName(new getkontroll(this), "chkVisible");
    chkVisible->setCaption(QStringLiteral("Visible"));
    chkTabstop = mitName(new getkontroll(this), "chkTabstop");
    chkTabstop->setCaption(QStringLiteral("Tabstop"));
    chkPflicht = mitName(new getkontroll(this), "chkPflicht");
    chkPflicht->setCaption(QStringLiteral("Pflichtfeld"));
    labX = mitName(new labfuehrungstext(QStringLiteral("X"), this), "labX");
    getX = vierStellen(this, "getX");
    labY = mitName(new labfuehrungstext(QStringLiteral("Y"), this), "labY");
    getY = vierStellen(this, "getY");
    labDefault = mitName(new labfuehrungstext(QStringLiteral("Standardwert"), this), "labDefault");
    getDefault = mitName(new gettext30(this), "getDefault");
    labCaption = mitName(new labfuehrungstext(QStringLiteral("Führungstext"), this), "labCaption");
    getCaption = mitName(new gettext30(this), "getCaption");
    labTooltip = mitName(new labfuehrungstext(QStringLiteral("Tooltiptext"), this), "labTooltip");
    edtTooltip = mitName(new getmemo(this), "edtTooltip");
    labBreite = mitName(new labfuehrungstext(QStringLiteral("Breite"), this), "labBreite");
    getBreite = vierStellen(this, "getBreite");
    labHoehe = mitName(new labfuehrungstext(QStringLiteral("Höhe"), this), "labHoehe");
    getHoehe = vierStellen(this, "getHoehe");

    butSpeichernAbbrechen->Command1->setCaption(vz::kl::englischeBeschriftung() ? QStringLiteral("\\<OK")
                                                                                : QStringLiteral("\\<Weiter"));

    labAendernNeu->setGeometry(400, 8, 110, 20);
    Lin3d1->setGeometry(5, 30, 510, 2);
    labObjekt->setGeometry(10, 42, 110, 20);
    getObjektname->setGeometry(130, 42, 230, 22);
    chkEnabled->setGeometry(130, 72, 90, 20);
    chkVisible->setGeometry(230, 72, 90, 20);
    chkTabstop->setGeometry(330, 72, 90, 20);
    chkPflicht->setGeometry(420, 72, 95, 20);
    labX->setGeometry(10, 102, 110, 20);
    getX->setGeometry(130, 102, 60, 22);
    labY->setGeometry(220, 102, 40, 22);
    getY->setGeometry(270, 102, 60, 22);
    labDefault->setGeometry(10, 132, 110, 20);
    getDefault->setGeometry(130, 132, 230, 22);
    labCaption->setGeometry(10, 162, 110, 20);
    getCaption->setGeometry(130, 162, 230, 22);
    labTooltip->setGeometry(10, 192, 110, 20);
    edtTooltip->setGeometry(130, 192, 380, 90);
    labBreite->setGeometry(10, 292, 110, 20);
    getBreite->setGeometry(130, 292, 60, 22);
    labHoehe->setGeometry(220, 292, 40, 22);
    getHoehe->setGeometry(270, 292, 60, 22);
    Lin3d2->setGeometry(5, 370, 510, 2);
    butSpeichernAbbrechen->setGeometry(300, 380, 210, 30);
}

stmastbebe::~stmastbebe() = default;

vz::db::Cursor *stmastbebe::curMast() const
{
    return cursor(QStringLiteral("curMast"));
}

// Keeps the current row if its name already matches, because a seek could land on another line of
// the same name. Otherwise it seeks in the order curMast_1. The base class loads only after a hit,
// so MaskeFuellen and MaskeSpeichern can count on the cursor standing on the line.
bool stmastbebe::Load()
{
    vz::db::Cursor *c = curMast();
    bool gefunden = c && c->onRow()
        && c->value(QStringLiteral("objektname")).toString().trimmed().toUpper() == m_objektname;
    if (c && !gefunden && !m_objektname.isEmpty()) {
        const QString order = c->order();
        if (c->setOrder(QStringLiteral("curMast_1")).ok()) {
            const auto treffer = c->seek(m_objektname, vz::db::SeekMode::Exact, false);
            gefunden = treffer.ok() && *treffer;
        }
        // Only a miss puts the former order back; after a hit curMast stays in curMast_1.
        if (!gefunden)
            (void)c->setOrder(order);
    }
    if (!gefunden) {
        glFehler(QStringLiteral("Fehler beim Lesen der curMast. Das Programm kann nicht fortgesetzt werden!"));
        return false;
    }
    return frmstammdatendetail::Load();
}

bool stmastbebe::Init()
{
    // the line is always edited, never made
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
    return frmstammdatendetail::Init();
}

// Reads from the row that Load found, without searching again. Texts are trimmed so that padding
// blanks do not show up in the fields.
bool stmastbebe::MaskeFuellen()
{
    const vz::db::Cursor *c = curMast();
    if (!c)
        return false;
    getObjektname->setWert(c->value(QStringLiteral("objektname")).toString().trimmed());
    chkEnabled->setWert(c->value(QStringLiteral("lenabled")).toBool());
    chkVisible->setWert(c->value(QStringLiteral("lvisible")).toBool());
    chkTabstop->setWert(c->value(QStringLiteral("ltabstop")).toBool());
    chkPflicht->setWert(c->value(QStringLiteral("lpflicht")).toBool());
    getX->setWert(c->value(QStringLiteral("xpos")).toInt());
    getY->setWert(c->value(QStringLiteral("ypos")).toInt());
    getDefault->setWert(c->value(QStringLiteral("defaultwert")).toString().trimmed());
    getCaption->setWert(c->value(QStringLiteral("objcaption")).toString().trimmed());
    edtTooltip->setWert(c->value(QStringLiteral("objtooltip")).toString().trimmed());
    getBreite->setWert(c->value(QStringLiteral("objwidth")).toInt());
    getHoehe->setWert(c->value(QStringLiteral("objheight")).toInt());
    chkEnabled->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns true only when the row was written. Each refusal returns false before m_uebernommen is
// set and leaves the typed values in the fields.
bool stmastbebe::MaskeSpeichern()
{
    vz::db::Cursor *c = curMast();
    if (!c || !c->onRow())
        return false;
    MastZeile z;
    // The name comes from the row, not from a field, and is missing from the replace below: it is
    // there for the check alone, and the line keeps its key in curMast_1.
    z.objektname = c->value(QStringLiteral("objektname")).toString().trimmed();
    z.enabled = chkEnabled->isChecked();
    z.visible = chkVisible->isChecked();
    z.tabstop = chkTabstop->isChecked();
    z.pflicht = chkPflicht->isChecked();
    z.x = zahl(getX);
    z.y = zahl(getY);
    z.defaultwert = getDefault->text().trimmed();
    z.caption = getCaption->text().trimmed();
    QString tooltip = edtTooltip->toPlainText();
    // Takes the blanks around a break along with it, and a run of breaks as one: "Eins \r\n\r\n
    // Zwei" becomes "Eins Zwei".
    tooltip.replace(QRegularExpression(QStringLiteral("\\s*[\r\n]+\\s*")), QStringLiteral(" "));
    z.tooltip = tooltip.trimmed();
    z.breite = zahl(getBreite);
    z.hoehe = zahl(getHoehe);

    const auto sitzung = datensitzung();
    // Without a session the check falls back to a width of 255.
    const int memobreite = sitzung ? sitzung->settings().memoWidth : 255;
    // Checked before the replace, so that a refused line leaves the row in curMast untouched. An
    // empty text means that the line is accepted.
    if (const QString fehler = glMastZeilePruefen(z, 0, memobreite); !fehler.isEmpty()) {
        glFehler(fehler);
        return false;
    }
    // One call for all values, so the row's place in curMast_2 follows when x or y changes.
    const vz::db::Status s = c->replace({{QStringLiteral("lenabled"), z.enabled},
                                         {QStringLiteral("lvisible"), z.visible},
                                         {QStringLiteral("ltabstop"), z.tabstop},
                                         {QStringLiteral("lpflicht"), z.pflicht},
                                         {QStringLiteral("xpos"), z.x},
                                         {QStringLiteral("ypos"), z.y},
                                         {QStringLiteral("defaultwert"), z.defaultwert},
                                         {QStringLiteral("objcaption"), z.caption},
                                         {QStringLiteral("objtooltip"), z.tooltip},
                                         {QStringLiteral("objwidth"), z.breite},
                                         {QStringLiteral("objheight"), z.hoehe}});
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    m_uebernommen = true;
    return true;
}
