// The compact order entry of the planning without its form: what each order
// kind decides and the defaults by kind and cost-centre mode; on both
// engines the checks in their order with their messages, fields and boxes,
// the header as written, and the write in one level (the number handed on
// only after the commit; a refused or failed write leaves the table and the
// hand-over empty, and its retry writes once).

#include "tests/programs/bhtest.h"

#include "platform/db/connection.h"
#include "programs/planutil/auftragsanlage.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::plan::Anlageart;
using vz::plan::Anlageeingaben;
using vz::plan::Anlagefeld;
using vz::plan::Anlageregeln;

namespace {

// Turns a kind letter into its settings through anlageart(). An unknown letter is recorded as a
// test failure, and the default Anlageart is handed back, so the caller can go on without reading
// an empty optional.
Anlageart art(const char *a, const Anlageregeln &r = {})
{
    const auto k = vz::plan::anlageart(QString::fromLatin1(a), r);
    EXPECT_TRUE(k.has_value()) << a;
    return k.value_or(Anlageart{});
}

} // namespace

// The single-order setting is "S" here, so rows E and X show the invoice kind coming from the
// rules, while B keeps its own "B" whatever the setting says. D also reads "S", but that is its
// fixed value: the next test leaves the setting at "E" and still expects "S" for D.
TEST(AuftragsanlageRegeln, EachKindDecidesItsSettingsRowInvoiceKindDisplayAndFlags)
{
    Anlageregeln r;
    r.einzelauftrag = u"S"_s;
    // One row per kind letter with the expected settings row, invoice kind, display and the two
    // flags. Both "X" and "x" are listed because the external kind is found in either case.
    struct Fall {
        const char *art;
        const char *mast;
        const char *rgart;
        const char *anzeige;
        bool kz, typ;
    } const faelle[] = {
        {"E", "STAUFTPLAN", "S", "1", false, false},
        {"D", "STAUFTPLAN", "S", "2", true, false},
        {"B", "STAUFTPLAN", "B", "2", true, false},
        {"X", "STAUFTPLANEX", "S", "3", false, true},
        {"x", "STAUFTPLANEX", "S", "3", false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        const Anlageart k = art(f.art, r);
        EXPECT_EQ(k.mastNr, QString::fromLatin1(f.mast));
        EXPECT_EQ(k.rgart, QString::fromLatin1(f.rgart));
        EXPECT_EQ(k.anzeige, QString::fromLatin1(f.anzeige));
        EXPECT_EQ(k.kz, f.kz);
        EXPECT_EQ(k.typ, f.typ);
    }
    // The argument is compared as a whole: "EX" starts and ends with known letters and still gives
    // no kind. An empty text gives none either, so callers must test the optional before using it.
    for (const char *keine : {"", "A", "EX"})
        EXPECT_FALSE(vz::plan::anlageart(QString::fromLatin1(keine), r).has_value()) << keine;
}

// Combines each kind with a cost-centre mode. Which fields are open depends on the kind, except
// the cost centre, which depends on the mode: closed with "0", open with the modes "1" to "4" used
// here. The invoice kind follows the default single-order setting "E" for E and X, while D and B
// keep "S" and "B".
TEST(AuftragsanlageRegeln, TheDefaultsByKindAndCostCentreMode)
{
    struct Fall {
        const char *art;
        const char *kost;
        bool kunde, amt, kostAn, kundeBlau;
        const char *rgart;
        int wiesatz;
        const char *ehst;
    } const faelle[] = {
        {"E", "0", false, true, false, false, "E", 1, "E-BH"},
        {"E", "1", false, true, true, false, "E", 1, "E-BH"},
        {"D", "3", false, true, true, false, "S", 1, "E-BH"},
        {"B", "4", false, true, true, false, "B", 1, "E-BH"},
        {"X", "0", true, false, false, true, "E", 3, "77000.11000"},
        {"X", "2", true, false, true, true, "E", 3, "77000.11000"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " Kost " + f.kost);
        Anlageregeln r;
        r.kost = QString::fromLatin1(f.kost);
        // The external rate is kept as text in the rules and comes out as a number: "3" gives 3
        // for the X rows. The other kinds ignore it and expect 1.
        r.wiesatzExtern = u"3"_s;
        // The income post is passed with a blank on both sides to show that it is trimmed: " E-BH
        // " becomes "E-BH" for E, D and B. For X the argument is not used, and the fixed post
        // "77000.11000" is expected.
        const auto v = vz::plan::anlagevorgaben(art(f.art, r), r, u" E-BH "_s);
        EXPECT_EQ(v.kundeAn, f.kunde);
        EXPECT_EQ(v.amtUndAusgabeAn, f.amt);
        EXPECT_EQ(v.kostenstelleAn, f.kostAn);
        EXPECT_EQ(v.kundeHervorgehoben, f.kundeBlau);
        EXPECT_EQ(v.rgart, QString::fromLatin1(f.rgart));
        EXPECT_EQ(v.wiesatz, f.wiesatz);
        EXPECT_EQ(v.einnahmeposten, QString::fromLatin1(f.ehst));
    }
}

// Reads the rules once from an empty environment, for the defaults, and once more after three
// settings were given. The rules are a copy taken at the call, so a later env.set() needs a new
// ausEinstellungen() to be seen.
TEST(AuftragsanlageRegeln, TheSettingsAreReadWithTheirDefaults)
{
    projektumgebung env;
    // The environment is reached through a global pointer, here to a local object. It has to be
    // set back to nullptr before this function returns, or the next test would read a destroyed
    // environment.
    setProjektUmgebung(&env);
    Anlageregeln r = Anlageregeln::ausEinstellungen();
    EXPECT_EQ(r.einzelauftrag, u"E"_s);
    EXPECT_EQ(r.wiesatzExtern, u"2"_s);
    EXPECT_EQ(r.kost, u"0"_s);
    EXPECT_FALSE(r.alleUnterabschnitte);
    EXPECT_EQ(r.wortEhst, u"Einnahme-Hhst."_s);
    EXPECT_EQ(r.wortKund, u"Kunde"_s);
    // The permitted length is the length of the number template: "##/#######" has 2 + 1 + 7 = 10
    // characters. The separator counts too, so "26/0000001" fills it exactly. The template "#####"
    // set below gives 5.
    EXPECT_EQ(r.nummerLaenge, 10) << "##/#######";
    env.set(u"autovorlage"_s, u"#####"_s);
    env.set(u"alleunterabschnitte"_s, u"1"_s);
    // The trailing blank is deliberate: the word is expected back as "Budget", because these words
    // are put into the middle of messages.
    env.set(u"labuhst"_s, u"Budget "_s);
    r = Anlageregeln::ausEinstellungen();
    EXPECT_EQ(r.nummerLaenge, 5);
    EXPECT_TRUE(r.alleUnterabschnitte);
    EXPECT_EQ(r.wortUhst, u"Budget"_s);
    setProjektUmgebung(nullptr);
}

namespace {

// Builds a row from the named columns alone; a column that is left out is absent from the row,
// which is how cost centre K3 below gets no expense post.
RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Entries that pass every check of every kind.
Anlageeingaben gueltig()
{
    // The values fit the rows stored by the fixture's SetUp: expense post U1 belongs to office 66,
    // and cost centre K2 belongs to U1, so the office check and the cost-centre check both pass.
    // Changing one of them here or there makes the unchanged entries fail. userNr is also "U1" but
    // has nothing to do with the post of that name.
    Anlageeingaben e;
    e.auftNr = u"26/0000001"_s;
    e.datum = QDate(2026, 3, 2);
    e.userNr = u"U1"_s;
    e.firmNr = u"BH"_s;
    e.ehstNr = u"E1"_s;
    e.abamNr = u"66"_s;
    e.uhstNr = u"U1"_s;
    e.kostNr = u"K2"_s;
    e.kundNr = u"KU1"_s;
    e.auftText = u"Hecke schneiden"_s;
    return e;
}

// Runs each test on both engines with fresh header, budget-post and cost-centre tables. SetUp
// stores the rows that the checks look up, opens the header cursor that the save writes through,
// and empties the hand-over value, so a number found there later must come from anlageSpeichern().
class Auftragsanlage : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {u"auftkopf"_s, u"hhst"_s, u"kost"_s}; }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves the base function, and this one
        // would run on. Without the test it would store rows and open cursors on an engine that is
        // not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // U1 belongs to office 66, U2 to 77; cost centre K1 to post U9, K2 to U1, K3 to none
        speichern(u"hhst"_s, {zeile({{"typ", u"U"_s}, {"hhst_nr", u"U1"_s}, {"abam_nr", u"66"_s}}),
                              zeile({{"typ", u"U"_s}, {"hhst_nr", u"U2"_s}, {"abam_nr", u"77"_s}}),
                              zeile({{"typ", u"E"_s}, {"hhst_nr", u"U3"_s}, {"abam_nr", u"77"_s}})});
        speichern(u"kost"_s, {zeile({{"kost_nr", u"K1"_s}, {"uhst_nr", u"U9"_s}}),
                              zeile({{"kost_nr", u"K2"_s}, {"uhst_nr", u"U1"_s}}),
                              zeile({{"kost_nr", u"K3"_s}})});
        // One header exists from the start. Its number is used to provoke the duplicate, and its
        // presence in the later lists shows that a rollback removed the new row and nothing else.
        speichern(u"auftkopf"_s, {zeile({{"auft_nr", u"26/0000009"_s}, {"auft_text", u"alt"_s}})});
        kopf = &oeffnen(u"auftkopf"_s, u"auftkopf_1"_s);
        env.set(u"toawkey"_s, QString());
    }

    // The stored headers: number and text.
    QStringList kopfzeilen()
    {
        // Each header becomes "number|text", such as "26/0000009|alt". The number is trimmed, so
        // blanks that pad the column do not matter, and the sort by number fixes the order, so
        // whole lists can be compared and a row too many is noticed.
        QStringList out;
        auto r = session().query(Query(u"SELECT \"auft_nr\", \"auft_text\" FROM {auftkopf} ORDER BY \"auft_nr\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z[0].toString().trimmed() + u'|' + z[1].toString();
        return out;
    }

    // Address of the cursor opened in SetUp; the fixture does not own or delete it. The tests use
    // it to see whether a save has left pending changes behind, and to drop them.
    Cursor *kopf = nullptr;
};

} // namespace

