// The rights form stuserueberechte: the rules of the rights strings and the
// works and office lists, and the form on both engines, opened from the user
// administration on its current user.

#include "tests/forms/stusertest.h"

#include "forms/shell/stuserueberechte.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/uiwidgets/olelistbox.h"

using namespace vz::test;
using vz::kl::Rechteeintrag;
using vz::kl::Rechtezustand;
using vz::ui::Answer;
using namespace Qt::StringLiterals;

namespace {

// Builds an entry that is known by its position only and leaves the key at its default. The rights
// strings need no more, because there the position alone picks the character.
Rechteeintrag an(int position, Rechtezustand z)
{
    Rechteeintrag e;
    e.position = position;
    e.zustand = z;
    return e;
}

// The counterpart for the works and office lists, whose entries are known by their key. The
// position stays at its default.
Rechteeintrag schluessel(const QString &key, Rechtezustand z)
{
    Rechteeintrag e;
    e.schluessel = key;
    e.zustand = z;
    return e;
}

} // namespace

// ---- the rules ------------------------------------------------------------------------------

TEST(Rechtestrings, EachCharacterShowsFullReadOnlyOrNoAccess)
{
    // Positions count from 1, so position 1 is the character at index 0. Here 2 at position 1
    // gives full, 1 at position 2 gives read only, and the nine others (blank, 0, 9 and 3 to 8)
    // all give no access.
    const QString rechte = u"21 09345678"_s;
    const Rechtezustand erwartet[] = {Rechtezustand::Voll, Rechtezustand::Lesen, Rechtezustand::Kein,
                                      Rechtezustand::Kein, Rechtezustand::Kein,  Rechtezustand::Kein,
                                      Rechtezustand::Kein, Rechtezustand::Kein,  Rechtezustand::Kein,
                                      Rechtezustand::Kein, Rechtezustand::Kein};
    for (int i = 0; i < rechte.size(); ++i)
        EXPECT_EQ(vz::kl::zustandAusRechten(rechte, i + 1), erwartet[i]) << "position " << i + 1;
    // The string has 11 characters, so 12 is the first position behind its end. Such a position
    // reads as no access instead of an index error, which means that a stored string that is too
    // short grants nothing for the rest. 0 is outside too, as the count starts at 1.
    for (int ausserhalb : {0, -3, 12, 255})
        EXPECT_EQ(vz::kl::zustandAusRechten(rechte, ausserhalb), Rechtezustand::Kein) << ausserhalb;
}

TEST(Rechtestrings, WritingStartsFromFullAccessAndTheLaterEntryOfAPositionDecides)
{
    // Position 5 comes twice on purpose: first none, then read only, and the later one stands. The
    // first six characters are therefore blank for 1, 1 for 2, 2 for 3, 2 for the unnamed 4, 1 for
    // 5 and 2 for the unnamed 6.
    const QString geschrieben = vz::kl::rechteSchreiben({an(1, Rechtezustand::Kein), an(2, Rechtezustand::Lesen),
                                                         an(3, Rechtezustand::Voll), an(254, Rechtezustand::Kein),
                                                         an(5, Rechtezustand::Kein), an(5, Rechtezustand::Lesen),
                                                         an(0, Rechtezustand::Kein), an(255, Rechtezustand::Kein)});
    ASSERT_EQ(geschrieben.size(), 254) << "positions outside 1 to 254 are left alone";
    EXPECT_EQ(geschrieben.left(6), u" 12212"_s);
    EXPECT_EQ(geschrieben.at(253), u' ');
    // Index 5 with length 248 covers the positions 6 to 253, the whole stretch between the last
    // low entry and the blank at 254.
    EXPECT_EQ(geschrieben.mid(5, 248), QString(248, u'2')) << "positions without an entry become 2";
    EXPECT_EQ(vz::kl::rechteSchreiben({}), QString(254, u'2'));
}

