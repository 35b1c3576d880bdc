#include "platform/core/localpath.h"

#include <QDir>
#include <QFileInfo>

namespace vz {
namespace {

// A path text split into its Windows root and its folder names.
struct Parsed {
    enum Kind { Local, Drive, Unc, Faulty };
    Kind kind = Local;
    QString root;      // Drive: "x:"; Unc: "//server" (lower case)
    QStringList parts; // the components after the root, "." and ".." applied
    QString shown;     // the drive ("X:") or UNC prefix ("\\server\share") as written
};

QStringList cleanParts(const QStringList &parts)
{
    QStringList out;
    for (const QString &p : parts) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast(); // above the root of a drive or share is its root
            continue;
        }
        out.append(p);
    }
    return out;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// `t` is trimmed and "/" separated.
Parsed parse(const QString &t)
{
    Parsed p;
    if (t.startsWith(QLatin1String("//"))) {
        const QStringList parts = t.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            p.kind = Parsed::Faulty;
            p.shown = QStringLiteral("\\\\");
            return p;
        }
        p.kind = Parsed::Unc;
        p.root = QStringLiteral("//") + parts.first().toLower();
        p.shown = QStringLiteral("\\\\") + parts.first();
        if (parts.size() > 1)
            p.shown += QLatin1Char('\\') + parts.at(1);
        p.parts = cleanParts(parts.mid(1));
        return p;
    }
    if (t.size() >= 2 && isAsciiLetter(t.at(0)) && t.at(1) == QLatin1Char(':')) {
        p.kind = Parsed::Drive;
        p.root = t.left(2).toLower();
        p.shown = t.left(2).toUpper();
        p.parts = cleanParts(t.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts));
        return p;
    }
    return p;
}

QString slashed(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return t;
}

// A local path text made absolute against `base` and cleaned.
QString absoluteClean(const QString &t, const QString &base)
{
    if (t.isEmpty())
        return QDir::cleanPath(base);
    if (t.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(t);
    return QDir::cleanPath(base + QLatin1Char('/') + t);
}

bool startsWithParts(const QStringList &parts, const QStringList &prefix)
{
    if (prefix.size() > parts.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (parts.at(i).compare(prefix.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

DriveMap::DriveMap(const QString &entries)
{
    const QStringList items = entries.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QString entry = item.trimmed();
        if (entry.isEmpty())
            continue;
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0) {
            m_faulty.append(entry);
            continue;
        }
        const Parsed prefix = parse(slashed(entry.left(eq)));
        const QString folder = slashed(entry.mid(eq + 1));
        if ((prefix.kind != Parsed::Drive && prefix.kind != Parsed::Unc) || folder.isEmpty()
            || parse(folder).kind != Parsed::Local) {
            m_faulty.append(entry);
            continue;
        }
        QStringList key{prefix.root};
        for (const QString &part : prefix.parts)
            key.append(part.toLower());
        bool replaced = false;
        for (Entry &e : m_entries) {
            if (e.prefix == key) {
                e.folder = folder;
                replaced = true;
            }
        }
        if (!replaced)
            m_entries.append({key, folder});
    }
}

LocalPath toLocalPath(const QString &text, const DriveMap &drives, const QString &base)
{
    const QString t = slashed(text);
    const Parsed p = parse(t);
    if (p.kind == Parsed::Local)
        return {findExisting(absoluteClean(t, base)), {}};
    if (p.kind == Parsed::Faulty)
        return {{}, p.shown};

    const DriveMap::Entry *best = nullptr;
    for (const DriveMap::Entry &e : drives.entries()) {
        if (e.prefix.first() != p.root || !startsWithParts(p.parts, e.prefix.mid(1)))
            continue;
        if (!best || e.prefix.size() > best->prefix.size())
            best = &e;
    }
    if (!best)
        return {{}, p.shown};

    const QStringList rest = p.parts.mid(best->prefix.size() - 1);
    QString local = absoluteClean(best->folder, base);
    if (!rest.isEmpty())
        local = QDir::cleanPath(local + QLatin1Char('/') + rest.join(QLatin1Char('/')));
    return {findExisting(local), {}};
}

QString findExisting(const QString &path)
{
    if (!path.startsWith(QLatin1Char('/')) || QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString exact = current + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QDir folder(current.isEmpty() ? QStringLiteral("/") : current);
        const QStringList names =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString found;
        for (const QString &name : names) {
            if (name.compare(part, Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        if (found.isEmpty()) {
            // nothing of this name in any case: the rest stays as given
            QString rest = exact;
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                rest += QLatin1Char('/') + parts.at(j);
            return rest;
        }
        current += QLatin1Char('/') + found;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}

} // namespace vz
