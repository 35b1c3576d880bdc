#pragma once

// The fixture of the input-control tests: a form that is a glFormDaten over
// real tables of the dictionary (customers, staff lines, banks, holidays,
// users) in a data folder of its own, a settings object of its own, the
// transient texts recorded.

#include "klassen/glbasis/tastenpuffer.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/environment.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

namespace vz::test {

// A key pressed and released on the window of `w`, with the text it types.
inline void tasteImFenster(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = {})
{
    QWindow *fenster = w->window()->windowHandle();
    if (!fenster) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    QTest::sendKeyEvent(QTest::Click, fenster, Qt::Key(k), text, m);
    QApplication::processEvents();
}

// Types `text` on the focused control of the window of `w`, character by character.
inline void zeichenTippen(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c == u'\n') {
            tasteImFenster(w, Qt::Key_Return);
            continue;
        }
        const QChar gross = c.toUpper();
        const int k = gross.unicode() < 0x80 ? gross.unicode() : int(Qt::Key_unknown);
        const Qt::KeyboardModifiers m = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        tasteImFenster(w, k, m, QString(c));
    }
}

// A click of the mouse button on `w` (near its left edge, where buttons and
// check boxes have their text).
inline void klick(QWidget *w, Qt::MouseButton knopf = Qt::LeftButton)
{
    const QPointF p(qMin(8, w->width() / 2), w->height() / 2);
    const QPointF g = w->mapToGlobal(p);
    QMouseEvent druck(QEvent::MouseButtonPress, p, g, knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, g, knopf, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
    QApplication::processEvents();
}

// A form with its own data session, as the base forms are.
class Formwirt : public QWidget, public glFormDaten {
public:
    explicit Formwirt(std::shared_ptr<db::Session> sitzung) : m_sitzung(std::move(sitzung))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        resize(600, 400);
    }
    std::shared_ptr<db::Session> datensitzung() const override { return m_sitzung; }
    QList<glCursorObjekt> cursorObjekte() const override { return {}; }
    std::optional<QStringList> updateTables() const override { return std::nullopt; }

    // Adds a control in the next row (the tab order follows).
    template <typename T>
    T *neu()
    {
        auto *w = new T(this);
        layout()->addWidget(w);
        return w;
    }

private:
    std::shared_ptr<db::Session> m_sitzung;
};

// The dictionary files of the tables the tests use.
inline std::string tabellenAusVerzeichnis(std::initializer_list<const char *> namen)
{
    std::string text;
    for (const char *name : namen) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QString::fromLatin1(name)));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "dictionary file missing: " << name;
            continue;
        }
        text += f.readAll().toStdString() + "\n";
    }
    return text;
}

