#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The progress display of the progress windows: "0%" at the left end of a
// frame 450 pixels wide, "100%" at its right end, the bar inside the frame,
// and below them a label with the percentage. Above 0 % the label shows the
// percentage rounded to a whole number and "%", and the bar is 4.5 pixels
// wide per percent (never wider than its frame) and visible; at 0 % and below
// the label reads "0%" and the bar is hidden. The display adds no margin of
// its own: the window that holds it keeps its layout's.
class Fortschrittsbalken : public QWidget {
    Q_OBJECT

public:
    // The frame's line: a plain box or a sunken panel.
    enum class Rahmen { Linie, Vertieft };

    explicit Fortschrittsbalken(Rahmen rahmen, QWidget *parent = nullptr);
    ~Fortschrittsbalken() override;

    void setProzent(double prozent);

    QString prozentText() const;
    // The bar's width as the percentage gives it (before it is kept within
    // the frame).
    double balkenBreite() const { return m_breite; }
    bool balkenSichtbar() const;

private:
    QFrame *m_rahmen = nullptr;
    QFrame *m_balken = nullptr;
    QLabel *m_prozent = nullptr;
    double m_breite = 0;
};
