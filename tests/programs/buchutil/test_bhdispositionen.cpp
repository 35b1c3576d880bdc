// Deleting a booking with everything that hangs on it, the overtime of a day,
// closing an order's dispositions, ticking off a catalogue pass, the
// disposition figures and the duplicate check - on both engines.

#include "tests/programs/mttest.h"

#include "tests/programs/hooktest.h"
#include "tests/support/tempdir.h"

#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/glutil/glfenster.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>

#include <functional>
#include <tuple>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;
using vz::ui::Answer;

namespace {

// Builds two orders with staff, vehicle, article, invoice and time rows, runs the booking
// functions on them, and compares what is stored with the expected state. The form's tables are
// buffered in `sitzung`, while `stand`, `spalte` and `ganz` read through sessions of their own, so
// a test can tell a pending change from a written one. Answers to message boxes are queued before
// the call that asks, and the boxes shown are checked afterwards. Failures are provoked by having
// the database refuse one kind of statement on one table.
const QDate kTag(2026, 3, 16); // today in the tests, a Monday

// Booking key as the time values hold it: the order filled to 20 characters, the number
// right-aligned in 6, and 4 blanks, 30 in all. For A1 and 1 that is A1, 18 blanks, 5 blanks, 1, 4
// blanks.
QString schluessel(const char *auftrag, int disp)
{
    return QString::fromLatin1(auftrag).leftJustified(20) + QString::number(disp).rightJustified(6) + QString(4, u' ');
}

// A time value on the test day. The default of 30 blanks ties it to no booking, as with the target
// time of P1, so deleting a booking must leave it alone.
RowValues zw(const char *pers, const char *konto, double wert, const QString &auft = QString(30, u' '))
{
    return R({{"pers_nr", pers}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", auft.toUtf8().constData()}});
}

class BhDispositionen : public MtTest {
protected:
    // The text is static because the returned pointer must still be valid after the call. A table
    // used by a test here has to be in the list.
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "karb", "auftkopf", "arti", "artibest"});
        return text.constData();
    }
    void SetUp() override
    {
        MtTest::SetUp();
        // After a skip or a fatal failure in the base class there may be no session to fill, so
        // nothing below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The test day, 16 March, lies after both dates. The delete test relies on this when it
        // expects the counter `dgerlneu` to go down.
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}, {"jaabdatum", QDate(2026, 3, 10)}})});
        // 999 is deliberately no balance that the time values would give, so a recomputed row is
        // easy to tell from an untouched one.
        zeilen("pers", {R({{"pers_nr", "P1"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}, {"saldo", 999}}),
                        R({{"pers_nr", "P2"}, {"saldo", 999}})});
        // the missing time: target less attendance
        zeilen("zktosumm", {R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}})});
        // Status 6 makes A1/2 the invoiced booking that must not be deleted. The order of these
        // rows counts as well, since `spalte` lists by record number: A1/1, A1/2, A1/3, A2/1.
        zeilen("auftdisp", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 2}, {"karb_nr", "K1"},
                               {"aart_nr", "T1"}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 2}, {"dispdat", kTag}, {"auftstatus", 6}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 3}, {"dispdat", kTag}, {"auftstatus", 1}}),
                            R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}, {"auftstatus", 2}})});
        // P1 works from 07:00 to 15:00 on booking 1 and from 16:00 to 17:00 on booking 3. The free
        // hour between them is what the overlap test uses. Booking 1 has 8 + 2 = 10 staff hours.
        zeilen("auftpers", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"pers_nr", "P1"}, {"dispdat", kTag},
                               {"anzstd", 8}, {"vonuhr", "07:00"}, {"bisuhr", "15:00"}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"pers_nr", "P2"}, {"dispdat", kTag},
                               {"anzstd", 2}, {"vonuhr", "15:00"}, {"bisuhr", "17:00"}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 3}, {"lfd_nr", 1}, {"pers_nr", "P1"}, {"dispdat", kTag},
                               {"anzstd", 1}, {"vonuhr", "16:00"}, {"bisuhr", "17:00"}})});
        zeilen("auftfuma", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"satzart", "F"}, {"anzstd", 3}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"satzart", "M"}, {"anzstd", 4}})});
        // The first line names a storage place and took 3 pieces from it; the second is a
        // fixed-price line without one. Only the first may change the stock when the booking goes.
        zeilen("auftarti", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", kTag}, {"arti_nr", "X"},
                               {"lort_nr", "L1"}, {"liefermenge", 3}, {"eeinzelpreis", 2}, {"artiart", 1}}),
                            R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", kTag}, {"arti_nr", "K1"},
                               {"liefermenge", 1}, {"eeinzelpreis", 50}, {"artiart", 4}})});
        zeilen("auftrech", {R({{"auft_nr", "A1"}, {"disp_nr", 1}})});
        zeilen("fumakost", {R({{"auft_nr", "A1"}, {"disp_nr", 1}, {"datum", kTag}})});
        // Both counters start at 5, so the one that moves shows which year the pass was booked to.
        zeilen("karb", {R({{"karb_nr", "K1"}, {"lv", "L"}, {"key_nr", "A1"}, {"aart_nr", "T1"}, {"epreis", 50.0},
                           {"bez", "Mähen"}, {"dgerledigt", 5}, {"dgerlneu", 5}})});
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"wiesatz", 3}}), R({{"auft_nr", "A2"}, {"wiesatz", 1}})});
        // The stock is kept twice, per article and per storage place. Both start at 10 and both
        // must reach 13 when the 3 pieces return.
        zeilen("arti", {R({{"arti_nr", "X"}, {"bestand", 10}})});
        zeilen("artibest", {R({{"lort_nr", "L1"}, {"arti_nr", "X"}, {"bestand", 10}})});
        // P1: target 480, attendance and overtime on bookings 1 and 3; P2
        // overtime on booking 1 only
        zeilen("zeitwert", {zw("P1", "1200", 480), zw("P1", "0100", 480, schluessel("A1", 1)),
                            zw("P1", "0200", 30, schluessel("A1", 1)), zw("P1", "0100", 60, schluessel("A1", 3)),
                            zw("P1", "0200", 10, schluessel("A1", 3)), zw("P2", "0200", 20, schluessel("A1", 1))});
        // With table buffering the changes stay in the session until they are saved. The tests on
        // pending, reverted and saved changes depend on it.
        for (const char *t : {"auftdisp", "auftpers", "auftfuma", "auftarti", "auftrech", "fumakost", "zeitwert", "pers",
                              "karb", "arti", "artibest"})
            use(*sitzung, QString::fromLatin1(t), CursorOptions::buffered(Buffering::Table));
        // A second cursor on the staff table with its own alias, order and position, beside the
        // buffered `pers`.
        use(*sitzung, QStringLiteral("pers"), CursorOptions::ordered(QStringLiteral("pers_1")), QStringLiteral("mtPers"));
        use(*sitzung, QStringLiteral("auftkopf"), CursorOptions::ordered(QStringLiteral("auftkopf_1")));
    }

    // Uses a fresh session, so only stored values appear and changes buffered in `sitzung` do not.
    // The rows come in record order, which lets the tests address one by its index. A failed query
    // is reported and gives an empty list.
    QList<QVariant> spalte(const char *tabelle, const char *feld)
    {
        auto s = Session::create(databasePtr());
        EXPECT_TRUE(s.ok());
        auto r = (*s)->query(Query(QStringLiteral("SELECT \"%1\" FROM {%2} ORDER BY \"vz_recno\"")
                                       .arg(QLatin1String(feld), QLatin1String(tabelle))));
        EXPECT_TRUE(r.ok());
        QList<QVariant> out;
        if (r)
            for (const auto &z : r->rows)
                out.append(z.front());
        return out;
    }
    // Anything that is not a number, NULL included, turns into 0.
    QList<int> ganz(const char *tabelle, const char *feld)
    {
        QList<int> out;
        for (const QVariant &v : spalte(tabelle, feld))
            out.append(v.toInt());
        return out;
    }
    // Rows of one key, as an older database without the unique tag may hold
    // them (the unique index of auftdisp_1 dropped by another workstation):
    // three of A2/1.
    void doppelteSpeichern()
    {
        // The statements are collected first and run after the look-up connection is gone.
        QStringList sql;
        {
            // Both objects live in this inner block because Qt wants no database or query object
            // left on a connection when `removeDatabase` is called for it.
            QSqlDatabase c = otherConnection(QStringLiteral("indexe"));
            QSqlQuery q(c);
            // The real index name is read from the catalogue of the engine, since it only has to
            // contain the name of the tag. On PostgreSQL the search is limited to the current
            // schema.
            EXPECT_TRUE(q.exec(engine() == Engine::Sqlite
                                   ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                                    "'auftdisp' AND sql LIKE 'CREATE UNIQUE%' AND name LIKE '%auftdisp_1%'")
                                   : QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                                    "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = "
                                                    "'i' AND c.relname LIKE '%auftdisp_1%'")))
                << q.lastError().text().toStdString();
            while (q.next())
                sql.append(QStringLiteral("DROP INDEX \"%1\"").arg(q.value(0).toString()));
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("indexe"));
        // Without a dropped index the two rows below would be refused as duplicates. ASSERT only
        // leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(sql.isEmpty());
        andere(sql);
        zeilen("auftdisp", {R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag}}),
                            R({{"auft_nr", "A2"}, {"disp_nr", 1}, {"dispdat", kTag.addDays(1)}})});
    }

    // Everything the delete touches, as stored.
    QStringList stand()
    {
        // One line per table and field, then one line per time value. The sequence is fixed: tests
        // compare the whole list or take its first six lines.
        QStringList out;
        for (const auto &[t, f] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"auftdisp", "disp_nr"}, {"auftpers", "pers_nr"}, {"auftfuma", "satzart"}, {"auftarti", "arti_nr"},
                 {"auftrech", "disp_nr"}, {"fumakost", "disp_nr"}, {"karb", "dgerlneu"}, {"karb", "dgerledigt"},
                 {"artibest", "bestand"}, {"arti", "bestand"}, {"pers", "saldo"}}) {
            QStringList werte;
            for (const QVariant &v : spalte(t, f))
                werte.append(v.toString().trimmed());
            // An empty table gives just the name and the equals sign, such as auftrech.disp_nr=.
            out.append(QString::fromLatin1(t) + u'.' + QString::fromLatin1(f) + u'=' + werte.join(u','));
        }
        // Sorted by content and not by record number, so rows that a recomputation adds have a
        // foreseeable place in the list.
        auto s = Session::create(databasePtr());
        auto r = (*s)->query(Query(QStringLiteral("SELECT \"pers_nr\", \"zkto_nr\", \"auft_nr\", \"wert\" FROM {zeitwert} "
                                                  "ORDER BY \"pers_nr\", \"zkto_nr\", \"auft_nr\"")));
        EXPECT_TRUE(r.ok());
        // `simplified` shrinks the padded booking key to a form like A1 3. A value without a
        // booking leaves two blanks before the equals sign, as the expected texts show.
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("zeitwert %1 %2 %3 = %4")
                               .arg(z.at(0).toString().trimmed(), z.at(1).toString().trimmed(),
                                    z.at(2).toString().simplified())
                               .arg(z.at(3).toDouble()));
        return out;
    }
};

} // namespace

