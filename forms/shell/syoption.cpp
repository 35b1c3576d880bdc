/*
 * Builds a form with one fixed notice and one default button, which Enter also presses; the click
 * closes the form, and no setting is read or written on the way.
 */
#include "forms/shell/syoption.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

syoption::syoption(QWidget *parent) : vz::ui::DialogForm(QStringLiteral("syoption"), parent)
{
    setWindowTitle(QStringLiteral("Optionen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Die Optionen der Installation werden im Systemprogramm eingestellt."), this));
    butWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    butWeiter->setDefault(true);
    layout->addWidget(butWeiter, 0, Qt::AlignRight);
    connect(butWeiter, &QPushButton::clicked, this, [this] { closeForm(); });
}
