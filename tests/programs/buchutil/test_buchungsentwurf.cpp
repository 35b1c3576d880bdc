// The staged disposition: loading, display rows of a person's day, the
// staging rules, the cost sums, the keys and the surcharge unit rule - on
// both engines.

#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/mtutil/mtzeitwert.h"

#include <functional>

using namespace vz::db;
using vz::buch::Staging;
using vz::test::MtTest;
using vz::test::R;
namespace zustand = vz::buch::zustand;

namespace {

// The one day nearly all dated rows of the fixture share. A single row on the following day checks
// that the day's values are picked by date.
const QDate kTag(2026, 3, 16);

// The booking key as Latin-1 bytes for the row literals. It returns a temporary, so the pointer
// callers take with constData() is valid only until the end of the statement that fills the table.
QByteArray schluessel(const char *auftrag, int disp)
{
    return vz::buch::buchungsschluessel(QString::fromLatin1(auftrag), disp).toLatin1();
}

class Buchungsentwurf : public MtTest {
protected:
    const char *dictionary() const override
    {
        // Static because the base class gets a bare pointer into this text, which has to outlive
        // the call. The text is built once, on first use.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "auftkopf"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be asked for here. Without the return the inserts below would run without a
        // usable session.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A1X begins with A1 on purpose: a load that matched the order number by prefix instead of
        // whole would bring in the rows of A1X as well and fail the first test.
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 2}}), R({{"auft_nr", "A1X"}, {"status", 2}})});
        zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"dispdat", kTag}, {"auftstatus", 5}}),
                            R({{"auft_nr", "A1X"}, {"disp_nr", 4}, {"dispdat", kTag}})});
        // The amounts show where rounding happens: 2.25 × 33.33 = 74.9925 is rounded to 74.99
        // first, and adding 0.004 still prints 74,99. Adding before rounding would give 74.9965
        // and print 75,00.
        zeilen("auftpers", {R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"pers_nr", "P1"}, {"lfd_nr", 1}, {"anzstd", 2.25},
                               {"estdsatz", 33.33}, {"esonderpreis", 0.004}}),
                            R({{"auft_nr", "A1X"}, {"disp_nr", 4}, {"pers_nr", "P2"}, {"lfd_nr", 1}})});
        // Same table and same disposition, told apart by satzart alone. The different amounts 10
        // and 7 show at once if the two cost columns are swapped or added together.
        zeilen("auftfuma", {R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"fuma_nr", "F1"}, {"satzart", "F"}, {"lfd_nr", 1},
                               {"egesamtbg", 10.0}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"fuma_nr", "M1"}, {"satzart", "M"}, {"lfd_nr", 1},
                               {"egesamtbg", 7.0}})});
        zeilen("auftarti", {R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"lfd_nr", 1}, {"artiart", 1}, {"liefermenge", 3.0},
                               {"eeinzelpreis", 1.115}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"lfd_nr", 2}, {"artiart", 2}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"lfd_nr", 3}, {"artiart", 3}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"lfd_nr", 4}, {"artiart", 4}, {"liefermenge", 1.0},
                               {"eeinzelpreis", 99.0}})});
        // P1's day: a surcharge of this booking, one of another booking, a day value; P3 is not staged
        zeilen("zeitwert", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 100.0}, {"betrag", 3.0},
                               {"auft_nr", schluessel("A1", 4).constData()}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "B"}, {"wert", 60.0}, {"betrag", 9.0},
                               {"auft_nr", schluessel("A2", 1).constData()}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag}, {"zkto_nr", "SALDO"}, {"wert", 30.0}}),
                            R({{"pers_nr", "P1"}, {"datum", kTag.addDays(1)}, {"zkto_nr", "SALDO"}, {"wert", 1.0}}),
                            R({{"pers_nr", "P3"}, {"datum", kTag}, {"zkto_nr", "SALDO"}, {"wert", 5.0}})});
        // Built last, on the session the base class opened. The constructor loads nothing that the
        // tests rely on; each test fills the cursors itself.
        entwurf = std::make_unique<vz::buch::Buchungsentwurf>(*sitzung);
    }
    void TearDown() override
    {
        // The draft works on the session, so it goes before the base class takes its own state
        // down. After a skipped SetUp the pointer is null and reset() does nothing.
        entwurf.reset();
        MtTest::TearDown();
    }
    // The staged rows of a cursor as "field|state".
    QStringList gestaget(Staging s, const char *feld)
    {
        // The states that appear after the bar are 0 loaded and unchanged, 1 changed, 2 new, 8
        // display only and 9 deleted. Field values are trimmed because character columns may come
        // back padded with blanks.
        QStringList out;
        Cursor *c = entwurf->cursor(s);
        // The walk moves the cursor's current row and leaves it behind the last one, so a test
        // that needs a certain row afterwards has to go to it again. A failing step ends the loop,
        // and the rows read so far are returned.
        for (Status st = c->first(); st && c->onRow(); st = c->skip())
            out.append(c->value(QString::fromLatin1(feld)).toString().trimmed() + u'|'
                       + c->value(QStringLiteral("ngeaendert")).toString());
        return out;
    }
    // Gives the record number that aendern and loeschen take to name a row, and leaves the cursor
    // standing on that row. The cursor must hold at least one row.
    qint64 erster(Staging s)
    {
        Cursor *c = entwurf->cursor(s);
        EXPECT_TRUE(c->first().ok());
        return c->recno();
    }
    // Held by pointer because bereithalten takes this very pointer and may put a different draft
    // into it.
    std::unique_ptr<vz::buch::Buchungsentwurf> entwurf;
};

} // namespace

