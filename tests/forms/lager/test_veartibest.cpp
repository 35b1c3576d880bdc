// The purchase-order card veartibest on both engines, hosted by the list
// stbestue over one order of three lines (a stock article, a non-stock article
// with quantity 0, a free line): a new order's header written at once and
// deleted when discarded, the totals, the line checks and the save checks,
// the article's proposal, removing and adding lines before the save (a new
// line never takes over a removed stored line's article), the copy as a new
// order, the delete question, a save refused with the entries kept, the text
// modules, the new-article button, the help button, and at installation 106
// the order's archive process.

#include "forms/lager/stbestue.h"
#include "forms/lager/veartibest.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "tests/support/formdatentest.h"

#include <QTableWidget>

#include <memory>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// Inline because test_veartianbe.cpp defines the same function; two ordinary definitions would
// clash if both tests were linked into one program.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Fixture that keeps the list stbestue open for the whole test. The card depends on it: the order
// is picked with the list's `bestkopf` cursor, and the card's lines turn up as curBestBe in the
// list's session.
class Veartibest : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "artieinh", "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe", "teba",
             "dmsvorg", "dmsdoks"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // Takes the installation number from m_plz, so a derived fixture has to set that in its
        // constructor, before SetUp and the seeding run.
        out.append({u"info"_s, {{{u"plz"_s, m_plz}}}});
        // The blanks around the first text are there on purpose, so that the text-module test can
        // see them trimmed.
        out.append({u"teba"_s, {{{u"teba_nr"_s, u"T1"_s}, {u"langtext"_s, u"  Bitte liefern  "_s}},
                                {{u"teba_nr"_s, u"T2"_s}, {u"langtext"_s, u"Zweiter"_s}}}});
        out.append({u"ustc"_s, {{{u"ustc_nr"_s, u"19"_s}, {u"prozent"_s, 19}}, {{u"ustc_nr"_s, u"7"_s}, {u"prozent"_s, 7}}}});
        // L1 carries a discount, a cash discount and a VAT code that the tests calculate with; L2
        // has none of them and mainly fills the article's first supplier slot.
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"skonto"_s, 2},
                                 {u"rabatt"_s, 5}, {u"ustc_nr"_s, u"19"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}}}});
        out.append({u"artieinh"_s, {{{u"artieinh_nr"_s, 1}, {u"bez"_s, u"Stück"_s}},
                                    {{u"artieinh_nr"_s, 2}, {u"bez"_s, u"kg"_s}}}});
        // Slot 1 of article A names the other supplier and slot 2 is empty, so a proposal of 12
        // pieces at 3.75 can only come from finding L1 in slot 3. Article B has no slot at all and
        // falls back on its eespreis of 9.
        out.append({u"arti"_s,
                    {{{u"arti_nr"_s, u"A"_s}, {u"bez"_s, u"Sand"_s}, {u"lager"_s, true}, {u"einheit"_s, 1},
                      {u"ustc_nr"_s, u"7"_s}, {u"bestand"_s, 10}, {u"eespreis"_s, 2.5}, {u"eekdsjahr"_s, 2.25},
                      {u"lief_nr1"_s, u"L2"_s}, {u"bestnr1"_s, u"S-1"_s}, {u"bestmenge1"_s, 4}, {u"eekpreis1"_s, 1.0},
                      {u"lief_nr3"_s, u"L1"_s}, {u"bestnr3"_s, u"X-3"_s}, {u"bestmenge3"_s, 12},
                      {u"eekpreis3"_s, 3.75}},
                     {{u"arti_nr"_s, u"B"_s}, {u"bez"_s, u"Kies"_s}, {u"lager"_s, false}, {u"einheit"_s, 2},
                      {u"eespreis"_s, 9.0}}}});
        out.append({u"lort"_s, {{{u"lort_nr"_s, u"P1"_s}, {u"bez"_s, u"Halle 1"_s}, {u"lage_nr"_s, u"H"_s}},
                                {{u"lort_nr"_s, u"P2"_s}, {u"bez"_s, u"Halle 2"_s}, {u"lage_nr"_s, u"H"_s}}}});
        // A is stored at P2, while P1 comes first in the list of places. A proposal of P2
        // therefore proves that the article's own stock rows were used.
        out.append({u"artibest"_s, {{{u"arti_nr"_s, u"A"_s}, {u"lort_nr"_s, u"P2"_s}, {u"lage_nr"_s, u"H"_s}}}});
        // Status 3 differs from the 1 that a new order gets, so the tests can tell a kept status
        // from a newly set one.
        out.append({u"bestkopf"_s, {{{u"best_nr"_s, 1}, {u"lief_nr"_s, u"L1"_s}, {u"bsnr"_s, u"BS-1"_s},
                                     {u"datum"_s, QDate(2026, 3, 2)}, {u"mwstproz"_s, 19}, {u"skontoproz"_s, 2},
                                     {u"efrachtbg"_s, 5.0}, {u"status"_s, 3}, {u"az"_s, u"AZ-9"_s},
                                     {u"text"_s, u"Kopf"_s}}}});
        out.append({u"bestbewe"_s,
                    {{{u"best_nr"_s, 1}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"A"_s}, {u"bez"_s, u"Sand"_s},
                      {u"menge"_s, 2}, {u"preis"_s, 10.0}, {u"einheit"_s, 1}, {u"lort_nr"_s, u"P2"_s}},
                     {{u"best_nr"_s, 1}, {u"posnr"_s, 2}, {u"arti_nr"_s, u"B"_s}, {u"bez"_s, u"Kies"_s},
                      {u"menge"_s, 0}, {u"preis"_s, 5.0}, {u"rabattproz"_s, 10}, {u"einheit"_s, 2}},
                     {{u"best_nr"_s, 1}, {u"posnr"_s, 3}, {u"bez"_s, u"Sonder"_s}, {u"menge"_s, 1},
                      {u"preis"_s, 7.0}, {u"einheit"_s, 2}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // Without this check a skipped or failed base SetUp would go on to open the list without
        // its data.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (m_plz == 106)
            env.set(u"plz"_s, u"106"_s);
        liste = std::make_unique<stbestue>();
        ASSERT_TRUE(oeffnen(*liste));
    }
    // The list is closed and destroyed before the base class clears up beneath it. It is null when
    // SetUp returned early, hence the check.
    void TearDown() override
    {
        if (liste)
            liste->Verlassen();
        liste.reset();
        FormDatenTest::TearDown();
    }
    // The card as the list opens it: `bestkopf` on order `nr`, the mode set.
    std::unique_ptr<veartibest> karte(const char *modus, qint64 nr = 1, bool offen = true)
    {
        // This is the list's cursor, not a copy: where it stands decides which order the card
        // works on.
        vz::db::Cursor *k = liste->datensitzung()->cursor(u"bestkopf"_s);
        // The order comes first because seek looks the number up in the active index. The refresh
        // lets the cursor see rows that an earlier card in the same test has added or deleted.
        EXPECT_TRUE(k->setOrder(u"bestkopf_1"_s).ok());
        EXPECT_TRUE(k->refresh().ok());
        // The result holds two answers: whether the search ran at all and whether it found the
        // row. Both have to be true.
        const auto gefunden = k->seek(nr);
        EXPECT_TRUE(gefunden && *gefunden);
        // The card takes its mode from the environment, so this must be set before it is opened.
        env.set(u"stammdatenmodus"_s, QString::fromLatin1(modus));
        auto f = std::make_unique<veartibest>(QVariantList{1});
        // `offen` is the expected outcome, not a switch: false is passed for the delete mode,
        // where the card asks its question and does not open.
        EXPECT_EQ(oeffnen(*f), offen);
        return f;
    }
    // After an error the list is empty, and the chained value(0) calls of the tests then give
    // invalid values that compare as 0 or "" instead of crashing.
    QList<QList<QVariant>> abfrage(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        return r ? r->rows : QList<QList<QVariant>>{};
    }
    // The stored lines of order `nr`: "posnr arti_nr bez menge".
    QStringList gespeichert(qint64 nr)
    {
        // A line without an article leaves its place empty, so the free line reads "3  Sonder 1"
        // with two blanks.
        QStringList out;
        for (const auto &z : abfrage(u"SELECT \"posnr\", \"arti_nr\", \"bez\", \"menge\" FROM {bestbewe} "
                                     "WHERE \"best_nr\" = ? ORDER BY \"posnr\""_s,
                                     {nr}))
            out << u"%1 %2 %3 %4"_s.arg(z.value(0).toInt())
                       .arg(z.value(1).toString().trimmed(), z.value(2).toString().trimmed())
                       .arg(z.value(3).toDouble());
        return out;
    }
    static QStringList spalte(const veartibest &f, int s)
    {
        QStringList out;
        for (int r = 0; r < f.getgrid1->rowCount(); ++r)
            out << f.getgrid1->item(r, s)->text();
        return out;
    }
    // Setting the key alone is not enough; Refresh performs the lookup that also fills in the
    // article's proposals. Returns void because of the ASSERT, so a failure here does not stop the
    // calling test.
    static void artikelWaehlen(veartibest &f, const QString &nr)
    {
        f.getArti_Nr->setSchluessel(nr);
        f.getArti_Nr->Refresh();
        ASSERT_TRUE(f.artikelGewaehlt());
    }

    std::unique_ptr<stbestue> liste;
    // Initialised here and overwritten by the constructor of VeartibestArchiv; in this fixture
    // only the value 106 leads to different behaviour.
    int m_plz = 99;
};

TEST_P(Veartibest, NeuSchreibtKopfSofortVerwerfenLoeschtIhn)
{
    {
        auto f = karte("N");
        EXPECT_EQ(f->windowTitle(), u"Bestellschein"_s);
        // The seeds hold order 1 alone, so the new one gets 1 + 1 = 2.
        EXPECT_EQ(f->nummer(), 2) << "highest number + 1";
        EXPECT_EQ(f->getBest_nr->wert().toString(), u"2"_s);
        EXPECT_TRUE(f->zeilen().isEmpty());
        const auto kopf = abfrage(u"SELECT \"status\", \"user_nr\" FROM {bestkopf} WHERE \"best_nr\" = 2"_s).value(0);
        EXPECT_EQ(kopf.value(0).toInt(), 1) << "stored before anything is typed";
        EXPECT_EQ(kopf.value(1).toString().trimmed(), u"U1"_s);
        EXPECT_FALSE(f->lLoeschenButton);
        // Verwerfen takes back the header that opening stored. Compare Verlassen below, which
        // closes an untouched new order but leaves its header in place.
        ASSERT_TRUE(f->Verwerfen());
        EXPECT_TRUE(abfrage(u"SELECT \"best_nr\" FROM {bestkopf} WHERE \"best_nr\" = 2"_s).isEmpty());
        EXPECT_FALSE(f->isVisible()) << "discarding a new order closes the card";
    }
    // closed unchanged: the header stays, no question
    interaction().clear();
    // The number is 2 again because the discarded header is gone and 1 is once more the highest.
    auto f = karte("N");
    EXPECT_EQ(f->nummer(), 2);
    f->Verlassen();
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(abfrage(u"SELECT COUNT(*) FROM {bestkopf} WHERE \"best_nr\" = 2"_s).value(0).value(0).toInt(), 1);
}

// The loaded order and its totals: quantity 0 counts as 1, the lines' own VAT
// is not used; a price edited in the grid recomputes, VAT 0 gives gross = net.
TEST_P(Veartibest, LadenUndSummen)
{
    auto f = karte("B");
    EXPECT_EQ(spalte(*f, veartibest::SPos), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(spalte(*f, veartibest::SArtikel), (QStringList{u"Sand"_s, u"Kies"_s, u"Sonder"_s}));
    EXPECT_EQ(spalte(*f, veartibest::SEinheit), (QStringList{u"Stück"_s, u"kg"_s, u"kg"_s}));
    EXPECT_EQ(spalte(*f, veartibest::SLagerort).value(0), u"Halle 2"_s);
    EXPECT_EQ(f->getBsnr->wert().toString(), u"BS-1"_s);
    // The lines are reached through the list's session, not the card's.
    vz::db::Cursor *c = liste->datensitzung()->cursor(u"curBestBe"_s);
    ASSERT_TRUE(c);
    // count returns a result that may hold an error, so it is tested before it is dereferenced.
    const auto anzahl = c->count();
    ASSERT_TRUE(anzahl.ok());
    EXPECT_EQ(*anzahl, 3) << "the grid's lines are in curBestBe";

    struct Fall {
        const char *was;
        double mwst;
        double netto, gesamt, skonto;
    };
    // lines 20 + 4.50 (q 0 as 1, 10 % off) + 7, freight 5
    for (const Fall &fall : {Fall{"19 %", 19, 36.5, 43.44, 0.87}, Fall{"no VAT", 0, 36.5, 36.5, 0.73}}) {
        // The net is 20 + 4.50 + 7 + 5 = 36.50. At 19 % the gross is 43.435, rounded to 43.44, and
        // 2 % cash discount on that gives 0.87. Without VAT the gross stays at 36.50 and the
        // discount is 0.73.
        f->getMwstproz->setWert(fall.mwst);
        f->summenBerechnen();
        EXPECT_DOUBLE_EQ(f->summen().netto, fall.netto) << fall.was;
        EXPECT_DOUBLE_EQ(f->summen().gesamt, fall.gesamt) << fall.was;
        EXPECT_DOUBLE_EQ(f->summen().skontobetrag, fall.skonto) << fall.was;
    }
    EXPECT_EQ(f->getNetto->wert().toString(), u"36,50 €"_s);
    // Two pieces at 11.50 instead of 10.00 add 3.00 to the net of 36.50.
    f->getgrid1->item(0, veartibest::SPreis)->setText(u"11,5"_s);
    EXPECT_DOUBLE_EQ(f->summen().netto, 39.5) << "a price edited in the grid recomputes";
    interaction().clear();
    // The rejected text does not stay in the cell: it goes back to the last valid price, shown
    // with four decimals, and not to the 10.00 first loaded.
    f->getgrid1->item(0, veartibest::SPreis)->setText(u"elf"_s);
    EXPECT_EQ(boxen(), QStringList{u"\"elf\" ist keine gültige Zahl."_s});
    EXPECT_EQ(f->getgrid1->item(0, veartibest::SPreis)->text(), u"11,5000"_s);
    // Leaving with "Nein" answers the question about the edited price; the stored line must be
    // untouched.
    interaction().answer(Answer::No);
    f->Verlassen();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichert(1).value(0), u"1 A Sand 2"_s);
}

TEST_P(Veartibest, PruefungenBeimUebernehmenUndSpeichern)
{
    auto f = karte("B");
    // One way of failing per case. Unit 0 stands for no unit chosen, and an empty `artikel` leaves
    // the article or the text blank.
    struct Fall {
        const char *art;
        QString artikel; // a key (LAGER) or a text (FREI)
        int einheit;
        double menge;
        QString meldung;
    };
    // Each case passes the checks before its own: the third has a text but no unit, the fourth an
    // article but no quantity. Quantity 0 is refused here although the order already holds a
    // stored line with 0.
    for (const Fall &fall : {Fall{"LAGER", {}, 0, 1, u"Sie müssen einen Artikel auswählen !"_s},
                             Fall{"FREI", {}, 1, 1, u"Sie müssen eine Bezeichnung eingeben !"_s},
                             Fall{"FREI", u"Dübel"_s, 0, 1, u"Sie müssen eine Mengeneinheit zuordnen !"_s},
                             Fall{"LAGER", u"B"_s, 0, 0, u"Sie müssen eine Menge erfassen !"_s}}) {
        f->getcboArtikelart->setWert(QString::fromLatin1(fall.art));
        // Called by hand because the test sets the combo box from code and needs the entry fields
        // switched to the new kind before filling them.
        f->artikelartGewaehlt();
        // A free line takes its text and unit directly, whereas a stock line needs the lookup,
        // which also brings the unit.
        if (QLatin1String(fall.art) == u"FREI") {
            f->getArti_Nr->setText(fall.artikel);
            f->getcboEinheit->setWert(fall.einheit);
        } else if (!fall.artikel.isEmpty()) {
            artikelWaehlen(*f, fall.artikel);
        }
        f->getMenge->setWert(fall.menge);
        interaction().clear();
        EXPECT_FALSE(f->zeileUebernehmen()) << fall.art;
        EXPECT_EQ(boxen(), QStringList{fall.meldung});
        EXPECT_EQ(f->zeilen().size(), 3);
        // Empties the entry so that nothing from a refused line helps the next case past a check.
        f->eingabeLeeren();
    }

    // save refusals: a loaded line, no supplier, no date; nothing stored
    f->getcboArtikelart->setWert(u"LAGER"_s);
    f->artikelartGewaehlt();
    // A line taken into the entry fields blocks the save until it is put back, since its changes
    // are not yet among the lines.
    f->zeileLaden(2);
    EXPECT_TRUE(f->zeileGeladen());
    interaction().clear();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen die aktuelle Position zuerst speichern"_s});
    ASSERT_TRUE(f->zeileUebernehmen());
    // A null QDate stands for an empty date field.
    f->getDatum->setDatum(QDate());
    interaction().clear();
    EXPECT_FALSE(f->Speichern());
    // The date is still missing too, yet this second attempt adds one message, the supplier's. So
    // a save stops at its first failed check, and the supplier is checked before the date.
    f->getLief->schluesselLeeren();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxen(), (QStringList{u"Sie müssen ein Bestellscheindatum erfassen!"_s,
                                    u"Sie müssen einen Lieferanten erfassen!"_s}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(abfrage(u"SELECT \"bsnr\" FROM {bestkopf} WHERE \"best_nr\" = 1"_s).value(0).value(0).toString().trimmed(),
              u"BS-1"_s);
    interaction().answer(Answer::No);
    f->Verlassen();
}

// The article proposes its supplier slot (the third here), else its last
// purchase price; a stock article shows its first storage place and figures.
TEST_P(Veartibest, ArtikelVorschlag)
{
    auto f = karte("B");
    // Typed beforehand so that it shows whether the proposal replaces the entry, as here, or
    // leaves it alone, as for article B below.
    f->getLiefbestnr->setWert(u"ALT"_s);
    f->getMenge->setWert(3.0);
    artikelWaehlen(*f, u"A"_s);
    EXPECT_EQ(f->getLiefbestnr->wert().toString(), u"X-3"_s);
    EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), 12);
    EXPECT_DOUBLE_EQ(f->getPreis->wert().toDouble(), 3.75);
    EXPECT_EQ(f->getLort->schluesselText().trimmed(), u"P2"_s);
    EXPECT_EQ(f->getBestand->wert().toString(), u"10,0000"_s);
    EXPECT_DOUBLE_EQ(f->getRabattproz->wert().toDouble(), 5) << "the supplier's discount after clearing";
    ASSERT_TRUE(f->zeileUebernehmen());
    const auto &neu = f->zeilen().last();
    EXPECT_EQ(neu.value(u"posnr"_s).toInt(), 4);
    // The three rates in play differ on purpose: the order and its supplier have 19, the article
    // 7.
    EXPECT_DOUBLE_EQ(neu.value(u"mwstproz"_s).toDouble(), 7) << "the article's VAT for a supplier with a VAT code";
    EXPECT_EQ(neu.value(u"lort_nr"_s).toString().trimmed(), u"P2"_s);

    // Typed again, because taking over the line has ended the previous entry. B has no supplier
    // slot, so these two values survive and the price alone comes from the article.
    f->getLiefbestnr->setWert(u"ALT"_s);
    f->getMenge->setWert(3.0);
    artikelWaehlen(*f, u"B"_s);
    EXPECT_EQ(f->getLiefbestnr->wert().toString(), u"ALT"_s) << "no slot: the entry's values stay";
    EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), 3);
    EXPECT_DOUBLE_EQ(f->getPreis->wert().toDouble(), 9);
    EXPECT_FALSE(f->getLort->isEnabled()) << "no stock article";
    interaction().answer(Answer::No);
    f->Verlassen();
}

