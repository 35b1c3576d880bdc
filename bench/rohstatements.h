#pragma once

// The raw side of a benchmark: statements prepared once through the engine's
// own interface (sqlite3, libpq) on the connection of a benchmark's database,
// and run with their values. Any failure ends the program with its message.

#include "bench/benchdatenbank.h"

#include <QDate>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>
#include <vector>

// The engine's own handle of the thread's connection to a benchmark's
// database (one of the two is set).
struct RohVerbindung {
    sqlite3 *raw = nullptr;
    PGconn *pg = nullptr;
    const char *programm = "bench";

    // Takes the handle of `d`'s connection; on PostgreSQL the raw statements
    // name the tables unqualified (the data layer qualifies its own).
    void verbinden(Benchdatenbank &d, const char *name)
    {
        programm = name;
        auto c = d.db->connection();
        if (!c)
            Benchdatenbank::fail(programm, c.error().text);
        const QVariant h = c->driver()->handle();
        if (d.engine == vz::db::Engine::Sqlite) {
            raw = *static_cast<sqlite3 *const *>(h.data());
        } else {
            pg = *static_cast<PGconn *const *>(h.data());
            PQclear(PQexec(pg, ("SET search_path TO " + d.schema.toStdString() + ", public").c_str()));
        }
    }
};

// One statement of the raw side, prepared once and run with its values.
class Roh {
public:
    Roh(RohVerbindung &s, const QString &name, QString sql) : m_s(s), m_name(name.toStdString())
    {
        if (s.raw) {
            const QByteArray t = sql.toUtf8();
            if (sqlite3_prepare_v2(s.raw, t.constData(), int(t.size()), &m_stmt, nullptr) != SQLITE_OK)
                fehler(QStringLiteral("prepare %1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(s.raw))));
        } else {
            // $n placeholders for libpq
            int n = 0;
            QString p;
            for (QChar c : sql)
                p += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
            PGresult *r = PQprepare(s.pg, m_name.c_str(), p.toUtf8().constData(), 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                fehler(QStringLiteral("prepare %1: %2").arg(p, QString::fromUtf8(PQerrorMessage(s.pg))));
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
    double operator()(const QList<QVariant> &werte)
    {
        double erstes = 0;
        lesen(werte, [&](int zeile, int) {
            if (zeile == 0)
                erstes = spalteZahl(0);
            return zeile == 0;
        });
        return erstes;
    }
    // Runs with the values and reads every column of every row as text;
    // answers the rows.
    qint64 zeilen(const QList<QVariant> &werte)
    {
        qint64 n = 0;
        lesen(werte, [&](int, int spalten) {
            for (int i = 0; i < spalten; ++i)
                m_text = spalteText(i);
            ++n;
            return true;
        });
        return n;
    }

private:
    [[noreturn]] void fehler(const QString &text) { Benchdatenbank::fail(m_s.programm, text); }

    double spalteZahl(int i) const
    {
        return m_stmt ? sqlite3_column_double(m_stmt, i)
                      : (PQgetisnull(m_pgr, m_pgZeile, i) ? 0 : std::atof(PQgetvalue(m_pgr, m_pgZeile, i)));
    }
    QByteArray spalteText(int i) const
    {
        if (m_stmt)
            return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)));
        return QByteArray(PQgetvalue(m_pgr, m_pgZeile, i));
    }

    // Binds and runs; `zeile(n, spalten)` is called for each row until it
    // answers false.
    template <typename F>
    void lesen(const QList<QVariant> &werte, F zeile)
    {
        if (m_s.raw) {
            for (int i = 0; i < werte.size(); ++i) {
                const QVariant &v = werte[i];
                if (v.isNull())
                    sqlite3_bind_null(m_stmt, i + 1);
                else if (v.typeId() == QMetaType::QDate) {
                    const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
                    sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                } else if (v.typeId() == QMetaType::Double)
                    sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
                else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
                    sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
                else {
                    const QByteArray t = v.toString().toUtf8();
                    sqlite3_bind_text(m_stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                }
            }
            int rc;
            int n = 0;
            while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW)
                if (!zeile(n++, sqlite3_column_count(m_stmt)))
                    break;
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                fehler(QStringLiteral("%1: %2").arg(QString::fromStdString(m_name), QString::fromUtf8(sqlite3_errmsg(m_s.raw))));
            sqlite3_reset(m_stmt);
            return;
        }
        std::vector<QByteArray> texte;
        std::vector<const char *> zeiger;
        texte.reserve(werte.size());
        for (const QVariant &v : werte) {
            texte.push_back(v.isNull() ? QByteArray() : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                                                        : v.toString().toUtf8());
            zeiger.push_back(v.isNull() ? nullptr : texte.back().constData());
        }
        m_pgr = PQexecPrepared(m_s.pg, m_name.c_str(), int(zeiger.size()), zeiger.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(m_pgr);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            fehler(QStringLiteral("%1: %2").arg(QString::fromStdString(m_name), QString::fromUtf8(PQerrorMessage(m_s.pg))));
        if (st == PGRES_TUPLES_OK)
            for (m_pgZeile = 0; m_pgZeile < PQntuples(m_pgr); ++m_pgZeile)
                if (!zeile(m_pgZeile, PQnfields(m_pgr)))
                    break;
        PQclear(m_pgr);
        m_pgr = nullptr;
    }

    RohVerbindung &m_s;
    std::string m_name;
    sqlite3_stmt *m_stmt = nullptr;
    PGresult *m_pgr = nullptr;
    int m_pgZeile = 0;
    QByteArray m_text;
};
