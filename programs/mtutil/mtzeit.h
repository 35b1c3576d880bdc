#pragma once

#include "platform/core/xbild.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <compare>

// Times, durations and hours of the time accounting.
//
// Every duration and account value is a number of whole minutes. A clock time
// is a time text of six characters: "HH:MM" and a day flag, "V" the day
// before the booking day, " " the booking day, "F" the day after. The three
// days form one minute axis: "V" times are 0 to 1,439, booking-day times
// 1,440 on, "F" times 2,880 on (24:00 "F" is 4,320, the open end of the
// following day; hours run on to 99 there). A five-character time counts as
// the booking day. A signed duration is written "-HH:MM" (no flag, no axis
// offset). Tables keep the time and the flag in two fields (`vonuhr1` and
// `vonuhrfv1`); the engine joins them.
//
// Durations, overlaps and orders go through the axis value (vz::mt::Uhrzeit);
// texts are compared only where a rule says so. Hours are shown as decimal
// hours (7.5) or in the h,mm notation (7.30 = 7 hours 30 minutes).
namespace vz::mt {

// A point on the three-day minute axis (or, below 0, a negative duration).
class Uhrzeit {
public:
    constexpr Uhrzeit() = default;
    constexpr explicit Uhrzeit(int achsenwert) : m_minuten(achsenwert) {}

    // Reads a time text: "-HH:MM" is minus the hours and minutes; otherwise
    // characters 1-2 are the hours and 4-5 the minutes, each read as far as
    // its digits go (blanks are 0, a leading blank is allowed, "7:30" does not
    // read as 7 hours 30); then the flag: "V" adds nothing, "F" 2,880, a blank
    // last character or a text shorter than six characters 1,440, any other
    // last character nothing. `ohneTagkennung` ignores the flag.
    static Uhrzeit lesen(QStringView text, bool ohneTagkennung = false);
    // The time of a five-character field and its flag field, joined.
    static Uhrzeit ausFeldern(QStringView uhr, QStringView kennung);
    // The six-character text of a time field and its flag field.
    static QString verbinden(QStringView uhr, QStringView kennung);
    // True for a blank text or one that is nothing but a colon between
    // blanks (the empty entry mask "  :  ", also with a blank flag).
    static bool leer(QStringView text);
    // True when the text names the booking day without an explicit flag:
    // shorter than six characters, or a blank last character.
    static bool ohneKennung(QStringView text);

    constexpr int minuten() const { return m_minuten; }
    constexpr Uhrzeit plus(int minuten) const { return Uhrzeit(m_minuten + minuten); }
    // The six-character text: "HH:MM" and "V" below 1,440, " " below 2,880,
    // "F" from 2,880 on; a value below 0 as "-HH:MM". Past 99:59 "F" (and
    // below -99:59) the hours take more digits.
    QString text() const;
    // The five characters HH:MM and the flag of text().
    QString uhr() const { return text().left(5); }
    QString kennung() const { return text().mid(5, 1); }

    friend constexpr auto operator<=>(Uhrzeit, Uhrzeit) = default;
    friend constexpr int operator-(Uhrzeit bis, Uhrzeit von) { return bis.m_minuten - von.m_minuten; }

private:
    int m_minuten = 0;
};

} // namespace vz::mt

// ---- time texts and the minute axis

// The axis value of a time text (vz::mt::Uhrzeit::lesen); with plOhneVF the
// plain hours × 60 + minutes.
int mtZeitInMinuten(const QString &pcZeit, bool plOhneVF = false);
// The six-character text of an axis value; a negative value as "-HH:MM",
// which mtZeitInMinuten reads back.
QString mtMinutenInZeit(int pnMinuten);
// Minutes from the first time to the second. When the end lies before the
// start and carries no flag (or a blank one), it counts on the following day:
// 22:00 to 06:00 is 480; an explicitly flagged end before the start gives a
// negative result.
int mtDauerInMinuten(const QString &cVonUhrzeit, const QString &cBisUhrzeit);
// Minutes that the span of the first pair shares with the span of the
// second; 0 when they do not overlap (spans that only touch give 0).
int mtZeitpaarSchnitt(const QString &cVonUhrzeit1, const QString &cBisUhrzeit1, const QString &cVonUhrzeit2,
                      const QString &cBisUhrzeit2);