TEST_P(Buchungsentwurf, LadenNimmtDieDispositionMitIhrenZeilenUndDemTagDerPersonen)
{
    VZ_ASSERT_OK(entwurf->cursorfuellen(vz::buch::dispositionsschluessel(QStringLiteral("A1"), 4)));
    EXPECT_EQ(gestaget(Staging::Auft, "auft_nr"), QStringList{QStringLiteral("A1|0")}) << "the order compared exactly";
    EXPECT_EQ(gestaget(Staging::Disp, "disp_nr"), QStringList{QStringLiteral("4|0")});
    EXPECT_EQ(gestaget(Staging::Pers, "pers_nr"), QStringList{QStringLiteral("P1|0")});
    EXPECT_EQ(gestaget(Staging::Fuma, "fuma_nr"), (QStringList{QStringLiteral("F1|0"), QStringLiteral("M1|0")}));
    EXPECT_EQ(gestaget(Staging::Arti, "lfd_nr"),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0"), QStringLiteral("3|0")}))
        << "no fixed-price line";
    // Two stored values must be missing here: the 1 of the following day, and the 5 of P3, who is
    // not staged. The 60 belongs to booking A2 and is loaded all the same; only the cost sum
    // leaves it out.
    EXPECT_EQ(gestaget(Staging::Zeitwert, "wert"),
              (QStringList{QStringLiteral("100|0"), QStringLiteral("60|0"), QStringLiteral("30|0")}))
        << "the staged person's values of that day, of every booking";
    // staff 2.25 × 33.33 = 74.99 plus the special price unrounded; surcharge of
    // this booking only: 100 minutes = 1.67 h × 3.00; vehicles and machines by
    // kind; material 3 × 1.115 rounded
    EXPECT_EQ(entwurf->kostenermitteln(),
              QStringLiteral("     74,99      5,01     10,00      7,00      3,35      0,00      0,00"));

    // a key naming no disposition: the order stays, everything else is empty
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 9));
    // Order A1 exists without a disposition 9. The fill replaces what the previous one staged, so
    // rows of disposition 4 left over here would mean a cursor was not emptied.
    EXPECT_EQ(gestaget(Staging::Auft, "auft_nr"), QStringList{QStringLiteral("A1|0")});
    for (Staging s : {Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Zeitwert})
        EXPECT_TRUE(gestaget(s, "auft_nr").isEmpty());
    // With an unknown order not even the order row is staged. The call still succeeds, so callers
    // tell the case by the empty cursor and not by the status.
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A9"), 1));
    EXPECT_TRUE(gestaget(Staging::Auft, "auft_nr").isEmpty());
}

TEST_P(Buchungsentwurf, AnzeigezeilenEinesPersonentags)
{
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    // P1's values are staged: no display copies of them
    VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(QStringLiteral("P1"), kTag));
    // State 8 marks a display row. P1's three values are already in the cursor with state 0, and a
    // second copy would show each of them twice.
    EXPECT_EQ(gestaget(Staging::Zeitwert, "pers_nr").count(QStringLiteral("P1|8")), 0);
    // another person's day: display rows, replaced by the next person's
    VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(QStringLiteral("P3"), kTag));
    EXPECT_EQ(gestaget(Staging::Zeitwert, "pers_nr").count(QStringLiteral("P3|8")), 1);
    // P2 has no stored values on this day, so this fill adds nothing; its visible effect is that
    // the display rows of P3 disappear.
    VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(QStringLiteral("P2"), kTag));
    EXPECT_EQ(gestaget(Staging::Zeitwert, "pers_nr").count(QStringLiteral("P3|8")), 0);
    // display rows never count
    VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(QStringLiteral("P3"), kTag));
    // 100 minutes are rounded to 1.67 hours before the multiplication by 3.00, which gives 5.01;
    // unrounded hours would give 5.00. The 60 minutes at 9.00 belong to another booking and would
    // raise the sum to 14.01.
    EXPECT_EQ(entwurf->kosten().zus, 5.01);
}

