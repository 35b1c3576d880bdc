// The issue slip of fixed-price bookings, awartilv, on both engines, opened by
// name as the fixed-price booking form opens it: every fixed-price disposition
// of the order and day (not only the one handed over), the ordering party's
// address or its marker, the formulas' results, and what prints nothing.

#include "tests/forms/auftragdialogtest.h"

#include "forms/lager/awartilv.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "tests/support/pdftext.h"
#include "tests/support/tools.h"

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// The day of every disposition but one; the tests also use the day before, which has none.
const QDate kTag(2026, 3, 2);

// Runs the slip without a screen: SetUp registers the form and replaces the report preview with a
// handler that collects documents, drucken() hands over a key and opens the form by name, and the
// tests then read the text of the collected documents.
class Awartilv : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"auftdisp"_s, u"auftarti"_s, u"kund"_s,     u"abam"_s,
                u"firm"_s,   u"gluser"_s,   u"hhst"_s,     u"ortsteil"_s, u"strasse"_s, u"obje"_s,
                u"kost"_s,   u"aart"_s,     u"artieinh"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // An order with typ true names a customer in kund_nr, one with typ false an office in
        // abam_nr. K9 and A9 are used here but have no row of their own, which is what calls up
        // the two markers.
        auto kopf = [](const char *nr, bool extern_, const char *kund, const char *abam) {
            return zeile({{"auft_nr", QString::fromLatin1(nr)}, {"typ", extern_}, {"kund_nr", QString::fromLatin1(kund)},
                          {"abam_nr", QString::fromLatin1(abam)}, {"datum", QDate(2026, 1, 15)},
                          {"auft_text", u"Pflasterarbeiten Marktplatz"_s}, {"obje_nr", u"O1"_s},
                          {"ansprech", u"Herr Kurz"_s}, {"status", 1}});
        };
        auto disp = [](const char *auft, int nr, QDate tag, double festpreis, const char *text) {
            return zeile({{"auft_nr", QString::fromLatin1(auft)}, {"disp_nr", nr}, {"dispdat", tag},
                          {"efeskostbg", festpreis}, {"text", QString::fromUtf8(text)}, {"auftstatus", 5}});
        };
        // The article's dispdat is kTag for every row, even for disposition 5, which is dated a
        // day later. "Folgetag" therefore has to be left out because of its disposition's date,
        // not its own.
        auto arti = [](const char *auft, int disp, int lfd, const char *bez, double menge, const char *aufmass) {
            return zeile({{"auft_nr", QString::fromLatin1(auft)}, {"disp_nr", disp}, {"lfd_nr", lfd},
                          {"dispdat", kTag}, {"arti_nr", u"LV-0"_s + QString::number(lfd)},
                          {"bez", QString::fromUtf8(bez)}, {"pos", u"1."_s + QString::number(lfd)},
                          {"liefermenge", menge}, {"einheit", 2}, {"artiart", 4},
                          {"aufmass", QString::fromUtf8(aufmass)}});
        };
        // Order A-1 carries one reason for each outcome: dispositions 4 and 2 have a price and the
        // right day, 3 has the price 0, and 5 falls on the next day. Number 4 is stored before 2
        // so that the order on the slip must come from sorting.
        return {{u"auftkopf"_s, {kopf("A-1", true, "K1", ""), kopf("B-1", true, "K9", ""), kopf("C-1", false, "", "A9")}},
                {u"auftdisp"_s,
                 {disp("A-1", 4, kTag, 100, "Bordsteine setzen"), disp("A-1", 2, kTag, 50, "Pflaster legen"),
                  disp("A-1", 3, kTag, 0, "ohne Festpreis"), disp("A-1", 5, kTag.addDays(1), 80, "am Tag danach"),
                  disp("B-1", 1, kTag, 10, ""), disp("C-1", 1, kTag, 10, "")}},
                {u"auftarti"_s,
                 {arti("A-1", 2, 1, "Pflaster", 20, "2,5*4\r\n\r\n2.5*4"), arti("A-1", 4, 1, "Bordstein", 7, ""),
                  arti("A-1", 3, 1, "Nullpreis", 1, ""), arti("A-1", 5, 1, "Folgetag", 1, ""),
                  arti("B-1", 1, 1, "Rinne", 1, ""), arti("C-1", 1, 1, "Rinne", 1, "")}},
                {u"kund"_s,
                 {zeile({{"kund_nr", u"K1"_s}, {"name1", u"Gemeinde Ost"_s}, {"ansprech1", u"Frau Berg"_s},
                         {"strasse", u"Hauptstr. 1"_s}, {"plz", 0}, {"ort", u"Oststadt"_s}})}},
                {u"obje"_s, {zeile({{"obje_nr", u"O1"_s}, {"bez", u"Marktplatz"_s}, {"objekey", u"O1"_s}})}},
                {u"artieinh"_s, {zeile({{"artieinh_nr", 2}, {"bez", u"m²"_s}})}}};
    }

    // A skip or fatal failure in the base SetUp only leaves that function, so it is tested here
    // before anything is registered.
    void SetUp() override
    {
        AuftragDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        awartilvAnmelden();
        env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
        // The handler keeps a copy of each document and returns a default Outcome, so no preview
        // window opens during the test.
        vz::kl::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) {
            vorschau.append(d);
            return vz::report::Outcome{};
        });
    }
    // The handler captures this fixture, so it must be replaced before the object is destroyed; a
    // later report would otherwise call into a dead one.
    void TearDown() override
    {
        vz::kl::setBerichtsvorschau({});
        vz::kl::formAnmelden(u"awartilv"_s, {});
        AuftragDialogTest::TearDown();
    }

    void drucken(const QString &auft, int disp, const QDate &tag, const QString &layout = u"STD_ARTILV"_s)
    {
        // The key has fixed columns: order number in 20 characters, disposition right-aligned in
        // 6, day in 8. For A-1, 4 and kTag that is "A-1" with 17 blanks, "     4" and "20260302".
        env.set(u"Auft_Nr"_s, auft.leftJustified(20) + QString::number(disp).rightJustified(6)
                                  + tag.toString(u"yyyyMMdd"_s));
        EXPECT_TRUE(vz::kl::oeffneForm(u"awartilv"_s, {layout}));
        EXPECT_EQ(env.text(u"Auft_Nr"_s), QString()) << "read and cleared";
    }

    static QString text(const vz::report::Document &d) { return vz::test::pdfText(d); }

    // Grows with every printed slip in a test, which is why the second slip is found at index 1.
    // Each test starts with a new fixture and an empty list.
    QList<vz::report::Document> vorschau;
};