// Each row starts from valid entries and spoils some of them. Rows that clear several fields fix
// the order of the checks: with number, user and text all empty the number is reported, with user
// and works empty the user, with income post and office empty the income post.
TEST_P(Auftragsanlage, TheChecksRefuseInTheirOrderPerKindAndCostCentreMode)
{
    // An empty message means that the entries pass, and the field is then Keins. The last flag
    // tells which kind of box is expected: true for an expense post of another office and for a
    // missing cost centre, false for the other refusals in the table. A new check needs a row with
    // the message, the field and the box.
    struct Fall {
        const char *was;
        const char *art;
        const char *kost;
        bool alle;
        std::function<void(Anlageeingaben &)> aendern;
        const char *meldung; // "" passes
        Anlagefeld feld;
        bool fehlerbox;
    } const faelle[] = {
        {"all given, single", "E", "0", false, [](Anlageeingaben &) {}, "", Anlagefeld::Keins, false},
        {"all given, external", "X", "3", false, [](Anlageeingaben &e) { e.abamNr.clear(); e.uhstNr.clear(); }, "",
         Anlagefeld::Keins, false},
        {"no number before anything else", "E", "0", false,
         [](Anlageeingaben &e) { e.auftNr = u"  "_s; e.userNr.clear(); e.auftText.clear(); },
         "Sie müssen eine Auftragsnummer eingeben!", Anlagefeld::Nummer, false},
        {"a number longer than the template", "E", "0", false, [](Anlageeingaben &e) { e.auftNr = u"26/00000012"_s; },
         "Die Auftragsnummer darf höchstens 10 Zeichen lang sein!", Anlagefeld::Nummer, false},
        {"no user", "E", "0", false, [](Anlageeingaben &e) { e.userNr.clear(); e.firmNr.clear(); },
         "Sie müssen eine Benutzer erfassen!", Anlagefeld::Benutzer, false},
        {"no works", "X", "0", false, [](Anlageeingaben &e) { e.firmNr.clear(); }, "Sie müssen einen Betrieb erfassen!",
         Anlagefeld::Betrieb, false},
        {"no income post, named by the installation's word", "D", "0", false,
         [](Anlageeingaben &e) { e.ehstNr.clear(); e.abamNr.clear(); }, "Sie müssen eine Erlös erfassen!",
         Anlagefeld::Einnahmeposten, false},
        {"no office", "B", "0", false, [](Anlageeingaben &e) { e.abamNr.clear(); },
         "Sie müssen ein Amt/Abteilung erfassen!", Anlagefeld::Amt, false},
        {"no expense post", "E", "0", false, [](Anlageeingaben &e) { e.uhstNr.clear(); },
         "Sie müssen ein Ausgabe-Hhst. erfassen!", Anlagefeld::Ausgabeposten, false},
        {"an external order needs neither income post nor office", "X", "0", false,
         [](Anlageeingaben &e) { e.abamNr.clear(); e.uhstNr.clear(); e.kundNr.clear(); },
         "Sie müssen einen Kunde erfassen!", Anlagefeld::Kunde, false},
        {"the expense post of another office", "E", "0", false, [](Anlageeingaben &e) { e.uhstNr = u"U2"_s; },
         "Bitte wählen Sie eine gültige Ausgabehaushaltsstelle 1 aus!", Anlagefeld::Ausgabeposten, true},
        {"any office's post with AlleUnterabschnitte", "E", "0", true, [](Anlageeingaben &e) { e.uhstNr = u"U2"_s; },
         "", Anlagefeld::Keins, false},
        {"a post of another type or unknown is no office's", "E", "0", false,
         [](Anlageeingaben &e) { e.uhstNr = u"U3"_s; }, "", Anlagefeld::Keins, false},
        {"Kost 0: no cost centre needed", "E", "0", false, [](Anlageeingaben &e) { e.kostNr.clear(); }, "",
         Anlagefeld::Keins, false},
        {"Kost 2: no cost-centre check", "E", "2", false, [](Anlageeingaben &e) { e.kostNr = u"K1"_s; }, "",
         Anlagefeld::Keins, false},
        {"Kost 1: a cost centre needed", "D", "1", false, [](Anlageeingaben &e) { e.kostNr.clear(); },
         "Sie müssen eine Kostenstelle erfassen", Anlagefeld::Kostenstelle, true},
        {"Kost 1: of any post", "E", "1", false, [](Anlageeingaben &e) { e.kostNr = u"K1"_s; }, "", Anlagefeld::Keins,
         false},
        {"Kost 3: needed", "E", "3", false, [](Anlageeingaben &e) { e.kostNr.clear(); },
         "Sie müssen eine Kostenstelle erfassen", Anlagefeld::Kostenstelle, true},
        {"Kost 3: of the expense post", "E", "3", false, [](Anlageeingaben &e) { e.kostNr = u"K1"_s; },
         "Diese Kostenstelle ist der Haushaltsstelle \r\rU9\r\r zugeordnet!", Anlagefeld::Kostenstelle, false},
        {"Kost 4: not needed", "B", "4", false, [](Anlageeingaben &e) { e.kostNr.clear(); }, "", Anlagefeld::Keins,
         false},
        {"Kost 4: of the expense post", "B", "4", false, [](Anlageeingaben &e) { e.kostNr = u"K1"_s; },
         "Diese Kostenstelle ist der Haushaltsstelle \r\rU9\r\r zugeordnet!", Anlagefeld::Kostenstelle, false},
        {"Kost 4: a cost centre without post", "B", "4", false, [](Anlageeingaben &e) { e.kostNr = u"K3"_s; },
         "Diese Kostenstelle ist der Haushaltsstelle \r\r\r\r zugeordnet!", Anlagefeld::Kostenstelle, false},
        {"Kost 4: an unknown cost centre", "B", "4", false, [](Anlageeingaben &e) { e.kostNr = u"K77"_s; }, "",
         Anlagefeld::Keins, false},
        {"external, Kost 1: needed", "X", "1", false, [](Anlageeingaben &e) { e.kostNr.clear(); },
         "Sie müssen eine Kostenstelle erfassen", Anlagefeld::Kostenstelle, true},
        {"external, Kost 4: no check of the post", "X", "4", false, [](Anlageeingaben &e) { e.kostNr = u"K1"_s; }, "",
         Anlagefeld::Keins, false},
        {"no order text at last", "X", "0", false, [](Anlageeingaben &e) { e.auftText = u" \r\n"_s; },
         "Sie müssen einen Auftragstext erfassen!", Anlagefeld::Text, false},
    };
    // How the post check works out: K1 is stored with post U9 while the entries name U1, so modes
    // 3 and 4 refuse it for E and B and name U9 in the message. K3 has no post, so the name
    // between the line breaks is empty. The unknown K77 passes, and for X in mode 4 the post is
    // not compared.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        Anlageregeln r;
        r.kost = QString::fromLatin1(f.kost);
        r.alleUnterabschnitte = f.alle;
        // Differs from the default "Einnahme-Hhst.", so the expected text with "Erlös" shows that
        // the message is built from the setting.
        r.wortEhst = u"Erlös"_s;
        // A new set of entries for each row, because the row's function changes it in place; a
        // shared one would carry the gaps of earlier rows into later ones.
        Anlageeingaben e = gueltig();
        f.aendern(e);
        const auto p = vz::plan::anlagePruefen(form(), art(f.art, r), e, r);
        // A refusal is an ordinary answer, not an error: fehler stays empty for refused entries as
        // well, and the refusal is told by ok, the message, the field and the box. Callers have to
        // look at both.
        EXPECT_FALSE(p.fehler.has_value());
        // True exactly when the expected message is the empty string, so rows that pass and rows
        // that are refused share one comparison.
        EXPECT_EQ(p.ok, *f.meldung == 0);
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(p.feld, f.feld);
        EXPECT_EQ(p.fehlerbox, f.fehlerbox);
    }
}

