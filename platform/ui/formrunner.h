#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace vz::ui {

// Modal forms open through one form runner. The desktop programs install
// WidgetFormRunner (platform/uiwidgets), which shows the form and waits until
// it closes; tests install a ScriptedFormRunner, which drives the form through
// its own methods instead of a person. Rules never call exec() themselves.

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
    // Runs `form` modally and returns when it has closed. False when the form
    // did not open (prepare answered false); the caller then keeps what it had.
    virtual bool runModal(Form &form) = 0;
};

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
// that refuses even that is recorded as left open.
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
