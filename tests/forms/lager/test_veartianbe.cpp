// The opening-stock form veartianbe on both engines: without a document it
// offers one for the business year, the grid of all stock rows or of the
// lines without position, quantities and prices typed (masks, carried-over
// lines, totals), the save booking the changes and closing, the save question
// on leaving, an injected failure keeping the entries and the retry booking
// once, a closing inventory and read-only rights.

#include "forms/lager/veartianbe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/formdatentest.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// and QStringList is a QList<QString> from the global namespace. A failed comparison then prints
// the entries on one line, separated by " | ".
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// Serves two purposes: belegAnlegen stores its document under this number, and the first test
// expects the form to hand out the same number when the counter in `info` stands at 0.
constexpr qint64 kNr = 2026000002;

// Fixture with two articles on three stock rows. The seeds hold no document, so a test that needs
// one calls belegAnlegen before it opens the form.
class Veartianbe : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller gets a bare pointer into the array; a local array would be
        // gone when the function returns.
        static const QByteArray text =
            dictionaryTables({"glprog", "info", "liefkopf", "liefbewe", "arti", "artibest", "auftarti"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTIANBE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        // The article's stock is the sum of its rows in artibest: A has 10 + 5 = 15, B has 3. In
        // the grid eekdsjahr appears as the fifth column and eespreis as the sixth.
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"A"_s}, {u"bez"_s, u"Sand"_s}, {u"bestand"_s, 15}, {u"eekdsjahr"_s, 1.5},
                                 {u"eespreis"_s, 1.8}},
                                {{u"arti_nr"_s, u"B"_s}, {u"bez"_s, u"Kies"_s}, {u"bestand"_s, 3}, {u"eekdsjahr"_s, 2.0},
                                 {u"eespreis"_s, 2.2}}}});
        out.append({u"artibest"_s,
                    {{{u"lort_nr"_s, u"L1"_s}, {u"arti_nr"_s, u"A"_s}, {u"bestand"_s, 10}, {u"lage_nr"_s, u"HAUPT"_s}},
                     {{u"lort_nr"_s, u"L2"_s}, {u"arti_nr"_s, u"A"_s}, {u"bestand"_s, 5}, {u"lage_nr"_s, u"HAUPT"_s}},
                     {{u"lort_nr"_s, u"L1"_s}, {u"arti_nr"_s, u"B"_s}, {u"bestand"_s, 3}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one, so it has
        // to be asked for here before the environment is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The last day of the business year; the form's question and the new document's date give
        // its first day, 01.01.2026.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    }
    // The document with A on L1 (position 1), A on L2 carried over (position 2) and B on L1 without position.
    void belegAnlegen()
    {
        ausfuehren(u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"status\", \"lsdatum\") VALUES (?, 3, 1, ?)"_s,
                   {kNr, QDate(2026, 1, 1)});
        // The line total is derived from quantity and price, so the three lines below store 15.00,
        // 7.50 and 6.00, together the 28.50 that the grid's total must show.
        const auto linie = [this](int pos, const char *arti, const char *lort, double menge, double preis, bool jaab) {
            ausfuehren(u"INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\", \"lort_nr\", \"menge\", "
                       u"\"epreis\", \"eendpreis\", \"jaab\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {kNr, pos, QString::fromLatin1(arti), QString::fromLatin1(lort), menge, preis, menge * preis, jaab});
        };
        linie(1, "A", "L1", 10, 1.5, false);
        linie(2, "A", "L2", 5, 1.5, true);
        // Position 0 is what "without position" means in the data; this is the one line the grid
        // shows until the filter is switched off.
        linie(0, "B", "L1", 3, 2.0, false);
    }
    // Returns void because ASSERT_TRUE needs that. A failure ends this helper only, so the calling
    // test carries on with its next statement.
    void ausfuehren(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->execute(vz::db::Query(sql, werte));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }
    // Gives the first column of all rows found rather than one value, so comparing it with a list
    // of one element also proves that exactly one row exists. After a failed query the list is
    // empty.
    QList<QVariant> wert(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        QList<QVariant> out;
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0);
        return out;
    }
    // A missing stock row reads as 0, since value(0) of an empty list is an invalid QVariant and
    // that converts to 0.
    double bestand(const char *arti, const char *lort)
    {
        return wert(u"SELECT \"bestand\" FROM {artibest} WHERE \"arti_nr\" = ? AND \"lort_nr\" = ?"_s,
                    {QString::fromLatin1(arti), QString::fromLatin1(lort)})
            .value(0)
            .toDouble();
    }
    // Stays a list so that a second line for the same article and place, such as one inserted
    // instead of updated, makes the comparison fail.
    QList<QVariant> menge(const char *arti, const char *lort)
    {
        return wert(u"SELECT \"menge\" FROM {liefbewe} WHERE \"arti_nr\" = ? AND \"lort_nr\" = ?"_s,
                    {QString::fromLatin1(arti), QString::fromLatin1(lort)});
    }
    // One string per row in display form, for example "B|Kies|L1|3,0000|2,0000|2,2000", so masks
    // and decimal commas are compared too. It relies on the form having put an item into each
    // cell.
    static QStringList gitter(const veartianbe &f)
    {
        QStringList out;
        for (int r = 0; r < f.gridLiBe->rowCount(); ++r) {
            QStringList z;
            for (int s = 0; s < f.gridLiBe->columnCount(); ++s)
                z << f.gridLiBe->item(r, s)->text();
            out << z.join(u'|');
        }
        return out;
    }
    // setText raises the table's change signal, so the form reacts as it does to typing. It
    // ignores the editable flag, however, which is why locked cells are tested through their flags
    // and not with this helper.
    static void eintragen(veartianbe &f, int zeile, int spalte, const QString &text)
    {
        f.gridLiBe->item(zeile, spalte)->setText(text);
    }
    // The click toggles the filter, so this works once per form; the assertion catches a second
    // call or a form that starts with the filter off.
    static void alleArtikel(veartianbe &f)
    {
        klicken(f.getctrlNurNeue);
        ASSERT_FALSE(f.getctrlNurNeue->wert().toBool());
    }
    static cmdbutton *speichern(veartianbe &f) { return f.butWeiterAbbrechen->Command1; }
};

TEST_P(Veartianbe, OhneBelegFragtSieNachEinemFuerDasGeschaeftsjahr)
{
    {
        // The answer has to be queued before the form opens, because the question comes up during
        // opening.
        interaction().answer(Answer::No);
        veartianbe f;
        EXPECT_FALSE(oeffnen(f));
        EXPECT_EQ(boxen(), QStringList{u"Es liegen keine Anfangsbestände vor.\n\nWollen Sie einen Anfangsbestand für "
                                       u"das Geschäftsjahr ab dem 01.01.2026 anlegen?"_s});
        EXPECT_EQ(wert(u"SELECT count(*) FROM {liefkopf}"_s).value(0).toInt(), 0);
    }
    {
        // The whole rights string is filled with one digit, so the test does not depend on which
        // character the form reads. The 2 set at the end of the block gives back the right to
        // write for the last part.
        env.set(u"rechteprog"_s, QString(254, u'1'));
        // Drops the box recorded by the first opening; otherwise the comparison below would see
        // two messages.
        interaction().clear();
        veartianbe f;
        EXPECT_FALSE(oeffnen(f)) << "read-only rights create nothing";
        EXPECT_EQ(boxen(), QStringList{u"Es liegen keine Anfangsbestände vor"_s});
        env.set(u"rechteprog"_s, QString(254, u'2'));
    }
    interaction().clear();
    interaction().answer(Answer::Yes);
    veartianbe f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anfangsbestand"_s);
    EXPECT_EQ(f.belegnummer(), kNr) << "the first number of the business year";
    EXPECT_EQ(f.sayLiefKopf_Nr->wert().toString(), u"2026000002"_s);
    EXPECT_EQ(f.getLsDatum->wert().toString(), u"01.01.2026"_s);
    // Read from the database while the form is still open and nothing has been saved, which shows
    // that opening alone stores the header.
    EXPECT_EQ(wert(u"SELECT \"art\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {kNr}), QList<QVariant>{3})
        << "written at once";
    EXPECT_EQ(wert(u"SELECT \"liefkopf_nr\" FROM {info}"_s), QList<QVariant>{kNr});
    EXPECT_EQ(f.gridLiBe->rowCount(), 0) << "no lines without position yet";
    alleArtikel(f);
    // The quantities start at 0 although artibest holds 10, 5 and 3: current stock is not proposed
    // as opening stock. The prices do come from the article.
    EXPECT_EQ(gitter(f), (QStringList{u"A|Sand|L1|0,0000|1,5000|1,8000"_s, u"A|Sand|L2|0,0000|1,5000|1,8000"_s,
                                      u"B|Kies|L1|0,0000|2,0000|2,2000"_s}));
    // "Nein" discards entries, but the header was stored on opening and is therefore still there
    // afterwards.
    interaction().answer(Answer::No);
    f.Verlassen();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(wert(u"SELECT count(*) FROM {liefkopf}"_s).value(0).toInt(), 1) << "the year's document stays";
}

TEST_P(Veartianbe, EingabenSummenUndSpeichernBuchenUndSchliessen)
{
    belegAnlegen();
    veartianbe f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(gitter(f), QStringList{u"B|Kies|L1|3,0000|2,0000|2,2000"_s}) << "only the line without position";
    EXPECT_EQ(f.getSummeDS->wert().toString(), u"6,00 €"_s);
    alleArtikel(f);
    EXPECT_EQ(gitter(f), (QStringList{u"A|Sand|L1|10,0000|1,5000|1,8000"_s, u"A|Sand|L2|5,0000|1,5000|1,8000"_s,
                                      u"B|Kies|L1|3,0000|2,0000|2,2000"_s}));
    // 10 × 1.50 + 5 × 1.50 + 3 × 2.00 = 28.50. The second total uses the last column: 15 × 1.80 +
    // 3 × 2.20 = 33.60. Both follow the visible rows, as the 6.00 before the filter change shows.
    EXPECT_EQ(f.getSummeDS->wert().toString(), u"28,50 €"_s);
    EXPECT_EQ(f.getSummeEk->wert().toString(), u"33,60 €"_s);
    // Row 1 is the line stored with jaab set: its quantity is locked while its price stays open.
    // The last column is locked even in an ordinary line.
    EXPECT_FALSE(f.gridLiBe->item(1, veartianbe::SMenge)->flags() & Qt::ItemIsEditable) << "carried over";
    EXPECT_TRUE(f.gridLiBe->item(1, veartianbe::SPreis)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.gridLiBe->item(0, veartianbe::SEk)->flags() & Qt::ItemIsEditable);

    // bad input: one line, the cell keeps its value
    struct Fall {
        int spalte;
        const char *text;
        QString meldung;
    };
    const Fall faelle[] = {
        {veartianbe::SMenge, "viel", u"Menge \"viel\": Ungültige Zahl"_s},
        {veartianbe::SMenge, "123456789", u"Menge \"123456789\": Die Zahl ist zu groß für dieses Feld"_s},
        {veartianbe::SPreis, "1234567", u"Ø-Preis \"1234567\": Die Zahl ist zu groß für dieses Feld"_s},
    };
    for (const Fall &fall : faelle) {
        // Cleared for each case so that exactly one message is proved per bad entry.
        interaction().clear();
        eintragen(f, 0, fall.spalte, QString::fromLatin1(fall.text));
        EXPECT_EQ(boxen(), QStringList{fall.meldung});
        EXPECT_EQ(gitter(f).value(0), u"A|Sand|L1|10,0000|1,5000|1,8000"_s);
    }
    interaction().clear();
    // With both entries the first total becomes 10 × 2 + 7.50 + 1004.5 × 2 = 2036.50. The second
    // does not depend on the typed price: 27.00 + 1004.5 × 2.20 = 2236.90.
    eintragen(f, 0, veartianbe::SPreis, u"2"_s);      // price only
    eintragen(f, 2, veartianbe::SMenge, u"1.004,5"_s); // thousands point and decimal comma
    EXPECT_EQ(gitter(f).value(2), u"B|Kies|L1|1.004,5000|2,0000|2,2000"_s);
    EXPECT_EQ(f.getSummeDS->wert().toString(), u"2.036,50 €"_s);
    EXPECT_EQ(f.getSummeEk->wert().toString(), u"2.236,90 €"_s);
    klicken(speichern(f));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u' ').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(menge("A", "L1"), QList<QVariant>{10.0});
    EXPECT_DOUBLE_EQ(bestand("A", "L1"), 10) << "a changed price keeps the quantity";
    EXPECT_EQ(wert(u"SELECT \"epreis\" FROM {liefbewe} WHERE \"arti_nr\" = 'A' AND \"lort_nr\" = 'L1'"_s),
              QList<QVariant>{2.0});
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>{1004.5});
    // Line B was stored with position 0; saving gives it the next one after the existing 1 and 2.
    EXPECT_EQ(wert(u"SELECT \"posnr\" FROM {liefbewe} WHERE \"arti_nr\" = 'B'"_s), QList<QVariant>{3});
    EXPECT_DOUBLE_EQ(bestand("B", "L1"), 1004.5);
    EXPECT_DOUBLE_EQ(bestand("A", "L2"), 5);
}

TEST_P(Veartianbe, VerlassenFragtUndEinFehlschlagBehaeltDieEingaben)
{
    belegAnlegen();
    {
        veartianbe f;
        ASSERT_TRUE(oeffnen(f));
        // Checked before anything is typed: leaving a form that can be saved asks its question
        // even without an entry.
        EXPECT_TRUE(f.geaendert()) << "the form counts as changed while it can be saved";
        // Row 0 is B on L1 here, because the filter is still on and hides both lines of A.
        eintragen(f, 0, veartianbe::SMenge, u"7"_s);
        interaction().answer(Answer::Cancel);
        f.Verlassen();
        EXPECT_TRUE(f.isVisible());
        interaction().answer(Answer::No);
        f.Verlassen();
        EXPECT_FALSE(f.isVisible());
        EXPECT_DOUBLE_EQ(bestand("B", "L1"), 3) << "\"Nein\" writes nothing";
    }
    veartianbe f;
    ASSERT_TRUE(oeffnen(f));
    eintragen(f, 0, veartianbe::SMenge, u"7"_s);
    // The hook has to work in the form's own session: the rename then belongs to the save's
    // transaction and goes with its rollback. Both engines roll back such a change, so the stock
    // can be read under the old table name afterwards.
    auto sitzung = f.datensitzung();
    // Limits the rename to the first pass through the hook; a second one would fail for lack of
    // the table. Finding it false later proves that the save really got as far as that point.
    bool einmal = true;
    vz::db::setTestHook([&](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
            einmal = false;
            EXPECT_TRUE(sitzung->execute(vz::db::Query(u"ALTER TABLE {artibest} RENAME TO artibest_weg"_s)).ok());
        }
    });
    interaction().clear();
    interaction().answer(Answer::Yes);
    f.Verlassen();
    // The hook refers to locals of this test and has to be removed before they go out of scope,
    // and before the retry.
    vz::db::setTestHook({});
    EXPECT_FALSE(einmal);
    EXPECT_EQ(boxen().size(), 2) << "the question and the failure";
    EXPECT_TRUE(f.isVisible()) << "a failed save keeps the form";
    EXPECT_EQ(gitter(f).value(0), u"B|Kies|L1|7,0000|2,0000|2,2000"_s) << "with its entries";
    // The line, the stock at the place and the article's total stock are written by one save; all
    // three must still show 3 after the failure.
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>{3.0});
    EXPECT_DOUBLE_EQ(bestand("B", "L1"), 3);
    EXPECT_EQ(wert(u"SELECT \"bestand\" FROM {arti} WHERE \"arti_nr\" = 'B'"_s), QList<QVariant>{3.0});

    interaction().clear();
    // Saved again without retyping, so the 7 comes from the entries kept in the grid. The change
    // is 3 + 4 = 7; booked twice it would give 11.
    klicken(speichern(f));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(menge("B", "L1"), QList<QVariant>{7.0});
    EXPECT_DOUBLE_EQ(bestand("B", "L1"), 7) << "booked once";
    EXPECT_EQ(wert(u"SELECT \"bestand\" FROM {arti} WHERE \"arti_nr\" = 'B'"_s), QList<QVariant>{7.0});
}

TEST_P(Veartianbe, AbschlussinventurLeserechteUndDruck)
{
    belegAnlegen();
    // The closing inventory is a further header, with art 4 and abinve set. It locks the form
    // although the user's rights allow writing.
    ausfuehren(u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"status\", \"abinve\") VALUES (2026000009, 4, 1, ?)"_s,
               {true});
    {
        veartianbe f;
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(boxen(), QStringList{u" Es ist bereits eine Abschlussinventur durchgeführt worden!\n\n Änderungen, die "
                                       u"den Zeitraum vor der Inventur betreffen,\n\nkönnen nicht mehr durchgeführt werden!"_s});
        EXPECT_FALSE(speichern(f)->isEnabled());
        EXPECT_FALSE(f.getctrlNurNeue->isEnabled());
        EXPECT_FALSE(f.gridLiBe->item(0, veartianbe::SMenge)->flags() & Qt::ItemIsEditable);
        // The counterpart to the test above: what cannot be saved does not count as changed, so
        // Verlassen closes without a queued answer.
        EXPECT_FALSE(f.geaendert());
        f.Verlassen();
        EXPECT_FALSE(f.isVisible()) << "looked at only: no question";
    }
    // Has to go before the second part, so that the locked controls there can come from the rights
    // alone.
    ausfuehren(u"DELETE FROM {liefkopf} WHERE \"art\" = 4"_s);
    env.set(u"rechteprog"_s, QString(254, u'1'));
    interaction().clear();
    veartianbe f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(boxen().isEmpty());
    EXPECT_FALSE(speichern(f)->isEnabled());
    EXPECT_FALSE(f.gridLiBe->item(0, veartianbe::SPreis)->flags() & Qt::ItemIsEditable);
    // the print hands the report, the document and the form's tables to the report catalogue
    QStringList uebergeben;
    env.set(u"vr_report"_s, u"0"_s);
    // The values are read inside the callback because they hold only while the print runs: toawkey
    // carries the id of the form's data session at that moment and is empty again after the click.
    glSetReportKatalog([&] {
        for (const char *name : {"torepokey", "toreposeek", "toawkey"})
            uebergeben << env.text(QString::fromLatin1(name));
    });
    klicken(f.butListeDrucken);
    // The callback writes to a local list by reference, so it is taken out as soon as the click is
    // done.
    glSetReportKatalog({});
    EXPECT_EQ(uebergeben, (QStringList{u"QLAGER    150"_s, u"2026000002"_s, QString::number(f.datensitzung()->id())}));
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_TRUE(boxen().isEmpty());
    // With this entry emptied the same click ends in a message and no longer reaches the report.
    env.set(u"druckanfangsbestand"_s, QString());
    klicken(f.butListeDrucken);
    EXPECT_EQ(boxen(), QStringList{u"Es ist keine Anwahl für den Druck der Anfangsbestände hinterlegt!"_s});
    f.Verlassen();
    EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartianbe, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
