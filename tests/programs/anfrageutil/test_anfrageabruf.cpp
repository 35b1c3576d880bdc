// The pulls of requests from the web request database and the second request
// database (both the loopback MariaDB here) into the local tables on both
// engines; the re-queue and status push of the desk; the watch of the second
// database with a fake timer.

#include "tests/programs/bhtest.h"

#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/anfrageutil/anfrageabruf.h"
#include "programs/umgebung/installation.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;
using vz::ui::Answer;

namespace {

// The web side's own tables. Logicals are plain INT and most columns may be null, so the pull has
// to convert values. `exportiert` marks what has been pulled and defaults to 0, so a line inserted
// without naming it counts as not yet fetched. `anlage` has no such mark: attachments go with
// their request.
const QString kWebTabellen = QStringLiteral(
    "CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, status INT, datum DATE, auft_text TEXT, auft_nr VARCHAR(20), "
    "rueckemail VARCHAR(100), dauer INT, eilauftrag INT, kund_nr VARCHAR(10), auftlimit DECIMAL(10,2), "
    "wunschdat DATE, zusatz1 VARCHAR(250), nur_im_web VARCHAR(10), exportiert INT DEFAULT 0) CHARACTER SET utf8mb4;"
    "CREATE TABLE anlage (anlage_nr INT PRIMARY KEY, bez VARCHAR(100), anhang LONGBLOB, anfrage_nr INT) "
    "CHARACTER SET utf8mb4;"
    "CREATE TABLE auftkarb (anfrage_nr INT, lfd_nr INT, pos VARCHAR(10), karb_nr VARCHAR(10), bez VARCHAR(100), "
    "menge DECIMAL(15,2), gpreis DECIMAL(12,2), text TEXT, exportiert INT DEFAULT 0, PRIMARY KEY (anfrage_nr, lfd_nr)) "
    "CHARACTER SET utf8mb4;");

// Three requests offered (10, 11, 12), one still being made on the web (13,
// status 2) and one already pulled (14).
const QString kWebZeilen = QStringLiteral(
    "INSERT INTO auft VALUES "
    "(10, 3, '2026-03-02', 'Bank am Weiher \\'neu\\' streichen; \"grün\" -- ok', '', 'a@b.de', 1, 0, 'K1', 1234.5, "
    "'2026-04-30', 'Größe ß €', 'x', 0),"
    "(11, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0),"
    "(12, 3, '2026-03-05', 'Laterne', '', '', 0, 1, '', 0, NULL, '', '', 0),"
    "(13, 2, '2026-03-05', 'noch nicht frei', '', '', 0, 0, '', 0, NULL, '', '', 0),"
    "(14, 3, '2026-03-01', 'schon geholt', '', '', 0, 0, '', 0, NULL, '', '', 1);"
    "INSERT INTO anlage VALUES (501, 'Plan.zip', 'ZIP\\0DATEN', 10), (502, 'Foto \\'Süd\\'.zip', NULL, 10), "
    "(503, 'fremd.zip', 'X', 14);"
    "INSERT INTO auftkarb (anfrage_nr, lfd_nr, pos, karb_nr, bez, menge, gpreis, text) VALUES "
    "(10, 1, '01', 'K100', 'Anstrich', 2.5, 40.25, 'Text ä'), (10, 2, '02', 'K200', NULL, NULL, NULL, NULL), "
    "(14, 1, '01', 'K100', 'alt', 1, 1, '');");

// A row for the local `auft` with just the columns these tests care about. The default date lies
// in the business year set in SetUp, so the date rule of the status push accepts it unless a case
// passes an older one.
RowValues lokaleAnfrage(int nr, int status, const char *text, const char *auftNr = "", QDate datum = QDate(2026, 1, 10))
{
    return {{QStringLiteral("anfrage_nr"), nr},
            {QStringLiteral("status"), status},
            {QStringLiteral("auft_text"), QString::fromUtf8(text)},
            {QStringLiteral("auft_nr"), QString::fromLatin1(auftNr)},
            {QStringLiteral("datum"), datum}};
}

class AnfrageAbruf : public BhTest {
protected:
    // The local tables have the same names as the three on the web side; `web()` and
    // `exportiert()` read the remote ones, `lokal()` and `nummern()` the local ones.
    QStringList tabellen() const override
    {
        return {QStringLiteral("auft"), QStringLiteral("anlage"), QStringLiteral("auftkarb")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be asked for here before the environment is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        // The status push measures "this year or the last" from this date: with 2026 set,
        // 2025-01-01 still counts and 2024-12-31 does not.
        env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    }

    // The web database with its three tables and rows; `zweite`: the second
    // database (its table `anfragen`) on the same server instead.
    void webDatenbank(bool zweite = false)
    {
        // A skip or a failed assertion in here leaves only this helper. Callers therefore wrap it
        // in ASSERT_NO_FATAL_FAILURE and ask IsSkipped() before they go on.
        VAZIDO_REQUIRE_MARIADB();
        // Both connections lead to the same server, so the two sources differ only in the name of
        // the request table, `auft` or `anfragen`.
        env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
        env.set(QStringLiteral("odbcamexus"), vz::test::mariaDbServer()->dsn);
        // A plain CREATE TABLE fails on a table that already exists, so the script needs a
        // database without these three; the exit code below would show a leftover.
        QString sql = kWebTabellen + kWebZeilen;
        if (zweite)
            sql += QStringLiteral("RENAME TABLE auft TO anfragen;");
        const auto r = vz::test::mariaDbSql(sql);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    }
    static QStringList web(const QString &sql) { return vz::test::mariaDbColumn(sql); }
    // One "number:mark" per request, e.g. "10:1" for a pulled one. The database sorts by the INT
    // column, so value(0) is request 10 in the standard rows. Pass `anfragen` when the second
    // database is set up.
    static QStringList exportiert(const QString &tabelle = QStringLiteral("auft"))
    {
        return web(QStringLiteral("SELECT CONCAT(anfrage_nr, ':', exportiert) FROM %1 ORDER BY anfrage_nr").arg(tabelle));
    }
    // One column of the local rows that match `wo`; without a condition, of the whole table.
    // Callers take value(0), which on an empty list gives an invalid QVariant instead of failing,
    // so row counts are checked separately where they matter.
    QList<QVariant> lokal(const QString &tabelle, const char *feld, const Condition &wo = {})
    {
        return gespeichert(tabelle, QString::fromLatin1(feld), wo);
    }
    // The numbers are sorted as text, which matches their numeric order only while they have the
    // same number of digits: "9" would come after "10".
    QStringList nummern(const QString &tabelle, const char *feld = "anfrage_nr")
    {
        QStringList out;
        for (const QVariant &v : lokal(tabelle, feld))
            out.append(v.toString().trimmed());
        out.sort();
        return out;
    }

    vz::ui::RecordingTransientText notiz;
};

} // namespace

// The plain good case. 10, 11 and 12 come in; 13 stays out for its status 2 and 14 because its
// mark is already 1. Attachments and lines follow their request, so those of 14 stay behind as
// well.
TEST_P(AnfrageAbruf, DerWebabrufUebernimmtDieFreigegebenenAnfragenMitAnlagenUndPositionenUndKennzeichnetSieDanach)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank());
    if (IsSkipped())
        return;
    // the desk's table stays selected and shows the pulled rows
    Cursor &auft = oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"));
    // Selected before the pull so that the checks below can tell whether the pull, which works
    // with cursors of its own, puts the selection back.
    VZ_ASSERT_OK(form().select(QStringLiteral("auft")));
    EXPECT_TRUE(vz::anfr::pruefeweb(form()));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auft"));
    EXPECT_EQ(form().aliases(), QStringList{QStringLiteral("auft")}) << "the working cursors are closed";
    // This cursor was opened before the pull, when there was no request 12 yet. A hit means the
    // desk sees the new rows without opening its table again.
    EXPECT_TRUE(*auft.seek(qint64(12)));

    EXPECT_EQ(nummern(QStringLiteral("auft")), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    const Condition zehn = gleich("anfrage_nr", 10);
    // Quotes, a semicolon and the SQL comment sign must arrive unchanged. The backslashes in the
    // inserted text belong to the SQL literal and are not part of the value.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", zehn).value(0).toString(),
              QStringLiteral("Bank am Weiher 'neu' streichen; \"grün\" -- ok"));
    // Character columns can come back padded with blanks to their width, hence trimmed();
    // auft_text is compared as it stands.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "zusatz1", zehn).value(0).toString().trimmed(), QStringLiteral("Größe ß €"));
    EXPECT_EQ(lokal(QStringLiteral("auft"), "datum", zehn).value(0).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(lokal(QStringLiteral("auft"), "wunschdat", zehn).value(0).toDate(), QDate(2026, 4, 30));
    EXPECT_DOUBLE_EQ(lokal(QStringLiteral("auft"), "auftlimit", zehn).value(0).toDouble(), 1234.5);
    EXPECT_EQ(lokal(QStringLiteral("auft"), "kund_nr", zehn).value(0).toString().trimmed(), QStringLiteral("K1"));
    // logicals: 1 is true, 0 and null false
    struct Logisch {
        int nr;
        bool dauer, eil;
    } logisch[] = {{10, true, false}, {11, false, false}, {12, false, true}};
    // 10 holds 1/0 and 12 holds 0/1, so a mix-up of the two columns would show; 11 is null in
    // both.
    for (const Logisch &l : logisch) {
        EXPECT_EQ(lokal(QStringLiteral("auft"), "dauer", gleich("anfrage_nr", l.nr)).value(0).toBool(), l.dauer) << l.nr;
        EXPECT_EQ(lokal(QStringLiteral("auft"), "eilauftrag", gleich("anfrage_nr", l.nr)).value(0).toBool(), l.eil) << l.nr;
    }
    // nulls become the empty values
    const Condition elf = gleich("anfrage_nr", 11);
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", elf).value(0).toString(), QString());
    EXPECT_FALSE(lokal(QStringLiteral("auft"), "datum", elf).value(0).toDate().isValid());
    EXPECT_DOUBLE_EQ(lokal(QStringLiteral("auft"), "auftlimit", elf).value(0).toDouble(), 0);
    EXPECT_EQ(int(lokal(QStringLiteral("auft"), "status", elf).value(0).toDouble()), 4);

    EXPECT_EQ(nummern(QStringLiteral("anlage"), "anlage_nr"), (QStringList{QStringLiteral("501"), QStringLiteral("502")}));
    // The length is given because the content has a zero byte in the middle: 3 + 1 + 5 = 9 bytes.
    // Without it the expected value would end after "ZIP".
    EXPECT_EQ(lokal(QStringLiteral("anlage"), "anhang", gleich("anlage_nr", 501)).value(0).toByteArray(),
              QByteArray("ZIP\0DATEN", 9));
    EXPECT_EQ(lokal(QStringLiteral("anlage"), "bez", gleich("anlage_nr", 502)).value(0).toString().trimmed(),
              QStringLiteral("Foto 'Süd'.zip"));
    // No condition, so this counts the whole table: the two lines of 10 and not the one of 14.
    EXPECT_EQ(lokal(QStringLiteral("auftkarb"), "bez").size(), 2);
    EXPECT_DOUBLE_EQ(lokal(QStringLiteral("auftkarb"), "gpreis", gleich("lfd_nr", 1)).value(0).toDouble(), 40.25);
    EXPECT_EQ(lokal(QStringLiteral("auftkarb"), "bez", gleich("lfd_nr", 2)).value(0).toString().trimmed(), QString());

    // exactly the copied requests and lines are marked
    EXPECT_EQ(exportiert(), (QStringList{QStringLiteral("10:1"), QStringLiteral("11:1"), QStringLiteral("12:1"),
                                         QStringLiteral("13:0"), QStringLiteral("14:1")}));
    EXPECT_EQ(web(QStringLiteral("SELECT CONCAT(anfrage_nr, '/', lfd_nr, ':', exportiert) FROM auftkarb "
                                 "ORDER BY anfrage_nr, lfd_nr")),
              (QStringList{QStringLiteral("10/1:1"), QStringLiteral("10/2:1"), QStringLiteral("14/1:0")}));

    // nothing new: nothing fetched, nothing said
    EXPECT_FALSE(vz::anfr::pruefeweb(form()));
    // The return value alone does not tell an idle pull from a failed one, as both give false; a
    // failed one leaves a box.
    EXPECT_TRUE(boxes().isEmpty());
}

