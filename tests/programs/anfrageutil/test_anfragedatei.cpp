// Request files on both engines: new requests, requests held below and from
// status 5, unknown columns, values that do not convert and files that are
// no XML; and the names files from mails get in the import folder.

#include "tests/programs/bhtest.h"
#include "tests/support/tempdir.h"

#include "platform/core/clock.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/anfrageutil/anfragedatei.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using namespace vz::anfr;
using vz::test::gleich;
using vz::test::text;

namespace {

// A file that cannot be opened reads as empty, which fails the comparisons below because their
// expected contents are not empty.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists plain files only, so subfolders such as verarbeitet do not show up. The order is
// case-sensitive: AN30.xml comes before an20.XML.
QStringList dateienIn(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

TEST(AnhangDateiname, BaseNameWithoutSpecialCharactersOrRefused)
{
    struct Fall {
        const char *name;
        const char *erwartet; // nullptr: refused
    };
    // Both kinds of slash end a folder part, whatever the platform. Characters such as : * ? are
    // dropped, but a control character refuses the whole name. A name with nothing left after the
    // last slash is refused too. The literal with \x01 is split because the hex escape would
    // otherwise take in the digits 16.
    const Fall faelle[] = {
        {"AN12.xml", "AN12.xml"},
        {"../../etc/AN12.xml", "AN12.xml"},
        {"C:\\Users\\amt\\Desktop\\AN13.XML", "AN13.XML"},
        {"/abs/pfad/Plan Ü.pdf", "Plan Ü.pdf"},
        {"AN:1*4?.xml", "AN14.xml"},
        {"..", nullptr},
        {"ordner/..", nullptr},
        {"", nullptr},
        {"  ", nullptr},
        {"AN\n15.xml", nullptr},
        {"AN\x01" "16.xml", nullptr},
        {"unten/", nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Fresh for each case, so a message found below comes from this very call.
        QString fehler;
        const auto name = anhangDateiname(QString::fromUtf8(f.name), &fehler);
        if (!f.erwartet) {
            EXPECT_FALSE(name) << name.value_or(QString()).toStdString();
            EXPECT_FALSE(fehler.isEmpty());
            continue;
        }
        ASSERT_TRUE(name) << fehler.toStdString();
        EXPECT_EQ(*name, QString::fromUtf8(f.erwartet));
    }
}

// Two files of one name and a name with a path: each lands in the folder
// under a name of its own, no file is overwritten, request files stay AN*.xml.
TEST(AnhangAblegen, NeverOverwritesAndStaysInTheFolder)
{
    vz::test::TempDir tmp;
    // The folder does not exist yet; the first anhangAblegen has to create it.
    const QString ordner = tmp.path() + QStringLiteral("/import");
    QString fehler;
    // The first file keeps its name, the later ones get a number before the extension: AN7.xml,
    // AN7_1.xml, AN7_2.xml. The second loses its path first and so collides with the first.
    // Without an extension the number goes at the end, as in liesmich_1.
    const auto a = anhangAblegen(ordner, QStringLiteral("AN7.xml"), "eins", &fehler);
    const auto b = anhangAblegen(ordner, QStringLiteral("../../AN7.xml"), "zwei", &fehler);
    const auto c = anhangAblegen(ordner, QStringLiteral("AN7.xml"), "drei", &fehler);
    const auto d = anhangAblegen(ordner, QStringLiteral("liesmich"), "vier", &fehler);
    const auto e = anhangAblegen(ordner, QStringLiteral("liesmich"), "fuenf", &fehler);
    // Has to stop the test on a refusal, since the results are dereferenced below.
    ASSERT_TRUE(a && b && c && d && e) << fehler.toStdString();
    EXPECT_EQ(dateienIn(ordner), (QStringList{QStringLiteral("AN7.xml"), QStringLiteral("AN7_1.xml"),
                                              QStringLiteral("AN7_2.xml"), QStringLiteral("liesmich"),
                                              QStringLiteral("liesmich_1")}));
    // Reading through the returned paths shows that each call names the file it really wrote and
    // that the older contents are untouched.
    EXPECT_EQ(lies(*a), "eins");
    EXPECT_EQ(lies(*b), "zwei");
    EXPECT_EQ(lies(*c), "drei");
    EXPECT_EQ(dateienIn(tmp.path()), QStringList{}) << "nothing outside the import folder";
    // The numbered names still count as request files; the two liesmich files do not.
    EXPECT_EQ(anfrageDateien(ordner).size(), 3);
    EXPECT_FALSE(anhangAblegen(ordner, QStringLiteral(".."), "x", &fehler));
}

// Gives each test an import folder of its own and the table auft. A test writes files with datei,
// runs the import over ordner, then looks at three places: the rows, the folders and the messages
// with the log.
class Anfragedatei : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("auft")}; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fixed time is global and outlives the fixture, which is why TearDown puts the test
        // clock back.
        vz::Clock::setFixed(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
        ordner = tmp.path() + QStringLiteral("/IMPORT");
        QDir().mkpath(ordner);
    }
    void TearDown() override
    {
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }
    // The folder name here must match the one in ordner, or the import would look at an empty
    // folder.
    void datei(const QString &name, const QByteArray &xml) { tmp.write(QStringLiteral("IMPORT/") + name, xml); }
    // Wraps each entry in a curtemp element behind an embedded schema, which the import must not
    // take for a row. The entries go in as they are, so callers escape special characters
    // themselves; an empty list gives well-formed XML without a row.
    static QByteArray zeilen(const QByteArrayList &rows)
    {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VFPData>\n"
                       "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><xsd:element name=\"x\"/></xsd:schema>\n";
        for (const QByteArray &r : rows)
            x += "<curtemp>" + r + "</curtemp>\n";
        return x + "</VFPData>\n";
    }
    // A missing row gives an empty string, not a failure. Trimming keeps padding in the column out
    // of the comparison.
    QString textVon(qint64 nr, const char *feld)
    {
        return gespeichert(QStringLiteral("auft"), QString::fromLatin1(feld), gleich("anfrage_nr", nr))
            .value(0)
            .toString()
            .trimmed();
    }

    // A new fixture object is made for each test, so the run on the second engine starts with an
    // empty folder.
    vz::test::TempDir tmp;
    QString ordner;
};

TEST_P(Anfragedatei, NewBelowFiveFromFiveUnknownColumnsAndBadFiles)
{
    // Both sides of the limit: 20 with status 3 may still be changed by a file, 30 with status 5
    // may not. The zusatz1 of 20 is in no file and shows whether an update clears fields it was
    // not given.
    speichern(QStringLiteral("auft"),
              {{{QStringLiteral("anfrage_nr"), 20}, {QStringLiteral("status"), 3}, {QStringLiteral("zusatz1"), QStringLiteral("bleibt")},
                {QStringLiteral("auft_text"), QStringLiteral("alt")}},
               {{QStringLiteral("anfrage_nr"), 30}, {QStringLiteral("status"), 5}, {QStringLiteral("auft_nr"), QStringLiteral("A-30")},
                {QStringLiteral("auft_text"), QStringLiteral("übernommen")}}});

    // new: both rows, every type converted, an unknown column left out
    datei(QStringLiteral("AN10.xml"),
          zeilen({"<anfrage_nr>10</anfrage_nr><status>3</status><auft_text>Schlagloch &amp; Bordstein</auft_text>"
                  "<fertigdat>2027-01-15</fertigdat><eilauftrag>true</eilauftrag><shoehe>12.5</shoehe>"
                  "<rechnerpasswort>x</rechnerpasswort>",
                  "<anfrage_nr>11</anfrage_nr><status>3</status><datum>03.01.2027</datum><auft_text>zweite</auft_text>"}));
    // held below 5: set from the first row, the fields it does not name kept
    datei(QStringLiteral("an20.XML"), zeilen({"<anfrage_nr>20</anfrage_nr><status>4</status><auft_text>neu</auft_text>"}));
    // held from 5: left alone, named, filed away
    datei(QStringLiteral("AN30.xml"), zeilen({"<anfrage_nr>30</anfrage_nr><status>3</status><auft_text>zurück?</auft_text>"}));
    // a value that does not convert in the second row: nothing of the file
    datei(QStringLiteral("AN40.xml"), zeilen({"<anfrage_nr>40</anfrage_nr><status>3</status>",
                                              "<anfrage_nr>41</anfrage_nr><fertigdat>morgen</fertigdat>"}));
    datei(QStringLiteral("AN50.xml"), "<VFPData><curtemp><anfrage_nr>50</anfrage_nr></curtemp>"); // not well formed
    datei(QStringLiteral("AN60.xml"), zeilen({}));                                              // no row
    // Well formed and with a row, but nothing says which request it belongs to.
    datei(QStringLiteral("AN70.xml"), zeilen({"<status>3</status><auft_text>ohne Nummer</auft_text>"}));
    // With 21 characters in auft_nr the row is not stored; the file stays and a message names it.
    datei(QStringLiteral("AN80.xml"), zeilen({"<anfrage_nr>80</anfrage_nr><auft_nr>" + QByteArray(21, 'X') + "</auft_nr>"}));
    datei(QStringLiteral("BN90.xml"), zeilen({"<anfrage_nr>90</anfrage_nr>"})); // no request file

    makeCurrent(form());
    const DateienErgebnis r = anfrageDateienEinlesen(form(), ordner);
    // Counts files that changed the table, not rows and not files put away: AN10 brings two
    // requests but counts once, an20 is the second, and AN30 is filed without counting.
    EXPECT_EQ(r.eingelesen, 2);

    EXPECT_EQ(textVon(10, "auft_text"), QStringLiteral("Schlagloch & Bordstein"));
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("fertigdat"), gleich("anfrage_nr", 10)),
              QList<QVariant>{QDate(2027, 1, 15)});
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("eilauftrag"), gleich("anfrage_nr", 10)),
              QList<QVariant>{true});
    EXPECT_DOUBLE_EQ(gespeichertZahl(QStringLiteral("auft"), QStringLiteral("shoehe"), gleich("anfrage_nr", 10)), 12.5);
    // Dates come in two notations. 03.01.2027 is day first, 3 January, while fertigdat above was
    // written year first.
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("datum"), gleich("anfrage_nr", 11)),
              QList<QVariant>{QDate(2027, 1, 3)});
    EXPECT_EQ(textVon(20, "auft_text"), QStringLiteral("neu"));
    EXPECT_EQ(textVon(20, "status"), QStringLiteral("4"));
    EXPECT_EQ(textVon(20, "zusatz1"), QStringLiteral("bleibt"));
    EXPECT_EQ(textVon(30, "auft_text"), QStringLiteral("übernommen"));
    EXPECT_EQ(textVon(30, "status"), QStringLiteral("5"));
    // 40 is the telling one: its own row is fine, but the bad date in the row of 41 keeps the
    // whole file out.
    for (const int nr : {40, 41, 50, 70, 80, 90})
        EXPECT_TRUE(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr"), gleich("anfrage_nr", nr)).isEmpty())
            << nr;

    // A file moves here once nothing more is to be done with it, which includes AN30, whose
    // request was left alone.
    EXPECT_EQ(dateienIn(ordner + QStringLiteral("/verarbeitet")),
              (QStringList{QStringLiteral("AN10.xml"), QStringLiteral("AN30.xml"), QStringLiteral("an20.XML")}));
    // Failed files stay where they are, so they can be corrected and read again. BN90.xml stays
    // because its name does not begin with AN, and it causes no message.
    EXPECT_EQ(dateienIn(ordner), (QStringList{QStringLiteral("AN40.xml"), QStringLiteral("AN50.xml"),
                                              QStringLiteral("AN60.xml"), QStringLiteral("AN70.xml"),
                                              QStringLiteral("AN80.xml"), QStringLiteral("BN90.xml")}));

    const QString alle = r.meldungen.join(u'\n');
    // One message each for AN30, AN40, AN50, AN60, AN70 and AN80. The unknown column in AN10 is
    // not among them; it is reported in the log alone.
    EXPECT_EQ(r.meldungen.size(), 6) << alle.toStdString();
    for (const char *teil : {"Die Anfrage 30 ist schon übern. (Status 5)", "AN40.xml", "\"morgen\" passt nicht in das Feld fertigdat",
                             "AN50.xml ist keine lesbare XML-Datei", "AN60.xml enthält keine Anfrage",
                             "AN70.xml enthält keine Anfragenummer", "AN80.xml", "Die Datei bleibt im Importordner."})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(teil))) << teil << "\n" << alle.toStdString();
    // The log holds both what the user is told, such as request 30, and the skipped column by
    // name, so a misspelt column can be traced.
    const QStringList log = logbuch();
    const QString logText = log.join(u'\n');
    EXPECT_TRUE(logText.contains(QStringLiteral("AN10.xml enthält Spalten"))) << logText.toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("rechnerpasswort")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Die Anfrage 30 ist schon")));

    // the same file again after the request was taken over: it never falls back
    datei(QStringLiteral("AN20.xml"), zeilen({"<anfrage_nr>20</anfrage_nr><status>3</status>"}));
    // Raises the status after the file was written but before it is read, so what counts is the
    // status in the table at the time of the import, not the one in the file.
    ASSERT_TRUE(form().execute(Query(QStringLiteral("UPDATE {auft} SET \"status\" = 6 WHERE \"anfrage_nr\" = 20"))).ok());
    // The failed files of the first run are still in the folder and are met again, so the messages
    // are searched for the one about request 20 and not counted.
    const DateienErgebnis wieder = anfrageDateienEinlesen(form(), ordner);
    EXPECT_EQ(textVon(20, "status"), QStringLiteral("6"));
    EXPECT_TRUE(wieder.meldungen.join(u'\n').contains(QStringLiteral("Die Anfrage 20 ist schon in Arb.")));
    // Put away although it changed nothing; otherwise each later run would report it again.
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/verarbeitet/AN20.xml")));
}

// Both engines must give the same rows, messages and folder contents, as the expected values are
// shared.
INSTANTIATE_TEST_SUITE_P(Engines, Anfragedatei, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
