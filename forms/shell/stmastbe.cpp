/*
 * Edits one row of `mast`, whose memo `mini` holds the form size and one control line per input
 * object. MaskeFuellen decodes the memo with glMastLesen into the temporary cursor curMast, and
 * the list lstMaske shows that cursor, each list row tied to its record by the record number in
 * the last column. Changes go to curMast first and then to the list. MaskeSpeichern reads curMast
 * back through steuerzeilen, checks every line, builds a new memo and only then touches the table.
 * curMast has to be created before a fill, and lGeaendert records whether there is something to
 * save.
 */
#include "forms/shell/stmastbe.h"

#include "forms/shell/stmastbebe.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glneuenummer.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>

namespace {

// Returns the widget it was given, so that a control can be created, named and assigned in one
// expression.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The mask has one 9 per digit, so `stellen` 4 gives "9999" and no more than four digits fit.
getnumerisch6 *zahlenfeld(QWidget *eltern, const char *name, int stellen)
{
    auto *f = mitName(new getnumerisch6(eltern), name);
    f->setMaske(QString(stellen, QLatin1Char('9')));
    f->setMaxLaenge(stellen);
    return f;
}

// Drops everything but the digits, so blanks or separators from the mask do not disturb the
// number: "1 008" gives 1008. An empty field gives 0, which MaskeSpeichern reads as not filled in.
int zahl(const geteingabefeld *f)
{
    QString t = f->text();
    t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return t.toInt();
}

// x and y as the list shows them: four characters wide.
QString vierBreit(int n)
{
    return QString::number(n).rightJustified(4);
}

// Key for sorting the list by x, then y. Zero padding makes text order equal to number order up to
// 9999: x 10, y 5 gives "00100005", which comes before "01000005" for x 100, y 5.
QString sortierschluessel(int x, int y)
{
    return QStringLiteral("%1%2").arg(x, 4, 10, QLatin1Char('0')).arg(y, 4, 10, QLatin1Char('0'));
}

// The fields of curMast: `typ` and one field for each value of a MastZeile. The other methods
// address them by name in plain strings, so a renamed field has to be changed there too.
const char *const kFelder = "typ C (20),objektname C (30),lenabled L,lvisible L,lTabstop L,lPflicht L,xpos I,ypos I,"
                            "defaultwert C (30),objcaption C (30),objtooltip C (200),objWidth I,objHeight I";

} // namespace

