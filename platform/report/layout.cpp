#include "platform/report/layout.h"

#include "platform/core/cp1252.h"
#include "platform/core/localpath.h"
#include "platform/db/xbase.h"
#include "platform/report/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace vz::report {

namespace {

struct LayoutError {
    int line;
    QString text;
};

// One line of a layout file: the keyword, the words after it (positional
// values and bare flags, in order), the options "name=value", and what
// follows the first ":" outside quotes. Values may stand in double quotes
// ("" for a quote inside them).
struct Option {
    QString name; // lower case
    QString value;
    bool quoted = false;
};

struct LineParts {
    QString keyword;
    QStringList words;
    QList<Option> options;
    QString content;
    bool hasContent = false;
};

LineParts splitLine(const QString &line, int number)
{
    LineParts parts;
    qsizetype i = 0;
    const qsizetype n = line.size();
    bool first = true;
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        if (line[i] == u':') {
            parts.hasContent = true;
            parts.content = line.mid(i + 1).trimmed();
            break;
        }
        QString token;
        qsizetype eq = -1;
        bool quoted = false;
        while (i < n && !line[i].isSpace() && line[i] != u':') {
            if (line[i] == u'"') {
                quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (line[i] == u'"') {
                        if (i + 1 < n && line[i + 1] == u'"') {
                            token += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    token += line[i++];
                }
                if (!closed)
                    throw LayoutError{number, QStringLiteral("Ein Text in Anführungszeichen ist nicht abgeschlossen.")};
            } else {
                if (line[i] == u'=' && eq < 0 && !quoted)
                    eq = token.size();
                token += line[i++];
            }
        }
        if (first) {
            parts.keyword = token.toLower();
            first = false;
        } else if (eq > 0) {
            parts.options.append({token.left(eq).toLower(), token.mid(eq + 1), quoted});
        } else {
            parts.words << token;
        }
    }
    return parts;
}

bool isName(const QString &s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == u'_'))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

double number(const QString &text, int line, const QString &what)
{
    bool ok = false;
    const double v = text.toDouble(&ok); // the layout writes numbers with "."
    if (!ok || !std::isfinite(v))
        throw LayoutError{line, QStringLiteral("%1 \"%2\" ist keine Zahl (Dezimalpunkt \".\").").arg(what, text)};
    return v;
}

double length(const QString &text, int line, const QString &what)
{
    const double v = number(text, line, what);
    if (v < 0)
        throw LayoutError{line, QStringLiteral("%1 darf nicht negativ sein.").arg(what)};
    return v;
}

struct PageSizeName {
    const char *name;
    double width, height;
};

const PageSizeName kPageSizes[] = {
    {"a3", 297, 420}, {"a4", 210, 297}, {"a5", 148, 210}, {"letter", 215.9, 279.4}, {"legal", 215.9, 355.6},
};

BandKind bandKind(const QString &word, bool *ok)
{
    *ok = true;
    if (word == QLatin1String("title")) return BandKind::Title;
    if (word == QLatin1String("pageheader")) return BandKind::PageHeader;
    if (word == QLatin1String("groupheader")) return BandKind::GroupHeader;
    if (word == QLatin1String("detail")) return BandKind::Detail;
    if (word == QLatin1String("groupfooter")) return BandKind::GroupFooter;
    if (word == QLatin1String("pagefooter")) return BandKind::PageFooter;
    if (word == QLatin1String("summary")) return BandKind::Summary;
    *ok = false;
    return BandKind::Detail;
}

QString bandName(const Band &b)
{
    switch (b.kind) {
    case BandKind::Title: return QStringLiteral("title");
    case BandKind::PageHeader: return QStringLiteral("pageheader");
    case BandKind::GroupHeader: return QStringLiteral("groupheader ") + b.group;
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::GroupFooter: return QStringLiteral("groupfooter ") + b.group;
    case BandKind::PageFooter: return QStringLiteral("pagefooter");
    case BandKind::Summary: return QStringLiteral("summary");
    }
    return {};
}

// The German words for the messages.
QString germanBand(const Band &b)
{
    switch (b.kind) {
    case BandKind::Title: return QStringLiteral("Titel");
    case BandKind::PageHeader: return QStringLiteral("Seitenkopf");
    case BandKind::GroupHeader: return QStringLiteral("Gruppenkopf \"%1\"").arg(b.group);
    case BandKind::Detail: return QStringLiteral("Detailbereich");
    case BandKind::GroupFooter: return QStringLiteral("Gruppenfuß \"%1\"").arg(b.group);
    case BandKind::PageFooter: return QStringLiteral("Seitenfuß");
    case BandKind::Summary: return QStringLiteral("Zusammenfassung");
    }
    return {};
}

