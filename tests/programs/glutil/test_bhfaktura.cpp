// The invoicing dispatch and the report start, the invoice checks, order kinds
// and states, and the copy of orders from an earlier business year - on both
// engines.

#include "tests/programs/bhtest.h"

#include "platform/ui/transienttext.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/globerflaeche.h"

#include <QElapsedTimer>
#include <QThread>

using namespace vz::db;
using vz::test::BhTest;
using vz::test::gleich;

namespace {

// Builds one glrepo row for the report catalogue. The lookup key used elsewhere is regr_nr padded
// to ten characters followed by repo_nr, so ("ARECH", "01") is found as "ARECH     01".
RowValues eintrag(const char *gruppe, const char *nr, const char *doform, const char *bericht, const char *berichte,
                  const char *parameter = "")
{
    return {{QStringLiteral("regr_nr"), QString::fromLatin1(gruppe)},  {QStringLiteral("repo_nr"), QString::fromLatin1(nr)},
            {QStringLiteral("doform"), QString::fromLatin1(doform)},   {QStringLiteral("bericht"), QString::fromLatin1(bericht)},
            {QStringLiteral("berichte"), QString::fromLatin1(berichte)}, {QStringLiteral("parameter"), QString::fromLatin1(parameter)}};
}

// Builds one auftkopf row. The combination of kz, typ and rgart decides the kind of order, so
// tests vary these three. The text goes through fromUtf8, unlike the other fields, because it may
// hold letters such as the ß in "Straße".
RowValues auftrag(const char *nr, bool kz, bool typ, const char *rgart, const char *kgst = "", const char *text = "")
{
    return {{QStringLiteral("auft_nr"), QString::fromLatin1(nr)}, {QStringLiteral("kz"), kz},
            {QStringLiteral("typ"), typ},                         {QStringLiteral("rgart"), QString::fromLatin1(rgart)},
            {QStringLiteral("kgst_nr"), QString::fromLatin1(kgst)}, {QStringLiteral("text"), QString::fromUtf8(text)}};
}

// Fixture shared by all tests here. It replaces the windows a program would open with recorders:
// started forms and layout previews go to formen, list windows to listen, each as one string with
// its parts separated by a bar.
class BhFaktura : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {QStringLiteral("auftkopf"), QStringLiteral("auftdisp"), QStringLiteral("glrepo"), QStringLiteral("rechkonr")};
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before anything touches the session.
        if (IsSkipped() || HasFatalFailure())
            return;
        notiz.install();
        // The entries cover the different start cases: 01 has a form, a report list and a
        // parameter; 02 has only bericht; 03 has a form and a parameter but no report text; 04 has
        // a layout without a form; ZSYSTEM 9 has neither form nor layout.
        speichern(QStringLiteral("glrepo"), {eintrag("ARECH", "01", "AWRECH", "einzel", "einzel1;Einzel\r\neinzel2;Kopie", "P1"),
                                             eintrag("ARECH", "02", "AWSAMMEL", "sammel", ""),
                                             eintrag("ARECH", "03", "AWEXTERN", "", "", "P3"),
                                             eintrag("ARECH", "04", "", "hof", ""),
                                             eintrag("ZSYSTEM", "9", "", "", "")});
        // Records toawkey at the moment the form starts. The value is cleared once the call
        // returns, so this is the only place where a test can see which order the form received.
        glSetBerichtsformStarter([this](const QString &form, const QString &berichte, const QString &parameter) {
            formen << form + u'|' + berichte + u'|' + parameter + u'|' + env.text(QStringLiteral("toawkey"));
            return true;
        });
        glSetLayoutVorschau([this](const QString &layout) {
            formen << QStringLiteral("Vorschau|") + layout;
            return true;
        });
        // Flattens the list window into titel|hinweis|rows, with blanks between fields and
        // semicolons between rows. The cursor is read inside the callback, while the caller still
        // has the alias open.
        glSetListenfenster([this](const QString &alias, const QString &titel, const QString &hinweis) {
            QStringList zeilen;
            Cursor *c = form().cursor(alias);
            // The loop ends either when the cursor runs past the last row or when a move returns a
            // failed status.
            for (Status st = c->first(); st && c->onRow(); st = c->skip()) {
                QStringList felder;
                for (const QVariant &v : c->values())
                    felder << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
                zeilen << felder.join(u' ');
            }
            listen << titel + u'|' + hinweis + u'|' + zeilen.join(u';');
        });
    }
    void TearDown() override
    {
        // The starters capture this and the form table handler of one test captures a local
        // variable. All of them are reset before the fixture is destroyed, so that no later call
        // reaches a dead object.
        glSetBerichtsformStarter({});
        glSetLayoutVorschau({});
        glSetListenfenster({});
        glSetFormtabelle({});
        BhTest::TearDown();
    }

    vz::ui::RecordingTransientText notiz;
    QStringList formen, listen;
};

} // namespace

