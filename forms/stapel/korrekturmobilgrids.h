#pragma once

#include "forms/stapel/zelleneditor.h"
#include "platform/db/result.h"
#include "programs/stapelutil/stapel.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelregeln.h"
#include "programs/stapelutil/stapelzeilen.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class getgrid;
class QTableWidget;

namespace vz::db {
class Session;
}

// The four linked grids of the correction form of a mobile batch, over the
// working cursors of programs/stapelutil/stapelkorrektur.h in the form's
// session: the work lines (`curStapel`), and for the line the grid stands on
// its staff (`curPers`), vehicles and machines (`curFuma`) and material
// (`curArti`). The columns, captions, formats and read-only cells follow the
// profile (`Generation`) and the settings (`Stapeleinstellungen`, h,mm view,
// read-only staff grid, vehicle grid without times, hidden columns of the
// installation). A cell's edit goes to the lookups of stapelzeilen.h, the
// clock check of stapelpruefung.h and the durations of stapeldauer.h; the
// grids hold no rule of their own and write nothing but the working cursors.
//
// The form creates the widget once after the settings are read, places it,
// and calls `neuLaden()` after every reading of a batch.
class KorrekturMobilGrids : public QWidget {
    Q_OBJECT
public:
    // The grids of the widget.
    enum class Raster { Stapel, Pers, Fuma, Arti };
    // How a cell is left: Enter, Tab, Up, Down, or Ctrl+Enter (the selection).
    using Taste = vz::stapel::Zellentaste;

    KorrekturMobilGrids(vz::db::Session &sitzung, vz::stap::Generation generation,
                        const vz::stap::Stapeleinstellungen &einstellungen, QWidget *parent = nullptr);
    ~KorrekturMobilGrids() override;

    // The selection form of a key (default: the selection forms opened by
    // name through the table of forms, the chosen key from `ToAwKey`).
    void setStammauswahl(vz::stap::Stammauswahl auswahl);
    // The sources of the durations (default: the time engine over the session).
    void setDauerquellen(vz::stap::Dauerquellen quellen);

    // After the cursors were read: the first line current, the detail grids
    // filtered on it, all four grids filled afresh.
    vz::db::Status neuLaden();
    // Fills the four grids from the cursors again, the current line kept.
    vz::db::Status aktualisieren();

    // The current work line (row of `gridStapel`, -1 without lines).
    int aktuelleZeile() const;
    vz::db::Status zeileSetzen(int zeile);
    // The batch total: the sum of `dispanzstd` over all lines.
    double stapelsumme() const;

    getgrid *grid(Raster r) const;
    // The column of a field in a grid (-1 when the grid has none).
    int spalte(Raster r, const QString &feld) const;
    // The field of a column ("" when none).
    QString feld(Raster r, int spalte) const;
    // The column Tab goes to from `spalte` in row `zeile`: the next cell that
    // takes an edit and has a tab stop (-1: none, the grid's own Tab).
    int naechsteTabspalte(Raster r, int zeile, int spalte) const;

    // What the cell editors do when a cell is left with a key: the value
    // typed into row `zeile`, field `feld` of grid `r` goes through its rule
    // (lookup, clock check and durations, numbers). Answers whether the key
    // goes on (false: the focus stays in the cell). Messages are shown
    // through glMeldung. The editors call it; tests may too.
    bool zelleVerlassen(Raster r, int zeile, const QString &feld, const QString &text, Taste taste);

    // Leaving the vehicle or material grid: `fumatesten`/`artitesten`
    // without messages, the grid repainted.
    vz::db::Status rasterVerlassen(Raster r);

    // The background of a cell as painted (white, light red, grey, red).
    QColor zellfarbe(Raster r, int zeile, const QString &feld) const;

signals:
    // A cell changed a working cursor (the form's command states, nothing saved).
    void geaendert();
    // The current work line changed (the form sets order label, hint, booking
    // text and the order information command from the line).
    void zeileGewechselt(int zeile);

private:
    vz::db::Status rasterFuellen(Raster r);
    struct Impl;
    std::unique_ptr<Impl> d;
};
