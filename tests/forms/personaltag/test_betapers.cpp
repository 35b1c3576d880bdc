// The person day overview betapers and its split dialog betaspli on both
// engines, opened by name from a test host that plays the caller: its
// session with the tables and aliases the overview needs, a person list
// (mxPers) or the current row of its `curTempTePers`, and its booking cursor
// `curtempauftpers`. Shown: the day, the period check, a rebook and an add
// through the split saved with the day's recalculation and the person's
// balances, special days and a planned day model written into the caller's
// rows and saved at once, "OK" handing the model to the caller's bookings.

#include "tests/forms/zeitformtest.h"

#include "forms/personaltag/betapers.h"
#include "forms/personaltag/betaspli.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/fehlzeit.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/personaltag/tagesbuch.h"

#include <QLineEdit>

// Lets GoogleTest print a QString as quoted text in failure messages. It stands in the global
// namespace, where QString is declared, because GoogleTest finds it by argument-dependent lookup;
// inside the unnamed namespace below it would not be found.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16); // today in the tests, a Monday

// Fixture that plays the caller of the overview. SetUp fills the tables and then opens in
// `sitzung` the aliases and cursors the form expects from its caller. `personenliste` opens it
// with a list of persons, `personenzeile` on the current row of `curTempTePers`. The steps that
// work on the form or its dialog have to be queued on `runner` before either is called. P1 has
// bookings and values on the day, P2 has none.
class Betapers : public vz::test::ZeitformTest {
protected:
    const char *dictionary() const override
    {
        // Static, since the pointer returned below has to stay valid after the call.
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "glprog", "tepe", "tepekopf", "firm",
             "pegp", "logp", "auftpers"});
        return text.constData();
    }
    void SetUp() override
    {
        ZeitformTest::SetUp();
        // Returning from the base SetUp does not end this one, so nothing is set up after a skip
        // or a fatal failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both forms need their registration: the test opens the overview by name, and the
        // overview opens the split dialog in turn.
        betapersAnmelden();
        betaspliAnmelden();
        // Switches the check of rights off for most of the fixture's tests; the read-only test
        // sets it back to 0 before opening the form.
        env.set(QStringLiteral("keinpasswort"), QStringLiteral("1"));
        // Names 0100 as the presence account, whose 420 minutes appear as the 7,00 actual hours of
        // P1.
        env.set(QStringLiteral("zkto_anwesend"), QStringLiteral("0100"));
        // The third argument is the kind. The overview lists kinds 2 to 5, so SECHS with kind 6 is
        // there to be left out, and 0700 with kind 4 to be refused as the target of a rebooking
        // from a kind 2 account.
        zeilen("zkto", {konto("1200", "Soll"), konto("0100", "Anwesend", 2), konto("SALDO", "Saldo"),
                        konto("0301", "Fehlzeit"), konto("0500", "Überstunden", 2), konto("0600", "Freizeit", 2),
                        konto("0700", "Erschwernis", 4), konto("XKTO", "Kur", 2), konto("SECHS", "Typ sechs", 6)});
        // Rules for the calculated accounts, one signed account to a line. SALDO is presence plus
        // overtime minus target: 420 + 90 - 480 = 30 minutes with the values below. 0301 is target
        // minus presence.
        zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0100\r\n+0500\r\n-1200"}}),
                            R({{"zkto_nr", "0301"}, {"beweg", "+1200\r\n-0100"}})});
        // A special day X credits its hours to XKTO; its short form K is what the caller's row
        // shows, as "K/K" for two halves.
        zeilen("zson", {R({{"zson_nr", "X"}, {"bez", "Kur"}, {"zbez", "K"}, {"zkto_nr", "XKTO"}, {"auk", true}})});
        // The open period starts on 1 March, so the test day can be changed. The test of the
        // closed period moves this date past the day.
        zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Muster"}, {"pzmod_nr1", "EIN"}, {"pzmod_nr1d", QDate(2015, 1, 1)}}),
                        R({{"pers_nr", "P2"}, {"name1", "Zweite"}})});
        // Beside the normal values there are three to be left out of the list: 0600 with value 0,
        // SECHS for its kind, and FEHLT, which is missing from the accounts. The key of 0100 is
        // the order in 20 places and the number in 6.
        zeilen("zeitwert", {zw("1200", 480), zw("0100", 420, "A1                       1"), zw("0500", 90),
                            zw("0600", 0), zw("SECHS", 60), zw("FEHLT", 30)});
        // Stored out of order on purpose, so the test sees the form sort them. The V puts the
        // start of A2 on the day before: from 23:00 to 01:00 across midnight.
        zeilen("auftpers", {buchung("A1", 1, "13:00", "", "15:00"), buchung("A1", 2, "07:00", "", "12:00"),
                            buchung("A2", 1, "23:00", "V", "01:00")});
        // the caller's session
        ASSERT_TRUE(ptTabellenOeffnen(*sitzung));
        // Opened under the names by which the form looks them up in the caller's session.
        ASSERT_TRUE(sitzung->use(QStringLiteral("info"), QStringLiteral("info"), CursorOptions::ordered(QString(), Buffering::Table)).ok());
        ASSERT_TRUE(sitzung->use(QStringLiteral("auftpers"), QStringLiteral("auftpers"), CursorOptions::ordered(QStringLiteral("auftpers_2"))).ok());
        auto b = sitzung->createCursor(QStringLiteral("curtempauftpers"), QStringLiteral("pers_nr C (10),ztag_nr C (10)"));
        ASSERT_TRUE(b.ok());
        // Rows of P1 around the one of P2 show later that "OK" changes the rows of the chosen
        // person and leaves the others alone.
        for (const char *p : {"P1", "P2", "P1"})
            VZ_ASSERT_OK((*b)->append({{QStringLiteral("pers_nr"), QString::fromLatin1(p)}}));
        // The columns stand for the caller's row, which the form both reads and writes back. One
        // test replaces this cursor with a narrower one to provoke a refusal.
        auto r = sitzung->createCursor(QStringLiteral("curTempTePers"),
                                       QStringLiteral("pers_nr C (10),bez C (40),ztag_nr C (10),von C (5),vonfv C (1),"
                                                      "bis C (5),bisfv C (1),anzstd N (8,2),iststd N (8,2),"
                                                      "zpau_nr1 C (10),zpau_nr2 C (10),zson_nr1 C (10),zson_nr2 C (10),"
                                                      "zson1z C (10),zson2z C (10),zson C (21),buchen L"));
        ASSERT_TRUE(r.ok());
        // P2 has a target of 7.75 hours and 2 hours worked, figures no stored value confirms, so a
        // display of them must come from this row. `buchen` starts as true because setting a
        // special day has to clear it.
        VZ_ASSERT_OK((*r)->append({{QStringLiteral("pers_nr"), QStringLiteral("P2")},
                                   {QStringLiteral("bez"), QStringLiteral("Zweite")},
                                   {QStringLiteral("ztag_nr"), QStringLiteral("NORMAL")},
                                   {QStringLiteral("von"), QStringLiteral("07:00")},
                                   {QStringLiteral("bis"), QStringLiteral("15:30")},
                                   {QStringLiteral("anzstd"), 7.75},
                                   {QStringLiteral("iststd"), 2},
                                   {QStringLiteral("buchen"), true}}));
    }
    void TearDown() override
    {
        // Empty openers take both names out of the registry before the base class clears up.
        vz::kl::formMitWertAnmelden(QStringLiteral("betapers"), {});
        vz::kl::formMitWertAnmelden(QStringLiteral("betaspli"), {});
        ZeitformTest::TearDown();
    }

    // A value row in minutes for the test day; the defaults make it a row of P1 without a booking.
    static RowValues zw(const char *konto, double wert, const char *auft = "", const char *pers = "P1")
    {
        return R({{"pers_nr", pers}, {"datum", kTag}, {"zkto_nr", konto}, {"wert", wert}, {"auft_nr", auft}});
    }
    // A booking of P1. The 2 hours are the same for all of them whatever the times say, so 3 × 2 =
    // 6 would show up at once if the actual hours were added up from here instead of read as 7.
    static RowValues buchung(const char *auft, int disp, const char *von, const char *vonfv, const char *bis)
    {
        return R({{"auft_nr", auft}, {"disp_nr", disp}, {"pers_nr", "P1"}, {"dispdat", kTag}, {"vonuhr", von},
                  {"vonfv", vonfv}, {"bisuhr", bis}, {"bisfv", ""}, {"anzstd", 2}});
    }
    // The shown columns of each line (the last, hidden one holds the line's cursor row).
    static QStringList zeilenVon(const olelistbox *t)
    {
        QStringList out;
        for (int r = 0; r < t->ListCount(); ++r) {
            QStringList z;
            // Columns count from 1 and lines from 0. Stopping before `ColumnCount()` leaves out
            // the hidden last column.
            for (int c = 1; c < t->ColumnCount(); ++c)
                z.append(t->CellText(r, c));
            out.append(z.join(u'|'));
        }
        return out;
    }
    // Opens the overview for one person of a list and returns the form's answer, false also when
    // there is none. Leaving the form counts as true as well, so the result does not prove that
    // anything was written.
    bool personenliste(const QString &pers = QStringLiteral("P1"))
    {
        // Each entry has the name in the first place and the number in the eighth. P1 stands
        // second so that a form taking the first entry regardless would show the wrong person.
        QVariantList mxPers{QVariant(QVariantList{QStringLiteral("Zweite"), {}, {}, {}, {}, {}, {}, QStringLiteral("P2")}),
                            QVariant(QVariantList{QStringLiteral("Muster"), {}, {}, {}, {}, {}, {}, QStringLiteral("P1")})};
        // The position counts from 1: 2 for P1, and 1 for P2 or any other number passed in.
        const auto antwort = vz::kl::oeffneFormWert(QStringLiteral("betapers"),
                                                    {kTag, true, pers == u"P1" ? 2 : 1, mxPers});
        return antwort && antwort->toBool();
    }
    bool personenzeile()
    {
        // With false as the second argument the list and the position are unused, and the person
        // comes from the current row of `curTempTePers`.
        const auto antwort = vz::kl::oeffneFormWert(QStringLiteral("betapers"), {kTag, false, 0, QVariantList{}});
        return antwort && antwort->toBool();
    }
    QStringList werte(const char *pers = "P1")
    {
        // Gives "account|minutes|key" for each row in a fixed order, so lists can be compared
        // whole. The temporary byte array lives until the call returns, which keeps the pointer
        // valid.
        return zeilenText(QStringLiteral("SELECT zkto_nr, wert, auft_nr FROM {zeitwert} WHERE pers_nr = '%1' "
                                         "ORDER BY zkto_nr, auft_nr")
                              .arg(QLatin1String(pers))
                              .toUtf8()
                              .constData());
    }
};

} // namespace

