// The quick entry's rules without a form: the cells, sort key and day
// headings of the booking list, the continuation date, the take-over's checks
// and notices in their order, and the installation table.

#include "programs/buchutil/schnellerfassunganlagen.h"
#include "programs/buchutil/schnellerfassungliste.h"
#include "programs/buchutil/schnellerfassunguebernahme.h"

#include <gtest/gtest.h>

using namespace vz::buch;

using namespace Qt::StringLiterals;

namespace {

// Booking that the list tests start from. Blanks around the activity and object fields and the
// line break inside the text are there on purpose, because the cells are compared character by
// character. Vehicles, overtime and the time stamp stay at their defaults, so a test that needs
// them sets them on its own copy.
Listenbuchung buchung()
{
    Listenbuchung b;
    b.satzid = 3;
    b.datum = QDate(2026, 3, 16);
    b.vonuhr = QStringLiteral("07:00");
    b.bisuhr = QStringLiteral("14:30");
    b.anzstd = 7.5;
    // Padded to 20 characters, and the order cell is later compared with this very field, so a row
    // builder that trimmed the number would be noticed.
    b.auft_nr = QStringLiteral("A1").leftJustified(20);
    b.plan_nr = 4;
    b.text = QStringLiteral("Hecke;\r\nschneiden");
    b.aart_nr = QStringLiteral("T1 ");
    b.aart_bez = QStringLiteral(" Mähen ");
    b.obje_nr = QStringLiteral("O1 ");
    b.obje_bez = QStringLiteral("Park");
    return b;
}

TEST(VeauftffListe, CellsOfARow)
{
    Listenbuchung b = buchung();
    // One vehicle more than a row can show. Hours grow by 1.25 per vehicle, so a shifted or
    // swapped slot gives a different number, and only the first one has kilometres.
    for (int i = 0; i < 7; ++i)
        b.fahrzeuge << Listenfahrzeug{QStringLiteral("F"), QStringLiteral("LKW%1").arg(i + 1), QStringLiteral("Kipper"),
                                      QStringLiteral(" rot "), QString(), 1.25 * (i + 1), i == 0 ? 12.0 : 0.0};
    const QStringList z = listenzeile(b, {false, false, QTime(9, 0)});
    // Must be an ASSERT: the checks below index up to cell 19 and would read past the end of a
    // shorter list.
    ASSERT_EQ(z.size(), kListenSpalten);
    EXPECT_EQ(z[0], QString());
    // Cells are compared with their padding. The carriage return splits a cell into two display
    // lines, here the hours above the time span.
    EXPECT_EQ(z[1], QStringLiteral("    7.50 \r07:00-14:30 "));
    EXPECT_EQ(z[2], b.auft_nr); // no plan number without the setting
    EXPECT_EQ(z[3], QStringLiteral("Hecke  schneiden"));
    EXPECT_EQ(z[4], QStringLiteral("T1\rMähen"));
    EXPECT_EQ(z[5], QStringLiteral(" O1\r Park"));
    EXPECT_EQ(z[6], QStringLiteral("LKW1\rKipper rot "));
    EXPECT_EQ(z[7], QStringLiteral("   1.25\r 12 KM"));
    EXPECT_EQ(z[8], QStringLiteral("LKW2\rKipper rot "));
    EXPECT_EQ(z[9], QStringLiteral("   2.50")); // no kilometres: no second line
    // Vehicle n, counted from 0, takes cells 6 + 2n and 7 + 2n, so the sixth ends at cell 17 with
    // 6 * 1.25 = 7.50 hours. The seventh, with 8.75 hours, has no cell, and cell 18 already holds
    // the satzid.
    EXPECT_EQ(z[16], QStringLiteral("LKW6\rKipper rot ")); // six of seven vehicles
    EXPECT_EQ(z[17], QStringLiteral("   7.50"));
    EXPECT_EQ(z[18], QStringLiteral("         3"));
    // The last cell is the sort key: the day, then the from time with seconds 00. Sorting as text
    // gives the order in time because each part has a fixed width.
    EXPECT_EQ(z[19], QStringLiteral("20260316070000"));
    // the older form's hour cells carry no kilometre line
    Listenoptionen ohneKm{false, false, QTime(9, 0)};
    // Set by name because the braces above leave it at its default, and that default shows the
    // kilometres, as cell 7 proved before.
    ohneKm.ohneKm = true;
    EXPECT_EQ(listenzeile(b, ohneKm)[7], QStringLiteral("   1.25"));
}

TEST(VeauftffListe, OvertimeHoursSettingsPlanNumberAndEmptySlots)
{
    // The names count cells from one while the list counts from zero: zelle2 is compared with
    // z[1], and zelle3zweite with the second line of z[2].
    struct Fall {
        const char *name;
        double mehr;
        bool stdMin, plan;
        const char *zelle2, *zelle3zweite;
    };
    // The same 7.5 hours run through every case. With hours and minutes they read 7.30, that is 7
    // h 30 min; overtime only puts a mark in front and leaves the figure alone.
    const Fall faelle[] = {
        {"decimal", 0, false, false, "    7.50 \r07:00-14:30 ", ""},
        {"overtime", 30, false, false, "(m)       7.50 \r07:00-14:30 ", ""},
        {"hours and minutes", 0, true, false, "    7.30 \r07:00-14:30 ", ""},
        {"plan number shown", 0, false, true, "    7.50 \r07:00-14:30 ", "4"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Listenbuchung b = buchung();
        b.mehr = f.mehr;
        const QStringList z = listenzeile(b, {f.stdMin, f.plan, QTime(9, 0)});
        EXPECT_EQ(z[1], QString::fromUtf8(f.zelle2));
        // section() returns an empty string when the cell has no carriage return, so one check
        // serves both the cases with and those without a plan number.
        EXPECT_EQ(z[2].section(QLatin1Char('\r'), 1), QString::fromUtf8(f.zelle3zweite));
        // A booking without vehicles still has all twelve vehicle cells, left empty, so the
        // columns behind them keep their places.
        for (int i = 6; i < 18; ++i)
            EXPECT_EQ(z[i], QString()) << i;
    }
    Listenbuchung ohneZeit = buchung();
    // The empty time mask counts as no from time. The span then disappears altogether, although
    // the to time 14:30 is still set.
    ohneZeit.vonuhr = QStringLiteral("  :  ");
    EXPECT_EQ(listenzeile(ohneZeit, {})[1], QStringLiteral("    7.50 "));
}

TEST(VeauftffListe, SortKeyByFromTimeStampOrNow)
{
    Listenbuchung b = buchung();
    EXPECT_EQ(sortierschluessel(b, QTime(9, 0)), QStringLiteral("20260316070000"));
    b.vonuhr = QStringLiteral("  :  ");
    // The stamp lies on the 17th but the expected key stays on the 16th: the stamp lends only its
    // time of day, and the day comes from the booking.
    b.ts = QDateTime(QDate(2026, 3, 17), QTime(11, 22, 33));
    EXPECT_EQ(sortierschluessel(b, QTime(9, 0)), QStringLiteral("20260316112233"));
    b.ts = QDateTime();
    // With neither from time nor stamp, the time handed in is used. Its seconds are 00, yet the
    // key ends in 03, which matches the booking's satzid of 3.
    EXPECT_EQ(sortierschluessel(b, QTime(9, 0)), QStringLiteral("20260316090003"));
}

TEST(VeauftffListe, HeadingsOnTheFirstRowOfEachDayAfterSorting)
{
    QList<QStringList> zeilen;
    const std::pair<QDate, const char *> buchungen[] = {{QDate(2026, 3, 17), "  :  "},
                                                        {QDate(2026, 3, 16), "12:00"},
                                                        {QDate(2026, 3, 16), "07:00"},
                                                        {QDate(2026, 3, 17), "  :  "}};
    int id = 0;
    for (const auto &[tag, von] : buchungen) {
        Listenbuchung b = buchung();
        // The ids follow the reading order, so the list of ids after sorting shows directly which
        // row moved where.
        b.satzid = ++id;
        b.datum = tag;
        b.vonuhr = QString::fromLatin1(von);
        zeilen << listenzeile(b, {false, false, QTime(9, 0)});
    }
    // Sorting has to come before the headings. Set on the unsorted rows, the heading of the 16th
    // would land on id 2, the first row of that day to be read, which then sorts behind id 3.
    zeilenSortieren(zeilen);
    tageskoepfeSetzen(zeilen);
    QStringList ids, koepfe;
    for (const QStringList &z : zeilen) {
        ids << z[18].trimmed();
        koepfe << z[0];
    }
    // two rows without time keep the order they were read in
    EXPECT_EQ(ids, (QStringList{u"3"_s, u"2"_s, u"1"_s, u"4"_s}));
    EXPECT_EQ(koepfe, (QStringList{u"16.03.2026 Mo"_s, QString(), u"17.03.2026 Di"_s, QString()}));
    EXPECT_EQ(tageskopf(QDate(2026, 3, 22)), QStringLiteral("22.03.2026 So"));
}

TEST(VeauftffListe, ContinuationDate)
{
    const QDate von(2026, 3, 1);
    // proTag is the number of hours that makes a day full; von is the answer when there is nothing
    // to continue from.
    struct Fall {
        const char *name;
        QList<Tagesstunden> buchungen;
        double proTag;
        QDate erwartet;
    };
    // Only the hours of the last booked day are summed. In the second case 8 + 7.99 = 15.99 stays
    // below 16 and the day is kept, the 10 hours of the 5th not counting. In the third, 8 + 8
    // reaches 16 exactly, and that is already full.
    const QList<Fall> faelle = {
        {"no bookings: the search from-date", {}, 16, von},
        {"last day not full", {{QDate(2026, 3, 5), 10}, {QDate(2026, 3, 6), 8}, {QDate(2026, 3, 6), 7.99}}, 16,
         QDate(2026, 3, 6)},
        {"last day full: next day, even a Saturday",
         {{QDate(2026, 3, 4), 4}, {QDate(2026, 3, 5), 2}, {QDate(2026, 3, 6), 8}, {QDate(2026, 3, 6), 8}}, 16,
         QDate(2026, 3, 7)},
        {"other limit", {{QDate(2026, 3, 6), 8}}, 8, QDate(2026, 3, 7)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fortsetzungsdatum(f.buchungen, f.proTag, von), f.erwartet);
    }
    EXPECT_EQ(einstellungsZahl(QStringLiteral(" 16 ")), 16);
    // Text that is no number gives 0 rather than an error, so a caller has to expect 0 as a limit.
    EXPECT_EQ(einstellungsZahl(QStringLiteral("x")), 0);
}

TEST(VeauftffUebernahmeRegeln, ChecksInOrderWithTheirField)
{
    const QDate heute(2026, 3, 16);
    // An entry and a frame that pass every check. Each case spoils copies of them, so a message
    // can only come from what that case changed.
    Schnellerfassungseintrag gut;
    gut.datum = heute;
    gut.bisDatum = heute;
    gut.auft_nr = QStringLiteral("A1");
    gut.aart_nr = QStringLiteral("T1");
    Uebernahmerahmen basis;
    basis.auftragVorhanden = true;
    basis.heute = heute;
    basis.buchungsperiode = QDate(2026, 3, 1);
    struct Fall {
        const char *name;
        // Receives both copies, because some rules depend on the entry and others on the frame,
        // such as change mode or the mandatory fields.
        std::function<void(Schnellerfassungseintrag &, Uebernahmerahmen &)> aendern;
        const char *meldung;
        Eintragsfeld feld;
    };
    const QList<Fall> faelle = {
        {"all well", [](auto &, auto &) {}, "", Eintragsfeld::Keins},
        {"continuation date after today", [&](auto &e, auto &) { e.datum = e.bisDatum = heute.addDays(1); },
         "Sie können nicht in die Zukunft buchen !", Eintragsfeld::Datum},
        {"date before the open period", [](auto &e, auto &) { e.datum = e.bisDatum = QDate(2026, 2, 27); },
         "Sie können nicht in abgeschlossene Perioden buchen !", Eintragsfeld::Datum},
        {"to-date after today", [&](auto &e, auto &) { e.bisDatum = heute.addDays(2); },
         "Sie können nicht in die Zukunft buchen !", Eintragsfeld::BisDatum},
        {"no from-date, also in change mode", [](auto &e, auto &r) {
             // Change mode lifts the check of the period but not the need for a date, so the
             // message still comes with neu switched off.
             e.datum = QDate();
             r.neu = false;
         }, "Sie müssen ein Buchungsdatum erfassen !", Eintragsfeld::Datum},
        {"change mode keeps a stored date", [](auto &e, auto &r) {
             // The same 27 February is refused above for a new entry, since the open period begins
             // on 1 March. A stored booking may keep such a date.
             e.datum = e.bisDatum = QDate(2026, 2, 27);
             r.neu = false;
         }, "", Eintragsfeld::Keins},
        {"order before activity", [](auto &e, auto &r) {
             // Two faults at once: the order and the activity are both missing. Only the order's
             // message is expected, which fixes the sequence of the checks.
             r.auftragVorhanden = false;
             e.aart_nr.clear();
         }, "Sie müssen einen gültigen Auftrag erfassen !", Eintragsfeld::Auftrag},
        {"no activity", [](auto &e, auto &) { e.aart_nr = u"  "_s; }, "Sie müssen eine Tätigkeit erfassen !",
         Eintragsfeld::Taetigkeit},
        {"cost centre mandatory by layout", [](auto &, auto &r) { r.pflicht.kost = true; },
         "Sie müssen eine Kostenstelle erfassen !", Eintragsfeld::Kostenstelle},
        {"cost centre by setting: no focus", [](auto &, auto &r) {
             // The message takes the label from the frame here, and the result names no field,
             // unlike the same rule coming from the layout, which points to the cost centre.
             r.einstellungKost = u"2"_s;
             r.labKost = u"KST"_s;
         }, "Sie müssen eine KST erfassen !", Eintragsfeld::Keins},
        {"setting 4 is no rule", [](auto &, auto &r) { r.einstellungKost = u"4"_s; }, "", Eintragsfeld::Keins},
        {"object", [](auto &, auto &r) { r.pflicht.obje = true; }, "Sie müssen eine Objekt erfassen !",
         Eintragsfeld::Objekt},
        {"street", [](auto &, auto &r) { r.pflicht.stra = true; }, "Sie müssen eine Straße erfassen !",
         Eintragsfeld::Strasse},
        {"district", [](auto &, auto &r) { r.pflicht.orts = true; }, "Sie müssen einen Ortsteil erfassen !",
         Eintragsfeld::Ortsteil},
        {"district filled", [](auto &e, auto &r) {
             r.pflicht.orts = true;
             e.orts_nr = 4;
         }, "", Eintragsfeld::Keins},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Fresh copies for each case, otherwise one case's change would leak into the next.
        Schnellerfassungseintrag e = gut;
        Uebernahmerahmen r = basis;
        f.aendern(e, r);
        const Pruefergebnis p = uebernahmePruefen(e, r);
        // An empty message in the table stands for an entry that passes, so ok is derived from it
        // and needs no column of its own.
        EXPECT_EQ(p.ok, *f.meldung == 0);
        EXPECT_EQ(p.meldung, QString::fromUtf8(f.meldung));
        EXPECT_EQ(p.feld, f.feld);
    }
}

TEST(VeauftffUebernahmeRegeln, NoticesOfStampsTargetAndOvertime)
{
    const QString stempel = QStringLiteral("Sie haben für diesen Mitarbeiter mehr Stunden gebucht als gestempelt wurden");
    const QString soll = QStringLiteral("Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit");
    // stamped 8, present 8 with the loaded booking of 4
    const Tageszahlen tag{8, 8, 8};
    // The old hours are taken out and the new ones put in: 8 - 4 + 5 = 9 is more than the 8
    // stamped and the target of 8. The two flags then decide which of the two notices is given.
    EXPECT_EQ(uebernahmeHinweise(tag, 4, 5, true, false), QStringList{stempel});
    // Unchanged hours give 8 - 4 + 4 = 8. Equal is not more, so neither notice appears although
    // both are switched on.
    EXPECT_EQ(uebernahmeHinweise(tag, 4, 4, true, true), QStringList());
    EXPECT_EQ(uebernahmeHinweise(tag, 4, 5, false, true), QStringList{soll});
    // A new booking has no old hours, so 8 + 0.5 exceeds both limits. The list order is fixed,
    // stamps before target.
    EXPECT_EQ(uebernahmeHinweise(tag, 0, 0.5, true, true), (QStringList{stempel, soll}));
    // 8 to 6 hours, 2 of overtime, target 8, present 10: new overtime 0, no notice
    EXPECT_EQ(mehrarbeitReduziertHinweis({8, 10, 0}, 8, 6, 2), QString());
    // 8 to 7: new overtime 1, less than 2
    EXPECT_TRUE(mehrarbeitReduziertHinweis({8, 10, 0}, 8, 7, 2).startsWith(u"Diese Buchung führt"_s));
    // A booking that grows from 8 to 9 hours does not reduce any overtime, so nothing is said.
    EXPECT_EQ(mehrarbeitReduziertHinweis({8, 10, 0}, 8, 9, 2), QString());
    EXPECT_EQ(verschiebenFrage(QDate(2026, 3, 16), QDate(2026, 3, 13)),
              QStringLiteral("Wollen Sie die Daten vom 16.03.2026 auf den 13.03.2026 verschieben ?"));
}

TEST(VeauftffAnlagen, OneRowPerInstallation)
{
    EXPECT_TRUE(schnellerfassungsanlage(130).protokoll);
    // The table can be asked with a number or with text, and both forms have to find the same kind
    // of row.
    EXPECT_TRUE(schnellerfassungsanlage(u"131"_s).personlosePruefen);
    EXPECT_TRUE(schnellerfassungsanlage(106).dispositionenPruefen);
    for (int plz : {114, 115})
        EXPECT_TRUE(schnellerfassungsanlage(plz).ohneStempelhinweis) << plz;
    for (int plz : {105, 119, 127, 137})
        EXPECT_TRUE(schnellerfassungsanlage(plz).zuschlagNachUebernahme) << plz;
    EXPECT_TRUE(schnellerfassungsanlage(132).leTourenAn);
    // 132 and 133 differ here: the first has leTourenAn set outright, the second leaves it off and
    // has leMaskeAusEinstellung set instead.
    EXPECT_FALSE(schnellerfassungsanlage(133).leTourenAn);
    EXPECT_TRUE(schnellerfassungsanlage(133).leMaskeAusEinstellung);
    EXPECT_TRUE(schnellerfassungsanlage(134).eigenePersonFreiFuer(u"Stadt"_s));
    EXPECT_TRUE(schnellerfassungsanlage(135).eigenePersonFreiFuer(u"Stadt"_s));
    // The excluded name is passed with a trailing blank, as a padded field would deliver it, and
    // must still be recognised.
    EXPECT_FALSE(schnellerfassungsanlage(135).eigenePersonFreiFuer(u"Liegenschaftsmanagement "_s));
    EXPECT_FALSE(schnellerfassungsanlage(136).eigenePersonFreiFuer(QString()));
    EXPECT_TRUE(schnellerfassungsanlage(136).dauerNichtInFahrzeuge);
    // Text that is no number must yield a usable row with these switches off, not fail.
    const Schnellerfassungsanlage sonst = schnellerfassungsanlage(u"x"_s);
    EXPECT_FALSE(sonst.protokoll || sonst.leMaskeAusEinstellung || sonst.zuschlagNachUebernahme);
}

} // namespace