// A length for a message: one decimal, German decimal comma.
QString millimetres(double v)
{
    return displayText(Value::number(v, 1));
}

} // namespace

class LayoutReader {
public:
    explicit LayoutReader(Layout &layout) : m_l(layout) {}

    void read(const QString &text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        const QStringList lines = t.split(u'\n');
        bool started = false;
        for (int i = 0; i < lines.size(); ++i) {
            const int number = i + 1;
            const QString trimmed = lines[i].trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
                continue;
            if (!started) {
                const LineParts p = splitLine(trimmed, number);
                if (p.keyword != QLatin1String("layout") || p.words != QStringList{QStringLiteral("1")}
                    || p.hasContent || !p.options.isEmpty())
                    throw LayoutError{number, QStringLiteral("Eine Liste beginnt mit der Zeile \"layout 1\".")};
                started = true;
                continue;
            }
            if (trimmed.startsWith(u'[')) {
                readBand(trimmed, number);
                continue;
            }
            readLine(splitLine(trimmed, number), number);
        }
        if (!started)
            throw LayoutError{qMax(1, int(lines.size())),
                              QStringLiteral("Die Liste ist leer; sie beginnt mit der Zeile \"layout 1\".")};
        check();
    }

private:
    [[noreturn]] static void fail(int line, const QString &text) { throw LayoutError{line, text}; }

    void readBand(const QString &text, int number)
    {
        if (!text.endsWith(u']'))
            fail(number, QStringLiteral("Die Bandzeile endet nicht mit \"]\"."));
        const LineParts p = splitLine(text.mid(1, text.size() - 2).trimmed(), number);
        if (p.hasContent)
            fail(number, QStringLiteral("In einer Bandzeile steht kein \":\"."));
        bool ok = false;
        Band band;
        band.kind = bandKind(p.keyword, &ok);
        band.line = number;
        if (!ok)
            fail(number, QStringLiteral("Unbekanntes Band \"%1\" (title, pageheader, groupheader, detail, "
                                        "groupfooter, pagefooter, summary).")
                             .arg(p.keyword));
        QStringList words = p.words;
        if (band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter) {
            if (words.isEmpty())
                fail(number, QStringLiteral("Beim %1 fehlt der Name der Gruppe.").arg(germanBand(band)));
            band.group = words.takeFirst();
        }
        if (!words.isEmpty())
            fail(number, QStringLiteral("Unbekannte Angabe \"%1\" im Band.").arg(words.first()));
        bool hasHeight = false;
        for (const auto &[name, value, quoted] : p.options) {
            if (name == QLatin1String("height")) {
                band.height = length(value, number, QStringLiteral("Die Höhe"));
                hasHeight = true;
            } else {
                fail(number, QStringLiteral("Unbekannte Angabe \"%1\" im Band.").arg(name));
            }
        }
        if (!hasHeight)
            fail(number, QStringLiteral("Beim Band fehlt die Höhe (height=...)."));
        for (const Band &b : m_l.m_bands)
            if (b.kind == band.kind && b.group.compare(band.group, Qt::CaseInsensitive) == 0)
                fail(number, QStringLiteral("Das Band \"%1\" steht schon in Zeile %2.").arg(bandName(band)).arg(b.line));
        m_l.m_bands.append(band);
    }

    void readLine(const LineParts &p, int number)
    {
        const QString &k = p.keyword;
        if (k == QLatin1String("text") || k == QLatin1String("field") || k == QLatin1String("line")
            || k == QLatin1String("box") || k == QLatin1String("picture") || k == QLatin1String("barcode")) {
            if (m_l.m_bands.isEmpty())
                fail(number, QStringLiteral("Das Element steht vor dem ersten Band."));
            m_l.m_bands.last().elements.append(readElement(p, number));
            return;
        }
        if (!m_l.m_bands.isEmpty())
            fail(number, QStringLiteral("\"%1\" muss vor dem ersten Band stehen.").arg(k));
        if (k == QLatin1String("page"))
            readPage(p, number);
        else if (k == QLatin1String("margins"))
            readMargins(p, number);
        else if (k == QLatin1String("font"))
            readFont(p, number);
        else if (k == QLatin1String("group"))
            readGroup(p, number);
        else if (k == QLatin1String("total"))
            readTotal(p, number);
        else
            fail(number, QStringLiteral("Unbekannte Zeile \"%1\".").arg(k));
    }

