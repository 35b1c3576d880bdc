// The leave entitlements vevurl and the reduction dialog vevurlmin on both
// engines: the grid and its totals, typed figures saved in one transaction
// (and nothing written with a read-only right or after a failure), "Neu
// ermitteln" by the installation's leave days and twice without a second
// record, the question before a change of year answered three ways, the
// year change opened by name, and a reduction stored through the dialog.

#include "forms/personal/vevurl.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// The three seeded persons are listed by surname in the grid, not by number: row 0 is P2 (Alpha),
// row 1 is P3 (Mitte), row 2 is P1 (Zett). The row indexes in the tests below rest on this order,
// so a changed name can shift them.
vz::db::RowValues person(const char *nr, const char *name1, const char *name2)
{
    return {{u"pers_nr"_s, QString::fromLatin1(nr)},
            {u"name1"_s, QString::fromUtf8(name1)},
            {u"name2"_s, QString::fromUtf8(name2)},
            {u"ogr3"_s, u"01"_s},
            {u"eindat"_s, QDate(2010, 4, 1)}};
}

// Builds one record of a person and year. vj1 is the gross carry-over and minus1 the reduction
// kept beside it; the grid shows the difference of the two.
vz::db::RowValues anspruch(const char *nr, int jahr, double u1, double vj1, int minus1 = 0)
{
    return {{u"pers_nr"_s, QString::fromLatin1(nr)}, {u"jahr"_s, jahr},     {u"ansp_u1"_s, u1},
            {u"ansp_vj1"_s, vj1},                   {u"minus_u1"_s, minus1}};
}

