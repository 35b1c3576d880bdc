// Renders a report layout over rows from a CSV file (or the built-in sample
// rows) into a file, for reviewing layouts:
//
//   vr_report_render <layout.frx> <output file> [--rows <rows.csv>]
//                    [--format pdf|html|rtf|docx|xml|xlsx] [--summary-only]
//
// The CSV file is UTF-8 with ";" between values. Its first line declares the
// columns as name:type[:width[:decimals]] with the types C N I B D T L M
// (kst:C:10;datum:D;betrag:N:12:2); every further line is a row, numbers with
// a decimal comma, dates as dd.mm.yyyy, logicals as J/N or T/F; a value may
// stand in double quotes ("" for a quote inside it). The money pictures of
// the settings (pictsumme, pictwährung) are handed to the layout as
// parameters of those names. The working cursor is called curDrucken.
#include "platform/core/runden.h"
#include "platform/report/export.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using namespace vz::report;

QStringList splitCsvLine(const QString &line)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                current += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

bool parseColumn(const QString &spec, Column *column)
{
    const QStringList p = spec.trimmed().split(u':');
    if (p.size() < 2 || p[0].isEmpty())
        return false;
    static const QString letters = QStringLiteral("CNIBDTLM");
    const qsizetype t = letters.indexOf(p[1].trimmed().toUpper());
    if (p[1].trimmed().size() != 1 || t < 0)
        return false;
    column->name = p[0].trimmed();
    column->type = ColumnType(t);
    column->width = p.size() > 2 ? p[2].toInt() : 0;
    column->decimals = p.size() > 3 ? p[3].toInt() : 0;
    return true;
}

QVariant parseValue(const QString &text, const Column &c)
{
    const QString t = text.trimmed();
    switch (c.type) {
    case ColumnType::Character: case ColumnType::Memo:
        return text;
    case ColumnType::Numeric: case ColumnType::Integer: case ColumnType::Double:
        if (t.isEmpty())
            return 0.0;
        return valNumber(QString(t).remove(u'.'));
    case ColumnType::Date:
        return t.isEmpty() ? QVariant() : QVariant(QDate::fromString(t, QStringLiteral("dd.MM.yyyy")));
    case ColumnType::DateTime:
        return t.isEmpty() ? QVariant() : QVariant(QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    case ColumnType::Logical:
        return QStringLiteral("JjTtYy1").contains(t.left(1)) && !t.isEmpty();
    }
    return {};
}

std::unique_ptr<MemoryRowSource> readCsv(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Datei '%1' kann nicht gelesen werden.").arg(path);
        return nullptr;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        *error = QStringLiteral("Die Datei '%1' ist leer.").arg(path);
        return nullptr;
    }
    QList<Column> columns;
    for (const QString &spec : splitCsvLine(lines.takeFirst())) {
        Column c;
        if (!parseColumn(spec, &c)) {
            *error = QStringLiteral("'%1', Zeile 1: \"%2\" ist keine Spalte der Form name:typ[:breite[:dezimalen]].")
                         .arg(path, spec);
            return nullptr;
        }
        columns << c;
    }
    auto rows = std::make_unique<MemoryRowSource>(QStringLiteral("curDrucken"), columns);
    for (const QString &line : lines) {
        const QStringList values = splitCsvLine(line);
        QList<QVariant> row;
        for (int i = 0; i < columns.size(); ++i)
            row << parseValue(i < values.size() ? values[i] : QString(), columns[i]);
        rows->addRow(row);
    }
    return rows;
}

