#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class cmddrucken;
class cmdexcel;
class lbsizer;
namespace vz::kl {
class filterpanel;
class gettxtrecherche;
} // namespace vz::kl

// Form stkarbue: the service catalogue (table `karb`) of one kind - "F" fixed
// prices, "V" entries of an order's or object's directory, "A" offer items,
// "L" automatic directory entries. The kind is the text ToAwKey holds when the
// form opens (it is cleared then), "F" when it is empty; the caption is
// "Auftrag /Objekt - LV" for "V" and "A", "Festpreise / LV" otherwise.
//
// The filter bar suchenkarbue ("Alle", "Bezeichnung") fills the working
// cursor curKarb with the entries of the kind, the free-text search narrows
// it, and the list shows one row per entry: number, description on one line,
// unit, price with four decimals (blank when 0), group, offer reference
// (offer as 7 digits, "/", item as 6 digits; empty without offer), order.
//
// "Neu", "Bearbeiten" (Enter, a double click) and the shortcut menu open the
// detail stkarbuebe with the kind in this list's tables; "Löschen" asks and
// deletes every entry of the number (and their list rows), without a check of
// the bookings that name it; with setting `Webauftrag` "1" the deletion is mirrored to the web
// table `karb` after it was stored.
//
// "Drucken" and the print picture button show the layout std_uekarb
// (std_uekarb_lv for "V" and "A") of the lists folder over curDrucken, built
// from the list's rows; the spreadsheet picture button writes curDrucken as a
// spreadsheet file in the folder of setting `tkDatPfad` under a name the user
// confirms and hands it to the spreadsheet program. Order and object numbers
// go whole (20 characters) into both.
//
// With the read right only, "Neu", "Bearbeiten" and "Löschen" stay disabled;
// inside the report program (cExeReport "VR_REPORT") "Drucken" too, after
// every refill of the list. As a picker (setParameter(true)) a double click,
// Enter or "Auswahl" hands the numbers of the selected rows back in ToAwKey,
// joined at their full width.
class stkarbue : public frmstammdaten9 {
    Q_OBJECT
    Q_PROPERTY(QString lvArt MEMBER lvArt)

public:
    // The list's columns.
    enum Spalte { SpNummer = 1, SpBez, SpEinheit, SpPreis, SpGruppe, SpAngebot, SpAuftrag };

    explicit stkarbue(QWidget *parent = nullptr);
    ~stkarbue() override;

    // The kind shown, fixed while the form is open.
    QString lvArt = QStringLiteral("F");

    vz::kl::filterpanel *Suchenkarbue1 = nullptr;
    vz::kl::gettxtrecherche *Gettxtrecherche1 = nullptr;
    lbsizer *Lbsizer1 = nullptr;
    olelistboxstammdaten9 *oleListbox = nullptr;
    cmddrucken *cmdDrucken = nullptr;
    cmdexcel *cmdExcel = nullptr;

    bool Init() override;
    // "A" the rows of curKarb by number, "B" the current row again from its
    // entry, "N" the new entry (Key) appended and made current.
    bool MaskeFuellen(const QString &pcModus) override;
    // Deletes after the question; the row before the deleted one becomes
    // current.
    Q_INVOKABLE bool Loeschen() override;
    Q_INVOKABLE bool Drucken(bool drucker = false) override;
    Q_INVOKABLE bool Excel();
    // "R" the print preview, "E" the spreadsheet file.
    Q_INVOKABLE bool uebersichtdrucken(const QString &pcArt);
    bool uebersichtdrucken() override;
    // The layout of the kind: "std_uekarb_lv" for "V" and "A", else
    // "std_uekarb".
    QString layoutName() const;

    void butAn() override;
    void butAus() override;

protected:
    // The shortcut menu, except inside the report program.
    bool kurzmenueErlaubt() const override;
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;
    // Every entry of the current row's number (the table keeps duplicates).
    QList<qint64> loeschSaetze() override;

private:
    // The list: the columns above.
    frmstammdaten9::Liste listenbeschreibung();
    // A price with four decimals at most, blank when 0.
    QString preistext(double preis) const;
    // curDrucken from the list's rows; false when it cannot be built (reported).
    bool druckcursorBauen();
    // The buttons the rights and the report program keep off.
    void sperren();

    bool m_imBerichtsprogramm = false;
    // Unit and group texts read for one fill.
    QHash<int, QString> m_einheiten;
    QHash<QString, QString> m_gruppen;
};
