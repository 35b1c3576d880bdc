// Restoring an old installation's data backup (datensicherungEinlesen: the
// archive unpacked and checked, every dictionary table built beside the live
// database, twelve member tables of 2,000 records each decoded by the xBase
// codec and inserted in one transaction, the switch) against the raw prepared
// inserts of the same rows in one transaction (bench/rohanweisung.h; into the
// same tables with their indexes in place, as the restore writes, one row a
// statement), on
// SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL. Run by hand from a
// release build (docs/performance.md):
//   build/bench/bench_ruecksicherung --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/values.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/syreorg/ruecksicherung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/benchdatenbank.h"
#include "bench/paired_reporter.h"
#include "bench/rohanweisung.h"

#include <memory>
#include <string>

using namespace vz::db;

namespace {

const char *const kProgramm = "bench_ruecksicherung";
constexpr int kTabellen = 12;
// BENCH_ZEILEN: records per table instead of 2,000
const int kZeilen = qEnvironmentVariableIsSet("BENCH_ZEILEN") ? qEnvironmentVariableIntValue("BENCH_ZEILEN") : 2000;

// A value of field `f` for record i.
QVariant wert(const FieldDef &f, int i)
{
    switch (f.type) {
    case FieldType::Character:
        return QStringLiteral("Wert %1 äöü").arg(i).left(f.width);
    case FieldType::Numeric:
        return f.width - f.decimals > 4 ? double(i % 1000) + (f.decimals ? 0.25 : 0) : double(i % 9);
    case FieldType::Integer:
        return i;
    case FieldType::Double:
        return i * 0.5;
    case FieldType::Logical:
        return i % 2 == 0;
    case FieldType::Date:
        return QDate(2025, 1, 1).addDays(i % 365);
    case FieldType::DateTime:
        return QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime(8, 30));
    case FieldType::Memo:
        return QStringLiteral("Bemerkung %1 zur Zeile").arg(i);
    case FieldType::MemoBinary:
        return QByteArray("\x01\x02zip", 5);
    }
    return {};
}

// The tables of the backup: shared tables that an xBase file can hold, without a unique tag.
QList<TableDef> tabellen()
{
    QList<TableDef> out;
    for (const TableDef &t : vazidoDictionary()->tables()) {
        if (out.size() == kTabellen)
            break;
        if (t.name == QLatin1String("info") || t.name.size() > 8)
            continue;
        bool passt = true;
        for (const FieldDef &f : t.fields)
            passt = passt && f.name.toLatin1().size() <= 10 && (f.type != FieldType::Character || f.width <= 254)
                    && !f.nullable;
        for (const TagDef &g : t.tags)
            passt = passt && !g.unique;
        if (passt)
            out.append(t);
    }
    return out;
}

struct Setup {
    Engine engine = Engine::Sqlite;
    QTemporaryDir dir;
    DatabaseConfig live;
    DatabaseConfig roh;
    std::shared_ptr<Database> rohDb;
    QString archiv;
    QList<TableDef> tabellen;
};

DatabaseConfig config(Engine engine, const QString &folder)
{
    DatabaseConfig c;
    c.engine = engine;
    c.dataFolder = folder;
    if (engine == Engine::Postgres) {
        c.host = qEnvironmentVariable("VAZIDO_TEST_PG");
        c.databaseName = qEnvironmentVariable("VAZIDO_TEST_PG_DB", QStringLiteral("vazido_test"));
        c.userName = QStringLiteral("postgres");
    }
    return c;
}

void schemataLoeschen(const DatabaseConfig &c, const QString &muster)
{
    if (c.engine != Engine::Postgres)
        return;
    auto db = Database::open(c, OpenMode::Create);
    if (!db)
        Benchdatenbank::fail(kProgramm, db.error().text);
    QSqlQuery q(*(*db)->connection());
    q.exec(QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname LIKE '%1'").arg(muster));
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    for (const QString &n : namen)
        QSqlQuery(*(*db)->connection()).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(n));
}