// Removing stored lines and adding one at a freed position: saved as 1, 2, 3
// with the new line's own article, not the removed line's.
TEST_P(Veartibest, ZeilenEntfernenUndHinzufuegenDannSpeichern)
{
    auto f = karte("B");
    // Removing asks a question, so a Yes has to be queued for each removal; the second one follows
    // further down.
    interaction().answer(Answer::Yes);
    f->zeileLaden(2); // the free line "Sonder"
    f->zeileEntfernen();
    f->zeileLaden(0);
    EXPECT_FALSE(f->getArti_Nr->isEnabled()) << "a stored line keeps its article";
    // 6 × 10.00 = 60.00, the first part of the total checked at the end.
    f->getMenge->setWert(6.0);
    ASSERT_TRUE(f->zeileUebernehmen());
    artikelWaehlen(*f, u"B"_s);
    f->getMenge->setWert(1.0);
    ASSERT_TRUE(f->zeileUebernehmen());
    EXPECT_EQ(spalte(*f, veartibest::SPos), (QStringList{u"1"_s, u"2"_s, u"3"_s})) << "the removed position again";
    interaction().answer(Answer::Yes);
    // Index 1 is the stored Kies line with quantity 0. Its removal leaves positions 1 and 3, and
    // the save closes the gap, so the new line is stored as 2.
    f->zeileLaden(1);
    f->zeileEntfernen();
    ASSERT_TRUE(f->Speichern());
    EXPECT_FALSE(f->isVisible()) << "saving closes";
    EXPECT_EQ(gespeichert(1), (QStringList{u"1 A Sand 6"_s, u"2 B Kies 1"_s}));
    // 60 + 8.55 + 5 = 73.55, and 73.55 × 1.19 = 87.5245, stored as 87.52.
    EXPECT_EQ(abfrage(u"SELECT \"status\", \"egesamtbg\" FROM {bestkopf} WHERE \"best_nr\" = 1"_s).value(0),
              (QList<QVariant>{3, 87.52}))
        << "the stored status stays; gross of 60 + 8.55 (9 less the supplier's 5 %) + 5 freight at 19 %";
}

