/*
 * Packs, deletes from, unpacks and lists zip archives for callers that pass path texts and expect
 * a bool, or a name from glUnZipName. The functions with an nFunktion go through mitFunktion,
 * which picks packen or loeschen; the others reach packen, loeschen or entpacken directly. These
 * helpers turn the archive text into a local path first and stop at the first text that gives
 * none, so a later step does not run on an empty path. The outcome of the archive step passes
 * through gemeldet, which shows the error and yields the bool.
 */
#include "programs/glutil/glzip.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

using vz::office::ZipAddOptions;
using vz::office::ZipArchive;
using vz::office::ZipExtractOptions;
using vz::office::ZipNames;
using vz::office::ZipProtection;
using vz::office::ZipResult;

namespace {

// A path text of a caller as a path of this machine; empty, after a message,
// when none is given (an empty text would name the installation folder) or
// its drive is not mapped (glLokalerPfad reports that).
QString lokal(const QString &text, const QString &fehltText)
{
    if (text.trimmed().isEmpty()) {
        glFehler(fehltText);
        return {};
    }
    return glLokalerPfad(text);
}

const QString kKeinArchiv = QStringLiteral("Es ist kein Zip-Archiv angegeben.");

// Keeps message and return value together: a failed step shows its error once, here, so callers
// only pass the bool on and add no message of their own.
bool gemeldet(const ZipResult &r)
{
    if (!r.ok())
        glFehler(r.error);
    return r.ok();
}

bool packen(const QString &cDateien, const QString &cArchiv, ZipNames names, bool freshenOnly)
{
    const QString archiv = lokal(cArchiv, kKeinArchiv);
    if (archiv.isEmpty())
        return false;
    const QString dateien = lokal(cDateien, QStringLiteral("Es ist keine Datei für das Archiv „%1“ angegeben.").arg(cArchiv));
    if (dateien.isEmpty())
        return false;
    ZipAddOptions options;
    options.protection = glZipSchutz();
    options.names = names;
    // Sub-folders are searched only when their names are kept. With bare names, a.txt and
    // sub\a.txt would both become the member a.txt.
    options.subFolders = names == ZipNames::RelativeFolders;
    options.freshenOnly = freshenOnly;
    return gemeldet(ZipArchive(archiv).addFiles(dateien, options));
}

bool loeschen(const QString &cDateien, const QString &cArchiv)
{
    const QString archiv = lokal(cArchiv, kKeinArchiv);
    if (archiv.isEmpty())
        return false;
    // cDateien is matched against member names inside the archive, not against files on disk, so
    // it is not mapped by lokal and needs its own test for blank text.
    if (cDateien.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Es ist nicht angegeben, was aus dem Archiv „%1“ gelöscht werden soll.").arg(cArchiv));
        return false;
    }
    return gemeldet(ZipArchive(archiv).remove(cDateien));
}

// Function 4 adds and replaces, 2 deletes; 1 freshens. glZip runs 1 and then
// 4: freshening first replaces nothing that adding would not replace as well,
// so there 1 packs as 4 does.
bool mitFunktion(const QString &cDateien, const QString &cArchiv, int nFunktion, bool einsWieVier)
{
    switch (nFunktion) {
    case 4:
        return packen(cDateien, cArchiv, ZipNames::RelativeFolders, false);
    case 2:
        return loeschen(cDateien, cArchiv);
    case 1:
        // For function 1, glZip passes einsWieVier true and gets freshenOnly false, a full pack;
        // glZipExt passes false and gets freshenOnly true.
        return packen(cDateien, cArchiv, ZipNames::RelativeFolders, !einsWieVier);
    default:
        glFehler(QStringLiteral("Die Zip-Funktion %1 gibt es nicht; das Archiv „%2“ wurde nicht geändert.")
                     .arg(QString::number(nFunktion), cArchiv));
        return false;
    }
}

bool entpacken(const QString &cWas, const QString &cWohin)
{
    const QString archiv = lokal(cWas, kKeinArchiv);
    if (archiv.isEmpty())
        return false;
    const QString ziel = lokal(cWohin, QStringLiteral("Für das Archiv „%1“ ist kein Zielordner angegeben.").arg(cWas));
    if (ziel.isEmpty())
        return false;
    ZipExtractOptions options;
    options.protection = glZipSchutz();
    return gemeldet(ZipArchive(archiv).extract(ziel, options));
}

} // namespace

ZipProtection glZipSchutz()
{
    return {ProjektUmgebung().text(QStringLiteral("zip_passwort")), vz::office::ZipEncryption::Traditional};
}

bool glZip(const QString &cDateien, const QString &cArchiv, int nFunktion)
{
    return mitFunktion(cDateien, cArchiv, nFunktion, true);
}

bool glZipNurDateien(const QString &cDateien, const QString &cArchiv)
{
    return packen(cDateien, cArchiv, ZipNames::Bare, false);
}

bool glZipDateienLoeschen(const QString &cDateien, const QString &cArchiv)
{
    return loeschen(cDateien, cArchiv);
}

bool glZipExt(const QString &cDateien, const QString &cArchiv, int nFunktion)
{
    return mitFunktion(cDateien, cArchiv, nFunktion, false);
}

bool glZipMulti(const QString &cDateien, const QString &cArchiv, bool lFlag)
{
    Q_UNUSED(lFlag);
    // The fixed 4 means that einsWieVier has no effect here.
    return mitFunktion(cDateien, cArchiv, 4, false);
}

bool glUnZip(const QString &cWas, const QString &cWohin)
{
    return entpacken(cWas, cWohin);
}

bool glUnZipExt(const QString &cWas, const QString &cWohin)
{
    return entpacken(cWas, cWohin);
}

std::optional<QString> glUnZipName(const QString &cWas)
{
    const QString archiv = lokal(cWas, kKeinArchiv);
    if (archiv.isEmpty())
        return std::nullopt;
    QList<vz::office::ZipMember> members;
    if (!gemeldet(ZipArchive(archiv).list(&members)))
        return std::nullopt;
    // The empty test must come before first(), which needs a non-empty list. Callers tell failure
    // (no value) from an archive without members (an empty text).
    return members.isEmpty() ? QString() : members.first().name.trimmed();
}
