#include "anwendung/inidatei.h"

#include "platform/core/cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

IniUmschreibung iniZeilenUmschreiben(const QStringList &zeilen, std::span<const IniSchluessel> schluessel,
                                     const QString &basis)
{
    IniUmschreibung out;
    out.zeilen.reserve(zeilen.size());
    for (const QString &zeile : zeilen) {
        const QString kopf = zeile.trimmed().toUpper();
        const IniSchluessel *treffer = nullptr;
        for (const IniSchluessel &s : schluessel)
            if (kopf.startsWith(QLatin1String(s.key))) {
                treffer = &s;
                break;
            }
        if (!treffer) {
            out.zeilen.append(zeile);
            continue;
        }
        const QString wert = basis + QLatin1String(treffer->unterordner);
        out.zeilen.append(QLatin1String(treffer->geschrieben) + wert);
        out.einstellungen.append({QString::fromLatin1(treffer->key).toLower(), wert});
    }
    return out;
}

IniDateiErgebnis iniDateiUmschreiben(const QString &datei, std::span<const IniSchluessel> schluessel,
                                     const QString &basis)
{
    IniDateiErgebnis ergebnis;
    QFile ein(datei);
    if (datei.isEmpty() || !ein.open(QIODevice::ReadOnly)) {
        ergebnis.fehler = QStringLiteral("Fehler beim Öffnen der INI-Datei !");
        return ergebnis;
    }
    const QByteArray bytes = ein.readAll();
    const QFileDevice::Permissions rechte = ein.permissions();
    ein.close();
    QStringList zeilen = vz::fromCp1252(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast(); // the end of the last line
    // a folder the code page cannot hold would be written with "?" and name
    // a folder that does not exist at the next start
    bool darstellbar = true;
    (void)vz::toCp1252(basis, &darstellbar);
    if (!darstellbar) {
        ergebnis.fehler = QStringLiteral("Der Installationsordner '%1' enthält Zeichen, die die INI-Datei "
                                         "(Windows-1252) nicht aufnehmen kann. Die INI-Datei wurde nicht geändert; "
                                         "bitte installieren Sie in einen Ordner ohne diese Zeichen.")
                              .arg(basis);
        return ergebnis;
    }
    IniUmschreibung neu = iniZeilenUmschreiben(zeilen, schluessel, basis);

    // never deleted first: the new file is written beside the old one and
    // takes its place in one step. Unbuffered, so that a write the disk cuts
    // short (full, or over a size limit) is seen here: a buffered flush would
    // let the short file through to the rename
    QByteArray text;
    for (const QString &z : neu.zeilen)
        text += vz::toCp1252(z) + QByteArrayLiteral("\r\n");
    QSaveFile aus(datei);
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !aus.setPermissions(rechte)
        || aus.write(text) != text.size() || !aus.commit()) {
        ergebnis.fehler = QStringLiteral("Fehler beim Schreiben der INI-Datei !");
        return ergebnis;
    }
    ergebnis.einstellungen = std::move(neu.einstellungen);
    return ergebnis;
}
