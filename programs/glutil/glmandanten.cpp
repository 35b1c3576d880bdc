#include "programs/glutil/glmandanten.h"

#include "platform/core/cp1252.h"
#include "platform/core/localpath.h"
#include "programs/glutil/glpfad.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kDatei = QStringLiteral("MANDANT.KV");

QStringList zeilen(const QString &text)
{
    QStringList out;
    QString zeile;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            zeile.append(c);
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        out.append(zeile);
        zeile.clear();
    }
    if (!zeile.isEmpty())
        out.append(zeile);
    return out;
}

// Blanks only, as the file's own trimming does (a tab stays part of the name).
QString ohneBlanks(const QString &text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == QLatin1Char(' '))
        ++anfang;
    while (ende > anfang && text.at(ende - 1) == QLatin1Char(' '))
        --ende;
    return text.mid(anfang, ende - anfang);
}

} // namespace

QList<Mandant> mandantenAusText(QByteArrayView bytes)
{
    QList<Mandant> out;
    for (const QString &zeile : zeilen(vz::fromCp1252(bytes))) {
        const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'));
        if (semikolon < 1)
            continue; // none, or at the first character
        out.append({ohneBlanks(zeile.left(semikolon)), ohneBlanks(zeile.mid(semikolon + 1))});
    }
    return out;
}

QString mandantenDatei()
{
    return vz::findExisting(glPRGPfad() + kDatei);
}

std::optional<QList<Mandant>> mandantenLesen(const QString &datei)
{
    QFile f(datei);
    if (!QFileInfo(datei).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    f.close();
    return mandantenAusText(bytes);
}
