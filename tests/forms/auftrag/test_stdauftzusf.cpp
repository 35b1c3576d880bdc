// The extra posting fields stdauftzusf on both engines: `frei1` written and
// read back (a table of cases), the receiver cost centres, the defaults of a
// standard order and of activated own work, the check that keeps the dialog
// open, "Speichern" into the opener's buffered row (stored only by the
// opener's save), the refusals at opening, and the split hook with its
// arguments, a refused hook name and the removal of the split.

#include "tests/forms/auftragdialogtest.h"

#include "forms/auftrag/stdauftzusf.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/xbase.h"
#include "tests/programs/hooktest.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using vz::test::zeile;
using vz::ui::Answer;

namespace {

// The test binary as the split form: with VAZIDO_SPLITT_MEMO set it writes
// that text into the freimemo of the exchange's one record and ends.
class SplittformKind : public ::testing::Environment {
public:
    // Environments are set up before the first test, so a child process started with the variable
    // set does its write and ends without running any test. Without the variable, the method
    // returns and the test run goes on as usual.
    void SetUp() override
    {
        const QString memo = qEnvironmentVariable("VAZIDO_SPLITT_MEMO");
        if (memo.isEmpty())
            return;
        vz::db::XbaseOptions o;
        o.readOnly = false;
        // The exchange table's path is expected as the last command line argument. Exit code 0
        // needs all three: the table opens, it holds exactly one record, and the write succeeds.
        // Anything else ends with 9. `_exit` skips the static destructors and exit handlers of the
        // test program.
        auto t = vz::db::XbaseTable::open(QCoreApplication::arguments().last(), o);
        ::_exit(t && (*t)->recordCount() == 1 && (*t)->write(1, {{u"freimemo"_s, memo}}).ok() ? 0 : 9);
    }
};

// Registered during static initialisation, before main runs the tests. GoogleTest takes ownership
// of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment *const g_splittform = ::testing::AddGlobalTestEnvironment(new SplittformKind);

} // namespace

