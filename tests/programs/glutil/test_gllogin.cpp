/*
 * Tests how users log in against real tables, how passwords are stored and compared, the rules for
 * new passwords and the hand-over of a login to a started program. The Login tests write user and
 * program rows, put the entry into a shared settings object and call glLogin or glLoginSchritt.
 * They then check three things: the answer, the messages caught by a scripted interaction, and
 * what is left in the settings and the table. The settings object is registered globally, so each
 * test registers its own before the calls and withdraws it at the end. The remaining tests need no
 * database and cover the comparison functions, the password rules, and the pipe through which a
 * started program gets its password.
 */
#include "platform/core/password.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/gluebergabe.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbsession.h"
#include "tests/support/tempdir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// The user, program and installation tables as the system declares them.
const char *systemTabellen()
{
    // Built once, on the first call. The string has to be static because only a pointer into it is
    // returned, and callers may keep that pointer for the rest of the run.
    static const std::string text = [] {
        QByteArray t;
        for (const char *name : {"gluser", "glprog", "info"}) {
            QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
            if (!f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << "no dictionary file " << name;
            // The added line end keeps the last line of one dictionary file apart from the first
            // line of the next, even if a file ends without one.
            t += f.readAll() + '\n';
        }
        return t.toStdString();
    }();
    return text.c_str();
}

// Collects only the message boxes, in the order shown. Notices are kept separately by the
// interaction and must be checked through notices().
QStringList texte(const ui::ScriptedInteraction &ui)
{
    QStringList out;
    for (const auto &s : ui.shown())
        out.append(s.box.text);
    return out;
}

// Fixture for the tests that need a database, run once per engine. It owns the settings, while the
// session and the cursor belong to the base fixture and are only pointed to. Tests prepare users
// with user(), program rows with programm() and the administrator's pair with admin(), then log in
// through anmelden() or call glLoginSchritt themselves.
class Login : public test::DbSessionTest {
protected:
    const char *dictionary() const override { return systemTabellen(); }
    // One info row without values is seeded, so the installation table is there and not empty.
    // Users and programs are added by each test.
    QList<db::SeedRows> seeds() const override { return {db::SeedRows{u"info"_s, {db::RowValues{}}}}; }

    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here again. Without this, session() would be used although no database was
        // opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The address of the member is registered, not a copy. Later env.set calls therefore reach
        // the code under test, and TearDown must withdraw the pointer before the fixture is
        // destroyed.
        setProjektUmgebung(&env);
        env.set(u"setpath"_s, folder().folder());
        // A login by account name is remembered outside the fixture, as glAnmeldungPerKonto shows.
        // It is cleared before and after each test so that no test inherits the login of the one
        // before.
        glAnmeldungVergessen();
        s = &session();
        users = &use(*s, u"gluser"_s);
    }
    // Runs even when SetUp returned early. The settings are withdrawn before the base fixture
    // takes down the session.
    void TearDown() override
    {
        glAnmeldungVergessen();
        setProjektUmgebung(nullptr);
        test::DbSessionTest::TearDown();
    }

    // A user with full program rights unless the values say otherwise.
    void user(const QString &nr, db::RowValues werte)
    {
        // The map is taken by value, so the user id and the default rights are added without
        // touching the caller's values. The default is 254 times "2", a right at every position. A
        // test that wants a refusal must pass its own rechteprog.
        werte.insert(u"user_nr"_s, nr);
        if (!werte.contains(u"rechteprog"_s))
            werte.insert(u"rechteprog"_s, QString(254, u'2'));
        VZ_ASSERT_OK(users->append(werte));
    }
    // Registers a program together with the position of its right in a user's rechteprog. The
    // position counts from 1: in "2222021", byte 5 is "0", byte 6 is "2" and byte 7 is "1". The
    // cursor is closed again so that the next call can open the same alias.
    void programm(const QString &name, int byte)
    {
        VZ_ASSERT_OK(use(*s, u"glprog"_s, {}, u"prog"_s).append({{u"typ"_s, u"PROG"_s}, {u"name"_s, name}, {u"byte"_s, byte}}));
        s->close(u"prog"_s);
    }
    // The stored value of a field of a user, as another workstation reads it.
    QString gespeichert(const QString &nr, const QString &feld)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text,
        // while the user id is bound. The result is trimmed because fields may come back padded
        // with blanks. A missing row gives a text of its own, so it cannot be mistaken for an
        // empty field.
        auto r = s->query(db::Query(u"SELECT \"%1\" FROM {gluser} WHERE \"user_nr\" = ?"_s.arg(feld), {nr}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toString().trimmed() : u"<keine Zeile>"_s;
    }
    // glLogin takes the entry from the settings, not from arguments, so both values are set first
    // and stay there afterwards. The default program has a right test only if the test has added a
    // row for it with programm().
    bool anmelden(const QString &kennwort, const QString &passwort, const LoginProgramm &p = LoginProgramm::haupt(u"VR_START"_s))
    {
        env.set(u"kennwort"_s, kennwort);
        env.set(u"passwort"_s, passwort);
        return glLogin(*s, p);
    }
    void admin(const QString &kennwort, const QString &passwort)
    {
        env.set(u"standardkennwort"_s, kennwort);
        env.set(u"standardpasswort"_s, passwort);
    }

    projektumgebung env;
    db::Session *s = nullptr;
    db::Cursor *users = nullptr;
};

// ---- the password forms of the user table --------------------------------------------

TEST_P(Login, EveryStoredFormLogsInAndOlderFormsAreConvertedToHashes)
{
    struct Fall {
        const char *was;
        QString passwort;   // stored
        QString pwkrypt;    // stored
        bool streng;        // setting pwkrypt "1"
        QString eingabe;
        bool angenommen;
    };
    // The two columns follow different rules. The hash for passwort ignores case, so "gEHEIM"
    // matches "Geheim", while the one for pwkrypt keeps it, so "mein#pw1" does not match
    // "Mein#Pw1".
    const QString hash = glPasswortHash(u"Geheim"_s);
    const QString eigen = glPwkryptHash(u"Mein#Pw1"_s);
    // Strict mode checks pwkrypt first and falls back to passwort only when pwkrypt is empty.
    // Classic mode looks at passwort alone. That is why "GEHEIM" is refused in strict mode for a
    // user who has an own password, while "geheim" is accepted for the same stored values in
    // classic mode.
    const Fall faelle[] = {
        {"hash, other case", hash, {}, false, u"gEHEIM"_s, true},
        {"hash, wrong", hash, {}, false, u"GEHEIMX"_s, false},
        {"clear of an older row, other case", u"GEHEIM"_s, {}, false, u" geheim "_s, true},
        {"clear, wrong", u"GEHEIM"_s, {}, false, u"GEHEI"_s, false},
        {"own hash, exact", hash, eigen, true, u"Mein#Pw1"_s, true},
        {"own hash, other case", hash, eigen, true, u"mein#pw1"_s, false},
        {"own hash, the administrator's password no longer counts", hash, eigen, true, u"GEHEIM"_s, false},
        {"scrambled of an older row", u"ALT"_s, glCrypt(u"Mein#Pw1"_s), true, u"Mein#Pw1"_s, true},
        {"scrambled, other case", u"ALT"_s, glCrypt(u"Mein#Pw1"_s), true, u"MEIN#PW1"_s, false},
        {"strict mode without an own password: the administrator's", u"ALT"_s, {}, true, u"alt"_s, true},
        {"classic mode ignores the own password", hash, eigen, false, u"geheim"_s, true},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case gets a user of its own, U1, U2 and so on, because an accepted login rewrites
        // the row and would change the starting point of the next case.
        const QString nr = u"U%1"_s.arg(++n);
        user(nr, {{u"passwort"_s, f.passwort}, {u"pwkrypt"_s, f.pwkrypt}});
        env.set(u"pwkrypt"_s, f.streng ? u"1"_s : u"0"_s);
        interaction().clear();
        EXPECT_EQ(anmelden(nr, f.eingabe), f.angenommen);
        EXPECT_EQ(texte(interaction()), f.angenommen ? QStringList() : QStringList{u"Falsches Passwort!"_s});

        const QString passwort = gespeichert(nr, u"passwort"_s);
        const QString pwkrypt = gespeichert(nr, u"pwkrypt"_s);
        if (!f.angenommen) {
            // The expected value is trimmed as well, because gespeichert() trims what it reads and
            // a scrambled value may end in a blank.
            EXPECT_EQ(passwort, f.passwort.trimmed()) << "a refused login changes nothing";
            EXPECT_EQ(pwkrypt, f.pwkrypt.trimmed());
            continue;
        }
        // accepted: no clear or scrambled value is left, and the hashes hold the same passwords
        EXPECT_TRUE(isPasswordHash(passwort));
        // For rows stored in clear the lower case of the stored value is tried, for example "alt"
        // for "ALT". This shows that the new hash holds the same password and still ignores case.
        // In the accepted scrambled case the login went through pwkrypt, yet passwort must have
        // been converted too.
        EXPECT_TRUE(glPasswortPasst(passwort, f.passwort == hash ? u"geheim"_s : f.passwort.toLower()));
        if (!f.pwkrypt.isEmpty()) {
            EXPECT_TRUE(isPasswordHash(pwkrypt));
            EXPECT_TRUE(glPwkryptPasst(pwkrypt, u"Mein#Pw1"_s));
            EXPECT_FALSE(glPwkryptPasst(pwkrypt, u"mein#pw1"_s));
        } else {
            EXPECT_EQ(pwkrypt, QString());
        }
        if (f.passwort == hash) {
            EXPECT_EQ(passwort, hash) << "a hash is left as it is";
        }
    }
}

TEST_P(Login, AConvertedRowStillLogsInAfterwards)
{
    // Both columns hold an older form, but the classic login only ever sees the password of the
    // first one. pwkrypt must therefore be converted from its stored value, without its password
    // being entered.
    user(u"ALT"_s, {{u"passwort"_s, u"ABC"_s}, {u"pwkrypt"_s, glCrypt(u"Xy7!ab"_s)}});
    ASSERT_TRUE(anmelden(u"ALT"_s, u"abc"_s));
    EXPECT_TRUE(isPasswordHash(gespeichert(u"ALT"_s, u"pwkrypt"_s))) << "converted from itself";
    EXPECT_TRUE(anmelden(u"ALT"_s, u"ABC"_s));
    // From here on the converted own password decides. "Xy7!ab" must match its new hash, and
    // "abc", accepted a moment ago, must now be refused.
    env.set(u"pwkrypt"_s, u"1"_s);
    EXPECT_TRUE(anmelden(u"ALT"_s, u"Xy7!ab"_s));
    EXPECT_FALSE(anmelden(u"ALT"_s, u"abc"_s));
}

TEST(Passwoerter, StoredFormsCompareAsTheirModeSays)
{
    // An empty or blank stored value must never match, not even an equally empty entry. Otherwise
    // a user without a password could be logged in with no entry at all.
    EXPECT_FALSE(glPasswortPasst({}, {})) << "an empty stored value never matches";
    EXPECT_FALSE(glPasswortPasst(u"   "_s, u"   "_s));
    EXPECT_FALSE(glPwkryptPasst({}, {}));
    EXPECT_TRUE(glPasswortPasst(u"abc"_s, u"ABC"_s));
    EXPECT_TRUE(glPwkryptPasst(glCrypt(u"Gehe1m!"_s), u" Gehe1m! "_s));
    // a scrambled "à" is a blank, lost at the end of the stored field
    EXPECT_TRUE(glPwkryptPasst(glCrypt(u"Abc1!à"_s).chopped(1), u"Abc1!à"_s));
    // Trimming and upper case apply before hashing, to umlauts as well: " ähnlich " and "ÄHNLICH"
    // give the same hash input.
    EXPECT_TRUE(glPasswortPasst(glPasswortHash(u" ähnlich "_s), u"ÄHNLICH"_s));
    EXPECT_FALSE(glPwkryptPasst(glPasswortHash(u"Abc"_s), u"Abc"_s)) << "the classic hash is of the upper case";
}

// ---- what the login copies, and its refusals ---------------------------------------

TEST_P(Login, AnAcceptedUserHasHisDataRightsListsAndMemoInTheSettings)
{
    // Four distinct positions followed by 250 times "1" make the full 254, so the text can be
    // compared unchanged after the login.
    const QString rechte = u"2120"_s + QString(250, u'1');
    user(u"MUELLER"_s, {{u"passwort"_s, glPasswortHash(u"x"_s)},
                       {u"anrede"_s, u"Herr"_s},
                       {u"name1"_s, u"Müller"_s},
                       {u"name2"_s, u"Hans"_s},
                       {u"email"_s, u"mueller@bauhof.example"_s},
                       {u"ve_name1"_s, u"Meier"_s},
                       {u"pers_nr"_s, u"4711"_s},
                       {u"rechteprog"_s, rechte},
                       {u"rechtefunk"_s, u"0009"_s},
                       {u"rechtefirm"_s, u"1\r2\r"_s},
                       {u"rechteabam"_s, u"10\r"_s},
                       {u"mini"_s, u"startenmittodo=1\r\nmwst=\r\nunbekannt=5"_s}});
    // Some settings have other names than their columns: rechtefirm arrives as user_firm_nr,
    // rechteabam as rechteaemt and ve_name1 as user_vename1. The lists keep their "\r" after each
    // entry.
    ASSERT_TRUE(anmelden(u"MUELLER"_s, u"X"_s));
    EXPECT_TRUE(interaction().shown().isEmpty());
    EXPECT_EQ(env.text(u"user_nr"_s), u"MUELLER"_s);
    EXPECT_EQ(env.text(u"user_anrede"_s), u"Herr"_s);
    EXPECT_EQ(env.text(u"user_name1"_s), u"Müller"_s);
    EXPECT_EQ(env.text(u"user_name2"_s), u"Hans"_s);
    EXPECT_EQ(env.text(u"user_email"_s), u"mueller@bauhof.example"_s);
    EXPECT_EQ(env.text(u"user_vename1"_s), u"Meier"_s);
    EXPECT_EQ(env.text(u"rechteprog"_s), rechte);
    // The stored text has only 4 characters, so the other 250 positions are filled with blanks.
    // Code that looks up a right by position can then rely on the length.
    EXPECT_EQ(env.text(u"rechtefunk"_s), u"0009"_s.leftJustified(254)) << "rights keep their 254 positions";
    EXPECT_EQ(env.text(u"user_firm_nr"_s), u"1\r2\r"_s);
    EXPECT_EQ(env.text(u"rechteaemt"_s), u"10\r"_s);
    EXPECT_EQ(env.text(u"startenmittodo"_s), u"1"_s) << "the user's memo";
    EXPECT_EQ(env.text(u"mwst"_s), u"0         "_s) << "an empty mwst of the main program";
    EXPECT_EQ(env.text(u"user_pers_nr"_s), QString()) << "only the planning program takes the staff number";
    EXPECT_EQ(env.text(u"passwort"_s), u"X"_s) << "kept for the year switch and the hand-over";

    // The same user logs in a second time over the settings of the first login. The staff number
    // must now appear, and the "0" put into mwst for the main program must give way to the empty
    // value of the memo.
    ASSERT_TRUE(anmelden(u"MUELLER"_s, u"x"_s, LoginProgramm::planung()));
    EXPECT_EQ(env.text(u"user_pers_nr"_s), u"4711"_s);
    EXPECT_EQ(env.text(u"mwst"_s), QString()) << "the planning program leaves mwst as the memo sets it";
}

TEST_P(Login, RefusalsShowTheirMessageAndAnEmptyEntryIsRefusedSilently)
{
    // Only seven positions are stored, so the right at position 200 lies beyond the text and
    // counts as blank, which is refused like "0".
    user(u"AKTIV"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}, {u"rechteprog"_s, u"2222021"_s}});
    user(u"WEG"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}, {u"deaktiv"_s, true}});
    programm(u"VR_START"_s, 5);   // "0" at 5
    programm(u"VR_SYSTEM"_s, 6);  // "2" at 6
    programm(u"VR_LESEN"_s, 7);   // "1" at 7
    programm(u"VR_LEER"_s, 200);  // blank at 200
    struct Fall {
        QString kennwort, passwort, programm;
        bool angenommen;
        QString meldung;
    };
    // The rows also fix the order of the checks: user id, password, deactivated mark, program
    // right. WEG with a wrong password is told only that the password is wrong, and learns of the
    // deactivation only with the right one. A program right of "1" is enough to get in, and blanks
    // around the user id are ignored.
    const Fall faelle[] = {
        {u""_s, u"pw"_s, u"VR_SYSTEM"_s, false, {}},
        {u"AKTIV"_s, u"  "_s, u"VR_SYSTEM"_s, false, {}},
        {u"NIEMAND"_s, u"pw"_s, u"VR_SYSTEM"_s, false, u"Falsches Kennwort!"_s},
        {u"aktiv"_s, u"pw"_s, u"VR_SYSTEM"_s, false, u"Falsches Kennwort!"_s}, // the user id is compared exactly
        {u"AKTIV"_s, u"falsch"_s, u"VR_SYSTEM"_s, false, u"Falsches Passwort!"_s},
        {u"WEG"_s, u"pw"_s, u"VR_SYSTEM"_s, false, u"Benutzer wurde als deaktiv gekennzeichnet!"_s},
        {u"WEG"_s, u"falsch"_s, u"VR_SYSTEM"_s, false, u"Falsches Passwort!"_s},
        {u"AKTIV"_s, u"pw"_s, u"VR_START"_s, false, u"Sie haben keine Berechtigung für diesen Programmteil !"_s},
        {u"AKTIV"_s, u"pw"_s, u"VR_LEER"_s, false, u"Sie haben keine Berechtigung für diesen Programmteil !"_s},
        {u"AKTIV"_s, u"pw"_s, u"VR_SYSTEM"_s, true, {}},
        {u"AKTIV"_s, u"pw"_s, u"VR_LESEN"_s, true, {}},
        {u" AKTIV "_s, u"pw"_s, u"VR_OHNE"_s, true, {}}, // no row: no test
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE((f.kennwort + u" / "_s + f.programm).toStdString());
        interaction().clear();
        EXPECT_EQ(anmelden(f.kennwort, f.passwort, LoginProgramm::haupt(f.programm)), f.angenommen);
        EXPECT_EQ(texte(interaction()), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
    }
}

