#pragma once

#include "forms/berichte/berichtskatalog.h"
#include "klassen/glbericht/oreport.h"
#include "klassen/glforms/frmbasisform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class butabbrechen;
class butauswahl;
class butbearbeiten;
class labfuehrungstext;
class olelistbox;

// The report launcher "Listen / Auswertungen": lists the report groups and
// entries of the catalogue that the logged-in user may see and starts the
// chosen layout of an entry.
//
// Groups (`glregr`, in the order of `pos`) are listed unless the user lacks
// the right to them (the digit of setting `rechteausw` at the group's `byte`
// is "0" or blank; with `keinpasswort` "1" every group is allowed) or, in
// normal mode, the group's `anzeigen` is off. A row shows two blanks and the
// first 28 characters of `bez`. Opening a group (the first showing, a click)
// marks it with the open folder, lists its entries (normal mode: those with
// `anzeigen`; edit mode: all) in the order of `pos`, and opens the first
// one. Opening an entry lists its layouts (glRepoLayouts) with their
// descriptions and names, shows its `info` and the first layout's file. The
// entry list is read afresh at each opening of a group.
//
// Starting a layout (ReportAuswaehlen: "Auswählen", a double click on a
// layout or on an entry, which first opens the entry and so starts its first
// layout) fills the report object oReport from the entry and the layout.
// With a `doform` that parameter form opens with it (glBerichtsformOeffnen;
// the entry's `pdfprint`, `pdfopen` and `pdfpräfix` become the settings of
// the same names first, as the parameter form takes its PDF choices from
// them); an unknown form name is reported. Without a `doform`:
//   - a layout line without a name: "Diesem Bericht ist kein
//     Anwahlprogramm und keine" CR LF "Report-Datei zugeordnet !" (box
//     "Fehler");
//   - a layout name that is not a plain file name is refused;
//   - a layout file that the lists folder lacks (its name found without
//     regard to case): the file, CR and "Die hinterlegte Liste ist nicht
//     vorhanden!";
//   - otherwise the layout runs and its output shows in the preview
//     (vz::kl::berichtsvorschauZeigen). A layout without a parameter form has
//     no rows gathered for it: it runs over one row, a copy of the
//     installation record `info` (as `curDrucken`, and as `curInfo`).
//
// "Bearbeiten" (enabled only while setting `user_admin` is true) starts the
// layout for editing: with a `doform` the parameter form opens with
// `Bearbeiten` true; otherwise the layout file, which is readable text,
// opens in the program that setting `berichtseditor` names (a path, or a
// program found on the search path; none: the desktop's program for the
// file, "xdg-open"), started with the file as its one argument, never
// through a shell. Edit mode (parameter exactly "Ändern") lists hidden groups
// and entries too and hides "Auswählen"; a double click still starts a
// layout normally.
//
// Preselection: when setting `torepokey` is not empty, the launcher lists as
// its only group the one of the key's first 10 characters, and opens the
// entry of the key (characters 11 to 16) when it exists, whatever the rights
// and the visibility say; it empties `torepokey`. An entry with exactly one
// layout is started at once (DirektDruck true) and the launcher closes
// without ever showing. `toawkey` and `toreposeek` pass through untouched.
class glrepo : public frmbasisform {
    Q_OBJECT

public:
    // `pcAendern` exactly "Ändern" opens the launcher in edit mode.
    explicit glrepo(const QString &pcAendern = {}, QWidget *parent = nullptr);
    ~glrepo() override;

    // ---- members
    labfuehrungstext *labGruppen = nullptr;
    olelistbox *getRegrRegr_nr = nullptr; // "Gruppen": "  " + bez, regr_nr (hidden)
    labfuehrungstext *labAuswertungen = nullptr;
    olelistbox *getRepoRepo_nr = nullptr; // "Auswertungen / Statistiken": "  " + bez, repo_nr (hidden)
    labfuehrungstext *labReports = nullptr;
    // "Reports": "  " + description, layout name; hidden: parameter, report
    // key, description
    olelistbox *getReports = nullptr;
    QLabel *labBeschreibung = nullptr; // the entry's info
    QLabel *labReport = nullptr;       // the layout's file
    butauswahl *butAuswaehlen = nullptr;
    butbearbeiten *butBearbeiten = nullptr;
    butabbrechen *butAbbrechen = nullptr;

