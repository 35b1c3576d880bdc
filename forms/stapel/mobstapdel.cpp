/*
 * Asks for a batch number range and passes the answer to the caller through the setting `ToAwKey`.
 * Both the field check and Ok parse the input with stapelBereichAusEingabe, so the rules for a
 * valid range are in one place. The setting is written before the dialog closes.
 */
#include "forms/stapel/mobstapdel.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/umgebung/umgebung.h"

namespace {

void ergebnis(const QString &wert)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), wert);
}

} // namespace

mobstapdel::mobstapdel(QWidget *parent) : frmbasisform(QStringLiteral("mobstapdel"), parent)
{
    setObjectName(QStringLiteral("mobstapdel"));
    setWindowTitle(QStringLiteral("Stapel löschen"));
    cProgrammname = QStringLiteral("vehauptbuchung");
    datenumgebungImAufrufer(vz::db::currentSession());
    resize(300, 130);

    const auto feld = [this](const char *name, const char *text, int y) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(10, y, 120, 20);
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaxLength(6);
        f->setGeometry(140, y, 80, 22);
        f->setWert(QStringLiteral("0"));
        return f;
    };
    getvonnr = feld("getvonnr", "Von Stapelnummer", 10);
    getbisnr = feld("getbisnr", "Bis Stapelnummer", 40);
    getbisnr->zusatzValid = [this] {
        QString meldung;
        // Only the reversed range, such as 20 to 10, holds the focus here. Other input errors pass
        // and are reported by Ok, so the user can still move on to correct the first field. The
        // comparison depends on the exact message text, so a change of wording in
        // stapelBereichAusEingabe must be repeated here.
        if (!vz::stap::stapelBereichAusEingabe(getvonnr->text(), getbisnr->text(), &meldung)
            && meldung == QStringLiteral("Bis Stapel-Nr. ist kleiner als Von Stapel-Nr.")) {
            glMeldung(meldung);
            return false;
        }
        return true;
    };

    butOk = new cmdbutton(this);
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setCaption(QStringLiteral("\\<OK"));
    butOk->setGeometry(80, 90, 100, 26);
    butOk->setClick([this](bool) { Ok(); });
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("\\<Abbrechen"));
    butAbbrechen->setGeometry(190, 90, 100, 26);
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
}

mobstapdel::~mobstapdel() = default;

bool mobstapdel::Init()
{
    return frmbasisform::Init();
}

void mobstapdel::Ok()
{
    // The result is emptied first, so refused input or a "no" to the question cannot leave an
    // earlier range behind.
    ergebnis(QString());
    QString meldung;
    const auto bereich = vz::stap::stapelBereichAusEingabe(getvonnr->text(), getbisnr->text(), &meldung);
    if (!bereich) {
        glMeldung(meldung);
        return;
    }
    // For 12 to 15 a "yes" stores "00000012;00000015". A "no" also closes the dialog, with the
    // empty result set above.
    if (glFrageJN(vz::stap::stapelBereichFrage(*bereich)))
        ergebnis(vz::stap::stapelBereichSchluessel(*bereich));
    Verlassen();
}

void mobstapdel::Abbrechen()
{
    ergebnis(QString());
    Verlassen();
}

void mobstapdelAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("mobstapdel"), [](const QVariantList &) {
        mobstapdel form;
        vz::ui::formRunner().runModal(form);
    });
}
