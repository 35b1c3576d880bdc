#pragma once

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class labfuehrungstext;
class labstartmaske;
class linmenue;
class lin3d;

namespace vz::kl {

// ---- the flyout classes, by name

// A start-mask item names the flyout it opens by its class name (property
// `menue`); the start masks make the flyout from that name. Every flyout
// class is entered here once; names compare without regard to case.
using FlyoutFabrik = std::function<QWidget *(QWidget *parent)>;
void flyoutAnmelden(const QString &klasse, FlyoutFabrik fabrik);
// A new flyout of the class on `parent`; nullptr for a name nobody entered.
QWidget *flyoutErzeugen(const QString &klasse, QWidget *parent);
bool flyoutBekannt(const QString &klasse);

// Enters the flyouts of the project library (klassen/projekt/
// startmaskeflyouts.h); the start masks call it when they are made. Calling
// it again changes nothing.
void projektFlyoutsAnmelden();

// The maker's home page behind the web link of the start masks.
QString herstellerSeite();

} // namespace vz::kl

// The base of the flyout panels of the start masks: a borderless container of
// start-mask items (class labstartmaske), stacked from the top, with
// separator lines between groups. Its class name, the one the items' `menue`
// name, is its property `klasse`. The panels are made each time they open,
// so a panel reads the settings it shows (display words, file tests) in its
// constructor.
class startmaskeflyout : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString klasse READ klasse CONSTANT)

public:
    // `stufe`: the level of the panel's items (2 in a panel of a main entry,
    // 3 in a panel of a panel's item).
    startmaskeflyout(const QString &klasse, int stufe, QWidget *parent = nullptr);

    QString klasse() const { return m_klasse; }
    int stufe() const { return m_stufe; }

    // An item by its member name; nullptr when the panel has none.
    labstartmaske *eintrag(const QString &name) const;
    // The items, top to bottom.
    QList<labstartmaske *> eintraege() const;

    // The width of every panel.
    static constexpr int breite = 230;

protected:
    // Appends an item: `klick` runs when it is clicked (none: no action of
    // its own); `menue` names the panel it opens (level 2 items only).
    labstartmaske *eintragAnlegen(const QString &name, const QString &caption, std::function<void()> klick,
                                  const QString &menue = QString());
    // Appends a separator line between two groups of items.
    void trenner();

private:
    void groesseAnpassen();

    QString m_klasse;
    int m_stufe;
    int m_unten = 6;
};

// The base of every start mask: the full-window panel laid over the main
// window, behind every form, named "Startmaske" so that the start-mask items
// find it. It holds the frame the start masks share (header band with the
// installation's name, subtitle, user, the navigation column, the web link)
// and the flyout mechanics:
//   - Menue1_MouseMove(klasse, top, height): unless a first-level panel
//     "Menue2" is open, makes a panel of `klasse`, puts the line linAuswahl at
//     the item's bottom (top + height) from x = 36 to the panel's left edge at
//     x = 235, and the panel's top 1 pixel above the line; a panel that would
//     reach below the top of the web link hllabKorva is moved up to end 10
//     pixels above it; line and panel are shown.
//   - Menue2_MouseMove(klasse, top, height, left): unless a second-level
//     panel "Menue3" is open, makes it with the line linAuswahl2 at top +
//     height from left + 1 to the panel's left edge, left + width of Menue2 +
//     20; the panel's top on the line; the same rule against the web link.
// The items close the panels of other groups themselves (labstartmaske).
class startmaskebasis : public QWidget {
    Q_OBJECT

public:
    explicit startmaskebasis(QWidget *parent = nullptr);
    ~startmaskebasis() override;

    // ---- the frame
    QLabel *imgKopf = nullptr;            // header band over the full width
    QLabel *imgNavigation = nullptr;      // background of the entry column
    labfuehrungstext *labKopf = nullptr;  // the installation's name
    labfuehrungstext *Labfuehrungstext1 = nullptr; // subtitle
    labfuehrungstext *labUser = nullptr;  // the logged-in user
    QLabel *hllabKorva = nullptr;         // the maker's web link
    linmenue *linAuswahl = nullptr;       // joins an item to its open first-level panel
    linmenue *linAuswahl2 = nullptr;      // the same for the second level

    // The open panels; nullptr while none is open.
    QWidget *Menue2() const;
    QWidget *Menue3() const;

    Q_INVOKABLE void Menue1_MouseMove(const QString &klasse, int top, int height);
    Q_INVOKABLE void Menue2_MouseMove(const QString &klasse, int top, int height, int left);

    // Closes both panels (an item without a panel does the same).
    void flyoutsSchliessen();

    // Arranges the members over the mask's size (the mask is the main
    // window's central widget, or takes the full size of any other parent).
    // Derived masks arrange their own members after calling it.
    virtual void Resize();

    // A main entry (level 1) below the last one in the entry column, with the
    // panel it opens (`menue`) or its own action (`klick`).
    labstartmaske *hauptEintrag(const QString &name, const QString &caption, const QString &menue,
                                std::function<void()> klick = {});
    // Leaves a gap in the entry column before the next main entry.
    void eintragsLuecke(int pixel = 14);
    // A main entry by its member name.
    labstartmaske *eintrag(const QString &name) const;

    // The x positions of the flyout mechanics.
    static constexpr int linieLinks = 36;
    static constexpr int flyoutLinks = 235;
    static constexpr int kopfHoehe = 96;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Moves a panel up so that it ends 10 pixels above the web link.
    void ueberLinkHalten(QWidget *panel) const;
    void linkGeklickt();

    int m_eintragY;
    QPointer<QWidget> m_fenster;
};
