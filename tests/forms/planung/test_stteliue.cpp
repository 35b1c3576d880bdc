// The team lists stteliue and their entry form veplanteli on both engines,
// opened by name: the modes and what they enable, a new list filled from a
// works and a staff team, the checks of "Speichern" (a taken number in any
// case), the copy, deleting ticked lists whose numbers share a beginning, a
// failed write that leaves no list, the section order of installation 148,
// read-only rights; the entries of a section by kind, adding, removing,
// "Alle Löschen" then "Abbrechen", the day of the change and a failed write.

#include "tests/forms/auswahltest.h"

#include "forms/planung/stteliue.h"
#include "forms/planung/veplanteli.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/connection.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/gltext.h"
#include "tests/support/pdftext.h"
#include "tests/support/tools.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using vz::test::breit;
using vz::ui::Answer;

namespace {

// The column names are passed as plain char literals and converted from Latin-1, so they must stay
// ASCII. The values go in as QVariant, which lets one helper seed text, numbers, flags and dates.
vz::db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    vz::db::RowValues r;
    for (const auto &[name, wert] : felder)
        r.insert(QString::fromLatin1(name), wert);
    return r;
}

// Builds one stored section of a list. A sort of 0 means "same as the section number": ("L1", 12,
// {}, 2) gets sort number 2 and so lands between sections 2 and 3, while ("L1", 3, ...) keeps 3.
// The title "alt" and the day 02.01.2020 are deliberately recognisable, so a test can tell a value
// that was kept from one that was written anew. The print flag is set from section 5 on.
vz::db::RowValues abschnitt(const char *liste, int nr, const QString &inhalt = {}, int sort = 0)
{
    return zeile({{"teli_nr", QString::fromLatin1(liste)}, {"lfd_nr", nr}, {"bez", u"alt"_s}, {"inhalt", inhalt},
                  {"orderby1", u"name1"_s}, {"orderbybez", u"Name"_s}, {"sort_nr", sort ? sort : nr},
                  {"upd_dat", QDate(2020, 1, 2)}, {"druck", nr > 4}});
}

