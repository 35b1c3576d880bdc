// The booking period and the weekly close on both engines: the questions of a
// closed year and of the future with their log lines, the transfer rows in a
// fixture ZETRANS (kinds, durations, no doubles on a second switch, a missing
// table that leaves the period), the week windows and the excess over 45
// hours, the flags and rebookings (one transaction: a failed save writes
// nothing and keeps the period), a repeated close, the protocol and its
// spreadsheet fallback.

#include "tests/programs/mttest.h"

#include "platform/db/xbase.h"
#include "programs/mtutil/mtbuchungszeitraum.h"
#include "programs/mtutil/mtzeitwert.h"
#include "tests/support/tools.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;
using vz::ui::Answer;

namespace {

FieldDef c(const char *name, int width) { return {QString::fromLatin1(name), FieldType::Character, width, 0, false}; }
FieldDef n(const char *name, int width) { return {QString::fromLatin1(name), FieldType::Numeric, width, 0, false}; }
FieldDef d(const char *name) { return {QString::fromLatin1(name), FieldType::Date, 0, 0, false}; }

// Fills five persons and one info row and points the paths into the test folder. The transfer
// table and the print layout are left out on purpose: a test that needs them adds them itself, and
// the others see the behaviour without them.
class MtBuchungszeitraum : public MtTest {
protected:
    void SetUp() override
    {
        MtTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the lines below would run on an unfinished setup.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The blanks around the second name are deliberate; the weekly close has to show "Eins,
        // Vorname".
        auto person = [](const char *nr, const char *name, const char *flag) {
            return R({{"pers_nr", nr}, {"name1", name}, {"name2", " Vorname "}, {"ogr5", flag}});
        };
        // The flags cover the ways of booking. In the tests below B books the excess on ZEMEBEZ
        // and ZEMEZUB, A on ZEMEZUS, K on ZEMEZUB, and X books nothing. P1 starts with a small b
        // to show that the close stores capitals.
        zeilen("pers", {person("P1", "Eins", "b"), person("P2", "Zwei", "X"), person("P3", "Drei", "A"),
                        person("P4", "Vier", "K"), person("P5", "Fünf", "B")});
        // business year 2026; last weekly close ended Sunday 01.03.2026
        zeilen("info", {R({{"name1", "Bauhof"}, {"plz", 103}, {"jaabdatum", QDate(2026, 12, 31)},
                           {"bvondatum", QDate(2026, 2, 1)}, {"wvondat", QDate(2026, 2, 2)},
                           {"wbisdat", QDate(2026, 3, 1)}})});
        env.set(QStringLiteral("zedatpfad"), folder().folder() + QStringLiteral("/ze/"));
        QDir(folder().folder()).mkpath(QStringLiteral("ze"));
        QDir(folder().folder()).mkpath(QStringLiteral("export"));
        QDir(folder().folder()).mkpath(QStringLiteral("listen"));
        env.set(QStringLiteral("exportpfad"), folder().folder() + QStringLiteral("/export/"));
        env.set(QStringLiteral("listenpfad"), folder().folder() + QStringLiteral("/listen/"));
    }

    QString trans() const { return folder().folder() + QStringLiteral("/ze/ZETRANS.DBF"); }

    // Has to run before a switch of the period that is meant to succeed while `plz` is 103 and the
    // period is filled. The assertion ends only this helper, not the calling test.
    void transferTabelle()
    {
        auto t = XbaseTable::create(trans(),
                                    {c("satzart", 3), c("pers_nr", 10), c("zekey", 10), c("zkto_nr", 10),
                                     c("lohnart", 10), c("zson_nr", 10), d("vondatum"), n("anztage", 3), c("vonht", 1),
                                     d("bisdatum"), c("bisht", 1), n("dauer", 6), d("exdat"), n("exstap", 1)},
                                    XbaseFamily::DBase3);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
    }

