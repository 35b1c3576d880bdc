#pragma once

#include "platform/db/result.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class glFormDaten;

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::kl {

// A control bound to a field of a cursor of its form (ControlSource
// "alias.feld"). Every data-bound input control implements it, so that the
// card forms can refresh, store and check their controls without knowing
// their classes. The marker properties that the cards read (lKeyFeld,
// lSuchFeld, darfleersein, pflichtfeld, AutoListboxFuellen) are Q_PROPERTYs
// of the controls, read by name; a control without one counts as false.
class GebundenesFeld {
public:
    virtual ~GebundenesFeld() = default;

    // "alias.feld"; empty: the control is not bound.
    virtual QString controlSource() const = 0;
    // Shows the field's current value (the form's Refresh).
    virtual void ausFeldLesen() = 0;
    // Stores the typed value into the field when it differs from it. False
    // when the typed text does not pass: the control has shown its message,
    // keeps the focus and the typed text, and the field keeps its value.
    virtual bool insFeldSchreiben() = 0;
    // The value the control shows (for the key-field check before a save).
    virtual QVariant wert() const = 0;
};

// The bound control behind a widget, if it is one.
GebundenesFeld *gebundenesFeld(QWidget *widget);
// The bound controls below `wurzel`, in tab order where it is set (children
// in creation order otherwise).
QList<GebundenesFeld *> gebundeneFelder(QWidget *wurzel);

// The form data (session and cursor objects) that a control works in: the
// nearest parent widget that is a glFormDaten; nullptr when none is.
glFormDaten *formDatenVon(QWidget *control);
// The session of that form, else the current data session.
std::shared_ptr<vz::db::Session> sitzungVon(QWidget *control);

// The parts of a ControlSource: "kund.name" gives alias "kund", field "name";
// a source without an alias names a field of the session's selected cursor.
struct FeldQuelle {
    QString alias;
    QString feld;
};
FeldQuelle feldQuelle(const QString &controlSource);

// The cursor a control's source names in its form's session; nullptr when it
// is not open.
vz::db::Cursor *cursorVon(QWidget *control, const QString &controlSource);
// The stored value of the field (invalid when the cursor is not open or not
// on a row).
QVariant feldWert(QWidget *control, const QString &controlSource);
// Writes a value into the field of the current row (a buffered cursor keeps
// it as a change until the form saves).
vz::db::Status feldSetzen(QWidget *control, const QString &controlSource, const QVariant &wert);

// ---- the value a control shows, as the cards check their key fields
// Whether a control has a value: a bound control, or one with a property
// Value, value, currentText or text (containers have none).
bool hatWert(QWidget *control);
// That value: the bound control's wert(), else the first of those properties;
// invalid when the control has none.
QVariant controlWert(QWidget *control);
// Whether a value counts as empty: no value, a text of blanks, the number 0,
// an empty date or moment, false.
bool istLeer(const QVariant &wert);

} // namespace vz::kl
