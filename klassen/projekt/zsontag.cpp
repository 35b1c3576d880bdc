/*
 * Lays out the day cells of a planning grid and turns mouse actions on them into VonBisDatum calls
 * of the active form, with 1 for the start and 2 for the end of a range. A half-day reports its
 * own mouse events, while zsontag watches its two labels through an event filter, since they lie
 * over the halves and receive the mouse there. The cells keep no range themselves: whether the
 * next label click starts or ends one is held in the form's property VonBisClick, so a range can
 * start in one cell and end in another.
 */
#include "klassen/projekt/zsontag.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glgetlab/labels.h"
#include "programs/glutil/glmeldung.h"

#include <QMouseEvent>

namespace {

// The range step of the active form for a point on the screen.
void vonBisDatum(const QPoint &global, int vonBis)
{
    // The form is looked up anew for each call; without an active form the mouse action has no
    // effect on a range.
    QWidget *form = vz::kl::aktiveForm();
    if (!form)
        return;
    const QPoint p = form->mapFromGlobal(global);
    vz::kl::rufeVerb(form, "VonBisDatum", {p.x(), p.y(), vonBis});
}

// The half-day under a point of the screen, if any.
zsonhalbtag *halbtagBei(QWidget *irgendeiner, const QPoint &global)
{
    QWidget *fenster = irgendeiner->window();
    // childAt returns the innermost widget, so the walk goes up through the parents. Over a label
    // it passes the label and the zsontag, meets no half-day and ends in nullptr.
    for (QWidget *w = fenster->childAt(fenster->mapFromGlobal(global)); w; w = w->parentWidget())
        if (auto *h = qobject_cast<zsonhalbtag *>(w))
            return h;
    return nullptr;
}

} // namespace

zsonhalbtag::zsonhalbtag(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Without tracking Qt sends move events only while a button is held, and the status text would
    // not follow a mouse that merely hovers.
    setMouseTracking(true);
}

QColor zsonhalbtag::BackColor() const
{
    return palette().color(QPalette::Window);
}

void zsonhalbtag::setBackColor(const QColor &farbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
}

void zsonhalbtag::mousePressEvent(QMouseEvent *event)
{
    vonBisDatum(event->globalPosition().toPoint(), 1);
    // Accepting keeps the event from travelling on to the parent widget.
    event->accept();
}

void zsonhalbtag::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (event->buttons() & Qt::LeftButton)
        vonBisDatum(global, 2);
    // the half-day the mouse is over now (while a button is held the events
    // keep coming to the one where it was pressed)
    const zsonhalbtag *unter = halbtagBei(this, global);
    // Falls back to this half-day's own text when the mouse is over a label or outside the grid.
    glKommentar((unter ? unter : this)->cWerBinIch);
    event->accept();
}

void zsonhalbtag::mouseReleaseEvent(QMouseEvent *event)
{
    vonBisDatum(event->globalPosition().toPoint(), 2);
    event->accept();
}

zsontag::zsontag(QWidget *parent) : QWidget(parent)
{
    Zsonhalbtag1 = new zsonhalbtag(this);
    Zsonhalbtag1->setObjectName(QStringLiteral("Zsonhalbtag1"));
    Zsonhalbtag2 = new zsonhalbtag(this);
    Zsonhalbtag2->setObjectName(QStringLiteral("Zsonhalbtag2"));
    labSaSo = new labfuehrungstext(QStringLiteral("Sa"), this);
    labSaSo->setObjectName(QStringLiteral("labSaSo"));
    labFe = new labfuehrungstext(QStringLiteral("Fe"), this);
    labFe->setObjectName(QStringLiteral("labFe"));
    for (labfuehrungstext *l : {labSaSo, labFe}) {
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        // Installed once both label pointers are set, because eventFilter compares against the two
        // of them.
        l->installEventFilter(this);
    }
    resize(24, 18);
    // Qt holds back the resize event of a widget that is not yet shown, so the children are placed
    // here directly.
    anordnen();
}

