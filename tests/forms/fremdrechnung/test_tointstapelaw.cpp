// The batch selection tointstapelaw, opened by name on both engines: the
// batches of each kind from their records (one row per batch, named after its
// first record in key order, in the order of the numbers), the row for a new
// batch, the result of a choice, and an unknown kind.
#include "forms/fremdrechnung/tointstapelaw.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;

namespace {

// The batch number goes in as text, so "007" and "7" are different stored values that the
// selection still has to treat as one batch.
RowValues rechnung(const char *auft, int disp, const char *stap, const char *bez)
{
    return {{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, disp}, {u"stap_nr"_s, QString::fromLatin1(stap)},
            {u"stap_bez"_s, QString::fromUtf8(bez)}};
}

class Tointstapelaw : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftrech"_s, u"liefkopf"_s, u"rechkonr"_s, u"auftdisp"_s};
    }
    // Beside the plain batches there are rows that must not show: an empty number in auftrech and
    // auftdisp, number 0 in rechkonr, and register names that miss the wanted wording only by case
    // ("ausgangs-rg klein") or by text after it ("Ausgang Externe RG danach").
    QList<SeedRows> seeds() const override
    {
        const auto kopf = [](int nr, const char *stap, const char *bez) {
            return RowValues{{u"liefkopf_nr"_s, nr}, {u"stap_nr"_s, QString::fromLatin1(stap)},
                             {u"stap_bez"_s, QString::fromUtf8(bez)}};
        };
        const auto register_ = [](int rgnr, int stap, const char *bez) {
            return RowValues{{u"rgnr"_s, rgnr}, {u"int_stap_nr"_s, stap}, {u"int_stap_bez"_s, QString::fromUtf8(bez)}};
        };
        const auto disp = [](const char *auft, int nr, const char *stap) {
            return RowValues{{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"disp_nr"_s, nr},
                             {u"stap_nr"_s, QString::fromLatin1(stap)}};
        };
        // stored out of key order, so that the first record in key order names the batch
        return {{u"auftrech"_s,
                 {rechnung("A2", 1, "007", "Zweiter"), rechnung("A1", 2, "12", " Dritter "),
                  rechnung("A1", 1, "7", "Erster"), rechnung("A3", 1, "", "ohne")}},
                {u"liefkopf"_s, {kopf(2, "B5", "Lager Mai"), kopf(1, "B5", "Lager April"), kopf(3, "A1", "Anfang")}},
                {u"rechkonr"_s,
                 {register_(101, 42, "Ausgangs-Rg April"), register_(100, 42, "Ausgangs-Rg März"),
                  register_(102, 5, "Lauf Ausgang Externe RG"), register_(103, 9, "ausgangs-rg klein"),
                  register_(104, 0, "Ausgangs-Rg ohne Stapel"), register_(105, 6, "Ausgang Externe RG danach")}},
                {u"auftdisp"_s, {disp("A2", 1, "10"), disp("A1", 2, "3"), disp("A1", 1, "3"), disp("A3", 1, "")}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the form is registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        tointstapelawAnmelden();
    }
    void TearDown() override
    {
        // Replaces the registration by an empty one. gtest calls TearDown after a skipped SetUp
        // too, so this also runs when nothing was registered.
        vz::kl::formAnmelden(u"tointstapelaw"_s, {});
        AuswahlTest::TearDown();
    }

    // Selects the rows given (none: no row) and presses "Weiter".
    static std::function<void(Auswahlform &)> waehlen(QList<int> zeilen)
    {
        return [zeilen](Auswahlform &f) {
            olelistbox *l = f.auswahlListe();
            // Each row is set either way, not just the wanted ones, since the first row is current
            // when the list opens; an empty list thus leaves no row selected.
            for (int z = 0; z < l->ListCount(); ++z)
                l->setListSelect(z, zeilen.contains(z));
            f.Weiter();
        };
    }
};

// The list check joins a row's columns with "|", while the result puts the first column in a field
// of ten characters: "7|Erster" comes back as "7", nine blanks and "Erster".
const QString kNeu = u"NEU|< Neuen Buchungstapel anlegen >"_s;

} // namespace

