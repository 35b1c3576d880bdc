#pragma once

// The fixture of the form-framework tests: a data folder on either engine
// with the program catalogue glprog and the master table teli (team lists)
// as the dictionary declares them, a settings object with a logged-in user,
// the data search path and the database opener pointing at the folder, and a
// scripted interaction that records the boxes. Forms are opened as the form
// runner opens them (prepare, shown, activated, first shown), but the test
// keeps driving them with keys and verbs.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QWindow>

// Delivers a key event through the window system as a person's key would come
// (shortcuts first, then the focused control); Qt's test library does the same.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text = QString(), bool autorep = false, ushort count = 1);

namespace vz::test {

// A key pressed and released on the window of `form`.
inline void drueckeTaste(QWidget *form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow *fenster = form->window()->windowHandle();
    if (!fenster) {
        ADD_FAILURE() << "the form is not shown";
        return;
    }
    qt_handleKeyEvent(fenster, QEvent::KeyPress, k, m);
    qt_handleKeyEvent(fenster, QEvent::KeyRelease, k, m);
    QApplication::processEvents();
}

// A bound input field for the tests: shows its field, stores the typed text.
class TestFeld : public QLineEdit, public kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(bool lKeyFeld MEMBER lKeyFeld)
    Q_PROPERTY(bool lSuchFeld MEMBER lSuchFeld)

public:
    TestFeld(const QString &quelle, QWidget *eltern) : QLineEdit(eltern), m_quelle(quelle) {}

    bool lKeyFeld = false;
    bool lSuchFeld = false;
    // A text the field refuses (its own message, the field keeps it).
    QString verboten;

    QString controlSource() const override { return m_quelle; }
    void ausFeldLesen() override { setText(kl::feldWert(this, m_quelle).toString().trimmed()); }
    bool insFeldSchreiben() override
    {
        if (!verboten.isEmpty() && text() == verboten)
            return false;
        if (kl::feldWert(this, m_quelle).toString().trimmed() == text())
            return true;
        return kl::feldSetzen(this, m_quelle, text()).ok();
    }
    QVariant wert() const override { return text(); }

protected:
    // leaving the field stores what was typed, as the input controls do
    void focusOutEvent(QFocusEvent *e) override
    {
        insFeldSchreiben();
        QLineEdit::focusOutEvent(e);
    }

private:
    QString m_quelle;
};

inline QByteArray tabellenText()
{
    QByteArray text;
    for (const char *name : {"glprog", "teli"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

inline db::RowValues teli(const char *nr, const char *bez)
{
    return {{QStringLiteral("teli_nr"), QString::fromLatin1(nr)}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}

class GlformsTest : public DbSessionTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::RowValues> zeilen;
        for (const db::RowValues &z : teliZeilen())
            zeilen.append(z);
        QList<db::SeedRows> out;
        if (!zeilen.isEmpty())
            out.append({QStringLiteral("teli"), zeilen});
        if (!glprogZeilen().isEmpty())
            out.append({QStringLiteral("glprog"), glprogZeilen()});
        return out;
    }
    // The team lists the table starts with.
    virtual QList<db::RowValues> teliZeilen() const
    {
        return {teli("T1", "Eins"), teli("T2", "Zwei"), teli("T3", "Drei")};
    }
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
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('2')));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("modusändernneu"), QStringLiteral("1"));
        env.set(QStringLiteral("stammdatenmodus"), QString());
        db::setDataSearchPath({folder().folder()});
        db::setDatabaseOpener([this](const QString &f) -> db::Result<std::shared_ptr<db::Database>> {
            if (QDir(f) == QDir(folder().folder()))
                return databasePtr();
            db::DatabaseConfig c = config();
            c.dataFolder = f;
            return db::Database::open(c);
        });
        glSetAktuelleDatenbankPfad(&db::currentDataFolder);
        // the program's own session, in which the rights are read
        programm = sessionPtr(session());
        db::setCurrentSession(programm);
        frmbasisform::setMaskenPause(0);
        text.install();
    }

    void TearDown() override
    {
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

    // A key pressed on the focused control of the form (or the form itself).
    static void taste(frmbasisform &form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        drueckeTaste(&form, k, m);
    }

    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : const_cast<GlformsTest *>(this)->interaction().shown())
            out.append(s.box.text);
        return out;
    }

    // The stored bez of a team list ("" when the row does not exist).
    QString gespeichert(const char *nr)
    {
        auto r = programm->query(db::Query(QStringLiteral("SELECT \"bez\" FROM {teli} WHERE \"teli_nr\" = ?"),
                                           {QString::fromLatin1(nr)}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front().toString().trimmed();
    }

    projektumgebung env;
    std::shared_ptr<db::Session> programm;
    ui::RecordingTransientText text;
};

} // namespace vz::test
