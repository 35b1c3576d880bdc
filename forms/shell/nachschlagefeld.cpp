/*
 * Joins a text box, a hidden key box and a button into one lookup widget. Enter, Ctrl+Enter and
 * both mouse buttons lead to suchen, which hands a mode number to the host's callback. The host
 * reports a hit through setTreffer, which sets text and key together. "No key" is held as a row of
 * blanks of the key width, so tests for it must strip blanks first.
 */
#include "forms/shell/nachschlagefeld.h"

#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "programs/glutil/gltext.h"

#include <QEvent>
#include <QKeyEvent>

namespace vz::kl {

Nachschlagefeld::Nachschlagefeld(int schluesselBreite, QWidget *parent) : QWidget(parent), m_breite(schluesselBreite)
{
    getText = new geteingabefeld(this);
    getText->setObjectName(QStringLiteral("getText"));
    getText->setMaxLaenge(60);
    getText->setToolTip(QStringLiteral(
        "Nummer+<ENTER> = Suchen nach Nummer,   Text+<STRG+ENTER> = Suchen nach Bezeichnung"));
    getKey = new gettext10(this);
    getKey->setObjectName(QStringLiteral("getKey"));
    getKey->setEnabled(false);
    getKey->setFocusPolicy(Qt::NoFocus);
    getKey->hide();
    getKey->setText(QString(m_breite, QLatin1Char(' ')));
    butSuchen = new cmdsuchen(this);
    butSuchen->setObjectName(QStringLiteral("butSuchen"));
    butSuchen->setFocusPolicy(Qt::NoFocus);
    butSuchen->setToolTip(QStringLiteral("Linke Maustaste = Sortiert nach Nummer, Rechte Maustaste = Sortiert nach "
                                         "Bezeichnung"));
    // The mode is settled at the moment of the click: a key box of blanks gives 1, a stored key
    // such as "4711" gives 3.
    butSuchen->setClick([this](bool) { suchen(ohneRandBlanks(schluessel()).isEmpty() ? 1 : 3); });
    butSuchen->setRightClick([this] { suchen(4); });
    getText->installEventFilter(this);
    // Only an emptied text drops the key. After a partial edit the old key stays stored until a
    // search or the host replaces it.
    connect(getText, &geteingabefeld::interaktivGeaendert, this, [this] {
        if (getText->text().isEmpty())
            getKey->setText(QString(m_breite, QLatin1Char(' ')));
    });
    setFocusProxy(getText);
    resize(260, 22);
}

bool Nachschlagefeld::suchen(int modus)
{
    // Without a callback the search answers "nothing found", since calling an empty std::function
    // would throw.
    if (!klicken)
        return false;
    return klicken(modus);
}

QString Nachschlagefeld::text() const
{
    return getText->text();
}

QString Nachschlagefeld::textBeimEintritt() const
{
    return getText->textBeimEintritt();
}

bool Nachschlagefeld::unveraendert() const
{
    // With a width of 10, a change from the eleventh character on still counts as unchanged. A
    // blank start of the text never does.
    const QString jetzt = text().left(m_breite);
    return !ohneRandBlanks(jetzt).isEmpty() && jetzt == textBeimEintritt().left(m_breite);
}

QString Nachschlagefeld::schluessel() const
{
    // leftJustified pads but does not cut, so a key longer than the width comes back whole.
    return getKey->text().leftJustified(m_breite, QLatin1Char(' '));
}

void Nachschlagefeld::setTreffer(const QString &caption, const QString &schluessel)
{
    getText->setWert(caption);
    getKey->setText(schluessel.leftJustified(m_breite, QLatin1Char(' ')));
}

void Nachschlagefeld::leeren()
{
    getText->setWert(QString());
    getKey->setText(QString(m_breite, QLatin1Char(' ')));
}

bool Nachschlagefeld::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == getText && event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            const bool strg = taste->modifiers() & Qt::ControlModifier;
            // The search runs before the focus moves on, and the focus moves whatever the search
            // answers. Returning true keeps the key press from the text box.
            suchen(strg ? 2 : 1);
            focusNextPrevChild(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Nachschlagefeld::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // the hidden key box stays disabled whatever the container does
        getKey->setEnabled(false);
    }
}

void Nachschlagefeld::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button is a square as high as the widget, with a gap of 2 pixels: at 260 x 22 the text
    // gets 236 and the button starts at 238. qMax keeps the text width from turning negative in a
    // very narrow widget.
    const int knopf = height();
    getText->setGeometry(0, 0, qMax(0, width() - knopf - 2), height());
    butSuchen->setGeometry(width() - knopf, 0, knopf, height());
}

// The number fills the first 10 places, so with a key width of 10 the start of the caption is the
// padded key that unveraendert compares. The comma stays even when name2 is empty.
QString personenCaption(const QString &pers_nr, const QString &name1, const QString &name2)
{
    return pers_nr.leftJustified(10, QLatin1Char(' ')) + QLatin1Char(' ') + ohneRandBlanks(name1)
        + QStringLiteral(", ") + ohneRandBlanks(name2);
}

QString lagerCaption(const QString &lage_nr, const QString &bez)
{
    return lage_nr.leftJustified(10, QLatin1Char(' ')) + QLatin1Char(' ') + ohneRandBlanks(bez);
}

} // namespace vz::kl
