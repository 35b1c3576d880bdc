#pragma once

// The opening of a benchmark over forms: the offscreen platform unless
// QT_QPA_PLATFORM names one, the application, the program's settings
// (`projektumgebung`, with the given values) as the process's settings while
// it lives, and no pause of the masks. `kleinUndGrossMessen` runs a form's
// measurement over a small and a large database on each engine.

#include "bench/benchdatenbank.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/dataenvironment.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QVariant>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace formbench_intern {
// Set before the application is made, which reads it.
struct Offscreen {
    Offscreen()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
} // namespace formbench_intern

class Formbench : formbench_intern::Offscreen {
public:
    Formbench(int &argc, char **argv, std::initializer_list<std::pair<const char *, QVariant>> einstellungen = {})
        : app(argc, argv)
    {
        setProjektUmgebung(&env);
        for (const auto &[name, wert] : einstellungen)
            env.set(QString::fromUtf8(name), wert);
        frmbasisform::setMaskenPause(0);
    }
    ~Formbench() { setProjektUmgebung(nullptr); }
    Formbench(const Formbench &) = delete;
    Formbench &operator=(const Formbench &) = delete;

    QApplication app;
    projektumgebung env;
};

// `vorbereiten(engine, n)` makes a database of n rows (a unique_ptr to a
// Benchdatenbank or a type derived from it), `messen(engine name, small, large,
// n small, n large)` measures on both: 2,000 and (first argument, else) 200,000
// rows, on SQLite and, with VAZIDO_TEST_PG set, on PostgreSQL, whose schemas are
// dropped afterwards. The database opener and search path go with them.
template <typename Vorbereiten, typename Messen>
void kleinUndGrossMessen(int argc, char **argv, Vorbereiten vorbereiten, Messen messen)
{
    const int nKlein = 2000;
    const int nGross = argc > 1 ? std::atoi(argv[1]) : 200000;
    {
        auto klein = vorbereiten(vz::db::Engine::Sqlite, nKlein);
        auto gross = vorbereiten(vz::db::Engine::Sqlite, nGross);
        messen("sqlite", *klein, *gross, nKlein, nGross);
    }
    if (!qEnvironmentVariableIsEmpty("VAZIDO_TEST_PG")) {
        auto klein = vorbereiten(vz::db::Engine::Postgres, nKlein);
        auto gross = vorbereiten(vz::db::Engine::Postgres, nGross);
        messen("postgres", *klein, *gross, nKlein, nGross);
        for (auto *d : {klein.get(), gross.get()}) {
            d->session.reset();
            d->schemaLoeschen();
        }
    }
    vz::db::setDatabaseOpener({});
    vz::db::setDataSearchPath({});
}