// Checks the header twice: first the row as anlagekopf() builds it from kind, entries and today's
// date, then the columns as read back after anlageSpeichern(), because the table can store less
// than the row holds.
TEST_P(Auftragsanlage, TheHeaderCarriesTheKindTodaysYearAndBothExpensePosts)
{
    Anlageregeln r;
    r.einzelauftrag = u"E"_s;
    Anlageeingaben e = gueltig();
    // The order date lies in 2025 and today, passed as an argument, in 2026, so the two years
    // cannot be mixed up: the booking year must be 2026 while the order date itself stays as
    // entered.
    e.datum = QDate(2025, 12, 30);
    e.wiesatz = 2;
    e.ortsNr = 12;
    e.vonplandat = QDate(2026, 3, 4);
    // Longer than the short text column and with a line break. Stored, "text" holds the first 50
    // of the 60 x, while "auft_text" keeps all of them with the break and the word after it.
    e.auftText = QString(60, u'x') + u"\r\nmehr"_s;
    const RowValues k = vz::plan::anlagekopf(art("X", r), e, QDate(2026, 1, 2));
    EXPECT_EQ(k.value(u"buchjahr"_s).toInt(), 2026) << "the year of today, not of the order date";
    EXPECT_EQ(k.value(u"datum"_s).toDate(), QDate(2025, 12, 30));
    EXPECT_EQ(k.value(u"rgart"_s).toString(), u"E"_s);
    EXPECT_EQ(k.value(u"anzeige"_s).toString(), u"3"_s);
    EXPECT_TRUE(k.value(u"typ"_s).toBool());
    EXPECT_FALSE(k.value(u"kz"_s).toBool());
    // The single expense post of the entries is also written as the material post, so a header has
    // both filled although one was entered.
    EXPECT_EQ(k.value(u"uhst_nrmat"_s).toString(), u"U1"_s);
    EXPECT_EQ(k.value(u"status"_s).toInt(), 1);

    // as stored: the short text cut to its width, the empty date empty
    ASSERT_TRUE(vz::plan::anlageSpeichern(form(), k).ok());
    // Picks the new header by its number, as SetUp has stored another one. value(0) on an empty
    // list gives an empty QVariant, so a missing row shows up as a wrong text below and not as a
    // crash.
    const Condition wo = vz::test::gleich("auft_nr", u"26/0000001"_s);
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"text"_s, wo).value(0).toString(), QString(50, u'x'));
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_text"_s, wo).value(0).toString(), e.auftText);
    // The entries set a planned start but no planned end, so this date has to come back as no date
    // at all.
    EXPECT_FALSE(gespeichert(u"auftkopf"_s, u"bisplandat"_s, wo).value(0).toDate().isValid());
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"vonplandat"_s, wo).value(0).toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"orts_nr"_s, wo).value(0).toInt(), 12);
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"wiesatz"_s, wo).value(0).toInt(), 2);
}

