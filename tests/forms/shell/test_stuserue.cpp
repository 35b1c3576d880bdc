// The user administration stuserue on both engines: showing users, new users
// and copies with their rights, the checks, passwords, deleting and handing a
// user's records over in one transaction, read-only access, the reset of
// personal passwords, the staff lookup and the flag for previous years.

#include "tests/forms/stusertest.h"

#include "klassen/projekt/suchenfeld.h"
#include "forms/shell/stuseruebevertreter.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/password.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"

#include <QFile>
#include <QTest>
#include <QTreeView>

using namespace vz::test;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

namespace {

// Common helpers for the user administration. Tests change the form's fields through these or
// directly and then look into the tables over the fixture's own connection, so a form that only
// displays a value without saving it is found out.
class Benutzerverwaltung : public StuserTest {
protected:
    std::unique_ptr<stuserue> form()
    {
        auto f = std::make_unique<stuserue>();
        // EXPECT is used because ASSERT returns without a value and so can't stand in a function
        // that returns one. A form that fails to open is still handed back.
        EXPECT_TRUE(oeffnen(*f));
        return f;
    }
    // Selects the user's row and shows him.
    static void zeigen(stuserue &f, const QString &nr)
    {
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, 1).trimmed() == nr) {
                // Setting the index only moves the selection; maskefuellen is called to bring that
                // user's data into the fields.
                f.oleListbox->setListIndex(i);
                f.maskefuellen();
                return;
            }
        // Reached only when no row matched. Without it the test would go on with whichever user
        // was shown before.
        ADD_FAILURE() << "no row for " << nr.toStdString();
    }
    static void eintragen(stuserue &f, const QString &nr, const QString &passwort, const QString &name1)
    {
        // Fills the three fields the checks look at. The values are set directly, not typed, so
        // lower-case input reaches the save as it stands.
        f.getUser_nr->setWert(nr);
        f.getPasswort->setWert(passwort);
        f.getName1->setWert(name1);
    }
    QStringList listeBenutzer(const stuserue &f) const
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out.append(f.oleListbox->CellText(i, 1));
        return out;
    }
    int anzahlBenutzer()
    {
        auto r = programm->query(vz::db::Query(u"SELECT count(*) FROM {gluser}"_s));
        // A failed query gives -1, which no expected count can equal, so it can't pass for an
        // empty table.
        return r && !r->rows.isEmpty() ? r->rows.front().front().toInt() : -1;
    }
    QString logbuch()
    {
        QFile f(QDir(folder().folder()).filePath(u"LOGBUCH.BIN"_s));
        // A log that does not exist yet reads as empty text; checks that something is absent from
        // it therefore pass as well.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }
    // A row naming `nr` in one of the tables whose records name a user.
    void verweis(const QString &tabelle, const QString &nr, int lfd = 1)
    {
        // The table decides which key column has to be filled besides user_nr. lfd goes into that
        // key, so calls with different numbers can put several records of one user into the same
        // table.
        vz::db::RowValues z{{u"user_nr"_s, nr}};
        if (tabelle == u"auftkopf")
            z.insert(u"auft_nr"_s, u"A%1"_s.arg(lfd));
        else if (tabelle == u"auftplan") {
            z.insert(u"auft_nr"_s, u"P%1"_s.arg(lfd));
            // A name that belongs to neither seeded user, so a replacement that changed only the
            // id and not the name would be noticed.
            z.insert(u"user_name"_s, u"Alt Name"_s);
        }
        else if (tabelle == u"auft")
            z.insert(u"anfrage_nr"_s, lfd);
        else if (tabelle == u"bestkopf")
            z.insert(u"best_nr"_s, lfd);
        else if (tabelle == u"liefkopf")
            z.insert(u"liefkopf_nr"_s, lfd);
        else if (tabelle == u"teli")
            z.insert(u"teli_nr"_s, u"T%1"_s.arg(lfd));
        else if (tabelle == u"rechkonr")
            z.insert(u"rgnr"_s, lfd);
        einfuegen(tabelle, z);
    }
    // The tables whose records can be handed to another user. Their order matters to the test that
    // locks liefkopf as the fifth. rechkonr is left out because an entry there can't be handed
    // over and has its own outcome.
    static inline const QStringList verweistabellen{u"auftkopf"_s, u"auftplan"_s, u"auft"_s,
                                                    u"bestkopf"_s, u"liefkopf"_s, u"teli"_s};
};

// Starts without any user, which the form must cope with by going straight into new mode.
class LeereBenutzerverwaltung : public Benutzerverwaltung {
protected:
    QList<vz::db::RowValues> benutzerZeilen() const override { return {}; }
};

// Gives the signed-in user read-only access to this form and full rights everywhere else.
class NurLesen : public Benutzerverwaltung {
protected:
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        // byte 5 names the position in the rights string that governs STUSERUE. Positions count
        // from 1, so it is index 4 in the string set up below.
        return {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STUSERUE"_s}, {u"byte"_s, 5}, {u"bez"_s, u"Benutzer"_s}}};
    }
    void SetUp() override
    {
        Benutzerverwaltung::SetUp();
        // A return or skip in the base SetUp ends only that function, so this one has to check for
        // itself before it touches the environment.
        if (IsSkipped() || HasFatalFailure())
            return;
        QString rechte(254, u'2');
        // The character 1 stands for read-only and 2 for full access; the form reports the same
        // figures in nStatus.
        rechte[4] = u'1';
        env.set(u"rechteprog"_s, rechte);
    }
};

} // namespace

// ---- showing -------------------------------------------------------------------------