// Hours of a yard's cost centres, for the sample layout listen/beispiel.frx.
std::unique_ptr<MemoryRowSource> sampleRows()
{
    auto rows = std::make_unique<MemoryRowSource>(
        QStringLiteral("curDrucken"),
        QList<Column>{{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                      {QStringLiteral("kstbez"), ColumnType::Character, 30, 0},
                      {QStringLiteral("datum"), ColumnType::Date, 8, 0},
                      {QStringLiteral("name"), ColumnType::Character, 30, 0},
                      {QStringLiteral("taetigkeit"), ColumnType::Character, 40, 0},
                      {QStringLiteral("stunden"), ColumnType::Numeric, 8, 2},
                      {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2}});
    struct Sample {
        const char *kst, *bez, *name, *work;
        double hours, rate;
    };
    const Sample samples[] = {
        {"1100", "Straßenunterhaltung", "Bauer, Jürgen", "Schlaglöcher verfüllt, Lindenstraße", 6.5, 48.20},
        {"1100", "Straßenunterhaltung", "Özdemir, Ayşe", "Beschilderung erneuert", 4.0, 48.20},
        {"1100", "Straßenunterhaltung", "Krüger, Hans", "Kehrmaschine, Innenstadt", 7.75, 61.00},
        {"2300", "Grünflächen", "Weiß, Sabine", "Hecken geschnitten, Stadtpark", 8.0, 44.50},
        {"2300", "Grünflächen", "Bauer, Jürgen", "Rasen gemäht, Friedhof Nord", 5.25, 44.50},
        {"4710", "Winterdienst", "Schäfer, Paul", "Streufahrt Tour 3", 3.5, 72.80},
        {"4710", "Winterdienst", "Krüger, Hans", "Räumen Gehwege Schulzentrum", 2.0, 72.80},
    };
    QList<QList<QVariant>> list;
    const QDate first(2026, 3, 2);
    int i = 0;
    for (int round = 0; round < 12; ++round)
        for (const Sample &s : samples) {
            const double hours = s.hours + (round % 3) * 0.25;
            list.append({QString::fromUtf8(s.kst), QString::fromUtf8(s.bez), first.addDays(round + (i++ % 2)),
                         QString::fromUtf8(s.name), QString::fromUtf8(s.work), hours, vz::runden(hours * s.rate, 2)});
        }
    // Ordered by cost centre and day, as a report form orders curDrucken.
    std::stable_sort(list.begin(), list.end(), [](const QList<QVariant> &a, const QList<QVariant> &b) {
        if (a[0].toString() != b[0].toString())
            return a[0].toString() < b[0].toString();
        return a[2].toDate() < b[2].toDate();
    });
    for (const QList<QVariant> &row : list)
        rows->addRow(row);
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString csv, formatName = QStringLiteral("pdf");
    bool summaryOnly = false;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            csv = args[++i];
        else if (args[i] == QLatin1String("--format") && i + 1 < args.size())
            formatName = args[++i].toLower();
        else if (args[i] == QLatin1String("--summary-only"))
            summaryOnly = true;
        else
            positional << args[i];
    }
    static const QList<QPair<QString, ExportFormat>> formats = {
        {QStringLiteral("pdf"), ExportFormat::Pdf},   {QStringLiteral("html"), ExportFormat::Html},
        {QStringLiteral("rtf"), ExportFormat::Rtf},   {QStringLiteral("docx"), ExportFormat::Docx},
        {QStringLiteral("xml"), ExportFormat::Xml},   {QStringLiteral("xlsx"), ExportFormat::Xlsx}};
    std::optional<ExportFormat> format;
    for (const auto &[name, f] : formats)
        if (name == formatName)
            format = f;
    if (positional.size() != 2 || !format) {
        err << "Aufruf: vr_report_render <liste.frx> <ausgabedatei> [--rows <zeilen.csv>] "
               "[--format pdf|html|rtf|docx|xml|xlsx] [--summary-only]"
            << Qt::endl;
        return 2;
    }

    QString error;
    std::unique_ptr<MemoryRowSource> rows = csv.isEmpty() ? sampleRows() : readCsv(csv, &error);
    if (!rows) {
        err << error << Qt::endl;
        return 1;
    }
    Result<Layout> layout = Layout::load(positional[0]);
    if (!layout) {
        err << layout.error() << Qt::endl;
        return 1;
    }
    const Parameters parameters = {
        {QStringLiteral("pictsumme"), Value::text(ProjektUmgebung().text(QStringLiteral("pictsumme")))},
        {QStringLiteral("pictwährung"), Value::text(ProjektUmgebung().text(QStringLiteral("pictwährung")))},
    };
    Result<Report> report = Report::prepare(*layout, *rows, parameters);
    if (!report) {
        err << report.error() << Qt::endl;
        return 1;
    }
    RunOptions options;
    options.summaryOnly = summaryOnly;
    const Outcome outcome = exportReport(*report, options, *format, positional[1]);
    if (!outcome) {
        err << (outcome.message.isEmpty() ? QStringLiteral("Die Ausgabe wurde abgebrochen.") : outcome.message)
            << Qt::endl;
        return 1;
    }
    return 0;
}