    static void noContent(const LineParts &p, int number)
    {
        if (p.hasContent)
            fail(number, QStringLiteral("In der Zeile \"%1\" steht kein \":\".").arg(p.keyword));
    }

    static void noOptions(const LineParts &p, int number)
    {
        if (!p.options.isEmpty())
            fail(number, QStringLiteral("Unbekannte Angabe \"%1\".").arg(p.options.first().name));
    }

    void readPage(const LineParts &p, int number)
    {
        m_pageLine = number;
        noContent(p, number);
        noOptions(p, number);
        if (p.words.isEmpty() || p.words.size() > 2)
            fail(number, QStringLiteral("\"page\" erwartet das Format (A3, A4, A5, Letter, Legal oder "
                                        "BreitexHöhe in mm) und die Lage (portrait oder landscape)."));
        const QString size = p.words[0].toLower();
        bool found = false;
        for (const PageSizeName &s : kPageSizes)
            if (size == QLatin1String(s.name)) {
                m_l.m_pageSize = QSizeF(s.width, s.height);
                found = true;
            }
        if (!found) {
            const QStringList wh = size.split(u'x');
            if (wh.size() != 2)
                fail(number, QStringLiteral("Unbekanntes Seitenformat \"%1\".").arg(p.words[0]));
            const double w = length(wh[0], number, QStringLiteral("Die Seitenbreite"));
            const double h = length(wh[1], number, QStringLiteral("Die Seitenhöhe"));
            if (w < 20 || h < 20 || w > 2000 || h > 2000)
                fail(number, QStringLiteral("Das Seitenformat %1 mm liegt nicht zwischen 20 und 2000 mm.").arg(p.words[0]));
            m_l.m_pageSize = QSizeF(qMin(w, h), qMax(w, h));
            if (w > h && p.words.size() == 1)
                m_l.m_orientation = QPageLayout::Landscape;
        }
        if (p.words.size() == 2) {
            const QString o = p.words[1].toLower();
            if (o == QLatin1String("portrait"))
                m_l.m_orientation = QPageLayout::Portrait;
            else if (o == QLatin1String("landscape"))
                m_l.m_orientation = QPageLayout::Landscape;
            else
                fail(number, QStringLiteral("Unbekannte Lage \"%1\" (portrait oder landscape).").arg(p.words[1]));
        }
    }

    void readMargins(const LineParts &p, int number)
    {
        m_pageLine = number;
        noContent(p, number);
        noOptions(p, number);
        QList<double> v;
        for (const QString &w : p.words)
            v << length(w, number, QStringLiteral("Der Rand"));
        if (v.size() == 1)
            m_l.m_margins = QMarginsF(v[0], v[0], v[0], v[0]);
        else if (v.size() == 4)
            m_l.m_margins = QMarginsF(v[0], v[1], v[2], v[3]);
        else
            fail(number, QStringLiteral("\"margins\" erwartet einen Rand für alle Seiten oder vier Ränder "
                                        "(links oben rechts unten)."));
    }

    void readFont(const LineParts &p, int number)
    {
        noContent(p, number);
        noOptions(p, number);
        if (p.words.size() < 2)
            fail(number, QStringLiteral("\"font\" erwartet die Schriftart und die Größe in Punkt."));
        FontSpec f;
        f.family = p.words[0];
        f.size = fontSize(p.words[1], number);
        for (int i = 2; i < p.words.size(); ++i)
            if (!fontFlag(f, p.words[i].toLower()))
                fail(number, QStringLiteral("Unbekannte Angabe \"%1\".").arg(p.words[i]));
        m_l.m_font = f;
    }

    static double fontSize(const QString &text, int number)
    {
        const double s = number_(text, number);
        if (s < 2 || s > 200)
            fail(number, QStringLiteral("Die Schriftgröße %1 liegt nicht zwischen 2 und 200 Punkt.").arg(text));
        return s;
    }

    static double number_(const QString &text, int line) { return number(text, line, QStringLiteral("Die Angabe")); }

    static bool fontFlag(FontSpec &f, const QString &flag)
    {
        if (flag == QLatin1String("bold"))
            f.bold = true;
        else if (flag == QLatin1String("italic"))
            f.italic = true;
        else if (flag == QLatin1String("underline"))
            f.underline = true;
        else
            return false;
        return true;
    }