TEST_P(Benutzerverwaltung, OpensOnTheFirstUserWithAnEmptyPasswordField)
{
    // Both updates run before the form is created, because it reads the list while opening.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {gluser} SET \"anrede\" = ?, \"netlogin\" = ?, \"email\" = ?, "
                                                 u"\"tel1\" = ?, \"pers_nr\" = ? WHERE \"user_nr\" = ?"_s,
                                                 {u"Frau"_s, u"ameier"_s, u"a@bauhof.de"_s, u"11"_s, u"P1"_s, u"MEIER"_s}))
                    .ok());
    ASSERT_TRUE(
        programm->execute(vz::db::Query(u"UPDATE {gluser} SET \"deaktiv\" = ? WHERE \"user_nr\" = ?"_s, {true, u"SCHULZE"_s}))
            .ok());
    auto f = form();
    EXPECT_EQ(f->caption(), u"Benutzerverwaltung"_s);
    EXPECT_EQ(f->nStatus, 2);
    ASSERT_EQ(f->oleListbox->ListCount(), 2);
    const QStringList erste{u"MEIER"_s, u"Frau"_s, u"Meier, Anna"_s, u"ameier"_s, u"11"_s, u"a@bauhof.de"_s};
    // List columns start at 1 and the string list at 0, hence spalte - 1.
    for (int spalte = 1; spalte <= 6; ++spalte)
        EXPECT_EQ(f->oleListbox->CellText(0, spalte), erste.at(spalte - 1)) << spalte;
    EXPECT_EQ(f->oleListbox->TipsText(0), u"ameier a@bauhof.de"_s);
    EXPECT_FALSE(f->oleListbox->ListBackColor(0).isValid());
    EXPECT_EQ(f->oleListbox->ListBackColor(1), QColor(255, 200, 200)) << "a deactivated user";

    EXPECT_EQ(f->oleListbox->ListIndex(), 0);
    EXPECT_EQ(f->getUser_nr->text(), u"MEIER"_s);
    EXPECT_FALSE(f->getUser_nr->isEnabled());
    EXPECT_TRUE(f->getPasswort->text().isEmpty()) << "nothing of the stored password shows";
    // The lookup shows the staff number padded to 10 characters, one more blank and then the name.
    EXPECT_EQ(f->suchenPers->text(), u"P1         Becker, Bernd"_s);
    EXPECT_EQ(f->cModus, u"B"_s);
    EXPECT_EQ(f->labAendernNeu->caption(), u"Bearbeiten"_s);
    EXPECT_TRUE(f->chkVorjahre->wert().toBool());
    EXPECT_TRUE(f->butPasswort->isHidden()) << "only with setting pwkrypt 1";
    EXPECT_TRUE(f->labNurLesen->isHidden());
    for (cmdbutton *b : {f->butBearbeiten, f->butNeu, f->butKopieren, f->butSpeichern, f->butLoeschen, f->butRechte,
                         f->butVertreter, f->butParameter})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // SCHULZE has no staff number. An empty lookup still returns a key of full width, ten blanks,
    // and not an empty text.
    zeigen(*f, u"SCHULZE"_s);
    EXPECT_EQ(f->getName1->text(), u"Schulze"_s);
    EXPECT_TRUE(f->chkDeaktiv->wert().toBool());
    EXPECT_EQ(f->suchenPers->schluesselText(), QString(10, u' '));
    EXPECT_EQ(f->cboErsetzen->zeilenzahl(), 2);
    // Rows and columns of the combo box count from 1. Column 1 holds the name shown and column 2
    // the user id that a choice returns.
    EXPECT_EQ(f->cboErsetzen->liste(1, 1), u"Meier Anna"_s) << "sorted by surname";
    EXPECT_EQ(f->cboErsetzen->liste(1, 2), u"MEIER"_s);
    EXPECT_TRUE(f->cboErsetzen->wert().toString().isEmpty()) << "no replacement chosen";
}

TEST_P(LeereBenutzerverwaltung, AnEmptyUserTableOpensInNewModeWithSaveTheOnlyWayOn)
{
    auto f = form();
    EXPECT_EQ(f->oleListbox->ListCount(), 0);
    EXPECT_EQ(f->cModus, u"N"_s);
    EXPECT_EQ(f->labAendernNeu->caption(), u"Neu"_s);
    EXPECT_TRUE(f->getUser_nr->isEnabled());
    EXPECT_TRUE(f->butSpeichern->isEnabled());
    // All these actions need an existing user, so in an empty table only saving the first one may
    // lead on.
    for (cmdbutton *b : {f->butBearbeiten, f->butNeu, f->butKopieren, f->butLoeschen, f->butRechte, f->butVertreter,
                         f->butParameter})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Answers the question about the rights for the offices, which comes up because this user is
    // new and not a copy.
    interaction().answer(Answer::Yes);
    eintragen(*f, u"ERSTER"_s, u"start"_s, u"Erster"_s);
    f->speichern();
    EXPECT_EQ(listeBenutzer(*f), QStringList{u"ERSTER"_s});
    EXPECT_EQ(f->cModus, u"B"_s);
}

TEST_P(Benutzerverwaltung, ClicksAndKeysAsAPersonGivesThem)
{
    auto f = form();
    QTreeView *ansicht = f->oleListbox->ansicht();
    const QRect zeile = ansicht->visualRect(ansicht->model()->index(1, 0));
    ASSERT_TRUE(zeile.isValid());
    // The click goes to the real view, so the path from selection to filled fields is tested
    // without calling maskefuellen.
    QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, zeile.center());
    EXPECT_EQ(f->getUser_nr->text(), u"SCHULZE"_s) << "a click shows the user";
    QTest::keyClick(ansicht, Qt::Key_Up);
    EXPECT_EQ(f->getUser_nr->text(), u"MEIER"_s) << "so does a move with the arrow keys";

    f->getPasswort->setFocus();
    // Fourteen characters are typed and ten are kept, already in capitals: "neu1abcdefghij" ends
    // at the f.
    QTest::keyClicks(f->getPasswort, u"neu1abcdefghij"_s);
    EXPECT_EQ(f->getPasswort->text(), u"NEU1ABCDEF"_s) << "upper case, at most 10 characters";
    EXPECT_EQ(f->getPasswort->echoMode(), QLineEdit::Password);

    f->suchenPers->textfeld()->setFocus();
    QTest::keyClicks(f->suchenPers->textfeld(), u"P1"_s);
    QTest::keyClick(f->suchenPers->textfeld(), Qt::Key_Return);
    EXPECT_EQ(f->suchenPers->text(), u"P1         Becker, Bernd"_s);
    // Choosing a staff member overwrites the user's name fields; Meier becomes Becker on the form
    // before anything is saved.
    EXPECT_EQ(f->getName1->text(), u"Becker"_s);
    f->speichern();
    EXPECT_TRUE(glPasswortPasst(gespeichert(u"MEIER"_s, u"passwort"_s), u"NEU1ABCDEF"_s));
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"pers_nr"_s), u"P1"_s);
}

