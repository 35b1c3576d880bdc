/*
 * Builds the captioned buttons from an Art record: the base constructor turns the record into
 * caption, focus policy and class Click, and the derived classes merely supply their values. Qt's
 * clicked signal leads to Click(false), which runs the form's own Click or else the verb call set
 * here. Right button and status tip events go to the KnopfKlick helpers first and reach
 * QPushButton only when those decline them.
 */
#include "klassen/glbutton/cmdbutton.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/verbaufruf.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

cmdbutton::cmdbutton(QWidget *parent) : cmdbutton(parent, Art{}) {}

cmdbutton::cmdbutton(QWidget *parent, const Art &art) : QPushButton(parent)
{
    const bool englisch = art.englisch && vz::kl::englischeBeschriftung();
    setCaption(QString::fromUtf8(englisch ? art.englisch : art.deutsch));
    // ClickFocus takes the button out of the Tab order but still lets a mouse click focus it.
    if (!art.tabStop)
        setFocusPolicy(Qt::ClickFocus);
    if (art.verb) {
        // The lambda outlives `art`, so it holds copies of the verb and its arguments. The form is
        // looked up at the click, not now, so a button moved to another parent calls the verb
        // there.
        const QByteArray verb(art.verb);
        const QVariantList argumente = art.argumente;
        setKlassenClick([this, verb, argumente](bool) {
            vz::kl::rufeVerb(eigeneForm(), verb.constData(), argumente);
        });
    }
    if (art.merken)
        zustandMerken();
    // The signal's `checked` value is dropped on purpose: passed on, it would be taken for
    // `rechts`.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(false); });
}

void cmdbutton::setCaption(const QString &caption)
{
    m_caption = caption;
    setText(vz::kl::zugriffstaste(caption));
}

void cmdbutton::zustandMerken()
{
    // WA_ForceDisabled marks a button that was disabled itself. One that is grey only because its
    // form is disabled is still recorded as enabled, which isEnabled() would not tell apart.
    enabledold = !testAttribute(Qt::WA_ForceDisabled);
    // visible unless hidden by the form (a button not shown yet counts as visible)
    visibleold = !(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide));
}

QWidget *cmdbutton::eigeneForm() const
{
    return vz::kl::eigeneForm(this);
}

bool cmdbutton::event(QEvent *event)
{
    if (statustextZeigen(event))
        return true;
    return QPushButton::event(event);
}

void cmdbutton::mousePressEvent(QMouseEvent *event)
{
    if (!rechtsDruecken(this, event))
        QPushButton::mousePressEvent(event);
}

void cmdbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rechtsLoslassen(this, event))
        QPushButton::mouseReleaseEvent(event);
}

void cmdbutton::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from travelling on to the parent, whose context menu could
    // otherwise open on top of the button's own right click.
    if (nimmtRechtsklick())
        event->accept();
    else
        QPushButton::contextMenuEvent(event);
}

// ---- the plain buttons

butneu::butneu(QWidget *parent) : cmdbutton(parent, Art{"\\<Neu", "Add \\<New", "Neu", {}, true}) {}

// The fifth value of Art is `merken`, a sixth, where given, is `tabStop`; values left out keep the
// defaults of the struct.
butbearbeiten::butbearbeiten(QWidget *parent)
    : cmdbutton(parent, Art{"B\\<earbeiten", "\\<Edit", "Bearbeiten", {}, false})
{
}

butloeschen::butloeschen(QWidget *parent) : cmdbutton(parent, Art{"\\<Löschen", "\\<Delete", "Loeschen", {}, true}) {}

butkopie::butkopie(QWidget *parent) : cmdbutton(parent, Art{"\\<Kopieren", "\\<Copy", "Kopieren", {}, true}) {}

butkeyaendern::butkeyaendern(QWidget *parent)
    : cmdbutton(parent, Art{"Key \\<ändern", "\\<Key change", "KeyAendern", {}, true})
{
}

butdrucken::butdrucken(QWidget *parent) : cmdbutton(parent, Art{"\\<Drucken", "\\<Print", "Drucken", {}, true}) {}

butseitenvorschau::butseitenvorschau(QWidget *parent)
    : cmdbutton(parent, Art{"\\<Vorschau", "Pre\\<view", "Drucken", {false}, false})
{
    // Runs after the base constructor and changes the two records only; the button itself is
    // neither disabled nor hidden.
    enabledold = false;
    visibleold = false;
}

butreportbearbeiten::butreportbearbeiten(QWidget *parent)
    : cmdbutton(parent, Art{"B\\<earbeiten", "\\<Edit", "Drucken", {false, true}, false})
{
}

butauswahl::butauswahl(QWidget *parent)
    : cmdbutton(parent, Art{"\\<Auswahl", "\\<Select", "Auswaehlen", {}, false})
{
}

butabbrechen::butabbrechen(QWidget *parent)
    : cmdbutton(parent, Art{"A\\<bbrechen", "Cance\\<l", "verlassen", {}, false})
{
}

// Without a verb there is no class Click, so a click does nothing until setClick is called.
butalle::butalle(QWidget *parent) : cmdbutton(parent, Art{"Alle", nullptr, nullptr, {}, false, false}) {}

cmddreipunkt::cmddreipunkt(QWidget *parent) : cmdbutton(parent, Art{"...", nullptr, nullptr, {}, false, true}) {}
