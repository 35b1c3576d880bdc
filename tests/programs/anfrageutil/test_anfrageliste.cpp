// The request desk's list on both engines: the filters, the row values with
// their joined names, the status repair with its stored rows and web rows, and
// the enabling rules by kind, status and business year.

#include "tests/programs/bhtest.h"

#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/anfrageliste.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using namespace vz::anfr;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// The fixed day for the date rules, passed in through filter(). The expected results turn on it: a
// wish date of 15.03.2026 is overdue, one of 16.03.2026 is not yet, and the note of the status
// repair reads 16.03.2026. Moving it shifts those cases.
const QDate kHeute(2026, 3, 16);

// Builds one row of auft with a date that grows with the number: request 1 is dated 02.03.2026,
// request 4 05.03.2026. The creation date filter below counts on exactly this spacing.
RowValues anfrage(int nr, int status, RowValues mehr = {})
{
    RowValues r{{QStringLiteral("anfrage_nr"), nr}, {QStringLiteral("status"), status},
                {QStringLiteral("datum"), QDate(2026, 3, 1).addDays(nr)},
                {QStringLiteral("auft_text"), QStringLiteral("Anfrage %1").arg(nr)}};
    // The extra values go in after the defaults, so a case can replace a default such as
    // auft_text, as the row with "Laterne defekt" does.
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Keeps the order of the list, so a comparison with the expected numbers checks the sequence of
// the rows as well as the choice.
QList<qint64> nummern(const Anfrageliste &l)
{
    QList<qint64> out;
    for (const Anfragezeile &z : l.zeilen)
        out.append(z.anfrageNr);
    return out;
}

// Runs the real reading against stored rows: a test fills the tables with speichern(), adjusts a
// copy of filter(), and calls lesen(). The reading also repairs statuses in the database, so a
// test that looks at stored values has to do so after lesen(), and a second call sees what the
// first one changed.
class AnfragelisteLesen : public BhTest {
protected:
    // auft holds the requests themselves; the other tables feed single columns: auftkopf the kind
    // and the repair, anlage the attachment mark, abam, kund and stat the joined names.
    QStringList tabellen() const override
    {
        return {QStringLiteral("auft"), QStringLiteral("auftkopf"), QStringLiteral("anlage"), QStringLiteral("abam"),
                QStringLiteral("kund"), QStringLiteral("stat")};
    }

    // A new filter with nothing set but the day. Without further settings it limits neither works
    // nor office, which is why the cases below change just the one field they are about.
    Listenfilter filter() const
    {
        Listenfilter f;
        f.heute = kHeute;
        return f;
    }

    // A failed reading is recorded as a test failure and gives an empty list, so the caller runs
    // on. A test that then indexes into the rows must first assert their number.
    vz::anfr::Anfrageliste lesen(const Listenfilter &f)
    {
        auto r = anfragelisteLesen(form(), f);
        // The message is evaluated even when the check passes, so the error may be asked for only
        // if there is one.
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : vz::test::text(r.error()));
        return r.ok() ? *r : vz::anfr::Anfrageliste{};
    }
};

} // namespace