// ---- new users and copies -------------------------------------------------------------

TEST_P(Benutzerverwaltung, ANewUserGetsRightsUpToPosition244AndItsPasswordAsAHash)
{
    auto f = form();
    f->neu();
    EXPECT_EQ(f->cModus, u"N"_s);
    EXPECT_EQ(f->labAendernNeu->caption(), u"Neu"_s);
    EXPECT_TRUE(f->getUser_nr->isEnabled());
    EXPECT_TRUE(f->getName1->text().isEmpty());
    EXPECT_FALSE(f->butRechte->isEnabled());
    eintragen(*f, u"neu"_s, u"anfang"_s, u"Neumann"_s);
    f->getName2->setWert(u"Nina"_s);
    f->getZimmer->setWert(u"1.12"_s);
    interaction().answer(Answer::No);
    // One save both asks the question and writes the user. The answer decides only the works and
    // offices; the three general rights strings are filled either way.
    f->speichern();
    EXPECT_EQ(boxen(), QStringList{u"Soll dem Benutzer das Recht für jedes Amt zugeteilt werden?"_s});
    // The default answer is No, so a hasty Return does not hand out rights for all offices.
    EXPECT_EQ(interaction().shown().front().box.defaultAnswer, Answer::No);

    ASSERT_TRUE(gibtBenutzer(u"NEU"_s)) << "the id is stored in upper case";
    // 244 positions with full access and 10 blanks make up the field length of 254. The stored
    // value is padded to the same length before the comparison, so it doesn't matter whether
    // trailing blanks come back from the table.
    const QString erwartet = QString(244, u'2') + QString(10, u' ');
    for (const char *feld : {"rechteprog", "rechtefunk", "rechteausw"})
        EXPECT_EQ(gespeichertWert(u"NEU"_s, QString::fromLatin1(feld)).toString().leftJustified(254, u' '), erwartet)
            << feld;
    EXPECT_EQ(gespeichert(u"NEU"_s, u"rechteabam"_s), QString()) << "Nein: no offices";
    EXPECT_EQ(gespeichert(u"NEU"_s, u"rechtefirm"_s), QString()) << "Nein: no works";
    const QString hash = gespeichert(u"NEU"_s, u"passwort"_s);
    EXPECT_TRUE(vz::isPasswordHash(hash));
    EXPECT_FALSE(hash.contains(u"anfang"_s, Qt::CaseInsensitive));
    // The password was set as "anfang" and is checked in capitals: the hash has to fit the
    // spelling the password field produces when someone types.
    EXPECT_TRUE(glPasswortPasst(hash, u"ANFANG"_s));
    EXPECT_EQ(gespeichert(u"NEU"_s, u"zimmer"_s), u"1.12"_s);
    EXPECT_EQ(gespeichert(u"NEU"_s, u"pers_nr"_s), QString());

    // Sorted, NEU would stand between MEIER and SCHULZE. It is last because the save appends the
    // row and does not read the whole list again.
    EXPECT_EQ(listeBenutzer(*f), (QStringList{u"MEIER"_s, u"SCHULZE"_s, u"NEU"_s}));
    EXPECT_EQ(f->oleListbox->ListIndex(), 2) << "the new user is selected";
    EXPECT_EQ(f->cModus, u"B"_s);
    EXPECT_FALSE(f->getUser_nr->isEnabled());
    EXPECT_TRUE(f->getPasswort->text().isEmpty());
    EXPECT_EQ(f->cboErsetzen->zeilenzahl(), 3) << "the replacement list is read again";
}

TEST_P(Benutzerverwaltung, AnsweringJaGivesTheNewUserEveryWorksAndOfficeInKeyOrder)
{
    auto f = form();
    f->neu();
    eintragen(*f, u"NEU"_s, u"anfang"_s, u"Neumann"_s);
    interaction().answer(Answer::Yes);
    f->speichern();
    // Each key is padded to 10 characters and closed with a carriage return, in ascending order
    // and with one entry per line.
    EXPECT_EQ(gespeichertWert(u"NEU"_s, u"rechteabam"_s).toString(), u"A1        \rA2        \r"_s);
    EXPECT_EQ(gespeichertWert(u"NEU"_s, u"rechtefirm"_s).toString(), u"F1        \rF2        \r"_s);
}

