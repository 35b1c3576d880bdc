#pragma once

#include "klassen/glgetlab/getcombobox.h"

#include <QWidget>

class labfuehrungstext;

// The two half-day absences of a day: getZson_nr1 ("1. Halbtag") and
// getZson_nr2 ("2. Halbtag"), each listing the kinds of special day of table
// `zson` whose flag `auk` is set (name, code, short name, leave kind; bound
// to the code). A confirmed choice in the first that is not empty is copied
// into the second, which can then be changed alone.
class fehlzeit : public QWidget {
    Q_OBJECT
public:
    explicit fehlzeit(QWidget *parent = nullptr);

    getcombobox *getZson_nr1;
    getcombobox *getZson_nr2;
    labfuehrungstext *labHalbtag1;
    labfuehrungstext *labHalbtag2;

    // Reads the kinds of special day again into both lists.
    void listenLesen();
};
