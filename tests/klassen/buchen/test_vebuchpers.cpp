// The person part of the booking masks offscreen on both engines: a host form
// carries the mask with the real person part over a staged disposition.
#include "klassen/buchen/vebuchmaske.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/mtutil/mtkontext.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/xbase.h"
#include "tests/klassen/suchentest.h"
#include "tests/programs/hooktest.h"
#include "tests/support/tempdir.h"

#include <QFile>

using namespace Qt::StringLiterals;
using vz::buch::Staging;
using vz::test::zeile;

namespace {

// The seeds, the expected call arguments and the special days (offsets 1 to 3) count from this
// day. The program test compares it as the text 20260311, so that literal has to move along with
// it.
const QDate kTag(2026, 3, 11);

// The test binary as the installation program before the sums: with
// VAZIDO_VORSUMMEN_AUSGABE set it writes its arguments there, then the
// accounts of the exchange's first two records; it sets the first record's
// value to 99, deletes the second, adds a value of 15 on account "NEU" for
// the person and day of the first and ends.
class VorsummenKind : public ::testing::Environment {
public:
    // The framework runs this before the first test. In the child process it ends in _exit on each
    // path past the variable check, so no test runs there; in the normal run the variable is unset
    // and the tests follow.
    void SetUp() override
    {
        const QString ausgabe = qEnvironmentVariable("VAZIDO_VORSUMMEN_AUSGABE");
        if (ausgabe.isEmpty())
            return;
        // The first argument is the program itself and is dropped. The last remaining one is the
        // path of the exchange table; value() gives an empty path when there is none, so the open
        // fails and the process ends with 9.
        QStringList args = QCoreApplication::arguments().mid(1);
        vz::db::XbaseOptions o;
        o.readOnly = false;
        auto t = vz::db::XbaseTable::open(args.value(args.size() - 1), o);
        // Two records are needed below, one to change and one to delete. 9 is the exit code for a
        // table that can't be opened, read or changed, 0 for a completed run.
        if (!t || (*t)->recordCount() < 2)
            ::_exit(9);
        const auto erster = (*t)->read(1);
        const auto zweiter = (*t)->read(2);
        if (!erster || !zweiter)
            ::_exit(9);
        const int konto = (*t)->fieldIndex(u"zkto_nr"_s);
        // The two accounts go behind the received arguments, first record before second; the test
        // takes them off the end in reverse order.
        args << erster->values[konto].toString().trimmed() << zweiter->values[konto].toString().trimmed();
        QFile aus(ausgabe);
        if (aus.open(QIODevice::WriteOnly | QIODevice::Truncate))
            aus.write(args.join(u'\n').toUtf8() + '\n');
        // The explicit close writes the buffered text out. _exit runs no destructors, so the
        // output would otherwise be lost.
        aus.close();
        // Only the field wert is handed over for record 1. If that write fails, the deletion is
        // not attempted.
        if (!(*t)->write(1, {{u"wert"_s, 99}}) || !(*t)->setDeleted(2, true))
            ::_exit(9);
        // Person and day are copied from the first record, so the added value belongs to the same
        // staged day as the rest of the exchange.
        const auto n = (*t)->append({{u"pers_nr"_s, erster->values[(*t)->fieldIndex(u"pers_nr"_s)]},
                                     {u"datum"_s, erster->values[(*t)->fieldIndex(u"datum"_s)]},
                                     {u"zkto_nr"_s, u"NEU"_s},
                                     {u"wert"_s, 15},
                                     {u"status"_s, 1}});
        ::_exit(n ? 0 : 9);
    }
};

// The initialiser registers the environment before main starts the tests, and the framework takes
// ownership of the object. The variable exists only to make that call happen.
[[maybe_unused]] ::testing::Environment *const g_vorsummen = ::testing::AddGlobalTestEnvironment(new VorsummenKind);

// The lookup host (its aliases, glprog selected) as the booking form.
class Personenhost : public vz::test::Suchhost, public vz::kl::Buchungsform {
public:
    // Needs an open data session, since draft and context are built on it. Both exist before the
    // mask, which reaches them through entwurf() and kontext(). A failed assertion leaves only
    // this method, with maske still null.
    void aufbauen()
    {
        m_entwurf = std::make_unique<vz::buch::Buchungsentwurf>(*datensitzung());
        m_kontext = std::make_unique<vz::mt::Kontext>(*datensitzung());
        ASSERT_TRUE(m_entwurf->cursorcreate().ok());
        maske = vz::kl::buchungsmaskeErzeugen(1, *this, this);
        maske->resize(1380, 650);
        maske->show();
    }
    // The mask and the draft go before the form closes its data session.
    void abbauen()
    {
        // The mask goes first because entwurf() and kontext() hand out references into the two
        // pointers reset after it.
        delete maske;
        maske = nullptr;
        m_kontext.reset();
        m_entwurf.reset();
    }
    vz::buch::Buchungsentwurf &entwurf() override { return *m_entwurf; }
    vz::mt::Kontext &kontext() override { return *m_kontext; }
    bool lNeuButton() const override { return true; }
    // Stands in for the real save: it stores nothing, counts the call and reports success, so a
    // test can tell whether a button saved.
    bool speichern() override
    {
        ++speicherungen;
        return true;
    }
    // The reload without a key only counts. The staged rows stay as they are, so a person taken
    // over before a button click is still in the list afterwards.
    void CursorFuellen() override { ++neuGeladen; }
    void CursorFuellen(const QString &schluessel) override
    {
        // The staged rows are loaded before the mask shows them. If loading fails, the assertion
        // returns and Fuellen() is not reached.
        ASSERT_TRUE(m_entwurf->cursorfuellen(schluessel).ok());
        maske->Fuellen();
    }
    void neu() override {}
    void speichernVerwerfenFreigeben() override {}