TEST_P(BhDispositionen, EineBuchungWirdMitAllemGeloescht)
{
    // The answer has to be queued before the call, because the function asks for confirmation
    // while it runs.
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(bhDispositionLoeschen(QStringLiteral("A1"), 1));
    const QStringList s = stand();
    // Of the bookings A1/2, A1/3 and A2/1 remain, in record order. The one staff row left is that
    // of P1 on booking 3. P1 keeps 60 minutes of attendance against a target of 480, hence 420
    // missing. The balances of 999 are replaced by 0.
    const QStringList erwartet = {
        QStringLiteral("auftdisp.disp_nr=2,3,1"), QStringLiteral("auftpers.pers_nr=P1"), QStringLiteral("auftfuma.satzart="),
        QStringLiteral("auftarti.arti_nr="), QStringLiteral("auftrech.disp_nr="), QStringLiteral("fumakost.disp_nr="),
        // booked after the business-year date: the new year's counter
        QStringLiteral("karb.dgerlneu=4"), QStringLiteral("karb.dgerledigt=5"),
        // the stock line went back to its storage place, the fixed-price line moved nothing
        QStringLiteral("artibest.bestand=13"), QStringLiteral("arti.bestand=13"),
        // the balances up to today written into both persons' rows
        QStringLiteral("pers.saldo=0,0"),
        // P1: attendance 60 of 480 left: missing time 420, a day balance row
        // of 0; below the target with balances 0 the overtime of booking 3
        // goes too; P2's values were all on the booking
        QStringLiteral("zeitwert P1 0100 A1 3 = 60"), QStringLiteral("zeitwert P1 0301  = 420"),
        QStringLiteral("zeitwert P1 1200  = 480"), QStringLiteral("zeitwert P1 SALDO  = 0"),
        QStringLiteral("zeitwert P2 SALDO  = 0")};
    // The list is compared as a whole, so an extra row fails the test just as a missing one does.
    EXPECT_EQ(s, erwartet);
    // The first box is the confirmation and is skipped. Exactly one message follows, although two
    // persons lost overtime.
    EXPECT_EQ(boxes().mid(1), (QStringList{QStringLiteral("Nach dem Löschen wurde die Sollzeit erreicht bzw. "
                                                          "unterschritten!\r\rDie Mehrarbeit wurde auf allen Buchungen "
                                                          "des Tages entfernt.")}))
        << "after the commit; the overtime of both persons went";
}

