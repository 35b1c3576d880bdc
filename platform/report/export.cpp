#include "platform/report/export.h"

#include "platform/core/cp1252.h"
#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "platform/office/zip.h"
#include "platform/report/outputfile.h"
#include "platform/report/paint.h"

#include <QBuffer>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cmath>

namespace vz::report {

namespace {

QString mm(double v)
{
    return QString::number(v, 'f', 2);
}

int twips(double millimetres)
{
    return int(std::lround(millimetres * 1440.0 / 25.4));
}

QSizeF paperSize(const Document &d)
{
    return d.pageLayout.fullRect(QPageLayout::Millimeter).size();
}

// Writes `bytes` whole to `path`.
Outcome writeBytes(const QString &path, const QByteArray &bytes)
{
    OutputFile file(path);
    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    if (file.device()->write(bytes) != bytes.size())
        return Outcome::failed(file.writeError());
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

// ------------------------------------------------------------------ HTML

QString cssFont(const FontSpec &f)
{
    QString family = f.family;
    family.remove(u'\'');
    return QStringLiteral("font:%1%2%3pt '%4',sans-serif%5")
        .arg(f.italic ? QStringLiteral("italic ") : QString(), f.bold ? QStringLiteral("bold ") : QString())
        .arg(f.size)
        .arg(family, f.underline ? QStringLiteral(";text-decoration:underline") : QString());
}

QString pngData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

} // namespace

Outcome writeHtml(const Document &document, const QString &path)
{
    if (document.stopped)
        return Outcome::stopped();
    const QSizeF paper = paperSize(document);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                .arg(document.title.toHtmlEscaped());
    // Each page a box of the paper's size; printed, each on a sheet of that
    // size without margins of the browser's own.
    html += QStringLiteral(
                "<style>\n"
                "@page{size:%1mm %2mm;margin:0}\n"
                "body{background:#d0d0d0;margin:0;padding:8mm 0}\n"
                ".page{position:relative;background:#fff;margin:0 auto 8mm;overflow:hidden;box-shadow:0 0 2mm #888}\n"
                ".page span{position:absolute;white-space:pre;line-height:1.15}\n"
                ".page img{position:absolute}\n"
                ".page svg{position:absolute;overflow:visible}\n"
                "@media print{body{background:none;padding:0}"
                ".page{margin:0;box-shadow:none;break-after:page}.page:last-child{break-after:auto}}\n"
                "</style>\n</head>\n<body>\n")
                .arg(mm(paper.width()), mm(paper.height()));
    for (const Page &page : document.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n")
                    .arg(mm(paper.width()), mm(paper.height()));
        // The items in the order the layout draws them, as the PDF does: a
        // text on a filled box stands above the box.
        for (const Item &item : page.items) {
            const QRectF &r = item.rect;
            switch (item.kind) {
            case Item::Kind::Text: {
                const char *align = item.align == Align::Right ? "right" : item.align == Align::Center ? "center" : "left";
                html += QStringLiteral("<span style=\"left:%1mm;top:%2mm;width:%3mm;text-align:%4;%5\">%6</span>\n")
                            .arg(mm(r.left()), mm(r.top()), mm(r.width()), QLatin1String(align), cssFont(item.font),
                                 item.text.toHtmlEscaped());
                break;
            }
            case Item::Kind::Line:
            case Item::Kind::Box: {
                // A drawing of its own over the item's place, in page
                // millimetres.
                const QRectF place = r.normalized();
                QString shape;
                if (item.kind == Item::Kind::Line)
                    shape = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>")
                                .arg(mm(r.left()), mm(r.top()), mm(r.right()), mm(r.bottom()),
                                     item.pen > 0 ? QStringLiteral("#000") : QStringLiteral("none"), mm(item.pen));
                else
                    shape = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                                           "stroke-width=\"%7\"/>")
                                .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                     item.fill.isValid() ? item.fill.name() : QStringLiteral("none"),
                                     item.pen > 0 ? QStringLiteral("#000") : QStringLiteral("none"), mm(item.pen));
                const double w = qMax(place.width(), 0.01), h = qMax(place.height(), 0.01);
                html += QStringLiteral("<svg style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm\" viewBox=\"%1 %2 %3 %4\" "
                                       "xmlns=\"http://www.w3.org/2000/svg\">%5</svg>\n")
                            .arg(mm(place.left()), mm(place.top()), mm(w), mm(h), shape);
                break;
            }
            case Item::Kind::Picture:
                html += QStringLiteral("<img alt=\"\" src=\"%1\" style=\"left:%2mm;top:%3mm;%4\">\n")
                            .arg(pngData(item.image), mm(r.left()), mm(r.top()),
                                 item.keepAspect
                                     ? QStringLiteral("max-width:%1mm;max-height:%2mm").arg(mm(r.width()), mm(r.height()))
                                     : QStringLiteral("width:%1mm;height:%2mm").arg(mm(r.width()), mm(r.height())));
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return writeBytes(path, html.toUtf8());
}

// ------------------------------------------------------------------ RTF and DOCX

namespace {

// A text line of a page with the space above it, as the text exports write it.
struct ExportLine {
    QList<const Item *> items;
    double before = 0; // space between the previous line (or the top margin) and this one
    double height = 0;
    bool newPage = false;
};

QList<ExportLine> exportLines(const Document &document)
{
    QList<ExportLine> out;
    for (int p = 0; p < document.pages.size(); ++p) {
        double bottom = document.margins.top();
        const QList<QList<const Item *>> lines = textLines(document.pages[p]);
        bool first = true;
        for (const QList<const Item *> &items : lines) {
            ExportLine line;
            line.items = items;
            double top = items.first()->rect.top(), height = 0;
            for (const Item *i : items)
                height = qMax(height, i->rect.height());
            line.before = qMax(0.0, top - bottom);
            line.height = height;
            line.newPage = first && p > 0;
            first = false;
            bottom = top + height;
            out.append(line);
        }
        if (lines.isEmpty() && p > 0) {
            ExportLine empty;
            empty.newPage = true;
            out.append(empty);
        }
    }
    return out;
}

// The tab stop a text of the line stands at, from the left margin.
struct TabStop {
    Align align;
    double position;
};

TabStop tabStop(const Item &item, double left)
{
    switch (item.align) {
    case Align::Right: return {Align::Right, item.rect.right() - left};
    case Align::Center: return {Align::Center, item.rect.center().x() - left};
    case Align::Left: break;
    }
    return {Align::Left, item.rect.left() - left};
}

QString rtfText(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (u < 0x20) {
            out += u' ';
        } else if (u < 0x80) {
            out += c;
        } else {
            // The character itself, and for readers that do not know it its
            // byte in the file's code page (Windows-1252), "?" where the code
            // page lacks it.
            bool lossless = false;
            const QByteArray byte = vz::toCp1252(QStringView(&c, 1), &lossless);
            out += QStringLiteral("\\u%1").arg(qint16(u));
            out += lossless ? QStringLiteral("\\'%1").arg(uchar(byte.at(0)), 2, 16, QLatin1Char('0'))
                            : QStringLiteral("?");
        }
    }
    return out;
}

} // namespace

Outcome writeRtf(const Document &document, const QString &path)
{
    if (document.stopped)
        return Outcome::stopped();
    QStringList fonts;
    for (const Page &page : document.pages)
        for (const Item &item : page.items)
            if (item.kind == Item::Kind::Text && !fonts.contains(item.font.family))
                fonts << item.font.family;
    if (fonts.isEmpty())
        fonts << QStringLiteral("DejaVu Sans");

    const QSizeF paper = paperSize(document);
    const QMarginsF &m = document.margins;
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i)
        rtf += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtfText(fonts[i]));
    rtf += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(rtfText(document.title));
    rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\\widowctrl0\n")
               .arg(twips(paper.width()))
               .arg(twips(paper.height()))
               .arg(twips(m.left()))
               .arg(twips(m.right()))
               .arg(twips(m.top()))
               .arg(twips(m.bottom()))
               .arg(paper.width() > paper.height() ? QStringLiteral("\\landscape") : QString());
    for (const ExportLine &line : exportLines(document)) {
        rtf += QStringLiteral("\\pard\\plain");
        if (line.newPage)
            rtf += QStringLiteral("\\pagebb");
        rtf += QStringLiteral("\\sb%1\\sa0\\sl-%2\\slmult0").arg(twips(line.before)).arg(qMax(twips(line.height), 1));
        for (const Item *item : line.items) {
            const TabStop t = tabStop(*item, m.left());
            if (t.position <= 0.01 && t.align == Align::Left)
                continue;
            rtf += t.align == Align::Right ? QStringLiteral("\\tqr") : t.align == Align::Center ? QStringLiteral("\\tqc")
                                                                                                 : QString();
            rtf += QStringLiteral("\\tx%1").arg(twips(t.position));
        }
        rtf += u' ';
        for (const Item *item : line.items) {
            const TabStop t = tabStop(*item, m.left());
            rtf += u'{';
            rtf += QStringLiteral("\\f%1\\fs%2").arg(fonts.indexOf(item->font.family)).arg(qRound(item->font.size * 2));
            if (item->font.bold)
                rtf += QStringLiteral("\\b");
            if (item->font.italic)
                rtf += QStringLiteral("\\i");
            if (item->font.underline)
                rtf += QStringLiteral("\\ul");
            if (!(t.position <= 0.01 && t.align == Align::Left))
                rtf += QStringLiteral("\\tab");
            rtf += u' ' + rtfText(item->text) + u'}';
        }
        rtf += QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("}\n");
    // Every character above 127 is written as \u, so the file is pure ASCII.
    return writeBytes(path, rtf.toLatin1());
}

Outcome writeDocx(const Document &document, const QString &path)
{
    if (document.stopped)
        return Outcome::stopped();
    const QSizeF paper = paperSize(document);
    const QMarginsF &m = document.margins;

    QByteArray body;
    {
        QXmlStreamWriter x(&body);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeStartElement(QStringLiteral("w:document"));
        x.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"),
                         QStringLiteral("w"));
        x.writeStartElement(QStringLiteral("w:body"));
        auto attr = [&](const char *name, const QString &value) { x.writeAttribute(QLatin1String(name), value); };
        for (const ExportLine &line : exportLines(document)) {
            x.writeStartElement(QStringLiteral("w:p"));
            x.writeStartElement(QStringLiteral("w:pPr"));
            if (line.newPage)
                x.writeEmptyElement(QStringLiteral("w:pageBreakBefore"));
            QList<TabStop> stops;
            for (const Item *item : line.items) {
                const TabStop t = tabStop(*item, m.left());
                if (!(t.position <= 0.01 && t.align == Align::Left))
                    stops << t;
            }
            if (!stops.isEmpty()) {
                x.writeStartElement(QStringLiteral("w:tabs"));
                for (const TabStop &t : stops) {
                    x.writeEmptyElement(QStringLiteral("w:tab"));
                    attr("w:val", t.align == Align::Right ? QStringLiteral("right")
                                  : t.align == Align::Center ? QStringLiteral("center")
                                                             : QStringLiteral("left"));
                    attr("w:pos", QString::number(twips(t.position)));
                }
                x.writeEndElement();
            }
            x.writeEmptyElement(QStringLiteral("w:spacing"));
            attr("w:before", QString::number(twips(line.before)));
            attr("w:after", QStringLiteral("0"));
            attr("w:line", QString::number(qMax(twips(line.height), 1)));
            attr("w:lineRule", QStringLiteral("exact"));
            x.writeEndElement(); // pPr
            for (const Item *item : line.items) {
                const TabStop t = tabStop(*item, m.left());
                x.writeStartElement(QStringLiteral("w:r"));
                x.writeStartElement(QStringLiteral("w:rPr"));
                x.writeEmptyElement(QStringLiteral("w:rFonts"));
                attr("w:ascii", item->font.family);
                attr("w:hAnsi", item->font.family);
                attr("w:cs", item->font.family);
                if (item->font.bold)
                    x.writeEmptyElement(QStringLiteral("w:b"));
                if (item->font.italic)
                    x.writeEmptyElement(QStringLiteral("w:i"));
                x.writeEmptyElement(QStringLiteral("w:sz"));
                attr("w:val", QString::number(qRound(item->font.size * 2)));
                if (item->font.underline) {
                    x.writeEmptyElement(QStringLiteral("w:u"));
                    attr("w:val", QStringLiteral("single"));
                }
                x.writeEndElement(); // rPr
                if (!(t.position <= 0.01 && t.align == Align::Left))
                    x.writeEmptyElement(QStringLiteral("w:tab"));
                x.writeStartElement(QStringLiteral("w:t"));
                attr("xml:space", QStringLiteral("preserve"));
                x.writeCharacters(item->text);
                x.writeEndElement();
                x.writeEndElement(); // r
            }
            x.writeEndElement(); // p
        }
        x.writeStartElement(QStringLiteral("w:sectPr"));
        x.writeEmptyElement(QStringLiteral("w:pgSz"));
        attr("w:w", QString::number(twips(paper.width())));
        attr("w:h", QString::number(twips(paper.height())));
        if (paper.width() > paper.height())
            attr("w:orient", QStringLiteral("landscape"));
        x.writeEmptyElement(QStringLiteral("w:pgMar"));
        attr("w:top", QString::number(twips(m.top())));
        attr("w:right", QString::number(twips(m.right())));
        attr("w:bottom", QString::number(twips(m.bottom())));
        attr("w:left", QString::number(twips(m.left())));
        attr("w:header", QStringLiteral("0"));
        attr("w:footer", QStringLiteral("0"));
        attr("w:gutter", QStringLiteral("0"));
        x.writeEndElement(); // sectPr
        x.writeEndElement(); // body
        x.writeEndElement(); // document
        x.writeEndDocument();
    }
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>\n";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/>"
        "</Relationships>\n";

