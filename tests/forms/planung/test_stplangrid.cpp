// The plans of an order, stplangrid, on both engines, in the session of a
// fake year calendar that opens the tables the calendar opens (`auftplan`
// buffered, `aart`, the plan's working cursors): with and without activity,
// sorting, moves and deletes of plans of every status with their material
// lines, attachments and web rows, a failed save, and the read-only rights.
#include "tests/forms/planung/plandialogtest.h"

#include "forms/planung/stplangrid.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/planutil/plantabelle.h"
#include "tests/support/mariadbserver.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

vz::db::RowValues plan(int nr, int status, const char *aart, QDate von, QDate bis, const QString &text = {},
                       const char *auft = "AUF-1")
{
    return {{u"auft_nr"_s, QString::fromLatin1(auft)}, {u"plan_nr"_s, nr},     {u"planstatus"_s, status},
            {u"aart_nr"_s, QString::fromLatin1(aart)}, {u"vonplandat"_s, von}, {u"bisplandat"_s, bis},
            {u"text"_s, text.isEmpty() ? u"Plan %1"_s.arg(nr) : text},       {u"anpers_nr"_s, u"P1"_s}};
}

QDate maerz(int tag)
{
    return QDate(2026, 3, tag);
}

class Stplangrid : public vz::test::PlanDialogTest {
protected:
    QStringList tabellen() const override
    {
        return PlanDialogTest::tabellen() << u"auftanla"_s << u"mob_unit"_s;
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        const auto zeile = [](std::initializer_list<std::pair<const char *, QVariant>> f) {
            vz::db::RowValues r;
            for (const auto &[k, v] : f)
                r.insert(QString::fromLatin1(k), v);
            return r;
        };
        return {
            {u"glprog"_s, {zeile({{"typ", u"PROG"_s}, {"name", u"STVSFM"_s}, {"byte", 120}})}},
            {u"aart"_s, {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}}), zeile({{"aart_nr", u"A2"_s}, {"bez", u"Hecke"_s}})}},
            {u"auftplan"_s,
             {plan(1, 1, "A2", maerz(10), maerz(10)), plan(2, 7, "A1", maerz(20), maerz(22)),
              plan(3, 2, "A2", maerz(10), maerz(12), QString(300, u'x')), plan(4, 9, "XX", maerz(5), maerz(5)),
              plan(5, 9, "A1", QDate(), QDate()), plan(1, 1, "A1", maerz(1), maerz(1), {}, "AUF-2")}},
            {u"auftplar"_s,
             {zeile({{"auft_nr", u"AUF-1"_s}, {"plan_nr", 2}, {"posnr", 1}, {"bez", u"Kies"_s}}),
              zeile({{"auft_nr", u"AUF-1"_s}, {"plan_nr", 4}, {"posnr", 1}, {"bez", u"Sand"_s}}),
              zeile({{"auft_nr", u"AUF-1"_s}, {"plan_nr", 3}, {"posnr", 1}, {"bez", u"Split"_s}}),
              zeile({{"auft_nr", u"AUF-2"_s}, {"plan_nr", 2}, {"posnr", 1}, {"bez", u"Anderer"_s}})}},
            {u"auftanla"_s,
             {zeile({{"auft_nr", u"AUF-1"_s}, {"plan_nr", 2}, {"bez", u"foto.zip"_s}}),
              zeile({{"auft_nr", u"AUF-1"_s}, {"plan_nr", 3}, {"bez", u"plan3.zip"_s}})}},
        };
    }
    void SetUp() override
    {
        PlanDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // the calendar's tables: no material lines or attachments of its own
        opener->close(u"auftplar"_s);
        use(*opener, u"aart"_s, vz::db::CursorOptions::ordered(u"aart_1"_s));
        env.set(u"mobil"_s, u"0"_s);
        stplangridAnmelden();
    }

    // Opens the table with `argumente`; `schritt` runs while it is open. True when it opened.
    bool laufenMit(const QVariantList &argumente, std::function<void(stplangrid &)> schritt = {})
    {
        return laufen<stplangrid>(u"stplangrid"_s, argumente, std::move(schritt));
    }
    // The grid's rows: mark, number, day, activity, name, text (cut to 12).
    static QStringList zeilen(const stplangrid &f)
    {
        QStringList out;
        for (int r = 0; r < f.grdPlaene->rowCount(); ++r) {
            QStringList z{f.grdPlaene->item(r, 0)->checkState() == Qt::Checked ? u"X"_s : u"-"_s};
            for (int s = 1; s < 6; ++s)
                z << f.grdPlaene->item(r, s)->text().left(12);
            out << z.join(u'|');
        }
        return out;
    }
    static void datum(stplangrid &f, int zeile, const QString &text)
    {
        f.grdPlaene->item(zeile, stplangrid::Datum)->setText(text);
    }
    static void markieren(stplangrid &f, int zeile)
    {
        f.grdPlaene->item(zeile, stplangrid::Loeschen)->setCheckState(Qt::Checked);
    }
    // The stored plans of the order: number, status, start and end day.
    QStringList plaene(const char *auft = "AUF-1")
    {
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT \"plan_nr\", \"planstatus\", \"vonplandat\", \"bisplandat\", \"text\" "
                                         "FROM {auftplan} WHERE \"auft_nr\" = ? ORDER BY \"plan_nr\""_s,
                                         {QString::fromLatin1(auft)}))
            out << u"%1|%2|%3|%4"_s.arg(z.at(0).toInt())
                       .arg(z.at(1).toInt())
                       .arg(z.at(2).toDate().toString(u"dd.MM."_s), z.at(3).toDate().toString(u"dd.MM."_s));
        return out;
    }
    // The material lines and attachments of both orders: "order/plan".
    QStringList anhaenge(const char *tabelle)
    {
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT \"auft_nr\", \"plan_nr\" FROM {%1} ORDER BY \"auft_nr\", \"plan_nr\""_s
                                             .arg(QString::fromLatin1(tabelle))))
            out << vz::db::trimRight(z.at(0).toString()) + u'/' + QString::number(z.at(1).toInt());
        return out;
    }
};

} // namespace

