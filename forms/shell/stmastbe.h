#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"
#include "programs/glutil/glmaskensteuerung.h"

#include <QList>

class getkontroll;
class getnumerisch6;
class gettext20;
class labfuehrungstext;
class olelistbox;

namespace vz::db {
class Cursor;
}

// Form stmastbe, "Maskensteuerung Übersicht": one row of table `mast` (a
// form's screen settings for one mask variant) with its header fields and
// the list of its control lines. It is the detail of the overview stmast and
// works in the overview's open tables: mode "B" (setting `StammdatenModus`)
// edits the row the overview stands on, "N" makes a new row.
//
// The control lines are the rows of the working cursor curMast (tags
// curMast_1 on the object name and curMast_2 on y and x, four characters
// each), built anew from the memo each time a row is shown; the list shows
// them sorted by x and then y. A tick in a check cell changes the line at
// once; a double click edits the line in stmastbebe. Nothing reaches the
// table before "Speichern", which writes the memo anew (glMastSchreiben: the
// column comments, the width and height - both 0 become 1010 × 680 for
// "VEPLAN", else 1008 × 616 -, the control lines in the order of curMast_2
// with "Spalte plus" added to y). Lines of other kinds the memo held are not
// written again.
//
// A new row takes the highest `mask_nr` of the whole table + 1; the number is
// taken again when the row is saved, inside the save, so that two
// workstations never save the same number; the key of the new row
// (`mast_nr` + `mask_nr` with 6 digits) goes back in ToAwKey.
//
// Faulty lines of the memo are named when the row is shown and are not in
// the list; saving then asks first, as they would be lost. A line that could
// not be read back (a ";" in a text, longer than the memo line width) keeps
// the save from writing anything.
class stmastbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stmastbe(QWidget *parent = nullptr);
    ~stmastbe() override;

    labfuehrungstext *labForm = nullptr;
    gettext20 *getForm = nullptr;
    getkontroll *chkAktiv = nullptr;
    labfuehrungstext *labBreite = nullptr;
    getnumerisch6 *getBreite = nullptr;
    labfuehrungstext *labHoehe = nullptr;
    getnumerisch6 *getHoehe = nullptr;
    labfuehrungstext *labSpaltePlus = nullptr;
    getnumerisch6 *getSpaltePlus = nullptr;
    olelistbox *lstMaske = nullptr;

    // The list's columns: kind, object name, the four check cells, x, y,
    // default value, label; then the hidden sort key and curMast's record.
    enum Spalte {
        SpTyp = 1,
        SpObjekt,
        SpEnabled,
        SpVisible,
        SpTabstop,
        SpPflicht,
        SpX,
        SpY,
        SpDefault,
        SpCaption,
        SpSortierung,
        SpSatz
    };

    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    void Unload() override;
    // Puts the focus on the description once the form shows.
    bool unmodal() override;

    // The double click: the line of the current list row in stmastbebe.
    Q_INVOKABLE void zeileBearbeiten();

    // The control lines as curMast holds them, in the order of curMast_2.
    QList<MastZeile> steuerzeilen() const;
    vz::db::Cursor *curMast() const;

    // The width and height a row starts with, by its form name.
    static int standardBreite(const QString &form);
    static int standardHoehe(const QString &form);

private:
    bool curMastAnlegen();
    void listeFuellen();
    void zeileZeigen(int zeile);
    bool zeileSuchen(int zeile);
    void checkGeklickt(int zeile, int spalte, int wert);
    int memobreite() const;

    // The faulty lines of the memo shown.
    QList<MastFehler> m_fehler;
};