// The day of a person of the caller's list: bookings in the order of their
// start on the three-day axis, the listed values (kinds 2 to 5, not 0, known
// accounts), target, actual, balances; a person with bookings cannot change
// the special days.
TEST_P(Betapers, PersonenlisteZeigtDenTag)
{
    // The day's plan names the model NORMAL; `getcboZtag_nr` shows it, while the field for a
    // planned change stays empty.
    zeilen("zpla", {R({{"pers_nr", "P1"}, {"datum", kTag}, {"ztag_nr", "NORMAL"}})});
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Personen Tagesübersicht   16.03.2026"));
        EXPECT_EQ(f.txtPersname->text(), QStringLiteral("Muster"));
        EXPECT_EQ(f.getcboZtag_nr->wert().toString().trimmed(), QStringLiteral("NORMAL"));
        EXPECT_TRUE(f.getcboZplaZtag_nr->wert().toString().trimmed().isEmpty());
        EXPECT_EQ(f.labelSoll->caption(), QStringLiteral("Soll"));
        // The last character is the day mark: a blank for the day itself, V for the day before.
        EXPECT_EQ(f.getzeit1->text(), QStringLiteral("07:00 "));
        EXPECT_EQ(f.getzeit2->text(), QStringLiteral("15:30 "));
        // 8,50 is the span from 07:00 to 15:30; 8,00 are the 480 minutes on the target account.
        EXPECT_EQ(f.txtSoll1->text(), QStringLiteral("8,50"));
        EXPECT_EQ(f.txtSoll2->text(), QStringLiteral("8,00"));
        EXPECT_EQ(f.txtPauseSoll->text(), QStringLiteral("0,75"));
        // A2-1 comes first although 23:00 is the latest clock time, because its start lies on the
        // day before.
        EXPECT_EQ(zeilenVon(f.GridAuftTagPers),
                  (QStringList{QStringLiteral("A2-1|23:00|01:00"), QStringLiteral("A1-2|07:00|12:00"),
                               QStringLiteral("A1-1|13:00|15:00")}));
        // Earliest start and latest end over all bookings. From 23:00 the day before to 15:00 is
        // 16 hours; less the 7 present, 9 are shown as pause.
        EXPECT_EQ(f.getzeit3->text(), QStringLiteral("23:00V"));
        EXPECT_EQ(f.getzeit4->text(), QStringLiteral("15:00 "));
        EXPECT_EQ(f.txtIst1->text(), QStringLiteral("16,00"));
        EXPECT_EQ(f.txtIst2->text(), QStringLiteral("7,00"));
        EXPECT_EQ(f.txtPauseIst->text(), QStringLiteral("9,00"));
        // 90 and 420 minutes appear as 1,50 and 7,00 hours.
        EXPECT_EQ(zeilenVon(f.GridZeitwertTagPers),
                  (QStringList{QStringLiteral("Überstunden|1,50"), QStringLiteral("Anwesend|7,00")}))
            << "kind 1, kind 6, a value 0 and an unknown account are not listed";
        EXPECT_TRUE(f.CmdUmbuchen->isEnabled());
        EXPECT_FALSE(f.fehlzeit1->getZson_nr1->isEnabled()) << "bookings on the day";
        EXPECT_EQ(f.txtSaldoAlt->text(), QStringLiteral("0,00"));
        EXPECT_EQ(f.txtSaldoAlt2->text(), QString()) << "no second balance configured";
        EXPECT_EQ(f.txtRest->palette().color(QPalette::Text), QColor(Qt::blue));
        // The refusal is tested by calling the method too, since a disabled field does not stop a
        // call.
        EXPECT_FALSE(f.setSondertag(1, QStringLiteral("X")));
        f.Verlassen();
    });
    EXPECT_TRUE(personenliste());
    EXPECT_EQ(runner.pendingSteps(), 0);
}

