/*
 * Edits how a mixed object is apportioned to other objects. The list chooses the object, and
 * maske_init loads its rows from `tavrin_mobj` into a fixed set of slots, each with a target and a
 * factor. A copy of the loaded slots stays in m_geladen; geaendert compares against it, so
 * zeileGewaehlt can have changes dealt with before another object is shown. Speichern and Loeschen
 * change the buffered apportionments and both end in speichernNach. m_gezeigt holds the shown
 * object's number padded to 20 characters, the form in which rows are sought and compared; it is
 * empty when no object is shown.
 */
#include "forms/stamm/tavrin_mobje.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kUmlagen = QStringLiteral("tavrin_mobj");
// Opened twice, under this alias and as kMischobjekte. The filter on the mixed objects therefore
// leaves the name lookups in objektBez free to find other objects.
const QString kObjekte = QStringLiteral("obje");
// the mixed objects: the objects whose number begins with "MI-"
const QString kMischobjekte = QStringLiteral("mischobje");
const QString kVon = QStringLiteral("vonobje_nr");
const QString kAuf = QStringLiteral("aufobje_nr");
const QString kFaktor = QStringLiteral("faktor");
// Length limit of the number field and width of one number within the search key. Speichern joins
// two such parts, so source and target take 20 characters each.
constexpr int kNrBreite = 20;

vz::db::CursorObject tabelle(const char *name, const QString &alias, const QString &quelle, const char *order,
                             bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.alias = alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = quelle;
    c.order = QString::fromLatin1(order);
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// Trims, pads with blanks to 20 characters and cuts what is longer: "MI-7" is followed by 16
// blanks. An empty number becomes 20 blanks, so a test for empty has to trim again.
QString nr20(const QString &nr)
{
    return nr.trimmed().leftJustified(kNrBreite, u' ', true);
}

} // namespace

