// Outside programs and hooks of the domain rules: the order hook, the
// start-of-day runs, the link program, marker files, the request export and
// the attachments of requests.

#include "tests/programs/bhtest.h"
#include "tests/programs/hooktest.h"

#include "platform/core/clock.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/glzip.h"
#include "tests/support/tempdir.h"
#include "tests/support/environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <stdexcept>

using namespace vz::db;
using vz::test::gleich;

namespace {

// The tests reach outside programs through settings: `hooks` is the folder where hook programs are
// looked for, `temp` the one for temporary files. Small programs that write down their arguments
// stand in for the real ones. Both folders are new for each test, and the tables named in
// `tabellen` are there on either engine.
class BhAussenprogramme : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("anlage"), QStringLiteral("auft")}; }

    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("fxppfad"), hooks.path() + u'/');
        env.set(QStringLiteral("tvtemppfad"), temp.path() + u'/');
        // bhAuftragSS remembers across calls that it has reported a faulty hook. That memory
        // outlives a test, so it is cleared before and after each one; otherwise an expected log
        // line could be missing.
        bhAuftragSSVergessen();
    }
    void TearDown() override
    {
        // The form table and the clock belong to the process, and the form functions set by tests
        // hold references to their local variables, so they must not outlast the test.
        glSetFormtabelle({});
        vz::test::restoreTestClock();
        bhAuftragSSVergessen();
        BhTest::TearDown();
    }

    // A program that writes its arguments, one a line, into `ausgabe`.
    QString argumentProgramm(const QString &name, const QString &ausgabe)
    {
        return vz::test::argumentSkript(hooks.path(), name, ausgabe);
    }

    // Ends with a slash, so that tests can append a file name directly.
    QString datenordner() const { return folder().folder() + u'/'; }

    vz::test::TempDir hooks;
    vz::test::TempDir temp;
};

// ---- the link program ---------------------------------------------------------

TEST_P(BhAussenprogramme, DerLinkAufrufGibtSeineTeileAlsEinArgumentUndSchreibtDasLog)
{
    // The blanks at the end are on purpose: they are cut from the folder, but kept in the second
    // setting, so the text holds "C:\KVB\" and "BAUHOF " with its blank.
    env.set(QStringLiteral("exportdbprgpfad"), QStringLiteral("C:\\KVB\\  "));
    env.set(QStringLiteral("exportDbKvbBau"), QStringLiteral("BAUHOF "));
    struct Fall {
        QString text;
        QStringList teile;
    };
    // The texts are built while this list is filled and take their first two parts from the
    // settings, so the settings have to be made before it.
    const QList<Fall> faelle = {
        {bhExportDBKvbBauText(QStringLiteral("AUFT"), QStringLiteral("A-100"), QStringLiteral("UPD")),
         {QStringLiteral("C:\\KVB\\"), QStringLiteral("BAUHOF "), QStringLiteral("AUFT"), QStringLiteral("A-100"),
          QStringLiteral("UPD")}},
        {bhExportDBKvbBauText(QStringLiteral("AUFTPLAN"), QStringLiteral("A-1007"), QStringLiteral("INS")),
         {QStringLiteral("C:\\KVB\\"), QStringLiteral("BAUHOF "), QStringLiteral("AUFTPLAN"), QStringLiteral("A-1007"),
          QStringLiteral("INS")}},
        {bhExportDBKvbBauSZeitText(QStringLiteral("STAG"), QStringLiteral("U"), QStringLiteral("K"),
                                   QStringLiteral("DEL"), QDate(2026, 3, 2), QDate(2026, 3, 13), QStringLiteral("P7")),
         {QStringLiteral("C:\\KVB\\"), QStringLiteral("BAUHOF "), QStringLiteral("STAG"), QStringLiteral("U"),
          QStringLiteral("K"), QStringLiteral("DEL"), QStringLiteral("02.03.2026"), QStringLiteral("13.03.2026"),
          QStringLiteral("P7")}},
    };
    for (const Fall &f : faelle) {
        // {T} stands only between the parts. Dates are written as day, month and year, such as
        // 02.03.2026.
        EXPECT_EQ(f.text.split(QStringLiteral("{T}")), f.teile) << f.text.toStdString();
        EXPECT_FALSE(f.text.startsWith(QLatin1String("{T}")) || f.text.endsWith(QLatin1String("{T}")));
    }

    // a test program started as the link program sees the text as its one argument
    const QString aus = hooks.file(QStringLiteral("link.txt"));
    env.set(QStringLiteral("kvbfoxlinkprogramm"), argumentProgramm(QStringLiteral("foxlink"), aus));
    EXPECT_TRUE(bhExportDBKvbBau(QStringLiteral("AUFT"), QStringLiteral("A-100"), QStringLiteral("UPD")));
    // The link program may still be running when the call returns, so the test waits for its file
    // before reading it.
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    // The program writes one line per argument, so a single line shows that the whole text arrived
    // as one argument.
    EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{faelle[0].text});
    EXPECT_EQ(logbuch(QStringLiteral("LOG_FOXLINK")), QStringList{faelle[0].text});
    EXPECT_TRUE(boxes().isEmpty());

    // without the setting the file of the program's name in its folder; a
    // missing one is a message and a log-book line, and the text is logged
    env.set(QStringLiteral("kvbfoxlinkprogramm"), QString());
    // This folder is never created, so the program looked for in it cannot exist.
    env.set(QStringLiteral("exportdbprgpfad"), hooks.file(QStringLiteral("fehlt")) + u'/');
    EXPECT_FALSE(bhExportDBKvbBauSZeit(QStringLiteral("STAG"), QStringLiteral("U"), QStringLiteral("K"),
                                       QStringLiteral("INS"), QDate(2026, 3, 2), QDate(2026, 3, 13),
                                       QStringLiteral("P7")));
    const QString programm = hooks.file(QStringLiteral("fehlt")) + QStringLiteral("/KVB_FoxLink.exe");
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Das Programm '%1' ist nicht vorhanden.").arg(programm)});
    EXPECT_EQ(logbuch(), QStringList{QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(programm)});
    // One entry from the call that worked and one from the call that failed: the text is logged
    // whether or not the program starts. The message about the failed start goes to the general
    // log book instead.
    EXPECT_EQ(logbuch(QStringLiteral("LOG_FOXLINK")).size(), 2);
}

