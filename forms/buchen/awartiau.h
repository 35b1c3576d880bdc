#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

// The print of a disposition's material lines (`awartiau`): the material issue
// note and, in rent mode, the rent delivery note. It is opened with one
// argument, the value of setting `MaterialEntnahmeschein` (a layout name of the
// lists folder, default "std_artiau") or `MieteLieferschein` (a report
// catalogue key, group in 10 characters and number, default "QLAGER    130":
// the entry's layout, its name as the note's title). It reads the order
// (characters 1 to 20) and the disposition number (21 to 26) from setting
// `Auft_Nr` and clears it, fills curDrucken with one row per material line
// (kinds below 4, in line order) with the disposition's header, and shows the
// layout in the print preview without showing itself. Nothing is written.
class awartiau : public frmbasisform {
    Q_OBJECT

public:
    explicit awartiau(const QString &bericht, QWidget *parent = nullptr);

    // Prints and answers false, so that the form never shows.
    bool Init() override;
    // Whether the last run put a note into the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_bericht;
    bool m_gedruckt = false;
};

// Enters `awartiau` in the table of forms (the material booking opens it).
void awartiauAnmelden();