    // "kind|person|account|day|duration|from-half|to-half" of the transfer rows
    QStringList transferZeilen()
    {
        // If the table cannot be opened or read, the list holds the error text as its only entry,
        // so the caller's comparison prints the reason.
        QStringList out;
        auto t = XbaseTable::open(trans());
        if (!t)
            return {t.error().text};
        auto alle = (*t)->readAll();
        if (!alle)
            return {alle.error().text};
        // A const local keeps the range-for from detaching the shared list.
        const QList<XbaseRecord> saetze = *alle;
        for (const XbaseRecord &r : saetze) {
            auto f = [&](const char *name) { return r.values[(*t)->fieldIndex(QLatin1String(name))]; };
            // The four texts go in with one call, so a percent sign inside a value is not taken
            // for a marker. The number then fills %5 and the last call %6 and %7.
            out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                           .arg(f("satzart").toString(), f("pers_nr").toString().trimmed(),
                                f("zkto_nr").toString().trimmed(), f("vondatum").toDate().toString(u"dd.MM."))
                           .arg(f("dauer").toInt())
                           .arg(f("vonht").toString(), f("bisht").toString()));
        }
        return out;
    }

    // A failed query or an empty table gives a null date, which does not equal the dates the tests
    // expect.
    QDate infoDatum(const char *feld)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the callers
        // pass fixed names.
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
        return r && !r->rows.isEmpty() ? r->rows[0][0].toDate() : QDate();
    }

    // "person|account|minutes" of the stored values of the accounts the close books, on day `tag`
    QStringList buchungen(const QDate &tag)
    {
        QStringList out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"pers_nr\", \"zkto_nr\", \"wert\", \"status\" FROM "
                                                     "{zeitwert} WHERE \"datum\" = ? AND rtrim(\"zkto_nr\") LIKE 'ZEME%' "
                                                     "ORDER BY \"pers_nr\", \"zkto_nr\""),
                                      {tag}));
        // Reported here because the empty list that follows a failed query would otherwise look
        // like a close that booked nothing.
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out.append(QStringLiteral("%1|%2|%3").arg(z[0].toString().trimmed(), z[1].toString().trimmed()).arg(z[2].toDouble()));
        return out;
    }

    // One character for each person in the order of the numbers, `_` for an empty flag. The rows
    // from SetUp read `bXAKB`.
    QString flags()
    {
        QString out;
        auto r = sitzung->query(Query(QStringLiteral("SELECT \"ogr5\" FROM {pers} ORDER BY \"pers_nr\"")));
        if (r)
            for (const auto &z : r->rows)
                out += z[0].toString().isEmpty() ? QStringLiteral("_") : z[0].toString();
        return out;
    }

    // attendance minutes of a person on the days from `ab`
    void anwesenheit(const char *pers, const QDate &ab, const QList<double> &minuten)
    {
        // The values fall on consecutive days: the first on `ab`, the next one a day later, and so
        // on.
        QList<RowValues> rows;
        for (qsizetype i = 0; i < minuten.size(); ++i)
            rows.append(R({{"pers_nr", pers}, {"datum", ab.addDays(i)}, {"zkto_nr", "ANWZE"}, {"wert", minuten[i]}}));
        zeilen("zeitwert", rows);
    }
    // Attendance for five weeks from Monday 02.03. to Sunday 05.04.2026. The limit of 45 hours is
    // 2700 minutes a week, so P3 has 3060 - 2700 = 360 minutes too many, and P4 has 300 in week 3
    // and 60 in week 4.
    void wochen()
    {
        const QDate v(2026, 3, 2);
        anwesenheit("P1", v, {540, 540, 540, 540, 540});                 // week 1: exactly 45 hours
        anwesenheit("P1", v.addDays(7), {540, 540, 540, 540, 540, 0.6}); // week 2: 45.01 hours
        anwesenheit("P2", v, {720, 720, 720, 720, 720});                 // 60 hours, flag X
        anwesenheit("P3", v.addDays(28), {600, 600, 600, 600, 600, 60}); // week 5: 51 hours
        anwesenheit("P4", v.addDays(14), {3000});                        // week 3: 50 hours in a day
        anwesenheit("P4", v.addDays(21), {2760});                        // week 4: 46 hours
        anwesenheit("P5", v, {60});                                      // nothing above 45
        anwesenheit("P5", QDate(2026, 3, 1), {9999});                    // before the period
    }

    // Compares only the end of each line, so whatever the log puts in front of the text does not
    // matter.
    bool imLogbuch(const QString &text) const
    {
        for (const QString &z : logbook())
            if (z.endsWith(text))
                return true;
        return false;
    }

    // With the last close on 01.03.2026 this is 05.04.2026, five weeks later.
    QDate ende() { return mt_WoPeab_Bis(kontext(), 2); }

    // There is no WHERE clause: the info table holds the one row from SetUp. The value is bound,
    // so a null date can be stored as well.
    void setzeInfo(const char *feld, const QVariant &wert)
    {
        VZ_ASSERT_OK(sitzung->execute(Query(QStringLiteral("UPDATE {info} SET \"%1\" = ?").arg(QLatin1String(feld)), {wert})));
    }
};

} // namespace