TEST(Rechtestrings, WorksAndOfficeListsHoldTheKeysOfTheEntriesWithFullAccess)
{
    // Each key is written as it stands, with its padding, and is closed by a carriage return, the
    // last one included. F2 has no access and drops out without leaving an empty place between its
    // neighbours.
    EXPECT_EQ(vz::kl::listeSchreiben({schluessel(u"F1        "_s, Rechtezustand::Voll),
                                      schluessel(u"F2        "_s, Rechtezustand::Kein),
                                      schluessel(u"F3        "_s, Rechtezustand::Voll)}),
              u"F1        \rF3        \r"_s);
    // Without an entry with full access there is no terminator either, so the text is empty and
    // not a lone carriage return.
    EXPECT_EQ(vz::kl::listeSchreiben({schluessel(u"F1"_s, Rechtezustand::Kein)}), QString());
}

TEST(Rechtestrings, AClickGoesRoundInTheProgramsAndTogglesElsewhereLeavingReadOnlyAlone)
{
    using Z = Rechtezustand;
    // The second argument tells whether the list is the one of the programs. There three clicks
    // come back to the start: full, none, read only, full. In the other lists read only is no step
    // of the round, so a click can neither reach it nor change it.
    EXPECT_EQ(vz::kl::nachKlick(Z::Voll, true), Z::Kein);
    EXPECT_EQ(vz::kl::nachKlick(Z::Kein, true), Z::Lesen);
    EXPECT_EQ(vz::kl::nachKlick(Z::Lesen, true), Z::Voll);
    EXPECT_EQ(vz::kl::nachKlick(Z::Voll, false), Z::Kein);
    EXPECT_EQ(vz::kl::nachKlick(Z::Kein, false), Z::Voll);
    EXPECT_EQ(vz::kl::nachKlick(Z::Lesen, false), Z::Lesen);
}

TEST(Rechtestrings, AlleFollowsTheFirstEntry)
{
    using Z = Rechtezustand;
    struct Fall {
        QList<Z> vorher;
        Z nachher;
    };
    // Only the first entry decides: full turns the whole list to none, anything else turns it to
    // full. In the first case the read only entry in the middle becomes none as well, so this
    // switch overrides read only where a single click outside the programs would not.
    const Fall faelle[] = {
        {{Z::Voll, Z::Lesen, Z::Kein}, Z::Kein},
        {{Z::Lesen, Z::Voll}, Z::Voll}, // a first entry shown read only
        {{Z::Kein, Z::Voll}, Z::Voll},
    };
    for (const Fall &f : faelle) {
        QList<Rechteeintrag> liste;
        // All entries share position 1, because the switch goes by the order in the list and not
        // by the position.
        for (Z z : f.vorher)
            liste.append(an(1, z));
        vz::kl::alleUmschalten(liste);
        for (const Rechteeintrag &e : liste)
            EXPECT_EQ(e.zustand, f.nachher);
    }
    // An empty list has no first entry to ask, so it has to come back unchanged.
    QList<Rechteeintrag> leer;
    vz::kl::alleUmschalten(leer);
    EXPECT_TRUE(leer.isEmpty());
}

// ---- the form ---------------------------------------------------------------------------------

