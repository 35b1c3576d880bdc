#pragma once

#include <QPointer>
#include <QWidget>

// The start mask of the report program: an empty, borderless panel named
// "Startmaske" that stands behind the report catalogue. It takes the width of
// its parent less 30 and the height less 10 pixels when it is made and each
// time the parent changes its size, so that the parent's background picture
// shows along its right and lower edges.
class startmaske_report : public QWidget {
    Q_OBJECT

public:
    explicit startmaske_report(QWidget *parent = nullptr);
    ~startmaske_report() override;

    // Fits the panel to its parent.
    void Resize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_eltern;
};
