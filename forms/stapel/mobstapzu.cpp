/*
 * Gives one batch, named by its number in the first argument, a person. The constructor binds the
 * form to the session in use and builds the controls, Init reads the batch head and returns false
 * when there is none, and Speichern hands the chosen key to the batch library. The form closes
 * itself only after a save that went through, so a refused one can be corrected and tried again.
 */
#include "forms/stapel/mobstapzu.h"
#include "forms/stapel/stapelaktionanzeige.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/umgebung/umgebung.h"

#include <QLabel>

namespace {
const QString kProgramm = QStringLiteral("vemokomobbe");
}

mobstapzu::mobstapzu(const QVariantList &argumente, QWidget *parent) : frmbasisform(QStringLiteral("mobstapzu"), parent)
{
    setObjectName(QStringLiteral("MOBPERSZU"));
    setWindowTitle(QStringLiteral("Stapel zuordnen "));
    cProgrammname = kProgramm;
    // Without an argument m_stapel stays 0, and toLongLong also gives 0 for text that is no
    // number; Init then looks for batch 0.
    if (!argumente.isEmpty())
        m_stapel = argumente.front().toLongLong();
    datenumgebungImAufrufer(vz::db::currentSession());
    resize(420, 170);

    labStapel = new QLabel(QStringLiteral("Stapel %1").arg(m_stapel), this);
    labStapel->setObjectName(QStringLiteral("labStapel"));
    labStapel->setGeometry(10, 10, 200, 20);
    auto *labDatum = new labfuehrungstext(QStringLiteral("Datum"), this);
    labDatum->setGeometry(10, 40, 90, 20);
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(100, 40, 90, 22);
    getDatum->setReadOnly(true);
    getDatum->setEnabled(false);
    auto *labPers = new labfuehrungstext(QStringLiteral("Mitarbeiter"), this);
    labPers->setGeometry(10, 70, 90, 20);
    Suchenpers = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    Suchenpers->setObjectName(QStringLiteral("Suchenpers"));
    Suchenpers->setGeometry(100, 68, 310, 24);

    butSpeichern = new cmdbutton(this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butSpeichern->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichern->setGeometry(200, 130, 100, 26);
    butSpeichern->setClick([this](bool) { Speichern(); });
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("\\<Abbrechen"));
    butAbbrechen->setGeometry(310, 130, 100, 26);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    // F10 takes the same path as the button; the result can be dropped because Speichern closes
    // the form itself.
    F10 = [this] { Speichern(); };
}

mobstapzu::~mobstapzu() = default;

bool mobstapzu::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The result has two levels: the outer one fails when reading failed, the inner one is empty
    // when the read worked but found no head. Hence the two checks before the date is taken.
    auto kopf = vz::stap::stapelKopfLesen(*sitzung, m_stapel);
    if (!kopf) {
        glDatenfehler(kopf.error());
        return false;
    }
    if (!*kopf) {
        glMeldung(QStringLiteral("Der Stapel %1 ist nicht mehr vorhanden.").arg(m_stapel));
        return false;
    }
    getDatum->setDatum((*kopf)->dispdat);
    return true;
}

bool mobstapzu::Speichern()
{
    // Disabled while the call runs, so that a second click cannot start another save, and enabled
    // again before the result is judged, so that a refusal leaves it usable. Dereferencing
    // datensitzung() relies on Init having found a session.
    butSpeichern->setEnabled(false);
    const auto r = vz::stap::stapelPersonZuordnen(*datensitzung(), m_stapel, Suchenpers->schluesselText());
    butSpeichern->setEnabled(true);
    if (!vz::stapel::aktionGelungen(r))
        return false;
    Verlassen();
    return true;
}

void mobstapzuAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("mobstapzu"), [](const QVariantList &argumente) {
        mobstapzu form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
