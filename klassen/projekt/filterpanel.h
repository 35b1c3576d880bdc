#pragma once

#include "platform/db/condition.h"
#include "platform/db/query.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class cmdbutton;
class getcombobox;
class labfuehrungstext;

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::kl {

class filterpanel;

// ---- the filter panels
//
// A filter panel sits at the top of an overview: a choice box
// (`getcboOrgform`), the value controls the chosen way of selecting needs,
// created when it is chosen (`getWasDenn`, or `getVonWasDenn` and
// `getBisWasDenn` with the caption `labBis` "bis" between them), and the
// trigger `butAktualisieren`. `cursorfuellen` selects the rows of the choice
// into the panel's working cursor (a statement of the program, the values
// bound; the cursor is writable, so hosts may add to it), runs the reductions that act on that cursor in place (the works
// filter, the current-valid reduction, deactivated rows, ...) and calls the
// host form's list method. Every panel is one `filterpanel` made by class
// name with panelErzeugen; what a panel is - its cursor, its choices with
// their value controls, statements and orders, and its switches - is its
// description, a Panelbeschreibung.
//
// A choice (the box's Valid, or setWahl by code):
//   1. the value controls of the previous choice go;
//   2. a value choice adds its control by class name (input fields, the date
//      field with calendar, combos, lookup fields: suchenErzeugen) at top 0,
//      left 170, height 21, tab index 2, marked mandatory in the panels that
//      say so; a range adds the to-control (and "bis") to its right;
//   3. the visible "Suchen" button moves to the right of the last control;
//      the trigger is enabled;
//   4. a choice marked at once queries; panels that queue a Tab put one into
//      the keyboard buffer, so the focus goes on to the new control, or over
//      the trigger, which queries.
// The trigger queries whenever it is about to take the focus: the invisible
// one then disables itself and the focus goes on; the visible one that keeps
// the focus does not query again on a click while it holds it; the one that
// refuses the focus passes it on after every query.

// How the panel lays out its value controls.
enum class Panellayout {
    Bereich,    // getVonWasDenn, and for a range getBisWasDenn
    Einzelfeld, // getWasDenn
};

// How the trigger behaves.
enum class Ausloeser {
    Unsichtbar,      // not drawn, in the tab order; queries and disables itself
    HaeltFokus,      // visible "Suchen"; queries as it takes the focus and keeps it
    VerweigertFokus, // visible "Suchen"; queries at every attempt and passes the focus on
    Immer,           // visible "Suchen"; queries as it takes the focus and at every click
};

// The values a statement reads: the from-value (or the single value) and the
// to-value, as the controls give them (trimmed texts, trimmed keys of
// lookups, dates, amounts).
struct Panelwerte {
    QVariant von;
    QVariant bis;
    QString vonText() const { return von.toString(); }
    QString bisText() const { return bis.toString(); }
};

// A piece of a WHERE clause written by the program, with its values bound.
struct Sqlteil {
    QString sql;
    QVariantList binds;
};

// A line table joined to the panel's table: a row of the panel's table comes
// once for every line whose key columns equal its own and that satisfies the
// pieces (written on the line's columns under the correlation name z, values
// bound). The cursor keeps the panel table's columns.
struct Panelverbund {
    QString tabelle{};                                // "liefbewe"
    QList<std::pair<QString, QString>> schluessel{}; // column of the panel's table, column of the line
    QList<Sqlteil> teile{};
};

// The statement of a choice: the rows of the panel's table that satisfy the
// condition and every piece, in the order given. With a joined line table
// the panel's table has the correlation name p (the condition is qualified
// with it; pieces and order name p."..." where a column is in both tables).
struct Panelabfrage {
    vz::db::Condition bedingung{};
    QList<Sqlteil> teile{};
    QString ordnung{}; // "\"pers_nr\"" ...; empty: none
    std::optional<Panelverbund> verbund{};
};

// One way of selecting rows.
struct Panelwahl {
    QString text{};          // "Einzeln"
    bool imListe = true;     // an entry of the choice box (else only a first choice)
    bool sofort = false;     // the choice queries when it is made
    QString feldklasse{};    // the value control's class; empty: none
    bool bereich = false;    // a to-control as well
    int breite = 0;          // the control's width (0: its own)
    int maxLaenge = 0;       // input fields: at most this many characters
    QString maske{};         // input fields: the input mask
    // Further settings of the created control (a lookup's kind, a combo's list).
    std::function<void(QWidget &feld, filterpanel &panel)> einrichten{};
    // Refuses the values before anything is read (message shown, cursor and
    // list unchanged): the German message, or "" to go on.
    std::function<QString(const filterpanel &, const Panelwerte &)> pruefen{};
    // The statement; nullopt runs no query and leaves the cursor as it was.
    std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage{};
    // Reduces the fresh cursor in place (rows removed); false: a refusal
    // already reported.
    std::function<bool(filterpanel &, vz::db::Cursor &)> nachAbfrage{};
    // The panel's own reduction (Panelbeschreibung::nachAbfrage) is skipped.
    bool ohnePanelreduktion = false;
    // A condition the statement adds that the reduction would apply anyway
    // (the user's works), so the rows it would remove are never read; the
    // rows of the choice (zeilenDerWahl) are then counted by one statement
    // without it. nullopt: nothing added.
    std::function<std::optional<Sqlteil>(const filterpanel &)> vorauswahl{};
};

// A filter panel class: its row of the family tables and its choices.
struct Panelbeschreibung {
    QString klasse{};   // "suchenorgform"
    QString cursor{};   // "curPersonen"
    QString tabelle{};  // "pers"
    // The cursor's columns, written as the select list ("\"gltodo_nr\"");
    // empty: every field of the table.
    QStringList spalten{};
    // The cursor's fields for those columns, as a field list ("SATZART C (1),
    // DRUCK L"); empty: typed after the statement's result.
    QString felder{};
    QList<Panelwahl> wahlen{};
    QString ersteWahl{}; // shown at the start; may be no entry of the list ("Standard")
    int comboBreite = 125;
    Panellayout layout = Panellayout::Einzelfeld;
    bool mitLabBis = true; // a range shows "bis" between the controls
    int bisAbstand = 50;   // the to-control's left: 170 + from-width + this
    // Fixed places of the from- and to-control instead (panels of two lines).
    std::optional<QPoint> vonOrt{};
    std::optional<QPoint> bisOrt{};
    Ausloeser ausloeser = Ausloeser::Unsichtbar;
    bool tabNachWahl = true;    // a choice queues a Tab
    bool pflichtfeld = false;   // created value controls are marked mandatory
    bool panelFokus = true;     // the panel's GotFocus enables the trigger
    // The host form's list method and its arguments; "" calls none.
    QString hostMethode{};
    QVariantList hostArgumente{};
    bool hostNurMitLbfuellen = false; // the host is called only while lbfuellen
    // Reduces the cursor after every choice's own reduction (deactivated rows).
    std::function<bool(filterpanel &, vz::db::Cursor &)> nachAbfrage{};
    // A message when the query found nothing ("" none).
    QString leerMeldung{};
    // Further properties and their defaults (satzart, lvart, ...).
    QList<std::pair<QString, QVariant>> eigenschaften{};
    // Runs when the panel has been made (builds a list from a setting, ...).
    std::function<void(filterpanel &)> init{};
    // The panel's Init, which its form runs once it has set the panel's
    // properties (builds the first cursor, ...); none: Init does nothing.
    std::function<void(filterpanel &)> start{};
};

// The description of a panel class (names compare without regard to case);
// nullptr for none.
const Panelbeschreibung *panelbeschreibung(const QString &klasse);
// All panel classes, by name.
QStringList panelKlassen();
// Creates a panel of class `klasse` on `parent`; nullptr for an unknown class.
filterpanel *panelErzeugen(const QString &klasse, QWidget *parent = nullptr);
// Creates a value control by class name (input fields, date field with
// calendar, combos, lookups); nullptr for an unknown class.
QWidget *wertfeldErzeugen(const QString &klasse, QWidget *parent);

// ---- the comparison words of the panels (values always bound)
// The column in upper case begins with the value in upper case; "" selects all.
vz::db::Condition panelPraefix(const QString &feld, const QString &wert);
// The column in upper case holds the value in upper case; "" selects all.
vz::db::Condition panelEnthaelt(const QString &feld, const QString &wert);
// The column equals the value, trailing blanks ignored; "" selects the rows
// whose column is empty.
Sqlteil panelGleich(const QString &feld, const QString &wert);
// Column and value, both trimmed, compared as far as the shorter reaches:
// "" selects all rows, an empty column matches every value.
Sqlteil panelKurzGleich(const QString &feld, const QString &wert);

// ---- the reductions in place
// The works filter: unless setting User_Firm_nr is "*", the rows whose works
// number (field `feld`) is no line of that list are removed; with
// `ohneWerkBleibt` rows without a works number stay.
bool werkeFiltern(vz::db::Cursor &c, const QString &feld, bool ohneWerkBleibt = false);
// The same as a condition of the statement on `feld` (indexed): the works of
// the list; nullopt for "*" (every works).
std::optional<Sqlteil> werkeBedingung(const QString &feld);
// Keeps of each owner (`besitzer`) only its last row in the cursor's order.
bool aktuellGueltigReduzieren(vz::db::Cursor &c, const QString &besitzer);
// Removes the rows whose logical field `feld` is true.
bool markierteEntfernen(vz::db::Cursor &c, const QString &feld);
// Removes the rows for which `weg` is true; the others stay as they were.
bool zeilenEntfernen(vz::db::Cursor &c, const std::function<bool(const vz::db::Cursor &)> &weg);
// Rebuilds the cursor from its own rows in their order: each row becomes
// `anzahl` copies (0: it goes) that carry only the fields `felder` (the others
// stay empty).
bool zeilenVervielfachen(vz::db::Cursor &c, const std::function<int(const vz::db::Cursor &)> &anzahl,
                         const QStringList &felder);

class filterpanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool lbfuellen MEMBER lbfuellen)

