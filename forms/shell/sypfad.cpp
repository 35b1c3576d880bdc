/*
 * Fills a read-only form from the project environment: the static name list drives the loop, so
 * its order gives the order of rows and each name doubles as the caption.
 */
#include "forms/shell/sypfad.h"

#include "programs/umgebung/umgebung.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStringList sypfad::einstellungen()
{
    return {QStringLiteral("datenpfad"), QStringLiteral("importpfad"), QStringLiteral("exportpfad"),
            QStringLiteral("listenpfad"), QStringLiteral("bmppfad"),    QStringLiteral("fxppfad"),
            QStringLiteral("prgpfad"),    QStringLiteral("setpath"),    QStringLiteral("tvdatpfad"),
            QStringLiteral("tkdatpfad")};
}

sypfad::sypfad(QWidget *parent) : vz::ui::DialogForm(QStringLiteral("sypfad"), parent)
{
    setWindowTitle(QStringLiteral("Pfadeinstellungen"));
    auto *layout = new QVBoxLayout(this);
    auto *felder = new QFormLayout;
    for (const QString &name : einstellungen()) {
        // The text is taken once, at construction; a setting changed later does not reach the
        // label. Each label has the index of its name in einstellungen(), so labWerte[1] shows
        // importpfad.
        auto *wert = new QLabel(ProjektUmgebung().text(name), this);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        labWerte.append(wert);
        felder->addRow(name.toUpper() + QLatin1Char(':'), wert);
    }
    layout->addLayout(felder);
    butWeiter = new QPushButton(QStringLiteral("&Weiter"), this);
    butWeiter->setDefault(true);
    layout->addWidget(butWeiter, 0, Qt::AlignRight);
    connect(butWeiter, &QPushButton::clicked, this, [this] { closeForm(); });
}
