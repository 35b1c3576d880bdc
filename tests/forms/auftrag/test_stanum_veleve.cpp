// The order-number pool form stanum and the service list veleve on both
// engines: a range added once (numbers the pool holds stay as they are, in
// any kind or year), the bad entries, a store that fails adding nothing, the
// counts per kind, year and catalogue, the draw from added numbers; the
// service list of an order and of an object, and its print.

#include "tests/forms/auftragdialogtest.h"

#include "forms/auftrag/stanum.h"
#include "forms/auftrag/veleve.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhnummern.h"
#include "tests/support/tools.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// The pool starts with a single number of another kind and year, E-00003, which lies in the middle
// of the ranges the tests add.
class Stanum : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftkonr"_s}; }
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"auftkonr"_s,
                 {zeile({{"typ", u"D"_s}, {"auft_nr", u"E-00003"_s}, {"belegt", 2}, {"jahr", 2020},
                         {"katalog", u"STANDARD"_s}})}}};
    }
    // The step is registered before the form opens, as the form runs it while it is open. No
    // pending step afterwards proves that the checks inside were really carried out.
    void laufen(std::function<void(stanum &)> handlung)
    {
        runner.onForm(u"stanum"_s, [handlung](vz::ui::Form &f) { handlung(dynamic_cast<stanum &>(f)); });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stanum"_s));
        EXPECT_EQ(runner.pendingSteps(), 0);
    }
    // Fills in every entry of the form, so one case leaves nothing over for the next. List index 1
    // picks kind E, as the stored rows show.
    static void bereich(stanum &f, const QString &praefix, int von, int bis, int stellen)
    {
        f.getcboTyp->setListIndex(1);
        f.getJahr->setWert(2026);
        f.txtPraefix->setText(praefix);
        f.getVon->setWert(von);
        f.getBis->setWert(bis);
        f.getStellen->setWert(stellen);
    }
    // Rows count from 0, but the columns read start at 1: kind, year, catalogue and three counts.
    static QStringList liste(const stanum &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
            QStringList z;
            for (int s = 1; s <= 6; ++s)
                z.append(f.oleListbox->CellText(i, s));
            out.append(z.join(u' '));
        }
        return out;
    }
    QStringList pool()
    {
        QStringList out;
        // Reads the stored rows instead of the form's list, sorted by number so that the result
        // does not depend on the order of insertion.
        for (const auto &r : gespeichert(u"SELECT typ, auft_nr, belegt, jahr FROM {auftkonr} ORDER BY auft_nr"_s))
            out.append(r.value(0).toString().trimmed() + u' ' + r.value(1).toString().trimmed() + u' '
                       + r.value(2).toString() + u' ' + r.value(3).toString());
        return out;
    }
};

} // namespace

TEST_P(Stanum, ARangeIsAddedOnceAndDrawnFrom)
{
    laufen([&](stanum &f) {
        EXPECT_EQ(f.windowTitle(), u"Auftragsnummernpool"_s);
        // The seeded number has belegt 2 and is counted in the last of the three columns.
        EXPECT_EQ(liste(f), QStringList{u"D 2020 STANDARD 0 0 1"_s});
        // Gives E-00001 to E-00004: the prefix is typed in lower case and stored in upper case.
        // E-00003 is already there under kind D, so three are added and one is reported as
        // present.
        bereich(f, u"e-"_s, 1, 4, 5);
        EXPECT_TRUE(f.hinzufuegen());
        EXPECT_EQ(boxes().last(), u"3 Nummern wurden angelegt, 1 waren bereits vorhanden."_s);
        EXPECT_EQ(liste(f), (QStringList{u"D 2020 STANDARD 0 0 1"_s, u"E 2026 STANDARD 3 0 0"_s}));
        // Overlaps the first range in 2 to 4, so only E-00005 is new.
        bereich(f, u"E-"_s, 2, 5, 5);
        EXPECT_TRUE(f.hinzufuegen());
        EXPECT_EQ(boxes().last(), u"1 Nummern wurden angelegt, 3 waren bereits vorhanden."_s);
        f.Verlassen();
    });
    EXPECT_EQ(pool(), (QStringList{u"E E-00001 0 2026"_s, u"E E-00002 0 2026"_s, u"D E-00003 2 2020"_s,
                                   u"E E-00004 0 2026"_s, u"E E-00005 0 2026"_s}))
        << "the typed number of another kind and year stays as it was";
    // The draw comes last, after the pool was compared, and takes the lowest free number of the
    // kind.
    EXPECT_EQ(bhNeueAuftragsnummer(u"E"_s).trimmed(), u"E-00001"_s);
}

