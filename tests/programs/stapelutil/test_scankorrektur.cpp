// The working cursors of the scanner batch correction on both engines: the
// layouts of both variants, and the filling of `curStapel` by the line rules
// (closed order, activity from the order, vehicle before machine of one
// number, sale date, tour lines, the scanned cost centre, missing dates per
// installation, durations and vehicle hours, the Opticon completion in place
// with time-off lines and the keys from the order).

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scankorrektur.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;

namespace {

// V9 is sold on the first of these two days and no longer bookable on the second, so together they
// test both sides of the sale date limit.
const QDate kMaerz31(2026, 3, 31);
const QDate kApril1(2026, 4, 1);

// The result of scanregeln is dereferenced without a check, so plz has to be the number of an
// installation that has scan rules.
Scanregeln regeln(int plz)
{
    return *scanregeln(static_cast<vz::Installation>(plz));
}

// Seeds one small set of master rows that all tests share. The keys are chosen so that a wrong
// lookup shows in the result: an order whose activity is missing, a closed order, one number used
// for several vehicle kinds, and a vehicle that has been sold.
class Scankorrektur : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the returned pointer refers to this array's bytes and has to stay valid
        // after the function returns. A table used by zeilen() must be listed here to be found.
        static const QByteArray text = vz::test::dictionaryTables({"auftkopf", "aart", "kost", "obje", "fuma", "karb",
                                                                   "tourkopf", "pers", "mob_korr", "mob_opti"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base class ends only its own function. Without this
        // return the seeding would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // A1 is open and names its own activity, object and cost centre, A2 names an activity that
        // `aart` lacks, and A3 is closed by status 3. The break in A1's text, ";\r\n", is expected
        // back as two spaces, which keeps the text on one line.
        zeilen("auftkopf", {{{"auft_nr", "A1"}, {"status", 1}, {"auft_text", "Hecke;\r\nschneiden"}, {"aart_nr", "T2"},
                             {"obje_nr", "O1"}, {"kost_nr", "K2"}},
                            {{"auft_nr", "A2"}, {"status", 1}, {"auft_text", "Ohne"}, {"aart_nr", "TX"}},
                            {{"auft_nr", "A3"}, {"status", 3}, {"auft_text", "erledigt"}, {"aart_nr", "T1"}}});
        // `fumabuch` decides the vehicle-cost flag: T2 with "M" is expected as true, T1 with "N"
        // as false. The blanks around T1's name have to be gone after the filling.
        zeilen("aart", {{{"aart_nr", "T1"}, {"bez", " Mähen "}, {"fumabuch", "N"}},
                        {{"aart_nr", "T2"}, {"bez", "Schlepper"}, {"fumabuch", "M"}}});
        // Order A1 carries K2 while the scans name K1, so the name in a result tells which of the
        // two sources was used.
        zeilen("kost", {{{"kost_nr", "K1"}, {"bez", "Grünpflege"}}, {{"kost_nr", "K2"}, {"bez", "Auftrags-KST"}}});
        zeilen("obje", {{{"obje_nr", "O1"}, {"bez", "Rathaus"}}});
        // The machine 12 is inserted before the vehicle 12 on purpose: a lookup that simply took
        // the first row would find the machine and fail the test.
        zeilen("fuma", {{{"satzart", "M"}, {"fuma_nr", "12"}, {"bez1", "Rüttler"}},
                        {{"satzart", "F"}, {"fuma_nr", "12"}, {"bez1", " Pritsche "}, {"bez2", " MAN "}},
                        {{"satzart", "I"}, {"fuma_nr", "12"}, {"bez1", "Leiter"}},
                        {{"satzart", "F"}, {"fuma_nr", "V9"}, {"bez1", "Alt"}, {"vkdat", kMaerz31}}});
    }

    // The assertions leave only this helper, not the calling test, so a failed insert is reported
    // here and the test carries on without the rows.
    void zeilen(const char *tabelle, const QList<RowValues> &rows)
    {
        const auto def = sitzung->tableDef(QString::fromLatin1(tabelle));
        ASSERT_TRUE(def) << tabelle;
        VZ_ASSERT_OK(insertRows(database(), *def, rows));
    }

    // The cursor must exist, since the pointer is dereferenced unchecked. Where its absence is the
    // expected result, the tests ask the session directly.
    Cursor &cursor(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    // Works only after the cursors were created for the document reader, because the Opticon
    // variant has no scan cursor.
    void scanzeilen(const QList<RowValues> &rows)
    {
        Cursor &c = cursor(kCurScan);
        for (const RowValues &r : rows)
            VZ_ASSERT_OK(c.append(r));
    }

    // Walks the cursor in its active order, so the list also shows the sorting, and leaves it at
    // the end. A skip that fails ends the loop, which would otherwise never reach the end.
    QList<RowValues> stapelzeilen()
    {
        Cursor &c = cursor(kCurScanStapel);
        QList<RowValues> out;
        EXPECT_TRUE(c.first().ok());
        for (; !c.eof();)
            if (out.append(c.row()); !c.skip().ok())
                break;
        return out;
    }

    Session *sitzung = nullptr;
};

// Trims the padding of character fields. A field the row does not have reads as empty text too, so
// an expected "" does not prove that the field exists. Logical values come out as "true" or
// "false".
std::string t(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toString().trimmed().toStdString();
}

// A missing or empty field gives 0.0, the same as stored zero hours.
double n(const RowValues &z, const char *feld)
{
    return z.value(QString::fromLatin1(feld)).toDouble();
}

// Puts the line into batch 7 unless told otherwise. A "stapel" among the values would replace that
// number, as they are inserted afterwards.
RowValues scan(std::initializer_list<std::pair<const char *, QVariant>> werte, qint64 stapel = 7)
{
    RowValues r{{QStringLiteral("stapel"), stapel}};
    for (const auto &[k, v] : werte)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

TEST_P(Scankorrektur, CursorsOfBothVariants)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    ASSERT_NE(sitzung->cursor(QString(kCurScan)), nullptr);
    EXPECT_GE(cursor(kCurScan).table().fieldIndex(u"datei"), 0); // a spreadsheet batch's path from the reader
    EXPECT_EQ(cursor(kCurScanStapel).order().toLower(), QStringLiteral("curstap_1"));
    // every field of the correction copy but its import stamp, in the same widths
    const auto korr = sitzung->tableDef(QStringLiteral("mob_korr"));
    ASSERT_TRUE(korr);
    const TableDef &stapel = cursor(kCurScanStapel).table();
    // Comparing type and width as well as the name matters because lines travel between the
    // correction copy and the cursor; a narrower field would cut what a user had saved.
    for (const FieldDef &f : korr->fields) {
        if (f.name == u"import_ts")
            continue;
        const int i = stapel.fieldIndex(f.name);
        ASSERT_GE(i, 0) << f.name.toStdString();
        EXPECT_EQ(stapel.fields.at(i).type, f.type) << f.name.toStdString();
        EXPECT_EQ(stapel.fields.at(i).width, f.width) << f.name.toStdString();
    }
    // In this variant the field is ten characters wide, so the thirteen given lose "XYZ".
    VZ_ASSERT_OK(cursor(kCurScanStapel).append({{QStringLiteral("auftobje"), QStringLiteral("1234567890XYZ")}}));
    EXPECT_EQ(cursor(kCurScanStapel).trimmedText(u"auftobje"), QStringLiteral("1234567890"));
    // The state value has to differ after emptying, so that a caller comparing it notices that the
    // rows it knew are gone.
    const quint64 stand = scancursorStand(*sitzung);
    VZ_ASSERT_OK(scancursorLeeren(*sitzung));
    EXPECT_NE(scancursorStand(*sitzung), stand);
    EXPECT_TRUE(stapelzeilen().isEmpty());

    // Opticon: no scan cursor, a wide order/object field, lines in date and time order
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Opticon));
    EXPECT_EQ(sitzung->cursor(QString(kCurScan)), nullptr);
    Cursor &c = cursor(kCurScanStapel);
    // The three lines go in backwards: 01.04. 07:00, 31.03. 13:00, 31.03. 06:00. Two share a date,
    // so sorting by date alone would not give the expected sequence.
    VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kApril1},
                           {QStringLiteral("dispvonuhr"), QStringLiteral("07:00")},
                           {QStringLiteral("auftobje"), QString(40, u'x')}}));
    VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kMaerz31},
                           {QStringLiteral("dispvonuhr"), QStringLiteral("13:00")}}));
    VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kMaerz31},
                           {QStringLiteral("dispvonuhr"), QStringLiteral("06:00")}}));
    QStringList folge;
    for (const RowValues &z : stapelzeilen())
        folge << z.value(QStringLiteral("dispdat")).toDate().toString(u"dd.MM") + u' ' + z.value(u"dispvonuhr"_qs).toString();
    EXPECT_EQ(folge, (QStringList{QStringLiteral("31.03 06:00"), QStringLiteral("31.03 13:00"), QStringLiteral("01.04 07:00")}));
    // The line of 01.04. sorts last and is the one with the forty characters; unlike the ten-wide
    // field of the other variant, this one keeps them all.
    EXPECT_EQ(stapelzeilen().last().value(QStringLiteral("auftobje")).toString().size(), 40);
}

