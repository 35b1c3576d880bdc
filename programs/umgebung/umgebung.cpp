#include "programs/umgebung/umgebung.h"

#include <QHash>

// Minimal store; the full settings object replaces it.
namespace {
QHash<QString, QVariant> &store(const umgebung *u)
{
    static QHash<const umgebung *, QHash<QString, QVariant>> all;
    return all[u];
}
projektumgebung *g_current = nullptr;
} // namespace

umgebung::umgebung() = default;
umgebung::~umgebung() = default;

bool umgebung::has(const QString &name) const { return store(this).contains(name.toLower()); }
QVariant umgebung::value(const QString &name) const { return store(this).value(name.toLower()); }
QString umgebung::text(const QString &name) const { return value(name).toString(); }
void umgebung::set(const QString &name, const QVariant &value) { store(this).insert(name.toLower(), value); }

projektumgebung::projektumgebung()
{
    set(QStringLiteral("kennwort"), QString());
    set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
    set(QStringLiteral("setpath"), QString());
}

projektumgebung &ProjektUmgebung()
{
    static projektumgebung fallback;
    return g_current ? *g_current : fallback;
}

void setProjektUmgebung(projektumgebung *settings) { g_current = settings; }
