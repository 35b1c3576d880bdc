#pragma once

// The fixture of the tests of the shell's forms that work on tables: a data
// folder on either engine with the real tables glprog, gluser, mast and
// gltodo, a settings object with a logged-in user, the data search path and
// database opener pointing at the folder, the widget form runner (a form
// opens as a real modal dialog, which the test drives from a timer), and a
// scripted interaction. Tests set their own rows and rights.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace vz::test::datenform {

inline QByteArray tabellenText()
{
    QByteArray text;
    for (const char *name : {"glprog", "gluser", "mast", "gltodo"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

class DatenformTest : public DbSessionTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = zeilen();
        if (!glprogZeilen().isEmpty())
            out.append({QStringLiteral("glprog"), glprogZeilen()});
        return out;
    }
    // The rows a test's tables start with.
    virtual QList<db::SeedRows> zeilen() const { return {}; }
    virtual QList<db::RowValues> glprogZeilen() const { return {}; }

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
        db::setDatabaseOpener([this](const QString &f) -> db::Result<std::shared_ptr<db::Database>> {
            if (QDir(f) == QDir(folder().folder()))
                return databasePtr();
            db::DatabaseConfig c = config();
            c.dataFolder = f;
            return db::Database::open(c);
        });
        glSetAktuelleDatenbankPfad(&db::currentDataFolder);
        programm = sessionPtr(session());
        db::setCurrentSession(programm);
        frmbasisform::setMaskenPause(0);
        text.install();
        ui::setFormRunner(&runner);
    }

    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        kl::tastenpufferLeeren();
        kl::setAktiveForm(nullptr);
        glSetAktiveForm(nullptr);
        glSetAktuelleDatenbankPfad({});
        db::setDatabaseOpener({});
        db::setDataSearchPath({});
        setProjektUmgebung(nullptr);
        programm.reset();
        DbSessionTest::TearDown();
    }

    // Opens a form as the runner does, shown and active, without waiting for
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

    // Runs `handlung` with the next modal form of class F once it is shown
    // and active. A form still open after `handlung` is a failure and is
    // closed.
    template <class F>
    static void beimDialog(std::function<void(F &)> handlung)
    {
        auto *warten = new QTimer;
        warten->setInterval(5);
        QObject::connect(warten, &QTimer::timeout, [warten, handlung] {
            auto *form = dynamic_cast<F *>(QApplication::activeModalWidget());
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

    static QPoint zeilenPunkt(olelistbox *liste, int zeile, int spalte = 1)
    {
        QTreeView *a = liste->ansicht();
        return a->visualRect(a->model()->index(zeile, spalte - 1)).center();
    }
    static void zeileKlicken(olelistbox *liste, int zeile)
    {
        QTest::mouseClick(liste->ansicht()->viewport(), Qt::LeftButton, Qt::NoModifier, zeilenPunkt(liste, zeile));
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
    static void klicken(QWidget *knopf)
    {
        QTest::mouseClick(knopf, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Characters typed on `w`, one key each.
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
    // The field emptied, the text typed, then Tab.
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
    static void taste(QWidget &form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *ziel = form.focusWidget() ? form.focusWidget() : &form;
        QTest::keyClick(ziel, k, m);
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

    QStringList boxen()
    {
        QStringList out;
        for (const auto &s : interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // The stored rows of a query, as the program's session reads them.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = programm->query(db::Query(sql, werte));
        if (!r) {
            ADD_FAILURE() << r.error().text.toStdString();
            return {};
        }
        return r->rows;
    }

    projektumgebung env;
    std::shared_ptr<db::Session> programm;
    ui::RecordingTransientText text;
    ui::WidgetFormRunner runner;
};

} // namespace vz::test::datenform
