/*
 * Maintains a table in one form, with a searchable list of its rows on the left and the fields of
 * the current row on the right. The list is filled once from the table and then kept in step by
 * hand, so each save, discard and deletion also updates it. Selecting a row runs through
 * zeileWaehlen to oleListboxClick, which seeks the number shown in the list and reloads the
 * fields. Neu locks the list and the search field until Speichern or Verwerfen releases them,
 * because a selection would move the table off the new row. Navigation and Neu first pass
 * geaendertspeichern, which can stop them.
 */
#include "klassen/gluebersicht/frmstammdatenlisteneu.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/uebersicht_p.h"
#include "klassen/gluebersicht/webspiegel.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>

using namespace vz::kl::uebersicht;

namespace {

template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The answer decides how numbers are treated throughout the form: compared and sorted by value and
// padded in the list, or handled as text.
bool istZahlfeld(vz::db::FieldType t)
{
    return t == vz::db::FieldType::Numeric || t == vz::db::FieldType::Integer || t == vz::db::FieldType::Double;
}

// The same number (texts without their trailing blanks, numbers by value).
bool gleicheNummer(const QVariant &a, const QVariant &b, bool zahl)
{
    // Text values are compared without trailing blanks, so a number from a field padded to its
    // full width still equals the typed one.
    if (zahl)
        return a.toDouble() == b.toDouble();
    return ohneEndBlanks(a.toString()) == ohneEndBlanks(b.toString());
}

} // namespace

frmstammdatenlisteneu::frmstammdatenlisteneu(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setModal(true);
    cToolBar = QStringLiteral("tbStammdaten");
    lNavButton = true;
    lNeuButton = true;
    lSpeichernButton = true;
    lVerwerfenButton = true;
    lLoeschenButton = true;
    lKopierenButton = false;
    lDruckenButton = false;
    F10 = [this] { Speichern(); };
    resize(640, 400);

    Box3d2 = mitName(new box3d(this), "Box3d2");
    Box3d1 = mitName(new box3d(this), "Box3d1");
    Labrahmentext1 = mitName(new labrahmentext(QStringLiteral(" Alle "), this), "Labrahmentext1");
    Labrahmentext2 = mitName(new labrahmentext(QStringLiteral(" Details "), this), "Labrahmentext2");
    getNr = mitName(new getnummer(this), "getNr");
    getBez = mitName(new gettext30(this), "getBez");
    getSuchfeld = mitName(new gettext30(this), "getSuchfeld");
    getSuchfeld->setToolTip(
        QStringLiteral("Eingabe Ziffern = Suche nach Nummer, Eingabe Buchstaben = Suche nach Bezeichnung"));
    labAendernNeu = mitName(new labaendernneu(this), "labAendernNeu");
    Labfuehrungstext1 = mitName(new labfuehrungstext(QStringLiteral("Nummer"), this), "Labfuehrungstext1");
    Labfuehrungstext2 = mitName(new labfuehrungstext(QStringLiteral("Bezeichnung"), this), "Labfuehrungstext2");
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setDoppelclickmethode(QString());
    oleListbox->setColumnCount(2);
    oleListbox->setColumnWidths(QStringLiteral("80,200"));
    oleListbox->setColumnText(1, QStringLiteral("Nummer"));
    oleListbox->setColumnText(2, QStringLiteral("Bezeichnung"));

    getSuchfeld->setGeometry(10, 10, 290, 22);
    Box3d2->setGeometry(5, 40, 300, 350);
    Labrahmentext1->setGeometry(15, 32, 40, 16);
    oleListbox->setGeometry(10, 50, 290, 335);
    Box3d1->setGeometry(315, 40, 320, 350);
    Labrahmentext2->setGeometry(325, 32, 55, 16);
    Labfuehrungstext1->setGeometry(325, 60, 90, 20);
    getNr->setGeometry(420, 60, 100, 22);
    Labfuehrungstext2->setGeometry(325, 90, 90, 20);
    getBez->setGeometry(420, 90, 205, 22);

    connect(oleListbox, &olelistbox::Click, this, &frmstammdatenlisteneu::oleListboxClick);
    // A change of the selected row is passed on as a click, so both end in oleListboxClick and the
    // table follows the list either way.
    connect(oleListbox, &olelistbox::Change, oleListbox, &olelistbox::Click);
    connect(getSuchfeld, &geteingabefeld::interaktivGeaendert, this,
            &frmstammdatenlisteneu::getSuchfeldInteractiveChange);
    // leaving the search field empties it
    connect(getSuchfeld, &geteingabefeld::bestaetigt, this, [this] { getSuchfeld->setWert(QString()); });
    connect(getBez, &geteingabefeld::bestaetigt, this, &frmstammdatenlisteneu::getBezValid);
}