TEST_P(AnfragelisteLesen, StatusboxenUndSonderfilterWaehlenDieZeilen)
{
    // One request for each status 1 to 10, plus 11 and 12 for the edge of the wish date: 11 was
    // due yesterday, 12 is due today. Request 5 carries the cancellation wish, 4 is unread, and 7
    // has a past wish date in a status that does not count as overdue.
    speichern(QStringLiteral("auft"),
              {anfrage(1, 1), anfrage(2, 2), anfrage(3, 3), anfrage(4, 4, {{QStringLiteral("ungelesen"), true}}),
               anfrage(5, 5, {{QStringLiteral("stornieren"), true}}), anfrage(6, 6),
               anfrage(7, 7, {{QStringLiteral("wunschdat"), QDate(2026, 3, 1)}}),
               anfrage(8, 8), anfrage(9, 9, {{QStringLiteral("wunschdat"), QDate(2026, 3, 1)}}),
               anfrage(10, 10), anfrage(11, 4, {{QStringLiteral("wunschdat"), QDate(2026, 3, 15)}}),
               anfrage(12, 6, {{QStringLiteral("wunschdat"), QDate(2026, 3, 16)}})});
    // An empty set of statuses means no box is ticked, which still hides 1 and 2. The cancellation
    // wish of request 5 joins the boxes 3 and 4 but not 6. A special filter narrows the boxes and
    // does not widen them: request 4 is unread, yet box 3 with new feedback gives nothing, as its
    // status is 4.
    struct Fall {
        const char *name;
        QSet<int> stati;
        Sonderfilter sonder;
        QList<qint64> erwartet;
    } faelle[] = {
        {"no box: 3 to 10, never 1 and 2", {}, Sonderfilter::Keiner, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Freigabe: with the cancellation wish in 5", {3}, Sonderfilter::Keiner, {3, 5}},
        {"exportiert: the wish too", {4}, Sonderfilter::Keiner, {4, 5, 11}},
        {"Freigabe and übernommen: the wish by its own status", {3, 5}, Sonderfilter::Keiner, {3, 5}},
        {"in Arbeit alone: no wish", {6}, Sonderfilter::Keiner, {6, 12}},
        {"new feedback without boxes", {}, Sonderfilter::NeueRueckmeldungen, {4}},
        {"new feedback within the boxes", {3}, Sonderfilter::NeueRueckmeldungen, {}},
        {"overdue: past wish date, not 7", {}, Sonderfilter::Terminueberschreitung, {9, 11}},
    };
    // Each case starts from a fresh filter, so no box or special filter carries over from the case
    // before.
    for (const Fall &f : faelle) {
        Listenfilter fl = filter();
        fl.stati = f.stati;
        fl.sonder = f.sonder;
        EXPECT_EQ(nummern(lesen(fl)), f.erwartet) << f.name;
    }
}

TEST_P(AnfragelisteLesen, WerkAmtDatumUndSuchtextFiltern)
{
    // The office's name is stored only here. Request 1 can be found by "flächenamt" only if the
    // search looks at the joined name and not just at the columns of auft.
    speichern(QStringLiteral("abam"), {{{QStringLiteral("abam_nr"), QStringLiteral("A1")},
                                        {QStringLiteral("bez"), QStringLiteral("Grünflächenamt Nord")}}});
    // All four have status 3, so the status does not decide any case. Requests 3 and 4 have no
    // works, 1 and 3 were never printed, and the creation dates run from 02.03. to 05.03.2026.
    speichern(QStringLiteral("auft"),
              {anfrage(1, 3, {{QStringLiteral("firm_nr"), QStringLiteral("1")}, {QStringLiteral("abam_nr"), QStringLiteral("A1")}}),
               anfrage(2, 3, {{QStringLiteral("firm_nr"), QStringLiteral("2")},
                              {QStringLiteral("druckdat"), QDate(2026, 3, 10)},
                              {QStringLiteral("auft_text"), QStringLiteral("Laterne defekt")}}),
               anfrage(3, 3, {{QStringLiteral("wunschdat"), QDate(2026, 4, 2)}}),
               anfrage(4, 3, {{QStringLiteral("druckdat"), QDate(2026, 3, 20)}})});
    // Each case brings a function that changes the fresh filter. Rows without works stay visible
    // when the works are limited, so "1" hides only request 2.
    struct Fall {
        const char *name;
        std::function<void(Listenfilter &)> setzen;
        QList<qint64> erwartet;
    } faelle[] = {
        {"works 1 only: works 2 hidden, none shown", [](Listenfilter &f) { f.firmen = QStringLiteral("1"); }, {1, 3, 4}},
        {"all works", [](Listenfilter &f) { f.firmen = QStringLiteral("*"); }, {1, 2, 3, 4}},
        {"office A1", [](Listenfilter &f) { f.abamNr = QStringLiteral("A1"); }, {1}},
        {"printed from the 11th: never printed ones drop",
         [](Listenfilter &f) {
             // With a lower bound of 11.03. on the print date, request 2 (10.03.) falls out, and
             // so do 1 and 3, whose print date is empty. Only request 4, printed on 20.03., is
             // left.
             f.datumsfeld = QStringLiteral("druckdat");
             f.von = QDate(2026, 3, 11);
         },
         {4}},
        {"printed up to the 15th: an empty date passes",
         [](Listenfilter &f) {
             // The upper bound treats an empty date the other way round: 1 and 3 pass it, 2 passes
             // with 10.03., and 4 drops with 20.03. An empty date thus acts like one before every
             // bound.
             f.datumsfeld = QStringLiteral("druckdat");
             f.bis = QDate(2026, 3, 15);
         },
         {1, 2, 3}},
        {"created between the 3rd and 4th", [](Listenfilter &f) { f.von = QDate(2026, 3, 3), f.bis = QDate(2026, 3, 4); },
         {2, 3}},
        {"search in the text, any case", [](Listenfilter &f) { f.suchtext = QStringLiteral(" laterne "); }, {2}},
        {"search in the office's name", [](Listenfilter &f) { f.suchtext = QStringLiteral("flächenamt"); }, {1}},
        {"search by day and month", [](Listenfilter &f) { f.suchtext = QStringLiteral("02.04"); }, {3}},
        {"search by the whole date", [](Listenfilter &f) { f.suchtext = QStringLiteral("20.03.2026"); }, {4}},
    };
    // A case without its own date field filters by the creation date. From 03.03. to 04.03. that
    // gives requests 2 and 3, so both bounds are included.
    for (const Fall &f : faelle) {
        Listenfilter fl = filter();
        f.setzen(fl);
        EXPECT_EQ(nummern(lesen(fl)), f.erwartet) << f.name;
    }
}

// Five requests, each built so that one rule for the kind, the client, the red row or the mark has
// to win over another. The list is then compared row by row, and one row also column by column.
TEST_P(AnfragelisteLesen, ZeilenwerteMitArtAuftraggeberUndMarken)
{
    // The name is longer than the column. "Tiefbauamt der " is cut after 15 characters, with its
    // last blank kept.
    speichern(QStringLiteral("abam"), {{{QStringLiteral("abam_nr"), QStringLiteral("A1")},
                                        {QStringLiteral("bez"), QStringLiteral("Tiefbauamt der Stadt Musterhausen")}}});
    // Both name parts are joined with a blank and then cut to 15 characters, which turns "Meier
    // Gartenbau GmbH" into "Meier Gartenbau".
    speichern(QStringLiteral("kund"), {{{QStringLiteral("kund_nr"), QStringLiteral("K1")},
                                        {QStringLiteral("name1"), QStringLiteral("Meier")},
                                        {QStringLiteral("name2"), QStringLiteral("Gartenbau GmbH")}}});
    speichern(QStringLiteral("stat"), {{{QStringLiteral("stat_nr"), QStringLiteral("S1")},
                                        {QStringLiteral("bez"), QStringLiteral("In Prüfung")}}});
    // The order D-1 has kz set. Request 4 refers to this order and has no dauer of its own, so its
    // kind D can only come from the order's header.
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("D-1")}, {QStringLiteral("kz"), true}}});
    // Request 1 gets its attachment mark from this row, while request 4 gets it from its own
    // column anlagen. Both sources must count.
    speichern(QStringLiteral("anlage"), {{{QStringLiteral("anlage_nr"), 1}, {QStringLiteral("anfrage_nr"), 1}}});
    // Request 2 shows that a customer gives kind X, request 3 that dauer wins over the customer.
    // Request 3 is overdue and still shows the price request mark, though its row is red. Request
    // 4 adds svers to sbekannt, and there the catalogue mark wins. Request 5 names an office that
    // does not exist.
    speichern(QStringLiteral("auft"),
              {anfrage(1, 4, {{QStringLiteral("abam_nr"), QStringLiteral("A1")},
                              {QStringLiteral("stat_nr"), QStringLiteral("S1")},
                              {QStringLiteral("wunschdat"), QDate(2026, 3, 15)},
                              {QStringLiteral("auft_text"), QStringLiteral("Erste;Zeile\r\nzweite")}}),
               anfrage(2, 7, {{QStringLiteral("kund_nr"), QStringLiteral("K1")}, {QStringLiteral("wunschdat"), QDate(2026, 3, 1)}}),
               anfrage(3, 5, {{QStringLiteral("kund_nr"), QStringLiteral("K1")}, {QStringLiteral("dauer"), true},
                              {QStringLiteral("sbekannt"), QStringLiteral("1")}, {QStringLiteral("wunschdat"), QDate(2026, 3, 1)}}),
               anfrage(4, 6, {{QStringLiteral("auft_nr"), QStringLiteral("D-1")}, {QStringLiteral("svers"), QStringLiteral("1")},
                              {QStringLiteral("sbekannt"), QStringLiteral("1")}, {QStringLiteral("anlagen"), QStringLiteral("x")},
                              {QStringLiteral("eilauftrag"), true}}),
               anfrage(5, 3, {{QStringLiteral("abam_nr"), QStringLiteral("FEHLT")}})});
    const auto l = lesen(filter());
    // The loop below reads five rows by index and must not start with fewer.
    ASSERT_EQ(l.zeilen.size(), 5);
    // Expected values in the order of the request numbers. A client that is missing or unknown is
    // 15 blanks, not an empty text, so the column keeps its width.
    struct Erwartet {
        const char *art, *auftraggeber;
        bool anlage, rot;
        Marke marke;
    } erwartet[] = {
        {"E", "Tiefbauamt der ", true, true, Marke::Ueberfaellig},
        {"X", "Meier Gartenbau", false, false, Marke::Keine},
        {"D", "Meier Gartenbau", false, true, Marke::Preisanfrage},
        {"D", "               ", true, false, Marke::Katalog},
        {"E", "               ", false, false, Marke::Keine},
    };
    for (int i = 0; i < 5; ++i) {
        const Anfragezeile &z = l.zeilen.at(i);
        EXPECT_EQ(z.art, QString::fromLatin1(erwartet[i].art)) << i;
        EXPECT_EQ(z.auftraggeber, QString::fromUtf8(erwartet[i].auftraggeber)) << i;
        EXPECT_EQ(z.anlage, erwartet[i].anlage) << i;
        EXPECT_EQ(z.rot, erwartet[i].rot) << i;
        EXPECT_EQ(z.marke, erwartet[i].marke) << i;
    }
    // The columns as text, in their fixed order. The semicolon and the line break in the request
    // text each become one blank, the number is padded to six places, and the wish date appears
    // twice: readable as 15.03.2026 and, near the end, as 20260315, which sorts as text.
    const QStringList s = l.zeilen.front().spalten();
    EXPECT_EQ(s, (QStringList{QStringLiteral("In Prüfung"), QString(), QString(), QStringLiteral("15.03.2026"), QString(),
                              QStringLiteral("Erste Zeile zweite"), QStringLiteral("E"), QString(), QStringLiteral("     1"),
                              QStringLiteral("Tiefbauamt der "), QString(), QString(), QStringLiteral("S1"),
                              QStringLiteral("4"), QString(), QString(), QStringLiteral("20260315"), QString()}));
    // Only request 4 has eilauftrag set; its fifth column is "1", where the same column of request
    // 1 is empty.
    EXPECT_EQ(l.zeilen.at(3).spalten().at(4), QStringLiteral("1")) << "urgent";
}