// anlageSpeichern() returns the number at once, but the hand-over value "toawkey" is filled only
// when the outermost level commits. Otherwise a following form could be sent to an order that a
// rollback has removed.
TEST_P(Auftragsanlage, TheNumberIsHandedOnOnlyAfterTheCommitThatStoredIt)
{
    const RowValues k = vz::plan::anlagekopf(art("E"), gueltig(), QDate(2026, 3, 2));
    {
        // inside a level of the caller: stored with it, handed on with its commit
        Transaction aussen(form());
        // The caller's level is opened first, so the save joins it and its own end does not
        // commit. The number is already in the result, while the hand-over must still be empty.
        ASSERT_TRUE(aussen.ok());
        const auto nr = vz::plan::anlageSpeichern(form(), k);
        ASSERT_TRUE(nr.ok()) << vz::test::text(nr.error());
        EXPECT_EQ(*nr, u"26/0000001"_s);
        EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "not before the commit";
        aussen.abandon();
    }
    EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "rolled back: nothing handed on";
    EXPECT_EQ(kopfzeilen(), QStringList{u"26/0000009|alt"_s});
    // The rollback has undone the table, not the cursor. revert() drops what the cursor still
    // holds of the first attempt, so the second save, with the same row, starts clean and commits
    // on its own.
    kopf->revert();

    const auto nr = vz::plan::anlageSpeichern(form(), k);
    ASSERT_TRUE(nr.ok()) << vz::test::text(nr.error());
    EXPECT_EQ(env.text(u"toawkey"_s), u"26/0000001"_s);
    EXPECT_EQ(kopfzeilen(), (QStringList{u"26/0000001|Hecke schneiden"_s, u"26/0000009|alt"_s}));
}

