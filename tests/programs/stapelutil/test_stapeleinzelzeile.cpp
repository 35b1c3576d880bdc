// The single-line form of the older mobile correction: the fields by
// installation, the durations with the template person's day-model pause,
// the vehicle hours, the check (the scanner line's without maximum; the h.mm
// error does not fail it), and the save into the caller's three working
// cursors tied by the new line's id and its time stamp.

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapeleinzelzeile.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "tests/programs/gldatentest.h"

using namespace vz::db;
using namespace vz::stap;
using namespace Qt::StringLiterals;

namespace {

const QDate kTag(2026, 3, 16); // a Monday

// "P1" has a day model with a pause of 30 minutes between 12:00 and 12:30.
Dauerquellen quellen()
{
    Dauerquellen q;
    // Date and start time are ignored and only the person decides. An empty optional means there
    // is no day model, which must lead to no deduction rather than to a failure.
    q.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) -> std::optional<Pausenregeln> {
        if (pers == u"P1")
            return Pausenregeln{QStringLiteral("MITTAG"), QString()};
        return std::nullopt;
    };
    // All or nothing: 30 minutes if the span covers 12:00 to 12:30 entirely, otherwise 0. The
    // times are compared as text, which gives clock order only because they are zero-padded hh:mm.
    // A span from 22:00 to 06:00 fails the first comparison and gets 0.
    q.pause = [](const Pausenregeln &, const QString &von, const QString &bis) {
        return von <= QLatin1String("12:00") && bis >= QLatin1String("12:30") ? 30.0 : 0.0;
    };
    return q;
}

// The two installations are opposites here: the first shows times and works out the duration but
// has no object field, the second requires the object and has no times.
TEST(Stapeleinzelzeile, FieldsByInstallation)
{
    const Einzelzeilenregeln r146 = mobilEinzelzeilenregeln(vz::Installation::ZuschlagStundenmaske);
    EXPECT_TRUE(r146.stundenMinuten);
    EXPECT_FALSE(r146.objektPflicht);
    EXPECT_FALSE(r146.objektSichtbar);
    EXPECT_TRUE(r146.uhrzeitenSichtbar && r146.uhrzeitenOffen && r146.dauerBerechnet);
    const Einzelzeilenregeln sonst = mobilEinzelzeilenregeln(vz::Installation::StapelInStunden);
    // The negated "or" demands that all four flags are off; a single one switched on fails the
    // line.
    EXPECT_FALSE(sonst.stundenMinuten || sonst.uhrzeitenSichtbar || sonst.aok || sonst.dauerBerechnet);
    EXPECT_TRUE(sonst.objektPflicht && sonst.objektSichtbar);
}

TEST(Stapeleinzelzeile, DurationsWithTheDayModelPause)
{
    // The same duration is expected in three forms: minutes, decimal hours, and h.mm where the
    // digits after the point are minutes. For P1 from 07:00 to 15:45 that is 525 - 30 = 495
    // minutes, 495 / 60 = 8.25 decimal, and 8 hours 15 minutes written as 8.15.
    const struct Fall {
        const char *pers, *von, *bis;
        int minuten;
        double dezimal, stdmin;
    } faelle[] = {
        {"P1", "07:00", "15:30", 480, 8.0, 8.0},
        {"P1", "07:00", "15:45", 495, 8.25, 8.15},
        {"P9", "07:00", "15:45", 525, 8.75, 8.45}, // no day model: no pause
        {"P1", "22:00", "06:00", 480, 8.0, 8.0},   // into the next day, outside the pause
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.von + std::string("-") + f.bis);
        const auto d = mobilEinzelzeileDauer(quellen(), QString::fromLatin1(f.pers), kTag, QString::fromLatin1(f.von),
                                             QString::fromLatin1(f.bis));
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->minuten, f.minuten);
        EXPECT_NEAR(d->dezimal, f.dezimal, 1e-9);
        EXPECT_NEAR(d->stdmin, f.stdmin, 1e-9);
    }
    // A bare ":" is a time field left blank. No duration comes back then, which a caller has to
    // tell apart from a duration of 0.
    EXPECT_FALSE(mobilEinzelzeileDauer(quellen(), QStringLiteral("P1"), kTag, QStringLiteral("07:00"), QStringLiteral(":")));
}

