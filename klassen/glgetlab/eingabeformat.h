#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QValidator>

#include <optional>

// How the input controls read and write their texts: numbers after an xBase
// input mask with the decimal comma and the thousands point of the data
// settings, dates dd.mm.yyyy with the two-digit-year rule, the time check of
// "HH:MM" fields, IBAN and BIC. Free of widgets, so that each rule is tested
// on its own.
namespace vz::kl {

// The decimal point and thousands separator the controls show and read.
struct Zahlzeichen {
    QChar punkt = u',';
    QChar trenner = u'.';
};

// A number template taken from an input mask ("###,###.## €", "999999",
// "###.## %"): "9" and "#" are digit places, "#" also admits the sign, ","
// stands for the thousands separator and "." for the decimal point; every
// other character is shown as written and never read.
struct Zahlenbild {
    // Digit places before the point; -1 = as many as the number has.
    int ganzstellen = -1;
    int dezimalen = 0;
    // Whether a minus sign may be typed.
    bool vorzeichen = true;
    // The input mask (empty: no mask, the number is written with its
    // decimals and without separators).
    QString maske;
    // Format flag L: leading zeros fill the digit places.
    bool fuehrendeNullen = false;
};

// The template of `maske`; without a mask, `ganzstellen` and `dezimalen`
// (of the bound field) give the places.
Zahlenbild zahlenbild(const QString &maske, bool fuehrendeNullen = false, int ganzstellen = -1, int dezimalen = 0);

// The text of a number as the control shows it: through the mask with the
// point and separator given ("1.234,50 €"), leading blanks removed; without a
// mask rounded to the decimals of the template ("1234,5"). A number too wide
// for the mask shows the mask's asterisks.
QString zahlText(double wert, const Zahlenbild &bild, const Zahlzeichen &zeichen);

// Reads a typed number: blanks, the separators and the mask's own characters
// ("%", "€", "DM") do not count, the decimal comma is the point. In a mask
// with a decimal point and no thousands separator ("99.99") the separator
// character is a decimal point as well: "7.30" and "7,30" are both 7,30. An empty
// text is 0. Nothing when the text is no number; `fehler` then holds the
// message ("Ungültige Zahl" or, when it has more digits before the point than
// the mask has places, "Die Zahl ist zu groß für dieses Feld").
std::optional<double> zahlLesen(const QString &text, const Zahlenbild &bild, const Zahlzeichen &zeichen,
                                QString *fehler = nullptr);

// Lets only what can become a number of the template be typed (digits within
// the places, one decimal point, the separators, a leading minus where the
// template admits it, and the mask's own characters behind the number).
class Zahlvalidator : public QValidator {
public:
    Zahlvalidator(const Zahlenbild &bild, const Zahlzeichen &zeichen, QObject *parent = nullptr);
    State validate(QString &text, int &pos) const override;
    void setBild(const Zahlenbild &bild, const Zahlzeichen &zeichen);

private:
    Zahlenbild m_bild;
    Zahlzeichen m_zeichen;
};

// The message of a date text that is no date.
inline constexpr const char *ungueltigesDatum = "Ungültiges Datum (Eingabe TT.MM.JJJJ)";

// Reads a typed date "dd.mm.yyyy": "." "/" "-" separate, one- and two-digit
// days and months, a two-digit year 00 to 49 is 20xx and 50 to 99 is 19xx;
// six or eight digits without separators are read as ddmmyy and ddmmyyyy.
// A text of blanks and separators only is the empty date. Nothing when the
// text is no date.
std::optional<QDate> datumLesen(const QString &text);
// The same for a moment, "dd.mm.yyyy hh:mm[:ss]" (the date alone is midnight).
std::optional<QDateTime> zeitpunktLesen(const QString &text);
// The text of a moment; "" for the empty one.
QString zeitpunktText(const QDateTime &moment);

// The check of a time of day "HH:MM" (the time field).
enum class Zeitpruefung { Gut, Stunde, Minute };
inline constexpr const char *ungueltigeStunde = "ungültige Stundenangabe in Uhrzeit";
inline constexpr const char *ungueltigeMinute = "ungültige Minutenangabe in Uhrzeit";
// Unless the trimmed text is ":" alone (the empty time), every blank becomes
// "0" (so "8 :30" reads "80:30"); the first two characters are the hour (0
// to 23), the last two the minute (0 to 59). `text` keeps the rewritten form.
Zeitpruefung zeitPruefen(QString &text);

// The check of an IBAN as the IBAN field takes it (two letters and twenty
// digits, the German form): "" when it passes - empty, or complete with the
// check digits of ISO 13616 (MOD 97-10) - else the message.
QString ibanFehler(const QString &iban);
// The check of a BIC: "" when it passes - empty, or 8 or 11 characters of
// which the first six are letters and the others letters or digits - else the
// message.
QString bicFehler(const QString &bic);

} // namespace vz::kl
