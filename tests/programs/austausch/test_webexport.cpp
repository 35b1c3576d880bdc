// The export of veexposql1 on both engines against the test MariaDB: each data
// set swapped in whole, a refused one kept, typed conditions checked and never
// run, the scripts without a connection, the export list.

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "programs/austausch/webexport.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/mariadbserver.h"

#include "platform/core/cp1252.h"

using namespace vz::austausch;

namespace {

// It sits in the unnamed namespace, so the helper of the same name in another test file does not
// clash with it at link time.
QStringList spalte(const QString &sql)
{
    return vz::test::mariaDbColumn(sql);
}

// pers with a password and a leaving date, kund whose date-and-time field no
// statement can carry, aart with the web flag.
const char *const kDictionary = R"(table pers
kind shared
field pers_nr C 10
field name C 30
field persinfpw C 10
field betrag N 8 2
field ausdat D
field noweb L
end
table kund
kind shared
field kund_nr C 10
field bez C 30
field zeit T
end
table aart
kind shared
field aart_nr C 10
field bez C 30
field noweb L
end
)";

// Table and file name are the same here, which is why a refusal reads "kund (kund)". An empty
// condition takes all rows; an empty field list takes the table's fields, for pers without
// persinfpw.
Datensatz datensatz(const QString &tabelle, const QString &bedingung = {}, const QString &felder = {})
{
    Datensatz s;
    s.tabelle = tabelle;
    s.filename = tabelle;
    s.cwhere = bedingung;
    s.cFields = felder;
    return s;
}

