#pragma once

// What the tests of the SQL pass-through, the web helpers and the SQL text
// writer share: settings with a log book in a temporary folder, the recording
// interaction, small tables in memory.

#include "platform/core/cp1252.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glsql.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace webtest {

inline vz::db::FieldDef feld(const char *name, vz::db::FieldType type, int width = 0, int decimals = 0)
{
    vz::db::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

inline Arbeitscursor tabelle(const QString &alias, QList<vz::db::FieldDef> felder, QList<QList<QVariant>> zeilen = {})
{
    Arbeitscursor t;
    t.alias = alias;
    t.felder = std::move(felder);
    t.zeilen = std::move(zeilen);
    return t;
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path());
        env.set(QStringLiteral("kennwort"), QStringLiteral("MUELLER"));
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        env.set(QStringLiteral("fxppfad"), dir.path() + QStringLiteral("/fxp/"));
        QDir().mkpath(dir.path() + QStringLiteral("/fxp"));
        ui.install();
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    // Points setting odbcweb at the test database (after VAZIDO_REQUIRE_MARIADB).
    void webDatenbank() { env.set(QStringLiteral("odbcweb"), vz::test::mariaDbServer()->dsn); }

    // The message texts of the log book's records, without the user, time
    // and date in front.
    QStringList logbuch() const
    {
        QFile f(dir.file(QStringLiteral("LOGBUCH.BIN")));
        QStringList texte;
        if (!f.open(QIODevice::ReadOnly))
            return texte;
        const QByteArray all = f.readAll();
        const QByteArray prefix = "MUELLER 09:05 16.03.2026 ";
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252) {
            QByteArray r = all.mid(i, 250);
            if (r.startsWith(prefix))
                r = r.mid(prefix.size());
            texte << vz::fromCp1252(r).trimmed();
        }
        return texte;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
};

} // namespace webtest