TEST_P(Benutzerverwaltung, ACopyTakesTheFiveRightsFieldsUnchangedAndAsksNoQuestion)
{
    // An unusual pattern with blanks, a 1 and a 9. A copy that fell back on the standard rights
    // for new users, or tidied the string, would differ from it.
    QString prog(254, u' ');
    prog[0] = u'1';
    prog[9] = u'9';
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {gluser} SET \"rechteprog\" = ?, \"rechtefunk\" = ?, "
                                                 u"\"rechteausw\" = ?, \"rechtefirm\" = ?, \"rechteabam\" = ?, "
                                                 u"\"zimmer\" = ?, \"tel1\" = ?, \"email\" = ?, \"anlapfad\" = ?, "
                                                 u"\"netlogin\" = ?, \"anrede\" = ?, \"pers_nr\" = ? WHERE \"user_nr\" = ?"_s,
                                                 {prog, u"*"_s, u"0"_s, u"F2\r"_s, u""_s, u"2.01"_s, u"555"_s,
                                                  u"x@y.de"_s, u"\\\\srv\\anlagen"_s, u"meier"_s, u"Frau"_s, u"P1"_s,
                                                  u"MEIER"_s}))
                    .ok());
    auto f = form();
    f->kopieren();
    EXPECT_EQ(f->cModus, u"N"_s);
    // Copying runs in the same mode as a new user; only this caption tells the two apart.
    EXPECT_EQ(f->labAendernNeu->caption(), u"Kopieren"_s);
    EXPECT_TRUE(f->getUser_nr->isEnabled());
    // The fields have different classes, so each pointer is cast to the common base to form one
    // list. They are what identifies a person and must not pass to the copy, while room,
    // telephone, mail and folder are taken over.
    for (geteingabefeld *leer : {static_cast<geteingabefeld *>(f->getUser_nr), static_cast<geteingabefeld *>(f->getPasswort),
                                 static_cast<geteingabefeld *>(f->getNetlogin), static_cast<geteingabefeld *>(f->getAnrede),
                                 static_cast<geteingabefeld *>(f->getName1), static_cast<geteingabefeld *>(f->getName2)})
        EXPECT_TRUE(leer->text().isEmpty()) << leer->objectName().toStdString();
    EXPECT_TRUE(f->suchenPers->text().isEmpty());
    EXPECT_EQ(f->getZimmer->text(), u"2.01"_s);
    EXPECT_EQ(f->getTel1->text(), u"555"_s);
    EXPECT_EQ(f->getEmail->text(), u"x@y.de"_s);
    EXPECT_EQ(f->getAnlapfad->text(), u"\\\\srv\\anlagen"_s);
    EXPECT_FALSE(f->butKopieren->isEnabled());

    eintragen(*f, u"KOPIE"_s, u"zweit"_s, u"Kopie"_s);
    f->speichern();
    // The question about the offices is left out because those rights come from the copied user.
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    for (const char *feld : {"rechteprog", "rechtefunk", "rechteausw", "rechtefirm", "rechteabam"})
        EXPECT_EQ(gespeichertWert(u"KOPIE"_s, QString::fromLatin1(feld)),
                  gespeichertWert(u"MEIER"_s, QString::fromLatin1(feld)))
            << feld;
    EXPECT_EQ(gespeichert(u"KOPIE"_s, u"zimmer"_s), u"2.01"_s);
    EXPECT_EQ(gespeichert(u"KOPIE"_s, u"netlogin"_s), QString());
    // The staff number belongs to one person, so the copy starts without it although MEIER has P1.
    EXPECT_EQ(gespeichert(u"KOPIE"_s, u"pers_nr"_s), QString());
    EXPECT_TRUE(glPasswortPasst(gespeichert(u"KOPIE"_s, u"passwort"_s), u"ZWEIT"_s));
}

// ---- checks ------------------------------------------------------------------------------

TEST_P(Benutzerverwaltung, TheChecksRefuseInTheirOrderAndNothingIsWritten)
{
    // neu chooses between a new user and the one already shown; meldung is the single message
    // expected, even where several entries are wrong.
    struct Fall {
        bool neu;
        QString nr, passwort, name1;
        QString meldung;
    };
    // The second case has three things wrong and names only the existing id, so that check comes
    // first; it also finds MEIER in spite of small letters and a trailing blank. The last case
    // shows that an empty password is accepted for an existing user and only the missing surname
    // is refused.
    const Fall faelle[] = {
        {true, u"MEIER"_s, u"x"_s, u"Anders"_s, u"Es existiert bereits ein Benutzer mit diesem Namen!"_s},
        {true, u"meier "_s, u""_s, u""_s, u"Es existiert bereits ein Benutzer mit diesem Namen!"_s},
        {true, u"  "_s, u"x"_s, u"Name"_s, u"Es muss ein Benutzername angegeben werden!"_s},
        {true, u"NEU"_s, u"  "_s, u"Name"_s, u"Es muss ein Passwort angegeben werden!"_s},
        {true, u"NEU"_s, u"x"_s, u" "_s, u"Es muss ein Nachname angegeben werden!"_s},
        {false, u"MEIER"_s, u""_s, u""_s, u"Es muss ein Nachname angegeben werden!"_s},
    };
    auto f = form();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.meldung.toStdString() + " / " + fall.nr.toStdString());
        // Drops the boxes of the previous case, as the check below expects exactly one.
        interaction().clear();
        if (fall.neu)
            f->neu();
        else
            zeigen(*f, fall.nr);
        eintragen(*f, fall.nr, fall.passwort, fall.name1);
        f->speichern();
        EXPECT_EQ(boxen(), QStringList{fall.meldung});
        EXPECT_EQ(interaction().shown().value(0).box.title, u"Fehler"_s);
        // A refused new user stays in N and a refused change in B, so the next save is treated the
        // same way as the first.
        EXPECT_EQ(f->cModus, fall.neu ? u"N"_s : u"B"_s) << "the form stays in its mode";
        EXPECT_EQ(f->getName1->text().trimmed(), fall.name1.trimmed()) << "with the values typed";
        EXPECT_EQ(anzahlBenutzer(), 2);
        EXPECT_EQ(gespeichert(u"MEIER"_s, u"name1"_s), u"Meier"_s);
    }
    EXPECT_TRUE(env.text(u"toreposeek"_s).isEmpty());
}

TEST_P(Benutzerverwaltung, AnIdCreatedAtAnotherWorkstationMeanwhileIsRefusedAtTheSave)
{
    auto f = form();
    f->neu();
    eintragen(*f, u"ZWEI"_s, u"x"_s, u"Zwei"_s);
    // Inserted past the form after the fields are filled, so nothing the form read earlier can
    // know of the id. Only a check made at the moment of saving finds it.
    einfuegen(u"gluser"_s, benutzer("ZWEI", "Anderswo", "Eva"));
    f->speichern();
    EXPECT_EQ(boxen(), QStringList{u"Es existiert bereits ein Benutzer mit diesem Namen!"_s});
    EXPECT_EQ(gespeichert(u"ZWEI"_s, u"name1"_s), u"Anderswo"_s);
    // The two seeded users and the one from the other workstation; the refused save added none and
    // did not overwrite the name either.
    EXPECT_EQ(anzahlBenutzer(), 3);
}