// ---- the order hook -------------------------------------------------------------

TEST_P(BhAussenprogramme, DerAuftragsHookBekommtModusUndAuftragsnummer)
{
    const QString aus = hooks.file(QStringLiteral("hook.txt"));
    // The program carries the hook's name and lies in the folder of the setting `fxppfad`, so the
    // setting `auftragss` needs only the file name.
    argumentProgramm(QStringLiteral("auftrag.fxp"), aus);
    EXPECT_TRUE(bhAuftragSS(2, QStringLiteral("A-100  ")));
    EXPECT_FALSE(QFileInfo::exists(aus)) << "an empty setting runs nothing";

    // Blanks around the name are ignored, and those after the order number are cut: "A-100  "
    // arrives as "A-100".
    env.set(QStringLiteral("auftragss"), QStringLiteral(" auftrag.fxp "));
    for (int modus : {1, 2, 3}) {
        // The old output is removed, so that each mode is checked against what its own call wrote.
        QFile::remove(aus);
        EXPECT_TRUE(bhAuftragSS(modus, QStringLiteral("A-100  ")));
        // Read without waiting: the hook has ended when bhAuftragSS returns.
        EXPECT_EQ(vz::test::hookAusgabe(aus), (QStringList{QString::number(modus), QStringLiteral("A-100")}));
    }
    EXPECT_TRUE(logbuch().isEmpty());
}

TEST_P(BhAussenprogramme, EinFehlenderOderAbgelehnterAuftragsHookStehtEinmalImLogbuch)
{
    struct Fall {
        const char *einstellung;
        const char *zeile;
    };
    // The first hook is simply not there; the second names a path that leads out of the hook
    // folder. Both make the call answer false.
    const Fall faelle[] = {
        {"fehlt.fxp", "fehlt.fxp ist nicht vorhanden!"},
        {"..\\woanders\\hook.exe", "woanders"},
    };
    for (const Fall &f : faelle) {
        // Without this the second case would depend on what was remembered from the first. The log
        // book grows over the cases, so only the lines after `vorher` are counted.
        bhAuftragSSVergessen();
        const qsizetype vorher = logbuch().size();
        env.set(QStringLiteral("auftragss"), QString::fromLatin1(f.einstellung));
        // Two calls with different modes and orders still give a single line, so the fault is
        // reported for the hook and not for each order.
        EXPECT_FALSE(bhAuftragSS(1, QStringLiteral("A-1")));
        EXPECT_FALSE(bhAuftragSS(2, QStringLiteral("A-2")));
        const QStringList log = logbuch().mid(vorher);
        ASSERT_EQ(log.size(), 1) << f.einstellung;
        EXPECT_TRUE(log[0].contains(QString::fromLatin1(f.zeile))) << log[0].toStdString();
    }
    EXPECT_TRUE(boxes().isEmpty()) << "a hook may run while a level is open";
}