TEST_P(Stplangrid, ListsTheOrdersPlansWithOrWithoutActivity)
{
    EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [this](stplangrid &f) {
        EXPECT_EQ(zeilen(f), (QStringList{u"-|5||A1|Mähen|Plan 5"_s, u"-|2|22.03.2026|A1|Mähen|Plan 2"_s,
                                          u"-|1|10.03.2026|A2|Hecke|Plan 1"_s, u"-|3|12.03.2026|A2|Hecke|xxxxxxxxxxxx"_s,
                                          u"-|4|05.03.2026|XX||Plan 4"_s}))
            << "activity, then day (an empty day first); a missing activity shows no name";
        EXPECT_EQ(f.labAuft_nr->text(), u"AUF-1"_s);
        EXPECT_FALSE(f.labTaetigkeit->isVisibleTo(&f));
        EXPECT_EQ(f.grdPlaene->horizontalHeaderItem(stplangrid::Text)->text(), u" Text "_s);
        EXPECT_FALSE(f.grdPlaene->item(0, stplangrid::Text)->flags() & Qt::ItemIsEditable) << "the text is shown only";
        EXPECT_TRUE(f.grdPlaene->item(0, stplangrid::Datum)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(f.butBearbeiten->isEnabled());
        vz::db::Cursor &c = arbeit(u"curPlanTemp"_s);
        ASSERT_TRUE(c.go(4).ok());
        EXPECT_EQ(c.trimmedText("text").size(), 250) << "the first 250 characters";
    }));
    EXPECT_EQ(runner.runs().last().caption, u"Planungen"_s);
    EXPECT_EQ(opener->cursor(u"curPlanTemp"_s), nullptr) << "the working cursor closes with the form";
    EXPECT_EQ(opener->cursor(u"auftplar"_s), nullptr) << "what the form opened closes with it";
    EXPECT_NE(opener->cursor(u"auftplan"_s), nullptr) << "the calendar's tables stay";

    EXPECT_TRUE(laufenMit({u"AUF-1"_s, u"A2"_s}, [](stplangrid &f) {
        EXPECT_EQ(zeilen(f), (QStringList{u"-|1|10.03.2026|A2|Hecke|Plan 1"_s, u"-|3|12.03.2026|A2|Hecke|xxxxxxxxxxxx"_s}));
        EXPECT_TRUE(f.labTaetigkeit->isVisibleTo(&f));
        EXPECT_EQ(f.labAart_nr->text(), u"A2"_s);
    }));

    // an order without plans: an empty table, and "Speichern" changes nothing
    const QStringList vorher = plaene();
    EXPECT_TRUE(laufenMit({u"OHNE"_s}, [](stplangrid &f) {
        EXPECT_EQ(f.grdPlaene->rowCount(), 0);
        EXPECT_TRUE(f.Speichern());
    }));
    EXPECT_EQ(plaene(), vorher);

    // no order: the error, and the form does not open
    EXPECT_FALSE(laufenMit({QString()}));
    EXPECT_EQ(boxes(), QStringList{u"Es wurden keine Parameter übergeben."_s});
}