frmstammdatenlisteneu::~frmstammdatenlisteneu() = default;

vz::db::Cursor *frmstammdatenlisteneu::hauptTabelle() const
{
    return InitialSelectedAlias.trimmed().isEmpty() ? nullptr : cursor(InitialSelectedAlias.trimmed());
}

// ------------------------------------------------------------ helpers

bool frmstammdatenlisteneu::numerischeNummer() const
{
    // False as well when the table is not open or feldnr names no field in it; the number is then
    // treated as text.
    const vz::db::Cursor *c = hauptTabelle();
    const vz::db::FieldDef *f = c ? c->table().field(feldnr.trimmed()) : nullptr;
    return f && istZahlfeld(f->type);
}

namespace {

bool datumsNummer(const vz::db::Cursor *c, const QString &feld)
{
    const vz::db::FieldDef *f = c ? c->table().field(feld.trimmed()) : nullptr;
    return f && (f->type == vz::db::FieldType::Date || f->type == vz::db::FieldType::DateTime);
}

// The tag alias + suffix, or when the table has none of that name, the
// table's name + suffix.
QString tagName(const vz::db::Cursor *c, const QString &suffix)
{
    // Example: for the alias "artikel" and the suffix "_2" the tag "ARTIKEL_2" matches, and its
    // own spelling is returned. The fallback name is not checked here; a caller learns from
    // setOrder whether it exists.
    const QString nachAlias = c->alias() + suffix;
    for (const auto &t : c->table().tags)
        if (t.name.compare(nachAlias, Qt::CaseInsensitive) == 0)
            return t.name;
    return c->table().name + suffix;
}

} // namespace

QString frmstammdatenlisteneu::nummernTag() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return {};
    if (c->table().tags.isEmpty())
        return tagName(c, QStringLiteral("_1"));
    // Builds the name from the first tag by exchanging its last character: "artikel_2" becomes
    // "artikel_1". This relies on tag names that differ in a single closing digit.
    QString erster = c->table().tags.front().name;
    erster.chop(1);
    return erster + QLatin1Char('1');
}

QString frmstammdatenlisteneu::nummerText(const QVariant &nummer) const
{
    // Numbers are written without decimals and padded on the left to ten characters: 42 becomes
    // eight blanks and "42". Longer numbers are not cut. zeilennummer turns the text back into a
    // value, so the two have to change together.
    if (numerischeNummer())
        return QString::number(nummer.toDouble(), 'f', 0).rightJustified(10, QLatin1Char(' '));
    return nummer.toString();
}

// Joins the two description fields when feldbez2 is set and not blank: "Schraube" and "M8" give
// "Schraube, M8". With an empty second field no comma is left behind.
QString frmstammdatenlisteneu::zeiletext() const
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return {};
    const QString erster = c->value(feldbez.trimmed()).toString().trimmed();
    if (!feldbez2.trimmed().isEmpty()) {
        const QString zweiter = c->value(feldbez2.trimmed()).toString().trimmed();
        if (!zweiter.isEmpty())
            return erster + QStringLiteral(", ") + zweiter;
    }
    return erster;
}

QString frmstammdatenlisteneu::listenzeile() const
{
    // The break character separates the columns; CellText later reads the number from column 1 and
    // the description from column 2.
    const vz::db::Cursor *c = hauptTabelle();
    return nummerText(c ? c->value(feldnr.trimmed()) : QVariant()) + olelistbox::breakchar() + zeiletext();
}