TEST_P(BhDispositionen, EinMisslungenesSpeichernLaesstJedeTabelleWieSieWar)
{
    // Taken before the refusal is installed, as the state that must come back.
    const QStringList vorher = stand();
    ablehnen(QStringLiteral("karb"), QStringLiteral("UPDATE")); // after the time values, the persons and the stock rows are written
    interaction().answer(Answer::Yes);
    EXPECT_FALSE(bhDispositionLoeschen(QStringLiteral("A1"), 1));
    // Reads the database, so it shows that the writes made before the refused one were undone as
    // well.
    EXPECT_EQ(stand(), vorher) << "time values, stock and counters included";
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last(), QStringLiteral("Die Disposition konnte nicht gelöscht werden !"));
    // The stored state says nothing about the buffers. A change left in one of them would be
    // written by the next save of that table.
    for (const char *t : {"auftpers", "zeitwert", "artibest", "karb", "auftdisp"})
        EXPECT_FALSE(sitzung->cursor(QString::fromLatin1(t))->hasChanges()) << t << ": the form's changes are reverted";
}

TEST_P(BhDispositionen, LoeschenWirdAbgelehnt)
{
    const QStringList vorher = stand();
    // `rech` chooses between the full delete and the invoice-only one. Both refuse the invoiced
    // A1/2 with the same text, but they report a missing booking differently: the second names the
    // order filled to 20 characters and the number in 6.
    struct Fall {
        const char *name;
        const char *auftrag;
        int disp;
        Answer antwort;
        bool rech;
        QString meldung;
    } const faelle[] = {
        {"the user says no", "A1", 1, Answer::No, false, QString()},
        {"invoiced", "A1", 2, Answer::Yes, false,
         QStringLiteral("Diese Disposition ist bereits fakturiert. Es kann nur noch eine Gutschrift erstellt werden !")},
        {"missing", "A9", 1, Answer::Yes, false,
         QStringLiteral("Es ist ein schwerer Datenbankfehler aufgetreten.\r\nBitte setzen Sie sich mit Ihrem "
                        "Software-Händler in Verbindung.\r\n\r\nBetroffene Datenbanktabelle: Auftragsdispositionen")},
        {"invoice-only, invoiced", "A1", 2, Answer::Yes, true,
         QStringLiteral("Diese Disposition ist bereits fakturiert. Es kann nur noch eine Gutschrift erstellt werden !")},
        {"invoice-only, missing", "A9", 7, Answer::Yes, true,
         QStringLiteral("Buchung kann nicht gelesen werden -->") + QStringLiteral("A9").leftJustified(20) + QStringLiteral("     7")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Boxes of the case before are dropped, so the check below sees only those of this call.
        interaction().clear();
        interaction().answer(f.antwort);
        const QString a = QString::fromLatin1(f.auftrag);
        EXPECT_FALSE(f.rech ? bhDispositionLoeschenRech(a, f.disp) : bhDispositionLoeschen(a, f.disp));
        // The confirmation comes first in each case, even for a booking that does not exist, and
        // is left out of the comparison. After a No nothing else may be shown.
        EXPECT_EQ(boxes().mid(1), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(stand(), vorher);
    }
}

TEST_P(BhDispositionen, NurDieRechnungsbuchung)
{
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(bhDispositionLoeschenRech(QStringLiteral("A1"), 1));
    const QStringList s = stand();
    // Only the first six lines are compared. The booking and its invoice and vehicle cost rows are
    // gone, while the staff, vehicle and article rows of booking 1 are still there, unlike after
    // the full delete.
    EXPECT_EQ(s.mid(0, 6), (QStringList{QStringLiteral("auftdisp.disp_nr=2,3,1"), QStringLiteral("auftpers.pers_nr=P1,P2,P1"),
                                       QStringLiteral("auftfuma.satzart=F,M"), QStringLiteral("auftarti.arti_nr=X,K1"),
                                       QStringLiteral("auftrech.disp_nr="), QStringLiteral("fumakost.disp_nr=")}));
}

TEST_P(BhDispositionen, MehrarbeitAllein)
{
    // P2: no target, no attendance, balances 0: the overtime goes and is saved
    const auto p2 = bhMehrarbeitLoeschen(QStringLiteral("P2"), QStringLiteral("0200      "), kTag);
    // The result has two levels: `ok` says that the check and the save worked, the value says
    // whether overtime was removed.
    ASSERT_TRUE(p2.ok());
    EXPECT_TRUE(*p2);
    // The function saves by itself; the test calls no `tableUpdate` before it reads the stored
    // rows.
    EXPECT_FALSE(sitzung->cursor(QStringLiteral("zeitwert"))->hasChanges());
    EXPECT_FALSE(stand().contains(QStringLiteral("zeitwert P2 0200 A1 1 = 20")));
    // P1: attendance 540 above the target 480: nothing goes
    const auto p1 = bhMehrarbeitLoeschen(QStringLiteral("P1"), QStringLiteral("0200      "), kTag);
    // The attendance is 480 from booking 1 plus 60 from booking 3. Leaving the overtime alone is a
    // success with the value false, not an error.
    ASSERT_TRUE(p1.ok());
    EXPECT_FALSE(*p1);
    EXPECT_TRUE(stand().contains(QStringLiteral("zeitwert P1 0200 A1 1 = 30")));
    // a refused save, inside a caller's level: answered as the error, no box,
    // nothing of it pending
    zeilen("zeitwert", {zw("P3", "0200", 5)});
    // P3 has nothing but 5 minutes of overtime, so like P2 it should lose them; the deletion is
    // then refused by the database.
    ablehnen(QStringLiteral("zeitwert"), QStringLiteral("DELETE"));
    const qsizetype boxenVorher = boxes().size();
    {
        // Stands for a caller that already has a transaction open. Inside it the function must
        // hand the error up and leave the message to the caller.
        vz::db::Transaction ebene(*sitzung);
        ASSERT_TRUE(ebene.ok());
        const auto p3 = bhMehrarbeitLoeschen(QStringLiteral("P3"), QStringLiteral("0200      "), kTag);
        EXPECT_FALSE(p3.ok());
        (void)ebene.rollback();
    }
    EXPECT_EQ(boxes().size(), boxenVorher) << "no box inside the level";
    // The row removed in the buffer has to be back; otherwise a later save by the caller would try
    // the deletion again.
    EXPECT_FALSE(sitzung->cursor(QStringLiteral("zeitwert"))->hasChanges());
    EXPECT_TRUE(stand().contains(QStringLiteral("zeitwert P3 0200  = 5")));
}

TEST_P(BhDispositionen, AbschliessenImPufferDesAufrufers)
{
    Cursor *d = sitzung->cursor(QStringLiteral("auftdisp"));
    // The caller's filter shows A2 only, while the call below is for A1. The function therefore
    // has to work past the filter and then restore both it and the record position.
    VZ_ASSERT_OK(d->setFilter(Condition::eq(QStringLiteral("auft_nr"), QStringLiteral("A2"))));
    ASSERT_TRUE(d->first().ok());
    const qint64 satz = d->recno();
    EXPECT_TRUE(bhDispositionenErledigen(QStringLiteral("A1"), QDate(2026, 3, 20)));
    // Read through another session: the new status exists so far only in the caller's buffer, and
    // saving is left to the caller.
    EXPECT_EQ(ganz("auftdisp", "auftstatus"), (QList<int>{2, 6, 1, 2})) << "nothing written yet";
    EXPECT_EQ(d->recno(), satz);
    EXPECT_EQ(*d->count(), 1) << "the filter is in force again";
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("auftdisp")}));
    // Only A1/1 goes from 2 to 6. A1/3 keeps 1, and A2/1 keeps its 2 because it belongs to the
    // other order.
    EXPECT_EQ(ganz("auftdisp", "auftstatus"), (QList<int>{6, 6, 1, 2})) << "status 2 only, of that order";
    // A booking closed this way gets -1 as its invoice number and the given day as its invoice
    // date.
    EXPECT_EQ(spalte("auftdisp", "rgnr").at(0).toInt(), -1);
    EXPECT_EQ(spalte("auftdisp", "rgdat").at(0).toDate(), QDate(2026, 3, 20));
}