class Vevurl : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller receives a bare pointer into the byte array, which therefore
        // has to outlive this call.
        static const QByteArray text =
            dictionaryTables({"glprog", "glrepo", "glregr", "pers", "purl", "zpla", "zson", "info", "pegp", "logp",
                              "tepekopf", "tepe", "firm", "zkal", "rtag"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Each person covers one case for 2026: P1 has a record with a reduction, P2 has none in
        // either year, and P3 has one for 2025 only. P3's single planned leave entry in 2025 takes
        // half a day off the rest, which gives the 29.5 days expected later (28 + 2 - 0.5).
        return {{u"pers"_s, {person("P1", "Zett", "Eva"), person("P2", "Alpha", "Udo"), person("P3", "Mitte", "Ina")}},
                {u"purl"_s, {anspruch("P1", 2026, 30, 10, 3), anspruch("P3", 2025, 28, 2)}},
                {u"firm"_s, {{{u"firm_nr"_s, u"01"_s}, {u"bez"_s, u"Bauhof"_s}}}},
                {u"zson"_s, {{{u"zson_nr"_s, u"URLAUB"_s}, {u"bez"_s, u"Urlaub"_s}, {u"redurl"_s, 1}}}},
                {u"zpla"_s,
                 {{{u"pers_nr"_s, u"P3"_s}, {u"datum"_s, QDate(2025, 7, 1)}, {u"zson_nr1"_s, u"URLAUB"_s}}}},
                {u"info"_s, {{{u"tubis30"_s, 26}, {u"tubis40"_s, 29}, {u"tuab41"_s, 30}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before the environment and the form runner are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"*"_s);
        // The year of this date is the one the form opens with, so the tests start in 2026 and the
        // button names 2025 as the year before.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"bezu1"_s, u"Tarif"_s);
        env.set(u"bezu2"_s, u"Sond.-Url.1"_s);
        env.set(u"bezu3"_s, u"Sond.-Url.2"_s);
        vz::ui::setFormRunner(&runner);
        vevurlAnmelden();
    }
    // Runs even when SetUp stopped early. The global runner pointer is cleared here because it
    // points to a member of this fixture, which is destroyed soon afterwards.
    void TearDown() override
    {
        vz::kl::formAnmelden(u"vevurl"_s, {});
        vz::kl::formAnmelden(u"vevurlmin"_s, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Turns a result into one string per row, with dates in ISO form and other values trimmed, so
    // that both engines can be compared with the same literals. A failed query is recorded as a
    // test failure and yields an empty list.
    QStringList zeilen(const char *sql)
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                QStringList t;
                for (const QVariant &v : z)
                    t << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                out << t.join(u'|');
            }
        return out;
    }
    // Sorted by person and year, so first() is P1's record of 2026 as long as P1 has no earlier
    // one; several tests rely on that.
    QStringList saetze()
    {
        return zeilen("SELECT \"pers_nr\", \"jahr\", \"ansp_u1\", \"ansp_vj1\", \"minus_u1\" FROM {purl} "
                      "ORDER BY \"pers_nr\", \"jahr\"");
    }
    // The grid: name and the six figures of every row.
    static QStringList raster(const vevurl &f)
    {
        QStringList out;
        for (int r = 0; r < f.GridPers->rowCount(); ++r) {
            QStringList z;
            // A cell without an item gives an empty text instead of a null access, so a gap in the
            // grid shows up as a difference in the comparison.
            for (int c = 0; c <= 6; ++c)
                z << (f.GridPers->item(r, c) ? f.GridPers->item(r, c)->text() : QString());
            out << z.join(u'|');
        }
        return out;
    }
    static QString summen(const vevurl &f)
    {
        return f.sayTageVJ->text() + u'/' + f.sayTageJ->text() + u'/' + f.sayGesamt->text();
    }
    // Stands in for typing into a cell. The item must already exist; pending events are processed
    // so that queued reactions to the change have run before the caller checks totals or the
    // changed state.
    static void eintragen(vevurl &f, int zeile, int spalte, const QString &text)
    {
        f.GridPers->item(zeile, spalte)->setText(text);
        QApplication::processEvents();
    }

    vz::ui::WidgetFormRunner runner;
};

TEST_P(Vevurl, DieListeIhreSummenUndDasSpeichern)
{
    vevurl f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Urlaubsanspruch"_s);
    EXPECT_EQ(f.GridPers->horizontalHeaderItem(1)->text(), u"Tarif "_s);
    EXPECT_EQ(f.butRestVorjahr->Caption(), u"Rest Urlaub 2025 neu ermitteln"_s);
    EXPECT_TRUE(f.butAnspruch->isEnabled());
    // P1's 7,00 is the net carry-over, 10 less the reduction of 3. P3 shows zeros because the only
    // record of that person belongs to 2025.
    EXPECT_EQ(raster(f), (QStringList{u"Alpha Udo|0,00|0,00|0,00|0,00|0,00|0,00"_s,
                                      u"Mitte Ina|0,00|0,00|0,00|0,00|0,00|0,00"_s,
                                      u"Zett Eva  -- (REDUZIERT)|7,00|0,00|0,00|30,00|0,00|0,00"_s}));
    EXPECT_EQ(summen(f), u"7/30/37"_s);
    EXPECT_FALSE(f.geaendert());

    eintragen(f, 2, 4, u"32"_s);  // P1's entitlement
    eintragen(f, 0, 1, u"-2,5"_s); // P2's rest: negative values are taken
    EXPECT_EQ(summen(f), u"5/32/37"_s) << "the totals follow every cell (4,5 and 36,5 shown whole)";
    EXPECT_TRUE(f.geaendert());
    klicken(f.butSpeichern);
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(saetze(), (QStringList{u"P1|2026|32|10|3"_s, u"P2|2026|0|-2.5|0"_s, u"P3|2025|28|2|0"_s}))
        << "the carry-over stays gross; an untouched row gets no record";
    // The save also carries the net entitlement into the person's own row: for P1 10 + 32 - 3 =
    // 39, for P2 just the -2.5 typed above.
    EXPECT_EQ(zeilen("SELECT \"pers_nr\", \"url_ans\" FROM {pers} ORDER BY \"pers_nr\""),
              (QStringList{u"P1|39"_s, u"P2|-2.5"_s, u"P3|0"_s}));
    EXPECT_TRUE(logbook().join(u'\n').contains(u"Urlaubsanspruch für 2026 gespeichert!"_s));
    // The list of boxes keeps growing during a test, so the check compares its length before and
    // after leaving.
    const qsizetype vorher = boxen().size();
    f.Verlassen();
    EXPECT_EQ(boxen().size(), vorher) << "after a save leaving asks nothing";
}

// A read-only right shows the figures and writes nothing; a save that fails
// between its tables writes nothing either and keeps the edits.
TEST_P(Vevurl, NurLesenUndEinFehlgeschlagenesSpeichernSchreibenNichts)
{
    // All positions of the rights string hold the same digit, so the position named by the glprog
    // row does not matter here: '1' gives the read-only form, and '2' further down the writable
    // one.
    env.set(u"rechteprog"_s, QString(254, u'1'));
    VZ_ASSERT_OK(programm->execute(
        vz::db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'VEVURL', 1)"_s)));
    {
        vevurl f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.GridPers->item(0, 1)->flags() & Qt::ItemIsEditable);
        // With a read-only right, saving still reports success although it stores nothing; the
        // check of the records below proves the second half.
        EXPECT_TRUE(f.Speichern());
        klicken(f.butAnspruch);
        EXPECT_EQ(saetze(), (QStringList{u"P1|2026|30|10|3"_s, u"P3|2025|28|2|0"_s}));
    }
    env.set(u"rechteprog"_s, QString(254, u'2'));
    vevurl f;
    ASSERT_TRUE(oeffnen(f));
    eintragen(f, 2, 4, u"25"_s);
    // Limits the disturbance to the first save; the second save in this test passes the same hook
    // point and has to succeed.
    bool einmal = true;
    // Provokes a failure in the middle of the save. The rename runs in the form's own session and
    // so inside its open transaction: the entitlements are already written when the next access to
    // pers fails, and the rollback has to undo both the records and the rename.
    vz::db::setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(f.datensitzung()->execute(vz::db::Query(u"ALTER TABLE {pers} RENAME TO pers_weg"_s)).ok());
        }
    });
    // The answer is queued before the click, because the error box opens while the click is still
    // being handled.
    interaction().answer(vz::ui::Answer::Ok);
    klicken(f.butSpeichern);
    // The hook captures local variables by reference, so it must be removed before they go out of
    // scope.
    vz::db::setTestHook({});
    // Proves that the hook point was reached; otherwise the checks below would say nothing about a
    // failed save.
    EXPECT_FALSE(einmal);
    EXPECT_TRUE(f.geaendert()) << "the edits stay for the next save";
    // Finding the three persons under the old table name shows that the rename was rolled back
    // too, which the repeated save needs.
    EXPECT_EQ(zeilen("SELECT count(*) FROM {pers}"), QStringList{u"3"_s}) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(saetze(), (QStringList{u"P1|2026|30|10|3"_s, u"P3|2025|28|2|0"_s}));
    EXPECT_FALSE(logbook().join(u'\n').contains(u"gespeichert!"_s));
    klicken(f.butSpeichern);
    EXPECT_FALSE(f.geaendert()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(saetze(), (QStringList{u"P1|2026|25|10|3"_s, u"P3|2025|28|2|0"_s}));
}

// "Neu ermitteln" needs the three leave days of the installation; made twice it
// adds no second record.
TEST_P(Vevurl, NeuErmittelnNachDenUrlaubstagenUndZweimalOhneZweitenSatz)
{
    // One missing value is enough to disable the button. Each pass clears a single column, opens a
    // fresh form and then restores all three, so the next pass again tests one gap only.
    for (const char *leer : {"tubis30", "tubis40", "tuab41"}) {
        SCOPED_TRACE(leer);
        VZ_ASSERT_OK(programm->execute(vz::db::Query(u"UPDATE {info} SET \"%1\" = 0"_s.arg(QString::fromLatin1(leer)))));
        vevurl f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.butAnspruch->isEnabled());
        VZ_ASSERT_OK(programm->execute(vz::db::Query(u"UPDATE {info} SET \"tubis30\" = 26, \"tubis40\" = 29, \"tuab41\" = 30"_s)));
    }
    vevurl f;
    ASSERT_TRUE(oeffnen(f));
    f.getspnJahr1->setWert(2026);
    for (int mal = 0; mal < 2; ++mal) {
        klicken(f.butAnspruch);
        // P1's existing record keeps its figures. P3 gets 30 days and the rest of 2025, while P2,
        // with nothing in 2025, gets a record of zeros. The second pass must find exactly the same
        // four records.
        EXPECT_EQ(saetze(), (QStringList{u"P1|2026|30|10|3"_s, u"P2|2026|0|0|0"_s, u"P3|2025|28|2|0"_s,
                                         u"P3|2026|30|29.5|0"_s}))
            << mal;
        // the build just made P3's record, whose kind 1 differs from the year
        // before: its cell is light red; made again, no row is new
        EXPECT_EQ(f.GridPers->item(1, 4)->background().color(), mal == 0 ? QColor(255, 160, 160) : QColor(Qt::white));
        // P2's record is new in the first pass as well, but its kind 1 is 0 and there is no 2025
        // record to differ from, so the cell stays white.
        EXPECT_EQ(f.GridPers->item(0, 4)->background().color(), QColor(Qt::white));
        EXPECT_FALSE(f.geaendert());
    }
}