    // The package is packed into the output's temporary file and renamed
    // into place when complete, as every output.
    OutputFile file(path);
    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    file.closeDevice();
    // The zip layer never overwrites a file that is no archive, and the
    // temporary file is empty: the archive takes its name.
    QFile::remove(file.temporaryPath());
    const vz::office::ZipArchive zip(file.temporaryPath());
    for (const auto &[name, content] : {std::pair{QStringLiteral("[Content_Types].xml"), types},
                                        std::pair{QStringLiteral("_rels/.rels"), rels},
                                        std::pair{QStringLiteral("word/document.xml"), body}}) {
        const vz::office::ZipResult r = zip.addData(name, content, {});
        if (!r)
            return Outcome::failed(file.writeError());
    }
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

// ------------------------------------------------------------------ plain text

namespace {

constexpr double kTextColumnMm = 2.0;
constexpr double kTextLineMm = 4.5;
constexpr int kTextMostEmptyLines = 3;

int textColumn(double millimetres)
{
    return qMax(0, int(std::lround(millimetres / kTextColumnMm)));
}

} // namespace

Outcome writeText(const Document &document, const QString &path)
{
    if (document.stopped)
        return Outcome::stopped();
    const double left = document.margins.left();
    QString out;
    bool firstLine = true;
    for (const ExportLine &line : exportLines(document)) {
        if (line.newPage)
            out += u'\f';
        else if (!firstLine)
            for (int n = qMin(kTextMostEmptyLines, int(line.before / kTextLineMm)); n > 0; --n)
                out += QLatin1String("\r\n");
        firstLine = false;
        QString row;
        for (const Item *item : line.items) {
            const QString t = item->text;
            int start = 0;
            switch (item->align) {
            case Align::Left: start = textColumn(item->rect.left() - left); break;
            case Align::Right: start = textColumn(item->rect.right() - left) - int(t.size()); break;
            case Align::Center: start = textColumn(item->rect.center().x() - left) - int(t.size()) / 2; break;
            }
            const int earliest = row.isEmpty() ? 0 : int(row.size()) + 1;
            start = qMax(start, earliest);
            row += QString(start - row.size(), u' ');
            row += t;
        }
        while (row.endsWith(u' '))
            row.chop(1);
        out += row;
        out += QLatin1String("\r\n");
    }
    return writeBytes(path, toCp1252(out));
}

// ------------------------------------------------------------------ XML

namespace {

bool isXmlName(const QString &s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == u'_') || s.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// A value in machine form: numbers with "." and their decimals, dates as
// yyyy-mm-dd, logicals as true and false; empty for the empty date.
QString machineText(const Value &v)
{
    switch (v.type()) {
    case ValueType::Text: {
        QString t = v.toText();
        qsizetype e = t.size();
        while (e > 0 && t[e - 1] == u' ')
            --e;
        t.truncate(e);
        return t;
    }
    case ValueType::Number:
        if (!std::isfinite(v.toNumber()))
            return QString();
        if (v.decimals() >= 0)
            return QString::fromStdString(vz::rundenText(v.toNumber(), v.decimals()));
        return QString::number(v.toNumber(), 'g', 15);
    case ValueType::Date:
        return v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
    case ValueType::DateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
    case ValueType::Logical:
        return v.toLogical() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

// Characters XML 1.0 cannot hold are dropped.
QString xmlClean(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            out += c;
    return out;
}

} // namespace

Outcome writeXml(const Document &document, const RowSource &rows, const QString &path)
{
    if (document.stopped)
        return Outcome::stopped();
    OutputFile file(path);
    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    QXmlStreamWriter x(file.device());
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("report"));
    x.writeAttribute(QStringLiteral("title"), xmlClean(document.title));
    const QList<Column> columns = rows.columns();
    x.writeStartElement(QStringLiteral("columns"));
    for (const Column &c : columns) {
        x.writeEmptyElement(QStringLiteral("column"));
        x.writeAttribute(QStringLiteral("name"), c.name);
        x.writeAttribute(QStringLiteral("type"), typeLetter(c.type));
        x.writeAttribute(QStringLiteral("width"), QString::number(c.width));
        x.writeAttribute(QStringLiteral("decimals"), QString::number(c.decimals));
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("rows"));
    x.writeAttribute(QStringLiteral("alias"), rows.alias());
    for (int r = 0; r < rows.rowCount(); ++r) {
        x.writeStartElement(QStringLiteral("row"));
        for (int c = 0; c < columns.size(); ++c) {
            const QString name = columns[c].name.toLower();
            if (isXmlName(name)) {
                x.writeStartElement(name);
            } else {
                x.writeStartElement(QStringLiteral("field"));
                x.writeAttribute(QStringLiteral("name"), xmlClean(columns[c].name));
            }
            x.writeCharacters(xmlClean(machineText(
                Value::fromVariant(rows.value(r, c), valueType(columns[c].type), shownDecimals(columns[c])))));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement(); // rows
    x.writeStartElement(QStringLiteral("pages"));
    for (int p = 0; p < document.pages.size(); ++p) {
        x.writeStartElement(QStringLiteral("page"));
        x.writeAttribute(QStringLiteral("number"), QString::number(p + 1));
        for (const QList<const Item *> &line : textLines(document.pages[p]))
            for (const Item *item : line) {
                x.writeStartElement(QStringLiteral("text"));
                x.writeAttribute(QStringLiteral("x"), mm(item->rect.left()));
                x.writeAttribute(QStringLiteral("y"), mm(item->rect.top()));
                x.writeAttribute(QStringLiteral("width"), mm(item->rect.width()));
                x.writeAttribute(QStringLiteral("align"), item->align == Align::Right    ? QStringLiteral("right")
                                                          : item->align == Align::Center ? QStringLiteral("center")
                                                                                         : QStringLiteral("left"));
                x.writeCharacters(xmlClean(item->text));
                x.writeEndElement();
            }
        x.writeEndElement();
    }
    x.writeEndElement(); // pages
    x.writeEndElement(); // report
    x.writeEndDocument();
    if (x.hasError())
        return Outcome::failed(file.writeError());
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

// ------------------------------------------------------------------ XLSX

namespace {

constexpr int kMaxSheetRows = 1048576;
// Spreadsheets count days from 30.12.1899; before 1.3.1900 they disagree by a
// day (one counts a 29.2.1900 that never was), and before 1900 a day count is
// no date to them. Such dates are written as their text.
bool beforeSharedSerialDays(const QDate &d)
{
    return d < QDate(1900, 3, 1);
}
constexpr int kMaxCellText = 32767;

QString sheetNameFor(const QString &name)
{
    QString out;
    for (QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c) && c.unicode() >= 0x20)
            out += c;
    out = out.trimmed().left(31);
    if (out.startsWith(u'\''))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("Liste") : out;
}

// A cell's text: a carriage return (alone or before a line feed) is the line
// break of the cell, other control characters but the tab go.
QByteArray cellText(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 == text.size() || text.at(i + 1) != u'\n')
                t += u'\n';
        } else if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') {
            t += c;
        }
    }
    qsizetype e = t.size();
    while (e > 0 && t[e - 1] == u' ')
        --e;
    t.truncate(qMin<qsizetype>(e, kMaxCellText));
    return t.toUtf8();
}

// Closes the workbook on every path out; workbook_close also frees it.
struct Workbook {
    lxw_workbook *book = nullptr;
    bool closed = false;
    lxw_error close()
    {
        closed = true;
        return workbook_close(book);
    }
    ~Workbook()
    {
        if (book && !closed)
            workbook_close(book);
    }
};

} // namespace