// The line rules of the document reader, one scan line per case; each line's
// expected fields after the filling. The lines stand in one batch so that a
// line's values never come from the line before it.
TEST_P(Scankorrektur, FillMarkersAndFallbacks)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    // `erwartet` names just the fields a case is about; what the filling puts into the others is
    // not checked here.
    const struct Fall {
        const char *was;
        RowValues scan;
        std::vector<std::pair<const char *, const char *>> erwartet;
    } faelle[] = {
        {"closed order without activity takes none",
         scan({{"auft_nr", "A3"}, {"datum", kMaerz31}, {"dauer", 2.0}}),
         {{"auft_text", ">>>>> Auftrag erledigt <<<<<"}, {"aart_nr", ""}, {"aart_bez", ">>>>> Tätigkeit Fehlt <<<<<"},
          {"status", ""}}},
        {"activity from the order, its vehicle-cost flag",
         scan({{"auft_nr", "A1"}, {"datum", kMaerz31}, {"dauer", 2.0}, {"obje_nr", "O1"}}),
         {{"auft_text", "Hecke  schneiden"}, {"aart_nr", "T2"}, {"aart_bez", "Schlepper"}, {"fumabuch", "true"},
          {"obje_bez", "Rathaus"}}},
        {"the order's activity missing from the activities",
         scan({{"auft_nr", "A2"}, {"datum", kMaerz31}, {"dauer", 2.0}}),
         {{"aart_nr", ""}, {"aart_bez", ">>>>> Tätigkeit Fehlt <<<<<"}, {"fumabuch", "false"}}},
        {"a vehicle before a machine of one number",
         scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"dauer", 3.0}, {"fm1", "12"}, {"fmstd1", 2.5}}),
         {{"aart_bez", "Mähen"}, {"fumabuch", "false"}, {"fmart1", "F"}, {"fm1", "12"}, {"fmbez1", "Pritsche MAN"}}},
        {"sold on 31.03., bookable that day",
         scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"dauer", 3.0}, {"fm2", "V9"}}),
         {{"fmart2", "F"}, {"fmbez2", "Alt"}}},
        {"sold on 31.03., not on 01.04.",
         scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kApril1}, {"dauer", 3.0}, {"fm2", "V9"}}),
         {{"fmart2", ""}, {"fmbez2", ">>>>> F/M nicht mehr buchbar! <<<<<"}, {"status", ""}}},
        {"a vehicle not found has no kind",
         scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"dauer", 3.0}, {"fm1", "99"}, {"fmart1", "F"}}),
         {{"fmart1", ""}, {"fmbez1", ">>>>> F/M Fehlt <<<<<"}}},
        {"a tour line",
         scan({{"auft_nr", "T-5"}, {"tour_nr", "5"}, {"aart_nr", "T2"}, {"obje_nr", "O1"}, {"kost_nr", "K1"},
               {"datum", kMaerz31}, {"dauer", 1.0}}),
         {{"auft_text", ">>>>> Auftrag fehlt <<<<<"}, {"aart_bez", ""}, {"obje_bez", ""}, {"kost_bez", ""},
          {"fumabuch", "false"}, {"tour_nr", "5"}}},
        {"the scanned cost centre by name only",
         scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"kost_nr", "K1"}, {"datum", kMaerz31}, {"dauer", 1.0}}),
         {{"kost_nr", ""}, {"kost_bez", "Grünpflege"}}},
        {"unknown keys",
         scan({{"auft_nr", "ZZ"}, {"aart_nr", "TT"}, {"kost_nr", "KX"}, {"obje_nr", "OX"}, {"datum", kMaerz31},
               {"dauer", 1.0}}),
         {{"auft_text", ">>>>> Auftrag fehlt <<<<<"}, {"aart_bez", ">>>>> Tätigkeit Fehlt <<<<<"},
          {"kost_bez", ">>>>> KST Fehlt <<<<<"}, {"obje_bez", ">>>>> Objekt fehlt <<<<<"}}},
    };
    QList<RowValues> eingang;
    // Row i of the result is compared with case i further down, so the lines must go in, and come
    // out, in the order of the cases.
    for (const Fall &f : faelle)
        eingang.append(f.scan);
    eingang.append(scan({{"auft_nr", "A1"}}, 8)); // another batch's line
    scanzeilen(eingang);

    // No question callback is set; the lines of batch 7 all carry a date, so none is needed.
    Scanfuellangaben a;
    a.stapel = 7;
    // The person is passed as a selection list would show it, the key padded to ten characters
    // with the name behind it. Only the key "P1" may reach the lines.
    a.pers_nr = QStringLiteral("P1        Albers, Eva");
    auto f = cursorfuellen(*sitzung, regeln(106), a);
    VZ_ASSERT_OK(f.status());
    const QList<RowValues> z = stapelzeilen();
    // Must hold before the loop, which uses the row index for `faelle` too. It also proves that
    // the line of batch 8 was left out.
    ASSERT_EQ(z.size(), std::size(faelle));
    EXPECT_EQ(f->zeilen, z.size());
    for (qsizetype i = 0; i < z.size(); ++i) {
        SCOPED_TRACE(faelle[i].was);
        for (const auto &[feld, wert] : faelle[i].erwartet)
            EXPECT_EQ(t(z[i], feld), wert) << feld;
        EXPECT_EQ(t(z[i], "pers_nr"), "P1");
        EXPECT_EQ(z[i].value(QStringLiteral("stapel")).toLongLong(), 7);
    }
    // the scanned hours and vehicle hours (no durations computed at Pendroth)
    EXPECT_DOUBLE_EQ(n(z[3], "dispanzstd"), 3.0);
    EXPECT_DOUBLE_EQ(n(z[3], "fmstd1"), 2.5);
    // The second case, which takes T2 from its order, is expected to carry the flag. That is
    // enough for the whole batch to report vehicle costs, although other lines have activities
    // without them.
    EXPECT_TRUE(f->fahrzeugkosten);
    EXPECT_EQ(f->fahrzeugkostenMeldung, fahrzeugkostenMeldung());
    // Installation 106 sets no day, although these lines are dated; MissingDatesPerInstallation
    // expects the same for undated lines.
    EXPECT_FALSE(f->tagGesetzt);
    EXPECT_TRUE(f->summeText.isEmpty());
}