// The three account buttons refuse a day of a closed period.
TEST_P(Betapers, AbgeschlossenerZeitraum)
{
    // With the open period starting on 1 April, everything up to the day before is closed, and
    // that is the 31.03. the message names.
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET pvondat = ?"), {QDate(2026, 4, 1)})).ok());
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        // Three refusals and three equal messages: each method checks the period itself, before it
        // opens the dialog.
        EXPECT_FALSE(f.Umbuchen());
        EXPECT_FALSE(f.Hinzufuegen());
        EXPECT_FALSE(f.AuftragHinzufuegen());
        EXPECT_EQ(boxes(), QStringList(3, QStringLiteral("Sie haben bereits einen Abschluß bis zum 31.03.2026 durchgeführt!")));
        f.Verlassen();
    });
    EXPECT_TRUE(personenliste());
    EXPECT_EQ(runner.pendingSteps(), 0) << "no split dialog opened";
}

// Rebooking the current account row through the split: the lines written,
// the source lowered by them, the day recalculated and the person's balance
// saved with them; the list read again. "Abbrechen" writes nothing.
TEST_P(Betapers, UmbuchenUeberDieAufteilung)
{
    // Steps wait under the name of their form. The two for the dialog are used in the order they
    // are queued: the first serves `Hinzufuegen` and cancels, the second serves `Umbuchen` and
    // books.
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        EXPECT_FALSE(f.Hinzufuegen()) << "cancelled";
        EXPECT_TRUE(f.Umbuchen());
        // One hour has moved from the 1,50 of overtime to Freizeit, and the reread list shows both
        // rows. Freizeit had the value 0 before and was not listed.
        EXPECT_EQ(zeilenVon(f.GridZeitwertTagPers),
                  (QStringList{QStringLiteral("Überstunden|0,50"), QStringLiteral("Freizeit|1,00"),
                               QStringLiteral("Anwesend|7,00")}));
        // Overtime is down to 30 minutes and Freizeit does not count in the balance: 420 + 30 -
        // 480 = -30 minutes, or -0,50.
        EXPECT_EQ(f.txtSaldoNeu->text(), QStringLiteral("-0,50"));
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("betaspli"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaspli &>(form);
        // Adding has no source account, so there is no remaining value to show.
        EXPECT_TRUE(d.txtWert->isHidden());
        d.Abbrechen();
    });
    runner.onForm(QStringLiteral("betaspli"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaspli &>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zeitkonten Buchen"));
        EXPECT_EQ(d.txtWert->text(), QStringLiteral("1,50"));
        EXPECT_EQ(d.txtcboZkto_nr->currentText(), QStringLiteral("Überstunden"));
        QStringList konten;
        for (const PtKonto &k : d.konten())
            konten.append(k.bez);
        // These are the four accounts of kind 2. The source itself is among them, and they are
        // sorted by name and not by number.
        EXPECT_EQ(konten, (QStringList{QStringLiteral("Anwesend"), QStringLiteral("Freizeit"), QStringLiteral("Kur"),
                                       QStringLiteral("Überstunden")}))
            << "the source's kind, by name";
        EXPECT_FALSE(d.setKonto(0, QStringLiteral("0700"))) << "another kind";
        // A single line may hold 24 hours at most; 24.5 is refused when entered.
        EXPECT_FALSE(d.setWert(0, 24.5));
        EXPECT_EQ(boxes().last(), QStringLiteral("Der Wert darf 24,00 nicht übersteigen!"));
        EXPECT_TRUE(d.setKonto(0, QStringLiteral("0600")));
        // Entering 2 hours is allowed although the source has 1.5. The amount is compared with the
        // source in `Weiter`, so the dialog stays open and the value can be corrected.
        EXPECT_TRUE(d.setWert(0, 2));
        EXPECT_FALSE(d.Weiter()) << "more than the source";
        EXPECT_EQ(boxes().last(),
                  QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht"));
        EXPECT_TRUE(d.setWert(0, 1));
        // What is left on the source follows the entry: 1.5 - 1 = 0.50.
        EXPECT_EQ(d.txtWert->text(), QStringLiteral("0,50"));
        EXPECT_TRUE(d.Weiter());
    });
    EXPECT_TRUE(personenliste());
    EXPECT_EQ(runner.pendingSteps(), 0);
    const QStringList w = werte();
    // In minutes: 90 - 60 = 30 stay on the source, 60 arrive on the target, and the balance is
    // recalculated to -30.
    EXPECT_TRUE(w.contains(QStringLiteral("0500|30|"))) << w.join(u' ').toStdString();
    EXPECT_TRUE(w.contains(QStringLiteral("0600|60|")));
    EXPECT_TRUE(w.contains(QStringLiteral("SALDO|-30|")));
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QStringLiteral("-30")})
        << "the balance saved with the split";
}

