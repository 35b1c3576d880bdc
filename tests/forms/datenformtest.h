#pragma once

// The fixture of the tests of the shell's forms that work on tables: the form
// data fixture with the real tables glprog, gluser, mast and gltodo and the
// widget form runner (a form opens as a real modal dialog, which the test
// drives from a timer). Tests set their own rows and rights.

#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

#include <QFile>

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

class DatenformTest : public FormDatenTest {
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
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::setFormRunner(&runner);
    }

    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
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

    ui::WidgetFormRunner runner;
};

} // namespace vz::test::datenform
