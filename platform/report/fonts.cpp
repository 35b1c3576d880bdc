#include "platform/report/fonts.h"

#include <QHash>
#include <QImage>

namespace vz::report {

namespace {

constexpr double kDpi = 1200;
constexpr double kMmPerDot = 25.4 / kDpi;

const QPaintDevice *measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return image;
    }();
    return &device;
}

bool looksNumeric(const QString &text)
{
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral(" .,-+€%$").contains(c))
            return false;
    }
    return digit;
}

} // namespace

FontSpec installedFont(const FontSpec &spec)
{
    static const struct {
        const char *windows;
        const char *here;
    } map[] = {
        {"arial", "Liberation Sans"},          {"helvetica", "Liberation Sans"},
        {"arial narrow", "Liberation Sans"},   {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},         {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},        {"ms sans serif", "DejaVu Sans"},
        {"ms shell dlg", "DejaVu Sans"},       {"tahoma", "DejaVu Sans"},
        {"verdana", "DejaVu Sans"},            {"segoe ui", "DejaVu Sans"},
        {"calibri", "DejaVu Sans"},            {"foxfont", "DejaVu Sans Mono"},
    };
    FontSpec out = spec;
    const QString family = spec.family.trimmed().toLower();
    for (const auto &m : map)
        if (family == QLatin1String(m.windows))
            out.family = QLatin1String(m.here);
    if (out.family.trimmed().isEmpty())
        out.family = QStringLiteral("DejaVu Sans");
    return out;
}

QFont toQFont(const FontSpec &spec)
{
    QFont f(spec.family);
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fl" in "Grünflächen" stays two letters, so that a PDF
    // reader finds and copies the word as written. Qt (before 6.6 without a
    // switch of its own) leaves ligatures out of any text with a letter
    // spacing; this one is the smallest it keeps, 1/64 of a device dot.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

TextMeasure::TextMeasure(const FontSpec &spec)
    : m_spec(installedFont(spec)), m_metrics(toQFont(m_spec), measureDevice())
{
}

double TextMeasure::lineHeight() const
{
    return m_metrics.lineSpacing() * kMmPerDot;
}

double TextMeasure::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) * kMmPerDot;
}

bool TextMeasure::fits(QStringView text, double w) const
{
    return width(text.toString()) <= w + 0.01;
}

qsizetype TextMeasure::fittingLength(QStringView text, double w) const
{
    // Doubling until a beginning does not fit, then halving between the
    // last that fits and the first that does not.
    qsizetype lo = 0, hi = 1;
    while (hi <= text.size() && fits(text.left(hi), w)) {
        lo = hi;
        hi *= 2;
    }
    hi = hi > text.size() ? text.size() : hi - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(text.left(mid), w))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

QString TextMeasure::fit(const QString &text, double w) const
{
    const qsizetype n = fittingLength(text, w);
    if (n >= text.size())
        return text;
    if (looksNumeric(text)) {
        const double star = width(QStringLiteral("*"));
        const int count = star > 0 ? int(w / star) : 0;
        return QString(qMax(count, 0), u'*');
    }
    return text.left(n);
}

QStringList TextMeasure::wrap(const QString &text, double w, const std::function<bool()> &goOn) const
{
    QStringList lines;
    auto stopped = [&goOn] { return goOn && !goOn(); };
    const double space = width(QStringLiteral(" "));
    QHash<QString, double> widths; // of the words met, each measured once
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &paragraph : paragraphs) {
        // The words and where each ends in the paragraph: words joined by
        // their blanks are a piece of the paragraph.
        const QStringList words = paragraph.split(u' ');
        QList<qsizetype> starts, ends;
        qsizetype at = 0;
        for (const QString &word : words) {
            starts << at;
            ends << at + word.size();
            at += word.size() + 1;
        }
        const int n = int(words.size());
        QString current;
        auto wordWidth = [&](const QString &word) {
            auto it = widths.constFind(word);
            if (it == widths.constEnd())
                it = widths.insert(word, width(word));
            return *it;
        };
        int i = 0;
        // The line with the words i .. i + k - 1 added (the first word of the
        // paragraph begins the line without a blank).
        auto candidate = [&](int k) {
            const QStringView joined = QStringView(paragraph).mid(starts[i], ends[i + k - 1] - starts[i]);
            return i == 0 ? joined.toString() : current + u' ' + joined.toString();
        };
        double currentWidth = 0; // measured
        while (i < n) {
            // As many of the next words as fit. The widths of the words and
            // blanks added up tell about how many; the line itself is then
            // measured to decide, usually twice.
            double estimate = i == 0 ? -space : currentWidth;
            int count = 0;
            while (i + count < n) {
                estimate += space + wordWidth(words[i + count]);
                if (estimate > w + 0.01)
                    break;
                ++count;
            }
            auto measured = [&](int k) { return k > 0 ? width(candidate(k)) : currentWidth; };
            double lineWidth = measured(count);
            if (count > 0 && lineWidth > w + 0.01) {
                while (count > 0 && lineWidth > w + 0.01)
                    lineWidth = measured(--count);
            } else {
                while (i + count < n) {
                    const double longer = measured(count + 1);
                    if (longer > w + 0.01)
                        break;
                    ++count;
                    lineWidth = longer;
                }
            }
            if (count > 0) {
                current = candidate(count);
                currentWidth = lineWidth;
                i += count;
            }
            if (i >= n)
                break;
            // The next word begins a new line.
            if (!current.isEmpty())
                lines << current;
            if (stopped())
                return lines;
            const QString &word = words[i++];
            current = word;
            currentWidth = wordWidth(word);
            if (currentWidth <= w + 0.01)
                continue;
            // A word wider than the line is broken where it must be.
            qsizetype from = 0;
            for (;;) {
                const QStringView rest = QStringView(word).mid(from);
                const qsizetype piece = qMax<qsizetype>(fittingLength(rest, w), 1);
                if (piece >= rest.size())
                    break;
                lines << rest.left(piece).toString();
                from += piece;
                if (stopped())
                    return lines;
            }
            current = word.mid(from);
            currentWidth = width(current);
        }
        lines << current;
        if (stopped())
            return lines;
    }
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace vz::report
