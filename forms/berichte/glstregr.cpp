/*
 * Builds the card for the table `glregr`: the bound fields work on the record of its cursor, and a
 * search list filled by a separate query moves that cursor to another group. unmodal, testen,
 * Speichern and Loeschen let the base form go first and add their own step only when it succeeded.
 * Init has to run before unmodal, because it sets the flag that unmodal reads. The rows of the
 * search list are a snapshot, so they are read again after a successful save or delete.
 */
#include "forms/berichte/glstregr.h"

#include "forms/berichte/berichtsverwaltung.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

const QString kNummer = QStringLiteral("regr_nr");

} // namespace

glstregr::glstregr(QWidget *parent) : frmstammdaten(QStringLiteral("glstregr"), parent)
{
    setObjectName(QStringLiteral("glstregr"));
    cProgrammname = QStringLiteral("glstregr");
    setWindowTitle(QStringLiteral("Report Gruppen"));
    // The control sources below name their columns through the alias `glregr`, so a change of the
    // alias has to be made there and in InitialSelectedAlias too.
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "glregr", "regr_1", false));
    InitialSelectedAlias = QStringLiteral("glregr");

    auto *suche = new getcbosuch(this);
    suche->setObjectName(QStringLiteral("getcboSuch"));
    suche->setSpaltenbreiten(QStringLiteral("240,80"));
    // Column 1 holds the name and column 2 the number, so binding column 2 makes the number the
    // list's value, which is what Refresh sets.
    suche->setGebundeneSpalte(2);
    suche->lSuchFeld = true;
    suche->setToolTip(QStringLiteral("Report Gruppe auswählen"));
    // Has to come before the layout is built, since the layout and suchliste() reach the list
    // through getcboSuch.
    setGetcboSuch(suche);

    const auto beschriftung = [this](const char *objekt, const char *text) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(objekt));
        return l;
    };
    auto *labNummer = beschriftung("labNummer", "\\<Nummer");
    getRegr_nr = new getnummer(this);
    getRegr_nr->setObjectName(QStringLiteral("getRegr_nr"));
    getRegr_nr->setControlSource(QStringLiteral("glregr.regr_nr"));
    auto *labBez = beschriftung("labBez", "\\<Bezeichnung");
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("glregr.bez"));
    auto *labByte = beschriftung("labByte", "\\<Rechteposition");
    getByte = new getnumerisch3(this);
    getByte->setObjectName(QStringLiteral("getByte"));
    getByte->setControlSource(QStringLiteral("glregr.byte"));
    getByte->setToolTip(QStringLiteral("Position der Gruppe im Rechtestring der Auswertungen (1 bis 254)"));
    chkAnzeigen = new getkontroll(this);
    chkAnzeigen->setObjectName(QStringLiteral("chkAnzeigen"));
    chkAnzeigen->setCaption(QStringLiteral("Gruppe anzeigen"));
    chkAnzeigen->setControlSource(QStringLiteral("glregr.anzeigen"));
    auto *labPos = beschriftung("labPos", "\\<Position");
    getPos = new getnumerisch3(this);
    getPos->setObjectName(QStringLiteral("getPos"));
    getPos->setControlSource(QStringLiteral("glregr.pos"));
    getPos->setToolTip(QStringLiteral("Reihenfolge der Gruppe in der Berichtsauswahl"));
    // With a buddy set, the shortcut key of a label moves the focus to its field.
    labNummer->setBuddy(getRegr_nr);
    labBez->setBuddy(getBez);
    labByte->setBuddy(getByte);
    labPos->setBuddy(getPos);

    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(10, 10, 10, 10);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    raster->addWidget(labNummer, 2, 0);
    raster->addWidget(getRegr_nr, 2, 1);
    raster->addWidget(labBez, 3, 0);
    raster->addWidget(getBez, 3, 1, 1, 3);
    raster->addWidget(labByte, 4, 0);
    raster->addWidget(getByte, 4, 1);
    raster->addWidget(chkAnzeigen, 5, 1, 1, 2);
    raster->addWidget(labPos, 6, 0);
    raster->addWidget(getPos, 6, 1);
    // Column 2 takes the spare width. Row 7 holds no widget and takes the spare height, so the
    // fields stay together at the top.
    raster->setColumnStretch(2, 1);
    raster->setRowStretch(7, 1);
    getBez->setMinimumWidth(getBez->fontMetrics().averageCharWidth() * 40);
    getcboSuch->setMinimumWidth(getcboSuch->fontMetrics().averageCharWidth() * 30);
    // Taken last because the size hint depends on the minimum widths set just above. The form
    // starts at least 480 wide, while the 0 leaves the hinted height as it is.
    resize(sizeHint().expandedTo(QSize(480, 0)));
}

