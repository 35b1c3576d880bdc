#pragma once

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QString>
#include <QWidget>

class labfuehrungstext;

// One half-day of a year-planning grid. The form sets its date, colours,
// tool tip and cWerBinIch (the description the status bar shows). The range
// of the form is chosen with the mouse, through the active form's
// VonBisDatum(x, y, vonBis) with the mouse point in that form's coordinates:
// pressing a button sets the start (1), moving with the left button held and
// releasing set the end (2). Moving over a half-day shows its cWerBinIch in
// the status bar (an empty text clears it).
class zsonhalbtag : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QDate datum MEMBER datum)
    Q_PROPERTY(QString cWerBinIch MEMBER cWerBinIch)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)

public:
    explicit zsonhalbtag(QWidget *parent = nullptr);

    QDate datum;
    QString cWerBinIch;

    QColor BackColor() const;
    void setBackColor(const QColor &farbe);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// One day cell of a year-planning grid: the morning Zsonhalbtag1 and the
// afternoon Zsonhalbtag2, and over them the labels labSaSo ("Sa"; the form
// sets "So" on a Sunday) and labFe ("Fe", a holiday), which the form shows
// where they apply. A click on a label sets the start of the form's range to
// the cell's date when the form's VonBisClick is 0 (then 1), else its end
// (then 0); a double click sets both and VonBisClick 1.
class zsontag : public QWidget {
    Q_OBJECT
public:
    explicit zsontag(QWidget *parent = nullptr);

    zsonhalbtag *Zsonhalbtag1;
    zsonhalbtag *Zsonhalbtag2;
    labfuehrungstext *labSaSo;
    labfuehrungstext *labFe;

    // What a click and a double click on a label do.
    void labelKlick();
    void labelDoppelklick();

    // The fixed-cell calendars paint a whole day: the morning half widened
    // over the cell in `farbe`, the afternoon half disabled and hidden, and
    // `text` the tooltip of both halves and of the marks and the halves'
    // cWerBinIch.
    void ganzMalen(const QColor &farbe, const QString &text);
    // Clears what was painted: both halves white in their own places (the
    // afternoon half shown and enabled again), every text empty.
    void leeren();
    bool ganz() const { return m_ganz; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void anordnen();
    bool m_nachDoppelklick = false;
    bool m_ganz = false;
};
