// Team lists over values and stored masters, on both engines: the sections an
// installation uses and their order, the sections of a new list from teams,
// an activity group and a works, the copy, and the rows in `teliposi`.

#include "tests/programs/bhtest.h"

#include "platform/db/cursor.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/teamlisten.h"

using namespace Qt::StringLiterals;
using namespace vz::db;
using namespace vz::plan;
using vz::Installation;
using vz::test::BhTest;
using vz::test::gleich;
using vz::test::text;

namespace {

// Passed in wherever a function needs the current day, so the expected stamps do not depend on the
// clock. It differs from the older days the source sections carry, so a kept stamp and a new one
// can be told apart.
const QDate kHeute(2026, 12, 29);

// Keeps the order of the list, because the tests check the order of the sections and not just
// which ones there are.
QList<int> nummern(const QList<Teamabschnittseinstellung> &e)
{
    QList<int> out;
    for (const auto &z : e)
        out.append(z.lfd_nr);
    return out;
}

// Checks the settings by value, without a database: first the full table of twelve rows in section
// number order, then the sections an installation really uses in their print order.
TEST(Teamlisten, EinstellungJeInstallation)
{
    const auto standard = teamlistenEinstellung(Installation::Keine);
    ASSERT_EQ(standard.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(standard.at(i).lfd_nr, i + 1) << "row " << i + 1 << " describes its own section";
    // The index is one below the section number, so this is section 9 with sort number 8, which
    // section 8 has too. Section 10 likewise shares the 11 with section 11.
    EXPECT_EQ(standard.at(8).sort_nr, 8);
    EXPECT_EQ(standard.at(9).sort_nr, 11);
    EXPECT_EQ(standard.at(11).name, u"Auftrag (LV)"_s);

    struct Fall {
        Installation inst;
        QList<int> folge;
        QList<int> sortierung;
    } faelle[] = {
        // repeated sort numbers fall back to the section number
        {Installation::Keine, {1, 2, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 2, 3, 4, 5, 6, 7, 8, 8, 11, 11}},
        {Installation::Orvik, {1, 2, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 2, 3, 4, 5, 6, 7, 8, 8, 11, 11}},
        {Installation::StapelInStunden, {6, 12, 9, 7, 5}, {1, 2, 3, 4, 5}},
    };
    // Section 12 has sort number 2 like section 2, so it comes directly after it and before
    // section 3: 1, 2, 12, 3. The installation with five sections has sort numbers of its own, 1
    // to 5, which put section 6 first and section 5 last.
    for (const Fall &f : faelle) {
        const auto used = teamlistenAbschnitte(f.inst);
        EXPECT_EQ(nummern(used), f.folge) << int(f.inst);
        QList<int> sort;
        for (const auto &e : used)
            sort.append(e.sort_nr);
        EXPECT_EQ(sort, f.sortierung) << int(f.inst);
    }
    EXPECT_TRUE(teamlistenOhneTeams(Installation::StapelInStunden));
    EXPECT_FALSE(teamlistenOhneTeams(Installation::Orvik));
}

TEST(Teamlisten, KopieNimmtDieEinstellungUndDieFestenFelderDesAuftragsObjekts)
{
    QList<Teamabschnitt> quelle;
    // Fills nearly every field with a value of its own, so that a field the copy drops or replaces
    // can be told from one it takes over. Only section 3 has druck off, which shows that the flag
    // comes from the source.
    auto abschnitt = [](int nr, const QString &inhalt, int sort) {
        Teamabschnitt a;
        a.lfd_nr = nr;
        a.bez = u"alt"_s;
        a.inhalt = inhalt;
        a.orderby1 = u"feld"_s;
        a.orderby2 = u"zwei"_s;
        a.orderbybez = u"Etikett"_s;
        a.grup1 = u"fmgp_nr"_s;
        a.grup2 = u"g2"_s;
        a.druck = nr != 3;
        a.sort_nr = sort;
        a.upd_dat = QDate(2020, 1, 1);
        return a;
    };
    // Section 3 has sort number 99 in the source, section 12 has no entries, and 20 is a number
    // the settings do not know. The entries are keys filled to 20 characters, each ended by CR.
    quelle << abschnitt(3, u"M1                  \r"_s, 99) << abschnitt(7, u"F1                  \rF2                  \r"_s, 50)
           << abschnitt(12, u""_s, 1) << abschnitt(20, u"X\r"_s, 1);

    const QList<Teamabschnitt> kopie = teamlisteKopie(Installation::Keine, quelle, kHeute);
    ASSERT_EQ(kopie.size(), 3) << "sections the source lacks are not made; unknown ones are not copied";
    // in section-list order: 12 (sort 2), 3 (3), 7 (7)
    EXPECT_EQ(kopie.at(0).lfd_nr, 12);
    EXPECT_EQ(kopie.at(1).lfd_nr, 3);
    EXPECT_EQ(kopie.at(2).lfd_nr, 7);

    // For section 12 the order and group fields are fixed and replace feld, zwei and fmgp_nr of
    // the source. The label orderbybez is still taken over.
    const Teamabschnitt &lv = kopie.at(0);
    EXPECT_EQ((QStringList{lv.orderby1, lv.orderby2, lv.orderby3, lv.grup1}),
              (QStringList{u"auft_nr"_s, u"obje_nr"_s, u"pos"_s, u"auft_nr"_s}));
    EXPECT_EQ(lv.orderbybez, u"Etikett"_s);
    EXPECT_FALSE(lv.upd_dat.isValid()) << "no entries, no day";
    EXPECT_EQ(lv.bez, u"Auft./Obj."_s);

    const Teamabschnitt &ma = kopie.at(1);
    EXPECT_EQ(ma.bez, u"Team Maschine"_s);
    EXPECT_FALSE(ma.druck);
    EXPECT_EQ(ma.sort_nr, 3) << "the sort number of the settings, not the source's";

    // For the other sections the first order field and the first group come from the source, while
    // the second ones are left empty. The entries are copied character for character, and since
    // there are some, the day is set to the current one.
    const Teamabschnitt &fz = kopie.at(2);
    EXPECT_EQ(fz.inhalt, quelle.at(1).inhalt);
    EXPECT_EQ(fz.orderby1, u"feld"_s);
    EXPECT_EQ(fz.grup1, u"fmgp_nr"_s);
    EXPECT_TRUE(fz.orderby2.isEmpty() && fz.grup2.isEmpty());
    EXPECT_EQ(fz.sort_nr, 7);
    EXPECT_EQ(fz.upd_dat, kHeute);
    EXPECT_EQ(fz.bez, u"Fahrzeuge"_s);

    // Of the source sections 3, 7 and 12 this installation uses 7 and 12.
    EXPECT_EQ(teamlisteKopie(Installation::StapelInStunden, quelle, kHeute).size(), 2) << "section 3 is not used there";
}

// Stores small master tables in which the rows stand in a different order from the expected result
// or differ from a wanted row in one field only, so a missing sort or a missing condition shows up
// in the sections.
class TeamlistenDaten : public BhTest {
protected:
    QStringList tabellen() const override
    {
        return {u"teli"_s, u"teliposi"_s, u"tepe"_s, u"tefm"_s, u"auftkopf"_s,
                u"pers"_s, u"fuma"_s,     u"grup"_s, u"aart"_s};
    }

    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that call. Without this check the
        // rows would be stored without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Stored as P3, P1, P2 but expected as P1, P2, P3. TPX begins with TP, so a comparison by
        // prefix would wrongly bring in P9.
        speichern(u"tepe"_s, {{{u"team_nr"_s, u"TP"_s}, {u"pers_nr"_s, u"P3"_s}},
                              {{u"team_nr"_s, u"TP"_s}, {u"pers_nr"_s, u"P1"_s}},
                              {{u"team_nr"_s, u"TP"_s}, {u"pers_nr"_s, u"P2"_s}},
                              {{u"team_nr"_s, u"TPX"_s}, {u"pers_nr"_s, u"P9"_s}}});
        // K1 occurs under both values of satzart: the F rows go to section 2 as K1, K2 and the M
        // row goes to section 3.
        speichern(u"tefm"_s, {{{u"team_nr"_s, u"TF"_s}, {u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"K1"_s}},
                              {{u"team_nr"_s, u"TF"_s}, {u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"K2"_s}},
                              {{u"team_nr"_s, u"TF"_s}, {u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"K1"_s}}});
        // These three activities decide what a group may contribute. Group G1 of typ T holds A3,
        // ZZ, A1, A3 and gives A3, A1: the unknown ZZ and the second A3 fall out, and the stored
        // order stays. The group of typ A has the same number and must not be read, or A2 would
        // appear.
        speichern(u"aart"_s, {{{u"aart_nr"_s, u"A1"_s}}, {{u"aart_nr"_s, u"A2"_s}}, {{u"aart_nr"_s, u"A3"_s}}});
        // stored order A3, A1; A1 twice; ZZ is no activity; a line ended by CR LF
        speichern(u"grup"_s, {{{u"typ"_s, u"T"_s}, {u"grup_nr"_s, u"G1"_s},
                               {u"beweg"_s, u"A3        \r\nZZ        \rA1        \rA3        \r"_s}},
                              {{u"typ"_s, u"A"_s}, {u"grup_nr"_s, u"G1"_s}, {u"beweg"_s, u"A2        \r"_s}}});
        speichern(u"auftkopf"_s, {{{u"auft_nr"_s, u"O2"_s}, {u"firm_nr"_s, u"W1"_s}},
                                  {{u"auft_nr"_s, u"O1"_s}, {u"firm_nr"_s, u"W1"_s}},
                                  {{u"auft_nr"_s, u"O3"_s}, {u"firm_nr"_s, u"W2"_s}}});
        // The people of works W1 are ordered by name and not by number: Adler is P2 and Zorn is
        // P1, so section 6 reads P2, P1.
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Zorn"_s}, {u"ogr3"_s, u"W1"_s}},
                              {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Adler"_s}, {u"ogr3"_s, u"W1"_s}},
                              {{u"pers_nr"_s, u"P3"_s}, {u"name1"_s, u"Berg"_s}, {u"ogr3"_s, u"W2"_s}}});
        speichern(u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V2"_s}, {u"firm_nr"_s, u"W1"_s}},
                              {{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"V1"_s}, {u"firm_nr"_s, u"W1"_s}},
                              {{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"V1"_s}, {u"firm_nr"_s, u"W1"_s}},
                              {{u"satzart"_s, u"M"_s}, {u"fuma_nr"_s, u"V3"_s}, {u"firm_nr"_s, u"W2"_s}}});
    }

    // The keys of each section of a new list, by section number.
    QMap<int, QStringList> neu(const Teamlistenquelle &q, Installation inst = Installation::Keine)
    {
        auto r = teamlisteNeu(form(), inst, q, kHeute);
        // error() is asked for only on a failed result, since the message is built even when the
        // check passes.
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : text(r.error()));
        QMap<int, QStringList> out;
        if (r)
            for (const Teamabschnitt &a : *r) {
                // The map is keyed by section number, so its keys come out ascending and say
                // nothing about the print order.
                out.insert(a.lfd_nr, glSchluesselLesen(a.inhalt));
                // Holds for every new list: a section carries a day exactly when it has entries.
                EXPECT_EQ(a.upd_dat.isValid(), !a.inhalt.isEmpty()) << a.lfd_nr;
            }
        return out;
    }
};

