#pragma once

#include "klassen/glbasis/gebundenesfeld.h"

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>

class QStandardItemModel;
class QTreeView;

// The combo family: drop-down lists (only entries of the list can be chosen;
// typing searches the list) of one or more columns, shown in the box by the
// first column, with the value taken from the bound column (`gebundeneSpalte`,
// counted from 1) - a number when the combo is bound to a numeric field or
// `wertAlsZahl` is set, else the text.
//
// A choice is confirmed by a click or Enter in the opened list, by Enter on
// the box and by Del (which empties the combo while `darfleersein`); it runs
// insFeldSchreiben: the form's Valid, the value written into the bound field
// when it differs, and with `AutoListboxFuellen` one Tab put into the keyboard
// buffer, so that the focus moves on. Moving through the closed list with the
// arrow keys or by typing shows the entry and stores it when the combo is
// left. The mouse wheel does not change a closed combo.
class getcombobox : public QComboBox, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
    Q_PROPERTY(bool darfleersein MEMBER darfleersein)
    Q_PROPERTY(bool AutoListboxFuellen MEMBER AutoListboxFuellen)
    Q_PROPERTY(bool pflichtfeld MEMBER pflichtfeld)
    Q_PROPERTY(QString spaltenbreiten READ spaltenbreiten WRITE setSpaltenbreiten)
    Q_PROPERTY(int gebundeneSpalte READ gebundeneSpalte WRITE setGebundeneSpalte)
    Q_PROPERTY(bool wertAlsZahl READ wertAlsZahl WRITE setWertAlsZahl)

public:
    explicit getcombobox(QWidget *parent = nullptr);

    // Marker properties: Del empties the combo; a confirmed choice sends Tab;
    // the mandatory mark of the filter panels (carried, not acted on).
    bool darfleersein = true;
    bool AutoListboxFuellen = false;
    bool pflichtfeld = false;

    // ---- columns and list
    // The widths of the columns in pixels, joined by commas ("50,250"); their
    // number is the number of columns; a width of 0 hides a column.
    QString spaltenbreiten() const { return m_breiten; }
    void setSpaltenbreiten(const QString &breiten);
    int spaltenzahl() const;
    int gebundeneSpalte() const { return m_gebundeneSpalte; }
    void setGebundeneSpalte(int spalte);
    bool wertAlsZahl() const { return m_wertAlsZahl; }
    void setWertAlsZahl(bool zahl);

    // A value list: the texts joined by commas, filling the rows column by
    // column ("angelegt,1,disponiert,2" in two columns gives two rows).
    void setWerteliste(const QString &liste);
    // Rows of values (texts or numbers), one entry per column.
    void setZeilen(const QList<QList<QVariant>> &zeilen);
    // The text of a cell (row and column counted from 1); "" outside the list.
    QString liste(int zeile, int spalte = 1) const;
    int zeilenzahl() const { return count(); }
    // The position of the chosen row, counted from 1; 0 when none is chosen.
    int listIndex() const { return currentIndex() + 1; }
    // Chooses a row by its position (0: none); the value follows.
    void setListIndex(int position);

    // ---- the bound field
    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source) { m_source = source.trimmed(); }
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    QVariant wert() const override { return m_wert; }
    // Code sets the value: the row whose bound column holds it is shown
    // (none when no row does; the value stays).
    void setWert(const QVariant &wert);
    // Code sets the value and writes it into the field (no Valid).
    bool wertSchreiben(const QVariant &wert);

    // The key handler: Del empties the combo while `darfleersein` (0 for a
    // number, else the empty text) and confirms that. Classes whose key
    // handler does nothing replace it.
    virtual void KeyPress(QKeyEvent *e);
    // The form's check of a choice (its addition); false keeps the focus and
    // sends no Tab.
    virtual bool Valid();
    virtual bool When();
    std::function<bool()> zusatzValid;
    std::function<bool()> zusatzWhen;

signals:
    void interaktivGeaendert();
    void programmatischGeaendert();
    void bestaetigt();

protected:
    getcombobox(QWidget *parent, bool farbinit);

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

    // Confirms the shown choice; `mitTab`: the Tab of AutoListboxFuellen.
    bool bestaetigen(bool mitTab);

private:
    bool zahlwert() const;
    QVariant zeilenwert(int zeile) const;
    void wertAusZeile();
    int zeileVon(const QVariant &wert) const;
    void spaltenEinrichten();

    QStandardItemModel *m_modell = nullptr;
    QTreeView *m_ansicht = nullptr;
    QString m_source;
    QString m_breiten = QStringLiteral("50,250");
    int m_gebundeneSpalte = 1;
    bool m_wertAlsZahl = false;
    QVariant m_wert;
    bool m_tastennavigation = false;
    bool m_tabGesendet = false;
    bool m_geprueft = false;
    bool m_imSchreiben = false;
};

// The month by name; its position in the list is the month number.
class getcbomonat : public getcombobox {
    Q_OBJECT
public:
    explicit getcbomonat(QWidget *parent = nullptr);
    // The month number 1 to 12 (0: none) and setting it.
    int monat() const { return listIndex(); }
    void setMonat(int monat) { setListIndex(monat); }
};

// The navigation combo of the master-data forms: no tab stop, Del does not
// clear it; carries the search-field mark lSuchFeld.
class getcbosuch : public getcombobox {
    Q_OBJECT
    Q_PROPERTY(bool lSuchFeld MEMBER lSuchFeld)
public:
    explicit getcbosuch(QWidget *parent = nullptr);
    bool lSuchFeld = false;
    void KeyPress(QKeyEvent *) override {}
};

// The year 2010 to 2024 as a number; it starts on the year of the setting
// Aktujahr (else the current year) - no entry shows when that year is not in
// the list.
class getcbojahr : public getcombobox {
    Q_OBJECT
public:
    explicit getcbojahr(QWidget *parent = nullptr);
};

// The currency word "DM" or "EURO"; it starts on the input currency of the
// setting EingabeWährung.
class getcbodmeuro : public getcombobox {
    Q_OBJECT
public:
    explicit getcbodmeuro(QWidget *parent = nullptr);
};

// The users of table `gluser` in table order, each shown as "name1, name2"
// (", name2" only when there is one); the value is the user number.
class getcbobenutzer : public getcombobox {
    Q_OBJECT
public:
    explicit getcbobenutzer(QWidget *parent = nullptr);
    // Reads the list again from the form's data session.
    void benutzerLesen();
};
