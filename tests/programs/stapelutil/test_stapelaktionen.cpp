// The mobile batch overview's list and actions on both engines: the year
// bound, the works restriction, the filter and sort orders; delete, range
// delete, reset, date change and person assignment, each whole or not at all;
// the range dialog's input.

#include "tests/programs/bhtest.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelaktionen.h"
#include "programs/stapelutil/stapelnummer.h"

using namespace vz::db;
using namespace vz::stap;
using vz::test::gleich;
using vz::test::text;
using namespace Qt::StringLiterals;

namespace {

// Runs the batch actions against a small stored set of heads and lines, then reads the tables back
// to see what changed and what stayed. The fixture stores the same batches before each test; this
// list of ten line tables, in pairs of imported and `_korr` table, drives both the storing and the
// later counting. Actions work through the session `form()`, and a test hook can make one fail
// halfway to show that its earlier writes go back. The parameterised cases run once per engine,
// while the range dialog's input at the end needs no database.
const QStringList kZeilentabellen = {u"mob_disp"_s,      u"mob_disp_korr"_s, u"mob_pers"_s, u"mob_pers_korr"_s,
                                     u"mob_zeit"_s,      u"mob_zeit_korr"_s, u"mob_fuma"_s, u"mob_fuma_korr"_s,
                                     u"mob_arti"_s,      u"mob_arti_korr"_s};

// Builds one head row for `mob_scan`. Only `bez` is read as UTF-8, because it carries umlauts such
// as in "Gerät 7"; the other texts must stay plain ASCII or Latin-1. An empty `pers` makes a batch
// without person, an empty `firm` a head without works.
RowValues kopf(qint64 stapel, const char *bez, QDate dat, const char *pers, const char *status,
               const char *firm = "", const char *unit = "U1")
{
    return {{u"stapel"_s, stapel},
            {u"bez"_s, QString::fromUtf8(bez)},
            {u"dispdat"_s, dat},
            {u"pers_nr"_s, QString::fromLatin1(pers)},
            {u"status"_s, QString::fromLatin1(status)},
            {u"firm_nr"_s, QString::fromLatin1(firm)},
            {u"unit_nr"_s, QString::fromLatin1(unit)}};
}

// Batches 7 and 8 of this year (7 without person, device U7), 3 of last year.
class Stapelaktionen : public vz::test::BhTest {
protected:
    QStringList tabellen() const override
    {
        // A line table added to `kZeilentabellen` is named here as well, so the storing loop and
        // the table list cannot drift apart.
        return QStringList{u"mob_scan"_s, u"pers"_s, u"firm"_s} + kZeilentabellen;
    }
    void SetUp() override
    {
        BhTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own function, so it has to be
        // asked for here before anything is stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        // P1's works W2 differs from the W1 on the stored heads. That makes it visible when a
        // works comes from the person and not from the head.
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Maier"_s}, {u"name2"_s, u"Anna"_s},
                                {u"ogr3"_s, u"W2"_s}},
                               {{u"pers_nr"_s, u"P2"_s}, {u"name1"_s, u"Huber"_s}, {u"ogr3"_s, u"W1"_s}}});
        speichern(u"mob_scan"_s, {kopf(7, "07.12.2026 - Gerät 7", QDate(2026, 12, 7), "", "F", "W1", "U7"),
                                   kopf(8, "Huber", QDate(2026, 12, 8), "P2", "C", "W1"),
                                   kopf(3, "Alt", QDate(2025, 12, 30), "P2", "B", "W1")});
        // Batch 3 gets a head but no lines, so actions on it also show that missing lines are no
        // error.
        for (qint64 nr : {7, 8})
            for (const QString &t : kZeilentabellen) {
                // The batch key differs by table: `mob_disp` holds six-digit text, "000008" for
                // batch 8, while `mob_disp_korr` holds the number 8. Each comparison with a line
                // table has to use the matching form.
                RowValues z{{u"stapel"_s, stapelFeldwert(t, nr)}};
                // The batch number doubles as the day, 7 giving 7 December and 8 giving 8
                // December, which agrees with the dates of the heads.
                if (t == u"mob_disp"_s || t == u"mob_disp_korr"_s)
                    z.insert(u"dispdat"_s, QDate(2026, 12, int(nr)));
                // Batch 7 has no person, so its lines carry the device U7 in the person field.
                // Assigning a person later has to find exactly these lines.
                if (t == u"mob_disp_korr"_s || t.startsWith(u"mob_pers") || t.startsWith(u"mob_zeit"))
                    z.insert(u"pers_nr"_s, nr == 7 ? u"U7"_s : u"P2"_s);
                speichern(t, {z});
            }
        // a line of another person in batch 7's corrections
        speichern(u"mob_pers_korr"_s, {{{u"stapel"_s, 7}, {u"pers_nr"_s, u"P2"_s}}});
    }
    void TearDown() override
    {
        // The hook's lambda holds a pointer to this fixture, so it must be gone before the fixture
        // is.
        setTestHook({});
        BhTest::TearDown();
    }

    // The batches' lines per table: "table:count" of batch `nr`.
    QStringList zeilen(qint64 nr)
    {
        QStringList out;
        // Every table yields an entry, an empty one as "mob_disp:0". A test for the ending ":0"
        // therefore means no lines at all, since ten lines would end in ":10".
        for (const QString &t : kZeilentabellen)
            out << u"%1:%2"_s.arg(t).arg(gespeichert(t, u"stapel"_s, gleich("stapel", stapelFeldwert(t, nr))).size());
        return out;
    }
    QList<QVariant> kopffeld(qint64 nr, const char *feld)
    {
        // The list is empty when the head no longer exists, which the delete tests use as their
        // proof.
        return gespeichert(u"mob_scan"_s, QString::fromLatin1(feld), gleich("stapel", nr));
    }
    // Stored text fields, trimmed.
    QStringList texte(const QString &tabelle, const char *feld, const Condition &where)
    {
        QStringList out;
        // A head with an empty field gives a list with one empty string, a missing head an empty
        // list; the comparisons rely on that difference.
        for (const QVariant &v : gespeichert(tabelle, QString::fromLatin1(feld), where))
            out << v.toString().trimmed();
        return out;
    }
    QStringList kopftext(qint64 nr, const char *feld) { return texte(u"mob_scan"_s, feld, gleich("stapel", nr)); }
    QStringList stapelnummern(const Stapellesung &l)
    {
        auto r = stapelListeLesen(form(), l);
        // A function that returns a value cannot use ASSERT, so a failed reading is recorded here
        // and the list returned empty. A test that expects an empty list still fails on a read
        // error.
        EXPECT_TRUE(r.ok()) << (r ? std::string() : text(r.error()));
        QStringList out;
        if (r)
            for (const Stapelzeile &z : *r)
                out << QString::number(z.stapel);
        return out;
    }
    // The next write of a batch's table renames `tabelle` away: the level's
    // later statement on it fails, and the rename goes back with the level.
    void zweiteTabelleVerweigern(const QString &tabelle)
    {
        // The flag is shared because the hook object may be copied; with a plain captured value
        // each copy would fire once for itself.
        auto einmal = std::make_shared<bool>(true);
        setTestHook([this, einmal, tabelle](const char *p) {
            if (qstrcmp(p, "stapelaktion.tabelleGeschrieben") == 0 && *einmal) {
                *einmal = false;
                // The rename runs on the session the action uses and so belongs to its open level.
                // For `mob_disp_korr` the table becomes `weg_mob_disp_korr` until the level is
                // rolled back, after which the next case finds it under its old name.
                EXPECT_TRUE(form().execute(Query(u"ALTER TABLE {%1} RENAME TO weg_%1"_s.arg(tabelle))).ok());
            }
        });
    }
};