// Fixture of the team list tests. A test hands a step to laufen, which opens stteliue by name and
// runs the step inside it; eintraege does the same one level deeper for veplanteli. The selection
// forms are replaced by fake, and the database is read back through the fixture's own session, not
// through the form's.
class Stteliue : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        return {u"glprog"_s, u"teli"_s,     u"teliposi"_s, u"pers"_s, u"tepekopf"_s, u"tepe"_s,   u"tefmkopf"_s,
                u"tefm"_s,   u"fuma"_s,     u"fmgp"_s,     u"aart"_s, u"auftkopf"_s, u"arti"_s,   u"artieinh"_s,
                u"obje"_s,   u"karb"_s,     u"firm"_s,     u"grup"_s, u"gluser"_s,   u"info"_s};
    }
    // The rows are chosen to collide. L10 begins like L1, V1 exists both as satzart F and as M,
    // "WEG" in section 1 of L1 names nobody in pers, and the order text carries a semicolon and a
    // line break. Team TP is seeded with its leader P2 second, and P3 belongs to no works. Several
    // expected values below depend on exactly these rows.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {{u"glprog"_s, {zeile({{"typ", u"PROG"_s}, {"name", u"STTELIUE"_s}, {"byte", 90}})}},
                {u"firm"_s, {zeile({{"firm_nr", u"W1"_s}, {"bez", u"Bauhof"_s}})}},
                {u"pers"_s,
                 {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Zorn"_s}, {"name2", u"Eva"_s}, {"ogr3", u"W1"_s}}),
                  zeile({{"pers_nr", u"P2"_s}, {"name1", u"Adler"_s}, {"name2", u"Jan"_s}, {"ogr3", u"W1"_s}}),
                  zeile({{"pers_nr", u"P3"_s}, {"name1", u"Berg"_s}, {"name2", u"Ute"_s}})}},
                {u"tepekopf"_s,
                 {zeile({{"team_nr", u"TP"_s}, {"bez", u"Kolonne"_s}, {"tefm_nr", u"TF"_s}, {"grup_nr", u"G1"_s}})}},
                {u"tepe"_s,
                 {zeile({{"team_nr", u"TP"_s}, {"pers_nr", u"P3"_s}}),
                  zeile({{"team_nr", u"TP"_s}, {"pers_nr", u"P2"_s}, {"teamleiter", true}})}},
                {u"tefmkopf"_s, {zeile({{"team_nr", u"TF"_s}, {"bez", u"Wagen"_s}})}},
                {u"fuma"_s,
                 {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"V1"_s}, {"bez1", u"Unimog"_s}, {"firm_nr", u"W1"_s}}),
                  zeile({{"satzart", u"M"_s}, {"fuma_nr", u"V1"_s}, {"bez1", u"Bagger"_s}, {"firm_nr", u"W1"_s}})}},
                {u"auftkopf"_s,
                 {zeile({{"auft_nr", u"O1"_s}, {"text", u"Kurz"_s}, {"auft_text", u"Lang;\r\ntext"_s},
                         {"firm_nr", u"W1"_s}})}},
                {u"grup"_s, {zeile({{"typ", u"T"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"A1        \r"_s}})}},
                {u"aart"_s, {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Mähen"_s}})}},
                {u"teli"_s,
                 {zeile({{"teli_nr", u"L1"_s}, {"bez", u"Erste"_s}, {"firm_nr", u"W1"_s}}),
                  zeile({{"teli_nr", u"L10"_s}, {"bez", u"Zehnte"_s}}), zeile({{"teli_nr", u"L2"_s}, {"bez", u"Zweite"_s}})}},
                {u"teliposi"_s,
                 {abschnitt("L1", 1, breit(u"P1"_s) + u"\r"_s + breit(u"WEG"_s) + u"\r"_s + breit(u"P2"_s) + u"\r"_s),
                  abschnitt("L1", 2, u"V1                  \r"_s), abschnitt("L1", 3, u"V1                  \r"_s),
                  abschnitt("L1", 5, u"O1                  \r"_s), abschnitt("L1", 12, {}, 2),
                  abschnitt("L10", 1), abschnitt("L10", 5), abschnitt("L2", 1)}}};
    }
    void SetUp() override
    {
        AuswahlTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the lines below would work on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        rechte('2');
        env.set(u"keinpasswort"_s, u"0"_s);
        stteliueAnmelden();
        veplanteliAnmelden();
        // The runner is a member of this fixture but is set globally, which is why TearDown takes
        // it out again before the fixture is destroyed.
        vz::ui::setFormRunner(&runner);
    }
    // The order matters: the hook goes first because it holds a reference to a form's session,
    // then the transaction level that it may have opened. The fakes capture this, so their names
    // are registered again with an empty function. The base class is torn down last.
    void TearDown() override
    {
        vz::db::setTestHook({});
        m_offen.reset();
        vz::ui::setFormRunner(nullptr);
        for (const QString &name : std::as_const(m_fakes))
            vz::kl::formAnmelden(name, {});
        AuswahlTest::TearDown();
    }
    // Gives every program the same level, so the position named by "byte" in glprog plays no part
    // here. In these tests '2' allows editing and '1' only reading. Call it before the form is
    // opened.
    void rechte(char stufe) { env.set(u"rechteprog"_s, QString(254, QLatin1Char(stufe))); }

    // Stands in for a selection form. It notes the name and the arguments and leaves the result in
    // ToAwKey, where the caller picks it up; an empty result is a cancelled selection. The name is
    // remembered so that TearDown can remove it.
    void fake(const QString &name, const QString &ergebnis)
    {
        m_fakes.append(name);
        vz::kl::formAnmelden(name, [this, name, ergebnis](const QVariantList &argumente) {
            geoeffnet.append({name, argumente});
            env.set(u"ToAwKey"_s, ergebnis);
        });
    }
    // The step is queued before the form opens, because it runs while oeffneForm is still at work.
    // The cast to a reference throws if another type was registered under the name, and the last
    // check catches a step that was never used.
    void laufen(std::function<void(stteliue &)> handlung)
    {
        runner.onForm(u"stteliue"_s, [handlung](vz::ui::Form &f) { handlung(dynamic_cast<stteliue &>(f)); });
        EXPECT_TRUE(vz::kl::oeffneForm(u"stteliue"_s));
        EXPECT_EQ(runner.pendingSteps(), 0);
    }
    // Opens the entry form of section `nr` of the shown list from the section list.
    void eintraege(stteliue &f, int nr, std::function<void(veplanteli &)> handlung)
    {
        // Has to be queued before abschnittOeffnen below, which opens the entry form and returns
        // only after the step has run.
        runner.onForm(u"veplanteli"_s, [handlung](vz::ui::Form &e) { handlung(dynamic_cast<veplanteli &>(e)); });
        // Looks the row up by the section number in column 3, since the row does not follow from
        // the number: in L1, section 12 stands in row 2 and section 3 in row 3.
        const int z = f.oleAbschnitte->FindText(QString::number(nr), -1, 3, false);
        ASSERT_GE(z, 0);
        f.oleAbschnitte->setListIndex(z);
        f.abschnittOeffnen();
    }
    // Trimmed, because keys can come back padded with blanks and the expected values are written
    // without them.
    static QStringList spalte(const olelistbox *l, int s)
    {
        QStringList out;
        for (int z = 0; z < l->ListCount(); ++z)
            out << l->CellText(z, s).trimmed();
        return out;
    }
    // Sets every row, not just the named ones, so an empty list clears all ticks. The number is
    // compared as a whole: ticking L1 leaves L10 unticked.
    static void tick(stteliue &f, const QStringList &nummern)
    {
        for (int z = 0; z < f.oleListen->ListCount(); ++z)
            f.oleListen->setCellCheck(z, 1, nummern.contains(f.oleListen->CellText(z, 2)) ? 1 : 0);
    }
    // Reports a failed query as a test failure and goes on with no rows. ASSERT cannot be used,
    // because the function returns a value; callers read with value(0), which gives a default
    // instead of failing on an empty result.
    QList<QList<QVariant>> gespeichert(const QString &sql, const QVariantList &werte = {})
    {
        auto r = session().query(vz::db::Query(sql, werte));
        if (!r) {
            ADD_FAILURE() << r.error().text.toStdString();
            return {};
        }
        return r->rows;
    }
    // Sorted as text, so L10 comes before L2 and also before L9.
    QStringList listen()
    {
        QStringList out;
        for (const auto &z : gespeichert(u"SELECT teli_nr FROM {teli} ORDER BY 1"_s))
            out << z.value(0).toString().trimmed();
        return out;
    }
    // Keyed by section number, so keys() comes back ascending without an ORDER BY. A stored
    // section without entries has a key with an empty list; a section that is not stored has no
    // key. value() looks the same for both, so tests that care compare keys().
    QMap<int, QStringList> eintraegeVon(const char *liste)
    {
        QMap<int, QStringList> out;
        for (const auto &z : gespeichert(u"SELECT lfd_nr, inhalt FROM {teliposi} WHERE teli_nr = ?"_s,
                                         {QString::fromLatin1(liste)}))
            out.insert(z.value(0).toInt(), glSchluesselLesen(z.value(1).toString()));
        return out;
    }
    // Gives an invalid date both for an empty day and for a section that is not stored.
    QDate tagVon(const char *liste, int nr)
    {
        return gespeichert(u"SELECT upd_dat FROM {teliposi} WHERE teli_nr = ? AND lfd_nr = ?"_s,
                           {QString::fromLatin1(liste), nr})
            .value(0)
            .value(0)
            .toDate();
    }
    // The first table of the next save leaves a level open: its commit fails.
    void fehlerBeimSpeichern(vz::db::Session &s)
    {
        // The level is opened once, at the first table written, and kept in m_offen beyond the
        // save. s must be the session of the form that saves, and fehlerAufheben must follow
        // before anything is to be saved again.
        vz::db::setTestHook([this, &s](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && !m_offen)
                m_offen.emplace(s);
        });
    }
    // Removes the hook before closing the level, so that no later write can open another one.
    void fehlerAufheben()
    {
        vz::db::setTestHook({});
        m_offen.reset();
    }

    vz::ui::ScriptedFormRunner runner;
    // The calls of the faked selection forms in the order they happened, each with its arguments.
    QList<std::pair<QString, QVariantList>> geoeffnet;

