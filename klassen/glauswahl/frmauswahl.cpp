/*
 * Runs a modal choice from a list. A description sets up tables, columns and texts, the call's
 * arguments bring mode and search text, and Init fills the list and decides whether there is
 * anything left to choose. Weiter, or Init itself for a single hit, stores the result in the
 * environment value toawkey, which auswahlErgebnis reads and empties. The description has to be
 * set before aufrufen, because the argument positions come from it, and aufrufen has to precede
 * Init, which reads mode and search text.
 */
#include "klassen/glauswahl/frmauswahl.h"

#include "klassen/glauswahl/getlistbox.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vz::kl {

namespace {

const QString kToAwKey = QStringLiteral("toawkey");

// The form's session current while its list fills (the procedures a fill calls
// read the current session), the former one afterwards.
class FuellSitzung {
public:
    explicit FuellSitzung(const frmbasisform &form) : m_vorher(vz::db::currentSession())
    {
        // A form without a session of its own fills in the one that is current.
        if (auto eigene = form.datensitzung())
            vz::db::setCurrentSession(eigene);
    }
    // Restoring in the destructor covers every way out of the enclosing block, early returns
    // included.
    ~FuellSitzung() { vz::db::setCurrentSession(m_vorher); }
    FuellSitzung(const FuellSitzung &) = delete;
    FuellSitzung &operator=(const FuellSitzung &) = delete;

private:
    std::shared_ptr<vz::db::Session> m_vorher;
};

// Returns the form's existing column where there is one, because a Qt widget takes only one
// layout. The constructors of both form classes create it, so list and extra rows join the buttons
// there.
QVBoxLayout *spalte(QWidget *form)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(form->layout()))
        return l;
    auto *l = new QVBoxLayout(form);
    return l;
}

} // namespace

// Derives tags and key field from the alias: "lager" with an empty nrFeld gives the tags "lager_1"
// (key) and "lager_2" (name) and the key field "lager_nr". The key enters its cell untrimmed, the
// name trimmed.
Auswahltabelle Auswahltabelle::einfach(const QString &alias, const QString &name, const QString &nrFeld)
{
    Auswahltabelle t;
    t.alias = alias;
    t.schluesselTag = alias + QStringLiteral("_1");
    t.namenTag = alias + QStringLiteral("_2");
    const QString nr = nrFeld.isEmpty() ? alias + QStringLiteral("_nr") : nrFeld;
    t.schluessel = {Vergleichsfeld::text(nr)};
    t.texte = {Vergleichsfeld::getrimmt(name)};
    // Captures both field names by value, since the function is stored in the table description
    // and called long after this method has returned.
    t.spalten = [nr, name](const vz::db::Cursor &c) {
        return QStringList{c.value(nr).toString(), c.value(name).toString().trimmed()};
    };
    return t;
}

Auswahlbeschreibung Auswahlbeschreibung::einfach(const QString &name, const QString &tabelle, const QString &titel,
                                                 const QString &nichtGefunden, const QString &nr)
{
    Auswahlbeschreibung b;
    b.name = name;
    b.titel = titel;
    b.tabellen = {tabelle};
    b.tabelle = Auswahltabelle::einfach(tabelle, QStringLiteral("bez"), nr);
    b.breiten = QStringLiteral("90,250");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")};
    b.nichtGefunden = nichtGefunden;
    return b;
}

Auswahlform::Auswahlform(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setWindowTitle(QStringLiteral("Auswahl"));
    setModal(true);
}

Auswahlform::~Auswahlform() = default;

void Auswahlform::ergebnisSetzen(const QString &wert)
{
    ProjektUmgebung().set(kToAwKey, wert);
}

void Auswahlform::aufrufen(int pnModus, const QString &pcSuch)
{
    aufrufen(QVariantList{pnModus, pcSuch});
}