TEST_P(Stapelaktionen, ListeLiestDasGeschaeftsjahrMitStatustextGeraetUndBetriebDerPerson)
{
    // Batch 9 lies on the first day of the year and has no works of its own, so it covers both the
    // lower bound and the works taken from P1.
    speichern(u"mob_scan"_s, {kopf(9, "Maier", QDate(2026, 1, 1), "P1", "K")});
    auto r = stapelListeLesen(form(), {QDate(2026, 12, 31), std::nullopt, 2});
    ASSERT_TRUE(r.ok()) << text(r.error());
    // Fatal on a wrong count, because `at()` below must not go past the end of the list.
    ASSERT_EQ(r->size(), 3) << "last year's batch 3 is not listed; 1 January is";
    EXPECT_EQ(r->at(0).stapel, 7);
    EXPECT_EQ(r->at(0).pers_nr, u"U7"_s) << "a batch without person shows its device";
    EXPECT_EQ(r->at(0).statusbez, u"Fehler"_s);
    EXPECT_EQ(r->at(1).statusbez, u"Geprüft"_s);
    EXPECT_EQ(r->at(2).firm_nr, u"W2"_s) << "a head without works takes its person's";
    EXPECT_EQ(r->at(2).statusbez, u"Korrektur"_s);
    EXPECT_EQ(r->at(2).dispdat, QDate(2026, 1, 1));

    // The day given only picks the year: 1 June still finds the batch of 1 January. The
    // restriction to W2 also matches a works that comes from the person.
    EXPECT_EQ(stapelnummern({QDate(2026, 6, 1), QStringList{u"W2"_s}, 2}), QStringList{u"9"_s});
    EXPECT_TRUE(stapelnummern({QDate(2027, 1, 1), std::nullopt, 1}).isEmpty());
}