TEST_P(AnfragelisteLesen, StatusreparaturSpeichertUndMeldet)
{
    // Headers that point back to requests 1, 2, 4 and 5. Request 3 has none, so nothing proves
    // that it was taken over.
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("26-0001")}, {QStringLiteral("anfrage_nr"), 1}},
                                           {{QStringLiteral("auft_nr"), QStringLiteral("26-0002")}, {QStringLiteral("anfrage_nr"), 2}},
                                           {{QStringLiteral("auft_nr"), QStringLiteral("26-0004")}, {QStringLiteral("anfrage_nr"), 4}},
                                           {{QStringLiteral("auft_nr"), QStringLiteral("26-0005")}, {QStringLiteral("anfrage_nr"), 5}}});
    // Two ways lead to a repair from status 3: the request names its order itself (-1-), or only
    // the order's header names the request (-2-). Requests 4 and 5 have a header too, but status 2
    // and an exported request without its own order number are left alone.
    speichern(QStringLiteral("auft"),
              {anfrage(1, 3, {{QStringLiteral("auft_nr"), QStringLiteral("26-0001")}}), // -1-
               anfrage(2, 3),                                                          // -2-
               anfrage(3, 3),                                                          // no header: stays
               anfrage(4, 2),                                                          // status 2: never touched
               anfrage(5, 4)});                                                        // exported without order: stays
    oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
    Listenfilter f = filter();
    // With box 3 ticked, the repaired requests must be missing from the result. This shows that
    // the rows are judged by their status after the repair.
    f.stati = {3};
    const auto l = lesen(f);
    EXPECT_EQ(nummern(l), (QList<qint64>{3})) << "the repaired ones are in status 5 now";
    // Each entry is the number padded to six places, the way it was found, and a closing blank.
    // The blank matters, because the message strings the entries together without a separator.
    EXPECT_EQ(l.reparaturen, (QStringList{QStringLiteral("     1 -1- "), QStringLiteral("     2 -2- ")}));
    EXPECT_EQ(reparaturMeldung(l.reparaturen),
              QStringLiteral("Anfragen Status nach Prüfung geändert: \n\n     1 -1-      2 -2- "));
    EXPECT_TRUE(l.reparaturFehler.isEmpty());

    // The new status is stored together with a dated note in skfztyp. Both are checked in the
    // database, since the list alone would not show whether anything was saved.
    for (int nr : {1, 2}) {
        EXPECT_EQ(gespeichertZahl(QStringLiteral("auft"), QStringLiteral("status"), gleich("anfrage_nr", nr)), 5) << nr;
        EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("skfztyp"), gleich("anfrage_nr", nr)).value(0).toString().trimmed(),
                  QStringLiteral("Status auf 5 - 16.03.2026"))
            << nr;
    }
    // In the second way the repair also fills in the order number it found through the header.
    // Afterwards the request names its order itself.
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("auft_nr"), gleich("anfrage_nr", 2)).value(0).toString().trimmed(),
              QStringLiteral("26-0002"));
    // An empty note proves that the repair did not write to these rows at all, not merely that
    // their status came out the same.
    for (int nr : {3, 4, 5})
        EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("skfztyp"), gleich("anfrage_nr", nr)).value(0).toString().trimmed(),
                  QString())
            << nr;
    EXPECT_EQ(gespeichertZahl(QStringLiteral("auft"), QStringLiteral("status"), gleich("anfrage_nr", 4)), 2);

    // a second build repairs nothing
    EXPECT_TRUE(lesen(f).reparaturen.isEmpty());
}

