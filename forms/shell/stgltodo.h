#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class cmdbutton;
class getmemo;
class olelistboxstammdaten9;
namespace vz::kl {
class filterpanel;
}

namespace vz::db {
class Cursor;
}

// Form stgltodo, "Aufgaben": the shared task list (table gltodo) through the
// filter bar suchengltodo, which opens on "in Bearbeitung". The list shows
// per task: a mark for priority "hoch", subject, gruppe2, creation day,
// gruppe, percent done, priority ("niedrig", "normal", "hoch"), the assignee
// (30 characters), the creator and the number (10 characters, the key);
// hidden: the priority digit and the creation day as yyyymmdd, by which the
// priority and day columns sort. Under the list the description of the
// selected task is shown read only. The yearly reminder without a number
// (0) is never listed.
//
// "Neu" and "Bearbeiten" (a double click) open stgltodobe; a new task is
// appended as the last row and selected, an edited row is shown anew.
// "Löschen" asks and deletes; the selection stays at the same place of the
// list (the new last row when the last one went).
//
// "Drucken" shows the layout ".\listen\gl_todo.frx" (a path relative to the
// working folder) over the listed tasks in the preview, sorted as the list
// is; "Exportieren" hands the same rows to the export dialog.
//
// Parameters (setParameter): picker mode, search mode and text (the latter
// two are accepted and not used). In picker mode "Auswahl" and a double click
// leave the numbers of the selected rows, 10 characters each, right-aligned,
// in ToAwKey; the print button is hidden. When ToAwKey holds a task number as
// the form opens, that task is edited at once in the detail and the list
// never shows.
class stgltodo : public frmstammdaten9 {
    Q_OBJECT

public:
    // The list's columns.
    enum Spalte {
        SpMarke = 1,
        SpBetreff,
        SpGruppe2,
        SpVondatum,
        SpGruppe,
        SpErledigt,
        SpPrior,
        SpAnUser,
        SpVonUser,
        SpNummer,
        SpPriorZiffer,
        SpDatumSortierung
    };

    explicit stgltodo(QWidget *parent = nullptr);
    ~stgltodo() override;

    vz::kl::filterpanel *Suchengltodo1 = nullptr;
    olelistboxstammdaten9 *oleListbox = nullptr;
    getmemo *edtText = nullptr;
    cmdbutton *butExportieren = nullptr;

    bool Init() override;
    bool MaskeFuellen(const QString &pcModus) override;
    Q_INVOKABLE bool Loeschen() override;
    Q_INVOKABLE bool Drucken(bool drucker = false) override;
    Q_INVOKABLE bool Exportieren();

    // The layout of the print and the export.
    static QString layoutDatei() { return QStringLiteral(".\\listen\\gl_todo.frx"); }

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    // Fills curDrucken with the listed tasks in the list's order; false when
    // there are none (said) or the rows cannot be read (reported).
    bool druckcursorFuellen();
    QString zeilentext(const vz::db::Cursor &c) const;
    void zeileSchreiben(int zeile, const vz::db::Cursor &c);
    void vorschauZeigen();
    void vorSortierung(int spalte);
};

// Opens the task list modally with its parameters (see stgltodo).
void stgltodoOeffnen(bool plAuswahl = false, std::optional<int> pnModus = std::nullopt, const QString &pcSuchen = {});