TEST_P(Login, ARefusalForAMissingProgramRightLeavesEverySettingAsItWas)
{
    user(u"OHNE"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)},
                    {u"anrede"_s, u"Frau"_s},
                    {u"name1"_s, u"Schulz"_s},
                    {u"email"_s, u"schulz@bauhof.example"_s},
                    {u"ve_name1"_s, u"Vertreter"_s},
                    {u"pers_nr"_s, u"815"_s},
                    {u"rechteprog"_s, u"22220"_s + QString(249, u'2')},
                    {u"rechtefunk"_s, u"9999"_s},
                    {u"rechteausw"_s, u"8888"_s},
                    {u"rechtefirm"_s, u"7\r"_s},
                    {u"rechteabam"_s, u"3\r"_s},
                    {u"mini"_s, u"startenmittodo=1\r\nmwst=16"_s}});
    programm(u"VR_PLANUNG"_s, 5); // "0" at 5

    // Every setting a login may write, plus the two that hold the entry. A setting newly filled by
    // the login should be added here, or a partial take-over of it would go unnoticed.
    const QStringList namen = {
        u"user_nr"_s,     u"user_anrede"_s,  u"user_name1"_s,  u"user_name2"_s,  u"user_email"_s,
        u"user_vename1"_s, u"user_pers_nr"_s, u"user_firm_nr"_s, u"rechteaemt"_s,  u"rechteprog"_s,
        u"rechtefunk"_s,  u"rechteausw"_s,   u"startenmittodo"_s, u"mwst"_s,       u"kennwort"_s,
        u"passwort"_s,
    };
    // Values that differ from those of the user OHNE, so a single copied field shows up. The names
    // not set here must stay unset.
    env.set(u"user_nr"_s, u"VORHER"_s);
    env.set(u"user_name1"_s, u"Vorher"_s);
    env.set(u"rechteprog"_s, QString(254, u'1'));
    env.set(u"rechtefunk"_s, QString(254, u'0'));
    env.set(u"user_firm_nr"_s, u"*"_s);
    env.set(u"startenmittodo"_s, u"0"_s);
    env.set(u"mwst"_s, QString());

    for (const LoginProgramm &p : {LoginProgramm::haupt(u"VR_PLANUNG"_s), LoginProgramm::planung(u"VR_PLANUNG"_s)}) {
        SCOPED_TRACE(p.persNr ? "planning" : "main");
        env.set(u"kennwort"_s, u"OHNE"_s);
        env.set(u"passwort"_s, u"pw"_s);
        // The copy is taken after the entry is set, so kennwort and passwort are also expected to
        // stay as entered. Both program kinds are tried because planning additionally takes the
        // staff number.
        const projektumgebung vorher = env;
        interaction().clear();
        EXPECT_FALSE(glLogin(*s, p));
        EXPECT_EQ(texte(interaction()), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
        for (const QString &name : namen)
            EXPECT_EQ(env.value(name), vorher.value(name)) << name.toStdString();
    }
    // the same user with the right is taken over whole
    VZ_ASSERT_OK(s->execute(db::Query(u"UPDATE {gluser} SET \"rechteprog\" = ? WHERE \"user_nr\" = ?"_s,
                                      {QString(254, u'2'), u"OHNE"_s})));
    // Counterpart to the refusals: with the right granted, the same row does change these
    // settings. Without it, the comparison above would also pass if the login never copied
    // anything.
    ASSERT_TRUE(anmelden(u"OHNE"_s, u"pw"_s, LoginProgramm::planung(u"VR_PLANUNG"_s)));
    EXPECT_EQ(env.text(u"user_nr"_s), u"OHNE"_s);
    EXPECT_EQ(env.text(u"user_name1"_s), u"Schulz"_s);
    EXPECT_EQ(env.text(u"rechtefunk"_s), u"9999"_s.leftJustified(254));
    EXPECT_EQ(env.text(u"user_firm_nr"_s), u"7\r"_s);
    EXPECT_EQ(env.text(u"user_pers_nr"_s), u"815"_s);
    EXPECT_EQ(env.text(u"startenmittodo"_s), u"1"_s);
    EXPECT_EQ(env.text(u"mwst"_s), u"16"_s);
}

