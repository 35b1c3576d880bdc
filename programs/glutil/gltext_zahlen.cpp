// Rounding, dates, money and numbers as text of the global procedure library
// (declared in gltext.h).

#include "programs/glutil/gltext.h"

#include "platform/core/clock.h"
#include "platform/core/runden.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QStringList>

#include <cmath>

namespace {

// The whole number at the start of a text, as the xBase VAL reads it: leading
// blanks, an optional sign, then digits up to the first other character; 0
// when there are none.
int ganzzahl(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negativ = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int wert = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        wert = wert * 10 + (text.at(i).unicode() - '0');
    return negativ ? -wert : wert;
}

// ---- Amounts in words ------------------------------------------------------

const char16_t *const kZiffernwort[] = {u"NULL", u"EINS",  u"ZWEI",   u"DREI", u"VIER",
                                        u"FÜNF", u"SECHS", u"SIEBEN", u"ACHT", u"NEUN"};

QString ziffernweise(const QString &ziffern)
{
    QStringList woerter;
    for (const QChar ch : ziffern)
        woerter.append(QString::fromUtf16(kZiffernwort[ch.unicode() - '0']));
    return woerter.join(QLatin1String(" - "));
}

// 1 to 999 in words. `eins` is the word for a final 1: "EINS" at the end of the
// number, "EIN" before "TAUSEND", "EINE" before "MILLION"/"MILLIARDE".
QString gruppe(int n, const QString &eins)
{
    static const char16_t *const einer[] = {u"",     u"EIN",   u"ZWEI",   u"DREI", u"VIER",
                                            u"FÜNF", u"SECHS", u"SIEBEN", u"ACHT", u"NEUN"};
    static const char16_t *const zehnBisNeunzehn[] = {u"ZEHN",     u"ELF",      u"ZWÖLF",    u"DREIZEHN",
                                                      u"VIERZEHN", u"FÜNFZEHN", u"SECHZEHN", u"SIEBZEHN",
                                                      u"ACHTZEHN", u"NEUNZEHN"};
    static const char16_t *const zehner[] = {u"",        u"",        u"ZWANZIG",  u"DREISSIG", u"VIERZIG",
                                             u"FÜNFZIG", u"SECHZIG", u"SIEBZIG", u"ACHTZIG",  u"NEUNZIG"};
    QString out;
    const int hunderter = n / 100;
    const int rest = n % 100;
    if (hunderter > 0)
        out += QString::fromUtf16(einer[hunderter]) + QLatin1String("HUNDERT");
    if (rest == 1)
        out += eins;
    else if (rest >= 2 && rest <= 9)
        out += QString::fromUtf16(einer[rest]);
    else if (rest >= 10 && rest <= 19)
        out += QString::fromUtf16(zehnBisNeunzehn[rest - 10]);
    else if (rest >= 20) {
        if (rest % 10 > 0)
            out += QString::fromUtf16(einer[rest % 10]) + QLatin1String("UND");
        out += QString::fromUtf16(zehner[rest / 10]);
    }
    return out;
}

// A whole number below a million million in German words.
QString inWorten(qint64 zahl)
{
    if (zahl == 0)
        return QStringLiteral("NULL");
    const int milliarden = int(zahl / 1000000000);
    const int millionen = int(zahl / 1000000 % 1000);
    const int tausender = int(zahl / 1000 % 1000);
    const int rest = int(zahl % 1000);
    QStringList teile;
    if (milliarden == 1)
        teile.append(QStringLiteral("EINE MILLIARDE"));
    else if (milliarden > 1)
        teile.append(gruppe(milliarden, QStringLiteral("EINE")) + QLatin1String(" MILLIARDEN"));
    if (millionen == 1)
        teile.append(QStringLiteral("EINE MILLION"));
    else if (millionen > 1)
        teile.append(gruppe(millionen, QStringLiteral("EINE")) + QLatin1String(" MILLIONEN"));
    QString schluss;
    if (tausender > 0)
        schluss += gruppe(tausender, QStringLiteral("EIN")) + QLatin1String("TAUSEND");
    if (rest > 0)
        schluss += gruppe(rest, QStringLiteral("EINS"));
    if (!schluss.isEmpty())
        teile.append(schluss);
    return teile.join(QLatin1Char(' '));
}

// ---- IBAN --------------------------------------------------------------------

bool nurZiffern(const QString &text)
{
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The remainder of a long digit text divided by 97.
int rest97(const QString &ziffern)
{
    int rest = 0;
    for (const QChar ch : ziffern)
        rest = (rest * 10 + (ch.unicode() - '0')) % 97;
    return rest;
}

} // namespace

// ---- Rounding ------------------------------------------------------------------

double glRound(double pnWert, int pnStellen)
{
    return vz::runden(pnWert, pnStellen);
}

double glTimeExact(double pnWert)
{
    return vz::runden(pnWert * 60, 0) / 60.0;
}

double glTimeRound(double pnWert, int pnStellen)
{
    return glRound(glTimeExact(pnWert), pnStellen);
}

// ---- Dates ---------------------------------------------------------------------

int glEom(const QDate &dDate)
{
    return dDate.isValid() ? dDate.daysInMonth() : 0;
}

QDate glEomDatum(const QDate &dDate)
{
    return dDate.isValid() ? QDate(dDate.year(), dDate.month(), dDate.daysInMonth()) : QDate();
}

int glDifInMonate(const QDate &dVonDatum, const QDate &dBisDatum)
{
    if (!dVonDatum.isValid() || !dBisDatum.isValid())
        return 0;
    return (dBisDatum.year() - dVonDatum.year() - 1) * 12 + (13 - dVonDatum.month()) + dBisDatum.month();
}

double glStd(const QString &cBeginn, const QString &cEnde)
{
    const int beginnStunde = ganzzahl(QStringView(cBeginn).left(2));
    const int endeStunde = ganzzahl(QStringView(cEnde).left(2));
    const int beginn = beginnStunde * 60 + ganzzahl(QStringView(cBeginn).right(2));
    int ende = endeStunde * 60 + ganzzahl(QStringView(cEnde).right(2));
    if (endeStunde < beginnStunde)
        ende += 1440;
    return (ende - beginn) / 60.0;
}

// ---- Money ---------------------------------------------------------------------

double glEuroUmrechnen(double pnWert, std::optional<double> pnFaktor, int pnWie, int pnNK)
{
    if (!pnFaktor) {
        glMeldung(QStringLiteral("Datei Info konnte nicht gelesen werden!"));
        return 0.0;
    }
    const double faktor = *pnFaktor;
    if (faktor == 0.0 || !std::isfinite(faktor)) {
        glMeldung(QStringLiteral("Das Feld Euro ist nicht gefüllt!"));
        return 0.0;
    }
    const bool teilen = (pnWie == 1) == (faktor >= 1.0);
    return glRound(teilen ? pnWert / faktor : pnWert * faktor, pnNK);
}

double glEuro(double pnWert, int pnWie, int pnNK)
{
    return glEuroUmrechnen(pnWert, ProjektUmgebung().number(QStringLiteral("euro")), pnWie, pnNK);
}

QString glBetragInWorten(double pnBetrag, int pnWie)
{
    QString betrag = QString::fromStdString(vz::rundenText(pnBetrag, 2));
    if (betrag.isEmpty())
        return {};
    const bool negativ = betrag.startsWith(QLatin1Char('-'));
    if (negativ)
        betrag.remove(0, 1);
    const qsizetype punkt = betrag.indexOf(QLatin1Char('.'));
    const QString ganz = betrag.left(punkt);
    const QString cent = betrag.mid(punkt + 1);

    QString out;
    if (pnWie == 2) {
        out = (negativ ? QStringLiteral("MINUS - ") : QString()) + ziffernweise(ganz);
    } else {
        out = negativ ? QStringLiteral("MINUS ") : QString();
        out += ganz.size() <= 12 ? inWorten(ganz.toLongLong()) : ziffernweise(ganz);
    }
    if (cent != QLatin1String("00"))
        out += QLatin1String("   ") + cent + QLatin1String("/100");
    return out;
}

// ---- Numbers as text -----------------------------------------------------------

QString glVornullen(double nZahl, int nAnzahl)
{
    QString zahl = QString::fromStdString(vz::rundenText(nZahl, 0));
    if (zahl.isEmpty())
        return {};
    const bool negativ = zahl.startsWith(QLatin1Char('-'));
    if (negativ)
        zahl.remove(0, 1);
    const int breite = nAnzahl - (negativ ? 1 : 0);
    if (zahl.size() < breite)
        zahl.prepend(QString(breite - zahl.size(), QLatin1Char('0')));
    return negativ ? QLatin1Char('-') + zahl : zahl;
}

QString ZahlToRGB(qint64 pnZahl)
{
    return QStringLiteral("%1,%2,%3").arg(pnZahl % 256).arg(pnZahl / 256 % 256).arg(pnZahl / 65536);
}

QString glEindeutigeNummer(const QString &pcNr)
{
    const auto nummer = [](qint64 ms) { return QStringLiteral("%1").arg(ms, 8, 10, QLatin1Char('0')); };
    const qint64 jetzt = vz::Clock::now().time().msecsSinceStartOfDay();
    QString out = nummer(jetzt);
    if (out == pcNr.trimmed())
        out = nummer(jetzt + 1);
    return out;
}

// ---- Others --------------------------------------------------------------------

bool glZwischensumme(bool plDrucken)
{
    ProjektUmgebung().set(QStringLiteral("zwischensumme"), plDrucken);
    return true;
}

bool glMD(const QString &)
{
    return true;
}

bool glRD(const QString &)
{
    return true;
}

QString glIBAN(const QString &pcBIC, const QString &pcKto, const QString &pcBLZ)
{
    const QString bic = pcBIC.trimmed().toUpper();
    const QString kto = pcKto.trimmed();
    const QString blz = pcBLZ.trimmed();

    QString fehler;
    // a BIC of 8 characters names the bank's head office, as the BIC check of the forms accepts
    if (bic.size() != 8 && bic.size() != 11)
        fehler += pcBIC.trimmed() + QStringLiteral(" - Ungültige BIC - 8 oder 11 Stellen\r");
    if (blz.size() != 8 || !nurZiffern(blz))
        fehler += blz + QStringLiteral(" - Ungültige BLZ - 8 Stellen\r");
    if (kto.isEmpty() || kto.size() > 10 || !nurZiffern(kto))
        fehler += kto + QStringLiteral(" - Ungültige Kontonummer\r");
    if (!fehler.isEmpty()) {
        glFehler(fehler);
        return {};
    }
    if (bic.mid(4, 2) != QLatin1String("DE")) {
        glFehler(QStringLiteral("Länderkennzeichen konnte nicht ermittelt werden für Prüfziffer!"));
        return {};
    }
    const QString bban = blz + kto.rightJustified(10, QLatin1Char('0'));
    // D = 13, E = 14; the check digits are 98 minus the remainder of
    // BBAN, country and "00" by 97.
    const int pruefziffer = 98 - rest97(bban + QLatin1String("131400"));
    return QLatin1String("DE") + QStringLiteral("%1").arg(pruefziffer, 2, 10, QLatin1Char('0')) + bban;
}
