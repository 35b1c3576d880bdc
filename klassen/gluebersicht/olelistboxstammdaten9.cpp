/*
 * Ties the list to the overview form around it, which is searched through the parent chain at each
 * use and not stored. The selection signals end in schluesselUebernehmen, which writes the current
 * row's key into the form; a double click goes to the form's picker or to the base class.
 */
#include "klassen/gluebersicht/olelistboxstammdaten9.h"

#include "klassen/gluebersicht/frmstammdaten9.h"
#include "programs/glutil/glseek.h"

olelistboxstammdaten9::olelistboxstammdaten9(QWidget *parent) : olelistbox(parent)
{
    setDoppelclickmethode(QStringLiteral("bearbeiten()"));
    connect(this, &olelistbox::Click, this, &olelistboxstammdaten9::schluesselUebernehmen);
    connect(this, &olelistbox::RightClick, this, &olelistboxstammdaten9::schluesselUebernehmen);
    // a move of the current row runs the Click (with what derived overviews
    // connected to it)
    connect(this, &olelistbox::Change, this, &olelistbox::Click);
}

frmstammdaten9 *olelistboxstammdaten9::uebersicht() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *f = qobject_cast<frmstammdaten9 *>(w))
            return f;
    return nullptr;
}

QVariant olelistboxstammdaten9::schluessel(int zeile) const
{
    if (zeile < 0 || zeile >= ListCount())
        return {};
    const QString text = CellText(zeile, KeySpalte);
    const frmstammdaten9 *form = uebersicht();
    if (form && form->numerischerKey())
        return glListVal(text);
    return text;
}

void olelistboxstammdaten9::schluesselUebernehmen()
{
    frmstammdaten9 *form = uebersicht();
    // Without a current row the form keeps its earlier Key.
    if (!form || ListIndex() < 0)
        return;
    form->Key = schluessel(ListIndex());
}

void olelistboxstammdaten9::DblClickBehandeln()
{
    frmstammdaten9 *form = uebersicht();
    if (form && form->Auswahl) {
        // The signal goes out before Auswaehlen, so directly connected handlers run first; the
        // return then skips the base class's double-click method.
        emit DblClick();
        form->Auswaehlen();
        return;
    }
    olelistbox::DblClickBehandeln();
}