// Checks both overloads of bhRechnungsFormular, which turn an invoice kind into a catalogue key.
TEST_P(BhFaktura, RechnungsformulareNachRechnungsart)
{
    // With the letter alone, X selects the external form. An unknown or empty letter gives an
    // empty key, not a default form.
    const char *einfach[][2] = {{"E", "ARECH     01"}, {"X", "ARECH     03"}, {"S", "ARECH     02"},
                                {"B", "ARECH     04"}, {"Q", ""},            {"", ""}};
    for (const auto &f : einfach)
        EXPECT_EQ(bhRechnungsFormular(QString::fromLatin1(f[0])), QString::fromLatin1(f[1])) << f[0];
    // With the flag, only E reacts to it: false gives 01, true gives 03. S and B keep their own
    // form either way, and X is not a valid kind in this overload, so it yields an empty key.
    const struct {
        const char *art;
        bool ext;
        const char *key;
    } zwei[] = {{"E", false, "ARECH     01"}, {"E", true, "ARECH     03"}, {"S", true, "ARECH     02"},
                {"S", false, "ARECH     02"}, {"B", true, "ARECH     04"}, {"X", true, ""}};
    for (const auto &f : zwei)
        EXPECT_EQ(bhRechnungsFormular(QString::fromLatin1(f.art), f.ext), QString::fromLatin1(f.key)) << f.art << f.ext;
}

TEST_P(BhFaktura, DieRechnungStartetDasAnwahlprogrammMitDemAuftragInToAwKey)
{
    // One order for each route: A1 is a plain E order, A2 has typ set and so goes to the external
    // form, A3 has typ set too but stays with S, and A4 is of kind B.
    speichern(QStringLiteral("auftkopf"), {auftrag("A1", false, false, "E"), auftrag("A2", false, true, "E"),
                                           auftrag("A3", false, true, "S"), auftrag("A4", true, false, "B")});
    Cursor &kopf = oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"));
    for (const char *nr : {"A1", "A2", "A3", "A4"}) {
        // The cursor is placed on the order before the call, so the current auftkopf record and
        // the number passed always belong together.
        ASSERT_TRUE(*kopf.seek(QString::fromLatin1(nr)));
        bhBuchungFakturieren(QString::fromLatin1(nr));
        EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString()) << "cleared afterwards";
    }
    bhBuchungFakturieren(QString(), QStringLiteral("X")); // the invoicing start page
    // Each entry reads form|reports|parameter|toawkey. A1 passes its berichte text on unchanged.
    // A3 has no berichte, so bericht, "sammel", takes its place. A2 shows that P3 is dropped when
    // there is no report text at all.
    EXPECT_EQ(formen, (QStringList{QStringLiteral("AWRECH|einzel1;Einzel\r\neinzel2;Kopie|P1|A1"),
                                   QStringLiteral("AWEXTERN|||A2"), // no report text: no arguments
                                   QStringLiteral("AWSAMMEL|sammel||A3"),
                                   QStringLiteral("Vorschau|hof"), // no form: the layout to the preview
                                   QStringLiteral("AWEXTERN|||")}));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(BhFaktura, OhneAnwahlWirdNichtsGedruckt)
{
    // Each setting breaks the lookup at a different stage: an empty key for S, a key without a
    // catalogue row for E, and for B an existing row that names neither form nor layout. The loop
    // below uses the same order, so the three messages can be told apart.
    env.set(QStringLiteral("rgsammelformular"), QString());
    env.set(QStringLiteral("rgeinzelformular"), QStringLiteral("ARECH     77"));
    env.set(QStringLiteral("rgvazidoformular"), QStringLiteral("ZSYSTEM   9"));
    for (const char *art : {"S", "E", "B"})
        bhBuchungFakturieren(QStringLiteral("A1"), QString::fromLatin1(art));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Es ist keine Anwahl hinterlegt worden!"),
                                     QStringLiteral("Die hinterlegte Anwahl konnte nicht gefunden werden!"),
                                     QStringLiteral("Diesem Bericht ist kein Anwahlprogramm und keine\r\nFRX-Datei "
                                                    "zugeordnet !")}));
    EXPECT_TRUE(formen.isEmpty());
    // The key must also be empty after failed starts, or the next form opened would pick up order
    // A1.
    EXPECT_EQ(env.text(QStringLiteral("toawkey")), QString());

    // a program without the report forms says so in the log book
    glSetBerichtsformStarter({});
    // Kind X still has a valid key, so the lookup succeeds and only the missing starter stops it.
    // The result is a log entry and not a message box.
    bhBuchungFakturieren(QStringLiteral("A1"), QStringLiteral("X"));
    EXPECT_EQ(logbuch().value(0), QStringLiteral("Das Anwahlprogramm „AWEXTERN“ kann in diesem Programm nicht geöffnet "
                                                 "werden."));
}

