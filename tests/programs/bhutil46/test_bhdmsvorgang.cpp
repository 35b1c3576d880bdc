// The rules of the document-archive process form: the process list handed
// over, file names, the client's search and status jobs, the checks in their
// order, and the scan and import passes on both engines with their hand-over
// files byte for byte and the client's argument lists.

#include "tests/programs/bhtest.h"
#include "tests/programs/hooktest.h"

#include "platform/core/clock.h"
#include "programs/bhutil46/bhdmsvorgang.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace vz::db;
using namespace vz::bh;
using vz::test::gleich;

namespace {

// Checks the rules that need neither database nor client: each table of cases feeds one function
// whose result depends on its arguments, apart from dmsPruefen, which also looks at the file
// system.
TEST(BhDmsVorgang, ListeNamenAuftraegeUndPruefungen)
{
    struct Liste {
        const char *text;
        QStringList eintraege;
    };
    // Only a text that starts with VGL is a list. VGL alone has no entries, a bare process number
    // gives none either, and entries are taken as they are, without padding.
    const Liste listen[] = {
        {"VGL;0001234;0001235;0001236", {"0001234", "0001235", "0001236"}},
        {"VGL", {}},
        {"VGL;0001234;12", {"0001234", "12"}},
        {"0001234", {}},
        {"", {}},
    };
    for (const Liste &l : listen)
        EXPECT_EQ(dmsVorgangsliste(QString::fromLatin1(l.text)), l.eintraege) << l.text;
    EXPECT_TRUE(dmsIstVorgangsliste(QStringLiteral("VGL")));
    // The prefix must stand at the very start; the text is not trimmed first.
    EXPECT_FALSE(dmsIstVorgangsliste(QStringLiteral(" VGL")));

    const QDateTime zeit(QDate(2026, 3, 16), QTime(9, 5, 7));
    // Type, time down to the second and process number are joined by underscores. An empty number
    // keeps its underscore, which explains the double one in the next case.
    EXPECT_EQ(dmsUebergabedateiname(QStringLiteral("Rechnung Eingang"), zeit, QStringLiteral("0001234")),
              QStringLiteral("Rechnung Eingang_20260316090507_0001234_001.CSV"));
    EXPECT_EQ(dmsUebergabedateiname(QStringLiteral("Angebot"), zeit, QString()),
              QStringLiteral("Angebot_20260316090507__001.CSV"))
        << "no process handed over: an empty process part";

    struct Typ {
        const char *text;
        const char *code;
        const char *betreff;
    };
    // An unknown text falls back to the code and the subject of "Sonstiges"; the text itself does
    // not reach the subject.
    const Typ typen[] = {{"Angebot", "AN", "Lager Vazido Angebot"},
                         {"Lieferschein", "LS", "Lager Vazido Lieferschein"},
                         {"Bestätigung", "AB", "Lager Vazido Bestätigung"},
                         {"Rechnung Eingang", "RE", "Lager Vazido Rechung Eingang"},
                         {"Sonstiges", "SO", "Lager Vazido Sonstiges"},
                         {"irgendwas", "SO", "Lager Vazido Sonstiges"}};
    for (const Typ &t : typen) {
        const DmsDokumenttyp d = dmsDokumenttyp(QString::fromUtf8(t.text));
        EXPECT_EQ(d.code, QString::fromLatin1(t.code)) << t.text;
        EXPECT_EQ(d.betreff, QString::fromUtf8(t.betreff)) << t.text;
    }

    const QString vor = QStringLiteral("Korva{T}Recherche{T}KorvaD3Recherche{T}");
    struct Recherche {
        int art;
        const char *name2;
        const char *felder;
    };
    // Each kind of search fills only its own fields, but the four separators stay, so positions
    // never shift. Kind 3 puts asterisks around the name and joins a second name with a comma
    // after trimming both; " Nord " becomes ",Nord".
    const Recherche recherchen[] = {
        {1, "", "0001234{T}{T}{T}{T}"},
        {2, "", "0001234{T}Lieferschein{T}{T}{T}"},
        {3, "", "{T}{T}{T}*Baustoffe Krämer*{T}"},
        {3, " Nord ", "{T}{T}{T}*Baustoffe Krämer,Nord*{T}"},
        {4, "", "{T}{T}{T}{T}LS-4711"},
    };
    for (const Recherche &r : recherchen)
        EXPECT_EQ(dmsRechercheauftrag(r.art, QStringLiteral("0001234"), QStringLiteral("Lieferschein"),
                                      QStringLiteral(" Baustoffe Krämer "), QString::fromLatin1(r.name2),
                                      QStringLiteral("LS-4711")),
                  vor + QString::fromUtf8(r.felder))
            << r.art << r.name2;
    EXPECT_EQ(dmsStatusauftrag(QStringLiteral("0001234"), QStringLiteral("abgeschlossen")),
              QStringLiteral("0001234{T}abgeschlossen{T}VorgangStatusSetzen"));

    // the checks in their order
    vz::test::TempDir ordner;
    const QString datei = ordner.file(QStringLiteral("rechnung.pdf"));
    // An empty file is enough, as the check asks for its existence and not its content.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Pruefung {
        const char *doktyp;
        const char *adrs;
        bool import;
        QString datei;
        DmsFeld feld;
        const char *meldung;
    };
    // The first failing check wins: the first row lacks type, addressee and file, but only the
    // type is reported. A blank addressee counts as none, and a folder is not accepted as the file
    // to import.
    const Pruefung pruefungen[] = {
        {"", "", true, QString(), DmsFeld::Doktyp, "Es muss ein Dokuement Typ eingestellt sein!"},
        {"Angebot", " ", true, QString(), DmsFeld::Adressat, "Es muss ein Adressat eingestellt sein!"},
        {"Angebot", "L1", true, QString(), DmsFeld::Importdatei, "Es muss eine Datei für das Archiv ausgewählt werden!"},
        {"Angebot", "L1", true, ordner.file(QStringLiteral("fehlt.pdf")), DmsFeld::Importdatei,
         "Es muss eine Datei für das Archiv ausgewählt werden!"},
        {"Angebot", "L1", true, ordner.path(), DmsFeld::Importdatei, "Es muss eine Datei für das Archiv ausgewählt werden!"},
        {"Angebot", "L1", true, datei, DmsFeld::Keins, ""},
        {"Angebot", "L1", false, QString(), DmsFeld::Keins, "" /* a scan needs no file */},
    };
    for (const Pruefung &p : pruefungen) {
        const DmsPruefung e = dmsPruefen(QString::fromUtf8(p.doktyp), QString::fromLatin1(p.adrs), p.import, p.datei);
        EXPECT_EQ(e.feld, p.feld) << p.doktyp << p.adrs << p.datei.toStdString();
        EXPECT_EQ(e.meldung, QString::fromUtf8(p.meldung));
    }
}

