// Durations of a mobile batch for both profiles (vemokomob: older, mobstapbe:
// newer): each booking mode, spans across midnight, the pause rules of day
// models and the standard pauses, the weekday rule, rows without times, the
// batch's actual time, one changed line, a person's actual hours and the day
// figures held as numbers.

#include "programs/mtutil/mtzeit.h"
#include "programs/stapelutil/stapeldauer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace vz::stap;

namespace {

const QDate Dienstag(2026, 3, 17);
const QDate Freitag(2026, 3, 20);

// Pause rules as the time engine has them: a window and at most a pause time.
struct Regel {
    const char *von, *bis;
    int minuten;
};
const std::map<QString, Regel> kRegeln{
    {QStringLiteral("MITTAG"), {"12:00", "12:45", 30}},
    {QStringLiteral("FRUEH"), {"09:00", "09:15", 15}},
    {QStringLiteral("MOBIL"), {"12:00", "13:00", 45}},
};

// Persons and the pause rules of their day models; "P9" has none.
Dauerquellen quellen()
{
    Dauerquellen q;
    q.tagesmodellpausen = [](const QString &pers, const QDate &, const QString &) -> std::optional<Pausenregeln> {
        if (pers == u"P1")
            return Pausenregeln{QStringLiteral("MITTAG"), QString()};
        if (pers == u"P2")
            return Pausenregeln{QStringLiteral("MITTAG"), QStringLiteral("FRUEH")};
        return std::nullopt;
    };
    q.pause = [](const Pausenregeln &r, const QString &von, const QString &bis) {
        double summe = 0;
        for (const QString &code : {r.first, r.second}) {
            const auto it = kRegeln.find(code);
            if (it == kRegeln.end())
                continue;
            const Regel &g = it->second;
            summe += std::min(mtZeitpaarSchnitt(von, bis, QString::fromLatin1(g.von), QString::fromLatin1(g.bis)),
                              g.minuten);
        }
        return summe;
    };
    return q;
}

Stapeleinstellungen modi(const char *zeilen, const char *fuhr = "DAUER", const char *mas = "DAUER")
{
    Stapeleinstellungen e;
    e.buchmodus = QString::fromLatin1(zeilen);
    e.buchmodusfuhr = QString::fromLatin1(fuhr);
    e.buchmodusmas = QString::fromLatin1(mas);
    return e;
}

Dauerperson person(int zeile, const char *pers, const char *von, const char *bis, double anzmin)
{
    Dauerperson p;
    p.zeile = zeile;
    p.persNr = QString::fromLatin1(pers);
    p.datum = Dienstag;
    p.vonuhr = QString::fromLatin1(von);
    p.bisuhr = QString::fromLatin1(bis);
    p.anzmin = anzmin;
    return p;
}

Dauerzeile zeile(int nr, const char *von, const char *bis, double anzmin)
{
    Dauerzeile z;
    z.zeile = nr;
    z.vonuhr = QString::fromLatin1(von);
    z.bisuhr = QString::fromLatin1(bis);
    z.anzmin = anzmin;
    return z;
}

Dauerfahrzeug fahrzeug(int zeile, const char *art, const char *von, const char *bis, double anzmin)
{
    Dauerfahrzeug f;
    f.zeile = zeile;
    f.satzart = QString::fromLatin1(art);
    f.vonuhr = QString::fromLatin1(von);
    f.bisuhr = QString::fromLatin1(bis);
    f.anzmin = anzmin;
    return f;
}

const char *name(Generation g)
{
    return g == Generation::Aelter ? "vemokomob" : "mobstapbe";
}

} // namespace

