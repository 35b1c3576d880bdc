#pragma once

#include "klassen/glbasis/gebundenesfeld.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QList>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;

// The single controls besides text boxes and combos. Each is bound like the
// text boxes (ControlSource, GebundenesFeld) and takes its disabled colours
// from the settings.

// A check box (caption "Check1"). The value is a logical for a logical field
// and 1 or 0 otherwise; a click by the user confirms it (the form's Valid,
// then the value into the field).
class getkontroll : public QCheckBox, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
public:
    explicit getkontroll(QWidget *parent = nullptr);

    // The caption as stored ("\<" marks the access key).
    void setCaption(const QString &caption);

    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source) { m_source = source.trimmed(); }
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    QVariant wert() const override;
    void setWert(const QVariant &wert);

    virtual bool Valid();
    std::function<bool()> zusatzValid;

signals:
    void interaktivGeaendert();
    void programmatischGeaendert();
    void bestaetigt();

private:
    bool logisch() const;
    QString m_source;
    bool m_imSchreiben = false;
};

// An edit box for texts of several lines (memo fields). The text is stored
// when the box is left; Tab leaves it. Ctrl+Enter (key code 10) runs the
// right-click action, which the form fills (`rechtsklick`, most append text
// modules chosen in a selection form); without one a right click shows the
// usual edit menu.
class getmemo : public QPlainTextEdit, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
    Q_PROPERTY(bool pflichtfeld MEMBER pflichtfeld)
public:
    explicit getmemo(QWidget *parent = nullptr);
    bool pflichtfeld = false;

    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source) { m_source = source.trimmed(); }
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    // The text with the line ends the stored text has (CR LF when it has none).
    QVariant wert() const override;
    void setWert(const QVariant &wert);

    // The right-click action of the instance.
    std::function<void()> rechtsklick;
    virtual void RightClick();
    virtual bool Valid();
    std::function<bool()> zusatzValid;

signals:
    void interaktivGeaendert();
    void programmatischGeaendert();
    void bestaetigt();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    QString m_source;
    QString m_zeilenende = QStringLiteral("\r\n");
    bool m_imSchreiben = false;
};

// A spinner for numbers (format flag K: the text is selected on entry). The
// value is stored when the spinner is left or Enter is pressed.
class getspinner : public QDoubleSpinBox, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
public:
    explicit getspinner(QWidget *parent = nullptr);

    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source);
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    QVariant wert() const override { return value(); }
    void setWert(const QVariant &wert);

    virtual bool Valid();
    std::function<bool()> zusatzValid;

signals:
    void interaktivGeaendert();
    void programmatischGeaendert();
    void bestaetigt();

protected:
    getspinner(QWidget *parent, double von, double bis);
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    QString m_source;
    bool m_imSchreiben = false;
    bool m_programm = false;
};

// A year 1900 to 2100 (mask "####"); the form sets the value.
class getspnjahr : public getspinner {
    Q_OBJECT
public:
    explicit getspnjahr(QWidget *parent = nullptr);
};

// A month number 1 to 12 (mask "99").
class getspnmonat : public getspinner {
    Q_OBJECT
public:
    explicit getspnmonat(QWidget *parent = nullptr);
};

// An option group of two buttons "Option1" and "Option2" (each with the
// colour init); the value is the position of the chosen button (1 or 2; 0
// none), 1 when created. A click by the user confirms it.
class getoption : public QWidget, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
public:
    explicit getoption(QWidget *parent = nullptr);

    QAbstractButton *button(int position) const; // counted from 1
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }
    // Adds a button with its caption as stored; answers its position.
    int buttonHinzufuegen(const QString &caption);
    void setCaption(int position, const QString &caption);

    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source) { m_source = source.trimmed(); }
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    QVariant wert() const override;
    void setWert(const QVariant &wert);

    virtual bool Valid();
    std::function<bool()> zusatzValid;

signals:
    void interaktivGeaendert();
    void programmatischGeaendert();
    void bestaetigt();

protected:
    getoption(QWidget *parent, bool grafisch);

private:
    QButtonGroup *m_gruppe = nullptr;
    QList<QAbstractButton *> m_buttons;
    QString m_source;
    bool m_grafisch = false;
    bool m_imSchreiben = false;
};

// The option group with both buttons drawn as push buttons.
class getoptgrafik : public getoption {
    Q_OBJECT
public:
    explicit getoptgrafik(QWidget *parent = nullptr);
};

// A grid without columns of its own (the form defines them), without record
// and delete marks, rows 16 pixels high.
class getgrid : public QTableWidget {
    Q_OBJECT
public:
    explicit getgrid(QWidget *parent = nullptr);
};
