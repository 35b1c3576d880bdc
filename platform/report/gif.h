#pragma once

#include "platform/report/result.h"

#include <QImage>
#include <QString>

namespace vz::report {

// Writes `image` as a GIF picture (GIF89a, one frame) at `path`, the format of
// the chart pictures that layouts print. The colours are reduced to a palette
// of at most 256 colours (median cut), so flat charts keep their colours;
// transparent parts become white. The file is written whole or not at all (a
// temporary file beside it, renamed when complete); a failure answers a
// German message naming the file and leaves an existing file as it was.
// The report layer reads such a file as any picture (QImageReader).
Outcome writeGif(const QImage &image, const QString &path);

} // namespace vz::report
