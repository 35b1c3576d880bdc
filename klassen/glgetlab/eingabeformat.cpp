#include "klassen/glgetlab/eingabeformat.h"

#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "platform/db/settings.h"

#include <QRegularExpression>

namespace vz::kl {

namespace {

bool istZiffernplatz(QChar c)
{
    return c == u'9' || c == u'#';
}

// The characters of a mask that are neither digit places nor the point or
// the separator: shown as written, never read.
QString maskenzeichen(const QString &maske)
{
    QString out;
    for (QChar c : maske)
        if (!istZiffernplatz(c) && c != u'.' && c != u',' && c != u' ')
            out.append(c);
    return out;
}

// The typed text reduced to sign, digits and "." as the point; the number of
// digits before and after the point. Nothing when the text holds anything
// else.
struct Rohzahl {
    QString text;
    int ganz = 0;
    int dezimal = 0;
    bool negativ = false;
    bool punkt = false;
};

// A mask with a decimal point and no thousands separator shows no
// separator: there the separator character typed is the decimal point too
// (with the decimal comma, "7.30" is 7,30 in "99.99").
bool trennerIstPunkt(const Zahlenbild &bild)
{
    return !bild.maske.isEmpty() && bild.dezimalen > 0 && bild.maske.contains(u'.') && !bild.maske.contains(u',');
}

std::optional<Rohzahl> rohzahl(const QString &eingabe, const Zahlenbild &bild, const Zahlzeichen &zeichen)
{
    const QString fremd = maskenzeichen(bild.maske);
    const bool trennerAlsPunkt = trennerIstPunkt(bild);
    Rohzahl r;
    bool ziffernBegonnen = false;
    for (QChar c : eingabe) {
        if (c == u' ' || fremd.contains(c))
            continue;
        if (trennerAlsPunkt && c == zeichen.trenner)
            c = zeichen.punkt;
        if (c == zeichen.trenner && zeichen.trenner != zeichen.punkt) {
            if (r.punkt)
                return std::nullopt; // a separator among the decimals
            continue;
        }
        if (c == zeichen.punkt) {
            if (r.punkt)
                return std::nullopt;
            r.punkt = true;
            r.text.append(u'.');
            continue;
        }
        if (c == u'-') {
            if (ziffernBegonnen || r.punkt || r.negativ)
                return std::nullopt;
            r.negativ = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ziffernBegonnen = true;
        r.text.append(c);
        if (r.punkt)
            ++r.dezimal;
        else
            ++r.ganz;
    }
    return r;
}

} // namespace

Zahlenbild zahlenbild(const QString &maske, bool fuehrendeNullen, int ganzstellen, int dezimalen)
{
    Zahlenbild b;
    b.maske = maske;
    b.fuehrendeNullen = fuehrendeNullen;
    if (maske.isEmpty()) {
        b.ganzstellen = ganzstellen;
        b.dezimalen = qMax(0, dezimalen);
        b.vorzeichen = true;
        return b;
    }
    const qsizetype punkt = maske.indexOf(u'.');
    int ganz = 0, dez = 0;
    bool raute = false;
    for (qsizetype i = 0; i < maske.size(); ++i) {
        const QChar c = maske[i];
        if (!istZiffernplatz(c))
            continue;
        raute = raute || c == u'#';
        if (punkt < 0 || i < punkt)
            ++ganz;
        else
            ++dez;
    }
    b.ganzstellen = ganz;
    b.dezimalen = dez;
    b.vorzeichen = raute;
    return b;
}

QString zahlText(double wert, const Zahlenbild &bild, const Zahlzeichen &zeichen)
{
    if (bild.maske.isEmpty()) {
        QString t = QString::fromStdString(vz::rundenText(wert, bild.dezimalen));
        t.replace(u'.', zeichen.punkt);
        return t;
    }
    vz::XbildPicture p = vz::splitXbild(bild.maske);
    if (bild.fuehrendeNullen)
        p.functions += u'L';
    vz::XbildFormat f;
    f.point = zeichen.punkt;
    f.separator = zeichen.trenner;
    const QString t = vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); }, p, f);
    qsizetype anfang = 0;
    while (anfang < t.size() && t[anfang] == u' ')
        ++anfang;
    return t.mid(anfang);
}

std::optional<double> zahlLesen(const QString &text, const Zahlenbild &bild, const Zahlzeichen &zeichen,
                                QString *fehler)
{
    const auto r = rohzahl(text, bild, zeichen);
    const auto ungueltig = [&](const char *meldung) -> std::optional<double> {
        if (fehler)
            *fehler = QString::fromUtf8(meldung);
        return std::nullopt;
    };
    if (!r || (r->negativ && !bild.vorzeichen))
        return ungueltig("Ungültige Zahl");
    if (r->ganz == 0 && r->dezimal == 0) {
        if (r->negativ || r->punkt)
            return ungueltig("Ungültige Zahl");
        return 0.0;
    }
    if (bild.ganzstellen >= 0) {
        // The sign takes a digit place, as the mask shows it.
        QString ganz = r->text.section(u'.', 0, 0);
        while (ganz.size() > 1 && ganz.startsWith(u'0'))
            ganz.remove(0, 1);
        if (ganz.size() + (r->negativ ? 1 : 0) > bild.ganzstellen && !(ganz == QStringLiteral("0") && !r->negativ))
            return ungueltig("Die Zahl ist zu groß für dieses Feld");
    }
    bool ok = false;
    double wert = QString(r->text).toDouble(&ok);
    if (!ok)
        return ungueltig("Ungültige Zahl");
    wert = vz::runden(wert, bild.dezimalen);
    return r->negativ && wert != 0.0 ? -wert : wert;
}