namespace {

class Rechteform : public StuserTest {
protected:
    QList<vz::db::RowValues> glprogZeilen() const override
    {
        // The catalogue row holds two numbers that are easily mixed up: byte is the position in
        // the rights string, counted from 1, and anzeige is the place in the shown list. The
        // caption is read as UTF-8 because of its umlauts.
        auto zeile = [](const char *typ, const char *name, const char *bez, int byte, int anzeige) {
            return vz::db::RowValues{{u"typ"_s, QString::fromLatin1(typ)},
                                     {u"name"_s, QString::fromLatin1(name)},
                                     {u"bez"_s, QString::fromUtf8(bez)},
                                     {u"byte"_s, byte},
                                     {u"anzeige"_s, anzeige}};
        };
        // The rows are deliberately not in display order. Shown by anzeige, the programs are
        // Personal (byte 1), Aufträge (byte 3) and Fuhrpark (byte 4), so row 1 of the list belongs
        // to index 2 of the string. Position 2 has no row, which lets the tests see what a save
        // does with an unnamed position.
        return {zeile("PROG", "STAUFT", "Aufträge", 3, 2), zeile("PROG", "STPERS", "Personal", 1, 1),
                zeile("PROG", "STFUMA", "Fuhrpark", 4, 3), zeile("FUNK", "F10", "Erledigt", 10, 1),
                zeile("FUNK", "F148", "Update", 148, 2), zeile("FUNK", "F151", "Alle Personen", 151, 3)};
    }
    QList<vz::db::RowValues> glregrZeilen() const override
    {
        // R2 stands before R1 so that a list in key order differs from the order of the rows.
        // Aufträge (R1, byte 2) must be shown before Personal (R2, byte 7).
        return {{{u"regr_nr"_s, u"R2"_s}, {u"bez"_s, u"Personal"_s}, {u"byte"_s, 7}},
                {{u"regr_nr"_s, u"R1"_s}, {u"bez"_s, u"Aufträge"_s}, {u"byte"_s, 2}}};
    }

    // Stores the user's rights as an older installation or the settings may
    // hold them.
    void rechteSetzen(const QString &nr, const QString &prog, const QString &funk, const QString &ausw,
                      const QString &firm, const QString &abam)
    {
        // The user number is the first parameter but is bound last, for the WHERE clause. A
        // failing ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"UPDATE {gluser} SET \"rechteprog\" = ?, \"rechtefunk\" = ?, "
                                                u"\"rechteausw\" = ?, \"rechtefirm\" = ?, \"rechteabam\" = ? "
                                                u"WHERE \"user_nr\" = ?"_s,
                                                {prog, funk, ausw, firm, abam, nr}))
                        .ok());
    }

    // The user administration on MEIER with the rights form run by `schritt`.
    void mitRechteform(std::function<void(stuserueberechte &)> schritt)
    {
        stuserue f;
        ASSERT_TRUE(oeffnen(f));
        // The step is registered before the form is opened, since f.rechte() runs the form and the
        // runner hands it over meanwhile. The cast is to a reference, so a form of another class
        // under this name throws instead of passing unnoticed.
        runner.onForm(u"stuserueberechte"_s, [schritt](vz::ui::Form &form) {
            schritt(dynamic_cast<stuserueberechte &>(form));
        });
        // The checks of a test sit inside the step. If the form never ran they would be skipped
        // without a failure, so the count of runs has to grow by exactly one.
        const auto vorher = runner.runs().size();
        f.rechte();
        EXPECT_EQ(runner.runs().size(), vorher + 1);
    }

    static QStringList texte(const stuserueberechte &r, int liste)
    {
        QStringList out;
        for (const Rechteeintrag &e : r.eintraege(liste))
            out.append(e.text);
        return out;
    }
    static QList<Rechtezustand> zustaende(const stuserueberechte &r, int liste)
    {
        QList<Rechtezustand> out;
        for (const Rechteeintrag &e : r.eintraege(liste))
            out.append(e.zustand);
        return out;
    }
    QString gespeicherterText(const QString &nr, const QString &feld)
    {
        return gespeichertWert(nr, feld).toString();
    }
};

} // namespace

