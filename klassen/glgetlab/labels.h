#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace vz::kl {

// What the caption labels share: the caption as stored ("\<" marks the access
// key, see zugriffstaste). The access key puts the focus on the control that
// follows the label in tab order and can take it at that moment, unless the
// form gives the label a buddy of its own (QLabel::setBuddy).
class Beschriftung : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Beschriftung(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    bool event(QEvent *e) override;

private:
    QString m_caption;
};

} // namespace vz::kl

// The caption in front of a field ("Label1"); its colours are its own (black
// text on the form's background), not the system scheme's.
class labfuehrungstext : public vz::kl::Beschriftung {
    Q_OBJECT
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor disabledForeColor READ disabledForeColor WRITE setDisabledForeColor)
public:
    explicit labfuehrungstext(QWidget *parent = nullptr);
    labfuehrungstext(const QString &caption, QWidget *parent);

    QColor foreColor() const;
    void setForeColor(const QColor &farbe);
    QColor disabledForeColor() const;
    void setDisabledForeColor(const QColor &farbe);
};

// A title ("Label1").
class labmenuetext : public vz::kl::Beschriftung {
    Q_OBJECT
public:
    explicit labmenuetext(QWidget *parent = nullptr);
};

// The caption of a frame (" Label1 "): drawn on the form's background, so
// that it interrupts the frame line of the box3d it is placed on.
class labrahmentext : public vz::kl::Beschriftung {
    Q_OBJECT
public:
    explicit labrahmentext(QWidget *parent = nullptr);
    labrahmentext(const QString &caption, QWidget *parent);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void formhintergrund();
};

// The mode label of the master-data forms ("Modus"). The forms set its caption
// to textneu, textkopie, textaendern or "". With the setting ModusÄndernNeu
// "1" it is placed 60 pixels left of the form's right edge when created;
// otherwise it stays invisible for the life of the form, whatever the form
// sets.
class labaendernneu : public vz::kl::Beschriftung {
    Q_OBJECT
    Q_PROPERTY(QString textaendern MEMBER textaendern)
    Q_PROPERTY(QString textneu MEMBER textneu)
    Q_PROPERTY(QString textkopie MEMBER textkopie)
public:
    explicit labaendernneu(QWidget *parent = nullptr);

    QString textaendern = QStringLiteral("ändern");
    QString textneu = QStringLiteral("neu");
    QString textkopie = QStringLiteral("kopieren");

    void setVisible(bool sichtbar) override;
    bool wirdGezeigt() const { return m_zeigen; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void platzieren();
    bool m_zeigen = false;
    bool m_platziert = false;
};

// An item of a start mask ("Label1", pointing-hand pointer). `stufe` 1 is an
// item on the start mask, 2 an item of a second-level panel, 3 of a
// third-level panel; `menue` names the class of the flyout panel it opens
// (empty: none, the instance has a Click of its own). A disabled item is drawn
// in startmaskeGesperrtFarbe without an etched shadow, whatever the style.
//
// It works with the start mask of the main window, the widget named
// "Startmaske" above it, through names: its panels "Menue2" and "Menue3"
// (present only while open; a panel's class is its class name, or its
// property "klasse" when it has one), its connector lines "linAuswahl" and
// "linAuswahl2", and its invokable operations
// Menue1_MouseMove(QString klasse, int top, int height) and
// Menue2_MouseMove(QString klasse, int top, int height, int left).
class labstartmaske : public vz::kl::Beschriftung {
    Q_OBJECT
    Q_PROPERTY(int stufe MEMBER stufe)
    Q_PROPERTY(QString menue MEMBER menue)
public:
    explicit labstartmaske(QWidget *parent = nullptr);

    int stufe = 1;
    QString menue;

    // A mouse move over the item (only while enabled): bold caption, closes
    // the panels of other groups, opens its own.
    void mausBewegt();
    // The mouse left the item: normal caption.
    void mausVerlassen();
    // The click: with a `menue`, leads the mouse pointer into the open panel
    // of the next level (20 pixels right of and below its top-left corner).
    virtual void Click();

signals:
    void geklickt();

protected:
    void enterEvent(QEnterEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QWidget *startmaskeSuchen() const;
    void fett(bool ja);
};
