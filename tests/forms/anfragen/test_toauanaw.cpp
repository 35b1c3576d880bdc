// The request selection on both engines, offscreen: its filters over the
// stored requests, its status pictures and groups, the question when nothing
// is current, and the hand-back of a released request through the request
// button cmdanfragen.

#include "forms/anfragen/toauanaw.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/cmdanfragen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/anfrageutil/anfrageauswahl.h"
#include "tests/support/environment.h"
#include "tests/support/formdatentest.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeView>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kHeute(2026, 3, 16);

// The text has a line break so that the list can be checked for joining it into one line. Only
// request 5 gets an order number.
vz::db::RowValues anfrage(int nr, int status, const QDate &datum, const char *abam, bool eilig = false)
{
    return {{u"anfrage_nr"_s, nr},      {u"status"_s, status},  {u"datum"_s, datum},
            {u"abam_nr"_s, QString::fromLatin1(abam)},           {u"eilauftrag"_s, eilig},
            {u"auft_text"_s, u"Text %1\r\nzweite Zeile"_s.arg(nr)}, {u"auft_nr"_s, nr == 5 ? u"A-5"_s : QString()}};
}

class Toauanaw : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables({"glprog", "auft", "abam"});
        return text.constData();
    }
    // The dates sit on the edges of the default range: with today at 16.03.2026 it starts on
    // 16.12.2025, so request 2 is just in, while 4, one day older, and 10, dated tomorrow, are
    // just out. The keys A1 and A10 share a beginning, so a mere prefix comparison would show.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"abam"_s,
                 {{{u"abam_nr"_s, u"A1"_s}, {u"bez"_s, u"Tiefbauamt"_s}},
                  {{u"abam_nr"_s, u"A10"_s}, {u"bez"_s, u"Bürgeramt"_s}}}},
                {u"auft"_s,
                 {anfrage(1, 1, kHeute, "A1"), anfrage(2, 3, QDate(2025, 12, 16), "A1", true),
                  anfrage(3, 4, kHeute, "A10"), anfrage(4, 3, QDate(2025, 12, 15), "A1"),
                  anfrage(5, 5, kHeute, "A1"), anfrage(6, 9, kHeute, "A10"), anfrage(7, 8, kHeute, "A1"),
                  anfrage(8, 10, kHeute, "A1"), anfrage(9, 2, kHeute, "A10"), anfrage(10, 3, QDate(2026, 3, 17), "A1")}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(kHeute, QTime(9, 0)));
    }
    void TearDown() override
    {
        restoreTestClock();
        FormDatenTest::TearDown();
    }
    // The numbers in displayed order, trimmed because the cells are padded on the left to ten
    // characters.
    static QStringList nummern(const toauanaw &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out << f.oleListbox->CellText(i, toauanaw::SNummer).trimmed();
        return out;
    }
    // Rows count from 1 in setListIndex but from 0 in the activated signal, hence i - 1. The
    // signal is sent by hand because setting an index from code is not a user's choice. The
    // trimmed comparison accepts padded keys. When no row fits, the test is marked as failed but
    // runs on, with the last row selected.
    static void waehlen(getcombobox *c, const QVariant &wert)
    {
        for (int i = 1; i <= c->zeilenzahl(); ++i) {
            c->setListIndex(i);
            if (c->wert() == wert || c->wert().toString().trimmed() == wert.toString()) {
                emit c->activated(i - 1);
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no row " << wert.toString().toStdString();
    }
};

TEST_P(Toauanaw, FilterNachGruppeZeitraumUndAmt)
{
    toauanaw f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Auswahl Auftragsanfrage"_s);
    // released (3 and 4) of the last three months, both bounds included
    EXPECT_EQ(f.filter().von, QDate(2025, 12, 16));
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s}));
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SStatus), u" 3"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SAmt).trimmed(), u"Tiefbauamt"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SDatum), u"16.12.2025"_s);
    // Request 2 has no such date seeded, and an empty one fills the ten places of a date with
    // blanks.
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SWunsch), QString(10, u' '));
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SEilig), u"Ja  "_s);
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SText), u"Text 2 zweite Zeile"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, toauanaw::SNummer), u"         2"_s);

    // bilder holds one picture for each number in erwartet. Pictures follow the status: 1 and 2
    // give 1, 3 and 4 give 2, 5 gives 3, 9 gives 4, while 8 and 10 give 0. Group 0 lists every
    // status, but the dates still keep 4 and 10 out.
    struct Fall {
        QVariant gruppe;
        QStringList erwartet;
        QList<int> bilder;
    } gruppen[] = {
        {1, {u"1"_s, u"9"_s}, {1, 1}},
        {3, {u"5"_s}, {3}},
        {4, {u"6"_s}, {4}},
        {0, {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}, {1, 2, 2, 3, 4, 0, 0, 1}},
    };
    for (const Fall &g : gruppen) {
        SCOPED_TRACE(g.gruppe.toInt());
        waehlen(f.getcboStatus, g.gruppe);
        EXPECT_EQ(nummern(f), g.erwartet);
        QList<int> bilder;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            bilder << f.oleListbox->CellPicture(i, toauanaw::SStatus);
        EXPECT_EQ(bilder, g.bilder);
    }

    // the office compares its whole key: "A1" is not "A10"
    waehlen(f.getcboAbambez, u"A1"_s);
    EXPECT_EQ(f.getcboAbam->wert().toString().trimmed(), u"A1"_s) << "the pair in step";
    EXPECT_EQ(nummern(f), (QStringList{u"1"_s, u"2"_s, u"5"_s, u"7"_s, u"8"_s}));
    f.getcboAbam->setFocus();
    // The Delete key empties the office choice, which brings all eight rows back.
    QTest::keyClick(f.getcboAbam, Qt::Key_Delete);
    EXPECT_TRUE(f.filter().abamNr.trimmed().isEmpty());
    EXPECT_EQ(nummern(f).size(), 8);

    // the dates: a day out of the range and a range that keeps nothing
    eintippen(f.getVon->getDatum, u"15.12.2025"_s);
    EXPECT_TRUE(nummern(f).contains(u"4"_s));
    eintippen(f.getBis->getDatum, u"17.03.2026"_s);
    EXPECT_TRUE(nummern(f).contains(u"10"_s));
    // The start now lies after the end of 17.03.2026, which has to give an empty list.
    eintippen(f.getVon->getDatum, u"18.03.2026"_s);
    EXPECT_TRUE(nummern(f).isEmpty());
    f.Weiter();
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(f.cReturn, QString()) << "nothing marked: nothing handed back";
}

