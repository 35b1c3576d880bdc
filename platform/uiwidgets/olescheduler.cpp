/*
 * Shows a schedule as rows with a text at the left and time bars over a grid of days, and lets the
 * user draw, move and look up bars. Days are kept as numbers counted from one fixed date, times as
 * minutes 0 to 1440, and rows and bars are numbered from 1. The horizontal scroll bar counts
 * pixels, the vertical one rows; painting, hit testing and dragging all convert through the same
 * few position functions, so the three agree. Each row keeps its bars ordered by start, which the
 * searches rely on. Printing builds a paged document from the same rows.
 */
#include "platform/uiwidgets/olescheduler.h"

#include "platform/core/clock.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/reportpreview.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kKopf = 36;   // the two header lines of dates
constexpr int kZeile = 20;  // height of a row
constexpr int kText = 180;  // width of the row texts
// Day number 0. 2 January 1900 is day 1, and earlier dates get negative numbers.
const QDate kNulltag(1900, 1, 1);

const QLocale &deutsch()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

} // namespace

olescheduler::olescheduler(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("olescheduler"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(1);
    // Ticks every 60 ms while a drag holds the pointer beside the grid, so the schedule keeps
    // scrolling although no further mouse moves arrive.
    m_randTimer = new QTimer(this);
    m_randTimer->setInterval(60);
    connect(m_randTimer, &QTimer::timeout, this, &olescheduler::randScrollen);
    const int heute = tagnummer(vz::Clock::today());
    // The first range runs from 30 days before today to 365 days after it, 396 days with both ends
    // counted. It must be set before bereichAnpassen, which derives the scroll range from it.
    m_ersterTag = heute - 30;
    m_letzterTag = heute + 365;
    bereichAnpassen();
}

olescheduler::~olescheduler() = default;

int olescheduler::tagnummer(const QDate &datum)
{
    // An invalid date gives 0, the same number as 1 January 1900, so the range setters test
    // isValid before they convert.
    return datum.isValid() ? static_cast<int>(kNulltag.daysTo(datum)) : 0;
}

QDate olescheduler::datumAusTagnummer(int tag)
{
    return kNulltag.addDays(tag);
}

// ---- looks ------------------------------------------------------------------------------------

int olescheduler::AddBarStyle(int style, int)
{
    // A style is listed once however often it is added. Its number is handed back unchanged, for
    // known and new styles alike.
    if (std::find(m_stile.begin(), m_stile.end(), style) == m_stile.end())
        m_stile.push_back(style);
    return style;
}

void olescheduler::setDefaultStyle(int style)
{
    AddBarStyle(style);
    // Takes effect for bars added from now on: ordnen stamps the default onto each bar as it is
    // added, and bars already there keep the style they have.
    m_standardstil = style;
}

void olescheduler::setTimeDistance(int pixel)
{
    // At least one pixel, because tagBeiX divides by the day width.
    m_tagesbreite = std::max(1, pixel);
    bereichAnpassen();
}

void olescheduler::setAnsicht(Ansicht ansicht)
{
    // The leftmost day has to be read before the view changes, since it is worked out from the day
    // width. Afterwards the schedule scrolls back to that day, so switching views keeps the user's
    // place.
    const int links = ersterSichtbarerTag();
    m_ansicht = ansicht;
    bereichAnpassen();
    TimeScroll(links, 0);
}

int olescheduler::tagesbreite() const
{
    // With 30 pixels per day in the day view, a day is 10 pixels wide in the week view and 5 in
    // the month view. Two pixels are the least in both, so days stay apart and the width never
    // becomes 0.
    switch (m_ansicht) {
    case Ansicht::Tag:
        return m_tagesbreite;
    case Ansicht::Woche:
        return std::max(2, m_tagesbreite / 3);
    case Ansicht::Monat:
        return std::max(2, m_tagesbreite / 6);
    }
    return m_tagesbreite;
}

// ---- range and view ---------------------------------------------------------------------------

void olescheduler::setDateStart(const QDate &datum)
{
    if (!datum.isValid())
        return;
    // The scroll value counts pixels from the first day, so a new first day would make the same
    // value show other dates. The leftmost day is remembered as a day number and scrolled to
    // again.
    const int links = ersterSichtbarerTag();
    m_ersterTag = tagnummer(datum);
    bereichAnpassen();
    TimeScroll(links, 0);
}

void olescheduler::setDateEnd(const QDate &datum)
{
    if (!datum.isValid())
        return;
    const int links = ersterSichtbarerTag();
    m_letzterTag = tagnummer(datum);
    bereichAnpassen();
    TimeScroll(links, 0);
}

void olescheduler::bereichAnpassen()
{
    // Both end days count, hence the + 1. An end before the start gives 0 days and nothing to
    // scroll.
    const int tage = std::max(0, m_letzterTag - m_ersterTag + 1);
    const int breite = std::max(0, viewport()->width() - kText);
    // Must run after each change of range, day width, row count or size. Example: 396 days of 20
    // pixels in a viewport 780 wide are 7920 pixels against 600 visible beside the texts, so the
    // range is 0 to 7320. The scroll bar pulls a value outside the new range back into it.
    horizontalScrollBar()->setRange(0, std::max(0, tage * tagesbreite() - breite));
    horizontalScrollBar()->setPageStep(std::max(1, breite));
    horizontalScrollBar()->setSingleStep(tagesbreite());
    // Whole rows below the header, at least 1. A height of 236 shows (236 - 36) / 20 = 10 rows, so
    // with 25 rows the bar runs from 0 to 15.
    const int sichtbar = std::max(1, (viewport()->height() - kKopf) / kZeile);
    verticalScrollBar()->setRange(0, std::max(0, ItemCount() - sichtbar));
    verticalScrollBar()->setPageStep(sichtbar);
    viewport()->update();
}

void olescheduler::TimeScroll(int tag, int minute)
{
    const int w = tagesbreite();
    // Puts the given time at the left edge of the grid. With 24 pixels per day, the tenth day
    // after the first at minute 720 gives 240 + 12 = 252. The scroll bar limits the value, so a
    // day outside the range ends at the nearest edge.
    horizontalScrollBar()->setValue((tag - m_ersterTag) * w + minute * w / 1440);
    viewport()->update();
}

int olescheduler::ersterSichtbarerTag() const
{
    return tagBeiX(kText);
}

int olescheduler::letzterSichtbarerTag() const
{
    return tagBeiX(std::max(kText, viewport()->width() - 1));
}

int olescheduler::tagBeiX(int x) const
{
    const int w = tagesbreite();
    const int pixel = x - kText + horizontalScrollBar()->value();
    // Rounds down instead of towards zero, so that a point left of the first day gives the day
    // before it: pixel -5 at width 20 gives -1, where integer division would give 0. The result
    // may lie outside the schedule's range; callers limit it where that matters.
    return m_ersterTag + static_cast<int>(std::floor(static_cast<double>(pixel) / w));
}

double olescheduler::xFuerTag(int tag, int minute) const
{
    const int w = tagesbreite();
    // The reverse of tagBeiX, in viewport coordinates and with fractions kept. Minute 1440 falls
    // on the start of the next day, so a bar from 0 to 1440 fills its day. Three days after the
    // first, at minute 720, width 20 and unscrolled: 180 + 60 + 10 = 250.
    return kText + static_cast<double>(tag - m_ersterTag) * w + minute * w / 1440.0
           - horizontalScrollBar()->value();
}

int olescheduler::zeileBeiY(int y) const
{
    if (y < kKopf)
        return -1;
    // The scroll value is the number of rows hidden above. With y 80 and scroll value 5: 44 / 20 =
    // 2, plus 5 and 1, gives row 8. The header and the space below the last row give -1.
    const int zeile = (y - kKopf) / kZeile + verticalScrollBar()->value() + 1;
    return zeile <= ItemCount() ? zeile : -1;
}

QPoint olescheduler::punktFuer(int zeile, int tag, int minute) const
{
    // The vertical middle of the row: row 3 unscrolled lies at 36 + 40 + 10 = 86. A row or day
    // scrolled out of view gives a point outside the viewport.
    const int y = kKopf + (zeile - 1 - verticalScrollBar()->value()) * kZeile + kZeile / 2;
    return QPoint(static_cast<int>(std::floor(xFuerTag(tag, minute))), y);
}

// ---- rows -------------------------------------------------------------------------------------

void olescheduler::ClearSchedule()
{
    // A running drag refers to a row and bar by number, so it is ended before those rows go.
    stopTimer();
    m_zeilen.clear();
    m_aktuell = -1;
    bereichAnpassen();
}

int olescheduler::AddItem(const QString &text)
{
    Zeile z;
    // Empty pieces are kept, so every cell keeps its number: "A", an empty cell and "B" are cells
    // 1, 2 and 3. The first cell is the one painted and printed; the others can be read through
    // CellText.
    z.zellen = text.split(QLatin1Char('\n'));
    m_zeilen.push_back(std::move(z));
    bereichAnpassen();
    return ItemCount();
}

QString olescheduler::CellText(int zeile, int zelle) const
{
    if (zeile < 1 || zeile > ItemCount())
        return {};
    const QStringList &zellen = m_zeilen[static_cast<size_t>(zeile - 1)].zellen;
    return zelle >= 1 && zelle <= zellen.size() ? zellen[zelle - 1] : QString();
}

void olescheduler::setListIndex(int zeile)
{
    // A number outside the rows clears the current row (-1). No signal is raised here; the mouse
    // handler raises Click itself.
    m_aktuell = zeile >= 1 && zeile <= ItemCount() ? zeile : -1;
    viewport()->update();
}

int olescheduler::TopRow() const
{
    return verticalScrollBar()->value() + 1;
}

void olescheduler::setTopRow(int zeile)
{
    verticalScrollBar()->setValue(zeile - 1);
}

// ---- bars -------------------------------------------------------------------------------------

const olescheduler::Balken *olescheduler::balken(int zeile, int nr) const
{
    if (zeile < 1 || zeile > ItemCount())
        return nullptr;
    // The pointer leads into the row's own list and lasts until a bar is added to or removed from
    // that row. Number 0, which a hit test gives where there is no bar, yields null like any other
    // number outside the list.
    const auto &liste = m_zeilen[static_cast<size_t>(zeile - 1)].balken;
    return nr >= 1 && nr <= static_cast<int>(liste.size()) ? &liste[static_cast<size_t>(nr - 1)] : nullptr;
}

olescheduler::Balken *olescheduler::balken(int zeile, int nr)
{
    // Shares the range checks of the const version. Taking const away is allowed here because this
    // overload is called on an object that may be changed.
    return const_cast<Balken *>(std::as_const(*this).balken(zeile, nr));
}

namespace {

// The order of the bars of a row: by start day, then start minute.
bool frueher(const olescheduler::Balken &a, const olescheduler::Balken &c)
{
    return a.startTag != c.startTag ? a.startTag < c.startTag : a.startMinute < c.startMinute;
}

} // namespace

// A bar added on the same start as others comes after them.
int olescheduler::einfuegen(Zeile &zeile, Balken b)
{
    // Finds the place behind all bars with the same start. With starts on days 3, 5, 5 and 8, a
    // new bar on day 5 becomes number 4 and the old number 4 becomes 5, so bar numbers a caller
    // kept may be out of date.
    const auto stelle = std::upper_bound(zeile.balken.begin(), zeile.balken.end(), b, frueher);
    // The greatest distance from start day to end day in this row. It tells the searches how far
    // before a day a bar covering it can begin, so it must never be smaller than the longest bar.
    // It is read before b is moved away.
    zeile.laengsteSpanne = std::max(zeile.laengsteSpanne, b.endTag - b.startTag);
    const auto neu = zeile.balken.insert(stelle, std::move(b));
    return static_cast<int>(neu - zeile.balken.begin()) + 1;
}

void olescheduler::ordnen(Balken &b) const
{
    const int von = b.startTag, bis = b.endTag;
    // The earlier day becomes the start, whichever way round the days were given: 10 to 7 is
    // stored as 7 to 10. The searches need this, as they take the end to lie on or after the
    // start.
    b.startTag = std::min(von, bis);
    b.endTag = std::max(von, bis);
    b.startMinute = std::clamp(b.startMinute, 0, 1440);
    b.endMinute = std::clamp(b.endMinute, 0, 1440);
    // Replaces whatever style the bar brought along.
    b.stil = m_standardstil;
}

int olescheduler::BarCount(int zeile) const
{
    return zeile >= 1 && zeile <= ItemCount() ? static_cast<int>(m_zeilen[static_cast<size_t>(zeile - 1)].balken.size())
                                              : 0;
}

int olescheduler::AddTimeBar(int zeile, int startMinute, int endMinute, int startTag, int endTag)
{
    if (zeile < 1 || zeile > ItemCount())
        return 0;
    Balken b;
    b.startTag = startTag;
    b.endTag = endTag;
    b.startMinute = startMinute;
    b.endMinute = endMinute;
    b.hinten = QColor(0, 128, 255);
    b.rand = b.hinten;
    // Has to come before the insertion, which sorts by the start day that ordnen may still change.
    ordnen(b);
    const int nr = einfuegen(m_zeilen[static_cast<size_t>(zeile - 1)], std::move(b));
    viewport()->update();
    return nr;
}

int olescheduler::AddTimeBars(int zeile, std::vector<Balken> neue)
{
    if (zeile < 1 || zeile > ItemCount() || neue.empty())
        return 0;
    Zeile &z = m_zeilen[static_cast<size_t>(zeile - 1)];
    for (Balken &b : neue) {
        // All new bars are put in order before the sorting below, because their start days may
        // change here.
        ordnen(b);
        z.laengsteSpanne = std::max(z.laengsteSpanne, b.endTag - b.startTag);
    }
    // one after the other, each would come after the bars of its start that
    // are there: a stable merge of the row's bars with the new ones
    if (!std::is_sorted(neue.begin(), neue.end(), frueher))
        std::stable_sort(neue.begin(), neue.end(), frueher);
    // Counted now, since the list is moved away below. The answer is the number of bars added, not
    // a bar number as from AddTimeBar.
    const int anzahl = static_cast<int>(neue.size());
    if (z.balken.empty()) {
        z.balken = std::move(neue);
    } else if (!frueher(neue.front(), z.balken.back())) {
        // No new bar starts before the last one present, so appending keeps the order. With the
        // last bar on day 20 and new ones on days 20 and 22, nothing has to be merged.
        z.balken.insert(z.balken.end(), std::make_move_iterator(neue.begin()), std::make_move_iterator(neue.end()));
    } else {
        std::vector<Balken> alle;
        alle.reserve(z.balken.size() + neue.size());
        // On equal starts the merge takes from the first range, so the row's earlier bars stay
        // ahead of the new ones, as with single insertion.
        std::merge(std::make_move_iterator(z.balken.begin()), std::make_move_iterator(z.balken.end()),
                   std::make_move_iterator(neue.begin()), std::make_move_iterator(neue.end()), std::back_inserter(alle),
                   frueher);
        z.balken = std::move(alle);
    }
    viewport()->update();
    return anzahl;
}

void olescheduler::DeleteTimeBar(int zeile, int nr)
{
    if (!balken(zeile, nr))
        return;
    auto &liste = m_zeilen[static_cast<size_t>(zeile - 1)].balken;
    // Later bars move down by one number. The row's longest span is left as it is: a value that is
    // too large just makes the searches begin a little earlier.
    liste.erase(liste.begin() + (nr - 1));
    viewport()->update();
}

QColor olescheduler::BarBackColor(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->hinten : QColor();
}

void olescheduler::setBarBackColor(int zeile, int nr, const QColor &farbe)
{
    if (Balken *b = balken(zeile, nr)) {
        b->hinten = farbe;
        viewport()->update();
    }
}

QColor olescheduler::BarBorderColor(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->rand : QColor();
}

void olescheduler::setBarBorderColor(int zeile, int nr, const QColor &farbe)
{
    if (Balken *b = balken(zeile, nr)) {
        b->rand = farbe;
        viewport()->update();
    }
}

QString olescheduler::BarSubText(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->subtext : QString();
}

void olescheduler::setBarSubText(int zeile, int nr, const QString &text)
{
    // Needs no repaint, as the subtext appears in the tool tip and not in the bar.
    if (Balken *b = balken(zeile, nr))
        b->subtext = text;
}

bool olescheduler::BarReadOnly(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b && b->nurLesen;
}

void olescheduler::setBarReadOnly(int zeile, int nr, bool nurLesen)
{
    // Stops the mouse from dragging the bar; the setters and DeleteTimeBar do not ask for it.
    if (Balken *b = balken(zeile, nr))
        b->nurLesen = nurLesen;
}

int olescheduler::BarFillType(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->fuellung : 0;
}

void olescheduler::setBarFillType(int zeile, int nr, int art)
{
    if (Balken *b = balken(zeile, nr)) {
        b->fuellung = art;
        viewport()->update();
    }
}

int olescheduler::BarStyle(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->stil : 0;
}

int olescheduler::BarDateStart(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    // -1 stands for a missing bar, but it is also the number of 31 December 1899, so for such
    // early dates BarCount has to tell the two apart.
    return b ? b->startTag : -1;
}

int olescheduler::BarDateEnd(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->endTag : -1;
}

int olescheduler::BarTimeStart(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->startMinute : -1;
}

int olescheduler::BarTimeEnd(int zeile, int nr) const
{
    const Balken *b = balken(zeile, nr);
    return b ? b->endMinute : -1;
}

// ---- painting ---------------------------------------------------------------------------------

void olescheduler::balkenMalen(QPainter &p, const Balken &b, const QRect &rahmen) const
{
    const bool rund = b.stil == 13;
    // In a row 20 high a rounded bar is 14 and any other 16 pixels high, centred with 3 or 2
    // pixels above and below.
    const int hoehe = rahmen.height() * (rund ? 70 : 80) / 100;
    const double x1 = xFuerTag(b.startTag, b.startMinute);
    // At least 2 pixels wide, so that a very short bar can still be seen. trefferBei applies the
    // same minimum, so what is painted can also be hit.
    const double x2 = std::max(x1 + 2, xFuerTag(b.endTag, b.endMinute));
    const QRectF flaeche(x1, rahmen.top() + (rahmen.height() - hoehe) / 2.0, x2 - x1, hoehe);
    p.setPen(QPen(b.rand.isValid() ? b.rand : b.hinten, 1));
    if (b.fuellung == kFuellungVergangen) {
        p.setBrush(Qt::white);
        if (rund)
            p.drawRoundedRect(flaeche, 3, 3);
        else
            p.drawRect(flaeche);
        // The hatching leaves gaps, so the area was first filled white; otherwise weekend shading
        // and day lines would show through the bar.
        p.setBrush(QBrush(b.hinten, Qt::BDiagPattern));
    } else {
        p.setBrush(b.hinten);
    }
    if (rund)
        p.drawRoundedRect(flaeche, 3, 3);
    else
        p.drawRect(flaeche);
}

void olescheduler::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const int breite = viewport()->width();
    const int hoehe = viewport()->height();
    const int w = tagesbreite();
    p.fillRect(rect(), Qt::white);
    // The visible days cut to the schedule's range. If no visible day lies in it, t1 is below t0
    // and the day loop does not run.
    const int t0 = std::max(ersterSichtbarerTag(), m_ersterTag);
    const int t1 = std::min(letzterSichtbarerTag(), m_letzterTag);
    const QRect gitter(kText, 0, std::max(0, breite - kText), hoehe);

    // weekends, day lines and the two header lines, visible days only
    p.save();
    // The leftmost day may be partly scrolled away; the clip keeps its shading and labels out of
    // the row texts.
    p.setClipRect(gitter);
    const QColor wochenende(235, 235, 235);
    const QColor linie(215, 215, 215);
    p.setFont(font());
    const QFontMetrics fm(font());
    for (int t = t0; t <= t1; ++t) {
        const QDate d = datumAusTagnummer(t);
        const int x = static_cast<int>(std::floor(xFuerTag(t, 0)));
        if (d.dayOfWeek() >= 6)
            p.fillRect(QRect(x, kKopf, w, hoehe - kKopf), wochenende);
        // The leftmost visible day counts as a month start too, so the header names a month even
        // when the first of it is scrolled away.
        const bool monatsanfang = d.day() == 1 || t == t0;
        // On days narrower than 6 pixels the lines would merge into a grey area, so just the month
        // starts get one.
        if (w >= 6 || monatsanfang) {
            p.setPen(monatsanfang ? QColor(160, 160, 160) : linie);
            p.drawLine(x, kKopf / 2, x, hoehe);
        }
        p.setPen(Qt::black);
        switch (m_ansicht) {
        case Ansicht::Tag:
            if (monatsanfang)
                p.drawText(x + 3, fm.ascent() + 2, deutsch().monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()));
            if (w >= fm.horizontalAdvance(QStringLiteral("00")) + 2)
                p.drawText(QRect(x, kKopf / 2, w, kKopf / 2), Qt::AlignCenter, QString::number(d.day()));
            break;
        case Ansicht::Woche:
            if (monatsanfang)
                p.drawText(x + 3, fm.ascent() + 2, deutsch().monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ')
                                                      + QString::number(d.year()));
            // Weeks begin on Monday, and the number is the ISO week, which can belong to the
            // neighbouring year around New Year.
            if (d.dayOfWeek() == 1)
                p.drawText(x + 2, kKopf / 2 + fm.ascent() + 2, QStringLiteral("KW %1").arg(d.weekNumber()));
            break;
        case Ansicht::Monat:
            if (d.dayOfYear() == 1 || t == t0)
                p.drawText(x + 3, fm.ascent() + 2, QString::number(d.year()));
            if (monatsanfang)
                p.drawText(x + 2, kKopf / 2 + fm.ascent() + 2, deutsch().monthName(d.month(), QLocale::ShortFormat));
            break;
        }
    }
    // Drawn after the day loop, so that weekend shading does not cover the line.
    const int heute = tagnummer(vz::Clock::today());
    if (heute >= t0 && heute <= t1) {
        p.setPen(QPen(QColor(220, 0, 0), 1));
        const int x = static_cast<int>(std::floor(xFuerTag(heute, 0)));
        p.drawLine(x, kKopf, x, hoehe);
    }
    p.restore();
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, kKopf - 1, breite, kKopf - 1);
    p.drawLine(kText - 1, 0, kText - 1, hoehe);

    // the visible rows with the bars of the visible days
    const int oben = verticalScrollBar()->value() + 1;
    for (int zeile = oben; zeile <= ItemCount(); ++zeile) {
        const int y = kKopf + (zeile - oben) * kZeile;
        // Rows below the viewport are not visited, so the cost of a repaint follows the visible
        // rows and not the length of the list.
        if (y >= hoehe)
            break;
        const Zeile &z = m_zeilen[static_cast<size_t>(zeile - 1)];
        const QRect textfeld(0, y, kText - 1, kZeile);
        if (zeile == m_aktuell)
            p.fillRect(textfeld, palette().highlight());
        p.setPen(zeile == m_aktuell ? palette().highlightedText().color() : palette().text().color());
        p.drawText(textfeld.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(z.zellen.value(0), Qt::ElideRight, kText - 8));
        p.setPen(QColor(225, 225, 225));
        p.drawLine(0, y + kZeile - 1, breite, y + kZeile - 1);
        p.save();
        p.setClipRect(QRect(kText, y, std::max(0, breite - kText), kZeile));
        const QRect rahmen(kText, y, breite - kText, kZeile);
        // The bars are ordered by start, so the search can skip all that end too early. With t0 =
        // 100 and a longest span of 7 it begins at day 93: a bar starting on day 92 ends by day
        // 99. The loop stops at the first bar starting after t1.
        auto it = std::lower_bound(z.balken.begin(), z.balken.end(), t0 - z.laengsteSpanne,
                                   [](const Balken &b, int tag) { return b.startTag < tag; });
        for (; it != z.balken.end() && it->startTag <= t1; ++it)
            if (it->endTag >= t0)
                balkenMalen(p, *it, rahmen);
        p.restore();
    }

    // the bar being drawn or dragged
    if (m_zugAktiv && m_zugBewegt && m_zugZeile >= 1) {
        // Worked out anew at each repaint, so the preview also follows when the grid scrolls under
        // a pointer at rest.
        const Treffer jetzt = trefferBei(m_zugJetzt);
        p.save();
        p.setClipRect(gitter);
        if (m_zugBalken == 0) {
            // Drawing works in both directions; the frame covers both end days whole, like the bar
            // zugBeenden will add.
            const int von = std::min(m_zugStartTag, jetzt.tag);
            const int bis = std::max(m_zugStartTag, jetzt.tag);
            const int y = kKopf + (m_zugZeile - oben) * kZeile;
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(xFuerTag(von, 0), y + 2, xFuerTag(bis, 1440) - xFuerTag(von, 0), kZeile - 5));
        } else if (const Balken *b = balken(m_zugZeile, m_zugBalken)) {
            // A copy is shifted and painted half transparent; the bar itself stays where it is
            // until the button is released.
            Balken vorschau = *b;
            const int versatz = jetzt.tag - m_zugStartTag;
            vorschau.startTag += versatz;
            vorschau.endTag += versatz;
            // Over the header or below the last row the bar stays in its own row. zugBeenden
            // decides the same way, so the preview shows the real result.
            const int zielzeile = jetzt.zeile >= 1 ? jetzt.zeile : m_zugZeile;
            p.setOpacity(0.6);
            balkenMalen(p, vorschau, QRect(kText, kKopf + (zielzeile - oben) * kZeile, breite - kText, kZeile));
        }
        p.restore();
    }
}