    void readGroup(const LineParts &p, int number)
    {
        noOptions(p, number);
        if (p.words.isEmpty() || !isName(p.words[0]))
            fail(number, QStringLiteral("\"group\" erwartet einen Namen aus Buchstaben, Ziffern und \"_\"."));
        if (!p.hasContent || p.content.isEmpty())
            fail(number, QStringLiteral("Bei der Gruppe \"%1\" fehlt nach \":\" der Ausdruck.").arg(p.words[0]));
        Group g;
        g.name = p.words[0];
        g.expression = p.content;
        g.line = number;
        for (int i = 1; i < p.words.size(); ++i) {
            const QString w = p.words[i].toLower();
            if (w == QLatin1String("newpage"))
                g.newPage = true;
            else if (w == QLatin1String("reprint"))
                g.reprint = true;
            else
                fail(number, QStringLiteral("Unbekannte Angabe \"%1\" (newpage, reprint).").arg(p.words[i]));
        }
        checkNewName(g.name, number);
        m_l.m_groups.append(g);
    }

    void readTotal(const LineParts &p, int number)
    {
        if (p.words.size() != 2 || !isName(p.words[0]))
            fail(number, QStringLiteral("\"total\" erwartet einen Namen und die Art (sum, count, avg, min, max)."));
        Total t;
        t.name = p.words[0];
        t.line = number;
        const QString kind = p.words[1].toLower();
        if (kind == QLatin1String("sum")) t.kind = Total::Kind::Sum;
        else if (kind == QLatin1String("count")) t.kind = Total::Kind::Count;
        else if (kind == QLatin1String("avg")) t.kind = Total::Kind::Avg;
        else if (kind == QLatin1String("min")) t.kind = Total::Kind::Min;
        else if (kind == QLatin1String("max")) t.kind = Total::Kind::Max;
        else
            fail(number, QStringLiteral("Unbekannte Art \"%1\" (sum, count, avg, min, max).").arg(p.words[1]));
        for (const auto &[name, value, quoted] : p.options) {
            if (name != QLatin1String("reset"))
                fail(number, QStringLiteral("Unbekannte Angabe \"%1\" (reset=...).").arg(name));
            const QString r = value.toLower();
            if (r == QLatin1String("report")) {
                t.reset = Total::Reset::Report;
            } else if (r == QLatin1String("page")) {
                t.reset = Total::Reset::Page;
            } else {
                t.reset = Total::Reset::Group;
                t.group = value;
                bool known = false;
                for (const Group &g : m_l.m_groups)
                    known = known || g.name.compare(value, Qt::CaseInsensitive) == 0;
                if (!known)
                    fail(number, QStringLiteral("Die Gruppe \"%1\" ist nicht angelegt (reset=report, page oder eine "
                                                "Gruppe, die vorher steht).").arg(value));
            }
        }
        t.expression = p.hasContent ? p.content : QString();
        if (t.kind != Total::Kind::Count && t.expression.isEmpty())
            fail(number, QStringLiteral("Bei \"%1\" fehlt nach \":\" der Ausdruck.").arg(t.name));
        checkNewName(t.name, number);
        m_l.m_totals.append(t);
    }

    void checkNewName(const QString &name, int number)
    {
        const QString key = name.toLower();
        if (m_names.contains(key))
            fail(number, QStringLiteral("Der Name \"%1\" ist schon vergeben.").arg(name));
        m_names.insert(key);
    }