// A change of year with unsaved edits: Yes saves them, No drops them and shows
// the new year, Cancel keeps the old year's list and refuses the field.
TEST_P(Vevurl, JahreswechselMitGeaendertenDatenDreiAntworten)
{
    // One answer with its expected outcome: whether the year field may be left, the year the form
    // then holds, and P1's stored record of 2026.
    struct Fall {
        vz::ui::Answer antwort;
        bool verlassen;
        int jahr;
        const char *p1;
    };
    for (const Fall &fall : {Fall{vz::ui::Answer::Yes, true, 2025, "P1|2026|31|10|3"},
                             Fall{vz::ui::Answer::No, true, 2025, "P1|2026|30|10|3"},
                             Fall{vz::ui::Answer::Cancel, false, 2026, "P1|2026|30|10|3"}}) {
        SCOPED_TRACE(int(fall.antwort));
        // The Yes pass stores 31, so the figure is set back before every pass; the other two
        // answers expect an untouched 30.
        VZ_ASSERT_OK(programm->execute(vz::db::Query(u"UPDATE {purl} SET \"ansp_u1\" = 30 WHERE \"jahr\" = 2026"_s)));
        vevurl f;
        ASSERT_TRUE(oeffnen(f));
        eintragen(f, 2, 4, u"31"_s);
        interaction().answer(fall.antwort);
        f.getspnJahr1->setWert(2025);
        EXPECT_EQ(f.jahrVerlassen(), fall.verlassen);
        EXPECT_EQ(boxen().last(), u"Wollen Sie die geänderten Daten speichern ?"_s);
        EXPECT_EQ(f.jahr, fall.jahr);
        EXPECT_EQ(saetze().first(), QString::fromLatin1(fall.p1));
        // P3's row tells which year is on show, since only 2025 has a record for that person: 2,00
        // and 28,00 after the change, zeros while 2026 stays.
        EXPECT_EQ(raster(f).at(1), fall.verlassen ? u"Mitte Ina|2,00|0,00|0,00|28,00|0,00|0,00"_s
                                                  : u"Mitte Ina|0,00|0,00|0,00|0,00|0,00|0,00"_s);
        EXPECT_EQ(f.geaendert(), !fall.verlassen);
        // After Cancel the edit is still pending and leaving would ask again, so a No is queued to
        // drop it before the form is destroyed.
        if (f.geaendert()) {
            interaction().answer(vz::ui::Answer::No);
            f.Verlassen();
        }
    }
}