void olescheduler::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    bereichAnpassen();
}

void olescheduler::scrollContentsBy(int, int)
{
    // The header and the row texts stay fixed in one direction each, so everything is painted
    // again instead of being shifted.
    viewport()->update();
}

// ---- mouse and keys ---------------------------------------------------------------------------

olescheduler::Treffer olescheduler::trefferBei(const QPoint &punkt) const
{
    Treffer t;
    t.zeile = zeileBeiY(punkt.y());
    t.imText = punkt.x() < kText;
    // A point in the row texts counts as the leftmost visible day.
    t.tag = tagBeiX(std::max(punkt.x(), kText));
    if (t.zeile < 1 || t.imText)
        return t;
    const Zeile &z = m_zeilen[static_cast<size_t>(t.zeile - 1)];
    const double x = punkt.x();
    // the last bar painted lies on top
    auto ende = std::upper_bound(z.balken.begin(), z.balken.end(), t.tag,
                                 [](int tag, const Balken &b) { return tag < b.startTag; });
    // For day 50 and a longest span of 4, bars starting on days 46 to 50 can cover the point. They
    // are tried from the last to the first, so among overlapping bars the topmost is found.
    auto anfang = std::lower_bound(z.balken.begin(), ende, t.tag - z.laengsteSpanne,
                                   [](const Balken &b, int tag) { return b.startTag < tag; });
    for (auto it = ende; it != anfang;) {
        --it;
        const double x1 = xFuerTag(it->startTag, it->startMinute);
        const double x2 = std::max(x1 + 2, xFuerTag(it->endTag, it->endMinute));
        // The right edge does not belong to the bar, so where one bar ends at minute 1440 and the
        // next begins the day after, the shared pixel position hits the second.
        if (x >= x1 && x < x2) {
            t.balken = static_cast<int>(it - z.balken.begin()) + 1;
            break;
        }
    }
    return t;
}