// A request offered again replaces the local one with all that hangs on it. Local changes to the
// request are lost in this, and rows gone from the web are gone here too.
TEST_P(AnfrageAbruf, EinErneuterAbrufErsetztAnfrageAnlagenUndPositionenStattSieZuVerdoppeln)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank());
    if (IsSkipped())
        return;
    // Fatal on failure, since the rest needs the rows of this first pull.
    ASSERT_TRUE(vz::anfr::pruefeweb(form()));
    // the yard answered locally; the web side changed the request and offers it again
    ASSERT_EQ(form().execute(Query(QStringLiteral("UPDATE {auft} SET \"status\" = 5, \"stat_nr\" = 'S1' "
                                                  "WHERE \"anfrage_nr\" = 10")))
                  .value(),
              1);
    // Three changes at once: the request gets a new text, one of its two attachments disappears
    // and both lines are renamed. Resetting `exportiert` is what offers the request again.
    const auto r = vz::test::mariaDbSql(QStringLiteral(
        "UPDATE auft SET auft_text = 'geändert', exportiert = 0 WHERE anfrage_nr = 10;"
        "DELETE FROM anlage WHERE anlage_nr = 502; UPDATE auftkarb SET bez = 'neu', exportiert = 0 WHERE anfrage_nr = 10;"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();

    EXPECT_TRUE(vz::anfr::pruefeweb(form()));
    const Condition zehn = gleich("anfrage_nr", 10);
    // Comparing the whole list also catches a second row for request 10, which value(0) would
    // hide.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", zehn), QList<QVariant>{QStringLiteral("geändert")});
    EXPECT_EQ(int(lokal(QStringLiteral("auft"), "status", zehn).value(0).toDouble()), 3) << "the web values";
    // The web table has no `stat_nr`, so the pull has no value for it. That the local 'S1' is gone
    // shows the row is built anew and not merely updated in the columns both sides share.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "stat_nr", zehn).value(0).toString().trimmed(), QString());
    // 502 was deleted on the web only. It vanishes here because the attachments of the request are
    // replaced as a set.
    EXPECT_EQ(nummern(QStringLiteral("anlage"), "anlage_nr"), QStringList{QStringLiteral("501")});
    EXPECT_EQ(lokal(QStringLiteral("auftkarb"), "bez", zehn).size(), 2);
    for (const QVariant &bez : lokal(QStringLiteral("auftkarb"), "bez", zehn))
        EXPECT_EQ(bez.toString().trimmed(), QStringLiteral("neu"));
    EXPECT_EQ(nummern(QStringLiteral("auft")).size(), 3) << "the others stay as they were";
    EXPECT_EQ(exportiert().value(0), QStringLiteral("10:1"));
}

// The local write is all or nothing: when the lines are refused, the requests and attachments of
// the same pull must be undone too, and the web must go on offering everything.
TEST_P(AnfrageAbruf, EinLokalerFehlerLaesstAllesWieEsWarUndDieWebzeilenBeiNull)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank());
    if (IsSkipped())
        return;
    // request 12 was pulled before; attachment 501 belongs locally to another request; the catalogue lines are
    // refused
    speichern(QStringLiteral("auft"), {lokaleAnfrage(12, 5, "lokal übernommen"), lokaleAnfrage(30, 3, "andere")});
    speichern(QStringLiteral("anlage"), {{{QStringLiteral("anlage_nr"), 501}, {QStringLiteral("anfrage_nr"), 30},
                                          {QStringLiteral("bez"), QStringLiteral("lokal.zip")}}});
    // From here on the local table refuses inserts, until ablehnenBeenden() is called below.
    ablehnen(QStringLiteral("auftkarb"), QStringLiteral("INSERT"));

    EXPECT_FALSE(vz::anfr::pruefeweb(form()));
    ASSERT_EQ(boxes().size(), 1);
    // Only the start is compared, because what follows the colon is not fixed by this test and may
    // differ between the engines.
    EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Die abgerufenen Anfragen konnten nicht gespeichert werden: ")))
        << boxes().front().toStdString();
    // 12 would have been replaced and 10 and 11 added. Finding just 12 and 30, with the old text
    // in 12, shows that the removal was taken back as well as the inserts.
    EXPECT_EQ(nummern(QStringLiteral("auft")), (QStringList{QStringLiteral("12"), QStringLiteral("30")}));
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", gleich("anfrage_nr", 12)),
              QList<QVariant>{QStringLiteral("lokal übernommen")});
    EXPECT_EQ(nummern(QStringLiteral("anlage"), "anlage_nr"), QStringList{QStringLiteral("501")});
    EXPECT_TRUE(lokal(QStringLiteral("auftkarb"), "bez").isEmpty());
    // The marks are still 0 because they are set only after the local write has succeeded. Set
    // earlier, they would keep 10, 11 and 12 from being fetched by the next pull.
    EXPECT_EQ(exportiert(), (QStringList{QStringLiteral("10:0"), QStringLiteral("11:0"), QStringLiteral("12:0"),
                                         QStringLiteral("13:0"), QStringLiteral("14:1")}));
    // The failed pull must also close its transaction; one left open would take in whatever the
    // form writes next.
    EXPECT_EQ(form().transactionLevel(), 0);

    // once the local cause is gone the next pull takes them all
    ablehnenBeenden();
    // Drops the recorded error box, so the check for no boxes below speaks of the second pull
    // alone.
    interaction().clear();
    EXPECT_TRUE(vz::anfr::pruefeweb(form()));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(exportiert().mid(0, 3), (QStringList{QStringLiteral("10:1"), QStringLiteral("11:1"), QStringLiteral("12:1")}));
}

