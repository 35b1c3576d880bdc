#include "platform/ui/formrunner.h"

namespace vz::ui {
namespace {

// Programs without a screen: nobody can choose, so every form is left at once
// the way Escape leaves it.
class ScreenlessRunner : public FormRunner {
public:
    bool runModal(Form &form) override
    {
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

} // namespace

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
    if (!form.prepare()) {
        run.caption = form.caption();
        m_runs.append(run);
        return false;
    }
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
