/*
 * Keeps the card of units on one buffered cursor over `artieinh`, while the navigation combo is
 * fed by a separate query of the stored rows. Because the two sources are independent, Init, a
 * successful save and a successful deletion refill the combo first and then let Refresh put it on
 * the current record. A choice in the combo goes the other way: its number is sought in the cursor
 * before the base card carries on. Saving and deleting pass through testen and LoeschenTesten,
 * which ask the database about duplicates and references.
 */
#include "forms/stamm/startieinh.h"

#include "forms/stamm/loeschpruefung.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

const QString kTabelle = QStringLiteral("artieinh");
const QString kNummer = QStringLiteral("artieinh_nr");

vz::db::CursorObject einheiten()
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = kTabelle;
    c.order = QStringLiteral("artieinh_1");
    // Under table buffering a new or changed row stays in the cursor until it is saved, so queries
    // on the session see the stored rows only.
    c.buffering = vz::db::Buffering::Table;
    return c;
}

} // namespace

startieinh::startieinh(QWidget *parent) : frmstammdaten(QStringLiteral("startieinh"), parent)
{
    setObjectName(QStringLiteral("startieinh"));
    cProgrammname = QStringLiteral("startieinh");
    setWindowTitle(QStringLiteral("Einheiten"));
    DataEnvironment().cursors().append(einheiten());
    // The alias selected is the table's name, not the object name Cursor1; the control sources of
    // the two fields start with the same name.
    InitialSelectedAlias = kTabelle;

    auto *suche = new getcbosuch(this);
    suche->setObjectName(QStringLiteral("getcboSuch"));
    // the box shows the name; the value is the number
    suche->setSpaltenbreiten(QStringLiteral("240,60"));
    // Columns count from 1, so 2 is the number that sucheFuellen puts behind the name. Refresh
    // sets the combo by this column and getcboSuchValid reads it, so all three must change
    // together.
    suche->setGebundeneSpalte(2);
    suche->setWertAlsZahl(true);
    // closed while a new unit is entered
    suche->lSuchFeld = true;
    suche->setToolTip(QStringLiteral("Einheit auswählen"));
    setGetcboSuch(suche);

    labNummer = new labfuehrungstext(QStringLiteral("\\<Nummer"), this);
    labNummer->setObjectName(QStringLiteral("labNummer"));
    getNummer = new getnumerisch3(this);
    getNummer->setObjectName(QStringLiteral("getNummer"));
    getNummer->setControlSource(QStringLiteral("artieinh.artieinh_nr"));
    getNummer->lKeyFeld = true;
    getNummer->setEnabled(false);
    labBezeichnung = new labfuehrungstext(QStringLiteral("\\<Bezeichnung"), this);
    labBezeichnung->setObjectName(QStringLiteral("labBezeichnung"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("artieinh.bez"));

    // the access keys of the captions reach the field that follows them
    labNummer->setBuddy(getNummer);
    labBezeichnung->setBuddy(getBez);
    setTabOrder(getNummer, getBez);

    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(10, 10, 10, 10);
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(8);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    raster->addWidget(labNummer, 2, 0);
    raster->addWidget(getNummer, 2, 1);
    raster->addWidget(labBezeichnung, 3, 0);
    raster->addWidget(getBez, 3, 1, 1, 3);
    raster->setColumnStretch(2, 1);
    raster->setRowStretch(4, 1);
    // The minimum widths are measured from the font in use, so they follow its size. Four zeros
    // plus 16 pixels give a number of three digits some room to spare.
    getNummer->setMinimumWidth(getNummer->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    getBez->setMinimumWidth(getBez->fontMetrics().averageCharWidth() * 40);
    getcboSuch->setMinimumWidth(getcboSuch->fontMetrics().averageCharWidth() * 30);
    labAendernNeu->setMinimumWidth(labAendernNeu->fontMetrics().horizontalAdvance(QStringLiteral("ändern")) + 4);
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

startieinh::~startieinh() = default;

// The cast yields null while getcboSuch is unset or is some other kind of combo, which is why the
// callers test the result.
getcbosuch *startieinh::suchliste() const
{
    return qobject_cast<getcbosuch *>(getcboSuch);
}

// The order matters: the list needs the data session, and Refresh can only find the current unit
// in the combo once the rows are there.
bool startieinh::Init()
{
    if (!frmstammdaten::Init())
        return false;
    sucheFuellen();
    Refresh();
    return true;
}

// Without a session nothing happens, and after a failed query the message is shown and the combo
// keeps the rows it had.
void startieinh::sucheFuellen()
{
    getcbosuch *suche = suchliste();
    const auto sitzung = datensitzung();
    if (!suche || !sitzung)
        return;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh} ORDER BY \"artieinh_nr\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    QList<QList<QVariant>> zeilen;
    // The query gives number, name; the combo takes name, number. A stored row (3, "Std  ")
    // becomes {"Std", 3}, with the padding trimmed off and the number as an int to match the
    // combo's numeric value.
    for (const QList<QVariant> &z : r->rows)
        zeilen.append({z.value(1).toString().trimmed(), z.value(0).toInt()});
    suche->setZeilen(zeilen);
}

// The combo gets the current unit's number, or 0 when the cursor is on no row or a new unit is
// being entered.
void startieinh::Refresh()
{
    frmstammdaten::Refresh();
    if (getcbosuch *suche = suchliste()) {
        const vz::db::Cursor *c = hauptTabelle();
        // a new unit is in no row of the list yet
        suche->setWert(c && c->onRow() && !ModusNeu ? c->value(kNummer) : QVariant(0));
    }
}

// Turns the chosen row into a cursor position. Rows count from 1, so an index below 1 means that
// nothing is chosen and the current record stays.
void startieinh::getcboSuchValid()
{
    getcbosuch *suche = suchliste();
    vz::db::Cursor *c = hauptTabelle();
    if (!suche || !c || suche->listIndex() < 1)
        return;
    tabelleWaehlen(c->alias());
    const int nummer = suche->liste(suche->listIndex(), 2).toInt();
    // The seek compares with the key of the active order, so the order by number must be set
    // first; if that fails, the seek is skipped and the error reported.
    vz::db::Status s = c->setOrder(QStringLiteral("artieinh_1"));
    if (s.ok()) {
        const auto gefunden = c->seek(nummer);
        if (!gefunden)
            s = gefunden.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    frmstammdaten::getcboSuchValid();
}

// The number is checked for a new unit only. A stored unit would find its own row in the count and
// could then never be saved again.
bool startieinh::testen()
{
    if (!frmstammdaten::testen())
        return false;
    const vz::db::Cursor *c = hauptTabelle();
    if (!ModusNeu || !c || !c->onRow())
        return true;
    bool gelesen = true;
    if (nummerVergeben(c->value(kNummer), &gelesen)) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        getNummer->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // When the count could not be read, nummerVergeben has returned false after its message;
    // returning gelesen stops the save in that case instead of taking the number as free.
    return gelesen;
}

// Only a failed query writes to gelesen, so the caller must set it to true beforehand.
bool startieinh::nummerVergeben(const QVariant &nummer, bool *gelesen)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // the new unit is not written yet: every stored row counts
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT count(*) FROM {artieinh} WHERE \"artieinh_nr\" = ?"), {nummer.toInt()}));
    if (!r) {
        glDatenfehler(r.error());
        *gelesen = false;
        return false;
    }
    return !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
}