TEST(Stapeleinzelzeile, VehicleHoursFollowTheDurationUnlessTyped)
{
    Mobileinzelzeile z;
    // The three slots cover the three cases: a vehicle without hours takes the duration, hours
    // already entered (2.5) stay, and a slot without a number is set to 0 even though it held 3.
    z.fahrzeuge[0] = {QStringLiteral("F"), QStringLiteral("12"), {}, 0};
    z.fahrzeuge[1] = {QStringLiteral("M"), QStringLiteral("7"), {}, 2.5};
    z.fahrzeuge[2] = {QStringLiteral("F"), QString(), {}, 3};
    const Mobildauer d{495, 8.25, 8.15};
    // The last argument picks the form copied into the vehicle slots: true gives h.mm (8.15),
    // false gives decimal hours (8.25). The line's own two duration fields are filled with both
    // forms.
    mobilDauerUebernehmen(z, d, true);
    EXPECT_DOUBLE_EQ(z.dispanzstd, 8.25);
    EXPECT_DOUBLE_EQ(z.dispanzstdanz, 8.15);
    EXPECT_DOUBLE_EQ(z.fahrzeuge[0].stunden, 8.15);
    EXPECT_DOUBLE_EQ(z.fahrzeuge[1].stunden, 2.5);
    EXPECT_DOUBLE_EQ(z.fahrzeuge[2].stunden, 0.0);
    // Back to 0 first, since the 8.15 from the previous call would count as typed hours and be
    // kept.
    z.fahrzeuge[0].stunden = 0;
    mobilDauerUebernehmen(z, d, false);
    EXPECT_DOUBLE_EQ(z.fahrzeuge[0].stunden, 8.25);
}

