// Reading a per-person batch file into a text batch: time rounding and the
// grace rule, the person-days, names and markers, the cost centre of the
// order, vehicle lines with and without kind letter, end lines from
// `ArbeitsEnde`, the end-time walks of work and vehicle lines, durations and
// day figures; lines that do not read are named once and kept for the rest
// file. On both engines: the sources over the tables, the working cursors
// and the rest file.

#include "platform/core/cp1252.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/terminalleser.h"
#include "programs/stapelutil/textstapelkorrektur.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "programs/umgebung/umgebung.h"
#include "tests/programs/gldatentest.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <random>

using namespace vz::db;
using namespace vz::stap;

namespace {

// Gives the bytes a terminal file holds: one byte per character in Windows-1252, so that "ß" or
// "ö" in the tests below is not read as two characters.
QByteArray b(const char *utf8)
{
    return vz::toCp1252(QString::fromUtf8(utf8));
}

const QDate kMo(2026, 3, 16);

// Sources over small maps: persons P1 and P2, order A1 (cost centre K1), A2
// without, activity T1, vehicles F5, M12, F123, cost centre K1, article X.
Terminalquellen quellen()
{
    // Stands in for the tables, so most tests below run without a database. Whatever is not listed
    // here comes back as nullopt and must show up as missing in the batch.
    Terminalquellen q;
    // The inner function holds its own copy of the map, since the parameter is gone once this call
    // returns. It tests contains() first, because a key that is absent must give nullopt and not
    // an empty name.
    const auto aus = [](QMap<QString, QString> m) {
        return [m](const QString &k) { return m.contains(k) ? std::optional<QString>(m.value(k)) : std::nullopt; };
    };
    // Gives both parts of the name apart; the reading joins them to "Meier, Hans".
    q.person = [](const QString &nr) -> std::optional<std::pair<QString, QString>> {
        if (nr == u"P1")
            return std::pair{QStringLiteral("Meier"), QStringLiteral("Hans")};
        if (nr == u"P2")
            return std::pair{QStringLiteral("Abel"), QStringLiteral("Eva")};
        return std::nullopt;
    };
    // The second value is the cost centre. It is empty for A2, so a line on that order shows what
    // happens when the order has none to hand down.
    q.auftrag = [](const QString &nr) -> std::optional<Terminalauftrag> {
        if (nr == u"A1")
            return Terminalauftrag{QStringLiteral("Hecke schneiden"), QStringLiteral("K1")};
        if (nr == u"A2")
            return Terminalauftrag{QStringLiteral("Bank streichen"), QString()};
        return std::nullopt;
    };
    q.taetigkeit = aus({{QStringLiteral("T1"), QStringLiteral("Schneiden")}});
    q.kostenstelle = aus({{QStringLiteral("K1"), QStringLiteral("Grünanlagen")}});
    q.objekt = aus({{QStringLiteral("O1"), QStringLiteral("Stadtpark")}});
    // Looks up kind letter and number as one key. A field "m12" must arrive as M and 12, and a
    // bare "123" as F and 123, or the vehicle is not found.
    q.fahrzeug = [](const QString &art, const QString &nr) -> std::optional<QString> {
        const QString k = art + nr;
        if (k == u"F5" || k == u"M12" || k == u"F123")
            return QStringLiteral("Fahrzeug ") + k;
        return std::nullopt;
    };
    q.leistung = aus({{QStringLiteral("LV1"), QStringLiteral("Pauschale")}});
    q.artikel = aus({{QStringLiteral("X"), QStringLiteral("Schraube")}});
    // Starts from empty duration sources, then sets the day figures alone: eight hours to work,
    // present, and the mark U for each person and date.
    q.dauer = ohneDauerquellen();
    q.dauer.tageszahlen = [](const QString &, const QDate &) {
        Tageszahlen t;
        t.soll = 8;
        t.anwesend = 1;
        t.sonder2 = u'U';
        return std::optional<Tageszahlen>(t);
    };
    return q;
}

// Runs both steps, splitting the bytes into lines and building the batch from them. Without
// further arguments it uses default settings and the small maps above.
Textstapel lesen(const QByteArray &datei, const Terminaleinstellungen &e = {}, const Terminalquellen &q = quellen())
{
    return terminalstapelLesen(terminalzeilenLesen(datei), q, e);
}

// A line as "kind start-end dauer key|name".
QString text(const Textzeile &z)
{
    // An end time that is empty leaves nothing after the dash, so a start line reads "1 07:00- 0
    // |", and a work line "2 07:00-09:30 150 T1|Schneiden".
    return QStringLiteral("%1 %2-%3 %4 %5|%6")
        .arg(z.sa, z.vonuhr, z.bisuhr)
        .arg(z.dauer)
        .arg(z.aartfumaNr, z.aartfumaBez);
}
QStringList texte(const QList<Textzeile> &zeilen)
{
    QStringList out;
    for (const Textzeile &z : zeilen)
        out.append(text(z));
    return out;
}

// A rounding of -5 goes down to the five minutes before, so 07:58 becomes 07:55. The grace rule
// lifts 06:22 to 06:30 where plain rounding gives 06:20, but leaves 06:17 at 06:15. With rounding
// 0, 06:33 stays even under the grace rule.
TEST(Terminalleser, TimeRoundingAndGraceRule)
{
    const struct {
        const char *zeit;
        int runden;
        bool karenz;
        const char *erwartet;
    } faelle[] = {
        {"07:58", -5, false, "07:55"}, {"07:58", 5, false, "08:00"}, {"07:58", 0, false, "07:58"},
        {"06:22", -5, true, "06:30"},  {"06:17", -5, true, "06:15"}, {"06:29", 1, true, "06:30"},
        {"06:31", -5, true, "06:30"},  {"06:22", -5, false, "06:20"}, {"06:33", 0, true, "06:33"},
    };
    for (const auto &f : faelle) {
        // Fresh settings for each case, so that no value of the case before carries over.
        Terminaleinstellungen e;
        e.zeitrunden = f.runden;
        e.karenzregel = f.karenz;
        EXPECT_EQ(terminalzeitRunden(QString::fromLatin1(f.zeit), e), QString::fromLatin1(f.erwartet))
            << f.zeit << " " << f.runden << " " << f.karenz;
    }
}

TEST(Terminalleser, SettingsOfTheReading)
{
    projektumgebung env;
    // Nothing is set yet in the environment, so these are the values an installation without its
    // own settings gets.
    Terminaleinstellungen e = terminaleinstellungen(env);
    EXPECT_EQ(e.zeitrunden, -5) << "the class defaults";
    EXPECT_FALSE(e.karenzregel);
    EXPECT_EQ(e.arbeitsende, u"17:00");
    env.set(QStringLiteral("zeitrunden"), QStringLiteral("15"));
    env.set(QStringLiteral("mobil_karenzregel"), QStringLiteral("1"));
    // Times of five characters follow each other without a separator. The setting is kept as it
    // stands and is only taken apart when a day needs its end.
    env.set(QStringLiteral("ArbeitsEnde"), QStringLiteral("16:0016:30"));
    env.set(QStringLiteral("StandardTätigkeit"), QStringLiteral("LV "));
    e = terminaleinstellungen(env);
    EXPECT_EQ(e.zeitrunden, 15);
    EXPECT_TRUE(e.karenzregel);
    EXPECT_EQ(e.arbeitsende, u"16:0016:30");
    // The blank at the end of "LV " is cut off, otherwise the key would not match the one in a
    // table.
    EXPECT_EQ(e.standardTaetigkeit, u"LV");
}

// One time holds for all days. Several are taken by weekday from Monday on: Wednesday 18 March is
// the third day and gets the third time, 16:20. A Saturday would need a sixth time and falls back
// to the first if there are only five.
TEST(Terminalleser, DefaultEndOfWork)
{
    const QDate mi(2026, 3, 18), sa(2026, 3, 21);
    EXPECT_EQ(standardArbeitsende(QStringLiteral("17:00"), mi), u"17:00");
    EXPECT_EQ(standardArbeitsende(QStringLiteral("16:0016:1016:2016:3016:4016:5017:00"), mi), u"16:20");
    EXPECT_EQ(standardArbeitsende(QStringLiteral("16:0016:1016:2016:3016:40"), sa), u"16:00")
        << "five weekday times on a Saturday: the first";
}

// One person-day with every record type, read in full.
TEST(Terminalleser, APersonDayInFull)
{
    const QByteArray datei = b("P1\t1\t16.03.2026 07:02\tA1\tT1\t\t\t\tO1\r\n"       // work, cost centre from A1
                               "P1\t3\t16.03.2026 07:02\tA1\tT1\tm12\t123\t\t\r\n"   // two vehicles
                               "P1\t1\t16.03.2026 09:31\tA2\t\t\t\tK9\t\r\n"         // no activity, unknown cost centre
                               "P1\t3\t16.03.2026 10:00\tA9\t\tI5\t\t\t\r\n"         // unknown order and vehicle
                               "P1\t6\t16.03.2026 11:00\tA1\tT1\t\t\t\t\tX\t2,5\r\n" // material
                               "P1\t5\t16.03.2026 11:00\tA1\t\t\t\t\t\tLV9\t\r\n"    // service, unknown position
                               "P1\t8\t16.03.2026 05:00\r\n"                       // other type: nothing
                               "P1\t4\t16.03.2026 00:00\r\n"                       // end at 00:00 does not widen
                               "P1\t4\t16.03.2026 15:59\r\n"                       // a second end: the first counts
                               "kaputt\r\n");
    Terminaleinstellungen e;
    // Goes to the service line, which has no activity field filled. The work line without an
    // activity does not take it and is shown as missing instead.
    e.standardTaetigkeit = QStringLiteral("STD");
    const Textstapel s = lesen(datei, e);

    // Asserted, since first() below needs an element.
    ASSERT_EQ(s.personen.size(), 1);
    const Textperson &p = s.personen.first();
    EXPECT_EQ(p.name, u"Meier, Hans");
    // 07:02 rounded down by the default of five minutes.
    EXPECT_EQ(p.vonuhr, u"07:00");
    // 15:59 rounded down. The end at 00:00 would come before the start and is therefore not taken
    // as the end of the person's day.
    EXPECT_EQ(p.bisuhr, u"15:55");
    // The U is the mark that the day figures of quellen() deliver.
    EXPECT_EQ(p.uk, u" /U");
    // The record of type 8 is only counted, it is not an error and leaves no line in the batch.
    EXPECT_EQ(s.andere, 1);
    ASSERT_EQ(s.fehler.size(), 1);
    EXPECT_EQ(s.fehler.first().zeile, 10);

    // A work line ends where the next one begins: 07:00 to 09:30 makes 150 minutes. From 09:30 to
    // midnight it is 14.5 hours or 870 minutes. Both end records keep a line of their own,
    // although only the first closes the work.
    EXPECT_EQ(texte(s.stapel), (QStringList{"1 07:00- 0 |", "2 07:00-09:30 150 T1|Schneiden",
                                            "2 09:30-00:00 870 |>>>>> Fehlt <<<<<", "9 00:00- 0 |",
                                            "9 15:55- 0 |"}))
        << "the second work line ends at the first end line (00:00), counted into the next day";
    // Index 0 is the start line of the day, so the first work line has index 1.
    const Textzeile &w1 = s.stapel[1];
    EXPECT_EQ(w1.auftText, u"Hecke schneiden");
    EXPECT_EQ(w1.kostNr, u"K1") << "the order's cost centre";
    EXPECT_EQ(w1.kostBez, u"Grünanlagen");
    EXPECT_EQ(w1.objeBez, u"Stadtpark");
    // K9 was given in the record but is not in the table. The order's cost centre replaces an
    // empty field only, so the unknown key stays and its name reads as missing.
    EXPECT_EQ(s.stapel[2].kostBez, u">>>>> Fehlt <<<<<");
    EXPECT_EQ(s.stapel[2].auftText, u"Bank streichen");

    // The two vehicles of one record run together until the next vehicle record at 10:00, 180
    // minutes each. "I5" does not start with a known kind letter, so the whole field counts as the
    // number and F is put before it.
    EXPECT_EQ(texte(s.fuma), (QStringList{"3 07:00-10:00 180 M12|Fahrzeug M12", "3 07:00-10:00 180 F123|Fahrzeug F123",
                                          "3 10:00-00:00 840 FI5|>>>>> Fehlt <<<<<"}))
        << "a pair ends together at the next start; the last ends with the day";
    // Order texts and service positions mark a missing entry in capitals, names of activities,
    // vehicles and cost centres do not. The comparison is exact, so both spellings have to stay.
    EXPECT_EQ(s.fuma[2].auftText, u">>>>> FEHLT <<<<<");
    EXPECT_TRUE(s.fuma[0].aartNr.isEmpty()) << "a vehicle record's activity is not kept";

    ASSERT_EQ(s.artikel.size(), 1);
    EXPECT_EQ(s.artikel[0].artiText, u"Schraube");
    // The file writes the quantity with a decimal comma, "2,5".
    EXPECT_DOUBLE_EQ(s.artikel[0].menge, 2.5);
    EXPECT_EQ(s.artikel[0].kostNr, u"K1");
    ASSERT_EQ(s.leistungen.size(), 1);
    EXPECT_EQ(s.leistungen[0].karbText, u">>>>> FEHLT <<<<<");
    EXPECT_EQ(s.leistungen[0].aartNr, u"STD");

    // ist from the work lines only (150 + 870 minutes), against soll 8
    EXPECT_DOUBLE_EQ(p.ist, 17);
    EXPECT_DOUBLE_EQ(p.fehl, 0);
    EXPECT_DOUBLE_EQ(p.saldo, 9);
}

// Days without an end record take `ArbeitsEnde`; work and vehicle lines of
// two persons of one file stay apart.
TEST(Terminalleser, EndTimeWalks)
{
    // P2 opens the file, P1 comes later and in between lies another day of P2. An end time may
    // therefore not be taken from the neighbouring line of the file, but only from the same person
    // and the same day.
    const QByteArray datei = b("P2\t1\t16.03.2026 08:00\tA1\tT1\t\t\t\t\r\n"
                               "P2\t1\t16.03.2026 08:00\tA1\tT1\t\t\t\t\r\n" // same start: ends where the next begins
                               "P2\t3\t16.03.2026 08:00\tA1\t\tF5\t\t\t\r\n"
                               "P2\t3\t16.03.2026 08:00\tA1\t\tM12\t\t\t\r\n"
                               "P2\t3\t16.03.2026 08:00\tA1\t\tF123\t\t\t\r\n" // three at one start
                               "P2\t3\t16.03.2026 12:00\tA1\t\tF5\t\t\t\r\n"
                               "P2\t3\t17.03.2026 07:00\tA1\t\tF5\t\t\t\r\n"   // next day: ends with that day
                               "P1\t1\t16.03.2026 09:00\tA1\tT1\t\t\t\t\r\n"
                               "P1\t3\t16.03.2026 09:00\tA1\t\tF5\t\t\t\r\n"
                               "P2\t4\t16.03.2026 15:00\r\n");
    Terminaleinstellungen e;
    // Monday ends at 16:00, Tuesday at 16:30. This is used for P1 on Monday and for P2 on Tuesday,
    // as neither day has an end record.
    e.arbeitsende = QStringLiteral("16:0016:3017:00");
    const Textstapel s = lesen(datei, e);
    ASSERT_EQ(s.personen.size(), 3);
    // P1 from 09:00 to the default 16:00 makes 420 minutes. Of P2's two lines at 08:00 the first
    // ends at once with 0 minutes, and the second runs to the end record at 15:00. The Tuesday has
    // only a vehicle record, yet gets a start and an end line.
    EXPECT_EQ(texte(s.stapel),
              (QStringList{"1 09:00- 0 |", "2 09:00-16:00 420 T1|Schneiden", "9 16:00- 0 |",        // P1 Monday
                           "1 08:00- 0 |", "2 08:00-08:00 0 T1|Schneiden", "2 08:00-15:00 420 T1|Schneiden",
                           "9 15:00- 0 |",                                                           // P2 Monday
                           "1 07:00- 0 |", "9 16:30- 0 |"}));                                       // P2 Tuesday
    // Separate records with one start do not share the time, unlike two vehicles in one record: F5
    // and M12 get 0 minutes, and F123 as the last runs to 12:00, 240 minutes. The Tuesday record
    // ends at 16:30, 570 minutes, and not at a time of Monday.
    EXPECT_EQ(texte(s.fuma), (QStringList{"3 09:00-16:00 420 F5|Fahrzeug F5",          // P1: its own day's end
                                          "3 08:00-08:00 0 F5|Fahrzeug F5", "3 08:00-08:00 0 M12|Fahrzeug M12",
                                          "3 08:00-12:00 240 F123|Fahrzeug F123", "3 12:00-15:00 180 F5|Fahrzeug F5",
                                          "3 07:00-16:30 570 F5|Fahrzeug F5"}));
    // The end found for each day is kept under person and date, also where it comes from the
    // setting and not from a record.
    EXPECT_EQ(s.tagesende.value(terminaltag(QStringLiteral("P2"), QDate(2026, 3, 17))), u"16:30");
}

// The durations' format (the installation's terminals): sources with order
// A3 (activity T1, object O1), machine 161, vehicle 7 and, with `auchF161`, a
// vehicle 161 too.
Terminalquellen dauerquellen(bool auchF161)
{
    Terminalquellen q = quellen();
    // Copied before q.auftrag is replaced. The new function hands every other order on to this
    // copy; calling q.auftrag itself there would only lead back into the new function.
    const auto auftrag = q.auftrag;
    q.auftrag = [auftrag](const QString &nr) -> std::optional<Terminalauftrag> {
        // Unlike A1, this order also names an activity and an object, the two values which the
        // durations' format fills into empty fields.
        if (nr == u"A3")
            return Terminalauftrag{QStringLiteral("Mähen"), QStringLiteral("K1"), QStringLiteral("T1"),
                                   QStringLiteral("O1")};
        return auftrag(nr);
    };
    // Finds a vehicle by its number alone and tells the kind letter along with the name. With
    // auchF161 the number 161 exists in both kinds and the F entry wins, as it does in the
    // register's order.
    q.fahrzeugNummer = [auchF161](const QString &nr) -> std::optional<Terminalnummernfahrzeug> {
        if (nr == u"161")
            return auchF161 ? Terminalnummernfahrzeug{QStringLiteral("F"), QStringLiteral("Unimog 161")}
                            : Terminalnummernfahrzeug{QStringLiteral("M"), QStringLiteral("Bagger 161")};
        if (nr == u"7")
            return Terminalnummernfahrzeug{QStringLiteral("F"), QStringLiteral("Pritsche 7")};
        return std::nullopt;
    };
    return q;
}

Textstapel dauerLesen(const QByteArray &datei, bool auchF161 = false)
{
    Terminaleinstellungen e;
    // This one switch decides both steps, the format in which the lines are taken apart and the
    // way the batch is built. Both calls get it from the same settings so that they cannot
    // disagree.
    e.terminaldauer = true;
    return terminalstapelLesen(terminalzeilenLesen(datei, terminalformat(e)), dauerquellen(auchF161), e);
}

TEST(Terminalleser, DurationsFormatTakesTheInstallationsRule)
{
    projektumgebung env;
    // Without a value for plz the clock times apply.
    EXPECT_FALSE(terminaleinstellungen(env).terminaldauer);
    // Only 146 turns the durations on. 145 right beside it must not, so the value is compared as a
    // whole and not as a range.
    for (const auto &[plz, dauer] : {std::pair{"146", true}, {"116", false}, {"145", false}}) {
        env.set(QStringLiteral("plz"), QString::fromLatin1(plz));
        const Terminaleinstellungen e = terminaleinstellungen(env);
        EXPECT_EQ(e.terminaldauer, dauer) << plz;
        EXPECT_EQ(terminalformat(e), dauer ? Terminalformat::Dauer : Terminalformat::Uhrzeiten) << plz;
    }
}

// Vehicle records: the number alone, found in the register's order, the
// record's duration on each vehicle, its activity kept, no clock times and no
// end-time walk; work lines, end lines and day figures as everywhere.
TEST(Terminalleser, DurationsFormatVehicleLines)
{
    // The duration is in hundredths of an hour: 150 gives 150 * 60 / 100 = 90 minutes, 25 gives
    // 15, 100 gives 60. An empty field and a line that ends before it both give 0 minutes and are
    // no error. A number that is not in the register, 99, still takes its duration and is kept as
    // F99 with a missing name.
    const struct {
        // The gap in these strings is a real tab that separates the two fields. An editor that
        // turns tabs into blanks would make one field of both.
        const char *fahrzeuge; // fields 6 and 7
        const char *dauer;     // field 10; nullptr: the line ends after field 9
        bool auchF161;
        QStringList erwartet;  // "key|name|minutes"
    } faelle[] = {
        {"161	7", "150", false, {"M161|Bagger 161|90", "F7|Pritsche 7|90"}},
        {"161	7", "150", true, {"F161|Unimog 161|90", "F7|Pritsche 7|90"}}, // a vehicle before the machine
        {"7	", "25", false, {"F7|Pritsche 7|15"}},
        {"7	", "", false, {"F7|Pritsche 7|0"}},
        {"7	", nullptr, false, {"F7|Pritsche 7|0"}},
        {"99	161", "100", false, {"F99|>>>>> Fehlt <<<<<|60", "M161|Bagger 161|60"}},
    };
    for (const auto &f : faelle) {
        // Puts the vehicles into fields 6 and 7 and leaves 8 and 9 empty. The duration then needs
        // one more tab before it, so a nullptr really shortens the line instead of leaving an
        // empty field.
        QByteArray zeile = b("P1\t3\t16.03.2026 07:02\tA3\t\t") + f.fahrzeuge + "\t\t";
        if (f.dauer)
            zeile += QByteArray("\t") + f.dauer;
        const Textstapel s = dauerLesen(zeile + "\r\n" + b("P1\t4\t16.03.2026 15:00\r\n"), f.auchF161);
        // The message is only built when the check fails, so first() is not called on an empty
        // list.
        ASSERT_TRUE(s.fehler.isEmpty()) << zeile.constData() << ": " << s.fehler.first().grund.toStdString();
        QStringList ist;
        for (const Textzeile &z : s.fuma) {
            ist.append(QStringLiteral("%1|%2|%3").arg(z.aartfumaNr, z.aartfumaBez).arg(z.dauer));
            // The end-time walk must not touch these lines, even though an end record at 15:00
            // follows in the file.
            EXPECT_TRUE(z.vonuhr.isEmpty() && z.bisuhr.isEmpty()) << "a use has no clock times";
            // Field 5 is empty in each case, so activity, object and cost centre can only come
            // from order A3.
            EXPECT_EQ(z.aartNr, u"T1") << "the order's activity for the empty field";
            EXPECT_EQ(z.aartBez, u"Schneiden");
            EXPECT_EQ(z.objeNr, u"O1");
            EXPECT_EQ(z.objeBez, u"Stadtpark");
            EXPECT_EQ(z.kostNr, u"K1");
            EXPECT_EQ(z.sa, u"3");
            EXPECT_EQ(z.saText, u"Fzg. Buch.");
        }
        EXPECT_EQ(ist, f.erwartet) << zeile.constData();
        ASSERT_EQ(s.personen.size(), 1);
        // The record's time 07:02 is rounded for the person's day, although it does not appear on
        // the vehicle line.
        EXPECT_EQ(s.personen[0].vonuhr, u"07:00") << "the record still makes the person-day";
    }

    // two uses of one day keep their own minutes, in the file's order, whatever their times
    const Textstapel s = dauerLesen(b("P1\t3\t16.03.2026 09:00\tA3\t\t7\t\t\t\t200\r\n"
                                      "P1\t1\t16.03.2026 07:00\tA3\t\t\t\t\t\r\n"
                                      "P1\t3\t16.03.2026 08:00\tA3\tT2\t161\t\t\t\t50\r\n"));
    // 200 hundredths are 120 minutes and 50 are 30. The use at 09:00 stays before the one at
    // 08:00, because these lines are not sorted by time.
    EXPECT_EQ(texte(s.fuma), (QStringList{"3 - 120 F7|Pritsche 7", "3 - 30 M161|Bagger 161"}));
    // The order would offer T1. The unknown T2 from the record is kept all the same and shown with
    // a missing name.
    EXPECT_EQ(s.fuma[1].aartNr, u"T2") << "an activity given is kept";
    EXPECT_EQ(s.fuma[1].aartBez, u">>>>> Fehlt <<<<<");
    // No end record exists, so the default end 17:00 closes the line: ten hours or 600 minutes.
    EXPECT_EQ(texte(s.stapel), (QStringList{"1 07:00- 0 |", "2 07:00-17:00 600 T1|Schneiden", "9 17:00- 0 |"}))
        << "work lines end and count as everywhere";
    EXPECT_DOUBLE_EQ(s.personen[0].ist, 10) << "vehicle minutes are not the person's hours";
}

// Persons not in `pers` by their booking kind; the order's activity and
// object only for empty fields and only from an order found.
TEST(Terminalleser, DurationsFormatNamesAndTheOrdersDefaults)
{
    const Textstapel s = dauerLesen(b("P9\t3\t16.03.2026 07:00\tA3\t\t7\t\t\t\t10\r\n"
                                      "P8\t1\t16.03.2026 07:00\tA3\t\t\t\t\t\r\n"
                                      "P7\t31\t16.03.2026 07:00\tA3\t\t7\t\t\t\t10\r\n"
                                      "P1\t1\t16.03.2026 07:00\tA3\tT2\t\t\tK9\tO2\r\n"
                                      "P1\t1\t16.03.2026 08:00\tA9\t\t\t\t\t\r\n"
                                      "P1\t1\t16.03.2026 09:00\t\t\t\t\t\t\r\n"
                                      "P1\t6\t16.03.2026 10:00\tA3\t\t\t\t\t\tX\t1\r\n"));
    // Collected in the order of the batch, which the next check compares too: the names decide it
    // here, and P8 and P7 with equal names stay as in the file.
    QStringList namen;
    for (const Textperson &p : s.personen)
        namen.append(p.persNr + u'|' + p.name);
    // Only type 3 makes a stranger a vehicle booking. Type 31 does not, although it begins with a
    // 3, so P7 is named like P8.
    EXPECT_EQ(namen, (QStringList{"P9|Fahrzeug buchung", "P8|Fehlt!!", "P7|Fehlt!!", "P1|Meier, Hans"}));

    QStringList arbeit;
    for (const Textzeile &z : s.stapel)
        if (z.sa == u"2" && z.persNr == u"P1")
            arbeit.append(QStringList{z.aartfumaNr, z.aartfumaBez, z.kostNr, z.objeNr, z.objeBez}.join(u'|'));
    // The order's values fill empty fields only: the unknown T2 and O2 are kept rather than
    // replaced by T1 and O1, and K9 stays too. With the unknown order A9, or with none, the fields
    // remain empty.
    EXPECT_EQ(arbeit, (QStringList{"T2|>>>>> Fehlt <<<<<|K9|O2|>>>>> Fehlt <<<<<", // given: kept
                                   "|>>>>> Fehlt <<<<<|||",                       // order not found: nothing
                                   "|>>>>> Fehlt <<<<<|||"}));                    // no order
    ASSERT_EQ(s.artikel.size(), 1);
    // Material lines take the order's activity and object in the same way as work lines do.
    EXPECT_EQ(s.artikel[0].aartNr, u"T1");
    EXPECT_EQ(s.artikel[0].objeNr, u"O1");

    // the clock-times format leaves them empty and names a stranger as ever
    const Textstapel u = lesen(b("P9\t3\t16.03.2026 07:00\tA3\t\t7\t\t\t\r\n"
                                 "P9\t1\t16.03.2026 08:00\tA3\t\t\t\t\t\r\n"),
                               {}, dauerquellen(false));
    // Three exclamation marks here and two in the durations' format, and a vehicle record makes no
    // difference. The exact text is compared, so the two must not be merged.
    EXPECT_EQ(u.personen[0].name, u"Fehlt!!!");
    // Index 1 is the work line behind the start line. A3 does name T1 and O1, so an empty field
    // shows that this format does not use them.
    EXPECT_TRUE(u.stapel[1].aartfumaNr.isEmpty());
    EXPECT_TRUE(u.stapel[1].objeNr.isEmpty());
}

TEST(Terminalleser, DurationLessTheDayModelsPause)
{
    Dauerquellen q = ohneDauerquellen();
    // Only P1 has a day model. A nullopt means that no pause is looked up at all, so the 30
    // minutes below are not taken off for P2.
    q.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) -> std::optional<Pausenregeln> {
        if (pers == u"P1")
            return Pausenregeln{QStringLiteral("MITTAG"), QString()};
        return std::nullopt;
    };
    q.pause = [](const Pausenregeln &, const QString &, const QString &) { return 30.0; };
    Textzeile z;
    z.persNr = QStringLiteral("P1");
    z.vonuhr = QStringLiteral("22:00");
    z.bisuhr = QStringLiteral("06:00");
    // An end before the start lies on the next day: 22:00 to 06:00 is 8 hours or 480 minutes, less
    // 30 makes 450.
    EXPECT_DOUBLE_EQ(textzeileDauer(z, q), 450) << "480 over midnight less the pause";
    z.persNr = QStringLiteral("P2");
    EXPECT_DOUBLE_EQ(textzeileDauer(z, q), 480) << "no day model: no pause";

