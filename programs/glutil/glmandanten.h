#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The tenant choice. The tenants of an installation are listed in the tenant
// list file "MANDANT.KV" of the working folder (Windows-1252), one a line:
// a line names a tenant when it holds ";" at its second character or later;
// the name is the text before the first ";", the folder the text after it
// (further ";" included), both trimmed of blanks. Other lines are skipped;
// there is no comment and no header. Lines end with CR LF, LF or CR and are
// read whole, however long. The folder is a path as settings hold it; it is
// resolved with the path rules (vz::toLocalPath: relative to the working
// folder, drive letters through `laufwerke`) only when a tenant is chosen.

struct Mandant {
    QString name;
    QString ordner; // as the file writes it
    bool operator==(const Mandant &) const = default;
};

// The tenants of the bytes of a tenant list, in their order.
QList<Mandant> mandantenAusText(QByteArrayView bytes);
// The tenant list file of the working folder (found ignoring case); the path
// as written when there is none.
QString mandantenDatei();
// The tenants of the file; no value when the file cannot be opened.
std::optional<QList<Mandant>> mandantenLesen(const QString &datei);