    vz::kl::vebuchmaske *maske = nullptr;
    int speicherungen = 0, neuGeladen = 0;

private:
    std::unique_ptr<vz::buch::Buchungsentwurf> m_entwurf;
    std::unique_ptr<vz::mt::Kontext> m_kontext;
};

// Has the same name as the class under test, which is why the latter is written vz::kl::vebuchpers
// throughout. The engine is the test parameter.
class vebuchpers : public vz::test::SuchenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the returned pointer refers to this string's buffer and must outlive the
        // call.
        static const std::string text =
            std::string(vz::test::suchtabellen()) +
            vz::test::dictionaryTables({"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "artieinh", "zpla", "info"}).toStdString();
        return text.c_str();
    }

    QList<vz::db::SeedRows> seeds() const override
    {
        auto s = SuchenTest::seeds();
        // Replaces the rows of tables the base fixture already seeds; the tables appended further
        // down come on top of them.
        for (vz::db::SeedRows &t : s) {
            // 07:00 to 15:00 is 8 hours, less the half hour of pause is 7.5. At 33.33 an hour that
            // makes 249.975, which the list shows as 249,98.
            if (t.table == u"auftpers")
                t.rows = {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1},
                                 {"dispdat", kTag}, {"vonuhr", u"07:00"_s}, {"bisuhr", u"15:00"_s}, {"anzstd", 7.5},
                                 {"estdsatz", 33.33}})};
            if (t.table == u"lobe") // a rate today that the staged row must not take on opening
                t.rows = {zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", QDate(2024, 1, 1)}, {"ewert", 50.0}})};
        }
        // the missing time of a day: target less attendance
        s.append({u"zktosumm"_s,
                  {zeile({{"zkto_nr", u"FEHL"_s}, {"bez", u"Fehlzeit"_s},
                          {"beweg", u"+1200      \n-0100      "_s}})}});
        // special days of P1 on the days after the booking day
        s.append({u"zpla"_s,
                  {zeile({{"pers_nr", u"P1"_s}, {"datum", kTag.addDays(1)}, {"zson_nr1", u"U1"_s}}),
                   zeile({{"pers_nr", u"P1"_s}, {"datum", kTag.addDays(2)}, {"zson_nr2", u"K1"_s}}),
                   zeile({{"pers_nr", u"P1"_s}, {"datum", kTag.addDays(3)}, {"zson_nr1", u"XX"_s},
                          {"zson_nr2", u"U1"_s}})}});
        // U1 has a colour and K1 has none, while XX, used by the third special day, has no row
        // here at all. The marks test relies on these three cases.
        s.append({u"zson"_s,
                  {zeile({{"zson_nr", u"U1"_s}, {"bez", u"Urlaub"_s}, {"zbez", u"U"_s}, {"color", u"0,0,255"_s}}),
                   zeile({{"zson_nr", u"K1"_s}, {"bez", u"Krank"_s}, {"zbez", u"K"_s}})}});
        // wiesatz 1 is the rate kind the other tests run with; the rate test replaces it in the
        // staged row with 3.
        s.append({u"auftkopf"_s,
                  {zeile({{"auft_nr", u"B1"_s}, {"status", 1}, {"aart_nr", u"A2"_s}, {"wiesatz", 1},
                          {"kund_nr", u"K0001"_s}})}});
        s.append({u"aart"_s, {zeile({{"aart_nr", u"A2"_s}, {"bez", u"Kehren"_s}})}});
        s.append({u"auftdisp"_s,
                  {zeile({{"auft_nr", u"B1"_s}, {"disp_nr", 4}, {"dispdat", kTag}, {"aart_nr", u"A2"_s},
                          {"auftstatus", 1}})}});
        // 20 characters of auft_nr, then disp_nr right-aligned in 6, then 4 blanks, 30 in all. The
        // first 26 are the key with which SetUp loads the booking.
        const QString buchung = u"B1"_s.leftJustified(20, u' ') + u"     4    "_s;
        // The values are minutes: 450 is 7.5 hours of attendance, 30 the half hour of pause, 90 a
        // surcharge of 1.5 hours, 480 a target of 8 hours. The target row has no auft_nr because
        // it belongs to the day and not to the booking.
        s.append({u"zeitwert"_s,
                  {zeile({{"pers_nr", u"P1"_s}, {"datum", kTag}, {"zkto_nr", u"0100"_s}, {"auft_nr", buchung},
                          {"wert", 450.0}, {"status", 1}}),
                   zeile({{"pers_nr", u"P1"_s}, {"datum", kTag}, {"zkto_nr", u"PAUSE"_s}, {"auft_nr", buchung},
                          {"wert", 30.0}, {"status", 1}}),
                   zeile({{"pers_nr", u"P1"_s}, {"datum", kTag}, {"zkto_nr", u"X1"_s}, {"auft_nr", buchung},
                          {"wert", 90.0}, {"betrag", 2.5}, {"status", 1}}),
                   zeile({{"pers_nr", u"P1"_s}, {"datum", kTag}, {"zkto_nr", u"1200"_s}, {"wert", 480.0},
                          {"status", 1}})}});
        return s;
    }

    void SetUp() override
    {
        SuchenTest::SetUp();
        // A return from the base SetUp does not stop this one, so a skip or a fatal failure there
        // has to be checked before anything is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These settings are in place before the form is built. zkto_fehl is left out; the marks
        // test sets it itself on the finished form.
        env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 1));
        env.set(u"kost"_s, u"0"_s);
        env.set(u"rechtefunk"_s, u"*"_s);
        env.set(u"zkto_pause"_s, u"PAUSE"_s);
        env.set(u"veauftpeColorZeitkonten"_s, u"250,170,112"_s);
        env.set(u"veauftpeColorZeiten"_s, u"10,20,30"_s);
        // Registered before the mask is built, because p() casts the mask's oPersonen to this
        // class without a check.
        vz::kl::vebuchpersAnmelden();
        bh = std::make_unique<Personenhost>();
        // Opening comes before aufbauen(), which dereferences the data session.
        ASSERT_TRUE(oeffnen(*bh));
        bh->aufbauen();
        bh->CursorFuellen(u"B1"_s.leftJustified(20, u' ') + u"     4"_s);
    }

    void TearDown() override
    {
        // Takes the registration back, also when SetUp returned early, so that the real person
        // part does not carry over into later tests of the same process.
        vz::kl::listenteilAnmelden(u"vebuchpers"_s, {});
        // bh is null when SetUp returned before creating it. Otherwise the order is fixed: mask
        // and draft, then the form, then the base fixture.
        if (bh) {
            bh->abbauen();
            bh->done(0);
            bh.reset();
        }
        SuchenTest::TearDown();
    }

    // Valid only between aufbauen() and abbauen(), while the mask exists.
    vz::kl::vebuchpers &p() { return *static_cast<vz::kl::vebuchpers *>(bh->maske->oPersonen); }
    vz::buch::Buchungsentwurf &e() { return bh->entwurf(); }

    // The staged rows of a cursor as "field=value ..." texts with their state.
    QStringList gestagt(Staging s, const QStringList &felder)
    {
        // Walks the shared staging cursor and leaves it behind the last row. Rows marked deleted
        // are listed too. A cursor error ends the loop like the end of the rows, so it shows as a
        // list that is too short.
        QStringList out;
        vz::db::Cursor *c = e().cursor(s);
        for (auto st = c->first(); st && c->onRow(); st = c->skip()) {
            QStringList teile;
            for (const QString &f : felder)
                teile.append(c->value(f).toString().trimmed());
            // The state comes last: 0 as loaded, 1 changed, 2 new, 8 restored, 9 marked deleted. A
            // loaded value changed to 510 minutes reads "P1 0100 510 1".
            teile.append(c->value(u"ngeaendert"_s).toString());
            out.append(teile.join(u' '));
        }
        return out;
    }
    QStringList zeitwerte() { return gestagt(Staging::Zeitwert, {u"pers_nr"_s, u"zkto_nr"_s, u"wert"_s}); }

    // Enters a person the way a user would, but without taking it over. The fields are set from
    // code, so the pick and the calculation are called explicitly.
    void personEingeben(const QString &pers, const QString &von, const QString &bis, double pause)
    {
        p().getPers_Nr->setSchluessel(pers);
        p().getPers_Nr->Refresh();
        // The pick may refuse the person and empty the field. The times are entered all the same,
        // so a caller checks personNrLeer() for a refusal.
        p().personGewaehlt();
        p().getZeitVon->setWert(von);
        p().getZeitBis->setWert(bis);
        p().getPause->setWert(pause);
        // Comes after all three inputs because the hours result from them: 07:00 to 15:30 with a
        // pause of 0.5 gives 8.0.
        p().zeitenrechnen(true);
    }

    std::unique_ptr<Personenhost> bh;
};

