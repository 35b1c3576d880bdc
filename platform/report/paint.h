#pragma once

#include "platform/report/document.h"
#include "platform/report/result.h"

#include <QString>

#include <atomic>

class QPainter;
class QPagedPaintDevice;

namespace vz::report {

// Draws one page onto `painter`, whose device has `dpiX` by `dpiY` dots per
// inch and its origin at the paper's top left corner.
void paintPage(QPainter &painter, const Page &page, double dpiX, double dpiY);

// Draws the pages one after the other onto `device`, already opened by
// `painter` (a PDF writer or a printer). Stops between pages when `stop` is
// set; answers false when stopped or when the device takes no new page.
bool paintPages(QPainter &painter, QPagedPaintDevice &device, const Document &document,
                const std::atomic<bool> *stop = nullptr);

// Writes the document as a PDF file (fonts embedded) at `path`: into a
// temporary file beside it, renamed when complete. A stopped document writes
// nothing.
Outcome writePdf(const Document &document, const QString &path, const std::atomic<bool> *stop = nullptr);

} // namespace vz::report