// Adding for a booking writes under the booking's key; without a booking the
// dialog refuses to open.
TEST_P(Betapers, AuftragsbezogenHinzufuegen)
{
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        // Index 1 is the second line of the sorted list, A1-2, although the rows were stored in
        // another order. The key checked below ends in 2 for this reason.
        f.GridAuftTagPers->setListIndex(1);
        EXPECT_TRUE(f.AuftragHinzufuegen());
        f.Verlassen();
    });
    runner.onForm(QStringLiteral("betaspli"), [&](vz::ui::Form &form) {
        auto &d = dynamic_cast<betaspli &>(form);
        EXPECT_TRUE(d.setKonto(0, QStringLiteral("0700")));
        // 1.33 hours are 79.8 minutes, stored as 80.
        EXPECT_TRUE(d.setWert(0, 1.33));
        EXPECT_TRUE(d.Weiter());
    });
    // Second step for the same form, used when the overview is opened again for P2, who has no
    // bookings.
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        EXPECT_FALSE(f.AuftragHinzufuegen());
        EXPECT_EQ(boxes().last(), QStringLiteral("Die Person hat an diesem Tag keine Buchung!"));
        f.Verlassen();
    });
    EXPECT_TRUE(personenliste());
    // A1, 23 blanks and a 2: the order in 20 places and the number right-aligned in 6.
    EXPECT_EQ(zeilenText("SELECT wert, auft_nr FROM {zeitwert} WHERE zkto_nr = '0700'"),
              QStringList{QStringLiteral("80|A1") + QString(23, u' ') + u'2'});
    EXPECT_TRUE(personenliste(QStringLiteral("P2")));
    EXPECT_EQ(runner.pendingSteps(), 0);
}