TEST_P(BhDispositionen, StatusTexte)
{
    // The cases must stay in this order. A setting remains in force once it is made, so those with
    // nullptr, which expect the built-in texts, have to come first. The setting is a list of text
    // and number pairs: in a,1,b the b has no number, so status 2 finds nothing, while a,1,b,2
    // gives b.
    struct Fall {
        const char *setting;
        int status;
        const char *text;
    } const faelle[] = {
        {nullptr, 0, "Kein Status"}, {nullptr, 1, "angelegt"},  {nullptr, 3, "in Arbeit"},
        {nullptr, 7, "integriert"},  {nullptr, 8, "Kein Status"}, {nullptr, 9, "Kein Status"},
        {"ohne Paare", 1, "Kein Status"}, {"a,1,b", 2, "Kein Status"}, {"a,1,b,2", 2, "b"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status);
        if (f.setting)
            ProjektUmgebung().set(QStringLiteral("dispstati"), QString::fromUtf8(f.setting));
        EXPECT_EQ(bhDispStatus(f.status), QString::fromUtf8(f.text));
    }
}

TEST_P(BhDispositionen, DurchgangAbhaken)
{
    Cursor *d = sitzung->cursor(QStringLiteral("auftdisp"));
    Cursor *k = sitzung->cursor(QStringLiteral("auftkopf"));
    ProjektUmgebung().set(QStringLiteral("lv"), QStringLiteral("A"));
    // The order is set first because the seeks below use its key: the order number in 20
    // characters and the booking number right-aligned in 6.
    VZ_ASSERT_OK(d->setOrder(QStringLiteral("auftdisp_1")));
    ASSERT_TRUE(*d->seek(QStringLiteral("A1                       1")));
    ASSERT_TRUE(*k->seek(QStringLiteral("A1")));
    // Booking 1 already carries the catalogue number K1, so the tick is refused. No answer has
    // been queued, and the notice is the only box.
    EXPECT_FALSE(bhDurchgangAbhaken());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Für diese Buchung wurde bereits ein Durchgang als erledigt gekennzeichnet!")});

    // a failing save leaves the catalogue, the lines and the booking as they were
    ASSERT_TRUE(*d->seek(QStringLiteral("A1                       3")));
    // Booking 3 has no activity yet. T1 is the activity of the catalogue row K1, which makes the
    // booking fit that row.
    VZ_ASSERT_OK(d->replace(QStringLiteral("aart_nr"), QStringLiteral("T1")));
    // Saved before the snapshot, so the change made by the test itself is not mistaken for
    // something the failed call left behind.
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("auftdisp")}));
    const QStringList vorher = stand();
    // Ticking off adds an article line for the fixed price; refusing that insert makes the save
    // fail.
    ablehnen(QStringLiteral("auftarti"), QStringLiteral("INSERT"));
    interaction().clear();
    interaction().answer(Answer::Yes);
    EXPECT_FALSE(bhDurchgangAbhaken());
    EXPECT_EQ(stand(), vorher);
    // The message of success must not appear when the save did not go through.
    EXPECT_FALSE(boxes().contains(QStringLiteral("Der Durchgang wurde abgehakt und eine Festpreis-Buchung durchgeführt")));
}