// Starts a real child process: a shell script named vr_report in a temporary program folder stands
// in for the report program and writes down its arguments.
TEST_P(BhFaktura, DasBerichtsprogrammBekommtDenGewaehltenBericht)
{
    vz::test::TempDir prg;
    const QString args = prg.file(QStringLiteral("args.txt"));
    QFile skript(prg.file(QStringLiteral("vr_report")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // Each argument is written in brackets on its own line, which keeps blanks visible. The script
    // writes to a second name and then renames it, so once args.txt exists its content is complete
    // and the waiting test cannot read half a file.
    skript.write(QStringLiteral("#!/bin/sh\nprintf '[%s]\\n' \"$@\" > '%1.neu'; mv '%1.neu' '%1'\n").arg(args).toUtf8());
    skript.close();
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.set(QStringLiteral("prgpfad"), prg.path());
    env.set(QStringLiteral("vr_report"), QStringLiteral("1"));
    // Waits up to 30 seconds for the script's output, because the child runs independently of the
    // test. The file is removed after reading, so the next call waits for a new start and does not
    // return the old arguments.
    const auto gestartet = [&]() -> QString {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(args) && t.elapsed() < 30000)
            QThread::msleep(20);
        QFile f(args);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(nicht gestartet)");
        const QString out = QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(args);
        return out;
    };
    env.set(QStringLiteral("torepokey"), QStringLiteral("PLANUNG   101"));
    env.set(QStringLiteral("toreposeek"), QStringLiteral("PLAN  4711"));
    bhReport();
    EXPECT_EQ(gestartet(), QStringLiteral("[TOREPOKEY=PLANUNG   101]\n[TOREPOSEEK=PLAN  4711]\n"));
    env.set(QStringLiteral("torepokey"), QString());
    bhReport();
    // The shell's printf applies its format once even when there are no arguments, so a start
    // without any shows up as a single pair of empty brackets.
    EXPECT_EQ(gestartet(), QStringLiteral("[]\n")) << "no key: the catalogue";

    // The receiving side of the same protocol: glReportVorwahl takes the argument list, program
    // name first, and must return both values with their inner blanks intact, since the key
    // depends on the padding.
    const auto vorwahl = glReportVorwahl({QStringLiteral("vr_report"), QStringLiteral("TOREPOKEY=PLANUNG   101"),
                                          QStringLiteral("TOREPOSEEK=PLAN  4711")});
    ASSERT_TRUE(vorwahl.has_value());
    EXPECT_EQ(vorwahl->toRepoKey, QStringLiteral("PLANUNG   101"));
    EXPECT_EQ(vorwahl->toRepoSeek, QStringLiteral("PLAN  4711"));
    // An argument list without a preselected key gives no value at all, which differs from a
    // preselection with empty strings.
    EXPECT_FALSE(glReportVorwahl({QStringLiteral("EXTERN")}).has_value());
}

TEST_P(BhFaktura, RechnungsdatumAusserhalbDesGeschaeftsjahres)
{
    // The business year runs from the day after vorjahr up to and including aktujahr, here
    // 01.01.2026 to 31.12.2026. The dates below test both edges and the day on either side.
    env.set(QStringLiteral("vorjahr"), QDate(2025, 12, 31));
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    EXPECT_TRUE(bhCheckBuchjahr(QDate(2026, 12, 31)));
    EXPECT_TRUE(bhCheckBuchjahr(QDate(2026, 1, 1)));
    EXPECT_TRUE(boxes().isEmpty());
    // A date outside the year only brings up a warning. The function still returns true, so the
    // caller goes on.
    EXPECT_TRUE(bhCheckBuchjahr(QDate(2025, 12, 31)));
    EXPECT_TRUE(bhCheckBuchjahr(QDate(2027, 1, 1)));
    const QString warnung = QStringLiteral("Achtung: Das Rechnungsdatum ist außerhalb des Geschäftsjahres!\r\r"
                                           "Beginn Geschäftsjahr: 01.01.2026\rEnde Geschäftsjahr: 31.12.2026\r");
    EXPECT_EQ(boxes(), (QStringList{warnung, warnung}));
}

TEST_P(BhFaktura, ZuPruefendeRechnungen)
{
    const auto rg = [](int nr, int belegt, int wf, const char *art, const char *auge) {
        return RowValues{{QStringLiteral("rgnr"), nr}, {QStringLiteral("belegt"), belegt}, {QStringLiteral("wfstatus"), wf},
                         {QStringLiteral("rgart"), QString::fromLatin1(art)}, {QStringLiteral("auge_nr"), QString::fromLatin1(auge)}};
    };
    // Only invoice 3 can raise the hint. Invoice 1 has wfstatus 0 and invoice 2 has belegt 0, so a
    // user with office A1 alone gets nothing although both belong to A1.
    speichern(QStringLiteral("rechkonr"), {rg(1, 1, 0, "E", "A1"), rg(2, 0, 1, "E", "A1"), rg(3, 1, 1, "S", "A7")});
    QString rechte(254, u' ');
    // The rights string is indexed from zero while functions count from one, so function n sits at
    // n - 1.
    rechte[14] = u'2'; // function 15
    env.set(QStringLiteral("rechtefunk"), rechte);
    // The offices are a list in which each entry ends with a carriage return.
    env.set(QStringLiteral("rechteaemt"), QStringLiteral("A1\r"));
    EXPECT_EQ(bhRgPruef(QStringLiteral("1")), QString()) << "office A7 not the user's";
    env.set(QStringLiteral("rechteaemt"), QStringLiteral("A1\rA7\r"));
    // The argument selects how the result is reported: 0 stays silent, 1 returns the text without
    // a box, 2 returns the text and shows a box, 3 opens the form syreruauft and returns an empty
    // string.
    EXPECT_EQ(bhRgPruef(QStringLiteral("0")), QString());
    EXPECT_EQ(bhRgPruef(QStringLiteral("1")), QStringLiteral("Es sind neue Rechnungen zum Prüfen vorhanden!"));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(bhRgPruef(QStringLiteral("2")), QStringLiteral("Es sind neue Rechnungen zum Prüfen vorhanden!"));
    QStringList geoeffnet;
    glSetFormtabelle({[&](const QString &name, const QVariantList &) {
                          geoeffnet << name;
                          return true;
                      },
                      {}});
    EXPECT_EQ(bhRgPruef(QStringLiteral("3")), QString());
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("syreruauft")});
    const QString hinweis = QStringLiteral("Es sind neue Rechnungen zum Prüfen vorhanden!\rBitte starten Sie das Programm "
                                           "ZIRO Dazarovida\rum die Rechnungen für die Archivierung freizugeben!");
    // The two boxes come from modes 2 and 3. Their text is longer than the returned one, as it
    // also tells the user what to start.
    EXPECT_EQ(boxes(), (QStringList{hinweis, hinweis}));

    // another kind needs function right 6; without right 15 nothing counts
    speichern(QStringLiteral("rechkonr"), {rg(4, 1, 1, "X", "")});
    // With no offices listed, invoice 3 no longer counts, so the hint can come only from invoice
    // 4, which has kind X and no office.
    env.set(QStringLiteral("rechteaemt"), QString());
    EXPECT_EQ(bhRgPruef(QStringLiteral("1")), QString());
    // Index 5 is function 6. Function 15 is still set from above, so both rights are present here.
    rechte[5] = u'2';
    env.set(QStringLiteral("rechtefunk"), rechte);
    EXPECT_EQ(bhRgPruef(QStringLiteral("1")), QStringLiteral("Es sind neue Rechnungen zum Prüfen vorhanden!"));
    env.set(QStringLiteral("rechtefunk"), QString(254, u' '));
    EXPECT_EQ(bhRgPruef(QStringLiteral("1")), QString());
}