// ---- the start-of-day runs ------------------------------------------------------

TEST_P(BhAussenprogramme, DieLaeufeDesTagesbeginnsOeffnenIhreMaskenInDerReihenfolge)
{
    // Today is 16.03.2026 for all cases below; whether something runs depends on how `vvdat`
    // compares with it.
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(7, 0)));
    vz::ui::RecordingTransientText status;
    status.install();
    // The values are copied at the moment a mask opens, because the key and the status text are
    // cleared again before the run returns.
    struct Offen {
        QString name;
        QVariantList argumente;
        QString toawkey;
        QString status;
        bool marker = false;
    };
    QList<Offen> offen;
    // The first function stands for opening a mask and notes the call, the second answers whether
    // a mask exists.
    glSetFormtabelle({[&](const QString &name, const QVariantList &argumente) {
                          offen.append({name, argumente, env.text(QStringLiteral("toawkey")), status.current(),
                                        QFileInfo::exists(datenordner() + QStringLiteral("vvdat.dmy"))});
                          return true;
                      },
                      [](const QString &name) { return name != QLatin1String("nichtda"); }});

    struct Fall {
        QDate vvdat;
        const char *sondertage;
        const char *tourautobuch;
        const char *exe;
        QStringList masken;
    };
    const QStringList alle = {QStringLiteral("vepevove"), QStringLiteral("vepersue"), QStringLiteral("vetourbuch")};
    // Masks open only when `vvdat` is before today: the 13th and 15th run, the 16th and 17th do
    // not. With VR_START, vepersue needs `vvmitsondertagen` and vetourbuch needs `tourautobuch`.
    // With VR_PLANUNG, vepersue stays closed although its setting is "1".
    const QList<Fall> faelle = {
        {QDate(2026, 3, 13), "1", "1", "VR_START", alle},
        {QDate(2026, 3, 13), "1", "0", "VR_PLANUNG", {QStringLiteral("vepevove")}},
        {QDate(2026, 3, 15), "0", "1", "VR_START", {QStringLiteral("vepevove"), QStringLiteral("vetourbuch")}},
        {QDate(2026, 3, 16), "1", "1", "VR_START", {}},
        {QDate(2026, 3, 17), "1", "1", "VR_START", {}},
    };
    for (const Fall &f : faelle) {
        // The form function appends to this one list in every case, so it is emptied first.
        offen.clear();
        env.set(QStringLiteral("vvdat"), f.vvdat);
        env.set(QStringLiteral("vvmitsondertagen"), QString::fromLatin1(f.sondertage));
        env.set(QStringLiteral("tourautobuch"), QString::fromLatin1(f.tourautobuch));
        EXPECT_TRUE(bhStartenVorverarbeitung(QString::fromLatin1(f.exe)));
        QStringList namen;
        for (const Offen &o : offen)
            namen.append(o.name);
        EXPECT_EQ(namen, f.masken) << f.vvdat.toString().toStdString();
        for (const Offen &o : offen) {
            if (o.name == QLatin1String("vepevove")) {
                EXPECT_EQ(o.argumente, (QVariantList{QString(), QString(), true}));
            }
            if (o.name == QLatin1String("vetourbuch")) {
                // The key hands the mask the date from `vvdat`, not today's: for 13.03.2026 it is
                // "AUTOBUCH;20260313". The other masks must find it empty.
                EXPECT_EQ(o.toawkey, QStringLiteral("AUTOBUCH;") + f.vvdat.toString(u"yyyyMMdd"));
                EXPECT_EQ(o.status, QStringLiteral("Automatische Buchungen werden durchgeführt - Bitte warten"));
            } else {
                EXPECT_EQ(o.toawkey, QString());
            }
        }
        // Key and status text must not remain after the run, or a mask opened later would find
        // them.
        EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString());
        EXPECT_EQ(status.current(), QString());
    }

    // the reorganisation: only with its setting and before today; its marker stands while it runs and goes
    // also when the run fails
    struct Reorg {
        QDate vvdat;
        const char *einstellung;
        bool laeuft;
        bool wirft;
    };
    // The run needs both the setting "1" and a date before today; each of the two middle cases
    // lacks one of them. The last case throws from inside the run.
    const Reorg reorgs[] = {{QDate(2026, 3, 13), "1", true, false}, {QDate(2026, 3, 16), "1", false, false},
                            {QDate(2026, 3, 13), "0", false, false}, {QDate(2026, 3, 13), "1", true, true}};
    for (const Reorg &r : reorgs) {
        env.set(QStringLiteral("vvdat"), r.vvdat);
        env.set(QStringLiteral("startenmitreorg"), QString::fromLatin1(r.einstellung));
        int laeufe = 0;
        bool markerWaehrend = false;
        // The marker file is looked for inside the run, since it is already gone when
        // bhStartenReorg returns.
        const auto lauf = [&] {
            ++laeufe;
            markerWaehrend = QFileInfo::exists(datenordner() + QStringLiteral("vvdat.dmy"));
            if (r.wirft)
                throw std::runtime_error("Abbruch");
        };
        // An exception from the run is passed on to the caller, not turned into a false result.
        if (r.wirft)
            EXPECT_THROW(bhStartenReorg(lauf), std::runtime_error);
        else
            EXPECT_TRUE(bhStartenReorg(lauf));
        EXPECT_EQ(laeufe, r.laeuft ? 1 : 0);
        EXPECT_EQ(markerWaehrend, r.laeuft);
        // This also holds after the exception, so a failed run leaves no marker that would look
        // like one still working.
        EXPECT_FALSE(QFileInfo::exists(datenordner() + QStringLiteral("vvdat.dmy")));
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(BhAussenprogramme, EineFehlendeMaskeDesTagesbeginnsWirdProtokolliertUndDerLaufGehtWeiter)
{
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(7, 0)));
    QStringList offen;
    // vepersue is reported as not existing, while the masks before and after it can be opened.
    glSetFormtabelle({[&](const QString &name, const QVariantList &) {
                          offen.append(name);
                          return true;
                      },
                      [](const QString &name) { return name != QLatin1String("vepersue"); }});
    env.set(QStringLiteral("vvdat"), QDate(2026, 3, 10));
    env.set(QStringLiteral("tourautobuch"), QStringLiteral("1"));
    EXPECT_TRUE(bhStartenVorverarbeitung(QStringLiteral("VR_START")));
    // The order shows that vetourbuch, which comes after the missing mask, is still opened. The
    // gap is only a line in the log book, and the run answers true without a box.
    EXPECT_EQ(offen, (QStringList{QStringLiteral("vepevove"), QStringLiteral("vetourbuch")}));
    ASSERT_EQ(logbuch().size(), 1);
    EXPECT_TRUE(logbuch()[0].contains(QLatin1String("vepersue"))) << logbuch()[0].toStdString();
    EXPECT_TRUE(boxes().isEmpty());
}