TEST_P(Benutzerverwaltung, AnEmptyPasswordFieldKeepsTheStoredPasswordAndATypedOneReplacesIt)
{
    const QString vorher = gespeichert(u"MEIER"_s, u"passwort"_s);
    auto f = form();
    f->getName2->setWert(u"Anne"_s);
    f->speichern();
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"name2"_s), u"Anne"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"passwort"_s), vorher);
    EXPECT_EQ(f->cModus, u"B"_s);

    f->getPasswort->setWert(u"wechsel"_s);
    f->speichern();
    const QString neu = gespeichert(u"MEIER"_s, u"passwort"_s);
    EXPECT_NE(neu, vorher);
    // The new password fits in another spelling than the one entered, since upper and lower case
    // make no difference to it.
    EXPECT_TRUE(glPasswortPasst(neu, u"Wechsel"_s));
    EXPECT_FALSE(glPasswortPasst(neu, u"GEHEIM"_s));
    EXPECT_TRUE(f->getPasswort->text().isEmpty()) << "shown again without the password";
}

TEST_P(Benutzerverwaltung, ARefusedSaveIsShownAndLeavesTheFormWithWhatWasTyped)
{
    auto f = form();
    // From here on the table refuses writes, which stands for a failure of the engine after the
    // form's own checks have passed.
    sperren(u"gluser"_s);
    f->getName2->setWert(u"Annegret"_s);
    f->speichern();
    ASSERT_EQ(interaction().shown().size(), 1);
    EXPECT_EQ(interaction().shown().front().box.title, u"Fehler"_s);
    EXPECT_EQ(f->cModus, u"B"_s);
    EXPECT_EQ(f->getName2->text(), u"Annegret"_s);
    EXPECT_TRUE(env.text(u"toRepoSeek"_s).isEmpty()) << "nothing saved: no copy into previous years";
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"name2"_s), u"Anna"_s);

    // the refusal left nothing pending: the next save writes what is typed
    entsperren(u"gluser"_s);
    interaction().clear();
    // Only the room is changed now. The first name typed before the refusal must be written along
    // with it, which shows that the form kept it as an unsaved change.
    f->getZimmer->setWert(u"7"_s);
    f->speichern();
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"name2"_s), u"Annegret"_s);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"zimmer"_s), u"7"_s);
}

TEST_P(Benutzerverwaltung, F10SavesOnlyWhileTheSaveButtonIsEnabled)
{
    auto f = form();
    f->getName2->setWert(u"Annika"_s);
    // Covers the enabled button. The other half is in the read-only test, where F10 must leave the
    // changed name unsaved.
    f10(*f);
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"name2"_s), u"Annika"_s);
}

// ---- deleting and replacing ------------------------------------------------------------

TEST_P(Benutzerverwaltung, DeletingWithoutReplacementIsRefusedWhileAnyTableNamesTheUser)
{
    for (const QString &tabelle : verweistabellen) {
        SCOPED_TRACE(tabelle.toStdString());
        interaction().clear();
        // One table at a time names the user, so a table left out of the check shows up by name
        // and is not hidden by the others.
        verweis(tabelle, u"MEIER"_s);
        auto f = form();
        interaction().answer(Answer::Yes);
        f->loeschen();
        EXPECT_EQ(boxen(), (QStringList{u"Soll der Datensatz gelöscht werden?"_s,
                                        u"Der Benutzer kann nicht gelöscht werden, da noch Verweise existieren!"_s}));
        EXPECT_TRUE(gibtBenutzer(u"MEIER"_s));
        EXPECT_EQ(gespeichertWert(u"MEIER"_s, u"deaktiv"_s).toBool(), false) << "only invoice numbers deactivate";
        EXPECT_EQ(benutzerIn(tabelle), QStringList{u"MEIER"_s});
        // The form is closed before the table is emptied, and the next pass opens a new one on
        // fresh data.
        f.reset();
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {%1}"_s.arg(tabelle))).ok());
    }
}

TEST_P(Benutzerverwaltung, RecordsOfOtherUsersDoNotBlockTheDelete)
{
    // Fills the tables with records of the other user. A check that asked only whether a table has
    // any rows would wrongly block the delete.
    for (const QString &tabelle : verweistabellen)
        verweis(tabelle, u"SCHULZE"_s);
    auto f = form();
    interaction().answer(Answer::No);
    f->loeschen();
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s)) << "Nein deletes nothing";
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_FALSE(gibtBenutzer(u"MEIER"_s));
    EXPECT_EQ(listeBenutzer(*f), QStringList{u"SCHULZE"_s});
    EXPECT_EQ(f->cModus, u"N"_s) << "after a delete the form is in new mode";
    // The replacement list is read again after the delete; otherwise the deleted user could still
    // be chosen as a replacement.
    EXPECT_EQ(f->cboErsetzen->zeilenzahl(), 1);
    EXPECT_TRUE(logbuch().contains(u"Benutzer wurde gelöscht: MEIER"_s));
}

TEST_P(Benutzerverwaltung, ReplacingHandsEveryRecordOverAndDeletesTheUser)
{
    for (const QString &tabelle : verweistabellen) {
        verweis(tabelle, u"MEIER"_s, 1);
        verweis(tabelle, u"MEIER"_s, 2);
    }
    // A record that already belonged to the replacement. It has to stay as it is, so teli ends
    // with three records and the other tables with two.
    verweis(u"teli"_s, u"SCHULZE"_s, 3);
    auto f = form();
    f->cboErsetzen->setWert(u"SCHULZE"_s);
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_EQ(boxen().value(0), u"Soll der Benutzer ersetzt und gelöscht werden?"_s);
    // One question covers both steps; there is no second one about the delete, and no error box
    // either.
    EXPECT_EQ(boxen().size(), 1) << boxen().join(u'|').toStdString();
    for (const QString &tabelle : verweistabellen) {
        const QStringList erwartet = tabelle == u"teli" ? QStringList{u"SCHULZE"_s, u"SCHULZE"_s, u"SCHULZE"_s}
                                                          : QStringList{u"SCHULZE"_s, u"SCHULZE"_s};
        EXPECT_EQ(benutzerIn(tabelle), erwartet) << tabelle.toStdString();
    }
    auto namen = programm->query(vz::db::Query(u"SELECT \"user_name\" FROM {auftplan}"_s));
    ASSERT_TRUE(namen.ok());
    for (const auto &z : namen->rows)
        EXPECT_EQ(z.front().toString().trimmed(), u"Schulze Max"_s);
    EXPECT_FALSE(gibtBenutzer(u"MEIER"_s));
    EXPECT_EQ(listeBenutzer(*f), QStringList{u"SCHULZE"_s});
    EXPECT_TRUE(logbuch().contains(u"Benutzer MEIER wurde ersetzt durch SCHULZE"_s));
}