// A web attachment whose number another local attachment holds gets the
// next local number, named in the log book; a later pull of its request
// replaces it again, and nothing doubles.
TEST_P(AnfrageAbruf, EineWebanlageMitEinerHierVergebenenNummerBekommtEineNeueUndNichtsVerdoppeltSich)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank());
    if (IsSkipped())
        return;
    speichern(QStringLiteral("auft"), {lokaleAnfrage(30, 3, "andere")});
    speichern(QStringLiteral("anlage"), {{{QStringLiteral("anlage_nr"), 501}, {QStringLiteral("anfrage_nr"), 30},
                                          {QStringLiteral("bez"), QStringLiteral("lokal.zip")}}});
    // Each local attachment as "number:request:name:content", so one comparison covers who owns a
    // number and what is stored under it.
    const auto anlagen = [&] {
        QStringList out;
        for (const QVariant &nr : lokal(QStringLiteral("anlage"), "anlage_nr")) {
            const Condition wo = gleich("anlage_nr", nr.toInt());
            out.append(QStringLiteral("%1:%2:%3:%4")
                           .arg(nr.toInt())
                           .arg(lokal(QStringLiteral("anlage"), "anfrage_nr", wo).value(0).toInt())
                           .arg(lokal(QStringLiteral("anlage"), "bez", wo).value(0).toString().trimmed())
                           .arg(QString::fromLatin1(lokal(QStringLiteral("anlage"), "anhang", wo).value(0).toByteArray())));
        }
        out.sort();
        return out;
    };

    EXPECT_TRUE(vz::anfr::pruefeweb(form()));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    // Converted in the same way as in anlagen(), zero byte included, so both sides can be compared
    // as strings.
    const QString zip = QString::fromLatin1(QByteArray("ZIP\0DATEN", 9));
    // 501 belongs to the local request 30 and stays untouched. The web's 502 is free here and
    // keeps its number, so the web's 501 moves on to 503. The web's own 503 belongs to request 14,
    // which is not pulled, and does not get in the way.
    EXPECT_EQ(anlagen(), (QStringList{QStringLiteral("501:30:lokal.zip:"), QStringLiteral("502:10:Foto 'Süd'.zip:"),
                                      QStringLiteral("503:10:Plan.zip:") + zip}));
    EXPECT_TRUE(logbuch().join(u'\n').contains(
        QStringLiteral("Die Anlage 501 der Anfrage 10 aus dem Web hat die lokale Nummer 503 erhalten")))
        << logbuch().join(u'\n').toStdString();
    EXPECT_EQ(exportiert().value(0), QStringLiteral("10:1"));

    // offered again: replaced, once each
    const auto r = vz::test::mariaDbSql(QStringLiteral("UPDATE auft SET exportiert = 0 WHERE anfrage_nr = 10;"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(vz::anfr::pruefeweb(form()));
    const QStringList wieder = anlagen();
    // Plan.zip is stored here under another number than on the web, so the old copy can't be found
    // by the web's 501, which is request 30's here. It has to go by its request, otherwise there
    // would be four rows.
    ASSERT_EQ(wieder.size(), 3) << wieder.join(u' ').toStdString();
    EXPECT_EQ(wieder.value(0), QStringLiteral("501:30:lokal.zip:"));
    EXPECT_EQ(wieder.value(1), QStringLiteral("502:10:Foto 'Süd'.zip:"));
    // The number is left open: the second pull may give Plan.zip 503 again or another free one.
    EXPECT_TRUE(wieder.value(2).endsWith(QStringLiteral(":10:Plan.zip:") + zip)) << wieder.value(2).toStdString();
}

// Each way a source can fail gives exactly one box and leaves the local tables alone. The loop
// covers missing connections and missing request tables, the part after it a source that breaks
// off halfway.
TEST_P(AnfrageAbruf, OhneVerbindungOderErgebnisEineZeileUndNichtsGeschrieben)
{
    VAZIDO_REQUIRE_MARIADB();
    const vz::test::MariaDbServer &server = *vz::test::mariaDbServer();
    struct Fall {
        const char *was;
        QString quelle;
        // Chooses both the connection that gets `quelle` and the pull that is called, so the two
        // have to match.
        bool zweite;
        QString meldung;
    } faelle[] = {
        {"dead web", server.deadDsn, false,
         QStringLiteral("Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt werden: ") + server.deadDsn},
        {"wrong password", server.wrongPasswordDsn, false,
         QStringLiteral("Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt werden: ")
             + server.wrongPasswordDsn},
        {"no web tables", server.dsn, false, QStringLiteral("Die MySQL-Datenbank liefert zur Zeit kein Ergebnis")},
        {"dead second", server.deadDsn, true, QStringLiteral("Es kann zur Zeit keine Verbindung zur AmexusDB hergestellt werden!")},
        {"no second table", server.dsn, true, QStringLiteral("Die MSSQL-Datenbank liefert zur Zeit kein Ergebnis!")},
    };
    // The two cases without tables rely on the server still being empty, so the loop has to run
    // before the tables are created below.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        interaction().clear();
        env.set(f.zweite ? QStringLiteral("odbcamexus") : QStringLiteral("odbcweb"), f.quelle);
        EXPECT_FALSE(f.zweite ? vz::anfr::pruefeamexus(form()) : vz::anfr::pruefeweb(form()));
        EXPECT_EQ(boxes(), QStringList{f.meldung});
        EXPECT_TRUE(nummern(QStringLiteral("auft")).isEmpty());
    }
    // the web database without its attachment table: nothing of the pull is written
    const auto r = vz::test::mariaDbSql(kWebTabellen + kWebZeilen + QStringLiteral("DROP TABLE anlage;"));
    // The requests themselves can now be read and only the query for the attachments fails. Had
    // the requests been written as they were read, 10 would be here without its files.
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    interaction().clear();
    env.set(QStringLiteral("odbcweb"), server.dsn);
    EXPECT_FALSE(vz::anfr::pruefeweb(form()));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die MySQL-Datenbank liefert zur Zeit kein Ergebnis")});
    EXPECT_TRUE(nummern(QStringLiteral("auft")).isEmpty());
    // Still 0, so the pull can be repeated once the attachment table is back.
    EXPECT_EQ(exportiert().value(0), QStringLiteral("10:0"));
    EXPECT_TRUE(logbuch().join(u'|').contains(QStringLiteral("Fehler bei dem Export zur Datenbank:")));
}

