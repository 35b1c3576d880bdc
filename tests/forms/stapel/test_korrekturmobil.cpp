// The correction form of a mobile batch, "Buchungsstapel korrigieren", under
// both of its names (mobstapbe: opened with a batch number, paging through the
// open heads; vemokomob: opened without arguments, forming batches and
// choosing one), on both engines: opening, loading heads "K", "C" and "B",
// the mode by function right 150, release mode, the auto-booking hook's
// "WERNZU", the save question on closing and paging, check and book with the
// move to the next batch (the older form closing when no open batch is left),
// a refused booking, a batch booked elsewhere meanwhile, which keeps the form
// on the batch with its corrections, and the add commands (staff and teams
// through the shortcut menu, vehicles, material, lines), surcharges and the
// day overview. Shortcut menus and selection forms are answered by stand-ins.

#include "forms/stapel/korrekturmobil.h"
#include "forms/stapel/korrekturmobilgrids.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/startdienste.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

#include <QLabel>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::stap::Generation;
using vz::ui::Answer;

namespace {

// Heads, lines and staff rows share this day, and expected texts such as "16.03.2026 Montag" spell
// it out. It also has to lie before the period start 01.04.2026 for the refused booking, so a
// change of day means changing those expectations too. The captured line is dated one day earlier,
// on the 15th.
const QDate kTag(2026, 3, 16); // a Monday

// Heads differ only in number, status and editor. The edit time is filled even where the editor is
// empty, so the loading test also shows that the "Letzte Änderung" label stays blank for a head
// that has a time but no editor.
vz::db::RowValues kopf(qint64 stapel, const char *status, const char *editor = "")
{
    return {{u"stapel"_s, stapel},
            {u"bez"_s, u"16.03.2026 - Gerät 1"_s},
            {u"dispdat"_s, kTag},
            {u"unit_nr"_s, u"G1"_s},
            {u"username"_s, u"mueller"_s},
            {u"pers_nr"_s, u"P1"_s},
            {u"firm_nr"_s, u"W1"_s},
            {u"status"_s, QString::fromLatin1(status)},
            {u"editor"_s, QString::fromLatin1(editor)},
            {u"edit_time"_s, QDateTime(QDate(2026, 3, 17), QTime(8, 0))}};
}

// One work line of batch `stapel` (id = 10 × batch) with its person P1.
vz::db::RowValues zeile(qint64 stapel, bool gebucht = false)
{
    return {{u"id"_s, int(stapel * 10)}, {u"stapel"_s, stapel},      {u"unit_nr"_s, u"G1"_s},
            {u"pers_nr"_s, u"P1"_s},     {u"dispdat"_s, kTag},         {u"auft_nr"_s, u"A1"_s},
            {u"aart_nr"_s, u"T1"_s},     {u"dispvonuhr"_s, u"07:00"_s}, {u"dispbisuhr"_s, u"09:00"_s},
            {u"dispanzmin"_s, 120},      {u"gebucht"_s, gebucht}};
}
vz::db::RowValues person(qint64 stapel)
{
    return {{u"id"_s, int(stapel * 10 + 1)}, {u"id_disp"_s, int(stapel * 10)}, {u"stapel"_s, stapel},
            {u"pers_nr"_s, u"P1"_s},         {u"vonuhr"_s, u"07:00"_s},       {u"bisuhr"_s, u"09:00"_s},
            {u"anzmin"_s, 120}};
}

// Gives the name the form carries for a generation. The opening test compares it with the object
// name and the program name; elsewhere it labels the round in failure output.
const char *name(Generation g)
{
    return g == Generation::Aelter ? "vemokomob" : "mobstapbe";
}

// Heads 1 K, 2 C (corrected by U3), 3 B, 4 K, 5 K; each with one line and its
// person; a captured line of device G1 of the day before without a batch,
// which the older opening forms into batch 6.
class KorrekturMobilTest : public FormDatenTest {
protected:
    // The text is a static local because only a bare pointer is returned: the byte array has to
    // outlive the call, and it is built once for all tests of the fixture. Tables without seed
    // rows are listed as well, since the tests query some of them, such as auftdisp, which starts
    // empty.
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla",
             "pers", "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp",
             "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti",
             "artibest", "artieinh", "lort", "fuma", "fumavesa", "obje", "kost", "strasse", "ortsteil", "firm",
             "mob_unit", "mob_scan", "mob_disp", "mob_zeit", "mob_pers", "mob_fuma", "mob_arti", "mob_disp_korr",
             "mob_pers_korr", "mob_fuma_korr", "mob_arti_korr", "mob_zeit_korr", "mob_stapel_korr", "tepekopf",
             "tepe"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::RowValues> zeilen, personen;
        for (qint64 n : {1, 2, 3, 4, 5}) {
            // The line of batch 3 carries the booked mark because its head has status "B"; the
            // other four lines start open.
            zeilen.append(zeile(n, n == 3));
            personen.append(person(n));
        }
        // a line of batch 2 booked earlier, which release mode opens again
        vz::db::RowValues alt = zeile(2, true);
        // The copy would otherwise share id 20 with the open line of batch 2. With 21 the two can
        // be told apart, and ordering by id puts the open line first, which `gespeicherterHinweis`
        // relies on.
        alt.insert(u"id"_s, 21);
        zeilen.append(alt);
        // The row in mob_disp names no batch and no end time; only the older generation's opening
        // turns it into batch 6. Persons P1 to P3 exist while PX deliberately does not, so the
        // staff test can check how an unknown number is marked.
        return {{u"mob_scan"_s, {kopf(1, "K"), kopf(2, "C", "U3"), kopf(3, "B"), kopf(4, "K"), kopf(5, "K")}},
                {u"mob_disp_korr"_s, zeilen},
                {u"mob_pers_korr"_s, personen},
                {u"mob_unit"_s, {{{u"unit_nr"_s, u"G1"_s}, {u"bez"_s, u"Gerät 1"_s}, {u"pers_nr"_s, u"P1"_s}}}},
                {u"mob_disp"_s,
                 {{{u"unit_nr"_s, u"G1"_s}, {u"username"_s, u"mueller"_s}, {u"dispdat"_s, QDate(2026, 3, 15)},
                   {u"disp_ts"_s, QDateTime(QDate(2026, 3, 15), QTime(7, 0))}, {u"auft_nr"_s, u"A1"_s}}}},
                {u"info"_s, {{{u"pvondat"_s, QDate(2026, 1, 1)}}}},
                // the standard pause of mobile capture, which the older opening looks for
                {u"zpau"_s, {{{u"zpau_nr"_s, u"MOBIL"_s}, {u"bez"_s, u"Mobil"_s}}}},
                {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s},
                              {u"ogr3"_s, u"W1"_s}},
                             {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Berg"_s}, {u"name2"_s, u"Bernd"_s},
                              {u"ogr3"_s, u"W1"_s}},
                             {{u"pers_nr"_s, u"P3"_s}, {u"name1"_s, u"Chor"_s}, {u"name2"_s, u"Clara"_s},
                              {u"ogr3"_s, u"W1"_s}}}},
                // team T1: P2 and P3; team T2 has members but no head
                {u"tepekopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}}}},
                {u"tepe"_s, {{{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P3"_s}},
                             {{u"team_nr"_s, u"T1"_s}, {u"pers_nr"_s, u"P2"_s}},
                             {{u"team_nr"_s, u"T2"_s}, {u"pers_nr"_s, u"P1"_s}}}},
                {u"lobe"_s, {{{u"typ"_s, 1}, {u"pers_nr"_s, u"P1"_s}, {u"giltab"_s, QDate(2020, 1, 1)},
                              {u"ewert"_s, 40.0}}}},
                {u"aart"_s, {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Reinigen"_s}}}},
                {u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 2}, {u"wiesatz"_s, 1},
                                  {u"auft_text"_s, u"Straßenreinigung"_s}, {u"aart_nr"_s, u"T1"_s},
                                  {u"firm_nr"_s, u"W1"_s}}}}};
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure inside the base class leaves only the base's own SetUp.
        // Without this check the lines below would go on working with an environment that may not
        // have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The runner is a member of the fixture and only its address is handed over, so TearDown
        // has to withdraw it before the fixture goes away.
        vz::ui::setFormRunner(&runner);
        // The star stands for every function right and is the default of these tests. The loading
        // test replaces it with an empty text to get the form without right 150.
        env.set(u"rechtefunk"_s, u"*"_s);
        env.set(u"User_Firm_nr"_s, u"*"_s);
        env.set(u"kost"_s, u"0"_s);
        env.set(u"mwst"_s, u"19"_s);
        env.set(u"mobil_dmyauft_nr"_s, QString());
        env.set(u"zkto_saldo2"_s, QString());
        korrekturMobilAnmelden();
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"mobstapbe"_s, {});
        vz::kl::formAnmelden(u"vemokomob"_s, {});
        for (const QString &n : {u"tostapkoscan"_s, u"topersawneu"_s, u"totepeaw"_s, u"beperszkto"_s,
                                 u"vepersta"_s, u"vemokomobbe"_s})
            vz::kl::formAnmelden(n, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Reads through the program's own connection and not through the form's session, so it sees
    // what has been written to the tables and none of the corrections still waiting in the
    // cursors. A failed query is reported with its SQL and gives an empty list, so the calling
    // test runs on.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok()) << sql.toStdString();
        return r ? r->rows : QList<QList<QVariant>>{};
    }
    // A deleted head answers "<weg>", which cannot be confused with a head whose status is empty.
    // Trimming makes the comparison independent of any padding in the column.
    QString kopfstatus(qint64 nr)
    {
        const auto z = gespeichert(u"SELECT \"status\" FROM {mob_scan} WHERE \"stapel\" = ?"_s, {nr});
        return z.isEmpty() ? u"<weg>"_s : z.front().front().toString().trimmed();
    }
    // Changes the tables behind the back of an open form. The tests use it to play another user
    // who books or deletes a batch meanwhile, and to put rows back between two cases.
    void ausfuehren(const QString &sql, const QVariantList &werte = {})
    {
        EXPECT_TRUE(programm->execute(vz::db::Query(sql, werte)).ok()) << sql.toStdString();
    }
    // A correction in the lines' cursor: the first line gets a hint.
    static void korrigieren(KorrekturMobil &f, const QString &hinweis = u"korrigiert"_s)
    {
        // The change stays in the cursor until the form saves. The cursor is left on the first
        // line. A failing ASSERT here leaves only this helper, not the test that called it, so the
        // test then fails at its own expectations as well.
        vz::db::Cursor *c = f.datensitzung()->cursor(QString(vz::stap::kCurStapel));
        ASSERT_TRUE(c && c->first().ok() && c->onRow());
        ASSERT_TRUE(c->replace(u"hinweis"_s, hinweis).ok());
    }
    QString gespeicherterHinweis(qint64 nr)
    {
        const auto z = gespeichert(u"SELECT \"hinweis\" FROM {mob_disp_korr} WHERE \"stapel\" = ? ORDER BY \"id\""_s, {nr});
        return z.isEmpty() ? u"<keine>"_s : z.front().front().toString().trimmed();
    }

    // Counts what the user sees, which may be less than what is stored: batch 2 has two lines, but
    // its grid shows one normally and two in release mode.
    static int zeilenImRaster(const KorrekturMobil &f)
    {
        return f.raster->grid(KorrekturMobilGrids::Raster::Stapel)->rowCount();
    }

    // Opens the profile on a batch: the newer form with its number, the older
    // one through the batch choice, whose stand-in chooses it.
    bool oeffneMit(KorrekturMobil &f, qint64 stapel)
    {
        vz::kl::formAnmelden(u"tostapkoscan"_s,
                             [this, stapel](const QVariantList &) { env.set(u"ToAwKey"_s, QString::number(stapel)); });
        return oeffnen(f);
    }
    // The profiles with the batch each opens on: the newer form on batch 1
    // (line 10 with P1), the older one on batch 6, which its opening forms
    // from the captured line (no staff row).
    struct Profilfall {
        Generation g;
        qint64 stapel;
    };
    // Tests that loop over these cases run the same steps on different starting data: the line of
    // batch 1 already has P1 and runs from 07:00 to 09:00, while the line of batch 6 comes from a
    // captured row without staff.
    static constexpr Profilfall kProfile[] = {{Generation::Neuer, 1}, {Generation::Aelter, 6}};

    // The rows of a detail cursor as the grids filter it (the current line's);
    // the cursor is left on the row it stood on.
    static QList<vz::db::RowValues> zeilenDerZeile(KorrekturMobil &f, QLatin1StringView alias)
    {
        // Answers copies of the rows, so a test can keep them while later commands move the
        // cursor. Because the function returns a list it cannot use ASSERT, hence the separate
        // exit when the cursor is missing.
        QList<vz::db::RowValues> out;
        vz::db::Cursor *c = f.datensitzung()->cursor(QString(alias));
        EXPECT_TRUE(c);
        if (!c)
            return out;
        // The walk ends behind the last row, but the form's commands work on the current row. The
        // record number is therefore noted first and the cursor sent back to it; a cursor that
        // stood on no row is not sent back.
        const bool aufZeile = c->onRow();
        const qint64 satz = aufZeile ? c->recno() : 0;
        for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip())
            out.append(c->row());
        if (aufZeile) {
            EXPECT_TRUE(c->go(satz).ok());
        }
        return out;
    }
    static QStringList personenDerZeile(KorrekturMobil &f)
    {
        // Each person becomes one text of number and name, such as "PX >>>>> Fehlt <<<<<". Sorting
        // frees the comparison from the order in which the rows were added; duplicates are kept,
        // so a person added twice would show up.
        QStringList out;
        for (const vz::db::RowValues &r : zeilenDerZeile(f, vz::stap::kCurPers))
            out.append(r.value(u"pers_nr"_s).toString().trimmed() + u' ' + r.value(u"name"_s).toString().trimmed());
        out.sort();
        return out;
    }
    // The shortcut menu answers `wahl`; the bars it was shown are kept.
    static void menueAntwort(KorrekturMobil &f, int wahl, QStringList *balken = nullptr)
    {
        f.kurzmenue = [wahl, balken](QWidget *, const QList<vz::kl::KurzmenueBalken> &b) {
            if (balken)
                for (const vz::kl::KurzmenueBalken &k : b)
                    balken->append(k.caption);
            return wahl;
        };
    }

    vz::ui::WidgetFormRunner runner;
};

