// The print of ticked team lists from a form, on both engines: no list, the
// layout of the installation by postal code missing, lists without entries,
// and the shipped std_teamliste in the preview read back from its PDF.

#include "tests/forms/auftragdialogtest.h"

#include "forms/planung/teamlistendruck.h"
#include "tests/support/pdftext.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QFile>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// Fixture for the print function alone, without the list form. The layout directory is a temporary
// one holding just the standard layout, and the preview is caught so that its pages and text can
// be compared.
class Teamlistendruck : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override { return {u"teli"_s, u"teliposi"_s, u"pers"_s, u"aart"_s}; }
    // KOL1 has two filled sections, the second with the print flag. LEER does have a section with
    // a key, but PX names nobody in pers, so it counts as a list without entries.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"teli"_s,
                 {zeile({{"teli_nr", u"KOL1"_s}, {"bez", u"Kolonne Nord"_s}}),
                  zeile({{"teli_nr", u"LEER"_s}, {"bez", u"Ohne Einträge"_s}})}},
                {u"teliposi"_s,
                 {zeile({{"teli_nr", u"KOL1"_s}, {"lfd_nr", 1}, {"sort_nr", 1}, {"bez", u"Team Pers"_s},
                         {"orderby1", u"name1"_s}, {"inhalt", u"P1        \rP2        \r"_s}}),
                  zeile({{"teli_nr", u"KOL1"_s}, {"lfd_nr", 9}, {"sort_nr", 8}, {"bez", u"Tätigkeit"_s},
                         {"druck", true}, {"orderby1", u"aart_nr"_s}, {"inhalt", u"10        \r"_s}}),
                  zeile({{"teli_nr", u"LEER"_s}, {"lfd_nr", 1}, {"sort_nr", 1}, {"bez", u"Team Pers"_s},
                         {"druck", true}, {"inhalt", u"PX        \r"_s}})}},
                {u"pers"_s,
                 {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Weiß"_s}, {"name2", u"Jörg"_s}}),
                  zeile({{"pers_nr", u"P2"_s}, {"name1", u"Groß"_s}, {"name2", u"Anna"_s}})}},
                {u"aart"_s, {zeile({{"aart_nr", u"10"_s}, {"bez", u"Rasen mähen"_s}})}}};
    }
    void SetUp() override
    {
        AuftragDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only this one layout is copied; the refusals below depend on the others not being there.
        QFile::copy(vz::test::sourceRoot() + u"/listen/std_teamliste.frx"_s, listen.file(u"std_teamliste.frx"_s));
        env.set(u"listenpfad"_s, listen.path());
        frmbasisform::setBerichtsvorschau([this](const vz::report::Document &d, QWidget *) {
            ++gezeigt;
            seiten = int(d.pages.size());
            pdf = vz::test::pdfText(d);
        });
    }
    void TearDown() override
    {
        // The preview function captures this, so it is removed before the fixture goes.
        frmbasisform::setBerichtsvorschau({});
        AuftragDialogTest::TearDown();
    }

    QStringList boxen()
    {
        QStringList out;
        for (const auto &b : interaction().shown())
            out.append(b.box.text);
        return out;
    }

    vz::test::TempDir listen;
    // Counts previews over the whole test and is not reset between cases.
    int gezeigt = 0;
    int seiten = 0;
    QString pdf;
};

TEST_P(Teamlistendruck, RefusalsShowNothing)
{
    // A plain base form is enough for printing; it only carries the name of the list form.
    frmbasisform form(u"stteliue"_s);
    struct Fall {
        const char *plz;
        QStringList listen;
        QString meldung; // "" none
    } const faelle[] = {
        {"1067", {}, u"Sie habe keinen Datensatz ausgewählt"_s},
        {"142", {u"KOL1"_s}, u"Die Liste '"_s + listen.path() + u"\\Orvik_teamliste.frx' ist nicht vorhanden!"_s},
        {"148", {u"KOL1"_s}, u"Die Liste '"_s + listen.path() + u"\\Quenta_teamliste.frx' ist nicht vorhanden!"_s},
        {"1067", {u"LEER"_s, u"FEHLT"_s}, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        // The boxes of the previous case would otherwise be counted again.
        interaction().clear();
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        EXPECT_FALSE(teamlistenDrucken(form, f.listen));
        EXPECT_EQ(boxen(), f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        EXPECT_EQ(gezeigt, 0);
    }
}

TEST_P(Teamlistendruck, TheTickedListsInTheStandardLayout)
{
    frmbasisform form(u"stteliue"_s);
    env.set(u"plz"_s, u"1067"_s);
    // LEER is ticked first, which shows that an empty list neither stops the run nor takes up a
    // page.
    EXPECT_TRUE(teamlistenDrucken(form, {u"LEER"_s, u"KOL1"_s}));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(seiten, 2) << "section 9 opens page group 3 of the run";
    qsizetype ab = 0;
    // The search moves forward, so the order counts too: P2 Groß comes before P1 Weiß because
    // section 1 is sorted by name1, although it stores P1 first. The page footers show that
    // section 9 stands on the second page.
    for (const QString &t : {u"Kolonne Nord"_s, u"Liste KOL1"_s, u"Team Pers"_s, u"P2"_s, u"Groß Anna"_s, u"P1"_s,
                             u"Weiß Jörg"_s, u"Seite 1 von 2"_s, u"Tätigkeit"_s, u"Rasen mähen"_s, u"Seite 2 von 2"_s}) {
        const qsizetype i = pdf.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdf.toStdString();
        if (i >= 0)
            ab = i + t.size();
    }
    EXPECT_FALSE(pdf.contains(u"Ohne Einträge"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, Teamlistendruck,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
