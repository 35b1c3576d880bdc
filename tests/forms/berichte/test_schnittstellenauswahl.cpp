// The selection lists of interface definitions and of the controls' import
// interfaces, opened by name as the lookups open them, on both engines: modes,
// the kind filter, zero, one and many hits, wildcards and LIKE's own
// characters typed, several rows chosen.
#include "forms/berichte/schnittstellenauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// The literals are decoded as UTF-8, so umlauts may be used in the rows.
RowValues imex(const char *nr, const char *typ, const char *bez)
{
    return {{u"imex_nr"_s, QString::fromUtf8(nr)}, {u"typ"_s, QString::fromUtf8(typ)}, {u"bez"_s, QString::fromUtf8(bez)}};
}

class SchnittstellenAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"imex"_s, u"ktdb"_s}; }
    QList<SeedRows> seeds() const override
    {
        // AB1 occurs with two kinds, so a number alone does not identify a row. The small "p"
        // checks that the kind filter ignores case, and "B%_" and "100%" hold LIKE's own
        // characters. ktdb starts empty for the case without a hit.
        return {{u"imex"_s,
                 {imex("AB1", "P", "Fibu Ausgang"), imex("AB1", "R", "Fibu Eingang"), imex("ABC", "p", "Kosten klein"),
                  imex("B%_", "L", "Lohn 100%"), imex("XY", "K", "Kostenrechnung ab")}},
                {u"ktdb"_s, {}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        schnittstellenAuswahlAnmelden();
    }
    // The number widened by breit(), followed by the kind. This is the form in which the list
    // takes and returns a definition.
    static QString key(const char *nr, const char *typ) { return breit(QString::fromUtf8(nr)) + QString::fromUtf8(typ); }
};

TEST_P(SchnittstellenAuswahl, ModesKindFilterAndPatterns)
{
    struct Fall {
        const char *was;
        QVariantList argumente;
        QStringList liste; // shown: the keys in list order; else empty
        // Counted from 0. Compared only when the list is shown; the cases without a list carry -1.
        int aktuell;
        QString ergebnis; // not shown: the single key
        // Set when nothing is found: the message is then expected and the result stays empty.
        bool keine = false;
    };
    // In the order of number, then kind, which is also the order the full lists must have.
    const QStringList alle{key("AB1", "P"), key("AB1", "R"), key("ABC", "p"), key("B%_", "L"), key("XY", "K")};
    // In mode 1 the text is matched from the start of the number: "ab" meets AB1 twice and ABC,
    // and the filter "p" then drops AB1 with R. "a?c" leaves only ABC. "fibu" with L finds
    // nothing, as those two rows have the kinds P and R. In mode 3 the key of B%_ stands at index
    // 3 of the full list.
    const QList<Fall> faelle{
        {"mode 1: numbers beginning with the text, in key order", {1, u"ab"_s, QString()},
         {key("AB1", "P"), key("AB1", "R"), key("ABC", "p")}, 0, {}},
        {"mode 1 with the kind filter in lower case", {1, u"ab"_s, u"p"_s}, {key("AB1", "P"), key("ABC", "p")}, 0, {}},
        {"mode 1: one hit without the list", {1, u"x"_s, QString()}, {}, -1, key("XY", "K")},
        {"mode 1: ? for one character", {1, u"a?c"_s, QString()}, {}, -1, key("ABC", "p")},
        {"mode 1: ? also meets the padding of the number", {1, u"XY?"_s, QString()}, {}, -1, key("XY", "K")},
        {"mode 1: % and _ typed are themselves", {1, u"%"_s, QString()}, {}, -1, {}, true},
        {"mode 1: % and _ typed find the number holding them", {1, u"b%_"_s, QString()}, {}, -1, key("B%_", "L")},
        {"mode 1: * lists every definition", {1, u"*"_s, QString()}, alle, 0, {}},
        {"mode 2: the description anywhere, any case", {2, u"kosten"_s, QString()},
         {key("ABC", "p"), key("XY", "K")}, 0, {}},
        {"mode 2: % typed", {2, u"100%"_s, QString()}, {}, -1, key("B%_", "L")},
        {"mode 2: nothing", {2, u"gibtsnicht"_s, QString()}, {}, -1, {}, true},
        {"mode 2 with a filter that fits none", {2, u"fibu"_s, u"L"_s}, {}, -1, {}, true},
        {"mode 3: all, the passed key current", {3, key("B%_", "L"), QString()}, alle, 3, {}},
        {"mode 4: all, an unknown key leaves the first", {4, key("ZZ", "P"), QString()}, alle, 0, {}},
        {"mode 3 with the kind filter", {3, QString(), u"r"_s}, {}, -1, key("AB1", "R")},
    };
    for (const Fall &f : faelle) {
        // A single hit returns its key without a window, so no handler for the list is passed. The
        // name is written in mixed case here and in small letters below; both must open the same
        // list.
        const Lauf lauf = laufen(u"toImexaw"_s, f.argumente);
        EXPECT_EQ(lauf.gezeigt, !f.liste.isEmpty()) << f.was;
        if (lauf.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Schnittstellen"_s) << f.was;
            QStringList erwartet;
            // Trims only the ends, so the blanks between number and kind still have to match.
            for (const QString &k : f.liste)
                erwartet << k.trimmed();
            EXPECT_EQ(lauf.schluessel, erwartet) << f.was;
            EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
            EXPECT_EQ(lauf.meldungen,
                      f.keine ? QStringList{u"Es wurden keine Schnittstellen gefunden !"_s} : QStringList{})
                << f.was;
        }
    }
}

TEST_P(SchnittstellenAuswahl, SeveralChosenRowsAreJoinedAndAbbrechenLeavesTheSlot)
{
    QStringList zeilenText;
    Lauf lauf = laufen(u"toimexaw"_s, {1, u"ab"_s, QString()}, [&](Auswahlform &f) {
        zeilenText = zeilen(f);
        olelistbox *l = f.auswahlListe();
        // Rows 0 and 2 are chosen and row 1, AB1 with R, is left out. The result must hold the two
        // keys in list order with no separator between them.
        l->setListSelect(0, true);
        l->setListSelect(2, true);
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(zeilenText.value(0), u"AB1|P|Fibu Ausgang|"_s + key("AB1", "P"));
    EXPECT_EQ(lauf.ergebnis, key("AB1", "P") + key("ABC", "p"));
    lauf = laufen(u"toimexaw"_s, {1, u"ab"_s, QString()}, [&](Auswahlform &f) {
        // Set while the list is open, so a write by the cancel button would replace the value and
        // be noticed.
        ProjektUmgebung().set(u"toawkey"_s, u"VORHER"_s);
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command2);
    });
    EXPECT_EQ(lauf.ergebnis, u"VORHER"_s) << "Abbrechen leaves ToAwKey as it was";
}

TEST_P(SchnittstellenAuswahl, ControlInterfacesNoneOneMany)
{
    const QString meldung = u"Es wurden keine Import-Schnittstellen für Kontrollen gefunden !"_s;
    // ktdb is still empty here, so there is a message and no list.
    Lauf lauf = laufen(u"toktdbaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, QString());
    EXPECT_EQ(lauf.meldungen, QStringList{meldung});

    // The same table object is used for both rows. Each is saved before the list is opened,
    // because the list reads the stored data.
    auto c = current().use(u"ktdb"_s);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE((*c)->append({{u"ktdb_nr"_s, u"K2"_s}, {u"bez"_s, u"Zwei"_s}}).ok());
    ASSERT_TRUE((*c)->save().ok());
    lauf = laufen(u"toktdbaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.ergebnis, u"K2"_s) << "one row: its number at once";
    EXPECT_TRUE(lauf.meldungen.isEmpty());

    // K1 is added after K2 but must be listed first, which shows that the list is sorted by number
    // and not by entry.
    ASSERT_TRUE((*c)->append({{u"ktdb_nr"_s, u"K1"_s}, {u"bez"_s, u"Eins"_s}}).ok());
    ASSERT_TRUE((*c)->save().ok());
    QStringList liste;
    lauf = laufen(u"toktdbaw"_s, {}, [&](Auswahlform &f) {
        liste = zeilen(f);
        // Index 1 is the second row, K2. Choosing it and not the preselected row makes sure that
        // the choice counts.
        f.auswahlListe()->setListIndex(1);
        klick(static_cast<frmauswahl &>(f).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Datenbank"_s);
    EXPECT_EQ(liste, (QStringList{u"K1|Eins"_s, u"K2|Zwei"_s}));
    EXPECT_EQ(lauf.ergebnis, u"K2"_s) << "without trailing blanks";
}

INSTANTIATE_TEST_SUITE_P(Engines, SchnittstellenAuswahl,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