TEST_P(BhFaktura, RechnungsnummernUndDispositionenStimmenUeberein)
{
    const auto disp = [](int nr, int status, int rg) {
        return RowValues{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("disp_nr"), nr},
                         {QStringLiteral("auftstatus"), status}, {QStringLiteral("rgnr"), rg},
                         {QStringLiteral("rgdat"), QDate(2026, 2, 1)}};
    };
    // A consistent state: the disposition with status 6 carries number 100, the one with status 5
    // carries none, and number 100 is marked belegt in rechkonr.
    speichern(QStringLiteral("auftdisp"), {disp(1, 6, 100), disp(2, 5, 0)});
    speichern(QStringLiteral("rechkonr"), {{{QStringLiteral("rgnr"), 100}, {QStringLiteral("belegt"), 1}}});
    (void)form().select(QStringLiteral("glrepo"));
    // Leaves glrepo as the selected work area, so the end of the test can show that the check
    // restores the selection.
    oeffnen(QStringLiteral("glrepo"));
    EXPECT_TRUE(tamb_check(QStringLiteral("VEAUFTUEAU")));
    EXPECT_TRUE(boxes().isEmpty());

    // Breaks the rule in both directions. Disposition 3 has number 101 although its status is only
    // 5, and number 102 is marked belegt although no disposition carries it. Number 103 is not
    // belegt and therefore must not be reported.
    speichern(QStringLiteral("auftdisp"), {disp(3, 5, 101)});
    speichern(QStringLiteral("rechkonr"), {{{QStringLiteral("rgnr"), 102}, {QStringLiteral("belegt"), 1},
                                            {QStringLiteral("datum"), QDate(2026, 3, 1)}},
                                           {{QStringLiteral("rgnr"), 103}, {QStringLiteral("belegt"), 0}}});
    EXPECT_FALSE(tamb_check(QStringLiteral("VEAUFTUEAU")));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("VEAUFTUEAU - RgNr und Auftragsstatus stimmen nicht!"),
                                     QStringLiteral("VEAUFTUEAU - RgNr fehlt bei Auftrag!")}));
    EXPECT_EQ(logbuch(), (QStringList{QStringLiteral("VEAUFTUEAU - RgNr und Auftragsstatus stimmen nicht!"),
                                       QStringLiteral("VEAUFTUEAU - RgNr fehlt bei Auftrag!")}));
    // Each finding opens its own list. The hint part is empty, hence the double bar. The first
    // list shows order, number and invoice date, the second the number and its date.
    EXPECT_EQ(listen, (QStringList{QStringLiteral("VEAUFTUEAU - RgNr und Auftragsstatus stimmen nicht!||A1 101 2026-02-01"),
                                    QStringLiteral("VEAUFTUEAU - RgNr fehlt bei Auftrag!||102 2026-03-01")}));
    // The progress note must be gone when the check ends, also when it found errors.
    EXPECT_EQ(notiz.current(), QString());
    EXPECT_EQ(form().selectedAlias(), QStringLiteral("glrepo"));
}

