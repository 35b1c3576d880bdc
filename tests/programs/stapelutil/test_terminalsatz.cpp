// The one parser of the terminals' record format: each record type with its
// fields and widths, the decimal comma, vehicle fields with and without kind
// letter, and the lines that do not read, each with its line number and
// reason; short, empty and long lines never end the reading.

#include "platform/core/cp1252.h"
#include "programs/stapelutil/terminalsatz.h"

#include <gtest/gtest.h>

using vz::stap::Terminalsatzart;
using vz::stap::terminalzeileLesen;
using vz::stap::terminalzeilenLesen;

namespace {

// The parser takes Windows-1252 bytes while the literals here are UTF-8. Plain ASCII comes through
// unchanged.
QByteArray b(const char *utf8)
{
    return vz::toCp1252(QString::fromUtf8(utf8));
}

TEST(Terminalsatz, RecordTypesAndTheirFields)
{
    {
        // Fields are counted from 1 and split by tabs: 4 is the order, 5 the activity, 6 and 7 the
        // vehicles, 8 and 9 cost centre and object. Eight tabs are enough for a work record, so
        // field 9 may run to the line end.
        const auto z = terminalzeileLesen(1, b("4711\t1\t16.03.2026 07:58\tA-100\tT10\t\t\tK7\tO9"));
        ASSERT_TRUE(z.gelesen()) << z.grund.toStdString();
        const auto &s = *z.satz;
        EXPECT_EQ(s.art, Terminalsatzart::Arbeit);
        EXPECT_EQ(s.persNr, u"4711");
        EXPECT_EQ(s.datum, QDate(2026, 3, 16));
        EXPECT_EQ(s.uhrzeit, u"07:58");
        EXPECT_EQ(s.auftNr, u"A-100");
        EXPECT_EQ(s.aartNr, u"T10");
        EXPECT_EQ(s.kostNr, u"K7");
        EXPECT_EQ(s.objeNr, u"O9") << "the object field may end at the line end";
    }
    {
        // anything after the time up to tab 3 is ignored; the activity of a
        // vehicle record is not kept
        const auto z = terminalzeileLesen(2, b("4711\t3xy\t16.03.2026-12:30:17\tA-100\tT10\tm12\t123\t\t\t"));
        ASSERT_TRUE(z.gelesen()) << z.grund.toStdString();
        EXPECT_EQ(z.satz->art, Terminalsatzart::Fahrzeug);
        // The dash after the date and the seconds ":17" do no harm, and "3xy" counts as type 3
        // because the first character decides.
        EXPECT_EQ(z.satz->uhrzeit, u"12:30");
        EXPECT_TRUE(z.satz->aartNr.isEmpty());
        ASSERT_EQ(z.satz->fahrzeuge.size(), 2);
        // The key is built from letter and number: "m12" is raised to M12, and a bare "123" gets
        // an F.
        EXPECT_EQ(z.satz->fahrzeuge[0].schluessel(), u"M12");
        EXPECT_EQ(z.satz->fahrzeuge[1].schluessel(), u"F123");
    }
    {
        const auto z = terminalzeileLesen(3, b("4711\t4\t16.03.2026 16:05"));
        ASSERT_TRUE(z.gelesen()) << "an end record needs only tabs 1 and 2";
        EXPECT_EQ(z.satz->art, Terminalsatzart::Ende);
        EXPECT_EQ(z.satz->uhrzeit, u"16:05");
    }
    {
        const auto z = terminalzeileLesen(4, b("4711\t5\t16.03.2026 09:00\tA-100\t\t\t\t\t\tLV-7\t"));
        ASSERT_TRUE(z.gelesen()) << z.grund.toStdString();
        EXPECT_EQ(z.satz->art, Terminalsatzart::Leistung);
        // Field 10 changes its meaning with the record type: here it is karbNr, in a material
        // record the article.
        EXPECT_EQ(z.satz->karbNr, u"LV-7");
    }
    {
        const auto z = terminalzeileLesen(5, b("4711\t6\t16.03.2026 09:00\tA-100\tT10\t\t\tK7\tO9\tSchraube\t12,5"));
        ASSERT_TRUE(z.gelesen()) << z.grund.toStdString();
        EXPECT_EQ(z.satz->art, Terminalsatzart::Material);
        EXPECT_EQ(z.satz->artiNr, u"Schraube");
        EXPECT_DOUBLE_EQ(z.satz->menge, 12.5) << "decimal comma";
        EXPECT_EQ(z.satz->kostNr, u"K7");
    }
    {
        // "irgendwas" is no date, yet the line reads: date and time are not demanded of a type the
        // parser does not know.
        const auto z = terminalzeileLesen(6, b("4711\t9\tirgendwas"));
        ASSERT_TRUE(z.gelesen()) << "another record type reads and adds nothing";
        EXPECT_EQ(z.satz->art, Terminalsatzart::Andere);
        EXPECT_EQ(z.satz->typ, u'9');
    }
}

TEST(Terminalsatz, VehicleFieldsWithAndWithoutKindLetter)
{
    const struct {
        const char *feld;
        const char *schluessel;
    } faelle[] = {{"m12", "M12"}, {"M12", "M12"}, {"f7", "F7"}, {"123", "F123"}, {"I5", "FI5"}, {"i5", "FI5"}};
    for (const auto &f : faelle) {
        // The case's text lands in field 6. The three tabs after it leave field 7, the second
        // vehicle, empty and bring the line to the eight tabs used above.
        const auto z = terminalzeileLesen(1, b("1\t3\t16.03.2026 07:00\tA\t\t") + f.feld + "\t\t\t");
        ASSERT_TRUE(z.gelesen()) << f.feld << ": " << z.grund.toStdString();
        ASSERT_EQ(z.satz->fahrzeuge.size(), 1) << f.feld << ": an empty second vehicle gives no line";
        EXPECT_EQ(z.satz->fahrzeuge[0].schluessel(), QString::fromLatin1(f.schluessel)) << f.feld;
    }
}

// Each bad line: not read, its reason names what is wrong.
TEST(Terminalsatz, LinesThatDoNotReadAndWhy)
{
    // Lengths are tried just with lines that are too long, such as an activity of 11 characters.
    // The quantity runs to the line end, so "1,5", a tab and "2" is one bad number. The last two
    // lines bypass b() to hold raw bytes: 24 is the length including the control character, and
    // 0x81 has no character in Windows-1252. Its literal is split because the hex escape would
    // otherwise swallow the "1" that follows.
    const struct {
        QByteArray zeile;
        const char *grundEnthaelt;
    } faelle[] = {
        {b("abc"), "keinen Tabulator"},
        {b("4711 1 16.03.2026 07:00"), "keinen Tabulator"},
        {b("\t1\t16.03.2026 07:00\t\t\t\t\t\t"), "Personalnummer fehlt"},
        {b("12345678901\t4\t16.03.2026 07:00"), "Personalnummer"},
        {b("4711\t\t16.03.2026 07:00"), "Satzart fehlt"},
        {b("4711\t1\t16.03.2026 07:00\tA\tT\t\t\tK"), "7 Tabulatoren"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\tK\tO\tX"), "9 Tabulatoren"},
        {b("4711\t4"), "Der Arbeitsendesatz hat einen Tabulator, er braucht mindestens 2 Tabulatoren."},
        {b("4711\t4\t31.02.2026 07:00"), "Datum"},
        {b("4711\t4\t2026-03-16 07:00"), "Datum"},
        {b("4711\t4\t16.03.2026 24:00"), "Uhrzeit"},
        {b("4711\t4\t16.03.2026 07:60"), "Uhrzeit"},
        {b("4711\t4\t16.03.2026 7:5"), "Uhrzeit"},
        {b("4711\t4\t16.03.2026"), "Uhrzeit"},
        {b("4711\t1\t16.03.2026 07:00\t123456789012345678901\tT\t\t\t\t"), "Auftragsnummer"},
        {b("4711\t1\t16.03.2026 07:00\tA\tT1234567890\t\t\t\t"), "Tätigkeit"},
        {b("4711\t3\t16.03.2026 07:00\tA\t\t\t\t\t"), "fehlt das Fahrzeug"},
        {b("4711\t3\t16.03.2026 07:00\tA\t\tM\t\t\t"), "fehlt die Nummer"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX\t"), "Menge fehlt"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX\t1.5"), "Dezimalkomma"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX\t1,5\t2"), "Dezimalkomma"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX\t0,00"), "Menge ist 0"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX\t99999999"), "zu groß"},
        {b("4711\t6\t16.03.2026 07:00\tA\tT\t\t\t\t\tX12345678901\t1"), "Artikelnummer"},
        {QByteArray("4711\t4\t16.03.2026 07:00\x01", 24), "Steuerzeichen"},
        {QByteArray("47\x81" "1\t4\t16.03.2026 07:00"), "Windows-1252"},
    };
    for (const auto &f : faelle) {
        const auto z = terminalzeileLesen(7, f.zeile);
        EXPECT_FALSE(z.gelesen()) << f.zeile.toStdString();
        // Only a fragment is compared, so the rest of the wording is free to change; the fragment
        // has to be specific enough to tell one reason from another.
        EXPECT_TRUE(z.grund.contains(QString::fromUtf8(f.grundEnthaelt))) << f.zeile.toStdString() << " -> "
                                                                           << z.grund.toStdString();
        // The parser does not count lines itself: it hands back the number it was given.
        EXPECT_EQ(z.zeile, 7);
        EXPECT_EQ(z.roh, f.zeile) << "the line's bytes are kept for the remainder";
    }
}

// Short, empty and long lines: none ends the reading; CR LF and LF alike;
// numbers are those of the file.
TEST(Terminalsatz, AFileReadsToItsEnd)
{
    // The 5000 characters come after tab 9, behind the object field, so they try the length of the
    // line and not the width of a field.
    const QByteArray lang = "4711\t1\t16.03.2026 08:00\tA\tT\t\t\t\tO\t" + QByteArray(5000, 'x');
    const QByteArray datei = b("4711\t4\t16.03.2026 16:00\r\n") // 1
                             + "\r\n"                           // 2: empty, left out
                             + "ab\n"                           // 3: short, named
                             + lang + "\r\n"                    // 4: long, read whole
                             + "   \n"                          // 5: blanks, left out
                             + b("4712\t4\t17.03.2026 16:30");   // 6: no line end
    const auto zeilen = terminalzeilenLesen(datei);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0].zeile, 1);
    EXPECT_TRUE(zeilen[0].gelesen());
    EXPECT_EQ(zeilen[1].zeile, 3);
    EXPECT_FALSE(zeilen[1].gelesen());
    // "Zeile 3:" is exactly 8 characters; the reason behind it is not compared.
    EXPECT_EQ(vz::stap::terminalfehlerText(zeilen[1]).left(8), u"Zeile 3:");
    EXPECT_EQ(zeilen[2].zeile, 4);
    ASSERT_TRUE(zeilen[2].gelesen()) << "a long line is one line: what follows the object field is not part of a work record";
    // The kept bytes end before the CR LF, so the CR is not part of the record either.
    EXPECT_EQ(zeilen[2].roh, lang);
    EXPECT_EQ(zeilen[3].zeile, 6);
    // The last line counts although no line end closes it.
    ASSERT_TRUE(zeilen[3].gelesen());
    EXPECT_EQ(zeilen[3].satz->persNr, u"4712");
}

} // namespace