TEST_P(Benutzerverwaltung, AnIssuedInvoiceNumberKeepsTheUserAndDeactivatesHim)
{
    // An entry in rechkonr stays with the user who made it. It can't be handed over, so it blocks
    // the delete even when a replacement is chosen.
    verweis(u"rechkonr"_s, u"MEIER"_s);
    verweis(u"auftkopf"_s, u"MEIER"_s);
    auto f = form();
    f->cboErsetzen->setWert(u"SCHULZE"_s);
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_EQ(boxen().value(1), u"Der Benutzer kann nicht gelöscht werden, da noch Verweise existieren!"_s);
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s));
    EXPECT_TRUE(gespeichertWert(u"MEIER"_s, u"deaktiv"_s).toBool());
    // The handover is therefore kept although the delete after it is refused. This differs from a
    // failed write, where all tables go back to their former state.
    EXPECT_EQ(benutzerIn(u"auftkopf"_s), QStringList{u"SCHULZE"_s}) << "what was handed over stays handed over";
    EXPECT_EQ(benutzerIn(u"rechkonr"_s), QStringList{u"MEIER"_s});

    // without a replacement a delete attempt deactivates him all the same
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {gluser} SET \"deaktiv\" = ?"_s, {false})).ok());
    interaction().clear();
    f = form();
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_TRUE(gespeichertWert(u"MEIER"_s, u"deaktiv"_s).toBool());
    EXPECT_EQ(f->oleListbox->ListBackColor(0), QColor(255, 200, 200));
}

TEST_P(Benutzerverwaltung, ARefusalInTheFifthTableLeavesAllSixTablesAndTheUserAsTheyWere)
{
    for (const QString &tabelle : verweistabellen)
        verweis(tabelle, u"MEIER"_s);
    // liefkopf comes fifth in the list, so several tables have already been changed when the
    // refusal arrives. Their changes must be undone with it.
    sperren(u"liefkopf"_s);
    auto f = form();
    f->cboErsetzen->setWert(u"SCHULZE"_s);
    interaction().answer(Answer::Yes);
    f->loeschen();
    ASSERT_EQ(interaction().shown().size(), 2) << boxen().join(u'|').toStdString();
    EXPECT_EQ(interaction().shown().at(1).box.title, u"Fehler"_s) << "the table engine's refusal is shown";
    for (const QString &tabelle : verweistabellen)
        EXPECT_EQ(benutzerIn(tabelle), QStringList{u"MEIER"_s}) << tabelle.toStdString();
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s));
    // Only an entry in rechkonr deactivates a user; a technical failure must not.
    EXPECT_FALSE(gespeichertWert(u"MEIER"_s, u"deaktiv"_s).toBool());
    EXPECT_EQ(listeBenutzer(*f), (QStringList{u"MEIER"_s, u"SCHULZE"_s}));
    EXPECT_FALSE(logbuch().contains(u"wurde ersetzt durch"_s));

    // nothing of the failed attempt is left in the form's buffers: once the
    // table takes writes again, the next attempt hands everything over
    entsperren(u"liefkopf"_s);
    interaction().clear();
    zeigen(*f, u"MEIER"_s);
    // The replacement is chosen again because showing the user starts with none selected.
    f->cboErsetzen->setWert(u"SCHULZE"_s);
    interaction().answer(Answer::Yes);
    f->loeschen();
    // A single box means the question alone, with no error after it.
    EXPECT_EQ(boxen().size(), 1) << boxen().join(u'|').toStdString();
    for (const QString &tabelle : verweistabellen)
        EXPECT_EQ(benutzerIn(tabelle), QStringList{u"SCHULZE"_s}) << tabelle.toStdString();
    EXPECT_FALSE(gibtBenutzer(u"MEIER"_s));
}

TEST_P(Benutzerverwaltung, AUserIsNotReplacedByHimself)
{
    verweis(u"auftkopf"_s, u"MEIER"_s);
    auto f = form();
    // The combo box lists all users, the one shown included, so the form has to refuse this choice
    // when it deletes.
    f->cboErsetzen->setWert(u"MEIER"_s);
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_EQ(boxen().value(1), u"Ein Benutzer kann nicht durch sich selbst ersetzt werden!"_s);
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s));
    EXPECT_EQ(benutzerIn(u"auftkopf"_s), QStringList{u"MEIER"_s});
}

TEST_P(Benutzerverwaltung, AReplacementDeletedElsewhereMeanwhileIsRefused)
{
    verweis(u"auftkopf"_s, u"MEIER"_s);
    auto f = form();
    f->cboErsetzen->setWert(u"SCHULZE"_s);
    // The form still offers SCHULZE from the list it read earlier. Without another look at the
    // table, the records would be given to an id that no longer exists.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {gluser} WHERE \"user_nr\" = ?"_s, {u"SCHULZE"_s})).ok());
    interaction().answer(Answer::Yes);
    f->loeschen();
    EXPECT_EQ(boxen().value(1), u"Der Benutzer SCHULZE ist nicht mehr vorhanden!"_s);
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s));
    EXPECT_EQ(benutzerIn(u"auftkopf"_s), QStringList{u"MEIER"_s});
}

// ---- access ------------------------------------------------------------------------------

