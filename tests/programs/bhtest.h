#pragma once

// What the tests of the domain rules share: a data folder on both engines made
// from the system's own table dictionary (the tables a test names), the
// settings object, the current data session as the calling form's, and
// helpers to store rows and to open the caller's tables.

#include "tests/programs/gldatentest.h"

#include "platform/db/session.h"

#include "platform/core/cp1252.h"

#include <QFile>
#include <QRegularExpression>

namespace vz::test {

class BhTest : public GlDatenTest {
protected:
    // The tables of the system's dictionary the test uses.
    virtual QStringList tabellen() const = 0;

    const char *dictionary() const override
    {
        if (m_dictionary.isEmpty())
            for (const QString &name : tabellen()) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(name));
                if (f.open(QIODevice::ReadOnly))
                    m_dictionary += f.readAll() + '\n';
                else
                    ADD_FAILURE() << "dictionary file missing: " << name.toStdString();
            }
        return m_dictionary.constData();
    }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_form = &current();
    }

    // The calling form's session (current).
    db::Session &form() { return *m_form; }

    // Stores rows in a table (as another form saved them before).
    void speichern(const QString &tabelle, const QList<db::RowValues> &zeilen)
    {
        db::Session &s = session();
        auto c = s.use(tabelle, QStringLiteral("fuellen_") + tabelle);
        ASSERT_TRUE(c.ok()) << text(c.error());
        for (const db::RowValues &z : zeilen) {
            const db::Status st = (*c)->append(z);
            ASSERT_TRUE(st.ok()) << text(st.error());
        }
        s.close(QStringLiteral("fuellen_") + tabelle);
    }

    // Opens a table of the calling form under its name (or `alias`).
    db::Cursor &oeffnen(const QString &tabelle, const QString &tag = {}, db::Buffering puffer = db::Buffering::Table,
                        const QString &alias = {})
    {
        return use(form(), tabelle, db::CursorOptions::ordered(tag, puffer), alias);
    }

    // A field of the stored rows that satisfy `where` (a new session: what is
    // committed), in record order.
    QList<QVariant> gespeichert(const QString &tabelle, const QString &feld, const db::Condition &where = {})
    {
        db::Session &s = session();
        db::Query q(QStringLiteral("SELECT \"%1\" FROM {%2}").arg(feld, tabelle));
        if (!where.isTrue()) {
            q.append(QStringLiteral(" WHERE "));
            q.condition(where, tabelle);
        }
        q.append(QStringLiteral(" ORDER BY \"vz_recno\""));
        auto r = s.query(q);
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : text(r.error()));
        QList<QVariant> out;
        if (r)
            for (const auto &z : r->rows)
                out.append(z.front());
        return out;
    }
    double gespeichertZahl(const QString &tabelle, const QString &feld, const db::Condition &where)
    {
        const QList<QVariant> v = gespeichert(tabelle, feld, where);
        EXPECT_EQ(v.size(), 1) << tabelle.toStdString() << "." << feld.toStdString();
        return v.isEmpty() ? -1 : v.front().toDouble();
    }

    // The texts of the log book's records (or those of another log file of
    // the data folder), without user, time and date.
    QStringList logbuch(const QString &datei = QStringLiteral("LOGBUCH.BIN")) const
    {
        QFile f(folder().folder() + u'/' + datei);
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray all = f.readAll();
        static const QRegularExpression kopf(QStringLiteral("^.*?\\d\\d:\\d\\d \\d\\d\\.\\d\\d\\.\\d{4} "));
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            out.append(vz::fromCp1252(all.mid(i, 250)).remove(kopf).trimmed());
        return out;
    }

private:
    mutable QByteArray m_dictionary;
    db::Session *m_form = nullptr;
};

inline db::Condition gleich(const char *feld, const QVariant &wert)
{
    return db::Condition::eq(QString::fromLatin1(feld), wert);
}

} // namespace vz::test