stmastbe::stmastbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stmastbe"), parent)
{
    setWindowTitle(QStringLiteral("Maskensteuerung Übersicht"));
    KeyFeld = QStringLiteral("mast_nr+STR(mask_nr,6)");
    resize(760, 560);

    labForm = mitName(new labfuehrungstext(QStringLiteral("Form"), this), "labForm");
    getForm = mitName(new gettext20(this), "getForm");
    // the readers look the form up by its name in capitals
    getForm->setFormat(QStringLiteral("K!"));
    Labfuehrungstext3->setCaption(QStringLiteral("Text"));
    getBez->setMaxLaenge(100);
    chkAktiv = mitName(new getkontroll(this), "chkAktiv");
    chkAktiv->setCaption(QStringLiteral("Aktiv"));
    labBreite = mitName(new labfuehrungstext(QStringLiteral("Maskenbreite"), this), "labBreite");
    getBreite = zahlenfeld(this, "getBreite", 4);
    labHoehe = mitName(new labfuehrungstext(QStringLiteral("Maskenhöhe"), this), "labHoehe");
    getHoehe = zahlenfeld(this, "getHoehe", 4);
    labSpaltePlus = mitName(new labfuehrungstext(QStringLiteral("Spalte plus"), this), "labSpaltePlus");
    getSpaltePlus = zahlenfeld(this, "getSpaltePlus", 2);

    lstMaske = mitName(new olelistbox(this), "lstMaske");
    // SpSatz is the last column and therefore the column count. The loop below reads one heading
    // per column, so koepfe needs at least that many entries. The last two columns have neither
    // heading nor width and stay invisible.
    lstMaske->setColumnCount(SpSatz);
    const char *const koepfe[] = {"Typ", "Objekt-Name", "Enabled", "Visible", "Tabstop", "Pflicht",
                                  "x",   "y",           "Default-Wert", "Führungstext", "", ""};
    for (int i = 0; i < SpSatz; ++i)
        lstMaske->setColumnText(i + 1, QString::fromUtf8(koepfe[i]));
    lstMaske->setColumnWidths(QStringLiteral("50,150,55,55,55,55,40,40,100,120,0,0"));
    // The zero-padded keys of sortierschluessel have to be compared as text.
    lstMaske->setColumnType(SpSortierung, olelistbox::Spaltenart::Text);
    lstMaske->setTipstextinhalt({SpObjekt, SpCaption});
    // The method is named in a string, so renaming zeileBearbeiten means changing it here as well.
    lstMaske->setDoppelclickmethode(QStringLiteral("zeileBearbeiten()"));
    connect(lstMaske, &olelistbox::CheckClick, this, &stmastbe::checkGeklickt);

    // Covers the entry fields only; changes in the list set the mark themselves in checkGeklickt
    // and zeileBearbeiten.
    for (geteingabefeld *f : std::initializer_list<geteingabefeld *>{getForm, getBez, getBreite, getHoehe, getSpaltePlus})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    connect(chkAktiv, &getkontroll::interaktivGeaendert, this, [this] { lGeaendert = true; });

    labAendernNeu->setGeometry(640, 8, 110, 20);
    Lin3d1->setGeometry(5, 30, 750, 2);
    labForm->setGeometry(10, 42, 90, 20);
    getForm->setGeometry(110, 42, 160, 22);
    Labfuehrungstext2->setGeometry(290, 42, 60, 20);
    getNr->setGeometry(360, 42, 80, 22);
    chkAktiv->setGeometry(470, 42, 80, 20);
    Labfuehrungstext3->setGeometry(10, 72, 90, 20);
    getBez->setGeometry(110, 72, 640, 22);
    labBreite->setGeometry(10, 102, 90, 20);
    getBreite->setGeometry(110, 102, 60, 22);
    labHoehe->setGeometry(190, 102, 90, 20);
    getHoehe->setGeometry(290, 102, 60, 22);
    labSpaltePlus->setGeometry(380, 102, 80, 20);
    getSpaltePlus->setGeometry(470, 102, 40, 22);
    lstMaske->setGeometry(10, 135, 740, 370);
    Lin3d2->setGeometry(5, 512, 750, 2);
    butSpeichernAbbrechen->setGeometry(540, 520, 210, 30);
}

stmastbe::~stmastbe() = default;

// Width used when the memo names none, and at the save when width and height are both empty. Case
// and surrounding blanks of the form name do not matter.
int stmastbe::standardBreite(const QString &form)
{
    return form.trimmed().compare(QLatin1String("VEPLAN"), Qt::CaseInsensitive) == 0 ? 1010 : 1008;
}

int stmastbe::standardHoehe(const QString &form)
{
    return form.trimmed().compare(QLatin1String("VEPLAN"), Qt::CaseInsensitive) == 0 ? 680 : 616;
}

vz::db::Cursor *stmastbe::curMast() const
{
    return cursor(QStringLiteral("curMast"));
}

// The same width goes to glMastLesen and to glMastZeilePruefen, so reading and checking assume the
// same memo line length. Without a session it is 255.
int stmastbe::memobreite() const
{
    const auto s = datensitzung();
    return s ? s->settings().memoWidth : 255;
}

