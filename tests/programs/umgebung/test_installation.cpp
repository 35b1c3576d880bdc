#include "programs/umgebung/installation.h"

#include "programs/umgebung/umgebung.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vz::Installation;

namespace {

// The code as the start copies it from the installation record (a number of
// either engine), as an ini or memo line leaves it (text), or as a test sets it.
TEST(Installation, CodeReadFromEveryKindOfValue)
{
    const struct {
        QVariant code;
        Installation erwartet;
    } faelle[] = {
        {QVariant(102), Installation::Morlinghof},
        {QVariant(qlonglong(143)), Installation::PlanAbschlussFrage},
        {QVariant(110.0), Installation::Bfvw},
        {QVariant(119.6), Installation::AuswahlMitObjekten},
        {QVariant(u"106"_s), Installation::DmsD3},
        {QVariant(u" 128  "_s), Installation::Aussenuhr},
        {QVariant(u"147.0"_s), Installation::RechnungsnummernPruefen},
        {QVariant(u"103,0"_s), Installation::Primion},
        {QVariant(u"0"_s), Installation::Keine},
        {QVariant(u""_s), Installation::Keine},
        {QVariant(u"14x"_s), Installation::Keine},
        {QVariant(QDate(2026, 1, 1)), Installation::Keine},
        {QVariant(1e12), Installation::Keine},
        {QVariant(), Installation::Keine},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(vz::installationAus(f.code), f.erwartet) << f.code.toString().toStdString();
        projektumgebung env;
        env.set(u"plz"_s, f.code);
        EXPECT_EQ(vz::installation(env), f.erwartet) << f.code.toString().toStdString();
    }
    // a code without a name is kept as it is, and is none of the named ones
    EXPECT_EQ(vz::installationsCode(vz::installationAus(u"160"_s)), 160);
    EXPECT_EQ(vz::installationsCode(Installation::Wexlingen), 109);
}

// The running program's installation follows its settings object: a changed
// setting and a newly installed object are seen at the next question.
TEST(Installation, RunningProgramSeesEveryChange)
{
    projektumgebung &standard = ProjektUmgebung();
    const QVariant vorher = standard.value(u"plz"_s);

    standard.set(u"plz"_s, 110);
    EXPECT_TRUE(vz::istInstallation(Installation::Bfvw));
    standard.set(u"plz"_s, u"102"_s);
    EXPECT_EQ(vz::installation(), Installation::Morlinghof);
    EXPECT_FALSE(vz::istInstallation(Installation::Bfvw));
    EXPECT_TRUE(vz::istInstallation({Installation::Bfvw, Installation::Morlinghof}));
    EXPECT_FALSE(vz::istInstallation({Installation::Bfvw, Installation::DmsD3}));

    projektumgebung eigene;
    eigene.set(u"plz"_s, 145);
    setProjektUmgebung(&eigene);
    EXPECT_EQ(vz::installation(), Installation::ZuschlagTextspalte);
    setProjektUmgebung(nullptr);
    EXPECT_EQ(vz::installation(), Installation::Morlinghof);

    standard.set(u"plz"_s, vorher);
}

} // namespace
