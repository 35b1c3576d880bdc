/*
 * Builds a tab widget with two starting pages and lets the controls on its pages take part in the
 * key-field steps of the base card. The pages are read from the tab widget on each call, so a page
 * added later takes part without being registered anywhere else.
 */
#include "klassen/glforms/frmstammdatenkartei.h"

#include "klassen/glforms/frmhilfen.h"

#include <QTabWidget>

using vz::kl::direkteControls;
using vz::kl::markiert;

frmstammdatenkartei::frmstammdatenkartei(const QString &formName, QWidget *parent) : frmstammdaten(formName, parent)
{
    // The page frame has to exist before the first seiteHinzufuegen, which adds its page to it at
    // once.
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    Seite1 = seiteHinzufuegen(QStringLiteral("Seite1"), QStringLiteral("Seite1"));
    Seite2 = seiteHinzufuegen(QStringLiteral("Seite2"), QStringLiteral("Seite2"));
}

frmstammdatenkartei::~frmstammdatenkartei() = default;

QWidget *frmstammdatenkartei::seiteHinzufuegen(const QString &name, const QString &titel)
{
    // Created without a parent because addTab hands the page over to the tab widget, which then
    // owns it.
    auto *seite = new QWidget;
    seite->setObjectName(name);
    seite->setAutoFillBackground(true);
    Pageframe1->addTab(seite, titel);
    return seite;
}

QList<QWidget *> frmstammdatenkartei::seiten() const
{
    QList<QWidget *> out;
    for (int i = 0; i < Pageframe1->count(); ++i)
        out.append(Pageframe1->widget(i));
    return out;
}

QList<QWidget *> frmstammdatenkartei::schluesselfelder() const
{
    // those on the form first, then page by page
    QList<QWidget *> out = frmstammdaten::schluesselfelder();
    for (QWidget *seite : seiten())
        for (QWidget *w : direkteControls(seite))
            if (markiert(w, "lKeyFeld"))
                out.append(w);
    return out;
}

void frmstammdatenkartei::neuFokus()
{
    frmstammdaten::neuFokus();
    if (Pageframe1->count() > 0)
        Pageframe1->setCurrentIndex(0);
}
