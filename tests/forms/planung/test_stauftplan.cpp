// The planning's order entry stauftplan on both engines over a small number
// pool: the number drawn at opening and every way it goes back or stays, a
// typed number claimed before the held one goes back, the defaults by kind
// and cost-centre mode, the screen settings by kind, the checks and the
// header written in one transaction with the number handed on after the
// commit, a failed write that keeps the form, its entries and its number,
// and bad input (mistyped dates, a taken number, dates out of order).

#include "forms/planung/stauftplan.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/connection.h"
#include "programs/bhutil46/bhnummern.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Builds one row of the number pool. A belegt of 0 means free and 1 means held; all rows share the
// year 2026 and the catalogue STANDARD, so a draw has only one catalogue to choose from unless a
// test adds another.
vz::db::RowValues pool(const char *typ, const char *nr, int belegt)
{
    return {{u"typ"_s, QString::fromLatin1(typ)},
            {u"auft_nr"_s, QString::fromLatin1(nr)},
            {u"belegt"_s, belegt},
            {u"jahr"_s, 2026},
            {u"katalog"_s, u"STANDARD"_s}};
}

// Seeds the pool and the master data the form looks up, and offers helpers that read pool and
// headers back from the database, so that a test can compare what the form shows with what is
// stored.
class Stauftplan : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The function hands out a bare pointer, so the text is static and outlives the call.
        static const QByteArray text = dictionaryTables(
            {"glprog", "auftkopf", "auftkonr", "mast", "info", "gluser", "firm", "zkal", "textauft", "hhst", "abam",
             "kost", "obje", "strasse", "ortsteil", "aart", "grup", "kund", "lief", "fuma"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // The one order that exists beforehand. A test that expects nothing to be written compares
        // the headers with exactly this row.
        out.append({u"auftkopf"_s, {{{u"auft_nr"_s, u"26/0000009"_s}, {u"auft_text"_s, u"alt"_s}}}});
        // For kind E, number 2 is seeded before 1, yet the tests expect 1 to be drawn, so the draw
        // goes by number and not by insertion. 26/0000009 is held by the existing order and serves
        // as the taken number, 26/0000050 as a free one to type.
        out.append({u"auftkonr"_s,
                    {pool("E", "26/0000002", 0), pool("E", "26/0000001", 0), pool("D", "26/0000100", 0),
                     pool("B", "26/0000200", 0), pool("X", "26/0000300", 0), pool("E", "26/0000009", 1),
                     pool("E", "26/0000050", 0)}});
        out.append({u"gluser"_s,
                    {{{u"user_nr"_s, u"U1"_s}, {u"name1"_s, u"Müller"_s}, {u"name2"_s, u"Anna"_s}},
                     {{u"user_nr"_s, u"U2"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Bert"_s}}}});
        // The two works carry different income posts, which lets a test tell whether changing the
        // works also changes the post.
        out.append({u"firm"_s,
                    {{{u"firm_nr"_s, u"BH"_s}, {u"bez"_s, u"Bauhof"_s}, {u"ehhst_nr"_s, u"E1"_s}},
                     {{u"firm_nr"_s, u"ZZ"_s}, {u"bez"_s, u"Zweiter"_s}, {u"ehhst_nr"_s, u"E2"_s}}}});
        out.append({u"abam"_s,
                    {{{u"abam_nr"_s, u"66"_s}, {u"bez"_s, u"Tiefbau"_s}, {u"ansprech"_s, u"Frau Roth"_s},
                      {u"mwst"_s, true}}}});
        // U1 belongs to office 66 and U2 to office 77. With 66 chosen, U2 is therefore an expense
        // post of another office.
        out.append({u"hhst"_s,
                    {{{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"E1"_s}, {u"bez"_s, u"Erlöse"_s}},
                     {{u"typ"_s, u"E"_s}, {u"hhst_nr"_s, u"77000.11000"_s}, {u"bez"_s, u"Extern"_s}},
                     {{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U1"_s}, {u"abam_nr"_s, u"66"_s}, {u"bez"_s, u"Wege"_s}},
                     {{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U2"_s}, {u"abam_nr"_s, u"77"_s}, {u"bez"_s, u"Fremd"_s}}}});
        // K1 is tied to expense post U9 and K2 to U1, so with U1 chosen K2 fits and K1 is refused.
        out.append({u"kost"_s,
                    {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Strassen"_s}, {u"uhst_nr"_s, u"U9"_s}},
                     {{u"kost_nr"_s, u"K2"_s}, {u"bez"_s, u"Wege"_s}, {u"uhst_nr"_s, u"U1"_s}}}});
        // The blanks around name and contact are deliberate: the tests expect them trimmed in the
        // address and the contact field.
        out.append({u"kund"_s,
                    {{{u"kund_nr"_s, u"KU1"_s}, {u"name1"_s, u" Meier GmbH "_s}, {u"strasse"_s, u"Hauptstr. 1"_s},
                      {u"plz"_s, 12345}, {u"ort"_s, u"Neustadt"_s}, {u"ansprech2"_s, u" Herr Kurz "_s}}}});
        out.append({u"obje"_s,
                    {{{u"obje_nr"_s, u"OB1"_s}, {u"bez"_s, u"Schule"_s}, {u"stra_nr"_s, u"S1"_s}, {u"orts_nr"_s, 4},
                      {u"kost_nr"_s, u"K1"_s}}}});
        out.append({u"strasse"_s,
                    {{{u"stra_nr"_s, u"S1"_s}, {u"bez"_s, u" Lindenweg "_s}, {u"orts_nr"_s, 4}},
                     {{u"stra_nr"_s, u"S2"_s}, {u"bez"_s, u"Ringstraße"_s}, {u"orts_nr"_s, 5}}}});
        out.append({u"ortsteil"_s,
                    {{{u"orts_nr"_s, 4}, {u"bez"_s, u" Altdorf "_s}}, {{u"orts_nr"_s, 5}, {u"bez"_s, u"Neudorf"_s}}}});
        // The leading blank of the text matters: it is what separates the module from the trimmed
        // text it is appended to.
        out.append({u"textauft"_s, {{{u"text_nr"_s, u"T1"_s}, {u"bez"_s, u"Hecke"_s}, {u"text"_s, u" Hecke schneiden"_s}}}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"plz"_s, u"0"_s);
        env.set(u"kost"_s, u"0"_s);
        env.set(u"auft_nr"_s, QString());
        // This handler plays the choice of a text module: it notes the arguments it was opened
        // with and leaves textbaustein in toawkey, where the form looks for the answer. An empty
        // textbaustein means that nothing was chosen.
        vz::kl::formAnmelden(u"totextauftaw"_s, [this](const QVariantList &args) {
            geoeffnet << u"totextauftaw(%1,%2)"_s.arg(args.value(0).toString(), args.value(1).toString());
            env.set(u"toawkey"_s, textbaustein);
        });
    }
    void TearDown() override
    {
        // The hook and the handlers capture the fixture or locals of a test. They are cleared here
        // as well because a failed ASSERT leaves the test body early, and a later test would
        // otherwise call into objects that are gone.
        vz::db::setTestHook({});
        vz::kl::formAnmelden(u"totextauftaw"_s, {});
        vz::kl::formAnmelden(u"stauftplan"_s, {});
        FormDatenTest::TearDown();
    }

    // Reads the state of a number in the pool, or -1 if the pool has no such row. The -1 tells a
    // number that was removed from one that was set free, which gives 0.
    int belegt(const char *nr)
    {
        auto r = programm->query(
            vz::db::Query(u"SELECT \"belegt\" FROM {auftkonr} WHERE \"auft_nr\" = ?"_s, {QString::fromLatin1(nr)}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toInt() : -1;
    }
    // The stored headers, as number|text.
    QStringList koepfe()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(u"SELECT \"auft_nr\", \"auft_text\" FROM {auftkopf} ORDER BY 1"_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z[0].toString().trimmed() + u'|' + z[1].toString();
        return out;
    }
    // The column name is put into the statement text, since a column cannot be bound, while the
    // number is bound. A missing row gives an invalid QVariant, which converts to an empty text, 0
    // or false, so callers should expect other values than these.
    QVariant gespeichert(const char *nr, const char *feld)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"%1\" FROM {auftkopf} WHERE \"auft_nr\" = ?"_s.arg(QString::fromLatin1(feld)), {QString::fromLatin1(nr)}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front() : QVariant();
    }
public:
    // This section is public because the case tables call ausfuellen through a Stauftplan
    // reference. A test body is a class derived from the fixture, and C++ does not let it reach
    // protected non-static members through a reference to the base.
    static void waehlen(vz::kl::suchenfeld *s, const QString &text)
    {
        // Goes through real key presses: any earlier entry is selected and deleted first, and
        // Return confirms the new one, so that the form reacts as it does to a user. Setting the
        // key directly, as some tests do, passes by the list the lookup offers.
        s->textfeld()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(s->textfeld(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s->textfeld(), Qt::Key_Delete);
        tippen(s->textfeld(), text);
        QTest::keyClick(s->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // A single order that passes every check.
    void ausfuellen(stauftplan &f)
    {
        // The office comes before the expense post, because the posts offered are those of the
        // office: U1 can be picked once 66 is set.
        waehlen(f.getAbam, u"66"_s);
        waehlen(f.getUhhst, u"U1"_s);
        f.getAuftText->setWert(u"Hecke schneiden"_s);
    }

protected:
    QStringList geoeffnet;
    QString textbaustein;
};

} // namespace

// ---- opening

TEST_P(Stauftplan, OpeningDrawsAPoolNumberOfTheKindAndSetsItsDefaults)
{
    // Each case pairs a kind with a cost-centre mode. Mode 0 disables the cost centre and 1, 2 and
    // 4 enable it. Only kind X swaps office and expense post for the customer, and it takes the
    // external income post 77000.11000 instead of E1 from the works BH.
    const struct {
        const char *art;
        const char *kost;
        const char *nummer;
        bool kunde, amt, kostAn;
        const char *rgart;
        int wiesatz;
        const char *ehst;
    } faelle[] = {
        {"E", "0", "26/0000001", false, true, false, "E", 1, "E1"},
        {"D", "1", "26/0000100", false, true, true, "S", 1, "E1"},
        {"B", "4", "26/0000200", false, true, true, "B", 1, "E1"},
        {"X", "2", "26/0000300", true, false, true, "E", 2, "77000.11000"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.art);
        env.set(u"kost"_s, QString::fromLatin1(fall.kost));
        // A leftover value is planted so that the empty toawkey expected after opening proves that
        // the form cleared it.
        env.set(u"toawkey"_s, u"alt"_s);
        stauftplan f(QString::fromLatin1(fall.art));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.windowTitle(), u"Auftragsplanung"_s);
        EXPECT_EQ(f.getAuft_Nr->text().trimmed(), QString::fromLatin1(fall.nummer));
        EXPECT_EQ(belegt(fall.nummer), 1) << "held in the pool";
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        // The tests run with 16.03.2026 as the current day; the test of the dates relies on the
        // same day when it treats 10.03. as past and 20.03. as future.
        EXPECT_EQ(f.getAuftDat->getDatum->wert().toDate(), QDate(2026, 3, 16));
        EXPECT_EQ(f.txtcboUser_nr->wert().toString().trimmed(), u"U1"_s);
        EXPECT_EQ(f.txtcboFirm_nr->wert().toString().trimmed(), u"BH"_s);
        EXPECT_EQ(f.getKund->isEnabled(), fall.kunde);
        EXPECT_EQ(f.getAbam->isEnabled(), fall.amt);
        EXPECT_EQ(f.getUhhst->isEnabled(), fall.amt);
        EXPECT_EQ(f.getKost->isEnabled(), fall.kostAn);
        EXPECT_EQ(f.getcboRgart->wert().toString(), QString::fromLatin1(fall.rgart));
        EXPECT_EQ(f.getcboWieSatz->wert().toInt(), fall.wiesatz);
        EXPECT_EQ(f.getHhst->schluesselText().trimmed(), QString::fromLatin1(fall.ehst));
        // The label of whichever of customer and office is enabled is blue, the other black.
        EXPECT_EQ(f.labKund->foreColor(), fall.kunde ? QColor(0, 0, 255) : QColor(0, 0, 0));
        EXPECT_EQ(f.labAbam->foreColor(), fall.kunde ? QColor(0, 0, 0) : QColor(0, 0, 255));
        EXPECT_EQ(f.labKund->font().bold(), fall.kunde);
        EXPECT_FALSE(f.lNeuButton || f.lSpeichernButton || f.lVerwerfenButton || f.lLoeschenButton || f.lNavButton);
        f.abbrechen();
        EXPECT_TRUE(f.isClosed());
        EXPECT_EQ(belegt(fall.nummer), 0) << "given back";
    }
    // Checked once after the loop, so neither opening nor cancelling may have shown a box in any
    // of the cases.
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
}

TEST_P(Stauftplan, TheScreenSettingsOfTheKindOverrideTheDefaults)
{
    // Lines are separated by \r, and one that starts with a semicolon is a comment. After the
    // control's name come the flags, enabled first and visible second, and later the default key,
    // the text, the tooltip and, as the last value, the height. Row 7 is stored as not active and
    // is still the one used, ahead of the active row 9, so the lowest number decides and not the
    // aktiv column.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {mast} (\"mast_nr\", \"mask_nr\", \"aktiv\", \"mini\") "
                                                "VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)"_s,
                                                {u"STAUFTPLAN"_s, 7, false,
                                                 u";Kommentar\rFORMBREITE;1010;\r"
                                                 "MASKE;getKund;1;1\r"          // short: the rest missing
                                                 "MASKE;getAnsprech;;;1;0;0;0;;;;0;0;\r" // empty flags: off
                                                 "MASKE;getKost;1;1;1;0;0;0;K2;;;0;0;\r"
                                                 "MASKE;getAkz;1;1;1;0;0;0;XYZ;;;0;0;\r"
                                                 "MASKE;getHhst;1;1;1;0;0;0;77000.11000;;;0;0;\r"
                                                 "MASKE;labKost;1;1;1;0;0;0;;Kst.;Kostenstelle;0;33\r"
                                                 "MASKE;getNichtDa;1;1;1;0;\r"
                                                 "MASKE;getLief;0;0;0;0;x;0;\r"_s,
                                                 u"STAUFTPLAN"_s, 9, true, u"MASKE;getAkz;0;0;0;0;\r"_s,
                                                 u"STAUFTPLANEX"_s, 1, true, u"MASKE;getKund;0;1;1;0;\r"_s}))
                    .ok());
    {
        // The form lives in its own block, so it is destroyed before the external one opens.
        stauftplan f(u"E"_s);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.width(), 1010);
        EXPECT_TRUE(f.getKund->isEnabled()) << "the customer of a single order enabled";
        EXPECT_FALSE(f.getAnsprech->isEnabled());
        EXPECT_TRUE(f.getAnsprech->isHidden());
        EXPECT_TRUE(f.getKost->isEnabled());
        EXPECT_EQ(f.getKost->schluesselText().trimmed(), u"K2"_s) << "the cost centre's key takes the default";
        EXPECT_EQ(f.getKost->text().trimmed().isEmpty(), false) << "and shows its record";
        EXPECT_EQ(f.getAkz->text(), QString()) << "no default on another control";
        EXPECT_TRUE(f.getAkz->isVisible()) << "only the first row of the form counts";
        EXPECT_EQ(f.getHhst->schluesselText().trimmed(), u"77000.11000"_s);
        EXPECT_TRUE(f.getHhst->pflichtfeld) << "the mandatory flag is read, not applied";
        auto *labKost = f.findChild<labfuehrungstext *>(u"labKost"_s);
        EXPECT_EQ(labKost->text(), u"Kst."_s);
        EXPECT_EQ(labKost->toolTip(), u"Kostenstelle"_s);
        EXPECT_EQ(labKost->height(), 33) << "the height up to the end of a line without the last ;";
        // an unknown control is skipped; a faulty line is said once, naming the row read, and left alone
        ASSERT_EQ(boxen().size(), 1) << boxen().join(u'\n').toStdString();
        EXPECT_TRUE(boxen().front().startsWith(u"Die Maskensteuerung „STAUFTPLAN“ Nummer 7 enthält fehlerhafte Zeilen:\r"_s));
        // The faulty line would have disabled the control with its first flag. That it stays
        // enabled shows that such a line is dropped whole and not applied up to the bad value.
        EXPECT_TRUE(f.getLief->isEnabled());
        f.abbrechen();
    }
    {
        stauftplan f(u"X"_s);
        ASSERT_TRUE(oeffnen(f));
        // Kind X enables the customer by default, so a disabled one can only come from the row
        // STAUFTPLANEX.
        EXPECT_FALSE(f.getKund->isEnabled()) << "an external order reads only its own row";
        EXPECT_NE(f.width(), 1010);
        EXPECT_TRUE(f.getAnsprech->isEnabled());
        f.abbrechen();
    }
}

// ---- numbers

TEST_P(Stauftplan, ATypedNumberIsClaimedBeforeTheHeldOneGoesBackAndCancelGivesItBack)
{
    // Follows one form through a chain of numbers. After each change exactly one number may be
    // held, and the previous one must be back in the pool or gone from it.
    stauftplan f(u"E"_s);
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(f.getAuft_Nr->text().trimmed(), u"26/0000001"_s);

    // taken: the pool's message, the field back, the held number still held
    eintippen(f.getAuft_Nr, u"26/0000009"_s);
    EXPECT_EQ(boxen(), QStringList{u"Diese Auftragsnummer ist bereits vorhanden !"_s});
    EXPECT_EQ(f.getAuft_Nr->text().trimmed(), u"26/0000001"_s);
    EXPECT_EQ(belegt("26/0000001"), 1);

    // a free pool number and a number the pool does not hold: each claimed, the one before given back
    eintippen(f.getAuft_Nr, u"26/0000050"_s);
    EXPECT_EQ(belegt("26/0000050"), 1);
    EXPECT_EQ(belegt("26/0000001"), 0);
    eintippen(f.getAuft_Nr, u"hand-1"_s);
    EXPECT_EQ(f.getAuft_Nr->text().trimmed(), u"HAND-1"_s) << "in upper case";
    // A belegt of 2 marks a number typed by hand that the pool did not contain, in contrast to 1
    // for one of the pool's own. The difference decides what giving back does: 26/0000050 returns
    // to 0, while the row of HAND-1 disappears.
    EXPECT_EQ(belegt("HAND-1"), 2);
    EXPECT_EQ(belegt("26/0000050"), 0);
    EXPECT_EQ(env.text(u"Auft_Nr"_s), u"HAND-1"_s);
    EXPECT_EQ(f.gehalteneNummern(), QStringList{u"HAND-1"_s});

    // too long for the number template: the field takes no more
    eintippen(f.getAuft_Nr, u"12345678901"_s);
    // Eleven digits are typed and ten remain. The shortened number counts as a new entry, which is
    // why HAND-1 is given back.
    EXPECT_EQ(f.getAuft_Nr->text().trimmed(), u"1234567890"_s);
    EXPECT_EQ(belegt("HAND-1"), -1) << "a number typed by hand leaves the pool when given back";

    // Esc: given back, ToAwKey empty, nothing written
    env.set(u"toawkey"_s, u"26/0000001"_s);
    drueckeTaste(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isClosed());
    EXPECT_EQ(belegt("1234567890"), -1);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(koepfe(), QStringList{u"26/0000009|alt"_s});
}

TEST_P(Stauftplan, WithoutAFreeNumberTheFieldOpensEmptyAndTheSaveIsRefused)
{
    // With the only number of kind D removed, the draw finds nothing to hold.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftkonr} WHERE \"typ\" = 'D'"_s)).ok());
    stauftplan f(u"D"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.getAuft_Nr->text().trimmed(), QString());
    // Everything else is filled in, so the missing number is the only reason left for a refusal.
    ausfuellen(f);
    // Forgets the boxes shown so far, so that the comparison below sees only what weiter itself
    // reports.
    interaction().clear();
    EXPECT_FALSE(f.weiter());
    EXPECT_EQ(boxen(), QStringList{u"Sie müssen eine Auftragsnummer eingeben!"_s});
    EXPECT_EQ(f.focusWidget(), f.getAuft_Nr);
    EXPECT_FALSE(f.isClosed());
    f.abbrechen();
}

TEST_P(Stauftplan, TheCatalogueAnswerOfTheDrawIsClearedSoACancelLeavesNoOrder)
{
    // A second catalogue for kind B, next to STANDARD, makes the draw ask which one to use.
    ASSERT_TRUE(programm->execute(vz::db::Query(
                    u"INSERT INTO {auftkonr} (\"typ\", \"auft_nr\", \"belegt\", \"jahr\", \"katalog\") VALUES (?, ?, ?, ?, ?)"_s,
                    {u"B"_s, u"BH/0000001"_s, 0, 2026, u"BH"_s}))
                    .ok());
    QStringList gefragt;
    // Plays the choice of a catalogue. The answer is the year followed by the catalogue, 2026 and
    // BH, and travels through toawkey, the same value that later carries the number of a saved
    // order.
    bhSetKatalogAuswahl([&](const QStringList &, const QStringList &kataloge) {
        gefragt = kataloge;
        env.set(u"toawkey"_s, u"2026BH"_s);
    });
    {
        stauftplan f(u"B"_s);
        ASSERT_TRUE(oeffnen(f));
        // Removed as soon as the form is open, because the handler refers to locals of this test.
        bhSetKatalogAuswahl({});
        EXPECT_EQ(gefragt, (QStringList{u"BH"_s, u"STANDARD"_s}));
        EXPECT_EQ(f.getAuft_Nr->text().trimmed(), u"BH/0000001"_s) << "drawn from the catalogue chosen";
        // If the answer 2026BH stayed here after a cancel, the caller would read it as the number
        // of an order.
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        f.abbrechen();
    }
    bhSetKatalogAuswahl({});
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(belegt("BH/0000001"), 0);
}

// ---- checks and save

TEST_P(Stauftplan, TheChecksStopAtTheFirstRefusalWithItsBoxAndFocus)
{
    // Each case fills the form so that the checks before the one in question pass, then names the
    // box expected. The widget for the focus is given as a function because it exists only once
    // the form of that case has been opened.
    const struct {
        const char *art;
        const char *kost;
        std::function<void(Stauftplan &, stauftplan &)> tun;
        const char *titel;
        const char *text;
        std::function<QWidget *(stauftplan &)> fokus;
    } faelle[] = {
        {"E", "0", [](Stauftplan &t, stauftplan &f) { t.waehlen(f.getUhhst, u"U1"_s); f.getAuftText->setWert(u"x"_s); },
         "Meldung", "Sie müssen ein Amt/Abteilung erfassen!", [](stauftplan &f) { return f.getAbam->textfeld(); }},
        {"E", "1", [](Stauftplan &t, stauftplan &f) { t.ausfuellen(f); }, "Fehler",
         "Sie müssen eine Kostenstelle erfassen", [](stauftplan &f) { return f.getKost->textfeld(); }},
        {"D", "3",
         [](Stauftplan &t, stauftplan &f) {
             t.ausfuellen(f);
             // K1 belongs to U9 while the form has U1, so the box has to name U9.
             f.getKost->setSchluessel(u"K1"_s); // the lookup offers only the post's own
         },
         "Meldung", "Diese Kostenstelle ist der Haushaltsstelle \r\rU9\r\r zugeordnet!",
         [](stauftplan &f) { return f.getKost->textfeld(); }},
        {"E", "0",
         [](Stauftplan &t, stauftplan &f) {
             t.ausfuellen(f);
             // Set directly for the same reason: U2 belongs to office 77 and would not be offered
             // for 66.
             f.getUhhst->setSchluessel(u"U2"_s);
         },
         "Fehler", "Bitte wählen Sie eine gültige Ausgabehaushaltsstelle 1 aus!",
         [](stauftplan &f) { return f.getUhhst->textfeld(); }},
        {"X", "0", [](Stauftplan &, stauftplan &f) { f.getAuftText->setWert(u"x"_s); }, "Meldung",
         "Sie müssen einen Kunde erfassen!", [](stauftplan &f) { return f.getKund->textfeld(); }},
        {"X", "0", [](Stauftplan &t, stauftplan &f) { t.waehlen(f.getKund, u"KU1"_s); }, "Meldung",
         "Sie müssen einen Auftragstext erfassen!", [](stauftplan &f) { return f.getAuftText; }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.text);
        env.set(u"kost"_s, QString::fromLatin1(fall.kost));
        stauftplan f(QString::fromLatin1(fall.art));
        ASSERT_TRUE(oeffnen(f));
        fall.tun(*this, f);
        interaction().clear();
        EXPECT_FALSE(f.weiter());
        // Exactly one box shows that the checks end at the first refusal instead of collecting
        // further ones.
        ASSERT_EQ(interaction().shown().size(), 1) << boxen().join(u'\n').toStdString();
        EXPECT_EQ(interaction().shown().front().box.title, QString::fromLatin1(fall.titel));
        EXPECT_EQ(interaction().shown().front().box.text, QString::fromUtf8(fall.text));
        EXPECT_EQ(f.focusWidget(), fall.fokus(f)) << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
        EXPECT_FALSE(f.isClosed());
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        // Gives the number back, so the next case of the same kind draws from a full pool again.
        f.abbrechen();
    }
    EXPECT_EQ(koepfe(), QStringList{u"26/0000009|alt"_s}) << "nothing written";
}

// Takes a standing order of kind D from opening to the stored row, checking on the way which
// fields follow the office and the works.
TEST_P(Stauftplan, WeiterWritesTheHeaderAndHandsTheNumberOnAfterTheCommit)
{
    stauftplan f(u"D"_s);
    ASSERT_TRUE(oeffnen(f));
    ausfuellen(f);
    EXPECT_EQ(f.getUhhst->eigenschaftText(u"abam_nr"_s).trimmed(), u"66"_s) << "the expense posts offered are the office's";
    // The choice of the works is played by hand: focus, value and then the confirming signal, to
    // which the form reacts. ZZ has the income post E2, so the E1 still shown is the one from
    // opening.
    f.txtcboFirm_nr->setFocus(Qt::OtherFocusReason);
    f.txtcboFirm_nr->setWert(u"ZZ"_s);
    emit f.txtcboFirm_nr->bestaetigt();
    EXPECT_EQ(f.getHhst->schluesselText().trimmed(), u"E1"_s) << "another works keeps the income post";
    EXPECT_EQ(f.getAnsprech->text(), u"Frau Roth"_s) << "the office's contact";
    EXPECT_TRUE(f.getctrlMwst->wert().toBool()) << "the office's VAT flag";
    // The combo is set against the kind on purpose: E is shown, yet the stored row must have S,
    // the value of kind D.
    f.getcboRgart->setWert(u"E"_s);
    f.getAkz->setWert(u"AZ-7"_s);
    f.chkEilauftrag->setWert(true);
    interaction().clear();
    // Saves with the key instead of calling weiter, so the binding of F10 is covered too.
    drueckeTaste(&f, Qt::Key_F10);
    EXPECT_TRUE(f.isClosed()) << boxen().join(u'\n').toStdString();
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_EQ(env.text(u"toawkey"_s), u"26/0000100"_s);
    EXPECT_EQ(koepfe(), (QStringList{u"26/0000009|alt"_s, u"26/0000100|Hecke schneiden"_s}));
    EXPECT_EQ(belegt("26/0000100"), 1) << "the number stays the order's";
    EXPECT_EQ(gespeichert("26/0000100", "rgart").toString(), u"S"_s) << "by kind, whatever the combo shows";
    EXPECT_EQ(gespeichert("26/0000100", "anzeige").toString(), u"2"_s);
    EXPECT_TRUE(gespeichert("26/0000100", "kz").toBool());
    EXPECT_EQ(gespeichert("26/0000100", "user_nr").toString().trimmed(), u"U1"_s);
    EXPECT_EQ(gespeichert("26/0000100", "firm_nr").toString().trimmed(), u"ZZ"_s);
    EXPECT_EQ(gespeichert("26/0000100", "ehst_nr").toString().trimmed(), u"E1"_s);
    EXPECT_EQ(gespeichert("26/0000100", "uhst_nrmat").toString().trimmed(), u"U1"_s);
    EXPECT_EQ(gespeichert("26/0000100", "akz").toString().trimmed(), u"AZ-7"_s);
    EXPECT_EQ(gespeichert("26/0000100", "ansprech").toString().trimmed(), u"Frau Roth"_s);
    EXPECT_TRUE(gespeichert("26/0000100", "eilauftrag").toBool());
    EXPECT_EQ(gespeichert("26/0000100", "datum").toDate(), QDate(2026, 3, 16));
    // The financial year agrees with the year of the order date, 2026.
    EXPECT_EQ(gespeichert("26/0000100", "buchjahr").toInt(), 2026);
    EXPECT_EQ(gespeichert("26/0000100", "status").toInt(), 1);
}

TEST_P(Stauftplan, AnExternalOrderSavedUntouchedTakesTheKindsValues)
{
    // Has to be set before the form is created. Without it an external order opens with 2, as the
    // opening test shows, so the 3 in the stored row comes from this setting.
    env.set(u"defaultwiesatzextern"_s, u"3"_s);
    stauftplan f(u"X"_s);
    ASSERT_TRUE(oeffnen(f));
    waehlen(f.getKund, u"KU1"_s);
    // The address is put together from the trimmed name, the street, and postcode with town, one
    // line each, separated by \r\n.
    EXPECT_EQ(f.getKundAdrs->wert().toString(), u"Meier GmbH\r\nHauptstr. 1\r\n12345 Neustadt"_s);
    EXPECT_EQ(f.getAnsprech->text(), u"Herr Kurz"_s);
    // another income post clears the customer again
    waehlen(f.getHhst, u"E1"_s);
    EXPECT_TRUE(f.getKund->schluesselLeer());
    // Back to the external income post, since the stored row is expected to carry it.
    waehlen(f.getHhst, u"77000.11000"_s);
    // Both fields are emptied so that the values checked below can only come from the new button.
    f.getKundAdrs->setWert(QString());
    f.getAnsprech->setWert(QString());
    // a customer made with the lookup's new button fills the same fields
    vz::kl::formAnmelden(u"stkunduebe"_s, [this](const QVariantList &) { env.set(u"toawkey"_s, u"KU1"_s); });
    ASSERT_NE(f.getKund->neuKnopf(), nullptr);
    klicken(f.getKund->neuKnopf());
    vz::kl::formAnmelden(u"stkunduebe"_s, {});
    EXPECT_EQ(f.getKund->schluesselText().trimmed(), u"KU1"_s);
    EXPECT_EQ(f.getKundAdrs->wert().toString(), u"Meier GmbH\r\nHauptstr. 1\r\n12345 Neustadt"_s);
    EXPECT_EQ(f.getAnsprech->text(), u"Herr Kurz"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    f.getAuftText->setWert(u"Fremdauftrag"_s);
    ASSERT_TRUE(f.weiter()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(gespeichert("26/0000300", "rgart").toString(), u"E"_s);
    EXPECT_EQ(gespeichert("26/0000300", "wiesatz").toInt(), 3);
    EXPECT_EQ(gespeichert("26/0000300", "ehst_nr").toString().trimmed(), u"77000.11000"_s);
    EXPECT_EQ(gespeichert("26/0000300", "anzeige").toString(), u"3"_s);
    EXPECT_TRUE(gespeichert("26/0000300", "typ").toBool());
    EXPECT_EQ(gespeichert("26/0000300", "kund_nr").toString().trimmed(), u"KU1"_s);
}

TEST_P(Stauftplan, AFailedWriteKeepsTheFormItsEntriesAndTheNumberAndTheRetryWritesOnce)
{
    // Makes the write fail in the middle of the save, then saves a second time from the same form
    // without entering anything again.
    stauftplan f(u"E"_s);
    ASSERT_TRUE(oeffnen(f)) << boxen().join(u"\n"_s).toStdString();
    ausfuellen(f);
    env.set(u"toawkey"_s, QString());
    bool einmal = true;
    // Takes the header table away at the moment the write has begun. The flag limits this to one
    // time. Nothing renames the table back: it returns only because the failed save rolls back its
    // transaction, and both engines undo a rename with it. The reads of the headers below and the
    // second save depend on that.
    vz::db::setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(programm->execute(vz::db::Query(u"ALTER TABLE {auftkopf} RENAME TO auftkopf_weg"_s)).ok());
        }
    });
    interaction().clear();
    EXPECT_FALSE(f.weiter());
    // Removed before the second save, and because the hook refers to locals of this test.
    vz::db::setTestHook({});
    // Proves that the hook ran. If its name were changed in the database layer, the write would
    // not be disturbed and the test would check nothing.
    EXPECT_FALSE(einmal);
    EXPECT_EQ(interaction().shown().size(), 1) << "the failure is reported";
    EXPECT_FALSE(f.isClosed());
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "no number of an order that does not exist";
    EXPECT_EQ(koepfe(), QStringList{u"26/0000009|alt"_s});
    // Setting the number free here would let another user draw it while this form still shows it.
    EXPECT_EQ(belegt("26/0000001"), 1) << "the number still held";
    EXPECT_EQ(f.getAuft_Nr->text().trimmed(), u"26/0000001"_s);
    EXPECT_EQ(f.getAbam->schluesselText().trimmed(), u"66"_s);
    EXPECT_EQ(f.getAuftText->wert().toString(), u"Hecke schneiden"_s);

    ASSERT_TRUE(f.weiter()) << boxen().join(u'\n').toStdString();
    EXPECT_TRUE(f.isClosed());
    // The new number appears a single time beside the old order, so the failed attempt left no row
    // behind.
    EXPECT_EQ(koepfe(), (QStringList{u"26/0000001|Hecke schneiden"_s, u"26/0000009|alt"_s}));
    EXPECT_EQ(env.text(u"toawkey"_s), u"26/0000001"_s);
}

// ---- field interplay

TEST_P(Stauftplan, ObjectStreetAndTextModulesFillTheirFields)
{
    // The cost centre has to be enabled here, because the object is expected to fill it.
    env.set(u"kost"_s, u"2"_s);
    stauftplan f(u"E"_s);
    ASSERT_TRUE(oeffnen(f));
    // the object brings street, district and (while empty) the cost centre
    waehlen(f.getObjekt, u"OB1"_s);
    EXPECT_EQ(f.getStrasse->schluesselText().trimmed(), u"S1"_s);
    EXPECT_EQ(f.getOrt->schluessel().toInt(), 4);
    EXPECT_EQ(f.getKost->schluesselText().trimmed(), u"K1"_s);
    // K2 replaces the K1 that the object brought; choosing the same object again must then leave
    // it alone.
    f.getKost->setSchluessel(u"K2"_s);
    waehlen(f.getObjekt, u"OB1"_s);
    EXPECT_EQ(f.getKost->schluesselText().trimmed(), u"K2"_s) << "a cost centre given stays";
    // the street brings its district; the place of work from both names
    waehlen(f.getStrasse, u"S2"_s);
    EXPECT_EQ(f.getOrt->schluessel().toInt(), 5);
    klicken(f.butEinsatzort);
    // The district comes first, then a comma and the street. The blanks stored around the names,
    // as in " Altdorf ", do not reach the field.
    EXPECT_EQ(f.getEinsatzort->wert().toString(), u"Neudorf, Ringstraße"_s);
    f.getStrasse->schluesselLeeren();
    f.getOrt->setSchluessel(4);
    klicken(f.butEinsatzort);
    EXPECT_EQ(f.getEinsatzort->wert().toString(), u"Altdorf"_s) << "without a street the district alone";

    // a text module appended to the trimmed text; ToAwKey empty again
    f.getAuftText->setWert(u"Bitte: "_s);
    // The answer that the handler from SetUp will give when the choice opens.
    textbaustein = u"T1"_s;
    f.getAuftText->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.getAuftText, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(geoeffnet, QStringList{u"totextauftaw(2,*)"_s});
    // "Bitte: " is trimmed to "Bitte:", and the leading blank of the module's own text restores
    // the single space.
    EXPECT_EQ(f.getAuftText->wert().toString(), u"Bitte: Hecke schneiden"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    textbaustein.clear();
    f.getEinsatzort->RightClick();
    EXPECT_EQ(f.getEinsatzort->wert().toString(), u"Altdorf"_s) << "no choice changes nothing";
    // The second opening is counted to show that the right click did reach the choice, and that
    // the unchanged text is not due to nothing having happened.
    EXPECT_EQ(geoeffnet.size(), 2);
    f.abbrechen();
}

// ---- dates

TEST_P(Stauftplan, DatesInThePastAreAskedForAndOutOfOrderOrMistypedOnesRefused)
{
    stauftplan f(u"E"_s);
    ASSERT_TRUE(oeffnen(f));
    getdatum *von = f.getVonPlanDat->getDatum;
    getdatum *bis = f.getBisPlanDat->getDatum;

    // The answer is laid down before the date is typed, since the question comes up during the
    // typing and has to find it there.
    interaction().answer(Answer::No);
    eintippen(von, u"10.03.2026"_s);
    EXPECT_EQ(boxen().value(0), u"Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem übernehmen?"_s);
    EXPECT_FALSE(von->wert().toDate().isValid()) << "No clears it";
    interaction().answer(Answer::Yes);
    eintippen(von, u"10.03.2026"_s);
    EXPECT_EQ(bis->wert().toDate(), QDate(2026, 3, 10)) << "Yes copies it into the to-date";
    // No answer is laid down this time, because a date after the current day raises no question.
    eintippen(von, u"20.03.2026"_s);
    EXPECT_EQ(bis->wert().toDate(), QDate(2026, 3, 10)) << "a future date is not copied";

    interaction().clear();
    // 19.03. is itself in the future, so the only objection is that it lies before the from-date
    // of 20.03.
    eintippen(bis, u"19.03.2026"_s);
    EXPECT_EQ(boxen(), QStringList{u"Das Datum liegt vor dem Beginndatum!"_s});
    EXPECT_FALSE(bis->wert().toDate().isValid());
    EXPECT_EQ(f.focusWidget(), bis);
    eintippen(bis, u"21.03.2026"_s);
    EXPECT_EQ(bis->wert().toDate(), QDate(2026, 3, 21));

    // the second from-date: asked the same, and the to-date follows it, also when emptied
    getdatum *von1 = f.getVonPlanDat1->getDatum;
    // Unlike the first from-date, this one carries a future date over as well: the to-date moves
    // from 21.03. to 25.03. It is likewise emptied when the answer No clears the from-date.
    eintippen(von1, u"25.03.2026"_s);
    EXPECT_EQ(bis->wert().toDate(), QDate(2026, 3, 25));
    interaction().answer(Answer::No);
    eintippen(von1, u"01.03.2026"_s);
    EXPECT_FALSE(von1->wert().toDate().isValid());
    EXPECT_FALSE(bis->wert().toDate().isValid());
    // Brings back a to-date that fits, so that the mistyped one below is the only thing wrong with
    // the form.
    eintippen(bis, u"21.03.2026"_s);

    // a mistyped date: the field says so, and Weiter saves nothing
    ausfuellen(f);
    interaction().clear();
    // February has no 31st day, so the text has the right shape but names no date.
    eintippen(bis, u"31.02.2026"_s);
    EXPECT_EQ(f.focusWidget(), bis) << "the field keeps the focus";
    EXPECT_FALSE(f.weiter());
    EXPECT_EQ(boxen().value(0), u"„31.02.2026“ ist kein gültiges Datum!"_s);
    EXPECT_FALSE(f.isClosed());
    EXPECT_EQ(koepfe(), QStringList{u"26/0000009|alt"_s});
    f.abbrechen();
}

// ---- the table of forms

TEST_P(Stauftplan, WhoeverOpensItByNameGetsItAsAModalFormOfTheKindPassed)
{
    stauftplanAnmelden();
    ASSERT_TRUE(vz::kl::formAngemeldet(u"stauftplan"_s));
    // Has to be arranged before the form is opened. The form is modal, so oeffneForm returns only
    // after it has closed, and the callback must close it with abbrechen or the test would wait
    // forever.
    beimDialog<stauftplan>([](stauftplan &f) {
        EXPECT_EQ(f.art().art, u"X"_s);
        EXPECT_TRUE(f.isModal());
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        f.abbrechen();
    });
    vz::kl::oeffneForm(u"stauftplan"_s, {u"X"_s});
    // The number drawn by a form opened by name goes back as well when it is cancelled.
    EXPECT_EQ(belegt("26/0000300"), 0);
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
}

TEST_P(Stauftplan, TheNewOrderMenuOpensTheEntryOrWithAuftragindiv0TheCardsInPlanningMode)
{
    QStringList aufrufe;
    // Each of the three forms is replaced by a handler that notes its name, its arguments and the
    // mode at the moment of opening, for instance "stauftplan(E):N". The mode has to be read here,
    // inside the call, to show that it was set before the form opened.
    for (const char *name : {"stauftplan", "stdaauft", "stexauft"})
        vz::kl::formAnmelden(QString::fromLatin1(name), [&aufrufe, name, this](const QVariantList &args) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            aufrufe << QString::fromLatin1(name) + u'(' + a.join(u',') + u"):"_s + env.text(u"stammdatenmodus"_s);
        });
    // The same key leads to a different form depending on auftragindiv. Escape closes the menu and
    // must open none, hence the empty text.
    const struct {
        const char *indiv;
        Qt::Key taste;
        const char *form;
    } faelle[] = {
        {"1", Qt::Key_E, "stauftplan(E):N"},
        {"1", Qt::Key_X, "stauftplan(X):N"},
        {"0", Qt::Key_E, "stdaauft(E,false,true):N"},
        {"0", Qt::Key_X, "stexauft(false,true):N"},
        {"1", Qt::Key_Escape, ""},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::string(fall.indiv) + " " + fall.form);
        aufrufe.clear();
        env.set(u"auftragindiv"_s, QString::fromLatin1(fall.indiv));
        // Emptied for each case, so the N noted by the handler must have been set by this call and
        // not by the one before.
        env.set(u"stammdatenmodus"_s, QString());
        QWidget eltern;
        eltern.show();
        QStringList balken;
        // auftragplan does not return while its menu is open, so the key has to be pressed from
        // inside the event loop. The timer looks every 5 ms until the menu is visible.
        auto *warten = new QTimer;
        warten->setInterval(5);
        QObject::connect(warten, &QTimer::timeout, [warten, &balken, taste = fall.taste] {
            auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menue || !menue->isVisible())
                return;
            // Stopped before the key is sent, so that events handled during the key press cannot
            // start a second round.
            warten->stop();
            warten->deleteLater();
            // The entries are noted before the key press, because the key closes the menu.
            for (const QAction *a : menue->actions())
                balken << a->text() + (a->isEnabled() ? u""_s : u" (aus)"_s);
            QTest::keyClick(menue, taste);
        });
        warten->start();
        auftragplan(&eltern);
        EXPECT_EQ(balken, (QStringList{u"&Einzelauftrag"_s, u"&Dauerauftrag (aus)"_s, u"E&xterner Auftrag"_s,
                                       u"&Vazidoauftrag (aus)"_s}));
        EXPECT_EQ(aufrufe.join(u' '), QString::fromLatin1(fall.form));
    }
    // These handlers write to aufrufe, a local of this test, and must not outlive it. The one for
    // stauftplan is removed by TearDown.
    for (const char *name : {"stdaauft", "stexauft"})
        vz::kl::formAnmelden(QString::fromLatin1(name), {});
}

INSTANTIATE_TEST_SUITE_P(Engines, Stauftplan, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
