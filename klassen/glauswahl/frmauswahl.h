#pragma once

#include "klassen/glauswahl/suchmuster.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/db/dataenvironment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class butweiterabbrechen;
class QHBoxLayout;
class getlistbox;
class olelistbox;

namespace vz::db {
class Cursor;
}

namespace vz::kl {

class Auswahlform;

// The table a selection dialog lists, for the shared fill (Auswahlform::
// tabelleFuellen): its alias in the form's data environment, the tags of
// the key order (modes 1 and 3) and of the name order (the other modes), the
// fields the pattern is compared with (the key in mode 1, the texts in the
// other modes), the list row of the current record and the form's fixed
// filters.
struct Auswahltabelle {
    QString alias;
    QString schluesselTag; // "lbed_1"
    QString namenTag;      // "lbed_2"; empty: always the key order
    QList<Vergleichsfeld> schluessel;
    QList<Vergleichsfeld> texte;
    // The row's columns, the key first at the full width of its field (as the
    // cursor gives it), then the display columns.
    std::function<QStringList(const vz::db::Cursor &)> spalten;
    // The text compared in the modes other than 1 when the fields do not
    // give it (names joined by a blank); empty: the fields `texte`.
    std::function<QString(const vz::db::Cursor &)> vergleichstext;
    // False skips the row (a kind, a works, a deactivated flag); empty: none.
    std::function<bool(const vz::db::Cursor &)> filter;
    // A filter that reads the call (the form's parameters); empty: none.
    std::function<bool(const Auswahlform &, const vz::db::Cursor &)> aufrufFilter;

    // The usual table: key `nr` (empty: `alias`_nr), name `name`, tags
    // `alias`_1 and `alias`_2, the key at full width and the name trimmed.
    static Auswahltabelle einfach(const QString &alias, const QString &name = QStringLiteral("bez"),
                                  const QString &nr = {});
};

// What a selection form is, as one description (a member of the family): its
// name, caption, rights, tables, list and the few rules in which it differs
// from the protocol. A form takes it with Auswahlform::beschreibungSetzen; a
// member without code of its own is its description alone
// (auswahlErzeugen), a member with more code is a class on the base that
// sets its description and overrides the hooks.
struct Auswahlbeschreibung {
    QString name;                 // "tolbedaw": the form's name in the table of forms
    bool neueBasis = false;       // built on frmauswahlneu (Abbrechen empties ToAwKey)
    QString titel;                // "Auswahl Lieferbedingungen"
    std::function<QString()> titelAus{}; // a caption built at opening (from settings); wins over titel
    QString programmname;         // the rights check; empty: not restricted
    QStringList tabellen;         // the tables the form opens read-only in its own session
    Auswahltabelle tabelle;       // the shared fill; an empty alias: the form fills itself
    QString breiten;              // the list's column widths, "60,250"
    QStringList kopf;             // the column headers
    QString nichtGefunden;        // the message when no row is listed
    // A message built from settings or the call; wins over nichtGefunden.
    std::function<QString(const Auswahlform &)> nichtGefundenAus{};
    // Where the mode and the search text stand in the call (0: first and second;
    // suchStelle -1: right after the mode).
    int modusStelle = 0;
    int suchStelle = -1;
    // The numbers of parameters with which the search text becomes a pattern
    // (the trailing "*", in mode 2 the leading one); called with another number
    // the search text is a finished pattern. Empty: any number.
    QList<int> musterAnzahlen{2};
    bool musterNie = false;       // the search text is always a finished pattern
    bool sternVorn = true;        // mode 2 matches anywhere in the name
    bool einzelZeigen = false;    // the form shows itself for a single row too
    bool mehrfach = false;        // several rows may be chosen (without a flag in the call)
    int mehrfachStelle = -1;      // the parameter that decides that; -1: none
    bool ergebnisLeeren = false;  // ToAwKey is emptied as the form opens
    bool nurErsteZeile = false;   // Weiter gives the first selected row only
    bool fuellOrdnung = false;    // the list keeps the order of the fill (no sort)
    bool startGetrimmt = false;   // the row of the passed key: both compared without outer blanks