    Textperson p;
    p.persNr = QStringLiteral("P1");
    p.soll = 8;
    Textzeile a;
    a.persNr = QStringLiteral("P1");
    a.dauer = 500;
    // 500 minutes are 8.333 hours and are rounded to two places. Above the 8 to work nothing is
    // missing, and the balance is 0.33.
    istzeitermitteln(p, {a});
    EXPECT_DOUBLE_EQ(p.ist, 8.33);
    EXPECT_DOUBLE_EQ(p.fehl, 0);
    EXPECT_DOUBLE_EQ(p.saldo, 0.33);
    a.dauer = 300;
    // The same person is computed again with 300 minutes, 5 hours. The figures are set anew and
    // not added to those of the first call, otherwise nothing would be missing here.
    istzeitermitteln(p, {a});
    EXPECT_DOUBLE_EQ(p.fehl, 3);
    EXPECT_DOUBLE_EQ(p.saldo, -3);
}

// ---- fuzzing: mutated terminal files never crash; every bad line is named
// once and kept whole; every good line is in the batch

const QList<QByteArray> &gueltigeZeilen(Terminalformat format)
{
    // One line per record type, plus one with an unknown person whose number is not plain ASCII.
    // The test counts by the parser's verdict, so a line added here needs no matching number
    // elsewhere.
    static const QList<QByteArray> z = {
        b("P1\t1\t16.03.2026 07:00\tA1\tT1\t\t\tK1\tO1"), b("P1\t3\t16.03.2026 07:00\tA1\tT1\tm12\t123\t\t"),
        b("P1\t4\t16.03.2026 16:00"),                      b("P1\t5\t16.03.2026 11:00\tA1\t\t\t\t\t\tLV1\t"),
        b("P1\t6\t16.03.2026 11:00\tA1\tT1\t\t\t\t\tX\t2,5"), b("P2\t1\t17.03.2026 06:22\tA2\tT1\t\t\t\t"),
        b("Pß\t4\t17.03.2026 15:00"),
    };
    // the durations' format: vehicles by number, a duration, activity and object from the order
    static const QList<QByteArray> dauer = z + QList<QByteArray>{
        b("P1\t3\t16.03.2026 07:00\tA3\t\t161\t7\t\t\t150"), b("P9\t3\t16.03.2026 08:00\tA3\tT1\t99\t\tK1\t\t25"),
        b("P1\t1\t16.03.2026 09:00\tA3\t\t\t\t\t"),          b("P1\t3\t17.03.2026 07:00\tA1\t\t7\t\t\t"),
    };
    // Both lists are static, so the reference stays valid for the caller. The durations' list
    // contains the common lines too.
    return format == Terminalformat::Dauer ? dauer : z;
}