TEST(Stapeleinzelzeile, Check)
{
    // The baseline passes under both sets of rules, so a failing case can be put down to its one
    // change. The duration is 14 and a half hours, 14.5 decimal and 14.30 as h.mm.
    Mobileinzelzeile gut;
    gut.aart_nr = QStringLiteral("T1");
    gut.obje_nr = QStringLiteral("O1");
    gut.dispdat = kTag;
    gut.dispanzstd = 14.5; // no maximum
    gut.dispanzstdanz = 14.30;
    const Einzelzeilenregeln normal = mobilEinzelzeilenregeln(vz::Installation::Keine);
    const Einzelzeilenregeln r146 = mobilEinzelzeilenregeln(vz::Installation::ZuschlagStundenmaske);
    // The result and the messages are expected separately, as they are independent: an empty
    // required field gives false with no message, while 7.75 read as h.mm (75 minutes) gives a
    // message and still passes.
    const struct Fall {
        const char *was;
        const Einzelzeilenregeln &regeln;
        std::function<void(Mobileinzelzeile &)> aendern;
        bool ok;
        QStringList fehler;
    } faelle[] = {
        {"a good line", normal, [](Mobileinzelzeile &) {}, true, {}},
        {"no activity", normal, [](Mobileinzelzeile &z) { z.aart_nr.clear(); }, false, {}},
        {"no object where it is required", normal, [](Mobileinzelzeile &z) { z.obje_nr.clear(); }, false, {}},
        {"no object at 146", r146, [](Mobileinzelzeile &z) { z.obje_nr.clear(); }, true, {}},
        {"no date", normal, [](Mobileinzelzeile &z) { z.dispdat = QDate(); }, false, {}},
        {"duration 0", r146, [](Mobileinzelzeile &z) { z.dispanzstd = 0; }, false, {}},
        {"no order is no fault", normal, [](Mobileinzelzeile &z) { z.auft_nr.clear(); }, true, {}},
        {"h.mm past 59 minutes only shown", r146, [](Mobileinzelzeile &z) { z.dispanzstdanz = 7.75; }, true,
         {kEinzelUngueltigeUhrzeit.toString()}},
        {"7.75 where durations are decimal", normal, [](Mobileinzelzeile &z) { z.dispanzstdanz = 7.75; }, true, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh copy for each case, so that one case's change does not reach the next.
        Mobileinzelzeile z = gut;
        f.aendern(z);
        const Einzelpruefung p = mobilEinzelzeilePruefen(f.regeln, z);
        EXPECT_EQ(p.ok, f.ok);
        EXPECT_EQ(p.fehler, f.fehler);
    }
}

// Runs the save against real working cursors. A test first calls batch() to fill them, then opens
// the form, saves, and reads the rows back with zeilenVon().
class Stapeleinzelspeichern : public vz::test::GlDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static because the caller receives a bare pointer into this buffer, which has to outlive
        // the call.
        static const QByteArray text = vz::test::dictionaryTables({"mob_scan"});
        return text.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &current();
        VZ_ASSERT_OK(stapelcursorAnlegen(*sitzung));
    }

    // The caller's batch 12: two lines of P1 (ids 1 and 2), their staff rows,
    // one vehicle row.
    void batch(bool mitPersonen = true)
    {
        // Ids 1 and 2 are taken, so new lines are expected from 3 on. The start times differ, but
        // the unit and the date are shared.
        for (int id : {1, 2})
            VZ_ASSERT_OK(cur(kCurStapel).append({{QStringLiteral("id"), id}, {QStringLiteral("stapel"), 12},
                                                  {QStringLiteral("unit_nr"), QStringLiteral("G1")},
                                                  {QStringLiteral("dispdat"), kTag},
                                                  {QStringLiteral("dispvonuhr"), id == 1 ? u"07:00"_s : u"10:00"_s}}));
        // Passing false leaves the staff cursor empty, so there is no person to serve as template.
        if (mitPersonen)
            for (int id : {1, 2})
                VZ_ASSERT_OK(cur(kCurPers).append({{QStringLiteral("id"), id}, {QStringLiteral("id_disp"), id},
                                                    {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                                    {QStringLiteral("name"), QStringLiteral("Adler, Anna")},
                                                    {QStringLiteral("soll"), 8.0}, {QStringLiteral("uk"), u"U/ "_s},
                                                    {QStringLiteral("stapel"), 12}}));
        VZ_ASSERT_OK(cur(kCurFuma).append({{QStringLiteral("id"), 1}, {QStringLiteral("id_disp"), 1},
                                            {QStringLiteral("fuma_nr"), QStringLiteral("9")}}));
    }

    // Call only once SetUp has created the cursors; the pointer is dereferenced unchecked.
    Cursor &cur(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    Mobileinzelzeile eingabe(const char *von) const
    {
        // The durations are set by hand and not worked out from the times, so they stay the same
        // when `von` is empty.
        Mobileinzelzeile z;
        z.auft_nr = QStringLiteral("A1");
        z.auft_text = QStringLiteral("Laub");
        z.aart_nr = QStringLiteral("T1");
        z.aart_bez = QStringLiteral("Kehren");
        z.dispdat = kTag;
        z.dispvonuhr = QString::fromLatin1(von);
        z.dispbisuhr = QStringLiteral("15:45");
        z.dispanzstd = 8.25;
        z.dispanzstdanz = 8.15;
        // Slots 0 and 2 stay empty, so the save has to skip gaps. The hours carry no unit of their
        // own: 8.15 is 495 minutes under h.mm rules and 489 under decimal ones.
        z.fahrzeuge[1] = {QStringLiteral("F"), QStringLiteral("12"), QStringLiteral("Pritsche MAN"), 8.15};
        z.fahrzeuge[3] = {QStringLiteral("M"), QStringLiteral("3"), QStringLiteral("Mäher"), 1.30};
        return z;
    }

    // The rows of `alias` whose id_disp (or id for the lines) is `id`.
    QList<RowValues> zeilenVon(QLatin1StringView alias, int id)
    {
        QList<RowValues> out;
        const QString feld = alias == kCurStapel ? u"id"_s : u"id_disp"_s;
        // A failed read is reported here; otherwise it would look like an empty result.
        EXPECT_TRUE(jedeZeile(cur(alias), [&](const Cursor &c) {
                        if (int(c.number(feld)) == id)
                            out.append(c.row());
                    }).ok());
        return out;
    }

    // Set in SetUp to the session that current() refers to; the fixture does not own it.
    Session *sitzung = nullptr;
};

TEST_P(Stapeleinzelspeichern, TheBookingsThreeKindsOfLine)
{
    batch();
    // Opened after batch(), because the batch number, the date and the template staff come from
    // the rows already there. The one start then serves both saves.
    auto start = mobilEinzelzeileOeffnen(*sitzung);
    VZ_ASSERT_OK(start.status());
    EXPECT_EQ(start->stapel, 12);
    EXPECT_EQ(start->dispdat, kTag);
    // Four days after the booking date, so a line stamped with the current time could not pass for
    // one stamped with its date and start.
    const QDateTime jetzt(QDate(2026, 3, 20), QTime(9, 15));
    const Einzelzeilenregeln r146 = mobilEinzelzeilenregeln(vz::Installation::ZuschlagStundenmaske);
    VZ_ASSERT_OK(mobilEinzelzeileSpeichern(*sitzung, r146, *start, eingabe("07:00"), jetzt, QStringLiteral("MEIER")));
    VZ_ASSERT_OK(mobilEinzelzeileSpeichern(*sitzung, r146, *start, eingabe("07:00"), jetzt, QStringLiteral("MEIER")));

    const QDateTime ts(kTag, QTime(7, 0));
    for (int id : {3, 4}) {
        SCOPED_TRACE(id);
        const QList<RowValues> z = zeilenVon(kCurStapel, id);
        ASSERT_EQ(z.size(), 1);
        const RowValues &l = z.first();
        EXPECT_EQ(l.value(u"disp_ts"_s).toDateTime(), ts) << "the same date and start give the same stamp";
        EXPECT_EQ(l.value(u"stapel"_s).toInt(), 12);
        // The unit was not part of the input; it comes from the batch's existing lines.
        EXPECT_EQ(l.value(u"unit_nr"_s).toString().trimmed(), u"G1"_s);
        EXPECT_EQ(l.value(u"hinweis"_s).toString().trimmed(), u"Nacherfasst MEIER"_s);
        EXPECT_EQ(l.value(u"text"_s).toString().trimmed(), u"Laub"_s);
        EXPECT_DOUBLE_EQ(l.value(u"dispanzstd"_s).toDouble(), 8.25);
        EXPECT_DOUBLE_EQ(l.value(u"dispanzstdanz"_s).toDouble(), 8.15);
        EXPECT_EQ(l.value(u"dispanzmin"_s).toInt(), 495);
        EXPECT_EQ(l.value(u"kost_nr"_s).toString().trimmed(), QString());

        const QList<RowValues> p = zeilenVon(kCurPers, id);
        // P1 has two staff rows in the batch, yet a new line must get exactly one.
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().value(u"pers_nr"_s).toString().trimmed(), u"P1"_s);
        EXPECT_EQ(p.first().value(u"name"_s).toString().trimmed(), u"Adler, Anna"_s);
        // Compared without trimming, because the trailing blank belongs to the mark.
        EXPECT_EQ(p.first().value(u"uk"_s).toString(), u"U/ "_s);
        EXPECT_DOUBLE_EQ(p.first().value(u"soll"_s).toDouble(), 8.0);
        EXPECT_EQ(p.first().value(u"anzmin"_s).toInt(), 495);
        EXPECT_EQ(p.first().value(u"disp_ts"_s).toDateTime(), ts);
        EXPECT_FALSE(p.first().value(u"zuschlag"_s).toBool());

        // slots 2 and 4 in order, their hours read as h.mm
        const QList<RowValues> f = zeilenVon(kCurFuma, id);
        ASSERT_EQ(f.size(), 2);
        EXPECT_EQ(f[0].value(u"fuma_nr"_s).toString().trimmed(), u"12"_s);
        EXPECT_EQ(f[0].value(u"fuma_bez"_s).toString().trimmed(), u"Pritsche MAN"_s);
        EXPECT_EQ(f[0].value(u"anzmin"_s).toInt(), 495);
        EXPECT_EQ(f[1].value(u"satzart"_s).toString().trimmed(), u"M"_s);
        // 1.30 is 1 hour 30 minutes, so 90 minutes and 1.5 decimal hours, while the display field
        // keeps 1.30 as entered.
        EXPECT_EQ(f[1].value(u"anzmin"_s).toInt(), 90);
        EXPECT_DOUBLE_EQ(f[1].value(u"anzstd"_s).toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(f[1].value(u"anzstdanz"_s).toDouble(), 1.30);
        EXPECT_EQ(f[1].value(u"disp_ts"_s).toDateTime(), ts);
    }
    // the rows already there are untouched
    EXPECT_EQ(zeilenVon(kCurFuma, 1).size(), 1);
    // The two lines of the batch plus the two saved ones.
    EXPECT_EQ(*cur(kCurStapel).count(), 4);
}

TEST_P(Stapeleinzelspeichern, WithoutStartTimeOrStaff)
{
    batch(false);
    auto start = mobilEinzelzeileOeffnen(*sitzung);
    VZ_ASSERT_OK(start.status());
    EXPECT_TRUE(start->vorlage.isEmpty());
    const QDateTime jetzt(QDate(2026, 3, 20), QTime(9, 15));
    // With an empty start time there is nothing to combine with the booking date, so the passed
    // current time becomes the stamp.
    VZ_ASSERT_OK(mobilEinzelzeileSpeichern(*sitzung, mobilEinzelzeilenregeln(vz::Installation::Keine), *start,
                                           eingabe(""), jetzt, QStringLiteral("MEIER")));
    const QList<RowValues> z = zeilenVon(kCurStapel, 3);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.first().value(u"disp_ts"_s).toDateTime(), jetzt) << "stamped now, not with the booking date";
    const QList<RowValues> p = zeilenVon(kCurPers, 3);
    // Without a template the line still gets its staff row, with a blank person number.
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.first().value(u"pers_nr"_s).toString().trimmed(), QString());
    // decimal hours in the slot: 8.15 decimal hours are 489 minutes
    const QList<RowValues> f = zeilenVon(kCurFuma, 3);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].value(u"anzmin"_s).toInt(), 489);
}

// Each TEST_P above runs once per engine; the plain TEST cases use no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Stapeleinzelspeichern, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