// ---- marker files -----------------------------------------------------------

TEST_P(BhAussenprogramme, DieMarkerdateiEntstehtLeerImErstenDatenordner)
{
    // The setting holds two folders with blanks around the semicolon. The marker belongs in the
    // first, and the blanks must not become part of its path.
    env.set(QStringLiteral("setpath"), datenordner() + QStringLiteral(" ; ") + temp.path());
    const QString pfad = datenordner() + QStringLiteral("PBIMPORT.DMY");
    {
        // The inner block closes the file before it is made anew, so the old content is on disk
        // and no handle is open.
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    EXPECT_EQ(bhDMYFileAnlegen(QStringLiteral("PBIMPORT.DMY")), pfad);
    EXPECT_EQ(QFileInfo(pfad).size(), 0) << "an existing marker is emptied";

    // a marker that cannot be made: reported, the path still answered
    ASSERT_TRUE(QDir(datenordner()).mkdir(QStringLiteral("BLOCKIERT.DMY")));
    EXPECT_EQ(bhDMYFileAnlegen(QStringLiteral("BLOCKIERT.DMY")), datenordner() + QStringLiteral("BLOCKIERT.DMY"));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die Datei %1BLOCKIERT.DMY kann nicht angelegt werden.")
                                       .arg(datenordner())});
}

// ---- the request export -------------------------------------------------------