private:
    QStringList m_fakes;
    // Holds a value only between a forced failure and fehlerAufheben or TearDown. It refers to the
    // form's session, so it must be emptied while that session still exists.
    std::optional<vz::db::Transaction> m_offen;
};

} // namespace

// Walks from the first list shown to a saved new list inside one form, so each block starts from
// the state the previous one left. The stored rows are read only after the form has been left.
TEST_P(Stteliue, DieModiUndEineNeueListeAusBetriebUndTeam)
{
    laufen([&](stteliue &f) {
        EXPECT_EQ(f.windowTitle(), u"Zusammenstellen Teamlisten"_s);
        EXPECT_EQ(spalte(f.oleListen, 2), (QStringList{u"L1"_s, u"L10"_s, u"L2"_s}));
        EXPECT_EQ(spalte(f.oleListen, 4).value(0), u"Bauhof"_s);
        // Bearbeiten: the first list shown
        EXPECT_EQ(f.cModus, u"B"_s);
        EXPECT_EQ(f.labModus->text(), u"Bearbeiten"_s);
        EXPECT_EQ(f.getNr->text(), u"L1"_s);
        EXPECT_FALSE(f.getNr->isEnabled());
        EXPECT_TRUE(f.butNeu->isEnabled() && f.butKopieren->isEnabled() && f.butLoeschen->isEnabled());
        // the section list: sort number, then section number; entries ticked and dated
        EXPECT_EQ(spalte(f.oleAbschnitte, 3),
                  (QStringList{u"1"_s, u"2"_s, u"12"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s,
                               u"10"_s, u"11"_s}));
        EXPECT_EQ(f.oleAbschnitte->CellCheck(0, 1), 1);
        EXPECT_EQ(f.oleAbschnitte->CellText(0, 7), u"02.01.2020"_s);
        // The row in teliposi does carry a day; it is not shown because the section has no
        // entries.
        EXPECT_EQ(f.oleAbschnitte->CellText(2, 7), QString()) << "section 12 holds no entries";
        EXPECT_EQ(f.oleAbschnitte->CellText(4, 5), QString()) << "section 4 is not stored";

        f.butNeu->click();
        EXPECT_EQ(f.cModus, u"N"_s);
        // The number can be typed only while a list is new or being copied; an existing list keeps
        // its number.
        EXPECT_TRUE(f.getNr->isEnabled());
        EXPECT_TRUE(f.getNr->text().isEmpty());
        EXPECT_FALSE(f.butNeu->isEnabled() || f.butKopieren->isEnabled() || f.butLoeschen->isEnabled());
        EXPECT_EQ(f.oleAbschnitte->ListCount(), 0);
        EXPECT_FALSE(f.oleAbschnitte->isEnabled());
        EXPECT_TRUE(f.butSpeichern->isEnabled() && f.butDrucken->isEnabled() && f.butAo->isEnabled());

        // the checks, in their order; nothing written
        struct Fall {
            QString nr, bez, meldung;
        } faelle[] = {
            {u""_s, u"X"_s, u"Es muss eine Listennummer angegeben werden!"_s},
            {u"l10"_s, u"X"_s, u"Es existiert bereits eine Liste mit dieser Nummer!"_s},
            {u"L3"_s, u"  "_s, u"Es muss eine Bezeichnung angegeben werden!"_s},
        };
        for (const Fall &fall : faelle) {
            f.getNr->setText(fall.nr);
            f.getBez->setText(fall.bez);
            // The boxes pile up over the whole test, so only those added since this point are
            // compared.
            const qsizetype vorher = boxes().size();
            EXPECT_FALSE(f.Speichern());
            EXPECT_EQ(boxes().mid(vorher), QStringList{fall.meldung});
        }
        EXPECT_EQ(listen(), (QStringList{u"L1"_s, u"L10"_s, u"L2"_s}));

        // a staff team fills only the empty fields; the works ticks the take-over
        f.getTeamf->setSchluessel(u"TF2"_s);
        f.getTeamp->setSchluessel(u"TP"_s);
        f.teamGewaehlt(u"TP"_s);
        EXPECT_EQ(f.getTeamf->schluesselText().trimmed(), u"TF2"_s) << "a filled field stays";
        EXPECT_EQ(f.getGrup->schluesselText().trimmed(), u"G1"_s);
        // P3 is seeded first in the team, so P2 can only come from the teamleiter flag.
        EXPECT_EQ(f.getPers->schluesselText().trimmed(), u"P2"_s) << "the team's leader";
        f.getFirm->setSchluessel(u"W1"_s);
        f.betriebGewaehlt();
        EXPECT_TRUE(f.chkBetrieb->isEnabled() && f.chkBetrieb->isChecked());
        // Typed in lower case; after saving, both the mask and the table hold L3.
        f.getNr->setText(u"l3"_s);
        f.getBez->setText(u"Dritte"_s);
        f.TasteF10();
        EXPECT_EQ(f.cModus, u"B"_s);
        EXPECT_EQ(f.getNr->text(), u"L3"_s);
    });
    EXPECT_EQ(listen(), (QStringList{u"L1"_s, u"L10"_s, u"L2"_s, u"L3"_s}));
    const auto neu = eintraegeVon("L3");
    // A new list stores all twelve sections, including those without entries.
    EXPECT_EQ(neu.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The expected entries follow from the seeds. Section 1 holds the members of team TP, section
    // 4 the activity A1 of group G1, section 5 the order of works W1. Section 6 holds the staff of
    // W1 by name, Adler (P2) before Zorn (P1); P3 has no works and stays out. Sections 7 and 8
    // each hold one of the two V1 records.
    EXPECT_EQ(neu.value(1), (QStringList{u"P2"_s, u"P3"_s}));
    EXPECT_EQ(neu.value(2), QStringList());
    EXPECT_EQ(neu.value(4), QStringList{u"A1"_s});
    EXPECT_EQ(neu.value(5), QStringList{u"O1"_s});
    EXPECT_EQ(neu.value(6), (QStringList{u"P2"_s, u"P1"_s}));
    EXPECT_EQ(neu.value(7), QStringList{u"V1"_s});
    EXPECT_EQ(neu.value(8), QStringList{u"V1"_s});
    const auto kopf = gespeichert(u"SELECT bez, firm_nr, teamp_nr, teamf_nr, grup_nr, pers_nr, user_nr FROM {teli} "
                                  u"WHERE teli_nr = 'L3'"_s);
    // front() below is undefined on an empty result, so the test has to stop here if the list was
    // not written.
    ASSERT_EQ(kopf.size(), 1);
    QStringList werte;
    for (const QVariant &v : kopf.front())
        werte << v.toString().trimmed();
    EXPECT_EQ(werte, (QStringList{u"Dritte"_s, u"W1"_s, u"TP"_s, u"TF2"_s, u"G1"_s, u"P2"_s, u"7"_s}));
}

// Prints from the open form with the layouts of the source tree and reads the text back from the
// PDF. First nothing is ticked, which brings a message and no preview; then L1 and L2 are ticked
// together.
TEST_P(Stteliue, DruckenZeigtDieAngekreuztenListen)
{
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen"_s);
    env.set(u"plz"_s, u"1067"_s);
    QString pdf;
    int gezeigt = 0;
    // The preview is set globally and writes into local variables, so it has to be taken out again
    // before this test returns.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        ++gezeigt;
        pdf = vz::test::pdfText(d);
    });
    laufen([&](stteliue &f) {
        const qsizetype vorher = boxes().size();
        tick(f, {});
        f.Drucken();
        EXPECT_EQ(boxes().mid(vorher), QStringList{u"Sie habe keinen Datensatz ausgewählt"_s});
        EXPECT_EQ(gezeigt, 0);
        tick(f, {u"L1"_s, u"L2"_s});
        f.Drucken();
        // Still only the message of the first attempt: L2 has no entries, and this is not
        // reported.
        EXPECT_EQ(boxes().size(), vorher + 1);
        EXPECT_TRUE(f.butDrucken->isEnabled());
        f.escape();
    });
    frmbasisform::setBerichtsvorschau({});
    EXPECT_EQ(gezeigt, 1);
    qsizetype ab = 0;
    // Each text is searched for behind the previous one, so the loop checks the order as well.
    // Adler comes before Zorn although the section stores P1 first, because it is sorted by name1.
    // A text that is not found leaves the start where it was, so the remaining ones are still
    // checked.
    for (const QString &t : {u"Erste"_s, u"Adler Jan"_s, u"Zorn Eva"_s, u"Unimog"_s, u"Bagger"_s, u"Lang"_s}) {
        const qsizetype i = pdf.indexOf(t, ab);
        EXPECT_GE(i, 0) << t.toStdString() << "\n" << pdf.toStdString();
        if (i >= 0)
            ab = i + t.size();
    }
    EXPECT_FALSE(pdf.contains(u"Zweite"_s)) << "a list without entries prints nothing";
}