TEST(AuftragZusatzfelder, Frei1WrittenAndReadBack)
{
    // Six values always give five separators: the empty sixth leaves the closing ";", the empty
    // fourth leaves ";;". Each value is trimmed on writing, so " KT " arrives as "KT".
    EXPECT_EQ(auftragZusatzfelderText({u"68205002"_s, u"<Splitt>"_s, u"A0"_s, u""_s, u" KT "_s, u""_s}),
              u"68205002;<Splitt>;A0;;KT;"_s);
    struct Fall {
        QString text;
        QStringList werte;
    } faelle[] = {
        {u"68205002;<Splitt>;A0;;KT;"_s, {u"68205002"_s, u"<Splitt>"_s, u"A0"_s, u""_s, u"KT"_s, u""_s}},
        {u" 1 ; 2 ;3;4;5; 6 "_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}},
        // no separator: the whole text is the sender order
        {u"AUFTRAG-1"_s, {u""_s, u""_s, u""_s, u""_s, u""_s, u"AUFTRAG-1"_s}},
        {u"a;b"_s, {u"a"_s, u""_s, u""_s, u""_s, u""_s, u"a;b"_s}},
        {u""_s, {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        // the sixth runs from the fifth separator to the end
        {u"1;2;3;4;5;6;7"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6;7"_s}},
    };
    // The trace names the text under test, as a failing comparison alone would not tell which case
    // it came from.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(auftragZusatzfelderLesen(f.text), f.werte);
    }
    // Six filled values must survive writing and reading unchanged, which ties the two functions
    // to the same order of fields.
    const QStringList sechs{u"68001100"_s, u"12345678"_s, u"A0"_s, u"ANL-7"_s, u"KT"_s, u"SA-1"_s};
    EXPECT_EQ(auftragZusatzfelderLesen(auftragZusatzfelderText(sechs)), sechs);
}

TEST(AuftragZusatzfelder, ReceiverCostCentres)
{
    // Only the first two groups decide: "68-02-77" gives the same result as "68-02" would.
    // Surrounding blanks are ignored, and a cost centre without an assignment gives an empty text,
    // which the form answers by refusing to open (see order A-3).
    const std::pair<const char *, const char *> faelle[] = {
        {"68-00-1", "68001100"}, {"68-01", "68105001"}, {"68-02-77", "68205002"}, {"68-03", "68305003"},
        {"68-04", "68405004"},   {"68-05", "68505005"}, {"68-06", "68305006"},    {"68-15", "68305020"},
        {" 68-15 ", "68305020"}, {"68-14", ""},         {"69-00", ""},            {"", ""}};
    for (const auto &[kost, empf] : faelle)
        EXPECT_EQ(auftragEmpfaengerKostenstelle(QString::fromLatin1(kost)), QString::fromLatin1(empf)) << kost;
}

namespace {

class Stdauftzusf : public vz::test::AuftragDialogTest {
protected:
    QStringList tabellen() const override { return {u"glprog"_s, u"auftkopf"_s, u"sako"_s, u"ustc"_s}; }
    QList<vz::db::SeedRows> seeds() const override
    {
        // Each order starts with the memo "alt", so a test can tell a memo that was cleared or
        // replaced from one that was never touched.
        auto kopf = [](const char *nr, const char *kost, int aktiv, const char *ssako = "", const char *frei1 = "") {
            return zeile({{"auft_nr", QString::fromLatin1(nr)}, {"kost_nr", QString::fromLatin1(kost)},
                          {"aktiveigen", aktiv}, {"auft_text", u"Straße kehren"_s},
                          {"ssako_nr", QString::fromLatin1(ssako)}, {"frei1", QString::fromLatin1(frei1)},
                          {"freimemo", u"alt"_s}});
        };
        auto sako = [](const char *nr, int art) {
            return zeile({{"sako_nr", QString::fromLatin1(nr)}, {"bez", u"Konto "_s + QString::fromLatin1(nr)},
                          {"sako_art", art}});
        };
        // The orders differ in what decides the form's behaviour: A-1 is a standard order with no
        // extra fields yet, A-2 has `aktiveigen` set and stored values, A-3 has a cost centre
        // without a receiver. The accounts come in two kinds, `sako_art` 1 and 2, with two of
        // each, so a default has to pick the right one and not just the only one.
        return {{u"auftkopf"_s,
                 {kopf("A-1", "68-02-11", 0), kopf("A-2", "68-05", 1, "11111111", "x;y;A0;;;"),
                  kopf("A-3", "68-14-1", 0), kopf("A-4", "68-00", 0, "38116801", "68001100;<Splitt>;A0;;;")}},
                {u"sako"_s, {sako("38116801", 1), sako("37110099", 1), sako("48116801", 2), sako("78730098", 2)}},
                {u"ustc"_s, {zeile({{"ustc_nr", u"A0"_s}, {"bez", u"STKZ A0"_s}}),
                             zeile({{"ustc_nr", u"V1"_s}, {"bez", u"Vorsteuer"_s}})}}};
    }

    // The opener: its order table buffered, standing on the order.
    vz::db::Cursor &opener(const char *nr)
    {
        // Opened once per test and then reused. The later calls must get the same cursor, because
        // what the form saved lives only in its buffer until glTableUpdate.
        if (!m_kopf)
            m_kopf = &use(*programm, u"auftkopf"_s,
                          vz::db::CursorOptions::ordered(u"auftkopf_1"_s, vz::db::Buffering::Table));
        // The key is padded with blanks to 20 characters, so "A-1" is sought with 17 blanks behind
        // it. The result is checked twice: `r` for a failed seek, `*r` for an order not found.
        const auto r = m_kopf->seek(QString::fromLatin1(nr).leftJustified(20, u' '));
        EXPECT_TRUE(r && *r) << nr;
        return *m_kopf;
    }
    // Puts the opener on the order, queues the step that will act on the open form, and opens it
    // with the order number. Returns whether the form really opened. An empty `handlung` queues
    // nothing, which suits a form expected to refuse: a queued step would stay pending and fail
    // the check below.
    bool laufen(const char *nr, std::function<void(stdauftzusf &)> handlung)
    {
        opener(nr);
        if (handlung)
            runner.onForm(u"stdauftzusf"_s, [handlung](vz::ui::Form &f) { handlung(dynamic_cast<stdauftzusf &>(f)); });
        // True here does not mean that the form was shown: RefusedAtOpening gets true for an
        // unknown order as well. Hence the return value is taken from the runner's record of the
        // last run.
        EXPECT_TRUE(vz::kl::oeffneForm(u"stdauftzusf"_s, {QString::fromLatin1(nr)}));
        EXPECT_EQ(runner.pendingSteps(), 0);
        return runner.runs().last().opened;
    }
    // Reads the table by SQL instead of through the opener's cursor, so buffered changes stay
    // invisible. A missing row and a null both end as an empty string, since `value(0)` yields a
    // default value when there is nothing at that index.
    QString gespeichertesFeld(const char *feld, const char *nr)
    {
        return gespeichert(u"SELECT "_s + QString::fromLatin1(feld) + u" FROM {auftkopf} WHERE auft_nr = ?"_s,
                           {QString::fromLatin1(nr)})
            .value(0)
            .value(0)
            .toString()
            .trimmed();
    }

    // Null until the first opener() call of a test. GoogleTest builds a new fixture for each test,
    // so no cursor is carried over.
    vz::db::Cursor *m_kopf = nullptr;
};

} // namespace

TEST_P(Stdauftzusf, ANewStandardOrderCannotBeLeftUntilTheSenderIsGiven)
{
    ASSERT_TRUE(laufen("A-1", [&](stdauftzusf &f) {
        EXPECT_EQ(f.windowTitle(), u"Zusatzfelder Auftrag (SAP Schnittstelle SABU)"_s);
        EXPECT_EQ(f.txtAuft_nr->text(), u"A-1"_s);
        EXPECT_EQ(f.labAendernNeu->caption(), u"Neu"_s);
        EXPECT_EQ(f.txtText->text(), u"Straße kehren"_s);
        EXPECT_EQ(f.getcboSsako->wert().toString(), u"38116801"_s);
        EXPECT_EQ(f.getcboHsako->wert().toString(), u"48116801"_s);
        EXPECT_EQ(f.getcboUstc->wert().toString(), u"A0"_s);
        // Two codes are seeded, A0 and V1; only A0 carries "STKZ" in its text and is listed.
        EXPECT_EQ(f.getcboUstc->zeilenzahl(), 1) << "only the STKZ codes";
        EXPECT_EQ(f.txtKostEmpf->text(), u"68205002"_s);
        EXPECT_FALSE(f.zuletztGeprueft());
        // The check has already run once while opening, before this step does anything, and it
        // reported the missing sender.
        EXPECT_EQ(boxes(), QStringList{u"Achtung:\r\rSender Kostenstelle oder Auftrag fehlt\r"_s});
        EXPECT_FALSE(f.Verlassen()) << "Abbrechen, Esc and the close box are refused";
        EXPECT_FALSE(f.isClosed());
        // Seven digits are refused, the eight digits set afterwards pass.
        f.txtKostSender->setText(u"1234567"_s);
        EXPECT_FALSE(f.check_brakenfeld());
        EXPECT_TRUE(boxes().last().endsWith(u"Sender Kostenstelle ist nicht 8 stellig\r"_s));
        f.txtKostSender->setText(u"12345678"_s);
        f.txtBelegkopf->setText(u"KT"_s);
        EXPECT_TRUE(f.Speichern());
        EXPECT_TRUE(f.isClosed());
    }));
    vz::db::Cursor &kopf = opener("A-1");
    EXPECT_EQ(kopf.value(u"ssako_nr"_s).toString().trimmed(), u"38116801"_s);
    EXPECT_EQ(kopf.value(u"hsako_nr"_s).toString().trimmed(), u"48116801"_s);
    // In order: receiver derived from 68-02-11, sender, STKZ code, empty asset, document header,
    // empty sender order.
    EXPECT_EQ(kopf.value(u"frei1"_s).toString().trimmed(), u"68205002;12345678;A0;;KT;"_s);
    EXPECT_EQ(gespeichertesFeld("frei1", "A-1"), QString()) << "stored only by the opener's save";
    ASSERT_TRUE(glTableUpdate(u"auftkopf"_s));
    EXPECT_EQ(gespeichertesFeld("frei1", "A-1"), u"68205002;12345678;A0;;KT;"_s);
}

TEST_P(Stdauftzusf, ActivatedOwnWorkAndAnEmptySenderAccount)
{
    ASSERT_TRUE(laufen("A-2", [&](stdauftzusf &f) {
        EXPECT_EQ(f.labAendernNeu->caption(), u"Bearbeiten"_s);
        // The stored account is 11111111; activated own work replaces it in the display.
        EXPECT_EQ(f.getcboSsako->wert().toString(), u"37110099"_s) << "whatever is stored";
        EXPECT_EQ(f.getcboHsako->wert().toString(), u"78730098"_s);
        EXPECT_FALSE(f.getcboHsako->isEnabled());
        EXPECT_TRUE(f.txtAnlage->isEnabled());
        EXPECT_TRUE(f.txtKostSender->isReadOnly());
        EXPECT_EQ(f.txtKostSender->text(), QString());
        EXPECT_FALSE(f.butSplitten->isEnabled());
        EXPECT_EQ(boxes().value(0), u"Achtung:\r\rSender Anlage Nr muss eingetragen werden \r"
                                    u"Sender Auftrag muss eingetragen werden \r"_s);
        f.txtAnlage->setText(u"ANL-7"_s);
        f.txtAuftrag->setText(u"SA-1"_s);
        EXPECT_TRUE(f.check_brakenfeld());
        EXPECT_TRUE(f.zuletztGeprueft());
        f.Verlassen();
        EXPECT_TRUE(f.isClosed()) << "Abbrechen with complete entries leaves without writing";
    }));
    // The form showed 37110099 but was left without saving, so the opener's row keeps the old
    // account.
    EXPECT_EQ(opener("A-2").value(u"ssako_nr"_s).toString().trimmed(), u"11111111"_s);

    ASSERT_TRUE(laufen("A-1", [&](stdauftzusf &f) {
        f.getcboHsako->setWert(QString());
        // With a sender order given, the sender check is satisfied and the box holds only the two
        // account messages.
        f.txtAuftrag->setText(u"SA-2"_s);
        EXPECT_FALSE(f.check_brakenfeld());
        EXPECT_EQ(boxes().last(), u"Achtung:\r\rSender Sackonto fehlt\r"
                                  u"Dieses Sachkonto kann nur bei aktivierten Eigenleistungen verwendet werden.\r"_s);
        // The account has to be valid again, otherwise Verlassen would refuse and the form would
        // stay open.
        f.getcboHsako->setWert(u"48116801"_s);
        f.Verlassen();
    }));
}

TEST_P(Stdauftzusf, RefusedAtOpening)
{
    EXPECT_FALSE(laufen("A-3", {}));
    EXPECT_EQ(boxes().last(), u"Empfänger Kostenstelle ungültig - Bitte KST im Auftrag prüfen"_s);
    // The opener stands on an existing order here, yet the form refuses: the number passed to it
    // counts, not the row the opener is on.
    opener("A-1");
    EXPECT_TRUE(vz::kl::oeffneForm(u"stdauftzusf"_s, {u"NICHT-DA"_s}));
    EXPECT_FALSE(runner.runs().last().opened);
    EXPECT_EQ(boxes().last(), u"Auftrag kann nicht gelesen werden!"_s);
}

TEST_P(Stdauftzusf, TheSplitHookAndItsRemoval)
{
    QTemporaryDir hooks;
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    vz::test::argumentSkript(hooks.path(), u"splitt"_s, hooks.filePath(u"args.txt"_s));
    env.set(u"fxp_zusatzfelderimauftrag"_s, u"splitt"_s);
    ASSERT_TRUE(laufen("A-1", [&](stdauftzusf &f) {
        f.txtKostSender->setText(u"12345678"_s);
        // Answers are queued before the call that asks the question.
        interaction().answer(Answer::No);
        f.Splitten();
        EXPECT_EQ(f.txtKostSender->text(), u"12345678"_s) << "no: the sender stays";
        EXPECT_FALSE(QFileInfo::exists(hooks.filePath(u"args.txt"_s)));
        interaction().answer(Answer::Yes);
        f.Splitten();
        EXPECT_EQ(f.txtKostSender->text(), u"<Splitt>"_s);
        EXPECT_TRUE(f.txtKostSender->isReadOnly());
        EXPECT_EQ(vz::test::hookAusgabe(hooks.filePath(u"args.txt"_s)).mid(0, 2), (QStringList{u"A-1"_s, u"curZusatzfelder"_s})) << logbook().join(u"|"_s).toStdString();

        // a name with a folder part runs nothing
        QFile::remove(hooks.filePath(u"args.txt"_s));
        env.set(u"fxp_zusatzfelderimauftrag"_s, u"../splitt"_s);
        f.Splitten();
        EXPECT_FALSE(QFileInfo::exists(hooks.filePath(u"args.txt"_s)));
        EXPECT_TRUE(boxes().last().contains(u"keinen Ordner"_s));

        interaction().answer(Answer::Yes);
        f.SplittAufheben();
        EXPECT_EQ(f.txtKostSender->text(), QString());
        EXPECT_FALSE(f.txtKostSender->isReadOnly());
        f.txtKostSender->setText(u"87654321"_s);
        EXPECT_TRUE(f.Speichern());
    }));
    vz::db::Cursor &kopf = opener("A-1");
    // Removing the split also emptied the memo, which was seeded as "alt".
    EXPECT_EQ(kopf.value(u"freimemo"_s).toString(), QString());
    EXPECT_EQ(kopf.value(u"frei1"_s).toString().trimmed(), u"68205002;87654321;A0;;;"_s);
    EXPECT_TRUE(logbook().join(u'\n').contains(u"A-1 -- Aufsplittung der Kostenstellen aufgehoben"_s));
}

TEST_P(Stdauftzusf, TheSplitFormsAnswerGoesIntoTheOpenersRow)
{
    QTemporaryDir hooks;
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    vz::test::hookProgramm(hooks.path(), u"splittform"_s);
    env.set(u"fxp_zusatzfelderimauftrag"_s, u"splittform"_s);
    // The hook is started as a child process and inherits this variable, which turns the test
    // binary into the split form. It is unset after the run so that it affects nothing later.
    qputenv("VAZIDO_SPLITT_MEMO", "68001100 50%;68105001 50%");
    ASSERT_TRUE(laufen("A-1", [&](stdauftzusf &f) {
        f.Splitten();
        // A sender order completes the entries, so Verlassen can close the form. The memo reaches
        // the opener's row even though Speichern is never called.
        f.txtAuftrag->setText(u"SA-1"_s);
        f.Verlassen();
    }));
    qunsetenv("VAZIDO_SPLITT_MEMO");
    vz::db::Cursor &kopf = opener("A-1");
    EXPECT_EQ(kopf.value(u"freimemo"_s).toString(), u"68001100 50%;68105001 50%"_s) << logbook().join(u'|').toStdString();
    EXPECT_EQ(gespeichertesFeld("freimemo", "A-1"), u"alt"_s) << "stored only by the opener's save";
}

// Each TEST_P above runs once per engine. The two plain TESTs at the top need no database and run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Stdauftzusf, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
