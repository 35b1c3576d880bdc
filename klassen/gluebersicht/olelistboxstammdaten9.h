#pragma once

#include "platform/uiwidgets/olelistbox.h"

#include <QVariant>

class frmstammdaten9;

// The list of a master-data overview (frmstammdaten9), placed by every
// derived overview under the member name `oleListbox`. It keeps the
// overview's `Key` in step with the selected row: a click, a right click and a
// move of the current row (Change, which raises Click) set `Key` to the text
// of column `KeySpalte` of the current row - its numeric value when the
// overview's `KeyTyp` is "N" ("0012" gives 12). A double click or Enter runs
// the overview's Auswaehlen when it is used as a picker (`Auswahl`), else the
// list's double-click method "bearbeiten()".
class olelistboxstammdaten9 : public olelistbox {
    Q_OBJECT
    Q_PROPERTY(int KeySpalte MEMBER KeySpalte)

public:
    explicit olelistboxstammdaten9(QWidget *parent = nullptr);

    // The list column (from 1) that holds the key.
    int KeySpalte = 1;

    // The key of row `zeile` as the overview keeps it (text, or a number when
    // its KeyTyp is "N"); invalid for a row outside the list.
    QVariant schluessel(int zeile) const;
    // The overview the list stands on (nullptr when none).
    frmstammdaten9 *uebersicht() const;

public slots:
    // The class's Click: Key = the key of the current row.
    void schluesselUebernehmen();

protected:
    void DblClickBehandeln() override;
};