// A batch of many lines naming many keys reads its master rows a few lists
// at a time (orders past one list's 500 keys), not a statement per key; lines
// still held in the scan cursor's buffer are filled as well.
TEST_P(Scankorrektur, AFillOfManyLinesReadsItsMasterRowsAtOnce)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    Scanfuellangaben a;
    a.pers_nr = QStringLiteral("P1");
    // Measures a filling by the difference of the connection's statement counter. Nothing else may
    // use the connection between the two readings, or its statements would be counted as well.
    const auto fuellen = [&](qint64 stapel) {
        a.stapel = stapel;
        const quint64 vorher = sitzung->connection().statementCount();
        auto f = cursorfuellen(*sitzung, regeln(106), a);
        EXPECT_TRUE(f.ok()) << (f.ok() ? "" : f.error().text.toStdString());
        return sitzung->connection().statementCount() - vorher;
    };
    scanzeilen({scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"obje_nr", "O1"}, {"fm1", "12"}, {"datum", kMaerz31}}),
                scan({{"auft_nr", "A2"}, {"aart_nr", "T2"}, {"obje_nr", "OX"}, {"fm1", "V9"}, {"datum", kMaerz31}})});
    // The cost of two lines is the base that the large batch is compared with, so fixed statements
    // of a filling do not count against it.
    const quint64 wenige = fuellen(7);

    // Ten more than one list holds, so the order keys have to be split into two lists.
    constexpr int kZeilen = 510;
    QList<RowValues> koepfe, eingang;
    for (int i = 1; i <= kZeilen; ++i) {
        const QString auft = QStringLiteral("B%1").arg(i);
        // Order 505 is closed and lies beyond the first 500 keys, so the rule for closed orders is
        // tested on a row of the second list.
        koepfe.append({{"auft_nr", auft}, {"status", i == 505 ? 3 : 1}, {"auft_text", QStringLiteral("Auftrag %1").arg(i)},
                       {"aart_nr", "T2"}});
        // The keys mix hits and misses. Odd lines share object O1 while even ones name a missing
        // object of their own, such as O2; every third line names a missing vehicle, such as N3;
        // the last line names the unknown order ZZ. The 510 lines thus hold 510 order, 256 object
        // and 171 vehicle keys.
        eingang.append(scan({{"auft_nr", i == kZeilen ? QStringLiteral("ZZ") : auft},
                             {"obje_nr", i % 2 ? QStringLiteral("O1") : QStringLiteral("O%1").arg(i)},
                             {"fm1", i % 3 ? QStringLiteral("12") : QStringLiteral("N%1").arg(i)},
                             {"datum", kMaerz31}},
                            9));
    }
    zeilen("auftkopf", koepfe);
    scanzeilen(eingang);
    const quint64 viele = fuellen(9);
    // The margin is 510 / 4 = 127 statements above the two-line batch. Reading just the orders one
    // by one would already take about 510.
    EXPECT_LT(viele, wenige + kZeilen / 4) << "the keys are read in lists, the rows written many a statement (" << wenige
                                           << " statements for two lines, " << viele << " for " << kZeilen << ")";
    const QList<RowValues> z = stapelzeilen();
    ASSERT_EQ(z.size(), kZeilen);
    EXPECT_EQ(t(z[0], "auft_text"), "Auftrag 1");
    EXPECT_EQ(t(z[0], "aart_bez"), "Schlepper") << "the order's activity, read with the orders'";
    EXPECT_EQ(t(z[0], "obje_bez"), "Rathaus");
    EXPECT_EQ(t(z[0], "fmart1"), "F") << "the vehicle before the machine of one number";
    EXPECT_EQ(t(z[0], "fmbez1"), "Pritsche MAN");
    EXPECT_EQ(t(z[1], "obje_bez"), ">>>>> Objekt fehlt <<<<<");
    EXPECT_EQ(t(z[2], "fmbez1"), ">>>>> F/M Fehlt <<<<<");
    EXPECT_EQ(t(z[503], "auft_text"), "Auftrag 504") << "an order of the second list";
    EXPECT_EQ(t(z[504], "auft_text"), ">>>>> Auftrag erledigt <<<<<");
    EXPECT_EQ(t(z[504], "aart_bez"), ">>>>> Tätigkeit Fehlt <<<<<");
    EXPECT_EQ(t(z[508], "auft_text"), "Auftrag 509");
    EXPECT_EQ(t(z[509], "auft_text"), ">>>>> Auftrag fehlt <<<<<");

    // lines the scan cursor holds in its buffer, not yet written
    Cursor &sc = cursor(kCurScan);
    // With table buffering the appended line stays pending in the cursor, so a filling that read
    // the underlying table alone would miss it.
    VZ_ASSERT_OK(sc.setBuffering(Buffering::Table));
    scanzeilen({scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}}, 11)});
    fuellen(11);
    const QList<RowValues> gehalten = stapelzeilen();
    ASSERT_EQ(gehalten.size(), 1);
    EXPECT_EQ(t(gehalten[0], "auft_text"), "Hecke  schneiden");
    EXPECT_EQ(t(gehalten[0], "aart_bez"), "Mähen");
    // Drops the pending line before buffering is switched off, so it is not left behind as an open
    // change.
    sc.revert();
    VZ_ASSERT_OK(sc.setBuffering(Buffering::None));
}

