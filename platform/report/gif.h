#pragma once

#include "platform/report/result.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace vz::report {

// Writes `image` as a GIF picture (GIF89a, one frame) at `path`, the format of
// the chart pictures that layouts print. Transparent parts become white. A
// picture of at most 256 colours keeps them exactly; in one of more (a chart
// drawn smoothly), white, the colours in `keep` (a chart's series) and the
// most frequent colours keep their exact values (64 in all) and the others
// share the rest of the palette (median cut). The file is written whole or
// not at all (a temporary file beside it, renamed when complete); a failure
// answers a German message naming the file and leaves an existing file as it
// was. The report layer reads such a file as any picture (QImageReader).
Outcome writeGif(const QImage &image, const QString &path, const QList<QColor> &keep = {});

} // namespace vz::report
