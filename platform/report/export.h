#pragma once

#include "platform/report/document.h"
#include "platform/report/engine.h"
#include "platform/report/result.h"
#include "platform/report/rowsource.h"

#include <QString>

namespace vz::report {

// The file formats a report is written in. Every writer writes into a
// temporary file beside the target and renames it when it is complete; a
// failure leaves no file behind and an existing target as it was, and
// answers a German message naming the file.
//
//   Pdf   the pages as they print (fonts embedded)
//   Html  the pages as they print: positioned texts, lines, boxes and
//         pictures (embedded) in the order the layout draws them; one HTML
//         file whose pages a browser prints on sheets of the paper's size
//   Rtf   the texts of the pages, line by line, each line a paragraph with
//         tab stops where its texts stand; a page break between pages
//   Docx  as Rtf, as a WordprocessingML document
//   Xml   the rows (column names, types and values in machine form) and the
//         texts of the pages with their positions
//   Xlsx  the rows as a sheet: a header of column names, numbers with their
//         decimals and thousands separators, dates as dates (before
//         1.3.1900, where spreadsheets disagree about the day, as text)
//   Text  the texts of the pages as plain text in Windows-1252 (see writeText)
enum class ExportFormat { Pdf, Html, Rtf, Docx, Xml, Xlsx, Text };

Outcome writeHtml(const Document &document, const QString &path);
Outcome writeRtf(const Document &document, const QString &path);
Outcome writeDocx(const Document &document, const QString &path);
// The texts of the pages line by line, in Windows-1252 (a character the code
// page lacks becomes "?"), for any editor or printer: a text stands at the
// column of its position (one column per 2 mm from the left margin; a
// right-aligned text ends at the column of its right edge, a centred one is
// centred there), with at least one blank after the text before it; a gap
// between lines becomes empty lines (one per 4.5 mm, at most three); lines end
// with CR LF, and a form feed begins every page after the first.
Outcome writeText(const Document &document, const QString &path);
Outcome writeXml(const Document &document, const RowSource &rows, const QString &path);
// `sheetName` is cut to what a sheet name may hold (31 characters, none of
// []:*?/\). Texts longer than a cell holds (32,767 characters) are cut; a
// source with more rows than a sheet holds is refused.
Outcome writeXlsx(const RowSource &rows, const QString &path, const QString &sheetName);

// Runs `report` and writes it in `format` to `path`. A stop request during
// the run or the writing leaves no file (Outcome::Stopped). Xlsx writes the
// rows without running the layout.
Outcome exportReport(const Report &report, const RunOptions &options, ExportFormat format, const QString &path);

} // namespace vz::report