// One staff row, one work line, one vehicle and one machine per case; the
// figures after the whole-batch step (minutes, hours, h,mm; pause in hours).
TEST(StapeldauerFunktionen, EachBookingModeOfBothProfiles)
{
    struct Fall {
        const char *was;
        Generation g;
        const char *modus, *fuhr, *mas;
        const char *pers, *pvon, *pbis;
        double pmin;
        const char *zvon, *zbis;
        double zmin;
        const char *fvon, *fbis;
        double fmin;
        // expected
        double pMin, pStd, pAnz, pPause;
        double zMin, zStd, zAnz;
        double fStd, fAnz, fPause;
        double mStd, mAnz;
    };
    const Fall faelle[] = {
        {"DAUER everywhere: the captured minutes, no pause", Generation::Neuer, "DAUER", "DAUER", "DAUER", "P1",
         "07:00", "16:00", 400, "07:00", "16:00", 300, "07:00", "16:00", 90,
         400, 400 / 60.0, 6.40, 0, 300, 5, 5.00, 1.5, 1.30, 0, 1.5, 1.30},
        {"unknown mode acts as DAUER", Generation::Neuer, "XYZ", "FOO", "", "P1", "07:00", "16:00", 400, "07:00",
         "16:00", 300, "07:00", "16:00", 90, 400, 400 / 60.0, 6.40, 0, 300, 5, 5.00, 1.5, 1.30, 0, 1.5, 1.30},
        {"ZEITRAUM: the day model's pause off staff, vehicles and lines", Generation::Neuer, "ZEITRAUM",
         "AUFTRAGSZEIT", "ZEITRAUM", "P1", "07:00", "16:00", 0, "07:00", "16:00", 0, "10:00", "14:00", 999,
         510, 8.5, 8.30, 0.5, 510, 8.5, 8.30, 3.5, 3.30, 0.5, 3.5, 3.30},
        {"ZEITRAUM: a person without day model leaves everything without pause", Generation::Neuer, "ZEITRAUM",
         "ZEITRAUM", "ZEITRAUM", "P9", "07:00", "16:00", 0, "07:00", "16:00", 0, "10:00", "14:00", 0,
         540, 9, 9.00, 0, 540, 9, 9.00, 4, 4.00, 0, 4, 4.00},
        {"ZEITRAUM: spans across midnight", Generation::Neuer, "ZEITRAUM", "ZEITRAUM", "ZEITRAUM", "P9", "22:00",
         "06:00", 0, "22:00", "02:00", 0, "23:00", "01:00", 0, 480, 8, 8.00, 0, 240, 4, 4.00, 2, 2.00, 0, 2, 2.00},
        {"DAUER staff in the newer form keeps no pause rules for vehicles and lines", Generation::Neuer, "DAUER",
         "ZEITRAUM", "ZEITRAUM", "P1", "07:00", "16:00", 480, "07:00", "16:00", 480, "10:00", "14:00", 0,
         480, 8, 8.00, 0, 480, 8, 8.00, 4, 4.00, 0, 4, 4.00},
        {"older form: staff and lines from their times, vehicles by the standard pause", Generation::Aelter,
         "DAUER", "AUFTRAGSZEIT", "AUFTRAGSZEIT", "P1", "07:00", "16:00", 0, "07:00", "16:00", 0, "10:00",
         "14:00", 0, 510, 8.5, 8.30, 0.5, 495, 8.25, 8.15, 3.25, 3.15, 0.75, 3.25, 3.15},
        {"older form, DAUER vehicles: booked hours stay, the shown figure loses the standard pause",
         Generation::Aelter, "DAUER", "DAUER", "DAUER", "P9", "07:00", "16:00", 0, "07:00", "16:00", 0, "10:00",
         "14:00", 180, 540, 9, 9.00, 0, 495, 8.25, 8.15, 3, 2.15, 0, 3, 2.15},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(name(f.g)) + ": " + f.was);
        Stapeleinstellungen e = modi(f.modus, f.fuhr, f.mas);
        e.pause1 = QStringLiteral("MOBIL");
        Dauerstapel s;
        s.personen = {person(1, f.pers, f.pvon, f.pbis, f.pmin)};
        s.zeilen = {zeile(1, f.zvon, f.zbis, f.zmin)};
        s.fahrzeuge = {fahrzeug(1, "F", f.fvon, f.fbis, f.fmin), fahrzeug(1, "M", f.fvon, f.fbis, f.fmin)};
        dauerermitteln(s, f.g, e, quellen());

        const Dauerperson &p = s.personen[0];
        EXPECT_DOUBLE_EQ(p.anzmin, f.pMin);
        EXPECT_NEAR(p.anzstd, f.pStd, 1e-6);
        EXPECT_NEAR(p.anzstdanz, f.pAnz, 1e-9);
        EXPECT_NEAR(p.pause, f.pPause, 0.005);
        const Dauerzeile &z = s.zeilen[0];
        EXPECT_DOUBLE_EQ(z.anzmin, f.zMin);
        EXPECT_NEAR(z.anzstd, f.zStd, 1e-6);
        EXPECT_NEAR(z.anzstdanz, f.zAnz, 1e-9);
        const Dauerfahrzeug &v = s.fahrzeuge[0];
        EXPECT_NEAR(v.anzstd, f.fStd, 1e-6);
        EXPECT_NEAR(v.anzstdanz, f.fAnz, 1e-9);
        EXPECT_NEAR(v.pause, f.fPause, 1e-6);
        EXPECT_DOUBLE_EQ(v.anzmin, f.fmin) << "the vehicle's captured minutes are never changed";
        const Dauerfahrzeug &m = s.fahrzeuge[1];
        EXPECT_NEAR(m.anzstd, f.mStd, 1e-6);
        EXPECT_NEAR(m.anzstdanz, f.mAnz, 1e-9);
        EXPECT_NEAR(p.ist, z.anzstd, 1e-6) << "the staff row's actual time is the batch's line hours";
    }
}

