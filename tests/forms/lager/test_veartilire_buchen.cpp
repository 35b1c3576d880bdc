// The delivery-note card's bookings on orders, its delete and its
// cancellation on both engines, opened by the overview veartilireue: after a
// save each line due for an order opens the booking form by name in position
// order (a stand-in answering as the real form does), a form left unsaved
// leaves the line open for the next save; cancelling from the overview asks
// first, "Nein", read-only rights and a failure write nothing; an empty
// document is deleted.

#include "forms/lager/veartilire.h"
#include "forms/lager/veartilireue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/connection.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Base of the document numbers: a year followed by six digits. The seeds use J + 2 to J + 4, so
// the next free number, which the cancellation test expects, is J + 5.
constexpr qint64 J = 2026000000;

// The delivery-note number follows from the document number: J + 3 gives "LS3", the text the
// booking form is expected to receive.
vz::db::RowValues kopf(qint64 nr)
{
    return {{u"liefkopf_nr"_s, nr},         {u"art"_s, 1},
            {u"lief_nr"_s, u"L1"_s},        {u"lsnr"_s, u"LS%1"_s.arg(nr - J)},
            {u"lsdatum"_s, QDate(2026, 3, 2)}, {u"buchdatum"_s, QDate(2026, 3, 2)}};
}

// The total is computed from quantity and price, 2 * 3 = 6 for position 3 of J + 3. disp_nr 0
// means not yet booked on an order; an empty `auftrag` makes a line without order.
vz::db::RowValues zeile(qint64 nr, int pos, const QString &arti, double menge, double preis, const QString &auftrag)
{
    return {{u"liefkopf_nr"_s, nr},    {u"posnr"_s, pos},          {u"arti_nr"_s, arti},
            {u"lort_nr"_s, u"R1"_s},   {u"menge"_s, menge},        {u"epreis"_s, preis},
            {u"eendpreis"_s, menge * preis}, {u"auft_nr"_s, auftrag}, {u"disp_nr"_s, 0}};
}