    // The usual member over `tabelle`: key `nr` (empty: `tabelle`_nr) and name
    // bez by the tags _1 and _2, the columns "Nummer" and "Bezeichnung", the
    // table opened, caption and no-hit message.
    static Auswahlbeschreibung einfach(const QString &name, const QString &tabelle, const QString &titel,
                                       const QString &nichtGefunden, const QString &nr = {});
};

// What the two selection dialogs share: the call (mode and search text), the
// search pattern `such`, Init with the decision on the number of rows, and
// Weiter.
//
// A caller sets the call with aufrufen(pnModus, pcSuch) (and the form's own
// parameters), runs the form with vz::ui::formRunner().runModal(form) and
// then takes the result with auswahlErgebnis(), which clears ToAwKey:
//   - no row listed: the form's not-found message, ToAwKey "", no dialog;
//   - one row: its key, no dialog (unless the form shows itself for a single
//     row too);
//   - several: the modal list; Weiter (the button, a double click, Enter in
//     the list) leaves the keys of the selected rows, each at the full width
//     of its key column, joined in list order without separator.
// Modes: 1 a typed key (prefix on the key, key order), 2 a typed text (match
// in the names, name order), 3 the search button's left click (all rows, key
// order, the row of the passed key current), 4 its right click (all rows, name
// order, the row of the passed key current).
class Auswahlform : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(bool lAbbruch MEMBER lAbbruch)
    Q_PROPERTY(QString cReturn MEMBER cReturn)
    Q_PROPERTY(int modus MEMBER modus)
    Q_PROPERTY(QString such READ such)

public:
    explicit Auswahlform(const QString &formName, QWidget *parent = nullptr);
    ~Auswahlform() override;

    // False after Weiter, true after Abbrechen (and until one of them ran).
    bool lAbbruch = true;
    // The form's value on release, for callers that take it.
    QString cReturn;
    // The call mode, 1 to 4.
    int modus = 1;
    // Sets the result slot ToAwKey.
    static void ergebnisSetzen(const QString &wert);
    QString such() const { return m_such.text(); }
    const Suchmuster &suchmuster() const { return m_such; }

    // The call: the mode and the typed text (modes 1, 2) or the field's key
    // (modes 3, 4). Set before the form runs.
    void aufrufen(int pnModus, const QString &pcSuch);
    // The whole call, the parameters in the member's order (the mode and the
    // search text where its description puts them).
    void aufrufen(const QVariantList &argumente);
    // The search text as called.
    const QString &suchtext() const { return m_suchtext; }
    // The parameters of the call; a parameter not passed is an invalid value.
    const QVariantList &argumente() const { return m_argumente; }
    QVariant argument(int stelle) const { return m_argumente.value(stelle); }

    // The member's description (set in its constructor), and its adoption:
    // caption, rights, tables, list, headers and the shared fill.
    void beschreibungSetzen(const Auswahlbeschreibung &beschreibung);
    const Auswahlbeschreibung &beschreibung() const { return m_b; }
    // Enters tables of a database (the shared one, or a second database such
    // as "angebot.dbc") in the form's data environment, opened read-only in
    // its own session.
    void tabellenOeffnen(const QStringList &tabellen, const QString &datenbank = vz::db::kDatabaseFile);
    // A row for the filter controls above the list, put into the form's
    // column at `stelle` (0: the top).
    QHBoxLayout *zeileOben(int stelle = 0);

    // The list the protocol works on: oleListbox when the form has one, else
    // Getlistbox1 of frmauswahl; nullptr when there is none.
    virtual olelistbox *auswahlListe() const;
    // The list of the usual selection form: creates the member oleListbox
    // (named so) with `spalten` columns of the widths given ("60,250"), whose
    // double click and Enter run Weiter; `mehrfach` allows several rows to be
    // selected.
    virtual olelistbox *listeAnlegen(int spalten, const QString &breiten, bool mehrfach = false);
    olelistbox *oleListbox = nullptr;

    // The key of a list row: the text of the key column at its full width.
    virtual QString schluessel(int zeile) const;
    // The column that holds the key (1 as a rule).
    int schluesselSpalte = 1;

    // Init of a selection form: the pattern, the base's Init, the fill, the
    // sort (unless the list keeps the fill's order) and the decision on the
    // number of rows. False: the form does not
    // show (no hit, one hit, refused).
    bool Init() override;

    // The rows of the form's list; answers how many were added. The base fills
    // from the form's Auswahltabelle when it set one, else adds nothing.
    Q_INVOKABLE virtual int ListboxFuellen();

    // A refill while the form is open (a filter changed): the fill alone (the
    // rows in the order read, none selected); no sort, no message, and the form
    // stays open also for one row or none. Answers the number of rows.
    Q_INVOKABLE int neuFuellen();
    // Whether the list is open: Init decided to show it. A filter control
    // refills only then (its set-up and Init's own presets do not).
    bool listeOffen() const { return m_offen; }