// Durations from the times and vehicle hours from the line's (Keldrup), the
// day sheet's total, and persons 2 to 5 from the line the reader left.
TEST_P(Scankorrektur, DurationsAndVehicleHoursFollowTheLine)
{
    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    // The scanned values contradict the times on purpose. 07:00 to 14:30 is 7.5 hours, not the
    // scanned 1.0, and `fmstd2` has hours without a vehicle beside it.
    scanzeilen({scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"vonuhr", "07:00"}, {"bisuhr", "14:30"},
                      {"dauer", 1.0}, {"fm1", "12"}, {"fmstd1", 1.0}, {"fm3", "V9"}, {"fmstd3", 2.0}, {"fmstd2", 4.0}}),
                scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"vonuhr", "22:00"}, {"bisuhr", "00:00"},
                      {"pers_nr2", "P2"}, {"pers_nr4", "P4"}})});
    Scanfuellangaben a;
    a.stapel = 7;
    auto f = cursorfuellen(*sitzung, regeln(167), a);
    VZ_ASSERT_OK(f.status());
    const QList<RowValues> z = stapelzeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_DOUBLE_EQ(n(z[0], "dispanzstd"), 7.5);
    EXPECT_DOUBLE_EQ(n(z[0], "fmstd1"), 7.5);
    // Slot 2 names no vehicle, so its scanned 4.0 hours are cleared, while slots 1 and 3 take the
    // line's 7.5.
    EXPECT_DOUBLE_EQ(n(z[0], "fmstd2"), 0.0);
    EXPECT_DOUBLE_EQ(n(z[0], "fmstd3"), 7.5);
    EXPECT_DOUBLE_EQ(n(z[0], "fmstd4"), 0.0);
    // An end of 00:00 counts as midnight at the end of the day: 22:00 to 24:00 gives 2.0 and not
    // minus 22.
    EXPECT_DOUBLE_EQ(n(z[1], "dispanzstd"), 2.0);
    // 7.5 and 2.0 hours from the two lines, written with a decimal comma.
    EXPECT_EQ(f->summeText, QStringLiteral("9,50 Std."));
    // The four places stand for persons 2 to 5, and a person not given keeps an empty place so
    // that the others do not move up. P2 and P4 come from the second line; the first has none.
    EXPECT_EQ(f->weiterePersonen, (QStringList{QStringLiteral("P2"), QString(), QStringLiteral("P4"), QString()}));

    // Molvaren: hours from the times, vehicle hours as scanned
    scanzeilen({scan({{"auft_nr", "A1"}, {"aart_nr", "T1"}, {"datum", kMaerz31}, {"vonuhr", "07:00"}, {"bisuhr", "14:30"},
                      {"fm1", "12"}, {"fmstd1", 1.0}}, 9)});
    // The lines of batch 7 are still in the scan cursor. The single row expected below shows that
    // the filling picks by batch number and replaces what the previous one wrote.
    a.stapel = 9;
    VZ_ASSERT_OK(cursorfuellen(*sitzung, regeln(108), a).status());
    const QList<RowValues> m = stapelzeilen();
    ASSERT_EQ(m.size(), 1);
    EXPECT_DOUBLE_EQ(n(m[0], "dispanzstd"), 7.5);
    EXPECT_DOUBLE_EQ(n(m[0], "fmstd1"), 1.0);
}

