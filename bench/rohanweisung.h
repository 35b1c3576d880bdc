#pragma once

// The raw side of a benchmark: statements prepared once through the engine's
// own interface (sqlite3, libpq) on the handle of the calling thread's
// connection, run with their values. Any failure ends the program with its
// message.

#include "bench/benchdatenbank.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/statementrecorder.h"
#include "platform/db/values.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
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

// The statements of a recorded run (vz::db::setStatementRecorder) run again
// as prepared statements of the engine's interface in one transaction,
// reading every row and column they answer: the one-off texts (transaction
// levels, settings, working cursors made and dropped) give way to that one
// transaction, and the statements `weglassen` names are counted, not run.
// BENCH_SQL=1 prints each recorded statement with its values, BENCH_ROH=1 the
// slowest statements of each run.
class RoherLauf {
public:
    RoherLauf(RohVerbindung &v, const QString &praefix, const std::vector<vz::db::RecordedStatement> &liste,
              const std::function<bool(const QString &)> &weglassen = {})
        : m_verbindung(v)
    {
        const bool zeigen = qEnvironmentVariableIsSet("BENCH_SQL");
        std::map<QString, Roh *> vorbereitet;
        for (const auto &a : liste) {
            if (!a.prepared) {
                ++m_texte;
                if (zeigen)
                    std::fprintf(stderr, "  text: %s\n", qPrintable(a.sql));
                continue;
            }
            if (weglassen && weglassen(a.sql)) {
                ++m_weggelassen;
                if (zeigen)
                    std::fprintf(stderr, "  left out: %s\n", qPrintable(a.sql));
                continue;
            }
            Roh *&r = vorbereitet[a.sql];
            if (!r) {
                m_anweisungen.push_back(
                    std::make_unique<Roh>(v, QStringLiteral("%1_%2").arg(praefix).arg(m_anweisungen.size()), a.sql));
                r = m_anweisungen.back().get();
            }
            m_lauf.push_back({r, a.values});
            m_sql.append(a.sql);
            ++m_arten[a.sql.section(u' ', 0, 0).toUpper()];
            if (zeigen) {
                QStringList werte;
                for (const QVariant &w : a.values)
                    werte.append(w.toString());
                std::fprintf(stderr, "  %s  [%s]\n", qPrintable(a.sql), qPrintable(werte.join(u',')));
            }
        }
    }

    // One run in one transaction: the milliseconds.
    double laufen()
    {
        QElapsedTimer uhr;
        uhr.start();
        m_verbindung.ausfuehren("BEGIN");
        std::vector<std::pair<double, std::size_t>> einzeln;
        for (std::size_t i = 0; i < m_lauf.size(); ++i) {
            const qint64 vor = uhr.nsecsElapsed();
            (void)m_lauf[i].first->alleZeilen(m_lauf[i].second);
            einzeln.emplace_back(double(uhr.nsecsElapsed() - vor) / 1e6, i);
        }
        m_verbindung.ausfuehren("COMMIT");
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        if (qEnvironmentVariableIsSet("BENCH_ROH")) {
            std::sort(einzeln.rbegin(), einzeln.rend());
            for (std::size_t i = 0; i < std::min<std::size_t>(8, einzeln.size()); ++i)
                std::fprintf(stderr, "  raw %.3f ms  %s\n", einzeln[i].first,
                             qPrintable(m_sql.at(qsizetype(einzeln[i].second)).left(160)));
        }
        return ms;
    }

    std::size_t anweisungen() const { return m_lauf.size(); }
    std::size_t verschiedene() const { return m_anweisungen.size(); }
    int texte() const { return m_texte; }
    int weggelassen() const { return m_weggelassen; }
    // The statements run by their first word ("91 SELECT, 6 INSERT").
    QString arten() const
    {
        QStringList t;
        for (const auto &[art, n] : m_arten)
            t.append(QStringLiteral("%1 %2").arg(n).arg(art));
        return t.join(QStringLiteral(", "));
    }

private:
    RohVerbindung &m_verbindung;
    std::vector<std::unique_ptr<Roh>> m_anweisungen;
    std::vector<std::pair<Roh *, QList<QVariant>>> m_lauf;
    QStringList m_sql; // the text of each of m_lauf
    std::map<QString, int> m_arten;
    int m_texte = 0;
    int m_weggelassen = 0;
};

// The INSERT of a table's row over its fields and key columns (? placeholders,
// or $n for libpq with `pg`), and the stored form of a row's field values
// (missing fields empty) and of its key columns in that column order.
inline QString rohInsertSql(const vz::db::TableDef &t, bool pg = false)
{
    QStringList spalten, platz;
    int n = 0;
    for (const vz::db::FieldDef &f : t.fields) {
        spalten.append(u'"' + f.name + u'"');
        platz.append(pg ? QStringLiteral("$%1").arg(++n) : QStringLiteral("?"));
    }
    for (const vz::db::TagDef &tag : t.tags)
        if (!tag.onColumns) {
            spalten.append(u'"' + vz::db::keyColumnName(tag.name) + u'"');
            platz.append(pg ? QStringLiteral("$%1").arg(++n) : QStringLiteral("?"));
        }
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t.name, spalten.join(u','), platz.join(u','));
}

inline QList<QVariant> rohGespeicherteWerte(const RohVerbindung &v, vz::db::Engine engine, const vz::db::TableDef &t,
                                            const vz::db::RowValues &zeile)
{
    QList<QVariant> werte;
    for (const vz::db::FieldDef &f : t.fields) {
        QVariant w = zeile.value(f.name);
        if (!w.isValid())
            w = vz::db::emptyValue(f);
        auto st = vz::db::toStorage(engine, f, w);
        if (!st)
            v.fail(st.error().text);
        werte.append(*st);
    }
    QList<QVariant> programm;
    for (const vz::db::FieldDef &f : t.fields)
        programm.append(zeile.contains(f.name) ? zeile.value(f.name) : vz::db::emptyValue(f));
    for (const vz::db::TagDef &tag : t.tags)
        if (!tag.onColumns)
            werte.append(tag.key.evaluate(programm));
    return werte;
}
