#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace vz::ui {

// Every message, question, notice and status text of the system goes through
// the one interaction service. The GUI installs a service that shows boxes;
// tests install a ScriptedInteraction that records what was shown and answers
// from a script. Rules never call QMessageBox themselves.

enum class Icon { Information, Error, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageBox {
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    QString title;
    QString text;
    Answer defaultAnswer = Answer::Ok;
    // False when the box can only be left through one of its buttons
    // (no Escape, no close button).
    bool escapable = true;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // Shows a modal box and answers which button closed it. A box closed by
    // Escape or its close button answers Cancel.
    virtual Answer show(const MessageBox &box) = 0;

    // The status bar of the main window; an empty text clears it.
    virtual void setStatusText(const QString &text) = 0;

    // A transient notice that goes away by itself and does not wait for the user.
    virtual void notice(const QString &text) = 0;
};

// The service in force. Without one installed, a console service answers every
// box with its default button and writes the texts to standard error.
Interaction &interaction();

// Installs `service` (not owned; nullptr restores the console service).
void setInteraction(Interaction *service);

// Called before every box is shown. Used by the data layer to make sure no box
// opens while a transaction level is open.
void setBeforeShowHook(std::function<void(const MessageBox &)> hook);

// The recording service of tests.
class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        MessageBox box;
        Answer answer;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    // Installs itself for its lifetime and restores the previous service after.
    void install();

    // Queues the answer for the next box. Without one queued, a box is answered
    // with its default button.
    void answer(Answer a) { m_script.append(a); }

    Answer show(const MessageBox &box) override;
    void setStatusText(const QString &text) override;
    void notice(const QString &text) override;

    const QList<Shown> &shown() const { return m_shown; }
    const QString &statusText() const { return m_status; }
    const QStringList &statusHistory() const { return m_statusHistory; }
    const QStringList &notices() const { return m_notices; }
    void clear();

private:
    QList<Answer> m_script;
    QList<Shown> m_shown;
    QString m_status;
    QStringList m_statusHistory;
    QStringList m_notices;
    Interaction *m_previous = nullptr;
    bool m_installed = false;
};

} // namespace vz::ui