class VeartilireBuchen : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer refers to this buffer and must outlive the call.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTILIRE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}}}});
        out.append({u"lort"_s, {{{u"lort_nr"_s, u"R1"_s}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        // SAND is a stock article and FREI is not; this flag comes back as "true" or "false" in
        // the booking calls. The stock of 5 is seeded here and in artibest, and the tests read the
        // latter.
        out.append({u"arti"_s,
                    {{{u"arti_nr"_s, u"SAND"_s}, {u"bez"_s, u"Sand"_s}, {u"lager"_s, true}, {u"bestand"_s, 5}},
                     {{u"arti_nr"_s, u"FREI"_s}, {u"bez"_s, u"Kranmiete"_s}, {u"lager"_s, false}}}});
        out.append({u"artibest"_s,
                    {{{u"lort_nr"_s, u"R1"_s}, {u"arti_nr"_s, u"SAND"_s}, {u"bestand"_s, 5}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        out.append({u"liefkopf"_s, {kopf(J + 2), kopf(J + 3), kopf(J + 4)}});
        // J + 4 gets no lines, which makes it the empty document of the delete test. The single
        // SAND line of J + 2 has quantity 1, so cancelling it moves the stock by exactly 1.
        out.append({u"liefbewe"_s,
                    {zeile(J + 2, 1, u"SAND"_s, 1, 10, QString()),
                     // J+3: two lines due for order A1 (after a line without order), one waiting for a price
                     zeile(J + 3, 1, u"SAND"_s, 1, 1, QString()), zeile(J + 3, 2, u"FREI"_s, 1, 50, u"A1"_s),
                     zeile(J + 3, 3, u"SAND"_s, 2, 3, u"A1"_s), zeile(J + 3, 4, u"SAND"_s, 1, 0, u"A1"_s)}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        // The overview opens the card by this name. The card lives on the stack of this function,
        // so whatever a test wants to do with it must be placed in `handeln` beforehand.
        vz::kl::formAnmelden(u"veartilire"_s, [this](const QVariantList &args) {
            veartilire karte(args);
            geoeffnet = oeffnen(karte);
            if (geoeffnet && handeln)
                handeln(karte);
            // `handeln` may have closed the card already, as a successful save does; only a card
            // still open is left here.
            if (karte.isVisible())
                karte.Verlassen();
        });
    }
    void TearDown() override
    {
        vz::db::setTestHook({});
        vz::kl::formAnmelden(u"veartilire"_s, {});
        vz::kl::formAnmelden(u"veauftar"_s, {});
        FormDatenTest::TearDown();
    }
    // Gives one string per row, columns joined by "|". Doubles go through QString::number, so a
    // stock of 5.0 reads "5", and padding blanks are trimmed. A failed query records a failure and
    // gives an empty list.
    QStringList sql(const QString &abfrage, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(abfrage, werte));
        EXPECT_TRUE(r.ok());
        QStringList out;
        if (r)
            for (const auto &z : r->rows) {
                QStringList t;
                for (const QVariant &v : z)
                    t << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
                out << t.join(u'|');
            }
        return out;
    }
    QStringList bestand() { return sql(u"SELECT \"bestand\" FROM {artibest}"_s); }
    // Without a match the selection stays as it was, and the next command would act on the row
    // selected before.
    void auswaehlen(veartilireue &u, qint64 nr)
    {
        for (int i = 0; i < u.oleListbox->ListCount(); ++i)
            if (u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr)
                u.oleListbox->setListIndex(i);
    }
    // Opens the card on `nr` and saves it as it stands.
    void speichern(veartilireue &u, qint64 nr)
    {
        // Set before `bearbeiten`, since the card is opened, saved and closed within that call,
        // and emptied afterwards so that a later opening does not save again.
        handeln = [this, nr](veartilire &k) {
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
            EXPECT_FALSE(k.isVisible());
            EXPECT_EQ(env.text(u"toawkey"_s).trimmed(), QString()) << "a stored document hands back nothing";
        };
        auswaehlen(u, nr);
        u.bearbeiten();
        handeln = {};
    }

    // False at the start of each test, because the fixture is created anew; the cancellation test
    // relies on this to show that no card was opened.
    bool geoeffnet = false;
    std::function<void(veartilire &)> handeln;
    // `aufrufe` takes position, stock flag and the Disp_Nr found at the call, as in "2|false|0";
    // `texte` takes the booking text.
    QStringList aufrufe, texte;
};

TEST_P(VeartilireBuchen, NachDemSpeichernOeffnetJedeFaelligeZeileDieBuchungInPositionsfolge)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    // A leftover value on purpose: the calls must still find 0, which proves that it is reset
    // before the form opens.
    env.set(u"Disp_Nr"_s, 5);
    // the first booking saved, the second left unsaved
    int nummer = 0;
    vz::kl::formAnmelden(u"veauftar"_s, [&](const QVariantList &a) {
        aufrufe << a.value(9).toString() + u'|' + a.value(7).toString() + u'|' + env.text(u"Disp_Nr"_s);
        texte << a.value(6).toString();
        // The counter runs on over both saves, so the one call of the second save is the third and
        // stays unsaved too.
        if (++nummer > 1)
            return;
        // Plays a saved booking: the number is written into the line and handed back in Disp_Nr.
        // Arguments 8 and 9 are document and position.
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"UPDATE {liefbewe} SET \"disp_nr\" = 11 WHERE \"liefkopf_nr\" = ? "
                                                "AND \"posnr\" = ?"_s,
                                                {a.value(8), a.value(9)}))
                        .ok());
        env.set(u"Disp_Nr"_s, 11);
    });
    speichern(u, J + 3);
    EXPECT_EQ(aufrufe, (QStringList{u"2|false|0"_s, u"3|true|0"_s}))
        << "in position order, a free article with false, Disp_Nr 0 before each";
    EXPECT_EQ(texte.value(0), u"Baustoffe\rLS-Nr.: LS3 vom 02.03.2026"_s);
    EXPECT_EQ(env.text(u"Disp_Nr"_s), u"0"_s) << "set back after each";
    EXPECT_EQ(sql(u"SELECT \"posnr\", \"disp_nr\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""_s, {J + 3}),
              (QStringList{u"1|0"_s, u"2|11"_s, u"3|0"_s, u"4|0"_s}));
    EXPECT_EQ(bestand(), QStringList{u"5"_s}) << "a form left unsaved moved no stock";

    // saved again: only the line still open is offered; outside-invoice bookings are not in this version
    aufrufe.clear();
    env.set(u"VeartilireFremdFrei"_s, u"0"_s);
    // Opens position 2 again, which had been booked with 11. Positions 2 and 3 are now both due,
    // but with the setting above only SAND reaches veauftar, while FREI ends in the message about
    // veauftfr.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {liefbewe} SET \"disp_nr\" = 0"_s)).ok());
    interaction().clear();
    speichern(u, J + 3);
    EXPECT_EQ(aufrufe, QStringList{u"3|true|0"_s});
    EXPECT_EQ(boxen(), QStringList{vz::kl::formFehltText(u"veauftfr"_s)}) << "the free article's line stays open";
    u.Verlassen();
}

TEST_P(VeartilireBuchen, StornierenFragtUndSchreibtAllesOderNichts)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    // The state that the three runs without effect are compared with; the successful cancellation
    // must come last because it changes these rows.
    const QStringList vorher = sql(u"SELECT \"liefkopf_nr\", \"stornonr\" FROM {liefkopf} ORDER BY 1"_s);
    const QString frage = u"Wollen Sie diese(n) Lieferschein/Rechnung stornieren ?\r\rBedenken Sie, dass dabei alle "
                          "zugehörigen Daten zurück gesetzt werden,\rdazu gehören unter Umständen auch Buchungen auf "
                          "Aufträge!"_s;

    // "Nein": nothing
    interaction().answer(Answer::No);
    auswaehlen(u, J + 2);
    u.stornieren();
    EXPECT_EQ(boxen(), QStringList{frage}) << boxen().join(u" | "_s).toStdString();
    EXPECT_FALSE(geoeffnet) << "the card is never shown";
    EXPECT_EQ(sql(u"SELECT \"liefkopf_nr\", \"stornonr\" FROM {liefkopf} ORDER BY 1"_s), vorher);

    // read-only rights: no question, nothing
    interaction().clear();
    // Kept and put back after the attempt, as the later runs need the right to write.
    const QString rechte = env.text(u"rechteprog"_s);
    env.set(u"rechteprog"_s, QString(254, u'1'));
    auswaehlen(u, J + 2);
    u.stornieren();
    env.set(u"rechteprog"_s, rechte);
    EXPECT_EQ(boxen(), QStringList{});
    EXPECT_EQ(sql(u"SELECT \"liefkopf_nr\", \"stornonr\" FROM {liefkopf} ORDER BY 1"_s), vorher);

    // a failure between two tables: shown, nothing written
    interaction().clear();
    // Declared outside the hook so that the transaction opened in the middle of the save stays
    // open until the save has failed. It sits on the overview's own session, and `!offen` lets the
    // hook open it once only.
    std::optional<vz::db::Transaction> offen;
    vz::db::setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !offen)
            offen.emplace(*u.datensitzung());
    });
    interaction().answer(Answer::Yes);
    auswaehlen(u, J + 2);
    u.stornieren();
    // The hook goes first so that it cannot fill `offen` again; then the transaction is ended,
    // before the tables are read and the next cancellation starts.
    vz::db::setTestHook({});
    offen.reset();
    // Two boxes: the question and the report of the failure.
    EXPECT_EQ(boxen().size(), 2) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(sql(u"SELECT \"liefkopf_nr\", \"stornonr\" FROM {liefkopf} ORDER BY 1"_s), vorher);
    EXPECT_EQ(bestand(), QStringList{u"5"_s});

    // "Ja": the negated copy, its receipt taken back, the list on it
    interaction().clear();
    interaction().answer(Answer::Yes);
    auswaehlen(u, J + 2);
    u.stornieren();
    EXPECT_EQ(boxen(), QStringList{frage}) << boxen().join(u" | "_s).toStdString();
    // Original and cancellation point at each other: J + 2 carries J + 5 as its stornonr, and J +
    // 5 carries J + 2.
    EXPECT_EQ(sql(u"SELECT \"liefkopf_nr\", \"stornonr\" FROM {liefkopf} WHERE \"liefkopf_nr\" IN (?, ?) ORDER BY 1"_s,
                  {J + 2, J + 5}),
              (QStringList{u"%1|%2"_s.arg(J + 2).arg(J + 5), u"%1|%2"_s.arg(J + 5).arg(J + 2)}));
    // 5 - 1 = 4, the received quantity taken back.
    EXPECT_EQ(bestand(), QStringList{u"4"_s});
    bool gelistet = false;
    for (int i = 0; i < u.oleListbox->ListCount(); ++i)
        gelistet |= u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == J + 5;
    EXPECT_TRUE(gelistet) << "the overview lists the cancellation the card handed back";
    u.Verlassen();
}

TEST_P(VeartilireBuchen, EinLeererBelegWirdNachDerFrageGeloescht)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    // "Nein" has to come first: the document must still exist for the second round, which deletes
    // it.
    for (const Answer antwort : {Answer::No, Answer::Yes}) {
        interaction().clear();
        interaction().answer(antwort);
        handeln = [&](veartilire &k) {
            EXPECT_TRUE(k.loeschen()) << "the card closes whatever the answer";
            // The card reports a deletion to its caller by this marker in place of a document
            // number; after "Nein" the slot is empty.
            EXPECT_EQ(env.text(u"toawkey"_s), antwort == Answer::Yes ? u"!!!DELETED!!!"_s : QString());
        };
        auswaehlen(u, J + 4);
        u.bearbeiten();
        EXPECT_EQ(boxen(), QStringList{u"Wollen Sie diesen Datensatz wirklich löschen ?"_s});
        EXPECT_EQ(sql(u"SELECT COUNT(*) FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {J + 4}),
                  QStringList{antwort == Answer::Yes ? u"0"_s : u"1"_s});
    }
    u.Verlassen();
}

// Runs each test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, VeartilireBuchen,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