// The reverse of nummerText: the padding is trimmed and the rest converted, so eight blanks and
// "42" give 42. A text number is returned just as the list holds it.
QVariant frmstammdatenlisteneu::zeilennummer(int zeile) const
{
    const QString text = oleListbox->CellText(zeile, 1);
    if (numerischeNummer())
        return text.trimmed().toDouble();
    return text;
}

// Moves the main table to the row with this number and tells whether there is one. Callers use it
// for its effect on the current row as much as for its result.
bool frmstammdatenlisteneu::nummerSuchen(const QVariant &nummer)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // under the number tag; the table keeps its order
    const QString vorher = c->order();
    const bool absteigend = c->isDescending();
    vz::db::Status s = c->setOrder(nummernTag());
    bool gefunden = false;
    if (s.ok()) {
        const auto r = c->seek(suchwert(nummer));
        if (r.ok())
            gefunden = *r;
        else
            s = r.error();
    }
    // The order is restored even when the seek failed. An error from the first steps takes
    // precedence, so the user sees the cause and not a later consequence.
    if (const vz::db::Status zurueck = c->setOrder(vorher, absteigend); s.ok() && !zurueck)
        s = zurueck;
    if (!s.ok())
        glDatenfehler(s.error());
    return gefunden;
}

QList<QWidget *> frmstammdatenlisteneu::schluesselfelder() const
{
    QList<QWidget *> out;
    for (QWidget *w : direkteControls(this))
        if (markiert(w, "lKeyFeld"))
            out.append(w);
    return out;
}

// The key fields are open just while a new row is entered: Neu enables them, Speichern and
// Verwerfen disable them again, so the number of an existing row is not edited.
void frmstammdatenlisteneu::schluesselfelderAn(bool an)
{
    for (QWidget *w : schluesselfelder())
        w->setEnabled(an);
}

void frmstammdatenlisteneu::listeUndSucheAn(bool an)
{
    oleListbox->setEnabled(an);
    getSuchfeld->setEnabled(an);
}

void frmstammdatenlisteneu::modusAnzeigen(const QString &text)
{
    labAendernNeu->setCaption(text);
}

// Sets the index and then emits Click itself, so that table and fields follow a selection made by
// the program. An index outside the list is ignored, which lets callers pass the index of an empty
// list without a check of their own.
void frmstammdatenlisteneu::zeileWaehlen(int zeile)
{
    if (zeile < 0 || zeile >= oleListbox->ListCount())
        return;
    oleListbox->setListIndex(zeile);
    emit oleListbox->Click();
}

// The state for a table with rows. Copying and printing follow their own switches, as a form may
// not offer them at all.
void frmstammdatenlisteneu::satzFlags()
{
    lNeuButton = true;
    lLoeschenButton = true;
    lNavButton = true;
    lKopierenButton = lKopierenButtonEnabled;
    lDruckenButton = lDruckenButtonEnabled;
}

// The state for an empty table: entering a new row is all that is left, and that needs status 2.
void frmstammdatenlisteneu::leereFlags()
{
    lNeuButton = nStatus == 2;
    lSpeichernButton = false;
    lLoeschenButton = false;
    lVerwerfenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    lNavButton = false;
}

// ------------------------------------------------------------ the list

void frmstammdatenlisteneu::listboxfuellen()
{
    // Walks the whole table and leaves it behind the last row, so callers have to select a row
    // afterwards: Init and Verwerfen both do.
    vz::db::Cursor *c = hauptTabelle();
    oleListbox->ClearList();
    if (!c)
        return;
    const QString vorher = c->order();
    const bool absteigend = c->isDescending();
    // The list takes its order from the tag: "_2" when sorted by description, "_1" when sorted by
    // number. Speichern inserts new rows by the same rule, so both places have to agree.
    vz::db::Status s = c->setOrder(tagName(c, lSortAlpha ? QStringLiteral("_2") : QStringLiteral("_1")));
    if (s.ok())
        s = c->first();
    while (s.ok() && c->onRow()) {
        oleListbox->AddItem(listenzeile());
        s = c->skip(1);
    }
    // Rows added before a read error stay in the list.
    if (!s.ok())
        glDatenfehler(s.error());
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
    if (const vz::db::Status zurueck = c->setOrder(vorher, absteigend); !zurueck)
        glDatenfehler(zurueck.error());
}

