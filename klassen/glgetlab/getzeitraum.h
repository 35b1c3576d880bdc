#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class getcbomonat;
class getcombobox;
class getdatumkalender;

// The period chooser: from and to date (each with its calendar button), from
// and to month, and the year. The members keep each other in step:
//   - a confirmed from date moves a to date that lies before it (or is empty)
//     to the same day, and sets the year and the from month to its own;
//   - a confirmed to date moves a from date that lies after it to the same
//     day, and sets the to month to its own;
//   - a from month chosen makes the from date the first day of that month
//     in the year shown, and raises an earlier to month to it;
//   - a to month chosen makes the to date the last day of that month in the
//     year shown, and lowers a later from month to it;
//   - another year makes the period the whole year (1 January to 31
//     December); the same year again changes nothing.
// A month combo that is only passed through (left with the month it had)
// changes no date. The empty date counts as earlier than every date. After every change the
// user makes (each keystroke in a date field, each choice, each of the steps
// above) `aktion` runs, which the form fills to react to a new period.
class getzeitraum : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString initzeitraum READ initzeitraum)
    Q_PROPERTY(QDate AktuJahr READ aktuJahr)
public:
    // `initzeitraum`: the initial period, "J" the twelve months up to the
    // working year's date (setting Aktujahr, else today), "M" the current
    // month in the working year, "T" today.
    explicit getzeitraum(QWidget *parent = nullptr, const QString &initzeitraum = QStringLiteral("M"));

    getdatumkalender *Getdatumkalendervon = nullptr;
    getdatumkalender *Getdatumkalenderbis = nullptr;
    getcbomonat *getMonatVon = nullptr;
    getcbomonat *getMonatBis = nullptr;
    getcombobox *getJahr = nullptr;

    QString initzeitraum() const { return m_init; }
    QDate aktuJahr() const { return m_aktuJahr; }

    QDate von() const;
    QDate bis() const;
    // The year shown (0 when none).
    int jahr() const;

    // The hook: empty here; the form's reaction to a new period.
    virtual void aktion();
    std::function<void()> beiAktion;

    // The confirmations of the members (what the user's confirmation runs).
    void vonBestaetigt();
    void bisBestaetigt();
    void monatVonBestaetigt();
    void monatBisBestaetigt();
    void jahrBestaetigt();

signals:
    void geaendert();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setVon(const QDate &d);
    void setBis(const QDate &d);
    void setJahr(int jahr);
    // Runs `schritt` and then, once the outermost step is done, the hook.
    template <typename F>
    void schritt(F &&f);

    QString m_init;
    QDate m_aktuJahr;
    QString m_jahrGemerkt;
    int m_monatVonGemerkt = -1;
    int m_monatBisGemerkt = -1;
    int m_tiefe = 0;
};
