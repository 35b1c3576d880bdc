/*
 * Builds the header bar of the booking form and turns a completed entry into a search. Tabbing
 * past the last field puts the focus on a one-pixel button; its focus event triggers the action,
 * which opens a selection form and hands the chosen key to the booking form. The enabled state of
 * that button is the guard they share: the action switches it off, and focus in one of the watched
 * fields switches it on again. Another kind of booking swaps the lookup field between combo and
 * date.
 */
#include "klassen/buchen/suchenbuchen.h"

#include "klassen/buchen/vebuchmaske.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/umgebung/umgebung.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>

namespace vz::kl {

namespace {

// The lookup class of a choice; empty for the choices without one.
QString lookupKlasse(const QString &wahl)
{
    // "Alle" and "Alle Buchungen" match nothing here, and auswahlGeaendert takes the empty result
    // as "no lookup field".
    if (wahl == u"Auftrag")
        return QStringLiteral("suchenAuftragText");
    if (wahl == u"Person")
        return QStringLiteral("suchenPers");
    if (wahl == u"Fahrzeug")
        return QStringLiteral("suchenFuma");
    if (wahl == u"Artikel")
        return QStringLiteral("suchenArti");
    return {};
}

} // namespace

suchenbuchen::suchenbuchen(Buchungsform &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("suchenBuchen"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    getcboOrgform = new getcombobox(this);
    getcboOrgform->setObjectName(QStringLiteral("getcboOrgform"));
    // Filled before the signal is connected, so the start value cannot run auswahlGeaendert while
    // the date and the trigger are still null.
    setAuswahl(QStringLiteral("Alle,Auftrag,Person,Fahrzeug,Artikel,Alle Buchungen"));
    connect(getcboOrgform, &getcombobox::bestaetigt, this, [this] { auswahlGeaendert(); });
    h->addWidget(getcboOrgform);
    getDatumKalender = new getdatumkalender(this);
    getDatumKalender->setObjectName(QStringLiteral("getDatumKalender"));
    getDatumKalender->getDatum->setDatum(ProjektUmgebung().date(QStringLiteral("BuchungsPeriode")));
    h->addWidget(getDatumKalender);
    getctrlAbDatum = new getkontroll(this);
    getctrlAbDatum->setObjectName(QStringLiteral("getctrlAbDatum"));
    getctrlAbDatum->setText(QStringLiteral("ab "));
    getctrlAbDatum->setFocusPolicy(Qt::NoFocus);
    h->addWidget(getctrlAbDatum);
    // drawn invisible, yet able to take the focus
    butAktualisieren = new cmdbutton(this);
    butAktualisieren->setObjectName(QStringLiteral("butAktualisieren"));
    butAktualisieren->setCaption(QStringLiteral("\\<Aktualisieren"));
    butAktualisieren->setFlat(true);
    butAktualisieren->setFixedSize(1, 1);
    butAktualisieren->installEventFilter(this);
    h->addWidget(butAktualisieren);
    h->addStretch();
    Aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    Aktualisieren->setObjectName(QStringLiteral("Aktualisieren"));
    Aktualisieren->setShortcutContext(Qt::WindowShortcut);
    connect(Aktualisieren, &QAction::triggered, this, [this] {
        // Switched off first: a focus event that reaches the button again while the selection form
        // opens or closes would otherwise start another search.
        butAktualisieren->setEnabled(false);
        cursorfuellen();
    });
    addAction(Aktualisieren);
    for (QWidget *w : {static_cast<QWidget *>(getcboOrgform), static_cast<QWidget *>(getDatumKalender->getDatum)})
        w->installEventFilter(this);
    setTabOrder(getcboOrgform, getDatumKalender->getDatum);
    setTabOrder(getDatumKalender->getDatum, butAktualisieren);
}

void suchenbuchen::setAuswahl(const QString &werteliste)
{
    getcboOrgform->setWerteliste(werteliste);
    const QStringList wahl = werteliste.split(u',');
    // contains compares whole entries, so "Alle Buchungen" does not count as "Alle". The list
    // "Person,Artikel" starts on "Person".
    getcboOrgform->setWert(wahl.contains(QStringLiteral("Alle")) ? QStringLiteral("Alle") : wahl.value(0));
}

bool suchenbuchen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == butAktualisieren) {
            // The trigger is deferred to the event loop, so the focus change is finished before a
            // selection form opens on top of it.
            if (butAktualisieren->isEnabled() && Aktualisieren->isEnabled())
                QTimer::singleShot(0, Aktualisieren, &QAction::trigger);
        } else {
            butAktualisieren->setEnabled(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void suchenbuchen::auswahlGeaendert()
{
    // Hidden at once because deleteLater removes the field only when the event loop runs again.
    // The pointer must be cleared, as cursorfuellen reads null as an empty search text.
    if (getWasDenn) {
        getWasDenn->hide();
        getWasDenn->deleteLater();
        getWasDenn = nullptr;
    }
    const QString klasse = lookupKlasse(getcboOrgform->wert().toString().trimmed());
    if (!klasse.isEmpty()) {
        getWasDenn = suchenErzeugen(klasse, this);
        getWasDenn->setObjectName(QStringLiteral("getWasDenn"));
        getWasDenn->pflichtfeld = true;
        // Position 1 lies between the combo (0) and the date; the cast relies on the layout made
        // in the constructor.
        static_cast<QHBoxLayout *>(layout())->insertWidget(1, getWasDenn);
        getWasDenn->show();
        getWasDenn->textfeld()->installEventFilter(this);
        setTabOrder(getcboOrgform, getWasDenn->textfeld());
        setTabOrder(getWasDenn->textfeld(), getDatumKalender->getDatum);
    }
    // An earlier search leaves the trigger disabled, and a disabled widget takes no focus, so the
    // Tabs sent below would miss it.
    butAktualisieren->setEnabled(true);
    // the focus goes on into the lookup, or on to the trigger
    const int tabs = getWasDenn ? 1 : 2;
    // From the combo one Tab reaches the lookup. Without a lookup two Tabs pass the date and reach
    // the trigger, so "Alle" searches straight away with the date as it stands.
    for (int i = 0; i < tabs; ++i)
        keyboard(QKeyCombination(Qt::Key_Tab));
    update();
}

void suchenbuchen::cursorfuellen()
{
    const QString wahl = getcboOrgform->wert().toString().trimmed();
    const QDate datum = getDatumKalender->getDatum->datum();
    const bool ab = getctrlAbDatum->isChecked();
    const QString gesucht = getWasDenn ? getWasDenn->schluesselText() : QString();
    // Emptied before a selection form opens, so that no key of an earlier selection is left in it.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    // The arguments go by position and differ from form to form. Mode 5 takes the date where the
    // other calls pass the search text, and any choice not named here ends in the person selection
    // with an empty text.
    if (wahl == u"Auftrag")
        oeffneForm(QStringLiteral("toauftdispaw"), {1, gesucht, dispositionsart, datum, miete, ab});
    else if (wahl == u"Person")
        oeffneForm(QStringLiteral("toauftpersaw"), {1, gesucht, datum, true, ab});
    else if (wahl == u"Fahrzeug")
        oeffneForm(QStringLiteral("toauftfumaaw"), {1, gesucht, datum, fahrzeugart, ab});
    else if (wahl == u"Artikel")
        oeffneForm(QStringLiteral("toauftartiaw"), {1, gesucht, datum, miete, false, ab});
    else if (wahl == u"Alle Buchungen")
        oeffneForm(QStringLiteral("toauftdispaw"), {5, datum, dispositionsart, datum, miete, ab});
    else
        oeffneForm(QStringLiteral("toauftpersaw"), {1, QString(), datum, true, ab});
    const QString schluessel = auswahlErgebnis();
    if (schluessel.trimmed().isEmpty())
        return;
    // When several bookings were chosen, the first 26 characters are the key of the first one.
    m_form.CursorFuellen(schluessel.left(26));
}

// ------------------------------------------------------------- butuebabverloe

butuebabverloe::butuebabverloe(QWidget *parent) : butuebverloe(parent)
{
    cmdAbhaken = knopf(QStringLiteral("cmdAbhaken"), QStringLiteral("Übern.+ \\<Abhaken"));
}

} // namespace vz::kl