TEST_P(BhDispositionen, DurchgangAufFestpreisauftrag)
{
    Cursor *d = sitzung->cursor(QStringLiteral("auftdisp"));
    Cursor *k = sitzung->cursor(QStringLiteral("auftkopf"));
    ProjektUmgebung().set(QStringLiteral("lv"), QStringLiteral("A"));
    // The booking of 16 March falls before this date, so the pass counts in `dgerledigt`. The
    // delete test covers the other side, where `dgerlneu` moves.
    ProjektUmgebung().set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    VZ_ASSERT_OK(d->setOrder(QStringLiteral("auftdisp_1")));
    ASSERT_TRUE(*d->seek(QStringLiteral("A1                       3")));
    // The totals start at 10 each and match the two lines added below.
    VZ_ASSERT_OK(d->replace({{QStringLiteral("aart_nr"), QStringLiteral("T1")}, {QStringLiteral("ematkostbg"), 10.0},
                             {QStringLiteral("efeskostbg"), 10.0}}));
    // the booking holds a material line (its own total) and an offer position of 3 × 3.333 (10.00 in the totals)
    Cursor *a = sitzung->cursor(QStringLiteral("auftarti"));
    for (const auto &[lfd, art, menge, preis] : {std::tuple{2, 3, 4.0, 2.5}, std::tuple{3, 5, 3.0, 3.333}})
        VZ_ASSERT_OK(a->append(R({{"auft_nr", "A1"}, {"disp_nr", 3}, {"lfd_nr", lfd}, {"dispdat", kTag},
                                  {"arti_nr", "Y"}, {"liefermenge", menge}, {"eeinzelpreis", preis}, {"artiart", art}})));
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("auftdisp"), QStringLiteral("auftarti")}));
    ASSERT_TRUE(*k->seek(QStringLiteral("A1")));
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(bhDurchgangAbhaken());
    EXPECT_EQ(boxes().mid(1), QStringList{QStringLiteral("Der Durchgang wurde abgehakt und eine Festpreis-Buchung durchgeführt")});
    EXPECT_EQ(ganz("karb", "dgerledigt"), QList<int>{6}) << "booked on or before aktujahr";
    EXPECT_EQ(ganz("karb", "dgerlneu"), QList<int>{5});
    // Two lines from the fixture, two added above, and one that the tick itself wrote.
    EXPECT_EQ(spalte("auftarti", "arti_nr").size(), 5);
    // Index 2 is booking A1/3, the third record stored.
    EXPECT_EQ(spalte("auftdisp", "karb_nr").at(2).toString().trimmed(), QStringLiteral("K1"));
    // The price of 50 from the catalogue row plus the rounded 10 of the offer position gives 60.
    EXPECT_DOUBLE_EQ(spalte("auftdisp", "efeskostbg").at(2).toDouble(), 60)
        << "the new pass and the offer position, each as the totals count it; the material stays out";
    EXPECT_DOUBLE_EQ(spalte("auftdisp", "ematkostbg").at(2).toDouble(), 10);
}