void olescheduler::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Treffer t = trefferBei(event->position().toPoint());
    if (t.zeile < 1)
        return;
    setListIndex(t.zeile);
    emit Click(t.zeile);
    if (t.imText)
        return;
    // Remembered for the Insert key, which adds its bar on the day last clicked.
    m_cursorTag = t.tag;
    const Balken *b = balken(t.zeile, t.balken);
    // A read-only bar can be selected and clicked, but no drag begins on it.
    if (t.balken && b && b->nurLesen)
        return;
    m_zugAktiv = true;
    m_zugBewegt = false;
    m_zugZeile = t.zeile;
    // Decides what the drag does: 0 draws a new bar, any other number moves that bar.
    m_zugBalken = t.balken;
    m_zugStartTag = t.tag;
    m_zugStart = m_zugJetzt = event->position().toPoint();
}

void olescheduler::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_zugAktiv)
        return;
    m_zugJetzt = event->position().toPoint();
    // Below 4 pixels, across and down added, the press remains a click: 2 right and 2 down is
    // already a drag. Moving back afterwards does not turn it into a click again.
    if ((m_zugJetzt - m_zugStart).manhattanLength() >= 4)
        m_zugBewegt = true;
    const int x = m_zugJetzt.x();
    if (x < kText || x >= viewport()->width()) {
        if (!m_randTimer->isActive())
            m_randTimer->start();
    } else {
        m_randTimer->stop();
    }
    viewport()->update();
}

