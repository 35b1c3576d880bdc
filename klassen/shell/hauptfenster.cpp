#include "klassen/shell/hauptfenster.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

hauptfenster::hauptfenster(QWidget *parent) : QMainWindow(parent)
{
    statusBar();
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction *ende = datei->addAction(QStringLiteral("&Beenden"));
    ende->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(ende, &QAction::triggered, this, &QWidget::close);
}

QString hauptfenster::Ueberschrift() const
{
    return windowTitle();
}

void hauptfenster::setUeberschrift(const QString &text)
{
    if (text == windowTitle())
        return;
    setWindowTitle(text);
    emit UeberschriftGeaendert(text);
}

void hauptfenster::StatuszeileFuellen(const QString &text)
{
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}