TEST_P(vebuchpers, TheListShowsTheStagedPersonsAndARowOpensWithItsStagedValues)
{
    olelistbox *l = p().oleListbox;
    ASSERT_EQ(l->ListCount(), 1);
    QStringList spalten;
    for (int s = 1; s <= 8; ++s)
        spalten.append(l->CellText(0, s).trimmed());
    EXPECT_EQ(spalten, (QStringList{u"P1"_s, u"Becker, Bernd"_s, u"33,33"_s, u"249,98"_s, u"07:00"_s, u"15:00"_s,
                                    u"0,50"_s, u"7,50"_s}));
    // Column 9 carries the row's key of 42 characters: 20 for auft_nr, 6 for disp_nr, 10 for
    // pers_nr, 6 for lfd_nr.
    EXPECT_EQ(l->CellText(0, 9), u"B1"_s.leftJustified(20, u' ') + u"     4"_s + u"P1"_s.leftJustified(10, u' ') + u"     1"_s);

    // opening takes the staged rate, not the person's rate of today
    zeileDoppelklicken(l, 0);
    EXPECT_EQ(p().getStdSatz->wert().toDouble(), 33.33);
    EXPECT_EQ(p().getIst->wert().toDouble(), 7.5);
    // The staged person row has no pause field set; the half hour comes from the 30 minutes on the
    // account named by zkto_pause.
    EXPECT_EQ(p().getPause->wert().toDouble(), 0.5);
    EXPECT_EQ(p().getZeitVon->text(), u"07:00"_s);
    EXPECT_FALSE(p().neuModus());
    // The person of an opened row can't be exchanged, only its values; the button's caption
    // changes to match.
    EXPECT_FALSE(p().getPers_Nr->isEnabled());
    EXPECT_EQ(p().butUebVerLoe->cmdUebernehmen->Caption(), u"Änd. Übern.\\<1"_s);
    EXPECT_TRUE(p().butUebVerLoe->cmdLoeschen->isEnabled());
    // opening rewrites nothing
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s, u"estdsatz"_s}), QStringList{u"P1 33.33 0"_s});
    EXPECT_FALSE(e().geaendert);
    // (the rate of today differs: only a pick looks it up)
    p().stundensatzermitteln();
    // The seeded rate of the person, 50, now replaces the staged 33.33 in the field.
    EXPECT_EQ(p().getStdSatz->wert().toDouble(), 50.0);

    // the form's first show sets the list's font
    bh->maske->ListboxKorrigieren();
    EXPECT_EQ(l->ListFont().family(), u"MS Sans Serif"_s);
    EXPECT_EQ(l->HeaderFont().pointSizeF(), 8.25);

    // discarding returns to new mode
    p().butUebVerLoe->cmdVerwerfen->click();
    EXPECT_TRUE(p().neuModus());
    EXPECT_EQ(p().butUebVerLoe->cmdUebernehmen->Caption(), u"Übernehmen \\<1"_s);
    EXPECT_FALSE(p().butUebVerLoe->cmdLoeschen->isEnabled());
}