// The same repair with a web table beside the local one. It first runs with the table present,
// then with the table dropped, to show that a failed report to the web does not undo what was
// stored locally.
TEST_P(AnfragelisteLesen, StatusreparaturMeldetDieWebzeilenNachDemCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    // Both web rows start with status 3 and no order number, so each later difference comes from
    // the repair.
    const auto web = vz::test::mariaDbAnfragetabelle({{1, QStringLiteral(""), 3}, {2, QStringLiteral(""), 3}});
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    // Points the web connection at the test server. This must be set before the reading that is to
    // report there.
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("26-0001")}, {QStringLiteral("anfrage_nr"), 1}},
                                           {{QStringLiteral("auft_nr"), QStringLiteral("26-0002")}, {QStringLiteral("anfrage_nr"), 2}}});
    speichern(QStringLiteral("auft"), {anfrage(1, 3, {{QStringLiteral("auft_nr"), QStringLiteral("26-0001")}}), anfrage(2, 3)});
    Listenfilter f = filter();
    // Switches the web report on; the other tests leave it off and need no web server.
    f.webauftrag = true;
    const auto l = lesen(f);
    EXPECT_EQ(l.reparaturen.size(), 2);
    EXPECT_TRUE(l.webFehler.isEmpty()) << l.webFehler.join(u'\n').toStdString();
    // Read straight from the server. Both rows have status 5 and count as unread, but only request
    // 2 received an order number: the repair found that number itself, while request 1 already had
    // one locally and reports just the status.
    EXPECT_EQ(vz::test::mariaDbColumn(QStringLiteral("SELECT concat(status, '/', auft_nr, '/', ungelesen) FROM auft "
                                                     "ORDER BY anfrage_nr")),
              (QStringList{QStringLiteral("5//1"), QStringLiteral("5/26-0002/1")}));

    // without the web table the local repair stays and the refusal is named
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("DROP TABLE auft")).exitCode, 0);
    // A new request is needed here, because 1 and 2 now have status 5 and would not be repaired
    // again.
    speichern(QStringLiteral("auftkopf"), {{{QStringLiteral("auft_nr"), QStringLiteral("26-0003")}, {QStringLiteral("anfrage_nr"), 3}}});
    speichern(QStringLiteral("auft"), {anfrage(3, 3)});
    const auto ohne = lesen(f);
    EXPECT_EQ(ohne.reparaturen, QStringList{QStringLiteral("     3 -2- ")});
    // The failure comes back as a text naming the request and does not make the reading fail:
    // lesen() still gets a list, with the local repair in it.
    EXPECT_EQ(ohne.webFehler,
              QStringList{QStringLiteral("Der Status der Anfrage 3 konnte nicht an die Webdatenbank gemeldet werden.")});
    EXPECT_EQ(gespeichertZahl(QStringLiteral("auft"), QStringLiteral("status"), gleich("anfrage_nr", 3)), 5);
}

