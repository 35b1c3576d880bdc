#pragma once

// The fixture of the dialogs beside the order cards: a data folder on either
// engine with the tables a test names (tabellen()), the dialogs entered in the table of
// forms (and the catalogue choice installed), the program's session current
// (the dialogs that work in their opener's tables use it), a scripted form
// runner, and rows built from name/value pairs.

#include "forms/auftrag/auftragdialoge.h"
#include "platform/ui/formrunner.h"
#include "tests/forms/auswahltest.h"

#include <string>

namespace vz::test {

inline db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    db::RowValues r;
    for (const auto &[name, wert] : felder)
        r.insert(QString::fromLatin1(name), wert);
    return r;
}

class AuftragDialogTest : public AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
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
        AuswahlTest::TearDown();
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
};

} // namespace vz::test