// Works on its own copy and changes one thing. A replacement whose search text is not in the line
// leaves it as it is, so some lines come back unchanged and count as good ones.
QByteArray mutieren(QByteArray z, std::mt19937 &zufall)
{
    // Draws from 0 to n - 1, so n must be at least 1. This is why an empty line gets position 0
    // without a draw, and why cutting uses the size plus one.
    const auto wahl = [&zufall](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(zufall)); };
    const int stelle = z.isEmpty() ? 0 : wahl(int(z.size()));
    switch (wahl(11)) {
    case 0: // a byte anywhere, also control characters and undefined code points
        // The byte may also be a line feed, which makes two lines out of one. The number of lines
        // in the finished file can therefore differ from the number put in.
        if (!z.isEmpty())
            z[stelle] = char(wahl(256));
        break;
    case 1: { // a tab missing
        // Searches from the chosen position on. If no tab follows, the line stays as it is.
        const qsizetype t = z.indexOf('\t', stelle);
        if (t >= 0)
            z.remove(t, 1);
        break;
    }
    case 2: // a tab extra
        z.insert(stelle, '\t');
        break;
    case 3: // huge
        // Between 300 and 70299 equal letters, far longer than any field of a usual line.
        z.insert(stelle, QByteArray(wahl(70000) + 300, char('a' + wahl(26))));
        break;
    case 4: // cut short, empty included
        // Any length from 0 to the full one, so the line may also vanish or stay whole.
        z.truncate(wahl(int(z.size()) + 1));
        break;
    case 5: // a bad date
        // Once a day that does not exist in the calendar, once a real day with the wrong
        // separators.
        z.replace("16.03.2026", wahl(2) ? "31.02.2026" : "16-03-2026");
        break;
    case 6: // a bad time
        z.replace("07:00", wahl(2) ? "24:00" : "7:0");
        break;
    case 7: // a bad quantity
        // One third "0", the rest split evenly between a decimal point instead of the comma and a
        // number in exponent form.
        z.replace("2,5", wahl(3) == 0 ? "0" : wahl(2) ? "2.5" : "1e9");
        break;
    case 8: // another code page's bytes
        // The two bytes of "ß" in UTF-8 take the place of every P, so the person number turns into
        // characters no table knows.
        z.replace("P", "\xc3\x9f");
        break;
    case 9: // a bad duration
        z.replace("150", wahl(2) ? "1,5" : "-15");
        break;
    default: // a CR in the middle
        z.insert(stelle, '\r');
        break;
    }
    return z;
}

