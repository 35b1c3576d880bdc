#pragma once

#include "klassen/glbericht/olegraph.h"
#include "klassen/glforms/frmbasisform.h"

#include <QList>
#include <QString>

class QLabel;
class getcombobox;

// One kind of chart of the chart form's combo: the text shown and the chart
// type number of the chart control.
struct glGrafikArt {
    QString text;
    int code;
};

// The nine kinds, in the combo's order: "Balken" 57, "Balken 3D" 60,
// "Kreis 3D" -4102, "Kreis 3D explodiert" 70, "Kreis" 5, "Kreis explodiert"
// 69, "Säulen 3D" -4100, "Säulen 3D gruppiert" 54, "Säulen gruppiert" 51.
const QList<glGrafikArt> &glGrafikArten();

// The chart form: one chart (oleGrafik), the combo of the kinds of chart
// (getcboArt; its value is the chart type number of the chosen row; it shows
// all nine rows without scrolling) and its label "Art der Grafik". The form
// has no behaviour of its own: the deriving chart form sets the chart type,
// fills the data sheet, reacts to the combo and saves the chart.
class frmgrafik : public frmbasisform {
    Q_OBJECT

public:
    explicit frmgrafik(const QString &formName, QWidget *parent = nullptr);

    olegraph *oleGrafik = nullptr;
    getcombobox *getcboArt = nullptr;
    QLabel *Labfuehrungstext1 = nullptr;

    // The chosen kind's chart type number (0 when none is chosen).
    int artCode() const;
    // Chooses the row of `code`; false (and no change) when no row has it.
    bool setArtCode(int code);
};
