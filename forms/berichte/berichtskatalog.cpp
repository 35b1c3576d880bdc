#include "forms/berichte/berichtskatalog.h"

#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>

QString glRepoKey(const QString &regr_nr, const QString &repo_nr)
{
    return regr_nr.leftJustified(10, QLatin1Char(' '), true) + repo_nr.leftJustified(6, QLatin1Char(' '), true);
}

QList<QString> glRepoZeilen(const QString &text)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    QList<QString> zeilen = text.split(zeilenende);
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QList<glRepoLayout> glRepoLayouts(const QString &bericht, const QString &berichte, const QString &bez,
                                  const QString &parameter)
{
    QList<glRepoLayout> layouts;
    for (const QString &zeile : glRepoZeilen(berichte)) {
        if (zeile.trimmed().isEmpty())
            continue;
        const qsizetype erstes = zeile.indexOf(QLatin1Char(';'));
        glRepoLayout l;
        if (erstes < 0) {
            l.name = zeile.trimmed();
            l.bezeichnung = l.name;
        } else {
            l.name = zeile.left(erstes).trimmed();
            const QString rest = zeile.mid(erstes + 1);
            const qsizetype zweites = rest.indexOf(QLatin1Char(';'));
            l.bezeichnung = (zweites < 0 ? rest : rest.left(zweites)).trimmed();
            if (zweites >= 0)
                l.parameter = rest.mid(zweites + 1).trimmed();
        }
        layouts.append(l);
    }
    if (!layouts.isEmpty())
        return layouts;

    const QString beschreibung = bez.trimmed();
    const QString param = parameter.trimmed();
    for (const QString &teil : bericht.split(QLatin1Char(','))) {
        if (const QString name = teil.trimmed(); !name.isEmpty())
            layouts.append({name, beschreibung, param});
    }
    if (layouts.isEmpty())
        layouts.append({QString(), beschreibung, param});
    return layouts;
}

QString glRepoDateiname(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    if (n.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive))
        return n;
    return n + QStringLiteral(".frx");
}

QString glRepoReport(const QString &name)
{
    const QString datei = glRepoDateiname(name);
    if (datei.isEmpty())
        return {};
    QString ordner = ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    return ordner + datei;
}

QString glRepoSortierungen(const QString &sorts, const QString &bezeichnung)
{
    const QString kopf = QLatin1Char('[') + bezeichnung.trimmed() + QLatin1Char(']');
    QString out;
    bool gewaehlt = false;
    for (const QString &zeile : glRepoZeilen(sorts)) {
        const QString t = zeile.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            gewaehlt = t == kopf;
            continue;
        }
        if (gewaehlt)
            out += zeile + QLatin1Char('\r');
    }
    return out;
}
