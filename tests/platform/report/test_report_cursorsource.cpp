// A cursor of a data session as the rows of a report: columns from its
// fields, rows in its order from the first, the caller's position kept, and
// the values printed through a layout to PDF.

#include "platform/report/cursorsource.h"

#include "platform/db/cursor.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/report/paint.h"
#include "tests/support/dbsession.h"
#include "tests/support/tempdir.h"

#include <QDate>
#include <QProcess>

using namespace vz::db;
using vz::test::DbSessionTest;
namespace rp = vz::report;
using vz::report::CursorRowSource;

namespace {

// The session fixture wants a dictionary, so this one declares a single small table that the test
// never reads. The printed rows come from a cursor built at run time.
const char *const kLeer = R"(
table leer
kind shared
field nr      C 6
tag leer_1    nr unique
end
)";

// Lets pdftotext write to its standard output ("-") and keeps the physical layout, so the fields
// of one printed row come out side by side from left to right. On failure it records a non-fatal
// failure and returns an empty text; ASSERT_ macros cannot be used here because the function
// returns a value.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The wait has no time limit. It also returns false when the program could not be started, so
    // a missing pdftotext ends here as well.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each text is searched for behind the end of the one before. A value expected twice, such as
// "nein" for two rows, must therefore be printed twice and at the right places.
void expectInOrder(const QString &text, const QStringList &expected)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = text.indexOf(e, from);
        EXPECT_GE(at, 0) << "not found after position " << from << ": " << e.toStdString() << "\nin:\n"
                         << text.toStdString();
        // Without a match there is no position to continue from, so the remaining texts are left
        // unchecked.
        if (at < 0)
            return;
        from = at + e.size();
    }
}

// The amount has no format here, so its two decimals must come from the column. The brackets
// around notiz make stray padding visible in the output, and the summary prints LEN(name) to show
// that expressions see the text at its full field width of 20.
const char *const kListe = R"(layout 1
page A4 portrait
[pageheader height=8]
text 0 0 60 5 bold : Name
[detail height=5]
field   0 0 45 5 : name
field  50 0 25 5 align=right : betrag
field  80 0 15 5 align=right : anzahl
field 100 0 25 5 : datum
field 130 0 15 5 : IIF(erledigt, "ja", "nein")
field 150 0 30 5 : "[" + notiz + "]"
[summary height=6]
field 0 1 80 5 : "Breite " + LTRIM(STR(LEN(name)))
)";

class DbReportSource : public DbSessionTest {
protected:
    const char *dictionary() const override { return kLeer; }

    // Builds the cursor with three rows appended in descending order of name and then switches to
    // the order UPPER(name). Reading by that order reverses the sequence of entry, so a source
    // that ignored the order would be noticed.
    Cursor &curDrucken()
    {
        Session &s = session();
        auto c = s.createCursor(QStringLiteral("curDrucken"),
                                QList<FieldDef>{{QStringLiteral("name"), FieldType::Character, 20, 0},
                                                {QStringLiteral("betrag"), FieldType::Numeric, 10, 2},
                                                {QStringLiteral("anzahl"), FieldType::Integer, 0, 0},
                                                {QStringLiteral("datum"), FieldType::Date, 0, 0},
                                                {QStringLiteral("erledigt"), FieldType::Logical, 0, 0},
                                                {QStringLiteral("notiz"), FieldType::Memo, 0, 0}},
                                {{QStringLiteral("nach_name"), QStringLiteral("UPPER(name)")}});
        EXPECT_TRUE(c.ok()) << (c.ok() ? std::string() : c.error().text.toStdString());
        Cursor &cursor = **c;
        auto row = [](const QString &name, double betrag, int anzahl, QDate datum, bool erledigt, const QString &notiz) {
            return RowValues{{QStringLiteral("name"), name},         {QStringLiteral("betrag"), betrag},
                             {QStringLiteral("anzahl"), anzahl},     {QStringLiteral("datum"), datum},
                             {QStringLiteral("erledigt"), erledigt}, {QStringLiteral("notiz"), notiz}};
        };
        EXPECT_TRUE(cursor.append(row(QStringLiteral("Zander"), 1234.5, 7, QDate(2024, 2, 1), true,
                                      QStringLiteral("Abschluss")))
                        .ok());
        // This row holds the edge values: a negative amount, an empty date and a letter outside
        // ASCII in the sort key.
        EXPECT_TRUE(cursor.append(row(QStringLiteral("Müller"), -5.25, 12, QDate(), false, QStringLiteral("Lieferung")))
                        .ok());
        EXPECT_TRUE(cursor.append(row(QStringLiteral("Becker"), 0, 0, QDate(2023, 12, 31), false,
                                      QStringLiteral("Überweisung")))
                        .ok());
        EXPECT_TRUE(cursor.setOrder(QStringLiteral("nach_name")).ok());
        return cursor;
    }

