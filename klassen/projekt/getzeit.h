#pragma once

#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getcombobox.h"

#include <QString>
#include <QWidget>

namespace projekt {

// A time of the time-recording axis: the time of day "HH:MM" (Getzeit1, the
// time field of the input controls) and its day flag (getFV: blank = the same
// day, "F" the following day, "V" the previous day; not a tab stop). The name
// is that of the project library's class; the time field it holds is the
// class getzeit of the input controls. The flag starts on the blank entry.
class getzeit : public QWidget {
    Q_OBJECT
public:
    explicit getzeit(QWidget *parent = nullptr);

    ::getzeit *Getzeit1;
    getcombobox *getFV;

    // The six-character time text: the time of day followed by the flag
    // (blank for the same day).
    QString zeittext() const;
    // Splits such a text back into the two members.
    void setZeittext(const QString &text);
};

} // namespace projekt

// The same for one stamp time of the staff day book; its flag starts with the
// empty value.
class getzeitvf : public projekt::getzeit {
    Q_OBJECT
public:
    explicit getzeitvf(QWidget *parent = nullptr);
};