TEST_P(Stplangrid, SortingRebuildsFromTheTableAndClearsTheMarks)
{
    const QStringList vorher = plaene();
    EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [this](stplangrid &f) {
        datum(f, 2, u"25.03.2026"_s); // plan 1
        markieren(f, 1);              // plan 2
        datum(f, 3, u"31.02.2026"_s); // not a date: the cell keeps its day
        EXPECT_EQ(boxes(), QStringList{u"Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)!"_s});
        f.kopfGeklickt(stplangrid::Datum);
        EXPECT_EQ(zeilen(f), (QStringList{u"-|5||A1|Mähen|Plan 5"_s, u"-|4|05.03.2026|XX||Plan 4"_s,
                                          u"-|3|12.03.2026|A2|Hecke|xxxxxxxxxxxx"_s, u"-|2|22.03.2026|A1|Mähen|Plan 2"_s,
                                          u"-|1|25.03.2026|A2|Hecke|Plan 1"_s}));
        f.kopfGeklickt(stplangrid::Taetigkeit);
        EXPECT_EQ(zeilen(f), (QStringList{u"-|5||A1|Mähen|Plan 5"_s, u"-|2|22.03.2026|A1|Mähen|Plan 2"_s,
                                          u"-|3|12.03.2026|A2|Hecke|xxxxxxxxxxxx"_s, u"-|1|25.03.2026|A2|Hecke|Plan 1"_s,
                                          u"-|4|05.03.2026|XX||Plan 4"_s}));
        f.kopfGeklickt(stplangrid::Nr); // not a sorting column
        EXPECT_EQ(f.grdPlaene->item(0, stplangrid::Nr)->text(), u"5"_s);
    }));
    EXPECT_EQ(plaene(), vorher) << "leaving without Speichern changes nothing";
}

// Plans of every status move whole and are deleted with their material
// lines and attachments; the other order's plan and lines stay.
TEST_P(Stplangrid, SpeichernMovesPlansWholeAndDeletesThemWithTheirLines)
{
    EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [](stplangrid &f) {
        datum(f, 2, u"12.03.2026"_s); // plan 1, one day on the 10th: to the 12th
        datum(f, 3, u"08.03.2026"_s); // plan 3, 10th to 12th: ends on the 8th, starts on the 6th
        datum(f, 0, u"01.04.2026"_s); // plan 5, done and without days
        markieren(f, 1);              // plan 2 with material and an attachment
        markieren(f, 4);              // plan 4, done, with material
        f.butSpeichern->click();
        EXPECT_TRUE(f.isClosed());
    }));
    EXPECT_EQ(plaene(), (QStringList{u"1|1|12.03.|12.03."_s, u"3|2|06.03.|08.03."_s, u"5|9|01.04.|01.04."_s}));
    EXPECT_EQ(plaene("AUF-2"), QStringList{u"1|1|01.03.|01.03."_s});
    EXPECT_EQ(anhaenge("auftplar"), (QStringList{u"AUF-1/3"_s, u"AUF-2/2"_s}));
    EXPECT_EQ(anhaenge("auftanla"), QStringList{u"AUF-1/3"_s});
    const auto text = gespeichert(u"SELECT \"text\", \"anpers_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? AND "
                                  "\"plan_nr\" = 3"_s,
                                  {u"AUF-1"_s});
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0][0].toString(), QString(300, u'x')) << "the whole text stays";
    EXPECT_EQ(text[0][1].toString().trimmed(), u"P1"_s) << "what the table does not show stays";
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf Auftplan"_s);
    EXPECT_FALSE(arbeit(u"auftplan"_s).hasChanges()) << "the calendar's buffer holds nothing pending";
}

// With the mirror on, the deleted plans leave the web table after the
// commit and the moved ones are written again; nothing before the commit.
TEST_P(Stplangrid, TheWebRowsFollowAfterTheCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    ASSERT_EQ(vz::test::mariaDbSql(
                  u"CREATE TABLE mob_plan (plan_nr INT, auft_nr VARCHAR(20), text TEXT, auser_name VARCHAR(30), "
                  "datum DATETIME, aart_nr VARCHAR(10), obje_nr VARCHAR(20), kost_nr VARCHAR(20), uhst_nr VARCHAR(20), "
                  "wichtig INT, erledigt INT, fuma_nr VARCHAR(20), unit_nr VARCHAR(10));"
                  "INSERT INTO mob_plan (plan_nr, auft_nr, text) VALUES (1, 'AUF-1', 'alt'), (2, 'AUF-1', 'alt'), "
                  "(4, 'AUF-1', 'alt'), (2, 'AUF-2', 'alt')"_s)
                  .exitCode,
              0);
    env.set(u"mobil"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    const auto web = [] {
        return vz::test::mariaDbColumn(u"SELECT CONCAT(TRIM(auft_nr), '/', plan_nr, ':', text) FROM mob_plan "
                                       "ORDER BY auft_nr, plan_nr"_s);
    };
    // a failed save sends nothing
    fehlerBeimSpeichern();
    EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [&](stplangrid &f) {
        datum(f, 2, u"12.03.2026"_s);
        markieren(f, 1);
        f.butSpeichern->click();
        EXPECT_FALSE(f.isClosed());
        EXPECT_EQ(web(), (QStringList{u"AUF-1/1:alt"_s, u"AUF-1/2:alt"_s, u"AUF-1/4:alt"_s, u"AUF-2/2:alt"_s}));
        fehlerAufheben();
        interaction().clear();
        f.butSpeichern->click();
        EXPECT_TRUE(f.isClosed());
    }));
    EXPECT_EQ(web(), (QStringList{u"AUF-1/1:Plan 1"_s, u"AUF-1/4:alt"_s, u"AUF-2/2:alt"_s}));
}