TEST_P(NurLesen, ReadOnlyAccessShowsUsersAndChangesNothing)
{
    auto f = form();
    EXPECT_EQ(f->nStatus, 1);
    EXPECT_FALSE(f->labNurLesen->isHidden());
    for (cmdbutton *b : {f->butSpeichern, f->butNeu, f->butLoeschen, f->butKopieren, f->butPasswort, f->butBearbeiten})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // These lead to dependent forms that can be opened for reading, so they stay usable.
    for (cmdbutton *b : {f->butRechte, f->butVertreter, f->butParameter})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    zeigen(*f, u"SCHULZE"_s);
    EXPECT_EQ(f->getName1->text(), u"Schulze"_s) << "users can still be shown";
    f->getName1->setWert(u"Anders"_s);
    // The key and the direct call are both tried: disabling the button alone would not stop a save
    // that is called in another way.
    f10(*f);
    f->speichern();
    EXPECT_EQ(gespeichert(u"SCHULZE"_s, u"name1"_s), u"Schulze"_s);

    QString geoeffnet;
    runner.onForm(u"stuseruebevertreter"_s, [&](vz::ui::Form &form) {
        // The cast to a reference throws if another form was opened, so the handler can't quietly
        // inspect the wrong one.
        auto &v = dynamic_cast<stuseruebevertreter &>(form);
        geoeffnet = v.nurLesen() ? u"L"_s : u"B"_s;
    });
    f->vertreter();
    // The restriction has to be passed on, otherwise deputies could be changed from a form that
    // allows only reading.
    EXPECT_EQ(geoeffnet, u"L"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
}

TEST_P(NurLesen, WithoutAnyRightTheFormDoesNotOpen)
{
    QString rechte(254, u'2');
    rechte[4] = u' ';
    env.set(u"rechteprog"_s, rechte);
    // Built directly and not with the helper, which expects the form to open. prepare must report
    // the refusal itself.
    stuserue f;
    EXPECT_FALSE(f.prepare());
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s});
}

// ---- the dependent forms ------------------------------------------------------------------

TEST_P(Benutzerverwaltung, TheDependentFormsOpenOnTheSavedUser)
{
    auto f = form();
    f->neu();
    eintragen(*f, u"NEU"_s, u"x"_s, u"Neumann"_s);
    QString gesehen;
    runner.onForm(u"stuseruebevertreter"_s, [&](vz::ui::Form &form) {
        auto &v = dynamic_cast<stuseruebevertreter &>(form);
        // Puts mode and user into one text, so one comparison shows that the form is editable and
        // that it has read the user just saved.
        gesehen = (v.nurLesen() ? u"L:"_s : u"B:"_s) + v.cursor(u"gluser"_s)->value(u"user_nr"_s).toString().trimmed();
    });
    // For the question about the offices: vertreter saves the new user before it opens the
    // deputies.
    interaction().answer(Answer::No);
    f->vertreter();
    EXPECT_EQ(gesehen, u"B:NEU"_s) << "the user is saved first";
    EXPECT_TRUE(gibtBenutzer(u"NEU"_s));
    EXPECT_EQ(f->cModus, u"B"_s);
    EXPECT_EQ(f->getUser_nr->text(), u"NEU"_s);
    EXPECT_EQ(listeBenutzer(*f).size(), 3) << "refreshed after the form closed";

    // a save that fails its checks opens nothing
    interaction().clear();
    f->getName1->setWert(QString());
    f->rechte();
    // Two boxes: the check names the missing surname, then the caller reports that it could not go
    // on.
    EXPECT_EQ(boxen(), (QStringList{u"Es muss ein Nachname angegeben werden!"_s,
                                    u"Datensatz kann nicht gespeichert werden!"_s}));
    // Still the one run from the deputies form; the rights form was not started.
    EXPECT_EQ(runner.runs().size(), 1);
}

// ---- personal passwords -------------------------------------------------------------------

TEST_P(Benutzerverwaltung, ResettingEmptiesThePersonalPasswordsOfTheMarkedUsers)
{
    // Has to be set before the form is created, as the button is hidden without it.
    env.set(u"pwkrypt"_s, u"1"_s);
    // Both users get a personal password, so the one who is not marked shows that the reset goes
    // by the marks.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {gluser} SET \"pwkrypt\" = ?"_s, {glPwkryptHash(u"Eigen#1"_s)})).ok());
    auto f = form();
    EXPECT_FALSE(f->butPasswort->isHidden());
    EXPECT_TRUE(f->butPasswort->isEnabled());
    f->oleListbox->setListSelect(0, true);
    f->oleListbox->setListSelect(1, false);
    interaction().answer(Answer::No);
    f->passwortZuruecksetzen();
    EXPECT_FALSE(gespeichert(u"MEIER"_s, u"pwkrypt"_s).isEmpty());
    interaction().answer(Answer::Yes);
    f->passwortZuruecksetzen();
    // The question appears at each attempt. Index 1 is the second one, the one answered with Yes.
    EXPECT_EQ(boxen().value(1), u"Sollen bei den markierten Benutzern die Passwörter zurückgesetzt werden?"_s);
    EXPECT_TRUE(gespeichert(u"MEIER"_s, u"pwkrypt"_s).isEmpty());
    EXPECT_FALSE(gespeichert(u"SCHULZE"_s, u"pwkrypt"_s).isEmpty());
    EXPECT_EQ(listeBenutzer(*f), QStringList{u"SCHULZE"_s}) << "the reset users leave the list";
    EXPECT_TRUE(gibtBenutzer(u"MEIER"_s)) << "they are not deleted";
    f->suchenUser->cursorfuellen();
    EXPECT_EQ(listeBenutzer(*f).size(), 2) << "and come back when the list is filled again";
}

// ---- the staff lookup -----------------------------------------------------------------------

