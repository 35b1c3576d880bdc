// The plan selection lists, opened by name through the table of forms, on
// both engines: the open plans of one order with their cells, pictures,
// colours, texts and 26-character keys; the plans by request number.
#include "forms/planung/planungauswahl.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// Registers the plan lists and seeds one table of plans that both tests read. The plans
// deliberately include ones that a list must leave out.
class PlanungAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftplan"_s, u"aart"_s}; }
    QList<SeedRows> seeds() const override
    {
        // The argument kont fills both kont_id and anfrage_nr, so a single number identifies a
        // plan in the cells of the first test and in the keys of the second.
        auto plan = [](const char *auft, int nr, int status, int kont, const char *text, int wichtig = 1) {
            return RowValues{{u"auft_nr"_s, QString::fromUtf8(auft)}, {u"plan_nr"_s, nr}, {u"planstatus"_s, status},
                             {u"kont_id"_s, kont}, {u"text"_s, QString::fromUtf8(text)}, {u"wichtig"_s, wichtig},
                             {u"aart_nr"_s, u"T1"_s}, {u"anfrage_nr"_s, kont}, {u"plananzstd"_s, 12.5},
                             {u"vonplandat"_s, QDate(2026, 3, 2)}, {u"bisplandat"_s, QDate(2026, 3, 6)},
                             {u"einsatzort"_s, u"Halle\r\nNord"_s}};
        };
        // Plan 2 of A-10 is seeded before plan 1, so a list in plan order cannot just be echoing
        // the order of insertion.
        return {{u"auftplan"_s,
                 {plan("A-10", 2, 7, 120001, "Zweiter\r\nPlan", 3), plan("A-10", 1, 1, 12, "Erster Plan", 0),
                  plan("A-10", 3, 9, 120002, "Abgeschlossen"), plan("A-10", 0, 1, 5, "Plan null"),
                  plan("A-10", 4, 2, 123456, "Vierter Plan", 2), plan("B-20", 1, 1, 7, "Anderer Auftrag"),
                  plan("", 1, 1, 8, "Ohne Auftrag")}},
                {u"aart"_s, {RowValues{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u" Pflaster "_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        planungAuswahlAnmelden();
    }
};

TEST_P(PlanungAuswahl, TheOpenPlansOfOneOrder)
{
    struct Zeile {
        QStringList zellen;
        int bild;
        QString text;
        QColor farbe;
    };
    QList<Zeile> zeilen;
    // The callback runs while the form is open. It copies cells, pictures and colours into zeilen,
    // because the expectations are checked after the run has ended.
    Lauf lauf = laufen(u"toauftplanaw"_s, {1, breit(u"A-10"_s, 20)}, [&](Auswahlform &f) {
        olelistbox *l = f.auswahlListe();
        for (int z = 0; z < l->ListCount(); ++z) {
            QStringList c;
            for (int s = 1; s <= 10; ++s)
                c << l->CellText(z, s);
            zeilen.append({c, l->CellPicture(z, 4), l->ListSubText(z), l->ListForeColor(z)});
        }
        // Index 1 is the second row, plan 2, so the result must end in 2 and cannot come from a
        // preselected first row.
        l->setListIndex(1);
        f.Weiter();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Planungen"_s);
    ASSERT_EQ(zeilen.size(), 3) << "plan 0 and the closed plan are not listed";
    const QString a = breit(u"A-10"_s, 20);
    // Column 1 is at index 0 here. The line break in the place becomes one blank, 12.5 hours
    // become "12,50 Std.", column 9 joins both dates as year, month and day, and column 10 is the
    // key: 20 places of order and 6 of plan number.
    EXPECT_EQ(zeilen.at(0).zellen,
              (QStringList{a, u"     1"_s, u"12  "_s, QString(), u"02.03.2026 - 06.03.2026"_s, u"12,50 Std."_s,
                           u"Halle Nord"_s, u"Pflaster"_s, u"2026030220260306"_s, a + u"     1"_s}));
    EXPECT_EQ(zeilen.at(0).bild, 1);
    EXPECT_EQ(zeilen.at(1).bild, 2) << "status 7";
    EXPECT_EQ(zeilen.at(2).bild, 0) << "status 2";
    EXPECT_EQ(zeilen.at(0).text, u"Erster Plan"_s);
    EXPECT_EQ(zeilen.at(1).text, u"Zweiter Plan"_s);
    // The colour follows wichtig: plan 1 has 0 and is grey, plan 2 has 3 and is red.
    EXPECT_EQ(zeilen.at(0).farbe, QColor(131, 139, 139));
    EXPECT_EQ(zeilen.at(1).farbe, QColor(255, 0, 0));
    EXPECT_EQ(lauf.ergebnis, a + u"     2"_s);
    EXPECT_EQ(lauf.ergebnis.size(), 26);
    EXPECT_TRUE(lauf.meldungen.isEmpty());

    // one plan still shows; none closes unseen without a message
    lauf = laufen(u"toauftplanaw"_s, {1, breit(u"B-20"_s, 20)});
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(lauf.schluessel, QStringList{u"B-20"_s});
    lauf = laufen(u"toauftplanaw"_s, {1, QString(20, u' ')});
    EXPECT_EQ(lauf.schluessel, QStringList{QString()}) << "the plans of the blank order";
    // C-30 has no plans at all. A-1 is the beginning of A-10, so an empty result shows that the
    // whole order number is compared and not its start.
    for (const char *auftrag : {"C-30", "A-1"}) {
        lauf = laufen(u"toauftplanaw"_s, {1, breit(QString::fromLatin1(auftrag), 20)});
        EXPECT_FALSE(lauf.gezeigt) << auftrag;
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << auftrag;
        EXPECT_EQ(lauf.ergebnis, QString()) << auftrag;
    }
}

TEST_P(PlanungAuswahl, PlansByRequestNumber)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
    };
    const QList<Fall> faelle{
        {"mode 1: the six-place number, 12 matches six-digit numbers only", {1, u"12"_s}, true,
         {"120001", "120002", "123456"}, 0, {}},
        {"mode 1: one plan: its number at once", {1, u"?????5"_s}, false, {}, -1, u"     5"_s},
        {"mode 2: the text anywhere, by text", {2, u"plan"_s}, true, {"12", "5", "123456", "120001"}, 0, {}},
        {"only the mode: every plan", {2}, true, {"120002", "7", "12", "8", "5", "123456", "120001"}, 0, {}},
        {"mode 3: the row of the passed number current", {3, u"     7"_s}, true,
         {"5", "7", "8", "12", "120001", "120002", "123456"}, 1, {}},
        {"no plan: the message", {1, u"99"_s}, false, {}, -1, {}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(u"toplanaw"_s, f.argumente);
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        if (f.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Planungsanfragen"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
            // An empty result has to come with the message, and a number returned at once has to
            // come without it.
            EXPECT_EQ(lauf.meldungen, f.ergebnis.isEmpty()
                                          ? QStringList{u"Es wurden keine Planungsanfragen gefunden !"_s}
                                          : QStringList{})
                << f.was;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanungAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
