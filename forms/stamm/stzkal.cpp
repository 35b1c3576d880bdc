/*
 * Maintains the holidays of one calendar year, with a grid of dates above the fields of the
 * selected holiday. The grid is filled by a query of its own, while the fields are bound to a
 * cursor; choosing a line seeks the cursor to the same date. Leaving a line or a year first asks
 * about unsaved changes. Saving and deleting refill the grid, which also moves the cursor, so a
 * date needed afterwards has to be read beforehand.
 */
#include "forms/stamm/stzkal.h"

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

namespace {
// The name is also the alias in control sources such as "zkal.datum".
const QString kTabelle = QStringLiteral("zkal");
// every lookup reads the holidays of all regions: three blanks
const QString kRegion = QStringLiteral("   ");
} // namespace

stzkal::stzkal(QWidget *parent) : frmstammdaten(QStringLiteral("stzkal"), parent)
{
    setObjectName(QStringLiteral("stzkal"));
    cProgrammname = QStringLiteral("stzkal");
    setWindowTitle(QStringLiteral("Kalendarium"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zkal_1"), QStringLiteral("Cursor1")));
    DataEnvironment().cursors().append(zeitstamm::verweistabelle(QStringLiteral("zson"), QStringLiteral("Cursor2")));
    InitialSelectedAlias = kTabelle;
    // one holiday per date, checked again inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(QStringLiteral("datum"), {QStringLiteral("bez")});

    getJahr = new getcbojahr(this);
    getJahr->setObjectName(QStringLiteral("getJahr"));
    // another year chosen: the save question first, then its holidays
    connect(getJahr, &getcombobox::bestaetigt, this, [this] {
        // m_jahr is the year the grid was last filled for. Confirming that same year does nothing,
        // and if the save question ends without consent, the box goes back to it.
        if (getJahr->wert().toInt() == m_jahr)
            return;
        if (geaendertspeichern())
            jahrZeigen();
        else
            getJahr->setWert(m_jahr);
    });
    grdFeiertage = new getgrid(this);
    grdFeiertage->setObjectName(QStringLiteral("grdFeiertage"));
    grdFeiertage->setColumnCount(3);
    grdFeiertage->setHorizontalHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Art"), QStringLiteral("Feiertag")});
    grdFeiertage->horizontalHeader()->setStretchLastSection(true);
    grdFeiertage->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFeiertage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // m_fuellt is true while the code itself fills the grid or selects a line; a click is ignored
    // during that time.
    connect(grdFeiertage, &QTableWidget::cellClicked, this, [this](int zeile, int) {
        if (!m_fuellt && geaendertspeichern())
            zeileWaehlen(zeile);
    });
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setControlSource(QStringLiteral("zkal.datum"));
    getZson = zeitstamm::verweissuche(this, QStringLiteral("suchenzson"), QStringLiteral("zkal.zson_nr"));
    getZson->setObjectName(QStringLiteral("getZson"));
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(QStringLiteral("zkal.bez"));
    // the year takes the place of the navigation combo
    Labfuehrungstext1->setText(QStringLiteral("Jahr"));
    getcboSuch->hide();

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getJahr, 0, 1);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(grdFeiertage, 1, 0, 1, 4);
    raster->addWidget(Lin3d1, 2, 0, 1, 4);
    zeitstamm::zeile(raster, 3, QStringLiteral("Datum"), getDatum);
    zeitstamm::zeile(raster, 4, QStringLiteral("Art"), getZson, 0, 2);
    zeitstamm::zeile(raster, 5, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    // The grid's row alone takes up extra height, so the input fields below keep theirs when the
    // window grows.
    raster->setRowStretch(1, 1);
    resize(520, 480);
}

stzkal::~stzkal() = default;

bool stzkal::Init()
{
    // The base form comes first, because jahrZeigen needs the session and the cursor.
    if (!frmstammdaten::Init())
        return false;
    jahrZeigen();
    return true;
}

void stzkal::jahrZeigen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const int jahr = getJahr->wert().toInt();
    m_jahr = jahr;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"datum\", \"zson_nr\", \"bez\" FROM {zkal} WHERE \"datum\" >= ? AND \"datum\" <= ? "
                       "ORDER BY \"datum\""),
        {QDate(jahr, 1, 1), QDate(jahr, 12, 31)}));
    m_fuellt = true;
    grdFeiertage->setRowCount(0);
    if (!r) {
        // After a failed query the grid stays empty, since its old lines were removed before.
        glDatenfehler(r.error());
    } else {
        for (const QList<QVariant> &z : r->rows) {
            const int n = grdFeiertage->rowCount();
            grdFeiertage->setRowCount(n + 1);
            auto *datum = new QTableWidgetItem(z.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")));
            // The real date is kept beside the text, so that zeileWaehlen and Speichern can use it
            // without parsing "25.12.2024".
            datum->setData(Qt::UserRole, z.value(0).toDate());
            grdFeiertage->setItem(n, 0, datum);
            grdFeiertage->setItem(n, 1, new QTableWidgetItem(z.value(1).toString().trimmed()));
            grdFeiertage->setItem(n, 2, new QTableWidgetItem(z.value(2).toString().trimmed()));
        }
    }
    m_fuellt = false;
    // zeileWaehlen refreshes the form itself; an empty year has no line to choose and needs the
    // explicit Refresh.
    if (grdFeiertage->rowCount() > 0)
        zeileWaehlen(0);
    else
        Refresh();
}

