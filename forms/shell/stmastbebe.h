#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class getkontroll;
class getmemo;
class getnumerisch6;
class gettext30;
class labfuehrungstext;
class saytext;

namespace vz::db {
class Cursor;
}

// Form stmastbebe, "Maskensteuerung Details": one control line of the
// screen settings that stmastbe edits, a row of its working cursor curMast,
// changed in place. It runs in stmastbe's open tables (setUebersicht with
// stmastbe) and finds the line by the object name it is given (trimmed, in
// capitals); when curMast already stands on a line of that name, that line
// is the one edited (a mask may name a control twice). A name curMast does
// not hold gives "Fehler beim Lesen der curMast. Das Programm kann nicht
// fortgesetzt werden!" and the form does not open.
//
// "Weiter" ("OK" with setting `Sprache` "E") writes every field into the line
// and closes; a tool tip typed over several lines is kept as one line (line
// breaks become blanks), since a control line cannot hold a break. A text
// holding ";" or a line longer than the memo line width is refused with its
// message and the form stays open (such a line could not be read back).
// "Abbrechen" and Escape close without a change and without a question.
class stmastbebe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stmastbebe(const QString &objektname, QWidget *parent = nullptr);
    ~stmastbebe() override;

    labfuehrungstext *labObjekt = nullptr;
    saytext *getObjektname = nullptr;
    getkontroll *chkEnabled = nullptr;
    getkontroll *chkVisible = nullptr;
    getkontroll *chkTabstop = nullptr;
    getkontroll *chkPflicht = nullptr;
    labfuehrungstext *labX = nullptr;
    getnumerisch6 *getX = nullptr;
    labfuehrungstext *labY = nullptr;
    getnumerisch6 *getY = nullptr;
    labfuehrungstext *labDefault = nullptr;
    gettext30 *getDefault = nullptr;
    labfuehrungstext *labCaption = nullptr;
    gettext30 *getCaption = nullptr;
    labfuehrungstext *labTooltip = nullptr;
    getmemo *edtTooltip = nullptr;
    labfuehrungstext *labBreite = nullptr;
    getnumerisch6 *getBreite = nullptr;
    labfuehrungstext *labHoehe = nullptr;
    getnumerisch6 *getHoehe = nullptr;

    // Finds the line before anything else of the form is set up, so that a
    // name curMast does not hold keeps the form from loading at all.
    bool Load() override;
    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeSpeichern() override;
    // Leaving never asks: "Abbrechen" drops what was typed.
    bool geaendert() override { return false; }

    // Whether "Weiter" wrote the fields into the line.
    bool uebernommen() const { return m_uebernommen; }

private:
    vz::db::Cursor *curMast() const;

    QString m_objektname;
    bool m_uebernommen = false;
};