// In the person-row mode the caller's row is the person: special days and a
// planned day model are written, recalculated and saved at once and reach
// the caller's row; "OK" hands the model to the caller's bookings of the
// person.
TEST_P(Betapers, PersonenzeileSondertageUndTagesmodell)
{
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        EXPECT_EQ(f.txtPersname->text(), QStringLiteral("Zweite"));
        // The 7.75 hours come from the caller's row, as P2 has no stored target.
        EXPECT_EQ(f.txtSoll2->text(), QStringLiteral("7,75"));
        EXPECT_EQ(f.txtPauseSoll->text(), QStringLiteral("0,00")) << "the row has no pause rule";
        EXPECT_EQ(f.txtIst1->text(), QStringLiteral("2,00")) << "no booking: the worked hours";
        EXPECT_TRUE(f.fehlzeit1->getZson_nr1->isEnabled());
        // P2 has no values on the day, so there is no row to rebook and the dialog does not open.
        EXPECT_FALSE(f.Umbuchen());
        EXPECT_EQ(boxes().last(),
                  QStringLiteral("Dieses Zeitkonto wird auf Auftragsebene vergeben, und kann hier nicht verändert werden!"));

        // Setting the first half fills an empty second half too, which makes it a whole day.
        EXPECT_TRUE(f.setSondertag(1, QStringLiteral("X")));
        EXPECT_EQ(f.fehlzeit1->getZson_nr2->wert().toString().trimmed(), QStringLiteral("X")) << "copied into the second half";
        // The whole target is credited: 7.75 × 60 = 465 minutes on XKTO. The calculated accounts
        // are written as well, with 0, since none of their source accounts has a value.
        EXPECT_EQ(werte("P2"), (QStringList{QStringLiteral("0301|0|"), QStringLiteral("SALDO|0|"),
                                            QStringLiteral("XKTO|465|")}))
            << "saved at once";
        EXPECT_EQ(zeilenVon(f.GridZeitwertTagPers), QStringList{QStringLiteral("Kur|7,75")});
        // The form works on the caller's own cursor, so its changes can be read here while the
        // form is still open.
        Cursor *zeile = sitzung->cursor(QStringLiteral("curTempTePers"));
        EXPECT_EQ(zeile->value(QStringLiteral("zson")).toString().trimmed(), QStringLiteral("K/K"));
        EXPECT_FALSE(zeile->value(QStringLiteral("buchen")).toBool());

        // Answers the question asked by the next call. On No the method returns false and restores
        // the field, so the same change can be tried again with Yes.
        interaction().answer(vz::ui::Answer::No);
        EXPECT_FALSE(f.setPlanTagesmodell(QStringLiteral("FREI")));
        EXPECT_TRUE(f.getcboZplaZtag_nr->wert().toString().trimmed().isEmpty()) << "No puts the value back";
        interaction().answer(vz::ui::Answer::Yes);
        EXPECT_TRUE(f.setPlanTagesmodell(QStringLiteral("FREI")));
        EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("Soll das Tagesmodell wirklich geändert werden?\n")));
        // The model FREI has no target hours: the 7.75 in the caller's row become 0.
        EXPECT_EQ(zeile->value(QStringLiteral("anzstd")).toDouble(), 0) << "the caller's row takes the target";
        EXPECT_TRUE(f.CmdUmbuchen->isEnabled());
        f.OK();
    });
    EXPECT_TRUE(personenzeile());
    EXPECT_EQ(runner.pendingSteps(), 0);
    // One plan row holds the model together with both special day halves, so the change of model
    // did not drop the special day saved before it.
    EXPECT_EQ(zeilenText("SELECT ztag_nr, zson_nr1, zson_nr2 FROM {zpla}"), QStringList{QStringLiteral("FREI|X|X")});
    // The target account now has a row with 0, while the 465 minutes credited under the earlier
    // target remain.
    EXPECT_EQ(werte("P2"), (QStringList{QStringLiteral("0301|0|"), QStringLiteral("1200|0|"),
                                        QStringLiteral("SALDO|0|"), QStringLiteral("XKTO|465|")}))
        << "the credit stays; target 0";
    Cursor *b = sitzung->cursor(QStringLiteral("curtempauftpers"));
    QStringList modelle;
    // `first` may succeed without a row to stand on, so `onRow` is checked as well before a value
    // is read.
    for (bool da = b->first().ok(); da && b->onRow(); da = b->skip(1).ok())
        modelle.append(b->value(QStringLiteral("pers_nr")).toString().trimmed() + u'|'
                       + b->value(QStringLiteral("ztag_nr")).toString().trimmed());
    // The model reaches the row of P2 between the two of P1, which stay empty.
    EXPECT_EQ(modelle, (QStringList{QStringLiteral("P1|"), QStringLiteral("P2|FREI"), QStringLiteral("P1|")}));
}