// Only carries the format as parameter. The tests work on the small maps and need no database.
class TerminallesenMutiert : public ::testing::TestWithParam<Terminalformat> {};

TEST_P(TerminallesenMutiert, MutatedFilesReadSafely)
{
    // A fixed seed, so that a failing run can be repeated with the same standard library. The
    // distributions may draw differently in another one, and the run number in a message then
    // means another file.
    std::mt19937 zufall(20261230);
    vz::test::TempDir restordner;
    Terminaleinstellungen e;
    e.terminaldauer = GetParam() == Terminalformat::Dauer;
    const Terminalquellen q = e.terminaldauer ? dauerquellen(false) : quellen();
    const QList<QByteArray> &gueltig = gueltigeZeilen(GetParam());
    for (int lauf = 0; lauf < 300; ++lauf) {
        QList<QByteArray> zeilen;
        // One to twelve lines per file, about half of them changed.
        const int anzahl = 1 + int(zufall() % 12);
        for (int i = 0; i < anzahl; ++i) {
            QByteArray z = gueltig[zufall() % gueltig.size()];
            if (zufall() % 2)
                z = mutieren(z, zufall);
            zeilen.append(z);
        }
        QByteArray datei;
        // Line ends are mixed within one file, as the reader has to accept both.
        for (const QByteArray &z : zeilen)
            datei += z + (zufall() % 2 ? "\r\n" : "\n");
        // Parsed apart from the reading, because the checks below need the verdict on each line
        // and the batch made from just these lines.
        const QList<Terminalzeile> gelesen = terminalzeilenLesen(datei, terminalformat(e));
        const Textstapel s = terminalstapelLesen(gelesen, q, e);

        // what each line became, by the parser's verdict
        int arbeit = 0, fahrzeuge = 0, leistungen = 0, material = 0, ende = 0, andere = 0;
        QList<int> schlecht;
        for (const Terminalzeile &z : gelesen) {
            // Comes before any access to z.satz, which holds a record only for a line that was
            // read.
            if (!z.gelesen()) {
                schlecht.append(z.zeile);
                continue;
            }
            switch (z.satz->art) {
            case Terminalsatzart::Arbeit: ++arbeit; break;
            // A record with two vehicles makes two lines in the batch, so the vehicles are counted
            // and not the records.
            case Terminalsatzart::Fahrzeug: fahrzeuge += int(z.satz->fahrzeuge.size()); break;
            case Terminalsatzart::Leistung: ++leistungen; break;
            case Terminalsatzart::Material: ++material; break;
            case Terminalsatzart::Ende: ++ende; break;
            case Terminalsatzart::Andere: ++andere; break;
            }
        }
        QList<int> benannt;
        for (const Terminalzeile &z : s.fehler) {
            benannt.append(z.zeile);
            EXPECT_FALSE(z.grund.isEmpty());
            EXPECT_TRUE(datei.contains(z.roh)) << "the line is kept whole for the rest file";
        }
        // Compares the line numbers as lists, so a line that is missing, doubled or out of order
        // fails.
        EXPECT_EQ(benannt, schlecht) << "lauf " << lauf << ": every bad line named once, in file order";
        // and each of them in the rest file, as it was
        auto rest = restzeilenSchreiben(restordner.path() + u'/', QStringLiteral("Fuzz.txt"), s.fehler);
        ASSERT_TRUE(rest.ok());
        // Without a bad line no file is written and the name comes back empty.
        if (!rest->isEmpty()) {
            QFile r(restordner.file(*rest));
            ASSERT_TRUE(r.open(QIODevice::ReadOnly));
            QByteArray erwartet;
            for (const Terminalzeile &z : gelesen)
                if (!z.gelesen())
                    erwartet += z.roh + "\r\n";
            EXPECT_EQ(r.readAll(), erwartet) << "lauf " << lauf;
            // Removed before the next run, so the folder does not fill up over the 300 runs.
            r.remove();
        }
        const auto art = [&s](const char *sa) {
            return int(std::count_if(s.stapel.cbegin(), s.stapel.cend(), [sa](const Textzeile &z) { return z.sa == QLatin1String(sa); }));
        };
        EXPECT_EQ(art("2"), arbeit) << "lauf " << lauf;
        EXPECT_EQ(int(s.fuma.size()), fahrzeuge) << "lauf " << lauf;
        EXPECT_EQ(int(s.leistungen.size()), leistungen);
        EXPECT_EQ(int(s.artikel.size()), material);
        EXPECT_EQ(s.andere, andere);
        EXPECT_EQ(art("1"), int(s.personen.size())) << "one start line per person-day";
        // Not an equality: a day without an end record gets an end line too, while every end
        // record brings its own.
        EXPECT_GE(art("9"), ende);
        // every non-empty line is accounted for: read or named
        int nichtLeer = 0;
        // Counted from the finished bytes and not from the lines put in, as a mutation may have
        // added a line feed or emptied a line. The piece after the last line feed is empty and
        // does not count.
        for (const QByteArray &z : datei.split('\n')) {
            QByteArray t = z;
            if (t.endsWith('\r'))
                t.chop(1);
            // True as soon as one character is not a blank. Empty lines and lines of blanks alone
            // are passed over by the reader without an error.
            if (t.count(' ') != t.size())
                ++nichtLeer;
        }
        EXPECT_EQ(int(gelesen.size()), nichtLeer) << "lauf " << lauf;
    }
}