TEST_P(Tointstapelaw, DieStapelJeArt)
{
    struct Fall {
        const char *art;
        QStringList liste; // after the row for a new batch
        QString ergebnis;  // of the last row
    };
    // In R the numbers "7" (A1 1) and "007" (A2 1) fall together, and A1 1 comes first in key
    // order, so the batch is "7|Erster"; " Dritter " loses its blanks. K is ordered by value, 3
    // before 10, where text order would put "10" first. P and X show the register's integer with
    // eight digits, 42 as 00000042.
    const QList<Fall> faelle{
        {"R", {u"7|Erster"_s, u"12|Dritter"_s}, u"12        Dritter"_s},
        {"M", {u"A1|Anfang"_s, u"B5|Lager April"_s}, u"B5        Lager April"_s},
        {"P", {u"00000042|Ausgangs-Rg März"_s}, u"00000042  Ausgangs-Rg März"_s},
        {"X", {u"00000005|Lauf Ausgang Externe RG"_s}, u"00000005  Lauf Ausgang Externe RG"_s},
        {"K", {u"3|Stapel"_s, u"10|Stapel"_s}, u"10        Stapel"_s},
    };
    for (const Fall &fall : faelle) {
        QStringList liste;
        const Lauf lauf = laufen(u"tointstapelaw"_s, {QString::fromLatin1(fall.art)}, [&](Auswahlform &f) {
            liste = zeilen(f);
            waehlen({f.auswahlListe()->ListCount() - 1})(f);
        });
        EXPECT_TRUE(lauf.gezeigt) << fall.art;
        EXPECT_EQ(lauf.titel, u"Auswahl Buchungsstapel"_s);
        EXPECT_EQ(liste, QStringList{kNeu} + fall.liste) << fall.art;
        EXPECT_EQ(lauf.ergebnis, fall.ergebnis) << fall.art;
        EXPECT_TRUE(lauf.meldungen.isEmpty()) << fall.art;
    }
}

TEST_P(Tointstapelaw, NeuerStapelMehrereKeineZeileAbbrechenUndUnbekannteArt)
{
    struct Fall {
        const char *was;
        QList<int> zeilen;
        QString ergebnis;
    };
    // With kind R, row 0 is the new batch and row 1 is "7|Erster"; choosing both gives the second,
    // choosing none an empty result although "Weiter" was pressed.
    const QList<Fall> faelle{
        {"the row for a new batch", {0}, u"NEU       < Neuen Buchungstapel anlegen >"_s},
        {"of several rows the last one", {0, 1}, u"7         Erster"_s},
        {"no row selected", {}, QString()},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(laufen(u"tointstapelaw"_s, {u"R"_s}, waehlen(fall.zeilen)).ergebnis, fall.ergebnis) << fall.was;

    // A leftover key is set anew before each of these runs; the empty results show that it is not
    // taken for a choice.
    env.set(u"toawkey"_s, u"VORHER"_s);
    EXPECT_EQ(laufen(u"tointstapelaw"_s, {u"K"_s}, [](Auswahlform &f) { f.Abbrechen(); }).ergebnis, QString());
    env.set(u"toawkey"_s, u"VORHER"_s);
    EXPECT_EQ(laufen(u"tointstapelaw"_s, {u"K"_s}).ergebnis, QString()) << "Escape";

    env.set(u"toawkey"_s, u"VORHER"_s);
    const Lauf falsch = laufen(u"tointstapelaw"_s, {u"Z"_s});
    EXPECT_FALSE(falsch.gezeigt);
    EXPECT_EQ(falsch.meldungen, QStringList{u"Diese Buchungsart - Z - ist nicht hinterlegt!"_s});
    EXPECT_EQ(falsch.ergebnis, QString());
}

TEST_P(Tointstapelaw, OhneStapelNurDieZeileFuerEinenNeuen)
{
    ASSERT_TRUE(session().execute(Query(u"DELETE FROM {auftdisp}"_s)).ok());
    QStringList liste;
    const Lauf lauf = laufen(u"tointstapelaw"_s, {u"K"_s}, [&](Auswahlform &f) {
        liste = zeilen(f);
        // Pressed without waehlen(), which would set the selection of every row and so hide which
        // one the form makes current by itself.
        f.Weiter();
    });
    EXPECT_TRUE(lauf.gezeigt);
    EXPECT_EQ(liste, QStringList{kNeu});
    EXPECT_EQ(lauf.ergebnis, u"NEU       < Neuen Buchungstapel anlegen >"_s) << "the first row is current";
}

INSTANTIATE_TEST_SUITE_P(Engines, Tointstapelaw, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
