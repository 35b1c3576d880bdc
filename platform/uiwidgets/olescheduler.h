#pragma once

#include "platform/report/document.h"
#include "platform/report/result.h"
#include "platform/ui/terminplaner.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTimer;

// The scheduler of the overviews: rows of texts, and on each row bars that
// cover spans of days, each with its colours, a subtext (its tool tip) and a
// read-only flag. It knows nothing of what the rows and bars mean.
//
// Numbering: rows from 1 (ListIndex -1 = no current row), cells of a row from
// 1, bars of a row from 1 in day order (start day, then start minute; a bar
// added on the same start as others comes after them), so the number of a bar
// may change when another bar is added to or removed from its row. A row is
// added as one text whose cells are joined by the line feed; the row shows
// its first cell, the others are keys the forms keep there.
//
// Days are numbers counted from 01.01.1900 (day 0), minutes 0 to 1,440 place a
// bar within a day: minute 0 of day d is the day's left edge, minute 1,440 its
// right edge, so a bar from minute 0 to 1,440 of one day covers that day.
//
// DateStart and DateEnd give the range of days the control holds and prints;
// TimeScroll moves the view within it. TimeDistance is the width of a day in
// pixels in the day view; the week view shows a third of it, the month view a
// sixth (at least 2 pixels). Painting touches only the visible rows and days:
// the bars of a row are searched by day, so bars outside the view cost nothing.
//
// Styles are looks: AddBarStyle(style) registers a style, DefaultStyle is the
// style a new bar gets; style 13 draws bars over 70 % of the row's height with
// rounded corners, every other style over 80 % with square corners. A bar's
// fill type 5 (kFuellungVergangen) is the one distinct fill of past dates: the
// bar colour hatched on white.
//
// Mouse and keys: a click selects a row. Dragging over empty days of a row
// draws a new bar over those days (minutes 0 to 1,440, the default style, not
// read-only) and raises BarAdded(row, bar, true, false); Insert adds a one-day
// bar on the current row at the day last clicked (or the first day shown) and
// raises BarAdded(row, bar, false, true). Bars added by AddTimeBar raise
// nothing. A bar that is not read-only can be dragged to another day or row;
// BarMoved tells its new place. A double click on a bar raises BarDblClick, on
// a row's text or its empty days ListDblClick. Resting the mouse on a bar
// raises SetTips(1, row, bar); the tool tip then shows tipstext when the
// handler set one, else the bar's subtext.
//
// PrintSchedule lays out the range DateStart to DateEnd with PrintTitle,
// PrintSubTitle and the row texts on landscape A4 pages and hands the pages to
// the print device (setDruckgeraet; by default the report preview, from which
// the user prints after the printer choice).
//
// Arguments outside the control (rows, bars) are ignored by setters and give
// "", 0, -1 or an invalid colour from getters.
class olescheduler : public QAbstractScrollArea, public vz::ui::Terminplaner {
    Q_OBJECT
public:
    static constexpr int kFuellungVergangen = 5;
    enum class Ansicht { Tag, Woche, Monat };

    explicit olescheduler(QWidget *parent = nullptr);
    ~olescheduler() override;

    // Day numbers counted from 01.01.1900.
    static int tagnummer(const QDate &datum);
    static QDate datumAusTagnummer(int tag);

    // ---- looks
    // Registers a style and answers it (to be kept and made the default).
    int AddBarStyle(int style, int art = 0);
    int DefaultStyle() const { return m_standardstil; }
    void setDefaultStyle(int style);
    int TimeDistance() const { return m_tagesbreite; }
    void setTimeDistance(int pixel);
    Ansicht ansicht() const { return m_ansicht; }
    void setAnsicht(Ansicht ansicht);
    // The width of one day in the current view.
    int tagesbreite() const;

    // ---- range and view
    QDate DateStart() const { return datumAusTagnummer(m_ersterTag); }
    QDate DateEnd() const { return datumAusTagnummer(m_letzterTag); }
    void setDateStart(const QDate &datum);
    void setDateEnd(const QDate &datum);
    void TimeScroll(int tag, int minute = 0);
    // The day number at the left edge of the view.
    int ersterSichtbarerTag() const;
    int letzterSichtbarerTag() const;

    // ---- rows
    void ClearSchedule();
    int AddItem(const QString &text);
    int ItemCount() const { return static_cast<int>(m_zeilen.size()); }
    QString CellText(int zeile, int zelle) const;
    int ListIndex() const { return m_aktuell; }
    void setListIndex(int zeile);
    // The first row shown at the top.
    int TopRow() const;
    void setTopRow(int zeile);

