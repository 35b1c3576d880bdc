#pragma once

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace vz::lager {

// A table opened for this procedure alone, written straight into the open
// level, and closed again when the procedure ends.
class EigeneTabelle {
public:
    EigeneTabelle(vz::db::Session &s, const QString &tabelle, const QString &tag = {})
        : m_s(s), m_alias(QStringLiteral("lagerbeleg_") + tabelle)
    {
        m_s.close(m_alias);
        auto c = m_s.use(tabelle, m_alias, vz::db::CursorOptions::ordered(tag));
        if (c)
            m_c = *c;
        else
            m_fehler = c.error();
    }
    ~EigeneTabelle() { m_s.close(m_alias); }
    EigeneTabelle(const EigeneTabelle &) = delete;
    EigeneTabelle &operator=(const EigeneTabelle &) = delete;
    vz::db::Status status() const { return m_c ? vz::db::Status() : vz::db::Status(m_fehler); }
    vz::db::Cursor &operator*() const { return *m_c; }
    vz::db::Cursor *operator->() const { return m_c; }

private:
    vz::db::Session &m_s;
    QString m_alias;
    vz::db::Cursor *m_c = nullptr;
    vz::db::Error m_fehler;
};

} // namespace vz::lager