TEST_P(MtBuchungszeitraum, BookingPeriodQuestionsAndLogLines)
{
    // The proposal is the first day of the following month, also across the turn of the year:
    // 17.12.2025 gives 01.01.2026.
    EXPECT_EQ(mtBuchungszeitraumVorschlag(QDate(2025, 12, 17)), QDate(2026, 1, 1));
    EXPECT_EQ(mtBuchungszeitraumVorschlag(QDate(2026, 2, 1)), QDate(2026, 3, 1));
    // With 103 a switch fills the transfer table, which this test does not create, and would end
    // in an error. With 0 only the questions are tested.
    setzeInfo("plz", 0);
    const QString vorjahr = QStringLiteral("Die eingestelle Buchungsperiode befindet sich in \reinem bereits "
                                           "abgeschlossenem Buchungsjahr!\r\rWollen Sie die Buchungsperiode dennoch "
                                           "umstellen?\r");
    const QString zukunft = QStringLiteral("Die eingestelle Buchungsperiode befindet sich in der\rZukunft!\r\rWollen "
                                           "Sie die Buchungsperiode dennoch umstellen?");
    const QString achtung = QStringLiteral("Achtung! Der Wechsel der Buchungsperiode ist nicht\rgleichbedeutend mit dem "
                                           "Wechsel des Buchungsjahres!\r\r");
    // One switch: the new period, the day taken as today, the answer given, and what must follow
    // from it. An empty `logzeile` means that nothing may be logged.
    struct Fall {
        QDate neu, heute;
        Answer antwort;
        MtUmstellung ergebnis;
        QStringList boxen;
        QString logzeile;
        const char *warum;
    };
    // The business year ends on 31.12.2026, so December 2025 lies in a closed year. Future is
    // measured against `heute`: April is ahead of 19.03., and January 2027 is ahead of 28.12.2026.
    const QList<Fall> faelle = {
        {QDate(2026, 3, 1), QDate(2026, 3, 19), Answer::Yes, MtUmstellung::Umgestellt, {}, {}, "this month: no question"},
        {QDate(2025, 12, 1), QDate(2026, 3, 19), Answer::No, MtUmstellung::Abgelehnt, {vorjahr}, {}, "closed year declined"},
        {QDate(2025, 12, 1), QDate(2026, 3, 19), Answer::Yes, MtUmstellung::Umgestellt, {vorjahr, achtung},
         vorjahr + QStringLiteral(" Buchungsperiode auf Vorjahr eingestellt"), "closed year: asked once, not about the future"},
        {QDate(2026, 4, 1), QDate(2026, 3, 19), Answer::No, MtUmstellung::Abgelehnt, {zukunft}, {}, "future declined"},
        {QDate(2027, 1, 1), QDate(2026, 12, 28), Answer::Yes, MtUmstellung::Umgestellt, {zukunft},
         zukunft + QStringLiteral(" Buchungsperiode auf Zukunft eingestellt"), "next January while in December"},
    };
    for (const Fall &f : faelle) {
        // Every case starts again from February, in the table and in the environment, because a
        // successful case before it has moved both.
        setzeInfo("bvondatum", QDate(2026, 2, 1));
        env.set(QStringLiteral("buchungsperiode"), QDate(2026, 2, 1));
        interaction().clear();
        const qsizetype logVorher = logbook().size();
        interaction().answer(f.antwort);
        vz::mt::Kontext k(*sitzung);
        EXPECT_EQ(mtBuchungszeitraumUmstellen(k, f.neu, f.heute), f.ergebnis) << f.warum;
        EXPECT_EQ(boxes(), f.boxen) << f.warum;
        // The table and the environment must agree afterwards: both on the new period, or both
        // still on February if the user declined.
        const QDate erwartet = f.ergebnis == MtUmstellung::Umgestellt ? f.neu : QDate(2026, 2, 1);
        EXPECT_EQ(infoDatum("bvondatum"), erwartet) << f.warum;
        EXPECT_EQ(env.date(QStringLiteral("buchungsperiode")), erwartet) << f.warum;
        // Only the lines added by this case count; the log goes on growing over the loop.
        const QStringList log = logbook().mid(logVorher);
        if (f.logzeile.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << f.warum;
        else
            EXPECT_TRUE(log.size() == 1 && log[0].endsWith(f.logzeile.trimmed())) << f.warum;
    }
}

TEST_P(MtBuchungszeitraum, TransferRowsOfTheClosedPeriodWithoutDoubles)
{
    transferTabelle();
    // The rows are summed by person, account and day, whatever the order number: 30 + 45 gives 75
    // for 0210 on 03.02., and 20 - 20 gives 0 on 04.02., which leaves no transfer row.
    zeilen("zeitwert",
           {R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 3)}, {"zkto_nr", "0201"}, {"wert", -90}}),
            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 3)}, {"zkto_nr", "0210"}, {"wert", 30}, {"auft_nr", "A1"}}),
            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 3)}, {"zkto_nr", "0210"}, {"wert", 45}, {"auft_nr", "A2"}}),
            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 4)}, {"zkto_nr", "0210"}, {"wert", 20}}),
            R({{"pers_nr", "P1"}, {"datum", QDate(2026, 2, 4)}, {"zkto_nr", "0210"}, {"wert", -20}, {"auft_nr", "A1"}}),
            R({{"pers_nr", "P2"}, {"datum", QDate(2026, 2, 28)}, {"zkto_nr", "0201"}, {"wert", 15}}),
            R({{"pers_nr", "P2"}, {"datum", QDate(2026, 3, 1)}, {"zkto_nr", "0201"}, {"wert", 99}}),   // after the period
            R({{"pers_nr", "P2"}, {"datum", QDate(2026, 2, 10)}, {"zkto_nr", "0200"}, {"wert", 99}})}); // another account
    vz::mt::Kontext k(*sitzung);
    // The period being closed runs from the stored 01.02. up to the day before the new one, so
    // 28.02. is still in and 01.03. is out.
    ASSERT_EQ(mtBuchungszeitraumUmstellen(k, QDate(2026, 3, 1), QDate(2026, 3, 19)), MtUmstellung::Umgestellt);
    // The sign goes into the kind: -90 minutes becomes kind 220 with duration 90, a positive sum
    // becomes kind 120.
    const QStringList erwartet{QStringLiteral("220|P1|0201|03.02.|90|M|A"), QStringLiteral("120|P1|0210|03.02.|75|M|A"),
                               QStringLiteral("120|P2|0201|28.02.|15|M|A")};
    EXPECT_EQ(transferZeilen(), erwartet);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n').toStdString();
    bool gezeigt = false;
    for (const auto &e : transient.entries())
        gezeigt = gezeigt || e.text == u"Schnittstelle PRIMION wird gefüllt";
    EXPECT_TRUE(gezeigt);

    // the same closed period switched again adds nothing
    setzeInfo("bvondatum", QDate(2026, 2, 1));
    // The switch goes through the same February rows again and has to recognise them as already
    // transferred.
    ASSERT_EQ(mtBuchungszeitraumUmstellen(k, QDate(2026, 3, 1), QDate(2026, 3, 19)), MtUmstellung::Umgestellt);
    EXPECT_EQ(transferZeilen(), erwartet);
}