    vz::test::TempDir dir;
};

TEST_P(DbReportSource, WorkingCursorPrintsThroughALayoutInItsOrderAndKeepsItsPlace)
{
    Cursor &c = curDrucken();
    // The cursor is placed on the middle row of the order. A read that began at the current row
    // would miss the first one, and a read that did not restore the position would leave another
    // row current.
    const auto muellerAt = c.locate(Condition::eq(QStringLiteral("name"), QStringLiteral("Müller")));
    ASSERT_TRUE(muellerAt.ok() && *muellerAt);
    const qint64 mueller = c.recno();

    const Result<CursorRowSource> source = CursorRowSource::read(c);
    ASSERT_TRUE(source.ok()) << source.error().text.toStdString();
    EXPECT_EQ(c.recno(), mueller) << "the caller's row stays current";
    EXPECT_EQ(c.value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Müller"));

    EXPECT_EQ(source->alias(), QStringLiteral("curDrucken"));
    // The comparison covers name, type, width and decimals, in the order in which the cursor's
    // fields were declared.
    const QList<rp::Column> expected{{QStringLiteral("name"), rp::ColumnType::Character, 20, 0},
                                     {QStringLiteral("betrag"), rp::ColumnType::Numeric, 10, 2},
                                     {QStringLiteral("anzahl"), rp::ColumnType::Integer, 0, 0},
                                     {QStringLiteral("datum"), rp::ColumnType::Date, 0, 0},
                                     {QStringLiteral("erledigt"), rp::ColumnType::Logical, 0, 0},
                                     {QStringLiteral("notiz"), rp::ColumnType::Memo, 0, 0}};
    EXPECT_EQ(source->columns(), expected);
    ASSERT_EQ(source->rowCount(), 3);
    // value() takes the row first and then the column, both counted from zero. The six letters of
    // the first name are followed by 14 blanks to fill the field's 20.
    EXPECT_EQ(source->value(0, 0).toString(), QStringLiteral("Becker").leftJustified(20)) << "texts padded";
    EXPECT_EQ(source->value(1, 0).toString(), QStringLiteral("Müller").leftJustified(20));
    EXPECT_EQ(source->value(2, 0).toString(), QStringLiteral("Zander").leftJustified(20));
    EXPECT_DOUBLE_EQ(source->value(2, 1).toDouble(), 1234.5);
    EXPECT_EQ(source->value(1, 2).toLongLong(), 12);
    EXPECT_EQ(source->value(0, 3).toDate(), QDate(2023, 12, 31));
    EXPECT_FALSE(source->value(1, 3).toDate().isValid()) << "the empty date";
    EXPECT_EQ(source->value(2, 4).toBool(), true);
    EXPECT_EQ(source->value(0, 5).toString(), QStringLiteral("Überweisung"));

    // A cursor past its last row is put back there.
    VZ_ASSERT_OK(c.last());
    // Skipping from the last row leaves the cursor at its end with no current row. There is no
    // record number to return to then, so this position is a case of its own for read().
    VZ_ASSERT_OK(c.skip());
    ASSERT_TRUE(c.eof());
    ASSERT_TRUE(CursorRowSource::read(c).ok());
    EXPECT_TRUE(c.eof());
    EXPECT_FALSE(c.onRow());

    // Loading, preparing, running and writing each need the result of the step before, which is
    // why these checks end the test on failure.
    const auto layout = rp::Layout::load(dir.write(QStringLiteral("liste.frx"), QByteArray(kListe)));
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    const auto report = rp::Report::prepare(*layout, *source);
    ASSERT_TRUE(report.ok()) << report.error().toStdString();
    const auto document = report->run();
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    const QString pdf = dir.file(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(rp::writePdf(*document, pdf).ok());
    // The texts are listed in ascending order of name, then from left to right within a row. The
    // second row's empty date prints nothing to search for, so it is absent from the list.
    expectInOrder(pdfText(pdf), {QStringLiteral("Name"),
                                 QStringLiteral("Becker"), QStringLiteral("0,00"), QStringLiteral("31.12.2023"),
                                 QStringLiteral("nein"), QStringLiteral("[Überweisung]"),
                                 QStringLiteral("Müller"), QStringLiteral("-5,25"), QStringLiteral("12"),
                                 QStringLiteral("nein"), QStringLiteral("[Lieferung]"),
                                 QStringLiteral("Zander"), QStringLiteral("1234,50"), QStringLiteral("7"),
                                 QStringLiteral("01.02.2024"), QStringLiteral("ja"), QStringLiteral("[Abschluss]"),
                                 QStringLiteral("Breite 20")});
}

// The same expectations hold for both engines, so order, padding and empty values may not depend
// on which one runs below the session.
INSTANTIATE_TEST_SUITE_P(Engines, DbReportSource, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