class GlgetlabTest : public DbSessionTest {
protected:
    const char *dictionary() const override
    {
        static const std::string text =
            tabellenAusVerzeichnis({"kund", "auftpers", "pers", "bank", "zkal", "gluser"});
        return text.c_str();
    }
    QList<db::SeedRows> seeds() const override
    {
        return {
            {QStringLiteral("kund"),
             {{{QStringLiteral("kund_nr"), QStringLiteral("K1")}, {QStringLiteral("name1"), QStringLiteral("Meier")},
               {QStringLiteral("plz"), 1234}, {QStringLiteral("angelegtdat"), QDate(2025, 5, 2)},
               {QStringLiteral("blz"), 37040044}, {QStringLiteral("blzid"), 1},
               {QStringLiteral("iban"), QStringLiteral("DE89370400440532013000")}}}},
            {QStringLiteral("auftpers"),
             {{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("vonuhr"), QStringLiteral("07:30")},
               {QStringLiteral("anzstd"), 7.5}}}},
            {QStringLiteral("pers"),
             {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("emittellohn"), 12.5}}}},
            {QStringLiteral("bank"),
             {{{QStringLiteral("blz"), 37040044}, {QStringLiteral("blzid"), 1},
               {QStringLiteral("bez"), QStringLiteral("Commerzbank")}, {QStringLiteral("bic"), QStringLiteral("COBADEFFXXX")}},
              {{QStringLiteral("blz"), 37050198}, {QStringLiteral("blzid"), 1},
               {QStringLiteral("bez"), QStringLiteral("Sparkasse KölnBonn")}, {QStringLiteral("bic"), QStringLiteral("COLSDE33XXX")}},
              {{QStringLiteral("blz"), 37050198}, {QStringLiteral("blzid"), 2},
               {QStringLiteral("bez"), QStringLiteral("Sparkasse KölnBonn Filiale")}, {QStringLiteral("bic"), QStringLiteral("COLSDE33")}}}},
            {QStringLiteral("zkal"),
             {{{QStringLiteral("datum"), QDate(2026, 4, 3)}, {QStringLiteral("zson_nr"), QStringLiteral("KARFR")},
               {QStringLiteral("region"), QString()}},
              {{QStringLiteral("datum"), QDate(2026, 6, 4)}, {QStringLiteral("zson_nr"), QStringLiteral("FRONL")},
               {QStringLiteral("region"), QStringLiteral("NRW")}}}},
            {QStringLiteral("gluser"),
             {{{QStringLiteral("user_nr"), QStringLiteral("7")}, {QStringLiteral("name1"), QStringLiteral("Schmidt")},
               {QStringLiteral("name2"), QStringLiteral("Anna")}},
              {{QStringLiteral("user_nr"), QStringLiteral("3")}, {QStringLiteral("name1"), QStringLiteral("Admin")}}}},
        };
    }

    void SetUp() override
    {
        DbSessionTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_umgebung = std::make_unique<projektumgebung>();
        setProjektUmgebung(m_umgebung.get());
        m_texte.install();
        glSetBeep([this] { ++glocke; });
        sitzung = sessionPtr(session());
        db::setCurrentSession(sitzung);
        for (const char *t : {"kund", "auftpers", "pers"})
            use(*sitzung, QString::fromLatin1(t), db::CursorOptions::buffered(db::Buffering::Table));
        for (const char *t : {"kund", "auftpers", "pers"})
            VZ_ASSERT_OK(sitzung->cursor(QString::fromLatin1(t))->first());
        form = std::make_unique<Formwirt>(sitzung);
    }

    void TearDown() override
    {
        kl::tastenpufferLeeren();
        form.reset();
        glSetBeep({});
        setProjektUmgebung(nullptr);
        Clock::setFixed(defaultMoment());
        DbSessionTest::TearDown();
    }

    // Shows the form active, so that the focus works as on the screen.
    void zeigen()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        QApplication::processEvents();
    }

    // Puts the focus on `w` as the user does with the mouse.
    static void fokus(QWidget *w)
    {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Types `text` into `w` over its whole content, as a person does after
    // clicking into it.
    static void tippen(QWidget *w, const QString &text)
    {
        fokus(w);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            s->selectAll();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->selectAll();
        // What is typed replaces the selection; nothing typed: Backspace.
        if (text.isEmpty())
            tasteImFenster(w, Qt::Key_Backspace);
        zeichenTippen(w, text);
    }

    // A key on the focused control of the window of `w`.
    static void taste(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        tasteImFenster(w, k, m);
    }

    db::Cursor &cursor(const char *alias) { return *sitzung->cursor(QString::fromLatin1(alias)); }
    QVariant feld(const char *alias, const char *name) { return cursor(alias).value(QString::fromLatin1(name)); }
    bool geaendert(const char *alias, const char *name)
    {
        return cursor(alias).fieldState(QString::fromLatin1(name)) == db::FieldState::Changed;
    }
    QString meldung() const { return m_texte.current(); }
    qsizetype meldungen() const { return m_texte.entries().size(); }

    std::shared_ptr<db::Session> sitzung;
    std::unique_ptr<Formwirt> form;
    std::unique_ptr<projektumgebung> m_umgebung;
    ui::RecordingTransientText m_texte;
    int glocke = 0;
};

} // namespace vz::test