TEST_P(Stteliue, KopierenUndLoeschenMarkierterListen)
{
    laufen([&](stteliue &f) {
        const qsizetype vorher = boxes().size();
        // A list is shown at this point but none is ticked; copying goes by the ticks, not by the
        // list shown.
        f.Kopieren();
        tick(f, {u"L1"_s, u"L2"_s});
        f.Kopieren();
        EXPECT_EQ(boxes().mid(vorher), (QStringList{u"Sie haben keinen Datensatz ausgewählt"_s,
                                                    u"Sie haben mehre Datensatz ausgewählt"_s}));
        EXPECT_EQ(f.cModus, u"B"_s);

        tick(f, {u"L1"_s});
        f.Kopieren();
        EXPECT_EQ(f.cModus, u"K"_s);
        EXPECT_TRUE(f.getNr->isEnabled() && f.getNr->text().isEmpty());
        EXPECT_EQ(f.getFirm->schluesselText().trimmed(), u"W1"_s) << "the source's works stays";
        EXPECT_EQ(f.oleAbschnitte->CellCheck(0, 1), 1) << "the source's sections";
        // a double click while the typed number is no list opens nothing and shows the list again
        f.getNr->setText(u"L9"_s);
        f.oleAbschnitte->setListIndex(0);
        f.abschnittOeffnen();
        EXPECT_EQ(f.cModus, u"B"_s);
        // L1 is still ticked from above, so copying can start again without another tick.
        f.Kopieren();
        f.getNr->setText(u"L9"_s);
        f.getBez->setText(u"Kopie"_s);
        EXPECT_TRUE(f.Speichern());

        // deleting L1 and L2 keeps L10, whose number begins the same
        tick(f, {u"L1"_s, u"L2"_s});
        // The answer is laid down before the click, because the question is asked and answered
        // inside it.
        interaction().answer(Answer::Yes);
        f.butLoeschen->click();
    });
    // The runner notes each form it opens. Only stteliue is there, so the double click on the
    // copied section did not open veplanteli.
    EXPECT_EQ(runner.runs().size(), 1) << "no entry form opened";
    EXPECT_TRUE(boxes().contains(u"Sollen die 2 markierten Liste(n) tatsächlich gelöscht werden?"_s));
    EXPECT_EQ(listen(), (QStringList{u"L10"_s, u"L9"_s}));
    EXPECT_EQ(eintraegeVon("L10").keys(), (QList<int>{1, 5}));
    EXPECT_TRUE(eintraegeVon("L1").isEmpty());
    const auto kopie = eintraegeVon("L9");
    EXPECT_EQ(kopie.keys(), (QList<int>{1, 2, 3, 5, 12})) << "only the source's sections";
    // The entries are copied as stored: WEG goes along although it names nobody.
    EXPECT_EQ(kopie.value(1), (QStringList{u"P1"_s, u"WEG"_s, u"P2"_s}));
    // Of the copied sections, those with entries get today's date. Section 12 is empty and gets
    // none, although its source row carries a day.
    EXPECT_EQ(tagVon("L9", 1), QDate::currentDate());
    EXPECT_FALSE(tagVon("L9", 12).isValid());
    // The source row holds the title "alt", so the copy does not take the title from there but
    // writes the section's own.
    EXPECT_EQ(gespeichert(u"SELECT bez FROM {teliposi} WHERE teli_nr = 'L9' AND lfd_nr = 3"_s).value(0).value(0)
                  .toString()
                  .trimmed(),
              u"Team Maschine"_s);

    // deleting the last lists starts a new one
    interaction().answer(Answer::Yes);
    laufen([&](stteliue &f) {
        f.chkAlle->setChecked(true);
        f.Loeschen();
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.oleListen->ListCount(), 0);
    });
    EXPECT_TRUE(listen().isEmpty());
    // The sections must go with their lists; rows left behind would turn up again under a new list
    // of the same number.
    EXPECT_TRUE(gespeichert(u"SELECT 1 FROM {teliposi}"_s).isEmpty());
    laufen([&](stteliue &f) {
        EXPECT_EQ(f.cModus, u"N"_s) << "no list: a new one";
        EXPECT_TRUE(f.getNr->isEnabled());
    });
}