// The staging rules as one table: the state a row has before, the step, the
// state after (-1: removed from the cursor).
TEST_P(Buchungsentwurf, DieStagingRegeln)
{
    // One line of the rule table. vorher and nachher are values of ngeaendert, and a negative
    // nachher means the row must no longer be in the cursor.
    struct Fall {
        const char *name;
        int vorher;
        enum { Aendern, Loeschen } schritt;
        int nachher;
    };
    // The pattern behind the cases: a row that came from the tables keeps a trace when deleted,
    // state 9, while a new or a display row has nothing stored to delete and simply goes. A new
    // row that is changed stays new.
    for (const Fall &f : {Fall{"geladen geändert", zustand::Unveraendert, Fall::Aendern, zustand::Geaendert},
                          Fall{"geändert bleibt geändert", zustand::Geaendert, Fall::Aendern, zustand::Geaendert},
                          Fall{"neu bleibt neu", zustand::Neu, Fall::Aendern, zustand::Neu},
                          Fall{"geladen gelöscht", zustand::Unveraendert, Fall::Loeschen, zustand::Geloescht},
                          Fall{"geändert gelöscht", zustand::Geaendert, Fall::Loeschen, zustand::Geloescht},
                          Fall{"neu gelöscht verschwindet", zustand::Neu, Fall::Loeschen, -1},
                          Fall{"Anzeige gelöscht verschwindet", zustand::Anzeige, Fall::Loeschen, -1}}) {
        SCOPED_TRACE(f.name);
        // Filled again for each case, so F1 and M1 start with state 0 whatever the previous case
        // did to them.
        VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
        Cursor *c = entwurf->cursor(Staging::Fuma);
        const qint64 satz = erster(Staging::Fuma);
        // Writes the starting state straight into the row, past the draft's own rules, so that any
        // state can be set up without the steps leading to it. It relies on erster having left
        // this same cursor on the row.
        VZ_ASSERT_OK(c->replace(QStringLiteral("ngeaendert"), f.vorher));
        // Reset so that the check below proves that the step itself sets the flag. Removing a
        // display row counts as a change too.
        entwurf->geaendert = false;
        VZ_ASSERT_OK(f.schritt == Fall::Aendern ? entwurf->aendern(Staging::Fuma, satz, R({{"egesamtbg", 1.0}}))
                                                : entwurf->loeschen(Staging::Fuma, satz));
        EXPECT_TRUE(entwurf->geaendert);
        const QStringList z = gestaget(Staging::Fuma, "fuma_nr");
        // A removed row leaves M1 alone in the cursor. Otherwise F1 must still be the first row,
        // with its new state; the second row is not looked at in that case.
        if (f.nachher < 0)
            EXPECT_EQ(z, QStringList{QStringLiteral("M1|0")});
        else
            EXPECT_EQ(z.front(), QStringLiteral("F1|%1").arg(f.nachher));
    }
}

TEST_P(Buchungsentwurf, NeueZeilenUndEinePersonMitIhrenZeitwerten)
{
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    // The mask supplies what the caller leaves out of a new row. The fixture has no ustc_nr
    // anywhere, so the value checked on the new material row can only come from here.
    entwurf->maske.cAuft_Nr = QStringLiteral("A1");
    entwurf->maske.nDisp_Nr = 4;
    entwurf->maske.dDispDat = kTag;
    entwurf->maske.cUstc_Nr = QStringLiteral("1         ");
    // hinzufuegen returns the record number of the new row. Both numbers are kept, because the
    // cursors are moved and read in between and the rows are found again with go().
    auto m = entwurf->hinzufuegen(Staging::Arti, R({{"bez", "Sand"}}));
    ASSERT_TRUE(m.ok());
    auto p = entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P2"}}));
    ASSERT_TRUE(p.ok());
    Cursor *arti = entwurf->cursor(Staging::Arti);
    VZ_ASSERT_OK(arti->go(*m));
    EXPECT_EQ(arti->value(QStringLiteral("lfd_nr")).toInt(), 4) << "the highest staged number plus 1";
    EXPECT_EQ(arti->value(QStringLiteral("ustc_nr")).toString(), QStringLiteral("1         "));
    Cursor *pers = entwurf->cursor(Staging::Pers);
    VZ_ASSERT_OK(pers->go(*p));
    // P1 is staged with number 1 as well, yet P2 also gets 1: the number of a staff row counts
    // within the person, not within the whole list as for material.
    EXPECT_EQ(pers->value(QStringLiteral("lfd_nr")).toInt(), 1);
    EXPECT_EQ(pers->value(QStringLiteral("dispdat")).toDate(), kTag);
    EXPECT_EQ(pers->value(QStringLiteral("ngeaendert")).toInt(), zustand::Neu);
    ASSERT_TRUE(entwurf->werte().ok());
    // werte() walks the cursors to read them and has to put each back. Code that stands on a row
    // while the costs are being worked out would otherwise go on with a different row.
    EXPECT_EQ(pers->recno(), *p) << "reading the draft leaves the part's current row";

    // deleting the loaded person marks the values of its booking 9; those of
    // other bookings and the day values stay
    VZ_ASSERT_OK(entwurf->loeschen(Staging::Pers, erster(Staging::Pers)));
    // Only the 100 carries the key of A1/4 and goes to state 9 with its person. It stays in the
    // cursor because it is a loaded row, and the deletion still has to be known when the draft is
    // stored.
    EXPECT_EQ(gestaget(Staging::Zeitwert, "wert"),
              (QStringList{QStringLiteral("100|9"), QStringLiteral("60|0"), QStringLiteral("30|0")}));
    EXPECT_EQ(entwurf->kosten().zus, 0) << "deleted rows never count";
    // a new person deleted takes its new values out of the cursor
    auto zw = entwurf->hinzufuegen(Staging::Zeitwert, R({{"pers_nr", "P2"}, {"datum", kTag}, {"zkto_nr", "B"},
                                                         {"wert", 5.0}, {"auft_nr", schluessel("A1", 4).constData()}}));
    ASSERT_TRUE(zw.ok());
    // P2 and the value of 5 were both added in this draft and never stored, so both go completely,
    // unlike P1, who stays below with state 9.
    VZ_ASSERT_OK(entwurf->loeschen(Staging::Pers, *p));
    EXPECT_EQ(gestaget(Staging::Zeitwert, "pers_nr").count(QStringLiteral("P2|2")), 0);
    EXPECT_EQ(gestaget(Staging::Pers, "pers_nr"), QStringList{QStringLiteral("P1|9")});
}