// A caller's row that refuses the day's times (its list lacks the flag
// columns): the refusal is said and the day's plan stays as it was.
TEST_P(Betapers, EineAbgelehnteZeileDesAufrufersLaesstDenPlan)
{
    // The old cursor has to be closed first, because the new one takes the same alias.
    sitzung->close(QStringLiteral("curTempTePers"));
    // Without `vonfv` and `bisfv` the form can read the person but fails when it writes the day's
    // times back.
    auto r = sitzung->createCursor(QStringLiteral("curTempTePers"),
                                   QStringLiteral("pers_nr C (10),bez C (40),ztag_nr C (10),von C (5),bis C (5),"
                                                  "anzstd N (8,2),iststd N (8,2),zson_nr1 C (10),zson_nr2 C (10),"
                                                  "zson1z C (10),zson2z C (10),zson C (21),buchen L"));
    ASSERT_TRUE(r.ok());
    VZ_ASSERT_OK((*r)->append({{QStringLiteral("pers_nr"), QStringLiteral("P2")}, {QStringLiteral("bez"), QStringLiteral("Zweite")}}));
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        // The confirmation has to be answered with Yes, or the change would end there and not
        // reach the caller's row.
        interaction().answer(vz::ui::Answer::Yes);
        f.setPlanTagesmodell(QStringLiteral("FREI"));
        // `last()` below needs a list with at least one entry.
        ASSERT_FALSE(boxes().isEmpty());
        EXPECT_EQ(boxes().last(), QStringLiteral("  12 Das Feld „vonfv“ gibt es in „curTempTePers“ nicht."));
        f.Verlassen();
    });
    EXPECT_TRUE(personenzeile());
    EXPECT_EQ(runner.pendingSteps(), 0);
    // The plan table was empty before and must still be: a failed write to the caller's row takes
    // the plan with it.
    EXPECT_TRUE(zeilenText("SELECT ztag_nr FROM {zpla}").isEmpty()) << "no plan written";
}

