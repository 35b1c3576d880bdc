#include "platform/report/engine.h"

#include "platform/core/localpath.h"
#include "platform/report/code39.h"
#include "platform/report/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace vz::report {

namespace {

constexpr double kEpsilon = 0.001;

struct BoundElement {
    const Element *element = nullptr;
    Expression expression; // Field, Picture
    QString picture;       // Field: the picture to show the value with
};

struct BoundBand {
    const Band *band = nullptr;
    QList<BoundElement> elements;
};

struct BoundGroup {
    const Group *group = nullptr;
    Expression expression;
    const Band *header = nullptr;
    const Band *footer = nullptr;
};

struct BoundTotal {
    const Total *total = nullptr;
    Expression expression; // empty for a count without expression
    bool hasExpression = false;
    int group = -1;        // Reset::Group: index of the group
    ValueType type = ValueType::Number;
};

} // namespace

struct Report::Data {
    Layout layout;
    const RowSource *rows = nullptr;
    QList<const RowSource *> others;
    QList<Column> columns;
    QList<QList<Column>> otherColumns;
    Parameters parameters;
    EvalSettings settings;

    // Slots: the columns of `rows`, then those of every other source, the
    // totals, the parameters, _PAGENO and _PAGETOTAL.
    int otherBase(int source) const
    {
        int base = int(columns.size());
        for (int i = 0; i < source; ++i)
            base += int(otherColumns[i].size());
        return base;
    }
    int totalBase() const { return otherBase(int(otherColumns.size())); }
    int parameterBase() const { return totalBase() + int(layout.totals().size()); }
    int pageNoSlot() const { return parameterBase() + int(parameters.size()); }
    int pageTotalSlot() const { return pageNoSlot() + 1; }

    QList<BoundGroup> groups;
    QList<BoundTotal> totals;
    QList<BoundBand> bands; // in the order of layout.bands()
    bool usesPageTotal = false;

    const BoundBand *band(BandKind kind, const QString &group = {}) const
    {
        for (const BoundBand &b : bands)
            if (b.band->kind == kind && b.band->group.compare(group, Qt::CaseInsensitive) == 0)
                return &b;
        return nullptr;
    }
};

namespace {

// The names a layout's expressions may use. Group and total expressions see
// the columns and parameters only: a total of totals or a group by page
// number has no meaning.
class LayoutScope : public NameScope {
public:
    LayoutScope(const Report::Data &d, bool rowsOnly) : m_d(d), m_rowsOnly(rowsOnly) {}

