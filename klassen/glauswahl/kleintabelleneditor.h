#pragma once

#include "klassen/glforms/frmstammdaten.h"

#include <QVariant>

class box3d;
class getnummer;
class gettext30;
class labfuehrungstext;
class labrahmentext;

namespace vz::kl {

// What the grid and the list editor of a small table share. The table is the
// form's main table (InitialSelectedAlias); its rows are a number, the key
// field named after the table with "_nr" (abam_nr), and a description, the
// field `feldbez` ("bez"). The form shows all rows in a frame " Alle ", the
// current row's number and description in a frame " Details ", and a search
// field that jumps to a row by the start of its number or description.
//
// The record verbs, the save question and the key check are those of the
// record card: the editors are cards whose list of rows and search field are
// search fields of the card (disabled while a new row is entered). On top of
// the card a new row is refused when its number is already taken ("Diese
// Nummer ist bereits angelegt !"), compared over the whole number.
//
// getNr and getBez are bound to the number and description fields unless the
// derived form binds them itself. A derived form supplies CursorFuellen (what
// belongs to the shown row) and LoeschenTesten.
class Kleintabelleneditor : public frmstammdaten {
    Q_OBJECT
    Q_PROPERTY(QString feldbez MEMBER feldbez)
    Q_PROPERTY(QString feldnr MEMBER feldnr)

public:
    explicit Kleintabelleneditor(const QString &formName, QWidget *parent = nullptr);
    ~Kleintabelleneditor() override;

    // The name of the description field.
    QString feldbez = QStringLiteral("bez");
    // The name of the number field; empty: the table's name with "_nr" (a
    // table whose key is named otherwise, ortsteil with orts_nr, names it).
    QString feldnr;

    // ---- members
    box3d *Box3d2 = nullptr;
    box3d *Box3d1 = nullptr;
    labrahmentext *Labrahmentext1 = nullptr; // " Alle "
    labrahmentext *Labrahmentext2 = nullptr; // " Details "
    labfuehrungstext *Nummer = nullptr;      // "Nummer"
    getnummer *getNr = nullptr;
    gettext30 *getBez = nullptr;
    gettext30 *getSuchfeld = nullptr;

    // The number field of the table (feldnr, else "abam_nr" for abam).
    QString nummernfeld() const;
    // Whether the number field holds a number (else it is a text).
    bool nummerIstZahl() const;
    // The first (number) and second (description) tag of the table; empty
    // when the table has no such tag.
    QString nummernTag() const;
    QString bezeichnungsTag() const;

    bool Init() override;
    bool testen() override;

    // Fills the list of all rows.
    Q_INVOKABLE virtual void listboxfuellen() = 0;

protected:
    // The number as the list shows it: a text as stored, a number right-
    // aligned in 10 characters.
    QString nummerText(const QVariant &nummer) const;
    // The numeric value of a typed text as VAL() reads it: the number at the
    // start of the text, 0 when there is none ("007" 7, "0" 0, "12a" 12).
    static double zahlwert(const QString &text);
    // What the search field does with its trimmed text.
    virtual void suchen(const QString &text) = 0;
    // The description field was left with a stored entry.
    virtual void bezeichnungBestaetigt() {}

private:
    bool m_gebunden = false;
};

} // namespace vz::kl