TEST_P(Buchungsentwurf, LeereCursorFuerEineNeueDisposition)
{
    VZ_ASSERT_OK(entwurf->cursorcreate());
    // A new disposition starts with one blank row each for the order and the disposition, in state
    // 0, so that the header has a row to be staged into. The list parts start without rows.
    EXPECT_EQ(gestaget(Staging::Auft, "auft_nr"), QStringList{QStringLiteral("|0")});
    EXPECT_EQ(gestaget(Staging::Disp, "auft_nr"), QStringList{QStringLiteral("|0")});
    for (Staging s : {Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Zeitwert})
        EXPECT_TRUE(gestaget(s, "auft_nr").isEmpty());
    // Set before the header is staged: in this mode the blank disposition row is filled and takes
    // state 2, new, instead of a second row being added.
    entwurf->modusNeu = true;
    VZ_ASSERT_OK(entwurf->kopfStagen(R({{"auft_nr", "A1"}}), R({{"auft_nr", "A1"}})));
    EXPECT_EQ(gestaget(Staging::Disp, "auft_nr"), QStringList{QStringLiteral("A1|2")});
}

TEST_P(Buchungsentwurf, DiePlanvarianteStagtDieFremdrechnungen)
{
    zeilen("auftrech", {R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"ergbetrag", 12.345}}),
                        R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"ergbetrag", 1.0}})});
    {
        // The second argument turns on the plan variant, which has a cursor for auftrech as well.
        // The block ends this draft before the other one loads, since a cursor's alias depends
        // only on its Staging value and both drafts work on one session.
        vz::buch::Buchungsentwurf plan(*sitzung, true);
        VZ_ASSERT_OK(plan.cursorfuellen(QStringLiteral("A1"), 4));
        // 12.345 + 1.00 = 13.345, which comes out as 13.35.
        EXPECT_EQ(plan.kosten().fre, 13.35);
    }
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    EXPECT_EQ(entwurf->kosten().fre, 0);
    // Without the plan variant there is no such cursor at all, so code that serves both variants
    // has to expect a null pointer for this part.
    EXPECT_EQ(entwurf->cursor(Staging::Rech), nullptr);
}

TEST_P(Buchungsentwurf, GesammelteAenderungenWerdenZusammenGeschriebenOderVerworfen)
{
    VZ_ASSERT_OK(entwurf->cursorcreate());
    entwurf->maske.cAuft_Nr = QStringLiteral("A1");
    entwurf->maske.dDispDat = kTag;
    // One booking step as the program would do it: add the person, bring in the day's stored
    // values, take the day out as a list, add 90 minutes and put the list back. The fill has to
    // come before personentag, which returns what is staged. The assertions inside leave only the
    // lambda, not the test.
    const auto stagen = [&] {
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P1"}})).ok());
        VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(QStringLiteral("P1"), kTag));
        auto tag = entwurf->personentag(QStringLiteral("P1"), kTag);
        ASSERT_TRUE(tag.ok());
        tag->anlegen(QStringLiteral("P1"), kTag, QStringLiteral("0100"), QString::fromLatin1(schluessel("A1", 0)), 90);
        VZ_ASSERT_OK(entwurf->personentagAnwenden(QStringLiteral("P1"), kTag, *tag));
    };
    // held and dropped: nothing of it stays, the cursors unbuffered again
    VZ_ASSERT_OK(entwurf->sammeln());
    stagen();
    EXPECT_EQ(gestaget(Staging::Pers, "pers_nr"), QStringList{QStringLiteral("P1|2")}) << "read as written";
    entwurf->gesammeltVerwerfen();
    // Dropping also ends the holding: both cursors are back to unbuffered, so holding again needs
    // another call of sammeln.
    for (Staging s : {Staging::Pers, Staging::Zeitwert}) {
        EXPECT_TRUE(gestaget(s, "pers_nr").isEmpty());
        EXPECT_EQ(entwurf->cursor(s)->buffering(), vz::db::Buffering::None);
    }
    // held and written: the same rows as staged row by row
    VZ_ASSERT_OK(entwurf->sammeln());
    stagen();
    VZ_ASSERT_OK(entwurf->gesammeltSchreiben());
    EXPECT_EQ(entwurf->cursor(Staging::Zeitwert)->buffering(), vz::db::Buffering::None);
    EXPECT_EQ(gestaget(Staging::Pers, "pers_nr"), QStringList{QStringLiteral("P1|2")});
    // P1 was added by hand, not loaded with a disposition, so the three stored values come in as
    // display rows with state 8. Only the added 90 is new and would be stored.
    EXPECT_EQ(gestaget(Staging::Zeitwert, "wert"),
              (QStringList{QStringLiteral("100|8"), QStringLiteral("60|8"), QStringLiteral("30|8"), QStringLiteral("90|2")}));
    const QStringList geschrieben = gestaget(Staging::Zeitwert, "wert");
    // Third round without sammeln, so each change is written as it is made. It must end with the
    // same rows in the same order as the held round.
    VZ_ASSERT_OK(entwurf->leeren());
    VZ_ASSERT_OK(entwurf->cursorcreate());
    entwurf->maske.cAuft_Nr = QStringLiteral("A1");
    entwurf->maske.dDispDat = kTag;
    stagen();
    EXPECT_EQ(gestaget(Staging::Zeitwert, "wert"), geschrieben);
}

