/*
 * Runs a card that shows one record of a main table and lets the user walk through the records,
 * add, save, discard and delete. Navigation and a new record first pass the save question; then
 * the cursor moves, and PosRequery, CursorFuellen (CursorLoeschen for a new row) and Refresh bring
 * the display up to date in that order. The button flags, `lGeaendert` and the setting
 * "stammdatenmodus" carry the card's state between these steps. Work on the main table starts by
 * making it the session's current table, since the change test may look at the selected cursor.
 */
#include "klassen/glforms/frmstammdaten.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glforms/frmhilfen.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

using vz::kl::direkteControls;
using vz::kl::EigeneTabellen;
using vz::kl::markiert;

namespace {

// Both texts also serve as keys: modusAnzeigen compares against them to find the label's own
// wording.
const QString textNeu = QStringLiteral("neu");
const QString textAendern = QStringLiteral("ändern");

// The cursor must not be null. A count that fails is treated as not empty, so the card does not
// switch off its buttons because of a read error.
bool tabelleLeer(vz::db::Cursor *c)
{
    // a cursor on a row has one; only one that stands on none is counted (a
    // count over a large filtered table costs a scan)
    if (c->onRow())
        return false;
    const auto n = c->count();
    return n.ok() && *n == 0;
}

} // namespace