// A line without a date, by installation: the question asked (or none), the
// dates the lines get and the day label.
TEST_P(Scankorrektur, MissingDatesPerInstallation)
{
    // At 148 the question comes only if the first line is undated; an answer that is no date
    // leaves the lines undated but still sets an empty day. If the first line is dated, its date
    // becomes the day and the others stay undated. 167 and 108 ask for the year instead, and 106
    // asks nothing.
    const struct Fall {
        int plz;
        bool ersteMitDatum;
        const char *antwort;
        QStringList fragen;
        QDate zweite; // the date the undated second line gets
        bool tagGesetzt;
        QDate tag;
    } faelle[] = {
        {148, false, "01.04.2026", {datumFehltFrage()}, kApril1, true, kApril1},
        {148, false, "kein Datum", {datumFehltFrage()}, QDate(), true, QDate()},
        {148, true, "01.04.2026", {}, QDate(), true, kMaerz31},
        {106, false, "01.04.2026", {}, QDate(), false, QDate()},
        {167, false, "2026", {jahrFehltFrage()}, QDate(), true, QDate()},
        {108, true, "2026", {jahrFehltFrage()}, QDate(), true, kMaerz31},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        // Creating the cursors again starts each case with an empty scan cursor; otherwise batch 7
        // would grow by three lines a case.
        VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
        RowValues erste = scan({{"auft_nr", "A1"}, {"dauer", 1.0}});
        if (f.ersteMitDatum)
            erste.insert(QStringLiteral("datum"), kMaerz31);
        // Two undated lines follow the first, so the test sees that one answer serves them all and
        // the question is not repeated per line.
        scanzeilen({erste, scan({{"auft_nr", "A1"}, {"dauer", 1.0}}), scan({{"auft_nr", "A1"}, {"dauer", 1.0}})});
        QStringList gefragt;
        Scanfuellangaben a;
        a.stapel = 7;
        // Stands in for the dialog: it records what was asked and always gives the case's answer,
        // also where no question is expected.
        a.frage = [&](const QString &frage) {
            gefragt << frage;
            return QString::fromLatin1(f.antwort);
        };
        auto r = cursorfuellen(*sitzung, regeln(f.plz), a);
        VZ_ASSERT_OK(r.status());
        EXPECT_EQ(gefragt, f.fragen);
        const QList<RowValues> z = stapelzeilen();
        ASSERT_EQ(z.size(), 3);
        EXPECT_EQ(z[1].value(QStringLiteral("dispdat")).toDate(), f.zweite);
        EXPECT_EQ(z[2].value(QStringLiteral("dispdat")).toDate(), f.zweite);
        EXPECT_EQ(r->tagGesetzt, f.tagGesetzt);
        EXPECT_EQ(r->tag, f.tag);
    }
}

