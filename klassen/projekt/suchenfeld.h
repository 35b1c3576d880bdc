#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class cmdneu;
class cmdtoolbarbutton;
class geteingabefeld;
class QKeyEvent;

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

namespace vz::kl {

class suchenfeld;

// ---- the lookup fields
//
// A lookup field (classes named `suchen` + the entity: suchenpers, suchenhhst,
// ...) fills one key of a record: the user types the key (Enter), searches a
// piece of the name (Ctrl+Enter) or clicks the search button (left: by key,
// right: by name), and the field shows the key with the entity's name. It is
// one widget, `suchenfeld`, made by class name with suchenErzeugen; what a
// class is - its table, key, boxes, caption, selection form and the few rules
// in which it differs - is its description, a Suchbeschreibung.
//
// The protocol (klicken with the lookup modes 1 Enter, 2 Ctrl+Enter, 3 left
// click while a key is stored, 4 right click):
//   1. mode 1 and the first N characters of the text unchanged since the
//      field took the focus (or code set the text): nothing happens (answer
//      true);
//   2. mode 1: the first N characters are sought exactly in the entity table
//      (the alias the hosting form opened it under, the class's tag);
//   3. no hit yet: the class's selection form opens by its name through the
//      table of forms (oeffneForm) with the mode and the typed text (modes 1,
//      2) or the stored key (modes 3, 4); its choice (ToAwKey, the first key
//      when it leaves several) is sought again in the field's own alias;
//   4. a hit shows the caption and stores the key in the hidden key box and,
//      through its binding, in the form's field; a field named
//      getVonWasDenn copies the hit into its sibling getBisWasDenn;
//   5. no hit: the text and the key are emptied (not after a left click with a
//      stored key, mode 3);
//   6. the form's initially selected alias becomes current, ToAwKey is "".
// ToAwKey is "" before and after every klicken, also when the selection form
// is missing (its line is shown), refuses or is cancelled. Typed text reaches
// the database only as a bound value.
//
// Keys in the visible box: Enter and Tab run mode 1 (Tab in a field that is
// not mandatory only when it holds text: left empty it stays empty), Ctrl+Enter
// mode 2; a mandatory field left empty keeps the focus, otherwise the key has
// its ordinary effect. The button's clicks queue a Tab in the
// keyboard buffer afterwards (the focus stays on a mandatory field left empty).
// Emptying the text by hand empties the key at once and runs LostFocus on a
// field that is not mandatory. Refresh (which runs with every refresh of the
// form) shows the caption of the stored key, "Fehlt !!!" for a key whose
// record has gone, or "" for no key.

// How a class holds its key.
enum class Schluesselart {
    Text, // a text of the key width; N blanks for none
    Zahl, // a number; 0 for none
};

// The direct look-up's answer.
struct Direktsuche {
    enum Art {
        Kein,        // no record taken: the selection form opens
        Treffer,     // a record taken, `schluessel` is its key
        OhneAuswahl, // refused: nothing taken and no selection form
    };
    Art art = Kein;
    QString schluessel;
};

// Which keys run a lookup.
enum class Tastenregel {
    Standard,   // Enter / Tab (on a field that is not mandatory: with text): mode 1; Ctrl+Enter: mode 2
    Zeitkonto,  // Tab runs mode 1 whenever the text is not empty
    Taetigkeit, // Enter and Tab first fill a changed text with zeros (VornullenAart)
    Artikel,    // in free-article mode no key runs a lookup
    Beleg,      // Enter, Tab (as Standard) and Ctrl+Enter: mode 3
    Buchung,    // Enter: mode 1, Ctrl+Enter: mode 2, Tab ordinary; never swallowed
};

// What the button's clicks run.
enum class Knopfregel {
    Standard, // left: mode 3 with a key stored, else 1; right: 4; then the focus rule
    Beleg,    // both: mode 5; then the focus rule
    Buchung,  // left 3, right 4; nothing afterwards
};

// What emptying the text by hand does besides the protocol.
enum class Aenderungsregel {
    Standard,   // the key emptied; LostFocus on a field that is not mandatory
    MitRefresh, // the key emptied; on a field that is not mandatory Refresh, then LostFocus
    Stern,      // the key emptied; a mandatory field shows "*" instead
    NurFrei,    // the key is emptied only in free-article mode
};

// The new-record button of a class.
enum class Neuknopf {
    Kein,
    Immer,   // always there (forms hide it themselves)
    MitNeu,  // shown while the property MitNeu is true (endis); hidden in the search button's place
    Partner, // shown while MitNeu is true; GroesseAnpassen moves the search button
};

// The description of a lookup class: its row of the family table and the
// rules it selects. Hooks left empty take the protocol's step.
struct Suchbeschreibung {
    QString klasse{};                                  // "suchenpers"
    QString alias{};                                   // default of the alias property
    QString aliasEigenschaft = QStringLiteral("alias"); // the property naming the alias ("fumaalias")
    QString tag{};                                     // the tag of every seek
    int breite = 10;                                 // key width N; 0: the whole text
    QString textfeld{};                                // the visible box ("getPers")
    QString schluesselfeld{};                          // the hidden key box; empty: the key stands in the visible box
    QString knopf = QStringLiteral("butSuchen");
    int textLaenge = 60;                             // MaxLength of the visible box
    int schluesselLaenge = 10;                       // MaxLength of the hidden key box
    bool grossschrift = false;                       // the visible box turns letters into upper case
    Schluesselart schluesselart = Schluesselart::Text;
    QString artfeld{};                                 // the hidden kind box ("getSatzart"); empty: none
    QString zweitesSchluesselfeld{};                   // a second hidden number box ("getBlzId")
    // The caption after a hit, read from the record the caption alias stands on.
    std::function<QString(const suchenfeld &, const vz::db::Cursor &)> caption{};
    // The property naming the alias the caption (and Refresh) reads; empty: the seek alias.
    QString captionEigenschaft{};
    QString auswahlform{};                             // "topersawneu"
    // The selection form's arguments: the mode, the visible text and the stored key.
    std::function<QVariantList(const suchenfeld &, int modus, const QString &text, const QVariant &schluessel)>
        argumente{};
    int ergebnisBreite = 0; // the width of one key of the selection form's result (the first is taken); 0: whole
    bool gefundenAlsErgebnis = true;    // klicken answers the found flag (else true in every case)
    bool unveraendertErgebnis = true;   // the answer after the unchanged test
    bool kopie = true;                  // a getVonWasDenn copies a hit into getBisWasDenn
    bool freigabe = false;              // Refresh gives the box and the button the container's enabled state
    bool tipBeimTreffer = false;        // a hit also sets the caption as the visible box's tool tip
    bool tipBeimRefresh = false;        // Refresh sets the visible text as its tool tip
    bool ohneRefresh = false;           // the class has no Refresh of its own
    int leerenModi = 0b10110;           // the modes (bits) in which a miss empties the field: 1, 2, 4
    std::optional<QString> textTip{};     // the visible box's tool tip; empty optional: the standard one
    std::optional<QString> knopfTip{};
    QList<std::pair<QString, QVariant>> eigenschaften{}; // further properties and their defaults
    Tastenregel tasten = Tastenregel::Standard;
    Knopfregel knopfregel = Knopfregel::Standard;
    Aenderungsregel aenderung = Aenderungsregel::Standard;
    Neuknopf neuknopf = Neuknopf::Kein;
    QString neuform{};                    // the master form of the new button
    bool neuImNeumodus = false;         // the new button opens its form in StammDatenModus "N"
    bool endisNachSetAll = false;       // SetAll of Enabled/Visible true runs endis again

