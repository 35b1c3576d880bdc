/*
 * Turns stored captions into Qt's notation or plain text and reads the caption language from the
 * settings.
 */
#include "klassen/glbasis/beschriftung.h"

#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

const QString &marker()
{
    static const QString m = QStringLiteral("\\<");
    return m;
}

} // namespace

QString zugriffstaste(const QString &beschriftung)
{
    QString ergebnis;
    ergebnis.reserve(beschriftung.size() + 1);
    bool markiert = false;
    for (qsizetype i = 0; i < beschriftung.size(); ++i) {
        if (beschriftung.mid(i, 2) == marker()) {
            ++i;
            // i now stands on the marker's second character, so i + 1 is the letter to underline:
            // "\<Neu & Alt" becomes "&Neu && Alt", while "Neu\<" has no letter left and gives
            // "Neu".
            if (!markiert && i + 1 < beschriftung.size()) {
                ergebnis += u'&';
                markiert = true;
            }
            continue;
        }
        const QChar c = beschriftung.at(i);
        if (c == u'&')
            ergebnis += QStringLiteral("&&");
        else
            ergebnis += c;
    }
    return ergebnis;
}

QString ohneZugriffstaste(const QString &beschriftung)
{
    QString ergebnis = beschriftung;
    return ergebnis.remove(QStringLiteral("\\<"));
}

bool englischeBeschriftung()
{
    return ProjektUmgebung().text(QStringLiteral("Sprache")).trimmed().compare(u"E", Qt::CaseInsensitive) == 0;
}

} // namespace vz::kl