TEST_P(Benutzerverwaltung, TheStaffLookupTakesThePersonsDataOverAndKeepsThemWhenNobodyIsFound)
{
    QVariantList aufruf;
    QString auswahl;
    // Takes the place of the staff selection form: it records the arguments it is called with and
    // returns auswahl through the environment. An empty auswahl stands for Cancel.
    vz::kl::formAnmelden(u"topersawneu"_s, [&](const QVariantList &argumente) {
        aufruf = argumente;
        env.set(u"ToAwKey"_s, auswahl);
    });
    auto f = form();
    zeigen(*f, u"SCHULZE"_s);
    f->getAnrede->setWert(u"Dr."_s);
    vz::kl::suchenfeld &p = *f->suchenPers;

    // a typed staff number is taken at once
    p.textfeld()->setWert(QString());
    p.textfeld()->setText(u"P1"_s);
    p.klicken(1);
    EXPECT_TRUE(aufruf.isEmpty()) << "no selection form for a direct hit";
    EXPECT_EQ(p.text(), u"P1         Becker, Bernd"_s);
    EXPECT_EQ(p.schluesselText(), u"P1        "_s);
    EXPECT_EQ(f->getAnrede->text(), u"Herr"_s);
    EXPECT_EQ(f->getName1->text(), u"Becker"_s);
    EXPECT_EQ(f->getName2->text(), u"Bernd"_s);
    EXPECT_EQ(f->getTel1->text(), u"0711 1"_s);
    EXPECT_EQ(f->getTel2->text(), u"0171 1"_s);
    EXPECT_EQ(f->getFax->text(), u"0711 9"_s);
    // A direct hit must not leave a key behind that a later selection could take for its own.
    EXPECT_TRUE(env.text(u"ToAwKey"_s).isEmpty());

    // Enter on the unchanged caption does nothing
    f->getName1->setWert(u"Eigen"_s);
    p.klicken(1);
    EXPECT_EQ(f->getName1->text(), u"Eigen"_s);

    // a left click with a stored key and Cancel keeps the person
    auswahl.clear();
    p.klicken(3);
    // The stored key is passed with its full width of 10 characters. The search by name below
    // passes the text just as it was typed.
    EXPECT_EQ(aufruf, (QVariantList{false, 3, u"P1        "_s}));
    EXPECT_EQ(p.schluesselText(), u"P1        "_s);

    // nobody found by a typed name: the lookup is emptied, the user's fields stay
    p.textfeld()->setText(u"Nie"_s);
    p.klicken(2);
    EXPECT_EQ(aufruf, (QVariantList{false, 2, u"Nie"_s}));
    EXPECT_TRUE(p.text().isEmpty());
    EXPECT_EQ(p.schluesselText(), QString(10, u' '));
    // Finding nobody clears only the link to the staff record. The name and the form of address
    // "Herr" taken from the earlier hit stay.
    EXPECT_EQ(f->getName1->text(), u"Eigen"_s);
    EXPECT_EQ(f->getAnrede->text(), u"Herr"_s);

    // the selection form's choice is taken
    auswahl = u"P1"_s;
    p.klicken(4);
    EXPECT_EQ(p.schluesselText(), u"P1        "_s);
    EXPECT_EQ(f->getName1->text(), u"Becker"_s);
    f->speichern();
    // Only now is the result written, showing that the staff number and the data taken over are
    // saved together.
    EXPECT_EQ(gespeichert(u"SCHULZE"_s, u"pers_nr"_s), u"P1"_s);
    EXPECT_EQ(gespeichert(u"SCHULZE"_s, u"name1"_s), u"Becker"_s);
}

TEST_P(Benutzerverwaltung, WithoutTheStaffSelectionFormTheLookupSaysSo)
{
    auto f = form();
    f->suchenPers->textfeld()->setText(u"XX"_s);
    f->suchenPers->klicken(1);
    // The expected text comes from the same function the form library offers for this case, so the
    // wording is kept in one place.
    EXPECT_EQ(boxen(), QStringList{vz::kl::formFehltText(u"topersawneu"_s)});
    EXPECT_TRUE(f->suchenPers->text().isEmpty());
}

// ---- attachment folder and previous years -------------------------------------------------

TEST_P(Benutzerverwaltung, TheAttachmentFolderIsChosenWithThePickerOnly)
{
    QString start;
    // Replaces the folder dialog, which would otherwise wait for a person. It also records the
    // folder the dialog is asked to start in.
    stuserue::setOrdnerwahl([&](QWidget *, const QString &s) {
        start = s;
        return u"/srv/anlagen/meier"_s;
    });
    auto f = form();
    EXPECT_TRUE(f->getAnlapfad->isReadOnly());
    f->butAnlapfad->click();
    EXPECT_EQ(f->getAnlapfad->text(), u"/srv/anlagen/meier"_s);
    // An empty result stands for a cancelled dialog. This second picker does not touch start, so
    // the check below still concerns the first call, made when no folder was stored.
    stuserue::setOrdnerwahl([](QWidget *, const QString &) { return QString(); });
    f->butAnlapfad->click();
    EXPECT_EQ(f->getAnlapfad->text(), u"/srv/anlagen/meier"_s) << "no choice keeps the folder";
    EXPECT_EQ(start, QString());
    f->speichern();
    EXPECT_EQ(gespeichert(u"MEIER"_s, u"anlapfad"_s), u"/srv/anlagen/meier"_s);
}

TEST_P(Benutzerverwaltung, ASaveWithPreviousYearsCheckedLeavesTheFlagForTheCaller)
{
    auto f = form();
    // The box is checked when the form opens, so the case without the flag has to be set up first.
    f->chkVorjahre->setWert(false);
    f->speichern();
    EXPECT_TRUE(env.text(u"toRepoSeek"_s).isEmpty());
    f->chkVorjahre->setWert(true);
    f->speichern();
    // The form only leaves this word in the environment and does no copying of its own in this
    // test; the first save shows that the flag depends on the box.
    EXPECT_EQ(env.text(u"toRepoSeek"_s), u"VORJAHR"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Benutzerverwaltung, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
// The derived fixtures need their own instantiation. Tests belong to the fixture they name, so the
// ones of the base class are not run again with an empty table or read-only rights.
INSTANTIATE_TEST_SUITE_P(Engines, LeereBenutzerverwaltung,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, NurLesen, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
