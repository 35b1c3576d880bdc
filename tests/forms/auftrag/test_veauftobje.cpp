// The objects of an order, veauftobje, on both engines, opened by name: the
// position proposal, the row it stores, the checks in their order, a row
// another workstation stored meanwhile, removing, and a store that fails
// (adding or removing), which is taken back so that no later save writes it.

#include "tests/forms/auftragdialogtest.h"

#include "forms/auftrag/awauftobje.h"
#include "forms/auftrag/veauftobje.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/report/paint.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/tools.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// Fixture for the objects of an order. The helpers choose orders and objects the way the form
// expects and read back both its list and the stored rows, so a test can tell what is shown from
// what is saved.
class Veauftobje : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"karb"_s, u"obje"_s, u"auftkopf"_s, u"info"_s, u"artieinh"_s};
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        auto objekt = [](const char *nr, const char *bez) {
            return zeile({{"obje_nr", QString::fromLatin1(nr)}, {"bez", QString::fromUtf8(bez)},
                          {"objekey", QString::fromLatin1(nr)}});
        };
        auto kopf = [](const char *nr, const char *text) {
            return zeile({{"auft_nr", QString::fromLatin1(nr)}, {"text", QString::fromUtf8(text)}, {"status", 1}});
        };
        // `key_nr` is put together from order and position, "B-2" and "05" giving "B-2-05", in the
        // same shape as the form stores it.
        auto karb = [](const char *id, const char *auft, const char *obje, const char *pos) {
            return zeile({{"karb_nr", QString::fromLatin1(id)}, {"lv", u"V"_s}, {"auft_nr", QString::fromLatin1(auft)},
                          {"obje_nr", QString::fromLatin1(obje)}, {"pos", QString::fromLatin1(pos)},
                          {"key_nr", QString::fromLatin1(auft) + u'-' + QString::fromLatin1(pos)}});
        };
        // A-1 starts empty, B-2 has a gap between 02 and 05, and C-3 already holds position 99.
        // These are the three starting points for the position proposal.
        return {{u"obje"_s, {objekt("O1", "Rathaus"), objekt("O2", "Schule"), objekt("O3", "Bad"), objekt("O4", "Hof")}},
                {u"auftkopf"_s, {kopf("A-1", "Reinigung"), kopf("B-2", "Pflege"), kopf("C-3", "Voll")}},
                {u"artieinh"_s, {zeile({{"artieinh_nr", 99}, {"bez", u"Objekt"_s}})}},
                {u"karb"_s,
                 {karb("_B1", "B-2", "O1", "01"), karb("_B2", "B-2", "O2", "02"), karb("_B5", "B-2", "O3", "05"),
                  karb("_C9", "C-3", "O1", "99")}}};
    }

    // Runs veauftobje by name; `handlung` drives it.
    void laufen(std::function<void(veauftobje &)> handlung)
    {
        // Registered before the form opens, because the handler runs during that call. The check
        // for pending steps afterwards makes sure that it did run.
        runner.onForm(u"veauftobje"_s, [handlung](vz::ui::Form &form) { handlung(dynamic_cast<veauftobje &>(form)); });
        EXPECT_TRUE(vz::kl::oeffneForm(u"veauftobje"_s));
        EXPECT_EQ(runner.pendingSteps(), 0);
    }
    static void auftrag(veauftobje &f, const QString &nr)
    {
        // Setting the key from code is followed by the form's own reaction to a chosen order,
        // called here explicitly. After it the list holds that order's rows.
        f.getAuft->setSchluessel(nr);
        f.getAuft->Refresh();
        f.auftragGewaehlt();
    }
    static void objekt(veauftobje &f, const QString &nr)
    {
        // Same steps as for the order; the reaction to the object fills in the proposed position.
        f.getObje->setSchluessel(nr);
        f.getObje->Refresh();
        f.objektGewaehlt();
    }
    static QStringList liste(const veauftobje &f)
    {
        QStringList out;
        // The list rows count from 0, unlike the combo entries in the number dialogs. Columns 2
        // and 4 hold object and position.
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out.append(f.oleListbox->CellText(i, 2) + u'/' + f.oleListbox->CellText(i, 4));
        return out;
    }
    QStringList gespeicherteZeilen(const char *auft)
    {
        QStringList out;
        // Reads the table and not the form. The values are trimmed and sorted by position, so one
        // row reads "O1/01/B-2-01".
        for (const auto &r : gespeichert(u"SELECT obje_nr, pos, key_nr FROM {karb} WHERE auft_nr = ? ORDER BY pos"_s,
                                         {QString::fromLatin1(auft)}))
            out.append(r.value(0).toString().trimmed() + u'/' + r.value(1).toString().trimmed() + u'/'
                       + r.value(2).toString().trimmed());
        return out;
    }
};

} // namespace