    std::optional<NameBinding> bind(const QString &alias, const QString &name, QString *error) const override
    {
        const Report::Data &d = m_d;
        const QString mainAlias = d.rows->alias();
        if (alias.isEmpty() || alias.compare(mainAlias, Qt::CaseInsensitive) == 0) {
            for (int i = 0; i < d.columns.size(); ++i)
                if (d.columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    return NameBinding{i, valueType(d.columns[i].type)};
            if (!alias.isEmpty()) {
                *error = QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(name, mainAlias);
                return std::nullopt;
            }
        }
        if (alias.isEmpty() || alias.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0) {
            if (auto b = bindVariable(name, error))
                return b;
            if (!error->isEmpty())
                return std::nullopt;
            *error = alias.isEmpty()
                         ? QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(name, mainAlias)
                         : QStringLiteral("Die Variable \"%1\" ist nicht vorhanden.").arg(name);
            return std::nullopt;
        }
        for (int s = 0; s < d.others.size(); ++s) {
            if (alias.compare(d.others[s]->alias(), Qt::CaseInsensitive) != 0)
                continue;
            const QList<Column> &cols = d.otherColumns[s];
            for (int i = 0; i < cols.size(); ++i)
                if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
                    return NameBinding{d.otherBase(s) + i, valueType(cols[i].type)};
            *error = QStringLiteral("Das Feld \"%1\" ist in \"%2\" nicht vorhanden.").arg(name, d.others[s]->alias());
            return std::nullopt;
        }
        *error = QStringLiteral("Der Alias \"%1\" ist unbekannt.").arg(alias);
        return std::nullopt;
    }

private:
    std::optional<NameBinding> bindVariable(const QString &name, QString *error) const
    {
        const Report::Data &d = m_d;
        const QList<Total> &totals = d.layout.totals();
        for (int i = 0; i < totals.size(); ++i)
            if (totals[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                if (m_rowsOnly) {
                    *error = QStringLiteral("Die Summe \"%1\" kann hier nicht verwendet werden.").arg(name);
                    return std::nullopt;
                }
                // Totals are bound in order, so the type of every total
                // before this expression is known.
                const ValueType t = i < d.totals.size() ? d.totals[i].type : ValueType::Number;
                return NameBinding{d.totalBase() + i, t};
            }
        for (int i = 0; i < d.parameters.size(); ++i)
            if (d.parameters[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return NameBinding{d.parameterBase() + i, d.parameters[i].second.type()};
        const bool pageNo = name.compare(QLatin1String("_PAGENO"), Qt::CaseInsensitive) == 0;
        const bool pageTotal = name.compare(QLatin1String("_PAGETOTAL"), Qt::CaseInsensitive) == 0;
        if (pageNo || pageTotal) {
            if (m_rowsOnly) {
                *error = QStringLiteral("Die Seitenzahl kann hier nicht verwendet werden.");
                return std::nullopt;
            }
            return NameBinding{pageNo ? d.pageNoSlot() : d.pageTotalSlot(), ValueType::Number};
        }
        return std::nullopt;
    }

    const Report::Data &m_d;
    bool m_rowsOnly;
};

// The running value of a total.
struct TotalState {
    double sum = 0;
    int count = 0;
    int decimals = -1;
    bool any = false;
    Value best; // Min, Max

    void reset() { *this = TotalState(); }
};

bool sameKey(const Value &a, const Value &b)
{
    if (a.type() == ValueType::Text && b.type() == ValueType::Text) {
        QStringView x(a.toText()), y(b.toText());
        while (x.endsWith(u' '))
            x.chop(1);
        while (y.endsWith(u' '))
            y.chop(1);
        return x == y;
    }
    return a == b;
}

// Thrown where a stop request is seen in the middle of a row or a page.
struct StopRequested {};

// One band laid out for one row: items relative to the band's top.
struct BandInstance {
    QList<Item> items;
    double height = 0;
};

class Runner : public ValueSource {
public:
    Runner(const Report::Data &d, const RunOptions &options, int pageTotal, int pass, int passes)
        : m_d(d), m_o(options), m_pageTotal(pageTotal), m_pass(pass), m_passes(passes)
    {
        m_totals.resize(d.totals.size());
        const QRectF paper = d.layout.pageLayout().fullRect(QPageLayout::Millimeter);
        m_paperHeight = paper.height();
        m_margins = d.layout.margins();
        const BoundBand *footer = d.band(BandKind::PageFooter);
        m_footerTop = m_paperHeight - m_margins.bottom() - (footer ? footer->band->height : 0);
        m_doc.pageLayout = d.layout.pageLayout();
        m_doc.margins = m_margins;
        m_doc.title = options.title.isEmpty() ? QFileInfo(d.layout.path()).completeBaseName() : options.title;
        m_layoutFolder = QFileInfo(d.layout.path()).absolutePath();
    }

    Value value(int slot) const override
    {
        const Report::Data &d = m_d;
        if (slot < d.columns.size()) {
            const Column &c = d.columns[slot];
            if (m_row < 0)
                return Value::fromVariant(QVariant(), valueType(c.type), shownDecimals(c));
            return Value::fromVariant(d.rows->value(m_row, slot), valueType(c.type), shownDecimals(c));
        }
        if (slot < d.totalBase()) {
            for (int s = 0; s < d.others.size(); ++s) {
                const int base = d.otherBase(s);
                if (slot < base + d.otherColumns[s].size()) {
                    const Column &c = d.otherColumns[s][slot - base];
                    const QVariant v = d.others[s]->rowCount() > 0 ? d.others[s]->value(0, slot - base) : QVariant();
                    return Value::fromVariant(v, valueType(c.type), shownDecimals(c));
                }
            }
        }
        if (slot < d.parameterBase())
            return totalValue(slot - d.totalBase());
        if (slot < d.pageNoSlot())
            return d.parameters[slot - d.parameterBase()].second;
        if (slot == d.pageNoSlot())
            return Value::number(m_pageNo, 0);
        return Value::number(m_pageTotal, 0);
    }

    Result<Document> run()
    {
        try {
            runRows();
        } catch (const QString &message) {
            return Result<Document>::failure(message);
        } catch (const StopRequested &) {
            m_doc.stopped = true;
        }
        return std::move(m_doc);
    }

private:
    Value totalValue(int i) const
    {
        const TotalState &s = m_totals[i];
        const BoundTotal &t = m_d.totals[i];
        switch (t.total->kind) {
        case Total::Kind::Sum: return Value::number(s.sum, s.decimals);
        case Total::Kind::Count: return Value::number(s.count, 0);
        case Total::Kind::Avg:
            return Value::number(s.count ? s.sum / s.count : 0, s.decimals < 0 ? -1 : qMax(s.decimals, 2));
        case Total::Kind::Min:
        case Total::Kind::Max:
            return s.any ? s.best : Value::empty(t.type);
        }
        return Value();
    }

    // Ends the run where a stop was asked for: before every row, and within
    // a long row between the lines of its texts and the pages it fills.
    void checkStop() const
    {
        if (m_o.pulse)
            m_o.pulse();
        if (stopAsked())
            throw StopRequested{};
    }

    bool stopAsked() const { return m_o.stop && m_o.stop->load(); }

    Value evaluate(const Expression &e, int line) const
    {
        Result<Value> v = e.evaluate(*this, m_d.settings);
        if (!v)
            throw m_d.layout.message(line, QStringLiteral("%1 (Ausdruck \"%2\", Datensatz %3)")
                                               .arg(v.error(), e.text())
                                               .arg(m_row + 1));
        return v.value();
    }

    void accumulate()
    {
        for (int i = 0; i < m_d.totals.size(); ++i) {
            const BoundTotal &t = m_d.totals[i];
            TotalState &s = m_totals[i];
            if (t.total->kind == Total::Kind::Count) {
                ++s.count;
                continue;
            }
            const Value v = evaluate(t.expression, t.total->line);
            if (t.total->kind == Total::Kind::Sum || t.total->kind == Total::Kind::Avg) {
                if (v.type() != ValueType::Number)
                    throw m_d.layout.message(t.total->line, QStringLiteral("Die Summe \"%1\" erwartet Zahlen, nicht %2.")
                                                                .arg(t.total->name, typeName(v.type())));
                s.sum += v.toNumber();
                ++s.count;
                s.decimals = qMax(s.decimals, v.decimals());
                continue;
            }
            if (s.any && v.type() != s.best.type())
                throw m_d.layout.message(t.total->line, QStringLiteral("\"%1\" erhält Werte verschiedener Typen.")
                                                            .arg(t.total->name));
            const bool better = !s.any || (t.total->kind == Total::Kind::Min ? less(v, s.best) : less(s.best, v));
            if (better)
                s.best = v;
            s.any = true;
            ++s.count;
        }
    }

    static bool less(const Value &a, const Value &b)
    {
        switch (a.type()) {
        case ValueType::Number: return a.toNumber() < b.toNumber();
        case ValueType::Date:
            return (a.toDate().isValid() ? a.toDate().toJulianDay() : LLONG_MIN)
                   < (b.toDate().isValid() ? b.toDate().toJulianDay() : LLONG_MIN);
        case ValueType::DateTime:
            return (a.toDateTime().isValid() ? a.toDateTime().toMSecsSinceEpoch() : LLONG_MIN)
                   < (b.toDateTime().isValid() ? b.toDateTime().toMSecsSinceEpoch() : LLONG_MIN);
        case ValueType::Logical: return !a.toLogical() && b.toLogical();
        case ValueType::Text: return a.toText() < b.toText();
        }
        return false;
    }

    void resetTotals(Total::Reset reset, int group)
    {
        for (int i = 0; i < m_d.totals.size(); ++i) {
            const BoundTotal &t = m_d.totals[i];
            if (t.total->reset == reset && (reset != Total::Reset::Group || t.group == group))
                m_totals[i].reset();
        }
    }

    // ----------------------------------------------------------- bands

    QString fieldText(const BoundElement &be) const
    {
        const Element &e = *be.element;
        const Value v = evaluate(be.expression, e.line);
        QString text;
        if ((v.type() == ValueType::Date && !v.toDate().isValid())
            || (v.type() == ValueType::DateTime && !v.toDateTime().isValid()))
            text.clear(); // an empty date prints as nothing
        else if (!be.picture.isEmpty())
            text = transformText(v, be.picture, m_d.settings.numbers);
        else
            text = displayText(v, m_d.settings.numbers);
        return text;
    }

    BandInstance build(const BoundBand &bb) const
    {
        BandInstance inst;
        inst.height = bb.band->height;
        for (const BoundElement &be : bb.elements) {
            const Element &e = *be.element;
            const QRectF rect(m_margins.left() + e.x, e.y, e.width, e.height);
            switch (e.kind) {
            case Element::Kind::Text:
            case Element::Kind::Field: {
                const QString text = e.kind == Element::Kind::Text ? e.content : fieldText(be);
                const double bottom = addText(inst.items, text, e, rect);
                if (e.stretch)
                    inst.height = qMax(inst.height, bottom + (bb.band->height - (e.y + e.height)));
                break;
            }
            case Element::Kind::Line:
            case Element::Kind::Box: {
                Item item;
                item.kind = e.kind == Element::Kind::Line ? Item::Kind::Line : Item::Kind::Box;
                item.rect = rect;
                item.pen = e.pen;
                item.fill = e.fill;
                inst.items.append(item);
                break;
            }
            case Element::Kind::Barcode: {
                const double bottom = addBarcodes(inst.items, evaluate(be.expression, e.line).toText(), e, rect);
                if (e.stretch)
                    inst.height = qMax(inst.height, bottom + (bb.band->height - (e.y + e.height)));
                break;
            }
            case Element::Kind::Picture: {
                const Value v = evaluate(be.expression, e.line);
                const QImage image = loadPicture(v.toText());
                if (image.isNull())
                    break; // a missing or unreadable picture prints as empty
                Item item;
                item.kind = Item::Kind::Picture;
                item.rect = rect;
                item.image = image;
                item.keepAspect = e.keepAspect;
                inst.items.append(item);
                break;
            }
            }
        }
        return inst;
    }

    QImage loadPicture(const QString &name) const
    {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            return {};
        QString path = QDir::fromNativeSeparators(trimmed);
        if (QDir::isRelativePath(path))
            path = QDir(m_layoutFolder).absoluteFilePath(path);
        path = vz::findExisting(QDir::cleanPath(path));
        if (!QFileInfo(path).isFile())
            return {};
        // A picture of a page band or of every detail line is read once.
        auto cached = m_pictures.constFind(path);
        if (cached != m_pictures.constEnd())
            return *cached;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        m_pictures.insert(path, image);
        return image;
    }

    // Adds the Code 39 symbols of a barcode element, one for each line of
    // the text that is not empty (only the first without `stretch`), one
    // under the other with a gap of a fifth of their height; a line that
    // cannot be encoded prints as its text. The symbol is as wide as its
    // module makes it, narrower where the element is narrower. Answers the
    // bottom of the last symbol, relative to the band.
    double addBarcodes(QList<Item> &items, const QString &raw, const Element &e, const QRectF &rect) const
    {
        QString text = raw;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        QStringList lines;
        for (const QString &l : text.split(u'\n'))
            if (!l.trimmed().isEmpty())
                lines.append(l.trimmed());
        if (!e.stretch && lines.size() > 1)
            lines = lines.mid(0, 1);
        const double gap = rect.height() / 5;
        double y = rect.top();
        double bottom = rect.bottom();
        for (const QString &line : lines) {
            const QRectF row(rect.left(), y, rect.width(), rect.height());
            const std::optional<QString> encoded = code39Text(line);
            if (!encoded) {
                Element plain = e;
                plain.stretch = false;
                plain.align = Align::Left;
                addText(items, line, plain, row);
            } else {
                const double module = qMin(e.module, rect.width() / code39Width(int(encoded->size())));
                for (const Code39Bar &bar : code39Bars(*encoded)) {
                    Item item;
                    item.kind = Item::Kind::Box;
                    item.rect = QRectF(rect.left() + bar.left * module, y, bar.width * module, rect.height());
                    item.pen = 0;
                    item.fill = Qt::black;
                    items.append(item);
                }
            }
            bottom = y + rect.height();
            y += rect.height() + gap;
        }
        return bottom;
    }

    // Adds the text items of one text element and answers the bottom of its
    // last line, relative to the band.
    double addText(QList<Item> &items, const QString &raw, const Element &e, const QRectF &rect) const
    {
        const TextMeasure &measure = measureFor(e.font);
        QString text = raw;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        QStringList lines;
        if (e.stretch) {
            // A band is laid out twice for a row (its height is needed for
            // the page break before the row is counted); its texts are
            // mostly the same then and are wrapped once.
            auto known = m_wrapped.constFind(&e);
            if (known != m_wrapped.constEnd() && known->first == text) {
                lines = known->second;
            } else if (text.contains(u'\t')) {
                // a line laid out by tabs stays one line (cut at the width)
                for (const QString &paragraph : text.split(u'\n')) {
                    if (paragraph.contains(u'\t'))
                        lines << paragraph;
                    else
                        lines << measure.wrap(paragraph, rect.width());
                }
                if (text.endsWith(u'\n'))
                    lines.removeLast();
                m_wrapped.insert(&e, {text, lines});
            } else {
                lines = measure.wrap(text, rect.width(), [this] {
                    if (m_o.pulse)
                        m_o.pulse();
                    return !stopAsked();
                });
                if (stopAsked())
                    throw StopRequested{};
                m_wrapped.insert(&e, {text, lines});
            }
        } else {
            text.replace(u'\n', u' ');
            lines << measure.fit(trimForAlign(text, e.align), rect.width());
        }
        const double lineHeight = measure.lineHeight();
        double y = rect.top();
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = trimForAlign(lines[i], e.align);
            const double h = lines.size() == 1 ? qMax(rect.height(), lineHeight) : lineHeight;
            if (!line.isEmpty() && line.contains(u'\t') && e.align == Align::Left) {
                // a tab moves on to the next tab stop (every 12.5 mm from the element's left)
                constexpr double kTabStop = 12.5;
                double x = rect.left();
                const QStringList parts = line.split(u'\t');
                for (qsizetype k = 0; k < parts.size() && x < rect.right() - kEpsilon; ++k) {
                    const QString part = measure.fit(parts[k], rect.right() - x);
                    if (!part.trimmed().isEmpty()) {
                        Item item;
                        item.kind = Item::Kind::Text;
                        item.rect = QRectF(x, y, rect.right() - x, h);
                        item.text = part;
                        item.font = measure.font();
                        item.align = Align::Left;
                        items.append(item);
                    }
                    x += measure.width(part);
                    if (k + 1 < parts.size())
                        x = rect.left() + (std::floor((x - rect.left()) / kTabStop + kEpsilon) + 1) * kTabStop;
                }
            } else if (!line.isEmpty()) {
                Item item;
                item.kind = Item::Kind::Text;
                item.rect = QRectF(rect.left(), y, rect.width(), h);
                item.text = line;
                item.font = measure.font();
                item.align = e.align;
                items.append(item);
            }
            y += lines.size() == 1 ? rect.height() : lineHeight;
        }
        return lines.isEmpty() ? rect.bottom() : qMax(y, rect.bottom());
    }

    const TextMeasure &measureFor(const FontSpec &font) const
    {
        const QString key = QStringLiteral("%1|%2|%3%4%5")
                                .arg(font.family)
                                .arg(font.size)
                                .arg(int(font.bold))
                                .arg(int(font.italic))
                                .arg(int(font.underline));
        auto it = m_measures.find(key);
        if (it == m_measures.end())
            it = m_measures.insert(key, std::make_shared<TextMeasure>(font));
        return **it;
    }

    // Trailing blanks never print (texts of character columns are padded);
    // right-aligned and centred texts drop their leading blanks as well, so
    // that numbers padded by their picture align on their last digit.
    static QString trimForAlign(const QString &text, Align align)
    {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        qsizetype start = 0;
        if (align != Align::Left)
            while (start < end && text[start] == u' ')
                ++start;
        return text.mid(start, end - start);
    }

    // ----------------------------------------------------------- pages

    double contentBottom() const { return m_footerTop; }

    void startPage()
    {
        checkStop();
        ++m_pageNo;
        m_doc.pages.append(Page());
        m_y = m_margins.top();
        m_pageHasBody = false;
        if (m_pageNo == 1)
            if (const BoundBand *title = m_d.band(BandKind::Title)) {
                placeInstance(build(*title), false);
                m_pageHasBody = true;
            }
        if (const BoundBand *header = m_d.band(BandKind::PageHeader))
            placeInstance(build(*header), false);
        for (int g = 0; g < m_activeGroups && g < m_d.groups.size(); ++g)
            if (m_d.groups[g].group->reprint)
                if (const BoundBand *b = m_d.band(BandKind::GroupHeader, m_d.groups[g].group->name))
                    placeInstance(build(*b), false);
    }

    void finishPage()
    {
        if (const BoundBand *footer = m_d.band(BandKind::PageFooter)) {
            const BandInstance inst = build(*footer);
            for (Item item : inst.items) {
                item.rect.translate(0, m_footerTop);
                m_doc.pages.last().items.append(item);
            }
        }
        resetTotals(Total::Reset::Page, -1);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Places a band at the current position, on a new page when it does not
    // fit; `keep` is the height that must fit below it as well (a group
    // header keeps with its first detail line).
    void place(const BoundBand &bb, double keep = 0)
    {
        const BandInstance inst = build(bb);
        if (m_pageHasBody && m_y + inst.height + keep > contentBottom() + kEpsilon)
            newPage();
        placeInstance(inst, true);
        m_pageHasBody = true;
    }

    // The height a band will take: its own, or as laid out where it has
    // stretching texts.
    double heightOf(const BoundBand &bb) const
    {
        for (const BoundElement &be : bb.elements)
            if (be.element->stretch)
                return build(bb).height;
        return bb.band->height;
    }

    void makeRoom(double height)
    {
        if (m_pageHasBody && m_y + height > contentBottom() + kEpsilon)
            newPage();
    }

    // Puts a laid-out band on the page; a band taller than the room left on
    // a fresh page goes on over the following pages, line by line: a page
    // takes the items that end within its room (and the first of what is
    // left, however tall), in the band's order.
    void placeInstance(const BandInstance &inst, bool mayBreak)
    {
        const QList<Item> &items = inst.items;
        auto put = [&](const Item &item, double offset) {
            Item placed = item;
            placed.rect.translate(0, m_y - offset);
            m_doc.pages.last().items.append(placed);
        };
        if (!mayBreak) {
            for (const Item &item : items)
                put(item, 0);
            m_y += inst.height;
            return;
        }
        // The items by bottom and by top: each page takes a run of either,
        // so a band of thousands of lines costs no more than its lines.
        const int n = int(items.size());
        std::vector<int> byBottom(static_cast<size_t>(n)), byTop(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            byBottom[size_t(i)] = byTop[size_t(i)] = i;
        std::stable_sort(byBottom.begin(), byBottom.end(),
                         [&](int a, int b) { return items[a].rect.bottom() < items[b].rect.bottom(); });
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](int a, int b) { return items[a].rect.top() < items[b].rect.top(); });
        std::vector<bool> placed(static_cast<size_t>(n), false);
        size_t nextByBottom = 0, nextByTop = 0;
        int left = n;
        double offset = 0; // band position at the top of the current page part
        for (;;) {
            const double room = contentBottom() - m_y;
            std::vector<int> page;
            auto take = [&](int i) {
                if (!placed[size_t(i)]) {
                    placed[size_t(i)] = true;
                    page.push_back(i);
                }
            };
            for (; nextByBottom < size_t(n); ++nextByBottom) {
                const int i = byBottom[nextByBottom];
                if (!placed[size_t(i)] && items[i].rect.bottom() - offset > room + kEpsilon)
                    break;
                take(i);
            }
            for (; nextByTop < size_t(n); ++nextByTop) {
                const int i = byTop[nextByTop];
                if (!placed[size_t(i)] && items[i].rect.top() - offset > kEpsilon)
                    break;
                take(i);
            }
            std::sort(page.begin(), page.end());
            for (int i : page)
                put(items[i], offset);
            left -= int(page.size());
            if (left == 0) {
                m_y += inst.height - offset;
                return;
            }
            while (placed[size_t(byTop[nextByTop])])
                ++nextByTop;
            offset = items[byTop[nextByTop]].rect.top();
            newPage();
            m_pageHasBody = true;
        }
    }

    // ----------------------------------------------------------- rows

    QList<Value> groupKeys() const
    {
        QList<Value> keys;
        for (const BoundGroup &g : m_d.groups)
            keys.append(evaluate(g.expression, g.group->line));
        return keys;
    }

    double detailHeight() const
    {
        if (m_o.summaryOnly)
            return 0;
        const BoundBand *detail = m_d.band(BandKind::Detail);
        return detail ? detail->band->height : 0;
    }

    void groupFooters(int from)
    {
        for (int g = int(m_d.groups.size()) - 1; g >= from; --g) {
            m_activeGroups = g + 1;
            if (const BoundBand *b = m_d.band(BandKind::GroupFooter, m_d.groups[g].group->name))
                place(*b);
            resetTotals(Total::Reset::Group, g);
        }
    }

    void runRows()
    {
        const int rows = m_d.rows->rowCount();
        const int groups = int(m_d.groups.size());
        const BoundBand *detail = m_o.summaryOnly ? nullptr : m_d.band(BandKind::Detail);
        startPage();
        QList<Value> previous;
        for (int r = 0; r < rows; ++r) {
            checkStop();
            m_row = r;
            const QList<Value> keys = groupKeys();
            int level = groups;
            if (r == 0)
                level = 0;
            else
                for (int g = 0; g < groups; ++g)
                    if (!sameKey(keys[g], previous[g])) {
                        level = g;
                        break;
                    }
            if (r > 0 && level < groups) {
                m_row = r - 1; // a group footer shows the last row of its group
                groupFooters(level);
                m_row = r;
                bool breakPage = false;
                for (int g = level; g < groups; ++g)
                    breakPage = breakPage || m_d.groups[g].group->newPage;
                m_activeGroups = level;
                if (breakPage && m_pageHasBody)
                    newPage();
            }
            for (int g = level; g < groups; ++g) {
                m_activeGroups = g;
                if (const BoundBand *b = m_d.band(BandKind::GroupHeader, m_d.groups[g].group->name))
                    place(*b, detailHeight());
            }
            m_activeGroups = groups;
            // The page break comes before the row is counted, so that the
            // totals of a page hold the rows printed on it.
            if (detail)
                makeRoom(heightOf(*detail));
            accumulate();
            if (detail)
                place(*detail);
            previous = keys;
            if (m_o.progress) {
                Progress p;
                p.row = r + 1;
                p.rowCount = rows;
                p.page = m_pageNo;
                p.percent = int((qint64(m_pass) * 100 * rows + qint64(r + 1) * 100) / (qint64(rows) * m_passes));
                m_o.progress(p);
            }
        }
        if (rows > 0) {
            m_row = rows - 1;
            groupFooters(0);
        }
        m_activeGroups = 0;
        if (const BoundBand *summary = m_d.band(BandKind::Summary))
            place(*summary);
        finishPage();
    }

    const Report::Data &m_d;
    const RunOptions &m_o;
    int m_pageTotal = 0;
    int m_pass = 0, m_passes = 1;
    Document m_doc;
    QList<TotalState> m_totals;
    QMarginsF m_margins;
    double m_paperHeight = 0, m_footerTop = 0, m_y = 0;
    int m_pageNo = 0;
    int m_row = -1;
    bool m_pageHasBody = false;
    // The groups, outermost first, whose rows continue: their headers are
    // printed again on a new page where the group asks for it.
    int m_activeGroups = 0;
    QString m_layoutFolder;
    mutable QHash<QString, std::shared_ptr<TextMeasure>> m_measures;
    // The last text of each stretching element with its lines.
    mutable QHash<const Element *, std::pair<QString, QStringList>> m_wrapped;
    mutable QHash<QString, QImage> m_pictures;
};

} // namespace

Result<Report> Report::prepare(const Layout &layout, const RowSource &rows, const Parameters &parameters,
                               const QList<const RowSource *> &others, const EvalSettings &settings)
{
    auto d = std::make_shared<Data>();
    d->layout = layout;
    d->rows = &rows;
    d->others = others;
    d->columns = rows.columns();
    for (const RowSource *s : others)
        d->otherColumns.append(s->columns());
    d->parameters = parameters;
    d->settings = settings;

    // Everything bound points into d->layout, which stays where it is.
    const Layout &L = d->layout;
    auto fail = [&](int line, const QString &text) { return Result<Report>::failure(L.message(line, text)); };
    const LayoutScope rowScope(*d, true);
    const LayoutScope fullScope(*d, false);

    for (const Total &t : L.totals()) {
        // A total named like a column could never be read: the column wins.
        if (columnIndex(rows, t.name) >= 0)
            return fail(t.line, QStringLiteral("Die Summe \"%1\" trägt den Namen eines Feldes von \"%2\".")
                                    .arg(t.name, rows.alias()));
        BoundTotal bt;
        bt.total = &t;
        if (t.reset == Total::Reset::Group)
            for (int g = 0; g < L.groups().size(); ++g)
                if (L.groups()[g].name.compare(t.group, Qt::CaseInsensitive) == 0)
                    bt.group = g;
        if (!t.expression.isEmpty()) {
            Result<Expression> e = Expression::parse(t.expression, rowScope);
            if (!e)
                return fail(t.line, e.error());
            bt.expression = e.value();
            bt.hasExpression = true;
            const std::optional<ValueType> type = bt.expression.type();
            if ((t.kind == Total::Kind::Sum || t.kind == Total::Kind::Avg) && type && *type != ValueType::Number)
                return fail(t.line, QStringLiteral("\"%1\" summiert Zahlen; der Ausdruck ergibt %2.")
                                        .arg(t.name, typeName(*type)));
            if (t.kind == Total::Kind::Min || t.kind == Total::Kind::Max) {
                if (!type)
                    return fail(t.line, QStringLiteral("Der Typ des Ausdrucks von \"%1\" steht nicht fest.").arg(t.name));
                bt.type = *type;
            }
        }
        d->totals.append(bt);
    }
    for (const Group &g : L.groups()) {
        BoundGroup bg;
        bg.group = &g;
        Result<Expression> e = Expression::parse(g.expression, rowScope);
        if (!e)
            return fail(g.line, e.error());
        bg.expression = e.value();
        bg.header = L.band(BandKind::GroupHeader, g.name);
        bg.footer = L.band(BandKind::GroupFooter, g.name);
        d->groups.append(bg);
    }
    for (const Band &b : L.bands()) {
        BoundBand bb;
        bb.band = &b;
        for (const Element &e : b.elements) {
            BoundElement be;
            be.element = &e;
            if (e.kind == Element::Kind::Field || e.kind == Element::Kind::Picture
                || e.kind == Element::Kind::Barcode) {
                Result<Expression> x = Expression::parse(e.content, fullScope);
                if (!x)
                    return fail(e.line, x.error());
                be.expression = x.value();
                if (e.kind == Element::Kind::Picture && be.expression.type()
                    && *be.expression.type() != ValueType::Text)
                    return fail(e.line, QStringLiteral("Das Bild erwartet einen Dateinamen (Text), nicht %1.")
                                            .arg(typeName(*be.expression.type())));
                if (e.kind == Element::Kind::Barcode && be.expression.type()
                    && *be.expression.type() != ValueType::Text)
                    return fail(e.line, QStringLiteral("Der Strichcode erwartet einen Text, nicht %1.")
                                            .arg(typeName(*be.expression.type())));
                if (be.expression.uses(d->pageTotalSlot()))
                    d->usesPageTotal = true;
            }
            if (e.kind == Element::Kind::Field && !e.format.isEmpty()) {
                if (e.formatFromParameter) {
                    bool found = false;
                    for (const auto &[name, value] : parameters)
                        if (name.compare(e.format, Qt::CaseInsensitive) == 0) {
                            if (value.type() != ValueType::Text)
                                return fail(e.line, QStringLiteral("Der Parameter \"%1\" ist kein Format (Text).")
                                                        .arg(e.format));
                            be.picture = value.toText();
                            found = true;
                        }
                    if (!found)
                        return fail(e.line, QStringLiteral("Der Parameter \"%1\" für das Format ist nicht vorhanden.")
                                                .arg(e.format));
                } else {
                    be.picture = e.format;
                }
            }
            bb.elements.append(be);
        }
        d->bands.append(bb);
    }
    Report r;
    r.m_d = d;
    return r;
}

Result<Document> Report::run(const RunOptions &options) const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Result<Document>::failure(
            QStringLiteral("Die Liste '%1' kann nur in einem Programm mit Oberfläche ausgegeben werden.")
                .arg(m_d->layout.path()));
    if (!m_d->usesPageTotal)
        return Runner(*m_d, options, 0, 0, 1).run();
    // The page count is known only once the pages are laid out: a first run
    // counts them, the second prints them.
    Result<Document> first = Runner(*m_d, options, 0, 0, 2).run();
    if (!first || first->stopped)
        return first;
    return Runner(*m_d, options, int(first->pages.size()), 1, 2).run();
}

const Layout &Report::layout() const
{
    return m_d->layout;
}

const RowSource &Report::rows() const
{
    return *m_d->rows;
}

QList<QList<const Item *>> textLines(const Page &page)
{
    QList<const Item *> texts;
    for (const Item &item : page.items)
        if (item.kind == Item::Kind::Text)
            texts.append(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const Item *a, const Item *b) {
        return a->rect.top() < b->rect.top();
    });
    QList<QList<const Item *>> lines;
    double top = -1e9;
    for (const Item *item : texts) {
        if (lines.isEmpty() || item->rect.top() - top > 0.5) {
            lines.append(QList<const Item *>());
            top = item->rect.top();
        }
        lines.last().append(item);
    }
    for (QList<const Item *> &line : lines)
        std::stable_sort(line.begin(), line.end(), [](const Item *a, const Item *b) {
            return a->rect.left() < b->rect.left();
        });
    return lines;
}

} // namespace vz::report