TEST_P(vebuchpers, TakingOverANewPersonStagesTheLineWithItsTimeValues)
{
    personEingeben(u"P2"_s, u"07:00"_s, u"15:30"_s, 0.5);
    EXPECT_EQ(p().getIst->wert().toDouble(), 8.0);
    ASSERT_TRUE(p().uebernehmen()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(boxen(), QStringList{});
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s, u"vonuhr"_s, u"bisuhr"_s, u"anzstd"_s}),
              (QStringList{u"P1 07:00 15:00 7.5 0"_s, u"P2 07:00 15:30 8 2"_s}));
    const QStringList werte = zeitwerte();
    // 8 hours become 480 minutes on account 0100 and the pause 30 minutes on its own account, both
    // with state 2 for new.
    EXPECT_TRUE(werte.contains(u"P2 0100 480 2"_s)) << werte.join(u'|').toStdString();
    EXPECT_TRUE(werte.contains(u"P2 PAUSE 30 2"_s)) << werte.join(u'|').toStdString();
    EXPECT_EQ(p().oleListbox->ListCount(), 2);
    EXPECT_TRUE(p().neuModus());
    EXPECT_TRUE(p().personNrLeer());
    EXPECT_TRUE(e().geaendert);

    // the same person again is refused
    const auto n = boxen().size();
    // The refusal comes from the pick. The times entered after it do not bring the person back.
    personEingeben(u"P2"_s, u"07:00"_s, u"08:00"_s, 0);
    EXPECT_EQ(boxen().mid(n), QStringList{u"Diese Person haben Sie bereits gebucht!"_s}) << boxen().join(u'|').toStdString();
    EXPECT_TRUE(p().personNrLeer());

    // deleting the new person removes its line and every staged value of it
    p().oleListbox->setListIndex(1);
    // A row with state 2 was never stored, so it disappears from the staging altogether. A loaded
    // row would stay with state 9 so that a save can still find it.
    ASSERT_TRUE(p().loeschen());
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s}), QStringList{u"P1 0"_s});
    for (const QString &w : zeitwerte())
        EXPECT_FALSE(w.startsWith(u"P2 "_s)) << w.toStdString();
}