// With a read-only right of its program name the form shows the day and
// writes nothing: the fields and buttons that write are off.
TEST_P(Betapers, NurLesenSchreibtNichts)
{
    // SetUp had switched the check of rights off; with 1 left in place the restricted right below
    // would have no effect.
    env.set(QStringLiteral("keinpasswort"), QStringLiteral("0"));
    // Gives the program name its position 7 in the rights, the one restricted by `recht`
    // afterwards. Without the row the name would have no position to look up.
    ASSERT_TRUE(sitzung->execute(Query(QStringLiteral(
                                     "INSERT INTO {glprog} (\"typ\", \"name\", \"byte\") VALUES ('PROG', 'BETAPERS', 7)")))
                    .ok());
    recht(7, u'1');
    const QStringList vorher = werte("P2");
    runner.onForm(QStringLiteral("betapers"), [&](vz::ui::Form &form) {
        auto &f = dynamic_cast<betapers &>(form);
        EXPECT_FALSE(f.getcboZplaZtag_nr->isEnabled());
        EXPECT_FALSE(f.fehlzeit1->getZson_nr1->isEnabled());
        EXPECT_FALSE(f.CmdHinzu->isEnabled());
        // P2 has no bookings and the period is open, so these refusals come from the right and not
        // from the other checks.
        EXPECT_FALSE(f.setSondertag(1, QStringLiteral("X")));
        EXPECT_FALSE(f.setPlanTagesmodell(QStringLiteral("FREI")));
        EXPECT_FALSE(f.Hinzufuegen());
        // "OK" normally hands the day's model on; here it closes the form without writing.
        f.OK();
    });
    // Opened for P2, whose special day fields are enabled under full rights, so finding them
    // disabled means something.
    EXPECT_TRUE(personenliste(QStringLiteral("P2")));
    EXPECT_EQ(runner.pendingSteps(), 0) << "no split dialog opened";
    EXPECT_EQ(werte("P2"), vorher);
    EXPECT_TRUE(zeilenText("SELECT pers_nr FROM {zpla}").isEmpty());
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, Betapers, ::testing::Values(Engine::Sqlite, Engine::Postgres), vz::test::engineName);