public:
    filterpanel(const Panelbeschreibung &beschreibung, QWidget *parent = nullptr);
    ~filterpanel() override;

    const Panelbeschreibung &beschreibung() const { return m_b; }
    const QString &klasse() const { return m_b.klasse; }
    const QString &cursorname() const { return m_b.cursor; }

    // Whether a rebuild may end by refilling the host's list.
    bool lbfuellen = true;

    getcombobox *getcboOrgform = nullptr;
    cmdbutton *butAktualisieren = nullptr;
    // The value controls of the present choice (nullptr where none).
    QPointer<QWidget> getWasDenn;
    QPointer<QWidget> getVonWasDenn;
    QPointer<QWidget> getBisWasDenn;
    QPointer<labfuehrungstext> labBis;
    // The from-control (getVonWasDenn or getWasDenn).
    QWidget *vonFeld() const;

    // The chosen text.
    QString wahl() const;
    // Sets the choice as a form does and runs the choice handler.
    void setWahl(const QString &text);
    // Sets the choice without the choice handler (the value controls stay).
    void setWahlOhneFelder(const QString &text);
    // The choice handler: swaps the value controls (getcboOrgform.Valid).
    Q_INVOKABLE bool Valid();
    // The panel's Init (the description's start step), run by its form.
    Q_INVOKABLE bool Init();
    // Builds the cursor for the choice and values and calls the host method;
    // false when a refusal was reported.
    Q_INVOKABLE bool cursorfuellen();
    // The trigger's When: queries; the invisible trigger disables itself.
    bool knopfWhen();
    // The panel got the focus: the trigger is enabled again.
    void GotFocus();

    // The values the statement reads.
    Panelwerte werte() const;
    // The statement of the present choice and values (nullopt: no query).
    // `zaehlen`: the statement that counts its rows (no order).
    std::optional<vz::db::Query> abfrage(bool mitVorauswahl = true, bool zaehlen = false) const;
    // The statement the last query ran (tests read its values).
    const std::optional<vz::db::Query> &letzteAbfrage() const { return m_letzte; }
    // The rows the last query took, before any reduction (works list, check
    // boxes) removed some; 0 before the first query.
    qint64 zeilenDerWahl() const { return m_zeilenDerWahl; }

    // Properties of the class (satzart, lvart, ...).
    QVariant eigenschaft(const QString &name) const;
    QString eigenschaftText(const QString &name) const;
    void setEigenschaft(const QString &name, const QVariant &wert);
    // Replaces the list of choices (panels that build it when they start).
    void setWahlen(const QList<Panelwahl> &wahlen);

    // The session the panel's cursor lives in (the host's).
    std::shared_ptr<vz::db::Session> sitzung() const;
    // The panel's cursor; nullptr when it is not open.
    vz::db::Cursor *ergebnis() const;

    // A form's own extension of cursorfuellen: runs instead of the panel's
    // (it calls klassenCursorfuellen first).
    std::function<bool()> eigenesCursorfuellen;
    bool klassenCursorfuellen();


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Knopf;
    friend class Knopf;

    const Panelwahl *gewaehlt() const;
    int listenposition(const QString &text) const;
    void wahlAnwenden(const QString &text);
    void felderEntfernen();
    QWidget *feldAnlegen(const Panelwahl &w, const QString &name);
    void knopfPlatzieren();
    QVariant feldwert(QWidget *feld) const;

    Panelbeschreibung m_b;
    QString m_wahl;
    QList<std::pair<QString, QVariant>> m_eigenschaften;
    std::optional<vz::db::Query> m_letzte;
    qint64 m_zeilenDerWahl = 0;
    bool m_knopfHatAusgeloest = false;
    int m_gebautFuer = -1;       // the box's position the value controls were made for
    bool m_perReturn = false;    // the choice is being confirmed with Enter
    bool m_ausdruecklich = false; // the choice was picked in the list
};

} // namespace vz::kl
