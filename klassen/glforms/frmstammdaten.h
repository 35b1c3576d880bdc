#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "platform/db/result.h"

#include <functional>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;

// The record card: shows one record of its main table (InitialSelectedAlias)
// at a time and offers the record verbs new, save, discard, delete and first,
// previous, next, last. It keeps the button flags that the toolbar and the
// "Datenbank" menu mirror, asks before unsaved changes are lost ("Wollen Sie
// die geänderten Daten speichern ?"), checks that every key field is filled
// before it saves, and saves or reverts all its writable tables (UpdateTables)
// together in one transaction.
//
// Controls of the card may carry the marks lKeyFeld (enabled only while a new
// record is entered; must not be empty on save) and lSuchFeld (disabled
// meanwhile), Q_PROPERTYs read by name. Only controls placed directly on the
// form take part (the paged card adds those on its pages).
//
// Modes handed over by the caller in setting `stammdatenmodus`: "N" Init does
// not position the table (the derived form's unmodal starts the new record),
// "1" opens with a new record (Ctrl+N into the keyboard buffer), "3" with the
// delete question (Ctrl+L). The card sets "0" after save, discard, delete and
// closing.
//
// Hooks (no behaviour of their own, true): CursorFuellen, CursorLoeschen,
// PosRequery, LoeschenTesten, F3SucheEin. A derived form extends Neu,
// Speichern, testen, Loeschen, Verwerfen and unmodal by calling the card's
// version first and going on only when it answered true.
class frmstammdaten : public frmbasisform {
    Q_OBJECT