// Opened by name for a year change, every person gets a record of the year at
// once; the reduction dialog stores into the record of its date's year and
// the row follows.
TEST_P(Vevurl, JahreswechselPerNameUndReduktionImDialog)
{
    // Starts at a value no count can have, so the check for 3 also fails if the form never
    // appeared and the callback did not run.
    int ohneSatz = -1;
    // Prepared before the form is opened, because opening by name returns only after the form is
    // closed. The count is taken while it is still open, which shows that the records exist
    // without any save by the user.
    beimDialog<vevurl>([&](vevurl &f) {
        ohneSatz = int(zeilen("SELECT \"pers_nr\" FROM {purl} WHERE \"jahr\" = 2027").size());
        EXPECT_FALSE(f.geaendert());
        f.Verlassen();
    });
    EXPECT_TRUE(vz::kl::oeffneForm(u"vevurl"_s, {true, 2027}));
    EXPECT_EQ(ohneSatz, 3);

    vevurl f;
    ASSERT_TRUE(oeffnen(f));
    // The reduction dialog works on the person of the current row, here P1.
    f.GridPers->setCurrentCell(2, 1);
    beimDialog<vevurlmin>([&](vevurlmin &d) {
        EXPECT_EQ(d.windowTitle(), u"Urlaub reduzieren"_s);
        EXPECT_EQ(d.getminus_U1->wert().toInt(), 3) << "the stored reduction of the date's year";
        d.getminus_U1->setWert(5);
        klicken(d.butReduzieren);
        d.done(QDialog::Accepted);
    });
    klicken(f.butReduzieren);
    EXPECT_EQ(saetze().first(), u"P1|2026|30|10|5"_s);
    // The row is refreshed from the new reduction: 10 - 5 = 5,00, while the gross 10 stays in the
    // record.
    EXPECT_EQ(raster(f).at(2), u"Zett Eva  -- (REDUZIERT)|5,00|0,00|0,00|30,00|0,00|0,00"_s);
    EXPECT_FALSE(f.geaendert()) << "the dialog stored it already";

    // a person without a record of the year: the dialog's message, nothing written
    f.GridPers->setCurrentCell(0, 1);
    beimDialog<vevurlmin>([&](vevurlmin &d) {
        interaction().answer(vz::ui::Answer::Ok);
        klicken(d.butReduzieren);
        d.done(QDialog::Accepted);
    });
    klicken(f.butReduzieren);
    EXPECT_TRUE(boxen().join(u'\n').contains(u"Für diesen Mitarbeiter ist noch kein Urlaubsanspruch angelegt!"_s));
    // Two seeded records plus the three made for 2027; the refused reduction has added none for P2
    // in 2026.
    EXPECT_EQ(saetze().size(), 2 + 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Vevurl, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