// Closes any curMast left from before and creates an empty one, so each fill starts without old
// rows. The alias selected before is selected again even if the creation failed. curMast_2 sorts
// by y, then x: y 20, x 5 gives "  20   5", where the blanks keep numbers of different length in
// order.
bool stmastbe::curMastAnlegen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    const QString vorher = s->selectedAlias();
    s->close(QStringLiteral("curMast"));
    auto c = s->createCursor(QStringLiteral("curMast"), QString::fromUtf8(kFelder),
                             {{QStringLiteral("curMast_1"), QStringLiteral("objektname")},
                              {QStringLiteral("curMast_2"), QStringLiteral("STR(ypos,4)+STR(xpos,4)")}});
    if (!vorher.isEmpty() && s->cursor(vorher))
        (void)s->select(vorher);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    return true;
}

bool stmastbe::Init()
{
    // curMast has to exist before the Init of the base class runs; if it cannot be created, that
    // Init is not called at all.
    if (!curMastAnlegen())
        return false;
    return frmstammdatendetail::Init();
}

bool stmastbe::unmodal()
{
    const bool ok = frmstammdatendetail::unmodal();
    getBez->setFocus(Qt::OtherFocusReason);
    return ok;
}

void stmastbe::Unload()
{
    // The check of entladen() keeps a repeated Unload from closing the cursor again. curMast is
    // closed before the base class unloads the form.
    if (const auto s = datensitzung(); s && !entladen())
        s->close(QStringLiteral("curMast"));
    frmstammdatendetail::Unload();
}

// ------------------------------------------------------------ showing a row

