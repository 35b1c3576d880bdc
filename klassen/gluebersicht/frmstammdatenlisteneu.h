#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QStringList>
#include <QVariant>

class box3d;
class gettext30;
class getnummer;
class labaendernneu;
class labfuehrungstext;
class labrahmentext;
class olelistbox;

// The modal editor of a small master table whose rows are a number and a
// description (maintenance kinds, status values, apportionment objects, ...):
// all rows in a list ("Alle"), the selected row's fields beside it
// ("Details"), bound directly to the table, so the row is edited in place. A
// search field above the list jumps to a row by number (digits) or by the
// beginning of its description. The record toolbar tbStammdaten drives the
// verbs first, previous, next, last, new, save, discard, delete; F10 saves.
//
// A derived form sets the table (its data environment's initially selected
// alias, with index tags alias + "_1" on the number and, for lSortAlpha,
// alias + "_2" on the description), binds getNr and getBez to its fields,
// adds its own fields and may supply CursorFuellen (fill the extra fields of
// the selected row), CursorLoeschen (clear them for a new row) and
// LoeschenTesten (refuse a deletion).
//
// List rows: column 1 the number (a text number as stored, a numeric one
// right-aligned in 10 places without decimals), column 2 the row text
// (zeiletext). A saved new row is inserted at its sorted place; only Init
// and Verwerfen rebuild the list. After every save ToAwKey holds the number
// of the current row.
//
// A deletion leaves the list only once it is saved; a deletion that cannot be
// saved keeps the row and answers false. Saves and deletions are mirrored to
// the web database (setting `Webauftrag` "1") after they were saved.
class frmstammdatenlisteneu : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString feldnr MEMBER feldnr)
    Q_PROPERTY(QString feldbez MEMBER feldbez)
    Q_PROPERTY(QString feldbez2 MEMBER feldbez2)
    Q_PROPERTY(bool lSortAlpha MEMBER lSortAlpha)
    Q_PROPERTY(QStringList UpdateTables MEMBER UpdateTables)
    Q_PROPERTY(bool lKopierenButtonEnabled MEMBER lKopierenButtonEnabled)
    Q_PROPERTY(bool lDruckenButtonEnabled MEMBER lDruckenButtonEnabled)
    Q_PROPERTY(bool lGeaendert MEMBER lGeaendert)

public:
    explicit frmstammdatenlisteneu(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdatenlisteneu() override;

    // ---- properties
    // The number field; empty at Init: the alias followed by "_nr".
    QString feldnr;
    QString feldbez = QStringLiteral("bez");
    QString feldbez2;
    bool lSortAlpha = false;
    // The member names of the data environment's cursor objects that begin
    // with "Cursor" and are not read-only (filled at Init).
    QStringList UpdateTables;
    bool lKopierenButtonEnabled = false;
    bool lDruckenButtonEnabled = false;
    bool lGeaendert = false;

    // ---- members
    box3d *Box3d2 = nullptr;
    box3d *Box3d1 = nullptr;
    labrahmentext *Labrahmentext1 = nullptr;
    labrahmentext *Labrahmentext2 = nullptr;
    getnummer *getNr = nullptr;
    gettext30 *getBez = nullptr;
    gettext30 *getSuchfeld = nullptr;
    labaendernneu *labAendernNeu = nullptr;
    labfuehrungstext *Labfuehrungstext1 = nullptr;
    labfuehrungstext *Labfuehrungstext2 = nullptr;
    olelistbox *oleListbox = nullptr;

    // The main table (nullptr while it is not open).
    vz::db::Cursor *hauptTabelle() const;
    // Whether a new row is being entered (lNeuButton off after Neu).
    bool neueZeile() const { return !lNeuButton; }

    // ---- steps
    bool Init() override;
    void Activate() override;
    bool QueryUnload() override;
    std::optional<QStringList> updateTables() const override { return UpdateTables; }

    // ---- verbs
    Q_INVOKABLE virtual bool ErsterSatz();
    Q_INVOKABLE virtual bool VorherigerSatz();
    Q_INVOKABLE virtual bool NaechsterSatz();
    Q_INVOKABLE virtual bool LetzterSatz();
    Q_INVOKABLE virtual bool Neu();
    Q_INVOKABLE virtual bool Speichern();
    Q_INVOKABLE virtual bool Verwerfen();
    Q_INVOKABLE virtual bool Loeschen();

    Q_INVOKABLE virtual bool geaendert();
    Q_INVOKABLE virtual bool geaendertspeichern(bool plAusWhenValid = false);
    Q_INVOKABLE virtual bool testen();
    Q_INVOKABLE virtual bool feldspeichern();

    // Rebuilds the list from the table and selects its first row.
    Q_INVOKABLE void listboxfuellen();
    // The row text: the trimmed description, with a second description
    // ", " and its text.
    QString zeiletext() const;

    // ---- the members' steps
    // After getBez was left: the selected row's text from the fields.
    void getBezValid();
    // Each keystroke in the search field.
    void getSuchfeldInteractiveChange();
    // The list's Click (Change raises it too).
    void oleListboxClick();
    // Makes a list row current and raises its Click.
    void zeileWaehlen(int zeile);

    // ---- hooks
    Q_INVOKABLE virtual bool CursorFuellen() { return true; }
    Q_INVOKABLE virtual bool CursorLoeschen() { return true; }
    Q_INVOKABLE virtual bool LoeschenTesten() { return true; }

protected:
    // The list text of the current row of the main table.
    QString listenzeile() const;
    // The number of the current row as the list shows it in column 1.
    QString nummerText(const QVariant &nummer) const;
    // Whether the number field is numeric.
    bool numerischeNummer() const;
    // The number of a list row as a value of the number field.
    QVariant zeilennummer(int zeile) const;
    // Seeks a number under the number tag; false when not found.
    bool nummerSuchen(const QVariant &nummer);
    // The value sought under the number tag for a number: the number itself;
    // a table whose number tag leads with a kind puts the kind before it.
    virtual QVariant suchwert(const QVariant &nummer) const { return nummer; }
    // The key-field controls in control order.
    QList<QWidget *> schluesselfelder() const;
    void schluesselfelderAn(bool an);
    void listeUndSucheAn(bool an);
    void modusAnzeigen(const QString &text);
    void satzFlags();
    void leereFlags();
    QString nummernTag() const;

private:
    void webSpiegelnNachSpeichern(bool neu, const QVariant &nummer);
    int m_letzteZeile = -1;
};