    Element readElement(const LineParts &p, int number)
    {
        Element e;
        e.line = number;
        e.font = m_l.m_font;
        const QString &k = p.keyword;
        e.kind = k == QLatin1String("text") ? Element::Kind::Text
               : k == QLatin1String("field") ? Element::Kind::Field
               : k == QLatin1String("line") ? Element::Kind::Line
               : k == QLatin1String("box") ? Element::Kind::Box
               : k == QLatin1String("barcode") ? Element::Kind::Barcode
               : Element::Kind::Picture;
        QStringList words = p.words;
        if (words.size() < 4)
            fail(number, QStringLiteral("\"%1\" erwartet die Lage: links oben Breite Höhe (mm).").arg(k));
        e.x = length(words[0], number, QStringLiteral("Die linke Kante"));
        e.y = length(words[1], number, QStringLiteral("Die obere Kante"));
        e.width = length(words[2], number, QStringLiteral("Die Breite"));
        e.height = length(words[3], number, QStringLiteral("Die Höhe"));
        words = words.mid(4);

        const bool textual = e.kind == Element::Kind::Text || e.kind == Element::Kind::Field;
        const bool barcode = e.kind == Element::Kind::Barcode;
        if ((textual || barcode || e.kind == Element::Kind::Picture || e.kind == Element::Kind::Box)
            && (e.width <= 0 || e.height <= 0))
            fail(number, QStringLiteral("Breite und Höhe von \"%1\" müssen größer als 0 sein.").arg(k));

        for (const QString &flag : words) {
            const QString f = flag.toLower();
            if (textual && fontFlag(e.font, f))
                continue;
            if ((textual || barcode) && f == QLatin1String("stretch")) {
                e.stretch = true;
                continue;
            }
            fail(number, QStringLiteral("Unbekannte Angabe \"%1\" bei \"%2\".").arg(flag, k));
        }
        for (const auto &[name, value, quoted] : p.options) {
            if (barcode && name == QLatin1String("module")) {
                e.module = length(value, number, QStringLiteral("Die Modulbreite"));
                if (e.module <= 0)
                    fail(number, QStringLiteral("Die Modulbreite muss größer als 0 sein."));
            } else if ((textual || barcode) && name == QLatin1String("font")) {
                if (value.trimmed().isEmpty())
                    fail(number, QStringLiteral("Die Schriftart ist leer."));
                e.font.family = value;
            } else if ((textual || barcode) && name == QLatin1String("size")) {
                e.font.size = fontSize(value, number);
            } else if (textual && name == QLatin1String("align")) {
                const QString a = value.toLower();
                if (a == QLatin1String("left")) e.align = Align::Left;
                else if (a == QLatin1String("center")) e.align = Align::Center;
                else if (a == QLatin1String("right")) e.align = Align::Right;
                else fail(number, QStringLiteral("Unbekannte Ausrichtung \"%1\" (left, center, right).").arg(value));
            } else if (e.kind == Element::Kind::Field && name == QLatin1String("format")) {
                e.format = value;
                // format=name takes the picture from the parameter of that
                // name; format="..." is the picture itself.
                e.formatFromParameter = !quoted;
                if (!quoted && !isName(value))
                    fail(number, QStringLiteral("Das Format \"%1\" muss in Anführungszeichen stehen, oder es ist "
                                                "der Name eines Parameters.").arg(value));
            } else if ((e.kind == Element::Kind::Line || e.kind == Element::Kind::Box) && name == QLatin1String("pen")) {
                e.pen = length(value, number, QStringLiteral("Die Linienstärke"));
            } else if (e.kind == Element::Kind::Box && name == QLatin1String("fill")) {
                e.fill = QColor::fromString(value);
                if (!e.fill.isValid() || !value.startsWith(u'#'))
                    fail(number, QStringLiteral("Die Füllfarbe \"%1\" ist keine Farbe der Form #rrggbb.").arg(value));
            } else if (e.kind == Element::Kind::Picture && name == QLatin1String("scale")) {
                const QString s = value.toLower();
                if (s == QLatin1String("fit")) e.keepAspect = true;
                else if (s == QLatin1String("fill")) e.keepAspect = false;
                else fail(number, QStringLiteral("Unbekannte Angabe scale=\"%1\" (fit oder fill).").arg(value));
            } else {
                fail(number, QStringLiteral("Unbekannte Angabe \"%1\" bei \"%2\".").arg(name, k));
            }
        }

        switch (e.kind) {
        case Element::Kind::Text:
        case Element::Kind::Field:
        case Element::Kind::Picture:
        case Element::Kind::Barcode:
            if (!p.hasContent || (e.kind != Element::Kind::Text && p.content.isEmpty()))
                fail(number, e.kind == Element::Kind::Text
                                 ? QStringLiteral("Bei \"text\" fehlt nach \":\" der Text.")
                                 : QStringLiteral("Bei \"%1\" fehlt nach \":\" der Ausdruck.").arg(k));
            e.content = p.content;
            break;
        case Element::Kind::Line:
        case Element::Kind::Box:
            if (p.hasContent)
                fail(number, QStringLiteral("Bei \"%1\" steht kein \":\".").arg(k));
            break;
        }
        return e;
    }

