#pragma once

// The text of a laid-out report as pdftotext reads it from the PDF the report
// engine writes (layout kept), for tests that check what a print shows.

#include "platform/report/paint.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vz::test {

inline QString pdfText(const vz::report::Document &dokument)
{
    QTemporaryDir arbeit;
    const QString pdf = arbeit.filePath(QStringLiteral("bericht.pdf"));
    EXPECT_TRUE(vz::report::writePdf(dokument, pdf).ok());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vz::test