// Several persons' days filled and put back at once give what each person's
// own fill and apply give: staged rows not copied, other rows as display rows,
// a person without values an empty day; held or not.
TEST_P(Buchungsentwurf, MehrerePersonentageZusammenWieJederEinzeln)
{
    // One person for each situation: P1 is staged with three values, P3 has a stored value but is
    // not staged, P2 has no values on this day.
    const QStringList personen{QStringLiteral("P1"), QStringLiteral("P3"), QStringLiteral("P2")};
    const auto text = [](const vz::buch::Zeitwertliste &l) {
        QStringList out;
        for (const auto &z : l.zeilen)
            out.append(QStringLiteral("%1 %2 %3 %4").arg(z.zkto_nr.trimmed()).arg(z.wert).arg(z.betrag).arg(z.nGeaendert));
        return out;
    };
    // what the rules make of a day: the first value changed, one value added
    const auto regeln = [](vz::buch::Zeitwertliste l, const QString &p) {
        // The list is a copy, so the day as it was read stays intact; applying all days at once
        // needs both versions. For P2 the list is empty and only the added value results.
        if (!l.zeilen.isEmpty()) {
            l.zeilen[0].wert += 1;
            l.zeilen[0].nGeaendert = vz::buch::zustand::Geaendert;
        }
        l.anlegen(p, kTag, QStringLiteral("0100"), QString::fromLatin1(schluessel("A1", 4)), 15);
        return l;
    };
    for (const bool gehalten : {false, true}) {
        SCOPED_TRACE(gehalten ? "held" : "written at once");
        // each person alone
        QHash<QString, QStringList> einzeln;
        for (const QString &p : personen) {
            // Loaded afresh for each person, so that changes applied for the previous one cannot
            // show up in this one's day.
            VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
            VZ_ASSERT_OK(entwurf->cursorzeitwertfuellen(p, kTag));
            auto tag = entwurf->personentag(p, kTag);
            ASSERT_TRUE(tag.ok());
            einzeln.insert(p, text(*tag));
            VZ_ASSERT_OK(entwurf->personentagAnwenden(p, kTag, regeln(*tag, p)));
            auto danach = entwurf->personentag(p, kTag);
            ASSERT_TRUE(danach.ok());
            einzeln.insert(p + QStringLiteral(" danach"), text(*danach));
        }
        // all at once
        VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
        if (gehalten)
            VZ_ASSERT_OK(entwurf->sammeln());
        // The result is keyed by schluesselfeld(p, 10), not by the plain number. A lookup with any
        // other form would silently return an empty day, as QHash::value does for a missing key.
        auto tage = entwurf->personentageFuellen(personen, kTag);
        ASSERT_TRUE(tage.ok());
        // P2 has no values and still gets an entry, so an empty day can be told from a person who
        // was not asked for.
        ASSERT_EQ(tage->size(), 3);
        QHash<QString, vz::buch::Zeitwertliste> gestagt;
        for (const QString &p : personen) {
            EXPECT_EQ(text(tage->value(vz::buch::schluesselfeld(p, 10))), einzeln.value(p)) << p.toStdString();
            gestagt.insert(vz::buch::schluesselfeld(p, 10), regeln(tage->value(vz::buch::schluesselfeld(p, 10)), p));
        }
        // Takes the days as they were read and the days as they should be, and stages the
        // difference. The first argument therefore has to be the unchanged result of the fill.
        VZ_ASSERT_OK(entwurf->personentageAnwenden(*tage, gestagt));
        if (gehalten)
            VZ_ASSERT_OK(entwurf->gesammeltSchreiben());
        for (const QString &p : personen) {
            auto danach = entwurf->personentag(p, kTag);
            ASSERT_TRUE(danach.ok());
            EXPECT_EQ(text(*danach), einzeln.value(p + QStringLiteral(" danach"))) << p.toStdString();
        }
    }
}

// A draft kept for the next booking fills the cursors it made (the same
// cursors, so no schema change) with what a draft made anew holds; one that
// holds changes or lost a cursor is made anew.
TEST_P(Buchungsentwurf, EinBehaltenerEntwurfFuelltSeineCursorWieEinNeuer)
{
    // One column of each part together with the states, so two drafts compare equal only if rows,
    // order and states agree.
    const auto alles = [&] {
        QStringList out;
        for (auto [s, feld] : {std::pair{Staging::Auft, "auft_nr"}, std::pair{Staging::Disp, "dispdat"},
                               std::pair{Staging::Pers, "anzstd"}, std::pair{Staging::Fuma, "egesamtbg"},
                               std::pair{Staging::Arti, "eeinzelpreis"}, std::pair{Staging::Zeitwert, "betrag"}})
            out << gestaget(s, feld).join(u',');
        return out;
    };
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    const QStringList frisch = alles();
    QList<Cursor *> cursor;
    for (Staging s : {Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Zeitwert})
        cursor << entwurf->cursor(s);
    // A different disposition in between puts other rows into the same cursors; anything left of
    // it would show in the comparison with the first fill.
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1X"), 4));
    EXPECT_EQ(gestaget(Staging::Pers, "pers_nr"), QStringList{QStringLiteral("P2|0")});
    VZ_ASSERT_OK(entwurf->leeren());
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    EXPECT_EQ(alles(), frisch);
    VZ_ASSERT_OK(entwurf->cursorcreate());
    EXPECT_EQ(gestaget(Staging::Disp, "auft_nr"), QStringList{QStringLiteral("|0")});
    EXPECT_TRUE(gestaget(Staging::Zeitwert, "wert").isEmpty());
    int i = 0;
    // Compares addresses: refilling, emptying and cursorcreate must all keep the cursor objects,
    // because other parts may hold pointers to them.
    for (Staging s : {Staging::Auft, Staging::Disp, Staging::Pers, Staging::Fuma, Staging::Arti, Staging::Zeitwert})
        EXPECT_EQ(entwurf->cursor(s), cursor.at(i++)) << "the cursor made first";

    // The address serves only to prove that the draft was kept. For a replaced draft it would
    // prove nothing, as a new object can land at the same address, so the later checks look at the
    // contents.
    vz::buch::Buchungsentwurf *behalten = entwurf.get();
    auto e = vz::buch::Buchungsentwurf::bereithalten(entwurf, *sitzung);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(*e, behalten) << "kept";
    VZ_ASSERT_OK(entwurf->sammeln());
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P1"}})).ok());
    e = vz::buch::Buchungsentwurf::bereithalten(entwurf, *sitzung);
    ASSERT_TRUE(e.ok());
    EXPECT_TRUE(gestaget(Staging::Pers, "pers_nr").isEmpty()) << "made anew, nothing held";
    // Closes one cursor behind the draft's back. bereithalten has to notice the loss, although the
    // draft itself holds no changes at this point.
    sitzung->close(vz::buch::Buchungsentwurf::alias(Staging::Fuma));
    e = vz::buch::Buchungsentwurf::bereithalten(entwurf, *sitzung);
    ASSERT_TRUE(e.ok());
    EXPECT_NE(entwurf->cursor(Staging::Fuma), nullptr) << "made anew with every cursor";
}