frmstammdaten::frmstammdaten(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    // The toolbar name has to be known before prepare runs, because Load counts the toolbar in.
    cToolBar = QStringLiteral("tbStammdaten");
    lNavButton = true;
    lNeuButton = true;
    lSpeichernButton = true;
    lVerwerfenButton = true;
    lLoeschenButton = true;
    lKopierenButton = false;
    lDruckenButton = false;

    Labfuehrungstext1 = new QLabel(QStringLiteral("Suchen"), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labfuehrungstext1"));
    // Going through the setter also installs the event filter and the signal connection, which a
    // plain assignment would miss.
    setGetcboSuch(new QComboBox(this));
    Lin3d1 = new QFrame(this);
    Lin3d1->setObjectName(QStringLiteral("Lin3d1"));
    Lin3d1->setFrameShape(QFrame::HLine);
    Lin3d1->setFrameShadow(QFrame::Sunken);
    labAendernNeu = new QLabel(this);
    labAendernNeu->setObjectName(QStringLiteral("labAendernNeu"));
    // Without the setting the label stays hidden, but it exists and its text is still maintained.
    labAendernNeu->setVisible(ProjektUmgebung().text(QStringLiteral("modusändernneu")).trimmed()
                              == QLatin1String("1"));
}

frmstammdaten::~frmstammdaten() = default;

// Lets a derived form put its own combo in place of the standard one. Null is allowed and leaves
// the card without a search combo, which is why the other methods test the pointer.
void frmstammdaten::setGetcboSuch(QComboBox *combo)
{
    if (getcboSuch == combo)
        return;
    if (getcboSuch) {
        getcboSuch->removeEventFilter(this);
        // The deletion waits for the event loop, so the old combo is hidden at once to keep it
        // from showing beside the new one.
        getcboSuch->deleteLater();
        getcboSuch->hide();
    }
    getcboSuch = combo;
    if (!combo)
        return;
    if (combo->objectName().isEmpty())
        combo->setObjectName(QStringLiteral("getcboSuch"));
    combo->installEventFilter(this);
    // `activated` fires on a choice by the user and not on setCurrentIndex, so the navigation
    // methods can move the combo without starting this refresh a second time.
    connect(combo, &QComboBox::activated, this, [this] { getcboSuchValid(); });
}

// Null when no alias is set or the cursor is not open, so callers have to test the result.
vz::db::Cursor *frmstammdaten::hauptTabelle() const
{
    return InitialSelectedAlias.trimmed().isEmpty() ? nullptr : cursor(InitialSelectedAlias.trimmed());
}

// ------------------------------------------------------------ helpers

void frmstammdaten::stammdatenModus(const QString &wert)
{
    ProjektUmgebung().set(QStringLiteral("stammdatenmodus"), wert);
}

void frmstammdaten::modusAnzeigen(const QString &text)
{
    if (!labAendernNeu)
        return;
    // a mode label of its own class names its texts itself (textneu, textaendern)
    QString zeigen = text;
    const char *eigene = text == textNeu ? "textneu" : text == textAendern ? "textaendern" : nullptr;
    if (eigene) {
        const QVariant v = labAendernNeu->property(eigene);
        // A property that exists but holds an empty text still wins and blanks the label. Texts
        // other than the two modes are shown as given.
        if (v.isValid())
            zeigen = v.toString();
    }
    labAendernNeu->setText(zeigen);
}

// With no record left, a new one is the sole action on offer, and that just in write mode.
void frmstammdaten::leereTabelleFlags()
{
    lNavButton = false;
    lNeuButton = nStatus == 2;
    lSpeichernButton = false;
    lVerwerfenButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
}

// Leaves the save and discard flags as they are and does not look at `nStatus`, so it belongs
// after an action that required write mode.
void frmstammdaten::satzFlags()
{
    lNavButton = true;
    lNeuButton = true;
    lLoeschenButton = true;
    lKopierenButton = lKopierenButtonEnabled;
    lDruckenButton = lDruckenButtonEnabled;
}

// Brings the card back to its normal state after a successful save: the key fields are locked
// again and the row no longer counts as changed.
void frmstammdaten::gespeichertAnzeigen()
{
    satzFlags();
    felderFuerNeu(false);
    lGeaendert = false;
    modusAnzeigen(textAendern);
    if (vz::db::Cursor *c = hauptTabelle(); c && c->onRow())
        if (const vz::db::Status s = c->go(c->recno()); !s)
            glDatenfehler(s.error());
}

// The silent conditions come first, then LoeschenTesten, and the question last, so the user is not
// asked about a deletion that would be refused anyway.
bool frmstammdaten::loeschenBestaetigt(bool neuerSatz)
{
    const vz::db::Cursor *c = hauptTabelle();
    if (nStatus != 2 || !c || !c->onRow() || neuerSatz)
        return false;
    return LoeschenTesten() && glFrageJN(QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?"));
}

// Has to run before the deletion, while the current row still has a neighbour. If the order shows
// records 5, 9, 2 and the card is on 9, the result is 5; it is 0 when the step back finds no row.
// The cursor is put back on its row.
qint64 frmstammdaten::satzNachLoeschen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return 0;
    tabelleWaehlen(c->alias());
    const qint64 satz = c->recno();
    qint64 danach = 0;
    if (c->skip(-1).ok() && c->onRow())
        danach = c->recno();
    if (const vz::db::Status s = c->go(satz); !s)
        glDatenfehler(s.error());
    return danach;
}

// The order `tag` stays set afterwards, whether or not the key was found. A key that is missing
// gives false without a message; a failing order or seek is reported and gives false too.
bool frmstammdaten::satzSuchen(const QString &tag, const QVariant &schluessel)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    const qint64 vorher = c->recno();
    vz::db::Status s = c->setOrder(tag);
    bool gefunden = false;
    if (s.ok()) {
        const auto r = c->seek(schluessel);
        if (!r)
            s = r.error();
        else
            gefunden = *r;
    }
    if (!s)
        glDatenfehler(s.error());
    // An unsuccessful search must not move the card, so the cursor returns to its former record,
    // if it had one.
    if (!gefunden && vorher > 0)
        if (const vz::db::Status z = c->go(vorher); !z)
            glDatenfehler(z.error());
    return gefunden;
}

// `danach` is the number satzNachLoeschen returned before the deletion; 0 leads to the first
// record.
void frmstammdaten::geloeschtAnzeigen(qint64 danach)
{
    {
        // The inner block ends the switch of the active form right after the revert, before the
        // cursor moves.
        EigeneTabellen eigene(this);
        glTableRevert();
    }
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return;
    tabelleWaehlen(c->alias());
    if (const vz::db::Status s = danach > 0 ? c->go(danach) : c->first(); !s)
        glDatenfehler(s.error());
    const auto anzahl = c->count();
    // If the count fails, the card is treated as still having records.
    if (anzahl.ok() && *anzahl == 0) {
        leereTabelleFlags();
        modusAnzeigen(QString());
    } else {
        satzFlags();
        modusAnzeigen(textAendern);
    }
    stammdatenModus(QStringLiteral("0"));
}