// The second database supplies requests only. A pull from it replaces the local request but must
// leave its attachments, which the web pull would have replaced.
TEST_P(AnfrageAbruf, DieZweiteDatenbankErsetztNurDieAnfrage)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank(true));
    if (IsSkipped())
        return;
    speichern(QStringLiteral("auft"), {lokaleAnfrage(10, 5, "alt")});
    speichern(QStringLiteral("anlage"), {{{QStringLiteral("anlage_nr"), 900}, {QStringLiteral("anfrage_nr"), 10}}});
    // Switches the second database on. `webauftrag` is not set in this test, which is why `web`
    // stays false throughout.
    env.set(QStringLiteral("schnittstelleauftrag"), QStringLiteral("1"));
    // the business year closed: neither pull nor watch
    env.set(QStringLiteral("lfdjahr"), false);
    vz::anfr::Webeingang e = vz::anfr::webEingangLesen(form());
    // The flags alone would not show whether something was fetched and then hidden; the mark of
    // 10, still 0 below, does.
    EXPECT_FALSE(e.amexus || e.beobachten || e.web);
    EXPECT_EQ(exportiert(QStringLiteral("anfragen")).value(0), QStringLiteral("10:0"));

    env.set(QStringLiteral("lfdjahr"), true);
    e = vz::anfr::webEingangLesen(form());
    EXPECT_TRUE(e.amexus);
    EXPECT_TRUE(e.beobachten);
    EXPECT_FALSE(e.web) << "the web module is off";
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    EXPECT_EQ(nummern(QStringLiteral("auft")), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    // A single value, so the local "alt" was replaced and not joined by a second row.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", gleich("anfrage_nr", 10)),
              QList<QVariant>{QStringLiteral("Bank am Weiher 'neu' streichen; \"grün\" -- ok")});
    EXPECT_EQ(lokal(QStringLiteral("auft"), "eilauftrag", gleich("anfrage_nr", 12)).value(0).toBool(), true);
    EXPECT_EQ(nummern(QStringLiteral("anlage"), "anlage_nr"), QStringList{QStringLiteral("900")}) << "kept";
    EXPECT_EQ(exportiert(QStringLiteral("anfragen")),
              (QStringList{QStringLiteral("10:1"), QStringLiteral("11:1"), QStringLiteral("12:1"), QStringLiteral("13:0"),
                           QStringLiteral("14:1")}));
}