TEST_P(BhDispositionen, ZahlenDerDisposition)
{
    // P1 is booked from 07:00 to 15:00 and from 16:00 to 17:00. A span that ends at 07:00 only
    // touches the first and is free; one minute more overlaps. 15:30 to 16:30 runs into booking 3,
    // unless booking 3 is the one being asked about.
    struct Ueber {
        const char *von, *bis;
        int disp;
        bool erwartet;
    } const faelle[] = {
        {"05:00 ", "07:00 ", 9, false}, // touches 07:00
        {"06:00 ", "07:01 ", 9, true},
        {"15:30 ", "16:30 ", 9, true},  // booking 3
        {"15:30 ", "16:30 ", 3, false}, // booking 3's own row never counts
    };
    // The cursor is put on the last row, so that a search which does not return to its starting
    // point is noticed in the loop.
    Cursor *ap = sitzung->cursor(QStringLiteral("auftpers"));
    ASSERT_TRUE(ap->last().ok());
    const qint64 satz = ap->recno();
    for (const Ueber &f : faelle) {
        SCOPED_TRACE(f.von);
        EXPECT_EQ(bhueberschneidung(QStringLiteral("A1"), f.disp, QStringLiteral("P1"), QString::fromLatin1(f.von),
                                    QString::fromLatin1(f.bis), kTag),
                  f.erwartet);
        EXPECT_EQ(ap->recno(), satz);
    }
    EXPECT_DOUBLE_EQ(bhDispPersstd(QStringLiteral("A1"), 1), 10);
    EXPECT_DOUBLE_EQ(bhDispFumastd(QStringLiteral("A1"), 1), 7);
    // Without a record type both rows count, 3 + 4 = 7; with M only the 4 hours.
    EXPECT_DOUBLE_EQ(bhDispFumastd(QStringLiteral("A1"), 1, QStringLiteral("M")), 4);
    EXPECT_EQ(bhaartdisp(QStringLiteral("A1"), 1).trimmed(), QStringLiteral("T1"));
    EXPECT_EQ(bhaartdisp(QStringLiteral("A1"), 9), QString());

    Cursor *d = sitzung->cursor(QStringLiteral("auftdisp"));
    // Neither of the two new rows is saved, so the dates below come out right only if the pending
    // rows are read as well.
    VZ_ASSERT_OK(d->append(R({{"auft_nr", "A1"}, {"disp_nr", 4}, {"dispdat", QDate(2026, 3, 20)}, {"rgnr", 7}})));
    VZ_ASSERT_OK(d->append(R({{"auft_nr", "A1"}, {"disp_nr", 5}, {"dispdat", QDate(2026, 3, 1)}})));
    // The days run from 1 to 20 March. The 20th has invoice number 7, so the last day without one
    // is the 16th.
    const bhDispTage alle = bhDispDat(QStringLiteral("A1"), QStringLiteral("auftdisp"));
    EXPECT_EQ(alle.element(1), QDate(2026, 3, 1));
    EXPECT_EQ(alle.element(2), QDate(2026, 3, 20));
    EXPECT_EQ(alle.element(4), kTag) << "without invoice number";
    // Between 10 and 17 March lie only bookings of the 16th, so it is both first and last. The
    // limits do not apply to the first open day, which stays 1 March.
    const bhDispTage teil = bhDispDat(QStringLiteral("A1"), QStringLiteral("auftdisp"), QDate(2026, 3, 10), QDate(2026, 3, 17));
    EXPECT_EQ(teil.erster, kTag);
    EXPECT_EQ(teil.letzter, kTag);
    EXPECT_EQ(teil.ersterOffen, QDate(2026, 3, 1)) << "over all days";
    // The call leaves the cursor in the order `auftdisp_2`, and the test pins that.
    EXPECT_EQ(d->order(), QStringLiteral("auftdisp_2"));
}

