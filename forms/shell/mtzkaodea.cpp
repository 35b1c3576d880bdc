/*
 * Shows the given texts as a ticked list in a frameless modal dialog with one flag for each entry.
 * The form toggles its own copy of the flags, and the free function writes that copy back after
 * the modal run, so the caller's list stays unchanged while the dialog is open.
 */
#include "forms/shell/mtzkaodea.h"

#include "programs/mtutil/mtstempel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QVBoxLayout>

mtzkaodea::mtzkaodea(const QStringList &texte, const QList<bool> &haken, QWidget *parent)
    : DialogForm(QStringLiteral("mt_bzkaodea"), parent), m_haken(haken)
{
    setObjectName(QStringLiteral("mt_bzkaodea"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // Missing flags count as false: three texts with one flag get two more. Surplus flags are kept
    // and handed back.
    while (m_haken.size() < texte.size())
        m_haken.append(false);

    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    for (const QString &t : texte) {
        auto *eintrag = new QListWidgetItem(t, liste);
        // Without Qt::ItemIsUserCheckable the list cannot flip a tick by itself, so tick and flag
        // change together in waehlen.
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    for (int i = 1; i <= texte.size(); ++i)
        zeigen(i);
    if (liste->count() > 0)
        liste->setCurrentRow(0);
    connect(liste, &QListWidget::itemActivated, this, [this](QListWidgetItem *e) { waehlen(liste->row(e) + 1); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(liste);

    // rows 10 to 30 and columns 0 to 60 of the main window, in character cells
    const QFontMetrics zeichen(font());
    const QWidget *haupt = parent ? parent->window() : QApplication::activeWindow();
    const QPoint links = haupt ? haupt->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    setGeometry(links.x(), links.y() + 10 * zeichen.height(), 60 * zeichen.averageCharWidth(), 20 * zeichen.height());
}

void mtzkaodea::zeigen(int bar)
{
    if (QListWidgetItem *e = liste->item(bar - 1))
        e->setCheckState(m_haken.value(bar - 1) ? Qt::Checked : Qt::Unchecked);
}

void mtzkaodea::waehlen(int bar)
{
    // The flag has to change first, because zeigen takes the tick from m_haken.
    fvt_fzkao(m_haken, bar);
    zeigen(bar);
}

void mtzkaodeaZeigen(const QStringList &texte, QList<bool> &haken)
{
    mtzkaodea form(texte, haken);
    vz::ui::formRunner().runModal(form);
    haken = form.haken();
}