// Runs whole passes through the form's hand-over on both engines, with a script in place of the
// client that records how it was called.
class BhDmsVorgangEngines : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("dmsvorg"), QStringLiteral("dmsdoks")}; }

    void SetUp() override
    {
        BhTest::SetUp();
        // The base SetUp may have skipped or failed, and its return does not end this function.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The seconds are set as well because they go into the hand-over file names.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7)));
        env.set(QStringLiteral("user_nr"), QStringLiteral("MEI"));
        env.set(QStringLiteral("archivpfad"), archiv.path() + u'/');
        // the client appends each argument list it gets as one line
        env.set(QStringLiteral("clinkprogramm"),
                vz::test::hookSkript(programme.path(), QStringLiteral("clink"),
                                     "printf '%s|' \"$@\" >> \"" + QFile::encodeName(aus()) + "\"; echo >> \""
                                         + QFile::encodeName(aus()) + "\""));
        // Imports need an existing file; it stays empty because its content is never looked at.
        QFile f(importdatei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }

    QString aus() const { return programme.file(QStringLiteral("clink.txt")); }
    QString importdatei() const { return programme.file(QStringLiteral("rechnung.pdf")); }
    QByteArray datei(const QString &name) const
    {
        QFile f(archiv.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // The client's argument lists once `n` have come (bounded wait).
    QStringList clientAufrufe(int n) const
    {
        // The clients run on their own and may finish in any order, hence the sorting. After 30
        // seconds whatever has come is returned, and the caller's comparison fails instead of the
        // test hanging.
        QElapsedTimer t;
        t.start();
        while (vz::test::hookAusgabe(aus()).size() < n && t.elapsed() < 30000)
            QThread::msleep(20);
        QStringList l = vz::test::hookAusgabe(aus());
        l.sort();
        return l;
    }

    // A complete order that passes the checks; tests then spoil or change single fields. The list
    // stays empty, which means one pass for the process in vorgang. The subject's trailing blank
    // must not appear in the file.
    DmsAuftrag auftrag(bool scan) const
    {
        DmsAuftrag a;
        a.scan = scan;
        a.vorgang = QStringLiteral("0001234");
        a.doktypText = QStringLiteral("Rechnung Eingang");
        a.importdatei = importdatei();
        a.dokument.id_vorg = QStringLiteral("77");
        a.dokument.betreff = QStringLiteral("Lager Rechnung Eingang ");
        a.dokument.adrs_nr = QStringLiteral("L1");
        a.dokument.adressat = QStringLiteral("Baustoffe,Krämer");
        a.dokument.extbel = QStringLiteral("RG-9");
        a.dokument.datum = QDate(2026, 3, 12);
        return a;
    }

    vz::test::TempDir archiv;
    vz::test::TempDir programme;
};

} // namespace

// Three list entries give three documents, three files and three client starts; a scan with the
// same list gives one of each.
TEST_P(BhDmsVorgangEngines, EinImportEinerVorgangslisteUndEinScan)
{
    const QString liste = QStringLiteral("VGL;0001234;0001235;0001236");
    // The passes move this value along the list, so it starts at the first entry and is expected
    // at the last one afterwards.
    env.set(QStringLiteral("archivvorg"), QStringLiteral("0001234"));
    DmsAuftrag a = auftrag(false);
    a.liste = dmsVorgangsliste(liste);
    const DmsErgebnis e = dmsUebergeben(form(), a);
    EXPECT_EQ(e.uebergeben, 3);
    EXPECT_EQ(env.text(QStringLiteral("archivvorg")), QStringLiteral("0001236")) << "the last entry stays";
    // The table and the file content hold the process as a number, without the leading zeros that
    // the file name keeps.
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("fk_vorg")), (QList<QVariant>{1234, 1235, 1236}));
    // The id is taken from the order and not looked up per entry, so the third row also has 77.
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("id_vorg")).value(2).toString().trimmed(),
              QStringLiteral("77"))
        << "every pass hands over the process shown";
    EXPECT_EQ(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("doktyp")).value(0).toString(), QStringLiteral("RE"));
    const QByteArray pfad = QFile::encodeName(importdatei());
    QStringList erwartet;
    // The numbers ascend, so the expected lines are in the same order as the sorted client output.
    for (const char *nr : {"1234", "1235", "1236"}) {
        const QString name = QStringLiteral("Rechnung Eingang_20260316090507_000") + QString::fromLatin1(nr)
                             + QStringLiteral("_001.CSV");
        // An import names the chosen file with its full path as the last field, not a path in the
        // archive folder.
        EXPECT_EQ(datei(name), QByteArray(nr) + "{T}Rechnung Eingang{T}Lager Rechnung Eingang{T}Baustoffe,Kr\xe4mer{T}RG-9{T}"
                                                "12.03.2026{T}MEI{T}" + pfad + "\r\n")
            << nr;
        // The closing bar comes from the recording script, not from the job string.
        erwartet << QStringLiteral("Korva{T}Import{T}KorvaD3Import{T}") + archiv.path() + u'/' + name + u'|';
    }
    EXPECT_EQ(clientAufrufe(3), erwartet) << "one start per pass, the job string as one argument";
    EXPECT_TRUE(boxes().isEmpty());

    // a scan: one pass for the process shown, no file needed
    QFile::remove(aus());
    DmsAuftrag s = auftrag(true);
    // The list is set on purpose: a scan must ignore it and make one pass only.
    s.liste = a.liste;
    s.importdatei.clear();
    s.doktypText = QStringLiteral("Angebot");
    env.set(QStringLiteral("archivvorg"), QStringLiteral("0001234"));
    EXPECT_EQ(dmsUebergeben(form(), s).uebergeben, 1);
    const QString name = QStringLiteral("Angebot_20260316090507_0001234_001.CSV");
    // The kind follows the changed type text, while the subject stays as the order has it. Fixed
    // text takes the place of the file path, since a scan has no file yet.
    EXPECT_EQ(datei(name), QByteArray("1234{T}Angebot{T}Lager Rechnung Eingang{T}Baustoffe,Kr\xe4mer{T}RG-9{T}12.03.2026{T}MEI{T}"
                                      "<<< Import Scanner >>>\r\n"));
    EXPECT_EQ(clientAufrufe(1), QStringList{QStringLiteral("Korva{T}") + archiv.path() + u'/' + name + QStringLiteral("{T}KorvaScan|")});
}

