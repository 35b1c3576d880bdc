#pragma once

// The cursor a save of the staff procedures writes through: the caller's
// cursor under the alias when the caller has it open table-buffered (a form's
// set of open tables); opened so for the save (and closed after it) when the
// caller has none. A cursor open without table buffering is refused: its
// changes would be written one by one, outside the save's level.

#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QString>

namespace vz::pt::intern {

class SpeicherCursor {
public:
    SpeicherCursor(vz::db::Session &s, const QString &alias, const QString &tag) : m_s(s), m_alias(alias)
    {
        m_c = s.cursor(alias);
        if (m_c) {
            if (m_c->buffering() != vz::db::Buffering::Table) {
                m_fehler.number = 1;
                m_fehler.text = QStringLiteral("Die Tabelle %1 ist nicht gepuffert geöffnet.").arg(alias);
                m_c = nullptr;
            }
            return;
        }
        auto c = s.use(alias, alias, vz::db::CursorOptions::ordered(tag, vz::db::Buffering::Table));
        if (!c) {
            m_fehler = c.error();
            return;
        }
        m_c = *c;
        m_eigen = true;
    }
    ~SpeicherCursor()
    {
        if (m_eigen)
            m_s.close(m_alias);
    }
    SpeicherCursor(const SpeicherCursor &) = delete;
    SpeicherCursor &operator=(const SpeicherCursor &) = delete;

    vz::db::Cursor *cursor() const { return m_c; }
    const vz::db::Error &fehler() const { return m_fehler; }

private:
    vz::db::Session &m_s;
    QString m_alias;
    vz::db::Cursor *m_c = nullptr;
    bool m_eigen = false;
    vz::db::Error m_fehler;
};

} // namespace vz::pt::intern