    // The report object filled before a layout starts.
    oreport oReport;
    // Edit mode.
    bool lAendern = false;

    bool Init() override;

    // ---- methods
    // Opens the group of row `zeile` of the group list: pictures, its entries,
    // the first entry opened.
    Q_INVOKABLE void GruppeOeffnen(int zeile);
    // Fills the entry list with the entries of the selected group.
    Q_INVOKABLE void ListenAuswertungenAnzeigen();
    // Opens the entry of row `zeile` of the entry list: its layouts, its info.
    Q_INVOKABLE void AuswertungOeffnen(int zeile);
    // Starts the selected layout; `bearbeiten` for editing. False when
    // nothing was started.
    Q_INVOKABLE bool ReportAuswaehlen(bool bearbeiten = false);
    // "Bearbeiten".
    Q_INVOKABLE bool Bearbeiten();

    // The group numbers listed, in list order (trimmed).
    QStringList gruppen() const;
    // The entry numbers listed, in list order (trimmed).
    QStringList auswertungen() const;
    // The layouts of the open entry, in list order.
    QList<glRepoLayout> reports() const;

    // ---- services the program installs (tests install their own)
    // Starts the layout editor: the program file and its arguments, as a
    // process without a shell. False when it did not start (the starter has
    // said why). Default: a detached process in the lists folder.
    using Editorstart = std::function<bool(const QString &programm, const QStringList &argumente)>;
    static void setEditorstart(Editorstart start);

private:
    struct Eintrag;

    // The groups by rights and visibility; with `vorwahl` that group alone.
    void gruppenAnzeigen(const std::optional<QString> &vorwahl);
    // The entries of a group by visibility, and `auchRepo_nr` whatever it says.
    void auswertungenFuellen(const QString &regr_nr, const std::optional<QString> &auchRepo_nr);
    bool eintragLesen(const QString &regr_nr, const QString &repo_nr, Eintrag &eintrag);
    void eintragZeigen(const Eintrag &eintrag);
    int zeileVon(const olelistbox *liste, int spalte, const QString &wert) const;
    void layoutZeigen(int zeile);
    bool starten(bool bearbeiten, bool direkt);
    bool direktAusgeben(const QString &datei);
    bool editorStarten(const QString &datei);

    QString m_parameter;
    QString m_gruppe; // the group whose entries are listed
    std::unique_ptr<Eintrag> m_eintrag; // the open entry
};

// Opens the launcher modally (the form runner) with the parameter given.
void glrepoOeffnen(const QString &pcAendern = {});

// The file of a layout name in the lists folder (setting `listenpfad`, the
// name found without regard to case); "" after the message when the name is
// not a plain file name or the file is missing (shown as `gezeigt`, or the
// name, CR and "Die hinterlegte Liste ist nicht vorhanden!").
QString glRepoLayoutDatei(const QString &name, const QString &gezeigt);

// Opens a layout file for editing, as "Bearbeiten" of the launcher does: the
// program of setting `berichtseditor` (none: "xdg-open"), started with the
// file as its one argument, never through a shell (glrepo::setEditorstart
// replaces the start). False after a message when it did not start.
bool glRepoEditorStarten(const QString &datei);

// Runs the layout file over the open tables of `sitzung` and shows it in the
// preview (vz::kl::berichtsvorschauZeigen) under `titel`. With `infoZeile`, or
// when the session has no cursor `curDrucken`, the layout runs over one row,
// a copy of the installation record (as `curDrucken` and `curInfo`).
bool glRepoLayoutAusgeben(const std::shared_ptr<vz::db::Session> &sitzung, const QString &datei, const QString &titel,
                          bool infoZeile, QWidget *eltern);

// A layout of the lists folder printed to the preview over the current data
// session's tables: the layout seam of the procedure libraries
// (glSetLayoutVorschau), which berichteAnmelden installs.
bool glLayoutVorschauZeigen(const QString &layout);