// On opening, requests the web holds as exported but which are missing here are offered again, and
// the same call fetches them. This happens only at installations with the matching code and in an
// open business year.
TEST_P(AnfrageAbruf, DieOeffnungBietetFehlendeAnfragenNeuAnUndHoltSieGleichAb)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank());
    if (IsSkipped())
        return;
    // 20 exported but missing here, 21 exported and here, 22 exported in status 4
    const auto r = vz::test::mariaDbSql(QStringLiteral(
        "UPDATE auft SET exportiert = 1; INSERT INTO auft (anfrage_nr, status, auft_text, exportiert) VALUES "
        "(20, 3, 'verloren', 1), (21, 3, 'im Web', 1), (22, 4, 'exportiert', 1);"));
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // 10, 12 and 14 are on the web in status 3 and now marked as exported, so without local copies
    // they would be offered again too. With them here, 20 is the only released request missing.
    speichern(QStringLiteral("auft"), {lokaleAnfrage(21, 3, "lokal"), lokaleAnfrage(10, 3, "lokal"),
                                       lokaleAnfrage(12, 3, "lokal"), lokaleAnfrage(14, 3, "lokal")});
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    env.set(QStringLiteral("lfdjahr"), true);

    // elsewhere: no re-queue, nothing offered
    env.set(QStringLiteral("plz"), 0);
    // With every web request marked as exported, a pull alone finds nothing, so `web` would be
    // true here only if something had been offered again.
    vz::anfr::Webeingang e = vz::anfr::webEingangLesen(form());
    EXPECT_FALSE(e.web);
    EXPECT_FALSE(e.beobachten);
    EXPECT_TRUE(boxes().isEmpty());

    env.set(QStringLiteral("plz"), vz::installationsCode(vz::Installation::AnfragenNeuExport));
    e = vz::anfr::webEingangLesen(form());
    // True because 20 went the whole way within this call: offered again, pulled and marked once
    // more. That is why its mark reads 1 again below.
    EXPECT_TRUE(e.web);
    // 11 is in status 4 and missing too, but only released ones are offered again
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Anfragen Export Neu: \n\n20 - ")});
    EXPECT_TRUE(logbuch().join(u'|').contains(QStringLiteral("Anfragen Export Neu:")));
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", gleich("anfrage_nr", 20)), QList<QVariant>{QStringLiteral("verloren")});
    // 21 exists on both sides with different texts; the local one staying shows it was not fetched
    // again.
    EXPECT_EQ(lokal(QStringLiteral("auft"), "auft_text", gleich("anfrage_nr", 21)), QList<QVariant>{QStringLiteral("lokal")});
    EXPECT_TRUE(lokal(QStringLiteral("auft"), "auft_text", gleich("anfrage_nr", 22)).isEmpty());
    EXPECT_EQ(web(QStringLiteral("SELECT exportiert FROM auft WHERE anfrage_nr IN (20, 21, 22) ORDER BY anfrage_nr")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));

    // the business year closed: no pull at all
    interaction().clear();
    env.set(QStringLiteral("lfdjahr"), false);
    // Offers 21 by hand, so there is something to fetch. The mark still being 0 after the call
    // shows that the closed year stops the pull itself and not just the offering.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("UPDATE auft SET exportiert = 0 WHERE anfrage_nr = 21")).exitCode, 0);
    EXPECT_FALSE(vz::anfr::webEingangLesen(form()).web);
    EXPECT_EQ(web(QStringLiteral("SELECT exportiert FROM auft WHERE anfrage_nr = 21")), QStringList{QStringLiteral("0")});
}