// GlDatenTest supplies the local database, built from kDictionary. Tests that need the web side
// call webDatenbank and altesWeb themselves, so the others can run without a MariaDB.
class WebExport : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override { return kDictionary; }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        // The return guards the lines below, which need an open session.
        if (IsSkipped() || HasFatalFailure())
            return;
        // This has to come before the first call of zeilen, which opens its table through the
        // pointer.
        session = &current();
        QDir().mkpath(folder().dir().file(QStringLiteral("fxp")));
        env.set(QStringLiteral("fxppfad"), folder().dir().file(QStringLiteral("fxp")) + QLatin1Char('/'));
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        // The export compares leaving dates with today, so the rows are dated relative to the same
        // clock and the test gives the same result on any day.
        const QDate heute = vz::Clock::today();
        // P1 has characters that are replaced on the way: O'Neil? is expected as O`NeilFRAGEZ, and
        // its empty date as 0000-00-00. P2 leaves today and still goes out, P3 left yesterday and
        // is removed, P4 is held back by the condition on noweb. The four passwords share the
        // beginning "geheim", so one search finds them all.
        zeilen(QStringLiteral("pers"), {{QStringLiteral("P1"), QStringLiteral("Jörg O'Neil?"), QStringLiteral("geheim1"), 1234.56, QDate(), false},
                                        {QStringLiteral("P2"), QStringLiteral("Heute geht"), QStringLiteral("geheim2"), -0.5, heute, false},
                                        {QStringLiteral("P3"), QStringLiteral("Gestern ging"), QStringLiteral("geheim3"), 1.0, heute.addDays(-1), false},
                                        {QStringLiteral("P4"), QStringLiteral("Nicht ins Web"), QStringLiteral("geheim4"), 1.0, QDate(), true}});
        zeilen(QStringLiteral("kund"), {{QStringLiteral("K1"), QStringLiteral("neu"), QDateTime(heute, QTime(8, 0))}});
        zeilen(QStringLiteral("aart"), {{QStringLiteral("A1"), QStringLiteral("Mähen"), false}});
    }

    // Values are given by position in the field order of kDictionary, so changing that order means
    // changing the rows in SetUp. The return type is void because ASSERT_ needs it.
    void zeilen(const QString &tabelle, const QList<QList<QVariant>> &werte)
    {
        auto c = session->use(tabelle, QStringLiteral("fuellen"));
        ASSERT_TRUE(c.ok());
        for (const QList<QVariant> &z : werte) {
            vz::db::RowValues r;
            // For pers, for example, index 2 is persinfpw and index 4 is ausdat. A row must not
            // have more values than the table has fields.
            for (int i = 0; i < z.size(); ++i)
                r.insert((*c)->table().fields.at(i).name, z.at(i));
            ASSERT_TRUE((*c)->append(r).ok());
        }
        // The next call opens its table under the same alias, so it is given back here.
        session->close(QStringLiteral("fuellen"));
    }
    // It reads the running server's dsn, so VAZIDO_REQUIRE_MARIADB has to come first in the test.
    void webDatenbank() { env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn); }
    QStringList boxTexte() { return boxes(); }
    QStringList logbuch() const
    {
        QStringList t;
        for (const QString &r : logbook())
            t << r;
        return t;
    }

    // The web tables as they stood before the export.
    void altesWeb()
    {
        // There is no aart here, so the tests can tell a table that is new on the web from one
        // that is replaced. The two columns of pers are fewer than the export writes, so a swapped
        // table is also recognisable by its structure.
        ASSERT_EQ(vz::test::mariaDbSql(QStringLiteral("CREATE TABLE pers (pers_nr char(10), name char(30)); "
                                                      "INSERT INTO pers VALUES ('X1', 'alt'), ('X2', 'alt'); "
                                                      "CREATE TABLE kund (kund_nr char(10), bez char(30)); "
                                                      "INSERT INTO kund VALUES ('K9', 'alt kund');"))
                      .exitCode,
                  0);
    }

    // A missing file gives empty text, the same as an empty one; the test without a connection
    // uses this to show that no script was written.
    QString skript(const QString &name) const
    {
        QFile f(folder().dir().file(QStringLiteral("fxp/") + name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Null until SetUp has got past its guard.
    vz::db::Session *session = nullptr;
};

} // namespace

// Each data set is swapped in whole once all its rows went through; a data
// set with a refused statement keeps its web table; a reader sees the old
// table or the new one, never a missing or half filled one.
TEST_P(WebExport, SwapsEachDataSetWholeAndKeepsTheWebTableOfARefusedOne)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    // A fatal failure inside the helper leaves the helper alone; the wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(altesWeb());
    // kund, the one that will be refused, stands in the middle, so aart shows that the export goes
    // on after a refusal.
    QList<Datensatz> liste{datensatz(QStringLiteral("pers"), QStringLiteral(".NOT. noweb")), datensatz(QStringLiteral("kund")),
                           datensatz(QStringLiteral("aart"))};
    // The callback looks at the web table from outside while the export is still running. The
    // number is the row count and the name the first in order: "2:alt" is the old table, "2:Heute
    // geht" the new one, because Heute sorts before Jörg. If pers were missing at that moment,
    // value(0) would put an empty entry in the list.
    QStringList gesehen;
    ExportAnzeige anzeige;
    anzeige.fortschritt = [&](int, int) {
        gesehen << spalte(QStringLiteral("SELECT CONCAT(COUNT(*), ':', MIN(name)) FROM pers")).value(0);
    };
    const Exportergebnis e = webExportAusfuehren(*session, Exportmodus::Auft, liste, 1, anzeige);

    // pers: the rows of the condition, staff who left before today removed, exact values, no password
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT_WS('|', pers_nr, HEX(name), betrag, ausdat) FROM pers ORDER BY pers_nr")),
              (QStringList{QStringLiteral("P1|") + QString::fromLatin1(QStringLiteral("Jörg O`NeilFRAGEZ").toUtf8().toHex().toUpper())
                               + QStringLiteral("|1234.56|0000-00-00"),
                           QStringLiteral("P2|") + QString::fromLatin1(QByteArrayLiteral("Heute geht").toHex().toUpper()) + QStringLiteral("|-0.50|")
                               + vz::Clock::today().toString(QStringLiteral("yyyy-MM-dd"))}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                                    "AND column_name = 'persinfpw'")),
              QStringList{QStringLiteral("0")});
    // The export writes the count back into the caller's list. The condition takes P1, P2 and P3,
    // which makes 3, although the web table ends up with two rows.
    EXPECT_EQ(liste.at(0).anzsatz, 3) << "the leaver is counted before being removed";
    // a reader saw the old table while the new rows went in, then the new one whole
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("2:alt"), QStringLiteral("2:alt"), QStringLiteral("2:Heute geht")}));

    // kund: its creation was refused, so the web table stays as it was
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(kund_nr, '|', bez) FROM kund")), QStringList{QStringLiteral("K9|alt kund")});
    // aart: new
    EXPECT_EQ(spalte(QStringLiteral("SELECT CONCAT(aart_nr, '|', bez) FROM aart")), QStringList{QStringLiteral("A1|Mähen")});
    // The working tables begin with vz_neu_. None may remain, not even after the refused kund.
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES LIKE 'vz\\_%'")), QStringList());

    EXPECT_EQ(e.getauscht, (QStringList{QStringLiteral("pers"), QStringLiteral("aart")}));
    // The entry is read by index below, so a wrong size has to end the test here.
    ASSERT_EQ(e.unveraendert.size(), 1);
    EXPECT_TRUE(e.unveraendert.at(0).startsWith(QStringLiteral("kund (kund): "))) << e.unveraendert.at(0).toStdString();
    EXPECT_FALSE(e.vollstaendig());
    // One box closes the whole export, however many data sets it had.
    ASSERT_EQ(boxTexte().size(), 1);
    EXPECT_TRUE(boxTexte().at(0).startsWith(QStringLiteral("Der Export ist nicht vollständig.\nUnverändert blieben:\nkund")))
        << boxTexte().at(0).toStdString();

    // refused statements are logged without their values; passwords are in no script
    const QString log = logbuch().join(u'\n');
    // The name of the working table in the log tells which statement was refused.
    EXPECT_TRUE(log.contains(QLatin1String("vz_neu_kund"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("K1")));
    // The quote belongs to the search: "neu" alone would also match the table name vz_neu_kund,
    // which the log must contain.
    EXPECT_FALSE(log.contains(QLatin1String("neu'")));
    const QString text = skript(QStringLiteral("export_web1.sql"));
    // In the table persinfpw stands between name and betrag; the column list passes over it.
    EXPECT_TRUE(text.contains(QLatin1String("insert into vz_neu_pers(pers_nr,name,betrag,ausdat,noweb) values ('P1'")))
        << text.toStdString();
    for (const char *geheim : {"persinfpw", "PERSINFPW", "geheim"})
        EXPECT_FALSE(text.contains(QLatin1String(geheim))) << geheim;

    // a second export with every data set sound says it is complete
    interaction().clear();
    // Without kund the same list has nothing to refuse. pers and aart now exist on the web from
    // the first run, so this also covers replacing a table the export made itself.
    liste.removeAt(1);
    const Exportergebnis zweites = webExportAusfuehren(*session, Exportmodus::Auft, liste, 1);
    EXPECT_TRUE(zweites.vollstaendig());
    EXPECT_EQ(boxTexte(), QStringList{QStringLiteral("Export abgeschlossen")});
}

