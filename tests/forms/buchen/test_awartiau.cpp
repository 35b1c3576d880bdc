// The material issue note and the rent delivery note, awartiau, on both
// engines, opened by name as the material booking opens it: the disposition
// from setting Auft_Nr (cleared), its material lines without the fixed-price
// ones, the layout by name or by catalogue key, and what prints nothing.

#include "tests/forms/auftragdialogtest.h"

#include "forms/buchen/awartiau.h"
#include "tests/support/pdftext.h"
#include "tests/support/tools.h"

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// Fixture that opens the form by name and catches each printed document in `vorschau`, so the
// tests can read its text without a preview window. The setting `Auft_Nr` carries the booking into
// the form.
class Awartiau : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"auftkopf"_s, u"auftdisp"_s, u"auftarti"_s, u"lort"_s,
                u"artieinh"_s, u"obje"_s, u"aart"_s, u"glrepo"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Two bookings of A-1 that differ only in number: 7 gets material lines and 9 gets none.
        // Number 8 is left out, for the case of a missing booking.
        auto disp = [](int nr) {
            return zeile({{"auft_nr", u"A-1"_s}, {"disp_nr", nr}, {"dispdat", QDate(2026, 3, 2)},
                          {"obje_nr", u"O1"_s}, {"aart_nr", u"T1"_s}, {"text", u"Streugut für den Bauhof"_s},
                          {"auftstatus", 5}});
        };
        // `bez` is converted from UTF-8 because it may hold umlauts, as in "Räumung"; the numbers
        // and keys are plain ASCII.
        auto arti = [](int lfd, const char *nr, const char *bez, const char *lort, double menge, int art) {
            return zeile({{"auft_nr", u"A-1"_s}, {"disp_nr", 7}, {"lfd_nr", lfd}, {"arti_nr", QString::fromLatin1(nr)},
                          {"bez", QString::fromUtf8(bez)}, {"lort_nr", QString::fromLatin1(lort)},
                          {"liefermenge", menge}, {"einheit", 3}, {"artiart", art}});
        };
        return {{u"auftkopf"_s, {zeile({{"auft_nr", u"A-1"_s}, {"auft_text", u"Winterdienst"_s}, {"status", 3}})}},
                {u"auftdisp"_s, {disp(7), disp(9)}},
                {u"auftarti"_s,
                 {arti(2, "", "Splitt lose", "", 2, 1), arti(1, "S100", "Streusalz", "L1", 12.5, 3),
                  arti(3, "F-9", "Pauschale Räumung", "", 1, 4)}},
                {u"lort"_s, {zeile({{"lort_nr", u"L1"_s}, {"bez", u"Halle Nord"_s}})}},
                {u"artieinh"_s, {zeile({{"artieinh_nr", 3}, {"bez", u"kg"_s}})}},
                {u"obje"_s, {zeile({{"obje_nr", u"O1"_s}, {"bez", u"Rathaus"_s}, {"objekey", u"O1"_s}})}},
                {u"aart"_s, {zeile({{"aart_nr", u"T1"_s}, {"bez", u"Streuen"_s}})}},
                {u"glrepo"_s,
                 {zeile({{"regr_nr", u"QLAGER"_s}, {"repo_nr", u"130"_s}, {"bez", u"Lieferschein Miete"_s},
                         {"bericht", u"std_artiau"_s}})}}};
    }

    void SetUp() override
    {
        AuftragDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        awartiauAnmelden();
        env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
        // The callback captures this fixture and is stored statically in the form class, so it
        // must not outlive the test.
        frmbasisform::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    }
    void TearDown() override
    {
        // Removes the callback before `vorschau` is destroyed.
        frmbasisform::setBerichtsvorschau({});
        vz::kl::formAnmelden(u"awartiau"_s, {});
        AuftragDialogTest::TearDown();
    }

    // Prints the disposition `nr` of A-1 with the setting's value `bericht`.
    void drucken(int nr, const QString &bericht)
    {
        // The number is padded to 20 characters on the right and the booking to 6 on the left: A-1
        // and 7 become "A-1", 17 blanks, five blanks and "7", 26 characters in all.
        env.set(u"Auft_Nr"_s, u"A-1"_s.leftJustified(20) + QString::number(nr).rightJustified(6));
        EXPECT_TRUE(vz::kl::oeffneForm(u"awartiau"_s, {bericht}));
        // The form empties the setting after reading it, so each call has to set it anew.
        EXPECT_EQ(env.text(u"Auft_Nr"_s), QString()) << "read and cleared";
    }

    static QString text(const vz::report::Document &d) { return vz::test::pdfText(d); }

    QList<vz::report::Document> vorschau;
};