TEST_P(vebuchpers, ChangingAndDeletingALoadedPerson)
{
    zeileDoppelklicken(p().oleListbox, 0);
    p().getZeitBis->setWert(u"16:00"_s);
    p().zeitenrechnen(true);
    // 07:00 to 16:00 is 9 hours, less the pause of 0.5 is 8.5, staged below as 510 minutes.
    EXPECT_EQ(p().getIst->wert().toDouble(), 8.5);
    ASSERT_TRUE(p().uebernehmen()) << boxen().join(u'|').toStdString();
    // Taking over a changed row keeps the booked rate of 33.33 although the person's rate today is
    // 50.
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s, u"anzstd"_s, u"estdsatz"_s}), QStringList{u"P1 8.5 33.33 1"_s});
    EXPECT_TRUE(zeitwerte().contains(u"P1 0100 510 1"_s)) << zeitwerte().join(u'|').toStdString();
    EXPECT_EQ(p().oleListbox->CellText(0, 8).trimmed(), u"8,50"_s);

    // a loaded person is marked deleted with the values of its booking
    p().oleListbox->setListIndex(0);
    ASSERT_TRUE(p().loeschen());
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s}), QStringList{u"P1 9"_s});
    // The deleted row keeps the changed 510 minutes and not the stored 450; deleting changes only
    // the state.
    EXPECT_TRUE(zeitwerte().contains(u"P1 0100 510 9"_s)) << zeitwerte().join(u'|').toStdString();
    EXPECT_TRUE(zeitwerte().contains(u"P1 PAUSE 30 9"_s)) << zeitwerte().join(u'|').toStdString();
    // The list leaves out rows with state 9, although the staging still holds them.
    EXPECT_EQ(p().oleListbox->ListCount(), 0);
}