TEST_P(Rechteform, ShowsTheCataloguesInTheirOrderWithTheStoredStates)
{
    // Blank everywhere except at the three catalogue positions. Index 0 is Personal, index 2
    // Aufträge and index 3 Fuhrpark, which gives none, read only and full in the shown order.
    QString prog(254, u' ');
    prog[0] = u'9'; // Personal
    prog[2] = u'1'; // Aufträge
    prog[3] = u'2'; // Fuhrpark
    QString funk(254, u'2');
    // Index 9 is F10 and becomes read only, index 147 is F148 and becomes none. F151 at index 150
    // keeps the 2 and is full.
    funk[9] = u'1';
    funk[147] = u'0';
    // One key is stored with padding and the other without. Both must be found, so F2 and A1 are
    // shown with full access.
    rechteSetzen(u"MEIER"_s, prog, funk, QString(254, u'0'), u"F2        \r"_s, u"A1\r"_s);
    mitRechteform([](stuserueberechte &r) {
        EXPECT_EQ(r.caption(), u"Benutzerverwaltung - Rechte"_s);
        EXPECT_FALSE(r.nurLesen());
        EXPECT_TRUE(r.labNurLesen->isHidden());
        EXPECT_EQ(texte(r, stuserueberechte::Programme), (QStringList{u"Personal"_s, u"Aufträge"_s, u"Fuhrpark"_s}));
        EXPECT_EQ(zustaende(r, stuserueberechte::Programme),
                  (QList<Rechtezustand>{Rechtezustand::Kein, Rechtezustand::Lesen, Rechtezustand::Voll}))
            << "a stored 9 shows no access";
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen),
                  (QList<Rechtezustand>{Rechtezustand::Lesen, Rechtezustand::Kein, Rechtezustand::Voll}));
        EXPECT_EQ(texte(r, stuserueberechte::Auswertungen), (QStringList{u"Aufträge"_s, u"Personal"_s}))
            << "in key order";
        EXPECT_EQ(texte(r, stuserueberechte::Betriebe), (QStringList{u"F1 Gärtnerei"_s, u"F2 Bauhof"_s}));
        EXPECT_EQ(zustaende(r, stuserueberechte::Betriebe),
                  (QList<Rechtezustand>{Rechtezustand::Kein, Rechtezustand::Voll}));
        EXPECT_EQ(zustaende(r, stuserueberechte::Aemter),
                  (QList<Rechtezustand>{Rechtezustand::Voll, Rechtezustand::Kein}));
        // Rows count from 0, the picture is in column 1 and the text in column 2. Picture 2 stands
        // for read only, and a later test finds picture 3 for no access.
        EXPECT_EQ(r.listen[stuserueberechte::Programme]->CellText(1, 2), u"Aufträge"_s);
        EXPECT_EQ(r.listen[stuserueberechte::Programme]->CellPicture(1, 1), 2);
        r.butAbbrechen->click();
    });
    // The stored 9 at the first position tells the difference: a save would have turned it into a
    // blank.
    EXPECT_EQ(gespeicherterText(u"MEIER"_s, u"rechteprog"_s).left(4), prog.left(4)) << "Abbrechen writes nothing";
}

TEST_P(Rechteform, SavingWithoutAClickWritesTheShownStatesBack)
{
    // The shown programs are at the positions 1, 3 and 4 and hold 9, 1 and 7, which come back as
    // blank, 1 and blank. Position 2 held a 7 as well but has no catalogue entry, so it becomes 2,
    // and so do the 250 positions after the fourth.
    QString prog(254, u'7');
    prog[0] = u'9';
    prog[2] = u'1';
    rechteSetzen(u"MEIER"_s, prog, QString(254, u'9'), u"0123456789"_s, u""_s, u""_s);
    mitRechteform([](stuserueberechte &r) { EXPECT_TRUE(r.speichern()); });
    const QString p = gespeicherterText(u"MEIER"_s, u"rechteprog"_s);
    EXPECT_EQ(p.left(4), u" 21 "_s);
    EXPECT_EQ(p.at(0), u' ') << "a stored 9 comes back as a blank";
    EXPECT_EQ(p.at(2), u'1');
    EXPECT_EQ(p.at(3), u' ') << "any other digit comes back as a blank";
    EXPECT_EQ(p.at(1), u'2') << "a position without a catalogue entry comes back as 2";
    EXPECT_EQ(p.mid(4), QString(250, u'2'));
    const QString f = gespeicherterText(u"MEIER"_s, u"rechtefunk"_s);
    EXPECT_EQ(f.at(9), u' ');
    EXPECT_EQ(f.at(147), u' ');
    EXPECT_EQ(f.at(0), u'2');
    const QString a = gespeicherterText(u"MEIER"_s, u"rechteausw"_s);
    // The reports were stored as 0123456789. Position 2 (R1) holds 1 and stays read only, position
    // 7 (R2) holds 6 and turns into a blank.
    EXPECT_EQ(a.at(1), u'1');
    EXPECT_EQ(a.at(6), u' ');
    EXPECT_TRUE(gespeicherterText(u"MEIER"_s, u"rechtefirm"_s).isEmpty()) << "no works marked: an empty text";
    EXPECT_TRUE(gespeicherterText(u"MEIER"_s, u"rechteabam"_s).isEmpty());
}

