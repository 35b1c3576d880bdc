#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/glutil/glmail.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;
class butweiterabbrechen;
class cmdbutton;
class geteingabefeld;
class getgrid;
class getmemo;

namespace vz::db {
class Session;
}

// An invoice of a mail of the invoice mailing: one line of the memo `anhang`
// of the caller's cursor curEmailHilfe, "<invoice number>-<date yyyymmdd>".
struct glMailRechnung {
    QString zeile;       // the line, trimmed
    QString nummer;      // the invoice number (digits); empty when the line names none
    QDate datum;         // the invoice date; invalid when the line names none
    QStringList dateien; // its PDF files attached to the mail (paths of this machine)
};

// One mail of the list (the cursor curMail of the form): one recipient.
// Texts are kept whole, so an address is never cut.
struct glMailZeile {
    QString key;      // number of the office or customer ("-----" when not found)
    QString key_bez;  // the name shown in the first column
    QString ansprech; // contact person
    QString email;    // the address the mail goes to; a row without one is not sent
    QString email_cc; // copy address
    QString betreff;
    QString anlage;   // the attachments, full paths joined by ","
    QString text;
    // Mode "RG" with curEmailHilfe: the invoices of the row.
    QList<glMailRechnung> rechnungen;
    // After "Versenden": how glMailTo ended for the row (none: not sent).
    std::optional<MailErgebnis> ergebnis;
};

// The e-mail dialog glmailto, "E-Mail Versand": a list of mails, one per
// recipient, whose addresses, subject and text the user checks and changes,
// sent one by one through glMailTo.
//
// The form works in its caller's open tables (datenumgebungImAufrufer): the
// offices `abam`, the customers `kund`, the stored invoice PDFs `rechanla`,
// the invoice register `rechkonr` and, by mode, the cursor curEmailHilfe
// (fields auge_nr, rgart, anhang) or curMailDoks (key, key_bez, ansprech,
// email, anlage). A table the caller has not open the form opens itself (and
// closes again); the text modules `teba` it opens read-only.
//
// The call (aufrufen, before the form runs; without it the mode is "RG",
// subject, text and attachments are empty and the mail way is setting
// `email`): mode ("RG" or empty: invoices; any other: single mails),
// subject, text, attachments (paths joined by ","), kind of recipient ("A"
// office, "K" customer), a record key (kept, not used) and the mail way of
// glMailTo (empty: setting `email`). When `ToAwKey` holds "BEST" as the form
// opens, the mode is "BS" (purchase orders) whatever was passed; the caller
// empties `ToAwKey` afterwards.
//
// The list:
//   "RG" with curEmailHilfe: one row per row of it. Its recipient is the
//     customer auge_nr (rgart "X") or else the office auge_nr; found, the row
//     has its number, name (customers: name1, ", ", name2), contact and
//     addresses by setting `rgmailexternan` / `rgmailinternan` ("1" the
//     contact address `email`, "2" the invoice address `email_rg`, any other
//     `email` with a copy to `email_rg`); not found, the key "-----" and the
//     name "Fehlt !!!" without address (the user may type one). The
//     attachments are the PDFs of its invoice lines: with setting
//     `rgpdfablage` "1" the files "<nr>-RG.PDF" and "<nr>-RG-Anlage.PDF" of
//     the invoice PDF folder (bhMkDirRgPdfAblage; when it has none the list
//     stays empty), each that exists; otherwise the PDF stored in `rechanla`
//     for the invoice's number and date, written as "<line>.pdf" into a
//     temporary folder of the form's own, the file of a later line in front
//     of the earlier ones. Subject "KORVA Vazido Rechnungen", text "Versand
//     der Rechnungen aus KORVA Vazido". A missing PDF leaves the invoice out
//     of the attachments without a word while the list is filled.
//   "RG" without curEmailHilfe: one row per office by name, with its
//     addresses by `rgmailinternan`, the subject "<abam_nr as stored>
//     Abrechnung Vazido " and the text "<abam_nr> ".
//   "BS": one row per row of curMailDoks with its address and no copy, no
//     subject or text; a named file is the attachment from the archive folder
//     (setting `archivpfad`, else `exportpfad`); a missing one gives
//     "Datei nicht vorhanden: " and the path, and the row has no attachment.
//   any other mode: the office ("A") or customer ("K") on which the caller's
//     table stands, then ten rows "weitere E-Mail Adresse" without address,
//     all with the passed attachments, subject and text.
// The first row is selected; the fields "Betreff" (150 characters) and
// "Text" show and change the subject and text of the selected row. In mode
// "BS" the buttons beside them add text modules of the group "STD_BEST".
//
// "Versenden" asks "Sollen die Emails versendet werden?"; on "Ja" every row
// takes the subject and text shown, and each row with an address is sent,
// in list order, with a wait window naming the address; glMailTo reports its
// own failures. In mode "RG" with curEmailHilfe the invoices whose mail went
// out (or was handed to the mail program) with their PDF get `maildat` =
// today and `mailusernr` = the user (`user_nr`) in `rechkonr` (taken
// numbers, tag rechkonr_1), saved with glTableUpdate; the invoices of rows
// without address, of mails that failed or were not sent, and invoices whose
// PDF was missing are not recorded and are named in one message. The form
// then closes, after "Ja" as after "Nein". "Abbrechen" and Escape close it
// without sending. The temporary folder of the invoice PDFs is removed when
// the form closes.
class glmailto : public frmbasisform {
    Q_OBJECT

public:
    explicit glmailto(QWidget *parent = nullptr);
    ~glmailto() override;