TEST_P(Stteliue, EinGescheitertesSchreibenHinterlaesstKeineListe)
{
    laufen([&](stteliue &f) {
        f.Neu();
        f.getNr->setText(u"L5"_s);
        f.getBez->setText(u"Fünfte"_s);
        // The level has to be opened on the form's own session, since that is the one that saves.
        fehlerBeimSpeichern(*f.datensitzung());
        EXPECT_FALSE(f.Speichern());
        fehlerAufheben();
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_EQ(f.getNr->text(), u"L5"_s) << "the mask keeps what was typed";
        EXPECT_TRUE(listen() == (QStringList{u"L1"_s, u"L10"_s, u"L2"_s}));
        EXPECT_TRUE(eintraegeVon("L5").isEmpty());
        // This also proves that nothing was left behind: a remaining L5 would be refused as a
        // number already taken.
        EXPECT_TRUE(f.Speichern()) << "the retry writes once";
    });
    EXPECT_EQ(listen(), (QStringList{u"L1"_s, u"L10"_s, u"L2"_s, u"L5"_s}));
    EXPECT_EQ(eintraegeVon("L5").size(), 12);
}

TEST_P(Stteliue, LesendeRechteUndDieFuenfAbschnitte)
{
    rechte('1');
    // Both settings are made before the form opens. Postal code 148 leads to five sections in an
    // order of their own instead of the twelve used elsewhere.
    env.set(u"plz"_s, u"148"_s);
    laufen([&](stteliue &f) {
        for (cmdbutton *b : {f.butNeu, f.butKopieren, f.butSpeichern, f.butLoeschen})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(f.butDrucken->isEnabled() && f.butAo->isEnabled());
        EXPECT_FALSE(f.getTeamp->isEnabled() || f.getTeamf->isEnabled() || f.getGrup->isEnabled()
                     || f.getPers->isEnabled());
        EXPECT_EQ(spalte(f.oleAbschnitte, 4),
                  (QStringList{u"Personen"_s, u"Auftrag (LV)"_s, u"Tätigkeiten"_s, u"Fahrzeuge"_s, u"Auftrag"_s}));
        EXPECT_EQ(f.oleAbschnitte->CellCheck(4, 1), 1) << "section 5 of L1 holds an order";
        // setText also works where a user could not type, so it puts a real change into the mask;
        // F10 must then still not write it.
        f.getBez->setText(u"Geändert"_s);
        f.TasteF10();
        // the entry form opens with its buttons off
        eintraege(f, 5, [](veplanteli &e) {
            EXPECT_FALSE(e.butHinzuLoe->Command1->isEnabled() || e.butHinzuLoe->Command2->isEnabled()
                         || e.butWeiterAbbrechen->Command1->isEnabled());
            // Called directly, past the disabled button: the method itself has to refuse, which
            // shows in the form staying open.
            e.Weiter();
            EXPECT_FALSE(e.isClosed());
            e.Abbrechen();
        });
    });
    EXPECT_EQ(gespeichert(u"SELECT bez FROM {teli} WHERE teli_nr = 'L1'"_s).value(0).value(0).toString().trimmed(),
              u"Erste"_s);

    // no list under a read-only right: an empty new list that cannot be saved
    ASSERT_TRUE(session().execute(vz::db::Query(u"DELETE FROM {teli}"_s)).ok());
    laufen([](stteliue &f) {
        EXPECT_EQ(f.cModus, u"N"_s);
        EXPECT_TRUE(f.getNr->text().isEmpty());
        EXPECT_FALSE(f.butSpeichern->isEnabled());
    });
}