void stzkal::zeileWaehlen(int zeile)
{
    vz::db::Cursor *c = hauptTabelle();
    // For a line outside the grid item() returns null, and the cursor stays where it is.
    const QTableWidgetItem *item = grdFeiertage->item(zeile, 0);
    if (!c || !item)
        return;
    tabelleWaehlen(c->alias());
    const QDate datum = item->data(Qt::UserRole).toDate();
    // The order has to be set before the seek, because the search key is built for zkal_1: three
    // blanks and the date, as in "   20241225". A failure of either step ends up in s and is
    // reported once.
    vz::db::Status s = c->setOrder(QStringLiteral("zkal_1"));
    if (s.ok()) {
        const auto r = c->seek(kRegion + datum.toString(QStringLiteral("yyyyMMdd")));
        if (!r)
            s = r.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
    m_fuellt = true;
    grdFeiertage->selectRow(zeile);
    m_fuellt = false;
    Refresh();
}

void stzkal::Refresh()
{
    frmstammdaten::Refresh();
}

bool stzkal::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    // No field on the form shows the region, so it is set here. It must equal the prefix used in
    // zeileWaehlen, or the saved holiday could not be found by its key.
    if (c && c->onRow())
        if (const vz::db::Status s = c->replace(QStringLiteral("region"), kRegion); !s)
            glDatenfehler(s.error());
    getDatum->setFocus(Qt::OtherFocusReason);
    return true;
}

bool stzkal::testen()
{
    if (!frmstammdaten::testen())
        return false;
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    // Without a session or a current row there is nothing to check, and the test passes.
    if (!sitzung || !c || !c->onRow())
        return true;
    // The checks run from date to description to kind, and the first failure ends the test with
    // its own message.
    const QDate datum = c->value(QStringLiteral("datum")).toDate();
    if (!datum.isValid()) {
        glFehler(QStringLiteral("Bitte geben Sie das Datum des Feiertags ein."));
        getDatum->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (c->value(QStringLiteral("bez")).toString().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString art = c->value(QStringLiteral("zson_nr")).toString();
    if (art.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Bitte wählen Sie die Art des Feiertags."));
        return false;
    }
    if (!zeitstamm::verweisVorhanden(
            *sitzung, QStringLiteral("zson"), QStringLiteral("zson_nr"), art, QStringLiteral("Der Sondertag")))
        return false;
    // one holiday per date: a new date must be free
    const bool neu = c->recno() < 0;
    // A stored holiday whose date is unchanged skips the query, as it would find itself. Moving it
    // from 25 to 26 December compares the old value with the new one and does ask whether the 26th
    // is taken.
    if (neu || c->oldValue(QStringLiteral("datum")).toDate() != datum) {
        const auto belegt = vz::stamm::satzVorhanden(*sitzung, {kTabelle, QStringLiteral("datum"), {}}, datum);
        // No value means the query itself failed; the save stops rather than risk a second holiday
        // on that date.
        if (!belegt)
            return false;
        if (*belegt) {
            glFehler(QStringLiteral("Für den %1 ist bereits ein Feiertag eingetragen.")
                         .arg(datum.toString(QStringLiteral("dd.MM.yyyy"))));
            getDatum->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool stzkal::Speichern()
{
    const bool ok = frmstammdaten::Speichern();
    if (ok) {
        const vz::db::Cursor *c = hauptTabelle();
        // Taken before the grid is refilled, because jahrZeigen selects the first line and thereby
        // moves the cursor.
        const QDate datum = c && c->onRow() ? c->value(QStringLiteral("datum")).toDate() : QDate();
        // The year follows the saved date: a holiday moved from 31 December 2024 to 1 January 2025
        // brings up 2025.
        if (datum.isValid())
            getJahr->setWert(datum.year());
        jahrZeigen();
        for (int z = 0; z < grdFeiertage->rowCount(); ++z)
            if (grdFeiertage->item(z, 0)->data(Qt::UserRole).toDate() == datum)
                zeileWaehlen(z);
    }
    return ok;
}

bool stzkal::Loeschen()
{
    const bool ok = frmstammdaten::Loeschen();
    // The grid is a copy of the query result, so the deleted holiday would stay visible without a
    // refill.
    if (ok)
        jahrZeigen();
    return ok;
}
