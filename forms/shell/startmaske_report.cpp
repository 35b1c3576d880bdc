#include "forms/shell/startmaske_report.h"

#include <QEvent>

startmaske_report::startmaske_report(QWidget *parent) : QWidget(parent), m_eltern(parent)
{
    setObjectName(QStringLiteral("Startmaske"));
    if (m_eltern)
        m_eltern->installEventFilter(this);
    Resize();
}

startmaske_report::~startmaske_report()
{
    if (m_eltern)
        m_eltern->removeEventFilter(this);
}

void startmaske_report::Resize()
{
    if (!m_eltern)
        return;
    setGeometry(0, 0, qMax(0, m_eltern->width() - 30), qMax(0, m_eltern->height() - 10));
}

bool startmaske_report::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_eltern && event->type() == QEvent::Resize)
        Resize();
    return QWidget::eventFilter(watched, event);
}
