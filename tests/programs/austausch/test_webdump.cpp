// The older export on both engines against the test MariaDB: the booking view
// built at every export with the whole order number, the invoice register and
// the attachments refilled in one transaction.

#include "tests/programs/bhtest.h"

#include "programs/austausch/webdump.h"
#include "tests/support/mariadbserver.h"

using namespace vz::db;
using vz::test::BhTest;

namespace {

// The queries passed in select a single expression, joined with CONCAT_WS or CONCAT where several
// fields matter, so one list entry stands for one row of the web database.
QStringList spalte(const QString &sql)
{
    return vz::test::mariaDbColumn(sql);
}

// The rows are stored in the local database of the engine under test, while the export writes to
// the MariaDB that each test names in odbcweb. SetUp leaves odbcweb alone, so a test has to set it
// before it calls the export.
class WebDump : public BhTest {
protected:
    // The master table kund is left out on purpose of this list: the second test expects the
    // export to name it as missing and still send the others.
    QStringList tabellen() const override
    {
        return {QStringLiteral("info"),     QStringLiteral("auftdisp"), QStringLiteral("auftpers"), QStringLiteral("ortsteil"),
                QStringLiteral("strasse"),  QStringLiteral("obje"),     QStringLiteral("kost"),     QStringLiteral("aart"),
                QStringLiteral("firm"),     QStringLiteral("karb"),     QStringLiteral("fuma"),     QStringLiteral("rechkonr"),
                QStringLiteral("rechanla"), QStringLiteral("pers")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before anything is stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(folder().dir().file(QStringLiteral("fxp")));
        // The value ends in a slash, and the script is read back below from the same folder as
        // fxp/webstamm.sql.
        env.set(QStringLiteral("fxppfad"), folder().dir().file(QStringLiteral("fxp")) + QLatin1Char('/'));
        // This date decides the booking period: with 2015-12-31, buchungszeitraum gives 2015-01-01
        // to 2015-12-31.
        speichern(QStringLiteral("info"), {{{QStringLiteral("jaabdatum"), QDate(2015, 12, 31)}}});
        // The blank after Unimog is deliberate: the view has to show "Unimog, U 400", so the
        // trailing blank goes before the two names are joined with a comma.
        speichern(QStringLiteral("fuma"), {{{QStringLiteral("satzart"), QStringLiteral("F")},
                                            {QStringLiteral("fuma_nr"), QStringLiteral("F1")},
                                            {QStringLiteral("bez1"), QStringLiteral("Unimog ")},
                                            {QStringLiteral("bez2"), QStringLiteral("U 400")}}});
        speichern(QStringLiteral("aart"), {{{QStringLiteral("aart_nr"), QStringLiteral("MAEH")}, {QStringLiteral("bez"), QStringLiteral("Mähen")}}});
        // The line break inside text has to arrive as one blank, "erste zweite". The invoice
        // number is the same in all bookings, so rows are told apart by order number and date.
        const auto disp = [](const char *auft, int nr, const QDate &d, const char *satzart, const char *fuma) {
            return RowValues{{QStringLiteral("auft_nr"), QString::fromLatin1(auft)}, {QStringLiteral("disp_nr"), nr},
                             {QStringLiteral("dispdat"), d},   {QStringLiteral("aart_nr"), QStringLiteral("MAEH")},
                             {QStringLiteral("satzart"), QString::fromLatin1(satzart)}, {QStringLiteral("fuma_nr"), QString::fromLatin1(fuma)},
                             {QStringLiteral("text"), QStringLiteral("erste\r\nzweite")}, {QStringLiteral("eperskostbg"), 12.5},
                             {QStringLiteral("rgnr"), 2015000123}};
        };
        // The first two bookings lie on the first and last day of the period and go out;
        // 2016-01-01 and 2014-12-31 miss it by one day and stay behind. The first order number has
        // 17 characters. F404 has no fuma row, so its name must come out empty without losing the
        // booking.
        speichern(QStringLiteral("auftdisp"), {disp("2015-LANGE-NUMMER", 1, QDate(2015, 1, 1), "F", "F1"),
                                               disp("A2", 1, QDate(2015, 12, 31), "F", "F404"),
                                               disp("A3", 1, QDate(2016, 1, 1), "", ""),
                                               disp("A4", 1, QDate(2014, 12, 31), "", "")});
        // Hours exist for the first order alone. It shows 7.50, and A2, which has no staff row,
        // must show 0.00.
        speichern(QStringLiteral("auftpers"), {{{QStringLiteral("auft_nr"), QStringLiteral("2015-LANGE-NUMMER")},
                                                {QStringLiteral("disp_nr"), 1}, {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                                {QStringLiteral("lfd_nr"), 1}, {QStringLiteral("anzstd"), 7.5}}});
        // Together with the attachments below this covers three cases: 7 is issued and has two
        // attachments, 8 is issued and has none, 9 has an attachment but is not issued. The
        // register therefore holds 7 twice and neither 8 nor 9.
        speichern(QStringLiteral("rechkonr"), {{{QStringLiteral("rgnr"), 7}, {QStringLiteral("belegt"), 1}},
                                               {{QStringLiteral("rgnr"), 8}, {QStringLiteral("belegt"), 1}},
                                               {{QStringLiteral("rgnr"), 9}, {QStringLiteral("belegt"), 0}}});
        // The length 7 is given because the content holds a zero byte, at which a plain C string
        // would end.
        speichern(QStringLiteral("rechanla"), {{{QStringLiteral("rg_nr"), 7}, {QStringLiteral("datum"), QDate(2015, 3, 1)},
                                                {QStringLiteral("anlage"), QByteArray("%PDF\0\x01\xff", 7)}},
                                               {{QStringLiteral("rg_nr"), 7}, {QStringLiteral("datum"), QDate(2015, 3, 2)},
                                                {QStringLiteral("anlage"), QByteArray("zwei")}},
                                               {{QStringLiteral("rg_nr"), 9}, {QStringLiteral("datum"), QDate(2015, 3, 3)},
                                                {QStringLiteral("anlage"), QByteArray("drei")}}});
    }
};

} // namespace

TEST_P(WebDump, ExportsTheBookingViewAndTheInvoicesWhole)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    // the web attachments of an earlier export
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE auftdisp (auft_nr char(10)); INSERT INTO auftdisp VALUES ('alt');"))
                  .exitCode,
              0);
    const vz::austausch::Zeitraum zeitraum = vz::austausch::buchungszeitraum(form());
    EXPECT_EQ(zeitraum.von, QDate(2015, 1, 1));
    EXPECT_EQ(zeitraum.bis, QDate(2015, 12, 31));
    // The second flag selects the bookings and the third the invoices with their attachments; the
    // first, used in the next test, selects the master tables.
    vz::austausch::DumpAuswahl auswahl{false, true, true, false};
    for (int lauf = 1; lauf <= 2; ++lauf) { // the view is built again at the second export
        SCOPED_TRACE(lauf);
        // The check for exactly one message box holds for one run, so the boxes of the run before
        // have to go.
        interaction().clear();
        const auto e = vz::austausch::webDumpAusfuehren(form(), auswahl, zeitraum);
        EXPECT_TRUE(e.vollstaendig()) << e.unveraendert.join(u'\n').toStdString();
        // The auftdisp created above has a ten-character order number and a row 'alt'. Neither may
        // survive: the number arrives with all 17 characters and the old row is gone. CONCAT_WS
        // drops NULL but keeps empty text, so the double bar after F404 shows that the name is
        // empty and not NULL.
        EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT_WS('|', auft_nr, dispdat, anzstd, disptext, aart_bez, fuma_nr, fuma_bez, rgnr) "
                                        "FROM auftdisp ORDER BY dispdat")),
                  (QStringList{QStringLiteral("2015-LANGE-NUMMER|2015-01-01|7.50|erste zweite|Mähen|F1|Unimog, U 400|2015000123"),
                               QStringLiteral("A2|2015-12-31|0.00|erste zweite|Mähen|F404||2015000123")}));
        // one register row per attachment of an issued invoice
        EXPECT_EQ(spalte(QStringLiteral("SELECT rgnr FROM rechkonr ORDER BY rgnr")), (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
        // HEX makes the zero byte and the FF byte comparable as text. Three rows after the second
        // run also show that a refill replaces the attachments and does not add to them. Invoice 9
        // is here although the register lacks it.
        EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT_WS('|', rg_nr, datum, HEX(anlage)) FROM rechanla ORDER BY datum")),
                  (QStringList{QStringLiteral("7|2015-03-01|255044460001FF"), QStringLiteral("7|2015-03-02|7A776569"),
                               QStringLiteral("9|2015-03-03|64726569")}));
        // The backslash makes the underscore literal, so this finds names beginning with vz_; no
        // working table may be left behind.
        EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES LIKE 'vz\\_%'")), QStringList());
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().at(0).box.text, QStringLiteral("Export abgeschlossen"));
    }

    // a refill the web database refuses keeps the attachments it had
    ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON rechanla FOR EACH ROW "
                                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nein';"))
                  .exitCode,
              0);
    // With this row a successful refill would hold four attachments. Invoice 8 now has one, so the
    // register grows from two rows to three.
    speichern(QStringLiteral("rechanla"), {{{QStringLiteral("rg_nr"), 8}, {QStringLiteral("datum"), QDate(2015, 4, 1)},
                                            {QStringLiteral("anlage"), QByteArray("vier")}}});
    interaction().clear();
    const auto e = vz::austausch::webDumpAusfuehren(form(), {false, false, true, false}, zeitraum);
    EXPECT_FALSE(e.vollstaendig());
    // The three old rows are still there: the removal that belongs to the refill was undone with
    // the refused insert. A count of 0 would mean a lost table, 4 a refill that went through.
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM rechanla")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM rechkonr")), QStringList{QStringLiteral("3")}) << "the register went through";
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown().at(0).box.text,
              QStringLiteral("Der Export ist nicht vollständig.\nUnverändert blieben:\nrechanla: Die Anlagen wurden nicht ersetzt "
                             "(siehe Logbuch)."));
}