TEST_P(Veartibest, KopieIstNeuerBestellschein)
{
    auto f = karte("K");
    // Unlike a new order, a copy has no number and no stored header until it is saved; the 2 is
    // assigned by Speichern.
    EXPECT_EQ(f->nummer(), 0);
    EXPECT_EQ(f->zeilen().size(), 3);
    EXPECT_EQ(f->getDatum->datum(), vz::Clock::today());
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(f->nummer(), 2);
    // The line with quantity 0 is copied as it is, although the entry fields would refuse it as a
    // new line.
    EXPECT_EQ(gespeichert(2), (QStringList{u"1 A Sand 2"_s, u"2 B Kies 0"_s, u"3  Sonder 1"_s}));
    const auto kopf = abfrage(u"SELECT \"status\", \"az\", \"bsnr\" FROM {bestkopf} WHERE \"best_nr\" = 2"_s).value(0);
    // Status and date start afresh while the other header fields come from the source, whose own
    // status of 3 must not change.
    EXPECT_EQ(kopf.value(0).toInt(), 1);
    EXPECT_EQ(kopf.value(1).toString().trimmed(), u"AZ-9"_s);
    EXPECT_EQ(kopf.value(2).toString().trimmed(), u"BS-1"_s);
    EXPECT_EQ(gespeichert(1).size(), 3) << "the source stays";
    EXPECT_EQ(abfrage(u"SELECT \"status\" FROM {bestkopf} WHERE \"best_nr\" = 1"_s).value(0).value(0).toInt(), 3);
}

