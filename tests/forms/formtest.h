#pragma once

#include "platform/ui/formrunner.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace vz::test {

// What every form test needs: a working folder of its own, a settings object
// with a logged-in user, and the scripted services (boxes, forms, transient
// texts).
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        setProjektUmgebung(&env);
        env.set(QStringLiteral("user_nr"), QStringLiteral("7"));
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("setpath"), dir.path());
        ui.install();
        runner.install();
        text.install();
    }
    void TearDown() override
    {
        setProjektUmgebung(nullptr);
        QDir::setCurrent(m_vorher);
    }

    // The working folder as the path rules give it, with "/" at the end.
    QString arbeitsordner() const { return QDir::currentPath() + QLatin1Char('/'); }

    // The texts of the boxes shown so far.
    QStringList gezeigt() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    TempDir dir;
    projektumgebung env;
    ui::ScriptedInteraction ui;
    ui::ScriptedFormRunner runner;
    ui::RecordingTransientText text;

private:
    QString m_vorher;
};

// Keys and clicks as the person at the screen gives them, sent to the widget.
inline void taste(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent druck(QEvent::KeyPress, key, mod, text);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, mod, text);
    QApplication::sendEvent(w, &los);
}

inline void tippen(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        taste(w, QKeySequence(QString(c).toUpper())[0].key(), QString(c));
}

inline void maus(QWidget *w, QEvent::Type typ, const QPoint &wo)
{
    const Qt::MouseButtons gedrueckt = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(typ, QPointF(wo), QPointF(w->mapToGlobal(wo)), Qt::LeftButton, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void doppelklick(QWidget *w, const QPoint &wo)
{
    maus(w, QEvent::MouseButtonPress, wo);
    maus(w, QEvent::MouseButtonRelease, wo);
    maus(w, QEvent::MouseButtonDblClick, wo);
    maus(w, QEvent::MouseButtonRelease, wo);
}

// Runs `handlung` with the modal form of class F once it is on the screen
// (the widget form runner shows it from the call that follows). The form
// must have closed when `handlung` returns.
template <class F>
void sobaldGezeigt(std::function<void(F &)> handlung)
{
    auto *warten = new QTimer;
    warten->setInterval(5);
    QObject::connect(warten, &QTimer::timeout, [warten, handlung] {
        auto *form = qobject_cast<F *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        warten->stop();
        warten->deleteLater();
        handlung(*form);
        if (!form->isClosed()) { // a test must not hang on a form left open
            ADD_FAILURE() << "the form is still open";
            form->done(QDialog::Rejected);
        }
    });
    warten->start();
}

} // namespace vz::test