// What is typed into the editing grid is read by the fixed grammar over the
// table's own fields; a quote, a semicolon, a statement, a call or another name
// refuses the data set with a German line, and nothing of it is sent.
TEST_P(WebExport, TypedConditionsAndListsAreCheckedNeverRun)
{
    // No web connection is used in this test: the check needs the local session and the typed text
    // alone.
    struct Fall {
        Datensatz satz;
        const char *teil; // part of the refusal; nullptr: accepted
    };
    // Accepted are a quote and a semicolon inside a string literal, since there they are mere
    // text, and names in another case or prefixed with the data set's own table. Refused are,
    // among others, name as a whole condition, being text and not a logical value, and kund.bez, a
    // field that exists but in another table. The last entry must stay last, because its position
    // is used again below.
    const Fall faelle[] = {
        {datensatz(QStringLiteral("pers"), QStringLiteral("noweb = .F.'; DROP TABLE pers")), "Die Bedingung ist ungültig"},
        {datensatz(QStringLiteral("pers"), QStringLiteral(".T.; DROP TABLE pers")), "Die Bedingung ist ungültig"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("DELETE FROM pers")), "Die Bedingung ist ungültig"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("1 = 1 OR \"x\" = \"x\" --")), "Die Bedingung ist ungültig"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("UPPER(name) = \"X\"")), "keine Funktion"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("kund.bez = \"X\"")), "gibt es in der Tabelle pers nicht"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("passwort = \"X\"")), "gibt es in der Tabelle pers nicht"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("name")), "keinen logischen Wert"},
        {datensatz(QStringLiteral("pers"), {}, QStringLiteral("pers_nr,persinfpw")), "Kennwort"},
        {datensatz(QStringLiteral("pers"), {}, QStringLiteral("pers_nr, (SELECT 1)")), "gibt es in der Tabelle pers nicht"},
        {datensatz(QStringLiteral("pers; DROP TABLE kund")), "keine Tabelle der Datenbank"},
        {datensatz(QStringLiteral("gluser")), "keine Tabelle der Datenbank"},
        {datensatz(QStringLiteral("pers"), QStringLiteral("name = \"x'; DROP TABLE kund; --\" .OR. .NOT. (betrag > 1)")), nullptr},
        {datensatz(QStringLiteral("pers"), QStringLiteral("NOT (noweb) .AND. ausdat = CTOD(\"\")")), "keine Funktion"},
        {datensatz(QStringLiteral("PERS"), QStringLiteral("pers.noweb = .F. .AND. betrag >= 1000"), QStringLiteral("PERS_NR, name")), nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.satz.filename.toStdString() + " | " + f.satz.cwhere.toStdString() + " | " + f.satz.cFields.toStdString());
        // The result holds the refusal text, or nothing if the data set is accepted.
        const std::optional<QString> fehler = datensatzPruefen(*session, f.satz);
        // An accepted case has no text to compare, and teil must not be used further down when it
        // is null.
        if (!f.teil) {
            EXPECT_FALSE(fehler) << fehler.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(fehler);
        // The message repeats the table name as it was typed, even when that is no table name at
        // all.
        EXPECT_TRUE(fehler->startsWith(QStringLiteral("Datensatz \"") + f.satz.tabelle + QLatin1Char('"'))) << fehler->toStdString();
        EXPECT_TRUE(fehler->contains(QString::fromUtf8(f.teil))) << fehler->toStdString();
    }

    // the accepted condition is evaluated over the local rows
    int gefunden = 0;
    // Here too an empty result means success. The condition asks for noweb = .F. and betrag >=
    // 1000: P1 has 1234.56, P2 -0.5, P3 1.0, and P4 is flagged, so one row is found.
    ASSERT_FALSE(datensatzLesen(*session, faelle[std::size(faelle) - 1].satz, QStringLiteral("curTemp"), &gefunden));
    EXPECT_EQ(gefunden, 1);
    vz::db::Cursor *c = session->cursor(QStringLiteral("curTemp"));
    ASSERT_NE(c, nullptr);
    // The field list "PERS_NR, name" limits the cursor to these two of the six fields.
    ASSERT_EQ(c->table().fields.size(), 2);
    ASSERT_TRUE(c->first().ok());
    EXPECT_EQ(c->trimmedText("pers_nr"), QStringLiteral("P1"));
}

