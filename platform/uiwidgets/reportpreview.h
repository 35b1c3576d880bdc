#pragma once

#include "platform/report/document.h"
#include "platform/report/result.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace vz::ui {

// The preview window of a laid-out report: the pages as they print, opened
// maximised; its print button asks for the printer and prints there.
class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const report::Document &document, QPrinter *printer, QWidget *parent = nullptr);

private:
    const report::Document &m_document;
};

// Shows `document` in the maximised preview and returns when it is closed.
// A stopped document is not shown (Outcome::Stopped).
report::Outcome showReportPreview(const report::Document &document, QWidget *parent = nullptr);

// Prints `document` on the printer chosen in the printer dialog, without a
// preview. Cancelled when the dialog is left without a choice; failed with a
// German message when the printer cannot print.
report::Outcome printReport(const report::Document &document, QWidget *parent = nullptr);

} // namespace vz::ui
