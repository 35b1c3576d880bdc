#include "klassen/glgetlab/labels.h"

#include "klassen/glgetlab/farben.h"
#include "klassen/glbasis/beschriftung.h"
#include "programs/umgebung/umgebung.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace vz::kl {

Beschriftung::Beschriftung(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setCaption(caption);
}

void Beschriftung::setCaption(const QString &caption)
{
    m_caption = caption;
    const QString text = zugriffstaste(caption);
    setText(text);
    // A label shows its access key only with a buddy; the label stands for
    // itself until the form names one, and finds the control when the key
    // is pressed.
    if (!buddy() && text.contains(u'&'))
        setBuddy(this);
}

bool Beschriftung::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut && buddy() == this) {
        // The next control in tab order that can take the focus now.
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w->window() != window())
                continue;
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
                w->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        }
        return true;
    }
    return QLabel::event(e);
}

} // namespace vz::kl

// ---- labfuehrungstext ---------------------------------------------------------

labfuehrungstext::labfuehrungstext(QWidget *parent) : labfuehrungstext(QStringLiteral("Label1"), parent) {}

labfuehrungstext::labfuehrungstext(const QString &caption, QWidget *parent) : Beschriftung(caption, parent)
{
    setForeColor(Qt::black);
}

QColor labfuehrungstext::foreColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void labfuehrungstext::setForeColor(const QColor &farbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, farbe);
    p.setColor(QPalette::Inactive, QPalette::WindowText, farbe);
    setPalette(p);
}

QColor labfuehrungstext::disabledForeColor() const
{
    return palette().color(QPalette::Disabled, QPalette::WindowText);
}

void labfuehrungstext::setDisabledForeColor(const QColor &farbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, farbe);
    setPalette(p);
}

// ---- labmenuetext, labrahmentext ----------------------------------------------

labmenuetext::labmenuetext(QWidget *parent) : Beschriftung(QStringLiteral("Label1"), parent) {}

labrahmentext::labrahmentext(QWidget *parent) : labrahmentext(QStringLiteral(" Label1 "), parent) {}

labrahmentext::labrahmentext(const QString &caption, QWidget *parent) : Beschriftung(caption, parent)
{
    setAutoFillBackground(true);
    formhintergrund();
}

void labrahmentext::formhintergrund()
{
    const QWidget *form = window() != this ? window() : parentWidget();
    if (!form)
        return;
    const QColor farbe = form->palette().color(QPalette::Active, QPalette::Window);
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Window, farbe);
    setPalette(p);
}

void labrahmentext::showEvent(QShowEvent *e)
{
    formhintergrund();
    Beschriftung::showEvent(e);
}

// ---- labaendernneu ------------------------------------------------------------

labaendernneu::labaendernneu(QWidget *parent) : Beschriftung(QStringLiteral("Modus"), parent)
{
    m_zeigen = ProjektUmgebung().text(QStringLiteral("ModusÄndernNeu")).trimmed() == u"1";
    if (!m_zeigen)
        QLabel::setVisible(false);
    else
        platzieren();
}

void labaendernneu::platzieren()
{
    const QWidget *form = window() != this ? window() : nullptr;
    if (!form)
        return;
    move(form->width() - 60, y());
    m_platziert = true;
}

void labaendernneu::setVisible(bool sichtbar)
{
    QLabel::setVisible(sichtbar && m_zeigen);
}

void labaendernneu::showEvent(QShowEvent *e)
{
    if (m_zeigen && !m_platziert)
        platzieren();
    Beschriftung::showEvent(e);
}

// ---- labstartmaske ------------------------------------------------------------

namespace {

QString panelklasse(const QWidget *panel)
{
    const QVariant k = panel->property("klasse");
    if (k.isValid() && !k.toString().trimmed().isEmpty())
        return k.toString().trimmed();
    return QString::fromLatin1(panel->metaObject()->className());
}

// Removes a panel of the start mask when the item names none or another one.
void panelSchliessen(QWidget *startmaske, const QString &name, const QString &linie, const QString &menue)
{
    QWidget *panel = startmaske->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (!panel)
        return;
    if (!menue.trimmed().isEmpty() && menue.trimmed().compare(panelklasse(panel), Qt::CaseInsensitive) == 0)
        return;
    panel->hide();
    panel->setObjectName(QString());
    panel->deleteLater();
    if (QWidget *l = startmaske->findChild<QWidget *>(linie, Qt::FindDirectChildrenOnly))
        l->hide();
}

} // namespace

labstartmaske::labstartmaske(QWidget *parent) : Beschriftung(QStringLiteral("Label1"), parent)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // Disabled, an entry keeps a colour of its own on the column in every
    // style: the platform's disabled text is pale grey or white there, and
    // the etched shadow some styles draw under it (in the Light colour) made
    // it look highlighted. No shadow is drawn.
    QPalette p = palette();
    const QColor gesperrt = vz::kl::startmaskeGesperrtFarbe();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, gesperrt);
    p.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    setPalette(p);
}

QWidget *labstartmaske::startmaskeSuchen() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == u"Startmaske")
            return w;
    return nullptr;
}

void labstartmaske::fett(bool ja)
{
    QFont f = font();
    if (f.bold() == ja)
        return;
    f.setBold(ja);
    setFont(f);
}

void labstartmaske::mausBewegt()
{
    if (!isEnabled())
        return;
    fett(true);
    QWidget *sm = startmaskeSuchen();
    if (!sm)
        return;
    if (stufe == 1)
        panelSchliessen(sm, QStringLiteral("Menue2"), QStringLiteral("linAuswahl"), menue);
    if (stufe == 1 || stufe == 2)
        panelSchliessen(sm, QStringLiteral("Menue3"), QStringLiteral("linAuswahl2"), menue);
    if (menue.trimmed().isEmpty())
        return;
    if (stufe == 1) {
        QMetaObject::invokeMethod(sm, "Menue1_MouseMove", Q_ARG(QString, menue.trimmed()), Q_ARG(int, y()),
                                  Q_ARG(int, height()));
    } else if (stufe == 2) {
        const QWidget *panel = parentWidget();
        const int oben = y() + (panel ? panel->y() : 0);
        QMetaObject::invokeMethod(sm, "Menue2_MouseMove", Q_ARG(QString, menue.trimmed()), Q_ARG(int, oben),
                                  Q_ARG(int, height()), Q_ARG(int, panel ? panel->x() : 0));
    }
}

void labstartmaske::mausVerlassen()
{
    if (isEnabled())
        fett(false);
}

void labstartmaske::Click()
{
    emit geklickt();
    if (menue.trimmed().isEmpty() || (stufe != 1 && stufe != 2))
        return;
    QWidget *sm = startmaskeSuchen();
    if (!sm)
        return;
    const QString name = stufe == 1 ? QStringLiteral("Menue2") : QStringLiteral("Menue3");
    if (QWidget *panel = sm->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
        QCursor::setPos(panel->mapToGlobal(QPoint(20, 20)));
}

void labstartmaske::enterEvent(QEnterEvent *e)
{
    Beschriftung::enterEvent(e);
    mausBewegt();
}

void labstartmaske::mouseMoveEvent(QMouseEvent *e)
{
    Beschriftung::mouseMoveEvent(e);
    mausBewegt();
}

void labstartmaske::leaveEvent(QEvent *e)
{
    Beschriftung::leaveEvent(e);
    mausVerlassen();
}

void labstartmaske::mouseReleaseEvent(QMouseEvent *e)
{
    Beschriftung::mouseReleaseEvent(e);
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click();
}
