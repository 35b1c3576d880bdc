/*
 * Builds a search bar with a date, an order and a booking field, and leads every search through
 * `suchen`. The caller supplies two callbacks: `m_aufruf` turns field, mode, text and date into
 * the form to open with its arguments, and `gewaehlt` receives the key picked there. The key comes
 * back through the program-wide selection result, so `suchen` clears the environment entry
 * `ToAwKey` around the call. The bar itself knows nothing of the records searched.
 */
#include "klassen/buchen/buchungssuche.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace vz::kl {

buchungssuche::buchungssuche(const QString &buchungsfeld, const QString &klasse, const QString &auftragTip,
                             const QString &buchungTip, int schluesselBreite, Aufrufbau aufruf, QWidget *parent)
    : buchungssuche(buchungsfeld, klasse, auftragTip, buchungTip, schluesselBreite, std::move(aufruf), parent,
                    Optionen())
{
}

buchungssuche::buchungssuche(const QString &buchungsfeld, const QString &klasse, const QString &auftragTip,
                             const QString &buchungTip, int schluesselBreite, Aufrufbau aufruf, QWidget *parent,
                             const Optionen &optionen)
    : QWidget(parent), m_aufruf(std::move(aufruf)), m_breite(schluesselBreite)
{
    setObjectName(QStringLiteral("suchbereich"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new labfuehrungstext(QStringLiteral("Suchen Datum"), this));
    getSuchenVonDatum = new getdatumkalender(this);
    getSuchenVonDatum->setObjectName(QStringLiteral("getSuchenVonDatum"));
    getSuchenVonDatum->getDatum->setDatum(ProjektUmgebung().date(QStringLiteral("BuchungsPeriode")));
    // The filter sits on the inner date field, because that is where the key presses arrive;
    // eventFilter compares against this same object.
    getSuchenVonDatum->getDatum->installEventFilter(this);
    h->addWidget(getSuchenVonDatum);
    butSuchenVonDatum = new cmdbutton(this);
    butSuchenVonDatum->setObjectName(QStringLiteral("butSuchenVonDatum"));
    butSuchenVonDatum->setCaption(QStringLiteral("..."));
    // Clicking the button leaves the focus where it was, and Tab passes it by.
    butSuchenVonDatum->setFocusPolicy(Qt::NoFocus);
    butSuchenVonDatum->setClick([this](bool) { suchen(Feld::Datum, 5); });
    butSuchenVonDatum->setRightClick([this] { suchen(Feld::Datum, 5); });
    h->addWidget(butSuchenVonDatum);
    // the booking search field's keys and buttons (modes 1 to 4), the search of this area
    const Suchbeschreibung *vorlage = suchbeschreibung(klasse);
    // Each field works on its own copy of the template, so that tips and action can differ between
    // the two. An empty tip keeps the template's text.
    const auto suchfeld = [&](const QString &name, const QString &label, Feld feld, const QString &tip,
                              const QString &knopfTip, bool leerAlle) {
        h->addWidget(new labfuehrungstext(label, this));
        Suchbeschreibung b = *vorlage;
        if (!tip.isEmpty())
            b.textTip = tip;
        if (!knopfTip.isEmpty())
            b.knopfTip = knopfTip;
        // `feld` and `leerAlle` are captured by value, since the action runs long after the
        // constructor has ended.
        b.klicken = [this, feld, leerAlle](suchenfeld &f, int modus) {
            // With `leerAlle` a mode 3 search on a blank field is turned into mode 1. The booking
            // field passes false and keeps its mode.
            if (leerAlle && modus == 3 && f.text().trimmed().isEmpty())
                modus = 1;
            return suchen(feld, modus);
        };
        auto *f = new suchenfeld(b, this);
        f->setObjectName(name);
        h->addWidget(f, 1);
        return f;
    };
    getSuchenAuftrag = suchfeld(QStringLiteral("getSuchenAuftrag"), QStringLiteral("Auftrag"), Feld::Auftrag, auftragTip,
                                optionen.auftragKnopfTip, optionen.auftragLeerAlle);
    getSuchenBuchung = suchfeld(buchungsfeld, QStringLiteral("Buchungen"), Feld::Buchung, buchungTip,
                                optionen.buchungKnopfTip, false);
}

bool buchungssuche::suchen(Feld feld, int modus)
{
    // A date search has no text of its own; the date is handed over with every search, whichever
    // field started it.
    const QString text = feld == Feld::Auftrag   ? getSuchenAuftrag->text()
                         : feld == Feld::Buchung ? getSuchenBuchung->text()
                                                 : QString();
    const Aufruf a = m_aufruf(feld, modus, text, getSuchenVonDatum->getDatum->datum());
    projektumgebung &env = ProjektUmgebung();
    // Cleared before the list opens and again after the result is read, so that no key from one
    // selection is left for the next.
    env.set(QStringLiteral("ToAwKey"), QString());
    // The result is read on the next statement, so this call has to last until the list is closed.
    oeffneForm(a.form, a.argumente);
    // of several the first
    const QString schluessel = auswahlErgebnis().left(m_breite);
    env.set(QStringLiteral("ToAwKey"), QString());
    // With a width of 8, a result of 16 characters is cut to its first 8. Blanks are trimmed only
    // for this test; `gewaehlt` gets the key with its padding. A blank result or an unset callback
    // leaves the fields as they are.
    if (schluessel.trimmed().isEmpty() || !gewaehlt)
        return false;
    // When the callback refuses the key, the typed texts stay so that the user can change them.
    // They are emptied only after it accepts, and the date is kept even then.
    if (!gewaehlt(schluessel))
        return false;
    getSuchenAuftrag->setText(QString());
    getSuchenBuchung->setText(QString());
    return true;
}

void buchungssuche::setAktiv(bool aktiv)
{
    // The element type is spelled out because the pointers are of different classes and share only
    // the base `QWidget`.
    for (QWidget *w : std::initializer_list<QWidget *>{getSuchenVonDatum, butSuchenVonDatum, getSuchenAuftrag,
                                                        getSuchenBuchung})
        w->setEnabled(aktiv);
}

void buchungssuche::datumFokus() { getSuchenVonDatum->getDatum->setFocus(Qt::ShortcutFocusReason); }

// The focus goes to the text field inside the search field, not to the surrounding widget.
void buchungssuche::buchungFokus() { getSuchenBuchung->textfeld()->setFocus(Qt::ShortcutFocusReason); }

bool buchungssuche::eventFilter(QObject *objekt, QEvent *e)
{
    // Enter and Ctrl+Enter in the date search the bookings of the date
    if (objekt == getSuchenVonDatum->getDatum && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Modifiers are not
        // looked at, which is why Ctrl+Enter takes the same way.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            suchen(Feld::Datum, 5);
            // The key press ends here whatever the search returned, so it does not reach the date
            // field as well.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

} // namespace vz::kl
