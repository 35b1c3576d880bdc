/*
 * Keeps one process-wide function that looks up settings by name; the setter replaces it, and the
 * scoped object puts its predecessor back when it ends.
 */
#include "platform/uiwidgets/einstellungsquelle.h"

#include <utility>

namespace vz::ui {
namespace {

Einstellungsquelle &quelle()
{
    // Built on first use, so other static objects may call it.
    static Einstellungsquelle q;
    return q;
}

} // namespace

void setEinstellungsquelle(Einstellungsquelle q)
{
    quelle() = std::move(q);
}

bool hatEinstellungsquelle()
{
    return static_cast<bool>(quelle());
}

QString einstellung(const QString &name)
{
    return quelle() ? quelle()(name) : QString();
}

EinstellungsquelleSetzen::EinstellungsquelleSetzen(Einstellungsquelle q)
    : m_vorher(quelle())
{
    setEinstellungsquelle(std::move(q));
}

EinstellungsquelleSetzen::~EinstellungsquelleSetzen()
{
    setEinstellungsquelle(std::move(m_vorher));
}

} // namespace vz::ui
