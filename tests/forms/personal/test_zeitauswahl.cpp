// The selection lists of time masters, groups and staff teams, opened by name
// through the table of forms, on both engines: the protocol over every member
// (modes, contains or begins in mode 2, no hit, one hit, the selected row,
// captions), refused rights, and each list's own columns and filters: account
// types, cycle texts, on-call hours, vehicle teams, and the older team list
// with its sort options.
#include "forms/personal/personalauswahl.h"
#include "forms/zeit/zeitauswahl.h"
#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "tests/forms/auswahltest.h"

using namespace vz::db;
using namespace Qt::StringLiterals;
using vz::kl::Auswahlform;
using vz::test::breit;

namespace {

// What the shared protocol needs to know about one list: the name it is opened by, its table and
// key field, and the texts it must show. sternVorn says whether mode 2 finds the text anywhere in
// a name or only at its start.
struct Mitglied {
    QString name;
    QString tabelle;
    QString nrFeld;
    QString titel;
    QString meldung;
    QString recht; // the catalogue name of its right; empty: none
    bool sternVorn = true;
};

// The one source for tables, seed rows and the first two tests, so a list added here is covered by
// all of them. Rights are kept apart from form names because the two can differ, as with
// tozktosummaw and TOZKTOSUMM. Only the team list at the end matches from the start of the name.
const QList<Mitglied> &mitglieder()
{
    static const QList<Mitglied> m{
        {u"tozktoaw"_s, u"zkto"_s, u"zkto_nr"_s, u"Auswahl Zeitkonten"_s, u"Es wurden keine Zeitkonten gefunden !"_s,
         u"TOZKTOAW"_s},
        {u"tozktosummaw"_s, u"zktosumm"_s, u"zkto_nr"_s, u"Auswahl Zeitkontensummen"_s,
         u"Es wurden keine Zeitkontensummen gefunden !"_s, u"TOZKTOSUMM"_s},
        {u"toztagaw"_s, u"ztag"_s, u"ztag_nr"_s, u"Auswahl Tagesmodelle"_s, u"Es wurden keine Tagesmodelle gefunden !"_s,
         {}},
        {u"tozsonaw"_s, u"zson"_s, u"zson_nr"_s, u"Auswahl Sondertage"_s, u"Es wurden keine Sondertage gefunden !"_s, {}},
        {u"tozmodaw"_s, u"zmod"_s, u"zmod_nr"_s, u"Auswahl Zeitmodelle"_s, u"Es wurden keine Zeitmodelle gefunden !"_s,
         {}},
        {u"tortagaw"_s, u"rtag"_s, u"rtag_nr"_s, u"Auswahl Rufbereitschaftstage"_s,
         u"Es wurden keine Rufbereitschaftstage gefunden !"_s, {}},
        {u"tormodaw"_s, u"rmod"_s, u"rmod_nr"_s, u"Auswahl Rufbereitschaftsmodelle"_s,
         u"Es wurden keine Rufbereitschaftsmodelle gefunden !"_s, u"TORMODAW"_s},
        {u"topegpaw"_s, u"pegp"_s, u"pegp_nr"_s, u"Auswahl Personengruppen"_s,
         u"Es wurden keine Personengruppen gefunden !"_s, u"TOPEGPAW"_s},
        {u"tologpawneu"_s, u"logp"_s, u"logp_nr"_s, u"Auswahl Verrechnungssatz-Gruppen"_s,
         u"Es wurden keine Lohngruppen gefunden !"_s, u"TOLOGPAW"_s},
        {u"totepeawneu"_s, u"tepekopf"_s, u"team_nr"_s, u"Auswahl Personen-Teams"_s,
         u"Es wurden keine Teams gefunden !"_s, u"TOTEPEAW"_s, false},
    };
    return m;
}

class ZeitAuswahl : public vz::test::AuswahlTest {
protected:
    QStringList tabellen() const override
    {
        // Two tables belong to no member: glprog holds the rights, and tefmkopf the vehicle teams
        // that the staff teams refer to.
        QStringList t{u"glprog"_s, u"tefmkopf"_s};
        for (const Mitglied &m : mitglieder())
            t << m.tabelle;
        return t;
    }
    // Gives every table the same three keys and names, so one set of expectations fits all lists.
    // Keys sort as text, 12, 120, 7, while names sort the other way round: Asphalt (7), Beton Sand
    // (120), Sand grob (12). The text "12" begins two keys and "7" one, and "sand" is contained in
    // two names but begins only one.
    QList<SeedRows> seeds() const override
    {
        QList<SeedRows> out;
        for (const Mitglied &m : mitglieder()) {
            auto z = [&](const char *nr, const char *bez) {
                return RowValues{{m.nrFeld, QString::fromUtf8(nr)}, {u"bez"_s, QString::fromUtf8(bez)}};
            };
            const bool zeiten = m.tabelle == u"ztag"_s, zyklus = m.tabelle == u"zmod"_s || m.tabelle == u"rmod"_s,
                       stunden = m.tabelle == u"rtag"_s, team = m.tabelle == u"tepekopf"_s;
            // Returns just those extra columns that the current table has; the arguments for the
            // others are ignored, so one call per row serves all tables.
            auto mehr = [&](int typ, int tage, double std, const char *von, const char *tefm) {
                QList<std::pair<const char *, QVariant>> l;
                if (m.tabelle == u"zkto"_s)
                    l.append({"typ", typ});
                if (zyklus)
                    l.append({"tage", tage});
                if (stunden)
                    l.append({"anzstd", std});
                if (zeiten)
                    l.append({"vonsoll1", QString::fromLatin1(von)});
                if (team)
                    l.append({"tefm_nr", QString::fromLatin1(tefm)});
                return l;
            };
            RowValues r1 = z("12", "Sand grob"), r2 = z("120", "Beton Sand"), r3 = z("7", "Asphalt");
            // The rows are passed as pointers because the initializer list holds copies; inserting
            // into a copied row would leave r1 to r3 without their extra columns.
            for (auto [r, werte] : {std::pair{&r1, mehr(4, 14, 8.5, "07:00", "TF1")},
                                    std::pair{&r2, mehr(2, 10, 12, "08:30", "")},
                                    std::pair{&r3, mehr(1, 7, 0.25, "", "")}})
                for (const auto &[feld, wert] : werte)
                    r->insert(QString::fromLatin1(feld), wert);
            out.append({m.tabelle, {r1, r2, r3}});
        }
        // Only TF1 exists, and only team 12 refers to it, so the other teams show what a missing
        // vehicle team looks like.
        out.append({u"tefmkopf"_s, {RowValues{{u"team_nr"_s, u"TF1"_s}, {u"bez"_s, u"Kolonne Nord"_s}}}});
        return out;
    }
    // The lists are opened by name, so both groups of forms must be registered before a test runs;
    // after a skip or failure in the base class there is nothing to register for.
    void SetUp() override
    {
        AuswahlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        zeitAuswahlAnmelden();
        personalAuswahlAnmelden();
    }
};

TEST_P(ZeitAuswahl, TheProtocolOverEveryMember)
{
    // Expected course of one call. An aktuell of -1 goes with a list that was not shown, and keine
    // marks the call that must end with the member's "nothing found" message.
    struct Fall {
        const char *was;
        QVariantList argumente;
        bool gezeigt;
        QStringList liste;
        int aktuell;
        QString ergebnis;
        bool keine = false;
    };
    for (const Mitglied &m : mitglieder()) {
        // The first argument is the mode, the second the text or the stored key. A single hit is
        // returned without showing the list, no hit gives the message, and several hits open it.
        // With mode 3 the stored key 7 is the last of 12, 120, 7, hence index 2; with mode 4 key
        // 12 is last by name.
        const QList<Fall> faelle{
            {"mode 1: keys beginning with the text", {1, u"12"_s}, true, {"12", "120"}, 0, {}},
            {"mode 1: one key", {1, u"7"_s}, false, {}, -1, u"7"_s},
            {"mode 1: none: the message", {1, u"zz"_s}, false, {}, -1, {}, true},
            {"mode 1: no text: every row", {1}, true, {"12", "120", "7"}, 0, {}},
            {"mode 3: by number, the stored key current", {3, breit(u"7"_s)}, true, {"12", "120", "7"}, 2, {}},
            {"mode 4: by name, the stored key current", {4, breit(u"12"_s)}, true, {"7", "120", "12"}, 2, {}},
            {"mode 4: a key not listed: the first row", {4, breit(u"99"_s)}, true, {"7", "120", "12"}, 0, {}},
        };
        for (const Fall &f : faelle) {
            const std::string was = m.name.toStdString() + ": " + f.was;
            // No callback is passed here, and a list that is shown ends without a result, so only
            // the direct single hit yields a key.
            const Lauf lauf = laufen(m.name, f.argumente);
            EXPECT_EQ(lauf.gezeigt, f.gezeigt) << was;
            EXPECT_EQ(lauf.schluessel, f.liste) << was;
            EXPECT_EQ(lauf.aktuell, f.aktuell) << was;
            if (f.gezeigt) {
                EXPECT_EQ(lauf.titel, m.titel) << was;
            }
            // An empty expectation is compared with an empty string, not with a widened one,
            // because breit would turn "no result" into something else.
            EXPECT_EQ(lauf.ergebnis, f.ergebnis.isEmpty() ? QString() : breit(f.ergebnis)) << was;
            EXPECT_EQ(lauf.meldungen, f.keine ? QStringList{m.meldung} : QStringList{}) << was;
        }
        // mode 2: names containing the text, or (teams) beginning with it
        const Lauf sand = laufen(m.name, {2, u"sand"_s});
        // Two names contain "sand" whatever its case, so the list opens sorted by name, 120 before
        // 12. For teams only "Sand grob" begins with it, and that single hit comes back as key 12
        // without a list.
        EXPECT_EQ(sand.gezeigt, m.sternVorn) << m.name.toStdString();
        EXPECT_EQ(sand.schluessel, m.sternVorn ? QStringList({"120", "12"}) : QStringList{}) << m.name.toStdString();
        EXPECT_EQ(sand.ergebnis, m.sternVorn ? QString() : breit(u"12"_s)) << m.name.toStdString();
    }
}

TEST_P(ZeitAuswahl, RefusedRightsWhereAListHasOne)
{
    Session &s = current();
    Cursor &prog = use(s, u"glprog"_s);
    int byte = 0;
    // Each right gets its own byte, counted from 1, so no two lists share a position in the rights
    // string.
    for (const Mitglied &m : mitglieder())
        if (!m.recht.isEmpty())
            VZ_ASSERT_OK(prog.append({{u"typ"_s, u"PROG"_s}, {u"name"_s, m.recht}, {u"byte"_s, ++byte}}));
    s.close(u"glprog"_s);
    // After the loop byte equals the number of rights entered, so the string has exactly one '0',
    // a refusal, for each of them.
    env.set(u"rechteprog"_s, QString(byte, u'0'));
    for (const Mitglied &m : mitglieder()) {
        const Lauf lauf = laufen(m.name, {1});
        // Lists without a right of their own must still open under the same rights string; the
        // others show only the refusal.
        EXPECT_EQ(lauf.gezeigt, m.recht.isEmpty()) << m.name.toStdString();
        if (!m.recht.isEmpty()) {
            EXPECT_EQ(lauf.meldungen, QStringList{u"Sie haben keine Berechtigung für diesen Programmteil !"_s})
                << m.name.toStdString();
        }
    }
}

TEST_P(ZeitAuswahl, EachListsOwnColumnsAndFilters)
{
    struct Fall {
        const char *was;
        QString form;
        QVariantList argumente;
        QStringList zeilen; // shown rows; empty: not shown
        QString ergebnis;
    };
    // The extra arguments of tozktoaw are the allowed account types. The seeds give key 12 type 4,
    // key 120 type 2 and key 7 type 1, so type 4 alone leaves one hit, which is returned at once,
    // and types 2 and 4 leave two. Cycle texts follow the days: 7 and 14 have names of their own,
    // 10 becomes "10 Tage Modell". The second time of the day models is blank because only the
    // start is seeded.
    const QList<Fall> faelle{
        {"time accounts of type 4 only: one, taken at once", u"tozktoaw"_s, {1, QString(), 4, 0}, {}, breit(u"12"_s)},
        {"types 2 and 4", u"tozktoaw"_s, {1, QString(), 2, 4}, {u"12|Sand grob"_s, u"120|Beton Sand"_s}, {}},
        {"mode 2: one of the allowed types although others match", u"tozktoaw"_s, {2, u"sand"_s, 4}, {},
         breit(u"12"_s)},
        {"day models with the start and end of the first block", u"toztagaw"_s, {1, u"12"_s},
         {u"12|Sand grob|07:00|"_s, u"120|Beton Sand|08:30|"_s}, {}},
        {"time models with their cycle text", u"tozmodaw"_s, {1, QString()},
         {u"12|Sand grob|Doppelwochenmodell"_s, u"120|Beton Sand|10 Tage Modell"_s, u"7|Asphalt|Wochenmodell"_s}, {}},
        {"on-call days with their hours", u"tortagaw"_s, {1, u"1"_s},
         {u"12|Sand grob|8,50"_s, u"120|Beton Sand|12,00"_s}, {}},
        {"on-call models with their days, by name", u"tormodaw"_s, {4, QString()},
         {u"7|Asphalt|7"_s, u"120|Beton Sand|10"_s, u"12|Sand grob|14"_s}, {}},
        {"staff teams with their vehicle team, blank without one", u"totepeawneu"_s, {1, u"12"_s},
         {u"12|Sand grob|TF1|Kolonne Nord"_s, u"120|Beton Sand||"_s}, {}},
    };
    for (const Fall &f : faelle) {
        QStringList z;
        // The callback runs only when the list is shown, so z stays empty for a direct hit. Escape
        // closes the list without a choice, which is why cases with rows expect no result.
        const Lauf lauf = laufen(f.form, f.argumente, [&](Auswahlform &a) {
            z = zeilen(a);
            a.escape();
        });
        EXPECT_EQ(lauf.gezeigt, !f.zeilen.isEmpty()) << f.was;
        EXPECT_EQ(z, f.zeilen) << f.was;
        EXPECT_EQ(lauf.ergebnis, f.ergebnis) << f.was;
    }
    // Checked directly because the rows compared above carry no outer blanks, so they would not
    // reveal that the text is padded on both sides.
    EXPECT_EQ(vz::zeit::stundenText(8.5), u"  8,50  "_s);

    // several special days where the caller asks for them
    const Lauf mehrere = laufen(u"tozsonaw"_s, {1, QString(), true}, [](Auswahlform &a) {
        // Row 0 is already selected when the list opens, so selecting row 2 as well gives two
        // days. Their keys are returned joined without a separator; the padding added by breit
        // keeps them apart.
        a.auswahlListe()->setListSelect(2, true);
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(mehrere.ergebnis, breit(u"12"_s) + breit(u"7"_s));
}

TEST_P(ZeitAuswahl, TheOlderTeamListSortsByItsOptionsAndOpensWithoutSelection)
{
    QStringList nachNummer, nachName;
    // Starts at 0 and is set to -1 inside the callback, so the later check for -1 fails if the
    // list never opened.
    int aktuell = 0;
    Lauf lauf = laufen(u"totepeaw"_s, {3}, [&](Auswahlform &a) {
        auto &f = static_cast<totepeaw &>(a);
        EXPECT_TRUE(f.Getlistbox1->isVisible());
        nachNummer = zeilen(a);
        aktuell = -1;
        // Asks every row for its selection instead of reading one current index, which proves that
        // no row at all is selected.
        for (int z = 0; z < a.auswahlListe()->ListCount(); ++z)
            if (a.auswahlListe()->ListSelect(z))
                aktuell = z;
        // Switching the option sorts the open list again; the rows are read before and after to
        // compare both orders.
        klick(f.optSortierung->button(1)); // "Bezeichnung"
        nachName = zeilen(a);
        klick(f.Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(lauf.titel, u"Auswahl PersonenTeams"_s);
    EXPECT_EQ(nachNummer, (QStringList{u"12|Sand grob|TF1|Kolonne Nord"_s, u"120|Beton Sand||"_s, u"7|Asphalt||"_s}));
    EXPECT_EQ(aktuell, -1); // no row selected
    EXPECT_EQ(nachName, (QStringList{u"7|Asphalt||"_s, u"120|Beton Sand||"_s, u"12|Sand grob|TF1|Kolonne Nord"_s}));
    EXPECT_EQ(lauf.ergebnis, QString()); // Weiter without a selected row

    // Opened by name with a stored key, the same list does select a row: in the order 7, 120, 12
    // the key 120 stands at index 1, and Weiter returns it unchanged.
    lauf = laufen(u"totepeaw"_s, {4, breit(u"120"_s)}, [&](Auswahlform &a) {
        aktuell = a.auswahlListe()->ListIndex();
        klick(static_cast<frmauswahl &>(a).Butweiterabbrechen1->Command1);
    });
    EXPECT_EQ(aktuell, 1);
    EXPECT_EQ(lauf.ergebnis, breit(u"120"_s));
}

// Runs every test once per engine, with engineName supplying the suffix that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, ZeitAuswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
