#pragma once

#include "forms/berichte/berichtsverwaltung.h"
#include "forms/berichte/layoutdateien.h"
#include "klassen/glforms/frmbasisform.h"

#include <functional>
#include <optional>

class QLabel;
class cmdbutton;
class geteingabefeld;
class getcombobox;
class getkontroll;
class labfuehrungstext;
class olelistbox;
namespace vz::kl {
class filterpanel;
}

// Form strepoue, "Berichte": the administration of the report catalogue. The
// filter panel suchenrepoue fills the entry list (group, number, description,
// kind, parameter, program, key; red when a layout of an "Einfach" or
// "Mehrfach" entry is missing from the lists folder, never for "Sonderformat"
// and the programs AWVBWEIH and AWBUCHUE); the mask shows the selected entry
// with its layout rows (description, name, file date; red without a date).
// File dates come from the listing of the lists folder taken at the last
// filling of the entry list.
//
// The mask edits a copy: nothing reaches `glrepo` before "Speichern" (F10)
// or "Löschen", each written in one level by glTableUpdate
// (vz::berichte::eintragSpeichern, eintraegeLoeschen); a save that fails
// keeps what the mask shows. The group of a loaded entry may change: the save
// moves that entry, refused onto a key another entry has. Changing the entry
// shown with unsaved changes asks "Wollen Sie die Änderung speichern?"; a
// save that fails then keeps the entry shown. The layout rows change only in
// the mask ("Übernehmen", the new-row button, "Entfernen", "..."); a layout
// name with a folder or drive is refused. The layout-file buttons work on the
// selected row (vz::berichte::layoutKopieren, the editor of the launcher,
// druckinfoLoeschen) and "Druckinfo löschen" on the whole folder; the
// new-group button opens glstregr with StammdatenModus "N".
class strepoue : public frmbasisform {
    Q_OBJECT

public:
    // The columns of the entry list.
    enum Spalte { SpGruppe = 1, SpNummer, SpBez, SpArt, SpParameter, SpProgramm, SpSchluessel };
    // The columns of the layout list.
    enum Layoutspalte { LsBez = 1, LsName, LsDatum };

    explicit strepoue(QWidget *parent = nullptr);
    ~strepoue() override;

    vz::kl::filterpanel *Suchenrepoue1 = nullptr;
    olelistbox *lstBerichte = nullptr;
    QLabel *labModus = nullptr;
    geteingabefeld *getRepo_nr = nullptr;
    geteingabefeld *getBez = nullptr;
    getcombobox *cboGruppe = nullptr;
    geteingabefeld *getDoform = nullptr;
    geteingabefeld *getParameter = nullptr;
    getkontroll *chkAnzeigen = nullptr;
    getkontroll *chkPdfprint = nullptr;
    getkontroll *chkPdfopen = nullptr;
    geteingabefeld *getPdfpraefix = nullptr;
    olelistbox *lstLayouts = nullptr;
    geteingabefeld *getLayoutname = nullptr;
    geteingabefeld *getLayoutbez = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butKopieren = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butLoeschen = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    cmdbutton *butUebernehmen = nullptr;
    cmdbutton *butNeueZeile = nullptr;
    cmdbutton *butEntfernen = nullptr;
    cmdbutton *butAuswahl = nullptr;
    cmdbutton *butNeueGruppe = nullptr;
    cmdbutton *butLayoutKopieren = nullptr;
    cmdbutton *butDesigner = nullptr;
    cmdbutton *butBereinigen = nullptr;
    cmdbutton *butAlleBereinigen = nullptr;

    bool Init() override;

    // The host method of the filter panel: the entry list from curRepo.
    Q_INVOKABLE void ListboxFuellen();
    // Shows the entry of the list's selected row.
    Q_INVOKABLE void MaskeFuellen();
    Q_INVOKABLE void Neu();
    Q_INVOKABLE void Kopieren();
    Q_INVOKABLE bool Speichern();
    Q_INVOKABLE bool Loeschen();
    // Another row of the entry list chosen: the change question first.
    Q_INVOKABLE void EintragWaehlen(int zeile);
    // The layout rows.
    Q_INVOKABLE void LayoutZeigen(int zeile);
    Q_INVOKABLE bool Uebernehmen();
    Q_INVOKABLE void NeueZeile();
    Q_INVOKABLE void Entfernen();
    Q_INVOKABLE void Berichtauswahl();
    Q_INVOKABLE void NeueGruppe();
    // The layout files (of the selected layout row; the whole folder).
    Q_INVOKABLE void LayoutKopieren();
    Q_INVOKABLE void Designer();
    Q_INVOKABLE void Bereinigen();
    Q_INVOKABLE void AlleBereinigen();

    // The mask as the save takes it.
    vz::berichte::Eintragsmaske maske() const;
    // Mode "N" (new or copy) and the layout-row mode "Neu".
    bool modusNeu() const { return m_maske.neu; }
    bool zeilenmodusNeu() const { return m_zeilenNeu; }
    bool geaendert() const { return m_geaendert; }
    // The mode shown: "Neu", "Kopieren" or "Bearbeiten".
    QString modusText() const;
    // The layout rows of the mask.
    QList<vz::berichte::Layoutzeile> layoutzeilen() const;

    // ---- what the program asks through dialogs (tests give their own)
    // The layout file chosen for "..." ("" cancelled), starting in the folder.
    std::function<QString(const QString &ordner)> dateiwahl;
    // The name of a layout's copy (nullopt cancelled).
    vz::berichte::Namensfrage namensfrage;

private:
    QString listenordner() const;
    QString ort() const;
    void gruppenLesen();
    void eintragZeigen(const QString &schluessel);
    void maskeLeeren();
    void modusSetzen(bool neu, const QString &text);
    void zeilenmodusSetzen(bool neu);
    void layoutzeileAnfuegen(const vz::berichte::Layoutzeile &z);
    void layoutknoepfeSetzen();
    void bezeichnungsfeldSetzen();
    int zeileVon(const QString &schluessel) const;
    void listeNeuLesen(const QString &auswahl, int position);
    QString gewaehltesLayout() const;
    void geaendertSetzen() { m_geaendert = true; }

    vz::berichte::Eintragsmaske m_maske; // what the mask holds beyond its fields
    vz::berichte::Layoutverzeichnis m_verzeichnis;
    QString m_modusText;
    QString m_gezeigt; // the key of the entry shown ("" none)
    bool m_zeilenNeu = true;
    bool m_geaendert = false;
    bool m_imWechsel = false;
};

// Opens the form modally (the form runner).
void strepoueOeffnen();