INSTANTIATE_TEST_SUITE_P(Formate, TerminallesenMutiert,
                         ::testing::Values(Terminalformat::Uhrzeiten, Terminalformat::Dauer),
                         [](const ::testing::TestParamInfo<Terminalformat> &i) {
                             // The framework accepts only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return i.param == Terminalformat::Dauer ? std::string("Dauer") : std::string("Uhrzeiten");
                         });

// ---- on both engines: the sources, the cursors and the rest file

class TerminallesenDaten : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, as the caller keeps only the pointer. The last three tables are needed for
        // saving a batch, the others are those the sources look up.
        static const QByteArray text =
            vz::test::dictionaryTables({"pers", "auftkopf", "aart", "kost", "obje", "fuma", "karb", "arti", "stapko",
                                        "stappo", "vrinfo"});
        return text.constData();
    }
    void SetUp() override
    {
        GlDatenTest::SetUp();
        // As the base SetUp can skip or fail without ending this one, the session is not touched
        // in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        // The order's text contains a line break and the machine's first name part ends with a
        // blank. The test below expects "Hecke schneiden" and "Bagger klein", each with a single
        // blank.
        for (const char *sql :
             {"INSERT INTO {pers} (\"pers_nr\", \"name1\", \"name2\") VALUES ('P1', 'Meier', 'Hans')",
              "INSERT INTO {auftkopf} (\"auft_nr\", \"auft_text\", \"kost_nr\") VALUES ('A1', 'Hecke\r\nschneiden', 'K1')",
              "INSERT INTO {aart} (\"aart_nr\", \"bez\") VALUES ('T1', 'Schneiden')",
              "INSERT INTO {kost} (\"kost_nr\", \"bez\") VALUES ('K1', 'Grünanlagen')",
              "INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('M', '12', 'Bagger ', 'klein')",
              "INSERT INTO {arti} (\"arti_nr\", \"bez\") VALUES ('X', 'Schraube')"}) {
            auto n = sitzung->execute(Query(QString::fromUtf8(sql)));
            ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
        }
    }
    // Reads a working cursor from the first row to the last and joins the chosen fields of each
    // row with a bar. Values are trimmed, so padding does not count. This moves the cursor, which
    // then stands behind its last row.
    QStringList zeilen(QLatin1StringView alias, const QStringList &felder)
    {
        QStringList out;
        Cursor *c = sitzung->cursor(QString(alias));
        EXPECT_NE(c, nullptr);
        // The expectation above does not end the function, so a missing cursor has to be caught
        // before it is used.
        if (!c)
            return out;
        // A failing step ends the loop as well. The rows are then short, and the comparison in the
        // test shows it.
        for (Status st = c->first(); st && !c->eof(); st = c->skip()) {
            QStringList teile;
            for (const QString &f : felder)
                teile.append(c->value(f).toString().trimmed());
            out.append(teile.join(u'|'));
        }
        return out;
    }
    Session *sitzung = nullptr;
    vz::test::TempDir dat;
};