// A held draft empties each cursor with one read, fills the persons' days of
// its emptied cursor with the one statement for the stored days (as a fill
// that reads the cursor gives them), and reads a cursor it knows to be empty
// only when something changed it since: an append, a rolled-back level.
TEST_P(Buchungsentwurf, EinGeleerterEntwurfLiestNurWasSichGeaendertHat)
{
    const QStringList personen{QStringLiteral("P1"), QStringLiteral("P3"), QStringLiteral("P2")};
    const auto text = [](const vz::buch::Zeitwertliste &l) {
        QStringList out;
        for (const auto &z : l.zeilen)
            out.append(QStringLiteral("%1 %2 %3").arg(z.zkto_nr.trimmed()).arg(z.wert).arg(z.nGeaendert));
        return out.join(u',');
    };
    Connection &conn = sitzung->connection();
    // Counts the statements the connection runs during f. The checks below compare exact counts,
    // so an additional read in the draft fails them even when the results stay right.
    const auto anweisungen = [&](const std::function<void()> &f) {
        const quint64 vorher = conn.statementCount();
        f();
        return conn.statementCount() - vorher;
    };
    // the days as a fill that reads the cursor gives them (the cursor not emptied by the draft)
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1X"), 4));
    // The reference for the short way below: P2 is the only person staged here, so the days of P1
    // and P3 both come in as display rows, just as they do with an emptied cursor.
    auto gelesen = entwurf->personentageFuellen(personen, kTag);
    ASSERT_TRUE(gelesen.ok());

    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    VZ_ASSERT_OK(entwurf->sammeln());
    // Six cursors: order, disposition, staff, vehicles, material and time values. From here on the
    // draft knows that the last four are empty.
    EXPECT_EQ(anweisungen([&] { VZ_ASSERT_OK(entwurf->leeren()); }), 6u) << "one read a cursor";
    vz::db::Result<QHash<QString, vz::buch::Zeitwertliste>> tage = QHash<QString, vz::buch::Zeitwertliste>();
    // One statement for all three persons. The cursor is known to be empty, so it need not be
    // searched for staged values of these persons first.
    EXPECT_EQ(anweisungen([&] { tage = entwurf->personentageFuellen(personen, kTag); }), 1u) << "the stored days";
    ASSERT_TRUE(tage.ok());
    for (const QString &p : personen)
        EXPECT_EQ(text(tage->value(vz::buch::schluesselfeld(p, 10))), text(gelesen->value(vz::buch::schluesselfeld(p, 10))))
            << p.toStdString();
    // what the rules make of P1's day is put back against those rows
    auto p1 = tage->value(vz::buch::schluesselfeld(QStringLiteral("P1"), 10));
    ASSERT_EQ(p1.zeilen.size(), 3);
    // The first of 100, 60 and 30 becomes 45 and the second is taken out. The state is set by
    // hand, as the list does not notice a changed value by itself.
    p1.zeilen[0].wert = 45;
    p1.zeilen[0].nGeaendert = zustand::Geaendert;
    p1.zeilen.removeAt(1);
    // Only P1 is passed as changed. P3 was read too but is not in the second argument, so that day
    // stays as it is: the 5 is still there below.
    VZ_ASSERT_OK(entwurf->personentageAnwenden(*tage, {{vz::buch::schluesselfeld(QStringLiteral("P1"), 10), p1}}));
    VZ_ASSERT_OK(entwurf->gesammeltSchreiben());
    EXPECT_EQ(gestaget(Staging::Zeitwert, "wert"), (QStringList{QStringLiteral("45|1"), QStringLiteral("30|8"),
                                                                QStringLiteral("5|8")}));

    // emptied and not changed since: neither emptied nor read again (the order and disposition are)
    VZ_ASSERT_OK(entwurf->leeren());
    vz::db::Result<vz::buch::Entwurfswerte> w = vz::buch::Entwurfswerte();
    // With false, werte relies on what the draft knows about its cursors. Order and disposition
    // are read each time, hence 2; the four list parts are known to be empty and cost nothing.
    EXPECT_EQ(anweisungen([&] { w = entwurf->werte(false); }), 2u);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->arti.isEmpty() && w->pers.isEmpty() && w->zeitwert.isEmpty());
    EXPECT_EQ(anweisungen([&] { VZ_ASSERT_OK(entwurf->sammeln()); VZ_ASSERT_OK(entwurf->leeren()); }), 2u);
    VZ_ASSERT_OK(entwurf->gesammeltSchreiben());
    // a row appended by another part is read
    VZ_ASSERT_OK(entwurf->cursor(Staging::Arti)->append(R({{"lfd_nr", 7}})));
    // The row was appended through the cursor and not through the draft, so what is known about an
    // empty cursor has to follow changes to the cursor itself, not just the draft's own calls.
    w = entwurf->werte(false);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w->arti.size(), 1);
    // emptied in a level that rolls back: the rows are back and read
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    {
        vz::db::Transaction ebene(*sitzung);
        // Inside the level the cursors count as empty. The rollback brings the rows back, and with
        // them the knowledge must lapse, or the read after the block would still report no
        // material and no staff.
        VZ_ASSERT_OK(entwurf->leeren());
        w = entwurf->werte(false);
        ASSERT_TRUE(w.ok());
        EXPECT_TRUE(w->arti.isEmpty());
        VZ_ASSERT_OK(ebene.rollback());
    }
    w = entwurf->werte(false);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w->arti.size(), 3);
    EXPECT_EQ(w->pers.size(), 1);
}