TEST_P(WebExport, ARefusedDataSetLeavesItsWebTableAndTheOthersGoOn)
{
    VAZIDO_REQUIRE_MARIADB();
    webDatenbank();
    ASSERT_NO_FATAL_FAILURE(altesWeb());
    // Both conditions carry a DROP TABLE. In the first it stands outside a literal and is refused;
    // in the second it lies inside one and is a valid comparison that matches nothing.
    QList<Datensatz> liste{datensatz(QStringLiteral("pers"), QStringLiteral("noweb = .F.'; DROP TABLE kund")),
                           datensatz(QStringLiteral("aart"), QStringLiteral("bez = \"x'; DROP TABLE pers; --\""))};
    const Exportergebnis e = webExportAusfuehren(*session, Exportmodus::Auft, liste, 1);
    EXPECT_EQ(spalte(QStringLiteral("SELECT name FROM pers")), (QStringList{QStringLiteral("alt"), QStringLiteral("alt")}));
    EXPECT_EQ(spalte(QStringLiteral("SELECT COUNT(*) FROM kund")), QStringList{QStringLiteral("1")});
    // the literal only compares: no row holds it, so aart is left alone too
    EXPECT_EQ(e.ohneZeilen, QStringList{QStringLiteral("aart")});
    // The list is exact: the two old tables are there, aart was not created, and no working table
    // is left.
    EXPECT_EQ(spalte(QStringLiteral("SHOW TABLES")), (QStringList{QStringLiteral("kund"), QStringLiteral("pers")}));
    // A data set without rows counts as such and not as refused, so pers is the one entry.
    ASSERT_EQ(e.unveraendert.size(), 1);
    EXPECT_TRUE(e.unveraendert.at(0).startsWith(QStringLiteral("Datensatz \"pers\" (pers): Die Bedingung ist ungültig")));
    // This covers both data sets: the refused pers wrote no line, and the condition of aart, which
    // also contains the word pers, did not get into the script.
    EXPECT_FALSE(skript(QStringLiteral("export_web1.sql")).contains(QLatin1String("pers")));
}

