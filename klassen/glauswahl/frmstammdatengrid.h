#pragma once

#include "klassen/glauswahl/kleintabelleneditor.h"

class getgrid;

// The grid editor of a small table: the rows in a grid of two read-only
// columns (number and description) that stands on the table's current row;
// clicking a cell shows its row. Entering the grid asks the save question
// first (Abbrechen keeps the focus out). The search field positions the table
// on the first row at or after the typed number (a text whose value is above
// zero) or else description; Enter or Tab empties it.
class frmstammdatengrid : public vz::kl::Kleintabelleneditor {
    Q_OBJECT
public:
    explicit frmstammdatengrid(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdatengrid() override;

    getgrid *getGrid = nullptr;

    bool Init() override;

    Q_INVOKABLE bool ErsterSatz() override;
    Q_INVOKABLE bool LetzterSatz() override;
    Q_INVOKABLE bool NaechsterSatz() override;
    Q_INVOKABLE bool VorherigerSatz() override;
    Q_INVOKABLE bool Neu() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Loeschen() override;

    // The grid shows the table's rows in its order again and stands on the
    // current row.
    Q_INVOKABLE void listboxfuellen() override;
    // Shows the row the grid stands on: the table on it, the fields read,
    // CursorFuellen.
    void zeileZeigen();

protected:
    void suchen(const QString &text) override;
    void bezeichnungBestaetigt() override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void gridAufTabelle();
    bool m_fuellt = false;
};