Zahlvalidator::Zahlvalidator(const Zahlenbild &bild, const Zahlzeichen &zeichen, QObject *parent)
    : QValidator(parent), m_bild(bild), m_zeichen(zeichen)
{
}

void Zahlvalidator::setBild(const Zahlenbild &bild, const Zahlzeichen &zeichen)
{
    m_bild = bild;
    m_zeichen = zeichen;
    emit changed();
}

QValidator::State Zahlvalidator::validate(QString &text, int &) const
{
    // The mask's own characters may stand only behind the number.
    const QString fremd = maskenzeichen(m_bild.maske);
    bool fremdGesehen = false;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (fremd.contains(c)) {
            fremdGesehen = true;
            continue;
        }
        if (fremdGesehen)
            return Invalid;
    }
    const auto r = rohzahl(text, m_bild, m_zeichen);
    if (!r || (r->negativ && !m_bild.vorzeichen))
        return Invalid;
    if (r->dezimal > m_bild.dezimalen)
        return Invalid;
    if (r->punkt && m_bild.dezimalen == 0)
        return Invalid;
    if (m_bild.ganzstellen >= 0) {
        QString ganz = r->text.section(u'.', 0, 0);
        while (ganz.size() > 1 && ganz.startsWith(u'0'))
            ganz.remove(0, 1);
        if (ganz.size() + (r->negativ ? 1 : 0) > qMax(m_bild.ganzstellen, 1) && !(ganz == QStringLiteral("0")))
            return Invalid;
    }
    if (r->ganz == 0 && r->dezimal == 0)
        return Intermediate;
    return Acceptable;
}

std::optional<QDate> datumLesen(const QString &text)
{
    static const QRegularExpression nurTrenner(QStringLiteral("^[\\s./-]*$"));
    if (nurTrenner.match(text).hasMatch())
        return QDate();
    QString t = text.trimmed();
    static const QRegularExpression ziffern(QStringLiteral("^\\d+$"));
    if (ziffern.match(t).hasMatch() && (t.size() == 6 || t.size() == 8))
        t = t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4);
    const vz::db::DataSettings deutsch; // dd.mm.yyyy, the two-digit-year rule
    const auto d = deutsch.parseDate(t);
    if (!d || !d->isValid())
        return std::nullopt;
    return d;
}

std::optional<QDateTime> zeitpunktLesen(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression teile(
        QStringLiteral("^(\\S+)(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    static const QRegularExpression nurTrenner(QStringLiteral("^[\\s./:-]*$"));
    if (nurTrenner.match(t).hasMatch())
        return QDateTime();
    const auto m = teile.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const auto d = datumLesen(m.captured(1));
    if (!d || !d->isValid())
        return std::nullopt;
    const QTime zeit(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!zeit.isValid())
        return std::nullopt;
    return QDateTime(*d, zeit);
}

QString zeitpunktText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

namespace {
// VAL() of a short text: the digits it begins with, 0 for none.
int zahlwert(const QString &t)
{
    int n = 0;
    bool gesehen = false;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            n = n * 10 + (c.unicode() - u'0');
            gesehen = true;
        } else if (c == u' ' && !gesehen) {
            continue;
        } else {
            break;
        }
    }
    return n;
}
} // namespace

Zeitpruefung zeitPruefen(QString &text)
{
    if (text.trimmed() == QStringLiteral(":"))
        return Zeitpruefung::Gut;
    text.replace(u' ', u'0');
    if (const int stunde = zahlwert(text.left(2)); stunde < 0 || stunde > 23)
        return Zeitpruefung::Stunde;
    if (const int minute = zahlwert(text.right(2)); minute < 0 || minute > 59)
        return Zeitpruefung::Minute;
    return Zeitpruefung::Gut;
}

QString ibanFehler(const QString &iban)
{
    const QString t = iban.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}\\d{20}$"));
    if (!form.match(t).hasMatch())
        return QStringLiteral("Ungültige IBAN - zwei Buchstaben und 20 Ziffern");
    // ISO 13616: the first four characters go to the end, letters count
    // A = 10 to Z = 35; the number must leave 1 when divided by 97.
    const QString umgestellt = t.mid(4) + t.left(4);
    int rest = 0;
    for (QChar c : umgestellt) {
        const int wert = c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        rest = (wert >= 10 ? rest * 100 : rest * 10) + wert;
        rest %= 97;
    }
    if (rest != 1)
        return QStringLiteral("Ungültige IBAN - die Prüfziffer stimmt nicht");
    return {};
}

QString bicFehler(const QString &bic)
{
    const QString t = bic.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    if (!form.match(t).hasMatch())
        return QStringLiteral("Ungültige BIC - 8 oder 11 Stellen");
    return {};
}

} // namespace vz::kl