TEST_P(MtBuchungszeitraum, AMissingTransferTableKeepsTheBookingPeriod)
{
    vz::mt::Kontext k(*sitzung);
    // `transferTabelle()` is not called here. The transfer comes before the move of the period, so
    // its failure leaves February in place.
    EXPECT_EQ(mtBuchungszeitraumUmstellen(k, QDate(2026, 3, 1), QDate(2026, 3, 19)), MtUmstellung::Fehler);
    EXPECT_EQ(infoDatum("bvondatum"), QDate(2026, 2, 1));
    // Has to stop the test on failure, since the next line reads the first box.
    ASSERT_EQ(boxes().size(), 1);
    // For a missing file the message uses the ending `.dbf`; further down the file exists, and the
    // message gives its name as it stands on disk.
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("ZETRANS.dbf"))) << boxes()[0].toStdString();

    // a file that is no table: named, nothing moves
    interaction().clear();
    {
        // The inner block closes the file, so the text is on disk before the switch tries to read
        // it as a table.
        QFile f(trans());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein dBASE");
    }
    EXPECT_EQ(mtBuchungszeitraumUmstellen(k, QDate(2026, 3, 1), QDate(2026, 3, 19)), MtUmstellung::Fehler);
    EXPECT_EQ(infoDatum("bvondatum"), QDate(2026, 2, 1));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("ZETRANS.DBF"))) << boxes()[0].toStdString();

    // an empty booking period at installation 103: said and logged, the period still moves
    interaction().clear();
    // The null value carries the date type, so both engines get a NULL that fits the column.
    setzeInfo("bvondatum", QVariant(QMetaType(QMetaType::QDate)));
    // The unreadable file is still in the folder, so this success also shows that the transfer is
    // skipped without a start date.
    EXPECT_EQ(mtBuchungszeitraumUmstellen(k, QDate(2026, 3, 1), QDate(2026, 3, 19)), MtUmstellung::Umgestellt);
    const QString text =
        QStringLiteral("Datum Buchungsperiode INFO nicht gefüllt - Schnittstelle Primion kann nicht erstellt werden");
    EXPECT_EQ(boxes(), QStringList{text});
    EXPECT_TRUE(imLogbuch(text));
}

