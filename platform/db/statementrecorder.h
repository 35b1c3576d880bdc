#pragma once

// Recording the statements the calling thread's connections run, for
// benchmarks that run the same statements again through the engine's own
// interface (bench/). Nothing is recorded while no recorder is set, and the
// data layer then pays one check per statement.

#include <QString>
#include <QVariantList>

#include <functional>

namespace vz::db {

struct RecordedStatement {
    // The text as the engine prepares it: ? placeholders on SQLite, $1, $2, ...
    // on PostgreSQL.
    QString sql;
    // The values bound, by parameter, as the data layer bound them (the stored
    // forms toStorage() gives).
    QVariantList values;
    // false: a one-off text (a transaction level, a setting, a lock wait).
    bool prepared = false;
};

// Calls `recorder` with every statement the calling thread's connections run
// from now on, before it runs; an empty function ends the recording. The
// commit and rollback of the outermost level go through the driver and are
// not seen.
void setStatementRecorder(std::function<void(const RecordedStatement &)> recorder);

} // namespace vz::db