TEST_P(Toauanaw, JedeGruppeAntwortetBeimWaehlenAufIhreWeise)
{
    // meldung is null where no message may appear; ergebnis is the number handed back, padded to
    // ten characters. Only the released request gives a number, and the three refusals leave the
    // form open.
    struct Fall {
        int gruppe;
        const char *nummer, *meldung;
        bool geschlossen;
        const char *ergebnis;
    } faelle[] = {
        {2, "3", nullptr, true, "         3"},
        {1, "9", "Diese Anfrage ist noch nicht freigegeben", false, ""},
        {3, "5", "Diese Anfrage ist bereits übernommen!", false, ""},
        {4, "6", "Diese Anfrage ist bereits erledigt!", false, ""},
        {0, "7", nullptr, true, ""}, // rejected: closes with nothing
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.nummer);
        interaction().clear();
        toauanaw f;
        ASSERT_TRUE(oeffnen(f));
        waehlen(f.getcboStatus, c.gruppe);
        const int zeile = int(nummern(f).indexOf(QString::fromLatin1(c.nummer)));
        // indexOf gives -1 for a missing number, which must not reach the double click.
        ASSERT_GE(zeile, 0);
        zeileDoppelklicken(f.oleListbox, zeile);
        EXPECT_EQ(boxen(), c.meldung ? QStringList{QString::fromUtf8(c.meldung)} : QStringList{});
        EXPECT_EQ(f.isClosed(), c.geschlossen);
        EXPECT_EQ(f.cReturn, QString::fromLatin1(c.ergebnis));
        if (!f.isClosed())
            f.Abbrechen();
    }
}