void olescheduler::randScrollen()
{
    if (!m_zugAktiv) {
        m_randTimer->stop();
        return;
    }
    QScrollBar *leiste = horizontalScrollBar();
    // One day per tick towards the side where the pointer is. The new scroll value repaints the
    // viewport, and the preview with it.
    leiste->setValue(leiste->value() + (m_zugJetzt.x() < kText ? -tagesbreite() : tagesbreite()));
}

void olescheduler::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_zugAktiv)
        return;
    m_zugJetzt = event->position().toPoint();
    zugBeenden(m_zugJetzt);
}

void olescheduler::zugBeenden(const QPoint &punkt)
{
    m_randTimer->stop();
    // Kept before the drag state is reset. The reset comes ahead of the signals, so their handlers
    // find no drag running.
    const bool bewegt = m_zugBewegt;
    m_zugAktiv = false;
    m_zugBewegt = false;
    viewport()->update();
    if (!bewegt || m_zugZeile < 1 || m_zugZeile > ItemCount())
        return;
    const Treffer jetzt = trefferBei(QPoint(std::max(punkt.x(), kText), punkt.y()));
    if (m_zugBalken == 0) {
        // A new bar is cut to the schedule's range: drawn from day 12 back to day 8 in a schedule
        // beginning on day 10, it runs from 10 to 12.
        const int von = std::clamp(std::min(m_zugStartTag, jetzt.tag), m_ersterTag, m_letzterTag);
        const int bis = std::clamp(std::max(m_zugStartTag, jetzt.tag), m_ersterTag, m_letzterTag);
        const int nr = AddTimeBar(m_zugZeile, 0, 1440, von, bis);
        emit BarAdded(m_zugZeile, nr, true, false);
        return;
    }
    const Balken *b = balken(m_zugZeile, m_zugBalken);
    const int zielzeile = jetzt.zeile >= 1 ? jetzt.zeile : m_zugZeile;
    const int versatz = jetzt.tag - m_zugStartTag;
    if (!b || (versatz == 0 && zielzeile == m_zugZeile))
        return;
    // The copy and the old start day must be taken before DeleteTimeBar, after which b no longer
    // points to this bar.
    Balken verschoben = *b;
    const int alterStart = b->startTag;
    verschoben.startTag += versatz;
    verschoben.endTag += versatz;
    DeleteTimeBar(m_zugZeile, m_zugBalken);
    // Inserted directly and not through AddTimeBar, so colours, style, subtext and times are kept;
    // a move shifts whole days. The number is taken after the removal and is valid for the target
    // row as it now stands.
    const int nr = einfuegen(m_zeilen[static_cast<size_t>(zielzeile - 1)], std::move(verschoben));
    setListIndex(zielzeile);
    emit BarMoved(zielzeile, nr, m_zugZeile, alterStart);
}

