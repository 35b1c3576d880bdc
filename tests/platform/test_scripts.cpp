// The review scripts take the build folder from VAZIDO_BUILD_DIR, absolute or
// from the source folder, and paths from the folder they are called in.

#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A build folder of its own whose program `name` notes that it ran (its
// arguments into ran.txt beside it) and then does what `then` says.
QString buildFolderWith(const vz::test::TempDir &dir, const QString &name, const QByteArray &then)
{
    const QString apps = dir.file(QStringLiteral("anderer-build/apps"));
    EXPECT_TRUE(QDir().mkpath(apps));
    QFile tool(apps + u'/' + name);
    EXPECT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/ran.txt\"\n" + then + "\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.file(QStringLiteral("anderer-build"));
}

struct BuildDir {
    explicit BuildDir(const QString &folder) { qputenv("VAZIDO_BUILD_DIR", folder.toLocal8Bit()); }
    ~BuildDir() { qunsetenv("VAZIDO_BUILD_DIR"); }
};

} // namespace

TEST(ReviewScripts, RenderReportTakesTheBuildFolderAndPathsFromWhereItIsCalled)
{
    vz::test::TempDir dir;
    const QString renderer = QCoreApplication::applicationDirPath() + QStringLiteral("/../apps/vr_report_render");
    ASSERT_TRUE(QFileInfo(renderer).isExecutable()) << renderer.toStdString();
    const QString build = buildFolderWith(dir, QStringLiteral("vr_report_render"),
                                          "exec \"" + QFile::encodeName(renderer) + "\" \"$@\"");
    dir.write(QStringLiteral("liste.frx"), "layout 1\n[title height=6]\ntext 0 0 50 5 : Probe\n");
    const QString script = vz::test::sourceRoot() + QStringLiteral("/scripts/render-report.sh");
    for (const QString &folder : {build, QDir(vz::test::sourceRoot()).relativeFilePath(build)}) {
        SCOPED_TRACE(folder.toStdString());
        QFile::remove(build + QStringLiteral("/apps/ran.txt"));
        const BuildDir env(folder);
        const vz::test::ToolRun r = vz::test::runTool(
            QStringLiteral("bash"), {script, QStringLiteral("liste.frx"), QString(), QStringLiteral("ansicht")}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(QFile::exists(build + QStringLiteral("/apps/ran.txt"))) << "the program of that build folder ran";
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("ansicht/liste.pdf"))));
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("ansicht/liste-1.png"))));
    }
    // Without an output folder the pages go into the build folder.
    const BuildDir env(build);
    const vz::test::ToolRun r = vz::test::runTool(QStringLiteral("bash"), {script, QStringLiteral("liste.frx")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(QFile::exists(build + QStringLiteral("/report-review/liste.pdf")));
}

TEST(ReviewScripts, RenderMaskenTakesAnAbsoluteBuildFolder)
{
    vz::test::TempDir dir;
    const QString build = buildFolderWith(dir, QStringLiteral("vr_masken_render"), "mkdir -p \"$1\" && touch \"$1/karte.png\"");
    const QString script = vz::test::sourceRoot() + QStringLiteral("/scripts/render-masken.sh");
    for (const QString &folder : {build, QDir(vz::test::sourceRoot()).relativeFilePath(build)}) {
        SCOPED_TRACE(folder.toStdString());
        const BuildDir env(folder);
        const vz::test::ToolRun r = vz::test::runTool(QStringLiteral("bash"), {script, QStringLiteral("bilder")}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("bilder/karte.png")))) << "the output folder of the caller";
        QFile::remove(dir.file(QStringLiteral("bilder/karte.png")));
    }
}

TEST(ReviewScripts, RenderPersonalplanWritesIntoTheCallersFolder)
{
    vz::test::TempDir dir;
    const QString build =
        buildFolderWith(dir, QStringLiteral("vr_personalplan_render"), "mkdir -p \"$1\" && touch \"$1/seite.png\"");
    const QString script = vz::test::sourceRoot() + QStringLiteral("/scripts/render-personalplan.sh");
    const BuildDir env(build);
    const vz::test::ToolRun r = vz::test::runTool(QStringLiteral("bash"), {script, QStringLiteral("bilder")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("bilder/seite.png"))));
}