void zsontag::anordnen()
{
    // With an odd width the afternoon half gets the extra pixel: 25 is split into 12 and 13.
    const int halb = width() / 2;
    Zsonhalbtag1->setGeometry(0, 0, m_ganz ? width() : halb, height());
    Zsonhalbtag2->setGeometry(halb, 0, width() - halb, height());
    labSaSo->setGeometry(0, 0, width(), height());
    labFe->setGeometry(0, 0, width(), height());
}

void zsontag::ganzMalen(const QColor &farbe, const QString &text)
{
    // Set before anordnen(), which reads it to choose the width of the morning half.
    m_ganz = true;
    anordnen();
    Zsonhalbtag1->setBackColor(farbe);
    Zsonhalbtag2->setEnabled(false);
    // The afternoon half was created later and lies above the morning half, so it would cover the
    // right part of the widened one if it stayed visible.
    Zsonhalbtag2->hide();
    for (zsonhalbtag *h : {Zsonhalbtag1, Zsonhalbtag2}) {
        h->setToolTip(text);
        h->cWerBinIch = text;
    }
    labSaSo->setToolTip(text);
    labFe->setToolTip(text);
}

// Undoes ganzMalen, but leaves the visibility of the labels and the datum of the halves alone.
void zsontag::leeren()
{
    m_ganz = false;
    anordnen();
    for (zsonhalbtag *h : {Zsonhalbtag1, Zsonhalbtag2}) {
        h->setBackColor(Qt::white);
        h->setToolTip(QString());
        h->cWerBinIch.clear();
    }
    Zsonhalbtag2->setEnabled(true);
    Zsonhalbtag2->show();
    labSaSo->setToolTip(QString());
    labFe->setToolTip(QString());
}

void zsontag::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anordnen();
}

namespace {

// A point of the cell on the screen: the middle of its morning half.
QPoint zellpunkt(const zsontag *tag)
{
    // In a cell 24 pixels wide this is x = 5, or x = 11 once ganzMalen has widened the half.
    return tag->Zsonhalbtag1->mapToGlobal(tag->Zsonhalbtag1->rect().center());
}

} // namespace

void zsontag::labelKlick()
{
    QWidget *form = vz::kl::aktiveForm();
    if (!form)
        return;
    // A form on which the property was never set gives 0, so its first click sets the start.
    if (form->property("VonBisClick").toInt() == 0) {
        vonBisDatum(zellpunkt(this), 1);
        form->setProperty("VonBisClick", 1);
    } else {
        vonBisDatum(zellpunkt(this), 2);
        form->setProperty("VonBisClick", 0);
    }
}

void zsontag::labelDoppelklick()
{
    QWidget *form = vz::kl::aktiveForm();
    if (!form)
        return;
    // The first click of the pair has already run labelKlick on its release. Setting start and end
    // again makes the outcome the same whatever VonBisClick was before; the 1 left behind lets the
    // next single click move the end.
    vonBisDatum(zellpunkt(this), 1);
    vonBisDatum(zellpunkt(this), 2);
    form->setProperty("VonBisClick", 1);
}

bool zsontag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == labSaSo || watched == labFe) {
        auto *maus = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // Qt sends press, release, double click, release; the flag marks that last release.
            m_nachDoppelklick = true;
            labelDoppelklick();
            return true;
        case QEvent::MouseButtonRelease:
            if (m_nachDoppelklick) {
                // the release that ends a double click is no click of its own
                m_nachDoppelklick = false;
            } else if (maus->button() == Qt::LeftButton
                       && static_cast<QWidget *>(watched)->rect().contains(maus->position().toPoint())) {
                // A release outside the label, after dragging off it, is no click.
                labelKlick();
            }
            // Returning true keeps the event from the label itself, also for other buttons.
            return true;
        case QEvent::MouseButtonPress:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