TEST_P(KorrekturMobilTest, BothProfilesOpenAsOneFormWithTheirOwnNameAndCommands)
{
    // the older profile forms the captured line into batch 6 and opens the
    // batch choice by name; until it is entered its line is shown
    struct Fall {
        Generation g;
        qint64 stapel;
        const char *weiter;
        bool zurueckSichtbar;
        QStringList meldungen;
    };
    const Fall faelle[] = {
        {Generation::Neuer, 1, "\\<Vor", true, {}},
        {Generation::Aelter, 0, "\\<Auswahl Stapel", false,
         {u"Die Maske „tostapkoscan“ ist in dieser Version noch nicht enthalten."_s}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(name(fall.g));
        // The recorded boxes add up over the rounds, and the whole list is compared below, so each
        // round has to start with an empty one.
        interaction().clear();
        KorrekturMobil f(fall.g, fall.stapel);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(f.objectName(), QString::fromLatin1(name(fall.g)));
        EXPECT_EQ(f.cProgrammname, QString::fromLatin1(name(fall.g))) << "each entry keeps its own program right";
        EXPECT_EQ(f.windowTitle(), u"Buchungsstapel korrigieren"_s);
        EXPECT_EQ(f.butAuswahlStapel->Caption(), QString::fromLatin1(fall.weiter));
        EXPECT_EQ(f.Cmdbutton2->isVisibleTo(&f), fall.zurueckSichtbar);
        EXPECT_FALSE(f.lNeuButton || f.lLoeschenButton) << "no new batch, no delete of the framework";
        EXPECT_EQ(boxen(), fall.meldungen);

        // help: the document is not in the docs folder
        interaction().clear();
        klicken(f.Cmdhelp1);
        EXPECT_EQ(boxen(), QStringList{u"Das Dokument '60_KorrPDA.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
        f.Verlassen();
        EXPECT_TRUE(f.isClosed());
    }
    // Batch 6 is not among the seeds; it comes into being when the older form of the second round
    // opens. The status "K" shows that it is left as an open, uncorrected batch even though nobody
    // chose it.
    EXPECT_EQ(kopfstatus(6), u"K"_s) << "vemokomob formed the waiting line into a batch";

    // the older form without a chosen batch shows nothing and saves nothing
    interaction().clear();
    KorrekturMobil leer(Generation::Aelter);
    ASSERT_TRUE(oeffnen(leer));
    EXPECT_FALSE(leer.Speichern());
    // The second box is meant: the first, at index 0, is the message about the missing batch
    // choice, which the opening has already produced.
    EXPECT_EQ(boxen().value(1), u"Sie haben keine Buchungsdaten zugeordnet!"_s);
    leer.Verlassen();

    // the older form takes the batch the choice leaves in ToAwKey
    vz::kl::formAnmelden(u"tostapkoscan"_s, [this](const QVariantList &a) {
        // The choice is expected to be called with 1 and an empty text. Its answer travels back
        // through the setting ToAwKey, from which the form takes batch 4.
        EXPECT_EQ(a, (QVariantList{1, QString()}));
        env.set(u"ToAwKey"_s, u"4"_s);
    });
    KorrekturMobil gewaehlt(Generation::Aelter);
    ASSERT_TRUE(oeffnen(gewaehlt));
    EXPECT_EQ(gewaehlt.nStapel_nr, 4);
    EXPECT_EQ(gewaehlt.LabUnit->text(), u" Stapel: 4 / P1 - 16.03.2026 - Gerät 1"_s);
    // The form empties the setting after reading it. A number left there would be taken as the
    // answer by the next form that looks into ToAwKey.
    EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
    gewaehlt.Verlassen();
}

// Each case opens its own batch, so the states come from the head and the right alone and not from
// an earlier case. Nothing is corrected, so closing needs no answer.
TEST_P(KorrekturMobilTest, LoadingSetsModeAndCommandsByTheHeadAndTheRight)
{
    struct Fall {
        const char *was;
        qint64 stapel;
        bool recht;
        bool pruefen, gruppen, original, originalSichtbar;
        const char *status, *buchen, *bearbeitet;
        int zeilen; // lines in the grid
    };
    const Fall faelle[] = {
        {"K with right 150", 1, true, true, true, false, false, "", "B\\<uchen Stapel", "", 1},
        {"C: the states of K, restore on; its booked line not shown", 2, true, true, true, true, true, "",
         "B\\<uchen Stapel", "(Letzte Änderung: U3 am 17.03.2026)", 1},
        {"B: everything off, its booked line shown", 3, true, false, false, false, false, "Modus: GEBUCHT",
         "B\\<uchen Stapel", "", 1},
        {"K without right 150", 1, false, true, true, false, false, "Modus: Korrektur", "Stapel korrigieren", "", 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, ") + fall.was);
        // The right has to be set before the form opens, since the opening works out the mode. In
        // the last case the empty text turns mode 2 into mode 1, and status text and button
        // caption change with it.
        env.set(u"rechtefunk"_s, fall.recht ? u"*"_s : QString());
        KorrekturMobil f(Generation::Neuer, fall.stapel);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        // The mode follows the right and not the status: the booked batch 3 also reports 2,
        // although its commands are off.
        EXPECT_EQ(f.befehle.scanModus, fall.recht ? 2 : 1);
        EXPECT_EQ(f.butStapelpruefen->isEnabled(), fall.pruefen);
        EXPECT_FALSE(f.butStapelBuchen->isEnabled()) << "booking waits for a passing check";
        EXPECT_EQ(f.butStapelBuchen->Caption(), QString::fromUtf8(fall.buchen));
        // One or two commands from each group, lines, staff, vehicles and material, stand for the
        // whole group; they are expected to switch together.
        for (cmdbutton *b : {f.butLoeStapel, f.butHinPers, f.butLoePers, f.butHinFuma, f.butLoeArti})
            EXPECT_EQ(b->isEnabled(), fall.gruppen) << b->objectName().toStdString();
        EXPECT_EQ(f.butOriginal->isEnabled(), fall.original);
        EXPECT_EQ(f.butOriginal->isVisibleTo(&f), fall.originalSichtbar);
        EXPECT_EQ(f.labStatus->text(), QString::fromUtf8(fall.status));
        EXPECT_EQ(f.labEdit->text(), QString::fromUtf8(fall.bearbeitet));
        EXPECT_EQ(f.Labdatum->text(), u"16.03.2026 Montag"_s);
        EXPECT_EQ(f.LabAuftrag->text(), u"Auftrag: A1 Straßenreinigung"_s);
        EXPECT_EQ(zeilenImRaster(f), fall.zeilen);
        f.Verlassen();
    }
}

TEST_P(KorrekturMobilTest, ReleaseModeAndTheHooksWernzu)
{
    // release: the booked line of batch 2 is shown again, batch 3's keeps its mark
    env.set(u"ToAwKey"_s, u"FREIGABE"_s);
    {
        KorrekturMobil f(Generation::Neuer, 2);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        // The release request holds for one opening only. If it stayed in the setting, the next
        // form would open in release mode as well.
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
        EXPECT_EQ(gespeichert(u"SELECT \"id\" FROM {mob_disp_korr} WHERE \"gebucht\" = ? ORDER BY \"id\""_s, {true}),
                  (QList<QList<QVariant>>{{30}}))
            << "mobstapbe: only this batch's marks are cleared";
        EXPECT_EQ(zeilenImRaster(f), 2) << "the line booked before is shown again";
        f.Verlassen();
    }
    // "WERNZU" after the auto-booking hook of a head "K": the form does not open
    env.set(u"mobil_fxpautobuchung"_s, u"autobuchen"_s);
    struct Fall {
        qint64 stapel;
        bool offen;
    };
    // Batch 2 has a head "C", so the same answer left in the setting does not keep its form from
    // opening. Batch 1 has a head "K" and is refused, and there the setting must have been
    // emptied.
    for (const Fall fall : {Fall{1, false}, Fall{2, true}}) {
        SCOPED_TRACE(fall.stapel);
        env.set(u"ToAwKey"_s, u"WERNZU"_s); // the hook's answer
        KorrekturMobil f(Generation::Neuer, fall.stapel);
        EXPECT_EQ(oeffnen(f), fall.offen) << "mobstapbe: the hook runs only for a head K";
        if (fall.offen)
            f.Verlassen();
        else
            EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
    }
}

TEST_P(KorrekturMobilTest, ClosingAsksWhenTheCursorsHoldCorrections)
{
    struct Fall {
        const char *was;
        bool korrigiert;
        // Without a value no answer is queued and the list of boxes must be empty; with one,
        // exactly the save question is expected.
        std::optional<Answer> antwort;
        bool zu;
        const char *gespeichert;
        const char *status;
    };
    // The cases share the stored batch 1, so the one that saves has to come last: it leaves the
    // hint "korrigiert" and the head on "C", while the three before it expect an empty hint and
    // "K".
    const Fall faelle[] = {
        {"unchanged: no question", false, std::nullopt, true, "", "K"},
        {"Nein drops the corrections", true, Answer::No, true, "", "K"},
        {"Abbrechen stays open", true, Answer::Cancel, false, "", "K"},
        {"Ja saves them", true, Answer::Yes, true, "korrigiert", "C"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, ") + fall.was);
        interaction().clear();
        KorrekturMobil f(Generation::Neuer, 1);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        if (fall.korrigiert)
            korrigieren(f);
        if (fall.antwort)
            interaction().answer(*fall.antwort);
        f.Verlassen();
        EXPECT_EQ(boxen(), fall.antwort ? QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s} : QStringList{});
        EXPECT_EQ(f.isClosed(), fall.zu);
        EXPECT_EQ(gespeicherterHinweis(1), QString::fromLatin1(fall.gespeichert));
        EXPECT_EQ(kopfstatus(1), QString::fromLatin1(fall.status));
        // After Abbrechen the form is still open with its correction. It is closed here with Nein,
        // so the next case finds the batch unchanged.
        if (!f.isClosed()) {
            interaction().answer(Answer::No);
            f.Verlassen();
        }
    }
}

// One form goes through the whole sequence, so each step builds on the batch and the corrections
// that the step before left behind.
TEST_P(KorrekturMobilTest, PagingSkipsBookedAndDeletedHeadsAndAsksFirst)
{
    // the list 1, 2, 4, 5 (3 is booked); its place starts at its first row
    KorrekturMobil f(Generation::Neuer, 5);
    ASSERT_TRUE(oeffnen(f));
    // The form shows batch 5, but the place in the list is its first entry. The first step forward
    // therefore leads from 1 to 2 and not past the end, one step back gives 1, and the next one
    // meets the start of the list.
    EXPECT_EQ(f.blaetterliste, (QList<qint64>{1, 2, 4, 5}));
    EXPECT_TRUE(f.vor());
    EXPECT_EQ(f.nStapel_nr, 2);
    EXPECT_TRUE(f.zurueck());
    EXPECT_EQ(f.nStapel_nr, 1);
    EXPECT_FALSE(f.zurueck());
    EXPECT_EQ(boxen(), QStringList{u"Dateianfang erreicht!"_s});
    EXPECT_EQ(f.nStapel_nr, 1);

    // corrections on 1: Abbrechen stays with them, Nein drops them, Ja saves them
    korrigieren(f, u"eins"_s);
    interaction().clear();
    interaction().answer(Answer::Cancel);
    EXPECT_FALSE(f.vor());
    EXPECT_EQ(f.nStapel_nr, 1);
    // After Abbrechen both things must hold: the form is still on batch 1 and the correction is
    // still pending. That is also what makes the second attempt ask again.
    EXPECT_TRUE(f.geaendert());
    interaction().answer(Answer::No);
    EXPECT_TRUE(f.vor());
    EXPECT_EQ(f.nStapel_nr, 2);
    EXPECT_EQ(gespeicherterHinweis(1), QString());
    korrigieren(f, u"zwei"_s);
    interaction().answer(Answer::Yes);
    // meanwhile 4 was booked and 5 deleted elsewhere: the end of the list
    ausfuehren(u"UPDATE {mob_scan} SET \"status\" = 'B' WHERE \"stapel\" = 4"_s);
    ausfuehren(u"DELETE FROM {mob_scan} WHERE \"stapel\" = 5"_s);
    interaction().clear();
    // With 4 booked and 5 gone no target is left behind 2. The form must find that out before it
    // puts the save question, otherwise the user would be asked about corrections for a move that
    // does not take place; the single box shows this.
    EXPECT_FALSE(f.vor());
    EXPECT_EQ(boxen(), QStringList{u"Dateiende erreicht!"_s}) << "no question while nothing moves";
    EXPECT_EQ(f.nStapel_nr, 2);
    EXPECT_TRUE(f.geaendert()) << "the corrections of 2 stay";
    // The move asked nothing, so the corrections of batch 2 are still unsaved. The question comes
    // only now, on closing, and Ja writes them.
    interaction().answer(Answer::Yes);
    f.Verlassen();
    EXPECT_EQ(gespeicherterHinweis(2), u"zwei"_s);
}

TEST_P(KorrekturMobilTest, SaveBooksOnlyAfterAPassingCheckOnTheCursorsAsTheyStand)
{
    KorrekturMobil f(Generation::Neuer, 1);
    ASSERT_TRUE(oeffnen(f));
    // before any check: the corrections are saved, nothing booked
    korrigieren(f);
    // `Speichern` has two outcomes, and which one it takes depends on a passed check that still
    // holds. Without one it only writes the corrections, and the head goes from "K" to "C".
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(kopfstatus(1), u"C"_s);
    EXPECT_FALSE(f.geaendert());
    // The table starts without rows, so a row here could only come from a booking. The same query
    // is repeated after the stale check.
    EXPECT_TRUE(gespeichert(u"SELECT \"auft_nr\" FROM {auftdisp}"_s).isEmpty());

    // a check passes; a later correction makes it stale: saved again, not booked
    interaction().clear();
    f.pruefen();
    EXPECT_TRUE(f.pruefungGilt());
    EXPECT_TRUE(f.butStapelBuchen->isEnabled());
    EXPECT_EQ(f.butStapelBuchen->Caption(), u"Stapel buchen"_s);
    // The check writes into the cursors itself. If that counted as a correction, the form would
    // ask to save after each check, and the check would make its own result stale.
    EXPECT_FALSE(f.geaendert()) << "what the check writes is no correction";
    // The correction comes after the check, so the passed result no longer describes what stands
    // in the cursors. Saving must then fall back to writing only: the hint "danach" is stored, the
    // head stays on "C" and no disposition appears.
    korrigieren(f, u"danach"_s);
    EXPECT_FALSE(f.pruefungGilt());
    EXPECT_TRUE(f.Speichern());
    EXPECT_EQ(kopfstatus(1), u"C"_s);
    EXPECT_EQ(gespeicherterHinweis(1), u"danach"_s);
    EXPECT_TRUE(gespeichert(u"SELECT \"auft_nr\" FROM {auftdisp}"_s).isEmpty());
    f.Verlassen();
}

TEST_P(KorrekturMobilTest, BookThenTheNextBatchOrARefusal)
{
    struct Fall {
        const char *was;
        const char *periode; // setting buchungsperiode
        const char *status;  // head 1 afterwards
        bool disposition;
        bool weiter;         // the next-batch command afterwards
    };
    // In the second case the booking period starts on 01.04.2026 and the batch is dated
    // 16.03.2026, so the booking is refused although the check has passed. The head then ends on
    // "C" and no disposition is written.
    const Fall faelle[] = {
        {"booked", "", "B", true, true},
        {"refused by the period", "01.04.2026", "C", false, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string("mobstapbe, ") + fall.was);
        // The first case really books batch 1. Head and lines are put back to open here, otherwise
        // the second case would load a booked batch, whose check command is off.
        ausfuehren(u"UPDATE {mob_scan} SET \"status\" = 'K' WHERE \"stapel\" = 1"_s);
        ausfuehren(u"UPDATE {mob_disp_korr} SET \"gebucht\" = ? WHERE \"stapel\" = 1"_s, {false});
        // An empty text is turned into an invalid date, which sets no period limit; a parsed one
        // would be read as day, month, year.
        env.set(u"buchungsperiode"_s, fall.periode[0] ? QDate::fromString(QString::fromLatin1(fall.periode), u"dd.MM.yyyy"_s) : QDate());
        KorrekturMobil f(Generation::Neuer, 1);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        interaction().clear();
        f.pruefen();
        ASSERT_TRUE(f.butStapelBuchen->isEnabled()) << boxen().join(u" | "_s).toStdString();
        f.buchen();
        EXPECT_EQ(kopfstatus(1), QString::fromLatin1(fall.status)) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(!gespeichert(u"SELECT \"auft_nr\" FROM {auftdisp}"_s).isEmpty(), fall.disposition);
        // The form moves on to batch 2 after the refusal as well. What differs is the command for
        // the next batch: it is enabled after a booking and disabled after a refusal.
        EXPECT_EQ(f.nStapel_nr, 2) << "the list's place stood on 1 itself: the next batch is 2";
        EXPECT_EQ(f.butAuswahlStapel->isEnabled(), fall.weiter);
        f.Verlassen();
        // The disposition from the first case would otherwise still be there and make the refused
        // case look booked.
        ausfuehren(u"DELETE FROM {auftdisp}"_s);
    }
}

TEST_P(KorrekturMobilTest, ABatchBookedElsewhereMeanwhileKeepsTheFormOnItWithItsCorrections)
{
    KorrekturMobil f(Generation::Neuer, 4);
    ASSERT_TRUE(oeffnen(f));
    korrigieren(f, u"meine"_s);
    f.pruefen();
    ASSERT_TRUE(f.butStapelBuchen->isEnabled());
    // The other booking happens between check and `buchen`. The check has passed and its result
    // still holds, so only a fresh look at the stored head at the moment of booking can stop it.
    ausfuehren(u"UPDATE {mob_scan} SET \"status\" = 'B' WHERE \"stapel\" = 4"_s);
    interaction().clear();
    f.buchen();
    EXPECT_EQ(boxen(), QStringList{u"Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht mehr "
                                   u"bearbeitet werden!"_s});
    EXPECT_EQ(f.nStapel_nr, 4) << "mobstapbe stays on the batch";
    EXPECT_TRUE(f.geaendert()) << "its corrections are still there";
    // The form reports the corrections as pending and the table still has an empty hint, so the
    // refused booking has written nothing, not even the part that saving alone would write.
    EXPECT_EQ(gespeicherterHinweis(4), QString()) << "and were not written";
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(KorrekturMobilTest, DeletingALineAsksAndTakesItsStaffAlong)
{
    KorrekturMobil f(Generation::Neuer, 1);
    ASSERT_TRUE(oeffnen(f));
    vz::db::Cursor *pers = f.datensitzung()->cursor(QString(vz::stap::kCurPers));
    // Both answers are given on the same form, and Nein has to come first: batch 1 has a single
    // line, so after Ja there would be none left to ask about.
    for (const Answer antwort : {Answer::No, Answer::Yes}) {
        interaction().clear();
        interaction().answer(antwort);
        klicken(f.butLoeStapel);
        EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die markierte Buchung aus dem Stapel löschen?"_s});
        const bool weg = antwort == Answer::Yes;
        EXPECT_EQ(zeilenImRaster(f), weg ? 0 : 1);
        // The staff cursor is normally limited to the current line. With the line deleted, a staff
        // row left behind would be hidden by that limit, so the filter is lifted first. Batch 1
        // has just one person, so standing on a row means the person is still there.
        ASSERT_TRUE(pers->setFilter({}).ok() && pers->first().ok());
        EXPECT_EQ(pers->onRow(), !weg) << "mobstapbe: the line's person goes with it";
        EXPECT_EQ(f.geaendert(), weg);
    }
    interaction().answer(Answer::No);
    f.Verlassen();
    // The deletion was confirmed, but closing with Nein drops it: the stored line of batch 1 is
    // still counted once.
    EXPECT_EQ(gespeichert(u"SELECT COUNT(*) FROM {mob_disp_korr} WHERE \"stapel\" = 1"_s).value(0).value(0).toInt(), 1)
        << "nothing written until saved";
}

TEST_P(KorrekturMobilTest, RestoringTheOriginalAsksThenResetsTheHeadAndReadsTheBatchAgain)
{
    // batch 2 was corrected by U3; no captured rows of it are left, so its copies stay
    KorrekturMobil f(Generation::Neuer, 2);
    ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
    ASSERT_TRUE(f.butOriginal->isEnabled());
    interaction().clear();
    interaction().answer(Answer::No);
    klicken(f.butOriginal);
    EXPECT_EQ(boxen(), QStringList{u"Sind sie sicher, dass Sie die korrigierte Version verwerfen möchten?"_s});
    EXPECT_EQ(kopfstatus(2), u"C"_s) << "mobstapbe: Nein changes nothing";

    interaction().clear();
    interaction().answer(Answer::Yes);
    klicken(f.butOriginal);
    // Only this message is looked for, not the whole list, because the question comes before it in
    // the same list.
    EXPECT_TRUE(boxen().contains(u"Die Originalbuchung wurde erfolgreich wieder herstgestellt!"_s))
        << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(kopfstatus(2), u"K"_s);
    EXPECT_TRUE(gespeichert(u"SELECT \"editor\" FROM {mob_scan} WHERE \"stapel\" = 2"_s)
                    .value(0).value(0).toString().trimmed().isEmpty());
    // The restore command depends on the head being "C". Now that the head is back on "K" and the
    // editor is empty, there is nothing left to restore.
    EXPECT_FALSE(f.butOriginal->isEnabled());
    EXPECT_EQ(zeilenImRaster(f), 1) << "the batch read again";
    EXPECT_FALSE(f.geaendert()) << "the restored batch is the stored one";
    f.Verlassen();
}

TEST_P(KorrekturMobilTest, StaffAndTeamsJoinTheCurrentLineThroughTheMenuOnce)
{
    env.set(u"zkto_fehl"_s, u"FEHL"_s);
    env.set(u"zkto_mehr"_s, u"MEHR"_s);
    QVariantList personenAufruf, teamAufruf;
    // The person selection hands back its choice as one text with ten characters for each number,
    // "P1" being filled up with eight blanks. The repeated P1 and the unknown PX are there so that
    // skipping duplicates and marking unknown numbers are both exercised.
    vz::kl::formAnmelden(u"topersawneu"_s, [&](const QVariantList &a) {
        personenAufruf = a;
        // P1 twice, P2, and a number no person has
        env.set(u"ToAwKey"_s, u"P1        P2        P1        PX        "_s);
    });
    vz::kl::formAnmelden(u"totepeaw"_s, [&](const QVariantList &a) {
        teamAufruf = a;
        env.set(u"ToAwKey"_s, u"T1"_s);
    });
    for (const Profilfall &pf : kProfile) {
        SCOPED_TRACE(name(pf.g));
        KorrekturMobil f(pf.g);
        if (pf.g == Generation::Neuer)
            f.nStapel_nr = pf.stapel;
        ASSERT_TRUE(oeffneMit(f, pf.stapel)) << boxen().join(u" | "_s).toStdString();
        ASSERT_EQ(zeilenImRaster(f), 1);
        // Batch 1 starts with P1, batch 6 with nobody. Choosing P1, P2, P1, PX therefore adds two
        // rows in the newer form and three in the older, and both end with the same three persons.
        const QStringList vorher = personenDerZeile(f);

        // closed without a choice: no selection, nothing added, the command on again
        QStringList balken;
        menueAntwort(f, 0, &balken);
        // The variable lives across both rounds. Without clearing it the second round would still
        // hold the arguments of the first, and the check that no selection opened would fail.
        personenAufruf.clear();
        klicken(f.butHinPers);
        EXPECT_EQ(balken, (QStringList{u"\\<Personen"_s, u"\\<Teams"_s}));
        EXPECT_TRUE(personenAufruf.isEmpty());
        EXPECT_EQ(personenDerZeile(f), vorher);
        EXPECT_FALSE(f.geaendert());
        EXPECT_TRUE(f.butHinPers->isEnabled());

        // persons: each one not yet on the line, once; an unknown one marked
        menueAntwort(f, 1);
        klicken(f.butHinPers);
        EXPECT_EQ(personenAufruf, (QVariantList{true, 3}));
        EXPECT_EQ(personenDerZeile(f), (QStringList{u"P1 Adler, Anna"_s, u"P2 Berg, Bernd"_s, u"PX >>>>> Fehlt <<<<<"_s}));
        EXPECT_EQ(env.text(u"ToAwKey"_s), QString());
        EXPECT_TRUE(f.geaendert());
        EXPECT_TRUE(f.butHinPers->isEnabled());

        // a team: its members not yet on the line (P3), tied to it
        menueAntwort(f, 2);
        // Team T1 has P3 and P2 as members. P2 came onto the line in the step before, so only P3
        // may be added, and the count goes from three to four.
        klicken(f.butHinPers);
        EXPECT_EQ(teamAufruf, (QVariantList{3}));
        {
            // the focus in the number cell of the last person added
            const getgrid *g = f.raster->grid(KorrekturMobilGrids::Raster::Pers);
            // The column is looked up by its field name, so the check does not depend on the order
            // of the columns in the grid.
            const int nummer = f.raster->spalte(KorrekturMobilGrids::Raster::Pers, u"pers_nr"_s);
            EXPECT_EQ(g->currentColumn(), nummer);
            ASSERT_TRUE(g->item(g->currentRow(), nummer));
            EXPECT_EQ(g->item(g->currentRow(), nummer)->text(), u"P3"_s);
        }
        EXPECT_EQ(personenDerZeile(f), (QStringList{u"P1 Adler, Anna"_s, u"P2 Berg, Bernd"_s, u"P3 Chor, Clara"_s,
                                                    u"PX >>>>> Fehlt <<<<<"_s}));
        const QList<vz::db::RowValues> zeilen = zeilenDerZeile(f, vz::stap::kCurStapel);
        for (const vz::db::RowValues &r : zeilenDerZeile(f, vz::stap::kCurPers)) {
            SCOPED_TRACE(r.value(u"pers_nr"_s).toString().toStdString());
            // The staff row has to take its day from the line it joins: the 16th for batch 1, the
            // 15th for the batch formed from the captured line.
            EXPECT_EQ(r.value(u"datum"_s).toDate(), zeilen.front().value(u"dispdat"_s).toDate());
            if (r.value(u"pers_nr"_s).toString().trimmed() == u"P3") {
                // the newer form gives a hand-added row the accounts of a row without device choice
                EXPECT_EQ(r.value(u"zkto_abf"_s).toString().trimmed(),
                          pf.g == Generation::Neuer ? u"FEHL"_s : QString());
            }
        }

        // removing the marked staff row after the question
        vz::db::Cursor *pers = f.datensitzung()->cursor(QString(vz::stap::kCurPers));
        // Places the staff cursor on PX, as marking the row in the grid would; the delete command
        // then acts on the row the cursor stands on. Of the four persons three must remain.
        const auto markiert = pers->locate(vz::db::Condition::eq(u"pers_nr"_s, u"PX"_s));
        ASSERT_TRUE(markiert.ok() && *markiert);
        interaction().clear();
        interaction().answer(Answer::Yes);
        klicken(f.butLoePers);
        EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die markierte Buchung aus der Tabelle Personen löschen?"_s});
        EXPECT_EQ(personenDerZeile(f).size(), 3);
        EXPECT_FALSE(personenDerZeile(f).contains(u"PX >>>>> Fehlt <<<<<"_s));
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturMobilTest, VehiclesAndMaterialJoinTheCurrentLine)
{
    for (const Profilfall &pf : kProfile) {
        SCOPED_TRACE(name(pf.g));
        KorrekturMobil f(pf.g);
        if (pf.g == Generation::Neuer)
            f.nStapel_nr = pf.stapel;
        ASSERT_TRUE(oeffneMit(f, pf.stapel)) << boxen().join(u" | "_s).toStdString();
        // The line is kept as a copy, since the new vehicle and material rows are compared with
        // its id and start time after the cursors have moved.
        const vz::db::RowValues zeile = zeilenDerZeile(f, vz::stap::kCurStapel).value(0);
        const qsizetype fahrzeuge = zeilenDerZeile(f, vz::stap::kCurFuma).size();
        ASSERT_TRUE(f.butHinFuma->isEnabled());
        klicken(f.butHinFuma);
        const QList<vz::db::RowValues> fuma = zeilenDerZeile(f, vz::stap::kCurFuma);
        ASSERT_EQ(fuma.size(), fahrzeuge + 1);
        const vz::db::RowValues &neu = fuma.last();
        EXPECT_EQ(neu.value(u"auft_nr"_s).toString().trimmed(), u"A1"_s);
        EXPECT_EQ(neu.value(u"fuma_nr"_s).toString().trimmed(), QString());
        // Compared with the line's own start time and not with a fixed text, because the two
        // profiles work on different lines and the captured row of the older one was seeded
        // without a start time.
        EXPECT_EQ(neu.value(u"vonuhr"_s).toString().trimmed(), zeile.value(u"dispvonuhr"_s).toString().trimmed());
        EXPECT_EQ(neu.value(u"id_disp"_s).toInt(), zeile.value(u"id"_s).toInt());
        EXPECT_TRUE(f.geaendert());
        EXPECT_TRUE(f.butHinFuma->isEnabled());
        const getgrid *fumaRaster = f.raster->grid(KorrekturMobilGrids::Raster::Fuma);
        EXPECT_EQ(fumaRaster->currentRow(), fuma.size() - 1) << "the focus in the new row's number cell";
        EXPECT_EQ(fumaRaster->currentColumn(), f.raster->spalte(KorrekturMobilGrids::Raster::Fuma, u"fuma_nr"_s));

        // material by the menu's choice: stock article (kind 0), free article (kind 1), none
        struct Fall {
            int wahl;
            int artiart; // -1: no row
        };
        QStringList balken;
        // The same form takes all three choices, so the rows add up: none for 0, the first for 1,
        // the second for 2. The count is therefore checked against the one taken before each
        // click. The expected kind is the number of the menu bar less one.
        for (const Fall fall : {Fall{0, -1}, Fall{1, 0}, Fall{2, 1}}) {
            SCOPED_TRACE(fall.wahl);
            const qsizetype vorher = zeilenDerZeile(f, vz::stap::kCurArti).size();
            balken.clear();
            menueAntwort(f, fall.wahl, &balken);
            klicken(f.butHinArti);
            EXPECT_EQ(balken, (QStringList{u"Lagerartikel"_s, u"Freie Artikel"_s}));
            const QList<vz::db::RowValues> arti = zeilenDerZeile(f, vz::stap::kCurArti);
            ASSERT_EQ(arti.size(), vorher + (fall.artiart < 0 ? 0 : 1));
            if (fall.artiart >= 0) {
                EXPECT_EQ(f.raster->grid(KorrekturMobilGrids::Raster::Arti)->currentRow(), arti.size() - 1);
                EXPECT_EQ(arti.last().value(u"artiart"_s).toInt(), fall.artiart);
                EXPECT_EQ(arti.last().value(u"id_disp"_s).toInt(), zeile.value(u"id"_s).toInt());
            }
            EXPECT_TRUE(f.butHinArti->isEnabled());
        }
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturMobilTest, SurchargesTakeTheStaffRowAndCompleteTheRowsAdded)
{
    QVariantList aufruf;
    KorrekturMobil *offen = nullptr;
    // the surcharge form adds a row without device, day and line to the batch's surcharges
    vz::kl::formAnmelden(u"beperszkto"_s, [&](const QVariantList &a) {
        aufruf = a;
        if (a.value(4).toBool()) {
            // Device, day and line id are left out on purpose, so that the values found later can
            // only have been filled in by the correction form after the surcharge form has closed.
            EXPECT_TRUE(offen->datensitzung()
                            ->cursor(QString(vz::stap::kCurZeit))
                            ->append({{u"pers_nr"_s, a.value(0)}, {u"zkto_nr"_s, u"NACHT"_s}, {u"anzmin"_s, 30}})
                            .ok());
        }
    });
    struct Fall {
        const char *was;
        Generation g;
        qint64 stapel;
        const char *plz;
        const char *person; // the person the form opens with
        bool mobil;
    };
    // two staff rows on the line (P1 first by name, P2 marked)
    const Fall faelle[] = {
        {"mobstapbe, head K: the marked row, the batch's surcharges", Generation::Neuer, 1, "", "P2", true},
        {"mobstapbe, head B: the booked values", Generation::Neuer, 3, "", "P2", false},
        {"vemokomob: the marked row", Generation::Aelter, 6, "", "P2", true},
        {"vemokomob at 111: the line's first row", Generation::Aelter, 6, "111", "P1", true},
        {"vemokomob at 146: the line's first row", Generation::Aelter, 6, "146", "P1", true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        env.set(u"plz"_s, QString::fromLatin1(fall.plz));
        KorrekturMobil f(fall.g);
        offen = &f;
        if (fall.g == Generation::Neuer)
            f.nStapel_nr = fall.stapel;
        ASSERT_TRUE(oeffneMit(f, fall.stapel)) << boxen().join(u" | "_s).toStdString();
        vz::db::Session &s = *f.datensitzung();
        // the staff rows as the add command would give them, P2 marked last
        ASSERT_TRUE(s.cursor(QString(vz::stap::kCurStapel))->first().ok());
        // Called directly on the session to skip the menu. Batch 1 and batch 3 already have P1 and
        // gain only P2, batch 6 gains both. In each case the cursor ends on P2, so the rounds that
        // expect P1 show that the mark was passed over.
        ASSERT_TRUE(vz::stap::personenHinzufuegen(s, fall.g, {u"P1"_s, u"P2"_s}, {}).ok());
        ASSERT_EQ(s.cursor(QString(vz::stap::kCurPers))->trimmedText(u"pers_nr"_s), u"P2"_s);
        // The id is noted before the click, so that the added surcharge can be compared with the
        // line that was current when the command ran.
        const int zeile = int(s.cursor(QString(vz::stap::kCurStapel))->number("id"));
        aufruf.clear();
        klicken(f.Cmdbutton1);
        ASSERT_FALSE(aufruf.isEmpty());
        EXPECT_EQ(aufruf.value(0).toString().trimmed(), QString::fromLatin1(fall.person));
        EXPECT_EQ(aufruf.value(1).toDate(), f.datum);
        EXPECT_EQ(aufruf.value(4).toBool(), fall.mobil);
        const QList<vz::db::RowValues> zeiten = zeilenDerZeile(f, vz::stap::kCurZeit);
        if (fall.mobil) {
            ASSERT_EQ(zeiten.size(), 1);
            EXPECT_EQ(zeiten.front().value(u"unit_nr"_s).toString().trimmed(), u"G1"_s);
            EXPECT_EQ(zeiten.front().value(u"datum"_s).toDate(), f.datum);
            EXPECT_EQ(zeiten.front().value(u"id_disp"_s).toInt(), zeile);
        } else {
            EXPECT_TRUE(zeiten.isEmpty()) << "a booked batch's surcharges are the time values";
        }
        offen = nullptr;
        interaction().answer(Answer::No);
        f.Verlassen();
    }
}

TEST_P(KorrekturMobilTest, DayOverviewOpensForTheMarkedPersonOnlyWhereTheCentralSettingSaysSo)
{
    // The list collects the calls of both rounds. Only the round with "1" may add one, so it is
    // not cleared in between.
    QList<QVariantList> aufrufe;
    vz::kl::formAnmelden(u"vepersta"_s, [&](const QVariantList &a) { aufrufe.append(a); });
    for (const char *zentrale : {"1", "0"}) {
        SCOPED_TRACE(zentrale);
        env.set(u"zentrale"_s, QString::fromLatin1(zentrale));
        KorrekturMobil f(Generation::Neuer, 1);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.butTagesuebersicht->isEnabled(), zentrale[0] == '1');
        if (f.butTagesuebersicht->isEnabled()) {
            klicken(f.butTagesuebersicht);
            ASSERT_EQ(aufrufe.size(), 1);
            EXPECT_EQ(aufrufe.front().value(0).toString().trimmed(), u"P1"_s);
            EXPECT_EQ(aufrufe.front().value(1).toDate(), kTag);
        }
        f.Verlassen();
    }
}

TEST_P(KorrekturMobilTest, OlderFormAddsALineThroughTheSingleLineFormAndShowsIt)
{
    // the single-line form adds its line to the opener's cursors
    QVariantList aufruf;
    KorrekturMobil f(Generation::Aelter);
    vz::kl::formAnmelden(u"vemokomobbe"_s, [&](const QVariantList &a) {
        aufruf = a;
        EXPECT_TRUE(vz::stap::zeileAnhaengen(*f.datensitzung(), 6, kTag, {{u"auft_nr"_s, u"A1"_s}}).ok());
    });
    ASSERT_TRUE(oeffneMit(f, 6)) << boxen().join(u" | "_s).toStdString();
    ASSERT_TRUE(f.butHinStapel->isVisibleTo(&f));
    ASSERT_TRUE(f.butHinStapel->isEnabled());
    klicken(f.butHinStapel);
    EXPECT_EQ(aufruf, (QVariantList{u"N"_s}));
    EXPECT_EQ(zeilenImRaster(f), 2);
    EXPECT_TRUE(f.butHinStapel->isEnabled());
    interaction().answer(Answer::No);
    f.Verlassen();

    KorrekturMobil neuer(Generation::Neuer, 1);
    ASSERT_TRUE(oeffnen(neuer));
    EXPECT_FALSE(neuer.butHinStapel->isVisibleTo(&neuer)) << "mobstapbe's line group only deletes";
    neuer.Verlassen();
}

// The choice opens twice in each round, once on opening and once after the booking. What follows
// the second, empty answer depends only on whether open batches remain.
TEST_P(KorrekturMobilTest, OlderFormChoosesAgainAfterBookingAndClosesWhenNoOpenBatchIsLeft)
{
    struct Fall {
        const char *was;
        bool andereOffen; // heads 1, 4, 5 still "K"
        bool zu;
    };
    const Fall faelle[] = {
        {"vemokomob, other open batches: the choice again, the form stays", true, false},
        {"vemokomob, the last open batch booked: the form closes", false, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Head 2 keeps its "C" in both cases and is not changed here. The second case still
        // expects the form to close, so a corrected head does not keep it open; only the "K" heads
        // make the difference.
        ausfuehren(u"UPDATE {mob_scan} SET \"status\" = ? WHERE \"stapel\" IN (1, 4, 5)"_s,
                   {fall.andereOffen ? u"K"_s : u"B"_s});
        // Starts at 0 in each round, so the answer "6" goes to the first opening of the round
        // only, and the total of 2 is counted for each form by itself.
        int auswahlen = 0;
        vz::kl::formAnmelden(u"tostapkoscan"_s, [&](const QVariantList &) {
            // the first choice takes the batch the opening forms; the later ones choose nothing
            env.set(u"ToAwKey"_s, ++auswahlen == 1 ? u"6"_s : QString());
        });
        KorrekturMobil f(Generation::Aelter);
        ASSERT_TRUE(oeffnen(f)) << boxen().join(u" | "_s).toStdString();
        ASSERT_EQ(f.nStapel_nr, 6);
        ASSERT_FALSE(f.keinestapel);
        interaction().clear();
        f.pruefen();
        ASSERT_TRUE(f.butStapelBuchen->isEnabled()) << boxen().join(u" | "_s).toStdString();
        f.buchen();
        EXPECT_EQ(kopfstatus(6), u"B"_s) << boxen().join(u" | "_s).toStdString();
        // The choice is opened even when batch 6 was the last one. The message that no batches are
        // left and the closing of the form are then the only differences between the two cases.
        EXPECT_EQ(auswahlen, 2) << "the batch choice opens again after the booking";
        EXPECT_EQ(boxen().contains(u" Es sind keine Buchungstapel vorhanden! "_s), fall.zu);
        EXPECT_EQ(f.isClosed(), fall.zu);
        if (!f.isClosed())
            f.Verlassen();
        // the next round forms no new batch: batch 6 again as the first choice
        ausfuehren(u"UPDATE {mob_scan} SET \"status\" = 'K' WHERE \"stapel\" = 6"_s);
        // The booked mark of the captured line is taken back and the disposition deleted, so that
        // the second round starts from the same rows as the first and its booking does not meet
        // the results of the earlier one.
        ausfuehren(u"UPDATE {mob_disp} SET \"gebucht\" = ?"_s, {false});
        ausfuehren(u"DELETE FROM {auftdisp}"_s);
    }
}

// Each test above runs once for each engine, on a fixture built anew. The engine's name becomes
// part of the test name, so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, KorrekturMobilTest,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