// An invalid mode argument counts as mode 1. Without a suchStelle of its own the search text is
// the argument after the mode: with modusStelle 0, the arguments 2 and "abc" give mode 2 and the
// text "abc".
void Auswahlform::aufrufen(const QVariantList &argumente)
{
    m_argumente = argumente;
    const QVariant m = argument(m_b.modusStelle);
    modus = m.isValid() ? m.toInt() : 1;
    m_suchtext = argument(m_b.suchStelle >= 0 ? m_b.suchStelle : m_b.modusStelle + 1).toString();
    // The list has to exist by now; a later listeAnlegen would set the multiple choice back to the
    // description's value.
    if (m_b.mehrfachStelle >= 0 && oleListbox)
        oleListbox->setMultiSelect(argument(m_b.mehrfachStelle).toBool());
}

void Auswahlform::beschreibungSetzen(const Auswahlbeschreibung &beschreibung)
{
    m_b = beschreibung;
    setObjectName(m_b.name);
    setWindowTitle(m_b.titelAus ? m_b.titelAus() : m_b.titel);
    cProgrammname = m_b.programmname;
    tabellenOeffnen(m_b.tabellen);
    // The longer of headings and widths decides, so a column without a heading still exists: two
    // headings with the widths "90,250,0" give three columns.
    const int spalten = qMax(m_b.kopf.size(), int(m_b.breiten.count(u',')) + 1);
    olelistbox *liste = listeAnlegen(spalten, m_b.breiten, m_b.mehrfach);
    for (int i = 0; i < m_b.kopf.size(); ++i)
        liste->setColumnText(i + 1, m_b.kopf.at(i));
    // keys are texts: "7" after "120", as the key order reads them
    liste->setColumnType(schluesselSpalte, olelistbox::Spaltenart::Text);
    if (!m_b.tabelle.alias.isEmpty())
        setAuswahltabelle(m_b.tabelle);
}

void Auswahlform::tabellenOeffnen(const QStringList &tabellen, const QString &datenbank)
{
    // Numbering continues after the cursors already there, so a second call adds to them: after
    // two existing ones the next is "Cursor3".
    int nr = int(DataEnvironment().cursors().size());
    for (const QString &tabelle : tabellen) {
        vz::db::CursorObject c;
        c.name = QStringLiteral("Cursor%1").arg(++nr);
        c.cursorSource = tabelle;
        c.database = datenbank;
        c.readOnly = true;
        DataEnvironment().cursors() << c;
    }
}

QHBoxLayout *Auswahlform::zeileOben(int stelle)
{
    auto *zeile = new QHBoxLayout;
    spalte(this)->insertLayout(stelle, zeile);
    return zeile;
}

QString Auswahlform::nichtGefunden() const
{
    return m_b.nichtGefundenAus ? m_b.nichtGefundenAus(*this) : m_b.nichtGefunden;
}

olelistbox *Auswahlform::auswahlListe() const
{
    return oleListbox;
}

olelistbox *Auswahlform::listeAnlegen(int spalten, const QString &breiten, bool mehrfach)
{
    // A second call keeps the widget and only sets its columns and selection kind anew.
    if (!oleListbox) {
        oleListbox = new olelistbox(this);
        oleListbox->setObjectName(QStringLiteral("oleListbox"));
        spalte(this)->insertWidget(0, oleListbox, 1);
    }
    oleListbox->setColumnCount(spalten);
    oleListbox->setColumnWidths(breiten);
    oleListbox->setMultiSelect(mehrfach);
    // Enter and a double click choose directly, also where the Weiter button
    // is disabled (read-only rights)
    oleListbox->setDoppelclickmethode(QStringLiteral("Weiter()"));
    return oleListbox;
}

QString Auswahlform::schluessel(int zeile) const
{
    const olelistbox *liste = auswahlListe();
    return liste ? liste->CellText(zeile, schluesselSpalte) : QString();
}