// A failed save stays open with what was typed, reverts the calendar's
// buffer and writes nothing; the retry writes once.
TEST_P(Stplangrid, AFailedSaveStaysOpenAndTheRetryWritesOnce)
{
    const QStringList vorher = plaene();
    fehlerBeimSpeichern();
    EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [&](stplangrid &f) {
        datum(f, 2, u"12.03.2026"_s);
        markieren(f, 1);
        f.butSpeichern->click();
        EXPECT_FALSE(f.isClosed()) << "the form stays open";
        EXPECT_EQ(boxes().size(), 1) << "the save's message";
        EXPECT_EQ(plaene(), vorher);
        EXPECT_EQ(anhaenge("auftanla"), (QStringList{u"AUF-1/2"_s, u"AUF-1/3"_s}));
        EXPECT_FALSE(arbeit(u"auftplan"_s).hasChanges()) << "the calendar's buffer reverted";
        EXPECT_FALSE(arbeit(u"auftplar"_s).hasChanges());
        EXPECT_EQ(zeilen(f).at(2), u"-|1|12.03.2026|A2|Hecke|Plan 1"_s) << "what was typed stays";
        EXPECT_EQ(zeilen(f).at(1).left(1), u"X"_s);
        fehlerAufheben();
        interaction().clear();
        f.butSpeichern->click();
        EXPECT_TRUE(f.isClosed()) << boxes().join(u"\n"_s).toStdString();
    }));
    EXPECT_EQ(plaene(), (QStringList{u"1|1|12.03.|12.03."_s, u"3|2|10.03.|12.03."_s, u"4|9|05.03.|05.03."_s,
                                     u"5|9||"_s}));
    EXPECT_EQ(anhaenge("auftanla"), QStringList{u"AUF-1/3"_s});
}

TEST_P(Stplangrid, ReadOnlyByItsOwnRightOrTheCalendars)
{
    const auto pruefen = [this](const char *wer) {
        SCOPED_TRACE(wer);
        EXPECT_TRUE(laufenMit({u"AUF-1"_s}, [](stplangrid &f) {
            f.show();
            QApplication::processEvents();
            EXPECT_EQ(f.grdPlaene->editTriggers(), QAbstractItemView::NoEditTriggers);
            EXPECT_FALSE(f.grdPlaene->item(0, stplangrid::Datum)->flags() & Qt::ItemIsEditable);
            EXPECT_FALSE(f.grdPlaene->item(0, stplangrid::Loeschen)->flags() & Qt::ItemIsUserCheckable);
            EXPECT_FALSE(f.butSpeichern->isEnabled());
            EXPECT_FALSE(f.Speichern());
        }));
    };
    QString rechte(254, u'2');
    rechte[119] = u'1';
    env.set(u"rechteprog"_s, rechte);
    pruefen("stvsfm read only");

    env.set(u"rechteprog"_s, QString(254, u'2'));
    opener->close(u"auftplan"_s);
    auto o = vz::db::CursorOptions::ordered(u"auftplan_1"_s, vz::db::Buffering::Table);
    o.readOnly = true;
    use(*opener, u"auftplan"_s, o);
    pruefen("the calendar read only");
}

TEST(PlanTabelle, AMovedPlanKeepsItsLength)
{
    struct Fall {
        QDate von, altBis, neuBis, start;
    } faelle[] = {
        {maerz(10), maerz(10), maerz(12), maerz(12)}, // one day stays one day
        {maerz(10), maerz(12), maerz(8), maerz(6)},   // earlier keeps the length
        {QDate(), maerz(12), maerz(14), QDate()},     // no start: the store takes the end
        {maerz(10), QDate(), maerz(14), maerz(10)},   // no old end: the start stays
        {maerz(20), QDate(), maerz(14), maerz(14)},   // ... unless after the new end
        {QDate(2026, 12, 30), QDate(2027, 1, 2), QDate(2027, 1, 9), QDate(2027, 1, 6)},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::plan::planVerschobenerStart(f.von, f.altBis, f.neuBis), f.start)
            << f.von.toString().toStdString() << " " << f.neuBis.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Stplangrid, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