std::unique_ptr<Setup> prepare(Engine engine)
{
    auto s = std::make_unique<Setup>();
    s->engine = engine;
    const QString live = s->dir.filePath(QStringLiteral("benchrsdat"));
    const QString roh = s->dir.filePath(QStringLiteral("benchrsroh"));
    QDir().mkpath(live);
    QDir().mkpath(roh);
    s->live = config(engine, live);
    s->roh = config(engine, roh);
    schemataLoeschen(s->live, QStringLiteral("benchrs%"));
    for (const DatabaseConfig &c : {s->live, s->roh}) {
        auto db = Database::open(c, OpenMode::Create);
        if (!db)
            Benchdatenbank::fail(kProgramm, db.error().text);
        if (const Status st = vazidoCreateDatabase(**db); !st)
            Benchdatenbank::fail(kProgramm, st.error().text);
        if (c.dataFolder == roh)
            s->rohDb = *db;
    }
    ProjektUmgebung().set(QStringLiteral("tvtemppfad"), s->dir.filePath(QStringLiteral("temp")) + u'/');
    ProjektUmgebung().set(QStringLiteral("zip_passwort"), QStringLiteral("geheim"));
    ProjektUmgebung().set(QStringLiteral("setpath"), live + u'/');

    // the old installation: info and twelve tables of 2,000 records
    const QString alt = s->dir.filePath(QStringLiteral("alt"));
    QDir().mkpath(alt);
    XbaseOptions o;
    o.readOnly = false;
    s->tabellen = tabellen();
    for (const TableDef &t : std::as_const(s->tabellen)) {
        auto x = XbaseTable::create(QDir(alt).filePath(t.name + QStringLiteral(".dbf")), t.fields,
                                    XbaseFamily::VisualFoxPro, 1252, o);
        if (!x)
            Benchdatenbank::fail(kProgramm, t.name + QStringLiteral(": ") + x.error().text);
        for (int i = 0; i < kZeilen; ++i) {
            RowValues z;
            for (const FieldDef &f : t.fields)
                z.insert(f.name, wert(f, i));
            if (auto n = (*x)->append(z); !n)
                Benchdatenbank::fail(kProgramm, n.error().text);
        }
    }
    auto info = XbaseTable::create(QDir(alt).filePath(QStringLiteral("info.dbf")),
                                   {FieldDef{QStringLiteral("version"), FieldType::Character, 10, 0, false}},
                                   XbaseFamily::VisualFoxPro, 1252, o);
    if (!info || !(*info)->append({{QStringLiteral("version"), QStringLiteral("5.9.600")}}))
        Benchdatenbank::fail(kProgramm, QStringLiteral("info.dbf"));
    info->reset();
    QFile(QDir(alt).filePath(QStringLiteral("vazido.dbc"))).open(QIODevice::WriteOnly);
    s->archiv = s->dir.filePath(QStringLiteral("sicherung.zip"));
    vz::office::ZipAddOptions z;
    z.protection.password = QStringLiteral("geheim");
    if (const auto r = vz::office::ZipArchive(s->archiv).addFiles(QDir(alt).filePath(QStringLiteral("*")), z); !r)
        Benchdatenbank::fail(kProgramm, r.error);
    return s;
}

void registerCases(const char *prefix, Setup *s)
{
    const std::string p = std::string(prefix) + "/tabellen12x2000/";
    benchmark::RegisterBenchmark((p + "ruecksicherung").c_str(), [s](benchmark::State &state) {
        for (auto _ : state) {
            Ruecksicherungsauftrag a;
            a.archiv = s->archiv;
            a.datenbank = s->live;
            const Ruecksicherung r = datensicherungEinlesen(a);
            if (!r.eingelesen)
                Benchdatenbank::fail(kProgramm, r.meldung);
            state.PauseTiming();
            if (s->engine == Engine::Sqlite)
                QFile::remove(r.sicherungskopie);
            else
                schemataLoeschen(s->live, r.sicherungskopie);
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((p + "roh").c_str(), [s](benchmark::State &state) {
        RohVerbindung v;
        Benchdatenbank b;
        b.db = s->rohDb;
        b.engine = s->engine;
        b.schema = QStringLiteral("benchrsroh");
        v.oeffnen(b, kProgramm);
        // the rows as the engine stores them, made before the runs
        std::vector<std::unique_ptr<Roh>> einfuegen;
        std::vector<std::vector<QList<QVariant>>> zeilen;
        for (const TableDef &t : std::as_const(s->tabellen)) {
            QStringList spalten, marken;
            for (const FieldDef &f : t.fields) {
                spalten << Driver::quote(f.name);
                marken << QStringLiteral("?");
            }
            for (const TagDef &g : t.tags)
                if (!g.onColumns) {
                    spalten << Driver::quote(keyColumnName(g.name));
                    marken << QStringLiteral("?");
                }
            einfuegen.push_back(std::make_unique<Roh>(
                v, QStringLiteral("rs_") + t.name,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.name, spalten.join(u','), marken.join(u','))));
            std::vector<QList<QVariant>> rows;
            for (int i = 0; i < kZeilen; ++i) {
                QList<QVariant> werte;
                RowValues z;
                for (const FieldDef &f : t.fields) {
                    z.insert(f.name, wert(f, i));
                    auto st = toStorage(s->engine, f, wert(f, i));
                    if (!st)
                        Benchdatenbank::fail(kProgramm, st.error().text);
                    werte << *st;
                }
                auto held = rowInFieldOrder(t, z);
                for (const TagDef &g : t.tags)
                    if (!g.onColumns)
                        werte << g.key.keyText(*held).trimmed();
                rows.push_back(werte);
            }
            zeilen.push_back(std::move(rows));
        }
        for (auto _ : state) {
            state.PauseTiming();
            v.ausfuehren("BEGIN");
            for (const TableDef &t : std::as_const(s->tabellen))
                v.ausfuehren(QStringLiteral("DELETE FROM %1").arg(t.name).toUtf8().constData());
            v.ausfuehren("COMMIT");
            state.ResumeTiming();
            v.ausfuehren("BEGIN");
            for (std::size_t i = 0; i < einfuegen.size(); ++i)
                for (const QList<QVariant> &z : zeilen[i])
                    (*einfuegen[i])(z);
            v.ausfuehren("COMMIT");
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    projektumgebung env;
    setProjektUmgebung(&env);
    benchmark::Initialize(&argc, argv);
    auto sqlite = prepare(Engine::Sqlite);
    registerCases("sqlite", sqlite.get());
    std::unique_ptr<Setup> pg;
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        pg = prepare(Engine::Postgres);
        registerCases("postgres", pg.get());
    }
    PairedReporter reporter("ruecksicherung", "roh", 30);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (pg) {
        pg->rohDb.reset();
        schemataLoeschen(pg->live, QStringLiteral("benchrs%"));
    }
    setProjektUmgebung(nullptr);
    return 0;
}
