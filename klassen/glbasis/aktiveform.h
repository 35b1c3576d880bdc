#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

namespace vz::kl {

// The active form: the one form that the toolbar buttons, the bars of the
// "Datenbank" menu and the hot keys address at the moment they are used. The
// base forms enter themselves when they are activated and leave when they
// close; a toolbar never holds a form of its own.
QWidget *aktiveForm();
void setAktiveForm(QWidget *form);
// Leaves the active form empty when it is `form` (a closing form).
void aktiveFormVerlassen(QWidget *form);

// Tells the toolbars that another form became active (or none: nullptr).
class AktiveFormMelder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void aktiveFormGeaendert(QWidget *form);
};
AktiveFormMelder &aktiveFormMelder();

// A logical property of a form by name (the button flags lNavButton,
// lNeuButton, ...). A property the form lacks counts as false, as does a
// missing form.
bool formFlag(const QObject *form, const char *name);

// A control below `form` by its object name (letter case ignored), searched
// through the whole tree of its children; nullptr when there is none.
QWidget *kindNamens(const QWidget *form, const QString &name);

// Verbs: methods of a form (Q_INVOKABLE methods or slots) that buttons, menu
// bars and hot keys call by name (ErsterSatz, Speichern, Drucken, ...).
//
// The name is matched exactly first, else without regard to case
// ("verlassen" finds Verlassen). The verb may declare more parameters than
// `argumente` holds: the missing ones are passed as their empty values
// (false, 0, ""), so that Drucken without argument reaches Drucken(bool) with
// false. Of several verbs of the name, the one with the fewest parameters
// that takes all arguments is used (a derived form's at equal rank). An
// argument is converted to the type the verb declares; one that cannot be
// converted calls nothing.
//
// Whether the form has a verb of that name that takes `argumente` arguments.
bool hatVerb(const QObject *form, const char *verb, int argumente = 0);

// Calls a verb of a form by name. A verb answering bool gives its answer, any
// other verb counts as true; a missing form or verb answers false and nothing
// happens.
bool rufeVerb(QObject *form, const char *verb, const QVariantList &argumente = {});

} // namespace vz::kl