TEST_P(Stanum, BadEntriesAndAFailedStoreAddNothing)
{
    // Each case breaks one limit by the smallest step: 1000 has four digits where three are
    // allowed, 19 characters of prefix and 2 digits make 21, and 1 to 10001 is one number too
    // many.
    struct Fall {
        QString praefix;
        int von, bis, stellen;
        QString meldung;
    } faelle[] = {
        {u"A"_s, 5, 4, 3, u"Die Nummer bis darf nicht kleiner sein als die Nummer von!"_s},
        {u"A"_s, 1, 1000, 3, u"Die Nummer bis hat mehr Stellen als angegeben!"_s},
        {QString(19, u'P'), 1, 9, 2, u"Eine Auftragsnummer hat höchstens 20 Zeichen!"_s},
        {u"A"_s, 1, 10001, 6, u"Es können höchstens 10.000 Nummern auf einmal angelegt werden!"_s},
    };
    laufen([&](stanum &f) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.meldung.toStdString());
            bereich(f, fall.praefix, fall.von, fall.bis, fall.stellen);
            EXPECT_FALSE(f.hinzufuegen());
            EXPECT_EQ(boxes().last(), fall.meldung);
        }
        // Set only after the bad entries, so these are refused by the form's own checks and not by
        // the database. The range that follows is valid and fails on storing alone.
        ablehnen(u"auftkonr"_s, u"INSERT"_s);
        bereich(f, u"Z"_s, 1, 3, 2);
        EXPECT_FALSE(f.hinzufuegen());
        f.Verlassen();
    });
    // Only the seeded row is left: the failed store kept no part of its range.
    EXPECT_EQ(pool(), QStringList{u"D E-00003 2 2020"_s});
}

namespace {

class Veleve : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftdisp"_s, u"karb"_s, u"info"_s}; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The day of dispdat is the service's number, so a row's date and number can be checked
        // against each other: 4 gives 04.03.2026.
        auto disp = [](const char *auft, int nr, const char *karb, int status, const char *obje, double menge) {
            return zeile({{"auft_nr", QString::fromLatin1(auft)}, {"disp_nr", nr}, {"karb_nr", QString::fromLatin1(karb)},
                          {"auftstatus", status}, {"obje_nr", QString::fromLatin1(obje)}, {"menge", menge},
                          {"dispdat", QDate(2026, 3, nr)}});
        };
        // Service 2 is entered before 1 to show that the list sorts. Service 3 has no karb_nr and
        // appears in neither of the lists expected below.
        return {{u"karb"_s,
                 {zeile({{"karb_nr", u"K1"_s}, {"lv", u"F"_s}, {"bez", u"Rasen mähen"_s}, {"einheitbez", u"m²"_s}}),
                  zeile({{"karb_nr", u"K2"_s}, {"lv", u"F"_s}, {"bez", u"Hecke"_s}, {"einheitbez", u"lfm"_s}})}},
                {u"auftdisp"_s,
                 {disp("A-1", 2, "K2", 4, "O1", 12.5), disp("A-1", 1, "K1", 2, "O2", 1000), disp("A-1", 3, "", 4, "O1", 1),
                  disp("B-1", 4, "K1", 5, "O1", 3)}}};
    }
    // Reads the rows first, then runs the additional step and closes the form. The lambda may
    // refer to local variables because the form is opened and closed within this function.
    QStringList laufen(const QString &auft, const QString &obje, std::function<void(veleve &)> mehr = {})
    {
        QStringList out;
        runner.onForm(u"veleve"_s, [&](vz::ui::Form &form) {
            auto &f = dynamic_cast<veleve &>(form);
            for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
                QStringList z;
                for (int s = 1; s <= 7; ++s)
                    z.append(f.oleListbox->CellText(i, s));
                out.append(z.join(u'|'));
            }
            if (mehr)
                mehr(f);
            f.Verlassen();
        });
        // The order comes first, the object second; either may be empty.
        EXPECT_TRUE(vz::kl::oeffneForm(u"veleve"_s, {auft, obje}));
        EXPECT_EQ(runner.pendingSteps(), 0);
        return out;
    }
};

} // namespace

TEST_P(Veleve, TheServicesOfAnOrderOrAnObjectAndThePrint)
{
    // The order takes precedence over the object: service 1 belongs to O2 and is listed all the
    // same.
    EXPECT_EQ(laufen(u"A-1"_s, u"O1"_s),
              (QStringList{u"01.03.2026|1|K1|Rasen mähen|1.000,00|m²|geplant"_s,
                           u"02.03.2026|2|K2|Hecke|12,50|lfm|gebucht"_s}));
    // Without an order the object selects across orders, so service 4 of B-1 joins service 2 of
    // A-1. Status 4 and 5 both read "gebucht", 2 reads "geplant".
    EXPECT_EQ(laufen(QString(), u"O1"_s),
              (QStringList{u"02.03.2026|2|K2|Hecke|12,50|lfm|gebucht"_s, u"04.03.2026|4|K1|Rasen mähen|3,00|m²|gebucht"_s}));

    QList<vz::report::Document> vorschau;
    // The report is taken from the lists folder of the source tree, as this fixture sets up no
    // installation folder.
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    // The hook writes into a local list and is therefore removed again right after the print,
    // before that list goes out of scope.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    laufen(u"A-1"_s, QString(), [](veleve &f) { EXPECT_TRUE(f.Drucken()); });
    frmbasisform::setBerichtsvorschau({});
    EXPECT_EQ(vorschau.size(), 1);
    EXPECT_EQ(boxes(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, Stanum, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, Veleve, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
