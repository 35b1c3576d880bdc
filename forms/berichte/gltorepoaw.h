#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QString>

// The choice among the layouts of a report "Formularauswahl": lists each line
// of a layout text (a layout line "name;description..." or a bare layout
// name) with its description and layout name and answers in `toawkey` with
// the layout names of the marked rows, in list order, each followed by CR.
// A line holding ";" is described by the trimmed text after its first ";"
// and names the trimmed text before it; a line without one is both. Empty
// lines are left out. The list shows also for a single line; a text without
// any line answers "" at once. "Abbrechen" leaves `toawkey` as it was.
class gltorepoaw : public frmauswahl {
    Q_OBJECT
public:
    explicit gltorepoaw(const QString &pcBerichte = {}, QWidget *parent = nullptr);

    int ListboxFuellen() override;
    QString schluessel(int zeile) const override;

protected:
    bool einzelTrefferZeigen() const override { return true; }

private:
    QString m_berichte;
};

// Runs the choice modally over the layout text; the answer is in setting
// `toawkey`. The report choice of the overview and report parameter forms.
void gltorepoawWaehlen(const QString &pcBerichte);
