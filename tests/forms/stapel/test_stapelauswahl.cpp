// The selection forms of text batches, opened by name through the table of
// forms, on both engines: the batch heads by the beginning of their name with
// their status words, the row of a passed name, several marked rows; the
// text files of the terminals' folder.
#include "forms/stapel/stapelauswahl.h"
#include "tests/forms/auswahltest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;

namespace {

// Runs the two batch selection forms, tostapkoaw and tostapelaw, without a person at the screen.
// SetUp registers the forms first, because laufen opens them by name. laufen takes the form's
// arguments and an optional callback that works on the open form, and hands back what was seen:
// whether it was shown, its title, rows, current row, messages and the result left behind. The
// database seeds serve the first test; the second reads a temporary folder instead.
class StapelAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"stapko"_s}; }
    QList<SeedRows> seeds() const override
    {
        auto kopf = [](int nr, const char *name, int status) {
            return RowValues{{u"stapko_nr"_s, nr}, {u"ascstapel"_s, QString::fromUtf8(name)}, {u"status"_s, status}};
        };
        // The numbers run against the names on purpose: sorted by name the heads come as 4, 3, 2,
        // 1, 5, so a list in stored or number order would fail. The statuses 0 and 7 stand for
        // values without a status word.
        return {{u"stapko"_s,
                 {kopf(3, "Nord-0301", 1), kopf(1, "Süd-0301", 2), kopf(2, "Nord-0302", 3), kopf(4, "Alt-Nord", 0),
                  kopf(5, "Test", 7)}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        stapelAuswahlAnmelden();
    }
};

TEST_P(StapelAuswahl, BatchHeadsByTheBeginningOfTheirName)
{
    // Mode 3 gets the name padded to 100 characters, here nine letters and 91 blanks, the same
    // width in which the form returns a name.
    const QString name = u"Nord-0301"_s.leftJustified(100, u' ');
    // A case with gezeigt true is checked by liste and aktuell, one with false by ergebnis alone;
    // the other fields are then placeholders, such as -1 for the row.
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
    };
    const QStringList alle{"Alt-Nord", "Nord-0301", "Nord-0302", "Süd-0301", "Test"};
    const QList<Fall> faelle{
        {"mode 1: the beginning, any case, by name", {1, u" nord"_s}, true, {"Nord-0301", "Nord-0302"}, 0, {}},
        {"mode 2 searches as mode 1", {2, u"nord"_s}, true, {"Nord-0301", "Nord-0302"}, 0, {}},
        {"a leading * finds the name anywhere", {2, u"*nord"_s}, true, {"Alt-Nord", "Nord-0301", "Nord-0302"}, 0, {}},
        {"one head: its name at once", {1, u"süd"_s}, false, {}, -1, u"Süd-0301"_s},
        {"? for one character", {1, u"nord-030?"_s}, true, {"Nord-0301", "Nord-0302"}, 0, {}},
        {"only the mode: every head", {1}, true, alle, 0, {}},
        {"mode 3: the head of the passed name current", {3, name}, true, alle, 1, {}},
        {"mode 4: another text: the first row", {4, u"Nord"_s}, true, alle, 0, {}},
    };
    for (const Fall &f : faelle) {
        const Lauf lauf = laufen(u"tostapkoaw"_s, f.argumente);
        EXPECT_EQ(lauf.gezeigt, f.gezeigt) << f.was;
        if (f.gezeigt) {
            EXPECT_EQ(lauf.titel, u"Auswahl Buchungsstapel"_s) << f.was;
            EXPECT_EQ(lauf.schluessel, f.liste) << f.was;
            EXPECT_EQ(lauf.aktuell, f.aktuell) << f.was;
        } else {
            EXPECT_EQ(lauf.ergebnis, f.ergebnis.leftJustified(100, u' ')) << f.was;
        }
    }
    const Lauf keine = laufen(u"tostapkoaw"_s, {1, u"West"_s});
    EXPECT_EQ(keine.meldungen, QStringList{u"Es wurden keine Buchungsstapel gefunden !"_s});

    // the columns, and Weiter with the name at full width; the slot is emptied as the form opens
    QStringList liste, nummern;
    // A value set beforehand tells an emptied slot from one that was not touched.
    env.set(u"toawkey"_s, u"VORHER"_s);
    Lauf lauf = laufen(u"tostapkoaw"_s, {3, QString()}, [&](Auswahlform &f) {
        liste = zeilen(f);
        nummern << f.auswahlListe()->CellText(0, 2);
        // Rows count from 0, so index 2 is Nord-0302, the third name.
        f.auswahlListe()->setListIndex(2);
        f.Weiter();
    });
    EXPECT_EQ(liste, (QStringList{u"Alt-Nord|4|"_s, u"Nord-0301|3|angelegt"_s, u"Nord-0302|2|gebucht"_s,
                                  u"Süd-0301|1|freigegeben"_s, u"Test|5|"_s}));
    EXPECT_EQ(nummern, QStringList{u"     4"_s}) << "the number right-aligned in six";
    EXPECT_EQ(lauf.ergebnis, u"Nord-0302"_s.leftJustified(100, u' '));
    env.set(u"toawkey"_s, u"VORHER"_s);
    lauf = laufen(u"tostapkoaw"_s, {3, QString()});
    EXPECT_EQ(lauf.ergebnis, QString()) << "Escape leaves the emptied slot";
}

TEST_P(StapelAuswahl, TheTextFilesOfTheTerminalsFolder)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    env.set(u"mobildatpfad"_s, ordner.path() + u'/');
    // Opening for writing creates an empty file, which is enough because the test looks at names
    // alone; the QFile closes it when the lambda ends.
    auto datei = [&](const QString &name) {
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    Lauf lauf = laufen(u"tostapelaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt);
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Stapel gefunden !"_s});
    EXPECT_EQ(lauf.ergebnis, QString());
    datei(u"b0316.txt"_s);
    // Neither the csv file nor the text file in the subfolder may count: with b0316.txt as the
    // single hit the form stays closed.
    datei(u"liste.csv"_s);
    ASSERT_TRUE(QDir(ordner.path()).mkpath(u"alt"_s));
    datei(u"alt/a0101.txt"_s);
    lauf = laufen(u"tostapelaw"_s, {});
    EXPECT_FALSE(lauf.gezeigt) << "one file: its name at once";
    EXPECT_EQ(lauf.ergebnis, u"b0316.txt"_s);
    // The ending in capitals counts too, which makes two files and opens the form; A0315.TXT sorts
    // before b0316.txt, so index 1 below is the latter.
    datei(u"A0315.TXT"_s);
    QStringList liste;
    lauf = laufen(u"tostapelaw"_s, {}, [&](Auswahlform &f) {
        for (int z = 0; z < f.auswahlListe()->ListCount(); ++z)
            liste << f.auswahlListe()->CellText(z, 1);
        f.auswahlListe()->setListIndex(1);
        f.Weiter();
    });
    EXPECT_EQ(lauf.titel, u"Auswahl Buchungsstapel"_s);
    EXPECT_EQ(liste, (QStringList{u"A0315.TXT"_s, u"b0316.txt"_s}));
    EXPECT_EQ(lauf.ergebnis, u"b0316.txt"_s);
    // a folder that does not exist
    env.set(u"mobildatpfad"_s, ordner.filePath(u"fehlt/"_s));
    // The missing folder gives the same message as the empty one above.
    lauf = laufen(u"tostapelaw"_s, {});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Stapel gefunden !"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, StapelAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
