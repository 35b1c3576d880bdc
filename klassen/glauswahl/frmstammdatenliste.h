#pragma once

#include "klassen/glauswahl/kleintabelleneditor.h"

class labaendernneu;
class olelistbox;

// The list editor of a small table, a modal form: the rows in a two-column
// list (number, description; a number field right-aligned in 10 characters)
// that the form fills from the table and keeps in step itself, sorted by
// description (lSortAlpha) or by number. A click shows the clicked row; the
// mode label shows "ändern" or "neu"; F10 saves. After a save the number of the
// saved row is left in ToAwKey for the form that opened the editor, and a new
// row takes its sorted place in the list.
//
// The search field makes current the first row whose number (a text whose
// value is above zero) or else description begins with the typed text,
// ignoring case; leaving it empties it.
//
// Showing another row (a click, the search field) while the shown row has
// unsaved changes asks the save question first, as every verb that leaves a
// row does; Abbrechen keeps the row.
class frmstammdatenliste : public vz::kl::Kleintabelleneditor {
    Q_OBJECT
    Q_PROPERTY(bool lSortAlpha MEMBER lSortAlpha)

public:
    explicit frmstammdatenliste(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdatenliste() override;

    // True: the list is sorted by description; false: by number.
    bool lSortAlpha = false;

    olelistbox *getListbox = nullptr;
    // The mode label (also the card's labAendernNeu).
    labaendernneu *labAendernNeuListe = nullptr;

    bool Init() override;

    Q_INVOKABLE bool ErsterSatz() override;
    Q_INVOKABLE bool LetzterSatz() override;
    Q_INVOKABLE bool NaechsterSatz() override;
    Q_INVOKABLE bool VorherigerSatz() override;
    Q_INVOKABLE bool Neu() override;
    Q_INVOKABLE bool Speichern() override;
    Q_INVOKABLE bool Verwerfen() override;
    Q_INVOKABLE bool Loeschen() override;

    // Fills the list from the table in the order of lSortAlpha; the first row
    // becomes current.
    Q_INVOKABLE void listboxfuellen() override;
    // Shows the list's current row: the table on its number, the fields read,
    // CursorFuellen.
    void zeileZeigen();

protected:
    void suchen(const QString &text) override;
    void bezeichnungBestaetigt() override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // Makes `zeile` current and shows it; with unsaved changes on the shown
    // row only after the save question. False when the question was
    // answered Abbrechen (the shown row stays).
    bool zeileWechseln(int zeile);
    int zeileVonNummer(const QString &nummer) const;
    int einfuegestelle(const QVariant &nummer, const QString &bezeichnung) const;

    int m_gezeigt = -1;
};