TEST_P(Login, WithMessagesGoingToTheLogBookARefusalIsLoggedWithoutThePassword)
{
    // With this setting the refusal opens no box and is written to LOGBUCH.BIN in the folder that
    // SetUp stored under setpath.
    env.set(u"ohnemeldungen"_s, u"1"_s);
    user(u"AKTIV"_s, {{u"passwort"_s, glPasswortHash(u"streng-geheim"_s)}});
    EXPECT_FALSE(anmelden(u"AKTIV"_s, u"falsch-geraten"_s));
    EXPECT_TRUE(interaction().shown().isEmpty());
    QFile logbuch(folder().folder() + u"/LOGBUCH.BIN"_s);
    ASSERT_TRUE(logbuch.open(QIODevice::ReadOnly));
    const QByteArray inhalt = logbuch.readAll();
    EXPECT_TRUE(inhalt.contains("Falsches Passwort!"));
    // Searched in upper case, because passwords of this kind are compared without regard to case
    // and could reach the log in either form.
    EXPECT_FALSE(inhalt.toUpper().contains("FALSCH-GERATEN"));
    EXPECT_FALSE(inhalt.toUpper().contains("STRENG-GEHEIM"));
}

// ---- the built-in administrator ----------------------------------------------------

TEST_P(Login, TheAdministratorsPairCountsOnlyWhenBothSettingsAreSet)
{
    const QString hash = hashPassword(u"Adm1n!"_s);
    struct Fall {
        const char *was;
        QString sk, sp, kennwort, passwort;
        bool admin;
    };
    // The administrator's password is compared exactly, hashed or plain, unlike a user's passwort
    // column. Entering the stored hash itself must fail, or reading the setting would be enough to
    // log in. With either setting empty the pair is off, so two empty entries do not match two
    // empty settings.
    const Fall faelle[] = {
        {"hash", u"ADMIN"_s, hash, u" ADMIN "_s, u"Adm1n!"_s, true},
        {"hash, other case", u"ADMIN"_s, hash, u"ADMIN"_s, u"ADM1N!"_s, false},
        {"hash, user id in other case", u"ADMIN"_s, hash, u"admin"_s, u"Adm1n!"_s, false},
        {"the hash itself is no password", u"ADMIN"_s, hash, u"ADMIN"_s, hash, false},
        {"plain value of an older installation", u"ADMIN"_s, u"geheim"_s, u"ADMIN"_s, u"geheim"_s, true},
        {"plain, other case", u"ADMIN"_s, u"geheim"_s, u"ADMIN"_s, u"GEHEIM"_s, false},
        {"only the user id set", u"ADMIN"_s, u""_s, u"ADMIN"_s, u""_s, false},
        {"only the password set", u""_s, u"geheim"_s, u""_s, u"geheim"_s, false},
        {"neither, empty entries", u""_s, u""_s, u""_s, u""_s, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        admin(f.sk, f.sp);
        EXPECT_EQ(glStandardAdmin(f.kennwort, f.passwort), f.admin);
    }

    // glLogin gives the pair the administrator's rights and answers false
    admin(u"ADMIN"_s, hash);
    interaction().clear();
    // False does not mean refused here: no message appears, and user "*" with all rights set to
    // "9" is in place. A caller of glLogin has to tell the two apart, as glLoginSchritt does by
    // answering true for this pair.
    EXPECT_FALSE(anmelden(u"ADMIN"_s, u"Adm1n!"_s));
    EXPECT_TRUE(interaction().shown().isEmpty());
    EXPECT_EQ(env.text(u"user_nr"_s), u"*"_s);
    EXPECT_EQ(env.text(u"rechtefunk"_s), QString(254, u'9'));
}

TEST_P(Login, WithoutPasswordTheProgramRunsAsTheAdministratorEvenWithoutItsUserId)
{
    env.set(u"keinpasswort"_s, u"1"_s);
    LoginStart start;
    // The form callback fails the test when called, which proves that the step finishes without
    // asking for anything.
    start.formular = [] { ADD_FAILURE() << "no form without password"; };
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::haupt(u"VR_START"_s), start));
    for (const char *r : {"rechteprog", "rechtefunk", "rechteausw"})
        EXPECT_EQ(env.text(QLatin1String(r)), QString(254, u'9'));
    EXPECT_EQ(env.text(u"user_nr"_s), u"*"_s);
    EXPECT_EQ(env.text(u"user_firm_nr"_s), u"*"_s);
    EXPECT_EQ(env.text(u"rechteaemt"_s), u"*"_s);
    EXPECT_EQ(env.value(u"eingeloggt"_s), QVariant(true));

    // the installer's hash is no password anybody entered: nothing to hand over
    admin(u"ADMIN"_s, hashPassword(u"x"_s));
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::planung(), start));
    EXPECT_EQ(env.text(u"kennwort"_s), u"ADMIN"_s);
    EXPECT_EQ(env.text(u"passwort"_s), QString());
    // A plain value is the password itself, so it can be passed on, unlike the hash before it,
    // which left passwort empty.
    admin(u"ADMIN"_s, u"alt"_s);
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::planung(), start));
    EXPECT_EQ(env.text(u"passwort"_s), u"alt"_s);
}

