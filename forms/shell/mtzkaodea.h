#pragma once

#include "platform/uiwidgets/widgetformrunner.h"

#include <QList>
#include <QStringList>

class QListWidget;

// The review list of corrected stamps (mt_bzkaodea of the time accounting):
// the caller's texts as a scrolling list in a pop-up area over the main
// window (rows 10 to 30, columns 0 to 60 in character cells), each ticked
// while its flag is true. Choosing an entry (Enter, a double click) toggles
// its tick and its flag; Escape closes the list with the flags as they are.
class mtzkaodea : public vz::ui::DialogForm {
    Q_OBJECT

public:
    mtzkaodea(const QStringList &texte, const QList<bool> &haken, QWidget *parent = nullptr);

    // Chooses entry `bar` (from 1): its tick and flag toggle.
    void waehlen(int bar);
    const QList<bool> &haken() const { return m_haken; }

    QListWidget *liste = nullptr;

private:
    void zeigen(int bar);

    QList<bool> m_haken;
};

// Runs the list through the form runner on the caller's texts and flags; the
// desktop programs install it as the review list (mtSetStempelpruefung).
void mtzkaodeaZeigen(const QStringList &texte, QList<bool> &haken);
