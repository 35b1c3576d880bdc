// The barcode element: Code 39 symbols as the table of the symbology gives
// them, drawn as bars that read back to the text they were made from.

#include "platform/report/code39.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"

#include <gtest/gtest.h>

#include <QMap>

#include <algorithm>

using namespace vz::report;
using namespace Qt::StringLiterals;

namespace {

// The Code 39 table as the symbology writes it: B a wide bar, b a narrow
// bar, W a wide space, w a narrow space.
const QMap<QChar, QString> &tabelle()
{
    static const QMap<QChar, QString> t{
        {u'0', u"bwbWBwBwb"_s}, {u'1', u"BwbWbwbwB"_s}, {u'2', u"bwBWbwbwB"_s}, {u'3', u"BwBWbwbwb"_s},
        {u'4', u"bwbWBwbwB"_s}, {u'5', u"BwbWBwbwb"_s}, {u'6', u"bwBWBwbwb"_s}, {u'7', u"bwbWbwBwB"_s},
        {u'8', u"BwbWbwBwb"_s}, {u'9', u"bwBWbwBwb"_s}, {u'A', u"BwbwbWbwB"_s}, {u'B', u"bwBwbWbwB"_s},
        {u'C', u"BwBwbWbwb"_s}, {u'D', u"bwbwBWbwB"_s}, {u'E', u"BwbwBWbwb"_s}, {u'F', u"bwBwBWbwb"_s},
        {u'G', u"bwbwbWBwB"_s}, {u'H', u"BwbwbWBwb"_s}, {u'I', u"bwBwbWBwb"_s}, {u'J', u"bwbwBWBwb"_s},
        {u'K', u"BwbwbwbWB"_s}, {u'L', u"bwBwbwbWB"_s}, {u'M', u"BwBwbwbWb"_s}, {u'N', u"bwbwBwbWB"_s},
        {u'O', u"BwbwBwbWb"_s}, {u'P', u"bwBwBwbWb"_s}, {u'Q', u"bwbwbwBWB"_s}, {u'R', u"BwbwbwBWb"_s},
        {u'S', u"bwBwbwBWb"_s}, {u'T', u"bwbwBwBWb"_s}, {u'U', u"BWbwbwbwB"_s}, {u'V', u"bWBwbwbwB"_s},
        {u'W', u"BWBwbwbwb"_s}, {u'X', u"bWbwBwbwB"_s}, {u'Y', u"BWbwBwbwb"_s}, {u'Z', u"bWBwBwbwb"_s},
        {u'-', u"bWbwbwBwB"_s}, {u'.', u"BWbwbwBwb"_s}, {u' ', u"bWBwbwBwb"_s}, {u'$', u"bWbWbWbwb"_s},
        {u'/', u"bWbWbwbWb"_s}, {u'+', u"bWbwbWbWb"_s}, {u'%', u"bwbWbWbWb"_s}, {u'*', u"bWbwBwBwb"_s},
    };
    return t;
}

QString muster(const QList<bool> &e)
{
    QString s;
    for (int i = 0; i < e.size(); ++i)
        s += i % 2 == 0 ? (e[i] ? u'B' : u'b') : (e[i] ? u'W' : u'w');
    return s;
}

// Reads a symbol back from its bars (left edges and widths in any unit):
// the narrow width is the smallest bar, the spaces are the distances between
// the bars; every nine elements and the gap after them are one character of
// the table. Empty when the bars do not spell a symbol between two "*".
QString lesen(QList<std::pair<double, double>> bars)
{
    std::sort(bars.begin(), bars.end());
    if (bars.size() % 5 != 0 || bars.isEmpty())
        return {};
    double schmal = bars.front().second;
    for (const auto &b : bars)
        schmal = std::min(schmal, b.second);
    QString zeichen;
    for (qsizetype z = 0; z < bars.size(); z += 5) {
        QString m;
        for (int k = 0; k < 5; ++k) {
            const auto &b = bars[z + k];
            m += b.second > 2 * schmal ? u'B' : u'b';
            if (k < 4) {
                const double luecke = bars[z + k + 1].first - (b.first + b.second);
                m += luecke > 2 * schmal ? u'W' : u'w';
            }
        }
        const QChar c = tabelle().key(m, QChar());
        if (c.isNull())
            return {};
        zeichen += c;
    }
    if (!zeichen.startsWith(u'*') || !zeichen.endsWith(u'*') || zeichen.size() < 3)
        return {};
    return zeichen.mid(1, zeichen.size() - 2);
}

} // namespace

