#include "forms/planung/veauftplte.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/planutil/plandialoge.h"
#include "programs/umgebung/umgebung.h"

veauftplte::veauftplte(QWidget *parent) : frmbasisform(QStringLiteral("veauftplte"), parent)
{
    setObjectName(QStringLiteral("veauftplte"));
    cProgrammname = QStringLiteral("veauftplte");
    setWindowTitle(QStringLiteral("Termin Planung ändern"));
    setModal(true);
    labZeitraum = new labfuehrungstext(QStringLiteral("Neuer Ausführungszeitraum für markierte Datensätze:"), this);
    labZeitraum->setObjectName(QStringLiteral("labZeitraum"));
    labZeitraum->setGeometry(10, 10, 330, 20);
    const auto datumsfeld = [this](const QString &beschriftung, const char *name, int y) {
        auto *l = new labfuehrungstext(beschriftung, this);
        l->setGeometry(10, y + 2, 35, 20);
        auto *f = new getdatumkalenderwtag(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(50, y, 220, 24);
        return f;
    };
    getVon = datumsfeld(QStringLiteral("Von"), "getVon", 38);
    getBis = datumsfeld(QStringLiteral("Bis"), "getBis", 68);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiter = butWeiterAbbrechen->Command1;
    butAbbrechen = butWeiterAbbrechen->Command2;
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(70, 105, 200, 30);
    resize(345, 145);
}

veauftplte::~veauftplte() = default;

void veauftplte::Weiter()
{
    const QDate von = getVon->getDatum->datum();
    const QDate bis = getBis->getDatum->datum();
    if (const QString meldung = vz::plan::planTerminPruefen(von, bis, vz::Clock::today()); !meldung.isEmpty()) {
        glMeldung(meldung);
        getVon->getDatum->setFocus(Qt::OtherFocusReason);
        return;
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), vz::plan::planTerminAntwort(von, bis));
    Verlassen();
}

void veauftplte::Abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}

void veauftplteAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftplte"), [](const QVariantList &) {
        veauftplte f;
        vz::ui::formRunner().runModal(f);
    });
}
