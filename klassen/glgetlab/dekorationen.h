#pragma once

#include <QFrame>
#include <QWidget>

// The decorations of the forms; they have no behaviour.

// A horizontal etched separator: a container without border holding the two
// lines Line1 (dark) and Line2 (light).
class lin3d : public QWidget {
    Q_OBJECT
public:
    explicit lin3d(QWidget *parent = nullptr);
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;

protected:
    lin3d(QWidget *parent, Qt::Orientation richtung);
};

// The same, vertical.
class lin3dvertikal : public lin3d {
    Q_OBJECT
public:
    explicit lin3dvertikal(QWidget *parent = nullptr);
};

// A frame with square corners round a group of fields, usually titled by a
// labrahmentext placed on its top line.
class box3d : public QFrame {
    Q_OBJECT
public:
    explicit box3d(QWidget *parent = nullptr);
};

// The separator, two pixels wide, between groups of items in the start masks
// and their flyout panels.
class linmenue : public QFrame {
    Q_OBJECT
public:
    explicit linmenue(QWidget *parent = nullptr);
};