// A line staged on held cursors and dropped (the tour booking) leaves the
// cursors the draft knew to be empty known so, as its staging holds its rows
// and never writes them; a held cursor saved meanwhile by another part is read
// again and shows what was saved.
TEST_P(Buchungsentwurf, VerworfeneGehalteneZeilenLassenDieLeerenCursorLeer)
{
    const QStringList personen{QStringLiteral("P1"), QStringLiteral("P3")};
    Connection &conn = sitzung->connection();
    const auto anweisungen = [&](const std::function<void()> &f) {
        const quint64 vorher = conn.statementCount();
        f();
        return conn.statementCount() - vorher;
    };
    VZ_ASSERT_OK(entwurf->cursorfuellen(QStringLiteral("A1"), 4));
    VZ_ASSERT_OK(entwurf->leeren());
    vz::db::Result<vz::buch::Entwurfswerte> w = vz::buch::Entwurfswerte();
    // Three rounds, because the knowledge has to survive each drop. If dropping forgot it, the
    // count of 2 would hold in the first round and fail in the second.
    for (int zeile = 0; zeile < 3; ++zeile) {
        VZ_ASSERT_OK(entwurf->sammeln());
        EXPECT_EQ(anweisungen([&] { VZ_ASSERT_OK(entwurf->leeren()); }), 2u) << "order and disposition, line " << zeile;
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Pers, R({{"pers_nr", "P1"}})).ok());
        ASSERT_TRUE(entwurf->hinzufuegen(Staging::Fuma, R({{"fuma_nr", "F1"}, {"satzart", "F"}})).ok());
        const auto tage = entwurf->personentageFuellen(personen, kTag);
        ASSERT_TRUE(tage.ok());
        EXPECT_EQ(tage->value(vz::buch::schluesselfeld(QStringLiteral("P1"), 10)).zeilen.size(), 3) << zeile;
        // read from what the cursors hold, as a scan reads them
        EXPECT_EQ(anweisungen([&] { w = entwurf->werte(false); }), 2u) << zeile;
        ASSERT_TRUE(w.ok());
        EXPECT_EQ(w->pers.size(), 1);
        EXPECT_EQ(w->fuma.size(), 1);
        // With true the cursors are really scanned. Both ways have to agree on record number,
        // state and values of each row, and on the order of the rows.
        const auto gelesen = entwurf->werte(true);
        ASSERT_TRUE(gelesen.ok());
        const auto gleich = [](const QList<vz::buch::Entwurfszeile> &a, const QList<vz::buch::Entwurfszeile> &b) {
            if (a.size() != b.size())
                return false;
            for (qsizetype i = 0; i < a.size(); ++i)
                if (a[i].satz != b[i].satz || a[i].zustand != b[i].zustand || a[i].werte != b[i].werte)
                    return false;
            return true;
        };
        EXPECT_TRUE(gleich(w->pers, gelesen->pers) && gleich(w->fuma, gelesen->fuma)
                    && gleich(w->zeitwert, gelesen->zeitwert) && gleich(w->arti, gelesen->arti))
            << zeile;
        // Three values of P1 and one of P3, all display rows.
        EXPECT_EQ(w->zeitwert.size(), 4) << "P1's day and P3's";
        entwurf->gesammeltVerwerfen();
    }
    EXPECT_EQ(anweisungen([&] { w = entwurf->werte(false); }), 2u);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->pers.isEmpty() && w->fuma.isEmpty() && w->arti.isEmpty() && w->zeitwert.isEmpty());

    // a held cursor saved by another part: its row is read after the drop
    VZ_ASSERT_OK(entwurf->sammeln());
    VZ_ASSERT_OK(entwurf->leeren());
    Cursor *fuma = entwurf->cursor(Staging::Fuma);
    VZ_ASSERT_OK(fuma->append(R({{"fuma_nr", "F9"}, {"lfd_nr", 3}})));
    // Saving through the cursor writes F9 for good, while the F1 added next is only held. The drop
    // may discard F1 alone, and the draft can no longer take this cursor for empty.
    VZ_ASSERT_OK(fuma->save());
    ASSERT_TRUE(entwurf->hinzufuegen(Staging::Fuma, R({{"fuma_nr", "F1"}, {"satzart", "F"}})).ok());
    entwurf->gesammeltVerwerfen();
    w = entwurf->werte(false);
    ASSERT_TRUE(w.ok());
    ASSERT_EQ(w->fuma.size(), 1);
    EXPECT_EQ(w->fuma.front().text("fuma_nr").trimmed(), QStringLiteral("F9"));
    EXPECT_TRUE(w->pers.isEmpty());

    // a held cursor written in a level that rolled back: read again after the drop, as it stands
    VZ_ASSERT_OK(entwurf->leeren());
    // The first leeren removed the saved F9, so that all list cursors start empty again before the
    // next case.
    VZ_ASSERT_OK(entwurf->sammeln());
    VZ_ASSERT_OK(entwurf->leeren());
    Cursor *pers = entwurf->cursor(Staging::Pers);
    {
        vz::db::Transaction ebene(*sitzung);
        VZ_ASSERT_OK(pers->append(R({{"pers_nr", "P7"}})));
        // Saved on the caller's level, so the write belongs to the transaction opened above and is
        // undone with it.
        VZ_ASSERT_OK(pers->save(vz::db::SaveLevel::Caller));
        VZ_ASSERT_OK(ebene.rollback());
    }
    entwurf->gesammeltVerwerfen();
    // Only a lower bound: the staff cursor was written to and has to be read again, even though
    // the rollback left it empty. Trusting either the write or the earlier emptying without a read
    // would be a guess.
    EXPECT_GT(anweisungen([&] { w = entwurf->werte(false); }), 2u);
    ASSERT_TRUE(w.ok());
    EXPECT_TRUE(w->pers.isEmpty());
}