// With one row per key (the unique tag auftdisp_1 holds) the check writes its
// log-book line and shows nothing.
TEST_P(BhDispositionen, DieDoppelpruefungOhneDoppelte)
{
    EXPECT_TRUE(bhDispCheck());
    EXPECT_TRUE(boxes().isEmpty());
    ASSERT_EQ(logbook().size(), 1);
    // Only the end of the line is compared, since other text may stand before it.
    EXPECT_TRUE(logbook().front().endsWith(QLatin1String(" bh_disp_check - Auftdisp OK"))) << logbook().front().toStdString();
}

// Rows of one key (as an older database without the unique tag may hold
// them): counted, reported, marked on request and listed.
TEST_P(BhDispositionen, DoppelteBuchungenWerdenMarkiert)
{
    // A fatal failure in the helper would not stop this test by itself, and without the duplicates
    // the rest would check nothing.
    ASSERT_NO_FATAL_FAILURE(doppelteSpeichern());
    QStringList gezeigt;
    // Takes the place of the list window: it walks through the cursor named by the alias and notes
    // its rows, then the hint. The rows must be read during the call, while that cursor is open.
    glSetListenfenster([&](const QString &alias, const QString &, const QString &hinweis) {
        Cursor *c = sitzung->cursor(alias);
        for ((void)c->first(); c->onRow(); (void)c->skip(1))
            gezeigt.append(c->value(QStringLiteral("auft_nr")).toString().trimmed() + u'/'
                           + c->value(QStringLiteral("disp_nr")).toString() + u' '
                           + c->value(QStringLiteral("dispdat")).toDate().toString(Qt::ISODate));
        gezeigt.append(hinweis);
    });
    // Two boxes are answered in turn: Ok for the report, Yes for the question whether to mark.
    interaction().answer(Answer::Ok);
    interaction().answer(Answer::Yes);
    EXPECT_TRUE(bhDispCheck());
    // The function above refers to local variables of this test, so it must be taken out before
    // they go out of scope.
    glSetListenfenster({});
    ASSERT_EQ(boxes().size(), 2);
    // Six rows are the four of the fixture and two more for A2/1. They have four different keys:
    // A1/1, A1/2, A1/3 and A2/1.
    EXPECT_EQ(boxes().at(0), QStringLiteral(" Es wurden Fehler in den Buchungstabellen festgestellt:\r Anzahl Buchungen   :"
                                            "      6\r Anzahl Buchungs Nr.:      4\r"));
    QList<QVariant> marken = spalte("auftdisp", "kgst_nr");
    int doppelt = 0;
    for (const QVariant &m : marken)
        doppelt += m.toString().trimmed() == QLatin1String("DOPPELT") ? 1 : 0;
    EXPECT_EQ(doppelt, 2) << "of three rows of one key, all but the first";
    // Two listed rows and the hint as the last entry.
    EXPECT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(gezeigt.last(), QStringLiteral("ESC = Fenster schließen!"));
}

// A mark the table refuses (the calling form holds it read-only): the
// refusal is said, no mark stays pending, nothing is saved or listed.
TEST_P(BhDispositionen, EineAbgelehnteMarkeHaeltDiePruefungAn)
{
    ASSERT_NO_FATAL_FAILURE(doppelteSpeichern());
    // The table is closed and opened again read-only, so the duplicates can still be counted but a
    // mark cannot be set.
    sitzung->close(QStringLiteral("auftdisp"));
    CursorOptions nurLesen = CursorOptions::buffered(Buffering::Table);
    nurLesen.readOnly = true;
    Cursor &disp = use(*sitzung, QStringLiteral("auftdisp"), nurLesen);
    bool gelistet = false;
    glSetListenfenster([&](const QString &, const QString &, const QString &) { gelistet = true; });
    interaction().answer(Answer::Ok);
    interaction().answer(Answer::Yes);
    // The check answers true here as well, so a caller cannot learn from the result that the
    // marking was refused.
    EXPECT_TRUE(bhDispCheck());
    glSetListenfenster({});
    // The report, the question and then the refusal.
    ASSERT_EQ(boxes().size(), 3) << boxes().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes().at(2).contains(QStringLiteral("nur zum Lesen geöffnet"))) << boxes().at(2).toStdString();
    EXPECT_FALSE(gelistet);
    EXPECT_FALSE(disp.hasChanges());
    // Read from the database, to show that no row got its mark before the refusal stopped the
    // pass.
    for (const QVariant &m : spalte("auftdisp", "kgst_nr"))
        EXPECT_TRUE(m.toString().trimmed().isEmpty());
}