TEST_P(TeamlistenDaten, NeueListeJeAbschnitt)
{
    // A source that names nothing still yields all twelve sections, only empty.
    const QMap<int, QStringList> leer = neu({});
    EXPECT_EQ(leer.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const QStringList &k : leer)
        EXPECT_TRUE(k.isEmpty());

    // The source is filled by position: works, the flag to take the works over, team of people,
    // team of vehicles and machines, activity group. gefuellt names only the sections that get
    // keys.
    struct Fall {
        const char *wie;
        Teamlistenquelle quelle;
        QMap<int, QStringList> gefuellt;
    } faelle[] = {
        {"teams and group",
         {{}, false, u"TP"_s, u"TF"_s, u"G1"_s},
         {{1, {u"P1"_s, u"P2"_s, u"P3"_s}}, {2, {u"K1"_s, u"K2"_s}}, {3, {u"K1"_s}}, {4, {u"A3"_s, u"A1"_s}}}},
        {"works taken over",
         {u"W1"_s, true, {}, {}, {}},
         {{5, {u"O1"_s, u"O2"_s}}, {6, {u"P2"_s, u"P1"_s}}, {7, {u"V1"_s, u"V2"_s}}, {8, {u"V1"_s}}}},
        {"works without the flag", {u"W1"_s, false, {}, {}, {}}, {}},
        {"unknown team and group", {{}, false, u"NIX"_s, u"NIX"_s, u"NIX"_s}, {}},
    };
    for (const Fall &f : faelle) {
        const QMap<int, QStringList> ist = neu(f.quelle);
        // Runs over all numbers and not just the listed ones. value() gives an empty list for a
        // number that is absent, so a section filled by mistake fails here.
        for (int nr = 1; nr <= 12; ++nr)
            EXPECT_EQ(ist.value(nr), f.gefuellt.value(nr)) << f.wie << ", section " << nr;
    }

    // the installation of five sections fills only those it has
    const QMap<int, QStringList> fuenf = neu({u"W1"_s, true, u"TP"_s, u"TF"_s, u"G1"_s}, Installation::StapelInStunden);
    // The teams and the group are named as well, but sections 1 to 4, which they would fill, do
    // not exist here. Only the works leave a trace.
    EXPECT_EQ(fuenf.keys(), (QList<int>{5, 6, 7, 9, 12}));
    EXPECT_EQ(fuenf.value(6), (QStringList{u"P2"_s, u"P1"_s}));
}

