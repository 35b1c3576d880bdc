// The take-over button of the request desk on both engines, with a small host
// in place of the desk: the order cards in request mode run through the
// scripted form runner as a person leaves them (saved, discarded, closed with
// "Nein"), each kind taken over with its report and planned job, the planned
// job on an existing order, the cancellation, a request another workstation
// took over meanwhile, a blocking mask check, and a failed row that does not
// stop the next one.

#include "forms/anfragen/anfrageuebernahme.h"
#include "forms/auftrag/auftragskarte.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/ui/formrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::anfr::Ausgang;
using vz::anfr::Uebernahmezeile;
using vz::ui::Answer;

namespace {

// Builds one stored request with every column the tests rely on. Entries in mehr replace a default
// of the same name, so a test states just what differs: anfrage(6, "E", abam_nr empty) is the
// usual request with "66" taken out.
vz::db::RowValues anfrage(qint64 nr, const char *art, vz::db::RowValues mehr = {})
{
    vz::db::RowValues r{{u"anfrage_nr"_s, nr},          {u"status"_s, 3},
                        {u"auft_typ"_s, QString::fromLatin1(art)}, {u"auft_text"_s, u"Hecke schneiden"_s},
                        {u"firm_nr"_s, u"BH"_s},        {u"abam_nr"_s, u"66"_s},
                        {u"kund_nr"_s, u"K1"_s},        {u"uhst_nr"_s, u"U1"_s},
                        {u"auser_name"_s, u"Frau Öz"_s}, {u"wichtig"_s, 2}};
    // insert overwrites an existing key, so the loop has to run after the defaults are filled in;
    // the other way round the defaults would win.
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// A free number of one kind. belegt 0 marks it as not drawn, and jahr 2026 goes with the year of
// aktujahr set in SetUp; change the two together.
vz::db::RowValues pool(const char *typ, const char *nr)
{
    return {{u"typ"_s, QString::fromLatin1(typ)},
            {u"auft_nr"_s, QString::fromLatin1(nr)},
            {u"belegt"_s, 0},
            {u"jahr"_s, 2026},
            {u"katalog"_s, u"STANDARD"_s}};
}

// The row as the desk hands it over, which is separate from the stored request. The defaults
// describe a request with status 3 and no order yet; a filled auftNr aims the take-over at an
// existing order. Status and number may differ from the database on purpose, as when another
// workstation was faster.
Uebernahmezeile zeile(qint64 nr, const char *art, int status = 3, const char *auftNr = "", bool storno = false)
{
    Uebernahmezeile z;
    z.anfrage_nr = nr;
    z.status = status;
    z.art = QString::fromLatin1(art);
    z.auft_nr = QString::fromLatin1(auftNr);
    z.stornieren = storno;
    return z;
}

// A mask that passes the checks: both dates set and in order, and a responsible employee entered.
// The blocking test starts from it and removes single entries.
vz::anfr::Uebernahmemaske maske()
{
    vz::anfr::Uebernahmemaske m;
    m.von = QDate(2026, 4, 1);
    m.bis = QDate(2026, 4, 3);
    m.anpers_nr = u"P7"_s;
    m.aart_nr = u"AA1"_s;
    m.ruecktext = u"Wird erledigt"_s;
    return m;
}

// Runs each test on a fresh seed with the order cards registered and the scripted runner in place
// of a user. A test first queues what happens on the cards, then calls uebernehmen, and afterwards
// compares the returned run with the stored rows and the message boxes.
class Anfrageuebernahme : public FormDatenTest {
protected:
    // The text is static because the caller gets a bare pointer into it; a local QByteArray would
    // be gone on return. It is put together once and shared by both engines.
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "auftkopf", "auft", "auftkonr", "auftdisp", "auftplan", "auftplar", "auftanla", "karb", "firm",
             "hhst", "abam", "kost", "kund", "lief", "aart", "obje", "fuma", "sako", "strasse", "ortsteil", "gluser",
             "ustc", "teba", "mob_unit", "budg", "info", "pers", "grup", "glrepo"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // 1 single, 2 standing, 3 external, 4 on the order E1, 5 taken over into
        // E1, 6 single without an office
        out.append({u"auft"_s,
                    {anfrage(1, "E"), anfrage(2, "D"), anfrage(3, "X", {{u"ehst_nr"_s, u"E1"_s}}), anfrage(4, "E"),
                     anfrage(5, "E", {{u"status"_s, 5}, {u"auft_nr"_s, u"E1"_s}, {u"stornieren"_s, true}}),
                     anfrage(6, "E", {{u"abam_nr"_s, QString()}})}});
        // Order E1 and request 5 point at each other: the header carries anfrage_nr 5 and the
        // request carries auft_nr E1. The cancellation test needs both ends to see the header's
        // link go back to 0.
        out.append({u"auftkopf"_s,
                    {{{u"auft_nr"_s, u"E1"_s}, {u"status"_s, 1}, {u"anzeige"_s, u"1"_s}, {u"rgart"_s, u"E"_s},
                      {u"anfrage_nr"_s, 5}}}});
        // Two free numbers for E, so a test can tell the number drawn from the pool (26/0001) from
        // the one chosen in the picker (26/0002). D and X have one each.
        out.append({u"auftkonr"_s, {pool("E", "26/0001"), pool("E", "26/0002"), pool("D", "26/0100"), pool("X", "26/0300")}});
        out.append({u"firm"_s,
                    {{{u"firm_nr"_s, u"BH"_s}, {u"bez"_s, u"Bauhof"_s}, {u"ehhst_nr"_s, u"E1"_s}, {u"xhhst_nr"_s, u"X1"_s}}}});
        out.append({u"abam"_s, {{{u"abam_nr"_s, u"66"_s}, {u"bez"_s, u"Tiefbau"_s}}}});
        out.append({u"hhst"_s, {{{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U1"_s}, {u"abam_nr"_s, u"66"_s}}}});
        out.append({u"kund"_s, {{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Kunde"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the environment and the forms are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each setting gets a definite value so that no test depends on a default. With both
        // ANFRÜB entries at "0" the mask checks do not block; the names hold umlauts and are
        // therefore read as UTF-8.
        for (const auto &[k, v] : {std::pair{"mobil", "0"}, {"plz", "0"}, {"kost", "0"}, {"auft_nr", ""},
                                   {"mobil_exporteinzeln", ""}, {"exportdbkvbbau", ""}, {"auftragss", ""},
                                   {"FahrzeugGleichAuftragFelder", ""}, {"AuftragskarteDispo", ""},
                                   {"ANFRÜB_AUSFÜHRUNG", "0"}, {"ANFRÜB_VERANTWORTLICH", "0"}})
            env.set(QString::fromUtf8(k), QString::fromUtf8(v));
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        auftragskarteAnmelden();
        runner.install();
    }
    // The form registrations are not part of the fixture object, so they are taken back here by
    // entering an empty function. A form that a test registers itself under another name must be
    // removed by that test.
    void TearDown() override
    {
        for (const char *f : {"stdaauft", "stexauft", "auftrag", "awauftkart"})
            vz::kl::formAnmelden(QString::fromLatin1(f), {});
        FormDatenTest::TearDown();
    }

    // What a person does on the next card: save it, discard it, or close it
    // and answer "Nein" to saving.
    // A save the card refuses is followed by "Nein" on closing.
    enum class Karte { Speichern, Verwerfen, NeinBeimSchliessen, SpeichernAbgelehnt };
    // Queues one step for the next opening of the named form. Each opening uses up one step, so a
    // run that opens stdaauft twice needs two calls, made in the order of the rows.
    void karte(const char *name, Karte was)
    {
        runner.onForm(QString::fromLatin1(name), [this, was](vz::ui::Form &f) {
            // The cast to a reference throws when the opened form is no auftragskarte, so a wrong
            // registration cannot pass unnoticed.
            auto &k = dynamic_cast<auftragskarte &>(f);
            switch (was) {
            case Karte::Speichern:
                EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
                break;
            case Karte::Verwerfen:
                k.Verwerfen();
                break;
            // The answer is laid ready in advance: the question about saving comes when the card
            // closes, after this step has returned.
            case Karte::NeinBeimSchliessen:
                interaction().answer(Answer::No);
                break;
            // The refused save leaves the card open with its changes, so closing it still asks,
            // and the answer has to be ready as in the case above.
            case Karte::SpeichernAbgelehnt:
                EXPECT_FALSE(k.Speichern());
                interaction().answer(Answer::No);
                break;
            }
        });
    }

    // Reads a single column of the first matching row. Without a match the result is an invalid
    // QVariant, which toInt turns into 0 and toString into an empty text; status, belegt and the
    // comparisons below inherit this.
    QVariant wert(const char *tabelle, const char *feld, const char *schluessel, const QVariant &w)
    {
        // Table and column names cannot be bound as parameters and are put into the text; the key
        // value is bound.
        auto r = programm->query(vz::db::Query(u"SELECT \"%1\" FROM {%2} WHERE \"%3\" = ?"_s.arg(
                                                   QString::fromLatin1(feld), QString::fromLatin1(tabelle),
                                                   QString::fromLatin1(schluessel)),
                                               {w}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front() : QVariant();
    }
    int status(qint64 nr) { return wert("auft", "status", "anfrage_nr", nr).toInt(); }
    int belegt(const char *nr) { return wert("auftkonr", "belegt", "auft_nr", QString::fromLatin1(nr)).toInt(); }
    // A failed query gives -1, which no expected count can equal, so the caller's comparison fails
    // as well.
    int anzahl(const char *tabelle, const char *nr)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT COUNT(*) FROM {%1} WHERE \"auft_nr\" = ?"_s.arg(QString::fromLatin1(tabelle)), {QString::fromLatin1(nr)}));
        EXPECT_TRUE(r.ok());
        return r.ok() ? r->rows.front().front().toInt() : -1;
    }

    vz::anfragen::Uebernahmelauf uebernehmen(const QList<Uebernahmezeile> &zeilen)
    {
        return vz::anfragen::anfragenUebernehmen(*programm, zeilen, maske());
    }

    vz::ui::ScriptedFormRunner runner;
};

} // namespace

TEST_P(Anfrageuebernahme, EachKindSavedOnItsCardBecomesAnOrderWithReportAndPlan)
{
    // Two steps for stdaauft because the single order and the standing order share that card; the
    // external order opens stexauft.
    karte("stdaauft", Karte::Speichern);
    karte("stdaauft", Karte::Speichern);
    karte("stexauft", Karte::Speichern);
    const auto lauf = uebernehmen({zeile(1, "E"), zeile(2, "D"), zeile(3, "X")});
    EXPECT_FALSE(lauf.blockiert);
    EXPECT_TRUE(lauf.fehler.isEmpty()) << lauf.fehler.join(u" | "_s).toStdString();
    ASSERT_EQ(runner.runs().size(), 3);
    EXPECT_EQ(runner.runs()[0].formName, u"stdaauft"_s);
    EXPECT_EQ(runner.runs()[2].formName, u"stexauft"_s);
    // The standing order is the one without a planned job, hence 0 in the last column for D. Each
    // number is the first free one of its kind in the seeded pool.
    const struct {
        qint64 anfrage;
        const char *nr, *art;
        int plaene;
    } faelle[] = {{1, "26/0001", "E", 1}, {2, "26/0100", "D", 0}, {3, "26/0300", "X", 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nr);
        EXPECT_EQ(status(f.anfrage), 5);
        EXPECT_EQ(wert("auft", "auft_nr", "anfrage_nr", f.anfrage).toString().trimmed(), QString::fromLatin1(f.nr));
        EXPECT_EQ(wert("auft", "auft_typ", "anfrage_nr", f.anfrage).toString().trimmed(), QString::fromLatin1(f.art));
        // The link is checked from the header's side too; the request above already names the
        // order.
        EXPECT_EQ(wert("auftkopf", "anfrage_nr", "auft_nr", QString::fromLatin1(f.nr)).toInt(), f.anfrage);
        EXPECT_EQ(belegt(f.nr), 1);
        EXPECT_EQ(anzahl("auftplan", f.nr), f.plaene);
    }
    // Of the three requests just the single order is listed. The value in braces is the request
    // number, not a list length.
    EXPECT_EQ(lauf.einzelauftraege, QList<qint64>{1});
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Auftkopf"_s);
}

// All three ways of leaving must end alike: request back at status 3, no header, number free
// again. Because of that the second pass can use request 1 and 26/0001 once more.
TEST_P(Anfrageuebernahme, LeavingTheCardUnsavedReleasesTheRequestAndTheNumber)
{
    // The refused save uses request 6, whose missing abam_nr makes the card reject it with a
    // message about Amt/Abteilung.
    const std::pair<Karte, qint64> faelle[] = {
        {Karte::Verwerfen, 1}, {Karte::NeinBeimSchliessen, 1}, {Karte::SpeichernAbgelehnt, 6}};
    for (const auto &[k, nr] : faelle) {
        SCOPED_TRACE(int(k));
        // Boxes and answers of the previous pass would otherwise still be there when this pass
        // looks at boxen().
        interaction().clear();
        karte("stdaauft", k);
        const auto lauf = uebernehmen({zeile(nr, "E")});
        ASSERT_EQ(lauf.schritte.size(), 1);
        EXPECT_EQ(int(lauf.schritte[0].second.ausgang), int(Ausgang::Zurueckgesetzt))
            << lauf.schritte[0].second.meldung.toStdString();
        EXPECT_EQ(status(nr), 3);
        EXPECT_EQ(anzahl("auftkopf", "26/0001"), 0);
        EXPECT_EQ(belegt("26/0001"), 0) << "the next take-over draws it again";
        EXPECT_TRUE(wert("auft", "auft_nr", "anfrage_nr", nr).toString().trimmed().isEmpty());
        if (k == Karte::SpeichernAbgelehnt) {
            EXPECT_FALSE(boxen().filter(u"Amt/Abteilung"_s).isEmpty()) << boxen().join(u" | "_s).toStdString();
        }
    }
    // Nothing left in the script proves that a card really opened in each pass.
    EXPECT_EQ(runner.pendingSteps(), 0);
}

TEST_P(Anfrageuebernahme, PlanningCancellationAndAFailedRowThatDoesNotStopTheNext)
{
    // request 2's card does not open; 4 goes into planning on E1, 5 is cancelled
    vz::kl::formAnmelden(u"stdaauft"_s, {});
    // The failing row comes first on purpose; placed last, it could not show that the run goes on.
    // The E1 for request 4 comes from this row, as its seeded record has no auft_nr.
    const auto lauf = uebernehmen({zeile(2, "D"), zeile(4, "E", 3, "E1"), zeile(5, "E", 5, "E1", true)});
    ASSERT_EQ(lauf.schritte.size(), 3);
    EXPECT_EQ(int(lauf.schritte[0].second.ausgang), int(Ausgang::Fehler));
    EXPECT_EQ(status(2), 3);
    // The number had to be given back, or every failed card would use up one of the pool.
    EXPECT_EQ(belegt("26/0100"), 0);
    EXPECT_EQ(anzahl("auftkopf", "26/0100"), 0);
    ASSERT_EQ(lauf.fehler.size(), 1);
    EXPECT_TRUE(lauf.fehler.front().startsWith(u"Anfrage 2: "_s)) << lauf.fehler.front().toStdString();
    // The same text appears in the list of errors and in a box, including the prefix with the
    // request number.
    EXPECT_TRUE(boxen().contains(lauf.fehler.front())) << boxen().join(u" | "_s).toStdString();

    EXPECT_EQ(int(lauf.schritte[1].second.ausgang), int(Ausgang::Uebernommen));
    EXPECT_EQ(status(4), 5);
    EXPECT_EQ(anzahl("auftplan", "E1"), 1);
    EXPECT_TRUE(boxen().contains(u"Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"_s));
    // The history of the status line is searched, because the message is already cleared when the
    // run returns.
    EXPECT_TRUE(std::any_of(text.entries().cbegin(), text.entries().cend(), [](const auto &e) {
        return e.text == u"Die Anfrage wurde in die Planung übernommen"_s;
    }));
    EXPECT_TRUE(text.current().isEmpty()) << "the status line is cleared";

    // Cancelling moves the request from status 5 to 10 and the header from 1 to 3, and it cuts the
    // header's link to request 5.
    EXPECT_EQ(int(lauf.schritte[2].second.ausgang), int(Ausgang::Storniert));
    EXPECT_EQ(status(5), 10);
    EXPECT_EQ(wert("auftkopf", "status", "auft_nr", u"E1"_s).toInt(), 3);
    EXPECT_EQ(wert("auftkopf", "anfrage_nr", "auft_nr", u"E1"_s).toInt(), 0);
}

TEST_P(Anfrageuebernahme, ARequestTakenOverMeanwhileEndsTheRunWithTheMessage)
{
    // another workstation took request 1 over after the desk built its list
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auft} SET \"status\" = 5 WHERE \"anfrage_nr\" = 1"_s)).ok());
    // Row 1 still says status 3 while the database holds 5. Unlike a failed row, this ends the
    // run: request 2 stays at 3, no card opens and no number is drawn.
    const auto lauf = uebernehmen({zeile(1, "E"), zeile(2, "D")});
    EXPECT_TRUE(lauf.abgebrochen);
    EXPECT_EQ(lauf.schritte.size(), 1) << "no further row is handled";
    EXPECT_TRUE(runner.runs().isEmpty());
    EXPECT_EQ(boxen(), QStringList{u"Die Anfrage wurde in der Zwischenzeit bereits übernommen. Die Anzeige wird aktualisiert!"_s});
    EXPECT_EQ(status(2), 3);
    EXPECT_EQ(belegt("26/0001"), 0);
}

TEST_P(Anfrageuebernahme, ThePickerOf109OrANumberTypedOnTheCardWhenThePoolIsEmpty)
{
    // installation 109 draws a single order's number in its picker, with the request's expense post
    env.set(u"plz"_s, u"109"_s);
    QStringList gefragt;
    // The picker answers through the environment: it leaves the chosen number in toawkey, where
    // the take-over finds it.
    vz::kl::formAnmelden(u"synakeMolvaren"_s, [this, &gefragt](const QVariantList &args) {
        gefragt << args.value(0).toString() + u',' + args.value(1).toString().trimmed();
        env.set(u"toawkey"_s, u"26/0002"_s);
    });
    karte("stdaauft", Karte::Speichern);
    auto lauf = uebernehmen({zeile(1, "E")});
    // The function holds a reference to the local gefragt, and TearDown does not remove this name,
    // so it is taken out as soon as the run is over.
    vz::kl::formAnmelden(u"synakeMolvaren"_s, {});
    EXPECT_EQ(gefragt, QStringList{u"E,U1"_s});
    ASSERT_EQ(lauf.schritte.size(), 1);
    EXPECT_EQ(int(lauf.schritte[0].second.ausgang), int(Ausgang::Uebernommen)) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(wert("auft", "auft_nr", "anfrage_nr", 1).toString().trimmed(), u"26/0002"_s);

    // no free number: the message, and the clerk types one on the card
    env.set(u"plz"_s, u"0"_s);
    // With every pool row taken, the card opens with an empty, enabled number field.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftkonr} SET \"belegt\" = 1"_s)).ok());
    interaction().clear();
    runner.onForm(u"stdaauft"_s, [this](vz::ui::Form &f) {
        auto &k = dynamic_cast<auftragskarte &>(f);
        EXPECT_TRUE(k.txtAuft_nr->text().trimmed().isEmpty());
        EXPECT_TRUE(k.txtAuft_nr->isEnabled());
        eintippen(k.txtAuft_nr, u"H-77"_s);
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    });
    lauf = uebernehmen({zeile(4, "E")});
    EXPECT_TRUE(boxen().contains(u"Es sind keine freien Auftragsnmummern vorhanden !"_s)) << boxen().join(u" | "_s).toStdString();
    ASSERT_EQ(lauf.schritte.size(), 1);
    EXPECT_EQ(int(lauf.schritte[0].second.ausgang), int(Ausgang::Uebernommen)) << lauf.schritte[0].second.meldung.toStdString();
    EXPECT_EQ(status(4), 5);
    EXPECT_EQ(wert("auft", "auft_nr", "anfrage_nr", 4).toString().trimmed(), u"H-77"_s);
    // H-77 is not in the seeded pool, so the row is new; 2 sets it apart from the 1 of a drawn
    // number.
    EXPECT_EQ(belegt("H-77"), 2) << "reserved as typed by hand";
    EXPECT_EQ(anzahl("auftkopf", ""), 0) << "no header without a number is left";
}

TEST_P(Anfrageuebernahme, ABlockingMaskCheckDoesNothing)
{
    env.set(u"ANFRÜB_VERANTWORTLICH"_s, u"1"_s);
    env.set(u"ANFRÜB_AUSFÜHRUNG"_s, u"2"_s);
    vz::anfr::Uebernahmemaske m = maske();
    // Responsible employee and end date are missing while von stays filled. The hint gets its own
    // box, the two objections share the second, and the focus goes to von.
    m.anpers_nr.clear();
    m.bis = QDate();
    const auto lauf = vz::anfragen::anfragenUebernehmen(*programm, {zeile(1, "E")}, m);
    EXPECT_TRUE(lauf.blockiert);
    EXPECT_EQ(lauf.fokus, u"von"_s);
    EXPECT_EQ(boxen(), (QStringList{u"Hinweis: Es ist kein Ausführungstermin eingetragen."_s,
                                    u"Achtung: Das Bis Datum ist kleiner als das Von Datum\nAchtung: Es muss ein "
                                    u"verantwortlicher Mitarbeiter eingetragen werden\n"_s}));
    EXPECT_EQ(status(1), 3);
    EXPECT_TRUE(runner.runs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Anfrageuebernahme, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
