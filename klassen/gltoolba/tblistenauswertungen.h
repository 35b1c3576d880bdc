#pragma once

#include "klassen/gltoolba/tbbasis.h"

// The toolbars of the report parameter forms, with the "Drucken" pad. Both
// may also be placed inside a top-level form of their own.

// "Drucken": print, preview, Excel, export, PDF; the "Drucken" pad with five
// bars, each following its flag together with its button (lDruckenButton,
// lVorschauButton, lExcelButton, lExportButton, lPdfButton).
class tblistenauswertungenexcel : public tbbasis {
    Q_OBJECT

public:
    explicit tblistenauswertungenexcel(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Disables the pad's bars 1 to 5; the pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};

// "Drucken": print and preview; the "Drucken" pad with two bars. Refresh
// mirrors lDruckenButton onto CmdDrucken and bar 1 of the main window's file
// popup, lVorschauButton onto CmdVorschau and its bar 2; the pad's own bars
// keep the state in which the pad was defined.
class tblistenauswertungen : public tbbasis {
    Q_OBJECT

public:
    explicit tblistenauswertungen(QWidget *parent = nullptr);

    void Refresh() override;
    void AddMenu() override;
    // Disables bars 1 and 2 of the file popup and of the "Drucken" pad; the
    // pad stays.
    void DestroyMenu() override;
    QList<QAction *> aktionen() const override;
};