TEST_P(Veartibest, LoeschenNachFrage)
{
    // "Nein" has to come first: it leaves the order in place for the second pass, whose seek in
    // karte needs it.
    for (const Answer a : {Answer::No, Answer::Yes}) {
        interaction().clear();
        // Queued before karte, because the question is asked while the card is being opened.
        interaction().answer(a);
        auto f = karte("L", 1, false);
        EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Bestellschein wirklich löschen ?"_s});
        EXPECT_FALSE(f->isVisible()) << "never shown";
        EXPECT_EQ(gespeichert(1).size(), a == Answer::No ? 3 : 0);
        EXPECT_EQ(abfrage(u"SELECT COUNT(*) FROM {bestkopf} WHERE \"best_nr\" = 1"_s).value(0).value(0).toInt(),
                  a == Answer::No ? 1 : 0);
    }
}

// An order deleted at another workstation: the save is refused in one message
// and the card keeps its lines and header fields.
TEST_P(Veartibest, AbgelehntesSpeichernBehaeltDieEingaben)
{
    auto f = karte("B");
    f->getBsnr->setWert(u"NEU"_s);
    // Deletes the header alone and leaves its three lines behind. Finding all three afterwards
    // shows that the refused save has neither rewritten nor removed any.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {bestkopf} WHERE \"best_nr\" = 1"_s)).ok());
    interaction().clear();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxen(), QStringList{u"Der Bestellschein 1 ist nicht mehr vorhanden und kann nicht gespeichert werden."_s});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->zeilen().size(), 3);
    EXPECT_EQ(f->getBsnr->wert().toString(), u"NEU"_s);
    EXPECT_EQ(gespeichert(1).size(), 3) << "nothing half-written";
    interaction().answer(Answer::No);
    f->Verlassen();
}