// The caption depends on three things in order: the cancellation wish comes first, then whether
// there is an order to attach to, then the kind. No database is involved, so the cases run once
// and not per engine.
TEST(Anfrageknopfzustand, UebernahmetextNachArtUndAuftrag)
{
    // If an order is chosen in the form, its kind decides the caption and not that of the request:
    // a request of kind E with chosen order B7 of kind D reads "Dauerauftrag". The last case has
    // an order and the wish, and the wish wins. Each doubled backslash in the source is one in the
    // caption.
    struct Fall {
        const char *art, *auftNr, *gewaehlt, *gewaehlteArt;
        bool stornieren;
        const char *text, *tip;
    } faelle[] = {
        {"E", "", "", "", false, "Neuer Einzelauftra\\<g", "Markierte Anfrage wird als neuer Auftrag übernommen"},
        {"E", "A1", "", "", false, "Neue Disposition Einzelauftra\\<g", "Markierte Anfrage wird als Disposition zum Auftrag übernommen"},
        {"D", "", "", "", false, "Neuer Dauerauftra\\<g", "Markierte Anfrage wird als neuer Auftrag übernommen"},
        {"D", "A1", "", "", false, "Neue Disposition Dauerauftra\\<g", "Markierte Anfrage wird als Disposition zum Auftrag übernommen"},
        {"X", "", "", "", false, "Neuer Externauftra\\<g", "Markierte Anfrage wird als neuer Externauftrag übernommen"},
        {"X", "A1", "", "", false, "Neue Disposition Externauftra\\<g", "Markierte Anfrage wird als Disposition zum Auftrag übernommen"},
        {"E", "", "B7", "D", false, "Neue Disposition Dauerauftra\\<g", "Markierte Anfrage wird als Disposition zum Auftrag übernommen"},
        {"D", "", "B7", "X", false, "Neue Disposition Externauftra\\<g", "Markierte Anfrage wird als Disposition zum Auftrag übernommen"},
        {"E", "A1", "", "", true, "\\<Anfrage stornieren", "Markierte Anfrage wird storniert"},
    };
    for (const Fall &f : faelle) {
        Anfragezeile z;
        z.status = 3;
        z.art = QString::fromLatin1(f.art);
        z.auftNr = QString::fromLatin1(f.auftNr);
        z.stornieren = f.stornieren;
        Maskenlage lage;
        lage.gewaehlterAuftrag = QString::fromLatin1(f.gewaehlt);
        lage.gewaehlteArt = QString::fromLatin1(f.gewaehlteArt);
        const Knopfzustand k = knopfzustand(z, lage);
        EXPECT_EQ(k.uebernahmeText, QString::fromUtf8(f.text)) << f.art << f.auftNr << f.gewaehlt;
        EXPECT_EQ(k.uebernahmeTip, QString::fromUtf8(f.tip)) << f.art << f.auftNr << f.gewaehlt;
        // A text counts as present if its first character is not the terminating zero. The info is
        // on as soon as the request or the form names an order, even for the request that is to be
        // cancelled.
        EXPECT_EQ(k.info, *f.auftNr || *f.gewaehlt);
    }
}