// ---- the login step ----------------------------------------------------------------------

TEST_P(Login, AHandedOverPairLogsInWithoutTheFormAndARefusedOneEndsTheStep)
{
    user(u"MEIER"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}});
    admin(u"ADMIN"_s, hashPassword(u"Adm1n!"_s));
    int formulare = 0;
    LoginStart start;
    // The counter shows that none of the three hand-overs below falls back to the form, not even
    // the refused one.
    start.formular = [&] { ++formulare; };

    start.uebergabe = LoginUebergabe{u"MEIER"_s, u"pw"_s};
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::haupt(u"VR_SYSTEM"_s), start));
    EXPECT_EQ(env.text(u"user_nr"_s), u"MEIER"_s);

    // glLogin answers false for this pair, but the step as a whole must answer true.
    start.uebergabe = LoginUebergabe{u"ADMIN"_s, u"Adm1n!"_s};
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::haupt(u"VR_SYSTEM"_s), start));
    EXPECT_EQ(env.text(u"user_nr"_s), u"*"_s);

    // The user MEIER exists, so only the password is wrong. The step must end at once and also
    // clear the password that the hand-over put into the settings.
    start.uebergabe = LoginUebergabe{u"MEIER"_s, u"falsch"_s};
    interaction().clear();
    EXPECT_FALSE(glLoginSchritt(*s, LoginProgramm::haupt(u"VR_SYSTEM"_s), start));
    EXPECT_EQ(texte(interaction()), QStringList{u"Falsches Passwort!"_s});
    EXPECT_EQ(env.text(u"passwort"_s), QString()) << "nobody logged in keeps no password";
    EXPECT_EQ(formulare, 0);

    // a user id without a password: the steps go on as if nothing was handed over
    start.uebergabe = LoginUebergabe{u"MEIER"_s, QString()};
    // Now the form supplies the entry. "PW" is accepted for the stored "pw" because this password
    // ignores case.
    start.formular = [&] {
        ++formulare;
        env.set(u"kennwort"_s, u"MEIER"_s);
        env.set(u"passwort"_s, u"PW"_s);
    };
    EXPECT_TRUE(glLoginSchritt(*s, LoginProgramm::haupt(u"VR_SYSTEM"_s), start));
    EXPECT_EQ(formulare, 1);
}

