#include "platform/report/fonts.h"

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

qsizetype TextMeasure::fittingLength(const QString &text, double w) const
{
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (width(text.left(mid)) <= w + 0.01)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

QString TextMeasure::fit(const QString &text, double w) const
{
    if (width(text) <= w + 0.01)
        return text;
    if (looksNumeric(text)) {
        const double star = width(QStringLiteral("*"));
        const int n = star > 0 ? int(w / star) : 0;
        return QString(qMax(n, 0), u'*');
    }
    return text.left(fittingLength(text, w));
}

QStringList TextMeasure::wrap(const QString &text, double w) const
{
    QStringList lines;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QString current;
        const QStringList words = paragraph.split(u' ');
        for (int i = 0; i < words.size(); ++i) {
            const QString candidate = i == 0 ? words[i] : current + u' ' + words[i];
            if (width(candidate) <= w + 0.01) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty())
                lines << current;
            current = words[i];
            // A word wider than the line is broken where it must be.
            while (width(current) > w + 0.01) {
                const qsizetype n = qMax<qsizetype>(fittingLength(current, w), 1);
                if (n >= current.size())
                    break;
                lines << current.left(n);
                current = current.mid(n);
            }
        }
        lines << current;
    }
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace vz::report
