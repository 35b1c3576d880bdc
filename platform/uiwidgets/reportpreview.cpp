#include "platform/uiwidgets/reportpreview.h"

#include "platform/report/paint.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vz::ui {

ReportPreviewDialog::ReportPreviewDialog(const report::Document &document, QPrinter *printer, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_document(document)
{
    setWindowTitle(document.title.isEmpty() ? QStringLiteral("Seitenvorschau")
                                            : QStringLiteral("Seitenvorschau - %1").arg(document.title));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        // The preview draws on its own printer; the printer chosen from the
        // preview gets the same pages.
        (void)report::paintDocument(m_document, *p);
    });
}

report::Outcome showReportPreview(const report::Document &document, QWidget *parent)
{
    if (document.stopped)
        return report::Outcome::stopped();
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPrinter(printer, document);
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
    report::setUpPrinter(printer, document);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return report::Outcome::cancelled();
    return report::paintDocument(document, printer);
}

} // namespace vz::ui