// Two ways to fail, a refusal by the unique key and an error after the header was written. After
// both, the table holds the old header alone, the cursor has no pending changes and the hand-over
// is empty; that is what allows the same row to be saved again.
TEST_P(Auftragsanlage, ARefusedOrFailedWriteLeavesNothingAndItsRetryWritesOnce)
{
    // a number stored meanwhile: the unique key refuses it
    Anlageeingaben doppelt = gueltig();
    doppelt.auftNr = u"26/0000009"_s;
    const auto abgewiesen = vz::plan::anlageSpeichern(form(), vz::plan::anlagekopf(art("E"), doppelt, QDate(2026, 3, 2)));
    ASSERT_FALSE(abgewiesen.ok());
    // Both engines must report the duplicate with this same number, so callers can recognise it
    // without knowing which engine is in use.
    EXPECT_EQ(abgewiesen.error().number, 1884);
    EXPECT_EQ(kopfzeilen(), QStringList{u"26/0000009|alt"_s});
    EXPECT_FALSE(kopf->hasChanges()) << "the appended row is dropped";
    EXPECT_EQ(env.text(u"toawkey"_s), QString());

    // a failure after the header was written, inside the level
    bool einmal = true;
    // Called at named points inside the write. At the first arrival after an alias was written it
    // renames the table, so a later step of the save fails. The flag keeps this to one time. The
    // rename is undone with the level as well: the reads and the retry below find the table under
    // its old name.
    setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(session().execute(Query(u"ALTER TABLE {auftkopf} RENAME TO auftkopf_weg"_s)).ok());
        }
    });
    const RowValues k = vz::plan::anlagekopf(art("D"), gueltig(), QDate(2026, 3, 2));
    const auto gescheitert = vz::plan::anlageSpeichern(form(), k);
    // Removed before any ASSERT can leave the function, because the lambda holds a reference to
    // the local flag and the hook outlives this test.
    setTestHook({});
    // Shows that the hook point was reached. Without this, a save failing for some other reason
    // would look like the intended failure.
    EXPECT_FALSE(einmal);
    ASSERT_FALSE(gescheitert.ok());
    EXPECT_EQ(kopfzeilen(), QStringList{u"26/0000009|alt"_s}) << "the header rolled back with the level";
    EXPECT_FALSE(kopf->hasChanges());
    EXPECT_EQ(env.text(u"toawkey"_s), QString());

    // The identical row is saved again without any clean-up by the test. One new header in the
    // list means that the failed attempt left nothing in the cursor that would be written a second
    // time.
    const auto nochmal = vz::plan::anlageSpeichern(form(), k);
    ASSERT_TRUE(nochmal.ok()) << vz::test::text(nochmal.error());
    EXPECT_EQ(kopfzeilen(), (QStringList{u"26/0000001|Hecke schneiden"_s, u"26/0000009|alt"_s}));
    EXPECT_EQ(env.text(u"toawkey"_s), u"26/0000001"_s);
    // Comparing the whole list also proves that there is a single row of this number. "S" is the
    // fixed invoice kind of D; the default single-order setting would have given "E".
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"rgart"_s, vz::test::gleich("auft_nr", u"26/0000001"_s)),
              QList<QVariant>{u"S"_s});
}

// Every TEST_P above runs once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Auftragsanlage, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
