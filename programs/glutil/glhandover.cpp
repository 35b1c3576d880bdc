#include "programs/glutil/glhandover_p.h"

#include "platform/ui/desktop.h"
#include "programs/glutil/glmeldung.h"

#include <QUrl>

namespace vz::glhandover {

using vz::office::BefehlsWert;

QStringList stuecke(const QString &text)
{
    // Characters, not UTF-16 units: a character outside the basic plane is
    // never cut in two. Nor is a line break CR LF: each piece is inserted on
    // its own, and a CR at the end of one piece and an LF at the start of the
    // next would be two paragraph ends.
    constexpr int laenge = 190;
    QStringList out;
    QString stueck;
    int zeichen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool zeilenende = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (zeichen == laenge || (zeilenende && zeichen == laenge - 1)) {
            out << stueck;
            stueck.clear();
            zeichen = 0;
        }
        stueck += text[i];
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            stueck += text[++i];
        ++zeichen;
    }
    out << stueck;
    return out;
}

QString marke(const QString &name)
{
    return name.trimmed().toUpper();
}

bool befehlAusfuehren(QStringList &queue, const QString &text, QLatin1String praefix,
                      const QHash<QString, Prozedur> &tabelle)
{
    const auto ungueltig = [&] {
        glFehler(QStringLiteral("Das ist kein gültiger Befehl !\r\n") + text);
        return false;
    };
    if (text.left(2).compare(praefix, Qt::CaseInsensitive) == 0) {
        vz::office::BefehlsAufruf aufruf;
        if (!vz::office::aufrufLesen(text.trimmed(), &aufruf))
            return ungueltig();
        const auto it = tabelle.constFind(aufruf.wort.toLower());
        if (it == tabelle.cend())
            return ungueltig();
        bool ergebnis = true;
        if (!(*it)(queue, aufruf.positionen(), &ergebnis))
            return ungueltig();
        return ergebnis;
    }
    if (text.startsWith(u'[')) {
        queue.append(text);
        return true;
    }
    return ungueltig();
}

std::optional<QString> text(const QList<BefehlsWert> &a, int n)
{
    if (n >= a.size() || a[n].art == BefehlsWert::Art::Keiner)
        return std::nullopt;
    return a[n].alsText();
}

std::optional<bool> logisch(const QList<BefehlsWert> &a, int n)
{
    if (n >= a.size())
        return std::nullopt;
    if (a[n].art == BefehlsWert::Art::Logisch)
        return a[n].logisch;
    if (a[n].art == BefehlsWert::Art::Zahl)
        return a[n].zahl != 0;
    return std::nullopt;
}

std::optional<double> zahl(const QList<BefehlsWert> &a, int n)
{
    if (n >= a.size() || a[n].art != BefehlsWert::Art::Zahl)
        return std::nullopt;
    return a[n].zahl;
}

bool zeigen(const QStringList &dateien, const QString &nichtGestartet)
{
    for (const QString &datei : dateien) {
        const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(QUrl::fromLocalFile(datei));
        if (!u.ok) {
            glFehler(nichtGestartet + QStringLiteral("\r\n") + u.fehler);
            return false;
        }
    }
    return true;
}

} // namespace vz::glhandover