// Follows one close from the attendance to the booking: the list goes to the callback, then flags
// and excess are saved, the protocol is written, and the question decides whether the period moves
// on.
TEST_P(MtBuchungszeitraum, WeeklyCloseBooksTheExcessByFlag)
{
    wochen();
    ASSERT_EQ(ende(), QDate(2026, 4, 5));
    interaction().answer(Answer::Ok); // the protocol's fallback message
    // Answers the question after the protocol; Yes stores the new period, and No further down
    // leaves the old dates.
    interaction().answer(Answer::Yes);
    int gefragt = 0;
    QList<MtWochenzeile> gesehen;
    // The callback gets the list before it is saved and may change it. With valid flags it is
    // called once; the copy serves the checks below.
    const int e = mtWochenabschlussWeiter(kontext(), ende(), [&](QList<MtWochenzeile> &z) {
        ++gefragt;
        gesehen = z;
    });
    // 1 means that the close went through; the tests below get 0 if nothing was found and -1 after
    // an error.
    EXPECT_EQ(e, 1);
    EXPECT_EQ(gefragt, 1);
    ASSERT_EQ(gesehen.size(), 5);
    EXPECT_EQ(gesehen[0].name, QStringLiteral("Eins, Vorname"));
    EXPECT_EQ(gesehen[0].woche[0], 45.0);
    EXPECT_EQ(gesehen[0].saldo[0], 0.0);
    // Week 2 has 2700 + 0.6 minutes, which is 45.01 hours; the 0.01 hours above the limit are the
    // whole excess of P1.
    EXPECT_EQ(gesehen[0].woche[1], 45.01);
    EXPECT_DOUBLE_EQ(gesehen[0].saldo[1], 0.01);
    EXPECT_DOUBLE_EQ(gesehen[0].buch_STD, 0.01);
    EXPECT_DOUBLE_EQ(gesehen[3].buch_STD, 6.0) << "5 + 1 hours over two weeks";
    EXPECT_DOUBLE_EQ(gesehen[4].buch_STD, 0.0) << "the day before the period does not count";
    // Hours are booked as whole minutes on the last day of the period: 0.01 hours are 0.6 minutes
    // and become 1, 6 hours become 360. P2 has 15 hours too many but no row because of flag X, and
    // P5 has no excess.
    const QStringList erwartet{QStringLiteral("P1|ZEMEBEZ|1"), QStringLiteral("P1|ZEMEZUB|1"),
                               QStringLiteral("P3|ZEMEZUS|360"), QStringLiteral("P4|ZEMEZUB|360")};
    EXPECT_EQ(buchungen(QDate(2026, 4, 5)), erwartet);
    EXPECT_EQ(flags(), QStringLiteral("BXAKB")) << "the lower-case flag is stored in capitals";
    // The new period begins the day after the old one ended and runs to the day of the close.
    EXPECT_EQ(infoDatum("wvondat"), QDate(2026, 3, 2));
    EXPECT_EQ(infoDatum("wbisdat"), QDate(2026, 4, 5));

    // a second close over the same period sets the same values again; declined, the dates stay
    setzeInfo("wvondat", QDate(2026, 2, 2));
    setzeInfo("wbisdat", QDate(2026, 3, 1));
    interaction().answer(Answer::Ok);
    interaction().answer(Answer::No);
    EXPECT_EQ(mtWochenabschlussWeiter(neuerKontext(), QDate(2026, 4, 5)), 1);
    // The bookings are replaced and not added up; otherwise P3 would now stand at 720.
    EXPECT_EQ(buchungen(QDate(2026, 4, 5)), erwartet);
    EXPECT_EQ(infoDatum("wbisdat"), QDate(2026, 3, 1));
}

