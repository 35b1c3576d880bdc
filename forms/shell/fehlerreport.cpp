/*
 * Turns one recorded error into a printable report and shows it in the preview. The error handler
 * calls the installed function, which puts the error into a one-row cursor, loads the layout,
 * prepares it against that cursor and runs it. A failure at any of these steps ends the run and
 * reaches the handler as false.
 */
#include "forms/shell/fehlerreport.h"

#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/uiwidgets/reportpreview.h"

#include <QApplication>

using namespace vz::report;

MemoryRowSource curDruckenFuer(const glFehlerreportZeile &zeile)
{
    MemoryRowSource cursor(QStringLiteral("curDrucken"),
                           {{QStringLiteral("meldung"), ColumnType::Memo, 0, 0},
                            {QStringLiteral("zeile"), ColumnType::Numeric, 4, 0},
                            {QStringLiteral("fehlerid"), ColumnType::Numeric, 4, 0},
                            {QStringLiteral("programm"), ColumnType::Character, 200, 0},
                            {QStringLiteral("source"), ColumnType::Memo, 0, 0}});
    // The values follow the order of the columns above; `programm` is cut to its column's 200
    // characters.
    cursor.addRow({zeile.meldung, zeile.zeile, zeile.fehlerid, zeile.programm.left(200), zeile.source});
    return cursor;
}

Result<Document> fehlerreportLaufen(const QString &layoutDatei, const glFehlerreportZeile &zeile)
{
    const Result<Layout> layout = Layout::load(layoutDatei);
    if (!layout)
        return Result<Document>::failure(layout.error());
    // The cursor is a local that lives until `run()` has returned.
    const MemoryRowSource cursor = curDruckenFuer(zeile);
    const Result<Report> report = Report::prepare(*layout, cursor);
    if (!report)
        return Result<Document>::failure(report.error());
    return report->run();
}

void fehlerreportAnmelden()
{
    glSetFehlerreportAusgabe([](const QString &layoutDatei, const glFehlerreportZeile &zeile) {
        const Result<Document> dokument = fehlerreportLaufen(layoutDatei, zeile);
        if (!dokument)
            return false;
        const Outcome gezeigt = vz::ui::showReportPreview(*dokument, QApplication::activeWindow());
        // Only a failed or stopped preview answers false; any other outcome counts as shown.
        return gezeigt.state != Outcome::State::Failed && gezeigt.state != Outcome::State::Stopped;
    });
}