Outcome writeXlsx(const RowSource &rows, const QString &path, const QString &sheetName)
{
    const QList<Column> columns = rows.columns();
    if (rows.rowCount() + 1 > kMaxSheetRows)
        return Outcome::failed(QStringLiteral("Die Liste hat %1 Zeilen; eine Tabelle für Excel fasst höchstens %2. "
                                              "Die Datei '%3' wird nicht geschrieben.")
                                   .arg(rows.rowCount())
                                   .arg(kMaxSheetRows - 1)
                                   .arg(path));
    if (columns.size() > 16384)
        return Outcome::failed(QStringLiteral("Die Liste hat mehr Spalten, als eine Tabelle für Excel fasst. "
                                              "Die Datei '%1' wird nicht geschrieben.").arg(path));
    OutputFile file(path);
    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    file.closeDevice();
    const QByteArray temp = QFile::encodeName(file.temporaryPath());

    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows are written in order, one at a time
    Workbook wb;
    wb.book = workbook_new_opt(temp.constData(), &options);
    if (!wb.book)
        return Outcome::failed(file.writeError());
    const QByteArray sheet = sheetNameFor(sheetName).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb.book, sheet.constData());
    if (!ws)
        return Outcome::failed(file.writeError());

    lxw_format *header = workbook_add_format(wb.book);
    format_set_bold(header);
    QList<lxw_format *> formats;
    for (const Column &c : columns) {
        lxw_format *f = nullptr;
        const int decimals = shownDecimals(c);
        if (valueType(c.type) == ValueType::Number) {
            f = workbook_add_format(wb.book);
            const QByteArray code = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
            format_set_num_format(f, code.constData());
        } else if (c.type == ColumnType::Date) {
            f = workbook_add_format(wb.book);
            format_set_num_format(f, "dd.mm.yyyy");
        } else if (c.type == ColumnType::DateTime) {
            f = workbook_add_format(wb.book);
            format_set_num_format(f, "dd.mm.yyyy hh:mm:ss");
        }
        formats << f;
    }

    lxw_error err = LXW_NO_ERROR;
    auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR)
            err = e;
    };
    for (int c = 0; c < columns.size(); ++c) {
        check(worksheet_write_string(ws, 0, lxw_col_t(c), cellText(columns[c].name).constData(), header));
        const int width = columns[c].type == ColumnType::Date       ? 11
                          : columns[c].type == ColumnType::DateTime ? 19
                          : columns[c].type == ColumnType::Memo     ? 40
                                                                    : qBound(4, columns[c].width, 60);
        check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qMax(width, int(columns[c].name.size())) + 1, nullptr));
    }
    worksheet_freeze_panes(ws, 1, 0);
    for (int r = 0; r < rows.rowCount() && err == LXW_NO_ERROR; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const Value v = Value::fromVariant(rows.value(r, c), valueType(columns[c].type), shownDecimals(columns[c]));
            const lxw_col_t col = lxw_col_t(c);
            switch (v.type()) {
            case ValueType::Text:
                if (!v.isEmpty())
                    check(worksheet_write_string(ws, row, col, cellText(v.toText()).constData(), nullptr));
                break;
            case ValueType::Number:
                if (std::isfinite(v.toNumber()))
                    check(worksheet_write_number(ws, row, col, v.toNumber(), formats[c]));
                break;
            case ValueType::Date:
                if (v.toDate().isValid()) {
                    const QDate d = v.toDate();
                    lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                    if (beforeSharedSerialDays(d))
                        check(worksheet_write_string(ws, row, col, cellText(vz::xbildDate(d)).constData(), nullptr));
                    else
                        check(worksheet_write_datetime(ws, row, col, &dt, formats[c]));
                }
                break;
            case ValueType::DateTime:
                if (v.toDateTime().isValid()) {
                    const QDateTime t = v.toDateTime();
                    lxw_datetime dt = {t.date().year(), t.date().month(), t.date().day(),
                                       t.time().hour(), t.time().minute(), double(t.time().second())};
                    if (beforeSharedSerialDays(t.date()))
                        check(worksheet_write_string(ws, row, col, cellText(vz::xbildDateTime(t)).constData(), nullptr));
                    else
                        check(worksheet_write_datetime(ws, row, col, &dt, formats[c]));
                }
                break;
            case ValueType::Logical:
                check(worksheet_write_boolean(ws, row, col, v.toLogical() ? 1 : 0, nullptr));
                break;
            }
        }
    }
    const lxw_error closed = wb.close();
    if (err != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return Outcome::failed(file.writeError());
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

// ------------------------------------------------------------------ one call

Outcome exportReport(const Report &report, const RunOptions &options, ExportFormat format, const QString &path)
{
    if (format == ExportFormat::Xlsx) {
        if (options.stop && options.stop->load())
            return Outcome::stopped();
        const QString title = options.title.isEmpty() ? QFileInfo(report.layout().path()).completeBaseName()
                                                      : options.title;
        return writeXlsx(report.rows(), path, title);
    }
    Result<Document> document = report.run(options);
    if (!document)
        return Outcome::failed(document.error());
    if (document->stopped)
        return Outcome::stopped();
    switch (format) {
    case ExportFormat::Pdf: return writePdf(*document, path, options.stop);
    case ExportFormat::Html: return writeHtml(*document, path);
    case ExportFormat::Rtf: return writeRtf(*document, path);
    case ExportFormat::Docx: return writeDocx(*document, path);
    case ExportFormat::Xml: return writeXml(*document, report.rows(), path);
    case ExportFormat::Text: return writeText(*document, path);
    case ExportFormat::Xlsx: break;
    }
    return Outcome::failed(QStringLiteral("Unbekanntes Ausgabeformat."));
}

} // namespace vz::report