bool stmastbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !curMastAnlegen())
        return false;
    const QString form = c->value(QStringLiteral("mast_nr")).toString().trimmed();
    const int nummer = c->value(QStringLiteral("mask_nr")).toInt();
    getForm->setWert(form);
    // Form name and number make up the key of the row, so both are locked while an existing row is
    // edited.
    getForm->setEnabled(false);
    getNr->setWert(QString::number(nummer));
    getNr->setEnabled(false);
    getBez->setWert(c->value(QStringLiteral("bez")).toString().trimmed());
    chkAktiv->setWert(c->value(QStringLiteral("aktiv")).toBool());
    // This value is not read from the row. It starts at 0 and takes effect only at the save, where
    // it is passed to the check and to the writing of the lines.
    getSpaltePlus->setWert(0);

    const MastMaske maske = glMastLesen(c->value(QStringLiteral("mini")).toString(), memobreite());
    // Three cases for each size: missing in the memo, the standard applies; stored as 0, a fixed
    // size applies; otherwise the stored value. For VEPLAN a missing width shows 1010, a stored 0
    // shows 550 and a stored 900 shows 900.
    int breite = standardBreite(form);
    int hoehe = standardHoehe(form);
    if (maske.formbreite)
        breite = *maske.formbreite == 0 ? 550 : *maske.formbreite;
    if (maske.formhoehe)
        hoehe = *maske.formhoehe == 0 ? 614 : *maske.formhoehe;
    getBreite->setWert(breite);
    getHoehe->setWert(hoehe);

    vz::db::Cursor *m = curMast();
    for (const MastZeile &z : maske.steuerzeilen) {
        const vz::db::Status s = m->append({{QStringLiteral("typ"), QStringLiteral("MASKE")},
                                            {QStringLiteral("objektname"), z.objektname.trimmed().toUpper()},
                                            {QStringLiteral("lenabled"), z.enabled},
                                            {QStringLiteral("lvisible"), z.visible},
                                            {QStringLiteral("ltabstop"), z.tabstop},
                                            {QStringLiteral("lpflicht"), z.pflicht},
                                            {QStringLiteral("xpos"), z.x},
                                            {QStringLiteral("ypos"), z.y},
                                            {QStringLiteral("defaultwert"), z.defaultwert},
                                            {QStringLiteral("objcaption"), z.caption},
                                            {QStringLiteral("objtooltip"), z.tooltip},
                                            {QStringLiteral("objwidth"), z.breite},
                                            {QStringLiteral("objheight"), z.hoehe}});
        if (!s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    // Keeps the lines that could not be read. They are not in curMast and would be lost when the
    // memo is rewritten, so MaskeSpeichern asks first.
    m_fehler = maske.fehler;
    if (!m_fehler.isEmpty())
        glFehler(glMastFehlerText(form, nummer, m_fehler));
    listeFuellen();
    tabelleWaehlen(hauptAlias());
    // Reset after all fields and the list are filled, so that a row just shown counts as
    // unchanged.
    lGeaendert = false;
    getBez->setFocus(Qt::OtherFocusReason);
    return true;
}

bool stmastbe::MaskeInit()
{
    const auto s = datensitzung();
    if (!s || !curMastAnlegen())
        return false;
    // the number the row is expected to get; the save takes it again
    const auto hoechste = s->query(vz::db::Query(QStringLiteral("SELECT max(\"mask_nr\") FROM {mast}")));
    if (!hoechste) {
        glDatenfehler(hoechste.error());
        return false;
    }
    // The maximum over an empty table is NULL, which makes the first number 1; with 41 as the
    // highest the field shows 42.
    const QVariant h = hoechste->rows.isEmpty() ? QVariant() : hoechste->rows.front().front();
    getNr->setWert(QString::number(h.isNull() || !h.isValid() ? 1 : h.toLongLong() + 1));
    getNr->setEnabled(false);
    getForm->setWert(QString());
    getForm->setEnabled(true);
    getBez->setWert(QString());
    chkAktiv->setWert(false);
    // Size left empty on purpose: the standard depends on the form name, which is not known until
    // the save.
    getBreite->setWert(QString());
    getHoehe->setWert(QString());
    getSpaltePlus->setWert(0);
    m_fehler.clear();
    listeFuellen();
    lGeaendert = false;
    getBez->setFocus(Qt::OtherFocusReason);
    return true;
}

void stmastbe::listeFuellen()
{
    lstMaske->ClearList();
    vz::db::Cursor *m = curMast();
    if (!m)
        return;
    // Each list row is added with nothing but its record number, and zeileZeigen then fills the
    // other cells from the record. The loop depends on zeileZeigen leaving curMast on the current
    // record, because skip(1) goes on from there.
    for (vz::db::Status s = m->first(); s.ok() && m->onRow(); s = m->skip(1)) {
        QStringList zellen(SpSatz);
        zellen[SpSatz - 1] = QString::number(m->recno());
        const int zeile = lstMaske->AddItem(zellen.join(olelistbox::breakchar()));
        zeileZeigen(zeile);
    }
    // Sorted after the loop, since the index returned by AddItem has to stay valid while the cells
    // are filled. The record number moves along with its row, so the link to curMast survives the
    // sorting.
    lstMaske->setSortColumn(SpSortierung);
    lstMaske->setSortDirection(0);
    lstMaske->SortList();
    if (lstMaske->ListCount() > 0)
        lstMaske->setListIndex(0);
}

// The cells of list row `zeile` from the curMast row it stands for (curMast
// is on that row).
void stmastbe::zeileZeigen(int zeile)
{
    if (!zeileSuchen(zeile))
        return;
    const vz::db::Cursor *m = curMast();
    const int x = m->value(QStringLiteral("xpos")).toInt();
    const int y = m->value(QStringLiteral("ypos")).toInt();
    lstMaske->setCellText(zeile, SpTyp, m->trimmedText("typ"));
    lstMaske->setCellText(zeile, SpObjekt, m->trimmedText("objektname"));
    lstMaske->setCellCheck(zeile, SpEnabled, m->value(QStringLiteral("lenabled")).toBool() ? 1 : 0);
    lstMaske->setCellCheck(zeile, SpVisible, m->value(QStringLiteral("lvisible")).toBool() ? 1 : 0);
    lstMaske->setCellCheck(zeile, SpTabstop, m->value(QStringLiteral("ltabstop")).toBool() ? 1 : 0);
    lstMaske->setCellCheck(zeile, SpPflicht, m->value(QStringLiteral("lpflicht")).toBool() ? 1 : 0);
    lstMaske->setCellText(zeile, SpX, vierBreit(x));
    lstMaske->setCellText(zeile, SpY, vierBreit(y));
    lstMaske->setCellText(zeile, SpDefault, m->trimmedText("defaultwert"));
    lstMaske->setCellText(zeile, SpCaption, m->trimmedText("objcaption"));
    // Brings the sort key up to date but does not sort. A row whose x or y was changed in the
    // detail form keeps its place until the list is sorted again.
    lstMaske->setCellText(zeile, SpSortierung, sortierschluessel(x, y));
}

// Puts curMast on the record behind a list row, using the record number in the row and not its
// position, because the list is sorted differently from the cursor. Returns false for an index
// outside the list, such as -1 when nothing is selected.
bool stmastbe::zeileSuchen(int zeile)
{
    vz::db::Cursor *m = curMast();
    if (!m || zeile < 0 || zeile >= lstMaske->ListCount())
        return false;
    const qint64 satz = lstMaske->CellText(zeile, SpSatz).toLongLong();
    // Already on the record: no move, which keeps the loop in listeFuellen undisturbed.
    if (m->onRow() && m->recno() == satz)
        return true;
    const vz::db::Status s = m->go(satz);
    return s.ok() && m->onRow();
}

void stmastbe::checkGeklickt(int zeile, int spalte, int wert)
{
    const char *feld = nullptr;
    switch (spalte) {
    case SpEnabled:
        feld = "lenabled";
        break;
    case SpVisible:
        feld = "lvisible";
        break;
    case SpTabstop:
        feld = "ltabstop";
        break;
    case SpPflicht:
        feld = "lpflicht";
        break;
    // The other columns have no check box field behind them.
    default:
        return;
    }
    if (!zeileSuchen(zeile))
        return;
    // `wert` is the state before the click, so 0 becomes true and anything else false. The field
    // is replaced first and the cell set afterwards; if the replace fails, the list still shows
    // what curMast holds.
    const bool neu = wert == 0;
    if (const vz::db::Status s = curMast()->replace(QString::fromLatin1(feld), neu); !s) {
        glDatenfehler(s.error());
        return;
    }
    lstMaske->setCellCheck(zeile, spalte, neu ? 1 : 0);
    lGeaendert = true;
}

void stmastbe::zeileBearbeiten()
{
    const int zeile = lstMaske->ListIndex();
    // Also moves curMast to the record, which therefore stands ready while the detail form is
    // open.
    if (!zeileSuchen(zeile))
        return;
    stmastbebe detail(lstMaske->CellText(zeile, SpObjekt));
    // Setting a parent would otherwise embed the form as a child widget; the Dialog flag keeps it
    // a window of its own.
    detail.setParent(this, detail.windowFlags() | Qt::Dialog);
    detail.setUebersicht(this);
    vz::ui::formRunner().runModal(detail);
    tabelleWaehlen(hauptAlias());
    // The row is redrawn and the form marked as changed only if the detail was accepted.
    if (detail.uebernommen()) {
        zeileZeigen(zeile);
        lGeaendert = true;
    }
}

// Returns the rows of curMast in the order in which they go into the memo: by y, then x. This
// differs from the list, which sorts by x first: y 20, x 300 comes before y 40, x 10 here, but
// after it in the list. Order and record of curMast are put back at the end, so that the call does
// not disturb the selection.
QList<MastZeile> stmastbe::steuerzeilen() const
{
    QList<MastZeile> out;
    vz::db::Cursor *m = curMast();
    if (!m)
        return out;
    const QString order = m->order();
    const qint64 satz = m->recno();
    if (!m->setOrder(QStringLiteral("curMast_2")).ok())
        return out;
    for (vz::db::Status s = m->first(); s.ok() && m->onRow(); s = m->skip(1)) {
        MastZeile z;
        z.objektname = m->value(QStringLiteral("objektname")).toString().trimmed();
        z.enabled = m->value(QStringLiteral("lenabled")).toBool();
        z.visible = m->value(QStringLiteral("lvisible")).toBool();
        z.tabstop = m->value(QStringLiteral("ltabstop")).toBool();
        z.pflicht = m->value(QStringLiteral("lpflicht")).toBool();
        z.x = m->value(QStringLiteral("xpos")).toInt();
        z.y = m->value(QStringLiteral("ypos")).toInt();
        z.defaultwert = m->value(QStringLiteral("defaultwert")).toString().trimmed();
        z.caption = m->value(QStringLiteral("objcaption")).toString().trimmed();
        z.tooltip = m->value(QStringLiteral("objtooltip")).toString().trimmed();
        z.breite = m->value(QStringLiteral("objwidth")).toInt();
        z.hoehe = m->value(QStringLiteral("objheight")).toInt();
        out.append(z);
    }
    (void)m->setOrder(order);
    if (satz > 0)
        (void)m->go(satz);
    return out;
}

// ------------------------------------------------------------ saving

bool stmastbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // Capitals are forced here again, whatever the field holds, before the name is compared and
    // stored.
    const QString form = getForm->text().trimmed().toUpper();
    int breite = zahl(getBreite);
    int hoehe = zahl(getHoehe);
    // The standard applies only if both are 0; a single 0 is passed on as it stands. For VEPLAN
    // two empty fields give 1010 by 680.
    if (breite == 0 && hoehe == 0) {
        breite = standardBreite(form);
        hoehe = standardHoehe(form);
    }
    const int plus = zahl(getSpaltePlus);
    const QList<MastZeile> zeilen = steuerzeilen();
    // All lines are checked before the table is touched. The first one refused ends the save with
    // its message, and the form stays as it was.
    for (const MastZeile &z : zeilen)
        if (const QString fehler = glMastZeilePruefen(z, plus, memobreite()); !fehler.isEmpty()) {
            glFehler(fehler);
            return false;
        }
    if (!m_fehler.isEmpty()
        && !glFrageJN(QStringLiteral("Die fehlerhaften Zeilen der Maskensteuerung werden beim Speichern nicht "
                                     "übernommen. Wollen Sie trotzdem speichern ?")))
        return false;

    const QString mini = glMastSchreiben(breite, hoehe, zeilen, plus);
    const vz::db::RowValues werte{{QStringLiteral("mast_nr"), form},
                                  {QStringLiteral("bez"), getBez->text().trimmed()},
                                  {QStringLiteral("aktiv"), chkAktiv->isChecked()},
                                  {QStringLiteral("mini"), mini}};
    tabelleWaehlen(c->alias());
    if (StammdatenModus == QLatin1String("N")) {
        vz::db::RowValues neu = werte;
        // Provisional number from the field; glSpeichernMitNeuerNummer below determines the final
        // one.
        neu.insert(QStringLiteral("mask_nr"), getNr->text().trimmed().toInt());
        if (const vz::db::Status s = c->append(neu); !s) {
            glDatenfehler(s.error());
            return false;
        }
        // The record number is noted before the save, so that exactly this row can be taken back
        // if no number is returned.
        const qint64 satz = c->recno();
        const std::optional<qint64> nummer = glSpeichernMitNeuerNummer(datensitzung(), c->alias(),
                                                                        QStringLiteral("mask_nr"));
        if (!nummer) {
            // the row is made again at the next save
            c->revertRow(satz);
            return false;
        }
        // The number saved can differ from the one shown when the form opened, so the field is
        // updated.
        getNr->setWert(QString::number(*nummer));
    } else {
        // `werte` does not contain `mask_nr`, so an edited row keeps its number. The replace
        // changes the current row, and glTableUpdate then writes it; if either fails, lGeaendert
        // stays set.
        if (const vz::db::Status s = c->replace(werte); !s) {
            glDatenfehler(s.error());
            return false;
        }
        if (!glTableUpdate(c->alias()))
            return false;
    }
    // The memo now consists only of lines from curMast, so a second save has nothing left to ask
    // about.
    m_fehler.clear();
    lGeaendert = false;
    return true;
}