TEST_P(Rechteform, AfterTheFirstSaveOfANewUserTheUnnamedHighPositionsHoldTwo)
{
    stuserue f;
    ASSERT_TRUE(oeffnen(f));
    f.neu();
    f.getUser_nr->setWert(u"NEU"_s);
    f.getPasswort->setWert(u"x"_s);
    f.getName1->setWert(u"Neu"_s);
    interaction().answer(Answer::No);
    f.speichern();
    // Index 244 is position 245, the first of the last ten. The check holds for blanks and equally
    // for a string that ends earlier.
    EXPECT_EQ(gespeicherterText(u"NEU"_s, u"rechtefunk"_s).mid(244).trimmed(), QString());
    runner.onForm(u"stuserueberechte"_s, [](vz::ui::Form &form) {
        auto &r = dynamic_cast<stuserueberechte &>(form);
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen).at(2), Rechtezustand::Voll);
        r.butSpeichern->click();
        EXPECT_TRUE(r.isClosed());
    });
    f.rechte();
    const QString funk = gespeicherterText(u"NEU"_s, u"rechtefunk"_s);
    // No function of the test catalogue lies above position 151, so saving the rights form fills
    // the last ten positions with 2 although nobody clicked anything.
    EXPECT_EQ(funk.mid(244), QString(10, u'2'));
}

TEST_P(Rechteform, ClicksAndAlleChangeTheShownStatesThatTheSaveWrites)
{
    QString funk(254, u'2');
    funk[9] = u'1';
    rechteSetzen(u"MEIER"_s, QString(254, u'2'), funk, QString(254, u'2'), u"F1\rF2\r"_s, u""_s);
    mitRechteform([](stuserueberechte &r) {
        r.eintragKlicken(stuserueberechte::Programme, 0); // full -> none
        r.eintragKlicken(stuserueberechte::Programme, 1); // full -> none
        // The second click on the same row goes on from the state the first one left. Row 1 is
        // Aufträge, so the result is looked for at index 2 of the saved string, not at index 1.
        r.eintragKlicken(stuserueberechte::Programme, 1); // none -> read only
        r.eintragKlicken(stuserueberechte::Funktionen, 0); // read only stays
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen).at(0), Rechtezustand::Lesen);
        r.eintragKlicken(stuserueberechte::Funktionen, 1); // full -> none
        r.alleauswaehlen(stuserueberechte::Betriebe); // first full: all none
        r.alleauswaehlen(stuserueberechte::Aemter);   // first none: all full
        // After the switch to full both offices are marked. This click takes the second one out
        // again, so only A1 is left to be saved.
        r.eintragKlicken(stuserueberechte::Aemter, 1);
        EXPECT_EQ(r.listen[stuserueberechte::Programme]->CellPicture(0, 1), 3);
        EXPECT_EQ(r.listen[stuserueberechte::Programme]->CellPicture(1, 1), 2);
        r.butSpeichern->click();
    });
    const QString p = gespeicherterText(u"MEIER"_s, u"rechteprog"_s);
    EXPECT_EQ(p.at(0), u' ');
    EXPECT_EQ(p.at(2), u'1');
    EXPECT_EQ(p.at(3), u'2');
    const QString f = gespeicherterText(u"MEIER"_s, u"rechtefunk"_s);
    EXPECT_EQ(f.at(9), u'1');
    EXPECT_EQ(f.at(147), u' ');
    EXPECT_TRUE(gespeicherterText(u"MEIER"_s, u"rechtefirm"_s).isEmpty());
    // Nothing was stored here before, so the key comes from the office entry and carries its
    // padding to ten characters in front of the carriage return.
    EXPECT_EQ(gespeicherterText(u"MEIER"_s, u"rechteabam"_s), u"A1        \r"_s);

    // "Alle" on a list whose first entry is read only makes every entry full
    funk[9] = u'1';
    rechteSetzen(u"MEIER"_s, QString(254, u'2'), funk, QString(254, u'2'), u""_s, u""_s);
    mitRechteform([](stuserueberechte &r) {
        r.alleauswaehlen(stuserueberechte::Funktionen);
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen),
                  (QList<Rechtezustand>(3, Rechtezustand::Voll)));
        r.alleauswaehlen(stuserueberechte::Funktionen);
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen),
                  (QList<Rechtezustand>(3, Rechtezustand::Kein)));
        // Nothing has been saved since the two switches, so reading the stored rights again throws
        // the shown states away and F10 is back at read only.
        r.bilderzuordnen(); // "bearbeiten" shows the stored rights again
        EXPECT_EQ(zustaende(r, stuserueberechte::Funktionen).at(0), Rechtezustand::Lesen);
    });
}

