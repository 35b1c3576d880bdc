#pragma once

#include "platform/report/result.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace vz::report {

// A report layout: the text file "<name>.frx" of the lists folder, in the
// format described in docs/report-layouts.md. Lengths are millimetres, font
// sizes points. Element positions count from the band's top and the left
// margin.

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
};

enum class Align { Left, Center, Right };

struct Element {
    enum class Kind { Text, Field, Line, Box, Picture, Barcode };
    Kind kind = Kind::Text;
    int line = 0; // line of the layout file
    double x = 0, y = 0, width = 0, height = 0;
    FontSpec font;
    Align align = Align::Left;
    // Text: the text; Field: the expression; Picture: the expression that
    // names the picture file; Barcode: the expression whose lines are the
    // texts of Code 39 symbols.
    QString content;
    // Field: the picture the value is shown with; a parameter's name when
    // formatFromParameter.
    QString format;
    bool formatFromParameter = false;
    bool stretch = false;     // Text, Field: wraps into further lines, the band grows;
                              // Barcode: a symbol for every line, the band grows
    double pen = 0.2;         // Line, Box: line width
    QColor fill;              // Box: invalid for none
    bool keepAspect = true;   // Picture: scaled to fit (true) or to fill the frame
    double module = 0.3;      // Barcode: width of the narrow element (less where the symbol would not fit)
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, Summary };

struct Band {
    BandKind kind = BandKind::Detail;
    QString group; // group bands: the group's name
    double height = 0;
    int line = 0;
    QList<Element> elements;
};

struct Group {
    QString name;
    QString expression;
    int line = 0;
    bool newPage = false; // each group after the first begins a new page
    bool reprint = false; // its header is printed again on a page the group continues on
};

struct Total {
    enum class Kind { Sum, Count, Avg, Min, Max };
    enum class Reset { Report, Page, Group };
    QString name;
    Kind kind = Kind::Sum;
    QString expression; // empty for a count of rows
    Reset reset = Reset::Report;
    QString group;      // Reset::Group: the group's name
    int line = 0;
};

class Layout {
public:
    // Reads the layout file at `path` (a path of this machine). A missing
    // file, a file in the binary format of the old report writer and a
    // layout that does not parse are refused with a German message naming
    // the file (and the line).
    static Result<Layout> load(const QString &path);
    // Reads a layout from its text; `path` names it in messages.
    static Result<Layout> parse(const QString &text, const QString &path);

    // The layout file of `name` in `folder`: folder + name + ".frx" (nothing
    // added when the name already ends in ".frx" in any case), found without
    // regard to the case of folder and name. The path as written when no such
    // file exists; empty for a name that is no plain file name (isPlainName),
    // which never names a file outside the folder.
    static QString find(const QString &folder, const QString &name);

    // Whether a layout name (as a catalogue entry, an overview or a form
    // names it) is a plain file name: not empty, not "." or "..", without a
    // folder ("/", "\"), a drive (":") or control characters. Only such a
    // name names a layout of the lists folder.
    static bool isPlainName(const QString &name);
    // "Der Name '<name>' ist kein Dateiname im Listenordner: die Liste wird
    // nicht geöffnet."
    static QString notPlainNameMessage(const QString &name);
    // The layout's name in a file text (a catalogue entry's report, a chosen
    // file): the text after its last folder separator ("/" or "\\"), without
    // ".frx" in any case, without surrounding blanks.
    static QString nameOf(const QString &file);

    const QString &path() const { return m_path; }
    // The page, its orientation and the margins.
    QPageLayout pageLayout() const;
    // Left, top, right and bottom margin.
    const QMarginsF &margins() const { return m_margins; }
    // The printable width (page width without the side margins).
    double bodyWidth() const;
    const FontSpec &font() const { return m_font; }
    const QList<Group> &groups() const { return m_groups; }
    const QList<Total> &totals() const { return m_totals; }
    const QList<Band> &bands() const { return m_bands; }
    // The band of that kind (and group), or nullptr.
    const Band *band(BandKind kind, const QString &group = {}) const;

    // "Fehler in der Liste '<path>' in Zeile <line>: <text>"
    QString message(int line, const QString &text) const;

private:
    friend class LayoutReader;
    QString m_path;
    QSizeF m_pageSize{210, 297}; // portrait width and height
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    FontSpec m_font;
    QList<Group> m_groups;
    QList<Total> m_totals;
    QList<Band> m_bands;
};

} // namespace vz::report