    // ---- rules (empty: the protocol's step)
    // The whole klicken of a class that is no key lookup (pickers, partner queries, booking search).
    std::function<bool(suchenfeld &, int modus)> klicken{};
    // The unchanged test of mode 1.
    std::function<bool(const suchenfeld &)> unveraendert{};
    // Before any seek, in every mode (leading zeros).
    std::function<void(suchenfeld &, int modus)> vorSuche{};
    // The direct look-up of mode 1 with the first N characters of the text.
    std::function<Direktsuche(suchenfeld &, const QString &textN)> direkt{};
    // The mode the selection form is opened with (and the miss rule reads).
    std::function<int(const suchenfeld &, int modus)> auswahlModus{};
    // Seeks the selection form's key; true when the record was found.
    std::function<bool(suchenfeld &, const QString &ergebnis)> ergebnis{};
    // Stores the key of a hit in the hidden boxes.
    std::function<void(suchenfeld &, const QString &schluessel)> uebernehmen{};
    // Further steps after a hit (`direkt`: taken by the direct look-up).
    std::function<void(suchenfeld &, bool direkt)> nachTreffer{};
    // Further steps of emptying the field after a miss.
    std::function<void(suchenfeld &)> nachLeeren{};
    // Copies a hit into the to-field.
    std::function<void(const suchenfeld &von, suchenfeld &nach, const QString &caption)> kopieren{};
    // Seeks the stored key for Refresh; true when the record was found.
    std::function<bool(suchenfeld &)> refreshSuche{};
    // Runs before Refresh reloads the key.
    std::function<void(suchenfeld &)> vorRefresh{};
    // The whole Refresh of a class that differs.
    std::function<void(suchenfeld &)> refresh{};
    // Builds further members (the compound object lookup).
    std::function<void(suchenfeld &)> aufbau{};
    // Lays the members out; empty: the box, then the buttons.
    std::function<void(suchenfeld &)> anordnen{};
    // The class's Init after the members are made (the cost-centre switch).
    std::function<void(suchenfeld &)> init{};
};

// The description of a class (names compare without regard to case); nullptr
// for a class that does not exist.
const Suchbeschreibung *suchbeschreibung(const QString &klasse);
// All lookup classes, by name.
QStringList suchenKlassen();

// Creates a lookup of class `klasse` ("suchenhhst") on `parent`; nullptr for
// an unknown class. With `klassenInit` false the class's Init does not run (a
// form that replaces it by an empty one).
suchenfeld *suchenErzeugen(const QString &klasse, QWidget *parent = nullptr, bool klassenInit = true);

// An activity number with the leading zeros of setting `VornullenAart` (its
// last n characters, or filled to n with zeros); unchanged when the setting is
// 0.
QString taetigkeitVornullen(const QString &nummer);

// The text of a key whose record has gone.
inline constexpr const char16_t *fehltText = u"Fehlt !!!";

class suchenfeld : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool pflichtfeld MEMBER pflichtfeld)