TEST_P(TeamlistenDaten, EintraegeVollerBreiteUndAbschnitteInTeliposi)
{
    auto r = teamlisteNeu(form(), Installation::Keine, {{}, false, u"TP"_s, u"TF"_s, {}}, kHeute);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->at(0).lfd_nr, 1);
    // The key width depends on the section: 10 characters for people, 20 for vehicles. Each key is
    // followed by CR, the last one too.
    EXPECT_EQ(r->at(0).inhalt, u"P1        \rP2        \rP3        \r"_s);
    EXPECT_EQ(r->at(1).inhalt, u"K1                  \rK2                  \r"_s);

    Cursor &posi = oeffnen(u"teliposi"_s, u"teliposi_1"_s);
    VZ_ASSERT_OK(teamabschnitteAnhaengen(posi, u"L1"_s, *r));
    // The appended rows sit in the buffer of the cursor until this call writes them. Reading them
    // back earlier would not find them.
    VZ_ASSERT_OK(form().tableUpdate({u"teliposi"_s}));
    // The list was stored as L1 and is looked up with trailing blanks, which must not matter.
    auto gelesen = teamlistenAbschnitteLesen(session(), u"L1        "_s);
    ASSERT_TRUE(gelesen.ok());
    ASSERT_EQ(gelesen->size(), 12);
    EXPECT_EQ(gelesen->at(0).inhalt, r->at(0).inhalt) << "trailing blanks of the keys kept";
    EXPECT_EQ(gelesen->at(0).upd_dat, kHeute);
    EXPECT_FALSE(gelesen->at(3).upd_dat.isValid());
    // The sections are read back by section number, so index 11 is section 12, although its sort
    // number 2 places it third in print.
    EXPECT_EQ(gelesen->at(11).orderby3, u"pos"_s);
    EXPECT_EQ(gelesen->at(11).sort_nr, 2);
    EXPECT_TRUE(gelesen->at(6).druck);

    // no list holds two sections of one number
    VZ_ASSERT_OK(teamabschnitteAnhaengen(posi, u"L1"_s, {r->at(4)}));
    // Appending the second row succeeded, as it only reached the buffer. The key refuses it when
    // the buffer is written.
    const Status zweimal = form().tableUpdate({u"teliposi"_s});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, errc::DuplicateKey);
}

