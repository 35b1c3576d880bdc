#include "klassen/glgetlab/dekorationen.h"

#include <QBoxLayout>

namespace {
QFrame *linie(QWidget *parent, const QString &name, Qt::Orientation richtung, QPalette::ColorRole rolle)
{
    auto *l = new QFrame(parent);
    l->setObjectName(name);
    l->setFrameShape(richtung == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    l->setFrameShadow(QFrame::Plain);
    l->setLineWidth(1);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(rolle));
    l->setPalette(p);
    if (richtung == Qt::Horizontal)
        l->setFixedHeight(1);
    else
        l->setFixedWidth(1);
    return l;
}
} // namespace

lin3d::lin3d(QWidget *parent) : lin3d(parent, Qt::Horizontal) {}

lin3d::lin3d(QWidget *parent, Qt::Orientation richtung) : QWidget(parent)
{
    auto *layout = new QBoxLayout(richtung == Qt::Horizontal ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Line1 = linie(this, QStringLiteral("Line1"), richtung, QPalette::Dark);
    Line2 = linie(this, QStringLiteral("Line2"), richtung, QPalette::Light);
    layout->addWidget(Line1);
    layout->addWidget(Line2);
    if (richtung == Qt::Horizontal)
        setFixedHeight(2);
    else
        setFixedWidth(2);
}

lin3dvertikal::lin3dvertikal(QWidget *parent) : lin3d(parent, Qt::Vertical) {}

box3d::box3d(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
}

linmenue::linmenue(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
    setLineWidth(2);
    setFixedHeight(2);
}