TEST_P(Login, TheAutomaticLoginComparesTheAccountNameExactlyInPlanningAndIgnoringCaseInTheMainProgram)
{
    env.set(u"autologin"_s, u"1"_s);
    user(u"OHNE"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}}); // no net login: never found by one
    // Two users share one account name on purpose: the first in table order must win, so the
    // result does not depend on chance.
    user(u"MUELLER"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}, {u"netlogin"_s, u"h.mueller"_s}});
    user(u"ZWEITER"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}, {u"netlogin"_s, u"h.mueller"_s}});
    int formulare = 0;
    LoginStart start;
    // An empty user id is how the form says it was cancelled. It ends the step, so each case
    // without a match opens the form exactly once.
    start.formular = [&] {
        ++formulare;
        env.set(u"kennwort"_s, QString()); // cancelled
    };
    struct Fall {
        QString konto;
        bool haupt;
        bool angemeldet;
    };
    // "H.Mueller" is refused in planning and accepted in the main program. The two last rows guard
    // against partial matches: a name one letter too short and one 40 letters too long must both
    // find nobody.
    const Fall faelle[] = {
        {u"h.mueller"_s, false, true},
        {u"  h.mueller  "_s, false, true},
        {u"H.Mueller"_s, false, false},
        {u"H.Mueller"_s, true, true},
        {u""_s, true, false},   // an empty name finds nobody, not the user without a net login
        {u"   "_s, false, false},
        {u"h.muelle"_s, true, false},
        {u"h.mueller"_s + QString(40, u'x'), true, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.konto.toStdString() + (f.haupt ? " main" : " planning"));
        formulare = 0;
        start.kontoName = f.konto;
        const LoginProgramm p = f.haupt ? LoginProgramm::haupt(u"VR_START"_s) : LoginProgramm::planung();
        EXPECT_EQ(glLoginSchritt(*s, p, start), f.angemeldet);
        EXPECT_EQ(formulare, f.angemeldet ? 0 : 1) << "not found: the form";
        if (f.angemeldet) {
            EXPECT_EQ(env.text(u"user_nr"_s), u"MUELLER"_s) << "the first row in table order";
            EXPECT_TRUE(glAnmeldungPerKonto());
        }
    }

    // the year switch logs the user in again without a password
    start.kontoName = u"h.mueller"_s;
    ASSERT_TRUE(glLoginSchritt(*s, LoginProgramm::planung(), start));
    // glLogin is called directly, without a new entry, and succeeds because the login by account
    // name is still remembered.
    EXPECT_TRUE(glLogin(*s, LoginProgramm::planung()));

    // a user found but refused ends the step with nobody
    VZ_ASSERT_OK(s->execute(db::Query(u"UPDATE {gluser} SET \"deaktiv\" = ? WHERE \"user_nr\" = ?"_s, {true, u"MUELLER"_s})));
    interaction().clear();
    formulare = 0;
    // A match that is then refused differs from no match: the message appears, but the form does
    // not open, and the remembered account login is gone.
    EXPECT_FALSE(glLoginSchritt(*s, LoginProgramm::planung(), start));
    EXPECT_EQ(formulare, 0);
    EXPECT_EQ(texte(interaction()), QStringList{u"Benutzer wurde als deaktiv gekennzeichnet!"_s});
    EXPECT_FALSE(glAnmeldungPerKonto());
}