void frmstammdatenlisteneu::oleListboxClick()
{
    // Remembered for getBezValid, which later writes a changed description back into this list
    // row.
    m_letzteZeile = oleListbox->ListIndex();
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    if (m_letzteZeile >= 0) {
        if (datumsNummer(c, feldnr)) {
            if (const vz::db::Status s = c->first(); !s)
                glDatenfehler(s.error());
        } else {
            nummerSuchen(zeilennummer(m_letzteZeile));
        }
    }
    // The fields are read after the table has moved; read earlier, they would still show the
    // previous row.
    getNr->ausFeldLesen();
    getBez->ausFeldLesen();
    CursorFuellen();
    Refresh();
}

void frmstammdatenlisteneu::getSuchfeldInteractiveChange()
{
    const QString text = getSuchfeld->text().trimmed();
    // An input that glListVal values above 0 is looked up in the number column, other input in the
    // description column. Without a match the selection stays where it is.
    const int spalte = glListVal(text) > 0 ? 1 : 2;
    const int gefunden = oleListbox->FindText(text, -1, spalte, true, false);
    if (gefunden >= 0)
        zeileWaehlen(gefunden);
}

void frmstammdatenlisteneu::getBezValid()
{
    // A new row has no list entry yet, and m_letzteZeile still points at the row selected before;
    // writing here would overwrite that row's text. Speichern adds the entry.
    if (neueZeile())
        return;
    if (m_letzteZeile >= 0 && m_letzteZeile < oleListbox->ListCount())
        oleListbox->setCellText(m_letzteZeile, 2, zeiletext());
}

// ------------------------------------------------------------ Init and activation

bool frmstammdatenlisteneu::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Collects the tables to be saved: objects whose name begins with "CURSOR", unless they are
    // read-only by definition or were opened read-only. The list is emptied first, so a table is
    // not entered twice.
    UpdateTables.clear();
    for (const vz::db::CursorObject &o : DataEnvironment().cursors()) {
        if (!o.name.startsWith(QLatin1String("CURSOR"), Qt::CaseInsensitive) || o.readOnly)
            continue;
        const vz::db::Cursor *offen = cursor(o.effectiveAlias());
        if (offen && offen->isReadOnly())
            continue;
        UpdateTables.append(o.name);
    }
    vz::db::Cursor *c = hauptTabelle();
    if (!c) {
        glFehler(QStringLiteral("Die Tabelle der Maske ist nicht geöffnet!"));
        return false;
    }
    tabelleWaehlen(c->alias());
    // The default has to be set before listboxfuellen, which reads the number through feldnr. The
    // alias "artikel" gives "artikel_nr".
    if (feldnr.trimmed().isEmpty())
        feldnr = c->alias().trimmed() + QStringLiteral("_nr");
    listboxfuellen();
    modusAnzeigen(oleListbox->ListCount() > 0 ? labAendernNeu->textaendern : QString());
    if (oleListbox->ListCount() > 0) {
        if (datumsNummer(c, feldnr)) {
            if (const vz::db::Status s = c->first(); !s)
                glDatenfehler(s.error());
        } else {
            nummerSuchen(zeilennummer(0));
        }
    }
    getNr->ausFeldLesen();
    getBez->ausFeldLesen();
    CursorFuellen();
    // Selects the first list row by way of the save question and zeileWaehlen, so the form starts
    // in the same state as after a navigation.
    ErsterSatz();
    Refresh();
    return true;
}

void frmstammdatenlisteneu::Activate()
{
    frmbasisform::Activate();
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        // Without a current row there is nothing to navigate, delete, copy or print. Save and
        // discard stay available when a new row is being entered. The switches are set before the
        // toolbar is refreshed, so that it shows them.
        if (!c->onRow()) {
            lNavButton = false;
            if (!neueZeile()) {
                lSpeichernButton = false;
                lVerwerfenButton = false;
            }
            lLoeschenButton = false;
            lKopierenButton = false;
            lDruckenButton = false;
        }
    }
    if (!cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
}

bool frmstammdatenlisteneu::QueryUnload()
{
    if (!geaendertspeichern())
        return false;
    return frmbasisform::QueryUnload();
}

// ------------------------------------------------------------ the change test and the save question