// A row whose from and to times are both empty keeps the minutes the device
// captured in every mode; one empty side still counts as 00:00.
TEST(StapeldauerFunktionen, RowsWithoutTimesKeepTheCapturedMinutes)
{
    for (Generation g : {Generation::Aelter, Generation::Neuer}) {
        for (const char *leer : {"", "  :  ", ":"}) {
            SCOPED_TRACE(std::string(name(g)) + " '" + leer + "'");
            Dauerstapel s;
            s.personen = {person(1, "P1", leer, leer, 240)};
            s.zeilen = {zeile(1, leer, leer, 270)};
            s.fahrzeuge = {fahrzeug(1, "", leer, leer, 60)};
            dauerermitteln(s, g, modi("ZEITRAUM", "ZEITRAUM", "ZEITRAUM"), quellen());
            EXPECT_DOUBLE_EQ(s.personen[0].anzmin, 240);
            EXPECT_DOUBLE_EQ(s.personen[0].anzstd, 4);
            EXPECT_DOUBLE_EQ(s.zeilen[0].anzmin, 270);
            EXPECT_DOUBLE_EQ(s.zeilen[0].anzstd, 4.5);
            EXPECT_DOUBLE_EQ(s.zeilen[0].anzstdanz, 4.30);
            EXPECT_DOUBLE_EQ(s.fahrzeuge[0].anzstd, 1);
            EXPECT_DOUBLE_EQ(s.personen[0].ist, 4.5);
        }
    }
    Dauerstapel s;
    s.zeilen = {zeile(1, "06:00", "", 999)};
    dauerermitteln(s, Generation::Neuer, modi("ZEITRAUM"), quellen());
    EXPECT_DOUBLE_EQ(s.zeilen[0].anzmin, mtDauerInMinuten(QStringLiteral("06:00"), QString()));
}

