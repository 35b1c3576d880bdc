#pragma once

#include <QDate>
#include <QWidget>

class getdatum;
class labfuehrungstext;
class cmddatum;

// The date field with a calendar button (a container without border).
class getdatumkalender : public QWidget {
    Q_OBJECT
public:
    explicit getdatumkalender(QWidget *parent = nullptr);

    getdatum *getDatum = nullptr;
    // The calendar button; no tab stop.
    cmddatum *Cmddatum1 = nullptr;

    // The click of the calendar button: opens the calendar "Datum auswählen"
    // with the date of the field, puts the date it returns into the field and
    // confirms it there (the field's Valid, then the field's value stored).
    virtual void kalenderKlick();
};

// The same with the weekday beside the date: the whole German name, or its
// first two letters with `tagkurz`; Saturday and Sunday in red, the other
// days in black (also as the disabled colour), and with `feiertage` a holiday
// of the holiday calendar in red with the bell. An empty date leaves the
// weekday as it was. The weekday follows typed dates, dates set by code and
// the form's refresh.
class getdatumkalenderwtag : public getdatumkalender {
    Q_OBJECT
    Q_PROPERTY(bool tagkurz READ tagkurz WRITE setTagkurz)
    Q_PROPERTY(bool feiertage MEMBER feiertage)
public:
    explicit getdatumkalenderwtag(QWidget *parent = nullptr);

    labfuehrungstext *labWochentag = nullptr;
    bool feiertage = false;
    bool tagkurz() const { return m_tagkurz; }
    void setTagkurz(bool kurz);

    void taganzeigen();
    // The refresh of the container.
    void Refresh();

    // The calendar puts the date into the field, one Enter into the keyboard
    // buffer and the focus on the field: the field's own validation runs and
    // the focus moves on as after a typed date.
    void kalenderKlick() override;

private:
    bool m_tagkurz = false;
};

// The older date block: caption "Datum", the date field and the weekday
// beside it (no calendar button). On each confirmed date the weekday shows;
// Saturday and Sunday in red, other days in black - and in red and bold, with
// the bell, when the holiday calendar holds the date.
class getdatumwtag : public QWidget {
    Q_OBJECT
public:
    explicit getdatumwtag(QWidget *parent = nullptr);

    labfuehrungstext *sayWtag = nullptr;
    labfuehrungstext *Labfuehrungstext2 = nullptr;
    getdatum *Getdatum = nullptr;

    void wochentagZeigen();
};

namespace vz::kl {
// The German name of the weekday ("Montag" to "Sonntag").
QString wochentagName(const QDate &datum);
} // namespace vz::kl