TEST_P(BhAussenprogramme, DerAnfragenexportSchreibtDieOffenenAnfragenMitMemoInDenExportordner)
{
    // The number is used as the day of the date too, so it has to be a valid day of March.
    const auto anfrage = [](int nr, int status, const QString &text) {
        return RowValues{{QStringLiteral("anfrage_nr"), nr}, {QStringLiteral("status"), status},
                         {QStringLiteral("auft_text"), text}, {QStringLiteral("datum"), QDate(2026, 3, nr)}};
    };
    // Status 1 and 2 stay out of the export, 3 and 7 go into it. The texts test the memo: an
    // umlaut and a line break in one, and 300 characters in the other, more than a DBF character
    // field can hold.
    speichern(QStringLiteral("auft"), {anfrage(1, 1, QStringLiteral("neu")), anfrage(2, 2, QStringLiteral("gelesen")),
                                       anfrage(3, 3, QStringLiteral("Straßenlaterne\r\ndefekt")),
                                       anfrage(4, 7, QString(300, u'x'))});
    // Only the path is made here. The folder is created after the first attempt, which has to fail
    // without it.
    const QString ziel = temp.file(QStringLiteral("EXPORT"));
    env.set(QStringLiteral("exportpfad"), ziel + u'/');

    // a missing export folder: a message, nothing written
    EXPECT_FALSE(bhExportAuft());
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().value(0).contains(QLatin1String("nicht vorhanden"))) << boxes().value(0).toStdString();

    ASSERT_TRUE(QDir().mkpath(ziel));
    oeffnen(QStringLiteral("auft")); // the caller's own auft stays open and untouched
    EXPECT_TRUE(bhExportAuft());
    EXPECT_TRUE(form().cursor(QStringLiteral("auft")));
    // The export works under an alias of its own and closes it again.
    EXPECT_FALSE(form().cursor(QStringLiteral("bhexportauft")));
    // The memo texts lie in the FPT file beside the DBF, so both are needed to read the export.
    EXPECT_TRUE(QFileInfo::exists(ziel + QStringLiteral("/EXANFR.DBF")));
    EXPECT_TRUE(QFileInfo::exists(ziel + QStringLiteral("/EXANFR.FPT")));

    auto t = XbaseTable::open(ziel + QStringLiteral("/EXANFR.DBF"));
    ASSERT_TRUE(t.ok()) << vz::test::text(t.error());
    auto alle = (*t)->readAll();
    ASSERT_TRUE(alle.ok());
    ASSERT_EQ(alle->size(), 2);
    // Fields are found by name, so the test does not depend on their order in the file.
    const int nr = (*t)->fieldIndex(QStringLiteral("anfrage_nr"));
    const int text = (*t)->fieldIndex(QStringLiteral("auft_text"));
    EXPECT_EQ(alle->at(0).values.at(nr).toInt(), 3);
    EXPECT_EQ(alle->at(0).values.at(text).toString(), QStringLiteral("Straßenlaterne\r\ndefekt"));
    EXPECT_EQ(alle->at(1).values.at(nr).toInt(), 4);
    EXPECT_EQ(alle->at(1).values.at(text).toString(), QString(300, u'x'));
    // The export carries as many fields as the table definition has, not a selection.
    EXPECT_EQ((*t)->fields().size(), form().tableDef(QStringLiteral("auft"))->fields.size());

    // a second export replaces the first
    speichern(QStringLiteral("auft"), {anfrage(5, 4, QStringLiteral("später"))});
    EXPECT_TRUE(bhExportAuft());
    auto t2 = XbaseTable::open(ziel + QStringLiteral("/EXANFR.DBF"));
    ASSERT_TRUE(t2.ok());
    EXPECT_EQ((*t2)->recordCount(), 3);
    // Still just the DBF and the FPT, so no temporary or backup file is left behind.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files).size(), 2);
}

// ---- request attachments --------------------------------------------------------

