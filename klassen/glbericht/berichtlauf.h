#pragma once

#include "platform/report/engine.h"
#include "platform/report/result.h"

#include <QString>

#include <memory>

namespace vz::db {
class Session;
}

// A report layout prepared over a working cursor of a data session, the way
// every output of a report form runs it (printer, preview, PDF, export):
// - the layout file is a path as the settings hold it (`listenpfad` + name +
//   ".frx"), turned into a path of this machine;
// - the rows are those of the cursor (default `curDrucken`) in its order and
//   filter, read once; the cursor is put back where it stood;
// - the layout may read the first row of `curInfo` (the installation record
//   the report forms copy) and of `curDruckenVariablen` (the headings a print
//   form keeps beside its records) when the session has them open;
// - the settings `pictsumme`, `pictwährung` and `pictureobje_nr` are its
//   parameters (`format=pictsumme`, `m.pictwährung`);
// - numbers show the decimal point and thousands separator of the session's
//   data settings, and "=" compares texts as its `setexact` says.
class glBerichtLauf {
public:
    // Fails with a German message: a layout path that cannot be resolved, a
    // layout that cannot be read or is faulty, a cursor that is not open or
    // cannot be read.
    static vz::report::Result<glBerichtLauf> vorbereiten(vz::db::Session &sitzung, const QString &layoutDatei,
                                                       const QString &alias = QStringLiteral("curDrucken"));

    const vz::report::Report &report() const;
    // The layout file as a path of this machine.
    QString layoutPfad() const;

    struct Daten;

private:
    std::shared_ptr<const Daten> m_d;
};
