// Lookups end to end with the real selection forms of stock, text batches and
// plans: a typed text that no key holds opens the list, the row chosen there
// comes back to the field, which shows its caption and holds the key.
#include "forms/lager/lagerauswahl.h"
#include "forms/planung/planungauswahl.h"
#include "forms/stapel/stapelauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;
using vz::kl::suchenfeld;

namespace {

class SuchenLagerauswahl : public vz::test::SuchenTest {
protected:
    void SetUp() override
    {
        SuchenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::ui::setFormRunner(&m_runner);
        lagerAuswahlAnmelden();
        stapelAuswahlAnmelden();
        planungAuswahlAnmelden();
    }
    void TearDown() override
    {
        vz::ui::setFormRunner(nullptr);
        SuchenTest::TearDown();
    }

    // Types `text` into the lookup and runs it in `modus`; the list that
    // shows takes the row `zeile` with Weiter. Answers the keys the list showed.
    QStringList waehlen(suchenfeld &f, const QString &text, int modus, int zeile)
    {
        QStringList liste;
        QTimer warten;
        warten.setInterval(5);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto *form = qobject_cast<vz::kl::Auswahlform *>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || !form->istAktiv())
                return;
            warten.stop();
            olelistbox *l = form->auswahlListe();
            for (int z = 0; z < l->ListCount(); ++z)
                liste << form->schluessel(z);
            l->setListIndex(zeile);
            form->Weiter();
        });
        warten.start();
        f.textfeld()->QLineEdit::setText(text);
        f.klicken(modus);
        return liste;
    }

private:
    vz::ui::WidgetFormRunner m_runner;
};

TEST_P(SuchenLagerauswahl, AStoreAndAPurchaseOrderChosenFromTheirLists)
{
    suchenfeld *lage = feld(u"suchenlage"_s);
    const QStringList laeger = waehlen(*lage, u"*"_s, 1, 1);
    EXPECT_EQ(laeger, (QStringList{u"kl        "_s, u"X1        "_s, u"X2        "_s})) << "by number, at full width";
    EXPECT_EQ(lage->schluesselText(), u"X1        "_s);
    EXPECT_TRUE(lage->text().contains(u"Eins"_s)) << lage->text().toStdString();
    EXPECT_EQ(toAwKey(), QString()) << "the lookup empties the slot";

    suchenfeld *best = feld(u"suchenbest"_s);
    const QStringList bestellungen = waehlen(*best, QString(), 1, 1);
    EXPECT_EQ(bestellungen, (QStringList{u"     5"_s, u"     6"_s}));
    EXPECT_EQ(best->schluessel().toDouble(), 6.0);
    EXPECT_EQ(best->text(), u"     6 B-6"_s);
}

TEST_P(SuchenLagerauswahl, ABatchHeadChosenFromItsList)
{
    suchenfeld *stapko = feld(u"suchenstapko"_s);
    const QStringList koepfe = waehlen(*stapko, u"x"_s, 1, 1);
    EXPECT_EQ(koepfe, (QStringList{u"X1"_s.leftJustified(100, u' '), u"X2"_s.leftJustified(100, u' ')}));
    EXPECT_EQ(stapko->schluesselText().trimmed(), u"X2"_s);
    EXPECT_TRUE(stapko->text().contains(u"X2"_s)) << stapko->text().toStdString();
    EXPECT_EQ(toAwKey(), QString());
}

TEST_P(SuchenLagerauswahl, APlanRequestChosenFromItsList)
{
    suchenfeld *plan = feld(u"suchenplanung"_s);
    const QStringList anfragen = waehlen(*plan, u"*"_s, 2, 1);
    EXPECT_EQ(anfragen, (QStringList{u"    12"_s, u"    13"_s})) << "by the plan text";
    EXPECT_EQ(plan->schluessel().toDouble(), 13.0);
    EXPECT_EQ(toAwKey(), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, SuchenLagerauswahl,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