TEST_P(Rechteform, AFailedSaveKeepsTheFormOpenAndLeavesNothingBehind)
{
    mitRechteform([this](stuserueberechte &r) {
        // With the table locked the save cannot write. The state clicked before must survive the
        // failure, because the second save after the unlock writes just that state without another
        // click.
        sperren(u"gluser"_s);
        r.eintragKlicken(stuserueberechte::Programme, 0);
        r.butSpeichern->click();
        EXPECT_FALSE(r.isClosed()) << "the form stays open";
        ASSERT_EQ(interaction().shown().size(), 1);
        EXPECT_EQ(interaction().shown().front().box.title, u"Fehler"_s);
        EXPECT_EQ(zustaende(r, stuserueberechte::Programme).at(0), Rechtezustand::Kein) << "what it shows stays";
        entsperren(u"gluser"_s);
        r.butSpeichern->click();
        EXPECT_TRUE(r.isClosed());
    });
    EXPECT_EQ(gespeicherterText(u"MEIER"_s, u"rechteprog"_s).at(0), u' ');
}

TEST_P(Rechteform, ReadOnlySavesNothingNotEvenWithF10)
{
    // The logged-in user has full program rights here, so that the read only state comes from the
    // argument L given to the form below.
    env.set(u"rechteprog"_s, QString(254, u'2'));
    stuserue f;
    ASSERT_TRUE(oeffnen(f));
    stuserueberechte r(f, u"L"_s);
    ASSERT_TRUE(oeffnen(r));
    EXPECT_TRUE(r.nurLesen());
    EXPECT_FALSE(r.labNurLesen->isHidden());
    EXPECT_FALSE(r.butSpeichern->isEnabled());
    for (butalle *b : r.butAlle)
        EXPECT_FALSE(b->isEnabled());
    // The list still reacts and shows none, while the stored character stays 2. The guard is in
    // the save itself: F10 and the direct call both have to be refused, not only the disabled
    // button.
    r.eintragKlicken(stuserueberechte::Programme, 0);
    EXPECT_EQ(zustaende(r, stuserueberechte::Programme).at(0), Rechtezustand::Kein) << "entries can still be clicked";
    f10(r);
    EXPECT_FALSE(r.speichern());
    EXPECT_EQ(gespeicherterText(u"MEIER"_s, u"rechteprog"_s).at(0), u'2');
    // The test opened this form itself and not through f.rechte(), so it also has to close it. r
    // is declared after f and is destroyed before the user form it was built on.
    r.done(0);
}

// A TEST_P runs only through such an instantiation, here once for each engine. The Rechtestrings
// tests are plain TESTs without a database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Rechteform, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