TEST_P(TerminallesenDaten, AFileIntoTheCursorsAndItsRest)
{
    const QString ordner = dat.path() + u'/';
    // The third line of the file: a day that does not exist in the calendar. As it is P1's only
    // end record, the default end 17:00 applies to his work line.
    const QByteArray kaputt = b("P1\t4\t31.02.2026 16:00");
    QFile f(ordner + QStringLiteral("Meier_Hans.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b("P1\t1\t16.03.2026 07:00\tA1\tT1\t\t\t\t\r\n"
              "P1\t3\t16.03.2026 07:00\tA1\t\tm12\t\t\t\r\n")
            + kaputt + "\r\n" + b("P1\t6\t16.03.2026 08:00\tA1\tT1\t\t\t\t\tX\t3\r\nP9\t4\t16.03.2026 12:00\r\n"
                                     "P1\t7\t16.03.2026 13:00\r\nP1\t8\t16.03.2026 13:00\r\n"));
    // Closed before the reading, so that all lines are on the disk.
    f.close();

    // The reading fills these cursors and does not create them, so this has to come first.
    ASSERT_TRUE(textstapelcursorAnlegen(*sitzung).ok());
    const Terminalquellen q = terminalquellen(*sitzung, ohneDauerquellen());
    auto s = terminaldateiLesen(*sitzung, ordner, QStringLiteral("Meier_Hans.txt"), q, {}, true);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    // P9 has only an end record, so his day begins and ends at 12:00. The day of P1 reaches to the
    // material record at 08:00, as the default end does not widen it.
    EXPECT_EQ(zeilen(kCurPersonen, {"pers_nr", "name", "vonuhr", "bisuhr"}),
              (QStringList{"P9|Fehlt!!!|12:00|12:00", "P1|Meier, Hans|07:00|08:00"}));
    // The records of types 7 and 8 at 13:00 leave no trace here. P9 gets a start and an end line
    // without any work between them.
    EXPECT_EQ(zeilen(kCurTextStapel, {"sa", "vonuhr", "bisuhr", "dauer", "auft_text", "aartfuma_bez", "kost_bez"}),
              (QStringList{"1|07:00||0|||", "2|07:00|17:00|600|Hecke schneiden|Schneiden|Grünanlagen", "9|17:00||0|||",
                           "1|12:00||0|||", "9|12:00||0|||"}));
    EXPECT_EQ(zeilen(kCurTextFuma, {"aartfuma_nr", "aartfuma_bez", "bisuhr"}), QStringList{"M12|Bagger klein|17:00"});
    EXPECT_EQ(zeilen(kCurArtikel, {"auft_nr", "arti_text", "menge", "kost_nr"}), QStringList{"A1|Schraube|3|K1"});
    // One row per person and day with the end that was used: 17:00 from the setting for P1, 12:00
    // from the record for P9.
    EXPECT_EQ(zeilen(kCurDatum, {"pers_nr", "biszeit"}), (QStringList{"P1|17:00", "P9|12:00"}));
    // The parts of the message are separated by CR. The first is a heading, the second names the
    // line.
    EXPECT_EQ(terminalfehlerMeldung(*s).section(u'\r', 1), u"Zeile 3: Das Datum \"31.02.2026\" ist kein Datum TT.MM.JJJJ.");
    {
        QFile log(folder().folder() + QStringLiteral("/LOGBUCH.BIN"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(vz::fromCp1252(log.readAll()).contains(
            u"Buchungsstapel Meier_Hans.txt: 2 Sätze einer anderen Satzart übergangen."))
            << "other record types are counted in the log book";
    }

    // the rest: the line as it was, in a file of its own
    auto rest = restzeilenSchreiben(ordner, QStringLiteral("Meier_Hans.txt"), s->fehler);
    ASSERT_TRUE(rest.ok());
    EXPECT_TRUE(rest->startsWith(u"Meier_Hans_rest")) << rest->toStdString();
    EXPECT_TRUE(rest->endsWith(u".txt"));
    // The eight characters after "_rest" change from call to call, so only the length of the name
    // is compared.
    EXPECT_EQ(rest->size(), QStringLiteral("Meier_Hans_rest12345678.txt").size());
    QFile r(ordner + *rest);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), kaputt + "\r\n");
    EXPECT_EQ(*restzeilenSchreiben(ordner, QStringLiteral("Meier_Hans.txt"), {}), QString()) << "nothing to keep";

    // a file that cannot be read leaves the cursors as they are
    auto fehlt = terminaldateiLesen(*sitzung, ordner, QStringLiteral("Nicht_da.txt"), q, {}, true);
    ASSERT_FALSE(fehlt.ok());
    EXPECT_EQ(fehlt.error().text, u"Fehler beim Öffnen des Buchungsstapels");
    // The two rows of the reading before are still there, so the file is opened before the cursors
    // are emptied.
    EXPECT_EQ(zeilen(kCurPersonen, {"pers_nr"}).size(), 2);

    // a typed name that leads out of the folder is neither read nor written
    QDir(ordner).mkpath(QStringLiteral("unter"));
    for (const char *name : {"../Meier_Hans.txt", "unter/../Meier_Hans.txt", "/etc/passwd", "C:Meier_Hans.txt"}) {
        auto raus = terminaldateiLesen(*sitzung, ordner + QStringLiteral("unter/"), QString::fromLatin1(name), q, {}, true);
        ASSERT_FALSE(raus.ok()) << name;
        // This longer text tells a refused name from a file that does not open.
        EXPECT_TRUE(raus.error().text.startsWith(u"Fehler beim Öffnen des Buchungsstapels: der Dateiname")) << name;
        EXPECT_FALSE(restzeilenSchreiben(ordner + QStringLiteral("unter/"), QString::fromLatin1(name), s->fehler).ok())
            << name;
    }
    // Counts in the upper folder, where a rest file written through "../" would have landed.
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*_rest*")}, QDir::Files).size(), 1) << "only the first rest file";
    EXPECT_EQ(zeilen(kCurPersonen, {"pers_nr"}).size(), 2);
}