TEST_P(BhFaktura, StatustexteUndAuftragsarten)
{
    // States 1 to 5 have a text. 0 and 6 lie just outside the range and give an empty string.
    const char *kopf[] = {"", "angelegt", "disponiert", "erledigt", "in Arbeit", "Arbeit erledigt", ""};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(bhAuftKopfStatus(i), QString::fromUtf8(kopf[i]));
    EXPECT_EQ(bhPlanStatus(1), QStringLiteral("geplant"));
    EXPECT_EQ(bhPlanStatus(7), QStringLiteral("zurückgestellt"));
    EXPECT_EQ(bhPlanStatus(9), QStringLiteral("abgeschlossen"));
    // A plan state without its own text falls back to "geplant", unlike the order state, which
    // turns empty.
    EXPECT_EQ(bhPlanStatus(4), QStringLiteral("geplant"));

    // kz, typ, rgart: single, standing, external, yard order, external yard order
    const struct {
        // A and Q match every order in the table. For rgart E or S, kz decides between E and D.
        // With rgart X and typ set only X is left, and rgart B wins over both flags, as the last
        // two rows show.
        bool kz, typ;
        const char *rgart, *passt; // the letters that match, of "ADEIXBQ"
        const char *art;
    } auftraege[] = {{false, false, "E", "AEIQ", "E"}, {true, false, "S", "ADIQ", "D"}, {false, true, "X", "AXQ", "X"},
                     {true, false, "B", "ABQ", "B"},   {false, true, "B", "ABQ", "B"}};
    speichern(QStringLiteral("auftkopf"), {auftrag("A1", false, false, "E"), auftrag("A2", true, false, "S"),
                                           auftrag("A3", false, true, "X"), auftrag("A4", true, false, "B"),
                                           auftrag("A5", false, true, "B")});
    Cursor &k = oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), Buffering::Table, QStringLiteral("curKopf"));
    int n = 0;
    for (const auto &a : auftraege) {
        for (const QChar art : QStringLiteral("ADEIXBQ"))
            EXPECT_EQ(bhAuftragsart(art, a.kz, a.typ, QString::fromLatin1(a.rgart)),
                      QString::fromLatin1(a.passt).contains(art))
                << art.toLatin1() << " " << a.rgart << a.kz << a.typ;
        // The orders A1 to A5 were saved in the same sequence as the table, so the running number
        // finds the record that belongs to the current row.
        ASSERT_TRUE(*k.seek(QStringLiteral("A%1").arg(++n)));
        EXPECT_EQ(bhAuftragsArtErmitteln(QStringLiteral("curKopf")), QString::fromLatin1(a.art));
    }
}

