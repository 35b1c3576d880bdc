/*
 * Lets the user edit one text in a modal window and hands the result on through the settings
 * instead of a return value. The constructor keeps the given text and fills the field with a
 * converted copy. text() converts back, Weiter() stores that result before closing, and
 * Abbrechen() restores the field. Both closing methods do nothing once the form is closed.
 */
#include "forms/shell/glmemo.h"

#include "forms/shell/textzeilen.h"
#include "programs/umgebung/umgebung.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

glmemo::glmemo(const QString &text, const QString &titel, QWidget *parent)
    : frmbasisform(QStringLiteral("glmemo"), parent), m_original(text), m_zeilenende(zeilenendeVon(text))
{
    setObjectName(QStringLiteral("glmemo"));
    cProgrammname = QStringLiteral("veangeposilt");
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Text bearbeiten") : titel);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);

    edtText = new QPlainTextEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setPlainText(fuerEingabefeld(text));
    butWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    butWeiter->setObjectName(QStringLiteral("butWeiter"));
    butAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butWeiter->setAutoDefault(false);
    butAbbrechen->setAutoDefault(false);
    connect(butWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(butAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(butWeiter);
    knoepfe->addWidget(butAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtText, 1);
    layout->addLayout(knoepfe);
    resize(600, 400);
}

bool glmemo::Init()
{
    if (!frmbasisform::Init())
        return false;
    // The base Init() has to succeed first; a status other than 2 leaves the text readable but not
    // storable.
    butWeiter->setEnabled(nStatus == 2);
    return true;
}

bool glmemo::Verlassen()
{
    Abbrechen();
    return true;
}

QString glmemo::text() const
{
    const QString feld = edtText->toPlainText();
    // Compared in converted form, because the field does not hold the given line ends. "a\r\nb\nc"
    // therefore comes back with its mixed ends when untouched, while after an edit every line ends
    // with CR LF.
    if (feld == fuerEingabefeld(m_original))
        return m_original; // untouched: exactly as given
    return ausEingabefeld(feld, m_zeilenende);
}

void glmemo::Weiter()
{
    if (isClosed() || !butWeiter->isEnabled())
        return;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), text());
    closeForm(QDialog::Accepted);
}

void glmemo::Abbrechen()
{
    if (isClosed())
        return;
    // Restored before closing, so that text() gives the original again after a cancel.
    edtText->setPlainText(fuerEingabefeld(m_original));
    closeForm(QDialog::Rejected);
}

bool glmemoBearbeiten(const QString &text, const QString &titel)
{
    glmemo form(text, titel);
    return vz::ui::formRunner().runModal(form);
}
