// The order research torech and its result form torechgr on both engines:
// the result form in the research form's session with the lower list
// following the upper list (matched dispositions, or every disposition of the
// order read afresh), the transfer values after "Weiter", "Abbrechen" and
// ESC, the message when nothing is found, and the "Einzeln" lists.

#include "forms/berichte/torech.h"
#include "forms/berichte/torechgr.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/auftragutil/auftragrecherche.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/formdatentest.h"
#include "tests/support/gezeigt.h"

#include <QGroupBox>

#include <functional>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the research form and its result form. The seeded orders are chosen so that a wrong
// filter, a wrong order of rows or a wrong current row gives a different text or number. The
// helper recherche() runs both forms in one go, and the transfer values are read from the
// environment afterwards.
class Torech : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into this text; a local array would be
        // gone on return.
        static const QByteArray text = dictionaryTables(
            {"glprog", "info", "auftkopf", "auftdisp", "auftpers", "auftfuma", "aart", "abam", "hhst", "ortsteil",
             "strasse", "obje", "kost", "kund", "firm", "tepekopf", "tefmkopf", "pers", "fuma"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        // Five orders: A1 has kz set and shows as D, the others do not and A2 shows as E. A3 gets
        // no disposition, and B1 is the beginning of B10, which would expose a comparison by
        // prefix.
        out.append({u"auftkopf"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"kz"_s, true}, {u"abam_nr"_s, u"AM1"_s}, {u"auft_text"_s, u"Kopf"_s}},
                     {{u"auft_nr"_s, u"A2"_s}},
                     {{u"auft_nr"_s, u"A3"_s}},
                     {{u"auft_nr"_s, u"B1"_s}},
                     {{u"auft_nr"_s, u"B10"_s}}}});
        // In A1 the numbers and dates run against each other: disposition 2 is dated 5 March and
        // disposition 1 is dated 10 March. Only disposition 1 has work type AA1, so a search for
        // AA1 shows one row and a search without criteria shows both. B1 and B10 have the numbers
        // 1 and 4 to tell them apart.
        out.append({u"auftdisp"_s,
                    {{{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 10)},
                      {u"aart_nr"_s, u"AA1"_s}, {u"auftstatus"_s, 2}, {u"text"_s, u"eins"_s}},
                     {{u"auft_nr"_s, u"A1"_s}, {u"disp_nr"_s, 2}, {u"dispdat"_s, QDate(2026, 3, 5)},
                      {u"orts_nr"_s, 1}, {u"text"_s, u"zwei"_s}},
                     {{u"auft_nr"_s, u"A2"_s}, {u"disp_nr"_s, 1}, {u"dispdat"_s, QDate(2026, 3, 12)},
                      {u"aart_nr"_s, u"AA1"_s}},
                     {{u"auft_nr"_s, u"B1"_s}, {u"disp_nr"_s, 1}, {u"aart_nr"_s, u"BB"_s}},
                     {{u"auft_nr"_s, u"B10"_s}, {u"disp_nr"_s, 4}, {u"aart_nr"_s, u"BB"_s}}}});
        out.append({u"aart"_s, {{{u"aart_nr"_s, u"AA1"_s}, {u"bez"_s, u"Mähen"_s}}, {{u"aart_nr"_s, u"BB"_s}}}});
        out.append({u"abam"_s, {{{u"abam_nr"_s, u"AM1"_s}, {u"bez"_s, u"Bauamt"_s}}}});
        out.append({u"ortsteil"_s, {{{u"orts_nr"_s, 1}, {u"bez"_s, u"Nord"_s}}}});
        out.append({u"firm"_s, {{{u"firm_nr"_s, u"F1"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        // The team and the person fill the same box in turn, depending on its "Einzeln" tick.
        out.append({u"tepekopf"_s, {{{u"team_nr"_s, u"T1"_s}, {u"bez"_s, u"Kolonne"_s}}}});
        out.append({u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Muster"_s}, {u"name2"_s, u"Max"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        runner.install();
        // ALT and 7 occur in no seeded row. If they are still there after a run, the forms did not
        // write the transfer values.
        env.set(u"Auft_nr"_s, u"ALT"_s);
        env.set(u"disp_nr"_s, 7);
    }

    // Texts of one column in row order. Every row needs an item in that column, since the pointer
    // is used without a check.
    static QStringList zellen(const getgrid *g, int spalte)
    {
        QStringList out;
        for (int i = 0; i < g->rowCount(); ++i)
            out << g->item(i, spalte)->text();
        return out;
    }

    // Runs the research with the criteria `setzen` sets; `imErgebnis` runs on
    // the result form (not reached: the run found nothing).
    bool recherche(const std::function<void(torech &)> &setzen, const std::function<void(torechgr &)> &imErgebnis,
                   bool *geschlossen = nullptr)
    {
        torech form;
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // function returns a bool.
        EXPECT_TRUE(oeffnen(form));
        setzen(form);
        bool erreicht = false;
        // The handler refers to local variables of this call and is meant for this run only; the
        // next call registers its own.
        runner.onForm(u"torechgr"_s, [&](vz::ui::Form &f) {
            erreicht = true;
            auto *g = dynamic_cast<torechgr *>(&f);
            // The same session object is required, not just an equal connection: the result form
            // works on the cursors the research made there.
            EXPECT_EQ(g->datensitzung(), form.datensitzung()) << "the research form's session";
            imErgebnis(*g);
        });
        // The click runs the search and, if there are hits, the whole result form. When it
        // returns, that form has ended.
        klicken(form.Butweiterabbrechen->Command1);
        // Read before Verlassen below, which would hide whether the form closed by itself.
        if (geschlossen)
            *geschlossen = form.isClosed();
        // After a search without hits the form stays open and has to be left here.
        if (!form.isClosed())
            form.Verlassen();
        return erreicht;
    }

    // Runs the registered handlers in place of a user. SetUp installs it after the base is ready.
    vz::ui::ScriptedFormRunner runner;
};

} // namespace

TEST_P(Torech, TheLowerListFollowsTheUpperListWithTheMatchedDispositions)
{
    bool geschlossen = false;
    EXPECT_TRUE(recherche([](torech &f) { f.getAart_Nr->textUndSchluessel(u"AA1"_s, u"AA1"_s); },
                          [](torechgr &g) {
                              EXPECT_TRUE(g.lBereich);
                              EXPECT_EQ(g.windowTitle(), u"Ergebnis Recherche"_s);
                              // Only A1 and A2 have a disposition with AA1.
                              ASSERT_EQ(g.Grid1->rowCount(), 2);
                              // The order number fills 20 places: A1 and 18 blanks, then one blank
                              // as separator, which makes the 19 here.
                              EXPECT_EQ(g.Grid1->item(0, 0)->text(), u"D-A1"_s + QString(19, u' ') + u"AM1-Bauamt"_s);
                              // A1 has two dispositions, but only number 1 met the criterion.
                              ASSERT_EQ(g.Grid2->rowCount(), 1);
                              const QString daten = zellen(g.Grid2, 0).front();
                              // Status 2 appears as "disponiert" after the number. The disposition
                              // of A2 has no status, so its first line ends after the number.
                              EXPECT_TRUE(daten.startsWith(u"Nr.: 1 disponiert\n10.03.2026"_s)) << daten.toStdString();
                              EXPECT_TRUE(daten.endsWith(u"\nAA1-Mähen"_s)) << daten.toStdString();
                              EXPECT_EQ(zellen(g.Grid2, 1), QStringList{u"eins"_s});
                              // Moving the current row is all the test does; the lower list has to
                              // follow by itself.
                              g.Grid1->setCurrentCell(1, 0);
                              EXPECT_EQ(zellen(g.Grid2, 0).size(), 1);
                              EXPECT_TRUE(zellen(g.Grid2, 0).front().startsWith(u"Nr.: 1\n"_s));
                              // The number comes back with the blanks of its column, so it is
                              // trimmed before the comparison.
                              EXPECT_EQ(vz::db::trimRight(g.aktuellerAuftrag()), u"A2"_s);
                          },
                          &geschlossen));
    EXPECT_TRUE(geschlossen) << "the research closes after its result form";
}

TEST_P(Torech, TheLowerListShowsTheCurrentOrderAloneAlsoWhenAnotherNumberBeginsWithIt)
{
    EXPECT_TRUE(recherche([](torech &f) { f.getAart_Nr->textUndSchluessel(u"BB"_s, u"BB"_s); },
                          [](torechgr &g) {
                              ASSERT_EQ(g.Grid1->rowCount(), 2);
                              EXPECT_EQ(zellen(g.Grid2, 0).size(), 1) << "B1 without B10's disposition";
                              // The numbers 1 and 4 show whose disposition is on display, which a
                              // count of one row could not.
                              EXPECT_EQ(g.aktuelleDisposition(), 1);
                              g.Grid1->setCurrentCell(1, 0);
                              EXPECT_EQ(zellen(g.Grid2, 0).size(), 1);
                              EXPECT_EQ(g.aktuelleDisposition(), 4);
                          }));
}

TEST_P(Torech, WithoutDispositionCriteriaEachOrderShowsAllItsDispositionsReadAfresh)
{
    EXPECT_TRUE(recherche([](torech &) {},
                          [](torechgr &g) {
                              // No criterion touches the dispositions, so the lower list is not
                              // limited to matches.
                              EXPECT_FALSE(g.lBereich);
                              // All five seeded orders, including A3, which has no disposition.
                              ASSERT_EQ(g.Grid1->rowCount(), 5);
                              EXPECT_EQ(g.Grid2->rowCount(), 2) << "every disposition of A1";
                              EXPECT_TRUE(zellen(g.Grid2, 0).front().startsWith(u"Nr.: 2\n"_s)) << "by date";
                              // five lines; the list shows the text without its trailing empty lines
                              vz::db::Cursor *d = g.cursor(u"curDispRecherche"_s);
                              ASSERT_NE(d, nullptr);
                              // Four line ends separate five lines. They are counted in the
                              // cursor, because the grid leaves out the empty lines at the end.
                              EXPECT_EQ(d->text("daten2").count(u'\r'), 4);
                              // The free text comes first and the name of the district from
                              // ortsteil follows.
                              EXPECT_TRUE(zellen(g.Grid2, 1).front().startsWith(u"zwei\nNord"_s));
                              g.Grid1->setCurrentCell(1, 0);
                              EXPECT_EQ(g.Grid2->rowCount(), 1);
                              g.Grid1->setCurrentCell(2, 0);
                              EXPECT_EQ(g.Grid2->rowCount(), 0) << "an order without dispositions";
                              EXPECT_EQ(g.aktuelleDisposition(), 0);
                              // Goes on with A3 as the current order, to see what is handed over
                              // when there is no disposition.
                              klicken(g.Butweiterabbrechen->Command1);
                          }));
    EXPECT_EQ(vz::db::trimRight(env.text(u"Auft_nr"_s)), u"A3"_s);
    // SetUp had put 7 there, so the 0 was really written.
    EXPECT_EQ(env.number(u"disp_nr"_s), 0) << "no disposition: 0";
}

TEST_P(Torech, WeiterAbbrechenAndEscLeaveTheirTransferValues)
{
    // The expected values start from ALT and 7: "Weiter" replaces both, "Abbrechen" only the order
    // number, and ESC none.
    const struct {
        const char *name;
        std::function<void(torechgr &)> tun;
        const char *auftNr;
        int dispNr;
    } faelle[] = {
        {"Weiter", [](torechgr &g) { klicken(g.Butweiterabbrechen->Command1); }, "A2", 1},
        {"Abbrechen empties the order only", [](torechgr &g) { klicken(g.Butweiterabbrechen->Command2); }, "", 7},
        {"ESC changes neither", [](torechgr &g) { g.escape(); }, "ALT", 7},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Set again for each case, as the case before may have overwritten them.
        env.set(u"Auft_nr"_s, u"ALT"_s);
        env.set(u"disp_nr"_s, 7);
        bool geschlossen = false;
        EXPECT_TRUE(recherche([](torech &t) { t.getAart_Nr->textUndSchluessel(u"AA1"_s, u"AA1"_s); },
                              [&](torechgr &g) {
                                  // Moves to A2, so that "Weiter" has to hand over the current row
                                  // and not simply the first.
                                  g.Grid1->setCurrentCell(1, 0);
                                  f.tun(g);
                                  EXPECT_TRUE(g.isClosed());
                              },
                              &geschlossen));
        // The research closes in all three cases, however the result form was left.
        EXPECT_TRUE(geschlossen);
        EXPECT_EQ(vz::db::trimRight(env.text(u"Auft_nr"_s)), QString::fromLatin1(f.auftNr));
        EXPECT_EQ(env.number(u"disp_nr"_s), f.dispNr);
    }
}

TEST_P(Torech, NothingFoundSaysSoAndTheFormKeepsItsCriteria)
{
    torech form;
    ASSERT_TRUE(oeffnen(form));
    // No seeded disposition has status 7, so the search comes out empty although AA1 alone would
    // find two orders.
    form.Getcbodispstatus1->setWert(u"7"_s);
    form.getAart_Nr->textUndSchluessel(u"AA1"_s, u"AA1"_s);
    klicken(form.Butweiterabbrechen->Command1);
    EXPECT_EQ(boxen(), QStringList{u"Keine entsprechenden Aufträge gefunden !"_s});
    EXPECT_FALSE(form.isClosed());
    EXPECT_EQ(form.Getcbodispstatus1->wert().toString(), u"7"_s);
    EXPECT_EQ(vz::db::trimRight(form.getAart_Nr->schluesselText()), u"AA1"_s);
    // Asks the runner itself, which would have noted a result form even without a handler for it.
    EXPECT_TRUE(runner.runs().isEmpty()) << "no result form";
    form.Verlassen();
}

TEST_P(Torech, OpeningSetsTheDefaultsAndEinzelnSwitchesTheListAndClearsTheChoice)
{
    // Has to be set before the form opens, since the tick is derived from it at that point.
    env.set(u"Einzelfuma"_s, u".T."_s);
    torech form;
    ASSERT_TRUE(oeffnen(form));
    EXPECT_EQ(form.getcboKz->wert().toString(), u"A"_s);
    EXPECT_EQ(form.getcboTyp->wert().toString(), u"A"_s);
    EXPECT_EQ(form.getcboEilauftrag->wert().toString(), u"A"_s);
    EXPECT_FALSE(form.chkPersEinzeln->wert().toBool()) << "the default \"1\" leaves it unticked";
    EXPECT_TRUE(form.chkFumaeinzeln->wert().toBool()) << "\".t.\" in lower case ticks it";
    EXPECT_EQ(form.getcboFirm_Nr->liste(1), u"Bauhof"_s);
    // Only the seeded team is listed; persons come in once the box is ticked.
    ASSERT_EQ(form.getcboTepe_nr->zeilenzahl(), 1);
    EXPECT_EQ(form.getcboTepe_nr->liste(1), u"Kolonne"_s);
    form.getcboTepe_nr->setWert(u"T1"_s);
    EXPECT_EQ(form.kriterien().personen, u"T1"_s);
    form.chkPersEinzeln->setChecked(true);
    // Built from name1 and name2 of the seeded person.
    EXPECT_EQ(form.getcboTepe_nr->liste(1), u"Muster Max"_s);
    // T1 is a team number and would mean nothing in the list of persons.
    EXPECT_TRUE(form.kriterien().personen.isEmpty()) << "the choice is cleared";
    EXPECT_TRUE(form.kriterien().persEinzeln);
    form.alleAuftraege();
    EXPECT_EQ(form.kriterien().vonAuftNr, u"A1"_s);
    // The range runs from the first to the last number in text order, where B10 comes after B1.
    EXPECT_EQ(form.kriterien().bisAuftNr, u"B10"_s);
    EXPECT_TRUE(form.kriterien().bereichsmodus());
    form.Verlassen();
}

TEST_P(Torech, AuftragskopfAndDispositionOpenTheCardAndTheBookingOnTheirKeys)
{
    QStringList geoeffnet;
    vz::kl::formAnmelden(u"stdaauft"_s, [&](const QVariantList &a) {
        geoeffnet << u"stdaauft "_s + a.value(0).toString() + u' ' + vz::db::trimRight(env.text(u"Auft_nr"_s));
    });
    // Registered only to notice a wrong call; it does not occur in the expected list.
    vz::kl::formAnmelden(u"stexauft"_s, [&](const QVariantList &) {
        geoeffnet << u"stexauft "_s + vz::db::trimRight(env.text(u"Auft_nr"_s));
    });
    vz::kl::formAnmelden(u"vebuch"_s, [&](const QVariantList &) { geoeffnet << u"vebuch "_s + env.text(u"ToAwKey"_s); });
    EXPECT_TRUE(recherche([](torech &f) { f.getAart_Nr->textUndSchluessel(u"AA1"_s, u"AA1"_s); },
                          [](torechgr &g) {
                              klicken(g.cmdAuftragskopf);
                              klicken(g.cmdDisposition);
                              g.Grid1->setCurrentCell(1, 0);
                              klicken(g.cmdAuftragskopf);
                          }));
    for (const char *n : {"stdaauft", "stexauft", "vebuch"})
        vz::kl::formAnmelden(QString::fromLatin1(n), {});
    // The booking key is the order number filled to 20 places and the disposition number
    // right-aligned in 6, so 26 characters for A1 and 1. The order card gets D for A1 and E for
    // A2.
    EXPECT_EQ(geoeffnet, (QStringList{u"stdaauft D A1"_s, u"vebuch "_s + u"A1"_s.leftJustified(20) + u"     1"_s,
                                      u"stdaauft E A2"_s}));
    // The key is only there while the booking opens and is emptied afterwards.
    EXPECT_TRUE(env.text(u"ToAwKey"_s).isEmpty());
}

TEST_P(Torech, WithoutTheFullRightWeiterIsDisabled)
{
    // Ties the result form to position 1 of the rights string.
    ASSERT_TRUE(session()
                    .execute(vz::db::Query(u"INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES (?, ?, ?)"_s,
                                           {u"PROG"_s, u"TORECHGR"_s, 1}))
                    .ok());
    // 254 characters: a 1 at the position of this form and a 2 everywhere else. The status read
    // below is therefore the form's own.
    env.set(u"rechteprog"_s, u"1"_s + QString(253, u'2'));
    EXPECT_TRUE(recherche([](torech &) {},
                          [](torechgr &g) {
                              EXPECT_EQ(g.nStatus, 1);
                              g.show(); // the group applies the rights when shown
                              QApplication::processEvents();
                              EXPECT_FALSE(g.Butweiterabbrechen->Command1->isEnabled());
                              // Called directly, past the disabled button, because the method has
                              // to respect the right as well.
                              g.Weiter();
                              EXPECT_FALSE(g.isClosed()) << "Weiter does nothing without the right";
                          }));
    // The order number from SetUp is unchanged, so nothing was handed over.
    EXPECT_EQ(env.text(u"Auft_nr"_s), u"ALT"_s);
}

TEST_P(Torech, EveryControlOfBothFormsShowsItsTextWholeInsideItsFrameWithoutOverlaps)
{
    // Checks the form and each group box as a frame of its own, since controls overlap or stick
    // out only in relation to their own frame.
    const auto pruefen = [](const QWidget &form) {
        QList<const QWidget *> rahmen{&form};
        for (const QGroupBox *g : form.findChildren<QGroupBox *>())
            rahmen << g;
        for (const QWidget *r : rahmen) {
            SCOPED_TRACE(r->objectName().toStdString());
            const QList<QWidget *> gezeigt = gezeigteSteuerelemente(*r);
            for (QWidget *w : gezeigt) {
                SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
                // The geometry of a widget is given in the coordinates of its parent, which is
                // what rect() of the frame describes.
                EXPECT_TRUE(r->rect().contains(w->geometry())) << "inside its frame";
                EXPECT_TRUE(zeigtTextGanz(w)) << "its text whole";
            }
            // Compared with an empty list instead of asking for emptiness, so a failure prints the
            // pairs that overlap.
            EXPECT_EQ(ueberlappungen(gezeigt), QList<std::string>());
        }
    };
    torech form;
    ASSERT_TRUE(oeffnen(form));
    pruefen(form);
    form.Verlassen();
    EXPECT_TRUE(recherche([](torech &) {},
                          [&](torechgr &g) {
                              g.show();
                              // Lets the pending show and layout events run, so that the sizes
                              // measured are the final ones.
                              QApplication::processEvents();
                              pruefen(g);
                          }));
}

TEST_P(Torech, ByNameTheResultFormOpensOnlyInTheCurrentSessionNamed)
{
    torechAnmelden();
    torech form;
    ASSERT_TRUE(oeffnen(form));
    const auto s = form.datensitzung();
    // The test does by hand what the research form does before it opens its result: read with
    // empty criteria, then create the cursors in the same session.
    auto e = vz::auftrag::rechercheLesen(*s, {});
    ASSERT_TRUE(e.ok());
    ASSERT_TRUE(vz::auftrag::rechercheCursorAnlegen(*s, *e).ok());
    // Opening by name passes only the identifier of a session; the form compares it with the
    // current one, so this has to come first.
    vz::db::setCurrentSession(s);
    int geoeffnet = 0;
    runner.onForm(u"torechgr"_s, [&](vz::ui::Form &f) {
        ++geoeffnet;
        EXPECT_EQ(dynamic_cast<torechgr &>(f).datensitzung(), s);
        EXPECT_FALSE(dynamic_cast<torechgr &>(f).lBereich);
    });
    // One more than the identifier of the current session, so it cannot match and no form opens.
    vz::kl::oeffneForm(u"torechgr"_s, {QVariant::fromValue(s->id() + 1), false});
    EXPECT_EQ(geoeffnet, 0) << "another session's identifier";
    // The second argument arrives as lBereich, which the handler checks.
    vz::kl::oeffneForm(u"torechgr"_s, {QVariant::fromValue(s->id()), false});
    EXPECT_EQ(geoeffnet, 1);
    // The current session is global state. It goes back to the program's own before the form that
    // owns the other one is left.
    vz::db::setCurrentSession(programm);
    form.Verlassen();
    // Takes back what torechAnmelden registered, so that later tests do not find these names.
    vz::kl::formAnmelden(u"torech"_s, {});
    vz::kl::formAnmelden(u"torechgr"_s, {});
}

// Runs the ten tests once per engine, which makes twenty runs with the engine in their names.
INSTANTIATE_TEST_SUITE_P(Engines, Torech, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