// The Opticon completion in place: the read person, cost centre and hours
// stay (or the order's keys at installations taking them), time-off lines,
// and the discard's second run over corrected rows gives the same.
TEST_P(Scankorrektur, OpticonCompletesTheReadLines)
{
    // 134 keeps the read cost centre K1 and leaves the object empty, whereas 160 replaces both
    // with the order's keys, K2 and O1.
    const struct Fall {
        int plz;
        const char *kost, *kostBez, *obje;
    } faelle[] = {{134, "K1", "Grünpflege", ""}, {160, "K2", "Auftrags-KST", "O1"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Opticon));
        Cursor &c = cursor(kCurScanStapel);
        // The line has no activity, so T2 must come from order A1. Vehicle V9 was sold the day
        // before, which gives the marker but leaves the read 2.0 hours alone.
        VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kApril1},
                               {QStringLiteral("dispvonuhr"), QStringLiteral("07:00")}, {QStringLiteral("auft_nr"), QStringLiteral("A1")},
                               {QStringLiteral("kost_nr"), QStringLiteral("K1")}, {QStringLiteral("pers_nr"), QStringLiteral("P7")},
                               {QStringLiteral("dispanzstd"), 7.3}, {QStringLiteral("fm1"), QStringLiteral("V9")},
                               {QStringLiteral("fmstd1"), 2.0}, {QStringLiteral("pers_nr3"), QStringLiteral("P3")}}));
        // A time-off line: the order field holds an account behind a leading letter, padded with
        // blanks, and the activity field a fixed marker instead of a key.
        VZ_ASSERT_OK(c.append({{QStringLiteral("stapel"), 7}, {QStringLiteral("dispdat"), kApril1},
                               {QStringLiteral("dispvonuhr"), QStringLiteral("12:00")},
                               {QStringLiteral("auft_nr"), QStringLiteral("XZKTO1     ")},
                               {QStringLiteral("aart_nr"), QStringLiteral("- ABF -")}, {QStringLiteral("dispanzstd"), 2.0}}));
        VZ_ASSERT_OK(c.first());
        // The second pass starts from the first one's result, so the filling has to be repeatable.
        // At 160 it then finds K2 already in the line and must arrive at K2 again.
        for (int lauf = 0; lauf < 2; ++lauf) {
            auto r = opticonFuellen(*sitzung, regeln(f.plz));
            VZ_ASSERT_OK(r.status());
            EXPECT_TRUE(r->fahrzeugkosten);
            const QList<RowValues> z = stapelzeilen();
            ASSERT_EQ(z.size(), 2);
            EXPECT_EQ(t(z[0], "aart_nr"), "T2");
            EXPECT_EQ(t(z[0], "kost_nr"), f.kost);
            EXPECT_EQ(t(z[0], "kost_bez"), f.kostBez);
            EXPECT_EQ(t(z[0], "obje_nr"), f.obje);
            EXPECT_EQ(t(z[0], "pers_nr"), "P7");
            EXPECT_DOUBLE_EQ(n(z[0], "dispanzstd"), 7.3);
            EXPECT_EQ(t(z[0], "fmbez1"), ">>>>> F/M nicht mehr buchbar! <<<<<");
            EXPECT_DOUBLE_EQ(n(z[0], "fmstd1"), 2.0);
            // The account is not an order in `auftkopf`, yet no marker for a missing order may
            // appear on a time-off line.
            EXPECT_EQ(t(z[1], "auft_text"), "");
            EXPECT_EQ(z[1].value(QStringLiteral("aart_bez")).toString().trimmed(), QStringLiteral("- ABFEIERN -"));
            EXPECT_EQ(t(z[1], "fumabuch"), "false");
            EXPECT_TRUE(istAbfeiernzeile(z[1]));
            // "XZKTO1" with its padding becomes "ZKTO1": the first character and the trailing
            // blanks are dropped.
            EXPECT_EQ(abfeiernKonto(z[1]), QStringLiteral("ZKTO1"));
        }
    }
}

