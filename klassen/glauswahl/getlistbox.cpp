/*
 * Derives one-based row identifiers and the bound column's text on demand from the control's own
 * scroll position and current row, storing only the last identifier seen.
 */
#include "klassen/glauswahl/getlistbox.h"

getlistbox::getlistbox(QWidget *parent) : olelistbox(parent)
{
    setColumnCount(2);
    setColumnWidths(QStringLiteral("300,0"));
}

int getlistbox::TopItemId() const
{
    return TopRow() + 1;
}

bool getlistbox::bewegungtesten()
{
    const int jetzt = TopItemId();
    if (jetzt == AlteTopItemId)
        return false;
    AlteTopItemId = jetzt;
    return true;
}

QString getlistbox::Value() const
{
    const int zeile = ListIndex();
    return zeile < 0 ? QString() : CellText(zeile, m_boundColumn);
}
