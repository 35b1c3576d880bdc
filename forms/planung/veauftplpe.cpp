#include "forms/planung/veauftplpe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"
#include "programs/planutil/plandialoge.h"
#include "programs/umgebung/umgebung.h"

veauftplpe::veauftplpe(QWidget *parent) : frmbasisform(QStringLiteral("veauftplpe"), parent)
{
    setObjectName(QStringLiteral("veauftplpe"));
    cProgrammname = QStringLiteral("veauftplte");
    setWindowTitle(QStringLiteral("Mitarbeiter in Planung ändern"));
    setModal(true);
    vz::db::CursorObject pers;
    pers.name = QStringLiteral("Cursor1");
    pers.database = vz::db::kDatabaseFile;
    pers.cursorSource = QStringLiteral("pers");
    pers.order = QStringLiteral("pers_1");
    pers.readOnly = true;
    DataEnvironment().cursors() = {pers};
    InitialSelectedAlias = QStringLiteral("pers");

    const QString tip = QStringLiteral("Verantwortlicher Mitarbeiter");
    labZuordnung = new labfuehrungstext(
        QStringLiteral("Neue Zuordnung verantwortliche Mitarbeiter für markierte Datensätze:"), this);
    labZuordnung->setObjectName(QStringLiteral("labZuordnung"));
    labZuordnung->setGeometry(10, 10, 420, 20);
    const auto person = [&](const QString &beschriftung, const char *name, int y, labfuehrungstext *&label) {
        label = new labfuehrungstext(beschriftung, this);
        label->setGeometry(10, y + 2, 95, 20);
        vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setToolTip(tip);
        f->textfeld()->setToolTip(tip);
        f->setGeometry(110, y, 320, 22);
        return f;
    };
    getPers = person(QStringLiteral("Verantwortlilch"), "getPers", 38, labVerantwortlich);
    getPers2 = person(QStringLiteral("Vertreter"), "getPers2", 66, labVertreter);
    labHinweis = new labfuehrungstext(QStringLiteral("(leer = keine Zuordnung zu verantwortlichem Mitarbeiter)"), this);
    labHinweis->setObjectName(QStringLiteral("labHinweis"));
    labHinweis->setGeometry(110, 92, 320, 20);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiter = butWeiterAbbrechen->Command1;
    butAbbrechen = butWeiterAbbrechen->Command2;
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(120, 122, 200, 30);
    resize(440, 162);
}

veauftplpe::~veauftplpe() = default;

void veauftplpe::Weiter()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"),
                          vz::plan::planPersonenAntwort(getPers->schluesselText(), getPers2->schluesselText()));
    Verlassen();
}

void veauftplpe::Abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}

void veauftplpeAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftplpe"), [](const QVariantList &) {
        veauftplpe f;
        vz::ui::formRunner().runModal(f);
    });
}
