/*
 * Asks for an external invoice number and its date in a small modal form and hands both back as
 * one string in the environment value `toawkey`. Confirming either field runs a handler that first
 * disables the assign button and enables it again only when both entries are filled. The button
 * then builds the answer, stores it and leaves the form. The form works in the session current at
 * its construction and writes no data itself; it is opened by its registered name.
 */
#include "forms/lager/veartilirerg.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/lagerutil/belegliste.h"
#include "programs/umgebung/umgebung.h"

#include <QTimer>

veartilirerg::veartilirerg(QWidget *parent) : frmbasisform(QStringLiteral("veartilirerg"), parent)
{
    setObjectName(QStringLiteral("veartilirerg"));
    setWindowTitle(QStringLiteral("Rechnung Lieferscheinen zuordnen"));
    setModal(true);
    // the overview's open tables; no program right of its own
    datenumgebungImAufrufer(vz::db::currentSession());

    labRgNr = new labfuehrungstext(QStringLiteral("RG-Nr."), this);
    labRgNr->setObjectName(QStringLiteral("labRgNr"));
    labRgNr->setToolTip(QStringLiteral("externe Rechnungsnummer"));
    labRgNr->setGeometry(12, 14, 70, 20);
    getRgNr = new gettext20(this);
    getRgNr->setObjectName(QStringLiteral("getRgNr"));
    getRgNr->setToolTip(QStringLiteral("externe Rechnungsnummer"));
    getRgNr->setGeometry(90, 12, 180, 22);
    connect(getRgNr, &geteingabefeld::bestaetigt, this, [this] { nummerVerlassen(); });

    labRgDatum = new labfuehrungstext(QStringLiteral("RG-Datum"), this);
    labRgDatum->setObjectName(QStringLiteral("labRgDatum"));
    labRgDatum->setGeometry(12, 44, 70, 20);
    getrgdatum = new getdatumkalender(this);
    getrgdatum->setObjectName(QStringLiteral("getrgdatum"));
    getrgdatum->setGeometry(90, 41, 130, 24);
    // The signal comes from the entry field inside the calendar control, the same field whose date
    // the handlers read.
    connect(getrgdatum->getDatum, &geteingabefeld::bestaetigt, this, [this] { datumVerlassen(); });

    Butweiterabbrechen = new butweiterabbrechen(this);
    Butweiterabbrechen->setObjectName(QStringLiteral("Butweiterabbrechen"));
    Butweiterabbrechen->setGeometry(90, 80, 180, 30);
    // Both buttons belong to the button group; these members are only shortcuts to them. The first
    // gets its caption and click action here, the second keeps what the group gives it.
    butZuordnen = Butweiterabbrechen->Command1;
    butAbbrechen = Butweiterabbrechen->Command2;
    butZuordnen->setCaption(QStringLiteral("\\<Zuordnen"));
    butZuordnen->setClick([this](bool) { Zuordnen(); });

    setTabOrder(getRgNr, getrgdatum->getDatum);
    setTabOrder(getrgdatum->getDatum, butZuordnen);
    setTabOrder(butZuordnen, butAbbrechen);
    resize(290, 122);
}

veartilirerg::~veartilirerg() = default;

bool veartilirerg::Init()
{
    if (!frmbasisform::Init())
        return false;
    butZuordnen->setEnabled(false);
    getRgNr->setFocus(Qt::OtherFocusReason);
    return true;
}

bool veartilirerg::nummerGefuellt() const
{
    // A number made up of blanks counts as empty.
    return !getRgNr->text().trimmed().isEmpty();
}

bool veartilirerg::datumGefuellt() const
{
    return getrgdatum->getDatum->datum().isValid();
}

// Emptying the number also clears the date. With number "17" and a valid date the button is
// enabled; once the number is emptied both are gone, and a new number alone does not enable it
// until a date is confirmed.
void veartilirerg::nummerVerlassen()
{
    butZuordnen->setEnabled(false);
    if (!nummerGefuellt())
        getrgdatum->getDatum->setDatum(QDate());
    else if (datumGefuellt())
        butZuordnen->setEnabled(true);
}

// A date entered before the number leaves the button disabled; confirming the number afterwards
// enables it through nummerVerlassen, without moving the focus.
void veartilirerg::datumVerlassen()
{
    butZuordnen->setEnabled(false);
    if (datumGefuellt() && nummerGefuellt()) {
        butZuordnen->setEnabled(true);
        // after the key that left the date has moved the focus on
        QTimer::singleShot(0, butZuordnen, [this] {
            // Asked again because the call runs later from the event loop, and another handler may
            // have disabled the button by then.
            if (butZuordnen->isEnabled())
                butZuordnen->setFocus(Qt::OtherFocusReason);
        });
    }
}

void veartilirerg::Zuordnen()
{
    const QString antwort = vz::lager::rechnungsantwort(getrgdatum->getDatum->datum(), getRgNr->text());
    // both are entered while the button is enabled; without them nothing is handed back
    if (antwort.isEmpty())
        return;
    // Stored before leaving, because the form object is destroyed as soon as its modal run
    // returns.
    ProjektUmgebung().set(QStringLiteral("toawkey"), antwort);
    Verlassen();
}

// ------------------------------------------------------------ the table of forms

void veartilirergAnmelden()
{
    // Each opening builds a new form on the stack, so it starts with empty fields; the arguments
    // are ignored.
    vz::kl::formAnmelden(QStringLiteral("veartilirerg"), [](const QVariantList &) {
        veartilirerg form;
        vz::ui::formRunner().runModal(form);
    });
}