TEST_P(WebExport, WithoutConnectionTheScriptsAreWrittenOnlyWhenAsked)
{
    // No such data source exists, so connecting fails and the test needs no MariaDB.
    env.set(QStringLiteral("odbcweb"), QStringLiteral("KeineSolcheQuelle"));
    QList<Datensatz> liste{datensatz(QStringLiteral("aart"))};
    // The answer has to be given before the call, because the export asks its question while it
    // runs.
    interaction().answer(vz::ui::Answer::No);
    Exportergebnis e = webExportAusfuehren(*session, Exportmodus::Mob, liste, 1);
    EXPECT_TRUE(e.abgebrochen);
    // After No the export ends without a script; after Yes, below, the same call writes it.
    EXPECT_TRUE(skript(QStringLiteral("export_mob1.sql")).isEmpty());

    interaction().clear();
    interaction().answer(vz::ui::Answer::Yes);
    e = webExportAusfuehren(*session, Exportmodus::Mob, liste, 1);
    EXPECT_FALSE(e.verbunden);
    SCOPED_TRACE(skript(QStringLiteral("export_mob1.sql")).toStdString());
    // The script fills the working table, as it would with a connection, and a logical false is
    // written as 0.
    EXPECT_TRUE(skript(QStringLiteral("export_mob1.sql")).contains(QStringLiteral("insert into vz_neu_aart(aart_nr,bez,noweb) values ('A1','Mähen',0);")));
    EXPECT_EQ(boxTexte().last(), QStringLiteral("Skripte wurden erstellt - Kein Export, da zur Zeit keine ODBC Verbindung besteht!"));
    EXPECT_TRUE(logbuch().join(u'\n').contains(QStringLiteral("keine ODBC-Verbindung zur Datenbank hergestellt")));
}

INSTANTIATE_TEST_SUITE_P(Engines, WebExport, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

// A plain TEST without engine parameter: the list is built from the selection and the project
// settings, with no database.
TEST(WebExportliste, FollowsTheBoxesTheModeAndTheInstallation)
{
    projektumgebung env;
    // The settings are reached through a global pointer to this local object, so it must be
    // cleared before env goes out of scope.
    setProjektUmgebung(&env);
    // An entry such as "auftdisp/2" is the file name and the output number. With nurExport set,
    // data sets not marked for export are passed over.
    const auto namen = [](const Exportliste &l, bool nurExport) {
        QStringList n;
        for (const Datensatz &s : l.saetze)
            if (!nurExport || s.logExport)
                n << s.filename + QLatin1Char('/') + QString::number(s.ausgabeNr);
        return n;
    };
    Exportauswahl nurBuchungen{false, true, false, false};
    Exportliste l = exportlisteBauen(Exportmodus::Auft, nurBuchungen);
    EXPECT_EQ(namen(l, false), QStringList{QStringLiteral("auftdisp/2")});
    // The number of passes is not the number of data sets: the single auftdisp has output number
    // 2, so two passes are needed.
    EXPECT_EQ(l.durchgaenge, 2);
    l = exportlisteBauen(Exportmodus::Auft, {true, true, true, true});
    EXPECT_EQ(l.saetze.size(), 20);
    EXPECT_EQ(l.durchgaenge, 4);
    EXPECT_EQ(l.saetze.last().filename, QStringLiteral("auft"));
    // With nothing selected, the 3 passed in comes back as the number of passes.
    l = exportlisteBauen(Exportmodus::Auft, {false, false, false, false}, 3);
    EXPECT_TRUE(l.saetze.isEmpty());
    EXPECT_EQ(l.durchgaenge, 3);

    // The setting is read when the list is built, so it has to be changed before the call.
    env.set(QStringLiteral("plz"), QStringLiteral("151"));
    l = exportlisteBauen(Exportmodus::Mob, {});
    EXPECT_EQ(namen(l, true), (QStringList{QStringLiteral("fuma/1"), QStringLiteral("pers/1"), QStringLiteral("artieinh/1"),
                                           QStringLiteral("aart/1"), QStringLiteral("obje/1"), QStringLiteral("auftkopf/1")}));
    env.set(QStringLiteral("plz"), QStringLiteral("135"));
    l = exportlisteBauen(Exportmodus::Mob, {});
    EXPECT_EQ(namen(l, true).size(), 7);
    // The flag is checked in both directions: set for arti and not set for any other data set,
    // including those not marked for export.
    for (const Datensatz &s : l.saetze)
        EXPECT_EQ(s.logIndiv, s.filename == QLatin1String("arti")) << s.filename.toStdString();
    // The checks above are all EXPECT_, which do not leave the test, so this line is reached even
    // after a failed one.
    setProjektUmgebung(nullptr);
}