// Failures are handled per pass: the message comes for each list entry, and the first failure does
// not end the run. The result reports no hand-over and the field to correct.
TEST_P(BhDmsVorgangEngines, OhneDateiJeEintragDieMeldungUndNichtsGeschrieben)
{
    DmsAuftrag a = auftrag(false);
    a.liste = dmsVorgangsliste(QStringLiteral("VGL;0001234;0001235;0001236"));
    a.importdatei = programme.file(QStringLiteral("fehlt.pdf"));
    const DmsErgebnis e = dmsUebergeben(form(), a);
    EXPECT_EQ(e.uebergeben, 0);
    EXPECT_EQ(e.feld, DmsFeld::Importdatei);
    EXPECT_EQ(boxes(), QStringList(3, QStringLiteral("Es muss eine Datei für das Archiv ausgewählt werden!")));
    EXPECT_TRUE(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")).isEmpty());

    // an archive folder that cannot be written: the message per pass, no row, no start
    interaction().clear();
    a.importdatei = importdatei();
    // Without a list there is one pass, so exactly one message is expected.
    a.liste.clear();
    env.set(QStringLiteral("archivpfad"), archiv.file(QStringLiteral("fehlt")) + u'/');
    EXPECT_EQ(dmsUebergeben(form(), a).uebergeben, 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QLatin1String("Fehler beim Erstellen der Textdatei:")));
    EXPECT_TRUE(gespeichert(QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks")).isEmpty());
    // A client started by mistake would write its output a little later; the short wait gives it
    // time before the absence is checked.
    QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(aus()));
}

// Only the fixture's tests run per engine; the rule checks in the plain TEST run once.
INSTANTIATE_TEST_SUITE_P(Engines, BhDmsVorgangEngines, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