TEST_P(Toauanaw, KopfklicksSortierenAufUndAbUndDieZeileBleibtBeiIhrerAnfrage)
{
    toauanaw f;
    ASSERT_TRUE(oeffnen(f));
    // The earlier start brings in request 4, so the three rows have three different days.
    eintippen(f.getVon->getDatum, u"01.12.2025"_s);
    EXPECT_EQ(nummern(f), (QStringList{u"2"_s, u"3"_s, u"4"_s}));
    // The columns of the list count from 1, the sections of the Qt header from 0.
    const auto kopf = [&f](int spalte) {
        emit f.oleListbox->ansicht()->header()->sectionClicked(spalte - 1);
        QApplication::processEvents();
    };
    // Sorted as text, 16.03.2026 would come before 16.12.2025 and give 4, 3, 2; the expected 4, 2,
    // 3 needs a comparison by date.
    kopf(toauanaw::SDatum); // by day: 15.12.2025, 16.12.2025, 16.03.2026
    EXPECT_EQ(nummern(f), (QStringList{u"4"_s, u"2"_s, u"3"_s}));
    kopf(toauanaw::SDatum);
    EXPECT_EQ(nummern(f), (QStringList{u"3"_s, u"2"_s, u"4"_s})) << "the second click the other way";
    f.oleListbox->setListIndex(0);
    // The office sorts by its name: by key, request 3 with A10 would come after the A1 rows.
    kopf(toauanaw::SAmt); // another header starts ascending: Bürgeramt first
    EXPECT_EQ(nummern(f).first(), u"3"_s);
    EXPECT_EQ(f.oleListbox->CellText(f.oleListbox->ListIndex(), toauanaw::SNummer).trimmed(), u"3"_s)
        << "the marked row stays with its request";
    f.Weiter();
    EXPECT_EQ(f.cReturn, u"         3"_s);
}

TEST_P(Toauanaw, NichtsAktuellesFragtUndJaZeigtDieUebernommenen)
{
    // no released request of the last three months
    ASSERT_TRUE(programm->query(vz::db::Query(u"DELETE FROM {auft} WHERE \"status\" IN (3, 4)"_s)).ok());
    const QString frage =
        u"Zur Zeit sind keine aktuellen Anfragen vorhanden.\rSollen die Anfragen trotzdem angezeigt werden?"_s;
    {
        // The answer is set before prepare(), because the question is asked within it. No makes
        // prepare() return false, and the form is not opened.
        interaction().answer(vz::ui::Answer::No);
        toauanaw f;
        EXPECT_FALSE(f.prepare());
        EXPECT_EQ(boxen(), QStringList{frage});
        EXPECT_EQ(f.cReturn, QString());
    }
    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    toauanaw f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(boxen(), QStringList{frage});
    // Yes moves the group to 3, where request 5 is the only row.
    EXPECT_EQ(f.getcboStatus->wert().toInt(), 3);
    EXPECT_EQ(nummern(f), QStringList{u"5"_s});
    f.Abbrechen();
}

TEST_P(Toauanaw, DerAnfrageknopfBekommtDieGewaehlteNummer)
{
    vz::ui::WidgetFormRunner runner;
    vz::ui::setFormRunner(&runner);
    // The button reaches the form through this registration; after the withdrawal below, the same
    // click opens nothing.
    toauanawAnmelden();
    QWidget aufrufer;
    // Owned by aufrufer, which deletes it at the end of the test.
    auto *knopf = new cmdanfragen(&aufrufer);

    beimDialog<toauanaw>([&](toauanaw &d) {
        EXPECT_EQ(nummern(d), (QStringList{u"2"_s, u"3"_s}));
        d.oleListbox->setListIndex(1);
        d.Weiter();
    });
    knopf->click();
    EXPECT_EQ(knopf->cReturn, u"         3"_s);

    beimDialog<toauanaw>([&](toauanaw &d) { d.Abbrechen(); });
    knopf->Anfragen(2);
    // Cancelling also clears the number left from the first click.
    EXPECT_EQ(knopf->cReturn, QString());
    EXPECT_TRUE(vz::kl::formAngemeldet(u"toauanaw"_s));

    toauanawAbmelden();
    knopf->click();
    EXPECT_EQ(knopf->cReturn, QString()) << "withdrawn: nothing opens";
    vz::ui::setFormRunner(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, Toauanaw, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
