// The count form veartiinve on both engines: a new inventory's header written
// at once and deleted when discarded, counts typed marking the form changed
// (leaving asks the save question), the save booking the differences and
// closing, a reopened inventory shown from its lines, finished and read-only
// inventories.

#include "forms/lager/inventurdruck.h"
#include "forms/lager/veartiinve.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/report/paint.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"
#include "tests/support/formdatentest.h"

#include <QProcess>
#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// The count form is run against real tables: a test opens it with the arguments a caller would
// hand over, types counts into the grid, leaves or saves, and then reads the grid and the tables
// back. The seed holds one inventory in progress (J + 2) and one finished (J + 3) for the same
// store, so a test that begins a new one must first call fertig(J + 2). Differences are stored as
// lines, while stocks move only by what a save changes. PrintTo makes failed list comparisons
// readable; it stays in the global namespace, where googletest finds it through QStringList.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// The year stands in front of a six-digit running number: J + 2 is 2026000002.
constexpr qint64 J = 2026000000;

class Veartiinve : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, since the pointer returned has to outlive the call.
        static const QByteArray text =
            dictionaryTables({"glprog", "info", "liefkopf", "liefbewe", "arti", "artibest", "auftarti", "artieinh", "lage"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTIINVE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        // The stock of A, 15, is the sum of its two places (10 + 5). Its two prices differ, so an
        // inventory that took 1.5 instead of 2.5 would be noticed.
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"A"_s}, {u"bez"_s, u"Sand"_s}, {u"bestand"_s, 15}, {u"egdsjahr"_s, 2.5},
                                 {u"eekdsjahr"_s, 1.5}},
                                {{u"arti_nr"_s, u"B"_s}, {u"bez"_s, u"Kies"_s}, {u"bestand"_s, 3}, {u"egdsjahr"_s, 4.0}}}});
        // These three rows become the grid rows 0 (A at L1), 1 (A at L2) and 2 (B at L1), which
        // the tests address by index.
        out.append({u"artibest"_s,
                    {{{u"lort_nr"_s, u"L1"_s}, {u"arti_nr"_s, u"A"_s}, {u"bestand"_s, 10}, {u"lage_nr"_s, u"HAUPT"_s}},
                     {{u"lort_nr"_s, u"L2"_s}, {u"arti_nr"_s, u"A"_s}, {u"bestand"_s, 5}, {u"lage_nr"_s, u"HAUPT"_s}},
                     {{u"lort_nr"_s, u"L1"_s}, {u"arti_nr"_s, u"B"_s}, {u"bestand"_s, 3}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        // Status 1 is an inventory in progress, 9 a finished one. J + 3 is the highest number, so
        // the next one given out is J + 4.
        out.append({u"liefkopf"_s,
                    {{{u"liefkopf_nr"_s, J + 2}, {u"art"_s, 4}, {u"lage_nr"_s, u"HAUPT"_s}, {u"status"_s, 1},
                      {u"invepreis"_s, 2}, {u"lsdatum"_s, QDate(2026, 6, 30)}},
                     {{u"liefkopf_nr"_s, J + 3}, {u"art"_s, 4}, {u"lage_nr"_s, u"HAUPT"_s}, {u"status"_s, 9},
                      {u"invepreis"_s, 2}, {u"lsdatum"_s, QDate(2026, 3, 31)}}}});
        // menge holds the difference, not the count. The stocks above already contain it: A at L1
        // has 10 with a difference of 2, so the form shows a target of 8.
        out.append({u"liefbewe"_s, {{{u"liefkopf_nr"_s, J + 2}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"A"_s},
                                     {u"lort_nr"_s, u"L1"_s}, {u"menge"_s, 2}, {u"epreis"_s, 3.0}},
                                    {{u"liefkopf_nr"_s, J + 3}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"B"_s},
                                     {u"lort_nr"_s, u"L1"_s}, {u"menge"_s, -1}, {u"epreis"_s, 4.0}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // Skips and fatal failures in the base end only the base method, hence the check here.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    }
    // Builds the argument list in the order the form expects: number (0 begins a new inventory),
    // date, store, closing switch, status, place and one more switch. The place stays empty, so
    // the rows of L1 and L2 both appear.
    static QVariantList argumente(qint64 nr, const char *status = "IN ARBEIT", bool abschluss = false)
    {
        return {nr, QDate(2026, 6, 30), u"HAUPT"_s, abschluss, QString::fromLatin1(status), QString(), false};
    }
    // Turns each grid row into one string, so that a whole grid can be compared at once. The last
    // four columns are target, difference, count and price. Each cell must hold an item, as item()
    // gives null for one without.
    static QStringList gitter(const veartiinve &f)
    {
        QStringList out;
        for (int r = 0; r < f.getgrid1->rowCount(); ++r) {
            QStringList z;
            for (int s = 0; s < f.getgrid1->columnCount(); ++s)
                z << f.getgrid1->item(r, s)->text();
            out << z.join(u'|');
        }
        return out;
    }
    // Changing the item's text makes the table report a changed cell, just as an edit by hand
    // does, and so sets off the form's own check and calculation. It does not ask whether the cell
    // is editable.
    static void zaehlen(veartiinve &f, int zeile, const QString &ist)
    {
        f.getgrid1->item(zeile, veartiinve::SIst)->setText(ist);
    }
    // Gives the first column of each row found. A failed query is recorded as a test failure and
    // yields an empty list, so callers can go on without checking.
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
    // Sets the status straight in the table, without the form's booking, to free the store for a
    // new inventory. Stocks and lines stay as seeded.
    void fertig(qint64 nr)
    {
        ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {liefkopf} SET \"status\" = 9 WHERE \"liefkopf_nr\" = ?"_s, {nr}))
                        .ok());
    }
    // A missing row reads as 0, because value(0) of an empty list is an empty QVariant.
    double bestand(const char *arti, const char *lort)
    {
        return wert(u"SELECT \"bestand\" FROM {artibest} WHERE \"arti_nr\" = ? AND \"lort_nr\" = ?"_s,
                    {QString::fromLatin1(arti), QString::fromLatin1(lort)})
            .value(0)
            .toDouble();
    }
};

// Starts with J + 2 still in progress, so the first form has to refuse; only after fertig() can
// the second one open and write its header.
TEST_P(Veartiinve, NeueInventurKopfSofortUndVerwerfenLoeschtIhn)
{
    veartiinve offen(argumente(0));
    EXPECT_FALSE(oeffnen(offen));
    EXPECT_EQ(boxen(), QStringList{u"Für dieses Lager ist bereits eine Inventur in Arbeit!"_s});
    fertig(J + 2);
    interaction().clear();
    veartiinve f(argumente(0));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Inventur"_s);
    EXPECT_TRUE(f.istNeu());
    // Kept in a variable, as the number is needed once more after the form has been left.
    const qint64 nr = f.kopf().liefkopf_nr;
    EXPECT_EQ(nr, J + 4) << "the year's next number";
    EXPECT_EQ(wert(u"SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}), QList<QVariant>{1})
        << "the header is seen by every workstation at once";
    // a new inventory takes its prices from the articles by the moving average
    EXPECT_EQ(gitter(f), (QStringList{u"A|Sand|L1|  |10,0000|0,0000|10,0000|2,5000"_s,
                                      u"A|Sand|L2|  |5,0000|0,0000|5,0000|2,5000"_s,
                                      u"B|Kies|L1|  |3,0000|0,0000|3,0000|4,0000"_s}));
    EXPECT_TRUE(f.geaendert()) << "a new inventory counts as changed";
    // "No" discards the inventory, and with it the header written at opening: the query below must
    // find no row left.
    interaction().answer(Answer::No);
    f.Verlassen();
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    EXPECT_TRUE(wert(u"SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_P(Veartiinve, NeueInventurSchreibtNurGezaehlteZeilen)
{
    // the prices a new inventory takes at opening are no count: only the counted row gets a line
    fertig(J + 2);
    veartiinve f(argumente(0));
    ASSERT_TRUE(oeffnen(f));
    // This looks at the counts alone and is false here, although geaendert() of a new inventory is
    // true. The save depends on telling these two apart, or it would write a line for each row.
    EXPECT_FALSE(vz::lager::inventurGeaendert(f.zeilen(), false));
    // Row 1 is A at L2 with a target of 5, so this count makes a difference of 1.
    zaehlen(f, 1, u"6"_s);
    klicken(f.butSpeichern);
    EXPECT_FALSE(f.isVisible());
    // Worked out here because the form has closed: J + 3 is the highest number seeded.
    const qint64 nr = J + 4;
    const QList<QVariant> artikel = wert(u"SELECT \"arti_nr\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {nr});
    // Fatal on purpose: front() below must not be called on an empty list.
    ASSERT_EQ(artikel.size(), 1);
    EXPECT_EQ(artikel.front().toString().trimmed(), u"A"_s);
    EXPECT_EQ(wert(u"SELECT \"epreis\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {nr}), QList<QVariant>{2.5});
    // The stock goes from 5 to the counted 6.
    EXPECT_DOUBLE_EQ(bestand("A", "L2"), 6);
}

// The same inventory is opened three times, and each opening works on what the one before stored.
// The blocks destroy their form before the next is created.
TEST_P(Veartiinve, GezaehltIstGeaendertUndSpeichernBuchtUndSchliesst)
{
    {
        // reopened: the stored difference shown, nothing typed leaves without a question
        veartiinve f(argumente(J + 2));
        ASSERT_TRUE(oeffnen(f));
        // The target is the stock less the stored difference, 10 - 2 = 8, and the count is the sum
        // of both, 10. The price 3 comes from the line, not from the article.
        EXPECT_EQ(gitter(f).value(0), u"A|Sand|L1|  |8,0000|2,0000|10,0000|3,0000"_s);
        EXPECT_EQ(gitter(f).value(1), u"A|Sand|L2|  |5,0000|0,0000|5,0000|0,0000"_s)
            << "prices are taken from the articles only when all are 0";
        EXPECT_FALSE(f.geaendert());
        f.Verlassen();
        EXPECT_TRUE(boxen().isEmpty());
        EXPECT_FALSE(f.isVisible());
    }
    {
        // a typed count: leaving asks; "Abbrechen" stays, "Ja" saves
        veartiinve f(argumente(J + 2));
        ASSERT_TRUE(oeffnen(f));
        // Typed with a decimal comma. The target is 3, so the difference becomes 7.5 - 3 = 4.5;
        // the price stays 0, as row 0 already has one.
        zaehlen(f, 2, u"7,5"_s);
        EXPECT_EQ(gitter(f).value(2), u"B|Kies|L1|  |3,0000|4,5000|7,5000|0,0000"_s);
        EXPECT_TRUE(f.geaendert());
        // Cancelling must keep the form open with the count in it, because the second attempt to
        // leave saves that same count.
        interaction().answer(Answer::Cancel);
        f.Verlassen();
        EXPECT_TRUE(f.isVisible());
        interaction().answer(Answer::Yes);
        f.Verlassen();
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(wert(u"SELECT \"menge\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? AND \"arti_nr\" = 'B'"_s, {J + 2}),
              QList<QVariant>{4.5});
    // The seeded line has position 1; the new one is added behind it.
    EXPECT_EQ(wert(u"SELECT \"posnr\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? AND \"arti_nr\" = 'B'"_s, {J + 2}),
              QList<QVariant>{2});
    // The stock of 3 rises by the difference of 4.5.
    EXPECT_DOUBLE_EQ(bestand("B", "L1"), 7.5);
    EXPECT_DOUBLE_EQ(bestand("A", "L1"), 10) << "untouched rows move nothing";

    // "Speichern": a bad count refused in one line, a good one booked, the form closes
    veartiinve f(argumente(J + 2));
    ASSERT_TRUE(oeffnen(f));
    // Drops the save questions asked above, so that the list holds the one refusal only.
    interaction().clear();
    zaehlen(f, 0, u"zwölf"_s);
    EXPECT_EQ(boxen(), QStringList{u"Die Ist-Menge \"zwölf\" ist keine gültige Menge."_s});
    // A refused text must leave no trace: the form still counts as unchanged.
    EXPECT_FALSE(f.geaendert());
    zaehlen(f, 0, u"12"_s);
    klicken(f.butSpeichern);
    EXPECT_FALSE(f.isVisible());
    // The target is 8, so the new difference is 4, of which 2 were booked before. The stock
    // therefore rises by 2, from 10 to 12; booking all 4 again would give 14.
    EXPECT_DOUBLE_EQ(bestand("A", "L1"), 12);
}

TEST_P(Veartiinve, InventurlistenDruckenDieZaehlungWieSieDasteht)
{
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    env.set(u"vr_report"_s, u"0"_s);
    QList<vz::report::Document> vorschau;
    // The hook keeps a copy of each document instead of showing a preview. It refers to a local
    // list, so it has to be taken out again before the test ends.
    frmbasisform::setBerichtsvorschau([&vorschau](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    veartiinve f(argumente(J + 2));
    ASSERT_TRUE(oeffnen(f));
    interaction().clear();
    env.set(u"DruckInventur"_s, QString());
    klicken(f.butListen);
    EXPECT_EQ(boxen(), QStringList{u"Es ist keine Anwahl für den Druck der Inventurlisten hinterlegt!"_s});

    // the catalogue gets the report key, the number and the count form's tables; its report form prints the count
    // typed, not yet saved
    env.set(u"DruckInventur"_s, u"QLAGER    110"_s);
    zaehlen(f, 2, u"7,5"_s);
    QStringList aufrufe;
    // Stands in for the report catalogue and runs during the click on butListen. It has to read
    // the toreposeek and toawkey settings there, since both are empty again once the click
    // returns.
    glSetReportKatalog([&] {
        // Records key, number and whether toawkey names the data session of this very form; that
        // link lets the report see counts not yet saved.
        aufrufe << env.text(u"torepokey"_s) + u'|' + env.text(u"toreposeek"_s) + u'|'
                       + (env.text(u"toawkey"_s) == QString::number(f.datensitzung()->id()) ? u"eigene"_s : u"fremde"_s);
        awartiinve druck;
        // prepare() answers false even on success, because there is no form to show; gedruckt()
        // tells whether it printed.
        EXPECT_FALSE(druck.prepare());
        EXPECT_TRUE(druck.gedruckt());
        EXPECT_FALSE(druck.isVisible());
    });
    klicken(f.butListen);
    // Taken out at once: the handler refers to locals of this test.
    glSetReportKatalog({});
    EXPECT_EQ(aufrufe, QStringList{u"QLAGER    110|2026000002|eigene"_s});
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    EXPECT_TRUE(env.text(u"toreposeek"_s).isEmpty());
    // Fatal, as back() below needs a document to be there.
    ASSERT_EQ(vorschau.size(), 1);
    vz::test::TempDir ordner;
    const QString pdf = ordner.file(u"inventur.pdf"_s);
    ASSERT_TRUE(vz::report::writePdf(vorschau.back(), pdf).ok());
    QProcess p;
    // Reads the PDF back as text with the external tool pdftotext, which must be installed; if it
    // does not start, the wait returns false and the test stops.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // 7,5000 and 4,5000 are the typed count and its difference, found nowhere in the tables yet.
    // "3 Positionen" shows that rows without a new count are printed too.
    for (const QString &teil : {u"Inventur 2026000002"_s, u"Lagerort L1"_s, u"Kies"_s, u"7,5000"_s, u"4,5000"_s,
                                u"3 Positionen"_s})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();

    // opened from anywhere else the report form prints nothing
    interaction().clear();
    env.set(u"toreposeek"_s, QString::number(J + 2));
    // The number is a valid one; only the session key does not belong to the count form.
    env.set(u"toawkey"_s, u"0"_s);
    {
        awartiinve fremd;
        EXPECT_FALSE(fremd.prepare());
        EXPECT_FALSE(fremd.gedruckt());
    }
    EXPECT_EQ(boxen(), QStringList{u"Die Inventurlisten werden aus der Inventur gedruckt."_s});
    frmbasisform::setBerichtsvorschau({});
    // The typed 7,5 was never saved, so leaving asks; "No" drops it.
    interaction().answer(Answer::No);
    f.Verlassen();
}

TEST_P(Veartiinve, AbgeschlossenUndLeserechte)
{
    {
        veartiinve f(argumente(J + 3, "ABGESCHLOSSEN"));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.labStatus->text(), u"ABGESCHLOSSEN"_s);
        EXPECT_FALSE(f.butSpeichern->isEnabled());
        EXPECT_FALSE(f.getcboBewertung->isEnabled());
        // The stock of 3 already contains the difference of -1, so the target shown is 3 + 1 = 4.
        // The two rows of A have no line in this inventory and are left out.
        ASSERT_EQ(gitter(f), QStringList{u"B|Kies|L1|  |4,0000|-1,0000|3,0000|4,0000"_s}) << "lines not 0 only";
        EXPECT_FALSE(f.getgrid1->item(0, veartiinve::SIst)->flags() & Qt::ItemIsEditable);
        f.Verlassen();
    }
    {
        // a closing inventory: its label shown, the valuation offered, every row booked on its save
        fertig(J + 2);
        veartiinve f(argumente(0, "IN ARBEIT", true));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_TRUE(f.labAbschluss->isVisible());
        EXPECT_TRUE(f.getcboBewertung->isEnabled());
        EXPECT_EQ(f.getcboBewertung->listIndex(), 2);
        klicken(f.butSpeichern);
        EXPECT_FALSE(f.isVisible());
        // Nothing was typed, and still there are three lines, one for each stock row. A normal
        // inventory would have written none.
        EXPECT_EQ(wert(u"SELECT count(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {J + 4}).value(0).toInt(), 3);
        // The save also carries the inventory's date, the second argument, into the info table.
        EXPECT_EQ(wert(u"SELECT \"abinvedat\" FROM {info}"_s).value(0).toDate(), QDate(2026, 6, 30));
    }
    // Affects the forms created from here on; the block above needed full rights to save.
    env.set(u"rechteprog"_s, QString(254, u'1'));
    {
        veartiinve f(argumente(J + 2));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.butSpeichern->isEnabled());
        EXPECT_FALSE(f.getgrid1->item(0, veartiinve::SIst)->flags() & Qt::ItemIsEditable);
        f.Verlassen();
    }
    interaction().clear();
    // A new inventory would write its header at opening, so the refusal has to come before that;
    // the count of headers below shows it.
    veartiinve neu(argumente(0));
    EXPECT_FALSE(oeffnen(neu)) << "read-only rights start no inventory";
    EXPECT_EQ(boxen(), QStringList{u"Sie haben nur Leserechte und können keine Inventur beginnen!"_s});
    // The three are J + 2, J + 3 and the closing inventory J + 4 saved above.
    EXPECT_EQ(wert(u"SELECT count(*) FROM {liefkopf}"_s).value(0).toInt(), 3) << "no header beside the closing one";
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartiinve, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