TEST_P(Veauftobje, ProposesTheNextPositionAndStoresTheRow)
{
    laufen([&](veauftobje &f) {
        EXPECT_EQ(f.windowTitle(), u"Auftrag Objekt Verzeichnis"_s);
        // It is enough that either the whole field or its text part is disabled.
        EXPECT_FALSE(f.getObje->isEnabled() && f.getObje->textfeld()->isEnabled()) << "no order yet";
        auftrag(f, u"A-1"_s);
        EXPECT_TRUE(liste(f).isEmpty());
        EXPECT_FALSE(f.getPos->isEnabled());
        objekt(f, u"O2"_s);
        // A-1 has no objects yet, so the proposal starts at 1; it is stored with two digits, as
        // "01".
        EXPECT_EQ(int(f.getPos->value()), 1);
        EXPECT_TRUE(f.getPos->isEnabled());
        EXPECT_TRUE(f.speichern());
        EXPECT_EQ(liste(f), QStringList{u"O2/01"_s});
        EXPECT_EQ(int(f.getPos->value()), 0) << "the mask is reset";
        objekt(f, u"O1"_s);
        // One above the stored 01. This row is never saved: the test moves on to another order,
        // which must drop it.
        EXPECT_EQ(int(f.getPos->value()), 2);

        // positions 01, 02 and 05: the proposal is 6
        auftrag(f, u"B-2"_s);
        EXPECT_EQ(liste(f), (QStringList{u"O1/01"_s, u"O2/02"_s, u"O3/05"_s}));
        objekt(f, u"O4"_s);
        // The proposal is the highest position plus one, 5 + 1 = 6; the free 3 and 4 are not
        // filled.
        EXPECT_EQ(int(f.getPos->value()), 6);
        f.Verlassen();
    });
    const auto r = gespeichert(u"SELECT karb_nr, bez, einheit, einheitbez, lv, obje_nr, pos, key_nr FROM {karb} "
                               u"WHERE auft_nr = 'A-1'"_s);
    // One row only, so the O1 that was chosen but not saved was not written.
    ASSERT_EQ(r.size(), 1);
    const QString id = r[0][0].toString();
    EXPECT_EQ(id.size(), 10);
    EXPECT_TRUE(id.startsWith(u'_'));
    EXPECT_EQ(r[0][1].toString().trimmed(), u"Schule"_s);
    // Unit number and name match the `artieinh` entry 99 from the seeds.
    EXPECT_EQ(r[0][2].toInt(), 99);
    EXPECT_EQ(r[0][3].toString().trimmed(), u"Objekt"_s);
    EXPECT_EQ(r[0][4].toString().trimmed(), u"V"_s);
    EXPECT_EQ(r[0][5].toString().trimmed(), u"O2"_s);
    EXPECT_EQ(r[0][6].toString().trimmed(), u"01"_s);
    EXPECT_EQ(r[0][7].toString().trimmed(), u"A-1-01"_s);
}

TEST_P(Veauftobje, TheChecksInTheirOrder)
{
    // An empty order or object leaves the form's current choice alone. A `pos` above 0 is entered,
    // 0 leaves the field as it is, and -1 expects the proposal 100.
    struct Fall {
        const char *auft, *obje;
        int pos;
        QString meldung;
    } faelle[] = {
        {"", "", 0, u"Sie müssen einen Auftrag auswählen!"_s},
        {"C-3", "", 0, u"Sie müssen ein Objekt auswählen!"_s},
        // the highest position is 99: the proposal 100 is refused
        {"C-3", "O2", -1, u"Es können maximal 99 Objekte einem Auftrag zugeordnet werden!"_s},
        // the same object at another position
        {"B-2", "O1", 7, u"Dieses Objekt ist bereits in der Liste vorhanden!"_s},
        {"B-2", "O4", 5, u"Diese Positionsnummer ist bereits vergeben!"_s},
    };
    laufen([&](veauftobje &f) {
        // All cases run in the same open form, so their order matters: the second needs an order
        // chosen but still no object.
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.meldung.toStdString());
            if (*fall.auft)
                auftrag(f, QString::fromLatin1(fall.auft));
            if (*fall.obje)
                objekt(f, QString::fromLatin1(fall.obje));
            if (fall.pos > 0) {
                // Each case breaks one rule only. Position 7 is free, so O1 fails for being in the
                // list already; O4 is new to B-2, so it fails for position 5, which O3 holds.
                f.getPos->setWert(fall.pos);
            } else if (fall.pos < 0) {
                // C-3 already holds 99, so the proposal is 99 + 1, which the form shows but
                // refuses to store.
                EXPECT_EQ(int(f.getPos->value()), 100);
            }
            // A refusal must leave the form usable, since the next case goes on from here.
            EXPECT_FALSE(f.speichern());
            EXPECT_EQ(boxes().value(boxes().size() - 1), fall.meldung);
        }
        f.Verlassen();
    });
    // Compares the stored rows with the seeds: none of the refused attempts wrote anything.
    EXPECT_EQ(gespeicherteZeilen("B-2"), (QStringList{u"O1/01/B-2-01"_s, u"O2/02/B-2-02"_s, u"O3/05/B-2-05"_s}));
    EXPECT_EQ(gespeicherteZeilen("C-3"), QStringList{u"O1/99/C-3-99"_s});
}