    Q_PROPERTY(bool lKopierenButtonEnabled MEMBER lKopierenButtonEnabled)
    Q_PROPERTY(bool lDruckenButtonEnabled MEMBER lDruckenButtonEnabled)
    Q_PROPERTY(bool lGeaendert MEMBER lGeaendert)
    Q_PROPERTY(bool ModusNeu MEMBER ModusNeu)
    Q_PROPERTY(QStringList UpdateTables MEMBER UpdateTables)
    Q_PROPERTY(bool cursorfuellenininit MEMBER cursorfuellenininit)

public:
    explicit frmstammdaten(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdaten() override;

    // ---- properties
    // Whether the form offers copy or print at all: the verbs switch
    // lKopierenButton / lDruckenButton on only when these are true.
    bool lKopierenButtonEnabled = false;
    bool lDruckenButtonEnabled = false;
    // Change mark: set by Neu and by derived forms that change rows the change
    // test cannot see; cleared by a successful save and by discard.
    bool lGeaendert = false;
    // The current row is a new record not yet saved.
    bool ModusNeu = false;
    // The member names of the data environment's cursor objects that are not
    // read-only, collected by Init: what save and revert work on.
    QStringList UpdateTables;
    // Whether Init calls CursorFuellen.
    bool cursorfuellenininit = true;

    // ---- members
    // The caption "Suchen", the navigation combo, a sunken line, the mode
    // label ("neu", "ändern" or empty; visible only with setting
    // `modusändernneu` "1").
    QLabel *Labfuehrungstext1 = nullptr;
    QComboBox *getcboSuch = nullptr;
    QFrame *Lin3d1 = nullptr;
    QLabel *labAendernNeu = nullptr;
    // Puts a navigation combo of the form's own in place of the plain one (the
    // old one is deleted). The card moves its current row with the record
    // verbs; a pick in it (activated) runs getcboSuchValid; entering it runs
    // getcboSuchWhen first. Choosing a row moves the main table: that is the
    // combo's own work.
    void setGetcboSuch(QComboBox *combo);

    // The key for Init: the record the card opens on (empty: the first).
    void setInitSchluessel(const QVariant &schluessel) { m_initSchluessel = schluessel; }
    QVariant initSchluessel() const { return m_initSchluessel; }

    // The main table (nullptr while it is not open).
    vz::db::Cursor *hauptTabelle() const;

    std::optional<QStringList> updateTables() const override { return UpdateTables; }

    // ---- steps
    bool Init() override;
    void Activate() override;
    void Deactivate() override;
    bool QueryUnload() override;
    bool Verlassen() override;

    // ---- verbs (false: refused or nothing done)
    Q_INVOKABLE virtual bool ErsterSatz();
    Q_INVOKABLE virtual bool LetzterSatz();
    Q_INVOKABLE virtual bool NaechsterSatz();
    Q_INVOKABLE virtual bool VorherigerSatz();
    // A new blank record (after the save question).
    Q_INVOKABLE virtual bool Neu();
    // Key check and save of all UpdateTables; true also without full rights,
    // when nothing is done.
    Q_INVOKABLE virtual bool Speichern();
    // Reverts all UpdateTables.
    Q_INVOKABLE virtual bool Verwerfen();
    // Deletes the current record after the question. False when refused or
    // when the deletion could not be saved: the card then stays on the record,
    // which is no longer marked deleted.
    Q_INVOKABLE virtual bool Loeschen();

    // The change test: unsaved changes exist.
    Q_INVOKABLE virtual bool geaendert();
    // The save question before a verb leaves the record; true: the caller may
    // go on. With plAusWhenValid unsaved changes give the message "Sie müssen
    // erst die geänderten Daten speichern !" instead of the question.
    Q_INVOKABLE virtual bool geaendertspeichern(bool plAusWhenValid = false);
    // Every key field must hold a value.
    Q_INVOKABLE virtual bool testen();
    // Stores the focused control's value into its bound field.
    Q_INVOKABLE virtual bool feldspeichern();
    // Releases all hot keys (F3 included) and sets the mouse pointer back.
    Q_INVOKABLE virtual void f3sucheaus();

    // The navigation combo's steps.
    virtual bool getcboSuchWhen();
    virtual void getcboSuchValid();

    // ---- hooks
    Q_INVOKABLE virtual bool CursorFuellen() { return true; }
    Q_INVOKABLE virtual bool CursorLoeschen() { return true; }
    Q_INVOKABLE virtual bool PosRequery() { return true; }
    Q_INVOKABLE virtual bool LoeschenTesten() { return true; }
    Q_INVOKABLE virtual bool F3SucheEin() { return true; }

protected:
    // The key fields and search fields that take part in the verbs, in control
    // order. The card: those placed directly on the form.
    virtual QList<QWidget *> schluesselfelder() const;
    virtual QList<QWidget *> suchfelder() const;
    // Key fields enabled and search fields disabled (neu), or back.
    void felderFuerNeu(bool neu);
    // Whether the verbs keep ModusNeu, and whether Speichern resets
    // StammdatenModus (the paged card does neither).
    virtual bool fuehrtModusNeu() const { return true; }
    virtual bool speichernSetztModus() const { return true; }
    // The steps Neu runs between the flags and the blank row (the paged card
    // makes its first page active there).
    virtual void neuFokus();

    // The mode label: "neu", "ändern" or empty.
    void modusAnzeigen(const QString &text);
    // The flags of an empty table: only new on.
    void leereTabelleFlags();
    // Navigation, new, delete on; copy and print as enabled.
    void satzFlags();
    static void stammdatenModus(const QString &wert);
    // For a derived card that writes its tables itself. After its save
    // committed: browsing flags, key fields disabled, no change mark, the mode
    // "ändern", the current row read again.
    void gespeichertAnzeigen();
    // Before it deletes: whether the current record may go (write mode, a
    // saved row, LoeschenTesten) and the user confirms the delete question.
    bool loeschenBestaetigt(bool neuerSatz);
    // Before it deletes the current record: the record to show afterwards, the
    // previous one (0: the first); the card stays on the current record.
    qint64 satzNachLoeschen();
    // Puts the main table on the record of `schluessel` under tag `tag` (the
    // table keeps that order). False when there is none or the seek was
    // refused (said): the table goes back to the record it stood on.
    bool satzSuchen(const QString &tag, const QVariant &schluessel);
    // After its deletion committed: its buffered edits reverted, the record
    // `danach` (0: the first) current, the flags of a table with or without
    // rows and the mode label, StammdatenModus "0". The hooks and the refresh
    // are the caller's.
    void geloeschtAnzeigen(qint64 danach);

    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // A move of the main table after the save question: the step, then the
    // search combo's new row from its current row and count, the hooks and a
    // refresh. False when the question or the step refused.
    bool satzBewegen(const std::function<vz::db::Status(vz::db::Cursor &)> &schritt,
                     const std::function<int(int aktuell, int anzahl)> &suchZeile);
    bool loeschenSpeichern();

    QVariant m_initSchluessel;
};
