#include "platform/uiwidgets/reportpreview.h"

#include "platform/report/paint.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace vz::ui {

namespace {

// The printer takes the document's paper and orientation in full-page mode
// (the layout holds the margins) and its name.
void setUpPrinter(QPrinter &printer, const report::Document &document)
{
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout);
    printer.setDocName(document.title);
}

// Draws every page onto the printer. Fails with a German message when the
// printer cannot be drawn on.
report::Outcome paintDocument(const report::Document &document, QPrinter &printer)
{
    if (document.stopped)
        return report::Outcome::stopped();
    QPainter painter;
    if (!painter.begin(&printer))
        return report::Outcome::failed(QStringLiteral("Der Drucker kann nicht angesprochen werden."));
    const bool complete = report::paintPages(painter, printer, document);
    if (!painter.end() || !complete)
        return report::Outcome::failed(QStringLiteral("Die Liste konnte nicht vollständig gedruckt werden."));
    return report::Outcome::done();
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const report::Document &document, QPrinter *printer, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_document(document)
{
    setWindowTitle(document.title.isEmpty() ? QStringLiteral("Seitenvorschau")
                                            : QStringLiteral("Seitenvorschau - %1").arg(document.title));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        // The preview draws on its own printer; the printer chosen from the
        // preview gets the same pages.
        (void)paintDocument(m_document, *p);
    });
}

report::Outcome showReportPreview(const report::Document &document, QWidget *parent)
{
    if (document.stopped)
        return report::Outcome::stopped();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    ReportPreviewDialog dialog(document, &printer, parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    return report::Outcome::done();
}

report::Outcome printReport(const report::Document &document, QWidget *parent)
{
    if (document.stopped)
        return report::Outcome::stopped();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return report::Outcome::cancelled();
    return paintDocument(document, printer);
}

} // namespace vz::ui
