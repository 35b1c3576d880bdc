#pragma once

#include "platform/report/document.h"
#include "platform/report/result.h"

#include <QString>

#include <atomic>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace vz::report {

// Draws one page onto `painter`, whose device has `dpiX` by `dpiY` dots per
// inch and its origin at the paper's top left corner.
void paintPage(QPainter &painter, const Page &page, double dpiX, double dpiY);

// Sets a printer up for the document: its paper and orientation, full-page
// mode (the layout holds the margins) and the document's name.
void setUpPrinter(QPrinter &printer, const Document &document);

// Draws every page onto a printer set up with setUpPrinter (the preview's
// printer as well). Stops between pages when `stop` is set. Fails with a
// German message when the printer cannot be drawn on.
Outcome paintDocument(const Document &document, QPrinter &printer, const std::atomic<bool> *stop = nullptr);

// Writes the document as a PDF file (fonts embedded) at `path`: into a
// temporary file beside it, renamed when complete. A stopped document writes
// nothing.
Outcome writePdf(const Document &document, const QString &path, const std::atomic<bool> *stop = nullptr);

} // namespace vz::report