TEST_P(Awartilv, EveryFixedPriceDispositionOfTheDayIsPrintedWithTheAddressAndTheFormulasResults)
{
    // Only disposition 4 is handed over, yet the text of disposition 2 is expected as well. The
    // postal code 0 must print as 00000.
    drucken(u"A-1"_s, 4, kTag);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    ASSERT_EQ(vorschau.size(), 1);
    const QString s = text(vorschau[0]);
    for (const QString &erwartet :
         {u"Ausgabebeleg"_s, u"Gemeinde Ost"_s, u"Frau Berg"_s, u"Hauptstr. 1"_s, u"00000 Oststadt"_s,
          u"Marktplatz"_s, u"Pflasterarbeiten Marktplatz"_s, u"Pflaster legen"_s, u"Bordsteine setzen"_s,
          u"2,5*4"_s, u"2.5*4"_s, u"m²"_s, u"2 Positionen"_s})
        EXPECT_TRUE(s.contains(erwartet)) << erwartet.toStdString() << "\n" << s.toStdString();
    // The measurement text holds two formulas around an empty line, one with a decimal comma and
    // one with a point; each gives 10,00 and together they make the delivered 20. A price written
    // 100,00 would not add to the count, as it does not contain "10,00".
    EXPECT_EQ(s.count(u"10,00"_s), 2) << "one result per formula line, the empty line gives none\n" << s.toStdString();
    // indexOf returns -1 for a missing text, which would satisfy this comparison, so it relies on
    // the loop above having found both names.
    EXPECT_LT(s.indexOf(u"Pflaster legen"_s), s.indexOf(u"Bordsteine setzen"_s)) << "the lower number first";
    for (const QString &nicht : {u"Nullpreis"_s, u"Folgetag"_s})
        EXPECT_FALSE(s.contains(nicht)) << nicht.toStdString();

    // installation 119's layout: quantities with three decimals
    drucken(u"A-1"_s, 2, kTag, u"UMRO_ARTILV"_s);
    ASSERT_EQ(vorschau.size(), 2);
    // The delivered quantity 20 has to appear with a third decimal; "20,00" alone would not match.
    EXPECT_TRUE(text(vorschau[1]).contains(u"20,000"_s));
}

TEST_P(Awartilv, AMissingOrderingPartyIsPrintedWithItsMarker)
{
    drucken(u"B-1"_s, 1, kTag);
    drucken(u"C-1"_s, 1, kTag);
    ASSERT_EQ(vorschau.size(), 2);
    EXPECT_TRUE(text(vorschau[0]).contains(u"<<<<< Kunde: K9 nicht vorhanden! >>>>>"_s));
    EXPECT_TRUE(text(vorschau[1]).contains(u"<<<<< Amt A9 nicht vorhanden! >>>>>"_s));
}

TEST_P(Awartilv, WhatPrintsNothingSaysWhy)
{
    // No key has been set in this test, so the form reports both the unreadable order and the
    // empty result.
    EXPECT_TRUE(vz::kl::oeffneForm(u"awartilv"_s, {u"STD_ARTILV"_s}));
    EXPECT_EQ(boxes(), (QStringList{u"Auftrag kann nicht gelesen werden!"_s,
                                    u"Es wurden keine entsprechenden Datensätze gefunden !"_s}));
    // The key is readable this time, but A-1 has no disposition on 1 March, so only the second
    // message comes. The boxes accumulate, hence mid(2) skips the two from the first opening.
    drucken(u"A-1"_s, 4, kTag.addDays(-1));
    EXPECT_EQ(boxes().mid(2), QStringList{u"Es wurden keine entsprechenden Datensätze gefunden !"_s});
    EXPECT_TRUE(vorschau.isEmpty());
    EXPECT_TRUE(runner.runs().isEmpty() || !runner.runs().last().opened) << "the slip never shows";
}

// Runs each test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Awartilv, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
