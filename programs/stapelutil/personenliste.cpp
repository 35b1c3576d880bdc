/*
 * Turns the person-days of a batch into a memo of fixed-width lines and back. Reading evens out
 * the line separators, cuts each line by column and sorts it into a day or an error that keeps the
 * raw text. Writing takes both lists again, so a caller passes the errors of the last read along
 * to keep those lines.
 */
#include "programs/stapelutil/personenliste.h"

#include <QRegularExpression>
#include <QStringList>

namespace vz::stap {

namespace {

const QString kOhneDatum = QStringLiteral("  .  .    ");

// Blank and "  :  " count as no time and pass. Otherwise two digits each are needed: "07:30" and
// "23:59" pass, " 7:30" and "24:00" do not.
bool uhrzeitGueltig(const QString &t)
{
    if (t == QString::fromUtf16(kOhneUhrzeit) || t.trimmed().isEmpty())
        return true;
    static const QRegularExpression muster(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return muster.match(t).hasMatch();
}

} // namespace

QString personenzeile(const Personenlistentag &tag, QString *grund)
{
    const QString nr = tag.persNr.trimmed();
    if (nr.size() > 10) {
        if (grund)
            *grund = QStringLiteral("Die Personalnummer „%1“ ist länger als 10 Zeichen.").arg(nr);
        return {};
    }
    const auto uhr = [](const QString &t) {
        return t.isEmpty() ? QString::fromUtf16(kOhneUhrzeit) : t.left(5).leftJustified(5, u' ');
    };
    // Both branches give ten characters, so the line comes to 10 + 10 + 5 + 5 = 30.
    const QString datum = tag.datum.isValid() ? tag.datum.toString(QStringLiteral("dd.MM.yyyy")) : kOhneDatum;
    return nr.leftJustified(10, u' ') + datum + uhr(tag.vonuhr) + uhr(tag.bisuhr);
}

Personenlistentext personenlisteSchreiben(const QList<Personenlistentag> &tage,
                                          const QList<Personenlistenfehler> &unverstanden)
{
    QStringList zeilen;
    for (const auto &t : tage) {
        QString grund;
        QString z = personenzeile(t, &grund);
        if (!grund.isEmpty())
            return {QString(), grund};
        zeilen.append(z);
    }
    for (const auto &f : unverstanden)
        zeilen.append(f.text);
    return {zeilen.join(QChar(u'\r')), QString()};
}

Personenliste personenlisteLesen(const QString &memo)
{
    Personenliste out;
    QString text = memo;
    // CR LF goes first: replacing LF alone would turn it into two CRs, and the extra blank lines
    // would shift the reported line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(u'\n'), QChar(u'\r'));
    const QStringList zeilen = text.split(QChar(u'\r'));
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString &roh = zeilen.at(i);
        if (roh.trimmed().isEmpty())
            continue;
        const auto fehler = [&](const QString &grund) { out.fehler.append({i + 1, roh, grund}); };
        // Checked before padding, because `leftJustified` does not cut and the columns below would
        // drop the excess unnoticed.
        if (roh.size() > 30) {
            fehler(QStringLiteral("Die Zeile ist länger als 30 Zeichen."));
            continue;
        }
        // Filling up lets a cut line such as "4711" yield a number, no date and no times.
        const QString z = roh.leftJustified(30, u' ');
        Personenlistentag tag;
        tag.persNr = z.left(10).trimmed();
        if (tag.persNr.isEmpty()) {
            fehler(QStringLiteral("Die Personalnummer fehlt."));
            continue;
        }
        const QString datum = z.mid(10, 10);
        if (datum != kOhneDatum && !datum.trimmed().isEmpty()) {
            tag.datum = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
            if (!tag.datum.isValid()) {
                fehler(QStringLiteral("„%1“ ist kein Datum.").arg(datum.trimmed()));
                continue;
            }
        }
        tag.vonuhr = z.mid(20, 5);
        tag.bisuhr = z.mid(25, 5);
        if (!uhrzeitGueltig(tag.vonuhr) || !uhrzeitGueltig(tag.bisuhr)) {
            fehler(QStringLiteral("„%1“ ist keine Uhrzeit von–bis.").arg(z.mid(20, 10).trimmed()));
            continue;
        }
        if (tag.vonuhr.trimmed().isEmpty())
            tag.vonuhr = QString::fromUtf16(kOhneUhrzeit);
        if (tag.bisuhr.trimmed().isEmpty())
            tag.bisuhr = QString::fromUtf16(kOhneUhrzeit);
        out.tage.append(tag);
    }
    return out;
}

QString personenlistenMeldung(const Personenliste &liste)
{
    QStringList out;
    for (const auto &f : liste.fehler)
        out.append(QStringLiteral("Personenliste Zeile %1: %2").arg(f.zeile).arg(f.grund));
    return out.join(QChar(u'\n'));
}

} // namespace vz::stap
