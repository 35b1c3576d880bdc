/*
 * Queues a duplicate check for the key of a new row and turns a hit into a CheckRefused error
 * whose text names the holder of the number. vormerken reads names and values from the cursor at
 * once; the queued job carries copies of them and needs only the session it is given. A counter
 * shared through m_stand lets just the latest queued job do the query.
 */
#include "klassen/glforms/schluesselpruefung.h"

#include "platform/db/cursor.h"
#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"

namespace vz::kl {

Schluesselpruefung::Schluesselpruefung(QString feld, QStringList namensfelder)
    : m_feld(std::move(feld)), m_namensfelder(std::move(namensfelder))
{
}

Schluesselpruefung::Schluesselpruefung(QString feld, QStringList namensfelder, QStringList artfelder)
    : m_feld(std::move(feld)), m_namensfelder(std::move(namensfelder)), m_artfelder(std::move(artfelder))
{
}

QString Schluesselpruefung::meldung(const QString &besitzer)
{
    return QStringLiteral("Diese Nummer ist bereits vergeben an:") + QLatin1Char('\r') + besitzer;
}

bool Schluesselpruefung::vormerken(vz::db::Cursor &tabelle) const
{
    // True here means that nothing was queued, not that the key is free: only a current row with a
    // negative record number is checked.
    if (!an() || !tabelle.onRow() || tabelle.recno() >= 0)
        return true;
    // the key: each field of `feld` ("typ+hhst_nr" names several) and the kind fields
    QStringList felder;
    // With `feld` "typ+hhst_nr" and one kind field this gives three conditions joined by AND, and
    // three values in the same order as their placeholders.
    for (const QString &teil : m_feld.split(QLatin1Char('+')))
        felder.append(teil.trimmed());
    for (const QString &a : m_artfelder)
        felder.append(a.trimmed());
    QStringList bedingungen;
    QList<QVariant> werte;
    for (const QString &feld : felder) {
        QVariant wert = tabelle.value(feld);
        if (wert.typeId() == QMetaType::QString)
            wert = vz::db::trimRight(wert.toString());
        bedingungen.append(vz::db::Driver::quote(feld) + QStringLiteral(" = ?"));
        werte.append(wert);
    }
    QStringList spalten;
    for (const QString &f : m_namensfelder)
        spalten.append(vz::db::Driver::quote(f.trimmed()));
    // The SELECT needs at least one column. Without name fields it takes the last key part,
    // hhst_nr for "typ+hhst_nr".
    if (spalten.isEmpty())
        spalten.append(vz::db::Driver::quote(m_feld.split(QLatin1Char('+')).constLast().trimmed()));
    const QString sql = QStringLiteral("SELECT %1 FROM {%2} WHERE %3 LIMIT 1")
                            .arg(spalten.join(QStringLiteral(", ")), tabelle.table().name,
                                 bedingungen.join(QStringLiteral(" AND ")));
    // A second call raises the counter from 1 to 2; job 1 then sees 2 and ends successfully
    // without a query, so outdated key values cannot refuse the save. The weak pointer makes a job
    // do nothing once the counter is gone.
    const quint64 nummer = ++*m_stand;
    vz::db::PendingWork w;
    w.stage = vz::db::WorkStage::BeforeRows;
    w.run = [stand = std::weak_ptr<quint64>(m_stand), nummer, name = tabelle.table().name, sql,
             werte](vz::db::Session &s) -> vz::db::Status {
        const auto aktuell = stand.lock();
        if (!aktuell || *aktuell != nummer)
            return {};
        // Comes before the query, and a failure ends the job with that error.
        if (vz::db::Status st = vz::db::takeForSoleUse(s, name); !st)
            return st;
        const auto r = s.query(vz::db::Query(sql, werte));
        if (!r)
            return r.error();
        if (r->rows.isEmpty())
            return {};
        QStringList namen;
        for (const QVariant &v : r->rows.front())
            namen.append(v.toString().trimmed());
        return vz::db::makeError(vz::db::errc::CheckRefused, meldung(namen.join(QLatin1Char(' '))));
    };
    // The error is reported here, so the caller gets only false.
    if (const vz::db::Status st = tabelle.addPendingWork(std::move(w)); !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

} // namespace vz::kl
