/*
 * Turns clock-time texts into whole minutes on a three-day axis, calculates with those numbers and
 * writes them back as text. Texts enter through Uhrzeit::lesen, which cuts them at fixed character
 * positions, and leave through Uhrzeit::text, which picks the day flag from the size of the value.
 * Durations, overlaps and rounding build on this pair. A second group converts between minutes,
 * decimal hours and h,mm numbers, with h,mm input split by one shared helper. Missing digits raise
 * no error but read as 0.
 */
#include "programs/mtutil/mtzeit.h"

#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "programs/mtutil/mtlesen_p.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>

namespace vz::mt {

namespace {

constexpr int kTag = 1440;

// A field of a time text read as far as its digits go: leading blanks, an
// optional sign, ASCII digits; nothing readable is 0.
int feldZahl(QStringView text, qsizetype von, qsizetype laenge)
{
    // A start beyond the end gives an empty field and so 0: "07" reads as 7 hours 0 minutes.
    const QStringView feld = text.mid(qMin(von, text.size()), laenge);
    qsizetype i = 0;
    while (i < feld.size() && feld.at(i) == u' ')
        ++i;
    bool negativ = false;
    if (i < feld.size() && (feld.at(i) == u'-' || feld.at(i) == u'+')) {
        negativ = feld.at(i) == u'-';
        ++i;
    }
    int wert = 0;
    // Stops at the first non-digit, so in "7:30" the hour field "7:" gives 7, while the minute
    // field at position 3 holds just "0" and gives 0.
    for (; i < feld.size() && feld.at(i) >= u'0' && feld.at(i) <= u'9'; ++i)
        wert = wert * 10 + (feld.at(i).unicode() - u'0');
    return negativ ? -wert : wert;
}

// The axis offset of a time text's flag (its last character).
int kennungsVersatz(QStringView text)
{
    // The length decides first: the last character of a five-character time is a minute digit, not
    // a flag.
    if (text.size() < 6)
        return kTag;
    switch (text.back().unicode()) {
    case u'V':
        return 0;
    case u'F':
        return 2 * kTag;
    case u' ':
        return kTag;
    default:
        return 0; // a signed -HH:MM or an unknown flag
    }
}

QString zweistellig(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString hhmm(int minuten)
{
    return zweistellig(minuten / 60) + u':' + zweistellig(minuten % 60);
}

} // namespace

Uhrzeit Uhrzeit::lesen(QStringView text, bool ohneTagkennung)
{
    int wert = 0;
    // The sign shifts both fields by one character, hence the separate positions. "-01:30" gives
    // -90, and its last character, a digit, adds no offset; "07:30F" gives 450 + 2880 = 3330.
    if (text.startsWith(u'-'))
        wert = -(feldZahl(text, 1, 2) * 60 + feldZahl(text, 4, 2));
    else
        wert = feldZahl(text, 0, 2) * 60 + feldZahl(text, 3, 2);
    if (!ohneTagkennung)
        wert += kennungsVersatz(text);
    return Uhrzeit(wert);
}

QString Uhrzeit::verbinden(QStringView uhr, QStringView kennung)
{
    // Padding to five characters keeps the flag at position six even for a short or empty time
    // field; of the flag field just the first character counts.
    QString t = uhr.left(5).toString().leftJustified(5, u' ');
    t += kennung.isEmpty() ? QChar(u' ') : kennung.front();
    return t;
}

Uhrzeit Uhrzeit::ausFeldern(QStringView uhr, QStringView kennung)
{
    return lesen(verbinden(uhr, kennung));
}

bool Uhrzeit::leer(QStringView text)
{
    // A mask with a flag set, such as "  :  V", does not count as empty, nor does "00:00".
    const QStringView t = text.trimmed();
    return t.isEmpty() || t == u":";
}

bool Uhrzeit::ohneKennung(QStringView text)
{
    return text.size() < 6 || text.back() == u' ';
}

QString Uhrzeit::text() const
{
    // A negative value gets no flag, so its text ends in a digit and reads back without an axis
    // offset. Otherwise the day's start is taken off first: 1890 - 1440 = 450 gives "07:30 ".
    if (m_minuten < 0)
        return u'-' + hhmm(-m_minuten);
    if (m_minuten < kTag)
        return hhmm(m_minuten) + u'V';
    if (m_minuten < 2 * kTag)
        return hhmm(m_minuten - kTag) + u' ';
    return hhmm(m_minuten - 2 * kTag) + u'F';
}

} // namespace vz::mt

using vz::mt::Uhrzeit;

int mtZeitInMinuten(const QString &pcZeit, bool plOhneVF)
{
    return Uhrzeit::lesen(pcZeit, plOhneVF).minuten();
}

QString mtMinutenInZeit(int pnMinuten)
{
    return Uhrzeit(pnMinuten).text();
}

int mtDauerInMinuten(const QString &cVonUhrzeit, const QString &cBisUhrzeit)
{
    const Uhrzeit von = Uhrzeit::lesen(cVonUhrzeit);
    Uhrzeit bis = Uhrzeit::lesen(cBisUhrzeit);
    // For 22:00 to 06:00 the axis values are 2760 and 1800, so the end is read again without its
    // offset and moved to the following day: 360 + 2880 = 3240, and 3240 - 2760 = 480. Equal times
    // stay as they are and give 0, not a full day.
    if (bis < von && Uhrzeit::ohneKennung(cBisUhrzeit))
        bis = Uhrzeit::lesen(cBisUhrzeit, true).plus(2 * 1440);
    return bis - von;
}

int mtZeitpaarSchnitt(const QString &cVonUhrzeit1, const QString &cBisUhrzeit1, const QString &cVonUhrzeit2,
                      const QString &cBisUhrzeit2)
{
    const int a1 = mtZeitInMinuten(cVonUhrzeit1);
    const int b1 = mtZeitInMinuten(cBisUhrzeit1);
    const int a2 = mtZeitInMinuten(cVonUhrzeit2);
    const int b2 = mtZeitInMinuten(cBisUhrzeit2);
    // The cases need each pair in order, start not after end; unlike in mtDauerInMinuten, an
    // unflagged end is not moved past midnight. Here the first span starts inside the second and
    // runs to whichever end comes first.
    if (a2 <= a1 && a1 <= b2)
        return qMin(b1, b2) - a1;
    // The first span starts before the second and ends inside it: 08:00-12:00 against 10:00-14:00
    // gives 2160 - 2040 = 120.
    if (a2 <= b1 && b1 <= b2)
        return b1 - a2;
    // What remains is a first span that encloses the second, which then counts in full.
    if (a1 <= a2 && b1 >= b2)
        return b2 - a2;
    return 0;
}

int mtRaster(const QString &cVonUhrzeit, const QString &cBisUhrzeit, const QString &cVergleichUhrzeit)
{
    const int a = mtZeitInMinuten(cVonUhrzeit);
    const int b = mtZeitInMinuten(cBisUhrzeit);
    const int v = mtZeitInMinuten(cVergleichUhrzeit);
    // For the span 08:00 to 10:00, 08:30 gives 30 and 07:45 gives -15; 10:20, past the end, gives
    // -20 from the line below.
    if ((a < v && v < b) || v < a)
        return v - a;
    return b - v;
}

int mtZeitDezInMinuten(const QString &pcZeit)
{
    const bool negativ = pcZeit.startsWith(u'-');
    const int versatz = negativ ? 1 : 0;
    const int stunden = vz::mt::feldZahl(pcZeit, versatz, 2);
    const int hundertstel = vz::mt::feldZahl(pcZeit, versatz + 3, 2);
    // Hundredths become minutes by × 60 / 100, rounded: 07:33 has 19.8, so 20 minutes and 440 in
    // all. The sign is applied afterwards, so negative texts round by their magnitude.
    const int minuten = stunden * 60 + int(vz::runden(hundertstel * 60 / 100.0, 0));
    return negativ ? -minuten : minuten;
}

QString mtZeitrunden(const QString &pcZeit, int pnMinuten)
{
    const int stunden = vz::mt::feldZahl(pcZeit, 0, 2);
    int minuten = vz::mt::feldZahl(pcZeit, 3, 2);
    // minutes have two digits: any step beyond 100,000 rounds as that one does
    const int schritt = qBound(-100000, pnMinuten, 100000);
    // With 38 minutes, step -15 gives 30 and step 15 gives 45. The bound on the step also keeps
    // its negation and the products within int.
    if (schritt < 0)
        minuten = int(std::floor(minuten / double(-schritt))) * -schritt;
    else if (schritt > 0)
        minuten = int(std::ceil(minuten / double(schritt))) * schritt;
    const QString kennung = pcZeit.size() >= 6 ? pcZeit.mid(5, 1) : QStringLiteral(" ");
    // The flag is put behind a dummy time because kennungsVersatz expects six characters. Adding
    // on the axis makes the carry work: "23:50V" with step 15 becomes 1380 + 60 = 1440, which is
    // "00:00 " of the booking day.
    return Uhrzeit(stunden * 60 + minuten + vz::mt::kennungsVersatz(QStringLiteral("00:00") + kennung)).text();
}

bool mtZeitEmpty(const QString &pcZeit)
{
    return Uhrzeit::leer(pcZeit);
}

double mtMinutenInStunden(double pnMinuten)
{
    return vz::runden(pnMinuten, 0) / 60.0;
}

int mtStundenInMinuten(double pnStunden)
{
    // The first rounding lifts values just short of a boundary: 0.00833 hours are 29.988
    // sixtieths, taken as 30 and so as exactly half a minute before the second rounding.
    const double sechzigstel = vz::runden(pnStunden * 60.0 * 60.0, 0) / 60.0;
    return int(vz::runden(sechzigstel, 0));
}

QString mtStdMinFormat(double pnMinuten)
{
    // The sign is taken from the rounded value, so -0.3 shows "0:00" without a minus.
    const double gerundet = vz::runden(pnMinuten, 0);
    const qint64 betrag = qint64(std::fabs(gerundet));
    const qint64 stunden = qint64(std::floor(mtMinutenInStunden(double(betrag))));
    const qint64 minuten = betrag - stunden * 60;
    return (gerundet < 0 ? QStringLiteral("-") : QString()) + QString::number(stunden) + u':'
        + QString::number(minuten).rightJustified(2, u'0');
}

double mtStdMinDezFormat(double pnMinuten)
{
    const double betrag = vz::runden(std::fabs(pnMinuten), 0);
    const double stunden = std::floor(betrag / 60.0);
    const double wert = vz::runden(stunden + (betrag - stunden * 60.0) / 100.0, 2);
    return pnMinuten < 0 ? -wert : wert;
}

QString mtMinutenformat(double pnWert, int pnWelche)
{
    switch (pnWelche) {
    case 1:
        return vz::mt::intern::bild(mtMinutenInStunden(pnWert), u"###,###.##");
    case 2:
        return mtStdMinFormat(pnWert);
    case 3:
        return vz::mt::intern::bild(pnWert, u"##,###,###");
    default:
        return {};
    }
}

namespace {

// The whole hours and the minutes (the first two decimals) of an h,mm number;
// a value beyond any day count (or no number) counts as 100,000 hours.
std::pair<int, int> stundenUndMinuten(double pnStdMin)
{
    // The limit keeps the conversion to int defined, and 100,000 hours × 60 still fits an int.
    if (!std::isfinite(pnStdMin) || std::fabs(pnStdMin) > 1e5)
        return {pnStdMin < 0 ? -100000 : 100000, 0};
    const double stunden = std::trunc(pnStdMin);
    // Both parts carry the sign: -7.30 gives -7 and -30, which add up to -450. Rounding is needed
    // because the decimals of a double are rarely exact; minutes above 59 pass through for the
    // callers to judge.
    return {int(stunden), int(vz::runden((pnStdMin - stunden) * 100.0, 0))};
}

} // namespace

int mtDezZeitInMin(double pnDezZeit)
{
    const auto [stunden, minuten] = stundenUndMinuten(pnDezZeit);
    QString meldung;
    // Tests the whole hours, so 16.30 passes and gives 990, while 17.75 collects both messages.
    // The 0 returned after a message looks the same as the result for an input of 0.
    if (stunden > 16)
        meldung = QStringLiteral(" Ungültiger Stunderwert > 16 \r\r");
    if (minuten > 59)
        meldung += QStringLiteral(" Ungültiger Minutenwert > 59");
    if (!meldung.isEmpty()) {
        glMeldung(meldung);
        return 0;
    }
    return stunden * 60 + minuten;
}

bool mtMinutenTesten(double pnDezZeit)
{
    if (stundenUndMinuten(pnDezZeit).second > 59) {
        glFehler(QStringLiteral(" Ungültiger Minutenwert > 59"));
        return false;
    }
    return true;
}

double mtStdMinInDez(double pnStdMin)
{
    const auto [stunden, minuten] = stundenUndMinuten(pnStdMin);
    return glTimeExact(stunden + minuten / 60.0);
}

int mtStdMinInMin(double pnStdMin)
{
    const auto [stunden, minuten] = stundenUndMinuten(pnStdMin);
    return stunden * 60 + minuten;
}

double mtDezInStdMin(double pnDez)
{
    const double stunden = std::trunc(pnDez);
    // Truncation leaves the sign in the fraction as well: -7.5 gives -7 + (-0.5 × 0.6) = -7.3.
    return stunden + (pnDez - stunden) * 60.0 / 100.0;
}

double mtMinInStdMin(double pnMinuten)
{
    // The sign is lost here, so a caller that needs it must keep it; fractions of a minute stay,
    // 450.5 giving 7.305.
    const double betrag = std::fabs(pnMinuten);
    const double stunden = std::floor(betrag / 60.0);
    return stunden + (betrag - stunden * 60.0) / 100.0;
}

bool mtPersTesten(const QDate &dDatum, const QDate &dEinDatum, const QDate &dAusDatum, bool lMeldung)
{
    QString meldung;
    // An invalid entry or leaving date sets no limit, and the entry and leaving days themselves
    // are accepted.
    if (dEinDatum.isValid() && dDatum < dEinDatum)
        meldung = QStringLiteral("Das ausgewählte Datum %1 liegt vor dem Eintrittsdatum %2 der Person!")
                      .arg(vz::xbildDate(dDatum), vz::xbildDate(dEinDatum));
    else if (dAusDatum.isValid() && dDatum > dAusDatum)
        meldung = QStringLiteral("Das ausgewählte Datum %1 liegt nach dem Austrittsdatum %2 der Person!")
                      .arg(vz::xbildDate(dDatum), vz::xbildDate(dAusDatum));
    if (meldung.isEmpty())
        return true;
    if (lMeldung)
        glMeldung(meldung);
    return false;
}

QString mtZmodArt(int pnTage)
{
    switch (pnTage) {
    case 7:
        return QStringLiteral("Wochenmodell");
    case 14:
        return QStringLiteral("Doppelwochenmodell");
    case 21:
        return QStringLiteral("3 Wochenmodell");
    case 28:
        return QStringLiteral("4 Wochenmodell");
    default:
        return QString::number(pnTage) + QStringLiteral(" Tage Modell");
    }
}

mtZahlbildform::mtZahlbildform(QStringView pcBild) : m_maske(vz::splitXbild(pcBild))
{
    const QString punkt = ProjektUmgebung().text(QStringLiteral("setpoint"));
    const QString trenner = ProjektUmgebung().text(QStringLiteral("setseparator"));
    // Just the first character of a setting is used.
    m_format.point = punkt.isEmpty() ? QChar(u',') : punkt.front();
    m_format.separator = trenner.isEmpty() ? QChar(u'.') : trenner.front();
}

QString mtZahlbildform::operator()(double pnZahl) const
{
    return vz::xbildNumber(pnZahl, m_maske, m_format);
}

QString mtZahlbild(double pnZahl, QStringView pcBild)
{
    return mtZahlbildform(pcBild)(pnZahl);
}