TEST_P(Veauftobje, ARowAnotherWorkstationStoredMeanwhileIsRefused)
{
    laufen([&](veauftobje &f) {
        auftrag(f, u"A-1"_s);
        objekt(f, u"O1"_s);
        // Inserted after the form has loaded the empty list and accepted O1. Only a fresh look at
        // the table while saving can find this row.
        andere({u"INSERT INTO karb (karb_nr, lv, auft_nr, obje_nr, pos, key_nr) VALUES "
                u"('_X1', 'V', 'A-1', 'O1', '04', 'A-1-04')"_s});
        // The proposal was 1 and the other row sits at 04, so the positions do not clash; the
        // object itself is the reason for the refusal.
        EXPECT_FALSE(f.speichern());
        EXPECT_EQ(boxes().value(0), u"Dieses Objekt ist bereits in der Liste vorhanden!"_s);
        EXPECT_EQ(liste(f), QStringList{u"O1/04"_s}) << "the list shows the stored rows";
        f.Verlassen();
    });
    EXPECT_EQ(gespeicherteZeilen("A-1"), QStringList{u"O1/04/A-1-04"_s});
}

TEST_P(Veauftobje, RemovingAndAFailedStoreTakenBack)
{
    laufen([&](veauftobje &f) {
        auftrag(f, u"B-2"_s);
        // Nothing is selected after an order is chosen, so removing has to be refused and must not
        // fall on the first row.
        EXPECT_FALSE(f.loeschen());
        EXPECT_EQ(boxes().value(0), u"Sie haben kein Objekt ausgewählt!"_s);
        // Index 1 is the second row, O2 at 02. Its removal leaves a gap, and O3 stays at 05.
        f.oleListbox->setListIndex(1);
        EXPECT_TRUE(f.loeschen());
        EXPECT_EQ(liste(f), (QStringList{u"O1/01"_s, u"O3/05"_s})) << "the others keep their positions";

        // a failing add leaves nothing pending for the next store
        ablehnen(u"karb"_s, u"INSERT"_s);
        objekt(f, u"O4"_s);
        // The store fails in the database, after the form's own checks have accepted O4.
        EXPECT_FALSE(f.speichern());
        // The two engines differ in syntax: PostgreSQL wants the table named when a trigger is
        // dropped, SQLite does not accept it.
        andere({engine() == vz::db::Engine::Sqlite ? u"DROP TRIGGER nein"_s : u"DROP TRIGGER nein ON karb"_s});
        // This removal is the next store that succeeds. If the failed O4 were still pending, it
        // would be written along with it.
        f.oleListbox->setListIndex(0);
        EXPECT_TRUE(f.loeschen());
        EXPECT_EQ(liste(f), QStringList{u"O3/05"_s});
        f.Verlassen();
    });
    EXPECT_EQ(gespeicherteZeilen("B-2"), QStringList{u"O3/05/B-2-05"_s}) << "the refused O4 was not written later";
}