// Only modes 1 and 2 search by pattern; for higher modes startZeile uses the text to find the
// starting row. Suchmuster::ausSuchtext is used unless musterNie is set or musterAnzahlen lists
// other argument counts: with 3 as its only entry, a call with two arguments takes the text as it
// stands.
Suchmuster Auswahlform::musterBilden() const
{
    if (modus != 1 && modus != 2)
        return {};
    const int anzahl = int(m_argumente.size());
    if (!m_b.musterNie && (m_b.musterAnzahlen.isEmpty() || m_b.musterAnzahlen.contains(anzahl)))
        return Suchmuster::ausSuchtext(modus, m_suchtext, sternVorn());
    return Suchmuster(m_suchtext);
}

void Auswahlform::einzelTreffer()
{
    ergebnisSetzen(zeilenErgebnis(0));
}

// Looks for the first row whose key equals the search text and falls back to row 0. Without
// startGetrimmt blanks count: a key "7 " is not found by "7".
int Auswahlform::startZeile(int n) const
{
    if (modus > 2) {
        const QString gesucht = m_b.startGetrimmt ? m_suchtext.trimmed() : m_suchtext;
        for (int zeile = 0; zeile < n; ++zeile)
            if ((m_b.startGetrimmt ? schluessel(zeile).trimmed() : schluessel(zeile)) == gesucht)
                return zeile;
    }
    return 0;
}

// Returns true only when the user has something to choose. No row gives the message and an empty
// result; a single row becomes the result at once unless einzelTrefferZeigen asks to show it. Both
// return false, and m_offen stays false.
bool Auswahlform::Init()
{
    m_offen = false;
    if (m_b.ergebnisLeeren)
        ergebnisSetzen(QString());
    // Has to be ready before the fill, as tabelleFuellen checks the rows against it.
    m_such = musterBilden();
    if (!frmbasisform::Init())
        return false;
    olelistbox *liste = auswahlListe();
    {
        // The block ends right after the fill, so the former session is current again before a
        // message appears.
        const FuellSitzung sitzung(*this);
        ListboxFuellen();
    }
    // Counts the rows in the list, not the return value of ListboxFuellen; a fill that adds none
    // counts as finding nothing, whatever it returns.
    const int n = liste ? liste->ListCount() : 0;
    if (liste && n > 0) {
        // Sorts by the column the fill has set; with fuellOrdnung the rows stay in the order they
        // were added.
        if (!m_b.fuellOrdnung) {
            liste->setSortDirection(0);
            liste->SortList();
        }
        liste->setListIndex(0);
    }
    if (n == 0) {
        if (const QString meldung = nichtGefunden(); !meldung.isEmpty())
            glMeldung(meldung);
        ergebnisSetzen(QString());
        return false;
    }
    if (n == 1 && !einzelTrefferZeigen()) {
        einzelTreffer();
        return false;
    }
    if (const int zeile = startZeile(n); zeile != 0) {
        // Row 0 is selected at this point. The selection is dropped first, so a start row outside
        // the list leaves no row selected.
        liste->setListIndex(-1);
        if (zeile > 0 && zeile < n)
            liste->setListIndex(zeile);
    }
    m_offen = true;
    return true;
}

