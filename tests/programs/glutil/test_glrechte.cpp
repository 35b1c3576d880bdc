/*
 * Pins down how rights strings and memo texts are read, first as plain text functions and then
 * through the settings and the database. The helper rechteMit builds a 254-character rights text,
 * which the later tests put into a projektumgebung. The fixtures register that object with
 * setProjektUmgebung and withdraw it in TearDown, because the registration is shared state outside
 * the test. MemoSettings adds a seeded database session and runs on two engines, so memo and
 * program lookups are held to the same answers on both.
 */
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// ---- the rights strings -------------------------------------------------------------

// A rights text with `zeichen` at `position` and `rest` elsewhere.
QString rechteMit(int position, QChar zeichen, QChar rest = u' ')
{
    // Positions count from 1 while the string counts from 0, so position 254 lands on index 253.
    // There is no range check; the position must lie between 1 and 254.
    QString t(254, rest);
    t[position - 1] = zeichen;
    return t;
}

TEST(Rechte, AWorksOrOfficeListHoldsAKeyOnlyAsAWholeLine)
{
    struct Fall {
        QString liste, key;
        bool enthalten;
    };
    const Fall faelle[] = {
        {u"F1        \rF3        \r"_s, u"F3        "_s, true},
        {u"F1\r\nF3"_s, u"F3        "_s, true},       // written without padding, other line ends
        {u"F11       \r"_s, u"F1        "_s, false}, // a number is not part of a longer one
        {u"1         \r"_s, u"11        "_s, false},
        {u""_s, u"F1"_s, false},
        {u"\r\r"_s, u"          "_s, false}, // an empty key is never in a list
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(listeEnthaelt(f.liste, f.key), f.enthalten) << f.liste.toStdString() << " / "
                                                              << f.key.toStdString();
}

TEST(Rechte, EachStringReadsItsDigitsByItsOwnRule)
{
    struct Fall {
        QChar zeichen;
        Programmrecht programm;
        bool funktion;
        bool auswertung;
    };
    // '3' and '*' separate the rules: both give the full program right and the evaluation right
    // but no function right, while '1' gives reading and evaluation.
    const Fall faelle[] = {
        {u'0', Programmrecht::Kein, false, false},  {u' ', Programmrecht::Kein, false, false},
        {u'1', Programmrecht::Lesen, false, true},  {u'2', Programmrecht::Voll, true, true},
        {u'3', Programmrecht::Voll, false, true},   {u'9', Programmrecht::Voll, true, true},
        {u'*', Programmrecht::Voll, false, true},
    };
    for (const int position : {1, 10, 149, 254}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(QStringLiteral("position %1, '%2'").arg(position).arg(f.zeichen).toStdString());
            // the neighbours hold the opposite, so a position off by one shows
            const QChar nachbar = f.funktion ? u'0' : u'9';
            // For '3' the neighbours are '9', which would give full program and evaluation rights
            // as well; it is the function right, false against true, that exposes a shifted
            // position. For '2' the neighbours are '0' and all three answers would change.
            const QString rechte = rechteMit(position, f.zeichen, nachbar);
            EXPECT_EQ(glProgrammrechtAus(rechte, position), f.programm);
            EXPECT_EQ(glFunktionsrechtAus(rechte, position), f.funktion);
            EXPECT_EQ(glAuswertungsrechtAus(rechte, position), f.auswertung);
        }
    }
    // outside the text: a blank
    const QString alle(254, u'9');
    // The text is '9' throughout, so an index clamped or wrapped back into it would grant
    // something and fail here.
    for (const int position : {0, -1, 255, 1000}) {
        EXPECT_EQ(glProgrammrechtAus(alle, position), Programmrecht::Kein);
        EXPECT_FALSE(glFunktionsrechtAus(alle, position));
        EXPECT_FALSE(glAuswertungsrechtAus(alle, position));
    }
    EXPECT_FALSE(glFunktionsrechtAus(u"22"_s, 3)) << "a short text reads blank beyond its end";
}

TEST(Rechte, OnlyTheWholeValueStarAllowsEveryFunction)
{
    // The single character grants positions far beyond its own length, so it must be recognised
    // before the text is indexed; otherwise position 10 would read as a blank.
    EXPECT_TRUE(glFunktionsrechtAus(u"*"_s, 10));
    EXPECT_TRUE(glFunktionsrechtAus(u"*"_s, 254));
    EXPECT_FALSE(glFunktionsrechtAus(u"*"_s.leftJustified(254), 10)) << "a star followed by blanks grants nothing";
    EXPECT_FALSE(glFunktionsrechtAus(u" *"_s, 2));
    EXPECT_FALSE(glFunktionsrechtAus(u"**"_s, 1));
}