TEST_P(MtBuchungszeitraum, WrongFlagsAreAskedAgain)
{
    wochen();
    int gefragt = 0;
    QList<MtWochenzeile> zeilen;
    EXPECT_EQ(mtWochenabschluss(kontext(), QDate(2026, 3, 2), QDate(2026, 4, 5), zeilen,
                                [&](QList<MtWochenzeile> &z) {
                                    // Changes the second person, P2. The unknown `Q` brings a
                                    // message and a second call with the list; the small `a` is
                                    // accepted then and stored as `A`.
                                    z[1].buchenAls = ++gefragt == 1 ? QStringLiteral("Q") : QStringLiteral("a");
                                }),
              1);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(boxes().value(0), mtWochenabschlussFalschesKennzeichen());
    EXPECT_EQ(flags(), QStringLiteral("BAAKB"));
    // 60 hours less 45 are 15 hours, or 900 minutes, now booked because the flag changed from X to
    // A.
    EXPECT_TRUE(buchungen(QDate(2026, 4, 5)).contains(QStringLiteral("P2|ZEMEZUS|900")));
}

TEST_P(MtBuchungszeitraum, NothingFoundOrADayOutsideTheWeeks)
{
    QList<MtWochenzeile> zeilen;
    // SetUp writes persons but no attendance, so there is nothing to close.
    EXPECT_EQ(mtWochenabschluss(kontext(), QDate(2026, 3, 2), QDate(2026, 4, 5), zeilen), 0);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Für diesen Zeitraum konnten keine Datensätze gefunden werden.")});

    // a period of seven weeks: a day in none of the six windows writes nothing
    interaction().clear();
    wochen();
    // Six weeks from 02.03. end on 12.04.; the 13th is the first day past the last window.
    anwesenheit("P2", QDate(2026, 4, 13), {600});
    interaction().answer(Answer::Yes);
    EXPECT_EQ(mtWochenabschlussWeiter(kontext(), QDate(2026, 4, 19)), -1);
    // The close names the cause first, then the caller adds its general message.
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Fehler bei Ermittlung der Bucchungswoche!"),
                                    QStringLiteral("Fehler beim Periodenende Wochen")}));
    EXPECT_TRUE(imLogbuch(QStringLiteral("Fehler beim Periodenende Wochen")));
    EXPECT_TRUE(buchungen(QDate(2026, 4, 19)).isEmpty());
    // The small b shows that not even the change to capitals was saved.
    EXPECT_EQ(flags(), QStringLiteral("bXAKB"));
    EXPECT_EQ(infoDatum("wbisdat"), QDate(2026, 3, 1));
}