    // The seven arguments of the call.
    void aufrufen(const QString &pcModus, const QString &pcBetreff, const QString &pcText, const QString &pcAnlagen,
                  const QString &pcArt, const QString &pcKey, const QString &pcMailart);

    // The mode in force once the form has opened: "RG", "BS" or the mode
    // passed for single mails.
    const QString &modus() const { return m_modus; }
    // The temporary folder holding the invoice PDFs taken from `rechanla`
    // (a path of this machine); empty when the form made none.
    QString tempOrdner() const;

    // The mail list.
    QList<glMailZeile> curMail;

    getgrid *grdMail = nullptr;
    geteingabefeld *getBetreff = nullptr;
    getmemo *getText = nullptr;
    cmdbutton *cmdTextbausteinBetreff = nullptr;
    cmdbutton *cmdTextbausteinText = nullptr;
    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    // The tables the caller has not open are opened here.
    bool datenumgebungOeffnen() override;
    // Fills the list by the mode.
    bool Init() override;
    void Unload() override;

    // The selected row of the list (-1: none) and selecting one.
    int aktuelleZeile() const;
    void zeileWaehlen(int zeile);

    // "Versenden".
    Q_INVOKABLE void Versenden();
    // The text-module buttons beside "Betreff" and "Text".
    Q_INVOKABLE void TextbausteinBetreff();
    Q_INVOKABLE void TextbausteinText();

private:
    void rechnungenFuellen();
    void aemterFuellen();
    void bestellungenFuellen();
    void einzelnFuellen();
    bool empfaengerFuellen(glMailZeile &zeile, const QString &augeNr, bool kunde);
    void anhaengeAusAblage(glMailZeile &zeile, const QString &ordner);
    void anhaengeAusRechanla(glMailZeile &zeile);
    QString rechanlaDatei(const glMailRechnung &rechnung);
    void listeZeigen();
    void zeileZeigen(int zeile);
    QString textbausteine();
    void versandVermerken();

    QString m_modus = QStringLiteral("RG");
    QString m_betreff;
    QString m_text;
    QString m_anlagen;
    QString m_art;
    QString m_key;
    QString m_mailart; // null: setting `email`
    bool m_mitEmailHilfe = false;
    std::unique_ptr<QTemporaryDir> m_temp;
    bool m_tempFehlgeschlagen = false;
    int m_gezeigt = -1;
    bool m_imFuellen = false;
};

// Runs the dialog in the caller's open tables `sitzung` (nullptr: tables of
// its own), without arguments or with the seven of glmailto::aufrufen.
void glmailtoStarten(const std::shared_ptr<vz::db::Session> &sitzung);
void glmailtoStarten(const std::shared_ptr<vz::db::Session> &sitzung, const QString &pcModus, const QString &pcBetreff,
                     const QString &pcText, const QString &pcAnlagen, const QString &pcArt, const QString &pcKey,
                     const QString &pcMailart);