// The total pause of all staff rows and the batch's actual time (all lines'
// minutes) stand on every staff row, whoever the person.
TEST(StapeldauerFunktionen, TotalsOnEveryStaffRow)
{
    for (Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(name(g));
        Dauerstapel s;
        s.personen = {person(1, "P1", "07:00", "16:00", 0), person(1, "P2", "07:00", "16:00", 0),
                      person(2, "P9", "07:00", "08:00", 0)};
        s.personen[0].soll = 7.5;
        s.zeilen = {zeile(1, "06:00", "09:00", 0), zeile(2, "13:00", "15:30", 0)};
        dauerermitteln(s, g, modi("ZEITRAUM"), quellen());
        EXPECT_NEAR(s.personen[1].anzmin, 540 - 45, 1e-9);
        for (const Dauerperson &p : s.personen) {
            EXPECT_DOUBLE_EQ(p.pause, 1.25);
            EXPECT_DOUBLE_EQ(p.pauseanz, 1.15);
            EXPECT_DOUBLE_EQ(p.ist, 5.5);
            EXPECT_DOUBLE_EQ(p.istanz, 5.30);
        }
        EXPECT_DOUBLE_EQ(s.personen[0].sollanz, 7.30);
    }
}

// The older form's installation switches: the staff's day-model pauses for
// vehicles and lines, machines without pause, and the standard pauses after
// the weekday rule (Friday drops the first).
TEST(StapeldauerFunktionen, OlderFormPauseSwitches)
{
    const auto rechnen = [](const Stapeleinstellungen &e) {
        Dauerstapel s;
        s.personen = {person(1, "P1", "07:00", "16:00", 0)};
        s.zeilen = {zeile(1, "08:00", "13:00", 0)};
        s.fahrzeuge = {fahrzeug(1, "F", "08:00", "13:00", 0), fahrzeug(1, "M", "08:00", "13:00", 0)};
        dauerermitteln(s, Generation::Aelter, e, quellen());
        return s;
    };
    Stapeleinstellungen e = modi("DAUER", "AUFTRAGSZEIT", "AUFTRAGSZEIT");
    e.pause1 = QStringLiteral("MOBIL");
    e.pause2 = QStringLiteral("FRUEH");
    Dauerstapel s = rechnen(e);
    EXPECT_DOUBLE_EQ(s.zeilen[0].anzmin, 300 - 45 - 15) << "standard pauses";
    EXPECT_DOUBLE_EQ(s.fahrzeuge[1].anzmin, 0);
    EXPECT_DOUBLE_EQ(s.fahrzeuge[1].anzstd, 4);

    e.keineMaschinenpause = true;
    s = rechnen(e);
    EXPECT_DOUBLE_EQ(s.fahrzeuge[0].anzstd, 4);
    EXPECT_DOUBLE_EQ(s.fahrzeuge[1].anzstd, 5) << "machines take no pause";

    e.pauseAusTagesmodell = true;
    s = rechnen(e);
    EXPECT_DOUBLE_EQ(s.zeilen[0].anzmin, 300 - 30) << "the staff's day-model rule, never the standard ones";
    EXPECT_DOUBLE_EQ(s.fahrzeuge[0].anzstd, 4.5);

    Stapeleinstellungen w = modi("DAUER", "AUFTRAGSZEIT");
    w.pause1 = QStringLiteral("MOBIL");
    w.pause2 = QStringLiteral("FRUEH");
    w.wochentagsregel = true;
    wochentagsregelAnwenden(w, Freitag);
    EXPECT_DOUBLE_EQ(rechnen(w).zeilen[0].anzmin, 300 - 15) << "Friday: only the second standard pause";
}