// Each TEST_P above runs once on each engine. The two tests below are plain TESTs, as they work on
// strings and numbers and need no database.
INSTANTIATE_TEST_SUITE_P(Engines, Buchungsentwurf, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

TEST(Buchungsschluessel, JederSchluesselHatSeineForm)
{
    using namespace vz::buch;
    // The order number is padded to 20 characters and the disposition number stands right-aligned
    // in 6, which makes 26. Four blanks more give the booking key of 30.
    EXPECT_EQ(dispositionsschluessel(QStringLiteral("A1"), 4), QStringLiteral("A1                       4"));
    EXPECT_EQ(buchungsschluessel(QStringLiteral("A1"), 4).size(), 30);
    EXPECT_TRUE(buchungsschluessel(QStringLiteral("A1"), 4).endsWith(QStringLiteral("     4    ")));
    // The key of a day value has the width of a booking key but is blank throughout, so it matches
    // no booking.
    EXPECT_EQ(tagesschluessel(), QString(30, u' '));
    const Dispositionskey k = dispositionsschluesselLesen(QStringLiteral("A1                       4"));
    EXPECT_EQ(k.auftNr.trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(k.dispNr, 4);
    // A key too short to contain a number yields 0 and no error.
    EXPECT_EQ(dispositionsschluesselLesen(QStringLiteral("A1")).dispNr, 0);
    // a booking key (the disposition's key and four blanks) reads its number whole
    EXPECT_EQ(dispositionsschluesselLesen(buchungsschluessel(QStringLiteral("A1"), 123456)).dispNr, 123456);
    // A one-digit number alone would not prove much: the last six characters of the booking key
    // still contain the 4. With 123456 they would be 56 and four blanks, so the number has to be
    // taken from its fixed place after the order.
    EXPECT_EQ(dispositionsschluesselLesen(buchungsschluessel(QStringLiteral("A1"), 4)).dispNr, 4);
    // One row with the columns of all parts, so the keys below differ only in which columns each
    // part picks.
    const vz::db::RowValues z{{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("disp_nr"), 4},
                              {QStringLiteral("pers_nr"), QStringLiteral("P1")}, {QStringLiteral("fuma_nr"), QStringLiteral("F1")},
                              {QStringLiteral("satzart"), QStringLiteral("F")}, {QStringLiteral("lfd_nr"), 3}};
    EXPECT_EQ(zeilenschluessel(Listenteil::Personen, z), QStringLiteral("A1                       4P1             3"));
    // 26 for the disposition, 21 for fuma_nr and satzart together, 6 for the running number.
    // satzart is in the key because vehicles and machines share one table.
    EXPECT_EQ(zeilenschluessel(Listenteil::Fahrzeuge, z).size(), 26 + 21 + 6);
    // Material has no number of its own kind in the key: the disposition and the running number,
    // 26 + 6 characters, are enough.
    EXPECT_EQ(zeilenschluessel(Listenteil::Material, z), QStringLiteral("A1                       4     3"));
}

// Surcharges of accounts in euros (4) and per unit (5) are held in
// hundredths, all others in whole minutes; written and read alike.
TEST(BuchungsentwurfZuschlagswerte, InHundertstelnOderMinutenNachEinheit)
{
    struct Fall {
        int format1;
        double eingabe, gespeichert;
    };
    // 12.5 × 100 = 1250 for format 4, but 1.5 × 60 = 90 for format 0. All inputs and results are
    // exact in binary, which is why the checks can compare doubles for equality in both
    // directions.
    for (const Fall &f : {Fall{4, 12.5, 1250}, Fall{5, 3, 300}, Fall{0, 1.5, 90}, Fall{6, 1, 60}, Fall{7, 2.25, 135}}) {
        SCOPED_TRACE(f.format1);
        EXPECT_EQ(mtZuschlagInWert(f.eingabe, f.format1), f.gespeichert);
        EXPECT_EQ(mtWertInZuschlag(f.gespeichert, f.format1), f.eingabe);
    }
}