TEST(BhAnlagen, NamenDerArchivmitgliederUndBilder)
{
    struct Namen {
        QStringList dateien;
        QStringList mitglieder;
    };
    // A name that already starts with a number before its underscore keeps it, and the following
    // ones count on: after "12_y.pdf" comes "13_z.doc". Without such a name counting starts at 0.
    // Digits with no underscore are no number, so "7plan.pdf" becomes "14_7plan.pdf", while
    // "3ab_c.pdf" counts as 3. An empty name stays empty.
    const Namen namen[] = {
        {{"2_a.pdf", "b.pdf", "c.pdf"}, {"2_a.pdf", "3_b.pdf", "4_c.pdf"}},
        {{"b.pdf", "c.pdf"}, {"0_b.pdf", "1_c.pdf"}},
        {{"x.pdf", "", "12_y.pdf", "z.doc", "7plan.pdf"}, {"0_x.pdf", "", "12_y.pdf", "13_z.doc", "14_7plan.pdf"}},
        {{"3ab_c.pdf", "d.pdf"}, {"3ab_c.pdf", "4_d.pdf"}},
    };
    for (const Namen &n : namen)
        EXPECT_EQ(bhAnlagenNamen(n.dateien), n.mitglieder) << n.dateien.join(u',').toStdString();

    // The ending decides, whatever its case. Sheets, letters and PDF files get a fixed picture;
    // other names are answered themselves, without the blanks around them.
    const std::pair<const char *, const char *> bilder[] = {
        {"liste.xlsx", "DMYEXEL.JPG"}, {"liste.XLS", "DMYEXEL.JPG"}, {"brief.docx", "DMYWORD.JPG"},
        {"brief.Doc", "DMYWORD.JPG"},  {" plan.pdf ", "DMYPDF.JPG"},  {"foto.jpg", "foto.jpg"},
        {" bild.png ", "bild.png"},    {"", ""},
    };
    for (const auto &[datei, bild] : bilder)
        EXPECT_EQ(bhAnlagenFormat(QString::fromLatin1(datei)), QString::fromLatin1(bild)) << datei;
}

// Adds what storing attachments needs: the cursor `curAnlagenListe` with the paths of the chosen
// files, the files themselves in `quellen`, and a way to read the stored archive back.
class BhAnlagenSpeichern : public BhAussenprogramme {
protected:
    Cursor &liste(const QStringList &dateien)
    {
        // The list of an earlier call is closed first, so a test can call this repeatedly and each
        // list replaces the one before. Do not go on using the cursor returned by an earlier call.
        form().close(QStringLiteral("curAnlagenListe"));
        auto c = form().createCursor(QStringLiteral("curAnlagenListe"), QStringLiteral("DATEI  C (200)"));
        EXPECT_TRUE(c.ok());
        for (const QString &d : dateien)
            EXPECT_TRUE((*c)->append({{QStringLiteral("datei"), d}}).ok());
        return **c;
    }
    QString datei(const QString &name, const QByteArray &inhalt) { return quellen.write(name, inhalt); }

    // The members of the stored archive of a request, with their bytes.
    QMap<QString, QByteArray> archiv(qint64 anfrage)
    {
        const QList<QVariant> v = gespeichert(QStringLiteral("anlage"), QStringLiteral("anhang"), gleich("anfrage_nr", anfrage));
        EXPECT_EQ(v.size(), 1);
        // The expectation above does not end the method, and `front` on an empty list is
        // undefined, so it leaves here.
        if (v.isEmpty())
            return {};
        // The archive is opened on a pointer to these bytes, so they have to live as long as `z`.
        QByteArray bytes = v.front().toByteArray();
        const vz::office::ZipArchive z(&bytes);
        vz::office::ZipExtractOptions o;
        // The archive is stored with this protection, so the same value is needed to unpack it.
        o.protection = glZipSchutz();
        vz::test::TempDir aus;
        EXPECT_TRUE(z.extract(aus.path(), o).ok());
        // The map sorts by file name, so comparisons do not depend on the order of the members in
        // the archive.
        QMap<QString, QByteArray> out;
        for (const QFileInfo &f : QDir(aus.path()).entryInfoList(QDir::Files)) {
            QFile d(f.absoluteFilePath());
            EXPECT_TRUE(d.open(QIODevice::ReadOnly));
            out.insert(f.fileName(), d.readAll());
        }
        return out;
    }

    vz::test::TempDir quellen;
};