TEST_P(vebuchpers, LimitsAndMessagesOfTheEntry)
{
    struct Fall {
        const char *was;
        // Runs inside the loop, not while the table is built. The cases share one form in this
        // order, so what one enters is still there for the next.
        std::function<bool()> handlung;
        bool ergebnis;
        QStringList meldungen;
    };
    const QList<Fall> faelle{
        {"pause above 24",
         [&] {
             p().getPause->setWert(24.5);
             return p().pausePruefen();
         },
         false, {u"Es sind keine Werte grösser 24 Stunden zulässig !"_s}},
        {"hours above 24",
         [&] {
             p().getIst->setWert(25.0);
             return p().istPruefen();
         },
         false, {u"Es sind keine Werte grösser 24 Stunden zulässig !"_s}},
        {"delete without a row",
         [&] {
             // -1 means that no row is selected.
             p().oleListbox->setListIndex(-1);
             return p().loeschen();
         },
         false, {u"Sie haben keine Person ausgewählt !"_s}},
        {"take-over without a person",
         [&] {
             // The mask is emptied first, since the cases before left values in it. The click
             // returns nothing, so true is only a filler and the message is the actual check.
             p().maskeloeschen();
             p().butUebVerLoe->cmdUebernehmen->click();
             return true;
         },
         true, {u"Sie müssen eine Person auswählen !"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // boxen() collects the messages of the whole test; counting from here leaves only those of
        // the current case.
        const auto n = boxen().size();
        EXPECT_EQ(f.handlung(), f.ergebnis);
        EXPECT_EQ(boxen().mid(n), f.meldungen);
    }
}

TEST_P(vebuchpers, OpeningARowShowsTheDayFiguresAndTheSurchargesOfTheBooking)
{
    zeileDoppelklicken(p().oleListbox, 0);
    // 480 minutes of target are 8 hours and 450 minutes of attendance 7.5. Neither sum includes
    // the surcharge.
    EXPECT_EQ(p().saySoll->wert().toDouble(), 8.0);
    EXPECT_EQ(p().sayAnwesend->wert().toDouble(), 7.5);
    EXPECT_EQ(p().getZkto_ZS[0]->schluesselText().trimmed(), u"X1"_s);
    // 90 minutes on X1 are 1.5 hours. It is the booking's only surcharge, so the second slot stays
    // empty.
    EXPECT_EQ(p().getZS[0]->wert().toDouble(), 1.5);
    EXPECT_EQ(p().betrag[0], 2.5);
    EXPECT_TRUE(p().getZkto_ZS[1]->schluesselLeer());

    // taking it over again keeps the surcharge value; emptying the slot drops it
    ASSERT_TRUE(p().uebernehmen());
    // State 0 shows that an unchanged surcharge is not staged as a change.
    EXPECT_TRUE(zeitwerte().contains(u"P1 X1 90 0"_s)) << zeitwerte().join(u'|').toStdString();
    zeileDoppelklicken(p().oleListbox, 0);
    // An empty list clears the slots. The value was loaded, so taking over marks it with 9 and
    // does not remove it.
    p().setZuschlaege({});
    ASSERT_TRUE(p().uebernehmen());
    EXPECT_TRUE(zeitwerte().contains(u"P1 X1 90 9"_s)) << zeitwerte().join(u'|').toStdString();
}

TEST_P(vebuchpers, NoHoursAskAndADeletedPersonCanBeRestored)
{
    // "Nein" to the question without hours leaves list, staging and entry
    personEingeben(u"P2"_s, u"  :  "_s, u"  :  "_s, 0);
    const QStringList vorher = zeitwerte();
    // The answer has to be set before the call, because the question is asked and answered inside
    // uebernehmen().
    interaction().answer(vz::ui::Answer::No);
    EXPECT_FALSE(p().uebernehmen());
    EXPECT_EQ(boxen().last(), u"Sie haben keine Ist-Zeit erfasst !\nWollen Sie trotzdem buchen ?"_s);
    EXPECT_EQ(zeitwerte(), vorher);
    EXPECT_EQ(p().oleListbox->ListCount(), 1);
    EXPECT_FALSE(p().personNrLeer());

    // a loaded person deleted and picked again comes back on "Ja"
    p().maskeloeschen();
    // The mask was emptied of P2 before this, so the deletion concerns the selected row alone.
    p().oleListbox->setListIndex(0);
    ASSERT_TRUE(p().loeschen());
    interaction().answer(vz::ui::Answer::Yes);
    p().getPers_Nr->setSchluessel(u"P1"_s);
    p().personGewaehlt();
    EXPECT_EQ(boxen().last(), u"Die Buchung für diese Person haben Sie gelöscht!\nWollen Sie die Daten jetzt wieder herstellen?"_s);
    // The person row returns to state 0, while its time values come back with state 8.
    EXPECT_EQ(gestagt(Staging::Pers, {u"pers_nr"_s}), QStringList{u"P1 0"_s});
    EXPECT_EQ(p().oleListbox->ListCount(), 1);
    // the booking's values are the stored ones again, each once
    EXPECT_EQ(zeitwerte().filter(u"P1 0100 "_s), QStringList{u"P1 0100 450 8"_s});
}

TEST_P(vebuchpers, TheButtonsToOtherFormsSaveOrAskFirst)
{
    // Prepares an empty answer for the three forms, so that a button's call is recorded in aufrufe
    // with its arguments.
    for (const char *f : {"beperszkto", "befzpers", "vepersta"})
        antworten(QString::fromLatin1(f), QString());
    const QString auft = u"B1"_s.leftJustified(20, u' ');

    // the day surcharges: a pending entry is taken over, the form saved, the first row's person opened
    personEingeben(u"P2"_s, u"07:00"_s, u"08:00"_s, 0);
    p().butZuschlaege->click();
    EXPECT_EQ(p().oleListbox->ListCount(), 2);
    EXPECT_EQ(bh->speicherungen, 1);
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe[0].form, u"beperszkto"_s);
    // P1 and its rate of 33.33 are passed although P2 was entered last: this button takes the
    // first row and not the person just taken over.
    EXPECT_EQ(aufrufe[0].argumente,
              (QVariantList{u"P1"_s.leftJustified(10, u' '), kTag, auft, 4, false, 33.33}));
    EXPECT_EQ(bh->neuGeladen, 1);

    // the calendar with a row selected asks the save question first; "Nein" drops the changes flag
    e().geaendert = true;
    // Selects P2, which is still staged because the host's reload only counts. The calendar must
    // then open for P2 and not for the first row.
    p().oleListbox->setListIndex(1);
    interaction().answer(vz::ui::Answer::No);
    p().butUrlaub->click();
    EXPECT_EQ(boxen().last(), u"Wollen Sie die aktuelle Buchung erst speichern?"_s);
    // "Nein" clears the flag without a save, so the count stays at 1 and the calendar opens
    // nevertheless.
    EXPECT_FALSE(e().geaendert);
    EXPECT_EQ(bh->speicherungen, 1);
    ASSERT_EQ(aufrufe.size(), 2);
    EXPECT_EQ(aufrufe[1].form, u"befzpers"_s);
    EXPECT_EQ(aufrufe[1].argumente, (QVariantList{u"P2"_s.leftJustified(10, u' '), false, kTag}));

    // the day overview: saved, the first row's person
    p().butTagesuebersicht->click();
    EXPECT_EQ(bh->speicherungen, 2);
    ASSERT_EQ(aufrufe.size(), 3);
    // P1 again, although row 1 with P2 was selected for the calendar: the day overview goes by the
    // first row.
    EXPECT_EQ(aufrufe[2].argumente, (QVariantList{u"P1"_s.leftJustified(10, u' '), kTag}));
}

TEST_P(vebuchpers, AButtonToAnotherFormUnderAHeaderTheSaveRefusesSaysSoOnceAndKeepsThePendingEntry)
{
    antworten(u"beperszkto"_s, QString());
    // Without a Tätigkeit the header is incomplete. That has to be noticed before the pending
    // person is taken over, or P2 would already stand in the list when the save is refused.
    bh->maske->oTaetigkeit->getAart_Nr->schluesselLeeren();
    personEingeben(u"P2"_s, u"07:00"_s, u"08:00"_s, 0);
    const auto n = boxen().size();
    p().butZuschlaege->click();
    // Comparing the whole list also proves that the message appears just once.
    EXPECT_EQ(boxen().mid(n), QStringList{u"Sie müssen eine Tätigkeit erfassen !"_s});
    EXPECT_EQ(bh->speicherungen, 0);
    EXPECT_TRUE(aufrufe.isEmpty()) << "the other form stays closed";
    EXPECT_EQ(p().oleListbox->ListCount(), 1) << "not taken over";
    EXPECT_EQ(p().getPers_Nr->schluesselText().trimmed(), u"P2"_s);
    EXPECT_EQ(p().getZeitBis->text(), u"08:00"_s);
}

TEST_P(vebuchpers, TheSpecialDayMarksOfBothHalvesAndTheFrameColours)
{
    // The frames show their colour as the window colour of their palette, taken from the
    // comma-separated settings of SetUp.
    const auto farbe = [](const QWidget *w) { return w->palette().color(QPalette::Window); };
    EXPECT_EQ(farbe(p().Shape1), QColor(10, 20, 30));
    EXPECT_EQ(farbe(p().Shape3), QColor(250, 170, 112));
    EXPECT_EQ(farbe(p().rahmenFehlzeit), QColor(250, 170, 112));
    // P1's booking day misses 30 minutes of its target: the frame turns red
    env.set(u"zkto_fehl"_s, u"FEHL"_s);
    zeileDoppelklicken(p().oleListbox, 0);
    // The account adds the target and subtracts the attendance: 480 less 450 leaves 30 minutes,
    // 0.5 hours. A missing time above zero turns the frame red.
    EXPECT_EQ(p().getFehl->wert().toDouble(), 0.5);
    EXPECT_EQ(farbe(p().rahmenFehlzeit), QColor(255, 0, 0));
    // P1 has no special day on the booking day, so these captions are read while no mark is due.
    EXPECT_EQ(p().labU1->caption(), u"U"_s);
    EXPECT_EQ(p().labDazwischen->caption(), u"/"_s);

    struct Marke {
        bool sichtbar;
        QString text, tip;
        QColor farbe;
    };
    struct Fall {
        int tag;
        Marke u1, u2;
        bool dazwischen;
    };
    // For a hidden mark only the visibility is compared; the loop skips text, tip and colour.
    const Marke keine{false, {}, {}, {}};
    const Marke urlaub{true, u"U"_s, u"Urlaub"_s, QColor(0, 0, 255)};
    const QList<Fall> faelle{
        {0, keine, keine, false},                                                // neither half
        {1, urlaub, keine, false},                                               // the first half only
        {2, keine, {true, u"K"_s, u"Krank"_s, QColor(0, 255, 0)}, true},          // the second, without colour: green
        {3, {true, u"!"_s, u"Fehlt !!!"_s, QColor(255, 0, 0)}, urlaub, true},     // a kind missing from zson
    };
    // The person is put straight into the field without the pick, which refuses persons already
    // booked.
    p().getPers_Nr->setSchluessel(u"P1"_s);
    p().getPers_Nr->Refresh();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tag);
        // Only the mask's date moves. The staged rows keep the booking day, so the later days have
        // special days but no time values.
        bh->maske->werte().dDispDat = kTag.addDays(f.tag);
        p().tageszeitkonten();
        for (const auto &[lab, soll] : {std::pair{p().labU1, f.u1}, std::pair{p().labU2, f.u2}}) {
            // isVisibleTo asks for the label's own state relative to the part, whether or not the
            // windows around it are on screen.
            EXPECT_EQ(lab->isVisibleTo(&p()), soll.sichtbar);
            if (!soll.sichtbar)
                continue;
            EXPECT_EQ(lab->caption(), soll.text);
            EXPECT_EQ(lab->toolTip(), soll.tip);
            EXPECT_EQ(lab->foreColor(), soll.farbe);
        }
        EXPECT_EQ(p().labDazwischen->isVisibleTo(&p()), f.dazwischen);
        if (f.tag > 0) { // no values on these days: no missing time, the frame's own colour again
            EXPECT_EQ(farbe(p().rahmenFehlzeit), QColor(250, 170, 112));
        }
    }
    // clearing the entry leaves the marks as they are
    p().maskeloeschen();
    EXPECT_TRUE(p().labU2->isVisibleTo(&p()));
}