TEST_P(Veauftobje, AFailedRemoveIsTakenBack)
{
    laufen([&](veauftobje &f) {
        auftrag(f, u"B-2"_s);
        ablehnen(u"karb"_s, u"DELETE"_s);
        f.oleListbox->setListIndex(0);
        // The trigger rejects the DELETE, so the form has to report failure and keep showing all
        // three rows.
        EXPECT_FALSE(f.loeschen());
        EXPECT_EQ(liste(f).size(), 3);
        andere({engine() == vz::db::Engine::Sqlite ? u"DROP TRIGGER nein"_s : u"DROP TRIGGER nein ON karb"_s});
        objekt(f, u"O4"_s);
        // The reverse of the test before: an add succeeds after a failed removal, and O1 must not
        // vanish with it. O4 gets 5 + 1, stored as "06".
        EXPECT_TRUE(f.speichern());
        f.Verlassen();
    });
    EXPECT_EQ(gespeicherteZeilen("B-2"),
              (QStringList{u"O1/01/B-2-01"_s, u"O2/02/B-2-02"_s, u"O3/05/B-2-05"_s, u"O4/06/B-2-06"_s}))
        << "the refused removal was not written with the add";
}

TEST_P(Veauftobje, PrintsByOrderOrByObject)
{
    QStringList aufrufe;
    env.set(u"vr_report"_s, u"0"_s);
    // Takes the place of the report catalogue and notes both keys at the moment of the call. They
    // cannot be read afterwards, as `toreposeek` is empty again by then.
    glSetReportKatalog([&] {
        aufrufe.append(env.text(u"torepokey"_s) + u'|' + env.text(u"toreposeek"_s).trimmed());
    });
    laufen([&](veauftobje &f) {
        auftrag(f, u"B-2"_s);
        objekt(f, u"O4"_s);
        EXPECT_TRUE(f.drucken());
        // With "O" in `lv` the search key changes from the order to the chosen object, B-2 to O4,
        // while the report key stays the same.
        env.set(u"lv"_s, u"O"_s);
        EXPECT_TRUE(f.drucken());
        env.set(u"DruckLV"_s, QString());
        EXPECT_FALSE(f.drucken()) << "nothing without a report";
        f.Verlassen();
    });
    // The callback refers to the local list, so it has to be removed before the test ends.
    glSetReportKatalog({});
    // Only two entries: the third call to `drucken()` returned false and never reached the
    // catalogue.
    EXPECT_EQ(aufrufe, (QStringList{u"ARPO      110|B-2"_s, u"ARPO      110|O4"_s}));
    EXPECT_EQ(env.text(u"toreposeek"_s), QString());
}

TEST_P(Veauftobje, TheReportFormPreviewsTheOrdersObjectsWithoutShowingItself)
{
    QList<vz::report::Document> vorschau;
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    // Catches each finished document instead of showing it, so that its text can be examined
    // below.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    env.set(u"toRepoSeek"_s, u"B-2"_s);
    // False only says that the form did not show itself; the preview is still made, as the two
    // caught documents prove.
    EXPECT_FALSE(glBerichtsformOeffnen(u"awauftobje"_s, Berichtsformaufruf{}));
    EXPECT_EQ(env.text(u"toRepoSeek"_s), QString()) << "read and cleared";
    env.set(u"lv"_s, u"O"_s);
    env.set(u"toRepoSeek"_s, u"O1"_s);
    EXPECT_FALSE(glBerichtsformOeffnen(u"awauftobje"_s, Berichtsformaufruf{}));
    // Removed before the checks, since the callback writes into the local list and an ASSERT may
    // leave the test early.
    frmbasisform::setBerichtsvorschau({});
    ASSERT_EQ(vorschau.size(), 2);
    EXPECT_TRUE(runner.runs().last().opened == false);
    QTemporaryDir arbeit;
    QStringList texte;
    for (const auto &d : vorschau) {
        // Both documents use the same file name. This works because the text of the first is read
        // before the second is written.
        const QString pdf = arbeit.filePath(u"v.pdf"_s);
        EXPECT_TRUE(vz::report::writePdf(d, pdf).ok());
        QProcess p;
        // Needs `pdftotext` on the machine. The "-" sends the text to standard output, where it is
        // read once the process has ended.
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(60000));
        texte.append(QString::fromUtf8(p.readAllStandardOutput()));
    }
    // The first document lists the objects of order B-2 and the second, made with "O", the orders
    // of object O1. Position and count together show that the right rows were picked.
    EXPECT_TRUE(texte[0].contains(u"B-2-05"_s)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(u"3 Objekte"_s)) << texte[0].toStdString();
    EXPECT_TRUE(texte[1].contains(u"C-3-99"_s)) << texte[1].toStdString();
    EXPECT_TRUE(texte[1].contains(u"2 Objekte"_s)) << "O1 in B-2 and C-3";
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftobje, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
