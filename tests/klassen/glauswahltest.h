#pragma once

// What the tests of the selection dialogs and the small-table editors share: a
// data folder on either engine with the program catalogue and the small tables
// of the dictionary, a logged-in user, the scripted services, and forms run
// modally on the offscreen screen, driven with keys and clicks.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/programs/gldatentest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <string>

namespace vz::test {

// The tables of the dictionary these tests open, as the dictionary declares them.
inline const char *kleineTabellen()
{
    static const std::string text = [] {
        std::string out;
        for (const char *name : {"glprog", "lbed", "abam", "ortsteil"}) {
            QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
            if (!f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << "dictionary file missing: " << name;
            out += f.readAll().toStdString();
            out += '\n';
        }
        return out;
    }();
    return text.c_str();
}

// A cursor object of a form's data environment on a table of the database.
inline db::CursorObject cursorObjekt(const char *name, const char *tabelle, bool nurLesen = false,
                                    const char *ordnung = "")
{
    db::CursorObject c;
    c.order = QString::fromLatin1(ordnung);
    c.name = QString::fromLatin1(name);
    c.cursorSource = QString::fromLatin1(tabelle);
    c.database = vz::db::kDatabaseFile;
    c.readOnly = nurLesen;
    return c;
}

class KleintabellenTest : public GlDatenTest {
protected:
    const char *dictionary() const override { return kleineTabellen(); }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("user_nr"), QStringLiteral("7"));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("toawkey"), QString());
        m_transient.install();
        m_pause = frmbasisform::maskenPause();
        frmbasisform::setMaskenPause(0);
        current(); // the session the rights check reads the catalogue in
    }
    void TearDown() override
    {
        vz::kl::tastenpufferLeeren();
        vz::kl::setAktiveForm(nullptr);
        frmbasisform::setMaskenPause(m_pause);
        GlDatenTest::TearDown();
    }

    QString toAwKey() const { return env.text(QStringLiteral("toawkey")); }

    // Runs the form modally on the screen; `handlung` runs once it shows and
    // must close it. False when the form did not open.
    template <class F>
    bool zeigen(F &form, std::function<void(F &)> handlung = {})
    {
        QPointer<QTimer> warten = new QTimer;
        bool gelaufen = false;
        warten->setInterval(5);
        QObject::connect(warten, &QTimer::timeout, [&, warten] {
            // shown, active (focus events reach its controls) and activated as a form
            if (!form.isVisible() || QApplication::activeModalWidget() != &form || !form.isActiveWindow()
                || !form.istAktiv())
                return;
            warten->stop();
            gelaufen = true;
            if (handlung)
                handlung(form);
            QApplication::processEvents();
            if (!form.isClosed()) {
                ADD_FAILURE() << "the form is still open";
                form.escape();
                if (!form.isClosed())
                    form.done(0);
            }
        });
        warten->start();
        vz::ui::WidgetFormRunner runner;
        const bool geoeffnet = runner.runModal(form);
        delete warten.data();
        if (geoeffnet && !gelaufen)
            ADD_FAILURE() << "the form opened but never showed";
        return geoeffnet;
    }

    // Keys and clicks as the person at the screen gives them.
    static void taste(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent druck(QEvent::KeyPress, key, mod, text);
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, mod, text);
        QApplication::sendEvent(w, &los);
    }
    static void tippen(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            taste(w, QKeySequence(QString(c).toUpper())[0].key(), Qt::NoModifier, QString(c));
    }
    static void maus(QWidget *w, QEvent::Type typ, const QPoint &wo, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        const Qt::MouseButtons gedrueckt = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(typ, QPointF(wo), QPointF(w->mapToGlobal(wo)), Qt::LeftButton, gedrueckt, mod);
        QApplication::sendEvent(w, &e);
    }
    static void klick(QWidget *w, const QPoint &wo, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        maus(w, QEvent::MouseButtonPress, wo, mod);
        maus(w, QEvent::MouseButtonRelease, wo, mod);
    }
    static void klick(QAbstractButton *knopf) { klick(knopf, knopf->rect().center()); }
    static void doppelklick(QWidget *w, const QPoint &wo)
    {
        klick(w, wo);
        maus(w, QEvent::MouseButtonDblClick, wo);
        maus(w, QEvent::MouseButtonRelease, wo);
    }

private:
    vz::ui::RecordingTransientText m_transient;
    double m_pause = 0;
};

} // namespace vz::test