tavrin_mobje::tavrin_mobje(QWidget *parent) : frmstammdatenlisteneu(QStringLiteral("tavrin_mobje"), parent)
{
    setObjectName(QStringLiteral("Mischobjekte"));
    cProgrammname = QStringLiteral("tavrin_mobj");
    setWindowTitle(QStringLiteral("Umlageobjekte"));
    lNeuButton = false;
    // the list's objects, the lookups' objects and the apportionments; only
    // the apportionments are written
    DataEnvironment().cursors().append(tabelle("Cursor1", kMischobjekte, kObjekte, "obje_1", true));
    DataEnvironment().cursors().append(tabelle("Cursor2", kObjekte, kObjekte, "obje_1", true));
    DataEnvironment().cursors().append(tabelle("Cursor3", kUmlagen, kUmlagen, "tavrmobj_1", false));
    InitialSelectedAlias = kMischobjekte;
    feldnr = QStringLiteral("obje_nr");
    getNr->setControlSource(kMischobjekte + QStringLiteral(".obje_nr"));
    getNr->setMaxLaenge(kNrBreite);
    getBez->setControlSource(kMischobjekte + QStringLiteral(".bez"));
    getBez->setEnabled(false);
    getBez->setMaxLaenge(100);
    // not reachable with Tab
    oleListbox->setFocusPolicy(Qt::ClickFocus);

    // the list editor's list Click, with the save question in front
    disconnect(oleListbox, &olelistbox::Click, this, nullptr);
    // The slot calls oleListboxClick itself once the shown entry is settled, which is why the
    // former connection had to go: otherwise the row would change before the question.
    connect(oleListbox, &olelistbox::Click, this, &tavrin_mobje::zeileGewaehlt);

    resize(900, 460);
    Box3d2->setGeometry(5, 40, 300, 410);
    oleListbox->setGeometry(10, 50, 290, 395);
    // the number column takes the 20 characters of an object number
    oleListbox->setColumnWidths(QStringLiteral("125,160"));
    Box3d1->setGeometry(315, 40, 580, 410);
    getNr->setGeometry(420, 60, 180, 22);
    getBez->setGeometry(420, 90, 465, 22);
    auto *labZiel = new labfuehrungstext(QStringLiteral("Umlageobjekt"), this);
    labZiel->setObjectName(QStringLiteral("labUmlageobjekt"));
    labZiel->setGeometry(325, 122, 120, 18);
    auto *labFaktor = new labfuehrungstext(QStringLiteral("Faktor"), this);
    labFaktor->setObjectName(QStringLiteral("labFaktor"));
    labFaktor->setGeometry(790, 122, 80, 18);
    QWidget *vorher = getBez;
    // Slots are 24 pixels apart, so the third one lies at 142 + 2 * 24 = 190. vorher carries the
    // last control along, which makes Tab run from target to factor and on to the next slot.
    for (int i = 0; i < kPlaetze; ++i) {
        const QString n = QString::number(i + 1);
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QStringLiteral("suchenobjeeinzeln"), this);
        s->setObjectName(QStringLiteral("suchenobjeeinzeln") + n);
        s->setGeometry(325, 142 + i * 24, 455, 22);
        auto *f = new getproz(this);
        f->setObjectName(QStringLiteral("getproz") + n);
        f->setGeometry(790, 142 + i * 24, 95, 22);
        f->setWert(0.0);
        connect(f, &geteingabefeld::bestaetigt, this, &tavrin_mobje::rechnen_faktor);
        suchenobjeeinzeln[i] = s;
        getproz_[i] = f;
        setTabOrder(vorher, s->textfeld());
        setTabOrder(s->textfeld(), f);
        vorher = f;
    }
    faktorSumme = new getproz(this);
    faktorSumme->setObjectName(QStringLiteral("getproz11"));
    faktorSumme->setGeometry(790, 142 + kPlaetze * 24 + 4, 95, 22);
    faktorSumme->setWert(0.0);
    // The total is calculated by rechnen_faktor and is not an entry.
    faktorSumme->setEnabled(false);
    labHinweis = new labfuehrungstext(QStringLiteral("Faktor = 0 --> Umlageobjekt wird gelöscht"), this);
    labHinweis->setObjectName(QStringLiteral("labHinweis"));
    labHinweis->setGeometry(325, 142 + kPlaetze * 24 + 6, 300, 18);
    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("Speichern"));
    Cmdbutton1->setGeometry(790, 418, 95, 24);
    Cmdbutton1->setClick([this](bool) { Speichern(); });
}

tavrin_mobje::~tavrin_mobje() = default;

// May be null when the cursor is not there; the callers test for it before use.
vz::db::Cursor *tavrin_mobje::umlagen() const
{
    return cursor(kUmlagen);
}