class FunktionenRechte : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.install();
        setProjektUmgebung(&env);
    }
    // The registered pointer refers to a member of this fixture, so it is taken back before that
    // member is destroyed.
    void TearDown() override { setProjektUmgebung(nullptr); }
    projektumgebung env;
    ui::ScriptedInteraction ui;
};

TEST_F(FunktionenRechte, TheRefusalIsShownOnceAndOnlyWhenTheCallerAsks)
{
    // Position 10 holds '1' and the rest '2', so a neighbour read by mistake would grant the
    // right. Without the second argument the refusal stays silent.
    env.set(u"rechtefunk"_s, rechteMit(10, u'1', u'2'));
    EXPECT_FALSE(glFunktionenRechte(10)) << "a read right is no function right";
    EXPECT_TRUE(ui.shown().isEmpty());

    env.set(u"rechtefunk"_s, rechteMit(149, u' ', u'2'));
    EXPECT_FALSE(glFunktionenRechte(149, true));
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().box.text, u"Sie haben keine Berechtigung für diese Funktion !"_s);
    EXPECT_EQ(ui.shown().first().box.title, u"Meldung"_s);

    EXPECT_TRUE(glFunktionenRechte(148, true));
    EXPECT_EQ(ui.shown().size(), 1) << "a granted right shows nothing";

    // the default settings (254 blanks, nobody logged in) grant nothing
    setProjektUmgebung(nullptr);
    projektumgebung leer;
    setProjektUmgebung(&leer);
    EXPECT_FALSE(glFunktionenRechte(1));
    // The evaluation right reads a setting of its own, rechteausw: '1' at position 3 is enough
    // there, and the blank at 4 is refused.
    leer.set(u"rechteausw"_s, rechteMit(3, u'1'));
    EXPECT_TRUE(glAuswertungsRecht(3));
    EXPECT_FALSE(glAuswertungsRecht(4));
}

// ---- the memo settings --------------------------------------------------------------------

