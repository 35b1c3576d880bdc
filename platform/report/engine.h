#pragma once

#include "platform/report/document.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/result.h"
#include "platform/report/rowsource.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace vz::report {

// Named values a layout may use besides the columns: the money pictures of
// the settings, a heading, a period. Names are found without regard to case.
using Parameters = QList<QPair<QString, Value>>;

struct Progress {
    int row = 0;      // rows done
    int rowCount = 0;
    int page = 0;     // the page being laid out
    int percent = 0;
};

struct RunOptions {
    // Without detail lines: the detail band is left out; groups, totals,
    // title, page bands and the summary are printed as always (the print
    // option "Nur Zusammenfassung").
    bool summaryOnly = false;
    // Checked before every row, before every page and between the lines of
    // a stretching text, so that it also ends a row that fills many pages;
    // when it is set the run ends at once and the document is marked
    // stopped (a user's stop key sets it).
    const std::atomic<bool> *stop = nullptr;
    // Called after every row.
    std::function<void(const Progress &)> progress;
    // Called now and then while one row is laid out (after every line of a
    // stretching text, before every page), so that a caller on the screen's
    // thread can let the stop key through while a long row takes its time.
    std::function<void()> pulse;
    // The document's title (PDF title, HTML title); the layout's file name
    // when empty.
    QString title;
};

// A layout bound to the rows it runs over. Preparing checks every expression
// against the columns, totals and parameters, so that a layout naming a
// missing column is refused before anything is output.
class Report {
public:
    // `rows` is the working cursor the layout runs over (its alias also
    // names it in expressions); `others` are further sources whose first row
    // the layout may read by their alias ("curInfo.firma"). The sources must
    // outlive the report. Fails with a German message naming the layout and
    // the line.
    static Result<Report> prepare(const Layout &layout, const RowSource &rows, const Parameters &parameters = {},
                                  const QList<const RowSource *> &others = {}, const EvalSettings &settings = {});

    // Lays the rows out into pages. Fails (German message naming the layout,
    // the line and the row) only where an expression meets values of a type
    // it cannot take; a stop request is no failure (Document::stopped).
    Result<Document> run(const RunOptions &options = {}) const;

    const Layout &layout() const;
    const RowSource &rows() const;

    struct Data;

private:
    std::shared_ptr<const Data> m_d;
};

} // namespace vz::report
