#pragma once

#include "klassen/gluebersicht/frmstammdaten9.h"

class olelistboxstammdaten9;

namespace vz::db {
class Cursor;
}

// Form stmast, "Maskensteuerung": the overview of table `mast`, the screen
// settings of the input forms, one row per form and mask variant, in key
// order (form name, then number). Columns: form name, number, description,
// active; the hidden key column holds `mast_nr` + `mask_nr` with 6 digits,
// the key the detail stmastbe hands back for a new row. "Neu" and
// "Bearbeiten" open stmastbe in mode "N" and "B"; "Löschen" deletes the row
// after the question.
class stmast : public frmstammdaten9 {
    Q_OBJECT

public:
    explicit stmast(QWidget *parent = nullptr);
    ~stmast() override;

    olelistboxstammdaten9 *oleListbox = nullptr;

    bool Init() override;
    bool MaskeFuellen(const QString &pcModus) override;

protected:
    std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name) override;

private:
    QString zeilentext(const vz::db::Cursor &c) const;
    void zeileSchreiben(int zeile, const vz::db::Cursor &c);
};

// Opens the overview of the screen settings modally.
void stmastOeffnen();