// The text-module buttons (group STD_BEST): an empty field takes the module's
// trimmed text, a filled one gets it after a line break, several chosen at
// once one after the other. The new-article button opens starti without a
// mode and looks up the article it hands back. The help button names its
// missing manual.
TEST_P(Veartibest, TextbausteineNeuerArtikelUndHilfe)
{
    QStringList aufrufe;
    QString antwort;
    for (const char *name : {"totebaaw", "starti"}) {
        const QString n = QString::fromLatin1(name);
        // Registers a function under the form's name, so that a click runs it in place of a real
        // form. It logs the mode and the arguments and hands `antwort` back through toawkey. The
        // name is captured by value because the loop variable ends with its pass; the rest is by
        // reference.
        vz::kl::formAnmelden(n, [&, n](const QVariantList &args) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            aufrufe << n + u':' + env.text(u"stammdatenmodus"_s) + u'/' + a.join(u',');
            env.set(u"toawkey"_s, antwort);
        });
    }
    auto f = karte("B");
    // Several chosen modules come back in one string, their keys padded with blanks to the same
    // width.
    antwort = u"T1        T2        "_s;
    klicken(f->cmdKopftext);
    EXPECT_EQ(f->getText->toPlainText(), u"Kopf\nBitte liefern\nZweiter"_s);
    // The foot text is empty here, so the module goes in without a leading line break and without
    // its outer blanks.
    antwort = u"T1        "_s;
    klicken(f->cmdFusstext);
    EXPECT_EQ(f->getFusstext->toPlainText(), u"Bitte liefern"_s);
    antwort.clear();
    klicken(f->cmdFusstext);
    EXPECT_EQ(f->getFusstext->toPlainText(), u"Bitte liefern"_s) << "nothing chosen: unchanged";
    // The log entry reads as form name, mode, then the arguments joined by commas.
    EXPECT_EQ(aufrufe.value(0), u"totebaaw:B/2,*,STD_BEST"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());

    aufrufe.clear();
    antwort = u"B"_s;
    klicken(f->cmdNeuArtikel);
    EXPECT_EQ(aufrufe, QStringList{u"starti:/"_s}) << "opened without a mode";
    // The card clears the mode for the call and has to put it back; otherwise the next form opened
    // would start in the wrong mode.
    EXPECT_EQ(env.text(u"stammdatenmodus"_s), u"B"_s) << "the card's mode back";
    EXPECT_EQ(f->getArti_Nr->schluesselText().trimmed(), u"B"_s);
    // The price proves that the lookup ran for the returned key and that the key was not merely
    // written into the field.
    EXPECT_DOUBLE_EQ(f->getPreis->wert().toDouble(), 9) << "looked up as if typed";
    antwort.clear();
    klicken(f->cmdNeuArtikel);
    EXPECT_EQ(f->getArti_Nr->schluesselText().trimmed(), u"B"_s) << "nothing handed back: unchanged";

    interaction().clear();
    klicken(f->Cmdhelp1);
    EXPECT_EQ(boxen(), QStringList{u"Das Dokument '08_LagerBestschein.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
    interaction().answer(Answer::No);
    f->Verlassen();
    // Both functions refer to locals of this test, so they are unregistered before it ends.
    for (const char *name : {"totebaaw", "starti"})
        vz::kl::formAnmelden(QString::fromLatin1(name), {});
}

// Runs the same orders at installation 106. The number is set in the constructor because SetUp
// already needs it for the seeds, the environment and the opening of the list.
class VeartibestArchiv : public Veartibest {
protected:
    VeartibestArchiv() { m_plz = 106; }
    // The values come in the order of the SELECT: 0 the order number as text, 1 the title, 3 the
    // supplier. The list is empty when the process does not exist.
    QList<QVariant> vorgang(qint64 pk)
    {
        return abfrage(u"SELECT \"id_vorg\", \"bez\", \"typ\", \"adrs_nr\" FROM {dmsvorg} WHERE \"pk_vorg\" = ?"_s, {pk})
            .value(0);
    }
    // Gives 0 both for an order without a process and for one that does not exist, so the tests
    // ask for a value greater than 0.
    qint64 vorgNr(qint64 nr)
    {
        return abfrage(u"SELECT \"vorg_nr\" FROM {bestkopf} WHERE \"best_nr\" = ?"_s, {nr}).value(0).value(0).toLongLong();
    }
};

// A new order gets its process with its header; discarding deletes both. An
// order without process gets one when opened; its save writes the title with
// the header text and the supplier. A copy gets a process of its own.
TEST_P(VeartibestArchiv, VorgangJeBestellschein)
{
    {
        auto f = karte("N");
        const qint64 pk = vorgNr(2);
        ASSERT_GT(pk, 0) << "stored with the header";
        // The card shows the number padded with zeros to seven digits, so 1 appears as 0000001.
        // The environment holds the same text.
        EXPECT_EQ(f->getVorg_nr->wert().toString(), QStringLiteral("%1").arg(pk, 7, 10, QLatin1Char('0')));
        EXPECT_EQ(env.text(u"archivvorg"_s), f->getVorg_nr->wert().toString());
        EXPECT_EQ(vorgang(pk).value(1).toString().trimmed(), u"Lager Vazido - Bestellung"_s);
        ASSERT_TRUE(f->Verwerfen());
        EXPECT_TRUE(vorgang(pk).isEmpty()) << "discarded with the header";
        EXPECT_TRUE(env.text(u"archivvorg"_s).isEmpty());
    }
    // Starts the next part without a current process, so that the one found for order 1 cannot be
    // left over from before.
    env.set(u"archivvorg"_s, QString());
    auto f = karte("B");
    // The seeded order has no process, so this one was made when the card was opened.
    const qint64 pk = f->vorgang();
    ASSERT_GT(pk, 0);
    EXPECT_EQ(vorgang(pk).value(0).toString().trimmed(), u"1"_s);
    // A semicolon and a line break between the words must not reach the title: the three
    // characters end up there as two blanks.
    f->getText->setWert(u"Eilt;\r\nsehr"_s);
    ASSERT_TRUE(f->Speichern());
    // The order refers to the process created on opening; saving must not create another.
    EXPECT_EQ(vorgNr(1), pk);
    EXPECT_EQ(vorgang(pk).value(1).toString().trimmed(), u"Lager Vazido - Bestellung Eilt  sehr"_s);
    EXPECT_EQ(vorgang(pk).value(3).toString().trimmed(), u"L1"_s);

    // Makes the source's process the current one, which is the situation in which a copy could
    // wrongly take it over.
    env.set(u"archivvorg"_s, QStringLiteral("%1").arg(pk, 7, 10, QLatin1Char('0')));
    auto k = karte("K");
    ASSERT_TRUE(k->Speichern());
    EXPECT_GT(vorgNr(2), pk) << "the copy's own process";
    EXPECT_EQ(vorgang(vorgNr(2)).value(0).toString().trimmed(), u"2"_s);
    // One for order 1 and one for its copy; the process of the discarded order is not left behind.
    EXPECT_EQ(abfrage(u"SELECT COUNT(*) FROM {dmsvorg}"_s).value(0).value(0).toInt(), 2);
}

// A derived fixture is a test suite of its own and needs its own instantiation. It runs the one
// test written for it; the tests of Veartibest are not repeated at installation 106.
INSTANTIATE_TEST_SUITE_P(Engines, VeartibestArchiv,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Veartibest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