bool tavrin_mobje::Init()
{
    // the list shows the mixed objects only
    if (vz::db::Cursor *c = cursor(kMischobjekte)) {
        // Set before the base form's Init, so the list is already limited when it is first filled.
        // A filter that cannot be set ends Init, as the list would otherwise show ordinary
        // objects.
        if (const vz::db::Status s = c->setFilter(vz::db::Condition::beginsWith(QStringLiteral("obje_nr"),
                                                                                QStringLiteral("MI-")));
            !s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    if (!frmstammdatenlisteneu::Init())
        return false;
    getSuchfeld->setEnabled(false);
    for (getproz *f : getproz_)
        f->setWert(0.0);
    faktorSumme->setWert(0.0);
    CursorFuellen();
    return true;
}

bool tavrin_mobje::unmodal()
{
    // this form never opens maximised because of the setting
    projektumgebung &env = ProjektUmgebung();
    const QString vorher = env.text(QStringLiteral("AlleMaskenMaximiert"));
    // The setting belongs to the shared environment, so it is changed just for the base call and
    // put back afterwards, whatever that call returns. A return added in between would leave it
    // changed for other forms.
    env.set(QStringLiteral("AlleMaskenMaximiert"), QStringLiteral("0"));
    const bool ok = frmstammdatenlisteneu::unmodal();
    env.set(QStringLiteral("AlleMaskenMaximiert"), vorher);
    return ok;
}

void tavrin_mobje::Refresh()
{
    // Set again before the base form refreshes, so that it works with the button switched off.
    lNeuButton = false;
    frmstammdatenlisteneu::Refresh();
}

// ------------------------------------------------------------ the slots

std::array<tavrin_mobje::Platz, tavrin_mobje::kPlaetze> tavrin_mobje::plaetze() const
{
    // A snapshot of the slots in their order. Numbers are trimmed, so a padded and an unpadded
    // spelling of the same target do not count as a change.
    std::array<Platz, kPlaetze> out;
    for (int i = 0; i < kPlaetze; ++i) {
        out[i].ziel = suchenobjeeinzeln[i]->schluesselLeer() ? QString()
                                                             : suchenobjeeinzeln[i]->schluesselText().trimmed();
        out[i].faktor = getproz_[i]->wert().toDouble();
    }
    return out;
}

// Adds the factors of all slots, including those without a target. The total is for display and is
// not stored.
void tavrin_mobje::rechnen_faktor()
{
    double summe = 0;
    for (getproz *f : getproz_)
        summe += f->wert().toDouble();
    faktorSumme->setWert(summe);
}

// Remembers which list row the slots belong to and loads them. With no current record or no chosen
// row the empty number clears the slots.
bool tavrin_mobje::CursorFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    m_gezeigteZeile = oleListbox->ListIndex();
    maske_init(c && c->onRow() && m_gezeigteZeile >= 0 ? c->value(feldnr).toString() : QString());
    return true;
}

// Clears the slots first and then loads the object, so nothing of the previous one remains if the
// number is empty or not found. In that case m_gezeigt stays empty and neither Speichern nor
// Loeschen touches a row.
void tavrin_mobje::maske_init(const QString &pcObje)
{
    const QString objekt = nr20(pcObje); // pcObje may be m_gezeigt itself
    for (int i = 0; i < kPlaetze; ++i) {
        getproz_[i]->setWert(0.0);
        suchenobjeeinzeln[i]->schluesselLeeren();
        suchenobjeeinzeln[i]->setText(QString());
        suchenobjeeinzeln[i]->setEnabled(true);
    }
    m_gezeigt.clear();
    if (!objekt.trimmed().isEmpty() && nummerSuchen(objekt)) {
        getNr->ausFeldLesen();
        getBez->ausFeldLesen();
        m_gezeigt = objekt;
    }
    vz::db::Cursor *t = umlagen();
    if (!m_gezeigt.isEmpty() && t) {
        tabelleWaehlen(kUmlagen);
        vz::db::Status s = t->setOrder(QStringLiteral("tavrmobj_1"));
        if (s.ok()) {
            // The order begins with the source number, so a search for that part alone lands on
            // the object's first apportionment and the others follow directly.
            const auto gefunden = t->seek(m_gezeigt, vz::db::SeekMode::Prefix, false);
            if (!gefunden)
                s = gefunden.error();
        }
        int n = 0;
        // Ends at the first row of another object, at the end of the table, on an error or when
        // the slots are full.
        while (s.ok() && t->onRow() && nr20(t->value(kVon).toString()) == m_gezeigt && n < kPlaetze) {
            suchenobjeeinzeln[n]->setSchluessel(t->value(kAuf).toString());
            getproz_[n]->setWert(t->value(kFaktor).toDouble());
            // The target of a stored row is locked, because Speichern finds the row by source and
            // target. With another target it would add a second row and leave the first in place.
            suchenobjeeinzeln[n]->setEnabled(false);
            ++n;
            s = t->skip(1);
        }
        if (!s.ok())
            glDatenfehler(s.error());
        tabelleWaehlen(kMischobjekte);
    }
    for (vz::kl::suchenfeld *f : suchenobjeeinzeln)
        f->Refresh();
    rechnen_faktor();
    // Taken last, after the fields are refreshed, so an untouched form compares as equal in
    // geaendert.
    m_geladen = plaetze();
}

void tavrin_mobje::zeileGewaehlt()
{
    // Kept before the question, because the list may be refilled while it is answered and the
    // selection lost.
    const int ziel = oleListbox->ListIndex();
    // the row shown already (a click raises Change too): the entry stays
    if (!m_imWechsel && ziel == m_gezeigteZeile && ziel >= 0)
        return;
    if (!m_imWechsel && m_gezeigteZeile >= 0) {
        // If the list raises the slot again during the question, the flag makes that call skip
        // both tests and go straight to oleListboxClick, without a second question.
        m_imWechsel = true;
        const bool weiter = geaendertspeichern();
        m_imWechsel = false;
        // Selecting the old row may raise the slot once more; the test at the top then finds the
        // row already shown and leaves the slots alone.
        if (!weiter) {
            // Abbrechen, or a save that failed: the shown object stays
            oleListbox->setListIndex(m_gezeigteZeile);
            return;
        }
        // "Nein" filled the list again
        oleListbox->setListIndex(ziel);
    }
    oleListboxClick();
}

// Three places can hold unsaved work: the slots, the buffered apportionment rows and the fields of
// the list editor.
bool tavrin_mobje::geaendert()
{
    const vz::db::Cursor *t = umlagen();
    return plaetze() != m_geladen || (t && t->hasChanges()) || frmstammdatenlisteneu::geaendert();
}

// Looks the name up by the padded number. Without the cursor the result is empty; a number that is
// not found gives the placeholder text instead of a name.
QString tavrin_mobje::objektBez(const QString &nr)
{
    vz::db::Cursor *o = cursor(kObjekte);
    if (!o)
        return {};
    vz::db::Status s = o->setOrder(QStringLiteral("obje_1"));
    bool gefunden = false;
    if (s.ok()) {
        const auto r = o->seek(nr20(nr));
        if (r.ok())
            gefunden = *r;
        else
            s = r.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    return gefunden ? o->value(QStringLiteral("bez")).toString() : QStringLiteral("??? nicht gefunden");
}

// ------------------------------------------------------------ save, discard, delete

bool tavrin_mobje::speichernNach(const vz::db::Status &puffer)
{
    // Common end of Speichern and Loeschen. puffer tells whether the buffered changes succeeded;
    // if not, the error is shown and nothing is written. Either way the mixed objects are the
    // selected table again.
    bool gespeichert = false;
    if (puffer.ok()) {
        // Has to live until glTableUpdate has returned; the braces end its life right after.
        vz::kl::EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    } else {
        glDatenfehler(puffer.error());
    }
    tabelleWaehlen(kMischobjekte);
    return gespeichert;
}

bool tavrin_mobje::Speichern()
{
    vz::db::Cursor *t = umlagen();
    if (nStatus != 2 || m_gezeigt.isEmpty() || !t)
        return true; // nothing to store
    // Stops before the buffer is touched if the current field cannot be taken over.
    if (!feldspeichern())
        return false;
    rechnen_faktor();
    const QString bez = getBez->text();
    tabelleWaehlen(kUmlagen);
    vz::db::Status s = t->setOrder(QStringLiteral("tavrmobj_1"));
    for (const Platz &p : plaetze()) {
        if (!s.ok())
            break;
        if (p.ziel.isEmpty())
            continue;
        const QString zielBez = objektBez(p.ziel);
        // The full key is 40 characters: the source in the first 20, the target from character 21
        // on. Without the padding the target would not stand where the key expects it.
        const auto gefunden = t->seek(m_gezeigt + nr20(p.ziel));
        if (!gefunden) {
            s = gefunden.error();
        } else if (!*gefunden) {
            // The names are stored beside the numbers as they read now. A later save of the same
            // pair changes just the factor and leaves them as they are.
            s = t->append({{kVon, m_gezeigt},
                           {QStringLiteral("vonobjebez"), bez},
                           {kAuf, p.ziel},
                           {QStringLiteral("aufobjebez"), zielBez},
                           {kFaktor, p.faktor}});
        } else if (p.faktor == 0) {
            // A stored row whose factor was set to 0 is deleted, as the hint below the slots
            // announces.
            s = t->remove();
        } else {
            s = t->replace(kFaktor, p.faktor);
        }
    }
    const bool gespeichert = speichernNach(s);
    if (!gespeichert) {
        // nothing of this save stays in the buffer; the slots keep the entry
        t->revert();
        return false;
    }
    glLogbuch(m_gezeigt.trimmed() + QStringLiteral(" bearbeitet"));
    // Loads the slots again from the table: deleted targets disappear, new ones are locked, and
    // m_geladen matches the stored state.
    maske_init(m_gezeigt);
    Refresh();
    return true;
}

bool tavrin_mobje::Verwerfen()
{
    // the slots go with the buffers: the list editor's discard shows the
    // first mixed object again without a question
    m_geladen = plaetze();
    // -1 stands for no shown row. zeileGewaehlt then skips its same-row test and its question, so
    // the list can move freely.
    m_gezeigteZeile = -1;
    const bool ok = frmstammdatenlisteneu::Verwerfen();
    lNeuButton = false;
    Refresh();
    return ok;
}

// Removes the apportionments of the shown object; its own record in `obje` stays, since that table
// is opened for reading here.
bool tavrin_mobje::Loeschen()
{
    vz::db::Cursor *t = umlagen();
    if (nStatus != 2 || m_gezeigt.isEmpty() || !t)
        return false;
    const QString frage = QStringLiteral("Soll das Mischobjekt \r\r") + m_gezeigt.trimmed() + u' '
                          + getBez->text().trimmed()
                          + QStringLiteral("\r\r mit allen zugeordneten Objekten gelöscht werden?\r");
    if (!glFrageJN(frage))
        return false;
    tabelleWaehlen(kUmlagen);
    // The record numbers are collected first and removed together, so the walk along the order is
    // not disturbed by deletions. The same list is used to take the deletions back if the save
    // fails.
    QList<qint64> geloescht;
    vz::db::Status s = t->setOrder(QStringLiteral("tavrmobj_1"));
    if (s.ok()) {
        const auto gefunden = t->seek(m_gezeigt, vz::db::SeekMode::Prefix, false);
        if (!gefunden)
            s = gefunden.error();
    }
    // Unlike the loop in maske_init this one has no slot limit, so it also reaches rows that found
    // no slot.
    while (s.ok() && t->onRow() && nr20(t->value(kVon).toString()) == m_gezeigt) {
        geloescht.append(t->recno());
        s = t->skip(1);
    }
    if (s.ok())
        s = t->removeRecords(geloescht);
    const bool gespeichert = speichernNach(s);
    if (!gespeichert) {
        // the rows are no longer marked deleted; the slots stay as they are
        vz::kl::loeschungenZuruecknehmen(*t, geloescht);
        tabelleWaehlen(kMischobjekte);
        return false;
    }
    glLogbuch(m_gezeigt.trimmed() + QStringLiteral(" gelöscht"));
    // The slots still show the deleted targets. Taking them as the loaded state keeps them from
    // counting as a change when the list moves on.
    m_geladen = plaetze();
    m_gezeigteZeile = -1;
    listboxfuellen();
    zeileWaehlen(0);
    // With an empty list there is no row whose selection could load the slots, so they are cleared
    // directly.
    if (oleListbox->ListCount() == 0)
        maske_init(QString());
    Refresh();
    return true;
}
