#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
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

// Whether the form has a verb (a Q_INVOKABLE method or slot) of that name
// taking `argumente` arguments.
bool hatVerb(const QObject *form, const char *verb, int argumente = 0);

// Calls a verb of a form by name (ErsterSatz, Speichern, Drucken, ...). A verb
// answering bool gives its answer, a verb answering nothing counts as true; a
// missing form or verb answers false and does nothing. The second form passes
// one argument (bool or int, as the verb declares it).
bool rufeVerb(QObject *form, const char *verb);
bool rufeVerb(QObject *form, const char *verb, const QVariant &argument);

} // namespace vz::kl
