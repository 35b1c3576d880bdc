// The first start on a new local installation (as vazido_install makes it):
// the planning and the main program list the current business year, show no
// message and open no preprocessing (the installation day is the last
// preprocessed day).
#include "anwendung/projektapplikationplanungstart.h"
#include "anwendung/projektapplikationstart.h"
#include "forms/shell/hauptmenue.h"
#include "forms/shell/startmaske.h"
#include "forms/shell/startmaskeplanung.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "programs/dictionary/lokaleinstallation.h"
#include "tests/anwendung/programmetest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ErsterStart : public ::testing::Test, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        const QString ordner = dir.file(u"local"_s);
        inst = lokaleInstallationAnlegen(ordner);
        ASSERT_TRUE(inst.fehler.isEmpty()) << inst.fehler.toStdString();
        einrichten(ordner);
        shellMenuesAnmelden();
        // the forms a start may open, recorded instead of opened
        for (const QString &name : kFormen)
            vz::kl::formAnmelden(name, [this, name](const QVariantList &) { geoeffnet.append(name); });
        anmelden(inst.kennung, inst.passwort);
    }
    void TearDown() override
    {
        for (const QString &name : kFormen)
            vz::kl::formAnmelden(name, {});
        cExe.clear();
        aufraeumen();
    }

    // What the first start shows and keeps.
    void pruefen(cbobuchungsjahr *liste)
    {
        ASSERT_NE(liste, nullptr);
        QStringList jahre;
        for (int i = 0; i < liste->count(); ++i)
            jahre.append(liste->itemText(i));
        EXPECT_EQ(jahre, QStringList{u"2026"_s}) << "the business year of the installation day";
        EXPECT_EQ(ProjektUmgebung().date(u"aktujahr"_s), QDate(2026, 12, 31));
        EXPECT_EQ(ProjektUmgebung().date(u"vvdat"_s), QDate(2026, 3, 16)) << "no day before today to preprocess";
        EXPECT_EQ(ProjektUmgebung().date(u"buchungsperiode"_s), QDate(2026, 3, 1));
        EXPECT_FALSE(geoeffnet.contains(u"vepevove"_s)) << "no preprocessing";
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    }

    static inline const QStringList kFormen{u"vepevove"_s, u"veplan"_s, u"vetodo"_s};
    vz::test::TempDir dir;
    LokaleInstallation inst;
    QStringList geoeffnet;
    hauptfenster fenster;
};

} // namespace

TEST_F(ErsterStart, ThePlanningProgramListsTheYearAndShowsNoMessage)
{
    cExe = u"VR_PLANUNG"_s;
    projektapplikationplanungstart app(&fenster);
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.Starten());
    ASSERT_NE(app.StartMaske(), nullptr);
    pruefen(app.StartMaske()->cboBuchungsJahr);
    app.Destroy();
}

TEST_F(ErsterStart, TheMainProgramListsTheYearAndShowsNoMessage)
{
    cExe = u"VR_START"_s;
    projektapplikationstart app(&fenster);
    ASSERT_TRUE(app.Init(u"HAUPT"_s));
    ASSERT_TRUE(app.Starten());
    ASSERT_NE(app.StartMaske(), nullptr);
    pruefen(app.StartMaske()->cboBuchungsJahr);
    app.Destroy();
}