TEST_P(WebDump, MasterTablesGoOutWithoutThePassword)
{
    VAZIDO_REQUIRE_MARIADB();
    env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn);
    speichern(QStringLiteral("pers"), {{{QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("name1"), QStringLiteral("Meier")},
                                        {QStringLiteral("persinfpw"), QStringLiteral("geheim")}}});
    // The bookings are not selected, so an empty period is enough.
    const auto e = vz::austausch::webDumpAusfuehren(form(), {true, false, false, false}, {});
    EXPECT_TRUE(e.getauscht.contains(QStringLiteral("pers")));
    EXPECT_TRUE(e.getauscht.contains(QStringLiteral("fuma")));
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(pers_nr, '|', name1) FROM pers")), QStringList{QStringLiteral("P1|Meier")});
    // The column itself must be absent from the web database, not merely empty.
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                                    "AND column_name = 'persinfpw'")),
              QStringList{QStringLiteral("0")});
    QFile f(folder().dir().file(QStringLiteral("fxp/webstamm.sql")));
    // This must be fatal: with an unopened file the text would be empty and both password checks
    // below would pass without having looked at anything.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("geheim"));
    // Lowering the text first finds the field name in whatever case the script writes it.
    EXPECT_FALSE(text.toLower().contains("persinfpw"));
    // the tables this data folder lacks are named, the others went out
    EXPECT_FALSE(e.vollstaendig());
    EXPECT_TRUE(e.unveraendert.join(u'\n').contains(QStringLiteral("kund ist keine Tabelle der Datenbank")));
}

// The engine is the one holding the local tables; the web side is MariaDB in both runs.
INSTANTIATE_TEST_SUITE_P(Engines, WebDump, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