// A vehicle number on a date, as the lookups and the filling decide it.
TEST_P(Scankorrektur, VehicleSlotBySaleDate)
{
    // `gefunden` and `buchbar` differ for a sold vehicle, which exists but may not be used on that
    // date. Without a date V9 stays bookable, and a blank number is not found but gets no marker
    // either.
    const struct Fall {
        const char *nr;
        QDate datum;
        bool gefunden, buchbar;
        const char *art, *bez;
    } faelle[] = {{"12", kApril1, true, true, "F", "Pritsche MAN"},
                  {"V9", kMaerz31, true, true, "F", "Alt"},
                  {"V9", kApril1, true, false, "", ">>>>> F/M nicht mehr buchbar! <<<<<"},
                  {"V9", QDate(), true, true, "F", "Alt"},
                  {"77", kApril1, false, false, "", ">>>>> F/M Fehlt <<<<<"},
                  {"  ", kApril1, false, false, "", ""}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nr);
        auto s = fahrzeugSlot(*sitzung, QString::fromLatin1(f.nr), f.datum);
        VZ_ASSERT_OK(s.status());
        EXPECT_EQ(s->gefunden, f.gefunden);
        EXPECT_EQ(s->buchbar, f.buchbar);
        EXPECT_EQ(s->fmart.toStdString(), f.art);
        EXPECT_EQ(s->fmbez.toStdString(), f.bez);
    }
}

