#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"

class getbetrag;
class getcboeinheit;
class getcboustc_nr;
class getcombobox;
class getmemo;
class gettext10;
class gettext20;
class labfuehrungstext;
class saytext;
namespace vz::kl {
class suchenfeld;
}

// Form stkarbuebe, "Leistungsverzeichnis": the detail dialog of the service
// catalogue stkarbue, working in the list's tables on the entry the list
// stands on (mode "B") or on a new entry of the list's kind (mode "N"). It
// edits the number ("Nummer", upper case, up to 10 characters, open only for
// a new entry), the description ("Bezeichnung", up to 100 characters,
// required), the long text ("Text"), the unit ("Einheit", every unit of
// `artieinh`), the unit price ("Einzelpreis", four decimals), the VAT code
// ("MwSt"), the group ("Gruppe", the groups of `karbgrup`) and the activity
// ("Tätigkeit"); for the kinds "V", "A" and "L" also the order ("Auftrag"),
// the object ("Objekt") and the position ("Position"), with the offer
// reference shown, never typed.
//
// A new entry's number is proposed as the largest number of the whole
// catalogue read by its leading digits, plus 1 ("1" when the catalogue is
// empty), and may be typed over. A number another entry has is refused with
// "Diese Nummer ist bereits vergeben an:" and that entry's description, the
// mask kept; the check runs inside the save's transaction, so that a number
// another workstation stored meanwhile is refused too. The number of a new entry goes back to the list in ToAwKey. New
// and changed entries are not mirrored to the web database.
class stkarbuebe : public frmstammdatendetail {
    Q_OBJECT
    Q_PROPERTY(QString lvArt MEMBER lvArt)

public:
    explicit stkarbuebe(QWidget *parent = nullptr);
    ~stkarbuebe() override;

    // The kind of the entries (the list's), set before the dialog runs.
    QString lvArt = QStringLiteral("F");

    getmemo *edtText = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getbetrag *getEpreis = nullptr;
    getcboustc_nr *getcboUstc_Nr = nullptr;
    getcombobox *getcboGruppe = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    gettext20 *getAuft_Nr = nullptr;
    gettext20 *getObje_Nr = nullptr;
    gettext10 *getPos = nullptr;
    saytext *getAngebot = nullptr;

    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    bool testen() override;

    // The proposal for a new number; "" after a message when the catalogue
    // cannot be read.
    QString neuenummer();
    // Whether the fields of an order's or object's directory show (kinds
    // "V", "A", "L").
    bool verzeichnisArt() const;

private:
    void gruppenLesen();

    QList<labfuehrungstext *> m_verzeichnisLabels;
};