namespace {

// The durations' format: a vehicle record names its vehicles by number alone,
// keeps its activity and carries the use's hundredths of an hour in field 10;
// the booking kind is field 2 whole.
TEST(Terminalsatz, DurationsFormat)
{
    using vz::stap::Terminalformat;
    // The duration is in hundredths of an hour, so 150 is an hour and a half and 25 a quarter.
    // Missing or empty means 0, but a comma, a minus sign or a number too large for an int makes
    // the whole line unreadable. In the last case field 6 is empty and field 7 holds "7": a second
    // vehicle does not make up for a missing first one.
    const struct {
        const char *zeile;
        const char *fahrzeuge; // numbers as read, "|" between
        int dauer;
        const char *grund;     // "" when the line reads
    } faelle[] = {
        {"161\t3\t16.03.2026 07:02\tA1\tT1\t161\t7\t\t\t150", "161|7", 150, ""},
        {"161\t3\t16.03.2026 07:02\tA1\tT1\tm12\t\t\t\t25\tmehr", "m12", 25, ""}, // field 10 ends at tab 10
        {"161\t3\t16.03.2026 07:02\tA1\t\t 7 \t\t\t\t", "7", 0, ""},               // empty: no duration
        {"161\t3\t16.03.2026 07:02\tA1\t\t7\t\t\tO1", "7", 0, ""},                 // no tab 9 at all
        {"161\t3\t16.03.2026 07:02\tA1\t\t7\t\t\t\t1,5", "", 0, "Die Dauer \"1,5\" ist keine ganze Zahl von Hundertstelstunden."},
        {"161\t3\t16.03.2026 07:02\tA1\t\t7\t\t\t\t-30", "", 0, "Die Dauer \"-30\" ist keine ganze Zahl von Hundertstelstunden."},
        {"161\t3\t16.03.2026 07:02\tA1\t\t7\t\t\t\t99999999999", "", 0,
         "Die Dauer \"99999999999\" ist keine ganze Zahl von Hundertstelstunden."},
        {"161\t3\t16.03.2026 07:02\tA1\tT1234567890\t7\t\t\t\t", "", 0,
         "Die Tätigkeit \"T1234567890\" ist länger als 10 Zeichen."},
        {"161\t3\t16.03.2026 07:02\tA1\t\t\t7\t\t\t10", "", 0, "Im Fahrzeugsatz fehlt das Fahrzeug."},
    };
    for (const auto &f : faelle) {
        // The format is named here; the calls without a third argument get the clock-times format.
        const auto z = terminalzeileLesen(1, b(f.zeile), Terminalformat::Dauer);
        // The whole text is compared, unlike in the table of bad lines above, and an empty reason
        // stands for a line that reads.
        EXPECT_EQ(z.grund, QString::fromUtf8(f.grund)) << f.zeile;
        // A line that does not read has no record to look into, so its vehicles and duration in
        // the table go unused.
        if (!z.gelesen())
            continue;
        QStringList nummern;
        for (const auto &fz : z.satz->fahrzeuge) {
            // No letter is split off in this format: "m12" stays in the number as written, lower
            // case included, and the kind is left empty.
            EXPECT_TRUE(fz.satzart.isEmpty()) << f.zeile << ": the kind comes from the register";
            nummern.append(fz.nummer);
        }
        EXPECT_EQ(nummern.join(u'|'), QString::fromLatin1(f.fahrzeuge)) << f.zeile;
        EXPECT_EQ(z.satz->dauer, f.dauer) << f.zeile;
    }

    const auto arbeit = terminalzeileLesen(1, b("161\t3\t16.03.2026 07:02\tA1\tT1\t161\t\t\t\t90"), Terminalformat::Dauer);
    ASSERT_TRUE(arbeit.gelesen());
    EXPECT_EQ(arbeit.satz->aartNr, u"T1") << "the vehicle record's activity is kept";
    EXPECT_EQ(arbeit.satz->buchungsart, u"3");
    // the same line in the clock-times format: field 10 means nothing, the first character is the kind
    const auto uhr = terminalzeileLesen(1, b("161\t3x\t16.03.2026 07:02\tA1\tT1\t161\t\t\t\tkeine Zahl"));
    ASSERT_TRUE(uhr.gelesen()) << uhr.grund.toStdString();
    // The bare 161 gets its F again in this format, where the durations format leaves it without a
    // kind.
    EXPECT_EQ(uhr.satz->fahrzeuge.first().schluessel(), u"F161");
    // "keine Zahl" in field 10 would be refused as a duration in the other format; here it is not
    // looked at, and the duration stays 0.
    EXPECT_EQ(uhr.satz->dauer, 0);
    EXPECT_TRUE(uhr.satz->aartNr.isEmpty());
    // The booking kind is the whole of field 2 in this format too, even though only its "3"
    // decides the record type.
    EXPECT_EQ(uhr.satz->buchungsart, u"3x");
}

} // namespace
