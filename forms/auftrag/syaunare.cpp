/*
 * Recalculates order headers, either for one order named in the environment or for a range typed
 * into a modal window. Init decides between the two: with a direct key it runs the calculation and
 * returns false, otherwise the window stays and its button leads to starten. Both paths make the
 * form's data session the current one before they call the calculation. The range path alone
 * reports progress and shows a result.
 */
#include "forms/auftrag/syaunare.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/buchutil/auftragnachberechnung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/umgebung/umgebung.h"

void syaunareAnmelden()
{
    // The form is local to the opener function, so each opening builds a new one and destroys it
    // once runModal returns.
    vz::kl::formAnmelden(QStringLiteral("syaunare"), [](const QVariantList &) {
        syaunare form;
        vz::ui::formRunner().runModal(form);
    });
}

syaunare::syaunare(QWidget *parent) : frmbasisform(QStringLiteral("syaunare"), parent)
{
    setWindowTitle(QStringLiteral("Aufträge nachberechnen"));
    setModal(true);

    vz::db::CursorObject kopf;
    kopf.name = QStringLiteral("auftkopf");
    kopf.cursorSource = QStringLiteral("auftkopf");
    kopf.database = vz::db::kDatabaseFile;
    kopf.order = QStringLiteral("auftkopf_1");
    DataEnvironment().cursors().append(kopf);

    labVon = new labfuehrungstext(QStringLiteral("von Auftrag"), this);
    labVon->setObjectName(QStringLiteral("labVon"));
    getVon = new gettext20(this);
    getVon->setObjectName(QStringLiteral("getVon"));
    labBis = new labfuehrungstext(QStringLiteral("bis Auftrag"), this);
    labBis->setObjectName(QStringLiteral("labBis"));
    getBis = new gettext20(this);
    getBis->setObjectName(QStringLiteral("getBis"));
    butStarten = new cmdbutton(this);
    butStarten->setObjectName(QStringLiteral("butStarten"));
    butStarten->setCaption(QStringLiteral("\\<Nachberechnen"));
    butStarten->setClick([this](bool) { starten(); });

    resize(420, 140);
    labVon->setGeometry(10, 14, 90, 20);
    getVon->setGeometry(105, 10, 200, 24);
    labBis->setGeometry(10, 46, 90, 20);
    getBis->setGeometry(105, 42, 200, 24);
    butStarten->setGeometry(105, 90, 200, 30);
}

syaunare::~syaunare() = default;

bool syaunare::Init()
{
    if (!frmbasisform::Init())
        return false;
    // An empty result means that no direct order was asked for, and the window then opens for a
    // range.
    const auto direkt = vz::buch::nachberechnungDirekt(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    if (!direkt)
        return true;
    vz::db::CurrentSessionScope aktuell(datensitzung()); // the run works on the form's session
    vz::buch::auftraegeNachberechnen({*direkt});
    return false;
}

bool syaunare::starten()
{
    vz::db::CurrentSessionScope aktuell(datensitzung()); // the run works on the form's session
    const QStringList auftraege =
        vz::buch::auftraegeImBereich(*datensitzung(), getVon->wert().toString(), getBis->wert().toString());
    if (auftraege.isEmpty()) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        getVon->setFocus();
        return false;
    }
    // Disabled during the run so that a click handled while progress is drawn cannot start a
    // second run.
    butStarten->setEnabled(false);
    // The callback receives position before count, while glFortschritt takes the count first,
    // hence the swapped arguments.
    const vz::buch::Nachberechnung e = vz::buch::auftraegeNachberechnen(auftraege, [](int position, int anzahl) {
        glFortschritt(anzahl, position, QStringLiteral("Aufträge werden nachberechnet"));
    });
    // The progress display goes first, so it no longer stands when the result message appears.
    glFortschrittAus();
    butStarten->setEnabled(true);
    glMeldung(vz::buch::nachberechnungMeldung(e));
    return true;
}