// Covers a failed copy first and a successful one afterwards, with the same source data, so the
// second run also shows that the failure left nothing behind that blocks a repeat.
TEST_P(BhFaktura, AuftraegeDesVorjahresWerdenInEinerTransaktionKopiert)
{
    // the current year's database in a folder of its own; this session is the earlier year's
    vz::test::EngineFolder laufend(engine(), QStringLiteral("laufend"));
    {
        auto ziel = Database::open(laufend.config(), OpenMode::Create);
        ASSERT_TRUE(ziel.ok());
        // The target already holds V2 with a different text, which makes the V2 of the earlier
        // year a duplicate that must not overwrite it.
        VZ_ASSERT_OK(createDatabase(**ziel, vz::test::parsedDictionary(dictionary()),
                                    {{QStringLiteral("auftkopf"), {auftrag("V2", false, false, "E", "", "schon da")}}}));
    }
    vz::test::TempDir inst;
    QFile ini(inst.file(QStringLiteral("KORVA.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // SETPATH holds several folders separated by semicolons. The first is the folder of the target
    // database.
    ini.write("[Vazido]\r\nSETPATH=" + QFile::encodeName(laufend.folder()) + ";\\\\server\\anlagen\\\r\n");
    ini.close();
    env.set(QStringLiteral("inidatei"), inst.file(QStringLiteral("KORVA.INI")));
    // The year of this date becomes part of the mark on the copied orders: 2025 gives "Kopie-2025"
    // in kgst_nr.
    env.set(QStringLiteral("aktujahr"), QDate(2025, 12, 31));
    // The mark COPY in kgst_nr selects what is copied. V1, V2 and V3 carry it; V4 does not and
    // must stay behind.
    speichern(QStringLiteral("auftkopf"), {auftrag("V1", false, false, "E", "COPY", "Straße"), auftrag("V2", false, false, "S", "COPY", "doppelt"),
                                           auftrag("V3", true, false, "E", "COPY", "dritte"), auftrag("V4", false, false, "E", "", "bleibt")});
    const auto vorjahr = form().databasePtr();

    // Opens its own connection for each reading, so it sees only what has been committed to the
    // target. The last field turns kz into D or E.
    const auto laufendeZeilen = [&] {
        auto db = Database::open(laufend.config());
        auto s = Session::create(*db);
        auto r = (*s)->query(Query(QStringLiteral("SELECT \"auft_nr\", \"kgst_nr\", \"text\", \"kz\" FROM {auftkopf} "
                                                  "ORDER BY \"auft_nr\"")));
        QStringList out;
        for (const auto &z : r->rows)
            out << z.at(0).toString().trimmed() + u'|' + z.at(1).toString().trimmed() + u'|' + z.at(2).toString().trimmed()
                       + u'|' + (z.at(3).toBool() ? u'D' : u'E');
        return out;
    };

    // a failure copies nothing
    {
        // The trigger rejects V3 alone. V1 would be accepted, so its absence afterwards shows that
        // the whole copy was rolled back and not merely the refused row. Connection and queries
        // live in this block because Qt requires them to be gone before removeDatabase.
        QSqlDatabase c;
        if (engine() == Engine::Sqlite) {
            c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("laufend"));
            c.setDatabaseName(laufend.folder() + QStringLiteral("/vazido.db"));
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON \"auftkopf\" WHEN NEW.\"auft_nr\" = 'V3' "
                                              "BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END")));
        } else {
            c = vz::test::openPgConnection(QStringLiteral("laufend"));
            QSqlQuery q(c);
            // On PostgreSQL the last part of the folder path is the name of the schema that holds
            // the tables.
            const QString schema = laufend.folder().section(u'/', -1);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION %1.nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                                              "NEW.auft_nr = 'V3' THEN RAISE EXCEPTION 'abgewiesen'; END IF; RETURN NEW; "
                                              "END $$").arg(schema)));
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER nein BEFORE INSERT ON %1.\"auftkopf\" FOR EACH ROW EXECUTE "
                                              "FUNCTION %1.nein()").arg(schema)));
        }
        bhCopyAuftVJ();
        EXPECT_EQ(laufendeZeilen(), QStringList{QStringLiteral("V2||schon da|E")});
        // Stops the test if there is no box, since front() on an empty list is undefined.
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().front().startsWith(QStringLiteral("Die Aufträge konnten nicht kopiert werden; es wurde nichts "
                                                              "kopiert.")));
        EXPECT_TRUE(listen.isEmpty());
        QSqlQuery q(c);
        // The trigger has to go before the second run. PostgreSQL needs the table in DROP TRIGGER,
        // SQLite does not accept it there.
        EXPECT_TRUE(q.exec(QStringLiteral("DROP TRIGGER nein") + (engine() == Engine::Postgres
                                                                      ? QStringLiteral(" ON %1.\"auftkopf\"").arg(laufend.folder().section(u'/', -1))
                                                                      : QString())));
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("laufend"));
    // Drops the error box of the first run, so the check for no boxes below refers to the second
    // run only.
    interaction().clear();

    bhCopyAuftVJ();
    // V1 and V3 arrive with the new mark and keep their text and kz, while V2 keeps the target's
    // own text.
    EXPECT_EQ(laufendeZeilen(), (QStringList{QStringLiteral("V1|Kopie-2025|Straße|E"), QStringLiteral("V2||schon da|E"),
                                             QStringLiteral("V3|Kopie-2025|dritte|D")}));
    // The list names the order that was left out with its text from the earlier year, "doppelt",
    // not the one in the target.
    EXPECT_EQ(listen, QStringList{QStringLiteral("Aufträge - nicht kopiert, da bereits vorhanden ||V2 doppelt")});
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(form().databasePtr(), vorjahr) << "the program's session never switches";
}

// Runs every test above once per engine and uses the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, BhFaktura, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
