#pragma once

// The fixture of the dialogs beside the order cards: a data folder on either
// engine with the tables a test names, the dialogs entered in the table of
// forms (and the catalogue choice installed), the program's session current
// (the dialogs that work in their opener's tables use it), a scripted form
// runner, and rows built from name/value pairs.

#include "forms/auftrag/auftragdialoge.h"
#include "platform/ui/formrunner.h"
#include "tests/klassen/glauswahltest.h"

#include <string>

namespace vz::test {

inline db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    db::RowValues r;
    for (const auto &[name, wert] : felder)
        r.insert(QString::fromLatin1(name), wert);
    return r;
}

class AuftragDialogTest : public KleintabellenTest {
protected:
    // The tables of the dictionary the test opens.
    virtual QStringList tabellen() const = 0;

    const char *dictionary() const override
    {
        if (m_dictionary.empty()) {
            for (const QString &name : tabellen()) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(name));
                if (!f.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "dictionary file missing: " << name.toStdString();
                m_dictionary += f.readAll().toStdString();
                m_dictionary += '\n';
            }
        }
        return m_dictionary.c_str();
    }

    void SetUp() override
    {
        KleintabellenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        programm = db::currentSession();
        auftragDialogeAnmelden();
        ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        auftragDialogeAbmelden();
        programm.reset();
        KleintabellenTest::TearDown();
    }

    // The stored rows of a query, as the test's session reads them.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = programm->query(db::Query(sql, werte));
        if (!r) {
            ADD_FAILURE() << r.error().text.toStdString();
            return {};
        }
        return r->rows;
    }

    // The program's session, current while a test does not switch.
    std::shared_ptr<db::Session> programm;
    ui::ScriptedFormRunner runner;

private:
    mutable std::string m_dictionary;
};

} // namespace vz::test