// Only direct children of the form are searched. A marked control inside a page frame or another
// container is not found, so neither the key check nor the locking reaches it.
QList<QWidget *> frmstammdaten::schluesselfelder() const
{
    QList<QWidget *> out;
    for (QWidget *w : direkteControls(this))
        if (markiert(w, "lKeyFeld"))
            out.append(w);
    return out;
}

QList<QWidget *> frmstammdaten::suchfelder() const
{
    QList<QWidget *> out;
    for (QWidget *w : direkteControls(this))
        if (markiert(w, "lSuchFeld"))
            out.append(w);
    return out;
}

// Key fields can be edited on a new row alone, search fields on an existing one alone. A control
// carrying both marks follows the second loop and counts as a search field.
void frmstammdaten::felderFuerNeu(bool neu)
{
    for (QWidget *w : schluesselfelder())
        w->setEnabled(neu);
    for (QWidget *w : suchfelder())
        w->setEnabled(!neu);
}

// Picks the first key field, in creation order, that can hold a value. It has to run after
// felderFuerNeu(true), because a disabled widget does not accept the focus.
void frmstammdaten::neuFokus()
{
    for (QWidget *w : schluesselfelder())
        if (vz::kl::hatWert(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// ------------------------------------------------------------ Init and activation

bool frmstammdaten::Init()
{
    if (!frmbasisform::Init())
        return false;
    // The data environment is already open when Init runs, so the editable cursors are known. The
    // change test works from this list.
    UpdateTables = DataEnvironment().editableCursorNames();
    const QString modus = ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed();
    vz::db::Cursor *c = hauptTabelle();
    // In mode "N" the card opens without filling or positioning anything.
    if (modus != QLatin1String("N")) {
        if (getcboSuch && getcboSuch->count() > 0)
            getcboSuch->setCurrentIndex(0);
        if (cursorfuellenininit)
            CursorFuellen();
        if (c) {
            tabelleWaehlen(c->alias());
            const QVariant schluessel = m_initSchluessel;
            vz::db::Status s;
            if (!vz::kl::istLeer(schluessel)) {
                // The start key is looked up in the table's first tag, so it has to be of that
                // tag's kind. Without tags the current order is kept.
                if (!c->table().tags.isEmpty())
                    s = c->setOrder(c->table().tags.front().name);
                if (s.ok()) {
                    // Whether the key was found is not evaluated; just a failing seek is reported.
                    const auto gefunden = c->seek(schluessel);
                    if (!gefunden)
                        s = gefunden.error();
                }
            } else {
                s = c->first();
            }
            if (!s.ok())
                glDatenfehler(s.error());
            modusAnzeigen(tabelleLeer(c) ? QString() : textAendern);
        }
    }
    // Repeated outside the block so that the main table is also current in mode "N".
    if (c)
        tabelleWaehlen(c->alias());
    // The key is put into the keyboard buffer; Init does not carry out the command itself.
    if (modus == QLatin1String("1"))
        vz::kl::keyboard(QKeyCombination(Qt::ControlModifier, Qt::Key_N));
    else if (modus == QLatin1String("3"))
        vz::kl::keyboard(QKeyCombination(Qt::ControlModifier, Qt::Key_L));
    return true;
}

void frmstammdaten::Activate()
{
    frmbasisform::Activate();
    if (vz::db::Cursor *c = hauptTabelle()) {
        tabelleWaehlen(c->alias());
        if (!c->onRow()) {
            lNavButton = false;
            // During Neu the new button is off while save and discard are on. Testing `lNeuButton`
            // keeps those two available when the card is activated again in that state.
            if (lNeuButton) {
                lSpeichernButton = false;
                lVerwerfenButton = false;
            }
            lLoeschenButton = false;
            lKopierenButton = false;
            lDruckenButton = false;
        }
    }
    // Comes after the flags, because the toolbar offers its verbs according to them.
    if (!cToolBar.trimmed().isEmpty())
        vz::kl::toolbarDienst().refreshToolBar(cToolBar.trimmed());
    F3SucheEin();
}

void frmstammdaten::Deactivate()
{
    frmbasisform::Deactivate();
    f3sucheaus();
}

bool frmstammdaten::QueryUnload()
{
    frmbasisform::QueryUnload();
    // A refused save question keeps the form open and leaves the mode setting untouched.
    if (!geaendertspeichern())
        return false;
    stammdatenModus(QStringLiteral("0"));
    f3sucheaus();
    return true;
}

bool frmstammdaten::Verlassen()
{
    if (!frmbasisform::Verlassen())
        return false;
    stammdatenModus(QStringLiteral("0"));
    return true;
}

// Goes further than the base's Deactivate, which keeps some keys bound: all five standard keys and
// the additional ones are released. Activate binds them again.
void frmstammdaten::f3sucheaus()
{
    tastenLoesen(AlleTasten);
    zusatztastenLoesen();
    unsetCursor();
}

// ------------------------------------------------------------ the change test and the save question

bool frmstammdaten::geaendert()
{
    // Neu sets this mark, so a new row counts as changed even before anything is typed, and the
    // test below does not silently revert it.
    if (lGeaendert)
        return true;
    // The test may call Verwerfen for a row that was appended and not touched, so asking can
    // already change the display.
    return vz::kl::tabellenGeaendert(datensitzung().get(), DataEnvironment(), UpdateTables, [this] { Verwerfen(); });
}

// True means the card may leave the row. The change test is evaluated before the call and
// therefore runs in read-only mode as well.
bool frmstammdaten::geaendertspeichern(bool plAusWhenValid)
{
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { Verwerfen(); });
}

// ------------------------------------------------------------ navigation

bool frmstammdaten::ErsterSatz()
{
    if (!geaendertspeichern())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    if (const vz::db::Status s = c->first(); !s) {
        glDatenfehler(s.error());
        return false;
    }
    // `lNeuButton` is left alone, so an empty table can still take a first record if the rights
    // allow it.
    if (!c->onRow()) {
        lNavButton = false;
        lSpeichernButton = false;
        lVerwerfenButton = false;
        lLoeschenButton = false;
        lKopierenButton = false;
        lDruckenButton = false;
    } else {
        lNavButton = true;
        // a read-only user keeps the write flags off that the rights check
        // switched off
        if (nStatus == 2) {
            lSpeichernButton = true;
            lVerwerfenButton = true;
            lLoeschenButton = true;
            lKopierenButton = lKopierenButtonEnabled;
            lDruckenButton = lDruckenButtonEnabled;
        }
    }
    // The combo is set after PosRequery, so that the index applies to the list as it stands then.
    PosRequery();
    if (getcboSuch && getcboSuch->count() > 0)
        getcboSuch->setCurrentIndex(0);
    CursorFuellen();
    Refresh();
    return true;
}

// Shared frame of the three relative moves. `schritt` moves the main cursor; `suchZeile` gets the
// combo's current index and its number of entries and returns the index to show. If the step
// fails, the error is reported and the display stays as it was.
bool frmstammdaten::satzBewegen(const std::function<vz::db::Status(vz::db::Cursor &)> &schritt,
                               const std::function<int(int aktuell, int anzahl)> &suchZeile)
{
    if (!geaendertspeichern())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    if (const vz::db::Status s = schritt(*c); !s) {
        glDatenfehler(s.error());
        return false;
    }
    PosRequery();
    if (getcboSuch && getcboSuch->count() > 0)
        getcboSuch->setCurrentIndex(suchZeile(getcboSuch->currentIndex(), getcboSuch->count()));
    CursorFuellen();
    Refresh();
    return true;
}

bool frmstammdaten::LetzterSatz()
{
    // With 5 entries the combo goes to index 4.
    return satzBewegen([](vz::db::Cursor &c) { return c.last(); },
                       [](int, int anzahl) { return anzahl - 1; });
}

bool frmstammdaten::NaechsterSatz()
{
    return satzBewegen(
        [](vz::db::Cursor &c) {
            vz::db::Status s;
            if (!c.eof()) {
                s = c.skip(1);
                // Stepping past the last record goes back to it, so the card does not end up on an
                // empty position. The combo does the same: of 5 entries, index 3 becomes 4 and 4
                // stays 4.
                if (s.ok() && c.eof())
                    s = c.last();
            }
            return s;
        },
        [](int aktuell, int anzahl) { return aktuell < anzahl - 1 ? aktuell + 1 : aktuell; });
}

bool frmstammdaten::VorherigerSatz()
{
    return satzBewegen(
        [](vz::db::Cursor &c) {
            vz::db::Status s;
            if (!c.bof()) {
                s = c.skip(-1);
                // The mirror image: before the first record the cursor returns to it, and combo
                // index 0 stays 0.
                if (s.ok() && c.bof())
                    s = c.first();
            }
            return s;
        },
        [](int aktuell, int) { return aktuell > 0 ? aktuell - 1 : aktuell; });
}

// ------------------------------------------------------------ new, save, discard, delete

bool frmstammdaten::Neu()
{
    if (!geaendertspeichern())
        return false;
    // a read-only card has read-only tables: no blank row to add
    if (nStatus != 2)
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    lNavButton = false;
    lNeuButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    lSpeichernButton = true;
    lVerwerfenButton = true;
    // Set before the row exists; if the append fails, Verwerfen clears it together with the flags
    // changed above.
    lGeaendert = true;
    // Unlocks the key fields first, as neuFokus needs an enabled one.
    felderFuerNeu(true);
    neuFokus();
    tabelleWaehlen(c->alias());
    modusAnzeigen(textNeu);
    if (fuehrtModusNeu())
        ModusNeu = true;
    if (const vz::db::Status s = c->append(); !s) {
        // no blank row: the card goes back to the record it showed
        glDatenfehler(s.error());
        Verwerfen();
        return false;
    }
    PosRequery();
    // Takes the place CursorFuellen has in the navigation.
    CursorLoeschen();
    Refresh();
    return true;
}

// Outside write mode nothing is written, yet the result is true. A false result means the row is
// still unsaved and `lGeaendert` is unchanged.
bool frmstammdaten::Speichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (c)
        tabelleWaehlen(c->alias());
    if (nStatus == 2) {
        vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
        // The order matters: the focused field is written first, so that the key check and the
        // save see what was just typed. Each step runs only if the one before it agreed.
        bool ok = feldspeichern() && testen() && (!c || neuerSchluessel.vormerken(*c));
        if (ok) {
            // glTableUpdate works on the tables of the active form; this makes it the card's own,
            // whichever form is active at the moment.
            EigeneTabellen eigene(this);
            ok = glTableUpdate();
        }
        if (!ok) {
            vz::ui::transientText().clear();
            return false;
        }
        // Reached after a successful save: the new row becomes an ordinary record with locked key
        // fields.
        satzFlags();
        felderFuerNeu(false);
        Refresh();
        lGeaendert = false;
        vz::ui::transientText().clear();
    }
    if (c && c->onRow()) {
        if (const vz::db::Status s = c->go(c->recno()); !s)
            glDatenfehler(s.error());
        modusAnzeigen(textAendern);
        if (fuehrtModusNeu())
            ModusNeu = false;
    }
    if (speichernSetztModus())
        stammdatenModus(QStringLiteral("0"));
    return true;
}

// Serves the user's answer to discard, the change test and a failed append. It asks nothing
// itself, which keeps it from looping back into the save question.
bool frmstammdaten::Verwerfen()
{
    {
        EigeneTabellen eigene(this);
        glTableRevert();
    }
    vz::db::Cursor *c = hauptTabelle();
    if (c)
        tabelleWaehlen(c->alias());
    // In read-only mode the flags that the rights check switched off stay off.
    if (nStatus == 2) {
        lNeuButton = true;
        lLoeschenButton = true;
        lKopierenButton = lKopierenButtonEnabled;
        lDruckenButton = lDruckenButtonEnabled;
    }
    lNavButton = true;
    felderFuerNeu(false);
    const bool leer = !c || tabelleLeer(c);
    // After a new row is reverted the cursor may stand behind the last record; the card then shows
    // the last one.
    if (c && c->eof() && !leer)
        if (const vz::db::Status s = c->last(); !s)
            glDatenfehler(s.error());
    if (leer) {
        leereTabelleFlags();
        modusAnzeigen(QString());
    } else {
        modusAnzeigen(textAendern);
        if (fuehrtModusNeu())
            ModusNeu = false;
    }
    // Cleared before the refresh, so that later moves find the card unchanged.
    lGeaendert = false;
    PosRequery();
    CursorFuellen();
    Refresh();
    stammdatenModus(QStringLiteral("0"));
    return true;
}

bool frmstammdaten::loeschenSpeichern()
{
    // Lives until glTableUpdate has returned, then the previously active form is put back.
    EigeneTabellen eigene(this);
    return glTableUpdate();
}

bool frmstammdaten::Loeschen()
{
    if (nStatus != 2) {
        stammdatenModus(QStringLiteral("0"));
        return false;
    }
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false; // no record shown: nothing to delete, nothing to ask
    if (!LoeschenTesten())
        return false;
    if (!glFrageJN(QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ?")))
        return false;
    tabelleWaehlen(c->alias());
    // Remembered because the save may leave the cursor on another record, and the mark has to be
    // taken off exactly this one.
    const qint64 satz = c->recno();
    // Marks the row in the buffer; loeschenSpeichern writes it to the table.
    if (const vz::db::Status s = c->remove(); !s) {
        glDatenfehler(s.error());
        return false;
    }
    if (!loeschenSpeichern()) {
        // The deletion could not be saved (reported by the save): the record
        // is no longer marked deleted and the card stays on it; other changes
        // stay buffered.
        vz::db::Status s;
        if (c->recno() != satz)
            s = c->go(satz);
        if (s.ok() && c->onRow() && c->isDeleted())
            s = c->recall();
        if (!s.ok())
            glDatenfehler(s.error());
        Refresh();
        return false;
    }
    // Moves to the neighbour and refreshes the display. The result is not needed, as the emptiness
    // test follows anyway.
    VorherigerSatz();
    if (tabelleLeer(c)) {
        leereTabelleFlags();
        modusAnzeigen(QString());
        Refresh();
    } else {
        modusAnzeigen(textAendern);
    }
    stammdatenModus(QStringLiteral("0"));
    return true;
}

// ------------------------------------------------------------ key check and the focused field

bool frmstammdaten::testen()
{
    // Reads the values from the controls, not from the cursor. The first empty key field stops the
    // check and gets the focus; marked controls that hold no value, such as labels, are passed
    // over.
    for (QWidget *w : schluesselfelder()) {
        if (!vz::kl::hatWert(w))
            continue;
        if (vz::kl::istLeer(vz::kl::controlWert(w))) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool frmstammdaten::feldspeichern()
{
    return vz::kl::fokusFeldSchreiben(this);
}

// ------------------------------------------------------------ the navigation combo

bool frmstammdaten::getcboSuchWhen()
{
    // With true a changed record leads to a message to save first, without offering to save or
    // discard.
    return geaendertspeichern(true);
}

// Asks no save question, since getcboSuchWhen has already been asked on entering the combo.
void frmstammdaten::getcboSuchValid()
{
    PosRequery();
    CursorFuellen();
    Refresh();
}

bool frmstammdaten::eventFilter(QObject *objekt, QEvent *e)
{
    if (objekt == getcboSuch && getcboSuch) {
        const QEvent::Type t = e->type();
        bool eintritt = t == QEvent::MouseButtonPress;
        if (t == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(e)->key();
            // Tab and Shift+Tab merely pass through the combo, so they do not trigger the check.
            eintritt = taste != Qt::Key_Tab && taste != Qt::Key_Backtab;
        }
        if (eintritt) {
            // Swallowing the event keeps the list closed and the selection unchanged while the
            // record is unsaved.
            if (!getcboSuchWhen())
                return true;
        }
    }
    return frmbasisform::eventFilter(objekt, e);
}
