#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "platform/db/cursor.h"

#include <QPointer>
#include <QString>

class butweiterabbrechen;
class gettext50;
class getnummer;
class labaendernneu;
class labfuehrungstext;
class lin3d;

// The modal detail dialog of a master-data overview: edits one row of the
// overview's master table in one of three modes, taken from setting
// `StammdatenModus` at Init: "B" edit the current row ("ändern"), "N" a new
// row ("neu"), "K" a copy of the current row ("kopieren"). It works in the
// overview's open tables (setUebersicht), so the row the overview stands on
// is its current row, and it takes the overview's rights (its program name
// and the rights check again).
//
// What a derived detail supplies:
//   - KeyFeld: the expression of the key of the main table's current row;
//   - MaskeFuellen: every field from the current row (key fields disabled);
//   - MaskeInit: empty fields and defaults for a new row; false: the dialog
//     does not open;
//   - MaskeSpeichern: the fields written to the table (a new row appended in
//     mode "N", the current row replaced otherwise), then speichernUndSpiegeln
//     (the save of the overview's tables and, after it, the web mirror of the
//     row) and lGeaendert cleared; false keeps the dialog open;
//   - optionally testen, extending the class's testen.
//
// Speichern (the button "\<Speichern", F10): testen, MaskeSpeichern, in mode
// "N" the key of the new row into ToAwKey, then the dialog closes. Leaving
// with lGeaendert set asks "Wollen Sie die geänderten Daten speichern ?".
// Changes the dialog made to the tables and did not save are thrown away when
// it closes, so that the overview's tables hold nothing of them afterwards.
class frmstammdatendetail : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString KeyFeld MEMBER KeyFeld)
    Q_PROPERTY(QString StammdatenModus MEMBER StammdatenModus)
    Q_PROPERTY(bool lGeaendert MEMBER lGeaendert)

public:
    explicit frmstammdatendetail(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdatendetail() override;

    // ---- properties
    QString KeyFeld;
    // The mode copied from the setting at Init.
    QString StammdatenModus;
    // Change mark: set by the derived form when a field is changed.
    bool lGeaendert = false;
    // Whether a saved row goes to the web database (speichernUndSpiegeln);
    // off for tables the web database does not keep.
    bool lWebSpiegeln = true;

    // ---- members
    labaendernneu *labAendernNeu = nullptr;
    lin3d *Lin3d1 = nullptr;
    getnummer *getNr = nullptr;
    labfuehrungstext *Labfuehrungstext2 = nullptr;
    gettext50 *getBez = nullptr;
    labfuehrungstext *Labfuehrungstext3 = nullptr;
    lin3d *Lin3d2 = nullptr;
    butweiterabbrechen *butSpeichernAbbrechen = nullptr;

    // Makes the dialog work in the overview's open tables and with its rights
    // (call before it runs).
    void setUebersicht(frmbasisform *uebersicht);
    frmbasisform *uebersicht() const { return m_uebersicht.data(); }

    // The main table: the overview's master table (or the dialog's own
    // initially selected alias).
    QString hauptAlias() const;
    vz::db::Cursor *hauptTabelle() const;

    // ---- steps
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    // glFormDaten: the overview's cursor objects, so that the save procedures
    // write the overview's tables.
    QList<glCursorObjekt> cursorObjekte() const override;
    std::optional<QStringList> updateTables() const override;

    // ---- verbs
    Q_INVOKABLE virtual bool Speichern();
    // Throws the dialog's unsaved changes of the tables away and fills the
    // fields again.
    Q_INVOKABLE virtual bool Verwerfen();
    Q_INVOKABLE virtual bool geaendert();
    Q_INVOKABLE virtual bool geaendertspeichern(bool plAusWhenValid = false);
    // Every key field that has a value must not be empty.
    Q_INVOKABLE virtual bool testen();

    // ---- hooks
    Q_INVOKABLE virtual bool MaskeFuellen();
    Q_INVOKABLE virtual bool MaskeInit() { return true; }
    Q_INVOKABLE virtual bool MaskeSpeichern() { return true; }

    // Saves the overview's tables (glTableUpdate) and, after that succeeded,
    // mirrors the current row of the main table to the web database: an
    // insertion when it was a new row, else an update of the row with its key.
    // False when the save failed (reported; the changes stay buffered).
    bool speichernUndSpiegeln();
    // Sends one statement to the web database (see webspiegel.h); false when
    // there is no connection.
    bool webaktualisieren(const vz::kl::WebAnweisung &anweisung);
    // The new row of mode "N" with `werte`, written into the main table once:
    // after a save that was refused the row is still in the buffer, and the
    // next call writes into it instead of adding another (Verwerfen forgets
    // it).
    vz::db::Status neueZeileSchreiben(const vz::db::RowValues &werte);
    // The save of a detail's fields: in mode "N" the new row with `werte` and
    // `nurNeu` (the key fields), else `werte` into the current row; then
    // speichernUndSpiegeln. False after the message of a refused write or save.
    bool zeileSpeichern(const vz::db::RowValues &werte, const vz::db::RowValues &nurNeu = {});

protected:
    // The key fields of the dialog in control order (lKeyFeld).
    QList<QWidget *> schluesselfelder() const;

private:
    QPointer<frmbasisform> m_uebersicht;
    // Whether the overview's tables held unsaved changes when the dialog began.
    bool m_vorherAenderungen = false;
    // The new row is in the main table's buffer already.
    bool m_neuAngehaengt = false;
};