// One line per situation with the nine switches side by side, so it is visible which of them a
// status, a price request or a closed year turns off.
TEST(Anfrageknopfzustand, FreigabeNachStatusPreisanfrageUndVorjahr)
{
    struct Fall {
        const char *name;
        int status;
        bool preis, lfdJahr;
        // The text of the feedback status. It matters by its content: "  StorNIEren" closes the
        // feedback text and the status combo, although status 5 alone leaves both open. Leading
        // blanks and case are ignored.
        const char *statBez;
        // take-over, price, work done, reject, feedback, refresh, order lookup, text editable, status combo
        bool erwartet[9];
        const char *ablehnen;
    } faelle[] = {
        {"released", 3, false, true, "", {1, 0, 1, 1, 1, 1, 1, 0, 1}, "\\<Ablehnen"},
        {"exported", 4, false, true, "", {1, 0, 1, 1, 1, 1, 1, 0, 1}, "\\<Ablehnen"},
        {"taken over: feedback text open", 5, false, true, "", {1, 0, 1, 1, 1, 1, 0, 1, 1}, "\\<Ablehnen"},
        {"rejected", 8, false, true, "", {1, 0, 1, 1, 1, 1, 0, 0, 1}, "\\<Freigeben"},
        {"cancelled: no status combo", 10, false, true, "", {1, 0, 1, 1, 1, 1, 0, 0, 0}, "\\<Freigeben"},
        {"price request", 3, true, true, "", {0, 1, 0, 0, 0, 1, 1, 0, 1}, "\\<Ablehnen"},
        {"closed year", 3, false, false, "", {0, 0, 0, 0, 1, 0, 1, 0, 1}, "\\<Ablehnen"},
        {"closed year, price request", 3, true, false, "", {0, 0, 0, 0, 0, 0, 1, 0, 1}, "\\<Ablehnen"},
        {"feedback status reads stornieren", 5, false, true, "  StorNIEren", {1, 0, 1, 1, 1, 1, 0, 0, 0}, "\\<Ablehnen"},
    };
    // In these cases a price request swaps take-over for the price button and also closes work
    // done, reject and feedback. A closed year switches off even the price button and the refresh,
    // while the order lookup stays open in status 3.
    for (const Fall &f : faelle) {
        Anfragezeile z;
        z.status = f.status;
        z.art = QStringLiteral("E");
        z.preisanfrage = f.preis;
        z.statBez = QString::fromLatin1(f.statBez);
        Maskenlage lage;
        lage.lfdJahr = f.lfdJahr;
        const Knopfzustand k = knopfzustand(z, lage);
        // The order here must match the columns of the table above. The compiler cannot notice a
        // swap, since all nine are plain bool; a failure prints the index as "#" and the number.
        const bool ist[9] = {k.uebernahme,   k.preisanfrage, k.arbeitErledigt, k.ablehnen,     k.rueckmeldung,
                             k.aktualisieren, k.auftragSuche, k.rueckmeldetext, k.statusAuswahl};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(ist[i], f.erwartet[i]) << f.name << " #" << i;
        EXPECT_EQ(k.ablehnenText, QString::fromLatin1(f.ablehnen)) << f.name;
        // Printing is open in every case of the table, closed years included.
        EXPECT_TRUE(k.druckAnfrage && k.druckListe) << f.name;
    }
}

// Runs each TEST_P of this file once per engine, with the engine in the test's name. The two TEST
// cases on the button state are not affected.
INSTANTIATE_TEST_SUITE_P(Engines, AnfragelisteLesen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