// A file's keys are read by lists, and cursors holding a reading are emptied
// by their record numbers at once, not walked row by row: a file of a
// thousand lines and 300 orders takes few more statements than one of a
// line, and a small file read onto a thousand rows hardly more than onto
// empty cursors.
TEST_P(TerminallesenDaten, ReadingOntoFilledCursorsEmptiesThemAtOnce)
{
    const QString ordner = dat.path() + u'/';
    QByteArray gross;
    // Twenty lines a day over 50 days from 2 March on, from 06:00 in steps of 20 minutes up to
    // 12:20. The order number runs through B0 to B299 and starts over, so each order is named by
    // three or four lines.
    for (int i = 0; i < 1000; ++i)
        gross += b("P1\t1\t") + QDate(2026, 3, 2).addDays(i / 20).toString(u"dd.MM.yyyy").toLatin1() + ' '
                 + QTime(6, 0).addSecs(60 * 20 * (i % 20)).toString(u"HH:mm").toLatin1() + "\tB"
                 + QByteArray::number(i % 300) + b("\tT1\t\t\t\t\r\n");
    // 300 orders, each named by the file
    QList<RowValues> auftraege;
    for (int i = 0; i < 300; ++i)
        auftraege.append({{QStringLiteral("auft_nr"), QStringLiteral("B%1").arg(i)},
                          {QStringLiteral("auft_text"), QStringLiteral("Auftrag %1").arg(i)}});
    // Inserted in one go, before any statement is counted.
    VZ_ASSERT_OK(insertRows(sitzung->database(), *sitzung->tableDef(QStringLiteral("auftkopf")), auftraege));
    for (const auto &[name, inhalt] : {std::pair{"Gross.txt", gross}, {"Klein.txt", b("P1\t4\t16.03.2026 12:00\r\n")}}) {
        QFile f(ordner + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    ASSERT_TRUE(textstapelcursorAnlegen(*sitzung).ok());
    const auto lesen = [&](const char *name) {
        // Made anew for each reading, so no key known from an earlier file saves a statement. The
        // count starts after this line and covers the reading alone.
        const Terminalquellen q = terminalquellen(*sitzung, ohneDauerquellen());
        const quint64 vorher = sitzung->connection().statementCount();
        auto s = terminaldateiLesen(*sitzung, ordner, QString::fromLatin1(name), q, {}, true);
        EXPECT_TRUE(s.ok()) << name;
        return sitzung->connection().statementCount() - vorher;
    };
    // The order of the three readings matters: the small file onto empty cursors gives the
    // measure, the large one fills them, and the small one again shows what emptying costs.
    const quint64 leer = lesen("Klein.txt");
    const quint64 tausend = lesen("Gross.txt");
    // The limit is relative to the small file, so it holds for both engines. One statement per
    // order would add 300 and break it.
    EXPECT_LT(tausend, leer + 60) << "the 300 orders are read by a list, not one statement each (" << tausend << ")";
    EXPECT_EQ(zeilen(kCurTextStapel, {"auft_text"}).count(QStringLiteral("Auftrag 299")), 3);
    // 1000 work lines and a start and an end line for each of 50 days make 1100 rows. Without this
    // the next measurement would prove nothing.
    ASSERT_GT(zeilen(kCurTextStapel, {"sa"}).size(), 1000);
    const quint64 voll = lesen("Klein.txt");
    EXPECT_LT(voll, leer + 12) << leer << " statements onto empty cursors, " << voll << " onto a thousand rows";
    // Only the small file's two lines are left, nothing remains of the rows before.
    EXPECT_EQ(zeilen(kCurTextStapel, {"sa", "vonuhr"}), (QStringList{"1|12:00", "9|12:00"}));
}

// The installation of the durations: the sources find a vehicle by its
// number (a vehicle before a machine of the same number) and the order's
// activity and object; reading writes no batch, however often; saving the new
// batch makes exactly one automatic machine batch of the machine's lines.
TEST_P(TerminallesenDaten, TheDurationsInstallationsFileAndItsMachineBatch)
{
    // Turns on the durations' format, which terminaleinstellungen reads from the environment
    // below.
    env.set(QStringLiteral("plz"), QStringLiteral("146"));
    // 161 exists only as a machine, 162 as machine and as vehicle. The 41 in vrinfo is the batch
    // number the saving further down starts from.
    for (const char *sql :
         {"INSERT INTO {auftkopf} (\"auft_nr\", \"auft_text\", \"kost_nr\", \"aart_nr\", \"obje_nr\") "
          "VALUES ('A3', 'Mähen', 'K1', 'T1', 'O1')",
          "INSERT INTO {obje} (\"obje_nr\", \"bez\") VALUES ('O1', 'Stadtpark')",
          "INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('M', '161', 'Bagger', '161')",
          "INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('M', '162', 'Walze', '')",
          "INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('F', '162', 'Unimog', '')",
          "INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\", \"bez2\") VALUES ('F', '7', 'Pritsche', '')",
          "INSERT INTO {vrinfo} (\"stapko_nr\") VALUES (41)"})
        VZ_ASSERT_OK(sitzung->execute(Query(QString::fromUtf8(sql))));
    const QString ordner = dat.path() + u'/';
    QFile f(ordner + QStringLiteral("Meier_Hans.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two uses of machine 161 on two days, 150 and 40 hundredths of an hour, which is 90 and 24
    // minutes. The others belong to vehicles and must not reach the machine batch.
    f.write(b("P1\t1\t16.03.2026 07:00\tA3\t\t\t\t\t\r\n"
              "P1\t3\t16.03.2026 07:00\tA3\t\t161\t7\t\t\t150\r\n"
              "P1\t3\t16.03.2026 10:00\tA3\t\t162\t\t\t\t25\r\n"
              "P1\t3\t17.03.2026 08:00\tA3\t\t161\t\t\t\t40\r\n"
              "P9\t3\t17.03.2026 09:00\tA3\t\t7\t\t\t\t10\r\n"));
    f.close();

    ASSERT_TRUE(textstapelcursorAnlegen(*sitzung).ok());
    const Terminaleinstellungen e = terminaleinstellungen(env);
    ASSERT_TRUE(e.terminaldauer);
    // Read twice onto the same cursors, as a clerk may open a file again. The checks afterwards
    // would show doubled rows or a batch written by the reading.
    for (int mal = 0; mal < 2; ++mal) {
        const Terminalquellen q = terminalquellen(*sitzung, ohneDauerquellen());
        auto s = terminaldateiLesen(*sitzung, ordner, QStringLiteral("Meier_Hans.txt"), q, e, true);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        ASSERT_TRUE(s->fehler.isEmpty()) << s->fehler.first().grund.toStdString();
    }
    // 162 is found as F162 Unimog and not as the machine Walze, since a vehicle goes before a
    // machine of the same number. Both time fields stay empty, and activity and object come from
    // order A3.
    EXPECT_EQ(zeilen(kCurTextFuma, {"pers_nr", "aartfuma_nr", "aartfuma_bez", "vonuhr", "bisuhr", "dauer", "aart_nr",
                                    "aart_bez", "obje_nr"}),
              (QStringList{"P1|M161|Bagger 161|||90|T1|Schneiden|O1", "P1|F7|Pritsche|||90|T1|Schneiden|O1",
                           "P1|F162|Unimog|||15|T1|Schneiden|O1", "P1|M161|Bagger 161|||24|T1|Schneiden|O1",
                           "P9|F7|Pritsche|||6|T1|Schneiden|O1"}));
    // P9 is not in the table and has only vehicle records, so he is named as a vehicle booking. P1
    // appears once for each of his two days.
    EXPECT_EQ(zeilen(kCurPersonen, {"pers_nr", "name"}),
              (QStringList{"P9|Fahrzeug buchung", "P1|Meier, Hans", "P1|Meier, Hans"}));
    EXPECT_EQ(zeilen(kCurTextStapel, {"sa", "vonuhr", "bisuhr", "aartfuma_nr", "obje_nr"}).mid(0, 3),
              (QStringList{"1|07:00|||", "2|07:00|17:00|T1|O1", "9|17:00|||"}));
    // Gives the first value of the first row as a number, or -1 if the query fails or finds
    // nothing, so a failure cannot pass for a count of 0. It serves for reading a stored number as
    // well.
    const auto anzahl = [this](const char *sql) {
        auto r = sitzung->query(Query(QString::fromUtf8(sql)));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.first().value(0).toInt() : -1;
    };
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {stapko}"), 0) << "reading, twice, writes no batch";
    EXPECT_EQ(anzahl("SELECT stapko_nr FROM {vrinfo}"), 41) << "nor draws a number";

    // the new batch saved: the machine's two lines go to one batch of their own
    auto x = textstapelAusCursorn(*sitzung);
    ASSERT_TRUE(x.ok()) << x.error().text.toStdString();
    // The number is given by the test as the one already drawn, the 41 that stands in vrinfo.
    x->nummer = 41;
    x->neu = true;
    x->ascstapel = QStringLiteral("Meier_Hans.txt");
    x->datordner = ordner;
    auto erg = textstapelSpeichern(*sitzung, *x);
    ASSERT_TRUE(erg.ok()) << erg.error().text.toStdString();
    // The number after 41 is drawn for the machine batch during saving.
    EXPECT_EQ(erg->maschinenstapel, 42);
    // The clerk's batch and a single one for the machine, although it was used on two days.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {stapko}"), 2);
    // The lines of M161 are moved and not copied, otherwise its hours would stand in both batches.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {stappo} WHERE \"stapko_nr\" = 41 AND \"aafu_nr\" = 'M161'"), 0);
    // Sorted by position number, as the rows could otherwise come in any order on either engine.
    auto m = sitzung->query(Query(QStringLiteral("SELECT \"sa\", \"dauer\", \"aafu_nr\", \"pers_nr\", \"obje_nr\" "
                                                 "FROM {stappo} WHERE \"stapko_nr\" = 42 ORDER BY \"stappo_nr\"")));
    ASSERT_TRUE(m.ok());
    QStringList maschine;
    for (const auto &z : m->rows)
        maschine.append(QStringList{z.value(0).toString().trimmed(), z.value(1).toString(), z.value(2).toString().trimmed(),
                                    z.value(3).toString().trimmed(), z.value(4).toString().trimmed()}
                            .join(u'|'));
    // The machine's number 161 stands in the person field and the activity T1 in the place of the
    // vehicle, so the line counts as type 2, work. The 90 and 24 minutes stay separate lines.
    EXPECT_EQ(maschine, (QStringList{"2|90|T1|161|O1", "2|24|T1|161|O1"}))
        << "the machine's hours as work lines of its person, with the record's activity";
}

// Only the tests on real tables run per engine; those on the small maps above run without one.
INSTANTIATE_TEST_SUITE_P(Engines, TerminallesenDaten, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