TEST_P(Stapelaktionen, SortierungenOrdnenDieListe)
{
    speichern(u"mob_scan"_s, {kopf(9, "Abel", QDate(2026, 12, 7), "P0", "K"), kopf(10, "Zeh", QDate(2026, 12, 8), "P0", "K")});
    // 7: 07.12 "07.12.2026 - Gerät 7" U7; 8: 08.12 "Huber" P2; 9: 07.12 "Abel" P0; 10: 08.12 "Zeh" P0
    const struct {
        // Order 1 is newest day first, 8 and 10 before 7 and 9, with equal days by number; 0 gives
        // the same. Order 4 follows the person shown: P0 for 9 and 10, then P2 for 8, then the
        // device U7 for 7. Order 6 takes the day first and the person within it, hence 9, 7, 10,
        // 8.
        int sortierung;
        QStringList reihe;
    } faelle[] = {
        {1, {u"8"_s, u"10"_s, u"7"_s, u"9"_s}},  {0, {u"8"_s, u"10"_s, u"7"_s, u"9"_s}},
        {2, {u"7"_s, u"8"_s, u"9"_s, u"10"_s}},  {3, {u"7"_s, u"9"_s, u"8"_s, u"10"_s}},
        {4, {u"9"_s, u"10"_s, u"8"_s, u"7"_s}},  {5, {u"7"_s, u"9"_s, u"8"_s, u"10"_s}},
        {6, {u"9"_s, u"7"_s, u"10"_s, u"8"_s}},  {7, {u"7"_s, u"9"_s, u"8"_s, u"10"_s}},
        {8, {u"7"_s, u"9"_s, u"8"_s, u"10"_s}},
    };
    // With 1 January as the day the December batches are still listed, so the day sets no upper
    // end.
    for (const auto &f : faelle)
        EXPECT_EQ(stapelnummern({QDate(2026, 1, 1), std::nullopt, f.sortierung}), f.reihe) << "order " << f.sortierung;
    EXPECT_EQ(stapelSortierungen().size(), 8);
}