TEST(Code39, EveryCharacterOfTheTableHasItsElements)
{
    for (auto it = tabelle().cbegin(); it != tabelle().cend(); ++it) {
        if (it.key() == u'*') {
            EXPECT_FALSE(code39Elements(it.key())) << "the asterisk only starts and stops";
            continue;
        }
        const auto e = code39Elements(it.key());
        ASSERT_TRUE(e) << QString(it.key()).toStdString();
        EXPECT_EQ(muster(*e), it.value()) << QString(it.key()).toStdString();
    }
    for (const QChar c : u"abz_*äÄ#@!\t"_s)
        EXPECT_FALSE(code39Elements(c)) << QString(c).toStdString();
}

TEST(Code39, TextsWithAndWithoutTheirAsterisks)
{
    struct Fall {
        QString text;
        std::optional<QString> kodiert;
    } faelle[] = {
        {u"*T10*"_s, u"T10"_s},
        {u"T10"_s, u"T10"_s},
        {u"  *P4711*  "_s, u"P4711"_s},
        {u"*F AB-12 3*"_s, u"F AB-12 3"_s},
        {u"*P4711"_s, std::nullopt},     // an asterisk inside is no character of the set
        {u"**"_s, std::nullopt},         // nothing to encode
        {u""_s, std::nullopt},
        {u"*Pmeier*"_s, std::nullopt},   // small letters are not in the set
        {u"*P47_11*"_s, std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(code39Text(f.text), f.kodiert) << f.text.toStdString();
}

TEST(Code39, BarsReadBackAsTheSymbol)
{
    for (const QString &text : {u"T10"_s, u"P4711"_s, u"F AB-12 3"_s, u"$/+%."_s}) {
        QList<std::pair<double, double>> bars;
        for (const Code39Bar &b : code39Bars(text))
            bars.append({b.left, b.width});
        EXPECT_EQ(lesen(bars), text);
        EXPECT_DOUBLE_EQ(bars.back().first + bars.back().second, code39Width(int(text.size())));
    }
    EXPECT_TRUE(code39Bars(u"T_1"_s).isEmpty());
}

TEST(Code39, TheBarcodeElementDrawsOneSymbolPerLine)
{
    MemoryRowSource rows(u"curDrucken"_s, {{u"codes"_s, ColumnType::Memo, 0, 0}});
    rows.addRow({u"*T10*\r*T2000*\r\r*Tklein*\r"_s});
    const char *text = R"(layout 1
margins 10
[detail height=10]
barcode 5 0 60 8 stretch module=0.4 : codes
text 70 0 20 5 : danach
)";
    const auto layout = Layout::parse(QString::fromUtf8(text), u"codes.frx"_s);
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    const auto report = Report::prepare(*layout, rows);
    ASSERT_TRUE(report.ok()) << report.error().toStdString();
    const auto doc = report->run();
    ASSERT_TRUE(doc.ok()) << doc.error().toStdString();
    ASSERT_EQ(doc->pages.size(), 1);

    // the bars of each row of symbols, by their top
    QMap<double, QList<std::pair<double, double>>> zeilen;
    QStringList texte;
    for (const Item &i : doc->pages.front().items) {
        if (i.kind == Item::Kind::Box) {
            EXPECT_EQ(i.fill, QColor(Qt::black));
            EXPECT_EQ(i.pen, 0);
            EXPECT_DOUBLE_EQ(i.rect.height(), 8);
            zeilen[i.rect.top()].append({i.rect.left(), i.rect.width()});
        } else if (i.kind == Item::Kind::Text) {
            texte.append(i.text);
        }
    }
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(lesen(zeilen.first()), u"T10"_s);
    EXPECT_EQ(lesen(zeilen.last()), u"T2000"_s);
    EXPECT_GT(zeilen.lastKey() - zeilen.firstKey(), 8) << "the second symbol stands below the first";
    // the narrow element is the module (0.4 mm), starting at the element's left
    const auto &erste = zeilen.first();
    EXPECT_NEAR(std::min_element(erste.begin(), erste.end())->first, 15, 1e-9);
    EXPECT_NEAR(erste.front().second, 0.4, 1e-9);
    // a line outside the set prints as its text; the band grows for all three
    EXPECT_TRUE(texte.contains(u"*Tklein*"_s)) << texte.join(u'|').toStdString();
}

TEST(Code39, ASymbolWiderThanItsElementIsNarrowed)
{
    MemoryRowSource rows(u"curDrucken"_s, {{u"code"_s, ColumnType::Character, 30, 0}});
    rows.addRow({u"*P1234567890*"_s});
    const auto layout = Layout::parse(u"layout 1\n[detail height=10]\nbarcode 0 0 30 8 : code\n"_s, u"b.frx"_s);
    ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
    const auto report = Report::prepare(*layout, rows);
    ASSERT_TRUE(report.ok());
    const auto doc = report->run();
    ASSERT_TRUE(doc.ok());
    QList<std::pair<double, double>> bars;
    double rechts = 0;
    for (const Item &i : doc->pages.front().items)
        if (i.kind == Item::Kind::Box) {
            bars.append({i.rect.left(), i.rect.width()});
            rechts = std::max(rechts, i.rect.right());
        }
    EXPECT_EQ(lesen(bars), u"P1234567890"_s);
    EXPECT_LE(rechts, 10 + 30 + 1e-9) << "within the element";
}

TEST(Code39, LayoutLinesOfTheElement)
{
    struct Fall {
        const char *zeile;
        const char *fehler; // empty: the line is taken
    } faelle[] = {
        {"barcode 0 0 30 8 : code", ""},
        {"barcode 0 0 30 8 stretch module=0.25 size=7 : code", ""},
        {"barcode 0 0 30 8", "fehlt nach \":\" der Ausdruck"},
        {"barcode 0 0 0 8 : code", "größer als 0"},
        {"barcode 0 0 30 8 module=0 : code", "Modulbreite muss größer als 0"},
        {"barcode 0 0 30 8 align=right : code", "Unbekannte Angabe"},
        {"barcode 0 0 30 8 format=\"999\" : code", "Unbekannte Angabe"},
    };
    for (const Fall &f : faelle) {
        const auto layout = Layout::parse(u"layout 1\n[detail height=10]\n"_s + QString::fromUtf8(f.zeile) + u'\n',
                                          u"b.frx"_s);
        if (!*f.fehler) {
            EXPECT_TRUE(layout.ok()) << f.zeile << ": " << layout.error().toStdString();
        } else {
            ASSERT_FALSE(layout.ok()) << f.zeile;
            EXPECT_TRUE(layout.error().contains(QString::fromUtf8(f.fehler))) << layout.error().toStdString();
        }
    }
    // the value must be a text
    MemoryRowSource rows(u"curDrucken"_s, {{u"zahl"_s, ColumnType::Numeric, 5, 0}});
    const auto layout = Layout::parse(u"layout 1\n[detail height=10]\nbarcode 0 0 30 8 : zahl\n"_s, u"b.frx"_s);
    ASSERT_TRUE(layout.ok());
    const auto report = Report::prepare(*layout, rows);
    ASSERT_FALSE(report.ok());
    EXPECT_TRUE(report.error().contains(u"Strichcode erwartet einen Text"_s)) << report.error().toStdString();
}
