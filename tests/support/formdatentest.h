#pragma once

// The fixture of the tests of forms that work on a data folder, on either
// engine (header only: the test executables that use it link the form
// libraries themselves): the database made from the test's dictionary and
// seed rows, a settings object with a logged-in user who has every program
// right, the data search path and the database opener pointing at the data
// folder, the program's own data session as the current one (the base form's
// rights check reads the catalogue glprog there), no pause before a form shows,
// the transient texts recorded and the boxes answered by the scripted
// interaction. Forms are opened as the form runner opens them (prepare,
// shown, activated, first shown), but the test keeps driving them with keys,
// clicks and verbs.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/core/cp1252.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/kurzmenuetest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <functional>

namespace vz::test {

// A key pressed and released on the window of `form`, as the window system
// delivers a person's key: the window's shortcuts first, then the focused
// control.
inline void drueckeTaste(QWidget *form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow *fenster = form->window()->windowHandle();
    if (!fenster) {
        ADD_FAILURE() << "the form is not shown";
        return;
    }
    QTest::keyClick(fenster, k, m);
    QApplication::processEvents();
}

class FormDatenTest : public DbSessionTest {
protected:
    void SetUp() override
    {
        DbSessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("setpath"), folder().folder() + QLatin1Char('/'));
        env.set(QStringLiteral("user_nr"), QStringLiteral("U1"));
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("modusändernneu"), QStringLiteral("1"));
        env.set(QStringLiteral("stammdatenmodus"), QString());
        env.set(QStringLiteral("toawkey"), QString());
        env.set(QStringLiteral("webauftrag"), QStringLiteral("0"));
        db::setDataSearchPath({folder().folder()});
        db::setDatabaseOpener([this](const QString &f, const QString &name) -> db::Result<std::shared_ptr<db::Database>> {
            if (name == db::databaseName() && QDir(f) == QDir(folder().folder()))
                return databasePtr();
            db::DatabaseConfig c = config();
            c.dataFolder = f;
            c.name = name;
            return db::Database::open(c);
        });
        glSetAktuelleDatenbankPfad(&db::currentDataFolder);
        // the program's own session, in which the rights are read
        programm = sessionPtr(session());
        db::setCurrentSession(programm);
        m_pause = frmbasisform::maskenPause();
        frmbasisform::setMaskenPause(0);
        text.install();
    }

    void TearDown() override
    {
        kl::tastenpufferLeeren();
        kl::setAktiveForm(nullptr);
        glSetAktiveForm(nullptr);
        frmbasisform::setMaskenPause(m_pause);
        glSetAktuelleDatenbankPfad({});
        db::setDatabaseOpener({});
        db::setDataSearchPath({});
        setProjektUmgebung(nullptr);
        programm.reset();
        DbSessionTest::TearDown();
    }

    // Opens the form as the runner does, shown and active, without waiting for
    // it to close. False when it did not open.
    static bool oeffnen(frmbasisform &form)
    {
        if (!form.prepare())
            return false;
        form.show();
        QApplication::setActiveWindow(&form);
        form.activateWindow();
        form.firstShown();
        QApplication::processEvents();
        return true;
    }

    // Runs `handlung` with the next form of class F once it is shown and
    // active (the widget runner shows it from the call that follows): the
    // modal form in front, or the active window when no modal one is open (a
    // form an entry opened modeless). A form still open after `handlung` is a
    // failure and is closed.
    template <class F>
    static void beimDialog(std::function<void(F &)> handlung)
    {
        auto *warten = new QTimer;
        warten->setInterval(5);
        // a wait whose dialog never came ends with its test, never working a
        // later test's dialog
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        QObject::connect(warten, &QTimer::timeout, [warten, handlung, test] {
            if (::testing::UnitTest::GetInstance()->current_test_info() != test) {
                warten->stop();
                warten->deleteLater();
                return;
            }
            QWidget *vorn = QApplication::activeModalWidget();
            auto *form = dynamic_cast<F *>(vorn ? vorn : QApplication::activeWindow());
            if (!form || !form->isVisible() || !form->istAktiv())
                return;
            warten->stop();
            warten->deleteLater();
            handlung(*form);
            QApplication::processEvents();
            if (!form->isClosed()) {
                ADD_FAILURE() << "the dialog is still open";
                form->done(QDialog::Rejected);
            }
        });
        warten->start();
    }

    // ---- keys and clicks as a person gives them

    // Characters typed on `w`, one key each with the text it types (QTest
    // types only ASCII; umlauts are keys of their own).
    static void tippen(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            const int taste = c.toUpper().unicode();
            const Qt::KeyboardModifiers mod = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent druck(QEvent::KeyPress, taste, mod, QString(c));
            QApplication::sendEvent(w, &druck);
            QKeyEvent los(QEvent::KeyRelease, taste, mod, QString(c));
            QApplication::sendEvent(w, &los);
        }
    }
    // Typed into a field, which gets the focus first and is emptied; then Tab
    // unless `tab` is false.
    static void eintippen(QWidget *feld, const QString &text, bool tab = true)
    {
        feld->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        tippen(feld, text);
        if (tab)
            QTest::keyClick(feld, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void klicken(QWidget *knopf)
    {
        QTest::mouseClick(knopf, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A key on the form's focused control (the form itself without one).
    static void taste(QWidget &form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *ziel = form.focusWidget() ? form.focusWidget() : &form;
        QTest::keyClick(ziel, k, m);
        QApplication::processEvents();
    }

    // ---- lists and shortcut menus

    // The point of row `zeile` of a list, for clicks.
    static QPoint zeilenPunkt(olelistbox *liste, int zeile)
    {
        QTreeView *a = liste->ansicht();
        return a->visualRect(a->model()->index(zeile, 0)).center();
    }
    static void zeileKlicken(olelistbox *liste, int zeile, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(liste->ansicht()->viewport(), knopf, Qt::NoModifier, zeilenPunkt(liste, zeile));
        QApplication::processEvents();
    }
    static void zeileDoppelklicken(olelistbox *liste, int zeile)
    {
        QWidget *vp = liste->ansicht()->viewport();
        const QPoint p = zeilenPunkt(liste, zeile);
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, p);
        QApplication::processEvents();
    }
    // The texts of column `spalte` of a list, trimmed.
    static QStringList spalte(const olelistbox *liste, int spalte)
    {
        QStringList out;
        for (int i = 0; i < liste->ListCount(); ++i)
            out.append(liste->CellText(i, spalte).trimmed());
        return out;
    }
    // Chooses a bar of the next shortcut menu by its access key (0: closes it
    // with Escape).
    static void imKurzmenue(Qt::Key taste) { kurzmenueBedienen(taste == Qt::Key(0) ? Qt::Key_Escape : taste); }

    // The texts of the boxes shown so far.
    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : const_cast<FormDatenTest *>(this)->interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // The records of the personal-data log ZEITPERS.FPT, each unscrambled,
    // without user, time and date ("text#!#key#!#name").
    QStringList personenprotokoll() const
    {
        QFile f(folder().folder() + QStringLiteral("/ZEITPERS.FPT"));
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray alles = f.readAll();
        for (qsizetype i = 0; i + 252 <= alles.size(); i += 252) {
            QByteArray satz = alles.mid(i, 250);
            while (satz.endsWith(' '))
                satz.chop(1);
            out << fromCp1252(glCryptBytes(satz)).section(QLatin1Char(' '), 3);
        }
        return out;
    }

    projektumgebung env;
    std::shared_ptr<db::Session> programm;
    ui::RecordingTransientText text;

    // Runs `handlung` while another workstation holds a lock on `tabelle`, so
    // that every store of the form's session to it is refused (the session's
    // lock wait is cut short first).
    void gesperrt(const std::shared_ptr<db::Session> &sitzung, const QString &tabelle,
                  const std::function<void()> &handlung)
    {
        sitzung->settings().lockWaitMs = 300;
        {
            QSqlDatabase andere = otherConnection(QStringLiteral("arbeitsplatz2"));
            QSqlQuery q(andere);
            if (engine() == db::Engine::Postgres) {
                EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
                EXPECT_TRUE(q.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tabelle)))
                    << q.lastError().text().toStdString();
            } else {
                EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
            }
            handlung();
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            andere.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("arbeitsplatz2"));
    }

private:
    double m_pause = 0;
};

} // namespace vz::test
