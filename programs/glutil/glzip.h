#pragma once

#include "platform/office/zip.h"

#include <QString>

#include <optional>

// Zip packing of the global procedure library (vz::office::ZipArchive does the
// work). Every procedure but glUnZipName protects and opens the members with
// the installation's archive password, setting `zip_passwort`; archives are
// written with traditional PKWARE encryption, which the zip programs of older
// installations and of the devices read, and read under traditional
// encryption or AES. An empty `zip_passwort` writes unprotected archives; a
// protected archive then cannot be unpacked. The password is never shown or
// logged.
//
// Paths are path texts as the settings hold them (glLokalerPfad): "\" and "/"
// separate, a drive or share maps through setting `laufwerke`. The file
// argument of a packing procedure is one file, a folder, or a pattern with "*"
// and "?" in its last part ("C:\vazido\dat\*.*"); blanks are allowed anywhere.
// A member of the same name is replaced; the archive is created when missing.
//
// Failures: every procedure answers false after glFehler with the German
// message (a missing file, a path that `laufwerke` does not map, an archive
// that cannot be read or written, a wrong password, a member name leading out
// of the target folder, ...); an archive is changed only when the whole step
// succeeded, and unpacking leaves the target folder as it was unless all
// members could be written.

// The archive password of the installation and the method archives are
// written with, for code that works on archives directly (for example on the
// bytes of a memo field) through vz::office::ZipArchive.
vz::office::ZipProtection glZipSchutz();

// Packs the files of cDateien into the archive cArchiv, keeping their folders
// below the folder of cDateien: a pattern or folder takes the matching files
// of that folder and of all its sub-folders ("dat\*.*" packs the files of dat
// at the top level of the archive, those of dat\sub as "sub/..."). nFunktion:
// 4 (the default) adds and replaces; 1 freshens and then adds, which is what
// 4 does; 2 deletes the members named by cDateien (as glZipDateienLoeschen).
// Any other function is refused.
bool glZip(const QString &cDateien, const QString &cArchiv, int nFunktion = 4);

// Packs the files of cDateien under their bare file names, without folders
// (no sub-folders are searched): the attachment archives.
bool glZipNurDateien(const QString &cDateien, const QString &cArchiv);

// Deletes the members of cArchiv whose names match cDateien ("*" and "?",
// ignoring case; a "\" counts as "/"). No matching member is no failure.
bool glZipDateienLoeschen(const QString &cDateien, const QString &cArchiv);

// As glZip. nFunktion 1 here only freshens: members already in the archive
// are replaced by newer files, nothing is added.
bool glZipExt(const QString &cDateien, const QString &cArchiv, int nFunktion = 4);

// As glZipExt with function 4. lFlag asked for an archive spanning several
// removable disks; the archive is always written as one file.
bool glZipMulti(const QString &cDateien, const QString &cArchiv, bool lFlag);

// Unpacks all members of the archive cWas into the folder cWohin (created when
// missing), each under its name below the folder; files already there are
// replaced.
bool glUnZip(const QString &cWas, const QString &cWohin);

// As glUnZip (used for restores over existing files).
bool glUnZipExt(const QString &cWas, const QString &cWohin);

// The name of the first member of the archive cWas, trimmed; an empty text
// for an archive without members. No value, after glFehler, when the archive
// cannot be read. Member names are not protected, so no password is used.
std::optional<QString> glUnZipName(const QString &cWas);