TEST_P(Stteliue, EintraegeJeAbschnittsart)
{
    laufen([&](stteliue &f) {
        // staff: the missing one left out; one already listed, two new in the order given
        fake(u"topersawneu"_s, breit(u"P3"_s) + breit(u"P1"_s) + breit(u"NIX"_s) + breit(u"P2"_s));
        eintraege(f, 1, [&](veplanteli &e) {
            EXPECT_EQ(e.windowTitle(), u"Teamlisten"_s);
            // Opening keeps the stored order and drops WEG. Names read at opening are joined by a
            // comma, those added later by a blank, as "Berg Ute" shows below.
            EXPECT_EQ(spalte(e.oleListbox, 2), (QStringList{u"Zorn,Eva"_s, u"Adler,Jan"_s}));
            e.Hinzufuegen();
            EXPECT_EQ(spalte(e.oleListbox, 1), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s}));
            EXPECT_EQ(e.oleListbox->CellText(2, 2), u"Berg Ute"_s);
            e.Weiter();
            EXPECT_TRUE(e.isClosed());
        });
        EXPECT_EQ(geoeffnet.value(0).second, (QVariantList{true, 2, u"*"_s}));
        // three lines before (one of them gone), three after: the day stays
        EXPECT_EQ(f.oleAbschnitte->CellText(0, 7), u"02.01.2020"_s);

        // vehicle and machine of one number, each in its own section
        eintraege(f, 2, [](veplanteli &e) {
            EXPECT_EQ(spalte(e.oleListbox, 2), QStringList{u"Unimog"_s});
            e.Abbrechen();
        });
        eintraege(f, 3, [](veplanteli &e) {
            EXPECT_EQ(spalte(e.oleListbox, 2), QStringList{u"Bagger"_s});
            e.Abbrechen();
        });

        // orders: the short text when opening, the cleaned order text when added
        fake(u"toauftawneu"_s, breit(u"O1"_s, 20));
        eintraege(f, 5, [&](veplanteli &e) {
            EXPECT_EQ(spalte(e.oleListbox, 2), QStringList{u"Kurz"_s});
            e.AlleLoeschen();
            EXPECT_EQ(e.oleListbox->ListCount(), 0);
            e.Abbrechen();
        });
        eintraege(f, 5, [&](veplanteli &e) {
            EXPECT_EQ(e.oleListbox->ListCount(), 1) << "\"Alle Löschen\" then \"Abbrechen\" changed nothing";
            e.AlleLoeschen();
            e.Hinzufuegen();
            // The seeded text is "Lang;", a line break, then "text"; the semicolon and the line
            // break are gone and two blanks stand in their place.
            EXPECT_EQ(e.oleListbox->CellText(0, 2), u"Lang  text"_s);
            e.Weiter();
        });

        // removing: nothing marked, then the last of three
        fake(u"toleveaw"_s, QString());
        eintraege(f, 12, [&](veplanteli &e) {
            e.Hinzufuegen();
            EXPECT_EQ(e.oleListbox->ListCount(), 0) << "a cancelled selection adds nothing";
            // The rows are put straight into the list box. The keys need not exist, as the form is
            // left with Abbrechen and section 12 stays empty.
            e.oleListbox->AddRow({u"K1"_s, u"a"_s});
            e.oleListbox->AddRow({u"K2"_s, u"b"_s});
            e.oleListbox->AddRow({u"K3"_s, u"c"_s});
            e.oleListbox->setListIndex(-1);
            const qsizetype vorher = boxes().size();
            e.Loeschen();
            EXPECT_EQ(boxes().mid(vorher), QStringList{u"Sie haben keinen Eintrag markiert !"_s});
            e.oleListbox->setListIndex(2);
            e.Loeschen();
            // After the last row is removed, the mark moves to the row that is now last, from 2 to
            // 1.
            EXPECT_EQ(e.oleListbox->ListIndex(), 1);
            e.Abbrechen();
        });
    });
    EXPECT_EQ(eintraegeVon("L1").value(1), (QStringList{u"P1"_s, u"P2"_s, u"P3"_s}));
    // Compares the raw content: each key is padded to its width and followed by a carriage return,
    // the last one too.
    EXPECT_EQ(gespeichert(u"SELECT inhalt FROM {teliposi} WHERE teli_nr = 'L1' AND lfd_nr = 1"_s).value(0).value(0),
              QVariant(breit(u"P1"_s) + u"\r"_s + breit(u"P2"_s) + u"\r"_s + breit(u"P3"_s) + u"\r"_s));
    EXPECT_EQ(tagVon("L1", 1), QDate(2020, 1, 2)) << "same number of lines";
    EXPECT_EQ(eintraegeVon("L1").value(5), QStringList{u"O1"_s});
    // The order was removed and added again. One line before and one after, so the day stays as
    // with section 1.
    EXPECT_EQ(tagVon("L1", 5), QDate(2020, 1, 2));
    EXPECT_TRUE(eintraegeVon("L1").value(12).isEmpty());
}