// The recomputation of a person's day by its rules: sum accounts by their
// condition programs and weekdays, rows added only for values other than 0,
// the day balance always, the second balance by `allesaldengleich`, the
// balances up to the date asked for, negative sums as 0 when asked.
TEST_P(BhDispositionen, DerTagWirdNachSeinenRegelnNeuBerechnet)
{
    const vz::test::HookInstallation installation;
    // The condition programs answer by their exit code: 0 lets the sum account be computed, 1
    // leaves it out.
    vz::test::hookSkript(installation.fxp(), QStringLiteral("ja"), "exit 0");
    vz::test::hookSkript(installation.fxp(), QStringLiteral("nein"), "exit 1");

    RowValues wochenende = konto("SUMW", "Nur am Wochenende");
    // The five working days are switched off. The test day is a Monday, so the account must be
    // passed over.
    for (const char *f : {"giltammo", "giltamdi", "giltammi", "giltamdo", "giltamfr"})
        wochenende.insert(QString::fromLatin1(f), false);
    zeilen("zkto", {konto("SUMA", "A"), konto("SUMB", "B"), konto("SUMC", "C"), konto("SUMZ", "Z"), wochenende});
    zeilen("zktosumm", {R({{"zkto_nr", "SUMA"}, {"beweg", "+0100"}}), R({{"zkto_nr", "SUMB"}, {"beweg", "+0100"}}),
                        R({{"zkto_nr", "SUMC"}, {"beweg", "-0100"}}), R({{"zkto_nr", "SUMZ"}, {"beweg", "+0300"}}),
                        R({{"zkto_nr", "SUMW"}, {"beweg", "+0100"}}), R({{"zkto_nr", "SALDO2"}, {"beweg", "+0100"}})});
    // SUMA already has a row with 1, which has to be replaced and not doubled. The day balance of
    // 50 lies after the test day, so it counts only when balances are asked for up to 20 March or
    // later.
    zeilen("zeitwert", {zw("P1", "SUMA", 1), R({{"pers_nr", "P1"}, {"datum", QDate(2026, 3, 20)}, {"zkto_nr", "SALDO"},
                                                {"wert", 50}})});
    const char *konten[] = {"SUMA", "SUMB", "SUMC", "SUMZ", "SUMW"};
    for (int n = 1; n <= 5; ++n)
        env.set(QStringLiteral("zkto_sum%1").arg(n), QString::fromLatin1(konten[n - 1]));
    // Only the first two accounts get a condition; the others are computed without asking a
    // program.
    env.set(QStringLiteral("zkto_sum1wenn"), QStringLiteral("ja"));
    env.set(QStringLiteral("zkto_sum2wenn"), QStringLiteral("nein"));
    env.set(QStringLiteral("zkto_saldo2"), QStringLiteral("SALDO2"));

    // attendance 540: SUMA 540 (condition yes), SUMB skipped (no), SUMC -540
    // stored as 0 (not added), SUMZ 0 (not added), SUMW not on a Monday
    bhTagessummenArt art;
    // The date takes in the 50 of 20 March, so the balance of P1 becomes 50.
    art.saldoBis = QDate(2026, 3, 20);
    art.summenAbNull = true;
    ASSERT_TRUE(bhTagessummenBerechnen(QStringLiteral("P1"), kTag, art));
    // The function leaves its results in the buffers. They have to be saved here before `stand`
    // can see them.
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert"), QStringLiteral("pers")}));
    QStringList s = stand();
    EXPECT_TRUE(s.contains(QStringLiteral("zeitwert P1 SUMA  = 540")));
    // The blank behind the name ends the search text, so only that exact account matches. SALDO2
    // is missing although it is set up, because `allesaldengleich` is not set yet.
    for (const char *k : {"SUMB", "SUMC", "SUMZ", "SUMW", "SALDO2"})
        EXPECT_FALSE(s.join(u'\n').contains(QStringLiteral("zeitwert P1 %1 ").arg(QLatin1String(k)))) << k;
    EXPECT_TRUE(s.contains(QStringLiteral("zeitwert P1 SALDO  = 0"))) << "the day balance also for 0";
    // The second number belongs to P2, whose 999 shows that only the person asked for is
    // recomputed.
    EXPECT_TRUE(s.contains(QStringLiteral("pers.saldo=50,999"))) << "the balance up to the date asked for";

    // negative sums kept; the second balance added with allesaldengleich "1"
    env.set(QStringLiteral("allesaldengleich"), QStringLiteral("1"));
    // Called without options: the balance then runs up to today, which leaves out the 50 of 20
    // March, and SUMC keeps its -540.
    ASSERT_TRUE(bhTagessummenBerechnen(QStringLiteral("P1"), kTag));
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("zeitwert"), QStringLiteral("pers")}));
    s = stand();
    EXPECT_TRUE(s.contains(QStringLiteral("zeitwert P1 SUMC  = -540")));
    EXPECT_TRUE(s.contains(QStringLiteral("zeitwert P1 SALDO2  = 540")));
    EXPECT_TRUE(s.contains(QStringLiteral("pers.saldo=0,999"))) << "up to today";

    // a person without a row: the log book line, when asked for
    art.ohnePersonMelden = true;
    // A person without a staff row is not a failure. The call still answers true and only writes
    // to the log book, one line for each balance, the first balance before the second.
    ASSERT_TRUE(bhTagessummenBerechnen(QStringLiteral("P9"), kTag, art));
    QStringList log = logbook();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(QLatin1String("Fehler bei Saldo2 - Prozedur: zeitkontensummmenberechnen")));
    EXPECT_TRUE(log.at(log.size() - 2).endsWith(QLatin1String("Fehler bei Saldo1 - Prozedur: zeitkontensummmenberechnen")));
}

// Runs each test of the fixture once per engine, so the expected texts and numbers have to hold
// for both.
INSTANTIATE_TEST_SUITE_P(Engines, BhDispositionen, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
