#pragma once

#include "klassen/glgetlab/getcombobox.h"

#include <QString>
#include <QWidget>

#include <functional>

// A choice of works (table `firm`) in two synchronised combos: by number
// (getcboFirm_nr, bound to column 1, widths "80,250") and by name
// (getcboFirmbez, bound to column 2, widths "250,80"); both values are the
// works number. Both lists begin with "STANDARD" (the works the user is
// entitled to) and "ALLE" (all works), then the works by number or by name.
// Del does not empty them.
//
// The container keeps its lists in the cursors curFirm_nr and curfirmbez
// (fields firm_nr C 10 and bez C 30) of the own form's session, where they
// live as long as the form's tables; they are made when the form has opened
// its tables (at the latest when the container is first shown).
//
// Change handling, when the container is made (on "STANDARD") and on every
// choice of the user in either combo: the other combo shows the same works,
// then cursoruhst is called with the works number blank-padded to 10.
class getcbofirm : public QWidget {
    Q_OBJECT

public:
    // One of the two combos.
    class Combo : public getcombobox {
    public:
        Combo(getcbofirm *behaelter, bool nachNummer);
        void KeyPress(QKeyEvent *) override {}
        // Runs the container's change handling from this combo (forms that
        // set a default works call it after setting the value).
        void InteractiveChange();

    private:
        getcbofirm *m_behaelter;
    };

    explicit getcbofirm(QWidget *parent = nullptr);

    Combo *getcboFirm_nr;
    Combo *getcboFirmbez;

    // Hook: the forms refill their lists for the chosen works (the number
    // padded to 10; "STANDARD  " and "ALLE      " as they stand). The class
    // calls zusatzCursoruhst when the form gave one.
    virtual void cursoruhst(const QString &pcFirm_nr);
    std::function<void(const QString &)> zusatzCursoruhst;

    // Reads the works again into both lists and cursors; the chosen works
    // stays chosen.
    void listenLesen();

private:
    void aenderung(Combo *quelle);
    void cursorsAnlegen();

    QList<QList<QVariant>> m_nachNummer;
    QList<QList<QVariant>> m_nachName;
    bool m_angelegt = false;
};

namespace vz::kl {

// Whether a record of the works `firm_nr` is listed for the works choice
// `wahl` ("STANDARD", "ALLE" or a works number, padded or not): "STANDARD"
// lists the works of the user's works list `liste` (listeEnthaelt), and every
// works when that list begins with "*"; "ALLE" lists every record; a number
// the records of that works.
bool betriebPasst(const QString &wahl, const QString &firm_nr, const QString &liste);

} // namespace vz::kl