TEST_P(Login, TheFormOpensAgainAfterARefusalUntilAUserIsAcceptedOrTheUserIdIsEmpty)
{
    user(u"MEIER"_s, {{u"passwort"_s, glPasswortHash(u"pw"_s)}});
    admin(u"ADMIN"_s, u"adm"_s);
    // The queue of entries the form will deliver, one per opening. An empty queue after the step
    // proves that every entry was asked for.
    QList<std::pair<QString, QString>> eingaben;
    LoginStart start;
    start.formular = [&] {
        // The step repeats the form until a user is accepted or the user id is empty. Setting an
        // empty id here ends the loop, so a failing test stops instead of running forever.
        if (eingaben.isEmpty()) {
            ADD_FAILURE() << "form opened once too often";
            env.set(u"kennwort"_s, QString());
            return;
        }
        const auto [k, pw] = eingaben.takeFirst();
        // A null string and an empty one mean different things here. QString() leaves the settings
        // alone like Escape, while an empty literal is not null and is written as an empty user
        // id, which ends the step.
        if (!k.isNull()) { // a null user id: Escape, the settings stay as they are
            env.set(u"kennwort"_s, k);
            env.set(u"passwort"_s, pw);
        }
    };
    const LoginProgramm p = LoginProgramm::haupt(u"VR_START"_s);

    eingaben = {{u"MEIER"_s, u"falsch"_s}, {u"NIEMAND"_s, u"x"_s}, {u"MEIER"_s, u"PW"_s}};
    EXPECT_TRUE(glLoginSchritt(*s, p, start));
    // Three entries give two messages, since the accepted third one shows none. The extra
    // parentheses are needed because the macro would otherwise split its argument at the comma
    // inside the braces.
    EXPECT_EQ(texte(interaction()), (QStringList{u"Falsches Passwort!"_s, u"Falsches Kennwort!"_s}));
    EXPECT_TRUE(eingaben.isEmpty());

    // Escape after a refusal tests the previous entry again, showing its message again
    interaction().clear();
    // Traced: the wrong password gives the first message, Escape leaves it in the settings and
    // gives the second, and the empty user id ends the step silently.
    eingaben = {{u"MEIER"_s, u"falsch"_s}, {QString(), QString()}, {u""_s, u""_s}};
    EXPECT_FALSE(glLoginSchritt(*s, p, start));
    EXPECT_EQ(texte(interaction()), (QStringList{u"Falsches Passwort!"_s, u"Falsches Passwort!"_s}));
    EXPECT_EQ(env.text(u"passwort"_s), QString());

    eingaben = {{u"ADMIN"_s, u"adm"_s}};
    EXPECT_TRUE(glLoginSchritt(*s, p, start));
    EXPECT_EQ(env.text(u"user_nr"_s), u"*"_s);

    // no form at all (a program without a screen): nobody
    EXPECT_FALSE(glLoginSchritt(*s, p, LoginStart{}));
}

