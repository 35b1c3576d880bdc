#include "programs/buchutil/aufmass.h"

#include "platform/core/runden.h"

#include <QRegularExpression>

#include <cmath>

namespace vz::buch {

namespace {

// Recursive descent over
//   summe   := produkt (("+" | "-") produkt)*
//   produkt := faktor (("*" | "/") faktor)*
//   faktor  := ("+" | "-") faktor | zahl | "(" summe ")"
class Leser {
public:
    explicit Leser(const QString &text) : m_text(text) {}

    Formelwert lesen()
    {
        Formelwert f;
        leerzeichen();
        if (m_pos >= m_text.size()) {
            f.fehler = QStringLiteral("Die Zeile enthält keinen Ausdruck.");
            return f;
        }
        const double w = summe();
        if (m_fehler.isEmpty()) {
            leerzeichen();
            if (m_pos < m_text.size())
                fehlerBei(m_text.at(m_pos) == u')' ? QStringLiteral("Zu viele schließende Klammern")
                                                   : QStringLiteral("Unerwartetes Zeichen"));
        }
        if (m_fehler.isEmpty() && !std::isfinite(w))
            m_fehler = QStringLiteral("Das Ergebnis ist zu groß.");
        if (!m_fehler.isEmpty()) {
            f.fehler = m_fehler;
            return f;
        }
        f.ok = true;
        f.wert = w;
        return f;
    }

private:
    void leerzeichen()
    {
        while (m_pos < m_text.size() && (m_text.at(m_pos) == u' ' || m_text.at(m_pos) == u'\t'))
            ++m_pos;
    }

    QChar naechstes()
    {
        leerzeichen();
        return m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
    }

    void fehlerBei(const QString &was)
    {
        if (!m_fehler.isEmpty())
            return;
        if (m_pos >= m_text.size())
            m_fehler = was + QStringLiteral(" am Ende der Zeile.");
        else
            m_fehler = QStringLiteral("%1 „%2“ an Stelle %3.").arg(was, m_text.at(m_pos)).arg(m_pos + 1);
    }

    double summe()
    {
        double w = produkt();
        while (m_fehler.isEmpty()) {
            const QChar c = naechstes();
            if (c != u'+' && c != u'-')
                break;
            ++m_pos;
            const double r = produkt();
            w = c == u'+' ? w + r : w - r;
        }
        return w;
    }

    double produkt()
    {
        double w = faktor();
        while (m_fehler.isEmpty()) {
            const QChar c = naechstes();
            if (c != u'*' && c != u'/')
                break;
            ++m_pos;
            const double r = faktor();
            if (!m_fehler.isEmpty())
                break;
            if (c == u'*') {
                w *= r;
            } else {
                if (r == 0) {
                    m_fehler = QStringLiteral("Division durch null.");
                    break;
                }
                w /= r;
            }
        }
        return w;
    }

    double faktor()
    {
        if (!m_fehler.isEmpty())
            return 0;
        if (++m_tiefe > 200) {
            m_fehler = QStringLiteral("Der Ausdruck ist zu tief geschachtelt.");
            return 0;
        }
        double w = 0;
        const QChar c = naechstes();
        if (c == u'+' || c == u'-') {
            ++m_pos;
            w = faktor();
            if (c == u'-')
                w = -w;
        } else if (c == u'(') {
            ++m_pos;
            w = summe();
            if (m_fehler.isEmpty()) {
                if (naechstes() == u')')
                    ++m_pos;
                else
                    fehlerBei(QStringLiteral("Fehlende schließende Klammer"));
            }
        } else if (c.isDigit() || c == u',' || c == u'.') {
            w = zahl();
        } else if (c.isNull()) {
            fehlerBei(QStringLiteral("Fehlender Wert"));
        } else if (c == u')' || c == u'*' || c == u'/') {
            fehlerBei(QStringLiteral("Fehlender Wert vor"));
        } else {
            fehlerBei(QStringLiteral("Unerlaubtes Zeichen"));
        }
        --m_tiefe;
        return w;
    }

    double zahl()
    {
        const int anfang = m_pos;
        QString ziffern;
        bool trenner = false;
        bool ziffer = false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c >= u'0' && c <= u'9') {
                ziffer = true;
                ziffern.append(c);
            } else if (c == u',' || c == u'.') {
                if (trenner) {
                    fehlerBei(QStringLiteral("Zweites Dezimalzeichen"));
                    return 0;
                }
                trenner = true;
                ziffern.append(u'.');
            } else {
                break;
            }
            ++m_pos;
        }
        if (!ziffer) {
            m_pos = anfang;
            fehlerBei(QStringLiteral("Zahl ohne Ziffern"));
            return 0;
        }
        bool ok = false;
        const double w = ziffern.toDouble(&ok);
        if (!ok) {
            m_pos = anfang;
            fehlerBei(QStringLiteral("Unlesbare Zahl"));
            return 0;
        }
        return w;
    }

    const QString m_text;
    int m_pos = 0;
    int m_tiefe = 0;
    QString m_fehler;
};

QString komma(double wert)
{
    return QString::fromStdString(vz::rundenText(wert, 2)).replace(u'.', u',');
}

} // namespace

QStringList Aufmass::fehler() const
{
    QStringList out;
    for (const Aufmasszeile &z : zeilen)
        if (!z.ok)
            out.append(QStringLiteral("Zeile %1 („%2“): %3").arg(z.zeile).arg(z.text, z.fehler));
    return out;
}

Formelwert formelAuswerten(const QString &zeile)
{
    return Leser(zeile).lesen();
}

Aufmass aufmassBerechnen(const QString &formel)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    Aufmass a;
    double summe = 0;
    int nummer = 0;
    for (const QString &roh : formel.split(zeilenende)) {
        ++nummer;
        const QString text = roh.trimmed();
        if (text.isEmpty())
            continue;
        Aufmasszeile z;
        z.zeile = nummer;
        z.text = text;
        const Formelwert f = formelAuswerten(text);
        z.ok = f.ok;
        z.fehler = f.fehler;
        if (f.ok) {
            z.wert = vz::runden(f.wert, 2);
            summe += z.wert;
        } else {
            a.ok = false;
        }
        a.zeilen.append(z);
    }
    a.menge = a.ok ? vz::runden(summe, 2) : 0;
    return a;
}

QStringList aufmassAnzeige(const Aufmass &aufmass)
{
    QStringList out;
    for (const Aufmasszeile &z : aufmass.zeilen)
        out.append(z.ok ? z.text + QStringLiteral(" = ") + komma(z.wert) : z.text);
    return out;
}

} // namespace vz::buch