// A missing session and a failed query are both reported and then return no rows, so the caller
// cannot tell them from an empty result.
QList<QList<QVariant>> Auswahlform::abfragen(const QString &sql, const QVariantList &werte) const
{
    const auto sitzung = datensitzung();
    if (!sitzung) {
        glFehler(QStringLiteral("Die Auswahl „%1“ hat keine geöffnete Datenbank.").arg(windowTitle()));
        return {};
    }
    auto r = sitzung->query(vz::db::Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows;
}

// Opens the form without the steps of Init: no session switch, no sorting, no message or result
// for zero or one row. An empty list opens too.
bool Auswahlform::alteListeOeffnen()
{
    if (!frmbasisform::Init())
        return false;
    ListboxFuellen();
    if (olelistbox *liste = auswahlListe(); liste && liste->ListCount() > 0)
        liste->setListIndex(0);
    return true;
}

// Starts a fill: empties the list and sets its sort column. The return value tells the caller
// whether the rows go by key, so that it can order its query to match.
bool Auswahlform::fuellenBeginnen(int namensSpalte)
{
    const bool nachSchluessel = schluesselOrdnung();
    if (olelistbox *liste = auswahlListe()) {
        liste->ClearList();
        liste->setSortColumn(nachSchluessel ? 1 : namensSpalte);
    }
    return nachSchluessel;
}

// Fills again under the same session guard as Init, but neither sorts nor selects a row; that is
// left to the caller.
int Auswahlform::neuFuellen()
{
    const FuellSitzung sitzung(*this);
    return ListboxFuellen();
}

int Auswahlform::ListboxFuellen()
{
    return m_mitTabelle ? tabelleFuellen(m_tabelle) : 0;
}

int Auswahlform::tabelleFuellen(const Auswahltabelle &tabelle)
{
    olelistbox *liste = auswahlListe();
    if (!liste)
        return 0;
    liste->ClearList();
    vz::db::Cursor *c = cursor(tabelle.alias);
    if (!c) {
        glFehler(QStringLiteral("Die Tabelle „%1“ ist nicht geöffnet.").arg(tabelle.alias));
        return 0;
    }
    // A table without a name tag can only be read by key, whatever schluesselOrdnung says. Tag and
    // sort column are chosen together, so reading order and list order agree.
    const bool nachSchluessel = schluesselOrdnung() || tabelle.namenTag.isEmpty();
    liste->setSortColumn(nachSchluessel ? 1 : 2);
    const QString vorher = c->order();
    vz::db::Status s = c->setOrder(nachSchluessel ? tabelle.schluesselTag : tabelle.namenTag);
    if (s.ok())
        s = c->first();
    // Mode 1 compares the key fields, every other mode the text fields, or the vergleichstext
    // where the table has one.
    const QList<Vergleichsfeld> &felder = modus == 1 ? tabelle.schluessel : tabelle.texte;
    int n = 0;
    // A failed step ends the loop as the end of the table does; the rows read so far stay listed
    // and counted, and the error is reported afterwards.
    while (s.ok() && !c->eof()) {
        const bool passt = modus != 1 && tabelle.vergleichstext ? m_such.passt(tabelle.vergleichstext(*c))
                                                                 : m_such.passt(*c, felder);
        if ((!tabelle.filter || tabelle.filter(*c)) && (!tabelle.aufrufFilter || tabelle.aufrufFilter(*this, *c))
            && passt) {
            liste->AddItem(tabelle.spalten(*c).join(olelistbox::breakchar()));
            ++n;
        }
        s = c->skip();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    // Gives the cursor its former order back; its record position is not restored.
    if (c->order() != vorher)
        (void)c->setOrder(vorher);
    return n;
}

// In a multiple choice the results of the marked rows are joined in list order without a
// separator: "000012" and "000034" become "000012000034", which schluesselTeilen cuts apart again
// with width 6. With nothing marked or selected the result is empty, though lAbbruch is false.
void Auswahlform::Weiter()
{
    QString schluessel;
    if (const olelistbox *liste = auswahlListe()) {
        if (liste->MultiSelect()) {
            for (int zeile = 0; zeile < liste->ListCount(); ++zeile) {
                if (liste->ListSelect(zeile)) {
                    schluessel += zeilenErgebnis(zeile);
                    if (m_b.nurErsteZeile)
                        break;
                }
            }
        } else if (liste->ListIndex() >= 0) {
            schluessel = zeilenErgebnis(liste->ListIndex());
        }
    }
    ergebnisSetzen(schluessel);
    lAbbruch = false;
    Verlassen();
}

// Leaves toawkey as it was, so here only lAbbruch marks the cancel; frmauswahlneu empties the
// value as well.
void Auswahlform::Abbrechen()
{
    lAbbruch = true;
    Verlassen();
}

std::unique_ptr<Auswahlform> auswahlErzeugen(const Auswahlbeschreibung &beschreibung)
{
    std::unique_ptr<Auswahlform> form;
    if (beschreibung.neueBasis)
        form = std::make_unique<frmauswahlneu>(beschreibung.name);
    else
        form = std::make_unique<frmauswahl>(beschreibung.name);
    form->beschreibungSetzen(beschreibung);
    return form;
}

void auswahlLaufen(Auswahlform &form, const QVariantList &argumente)
{
    form.aufrufen(argumente);
    vz::ui::formRunner().runModal(form);
}

// Emptying after reading keeps this choice from being taken for the result of a later one; a
// second call returns an empty text.
QString auswahlErgebnis()
{
    const QString wert = ProjektUmgebung().text(kToAwKey);
    Auswahlform::ergebnisSetzen(QString());
    return wert;
}

QStringList schluesselTeilen(const QString &ergebnis, int breite)
{
    QStringList out;
    // With a width of 0 the loop below would never advance.
    if (breite <= 0)
        return out;
    // A remainder shorter than the width is kept as the last piece: 14 characters with width 6
    // give pieces of 6, 6 and 2.
    for (qsizetype i = 0; i < ergebnis.size(); i += breite)
        out.append(ergebnis.mid(i, breite));
    return out;
}

} // namespace vz::kl

// ------------------------------------------------------------ frmauswahl

frmauswahl::frmauswahl(const QString &formName, QWidget *parent) : vz::kl::Auswahlform(formName, parent)
{
    auto *layout = new QVBoxLayout(this);
    Getlistbox1 = new getlistbox(this);
    Getlistbox1->setObjectName(QStringLiteral("Getlistbox1"));
    Getlistbox1->setColumnCount(2);
    // The second column has width 0 yet is the bound one, so a row's value stays out of sight
    // behind its text.
    Getlistbox1->setColumnWidths(QStringLiteral("300,0"));
    Getlistbox1->setBoundColumn(2);
    Getlistbox1->setDoppelclickmethode(QStringLiteral("Weiter()"));
    layout->addWidget(Getlistbox1, 1);

    Butweiterabbrechen1 = new butweiterabbrechen(this);
    Butweiterabbrechen1->setObjectName(QStringLiteral("Butweiterabbrechen1"));
    Butweiterabbrechen1->Command1->setClick([this](bool) { Weiter(); });
    Butweiterabbrechen1->Command2->setClick([this](bool) { Abbrechen(); });
    layout->addWidget(Butweiterabbrechen1, 0, Qt::AlignRight);
}

olelistbox *frmauswahl::auswahlListe() const
{
    // Once listeAnlegen has made the oleListbox it takes the place of Getlistbox1 for filling,
    // selecting and reading the result.
    if (oleListbox)
        return oleListbox;
    return Getlistbox1;
}

olelistbox *frmauswahl::listeAnlegen(int spalten, const QString &breiten, bool mehrfach)
{
    olelistbox *liste = vz::kl::Auswahlform::listeAnlegen(spalten, breiten, mehrfach);
    // The list from the constructor is only hidden and disabled, not deleted, so the pointer stays
    // valid.
    Getlistbox1->setVisible(false);
    Getlistbox1->setEnabled(false);
    Getlistbox1->setMultiSelect(true);
    return liste;
}

// ------------------------------------------------------------ frmauswahlneu

frmauswahlneu::frmauswahlneu(const QString &formName, QWidget *parent) : vz::kl::Auswahlform(formName, parent)
{
    auto *layout = new QVBoxLayout(this);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    layout->addWidget(butWeiterAbbrechen, 0, Qt::AlignRight);
}

void frmauswahlneu::Abbrechen()
{
    // Done before the base method, which leaves the form without touching the result.
    ergebnisSetzen(QString());
    Auswahlform::Abbrechen();
}
