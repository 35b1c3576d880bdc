#pragma once

// The fixture of the time-accounting forms: the engine's tables and master
// data (tests/programs/mttest.h) plus the program catalogue `glprog` and the
// tables of the person filter panel, a logged-in user with full rights
// (`rechteprog`), the test's session as the current one (the forms that work
// in their caller's open tables use it), and a scripted form runner.

#include "platform/ui/formrunner.h"
#include "tests/programs/mttest.h"

namespace vz::test {

class ZeitformTest : public MtTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "glprog", "tepe", "tepekopf", "firm",
             "pegp", "logp"});
        return text.constData();
    }

    void SetUp() override
    {
        MtTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("user_nr"), QStringLiteral("U1"));
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
        env.set(QStringLiteral("rechteprog"), QString(254, u'2'));
        env.set(QStringLiteral("resize"), QStringLiteral("0"));
        env.set(QStringLiteral("User_Firm_nr"), QStringLiteral("*"));
        makeCurrent(*sitzung);
        ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        MtTest::TearDown();
    }

    // The program right at position `byte` of `rechteprog` ('0' none, '1' read only).
    void recht(int byte, QChar stufe) { env.set(QStringLiteral("rechteprog"), QString(254, u'2').replace(byte - 1, 1, stufe)); }

    ui::ScriptedFormRunner runner;
};

} // namespace vz::test
