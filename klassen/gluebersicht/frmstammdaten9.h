#pragma once

#include "klassen/gluebersicht/frmuebersicht9.h"
#include "klassen/gluebersicht/kurzmenue.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class butauswahl;
class butbearbeiten;
class butdrucken;
class butkeyaendern;
class butkopie;
class butloeschen;
class butneu;
class olelistboxstammdaten9;

namespace vz::db {
class Cursor;
} // namespace vz::db

// The modal overview of a master table that the master-data lists derive
// from (customers, suppliers, offices, the service catalogue, tasks, ...): a
// list of all rows and the buttons Neu, Bearbeiten, Löschen and, where the
// form allows it, Kopieren, Key ändern, Drucken and Auswahl.
//
// What a derived overview supplies:
//   - its data environment, whose initially selected alias is the master
//     table with an index tag alias + "_1" on the key;
//   - the list: its description (listeAnlegen, see Liste), from which the
//     class places the olelistboxstammdaten9 "oleListbox" and fills it; and
//     KeyTyp "C" for a text key. MaskeFuellen(modus) then fills it: "A" every
//     row of the source that the filter shows, the first selected and its
//     Click raised; "B" seeks Key and writes the selected row's cells again;
//     "N" seeks Key, appends the new row, selects it and raises its Click.
//     An overview that places a list of its own (an olelistboxstammdaten9
//     named "oleListbox" with KeySpalte) fills it in its MaskeFuellen, ending
//     with the class's MaskeFuellen;
//   - LoeschenTesten (false, after its own message, keeps the row), and where
//     needed DruckenVerarbeitung, Kopieren, KeyAendern, repokey;
//   - its Init, which presets its filter and fills the list; the parameters
//     of a picker (Auswahl, SuchenModus, Suchen) are set before the form runs
//     (setParameter).
//
// Picker use (Auswahl true): a double click, Enter or Auswahl puts the key
// texts of all selected rows, joined, into ToAwKey and closes the overview.
//
// After a deletion the row leaves the list only once the deletion is saved;
// a deletion that cannot be saved keeps the row (in the table and the list)
// and answers false. The deletion is mirrored to the web database (setting
// `Webauftrag` "1") after it was saved, unless lWebSpiegeln is off.
class frmstammdaten9 : public frmuebersicht9 {
    Q_OBJECT
    Q_PROPERTY(QString KeyFeld MEMBER KeyFeld)
    Q_PROPERTY(int SuchenModus MEMBER SuchenModus)
    Q_PROPERTY(QString Suchen MEMBER Suchen)
    Q_PROPERTY(bool Auswahl MEMBER Auswahl)
    Q_PROPERTY(bool lKeyAendernButton MEMBER lKeyAendernButton)

public:
    explicit frmstammdaten9(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdaten9() override;

    // ---- properties
    // The key expression of the table (kund_nr, or a compound expression).
    QString KeyFeld;
    // Whether deletions go to the web database (off for a table the web
    // database does not keep).
    bool lWebSpiegeln = true;
    // The search mode a lookup hands over when it opens the overview as a
    // picker (1 to 4); 0 as a master-data list.
    int SuchenModus = 0;
    // The search text handed over with it.
    QString Suchen;
    // True when the overview is opened as a picker.
    bool Auswahl = false;
    // Whether the re-key button takes part (lKopierenButton and lDruckenButton
    // are the base form's flags).
    bool lKeyAendernButton = false;

    // The parameters of the derived form's Init (plAuswahl, pnModus,
    // pcSuchen): Auswahl from the first; SuchenModus and Suchen only when the
    // mode is given (else 0 and "").
    void setParameter(bool plAuswahl, std::optional<int> pnModus = std::nullopt, const QString &pcSuchen = {});

    // ---- members
    butneu *butNeu = nullptr;
    butbearbeiten *butBearbeiten = nullptr;
    butloeschen *butLoeschen = nullptr;
    butkopie *butKopieren = nullptr;
    butkeyaendern *butKeyAendern = nullptr;
    butdrucken *butDrucken = nullptr;
    butauswahl *butAuswaehlen = nullptr;

    // The list the derived overview placed (the olelistboxstammdaten9 named
    // "oleListbox"); nullptr while there is none.
    olelistboxstammdaten9 *liste() const;

    // ---- verbs
    // The keys of the selected rows into ToAwKey, then the form is left.
    Q_INVOKABLE virtual bool Auswaehlen();
    // A new row through the detail (mode "N"); a key handed back is appended
    // to the list (MaskeFuellen("N")).
    Q_INVOKABLE virtual bool Neu();
    // Deletes the selected row after the question.
    Q_INVOKABLE virtual bool Loeschen();
    // The shortcut menu "stammdaten" at the mouse and the action chosen.
    Q_INVOKABLE virtual void aktion();
    // Buttons for a list with rows, and for an empty list.
    Q_INVOKABLE virtual void butAn();
    Q_INVOKABLE virtual void butAus();

    // Sends one statement to the web database (see webspiegel.h); false when
    // there is no connection.
    bool webaktualisieren(const QString &sql, const QList<QVariant> &werte);

    // ---- the list by description
    // A column: its caption and width (0 hides it), and what its cells show:
    // the field `feld` in the format `format`, or what `text` makes of the
    // row. `bild` gives the cell's picture (setPicture; 0 none).
    struct Spalte {
        // Text: trimmed; Wert: as stored; Zahl: the whole number; Datum:
        // dd.MM.yyyy ("" for none); Betrag: two decimals, German notation.
        enum class Format { Text, Wert, Zahl, Datum, Betrag };
        QString kopf{};
        int breite = 0;
        QString feld{};
        Format format = Format::Text;
        Qt::Alignment ausrichtung{};
        std::function<QString(const vz::db::Cursor &)> text{};
        std::function<int(const vz::db::Cursor &)> bild{};
    };
    // The list of an overview.
    struct Liste {
        QList<Spalte> spalten{};
        // the column (from 1) that holds the key
        int keySpalte = 1;
        // the cursor the whole list is read from (a filter panel's result);
        // none: the master table
        std::function<vz::db::Cursor *()> quelle{};
        // the order of that cursor while it is read ("" the cursor's own)
        QString tag{};
        // the rows shown (none: every row); with neueFiltern a new row too
        std::function<bool(const vz::db::Cursor &)> zeigen{};
        bool neueFiltern = false;
        // the background of a row (an invalid colour: the list's own)
        std::function<QColor(const vz::db::Cursor &)> farbe{};
        // after the whole list is read it is sorted by this column (0 not)
        int sortierSpalte = 0;
    };
    // The cells of the row `c` stands on, as the description shows them.
    QStringList listenzellen(const vz::db::Cursor &c) const;

    // The class's MaskeFuellen: the described list (see above), then the
    // buttons (butAn or butAus).
    bool MaskeFuellen(const QString &pcModus) override;

    // ---- hooks
    Q_INVOKABLE virtual bool LoeschenTesten() { return true; }
    Q_INVOKABLE virtual bool Kopieren() { return true; }
    Q_INVOKABLE virtual bool KeyAendern() { return true; }

protected:
    // Places the list "oleListbox" with the columns and key column of `b`
    // and fills it from `b` from then on; a right click opens the shortcut
    // menu while kurzmenueErlaubt says so. The overview gives it its place.
    olelistboxstammdaten9 *listeAnlegen(Liste b);
    virtual bool kurzmenueErlaubt() const { return true; }
    // Writes the cells (pictures, background) of list row `zeile` from the
    // row `c` stands on, as the description shows them.
    void zeileSchreiben(int zeile, const vz::db::Cursor &c);

    // The bars of the shortcut menu: "\<Neu" 1, "B\<earbeiten" 2, "\<Löschen"
    // 3 (English with setting `Sprache` "E"). A derived overview may offer
    // more: 4 Kopieren, 5 KeyAendern, 6 the print of the overview list
    // (uebersichtdrucken), 99 leaving the form.
    virtual QList<vz::kl::KurzmenueBalken> kurzmenueBalken() const;
    // Runs the action of a choice number of the shortcut menu.
    void aktionAusfuehren(int nWas);
    // Raises the Click of the list's current row.
    void zeileKlicken();
    // The record numbers of the rows the deletion of the current row removes
    // (the master table stands on the row of Key): that row. An overview
    // whose table keeps several rows of a key gives all of them.
    virtual QList<qint64> loeschSaetze();
    // The record numbers of every row of the master table whose `feld` holds
    // the current row's value (trailing blanks aside), the current row
    // included; the table stays on the current row.
    QList<qint64> saetzeDerNummer(const QString &feld);

private:
    void listeFuellen(const QString &modus);
    int zeileAnhaengen(const vz::db::Cursor &c);

    std::optional<Liste> m_liste;
};