void olescheduler::stopTimer()
{
    // Drops a running drag without adding or moving a bar. A release of the button that follows is
    // ignored, because no drag is active any more.
    m_randTimer->stop();
    m_zugAktiv = false;
    m_zugBewegt = false;
    viewport()->update();
}

void olescheduler::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    stopTimer();
    const Treffer t = trefferBei(event->position().toPoint());
    if (t.zeile < 1)
        return;
    if (t.balken)
        emit BarDblClick(t.zeile, t.balken);
    else
        emit ListDblClick(t.zeile);
}

void olescheduler::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (ItemCount() > 0)
            setListIndex(std::max(1, m_aktuell - 1));
        break;
    case Qt::Key_Down:
        if (ItemCount() > 0)
            setListIndex(std::min(ItemCount(), std::max(1, m_aktuell + 1)));
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - tagesbreite());
        break;
    case Qt::Key_Right:
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + tagesbreite());
        break;
    case Qt::Key_Insert:
        if (m_aktuell >= 1) {
            // The day last clicked, or, when that lies outside the range, the leftmost visible day
            // that is inside it. The bar covers the whole day.
            const int tag = m_cursorTag >= m_ersterTag && m_cursorTag <= m_letzterTag ? m_cursorTag
                                                                                        : std::max(ersterSichtbarerTag(), m_ersterTag);
            const int nr = AddTimeBar(m_aktuell, 0, 1440, tag, tag);
            emit BarAdded(m_aktuell, nr, false, true);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_aktuell >= 1)
            emit ListDblClick(m_aktuell);
        break;
    default:
        // Keys not used here go to the base class and skip both the scrolling and the accepting
        // below.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Brings the current row into view with the least scrolling: with 10 rows visible from row 1,
    // moving to row 11 makes row 2 the top one.
    if (m_aktuell >= 1) {
        const int oben = verticalScrollBar()->value() + 1;
        const int sichtbar = std::max(1, (viewport()->height() - kKopf) / kZeile);
        if (m_aktuell < oben)
            setTopRow(m_aktuell);
        else if (m_aktuell >= oben + sichtbar)
            setTopRow(m_aktuell - sichtbar + 1);
    }
    event->accept();
}