// Pushes local statuses to the web after a question. All web rows start at 3, so every other
// number afterwards comes from here.
TEST_P(AnfrageAbruf, DieAktualisierungSchiebtDieLokalenStaendeInsWebNachFrage)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, status INT);"
                                                  "INSERT INTO auft VALUES (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), "
                                                  "(6, 3), (7, 3);"))
                  .exitCode,
              0);
    // Each row tests one side of a rule: 2 is like 1 but has no order number, 4 and 6 lie on
    // either side of the turn of the year 2024/2025, and 7 is still at 3.
    speichern(QStringLiteral("auft"),
              {lokaleAnfrage(1, 5, "", "A1"), lokaleAnfrage(2, 5, ""), lokaleAnfrage(3, 7, "", "A3"),
               lokaleAnfrage(4, 9, "", "A4", QDate(2024, 12, 31)), lokaleAnfrage(5, 6, "", "A5"),
               lokaleAnfrage(6, 8, "", "", QDate(2025, 1, 1)), lokaleAnfrage(7, 3, "", "A7")});
    const auto webStaende = [] {
        return vz::test::mariaDbColumn(QStringLiteral("SELECT status FROM auft ORDER BY anfrage_nr")).join(u',');
    };

    env.set(QStringLiteral("plz"), 0);
    EXPECT_FALSE(vz::anfr::anfragenAktualisieren(form()));
    EXPECT_TRUE(boxes().isEmpty()) << "asked only where the rule says so";

    env.set(QStringLiteral("plz"), vz::installationsCode(vz::Installation::AnfragenStatusabgleich));
    // The answer has to be ready before the call, because the question is asked and answered
    // inside it.
    interaction().answer(Answer::No);
    EXPECT_FALSE(vz::anfr::anfragenAktualisieren(form()));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Sollen die Webanfragen geprüft werden?")});
    EXPECT_EQ(webStaende(), QStringLiteral("3,3,3,3,3,3,3"));

    interaction().clear();
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(vz::anfr::anfragenAktualisieren(form()));
    // 1 and 5 with an order in 4-6; 3 and 6 done in this year or the last; 4 older; 2 without an order; 7 released
    EXPECT_EQ(webStaende(), QStringLiteral("5,3,7,3,6,8,3"));
    // Just the question; a successful push says nothing more.
    EXPECT_EQ(boxes().size(), 1);

    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->deadDsn);
    interaction().clear();
    // Called directly, this part asks no question, so the connection error is the only box. Its
    // text has "ODBC " before the source, unlike the message of the web pull.
    EXPECT_FALSE(vz::anfr::anfragenStatusAbgleichen(form()));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt "
                                                  "werden: ODBC ")
                                   + vz::test::mariaDbServer()->deadDsn});
}

