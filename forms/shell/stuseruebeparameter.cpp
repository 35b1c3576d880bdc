#include "forms/shell/stuseruebeparameter.h"

#include "klassen/projekt/suchenfeld.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

QString standardlagerEintragen(const QString &memo, const QString &lager)
{
    static const QString schluessel = QStringLiteral("BenutzerStandardLager");
    const QString neueZeile = schluessel + QLatin1Char('=') + lager;
    const bool mitLager = !ohneRandBlanks(lager).isEmpty();
    QString out;
    bool ersetzt = false;
    for (const QString &zeile : umgebung::MemoZeilen(memo)) {
        if (zeile.left(schluessel.size()).toUpper() == schluessel.toUpper()) {
            ersetzt = true;
            if (mitLager)
                out += neueZeile + QLatin1Char('\r');
            continue;
        }
        out += zeile + QLatin1Char('\r');
    }
    if (!ersetzt && mitLager)
        out += neueZeile + QLatin1Char('\r');
    return out;
}

} // namespace vz::kl

namespace {

template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

stuseruebeparameter::stuseruebeparameter(frmbasisform &aufrufer, const QString &modus, QWidget *parent)
    : frmbasisform(QStringLiteral("stuseruebeparameter"), parent), m_modus(vz::ohneRandBlanks(modus).toUpper())
{
    setObjectName(QStringLiteral("stuseruebeparameter"));
    setWindowTitle(QStringLiteral("Benutzerverwaltung - Parameter"));
    setModal(true);
    cProgrammname = QStringLiteral("stuseruebeparameter");
    datenumgebungImAufrufer(aufrufer.datensitzung());
    {
        // the store table, read only, for the store lookup
        vz::db::CursorObject lage;
        lage.name = QStringLiteral("Cursor1");
        lage.database = vz::db::kDatabaseFile;
        lage.cursorSource = QStringLiteral("lage");
        lage.order = QStringLiteral("lage_1");
        lage.readOnly = true;
        lage.buffering = vz::db::Buffering::None;
        DataEnvironment().cursors().append(lage);
    }
    InitialSelectedAlias = QStringLiteral("gluser");
    F10 = [this] {
        if (butSpeichern->isEnabled())
            speichern();
    };
    resize(560, 420);

    auto *boxParameter = mitName(new box3d(this), "boxParameter");
    boxParameter->setGeometry(10, 18, 540, 220);
    mitName(new labrahmentext(QStringLiteral(" Paramter "), this), "labParameter")->setGeometry(20, 10, 80, 16);
    getMini = mitName(new getmemo(this), "getMini");
    getMini->setGeometry(20, 30, 520, 198);

    auto *labLager = mitName(new labfuehrungstext(QStringLiteral("Standardlager"), this), "labLager");
    labLager->setGeometry(20, 252, 100, 18);
    suchenLage = mitName(vz::kl::suchenErzeugen(QStringLiteral("suchenlage"), this), "suchenLage");
    suchenLage->setToolTip(QStringLiteral("Standardlager für Benutzer bei Auswahl"));
    suchenLage->textfeld()->setToolTip(suchenLage->toolTip());
    suchenLage->setGeometry(125, 250, 290, 22);
    labLager->setBuddy(suchenLage->textfeld());
    butHinzufuegen = mitName(new cmdbutton(this), "butHinzufuegen");
    butHinzufuegen->setCaption(QStringLiteral("\\<hinzufügen"));
    butHinzufuegen->setGeometry(425, 248, 115, 26);
    butHinzufuegen->setClick([this](bool) { fuellenmini(); });

    mitName(new labfuehrungstext(QStringLiteral("Filter auf Betriebe mit Recht zur Bearbeitung setzen"), this),
            "labFilter")
        ->setGeometry(20, 290, 400, 18);
    chkAuftnurfirm = mitName(new getkontroll(this), "chkAuftnurfirm");
    chkAuftnurfirm->setCaption(QStringLiteral("Aufträge"));
    chkAuftnurfirm->setGeometry(20, 312, 120, 20);
    chkPersnurfirm = mitName(new getkontroll(this), "chkPersnurfirm");
    chkPersnurfirm->setCaption(QStringLiteral("Personal"));
    chkPersnurfirm->setGeometry(150, 312, 120, 20);
    chkPersnurfirm->setEnabled(false);
    chkFumanurfirm = mitName(new getkontroll(this), "chkFumanurfirm");
    chkFumanurfirm->setCaption(QStringLiteral("Fuhrpark / Maschinen"));
    chkFumanurfirm->setGeometry(280, 312, 200, 20);
    chkFumanurfirm->setEnabled(false);

    auto knopf = [this](const char *name, const char *caption, int x) {
        auto *b = mitName(new cmdbutton(this), name);
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(x, 370, 110, 28);
        return b;
    };
    butSpeichern = knopf("butSpeichern", "\\<speichern", 200);
    butSpeichern->setClick([this](bool) { speichern(); });
    butBearbeiten = knopf("butBearbeiten", "b\\<earbeiten", 320);
    butBearbeiten->setClick([this](bool) { maskefuellen(); });
    butAbbrechen = knopf("butAbbrechen", "A\\<bbrechen", 440);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    labNurLesen = mitName(new labfuehrungstext(QStringLiteral("Nur Lesen eingeschaltet"), this), "labNurLesen");
    labNurLesen->setGeometry(20, 375, 170, 18);
    labNurLesen->hide();
}

stuseruebeparameter::~stuseruebeparameter() = default;

bool stuseruebeparameter::Init()
{
    if (!frmbasisform::Init())
        return false;
    m_nurLesen = m_modus == QLatin1String("L") || nStatus != 2;
    if (m_nurLesen) {
        labNurLesen->show();
        butSpeichern->setEnabled(false);
        butHinzufuegen->setEnabled(false);
    }
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    maskefuellen();
    suchenLage->leeren();
    return true;
}

void stuseruebeparameter::maskefuellen()
{
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return;
    getMini->setWert(u->value(QStringLiteral("mini")).toString());
    chkAuftnurfirm->setWert(u->value(QStringLiteral("auftnurfirm")).toBool());
    chkPersnurfirm->setWert(u->value(QStringLiteral("persnurfirm")).toBool());
    chkFumanurfirm->setWert(u->value(QStringLiteral("fumanurfirm")).toBool());
}

void stuseruebeparameter::fuellenmini()
{
    if (!butHinzufuegen->isEnabled())
        return;
    const QString lager = suchenLage->schluesselLeer() ? QString() : suchenLage->schluesselText();
    getMini->setWert(vz::kl::standardlagerEintragen(getMini->wert().toString(), lager));
}

bool stuseruebeparameter::speichern()
{
    if (m_nurLesen || !butSpeichern->isEnabled())
        return false;
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    const vz::db::RowValues werte{
        {QStringLiteral("mini"), getMini->wert().toString()},
        {QStringLiteral("auftnurfirm"), chkAuftnurfirm->wert().toBool()},
        {QStringLiteral("persnurfirm"), chkPersnurfirm->wert().toBool()},
        {QStringLiteral("fumanurfirm"), chkFumanurfirm->wert().toBool()},
    };
    const vz::db::Status s = u->replace(werte);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    if (!tabelleWaehlen(QStringLiteral("gluser")) || !glTableUpdate(QStringLiteral("gluser"))) {
        // the refusal is shown; the form stays open with what was typed
        glTableRevert(QStringLiteral("gluser"));
        return false;
    }
    closeForm(QDialog::Accepted);
    return true;
}