bool olescheduler::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *hilfe = static_cast<QHelpEvent *>(event);
        const Treffer t = trefferBei(hilfe->pos());
        if (t.zeile >= 1 && t.balken) {
            // Emptied first, so that the text of an earlier tip cannot appear on this bar. A text
            // present after SetTips wins; otherwise the bar's subtext is shown.
            m_tipstext.clear();
            emit SetTips(1, t.zeile, t.balken);
            const QString text = m_tipstext.isEmpty() ? BarSubText(t.zeile, t.balken) : m_tipstext;
            QToolTip::showText(hilfe->globalPos(), text, viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- print ------------------------------------------------------------------------------------

vz::report::Document olescheduler::druckdokument() const
{
    using vz::report::Item;
    vz::report::Document dok;
    dok.title = m_drucktitel;
    dok.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    dok.margins = QMarginsF(10, 10, 10, 10);
    // All lengths are millimetres. The grid is 297 - 20 - 45 = 232 wide, and the space for rows is
    // 210 - 20 - 30 - 8 = 152 high.
    const double seitenbreite = 297, seitenhoehe = 210, rand = 10;
    const double textbreite = 45, zeilenhoehe = 5, kopf = 30, tageskopf = 8;
    const double gitterbreite = seitenbreite - 2 * rand - textbreite;
    const int tage = std::max(0, m_letzterTag - m_ersterTag + 1);
    // A day gets at least 2.5 mm, so a page holds up to 92 days (232 / 2.5 = 92.8); 396 days need
    // 5 pages side by side. Fewer days are spread over the full width.
    const int tageJeSeite = std::max(1, std::min(tage, static_cast<int>(gitterbreite / 2.5)));
    const double tagmm = tage > 0 ? gitterbreite / tageJeSeite : gitterbreite;
    // 152 / 5 gives 30 rows a page. Both page steps are at least 1, or the loops below would not
    // advance.
    const int zeilenJeSeite = std::max(1, static_cast<int>((seitenhoehe - 2 * rand - kopf - tageskopf) / zeilenhoehe));

    auto text = [](const QRectF &r, const QString &t, double groesse, bool fett = false,
                   vz::report::Align a = vz::report::Align::Left) {
        Item i;
        i.kind = Item::Kind::Text;
        i.rect = r;
        i.text = t;
        i.font.size = groesse;
        i.font.bold = fett;
        i.align = a;
        return i;
    };
    auto box = [](const QRectF &r, const QColor &fuellung, double stift) {
        Item i;
        i.kind = Item::Kind::Box;
        i.rect = r;
        i.fill = fuellung;
        i.pen = stift;
        return i;
    };

    const int zeilen = ItemCount();
    // Prints all rows for one stretch of days before going on to the next stretch. Without days or
    // rows there is still one page with the titles.
    for (int ab = 0; ab < std::max(tage, 1); ab += tageJeSeite) {
        const int t0 = m_ersterTag + ab;
        const int t1 = std::min(m_letzterTag, t0 + tageJeSeite - 1);
        for (int erste = 1; erste <= std::max(zeilen, 1); erste += zeilenJeSeite) {
            vz::report::Page seite;
            seite.items << text(QRectF(rand, rand, seitenbreite - 2 * rand, 8), m_drucktitel, 14, true);
            seite.items << text(QRectF(rand, rand + 8, seitenbreite - 2 * rand, 6), m_druckuntertitel, 10);
            seite.items << text(QRectF(rand, rand + 15, seitenbreite - 2 * rand, 5),
                                datumAusTagnummer(t0).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                    + datumAusTagnummer(t1).toString(QStringLiteral("dd.MM.yyyy")),
                                8);
            const double y0 = rand + kopf;
            const double x0 = rand + textbreite;
            for (int t = t0; t <= t1 && tage > 0; ++t) {
                const QDate d = datumAusTagnummer(t);
                const double x = x0 + (t - t0) * tagmm;
                if (d.day() == 1 || t == t0)
                    seite.items << text(QRectF(x, y0 - tageskopf - 1, 40, 4),
                                        deutsch().monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()), 6);
                if (tagmm >= 2.4)
                    seite.items << text(QRectF(x, y0 - 4, tagmm, 4), QString::number(d.day()), 4,
                                        false, vz::report::Align::Center);
                // The shading reaches just as far down as the rows on this page: of 45 rows the
                // second page holds 15, so it is 75 mm high.
                if (d.dayOfWeek() >= 6)
                    seite.items << box(QRectF(x, y0, tagmm,
                                              zeilenhoehe * std::min(zeilenJeSeite, std::max(0, zeilen - erste + 1))),
                                       QColor(235, 235, 235), 0);
            }
            for (int zeile = erste; zeile <= zeilen && zeile < erste + zeilenJeSeite; ++zeile) {
                const double y = y0 + (zeile - erste) * zeilenhoehe;
                seite.items << text(QRectF(rand, y + 0.5, textbreite - 1, zeilenhoehe - 1), CellText(zeile, 1), 7);
                Item linie;
                linie.kind = Item::Kind::Line;
                linie.rect = QRectF(QPointF(rand, y + zeilenhoehe), QPointF(seitenbreite - rand, y + zeilenhoehe));
                linie.pen = 0.1;
                seite.items << linie;
                const Zeile &z = m_zeilen[static_cast<size_t>(zeile - 1)];
                auto it = std::lower_bound(z.balken.begin(), z.balken.end(), t0 - z.laengsteSpanne,
                                           [](const Balken &b, int tag) { return b.startTag < tag; });
                for (; it != z.balken.end() && it->startTag <= t1; ++it) {
                    if (it->endTag < t0)
                        continue;
                    // A bar crossing a page edge is cut there and continued on the next page. One
                    // that began two days before the page gets -5 mm at 2.5 mm a day, which
                    // becomes 0.
                    const double von = std::max(0.0, (it->startTag - t0) * tagmm + it->startMinute * tagmm / 1440);
                    const double bis = std::min((t1 - t0 + 1) * tagmm, (it->endTag - t0) * tagmm + it->endMinute * tagmm / 1440);
                    // Happens for a bar that ends at minute 0 of the page's first day: it counts
                    // as reaching this day but covers none of it.
                    if (bis <= von)
                        continue;
                    // The fill that is hatched on screen is printed as a lighter shade of the
                    // bar's colour.
                    const QColor farbe = it->fuellung == kFuellungVergangen ? it->hinten.lighter(150) : it->hinten;
                    seite.items << box(QRectF(x0 + von, y + 1, bis - von, zeilenhoehe - 2), farbe, 0.1);
                }
            }
            dok.pages << seite;
        }
    }
    return dok;
}

vz::report::Outcome olescheduler::PrintSchedule()
{
    stopTimer();
    const vz::report::Document dok = druckdokument();
    // A print function that has been set receives the document in place of the preview window.
    if (m_druckgeraet)
        return m_druckgeraet(dok, window());
    return vz::ui::showReportPreview(dok, window());
}

void olescheduler::setZeitraum(const QDate &anfang, const QDate &ende)
{
    // Both dates must be valid, or neither end changes. Setting both together adjusts the scroll
    // range once and keeps the leftmost day where the new range allows it.
    if (!anfang.isValid() || !ende.isValid())
        return;
    const int links = ersterSichtbarerTag();
    m_ersterTag = tagnummer(anfang);
    m_letzterTag = tagnummer(ende);
    bereichAnpassen();
    TimeScroll(links, 0);
}

void olescheduler::setDrucktitel(const QString &titel, const QString &untertitel)
{
    m_drucktitel = titel;
    m_druckuntertitel = untertitel;
}

bool olescheduler::terminplanDrucken()
{
    const vz::report::Outcome aus = PrintSchedule();
    // A message appears for a failure alone; any other outcome that is not a success is told to
    // the caller by the false answer.
    if (aus.state == vz::report::Outcome::State::Failed) {
        vz::ui::MessageBox box;
        box.icon = vz::ui::Icon::Error;
        box.text = aus.message;
        vz::ui::interaction().show(box);
    }
    return aus.ok();
}
