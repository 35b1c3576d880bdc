#pragma once

#include "platform/uiwidgets/olelistbox.h"

// The plain selection list of the older selection forms, also used as a plain
// list box by a few other forms. It is the system's list control (rows from
// 0, columns from 1, row texts with the columns joined by the line feed) with
// one visible column and a bound column: Value() is the text of the bound
// column in the current row.
//
// bewegungtesten() tells whether the list has been scrolled since it last ran:
// it compares the identifier of the row at the top of the visible area
// (TopItemId, the top row counted from 1) with the one it stored before.
class getlistbox : public olelistbox {
    Q_OBJECT
    Q_PROPERTY(int AlteTopItemId MEMBER AlteTopItemId)
    Q_PROPERTY(int BoundColumn READ BoundColumn WRITE setBoundColumn)

public:
    explicit getlistbox(QWidget *parent = nullptr);

    // The identifier of the row that stood at the top when bewegungtesten
    // last ran.
    int AlteTopItemId = 1;

    // The identifier of the row now at the top of the visible area (1 for
    // the first row).
    int TopItemId() const;
    // True, storing the new identifier, when the top row changed since the
    // last call.
    bool bewegungtesten();

    int BoundColumn() const { return m_boundColumn; }
    void setBoundColumn(int spalte) { m_boundColumn = spalte; }
    // The bound column's text in the current row ("" without one).
    QString Value() const;

private:
    int m_boundColumn = 2;
};