    // ---- bars
    // A bar: its days and minutes, back and border colour, subtext, read-only
    // flag, style and fill type.
    struct Balken {
        int startTag = 0, endTag = 0, startMinute = 0, endMinute = 1440;
        QColor hinten, rand;
        QString subtext;
        bool nurLesen = false;
        int stil = 0;
        int fuellung = 0;
    };
    int BarCount(int zeile) const;
    int AddTimeBar(int zeile, int startMinute, int endMinute, int startTag, int endTag);
    // Adds many bars to a row at once: the row then holds what AddTimeBar and
    // the setters of each bar's colours, subtext, read-only flag and fill type
    // give, called for the bars in the order given (days and minutes ordered
    // and bounded as AddTimeBar does, the default style). Raises nothing;
    // answers the number of bars added (0 for a row outside the control).
    int AddTimeBars(int zeile, std::vector<Balken> balken);
    void DeleteTimeBar(int zeile, int balken);
    QColor BarBackColor(int zeile, int balken) const;
    void setBarBackColor(int zeile, int balken, const QColor &farbe);
    QColor BarBorderColor(int zeile, int balken) const;
    void setBarBorderColor(int zeile, int balken, const QColor &farbe);
    QString BarSubText(int zeile, int balken) const;
    void setBarSubText(int zeile, int balken, const QString &text);
    bool BarReadOnly(int zeile, int balken) const;
    void setBarReadOnly(int zeile, int balken, bool nurLesen);
    int BarFillType(int zeile, int balken) const;
    void setBarFillType(int zeile, int balken, int art);
    int BarStyle(int zeile, int balken) const;
    int BarDateStart(int zeile, int balken) const;
    int BarDateEnd(int zeile, int balken) const;
    int BarTimeStart(int zeile, int balken) const;
    int BarTimeEnd(int zeile, int balken) const;

    // ---- interaction
    // Ends a drag or drawing in progress and the scrolling at the edges;
    // called before a modal form opens over the control.
    void stopTimer();
    QString tipstext() const { return m_tipstext; }
    void setTipstext(const QString &text) { m_tipstext = text; }
    // The row and bar at a point of the viewport (bar 0 when none).
    struct Treffer {
        int zeile = -1;
        int balken = 0;
        int tag = 0;
        bool imText = false;
    };
    Treffer trefferBei(const QPoint &punkt) const;
    // The viewport point of a day's minute in a row (for tests and forms).
    QPoint punktFuer(int zeile, int tag, int minute = 720) const;

    // ---- print
    QString PrintTitle() const { return m_drucktitel; }
    void setPrintTitle(const QString &titel) { m_drucktitel = titel; }
    QString PrintSubTitle() const { return m_druckuntertitel; }
    void setPrintSubTitle(const QString &titel) { m_druckuntertitel = titel; }
    // The pages of the range DateStart to DateEnd.
    vz::report::Document druckdokument() const;
    using Druckgeraet = std::function<vz::report::Outcome(const vz::report::Document &, QWidget *)>;
    // Where PrintSchedule sends the pages; empty = the report preview.
    void setDruckgeraet(Druckgeraet geraet) { m_druckgeraet = std::move(geraet); }
    vz::report::Outcome PrintSchedule();

    // vz::ui::Terminplaner
    QDate zeitraumAnfang() const override { return DateStart(); }
    QDate zeitraumEnde() const override { return DateEnd(); }
    void setZeitraum(const QDate &anfang, const QDate &ende) override;
    void setDrucktitel(const QString &titel, const QString &untertitel) override;
    // Prints; a failure shows its message. False when nothing was printed.
    bool terminplanDrucken() override;

signals:
    void ListDblClick(int zeile);
    void BarDblClick(int zeile, int balken);
    void BarAdded(int zeile, int balken, bool mitMaus, bool mitTasten);
    void BarMoved(int zeile, int balken, int alteZeile, int alterStartTag);
    void SetTips(int art, int zeile, int balken);
    void Click(int zeile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Zeile {
        QStringList zellen;
        std::vector<Balken> balken; // in day order
        int laengsteSpanne = 0;     // the most days a bar spans, for the search by day
    };

    const Balken *balken(int zeile, int nr) const;
    Balken *balken(int zeile, int nr);
    int einfuegen(Zeile &zeile, Balken b);
    void ordnen(Balken &b) const;
    void bereichAnpassen();
    int tagBeiX(int x) const;
    double xFuerTag(int tag, int minute) const;
    int zeileBeiY(int y) const;
    void balkenMalen(QPainter &p, const Balken &b, const QRect &rahmen) const;
    void randScrollen();
    void zugBeenden(const QPoint &punkt);

    std::vector<Zeile> m_zeilen;
    int m_ersterTag = 0;
    int m_letzterTag = 0;
    int m_tagesbreite = 18;
    Ansicht m_ansicht = Ansicht::Tag;
    int m_standardstil = 0;
    std::vector<int> m_stile;
    int m_aktuell = -1;
    int m_cursorTag = -1;
    QString m_tipstext;
    QString m_drucktitel;
    QString m_druckuntertitel;
    Druckgeraet m_druckgeraet;

    // a drawing (m_zugBalken == 0) or a drag of a bar in progress
    bool m_zugAktiv = false;
    bool m_zugBewegt = false;
    int m_zugZeile = -1;
    int m_zugBalken = 0;
    int m_zugStartTag = 0;
    QPoint m_zugStart;
    QPoint m_zugJetzt;
    QTimer *m_randTimer = nullptr;
};
