#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace vz::ui {

// Forms open through one form runner. The desktop programs install
// WidgetFormRunner (platform/uiwidgets), which shows the form and waits until
// it closes; tests install a ScriptedFormRunner, which drives the form through
// its own methods instead of a person. Rules never call exec() themselves.
//
// Whoever opens a form gets control back once the form has closed. Whether
// the rest of the program stays usable meanwhile is the runner's choice: a
// form is modal (it blocks every other window) unless it was opened inside a
// ModelessOpening, the mark of an opening nobody waits on (an entry of a start
// mask or of its flyouts, a menu bar, a toolbar button of the main window):
// the first form run inside the mark leaves the main window and the other
// open forms usable while it is open. Forms opened from inside a form, and
// forms that make themselves modal, stay modal.

// A form as the runners see it. A form is a widget, but the runners need only
// these steps. The steps run in this order: prepare, firstShown (unless the
// form has closed already), then the person or the script, until the form
// closes.
class Form {
public:
    virtual ~Form() = default;

    // The form's name as the system knows it ("symand"); scripts choose their
    // step by it, the error handler reports it.
    virtual QString formName() const = 0;
    // The caption the form shows.
    virtual QString caption() const = 0;

    // Before the form shows. False when the form does not open (nothing to
    // choose, no right); it has then said why, when there is anything to say.
    virtual bool prepare() { return true; }
    // Once, when the form first shows.
    virtual void firstShown() {}
    // What Escape and the window's close button do.
    virtual void escape() = 0;
    // True once the form has closed itself (a button, Escape, a single choice).
    virtual bool isClosed() const = 0;

    // The object behind the form (the widget that the widget runner shows).
    virtual QObject *object() = 0;
};

class FormRunner {
public:
    virtual ~FormRunner() = default;
    // Runs `form` and returns when it has closed. False when the form did not
    // open (prepare answered false); the caller then keeps what it had. A
    // runner takes the mark of a ModelessOpening (takeModelessOpening) before
    // it prepares the form, so that the forms run from inside it find none.
    virtual bool runModal(Form &form) = 0;
};

// The mark of an opening nobody waits on, for the life of the object: the
// next form a runner runs may leave the rest of the program usable while it
// is open (unless that form is modal itself, as a dialog whose caller reads
// its result is). The caller still gets control back
// only once that form has closed. Marks nest: one made while a form opened
// under an earlier mark is open serves the next form again.
class ModelessOpening {
public:
    ModelessOpening();
    ~ModelessOpening();
    ModelessOpening(const ModelessOpening &) = delete;
    ModelessOpening &operator=(const ModelessOpening &) = delete;
};
// Whether the innermost mark still waits for its form.
bool modelessOpeningPending();
// Takes the innermost mark for the form that is run now: true once per mark.
bool takeModelessOpening();

// The runner in force. Without one installed, a runner for programs without a
// screen serves: it prepares the form and escapes it at once.
FormRunner &formRunner();
// Installs `runner` (not owned; nullptr restores the runner above).
void setFormRunner(FormRunner *runner);

// The program's list of open forms, oldest first: the runners enter the forms
// they run, modeless forms enter themselves while they are open.
QList<Form *> openForms();
void formOpened(Form *form);
void formClosed(Form *form);

// The runner of tests. For each form it runs, it takes the next step queued
// for the form's name and calls it with the form (a step casts it to the
// form's class and uses its methods, as a person would use its controls).
// A form still open after its step, or one without a step, is escaped; a form
// that refuses even that is recorded as left open. Like the widget runner it
// runs the interaction service's before-show hook with the box "Maske" and
// the form's name before the form's first-shown step (the guard against
// forms inside an open transaction level).
class ScriptedFormRunner : public FormRunner {
public:
    using Step = std::function<void(Form &)>;
    struct Run {
        QString formName;
        QString caption;
        bool opened = false;
        bool leftOpen = false;
    };

    ScriptedFormRunner();
    ~ScriptedFormRunner() override;
    ScriptedFormRunner(const ScriptedFormRunner &) = delete;
    ScriptedFormRunner &operator=(const ScriptedFormRunner &) = delete;

    // Installs itself for its lifetime and restores the previous runner after.
    void install();

    // Queues `step` for the next run of the form named `formName`.
    void onForm(const QString &formName, Step step);

    bool runModal(Form &form) override;

    const QList<Run> &runs() const { return m_runs; }
    // The steps queued and not used yet.
    qsizetype pendingSteps() const { return m_steps.size(); }

private:
    QList<QPair<QString, Step>> m_steps;
    QList<Run> m_runs;
    FormRunner *m_previous = nullptr;
    bool m_installed = false;
};

} // namespace vz::ui