TEST_P(Stapelaktionen, BetriebeFolgenDemBenutzerUndDemBuchungsrecht)
{
    // Stored out of order on purpose of the comparison: the expected lists are sorted by number,
    // and the proposal is the first of them.
    speichern(u"firm"_s, {{{u"firm_nr"_s, u"W2"_s}, {u"bez"_s, u"Bauhof"_s}},
                           {{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Gärtnerei"_s}},
                           {{u"firm_nr"_s, u"W3"_s}, {u"bez"_s, u"Werkstatt"_s}}});
    // The user's works are separated by line breaks, and XX drops out because no such works is
    // stored. With the booking right the box for checked batches is preset, without it the one for
    // corrections; "*" gets both even without the right.
    const struct {
        const char *benutzer;
        bool recht;
        QStringList betriebe;
        const char *vorschlag;
        bool korrektur, geprueft;
    } faelle[] = {
        {"*", false, {u"W1"_s, u"W2"_s, u"W3"_s}, "W1", true, true},
        {"W2", true, {u"W2"_s}, "W2", false, true},
        {"W2", false, {u"W2"_s}, "W2", true, false},
        {"W3\r\nXX\r\nW1", true, {u"W1"_s, u"W3"_s}, "W1", false, true},
        {"", true, {}, "", false, true},
    };
    for (const auto &f : faelle) {
        auto v = stapelBetriebe(form(), QString::fromLatin1(f.benutzer), f.recht);
        ASSERT_TRUE(v.ok()) << text(v.error());
        EXPECT_EQ(v->betriebe, f.betriebe) << f.benutzer;
        EXPECT_EQ(v->vorschlag, QString::fromLatin1(f.vorschlag)) << f.benutzer;
        EXPECT_EQ(v->korrektur, f.korrektur) << f.benutzer;
        EXPECT_EQ(v->geprueft, f.geprueft) << f.benutzer;
    }
}

TEST_P(Stapelaktionen, FilterVerbindetDieKaestchenUndDenBetrieb)
{
    const auto zeile = [](const char *status, const char *firm) {
        Stapelzeile z;
        z.status = QString::fromLatin1(status);
        z.firm_nr = QString::fromLatin1(firm);
        return z;
    };
    // `k` stands for status K and F, `g` for C and `v` for B. Ticked boxes add up, and the works
    // then narrows the result. With no box ticked every row shows, even one of W1 while W2 is
    // chosen.
    const struct {
        bool k, g, v;
        const char *firm;
        const char *status, *zeilenfirm;
        bool gezeigt;
    } faelle[] = {
        {true, false, false, "", "K", "W1", true},  {true, false, false, "", "F", "W1", true},
        {true, false, false, "", "C", "W1", false}, {false, true, false, "", "C", "W1", true},
        {false, false, true, "", "B", "W1", true},  {true, true, false, "", "B", "W1", false},
        {true, true, true, "W2", "C", "W1", false}, {true, true, true, "W1", "C", "W1", true},
        {false, false, false, "W2", "B", "W1", true},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(stapelZeigen(zeile(f.status, f.zeilenfirm), {f.k, f.g, f.v, QString::fromLatin1(f.firm)}), f.gezeigt)
            << f.k << f.g << f.v << " " << f.firm << " " << f.status;
}

TEST_P(Stapelaktionen, LoeschenNimmtZeilenAllerZehnTabellenUndDenKopfUndSchreibtDieFrage)
{
    const QString frage = stapelLoeschfrage(u"  Huber  "_s);
    EXPECT_EQ(frage, u"Huber - \nSoll der Stapel gelöscht werden?"_s);
    // Taken before the delete, to show afterwards that the neighbouring batch lost no line in any
    // table.
    const QStringList batch7 = zeilen(7);
    auto r = stapelLoeschen(form(), 8, 8, frage);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString() << (r.fehler ? text(*r.fehler) : std::string());
    for (const QString &z : zeilen(8))
        EXPECT_TRUE(z.endsWith(u":0"_s)) << z.toStdString();
    EXPECT_TRUE(kopffeld(8, "stapel").isEmpty());
    EXPECT_EQ(zeilen(7), batch7);
    ASSERT_EQ(logbuch().size(), 1);
    // Only the two ends of the entry are compared, which leaves open how the line break between
    // them is logged.
    EXPECT_TRUE(logbuch().last().startsWith(u"Huber -"_s));
    EXPECT_TRUE(logbuch().last().endsWith(u"Soll der Stapel gelöscht werden?"_s));

    // A single batch whose head is gone is refused with a message, not reported as deleted.
    auto weg = stapelLoeschen(form(), 8, 8, frage);
    EXPECT_FALSE(weg.ok);
    EXPECT_EQ(weg.meldung, u"Der Stapel 8 ist nicht mehr vorhanden."_s);
}

TEST_P(Stapelaktionen, BereichLoeschtJedenStapelDarin)
{
    // Gaps in a range are no error: of 1 to 7 only 3 and 7 exist. The empty question leaves the
    // log without an entry.
    auto r = stapelLoeschen(form(), 1, 7, QString());
    ASSERT_TRUE(r.ok) << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_TRUE(kopffeld(3, "stapel").isEmpty());
    EXPECT_TRUE(kopffeld(7, "stapel").isEmpty());
    EXPECT_EQ(kopffeld(8, "stapel").size(), 1);
    EXPECT_EQ(texte(u"mob_disp"_s, "stapel", {}), QStringList{u"000008"_s});
    EXPECT_TRUE(logbuch().isEmpty());
}

TEST_P(Stapelaktionen, EinFehlerZwischenZweiTabellenLaesstAllesStehen)
{
    const QStringList vorher = zeilen(7);
    // delete: the first line table is written, the second refused
    zweiteTabelleVerweigern(u"mob_disp_korr"_s);
    auto loeschen = stapelLoeschen(form(), 7, 7, u"weg"_s);
    EXPECT_FALSE(loeschen.ok);
    // `fehler` carries a database error; a refusal by rule is told through `meldung` instead.
    EXPECT_TRUE(loeschen.fehler.has_value());
    EXPECT_EQ(zeilen(7), vorher);
    EXPECT_EQ(kopftext(7, "status"), QStringList{u"F"_s});

    // date change: head written, the corrected lines refused
    zweiteTabelleVerweigern(u"mob_disp_korr"_s);
    auto datum = stapelDatumAendern(form(), 7, QDate(2026, 12, 1), QDate(2026, 12, 29));
    EXPECT_FALSE(datum.ok);
    // The head had been written before the refusal, so the old date here proves the rollback.
    EXPECT_EQ(kopffeld(7, "dispdat").value(0).toDate(), QDate(2026, 12, 7));

    // assignment: head written, a corrected table refused
    zweiteTabelleVerweigern(u"mob_zeit_korr"_s);
    auto person = stapelPersonZuordnen(form(), 7, u"P1"_s);
    EXPECT_FALSE(person.ok);
    EXPECT_EQ(kopftext(7, "pers_nr"), QStringList{QString()});
    EXPECT_EQ(kopftext(7, "status"), QStringList{u"F"_s});
    // This table does not refuse its own write, yet it must still show the device after the
    // failure in `mob_zeit_korr`.
    EXPECT_EQ(texte(u"mob_disp_korr"_s, "pers_nr", gleich("stapel", 7)), (QStringList{u"U7"_s}));
    // None of the three failed actions may leave a log entry, not even the delete that was given a
    // text to log.
    EXPECT_TRUE(logbuch().isEmpty());

    // the retry, nothing in the way, goes through
    setTestHook({});
    // Succeeds only if the renamed tables are back under their names.
    EXPECT_TRUE(stapelPersonZuordnen(form(), 7, u"P1"_s).ok);
    EXPECT_TRUE(stapelLoeschen(form(), 7, 7, QString()).ok);
    for (const QString &z : zeilen(7))
        EXPECT_TRUE(z.endsWith(u":0"_s)) << z.toStdString();
}

TEST_P(Stapelaktionen, DatumAendernNurVorHeuteUndMitProtokoll)
{
    // Today is passed in, so the result does not depend on the clock.
    const QDate heute(2026, 12, 29);
    const struct {
        QDate neu;
        const char *meldung;
    } abgelehnt[] = {
        {QDate(), "Sie müssen ein Datum eingeben oder auswählen!"},
        {heute, "Sie müssen ein Datum eingeben, das kleiner ist als das Tagesdatum!"},
        {heute.addDays(1), "Sie müssen ein Datum eingeben, das kleiner ist als das Tagesdatum!"},
    };
    for (const auto &f : abgelehnt) {
        auto r = stapelDatumAendern(form(), 8, f.neu, heute);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(kopffeld(8, "dispdat").value(0).toDate(), QDate(2026, 12, 8));
    EXPECT_TRUE(logbuch().isEmpty());

    // Yesterday is the latest day accepted: with today at 29 December that is the 28th.
    auto r = stapelDatumAendern(form(), 8, heute.addDays(-1), heute);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString() << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_EQ(kopffeld(8, "dispdat").value(0).toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(gespeichert(u"mob_disp_korr"_s, u"dispdat"_s, gleich("stapel", 8)).value(0).toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(gespeichert(u"mob_disp"_s, u"dispdat"_s, gleich("stapel", u"000008"_s)).value(0).toDate(),
              QDate(2026, 12, 8))
        << "the imported lines keep their date";
    EXPECT_EQ(kopffeld(7, "dispdat").value(0).toDate(), QDate(2026, 12, 7));
    EXPECT_EQ(logbuch(), QStringList{u"Datum Stapel geändert von: 08.12.2026 auf 28.12.2026"_s});
}

TEST_P(Stapelaktionen, PersonZuordnenSchreibtKopfUndKorrigierteZeilen)
{
    // A blank person number counts as none and gets its own message, different from that for an
    // unknown person such as P9.
    EXPECT_EQ(stapelPersonZuordnen(form(), 7, u" "_s).meldung, u"Bitte ordnen Sie sie diesen Stapel einem Mitarbeiter zu."_s);
    EXPECT_EQ(stapelPersonZuordnen(form(), 7, u"P9"_s).meldung, u"Mitarbeiter kann nicht gelesen werden."_s);
    EXPECT_EQ(kopftext(7, "status"), QStringList{u"F"_s});

    auto r = stapelPersonZuordnen(form(), 7, u"P1"_s);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString() << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_EQ(r.bez, u"Maier, Anna"_s);
    EXPECT_EQ(r.firm_nr, u"W2"_s);
    EXPECT_EQ(kopftext(7, "pers_nr"), QStringList{u"P1"_s});
    EXPECT_EQ(kopftext(7, "bez"), QStringList{u"Maier, Anna"_s});
    EXPECT_EQ(kopftext(7, "firm_nr"), QStringList{u"W2"_s}) << "the person's works replaces the head's";
    // Assigning a person turns the faulty batch, F, into one open for correction, K.
    EXPECT_EQ(kopftext(7, "status"), QStringList{u"K"_s});
    for (const char *t : {"mob_disp_korr", "mob_zeit_korr"})
        EXPECT_EQ(texte(QString::fromLatin1(t), "pers_nr", gleich("stapel", 7)), (QStringList{u"P1"_s})) << t;
    EXPECT_EQ(texte(u"mob_pers_korr"_s, "pers_nr", gleich("stapel", 7)), (QStringList{u"P1"_s, u"P2"_s}))
        << "another person's line stays";
    // The imported tables keep the device, so what arrived stays readable beside the corrections.
    for (const char *t : {"mob_pers", "mob_zeit"})
        EXPECT_EQ(texte(QString::fromLatin1(t), "pers_nr", gleich("stapel", 7)), (QStringList{u"U7"_s})) << t;
    EXPECT_EQ(kopftext(8, "pers_nr"), QStringList{u"P2"_s});
}

TEST_P(Stapelaktionen, ZuruecksetzenStelltDenKopfAufGeprueft)
{
    // Batch 3 is booked, status B, and goes back to C, from where it can be booked again.
    auto r = stapelZuruecksetzen(form(), 3, stapelRuecksetzfrage(u"Alt"_s));
    ASSERT_TRUE(r.ok) << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_EQ(kopftext(3, "status"), QStringList{u"C"_s});
    ASSERT_EQ(logbuch().size(), 1);
    EXPECT_TRUE(logbuch().last().endsWith(u"Soll der Status zurückgesetzt werden und der Stapel erneut gebucht werden?"_s));
    EXPECT_EQ(stapelZuruecksetzen(form(), 99, QString()).meldung, u"Der Stapel 99 ist nicht mehr vorhanden."_s);

    auto status = stapelStatusLesen(form(), {8, 99, 3});
    ASSERT_TRUE(status.ok());
    // The unknown 99 is left out without an error, so the answer can be shorter than the question
    // and must be matched by number, not by position.
    EXPECT_EQ(*status, (QList<std::pair<qint64, QString>>{{8, u"C"_s}, {3, u"C"_s}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelaktionen, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);

TEST(Stapelbereich, EingabeFrageUndSchluessel)
{
    // Both ends may be equal and 0 is allowed; the upper limit is 999999, so seven digits fail. A
    // range comes back exactly when the message stays empty.
    const struct {
        const char *von, *bis;
        const char *meldung;
    } faelle[] = {
        {"12", "345", ""},
        {"0", "0", ""},
        {"5", "5", ""},
        {"6", "5", "Bis Stapel-Nr. ist kleiner als Von Stapel-Nr."},
        {"x", "5", "Die Stapelnummer muss eine ganze Zahl von 0 bis 999999 sein."},
        {"1", "1234567", "Die Stapelnummer muss eine ganze Zahl von 0 bis 999999 sein."},
        {"-1", "5", "Die Stapelnummer muss eine ganze Zahl von 0 bis 999999 sein."},
    };
    for (const auto &f : faelle) {
        QString meldung;
        const auto b = stapelBereichAusEingabe(QString::fromLatin1(f.von), QString::fromLatin1(f.bis), &meldung);
        EXPECT_EQ(meldung, QString::fromUtf8(f.meldung)) << f.von << " " << f.bis;
        EXPECT_EQ(b.has_value(), meldung.isEmpty());
    }
    const Stapelbereich b{12, 345};
    // The key pads each number to eight digits, the question right-aligns each in ten places: 12
    // takes eight blanks in front, 345 seven, plus the blank between word and number.
    EXPECT_EQ(stapelBereichSchluessel(b), u"00000012;00000345"_s);
    EXPECT_EQ(stapelBereichFrage(b), u"Sollen die Stapel von         12 bis        345 gelöscht werden?"_s);
    const auto zurueck = stapelBereichAusSchluessel(u"00000012;00000345"_s);
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->von, 12);
    EXPECT_EQ(zurueck->bis, 345);
    EXPECT_FALSE(stapelBereichAusSchluessel(QString()));
}

} // namespace