TEST_P(MtBuchungszeitraum, AFailedSaveWritesNoFlagAndKeepsThePeriod)
{
    wochen();
    // Has to come after `wochen()`, which itself inserts into the same table.
    ablehnen(QStringLiteral("zeitwert"), QStringLiteral("INSERT"));
    interaction().answer(Answer::Yes);
    EXPECT_EQ(mtWochenabschlussWeiter(kontext(), QDate(2026, 4, 5), [](QList<MtWochenzeile> &) {}), -1);
    EXPECT_EQ(flags(), QStringLiteral("bXAKB")) << "the flags roll back with the bookings";
    EXPECT_TRUE(buchungen(QDate(2026, 4, 5)).isEmpty());
    EXPECT_EQ(infoDatum("wbisdat"), QDate(2026, 3, 1));
    EXPECT_EQ(boxes().last(), QStringLiteral("Fehler beim Periodenende Wochen"));
    EXPECT_GE(boxes().size(), 2) << "the save's own message first";
    // The protocol is only written after a successful save, so a failed one leaves no spreadsheet
    // behind.
    EXPECT_FALSE(QFile::exists(folder().folder() + QStringLiteral("/export/WOPEAB-20260405.xlsx")));
}

TEST_P(MtBuchungszeitraum, ProtocolPrintedOrWrittenAsSpreadsheet)
{
    wochen();
    QList<MtWochenzeile> zeilen;
    // The folder for layouts is still empty, so the close falls back to a spreadsheet named after
    // the last day of the period.
    EXPECT_EQ(mtWochenabschluss(kontext(), QDate(2026, 3, 2), QDate(2026, 4, 5), zeilen), 1);
    EXPECT_TRUE(QFile::exists(folder().folder() + QStringLiteral("/export/WOPEAB-20260405.xlsx")));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die Liste STD_WOPEAB.FRX befindet sich nicht in Ihrem "
                                                  "Listen-Verzeichnis!\rEine Logdatei wurde im Exportverzeichnis als "
                                                  "Exceldatei abgelegt")});
    ASSERT_NE(sitzung->cursor(QStringLiteral("curWoPeAb")), nullptr);
    EXPECT_EQ(sitzung->cursor(QStringLiteral("curWoPeAb"))->count().value(), 5);

    interaction().clear();
    // Now the layout is there, with an ending in small letters although the message above writes
    // it in capitals; it has to be found all the same.
    QFile::copy(vz::test::sourceRoot() + QStringLiteral("/listen/std_wopeab.frx"), folder().folder() + QStringLiteral("/listen/STD_WOPEAB.frx"));
    QString layout;
    QDate von, bis;
    // The last argument does the printing. It receives the path of the layout, the rows and the
    // period, and its result reports success, so neither a message nor the fallback follows.
    EXPECT_EQ(mtWochenabschluss(kontext(), QDate(2026, 3, 2), QDate(2026, 4, 5), zeilen, {},
                                [&](const QString &l, const QList<MtWochenzeile> &z, const QDate &v, const QDate &b) {
                                    layout = l;
                                    von = v;
                                    bis = b;
                                    return z.size() == 5;
                                }),
              1);
    EXPECT_TRUE(layout.endsWith(QStringLiteral("STD_WOPEAB.frx"))) << layout.toStdString();
    EXPECT_EQ(von, QDate(2026, 3, 2));
    EXPECT_EQ(bis, QDate(2026, 4, 5));
    EXPECT_TRUE(boxes().isEmpty());
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL, with the engine in the
// name of the test.
INSTANTIATE_TEST_SUITE_P(Engines, MtBuchungszeitraum, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