TEST_P(Stteliue, EinGescheitertesWeiterLaesstDieEintraegeOffen)
{
    laufen([&](stteliue &f) {
        eintraege(f, 1, [&](veplanteli &e) {
            // Takes out P1. Since WEG was already dropped at opening, one row is left in the list,
            // while the table still holds three keys.
            e.oleListbox->RemoveItem(0);
            // This is the entry form's session, not that of the composing form behind it.
            fehlerBeimSpeichern(*e.datensitzung());
            e.Weiter();
            fehlerAufheben();
            EXPECT_FALSE(e.isClosed()) << "it stays open with its list";
            EXPECT_EQ(e.oleListbox->ListCount(), 1);
            EXPECT_EQ(eintraegeVon("L1").value(1).size(), 3) << "nothing written";
            e.Weiter();
            EXPECT_TRUE(e.isClosed());
        });
        // the composing form shows the day of the change
        EXPECT_EQ(f.oleAbschnitte->CellText(0, 7), vz::datumText(QDate::currentDate()));
    });
    EXPECT_EQ(eintraegeVon("L1").value(1), QStringList{u"P2"_s});
    EXPECT_EQ(tagVon("L1", 1), QDate::currentDate()) << "the line count changed";
}

// Runs each test above once per engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Stteliue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