INSTANTIATE_TEST_SUITE_P(Engines, TeamlistenDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

// The writes, each one level on the caller's buffered tables.
class TeamlistenSchreiben : public TeamlistenDaten {
protected:
    void SetUp() override
    {
        TeamlistenDaten::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The write functions work on tables the form already has open, so both must be opened
        // before the first call.
        oeffnen(u"teli"_s, u"teli_1"_s);
        oeffnen(u"teliposi"_s, u"teliposi_1"_s);
    }
    static Teamabschnitt abschnitt(int nr, const QString &inhalt = {})
    {
        Teamabschnitt a;
        a.lfd_nr = nr;
        a.bez = u"A"_s + QString::number(nr);
        a.inhalt = inhalt;
        a.sort_nr = nr;
        return a;
    }
    Status anlegen(const QString &nr, const QList<Teamabschnitt> &abschnitte)
    {
        return teamlisteAnlegen(form(), {nr, u"Liste "_s + nr, {}, {}, {}, {}, {}, u"MUELLER"_s}, abschnitte);
    }
    // "teli_nr:lfd_nr" of every stored section, and the stored lists.
    QStringList abschnitte()
    {
        QStringList out;
        // Asks the database and not the buffered cursors, so rows that were only appended do not
        // count as stored.
        auto r = session().query(Query(u"SELECT \"teli_nr\", \"lfd_nr\" FROM {teliposi} ORDER BY 1, 2"_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toString().trimmed() + u':' + QString::number(z.value(1).toInt());
        return out;
    }
    QStringList listen()
    {
        QStringList out;
        for (const QVariant &v : gespeichert(u"teli"_s, u"teli_nr"_s))
            out << v.toString().trimmed();
        return out;
    }
};

TEST_P(TeamlistenSchreiben, EineListeEntstehtGanzOderGarNicht)
{
    // a failure in the sections' write (two sections of one number) leaves no list
    const Status doppelt = anlegen(u"L1"_s, {abschnitt(1), abschnitt(1)});
    ASSERT_FALSE(doppelt.ok());
    EXPECT_EQ(doppelt.error().number, errc::DuplicateKey);
    EXPECT_TRUE(listen().isEmpty());
    EXPECT_TRUE(abschnitte().isEmpty());

    // the retry writes once
    VZ_ASSERT_OK(anlegen(u"L1"_s, {abschnitt(1), abschnitt(4)}));
    // Had the two refused rows stayed in the buffer, this write would have sent them again and
    // failed on the same key.
    EXPECT_EQ(listen(), QStringList{u"L1"_s});
    EXPECT_EQ(abschnitte(), (QStringList{u"L1:1"_s, u"L1:4"_s}));
    EXPECT_EQ(gespeichert(u"teli"_s, u"user_nr"_s).value(0).toString().trimmed(), u"MUELLER"_s);

    // a taken number is refused by the key and adds no sections
    auto da = teamlisteVorhanden(form(), u"L1  "_s);
    ASSERT_TRUE(da.ok());
    EXPECT_TRUE(*da);
    // Section 2 is still free under L1, so its row alone would be accepted. Only the refused list
    // row can keep it out.
    const Status vergeben = anlegen(u"L1"_s, {abschnitt(2)});
    ASSERT_FALSE(vergeben.ok());
    EXPECT_EQ(abschnitte(), (QStringList{u"L1:1"_s, u"L1:4"_s}));

    // a change touches the list row only
    VZ_ASSERT_OK(teamlisteAendern(form(), {u"L1"_s, u"Neu"_s, u"W1"_s, {}, {}, {}, {}, u"SCHULZ"_s}));
    EXPECT_EQ(gespeichert(u"teli"_s, u"bez"_s).value(0).toString().trimmed(), u"Neu"_s);
    EXPECT_EQ(abschnitte().size(), 2);
    // Changing a list that does not exist is an error and does not create it.
    EXPECT_FALSE(teamlisteAendern(form(), {u"LX"_s, u"Neu"_s, {}, {}, {}, {}, {}, {}}).ok());
}

TEST_P(TeamlistenSchreiben, LoeschenNimmtNurDieGanzeNummer)
{
    // L10 and L1X begin with L1, so a delete by prefix would take them along. L2 is handed over
    // with trailing blanks and must still be found.
    for (const QString &nr : {u"L1"_s, u"L10"_s, u"L1X"_s, u"L2"_s})
        VZ_ASSERT_OK(anlegen(nr, {abschnitt(1), abschnitt(5)}));
    VZ_ASSERT_OK(teamlistenLoeschen(form(), {u"L1"_s, u"L2        "_s}));
    EXPECT_EQ(listen(), (QStringList{u"L10"_s, u"L1X"_s}));
    EXPECT_EQ(abschnitte(), (QStringList{u"L10:1"_s, u"L10:5"_s, u"L1X:1"_s, u"L1X:5"_s}));
}

TEST_P(TeamlistenSchreiben, EintraegeSchreibenStempeltNurBeiGeaenderterZeilenzahl)
{
    Teamabschnitt pers = abschnitt(1, u"P1        \r"_s);
    pers.upd_dat = QDate(2020, 5, 5);
    VZ_ASSERT_OK(anlegen(u"L1"_s, {pers, abschnitt(5)}));
    // Looking up by section number alone is enough here, because the table holds just one list.
    auto tag = [this](int nr) {
        return gespeichert(u"teliposi"_s, u"upd_dat"_s, gleich("lfd_nr", nr)).value(0).toDate();
    };
    auto inhalt = [this](int nr) {
        return gespeichert(u"teliposi"_s, u"inhalt"_s, gleich("lfd_nr", nr)).value(0).toString();
    };
    // The cases build on each other. Section 1 goes from one entry to one and then to two, section
    // 5 from none to one and back to none. Only the first step keeps the number of entries and
    // with it the old day.
    struct Fall {
        int nr;
        QStringList keys;
        QString inhalt;
        QDate tag;
    } faelle[] = {
        {1, {u"P2"_s}, u"P2        \r"_s, QDate(2020, 5, 5)}, // same count: the day stays
        {1, {u"P2"_s, u"P3"_s}, u"P2        \rP3        \r"_s, kHeute},
        {5, {u"O1"_s}, u"O1                  \r"_s, kHeute},
        {5, {}, u""_s, kHeute},
    };
    for (const Fall &f : faelle) {
        // The day is emptied where a new one is expected. Otherwise the stamp from the case before
        // would satisfy the last case even if nothing were written. The first case must keep its
        // old day, so it is left alone.
        if (f.tag == kHeute) {
            ASSERT_TRUE(form().execute(Query(u"UPDATE {teliposi} SET \"upd_dat\" = NULL"_s)).ok());
        }
        VZ_ASSERT_OK(teamabschnittSchreiben(form(), u"L1"_s, f.nr, f.keys, kHeute));
        EXPECT_EQ(inhalt(f.nr), f.inhalt) << f.nr;
        EXPECT_EQ(tag(f.nr), f.tag) << f.nr << " " << f.keys.join(u',').toStdString();
    }
    // The list has only sections 1 and 5. Writing to a missing one fails and adds no row.
    EXPECT_FALSE(teamabschnittSchreiben(form(), u"L1"_s, 2, {u"F1"_s}, kHeute).ok()) << "no such section";
}

// Deriving from the other fixture brings its data and helpers but not its tests, so this suite
// needs its own list of engines.
INSTANTIATE_TEST_SUITE_P(Engines, TeamlistenSchreiben, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
