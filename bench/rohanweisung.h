#pragma once

// The raw side of a benchmark: statements prepared once through the engine's
// own interface (sqlite3, libpq) on the handle of the calling thread's
// connection, run with their values. Any failure ends the program with its
// message.

#include "bench/benchdatenbank.h"
#include "platform/db/database.h"

#include <QDate>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>
#include <vector>

// The engine's handles of the thread's connection: `raw` on SQLite, `pg` on PostgreSQL.
struct RohVerbindung {
    sqlite3 *raw = nullptr;
    PGconn *pg = nullptr;
    const char *programm = "bench";

    [[noreturn]] void fail(const QString &text) const { Benchdatenbank::fail(programm, text); }

    // The handle of the thread's connection to the benchmark's database; on
    // PostgreSQL the tables are then named unqualified (the schema first in the
    // search path), as the data layer's texts name them qualified.
    void oeffnen(Benchdatenbank &b, const char *name)
    {
        programm = name;
        auto c = b.db->connection();
        if (!c)
            fail(c.error().text);
        const QVariant h = c->driver()->handle();
        if (b.engine == vz::db::Engine::Sqlite) {
            raw = *static_cast<sqlite3 *const *>(h.data());
        } else {
            pg = *static_cast<PGconn *const *>(h.data());
            PQclear(PQexec(pg, ("SET search_path TO " + b.schema.toStdString() + ", public").c_str()));
        }
    }

    // A text run once (BEGIN, COMMIT, ...).
    void ausfuehren(const char *sql) const
    {
        if (raw) {
            if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(QString::fromUtf8(sqlite3_errmsg(raw)));
            return;
        }
        PGresult *r = PQexec(pg, sql);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(QString::fromUtf8(PQerrorMessage(pg)));
        PQclear(r);
    }
};

// One statement of the raw side, prepared once and run with its values. The
// text has ? placeholders (written as $1, $2, ... for libpq) or, for libpq,
// its own $n ones.
class Roh {
public:
    Roh(RohVerbindung &s, const QString &name, const QString &sql) : m_s(s), m_name(name.toStdString())
    {
        if (s.raw) {
            const QByteArray t = sql.toUtf8();
            if (sqlite3_prepare_v3(s.raw, t.constData(), int(t.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
                != SQLITE_OK)
                s.fail(QStringLiteral("prepare %1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(s.raw))));
        } else {
            int n = 0;
            QString p;
            for (QChar c : sql)
                p += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
            PGresult *r = PQprepare(s.pg, m_name.c_str(), p.toUtf8().constData(), 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                s.fail(QStringLiteral("prepare %1: %2").arg(p, QString::fromUtf8(PQerrorMessage(s.pg))));
            PQclear(r);
        }
    }
    ~Roh()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_s.pg)
            PQclear(PQexec(m_s.pg, ("DEALLOCATE " + m_name).c_str()));
    }
    Roh(const Roh &) = delete;
    Roh &operator=(const Roh &) = delete;

    // Runs with the values; answers the first column of the first row (or 0).
    double operator()(const QList<QVariant> &werte) { return laufen(werte, false); }
    // Runs with the values and reads every column of every row (texts as the
    // engine's bytes, numbers as numbers); answers the number of rows.
    int alleZeilen(const QList<QVariant> &werte) { return int(laufen(werte, true)); }

private:
    double laufen(const QList<QVariant> &werte, bool alle)
    {
        double erstes = 0;
        if (m_s.raw) {
            for (int i = 0; i < werte.size(); ++i)
                binden(i + 1, werte[i]);
            int zeilen = 0;
            int rc;
            while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
                if (zeilen++ == 0)
                    erstes = sqlite3_column_double(m_stmt, 0);
                if (!alle)
                    break;
                for (int c = 0, n = sqlite3_column_count(m_stmt); c < n; ++c)
                    if (sqlite3_column_type(m_stmt, c) == SQLITE_TEXT)
                        m_summe += sqlite3_column_bytes(m_stmt, c) + *sqlite3_column_text(m_stmt, c);
                    else
                        m_summe += sqlite3_column_double(m_stmt, c);
            }
            if (rc != SQLITE_DONE && rc != SQLITE_ROW)
                m_s.fail(QStringLiteral("%1: %2").arg(QString::fromStdString(m_name), QString::fromUtf8(sqlite3_errmsg(m_s.raw))));
            sqlite3_reset(m_stmt);
            return alle ? zeilen : erstes;
        }
        std::vector<QByteArray> texte;
        std::vector<const char *> zeiger;
        texte.reserve(std::size_t(werte.size()));
        for (const QVariant &v : werte) {
            texte.push_back(v.isNull() ? QByteArray() : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                                                        : v.toString().toUtf8());
            zeiger.push_back(v.isNull() ? nullptr : texte.back().constData());
        }
        PGresult *r = PQexecPrepared(m_s.pg, m_name.c_str(), int(zeiger.size()), zeiger.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            m_s.fail(QStringLiteral("%1: %2").arg(QString::fromStdString(m_name), QString::fromUtf8(PQerrorMessage(m_s.pg))));
        int zeilen = 0;
        if (st == PGRES_TUPLES_OK) {
            zeilen = PQntuples(r);
            if (zeilen > 0 && !PQgetisnull(r, 0, 0))
                erstes = std::atof(PQgetvalue(r, 0, 0));
            if (alle)
                for (int z = 0; z < zeilen; ++z)
                    for (int c = 0, n = PQnfields(r); c < n; ++c)
                        m_summe += PQgetlength(r, z, c) + *PQgetvalue(r, z, c);
        }
        PQclear(r);
        return alle ? zeilen : erstes;
    }

    void binden(int i, const QVariant &v)
    {
        if (v.isNull()) {
            sqlite3_bind_null(m_stmt, i);
        } else if (v.typeId() == QMetaType::QDate) {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(m_stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(m_stmt, i, v.toDouble());
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int64(m_stmt, i, v.toLongLong());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(m_stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }

    RohVerbindung &m_s;
    std::string m_name;
    sqlite3_stmt *m_stmt = nullptr;
    double m_summe = 0; // what was read, so that the reading is not left out
};