namespace {

// A timer that runs only when the test says so.
class FakeTakt final : public vz::anfr::Takt {
public:
    // Only notes the start and the interval; nothing is scheduled, so no time passes in the test.
    void starten(int ms) override
    {
        an = true;
        intervall = ms;
    }
    void anhalten() override { an = false; }
    bool laeuft() const override { return an; }
    // Plays one tick. As with a real timer, nothing happens while it is stopped. The callback may
    // stop and restart the timer, which only changes `an`.
    void ablaufen()
    {
        if (an && ablauf)
            ablauf();
    }
    bool an = false;
    int intervall = 0;
};

} // namespace

// The watch stops its timer for the length of a tick, since the question may stay open longer than
// the interval and a second tick would then ask again on top of it. Afterwards it starts the timer
// again, unless the list stayed empty.
TEST_P(AnfrageAbruf, DieBeobachtungDerZweitenDatenbankRuhtWaehrendIhresTicks)
{
    ASSERT_NO_FATAL_FAILURE(webDatenbank(true));
    if (IsSkipped())
        return;
    // Takes 10, 11 and 12 out of the offer, so that the first tick finds nothing new.
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("UPDATE anfragen SET exportiert = 1")).exitCode, 0);
    auto takt = std::make_unique<FakeTakt>();
    // Taken before the pointer is moved away. The reference is good only while the watch keeps the
    // timer, so it must not be used after `beobachtung` is gone.
    FakeTakt &t = *takt;
    vz::anfr::Amexusbeobachtung beobachtung(form(), std::move(takt));
    QList<bool> imTick;
    QList<int> listen{0, 0};
    int gezeigt = 0, umgeschaltet = 0;
    // Stands for reloading the list and returns its number of rows, taken from `listen` in order.
    // It also notes whether the timer was running at that moment.
    beobachtung.listeNeu = [&] {
        imTick.append(t.laeuft());
        return listen.isEmpty() ? 0 : listen.takeFirst();
    };
    beobachtung.alleStatus = [&] { ++umgeschaltet; };
    beobachtung.ersteZeigen = [&] { ++gezeigt; };
    beobachtung.starten();
    EXPECT_EQ(t.intervall, 30000);

    // nothing new: no question, the timer runs on
    t.ablaufen();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(t.laeuft());

    // An assertion in a lambda leaves only the lambda, so the loop wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    const auto anbieten = [](int nr) {
        ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("UPDATE anfragen SET exportiert = 0 WHERE anfrage_nr = %1").arg(nr))
                      .exitCode,
                  0);
    };
    struct Fall {
        const char *was;
        Answer antwort;
        // The row counts of the successive reloads. With {0, 1} the first reload is empty, the
        // watch switches to all statuses, the second finds a row and the first one is shown: one
        // switch, one show. With {0, 0} the second is empty too, so nothing is shown and the timer
        // stays off.
        QList<int> listen;
        int umgeschaltet, gezeigt;
        bool laeuftDanach;
        int angeboten; // the request offered again (status 3 or more)
    } faelle[] = {
        {"no: the list stays", Answer::No, {}, 0, 0, true, 10},
        {"yes, rows at once", Answer::Yes, {2}, 0, 1, true, 11},
        {"yes, rows after all statuses", Answer::Yes, {0, 1}, 1, 1, true, 12},
        {"yes, still empty: off", Answer::Yes, {0, 0}, 1, 0, false, 14},
    };
    // The case that ends with the timer off has to be the last: ablaufen() does nothing on a
    // stopped timer, so a case after it would never get its tick.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_NO_FATAL_FAILURE(anbieten(f.angeboten));
        interaction().clear();
        interaction().answer(f.antwort);
        listen = f.listen;
        imTick.clear();
        umgeschaltet = gezeigt = 0;
        t.ablaufen();
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Es sind neue / geänderte Anfragen vorhanden. Sollen diese "
                                                      "jetzt eingelesen werden?")});
        for (bool lief : imTick)
            EXPECT_FALSE(lief) << "the timer is off during its tick";
        EXPECT_EQ(umgeschaltet, f.umgeschaltet);
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(t.laeuft(), f.laeuftDanach);
    }
}

