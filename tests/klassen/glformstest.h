#pragma once

// The fixture of the form-framework tests: the form fixture of
// tests/support/formdatentest.h over the program catalogue glprog and the
// master table teli (team lists) as the dictionary declares them.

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
#include "tests/support/formdatentest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace vz::test {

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

class GlformsTest : public FormDatenTest {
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

    // A key pressed on the focused control of the form (or the form itself).
    static void taste(frmbasisform &form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        drueckeTaste(&form, k, m);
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
};

} // namespace vz::test