TEST_P(vebuchpers, RateKindThreeGivesNoRateAndKeepsTheSurchargeAmounts)
{
    struct Fall {
        int wiesatz;
        double satz, betrag;
    };
    // the person's rate of today is 50; there is no surcharge rate row for X1
    for (const Fall &f : {Fall{1, 50.0, 0.0}, Fall{3, 0.0, 2.5}}) {
        SCOPED_TRACE(f.wiesatz);
        // Changes the staged order row directly, so the kind applies without loading the booking
        // again.
        ASSERT_TRUE(e().cursor(Staging::Auft)->replace(u"wiesatz"_s, f.wiesatz).ok());
        zeileDoppelklicken(p().oleListbox, 0);
        ASSERT_EQ(p().betrag[0], 2.5); // as booked
        p().stundensatzermitteln();
        EXPECT_EQ(p().getStdSatz->wert().toDouble(), f.satz);
        // Kind 1 looks up a surcharge rate, finds none for X1 and sets the amount to 0. Kind 3
        // leaves the booked 2.5 untouched and sets only the hourly rate to 0.
        EXPECT_EQ(p().betrag[0], f.betrag);
        // Drops the looked-up rates, so that the next round opens the row with its staged values
        // again.
        p().verwerfen();
    }
}

TEST_P(vebuchpers, TheProgramBeforeTheSumsChangesThePersonsStagedDay)
{
    vz::test::TempDir hooks;
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    env.set(u"case_vorsummen"_s, u"vorsummen"_s);
    vz::test::hookProgramm(hooks.path(), u"vorsummen"_s);
    const QString aus = hooks.file(u"args.txt"_s);
    // The program started by uebernehmen() inherits this variable, and by it the test binary knows
    // that it is to act as that program. This process passed the check long before.
    qputenv("VAZIDO_VORSUMMEN_AUSGABE", QFile::encodeName(aus));
    personEingeben(u"P2"_s, u"07:00"_s, u"15:30"_s, 0.5);
    const bool ok = p().uebernehmen();
    // Removed before the result is asserted, so that a failed assertion can't leave it set for
    // later tests.
    qunsetenv("VAZIDO_VORSUMMEN_AUSGABE");
    ASSERT_TRUE(ok) << boxen().join(u'|').toStdString();
    QStringList args = vz::test::hookAusgabe(aus);
    // At least five arguments, the table path being the last of them, and the two accounts added
    // by the program.
    ASSERT_GE(args.size(), 7) << logbook().join(u'|').toStdString();
    // The declarations are evaluated from left to right: the last line is the account of the
    // deleted second record, the one before it that of the changed first.
    const QString geloescht = args.takeLast(), geaendert = args.takeLast();
    EXPECT_EQ(args.mid(0, 4), (QStringList{u"P2"_s, u"20260311"_s, QString(), u"0"_s}));
    EXPECT_TRUE(args.last().endsWith(u".dbf"_s, Qt::CaseInsensitive)) << args.last().toStdString();
    // the program's answer is staged: its new row, its changed value; the new row it deleted is gone
    const QStringList werte = zeitwerte();
    EXPECT_TRUE(werte.contains(u"P2 NEU 15 2"_s)) << werte.join(u'|').toStdString();
    // The account is taken from the program's output because the order of the records in the
    // exchange is not assumed. The state stays 2, since the row was new before the program changed
    // it.
    EXPECT_TRUE(werte.contains(u"P2 "_s + geaendert + u" 99 2"_s)) << geaendert.toStdString() << ' '
                                                                    << werte.join(u'|').toStdString();
    EXPECT_TRUE(werte.filter(u"P2 "_s + geloescht + u' ').isEmpty()) << geloescht.toStdString() << ' '
                                                                      << werte.join(u'|').toStdString();
    // The added value has to land on P2 only; the rows of P1, who is booked on the same day, stay
    // out of the exchange's result.
    for (const QString &w : werte)
        EXPECT_FALSE(w.startsWith(u"P1 NEU"_s)) << w.toStdString();
}

// Runs the tests above once for each of the two engines, with the engine as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, vebuchpers, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
