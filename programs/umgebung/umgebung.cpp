#include "programs/umgebung/umgebung.h"

#include "platform/core/localpath.h"

#include "platform/core/cp1252.h"
#include "platform/ui/interaction.h"
#include "programs/umgebung/defaults_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <atomic>

namespace {

struct Zeile {
    QString key;
    QString value;
};

// Splits a text at its line ends: CR LF, LF and a lone CR each end one line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The syntax shared by the ini file and the settings memos. Each line is
// trimmed; a line of three characters or fewer, a comment (";") and a section
// line ("[...]") are skipped, and so is a line without "=". Any other line is
// split at its first "=": the key is the trimmed text before it, the value
// everything after it, unchanged (a blank after the "=" belongs to the value).
//
// Lines are taken whole whatever their length: the ini format stops at 254
// characters, but cutting a longer line would silently shorten a path, so a
// longer line is read as it stands.
QList<Zeile> parse(const QStringList &lines)
{
    QList<Zeile> out;
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        if (t.size() <= 3 || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            continue; // sections carry no meaning; all keys are global
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        out.append({t.left(eq).trimmed(), t.mid(eq + 1)});
    }
    return out;
}

// A memo line longer than the memo width wraps like the old memo lines did:
// at the last blank within the width (the blank ends the first piece), or,
// when there is none, by a hard cut at the width. Each piece is a line of its
// own, so the rest of a wrapped line is read as the next settings line.
QStringList wrapMemoLine(QString line)
{
    QStringList pieces;
    const int width = umgebung::MemoBreite;
    while (line.size() > width) {
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), width - 1);
        const qsizetype cut = blank > 0 ? blank + 1 : width;
        pieces.append(line.left(cut));
        line = line.mid(cut);
    }
    pieces.append(line);
    return pieces;
}

bool isFolderKey(const QString &lowerKey)
{
    return lowerKey == QLatin1String("setpath") || lowerKey == QLatin1String("datenpfad");
}

// The folder settings of the ini file end with a backslash. A value that
// already ends with a separator (a backslash, or a slash, which separates as
// well) keeps it; an empty value stays empty rather than becoming the root
// folder "\".
QString withBackslash(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty() || t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/')))
        return value;
    return value + QLatin1Char('\\');
}

// The file to open for a settings file name: backslashes separate like
// slashes; a relative name is taken from the working folder; when the name
// does not match exactly, a file in the same folder whose name differs only in
// case serves ("Korva.ini" for "KORVA.INI").
// The ini file's name as a path of this machine: "\\" separates like "/", a
// relative name is taken from the working folder, drive letters map through
// setting `laufwerke`, and the file is found without regard to case.
QString resolveFile(const QString &name, const QString &drives)
{
    if (name.trimmed().isEmpty())
        return QString();
    const vz::LocalPath local = vz::toLocalPath(name, vz::DriveMap(drives), QDir::currentPath());
    return local.ok() ? local.path : QString();
}

projektumgebung *g_current = nullptr;

} // namespace

namespace {

// The next number of the settings' changes, counted over the process.
quint64 neuerStand()
{
    static std::atomic<quint64> stand{0};
    return ++stand;
}

} // namespace

umgebung::umgebung() : m_stand(neuerStand())
{
    for (const vz::settings::Default &d : vz::settings::baseDefaults())
        set(d.name, d.value);
}

umgebung::~umgebung() = default;

bool umgebung::has(QAnyStringView name) const { return m_values.contains(name.toString().toLower()); }

QVariant umgebung::value(QAnyStringView name) const { return m_values.value(name.toString().toLower()); }

QString umgebung::text(QAnyStringView name) const
{
    const QVariant v = value(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QString();
    default:
        return v.toString();
    }
}

void umgebung::set(const QString &name, const QVariant &value)
{
    const QString key = name.toLower();
    const auto it = m_values.constFind(key);
    if (it != m_values.cend() && it->typeId() == value.typeId() && *it == value)
        return; // the same value of the same kind
    m_values.insert(key, value);
    m_stand = neuerStand();
}

void umgebung::entfernen(const QString &name)
{
    if (m_values.remove(name.toLower()))
        m_stand = neuerStand();
}

bool umgebung::flag(QAnyStringView name) const { return text(name) == QLatin1String("1"); }

bool umgebung::trimmedFlag(QAnyStringView name) const { return text(name).trimmed() == QLatin1String("1"); }

QDate umgebung::date(QAnyStringView name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
    return QDate();
}

double umgebung::number(QAnyStringView name) const
{
    const QVariant v = value(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        double d = QLocale::c().toDouble(t, &ok);
        if (!ok)
            d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
        return ok ? d : 0;
    }
    case QMetaType::QDate:
        return 0;
    default:
        return v.toDouble();
    }
}

bool umgebung::Init(const QString &pcIni)
{
    if (!pcIni.isEmpty())
        set(QStringLiteral("inidatei"), pcIni);
    if (text(QStringLiteral("inidatei")).isEmpty())
        return true;
    return IniLesen();
}

bool umgebung::IniLesen()
{
    const QString name = text(QStringLiteral("inidatei"));
    QFile file(resolveFile(name, text(QStringLiteral("laufwerke"))));
    if (!file.open(QIODevice::ReadOnly)) {
        vz::ui::interaction().notice(name + QStringLiteral(" nicht vorhanden !"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const QString prefix = QStringLiteral("Fehlerhafter Eintrag in ") + name + QLatin1Char(' ');
    for (const Zeile &z : parse(splitLines(vz::fromCp1252(bytes)))) {
        const QString key = z.key.toLower();
        if (!m_values.contains(key)) {
            vz::ui::interaction().setStatusText(prefix + z.key);
            continue;
        }
        m_values.insert(key, isFolderKey(key) ? withBackslash(z.value) : z.value);
        m_stand = neuerStand();
    }
    return true;
}

QStringList umgebung::MemoZeilen(const QString &memo)
{
    QStringList lines;
    for (const QString &line : splitLines(memo))
        lines += wrapMemoLine(line);
    return lines;
}

void umgebung::MemoLesen(const QString &memo)
{
    const QStringList lines = MemoZeilen(memo);

    for (const Zeile &z : parse(lines)) {
        const QString key = z.key.toLower();
        if (!m_values.contains(key)) {
            vz::ui::interaction().setStatusText(QStringLiteral("Fehlerhafter Eintrag in Info: ") + z.key);
            continue;
        }
        m_values.insert(key, z.value);
        m_stand = neuerStand();
    }
}

projektumgebung::projektumgebung()
{
    for (const vz::settings::Default &d : vz::settings::projectDefaults())
        set(d.name, d.value);
}

projektumgebung &ProjektUmgebung()
{
    static projektumgebung fallback;
    return g_current ? *g_current : fallback;
}

void setProjektUmgebung(projektumgebung *settings) { g_current = settings; }