TEST_P(Login, AnOwnNewPasswordIsStoredAsAHashAndTheClearOneConverted)
{
    user(u"NEU"_s, {{u"passwort"_s, u"START"_s}});
    // Blanks around the new password are dropped before hashing, so "  Neu#Pw9 " is stored as
    // "Neu#Pw9". Saving it also turns the clear "START" in the other column into a hash that still
    // accepts "start".
    VZ_ASSERT_OK(glPwkryptSpeichern(*s, u"NEU"_s, u"  Neu#Pw9 "_s));
    EXPECT_TRUE(glPwkryptPasst(gespeichert(u"NEU"_s, u"pwkrypt"_s), u"Neu#Pw9"_s));
    EXPECT_TRUE(isPasswordHash(gespeichert(u"NEU"_s, u"passwort"_s)));
    EXPECT_TRUE(glPasswortPasst(gespeichert(u"NEU"_s, u"passwort"_s), u"start"_s));
    // An unknown user and a password of blanks alone both report an error. The latter would
    // otherwise leave a user with an empty own password.
    EXPECT_FALSE(glPwkryptSpeichern(*s, u"NIEMAND"_s, u"Neu#Pw9"_s).ok());
    EXPECT_FALSE(glPwkryptSpeichern(*s, u"NEU"_s, u"  "_s).ok());
}

// Runs each TEST_P of the fixture once on SQLite and once on PostgreSQL. The plain TEST cases are
// not affected.
INSTANTIATE_TEST_SUITE_P(Engines, Login, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), test::engineName);

// ---- the rules for a new own password -----------------------------------------------------

