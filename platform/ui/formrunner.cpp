#include "platform/ui/formrunner.h"

#include "platform/ui/interaction_p.h"

namespace vz::ui {
namespace {

// Programs without a screen: nobody can choose, so every form is left at once
// the way Escape leaves it.
class ScreenlessRunner : public FormRunner {
public:
    bool runModal(Form &form) override
    {
        (void)takeModelessOpening();
        if (!form.prepare())
            return false;
        formOpened(&form);
        if (!form.isClosed())
            form.escape();
        formClosed(&form);
        return true;
    }
};

ScreenlessRunner g_screenless;
FormRunner *g_runner = nullptr;
QList<Form *> g_open;
// One entry per living ModelessOpening, innermost last: true while its form
// has not been run yet.
QList<bool> g_marks;

} // namespace

ModelessOpening::ModelessOpening()
{
    g_marks.append(true);
}

ModelessOpening::~ModelessOpening()
{
    if (!g_marks.isEmpty())
        g_marks.removeLast();
}

bool modelessOpeningPending()
{
    return !g_marks.isEmpty() && g_marks.constLast();
}

bool takeModelessOpening()
{
    if (!modelessOpeningPending())
        return false;
    g_marks.last() = false;
    return true;
}

FormRunner &formRunner()
{
    return g_runner ? *g_runner : static_cast<FormRunner &>(g_screenless);
}

void setFormRunner(FormRunner *runner)
{
    g_runner = runner;
}

QList<Form *> openForms()
{
    return g_open;
}

void formOpened(Form *form)
{
    if (form && !g_open.contains(form))
        g_open.append(form);
}

void formClosed(Form *form)
{
    g_open.removeAll(form);
}

ScriptedFormRunner::ScriptedFormRunner() = default;

ScriptedFormRunner::~ScriptedFormRunner()
{
    if (m_installed)
        setFormRunner(m_previous);
}

void ScriptedFormRunner::install()
{
    if (m_installed)
        return;
    m_previous = g_runner;
    setFormRunner(this);
    m_installed = true;
}

void ScriptedFormRunner::onForm(const QString &formName, Step step)
{
    m_steps.append({formName, std::move(step)});
}

bool ScriptedFormRunner::runModal(Form &form)
{
    Run run;
    run.formName = form.formName();
    // the mark belongs to this form, not to those its step opens
    (void)takeModelessOpening();
    if (!form.prepare()) {
        run.caption = form.caption();
        m_runs.append(run);
        return false;
    }
    // a form shown stands for an event loop: the rule of the boxes holds
    detail::beforeShow({Icon::Information, Buttons::Ok, QStringLiteral("Maske"), form.formName()});
    run.opened = true;
    formOpened(&form);
    if (!form.isClosed())
        form.firstShown();
    if (!form.isClosed()) {
        for (qsizetype i = 0; i < m_steps.size(); ++i) {
            if (m_steps.at(i).first.compare(run.formName, Qt::CaseInsensitive) == 0) {
                const Step step = m_steps.takeAt(i).second;
                step(form);
                break;
            }
        }
    }
    if (!form.isClosed())
        form.escape();
    run.leftOpen = !form.isClosed();
    run.caption = form.caption();
    formClosed(&form);
    m_runs.append(run);
    return true;
}

} // namespace vz::ui