// How a single source value becomes a local field value, tested without any database. The type of
// the target field decides: null, blank or unreadable input gives that type's empty value, and a
// Character field is filled with blanks to its width.
TEST(AnfrageAbrufWerte, FeldwerteAusDerQuelle)
{
    const auto feld = [](FieldType typ, int breite = 0, int dez = 0) {
        FieldDef f;
        f.name = QStringLiteral("f");
        f.type = typ;
        f.width = breite;
        f.decimals = dez;
        return f;
    };
    // For logicals only 1 counts as true, as a number or as text; 2 is false. Dates are accepted
    // as ISO, as eight digits and in German notation, and a time of day is cut off.
    struct Fall {
        const char *was;
        FieldDef feld;
        QVariant wert, erwartet;
    } faelle[] = {
        {"null text", feld(FieldType::Character, 5), QVariant(QMetaType(QMetaType::QString)), QStringLiteral("     ")},
        {"text", feld(FieldType::Memo), QStringLiteral("ä'ö"), QStringLiteral("ä'ö")},
        {"logical 1", feld(FieldType::Logical), 1, true},
        {"logical 0", feld(FieldType::Logical), 0, false},
        {"logical 2", feld(FieldType::Logical), 2, false},
        {"logical text 1", feld(FieldType::Logical), QStringLiteral("1"), true},
        {"logical null", feld(FieldType::Logical), QVariant(), false},
        {"number text", feld(FieldType::Numeric, 10, 2), QStringLiteral("12.50"), 12.5},
        {"number null", feld(FieldType::Numeric, 10, 2), QVariant(), 0.0},
        {"number no number", feld(FieldType::Numeric, 10, 2), QStringLiteral("abc"), 0.0},
        {"integer", feld(FieldType::Integer), QStringLiteral("42"), 42},
        {"date", feld(FieldType::Date), QDate(2026, 3, 2), QDate(2026, 3, 2)},
        {"date iso text", feld(FieldType::Date), QStringLiteral("2026-03-02"), QDate(2026, 3, 2)},
        {"date web text", feld(FieldType::Date), QStringLiteral("20260302"), QDate(2026, 3, 2)},
        {"date German", feld(FieldType::Date), QStringLiteral("02.03.2026"), QDate(2026, 3, 2)},
        {"date blanks", feld(FieldType::Date), QStringLiteral("        "), QDate()},
        {"date time", feld(FieldType::Date), QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QDate(2026, 3, 2)},
        {"bytes", feld(FieldType::MemoBinary), QByteArray("a\0b", 3), QByteArray("a\0b", 3)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(vz::anfr::alsFeldwert(f.feld, f.wert), f.erwartet);
    }
}

// Runs each TEST_P once per local engine; the web side is MariaDB both times. The value test above
// is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, AnfrageAbruf, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