TEST_P(Awartiau, TheIssueNoteByNameAndTheRentNoteByCatalogueKeyPrintTheMaterialLines)
{
    drucken(7, u"std_artiau"_s);
    // The catalogue key is `regr_nr` padded to ten characters followed by `repo_nr`: "QLAGER",
    // four blanks and "130". It leads to the seeded `glrepo` row, which names the same layout but
    // has its own title.
    drucken(7, u"QLAGER    130"_s);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    // Fatal, because both documents are read by index below.
    ASSERT_EQ(vorschau.size(), 2);

    const QString ausgabe = text(vorschau[0]);
    for (const QString &erwartet :
         {u"Materialentnahmeschein"_s, u"02.03.2026"_s, u"Winterdienst"_s, u"Rathaus"_s, u"Streuen"_s,
          u"Streugut für den Bauhof"_s, u"Streusalz"_s, u"Halle Nord"_s, u"Splitt lose"_s, u"kg"_s,
          u"2 Positionen"_s})
        EXPECT_TRUE(ausgabe.contains(erwartet)) << erwartet.toStdString() << "\n" << ausgabe.toStdString();
    EXPECT_FALSE(ausgabe.contains(u"Pauschale"_s)) << "a fixed-price line is no material";
    // indexOf gives -1 for a missing text, which would also be smaller; the loop above has already
    // checked that both texts are there.
    EXPECT_LT(ausgabe.indexOf(u"Streusalz"_s), ausgabe.indexOf(u"Splitt lose"_s)) << "in line order";

    const QString miete = text(vorschau[1]);
    EXPECT_TRUE(miete.contains(u"Lieferschein Miete"_s)) << miete.toStdString();
    EXPECT_TRUE(miete.contains(u"Streusalz"_s));
}

TEST_P(Awartiau, WhatPrintsNothingSaysWhy)
{
    // The cases are no booking at all, number 8, which does not exist, and number 9, which exists
    // but has no material. Each has its own message.
    const struct {
        QString auftNr;
        QString meldung;
    } faelle[] = {
        {QString(), u"Es ist keine Buchung für den Materialentnahmeschein angegeben."_s},
        {u"A-1"_s.leftJustified(20) + u"     8"_s, u"Die Buchung A-1/8 ist nicht vorhanden!"_s},
        {u"A-1"_s.leftJustified(20) + u"     9"_s, u"Die Buchung A-1/9 enthält kein Material."_s},
    };
    for (const auto &f : faelle) {
        // The boxes add up over the rounds, so the count taken before the call cuts out those of
        // this round alone.
        const qsizetype vorher = boxes().size();
        env.set(u"Auft_Nr"_s, f.auftNr);
        // Opening by name still reports success when nothing is printed; the reason comes only
        // through the message box.
        EXPECT_TRUE(vz::kl::oeffneForm(u"awartiau"_s, {u"std_artiau"_s}));
        EXPECT_EQ(boxes().mid(vorher), QStringList{f.meldung});
        EXPECT_EQ(env.text(u"Auft_Nr"_s), QString());
    }
    EXPECT_TRUE(vorschau.isEmpty());
    // The emptiness test has to stand first, since last() must not be called on an empty list.
    EXPECT_TRUE(runner.runs().isEmpty() || !runner.runs().last().opened) << "the form never shows";
}

INSTANTIATE_TEST_SUITE_P(Engines, Awartiau, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