public:
    suchenfeld(const Suchbeschreibung &beschreibung, QWidget *parent = nullptr, bool klassenInit = true);
    ~suchenfeld() override;

    const Suchbeschreibung &beschreibung() const { return m_b; }
    // The class ("suchenpers").
    const QString &klasse() const { return m_b.klasse; }

    // A mandatory field keeps the focus while it is empty; forms and filter
    // panels set it.
    bool pflichtfeld = false;

    // ---- members
    geteingabefeld *textfeld() const { return m_text; }
    // The hidden key box; nullptr when the key stands in the visible box.
    geteingabefeld *schluesselfeld() const { return m_schluessel; }
    geteingabefeld *artfeld() const { return m_art; }
    geteingabefeld *zweitesSchluesselfeld() const { return m_zweites; }
    cmdtoolbarbutton *knopf() const { return m_knopf; }
    // In a layout the field keeps the size it was made with (it places its
    // parts itself); it may shrink to its button and a short text.
    QSize sizeHint() const override { return m_entwurfsgroesse; }
    QSize minimumSizeHint() const override;
    cmdneu *neuKnopf() const { return m_neu; }
    // A member by name (the boxes, buttons, embedded lookups, labels).
    QWidget *member(const QString &name) const;
    // An embedded lookup of a compound lookup ("getStra").
    suchenfeld *eingebettet(const QString &name) const;

    // ---- properties of the class (alias, typ, satzart, ...), by name
    QVariant eigenschaft(const QString &name) const;
    QString eigenschaftText(const QString &name) const;
    void setEigenschaft(const QString &name, const QVariant &wert);
    // The alias the lookup seeks in, and the one the caption and Refresh read.
    QString suchAlias() const;
    QString captionAlias() const;

    // ---- the state
    // The visible text, as it stands (trailing blanks left out).
    QString text() const;
    // Sets the visible text as code does (not the user's change).
    void setText(const QString &text);
    // The text the visible box held when it last took the focus, or when code
    // last set it (its tag): the unchanged test compares with it.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // The stored key: a text key padded to the key width, a number; for a
    // class whose key stands in the visible box, that box's text padded.
    QVariant schluessel() const;
    QString schluesselText() const;
    bool schluesselLeer() const;
    // Stores a key in the hidden key box (and its bound field).
    void setSchluessel(const QVariant &schluessel);
    // No key: N blanks, or 0.
    void schluesselLeeren();
    // Whether the last klicken took a record.
    bool zuletztGefunden() const { return m_gefunden; }

    // ---- methods forms call and extend
    // Runs one lookup: the form's own klicken when it gave one, else the
    // class's.
    bool klicken(int pnModus);
    // The class's klicken (a form's own klicken calls it first).
    bool klassenKlicken(int pnModus);
    // Shows the record of the stored key (the form's own Refresh when it gave
    // one; an empty function there keeps the text as it is).
    Q_INVOKABLE void Refresh();
    void klassenRefresh();
    // Sets a property on all members; the hidden boxes stay disabled and
    // invisible.
    void SetAll(const QString &eigenschaft, const QVariant &wert);
    // The container's LostFocus: empty in the class; the form's when given.
    void LostFocus();
    // Shows or hides the new-record button by MitNeu.
    void endis();

    // The form's own methods.
    std::function<bool(int pnModus)> eigenesKlicken;
    std::function<void()> eigenesRefresh;
    std::function<void()> eigenesLostFocus;
    std::function<void()> eigenesEndis;

    // ---- what the rules use
    // The session of the hosting form.
    std::shared_ptr<vz::db::Session> sitzung() const;
    // The cursor of an alias of the hosting form; nullptr when it is not open.
    vz::db::Cursor *cursor(const QString &alias) const;
    // Seeks `wert` exactly in `alias` under `tag` (the cursor keeps that
    // order); true when found. A refused seek is reported and counts as not
    // found.
    bool suchenIn(const QString &alias, const QString &tag, const QVariant &wert);
    // The same in the seek alias; an empty tag is the class's.
    bool suchen(const QVariant &wert, const QString &tag = {});
    // The caption of the record the caption alias stands on.
    QString captionBilden() const;
    // A hit: the caption shown, the key stored (and the class's further steps).
    void treffer(const QString &schluessel, bool direkt);
    // A miss: text and key emptied (and the class's further steps).
    void leeren();
    // Makes the hosting form's initially selected alias current.
    void initialAliasWaehlen();
    // The sibling named getBisWasDenn when this lookup is getVonWasDenn.
    suchenfeld *bisFeld() const;
    // The hosting form (the nearest form data above the field).
    QObject *form() const;
    // The key of a hit that a form or a copy writes without a lookup.
    void textUndSchluessel(const QString &caption, const QVariant &schluessel);
    // Opens a master form with MaskeModalStarten "1" (and StammDatenModus "N"
    // for a new record) and takes the key it leaves; answers that key ("" when
    // the form left none).
    QString neuAnlegen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Schluesselbox;
    friend class Schluesselbox;

    // Runs the key a person pressed; true when it is swallowed.
    bool tasteGedrueckt(QKeyEvent *taste);
    void knopfGeklickt(bool rechts);
    void textGeaendert();
    void standardAnordnen();
    void versteckteFelderHalten();
    bool standardUnveraendert() const;

    Suchbeschreibung m_b;
    geteingabefeld *m_text = nullptr;
    geteingabefeld *m_schluessel = nullptr;
    geteingabefeld *m_art = nullptr;
    geteingabefeld *m_zweites = nullptr;
    cmdtoolbarbutton *m_knopf = nullptr;
    QSize m_entwurfsgroesse;
    cmdneu *m_neu = nullptr;
    QString m_tag;
    bool m_gefunden = false;
    bool m_imKlicken = false;
};

// A form's step after a lookup took a record: the lookup's own click runs
// first; when it took a record with a key, the step gets the key (trimmed).
inline void nachWahl(suchenfeld *s, std::function<void(const QString &schluessel)> schritt)
{
    s->eigenesKlicken = [s, schritt = std::move(schritt)](int modus) {
        const bool gefunden = s->klassenKlicken(modus);
        if (gefunden && !s->schluesselLeer())
            schritt(s->schluesselText().trimmed());
        return gefunden;
    };
}

} // namespace vz::kl