    void check()
    {
        const double width = m_l.bodyWidth();
        const QPageLayout page = m_l.pageLayout();
        const double height = page.fullRect(QPageLayout::Millimeter).height() - m_l.m_margins.top()
                              - m_l.m_margins.bottom();
        if (width < 10 || height < 10)
            fail(m_pageLine, QStringLiteral("Die Ränder lassen auf der Seite keinen Platz."));
        double fixed = 0;
        for (const Band &b : m_l.m_bands) {
            if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) {
                bool known = false;
                for (const Group &g : m_l.m_groups)
                    known = known || g.name.compare(b.group, Qt::CaseInsensitive) == 0;
                if (!known)
                    fail(b.line, QStringLiteral("Die Gruppe \"%1\" ist nicht angelegt.").arg(b.group));
            }
            if (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter)
                fixed += b.height;
            for (const Element &e : b.elements) {
                if (e.x + e.width > width + 0.001)
                    fail(e.line, QStringLiteral("Das Element ragt über den rechten Rand hinaus (Breite des "
                                                "Druckbereichs %1 mm).").arg(millimetres(width)));
                if (e.y + e.height > b.height + 0.001)
                    fail(e.line, QStringLiteral("Das Element ragt unten aus dem %1 heraus (Höhe %2 mm).")
                                     .arg(germanBand(b), millimetres(b.height)));
            }
        }
        if (fixed >= height) {
            const Band *b = m_l.band(BandKind::PageFooter);
            fail(b ? b->line : m_pageLine, QStringLiteral("Seitenkopf und Seitenfuß lassen auf der Seite keinen Platz."));
        }
    }

    Layout &m_l;
    QSet<QString> m_names;
    int m_pageLine = 1; // the line of "page" or "margins", for messages about the page
};

QPageLayout Layout::pageLayout() const
{
    return QPageLayout(QPageSize(m_pageSize, QPageSize::Millimeter), m_orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

double Layout::bodyWidth() const
{
    const double w = m_orientation == QPageLayout::Landscape ? m_pageSize.height() : m_pageSize.width();
    return w - m_margins.left() - m_margins.right();
}

const Band *Layout::band(BandKind kind, const QString &group) const
{
    for (const Band &b : m_bands)
        if (b.kind == kind && b.group.compare(group, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QString Layout::message(int line, const QString &text) const
{
    return QStringLiteral("Fehler in der Liste '%1' in Zeile %2: %3").arg(m_path).arg(line).arg(text);
}

Result<Layout> Layout::parse(const QString &text, const QString &path)
{
    Layout layout;
    layout.m_path = path;
    try {
        LayoutReader(layout).read(text);
    } catch (const LayoutError &e) {
        return Result<Layout>::failure(layout.message(e.line, e.text));
    }
    return layout;
}

Result<Layout> Layout::load(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return Result<Layout>::failure(QStringLiteral("Die Liste '%1' ist nicht vorhanden.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return Result<Layout>::failure(QStringLiteral("Die Liste '%1' kann nicht gelesen werden.").arg(path));
    QByteArray bytes = file.readAll();

    // A layout of the old report writer is a table file: an xBase header
    // (version byte, binary date and counts), never text.
    bool binary = false;
    for (qsizetype i = 0; i < qMin<qsizetype>(bytes.size(), 512); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            binary = true;
    }
    if (binary) {
        if (vz::db::xbaseFamilyOf(quint8(bytes[0])))
            return Result<Layout>::failure(
                QStringLiteral("Die Liste '%1' ist im Dateiformat des alten Berichtsgenerators gespeichert und kann "
                               "nicht gelesen werden. Sie muss im Textformat der Listen neu angelegt werden.")
                    .arg(path));
        return Result<Layout>::failure(
            QStringLiteral("Die Liste '%1' ist keine Textdatei und kann nicht gelesen werden.").arg(path));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Layouts are UTF-8; one saved by a Windows editor in its code page is
    // read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = vz::fromCp1252(bytes);
    return parse(text, path);
}

bool Layout::isPlainName(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return false;
    for (const QChar c : n)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            return false;
    return true;
}

QString Layout::notPlainNameMessage(const QString &name)
{
    return QStringLiteral("Der Name '%1' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet.")
        .arg(name.trimmed());
}

QString Layout::nameOf(const QString &file)
{
    QString name = file.trimmed();
    name = name.mid(std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1);
    if (name.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive))
        name.chop(4);
    return name.trimmed();
}

QString Layout::find(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return {};
    QString file = name.trimmed();
    if (!file.endsWith(QLatin1String(".frx"), Qt::CaseInsensitive))
        file += QLatin1String(".frx");
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(file));
    return vz::findExisting(path);
}

} // namespace vz::report
