#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class getbic;
class geteingabefeld;
class gettext30;
class labfuehrungstext;

// Form stbankbe, "Bank": the detail of the overview stbank. Mode "B" edits
// the bank the overview stands on (bank code and id stay closed), mode "N"
// a new bank: its bank code ("BLZ", 8 digits) is typed, and the id shown is
// the highest id stored under that code plus 1 (1 for the first). The id is
// taken again inside the save's transaction under the number lock of the
// bank code, so two workstations adding a bank under one code at once get
// two ids; the one saved may be higher than the one shown.
//
// Before saving: a bank code of 8 digits ("Die Bankleitzahl muss 8 Stellen
// haben!"), a name ("Bitte Füllen Sie das Feld Bezeichnung aus!") and a BIC
// that is empty or has 8 or 11 characters (the check of getbic).
class stbankbe : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit stbankbe(QWidget *parent = nullptr);
    ~stbankbe() override;

    geteingabefeld *getId = nullptr;
    gettext30 *getKbez = nullptr;
    geteingabefeld *getPlz = nullptr;
    gettext30 *getOrt = nullptr;
    getbic *getBic = nullptr;

    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;
    bool Verwerfen() override;

    // The id proposed for a bank code: the highest stored + 1; 0 after a
    // message when the table cannot be read.
    qint64 neueId(qint64 blz);

private:
    qint64 blz() const;
    bool m_angehaengt = false;
};
