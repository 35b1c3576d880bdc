#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <functional>

namespace vz::report {

// The font a layout's font stands for here: the families of the old Windows
// layouts become the metric-compatible Liberation fonts (Arial, Times New
// Roman, Courier New) or DejaVu Sans; other families stay as written and are
// left to the font configuration.
FontSpec installedFont(const FontSpec &spec);

// The QFont of a (resolved) font, in points, without hinting, so that text
// measures the same on every device.
QFont toQFont(const FontSpec &spec);

// Text measured in millimetres, the same for every output: on a virtual
// device of 1200 dots per inch. Needs a QGuiApplication.
class TextMeasure {
public:
    explicit TextMeasure(const FontSpec &spec);

    const FontSpec &font() const { return m_spec; }
    double lineHeight() const;
    double width(const QString &text) const;
    // The text cut to `width`. A number (a text of digits, separators, signs
    // and currency) is never cut: one that does not fit prints as asterisks.
    QString fit(const QString &text, double width) const;
    // The text broken into lines of at most `width`: at blanks where
    // possible, inside a word where the word alone is wider. Each line costs
    // about its own length to measure, however long the text. `goOn` (when
    // given) is asked after every line; when it answers false, the lines so
    // far are answered.
    QStringList wrap(const QString &text, double width, const std::function<bool()> &goOn = {}) const;

private:
    // The length of the longest beginning of `text` that fits `width`; only
    // beginnings up to about twice that length are measured.
    qsizetype fittingLength(QStringView text, double width) const;
    bool fits(QStringView text, double width) const;

    FontSpec m_spec;
    QFontMetricsF m_metrics;
};

} // namespace vz::report