TEST(PasswortRegeln, EveryClassMustBeThereAndSixCharactersAtLeast)
{
    // There is no fixture here, so the test installs its own interaction and settings. Both are
    // local, which is why the settings are withdrawn at the end.
    ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    const QString kopf = u"Das Passwort muss Grossbuchstaben, Kleinbuchstaben, Ziffern und Sonderzeichen enthalten!\r\r"_s;
    struct Fall {
        QString text;
        bool gut;
        QString meldung; // box
        QString hinweis; // notice
    };
    // Missing classes come together in one notice, a short password in a box, and each row breaks
    // at most one of the two rules. "Ab1#x" has all classes but 5 characters, and the blanks
    // around it do not raise it to 6. For "Éabc1x" only the upper-case letter is reported missing,
    // so É itself counts as the special character.
    const Fall faelle[] = {
        {u"abcdef"_s, false, {}, kopf + u" Grossbuchstabe fehlt\r Ziffer fehlt\r Sonderzeichen fehlt\r"_s},
        {u"Ab1#xy"_s, true, {}, {}},
        {u"Ab1#x"_s, false, u" Mindestlänge Passwort  6 Stellen. \r"_s, {}},
        {u"  Ab1#x  "_s, false, u" Mindestlänge Passwort  6 Stellen. \r"_s, {}}, // trimmed first
        {u"ÄÖÜäöü"_s, false, {}, kopf + u" Ziffer fehlt\r Sonderzeichen fehlt\r"_s},
        {u"Öß1abc"_s, true, {}, {}},  // ß is a special character
        {u"ABCDEF1!"_s, false, {}, kopf + u" Kleinbuchstabe fehlt\r"_s},
        {u"Éabc1x"_s, false, {}, kopf + u" Grossbuchstabe fehlt\r"_s}, // É is no upper-case letter of the rule
        {u"Abc de1"_s, true, {}, {}}, // the inner blank is special
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        ui.clear();
        EXPECT_EQ(glPasswortRegeln(f.text), f.gut);
        EXPECT_EQ(texte(ui), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(ui.notices(), f.hinweis.isEmpty() ? QStringList() : QStringList{f.hinweis});
    }
    setProjektUmgebung(nullptr);
}

// ---- the hand-over to a started program --------------------------------------------------------

int rohrMit(const QByteArray &inhalt, bool offenLassen = false, int *schreibende = nullptr)
{
    // Returns the reading end of a pipe that already holds the content. Everything is written
    // before anybody reads, so the content must fit into the pipe's buffer, or the write would
    // block.
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    EXPECT_EQ(::write(fds[1], inhalt.constData(), static_cast<size_t>(inhalt.size())), inhalt.size());
    // Closing the writing end is what lets the reader see the end of the data. If it stays open,
    // the caller gets the descriptor and must close it.
    if (offenLassen && schreibende)
        *schreibende = fds[1];
    else
        ::close(fds[1]);
    return fds[0];
}

TEST(Uebergabe, ThePasswordIsReadFromTheChannelOnlyWithTheTwoArgumentsAndItsFirstLine)
{
    const QStringList zwei = {u"MEIER"_s, u"X:\\bauhof\\"_s};
    struct Fall {
        const char *was;
        QByteArray kanal;
        QString passwort;
    };
    // The channel holds a fixed marker line and then the password, each with its line end. A
    // missing marker or line end gives no password, so "Gehe" is not taken for a whole one. In the
    // UTF-8 row the literal is split before the "1", because the compiler would otherwise read
    // that digit as part of the hex escape.
    const Fall faelle[] = {
        {"the password", "VAZIDO-ANMELDUNG\nGe heim!\n", u"Ge heim!"_s},
        {"UTF-8", "VAZIDO-ANMELDUNG\n\xc3\xa4\xc3\x9f" "1\n", u"äß1"_s},
        {"empty channel", "", {}},
        {"another program's bytes", "hallo\nwelt\n", {}},
        {"cut off before its line end", "VAZIDO-ANMELDUNG\nGehe", {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const auto u = glUebergabeLesen(zwei, rohrMit(f.kanal));
        // Even without a usable password there is a result with user id and folder. Only a wrong
        // number of arguments gives none.
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->kennwort, u"MEIER"_s);
        EXPECT_EQ(u->ordner, u"X:\\bauhof\\"_s);
        EXPECT_EQ(u->passwort, f.passwort);
    }
    for (const QStringList &args : {QStringList{}, QStringList{u"MEIER"_s}, QStringList{u"a"_s, u"b"_s, u"c"_s}}) {
        // The channel holds a valid password, so the refusal can only come from the number of
        // arguments. The test closes the descriptor itself in this case.
        const int fd = rohrMit("VAZIDO-ANMELDUNG\npw\n");
        EXPECT_FALSE(glUebergabeLesen(args, fd).has_value());
        ::close(fd);
    }
    // a channel whose writer never ends gives no password once the time is up
    int schreiben = -1;
    // The writing end stays open, so the reader never sees an end of the data. Only the short
    // limit passed below lets the call return.
    const int fd = rohrMit("", true, &schreiben);
    const auto u = glUebergabeLesen(zwei, fd, 50);
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->passwort, QString());
    ::close(schreiben);
}

TEST(Uebergabe, AStartedProgramGetsUserIdAndFolderAsArgumentsAndThePasswordOnlyOnItsInput)
{
    ui::ScriptedInteraction ui;
    ui.install();
    projektumgebung env;
    setProjektUmgebung(&env);
    test::TempDir dir;
    env.set(u"prgpfad"_s, dir.path());
    // The script stands in for the started program and records its command line and its input. $2
    // is the handed-over folder. The input goes to a temporary file that is renamed at the end, so
    // "kanal" exists only once it is complete.
    const QString programm = dir.write(u"vr_system"_s,
                                       "#!/bin/sh\n"
                                       "cat /proc/$$/cmdline > \"$2/kommandozeile\"\n"
                                       "cat > \"$2/kanal.tmp\"\n"
                                       "mv \"$2/kanal.tmp\" \"$2/kanal\"\n");
    ASSERT_TRUE(QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Waits up to 60 seconds for a file the other process creates, looking every 20 milliseconds.
    // When the time runs out, opening the file fails and the test reports its name.
    auto warten = [&](const QString &datei) {
        QDeadlineTimer frist(60000);
        while (!QFile::exists(datei) && !frist.hasExpired())
            QThread::msleep(20);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        return f.readAll();
    };

    pid_t pid = 0;
    ASSERT_TRUE(glProgrammMitAnmeldungStarten(programm, u"MEIER"_s, u"Ge#heim1"_s, dir.path(), &pid));
    EXPECT_GT(pid, 0);
    EXPECT_EQ(warten(dir.file(u"kanal"_s)), QByteArray("VAZIDO-ANMELDUNG\nGe#heim1\n"));
    // Read only after "kanal" has appeared. The script writes the command line first, so this file
    // is complete by then.
    const QByteArray kommandozeile = warten(dir.file(u"kommandozeile"_s));
    EXPECT_TRUE(kommandozeile.contains("MEIER"));
    EXPECT_TRUE(kommandozeile.contains(dir.path().toLocal8Bit()));
    EXPECT_FALSE(kommandozeile.contains("Ge#heim1")) << "never on the command line";
    EXPECT_TRUE(ui.shown().isEmpty());

    // a user logged in by the account name hands over no password: the channel stays empty
    QFile::remove(dir.file(u"kanal"_s));
    // The earlier "kanal" was removed, so the wait can only end with the file of this second run.
    // Its being empty also shows that the channel was closed, since cat would otherwise not
    // finish.
    ASSERT_TRUE(glProgrammMitAnmeldungStarten(programm, u"MEIER"_s, QString(), dir.path()));
    EXPECT_EQ(warten(dir.file(u"kanal"_s)), QByteArray());

    // a missing program is reported
    EXPECT_FALSE(glProgrammMitAnmeldungStarten(dir.file(u"fehlt"_s), u"MEIER"_s, u"pw"_s, dir.path()));
    EXPECT_EQ(ui.shown().size(), 1);
    setProjektUmgebung(nullptr);
}

TEST(Uebergabe, TheAccountNameIsTheProcessUsersNotTheEnvironments)
{
    // The variable is given a false value to show that the name does not come from the
    // environment.
    const QByteArray vorher = qgetenv("USERNAME");
    qputenv("USERNAME", "jemand-anderes");
    EXPECT_NE(glKontoName(), u"jemand-anderes"_s);
    EXPECT_FALSE(glKontoName().isEmpty());
    // qgetenv gives a null array for an unset variable and an empty one for a variable without
    // content. The difference is kept, so later tests find the environment as it was.
    if (vorher.isNull())
        qunsetenv("USERNAME");
    else
        qputenv("USERNAME", vorher);
}

} // namespace