glstregr::~glstregr() = default;

// Null when there is no list or one of another class, so the callers test the result.
getcbosuch *glstregr::suchliste() const
{
    return qobject_cast<getcbosuch *>(getcboSuch);
}

bool glstregr::Init()
{
    // Kept for unmodal, which starts the new group.
    m_neu = ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed() == QLatin1String("N");
    if (!frmstammdaten::Init())
        return false;
    sucheFuellen();
    Refresh();
    return true;
}

bool glstregr::unmodal()
{
    if (!frmstammdaten::unmodal())
        return false;
    if (m_neu)
        Neu();
    return true;
}

// Without a list or session, or after a failed query, the rows already shown stay; the failed
// query also gives a message.
void glstregr::sucheFuellen()
{
    getcbosuch *suche = suchliste();
    const auto sitzung = datensitzung();
    if (!suche || !sitzung)
        return;
    // The second sort column gives groups with the same number a fixed order.
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"regr_nr\", \"bez\" FROM {glregr} ORDER BY \"regr_nr\", \"vz_recno\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    QList<QList<QVariant>> zeilen;
    // Swaps the columns of the query: the row ("A1", "Listen") becomes ("Listen", "A1"), as the
    // bound column 2 needs it.
    for (const QList<QVariant> &z : r->rows)
        zeilen.append({z.value(1).toString().trimmed(), z.value(0).toString().trimmed()});
    suche->setZeilen(zeilen);
}

void glstregr::Refresh()
{
    frmstammdaten::Refresh();
    if (getcbosuch *suche = suchliste()) {
        const vz::db::Cursor *c = hauptTabelle();
        // Without a current row, and while a new group is being entered, the list gets an empty
        // value instead of a number.
        suche->setWert(c && c->onRow() && !ModusNeu ? QVariant(c->trimmedText(kNummer)) : QVariant(QString()));
    }
}

void glstregr::getcboSuchValid()
{
    getcbosuch *suche = suchliste();
    vz::db::Cursor *c = hauptTabelle();
    if (!suche || !c || suche->listIndex() < 1)
        return;
    tabelleWaehlen(c->alias());
    if (!satzSuchen(QStringLiteral("regr_1"), suche->liste(suche->listIndex(), 2).trimmed()))
        return;
    // Runs last, so that the base form works with the record just found; a failed search returns
    // before it.
    frmstammdaten::getcboSuchValid();
}

bool glstregr::testen()
{
    if (!frmstammdaten::testen())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    const auto sitzung = datensitzung();
    if (!c || !c->onRow() || !sitzung)
        return true;
    // the number in capitals, as the key field shows it
    const QString nummer = c->trimmedText(kNummer).toUpper();
    // Writes only when there is a difference, so a number already in capitals leaves the record
    // untouched. "ab1" is stored as "AB1", and the check below gets the same spelling.
    if (nummer != c->trimmedText(kNummer)) {
        if (const vz::db::Status s = c->replace(kNummer, nummer); !s.ok()) {
            glDatenfehler(s.error());
            return false;
        }
    }
    if (!vz::berichte::gruppePruefen(*sitzung, c->recno(), nummer, static_cast<int>(c->number("byte")))) {
        getByte->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool glstregr::Speichern()
{
    const bool gespeichert = frmstammdaten::Speichern();
    if (gespeichert) {
        // Filled before Refresh, which then sets the current number as the list's value; the other
        // way round, a number just saved would not yet be among the rows.
        sucheFuellen();
        Refresh();
    }
    return gespeichert;
}

bool glstregr::Loeschen()
{
    const bool geloescht = frmstammdaten::Loeschen();
    if (geloescht) {
        // The row of the deleted group leaves the list first, then Refresh sets the value from the
        // cursor's present record.
        sucheFuellen();
        Refresh();
    }
    return geloescht;
}

void glstregrOeffnen()
{
    glstregr form;
    vz::ui::formRunner().runModal(form);
}