// A batch saved in correction mode loads from its copy with its further
// persons and tours; one without rows there leaves the cursor empty (the
// reader is to run). The Opticon loading prefers the copy, else the read lines.
TEST_P(Scankorrektur, LoadingFromTheCopyOrTheReadLines)
{
    // A row of batch 8 stands between the two of batch 7, so the loading has to select by batch.
    // The persons are on the first row and the tour on the last, and both must reach the result.
    zeilen("mob_korr", {{{"stapel", 7}, {"auft_nr", "A2"}, {"auft_text", "korrigiert"}, {"pers_nr2", "P2"},
                         {"pers_nr5", "P5"}, {"dispanzstd", 2.5}},
                        {{"stapel", 8}, {"auft_nr", "X"}},
                        {{"stapel", 7}, {"auft_nr", "T-5"}, {"tour_nr", "5"}, {"auft_text", "Tour"}}});
    // Batch 7 is in both tables with different orders, which makes the preference for the copy
    // visible. Batch 9 exists only here.
    zeilen("mob_opti", {{{"stapel", 7}, {"auft_nr", "GELESEN"}},
                        {{"stapel", 9}, {"auft_nr", "A1"}, {"pers_nr", "P7"}, {"kost_nr", "K1"}, {"dispdat", kApril1},
                         {"dispvonuhr", "07:00"}, {"dispanzstd", 7.3}, {"fm2", "12"}, {"fmstd2", 1.5}}});

    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Belegleser));
    auto l = korrekturkopieLaden(*sitzung, 7);
    VZ_ASSERT_OK(l.status());
    EXPECT_EQ(l->zeilen, 2);
    EXPECT_TRUE(l->tour);
    EXPECT_EQ(l->weiterePersonen, (QStringList{QStringLiteral("P2"), QString(), QString(), QStringLiteral("P5")}));
    QList<RowValues> z = stapelzeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(t(z[0], "auft_text"), "korrigiert");
    EXPECT_DOUBLE_EQ(n(z[0], "dispanzstd"), 2.5);
    EXPECT_EQ(t(z[1], "auft_nr"), "T-5");

    // The rows of batch 7 are still in the cursor at this point; loading a batch without a copy
    // has to remove them, not just report zero lines.
    l = korrekturkopieLaden(*sitzung, 9);
    VZ_ASSERT_OK(l.status());
    EXPECT_EQ(l->zeilen, 0);
    EXPECT_FALSE(l->tour);
    EXPECT_TRUE(stapelzeilen().isEmpty());

    VZ_ASSERT_OK(scancursorAnlegen(*sitzung, Scanvariante::Opticon));
    auto o = opticonLaden(*sitzung, 7);
    VZ_ASSERT_OK(o.status());
    EXPECT_TRUE(o->ausKopie);
    EXPECT_EQ(t(stapelzeilen().first(), "auft_text"), "korrigiert");
    // For batch 9 there is no copy, so the lines come from `mob_opti` with their keys as read, and
    // `ausKopie` tells the caller which source it was.
    o = opticonLaden(*sitzung, 9);
    VZ_ASSERT_OK(o.status());
    EXPECT_FALSE(o->ausKopie);
    z = stapelzeilen();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(t(z[0], "pers_nr"), "P7");
    EXPECT_EQ(t(z[0], "kost_nr"), "K1");
    EXPECT_EQ(t(z[0], "fm2"), "12");
    EXPECT_DOUBLE_EQ(n(z[0], "fmstd2"), 1.5);
    EXPECT_DOUBLE_EQ(n(z[0], "dispanzstd"), 7.3);
}

// Runs each test once per engine, with the engine as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Scankorrektur, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