    // Weiter: ToAwKey = the results of the selected rows (a single-selection
    // list: of the current row), lAbbruch false, the form left.
    Q_INVOKABLE virtual void Weiter();
    // Abbrechen: lAbbruch true, the form left.
    Q_INVOKABLE virtual void Abbrechen();

protected:
    // The pattern of the call: built from the search text (the trailing "*",
    // in mode 2 the leading one when sternVorn()) when the call has one of the
    // numbers of parameters the description names, else the search text as a
    // finished pattern; none in a mode above 2. A member with its own rule
    // overrides it.
    virtual Suchmuster musterBilden() const;
    // Whether mode 2 matches anywhere in the text (a leading "*").
    virtual bool sternVorn() const { return m_b.sternVorn; }
    // The message when no row is listed (glMeldung); empty: none.
    virtual QString nichtGefunden() const;
    // Whether the form shows itself for a single row too.
    virtual bool einzelTrefferZeigen() const { return m_b.einzelZeigen; }
    // A single row, when the form does not show for it: its result into
    // ToAwKey.
    virtual void einzelTreffer();
    // The row current when the list shows (of `n` rows): in a mode above 2 the
    // first whose key equals the search text exactly (or, startGetrimmt, both
    // without leading and trailing blanks), else the first; -1: none.
    virtual int startZeile(int n) const;
    // What a chosen row gives to ToAwKey: its key at full width.
    virtual QString zeilenErgebnis(int zeile) const { return schluessel(zeile); }

    // The table of the shared fill.
    void setAuswahltabelle(const Auswahltabelle &tabelle) { m_tabelle = tabelle; m_mitTabelle = true; }
    // The shared fill: the list emptied, the table read in the order of the
    // mode (sort column 1 for the key order, 2 for the name order), every row
    // that passes the filters and, with a pattern, whose key (mode 1) or texts
    // (the other modes) match added. Answers the number of rows added.
    int tabelleFuellen(const Auswahltabelle &tabelle);
    // The rows of a query in the form's session (values bound); a refusal is
    // reported (glDatenfehler) and gives none.
    QList<QList<QVariant>> abfragen(const QString &sql, const QVariantList &werte = {}) const;
    // Init of the older lists that take no pattern: the base form's Init, the
    // fill and the first row current; they always show, without a message.
    bool alteListeOeffnen();
    // The start of a fill of its own: the list emptied and its sort column set,
    // 1 in the key order, else `namensSpalte`. Answers whether the fill reads
    // by key.
    bool fuellenBeginnen(int namensSpalte = 2);
    // Whether the fill reads by key (sort column 1): modes 1 and 3; a member
    // with a sort choice of its own overrides it.
    virtual bool schluesselOrdnung() const { return modus == 1 || modus == 3; }

private:
    QString m_suchtext;
    QVariantList m_argumente;
    Auswahlbeschreibung m_b;
    Suchmuster m_such;
    Auswahltabelle m_tabelle;
    bool m_mitTabelle = false;
    bool m_offen = false;
};

// A form of the description: on frmauswahl, or on frmauswahlneu when its
// description says so.
std::unique_ptr<Auswahlform> auswahlErzeugen(const Auswahlbeschreibung &beschreibung);
// Runs a selection form modally with the call given (the form runner); the
// result is in ToAwKey.
void auswahlLaufen(Auswahlform &form, const QVariantList &argumente);

// The result slot after a selection: ToAwKey, which is cleared ("" = nothing
// chosen).
QString auswahlErgebnis();
// Several keys of a result, each `breite` characters wide.
QStringList schluesselTeilen(const QString &ergebnis, int breite);

} // namespace vz::kl

// The selection dialog of most selection forms: caption "Auswahl", the
// plain list Getlistbox1 (hidden and unused as soon as the form creates its
// oleListbox) and the buttons "\<Weiter" and "A\<bbrechen" (Weiter enabled
// with full rights only). Abbrechen and Escape leave ToAwKey as the caller
// left it. Its value on release is cReturn (rueckgabe()).
class frmauswahl : public vz::kl::Auswahlform {
    Q_OBJECT
public:
    explicit frmauswahl(const QString &formName, QWidget *parent = nullptr);

    getlistbox *Getlistbox1 = nullptr;
    butweiterabbrechen *Butweiterabbrechen1 = nullptr;

    // The form's value after it was released (Unload returns cReturn).
    QString rueckgabe() const { return cReturn; }

    olelistbox *auswahlListe() const override;
    // The oleListbox of the form; Getlistbox1 is then hidden, disabled and
    // multi-selecting, and no longer used.
    olelistbox *listeAnlegen(int spalten, const QString &breiten, bool mehrfach = false) override;
};

// The newer selection dialog: no list of its own (the form adds its
// oleListbox), the buttons butWeiterAbbrechen; Abbrechen clears ToAwKey,
// Escape leaves it.
class frmauswahlneu : public vz::kl::Auswahlform {
    Q_OBJECT
public:
    explicit frmauswahlneu(const QString &formName, QWidget *parent = nullptr);

    butweiterabbrechen *butWeiterAbbrechen = nullptr;

    void Abbrechen() override;
};