TEST_P(BhAnlagenSpeichern, DieDateienEinerAnfrageWerdenEinArchivInIhrerZeile)
{
    // Date and time become part of the stored name, which could not be compared with a running
    // clock.
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 5, 7)));
    // A row of another request with the number 4: the new row must get 5, and this one must
    // survive the deletion at the end.
    speichern(QStringLiteral("anlage"), {{{QStringLiteral("anlage_nr"), 4}, {QStringLiteral("anfrage_nr"), 70}}});
    Cursor &anlage = oeffnen(QStringLiteral("anlage"), QStringLiteral("anlage_3"));
    // The empty row in the middle is skipped and uses up no number: after "2_a.pdf" the next file
    // becomes "3_b.pdf".
    liste({datei(QStringLiteral("2_a.pdf"), "A"), QString(), datei(QStringLiteral("b.pdf"), "B")});
    auto &auswahl = oeffnen(QStringLiteral("auft"));
    Q_UNUSED(auswahl);
    // Another table is selected before the call, to show that the selection is put back
    // afterwards.
    ASSERT_TRUE(form().select(QStringLiteral("auft")).ok());

    EXPECT_TRUE(bhAuftAnlagenSpeichern(71));
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("auft"));
    // The method saves the row itself; nothing is left in the buffer for the caller to store.
    EXPECT_FALSE(anlage.hasChanges());
    EXPECT_EQ(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr"), gleich("anfrage_nr", 71)),
              QList<QVariant>{5});
    EXPECT_EQ(gespeichert(QStringLiteral("anlage"), QStringLiteral("bez"), gleich("anfrage_nr", 71)).value(0).toString().trimmed(),
              QStringLiteral("anlagen_71_20260316_09_05_07.zip"));
    EXPECT_EQ(archiv(71), (QMap<QString, QByteArray>{{QStringLiteral("2_a.pdf"), "A"}, {QStringLiteral("3_b.pdf"), "B"}}));

    // again: the row is replaced, no second one
    liste({datei(QStringLiteral("c.pdf"), "C")});
    // The row is found by its request and keeps the number 5. The new archive replaces the old one
    // completely, so "2_a.pdf" and "3_b.pdf" are gone.
    EXPECT_TRUE(bhAuftAnlagenSpeichern(71));
    EXPECT_EQ(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr"), gleich("anfrage_nr", 71)),
              QList<QVariant>{5});
    EXPECT_EQ(archiv(71), (QMap<QString, QByteArray>{{QStringLiteral("0_c.pdf"), "C"}}));

    // an empty list removes the row
    liste({});
    // An empty list is a valid call and answers true. It deletes only the row of request 71.
    EXPECT_TRUE(bhAuftAnlagenSpeichern(71));
    EXPECT_TRUE(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr"), gleich("anfrage_nr", 71)).isEmpty());
    EXPECT_EQ(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr")), QList<QVariant>{4});
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("anlagen")).isEmpty())
        << "the archive and its copies are gone";
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(BhAnlagenSpeichern, EineUnlesbareAnlageAendertNichts)
{
    Cursor &anlage = oeffnen(QStringLiteral("anlage"), QStringLiteral("anlage_3"));
    // The second path names a file that is never written. The readable one before it must not lead
    // to an archive with only part of the files.
    liste({datei(QStringLiteral("a.pdf"), "A"), quellen.file(QStringLiteral("weg.pdf"))});
    EXPECT_FALSE(bhAuftAnlagenSpeichern(80));
    // Neither the buffer nor the table holds a new row, and the single box names the file that
    // could not be read.
    EXPECT_FALSE(anlage.hasChanges());
    EXPECT_TRUE(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr")).isEmpty());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(quellen.file(QStringLiteral("weg.pdf")))) << boxes()[0].toStdString();
}

TEST_P(BhAnlagenSpeichern, OhnePufferWirdDieNummerImEigenenSchrittGezogen)
{
    // Without buffering the method cannot collect its changes in the cursor and save them
    // together, so drawing the number is tested separately for this mode.
    oeffnen(QStringLiteral("anlage"), QStringLiteral("anlage_3"), Buffering::None);
    // The table starts empty, so the first request gets 1. The second one shows that the next
    // number follows the stored row and that the first row is not overwritten.
    for (qint64 anfrage : {90, 91}) {
        liste({datei(QStringLiteral("a.pdf"), "A")});
        EXPECT_TRUE(bhAuftAnlagenSpeichern(anfrage));
    }
    EXPECT_EQ(gespeichert(QStringLiteral("anlage"), QStringLiteral("anlage_nr")), (QList<QVariant>{1, 2}));
    EXPECT_EQ(archiv(91), (QMap<QString, QByteArray>{{QStringLiteral("0_a.pdf"), "A"}}));
    EXPECT_TRUE(boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, BhAussenprogramme, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
// The derived fixture is a test suite of its own and is not covered by the line above; without
// this its tests would not run on either engine.
INSTANTIATE_TEST_SUITE_P(Engines, BhAnlagenSpeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