bool startieinh::LoeschenTesten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    // Table and field names are plain ASCII, but the places shown to the user hold umlauts, as in
    // "Tätigkeiten", and therefore need the UTF-8 conversion.
    const auto stelle = [](const char *tabelle, const char *feld, const char *ort) {
        return vz::stamm::Fundstelle{QString::fromLatin1(tabelle), QString::fromLatin1(feld), QString::fromUtf8(ort)};
    };
    // `karb` stands here twice because two of its columns can name a unit. A further table or
    // column that stores a unit number must be added to this list, or units it uses could be
    // deleted.
    return vz::stamm::loeschenErlaubt(
        datensitzung().get(), QStringLiteral("Einheit"), c->value(kNummer).toInt(),
        {stelle("arti", "einheit", "Materialstamm"), stelle("aart", "einheit", "Tätigkeiten"),
         stelle("karb", "einheit", "Festpreise / LV"), stelle("karb", "lv_einheit", "Festpreise / LV"),
         stelle("objeaart", "einheit", "Objektkataster"), stelle("auftarti", "einheit", "Materialbuchungen"),
         stelle("auftdisp", "einheit", "Dispositionen"), stelle("auftplan", "einheit", "Planungen"),
         stelle("auftplar", "einheit", "Planungsmaterial"), stelle("bestbewe", "einheit", "Bestellungen")});
}

// The list is read from stored rows, so it is refilled only after the base has saved. A failed
// save leaves the combo and the typed values untouched.
bool startieinh::Speichern()
{
    const bool gespeichert = frmstammdaten::Speichern();
    if (gespeichert) {
        sucheFuellen();
        Refresh();
    }
    return gespeichert;
}

// After a successful deletion the refill drops the unit's row from the combo, and Refresh then
// follows the record the cursor stands on now.
bool startieinh::Loeschen()
{
    const bool geloescht = frmstammdaten::Loeschen();
    if (geloescht) {
        sucheFuellen();
        Refresh();
    }
    return geloescht;
}
