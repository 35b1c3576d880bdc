#pragma once

#include "forms/stapel/zelleneditor.h"
#include "platform/db/result.h"
#include "programs/stapelutil/scanregeln.h"
#include "programs/stapelutil/stapeldauer.h"
#include "programs/stapelutil/stapelzeilen.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>

class getgrid;

namespace vz::db {
class Session;
}

// The line grid `GridStapel` of the scanner batch correction, over the
// working cursor `curStapel` (programs/stapelutil/scankorrektur.h) in the
// form's session, for both variants: the document reader and the Opticon
// scanner (the variant is the rule row's `variante`). The 28 columns, their
// captions, masks, read-only and never-entered cells, order and hidden
// columns follow the variant and the installation's row of the scanner rule
// table (`Scanregeln`). A cell's edit goes to the lookups of scanpruefung.h
// (order or tour, activity, vehicle slots 1 to 4, object, order-object), the
// booking-period test of the date, the clock test and `zeitenrechnen` of the
// times; the grid holds no rule of its own and writes nothing but the cursor.
//
// The form creates the widget once after the rule row is known, places it,
// and calls `neuLaden()` after every loading or emptying of `curStapel`, and
// `aktualisieren()` after a detail form changed the cursor. `setEnabled(false)`
// (the batch's person missing) disables the grid as any widget: no cell is
// entered, no lookup runs, the rows stay shown.
class KorrekturScannerGrid : public QWidget {
    Q_OBJECT
public:
    // How a cell is left: Enter, Tab, Up, Down, or Ctrl+Enter (the selection).
    using Taste = vz::stapel::Zellentaste;

    // `stundenMinuten`: hours are typed and shown as h.mm (`stundenMinuten`
    // of scanregeln.h with the settings).
    KorrekturScannerGrid(vz::db::Session &sitzung, const vz::stap::Scanregeln &regeln, bool stundenMinuten,
                         QWidget *parent = nullptr);
    ~KorrekturScannerGrid() override;

    // The selection form of a key (default: the selection forms opened by
    // name through the table of forms, the chosen key from `ToAwKey`).
    void setStammauswahl(vz::stap::Stammauswahl auswahl);
    // The sources of the durations (default: the time engine over the session).
    void setDauerquellen(vz::stap::Dauerquellen quellen);
    // The batch's main person (the form's `pers_nr`), for the durations of
    // the clock times.
    void setHauptperson(const QString &persNr);

    // After `curStapel` was loaded or emptied: the first line current, the
    // grid filled afresh, the remembered values of the cells dropped.
    vz::db::Status neuLaden();
    // Fills the grid from the cursor again, the current line kept (also when
    // the cursor's order moved it).
    vz::db::Status aktualisieren();

    // The current line (row of the grid, -1 without lines); the cursor stands
    // on its record.
    int aktuelleZeile() const;
    vz::db::Status zeileSetzen(int zeile);
    // The record of `curStapel` shown in `zeile` (-1 none).
    qint64 satz(int zeile) const;

    getgrid *grid() const;
    // The column of a column name ("ColAuftNr", "colVonZeit", "ColFm2" …,
    // case ignored) or of a field ("auft_nr"); -1 when there is none.
    int spalte(const QString &nameOderFeld) const;
    // The name and the field of a column ("" when none).
    QString spaltenname(int spalte) const;
    QString feld(int spalte) const;
    // The column Tab goes to from `spalte` in row `zeile`: the next visible
    // cell that takes an edit and has a tab stop (-1: none).
    int naechsteTabspalte(int zeile, int spalte) const;

    // What the cell editors do when a cell is left with a key (a click
    // elsewhere is Tab): the value typed into row `zeile`, field `feld` goes
    // through its rule. Answers whether the key goes on (false: the focus
    // stays in the cell). Messages are shown through glMeldung. The editors
    // call it; tests may too.
    bool zelleVerlassen(int zeile, const QString &feld, const QString &text, Taste taste);

    // A double click on a cell or a header, as the grid's rule has it: on a
    // tour line the message and nothing else; otherwise `bearbeiten`.
    void doppelklick(int zeile, int spalte, bool kopf);

    // The background and text colour of a cell as painted.
    QColor zellfarbe(int zeile, const QString &nameOderFeld) const;
    QColor textfarbe(int zeile, const QString &nameOderFeld) const;

signals:
    // A cell changed `curStapel` (the form clears its "checked" mark; nothing saved).
    void geaendert();
    // The current line changed (the form fills `SayAuftrag` and the order
    // information command by `auftragsanzeige`, and the day sheet's sum).
    void zeileGewechselt(int zeile);
    // The order cell found a tour: the form switches to tour mode.
    void tourGefunden();
    // Edit the line (the form opens the single-line correction with "B").
    void bearbeiten(int zeile);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    vz::db::Status fuellen();
    // The key went on: the next line (Up, Down) or the next cell of the Tab order.
    void weiter(int zeile, int spalte, Taste taste);
    struct Impl;
    std::unique_ptr<Impl> d;
};
