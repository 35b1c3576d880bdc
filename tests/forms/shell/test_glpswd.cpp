/*
 * Tests the login form in its classic and strict modes, driven by scripted steps or by simulated
 * keystrokes on a shown window. The classic tests pass no database and compare the settings
 * kennwort and passwort before and after the form has run; the strict tests work on a seeded
 * gluser table, once per database engine, and also read the stored pwkrypt back. A step has to be
 * registered before glpswdAnzeigen is called, because that call runs the form to its end and the
 * results are compared afterwards. The screen tests swap in a widget runner and put the scripted
 * one back when they are done.
 */
#include "forms/shell/glpswd.h"
#include "platform/core/password.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/glutil/gllogin.h"
#include "tests/forms/formtest.h"
#include "tests/support/dbsession.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vz;
using namespace vz::ui;
using namespace Qt::StringLiterals;

namespace {

// The reference form of dynamic_cast throws std::bad_cast when the runner hands over another form,
// so a step cannot go on with the wrong type.
glpswd &alsLogin(Form &f) { return dynamic_cast<glpswd &>(f); }

// Fills both fields with setText, which sends no keys and moves no focus, so the test itself
// decides when a field counts as left or a button as pressed.
void eintragen(glpswd &form, const QString &kennwort, const QString &passwort)
{
    form.getKennwort->setText(kennwort);
    form.getPasswort->setText(passwort);
}

// ---- classic mode -------------------------------------------------------------------

class GlpswdKlassisch : public test::FormTest {
protected:
    // The start values differ from everything the tests enter, so a setting left alone can be told
    // from one the form has written or emptied.
    void SetUp() override
    {
        test::FormTest::SetUp();
        env.set(u"kennwort"_s, u"VORHER"_s);
        env.set(u"passwort"_s, u"ALT"_s);
    }
};

// The form is built and prepared but not shown, so these are the values prepare leaves behind
// without any event processing.
TEST_F(GlpswdKlassisch, TheSmallFormShowsUserIdPasswordAndTheTwoButtons)
{
    glpswd form;
    ASSERT_TRUE(form.prepare());
    EXPECT_EQ(form.caption(), u"Passworteingabe"_s);
    EXPECT_EQ(form.objectName(), u"frmKennworteingabe"_s);
    EXPECT_EQ(form.formName(), u"glpswd"_s);
    EXPECT_TRUE(form.isModal());
    const Qt::WindowFlags flags = form.windowFlags();
    // The three hints are masked together: one of them set is enough to make the result non-zero
    // and fail the test.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form.streng());
    EXPECT_EQ(form.labBenutzer->text(), u"Benutzer"_s);
    EXPECT_EQ(form.labPasswort->text(), u"Passwort"_s);
    EXPECT_EQ(form.butWeiter->text(), u"&Weiter"_s);
    EXPECT_EQ(form.butAbbrechen->text(), u"A&bbrechen"_s);
    // Both entries take at most 10 characters here; in strict mode the password field takes 15.
    EXPECT_EQ(form.getKennwort->maxLength(), 10);
    EXPECT_EQ(form.getPasswort->maxLength(), 10);
    EXPECT_EQ(form.getPasswort->echoMode(), QLineEdit::Password);
    // isHidden, not isVisible: children of a window that was not shown are never visible, while
    // isHidden is true only for those hidden explicitly.
    for (QWidget *w : {static_cast<QWidget *>(form.labStatus), static_cast<QWidget *>(form.getPwNeu),
                       static_cast<QWidget *>(form.getPwNeuWdh), static_cast<QWidget *>(form.CmdPwkrypt)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

// Three tries in one open form: an empty user id, a password of blanks, then both filled. The two
// refusals give one message each, in the order compared after the run, and the third try closes
// the form.
TEST_F(GlpswdKlassisch, WeiterWritesBothEntriesOnlyWhenBothAreFilled)
{
    runner.onForm(u"glpswd"_s, [this](Form &f) {
        glpswd &form = alsLogin(f);
        EXPECT_TRUE(form.getKennwort->text().isEmpty()) << "the fields start empty";
        eintragen(form, u""_s, u"X"_s);
        form.Weiter();
        // Two blanks count as no password, although the field is not empty.
        eintragen(form, u"MEIER"_s, u"  "_s);
        form.Weiter();
        EXPECT_FALSE(form.isClosed());
        // Read while the form is still open: a refused try must not write anything, not even the
        // valid user id MEIER of the second one.
        EXPECT_EQ(env.text(u"kennwort"_s), u"VORHER"_s);
        eintragen(form, u"MEIER"_s, u"GEHEIM"_s);
        form.Weiter();
        EXPECT_TRUE(form.isClosed());
    });
    glpswdAnzeigen({});
    EXPECT_EQ(gezeigt(), (QStringList{u"Sie müssen einen gültigen Benutzer eingeben !"_s,
                                      u"Sie müssen ein gültiges Passwort eingeben !"_s}));
    EXPECT_EQ(ui.shown().first().box.title, u"Fehler"_s);
    EXPECT_EQ(env.text(u"kennwort"_s), u"MEIER"_s);
    EXPECT_EQ(env.text(u"passwort"_s), u"GEHEIM"_s);
}

// The two ways out leave different traces: Abbrechen overwrites the user id with an empty value,
// Escape keeps both settings as they were.
TEST_F(GlpswdKlassisch, AbbrechenEmptiesTheUserIdAndEscapeLeavesIt)
{
    runner.onForm(u"glpswd"_s, [](Form &f) { alsLogin(f).butAbbrechen->click(); });
    glpswdAnzeigen({});
    EXPECT_EQ(env.text(u"kennwort"_s), QString());

    // The first run has emptied the user id, so the start values are needed again before Escape
    // can be shown to keep them.
    env.set(u"kennwort"_s, u"VORHER"_s);
    env.set(u"passwort"_s, u"ALT"_s);
    // The step fills both fields but presses nothing, so valid entries are on the form when it is
    // escaped and must be dropped.
    runner.onForm(u"glpswd"_s, [](Form &f) { eintragen(alsLogin(f), u"ANDERER"_s, u"PW"_s); });
    glpswdAnzeigen({}); // the runner escapes the form left open
    EXPECT_EQ(env.text(u"kennwort"_s), u"VORHER"_s);
    EXPECT_EQ(env.text(u"passwort"_s), u"ALT"_s);
}

// Keeps the start values of the classic fixture but runs the forms as widgets, so that focus
// changes, key handling and the conversion to upper case take part.
class GlpswdAmBildschirm : public GlpswdKlassisch {
protected:
    void SetUp() override
    {
        GlpswdKlassisch::SetUp();
        setFormRunner(&widgets);
    }
    void TearDown() override
    {
        // widgets is destroyed with this fixture, so the installed pointer goes back to the
        // scripted runner before the base is torn down.
        setFormRunner(&runner);
        GlpswdKlassisch::TearDown();
    }
    WidgetFormRunner widgets;
};

TEST_F(GlpswdAmBildschirm, TypedEntriesBecomeUpperCaseAndLeavingThePasswordPressesWeiter)
{
    // Shows that the callback really ran; if the form never appeared, its checks would be skipped
    // without a trace.
    bool geprueft = false;
    // The keystrokes are registered beforehand and run once the form is on the screen, because
    // glpswdAnzeigen does not return until it is closed.
    test::sobaldGezeigt<glpswd>([&](glpswd &form) {
        EXPECT_TRUE(form.focusWidget() == form.getKennwort);
        test::tippen(form.getKennwort, u"meier"_s);
        EXPECT_EQ(form.getKennwort->text(), u"MEIER"_s);
        test::taste(form.getKennwort, Qt::Key_Tab);
        EXPECT_TRUE(form.focusWidget() == form.getPasswort);
        test::tippen(form.getPasswort, u"geh1m"_s);
        EXPECT_EQ(form.getPasswort->text(), u"GEH1M"_s);
        // Set before the last key, since Return leaves the password field, which presses Weiter
        // and closes the form.
        geprueft = true;
        test::taste(form.getPasswort, Qt::Key_Return);
    });
    glpswdAnzeigen({});
    EXPECT_TRUE(geprueft);
    EXPECT_EQ(env.text(u"kennwort"_s), u"MEIER"_s);
    EXPECT_EQ(env.text(u"passwort"_s), u"GEH1M"_s);
}

// Return in the empty password field reports the missing user id and jumps to it; the button then
// reports the missing password and jumps there. That makes the two messages counted at the end, so
// Escape must not add a third.
TEST_F(GlpswdAmBildschirm, AnEmptyEntryPutsTheCursorIntoItsField)
{
    test::sobaldGezeigt<glpswd>([&](glpswd &form) {
        form.getPasswort->setFocus();
        test::taste(form.getPasswort, Qt::Key_Return); // leaving presses Weiter: no user id
        EXPECT_TRUE(form.focusWidget() == form.getKennwort);
        test::tippen(form.getKennwort, u"meier"_s);
        form.butWeiter->click();
        EXPECT_TRUE(form.focusWidget() == form.getPasswort);
        // Ends the blocking call. MEIER is in its field by now but must not reach the setting.
        test::taste(form.getPasswort, Qt::Key_Escape);
    });
    glpswdAnzeigen({});
    EXPECT_EQ(gezeigt().size(), 2);
    EXPECT_EQ(env.text(u"kennwort"_s), u"VORHER"_s) << "Escape";
}

// The box takes its size from its layout when it is first shown; with the
// setting `resize` "1" its captions, fields and buttons still read at the
// size of the other forms' controls, in both modes.
TEST_F(GlpswdAmBildschirm, CaptionsFieldsAndButtonsKeepTheFontSizeOfTheOtherForms)
{
    env.set(u"resize"_s, u"1"_s);
    // The setting pwkrypt picks the mode: "0" gives the classic form, "1" the strict one, here
    // opened without a database.
    for (const char *pwkrypt : {"0", "1"}) {
        SCOPED_TRACE(pwkrypt);
        env.set(u"pwkrypt"_s, QString::fromLatin1(pwkrypt));
        bool geprueft = false;
        test::sobaldGezeigt<glpswd>([&](glpswd &form) {
            // Lets pending layout and resize events run first, so that the fonts are compared
            // after the form has taken its size.
            QApplication::processEvents();
            // labStatus and CmdPwkrypt are hidden in the classic pass, but their fonts are
            // compared in both.
            for (QWidget *w : std::initializer_list<QWidget *>{form.labBenutzer, form.getKennwort, form.labPasswort,
                                                               form.getPasswort, form.butWeiter, form.butAbbrechen,
                                                               form.labStatus, form.CmdPwkrypt}) {
                // QFontInfo tells the size really used, so fonts set in points and in pixels can
                // be compared; QApplication::font(w) is the default for a widget of that class.
                const QFontInfo ist(w->font());
                const QFontInfo soll(QApplication::font(w));
                EXPECT_EQ(ist.pixelSize(), soll.pixelSize()) << w->objectName().toStdString();
            }
            // The right font would still be cut off in a squeezed field, so the field must be at
            // least one text line high.
            EXPECT_GE(form.getKennwort->height(), QFontMetrics(QApplication::font(form.getKennwort)).height());
            geprueft = true;
            test::taste(form.getKennwort, Qt::Key_Escape);
        });
        glpswdAnzeigen({});
        EXPECT_TRUE(geprueft);
    }
}

// ---- strict mode ----------------------------------------------------------------------

class GlpswdStreng : public test::DbSessionTest {
protected:
    // Both password columns are 128 wide because they take hashes; passwort also still holds a
    // clear value in one of the seeded rows.
    const char *dictionary() const override
    {
        return "table gluser\nkind shared\nfield user_nr C 10\nfield passwort C 128\nfield pwkrypt C 128\n"
               "field deaktiv L\ntag user_1 user_nr\nend\n";
    }
    // Three starting points: NEU has a hashed password from the administrator, ALT the same word
    // in clear, and neither has a pwkrypt, so both must choose a password. EIGEN already has its
    // own one in pwkrypt.
    QList<db::SeedRows> seeds() const override
    {
        return {{u"gluser"_s,
                 {db::RowValues{{u"user_nr"_s, u"NEU"_s}, {u"passwort"_s, glPasswortHash(u"start"_s)}},
                  db::RowValues{{u"user_nr"_s, u"ALT"_s}, {u"passwort"_s, u"START"_s}},
                  db::RowValues{{u"user_nr"_s, u"EIGEN"_s},
                                {u"passwort"_s, glPasswortHash(u"start"_s)},
                                {u"pwkrypt"_s, glPwkryptHash(u"Mein#Pw1"_s)}}}}};
    }
    void SetUp() override
    {
        test::DbSessionTest::SetUp();
        // A skip or a fatal failure in the base only returns from that function, so it has to be
        // asked for here; without a session the rest makes no sense.
        if (IsSkipped() || HasFatalFailure())
            return;
        setProjektUmgebung(&env);
        env.set(u"pwkrypt"_s, u"1"_s);
        // The administrator exists only in these two settings, not as a row of gluser, and his
        // password is kept as a hash.
        env.set(u"standardkennwort"_s, u"ADMIN"_s);
        env.set(u"standardpasswort"_s, hashPassword(u"Adm1n!"_s));
        runner.install();
        text.install();
    }
    void TearDown() override
    {
        // env is a member of this fixture, so the global pointer to it must be gone before the
        // fixture is destroyed.
        setProjektUmgebung(nullptr);
        test::DbSessionTest::TearDown();
    }
    QStringList gezeigt() const
    {
        QStringList out;
        for (const auto &s : const_cast<GlpswdStreng *>(this)->interaction().shown())
            out.append(s.box.text);
        return out;
    }
    // Reads the stored value from the table itself, past the form. A missing row, an empty column
    // and a failed query all give an empty string, but the failed query also fails the test.
    // Trimming keeps padding of the column out of the comparison.
    QString pwkrypt(const QString &nr)
    {
        auto r = session().query(db::Query(u"SELECT \"pwkrypt\" FROM {gluser} WHERE \"user_nr\" = ?"_s, {nr}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toString().trimmed() : QString();
    }
    // Registers the step and runs the form on the test's database. It returns after the form has
    // closed, so checks placed behind it see the final settings and rows.
    void mitFormular(ScriptedFormRunner::Step step)
    {
        runner.onForm(u"glpswd"_s, std::move(step));
        glpswdAnzeigen(databasePtr());
    }

    projektumgebung env;
    ScriptedFormRunner runner;
    RecordingTransientText text;
};

TEST_P(GlpswdStreng, TheWiderFormShowsEveryMemberAndThePasswordKeepsItsCase)
{
    glpswd form(databasePtr());
    ASSERT_TRUE(form.prepare());
    EXPECT_TRUE(form.streng());
    EXPECT_EQ(form.getPasswort->maxLength(), 15);
    EXPECT_TRUE(form.getPasswort->font().bold());
    EXPECT_EQ(form.labStatus->text(), QString()) << "emptied at start";
    EXPECT_FALSE(form.labStatus->isHidden());
    // The new password fields start locked and are opened once the current password has been
    // accepted.
    EXPECT_FALSE(form.getPwNeu->isEnabled());
    EXPECT_FALSE(form.getPwNeuWdh->isEnabled());
    EXPECT_EQ(form.getPwNeu->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.labPwNeu->text(), u"Passwort Neu"_s);
    EXPECT_EQ(form.labWiederholung->text(), u"Wiederholung"_s);
    EXPECT_EQ(form.CmdPwkrypt->text(), u"&Passwort ändern"_s);
    EXPECT_EQ(form.CmdPwkrypt->toolTip(), u"Freischalten der Felder Passwort Neu und Wiederholung nach Eingabe von "
                                          "Benutzer und  derzeit gültigem Passwort"_s);
    // Typed, not set, so that a conversion of the keystrokes would show: aB stays aB, where the
    // classic form turns geh1m into GEH1M.
    test::tippen(form.getPasswort, u"aB"_s);
    EXPECT_EQ(form.getPasswort->text(), u"aB"_s);
}

// Goes through the forced change for users without a pwkrypt. Accepting the administrator's
// password raises pwneupflicht from 0 to 1, locks Weiter and CmdPwkrypt and opens the two new
// fields; the form closes when both hold the same accepted password.
TEST_P(GlpswdStreng, AUserWithoutAnOwnPasswordChoosesOneBeforeTheLoginGoesOn)
{
    for (const QString &nr : {u"NEU"_s, u"ALT"_s}) { // a hash and a clear value of an older row
        SCOPED_TRACE(nr.toStdString());
        // Messages pile up over the whole test, so without clearing them the counts for ALT would
        // include those of NEU.
        interaction().clear();
        text.clear();
        mitFormular([&](Form &f) {
            glpswd &form = alsLogin(f);
            form.getKennwort->setText(nr);
            EXPECT_TRUE(form.KennwortVerlassen());
            EXPECT_EQ(form.labStatus->text(), u"Neues Passwort ist erforderlich"_s);

            form.getPasswort->setText(u"falsch"_s);
            EXPECT_FALSE(form.PasswortVerlassen());
            EXPECT_EQ(form.getPasswort->text(), QString()) << "a wrong password is emptied";
            EXPECT_EQ(form.pwneupflicht, 0);

            form.getPasswort->setText(u"StArT"_s); // the administrator's password ignores case
            form.butWeiter->click();               // the button cannot skip the new password
            EXPECT_FALSE(form.isClosed());
            EXPECT_EQ(form.labStatus->text(), u"Neues Passwort ist erforderlich!"_s);
            EXPECT_EQ(form.pwneupflicht, 1);
            EXPECT_FALSE(form.butWeiter->isEnabled());
            EXPECT_FALSE(form.CmdPwkrypt->isEnabled());
            EXPECT_TRUE(form.getPwNeu->isEnabled());
            EXPECT_TRUE(form.getPwNeuWdh->isEnabled());

            // Six characters are long enough, but there is no capital letter, so the entry is
            // refused, emptied and reported as a notice.
            form.getPwNeu->setText(u"abcdef"_s);
            EXPECT_FALSE(form.PwNeuVerlassen());
            EXPECT_EQ(form.getPwNeu->text(), QString());
            form.getPwNeu->setText(u"Ab1#xy"_s);
            EXPECT_TRUE(form.PwNeuVerlassen());
            // One letter off, z for y: this gives the message box, and unlike a refused new
            // password both entries are kept.
            form.getPwNeuWdh->setText(u"Ab1#xz"_s);
            EXPECT_FALSE(form.PwNeuWdhVerlassen());
            EXPECT_EQ(form.getPwNeu->text(), u"Ab1#xy"_s) << "both entries stay";
            EXPECT_EQ(form.getPwNeuWdh->text(), u"Ab1#xz"_s);
            EXPECT_FALSE(form.isClosed());
            // The leading blank is dropped before the comparison, so this equals Ab1#xy, and the
            // blank does not reach the stored hash either.
            form.getPwNeuWdh->setText(u" Ab1#xy"_s);
            form.PwNeuWdhVerlassen();
            EXPECT_TRUE(form.isClosed());
        });
        // Only the mismatch shows up here; the missing capital was recorded separately among the
        // notices.
        EXPECT_EQ(gezeigt(), QStringList{u"Passwort Neu und Wiederhohlung sind nicht identisch"_s});
        ASSERT_EQ(interaction().notices().size(), 1);
        EXPECT_TRUE(interaction().notices().first().contains(u" Grossbuchstabe fehlt"_s));
        EXPECT_EQ(env.text(u"kennwort"_s), nr);
        EXPECT_EQ(env.text(u"passwort"_s), u"Ab1#xy"_s);
        EXPECT_TRUE(glPwkryptPasst(pwkrypt(nr), u"Ab1#xy"_s)) << "stored at once, as a hash";
        EXPECT_TRUE(isPasswordHash(pwkrypt(nr)));
    }
}

// No button is pressed: leaving the field with the right password closes the form. The first try
// differs from Mein#Pw1 only in case, so a user's own password is case-sensitive, unlike the one
// from the administrator.
TEST_P(GlpswdStreng, TheOwnPasswordLogsInOnLeavingAndAWrongOneIsEmptiedSilently)
{
    mitFormular([](Form &f) {
        glpswd &form = alsLogin(f);
        form.getKennwort->setText(u"EIGEN"_s);
        EXPECT_TRUE(form.KennwortVerlassen());
        EXPECT_EQ(form.labStatus->text(), QString());
        form.getPasswort->setText(u"mein#pw1"_s);
        EXPECT_FALSE(form.PasswortVerlassen());
        EXPECT_EQ(form.getPasswort->text(), QString());
        form.getPasswort->setText(u"Mein#Pw1"_s);
        form.PasswortVerlassen();
        EXPECT_TRUE(form.isClosed());
    });
    EXPECT_TRUE(gezeigt().isEmpty());
    EXPECT_EQ(env.text(u"passwort"_s), u"Mein#Pw1"_s);
}

TEST_P(GlpswdStreng, ChangingTheOwnPasswordNeedsTheCurrentOneOfTheSameUser)
{
    mitFormular([&](Form &f) {
        glpswd &form = alsLogin(f);
        // Pressed before anything is entered, the button only switches the mode: pwneupflicht
        // becomes 2, for a change by choice, and the new fields stay locked until the current
        // password has been checked.
        form.CmdPwkrypt->click();
        EXPECT_EQ(form.labStatus->text(), u"Passwort ändern eingeschaltet"_s);
        EXPECT_EQ(form.pwneupflicht, 2);
        EXPECT_FALSE(form.butWeiter->isEnabled());
        EXPECT_TRUE(form.labPwNeu->font().bold());
        EXPECT_TRUE(form.labWiederholung->font().bold());
        EXPECT_FALSE(form.getPwNeu->isEnabled());

        eintragen(form, u"EIGEN"_s, u"Mein#Pw1"_s);
        // False does not mean a wrong password here: it was accepted, but instead of logging in
        // the form stays open and unlocks the new fields.
        EXPECT_FALSE(form.PasswortVerlassen());
        EXPECT_FALSE(form.isClosed());
        EXPECT_TRUE(form.getPwNeu->isEnabled());

        // another user id typed now: the test of the password no longer holds
        form.getKennwort->setFocus();
        // One typed letter is enough to lock the fields again; otherwise the password proved for
        // EIGEN would allow a change for another user id.
        test::tippen(form.getKennwort, u"X"_s);
        EXPECT_FALSE(form.getPwNeu->isEnabled());
        // setText also works on a locked field, so both entries are filled and equal, and the form
        // must still refuse them because the user id has changed since the check.
        form.getPwNeu->setText(u"Neu#Pw22"_s);
        form.getPwNeuWdh->setText(u"Neu#Pw22"_s);
        form.PwNeuWdhVerlassen();
        EXPECT_FALSE(form.isClosed());

        // Entering the right pair again repeats the check, and the change can then be finished.
        eintragen(form, u"EIGEN"_s, u"Mein#Pw1"_s);
        form.PasswortVerlassen();
        form.getPwNeu->setText(u"Neu#Pw22"_s);
        EXPECT_TRUE(form.PwNeuVerlassen());
        form.getPwNeuWdh->setText(u"Neu#Pw22"_s);
        form.PwNeuWdhVerlassen();
        EXPECT_TRUE(form.isClosed());
    });
    EXPECT_TRUE(glPwkryptPasst(pwkrypt(u"EIGEN"_s), u"Neu#Pw22"_s));
    EXPECT_EQ(pwkrypt(u"NEU"_s), QString()) << "no other row is touched";
    EXPECT_EQ(env.text(u"passwort"_s), u"Neu#Pw22"_s);
}

// ADMIN has no row in gluser, hence the one message, but the password matches standardpasswort and
// the user id is kept. Leaving the field does not close the form as it does for EIGEN; that takes
// Weiter.
TEST_P(GlpswdStreng, TheAdministratorIsNoUserButHisPasswordPassesTheForm)
{
    mitFormular([](Form &f) {
        glpswd &form = alsLogin(f);
        form.getKennwort->setText(u"ADMIN"_s);
        form.KennwortVerlassen();
        form.getPasswort->setText(u"Adm1n!"_s);
        EXPECT_TRUE(form.PasswortVerlassen());
        EXPECT_FALSE(form.isClosed());
        EXPECT_EQ(form.getKennwort->text(), u"ADMIN"_s);
        form.butWeiter->click();
        EXPECT_TRUE(form.isClosed());
    });
    EXPECT_EQ(gezeigt(), QStringList{u"Benutzer kann nicht gelesen werden!"_s});
    EXPECT_EQ(env.text(u"kennwort"_s), u"ADMIN"_s);

    // an unknown user id is emptied when the password is left
    interaction().clear();
    // The step leaves the form open, so the runner escapes it. The unknown user id is emptied
    // without a message, although PasswortVerlassen returns true.
    mitFormular([](Form &f) {
        glpswd &form = alsLogin(f);
        eintragen(form, u"NIEMAND"_s, u"x"_s);
        EXPECT_TRUE(form.PasswortVerlassen());
        EXPECT_EQ(form.getKennwort->text(), QString());
        EXPECT_FALSE(form.isClosed());
    });
    EXPECT_TRUE(gezeigt().isEmpty());
}

// The forced change for NEU once more, now by keys alone. The user id is typed in small letters
// and still becomes NEU, while the passwords keep their case.
TEST_P(GlpswdStreng, OnScreenTheCursorFollowsTheNewPasswordSteps)
{
    WidgetFormRunner widgets;
    setFormRunner(&widgets);
    bool bisZumEnde = false;
    test::sobaldGezeigt<glpswd>([&](glpswd &form) {
        test::tippen(form.getKennwort, u"neu"_s);
        test::taste(form.getKennwort, Qt::Key_Return);
        EXPECT_TRUE(form.focusWidget() == form.getPasswort);
        test::tippen(form.getPasswort, u"start"_s);
        test::taste(form.getPasswort, Qt::Key_Tab);
        EXPECT_TRUE(form.focusWidget() == form.getPwNeu);
        // Five characters, one short of the minimum of 6, which gives the single message compared
        // at the end.
        test::tippen(form.getPwNeu, u"Ab1#x"_s);
        test::taste(form.getPwNeu, Qt::Key_Tab);
        EXPECT_TRUE(form.focusWidget() == form.getPwNeu) << "a refused new password keeps the cursor";
        // The refused entry was emptied; otherwise the field would now hold Ab1#xAb1#xy and the
        // repetition could not match.
        test::tippen(form.getPwNeu, u"Ab1#xy"_s);
        test::taste(form.getPwNeu, Qt::Key_Tab);
        EXPECT_TRUE(form.focusWidget() == form.getPwNeuWdh);
        test::tippen(form.getPwNeuWdh, u"Ab1#xy"_s);
        bisZumEnde = true;
        test::taste(form.getPwNeuWdh, Qt::Key_Return);
    });
    glpswdAnzeigen(databasePtr());
    // widgets is local to this test, so the scripted runner must be back in place before it goes
    // out of scope.
    setFormRunner(&runner);
    EXPECT_TRUE(bisZumEnde);
    EXPECT_EQ(gezeigt(), QStringList{u" Mindestlänge Passwort  6 Stellen. \r"_s});
    EXPECT_EQ(env.text(u"kennwort"_s), u"NEU"_s);
    EXPECT_TRUE(glPwkryptPasst(pwkrypt(u"NEU"_s), u"Ab1#xy"_s));
}

// Runs each strict test once per engine; engineName supplies the suffix that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, GlpswdStreng, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

} // namespace