bool frmstammdatenlisteneu::geaendert()
{
    // Neu sets this mark, so a new row counts as changed even before anything has been typed into
    // it.
    if (lGeaendert)
        return true;
    return vz::kl::tabellenGeaendert(datensitzung().get(), DataEnvironment(), UpdateTables, [this] { Verwerfen(); });
}

bool frmstammdatenlisteneu::geaendertspeichern(bool plAusWhenValid)
{
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { Verwerfen(); });
}

// Speichern calls this first: F10 can be pressed while a field still has the focus, and its input
// has to reach the row before the checks read it.
bool frmstammdatenlisteneu::feldspeichern()
{
    return vz::kl::fokusFeldSchreiben(this);
}

// ------------------------------------------------------------ navigation

bool frmstammdatenlisteneu::ErsterSatz()
{
    // Navigation moves by list rows, not by table rows. When the save question is cancelled or the
    // save fails, the selection stays unchanged.
    if (!geaendertspeichern())
        return false;
    const bool zeilen = oleListbox->ListCount() > 0;
    modusAnzeigen(zeilen ? labAendernNeu->textaendern : QString());
    if (zeilen)
        zeileWaehlen(0);
    return true;
}

bool frmstammdatenlisteneu::LetzterSatz()
{
    if (!geaendertspeichern())
        return false;
    const int n = oleListbox->ListCount();
    modusAnzeigen(n > 0 ? labAendernNeu->textaendern : QString());
    if (n > 0)
        zeileWaehlen(n - 1);
    return true;
}

bool frmstammdatenlisteneu::NaechsterSatz()
{
    if (!geaendertspeichern())
        return false;
    const int jetzt = oleListbox->ListIndex();
    // On the last row the same row is selected again: with five rows and index 4, 5 is not below
    // 5, so index 4 is reloaded. In an empty list zeileWaehlen ignores the index.
    if (jetzt + 1 < oleListbox->ListCount())
        zeileWaehlen(jetzt + 1);
    else
        zeileWaehlen(jetzt);
    return true;
}

bool frmstammdatenlisteneu::VorherigerSatz()
{
    if (!geaendertspeichern())
        return false;
    const int jetzt = oleListbox->ListIndex();
    // Mirrors NaechsterSatz: at index 0 the first row is selected again and not left.
    if (jetzt > 0)
        zeileWaehlen(jetzt - 1);
    else
        zeileWaehlen(jetzt);
    return true;
}

// ------------------------------------------------------------ new, check, save

