// The batch selection tostapkoscan, opened by name as the older correction
// form opens it, on both engines: the heads with their cells and the start
// boxes, a box and the works combo refilling the list (the works kept in
// ToRepoKey), Weiter with the last marked row, a single batch without the
// form, and the delete of the marked batch after its question.
#include "forms/stapel/stapelauswahl.h"
#include "forms/stapel/tostapkoscan.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/session.h"
#include "programs/umgebung/umgebung.h"
#include "tests/forms/auswahltest.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;

namespace {

// Opens tostapkoscan through laufen and works on it inside the callback, while the form is still
// open; whatever is to be compared later is copied into local variables there. The list depends on
// three things that the tests change in turn: the status boxes, the works chosen in the combo, and
// the works that ToRepoKey carries from one opening to the next. The delete test then looks into
// the tables themselves through gespeichert.
class Tostapkoscan : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s,       u"mob_scan"_s,      u"pers"_s,          u"firm"_s,          u"mob_disp"_s,
                u"mob_disp_korr"_s, u"mob_pers"_s,     u"mob_pers_korr"_s, u"mob_zeit"_s,      u"mob_zeit_korr"_s,
                u"mob_fuma"_s,     u"mob_fuma_korr"_s, u"mob_arti"_s,      u"mob_arti_korr"_s};
    }
    QList<SeedRows> seeds() const override
    {
        // The heads share person, device, user and time, so the rows differ in number, status and
        // works alone.
        const auto kopf = [](int nr, const char *status, const char *firm) {
            return RowValues{{u"stapel"_s, nr},         {u"status"_s, QString::fromLatin1(status)},
                             {u"firm_nr"_s, QString::fromLatin1(firm)}, {u"pers_nr"_s, u"P1"_s},
                             {u"unit_nr"_s, u"G1"_s},   {u"username"_s, u"anna"_s},
                             {u"bez"_s, u"16.03.2026 - Gerät"_s},
                             {u"import_ts"_s, QDateTime(QDate(2026, 3, 16), QTime(18, 0))}};
        };
        // W1 has batches 1 and 2, W2 has 3 and 4. Batch 2 is booked (B) and hidden at first; F has
        // no status word. mob_disp keeps the batch as the text 000001 where mob_scan holds the
        // number 1, and the delete has to find both.
        return {{u"mob_scan"_s, {kopf(1, "K", "W1"), kopf(2, "B", "W1"), kopf(3, "C", "W2"), kopf(4, "F", "W2")}},
                {u"firm"_s, {{{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Bauhof"_s}}, {{u"firm_nr"_s, u"W2"_s}, {u"bez"_s, u"Grün"_s}}}},
                {u"mob_disp"_s, {{{u"stapel"_s, u"000001"_s}, {u"unit_nr"_s, u"G1"_s}}}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stapelAuswahlAnmelden();
        // Starts without a works, as a key left set would filter the first list.
        env.set(u"torepokey"_s, QString());
    }
    // A failed query is recorded as a test failure and gives no rows, so the caller can go on.
    QList<QList<QVariant>> gespeichert(const QString &sql)
    {
        auto r = current().query(Query(sql));
        EXPECT_TRUE(r.ok());
        return r ? r->rows : QList<QList<QVariant>>{};
    }
};

TEST_P(Tostapkoscan, ListBoxesWorksAndWeiter)
{
    QStringList start, mitGebucht, nurW2;
    QString betrieb;
    Lauf lauf = laufen(u"tostapkoscan"_s, {1, QString()}, [&](Auswahlform &a) {
        // The cast holds because laufen was asked for this very form.
        auto &f = static_cast<tostapkoscan &>(a);
        start = zeilen(f);
        // Ticking the box refills the list at once; booked batch 2 then stands at index 1, between
        // 1 and 3.
        f.chkVerbucht->setChecked(true);
        mitGebucht = f.auswahlListe()->ListCount() > 0 ? QStringList{zeilen(f).value(1)} : QStringList{};
        f.cboBetrieb->setCurrentIndex(f.cboBetrieb->findData(u"W2"_s));
        // Setting the index from code does not make a QComboBox emit activated, so the signal is
        // sent by hand as if a person had chosen.
        emit f.cboBetrieb->activated(f.cboBetrieb->currentIndex());
        nurW2 = zeilen(f);
        betrieb = ProjektUmgebung().text(u"ToRepoKey"_s);
        // Both rows of W2 are marked, batches 3 and 4. The result is the plain number 4, not the
        // six digits of the list.
        f.auswahlListe()->setListSelect(0, true);
        f.auswahlListe()->setListSelect(1, true);
        f.Weiter();
    });
    ASSERT_TRUE(lauf.gezeigt) << lauf.meldungen.join(u"/"_s).toStdString();
    EXPECT_EQ(lauf.titel, u"Auswahl Buchungsstapel"_s);
    // The second cell joins the description and the user name; the last one is the import time
    // written as digits, year first.
    EXPECT_EQ(start, (QStringList{u"000001|16.03.2026 - Gerät - anna|P1|W1|16.03.2026|G1|Korrektur|20260316180000"_s,
                                  u"000003|16.03.2026 - Gerät - anna|P1|W2|16.03.2026|G1|Geprüft|20260316180000"_s,
                                  u"000004|16.03.2026 - Gerät - anna|P1|W2|16.03.2026|G1||20260316180000"_s}))
        << "booked batches hidden at first; a head of another status listed without text";
    EXPECT_EQ(mitGebucht.value(0).left(6), u"000002"_s);
    EXPECT_EQ(nurW2.size(), 2);
    EXPECT_EQ(betrieb.trimmed(), u"W2"_s) << "the works outlives the form in ToRepoKey";
    EXPECT_EQ(lauf.ergebnis, u"4"_s) << "several marked rows: the last";

    // the works left in ToRepoKey filters the next opening: one batch of W1 under the boxes, without the form
    env.set(u"torepokey"_s, u"W1"_s);
    lauf = laufen(u"tostapkoscan"_s, {1, QString()});
    EXPECT_TRUE(lauf.gezeigt) << "two batches of W1, one hidden: the form opens";
    env.set(u"torepokey"_s, u"W9"_s);
    // No head belongs to W9, so the message comes in place of the list.
    lauf = laufen(u"tostapkoscan"_s, {1, QString()});
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es wurden keine Buchungsstapel gefunden !"_s});
}

TEST_P(Tostapkoscan, TheWorksComboFiltersAtOnceAndAsksForAWorksOnlyWhenLeftEmpty)
{
    QList<qsizetype> zeilenzahl;
    QStringList meldungenBeimWaehlen;
    Lauf lauf = laufen(u"tostapkoscan"_s, {1, QString()}, [&](Auswahlform &a) {
        auto &f = static_cast<tostapkoscan &>(a);
        // Chooses a works as a person would and notes the number of rows left; an empty key stands
        // for no works.
        const auto waehlen = [&](const QString &firm) {
            f.cboBetrieb->setCurrentIndex(f.cboBetrieb->findData(firm));
            emit f.cboBetrieb->activated(f.cboBetrieb->currentIndex());
            zeilenzahl.append(zeilen(f).size());
        };
        // Sends the loss of focus straight to the combo, so its check runs before the next line
        // without moving the real focus.
        const auto verlassen = [&] {
            QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(f.cboBetrieb, &weg);
        };
        waehlen(u"W2"_s);
        verlassen(); // a works chosen: nothing to say
        waehlen(QString());
        // Taken between choosing and leaving, to show which of the two brings the message.
        meldungenBeimWaehlen = boxes();
        verlassen();
        f.Abbrechen();
    });
    // W2 has batches 3 and 4; without a works 1, 3 and 4 are listed, with 2 still hidden as
    // booked.
    EXPECT_EQ(zeilenzahl, (QList<qsizetype>{2, 3})) << "W2's batches, then every works again";
    EXPECT_TRUE(meldungenBeimWaehlen.isEmpty()) << "choosing the empty works says nothing";
    EXPECT_EQ(lauf.meldungen, QStringList{u"Es muß ein Betrieb ausgewählt werden!"_s}) << "leaving it empty does";
    EXPECT_EQ(env.text(u"ToRepoKey"_s), QString());
}

TEST_P(Tostapkoscan, DeleteAsksAndRemovesTheBatch)
{
    QStringList danach;
    // Laid down before the form opens, because Loeschen asks from within the callback.
    interaction().answer(vz::ui::Answer::Yes);
    laufen(u"tostapkoscan"_s, {1, QString()}, [&](Auswahlform &a) {
        auto &f = static_cast<tostapkoscan &>(a);
        f.auswahlListe()->setListIndex(0);
        f.Loeschen();
        for (const QString &z : zeilen(f))
            danach << z.left(6);
        f.Abbrechen();
    });
    // Batch 1 stood at index 0 and is gone; booked batch 2 is hidden, not deleted.
    EXPECT_EQ(danach, (QStringList{u"000003"_s, u"000004"_s}));
    EXPECT_TRUE(gespeichert(u"SELECT 1 FROM {mob_scan} WHERE \"stapel\" = 1"_s).isEmpty());
    // The one seeded row belonged to batch 1, so the table has to be empty.
    EXPECT_TRUE(gespeichert(u"SELECT 1 FROM {mob_disp}"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Tostapkoscan, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