// One line after its times changed: gross hours less the pause, net minutes,
// the pause of the day model of the line's first staff row; the actual time
// goes to the staff rows of that line only. DAUER keeps the caller's hours.
TEST(StapeldauerFunktionen, OneChangedLine)
{
    for (Generation g : {Generation::Aelter, Generation::Neuer}) {
        SCOPED_TRACE(name(g));
        Dauerstapel s;
        s.personen = {person(1, "P1", "07:00", "16:00", 0), person(2, "P9", "07:00", "16:00", 0)};
        s.personen[1].ist = 99;
        s.zeilen = {zeile(1, "07:00", "16:00", 0), zeile(2, "", "", 60)};
        s.zeilen[0].anzstd = 9;
        Stapeleinstellungen e = modi("ZEITRAUM");
        e.pauseAusTagesmodell = true;
        zeiledauerermitteln(s, 0, g, e, quellen());
        EXPECT_DOUBLE_EQ(s.zeilen[0].anzstd, 8.5);
        EXPECT_DOUBLE_EQ(s.zeilen[0].anzmin, 510);
        EXPECT_DOUBLE_EQ(s.zeilen[0].anzstdanz, 8.30);
        EXPECT_DOUBLE_EQ(s.zeilen[0].pause, 0.5);
        EXPECT_DOUBLE_EQ(s.personen[0].ist, 9.5);
        EXPECT_DOUBLE_EQ(s.personen[1].ist, 99) << "another line's staff keep their figure";
    }
    Dauerstapel s;
    s.zeilen = {zeile(1, "07:00", "16:00", 200)};
    s.zeilen[0].anzstd = 9;
    zeiledauerermitteln(s, 0, Generation::Neuer, modi("DAUER"), quellen());
    EXPECT_DOUBLE_EQ(s.zeilen[0].anzstd, 9);
    EXPECT_DOUBLE_EQ(s.zeilen[0].anzstdanz, 3.20);
}

// A person's own hours on the line and date right after the person was
// picked, with the missing time and the balance against the target.
TEST(StapeldauerFunktionen, ActualHoursOfAPickedPerson)
{
    Dauerstapel s;
    s.personen = {person(1, "P1", "", "", 0), person(1, "P1", "", "", 0), person(2, "P1", "", "", 0),
                  person(1, "P2", "", "", 0)};
    s.personen[0].anzstd = 3.5;
    s.personen[1].anzstd = 2.25;
    s.personen[2].anzstd = 4;
    s.personen[3].anzstd = 1;
    s.personen[0].soll = 8;
    istzeitermitteln(s, 0);
    EXPECT_DOUBLE_EQ(s.personen[0].ist, 5.75);
    EXPECT_DOUBLE_EQ(s.personen[0].istanz, 5.45);
    EXPECT_DOUBLE_EQ(s.personen[0].fehl, 2.25);
    EXPECT_DOUBLE_EQ(s.personen[0].saldo, -2.25);
    s.personen[0].soll = 5;
    istzeitermitteln(s, 0);
    EXPECT_DOUBLE_EQ(s.personen[0].fehl, 0);
    EXPECT_DOUBLE_EQ(s.personen[0].saldo, 0.75);
}

// Day figures are numbers: one wider than the picture keeps its value and
// only the shown text overflows; a negative missing time is 0.
TEST(StapeldauerFunktionen, DayFiguresHeldAsNumbers)
{
    Tageszahlen t = tageszahlen(480, 510, 0, 30);
    EXPECT_DOUBLE_EQ(t.soll, 8);
    EXPECT_DOUBLE_EQ(t.anwesend, 8.5);
    EXPECT_DOUBLE_EQ(t.fehl, 0);
    EXPECT_DOUBLE_EQ(t.saldo, 0.5);
    EXPECT_EQ(t.text().size(), 22);
    EXPECT_EQ(t.text().right(2), QStringLiteral("  "));
    EXPECT_EQ(t.sondertagmarke(), QStringLiteral(" / "));

    t = tageszahlen(6000, 0, -45, -630);
    EXPECT_DOUBLE_EQ(t.soll, 100);
    EXPECT_DOUBLE_EQ(t.fehl, 0);
    EXPECT_DOUBLE_EQ(t.saldo, -10.5);
    EXPECT_EQ(t.text().size(), 22);
    EXPECT_EQ(t.text().mid(15, 5), QStringLiteral("*****")) << t.text().toStdString();
}