bool frmstammdatenlisteneu::Neu()
{
    if (!geaendertspeichern())
        return false;
    // a user with the read right has read-only tables: no blank row to add
    if (nStatus != 2)
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    CursorLoeschen();
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    lSpeichernButton = true;
    lVerwerfenButton = true;
    // Set by hand so that leaving the form or navigating asks about the new row even if it is
    // still blank.
    lGeaendert = true;
    schluesselfelderAn(true);
    for (QWidget *w : schluesselfelder())
        if (vz::kl::hatWert(w)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    tabelleWaehlen(c->alias());
    // Locked before the row is appended: a click or a search hit would seek another row and take
    // the table off the new one.
    listeUndSucheAn(false);
    modusAnzeigen(labAendernNeu->textneu);
    if (const vz::db::Status s = c->append(); !s) {
        glDatenfehler(s.error());
        return false;
    }
    getNr->setFocus(Qt::OtherFocusReason);
    Refresh();
    return true;
}

bool frmstammdatenlisteneu::testen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // The search for duplicates moves the table. The record number serves twice: to tell the new
    // row from others with its number, and to return to it.
    const qint64 gemerkt = c->recno();
    for (QWidget *w : schluesselfelder()) {
        if (!vz::kl::hatWert(w))
            continue;
        if (vz::kl::istLeer(vz::kl::controlWert(w))) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (neueZeile()) {
        const bool zahl = numerischeNummer();
        const QVariant nummer = vz::kl::controlWert(getNr);
        if (const vz::db::Status s = c->setOrder(nummernTag()); !s) {
            glDatenfehler(s.error());
            return false;
        }
        // every row with the number, the new row itself aside
        auto gefunden = c->seek(suchwert(nummer), vz::db::SeekMode::Exact, false);
        bool doppelt = false;
        vz::db::Status s;
        // Under the number tag equal numbers lie next to each other, so the walk ends at the first
        // different one. Example: the new row -1 and a stored row 12 both have the number 7; row
        // -1 is passed over as the row itself, row 12 sets doppelt.
        while (gefunden.ok() && *gefunden && s.ok() && c->onRow()
               && gleicheNummer(c->value(feldnr.trimmed()), nummer, zahl)) {
            if (c->recno() != gemerkt) {
                doppelt = true;
                break;
            }
            s = c->skip(1);
        }
        if (!gefunden)
            glDatenfehler(gefunden.error());
        // The way back comes before the error return and the message, so the form stands on the
        // new row again however the search ended.
        if (gemerkt != 0)
            if (const vz::db::Status zurueck = c->go(gemerkt); !zurueck)
                glDatenfehler(zurueck.error());
        if (!gefunden)
            return false;
        if (doppelt) {
            glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
            getNr->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool frmstammdatenlisteneu::Speichern()
{
    // Read before the save, because the list and the web mirror below need to know whether the row
    // was new when saving began.
    const bool neu = neueZeile();
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    bool gespeichert = false;
    if (nStatus == 2) {
        glKommentar(QStringLiteral("Daten werden gespeichert"));
        bool ok = feldspeichern();
        // The focus field has been written by now, so the list row can take over the current
        // description.
        if (ok && getBez->isEnabled())
            getBezValid();
        // Each step runs just when the one before succeeded: the fields are checked first, then
        // neuerSchluessel handles the row's key, and the table save comes last.
        ok = ok && testen() && neuerSchluessel.vormerken(*c);
        if (ok) {
            EigeneTabellen eigene(this);
            ok = glTableUpdate();
        }
        // The form stays as it was: the key fields, the list and the lGeaendert mark are
        // untouched, so the user can correct the input and save again.
        if (!ok) {
            glKommentar(QString());
            return false;
        }
        gespeichert = true;
        satzFlags();
        schluesselfelderAn(false);
        Refresh();
        lGeaendert = false;
        glKommentar(QString());
    }
    tabelleWaehlen(c->alias());
    modusAnzeigen(labAendernNeu->textaendern);
    listeUndSucheAn(true);

    // Taken from the table after the save and not from the field, so it is the stored value that
    // goes to the list, the web database and the caller.
    const QVariant nummer = c->value(feldnr.trimmed());
    if (gespeichert && neu && c->onRow()) {
        // the new row at its sorted place
        if (const vz::db::Status s = c->go(c->recno()); !s)
            glDatenfehler(s.error());
        const bool zahl = numerischeNummer();
        const QString neuText = zeiletext();
        // Starts at the end of the list, which is where the row goes when no entry is greater.
        // Example: in 10, 20, 40 the number 30 stops at index 2, before 40. The comparison is
        // strict, so a new row comes after entries equal to it.
        int vor = oleListbox->ListCount();
        for (int i = 0; i < oleListbox->ListCount(); ++i) {
            bool danach;
            if (lSortAlpha)
                danach = vz::db::compareCodePoints(oleListbox->CellText(i, 2), neuText) > 0;
            else if (zahl)
                danach = oleListbox->CellText(i, 1).trimmed().toDouble() > nummer.toDouble();
            else
                danach = vz::db::compareCodePoints(oleListbox->CellText(i, 1), nummerText(nummer)) > 0;
            if (danach) {
                vor = i;
                break;
            }
        }
        // Selecting the inserted row runs oleListboxClick, which seeks its number and loads the
        // fields from the saved row.
        zeileWaehlen(oleListbox->InsertItem(listenzeile(), vor));
    }
    if (gespeichert)
        webSpiegelnNachSpeichern(neu, nummer);
    // Also reached with a status other than 2: nothing was saved then, but the number of the
    // current row is still handed over and the result is true.
    vz::kl::uebersicht::setToAwKey(nummer);
    return true;
}

void frmstammdatenlisteneu::webSpiegelnNachSpeichern(bool neu, const QVariant &nummer)
{
    // The seek puts the table on the saved row, whose values the statement is built from. It also
    // fails when the table is not open, so the pointer below is not null.
    if (!vz::kl::webauftragAn() || !nummerSuchen(nummer))
        return;
    const vz::db::Cursor *c = hauptTabelle();
    if (neu)
        vz::kl::webAktualisieren(vz::kl::webEinfuegen(*c));
    else
        vz::kl::webAktualisieren(vz::kl::webAendern(*c, nummer));
}

// ------------------------------------------------------------ discard, delete

bool frmstammdatenlisteneu::Verwerfen()
{
    {
        EigeneTabellen eigene(this);
        glTableRevert();
    }
    vz::db::Cursor *c = hauptTabelle();
    if (nStatus == 2)
        satzFlags();
    schluesselfelderAn(false);
    if (c) {
        tabelleWaehlen(c->alias());
        // A count that fails is treated as not empty, so the switches are not turned off because
        // of a read error.
        const auto anzahl = c->count();
        const bool leer = anzahl.ok() && *anzahl == 0;
        // Discarding a new row can leave the table behind its last row; one step back gives the
        // form a current row again.
        if (c->eof() && !leer)
            if (const vz::db::Status s = c->skip(-1); !s)
                glDatenfehler(s.error());
        if (leer) {
            leereFlags();
            modusAnzeigen(QString());
        } else {
            modusAnzeigen(labAendernNeu->textaendern);
        }
    }
    lGeaendert = false;
    // Refilled and not just reselected, because getBezValid may have put a description into the
    // list that has now been discarded. The index is 0 afterwards, so the selection returns to the
    // first row.
    listboxfuellen();
    listeUndSucheAn(true);
    zeileWaehlen(oleListbox->ListIndex());
    Refresh();
    return true;
}

bool frmstammdatenlisteneu::Loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag ausgewählt !"));
        return false;
    }
    if (nStatus != 2)
        return false;
    // while a new row is entered the list row is not the current row: the
    // new row is saved or discarded first
    if (neueZeile())
        return false;
    // The check by LoeschenTesten comes before the question, so the user is not asked about a
    // deletion that would be refused anyway.
    if (!LoeschenTesten())
        return false;
    if (!glFrageJN(QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?")))
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    if (!datumsNummer(c, feldnr) && !nummerSuchen(zeilennummer(zeile)))
        return false;
    if (!c->onRow())
        return false;
    tabelleWaehlen(c->alias());
    // Number, table name and record number are noted before the removal: the web deletion needs
    // the first two, the way back after a failed save the third.
    const QVariant nummer = c->value(feldnr.trimmed());
    const QString tabelle = c->table().name;
    const qint64 satz = c->recno();
    if (const vz::db::Status s = c->remove(); !s) {
        glDatenfehler(s.error());
        return false;
    }
    bool gespeichert;
    {
        EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert) {
        // The deletion could not be saved (the save has said why): the row is
        // no longer marked deleted and stays in the list.
        vz::db::Status s;
        // The failed save may have moved the table, so it returns to the noted record before the
        // deletion mark is tested and taken back; otherwise another row could be recalled.
        if (c->recno() != satz)
            s = c->go(satz);
        if (s.ok() && c->onRow() && c->isDeleted())
            s = c->recall();
        if (!s.ok())
            glDatenfehler(s.error());
        Refresh();
        return false;
    }
    // The entry goes just after the deletion is saved, so a row that could not be deleted does not
    // vanish from the list.
    oleListbox->RemoveItem(zeile);
    // the web database follows the saved deletion
    if (vz::kl::webauftragAn())
        vz::kl::webAktualisieren(vz::kl::webLoeschen(tabelle, nummer));

    const int n = oleListbox->ListCount();
    // The row that moved up takes the place of the deleted one. Example with five rows: after
    // deleting index 2, index 2 is selected again; after deleting index 4, four rows remain and
    // index 3 is selected.
    if (n > 0)
        zeileWaehlen(zeile < n ? zeile : n - 1);
    // With no row left zeileWaehlen did not run, so the fields are refreshed here.
    if (n == 0) {
        leereFlags();
        modusAnzeigen(QString());
        Refresh();
    } else {
        modusAnzeigen(labAendernNeu->textaendern);
    }
    return true;
}
