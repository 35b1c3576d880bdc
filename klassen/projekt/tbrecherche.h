#pragma once

#include "klassen/gltoolba/tbbasis.h"

// "Recherche": one captioned button that calls Recherche of the active form,
// and the "Extras" pad with its bar "Recherche". Both follow lRechButton, at
// every Refresh and whenever the toolbar is shown. The toolbar can be neither
// moved nor resized. Releasing it removes the pad.
class tbrecherche : public tbbasis {
    Q_OBJECT

public:
    explicit tbrecherche(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Removes the "Extras" pad and its popup.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;

protected:
    void showEvent(QShowEvent *event) override;
};