TEST(MemoWert, TheFirstLineWithTheKeyDecides)
{
    struct Fall {
        const char *was;
        QString memo;
        QString key;
        QString wert;
    };
    // The blank sits at index 250, so the 260-character line breaks there and "ziel=weit" becomes
    // a line by itself. Without the break the text before the "=" would begin with the x's, and
    // "ziel" would not be found.
    const QString lang = QString(250, u'x') + u" ziel=weit"_s; // wraps at its last blank within 255
    const Fall faelle[] = {
        {"simple", u"email=2\r\nsmtp=a"_s, u"email"_s, u"2"_s},
        {"key without regard to case, value trimmed", u"  EMail =  a@b.de  \r\n"_s, u"email"_s, u"a@b.de"_s},
        {"the first of two", u"email=1\remail=2"_s, u"email"_s, u"1"_s},
        {"a longer key is another key", u"emailtrenner=;\r\nemail=4"_s, u"email"_s, u"4"_s},
        {"a line without = gives empty, later lines are not read", u"email\r\nemail=4"_s, u"email"_s, u""_s},
        {"a value with =", u"url=a=b\n"_s, u"url"_s, u"a=b"_s},
        {"none", u"smtp=a\r\n"_s, u"email"_s, u""_s},
        {"empty memo", u""_s, u"email"_s, u""_s},
        {"empty key", u"=x\r\n"_s, u""_s, u""_s},
        {"line ends of every kind", u"a=1\rb=2\nc=3\r\nd=4"_s, u"d"_s, u"4"_s},
        {"a wrapped line's rest is read as a line", lang, u"ziel"_s, u"weit"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(glMemoWert(f.memo, f.key), f.wert);
    }
}

class MemoSettings : public test::DbSessionTest {
protected:
    const char *dictionary() const override
    {
        return "table info\nkind shared\nfield name1 C 50\nfield mini M\nend\n"
               "table gluser\nkind shared\nfield user_nr C 10\nfield mini M\nend\n"
               "table glprog\nkind shared\nfield typ C 4\nfield name C 10\nfield byte N 3 0\nend\n";
    }
    QList<db::SeedRows> seeds() const override
    {
        // The rows are near misses: "emailtrenner" stands before "email", MEIERX extends MEIER,
        // and STUSERUE occurs first as FUNK with byte 7 and then as PROG with 8, so a loose
        // comparison returns a visibly wrong value.
        return {
            {u"info"_s, {db::RowValues{{u"mini"_s, u"emailtrenner=;\r\nemail=4\r\nplz=12345"_s}}}},
            {u"gluser"_s,
             {db::RowValues{{u"user_nr"_s, u"MEIER"_s}, {u"mini"_s, u"farbe=rot\r\n"_s}},
              db::RowValues{{u"user_nr"_s, u"MEIERX"_s}, {u"mini"_s, u"farbe=blau\r\n"_s}}}},
            {u"glprog"_s,
             {db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VR_START"_s}, {u"byte"_s, 5}},
              db::RowValues{{u"typ"_s, u"FUNK"_s}, {u"name"_s, u"STUSERUE"_s}, {u"byte"_s, 7}},
              db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STUSERUE"_s}, {u"byte"_s, 8}},
              db::RowValues{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VR_PLANUNG"_s}, {u"byte"_s, 9}}}},
        };
    }
    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before session() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        db::Session &s = session();
        db::setCurrentSession(sessionPtr(s));
    }
    void TearDown() override
    {
        setProjektUmgebung(nullptr);
        test::DbSessionTest::TearDown();
    }
    projektumgebung env;
};

TEST_P(MemoSettings, TheInstallationAndUserMemosAnswerOneKeyWithoutTouchingTheSettings)
{
    EXPECT_EQ(glMiniWert(u"email"_s), u"4"_s);
    EXPECT_EQ(glMiniWert(u"PLZ"_s), u"12345"_s);
    EXPECT_EQ(glMiniWert(u"fehlt"_s), u""_s);
    EXPECT_EQ(env.text(u"email"_s), u"0"_s) << "the settings stay as they were";
    EXPECT_EQ(env.text(u"plz"_s), u"0"_s);

    EXPECT_EQ(glUserMiniWert(u"MEIER"_s, u"farbe"_s), u"rot"_s);
    EXPECT_EQ(glUserMiniWert(u"MEIER     "_s, u"farbe"_s), u"rot"_s) << "a padded user id";
    EXPECT_EQ(glUserMiniWert(u"meier"_s, u"farbe"_s), u""_s) << "the user id is compared exactly";
    EXPECT_EQ(glUserMiniWert(u"MEI"_s, u"farbe"_s), u""_s) << "not a beginning";
    EXPECT_EQ(glUserMiniWert(u"NIEMAND"_s, u"farbe"_s), u""_s);
    EXPECT_TRUE(interaction().shown().isEmpty());

    // the administrator's "*" is answered without reading
    db::setCurrentSession(nullptr);
    // With the session gone, "*" still gets its answer while MEIER, found a moment ago, gives
    // empty text. These checks come last because the lookups above need the session.
    EXPECT_EQ(glUserMiniWert(u"*"_s, u"farbe"_s), u"*"_s);
    EXPECT_EQ(glUserMiniWert(u"MEIER"_s, u"farbe"_s), u""_s) << "no session: nothing";
    EXPECT_EQ(glMiniWert(u"email"_s), u""_s);
}

TEST_P(MemoSettings, ProgramRightsComeFromTheProgramRowsPosition)
{
    db::Session &s = *db::currentSession();
    EXPECT_EQ(glProgByte(s, u"vr_start"_s), std::optional<int>(5)) << "upper case";
    EXPECT_EQ(glProgByte(s, u"stuserue"_s), std::optional<int>(8)) << "only rows of typ PROG";
    EXPECT_EQ(glProgByte(s, u"VR_STAR"_s), std::nullopt);
    // "vr_planungen" becomes "VR_PLANUNG" and matches byte 9, while "VR_STARTXYZ" is cut to
    // "VR_STARTXY" and still differs from "VR_START". Where no row matches, the result is nullopt,
    // not 0.
    EXPECT_EQ(glProgByte(s, u"vr_planungen"_s), std::optional<int>(9)) << "cut to 10 characters";
    EXPECT_EQ(glProgByte(s, u"VR_STARTXYZ"_s), std::nullopt);

    struct Fall {
        QChar ziffer;
        Programmrecht recht;
    };
    for (const Fall f : {Fall{u'0', Programmrecht::Kein}, Fall{u' ', Programmrecht::Kein},
                         Fall{u'1', Programmrecht::Lesen}, Fall{u'2', Programmrecht::Voll}}) {
        // VR_START has byte 5, so its digit is put at position 5; the '2' elsewhere would give the
        // full right if another position were read.
        env.set(u"rechteprog"_s, rechteMit(5, f.ziffer, u'2'));
        EXPECT_EQ(glProgrammRecht(s, u"VR_START"_s), f.recht);
    }
    // With '0' at every position a full right can come only from skipping the test: first because
    // VR_OHNE has no row, then because keinpasswort is "1", although VR_START does have a
    // position.
    env.set(u"rechteprog"_s, QString(254, u'0'));
    EXPECT_EQ(glProgrammRecht(s, u"VR_OHNE"_s), Programmrecht::Voll) << "no row: no test";
    env.set(u"keinpasswort"_s, u"1"_s);
    EXPECT_EQ(glProgrammRecht(s, u"VR_START"_s), Programmrecht::Voll);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemoSettings, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

} // namespace