// The signed distance of a time v from the span a to b: v − a when v lies
// inside or before the span, else b − v.
int mtRaster(const QString &cVonUhrzeit, const QString &cBisUhrzeit, const QString &cVergleichUhrzeit);
// Minutes of a text HH:hh whose two digits after the colon are hundredths of
// an hour (07:50 gives 450); a leading "-" makes it negative; no axis offset.
int mtZeitDezInMinuten(const QString &pcZeit);
// The time with its minutes rounded to a multiple of the step counted from
// the full hour: a positive step rounds up, a negative one down, 0 leaves
// the time; the flag stays (a five-character time gets a blank one) and
// minutes of 60 carry into the hour and past midnight into the next flag.
// Six characters (as every time text: only a value past 99:59 "F" takes
// more hour digits).
QString mtZeitrunden(const QString &pcZeit, int pnMinuten);
// True when the time is empty (vz::mt::Uhrzeit::leer).
bool mtZeitEmpty(const QString &pcZeit);

// ---- minutes and hours

// Decimal hours: the minutes rounded to whole minutes, divided by 60.
double mtMinutenInStunden(double pnMinuten);
// Whole minutes of decimal hours (rounded to sixtieths of a minute first).
int mtStundenInMinuten(double pnStunden);
// The display text H:MM: hours without leading zeros, two-digit minutes, "-"
// in front of a negative value (7:30, -0:45, 0:00).
QString mtStdMinFormat(double pnMinuten);
// The h,mm number of a signed minute value (450 gives 7.30, -45 gives -0.45).
double mtStdMinDezFormat(double pnMinuten);
// A minute value as display text: 1 decimal hours "###,###.##", 2 H:MM, 3
// minutes "##,###,###" (ten characters, right-aligned, the decimal point and
// thousands separator of settings `setpoint` and `setseparator`); any other
// form the empty text.
QString mtMinutenformat(double pnWert, int pnWelche);
// A number by an xBase picture ("##,###.##", "###.##  ") with the decimal
// point and thousands separator of settings `setpoint` and `setseparator`
// ("," and "." when empty).
QString mtZahlbild(double pnZahl, QStringView pcBild);
// The picture of mtZahlbild parsed once, with the decimal point and thousands
// separator of the settings as they stand when it is made: a fill that
// formats many numbers by one picture keeps one (mtZahlbild makes one per
// call).
class mtZahlbildform {
public:
    explicit mtZahlbildform(QStringView pcBild);
    QString operator()(double pnZahl) const;

private:
    vz::XbildNumberMask m_maske;
    vz::XbildFormat m_format;
};
// Minutes of an h,mm number. More than 16 hours or more than 59 minutes
// show " Ungültiger Stunderwert > 16 " (and two carriage returns), "
// Ungültiger Minutenwert > 59" or both as one message and give 0.
int mtDezZeitInMin(double pnDezZeit);
// True when the minutes of an h,mm number are at most 59; otherwise the error
// " Ungültiger Minutenwert > 59" and false.
bool mtMinutenTesten(double pnDezZeit);
// Decimal hours of an h,mm number, rounded to whole minutes (7.30 gives 7.5;
// 7.90 gives 8.5, there is no minutes check).
double mtStdMinInDez(double pnStdMin);
// Minutes of an h,mm number (7.30 gives 450).
int mtStdMinInMin(double pnStdMin);
// The h,mm number of decimal hours, not rounded (7.5 gives 7.30, -7.5 gives
// -7.30).
double mtDezInStdMin(double pnDez);
// The h,mm number of the absolute value of a minute count (450 and -450 give
// 7.30).
double mtMinInStdMin(double pnMinuten);

// ---- other services

// False when the date lies before a non-empty entry date or after a non-empty
// leaving date; with lMeldung the message "Das ausgewählte Datum dd.mm.yyyy
// liegt vor dem Eintrittsdatum dd.mm.yyyy der Person!" (or "... liegt nach
// dem Austrittsdatum ...") is shown, the entry date tested first.
bool mtPersTesten(const QDate &dDatum, const QDate &dEinDatum, const QDate &dAusDatum, bool lMeldung);
// The name of a time model's cycle length: 7 "Wochenmodell", 14
// "Doppelwochenmodell", 21 "3 Wochenmodell", 28 "4 Wochenmodell", any other
// "<n> Tage Modell".
QString mtZmodArt(int pnTage);

namespace vz::mt {
class Kontext;
} // namespace vz::mt

// The days (in halves) between two dates, Mondays to Fridays that are no
// holiday, on which the person's day plan `zpla` carries the special-day code
// in a half of the day: 0.5 per half. Reads the day plan from the first row
// on or after the start date on tag `zpla_1`; days without a row count
// nothing.
double mtWerktage(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QString &pcZson_nr, const QDate &pdVonDat,
                  const QDate &pdBisDat);
