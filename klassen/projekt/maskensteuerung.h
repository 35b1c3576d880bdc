#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vz::kl {

// Applies the screen settings of one row of table `mast` (its memo `mini`,
// read by glMastLesen) to the controls of a form, as the input forms that
// adapt their masks do when they open.
//
// For every control line in order, the control of that object name (looked
// up among the form's controls without regard to case) is enabled or
// disabled and shown or hidden; then, where the control has the property:
//   - tab stop: a control that can take the focus is reached with Tab or not
//     (it can still be clicked);
//   - mandatory: the property `pflichtfeld` of the input controls (unless
//     the options keep the designed one, `pflichtAnwenden` off);
//   - x and y: each, when not 0, moves the control to that left or top
//     position;
//   - the label: the `caption` of the framework's controls, else the text of
//     a label, button or check box, or the title of a frame (an empty label
//     keeps the designed one; "\<" marks the access key);
//   - the tool tip (empty keeps the designed one);
//   - width and height: each, when not 0, sets that size;
//   - the default value: only for the object names the form lists in
//     `MaskenOptionen::defaultNamen`, as its `Value` (or its text); a lookup
//     field (vz::kl::suchenfeld) takes it as its key and shows its record.
// A form-size line sets the form's width or height when the options allow it
// (`formgroesse`); a size of 0 keeps the designed one.
//
// Faulty lines are applied not at all: they are shown once, naming the form,
// its variant and each line (glMastFehlerText), through glFehler. Object
// names the form does not have are skipped (an installation may keep lines
// for controls of another variant) and answered in `unbekannt`.
struct MaskenOptionen {
    QString mastNr;  // the form's name in table mast (for the message)
    int maskNr = 0;  // the variant (for the message)
    int memobreite = 255;
    QStringList defaultNamen;
    bool formgroesse = true;
    bool pflichtAnwenden = true;
};

struct MaskeAngewandt {
    int angewandt = 0;      // control lines applied
    int fehlerhaft = 0;     // faulty lines (reported)
    QStringList unbekannt;  // object names not on the form, as written
};

MaskeAngewandt maskeAnwenden(QWidget &form, const QString &mini, const MaskenOptionen &optionen);

} // namespace vz::kl
